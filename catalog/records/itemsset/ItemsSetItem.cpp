/*
 * Turns the z30 elements of an items-set document into items of plain texts, and turns edited
 * items back into a smaller document. ReadAllItems walks the tree and leaves in each item the
 * handles of its own nodes. WriteItems later uses those handles to find the same nodes in a copy,
 * so items must be written with the document they were read from. Both directions go through one
 * name table, which keeps reading and writing on the same value indexes.
 */
#include "catalog/records/itemsset/ItemsSetItem.h"

#include <unordered_map>

namespace vorla::catalog {

namespace {

using xml::XmlDocument;
using xml::XmlNode;
using xml::XmlNodeType;

// The position of a name is its value index, so the order must follow item_value exactly: a name
// moved here sends its text to another value. The empty name at 23 holds the place of the invoice
// key, which has no element of its own.
constexpr std::array<std::string_view, item_value::kCount> kElements = {
    "z30-doc-number", "z30-item-sequence", "z30-hol-doc-number", "z30-85x-type", "z30-linking-number",
    "z30-open-date", "z30-update-date", "z30-copy-id", "z30-barcode", "z30-sub-library", "z30-material",
    "z30-item-status", "z30-item-process-status", "z30-collection", "z30-call-no-type", "z30-call-no-2-type",
    "z30-note-opac", "z30-note-circulation", "z30-note-internal", "z30-order-number", "z30-inventory-number",
    "z30-inventory-number-date", "z30-last-shelf-report-date", "", "invoice-note", "z30-price",
    "z30-copy-sequence-2", "z30-description", "z30-pages", "z30-issue-date", "z30-expected-arrival-date",
    "z30-arrival-date", "z30-call-no", "z30-call-no-2", "z30-item-statistic", "z30-temp-location",
    "z30-depository-id", "z30-enumeration-a", "z30-enumeration-b", "z30-enumeration-c", "z30-enumeration-d",
    "z30-enumeration-e", "z30-enumeration-f", "z30-enumeration-g", "z30-enumeration-h", "z30-chronological-i",
    "z30-chronological-j", "z30-chronological-k", "z30-chronological-l", "z30-chronological-m",
    "z30-supp-index-o", "z30-gap-indicator",
};

// The three parts of the invoice key, read in the order they come.
constexpr int kVendorCode = -2, kInvoiceNumber = -3, kLineNumber = -4;

// Element name to value index (or an invoice-key part). Names are compared exactly.
const std::unordered_map<std::string_view, int>& ReadNames() {
    // Built on the first call and kept. The keys are views of string literals, so they stay valid
    // as long as the table does.
    static const std::unordered_map<std::string_view, int> names = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < item_value::kCount; ++i)
            if (!kElements[static_cast<std::size_t>(i)].empty())
                m.emplace(kElements[static_cast<std::size_t>(i)], i);
        // The negative numbers mark parts that are joined into one value. They are not array
        // indexes, and whoever looks a name up must sort them out first.
        m.emplace("z30-vendor-code", kVendorCode);
        m.emplace("z30-invoice-number", kInvoiceNumber);
        m.emplace("z30-line-number", kLineNumber);
        return m;
    }();
    return names;
}

// Invoice key and note keep what the server sent.
bool Written(int index) {
    return index != item_value::kInvoiceKey && index != item_value::kInvoiceNote;
}

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter such as C3 A9
// counts once.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Reads the digits a text begins with, after leading blanks, and stops at the first other
// character: "  120 " gives 120, "12A" gives 12. A text with no digit there, an empty one or a
// signed one gives -1.
long NumberOf(std::string_view text) {
    long value = 0;
    bool any = false;
    for (char c : text) {
        if (c == ' ' && !any)
            continue;
        if (c < '0' || c > '9')
            return any ? value : -1;
        any = true;
        if (value > 100000000000L)
            return -1;
        value = value * 10 + (c - '0');
    }
    return any ? value : -1;
}

// A z30 without children gives no item. Child elements with names outside the table are passed
// over here and stay untouched in the document.
void ReadItem(XmlNode z30, XmlNode parent, std::vector<ItemsSetItem>& items) {
    if (!z30.HasChildren())
        return;
    ItemsSetItem item;
    item.element = z30;
    item.wrapper = parent;
    std::string invoiceKey;
    const auto& names = ReadNames();
    for (XmlNode child = z30.FirstChild(); child; child = child.Next()) {
        const std::string_view name = child.ElementName();
        if (name.empty())
            continue;
        const auto it = names.find(name);
        if (it == names.end())
            continue;
        switch (it->second) {
            // The key grows in fixed columns: vendor code in characters 0-19, invoice number in
            // 20-34, line number in 35-39. "ABC", "77" and "1" become ABC with 17 blanks, 77 with
            // 13 and 1 with 4. The vendor code starts the key afresh, so it has to come first.
            case kVendorCode: invoiceKey = PadCharacters(child.Text(), 20); break;
            case kInvoiceNumber: invoiceKey = PadCharacters(invoiceKey + child.Text(), 35); break;
            case kLineNumber:
                invoiceKey = PadCharacters(invoiceKey + child.Text(), 40);
                // The key reaches the item only with the line number; without that element the
                // value stays empty.
                item.Value(item_value::kInvoiceKey) = invoiceKey;
                break;
            default: item.Value(it->second) = child.Text(); break;
        }
    }
    items.push_back(std::move(item));
}

// Goes down the tree with the parent at hand, because that parent becomes the item's wrapper. The
// walk does not enter a z30, so one nested inside another gives no item of its own.
void ReadNode(XmlNode node, XmlNode parent, std::vector<ItemsSetItem>& items) {
    if (node.IsElement("z30")) {
        ReadItem(node, parent, items);
        return;
    }
    XmlNode first = node.FirstChild();
    if (!first)
        return;
    // A leaf: one text inside.
    if (!first.Next() && first.Type() == XmlNodeType::Text)
        return;
    for (XmlNode child = first; child; child = child.Next()) ReadNode(child, node, items);
}

}  // namespace

std::string_view ItemValueElement(int index) {
    return index >= 0 && index < item_value::kCount ? kElements[static_cast<std::size_t>(index)] : std::string_view();
}

std::string PadCharacters(std::string text, std::size_t characters) {
    const std::size_t have = Characters(text);
    if (have < characters)
        text.append(characters - have, ' ');
    return text;
}

// The sequence must be the same text, blanks included, while the record number is compared by
// value: "000000123" matches 123. A record number text without leading digits reads as -1 and so
// matches no docNumber of zero or more.
bool ItemsSetItem::Matches(long docNumber, std::string_view sequence) const {
    if (sequence.empty() || Sequence() != sequence)
        return false;
    return NumberOf(DocNumber()) == docNumber;
}

void ReadAllItems(const XmlDocument& document, std::vector<ItemsSetItem>& items) {
    // The document element's parent is the document: its wrapper is the null node.
    for (XmlNode top = document.Root(); top; top = top.Next()) ReadNode(top, XmlNode(), items);
    // Comments and the like beside the document element hold no item.
}

std::unique_ptr<XmlDocument> WriteItems(const XmlDocument& document, const std::vector<ItemsSetItem>& items) {
    // Item i has its element at 2 * i and its wrapper at 2 * i + 1. A null wrapper is pushed too,
    // since the loops below count on these pairs.
    std::vector<XmlNode> nodes;
    nodes.reserve(items.size() * 2);
    for (const ItemsSetItem& item : items) {
        nodes.push_back(item.element);
        nodes.push_back(item.wrapper);
    }
    // From here on the entries of nodes are used as nodes of the copy, while the items still point
    // into the loaded document.
    std::unique_ptr<XmlDocument> copy = document.Copy(&nodes);
    if (!copy)
        return nullptr;
    const XmlNode root = copy->Root();
    // A wrapper goes with its item only when it stands right under the document
    // element and holds no other item; otherwise the z30 element alone goes, so that
    // no neighbour is dropped with it.
    std::unordered_map<const void*, int> itemsUnderTop;
    // For each item, its ancestor (or the element itself) right under the document element. These
    // and the counts are taken before anything is removed. With two items under one wrapper the
    // count stays 2, so if both go, each z30 is removed alone and the wrapper remains.
    std::vector<XmlNode> tops(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        XmlNode n = nodes[2 * i];
        while (n && n.Parent() && n.Parent() != root) n = n.Parent();
        if (n && n.Parent() == root) {
            tops[i] = n;
            ++itemsUnderTop[n.Identity()];
        }
    }
    const auto& names = ReadNames();
    // Shared by all items and emptied for each; a node left over from the item before would
    // receive this item's text.
    std::array<XmlNode, item_value::kCount> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemsSetItem& item = items[i];
        const XmlNode z30 = nodes[2 * i];
        const XmlNode wrapper = nodes[2 * i + 1];
        if (!z30)
            continue;
        if (item.changed == 0 || item.deleted == 1) {
            // The wrapper equals tops[i] only if the z30 stands exactly two levels below the
            // document element. For a z30 right under it, tops[i] is the z30 itself and the
            // wrapper is the document element, which must stay.
            if (wrapper && wrapper == tops[i] && itemsUnderTop[wrapper.Identity()] == 1)
                copy->Remove(wrapper);
            else
                copy->Remove(z30);  // refused for the document element itself
            continue;
        }
        // The first child element of each name, found in one pass.
        found.fill(XmlNode());
        for (XmlNode child = z30.FirstChild(); child; child = child.Next()) {
            const std::string_view name = child.ElementName();
            if (name.empty())
                continue;
            const auto it = names.find(name);
            // The invoice-key parts are negative and have to be ruled out before the number is
            // used as an index.
            if (it != names.end() && it->second >= 0 && !found[static_cast<std::size_t>(it->second)])
                found[static_cast<std::size_t>(it->second)] = child;
        }
        // Only elements the item already has are rewritten; a value without an element is not
        // added. One text that is refused gives up the whole copy, so no half-written document is
        // returned.
        for (int v = 0; v < item_value::kCount; ++v) {
            const XmlNode element = found[static_cast<std::size_t>(v)];
            if (element && Written(v) && !copy->SetText(element, item.Value(v)))
                return nullptr;
        }
    }
    return copy;
}

}  // namespace vorla::catalog

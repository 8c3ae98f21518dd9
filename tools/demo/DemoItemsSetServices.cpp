// The demo server's items set of the cataloguing client (C0917): the staff user's
// set (item_set, filled by C0916) listed page by page, written as an XML document of
// z30 item records into the served folder, and an uploaded document applied to the
// item forms' table. Every change is one transaction; values go to SQL bound.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "catalog/records/requests/InventoryRequests.h"
#include "platform/xml/XmlDocument.h"
#include "requests/ItemRecordService.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo::service {

namespace {

namespace fs = std::filesystem;
namespace req = vorla::requests;
namespace xml = vorla::platform::xml;
using vorla::catalog::C0917Record;

// The item values the demo keeps, by the element that carries them.
const std::vector<std::pair<const char*, std::string req::C0138Record::*>>& Elements() {
    using R = req::C0138Record;
    static const std::vector<std::pair<const char*, std::string R::*>> elements = {
        {"z30-barcode", &R::barcode},         {"z30-sub-library", &R::subLibrary},
        {"z30-material", &R::material},       {"z30-item-status", &R::itemStatus},
        {"z30-collection", &R::collection},   {"z30-call-no-type", &R::locationType},
        {"z30-call-no", &R::location},        {"z30-description", &R::description},
        {"z30-note-opac", &R::opacNote},      {"z30-note-circulation", &R::circulationNote},
        {"z30-note-internal", &R::internalNote}, {"z30-price", &R::price},
        {"z30-pages", &R::pages},             {"z30-temp-location", &R::tempLocation},
    };
    return elements;
}

// The staff user as a plain file-name part: letters and digits only.
std::string FileUser(const std::string& user) {
    std::string out;
    for (char c : TrimmedRight(user))
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    return out.empty() ? "staff" : out.substr(0, 40);
}

// A served file of the set's folder, written whole or not at all.
bool WriteServed(const std::string& name, const std::string& text) {
    const std::string folder = ServedFileFolder();
    if (folder.empty() || !wire::IsServedPath(name))
        return false;
    std::error_code ec;
    const fs::path file = fs::path(folder) / name;
    fs::create_directories(file.parent_path(), ec);
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    fs::rename(part, file, ec);
    return !ec;
}

std::vector<std::pair<long, long>> SetItems(Context& c, const std::string& user) {
    std::vector<SqlRow> rows;
    c.db.Query("SELECT doc, seq FROM item_set WHERE user = ? ORDER BY doc, seq", {user}, &rows);
    std::vector<std::pair<long, long>> items;
    for (const SqlRow& row : rows)
        items.emplace_back(static_cast<long>(row[0].AsInteger()), static_cast<long>(row[1].AsInteger()));
    return items;
}

Outcome GetList(Context& c, C0917Record& r, const std::string& user) {
    const auto items = SetItems(c, user);
    r.data.clear();
    AppendEntry(r.data, 50000, ListLine({{30, "Barcode"}, {15, "Sub-library"}, {10, "Status"}, {45, "Description"}}));
    const long total = static_cast<long>(items.size());
    const long first = std::max<long>(1, r.firstPosition);
    const long wanted = r.lineCount > 0 ? std::min<long>(r.lineCount, 50) : 50;
    long n = 0;
    for (long i = first; i <= total && n < wanted; ++i) {
        const auto [doc, seq] = items[static_cast<std::size_t>(i - 1)];
        req::C0138Record item;
        const StoredItem got = LoadItemRecord(c, item, doc, seq);
        if (got == StoredItem::Missing)
            continue;
        // A damaged item's line says so in its description.
        if (got == StoredItem::Damaged)
            item.description = c.db.ReplyText("item-form-damaged");
        const std::string key = Digits(doc, 9) + Digits(seq, 6);
        if (!AppendEntry(r.data, 50000,
                         ListLine({{30, TrimmedRight(item.barcode)}, {15, TrimmedRight(item.subLibrary)},
                                   {10, TrimmedRight(item.itemStatus)}, {45, TrimmedRight(item.description)}},
                                  key)))
            break;
        ++n;
    }
    r.firstPosition = first;
    r.lineCount = n;
    r.total = total;
    r.selectedLine = total > 0 ? 1 : 0;
    r.setTitle = "Items set of " + TrimmedRight(user);
    return {};
}

Outcome GetXml(Context& c, C0917Record& r, const std::string& user) {
    auto doc = xml::XmlDocument::Create("items-set");
    if (!doc)
        return c.Fail("not-served");
    for (const auto& [number, seq] : SetItems(c, user)) {
        req::C0138Record item;
        const StoredItem got = LoadItemRecord(c, item, number, seq);
        if (got == StoredItem::Missing)
            continue;
        // The file is the set's items to change and send back: a damaged one refuses it.
        if (got == StoredItem::Damaged)
            return DamagedItemForm(c, number, seq);
        xml::XmlNode record = doc->CreateElement("record");
        xml::XmlNode z30 = doc->CreateElement("z30");
        doc->Append(doc->Root(), record);
        doc->Append(record, z30);
        auto add = [&](const char* name, const std::string& text) {
            xml::XmlNode e = doc->CreateElement(name);
            doc->Append(z30, e);
            doc->SetText(e, text);
        };
        add("z30-doc-number", Digits(number, 9));
        add("z30-item-sequence", Digits(seq, 6));
        for (const auto& [name, member] : Elements()) add(name, TrimmedRight(item.*member));
    }
    const std::string name = "itemsset/set-" + FileUser(user) + ".xml";
    const std::string path = ServedFileFolder().empty() ? std::string() : (fs::path(ServedFileFolder()) / name).string();
    std::error_code ec;
    if (!path.empty())
        fs::create_directories(fs::path(path).parent_path(), ec);
    if (path.empty() || !doc->Save(path))
        return c.Fail("not-served", "items set file");
    r.setTitle = "Items set of " + TrimmedRight(user);
    r.serverFile = name;
    return {};
}

// The uploaded document's changed items into the item forms' table, in one transaction.
Outcome PutXml(Context& c, C0917Record& r, const std::string& user) {
    const std::string name = TrimmedRight(r.serverFile);
    if (!wire::IsServedPath(name) || ServedFileFolder().empty())
        return c.Fail("items-set-file");
    // The client asks as soon as its bytes are out; the file service may still be taking them.
    if (!WaitForUpload(name, kUploadArrivalWait))
        return c.Fail("items-set-file");
    auto doc = xml::XmlDocument::LoadWithoutEntities((fs::path(ServedFileFolder()) / name).string());
    if (!doc)
        return c.Fail("items-set-file");
    if (!c.db.Begin())
        return c.Fail("not-served", c.db.LastError());
    long changed = 0;
    bool stored = true;
    std::optional<std::pair<long, long>> damaged;
    std::function<void(xml::XmlNode)> walk = [&](xml::XmlNode node) {
        for (xml::XmlNode child = node.FirstChild(); stored && child; child = child.Next()) {
            if (!child.IsElement("z30")) {
                walk(child);
                continue;
            }
            std::map<std::string, std::string> values;
            for (xml::XmlNode e = child.FirstChild(); e; e = e.Next())
                if (!e.ElementName().empty() && values.count(e.Name()) == 0)
                    values[e.Name()] = e.Text();
            const long number = std::atol(values["z30-doc-number"].c_str());
            const long seq = std::atol(values["z30-item-sequence"].c_str());
            // Only items of the user's own set are changed.
            if (!c.db.QueryOne("SELECT seq FROM item_set WHERE user = ? AND doc = ? AND seq = ?", {user, number, seq}))
                continue;
            req::C0138Record item;
            const StoredItem got = LoadItemRecord(c, item, number, seq);
            if (got == StoredItem::Missing)
                continue;
            // A damaged item is not stored over: the whole upload is refused.
            if (got == StoredItem::Damaged) {
                damaged.emplace(number, seq);
                stored = false;
                return;
            }
            for (const auto& [element, member] : Elements())
                if (auto it = values.find(element); it != values.end())
                    item.*member = it->second;
            stored = StoreItemRecord(c, item);
            ++changed;
        }
    };
    walk(doc->Root());
    if (!stored || !c.db.Commit()) {
        const std::string why = c.db.LastError();
        c.db.Rollback();
        return damaged ? DamagedItemForm(c, damaged->first, damaged->second) : c.Fail("not-served", why);
    }
    const std::string result = "itemsset/result-" + FileUser(user) + ".html";
    if (WriteServed(result, "<html><body><p>" + std::to_string(changed) + " items were changed.</p></body></html>"))
        r.resultFile = result;
    return {};
}

ServiceAnswer ItemsSet(Context& c, const std::string& image, const std::string& sub) {
    return Typed<C0917Record>(image, [&](C0917Record& r) -> Outcome {
        const std::string user = TrimmedRight(r.header.staffUser);
        if (sub == "GET-LIST")
            return GetList(c, r, user);
        if (sub == "GET-XML")
            return GetXml(c, r, user);
        if (sub == "GET-PATH") {
            r.serverFile = "itemsset/upload-" + FileUser(user) + ".xml";
            return {};
        }
        return PutXml(c, r, user);
    });
}

}  // namespace

std::vector<ServiceRow> ItemsSetServices() {
    return {
        {"C0917", {C0917Record::kWireLength, {"GET-LIST", "GET-XML", "GET-PATH", "PUT-XML"}, &ItemsSet}},
    };
}

}  // namespace vorla::demo::service

#pragma once
// The items of an items set: one `z30` item record of the set's XML document as
// 52 texts, where it stands in the document, and whether it was edited or taken
// out of the set; reading the document into items and writing edited items back.
//
// The document stays as the server sent it: writing works on a copy, so a failed
// save or upload leaves the loaded document whole for the next attempt.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace vorla::catalog {

namespace xml = vorla::platform::xml;

// The value indexes of an item (the element each holds is in ItemsSetItem.cpp).
namespace item_value {
inline constexpr int kDocNumber = 0, kItemSequence = 1, kHolDocNumber = 2, k85xType = 3, kLinkingNumber = 4;
inline constexpr int kOpenDate = 5, kUpdateDate = 6, kCopyId = 7, kBarcode = 8, kSubLibrary = 9, kMaterial = 10;
inline constexpr int kItemStatus = 11, kProcessStatus = 12, kCollection = 13, kCallNoType = 14, kCallNo2Type = 15;
inline constexpr int kNoteOpac = 16, kNoteCirculation = 17, kNoteInternal = 18, kOrderNumber = 19;
inline constexpr int kInventoryNumber = 20, kInventoryDate = 21, kLastShelfReportDate = 22, kInvoiceKey = 23;
inline constexpr int kInvoiceNote = 24, kPrice = 25, kCopySequence = 26, kDescription = 27, kPages = 28;
inline constexpr int kIssueDate = 29, kExpectedArrivalDate = 30, kArrivalDate = 31, kCallNo = 32, kCallNo2 = 33;
inline constexpr int kStatistic = 34, kTempLocation = 35, kDepository = 36, kEnumerationA = 37;
inline constexpr int kChronologyI = 45, kSuppIndex = 50, kGapIndicator = 51;
inline constexpr int kCount = 52;
}  // namespace item_value

// The doc number and sequence of the item that asks the item form to store what it shows.
inline constexpr std::string_view kFlushItemKey = "9999999999";

struct ItemsSetItem {
    xml::XmlNode element;  // the item's z30 element in the loaded document
    xml::XmlNode wrapper;  // the node holding it (null: the document itself)
    std::array<std::string, item_value::kCount> values{};
    int changed = 0;
    int deleted = 0;

    void Clear() { *this = ItemsSetItem(); }
    const std::string& Value(int index) const { return values[static_cast<std::size_t>(index)]; }
    std::string& Value(int index) { return values[static_cast<std::size_t>(index)]; }
    const std::string& DocNumber() const { return Value(item_value::kDocNumber); }
    const std::string& Sequence() const { return Value(item_value::kItemSequence); }
    bool IsFlushItem() const { return DocNumber() == kFlushItemKey && Sequence() == kFlushItemKey; }
    // Whether this item is the one of that record number and sequence (texts as the
    // document holds them, compared as numbers when both are numbers).
    bool Matches(long docNumber, std::string_view sequence) const;
};

// The element name of a value; empty for the invoice key, which is built.
std::string_view ItemValueElement(int index);
// The text padded with blanks to `characters` characters (UTF-8 characters, not
// bytes); a longer text stays whole.
std::string PadCharacters(std::string text, std::size_t characters);

// Appends an item for every z30 element with children, at any depth, in document order.
void ReadAllItems(const xml::XmlDocument& document, std::vector<ItemsSetItem>& items);
// A copy of the document holding only the items changed and not deleted, each with
// every written element rewritten from its values. Nothing when the copy cannot be
// made or a value cannot be held as XML text.
std::unique_ptr<xml::XmlDocument> WriteItems(const xml::XmlDocument& document, const std::vector<ItemsSetItem>& items);

}  // namespace vorla::catalog

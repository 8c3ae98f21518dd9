#pragma once
// The item look-ups behind the items context and the item tree: the
// administrative record of an item by its key, barcode or call number (C0174),
// the item linked to a bibliographic record (C0155), an item's heading (C0217)
// and the counts the item tree shows beside its entries (C0170).
#include <array>
#include <string>
#include <string_view>

#include "requests/ServiceRequest.h"

namespace vorla::catalog {

using requests::RequestResult;

// C0174 ---------------------------------------------------------------------

struct C0174Record : requests::Record<C0174Record> {
    static constexpr std::string_view kServiceCode = "C0174";
    static constexpr int kWireLength = 2600;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string barcode, callNumber;
    std::string itemText;
    std::string objectLibrary;
    long objectDocumentNumber = 0;
    long objectSequence = 0;

    static constexpr auto Fields() {
        using R = C0174Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("barcode", 30, &R::barcode), Text("call number", 80, &R::callNumber),
            Text("item text", 200, &R::itemText), Text("object library", 5, &R::objectLibrary),
            Number("object document number", 9, &R::objectDocumentNumber),
            Number("object sequence", 6, &R::objectSequence));
    }
};

class C0174Request : public requests::RecordRequest<C0174Record>, public requests::Singleton<C0174Request> {
  public:
    RequestResult& ByReckey(RequestResult& out, const std::string& library, long documentNumber,
                            long itemSequence);
    RequestResult& ByDocno(RequestResult& out, const std::string& library, long documentNumber);
    RequestResult& ByBarcode(RequestResult& out, const std::string& library, const std::string& barcode);
    RequestResult& ByCallno(RequestResult& out, const std::string& library, const std::string& callNumber);

    // The values of the last successful reply.
    const std::string& ItemText() const { return itemText_; }
    const std::string& ObjectLibrary() const { return objectLibrary_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long ObjectDocumentNumber() const { return objectDocumentNumber_; }
    long ObjectSequence() const { return objectSequence_; }

  private:
    RequestResult& Look(RequestResult& out, std::string_view subFunction, const std::string& library,
                        long documentNumber, long itemSequence, const std::string& barcode,
                        const std::string& callNumber);

    std::string itemText_, objectLibrary_;
    long documentNumber_ = 0, itemSequence_ = 0, objectDocumentNumber_ = 0, objectSequence_ = 0;
};

// C0155 ---------------------------------------------------------------------

struct C0155Record : requests::Record<C0155Record> {
    static constexpr std::string_view kServiceCode = "C0155";
    static constexpr int kWireLength = 2510;

    std::string objectLibrary;
    long objectDocumentNumber = 0;
    long objectSequence = 0;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string sortType;
    std::string itemText;

    static constexpr auto Fields() {
        using R = C0155Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(Text("object library", 5, &R::objectLibrary),
                                   Number("object document number", 9, &R::objectDocumentNumber),
                                   Number("object sequence", 6, &R::objectSequence),
                                   Number("document number", 9, &R::documentNumber),
                                   Number("item sequence", 6, &R::itemSequence),
                                   Text("sort type", 20, &R::sortType), Text("item text", 200, &R::itemText));
    }
};

class C0155Request : public requests::RecordRequest<C0155Record>, public requests::Singleton<C0155Request> {
  public:
    // The administrative record (documentNumber, 0 when not known) that holds
    // the items of the object (objectLibrary, objectDocumentNumber, objectSequence).
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& objectLibrary, long objectDocumentNumber, long objectSequence,
                           const std::string& sortType);

    const std::string& ItemText() const { return itemText_; }
    // The reply's object library: the library of the item found.
    const std::string& Library() const { return library_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }

  private:
    std::string itemText_, library_;
    long documentNumber_ = 0, itemSequence_ = 0;
};

// C0217 ---------------------------------------------------------------------

struct C0217Record : requests::Record<C0217Record> {
    static constexpr std::string_view kServiceCode = "C0217";
    static constexpr int kWireLength = 2470;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string itemHeading;

    static constexpr auto Fields() {
        using R = C0217Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(Number("document number", 9, &R::documentNumber),
                                   Number("item sequence", 6, &R::itemSequence),
                                   Text("item heading", 200, &R::itemHeading));
    }
};

class C0217Request : public requests::RecordRequest<C0217Record>, public requests::Singleton<C0217Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);
    // The item tree's caption for the item, from the last successful reply.
    const std::string& ItemHeading() const { return itemHeading_; }

  private:
    std::string itemHeading_;
};

// C0170 ---------------------------------------------------------------------

struct C0170Record : requests::Record<C0170Record> {
    static constexpr std::string_view kServiceCode = "C0170";
    static constexpr int kWireLength = 2690;
    static constexpr std::size_t kCounts = 8;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string objectLibrary;
    long objectDocumentNumber = 0;
    long objectSequence = 0;
    std::string count1, count2, count3, count4, count5, count6, count7, count8;

    static constexpr auto Fields() {
        using R = C0170Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("object library", 5, &R::objectLibrary),
            Number("object document number", 9, &R::objectDocumentNumber),
            Number("object sequence", 6, &R::objectSequence), Text("count 1", 50, &R::count1),
            Text("count 2", 50, &R::count2), Text("count 3", 50, &R::count3), Text("count 4", 50, &R::count4),
            Text("count 5", 50, &R::count5), Text("count 6", 50, &R::count6), Text("count 7", 50, &R::count7),
            Text("count 8", 50, &R::count8));
    }
    std::array<std::string*, kCounts> Counts() {
        return {&count1, &count2, &count3, &count4, &count5, &count6, &count7, &count8};
    }
};

// The eight count texts of the item tree's entries for an administrative record,
// its current item and the bibliographic record it was reached from.
class C0170Request : public requests::RecordRequest<C0170Record>, public requests::Singleton<C0170Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const std::string& objectLibrary, long objectDocumentNumber,
                           long objectSequence);
    // The count texts of the last reply, text 1 to text 8; a failed reply empties them.
    const std::array<std::string, C0170Record::kCounts>& Counts() const { return counts_; }

  private:
    std::array<std::string, C0170Record::kCounts> counts_;
};

}  // namespace vorla::catalog

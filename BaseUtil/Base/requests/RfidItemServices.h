#pragma once
// RFID item services: a tag operation carried out by the server on the reader
// at a given address (C0186), and what an item's tag is to carry, as name and
// value pairs (C0182) or as name, value and type triples (C0189). The groups
// are kept as tuples, so the RFID reader never reads the raw reply.
#include <array>
#include <string>
#include <vector>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::requests {

// C0186 ---------------------------------------------------------------------

struct C0186Record : Record<C0186Record> {
    static constexpr std::string_view kServiceCode = "C0186";
    static constexpr int kWireLength = 2290;

    long documentNumber = 0, itemSequence = 0;
    std::string readerAddress;

    static constexpr auto Fields() {
        using R = C0186Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Text("reader address", 20, &R::readerAddress));
    }
};

class C0186Request : public OperationRequest<C0186Record, C0186Request>, public Singleton<C0186Request> {
  public:
    C0186Request();
    enum Op { kCheckIn = 1, kCheckOut = 2, kUpdateItem = 3, kReadLabel = 4 };
    // Operation 1 "CHECK-IN", 2 "CHECK-OUT", 3 "UPD-ITEM", 4 "READ-LBL".
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           long itemSequence, const std::string& readerAddress);

  private:
    static const std::array<Row, 4> kOperations;
};

// C0182 and C0189 ------------------------------------------------------------

struct C0182Record : Record<C0182Record> {
    static constexpr std::string_view kServiceCode = "C0182";
    static constexpr int kWireLength = 32274;

    long documentNumber = 0, itemSequence = 0, count = 0;
    std::string data;

    static constexpr auto Fields() {
        using R = C0182Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("count", 4, &R::count),
                         Text("data", 30000, &R::data));
    }
};

struct C0189Record : Record<C0189Record> {
    static constexpr std::string_view kServiceCode = "C0189";
    static constexpr int kWireLength = 32274;

    long documentNumber = 0, itemSequence = 0, count = 0;
    std::string data;

    static constexpr auto Fields() {
        using R = C0189Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("count", 4, &R::count),
                         Text("data", 30000, &R::data));
    }
};

// One label field of C0182.
struct LabelField {
    std::string name;
    std::string value;
    bool operator==(const LabelField&) const = default;
};

// One tag property of C0189; type "I" an unsigned integer, "S" a string.
struct TagProperty {
    std::string name;
    std::string value;
    std::string type;
    bool operator==(const TagProperty&) const = default;
};

class C0182Request : public OperationRequest<C0182Record, C0182Request>, public Singleton<C0182Request> {
  public:
    C0182Request();
    static constexpr CountedList<C0182Record> kPairs{
        .count = &C0182Record::count, .text = &C0182Record::data, .rule = LengthRule::TextOnly, .parts = 2};

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, 1);
    }
    // Operation 1 "GET", the only one.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, int operation);
    // The pairs of the last call: empty unless it succeeded. A broken pair
    // ends them (Broken()).
    const std::vector<LabelField>& Labels() const { return fields_; }
    bool Broken() const { return broken_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();

    std::vector<LabelField> fields_;
    bool broken_ = false;
};

class C0189Request : public OperationRequest<C0189Record, C0189Request>, public Singleton<C0189Request> {
  public:
    C0189Request();
    static constexpr CountedList<C0189Record> kTriples{
        .count = &C0189Record::count, .text = &C0189Record::data, .rule = LengthRule::TextOnly, .parts = 3};

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long itemSequence) {
        return Execute(out, library, documentNumber, itemSequence, 1);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, int operation);
    const std::vector<TagProperty>& Properties() const { return properties_; }
    bool Broken() const { return broken_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();

    std::vector<TagProperty> properties_;
    bool broken_ = false;
};

}  // namespace vorla::requests

/*
 * Declares four server requests as pairs of a record and a request class. The record's Fields()
 * lists widths and members in wire order; the request writes its inputs into that record, sends it
 * and finds the reply in the same record. The two finds save their results in private members
 * through Keep, while C0339's accessor reads the record itself and C0327 offers nothing beyond the
 * RequestResult. Results therefore belong to the request object and last until a later call
 * replaces them.
 */
#pragma once
// The serial search bar's finds (C0346 by order number, C0335 by any other
// index), the description of the current serial record (C0339) and the
// removal of a staff user's utility entries on the server (C0327).
#include <array>
#include <string>
#include <string_view>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"

namespace vorla::murek {

using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

struct C0346Record : Record<C0346Record> {
    static constexpr std::string_view kServiceCode = "C0346";
    // Has to equal the widths in Fields() plus 2255, which the source file asserts at compile
    // time; a new field of width 9 means raising this by 9.
    static constexpr int kWireLength = 2348;

    std::string orderNumber;
    std::string bibliographicLibrary;
    std::string orderFlag;
    long documentNumber = 0;
    long matchCount = 0;
    // Takes up two 9-digit places between the match count and the set number. Without it setNumber
    // would be read 18 places too early.
    std::array<long, 2> unused{};
    long setNumber = 0;

    static constexpr auto Fields() {
        using R = C0346Record;
        using namespace requests;
        // The order here is the order in the record: the two inputs first, then what comes back.
        // The second argument of an entry is its width.
        return FieldList(
            Text("order number", 30, &R::orderNumber),
            Text("bibliographic library", 20, &R::bibliographicLibrary), Text("order flag", 1, &R::orderFlag),
            Number("document number", 9, &R::documentNumber), Number("match count", 9, &R::matchCount),
            Number("unused", 9, &R::unused), Number("set number", 6, &R::setNumber));
    }
};

class C0346Request : public OperationRequest<C0346Record, C0346Request>, public Singleton<C0346Request> {
  public:
    // What the search bar does with the reply: the order flag decides before the count.
    enum class Outcome { NoSuchOrder, NoSubscription, Single, Several };

    C0346Request();
    RequestResult& Execute(RequestResult& out, const std::string& library,
                           const std::string& bibliographicLibrary, const std::string& orderNumber);

    long SetNumber() const { return setNumber_; }
    long MatchCount() const { return matchCount_; }
    const std::string& OrderFlag() const { return orderFlag_; }
    long DocumentNumber() const { return documentNumber_; }
    // Works on the values saved by Keep, so call it after a successful Execute. Before the first
    // one the flag is empty and the count 0, which gives NoSubscription.
    Outcome Found() const;

  private:
    static const std::array<Row, 1> kOperations;
    // Reached through the row in kOperations, not called by Execute directly; it needs record_ to
    // hold the reply still.
    void Keep();

    long setNumber_ = 0;
    long matchCount_ = 0;
    std::string orderFlag_;
    long documentNumber_ = 0;
};

struct C0335Record : Record<C0335Record> {
    static constexpr std::string_view kServiceCode = "C0335";
    static constexpr int kWireLength = 2502;

    std::string keyText;
    std::string indexCode;
    long documentNumber = 0;
    long sequence = 0;
    std::string severalFlag;
    std::string setLibrary;
    long setNumber = 0;

    static constexpr auto Fields() {
        using R = C0335Record;
        using namespace requests;
        // The marker adds no width: 200 + 20 + 9 + 6 + 1 + 5 + 6 = 247, and 247 + 2255 = 2502. It
        // stands between the inputs and the fields that Keep reads.
        return FieldList(Text("key text", 200, &R::keyText), Text("index code", 20, &R::indexCode),
                         Marker("reply"), Number("document number", 9, &R::documentNumber),
                         Number("sequence", 6, &R::sequence), Text("several flag", 1, &R::severalFlag),
                         Text("set library", 5, &R::setLibrary), Number("set number", 6, &R::setNumber));
    }
};

// The outputs are cleared before each call, so a failed find leaves them empty.
class C0335Request : public OperationRequest<C0335Record, C0335Request>, public Singleton<C0335Request> {
  public:
    C0335Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& indexCode,
                           const std::string& keyText);

    long DocumentNumber() const { return documentNumber_; }
    long Sequence() const { return sequence_; }
    long SetNumber() const { return setNumber_; }
    const std::string& SetLibrary() const { return setLibrary_; }
    bool SeveralMatches() const { return several_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();

    long documentNumber_ = 0;
    long sequence_ = 0;
    long setNumber_ = 0;
    std::string setLibrary_;
    // True when the reply's flag is exactly "Y"; a blank or another letter counts as false.
    bool several_ = false;
};

struct C0339Record : Record<C0339Record> {
    static constexpr std::string_view kServiceCode = "C0339";
    static constexpr int kWireLength = 2679;

    long documentNumber = 0;
    long itemSequence = 0;
    long number5 = 0;
    long number3 = 0;
    std::string flag;
    // One Text entry covers both strings at 100 each, so together they take 200 of the record.
    std::array<std::string, 2> texts;
    std::string description;

    static constexpr auto Fields() {
        using R = C0339Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("number 5", 5, &R::number5),
                         Number("number 3", 3, &R::number3), Text("flag", 1, &R::flag),
                         Text("texts", 100, &R::texts), Text("description", 200, &R::description));
    }
};

// "ITEM" for an item sequence other than 0 and -1, else "DOC" with 0.
class C0339Request : public OperationRequest<C0339Record, C0339Request>, public Singleton<C0339Request> {
  public:
    // The values must match the first column of kOperations, since Execute passes them to
    // RunOperation to choose the row.
    enum Op { kDocument = 1, kItem };

    C0339Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);
    // Of the last reply.
    const std::string& Description() const { return record_->description; }

  private:
    static const std::array<Row, 2> kOperations;
};

struct C0327Record : Record<C0327Record> {
    static constexpr std::string_view kServiceCode = "C0327";
    static constexpr int kWireLength = 2267;

    std::string userId;

    // The user id is the whole body, so there is no reply field to read after the call.
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("user id", 12, &C0327Record::userId));
    }
};

// Writes the header and the user id over the last reply.
class C0327Request : public OperationRequest<C0327Record, C0327Request>, public Singleton<C0327Request> {
  public:
    C0327Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& userId);

  private:
    static const std::array<Row, 1> kOperations;
};

}  // namespace vorla::murek

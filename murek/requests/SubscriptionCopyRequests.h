/*
 * Declares the records and request classes for a subscription copy, its vendor's defaults, its
 * printout and its description. Fields() fixes a record's layout; the request writes the inputs
 * into the record, sends it and finds the reply there. For C0131 the earlier content matters:
 * storing and deleting start from what the record holds, so values left by a Get go out again
 * unless the caller gives a record of its own. C0132 and C0153 copy their results into members,
 * whereas C0131 and C0135 leave them in the record, where a later call can overwrite them.
 */
#pragma once
// Subscription copy requests: the copy record (C0131), a vendor's claim and
// delivery defaults (C0132), the copy information printout (C0135) and the
// copy's formatted description (C0153).
//
// A copy is keyed by the document number of its administrative record, the
// copy sequence and the copy sub-number. The copy form's saved defaults
// (kCopyDefaultsFile) are the packed image of C0131Record, written and read
// with requests::SaveRecordImage and requests::LoadRecordImage.
#include <array>
#include <string>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

// Because the file is a packed image, changing an order or a width in C0131Record::Fields() also
// changes how files saved earlier are read.
inline constexpr std::string_view kCopyDefaultsFile = "copydef.dmp";

// C0131 ---------------------------------------------------------------------

struct C0131Record : Record<C0131Record> {
    static constexpr std::string_view kServiceCode = "C0131";
    // The widths in Fields() add up to 749; with the 2255 outside them, the same as in C0132Record
    // and C0153Record, that gives 3004. A field added or widened has to be counted here as well.
    static constexpr int kWireLength = 3004;

    // This and the next two members form the copy's key. New sends both sequence and sub-number as
    // 0, Create just the sub-number.
    long documentNumber = 0;
    long copySequence = 0;
    long copySubNumber = 0;
    std::string copyFlag;  // "L" for a copy made from the form's defaults
    std::string subLibrary;
    long fromDate = 0;
    long toDate = 0;
    std::string vendorCode;
    std::string vendorOrderNumber;
    // The one field besides the document number that GOCopy and GOCopyV write. ExecuteOrder
    // refuses a value longer than its width of 30.
    std::string orderNumber;
    std::string deliveryType;
    // Members follow the wire order, which puts this interval right after the delivery type and
    // the other three after the claims letter.
    long claimInterval1 = 0;
    std::string directBorrowerId;
    std::string directDelivery;  // "Y" or "N"
    std::string itemStatus;
    std::string collection;
    std::string locationType;
    std::string location;
    std::string secondLocationType;
    std::string secondLocation;
    std::string label;  // "Y" or "N"
    std::string discardType;
    std::string claims;  // "Y", "N" or "I"
    long claimInterval2 = 0;
    long claimInterval3 = 0;
    long claimInterval4 = 0;
    std::string note;
    std::string checkInNote;
    std::string statistic;
    long linkedHoldings = 0;
    std::string temporaryLocation;  // "Y" or "N"
    std::string copyId;
    std::string depositoryId;

    static constexpr auto Fields() {
        using R = C0131Record;
        // Swapping two entries moves their values in both the message and the saved defaults file.
        // The total stays 3004, so comparing lengths would not reveal it.
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("copy sub-number", 3, &R::copySubNumber), Text("copy flag", 1, &R::copyFlag),
            Text("sub-library", 5, &R::subLibrary), Number("from date", 8, &R::fromDate),
            Number("to date", 8, &R::toDate), Text("vendor code", 20, &R::vendorCode),
            Text("vendor order number", 30, &R::vendorOrderNumber), Text("order number", 30, &R::orderNumber),
            Text("delivery type", 2, &R::deliveryType), Number("first claim interval", 3, &R::claimInterval1),
            Text("direct-delivery borrower", 12, &R::directBorrowerId),
            Text("direct delivery", 1, &R::directDelivery), Text("item status", 2, &R::itemStatus),
            Text("collection", 5, &R::collection), Text("location type", 1, &R::locationType),
            Text("location", 80, &R::location), Text("second location type", 1, &R::secondLocationType),
            Text("second location", 80, &R::secondLocation), Text("label", 1, &R::label),
            Text("discard type", 2, &R::discardType), Text("claims", 1, &R::claims),
            Number("second claim interval", 3, &R::claimInterval2),
            Number("third claim interval", 3, &R::claimInterval3),
            Number("fourth claim interval", 3, &R::claimInterval4), Text("note", 100, &R::note),
            Text("check-in note", 300, &R::checkInNote), Text("statistic", 10, &R::statistic),
            Number("linked holdings", 9, &R::linkedHoldings), Text("temporary location", 1, &R::temporaryLocation),
            Text("copy ID", 5, &R::copyId), Text("depository ID", 5, &R::depositoryId));
    }
};

class C0131Request : public OperationRequest<C0131Record, C0131Request>, public Singleton<C0131Request> {
  public:
    // The values are the row numbers in kOperations, and Execute takes them as a plain int, so a
    // new operation needs a row with the same number.
    enum Operation {
        kGet = 1,
        kNew = 2,
        kReplace = 3,
        kCreate = 4,
        kDelete = 5,
        kCorrect = 6,
        kGetDup = 7,
        kFrcDelete = 8,
        kGOCopy = 9,
        kGOCopyV = 10,
    };

    C0131Request();
    // The body starts blank, so nothing from an earlier call goes out with the key. After it, a
    // Replace or Delete without an own record sends the fetched values back.
    RequestResult& Get(RequestResult& out, const std::string& library, long doc, long seq, long sub) {
        return Execute(out, library, doc, seq, sub, kGet);
    }
    // Takes the same path as Get, blank body included; the two rows differ in number and action
    // word.
    RequestResult& GetDup(RequestResult& out, const std::string& library, long doc, long seq, long sub) {
        return Execute(out, library, doc, seq, sub, kGetDup);
    }
    // A new copy: sequence and sub-number go out as 0.
    RequestResult& New(RequestResult& out, const std::string& library, long doc, const C0131Record* own = nullptr) {
        return Execute(out, library, doc, 0, 0, kNew, own);
    }
    // A new sub-copy of `seq`: the sub-number goes out as 0.
    RequestResult& Create(RequestResult& out, const std::string& library, long doc, long seq,
                          const C0131Record* own = nullptr) {
        return Execute(out, library, doc, seq, 0, kCreate, own);
    }
    // With own null this takes the same path as Delete: the body goes out as the last call left
    // it, under the key given here. Pass own to send other values.
    RequestResult& Replace(RequestResult& out, const std::string& library, long doc, long seq, long sub,
                           const C0131Record* own = nullptr) {
        return Execute(out, library, doc, seq, sub, kReplace, own);
    }
    // Handles own and the key just as Replace does, and differs from it in the operation sent.
    RequestResult& Correct(RequestResult& out, const std::string& library, long doc, long seq, long sub,
                           const C0131Record* own = nullptr) {
        return Execute(out, library, doc, seq, sub, kCorrect, own);
    }
    // Both send the body as the last call left it, with the key replaced.
    RequestResult& Delete(RequestResult& out, const std::string& library, long doc, long seq, long sub) {
        return Execute(out, library, doc, seq, sub, kDelete);
    }
    RequestResult& FrcDelete(RequestResult& out, const std::string& library, long doc, long seq, long sub) {
        return Execute(out, library, doc, seq, sub, kFrcDelete);
    }
    // The copy values of an order: only the document and order numbers are written.
    RequestResult& GOCopy(RequestResult& out, const std::string& library, long doc, const std::string& orderNumber) {
        return ExecuteOrder(out, library, doc, orderNumber, kGOCopy);
    }
    RequestResult& GOCopyV(RequestResult& out, const std::string& library, long doc,
                           const std::string& orderNumber) {
        return ExecuteOrder(out, library, doc, orderNumber, kGOCopyV);
    }
    // For a caller that holds the operation as a number. kGOCopy and kGOCopyV are refused, since
    // they need an order number in place of the copy key; own counts for kNew, kReplace, kCreate
    // and kCorrect.
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq, long sub,
                           int operation, const C0131Record* own = nullptr);

  private:
    // Does not check the operation itself: GOCopy and GOCopyV call it with fixed values, and a
    // further caller would have to pass one of those two.
    RequestResult& ExecuteOrder(RequestResult& out, const std::string& library, long doc,
                                const std::string& orderNumber, int operation);
    static const std::array<Row, 10> kOperations;
};

// C0132 ---------------------------------------------------------------------

struct C0132Record : Record<C0132Record> {
    static constexpr std::string_view kServiceCode = "C0132";
    // The fields take 20 + 2 + 3 = 25, and 25 + 2255 = 2280.
    static constexpr int kWireLength = 2280;

    std::string vendorCode;
    std::string deliveryType;  // reply
    long claimInterval = 0;    // reply

    static constexpr auto Fields() {
        using R = C0132Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("delivery type", 2, &R::deliveryType),
                         Number("first claim interval", 3, &R::claimInterval));
    }
};

// Keeps its results in members, so they stay readable after the record is used again. A refused
// call leaves the previous vendor's values in place, so look at the RequestResult before reading
// them.
class C0132Request : public RecordRequest<C0132Record>, public Singleton<C0132Request> {
  public:
    C0132Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode);
    // The vendor's defaults of the last successful call.
    const std::string& DeliveryType() const { return deliveryType_; }
    long ClaimInterval() const { return claimInterval_; }

  private:
    std::string deliveryType_;
    // Stays 0 until a first call succeeds. It corresponds to the first of the copy record's four
    // intervals.
    long claimInterval_ = 0;
};

// C0135 ---------------------------------------------------------------------

struct C0135Record : Record<C0135Record> {
    static constexpr std::string_view kServiceCode = "C0135";
    static constexpr int kWireLength = 2474;

    long printNumber = 0;
    PrintDevices printDevices;
    long documentNumber = 0;
    long copySequence = 0;
    long copySubNumber = 0;
    std::string printoutFile;  // reply; last in this record

    static constexpr auto Fields() {
        using R = C0135Record;
        // The print settings come ahead of the copy key here, so the key sits at another position
        // than in C0131Record and C0153Record.
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Number("document number", 9, &R::documentNumber),
                         Number("copy sequence", 5, &R::copySequence), Number("copy sub-number", 3, &R::copySubNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile));
    }
};

class C0135Request : public RecordRequest<C0135Record>, public Singleton<C0135Request> {
  public:
    C0135Request();
    // The caller reads the printout file name from the record.
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq, long sub,
                           const PrintoutParams& params);
};

// C0153 ---------------------------------------------------------------------

struct C0153Record : Record<C0153Record> {
    static constexpr std::string_view kServiceCode = "C0153";
    // Nearly all of this is the description: 9 + 5 + 3 + 50000 = 50017, and 50017 + 2255 = 52272.
    static constexpr int kWireLength = 52272;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubNumber = 0;
    std::string description;  // reply: HTML

    static constexpr auto Fields() {
        using R = C0153Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("copy sequence", 5, &R::copySequence), Number("copy sub-number", 3, &R::copySubNumber),
                         Marker("description text"), Text("description", 50000, &R::description));
    }
};

class C0153Request : public RecordRequest<C0153Record>, public Singleton<C0153Request> {
  public:
    C0153Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq, long sub);
    // The description of the last successful call.
    const std::string& Description() const { return description_; }

  private:
    // A copy separate from the record. Description() returns a reference to it, so the text seen
    // through that reference changes with the next successful call.
    std::string description_;
};

}  // namespace vorla::murek

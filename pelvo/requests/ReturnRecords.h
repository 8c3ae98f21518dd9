/*
 * Describes, field by field, the messages exchanged with the server about a loan after it was
 * made. Each message record pairs plain members with a Fields() list, which gives every field's
 * label, width and member, and with a fixed wire length; a width changed in the list means
 * changing the length too. Return requests fill these members before the call and read the reply
 * from the same record, so a sent value needed afterwards is best kept elsewhere. Nested parts
 * such as the loan dates and the receipt entries have a Fields() list of their own.
 */
#pragma once
// Records of what happens to a loan after the loan desk: loan actions, the
// lost-material bill, transfers, in-house use, the return itself and the
// checks that follow it, return receipts and the hold lists of a returned item.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

// Loan actions on an item (notes, return, lost, claimed returned).
struct C0423Record : Record<C0423Record> {
    static constexpr std::string_view kServiceCode = "C0423";
    // The widths in Fields() add up to 9 + 6 + 30 + 30 + 14 = 89, which leaves 2255 of the 2344.
    // C0459 and C0446 leave the same 2255 (2270 - 15), so a field added or widened here raises
    // this length by exactly its width.
    static constexpr int kWireLength = 2344;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string loanNote1;
    std::string loanNote2;
    // Written as vorla::Money because the plain Money in Fields() is the function that describes a
    // money field, not the type.
    vorla::Money replacementCost{};  // unsigned on the wire

    // Pointers to members let the list describe the layout without an object. They name each
    // member, so reordering the data members does not reorder the list.
    static constexpr auto Fields() {
        using R = C0423Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("loan note 1", 30, &R::loanNote1),
                         Text("loan note 2", 30, &R::loanNote2),
                         Money("replacement cost", 14, &R::replacementCost));
    }
};

// Replacement cost and lost-material bill.
struct C0450Record : Record<C0450Record> {
    static constexpr std::string_view kServiceCode = "C0450";
    // Taking off 2255 and the 29 of the three plain fields leaves 202 for the printout block;
    // C0437 gives the same 202 (2472 - 2255 - 15). A change to the block's layout therefore shifts
    // the lengths of C0450, C0449, C0437 and C0444 together.
    static constexpr int kWireLength = 2486;

    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;
    vorla::Money replacementCost{};  // unsigned on the wire

    static constexpr auto Fields() {
        using R = C0450Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Money("replacement cost", 14, &R::replacementCost));
    }
};

// Transfer of an item.
struct C0449Record : Record<C0449Record> {
    static constexpr std::string_view kServiceCode = "C0449";
    // 2255, plus 202 for the printout block, plus 46 for the other seven fields (5 + 9 + 6 + 5 + 1
    // + 19 + 1).
    static constexpr int kWireLength = 2503;

    PrintoutBlock printout;
    std::string library;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string targetLibrary;
    std::string requestTransfer;
    // The field's width comes from RequestKey::kTextLength, but kWireLength is a plain number and
    // does not follow it, so a longer key means raising that length by hand.
    std::string requestKey;  // 19-character hold request key
    std::string bookingConfirmed;

    static constexpr auto Fields() {
        using R = C0449Record;
        return FieldList(
            Block("printout", &R::printout), Text("library", 5, &R::library),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("target library", 5, &R::targetLibrary), Text("request transfer", 1, &R::requestTransfer),
            Text("request key", RequestKey::kTextLength, &R::requestKey),
            Text("interfering booking confirmed", 1, &R::bookingConfirmed));
    }
};

// In-house use of an item.
struct C0459Record : Record<C0459Record> {
    static constexpr std::string_view kServiceCode = "C0459";
    static constexpr int kWireLength = 2270;

    long documentNumber = 0;
    long itemSequence = 0;

    static constexpr auto Fields() {
        using R = C0459Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence));
    }
};

// Requests waiting for a returned item.
struct C0412Record : Record<C0412Record> {
    static constexpr std::string_view kServiceCode = "C0412";
    // The five fields with a width add up to 9 + 6 + 5 + 1 + 1 = 22, and 2277 - 22 is again 2255,
    // so the marker takes no room on the wire.
    static constexpr int kWireLength = 2277;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string subLibrary;
    // C0412Request sets neither this nor photocopiesWaiting; both come from the reply and are read
    // straight from the record, so they last only until the next C0412 call reuses it.
    std::string holdsWaiting;
    std::string photocopiesWaiting;

    static constexpr auto Fields() {
        using R = C0412Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("sub-library", 5, &R::subLibrary),
                         Marker("unsent field"), Text("holds waiting", 1, &R::holdsWaiting),
                         Text("photocopies waiting", 1, &R::photocopiesWaiting));
    }
};

// Depository item at return.
struct C0446Record : Record<C0446Record> {
    static constexpr std::string_view kServiceCode = "C0446";
    static constexpr int kWireLength = 2270;

    long documentNumber = 0;
    long itemSequence = 0;

    static constexpr auto Fields() {
        using R = C0446Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence));
    }
};

// Photocopy requests of a returned item.
struct C0437Record : Record<C0437Record> {
    static constexpr std::string_view kServiceCode = "C0437";
    static constexpr int kWireLength = 2472;

    // Filled from the caller's parameters by Apply() before sending; after a successful call
    // C0437Request reads its file member back.
    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;

    static constexpr auto Fields() {
        using R = C0437Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence));
    }
};

// One return of a receipt.
struct ReturnReceiptEntry {
    std::string code;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string patronId;
    long date1 = 0;
    long hour1 = 0;
    long date2 = 0;
    long hour2 = 0;
    std::string text12;

    // One entry takes 5 + 9 + 6 + 12 + 8 + 4 + 8 + 4 + 12 = 68 characters. C0444 repeats it 200
    // times, so one more character here lengthens that message by 200.
    static constexpr auto Fields() {
        using E = ReturnReceiptEntry;
        return FieldList(Text("code", 5, &E::code), Number("document number", 9, &E::documentNumber),
                         Number("item sequence", 6, &E::itemSequence), Text("patron id", 12, &E::patronId),
                         Number("date 1", 8, &E::date1), Number("hour 1", 4, &E::hour1),
                         Number("date 2", 8, &E::date2), Number("hour 2", 4, &E::hour2),
                         Text("text 12", 12, &E::text12));
    }
};

// Return receipt printout.
struct C0444Record : Record<C0444Record> {
    static constexpr std::string_view kServiceCode = "C0444";
    // 2255 + 202 + 5 + 4 + 200 * 68 = 16066: the length covers all 200 entries, however few are in
    // use.
    static constexpr int kWireLength = 16066;
    static constexpr int kMaxEntries = 200;

    PrintoutBlock printout;
    std::string selectedCode;
    // Four digits can read up to 9999, far above the 200 slots, so a loop over entries has to stop
    // at kMaxEntries as well as at this count.
    long entryCount = 0;
    std::array<ReturnReceiptEntry, kMaxEntries> entries;

    static constexpr auto Fields() {
        using R = C0444Record;
        return FieldList(Block("printout", &R::printout), Text("selected code", 5, &R::selectedCode),
                         Number("entry count", 4, &R::entryCount), Group("entries", &R::entries));
    }
};

// Hold lists of a returned item (two lists in one field).
struct C0436Record : Record<C0436Record> {
    static constexpr std::string_view kServiceCode = "C0436";
    // 2255 + 58 for the six short fields + 50000 for the lines.
    static constexpr int kWireLength = 52313;

    std::string library;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string itemBarcode;
    long firstCount = 0;
    long secondCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0436Record;
        return FieldList(Text("library", 5, &R::library), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Text("item barcode", 30, &R::itemBarcode),
                         Number("first line count", 4, &R::firstCount),
                         Number("second line count", 4, &R::secondCount), Text("lines", 50000, &R::lines));
    }
};

// The two lists of C0436, one after the other in its lines field.
inline constexpr requests::CountedList<C0436Record> kC0436FirstLines{.count = &C0436Record::firstCount,
                                                                     .text = &C0436Record::lines};
inline constexpr requests::CountedList<C0436Record> kC0436SecondLines{
    .count = &C0436Record::secondCount, .text = &C0436Record::lines, .follows = &kC0436FirstLines};

// The two date and hour pairs of a returned loan; the first pair goes out as
// the return date and hour to use (0 when the desk sets none).
struct LoanDates {
    long firstDate = 0;
    long firstHour = 0;
    // C0442Request::Execute writes only the first pair and leaves this one alone.
    long secondDate = 0;
    long secondHour = 0;

    static constexpr auto Fields() {
        using D = LoanDates;
        return FieldList(Number("first date", 8, &D::firstDate), Number("first hour", 4, &D::firstHour),
                         Number("second date", 8, &D::secondDate), Number("second hour", 4, &D::secondHour));
    }
};

// The return of an item by its barcode.
struct C0442Record : Record<C0442Record> {
    static constexpr std::string_view kServiceCode = "C0442";
    // Without the 2255, the 50000 of the display text and the 216 of the other fields and dates,
    // 12930 remain, which is 431 for each of the 30 conditions. A width changed in ConditionEntry
    // counts 30 times here.
    static constexpr int kWireLength = 65401;
    static constexpr int kConditions = 30;

    std::string subLibrary;
    std::string itemBarcode;
    std::string confirmFlag;
    // Two digits can read up to 99 while the array has 30 entries, so the array size has to cap
    // any walk over the conditions.
    long conditionCount = 0;
    std::array<ConditionEntry, kConditions> conditions;
    std::string patronId;
    std::string patronField10;
    std::string patronField100;
    long documentNumber = 0;
    long itemSequence = 0;
    LoanDates dates;
    std::string patronKey;
    std::string patronCode;
    std::string displayText;

    static constexpr auto Fields() {
        using R = C0442Record;
        return FieldList(
            Text("sub-library", 5, &R::subLibrary), Text("item barcode", 30, &R::itemBarcode),
            Text("confirm flag", 1, &R::confirmFlag), Number("condition count", 2, &R::conditionCount),
            Group("conditions", &R::conditions), Text("patron id", 12, &R::patronId),
            Text("patron field 10", 10, &R::patronField10), Text("patron field 100", 100, &R::patronField100),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Block("dates", &R::dates), Text("patron key", 12, &R::patronKey),
            Text("patron code", 5, &R::patronCode), Text("display text", 50000, &R::displayText));
    }
};

}  // namespace vorla::pelvo

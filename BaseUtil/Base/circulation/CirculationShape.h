#pragma once
// What every circulation request and record shares: the printout block, the
// override selection, the key texts and the named condition entries of the
// loan and return replies. The records are declared in LoanRecords.h,
// PatronLoanRecords.h, ReturnRecords.h, PatronRecords.h and ItemRecords.h;
// the request classes in the service files (LoanServices.h and the others).
//
// The shape of a circulation request class:
//  - OperationRequest<Record, Class> with Singleton<Class>; one table of rows
//    (sub-function, blank first or sent as left, extra text, delivering
//    statuses, what it starts and keeps) and one Execute that runs it; every
//    method named after a sub-function is a one-line forward to Execute.
//  - Store calls that send the record as the dialog left it also take the
//    caller's own copy (OwnCopy) of the record.
//  - Reply lists are declared once as CountedList constants and kept as
//    KeptList (copied out, held to the count and the field, flagged when cut
//    or broken); a second list in the same field names the first in
//    `follows`, and Take begins it where the first ends.
//  - Outputs that a service takes "whatever the status" use
//    Delivered::Answered: a server reply of any status, never the request
//    image a transport failure leaves behind.
//  - A value that does not fit its field (a count past its list, a negative
//    amount in an unsigned money field) is refused before sending with
//    kStatusValueDoesNotFit.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "requests/OverrideSelection.h"
#include "requests/PrintoutParams.h"
#include "requests/RecordLayout.h"

namespace vorla::pelvo {

using requests::PrintoutParams;

// A flag as the records carry it.
inline std::string YesNo(bool yes) {
    return std::string(1, yes ? 'Y' : 'N');
}

// The printout block of a record that has the server prepare a printout:
// set-up number, the file the server wrote (reply) and the ten device slots.
// Most records place it first in their body; records that place its members
// elsewhere declare the three fields themselves and call Apply on their own.
struct PrintoutBlock {
    long number = 0;
    std::string file;
    std::array<std::string, PrintoutParams::kDeviceCount> devices;

    static constexpr int kDeviceWidth = 10;
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Number("print set-up number", 2, &PrintoutBlock::number),
                         Text("printout file", 100, &PrintoutBlock::file),
                         Text("print devices", kDeviceWidth, &PrintoutBlock::devices));
    }
    // The caller's parameters, member by member; the file name is the reply's.
    void Apply(const PrintoutParams& params) { Apply(params, number, devices); }
    static void Apply(const PrintoutParams& params, long& number,
                      std::array<std::string, PrintoutParams::kDeviceCount>& devices) {
        number = params.number;
        devices = params.deviceNames;
    }
};

// The override selection is the shared request framework's (requests/OverrideSelection.h).
using requests::OverrideSelection;

// Keys given as one text: characters 1-9 the document number, then the item
// sequence (6) and, for a hold, title or booking request, the request
// sequence (4); a photocopy request is a 9-digit number and a 4-digit
// sequence. Each part reads as a number does in a field; a text shorter than
// its key reads as if blank-padded.
struct ItemKey {
    long documentNumber = 0;
    long itemSequence = 0;
    static constexpr int kTextLength = 15;
};
struct RequestKey {
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    static constexpr int kTextLength = 19;
};
struct PhotoRequestKey {
    long requestNumber = 0;
    long sequence = 0;
    static constexpr int kTextLength = 13;
};
ItemKey ReadItemKey(std::string_view text);
RequestKey ReadRequestKey(std::string_view text);
PhotoRequestKey ReadPhotoRequestKey(std::string_view text);

// One named condition of a loan or return reply.
struct ConditionEntry {
    std::string flag;  // "Y" when the condition holds
    std::string name;
    std::string code;
    std::string text;
    std::string secondText;

    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("flag", 1, &ConditionEntry::flag), Text("name", 20, &ConditionEntry::name),
                         Text("code", 10, &ConditionEntry::code), Text("text", 200, &ConditionEntry::text),
                         Text("second text", 200, &ConditionEntry::secondText));
    }
};

// Looks `name` up (exactly, first match wins) among the first `count` entries,
// never more than the record holds. Empties the outputs first; on a match
// copies the entry's text and code whatever its flag, and answers whether the
// flag is "Y". No match answers false.
bool FindConditionEntry(const ConditionEntry* entries, std::size_t capacity, long count,
                        std::string_view name, std::string* text, std::string* code);
template <std::size_t N>
bool FindConditionEntry(const std::array<ConditionEntry, N>& entries, long count, std::string_view name,
                        std::string* text, std::string* code) {
    return FindConditionEntry(entries.data(), N, count, name, text, code);
}

}  // namespace vorla::pelvo

/*
 * Sends the vendor requests by one pattern: a method writes its keys into the shared record_,
 * hands the call to a base-class runner and uses callbacks to keep what must outlast the record's
 * next use. C0114 and C0143 pick the sub-function, and whether the record goes out blank or as
 * left, from a table of operations; the other three have one call each. Since record_ holds both
 * the outgoing values and the reply, a store or a duplicate depends on what the caller or the
 * previous reply left in it.
 */
#include "requests/VendorServices.h"

#include <cctype>

namespace vorla::requests {

// C0114 ---------------------------------------------------------------------

const std::array<C0114Request::Row, 9> C0114Request::kOperations{{
    {static_cast<int>(Operation::GetV), "GET-V", Send::Blank},
    {static_cast<int>(Operation::NewV), "NEW-V", Send::AsLeft},
    {static_cast<int>(Operation::ReplaceV), "REPLACE-V", Send::AsLeft},
    {static_cast<int>(Operation::DeleteV), "DELETE-V", Send::Blank},
    {static_cast<int>(Operation::GetS), "GET-S", Send::Blank},
    {static_cast<int>(Operation::NewS), "NEW-S", Send::AsLeft},
    {static_cast<int>(Operation::ReplaceS), "REPLACE-S", Send::AsLeft},
    {static_cast<int>(Operation::DeleteS), "DELETE-S", Send::Blank},
    {static_cast<int>(Operation::GetVSa), "GET-V-SA", Send::Blank},
}};

C0114Request::C0114Request() = default;

// An empty argument becomes one blank, so vendorType_ is exactly one character long whatever comes
// in: "AB" is kept as "A", "" as " ". The letter then applies to every later operation until it is
// set again.
void C0114Request::SetVendorType(std::string_view letter) {
    vendorType_ = letter.empty() ? " " : std::string(1, letter.front());
}

RequestResult& C0114Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& vendorCode, const std::string& subLibrary) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::GetV, {}, "N")
                              : Execute(out, library, vendorCode, Operation::GetS, subLibrary, "N");
}

RequestResult& C0114Request::GetVSa(RequestResult& out, const std::string& library,
                                    const std::string& vendorCode) {
    return Execute(out, library, vendorCode, Operation::GetVSa, {}, "N");
}

// `character` reaches the service only for a new order-unit record. A new main record goes out
// with the fixed "N", as do the other operations that pass through these methods.
RequestResult& C0114Request::New(RequestResult& out, const std::string& library,
                                 const std::string& vendorCode, const std::string& subLibrary,
                                 std::string_view character, const C0114Record* own) {
    return subLibrary.empty()
               ? Execute(out, library, vendorCode, Operation::NewV, {}, "N", own)
               : Execute(out, library, vendorCode, Operation::NewS, subLibrary, character, own);
}

RequestResult& C0114Request::Replace(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, const std::string& subLibrary,
                                     const C0114Record* own) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::ReplaceV, {}, "N", own)
                              : Execute(out, library, vendorCode, Operation::ReplaceS, subLibrary, "N", own);
}

RequestResult& C0114Request::Delete(RequestResult& out, const std::string& library,
                                    const std::string& vendorCode, const std::string& subLibrary) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::DeleteV, {}, "N")
                              : Execute(out, library, vendorCode, Operation::DeleteS, subLibrary, "N");
}

RequestResult& C0114Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, Operation operation,
                                     const std::string& subLibrary, std::string_view character,
                                     const C0114Record* own) {
    // The row is taken by value because its sub-function is replaced below; the shared table must
    // keep the plain names for the next call.
    for (Row row : kOperations) {
        if (row.number != static_cast<int>(operation))
            continue;
        // The vendor type letter rides in the tenth place of the sub-function.
        // The road writes this request's own service code even over a record
        // that a reply left: a store never goes out under another code.
        const std::string sub = VendorTypeSubFunction(row.subFunction, vendorType_);
        // `sub` is a local that lives until RunRow has returned, so the row can refer to its text
        // for the whole call.
        row.subFunction = sub;
        return RunRow(
            out, row, library,
            [&] {
                record_->vendorCode = vendorCode;
                record_->subLibrary = subLibrary;
                // Keeps at most one character; an empty `character` gives an empty field, since
                // substr(0, 1) is valid on an empty view.
                record_->requestCharacter = std::string(character.substr(0, 1));
            },
            row.send == Send::AsLeft ? own : nullptr);
    }
    // Reached only when the number matches no row, for instance an integer cast to Operation;
    // nothing is sent then.
    return RefuseMisfit(out, "operation");
}

// C0143 ---------------------------------------------------------------------

const std::array<C0143Request::Row, 3> C0143Request::kOperations{{
    {static_cast<int>(Operation::Get), "GET", Send::Blank, Extra::Without, Delivered::OnZero,
     &C0143Request::StartAddresses, &C0143Request::KeepLayoutCode},
    {static_cast<int>(Operation::Replace), "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero,
     &C0143Request::StartAddresses, &C0143Request::KeepLayoutCode},
    // The layout code stays as the last Get or Replace made it.
    {kDuplicate, "DUPLICATE", Send::AsLeft},
}};

C0143Request::C0143Request() = default;

// The source code is cleared because a Replace sends the record as left, and after a Duplicate the
// field could still name the vendor that was copied from.
void C0143Request::StartAddresses() {
    layoutCode_ = kLinesOnly;
    record_->sourceVendorCode.clear();
}

// Turns the reply's letter into the form's layout: "y" or "Y" gives 1, "a" or "A" gives 2,
// anything else or an empty letter gives 0. The cast to unsigned char is needed because toupper is
// undefined for negative char values.
void C0143Request::KeepLayoutCode() {
    const std::string& letter = record_->layoutLetter;
    const char c =
        letter.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    layoutCode_ = c == 'Y' ? kWithCity : c == 'A' ? kEverything : kLinesOnly;
}

// Takes the snapshot against which Duplicate later tells the caller's edits from addresses that
// merely remained in the record.
void C0143Request::KeepReplyAddresses() {
    replyAddresses_ = record_->addresses;
}

RequestResult& C0143Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& vendorCode) {
    return Execute(out, library, vendorCode, Operation::Get);
}

RequestResult& C0143Request::Replace(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, const C0143Record* own) {
    return Execute(out, library, vendorCode, Operation::Replace, own);
}

RequestResult& C0143Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, Operation operation,
                                     const C0143Record* own) {
    // The busy test comes before any member changes, so a refused call leaves the layout code and
    // the address snapshot as they were.
    if (Busy())
        return RefuseBusy(out);
    // A failed call leaves the layout code 0: the form then shows the address lines.
    layoutCode_ = kLinesOnly;
    RunOperation(
        out, kOperations, static_cast<int>(operation), library, [&] { record_->vendorCode = vendorCode; },
        operation == Operation::Replace ? own : nullptr);
    KeepReplyAddresses();
    return out;
}

RequestResult& C0143Request::Duplicate(RequestResult& out, const std::string& library,
                                       const std::string& sourceVendorCode, const std::string& vendorCode) {
    if (Busy())
        return RefuseBusy(out);
    // Compared before the run, while the record still holds what the caller left. After a Get for
    // one vendor with no edits the two arrays are equal and the result is false; one changed phone
    // number is enough to make it true.
    const bool callerWrote = record_->addresses != replyAddresses_;
    RunOperation(out, kOperations, kDuplicate, library, [&] {
        record_->vendorCode = vendorCode;
        record_->sourceVendorCode = sourceVendorCode;
        if (sourceVendorCode.empty() && !callerWrote)
            record_->addresses = {};
    });
    KeepReplyAddresses();
    return out;
}

// C0166 ---------------------------------------------------------------------

C0166Request::C0166Request() = default;

RequestResult& C0166Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode) {
    // The list is taken from the record into entries_, so readers of Entries() don't depend on
    // what record_ holds later.
    return Run(
        out, {.library = library}, [&] { record_->vendorCode = vendorCode; },
        [&] { entries_.Take(*record_, kEntries); });
}

// C0167 ---------------------------------------------------------------------

C0167Request::C0167Request() = default;

RequestResult& C0167Request::Execute(RequestResult& out, const std::string& library) {
    // The flags go out as the last reply left them; the service code and an
    // empty sub-function are this request's own whatever a reply wrote there.
    return Run(out, {.library = library, .blankFirst = false});
}

// Flags count from 1 while the array counts from 0, so flag 6 reads flags[5]. Numbers outside 1 to
// 6 give false, and so does any value but exactly "N", including the empty flags before a first
// reply.
bool C0167Request::Freezes(int flag) const {
    if (flag < 1 || flag > C0167Record::kFlags)
        return false;
    return record_->flags[static_cast<std::size_t>(flag - 1)] == "N";
}

// C0539 ---------------------------------------------------------------------

C0539Request::C0539Request() = default;

RequestResult& C0539Request::Html(RequestResult& out, const std::string& library,
                                  const std::string& vendorCode, const std::string& subLibrary) {
    return Run(
        out, {.subFunction = "HTML", .library = library},
        [&] {
            record_->vendorCode = vendorCode;
            record_->subLibrary = subLibrary;
        },
        [&] { page_ = record_->informationPage; });
}

}  // namespace vorla::requests

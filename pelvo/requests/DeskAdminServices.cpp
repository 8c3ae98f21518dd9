/*
 * Runs five desk operations on one pattern: a constant table gives each operation's name, how the
 * record goes out and which hooks belong to it, and Execute passes that table to RunOperation with
 * a lambda that writes the inputs into record_. Checks made here come before RunOperation, so a
 * refused call leaves the record's inputs unwritten. The Keep hooks copy results out of record_,
 * which the next call writes over.
 */
#include "pelvo/requests/DeskAdminServices.h"

#include "requests/FieldCodec.h"
#include "requests/RequestContext.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::FieldCodec;
using requests::Send;

namespace {

// Count and text are the same two fields that carry the upload, so after a successful call they
// hold the answer and no longer the lines sent.
inline constexpr CountedList<C0434Record> kC0434Answers{.count = &C0434Record::lineCount,
                                                        .text = &C0434Record::lines};

}  // namespace

// C0481 ---------------------------------------------------------------------

const std::array<C0481Request::Row, 3> C0481Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0481Request::KeepFile},
    {kPut, "PUT", Send::Blank},
    {kPermission, "PERMISSION", Send::Blank},
}};

// One body serves the three operations, and callers pass empty strings for inputs an operation
// does not use. Only the GET row has a keep hook, so a PUT or PERMISSION leaves the table file
// name of the last GET in place.
RequestResult& C0481Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& fileName, const std::string& groupCode,
                                     const std::string& subLibrary) {
    if (requests::IsOffline())
        return SetResult(out, requests::kStatusOffline, 0, {}, {});
    return RunOperation(out, kOperations, operation, library, [&] {
        C0481Record& r = *record_;
        r.subLibrary = subLibrary;
        r.groupCode = groupCode;
        r.tableFile = fileName;
    });
}

// C0434 ---------------------------------------------------------------------

const std::array<C0434Request::Row, 1> C0434Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0434Request::Start, &C0434Request::Keep},
}};

// Both checks run over the whole batch before the record is touched, so a batch goes out complete
// or not at all. An empty batch passes them and is sent with a count of 0.
RequestResult& C0434Request::Execute(RequestResult& out, const std::string& library, long date, long time,
                                     const std::vector<std::string>& lines) {
    // 143 lines of 348 characters take 49,764 of the field's 50,000; one more line would need
    // 50,112.
    if (lines.size() > kMaxLines)
        return RefuseMisfit(out, "line count");
    for (const std::string& line : lines)
        if (line.size() > static_cast<std::size_t>(C0434Record::kLineWidth))
            return RefuseMisfit(out, "transaction line");
    return RunOperation(out, kOperations, 1, library, [&] {
        C0434Record& r = *record_;
        r.date = date;
        r.time = time;
        r.lineCount = static_cast<long>(lines.size());
        r.lines.clear();
        r.lines.reserve(lines.size() * C0434Record::kLineWidth);
        for (const std::string& line : lines) {
            r.lines += line;
            // Lines have no separator, so the padding alone marks where the next one starts: a
            // line of 300 characters gets 48 blanks. The length check above keeps this unsigned
            // subtraction from wrapping round.
            r.lines.append(C0434Record::kLineWidth - line.size(), ' ');
        }
    });
}

void C0434Request::Keep() {
    answers_.Take(*record_, kC0434Answers);
}

// C0468 ---------------------------------------------------------------------

const std::array<C0468Request::Row, 2> C0468Request::kOperations{{
    {kNew, "NEW", Send::AsLeft},
    {kCorrect, "CORRECT", Send::AsLeft},
}};

// Only the patron id is written here. The other fields are the dialog's, which is why both rows
// send the record as left instead of blanking it first.
RequestResult& C0468Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& patronId, const C0468Record* own) {
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->patronId = patronId; }, own);
}

// C0456 ---------------------------------------------------------------------

const std::array<C0456Request::Row, 1> C0456Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0456Request::Keep},
}};

// The row sends the record as left, so an input not assigned in the lambda would go out with its
// value from an earlier call.
RequestResult& C0456Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subLibrary, const std::string& firstCode,
                                     const std::string& secondCode, const PrintoutParams& params) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0456Record& r = *record_;
        r.printout.Apply(params);
        r.subLibrary = subLibrary;
        r.primarySort = firstCode;
        r.secondarySort = secondCode;
    });
}

// C0458 ---------------------------------------------------------------------

const std::array<C0458Request::Row, 1> C0458Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0458Request::Keep},
}};

RequestResult& C0458Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subLibrary, long number, const std::string& firstCode,
                                     const std::string& secondCode, bool option,
                                     const PrintoutParams& params) {
    // The limit comes from the record's own field width, so it follows a change of layout: at two
    // digits 99 passes and 100 is refused. Negative numbers are turned away separately, whatever
    // the width would hold.
    if (number < 0 || !FieldCodec::FitsLong(number, C0458Record::Place(&C0458Record::daysNotPicked).width))
        return RefuseMisfit(out, "days not picked");
    return RunOperation(out, kOperations, 1, library, [&] {
        C0458Record& r = *record_;
        r.printout.Apply(params);
        r.subLibrary = subLibrary;
        r.daysNotPicked = number;
        r.primarySort = firstCode;
        r.secondarySort = secondCode;
        r.updateDatabase = YesNo(option);
    });
}

}  // namespace vorla::pelvo

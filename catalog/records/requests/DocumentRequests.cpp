/*
 * Runs the cataloguing services that work on one document: opening a package, fetching, checking,
 * fixing, printing and deleting among them. An Execute or Opac call picks a row of its operation
 * table and passes a callback that fills the record's keys; the row's keep method, where it names
 * one, moves the reply into members that outlast the record's next use. In C0203 the same block_
 * is both what is sent and where the returned document lands. Misfitting input is refused before
 * the request is run.
 */
#include "catalog/records/requests/DocumentRequests.h"

#include <algorithm>

namespace vorla::catalog {

using requests::kStatusValueDoesNotFit;

namespace {

// A block whose stated length passes its text or its field would send another
// document than the one built.
bool BlockFits(const DocumentBlock& block) {
    return block.FitsField(kBlockTextWidth);
}

}  // namespace

// C0201 ---------------------------------------------------------------------

C0201Request::C0201Request() = default;

const std::array<C0201Request::Row, 2> C0201Request::kOperations{{
    {0, "", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0201Request::Keep},
    {1, "NEW", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0201Request::Keep},
}};

RequestResult& C0201Request::Execute(RequestResult& out, const std::string& library, bool newPackage) {
    return RunCatalog(out, kOperations, newPackage ? 1 : 0, library);
}

void C0201Request::Keep() {
    directory_ = record_->packageDirectory;
    file_ = record_->packageFile;
}

// C0202 ---------------------------------------------------------------------

C0202Request::C0202Request() = default;

const std::array<C0202Request::Row, 2> C0202Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0202Request::Keep},
    {1, "OPAC", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0202Request::Keep},
}};

RequestResult& C0202Request::Opac(RequestResult& out, const std::string& base, long documentNumber,
                                  bool opac) {
    // When the off-line gate answers, the callback is not run and the document number does not
    // reach the record.
    return RunCatalog(out, kOperations, opac ? 1 : 0, base,
                      [&] { record_->documentNumber = documentNumber; });
}

void C0202Request::Keep() {
    const C0202Record& r = *record_;
    // TakeBlock fills block_ even when it returns false, so a cut block is still there to read,
    // with blockCut_ set.
    blockCut_ = !TakeBlock(r, block_);
    locked_ = IsYes(r.lockedFlag);
    highLevel_ = IsYes(r.highLevelFlag);
    ownDenied_ = IsYes(r.ownDeniedFlag);
    title1_ = r.title1;
    title2_ = r.title2;
}

// C0203 ---------------------------------------------------------------------

C0203Request::C0203Request() = default;

// Execute finds a row by its number, so the order of the rows does not matter. The two blanks
// after FIX are part of the sub-function: they make it five characters, and the routine name
// starts at the sixth.
const std::array<C0203Request::Row, 8> C0203Request::kOperations{{
    {kUpdate, "UPDATE", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::KeepBlock},
    {kSort, "SORT", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::KeepBlock},
    {kReplace, "REPLACE", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::KeepBlock},
    {kCheck, "CHECK", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::KeepChecks},
    {kFix, "FIX  ", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::KeepFix},
    {kUpdateCheck, "UPDATE-CHK", Send::Blank, Extra::With, Delivered::OnZero, nullptr,
     &C0203Request::KeepBlockAndChecks},
    {kCheckCat, "CHECK-CAT", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::Keep},
    {kGetBar, "GET-BAR", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0203Request::Keep},
}};

RequestResult& C0203Request::Execute(RequestResult& out, const std::string& base, const std::string& routine,
                                     int operation) {
    // The gate comes before the checks, so off line even an unknown operation or a misfitting
    // block is answered with -96. As it has been passed here, the calls below use RunRow and not
    // RunCatalogRow, which would ask it again.
    if (AnsweredOffline(out))
        return out;
    const auto row = std::find_if(kOperations.begin(), kOperations.end(),
                                  [&](const Row& r) { return r.number == operation; });
    if (row == kOperations.end())
        return RefuseMisfit(out, "operation");
    // PutBlock copies the block without checking it, so this has to come first.
    if (!BlockFits(block_))
        return RefuseMisfit(out, "document block");
    const auto keys = [&] {
        record_->cursorLine = cursorLine;
        PutBlock(*record_, block_);
    };
    if (operation != kFix)
        return RunRow(out, *row, base, keys);
    // The routine name follows "FIX  " in the ten characters of the sub-function:
    // a longer name would reach the server cut to another routine's.
    if (routine.size() > 5)
        return RefuseMisfit(out, "fix routine");
    // The shared table is constant, so the routine goes into a copy of the row: "ABC" gives "FIX
    // ABC". The joined name is a local that lives until RunRow has returned.
    Row fix = *row;
    const std::string subFunction = std::string(row->subFunction) + routine;
    fix.subFunction = subFunction;
    return RunRow(out, fix, base, keys);
}

// The part common to all operations of this service; the other keep methods start from it and add
// what their operation returns.
void C0203Request::Keep() {
    const C0203Record& r = *record_;
    flag_ = IsYes(r.flag);
    recordKey_ = r.recordKey;
    title1_ = r.title1;
    title2_ = r.title2;
}

// The returned block replaces the one that was sent, so a following Execute sends the server's
// document unless the caller sets another.
void C0203Request::KeepBlock() {
    Keep();
    blockCut_ = !TakeBlock(*record_, block_);
}

// Leaves block_ alone: after a plain check the caller still has the document it sent. The error
// data has the layout of a code list, each code being a line number, and the old lines are dropped
// first so that two checks do not add up.
void C0203Request::KeepChecks() {
    Keep();
    KeptCodes codes;
    codes.Take(record_->errorData);
    errorsCut_ = codes.cut;
    errorLines_.clear();
    for (int code : codes.Values()) errorLines_.push_back(code);
    errorText1_ = record_->errorText1;
    errorText2_ = record_->errorText2;
}

// Takes the block directly, since KeepBlock would run Keep a second time.
void C0203Request::KeepBlockAndChecks() {
    KeepChecks();
    blockCut_ = !TakeBlock(*record_, block_);
}

// Of the keep methods here, only this one takes over the record's base.
void C0203Request::KeepFix() {
    KeepBlock();
    base_ = record_->base;
}

// C0204 ---------------------------------------------------------------------

C0204Request::C0204Request() = default;

const std::array<C0204Request::Row, 1> C0204Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0204Request::Keep},
}};

RequestResult& C0204Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& printOption, const requests::PrintoutParams& params) {
    // Tested ahead of RunCatalog and so ahead of its off-line gate: a misfitting block is refused
    // as such even off line.
    if (!BlockFits(block_))
        return RefuseMisfit(out, "document block");
    return RunCatalog(out, kOperations, 0, library, [&] {
        C0204Record& r = *record_;
        // Splits at the first comma only: "A,B,C" gives format "A" and option text "B,C". Without
        // a comma the whole option is the format and the option text is empty.
        const auto comma = printOption.find(',');
        r.printFormat = printOption.substr(0, comma);
        r.optionText = comma == std::string::npos ? std::string() : printOption.substr(comma + 1);
        r.parameterCount = params.number;
        r.parameters = params.deviceNames;
        PutBlock(r, block_);
    });
}

void C0204Request::Keep() {
    fileName_ = record_->fileName;
}

// C0206 ---------------------------------------------------------------------

C0206Request::C0206Request() = default;

const std::array<C0206Request::Row, 1> C0206Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0206Request::Keep},
}};

// Goes from a holdings document to its bibliographic record: one number is sent, and Keep takes
// the base and document that answer it.
RequestResult& C0206Request::Execute(RequestResult& out, const std::string& library, long holdingsDocument) {
    return RunCatalog(out, kOperations, 0, library, [&] { record_->holdingsDocument = holdingsDocument; });
}

void C0206Request::Keep() {
    base_ = record_->bibliographicBase;
    document_ = record_->bibliographicDocument;
}

// C0226 ---------------------------------------------------------------------

C0226Request::C0226Request() = default;

// This row names no keep method; the caller learns the outcome from the result alone.
const std::array<C0226Request::Row, 1> C0226Request::kOperations{{
    {0, "", Send::Blank},
}};

RequestResult& C0226Request::Execute(RequestResult& out, const std::string& library, long documentNumber) {
    return RunCatalog(out, kOperations, 0, library, [&] { record_->documentNumber = documentNumber; });
}

// C1505 ---------------------------------------------------------------------

C1505Request::C1505Request() = default;

// The check fields are read whatever the status: the caller reads them after 0 only.
const std::array<C1505Request::Row, 2> C1505Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::Always, nullptr, &C1505Request::Keep},
    {1, "", Send::Blank, Extra::Without, Delivered::Always, nullptr, &C1505Request::Keep},
}};

RequestResult& C1505Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     bool despiteChecks) {
    // The rows differ only in their number, and both sub-functions are empty. In the record the
    // choice is carried by deleteFlag: "Y" to go ahead despite the checks, "N" otherwise.
    return RunCatalog(out, kOperations, despiteChecks ? 1 : 0, library, [&] {
        record_->documentNumber = documentNumber;
        record_->deleteFlag = YesNo(despiteChecks);
    });
}

// Runs after failures as well, so the members then show that reply's fields and not those of an
// earlier success.
void C1505Request::Keep() {
    const C1505Record& r = *record_;
    codes_.Take(r.checkCodes);
    checkKey_ = r.checkKey;
    checkText_ = r.checkText;
    checkText2_ = r.checkText2;
    // A count past the places (or below zero) keeps what the places hold, flagged.
    const long places = static_cast<long>(r.linked.size());
    // With 10 places, a count of 12 keeps ten entries and a count of -1 keeps none; both set
    // linkedCut_. The clamped count also keeps the copy below within the array.
    const long count = std::clamp<long>(r.linkedCount, 0, places);
    linkedCut_ = r.linkedCount < 0 || r.linkedCount > places;
    linked_.assign(r.linked.begin(), r.linked.begin() + count);
}

}  // namespace vorla::catalog

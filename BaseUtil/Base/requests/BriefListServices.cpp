/*
 * Prepares the list, print, link and item requests and takes their replies apart. The paged
 * requests work in two steps: an input method checks and stores the values, and FillInputs later
 * writes them into the record when a page is requested; KeepPage, where overridden, saves the
 * reply fields that lie outside the list. C1030, C1013 and C1023 instead take all inputs in one
 * call and send through Run. The static readers of C1001 cut fixed positions out of a link line
 * and use no request state.
 */
#include "requests/BriefListServices.h"

#include <algorithm>
#include <array>

#include "platform/fs/Files.h"
#include "requests/FieldCodec.h"

namespace vorla::requests {

namespace {

// The part of `line` from `start`, at most `width` characters; empty past its end.
std::string_view Slice(std::string_view line, std::size_t start, std::size_t width = std::string_view::npos) {
    // substr throws when the start lies past the end, so a short line is caught here. A width that
    // runs over the end is merely clipped: ten characters read from 8 with width 9 give two.
    if (start >= line.size())
        return {};
    return line.substr(start, width);
}

long NumberAt(std::string_view line, std::size_t start, std::size_t width) {
    const std::string_view digits = Slice(line, start, width);
    // The view has no terminating null, so the length that was really cut goes along with the
    // pointer. An empty slice gives 0 without a call.
    return digits.empty() ? 0 : FieldCodec::UnpackLong(digits.data(), static_cast<int>(digits.size()));
}

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // char may be signed: without the cast a byte such as 0xE4 would be negative, fall below
        // 0x20 and count as a control character.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

}  // namespace

bool IsServerFileName(std::string_view name) {
    // Only the exact names "." and ".." are refused here; "a..b" passes, since dots without a
    // separator cannot leave the folder.
    if (name.empty() || name == "." || name == ".." || HasControlCharacters(name))
        return false;
    // The colon rules out a drive prefix such as "C:x" as well as an NTFS stream name such as
    // "a.txt:b".
    return name.find_first_of("/\\:") == std::string_view::npos;
}

// C1005 ---------------------------------------------------------------------

C1005Request::C1005Request() = default;

bool C1005Request::SetSetInput(const std::string& library, const std::string& database, long setNumber,
                               long listOption) {
    // The inputs are stored only after this test, so a refused call leaves the earlier values in
    // the members. The database width comes from the record's own field table and follows any
    // change made there.
    if (!InputsFit(FirstTooLong(
            {{library, kLibraryCodeWidth, "library code"},
             {database, C1005Record::Place(&C1005Record::databaseCode).width, "database code"}})))
        return false;
    library_ = library;
    subFunction_ = "SET";
    database_ = database;
    setNumber_ = setNumber;
    // FillInputs takes the document count from this vector; numbers left from an earlier document
    // list would go out with the set.
    documents_.clear();
    listOption_ = listOption;
    return true;
}

bool C1005Request::SetDocsInput(const std::string& library, const std::string& database,
                                std::span<const long> numbers, long listOption) {
    std::string_view misfit =
        FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                      {database, C1005Record::Place(&C1005Record::databaseCode).width, "database code"}});
    // Looked at only when the texts fit, so the first misfit found is the one reported. The limit
    // equals the size of the record's number array, which FillInputs copies into without a test of
    // its own.
    if (misfit.empty() && numbers.size() > static_cast<std::size_t>(kMaxListEntries))
        misfit = "document numbers";
    if (!InputsFit(misfit))
        return false;
    library_ = library;
    subFunction_ = "DOCS";
    database_ = database;
    setNumber_ = 0;
    // The numbers are copied because the span belongs to the caller and FillInputs reads them
    // after this method has returned.
    documents_.assign(numbers.begin(), numbers.end());
    listOption_ = listOption;
    return true;
}

void C1005Request::FillInputs(C1005Record& r) {
    r.databaseCode = database_;
    r.setNumber = setNumber_;
    r.listOption = listOption_;
    r.documentCount = static_cast<long>(documents_.size());
    // Writes only as many slots as there are documents: three numbers fill slots 0 to 2 with a
    // count of 3.
    std::copy(documents_.begin(), documents_.end(), r.documentNumbers.begin());
}

// Copies the texts out, so the accessors do not depend on what a later request puts into the
// record.
void C1005Request::KeepPage(const C1005Record& r) {
    titleText_ = r.titleText;
    titleCode_ = r.titleCode;
    pageText_ = r.pageText;
}

// C1031 ---------------------------------------------------------------------

C1031Request::C1031Request() = default;

bool C1031Request::SetInput(const std::string& library, long setNumber) {
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}})))
        return false;
    // The library goes to a member inherited from the base; only the set number is this class's
    // own and written by its FillInputs.
    library_ = library;
    setNumber_ = setNumber;
    return true;
}

// C1030 ---------------------------------------------------------------------

C1030Request::C1030Request() = default;

RequestResult& C1030Request::Execute(RequestResult& out, const std::string& library, long setNumber,
                                     const std::string& jumpText, bool heading) {
    // The position is taken over only from a successful reply. After a failure PositionFound still
    // returns the result of an earlier jump, so the status has to be looked at first.
    return Run(
        out, {.subFunction = heading ? "HEADING" : "", .library = library},
        [&] {
            record_->setNumber = setNumber;
            record_->jumpText = jumpText;
        },
        [&] { positionFound_ = record_->position; });
}

// C1013 ---------------------------------------------------------------------

C1013Request::C1013Request() = default;

RequestResult& C1013Request::Call(RequestResult& out, std::string_view subFunction,
                                  const std::string& library, long setNumber, std::span<const long> entries,
                                  const PrintChoice& choice, const PrintoutParams& printout) {
    // Keeps the copy into the record's fixed array within bounds: 4000 entries pass, 4001 are
    // refused before anything is sent.
    if (entries.size() > static_cast<std::size_t>(kMaxListEntries))
        return RefuseMisfit(out, "entries");
    return Run(
        out, {.subFunction = subFunction, .library = library, .withExtraText = true},
        [&] {
            C1013Record& r = *record_;
            r.printoutNumber = printout.number;
            r.devices = printout.deviceNames;
            r.setNumber = setNumber;
            r.entryCount = static_cast<long>(entries.size());
            std::copy(entries.begin(), entries.end(), r.entries.begin());
            r.formatNumber = choice.formatNumber;
            r.action = choice.action;
            r.mailAddress = choice.mailAddress;
            r.mailSubject = choice.mailSubject;
        },
        [&] {
            const std::string& name = record_->serverFileName;
            // An empty name means no file and is not flagged. For "list.prn" the name is kept and
            // the flag is false; for "../list.prn" the name is emptied and the flag is true. Both
            // members are set together, so a bad name from one reply does not mark the next good
            // one.
            badFileName_ = !name.empty() && !IsServerFileName(name);
            serverFileName_ = badFileName_ ? std::string() : name;
        });
}

RequestResult& C1013Request::Execute(RequestResult& out, const std::string& library,
                                     std::span<const long> documentNumbers, const PrintChoice& choice,
                                     const PrintoutParams& printout) {
    // The entries are document numbers here, so no set is named and its number goes out as 0.
    return Call(out, {}, library, 0, documentNumbers, choice, printout);
}

RequestResult& C1013Request::SetEntry(RequestResult& out, const std::string& library,
                                      std::span<const long> positions, long setNumber, bool ofHeadingSet,
                                      const PrintChoice& choice, const PrintoutParams& printout) {
    // The entries field now carries positions within the set instead of document numbers; the
    // sub-function is what tells the two apart.
    return Call(out, ofHeadingSet ? "SETENTRYR" : "SETENTRY", library, setNumber, positions, choice,
                printout);
}

RequestResult& C1013Request::Set(RequestResult& out, const std::string& library, long setNumber,
                                 const PrintChoice& choice, const PrintoutParams& printout) {
    // With no entries the count goes out as 0, and the set number alone says what to print.
    return Call(out, "SET", library, setNumber, {}, choice, printout);
}

// C1001 ---------------------------------------------------------------------

C1001Request::C1001Request() = default;

bool C1001Request::SetInput(const std::string& library, long documentNumber, long linkOption,
                            const std::string& database) {
    if (!InputsFit(FirstTooLong(
            {{library, kLibraryCodeWidth, "library code"},
             {database, C1001Record::Place(&C1001Record::databaseCode).width, "database code"}})))
        return false;
    library_ = library;
    documentNumber_ = documentNumber;
    linkOption_ = linkOption;
    database_ = database;
    return true;
}

void C1001Request::FillInputs(C1001Record& r) {
    r.documentNumber = documentNumber_;
    r.linkOption = linkOption_;
    r.databaseCode = database_;
}

int C1001Request::LinkKind(std::string_view line) {
    // The order matters only for texts that begin alike; the first match decides.
    static constexpr std::array<std::pair<std::string_view, int>, 10> kKinds{{
        {"DUMMY_LINK", kDummyLink},
        {"ACC_LINK", kAccLink},
        {"EXTERNAL_LINK", kExternalLink},
        {"MEDIA_LINK", kMediaLink},
        {"LKR_LINK", kLkrLink},
        {"SET_LINK", kSetLink},
        {"SUB_LIB_ITEM", kSubLibItem},
        {"GLOBAL_ITEM", kGlobalItem},
        {"REMOTE_ITEM", kRemoteItem},
        {"SCJ_LINK", kScjLink},
    }};
    // Compares the start of the line only, and case counts. The table's order is not that of the
    // kind numbers: MEDIA_LINK stands fourth but is kind 9.
    for (const auto& [text, kind] : kKinds)
        if (line.starts_with(text))
            return kind;
    // An empty line or an unknown text is treated as a dummy link, so callers get a listed kind
    // for any input.
    return kDummyLink;
}

long C1001Request::LinkDocNumber(std::string_view line) {
    // The number follows directly on an eight-character kind text: in "ACC_LINK000000123"
    // positions 8 to 16 hold 000000123, which is 123.
    return NumberAt(line, 8, 9);
}

bool C1001Request::LinkFlag(std::string_view line) {
    // No width is given, so the whole rest of the line must be the one letter; "Y" followed by a
    // blank is false.
    return platform::EqualsNoCase(Slice(line, 17), "Y");
}

std::string C1001Request::LinkText(std::string_view line) {
    // 13 is the length of "EXTERNAL_LINK". The text is returned untrimmed; RemoteAddress does the
    // trimming.
    return std::string(Slice(line, 13));
}

std::string C1001Request::LinkCode(std::string_view line) {
    std::string code(Slice(line, 17, 5));
    // The code is padded to five characters in the line; cutting the padding turns "AB   " into
    // "AB".
    code.resize(static_cast<std::size_t>(FieldCodec::TrimRight(code.data(), static_cast<int>(code.size()))));
    return code;
}

long C1001Request::LinkListOption(std::string_view line) {
    // These two digits follow the five-character code that starts at 17.
    return NumberAt(line, 22, 2);
}

long C1001Request::LinkScanJob(std::string_view line) {
    // Position 17 means different things by kind: the flag, a set link's code or, here, the
    // scan-job number. LinkKind has to be asked first.
    return NumberAt(line, 17, 4);
}

std::string C1001Request::MediaText(std::string_view line) {
    // 10 is the length of "MEDIA_LINK".
    return std::string(Slice(line, 10));
}

long C1001Request::LinkLibraryAndDoc(std::string_view text, std::string& libraryOut) {
    // The text must start at the library code, without a kind text before it: "ABC01000000042"
    // gives "ABC01" and 42. A shorter code keeps its padding. The output is assigned before the
    // number is read, so it must not be the string that the view points into.
    libraryOut = std::string(Slice(text, 0, 5));
    return NumberAt(text, 5, 9);
}

std::string C1001Request::RemoteAddress(std::string_view text) {
    // Blanks at both ends are removed first, so that a blank found by the next test is known to
    // lie inside the address.
    const int length = FieldCodec::TrimRight(text.data(), static_cast<int>(text.size()));
    text = text.substr(0, static_cast<std::size_t>(length));
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty() || HasControlCharacters(text) || text.find(' ') != std::string_view::npos)
        return {};
    const auto colon = text.find("://");
    if (colon == std::string_view::npos || colon + 3 >= text.size())
        return {};
    const std::string_view scheme = text.substr(0, colon);
    // The whole scheme is compared without regard to case: "HTTPS" is accepted, "file" and "xhttp"
    // are not. The address is returned with its own spelling.
    for (std::string_view allowed : {"http", "https", "ftp"})
        if (platform::EqualsNoCase(scheme, allowed))
            return std::string(text);
    return {};
}

// C1022 and C1027 -------------------------------------------------------------

namespace {

// Both item records have a location code, so one template serves both and takes the width from the
// record it is given.
template <class R>
std::string_view ItemInputMisfit(const std::string& library, const std::string& locationCode) {
    return FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                         {locationCode, R::Place(&R::locationCode).width, "location code"}});
}

template <class R>
ItemListReply KeptReply(const R& r) {
    // The values are matched by position, so this order must stay that of the members of
    // ItemListReply.
    return {r.replyFlag, r.replyText, r.replyNumber};
}

}  // namespace

C1022Request::C1022Request() = default;

bool C1022Request::SetInput(const std::string& library, long documentNumber,
                            const std::string& locationCode) {
    // Only too long a code is refused; a shorter or empty one passes.
    if (!InputsFit(ItemInputMisfit<C1022Record>(library, locationCode)))
        return false;
    library_ = library;
    documentNumber_ = documentNumber;
    locationCode_ = locationCode;
    return true;
}

void C1022Request::FillInputs(C1022Record& r) {
    r.documentNumber = documentNumber_;
    r.locationCode = locationCode_;
    // The display format, page number and page count are public members read at each fill.
    // SetInput does not reset them, so they carry over to the next document until the caller
    // changes them.
    r.displayFormat = displayFormat;
    r.replyNumber1 = pageNumber;
    r.replyNumber2 = pageCount;
}

void C1022Request::KeepPage(const C1022Record& r) {
    reply_ = KeptReply(r);
    // These fields also carried the request's page number and count. The reply's values go to
    // separate members, so pageNumber and pageCount stay as the caller set them and asking for
    // another page is up to the caller.
    replyNumber1_ = r.replyNumber1;
    replyNumber2_ = r.replyNumber2;
    replyNumber3_ = r.replyNumber3;
}

C1027Request::C1027Request() = default;

bool C1027Request::SetInput(const std::string& library, long documentNumber,
                            const std::string& locationCode) {
    if (!InputsFit(ItemInputMisfit<C1027Record>(library, locationCode)))
        return false;
    library_ = library;
    documentNumber_ = documentNumber;
    locationCode_ = locationCode;
    return true;
}

void C1027Request::FillInputs(C1027Record& r) {
    r.documentNumber = documentNumber_;
    r.locationCode = locationCode_;
}

void C1027Request::KeepPage(const C1027Record& r) {
    // This record has no reply numbers 1 to 3, so the common reply part is all there is to save.
    reply_ = KeptReply(r);
}

// C1023 ---------------------------------------------------------------------

C1023Request::C1023Request() = default;

RequestResult& C1023Request::ItemInfo(RequestResult& out, const std::string& library, long documentNumber,
                                      long itemNumber1, long itemNumber2, const std::string& itemCode) {
    // There is no reply callback in any of the three calls: the answer stays in the record, from
    // which the next call also starts.
    return Run(out,
               {.subFunction = "ITEM-INFO", .library = library, .blankFirst = false, .withExtraText = true},
               [&] {
                   // Only these four fields are written. The scan-job number and the confirm
                   // letter go out as an earlier call left them.
                   C1023Record& r = *record_;
                   r.documentNumber = documentNumber;
                   r.itemNumber1 = itemNumber1;
                   r.itemNumber2 = itemNumber2;
                   r.itemCode = itemCode;
               });
}

RequestResult& C1023Request::New(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemNumber1, long itemNumber2, const std::string& itemCode,
                                 bool confirm) {
    return Run(out, {.subFunction = "NEW", .library = library, .blankFirst = false, .withExtraText = true},
               [&] {
                   C1023Record& r = *record_;
                   r.documentNumber = documentNumber;
                   r.itemNumber1 = itemNumber1;
                   r.itemNumber2 = itemNumber2;
                   r.itemCode = itemCode;
                   // Written for both answers because the record is not blanked: a "Y" from an
                   // earlier call would otherwise be sent again.
                   r.confirm.assign(1, confirm ? 'Y' : 'N');
               });
}

RequestResult& C1023Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long scanJobNumber) {
    return Run(out, {.subFunction = "GET", .library = library, .blankFirst = false, .withExtraText = true},
               [&] {
                   // The item numbers and the item code are not set here, so those of an earlier
                   // ItemInfo or New travel along.
                   record_->documentNumber = documentNumber;
                   record_->scanJobNumber = scanJobNumber;
               });
}

}  // namespace vorla::requests

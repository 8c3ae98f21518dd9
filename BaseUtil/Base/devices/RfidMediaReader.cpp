/*
 * Brings the RFID label of one item into line with the server's data, by one of three routes
 * chosen from the vendor setting. Execute stores the item's keys in members, which the chosen
 * route uses for its server requests. The chip route loads a vendor library on first use, insists
 * on exactly one label, fills it from the server's fields and writes it. The tag service route
 * talks to a service on this machine, and the third route leaves the reader to the server. Each
 * route returns 0 for success, and Execute alone shows the success message.
 */
#include "devices/RfidMediaReader.h"

#include <dlfcn.h>
#include <cerrno>
#include <cstring>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/TagServiceClient.h"
#include "platform/dl/SharedLibrary.h"
#include "requests/RfidItemServices.h"

namespace vorla::devices {

namespace {

constexpr std::string_view kSection = "RfidMedia";
constexpr std::string_view kDefaultTagServiceUrl = "http://localhost:21645/TagService";

bool IsYes(const std::string& v) {
    return v == "Y" || v == "y";
}

}  // namespace

// The chip library's entry points, resolved by name at load. Steps 2 to 6 of
// an operation need every one of the first group; only the setters may be
// missing.
struct RfidMediaReader::ChipLibrary {
    using NoArgs = int (*)();
    using ForLabel = int (*)(int);
    using TextSetter = int (*)(int, const char*);
    using NumberSetter = int (*)(int, int);

    NoArgs openReader = nullptr;
    const char* (*result)() = nullptr;
    NoArgs inventory = nullptr;
    ForLabel isUserCard = nullptr;
    ForLabel isItemLabel = nullptr;
    ForLabel initItemLabel = nullptr;
    ForLabel writeChangedPages = nullptr;
    NoArgs closeReader = nullptr;

    // One label field: the name the server uses for it, the library function that stores it, and
    // how its text is converted. The digits value also decides which function type the entry is
    // cast to, so it must agree with the parameters of the library function; a wrong one would
    // call it through the wrong type.
    struct Setter {
        const char* field;
        const char* function;
        int digits;  // 0: the text; else the integer of the value's first `digits` characters
        void* entry = nullptr;
    };
    Setter setters[18] = {
        {"librarycountryid", "BibSetLibraryCountryID", 0},
        {"libraryinstitutionid", "BibSetLibraryInstitutionID", 0},
        {"librarybranchid", "BibSetLibraryBranchID", 0},
        {"librarydepartmentid", "BibSetLibraryDepartmentID", 0},
        {"itemid", "BibSetItemID", 0},
        {"itemtype", "BibSetItemType", 3},
        {"itemisbn", "BibSetItemISBN", 0},
        {"itemtitle", "BibSetItemTitle", 0},
        {"itemauthor", "BibSetItemAuthor", 0},
        {"itemsignature", "BibSetItemSignature", 0},
        {"itemlocation", "BibSetItemLocation", 0},
        {"itempartsinpackage", "BibSetItemPartsInPackage", 1},
        {"itempartofpackage", "BibSetItemPartOfPackage", 1},
        {"itemcheckoutallowed", "BibSetItemCheckOutAllowed", 1},
        {"itemcheckedout", "BibSetItemCheckedOut", 1},
        {"itemcheckoutdate", "BibSetItemCheckOutDate", 0},
        {"itemborrowerid", "BibSetItemBorrowerID", 0},
        {"itemonhold", "BibSetItemOnHold", 1},
    };
};

RfidMediaReader::RfidMediaReader() {
    std::string value;
    ReadProgramSetting(kSection, "SuccessMessage", "Y", value, 2, 1, 0);
    successMessage_ = IsYes(value);
    ReadProgramSetting(kSection, "ActivateReader", "N", value, 2, 1, 0);
    active_ = IsYes(value);
    ReadCommonSetting(kSection, "RfidReaderAddress", " ", readerAddress_, 21, 1, 0);
    ReadCommonSetting(kSection, "Vendor", "Bibliotheca", vendor_, 21, 1, 0);
    ReadCommonSetting(kSection, "TagServiceUrl", kDefaultTagServiceUrl, tagServiceUrl_, 1024, 1, 0);
}

RfidMediaReader::~RfidMediaReader() = default;

// The item's keys are stored even when the reader is switched off, but then nothing else happens
// and the result is 0. The library code is cut to its first five characters.
int RfidMediaReader::Execute(const std::string& library, long documentNumber, long itemSequence,
                             int operation, const win::Window* parent) {
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    library_ = library.substr(0, 5);
    if (!active_)
        return 0;
    // No caller passes another code; one would otherwise reach the devices.
    if (operation < kRfidCheckIn || operation > kRfidReadLabel)
        return 1;

    int failed = 0;
    // Compared by prefix and with regard to case: text after the make's name does no harm, but
    // "bibliotheca" in small letters counts as an unknown vendor.
    if (vendor_.starts_with("Bibliotheca")) {
        failed = RunBibliotheca(operation);
    } else if (vendor_.starts_with("3M")) {
        failed = RunTagService(operation);
    } else if (vendor_.starts_with("Nedap")) {
        failed = RunNedap(operation, parent);
    } else {
        // No reader of that make is driven: the label is as it was, which the desk must hear
        // (an item lent with its label still secured sets off the gate).
        ShowMessage(nullptr, "RfidUnknownVendor", "s", {vendor_});
        return 1;
    }
    if (failed != 0)
        return failed;

    if (successMessage_)
        ShowMessage(nullptr, "RfidSuccess", "");
    return 0;
}

// Server-driven reader ----------------------------------------------------------

int RfidMediaReader::RunNedap(int operation, const win::Window* parent) {
    auto& request = requests::C0186Request::Instance();
    requests::RequestResult result;
    auto send = [&](int op) {
        BeginServerWait();
        request.Execute(result, library_, op, documentNumber_, itemSequence_, readerAddress_);
        EndServerWait();
        return result.status;
    };
    // An update is sent after a label read has succeeded; if that read fails, the update does not
    // go out. The repeat loop below sends the operation alone and does not read the label again.
    if (operation == kRfidUpdateItem && send(requests::C0186Request::kReadLabel) != 0)
        return 1;
    // Repeated only while the user asks for it.
    while (send(operation) != 0) {
        if (ShowMessage(parent, "RfidCommunicationError", "") != 1)
            return 1;
    }
    return 0;
}

// Chip library -------------------------------------------------------------------

std::string RfidMediaReader::ChipResultText() const {
    // Gives an empty text while no library is loaded or when the library has none to offer, so
    // callers can pass the result straight to a message.
    const char* text = chip_ && chip_->result ? chip_->result() : nullptr;
    if (text == nullptr)
        return {};
    // Copied with a bound: the library's text is not trusted to end.
    return std::string(text, strnlen(text, 255));
}

// Loads the library at most once per reader object. After a failure both members stay empty, so
// the next operation tries again from the start.
int RfidMediaReader::LoadChipLibrary() {
    if (chipLibrary_)
        return 0;
    // A plain name: the program's folder, then the system; never the working folder.
    auto library = platform::dl::SharedLibrary::Load("BiblioChip");
    if (!library) {
        ShowMessage(nullptr, "RfidLoadError", "d", {ENOENT});
        return 1;
    }
    auto chip = std::make_unique<ChipLibrary>();
    chip->openReader = library->Find<ChipLibrary::NoArgs>("BibOpenReader");
    chip->result = library->Find<const char* (*)()>("BibResult");
    chip->inventory = library->Find<ChipLibrary::NoArgs>("BibInventory");
    chip->isUserCard = library->Find<ChipLibrary::ForLabel>("BibGetIsUserCard");
    chip->isItemLabel = library->Find<ChipLibrary::ForLabel>("BibGetIsItemLabel");
    chip->initItemLabel = library->Find<ChipLibrary::ForLabel>("BibInitItemLabel");
    chip->writeChangedPages = library->Find<ChipLibrary::ForLabel>("BibWriteChangedPages");
    chip->closeReader = library->Find<ChipLibrary::NoArgs>("BibCloseReader");
    // A setter that is not found keeps a null entry, and InitItemLabel then passes over its field.
    for (auto& setter : chip->setters) setter.entry = library->Symbol(setter.function);
    // A library that lacks one of the operation's steps is refused here rather
    // than called through an empty entry.
    if (!chip->openReader || !chip->result || !chip->inventory || !chip->isUserCard || !chip->isItemLabel ||
        !chip->initItemLabel || !chip->writeChangedPages || !chip->closeReader) {
        // The other error number tells a library that was found but lacks a function from one that
        // could not be loaded, since both use the same message.
        ShowMessage(nullptr, "RfidLoadError", "d", {ENOSYS});
        return 1;
    }
    // Both members are set together and after every check, so a filled chipLibrary_, which the
    // early return relies on, means that chip_ can be used as well.
    chipLibrary_ = std::move(library);
    chip_ = std::move(chip);
    return 0;
}

// Returns 0 just when a single label lies on the reader. With several there is no telling which
// belongs to the item, so none is touched.
int RfidMediaReader::TakeInventory(int operation) {
    const int labels = chip_->inventory();
    if (labels < 0) {
        ShowMessage(nullptr, "RfidBibInventory", "s", {ChipResultText()});
        return -1;
    }
    if (labels == 0) {
        // An update without a label on the reader ends with no message, but the non-zero result
        // still stops RunBibliotheca before the writing step.
        if (operation != kRfidUpdateItem)
            ShowMessage(nullptr, "RfidNoItem", "");
        return -2;
    }
    if (labels > 1) {
        ShowMessage(nullptr, "RfidItemError", "d", {labels});
        return -3;
    }
    // With one label found, its index is 0; the later library calls all address the label through
    // this member.
    labelIndex_ = 0;
    return 0;
}

int RfidMediaReader::InitItemLabel() {
    // Tested before the initialization below, so that a user card left on the reader is not turned
    // into an item label.
    if (chip_->isUserCard(labelIndex_) > 0) {
        ShowMessage(nullptr, "RfidBibGetIsUserLabel", "s", {ChipResultText()});
        return 1;
    }
    if (chip_->isItemLabel(labelIndex_) <= 0 && chip_->initItemLabel(labelIndex_) != 0) {
        ShowMessage(nullptr, "RfidBibInitItemLabel", "s", {ChipResultText()});
        return 1;
    }
    auto& request = requests::C0182Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Get(result, library_, documentNumber_, itemSequence_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(nullptr, result, true);
        return 1;
    }
    // Fields are matched to setters by name, and a field without a matching setter is skipped. The
    // setters' own results are not looked at; success is judged by writeChangedPages afterwards.
    for (const auto& field : request.Labels()) {
        for (const auto& setter : chip_->setters) {
            if (field.name != setter.field || setter.entry == nullptr)
                continue;
            std::string value = field.value;
            while (!value.empty() && value.back() == ' ') value.pop_back();
            if (setter.digits == 0) {
                reinterpret_cast<ChipLibrary::TextSetter>(setter.entry)(labelIndex_, value.c_str());
            } else {
                // The integer of the leading digits (atoi of a cut copy).
                int number = 0;
                // For itemtype, with 3 digits, "1234" is cut to "123" and gives 123, and "07x"
                // gives 7. A value with no leading digit gives 0. The cut to at most three
                // characters also keeps the number far from overflowing.
                const std::string head = value.substr(0, static_cast<std::size_t>(setter.digits));
                std::size_t i = 0;
                const bool negative = !head.empty() && head[0] == '-';
                if (negative || (!head.empty() && head[0] == '+'))
                    i = 1;
                for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i)
                    number = number * 10 + (head[i] - '0');
                reinterpret_cast<ChipLibrary::NumberSetter>(setter.entry)(labelIndex_,
                                                                          negative ? -number : number);
            }
            break;
        }
    }
    return 0;
}

// The operation matters here only for the message about a missing label: what is written comes
// from the server's fields, so the loan or return must be stored before this runs. Once openReader
// has succeeded, every way out calls closeReader.
int RfidMediaReader::RunBibliotheca(int operation) {
    if (LoadChipLibrary() != 0)
        return 1;
    if (chip_->openReader() != 0) {
        ShowMessage(nullptr, "RfidBibOpenReader", "s", {ChipResultText()});
        return 1;
    }
    if (TakeInventory(operation) != 0 || InitItemLabel() != 0) {
        chip_->closeReader();
        return 1;
    }
    if (chip_->writeChangedPages(labelIndex_) != 0) {
        // The result text is fetched before closeReader, as a further library call could replace
        // it.
        ShowMessage(nullptr, "RfidBibWriteChangedPages", "s", {ChipResultText()});
        chip_->closeReader();
        return 1;
    }
    chip_->closeReader();
    return 0;
}

// Tag service --------------------------------------------------------------------

bool RfidMediaReader::IsLoopbackUrl(const std::string& url) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme))
        return false;
    std::string rest = url.substr(scheme.size());
    std::string host;
    if (rest.starts_with("[")) {
        const auto close = rest.find(']');
        if (close == std::string::npos)
            return false;
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest[0] != ':' && rest[0] != '/')
            return false;
    } else {
        const auto end = rest.find_first_of(":/");
        host = rest.substr(0, end);
        if (host.find('@') != std::string::npos)
            return false;
    }
    if (host == "localhost" || host == "::1")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    unsigned a, b, c, d;
    char tail;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4)
        return a == 127 && b < 256 && c < 256 && d < 256;
    return false;
}

// Reading a label has no counterpart on this route and counts as done without contacting the
// service.
int RfidMediaReader::RunTagService(int operation) {
    if (operation == kRfidReadLabel)
        return 0;
    TagServiceClient client(tagServiceUrl_);
    // The address is tested first, so ConnectReader is not called for another machine; both cases
    // show the same message.
    if (!IsLoopbackUrl(tagServiceUrl_) || !client.ConnectReader()) {
        ShowMessage(nullptr, "Rfid3MNoConnect", "");
        return 1;
    }
    std::string tagId;
    if (!client.FirstItemTagId(tagId)) {
        ShowMessage(nullptr, "Rfid3MNoItem", "");
        client.DisconnectReader();
        return 1;
    }
    if (operation == kRfidCheckIn || operation == kRfidCheckOut) {
        // The flag is true for a return, which secures the tag, and false for a loan, which
        // releases it. Neither needs item data from the server.
        if (!client.SetTagSecurity(tagId, operation == kRfidCheckIn)) {
            ShowMessage(nullptr, "Rfid3MTagSecure", "");
            client.DisconnectReader();
            return 1;
        }
        return 0;
    }
    if (WriteItemTag(client, tagId) != 0) {
        ShowMessage(nullptr, "Rfid3MWriteItem", "");
        client.DisconnectReader();
        return 1;
    }
    return 0;
}

// The properties are fetched and checked in full before WriteTag is called, so a failed request
// leaves the tag as it was.
int RfidMediaReader::WriteItemTag(TagServiceClient& client, const std::string& tagId) {
    auto& request = requests::C0189Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Get(result, library_, documentNumber_, itemSequence_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(nullptr, result, true);
        return 1;
    }
    // A damaged field list would leave a tag with only some of its fields.
    if (request.Broken()) {
        ShowMessage(nullptr, "RfidTagDataBroken", "");
        return 1;
    }
    return client.WriteTag(tagId, request.Properties()) ? 0 : 1;
}

}  // namespace vorla::devices

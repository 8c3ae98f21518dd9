#include "core/ClientPush.h"

#include <charconv>
#include <cstdio>

#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/TextTable.h"
#include "platform/ipc/ProgramChannel.h"

namespace vorla {
namespace {

// Five characters of library code, three of count, "N" at the end.
constexpr std::size_t kMaxListedDocuments = (::vorla::platform::ipc::kRequestTextMax - 5 - 3 - 1) / 9;

ClientMessageSink g_messageSink;

// Exactly `width` digits, so that the receiver's columns hold.
std::string Digits(long value, int width) {
    long limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    if (value < 0)
        value = 0;
    char text[24];
    std::snprintf(text, sizeof text, "%0*ld", width, value % limit);
    return text;
}

std::string Doc(long n) {
    return Digits(n, 9);
}

// A library code in its five columns: a shorter code is filled with blanks, so that
// the receiver's columns hold for it too.
std::string Library(const std::string& code) {
    std::string library = code.substr(0, 5);
    library.resize(5, ' ');
    return library;
}
// A record as the receiving client reads it: library, document number and,
// for an item or administrative record, its sequence.
std::string RecordKey(const std::string& library, long documentNumber) {
    return Library(library) + "," + Doc(documentNumber);
}
std::string RecordKey(const std::string& library, long documentNumber, long sequence) {
    return RecordKey(library, documentNumber) + "," + Digits(sequence, 6);
}

// The message keys of one target's column.
struct PushTarget {
    int kind;
    const char* prefix;
};
constexpr PushTarget kCatalog{kProgramCataloguing, "DdeCatalog"};
constexpr PushTarget kItems{kProgramCataloguing, "DdeItems"};
constexpr PushTarget kPelvo{kProgramCirculation, "DdePelvo"};
constexpr PushTarget kMurek{kProgramAcquisitions, "DdeMurek"};
constexpr PushTarget kNorrel{kProgramInterlibraryLoan, "DdeNorrel"};

int Push(win::Window* owner, const PushTarget& target, int code, std::string text) {
    int result = SendToClient(target.kind, code, &text);
    std::string prefix = target.prefix;
    switch (result) {
        case kClientOk:
            return 0;
        case kClientFailed:
            return ShowClientMessage(owner, prefix + "Fail", "", {});
        case kClientNotRunning:
            return ShowClientMessage(owner, prefix + "NotRunning", "", {});
        case kClientChannelError:
            return ShowClientMessage(owner, "DdeError", "", {});
        case kClientBusy:
            return ShowClientMessage(owner, prefix + "Modal", "", {});
        case kClientRefused:
            return ShowClientMessage(owner, prefix + "NoPermission", "", {});
        default:
            return ShowClientMessage(owner, "DdeUnresolvedMessage", "d", {std::to_string(result)});
    }
}

long NumberAt(const std::string& text, std::size_t start, std::size_t width) {
    if (text.size() <= start)
        return 0;
    std::string field = text.substr(start, width);
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = i < field.size() && field[i] == '-';
    if (negative || (i < field.size() && field[i] == '+'))
        ++i;
    long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

}  // namespace

void PushRecordToCatalog(win::Window* owner, const std::string& library, long documentNumber, bool holdings) {
    Push(owner, kCatalog, kPushCatalogRecord,
         Doc(documentNumber) + "," + Library(library) + "," + (holdings ? "Y" : "N"));
}

void PushRecordListToCatalog(win::Window* owner, const std::string& library,
                             const std::vector<long>& documentNumbers) {
    std::size_t count = std::min(documentNumbers.size(), kMaxListedDocuments);
    std::string text = Library(library) + Digits(static_cast<long>(count), 3);
    for (std::size_t i = 0; i < count; ++i) text += Doc(documentNumbers[i]);
    Push(owner, kCatalog, kPushCatalogRecordList, text + "N");
}

int PushRecordToItems(win::Window* owner, const std::string& library, long documentNumber, long sequence) {
    return Push(owner, kItems, kPushItemsRecord, RecordKey(library, documentNumber, sequence));
}
int PushAdmRecordToItems(win::Window* owner, const std::string& library, long documentNumber) {
    return Push(owner, kItems, kPushItemsAdmRecord, RecordKey(library, documentNumber));
}
int PushItemRecordToItems(win::Window* owner, const std::string& library, long documentNumber,
                          long sequence) {
    return Push(owner, kItems, kPushItemsItemRecord, RecordKey(library, documentNumber, sequence));
}
int PushAdmRecordToPelvo(win::Window* owner, const std::string& library, long documentNumber, long sequence) {
    return Push(owner, kPelvo, kPushPelvoAdmRecord, RecordKey(library, documentNumber, sequence));
}
int PushBibRecordToPelvo(win::Window* owner, const std::string& library, long documentNumber) {
    return Push(owner, kPelvo, kPushPelvoBibRecord, RecordKey(library, documentNumber));
}
int PushTextToPelvo(win::Window* owner, const std::string& library, const std::string& text) {
    return Push(owner, kPelvo, kPushPelvoText, library + "," + text);
}
int PushUserToPelvo(win::Window* owner, const std::string& library, const std::string& userId) {
    return PushTextToPelvo(owner, library, userId);
}
int PushTextToPelvo84(win::Window* owner, const std::string& library, const std::string& text) {
    return Push(owner, kPelvo, kPushPelvoText84, library + "," + text);
}
int PushAdmRecordToMurek(win::Window* owner, const std::string& library, long documentNumber, long sequence) {
    return Push(owner, kMurek, kPushMurekAdmRecord, RecordKey(library, documentNumber, sequence));
}
int PushBibRecordToMurek(win::Window* owner, const std::string& library, long documentNumber) {
    return Push(owner, kMurek, kPushMurekBibRecord, RecordKey(library, documentNumber));
}
int PushAdmRecordToMurekSerials(win::Window* owner, const std::string& library, long documentNumber,
                                long sequence) {
    return Push(owner, kMurek, kPushMurekSerialsAdmRecord, RecordKey(library, documentNumber, sequence));
}
int PushBibRecordToMurekSerials(win::Window* owner, const std::string& library, long documentNumber) {
    return Push(owner, kMurek, kPushMurekSerialsBibRecord, RecordKey(library, documentNumber));
}
int PushRecordToNorrel(win::Window* owner, const std::string& library, long documentNumber) {
    return Push(owner, kNorrel, kPushNorrelRecord, RecordKey(library, documentNumber));
}
int PushAdmRecordToNorrel(win::Window* owner, const std::string& library, long documentNumber) {
    return Push(owner, kNorrel, kPushNorrelAdmRecord, RecordKey(library, documentNumber));
}

PushedKey CopyPushedKey(const std::string* text) {
    PushedKey key;
    if (!text)
        return key;
    key.libraryCode = text->substr(0, 5);
    if (text->size() > 6)
        key.rest = text->substr(6);
    return key;
}

PushedKey ParsePushedKey(const std::string* text) {
    PushedKey key = CopyPushedKey(text);
    if (text)
        key.documentNumber = NumberAt(*text, 6, 9);
    return key;
}

PushedKey ParsePushedKeyAndSequence(const std::string* text) {
    PushedKey key = ParsePushedKey(text);
    if (text)
        key.sequence = NumberAt(*text, 16, 6);
    return key;
}

void SetClientMessageSink(ClientMessageSink sink) {
    g_messageSink = std::move(sink);
}

int ShowClientMessage(win::Window* owner, const std::string& key, const std::string& signature,
                      const std::vector<std::string>& args) {
    if (g_messageSink)
        return g_messageSink(owner, key, signature, args);
    // The signature's words say which arguments are numbers.
    MessageArgs converted;
    std::size_t word = 0;
    for (const auto& arg : args) {
        while (word < signature.size() && signature[word] == ' ') ++word;
        if (word < signature.size() && signature[word] == 'd') {
            long value = 0;
            std::from_chars(arg.data(), arg.data() + arg.size(), value);
            converted.emplace_back(value);
        } else {
            converted.emplace_back(arg);
        }
        while (word < signature.size() && signature[word] != ' ') ++word;
    }
    return ShowMessage(owner, key, signature, converted);
}

}  // namespace vorla

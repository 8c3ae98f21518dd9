#pragma once
// Pushing a record to the client that opens it, and taking a pushed text
// apart on the receiving side. A library code is the record's five-character
// database code; a document number travels as exactly nine digits, a
// sequence number as six, both right-aligned with leading zeros.
#include <functional>
#include <string>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla {

// Request codes of the pushes.
inline constexpr int kPushCatalogRecord = 13;
inline constexpr int kPushItemsRecord = 21;
inline constexpr int kPushItemsAdmRecord = 23;
inline constexpr int kPushItemsItemRecord = 24;
inline constexpr int kPushPelvoAdmRecord = 41;
inline constexpr int kPushPelvoBibRecord = 42;
inline constexpr int kPushPelvoText = 43;
inline constexpr int kPushMurekAdmRecord = 51;
inline constexpr int kPushMurekBibRecord = 52;
inline constexpr int kPushMurekSerialsAdmRecord = 61;
inline constexpr int kPushMurekSerialsBibRecord = 62;
inline constexpr int kPushNorrelRecord = 81;
inline constexpr int kPushNorrelAdmRecord = 82;
inline constexpr int kPushCatalogRecordList = 83;
inline constexpr int kPushPelvoText84 = 84;

// Each sends its text and shows the message for a failure; 0 on success,
// otherwise the result of the message box.
void PushRecordToCatalog(win::Window* owner, const std::string& library, long documentNumber, bool holdings);
// As many document numbers as fit into one request text (110) are sent.
void PushRecordListToCatalog(win::Window* owner, const std::string& library,
                             const std::vector<long>& documentNumbers);
int PushRecordToItems(win::Window* owner, const std::string& library, long documentNumber, long sequence);
int PushAdmRecordToItems(win::Window* owner, const std::string& library, long documentNumber);
int PushItemRecordToItems(win::Window* owner, const std::string& library, long documentNumber, long sequence);
int PushAdmRecordToPelvo(win::Window* owner, const std::string& library, long documentNumber, long sequence);
int PushBibRecordToPelvo(win::Window* owner, const std::string& library, long documentNumber);
int PushTextToPelvo(win::Window* owner, const std::string& library, const std::string& text);
// A user to the circulation client: the library code, a comma and the user ID.
int PushUserToPelvo(win::Window* owner, const std::string& library, const std::string& userId);
int PushTextToPelvo84(win::Window* owner, const std::string& library, const std::string& text);
int PushAdmRecordToMurek(win::Window* owner, const std::string& library, long documentNumber, long sequence);
int PushBibRecordToMurek(win::Window* owner, const std::string& library, long documentNumber);
int PushAdmRecordToMurekSerials(win::Window* owner, const std::string& library, long documentNumber,
                                long sequence);
int PushBibRecordToMurekSerials(win::Window* owner, const std::string& library, long documentNumber);
int PushRecordToNorrel(win::Window* owner, const std::string& library, long documentNumber);
int PushAdmRecordToNorrel(win::Window* owner, const std::string& library, long documentNumber);

// The receiving side. Library code in columns 1-5, document number in 7-15,
// sequence number in 17-22; a missing or short text gives empty or zero parts.
struct PushedKey {
    std::string libraryCode;
    std::string rest;  // the text from column 7 on
    long documentNumber = 0;
    long sequence = 0;
};
PushedKey CopyPushedKey(const std::string* text);
PushedKey ParsePushedKey(const std::string* text);
PushedKey ParsePushedKeyAndSequence(const std::string* text);

// Shows a message of message.dat by key with its argument signature ("" none,
// "s" text, "d" number) and returns the message box's result.
using ClientMessageSink =
    std::function<int(win::Window* owner, const std::string& key, const std::string& signature,
                      const std::vector<std::string>& args)>;
void SetClientMessageSink(ClientMessageSink sink);
int ShowClientMessage(win::Window* owner, const std::string& key, const std::string& signature,
                      const std::vector<std::string>& args);

}  // namespace vorla

#pragma once
// The per-language text tables and the message boxes built from them.
//
// Texts users see come from tables beside the programs: <program>/tab/<language>/ and
// vorlacom/tab/<language>/ on the installation side. `TextTable` reads the three-field
// tables (window.dat, statusbr.dat, menu.dat ...) and keeps up to 30 of them in memory
// for its life; message.dat and error.dat are read again on every box. One TextTable
// per process: the main frame creates it, registers it with SetTextTable, and makes a
// new one when the interface language changes.
//
// Lookups return a reference to the table's one result text, valid until its next
// lookup. User-interface thread only.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/RequestResult.h"

namespace vorla::win {
class Window;
}

namespace vorla {

// Lookup statuses.
inline constexpr int kTextFound = 1;
inline constexpr int kTextCacheFull = 0;
inline constexpr int kTextFileMissing = -1;
inline constexpr int kTextIdMissing = -2;

inline constexpr int kMaxCachedTables = 30;
inline constexpr std::size_t kTextResultSize = 1004;      // result text with its terminator
inline constexpr std::size_t kMaxTableText = 999;         // a table entry's text, in bytes
inline constexpr std::size_t kThreeFieldLineLimit = 296;  // characters read of a table line
inline constexpr std::size_t kMessageLineLimit = 314;
inline constexpr std::size_t kErrorLineLimit = 565;
inline constexpr std::size_t kFormattedMessageSize = 3828;
inline constexpr std::size_t kBoxTitleLimit = 255;
inline constexpr std::size_t kBoxTextLimit = 1275;

// One loaded three-field table.
class TextTableFile {
public:
    explicit TextTableFile(std::string cacheKey);
    // id = columns 1-40 without trailing blanks, flag = column 41, text = from column 42,
    // converted from the workstation's ANSI code page, at most 999 bytes.
    void AddLine(std::string_view line);
    // Gives back what the growing of the table left unused, once its last line is in.
    void ShrinkToFit();
    // The text of the first entry whose id equals `id` exactly; none when there is none.
    // The view lives as long as the table.
    std::optional<std::string_view> FindItem(std::string_view id) const;
    const std::string& CacheKey() const { return key_; }
    std::size_t Count() const { return entries_.size(); }

private:
    // The ids and texts of all entries lie one after another in `chars_`: a table of
    // window texts has thousands of short entries, and two strings of their own each
    // would take several times the bytes of the texts.
    struct Entry {
        std::uint32_t id = 0;
        std::uint32_t text = 0;
        std::uint16_t idLength = 0;
        std::uint16_t textLength = 0;
        char flag = ' ';
    };
    std::string_view View(std::uint32_t at, std::uint16_t length) const { return {chars_.data() + at, length}; }
    std::string key_;
    std::string chars_;
    std::vector<Entry> entries_;
};

// One message.dat line.
struct MessageEntry {
    std::string key;
    std::string title;    // at most 19 bytes
    std::string buttons;  // "O", "OC", "YN", "YNC" or empty
    char defaultButton = ' ';
    char icon = ' ';
    std::string text;  // a printf format, at most 254 bytes; or the error text of a failed lookup
};

// An argument of a message: a 32-bit number or a text.
class MessageArg {
public:
    MessageArg(int v) : value_(static_cast<long long>(v)) {}
    MessageArg(long v) : value_(static_cast<long long>(v)) {}
    MessageArg(long long v) : value_(v) {}
    MessageArg(unsigned v) : value_(static_cast<long long>(v)) {}
    MessageArg(double v) : value_(v) {}
    MessageArg(const char* s) : value_(std::string(s != nullptr ? s : "")) {}
    MessageArg(std::string_view s) : value_(std::string(s)) {}
    MessageArg(const std::string& s) : value_(s) {}
    const std::variant<long long, double, std::string>& Value() const { return value_; }

private:
    std::variant<long long, double, std::string> value_;
};
using MessageArgs = std::vector<MessageArg>;

// Formats a printf format with the arguments, each conversion taking the next argument
// whatever its type (a text where a number is expected prints 0; a missing argument
// prints as empty or 0). Never reads past the arguments. At most `limit` - 1 bytes.
std::string FormatWithArgs(std::string_view format, const MessageArgs& args, std::size_t limit);

class TextTable {
public:
    explicit TextTable(std::string_view language);
    virtual ~TextTable();
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // Stores the code in lower case; 1 when it differed from the one before.
    int SetLanguage(std::string_view code);
    const std::string& Language() const { return language_; }

    const std::string& GetText(std::string_view id, std::string_view file, int* status, int vorlacomFlag);
    const std::string& GetTextWithFallback(std::string_view id, std::string_view file, int* status, int vorlacomFlag);
    const std::string& GetCheckedText(std::string_view id, std::string_view file, std::string_view signature,
                                      int* status);
    const std::string& GetControlText(std::string_view dialog, std::string_view control, std::string_view attribute,
                                      std::string_view signature);
    const std::string& GetDialogText(std::string_view dialog, std::string_view attribute, std::string_view signature);
    const std::string& GetStatusBarText(std::string_view id, std::string_view signature);
    const std::string& GetStandardMessage();

    // 1 with the line in `entry`; 0 with the error text in entry.text.
    int FindEntry(std::string_view key, MessageEntry& entry, std::string_view file, int vorlacomFlag);
    // 1 when the text's placeholders agree with the signature's words.
    static int CheckSignature(std::string_view text, std::string_view signature);
    // The message-box style of an entry (buttons, default button, icon).
    static unsigned MessageBoxStyle(const MessageEntry& entry);
    // error.dat lookup of key and result.status; 1 when found (the text replaces the
    // result's error text), 0 after an error box.
    int ShowErrorText(const win::Window* owner, std::string_view key, requests::RequestResult& result, bool show);
    // Copies a text file line by line into `target`; false (after the message
    // "SaveDefCanNotOpenFile") when the source cannot be opened.
    bool CopyFileLines(const std::string& sourcePath, std::ostream& target, const win::Window* owner);
    // Appends the lines of a table's header template to `target`, each followed by a line
    // feed, then one more line feed (an empty line ends the header). False, with nothing
    // appended, when the template cannot be read: `reportMissing` is told the path, or
    // without one the message "SaveDefCanNotOpenFile" shows it. Callers build the whole
    // file before they replace the old one, so a missing template never costs a table.
    static bool CopyHeaderTemplate(const std::string& templatePath, std::string& target, const win::Window* owner,
                                   const std::function<void(const std::string&)>& reportMissing = {});

    std::size_t CachedTableCount() const { return cache_.size(); }

private:
    // Status of loading (vorlacom flag, file, language); the table or null.
    int Load(int vorlacomFlag, std::string_view file, std::string_view language, TextTableFile** table);
    // The text of `id` in one language's table, or null with the status saying
    // why (the load's failure, or kTextIdMissing).
    std::optional<std::string_view> LookUp(std::string_view id, std::string_view file, std::string_view language,
                              int vorlacomFlag, int& status);
    const std::string& SetResult(std::string text);

    std::string language_;
    std::vector<std::unique_ptr<TextTableFile>> cache_;
    // The cache keys of tables that could not be opened, for the table's life too.
    std::vector<std::string> missing_;
    std::string result_;
};

// The process-wide table (null before the main frame makes one).
TextTable* GetTextTable();
void SetTextTable(TextTable* table);

// Message boxes by message.dat key. The owner is used when it is a live window, else the
// main window. Results: 1, 2 or 3 as the entry's buttons say.
int ShowMessage(const win::Window* owner, std::string_view key, std::string_view signature,
                const MessageArgs& args = {});
// The box's own answer (win::cmd::Yes, No, Cancel for a closed box, ...), for questions
// where only one answer may go on.
int ShowMessageAnswer(const win::Window* owner, std::string_view key, std::string_view signature,
                      const MessageArgs& args = {});
// With a log stream the text goes there (in the ANSI code page) and no box is shown.
int ShowMessageEx(const win::Window* owner, std::ostream* log, std::string_view key, std::string_view signature,
                  const MessageArgs& args = {});
// A framework diagnostic: shown only when vorlacom.ini [Main] diagnostic is "Y"; otherwise
// the answer of the entry's default button.
int ReportFrameworkError(const win::Window* owner, std::string_view key, std::string_view signature,
                         const MessageArgs& args = {});
// Formats without showing; 1, or 0 after an error box.
int FormatMessageText(const win::Window* owner, std::string& destination, std::string_view key,
                      std::string_view signature, const MessageArgs& args = {});

// The outcome of a request: transport statuses from error.dat, server statuses with the
// reply's error text under the caption of the last service call.
int ShowRequestError(const win::Window* owner, requests::RequestResult& result, bool show);
// The reply's extra text (a counted list of lines) as the message "SERVER_MESSAGE".
void ShowServerMessage(const win::Window* owner, const requests::RequestResult& result);

// The last service call as ShowRequestError names it: the router's last-request text
// (service code, blanks, sub-function). The file transfer dialog sets a name of its own.
void SetLastServiceCall(std::string_view recordStart);
const std::string& GetLastServiceCall();

// The same as TextTable::MessageBoxStyle.
unsigned MessageBoxStyle(const MessageEntry& entry);

}  // namespace vorla

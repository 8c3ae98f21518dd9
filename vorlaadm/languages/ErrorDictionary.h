#pragma once
// The server's error dictionaries as the error navigator reads them: the list the server
// gives (GET-DIRS), the prepared dictionary file of one of them (sections, one per server
// error file, with their items), the distinct texts with every place they occur, and a
// change of one text checked against what the change request carries.
// Pure data: no window, no server call; any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::admin {

struct ErrorTextItem {
    std::string Code;  // the error number; a ruler or comment line whole
    std::string Sub;
    std::string Flag;
    std::string Text;
    // The file held the text in the ANSI code page, not UTF-8: it is shown decoded and
    // goes back to the server in that code page.
    bool Ansi = false;
};

struct ErrorFileSection {
    std::string FileName;
    std::string Header1, Header2, Header3;
    int Kind = 0;  // column layout 2, 3 or 4; 0 before a ruler
    std::string LockState;   // "N" free, "Y" this user's lock, "O" another user's
    std::string LockHolder;  // only when locked
    std::string Location;    // "A" the Vorla tables, "E" the Vorlae tables
    std::vector<ErrorTextItem> Items;
};

struct ErrorDictEntry {
    std::string Name;
    std::string Field8, Field6, Number;
    bool Loaded = false;
    std::string LocalPath;
    std::vector<ErrorFileSection> Sections;
};

struct ErrorTextOccurrence {
    std::string FileName;
    std::string Code;
    std::size_t SectionIndex = 0;
    std::size_t ItemIndex = 0;
    std::string LockState;
    std::string LockHolder;
    std::string Location;
};

struct DistinctErrorText {
    std::string Text;
    std::vector<ErrorTextOccurrence> Occurrences;
};

// A dictionary name becomes a local folder and file name: not empty, at most 30
// characters, no separator, no "..", no control character.
bool IsUsableDictionaryName(std::string_view name);

// The GET-DIRS list: entries of a four-digit length (counting itself), an 8- and a
// 6-character field, a 9-digit number and the name. The list ends at the end of the
// text, at a length that is not four digits or leaves no room for a name, or at an entry
// running past the text. Entries whose name is not usable are skipped and counted.
std::vector<ErrorDictEntry> ParseDictionaryList(std::string_view text, int* refused = nullptr);

// The dictionary file: "C1403_FILE_BEGIN" headers, rulers setting the layout, items.
// Lines before the first header have no section and are dropped. A text that is not
// UTF-8 is read through the ANSI code page (and marked so). `progress` hears the wait
// window's positions: 6 after the 100th item line that is no ruler, 8 after the 300th.
std::vector<ErrorFileSection> ParseDictionaryFile(std::string_view bytes,
                                                  const std::function<void(int)>& progress = {});

// The distinct texts of a dictionary in ascending order (case ignored, by the code
// page's bytes), equal texts merged; rulers and comments ("!") are no texts. `progress`
// hears 11 when the 31st section begins and 12 when the 61st does.
std::vector<DistinctErrorText> BuildDistinctTexts(const ErrorDictEntry& dictionary,
                                                  const std::function<void(int)>& progress = {});

// What the change request carries.
inline constexpr std::size_t kMaxErrorText = 200;
inline constexpr std::size_t kMaxErrorFileName = 30;
inline constexpr std::size_t kMaxErrorOccurrences = 1000;
enum class ErrorChangeCheck { Ok, TooLong, FileNameTooLong, TooManyOccurrences, Locked };
// Checks a change before anything changes; `lockedFile` names the locked file.
ErrorChangeCheck CheckErrorTextChange(const DistinctErrorText& text, std::string_view newText,
                                      std::string* lockedFile = nullptr);
// The bytes a changed text goes to the server in: UTF-8, or the ANSI code page when one
// of its items came so; false when the code page cannot hold it.
bool ErrorTextForServer(const ErrorDictEntry& dictionary, const DistinctErrorText& text, const std::string& newText,
                        std::string& bytes);
// Puts a text into the distinct text and every item it stands for.
void SetErrorText(ErrorDictEntry& dictionary, DistinctErrorText& text, const std::string& newText);

}  // namespace vorla::admin

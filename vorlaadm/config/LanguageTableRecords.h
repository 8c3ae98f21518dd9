#pragma once
// The records of the language text tables as the administration client reads and
// writes them: one layout table per kind (field, first column, width) drives the one
// reader and the one writer. Fields hold UTF-8 text decoded from the file's code page;
// fixed fields keep the width they were read with. A record keeps the line it was read
// from: it is written back unchanged until an edit marks it, and then built from its
// fields at their columns (short fields padded; a field too long for its column, one the
// code page cannot hold or one holding a line break is refused and nothing is written).
// The "!" and empty lines that follow a record in the file travel with it.
// User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vorlaadm/config/AdminTableFile.h"

namespace vorla::win {
class Window;
}

namespace vorla::admin {

// What every record keeps of its file.
struct TableRecordLine {
    std::string image;  // the line's bytes as read (empty for a new record)
    std::string end;    // its line end as read
    bool read = false;
    bool edited = false;  // set by an edit: the line is built from the fields
    std::vector<TableFileLine> following;  // comment and empty lines after it
};

struct ErrorTableEntry : TableRecordLine {
    std::string key, number, title, text, flag;
};
struct TextTableEntry : TableRecordLine {
    std::string key, text, flag;
};
struct MessageTableEntry : TableRecordLine {
    std::string key, title, buttons, defaultButton;
    char icon = ' ';
    std::string text, flag;
};
struct MonthTableEntry : TableRecordLine {
    std::string number, abbreviation, text, flag;
};
struct TabColEntry : TableRecordLine {
    std::string key;
    char character = ' ';
    std::string title;
    int firstNumber = -1;   // -1: absent
    int secondNumber = -1;  // -1: absent
    std::string twoCharacterCode, threeCharacterCode, text, flag;
};

// The ten kinds, in the order the language table set holds them.
enum class TableKind { Error, Hint, Menu, Message, Month, StatusBr, TabCol, Window, Accel, Toolbar };
inline constexpr int kTableKindCount = 10;

// The file and header template names of a kind ("Window.dat", "Window.hdr").
const char* TableFileName(TableKind kind);
const char* TableHeaderName(TableKind kind);

// The tables of one application and one language.
class LanguageTableSet {
  public:
    std::vector<ErrorTableEntry> error;
    std::vector<TextTableEntry> hint, menu;
    std::vector<MessageTableEntry> message;
    std::vector<MonthTableEntry> month;
    std::vector<TextTableEntry> statusBar;
    std::vector<TabColEntry> tabCol;
    std::vector<TextTableEntry> window, accel, toolbar;
    // The line end each kind's file used (CR LF for a file not read).
    std::array<std::string, kTableKindCount> lineEnds{"\r\n", "\r\n", "\r\n", "\r\n", "\r\n",
                                                       "\r\n", "\r\n", "\r\n", "\r\n", "\r\n"};
    // Each kind's comment and empty lines between the file's header and its first record.
    std::array<std::vector<TableFileLine>, kTableKindCount> leading;

    std::vector<TextTableEntry>* TextEntries(TableKind kind);
};

// Reads a table file into the set's array of the kind (appending); 1 when the file was
// read, 0 when it cannot be opened (the array is unchanged).
int ReadLanguageTable(TableKind kind, const std::string& path, LanguageTableSet& set);
// The same from bytes, for a table already in memory.
void ParseLanguageTable(TableKind kind, std::string_view bytes, LanguageTableSet& set);

// Builds a kind's data lines; false when a record is refused: `refusedKey` names its key
// (UTF-8) and `whyKey` the message ("IDE_FIELD_TOO_LONG", "IDE_FIELD_LINE_BREAK" or
// "IDE_FIELD_NOT_IN_CODE_PAGE").
bool BuildLanguageTableLines(TableKind kind, const LanguageTableSet& set, std::vector<TableFileLine>& lines,
                             std::string& refusedKey, std::string& whyKey);
// Writes the kind's file: the header template <root>/vorlacom/Hdr/<Kind>.hdr, then the
// records. A refused record shows its message naming the key and writes nothing; the
// other failures are AdminTableFile's. True when the file was written.
bool WriteLanguageTable(TableKind kind, const LanguageTableSet& set, const std::string& path,
                        const vorla::win::Window* parent);

// The table tools' names of the same objects.
using ModuleTables = LanguageTableSet;
using TabColTableEntry = TabColEntry;

// The readers and writers by the names the language tools call them.
int ReadErrorTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadHintTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadMenuTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadMessageTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadMonthTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadStatusBarTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadTabColTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadWindowTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadAccelTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
int ReadToolbarTable(const std::string& path, LanguageTableSet& set, const vorla::win::Window* owner);
void WriteErrorTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteHintTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteMenuTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteMessageTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteMonthTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteStatusBarTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteTabColTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteWindowTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteAccelTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);
void WriteToolbarTable(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner);

}  // namespace vorla::admin

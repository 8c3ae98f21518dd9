#pragma once
// The browse form's heading lines: what a line says, which of the form's buttons the
// selected lines allow, and the 2000-line window of the list that grows by pages at
// either end.
#include <string>
#include <string_view>
#include <vector>

class AListBox;

inline constexpr int kBrowseWindowLines = 2000;

// One heading line, read at fixed positions; a line too short for a position reads
// blanks there (no flag, number 0).
struct BrowseLine {
    std::string kind;           // "IND", "W", "ACC" or "Z39"
    bool documents = false;     // position 5 "Y"
    bool references = false;    // position 6 "Y": cross references
    bool headingSet = false;    // position 7 "Y": documents can be shown as a heading set
    char relink = ' ';          // position 8: "N" cannot be relinked
    long headingNumber = 0;     // positions 10-18
    long accNumber = 0;         // positions 19-27, for "ACC" headings with bibliographic data
    std::string term;           // external databases: the term from position 10 to the end
};
BrowseLine ParseBrowseLine(std::string_view text, bool external);

// The enabled state of the list's buttons; catalog -1 leaves it as it is.
struct BrowseButtons {
    bool show = false, expand = false, saveSet = false, correct = false, correctDisplay = false,
         briefRecs = false, relink = false;
    int catalog = 0;
};
// `correctionDialogs`: the heading correction dialogs are there to open; without them
// Correct and CorrectDisplay stay disabled.
BrowseButtons BrowseButtonStates(bool external, const std::vector<BrowseLine>& selected, bool correctionDialogs);

// The numbers a browse action sends for the selected lines: at most 100 (more: `cut`);
// an "ACC" line gives its second number while bibliographic data is included.
// `anyDocuments`: some line has documents.
inline constexpr std::size_t kMaxBrowseSelection = 100;
struct BrowseSelection {
    std::vector<long> numbers;
    std::vector<std::string> terms;  // external databases
    bool anyDocuments = false;
    bool cut = false;
    std::string kind;                // the kind of the last selected line
};
BrowseSelection CollectBrowseSelection(const std::vector<BrowseLine>& selected, bool includeBib, bool external);

// The corrected display form without its bracketed part: from the first "[" to the first
// "]" after it, both included; a text without such a pair stays as it is.
std::string WithoutBracketedPart(std::string_view text);

// The list's paging mode: 1 both pages exist, 2 only a previous one, 3 only a next one, 4 neither.
int BrowseListMode(bool previousPage, bool nextPage);

// A reply's lines (line 0 its column format) added at the top of the list; the window
// is then cut at the bottom. The last inserted line becomes the top line; a caret on
// the first line moves to the line that was first before. Returns the lines added.
int InsertBrowsePageAtTop(AListBox& list, const std::vector<std::string>& reply);
// A reply's lines appended; the window is then cut at the top, the caret and the top
// line moving with their lines. Returns the lines added.
int AppendBrowsePage(AListBox& list, const std::vector<std::string>& reply);
// Whether filling the list to a scroll bar goes on after a page: never past the window
// or after a page that added nothing (a server that always announces more).
bool KeepFillingBrowseList(int linesAdded, int lineCount);

#pragma once
// Small operations the administration tools share: the report of a failed file
// operation with the system's own text, the program kind of an application name, grid
// twips, directory tests, the word search of the Find commands and the server's clock
// and time stamps. User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

namespace vorla::win {
class Window;
}

namespace vorla::admin {

// The program kind of any application name that is no client program (vorlacom too).
inline constexpr int kOtherApplication = 7;

// Shows the message `key` with two texts: `text` (usually a path) and the system's text
// of `errorCode` (empty for 0 or a code without one).
void ReportSystemError(const vorla::win::Window* parent, std::string_view key, int errorCode, std::string_view text);
// The bytes of the file at `path`, or nothing with `error` set to the system's code of
// the failure (ENOENT when the system named none), for the report above.
std::optional<std::string> ReadFileReportingError(const std::string& path, int& error);
// "murek" 1, "catalog" 2, "pelvo" 3, "norrel" 4, "vorlaadm" 6, without regard to case;
// any other name 7.
int ProgramKindOfApplication(std::string_view name);
// The table tools' name of the same question.
inline int ModuleKindFromName(std::string_view name) { return ProgramKindOfApplication(name); }
// Twips per screen pixel: 1440 / the screen's dots per inch.
int TwipsPerPixel();
// 1 when the path names an existing directory (a trailing separator allowed), else 0.
int IsExistingDirectory(const std::string& path);
// 1 when the profile's shared directory is the installation's own (real paths compared).
int IsProfileSameAsInstallation();

// Whole-word search: 1 when `word` is one of the blank-separated words of `text`; with
// `splitDotted` the last word also matches by its dot-separated parts. Exact comparison.
int MatchWholeWord(std::string text, std::string_view word, bool splitDotted);
int MatchDottedPart(std::string text, std::string_view word);

// The Find commands' question (the find dialog on template 5006, empty at start): 1
// with the text and the two options when the user pressed Find Next, else 0 with the
// outputs unchanged. AskFindText is the same question under the table tools' name.
int RunFindDialog(std::string& text, int& matchCase, int& wholeString);
inline int AskFindText(std::string& text, int& matchCase, int& wholeString) {
    return RunFindDialog(text, matchCase, wholeString);
}

int IsLeapYear(int year);
// "1024" becomes "1024Bytes"; a text that does not begin with a number stays as it is.
std::string& FormatByteCount(std::string& text);

// The workstation's clock minus the server's, in seconds, by C1402 "SYNCH" for the
// library ("VORLA_ERRORS", the server's own tables, is asked as "VORLA"). A failed
// call shows its error and gives 0, as does a stamp that is empty or not all digits.
long long GetServerTableTime(const std::string& library, const vorla::win::Window* parent);

// A server time stamp YYYYMMDDHHMMSS split into its numbers; a part without a number
// leaves its output unchanged. True when all fourteen characters are digits.
bool ParseTimestamp(std::string_view text, int& year, int& month, int& day, int& hours, int& minutes, int& seconds);
// A server date (YYYYMMDD) and time (HHMMSS) turned into the workstation's local
// "dd/mm/yyyy" and "HH:MM" with the clock offset in seconds; both are only trimmed when
// either is empty or the stamp is not all digits.
void FormatServerDateTime(std::string& date, std::string& time, long long offset);

}  // namespace vorla::admin

/*
 * Gives the administration tools small helpers around files, words, the find dialog and the
 * server's clock. Two chains run through them. ReadFileReportingError yields an error number that
 * ReportSystemError turns into text. GetServerTableTime yields a clock offset in seconds that
 * FormatServerDateTime adds to server stamps, and both read stamps through ParseTimestamp.
 * Failures come back as 0, false, an empty optional or unchanged text, not as exceptions of this
 * code's own.
 */
#include "vorlaadm/config/AdminOperations.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Dialog.h"
#include "platform/win/FormsSupport.h"
#include "search/FindDlg.h"
#include "shell/ABaseApp.h"
#include "vorlaadm/config/PrintConfig.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::admin {

namespace {

// Removes blanks only: tabs and line ends stay, and a text of nothing but blanks becomes empty.
void TrimRight(std::string& text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

// The number of two or four digit characters, or nothing when any is not a digit.
bool Digits(std::string_view text, std::size_t start, std::size_t count, int& out) {
    if (text.size() < start + count)
        return false;
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        // The cast matters for bytes above 127: isdigit is undefined for negative values, which a
        // signed char would give.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    // Written only after the whole run has passed, so a failed part leaves the caller's value
    // alone.
    out = value;
    return true;
}

}  // namespace

void ReportSystemError(const vorla::win::Window* parent, std::string_view key, int errorCode, std::string_view text) {
    std::string explanation;
    if (errorCode != 0)
        explanation = std::error_code(errorCode, std::generic_category()).message();
    // Both texts are cut to 255 bytes, so a long path loses its end, not its beginning.
    std::string object(text.substr(0, 255));
    if (explanation.size() > 255)
        explanation.resize(255);
    vorla::ShowMessage(parent, key, "s s", {object, explanation});
}

std::optional<std::string> ReadFileReportingError(const std::string& path, int& error) {
    // Cleared first, because a successful call need not reset errno and an older failure would
    // otherwise be reported as this one's.
    errno = 0;
    std::optional<std::string> bytes = path.empty() ? std::nullopt : vorla::platform::ReadFile(path);
    error = bytes ? 0 : errno;
    // A folder opens but does not read; the system then leaves no code of its own.
    if (!bytes && error == 0)
        error = !path.empty() && vorla::platform::DirectoryExists(path) ? EISDIR : ENOENT;
    return bytes;
}

int ProgramKindOfApplication(std::string_view name) {
    static const std::pair<const char*, int> kKinds[] = {{"murek", kProgramAcquisitions},
                                                         {"catalog", kProgramCataloguing},
                                                         {"pelvo", kProgramCirculation},
                                                         {"norrel", kProgramInterlibraryLoan},
                                                         {"vorlaadm", kProgramAdministration}};
    for (const auto& [text, kind] : kKinds)
        if (vorla::platform::EqualsNoCase(name, text))
            return kind;
    return kOtherApplication;
}

// Whole-number division: 96 dots per inch give 15 twips, 110 give 13.
int TwipsPerPixel() { return 1440 / vorla::win::ScreenDotsPerInch(); }

int IsExistingDirectory(const std::string& path) {
    if (path.empty())
        return 0;
    return vorla::platform::DirectoryExists(path) ? 1 : 0;
}

int IsProfileSameAsInstallation() {
    std::string installation;
    std::string profile;
    MakeCommonPath(installation, {"", ""});
    MakeProfileCommonPath(profile, {"", ""});
    if (installation.empty() || profile.empty())
        return 0;
    std::error_code ec;
    // Resolves links and dot parts before comparing, so two spellings of one directory count as
    // equal. The path need not exist in full. Any error gives 0, the same answer as for different
    // directories.
    const auto a = std::filesystem::weakly_canonical(vorla::platform::ResolvePath(installation), ec);
    if (ec)
        return 0;
    const auto b = std::filesystem::weakly_canonical(vorla::platform::ResolvePath(profile), ec);
    if (ec)
        return 0;
    return a == b ? 1 : 0;
}

// Cuts the text at each dot and compares the pieces from the left: in "a.bc.d" the word "bc"
// matches as the second piece, while "b" and "bc.d" do not. The text is taken by value because the
// search consumes it.
int MatchDottedPart(std::string text, std::string_view word) {
    std::size_t dot;
    while ((dot = text.find('.')) != std::string::npos) {
        if (std::string_view(text).substr(0, dot) == word)
            return 1;
        text.erase(0, dot + 1);
    }
    return text == word ? 1 : 0;
}

int MatchWholeWord(std::string text, std::string_view word, bool splitDotted) {
    if (text.empty())
        return 0;
    // Without this a trailing blank would make the last word empty, and the real last word would
    // miss the dotted test below.
    TrimRight(text);
    while (true) {
        const std::size_t blank = text.find(' ');
        if (blank == std::string::npos) {
            if (text == word)
                return 1;
            // Reached by the last word alone: with splitDotted, "x a.b" matches "b", but "a.b x"
            // does not.
            return splitDotted ? MatchDottedPart(std::move(text), word) : 0;
        }
        if (std::string_view(text).substr(0, blank) == word)
            return 1;
        text.erase(0, blank + 1);
    }
}

namespace {

// The common find dialog with the administration program's icon on its caption.
class AdminFindDlg : public FindDlg {
  public:
    using FindDlg::FindDlg;

  protected:
    bool OnInitDialog() override {
        const bool r = FindDlg::OnInitDialog();
        // The list is tested before front() is called, which is undefined on an empty vector.
        if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
            vorla::win::SetWindowIconFile(*this, icons.front());
        return r;
    }
};

}  // namespace

int RunFindDialog(std::string& text, int& matchCase, int& wholeString) {
    RegisterAdminTemplates();
    FindDlgControls ids;
    ids.templateId = 5006;
    ids.text = 6074;
    ids.matchCase = 6077;
    ids.wholeString = 6075;
    ids.label = 6208;
    ids.options = 6078;
    // The administration's finders search tables and texts in memory: a text of any
    // length can be looked for.
    ids.textLimit = kFindTextEditMaximum;
    AdminFindDlg dialog(nullptr, ids);
    // The outputs are written only after Ok, so a cancelled dialog keeps the caller's former
    // search.
    if (dialog.DoModal() != vorla::win::cmd::Ok)
        return 0;
    text = dialog.FindText();
    matchCase = dialog.MatchCase();
    wholeString = dialog.WholeString();
    return 1;
}

// 2000 and 2024 are leap years, 1900 is not.
int IsLeapYear(int year) { return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 1 : 0; }

std::string& FormatByteCount(std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    // Eighteen digits fit in a long long, so stoll cannot overflow; longer numbers stay as they
    // are. Going through a number drops leading zeros, and whatever follows the digits is
    // replaced: "0512 x" becomes "512Bytes". A second call changes nothing.
    if (digits == 0 || digits > 18)
        return text;
    text = std::to_string(std::stoll(text.substr(0, digits))) + "Bytes";
    return text;
}

bool ParseTimestamp(std::string_view text, int& year, int& month, int& day, int& hours, int& minutes, int& seconds) {
    bool all = true;
    // Digits stands before "&& all" so that each part is read even after an earlier one failed.
    // "2024013112" sets year, month, day and hours, leaves minutes and seconds as they were, and
    // returns false.
    all = Digits(text, 0, 4, year) && all;
    all = Digits(text, 4, 2, month) && all;
    all = Digits(text, 6, 2, day) && all;
    all = Digits(text, 8, 2, hours) && all;
    all = Digits(text, 10, 2, minutes) && all;
    all = Digits(text, 12, 2, seconds) && all;
    return all;
}

long long GetServerTableTime(const std::string& library, const vorla::win::Window* parent) {
    const std::time_t now = std::time(nullptr);
    const std::string name = library == "VORLA_ERRORS" ? std::string("VORLA") : library;
    // The last call's result stays for the callers that show it again.
    static vorla::requests::RequestResult last;
    auto& request = vorla::requests::C1402Request::Instance();
    vorla::BeginServerWait();
    request.Synch(last, name);
    vorla::EndServerWait();
    if (last.status != 0) {
        // The error display works on a copy, so the kept result stays as the server call left it.
        vorla::requests::RequestResult shown = last;
        vorla::ShowRequestError(parent, shown, true);
        return 0;
    }
    // ParseTimestamp checks digits, not ranges, and reads the first fourteen characters of a
    // longer stamp.
    int year = 0, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0;
    const std::string& stamp = request.ServerClock();
    if (stamp.empty() || stamp.size() < 14 || !ParseTimestamp(stamp, year, month, day, hours, minutes, seconds))
        return 0;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hours;
    parts.tm_min = minutes;
    parts.tm_sec = seconds;
    // Lets mktime decide whether summer time applies on that date; the stamp is read as a time in
    // the workstation's zone.
    parts.tm_isdst = -1;
    const std::time_t server = std::mktime(&parts);
    if (server == static_cast<std::time_t>(-1))
        return 0;
    // Positive when the workstation is ahead: 12:00:05 here against 12:00:00 on the server gives
    // 5. Equal clocks give 0 too, so 0 alone does not tell a failure.
    return static_cast<long long>(now - server);
}

void FormatServerDateTime(std::string& date, std::string& time, long long offset) {
    TrimRight(date);
    TrimRight(time);
    if (date.empty() || time.empty())
        return;
    int year = 0, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0;
    // Date and time are joined into one stamp, so a time without seconds, such as "0930", fails
    // here and both texts stay trimmed but unconverted.
    if (!ParseTimestamp(date + time, year, month, day, hours, minutes, seconds))
        return;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hours;
    parts.tm_min = minutes;
    parts.tm_sec = seconds;
    parts.tm_isdst = -1;
    const std::time_t server = std::mktime(&parts);
    if (server == static_cast<std::time_t>(-1))
        return;
    // The offset is added before the split into fields, so it can carry into the next day:
    // 20240131 and 235930 with offset 60 become "01/02/2024" and "00:00".
    const std::time_t local = server + static_cast<std::time_t>(offset);
    std::tm shown{};
    if (localtime_r(&local, &shown) == nullptr)
        return;
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d/%m/%Y", &shown);
    date = buffer;
    std::strftime(buffer, sizeof buffer, "%H:%M", &shown);
    time = buffer;
}

}  // namespace vorla::admin

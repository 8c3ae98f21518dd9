// Printout files: the target chooser and the text and XML appends.
#include "search/PrintoutFiles.h"

#include <optional>
#include <vector>

#include "core/TextTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/ModalRunner.h"
#include "search/FindDlg.h"

using namespace vorla::win;

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so C3 A9 counts as one
// character. It does not check that the text is well formed.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Returns 0, the appends' failure answer, so that callers can show the message and leave in one
// statement.
int CannotOpen(Window* parent, const std::string& path) {
    vorla::ShowMessage(parent, "IDE_FAILED_TO_OPEN_FILE", "s", {path});
    return 0;
}

int InvalidFormat(Window* parent) {
    vorla::ShowMessage(parent, "InvalidFileFormat", "");
    return 0;
}

// `text` points into the data given to SplitLines, so that string must outlive the lines and stay
// unmodified. `start` is the line's byte offset there, which the XML append uses to cut the
// target.
struct Line {
    std::string_view text;  // without its line end
    std::size_t start = 0;
    bool crlf = false;
};

// "a\r\nb" gives "a" at 0 with crlf set and "b" at 3 without. A final line feed adds no empty line
// after it, and empty data gives no lines.
std::vector<Line> SplitLines(std::string_view data) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? data.size() : end + 1;
        if (end == std::string_view::npos) {
            end = data.size();
        }
        Line line{data.substr(pos, end - pos), pos, false};
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
            line.crlf = true;
        }
        lines.push_back(line);
        pos = next;
    }
    return lines;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

// The target as it stands: nothing when it exists but cannot be read; empty when missing.
std::optional<std::string> ReadTarget(const std::string& target) {
    // A missing target and an unreadable one must stay apart: taken as empty, an unreadable file
    // would be replaced by the new printout alone.
    if (!vorla::platform::PathExists(target)) {
        return std::string();
    }
    return vorla::platform::ReadFile(target);
}

int Replace(Window* parent, const std::string& target, std::string_view bytes) {
    return vorla::platform::WritePrivateFile(target, bytes) ? 1 : CannotOpen(parent, target);
}

}  // namespace

// The comma expression registers the search templates before the base class receives the template
// number.
SaveFileOptionsDlg::SaveFileOptionsDlg(Window* parent, std::string_view path)
    : ABaseDialog(parent, "SaveFileOptionsDlg", (RegisterSearchTemplates(), kSaveFileOptionsTemplate)),
      path_(path) {
    AddStatic(kMessage);
    AddButton(cmd::Ok);
    AddButton(kAppend);
    AddButton(cmd::Cancel);
}

bool SaveFileOptionsDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Without a text table the message is just the path.
    std::string format = "%s";
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        format = table->GetControlText("SaveFileOptionsDlg", "Static", "Msg", "s");
    }
    const std::string text = vorla::FormatWithArgs(format, {path_}, 1024);
    if (Window* message = Child(kMessage)) {
        message->SetText(text);
    }
    return r;
}

// Both answers pass through this test, so a command that arrives while its button is missing,
// disabled or hidden does not end the dialog.
bool SaveFileOptionsDlg::Usable(int id) {
    Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void SaveFileOptionsDlg::OnOK() {
    if (Usable(cmd::Ok)) {
        EndDialog(1);
    }
}

bool SaveFileOptionsDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kAppend && code == notify::Clicked) {
        if (Usable(kAppend)) {
            EndDialog(kPrintoutAppend);
        }
        // Reported as handled even when the button was not usable, so the click does not go on to
        // the base class.
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int ChoosePrintoutFile(Window* parent, std::string& path, std::string_view /*library*/) {
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::Save;
    request.owner = parent != nullptr ? parent->Handle() : 0;
    request.fileName = "*.txt";
    request.filter = "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*";
    request.defaultExtension = "txt";
    std::optional<std::string> chosen = CurrentModalRunner().RunFileChooser(request);
    if (!chosen || chosen->empty()) {
        return -1;
    }
    // The path stays UTF-8, so folders in any script keep their names; one too long
    // for the file calls is refused rather than cut to another place.
    if (CharacterCount(*chosen) > kMaxPrintoutPath) {
        vorla::ShowMessage(parent, "PrintoutPathTooLong", "s", {*chosen});
        return -1;
    }
    // Set before the question about an existing file, so the caller's path has changed even when
    // the answer is 2. A cancelled chooser or a refused path leaves it alone.
    path = *chosen;
    if (!vorla::platform::PathExists(path)) {
        return 1;
    }
    SaveFileOptionsDlg dlg(parent, path);
    const int answer = dlg.DoModal();
    // Any other result of the dialog becomes 2, which keeps -1 for a chooser that gave no usable
    // path.
    return answer == 1 || answer == kPrintoutAppend ? answer : 2;
}

int AppendPrintoutFile(Window* parent, const std::string& target, const std::string& source, int format) {
    if (format == kXmlPrintoutFormat) {
        return AppendXmlPrintoutFile(parent, target, source);
    }
    std::optional<std::string> old = ReadTarget(target);
    if (!old) {
        return CannotOpen(parent, target);
    }
    if (!old->empty()) {
        for (const Line& line : SplitLines(*old)) {
            // Plain text after an XML document would break it, so such a target is refused. The
            // declaration is looked for on every line, not just the first.
            if (!line.text.empty() && line.text.find("xml version") != std::string_view::npos) {
                return InvalidFormat(parent);
            }
        }
    }
    std::optional<std::string> added = vorla::platform::ReadFile(source);
    if (!added) {
        return CannotOpen(parent, source);
    }
    // Joined byte for byte with nothing put between. A missing or empty target gives an empty
    // `old`, so the result is a copy of the source.
    return Replace(parent, target, *old + *added);
}

int AppendXmlPrintoutFile(Window* parent, const std::string& target, const std::string& source) {
    std::optional<std::string> old = ReadTarget(target);
    if (!old) {
        return CannotOpen(parent, target);
    }
    std::optional<std::string> added;
    // With nothing to merge into, the source is copied whole, including its own heading and
    // collection element.
    if (old->empty()) {
        added = vorla::platform::ReadFile(source);
        return added ? Replace(parent, target, *added) : CannotOpen(parent, source);
    }
    // The closing element must stand alone on the last line that is not blank.
    const std::vector<Line> lines = SplitLines(*old);
    std::size_t last = lines.size();
    while (last > 0 && Blank(lines[last - 1].text)) {
        --last;
    }
    // A target of blank lines alone ends here with `last` at 0 and is refused, unlike an empty
    // one. The comparison is exact apart from the line end, so an indented closing element is
    // refused as well.
    if (last == 0 || lines[last - 1].text != "</collection>") {
        return InvalidFormat(parent);
    }
    const Line& closing = lines[last - 1];
    added = vorla::platform::ReadFile(source);
    if (!added) {
        return CannotOpen(parent, source);
    }
    const std::vector<Line> sourceLines = SplitLines(*added);
    std::size_t first = 0;
    // Skips the source's heading lines, which the target already has; a second XML declaration in
    // mid-file would not be well formed.
    while (first < sourceLines.size() && sourceLines[first].text.find("<record") == std::string_view::npos) {
        ++first;
    }
    if (first == sourceLines.size()) {
        return 1;  // no record to add: the file stays as it is
    }
    // The added lines take the line end of the target's closing line, whatever the source used.
    const char* end = closing.crlf ? "\r\n" : "\n";
    // The target is cut just before its closing element, which also drops blank lines after it.
    // The source's lines from the first record to its end follow, and its own "</collection>"
    // closes the merged file, so none is added here.
    std::string merged = old->substr(0, closing.start);
    for (std::size_t i = first; i < sourceLines.size(); ++i) {
        merged.append(sourceLines[i].text).append(end);
    }
    return Replace(parent, target, merged);
}

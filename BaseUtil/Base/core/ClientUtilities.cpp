// Client utilities.
#include "core/ClientUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"
#include "platform/win/Window.h"

namespace vorla {
namespace {

int g_toolBarsMode = 0;
// Stays empty until SetImeCodePageReader stores a reader; GetImeCodePage gives 0 while it is.
std::function<std::uint32_t()> g_imeReader;
// Stays empty until SetAboutDialogRunner stores one. RunAboutDialog tests it to choose between the
// registered dialog and PlainAboutDialog.
std::function<void(int, win::Window*)> g_aboutRunner;

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// Leading and trailing blanks and tabs removed, inner runs made one blank.
std::string Normalise(std::string_view s) {
    std::string out;
    bool pendingBlank = false;
    for (char c : s) {
        if (IsBlankChar(c)) {
            // A run of blanks is only remembered here and written as one blank when the next other
            // character arrives, so a run at the end is dropped. At the start `out` is still empty
            // and the run is not even remembered.
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) {
            out += ' ';
            pendingBlank = false;
        }
        out += c;
    }
    return out;
}

// Field `index` starts at index * width: index 2 with width 30 reads bytes 60 to 89. A text that
// ends before the field gives the empty text, one that ends inside it gives the shorter rest.
// `text` must not be a view of `destination`, which is cleared before the text is read.
void PickField(std::string_view text, int index, int width, std::string& destination) {
    destination.clear();
    if (index < 0 || index > 4) {
        return;
    }
    std::size_t from = static_cast<std::size_t>(index * width);
    if (from < text.size()) {
        destination = std::string(text.substr(from, static_cast<std::size_t>(width)));
    }
    while (!destination.empty() && destination.back() == ' ') {
        destination.pop_back();
    }
}

constexpr int kAboutTemplate = 1000;
// The dialog number must equal kAboutTemplate, by which the template is looked up, and 6043 and
// 6047 are the controls OnInitDialog fills.
constexpr const char* kAboutTemplateText = R"(
dialog 1000 AboutDlg 0 0 200 90 caption "About"
  bitmapbutton 6062 "" 4 4 40 40 notabstop
  static 6043 "Name" 50 8 145 10
  static 6047 "Version" 50 24 145 20
  defbutton 1 "OK" 75 70 50 14
end
)";

// The About box the core shows until the shell registers its own.
class PlainAboutDialog : public win::Dialog {
public:
    explicit PlainAboutDialog(win::Window* parent) : win::Dialog(kAboutTemplate, parent) {}

protected:
    bool OnInitDialog() override {
        TextTable* t = GetTextTable();
        // Without a text table the box keeps the captions of its template.
        if (t != nullptr) {
            SetText(t->GetDialogText("AboutDlg", "Title", ""));
            SetItemText(6043, t->GetControlText("AboutDlg", "Static", "Name", ""));
            std::string format = t->GetControlText("AboutDlg", "Static", "Version", "s s");
            SetItemText(6047, FormatWithArgs(format, {GetClientVersion(), std::string()}, 1000));
        }
        return true;
    }
};

}  // namespace

// With t "Anna" and n "Berg", style 1 gives "Berg, Anna", style 3 "Anna Berg", and any other style
// just "Berg".
void FormatUserName(std::string_view tPart, std::string_view nPart, std::string& destination) {
    std::string value;
    // Length 1 with exact set accepts only a one-character value; whatever else the ini holds
    // counts as not found and gives style 0.
    int place = ReadCommonSetting("Username_Format", "FormatStyle", "0", value, 10, 1, 1);
    char style = (place != 0 && value.size() == 1) ? value[0] : '0';
    std::string separator = style == '1' ? "," : "";
    std::string t = Normalise(tPart);
    std::string n = Normalise(nPart);
    std::string first = n;
    std::string second;
    if (style == '1') {
        second = t;
    } else if (style == '3') {
        first = t;
        second = n;
    }
    std::string out;
    if (!first.empty()) {
        out += first;
    }
    if (!out.empty() && !separator.empty()) {
        out += separator;
    }
    // The blank is added even when one part is empty; the last Normalise removes it at either end.
    out += ' ';
    out += second;
    // With style 1 and an empty t the text is "Berg, " here, and cutting the separator with its
    // blank leaves "Berg". The second branch takes off a comma that came with the t part itself,
    // as in "Anna,".
    if (!separator.empty()) {
        std::string withBlank = separator + " ";
        if (out.size() >= withBlank.size() && out.compare(out.size() - withBlank.size(), withBlank.size(), withBlank) == 0) {
            out.resize(out.size() - withBlank.size());
        } else if (out.size() >= separator.size() &&
                   out.compare(out.size() - separator.size(), separator.size(), separator) == 0) {
            out.resize(out.size() - separator.size());
        }
    }
    destination = Normalise(out);
}

// Three digits per part keep the columns fixed, as ColorFromText expects: 0x0000FF gives
// "255,000,000". The top byte of the colour is ignored.
void ColorToText(std::uint32_t color, std::string& destination) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03u,%03u,%03u", color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
    destination = buf;
}

std::optional<std::uint32_t> ColorFromText(std::string_view text) {
    std::uint32_t color = 0;
    for (std::size_t field = 0; field < 3; ++field) {
        // The fields start at 0, 4 and 8, so a text needs at least 11 bytes. "255,128,000" gives
        // 0x000080FF.
        const std::size_t at = field * 4;
        if (text.size() < at + 3)
            return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = at; i < at + 3; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        // Three digits can reach 999, which would spill into the byte of the next part when
        // shifted.
        if (value > 255)
            return std::nullopt;
        color |= value << (8 * field);
    }
    return color;
}

void PickField30(std::string_view text, int index, std::string& destination) { PickField(text, index, 30, destination); }
void PickField50(std::string_view text, int index, std::string& destination) { PickField(text, index, 50, destination); }

// Do not pass an earlier result back in as one of the texts: the buffer is cleared before the
// texts are read.
const std::string& ConcatTexts(std::initializer_list<std::string_view> texts) {
    static std::string buffer;
    buffer.clear();
    for (std::string_view t : texts) {
        buffer.append(t);
    }
    return buffer;
}

// The high bit of a key state is set while the key is down; the low bit, used for Insert and F11
// below, flips with each press.
int IsShiftDown() { return (win::GetKeyState(win::vk::Shift) & 0x8000) != 0 ? 1 : 0; }
int IsControlDown() { return (win::GetKeyState(win::vk::Control) & 0x8000) != 0 ? 1 : 0; }
int IsInsertToggled() { return (win::GetKeyState(win::vk::Insert) & 1) != 0 ? 1 : 0; }
int IsF11Toggled() { return win::GetKeyState(win::vk::F11) & 1; }

void PostToWindow(win::Window* window, const MessageTriple& m) {
    if (window != nullptr) {
        window->Post(m.message, m.wParam, m.lParam);
    }
}

win::LResult SendToWindow(win::Window* window, const MessageTriple& m) {
    // A null window gives 0, which the caller cannot tell from a 0 the window itself answered.
    return window != nullptr ? window->Send(m.message, m.wParam, m.lParam) : 0;
}

void SendToDescendants(win::Window* frame, unsigned message, win::WParam wParam, win::LParam lParam) {
    if (frame != nullptr) {
        frame->SendToDescendants(message, wParam, lParam);
    }
}

void PostToAllDescendants(win::Window* window, unsigned message, win::WParam wParam, win::LParam lParam) {
    if (window != nullptr) {
        window->PostToDescendants(message, wParam, lParam);
    }
}

void PlayNamedSound(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    unsigned type = 0xFFFFFFFFu;
    if (upper == "ASTERISK") {
        type = 0x40;
    } else if (upper == "EXCLAMATION") {
        type = 0x30;
    } else if (upper == "HAND") {
        type = 0x10;
    } else if (upper == "QUESTION") {
        type = 0x20;
    } else if (upper == "OK" || upper == "DEFAULT") {
        type = 0;
    }
    win::MessageBeep(type);
}

int PlaySoundFile(const std::string& fileName) {
    if (fileName.empty()) {
        return 0;
    }
    return win::PlayWaveFile(fileName) ? 1 : 0;
}

int PlaySoundFile2(const std::string& fileName) { return PlaySoundFile(fileName); }

std::uint32_t GetImeCodePage() { return g_imeReader ? g_imeReader() : 0; }
void SetImeCodePageReader(std::function<std::uint32_t()> reader) { g_imeReader = std::move(reader); }

void ListBoxMoveState(const win::ListBox& listBox, int& canMoveUp, int& canMoveDown) {
    canMoveUp = 0;
    canMoveDown = 0;
    if (listBox.IsMultipleSelection()) {
        return;
    }
    int count = listBox.GetCount();
    int sel = listBox.GetCurSel();
    if (count <= 1 || sel < 0) {
        return;
    }
    canMoveUp = sel > 0 ? 1 : 0;
    canMoveDown = sel < count - 1 ? 1 : 0;
}

void SetMainToolBarsMode(int value) { g_toolBarsMode = value; }
int GetMainToolBarsMode() { return g_toolBarsMode; }

void RunAboutDialog(int programKind, win::Window* parent) {
    if (g_aboutRunner) {
        g_aboutRunner(programKind, parent);
        return;
    }
    // The template is added on the first call only; later calls find it. The program kind matters
    // only to a registered runner.
    if (win::Templates().Find(kAboutTemplate) == nullptr) {
        win::Templates().AddSource("core", kAboutTemplateText);
    }
    PlainAboutDialog dlg(parent);
    dlg.DoModal();
}

// Storing an empty function brings the plain box back.
void SetAboutDialogRunner(std::function<void(int, win::Window*)> runner) { g_aboutRunner = std::move(runner); }

}  // namespace vorla

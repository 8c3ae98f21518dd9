#include "shell/HtmlWindows.h"

#include <fstream>

#include "core/TextTable.h"
#include "platform/process/ProgramStart.h"
#include "platform/win/Styles.h"
#include "platform/win/Template.h"

namespace win = vorla::win;

namespace {

// 4060 is the one browser-and-Close template of the text display, the media link and
// the scan job information: one definition, so that every dialog of it has the same
// resizable window whichever registers it first.
constexpr const char* kTemplates = R"(
dialog 4060 TextDisplayDlg 106 67 350 250 caption "Text" font "Tahoma" 8 sysmenu thickframe
  html 6991 "" 5 5 285 240
  button 2 "Close" 295 231 50 14
end
dialog 4032 FlyingMsgDlg 0 0 240 80 caption ""
  static 6834 "" 6 6 228 10
  static 6849 "" 6 20 228 10
  static 6850 "" 6 34 228 10
  static 6851 "" 6 48 228 10
  static 6852 "" 6 62 228 10
end
)";

int EnsureTemplates(int id) {
    RegisterHtmlWindowTemplates();
    return id;
}

}  // namespace

void RegisterHtmlWindowTemplates() {
    if (win::Templates().Find(FlyingMsgDlg::kTemplate) == nullptr) {
        win::Templates().AddSource("html windows", kTemplates);
    }
}

namespace {

MediaLinkDlg::BrowserLauncher& Launcher() {
    static MediaLinkDlg::BrowserLauncher launcher;
    return launcher;
}

bool LaunchBrowser(const std::string& url) {
    if (Launcher()) {
        return Launcher()(url);
    }
    // One argument, no shell: the address cannot become a command.
    return vorla::platform::process::StartProgramWithArguments("xdg-open", {url}) >=
           vorla::platform::process::kStarted;
}

}  // namespace

bool HtmlDisplayView::CreateView(win::Window& parent, int id, const win::Rect& rect) {
    if (!Create("html", "", win::style::Child | win::style::Visible, rect, &parent, id)) {
        return false;
    }
    OnInitialUpdate();
    return true;
}

void HtmlDisplayView::OnInitialUpdate() {
    if (!url_.empty()) {
        Navigate(url_);
    }
}

void MediaLinkDlg::SetBrowserLauncher(BrowserLauncher launcher) {
    Launcher() = std::move(launcher);
}

MediaLinkDlg::MediaLinkDlg(win::Window* parent, std::string_view dialogKey, std::string_view url)
    : ABaseDialog(parent, dialogKey, EnsureTemplates(kTemplate)), url_(url) {}

bool MediaLinkDlg::IsOpenableAddress(std::string_view url) {
    const auto startsNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
            if (c != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (url.find_first_of(std::string_view("\r\n\t\0", 4)) != std::string_view::npos) {
        return false;
    }
    return startsNoCase("http://") || startsNoCase("https://");
}

bool MediaLinkDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    SetText(url_);
    // The view inside shows local files only; a record's address goes to the outside
    // browser, and only when it is a web address.
    if (IsOpenableAddress(url_)) {
        opened_ = LaunchBrowser(url_);
    } else {
        vorla::ShowMessage(this, "MEDIA_LINK_REFUSED", "s", {vorla::MessageArg(url_)});
    }
    return true;
}

FlyingMsgDlg::FlyingMsgDlg(win::Window* parent) : ABaseDialog(parent, "FlyingMsgDlg", EnsureTemplates(kTemplate)) {}

void FlyingMsgDlg::SetLines(const std::array<std::string, 5>& lines) {
    for (size_t i = 0; i < kLineIds.size(); ++i) {
        SetItemText(kLineIds[i], lines[i]);
    }
}

std::array<std::string, 5> FlyingMsgDlg::ReadLines(const std::string& path) {
    std::array<std::string, 5> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (size_t i = 0; i < lines.size() && std::getline(in, line); ++i) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        lines[i] = line.substr(0, 100);
    }
    return lines;
}

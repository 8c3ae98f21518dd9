/*
 * Shows a modal box with the client and server versions. The client version is found by scanning
 * the running program's own file for a stamp, while the server version comes from a request sent
 * as the box opens. Both go into one text line, and the box is then laid out around the measured
 * text and logo, so layout has to come last. The shell reaches the box through a runner callback,
 * which must be registered first.
 */
#include "shell/AboutDialog.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/BusyIndicator.h"
#include "core/ClientUtilities.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/ShellServices.h"


namespace win = vorla::win;

namespace {

// What starts the build's version stamp, which every program file that links the shell
// carries (cmake/VorlaTargets.cmake), so the About box and the utilities can read a
// program's version from its file.
constexpr char kStampMarker[] = "VorlaProductVersion=";

// The ids must match those the constructor adds and LayOut looks up. Positions here are only a
// start: LayOut moves every control and resizes the box, but keeps the text heights and the size
// of OK.
constexpr const char* kAboutTemplate = R"(
dialog 1000 AboutDlg 0 0 100 110 caption "About" sysmenu dlgframe
  bitmapbutton 6062 "" 1 1 173 43
  static 6043 "Name" 2 40 80 10 noprefix
  static 6047 "Version" 1 52 80 10 noprefix
  defbutton 1 "OK" 25 70 50 14 tabstop
end
)";

// How wide `control`'s text is drawn in its own font.
int DrawnWidth(win::Window* control) {
    // Without a device context the width counts as 0, and LayOut then falls back on the logo's
    // width.
    auto dc = control->GetClientContext();
    if (!dc)
        return 0;
    // Measuring without the control's own font selected would give a width that does not match
    // what is drawn.
    dc->SelectFont(control->GetFont());
    return dc->MeasureText(control->Text()).cx;
}

void EnsureTemplate() {
    if (win::Templates().Find(AboutDialog::kTemplate) == nullptr)
        win::Templates().AddSource("shell", kAboutTemplate);
}

}  // namespace

// Leaves `version` untouched unless it returns true, which takes a complete, valid stamp.
bool ReadProductVersion(const std::string& path, ProductVersion& version) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = kStampMarker;
    // The marker can occur without a version after it, as kStampMarker itself does in this
    // program, so a failed match moves on to the next one.
    for (auto at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
        const auto end = bytes.find(';', at);
        // The 64 bytes count from the start of the marker, so a distant semicolon in unrelated
        // data is not taken as the end of a stamp.
        if (end == std::string::npos || end - at > 64)
            continue;
        const std::string text = bytes.substr(at + marker.size(), end - at - marker.size());
        ProductVersion v;
        char tail = 0;
        if (std::sscanf(text.c_str(), "%d.%d.%d.%d%c", &v.major, &v.minor, &v.build, &v.privatePart, &tail) ==
                4 &&
            v.major >= 0 && v.major <= 0xFFFF && v.minor >= 0 && v.minor <= 0xFFFF && v.build >= 0 &&
            v.build <= 0xFFFF && v.privatePart >= 0 && v.privatePart <= 0xFFFF) {
            version = v;
            return true;
        }
    }
    return false;
}

// A result of 0 means either that no version could be read or that the major version really is 0.
int GetProductMajorVersion(const std::string& path) {
    ProductVersion version;
    return ReadProductVersion(path, version) ? version.major : 0;
}

std::string FormatClientVersion(const ProductVersion& v) {
    char text[64];
    if (v.privatePart != 0)
        std::snprintf(text, sizeof text, "%d.%d.%d (%d)", v.major, v.minor, v.build, v.privatePart);
    else
        std::snprintf(text, sizeof text, "%d.%d.%d", v.major, v.minor, v.build);
    return text;
}

std::string OwnProgramFile() {
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string();
    return std::string(path, static_cast<std::size_t>(n));
}

AboutDialog::AboutDialog(win::Window* parent) : ABaseDialog(parent, "AboutDlg", kTemplate), owner_(parent) {
    EnsureTemplate();
    AddStatic(6043);
    AddStatic(6047);
    AddButton(1);
    AddButton(6062);
}

bool AboutDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    if (win::MainWindow() == nullptr) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    vorla::requests::RequestResult result;
    auto& request = vorla::requests::C0188Request::Instance();
    vorla::BeginServerWait();
    request.Execute(result, std::string(vorla::requests::kVersionServerLibrary));
    // The wait ends before the result is examined, so it is over by the time an error is shown.
    vorla::EndServerWait();
    if (result.status == 0) {
        serverVersion_ = request.GetRecord().serverVersion;
        while (!serverVersion_.empty() && serverVersion_.back() == ' ') serverVersion_.pop_back();
    } else {
        // A failed request does not close the box; it still opens with the client version.
        vorla::ShowRequestError(this, result, true);
    }
    ProductVersion version;
    if (ReadProductVersion(OwnProgramFile(), version))
        clientVersion_ = FormatClientVersion(version);
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        const std::string format = texts->GetControlText("AboutDlg", "Static", "Version", "s s");
        SetItemText(6047, vorla::FormatWithArgs(format, {clientVersion_, serverVersion_}, 1000));
    }
    if (auto* logo = dynamic_cast<win::Button*>(Child(6062)))
        logo->SetImages(ShellImagePath(20100), "", "", "");
    // Needs the final version text and the logo image in place, since it measures both controls.
    LayOut();
    // The keyboard on OK, so that Enter closes the box (the logo is a picture, not a
    // button a person presses).
    if (win::Window* ok = Child(win::cmd::Ok)) {
        ok->SetFocus();
        return false;
    }
    return true;
}

// The logo on top, the name and the version line below it, OK centred underneath; the
// box fits around them (as wide as the logo, or the version line where it is longer) and stands in the middle of its owner (of the screen without one),
// so that it opens where the user looks, also when the frame is not maximised.
void AboutDialog::LayOut() {
    win::Window* logo = Child(6062);
    win::Window* name = Child(6043);
    win::Window* version = Child(6047);
    win::Window* ok = Child(win::cmd::Ok);
    if (!logo || !name || !version || !ok)
        return;
    // Sizes are read before anything moves. The logo and OK keep theirs; the two texts keep only
    // their height.
    const int L = logo->WindowRect().Width(), H = logo->WindowRect().Height();
    const int h1 = name->WindowRect().Height(), h2 = version->WindowRect().Height();
    const int w = ok->WindowRect().Width(), h3 = ok->WindowRect().Height();
    const int y = std::max(H + 25, H + h1 + h2 + 30);
    // The name starts 5 further right than the version line, hence its larger allowance.
    const int text = std::max(DrawnWidth(name) + 5, DrawnWidth(version) + 4);
    const int room = std::max(L, text);
    // With a logo 200 wide and text needing 260, room is 260, width is 270 and the logo starts at
    // 5 + 30 = 35.
    const int width = room + 10;
    const bool mirrored = GetLanguageList() && GetLanguageList()->GetCurrentDirection() == 'R';
    auto place = [&](win::Window* control, win::Rect r) {
        // Right-to-left languages flip each rectangle within the width: at width 210, 10..205
        // becomes 5..200.
        if (mirrored)
            r = {width - r.right, r.top, width - r.left, r.bottom};
        control->Move(r);
    };
    place(logo, {5 + (room - L) / 2, 5, 5 + (room - L) / 2 + L, 5 + H});
    place(name, {10, H + 10, 5 + room, H + 10 + h1});
    place(version, {5, H + h1 + 15, 5 + room, H + h1 + 15 + h2});
    place(ok, {width / 2 - w / 2, y, width / 2 - w / 2 + w, y + h3});
    // The controls are placed in client coordinates, so the frame and caption are added to get the
    // outer size.
    const win::Rect outer = WindowRect(), inner = ClientRect();
    const int boxWidth = width + (outer.Width() - inner.Width());
    const int boxHeight = y + h3 + 5 + (outer.Height() - inner.Height());
    if (owner_ != nullptr && owner_->IsWindow() && owner_->IsVisible()) {
        const win::Rect o = owner_->WindowRect();
        const int left = o.left + (o.Width() - boxWidth) / 2, top = o.top + (o.Height() - boxHeight) / 2;
        Move({left, top, left + boxWidth, top + boxHeight});
    } else {
        // The new size is set at the present corner first, so that centring works with the final
        // size.
        Move({outer.left, outer.top, outer.left + boxWidth, outer.top + boxHeight});
        CenterOnScreen();
    }
}

void RegisterAboutDialog() {
    vorla::SetAboutDialogRunner([](int, win::Window* parent) {
        AboutDialog dialog(parent);
        dialog.DoModal();
    });
}

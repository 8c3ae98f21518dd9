/*
 * Runs a modal window around an embedded HTML view, in one of two modes fixed at construction: a
 * preview with three buttons below the view, or a browser with tool bar and address field.
 * OnInitDialog attaches the view, places the window, sets up the mode's controls and makes the
 * first navigation. Navigate, Back, Forward and Refresh end in Notify, which feeds the view's
 * state into the tool bar and address field by calling the notice handlers directly. tools_ stays
 * null in preview mode, so the handlers shared by both modes test it first.
 */
#include "print/jobs/ABrowserDlg.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FullText.h"
#include "forms/MainStatusBar.h"
#include "forms/VorlaEdit.h"
#include "forms/WindowPlacement.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageMap.h"
#include "platform/win/WindowShapes.h"
#include "print/jobs/PrintBrowser.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::WParam;

namespace {
// Looks up a key such as ABrowserDlg.Btn.Print. The table's text counts only when the status stays
// 0 and the text is not empty; otherwise, and when there is no table, the caller's fallback is
// returned.
std::string DlgText(std::string_view control, std::string_view attribute, std::string_view fallback) {
    if (vorla::TextTable* t = vorla::GetTextTable()) {
        int status = 0;
        std::string key = "ABrowserDlg." + std::string(control) + "." + std::string(attribute);
        const std::string& text = t->GetText(key, "window.dat", &status, 1);
        if (status == 0 && !text.empty())
            return text;
    }
    return std::string(fallback);
}
constexpr const char* kCannotFindServer = "Cannot find server";
}  // namespace

std::string ABrowserDlg::ToolBarPicture(int command) {
    std::string path;
    MakeCommonPath(path, {"Bmp", "Images", std::to_string(kToolBarPictures) + "_" + std::to_string(command) + ".png"});
    return path;
}

// The comma expression registers the print templates before kTemplate is handed to the base class,
// which is constructed ahead of the members.
ABrowserDlg::ABrowserDlg(vorla::win::Window* parent, std::string address, bool preview)
    : ABaseDialog(parent, "ABrowserDlg", (RegisterPrintJobTemplates(), kTemplate)),
      address_(std::move(address)),
      preview_(preview) {
    AddStatic(kAddressLabel);
    AddButton(kHelp);
    AddButton(kGo);
    AddButton(kCloseAll);
    AddButton(vorla::win::cmd::Ok);
    AddButton(vorla::win::cmd::Cancel);
    AddEdit(kAddress, AWebBrowser2::kMaxPath);
}

const vorla::win::MessageMap& ABrowserDlg::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {vorla::win::MapMessage(vorla::win::msg::Size, &ABrowserDlg::OnSizeMessage),
         vorla::win::MapCommand(kBack, &ABrowserDlg::OnBack),
         vorla::win::MapCommand(kForward, &ABrowserDlg::OnForward),
         vorla::win::MapCommand(kStop, &ABrowserDlg::OnStop),
         vorla::win::MapCommand(kPrint, &ABrowserDlg::PrintPage),
         vorla::win::MapCommand(kRefresh, &ABrowserDlg::OnRefresh),
         vorla::win::MapCommand(kGo, &ABrowserDlg::OnGo),
         vorla::win::MapCommand(kCloseAll, &ABrowserDlg::OnCloseAll)}};
    return map;
}

bool ABrowserDlg::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    // The view must be attached before the Navigate and Layout calls at the end: Layout places
    // nothing while the view has no handle.
    browser_.Attach(*this, kBrowser);
    vorla::win::SetWindowIconFile(*this, ShellImagePath(kIcon));
    std::string where;
    // At least one character: an absent key keeps the default.
    ReadGuiSysSetting("DialogLocation", "ABrowserDlg", "Center", where, 100, 1, 0);
    if (where == "Center") {
        // Over the main window's client area (its MDI client when it has one), whoever
        // owns the dialog; the whole screen when that area is empty.
        Rect r{};
        vorla::win::Window* p = vorla::win::MainWindow();
        if (auto* frame = dynamic_cast<vorla::win::MdiFrame*>(p); frame != nullptr && frame->MdiClient() != nullptr)
            p = frame->MdiClient();
        // Without a main window the parent stands in. With neither, r stays all zero and the test
        // below picks the whole screen.
        if (p == nullptr)
            p = ParentWindow();
        if (p != nullptr) {
            Rect c = p->ClientRect();
            // ClientRect is relative to the window's own client area, so both corners are
            // converted to screen coordinates before they can place the dialog.
            auto tl = p->ClientToScreen({c.left, c.top});
            auto br = p->ClientToScreen({c.right, c.bottom});
            r = {tl.x, tl.y, br.x, br.y};
        }
        if (r.right - r.left <= 0 || r.bottom - r.top <= 0) {
            vorla::win::Size s = vorla::win::FullScreenSize();
            r = {0, 0, s.cx, s.cy};
        }
        Move(r);
    } else {
        CenterWindowBySetting(*this, "ABrowserDlg", "DialogLocation");
    }
    SetText(preview_ ? DlgText("Title", "Preview", "Print Preview") : DlgText("Title", "Browser", "Browser"));
    // Preview reuses the template's Ok and Cancel buttons as Print and Close. CloseAll belongs to
    // this mode alone and is hidden in the other.
    if (preview_) {
        for (int id : {kAddressLabel, kHelp, kAddress, kGo, kLine})
            if (auto* w = Item(id))
                w->Show(false);
        SetItemText(vorla::win::cmd::Ok, DlgText("Btn", "Print", "Print"));
        SetItemText(vorla::win::cmd::Cancel, DlgText("Btn", "Close", "Close"));
        SetItemText(kCloseAll, DlgText("Btn", "CloseAll", "Close All"));
    } else {
        // The bar's pictures are the strip of bar 160, one file per command.
        tools_ = std::make_unique<vorla::win::ToolBar>();
        // loaded carries the first failure through the block: after it no further button is added,
        // and the dialog ends with Cancel.
        bool loaded = tools_->CreateBar(*this, kToolBar);
        if (loaded)
            tools_->SetButtonSize(16 + 8, 15 + 7);
        // An id of 0 stands for a separator, here between Stop and Print.
        const std::pair<int, const char*> buttons[] = {
            {kBack, "Back"}, {kForward, "Forward"}, {kRefresh, "Refresh"}, {kStop, "Stop"}, {0, ""}, {kPrint, "Print"}};
        for (const auto& [id, tip] : buttons) {
            if (!loaded)
                break;
            if (id == 0) {
                tools_->AddSeparator();
                continue;
            }
            // The bar shows the picture alone; a picture that cannot be read fails the bar.
            tools_->AddButton(id, tip, ToolBarPicture(id));
            loaded = tools_->SetButtonImage(id, ToolBarPicture(id));
        }
        if (!loaded) {
            EndDialog(vorla::win::cmd::Cancel);
            // Leaving here also skips the first navigation and the layout.
            return false;
        }
        SetItemText(vorla::win::cmd::Ok, DlgText("Btn", "OK", "OK"));
        SetItemText(vorla::win::cmd::Cancel, DlgText("Btn", "Cancel", "Cancel"));
        if (auto* w = Item(kCloseAll))
            w->Show(false);
    }
    // Navigation waits until the controls exist, because its notices write to the tool bar and the
    // address field.
    Navigate(address_);
    Layout();
    return true;
}

// Stop is enabled before the load, and Notify reaches OnDownloadComplete, which can disable it
// again. Success is judged there from the ready state and page name, not from a result of
// NavigateAnsi.
void ABrowserDlg::Navigate(const std::string& address) {
    OnDownloadBegin();
    browser_.NavigateAnsi(address);
    Notify();
}

// The layer's view loads at once: its notices follow each navigation directly.
void ABrowserDlg::Notify() {
    OnCommandStateChange(1, browser_.LocationUrl().empty() ? false : true);
    OnCommandStateChange(2, true);
    OnDownloadComplete();
}

void ABrowserDlg::OnDownloadBegin() {
    if (tools_)
        tools_->SetButtonState(kStop, true, false);
}

// Command 1 stands for Forward and 2 for Back; other numbers change nothing.
void ABrowserDlg::OnCommandStateChange(int command, bool enable) {
    if (!tools_)
        return;
    if (command == 1)
        tools_->SetButtonState(kForward, enable, false);
    else if (command == 2)
        tools_->SetButtonState(kBack, enable, false);
}

// A page counts as loaded when the ready state is at least 2 and its name is not the failure
// title. Otherwise address_ and the address field keep what they held, so a mistyped address can
// be corrected.
void ABrowserDlg::OnDownloadComplete() {
    int state = browser_.GetReadyState();
    std::string name = browser_.GetLocationName();
    if (state >= 2 && name != kCannotFindServer) {
        std::string url = browser_.GetLocationURL();
        if (url.size() >= 3 && url.substr(url.size() - 3).find('/') != std::string::npos)
            url.pop_back();
        address_ = url;
        SetItemText(kAddress, address_);
    }
    // Stop stays enabled in one case: the state is below 2 and the name is not the failure title.
    // State 1 with "Cannot find server" therefore disables it, since nothing is left to stop.
    if (tools_ && !(state < 2 && name != kCannotFindServer))
        tools_->SetButtonState(kStop, false, false);
}

void ABrowserDlg::PrintPage() {
    browser_.ExecWB(AWebBrowser2::kCommandPrint, AWebBrowser2::kPromptUser);
}

// In preview this button is Print and must not reach EndDialog. In browser mode it closes the
// window, and the caller can still read Address().
void ABrowserDlg::OnOK() {
    if (preview_)
        PrintPage();
    else
        EndDialog(vorla::win::cmd::Ok);
}

bool ABrowserDlg::PreTranslateMessage(vorla::win::Message& message) {
    // Only Return's key-down in the address field is Go; its other messages pass.
    if (!preview_ && message.id == vorla::win::msg::KeyDown && message.wParam == vorla::win::vk::Return) {
        vorla::win::Window* edit = Item(kAddress);
        // With the focus elsewhere, Return goes on to the base class. Returning true marks the key
        // as used up, so it does not also act as the dialog's default key.
        if (edit != nullptr && edit->HasFocus()) {
            OnGo();
            return true;
        }
    }
    return ABaseDialog::PreTranslateMessage(message);
}

void ABrowserDlg::OnGo() {
    if (preview_)
        return;
    std::string text = ItemText(kAddress);
    // An emptied field is no request to navigate: the last address is put back.
    if (text.empty()) {
        SetItemText(kAddress, address_);
        return;
    }
    // Stored before the load, so the typed address survives a failure; after a successful load
    // OnDownloadComplete replaces it with the view's own URL.
    address_ = text;
    Navigate(address_);
}

// Back, Forward and Refresh do not enable Stop first as Navigate does; Notify afterwards brings
// the address field up to date.
void ABrowserDlg::OnBack() {
    browser_.GoBack();
    Notify();
}
void ABrowserDlg::OnForward() {
    browser_.GoForward();
    Notify();
}
void ABrowserDlg::OnRefresh() {
    browser_.Refresh();
    Notify();
}
void ABrowserDlg::OnStop() {
    browser_.Stop();
    if (tools_)
        tools_->SetButtonState(kStop, false, false);
}

LResult ABrowserDlg::OnSizeMessage(WParam, LParam) {
    LResult r = Default();
    Layout();
    return r;
}

void ABrowserDlg::Layout() {
    Rect c = ClientRect();
    // A size message may arrive before the view is attached, so nothing is placed until both the
    // view and Cancel exist.
    auto* cancel = Item(vorla::win::cmd::Cancel);
    if (cancel == nullptr || browser_.Handle() == 0)
        return;
    // Cancel's size is the measure for the other buttons. Only its width and height are used, so
    // screen coordinates do no harm here.
    Rect b = cancel->WindowRect();
    int bw = b.right - b.left, bh = b.bottom - b.top;
    int w = c.right - c.left, h = c.bottom - c.top;
    // Positions are worked out left to right and mirrored for a right-to-left language.
    const LanguageList* languages = GetLanguageList();
    bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    auto place = [&](vorla::win::Window* control, Rect r) {
        if (control == nullptr)
            return;
        // With w = 600, a control at 10..85 goes to 515..590; top and bottom stay.
        if (rtl)
            r = {w - r.right, r.top, w - r.left, r.bottom};
        control->Move(r);
    };
    if (preview_) {
        // A client area narrower than six buttons is widened by what it lacks: with bw = 80 and w
        // = 400 the window grows by 80. The return leaves the placing to the size message that the
        // move brings.
        if (w < 6 * bw) {
            Rect wr = WindowRect();
            Move({wr.left, wr.top, wr.left + (wr.right - wr.left) + (6 * bw - w), wr.bottom});
            return;
        }
        int browserBottom = h - bh - 15;
        place(&browser_, {5, 5, w - 5, browserBottom});
        int y = browserBottom + 10;
        // With w = 800 and bw = 80, Print takes 160..240, Close 360..440 and CloseAll, one and a
        // half buttons wide, 480..600. The row ends 5 above the bottom edge.
        place(Item(vorla::win::cmd::Ok), {w / 4 - bw / 2, y, w / 4 + bw - bw / 2, y + bh});
        place(cancel, {w / 2 - bw / 2, y, w / 2 - bw / 2 + bw, y + bh});
        place(Item(kCloseAll), {3 * w / 4 - bw * 3 / 2, y, 3 * w / 4, y + bh});
        return;
    }
    int top = tools_ ? tools_->BarHeight() : 0;
    if (tools_)
        place(tools_.get(), {0, 0, w, top});
    int row = top + 5;
    place(Item(kAddressLabel), {10, row + 3, 75, row + 23});
    place(Item(kGo), {w - bw - 10, row, w - 10, row + bh});
    // The address's full-text button stands beside it: the edit leaves it room before Go.
    int addressEnd = w - bw - 15;
    if (auto* address = dynamic_cast<VorlaEdit*>(Item(kAddress)))
        if (vorla::win::Window* button = address->GetFullTextButton())
            addressEnd -= button->WindowRect().Width();
    place(Item(kAddress), {80, row, addressEnd, row + bh});
    int bodyTop = row + bh + 10;
    int column = bw + 20;
    place(&browser_, {10, bodyTop, w - column - 10, h - 10});
    place(Item(kLine), {w - column - 5, bodyTop, w - column - 3, h - 10});
    place(Item(vorla::win::cmd::Ok), {w - bw - 10, bodyTop, w - 10, bodyTop + bh});
    // Help and Cancel are counted up from the bottom edge with 5 between them, while Ok stays
    // level with the top of the view.
    place(Item(kHelp), {w - bw - 10, h - 2 * bh - 15, w - 10, h - bh - 15});
    place(cancel, {w - bw - 10, h - bh - 10, w - 10, h - 10});
}

int RunPreviewDialog(const std::string& file) {
    ABrowserDlg dialog(nullptr, file, true);
    return dialog.DoModal();
}

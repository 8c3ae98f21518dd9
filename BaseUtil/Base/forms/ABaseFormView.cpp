/*
 * Runs a form made from a dialog template: it owns the form's controls through controls_, keeps
 * their layout in resizer_ and holds per-control data in records_. CreateView makes the window,
 * fixes the size the controls are anchored to and runs OnInitialUpdate, so controls have to be
 * registered before that. After that, messages drive the form: a tab change shows one screen, a
 * size change repositions, a language change mirrors and rewrites the texts, and a value change
 * enables linked buttons. The same form can live in a frame or in a pane of an ABaseFormDlg, and
 * hostedMode_ decides which of the two hosts it talks to.
 */
#include "forms/ABaseFormView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormDlg.h"
#include "forms/AScreenDialog.h"
#include "forms/ADlgSplitter.h"
#include "forms/ATabBrowser.h"
#include "forms/BubbleMsg.h"
#include "forms/ControlSeams.h"
#include "forms/FontTable.h"
#include "forms/FormPropertiesDlg.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"
#include "commands/AccelTable.h"
#include "commands/HelpTopics.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Point;
using vorla::win::Rect;
using vorla::win::Window;
using vorla::win::WParam;
namespace msg = vorla::win::msg;
namespace style = vorla::win::style;

namespace {

// The form's bubble, made hidden in the form's font the first time a position needs it
// (nothing while the form has no window).
void MakeBubbleOnce(std::unique_ptr<BubbleMsg>& bubble, vorla::win::Window& form, const vorla::win::Font& font) {
    // An existing bubble is kept, so callers may ask each time a position is used.
    if (bubble) {
        return;
    }
    auto made = std::make_unique<BubbleMsg>();
    // A Create that returns 0 leaves the pointer empty; the next call then tries again, which is
    // how a form that had no window earlier still gets its bubble.
    if (made->Create(&form) != 0) {
        made->SetBubbleFont(font);
        made->Hide();
        bubble = std::move(made);
    }
}

constexpr int kBubbleMargin = BubbleMsg::kTextMargin;
// Pixels for one scroll step in ScrollIntoView, and also the margin it tries to leave between the
// control and the edge of the view.
constexpr int kScrollStep = 10;

// A browser control with such a rectangle is taken as collapsed, meaning it belongs to a screen
// that is not shown; ShowScreen and MirrorForm both rely on this.
bool IsEmptyRect(const Rect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// Gives an empty string when no text table is loaded, so callers need no test of their own.
std::string TextFor(std::string_view dialog, std::string_view control, std::string_view attribute) {
    vorla::TextTable* table = vorla::GetTextTable();
    return table != nullptr ? table->GetControlText(dialog, control, attribute, "") : std::string();
}

}  // namespace

ABaseFormView::ABaseFormView(std::string_view name, int templateId)
    : FormWindow(templateId), font_(MakeWindowFont()), accelerators_(std::make_unique<AccelTable>()) {
    controls_.SetOwnerName(name);
    // Starting from the current code lets ApplyLanguage return early until the language or its
    // direction differs from what the form was built with.
    if (const LanguageList* languages = GetLanguageList()) {
        languageCode_ = languages->GetCurrentCode();
    }
}

ABaseFormView::ABaseFormView() : FormWindow(-1), accelerators_(std::make_unique<AccelTable>()) {}

ABaseFormView::~ABaseFormView() {
    // The controls and the bubble go before the form's own window.
    bubble_.reset();
    controls_.Clear();
    accelerators_.reset();
}

const vorla::win::MessageMap& ABaseFormView::ClassMessageMap() {
    // Built once and shared by all forms; messages without an entry here go on to the map of
    // FormWindow named first. Both scroll directions share one handler.
    static const vorla::win::MessageMap map{
        &FormWindow::ClassMessageMap(),
        {
            vorla::win::MapMessage(msg::Size, &ABaseFormView::OnSize),
            vorla::win::MapMessage(msg::VScroll, &ABaseFormView::OnScroll),
            vorla::win::MapMessage(msg::HScroll, &ABaseFormView::OnScroll),
            vorla::win::MapMessage(msg::MouseActivate, &ABaseFormView::OnMouseActivate),
            vorla::win::MapMessage(msg::Help, &ABaseFormView::OnHelp),
            vorla::win::MapMessage(msg::ShowWindow, &ABaseFormView::OnShowWindow),
            vorla::win::MapMessage(msg::LanguageChanged, &ABaseFormView::OnLanguageChanged),
            vorla::win::MapMessage(msg::LibraryChanged, &ABaseFormView::OnReloadMessage),
            vorla::win::MapMessage(msg::ValueChanged, &ABaseFormView::OnControlChanged),
            vorla::win::MapMessage(msg::PaneHeight, &ABaseFormView::OnPaneHeightMessage),
            vorla::win::MapCommand(vorla::win::cmd::Cancel, &ABaseFormView::OnCancelCommand),
        }};
    return map;
}

// --- Creation and the initial update ----------------------------------------------------

bool ABaseFormView::CreateView(Window& parent, int id, const Rect& rect) {
    // Without a window nothing else runs, so OnInitialUpdate may count on the form's window being
    // there.
    if (!CreateForm(parent, id, rect)) {
        return false;
    }
    // The controls are anchored against the size the form has now, whatever size the
    // window passed through while it was made.
    Rect client = ClientRect();
    // An empty size is not accepted as reference: referenceSizeSet_ then stays as it was and
    // OnSize picks the reference later. This has to come before OnInitialUpdate, which copies the
    // reference into the initial size.
    if (client.Width() > 0 && client.Height() > 0) {
        resizer_.referenceWidth = client.Width();
        resizer_.referenceHeight = client.Height();
        referenceSizeSet_ = true;
    }
    OnInitialUpdate();
    return true;
}

void ABaseFormView::OnInitialUpdate() {
    // A repeated call does none of the set-up again. It takes the present client size as the new
    // reference and records the present place of each live control, so later resizing starts from
    // the layout as it stands now.
    if (initialised_) {
        Rect client = ClientRect();
        resizer_.referenceWidth = client.Width();
        resizer_.referenceHeight = client.Height();
        for (int i = 0; i < controls_.Count(); ++i) {
            Window* c = controls_.EntryAt(i).control.get();
            if (c != nullptr && c->IsWindow()) {
                resizer_.RecordControl(*c);
            }
        }
        return;
    }
    RegisterTemplateShades(*this, *this);
    controls_.BindToChildren(*this);
    // Set before the mismatch check below can return, so a form that fails the check still takes
    // the short branch on a later call.
    initialised_ = true;
    initialWidth_ = resizer_.referenceWidth;
    initialHeight_ = resizer_.referenceHeight;
    controls_.ApplyFontsAndTexts(*this, font_, ControlTable::TextRules::FormView);
    UpdateScreenTitles();
    ::ApplySizeFactor(*this, controls_, resizer_);
    // Once the resizer knows one control it has to know every registered one. The first missing id
    // is reported in a message box and the set-up stops there: no screen keys, no first tab, no
    // mode text and no AddToResizer.
    if (resizer_.EntryCount() > 0) {
        for (int i = 0; i < controls_.Count(); ++i) {
            int id = controls_.EntryAt(i).id;
            if (!resizer_.HasControlId(id)) {
                std::string text = "Dialog: " + Name() + "\nMismatch in AddToResizer:\nControl ID = " + std::to_string(id);
                vorla::win::MessageBox(this, text, "", vorla::win::mb::Ok);
                return;
            }
        }
    }
    AddScreenAccelerators();
    std::string value;
    ReadSetting("FirstTab", Name(), "0", value, 4, 1, 0);
    int n = std::atoi(value.c_str());
    // The setting counts tabs from one and firstScreen_ from zero: "3" gives 2 and "1" gives 0.
    // The default "0", or text that is no number, stays 0.
    firstScreen_ = n > 0 ? n - 1 : n;
    // Type 0 has no text of its own, so this clears whatever mode text the previous form left in
    // the frame.
    ShowModeText(0);
    AddToResizer();
}

// --- Registration -----------------------------------------------------------------------

void ABaseFormView::SetWindowTextAnsi(std::string_view text) { SetText(text); }

Window* ABaseFormView::GetControl(int id, int expectedKind) { return controls_.Get(id, expectedKind, this); }

int ABaseFormView::AddControl(int id, std::unique_ptr<Window> control, int kind) {
    int before = controls_.Count();
    int result = controls_.Add(id, std::move(control), kind, this);
    // The growth of the table, not the returned value, tells whether the control was taken. A
    // control that was not added gets no record, so records_ holds no entry for it from here.
    if (controls_.Count() > before) {
        records_.push_back(FormControlRecord{id});
    }
    return result;
}

int ABaseFormView::AddTabCtrl(int id, int screens) {
    auto tabs = std::make_unique<AScreenTabCtrl>(this, screens);
    // The table takes ownership in AddControl, so a plain pointer is kept back before the move. It
    // becomes screenTabs_ only if the table grew; otherwise the object may already be gone.
    AScreenTabCtrl* raw = tabs.get();
    int before = controls_.Count();
    int result = AddControl(id, std::move(tabs), BDLG_TAB_CTRL);
    if (controls_.Count() > before) {
        screenTabs_ = raw;
    }
    return result;
}

// The pointer leads into records_ and is good only until a record is added, since the vector may
// then move its elements.
FormControlRecord* ABaseFormView::FindRecord(int controlId) {
    for (FormControlRecord& r : records_) {
        if (r.controlId == controlId) {
            return &r;
        }
    }
    return nullptr;
}

// --- Screens ------------------------------------------------------------------------------

int ABaseFormView::SetControlScreen(int controlId, int screen) {
    // The control's window has to exist already; an id without a child window is reported and gets
    // no record.
    if (Child(controlId) == nullptr) {
        return vorla::ReportFrameworkError(this, "GetControlError", "d s", {controlId, std::string()});
    }
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].controlId == controlId) {
            records_[i].screen = screen;
            return static_cast<int>(i);
        }
    }
    // A template control that was never registered through AddControl gets its record here, which
    // brings it under ShowScreen and SetFormEnabled as well.
    records_.push_back(FormControlRecord{controlId, screen});
    return 1;
}

void ABaseFormView::ShowScreen(int screen) {
    HideBubbleMessage();
    ScrollToReadingStart(languageDirection_ == 'R');
    // Leaves before drawing is switched off below, so the two SetRedraw messages stay paired.
    if (records_.empty()) {
        return;
    }
    // Only what changes is touched: a control already shown (or hidden) is left as it is;
    // the form is drawn once, after the switch.
    Send(msg::SetRedraw, 0);
    // Tests the control's own style bit. The platform's visibility test also counts the parents
    // and would call every control hidden while the form itself is hidden.
    auto show = [](Window& c, bool on) {
        if (((c.Style() & style::Visible) != 0) != on) {
            c.Show(on);
        }
    };
    // With screen 1 asked for, a record of screen 1 is shown, one of screen 0 is hidden, and one
    // marked kUntouched keeps its state whatever the screen.
    for (const FormControlRecord& r : records_) {
        Window* c = r.controlId != -1 ? Child(r.controlId) : nullptr;
        if (c == nullptr || r.screen == form_screen::kUntouched) {
            continue;
        }
        // Browsers are switched by size rather than by visibility: collapsed when their screen
        // goes, moved back to the rectangle saved in the resizer when it returns.
        bool browser = IsBrowserControl(c);
        if (r.screen == form_screen::kHidden) {
            browser ? CollapseBrowser(*c) : show(*c, false);
        } else if (r.screen == form_screen::kEvery) {
            // A browser that belongs to every screen already has its place, so it is left alone.
            if (!browser) {
                show(*c, true);
            }
        } else if (r.screen == screen) {
            browser ? c->Move(resizer_.GetSavedRect(*c), true) : show(*c, true);
        } else if (browser) {
            // One that is already collapsed is not collapsed a second time.
            if (!IsEmptyRect(c->WindowRect())) {
                CollapseBrowser(*c);
            }
        } else {
            show(*c, false);
        }
    }
    Send(msg::SetRedraw, 1);
    // Focus moves only for the first pane of an active splitter, so changing the screen of a form
    // in another pane does not pull the focus away from where the user is working.
    if (IsFirstPaneOfActiveSplitter()) {
        FocusFirstControl();
    }
}

// Knows two kinds of parent, the dialog splitter and the frame's multi-view splitter. A form
// outside both gives false, unlike in IsReloadTarget, where such a form counts as the target.
bool ABaseFormView::IsFirstPaneOfActiveSplitter() {
    Window* parent = Parent();
    if (parent == nullptr) {
        return false;
    }
    if (auto* dlgSplitter = dynamic_cast<ADlgSplitter*>(parent)) {
        std::optional<vorla::win::SplitterPanePos> pos = dlgSplitter->PaneOf(*this);
        return pos && pos->row == 0 && pos->column == 0 && dlgSplitter->HighlightActive();
    }
    FrameServices* frame = GetFrameServices();
    if (frame != nullptr && frame->IsMultiViewSplitter(*parent)) {
        std::optional<SplitterPane> pane = frame->FindViewPane(*parent, *this);
        return pane && pane->row == 0 && pane->column == 0 && frame->HasActivePane(*parent);
    }
    return false;
}

// By the screen count, which the tabs follow: a new count takes its keys before its tabs
// are inserted.
void ABaseFormView::AddScreenAccelerators() {
    // A form with a single screen has nothing to switch to and takes no keys.
    if (screenTabs_ == nullptr || screenTabs_->ScreenCount() < 2) {
        return;
    }
    for (int i = 0; i < screenTabs_->ScreenCount(); ++i) {
        char key[32];
        // The key counts from one and the command from zero: i = 0 gives "Alt+[1]" for
        // kFormScreenCommandFirst, i = 2 gives "Alt+[3]" for that value plus 2.
        std::snprintf(key, sizeof key, "Alt+[%d]", i + 1);
        accelerators_->Add(kFormScreenCommandFirst + i, key, false);
    }
    accelerators_->Rebuild();
}

void ABaseFormView::RemoveScreenAccelerators() {
    // Has to run while the tab control still reports the old screen count, because that count
    // decides which commands are removed. Going from 4 screens to 2 first would leave the keys of
    // the last two in the table.
    if (screenTabs_ == nullptr || screenTabs_->ScreenCount() < 2) {
        return;
    }
    for (int i = 0; i < screenTabs_->ScreenCount(); ++i) {
        accelerators_->RemoveCommand(kFormScreenCommandFirst + i);
    }
    accelerators_->Rebuild();
}

bool ABaseFormView::OnCommand(int id, int code, vorla::win::WindowHandle control, LResult& result) {
    // Code 1 marks a command that came from an accelerator. The upper bound is the number of tabs
    // actually inserted: with 3 tabs the ids kFormScreenCommandFirst to kFormScreenCommandFirst +
    // 2 are accepted.
    if (code == 1 && screenTabs_ != nullptr && screenTabs_->GetItemCount() >= 2 && id >= kFormScreenCommandFirst &&
        id < kFormScreenCommandFirst + screenTabs_->GetItemCount()) {
        screenTabs_->SelectTab(id - kFormScreenCommandFirst);
    }
    // The command goes on to the base class even after a tab was selected.
    return FormWindow::OnCommand(id, code, control, result);
}

bool ABaseFormView::IsEnabledControl(int id) const {
    const vorla::win::Window* w = Child(id);
    // A missing control counts as disabled.
    return w != nullptr && w->IsEnabled();
}

void ABaseFormView::EnableControl(int id, bool enable) {
    if (vorla::win::Window* w = Child(id)) {
        w->Enable(enable);
    }
}

bool ABaseFormView::IsOn(int id) const {
    const auto* b = dynamic_cast<const vorla::win::Button*>(Child(id));
    // A missing control, or one that is not a button, counts as off; any check state other than 0
    // counts as on.
    return b != nullptr && b->GetCheck() != 0;
}

void ABaseFormView::SetOn(int id, bool on) {
    if (auto* b = dynamic_cast<vorla::win::Button*>(Child(id))) {
        b->SetCheck(on ? 1 : 0);
    }
}

void ABaseFormView::SetFormEnabled(int enable) {
    HideBubbleMessage();
    // The test for an unchanged state protects the saved states: disabling twice in a row would
    // record the controls as disabled by the first pass, and enabling would then bring none of
    // those back.
    if (enable == enabled_ || records_.empty()) {
        return;
    }
    enabled_ = enable;
    if (screenTabs_ != nullptr && screenTabs_->IsWindow()) {
        screenTabs_->Enable(enable != 0);
        screenTabs_->Invalidate();
    }
    for (FormControlRecord& r : records_) {
        Window* c = r.controlId != -1 ? Child(r.controlId) : nullptr;
        if (c == nullptr) {
            continue;
        }
        if (enable == 0) {
            // Remembers the state from before the form was disabled. A control that was disabled
            // already gets 0 here and is skipped on the way back, so it stays disabled after the
            // form is enabled again.
            r.enabledBefore = c->IsEnabled() ? 1 : 0;
        } else if (r.enabledBefore == 0) {
            continue;
        }
        // The registered object is looked up because it may offer its own grayed state, which is
        // then used in place of disabling the window. Controls known only from the template take
        // the plain way.
        int index = controls_.IndexOf(r.controlId);
        Window* registered = index >= 0 ? controls_.EntryAt(index).control.get() : nullptr;
        if (auto* grayable = dynamic_cast<GrayableControl*>(registered)) {
            grayable->SetGrayed(enable == 0);
        } else {
            c->Enable(enable != 0);
        }
    }
}

void ABaseFormView::FocusFirstControl() {
    bool tabBrowserShown = false;
    // Walks the children in order and stops at the first that can take the focus. The order
    // matters for tab browsers, since tabBrowserShown has to be set before the strip that belongs
    // to it is reached.
    for (Window* c : Children()) {
        if (!c->IsVisible() || !c->IsEnabled()) {
            continue;
        }
        if (auto* browser = dynamic_cast<ATabBrowser*>(c)) {
            tabBrowserShown = !IsEmptyRect(browser->WindowRect()) && browser->TabFocus() != 0;
            continue;
        }
        if (auto* strip = dynamic_cast<ABrowseTabCtrl*>(c)) {
            // A strip takes the focus only if it has tabs and the last tab browser met before it
            // is on screen and accepts focus.
            if (strip->IsEmpty() || !tabBrowserShown) {
                continue;
            }
            strip->SetFocus();
            return;
        }
        auto* edit = dynamic_cast<vorla::win::Edit*>(c);
        if (edit != nullptr && (edit->Style() & style::EditReadOnly) != 0) {
            continue;
        }
        // Labels, group boxes and the screen tabs are no places to type in.
        if ((c->Style() & style::TabStop) == 0) {
            continue;
        }
        c->SetFocus();
        if (edit != nullptr) {
            // Selects the whole text, so that typing replaces it.
            edit->SetSel(0, -1);
        }
        return;
    }
}

// --- Size, scrolling, activation ------------------------------------------------------------

LResult ABaseFormView::OnSize(WParam, LParam) {
    // The base class handles the new size first, so the client size and the scroll range read
    // below already match it.
    LResult r = Default();
    HideBubbleMessage();
    const bool laidOut = IsWindow() && IsVisible() && IsEnabled();
    if (laidOut) {
        // Children move with the scroll position, so the form is brought to its origin before the
        // controls are repositioned; otherwise the scrolled distance would be mixed into their
        // places.
        ScrollToPosition({0, 0});
    }
    Rect client = ClientRect();
    if (!referenceSizeSet_ && client.Width() != 0 && client.Height() != 0) {
        // A form made with an empty size still has its controls where the template puts
        // them: they are anchored against the template's size, not against this first real
        // size (a smaller pane would otherwise squeeze the lists to nothing).
        const vorla::win::Size designed = ScrollRange();
        // For example, a form designed at 600 by 400 whose first real size is 300 by 200 is
        // anchored against 600 by 400. The client size serves only when the template gives no
        // size.
        const bool useDesigned = designed.cx > 0 && designed.cy > 0;
        resizer_.referenceWidth = useDesigned ? designed.cx : client.Width();
        resizer_.referenceHeight = useDesigned ? designed.cy : client.Height();
        referenceSizeSet_ = true;
    }
    // Narrower or lower than its design the form scrolls: laid out as designed, so no
    // control that follows the right or bottom edge lands on another.
    resizer_.Reposition(*this, ScrollRange());
    // The scroll to the origin above showed the left edge, which is the far end of a right-to-left
    // form.
    if (laidOut && languageDirection_ == 'R') {
        ScrollToReadingStart(true);
    }
    return r;
}

void ABaseFormView::ScrollToReadingStart(bool rtl) {
    // The width that does not fit. A form 800 wide in a pane of 500 has 300 beyond: right to left
    // it scrolls to 300, left to right to 0. If it fits, both give 0. The vertical position goes
    // back to the top either way.
    const int beyond = static_cast<int>(ScrollRange().cx) - ClientRect().Width();
    ScrollToPosition({rtl && beyond > 0 ? beyond : 0, 0});
}

LResult ABaseFormView::OnScroll(WParam, LParam) {
    // The bubble is placed in screen coordinates and would stay behind when its control scrolls
    // away.
    HideBubbleMessage();
    return Default();
}

LResult ABaseFormView::OnMouseActivate(WParam, LParam) {
    LResult r = Default();
    // When the base class refuses the activation, neither the active pane nor the frame's idea of
    // the focus may change.
    if (r == vorla::win::ma::NoActivate || r == vorla::win::ma::NoActivateAndEat) {
        return r;
    }
    FrameServices* frame = GetFrameServices();
    if (Window* parent = Parent()) {
        if (frame != nullptr && frame->IsMultiViewSplitter(*parent)) {
            frame->ActivateView(*parent, *this);
        } else if (auto* splitter = dynamic_cast<ADlgSplitter*>(parent)) {
            splitter->FocusPane(*this);
        }
    }
    // Told on each accepted click, also when the form sits in no splitter.
    if (frame != nullptr) {
        frame->NotifyMouseFocus(*this);
    }
    return r;
}

// Picks one form to act when several panes get the same message: the one at row 0, column 0. A
// form without a parent, or outside both kinds of splitter, acts for itself.
bool ABaseFormView::IsReloadTarget() {
    Window* parent = Parent();
    if (parent == nullptr) {
        return true;
    }
    if (auto* splitter = dynamic_cast<ADlgSplitter*>(parent)) {
        std::optional<vorla::win::SplitterPanePos> pos = splitter->PaneOf(*this);
        return pos && pos->row == 0 && pos->column == 0;
    }
    FrameServices* frame = GetFrameServices();
    if (frame != nullptr && frame->IsMultiViewSplitter(*parent)) {
        std::optional<SplitterPane> pane = frame->FindViewPane(*parent, *this);
        return pane && pane->row == 0 && pane->column == 0;
    }
    return true;
}

LResult ABaseFormView::OnReloadMessage(WParam, LParam) {
    if (!IsReloadTarget()) {
        return 1;
    }
    for (int i = 0; i < controls_.Count(); ++i) {
        const ControlTableEntry& e = controls_.EntryAt(i);
        // Only these two kinds hold lists filled from the library; the cast then confirms that the
        // control can reload itself.
        if (e.kind != BDLG_EXPAND_COMBO && e.kind != BDLG_EXPAND_LISTCTRL) {
            continue;
        }
        if (auto* list = dynamic_cast<LibraryListControl*>(e.control.get())) {
            list->ReloadForLibrary();
        }
    }
    // The lists are reloaded in a hidden form too, but its contents are refreshed only while it is
    // visible.
    if (IsVisible()) {
        RefreshForm();
    }
    return 1;
}

LResult ABaseFormView::OnPaneHeightMessage(WParam height, LParam) {
    FrameServices* frame = GetFrameServices();
    // The new height arrives in the message's first parameter. It matters only to a form tied to a
    // tree page set and is otherwise ignored.
    if (treePageSet_ != nullptr && frame != nullptr) {
        frame->SetPaneHeight(*treePageSet_, *this, static_cast<int>(height));
    }
    return 1;
}

// --- Language ---------------------------------------------------------------------------

bool ABaseFormView::MirrorForm(char direction) {
    // Returning false lets ApplyLanguage and OnShowWindow keep the old direction on record, so the
    // mirroring is tried again later.
    if (!IsVisible()) {
        return false;
    }
    // All or nothing: a form with an entry that has no live control keeps its layout.
    for (int i = 0; i < controls_.Count(); ++i) {
        const ControlTableEntry& e = controls_.EntryAt(i);
        if (!e.control || !e.control->IsWindow()) {
            return false;
        }
    }
    const bool rtl = direction == 'R';
    constexpr std::uint32_t kRtl = style::ExRtlReading | style::ExRight;
    // The controls are read where they stand unscrolled. A form narrower than its design
    // is laid out as designed and scrolls, so it mirrors across the design's width: across
    // the pane's alone its far controls went past the left edge, where no scrolling reaches.
    ScrollToPosition({0, 0});
    Rect client = ClientRect();
    const vorla::win::Size designed = ScrollRange();
    // In a pane 500 wide, a form designed at 600 is mirrored across 600. A control from 20 to 120
    // moves to 480 to 580. Across 500, a control from 550 to 590 would land at -90.
    const int width = std::max(client.Width(), static_cast<int>(designed.cx));
    // The mirrored layout becomes the new reference, so later resizing is computed from the size
    // used here.
    resizer_.referenceWidth = width;
    resizer_.referenceHeight = std::max(client.Height(), static_cast<int>(designed.cy));
    rtl ? ModifyStyleEx(0, kRtl) : ModifyStyleEx(kRtl, 0);
    std::vector<ATabBrowser*> tabBrowsers;
    for (int i = 0; i < controls_.Count(); ++i) {
        ControlTableEntry& e = controls_.EntryAt(i);
        Window& c = *e.control;
        SetTabsReadingOrder(c, rtl);
        Rect r = c.WindowRect();
        // A collapsed browser has no real rectangle to mirror, so its saved one is mirrored
        // instead and ShowScreen restores it to the right place later. At width 600, a saved 10 to
        // 210 becomes 390 to 590.
        if (IsBrowserControl(&c) && IsEmptyRect(r) && resizer_.EntryCount() > 0) {
            Rect saved = resizer_.GetSavedRect(c);
            int left = width - saved.right;
            resizer_.SetRect(c, left, saved.top, left + saved.Width(), saved.bottom);
            resizer_.SwapHorizontalAnchor(c);
            continue;
        }
        // The old distance from the right edge becomes the new distance from the left; width, top
        // and bottom stay.
        int left = width - r.right;
        c.Move(Rect{left, r.top, left + r.Width(), r.bottom}, true);
        // The resizer has to follow the move, or the next size change would work from the
        // unmirrored place.
        if (resizer_.EntryCount() > 0) {
            resizer_.MirrorControl(c);
        }
        switch (e.kind) {
            case BDLG_STATIC:
            case BDLG_RADIO:
            case BDLG_CHECK:
            case BDLG_TEXT_BAR: rtl ? c.ModifyStyleEx(0, kRtl) : c.ModifyStyleEx(kRtl, 0); break;
            case BDLG_GROUP:
                // A group box needs its caption alignment turned as well as its reading order.
                if (rtl) {
                    c.ModifyStyleEx(0, kRtl);
                    c.ModifyStyle(style::ButtonLeft, style::ButtonRight);
                } else {
                    c.ModifyStyleEx(kRtl, 0);
                    c.ModifyStyle(style::ButtonRight, style::ButtonLeft);
                }
                break;
            case BDLG_TAB_BROWSER:
                if (auto* tb = dynamic_cast<ATabBrowser*>(&c)) {
                    // Collected now and redrawn after the loop, when all controls have reached
                    // their new places.
                    tabBrowsers.push_back(tb);
                }
                break;
            default: break;
        }
        if (auto* bitmaps = dynamic_cast<DirectionBitmapControl*>(&c)) {
            bitmaps->ReloadButtonBitmaps(rtl);
        }
    }
    // Right to left a form reads from its right edge: one wider than its pane opens there.
    if (rtl) {
        ScrollToReadingStart(true);
    }
    Invalidate();
    if (IsVisible()) {
        for (ATabBrowser* tb : tabBrowsers) {
            tb->BringToTop();
            tb->Invalidate();
            if (ABrowseTabCtrl* strip = tb->TabStrip()) {
                strip->Invalidate();
            }
        }
    }
    return true;
}

bool ABaseFormView::ApplyLanguage() {
    const LanguageList* languages = GetLanguageList();
    // Without a language list there is nothing to apply, which counts as done.
    if (languages == nullptr) {
        return true;
    }
    const std::string& code = languages->GetCurrentCode();
    char direction = languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
    // Also clears a pending change that was undone while the form was hidden.
    if (code == languageCode_ && direction == languageDirection_) {
        languagePending_ = false;
        return true;
    }
    listLibrary_.clear();
    // Only a change of direction needs a visible form. Between two languages with the same
    // direction a hidden form takes its new texts at once.
    if (direction != languageDirection_) {
        if (!IsVisible()) {
            // Shown later, the form catches up then.
            languagePending_ = true;
            return false;
        }
        // On failure the old code and direction stay on record, so the next call sees the same
        // difference and tries again.
        if (!MirrorForm(direction)) {
            return false;
        }
    }
    languagePending_ = false;
    languageDirection_ = direction;
    languageCode_ = code;
    // Texts are rewritten after the mirroring and after languageCode_ is updated.
    controls_.ReapplyTexts(*this);
    for (int i = 0; i < controls_.Count(); ++i) {
        const ControlTableEntry& e = controls_.EntryAt(i);
        if (e.kind == BDLG_EXPAND_COMBO || e.kind == BDLG_EXPAND_LISTCTRL) {
            if (auto* list = dynamic_cast<LibraryListControl*>(e.control.get())) {
                list->RefillTexts();
            }
        } else if (e.kind == BDLG_TAB_CTRL) {
            if (auto* tabs = dynamic_cast<AScreenTabCtrl*>(e.control.get())) {
                tabs->RefreshTabTexts();
            }
        }
    }
    UpdateScreenTitles();
    // A hidden form keeps its old contents here; its texts are already in the new language.
    if (IsVisible()) {
        RefreshForm();
    }
    return true;
}

LResult ABaseFormView::OnLanguageChanged(WParam, LParam) { return ApplyLanguage() ? 1 : 0; }

LResult ABaseFormView::OnShowWindow(WParam show, LParam) {
    LResult r = Default();
    if (show != 0 && languagePending_) {
        // Mirrored now, before it is first drawn: mirrored from the queue, the form showed
        // its left-to-right layout for a while, and a click aimed at a control there went
        // to whatever the mirroring then put in its place. Its texts and contents follow
        // from the queue, once whoever showed it is through.
        const char direction = CurrentLanguageDirection();
        // Recording the direction here keeps the posted message from mirroring the form back:
        // ApplyLanguage then finds only the code changed and goes straight to the texts.
        if (direction != languageDirection_ && IsVisible() && MirrorForm(direction)) {
            languageDirection_ = direction;
        }
        Post(msg::LanguageChanged);
    }
    return r;
}

// --- Help and keys ------------------------------------------------------------------------

LResult ABaseFormView::OnHelp(WParam, LParam lParam) {
    const auto* info = reinterpret_cast<const vorla::win::HelpInfo*>(lParam);
    // Help for a menu item, and help on a form without a name to look up, is left to the base
    // class.
    if ((info != nullptr && info->contextType == vorla::win::HelpInfo::kMenuItem) || Name().empty()) {
        return Default();
    }
    ShowFormHelp();
    return 0;
}

void ABaseFormView::ShowFormHelp() {
    std::string value;
    ReadProgramGuiSysSetting("Main", "F1Help", "Y", value, 2, 1, 0);
    // Y is the default and opens the help topic of the form's name; any other value opens the
    // properties dialog.
    if (value == "Y" || value == "y") {
        ShowHelpTopic(Name());
        return;
    }
    int screens = screenTabs_ != nullptr ? screenTabs_->GetItemCount() : 0;
    FormPropertiesDlg dialog(this, Name(), &controls_.TextKeys(), screens);
    dialog.DoModal();
}

bool ABaseFormView::PreTranslateMessage(vorla::win::Message& m) {
    const bool keyDown = m.id == msg::KeyDown || m.id == msg::SysKeyDown;
    // Keys are offered in a fixed order: F1, the pane keys of a hosting dialog, the form's own
    // accelerators, those of the main window, then the base class. The first taker ends the
    // search, so a key of the form wins over the same key of the main window.
    if (vorla::GetMainToolBarsMode() != 0 && m.id == msg::KeyDown && m.wParam == vorla::win::vk::F1) {
        // Over a browser the key goes to the form's help, which the browser would not give.
        Window* browser = nullptr;
        for (int i = 0; i < controls_.Count() && browser == nullptr; ++i) {
            Window* c = controls_.EntryAt(i).control.get();
            if (c != nullptr && c->IsWindow() && IsBrowserControl(c) && c->IsVisible()) {
                browser = c;
            }
        }
        bool overBrowser = false;
        if (browser != nullptr) {
            Rect r = ScreenRectOf(*browser);
            Point cursor = vorla::win::CursorPosition();
            // The right and bottom edges lie outside: in a browser from 0 to 100, a cursor at 100
            // is not over it.
            overBrowser = cursor.x >= r.left && cursor.x < r.right && cursor.y >= r.top && cursor.y < r.bottom;
        }
        if (overBrowser) {
            ShowFormHelp();
        } else if (Window* target = Window::FromHandle(m.window)) {
            vorla::win::HelpInfo info;
            info.controlId = target->Id();
            info.window = m.window;
            // Sent, not posted, so the local structure is still alive while OnHelp reads it
            // through the pointer.
            target->Send(msg::Help, 0, reinterpret_cast<LParam>(&info));
        }
        // F1 is used up here even if no window was found for it.
        return true;
    }
    // The high bit says that Ctrl is held down. The pane keys exist only while the form is hosted
    // in a dialog; a pane call that returns 0 lets the key go on to the accelerators.
    if (keyDown && (vorla::win::GetKeyState(vorla::win::vk::Control) & 0x8000) != 0 && hostedMode_ != 0) {
        if (ABaseFormDlg* dialog = IsInSplitterDialog()) {
            if (m.wParam == vorla::win::vk::Tab) {
                if (dialog->SwitchPaneFocus() != 0) {
                    return true;
                }
            } else if (dialog->FocusPaneByDigit(static_cast<unsigned>(m.wParam)) != 0) {
                return true;
            }
        }
    }
    if (TranslateAccelerators(accelerators_.get(), *this, m)) {
        return true;
    }
    // The main window's table is tried with the main window as target, so its commands arrive
    // there and not at this form.
    if (Window* main = vorla::win::MainWindow(); main != nullptr && main != this) {
        if (TranslateAccelerators(GetAccelTable(), *main, m)) {
            return true;
        }
    }
    return FormWindow::PreTranslateMessage(m);
}

// --- Hosting and the frame -----------------------------------------------------------------

void ABaseFormView::SetHostedMode(int mode) {
    hostedMode_ = mode;
    // A hosted form needs its Cancel button as a way out, so it is shown if the template has one.
    // Other modes do not hide it again.
    if (mode == 1 && Child(vorla::win::cmd::Cancel) != nullptr) {
        if (Window* cancel = GetControl(vorla::win::cmd::Cancel, BDLG_BUTTON)) {
            cancel->Show(true);
        }
    }
}

void ABaseFormView::OnCancelCommand() {
    // Cancel means something only in a hosted form; in a frame the command is ignored.
    if (Child(vorla::win::cmd::Cancel) == nullptr || hostedMode_ == 0) {
        return;
    }
    int index = controls_.IndexOf(vorla::win::cmd::Cancel);
    Window* cancel = index >= 0 ? controls_.EntryAt(index).control.get() : nullptr;
    // The command can reach the form without a click on the button, so a disabled or hidden Cancel
    // has to block it here.
    if (cancel == nullptr || !cancel->IsEnabled() || !cancel->IsVisible()) {
        return;
    }
    if (ABaseFormDlg* dialog = IsInSplitterDialog()) {
        // Posted so that this handler returns before the dialog starts to close and take its views
        // down.
        dialog->Post(msg::Close);
    }
}

ABaseFormDlg* ABaseFormView::IsInSplitterDialog() {
    if (hostedMode_ == 0) {
        return nullptr;
    }
    // The dialog is two levels up: the form's parent is the splitter, and the splitter's parent is
    // the dialog. Any other arrangement gives null, which callers have to test.
    auto* splitter = dynamic_cast<ADlgSplitter*>(Parent());
    return splitter != nullptr ? dynamic_cast<ABaseFormDlg*>(splitter->Parent()) : nullptr;
}

void ABaseFormView::SendToNavigationView(std::string_view keyText, std::string_view record, int value) {
    FrameServices* frame = GetFrameServices();
    // A form hosted in a dialog has no navigation view beside it, so nothing is sent.
    if (hostedMode_ == 0 && frame != nullptr) {
        frame->SendToNavigationView(keyText, record, value);
    }
}

ABaseSwitchTree* ABaseFormView::GetActiveTreeNode() { return hostedMode_ != 0 ? nullptr : FindCurrentNavigator(); }

ABaseSwitchTree* FindCurrentNavigator() {
    FrameServices* frame = GetFrameServices();
    return frame != nullptr ? frame->GetActiveTreeNode() : nullptr;
}

// --- Positions ------------------------------------------------------------------------------

void ABaseFormView::SetControlPosition(int controlId, int position) {
    MakeBubbleOnce(bubble_, *this, font_);
    // The control needs a record from AddControl or SetControlScreen first; without one the
    // position is reported as an error and not stored.
    if (FormControlRecord* r = FindRecord(controlId)) {
        r->position = position;
        return;
    }
    vorla::ReportFrameworkError(this, "GetSlotError", "d s", {controlId, Name()});
}

void ABaseFormView::HideBubbleMessage() {
    if (bubble_ && bubble_->IsWindow()) {
        bubble_->Hide();
    }
}

void ABaseFormView::ScrollIntoView(Window& control) {
    Rect client = ClientRect();
    Point origin = ClientToScreen({0, 0});
    // The visible part of the form in screen coordinates, fixed for the whole call; only the
    // control's rectangle moves as the form scrolls.
    const Rect v{origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height()};
    Rect c = ScreenRectOf(control);
    if (c.top >= v.top && c.bottom <= v.bottom) {
        return;
    }
    // One step of the scroll position; false when it would go below 0 or did not move
    // (the form cannot scroll further), which ends the loop.
    auto step = [this, &control, &c](bool vertical, int delta) {
        Point p = ScrollPosition();
        Point next = vertical ? Point{p.x, p.y + delta} : Point{p.x + delta, p.y};
        if (next.x < 0 || next.y < 0) {
            return false;
        }
        ScrollToPosition(next);
        // An unchanged position means the end of the scroll range; without this test the loops
        // below could run forever.
        if (ScrollPosition() == p) {
            return false;
        }
        // Read again after each step, because the loop conditions look at the control's new place.
        c = ScreenRectOf(control);
        return true;
    };
    // The direction is chosen once: down for a control that starts at or below the top edge, up
    // for one above it. With the view ending at 300 and a control ending at 335, five steps bring
    // its end to 285, which leaves the margin of 10, if the range allows it.
    int vStep = c.top >= v.top ? kScrollStep : -kScrollStep;
    while (v.bottom < c.bottom + kScrollStep && step(true, vStep)) {
    }
    while (c.top - kScrollStep < v.top && step(true, vStep)) {
    }
    int hStep = c.left < v.left ? -kScrollStep : kScrollStep;
    while (v.right < c.right + kScrollStep && step(false, hStep)) {
    }
    while (c.left - kScrollStep < v.left && step(false, hStep)) {
    }
}

void ABaseFormView::GoPosition(int position, std::string_view text) {
    HideBubbleMessage();
    const FormControlRecord* record = nullptr;
    for (const FormControlRecord& r : records_) {
        // If several records carry the same position, the first one registered wins.
        if (r.position == position) {
            record = &r;
            break;
        }
    }
    if (record == nullptr) {
        // kNoPosition is a valid way to ask for nothing, so only other unknown positions are
        // reported.
        if (position != kNoPosition) {
            vorla::ReportFrameworkError(this, "GoPositionError", "d s", {position, Name()});
        }
        return;
    }
    // Copied out first, because selecting a tab runs other code that could add records and make
    // the pointer stale.
    int controlId = record->controlId;
    if (screenTabs_ != nullptr && screenTabs_->IsWindow()) {
        // The tab comes before the focus, since a control on a hidden screen could not take it.
        screenTabs_->SelectTab(record->screen);
    }
    Window* control = Child(controlId);
    if (control == nullptr) {
        return;
    }
    control->SetFocus();
    ScrollIntoView(*control);
    // A form that registered its positions before it had a window gets its bubble now.
    MakeBubbleOnce(bubble_, *this, font_);
    if (bubble_ && bubble_->IsWindow()) {
        // Sized from the text's own extent: long and non-ASCII texts fit whole.
        auto dc = bubble_->GetClientContext();
        int pixels = 0;
        // Without a drawing context the text counts as 0 pixels wide and the bubble gets only its
        // margin.
        if (dc) {
            // The font has to be selected before measuring, or the width would be that of the
            // context's default font.
            dc->SelectFont(font_);
            pixels = dc->MeasureText(text).cx;
        }
        bubble_->SetWidth(pixels + kBubbleMargin);
        // Read after the scrolling above, so the bubble appears at the control's final place.
        Rect r = ScreenRectOf(*control);
        bubble_->ShowAt(text, {r.left, r.top});
    }
}

// --- Button links -------------------------------------------------------------------------

void ABaseFormView::AddButtonLink(int screen, int buttonId, int linkedButtonId) {
    links_.push_back(ButtonLink{screen, buttonId, linkedButtonId});
}

void ABaseFormView::RefreshButtonLinks() {
    if (linksArmed_) {
        SetButtonLinksEnabled(0);
        // SetButtonLinksEnabled disarms the links, so they are armed again afterwards. The buttons
        // are now disabled until the next control change enables them.
        linksArmed_ = true;
    }
}

void ABaseFormView::EnableLinkedControl(int id, bool enable) {
    // An id of -1 stands for a link without a second button; it and an id without a window are
    // passed over.
    if (id == -1 || Child(id) == nullptr) {
        return;
    }
    if (Window* button = GetControl(id, BDLG_BUTTON)) {
        button->Enable(enable);
    }
}

void ABaseFormView::SetButtonLinksEnabled(int enable) {
    // Disarmed first, so that control changes from here on no longer enable the buttons by
    // themselves.
    linksArmed_ = false;
    for (const ButtonLink& link : links_) {
        // The whole pair is skipped when its first button is not registered, even if the linked
        // one is.
        if (controls_.IndexOf(link.buttonId) < 0 || GetControl(link.buttonId, BDLG_BUTTON) == nullptr) {
            continue;
        }
        EnableLinkedControl(link.buttonId, enable != 0);
        EnableLinkedControl(link.linkedButtonId, enable != 0);
    }
}

int ABaseFormView::SyncButtonLink(int screen) {
    for (const ButtonLink& link : links_) {
        // Only the first link of the screen is synchronised: its second button takes the state of
        // the first, and a missing first button counts as disabled.
        if (link.screen != screen) {
            continue;
        }
        Window* button = Child(link.buttonId);
        EnableLinkedControl(link.linkedButtonId, button != nullptr && button->IsEnabled());
        return 0;
    }
    return static_cast<int>(links_.size());
}

int ABaseFormView::AnyButtonLinkEnabled() {
    for (const ButtonLink& link : links_) {
        // Either button of a pair is enough; ids that are not registered, including -1, count as
        // not enabled.
        for (int id : {link.buttonId, link.linkedButtonId}) {
            int index = controls_.IndexOf(id);
            Window* c = index >= 0 ? controls_.EntryAt(index).control.get() : nullptr;
            if (c != nullptr && c->IsWindow() && c->IsEnabled()) {
                return 1;
            }
        }
    }
    return 0;
}

LResult ABaseFormView::OnControlChanged(WParam controlId, LParam) {
    HideBubbleMessage();
    int id = static_cast<int>(controlId);
    if (!linksArmed_ || id == -1) {
        return 1;
    }
    const FormControlRecord* record = FindRecord(id);
    // A control without a record is treated as belonging to every screen, so its change enables
    // all links. A change on a control of screen 1 enables only the links of screen 1.
    int screen = record != nullptr ? record->screen : form_screen::kEvery;
    for (const ButtonLink& link : links_) {
        if (screen == form_screen::kEvery || link.screen == screen) {
            EnableLinkedControl(link.buttonId, true);
            EnableLinkedControl(link.linkedButtonId, true);
        }
    }
    return 1;
}

// --- Alternative texts and mode texts --------------------------------------------------------

void ABaseFormView::SetControlAltTexts(int controlId, std::string_view text1, std::string_view text2,
                                       std::string_view text3, std::string_view text4, std::string_view text5) {
    const std::string_view texts[5] = {text1, text2, text3, text4, text5};
    for (int i = 0; i < controls_.Count(); ++i) {
        ControlTableEntry& e = controls_.EntryAt(i);
        if (!e.control || e.id != controlId) {
            continue;
        }
        for (size_t k = 0; k < 5; ++k) {
            // An empty argument keeps the key set earlier in that place, so one key can be
            // replaced without repeating the others.
            if (!texts[k].empty()) {
                e.alternativeTexts[k] = CutUtf8(std::string(texts[k]), ControlTable::kMaxAlternativeText);
            }
        }
    }
}

void ABaseFormView::SetUpdateAddTexts(int controlId) {
    for (int i = 0; i < controls_.Count(); ++i) {
        ControlTableEntry& e = controls_.EntryAt(i);
        if (e.control && e.id == controlId) {
            // Replaces all five places, so keys set before are lost. Number 1 now selects "Update"
            // and number 2 "Add" in SetControlAltText.
            e.alternativeTexts = {"Update", "Add", "", "", ""};
        }
    }
}

void ABaseFormView::SetUpdateTexts(int controlId) {
    for (int i = 0; i < controls_.Count(); ++i) {
        ControlTableEntry& e = controls_.EntryAt(i);
        if (e.control && e.id == controlId) {
            e.alternativeTexts = {"Update", "", "", "", ""};
        }
    }
}

void ABaseFormView::SetControlAltText(int controlId, int number) {
    int index = controls_.IndexOf(controlId);
    if (index < 0) {
        vorla::ReportFrameworkError(this, "SetControlAltTextError1", "d s", {controlId, Name()});
        return;
    }
    // Numbers count from one while the array counts from zero, so 1 to 5 map to places 0 to 4; the
    // check has to come before the array is read.
    if (number < 1 || number > 5) {
        vorla::ReportFrameworkError(this, "SetControlAltTextError3", "d s d", {controlId, Name(), number});
        return;
    }
    const std::string& alt = controls_.EntryAt(index).alternativeTexts[static_cast<size_t>(number - 1)];
    if (alt.empty()) {
        vorla::ReportFrameworkError(this, "SetControlAltTextError2", "d d s", {number, controlId, Name()});
        return;
    }
    if (Window* button = GetControl(controlId, BDLG_BUTTON)) {
        // The stored value is a key, not the caption: the caption is looked up under the form's
        // name, so it comes from the loaded text table.
        button->SetText(TextFor(Name(), "Btn", alt));
    }
}

void ABaseFormView::ShowModeText(int type, std::string_view text) {
    FrameServices* frame = GetFrameServices();
    // A hosted form must not write into the frame, whose mode text belongs to the form shown
    // there.
    if (hostedMode_ != 0 || frame == nullptr) {
        return;
    }
    std::string shown;
    // Only types 2 and 3 give a text. Type 2 prefers the caller's text and falls back to the
    // table; type 3 ignores the caller's text; any other type sends an empty string and so clears
    // the display.
    if (type == 2) {
        shown = !text.empty() ? std::string(text) : TextFor("ExpandForm", "ModeStatic", "NewMode");
    } else if (type == 3) {
        shown = TextFor("ExpandForm", "ModeStatic", "DuplicateMode");
    }
    frame->ShowModeText(CutUtf8(std::move(shown), kMaxModeText));
}

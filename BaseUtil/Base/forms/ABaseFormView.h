#pragma once
// ABaseFormView: the base of every form of the client programs (patron, loan, item,
// order, record and administration forms), shown in the main frame's panes, in
// splitters, in tree pages and in form-hosting dialogs. A form is a scrolling window
// built from a template in the program's template resource; the base owns its control
// table and resizer, gives the controls the "WindowControls" font and their window.dat
// texts, lays them out on resizing, spreads them over screens that a screen tab control
// switches (Alt+1, Alt+2 ...), enables and disables the whole form, mirrors it and
// re-reads its texts when the interface language changes, reloads its code lists on a
// library change, routes F1 to the form's help topic, goes to a control by a server's
// position id, links buttons to the changes on their screen, and tells the main frame
// which form is active.
//
// How to write a form (the sample form of the tests, tests/forms/framework/SampleForm.h,
// is the model to copy):
//   1. The layout is a template in the program's .tpl resource ("dialog <id> <Name> ...",
//      child controls; custom controls are `control "Custom"` lines). Never positions in code.
//   2. The constructor passes the form's name (its window.dat section, settings key and
//      help topic) and the template id, then registers every control through the
//      factories (AddEdit, AddButton, AddTabCtrl, AddTabBrowser, AddPicture ...).
//   3. Before the base's initial update, or in the constructor, the form may set
//      positions (SetControlPosition), button links (AddButtonLink) and alternative
//      texts (SetUpdateAddTexts ...).
//   4. AddToResizer anchors every registered control (Resizer().AddControl). A form that
//      anchors some already in its constructor is checked at the initial update: a
//      control left out then stops the form with the "Mismatch in AddToResizer" box.
//   5. After the initial update (OnInitialUpdate calls the base first), the form spreads
//      its controls over the screens with AssignControlsToScreen (a control the screens
//      must leave alone, such as the hosted-only Cancel button 2, gets screen
//      form_screen::kUntouched) and shows FirstScreen().
//   6. It overrides RefreshForm (reload and show the current record), CanClose (refuse
//      while unsaved changes matter) and UpdateScreenTitles (re-title the screens); it
//      calls ArmButtonLinks/RefreshButtonLinks after showing a record, GoPosition after a
//      failed request, ShowModeText for a new or duplicated record.
// Everything else (screens, mirroring, reloads, help, hosting, enabling) is the base's.
//
// The main frame is reached through FrameServices only; without one registered the
// frame's steps do nothing. User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/AScreenTabCtrl.h"
#include "forms/ControlResizer.h"
#include "forms/ControlTable.h"
#include "forms/FrameServices.h"
#include "platform/win/FormWindow.h"

class AccelTable;
class ABaseFormDlg;
class BubbleMsg;

// Screens of a control record besides 0 .. n-1.
namespace form_screen {
constexpr int kEvery = -1;      // shown on every screen
constexpr int kUntouched = -2;  // left alone by the screen switch
constexpr int kHidden = -3;     // always hidden (browsers collapsed)
}  // namespace form_screen

// Alt+1 ... select the screens of a form through these commands (the range of the
// tabbed dialogs' tabs).
inline constexpr int kFormScreenCommandFirst = 35000;

struct FormControlRecord {
    int controlId = -1;
    int screen = form_screen::kEvery;
    int position = -1;
    int enabledBefore = 1;  // the control's state before SetFormEnabled(0)
};

struct ButtonLink {
    int screen = form_screen::kEvery;
    int buttonId = 0;
    int linkedButtonId = 0;
};

class ABaseFormView : public vorla::win::FormWindow, public ControlFactories<ABaseFormView>, public ScreenTabOwner {
public:
    static constexpr size_t kMaxName = 43;
    static constexpr size_t kMaxModeText = 999;

    ABaseFormView(std::string_view name, int templateId);
    // Only for creation by class: no template, so it cannot be shown.
    ABaseFormView();
    ~ABaseFormView() override;

    // Creates the form's window in `parent` (a pane, a frame's client, a test frame) and
    // runs its first initial update. False when the template is missing.
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    // The first call initialises the form; later calls only re-base the layout.
    virtual void OnInitialUpdate();

    // --- What concrete forms override ------------------------------------------------------
    virtual void SetWindowTextAnsi(std::string_view text);
    virtual void RefreshForm() {}
    virtual void AddToResizer() {}
    // 0 refuses to close (the hosting dialog stays open).
    virtual int CanClose() { return 1; }
    virtual vorla::win::Window* GetControl(int id, int expectedKind);
    virtual int AddControl(int id, std::unique_ptr<vorla::win::Window> control, int kind);
    virtual void UpdateScreenTitles() {}

    // --- Factories of forms (the common ones come from ControlFactories) ------------------
    // The screen tab control over the template's child (kind 23) with `screens` screens.
    int AddTabCtrl(int id, int screens);

    // --- Screens ------------------------------------------------------------------------------
    int SetControlScreen(int controlId, int screen);
    void ShowScreen(int screen);
    void AddScreenAccelerators() override;
    void RemoveScreenAccelerators() override;
    void SetFormEnabled(int enable);
    void FocusFirstControl();

    // --- One control by id (false or nothing when the form has no such child) ---------------
    bool IsEnabledControl(int id) const;
    void EnableControl(int id, bool enable);
    // A check box or radio button is checked.
    bool IsOn(int id) const;
    void SetOn(int id, bool on);

    // --- Language, help, hosting, frame ----------------------------------------------------
    // Mirrors the form for the direction ('R' right to left) across the width it is laid
    // out in (its pane's, or its design's when that is wider and the form scrolls); false
    // when the form is not visible or a table entry has no live control (then nothing was
    // moved).
    bool MirrorForm(char direction);
    void ShowFormHelp();
    void SetHostedMode(int mode);
    // The hosting dialog when the form is hosted in one; null otherwise.
    ABaseFormDlg* IsInSplitterDialog();
    void SendToNavigationView(std::string_view keyText, std::string_view record, int value);
    ABaseSwitchTree* GetActiveTreeNode();

    // --- Positions, button links, alternative texts, mode texts ---------------------------
    void SetControlPosition(int controlId, int position);
    // Position kNoPosition (9999, AScreenDialog.h) passes quietly.
    void GoPosition(int position, std::string_view text);
    void HideBubbleMessage();
    void AddButtonLink(int screen, int buttonId, int linkedButtonId);
    void ArmButtonLinks() { linksArmed_ = true; }
    void RefreshButtonLinks();
    void SetButtonLinksEnabled(int enable);
    int SyncButtonLink(int screen);
    int AnyButtonLinkEnabled();
    // Each text that is given and not empty replaces the alternative text of its number.
    void SetControlAltTexts(int controlId, std::string_view text1, std::string_view text2 = {},
                            std::string_view text3 = {}, std::string_view text4 = {}, std::string_view text5 = {});
    void SetUpdateAddTexts(int controlId);
    void SetUpdateTexts(int controlId);
    void SetControlAltText(int controlId, int number);
    void ShowAltText1(int controlId) { SetControlAltText(controlId, 1); }
    void ShowAltText2(int controlId) { SetControlAltText(controlId, 2); }
    // Type 2 a new record (the text, or the NewMode text), 3 a duplicated one; others clear.
    void ShowModeText(int type, std::string_view text = {});

    // --- State --------------------------------------------------------------------------------
    const std::string& Name() const { return controls_.OwnerName(); }
    ControlTable& Controls() { return controls_; }
    ControlResizer& Resizer() { return resizer_; }
    AccelTable& Accelerators() { return *accelerators_; }
    const vorla::win::Font& WindowFont() const { return font_; }
    AScreenTabCtrl* ScreenTabs() const { return screenTabs_; }
    const std::vector<FormControlRecord>& ControlRecords() const { return records_; }
    const std::vector<ButtonLink>& ButtonLinks() const { return links_; }
    bool ButtonLinksArmed() const { return linksArmed_; }
    int FirstScreen() const { return firstScreen_; }
    int InitialWidth() const { return initialWidth_; }
    int InitialHeight() const { return initialHeight_; }
    int RecordMode() const { return recordMode_; }
    void SetRecordMode(int mode) { recordMode_ = mode; }
    int IsFormEnabled() const { return enabled_; }
    int HostedMode() const { return hostedMode_; }
    bool IsInitialised() const { return initialised_; }
    char LanguageDirection() const { return languageDirection_; }
    const std::string& LanguageCode() const { return languageCode_; }
    TreePageSet* GetTreePageSet() const { return treePageSet_; }
    void SetTreePageSet(TreePageSet* pages) { treePageSet_ = pages; }
    // The library the form loaded its code lists for; emptied on a language change.
    std::string& ListLibrary() { return listLibrary_; }
    BubbleMsg* Bubble() const { return bubble_.get(); }

    // ScreenTabOwner
    vorla::win::Window& OwnerWindow() override { return *this; }
    const std::string& OwnerSection() const override { return Name(); }
    void SwitchToScreen(int index) override { ShowScreen(index); }
    void AssignControlScreen(int controlId, int screen) override { SetControlScreen(controlId, screen); }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

    vorla::win::LResult OnLanguageChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnReloadMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnControlChanged(vorla::win::WParam controlId, vorla::win::LParam);
    vorla::win::LResult OnPaneHeightMessage(vorla::win::WParam height, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);

private:
    vorla::win::LResult OnScroll(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHelp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnShowWindow(vorla::win::WParam, vorla::win::LParam);
    void OnCancelCommand();
    bool IsReloadTarget();
    bool IsFirstPaneOfActiveSplitter();
    bool ApplyLanguage();
    void EnableLinkedControl(int id, bool enable);
    void ScrollIntoView(vorla::win::Window& control);
    // Scrolls to where the form's reading starts: its left edge, or right to left its right
    // edge when it is wider than its pane.
    void ScrollToReadingStart(bool rtl);
    FormControlRecord* FindRecord(int controlId);

    ControlResizer resizer_;
    int firstScreen_ = 0;
    TreePageSet* treePageSet_ = nullptr;
    AScreenTabCtrl* screenTabs_ = nullptr;  // owned by the control table
    int initialWidth_ = 0;
    int initialHeight_ = 0;
    int recordMode_ = 1;
    char languageDirection_ = 'L';
    std::string languageCode_;
    std::vector<FormControlRecord> records_;
    bool referenceSizeSet_ = false;
    int enabled_ = 1;
    int hostedMode_ = 0;
    std::vector<ButtonLink> links_;
    bool linksArmed_ = false;
    ControlTable controls_;
    vorla::win::Font font_;
    std::unique_ptr<AccelTable> accelerators_;
    std::unique_ptr<BubbleMsg> bubble_;
    bool initialised_ = false;
    bool languagePending_ = false;  // a language change waits for the form to be shown
    std::string listLibrary_;
};

// The navigation tree of the main frame's current main tab, for callers without a form.
ABaseSwitchTree* FindCurrentNavigator();

#pragma once
// The Customize sheet: general options, the tool bar and the accelerator keys of the
// program. Its OK applies every page and ends the sheet with a code that tells the frame
// what to rebuild: 10 the tool bar changed, 11 the accelerators, 12 both, 13 neither;
// 2 when it was closed without OK. A page reports a change with kConfigChanged, which
// enables OK. Tool-bar and key changes reach the command definitions at once; OK saves
// them (toolbar.dat, accel.dat), Close puts the keys back.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABasePropertyPage.h"
#include "platform/win/DrawContext.h"
#include "platform/win/HotKey.h"
#include "shell/SwitchTree.h"

class MainTabCtrl;

class CommandDefs;
class AMDIMainFrame;

inline constexpr unsigned kConfigChanged = 0x477;

// The end codes.
inline constexpr int kConfigClosed = 2;
inline constexpr int kConfigToolBar = 10;
inline constexpr int kConfigAccelerators = 11;
inline constexpr int kConfigBoth = 12;
inline constexpr int kConfigNothing = 13;

// The names of the bitmap types 0-8 ("SmallWithoutText" ... "LargeWithTextRight").
const char* BitmapTypeName(int type);
// An accelerator's key text: modifier prefix ("Ctrl+", "Ctrl+Shift+" ...) and the key's
// constant name ("VK_F5") or, for letters and digits, the character in brackets ("[S]").
std::string AccelKeyText(unsigned virtualKey, unsigned hotKeyModifiers);
// Whether the combination may be assigned: keys with a constant name always; letters and
// digits unless the modifiers are Shift alone or Ctrl+Alt.
bool IsAssignableKey(unsigned virtualKey, unsigned hotKeyModifiers);

class AConfigSheet;

class AGeneralConfigDlg : public ABasePropertyPage {
  public:
    static constexpr int kTemplate = 1022;
    explicit AGeneralConfigDlg(AConfigSheet* sheet);
    // 1 when it wrote settings.
    int Apply();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void OnButtonClicked();

    bool f1Help_ = true;
    bool bubble_ = false;
    bool changed_ = false;
};

class AToolBarConfigDlg : public ABasePropertyPage {
  public:
    static constexpr int kTemplate = 1021;
    explicit AToolBarConfigDlg(AConfigSheet* sheet);
    // 1 when it saved.
    int Apply();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnComboChanged();
    void OnListChanged(vorla::win::NotifyHeader&, vorla::win::LResult&);
    // Fills both lists from the definitions and selects the rows; false when an entry
    // cannot be listed.
    bool FillLists(int availableRow, int barRow);
    // Each list's one column as wide as the list (rows added or removed may bring or
    // take away its scroll bar).
    void FitColumns();
    void UpdateButtons();
    void ApplyToLiveBars();
    void Changed();

    bool changed_ = false;
};

class AAccelConfigDlg : public ABasePropertyPage {
  public:
    static constexpr int kTemplate = 1007;
    explicit AAccelConfigDlg(AConfigSheet* sheet);
    // 1 when it saved accel.dat.
    int Apply();
    // Puts the keys back as they were when the page opened.
    void Restore();
    vorla::win::HotKeyCtrl& HotKey() { return *hotKey_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void OnCommandSelected();
    void OnKeySelected();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    void OnHotKeyChanged();
    int SelectedCommand() const;

    vorla::win::HotKeyCtrl* hotKey_ = nullptr;  // in the control table
    std::vector<std::string> backup_;
    bool changed_ = false;
};

// A small sample of a navigation tree: its name as the root, three items below.
class TabPreviewTree : public ABaseSwitchTree {
  public:
    explicit TabPreviewTree(std::string_view name) : ABaseSwitchTree(name) {}
    bool CreatePreview(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    vorla::win::Color CreatedColor() const { return created_; }
    vorla::win::Color CurrentColor() const { return current_; }
    void SetCurrentColor(vorla::win::Color color);

  private:
    vorla::win::Color created_ = vorla::win::Rgb(255, 255, 255);
    vorla::win::Color current_ = vorla::win::Rgb(255, 255, 255);
};

// "RRR,GGG,BBB" as the settings hold colours.
std::string FormatColorSetting(vorla::win::Color color);

// The background colours of the main tab view's navigation trees.
class AMainTabConfigDlg : public ABasePropertyPage {
  public:
    static constexpr int kTemplate = 1025;
    static constexpr std::size_t kMaxTrees = 10;
    AMainTabConfigDlg(AConfigSheet* sheet, int iconResource, int iconCount,
                      std::vector<std::string> treeNames);
    ~AMainTabConfigDlg() override;
    // Writes [<tree>] BkColor of every tree whose colour changed and recolours the live
    // tree, repaints the main tab view, then writes a changed selected-tab text colour
    // ([MainTab] FgColorSelected) and a changed icon-has-text ([MainTab] IconHasText,
    // after which the frame rebuilds its main tabs); 1 when it wrote a tree's colour.
    int Apply();
    // The selected-tab text colour to apply (the hidden Text SelTab button's choice).
    void SetSelectedTextColor(vorla::win::Color color) { selectedNew_ = color; }
    TabPreviewTree* Preview(int index) const;
    int CurrentIndex() const { return current_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void OnBkColor();
    void OnIconHasText();
    void OnTabChange(vorla::win::NotifyHeader&, vorla::win::LResult&);

    std::vector<std::string> names_;
    int iconCount_ = 0;
    // The sample strip 6056 (in the control table) and its trees, its children.
    MainTabCtrl* tabs_ = nullptr;
    std::vector<std::unique_ptr<TabPreviewTree>> previews_;
    int current_ = 0;
    // Copied from the main tab control at set-up: icon-has-text (the hidden check box
    // 6061 holds the new value) and the selected tab's text colour.
    bool iconHasTextOld_ = false;
    vorla::win::Color selectedOld_ = 0;
    vorla::win::Color selectedNew_ = 0;
};

class AConfigSheet : public CResizablePropertySheet {
  public:
    // Pages in order: general (or, without it, the tool bar), accelerators when asked,
    // then the further pages given (kept by the caller).
    AConfigSheet(std::string_view caption, vorla::win::Window* parent, bool showAccelerators,
                 bool showGeneral, ABasePropertyPage* mainTabPage = nullptr,
                 ABasePropertyPage* furtherPage = nullptr, int firstPage = 0);
    ~AConfigSheet() override;

    AGeneralConfigDlg& GeneralPage() { return *general_; }
    AToolBarConfigDlg& ToolBarPage() { return *toolBar_; }
    AAccelConfigDlg& AccelPage() { return *accel_; }
    // Adds the main tab page (owned by the sheet) for the navigation trees named; before
    // the sheet runs. Nothing for an empty list.
    void AddMainTabPage(int iconResource, int iconCount, const std::vector<std::string>& treeNames);
    AMainTabConfigDlg* MainTabPage() { return ownMainTab_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    vorla::win::LResult OnPageChanged(vorla::win::WParam, vorla::win::LParam);
    void OnHelp();

    bool showAccelerators_;
    bool showGeneral_;
    std::unique_ptr<AAccelConfigDlg> accel_;
    std::unique_ptr<AGeneralConfigDlg> general_;
    std::unique_ptr<AToolBarConfigDlg> toolBar_;
    ABasePropertyPage* mainTab_;
    std::unique_ptr<AMainTabConfigDlg> ownMainTab_;
    ABasePropertyPage* further_;
    std::vector<std::string> tabKeys_;
};

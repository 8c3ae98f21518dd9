#pragma once
// The column left of the work area: the main tab view holds the main tab control, one
// tab per work area of the program, each showing a navigation tree and, for some, an
// overview tree between which the function overview window's two radio buttons
// choose. The selected tab ([MainTab] Selected) and the column width ([MainTab] SizeX)
// are kept in the user's settings.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/VorlaButton.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/ExtraControls.h"

class ABaseSwitchTree;

class MainTabCtrl : public vorla::win::TabStrip {
  public:
    static constexpr int kSystemBorder = 1;
    // The tree column a strip of titled tabs asks for at most (no width stored).
    static constexpr int kTitledTabsWidth = 300;
    // The first letters of its title a shortened titled tab keeps (then an ellipsis).
    static constexpr int kLeastTitleLength = 3;
    static constexpr int kSmallIconWidth = 16;
    // Room beside an icon-only tab's icon: a blank each side and the selected tab's shift.
    static constexpr int kTabIconMargin = 14;
    static constexpr int kFirstOverviewTreeId = 2015;
    // Makes the overview tree of a tab; without a factory the tab gets an OverviewTreeCtrl.
    using OverviewTreeFactory = std::function<std::unique_ptr<ABaseSwitchTree>(
        vorla::win::Window& parent, int id, const vorla::win::Rect& rect)>;
    static void SetOverviewTreeFactory(OverviewTreeFactory factory);

    MainTabCtrl();
    ~MainTabCtrl() override;

    bool CreateCtrl(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    // The tab icons: image files of 16 by 16 pixels on a light-grey (192,192,192) ground,
    // which is left out when they are drawn. AddTab's image index chooses among them.
    void CreateImageList(std::vector<std::string> imageFiles);
    // The icons of count tabs from the common Bmp folder, <stem>0.png on, and the tabs'
    // captions drawn beside them.
    void CreateTabPictures(const std::string& stem, int count);
    const std::vector<std::string>& ImageFiles() const { return images_; }
    const std::string& TabImage(int tab) const;
    // A sample of the strip, as the Customize sheet shows one: it switches its own tabs'
    // windows, where it has placed them, and leaves the frame, its panes and the user's
    // settings alone.
    void SetSample(bool sample) { sample_ = sample; }
    // Tabs draw their icon and, with the tab-text flag, their caption themselves.
    bool DrawItem(vorla::win::DrawItemRecord& record) override;
    // With withTree the tab has an overview tree, made when it is first asked for or
    // shown; onTreeMade sets up the tree then.
    using TreeSetup = std::function<void(ABaseSwitchTree& tree)>;
    void AddTab(vorla::win::Window& window, const std::string& title, int image, bool withTree,
                TreeSetup onTreeMade = {});
    int SelectTab(int tab);
    virtual vorla::win::Window* GetTabWindow(int tab = -1) const;
    vorla::win::Window* GetTabView(int tab) const;
    int GetTabData(int tab) const;
    int CurrentTab() const { return current_; }
    int TabCount() const { return static_cast<int>(entries_.size()); }
    // The tab's overview tree, made now if it has one not made yet; null without one.
    ABaseSwitchTree* OverviewTree(int tab);
    bool HasOverviewTree(int tab) const;
    // The overview tree when it has been made; null otherwise.
    ABaseSwitchTree* MadeOverviewTree(int tab) const;
    // The current tab's overview area (its overview tree and the two radio buttons) is
    // usable only while the tree holds a record.
    void EnableCurrentTree(bool enable);
    // The tree the current tab shows (its navigation tree, or its overview tree in
    // overview mode); null without a current tab.
    ABaseSwitchTree* GetCurrentNavigator() const;
    int TabMode(int tab) const;
    virtual void SetTabMode(int mode);
    virtual int SelectInitialTab();
    // The tab becomes current anew: its window shown and the tab-change hooks run, as a
    // change of the selection does.
    int ReselectTab(int tab);
    // Takes every tab out of the control. The tabs' windows stay, and a tab added again
    // for the same window gets back its overview tree.
    void DeleteAllTabs();
    // Reads the selected tab's text colour ([MainTab] FgColorSelected) again.
    void LoadSelectedTextColour();
    virtual void RepositionTabWindows();
    // A tab's window made after the tabs were set up (at its first use) takes the place
    // in the focus order it had when made with the others, right after `previous`, shows
    // when its tab is current in its first mode, and stands in the tab area.
    void PlaceTabWindowMadeLater(int tab, vorla::win::Window& window, const vorla::win::Window& previous);
    virtual vorla::win::Window* ShowTabWindow(int tab);
    vorla::win::Window* HideTabWindow(int tab);
    // The tree background of a tab (-1: the current one): its navigation tree and its
    // overview tree alike.
    void SetTreeBkColor(int tab, vorla::win::Color color);
    int GetTabsWidth() const;
    void SetTreeColumnWidth(int width);
    int ColumnWidthSetting() const { return sizeX_; }
    vorla::win::Color SelectedTextColor() const { return selectedColor_; }
    void SetTabOffset(int left, int top) {
        offsetLeft_ = left;
        offsetTop_ = top;
    }
    int TabOffsetTop() const { return offsetTop_; }
    void SetTabTextFlag(bool on) { tabText_ = on; }
    bool TabTextFlag() const { return tabText_; }
    void SetSelectedTextColor(vorla::win::Color color) { selectedColor_ = color; }
    void SetFixedNavigator(vorla::win::Window* navigator) { fixedNavigator_ = navigator; }

    // A tab about to become current, or whose window is asked for: a derived control
    // whose tab windows are made at first use makes this tab's window here (empty here).
    virtual void PrepareTab(int) {}
    // The tab whose window this is, prepared so (PrepareTab); nothing for another window.
    void PrepareTabOf(const vorla::win::Window& window);
    // Hooks after a tab change (empty here).
    virtual void OnTabChanged() {}
    virtual void OnTabChangedAfter() {}

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    struct Entry {
        vorla::win::Window* window = nullptr;
        // The overview tree, made at first use when the tab has one (withTree).
        std::unique_ptr<ABaseSwitchTree> tree;
        bool withTree = false;
        int treeId = 0;
        // The state EnableCurrentTree last gave the tree, for one made later.
        bool treeEnabled = true;
        TreeSetup onTreeMade;
        int mode = 0;
        int image = -1;
    };
    ABaseSwitchTree* MakeOverviewTree(Entry& entry);
    bool OnSelChanging(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    bool OnSelChange(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLanguageMessage(vorla::win::WParam, vorla::win::LParam);
    void ShowOverviewFor(const Entry& entry);
    // With an overview tree, its area is usable when the tree holds a record.
    void EnableOverviewFor(const Entry& entry);
    void UpdateTabTips();
    vorla::win::Rect TabWindowRect() const;

    std::vector<Entry> entries_;
    // The overview trees of the tabs taken out, kept for their windows.
    std::vector<Entry> removed_;
    int current_ = -1;
    int offsetLeft_ = 2;
    int offsetTop_ = 25;
    int selected_ = 0;
    int sizeX_ = 0;
    vorla::win::Color selectedColor_ = vorla::win::Rgb(255, 0, 0);
    bool tabText_ = false;
    bool sample_ = false;
    vorla::win::Window* fixedNavigator_ = nullptr;
    int changingFrom_ = -1;
    std::vector<std::string> images_;
};

// The two radio buttons above the tab windows: "Function" (2003) shows the tab's
// navigation tree, "Overview" (2004) its overview tree.
class FunctionOverviewWnd : public vorla::win::Window {
  public:
    static constexpr int kFunctionId = 2003;
    static constexpr int kOverviewId = 2004;

    bool CreateWnd(vorla::win::Window& parent, int id);
    void SetMode(int mode);
    void EnableButtons(int mode, bool enable);
    // Both buttons take the font; without one, the system font.
    void SetButtonFont(const vorla::win::Font* font);
    void RefreshTexts();
    // The button whose caption has this mnemonic (upper case), or 0.
    int ButtonOfMnemonic(char32_t character) const;
    vorla::win::Button& FunctionButton() { return function_; }
    vorla::win::Button& OverviewButton() { return overview_; }

    // The view that chooses the mode.
    std::function<void(int mode)> onMode;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void LoadCaption(VorlaButton& button, int id, const char* attribute);
    void PlaceButtons();
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);

    VorlaButton function_;
    VorlaButton overview_;
    std::vector<std::pair<int, char32_t>> mnemonics_;
    bool placed_ = false;
};

class ABaseMainTabView : public vorla::win::Window {
  public:
    static constexpr int kOverviewWindowId = 2002;
    static constexpr int kTabCtrlId = 2001;

    ABaseMainTabView();
    ~ABaseMainTabView() override;

    // The view with its tab control and overview window; false when either fails.
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    MainTabCtrl& TabCtrl() { return *tabs_; }
    FunctionOverviewWnd& OverviewWnd() { return overviewWnd_; }
    virtual int FrameRequest(int) { return 0; }
    virtual void SelectFunctionMode(int mode);
    virtual void ShowOverviewArea(bool show);
    virtual void RefreshOverviewTexts() { overviewWnd_.RefreshTexts(); }
    // The function overview window and its two buttons write in this font (null: the
    // system font).
    void SetOverviewFont(const vorla::win::Font* font);
    // The function overview window and its buttons enabled or greyed, with the mode's check.
    void EnableOverview(int mode, bool enable);
    // Ctrl+Alt with a radio button's mnemonic.
    virtual int SelectFunction(char32_t character);
    void Relayout();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Derived views make their own tab control.
    virtual std::unique_ptr<MainTabCtrl> MakeTabCtrl() { return std::make_unique<MainTabCtrl>(); }

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivateMessage(vorla::win::WParam, vorla::win::LParam);

    std::unique_ptr<MainTabCtrl> tabs_;
    FunctionOverviewWnd overviewWnd_;
    vorla::win::Rect overviewRect_;
    bool overviewShown_ = false;
};

#pragma once
// The navigation column of the interlibrary-loan client: the main tab view with four
// tabs (borrowing, lending, administration, search). The borrowing and lending tabs
// show either their function tree or their status tree; the panel above them
// (Function, Status, Collapse) switches between the two and groups the status tree.
// User-interface thread only.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/Controls.h"
#include "shell/MainTabView.h"

class ABaseSwitchTree;

namespace vorla::norrel {

class StatusTree;
class SidePageSet;

// The panel of tabs 0 and 1.
class FunctionStatusWnd : public vorla::win::Window {
  public:
    static constexpr int kFunction = 2003, kStatus = 2007, kCollapse = 7170;
    bool CreateWnd(vorla::win::Window& parent, int id);
    // Reads the three captions again and their key letters.
    void ReloadTexts();
    void SetMode(int mode);
    // The button a key letter stands for (0 none).
    int ButtonOfKey(char key) const;
    vorla::win::Button& Function() { return function_; }
    vorla::win::Button& Status() { return status_; }
    vorla::win::Button& CollapseButton() { return collapse_; }
    std::function<void(int)> onCommand;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);
    void Caption(vorla::win::Button& button, int id, const char* section, const char* control, const char* key);
    vorla::win::Button function_, status_, collapse_;
    std::vector<std::pair<int, char>> keys_;
};

class InterlibraryTabCtrl : public MainTabCtrl {
  public:
    static constexpr unsigned kTabShown = 0x53D;
    static constexpr unsigned kBorrowTimer = 1, kLendTimer = 2;
    static constexpr int kFunctionOrigin = 25, kPanelOrigin = 95;

    // The tree of a tab and its status tree (tabs 0 and 1). The tree's window may be
    // made later: the frame makes it when the tab is first shown (PrepareTab) or the
    // tree first asked for.
    void AddTreeTab(ABaseSwitchTree& tree, const std::string& caption, int tab, bool withOverview,
                    TreeSetup onOverviewMade = {});
    // The status tree of tab 0 ("BorrowStatusTree", 2054) or 1 ("LendStatusTree", 2055),
    // with its settings, page set and kind; its window is made at its first use.
    bool CreateStatusTree(int tab, SidePageSet& pages);
    // The status tree with its window, made now if not yet (null when it cannot be).
    StatusTree* GetStatusTree(int tab);
    // The status tree when its window has been made; null otherwise.
    StatusTree* MadeStatusTree(int tab) const;
    // The function tree with its window, made now if not yet.
    ABaseSwitchTree* GetFunctionTree(int tab);
    // The tree a tab shows now (its status tree in status mode), made if not yet.
    ABaseSwitchTree* ShownTree(int tab);
    int Mode(int tab) const { return tab == 0 || tab == 1 ? entries_[static_cast<std::size_t>(tab)].mode : 0; }
    // Function (0) or status (1) mode of the current tab.
    void SetMode(int mode);
    // Back to the function tree without showing anything (ShowMainTab, the finds).
    void ResetMode(int tab);
    // The bars' fields enabled with their texts.
    void SetBarTexts(const std::string& borrowEdit, const std::string& borrowInfo, const std::string& lendEdit,
                     const std::string& lendInfo);
    void ShowBorrowingBarTexts();
    void ShowLendingBarTexts();
    // The tab becoming current: its bar texts, its first node, the focus.
    void ActivateCurrentTab();
    // The tree and panel of the current tab follow the connection.
    void EnableForConnection();
    void ToggleCollapse();
    int LastKind() const { return lastKind_; }
    void StartTimer(unsigned timer, unsigned milliseconds) { SetTimer(timer, milliseconds); }

  protected:
    void PrepareTab(int tab) override;
    void OnTabChangedAfter() override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    struct Entry {
        ABaseSwitchTree* function = nullptr;
        StatusTree* status = nullptr;
        int mode = 0;
    };
    vorla::win::LResult OnTabShown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimerMessage(vorla::win::WParam, vorla::win::LParam);
    void ShowTreeOfTab(int tab);
    void SyncPanel(int tab);
    StatusTree* MakeStatusTree(int tab);
    std::array<Entry, 4> entries_{};
    std::array<std::unique_ptr<StatusTree>, 2> statusTrees_;
    int lastKind_ = -1;
};

class MainTabView : public ABaseMainTabView {
  public:
    static constexpr int kPanelId = 2006;
    InterlibraryTabCtrl& Tabs() { return static_cast<InterlibraryTabCtrl&>(TabCtrl()); }
    bool CreateTabView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    FunctionStatusWnd& Panel() { return panel_; }
    bool PanelShown() const { return panelShown_; }
    // The panel's key letter: 1 for Collapse, 0 otherwise (a radio button, or no match).
    int OnFrameKey(char key);
    // Ctrl+Alt with a letter: the panel's buttons first, then the base's overview buttons.
    int SelectFunction(char32_t character) override;
    void SelectFunctionMode(int mode) override;
    void ShowOverviewArea(bool show) override;
    void RefreshOverviewTexts() override;
    // Places the panel and the trees.
    void LayoutPanel();

  protected:
    std::unique_ptr<MainTabCtrl> MakeTabCtrl() override { return std::make_unique<InterlibraryTabCtrl>(); }
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    FunctionStatusWnd panel_;
    bool panelShown_ = false;
};

}  // namespace vorla::norrel

#pragma once
// The test client's panes in main tool-bars mode, laid out as every desk client lays
// them out: the outer splitter (left column, work area), the left splitter (main tab
// view above a general view), the view splitter (upper and lower form); two main tabs,
// "Loans" with an overview tree and "Returns", a desk tree whose page set makes its
// views by runtime class (shell/DeskPageSet.h); the "GeneralCommandsBar" and a second
// bar with edit fields.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "platform/win/Template.h"
#include "shell/AMDIMainFrame.h"
#include "shell/AppToolBar.h"
#include "shell/DeskPageSet.h"
#include "shell/DeskTree.h"
#include "shell/MainTabView.h"
#include "shell/NavigateTree.h"
#include "shell/OverviewTree.h"
#include "shell/Splitters.h"
#include "shell/SwitchTree.h"

// A form of the work area; `canClose` 0 refuses to be left.
class TestPaneForm : public ABaseFormView {
  public:
    static constexpr int kTemplate = 9961;
    explicit TestPaneForm(const char* name) : ABaseFormView(name, kTemplate) {
        if (vorla::win::Templates().Find(kTemplate) == nullptr)
            vorla::win::Templates().AddSource("test client panes",
                                              "dialog 9961 TestPaneForm 0 0 200 60 child\n"
                                              "  edit 3001 \"\" 10 10 100 12\n"
                                              "end\n");
    }
    int CanClose() override { return canClose; }
    int canClose = 1;
};

// A navigation tree that counts the views it was asked to show.
class TestNavigationTree : public ABaseNavigateTree {
  public:
    using ABaseNavigateTree::ABaseNavigateTree;
    int GetItemCount() override { return 3; }
    void OnItemSelected(vorla::win::TreeItem item, int id) override {
        if (item != 0)
            lastShown = id;
    }
    void LoadItemTexts() override { ++textLoads; }
    int lastShown = -1;
    int textLoads = 0;
};

// The desk tab's views, registered by runtime class: a list with its detail below,
// and a page of one view. Each keeps what its page set told it.
class TestDeskForm : public TestPaneForm, public DeskPagePart {
  public:
    explicit TestDeskForm(const char* name) : TestPaneForm(name) {}
    void SetPageSet(TreePageSet* set) override { pages = set; }
    void LinkDetail(vorla::win::Window* view) override { partner = view; }
    void LinkList(vorla::win::Window* view) override { partner = view; }
    void OnPageShown(int) override { ++shown; }
    TreePageSet* pages = nullptr;
    vorla::win::Window* partner = nullptr;
    int shown = 0;
};
struct TestDeskList : TestDeskForm {
    TestDeskList() : TestDeskForm("TestDeskList") {}
};
struct TestDeskDetail : TestDeskForm {
    TestDeskDetail() : TestDeskForm("TestDeskDetail") {}
};
struct TestDeskInfo : TestDeskForm {
    TestDeskInfo() : TestDeskForm("TestDeskInfo") {}
};

inline void RegisterTestDeskViews() {
    RegisterDeskView("TestDeskList", DeskViewMaker<TestDeskList>());
    RegisterDeskView("TestDeskDetail", DeskViewMaker<TestDeskDetail>());
    RegisterDeskView("TestDeskInfo", DeskViewMaker<TestDeskInfo>());
}

class TestDeskPages : public DeskPageSet {
  public:
    void ShowPage(int id) {
        if (id == 1)
            ShowTwoViews({1, "TestDeskList", DefaultHeight(), "TestDeskDetail", 200, false});
        else if (id == 2)
            ShowOneView(2, "TestDeskInfo", kFullHeight);
        else
            ActivatePage(id);
    }
};

// A desk tree: a root with a list page and a page of one view.
class TestDeskTree : public DeskTree {
  public:
    TestDeskTree(const char* name, TestDeskPages& pages)
        : DeskTree(name, {{0, -1, "Returns", 0}, {1, 0, "List", 0}, {2, 0, "Info", 0}}, 3, true), pages_(pages) {}
    void OnItemSelected(vorla::win::TreeItem item, int id) override {
        if (item != 0)
            pages_.ShowPage(id);
    }

  protected:
    // The test installation ships no texts for this tree: the keys are the captions.
    std::string RootText(const DeskTreeItem& item) const override { return item.key; }

  private:
    TestDeskPages& pages_;
};

class TestClientPanes {
  public:
    bool Build(AMDIMainFrame& frame) {
        namespace style = vorla::win::style;
        using vorla::win::Splitter;
        // Tool bars: the general one, then one with fields.
        // An additional bar first, then the fixed ones: the field bar (Ctrl+5) and the
        // general bar (Ctrl+6).
        if (!frame.AddToolBar(0, extra, 59422, true) || !frame.AddToolBar(1, fields, 59421, false) ||
            !frame.AddToolBar(2, general, 59420, false))
            return false;
        // The bars' own fields over their places; the frame's Tab goes between them.
        extraField = extra.CreateEditField(20, false, 0);
        patronField = fields.CreateEditField(20, true, 0);
        infoField = fields.CreateInfoField();
        itemField = fields.CreateExpandEditField(30, 0, false, -1);
        if (extraField == nullptr || patronField == nullptr || infoField == nullptr || itemField == nullptr)
            return false;
        frame.RegisterToolBarControl(*patronField);
        frame.RegisterToolBarControl(*itemField);
        fields.SetFieldText("", "Patron and item");

        const vorla::win::Rect all = frame.ClientRect();
        if (!outer.CreateStatic(frame, 1, 2, 0xE800, all))
            return false;
        if (!left.CreateStatic(outer, 2, 1, Splitter::IdFromRowCol(0, 0), {}) ||
            !views.CreateStatic(outer, 2, 1, Splitter::IdFromRowCol(0, 1), {}))
            return false;
        if (!tabView.CreateView(left, Splitter::IdFromRowCol(0, 0), {0, 0, 200, 300}) ||
            !generalView.Create("generic", "", style::Child | style::Visible, {}, &left,
                                Splitter::IdFromRowCol(1, 0)))
            return false;
        left.SetRowInfo(0, 1000, 10);
        outer.SetColumnInfo(0, 200, 0);
        views.SetRowInfo(0, 250, 10);
        upperIndex = views.AddView(0, 0, MakeForm(upper), 400, 250);
        lowerIndex = views.AddView(1, 0, MakeForm(lower), 400, 200);
        if (upperIndex < 0 || lowerIndex < 0)
            return false;

        MainTabCtrl& tabs = tabView.TabCtrl();
        // The return tab's page set makes its views by runtime class, from the registry.
        RegisterTestDeskViews();
        deskPages.SetSplitter(&views);
        deskPages.SetCurrentViews(views.GetView(upperIndex), views.GetView(lowerIndex));
        deskPages.SetEmptyViews(upperIndex, lowerIndex);
        if (!loanTree.CreateTree(tabView, 2100, {}) || !returnTree.CreateDeskTree(tabView, 2101, {}, deskPages))
            return false;
        const char* loanItems[] = {"Loan", "Renewal", "Patron"};
        for (int i = 0; i < 3; ++i) {
            loanTree.InsertItemWithId(loanItems[i], i);
            loanTree.SetMnemonic(i, loanItems[i][0]);
        }
        tabs.CreateImageList(
            {AppToolBar::ButtonImagePath("Go.bmp"), AppToolBar::ButtonImagePath("Exit.bmp")});
        tabs.AddTab(loanTree, "Loans", 0, true);
        tabs.AddTab(returnTree, "Returns", 1, false);
        // The loan tab's pages: its overview tree shows its texts in the work area.
        loanPages.SetSplitter(&views);
        loanPages.SetCurrentViews(views.GetView(upperIndex), views.GetView(lowerIndex));
        loanPages.LoadPaneHeights(3, "LoanTree");
        if (auto* overview = dynamic_cast<OverviewTreeCtrl*>(tabs.OverviewTree(0)))
            overview->SetPageSet(&loanPages);
        tabs.SelectInitialTab();

        outer.SetHighlightPanes(&left, nullptr);
        left.SetHighlightPanes(&tabView, &generalView);
        frame.SetPanes(&outer, &left, &views, &tabView, [this]() -> ABaseSwitchTree* {
            return dynamic_cast<ABaseSwitchTree*>(tabView.TabCtrl().GetTabWindow());
        });
        frame.SetClient(&outer);
        frame.RecalcLayout();
        outer.RecalcLayout();
        left.RecalcLayout();
        views.RecalcLayout();
        return true;
    }

    CommandToolBar general{kGeneralCommandsBar};
    // A bar of fields: its records are the field places and the Go button.
    class FieldBar : public AppToolBar {
      public:
        FieldBar(const char* name, std::vector<int> fieldPlaces)
            : AppToolBar(name, false), places(std::move(fieldPlaces)) {}

      protected:
        void FillButtons(std::vector<ToolBarButtonRecord>& records) override {
            records.push_back({32769, "Go.bmp", 0, 0, 0, true});
            for (int id : places) {
                // The full-size command is an ordinary button; the others are field places.
                const bool button = id == AMDIMainFrame::kPaneFullScreenCommand;
                const int at = static_cast<int>(records.size());
                records.push_back({id, button ? "HalfFull.bmp" : "", at, at, button ? 0 : 1, false});
            }
        }

      public:
        std::vector<int> places;
    };
    FieldBar fields{"PatronBar", {AppToolBar::kEditFieldId, AppToolBar::kExpandFieldId, AppToolBar::kInfoFieldId}};
    FieldBar extra{"ExtraBar", {AppToolBar::kEditFieldId, AMDIMainFrame::kPaneFullScreenCommand}};
    VorlaEdit* extraField = nullptr;
    VorlaEdit* patronField = nullptr;
    ToolBarTextLabel* infoField = nullptr;
    ToolBarExpandEdit* itemField = nullptr;
    TreeSplitter outer;
    TreeSplitter left;
    MultiViewSplitter views;
    ABaseMainTabView tabView;
    vorla::win::Window generalView;
    TestNavigationTree loanTree{"LoanTree"};
    TreePageSet loanPages;
    TestDeskPages deskPages;
    TestDeskTree returnTree{"ReturnTree", deskPages};
    TestPaneForm* upper = nullptr;
    TestPaneForm* lower = nullptr;
    int upperIndex = -1;
    int lowerIndex = -1;

  private:
    static MultiViewSplitter::ViewMaker MakeForm(TestPaneForm*& slot) {
        return [&slot](vorla::win::Window& parent, int id,
                       const vorla::win::Rect& rect) -> std::unique_ptr<vorla::win::Window> {
            auto f = std::make_unique<TestPaneForm>(
                id == vorla::win::Splitter::IdFromRowCol(0, 0) ? "UpperForm" : "LowerForm");
            if (!f->CreateView(parent, id, rect))
                return nullptr;
            slot = f.get();
            return f;
        };
    }
};

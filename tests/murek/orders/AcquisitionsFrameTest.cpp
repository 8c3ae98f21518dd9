// The acquisitions frame headless against the stand-in server: start-up with the
// related libraries, the bar searches, opening records, the requests of other
// programs, the trees and their pages, and the frame in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AcquisitionsFrameFixture.h"
#include "core/ClientSettings.h"
#include "forms/ABaseFormView.h"
#include "forms/AExpandEdit.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "platform/win/Template.h"
#include "platform/win/TestInput.h"
#include "requests/FindServices.h"
#include "search/SearchTreePageSet.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::requests::C0102Record;
using vorla::requests::C1010Record;
using vorla::requests::C1011Record;

// Asks the frame itself through a command update instead of reading a drawn button, so it also
// works for commands that have no button on a bar. The bars' shown state is read separately with
// IsButtonEnabled.
bool Enabled(win::Window& frame, int id) {
    win::CommandState state;
    state.id = id;
    frame.UpdateCommand(state);
    return state.enabled;
}

// The dialog text in AddProbeTemplate repeats this number literally, so the two must be changed
// together.
constexpr int kProbeTemplate = 9972;

// Runs from the view constructors and may therefore run many times; the Find guard keeps the
// source from being added twice. The base class has already received the template number when this
// is called, but the template text has to be there before the view's window is made.
void AddProbeTemplate() {
    if (win::Templates().Find(kProbeTemplate) == nullptr)
        win::Templates().AddSource("murek probe", "dialog 9972 ProbeView 0 0 200 60 child\nend\n");
}

// A stand-in for the order index list: records where it was asked to stand.
struct IndexListProbe : public ABaseFormView, public DeskPagePart, public OrderIndexListPart {
    // Static because the frame makes the view through the registered maker and the test never
    // holds a pointer to it. The list therefore outlives a test, and SetUp empties it.
    static inline std::vector<std::string> calls;
    IndexListProbe() : ABaseFormView("IndexList", kProbeTemplate) { AddProbeTemplate(); }
    void PositionOn(const std::string& library, const std::string& code, const std::string& text,
                    const std::string& exact) override {
        // The four arguments joined in call order, so one string comparison checks them together,
        // for example "LIB01|ON|ORD-1|N" for a search that is to stand near ORD-1 without an exact
        // match.
        calls.push_back(library + "|" + code + "|" + text + "|" + exact);
    }
    // Left empty so that a change of library adds nothing to `calls`; the expected count of one
    // then speaks for PositionOn alone.
    void UseLibrary(const std::string&) override {}
};

// A plain form view for a page class the later issues bring.
template <int N>
struct PlainView : public ABaseFormView, public DeskPagePart {
    PlainView() : ABaseFormView("PlainView", kProbeTemplate) { AddProbeTemplate(); }
};

// StartFrame is left to the tests and not done in SetUp, because replies, settings and desk views
// that matter at start-up have to be in place before the frame exists.
class AcquisitionsFrameTest : public AcquisitionsFrameFixture {
  protected:
    // The recorder is a static hook that captures this test object, so it is installed anew for
    // each test and must be taken out again in TearDown before the object goes away.
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        IndexListProbe::calls.clear();
        briefSets_.clear();
        SearchTreePageSet::SetBriefSetRecorder(
            [this](const vorla::requests::ResultSetInfo& set, bool) { briefSets_.push_back(set.setNumber); });
    }
    // Undoes what would leak into the next test through static state: the recorder, which holds a
    // pointer to this object, and the desk views registered by name. An empty maker takes a probe
    // such as IndexListProbe out of use again. The base class is torn down last.
    void TearDown() override {
        SearchTreePageSet::SetBriefSetRecorder({});
        for (const char* name : {"IndexList", "SubscrList", "ItemsList", "OrderList"})
            RegisterDeskView(name, {});
        AcquisitionsFrameFixture::TearDown();
    }
    // Delivers the messages that are still waiting. Tests need it after key presses, tab changes
    // and client requests, whose effects are not all in place when the call returns.
    void RunPosted() { win::PumpWaitingMessages(); }
    AcquisitionsMainTabCtrl& Tabs() { return *frame_->GetTabs(); }
    // Sets the index before the text, since the index decides the edit's rules, and then calls the
    // Go handler directly. The button's greyed state is bypassed that way, which lets a test
    // search with an empty text.
    void OrderSearch(const std::string& code, const std::string& text) {
        frame_->GetOrderBar()->SetIndexCode(code);
        frame_->GetOrderBar()->Edit()->SetText(text);
        frame_->OnOrderBarGo();
    }
    // The serial counterpart of OrderSearch, with the same order of steps; here the index also
    // decides whether the edit takes digits only.
    void SerialSearch(const std::string& code, const std::string& text) {
        frame_->GetSerialBar()->SetIndexCode(code);
        frame_->GetSerialBar()->Edit()->SetText(text);
        frame_->OnSerialBarGo();
    }
    // Answers a find with `count` hits in result set `set`. The count goes into both count fields,
    // so the whole set is listed. The order bar branches on it: 0 gives a message, 1 opens the
    // record, and several lead to a question.
    void FindReply(long count, long set) {
        Reply<C1011Record>("", [=](C1011Record& r) {
            r.documentCount = count;
            r.listedCount = count;
            r.setNumber = set;
        });
    }
    // Numbers of the result sets handed to the brief list, in order of arrival. A search that does
    // not reach the list leaves it empty.
    std::vector<long> briefSets_;
};

TEST_F(AcquisitionsFrameTest, StartsWithTheStoredLoginAndTheRelatedLibraries) {
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(CountSent("C0101"), 1);
    EXPECT_EQ(frame_->GetCurrentLibrary(), "LIB01");
    EXPECT_EQ(Session().RelatedCount(), 2);
    // The order of the related libraries matters, not just their number: bibliographic searches
    // take the first, or the second when SecondBib is set.
    EXPECT_EQ(Session().Related()[1], "BIB02");
    EXPECT_EQ(frame_->ConnectionStatus(0), "AB");
    std::vector<win::Window*> bars;
    frame_->CollectToolBars(bars);
    EXPECT_EQ(bars.size(), 6u);
    EXPECT_EQ(Tabs().TabCount(), 6);
    EXPECT_EQ(frame_->GetMainTabCount(), 5);
    std::vector<std::string> names;
    frame_->GetNavigationTreeNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"OrderTree", "InvoiceTree", "AdminTree", "IndexTree", "SerialTree",
                                               "SearchTree"}));
    EXPECT_EQ(frame_->Tree(0)->GetItemCount(), 10);
    EXPECT_EQ(frame_->Tree(4)->GetItemCount(), 22);
    // The utilities need the library; the order bar's Go its text too.
    EXPECT_TRUE(Enabled(*frame_, cmd::ProcessStatus));
    EXPECT_TRUE(Enabled(*frame_, cmd::ReturnIssue));
    EXPECT_FALSE(Enabled(*frame_, OrderBar::kGo));
    // Two blanks count as no text, so the button depends on the content and not on the length of
    // the field.
    frame_->GetOrderBar()->Edit()->SetText("  ");
    EXPECT_FALSE(Enabled(*frame_, OrderBar::kGo));
    frame_->GetOrderBar()->Edit()->SetText("X1");
    EXPECT_TRUE(Enabled(*frame_, OrderBar::kGo));
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(AcquisitionsFrameTest, ATabsTreesAreMadeWhenTheTabIsFirstShown) {
    ASSERT_TRUE(StartFrame());
    // At the desk only the order tab's tree exists; no overview tree is made yet.
    ASSERT_EQ(Tabs().CurrentTab(), 0);
    EXPECT_TRUE(Tabs().GetTabWindow(0)->IsWindow());
    // GetTabWindow gives the window object without creating its window, so it can be used for this
    // check; calling Tree here would make the tree and spoil the result.
    for (int tab = 1; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_FALSE(Tabs().GetTabWindow(tab)->IsWindow());
    }
    for (int tab = 0; tab < 6; ++tab) {
        SCOPED_TRACE(tab);
        // HasOverviewTree tells whether a tab is meant to have such a tree, MadeOverviewTree
        // whether it exists yet. Together they show that the tree is provided for but not yet
        // made.
        EXPECT_TRUE(Tabs().HasOverviewTree(tab));
        EXPECT_EQ(Tabs().MadeOverviewTree(tab), nullptr);
    }
    // Shift+Tab from the order tree: where the focus goes from a tab's tree.
    frame_->Tree(0)->SetFocus();
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Shift);
    win::Window* beforeTree = win::Window::Focus();
    // Makes sure the key really moved the focus. Without this the comparison after the tab switch
    // would have no meaningful target.
    ASSERT_NE(beforeTree, frame_->Tree(0));

    // The serial tab by its command: its tree is made, opened, shown and focused on its
    // default item, and the order tree hides.
    frame_->SendCommand(cmd::SwitchSerial, 0, nullptr);
    ASSERT_EQ(Tabs().CurrentTab(), 4);
    win::Window* serial = Tabs().GetTabWindow(4);
    ASSERT_TRUE(serial->IsWindow());
    EXPECT_EQ(serial, frame_->Tree(4));
    EXPECT_TRUE(serial->IsVisible());
    EXPECT_FALSE(frame_->Tree(0)->IsVisible());
    EXPECT_EQ(win::Window::Focus(), serial);
    EXPECT_EQ(frame_->Tree(4)->GetSelectedId(), 1);
    // A tree made after the frame was laid out must still get its place; comparing it with the
    // order tree's rectangle shows that it was not left at some initial size.
    EXPECT_EQ(serial->WindowRect(), frame_->Tree(0)->WindowRect());
    // These are item ids, not positions in the tree; ItemOf turns each into the item that
    // IsExpanded expects.
    for (int id : {1, 13, 6, 8}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame_->Tree(4)->IsExpanded(frame_->Tree(4)->ItemOf(id)));
    }
    // The serial tree was created later than its neighbours, yet Shift+Tab must lead to the same
    // window as from the order tree. Late creation may not change the tab order.
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Shift);
    EXPECT_EQ(win::Window::Focus(), beforeTree);
    // The others stay unmade; asking for a tree makes it, hidden behind the current one.
    EXPECT_FALSE(Tabs().GetTabWindow(1)->IsWindow());
    ASSERT_TRUE(frame_->Tree(1)->IsWindow());
    EXPECT_FALSE(frame_->Tree(1)->IsVisible());
    EXPECT_TRUE(serial->IsVisible());
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(AcquisitionsFrameTest, AStoredTabOutsideTheSixStartsOnTheOrders) {
    // Written before StartFrame because the stored tab is read at start-up. The tabs run from 0 to
    // 5, so 7 falls back to tab 0 and that tab's default item.
    WriteProgramGuiSysSetting("MainTab", "Selected", "7");
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(Tabs().CurrentTab(), 0);
    EXPECT_EQ(frame_->Tree(0)->GetSelectedId(), 0);
}

// Rebuilding the left tabs (the Customize sheet's icon text) reads the selected-text
// colour again and makes the six tabs again on the same trees, the current one current.
TEST_F(AcquisitionsFrameTest, RebuildingTheMainTabsRereadsTheColourAndKeepsTheTrees) {
    ASSERT_TRUE(StartFrame());
    // Moves away from tab 0, the tab a fresh frame shows, so that a rebuild which lost the current
    // tab would be noticed.
    frame_->ShowMainTab(1, -1);
    // The window pointers are kept for comparison: finding the same ones after the rebuild proves
    // that the trees were carried over and not made again.
    std::vector<win::Window*> before;
    for (int tab = 0; tab < 6; ++tab) before.push_back(Tabs().GetTabWindow(tab));
    ASSERT_NE(WriteProgramSetting("MainTab", "FgColorSelected", "000,128,000"), 0);
    // The new setting is already stored, but the tabs still use the red they read earlier. The
    // colour changes with the rebuild, when "000,128,000" is read as red 0, green 128, blue 0.
    EXPECT_EQ(Tabs().SelectedTextColor(), win::Rgb(255, 0, 0));
    frame_->RebuildMainTabs();
    EXPECT_EQ(Tabs().SelectedTextColor(), win::Rgb(0, 128, 0));
    ASSERT_EQ(Tabs().TabCount(), 6);
    for (int tab = 0; tab < 6; ++tab) EXPECT_EQ(Tabs().GetTabWindow(tab), before[static_cast<std::size_t>(tab)]) << tab;
    EXPECT_EQ(Tabs().CurrentTab(), 1);
    EXPECT_TRUE(Tabs().GetTabWindow(1)->IsVisible());
    // The tabs still switch.
    frame_->ShowMainTab(4, -1);
    RunPosted();
    EXPECT_EQ(Tabs().CurrentTab(), 4);
    EXPECT_TRUE(Tabs().GetTabWindow(4)->IsVisible());
    EXPECT_FALSE(Tabs().GetTabWindow(1)->IsVisible());
    EXPECT_TRUE(script_->Unexpected().empty());
}

// Choosing another index in a bar's list, as a person does with the keys, gives the
// bar's edit that index's length and (serial bar) its digits-only rule.
TEST_F(AcquisitionsFrameTest, ChoosingAnIndexInTheBarsListSetsItsEditsRules) {
    // Unpacks the request to learn which table is asked for, then refills the same record as the
    // reply. The two table names differ in their separator, a hyphen in one and an underscore in
    // the other, and must match exactly. Other tables come back empty. It is installed before
    // StartFrame so that the bars find their lists.
    server_->SetReplyMaker("C0104", "TEXT", [](const std::string& request) {
        vorla::requests::C0104Record r;
        r.SetImage(request);
        r.Unpack();
        if (r.tableName == "SERIAL-SEARCH" || r.tableName == "ORDER_SEARCH")
            vorla::test::FillCodeList(r, {{"01", "Order number", "ON"}, {"02", "Record number", "ADM-SYS"}});
        else
            vorla::test::FillCodeList(r, {});
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    });
    ASSERT_TRUE(StartFrame());
    struct Case {
        IndexSearchBar* bar;
        // Whether the record number index restricts the edit to digits: it does in the serial bar
        // and does not in the order bar, although the length limit of 10 applies to both.
        bool digits;
    } cases[] = {{frame_->GetOrderBar(), false}, {frame_->GetSerialBar(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar->Name());
        ASSERT_NE(c.bar->Combo(), nullptr);
        ASSERT_EQ(c.bar->IndexCode(), "ON");
        EXPECT_EQ(c.bar->Edit()->GetLimitText(), 35);
        EXPECT_EQ(c.bar->Edit()->Style() & win::style::EditNumber, 0u);
        c.bar->Combo()->SetFocus();
        // Down moves from the first entry, ON, to the second, ADM-SYS. Real keys are used because
        // SetIndexCode would not exercise the list's own change of selection.
        win::testing::PressKeyThroughToolkit(win::vk::Down);
        RunPosted();
        ASSERT_EQ(c.bar->IndexCode(), "ADM-SYS");
        EXPECT_EQ(c.bar->Edit()->GetLimitText(), 10);
        EXPECT_EQ((c.bar->Edit()->Style() & win::style::EditNumber) != 0, c.digits);
        // Going back shows that the rules are also lifted: the limit returns from 10 to 35 and the
        // digits-only style disappears from the serial bar.
        win::testing::PressKeyThroughToolkit(win::vk::Up);
        RunPosted();
        ASSERT_EQ(c.bar->IndexCode(), "ON");
        EXPECT_EQ(c.bar->Edit()->GetLimitText(), 35);
        EXPECT_EQ(c.bar->Edit()->Style() & win::style::EditNumber, 0u);
    }
}

TEST_F(AcquisitionsFrameTest, WithoutALibraryNothingOpensAndNothingIsSent) {
    // With this status the frame still starts, but without a library. Compare status -1 for the
    // same service, which makes SelectLibrary fail.
    Status("C0101", "", 4);
    ASSERT_TRUE(StartFrame());
    EXPECT_FALSE(Session().HasLibrary());
    EXPECT_FALSE(Enabled(*frame_, cmd::ProcessStatus));
    // Taken after start-up, so the requests of the start itself do not count against the two open
    // calls.
    const int before = static_cast<int>(server_->Requests().size());
    // The bar is filled first so that the refused OpenOrder can be seen to empty it; an edit that
    // was blank from the start would prove nothing.
    frame_->GetOrderBar()->SetFieldText("123", "old text");
    frame_->OpenOrder(5, -1);
    frame_->OpenSerial(5, -1);
    EXPECT_EQ(static_cast<int>(server_->Requests().size()), before);
    EXPECT_EQ(frame_->GetOrderBar()->Edit()->Text(), "");
    // Nor do the other programs' requests get in.
    std::string text = "LIB01,000000005,000001";
    EXPECT_EQ(frame_->CheckClientRequest(51, text), -5);
}

TEST_F(AcquisitionsFrameTest, CommandsAreEnabledByTheLibraryAndTheBarsTexts) {
    // One row per state of the frame. The vectors in `commands` have one value per row in the same
    // order, so a new state needs a further value in each of them.
    struct Case {
        const char* state;
        bool library;
        const char* searchText;  // in the order and serial bars' edits
        const char* vendor;
        const char* invoice;
    };
    // The commands and whether each is enabled in the states below.
    const std::vector<std::pair<int, std::vector<bool>>> commands = {
        {cmd::ClearOrderSerials, {true, true, true, false}},   {cmd::ClearInvoice, {true, true, true, false}},
        {cmd::ReturnIssue, {true, true, true, false}},         {cmd::RemoveUser, {true, true, true, false}},
        {cmd::ProcessStatus, {true, true, true, false}},       {cmd::CatalogOrder, {true, true, true, false}},
        {InvoiceBar::kPickVendor, {true, true, true, false}},  {OrderBar::kGo, {false, false, true, false}},
        {SerialBar::kGo, {false, false, true, false}},         {InvoiceBar::kGo, {false, false, true, false}},
    };
    const Case cases[] = {
        {"a library, the bars empty", true, "", "", ""},
        {"a library, blanks and half an invoice key", true, "  ", "V1", ""},
        {"a library, the bars filled", true, "X1", "V1", "I1"},
        {"without a library, the bars filled", false, "X1", "V1", "I1"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.state);
        // The frame is started again just when there is none yet or its library state is the wrong
        // one. The first three states share one frame and the fourth gets a new one. The null test
        // has to come first, since Session needs a frame.
        if (!frame_ || Session().HasLibrary() != c.library) {
            frame_.reset();
            if (!c.library)
                Status("C0101", "", 4);
            ASSERT_TRUE(StartFrame());
            ASSERT_EQ(Session().HasLibrary(), c.library);
        }
        // The order and serial bars share one text, while the invoice bar needs both of its
        // fields: V1 without an invoice number leaves its Go disabled in the second state.
        frame_->GetOrderBar()->Edit()->SetText(c.searchText);
        frame_->GetSerialBar()->Edit()->SetText(c.searchText);
        frame_->GetInvoiceBar()->VendorField()->SetText(c.vendor);
        frame_->GetInvoiceBar()->InvoiceField()->SetText(c.invoice);
        for (const auto& [id, enabled] : commands) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Enabled(*frame_, id), enabled[i]);
        }
    }
}

TEST_F(AcquisitionsFrameTest, TheBarsButtonsFollowWhatIsTypedIntoTheBars) {
    ASSERT_TRUE(StartFrame());
    OrderBar& bar = *frame_->GetOrderBar();
    // Shown greyed from the start while the bar is empty, not only when asked.
    EXPECT_FALSE(bar.IsButtonEnabled(OrderBar::kGo));
    EXPECT_FALSE(frame_->GetInvoiceBar()->IsButtonEnabled(InvoiceBar::kGo));
    bar.Edit()->SetFocus();
    win::testing::PressKeyThroughToolkit('A');
    RunPosted();
    EXPECT_EQ(bar.Edit()->Text(), "A");
    EXPECT_TRUE(bar.IsButtonEnabled(OrderBar::kGo));
    win::testing::PressKeyThroughToolkit(win::vk::Back);
    RunPosted();
    EXPECT_FALSE(bar.IsButtonEnabled(OrderBar::kGo));
}

TEST_F(AcquisitionsFrameTest, TheBarsFieldsTakeInputOnlyOnTheirOwnTab) {
    ASSERT_TRUE(StartFrame());
    OrderBar& orders = *frame_->GetOrderBar();
    SerialBar& serials = *frame_->GetSerialBar();
    InvoiceBar& invoices = *frame_->GetInvoiceBar();
    // The flags stand in the order order, invoice, serial. The order tab comes first and last, so
    // the final row shows that a field which was disabled on the way is enabled again.
    struct Case {
        int tab;
        bool order, invoice, serial;
    } cases[] = {
        {AcquisitionsMainFrame::kOrderTab, true, false, false},
        {AcquisitionsMainFrame::kInvoiceTab, false, true, false},
        {AcquisitionsMainFrame::kAdminTab, false, false, false},
        {AcquisitionsMainFrame::kIndexTab, false, false, false},
        {AcquisitionsMainFrame::kSerialTab, false, false, true},
        {AcquisitionsMainFrame::kSearchTab, false, false, false},
        {AcquisitionsMainFrame::kOrderTab, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        frame_->ShowMainTab(c.tab, -1);
        RunPosted();
        EXPECT_EQ(orders.Edit()->IsEnabled(), c.order);
        EXPECT_EQ(serials.Edit()->IsEnabled(), c.serial);
        EXPECT_EQ(invoices.VendorField()->IsEnabled(), c.invoice);
        EXPECT_EQ(invoices.InvoiceField()->IsEnabled(), c.invoice);
    }
    // The invoice number's list is the vendor's invoice numbers: its key follows the
    // vendor code as it is typed, and its button needs one.
    frame_->ShowMainTab(AcquisitionsMainFrame::kInvoiceTab, -1);
    RunPosted();
    AExpandEdit& invoice = *invoices.InvoiceField();
    ASSERT_NE(invoice.ListButton(), nullptr);
    EXPECT_EQ(invoice.Id(), InvoiceBar::kInvoiceFieldId);
    EXPECT_EQ(invoice.ListKey(), "VENDOR-INVOICE-NUMBER");
    EXPECT_EQ(invoice.Library(), Session().Library());
    // On the invoice tab but with no vendor typed the list button stays off, since there is no
    // vendor whose invoices it could list.
    EXPECT_FALSE(invoice.ListButton()->IsEnabled());
    invoices.VendorField()->SetFocus();
    // Typed key by key because the filter has to follow each change: it is "V1" after both keys
    // and "V" once Back has removed the last one.
    for (char key : {'V', '1'})
        win::testing::PressKeyThroughToolkit(key);
    RunPosted();
    EXPECT_EQ(invoice.Filter(), "V1");
    EXPECT_TRUE(invoice.ListButton()->IsEnabled());
    win::testing::PressKeyThroughToolkit(win::vk::Back);
    RunPosted();
    EXPECT_EQ(invoice.Filter(), "V");
    frame_->ShowMainTab(AcquisitionsMainFrame::kOrderTab, -1);
    RunPosted();
    // The filter was last seen as "V", so a missing vendor is not the reason here; leaving the
    // invoice tab alone disables the button.
    EXPECT_FALSE(invoice.ListButton()->IsEnabled());
}

TEST_F(AcquisitionsFrameTest, OrderBarIndexSearches) {
    // The index page is made with the frame.
    RegisterDeskView("IndexList", DeskViewMaker<IndexListProbe>());
    ASSERT_TRUE(StartFrame());
    OrderReply(77, "M", "A monograph order");
    TitleOrder(77, 2);
    // The rows follow the server's answer. N and Yes position the index with "N", M and Yes
    // position it with "Y", M and No do nothing, and Y opens the order without a question. An
    // answer of 0 means that no message box is scripted.
    struct Case {
        const char* found;
        int answer;
        const char* positioned;  // empty: the order opens
    };
    const Case cases[] = {{"N", win::cmd::Yes, "LIB01|ON|ORD-1|N"},
                          {"M", win::cmd::Yes, "LIB01|ON|ORD-1|Y"},
                          {"M", win::cmd::No, ""},
                          {"Y", 0, ""}};
    for (const Case& c : cases) {
        IndexListProbe::calls.clear();
        Reply<C0505Record>("", [&](C0505Record& r) {
            r.found = c.found;
            r.documentNumber = 77;
            r.orderSequence = 2;
        });
        if (c.answer != 0)
            script_->AnswerMessageBox(c.answer);
        // Counted anew in each round, because earlier rounds may have sent orders requests of
        // their own.
        const int orders = CountSent("C0506");
        OrderSearch("ON", "ORD-1");
        const auto sent = SentLast<C0505Record>("C0505");
        EXPECT_EQ(sent->indexType, "ON");
        EXPECT_EQ(sent->value, "ORD-1");
        if (*c.positioned != 0) {
            ASSERT_EQ(IndexListProbe::calls.size(), 1u) << c.found;
            EXPECT_EQ(IndexListProbe::calls[0], c.positioned);
            EXPECT_EQ(Tabs().CurrentTab(), 3);
            EXPECT_EQ(frame_->Tree(3)->GetSelectedId(), 1);
        } else if (c.answer == 0) {
            // The frame opens the order, and the orders page takes it from the title's list.
            EXPECT_EQ(CountSent("C0506"), orders + 2);
            EXPECT_EQ(Session().OrderDocument(), 77);
            EXPECT_EQ(Session().OrderSequence(), 2);
            EXPECT_EQ(Session().OrderText(), "A monograph order");
            // The rounds before left the index tab, 3, in front, so tab 0 here proves that opening
            // the order switched tabs.
            EXPECT_EQ(Tabs().CurrentTab(), 0);
        } else {
            EXPECT_TRUE(IndexListProbe::calls.empty());
            EXPECT_EQ(CountSent("C0506"), orders);
        }
    }
    // Every scripted answer was consumed, so the question really was put in the first three
    // rounds.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(AcquisitionsFrameTest, OrderBarRecordNumbersAndBibliographicIndexes) {
    ASSERT_TRUE(StartFrame());
    OrderReply(900, "M", "Linked order");
    AdmReply(900);
    // BIB-SYS: the first related library, the second with SecondBib.
    OrderSearch("BIB-SYS", "123");
    EXPECT_EQ(SentLast<C0102Record>("C0102")->recordLibrary, "BIB01");
    EXPECT_EQ(Session().OrderDocument(), 900);
    // Written while the frame is running; the next search already goes to BIB02, so the setting is
    // not fixed at start-up.
    WriteProgram("murek.ini", "[LibraryRelation]\nSecondBib=Y\n");
    OrderSearch("BIB-SYS", "124");
    EXPECT_EQ(SentLast<C0102Record>("C0102")->recordLibrary, "BIB02");
    EXPECT_EQ(SentLast<C0102Record>("C0102")->documentNumber, 124);
    // An empty ADM-SYS asks for the last possible record.
    OrderSearch("ADM-SYS", "");
    EXPECT_EQ(SentLast<C0506Record>("C0506")->documentNumber, 999999999);
    EXPECT_EQ(frame_->GetOrderBar()->Edit()->GetLimitText(), 10);

    // Other BIB- indexes: none, one, several hits.
    const int finds = CountSent("C1011");
    FindReply(0, 0);
    script_->AnswerMessageBox(win::cmd::Ok);
    OrderSearch("BIB-TI", "NOTHING");
    EXPECT_EQ(CountSent("C1011"), finds + 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // One hit takes the longest path: C1011 reports set 11, C1010 gives its record 456, C0102
    // links that to 901, and C0506 opens order 901.
    FindReply(1, 11);
    Reply<C1010Record>("", [](C1010Record& r) {
        r.setNumber = 11;
        r.documentCount = 1;
        r.documentNumbers[0] = 456;
    });
    AdmReply(901);
    OrderReply(901, "M", "Found by title");
    OrderSearch("BIB-TI", "A TITLE");
    EXPECT_EQ(SentLast<C1011Record>("C1011")->databaseCode.substr(0, 5), "BIB02");  // SecondBib still Y
    EXPECT_EQ(SentLast<C0102Record>("C0102")->documentNumber, 456);
    EXPECT_EQ(Session().OrderDocument(), 901);
    EXPECT_EQ(frame_->GetOrderBar()->Edit()->GetLimitText(), 200);
    // Several hits open nothing directly. After Yes the search tab comes up and set 12 goes to the
    // brief list, which the recorder notes.
    FindReply(5, 12);
    script_->AnswerMessageBox(win::cmd::Yes);
    OrderSearch("BIB-TI", "COMMON");
    EXPECT_EQ(Tabs().CurrentTab(), 5);
    ASSERT_EQ(briefSets_.size(), 1u);
    EXPECT_EQ(briefSets_[0], 12);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(AcquisitionsFrameTest, BibliographicSearchesWithoutARelatedLibraryAreNotSent) {
    Reply<vorla::requests::C0101Record>("", [](vorla::requests::C0101Record& r) { r.subLibraryCount = 0; });
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(Session().RelatedCount(), 0);
    for (const char* code : {"BIB-SYS", "BIB-TI"}) {
        script_->AnswerMessageBox(win::cmd::Ok);
        OrderSearch(code, "12");
    }
    // Counts cannot be negative, so a sum of zero means that neither service was called. The two
    // messages show that both searches were refused visibly.
    EXPECT_EQ(CountSent("C0102") + CountSent("C1011"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
}

TEST_F(AcquisitionsFrameTest, ARelatedLibraryCountOverTwoHundredIsHeldToTwoHundred) {
    Reply<vorla::requests::C0101Record>("", [](vorla::requests::C0101Record& r) {
        r.subLibraryCount = 999;
        // Every slot of the reply gets a code, so it is the limit and not an empty entry that ends
        // the list at 200.
        for (auto& code : r.subLibraries) code = "BIBXX";
    });
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(Session().RelatedCount(), 200);
}

TEST_F(AcquisitionsFrameTest, SerialBarSearches) {
    ASSERT_TRUE(StartFrame());
    SerialReply(300, "A serial");
    OrderReply(300, "S", "Its subscription order");
    // C0346 turns the order number into document 300. The serial and order replies above use the
    // same number, as this search fills both the serial and the order of the session.
    Reply<C0346Record>("", [](C0346Record& r) {
        r.orderFlag = "Y";
        r.matchCount = 1;
        r.documentNumber = 300;
    });
    SerialSearch("ORD-NUM", "ORD-300");
    EXPECT_EQ(SentLast<C0346Record>("C0346")->orderNumber, "ORD-300");
    EXPECT_EQ(SentLast<C0346Record>("C0346")->bibliographicLibrary, "BIB01");
    EXPECT_EQ(Session().SerialDocument(), 300);
    EXPECT_EQ(Session().OrderDocument(), 300);
    EXPECT_EQ(Tabs().CurrentTab(), 4);
    EXPECT_EQ(frame_->Tree(4)->GetSelectedId(), 2);
    // The record numbers take digits only.
    SerialSearch("ADM-SYS", "");
    EXPECT_EQ(SentLast<C0339Record>("C0339")->documentNumber, 999999999);
    EXPECT_NE(frame_->GetSerialBar()->Edit()->Style() & win::style::EditNumber, 0u);
    // Changing the index is enough to lift the digits-only rule; no search has to follow.
    frame_->GetSerialBar()->SetIndexCode("ISSN");
    EXPECT_EQ(frame_->GetSerialBar()->Edit()->Style() & win::style::EditNumber, 0u);
}

TEST_F(AcquisitionsFrameTest, AFailingSerialStillShowsTheCheckInPage) {
    ASSERT_TRUE(StartFrame());
    Status("C0339", "", -1);
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->OpenSerial(55, -1);
    EXPECT_FALSE(Session().HasSerial());
    EXPECT_EQ(Tabs().CurrentTab(), 4);
    // Item 2 is also where a successful serial search ends, so the failure changes what the
    // session holds but not the page shown.
    EXPECT_EQ(frame_->Tree(4)->GetSelectedId(), 2);
}

TEST_F(AcquisitionsFrameTest, InvoiceBarOpensNewAndExistingInvoices) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(AcquisitionsMainFrame::kInvoiceTab, -1);  // where the bar takes input
    InvoiceBar& bar = *frame_->GetInvoiceBar();
    // An existing invoice opens on its line items.
    Reply<C0510Record>("", [](C0510Record& r) {
        r.existed = "Y";
        r.invoiceNumber = "INV-1";
        r.description = "Invoice INV-1 of V1";
    });
    // Blanks are dropped inside the vendor code as well as around it: " V 1" is sent as "V1".
    bar.VendorField()->SetText(" V 1");
    bar.InvoiceField()->SetText("INV-1 ");
    // The focus starts in the vendor field so that finding it in the invoice field afterwards
    // shows that Enter moved it.
    bar.VendorField()->SetFocus();
    frame_->OnToolBarEnter();
    EXPECT_EQ(SentLast<C0510Record>("C0510")->vendorCode, "V1");
    EXPECT_EQ(Session().InvoiceNumber(), "INV-1");
    EXPECT_FALSE(Session().InvoiceSelectedNew());
    EXPECT_EQ(Tabs().CurrentTab(), 1);
    EXPECT_EQ(frame_->Tree(1)->GetSelectedId(), 2);
    EXPECT_TRUE(bar.InvoiceField()->HasFocus());
    // A new one is created after the question and opens on the general page.
    Reply<C0510Record>("", [](C0510Record& r) {
        r.existed = "N";
        r.invoiceNumber = "INV-2";
    });
    // The first reply says the invoice did not exist, which brings up the question; after Yes the
    // request carries create "Y". The tree then stands on item 1 instead of item 2, which an
    // existing invoice gets.
    script_->AnswerMessageBox(win::cmd::Yes);
    frame_->OpenInvoice("V1", "INV-2", 0);
    EXPECT_EQ(SentLast<C0510Record>("C0510")->create, "Y");
    EXPECT_TRUE(Session().InvoiceSelectedNew());
    EXPECT_EQ(frame_->Tree(1)->GetSelectedId(), 1);
}

TEST_F(AcquisitionsFrameTest, RequestsOfOtherPrograms) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int code;
        const char* text;
        int answer;
    };
    // Two kinds of refusal: -5 for a library the code does not accept, -3 for a text or code that
    // cannot be used. Codes 51 and 61 take a library, nine digits and six digits, and 51 insists
    // on the current library. Code 52 has no third part and accepts a related library.
    const Case cases[] = {
        {51, "LIB02,000000005,000001", -5},  // another library, even a related one
        {51, "BIB01,000000005,000001", -5},
        {52, "BIB02,000000123", 0},          // a related library
        {52, "LIB09,000000123", -5},
        {53, "LIB01,000000005,000001", -3},
        {51, "LIB01,000000005", -3},         // short of its layout
        {51, "LIB01;000000005,000001", -3},  // no comma
        {61, "LIB01,0000000X5,000001", -3},  // not digits
        {61, "LIB01,000000005,000001", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_->CheckClientRequest(c.code, c.text), c.answer) << c.code << " " << c.text;

    // 51 and 61 at once: both carried out, in turn.
    OrderReply(5, "M", "Order five");
    SerialReply(6, "Serial six");
    std::string first = "LIB01,000000005,000003";
    std::string second = "LIB01,000000006,000000";
    // The answer 0 means accepted, not carried out. The second request arrives before the messages
    // are pumped, so both are waiting when RunPosted starts.
    EXPECT_EQ(frame_->OnClientRequest(51, &first), 0);
    EXPECT_EQ(frame_->OnClientRequest(61, &second), 0);
    RunPosted();
    EXPECT_EQ(Session().SerialDocument(), 6);
    EXPECT_EQ(Tabs().CurrentTab(), 4);
    const auto& sent = server_->Requests();
    int order = -1, serial = -1;
    // `order` keeps the first C0506 while `serial` moves on to the last C0339, so the comparison
    // below sets the earliest order request against the latest serial request.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].serviceCode == "C0506" && order < 0)
            order = static_cast<int>(i);
        if (sent[i].serviceCode == "C0339" && SentLast<C0339Record>("C0339")->documentNumber == 6)
            serial = static_cast<int>(i);
    }
    // Checked before the order of the two, because with `order` still at -1 the next comparison
    // would pass for a serial request at position 0.
    EXPECT_GE(order, 0);
    EXPECT_GT(serial, order);
}

TEST_F(AcquisitionsFrameTest, ARequestWaitingWhileTheLibraryChangesOpensNothing) {
    ASSERT_TRUE(StartFrame());
    std::string text = "LIB01,000000005,000003";
    // Accepted because LIB01 is still the current library at this moment. The library must
    // therefore be considered again when the waiting request is carried out.
    EXPECT_EQ(frame_->OnClientRequest(51, &text), 0);
    ASSERT_EQ(frame_->SelectLibrary("BIB02"), 1);
    // Counted after the library change, so that requests the change itself may send are not
    // mistaken for the waiting one.
    const int orders = CountSent("C0506");
    RunPosted();
    EXPECT_EQ(CountSent("C0506"), orders);
}

TEST_F(AcquisitionsFrameTest, AFailedLibrarySelectionLeavesTheFrameFree) {
    ASSERT_TRUE(StartFrame());
    Status("C0101", "", -1);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(frame_->SelectLibrary("BIB02"), -1);
    // The failure path must release the busy state too and leave the old library in place, or the
    // frame would stay blocked or half switched.
    EXPECT_FALSE(frame_->IsBusy());
    EXPECT_EQ(frame_->GetCurrentLibrary(), "LIB01");
}

TEST_F(AcquisitionsFrameTest, SearchViewsOpenRecordsOfTheLibraryOrARelatedOne) {
    ASSERT_TRUE(StartFrame());
    OrderReply(40, "M", "Order forty");
    // Three ways by library: LIB01 is the current one and its record opens directly, BIB01 is
    // related and goes through C0102 first (1234 becomes 41), and XYZ01 is neither, so a message
    // appears and order 41 stays.
    frame_->OpenRecordRequest("LIB01", "", 40, 0, nullptr);
    EXPECT_EQ(Session().OrderDocument(), 40);
    AdmReply(41);
    OrderReply(41, "M", "Order forty-one");
    frame_->OpenRecordRequest("BIB01", "BIB01", 1234, 0, nullptr);
    EXPECT_EQ(SentLast<C0102Record>("C0102")->documentNumber, 1234);
    EXPECT_EQ(Session().OrderDocument(), 41);
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->OpenRecordRequest("XYZ01", "", 1, 0, nullptr);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(Session().OrderDocument(), 41);
}

// [LibraryRelation] SecondBib: the profile lacking it, or holding it empty, leaves the
// answer to the installation and then to the default "N"; a value on the profile side wins.
TEST_F(AcquisitionsFrameTest, SecondBibComesFromEitherSideOfTheSettings) {
    const auto profile = dir_.path() / "profile";
    // An output stream does not create missing directories, so the profile's folder has to exist
    // before the loop writes into it.
    std::filesystem::create_directories(profile / "murek" / "tab");
    ASSERT_TRUE(SetProfileDirectory(profile.string()));
    struct Case {
        const char* install;  // null: no entry
        const char* profile;  // null: no entry
        bool second;
    } cases[] = {
        {nullptr, nullptr, false}, {"Y", nullptr, true}, {"Y", "", true},
        {"Y", "N", false},         {nullptr, "Y", true}, {"y", nullptr, false},
    };
    // Null gives a file without the entry, while "" gives the line "SecondBib=" with nothing after
    // it. The third row needs this difference: an empty profile value lets the installation's Y
    // through.
    const auto entry = [](const char* value) {
        return value ? std::string("[LibraryRelation]\nSecondBib=") + value + "\n" : std::string();
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        WriteProgram("murek.ini", entry(c.install));
        // Truncating removes the entry of the round before, and the temporary stream closes at the
        // end of this statement, so the file is complete when SecondBib reads it.
        std::ofstream(profile / "murek" / "tab" / "murek.ini", std::ios::binary | std::ios::trunc) << entry(c.profile);
        // Called without a frame, as the function is static. It follows the files from round to
        // round, and the last row shows that a lower-case "y" does not count as yes.
        EXPECT_EQ(AcquisitionsMainFrame::SecondBib(), c.second);
    }
}

}  // namespace

// The acquisitions client's trees on the real frame: items by switches and settings,
// captions from the server, the pages they show, the tab activation rules, the
// external-services menu, and the frame with each tree in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AcquisitionsFrameFixture.h"
#include "core/ClientSettings.h"
#include "forms/ABaseFormView.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "platform/win/Clock.h"
#include "platform/win/Application.h"
#include "platform/win/TestInput.h"
#include "platform/win/Template.h"
#include "requests/CirculationLogServices.h"
#include "requests/ItemLookupServices.h"
#include "search/BibInfo.h"
#include "search/DocTriggerList.h"
#include "search/TriggersList.h"
#include "shell/BrowserStart.h"
#include "support/SwitchTreeWalk.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// The number is written out again inside the dialog text that Probe registers, so both must change
// together; otherwise Find keeps missing and the forms have no template of their number.
constexpr int kProbeTemplate = 9973;

// A form of a later issue, plugged in by its runtime class.
template <int N>
struct Probe : public ABaseFormView, public DeskPagePart, public EntryCountPart {
    // Statics of a class template exist once per N, so SubscrProbe, ItemsProbe and CancelledProbe
    // count apart from each other. They outlive a test, so a test that reads made sets it back to
    // zero first.
    static inline int made = 0;
    static inline int count = 0;
    Probe() : ABaseFormView("Probe", kProbeTemplate) {
        // The three probe types share one template, and the check keeps its source from being
        // added again with each new form. The base constructor has already run with the number by
        // now, which works as long as the template is looked up later than construction.
        if (win::Templates().Find(kProbeTemplate) == nullptr)
            win::Templates().AddSource("murek tree probe", "dialog 9973 Probe 0 0 200 60 child\nend\n");
        ++made;
    }
    // Gives back the static count, so a test can set the number before any form exists and change
    // it afterwards without holding the form.
    int EntryCount() const override { return count; }
};
using SubscrProbe = Probe<1>;
using ItemsProbe = Probe<2>;
using CancelledProbe = Probe<3>;

class NavigationTreesTest : public AcquisitionsFrameFixture {
  protected:
    // An empty maker takes the place of the probes. Registration goes through a free function and
    // not through the frame, so a probe left behind could turn up in a later test that opens the
    // same page.
    void TearDown() override {
        for (const char* name : {"SubscrList", "ItemsList", "NewCanIndexList"})
            RegisterDeskView(name, {});
        AcquisitionsFrameFixture::TearDown();
    }
    AcquisitionsMainTabCtrl& Tabs() { return *frame_->GetTabs(); }
    // The id is the tree's own item id and not a position; ItemOf turns it into the item's handle,
    // where 0 means that the tree has no such item.
    std::string Caption(int tab, int id) {
        DeskTree* tree = frame_->Tree(tab);
        return tree->GetItemText(tree->ItemOf(id));
    }
    // Every slot gets a text with its one-based number, so a caption tells which slot it was built
    // from: "Copies o9" can come from orderTexts[8] alone. The loops follow the size of the
    // record's arrays.
    void CaptionReply() {
        Reply<C0520Record>("", [](C0520Record& r) {
            for (std::size_t i = 0; i < r.orderTexts.size(); ++i)
                r.orderTexts[i] = "o" + std::to_string(i + 1);
            for (std::size_t i = 0; i < r.invoiceTexts.size(); ++i)
                r.invoiceTexts[i] = "i" + std::to_string(i + 1);
        });
    }
};

TEST_F(NavigationTreesTest, SerialTreeItemsFollowTheSwitches) {
    // Both settings have to be in place before StartFrame, since the tree takes its items from
    // them when the frame is built.
    WriteProgramGuiSysSetting("General", "SerialEnableRouting", "N");
    // The small letter is on purpose: it has to count as on, and the end of the test expects it
    // back as a capital.
    WriteProgramGuiSysSetting("General", "SerialEnablePattern", "y");
    ASSERT_TRUE(StartFrame());
    DeskTree& tree = *frame_->Tree(4);
    EXPECT_EQ(tree.ItemOf(18), 0u);
    EXPECT_EQ(tree.ItemOf(19), 0u);
    EXPECT_NE(tree.ItemOf(4), 0u);
    EXPECT_NE(tree.ItemOf(5), 0u);
    // The total catches an item that disappears or is added beyond the four ids asked for above.
    EXPECT_EQ(tree.GetItemCount(), 22);
    EXPECT_FALSE(Session().RoutingEnabled());
    EXPECT_TRUE(Session().PatternsEnabled());
    // The frame is destroyed before the settings are read, so the values checked are the ones it
    // leaves behind.
    frame_.reset();
    // Written back as Y or N.
    std::string value;
    // The default is an empty text, so a setting that was not written fails the comparison and
    // does not pass for a Y.
    ReadProgramGuiSysSetting("General", "SerialEnablePattern", "", value, 8, 1, 0);
    EXPECT_EQ(value, "Y");
    ReadProgramGuiSysSetting("General", "SerialEnableRouting", "", value, 8, 1, 0);
    EXPECT_EQ(value, "N");
}

// A letter is checked twice: defaultItem is what the tree reports before its tab is shown,
// firstOnTab is what is selected once it is. The two agree in all the present cases, but they test
// separate steps.
struct DefaultTreeCase {
    const char* value;
    int defaultItem;
    int firstOnTab;  // the item the administration tab selects first
};

class AdminDefaultTreeTest : public NavigationTreesTest, public ::testing::WithParamInterface<DefaultTreeCase> {};

TEST_P(AdminDefaultTreeTest, DefaultTreeChoosesTheBranchAndItem) {
    WriteProgram("murek.ini", std::string("[AdminTree]\nDefaultTree=") + GetParam().value + "\n");
    ASSERT_TRUE(StartFrame());
    auto* tree = dynamic_cast<AdminTree*>(frame_->Tree(2));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->DefaultItem(), GetParam().defaultItem);
    // With -1 the tab is shown without naming an item, so the selection is left to the default; a
    // real id here would hide what the test looks for.
    frame_->ShowMainTab(2, -1);
    // The branch selected first passes to its default child.
    EXPECT_EQ(tree->GetSelectedId(), GetParam().firstOnTab);
}

// Q, A, V and B each have an item of their own. The small x stands for a letter without a meaning
// and ends at item 1, the same as B.
INSTANTIATE_TEST_SUITE_P(Letters, AdminDefaultTreeTest,
                         ::testing::Values(DefaultTreeCase{"Q", 11, 11}, DefaultTreeCase{"A", 10, 10},
                                           DefaultTreeCase{"V", 2, 2}, DefaultTreeCase{"B", 1, 1},
                                           DefaultTreeCase{"x", 1, 1}));

// Arrow keys switch the page after their delay, and every later selection, a click
// included, still opens its page: the tree's own timer does not swallow the base's.
TEST_F(NavigationTreesTest, TheAdministrationTreeKeepsSwitchingPagesAfterAnArrowKey) {
    ASSERT_TRUE(StartFrame());
    auto* tree = dynamic_cast<AdminTree*>(frame_->Tree(2));
    ASSERT_NE(tree, nullptr);
    frame_->ShowMainTab(2, -1);
    // From the currencies.
    tree->SelectItemById(3);
    // The messages from selecting item 3 are worked off first, so that the page change they carry
    // is not mistaken for the result of the walk's first step.
    win::PumpWaitingMessages();
    // The page is fetched through a callback because it changes with every step; a pointer taken
    // once would go on naming the first page.
    vorla::test::WalkSwitchTree(*tree, [&] { return frame_->AdminPages().ActivePage(); });
}

TEST_F(NavigationTreesTest, OrderCaptionsComeFromTheServerAndAFailureLeavesTheKeysOnly) {
    ASSERT_TRUE(StartFrame());
    // Without an order the caption is the local text alone. Its closing blank is where the
    // server's text is joined on, giving "Orders of the title o1" further down.
    EXPECT_EQ(Caption(0, 0), "Orders of the title ");
    OrderReply(12, "M", "Order twelve");
    CaptionReply();
    frame_->OpenOrder(12, -1);
    EXPECT_EQ(SentLast<C0520Record>("C0520")->documentNumber, 12);
    EXPECT_EQ(Caption(0, 0), "Orders of the title o1");
    // Item ids and text slots do not run in step: item 0 shows slot one, item 6 slot two and item
    // 8 slot nine. Item 9 carries no server text at all.
    EXPECT_EQ(Caption(0, 6), "Title o2");
    EXPECT_EQ(Caption(0, 8), "Copies o9");
    EXPECT_EQ(Caption(0, 9), "Triggers");
    // A failing caption request: the window.dat texts only.
    Status("C0520", "", -1);
    // The answer is queued beforehand, because the message box comes up inside ShowMainTab and the
    // test gets no turn until that returns.
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->ShowMainTab(0, 2);
    EXPECT_EQ(Caption(0, 0), "Orders of the title ");
    // One failed request gives one message, however many captions fall back to their local text.
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(NavigationTreesTest, CopiesShowSubscriptionsForSerialOrders) {
    ASSERT_TRUE(StartFrame());
    // Registering after StartFrame is early enough, since a page's view is made when the page is
    // first shown.
    RegisterDeskView("SubscrList", DeskViewMaker<SubscrProbe>());
    RegisterDeskView("ItemsList", DeskViewMaker<ItemsProbe>());
    SubscrProbe::made = ItemsProbe::made = 0;
    OrderReply(20, "S", "A subscription");
    frame_->OpenOrder(20, -1);
    // Item 8 is the same tree item for both orders; the order's type decides the view, SubscrList
    // for S and ItemsList for M.
    frame_->ShowMainTab(0, 8);
    EXPECT_EQ(SubscrProbe::made, 1);
    // The view of the other type must not even be constructed, which a check of the visible view
    // could not tell.
    EXPECT_EQ(ItemsProbe::made, 0);
    EXPECT_EQ(frame_->GetUpperView(), frame_->OrderPages().View("SubscrList"));
    OrderReply(21, "M", "A monograph");
    frame_->OpenOrder(21, -1);
    frame_->ShowMainTab(0, 8);
    EXPECT_EQ(ItemsProbe::made, 1);
    EXPECT_EQ(frame_->GetUpperView(), frame_->OrderPages().View("ItemsList"));
    // Back to the subscription: the first view again, not a new one.
    OrderReply(20, "S", "A subscription");
    frame_->OpenOrder(20, -1);
    frame_->ShowMainTab(0, 8);
    EXPECT_EQ(SubscrProbe::made, 1);
    EXPECT_EQ(frame_->GetUpperView(), frame_->OrderPages().View("SubscrList"));
}

TEST_F(NavigationTreesTest, OrderPagesOfTitleAndTriggersShowTheSessionRecord) {
    ASSERT_TRUE(StartFrame());
    OrderReply(30, "M", "Order thirty");
    frame_->OpenOrder(30, -1);
    frame_->ShowMainTab(0, 6);
    // GetUpperView hands out a general view, so the cast is the check that the title page is
    // really shown; the next line makes sure it is the instance the page set keeps.
    auto* bib = dynamic_cast<BibInfo*>(frame_->GetUpperView());
    ASSERT_NE(bib, nullptr);
    EXPECT_EQ(frame_->OrderPages().View("BibInfo"), bib);
    frame_->ShowMainTab(0, 9);
    auto* triggers = dynamic_cast<DocTriggerList*>(frame_->GetUpperView());
    ASSERT_NE(triggers, nullptr);
    EXPECT_NE(dynamic_cast<DocTriggerListExpand*>(frame_->GetLowerView()), nullptr);
    // The next page shows its own views: the order's invoice lines.
    frame_->ShowMainTab(0, 3);
    EXPECT_NE(frame_->OrderPages().View("OrderInvoiceLines"), nullptr);
    // A page's view has to leave the upper pane when another page is chosen. Here the cast must
    // fail, which also holds if the pane is empty.
    EXPECT_EQ(dynamic_cast<BibInfo*>(frame_->GetUpperView()), nullptr);
}

// The administration tab's triggers page lists the triggers of the session's library, and
// takes the library again when it has changed.
TEST_F(NavigationTreesTest, TheAdministrationTriggersPageListsTheSessionsLibrary) {
    // An empty but successful reply is enough: the test looks at what was asked and not at the
    // triggers listed. It is set before the start, so no request can come too early for it.
    Reply<vorla::requests::C0137Record>("", [](vorla::requests::C0137Record&) {});
    ASSERT_TRUE(StartFrame());
    for (const char* library : {"LIB01", "BIB02"}) {
        Session().SetLibrary(library, {});
        // The position is taken anew in each round, so the second library cannot pass on the
        // request sent for the first.
        const std::size_t before = server_->Requests().size();
        frame_->ShowMainTab(2, 6);
        auto* triggers = dynamic_cast<::TriggersList*>(frame_->GetUpperView());
        ASSERT_NE(triggers, nullptr) << library;
        EXPECT_EQ(frame_->AdminPages().View("TriggersList"), triggers) << library;
        int asked = 0;
        // A plain auto makes a copy, so the loop goes over a fixed list even if further requests
        // are recorded.
        const auto requests = server_->Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            asked += requests[i].serviceCode == "C0137" ? 1 : 0;
        // At least one request is wanted, not exactly one; how often the page asks is left open.
        EXPECT_GE(asked, 1) << library;
        auto sent = SentLast<vorla::requests::C0137Record>("C0137");
        ASSERT_NE(sent, nullptr) << library;
        EXPECT_EQ(sent->header.libraryCode, library);
    }
}

TEST_F(NavigationTreesTest, CancelledCaptionCountsOnlyAnExistingList) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(3, 1);
    // No list has been opened yet, so there is nothing to count, and the caption stays without a
    // number.
    EXPECT_EQ(Caption(3, 2), "New and cancelled");
    RegisterDeskView("NewCanIndexList", DeskViewMaker<CancelledProbe>());
    CancelledProbe::count = 4;
    // Opening item 2 creates the probe, and going back to item 1 builds the caption again, now
    // with a list to ask: a count of 4 gives "(4)".
    frame_->ShowMainTab(3, 2);
    frame_->ShowMainTab(3, 1);
    EXPECT_EQ(Caption(3, 2), "New and cancelled (4)");
    CancelledProbe::count = 0;
    // Item 1 is already the current one, yet showing it again has to renew the caption. A count of
    // zero drops the brackets and does not show "(0)".
    frame_->ShowMainTab(3, 1);
    EXPECT_EQ(Caption(3, 2), "New and cancelled");
}

TEST_F(NavigationTreesTest, ExternalServicesFollowTheFileAndTheOrder) {
    // Five lines give two entries. The first is dropped for its exclamation mark although it has
    // an equals sign, the blank one and the one without an equals sign are dropped too, and the
    // last two lose the blanks and tabs around name and address.
    WriteProgram("ext_srv.ini",
                 "! comment=with an equals sign\n"
                 "\n"
                 "no equals sign here\n"
                 "  Order page  =  http://{server_address}/o?d={doc_number}&again={doc_number}&u={user_code}  \n"
                 "Library\t=\thttp://x/{doc_library} {order_sequence}\n");
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->ExternalServices().size(), 2u);
    EXPECT_EQ(frame_->ExternalServices()[0].text, "Order page");
    win::CommandState state;
    state.id = cmd::FirstExternalService;
    frame_->UpdateCommand(state);
    // The entry exists in the menu without an order but stays disabled, since its address would
    // have no document number to put in.
    EXPECT_FALSE(state.enabled) << "no current order";
    OrderReply(42, "M", "Order 42");
    TitleOrder(42, 3);
    frame_->OpenOrder(42, 3);
    frame_->UpdateCommand(state);
    EXPECT_TRUE(state.enabled);
    // A placeholder is filled in at its first place: {doc_number} becomes 42 once, and the second
    // one stays in the address as text. {server_address} comes from the argument and {user_code}
    // from the session.
    EXPECT_EQ(frame_->ExternalServiceUrl(cmd::FirstExternalService, "demo.example:8080"),
              "http://demo.example:8080/o?d=42&again={doc_number}&u=CLERK");
    // Values are encoded; blanks of the template stay as they were written.
    EXPECT_EQ(frame_->ExternalServiceUrl(cmd::FirstExternalService + 1, ""), "http://x/LIB01 3");
    // A server address that could break the address out is refused.
    EXPECT_EQ(frame_->ExternalServiceUrl(cmd::FirstExternalService, "a b"), "");
    // After a library selection the menu is read again.
    WriteProgram("ext_srv.ini", "Only one=http://y/{doc_number}\n");
    ASSERT_EQ(frame_->SelectLibrary("LIB01"), 1);
    // The new file replaces the entries; had they been added to the old ones, there would be
    // three.
    ASSERT_EQ(frame_->ExternalServices().size(), 1u);
    const win::Menu::Item* file = frame_->GetMenu()->At(0);
    ASSERT_NE(file, nullptr);
    // The services' popup is found by its position in the first menu, so an item put in above it
    // moves this number.
    const win::Menu::Item* popup = file->popup->At(16);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->popup);
    EXPECT_EQ(popup->popup->Count(), 1);
}

TEST_F(NavigationTreesTest, TheBrowserGetsTheAddressAsOneArgument) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // Blanks, quotes and a semicolon would split the first address if a shell read it; here it has
    // to arrive unchanged. An address that starts with a dash would be taken for an option of the
    // browser, and an empty one opens nothing, so both are refused.
    const Case cases[] = {{"http://x/a b \"q\";rm -rf", true}, {"-x", false}, {"", false}};
    for (const Case& c : cases) {
        const auto command = vorla::shell::MakeBrowserCommand("stub-browser --new", c.address);
        EXPECT_EQ(command.acceptable, c.accepted) << c.address;
        if (!c.accepted)
            continue;
        // The command is divided at its blank: stub-browser becomes the program, --new the first
        // argument and the address the second.
        ASSERT_EQ(command.arguments.size(), 2u);
        EXPECT_EQ(command.program, "stub-browser");
        EXPECT_EQ(command.arguments.back(), c.address);
    }
}

TEST_F(NavigationTreesTest, FrameWithEachTreeInBothDirections) {
    ASSERT_TRUE(StartFrame());
    OrderReply(12, "M", "Kinsella, The river atlas (ORD-12)");
    CaptionReply();
    SerialReply(12, "The river quarterly");
    frame_->OpenOrder(12, -1);
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // With the variable set the pictures are kept in that directory; without it they go to the
    // test's own one.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // The position in this list is the tab number, so the names have to stay in the order of the
    // tabs.
    const char* names[] = {"orders", "invoices", "admin", "index", "serials", "search"};
    for (int tab = 0; tab < 6; ++tab) {
        frame_->ShowMainTab(tab, -1);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-") + names[tab] + "-ltr.png")).string()));
    }
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    // Each tab is shown again after the change of direction, so the second set of pictures is
    // drawn from pages laid out anew.
    for (int tab = 0; tab < 6; ++tab) {
        frame_->ShowMainTab(tab, -1);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-") + names[tab] + "-rtl.png")).string()));
    }
}

}  // namespace

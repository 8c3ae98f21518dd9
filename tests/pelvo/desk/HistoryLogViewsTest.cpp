// The item history, circulation log and trigger forms in the circulation client headless,
// through the real router against the stand-in server: the shared load of their server
// lists, the list and detail modes, and the desk's roads to them (tree pages, the loan
// pages' log buttons, the triggers command).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PelvoFrameFixture.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/ABaseFormView.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/CheckLists.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskHistoryViews.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskPanes.h"
#include "pelvo/desk/LoanHistory.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/UserLoan.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "platform/win/Controls.h"
#include "requests/CirculationLogServices.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/ItemRecordService.h"
#include "search/CirculationLog.h"
#include "search/DocTriggerList.h"
#include "search/ItemHistoryList.h"
#include "search/ServerListRoad.h"
#include "search/TextDisplayDlg.h"
#include "search/TriggersList.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;
using vorla::test::Entries;

// Builds one cell whose four-digit length covers its own 13-character head as well as the text.
// "Column" has 6 characters, so the cell reads "0019070L00000Column". The length is counted in
// bytes, as std::string::size gives it.
std::string Cell(const std::string& text) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", text.size() + 13);
    return head + text;
}
const std::string kFormat = "001L" + Cell("Column");
// The key follows the last cell directly, outside the cell's length. It is the part that the views
// parse when a line is selected, and lines made with an empty key only serve to be counted.
std::string Line(const std::string& shown, const std::string& key) {
    return "001L" + Cell(shown) + key;
}

// Three zero-filled fields of 9, 6 and 6 digits, 21 in all: 77, 5 and 3 give
// "000000077000005000003". The widths are minimums, so a larger number would push the later fields
// out of place.
std::string VersionKey(long document, long item, long history) {
    char key[32];
    std::snprintf(key, sizeof key, "%09ld%06ld%06ld", document, item, history);
    return key;
}
// Sixty-one characters in fixed columns: patron 12, entry 15, transaction 9, date 8, type 2,
// document 9, item 6. The texts are left-aligned and filled with blanks, the numbers right-aligned
// and filled with zeros, so the document starts at offset 46 and the item at 55.
std::string LogKey(const char* patron, const char* entry, long transaction, long date, const char* type,
                   long document, long item) {
    char key[80];
    std::snprintf(key, sizeof key, "%-12s%-15s%09ld%08ld%-2s%09ld%06ld", patron, entry, transaction, date,
                  type, document, item);
    return key;
}
// Eighteen digits: document 9, sequence 3, item 6. TriggerLine(77, 1, 5) carries
// "000000077001000005". The order differs from VersionKey, where the item comes second.
std::string TriggerLine(long document, long sequence, long item) {
    char key[32];
    std::snprintf(key, sizeof key, "%09ld%03ld%06ld", document, sequence, item);
    return Line("Trigger " + std::to_string(sequence), key);
}

// A stand-in for the item list of another desk, so that the item pages that need it open.
class StubItemList : public ABaseFormView {
  public:
    // The comma expression registers the templates before the base constructor receives the
    // template to build the form from. A call in the constructor's body would come too late, as
    // the base class is already constructed by then.
    StubItemList()
        : ABaseFormView("ItemHistory", (RegisterSearchListTemplates(), ItemHistoryList::kTemplate)) {}
};

class HistoryLogViewsTest : public PelvoFrameFixture {
  protected:
    // The views are registered before the frame starts, and the context is filled before a test
    // shows a page. Unless a test changes it, the pages therefore work on library LIB01, patron
    // P0001, document 77 and item 5, the numbers that most expectations below compare with.
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterHistoryLogViews();
        RegisterDeskView(
            "ItemList",
            [](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
                auto view = std::make_unique<StubItemList>();
                // A view whose window could not be created is destroyed here, and the factory
                // returns null instead of an object without a window.
                if (!view->CreateView(parent, id, rect))
                    return nullptr;
                return view;
            });
        ASSERT_TRUE(StartFrame());
        Context().libraryCode = "LIB01";
        Context().patronId = "P0001";
        Context().documentNumber = 77;
        Context().itemSequence = 5;
    }
    void TearDown() override {
        // The registration is made through a free function and not held by this fixture, so it is
        // taken back here.
        RegisterDeskView("ItemList", nullptr);
        PelvoFrameFixture::TearDown();
    }
    // This is the one context shared with the desk, not a copy: a change made through it counts
    // for the next page that is shown.
    static CirculationContext& Context() { return *GetCirculationContext(); }

    // Serves a paged list: the first page (0, 0) carries the format line and the total,
    // later pages the lines asked for.
    template <class R>
    void ServeList(const std::string& sub, std::vector<std::string> lines, long select = 0, int status = 0) {
        // The lines are captured by value because the maker runs whenever a request arrives, long
        // after ServeList has returned. It can run many times: once for the format and total, and
        // again for each block of lines fetched.
        server_->SetReplyMaker(std::string(R::kServiceCode), sub, [=](const std::string& request) {
            R r;
            // The reply starts as the request itself, so the fields not set below, such as the
            // document number, go back as they came.
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = status;
            r.header.errorText = "refused";
            std::vector<std::string> page{kFormat};
            const long first = r.firstPosition;
            const long count = r.count;
            for (long i = first; first > 0 && i < first + count && i - 1 < static_cast<long>(lines.size());
                 ++i)
                page.push_back(lines[static_cast<std::size_t>(i - 1)]);
            // The format line is on the page but not in the count: the opening request gets count
            // 0 together with the full total.
            r.count = static_cast<long>(page.size()) - 1;
            r.total = static_cast<long>(lines.size());
            r.selectedPosition = select;
            r.page = Entries(page);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // Unpacks the recorded requests for one service, oldest first, and keeps those with the given
    // subfunction, or all of them for "*". CountSent counts a service as a whole and SentLast is
    // used for its latest request; this one separates the calls that share a service code, such as
    // GET and CREATE of C0178.
    template <class R>
    std::vector<std::unique_ptr<R>> AllSent(const std::string& code, const std::string& sub = "*") const {
        std::vector<std::unique_ptr<R>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code) {
                auto r = std::make_unique<R>();
                r->SetImage(request.request);
                r->Unpack();
                if (sub == "*" || r->header.subFunction == sub)
                    out.push_back(std::move(r));
            }
        return out;
    }
    // Sends the form the command that a clicked button would send. The button itself is not
    // touched, so its enabled state does not matter here and is checked separately where a test
    // cares about it.
    static void Click(ABaseFormView& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // Selects a line as a user would, in three steps whose order matters. The opening reply holds
    // no lines, only their number, so the line must be fetched before the form is told of the
    // change; otherwise it would find a placeholder without a key. The notification is sent by
    // hand, as the selection was made from code.
    static void SelectLine(ABaseFormView& form, AListBox& list, int line, int listId) {
        list.SetCurSel(line);
        list.OnFetchLines(line, false);
        form.Send(win::msg::Command, win::MakeWParam(listId, win::notify::ListSelChange), 0);
    }
    // A form without tabs gives an empty text, so the comparison fails in the test instead of the
    // helper reading through a null pointer.
    static std::string TabText(ABaseFormView& form, int screen) {
        return form.ScreenTabs() != nullptr ? form.ScreenTabs()->GetItemText(screen) : std::string();
    }
    // The default is empty, so a setting that was cleared and one that was never written look the
    // same here.
    std::string Setting(const char* section, const char* key) {
        std::string value;
        ReadProgramGuiSysSetting(section, key, "", value, 200, 1, 0);
        return value;
    }

    // Goes by way of page 0, so each call leaves for another page before it shows the wanted one.
    // Pages 4 and 9 hold the same class under two view names: page 4 shows the history of the
    // current item, page 9 that of the whole document.
    ItemHistoryList& History(int page) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, page);
        auto* view = frame_->ItemPages().ViewAs<ItemHistoryList>(page == 9 ? "ItemHistoryList:all"
                                                                           : "ItemHistoryList");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The first two lists are only counted, so their lines are identical and have no key. Their
    // totals end up in the tab titles, 3 and 2 unless a test says otherwise. The versions carry
    // real keys, because they are selected, deleted, restored and viewed.
    void ServeHistory(std::vector<std::string> versions, long firstTotal = 3, long secondTotal = 2) {
        std::vector<std::string> first(static_cast<std::size_t>(firstTotal), Line("Loaned", ""));
        std::vector<std::string> second(static_cast<std::size_t>(secondTotal), Line("Changed", ""));
        ServeList<rq::C0146Record>("", first);
        ServeList<rq::C0148Record>("", second);
        ServeList<rq::C0139Record>("", std::move(versions), 1);
    }
};

// --- Item history -----------------------------------------------------------------------------

TEST(ItemHistoryKeyTest, ShortLinesGiveEmptyKeys) {
    // The text after the 21 digits is ignored, so the key may be read from a longer string.
    const ItemHistoryKey key = ParseItemHistoryKey("000000077000005000003 rest");
    EXPECT_EQ(key.documentNumber, 77);
    EXPECT_EQ(key.itemSequence, 5);
    EXPECT_EQ(key.historySequence, 3);
    // Twenty digits, one short of a key. The whole key is then zero, although the document and
    // item could still be read from it: a short line does not give a half-filled key.
    const ItemHistoryKey shortKey = ParseItemHistoryKey("00000007700000500000");
    EXPECT_EQ(shortKey.documentNumber, 0);
    EXPECT_EQ(shortKey.historySequence, 0);
    // A null pointer counts as a short line and gives an empty key.
    EXPECT_EQ(ParseCirculationLogKey(nullptr).patronId, "");
    // Sixty characters, one less than the 61 of a log key.
    EXPECT_EQ(ParseCirculationLogKey(std::string(60, '1').c_str()).transactionNumber, 0);
    // Seventeen digits, one less than the 18 of a trigger key.
    EXPECT_EQ(ParseTriggerKey("00000007700100000").documentNumber, 0);
    const TriggerKey trigger = ParseTriggerKey("000000077001000005");
    EXPECT_EQ(trigger.triggerSequence, 1);
    EXPECT_EQ(trigger.itemSequence, 5);
}

TEST_F(HistoryLogViewsTest, ItemHistoryLoadsItsThreeScreensWithTotalsInTheTitles) {
    ServeHistory({Line("v3", VersionKey(77, 5, 3)), Line("v2", VersionKey(77, 5, 2))});
    ItemHistoryList& view = History(4);
    // The earliest request is the one of interest, since later ones fetch lines by position. The
    // record is moved out of the temporary vector, which is gone at the end of the statement.
    auto first = std::move(AllSent<rq::C0146Record>("C0146").front());
    EXPECT_EQ(first->documentNumber, 77);
    EXPECT_EQ(first->itemSequence, 5);
    EXPECT_EQ(first->firstPosition, 0);
    EXPECT_EQ(first->count, 0);
    EXPECT_EQ(CountSent("C0148"), 1);
    EXPECT_EQ(SentLast<rq::C0139Record>("C0139")->documentNumber, 77);
    EXPECT_NE(TabText(view, 0).find("History (3)"), std::string::npos);
    EXPECT_NE(TabText(view, 1).find("Changes (2)"), std::string::npos);
    // The opening reply carried no lines, so the three here come from its total.
    EXPECT_EQ(view.List(ItemHistoryList::kFirstList).LineCount(), 3);
    AListBox& versions = view.List(ItemHistoryList::kVersions);
    EXPECT_EQ(versions.LineCount(), 2);
    EXPECT_EQ(versions.GetCurSel(), 0);  // the line the reply names
    EXPECT_FALSE(versions.HeaderFormat().empty());
    EXPECT_TRUE(view.Child(ItemHistoryList::kView)->IsEnabled());
}

TEST_F(HistoryLogViewsTest, TheDocumentsHistoryNamesNoItemWhileAnItemIsCurrent) {
    ServeHistory({Line("v1", VersionKey(77, 1, 1))});
    // Makes sure that an item really is current; without one the zero expected below would prove
    // nothing.
    ASSERT_EQ(Context().itemSequence, 5);
    ItemHistoryList& all = History(9);
    EXPECT_EQ(all.ByDocument(), 1);
    // The item is left out as 0 on the wire, while the context still holds item 5.
    EXPECT_EQ(SentLast<rq::C0146Record>("C0146")->itemSequence, 0);
    EXPECT_EQ(SentLast<rq::C0146Record>("C0146")->documentNumber, 77);
}

TEST_F(HistoryLogViewsTest, ItemHistoryByDocumentWithSequenceZeroAndByItemCleared) {
    // Without an item the two pages part ways: the document's history still has all it needs, the
    // item's history has nothing to ask for.
    Context().itemSequence = 0;
    ServeHistory({Line("v1", VersionKey(77, 1, 1))});
    ItemHistoryList& all = History(9);
    EXPECT_EQ(all.ByDocument(), 1);
    EXPECT_EQ(SentLast<rq::C0146Record>("C0146")->itemSequence, 0);
    EXPECT_EQ(CountSent("C0139"), 1);
    EXPECT_TRUE(all.IsFormEnabled());

    // Page 9 has already sent requests, so the check below compares with this count and not with
    // zero.
    const int before = CountSent("C0146");
    ItemHistoryList& one = History(4);
    EXPECT_EQ(CountSent("C0146"), before);  // by item, no item: nothing sent
    EXPECT_FALSE(one.IsFormEnabled());
    EXPECT_NE(TabText(one, 0).find("History (0)"), std::string::npos);
    EXPECT_NE(TabText(one, 1).find("Changes (0)"), std::string::npos);
}

// A clear forgets all three lists: the next item sends no version of the last one as
// its position.
TEST_F(HistoryLogViewsTest, ItemHistoryClearForgetsTheLastItemsVersions) {
    ServeHistory({Line("v3", VersionKey(77, 5, 3)), Line("v2", VersionKey(77, 5, 2))});
    ItemHistoryList& view = History(4);
    // Version 2 is selected first, so that there is a remembered position which the clear must
    // drop.
    SelectLine(view, view.List(ItemHistoryList::kVersions), 1, ItemHistoryList::kVersions);
    // Item 0 on a view that works by item makes the refresh clear the form.
    view.SetContext("LIB01", 77, 0, 0);
    view.RefreshForm();
    EXPECT_EQ(view.List(ItemHistoryList::kVersions).LineCount(), 0);
    // The request object is shared and outlives the form's contents. Its total has to go back to 0
    // together with the list box, or the old lines would still count when the next item is loaded.
    EXPECT_EQ(rq::C0139Request::Instance().Total(), 0);
    EXPECT_FALSE(view.Child(ItemHistoryList::kRemove)->IsEnabled());
    view.SetContext("LIB01", 88, 1, 0);
    view.RefreshForm();
    auto sent = SentLast<rq::C0139Record>("C0139");
    EXPECT_EQ(sent->documentNumber, 88);
    // Had the selection survived the clear, item 5 and version 2 of document 77 would be sent here
    // along with document 88.
    EXPECT_EQ(sent->selectedItemSequence, 0);
    EXPECT_EQ(sent->selectedHistorySequence, 0);
}

TEST_F(HistoryLogViewsTest, ItemHistoryDeleteRestoreAndView) {
    ServeHistory({Line("v3", VersionKey(77, 5, 3)), Line("v2", VersionKey(77, 5, 2))});
    ItemHistoryList& view = History(4);
    AListBox& versions = view.List(ItemHistoryList::kVersions);
    // The versions are the third screen; it is brought to the front before its buttons are used.
    view.ShowScreen(2);
    SelectLine(view, versions, 0, ItemHistoryList::kVersions);

    // No sends nothing.
    script_->AnswerMessageBox(win::cmd::No);
    Click(view, ItemHistoryList::kRemove);
    EXPECT_EQ(CountSent("C0138"), 0);

    // The reply is set up only now, after the declined question has been shown to send nothing.
    Reply<rq::C0138Record>("DELETE-HIS", [](rq::C0138Record&) {});
    script_->AnswerMessageBox(win::cmd::Yes);
    // Taken just before the click, so that the check below sees exactly one reload caused by the
    // delete.
    const int loads = CountSent("C0139");
    Click(view, ItemHistoryList::kRemove);
    auto deleted = AllSent<rq::C0138Record>("C0138", "DELETE-HIS");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]->documentNumber, 77);
    EXPECT_EQ(CountSent("C0139"), loads + 1);
    EXPECT_EQ(versions.GetCurSel(), 0);  // deleting line 0 keeps line 0

    SelectLine(view, versions, 1, ItemHistoryList::kVersions);
    Reply<rq::C0164Record>("", [](rq::C0164Record&) {});
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(view, ItemHistoryList::kRestore);
    auto restored = SentLast<rq::C0164Record>("C0164");
    EXPECT_EQ(restored->historySequence, 2);
    EXPECT_EQ(versions.GetCurSel(), 1);

    SelectLine(view, versions, 1, ItemHistoryList::kVersions);
    Reply<rq::C0152Record>("HISTORY", [](rq::C0152Record& r) { r.text = "<p>version two</p>"; });
    int opened = 0;
    // The count catches a dialog that does not open: without it the expectation inside the script
    // would simply not run.
    script_->OnDialog([&](win::Dialog& d) {
        ++opened;
        EXPECT_EQ(d.Text(), "Item History Record");
        d.EndDialog(win::cmd::Cancel);
    });
    Click(view, ItemHistoryList::kView);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(SentLast<rq::C0152Record>("C0152")->historySequence, 2);
}

// --- Circulation log ---------------------------------------------------------------------------

class CirculationLogTest : public HistoryLogViewsTest {
  protected:
    // The log exists twice under the same view name, once among the item pages and once among the
    // user pages. Which page set is asked decides whether a test gets the item's log or the
    // patron's.
    CirculationLog& ItemLog() {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 5);
        auto* view = frame_->ItemPages().ViewAs<CirculationLog>("CirculationLog");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    CirculationLog& PatronLog() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 16);
        auto* view = frame_->UserPages().ViewAs<CirculationLog>("CirculationLog");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Each page set has its own detail view, so the caller passes the set in which it opened the
    // log.
    CirculationLogExpand& Detail(DeskPageSet& pages) {
        return *pages.ViewAs<CirculationLogExpand>("CirculationLogExpand");
    }
    // Sends the created entry back with a new key. The list has to reload on that key, as the
    // request itself had none to offer.
    void Answer178Create() {
        server_->SetReplyMaker("C0178", "CREATE", [](const std::string& request) {
            rq::C0178Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.entryKey = "E00000000000009";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    void ServeLog(long select = 1) {
        // The two entries differ where the views do: the first belongs to item 5 of document 77,
        // the second has no document, so there is no item to go to. A select of 0 leaves the list
        // without a current line.
        ServeList<rq::C0177Record>(
            "",
            {Line("Loan", LogKey("P0001", "E00000000000001", 11, 20260301, "LO", 77, 5)),
             Line("Note", LogKey("P0001", "E00000000000002", 12, 20260302, "MN", 0, 0))},
            select);
        // Every entry gets the same notes, so the tests tell the entries apart by the key in the
        // request, not by the text shown.
        Reply<rq::C0178Record>("GET", [](rq::C0178Record& r) {
            r.systemNote = "Lent at the desk";
            r.userNote = "Handle with care";
        });
    }
};

TEST_F(CirculationLogTest, TheItemPageLoadsTheItemsLogAndShowsTheEntry) {
    ServeLog();
    CirculationLog& log = ItemLog();
    auto sent = SentLast<rq::C0177Record>("C0177");
    EXPECT_EQ(sent->header.subFunction, "ITEM");
    EXPECT_EQ(sent->documentNumber, 77);
    EXPECT_EQ(sent->itemSequence, 5);
    // The latest list request is still the opening one, with position 0: the lines have not been
    // asked for yet.
    EXPECT_EQ(sent->firstPosition, 0);
    EXPECT_EQ(log.List().LineCount(), 2);
    EXPECT_EQ(log.List().GetCurSel(), 0);
    SelectLine(log, log.List(), 0, CirculationLog::kList);
    EXPECT_EQ(log.SelectedKey().entryKey, "E00000000000001");
    CirculationLogExpand& detail = Detail(frame_->ItemPages());
    EXPECT_EQ(detail.Mode(), 1);
    EXPECT_EQ(detail.Child(CirculationLogExpand::kUserNote)->Text(), "Handle with care");
    EXPECT_EQ(SentLast<rq::C0178Record>("C0178")->entryKey, "E00000000000001");
    // The circulation client shows GoItem, enabled for a line with an item.
    EXPECT_TRUE(log.Child(CirculationLog::kGoItem)->IsVisible());
    EXPECT_TRUE(log.Child(CirculationLog::kGoItem)->IsEnabled());
    // The second entry has document 0 and item 0, which switches the button off.
    SelectLine(log, log.List(), 1, CirculationLog::kList);
    EXPECT_FALSE(log.Child(CirculationLog::kGoItem)->IsEnabled());
}

TEST_F(CirculationLogTest, EveryTypeCheckedFiltersAsZZAndAClearWritesAnEmptyFilter) {
    ServeLog();
    CirculationLog& log = PatronLog();
    AExp_ListCtrl* types = log.Types();
    ASSERT_NE(types, nullptr);
    // The row is added by the test, and Fill then has to give at least two, the added type and the
    // one that stands for all of them.
    types->AddRow("LO", "Loans", "LO");
    types->Fill();
    ASSERT_GE(types->GetItemCount(), 2);
    // The single type is switched off and the general one on, so the filter can only come from the
    // latter.
    types->SetCheck(0, false);
    types->SetCheck(1, true);  // every log type
    Click(log, CirculationLog::kFilter);
    // The form keeps the code with a trailing blank; the request and the saved setting checked
    // below read "ZZ" without it.
    EXPECT_EQ(log.TypeFilter(), "ZZ ");
    EXPECT_EQ(SentLast<rq::C0177Record>("C0177")->typeFilter, "ZZ");  // the field is padded
    EXPECT_EQ(Setting("General", "PelvoFilterLogger"), "ZZ");

    // A patron page without a patron clears the form and the saved filter.
    Context().patronId.clear();
    const int loads = CountSent("C0177");
    PatronLog();
    EXPECT_EQ(CountSent("C0177"), loads);
    EXPECT_FALSE(log.IsFormEnabled());
    EXPECT_EQ(Setting("General", "PelvoFilterLogger"), "");
}

TEST_F(CirculationLogTest, TheLoanPagesLogOpensOneObjectWithShowTransactionChecked) {
    ServeLog();
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 5);
    // The same view is fetched twice by one name, here as the interface that the desk's pages talk
    // to and further down as the log itself.
    CirculationLogPane* pane = frame_->ItemPages().ViewAs<CirculationLogPane>("CirculationLog");
    ASSERT_NE(pane, nullptr);
    CirculationLogObject object;
    object.library = "LIB01";
    object.patronId = "P0001";
    object.logType = "LOAN-ITEM";
    object.documentNumber = 77;
    object.itemSequence = 5;
    // Stores the object and loads its log at once. The log type travels as the subfunction, and
    // the item page's earlier request of type ITEM is no longer the latest one.
    pane->SetFilterContext(object);
    CirculationLog& log = *frame_->ItemPages().ViewAs<CirculationLog>("CirculationLog");
    auto sent = SentLast<rq::C0177Record>("C0177");
    EXPECT_EQ(sent->header.subFunction, "LOAN-ITEM");
    // The flag and the check box run in opposite directions: with the box checked, as expected
    // below, the request says N.
    EXPECT_EQ(sent->groupByTransaction, "N");
    EXPECT_EQ(sent->typeFilter, "");
    EXPECT_EQ(dynamic_cast<win::Button*>(log.Child(CirculationLog::kShowTransaction))->GetCheck(), 1);
    EXPECT_EQ(Setting("General", "PelvoFilterLogger"), "");
}

TEST_F(CirculationLogTest, AnEntryAddedWithNoSelectionReloadsOnItsKey) {
    // Position 0 names no line, so the patron's log loads without a selection.
    ServeLog(0);
    CirculationLog& log = PatronLog();
    log.List().SetCurSel(-1);
    // Called directly, so that the form reacts to the missing selection before Add is tried:
    // adding must be possible without a selected line.
    log.OnSelectLine();
    CirculationLogExpand& detail = Detail(frame_->UserPages());
    ASSERT_TRUE(log.Child(CirculationLog::kAdd)->IsEnabled());
    ASSERT_TRUE(log.Child(CirculationLog::kAdd)->IsVisible());
    Click(log, CirculationLog::kAdd);
    // Lines fetched as they are drawn leave the new entry alone.
    win::PumpWaitingMessages();
    EXPECT_EQ(detail.Mode(), 2);
    EXPECT_FALSE(log.IsFormEnabled());  // the list waits for the detail

    // Status 20 positions on the field the server names; the entry stays new.
    vorla::test::ReturnFields field;
    field.status = 20;
    field.errorNumber = 2;
    field.errorText = "A note is needed";
    // Only CREATE is refused; the GET reply set up by ServeLog stays in force.
    server_->SetReply("C0178", "CREATE", vorla::test::ScriptedReply::WithReturn(field));
    Click(detail, win::cmd::Ok);
    EXPECT_EQ(detail.Mode(), 2);
    EXPECT_FALSE(log.IsFormEnabled());

    detail.Child(CirculationLogExpand::kUserNote)->SetText("Called the patron");
    // Replaces the refusal, so the second click on OK sends the same entry again and succeeds.
    Answer178Create();
    Click(detail, win::cmd::Ok);
    auto created = AllSent<rq::C0178Record>("C0178", "CREATE");
    ASSERT_FALSE(created.empty());
    // Two CREATE requests have been sent by now, the refused one and this one, so the last is the
    // one to look at.
    EXPECT_EQ(created.back()->patronId, "P0001");
    EXPECT_EQ(created.back()->entryKey, "000000000000000");  // no key: zeros on the wire
    EXPECT_EQ(created.back()->userNote, "Called the patron");
    EXPECT_TRUE(log.IsFormEnabled());
    auto reload = SentLast<rq::C0177Record>("C0177");
    // The list reloads on the key that the server gave the entry, not on the zeros that were sent.
    EXPECT_EQ(reload->entryKey, "E00000000000009");
    EXPECT_EQ(reload->groupByTransaction, "N");
    EXPECT_EQ(reload->typeFilter, "");
}

TEST_F(CirculationLogTest, APlaceholderSelectionLeavesTheDetailAsItWas) {
    ServeLog();
    CirculationLog& log = PatronLog();
    SelectLine(log, log.List(), 0, CirculationLog::kList);
    CirculationLogExpand& detail = Detail(frame_->UserPages());
    // The selection above has already asked for the first entry, so only requests after this point
    // count.
    const int gets = CountSent("C0178");
    // Turns both lines back into placeholders, as they are before their text has arrived.
    // Selecting one gives no key, so nothing can be requested; the detail keeps the first entry,
    // while the list's own selected key is empty.
    log.List().ResetEmptyLines(2, false);
    log.List().SetCurSel(1);
    log.OnSelectLine();
    EXPECT_EQ(CountSent("C0178"), gets);
    EXPECT_EQ(detail.ShownKey().entryKey, "E00000000000001");
    EXPECT_EQ(log.SelectedKey().entryKey, "");
}

// The log, history and trigger pages in both reading directions (VORLA_PELVO_SNAPSHOTS
// names the folder; a temporary one otherwise).
TEST_F(CirculationLogTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // A fixed size keeps the pictures of the two directions comparable.
    frame_->Move({0, 0, 1200, 800});
    ServeLog();
    ServeHistory({Line("Version 3 of 12.01.2026", VersionKey(77, 5, 3))});
    ServeList<rq::C0133Record>("", {TriggerLine(77, 1, 5)}, 1);
    // Left to right must come first: the frame and the language list are switched inside the loop
    // and not switched back.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        CirculationLog& log = PatronLog();
        SelectLine(log, log.List(), 0, CirculationLog::kList);
        // Lets the waiting paint and fetch messages run, so the picture shows the finished page.
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("circulation-log" + suffix)).string()));
        History(4);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("item-history" + suffix)).string()));
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 10);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("doc-triggers" + suffix)).string()));
    }
}

// Outside the circulation client the log has no item to go to; the cataloguing client's
// triggers list offers its second choice.
TEST_F(CirculationLogTest, GoItemHiddenOutsideCirculationAndSelect2OnlyWhereThereIsASecondChoice) {
    ServeLog();
    // The program kind is global and the forms adapt to it, so it is set before they are created
    // and put back after the block below has destroyed them.
    SetProgramKind(kProgramCataloguing);
    {
        CirculationLog log;
        ASSERT_TRUE(log.CreateView(*frame_, 4711, {0, 0, 700, 300}));
        // The form itself is shown, so that a GoItem which is not visible was hidden by the form's
        // own rule.
        log.Show(true);
        log.SetContext("LIB01", "P0001", 0, 0, 0);
        log.RefreshForm();
        // This line has an item, and in the circulation client it would enable GoItem. Here the
        // program kind decides, not the line.
        SelectLine(log, log.List(), 0, CirculationLog::kList);
        EXPECT_FALSE(log.Child(CirculationLog::kGoItem)->IsVisible());
        EXPECT_FALSE(log.Child(CirculationLog::kGoItem)->IsEnabled());
        TriggersList triggers;
        ASSERT_TRUE(triggers.CreateView(*frame_, 4712, {0, 0, 700, 300}));
        triggers.Show(true);
        EXPECT_TRUE(triggers.Child(TriggersList::kSelect2)->IsVisible());
        EXPECT_EQ(triggers.Child(TriggersList::kSelect)->Text(), "Record");
        EXPECT_EQ(triggers.Child(TriggersList::kSelect2)->Text(), "Items");
    }
    SetProgramKind(kProgramCirculation);
}

// The loans page's log button opens the log of the selected loan.
TEST_F(CirculationLogTest, TheLoansPagesLogButtonOpensTheLoansLog) {
    RegisterUserLoanViews();
    ServeLog();
    Reply<C0482Record>("", [](C0482Record& r) { r.text = "<b>1 loan</b>"; });
    Reply<C0408Record>("", [](C0408Record& r) { r.text = "<b>Loan</b>"; });
    Reply<C0407Record>("LIST", [](C0407Record& r) {
        // Here the format line is counted too: one loan gives 2. The list services behind
        // ServeList leave it out of their count.
        r.lineCount = 2;
        // The key begins with nine digits for the document and six for the item, 77 and 5, which
        // the log request below must repeat.
        r.lines = Entries({kFormat, Line("Loan", "000000077000005202701151800A")});
        r.moreFlag = "N";
        r.renewAllAllowed = "Y";
    });
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 2);
    auto* loans = frame_->UserPages().ViewAs<UserLoan>("UserLoan");
    ASSERT_NE(loans, nullptr);
    // Index -1 takes the selection off all the lines, so the log can only belong to the one loan
    // selected next.
    loans->List().SetSel(-1, false);
    loans->List().SetSel(0, true);
    loans->OnSelChange();
    Click(*loans, UserLoan::kLog);
    auto sent = SentLast<rq::C0177Record>("C0177");
    EXPECT_EQ(sent->header.subFunction, "LOAN");
    EXPECT_EQ(sent->patronId, "P0001");
    EXPECT_EQ(sent->documentNumber, 77);
    EXPECT_EQ(sent->itemSequence, 5);
    auto* log = frame_->UserPages().ViewAs<CirculationLog>("CirculationLog");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(dynamic_cast<win::Button*>(log->Child(CirculationLog::kShowTransaction))->GetCheck(), 1);
    // These two registrations are made by this test alone and the fixture's teardown does not know
    // them, so they are taken back here.
    RegisterDeskView("UserLoan", nullptr);
    RegisterDeskView("UserLoanExpand", nullptr);
}

// --- Triggers --------------------------------------------------------------------------------

class TriggersTest : public HistoryLogViewsTest {
  protected:
    DocTriggerList& Triggers() {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 10);
        auto* view = frame_->ItemPages().ViewAs<DocTriggerList>("DocTriggerList");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Looks the view up again on each call and does not show the page, so a caller needs
    // Triggers() or another page change first.
    DocTriggerListExpand& Detail() {
        return *frame_->ItemPages().ViewAs<DocTriggerListExpand>("DocTriggerListExpand");
    }
    void ServeTriggers(long select = 1) {
        ServeList<rq::C0133Record>("", {TriggerLine(77, 1, 5), TriggerLine(77, 2, 0)}, select);
        // One maker answers the calls of C0134 in these tests, unless a test sets a reply of its
        // own for a subfunction. GET fills in the trigger's fields and NEW gives it a number; a
        // DELETE simply comes back with status 0.
        server_->SetReplyMaker("C0134", "", [](const std::string& request) {
            rq::C0134Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            if (r.header.subFunction == "GET") {
                r.openDate = 20260110;
                r.triggerDate = 20260201;
                r.department = "ACQ";
                r.triggerText = "Check the binding";
            }
            // The next number after the two triggers served, so a reload on 3 cannot be mistaken
            // for one on an old line.
            if (r.header.subFunction == "NEW")
                r.triggerSequence = 3;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
};

// The page's upper height (the default and 60) leaves no room below when the frame's
// bars leave the page set a short pane: the page set shortens it, and both the list
// and its detail keep a height, however often the page is shown again.
TEST_F(TriggersTest, BothViewsKeepAHeightInASmallFrame) {
    ServeTriggers();
    // From a roomy frame to one that is too low for both views at their normal height.
    for (int frameHeight : {800, 520, 400, 260}) {
        // Adds the frame height to each failure message, as the same checks run sixteen times.
        SCOPED_TRACE(frameHeight);
        frame_->Move({0, 0, 1200, frameHeight});
        for (int shown = 0; shown < 4; ++shown) {
            // Moves to another page, so that Triggers() lays the page out again each time round; a
            // height that shrinks a little with every showing would come out here.
            frame_->ShowMainTab(PelvoMainFrame::kItemTab, 1);
            DocTriggerList& list = Triggers();
            EXPECT_GT(list.WindowRect().Height(), 0);
            EXPECT_GT(Detail().WindowRect().Height(), 0);
        }
    }
}

TEST_F(TriggersTest, TheDocumentsTriggersLoadAndTheFirstIsShown) {
    ServeTriggers();
    DocTriggerList& list = Triggers();
    auto sent = SentLast<rq::C0133Record>("C0133");
    EXPECT_EQ(sent->documentNumber, 77);
    // Nothing has been selected before the first load, so no trigger is named as the position.
    EXPECT_EQ(sent->selectedTriggerSequence, 0);
    EXPECT_EQ(list.List().LineCount(), 2);
    SelectLine(list, list.List(), 0, DocTriggerList::kList);
    EXPECT_EQ(list.SelectedKey().triggerSequence, 1);
    EXPECT_EQ(Detail().Mode(), 1);
    EXPECT_EQ(Detail().Child(DocTriggerListExpand::kText)->Text(), "Check the binding");
    EXPECT_TRUE(list.Child(DocTriggerList::kDelete)->IsEnabled());
    // As a page the list has nothing to cancel; in the triggers dialog the same button is visible.
    EXPECT_FALSE(list.Child(vorla::win::cmd::Cancel)->IsVisible());
    EXPECT_TRUE(list.List().IsVisible());
    EXPECT_TRUE(list.Child(DocTriggerList::kTabs)->IsVisible());
}

TEST_F(TriggersTest, ANewTriggerDisablesTheListUntilItIsSavedAndCutsItsTexts) {
    ServeTriggers();
    DocTriggerList& list = Triggers();
    SelectLine(list, list.List(), 0, DocTriggerList::kList);
    Click(list, DocTriggerList::kNew);
    DocTriggerListExpand& detail = Detail();
    EXPECT_EQ(detail.Mode(), 2);
    EXPECT_FALSE(list.IsFormEnabled());
    // Ten bytes hold "ABCDEFGHI" and not the two-byte letter after it.
    detail.Child(DocTriggerListExpand::kDepartment)->SetText("ABCDEFGHI\xc3\xa9");
    // The 199 letters and a two-byte letter make 201 bytes. A plain cut at 200 would leave half a
    // character, so the last letter is dropped whole.
    detail.Child(DocTriggerListExpand::kText)->SetText(std::string(199, 'x') + "\xc3\xa9");
    Click(detail, vorla::win::cmd::Ok);
    auto created = AllSent<rq::C0134Record>("C0134", "NEW");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->department, "ABCDEFGHI");
    EXPECT_EQ(created[0]->triggerText, std::string(199, 'x'));
    // Not typed by the test: the detail fills in the user who is signed on.
    EXPECT_EQ(created[0]->staffUser, "CLERK");
    EXPECT_TRUE(list.IsFormEnabled());
    EXPECT_EQ(SentLast<rq::C0133Record>("C0133")->selectedTriggerSequence, 3);
}

TEST_F(TriggersTest, CancelDuringANewTriggerReshowsTheSelectionAndDeleteSelectsTheLineBefore) {
    ServeTriggers();
    DocTriggerList& list = Triggers();
    SelectLine(list, list.List(), 1, DocTriggerList::kList);
    Click(list, DocTriggerList::kNew);
    // Counted after New, so the GET of the selection above is already included and the one extra
    // request comes from Cancel.
    const int gets = static_cast<int>(AllSent<rq::C0134Record>("C0134", "GET").size());
    Click(Detail(), vorla::win::cmd::Cancel);
    EXPECT_TRUE(list.IsFormEnabled());
    EXPECT_EQ(Detail().Mode(), 1);
    EXPECT_EQ(static_cast<int>(AllSent<rq::C0134Record>("C0134", "GET").size()), gets + 1);

    SelectLine(list, list.List(), 0, DocTriggerList::kList);
    Click(list, DocTriggerList::kDelete);
    auto deleted = AllSent<rq::C0134Record>("C0134", "DELETE");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]->triggerSequence, 1);
    EXPECT_EQ(list.List().GetCurSel(), 0);
}

TEST_F(TriggersTest, TheTriggersCommandOpensTheListAndSelectClosesIt) {
    // The second line has a key full of zeros: it can be selected but belongs to no document.
    ServeList<rq::C0137Record>("", {TriggerLine(77, 1, 5), TriggerLine(0, 0, 0)}, 1);
    ASSERT_TRUE(frame_->IsWindow());
    int shown = 0;
    script_->OnDialog([&](win::Dialog& d) {
        ++shown;
        auto& dialog = dynamic_cast<TriggersListDlg&>(d);
        TriggersList& form = dialog.Form();
        EXPECT_EQ(d.Text(), "Triggers");
        EXPECT_TRUE(form.Child(vorla::win::cmd::Cancel)->IsVisible());
        EXPECT_FALSE(form.Child(TriggersList::kSelect2)->IsVisible());
        EXPECT_EQ(form.Child(TriggersList::kSelect)->Text(), "Item");
        // Opening the dialog has already sent a request, with an empty filter and the default sort
        // order.
        auto sent = SentLast<rq::C0137Record>("C0137");
        EXPECT_EQ(sent->fromDays, 0);
        EXPECT_EQ(sent->toDays, 0);
        EXPECT_EQ(sent->department, "");
        EXPECT_EQ(sent->sortType, "DATE");
        // A line without a document disables the actions.
        SelectLine(form, form.List(), 1, TriggersList::kList);
        EXPECT_FALSE(form.Child(TriggersList::kSelect)->IsEnabled());
        // Non-numeric days count 0; Go saves the filter.
        form.Child(TriggersList::kFromDays)->SetText("ab");
        form.Child(TriggersList::kToDays)->SetText("7");
        Click(form, vorla::win::cmd::Ok);
        EXPECT_EQ(SentLast<rq::C0137Record>("C0137")->fromDays, 0);
        EXPECT_EQ(SentLast<rq::C0137Record>("C0137")->toDays, 7);
        SelectLine(form, form.List(), 0, TriggersList::kList);
        EXPECT_TRUE(form.Child(TriggersList::kSelect)->IsEnabled());
        Click(form, TriggersList::kSelect);
        // The click may leave the closing to a waiting message, so the queue is emptied before the
        // dialog is asked whether it has ended.
        win::PumpWaitingMessages();
        EXPECT_TRUE(d.IsEnded());
        // Ends the dialog even when the expectation above has failed; the command below would
        // otherwise not return.
        if (!d.IsEnded())
            d.EndDialog(vorla::win::cmd::Cancel);
    });
    // The script above runs inside this call, so everything it has saved can be read back
    // afterwards.
    frame_->OnDeskCommand(pelvocmd::Triggers);
    EXPECT_EQ(shown, 1);
    std::string saved;
    // The days and the sort order are kept in different places: the days among the common settings
    // under "TriggersList", the sort order among the program's settings under "TriggerList". The
    // section names differ by one letter, so a change to one does not reach the other.
    ReadCommonGuiSysSetting("TriggersList", "ToDays", "", saved, 8, 1, 0);
    EXPECT_EQ(saved, "7");
    ReadProgramGuiSysSetting("TriggerList", "SortType", "", saved, 16, 1, 0);
    EXPECT_EQ(saved, "DATE");
}

TEST_F(TriggersTest, StatusTwentyGoesToTheFieldAndKeepsTheMode) {
    ServeTriggers();
    DocTriggerList& list = Triggers();
    SelectLine(list, list.List(), 0, DocTriggerList::kList);
    vorla::test::ReturnFields field;
    field.status = 20;
    field.errorNumber = 1;
    field.errorText = "The text is needed";
    // Refuses only the saving of an existing trigger; GET still goes to the maker, so the selected
    // trigger stays on display.
    server_->SetReply("C0134", "REPLACE", vorla::test::ScriptedReply::WithReturn(field));
    Detail().Child(DocTriggerListExpand::kText)->SetText("");
    // The text was set from code, so the change is reported by hand; it is this message that makes
    // the detail offer OK.
    Detail().Send(win::msg::ValueChanged, DocTriggerListExpand::kText, 0);
    EXPECT_TRUE(Detail().Child(vorla::win::cmd::Ok)->IsEnabled());
    Click(Detail(), vorla::win::cmd::Ok);
    EXPECT_EQ(Detail().Mode(), 1);
    // The error is dealt with at the field itself, without a message box that the user would have
    // to close.
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(AllSent<rq::C0134Record>("C0134", "REPLACE").size(), 1u);
}

TEST_F(TriggersTest, TheTriggersDialogInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    ServeList<rq::C0137Record>("", {TriggerLine(77, 1, 5), TriggerLine(78, 2, 0)}, 1);
    for (bool rtl : {false, true}) {
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        // The script is queued anew in each pass, since each run of the dialog uses one up.
        script_->OnDialog([&](win::Dialog& d) {
            // Sent directly, so the test does not have to wait for the timer to run out.
            d.Send(win::msg::Timer, kMirrorTimer, 0);  // the hosted form takes the reading direction
            win::PumpWaitingMessages();
            EXPECT_TRUE(
                win::SaveWindowImage(d, (out / (rtl ? "triggers-rtl.png" : "triggers-ltr.png")).string()));
            d.EndDialog(vorla::win::cmd::Cancel);
        });
        RunTriggersListDlg(frame_.get(), "LIB01");
    }
}

}  // namespace

// The item tree's item list, its detail and the item page in the circulation frame
// against the stand-in: what the list asks for, the buttons by loan letter, the item
// actions and their failures, the request texts, and pictures in both directions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "PatronFixture.h"
#include "circulation/HoldRecords.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/AUnicodeEdit.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/patrons/CashAccount.h"
#include "pelvo/patrons/ItemChoiceDlg.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "picklists/CommonFindDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/DocumentServices.h"
#include "requests/RecordFindServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;
using vorla::test::Entries;

// One item of the served document.
struct Served {
    long sequence;
    char letter;
    std::string barcode;
    // A number other than 0 makes the list offer hold and booking for the item.
    long shortLoan = 0;
};

// Builds the key behind a list line in fixed columns: six digits of sequence, eight zeros, the
// loan letter, the barcode padded to 30 and five digits of short-loan number. Item 2 with letter A
// and barcode "B1001-2" starts "00000200000000AB1001-2", and its last five digits begin at column
// 45, counted from 0. The 50 characters leave room in the buffer.
std::string ItemKey(const Served& item) {
    char key[64];
    std::snprintf(key, sizeof key, "%06ld00000000%c%-30s%05ld", item.sequence, item.letter, item.barcode.c_str(),
                  item.shortLoan);
    return key;
}

// The vector items_ plays the part of the server's item table. The reply makers read it at each
// request, so a test can change a letter or add an item and the next reload delivers it. The desk
// starts on document 1001, item 1, with the item filter on. Prints and parameter loads are kept in
// outputs_ in call order.
class ItemFormsTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        Context().documentNumber = 1001;
        Context().itemSequence = 1;
        // "GONE" is in neither sort table, so the list has to fall back to the first entry.
        Context().itemSortType = "GONE";
        Context().loanSortType = "LOAN";
        // Type 1 lists items by the item sorts; the filter box switches it to 2, which lists by
        // the loan sorts.
        Context().itemFilterType = 1;
        ServeSortTables();
        items_ = {{1, 'N', "B1001"}, {2, 'A', "B1001-2"}, {3, 'L', "B1001-3"}};
        ServeItems();
        ServeItemRecords();
        Reply<rq::C0152Record>("", [](rq::C0152Record& r) { r.text = "<html><body>The item</body></html>"; });
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params " + std::string(name)); };
        hooks_.printFile = [this](const std::string&, const std::string& file) {
            outputs_.push_back("print " + file);
        };
        SetDeskOutputHooks(&hooks_);
    }
    void TearDown() override {
        SetDeskOutputHooks(nullptr);
        // The runners are shared by the whole program, so they are emptied here to keep one test's
        // request dialogs from enabling buttons in the next.
        GetItemRequestRunners() = {};
        PatronFixture::TearDown();
    }

    void ServeSortTables() {
        server_->SetReplyMaker("C0104", "TEXT", [](const std::string& request) {
            rq::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            // The third text of an entry is the sort code sent to the server. The item table has
            // two entries and any other table one, so the size of the sort box shows which table
            // was loaded.
            if (r.tableName == "ITEM-SORT-TYPE")
                vorla::test::FillCodeList(r, {{"01", "By sequence", "ITEM"}, {"02", "By barcode", "BARC"}});
            else
                vorla::test::FillCodeList(r, {{"01", "By due date", "LOAN"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // The document's items (every sub-function), the first page carrying the format and
    // the position of the item asked for.
    void ServeItems(int status = 0) {
        server_->SetReplyMaker("C0414", "", [this, status](const std::string& request) {
            C0414Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = status;
            r.header.errorText = "refused";
            // A page opens with a line that is not an item. It is left out of the returned page
            // count, which is why that count is the size less one.
            std::vector<std::string> page{Line("Item", "")};
            const long first = r.firstPosition;
            // Positions count from 1. The opening query has position 0 and gets no items, just the
            // first line, the total and the selected position. A query from position 2 for two
            // lines gets the items at indices 1 and 2, and the page ends early when the items run
            // out.
            for (long i = first; first > 0 && i < first + r.pageCount && i - 1 < long(items_.size()); ++i) {
                const Served& item = items_[static_cast<std::size_t>(i - 1)];
                page.push_back(Line("Item " + item.barcode, ItemKey(item)));
            }
            // The position of the item asked for, counted from 1: item 2 gives 2. It stays 0 if
            // the document has no such item.
            r.selectedPosition = 0;
            for (std::size_t i = 0; i < items_.size(); ++i)
                if (items_[i].sequence == r.itemSequence)
                    r.selectedPosition = static_cast<long>(i) + 1;
            r.pageCount = static_cast<long>(page.size()) - 1;
            r.total = static_cast<long>(items_.size());
            r.pageText = Entries(page);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // The desk loads the item a line names.
    void ServeItemRecords() {
        server_->SetReplyMaker("C0461", "", [this](const std::string& request) {
            C0461Record r;
            r.SetImage(request);
            r.Unpack();
            // A sequence that matches no item leaves the record as it was sent.
            for (const Served& item : items_)
                if (item.sequence == r.itemSequence) {
                    r.barcode = item.barcode;
                    r.loanStatus = std::string(1, item.letter);
                    r.shortLoanNumber = item.shortLoan;
                }
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }

    // Shows page 0 of the item tab and then finds its form by name, so a test can call this again
    // to come back to the list from another tab.
    ItemList& List() {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        auto* view = frame_->ItemPages().ViewAs<ItemList>("ItemList");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    ItemExpandItem& ItemPage() {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 1);
        auto* view = frame_->ItemPages().ViewAs<ItemExpandItem>("ItemExpandItem");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The notification is sent explicitly after the line is set, so that the form acts on the new
    // line: it loads the item, updates the detail and sets the buttons.
    static void Select(ItemList& form, int line) {
        form.List().SetCurSel(line);
        form.Send(win::msg::Command, win::MakeWParam(ItemList::kList, win::notify::ListSelChange), 0);
    }
    // Returns just the queries that open a list, recognised by position 0. Fetches of further
    // lines use the same service and would otherwise be the last ones sent, hiding the sort and
    // item the list asked with.
    std::vector<std::unique_ptr<C0414Record>> ListQueries() const {
        std::vector<std::unique_ptr<C0414Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0414") {
                auto r = std::make_unique<C0414Record>();
                r->SetImage(request.request);
                r->Unpack();
                if (r->firstPosition == 0)
                    out.push_back(std::move(r));
            }
        return out;
    }
    // Tells apart the sub-functions that CountSent adds together. The requests are unpacked as
    // C0423Record whatever code is given, so it is meant for that service.
    int CountSub(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code) {
                C0423Record r;
                r.SetImage(request.request);
                r.Unpack();
                n += r.header.subFunction == sub ? 1 : 0;
            }
        return n;
    }

    std::vector<Served> items_;
    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
};

// Text behind the last column is ignored, as "tail" shows. The cut key has 12 characters, and the
// letter sits at column 14, so only the sequence can be read and the rest keeps its blank or empty
// values.
TEST(ItemLineKeyTest, ReadsItsColumnsAndLeavesWhatAShortLineLacks) {
    const ItemLineKey full = ParseItemLineKey(ItemKey({12, 'A', "BC-12", 7}) + "tail");
    EXPECT_EQ(full.itemSequence, 12);
    EXPECT_EQ(full.letter, 'A');
    EXPECT_TRUE(full.onLoan);
    EXPECT_EQ(full.barcode, "BC-12");
    EXPECT_EQ(full.shortLoanNumber, 7);
    const ItemLineKey notOnLoan = ParseItemLineKey(ItemKey({3, 'N', "X"}));
    EXPECT_FALSE(notOnLoan.onLoan);
    const ItemLineKey cut = ParseItemLineKey("000004000000");
    EXPECT_EQ(cut.itemSequence, 4);
    EXPECT_FALSE(cut.onLoan);
    EXPECT_EQ(cut.letter, ' ');
    EXPECT_EQ(cut.barcode, "");
    EXPECT_EQ(ParseItemLineKey("").itemSequence, 0);
}

// Without a document there is nothing to ask about: the sort box stays empty as well, and no list
// query goes out.
TEST_F(ItemFormsTest, WithoutACurrentItemTheListIsEmptyAndDisabled) {
    Context().documentNumber = 0;
    Context().itemSequence = 0;
    ItemList& list = List();
    EXPECT_EQ(list.List().LineCount(), 0);
    EXPECT_FALSE(list.IsFormEnabled());
    auto* combo = dynamic_cast<win::ComboBox*>(list.Child(ItemList::kSort));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(CountSent("C0414"), 0);
}

TEST_F(ItemFormsTest, AStoredSortCodeNoLongerInTheTableBecomesTheFirst) {
    ItemList& list = List();
    // The fallback is written back to the context, so whoever uses the stored sort next no longer
    // meets the unknown code.
    EXPECT_EQ(Context().itemSortType, "ITEM");
    auto queries = ListQueries();
    ASSERT_FALSE(queries.empty());
    // The sub-function names the kind of list and sortCode its order. Both happen to read "ITEM"
    // here; after a change of sort they differ.
    EXPECT_EQ(queries.back()->header.subFunction, "ITEM");
    EXPECT_EQ(queries.back()->sortCode, "ITEM");
    EXPECT_EQ(queries.back()->documentNumber, 1001);
    EXPECT_EQ(queries.back()->itemSequence, 1);
    EXPECT_EQ(list.List().LineCount(), 3);
    EXPECT_EQ(list.List().GetCurSel(), 0);
    auto* combo = dynamic_cast<win::ComboBox*>(list.Child(ItemList::kSort));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 0);
}

// Document 1001 has no item 99, so the server names position 0 and the list takes its first line.
// The item choice dialog behaves differently and then selects nothing.
TEST_F(ItemFormsTest, AnItemBeyondTheListSelectsTheFirstLine) {
    Context().itemSequence = 99;
    ItemList& list = List();
    EXPECT_EQ(list.List().GetCurSel(), 0);
    EXPECT_EQ(list.LineKey().itemSequence, 1);
}

TEST_F(ItemFormsTest, TheItemListShowsEveryDeliveredStatusOfItsFirstPage) {
    struct Case {
        int status;
        bool listed;
    };
    ItemList& list = List();
    for (const Case& c : {Case{0, true}, Case{91, true}, Case{92, true}, Case{14, false}}) {
        SCOPED_TRACE(c.status);
        // Replaces the reply while the form stays open, so the status first takes effect with the
        // Refresh below.
        ServeItems(c.status);
        const std::size_t boxes = script_->MessageBoxes().size();
        if (!c.listed)
            script_->AnswerMessageBox(win::cmd::Ok);
        Click(list, ItemList::kRefresh);
        // A delivered page is a page: its lines shown and nothing told; a refusal is told once.
        if (c.listed)
            EXPECT_EQ(list.List().LineCount(), 3);
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.listed ? 0u : 1u);
    }
}

TEST_F(ItemFormsTest, SortAndFilterChangesAskAgainWithModeCodeDocumentAndLine) {
    ItemList& list = List();
    // Line index 1 is item 2. Both reloads have to ask for that item, which is how the chosen line
    // is found again in another order.
    Select(list, 1);
    auto* combo = dynamic_cast<win::ComboBox*>(list.Child(ItemList::kSort));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(1);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kSort, win::notify::ComboSelChange), 0);
    auto queries = ListQueries();
    EXPECT_EQ(queries.back()->header.subFunction, "ITEM");
    EXPECT_EQ(queries.back()->sortCode, "BARC");
    EXPECT_EQ(queries.back()->itemSequence, 2);
    EXPECT_EQ(Context().itemSortType, "BARC");
    list.SetOn(ItemList::kFilter, true);
    Click(list, ItemList::kFilter);
    queries = ListQueries();
    EXPECT_EQ(queries.back()->header.subFunction, "LOAN");
    // The filter has its own sort: the code comes from the context's loan sort and not from the
    // "BARC" just chosen for items, and the sort box is refilled with the one loan entry.
    EXPECT_EQ(queries.back()->sortCode, "LOAN");
    EXPECT_EQ(queries.back()->documentNumber, 1001);
    EXPECT_EQ(queries.back()->itemSequence, 2);
    EXPECT_EQ(Context().itemFilterType, 2);
    EXPECT_EQ(combo->GetCount(), 1);
    // The selection follows the position the server named.
    EXPECT_EQ(list.List().GetCurSel(), 1);
}

// A reload that fails keeps no line of before: its item sequence would be taken in the
// new document, or in a list ordered as it is not shown.
TEST_F(ItemFormsTest, AFailedReloadLeavesNoLineToActOn) {
    struct Case {
        const char* name;
        std::function<void(ItemList&)> reload;
    };
    // Three ways to make the form reload: a new document in the context, another sort, and the
    // filter box. Each gets the same refusal.
    const std::vector<Case> cases{
        {"another document", [this](ItemList& list) {
             Context().documentNumber = 1002;
             list.RefreshForm();
         }},
        {"another sort", [](ItemList& list) {
             auto* combo = dynamic_cast<win::ComboBox*>(list.Child(ItemList::kSort));
             ASSERT_NE(combo, nullptr);
             combo->SetCurSel(1);
             list.Send(win::msg::Command, win::MakeWParam(ItemList::kSort, win::notify::ComboSelChange), 0);
         }},
        {"another filter", [](ItemList& list) {
             list.SetOn(ItemList::kFilter, true);
             Click(list, ItemList::kFilter);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one frame, so what the previous case changed in the context and in the
        // filter box is set back before a good list is loaded.
        Context().documentNumber = 1001;
        Context().itemFilterType = 1;
        Context().itemSortType = "ITEM";
        ServeItems();
        ItemList& list = List();
        list.SetOn(ItemList::kFilter, false);
        list.RefreshForm();
        Select(list, 2);
        ASSERT_EQ(list.LineKey().itemSequence, 3);
        auto* detail = frame_->ItemPages().ViewAs<ItemExpand>("ItemExpand");
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(detail->IsFormEnabled());
        // The refusal begins only after a list has been loaded and its third line chosen, so that
        // there is a line and a detail that could wrongly remain.
        ServeItems(14);
        script_->AnswerMessageBox(win::cmd::Ok);
        c.reload(list);
        EXPECT_EQ(list.List().LineCount(), 0);
        // Sequence 0 is what an empty key gives, so an action on the form finds no item to name.
        EXPECT_EQ(list.LineKey().itemSequence, 0);
        EXPECT_FALSE(detail->IsFormEnabled());
    }
}

TEST_F(ItemFormsTest, TheButtonsFollowTheLoanLetter) {
    struct Case {
        int line;
        bool patron, claim, lost;
    };
    ItemList& list = List();
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, true, true}, Case{2, false, false, false}}) {
        Select(list, c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Enabled(list, ItemList::kPushPatron), c.patron);
        EXPECT_EQ(Enabled(list, ItemList::kClaimReturn), c.claim);
        EXPECT_EQ(Enabled(list, ItemList::kLost), c.lost);
        EXPECT_TRUE(Enabled(list, ItemList::kItemSlip));
        EXPECT_TRUE(Enabled(list, ItemList::kRefresh));
        // No request dialogs yet: hold, booking and photocopy wait for them.
        EXPECT_FALSE(Enabled(list, ItemList::kHold));
        EXPECT_FALSE(Enabled(list, ItemList::kPhoto));
        EXPECT_FALSE(Enabled(list, ItemList::kBooking));
    }
    // "L" disables lost only.
    items_[2].letter = 'L';
    // The letter changes on the server's side only. The buttons follow after the Refresh, when the
    // line arrives with its new key.
    items_[1].letter = 'L';
    Click(list, ItemList::kRefresh);
    Select(list, 1);
    EXPECT_FALSE(Enabled(list, ItemList::kLost));
    EXPECT_FALSE(Enabled(list, ItemList::kClaimReturn));
    // Selecting a line makes it the desk's current item, even if no button is pressed.
    EXPECT_EQ(Context().itemSequence, 2);
}

// The context's item 1 is selected when the list opens, so no line has to be chosen. Its
// short-loan number reaches the form through the last five digits of the key.
TEST_F(ItemFormsTest, AShortLoanItemOffersHoldAndBooking) {
    items_[0].shortLoan = 4;
    ItemList& list = List();
    EXPECT_TRUE(Enabled(list, ItemList::kHold));
    EXPECT_TRUE(Enabled(list, ItemList::kBooking));
    EXPECT_FALSE(Enabled(list, ItemList::kPhoto));
}

// A loss consists of the LOST declaration and the bill. The price from the C0450 GET goes into the
// declaration, and the refusal of the bill neither takes the declaration back nor leads to a
// second one.
TEST_F(ItemFormsTest, AFailingBillDeclaresTheLoanLostOnceAndTheReloadDisablesLost) {
    ItemList& list = List();
    Select(list, 1);
    Reply<C0450Record>("GET", [](C0450Record& r) { r.replacementCost = vorla::Money::FromHundredths(2500); });
    Status("C0450", "PUT", 12);
    // Taking the declaration also changes the item's letter, so that the reload finds the item as
    // a server would keep it after the loss.
    server_->SetReplyMaker("C0423", "LOST", [this](const std::string& request) {
        items_[1].letter = 'L';
        return vorla::test::ScriptedReply::FromRecord(request);
    });
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(list, ItemList::kLost);
    EXPECT_EQ(CountSub("C0423", "LOST"), 1);
    EXPECT_EQ(SentLast<C0423Record>("C0423")->replacementCost, vorla::Money::FromHundredths(2500));
    // The bill's failure was shown, and the list reloaded on the lost loan.
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_EQ(list.List().GetCurSel(), 1);
    EXPECT_FALSE(Enabled(list, ItemList::kLost));
    // A click on the disabled button must not reach the server; the count stays at 1.
    Click(list, ItemList::kLost);
    EXPECT_EQ(CountSub("C0423", "LOST"), 1);
    // The print parameters were loaded, but the refused bill delivered no file, so no print entry
    // follows.
    EXPECT_EQ(outputs_, (std::vector<std::string>{"params LostMaterialBill"}));
}

TEST_F(ItemFormsTest, ABilledLossPrintsTheBill) {
    // Without manual replacement the price from the server is used as it is, and no price dialog
    // opens between the question and the bill. The question is therefore the only message box.
    Context().manualReplacement = false;
    ItemList& list = List();
    Select(list, 1);
    Reply<C0450Record>("GET", [](C0450Record& r) { r.replacementCost = vorla::Money::FromHundredths(900); });
    Reply<C0450Record>("PUT", [](C0450Record& r) { r.printout.file = "bill-7.prn"; });
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(list, ItemList::kLost);
    EXPECT_EQ(outputs_, (std::vector<std::string>{"params LostMaterialBill", "print bill-7.prn"}));
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(ItemFormsTest, ManualReplacementCancelledSendsNothingAfterThePrice) {
    Context().manualReplacement = true;
    ItemList& list = List();
    Select(list, 1);
    Reply<C0450Record>("GET", [](C0450Record& r) { r.replacementCost = vorla::Money::FromHundredths(900); });
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    Click(list, ItemList::kLost);
    // The one C0450 is the GET for the price. Cancelling the price dialog stops before both the
    // bill and the declaration.
    EXPECT_EQ(CountSent("C0450"), 1);
    EXPECT_EQ(CountSub("C0423", "LOST"), 0);
}

// A No ends the action before even the price is fetched, for claim and lost alike.
TEST_F(ItemFormsTest, ANoToTheConfirmationSendsNothing) {
    ItemList& list = List();
    Select(list, 1);
    script_->AnswerMessageBox(win::cmd::No);
    Click(list, ItemList::kClaimReturn);
    script_->AnswerMessageBox(win::cmd::No);
    Click(list, ItemList::kLost);
    EXPECT_EQ(CountSent("C0423"), 0);
    EXPECT_EQ(CountSent("C0450"), 0);
    // The same claim with Yes goes through, which proves that the earlier silence came from the
    // answer and not from a dead button.
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(list, ItemList::kClaimReturn);
    EXPECT_EQ(CountSub("C0423", "CLAIM"), 1);
}

TEST_F(ItemFormsTest, ItemSlipPrintsAndPushPatronOpensThePatronLoans) {
    ItemList& list = List();
    Select(list, 1);
    Reply<C0449Record>("PRINT", [](C0449Record& r) { r.printout.file = "slip-2.prn"; });
    Click(list, ItemList::kItemSlip);
    EXPECT_EQ(outputs_, (std::vector<std::string>{"params ItemSlip", "print slip-2.prn"}));
    // Two lookups lead to the patron: C0413 finds who has the selected item, and C0463 then loads
    // that patron into the desk, which switches to the patron tab.
    Reply<C0413Record>("", [](C0413Record& r) { r.patronId = "P0004"; });
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronId = "P0004";
        r.displayText = "Dan Holder";
    });
    Click(list, ItemList::kPushPatron);
    EXPECT_EQ(SentLast<C0413Record>("C0413")->itemSequence, 2);
    EXPECT_EQ(Context().patronId, "P0004");
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), PelvoMainFrame::kUserTab);
}

TEST_F(ItemFormsTest, TheDetailShowsTheSelectedItem) {
    ItemList& list = List();
    Select(list, 2);
    auto* detail = frame_->ItemPages().ViewAs<ItemExpand>("ItemExpand");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->IsFormEnabled());
    // Line index 2 is item 3. The detail asks for it by itself, following the selection in the
    // list.
    EXPECT_EQ(SentLast<rq::C0152Record>("C0152")->itemSequence, 3);
    // The pane's tab strip takes the focus in the form's walk; an item shown is mode 1.
    EXPECT_EQ(dynamic_cast<ATabBrowser&>(*detail->Child(ItemExpand::kBrowser)).TabFocus(), 1);
    EXPECT_EQ(detail->RecordMode(), 1);
    // Without a library nothing is asked.
    const int sent = CountSent("C0152");
    Context().libraryCode.clear();
    // With the library code empty ShowItem gives 0, sends no request and leaves the form disabled,
    // so the item shown before does not stay active.
    EXPECT_EQ(detail->ShowItem(1001, 3), 0);
    EXPECT_EQ(detail->ShowItem(0, 3), 0);
    EXPECT_EQ(CountSent("C0152"), sent);
    EXPECT_FALSE(detail->IsFormEnabled());
}

TEST_F(ItemFormsTest, TheItemPageClearsAfterAFailedRefresh) {
    Context().itemFlag = true;
    // The item page has no list line to read, so its buttons go by the context's flag and letter.
    // With the flag set, the letter N enables lost but not claim.
    Context().itemFlagChar = 'N';
    Reply<rq::C0152Record>("", [](rq::C0152Record& r) { r.text = "##LABEL Item##<html><body>B1001</body></html>"; });
    ItemExpandItem& page = ItemPage();
    auto* browser = dynamic_cast<ATabBrowser*>(page.Child(ItemExpandItem::kBrowser));
    ASSERT_NE(browser, nullptr);
    EXPECT_GT(browser->PageCount(), 0);
    EXPECT_TRUE(Enabled(page, ItemExpandItem::kLost));
    EXPECT_FALSE(Enabled(page, ItemExpandItem::kClaimReturn));
    // From here on the item text is refused. The page must then drop the old text and disable
    // itself, since it would otherwise show an item it could not confirm.
    Status("C0152", "", 12);
    Click(page, ItemExpandItem::kRefresh);
    EXPECT_EQ(browser->PageCount(), 0);
    EXPECT_FALSE(page.IsFormEnabled());
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// The flag outweighs the letter: A enables claim and lost in the list, but with the flag off both
// stay disabled here. The slip needs no loan.
TEST_F(ItemFormsTest, AnItemNotOnLoanKeepsClaimAndLostDisabled) {
    Context().itemFlag = false;
    Context().itemFlagChar = 'A';
    ItemExpandItem& page = ItemPage();
    EXPECT_FALSE(Enabled(page, ItemExpandItem::kLost));
    EXPECT_FALSE(Enabled(page, ItemExpandItem::kClaimReturn));
    EXPECT_TRUE(Enabled(page, ItemExpandItem::kItemSlip));
}

TEST_F(ItemFormsTest, ThePagesThatNeedTheItemListShowOnceItExists) {
    List();
    // Pages 4 and 9 both show an ItemHistoryList; the suffix ":all" keeps their views apart, so
    // each has to be looked up under its own name.
    for (const auto& [page, view] : {std::pair<int, const char*>{4, "ItemHistoryList"},
                                     {6, "ItemPelvoSummaryList"}, {9, "ItemHistoryList:all"}}) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, page);
        EXPECT_NE(frame_->ItemPages().View(view), nullptr) << page;
    }
}

TEST_F(ItemFormsTest, RequestTextsShowTheServersTextOrItsError) {
    // An empty text is still a delivered answer, so the dialog opens. Only an error status
    // replaces the dialog by a message, as the booking request below shows.
    Reply<C0470Record>("HOLD", [](C0470Record& r) { r.text = ""; });
    int shown = 0;
    script_->OnDialog([&](win::Dialog& d) {
        ++shown;
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_TRUE(ShowHoldRequestText(frame_.get(), "ExpandHoldRequest", "LIB01", 1001, 2, 3));
    EXPECT_EQ(shown, 1);
    auto sent = SentLast<C0470Record>("C0470");
    EXPECT_EQ(sent->header.subFunction, "HOLD");
    EXPECT_EQ(sent->requestSequence, 3);
    Status("C0470", "BOOKING", 12);
    EXPECT_FALSE(ShowBookingRequestText(frame_.get(), "ExpandBookingRequest", "LIB01", 1001, 2, 4));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(ItemFormsTest, ExpandInTheReturnHoldListShowsTheRequestText) {
    // One item line and one hold line (request 7 of document 5, item 10).
    auto counted = [](const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) {
            char head[8];
            std::snprintf(head, sizeof head, "%04d", static_cast<int>(l.size() + 4));
            out += head + l;
        }
        return out;
    };
    C0436Record list;
    list.Clear();
    list.itemBarcode = "BC-1";
    const std::vector<std::string> items{"001L0018100L01C01Title", "001L0018100L01C01Title"};
    // The columns behind the visible text are the hold's key: library "LIB01", document 000000005,
    // item 000010 and request 0007. The request number is not passed to the dialog, so the 7
    // checked at the end can only come from here.
    const std::vector<std::string> holds{"001L0020100L01C01Request", "001L0020100L01C01Request"
                                         "LIB01000000005000010000701HSY0000"};
    // Each list has a leading line before its one visible line, so both counts are 2. The two
    // lists follow each other in one text, and the first count tells where the holds begin.
    list.firstCount = 2;
    list.secondCount = 2;
    list.lines = counted(items) + counted(holds);
    list.Pack();
    server_->SetReply("C0436", "RETURN", vorla::test::ScriptedReply::FromRecord(list.Image()));
    Reply<C0470Record>("HOLD", [](C0470Record& r) { r.text = "<p>Hold for Ada Reader</p>"; });
    std::string title;
    script_->OnDialog([&](win::Dialog& d) {
        ASSERT_NE(d.Item(kHoldExpand), nullptr);
        EXPECT_TRUE(d.Item(kHoldExpand)->IsEnabled());
        // The text dialog opens inside the hold list's button press, so its script is queued just
        // before that press.
        script_->OnDialog([&](win::Dialog& text) {
            title = text.Text();
            text.EndDialog(win::cmd::Cancel);
        });
        d.SendCommand(kHoldExpand, 0, d.Item(kHoldExpand));
        d.EndDialog(win::cmd::Cancel);
    });
    RunRetHoldListDlg(frame_.get(), "LIB01", 5, 10);
    auto sent = SentLast<C0470Record>("C0470");
    EXPECT_EQ(sent->header.subFunction, "HOLD");
    EXPECT_EQ(sent->documentNumber, 5);
    EXPECT_EQ(sent->itemSequence, 10);
    EXPECT_EQ(sent->requestSequence, 7);
    EXPECT_EQ(title, "Hold request");
}

// With document 0 a search for the title comes first, and that is the one dialog run. Cancelling
// it gives 2 and sends no list query. The text is emptied at once, so the caller does not get the
// "old" it passed in.
TEST_F(ItemFormsTest, ItemChoiceWithoutADocumentAsksForItAndCancelSendsNothing) {
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    long document = 0, sequence = 0;
    std::string text = "old";
    EXPECT_EQ(RunUtilItemListDlg(frame_.get(), &document, &sequence, &text), 2);
    EXPECT_EQ(CountSent("C0414"), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(script_->DialogsRun(), 1);
}

// The message names the document, and the choice does not open because there is no line to choose.
TEST_F(ItemFormsTest, ItemChoiceOfATitleWithoutItemsIsNotShown) {
    items_.clear();
    long document = 3003;
    EXPECT_EQ(RunUtilItemListDlg(frame_.get(), &document, nullptr, nullptr), 2);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("3003"), std::string::npos);
    EXPECT_EQ(script_->DialogsRun(), 0);
}

TEST_F(ItemFormsTest, ItemChoiceGivesTheBarcodeOrTheTwoNumbersAndLeavesTheItemList) {
    // The added item has no barcode. Choosing it gives both numbers instead, nine digits for the
    // document and six for the item: "000002002-000004".
    items_.push_back({4, 'N', ""});
    ItemList& list = List();
    struct Case {
        int line;
        std::string text;
        long sequence;
    };
    for (const Case& c : {Case{1, "B1001-2", 2}, Case{3, "000002002-000004", 4}}) {
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<UtilItemListDlg&>(d);
            // Opened without an item to position on, nothing is chosen yet.
            EXPECT_FALSE(d.Item(UtilItemListDlg::kOk)->IsEnabled());
            EXPECT_EQ(dialog.Items().GetCurSel(), -1);
            dialog.Items().SetCurSel(c.line);
            d.SendCommand(UtilItemListDlg::kOk, 0, d.Item(UtilItemListDlg::kOk));
        });
        long document = 2002, sequence = 0;
        std::string text;
        // The item list stays open behind the dialog with document 1001 while the dialog works on
        // 2002. Both use the same list service, so each has to keep its own query.
        EXPECT_EQ(RunUtilItemListDlg(frame_.get(), &document, &sequence, &text), 1);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(sequence, c.sequence);
        EXPECT_EQ(document, 2002);
        EXPECT_EQ(SentLast<C0414Record>("C0414")->documentNumber, 2002);
    }
    // The item list still pages its own title.
    list.List().ResetEmptyLines(4, true);
    // The list's lines were emptied, so choosing one sends a new request. It must name 1001; 2002
    // here would mean that the dialog had changed the list's query.
    Select(list, 3);
    EXPECT_EQ(SentLast<C0414Record>("C0414")->documentNumber, 1001);
    EXPECT_EQ(Context().itemSequence, 4);
}

// The line the server names is chosen; a position of 0 or past the end chooses none.
TEST_F(ItemFormsTest, ItemChoiceSelectsOnlyTheLineTheServerNames) {
    struct Case {
        long sequence;
        int selected;
    };
    // Item 2 is at position 2, which is line index 1. Neither 0 nor 99 is an item of the title, so
    // the server names position 0, no line is chosen and OK stays disabled.
    for (const Case& c : {Case{2, 1}, Case{0, -1}, Case{99, -1}}) {
        SCOPED_TRACE(c.sequence);
        // No selection has the value -2, so a script that did not run is noticed.
        int selected = -2;
        bool okEnabled = true;
        script_->OnDialog([&](win::Dialog& d) {
            selected = dynamic_cast<UtilItemListDlg&>(d).Items().GetCurSel();
            okEnabled = d.Item(UtilItemListDlg::kOk)->IsEnabled();
            d.EndDialog(win::cmd::Cancel);
        });
        long document = 2002, sequence = c.sequence;
        EXPECT_EQ(RunUtilItemListDlg(frame_.get(), &document, &sequence, nullptr), 2);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(okEnabled, c.selected >= 0);
    }
}

// A sort change the server refuses leaves the lines, and with them the old sort: its
// entry, the desk's sort and the query of the further lines.
TEST_F(ItemFormsTest, ARefusedSortChangeKeepsTheOldSortWithItsLines) {
    items_.push_back({4, 'N', ""});
    std::string afterwards;
    int shownSort = -1;
    script_->OnDialog([&](win::Dialog& d) {
        auto* combo = dynamic_cast<win::ComboBox*>(d.Item(UtilItemListDlg::kSort));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetCurSel(), 0);
        // The refusal starts while the dialog is open, so the first page is good and only the
        // reload for the new sort fails.
        ServeItems(14);
        combo->SetCurSel(1);
        d.SendCommand(UtilItemListDlg::kSort, win::notify::ComboSelChange, combo);
        shownSort = combo->GetCurSel();
        afterwards = Context().itemSortType;
        // The server delivers again before OK is pressed, because the chosen line may have to be
        // fetched first.
        ServeItems();
        // A further line is fetched in the order shown.
        auto& dialog = dynamic_cast<UtilItemListDlg&>(d);
        dialog.Items().SetCurSel(3);
        d.SendCommand(UtilItemListDlg::kOk, 0, d.Item(UtilItemListDlg::kOk));
    });
    long document = 2002, sequence = 0;
    EXPECT_EQ(RunUtilItemListDlg(frame_.get(), &document, &sequence, nullptr), 1);
    EXPECT_EQ(shownSort, 0);
    EXPECT_EQ(afterwards, "ITEM");
    EXPECT_EQ(SentLast<C0414Record>("C0414")->sortCode, "ITEM");
}

// 90 is treated as a refusal like 14, while 91 and 92 deliver their page like 0. A test for any
// status other than 0 would therefore be wrong.
TEST_F(ItemFormsTest, ItemChoiceOpensOnEveryDeliveredStatusOfItsFirstPage) {
    struct Case {
        int status;
        bool shown;
    };
    for (const Case& c : {Case{0, true}, Case{91, true}, Case{92, true}, Case{14, false}, Case{90, false}}) {
        SCOPED_TRACE(c.status);
        ServeItems(c.status);
        // Queued only where a dialog is expected; a script left over would answer the dialog of a
        // later case.
        if (c.shown)
            script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
        const int dialogs = script_->DialogsRun();
        const std::size_t boxes = script_->MessageBoxes().size();
        long document = 2002;
        RunUtilItemListDlg(frame_.get(), &document, nullptr, nullptr);
        EXPECT_EQ(script_->DialogsRun() - dialogs, c.shown ? 1 : 0);
        // A refused first page is told once; a delivered one tells nothing.
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.shown ? 0u : 1u);
    }
}

// Follows one find through its steps: the cash form's button opens the common find, its single
// title goes to the item choice, the chosen barcode comes back into the form, and C0105 looks that
// barcode up.
TEST_F(ItemFormsTest, TheCashFormFindsItsItemThroughTheCommonFindAndTheItemChoice) {
    Reply<rq::C0105Record>("", [](rq::C0105Record& r) {
        r.documentNumber = 1001;
        r.itemSequence = 2;
    });
    // The find codes of the library definitions, and one title found.
    Reply<rq::C0101Record>("", [](rq::C0101Record& r) {
        r.subLibraryCount = 1;
        r.subLibraries[0] = "MAIN";
        r.listA.count = 1;
        r.listA.entries[0] = {"WRD", "Words"};
    });
    // Loads the library definitions before the form opens, since the common find takes its codes
    // from them.
    rq::RequestResult defined;
    rq::C0101Request::Instance().Execute(defined, "LIB01", "BIB");
    ASSERT_EQ(defined.status, 0);
    Reply<rq::C0140Record>("", [](rq::C0140Record& r) {
        r.count = 1;
        r.documentNumbers[0] = 1001;
    });
    Reply<rq::C0141Record>("", [](rq::C0141Record&) {});
    long line = 0, count = 0;
    vorla::Money balance{};
    int status = 0;
    CashForm form(frame_.get(), "P0001", 0, 0, &line, &count, &balance, "", status);
    // The constructor reports through this reference; the form is run only if it was set up
    // without an error.
    ASSERT_EQ(status, 0);
    std::string barcode;
    script_->OnDialog([&](win::Dialog& d) {
        // The one title found by its words, then its second item.
        script_->OnDialog([](win::Dialog& find) {
            auto* words = dynamic_cast<AUnicodeEdit*>(
                dynamic_cast<ABaseDialog&>(find).GetControl(kCommonFindRowIds[0].unicode, BDLG_UNICODE_EDIT));
            ASSERT_NE(words, nullptr);
            words->SetText("rivers");
            find.SendCommand(kCommonFindRowIds[0].unicode, win::notify::EditChange, words);
            find.SendCommand(win::cmd::Ok, 0, find.Item(win::cmd::Ok));
        });
        script_->OnDialog([](win::Dialog& choice) {
            // Line index 1 is the item with barcode "B1001-2", which has to appear in the cash
            // form afterwards.
            auto& items = dynamic_cast<UtilItemListDlg&>(choice);
            items.Items().SetCurSel(1);
            choice.SendCommand(UtilItemListDlg::kOk, 0, choice.Item(UtilItemListDlg::kOk));
        });
        d.SendCommand(CashForm::kFind, 0, d.Item(CashForm::kFind));
        // Read while the form is still open. By now both inner dialogs have ended, as they ran
        // within the button press above.
        barcode = d.ItemText(CashForm::kBarcode);
        d.EndDialog(win::cmd::Cancel);
    });
    form.DoModal();
    // The find, the item choice and the form itself ran; nothing was refused.
    EXPECT_EQ(script_->DialogsRun(), 3);
    EXPECT_EQ(CountSent("C0140"), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(barcode, "B1001-2");
    EXPECT_EQ(SentLast<rq::C0105Record>("C0105")->barcode, "B1001-2");
    EXPECT_EQ(SentLast<C0414Record>("C0414")->documentNumber, 1001);
}

// The item pages in both reading directions (VORLA_PELVO_SNAPSHOTS names the folder).
TEST_F(ItemFormsTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // A fixed frame size keeps the pictures of both directions comparable.
    frame_->Move({0, 0, 1400, 900});
    Reply<rq::C0152Record>("", [](rq::C0152Record& r) {
        r.text = "##LABEL Item##<html><body><h3>B1001</h3><p>Main library, open stack</p></body></html>"
                 "##LABEL Loan##<html><body><p>On loan until 2027-01-10</p></body></html>";
    });
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        // The forms are looked up again in each pass instead of being kept across the language
        // change.
        ItemList& list = List();
        Select(list, 1);
        // Messages still waiting, such as paints, are handled first, so that the picture shows the
        // finished page.
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("item-list" + suffix)).string()));
        ItemPage();
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("item-page" + suffix)).string()));
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("item-choice" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        long document = 1001;
        RunUtilItemListDlg(frame_.get(), &document, nullptr, nullptr);
    }
}

}  // namespace

// The items pair on the order tree's items page against the stand-in through the real
// router: the list's contexts, the question before leaving unsaved changes, labels in
// requests of 100, the item set's two answers and its limit, the delete chain, the
// multi-item summary, and the item form's copy rules, positions, twins and order mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "items/ItemExpand.h"
#include "items/ItemsList.h"
#include "murek/items/ItemViews.h"
#include "picklists/LocationListDlg.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Template.h"
#include "platform/win/TestInput.h"
#include "requests/ItemRecordService.h"
#include "requests/RecordFindServices.h"
#include "requests/SessionServices.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0138Record;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
namespace win = vorla::win;
namespace t = vorla::win::testing;

// A test first calls Items, then Show, because Show loads the list and needs the replies in place.
// list_ and form_ are borrowed from the frame's pages: after frame_.reset() they may not be used
// until Show has set them again.
class ItemsPairTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        RegisterMurekProgram();
        RegisterItemViews();
    }
    // The order's items: sequences 10, 20, ... (`count` of them), paged as asked.
    void Items(int count, long located = 1) {
        server_->SetReplyMaker("C0122", "ORDER", [count, located](const std::string& request) {
            C0122Record asked;
            asked.SetImage(request);
            asked.Unpack();
            C0122Record r;
            r.Clear();
            // The first entry is the header line, so a page of n items carries n + 1 entries while
            // r.count stays n.
            std::vector<std::string> lines{ItemsListReplyLine(0)};
            long n = 0;
            for (long i = asked.firstPosition; asked.firstPosition > 0 && i <= count && n < asked.count; ++i, ++n)
                lines.push_back(ItemsListReplyLine(i * 10));
            r.page = vorla::test::Entries(lines);
            r.firstPosition = asked.firstPosition;
            r.count = n;
            r.total = count;
            r.locatedLine = located;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        // Every item reads back as asked for.
        server_->SetReplyMaker("C0138", "GET", [](const std::string& request) {
            // The reply is built on the request's own image, so the item key comes back unchanged
            // and any sequence can be read. Item 10 has barcode B10, which later tests compare
            // with.
            C0138Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.barcode = "B" + std::to_string(r.itemSequence);
            r.subLibrary = "MAIN";
            r.location = "QA76 B3";
            r.locationType = "0";
            r.secondLocation = "SECOND";
            r.secondLocationType = "1";
            r.opacNote = "Shown to readers";
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // The views are made by the page in program kind `kind` (the cataloguing
    // client's items pair differs only by the item set).
    void Show(int kind = kProgramAcquisitions) {
        // A second Show in one test keeps the running frame. A test whose settings are read when
        // the form is made must reset frame_ first.
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        OrderReply(12, "M", "Kinsella, The river atlas");
        frame_->OpenOrder(12, 1);
        // The kind matters while ShowPage makes the views. It is put back before the result is
        // asserted, so that a failure here does not leave the other kind set for later tests.
        SetProgramKind(kind);
        const bool shown = frame_->OrderPages().ShowPage(8);
        SetProgramKind(kProgramAcquisitions);
        ASSERT_TRUE(shown);
        list_ = frame_->OrderPages().ViewAs<ItemsList>("ItemsList");
        form_ = frame_->OrderPages().ViewAs<ItemExpand>("ItemExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
        list_->RefreshForm();
    }
    // Index -1 stands for all lines. The selection handler is called by hand, so the test does not
    // depend on SetSel announcing the change.
    void SelectAll() {
        list_->List().SetSel(-1, true);
        list_->OnItemSelChange();
    }
    // The id must belong to a control of the form, since the child is used without a null check.
    std::string Text(int id) { return form_->Child(id)->Text(); }

    ItemsList* list_ = nullptr;
    ItemExpand* form_ = nullptr;
};

// The item forms' templates are read when the first item view is made, not when the
// program registers its views: the desk starts and shows its first pages without them.
TEST_F(ItemsPairTest, TheItemTemplatesAreReadWithTheFirstItemView) {
    // The templates are kept for the whole process, so their absence can be tested only before
    // another test has opened an items page.
    if (win::Templates().Find(ItemsList::kTemplate) != nullptr)
        GTEST_SKIP() << "an earlier test of this process read the item templates";
    // StartFrame alone is used here because Show would also open the items page and so read the
    // templates.
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(win::Templates().Find(ItemsList::kTemplate), nullptr);
    EXPECT_EQ(win::Templates().Find(ItemExpand::kTemplate), nullptr);
    Items(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    const win::DialogTemplate* list = win::Templates().Find(ItemsList::kTemplate);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->name, "ItemsList");
    ASSERT_NE(win::Templates().Find(ItemExpand::kTemplate), nullptr);
    EXPECT_EQ(list_->List().LineCount(), 2);
    EXPECT_TRUE(list_->IsVisible());
    EXPECT_TRUE(form_->IsVisible());
}

TEST_F(ItemsPairTest, EachContextNeedsItsOwnKey) {
    Items(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(list_->List().LineCount(), 3);
    EXPECT_EQ(list_->CurrentKey().itemSequence, 10);
    // Opening order 12 puts the list into order mode, where the request carries the order number
    // and not just the document.
    EXPECT_EQ(SentLast<C0122Record>("C0122")->orderNumber, "ORD-12");
    const struct {
        int mode;
        long document, copy;
        const char* order;
        bool loads;
    } cases[] = {
        {0, 12, 0, "", true},   {0, 0, 0, "", false},       {1, 12, 2, "", true},
        {1, 12, 0, "", false},  {2, 12, 0, "ORD-12", true}, {2, 12, 0, "", false},
    };
    // The cases alternate between a context that loads and one that lacks its key. Each empty case
    // thus follows a filled list, and the line count of 0 shows that the old lines were cleared.
    for (const auto& c : cases) {
        const int before = CountSent("C0122");
        if (c.mode == 0)
            list_->SetRecordContext("LIB01", c.document, 0);
        else if (c.mode == 1)
            list_->SetSubscriptionContext("LIB01", c.document, c.copy);
        else
            list_->SetOrderContext("LIB01", c.document, 0, c.order);
        // The qualified call skips virtual dispatch, so ItemsList's own RefreshForm runs even if
        // the page made a derived list.
        static_cast<ItemsList*>(list_)->ItemsList::RefreshForm();
        // Only an increase is checked, not its size, because one load may take several requests,
        // such as header and page.
        EXPECT_EQ(CountSent("C0122") > before, c.loads) << c.mode << " " << c.document << " " << c.copy;
        EXPECT_EQ(list_->IsFormEnabled() != 0, c.loads) << c.mode;
        if (!c.loads) {
            EXPECT_EQ(list_->List().LineCount(), 0);
            EXPECT_EQ(form_->FormModeNow(), ItemExpand::kNone);
        }
    }
    // The subscription context sorts by the serial family.
    list_->SetSubscriptionContext("LIB01", 12, 2);
    EXPECT_EQ(list_->SortFamily(), 2);
}

TEST_F(ItemsPairTest, UnsavedChangesAreAskedForAndNoKeepsTheItem) {
    // Written before Show starts the frame, so the list finds the question switched on.
    WriteProgram("murek.ini", "[ItemList]\nNotifyItemChanged=Y\n");
    Items(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(form_->Key().itemSequence, 10);
    // No change yet: another line is shown without a question.
    list_->List().SetSel(-1, false);
    list_->List().SetSel(1, true);
    list_->OnItemSelChange();
    EXPECT_EQ(form_->Key().itemSequence, 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    // The text is typed into the focused control, the way a user changes it, which is what marks
    // the item as changed.
    form_->Child(ItemExpand::kEnumerationA)->SetFocus();
    t::TypeText("v.9");
    ASSERT_TRUE(form_->HasPendingChanges());
    // No means that the item is not left, so the new selection has to be undone as well.
    script_->AnswerMessageBox(win::cmd::No);
    list_->List().SetSel(-1, false);
    list_->List().SetSel(2, true);
    list_->OnItemSelChange();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // The question names the item as document/sequence: document 12, item 20.
    EXPECT_NE(script_->MessageBoxes()[0].text.find("12/20"), std::string::npos);
    EXPECT_EQ(list_->List().GetSelItems(), std::vector<int>{1});
    EXPECT_EQ(form_->Key().itemSequence, 20);
    EXPECT_EQ(Text(ItemExpand::kEnumerationA), "v.9");
}

TEST_F(ItemsPairTest, LabelsOfManyLinesGoOutAHundredARequest) {
    Items(250);
    ASSERT_NO_FATAL_FAILURE(Show());
    SelectAll();
    list_->OnLabel();
    // Collects the item count of each label request in the order sent, and checks on the way that
    // the first key of each carries the document number.
    const auto sent = [&] {
        std::vector<long> counts;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0903") {
                C0903Record r;
                r.SetImage(request.request);
                r.Unpack();
                counts.push_back(r.itemCount);
                EXPECT_EQ(r.items[0].documentNumber, 12);
            }
        return counts;
    }();
    // 250 selected lines make two full requests and one with the remaining 50.
    EXPECT_EQ(sent, (std::vector<long>{100, 100, 50}));
    const auto last = SentLast<C0903Record>("C0903");
    EXPECT_EQ(last->items[49].itemSequence, 2500);
}

TEST_F(ItemsPairTest, AddingToTheItemSetAsksBeforeReplacingAndKeepsToItsLimit) {
    Items(3);
    // The views are made as the cataloguing client's, because the acquisitions client does not
    // show the button.
    ASSERT_NO_FATAL_FAILURE(Show(kProgramCataloguing));
    ASSERT_TRUE(list_->Child(ItemsList::kAddToSet)->IsVisible());
    SelectAll();
    ASSERT_TRUE(list_->Child(ItemsList::kAddToSet)->IsEnabled());
    ASSERT_EQ(list_->List().GetSelItems().size(), 3u);
    ReturnFields previous;
    // Status 21 makes the list ask whether to replace the existing set; status 25, queued after
    // it, carries text that is only to be shown.
    previous.status = 21;
    previous.errorText = "A set of 4 items exists.";
    // Queued replies are used in order: this one answers the first request, flagged N, and the
    // next one answers the repeat, flagged Y.
    server_->QueueReply("C0916", "ADD", ScriptedReply::WithReturn(previous));
    ReturnFields added;
    added.status = 25;
    added.errorText = "3 items are in the set.";
    server_->QueueReply("C0916", "ADD", ScriptedReply::WithReturn(added));
    // Yes agrees to the replacement and Ok closes the message with the server's count. The answers
    // have to be scripted beforehand, because the boxes are modal and run inside OnAddToSet.
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok);
    list_->OnAddToSet();
    std::vector<std::string> flags;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0916") {
            C0916Record r;
            r.SetImage(request.request);
            r.Unpack();
            flags.push_back(r.replaceFlag);
            EXPECT_EQ(r.count, 3);
            // Both requests must carry the full selection: entry 2 is the third line, sequence 30.
            EXPECT_EQ(r.itemSequences[2], 30);
        }
    EXPECT_EQ(flags, (std::vector<std::string>{"N", "Y"}));
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("3 items are in the set."), std::string::npos);

    // One more than a set request holds: refused before anything is sent.
    Items(5001);
    // Items changes only what the server will answer; the list has to be loaded again to hold the
    // 5001 lines.
    list_->RefreshForm();
    SelectAll();
    const int before = CountSent("C0916");
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnAddToSet();
    EXPECT_EQ(CountSent("C0916"), before);
    // The script keeps all boxes of the test, so the refusal is the third after the two above.
    ASSERT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_NE(script_->MessageBoxes()[2].text.find("5000"), std::string::npos);
}

TEST_F(ItemsPairTest, TheAcquisitionsClientHidesAddToSetAndRfidFollowsItsSetting) {
    // The small y shows that this setting is accepted in lower case.
    WriteProgram("murek.ini", "[RfidMedia]\nINITIATED-RFID=y\n");
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_FALSE(list_->Child(ItemsList::kAddToSet)->IsVisible());
    EXPECT_TRUE(list_->Child(ItemsList::kRfid)->IsVisible());
}

// Three items with holds: OverrideAll on the first answers for the others.
TEST_F(ItemsPairTest, OverrideAllAnswersTheHoldsOfEveryFurtherItem) {
    Items(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    SelectAll();
    // The reply depends on the confirmation alone, so each item has to be sent with Y before it
    // counts as deleted.
    server_->SetReplyMaker("C0138", "DELETE", [](const std::string& request) {
        C0138Record r;
        r.SetImage(request);
        r.Unpack();
        r.header.returnStatus = 0;
        // Unconfirmed: the server reports the holds and deletes nothing.
        if (r.confirmation != "Y")
            r.hasHolds = "Y";
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    });
    // Yes answers the list's own question before the first request; the dialog scripted next is
    // the one about holds.
    script_->AnswerMessageBox(win::cmd::Yes);
    int dialogs = 0;
    script_->OnDialog([&](win::Dialog& d) {
        ++dialogs;
        EXPECT_TRUE(d.Item(kDeleteOverrideAll)->IsEnabled());
        d.SendCommand(kDeleteOverrideAll, 0, d.Item(kDeleteOverrideAll));
    });
    list_->OnDelete();
    // One dialog for three items shows that the choice was carried over to the other two.
    EXPECT_EQ(dialogs, 1);
    int forced = 0;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0138" && request.subFunction == "DELETE") {
            C0138Record r;
            r.SetImage(request.request);
            r.Unpack();
            forced += r.confirmation == "Y" ? 1 : 0;
        }
    // Confirmed requests alone are counted, so 3 means that the items without a dialog of their
    // own were sent with Y too.
    EXPECT_EQ(forced, 3);
    EXPECT_TRUE(script_->AllUsed());
}

// Cancel in the warning ends the run; the list is loaded again all the same, since
// the items deleted before are gone.
TEST_F(ItemsPairTest, ACancelledDeletionStillShowsWhatTheServerHolds) {
    Items(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    SelectAll();
    server_->SetReplyMaker("C0138", "DELETE", [](const std::string& request) {
        C0138Record r;
        r.SetImage(request);
        r.Unpack();
        r.header.returnStatus = 0;
        // Only item 20 reports holds. Item 10 is gone by the time the dialog appears, so the old
        // list would show an item that no longer exists.
        r.hasHolds = r.itemSequence == 20 ? "Y" : "N";
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    });
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(kDeleteStop, 0, d.Item(kDeleteStop)); });
    // Counted after the first load, so that an increase can come only from the deletion.
    const int before = CountSent("C0122");
    list_->OnDelete();
    EXPECT_GT(CountSent("C0122"), before);
}

// A reload that fails leaves no lines of before to delete or to page: the sort asked for
// is not the one they show.
TEST_F(ItemsPairTest, AFailedReloadLeavesNoItemsToActOn) {
    struct Case {
        const char* name;
        void (ItemsList::*reload)();
    };
    // Both ways of reloading are tried through a member pointer, since each of them must clear the
    // list when the server refuses.
    for (const Case& c : {Case{"read again", &ItemsList::OnRefresh}, Case{"another sort", &ItemsList::OnSortTypeChange}}) {
        SCOPED_TRACE(c.name);
        // In the second round this puts working replies back after the refusal of the first; the
        // count of 2 below depends on it.
        Items(2);
        ASSERT_NO_FATAL_FAILURE(Show());
        ASSERT_EQ(list_->List().LineCount(), 2);
        // With all lines selected, the later OnDelete would have something to send if the old
        // lines or their selection had survived.
        SelectAll();
        server_->RefuseFromNowOn("C0122", "ORDER");
        script_->AnswerMessageBox(win::cmd::Ok);
        (list_->*c.reload)();
        EXPECT_EQ(list_->List().LineCount(), 0);
        EXPECT_EQ(list_->CurrentKey().itemSequence, 0);
        // Counts every C0138 request, not just DELETE, so reading an item again would show up as
        // well.
        const int deletions = CountSent("C0138");
        list_->OnDelete();
        EXPECT_EQ(CountSent("C0138"), deletions);
    }
}

// Adds a server that creates items, and a script for the number prompt. made_ counts the NEW
// requests of one test, failed ones included.
class MultiItemTest : public ItemsPairTest {
  protected:
    // NEW answers with the next sequence from 100; every `failEvery`-th fails.
    void NewItems(int failEvery = 0) {
        server_->SetReplyMaker("C0138", "NEW", [this, failEvery](const std::string& request) {
            C0138Record r;
            r.SetImage(request);
            r.Unpack();
            ++made_;
            // With failEvery 2 the second and fourth requests get status 10. Their numbers are
            // used up all the same, so four requests create 101 and 103.
            r.header.returnStatus = failEvery != 0 && made_ % failEvery == 0 ? 10 : 0;
            r.itemSequence = 100 + made_;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    void AddSeveral(const std::string& typed) {
        // The prompt is modal and runs inside OnAddMultiple, so its handler is set first. The text
        // is captured by value because the script keeps the handler.
        script_->OnDialog([typed](win::Dialog& d) {
            win::Window* edit = d.Item(kPromptEdit);
            edit->SetFocus();
            // Emptied first, so that the typed number does not run together with a value already
            // in the field.
            edit->SetText("");
            t::TypeText(typed);
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        });
        form_->OnAddMultiple();
    }
    int made_ = 0;
};

TEST_F(MultiItemTest, EveryItemTakesTheQueriedCallNumberAndAnEmptyBarcode) {
    Items(2);
    NewItems();
    ASSERT_NO_FATAL_FAILURE(Show());
    list_->OnNew();
    ASSERT_EQ(form_->FormModeNow(), ItemExpand::kNewItem);
    // A barcode is typed on purpose: the empty barcodes below then show that it was taken out, not
    // that none was given.
    form_->Child(ItemExpand::kBarcode)->SetText("B-TYPED");
    form_->Child(ItemExpand::kLocation)->SetText("?QA");
    script_->AnswerMessageBox(win::cmd::Ok);  // the summary
    AddSeveral("3");
    const auto created = [&] {
        // Unpacks each NEW request as it was sent, since what counts is what the server is told
        // and not what the form shows afterwards.
        std::vector<std::unique_ptr<C0138Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0138" && request.subFunction == "NEW") {
                auto r = std::make_unique<C0138Record>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }();
    ASSERT_EQ(created.size(), 3u);
    for (const auto& r : created) {
        EXPECT_EQ(r->barcode, "");
        // The question mark goes to the server unchanged in each request; completing the call
        // number is not the form's work.
        EXPECT_EQ(r->location, "?QA");
    }
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("3 of 3"), std::string::npos);
    // The reload locates the first created item, 100 + 1, and not the last.
    EXPECT_EQ(SentLast<C0122Record>("C0122")->locateSequence, 101);
}

// Without the summary a shortfall is still said; a hundred and one is not offered.
TEST_F(MultiItemTest, FewerCreatedIsSaidWhateverTheSummarySetting) {
    WriteCommon("vorlacom.ini", "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
                                "[ItemList]\nConfirmMultiItem=N\n");
    Items(2);
    // Every second creation fails, so 4 asked for give 2 created. This is the shortfall the
    // message must name although the summary is off.
    NewItems(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    list_->OnNew();
    script_->AnswerMessageBox(win::cmd::Ok);
    AddSeveral("4");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("2 of the 4"), std::string::npos);

    list_->OnNew();
    // Starts as true, so the test also fails if the dialog never opens and the value is never set.
    bool okFor101 = true;
    script_->OnDialog([&](win::Dialog& d) {
        win::Window* edit = d.Item(kPromptEdit);
        edit->SetFocus();
        edit->SetText("");
        t::TypeText("101");
        okFor101 = d.Item(win::cmd::Ok)->IsEnabled();
        d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
    });
    // Taken after OnNew, so the request for the new item's defaults is not counted.
    const int before = CountSent("C0138");
    form_->OnAddMultiple();
    EXPECT_FALSE(okFor101);
    EXPECT_EQ(CountSent("C0138"), before + 1);  // NEW-CHK only
}

TEST_F(ItemsPairTest, ACopyKeepsItsCallNumbersOnlyWhenToldSo) {
    const struct {
        const char* setting;
        // A missing setting and a capital N drop the call numbers. A small n keeps them like Y, so
        // the comparison depends on case.
        bool kept;
    } cases[] = {{nullptr, false}, {"N", false}, {"n", true}, {"Y", true}};
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    for (const auto& c : cases) {
        std::string ini = "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n";
        if (c.setting != nullptr)
            ini += std::string("[ItemForm]\nDupCallNo=") + c.setting + "\nDupCallNo2=" + c.setting + "\n";
        // The frame is not made again between the cases, so the new setting has to take effect on
        // a running form.
        WriteCommon("vorlacom.ini", ini);
        list_->ReturnFromForm(0, -1, -1);
        list_->OnDuplicate();
        ASSERT_EQ(form_->FormModeNow(), ItemExpand::kNewItem) << (c.setting ? c.setting : "missing");
        EXPECT_EQ(Text(ItemExpand::kLocation), c.kept ? "QA76 B3" : "") << (c.setting ? c.setting : "missing");
        EXPECT_EQ(Text(ItemExpand::kSecondLocation), c.kept ? "SECOND" : "");
        EXPECT_EQ(Text(ItemExpand::kBarcode), "");
        // The note and the barcode are dropped under every setting. Sequence 0 marks an item the
        // server has not numbered yet.
        EXPECT_EQ(Text(ItemExpand::kOpacNote), "");
        EXPECT_EQ(form_->Key().itemSequence, 0);
        // Leaves new-item mode, so the next round copies the shown item again and not the
        // unfinished copy.
        form_->OnCancel();
    }
}

// A field error goes to the first control registered with its position: chronology M and
// the supplement before the enumeration twins (which are never sent), the circulation
// note before the inventory date, the invoice note before the last inventory report date.
TEST_F(ItemsPairTest, FieldErrorsGoToTheFirstControlOfTheirPosition) {
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    const struct {
        int position;
        int screen;
        int control;
    } cases[] = {{47, 4, 6910},
                 {48, 4, 6912},
                 {31, 2, 6884},
                 {50, 2, ItemExpand::kInvoiceNote},
                 {4, 1, ItemExpand::kBarcode}};
    for (const auto& c : cases) {
        // The control may lie on a screen that is not showing, so GoPosition has to switch the
        // screen as well as set the focus; both are checked.
        form_->GoPosition(c.position, "wrong");
        EXPECT_EQ(form_->ScreenTabs()->GetCurSel(), c.screen) << c.position;
        EXPECT_EQ(win::Window::Focus(), form_->Child(c.control)) << c.position;
    }
}

TEST_F(ItemsPairTest, TwinFieldsFollowEachOtherWithoutLooping) {
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    form_->Child(ItemExpand::kEnumerationA)->SetText("v.1");
    EXPECT_EQ(Text(ItemExpand::kTwinEnumerationA), "v.1");
    // Written from the twin's side this time, because the fields must follow in both directions
    // without the two change handlers calling each other endlessly.
    form_->Child(ItemExpand::kTwinEnumerationB)->SetText("no.2");
    EXPECT_EQ(Text(ItemExpand::kEnumerationB), "no.2");
    form_->Child(ItemExpand::kTwinDescription)->SetText("Spring");
    EXPECT_EQ(Text(ItemExpand::kDescription), "Spring");
    // The first pair still holds its value after the other two were changed, so one pair does not
    // overwrite another.
    EXPECT_EQ(Text(ItemExpand::kTwinEnumerationA), "v.1");
}

TEST_F(ItemsPairTest, TheBarcodeRuleHoldsForShownItemsOnly) {
    // The request object is shared by the whole process and keeps its answers. Without clearing
    // them, a value read by an earlier test could hide the N set next.
    vorla::requests::C0151Request::Instance().ClearCache();
    Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
    Items(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_FALSE(form_->Child(ItemExpand::kBarcode)->IsEnabled());
    list_->OnNew();
    // A new item needs its barcode entered, so the lock is lifted in new-item mode and has to
    // return when Cancel shows the old item again.
    EXPECT_TRUE(form_->Child(ItemExpand::kBarcode)->IsEnabled());
    form_->OnCancel();
    EXPECT_FALSE(form_->Child(ItemExpand::kBarcode)->IsEnabled());
}

TEST_F(ItemsPairTest, AFailedOrderDefaultsRequestClearsTheForm) {
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    // The refused request is the one that OnNew sends in order mode, so no defaults arrive for the
    // new item.
    Status("C0138", "G-O-ITEM", 10);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnNew();
    // The form ends in no mode at all instead of offering a half-filled new item, while the list
    // stays usable.
    EXPECT_EQ(form_->FormModeNow(), ItemExpand::kNone);
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // In order mode the order number is the order's.
    EXPECT_TRUE(dynamic_cast<VorlaEdit*>(form_->Child(ItemExpand::kOrderNumber)) != nullptr);
}

// The subscription copy's defaults by the copy sequence typed: only a number above 0
// asks, and only the copy's own fields are taken.
TEST_F(ItemsPairTest, ACopysDefaultsComeByItsSequence) {
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    Reply<C0138Record>("GET-SUBSCR", [](C0138Record& r) {
        r.copy = "C2";
        r.itemStatus = "07";
        r.subLibrary = "WEST";
        // A marker: the reply holds a barcode that must not reach the form, as the last check
        // shows.
        r.barcode = "NOT-TAKEN";
    });
    form_->ScreenTabs()->SelectTab(3);
    // Empty text, zero and text that is no number all fall short of a sequence above 0, so the
    // button stays off.
    for (const char* typed : {"", "0", "x"}) {
        form_->Child(ItemExpand::kCopySequence)->SetText(typed);
        EXPECT_FALSE(form_->Child(ItemExpand::kGetSubDefault)->IsEnabled()) << typed;
    }
    form_->Child(ItemExpand::kCopySequence)->SetText("2");
    ASSERT_TRUE(form_->Child(ItemExpand::kGetSubDefault)->IsEnabled());
    form_->OnGetSubDefault();
    const auto sent = SentLast<C0138Record>("C0138");
    EXPECT_EQ(sent->header.subFunction, "GET-SUBSCR");
    EXPECT_EQ(sent->copySequence, 2);
    EXPECT_EQ(Text(ItemExpand::kCopyId), "C2");
    EXPECT_EQ(Text(ItemExpand::kItemStatus), "07");
    EXPECT_EQ(Text(ItemExpand::kSubLibrary), "WEST");
    // Still the barcode of the shown item 10, so the reply was merged field by field and did not
    // replace the record.
    EXPECT_EQ(Text(ItemExpand::kBarcode), "B10");
}

// The location pickers by the location field mode: none in modes 1 and 2; mode 5 fills
// the call number from the location form, announced as a change; the statistic picker
// only in statistic mode 3.
TEST_F(ItemsPairTest, ThePickersFollowTheirModes) {
    const struct {
        const char* mode;
        bool shown;
    } cases[] = {{"1", false}, {"2", false}, {"3", true}, {"4", true}, {"5", true}, {"6", true}, {"7", true}};
    for (const auto& c : cases) {
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=20.1\nCompression=0\nEncryption=0\n"
                                                "ActivateSplashWindow=N\n[ExpandField]\nItemLocation1Field=") +
                                        c.mode + "\nItemStatisticField=" + c.mode + "\n");
        // The picker modes are tried on a form made anew for each case, so the old frame goes
        // first; Show then starts another and sets the pointers again.
        frame_.reset();
        Items(1);
        ASSERT_NO_FATAL_FAILURE(Show());
        form_->ScreenTabs()->SelectTab(1);
        EXPECT_EQ(form_->Child(ItemExpand::kLocationButton1)->IsVisible(), c.shown) << c.mode;
        form_->ScreenTabs()->SelectTab(2);
        // The same number is written to both settings, but the two pickers read it differently:
        // mode 4 shows the location button and not the statistic one.
        EXPECT_EQ(form_->Child(ItemExpand::kStatisticButton)->IsVisible(), std::string(c.mode) == "3") << c.mode;
        if (std::string(c.mode) != "5")
            continue;
        form_->ScreenTabs()->SelectTab(1);
        script_->OnDialog([](win::Dialog& d) {
            EXPECT_EQ(d.Item(6064)->Text(), "");  // "QA76 B3" has no parts
            d.Item(6064)->SetText("QA99");
            d.SendCommand(6217, 0, d.Item(6217));
        });
        form_->OnLocationButton(1);
        // The part typed in the dialog comes back with its $$h mark and replaces the whole old
        // call number "QA76 B3".
        EXPECT_EQ(Text(ItemExpand::kLocation), "$$hQA99");
        EXPECT_TRUE(form_->HasPendingChanges());
    }
}

TEST_F(ItemsPairTest, CallNumbersOfTheDialogModesAreShownFromTheirStart) {
    const struct {
        const char* mode;
        bool fromStart;
    } cases[] = {{"1", false}, {"6", true}, {"7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=20.1\nCompression=0\nEncryption=0\n"
                                                "ActivateSplashWindow=N\n[ExpandField]\nItemLocation1Field=") +
                                        c.mode + "\n");
        frame_.reset();
        Items(1);
        ASSERT_NO_FATAL_FAILURE(Show());
        form_->ScreenTabs()->SelectTab(1);
        auto* edit = dynamic_cast<win::Edit*>(form_->Child(ItemExpand::kLocation));
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->Text(), "QA76 B3");
        // Starting from -1 tells a selection that was never reported from a real position 0.
        int start = -1, end = -1;
        edit->GetSel(start, end);
        // "QA76 B3" has 7 characters, so 7 is the caret after the text and 0 the caret before it,
        // where the start of a long call number stays in view.
        EXPECT_EQ(start, c.fromStart ? 0 : 7);
    }
}

TEST_F(ItemsPairTest, TheHistoryPaneMayTakeTheFirstFocus) {
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* history = dynamic_cast<ATabBrowser*>(form_->Child(ItemExpand::kBrowser));
    ASSERT_NE(history, nullptr);
    // TabFocus is read right after the form is first shown, before any screen has been chosen.
    EXPECT_EQ(history->TabFocus(), 1);
}

TEST_F(ItemsPairTest, DefaultsThatCannotBeCreatedSayTheFileCannotBeOpened) {
    Items(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    form_->ScreenTabs()->SelectTab(1);
    // A plain file where the folder of the defaults should be (the folder is kept aside).
    const std::filesystem::path folder = ItemExpand::DefaultsPath().parent_path();
    // Existing defaults are moved away and not deleted, because the path belongs to the program's
    // folder and not to this test alone.
    const std::filesystem::path aside = folder.string() + ".kept";
    const bool had = std::filesystem::exists(folder);
    if (had)
        std::filesystem::rename(folder, aside);
    // The temporary stream is closed at the end of this statement, so the plain file is complete
    // before SaveDefaults runs.
    std::ofstream(folder, std::ios::binary) << "not a folder";
    // Yes agrees to saving; the Ok after it closes the message about the failure.
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->SaveDefaults();
    // The folder is put back before the assertions, so that a failed one cannot leave a plain file
    // in its place for later tests.
    std::filesystem::remove(folder);
    if (had)
        std::filesystem::rename(aside, folder);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("Can not open the file"), std::string::npos)
        << script_->MessageBoxes()[1].text;
}

// The second location's list button asks with the second location's type and call
// number and fills the second call number, shown from its start in the two-item-part
// modes, announced as a change; a list left without a choice changes nothing.
TEST_F(ItemsPairTest, TheSecondLocationListFillsTheSecondCallNumber) {
    for (const char* mode : {"4", "6"}) {
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=20.1\nCompression=0\nEncryption=0\n"
                                                "ActivateSplashWindow=N\n[ExpandField]\nItemLocation2Field=") +
                                        mode + "\n");
        frame_.reset();
        Items(1);
        ASSERT_NO_FATAL_FAILURE(Show());
        form_->ScreenTabs()->SelectTab(1);
        // 22 characters and 40 more make 62, which fits the 80-character field of the key.
        const std::string chosen = "$$hQA76.9$$iB3$$i2001 " + std::string(40, 'X');
        char head[32];
        // The two numbers fill 9 and 6 digits, giving "000001001000001"; the padded fields after
        // them rely on these fixed widths.
        std::snprintf(head, sizeof head, "%09d%06d", 1001, 1);
        const std::string key = head + vorla::test::Padded("BC1", 30) + "1" + vorla::test::Padded(chosen, 80);
        Reply<vorla::requests::C0142Record>("START", [&](vorla::requests::C0142Record& r) {
            r.entries = vorla::test::Entries({"001L0021100L01C01Location", "001L0021100L01C01Location" + key});
            r.entryCount = 2;
            r.more = "N";
        });
        // The first round leaves the list without a choice, and must be checked before the second
        // round changes the field.
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
        form_->OnLocationTypeButton(2);
        EXPECT_EQ(Text(ItemExpand::kSecondLocation), "SECOND") << mode;
        EXPECT_FALSE(form_->HasPendingChanges()) << mode;

        script_->OnDialog([](win::Dialog& d) {
            // The leading :: takes the list class and control ids from the global namespace.
            dynamic_cast<::AListBox*>(d.Item(::kLocationList))->SetCurSel(0);
            d.SendCommand(::kLocationSelect, 0, d.Item(::kLocationSelect));
        });
        form_->OnLocationTypeButton(2);
        const auto sent = SentLast<vorla::requests::C0142Record>("C0142");
        ASSERT_TRUE(sent) << mode;
        // The type "1" and the call number "SECOND" of the second location are joined into one
        // start value; the first location would have given "0QA76 B3".
        EXPECT_EQ(sent->start, "1SECOND") << mode;
        EXPECT_EQ(sent->locationField, "2") << mode;
        EXPECT_EQ(Text(ItemExpand::kSecondLocation), chosen) << mode;
        // The first call number must stay as it was, since both locations share the same list
        // dialog.
        EXPECT_EQ(Text(ItemExpand::kLocation), "QA76 B3") << mode;
        int from = -1, to = -1;
        dynamic_cast<win::Edit*>(form_->Child(ItemExpand::kSecondLocation))->GetSel(from, to);
        // The caret is checked in mode 6 only; for mode 4 nothing is claimed about where it
        // stands.
        if (std::string(mode) == "6") {
            EXPECT_EQ(from, 0);
        }
        EXPECT_TRUE(form_->HasPendingChanges()) << mode;
    }
}

TEST_F(ItemsPairTest, AnEmptyHoldingsListLeavesOnlyNewHol) {
    Items(1);
    // The single entry is the header line, so the reply means no holdings at all. It is set before
    // Show, so the first load already finds it.
    Reply<C0912Record>("", [](C0912Record& r) {
        r.entries = vorla::test::Entries({"001L0010100L01C01Holdings"});
        r.entryCount = 1;
        r.moreFlag = "N";
    });
    ASSERT_NO_FATAL_FAILURE(Show());
    form_->ScreenTabs()->SelectTab(5);
    // Edit, link and unlink stay off with no holdings record to act on, while creating one needs
    // none.
    for (int id : {ItemExpand::kEditHol, ItemExpand::kLinkHol, ItemExpand::kUnlinkHol})
        EXPECT_FALSE(form_->Child(id)->IsEnabled()) << id;
    EXPECT_TRUE(form_->Child(ItemExpand::kNewHol)->IsEnabled());
}

}  // namespace

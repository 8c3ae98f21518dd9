// The item's circulation summary and bibliographic forms, the process-status dialog and
// the label dialog, through the real router against the stand-in server.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "SearchItemFixture.h"
#include "forms/ADateEdit.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "platform/win/TestProbe.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/ItemLookupServices.h"
#include "search/BibInfo.h"
#include "search/ItemLabelDlg.h"
#include "search/ItemPelvoSummaryList.h"
#include "search/ItemProcessStatusDlg.h"

using vorla::requests::C0105Record;
using vorla::requests::C0136Record;
using vorla::requests::C0149Record;
using vorla::requests::C0165Record;
using vorla::requests::C0169Record;
using vorla::requests::C0902Record;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

namespace {

// --- Summary and bibliographic information ---------------------------------------------------

class ItemSummaryTest : public SearchItemFixture {
  protected:
    void SetUp() override {
        SearchItemFixture::SetUp();
        // Both answers echo what was asked, the item sequence in one and the dates in the other,
        // so the text of a pane tells which request filled it.
        Answer<C0149Record>("", [](const C0149Record& asked, C0149Record& r) {
            r.summaryText = "<p>Loans of item " + std::to_string(asked.itemSequence) + "</p>";
        });
        Answer<C0165Record>("", [](const C0165Record& asked, C0165Record& r) {
            r.historyText = "<p>" + std::to_string(asked.fromDate) + "-" + std::to_string(asked.toDate) + "</p>";
        });
        form_ = std::make_unique<ItemPelvoSummaryList>();
        ASSERT_TRUE(form_->CreateView(frame_, 1, {0, 0, 700, 400}));
    }
    void TearDown() override {
        // The form is a child view of the fixture's frame and goes first, before the base class
        // takes down what it stands on.
        form_.reset();
        SearchItemFixture::TearDown();
    }
    std::unique_ptr<ItemPelvoSummaryList> form_;
};

TEST_F(ItemSummaryTest, WithoutAnItemTheFormIsEmptiedWithoutAServerCall) {
    // A document number of 0 and an empty library each mean that there is no item. The two are
    // tried in turn, and the request counts below cover both refreshes.
    form_->SetContext("LIB01", 0, 3);
    form_->RefreshForm();
    EXPECT_EQ(form_->IsFormEnabled(), 0);
    EXPECT_EQ(form_->SummaryPane().PageCount(), 0);
    form_->SetContext("", 77, 3);
    form_->RefreshForm();
    EXPECT_TRUE(Of("C0149").empty());
    EXPECT_TRUE(Of("C0165").empty());
    // The summary may take the first focus on its page tabs, the history not.
    EXPECT_EQ(form_->SummaryPane().TabFocus(), 1);
    EXPECT_EQ(form_->HistoryPane().TabFocus(), 0);
}

TEST_F(ItemSummaryTest, TheHistoryOpensFromTheFirstOfJanuaryToToday) {
    struct Case {
        long today, from;
    };
    // Dates are numbers of the form yyyymmdd. On 5 March 2026 the range starts at 20260101; on 1
    // January 2027 start and end fall on the same day, which must still be asked for.
    for (const Case c : {Case{20260305, 20260101}, Case{20270101, 20270101}}) {
        SCOPED_TRACE(c.today);
        // The mark leaves out requests of the earlier pass. The second pass sets the same item
        // again, so one request of each kind after the mark also shows that a refresh fetches
        // anew.
        const std::size_t mark = server.RequestCount();
        // Today's date is set before the refresh, because the refresh derives the range from it,
        // fills the two date edits and sends the history request.
        form_->SetToday(c.today);
        form_->SetContext("LIB01", 77, 3);
        form_->RefreshForm();
        EXPECT_EQ(form_->IsFormEnabled(), 1);
        auto summary = Of("C0149", {}, mark);
        auto history = Of("C0165", {}, mark);
        ASSERT_EQ(summary.size(), 1u);
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(As<C0149Record>(summary[0])->documentNumber, 77);
        EXPECT_EQ(As<C0149Record>(summary[0])->itemSequence, 3);
        EXPECT_EQ(As<C0165Record>(history[0])->fromDate, c.from);
        EXPECT_EQ(As<C0165Record>(history[0])->toDate, c.today);
        EXPECT_EQ(form_->FromDate().GetDateNumber(), c.from);
        EXPECT_EQ(form_->ToDate().GetDateNumber(), c.today);
        EXPECT_EQ(form_->SummaryPane().PlainText(), "Loans of item 3");
        EXPECT_EQ(form_->HistoryPane().PlainText(), std::to_string(c.from) + "-" + std::to_string(c.today));
    }
    // The last day of a year still belongs to that year's range.
    EXPECT_EQ(SummaryHistoryRange(20261231), std::make_pair(20260101L, 20261231L));
}

TEST_F(ItemSummaryTest, UpdateTakesEqualDatesAndRefusesAReversedRange) {
    form_->SetToday(20260305);
    form_->SetContext("LIB01", 77, 3);
    form_->RefreshForm();
    // Taken after the refresh, so its own history request is not counted with those of the Update
    // button.
    const std::size_t mark = server.RequestCount();
    // Equal dates are the smallest range that is accepted: one day, sent unchanged at both ends.
    form_->FromDate().SetDateField(20260210);
    form_->ToDate().SetDateField(20260210);
    form_->SendCommand(ItemPelvoSummaryList::kUpdateList, win::notify::Clicked,
                       form_->Child(ItemPelvoSummaryList::kUpdateList));
    auto history = Of("C0165", {}, mark);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(As<C0165Record>(history[0])->fromDate, 20260210);
    EXPECT_EQ(As<C0165Record>(history[0])->toDate, 20260210);
    EXPECT_EQ(form_->HistoryPane().PlainText(), "20260210-20260210");

    // One day before the start. The request count stays at the one from the accepted range, and
    // the pane keeps that range's text, so a refusal loses nothing that was shown.
    form_->ToDate().SetDateField(20260209);
    script_->AnswerMessageBox(cmd::Ok);
    form_->OnUpdateList();
    EXPECT_EQ(Of("C0165", {}, mark).size(), 1u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("earlier"), std::string::npos);
    EXPECT_EQ(form_->HistoryPane().PlainText(), "20260210-20260210");
}

TEST_F(ItemSummaryTest, AFailedSummaryShowsTheServersErrorAndKeepsThePanes) {
    form_->SetContext("LIB01", 77, 3);
    form_->RefreshForm();
    // The first refresh has filled the panes for item 3, and this failure meets the refresh for
    // item 4.
    FailNext("C0149", "", 12, "item locked");
    script_->AnswerMessageBox(cmd::Ok);
    form_->SetContext("LIB01", 77, 4);
    form_->RefreshForm();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("item locked"), std::string::npos);
    // The old text stays on show after the message. The single history request is the one for item
    // 3: the summary is asked first, and its failure ends the refresh before the history is asked.
    EXPECT_EQ(form_->SummaryPane().PlainText(), "Loans of item 3");
    EXPECT_EQ(Of("C0165").size(), 1u);
}

TEST_F(ItemSummaryTest, SnapshotsInBothReadingDirections) {
    UseShippedFonts();
    // The form made in SetUp was created before the shipped fonts were chosen, so a new one is
    // made for the pictures.
    form_.reset();
    form_ = std::make_unique<ItemPelvoSummaryList>();
    ASSERT_TRUE(form_->CreateView(frame_, 1, {0, 0, 700, 400}));
    // A fixed day keeps the dates in the pictures the same from run to run.
    form_->SetToday(20260305);
    form_->SetContext("LIB01", 77, 3);
    form_->RefreshForm();
    ASSERT_NE(form_->ScreenTabs(), nullptr);
    form_->ScreenTabs()->SelectTab(1);
    EXPECT_TRUE(win::SaveWindowImage(*form_, (SnapshotFolder() / "summary-ltr.png").string()));
    // The same form is mirrored in place here, whereas the dialog snapshots open a new window in
    // the other language.
    form_->MirrorForm('R');
    EXPECT_TRUE(win::SaveWindowImage(*form_, (SnapshotFolder() / "summary-rtl.png").string()));
}

class BibInfoTest : public SearchItemFixture {};

TEST_F(BibInfoTest, TheFormatChoosesSimpleOrBibAndAFailureEmptiesThePaneSilently) {
    Answer<C0169Record>("SIMPLE", [](const C0169Record&, C0169Record& r) { r.text = "<p>Atlas (simple)</p>"; });
    Answer<C0169Record>("BIB", [](const C0169Record& asked, C0169Record& r) {
        r.text = "<p>Atlas, format " + std::to_string(asked.format) + "</p>";
    });
    struct Case {
        const char* setting;
        const char* sub;
        long format;
        const char* text;
    };
    // Without a setting the format is 999. A value of -1 switches to the SIMPLE request, and other
    // numbers such as 37 go out as the format of a BIB request. The case without a setting comes
    // first because written settings last into the next pass.
    const Case cases[] = {{nullptr, "BIB", 999, "Atlas, format 999"},
                          {"-1", "SIMPLE", -1, "Atlas (simple)"},
                          {"37", "BIB", 37, "Atlas, format 37"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        if (c.setting != nullptr) WriteCommonSetting("General", "BibInfoFormat", c.setting);
        const std::size_t mark = server.RequestCount();
        // A new form is made in each pass, after the setting is written.
        BibInfo form;
        ASSERT_TRUE(form.CreateView(frame_, 1, {0, 0, 600, 300}));
        EXPECT_EQ(form.Browser().TabFocus(), 1);
        // Document 0 means no record: the form is disabled and the request count does not move, so
        // the count after the mark below belongs to document 77.
        form.SetContext("LIB01", 0);
        form.RefreshForm();
        EXPECT_EQ(server.RequestCount(), mark);
        EXPECT_EQ(form.IsFormEnabled(), 0);
        form.SetContext("LIB01", 77);
        form.RefreshForm();
        auto sent = Of("C0169", {}, mark);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].subFunction, c.sub);
        // The format is checked for BIB requests alone; SIMPLE is told by its sub-function and its
        // text.
        if (c.format >= 0) {
            EXPECT_EQ(As<C0169Record>(sent[0])->format, c.format);
        }
        EXPECT_EQ(form.Browser().PlainText(), c.text);
    }
    // The setting is still "37" from the last case, so the form sends BIB and meets this failure.
    FailNext("C0169", "BIB", 12, "no record");
    BibInfo form;
    ASSERT_TRUE(form.CreateView(frame_, 1, {0, 0, 600, 300}));
    form.SetContext("LIB01", 78);
    form.RefreshForm();
    // Unlike the circulation summary, which reports the server's error, this form shows an empty
    // pane and no message box.
    EXPECT_EQ(form.Browser().PageCount(), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// --- Process status -----------------------------------------------------------------------

class ProcessStatusTest : public SearchItemFixture {
  protected:
    void SetUp() override {
        SearchItemFixture::SetUp();
        // "B2" is item 2 and other barcodes are item 1, so the sequence in the change request
        // shows which scan it came from.
        Answer<C0105Record>("", [](const C0105Record& asked, C0105Record& r) {
            r.documentNumber = 77;
            r.itemSequence = asked.barcode == "B2" ? 2 : 1;
        });
        Reply<C0902Record>("CHANGE", [](C0902Record&) {});
    }
    void TearDown() override {
        // The dialog is modeless and outlives the test body, so it is closed before the base class
        // takes down its owner. This also has to work when no dialog is open, as after the
        // snapshot test.
        CloseItemProcessStatusDlg();
        SearchItemFixture::TearDown();
    }
    ItemProcessStatusDlg& Open() {
        // The result 1 means that a new dialog was made. Calling this with one already open fails
        // the expectation, since showing it again gives 0.
        EXPECT_EQ(ShowItemProcessStatusDlg(&frame_, "LIB01"), 1);
        return *OpenItemProcessStatusDlg();
    }
    static void Type(ItemProcessStatusDlg& d, int id, const std::string& text) {
        d.SetItemText(id, text);
        // The notification is sent by hand, because the dialog decides in its handler whether OK
        // is enabled.
        d.SendCommand(id, win::notify::EditChange, d.Item(id));
    }
};

// The four slots this dialog fills, at their places in the body (after the header).
TEST_F(ProcessStatusTest, AScanChangesTheItemWithZzForBlankSlots) {
    ItemProcessStatusDlg& d = Open();
    EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
    // Blanks do not count as a barcode. The command is then sent past the disabled OK, and no
    // lookup may follow.
    Type(d, ItemProcessStatusDlg::kBarcode, "   ");
    EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
    d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
    EXPECT_TRUE(Of("C0105").empty());

    Type(d, ItemProcessStatusDlg::kBarcode, "B2");
    EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
    // One OK makes two requests: the lookup turns the barcode into document 77 and item 2, and the
    // change is sent for that item.
    d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
    auto lookups = Of("C0105");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(As<C0105Record>(lookups[0])->barcode, "B2");
    auto changes = Of("C0902", "CHANGE");
    ASSERT_EQ(changes.size(), 1u);
    // With the header cut off, the positions below count from the start of the body, as in the
    // slot test further down.
    const std::string body = changes[0].request.substr(vorla::requests::kHeaderLength);
    // The raw text is checked because padding matters: the depository slot is five wide, so a
    // blank one goes out as "ZZ" and three spaces. The arrival date and the check flag have no
    // edit filled here and show what the dialog sends by default.
    EXPECT_EQ(body.substr(243, 2), "ZZ");
    EXPECT_EQ(body.substr(327, 5), "ZZ   ");
    EXPECT_EQ(body.substr(337, 8), "19000101");
    EXPECT_EQ(body.substr(380, 1), "Y");
    const auto sent = As<C0902Record>(changes[0]);
    EXPECT_EQ(sent->documentNumber, 77);
    // The item travels in the list, with a count of 1 and its sequence in the first place, and the
    // single sequence field stays 0.
    EXPECT_EQ(sent->itemSequence, 0);
    EXPECT_EQ(sent->itemCount, 1);
    EXPECT_EQ(sent->itemSequences[0], 2);
    // These two fields have names close to the process status slot and must stay empty; a value
    // put into the wrong one would show here.
    EXPECT_EQ(sent->change.status, "");
    EXPECT_EQ(sent->select.processStatus, "");
    // Ready for the next item.
    EXPECT_EQ(d.ItemText(ItemProcessStatusDlg::kBarcode), "");
    EXPECT_TRUE(script_->MessageBoxes().empty());

    // Status and depository are typed before the barcode and go out with the next scan. "DEP1" is
    // padded to five characters, and the cleared check box turns Y into N.
    Type(d, ItemProcessStatusDlg::kStatus, "RB");
    Type(d, ItemProcessStatusDlg::kDepository, "DEP1");
    dynamic_cast<win::Button*>(d.Item(ItemProcessStatusDlg::kCheckRequest))->SetCheck(0);
    Type(d, ItemProcessStatusDlg::kBarcode, "B1");
    d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
    changes = Of("C0902", "CHANGE");
    // The count includes the first scan, so the second change is at index 1.
    ASSERT_EQ(changes.size(), 2u);
    const std::string second = changes[1].request.substr(vorla::requests::kHeaderLength);
    EXPECT_EQ(second.substr(243, 2), "RB");
    EXPECT_EQ(second.substr(327, 5), "DEP1 ");
    EXPECT_EQ(second.substr(380, 1), "N");
    EXPECT_EQ(As<C0902Record>(changes[1])->itemSequences[0], 1);
}

// The declaration names the four slots at these places.
TEST(C0902Slots, NamedFieldsSitAtTheirBodyOffsets) {
    // This needs no server or window, just the record's layout. OffsetOf counts from the start of
    // the message with its header, so the header length is taken off to get the positions used in
    // the scan test.
    auto r = vorla::requests::MakeRecord<C0902Record>();
    const int header = vorla::requests::kHeaderLength;
    EXPECT_EQ(r->OffsetOf("change.process status") - header, 243);
    EXPECT_EQ(r->OffsetOf("change.depository") - header, 327);
    EXPECT_EQ(r->OffsetOf("change.arrival date") - header, 337);
    EXPECT_EQ(r->OffsetOf("check request") - header, 380);
}

TEST_F(ProcessStatusTest, AnUnknownBarcodeShowsTheErrorAndKeepsTheBarcode) {
    // The lookup fails, so no document or item is known and the change request must not be sent.
    // The barcode stays in its edit, whereas a successful scan clears it.
    FailNext("C0105", "", 12, "no such barcode");
    ItemProcessStatusDlg& d = Open();
    Type(d, ItemProcessStatusDlg::kBarcode, "NOPE");
    script_->AnswerMessageBox(cmd::Ok);
    d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no such barcode"), std::string::npos);
    EXPECT_TRUE(Of("C0902").empty());
    EXPECT_EQ(d.ItemText(ItemProcessStatusDlg::kBarcode), "NOPE");
}

TEST_F(ProcessStatusTest, TheCommandTwiceShowsOneDialogAndCancelLetsTheNextMakeANewOne) {
    ItemProcessStatusDlg& d = Open();
    // The second call makes nothing and reports 0; the open dialog is the same object as before.
    EXPECT_EQ(ShowItemProcessStatusDlg(&frame_, "LIB01"), 0);
    EXPECT_EQ(OpenItemProcessStatusDlg(), &d);
    d.SendCommand(cmd::Cancel, win::notify::Clicked, d.Item(cmd::Cancel));
    // Cancel clears the shared pointer, so the test asks for the dialog again from here on and no
    // longer uses the reference it had.
    EXPECT_EQ(OpenItemProcessStatusDlg(), nullptr);
    EXPECT_EQ(ShowItemProcessStatusDlg(&frame_, "LIB01"), 1);
    ASSERT_NE(OpenItemProcessStatusDlg(), nullptr);
    EXPECT_TRUE(OpenItemProcessStatusDlg()->IsWindow());
}

// A window that goes any other way (here with its owner) leaves no pointer behind.
TEST_F(ProcessStatusTest, TheOwnerGoingClearsTheInstance) {
    // A separate owner is used so that it can be destroyed without taking the fixture's frame
    // along.
    win::Window owner;
    ASSERT_TRUE(owner.Create("generic", "Owner", win::style::Popup | win::style::Visible, {0, 0, 300, 200}, nullptr, 0));
    ASSERT_EQ(ShowItemProcessStatusDlg(&owner, "LIB01"), 1);
    ASSERT_NE(OpenItemProcessStatusDlg(), nullptr);
    // Destroying the owner takes the dialog with it, without a Cancel command. The pointer must be
    // cleared on this path too, or the next call would take the dead dialog for an open one and
    // return 0.
    owner.Destroy();
    EXPECT_EQ(OpenItemProcessStatusDlg(), nullptr);
    EXPECT_EQ(ShowItemProcessStatusDlg(&frame_, "LIB01"), 1);
    EXPECT_TRUE(OpenItemProcessStatusDlg()->IsWindow());
}

TEST_F(ProcessStatusTest, SnapshotsInBothReadingDirectionsSmoke) {
    UseShippedFonts();
    for (bool rtl : {false, true}) {
        if (rtl) languages_->SelectLanguage(1);
        ItemProcessStatusDlg& d = Open();
        Type(d, ItemProcessStatusDlg::kBarcode, "30000012345");
        EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotFolder() / (rtl ? "status-rtl.png" : "status-ltr.png")).string()));
        // Closed in each pass, because a dialog still open would make Open fail and would keep the
        // language it was created with.
        CloseItemProcessStatusDlg();
    }
}

// --- Labels -------------------------------------------------------------------------------

class ItemLabelTest : public SearchItemFixture {
  protected:
    void SetUp() override {
        SearchItemFixture::SetUp();
        // Both hooks stand in for printing. The first notes which form's parameters were asked for
        // and returns fixed ones, the second notes the library and file and reports success, so
        // the tests can read the order of events from the vectors.
        SetItemLabelPrinting({[this](std::string_view form) {
                                  loaded_.emplace_back(form);
                                  vorla::requests::PrintoutParams p;
                                  p.number = 7;
                                  p.deviceNames[0] = "LABELS";
                                  return p;
                              },
                              [this](const std::string& library, const std::string& file) {
                                  printed_.push_back(library + ":" + file);
                                  return true;
                              }});
        Answer<C0136Record>("", [this](const C0136Record& asked, C0136Record& r) {
            // The name is read when the request arrives, not when the answer is installed, so a
            // test can change it while the dialog is open.
            r.printFileName = fileName_;
            counts_.push_back(asked.barcodeCount);
        });
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture and are kept outside it, so they must be
        // removed before the fixture goes.
        SetItemLabelPrinting({});
        SearchItemFixture::TearDown();
    }
    static void Scan(ItemLabelDlg& d, const std::string& barcode) {
        d.SetItemText(ItemLabelDlg::kBarcode, barcode);
        // A scan takes two notifications: the first reports the changed text, the second that the
        // value is complete.
        d.SendCommand(ItemLabelDlg::kBarcode, win::notify::EditChange, d.Item(ItemLabelDlg::kBarcode));
        d.SendCommand(ItemLabelDlg::kBarcode, win::notify::ValueTaken, d.Item(ItemLabelDlg::kBarcode));
    }
    static std::vector<std::string> Barcodes() {
        // These are read from the shared request record, not from the list on screen, so the tests
        // can check that both stay in step. Entries past the count are left out.
        const auto& r = vorla::requests::C0136Request::Instance().GetRecord();
        return {r.barcodes.begin(), r.barcodes.begin() + vorla::requests::C0136Request::Instance().BarcodeCount()};
    }

    std::vector<std::string> loaded_;
    std::vector<std::string> printed_;
    std::vector<long> counts_;
    std::string fileName_ = "lab0001.prn";
};

TEST_F(ItemLabelTest, PackSpacesAndTheButtons) {
    struct Case {
        const char* packSpaces;
        const char* listed;
    };
    // By default the blanks are kept exactly as scanned. With "Y" the outer ones go and the inner
    // run shrinks to one, so "  A  1 " becomes "A 1". The default has to run first because the
    // setting lasts.
    for (const Case c : {Case{nullptr, "  A  1 "}, Case{"Y", "A 1"}}) {
        SCOPED_TRACE(c.listed);
        if (c.packSpaces != nullptr) WriteProgramSetting("ItemBarcode", "PackSpaces", c.packSpaces);
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& d = dynamic_cast<ItemLabelDlg&>(dialog);
            EXPECT_EQ(d.List().LineCount(), 0);
            EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
            EXPECT_FALSE(d.Item(ItemLabelDlg::kAdd)->IsEnabled());
            // A barcode of blanks adds no line, whether packing is on or not.
            Scan(d, "   ");
            EXPECT_EQ(d.List().LineCount(), 0);
            Scan(d, "  A  1 ");
            ASSERT_EQ(d.List().LineCount(), 1);
            EXPECT_EQ(Barcodes(), std::vector<std::string>{c.listed});
            EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
            EXPECT_TRUE(d.Item(ItemLabelDlg::kClear)->IsEnabled());
            EXPECT_TRUE(d.Item(ItemLabelDlg::kDelete)->IsEnabled());
            // The edit is emptied after a scan is listed, ready for the next one.
            EXPECT_EQ(d.ItemText(ItemLabelDlg::kBarcode), "");
            d.EndDialog(cmd::Cancel);
        });
        EXPECT_EQ(RunItemLabelDlg(&frame_, "LIB01"), cmd::Cancel);
    }
}

TEST_F(ItemLabelTest, TheHundredAndFirstBarcodePrintsTheFirstHundredAndStartsTheList) {
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<ItemLabelDlg&>(dialog);
        // The list holds 100 barcodes, and filling it exactly does not print yet.
        for (int i = 1; i <= 100; ++i) Scan(d, "B" + std::to_string(i));
        EXPECT_EQ(d.List().LineCount(), 100);
        EXPECT_TRUE(printed_.empty());
        // There is no room for this one: the hundred are printed first, the list is emptied, and
        // "B101" becomes its first line. It must be neither lost nor part of the printed hundred.
        Scan(d, "B101");
        ASSERT_EQ(printed_.size(), 1u);
        EXPECT_EQ(printed_[0], "LIB01:lab0001.prn");
        EXPECT_EQ(counts_, std::vector<long>{100});
        EXPECT_EQ(loaded_, std::vector<std::string>{"ItemLabelPrint"});
        ASSERT_EQ(d.List().LineCount(), 1);
        EXPECT_EQ(Barcodes(), std::vector<std::string>{"B101"});
        d.EndDialog(cmd::Cancel);
    });
    RunItemLabelDlg(&frame_, "LIB01");
    auto sent = Of("C0136");
    ASSERT_EQ(sent.size(), 1u);
    const auto record = As<C0136Record>(sent[0]);
    // The number and the device come from the parameters the first hook returned. Index 99 is the
    // hundredth barcode, which shows that the batch went out whole.
    EXPECT_EQ(record->printoutNumber, 7);
    EXPECT_EQ(record->devices[0], "LABELS");
    EXPECT_EQ(record->barcodes[99], "B100");
}

TEST_F(ItemLabelTest, DeletingTheLastLineSelectsTheNewLastAndTheRequestFollows) {
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<ItemLabelDlg&>(dialog);
        for (const char* b : {"B1", "B2", "B3"}) Scan(d, b);
        // The line scanned last is the selected one, so Delete takes off "B3". The selection then
        // moves to index 1, since index 2 no longer exists.
        EXPECT_EQ(d.List().GetCurSel(), 2);
        d.SendCommand(ItemLabelDlg::kDelete, win::notify::Clicked, d.Item(ItemLabelDlg::kDelete));
        EXPECT_EQ(d.List().LineCount(), 2);
        EXPECT_EQ(d.List().GetCurSel(), 1);
        EXPECT_EQ(Barcodes(), (std::vector<std::string>{"B1", "B2"}));
        // When a line before the end is deleted the selection keeps its index, which now holds the
        // following barcode, "B2".
        d.List().SetCurSel(0);
        d.SendCommand(ItemLabelDlg::kDelete, win::notify::Clicked, d.Item(ItemLabelDlg::kDelete));
        EXPECT_EQ(d.List().GetCurSel(), 0);
        EXPECT_EQ(Barcodes(), std::vector<std::string>{"B2"});
        d.SendCommand(ItemLabelDlg::kClear, win::notify::Clicked, d.Item(ItemLabelDlg::kClear));
        EXPECT_EQ(d.List().LineCount(), 0);
        // Clearing has to empty the request record as well, or old barcodes would go out with the
        // next print.
        EXPECT_TRUE(Barcodes().empty());
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        d.EndDialog(cmd::Cancel);
    });
    RunItemLabelDlg(&frame_, "LIB01");
}

// OK prints and empties the list; a failure or a name that is no plain file keeps it.
TEST_F(ItemLabelTest, PrintingKeepsTheListWhenItFails) {
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<ItemLabelDlg&>(dialog);
        Scan(d, "B1");
        // A name with folders in it is refused with a message and does not reach the print hook,
        // although the server's reply itself was a success.
        fileName_ = "../../home/clerk/.profile";
        script_->AnswerMessageBox(cmd::Ok);
        d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
        EXPECT_TRUE(printed_.empty());
        EXPECT_EQ(d.List().LineCount(), 1);
        FailNext("C0136", "", 12, "printer busy");
        script_->AnswerMessageBox(cmd::Ok);
        d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
        EXPECT_EQ(d.List().LineCount(), 1);
        // This replaces the standing answer, so the name held in the fixture no longer matters.
        // The barcode kept through both failures is printed now without a new scan.
        Answer<C0136Record>("", [](const C0136Record&, C0136Record& r) { r.printFileName = "lab0002.prn"; });
        d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
        EXPECT_EQ(printed_, std::vector<std::string>{"LIB01:lab0002.prn"});
        EXPECT_EQ(d.List().LineCount(), 0);
        // Printing with OK empties the list but leaves the dialog open for more labels, so the
        // test ends it itself.
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    RunItemLabelDlg(&frame_, "LIB01");
    // The first box belongs to the refused name and the second to the server's error.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("printer busy"), std::string::npos);
}

// The test probe reads the dialog's lines as they are drawn: the barcode, not the one
// letter the list's underlying items hold for typing, in either reading direction.
TEST_F(ItemLabelTest, TheProbeReadsEachLineAsItIsDrawn) {
    UseShippedFonts();
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "rtl" : "ltr");
        if (rtl) languages_->SelectLanguage(1);
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& d = dynamic_cast<ItemLabelDlg&>(dialog);
            // The barcodes are scanned in falling order, so the checks below also show that lines
            // keep the order of scanning.
            for (const char* b : {"B1004", "B1001"}) Scan(d, b);
            std::vector<std::string> items;
            std::istringstream tree(win::DescribeWindowTree());
            bool inList = false;
            for (std::string line; std::getline(tree, line);) {
                // The tree is plain text, with lines starting "W " for windows and "I " for items,
                // the items following their window. The flag is set anew at each window line, so
                // items of other lists are passed over. The text of an item starts after the first
                // bar.
                if (line.rfind("W ", 0) == 0)
                    inList = line.find(" AListBox ") != std::string::npos &&
                             line.find(" " + std::to_string(ItemLabelDlg::kList) + " ") != std::string::npos;
                else if (inList && line.rfind("I ", 0) == 0)
                    items.push_back(line.substr(line.find('|') + 1));
            }
            ASSERT_EQ(items.size(), 2u) << win::DescribeWindowTree();
            // The first five characters are compared, the length of these barcodes, so text drawn
            // after the barcode does not matter.
            EXPECT_EQ(items[0].substr(0, 5), "B1004") << items[0];
            EXPECT_EQ(items[1].substr(0, 5), "B1001") << items[1];
            d.EndDialog(cmd::Cancel);
        });
        RunItemLabelDlg(&frame_, "LIB01");
    }
}

TEST_F(ItemLabelTest, SnapshotsInBothReadingDirectionsSmoke) {
    UseShippedFonts();
    for (bool rtl : {false, true}) {
        if (rtl) languages_->SelectLanguage(1);
        // The script is queued inside the loop because each run of the dialog uses one up. The
        // pictures are saved and not compared.
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& d = dynamic_cast<ItemLabelDlg&>(dialog);
            for (const char* b : {"30000012345", "30000012346"}) Scan(d, b);
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotFolder() / (rtl ? "labels-rtl.png" : "labels-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        RunItemLabelDlg(&frame_, "LIB01");
    }
}

}  // namespace

// The item lists of a record against the stand-in server: the Scan button by the
// library's set-up and never for remote items, a failed first request, the titles,
// the record pages of an outside resource (one request per format change, a failed
// page put back), an item without barcode, the scan job with the reload of the full
// view, and images in both reading directions.
#include "search/SearchItems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/BriefListServices.h"
#include "requests/SessionServices.h"
#include "search/ScanJobDlg.h"
#include "support/StandInServiceFixture.h"

namespace fs = std::filesystem;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0151Record;
using vorla::requests::C1022Record;
using vorla::requests::C1023Record;
using vorla::requests::C1027Record;
using vorla::test::Entries;

namespace {

// An item line: one column shown, and the 40-character item key as the line's trailer.
std::string ItemLine(const char* barcode, const std::string& text) {
    // The key is fixed-width: 5 + 9 + 5 + 5 + 9 + 6 characters and a one-character barcode flag
    // make 40, so a longer `barcode` would break the width. 5001 becomes "000005001" and 10
    // becomes "000010"; the scan job test reads these numbers back from its request.
    char key[64];
    std::snprintf(key, sizeof key, "LIB01%09dMAIN ADM50%09d%06d%s", 77, 5001, 10, barcode);
    char length[8];
    // The count covers the text plus 13 and leaves out the trailing key: the 20 characters of
    // "Main library, copy 1" give "0033".
    std::snprintf(length, sizeof length, "%04zu", text.size() + 13);
    return std::string("001L") + length + "100L01C01" + text + key;
}

// A window that counts the full view's reload message.
class ReloadCounter : public win::Window {
  public:
    int reloads = 0;

  protected:
    // The map is built once and chained to the base window's map, so messages other than the
    // reload one are still looked up there.
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                         {win::MapMessage(SearchItems::kReloadMessage, &ReloadCounter::OnReload)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnReload(win::WParam, win::LParam) {
        ++reloads;
        return 0;
    }
};

class SearchItemsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        win::EnsureApplication();
        tab_ = CopyTables(VORLA_TEST_RESOURCES_DIR);
        // The outside resource's gateway is served by the stand-in too.
        std::ofstream(tab_ / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Remote catalogues", "EXT01", server.ServerText()) << "\n";
        // The table is read only after the EXT01 line is in the file. The temporary stream above
        // closes at the end of its own statement, so the line is already written out here.
        router->LoadLibraryTable();
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        // The global takes a plain pointer while the fixture keeps ownership, which is why
        // TearDown has to clear it. The text table below works the same way.
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        ASSERT_TRUE(parent_.Create("generic", "", win::style::Popup, {0, 0, 400, 300}, nullptr, 0));
        Answer<C0151Record>("", [this](const C0151Record&, C0151Record& r) { r.value = scanSetting_; });
        Answer<C1022Record>("", [this](const C1022Record& asked, C1022Record& r) {
            // Page and format are packed into one number, page 1 in format 1 giving 10001.
            // Recording comes before the failure check, so a refused request is counted too.
            asked1022_.push_back(asked.replyNumber1 * 10000 + asked.displayFormat);
            locations_.push_back(asked.locationCode);
            // `fail1022_` refuses every request of this service, `failPage_` just the one page
            // with that number; 0 means no page is refused.
            if (fail1022_ || (failPage_ != 0 && asked.replyNumber1 == failPage_)) {
                r.header.returnStatus = 12;
                r.header.errorText = "no items";
                return;
            }
            r.groupLineCount = 0;
            r.groupLines = Entries({"GROUP"});
            r.replyNumber = 1;
            r.replyNumber1 = asked.replyNumber1;
            r.replyNumber2 = pageCount_;
            r.replyNumber3 = mode_;
            // The first entry is the column heading. It is not part of entryCount or total, so two
            // items travel as three entries and are counted as 2.
            std::vector<std::string> page{"001L0010100L01C01Item"};
            for (const std::string& line : items_) page.push_back(line);
            r.entryCount = static_cast<long>(items_.size());
            r.total = static_cast<long>(items_.size());
            r.page = Entries(page);
            // The status is set after the page is filled in, so a reply with any `pageStatus_`
            // still carries all its lines. A dialog that refuses such a reply does so because of
            // the status alone.
            if (pageStatus_ != 0) r.header.returnStatus = pageStatus_;
        });
        // This service gives the same lines and honours `pageStatus_`, but it sends no page
        // numbers or mode, ignores both failure switches and adds nothing to `asked1022_`.
        Answer<C1027Record>("", [this](const C1027Record& asked, C1027Record& r) {
            locations_.push_back(asked.locationCode);
            r.groupLineCount = 0;
            r.groupLines = Entries({"GROUP"});
            r.replyNumber = 1;
            std::vector<std::string> page{"001L0010100L01C01Item"};
            for (const std::string& line : items_) page.push_back(line);
            r.entryCount = static_cast<long>(items_.size());
            r.total = static_cast<long>(items_.size());
            r.page = Entries(page);
            if (pageStatus_ != 0) r.header.returnStatus = pageStatus_;
        });
        Reply<vorla::requests::C0104Record>("TEXT", [](vorla::requests::C0104Record& r) {
            r.entryCount = 0;
            r.tableKind = "S";
        });
        Answer<C1023Record>("ITEM-INFO", [](const C1023Record&, C1023Record& r) { r.resultText = "Atlas"; });
        Answer<C1023Record>("NEW", [](const C1023Record&, C1023Record& r) { r.resultText = ""; });
    }
    // The window goes first, then the globals are cleared while the objects they point to still
    // exist, since the members are destroyed only after TearDown. The font table is set by the
    // snapshot test alone; clearing it here covers that case.
    void TearDown() override {
        parent_.Destroy();
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // Reads the control's own visible bit. A control that does not exist counts as not shown, so a
    // false result does not tell hidden from absent.
    static bool Shown(win::Dialog& d, int id) {
        return d.Item(id) != nullptr && (d.Item(id)->Style() & win::style::Visible) != 0;
    }
    static bool On(win::Dialog& d, int id) { return d.Item(id) != nullptr && d.Item(id)->IsEnabled(); }
    // Sends the click notification without looking at the enabled state itself, so a test can also
    // click a disabled button and check that no request follows.
    static void Click(win::Dialog& d, int id) { d.SendCommand(id, win::notify::Clicked, d.Item(id)); }

    fs::path tab_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    win::ScopedModalScript script_;
    ReloadCounter parent_;
    std::string scanSetting_ = "Y";
    // The trailing flag differs: the first item has a barcode, the second has none. The scan job
    // test relies on this order.
    std::vector<std::string> items_{ItemLine("Y", "Main library, copy 1"), ItemLine("N", "Main library, copy 2")};
    std::vector<long> asked1022_;
    std::vector<std::string> locations_;
    // Sent as the number of record pages; 3 gives the title "Record 1 of 3".
    long pageCount_ = 0;
    // With 1, a dialog on EXT01 shows record pages; a dialog on LIB01 stays a plain list with the
    // same value.
    long mode_ = 0;
    long failPage_ = 0;
    bool fail1022_ = false;
    long pageStatus_ = 0;  // the status of every item page
};

TEST_F(SearchItemsTest, TheScanButtonFollowsTheLibrarySetUpAndIsNeverOfferedForRemoteItems) {
    struct Case {
        ItemListKind kind;
        const char* setting;
        bool empty;
        bool scan;
    };
    // "Yes" counts like "Y", and an empty setting like "N". An empty list hides the button even
    // when the setting allows it, and the remote kind hides it despite "Y".
    const Case cases[] = {{ItemListKind::SubLibrary, "Y", false, true},  {ItemListKind::SubLibrary, "N", false, false},
                          {ItemListKind::SubLibrary, "Y", true, false},  {ItemListKind::Global, "Yes", false, true},
                          {ItemListKind::Global, "", false, false},      {ItemListKind::Remote, "Y", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + (c.empty ? 1 : 0));
        scanSetting_ = c.setting;
        vorla::requests::RunExitCleanups();  // the set-up values are cached per library
        const auto saved = items_;
        if (c.empty)
            items_.clear();
        int failure = 0;
        // The constructor already sends the first request, so the setting and the items must be in
        // place before this line.
        SearchItems dlg(&parent_, c.kind, "LIB01", 77, "MAIN", failure);
        ASSERT_EQ(failure, 0);
        // The script is queued before DoModal, which hands the open dialog to it; EndDialog then
        // lets DoModal return.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(Shown(d, SearchItems::kScan), c.scan);
            EXPECT_FALSE(Shown(d, SearchItems::kNext));
            EXPECT_FALSE(Shown(d, SearchItems::kMarc));
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
        items_ = saved;
    }
}

TEST_F(SearchItemsTest, TitlesAndTheLocationEachKindSends) {
    int failure = 0;
    {
        SearchSubLibItems dlg(&parent_, "LIB01", 77, "MAIN", failure);
        script_->OnDialog([](win::Dialog& d) {
            // The record number is padded to nine digits, 77 becoming 000000077.
            EXPECT_EQ(d.Text(), "Items of record 000000077 in MAIN");
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
    {
        SearchGlobalItems dlg(&parent_, "LIB01", 77, failure);
        script_->OnDialog([](win::Dialog& d) {
            EXPECT_EQ(d.Text(), "Items of record 000000077");
            EXPECT_EQ(dynamic_cast<SearchItems&>(d).List().LineCount(), 2);
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
    {
        SearchRemoteItems dlg(&parent_, "LIB01", 77, "REM01", failure);
        script_->OnDialog([](win::Dialog& d) {
            EXPECT_EQ(d.Text(), "Remote items of record 000000077 at REM01");
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
    // One location per dialog, in the order they were built, padded to five characters: "MAIN"
    // gains one blank, and the global kind sends five blanks.
    EXPECT_EQ(locations_, (std::vector<std::string>{"MAIN ", "     ", "REM01"}));
}

TEST_F(SearchItemsTest, AFailedFirstRequestIsShownAndTheDialogNotRun) {
    fail1022_ = true;
    // The answer is queued ahead of the constructor because the message box appears while the
    // constructor runs.
    script_->AnswerMessageBox(1);
    int failure = 0;
    SearchSubLibItems dlg(&parent_, "LIB01", 77, "MAIN", failure);
    // The caller gets the server's own status, the 12 set by the answer above, and uses it to
    // decide against DoModal.
    EXPECT_EQ(failure, 12);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no items"), std::string::npos);
}

// A first page answered 91 (more follow) or 92 (the last) is a page: every kind of item
// dialog runs with its lines, and a record page of an outside resource moves on it.
TEST_F(SearchItemsTest, EachItemDialogRunsOnTheDeliveredStatusesOfItsFirstPage) {
    const struct Case {
        long status;
        bool opens;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}};
    for (const Case& c : cases) {
        for (ItemListKind kind : {ItemListKind::SubLibrary, ItemListKind::Global, ItemListKind::Remote}) {
            SCOPED_TRACE(testing::Message() << c.status << " kind " << static_cast<int>(kind));
            pageStatus_ = c.status;
            // The list of boxes grows over the whole test, so each round compares against the
            // count at its start.
            const std::size_t boxes = script_->MessageBoxes().size();
            if (!c.opens) script_->AnswerMessageBox(1);
            int failure = 0;
            SearchItems dlg(&parent_, kind, "LIB01", 77, "MAIN", failure);
            EXPECT_EQ(failure, c.opens ? 0 : c.status);
            EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.opens ? 0u : 1u);
            if (!c.opens) continue;
            // Starting at -1 makes the check below fail if the script never ran, instead of
            // passing for an empty list.
            int lines = -1;
            script_->OnDialog([&lines](win::Dialog& d) {
                lines = dynamic_cast<SearchItems&>(d).List().LineCount();
                d.EndDialog(cmd::Cancel);
            });
            dlg.DoModal();
            EXPECT_EQ(lines, 2);
        }
    }

    pageCount_ = 3;
    mode_ = 1;
    // The first page is opened with a plain 0, so that 91 and 92 are tried on the paging requests
    // alone.
    pageStatus_ = 0;
    int failure = 0;
    SearchGlobalItems dlg(&parent_, "EXT01", 77, failure);
    ASSERT_EQ(failure, 0);
    const std::size_t boxes = script_->MessageBoxes().size();
    script_->OnDialog([&](win::Dialog& d) {
        auto& items = dynamic_cast<SearchItems&>(d);
        pageStatus_ = 91;
        Click(d, SearchItems::kNext);
        EXPECT_EQ(items.Page(), 2);
        pageStatus_ = 92;
        Click(d, SearchItems::kNext);
        EXPECT_EQ(items.Page(), 3);
        EXPECT_EQ(items.List().LineCount(), 2);
        d.EndDialog(cmd::Cancel);
    });
    dlg.DoModal();
    EXPECT_EQ(script_->MessageBoxes().size(), boxes);
}

TEST_F(SearchItemsTest, RecordPagesOfAnOutsideResourcePageAndSwitchFormatsAndAFailedPageIsPutBack) {
    pageCount_ = 3;
    mode_ = 1;
    int failure = 0;
    SearchGlobalItems dlg(&parent_, "EXT01", 77, failure);
    ASSERT_EQ(failure, 0);
    EXPECT_TRUE(dlg.RecordPages());
    // One answer is enough: the failed third page is the only step here that shows a box, as the
    // count at the end confirms.
    script_->AnswerMessageBox(1);
    script_->OnDialog([&](win::Dialog& d) {
        auto& items = dynamic_cast<SearchItems&>(d);
        EXPECT_EQ(d.Text(), "Record 1 of 3");
        for (int id : {SearchItems::kNext, SearchItems::kPrev, SearchItems::kFull, SearchItems::kMarc,
                       SearchItems::kFormatGroup})
            EXPECT_TRUE(Shown(d, id)) << id;
        EXPECT_TRUE(On(d, SearchItems::kNext));
        EXPECT_FALSE(On(d, SearchItems::kPrev));
        EXPECT_EQ(dynamic_cast<win::Button*>(d.Item(SearchItems::kFull))->GetCheck(), 1);

        // Drops the request made by the constructor, so that the counts below cover only the
        // clicks.
        asked1022_.clear();
        Click(d, SearchItems::kMarc);
        Click(d, SearchItems::kMarc);
        // Two clicks, one request: the second finds the format already chosen. 10001 also shows
        // that the switch stays on page 1.
        EXPECT_EQ(asked1022_, (std::vector<long>{10001}));
        EXPECT_EQ(dynamic_cast<win::Button*>(d.Item(SearchItems::kMarc))->GetCheck(), 1);

        Click(d, SearchItems::kNext);
        EXPECT_EQ(items.Page(), 2);
        EXPECT_EQ(d.Text(), "Record 2 of 3");
        EXPECT_TRUE(On(d, SearchItems::kPrev));

        // The third page fails: the number stays where the lines are.
        failPage_ = 3;
        Click(d, SearchItems::kNext);
        EXPECT_EQ(items.Page(), 2);
        EXPECT_EQ(d.Text(), "Record 2 of 3");
        // Next stays enabled because the dialog is back on page 2 of 3, so the failed page can be
        // asked for again.
        EXPECT_TRUE(On(d, SearchItems::kNext));
        EXPECT_EQ(items.List().LineCount(), 2);

        Click(d, SearchItems::kPrev);
        EXPECT_EQ(items.Page(), 1);
        EXPECT_FALSE(On(d, SearchItems::kPrev));
        Click(d, SearchItems::kPrev);  // disabled: nothing sent
        // The four are the format change on page 1, then pages 2, 3 (refused) and 1.
        EXPECT_EQ(asked1022_.size(), 4u);
        d.EndDialog(cmd::Cancel);
    });
    dlg.DoModal();
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);

    // A library that is not an outside resource never pages, whatever the mode says.
    SearchGlobalItems plain(&parent_, "LIB01", 77, failure);
    EXPECT_FALSE(plain.RecordPages());
}

TEST_F(SearchItemsTest, AnItemWithoutBarcodeGetsNoScanJobAndANewJobReloadsTheFullView) {
    int failure = 0;
    SearchSubLibItems dlg(&parent_, "LIB01", 77, "MAIN", failure);
    script_->AnswerMessageBox(1);  // without barcode
    script_->OnDialog([&](win::Dialog& d) {
        auto& items = dynamic_cast<SearchItems&>(d);
        items.List().SetCurSel(1);
        Click(d, SearchItems::kScan);
        // The one dialog run so far is the item list itself, so no job dialog was opened for the
        // item without barcode.
        EXPECT_EQ(script_->DialogsRun(), 1);
        items.List().SetCurSel(0);
        // Queued from inside the running script, this one is taken by the job dialog that the next
        // click opens.
        script_->OnDialog([](win::Dialog& job) {
            EXPECT_NE(dynamic_cast<ScanJobDlg*>(&job), nullptr);
            job.SendCommand(cmd::Ok, 0, nullptr);
        });
        Click(d, SearchItems::kScan);
        d.EndDialog(cmd::Cancel);
    });
    dlg.DoModal();
    ASSERT_GE(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("barcode"), std::string::npos);
    // The refused first click must not reload the view; only the accepted job sends the message to
    // the parent.
    EXPECT_EQ(parent_.reloads, 1);
    auto job = Sent<C1023Record>(server.Requests().size() - 1);
    EXPECT_EQ(job->itemNumber1, 5001);
    EXPECT_EQ(job->itemNumber2, 10);
    EXPECT_EQ(job->itemCode, "ADM50");
}

TEST_F(SearchItemsTest, SnapshotsInBothReadingDirectionsSmoke) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name, tab_ / name,
                      fs::copy_options::overwrite_existing);
    }
    // Created after the two files are copied, so that it can find them in the table folder.
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir.path();
    pageCount_ = 3;
    mode_ = 1;
    // Left to right comes first because the selected language is not switched back within the
    // test; the next SetUp loads a new list.
    for (bool rtl : {false, true}) {
        if (rtl)
            languages_->SelectLanguage(1);
        // With the mode set to 1, LIB01 gives the plain list and EXT01 the record pages, so four
        // images are written, from items-LIB01-ltr.png to items-EXT01-rtl.png.
        for (const char* library : {"LIB01", "EXT01"}) {
            int failure = 0;
            SearchGlobalItems dlg(&parent_, library, 77, failure);
            script_->OnDialog([&](win::Dialog& d) {
                const std::string name =
                    std::string("items-") + library + (rtl ? "-rtl.png" : "-ltr.png");
                // The image is taken inside the script, while the dialog window still exists.
                EXPECT_TRUE(win::SaveWindowImage(d, (folder / name).string()));
                d.EndDialog(cmd::Cancel);
            });
            dlg.DoModal();
        }
    }
}

}  // namespace

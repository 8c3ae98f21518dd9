// The findings of the check before a deletion, through the real router against
// the stand-in server: the lines sent, an empty reply, warnings confirmed,
// blocking findings that neither OK nor Enter confirm, a failed fetch shown
// once, and the dialog in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalog/records/convert/CheckDeleteErrorsDialog.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/Snapshots.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;
using vorla::test::Entries;

class CheckDeleteErrorsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        for (const char* program : {"catalog", "vorlacom"}) {
            const auto tab = dir.path() / "root" / program / "tab";
            fs::create_directories(tab);
            // Files that are already in place are kept, so the copy adds to the folder without
            // replacing anything.
            fs::copy(resources / program / "tab", tab,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        CopyTables(resources);
        // The right-to-left test switches to "ara", so the English tables are copied under that
        // name for both programs. Its texts therefore stay English.
        fs::copy(dir.path() / "root" / "catalog" / "tab" / "eng", dir.path() / "root" / "catalog" / "tab" / "ara",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        fs::copy(dir.path() / "root" / "vorlacom" / "tab" / "eng", dir.path() / "root" / "vorlacom" / "tab" / "ara",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        table_ = std::make_unique<TextTable>("eng");
        SetTextTable(table_.get());
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        SetLanguageList(languages_.get());
    }
    void TearDown() override {
        // Each global pointer is cleared before its object is destroyed; the other way round it
        // would dangle.
        SetLanguageList(nullptr);
        languages_.reset();
        SetTextTable(nullptr);
        table_.reset();
        StandInServiceFixture::TearDown();
    }
    // A reply of findings: the column format, then the lines.
    void Findings(bool blocking, std::vector<std::string> lines) {
        TaggedStringList header;
        // The first item is the column header, and each finding follows as one line built from the
        // same column set. Two findings thus send a messageCount of 3, while the dialog lists 2
        // lines.
        std::vector<std::string> items{BuildColumnHeader(header, "CONVERT_REPORT", 'L')};
        for (const std::string& l : lines) {
            TaggedStringList values;
            values.Add('L', "1");
            values.Add('L', "LIB01");
            values.Add('L', "852");
            values.Add('L', l);
            items.push_back(BuildColumnLine(values, "CONVERT_REPORT", 'L'));
        }
        // Captured by copy, so the reply does not depend on the locals of this method.
        Reply<C0209Record>("", [=](C0209Record& r) {
            r.messageFlag = blocking ? "Y" : "N";
            r.messageCount = static_cast<long>(items.size());
            r.messages = Entries(items);
        });
    }
    // The fixed arguments are the ones the first test looks for in the request it reads back.
    int Run() { return RunCheckDeleteErrors(nullptr, "LIB01", "DELKEY", {4, 9}, "text one", "text two"); }

    std::unique_ptr<TextTable> table_;
    std::unique_ptr<LanguageList> languages_;
    win::ScopedModalScript script_;
};

TEST_F(CheckDeleteErrorsTest, WarningsMayBeConfirmed) {
    Findings(false, {"The record has 2 items", "The record has an order"});
    script_->OnDialog([](win::Dialog& d) {
        auto& dialog = static_cast<CheckDeleteErrorsDialog&>(d);
        EXPECT_EQ(dialog.List().LineCount(), 2);
        EXPECT_EQ(dialog.List().GetCurSel(), 0);
        EXPECT_FALSE(d.Item(CheckDeleteErrorsDialog::kHidden)->IsVisible());
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsVisible());
        // The command is sent straight to the dialog, as pressing the button would do.
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, 0), 0);
    });
    EXPECT_EQ(Run(), win::cmd::Ok);
    const auto sent = Sent<C0209Record>();
    EXPECT_EQ(sent->recordKey, "DELKEY");
    // The numbers {4, 9} travel as 02, 0004 and 0009 run together.
    EXPECT_EQ(sent->errorData.substr(0, 10), "0200040009");
    EXPECT_EQ(sent->errorText2, "text two");
}

TEST_F(CheckDeleteErrorsTest, NoFindingsGiveAnEmptyList) {
    // Not even a column header comes with this reply; the dialog still opens and can be confirmed.
    Reply<C0209Record>("", [](C0209Record& r) { r.messageCount = 0; });
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(static_cast<CheckDeleteErrorsDialog&>(d).List().LineCount(), 0);
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, 0), 0);
    });
    EXPECT_EQ(Run(), win::cmd::Ok);
}

TEST_F(CheckDeleteErrorsTest, BlockingFindingsAreNeverConfirmed) {
    Findings(true, {"The record has loans"});
    script_->OnDialog([](win::Dialog& d) {
        auto& dialog = static_cast<CheckDeleteErrorsDialog&>(d);
        EXPECT_TRUE(dialog.Blocking());
        // Hiding the button is not enough, since the command can arrive without it; the steps
        // below send it directly.
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsVisible());
        // Neither the OK command (Enter) nor anything but Cancel ends it.
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Ok, 0), 0);
        EXPECT_FALSE(d.IsEnded());
        d.Send(win::msg::Command, win::MakeWParam(win::cmd::Cancel, 0), 0);
    });
    EXPECT_EQ(Run(), win::cmd::Cancel);
}

TEST_F(CheckDeleteErrorsTest, AFailedFetchIsShownOnceAndNothingRuns) {
    Status("C0209", "", 20, "no such check");
    EXPECT_NE(Run(), win::cmd::Ok);
    // The failed fetch leaves one message box and no dialog, and Run must not return OK, which
    // would let the deletion go on.
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // Off line nothing is asked and the deletion does not go on either.
    ::setenv("OffLine", "Y", 1);
    // The variable belongs to the whole process, so it is set back right after this call, before
    // the other tests run.
    EXPECT_NE(Run(), win::cmd::Ok);
    ::setenv("OffLine", "N", 1);
    // The one request is that of the failed fetch; the off-line call added none.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(CheckDeleteErrorsTest, BothDirections) {
    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir.path());
    // Left to right comes first because the switch to the other language is not undone within the
    // loop.
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            languages_->SelectLanguage(1);
            table_->SetLanguage("ara");
        }
        // The direction also picks the kind of finding, so the left-to-right image shows warnings
        // with the OK button and the right-to-left one blocking findings without it.
        Findings(direction == 'R', {"The record has 2 items", "The record has an order"});
        script_->OnDialog([&](win::Dialog& d) {
            const std::string name = std::string("check-delete-errors") + (direction == 'R' ? "-rtl.png" : "-ltr.png");
            EXPECT_TRUE(win::SaveWindowImage(d, (out / name).string()));
            // Cancel ends the dialog in both rounds, whereas OK would leave the blocking one open.
            d.Send(win::msg::Command, win::MakeWParam(win::cmd::Cancel, 0), 0);
        });
        Run();
    }
}

}  // namespace
}  // namespace vorla::catalog

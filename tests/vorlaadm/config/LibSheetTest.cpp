// The library sheet on a laid-out tree: the Libraries page over library.ini and the Bases
// page over locate.dat, driven by keys, clicks and tool-bar buttons, boxes scripted. What
// is written is read back by the clients' own readers.
#include <functional>

#include "AdminFixture.h"
#include "core/ServiceRouter.h"
#include "forms/AGridListCtrl.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "search/DatabaseListFile.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/LibSheet.h"
#include "vorlaadm/config/MSFlexGrid.h"
#include "core/SessionValues.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

// The name takes 30 columns and a blank, the code 5 and a blank, and the address starts at column
// 38. Between the libraries stand a comment, which saving keeps, and a line without a blank, which
// is no library and which saving drops.
const std::string kLibraries =
    "! old header\r\n"
    "\r\n"
    "Main Library                   MAIN  10.0.0.1:7000\r\n"
    "West Branch                    WEST  10.0.0.2:7001\r\n"
    "! kept after the libraries\r\n"
    "nonblankline\r\n"
    "Children                       KIDS  10.0.0.3:7002\r\n";

// Description, database code, library code and kind start at columns 1, 28, 49 and 55; the kind
// may be missing. The CUT line ends at column 30, before any library code, so it makes no row.
const std::string kLocate =
    "! old locate header\r\n"
    "Main catalogue             MAINCAT              MAIN  1\r\n"
    "West catalogue             WESTCAT              WEST\r\n"
    "! kept comment\r\n"
    "Too short                  CUT\r\n"
    "Kids books                 KIDBOOKS             KIDS\r\n";

const std::string kSearBase =
    "! old searbase header\r\n"
    "Union catalogue            UNION                MAIN  2\r\n"
    "Thirty characters line here   \r\n"
    "Short line\r\n"
    "! kept between rows\r\n"
    "West opac                  WESTOPAC             WEST\r\n";

// Lays out the three files that the sheet's pages read and drives the pages as a user would. A
// test queues its answers to message boxes, passes its steps to Run, and reads the files again
// once the sheet is closed.
class LibSheetTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        app_ = std::make_unique<AdminApp>();
        // The administrator works on the installation itself.
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        // Written before a sheet is opened, since the pages fill their lists from them. With the
        // profile set to the installation the pages can be edited; the read-only tests set a
        // profile apart from it.
        Write(LibraryIni(), kLibraries);
        Write(LocateDat(), kLocate);
        Write(SearBaseDat(), kSearBase);
    }
    void TearDown() override {
        app_.reset();
        AdminFixture::TearDown();
    }
    fs::path LibraryIni() const { return root_ / "vorlacom" / "tab" / "library.ini"; }
    fs::path LocateDat() const { return root_ / "vorlacom" / "tab" / "Locate.dat"; }
    fs::path SearBaseDat() const { return root_ / "vorlacom" / "tab" / "SearBase.dat"; }

    // Opens the sheet and runs `steps` in it; the sheet's result.
    int Run(const std::function<void(CLibSheet&)>& steps) {
        // The steps run inside DoModal, so they must close the sheet themselves. A dialog of
        // another type makes the reference cast throw. An ASSERT that fails in the steps leaves
        // just the steps, not the test that called Run.
        script_->OnDialog([&](win::Dialog& d) { steps(dynamic_cast<CLibSheet&>(d)); });
        CLibSheet sheet("Library Configuration", nullptr, 0);
        return sheet.DoModal();
    }
    // The page is made active before it is looked up, so a test works on a page that has been
    // shown. The numbers are tab positions, counted from 0.
    static CLibrariesPg& Libraries(CLibSheet& sheet) {
        sheet.SetActivePage(1);
        return *sheet.FindPage<CLibrariesPg>();
    }
    static CSearPg& Opac(CLibSheet& sheet) {
        sheet.SetActivePage(3);
        return *sheet.FindPage<CSearPg>();
    }
    static CBasesPg& Bases(CLibSheet& sheet) {
        sheet.SetActivePage(2);
        // A CSearPg also passes for a CBasesPg, so a lookup by type alone could return the OPAC
        // page; the loop takes the first CBasesPg that is not one.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CBasesPg*>(sheet.GetPage(i)); page != nullptr && dynamic_cast<CSearPg*>(page) == nullptr)
                return *page;
        return *sheet.FindPage<CBasesPg>();
    }
    static std::vector<std::string> Column(CListPage& page, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < page.List()->GetItemCount(); ++i)
            texts.push_back(page.List()->GetItemText(i, column));
        return texts;
    }
    // Types `text` into the cell's editor and ends it with Enter.
    static void EditCell(CListPage& page, int row, int column, const std::string& text) {
        page.BeginCellEdit(row, column);
        testing::PressKey(win::vk::End);
        // Clears at most 40 characters, enough for a name of 30 and the addresses used here; a
        // longer old text would keep its beginning in front of the new one.
        for (int i = 0; i < 40; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(text);
        testing::PressKey(win::vk::Return);
    }
    static void SelectOnly(CListPage& page, std::vector<int> rows) {
        // Takes the selection off every row first, because a page opens with a row selected and
        // the buttons act on the whole selection.
        for (int i = 0; i < page.List()->GetItemCount(); ++i)
            page.List()->SetItemState(i, 0, win::lvis::Selected);
        for (int r : rows)
            page.List()->SetItemState(r, win::lvis::Selected, win::lvis::Selected);
    }

    std::unique_ptr<AdminApp> app_;
};

TEST_F(LibSheetTest, OpensWithPaddedTabsTheLibrariesAndTheirFields) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run([&](CLibSheet& sheet) {
            auto* tabs = dynamic_cast<win::TabStrip*>(sheet.Item(kSheetTabControl));
            ASSERT_NE(tabs, nullptr);
            ASSERT_EQ(tabs->GetItemCount(), 4);
            // Every caption as long as the first's with five blanks more.
            EXPECT_EQ(tabs->GetItemText(0), "Per library     ");
            // "Per library" has 11 characters and gets 5 blanks, which makes 16; Libraries with 9
            // gets 7, and OPAC bases with 10 gets 6.
            EXPECT_EQ(tabs->GetItemText(1), "Libraries       ");
            EXPECT_EQ(tabs->GetItemText(3), "OPAC bases      ");
            CLibrariesPg& page = Libraries(sheet);
            EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"MAIN", "WEST", "KIDS"}));
            EXPECT_EQ(Column(page, 1), (std::vector<std::string>{"10.0.0.1:7000", "10.0.0.2:7001", "10.0.0.3:7002"}));
            EXPECT_EQ(page.ItemText(CLibrariesPg::kName), "Main Library");
            EXPECT_EQ(page.ItemText(CLibrariesPg::kHost), "10.0.0.1");
            EXPECT_EQ(page.ItemText(CLibrariesPg::kPort), "7000");
            EXPECT_TRUE(page.Bar()->IsButtonEnabled(CListPage::kDelete));
            EXPECT_TRUE(win::SaveWindowImage(sheet, (SnapshotDir() / (rtl ? "lib-sheet-libraries-rtl.png"
                                                                          : "lib-sheet-libraries.png")).string()));
            CBasesPg& bases = Bases(sheet);
            EXPECT_EQ(Column(bases, 0), (std::vector<std::string>{"MAINCAT", "WESTCAT", "KIDBOOKS"}));
            EXPECT_EQ(bases.ItemText(CBasesPg::kDescription), "Main catalogue");
            EXPECT_TRUE(win::SaveWindowImage(sheet, (SnapshotDir() / (rtl ? "lib-sheet-bases-rtl.png"
                                                                          : "lib-sheet-bases.png")).string()));
            testing::Click(*sheet.Item(win::cmd::Cancel));
        });
    }
    EXPECT_EQ(Read(LibraryIni()), kLibraries);
    EXPECT_TRUE(BoxTexts().empty());
}

// A larger sheet stretches each list page's list and keeps the keys line where it was; the
// fields under the list move with the right edge and the bottom, so the list never covers them.
TEST_F(LibSheetTest, TheListPagesFollowTheSheetsSize) {
  for (bool rtl : {false, true}) {
    if (rtl)
        UseRightToLeft();  // mirrored: the fields keep to the left edge, the keys line to the right
    Run([&](CLibSheet& sheet) {
        // Measures one page before and after the sheet grows. The parameter list is the id of the
        // page's list, right holds the ids of the fields below it. The helpers in the calls below
        // make the page active before it is measured.
        const auto grown = [&](CListPage& page, int list, std::vector<int> right) {
            const win::Rect keys = page.Item(6201)->WindowRect();
            const win::Rect before = page.Item(list)->WindowRect();
            std::vector<win::Rect> rights;
            for (int id : right)
                rights.push_back(page.Item(id)->WindowRect());
            const win::Rect pageBefore = page.ClientRect();
            const win::Rect at = sheet.WindowRect();
            sheet.Move(win::Rect{at.left, at.top, at.right + 120, at.bottom + 80});
            // The growth is taken from the page's client area, not from the 120 and 80 added to
            // the sheet, because the controls are laid out within the page. It must be above 0, or
            // the checks that follow would prove nothing.
            const int dx = page.ClientRect().Width() - pageBefore.Width();
            const int dy = page.ClientRect().Height() - pageBefore.Height();
            EXPECT_GT(dx, 0);
            EXPECT_GT(dy, 0);
            const win::Rect after = page.Item(list)->WindowRect();
            EXPECT_EQ(after.Width(), before.Width() + dx);
            EXPECT_EQ(after.Height(), before.Height() + dy);
            // The keys line keeps its corner: top left, or top right when mirrored.
            const win::Rect keysAfter = page.Item(6201)->WindowRect();
            EXPECT_EQ(keysAfter.left, keys.left + (rtl ? dx : 0));
            EXPECT_EQ(keysAfter.top, keys.top);
            EXPECT_EQ(keysAfter.Width(), keys.Width());
            for (std::size_t i = 0; i < right.size(); ++i) {
                const win::Rect r = page.Item(right[i])->WindowRect();
                EXPECT_EQ(r.left, rights[i].left + (rtl ? 0 : dx)) << right[i];
                EXPECT_NEAR(r.top, rights[i].top + dy, 1) << right[i];  // a combo's own height may round
                EXPECT_GE(r.top, after.bottom) << right[i];  // never under the list
            }
            // Back to the old size, so that the next page is measured from the same start.
            sheet.Move(at);
        };
        grown(Libraries(sheet), CLibrariesPg::kList, {CLibrariesPg::kName, CLibrariesPg::kHost, CLibrariesPg::kPort});
        grown(Bases(sheet), CBasesPg::kList, {CBasesPg::kDescription, CBasesPg::kLibrary});
        grown(Opac(sheet), CBasesPg::kList, {CBasesPg::kDescription, CBasesPg::kLibrary});
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
  }
}

// Follows a new library from the tool bar to the file and on to the router, which has to find the
// server by the code typed here.
TEST_F(LibSheetTest, ANewLibraryIsWrittenInTheRoutersLayoutAndRoutedBy) {
    EXPECT_EQ(Run([&](CLibSheet& sheet) {
                  CLibrariesPg& page = Libraries(sheet);
                  ASSERT_TRUE(page.Bar()->PressButton(CListPage::kNew));
                  EXPECT_EQ(page.List()->GetItemCount(), 4);
                  // The new row starts with the last library's address, its code in the editor.
                  ASSERT_TRUE(page.Editor()->IsVisible());
                  testing::PressKey(win::vk::End);
                  for (int i = 0; i < 3; ++i)
                      testing::PressKey(win::vk::Back);
                  testing::TypeText("ab");
                  testing::PressKey(win::vk::Return);
                  // The code was typed as ab; it is put in upper case when the editor closes.
                  EXPECT_EQ(page.List()->GetItemText(3, 0), "AB");
                  EditCell(page, 3, 2, "Twelve chars");
                  EditCell(page, 3, 1, "127.0.0.1:6100");
                  EXPECT_TRUE(sheet.Item(kSheetApply)->IsEnabled());
                  testing::Click(*sheet.Item(win::cmd::Ok));
              }),
              win::cmd::Ok);
    const std::string written = Read(LibraryIni());
    EXPECT_EQ(written.rfind("! Libraries and their servers", 0), 0u) << written;  // the new header
    // 12 characters and 18 blanks fill the 30 columns of the name; after a blank, AB is filled up
    // to 5, and after another blank the address begins.
    EXPECT_NE(written.find("Twelve chars" + std::string(18, ' ') + " AB    127.0.0.1:6100\r\n"), std::string::npos);
    // The kept comment comes after every library; the line without a blank and the old header go.
    EXPECT_NE(written.find("KIDS  10.0.0.3:7002\r\n"), std::string::npos);
    EXPECT_GT(written.find("! kept after the libraries"), written.find("Twelve chars"));
    EXPECT_EQ(written.find("nonblankline"), std::string::npos);
    EXPECT_EQ(written.find("! old header"), std::string::npos);

    // Created after the sheet has saved, so it reads the new file. KIDS stood behind the comment
    // and the dropped line and must still be found.
    vorla::ServiceRouter router;
    std::string server;
    EXPECT_EQ(router.FindServer("AB", server), 1);
    EXPECT_EQ(server, "127.0.0.1:6100");
    EXPECT_EQ(router.FindServer("KIDS", server), 1);
    EXPECT_EQ(server, "10.0.0.3:7002");
    EXPECT_TRUE(script_->AllUsed());
}

// A refused text leaves the cell as it was. All the cases but the overlong name give the reason in
// a box.
TEST_F(LibSheetTest, CellTextsTheClientsCouldNotUseAreRefused) {
    struct Case {
        int column;
        std::string text;
        const char* box;  // the message's start, or null for a silent refusal
    };
    // A port has to be digits and in range: 0, 70000 and 12a fail. The host may neither hold a
    // blank nor run to 101 characters. A name of 31 is one more than the file's 30 columns.
    const Case cases[] = {
        {0, "WEST", "The code WEST is used already."},
        {1, "hostonly", "An address is a host name"},
        {1, "my host:7000", "\"my host:7000\" is not an address"},
        {1, "10.0.0.9:0", "\"10.0.0.9:0\" is not"},
        {1, "10.0.0.9:70000", "\"10.0.0.9:70000\" is not"},
        {1, "10.0.0.9:12a", "\"10.0.0.9:12a\" is not"},
        {1, std::string(101, 'h') + ":7000", "\"hhhh"},
        {2, std::string(31, 'n'), nullptr},
    };
    Run([&](CLibSheet& sheet) {
        CLibrariesPg& page = Libraries(sheet);
        for (const Case& c : cases) {
            // The boxes add up over the cases, so each case is compared with the count taken
            // before it.
            const std::size_t boxes = BoxTexts().size();
            const std::string before = page.List()->GetItemText(0, c.column);
            if (c.text.size() > 30)
                EXPECT_FALSE(page.ApplyCellEdit(0, c.column, c.text)) << c.text;  // longer than the editor takes
            else
                EditCell(page, 0, c.column, c.text);
            EXPECT_EQ(page.List()->GetItemText(0, c.column), before) << c.text;
            if (c.box != nullptr) {
                ASSERT_EQ(BoxTexts().size(), boxes + 1) << c.text;
                EXPECT_EQ(BoxTexts().back().rfind(c.box, 0), 0u) << BoxTexts().back();
            } else {
                EXPECT_EQ(BoxTexts().size(), boxes) << c.text;
            }
        }
        // The row's own code again changes and marks nothing.
        EditCell(page, 0, 0, "MAIN");
        // After eight refused texts the count stands at 1, so it took in the edit that kept the
        // same value and none of the refusals.
        EXPECT_EQ(page.unchanged, 1);
        EXPECT_FALSE(sheet.Item(kSheetApply)->IsEnabled());
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
    EXPECT_EQ(Read(LibraryIni()), kLibraries);
}

TEST_F(LibSheetTest, ALibraryWithoutACompleteAddressIsNotSaved) {
    // The only library deleted, then New: code and address "NEW"; OK refuses and stays.
    Write(LibraryIni(), "Only                           ONLY  10.0.0.1:7000\r\n");
    Write(LocateDat(), "");
    // Answers are queued ahead and used up in the order in which the boxes appear.
    script_->AnswerMessageBox(win::cmd::Yes);  // delete ONLY
    int oks = 0;
    Run([&](CLibSheet& sheet) {
        CLibrariesPg& page = Libraries(sheet);
        ASSERT_TRUE(page.Bar()->PressButton(CListPage::kDelete));
        EXPECT_EQ(page.List()->GetItemCount(), 0);
        EXPECT_FALSE(page.Item(CLibrariesPg::kName)->IsEnabled());
        EXPECT_FALSE(page.Bar()->IsButtonEnabled(CListPage::kDelete));
        EXPECT_FALSE(page.Bar()->IsButtonEnabled(CListPage::kUp));
        EXPECT_TRUE(page.Bar()->IsButtonEnabled(CListPage::kNew));
        ASSERT_TRUE(page.Bar()->PressButton(CListPage::kNew));
        // Escape closes the code's editor and leaves the row's preset texts, so the address is
        // still NEW, without a port.
        testing::PressKey(win::vk::Escape);
        EXPECT_EQ(page.List()->GetItemText(0, 1), "NEW");
        testing::Click(*sheet.Item(win::cmd::Ok));
        ++oks;
        // A refused OK leaves the sheet open and the page marked as modified, which is why the
        // Cancel below asks about saving.
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_TRUE(page.IsModified());
        // Queued after OK has shown its notice, so that the question on Cancel takes it.
        script_->AnswerMessageBox(win::cmd::No);  // save? No
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(Read(LibraryIni()), "Only                           ONLY  10.0.0.1:7000\r\n");
    ASSERT_GE(BoxTexts().size(), 2u);
    // Box 0 was the question about the deletion, so the notice is box 1.
    EXPECT_NE(BoxTexts()[1].find("The library NEW has no complete address"), std::string::npos) << BoxTexts()[1];
}

// Databases belong to a library through its code, so deleting WEST has to take WESTCAT out of
// Locate.dat too. The steps never make the Bases page active, so saving cannot depend on its
// having been shown.
TEST_F(LibSheetTest, DeletingALibraryTakesItsDatabasesOnApplyThoughBasesWasNeverShown) {
    script_->AnswerMessageBox(win::cmd::Yes);
    Run([&](CLibSheet& sheet) {
        CLibrariesPg& page = Libraries(sheet);
        SelectOnly(page, {1});
        page.List()->SetFocus();
        ASSERT_TRUE(page.Bar()->PressButton(CListPage::kDelete));
        EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"MAIN", "KIDS"}));
        testing::Click(*sheet.Item(kSheetApply));
        EXPECT_FALSE(sheet.Item(kSheetApply)->IsEnabled());
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
    EXPECT_EQ(Read(LibraryIni()).find("WEST"), std::string::npos);
    const std::string locate = Read(LocateDat());
    EXPECT_EQ(locate.find("WESTCAT"), std::string::npos) << locate;
    // The untouched rows keep their bytes, the kind too; the comment follows them.
    EXPECT_NE(locate.find("Main catalogue             MAINCAT              MAIN  1\r\n"
                          "Kids books                 KIDBOOKS             KIDS\r\n"
                          "! kept comment\r\n"),
              std::string::npos)
        << locate;
    DatabaseListFile list(LocateDat().string(), true);
    ASSERT_EQ(list.Load(), 0);
    // Of the three complete rows WESTCAT is gone, and the CUT line never was one, so two are left.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Row(0).kind, "1");
    EXPECT_EQ(list.Row(1).library, "KIDS");
}

// A profile directory other than the installation makes the sheet read-only. The test looks at the
// fields and the tool bar, then tries the Delete key and a direct call.
TEST_F(LibSheetTest, ReadOnlyBesideAProfileOfItsOwn) {
    ASSERT_TRUE(SetProfileDirectory(profile_.string()));
    Write(profile_ / "vorlacom" / "tab" / "Locate.dat", kLocate);
    Run([&](CLibSheet& sheet) {
        CLibrariesPg& page = Libraries(sheet);
        EXPECT_EQ(page.List()->GetItemCount(), 3);
        for (int id : {CLibrariesPg::kName, CLibrariesPg::kHost, CLibrariesPg::kPort, CLibrariesPg::kApplyToAll,
                       CLibrariesPg::kApplyToSelected})
            EXPECT_FALSE(page.Item(id)->IsEnabled()) << id;
        for (int id : {CListPage::kNew, CListPage::kDelete, CListPage::kUp, CListPage::kDown})
            EXPECT_FALSE(page.Bar()->IsButtonEnabled(id)) << id;
        // Either there is no editor object or it has no window; both mean that no cell is being
        // edited.
        EXPECT_FALSE(page.Editor() != nullptr && page.Editor()->IsWindow());
        page.List()->SetFocus();
        testing::PressKey(win::vk::Delete);
        EXPECT_EQ(page.List()->GetItemCount(), 3);
        // Called directly, past the editor: the page itself has to refuse the change.
        EXPECT_FALSE(page.ApplyCellEdit(0, 0, "ZZZ"));
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    EXPECT_EQ(Read(LibraryIni()), kLibraries);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Read(profile_ / "vorlacom" / "tab" / "Locate.dat"), kLocate);
}

// The two buttons work as switches. Switched on, they put the address from the host and port
// fields into the chosen libraries; switched off, each library gets back its own address, so the
// old ones have to be remembered per library.
TEST_F(LibSheetTest, AddressToTheSelectedLibrariesComesBackByLibrary) {
    Run([&](CLibSheet& sheet) {
        CLibrariesPg& page = Libraries(sheet);
        SelectOnly(page, {0, 2});
        page.SetItemText(CLibrariesPg::kHost, "192.168.1.1");
        page.SetItemText(CLibrariesPg::kPort, "8000");
        testing::Click(*page.Item(CLibrariesPg::kApplyToSelected));
        EXPECT_EQ(dynamic_cast<win::Button*>(page.Item(CLibrariesPg::kApplyToSelected))->GetCheck(), 1);
        EXPECT_EQ(page.ItemText(CLibrariesPg::kHost), "192.168.1.1");
        EXPECT_EQ(Column(page, 1), (std::vector<std::string>{"192.168.1.1:8000", "10.0.0.2:7001", "192.168.1.1:8000"}));
        testing::Click(*page.Item(CLibrariesPg::kApplyToSelected));
        EXPECT_EQ(Column(page, 1), (std::vector<std::string>{"10.0.0.1:7000", "10.0.0.2:7001", "10.0.0.3:7002"}));

        // To all, and back.
        testing::Click(*page.Item(CLibrariesPg::kApplyToAll));
        // The typed address is still in the fields after the first round, so it can be used again
        // here.
        EXPECT_EQ(Column(page, 1), (std::vector<std::string>(3, "192.168.1.1:8000")));
        testing::Click(*page.Item(CLibrariesPg::kApplyToAll));
        EXPECT_EQ(Column(page, 1), (std::vector<std::string>{"10.0.0.1:7000", "10.0.0.2:7001", "10.0.0.3:7002"}));

        // Up on the first row and Down on the last change nothing.
        SelectOnly(page, {0});
        const int before = page.unchanged;
        page.Bar()->PressButton(CListPage::kUp);
        EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"MAIN", "WEST", "KIDS"}));
        EXPECT_EQ(page.unchanged, before);
        page.Bar()->PressButton(CListPage::kDown);
        EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"WEST", "MAIN", "KIDS"}));
        EXPECT_EQ(Column(page, 1)[1], "10.0.0.1:7000");
        // A new order alone counts as a change, so Cancel asks, and No throws it away. AllUsed at
        // the end proves that the question came.
        script_->AnswerMessageBox(win::cmd::No);
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(Read(LibraryIni()), kLibraries);
}

// In a dialog Enter usually presses the default button. In this field it takes the text over into
// the row and moves the focus to the host instead.
TEST_F(LibSheetTest, EnterInTheNameFieldMovesOnAndKeepsTheSheetOpen) {
    Run([&](CLibSheet& sheet) {
        CLibrariesPg& page = Libraries(sheet);
        page.Item(CLibrariesPg::kName)->SetFocus();
        testing::PressKey(win::vk::End);
        testing::TypeText(" X");
        testing::PressKey(win::vk::Return);
        EXPECT_EQ(win::Window::Focus(), page.Item(CLibrariesPg::kHost));
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_EQ(page.List()->GetItemText(0, 2), "Main Library X");
        testing::Click(*sheet.Item(win::cmd::Ok));  // refused once after Enter
        EXPECT_FALSE(sheet.IsEnded());
        // The refusal holds for one click; this second OK saves and closes.
        testing::Click(*sheet.Item(win::cmd::Ok));
        EXPECT_TRUE(sheet.IsEnded());
    });
    EXPECT_NE(Read(LibraryIni()).find("Main Library X                 MAIN  10.0.0.1:7000\r\n"), std::string::npos);
}

// The second run opens the file that the first one wrote, so its four deletions cover the three
// old rows and the new one.
TEST_F(LibSheetTest, BasesEditsKeepTheKindAndAnEmptyListIsNotWritten) {
    Run([&](CLibSheet& sheet) {
        CBasesPg& page = Bases(sheet);
        // A library code the table does not hold, and a duplicate database code, are refused.
        EditCell(page, 0, 0, "westcat");
        EXPECT_EQ(page.List()->GetItemText(0, 0), "MAINCAT");
        EXPECT_FALSE(page.ApplyCellEdit(0, 1, "NONE"));
        EXPECT_EQ(page.List()->GetItemText(0, 1), "MAIN");
        // WEST is in library.ini and is accepted; NONE above is not and was refused.
        EXPECT_TRUE(page.ApplyCellEdit(0, 1, "WEST"));
        EditCell(page, 0, 2, "Main renamed");
        // New takes the first library.
        ASSERT_TRUE(page.Bar()->PressButton(CListPage::kNew));
        testing::TypeText("NEWBASE");
        testing::PressKey(win::vk::Return);
        EXPECT_EQ(page.List()->GetItemText(3, 1), "MAIN");
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    ASSERT_EQ(BoxTexts().size(), 2u);
    const std::string locate = Read(LocateDat());
    // The test never touches the kind 1; it has to come through although the description and the
    // library around it have changed.
    EXPECT_NE(locate.find("Main renamed               MAINCAT              WEST  1\r\n"), std::string::npos) << locate;
    // No description was given, so the code stands in for it, and with no kind the line ends after
    // the library.
    EXPECT_NE(locate.find("NEWBASE                    NEWBASE              MAIN\r\n"), std::string::npos) << locate;
    DatabaseListFile list(LocateDat().string(), true);
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Row(0).kind, "1");
    EXPECT_EQ(list.Row(0).library, "WEST");

    // Every database deleted: a notice, the file keeps its rows.
    const std::string before = Read(LocateDat());
    // One Yes for each deletion; the notice about the empty list comes after they are used up.
    for (int i = 0; i < 4; ++i)
        script_->AnswerMessageBox(win::cmd::Yes);
    Run([&](CLibSheet& sheet) {
        CBasesPg& page = Bases(sheet);
        for (int i = 0; i < 4; ++i) {
            // The rows below move up after a deletion, so row 0 is a different database each time.
            SelectOnly(page, {0});
            ASSERT_TRUE(page.Bar()->IsButtonEnabled(CListPage::kDelete));
            page.Bar()->PressButton(CListPage::kDelete);
        }
        EXPECT_EQ(page.List()->GetItemCount(), 0);
        EXPECT_FALSE(page.Bar()->IsButtonEnabled(CListPage::kDelete));
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    EXPECT_EQ(Read(LocateDat()), before);
    EXPECT_NE(BoxTexts().back().find("keeps its databases"), std::string::npos) << BoxTexts().back();
}

// Saving puts a new header on top of each file and needs these templates for it. Without them
// nothing may be written, not even the rows alone, and the pages stay modified so that the edits
// are not lost.
TEST_F(LibSheetTest, AMissingHeaderTemplateKeepsTheOldFiles) {
    fs::remove(root_ / "vorlacom" / "Hdr" / "Library.hdr");
    fs::remove(root_ / "vorlacom" / "Hdr" / "Locate.hdr");
    Run([&](CLibSheet& sheet) {
        EditCell(Libraries(sheet), 0, 2, "Renamed");
        CBasesPg& bases = Bases(sheet);
        EditCell(bases, 0, 2, "Renamed too");
        testing::Click(*sheet.Item(win::cmd::Ok));
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_TRUE(bases.IsModified());
        // Two answers, one for each page edited above.
        script_->AnswerMessageBox(win::cmd::No);
        script_->AnswerMessageBox(win::cmd::No);
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
    EXPECT_EQ(Read(LibraryIni()), kLibraries);
    EXPECT_EQ(Read(LocateDat()), kLocate);
}

// The first part looks at the rows and cancels. The second adds a row and then deletes a library
// in the same sheet, so the OPAC page has to combine its own unsaved edits with a change made on
// another page.
TEST_F(LibSheetTest, OpacBasesKeepTheirKindsAndLoseADeletedLibrarysRows) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run([&](CLibSheet& sheet) {
            CSearPg& page = Opac(sheet);
            // The 30-character line has no library code and the short line no database code.
            EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"UNION", "WESTOPAC"}));
            EXPECT_EQ(page.ItemText(CBasesPg::kLibrary), "MAIN");
            EXPECT_TRUE(win::SaveWindowImage(sheet, (SnapshotDir() / (rtl ? "lib-sheet-opac-rtl.png"
                                                                          : "lib-sheet-opac.png")).string()));
            testing::Click(*sheet.Item(win::cmd::Cancel));
        });
    }
    // A new row of 14, 5 and 5 characters; the WEST library deleted, its row goes too.
    script_->AnswerMessageBox(win::cmd::Yes);
    Run([&](CLibSheet& sheet) {
        CSearPg& page = Opac(sheet);
        ASSERT_TRUE(page.Bar()->PressButton(CListPage::kNew));
        testing::TypeText("abcde");
        testing::PressKey(win::vk::Return);
        EXPECT_EQ(page.List()->GetItemText(2, 1), "MAIN");  // the first library
        EditCell(page, 2, 1, "kids");
        EditCell(page, 2, 2, "Fourteen chars");
        CLibrariesPg& libraries = Libraries(sheet);
        SelectOnly(libraries, {1});
        ASSERT_TRUE(libraries.Bar()->PressButton(CListPage::kDelete));
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    const std::string written = Read(SearBaseDat());
    EXPECT_EQ(written.rfind("! Databases the search forms offer.", 0), 0u) << written;
    // The kept comment stood between UNION and WESTOPAC. It now follows the rows, and the two
    // lines that made no row are not carried over between them.
    EXPECT_NE(written.find("\r\nUnion catalogue            UNION                MAIN  2\r\n"
                           "Fourteen chars             ABCDE                KIDS\r\n"
                           "! kept between rows\r\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("WESTOPAC"), std::string::npos);
    // 26 columns and a blank for the description, then 20 and a blank for the database code, put
    // the library at offset 48.
    EXPECT_EQ(std::string("Fourteen chars             ABCDE                KIDS").find("KIDS"), 48u);
    DatabaseListFile list(SearBaseDat().string(), true);
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Row(0).kind, "2");
    EXPECT_EQ(list.Row(1).code, "ABCDE");
    EXPECT_TRUE(script_->AllUsed());
}

// Adds what the per-library page works on: four programs, of which pelvo has a per_lib.ini and
// murek has a folder without one. In the grid pelvo and murek can get columns, vorlacom and
// vorlaadm get none.
class PerLibTest : public LibSheetTest {
  protected:
    void SetUp() override {
        LibSheetTest::SetUp();
        app_->ApplicationNames = {"vorlacom", "pelvo", "vorlaadm", "murek"};
        Write(PerLib("pelvo"), kPelvoPerLib);
        fs::create_directories(root_ / "murek" / "tab");
    }
    // The program's per_lib.ini, whatever the case of its name.
    fs::path PerLib(const std::string& program) const {
        // Looks the name up again on each call, because the file can come and go during a test. If
        // there is none, the lower-case path is returned, and exists on it gives false.
        const fs::path tab = root_ / program / "tab";
        if (fs::exists(tab))
            for (const auto& e : fs::directory_iterator(tab))
                if (vorla::platform::EqualsNoCase(e.path().filename().string(), "per_lib.ini"))
                    return e.path();
        return tab / "per_lib.ini";
    }
    static CPerLibPg& PerLibPage(CLibSheet& sheet) {
        sheet.SetActivePage(0);
        return *sheet.FindPage<CPerLibPg>();
    }
    static void DoubleClickCell(CMSFlexGrid& grid, int row, int col) {
        // Grid rows count the caption as row 0 and list items do not, so grid row 3 is item 2.
        const win::Rect cell = grid.GetSubItemRect(row - 1, col);
        testing::DoubleClickAt(grid, win::Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }
    // The code is the first word of a line, so "MAIN main desk" gives MAIN. LONGCODE7 is not in
    // library.ini; it gets no row in the grid but stays among the program's codes.
    static constexpr const char* kPelvoPerLib = "! old header\r\nMAIN main desk\r\n! kept note\r\nLONGCODE7\r\n";
};

TEST_F(PerLibTest, MarksOrdersAndWritesEachProgramsLibraries) {
    // murek has no per_lib.ini: it is said, and Yes makes an empty one at once.
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->AnswerMessageBox(win::cmd::Yes);
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
            script_->AnswerMessageBox(win::cmd::Ok);
            // The first pass has made the file; it has to go, or the second would ask nothing and
            // leave its two answers unused.
            fs::remove(PerLib("murek"));
            script_->AnswerMessageBox(win::cmd::Yes);
        }
        Run([&](CLibSheet& sheet) {
            CPerLibPg& page = PerLibPage(sheet);
            // Checked while the sheet is still open: the file is made on the Yes and does not wait
            // for OK or Apply.
            EXPECT_TRUE(fs::exists(PerLib("murek")));
            CMSFlexGrid& grid = *page.Grid();
            ASSERT_EQ(grid.GetCols(), 3);  // the codes, pelvo, murek
            ASSERT_EQ(grid.GetRows(), 4);
            EXPECT_EQ(grid.GetTextMatrix(0, 1), "pelvo");
            EXPECT_EQ(grid.GetTextMatrix(0, 2), "murek");
            EXPECT_EQ(grid.GetTextMatrix(1, 0), "MAIN");
            // A marked cell shows the library's code and an unmarked one is empty; pelvo lists
            // MAIN but not KIDS.
            EXPECT_EQ(grid.GetTextMatrix(1, 1), "MAIN");
            EXPECT_EQ(grid.GetTextMatrix(3, 1), "");
            EXPECT_TRUE(win::SaveWindowImage(sheet, (SnapshotDir() / (rtl ? "lib-sheet-perlib-rtl.png"
                                                                          : "lib-sheet-perlib.png")).string()));
            testing::Click(*sheet.Item(win::cmd::Cancel));
        });
    }

    // murek's file is there from the pass before, so this run asks nothing. The layout is still
    // right to left.
    Run([&](CLibSheet& sheet) {
        CPerLibPg& page = PerLibPage(sheet);
        CMSFlexGrid& grid = *page.Grid();
        // KIDS marked for pelvo: appended; MAIN unmarked: removed; WEST marked for murek.
        DoubleClickCell(grid, 3, 1);
        EXPECT_EQ(grid.GetTextMatrix(3, 1), "KIDS");
        EXPECT_EQ(grid.GetCellBackColor(), CPerLibPg::kMarked);
        DoubleClickCell(grid, 1, 1);
        EXPECT_EQ(grid.GetTextMatrix(1, 1), "");
        DoubleClickCell(grid, 2, 2);
        // The codes began as MAIN, LONGCODE7. KIDS goes to the end, MAIN drops out, and LONGCODE7
        // stays although the grid has no row for it.
        EXPECT_EQ(page.programs[0].codes, (std::vector<std::string>{"LONGCODE7", "KIDS"}));
        // A right click on pelvo's caption orders its codes: KIDS up.
        script_->OnDialog([&](win::Dialog& d) {
            auto& order = dynamic_cast<ChangeOrderDlg&>(d);
            EXPECT_EQ(order.Codes(), (std::vector<std::string>{"LONGCODE7", "KIDS"}));
            order.Bar()->PressButton(ChangeOrderDlg::kDown);
            testing::Click(*d.Item(win::cmd::Ok));
        });
        const win::Rect caption = grid.GetSubItemRect(0, 1);
        // Half the height above the first item lies in the caption strip; across, the click goes
        // to the middle of pelvo's column, taken from item 0.
        const int y = grid.ItemsArea().top / 2;
        // The script for the order dialog is registered before this. Send comes back once that
        // dialog has closed, so the new order can be checked right away.
        grid.Send(win::msg::RButtonDown, 0, win::MakeLParam((caption.left + caption.right) / 2, y));
        EXPECT_EQ(page.programs[0].codes, (std::vector<std::string>{"KIDS", "LONGCODE7"}));
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    const std::string pelvo = Read(PerLib("pelvo"));
    EXPECT_EQ(pelvo.rfind("! Libraries this program may use", 0), 0u) << pelvo;
    EXPECT_NE(pelvo.find("\r\nKIDS\r\nLONGCODE7\r\n! kept note\r\n"), std::string::npos) << pelvo;
    EXPECT_EQ(pelvo.find("MAIN"), std::string::npos);
    EXPECT_NE(Read(PerLib("murek")).find("\r\nWEST\r\n"), std::string::npos);

    // pelvo's router reads its libraries (the first five characters of a line).
    SetProgramKind(kProgramCirculation);
    {
        // Made after the program kind is set, because the router reads the file of the current
        // program. LONGCODE7 comes out as LONGC.
        vorla::ServiceRouter router;
        EXPECT_EQ(router.PerLibraryCodes(), (std::vector<std::string>{"KIDS", "LONGC"}));
    }
    // The kind is global and would carry over into later tests.
    SetProgramKind(kProgramAdministration);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(PerLibTest, ADeletedLibraryLeavesEveryProgramAndReadOnlyWritesNothing) {
    script_->AnswerMessageBox(win::cmd::Ok);   // murek's file missing
    script_->AnswerMessageBox(win::cmd::No);   // not made: murek has no column
    // Used last, because both boxes about murek come up before the deletion.
    script_->AnswerMessageBox(win::cmd::Yes);  // delete MAIN
    Run([&](CLibSheet& sheet) {
        CPerLibPg& page = PerLibPage(sheet);
        EXPECT_EQ(page.programs.size(), 1u);
        CLibrariesPg& libraries = Libraries(sheet);
        SelectOnly(libraries, {0});
        ASSERT_TRUE(libraries.Bar()->PressButton(CListPage::kDelete));
        // MAIN leaves pelvo's codes as soon as the library is deleted, before anything is saved.
        EXPECT_EQ(page.programs[0].codes, (std::vector<std::string>{"LONGCODE7"}));
        testing::Click(*sheet.Item(kSheetApply));
        testing::Click(*sheet.Item(win::cmd::Cancel));
    });
    EXPECT_FALSE(fs::exists(PerLib("murek")));
    EXPECT_EQ(Read(PerLib("pelvo")).find("MAIN"), std::string::npos);

    // Beside a profile of its own: double clicks change nothing and OK writes nothing.
    ASSERT_TRUE(SetProfileDirectory(profile_.string()));
    const std::string before = Read(PerLib("pelvo"));
    Run([&](CLibSheet& sheet) {
        CPerLibPg& page = PerLibPage(sheet);
        CMSFlexGrid& grid = *page.Grid();
        EXPECT_EQ(page.programs.size(), 1u);  // murek's missing file is not offered
        // With MAIN gone the rows are WEST and KIDS, so grid row 2 is KIDS, which pelvo does not
        // have.
        DoubleClickCell(grid, 2, 1);
        EXPECT_EQ(grid.GetTextMatrix(2, 1), "");
        EXPECT_EQ(page.unchanged, 1);
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    EXPECT_EQ(Read(PerLib("pelvo")), before);
    EXPECT_FALSE(fs::exists(PerLib("murek")));
    EXPECT_TRUE(script_->AllUsed());
    // These are the three boxes of the first run; the read-only run added none, not even about
    // murek's missing file.
    EXPECT_EQ(BoxTexts().size(), 3u);
}

}  // namespace
}  // namespace vorla::admin::test

// The table editor in its table window: loading, editing by keys, refusals, saving, closing,
// line commands, clipboard, search, status states, views and the window images.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "../config/AdminFixture.h"
#include "../config/PdfText.h"
#include "vorlaadm/config/ListPrinter.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminApp.h"
#include "forms/FontTable.h"
#include "vorlaadm/tables/controls/CEditCtrl.h"
#include "vorlaadm/tables/controls/CFloatCombo.h"
#include "vorlaadm/tables/controls/CFloatEdit.h"
#include "vorlaadm/tables/controls/CForm.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/controls/CHelpWnd.h"
#include "vorlaadm/tables/controls/TableFileSave.h"
#include "vorlaadm/tables/editor/BalloonTip.h"
#include "vorlaadm/tables/editor/CTable.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;
using namespace vorlaadm::tables;

const std::string kTable =
    "Loan rules of the library\r\n"
    "! TABLE_KEY 1;\r\n"
    "! HELP\r\n"
    "!   How long items of each kind are lent.\r\n"
    "! END_HELP\r\n"
    "! COL 1. 4; ALPHA, UPPER; ; Kind; Item kind;\r\n"
    "! COL 2. 3; NUM; ;\r\n"
    "!   Days;\r\n"
    "!   Loan days;\r\n"
    "!   Counted from the loan\r\n"
    "!   in calendar days;\r\n"
    "! COL 3. 1; TEXT {Y=Yes,N=No}; ; Renew; Renewable;\r\n"
    "! COL 4. 4; TIME; #; Due; Due hour;\r\n"
    "!--- !-- ! !---\r\n"
    "BOOK 028 Y 2359\r\n"
    "!* reference books are not lent\r\n"
    "DVD  007 N 1200\r\n"
    "!MAG  014 Y 1800\r\n"
    "REF  000 N ####\r\n";

// Each test gets a temporary table file, an administration frame and, after Open, one child window
// with the editor in it. Tests then drive the editor directly, by typed keys or by window
// messages, and read the results from the grid, the model, the file on disk or the recorded
// message boxes.
class CTableTest : public AdminFixture {
  protected:
    // The base set-up comes first because the table is written into its dir_. RegisterTableEditor
    // has to run before Open, which expects CreateEditor to yield a CTable. View mode 1 starts the
    // tests with all four columns in the grid; mode 0 gives a key list with a form beside it.
    void SetUp() override {
        AdminFixture::SetUp();
        RegisterTableEditor();
        path_ = (dir_.path() / "loanrules.tab").string();
        Write(path_, kTable);
        app_ = std::make_unique<AdminApp>();
        app_->TableViewMode = 1;
        ASSERT_TRUE(frame_.CreateFrame("generic", "Administration", win::Rect{0, 0, 760, 420}));
        frame_.Show(true);
    }
    // Takes things down in the reverse order of their creation: the child window before the frame
    // that holds it, and both before the application object. A window may already be closed by its
    // test, so IsWindow is asked before each Destroy. Destroying a window with unsaved changes
    // raises the save question here too.
    void TearDown() override {
        if (window_ && window_->IsWindow())
            window_->Destroy();
        window_.reset();
        if (frame_.IsWindow())
            frame_.Destroy();
        app_.reset();
        RegisterTableEditorFactory(nullptr);
        AdminFixture::TearDown();
    }
    // Puts a new child window in window_ and loads the table into its editor. The checks are
    // EXPECT rather than ASSERT because ASSERT leaves by a plain return, which a function with a
    // return value can't compile. The returned reference belongs to window_: a second Open, or a
    // reset of window_, ends its life.
    CTable& Open(const std::string& path) {
        window_ = std::make_unique<CChildForTableWnd>();
        EXPECT_TRUE(frame_.CreateChild(*window_, "", win::Rect{0, 0, 700, 330}));
        EXPECT_TRUE(window_->CreateEditor());
        auto* editor = dynamic_cast<CTable*>(window_->Editor());
        EXPECT_NE(editor, nullptr);
        editor->LoadTable(path, "", {-1, -1, -1, -1});
        return *editor;
    }
    // Reads what the grid displays, by grid line and zero-based column. For a value-list column
    // that is the description, such as "Yes", while the model holds the code "Y"; tests of the
    // stored value go to e.Table instead.
    std::string Cell(CTable& e, int line, int column) { return e.Grid().GetItemText(line, column); }
    // Two clicks on a cell start its editor.
    void EditCell(CTable& e, int line, int column) {
        // The first SelectCell only selects, the second meets a cell already selected and opens
        // its editor: the text editor for plain columns, the drop-down for a value list.
        e.Grid().SetFocus();
        e.Grid().SelectCell(line, column);
        e.Grid().SelectCell(line, column);
    }

    std::string path_;
    std::unique_ptr<AdminApp> app_;
    win::MdiFrame frame_;
    // Declared after frame_, so it is destroyed before it should TearDown not have reset it.
    std::unique_ptr<CChildForTableWnd> window_;
};

TEST_F(CTableTest, ShowsTheDataAndCommentedRowsInTheGrid) {
    CTable& e = Open(path_);
    EXPECT_TRUE(e.IsLoaded());
    ASSERT_EQ(e.Grid().GetItemCount(), 4);  // the comment line is not shown
    EXPECT_EQ(e.Grid().GetColumnCount(), 4);
    EXPECT_EQ(Cell(e, 0, 0), "BOOK");
    EXPECT_EQ(Cell(e, 0, 2), "Yes");  // the code shows as its description
    EXPECT_EQ(Cell(e, 2, 0), "MAG");
    // Grid lines and table rows are numbered apart, since the comment line is missing from the
    // grid. A grid line has to go through RowOfLine before the model or the marks are asked about
    // it.
    EXPECT_TRUE(e.IsLineMarked(e.RowOfLine(2)));
    EXPECT_EQ(e.StatusIcon(), kIconEditable);
    EXPECT_EQ(e.StatusText(), "The table can be edited.");
    EXPECT_TRUE(e.ManagerButtonEnabled(kManagerHelp));
    // The refresh button stays hidden until a message says the table's lock is ending.
    EXPECT_FALSE(e.ManagerButtonVisible(kManagerRefresh));
    EXPECT_EQ(window_->Text(), path_);
}

TEST_F(CTableTest, AnEditTypedInTheGridChangesItsLineOnlyOnSave) {
    CTable& e = Open(path_);
    EditCell(e, 1, 1);
    ASSERT_TRUE(e.FloatEditor().IsVisible());
    // Backspace clears the old value, then "14" is typed and Return commits it. The column is
    // numeric and three wide, so the value is filled up with a zero to "014".
    t::PressKey(win::vk::Back);
    t::TypeText("14");
    t::PressKey(win::vk::Return);
    EXPECT_FALSE(e.FloatEditor().IsVisible());
    EXPECT_EQ(Cell(e, 1, 1), "014");
    // Up to here only the model has changed; the status pane still shows its earlier text and the
    // file is untouched until Ctrl+S.
    EXPECT_FALSE(e.IsSaved());
    EXPECT_EQ(e.StatusPaneText(), "The table can be edited.");
    t::PressKey('S', win::mod::Control);
    EXPECT_TRUE(e.IsSaved());
    EXPECT_EQ(e.StatusPaneText(), "The table was saved.");  // the save says so
    // The expected file is the sample with just the eight bytes "DVD  007" exchanged, which proves
    // that header, comment, marked line and line ends come through a save unaltered.
    std::string expected = kTable;
    expected.replace(expected.find("DVD  007"), 8, "DVD  014");
    EXPECT_EQ(Read(path_), expected);
}

TEST_F(CTableTest, AnUnreadableTableSaysWhyAndThatNoTableIsOpen) {
    CTable& e = Open(path_);
    struct Case {
        const char* name;
        std::string bytes;  // none: the file is missing
        const char* why;
    };
    // An empty byte string means that no file is written. The second case declares column 1 twice,
    // which makes the header invalid; its reason has no fixed wording here, so why is null and
    // only the closing message is compared.
    const Case cases[] = {
        {"missing", "", "Can not open the file"},
        {"header error", "T\r\n! COL 1. 3; TEXT; ;\r\n! COL 1. 3; TEXT; ;\r\nABC\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir_.path() / (std::string(c.name) + ".tab")).string();
        if (!c.bytes.empty())
            Write(path, c.bytes);
        // The boxes of earlier cases stay in the list, so each pass counts from the present size:
        // entry before is the reason, entry before + 1 the message naming the path.
        const std::size_t before = BoxTexts().size();
        EXPECT_FALSE(e.LoadTable(path, "", {-1, -1, -1, -1}));
        // This has to be an ASSERT, as the checks below index both new entries.
        ASSERT_EQ(BoxTexts().size(), before + 2);
        if (c.why != nullptr)
            EXPECT_NE(BoxTexts()[before].find(c.why), std::string::npos) << BoxTexts()[before];
        EXPECT_NE(BoxTexts()[before + 1].find("could not be read"), std::string::npos) << BoxTexts()[before + 1];
        EXPECT_NE(BoxTexts()[before + 1].find(path), std::string::npos);
        // A failed load doesn't leave the earlier table showing as open, although the editor held
        // a good one when the test began.
        EXPECT_EQ(e.StatusIcon(), kIconNoTable);
    }
}

TEST_F(CTableTest, NewOpensTheFirstCellOfTheNewLineOnNew) {
    CTable& e = Open(path_);
    const int lines = e.Grid().GetItemCount();
    e.OnListManagerCommand(kManagerNew);
    ASSERT_EQ(e.Grid().GetItemCount(), lines + 1);
    EXPECT_EQ(e.SelectedLine(), lines);
    ASSERT_TRUE(e.FloatEditor().IsVisible());
    EXPECT_EQ(e.FloatEditor().Text(), "NEW");
}

TEST_F(CTableTest, TheGridItsEditorsAndTheStatusBarTakeTheWindowControlsFont) {
    // A site's own control font, unlike the grid's usual one.
    std::string profileCopy;  // the profile's copy the font table reads
    ASSERT_TRUE(MakeProfileCommonPath(profileCopy, {"tab", "font.ini"}));
    const fs::path ini = profileCopy;
    std::string text = Read(ini.string());
    const std::size_t at = text.find("WindowControls");
    ASSERT_NE(at, std::string::npos);
    // The entry is replaced up to, but not including, its line feed, so the lines after it keep
    // their place in the file.
    const std::size_t end = text.find('\n', at);
    text.replace(at, end - at, "WindowControls       0000  FFFF  DejaVu Serif                   Y N N 17 DEFAULT_CHARSET");
    Write(ini.string(), text);
    // The font table is built after the changed file is written, and installed before Open,
    // because the windows take their font from the table in force.
    FontTable fonts(0);
    SetFontTable(&fonts);
    const win::Font expected = MakeWindowFont("WindowControls");
    // Makes sure the height really comes from the line written above; otherwise the comparisons
    // below could agree on some other font.
    ASSERT_EQ(expected.height, 17);
    CTable& e = Open(path_);
    // The casts give the three different control classes one pointer type, without which the
    // braced list has no type to deduce.
    for (const win::Window* w : {static_cast<const win::Window*>(&e.Grid()), static_cast<const win::Window*>(&e.FloatEditor()),
                                 static_cast<const win::Window*>(&e.FloatComboBox())}) {
        EXPECT_EQ(w->GetFont().face, expected.face);
        EXPECT_EQ(w->GetFont().height, 17);
    }
    // The window goes first and the fixture's font table is put back, because fonts is a local
    // object and must not stay installed once this test returns.
    window_.reset();
    SetFontTable(fonts_.get());
}

TEST_F(CTableTest, AValueListCellOpensItsListAtTheCellsValue) {
    CTable& e = Open(path_);
    // DVD holds the code N. The list is built in the order of the column's definition, Y=Yes then
    // N=No, so the selected entry is index 1.
    EditCell(e, 1, 2);  // DVD: not renewable
    CFloatCombo& combo = e.FloatComboBox();
    ASSERT_TRUE(combo.IsVisible());
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetLBText(1), "No");
    combo.ShowDropDown(false);
}

TEST_F(CTableTest, ARefusedValueIsNotStoredAndItsEditorOpensAgainWithTheTip) {
    CTable& e = Open(path_);
    EditCell(e, 0, 3);
    ASSERT_TRUE(e.FloatEditor().IsVisible());
    // Ends the edit by a direct call instead of keys. 2400 is no valid hour, as 2359 is the last
    // minute of a day, so the cell keeps its value, the table stays saved, and the editor comes
    // back with the refused text for correction.
    e.EndCellEdit(0, 3, "2400", true);
    EXPECT_EQ(Cell(e, 0, 3), "2359");
    EXPECT_TRUE(e.IsSaved());
    EXPECT_TRUE(e.FloatEditor().IsVisible());
    EXPECT_EQ(e.FloatEditor().Text(), "2400");
    EXPECT_TRUE(e.Balloon().TimerRunning());
    EXPECT_NE(e.Balloon().TipText().find("Wildcards  #"), std::string::npos) << e.Balloon().TipText();
    // A character the file's code page lacks is refused the same way.
    EXPECT_EQ(e.CommitCell(0, 0, "\xE4\xB8\xAD"), TableModel::Commit::Refused);
    // A value list stores the code of the chosen description.
    EXPECT_EQ(e.CommitCell(0, 2, "No"), TableModel::Commit::Stored);
    EXPECT_EQ(Cell(e, 0, 2), "No");
    EXPECT_EQ(e.Table.Columns[2].Cells[0].Text, "N");
}

TEST_F(CTableTest, TheBalloonShowsForItsTimeAndGoesWithItsTimer) {
    CTable& e = Open(path_);
    BalloonTip& tip = e.Balloon();
    e.Grid().SetFocus();
    const std::string text = "Range 1-9";
    const win::Size screen = win::FullScreenSize();
    struct Case {
        int seconds, shown;
        win::Point at;
        // Zero or negative seconds fall back to 5. The balloon stands 10 pixels right of its
        // point, so 100 gives 110. From 20 pixels before the screen's right edge it would run
        // over, so it is pushed back until its right side meets the edge, at screen.cx -
        // tip.width.
        int left;
    } cases[] = {{0, 5, {100, 100}, 110}, {-2, 5, {100, 100}, 110}, {3, 3, {screen.cx - 20, 100}, screen.cx - tip.width}};
    for (const Case& c : cases) {
        tip.Show(0, &text, c.seconds, c.at);
        EXPECT_EQ(tip.ShownSeconds(), c.shown);
        EXPECT_EQ(tip.WindowRect().left, c.left);
        EXPECT_TRUE(win::HasWindowShape(tip));
        EXPECT_TRUE(win::IsTopMost(tip));
    }
    // The timer message is sent by hand, which spares the test the waiting time. It must both stop
    // the timer and hide the window.
    tip.Send(win::msg::Timer, BalloonTip::kHideTimer, 0);
    EXPECT_FALSE(tip.TimerRunning());
    EXPECT_EQ(tip.Style() & win::style::Visible, 0u);
}

TEST_F(CTableTest, LineCommandsAndMarksKeepCommentsInPlace) {
    CTable& e = Open(path_);
    e.Grid().SetFocus();
    e.SelectLine(0);
    // BOOK and DVD change places around the "!*" comment that stands between them; the comment
    // itself stays where it is, and the selection travels with the moved line.
    e.LineDown();
    EXPECT_EQ(Cell(e, 0, 0), "DVD");
    EXPECT_EQ(Cell(e, 1, 0), "BOOK");
    EXPECT_EQ(e.SelectedLine(), 1);
    e.LineUp();
    EXPECT_EQ(e.CurrentBytes(), kTable);  // moved back: every line as read
    // Marking puts a "!" in front of the line in the file's text, which turns it into a line like
    // MAG; unmarking takes exactly that character away again.
    e.MarkLine(e.RowOfLine(0));
    EXPECT_NE(e.CurrentBytes().find("!BOOK 028 Y 2359\r\n!* reference"), std::string::npos);
    e.UnmarkLine(e.RowOfLine(0));
    EXPECT_EQ(e.CurrentBytes(), kTable);
    // Delete asks; No or a closed box keeps the line.
    for (int answer : {win::cmd::No, win::cmd::Cancel}) {
        // The answer is queued beforehand because the box opens and is answered inside DeleteLine.
        script_->AnswerMessageBox(answer);
        e.DeleteLine();
        EXPECT_EQ(e.Grid().GetItemCount(), 4);
    }
    script_->AnswerMessageBox(win::cmd::Yes);
    e.DeleteLine();
    ASSERT_EQ(e.Grid().GetItemCount(), 3);
    EXPECT_EQ(e.CurrentBytes().find("BOOK"), std::string::npos);
    // The comment that followed the deleted line survives and now stands directly before DVD.
    EXPECT_NE(e.CurrentBytes().find("!* reference books are not lent\r\nDVD"), std::string::npos);
    // Insert before line 1 gives a blank line of the columns' widths.
    e.SelectLine(1);
    e.InsertLine();
    ASSERT_EQ(e.Grid().GetItemCount(), 4);
    EXPECT_EQ(e.Table.Columns[0].Cells[static_cast<std::size_t>(e.RowOfLine(1))].Text, "    ");
    EXPECT_EQ(Cell(e, 2, 0), "MAG");
    // After a deletion and an insertion the mapping from grid lines to rows must still lead to
    // shown rows, not to the comment's.
    for (int line = 0; line < 4; ++line)
        EXPECT_TRUE(e.Table.IsShown(e.RowOfLine(line))) << line;
}

TEST_F(CTableTest, TheLineClipboard) {
    CTable& e = Open(path_);
    auto select = [&](int line) {
        e.SelectLine(line);
    };
    // Paste right after Copy on the same line appends a copy at the end.
    select(0);
    e.CopyLine();
    e.PasteLine();
    ASSERT_EQ(e.Grid().GetItemCount(), 5);
    EXPECT_EQ(Cell(e, 4, 0), "BOOK");
    EXPECT_EQ(e.SelectedLine(), 4);
    // Paste onto another line replaces its values.
    select(1);
    e.PasteLine();
    EXPECT_EQ(Cell(e, 1, 0), "BOOK");
    EXPECT_EQ(e.Grid().GetItemCount(), 5);
    // Cut of the last line and Paste bring it back as the last line.
    select(4);
    e.CutLine();
    EXPECT_EQ(e.Grid().GetItemCount(), 4);
    EXPECT_EQ(e.SelectedLine(), 3);
    e.PasteLine();
    ASSERT_EQ(e.Grid().GetItemCount(), 5);
    EXPECT_EQ(Cell(e, 4, 0), "BOOK");
    // The copied line follows an insert above it, and Paste then lands on the line it names.
    select(2);
    e.CopyLine();
    select(0);
    e.InsertLine();
    EXPECT_EQ(e.CopiedLine(), 3);
    select(3);
    e.PasteLine();  // onto itself: a new line at the end
    EXPECT_EQ(e.Grid().GetItemCount(), 7);
    EXPECT_EQ(Cell(e, 6, 0), "MAG");
}

TEST_F(CTableTest, SaveFailuresKeepTheOldFileAndTheTableUnsaved) {
    CTable& e = Open(path_);
    ASSERT_EQ(e.CommitCell(0, 1, "21"), TableModel::Commit::Stored);
    // Without its write bit the file can't be saved. Save then has to report the failure, leave
    // the bytes on disk as they were and keep the table marked as changed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    e.Save();
    EXPECT_FALSE(e.IsSaved());
    EXPECT_EQ(Read(path_), kTable);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Can not write the file"), std::string::npos);
    // Closing asks; Yes with a failed save keeps the window and the table.
    script_->AnswerMessageBox(win::cmd::Yes);
    window_->Send(win::msg::Close, 0, 0);
    EXPECT_TRUE(window_->IsWindow());
    EXPECT_FALSE(e.IsSaved());
    // The write bit returns, so that the next failure comes from the size limit and not from the
    // permission.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A size limit in a child: the write fails, the old file stays whole.
    const std::string bytes = e.CurrentBytes();
    // The limit is set in a child process because it holds for a whole process and, once its hard
    // value is lowered, an ordinary process can't raise it again. The test's own process keeps
    // writing freely.
    const pid_t child = fork();
    if (child == 0) {
        // Writing past the limit sends SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error and SaveTableFile can report Failed.
        std::signal(SIGXFSZ, SIG_IGN);
        // The table is longer than 100 bytes, so the write is bound to run into the limit.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The result travels in the exit code, 0 for the expected failure. _exit skips the exit
        // handlers and stream flushing inherited from the parent, which belong to the parent
        // alone.
        _exit(SaveTableFile(path_, bytes) == SaveResult::Failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED is asked as well, since a child ended by a signal carries no exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(path_), kTable);
}

TEST_F(CTableTest, ClosingWithYesNoAndCancel) {
    const struct {
        int answer;
        bool closed;
        bool written;
    } cases[] = {{win::cmd::Cancel, false, false}, {win::cmd::No, true, false}, {win::cmd::Yes, true, true}};
    for (const auto& c : cases) {
        // The file is set back in each pass, so a difference from kTable afterwards can only come
        // from that pass's answer.
        Write(path_, kTable);
        CTable& e = Open(path_);
        ASSERT_EQ(e.CommitCell(0, 1, "21"), TableModel::Commit::Stored);
        script_->AnswerMessageBox(c.answer);
        window_->Send(win::msg::Close, 0, 0);
        EXPECT_EQ(!window_->IsWindow(), c.closed) << c.answer;
        EXPECT_EQ(Read(path_) != kTable, c.written) << c.answer;
        if (window_->IsWindow())
            window_->Destroy();
    }
    // The program's end asks the same way; Cancel keeps it open.
    CTable& e = Open(path_);
    ASSERT_EQ(e.CommitCell(0, 1, "22"), TableModel::Commit::Stored);
    script_->AnswerMessageBox(win::cmd::Cancel);
    // A nonzero reply to MayClose is the refusal that keeps the program running.
    EXPECT_NE(window_->Send(win::msg::MayClose, 0, 0), 0);
}

TEST_F(CTableTest, AWindowDestroyedWithUnsavedChangesOffersTheSaveFirst) {
    const struct {
        int answer;
        bool written;
    } cases[] = {{win::cmd::No, false}, {win::cmd::Yes, true}};
    for (const auto& c : cases) {
        Write(path_, kTable);
        CTable& e = Open(path_);
        ASSERT_EQ(e.CommitCell(0, 1, "21"), TableModel::Commit::Stored);
        // Counting the boxes shows that the question comes exactly once, even though this path
        // goes straight to Destroy without a Close message.
        const std::size_t before = script_->MessageBoxes().size();
        script_->AnswerMessageBox(c.answer);
        window_->Destroy();
        EXPECT_EQ(script_->MessageBoxes().size(), before + 1) << c.answer;
        EXPECT_EQ(Read(path_) != kTable, c.written) << c.answer;
    }
}

TEST_F(CTableTest, StatusStatesFromTheNavigatorAndRestore) {
    CTable& e = Open(path_);
    const std::string other = path_ + "X";
    std::string left = "01:30";
    // The message carries the addresses of two strings, the table's path and the time left. Send
    // returns only after the message is handled, so local strings are enough. A path other than
    // the editor's own is ignored.
    e.Send(kTableLockEnding, reinterpret_cast<win::WParam>(&other), reinterpret_cast<win::LParam>(&left));
    EXPECT_EQ(e.StatusIcon(), kIconEditable);
    e.Send(kTableLockEnding, reinterpret_cast<win::WParam>(&path_), reinterpret_cast<win::LParam>(&left));
    EXPECT_EQ(e.StatusIcon(), kIconLockEnding);
    EXPECT_EQ(e.StatusText(), "The lock of the table ends in 01:30.");
    EXPECT_TRUE(e.ManagerButtonVisible(kManagerRefresh));
    ASSERT_EQ(e.CommitCell(0, 1, "21"), TableModel::Commit::Stored);
    // The check-in first saves the pending 021 and then turns the editor read-only, which is why
    // IsSaved holds and later commits return Unchanged.
    e.Send(kTableCheckedIn, reinterpret_cast<win::WParam>(&path_), 0);
    EXPECT_EQ(e.StatusIcon(), kIconReadOnly);
    EXPECT_TRUE(e.IsReadOnly());
    EXPECT_TRUE(e.IsSaved());
    EXPECT_FALSE(e.ManagerButtonEnabled(kManagerNew));
    EXPECT_EQ(e.CommitCell(0, 1, "22"), TableModel::Commit::Unchanged);
    // Restore brings back the table as read and saves it.
    EXPECT_TRUE(e.CanRestore());
    // Loading again ends the read-only state and sets what Restore goes back to. The file now
    // holds 021 from the check-in; 023 is then saved over it, and Restore writes 021 again, not
    // the sample's 028.
    e.LoadTable(path_, "", {-1, -1, -1, -1});
    ASSERT_EQ(e.CommitCell(0, 1, "23"), TableModel::Commit::Stored);
    e.Save();
    EXPECT_TRUE(e.CanRestore());
    script_->AnswerMessageBox(win::cmd::Yes);
    e.Restore();
    EXPECT_NE(Read(path_).find("BOOK 021 Y"), std::string::npos);  // as it was opened
    EXPECT_FALSE(e.CanRestore());
    // A file without the owner's write bit opens read-only.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    e.LoadTable(path_, "", {-1, -1, -1, -1});
    EXPECT_EQ(e.StatusIcon(), kIconReadOnly);
    EXPECT_EQ(e.StatusText(), "The table is read-only.");
    for (int code : {kManagerNew, kManagerInsert, kManagerDelete, kManagerUp, kManagerDown})
        EXPECT_FALSE(e.ManagerButtonEnabled(code)) << code;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CTableTest, SearchInTheGridAndInText) {
    CTable& e = Open(path_);
    e.FindText("dvd", false, false);
    EXPECT_EQ(e.SelectedLine(), 1);
    EXPECT_EQ(e.SearchColumn(), 0);
    // DVD occurs once, so the next search reaches the end and reports it in a box; only the call
    // after that starts over.
    e.FindNext();
    EXPECT_EQ(BoxTexts().size(), 1u);  // the end of the list
    e.FindNext();
    EXPECT_EQ(e.SelectedLine(), 1);  // from the first cell again
    // The second argument asks for matching case, and the table has "DVD" in capitals.
    e.FindText("dvd", true, false);
    EXPECT_EQ(BoxTexts().back(), "The text was not found.");
    // A plain-text table is searched in its text.
    const std::string text = (dir_.path() / "notes.txt").string();
    Write(text, "Title\r\nfirst line\r\nsecond wordy word\r\n");
    e.LoadTable(text, "", {-1, -1, -1, -1});
    ASSERT_TRUE(e.TextView().IsVisible());
    e.FindText("WORD", false, true);
    int start = 0, end = 0;
    e.TextView().GetSel(start, end);
    // With the title left out, "first line" and its CRLF take 12 characters and "second " 7, so
    // "wordy" starts at 19. The whole-word search passes over it and finds "word" at 25, ending at
    // 29.
    EXPECT_EQ(start, 25);  // the title line is not shown
    EXPECT_EQ(end, 29);
}

TEST_F(CTableTest, KeyListWithFormAndViewSwitches) {
    CTable& e = Open(path_);
    e.SelectLine(2);
    // The switch is made of two steps: the application's mode is set, then the message tells the
    // open editor to rebuild. The selected line has to survive it in both directions.
    app_->TableViewMode = 0;
    e.Send(kSwitchView, 0, 0);
    ASSERT_TRUE(e.ShowingForm());
    EXPECT_EQ(e.Grid().GetColumnCount(), 1);
    EXPECT_EQ(e.SelectedLine(), 2);
    ASSERT_EQ(e.Form()->FieldCount(), 4);
    EXPECT_EQ(e.Form()->Field(0)->Text(), "MAG");
    // A change in the form's field goes to the line.
    e.CommitFormField(2, 1, "30");
    EXPECT_EQ(e.Table.Columns[1].Cells[static_cast<std::size_t>(e.RowOfLine(2))].Text, "030");
    app_->TableViewMode = 1;
    e.Send(kSwitchView, 1, 0);
    EXPECT_FALSE(e.ShowingForm());
    EXPECT_EQ(e.Grid().GetColumnCount(), 4);
    EXPECT_EQ(e.SelectedLine(), 2);
}

TEST_F(CTableTest, AKeyListOfTwoThirdsOfTheEditorLeavesTheFormHalfOfIt) {
    CTable& e = Open(path_);
    app_->TableViewMode = 0;
    e.Send(kSwitchView, 0, 0);
    ASSERT_TRUE(e.ShowingForm());
    const int keyList = e.KeyListWidth + 5;
    struct Case {
        int editorWidth;
        bool cut;
    };
    // With a KeyListWidth of 195, keyList is 200. An editor 800 wide leaves the list at 200; at
    // 300 the list would take two thirds and at 200 everything, so it is cut to half the width
    // less 10, that is 140 and 90.
    for (const Case& c : {Case{keyList * 4, false}, Case{keyList * 3 / 2, true}, Case{keyList, true}}) {
        SCOPED_TRACE(c.editorWidth);
        static_cast<win::Window&>(e).Move(win::Rect{0, 0, c.editorWidth, 330});
        const int width = e.ClientRect().Width();
        const win::Rect grid = e.Grid().WindowRect();
        const win::Rect form = e.Form()->WindowRect();
        EXPECT_EQ(grid.Width(), c.cut ? std::max(0, width / 2 - 10) : keyList);
        EXPECT_EQ(form.left - grid.right, 5);  // the form stands 5 pixels right of the key list
    }
}

// The column help from the grid's header: under the header item's bottom-right corner,
// or to the left of the item when the work area ends within 300 pixels of it; a column
// without note opens none and closes the one open.
TEST_F(CTableTest, TheColumnHelpOpensUnderItsHeaderItemOrLeftOfIt) {
    CTable& e = Open(path_);
    app_->TableViewMode = 1;
    e.Send(kSwitchView, 1, 0);
    ASSERT_FALSE(e.ShowingForm());
    int noted = -1;
    int plain = -1;
    // The conditional expression chooses which variable is assigned, so each ends at the last
    // column of its kind. In the sample only "Days" has a note, giving noted 1 and plain 3.
    for (int c = 0; c < static_cast<int>(e.Table.Columns.size()); ++c)
        (e.Table.Columns[static_cast<std::size_t>(c)].Note.empty() ? plain : noted) = c;
    ASSERT_GE(noted, 0);
    ASSERT_GE(plain, 0);
    // Opening the help at a known place reveals how far the window ends up from the corner asked
    // for; known.left - 100 and known.top - 100 are taken off the later positions.
    e.ShowColumnHelpAt(noted, win::Rect{100, 100, 400, 200});
    ASSERT_NE(e.ColumnHelp(), nullptr);
    const win::Rect known = e.ColumnHelp()->WindowRect();
    CGridListCtrl& grid = e.Grid();
    // Works out the header item's bottom corners independently of the editor: the widths of the
    // columns before it are added up, less the horizontal scroll, and the result is turned into
    // screen coordinates.
    auto header = [&](int column) {
        int left = -grid.GetScrollX();
        for (int c = 0; c < column; ++c) left += grid.GetColumnWidth(c);
        const int bottom = grid.ItemsArea().top;
        return std::pair{grid.ClientToScreen(win::Point{left, bottom}),
                         grid.ClientToScreen(win::Point{left + grid.GetColumnWidth(column), bottom})};
    };
    const win::Rect work = win::WorkAreaRect();
    for (bool nearTheEdge : {false, true}) {
        SCOPED_TRACE(nearTheEdge);
        win::Window* top = &e;
        while (top->Parent() != nullptr) top = top->Parent();
        const win::Rect frame = top->WindowRect();
        // The whole top-level window is moved, once to the left end of the work area and once with
        // half of it beyond the right end, to bring the header item into both situations.
        const int x = nearTheEdge ? work.right - frame.Width() / 2 : work.left;
        top->Move(win::Rect{x, frame.top, x + frame.Width(), frame.bottom});
        const auto [left, right] = header(noted);
        e.ShowColumnHelp(noted);
        ASSERT_NE(e.ColumnHelp(), nullptr);
        const win::Rect help = e.ColumnHelp()->WindowRect();
        const bool flipped = work.right < right.x + 300;
        // Confirms that the move really produced the intended case, so both placements are
        // covered.
        EXPECT_EQ(flipped, nearTheEdge);
        EXPECT_EQ(help.left - (known.left - 100), flipped ? left.x - 300 : right.x);
        EXPECT_EQ(help.top - (known.top - 100), right.y);
    }
    e.ShowColumnHelp(plain);
    EXPECT_EQ(e.ColumnHelp(), nullptr);
}

// The header tips: one per grid column (tool 6016 + column) with the column's description
// over its header item, following the items when they change size; the help windows take
// the tips' colour.
TEST_F(CTableTest, HeaderTipsDescribeEachColumnOverItsHeaderItem) {
    CTable& e = Open(path_);
    app_->TableViewMode = 1;
    e.Send(kSwitchView, 1, 0);
    CGridListCtrl& grid = e.Grid();
    ASSERT_EQ(grid.GetColumnCount(), 4);
    win::ToolTip& tips = e.HeaderTips();
    ASSERT_EQ(tips.GetToolCount(), 4);
    const int top = grid.ItemsArea().top;
    ASSERT_GT(top, 0);
    int left = -grid.GetScrollX();
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const std::string description = e.Table.Columns[static_cast<std::size_t>(c)].Description;  // plain ASCII here
        EXPECT_EQ(tips.GetText(grid, CTable::kHeaderTipFirst + c), description);
        const win::Rect r = tips.GetToolRect(grid, CTable::kHeaderTipFirst + c);
        // Each tip's rectangle starts where the previous column ends and reaches from the grid's
        // top down to the first item line, so the tips neither overlap nor cover the lines.
        EXPECT_EQ(r, (win::Rect{left, 0, left + grid.GetColumnWidth(c), top}));
        EXPECT_EQ(tips.TextAt(grid, win::Point{(r.left + r.right) / 2, top / 2}), description);
        left += grid.GetColumnWidth(c);
    }
    EXPECT_EQ(tips.TextAt(grid, win::Point{5, top + 5}), "");  // over the lines: none
    // The first column made wider: the others' tips move with their items.
    const win::Rect second = tips.GetToolRect(grid, CTable::kHeaderTipFirst + 1);
    // Widening the first column by 40 pixels must shift the second tip by the same 40, once the
    // editor has been told of the new widths.
    grid.SetColumnWidth(0, grid.GetColumnWidth(0) + 40);
    e.Send(kGridWidthsChanged, 0, 0);
    EXPECT_EQ(tips.GetToolRect(grid, CTable::kHeaderTipFirst + 1).left, second.left + 40);
    // A second set-up leaves one tip per column.
    e.Send(kSwitchView, 1, 0);
    EXPECT_EQ(tips.GetToolCount(), 4);
    e.ShowTableHelp();
    ASSERT_NE(e.TableHelp(), nullptr);
    EXPECT_EQ(e.TableHelp()->background, win::SystemColor(win::syscolor::InfoBackground));
}

// The form's captions: the column's description as a plain tip at most half the work
// area wide, the column's help from the caption's bottom-right corner on a right click;
// a form built again starts at its origin.
TEST_F(CTableTest, TheFormsCaptionsTipAndOpenTheColumnsHelpAndARebuildStartsAtTheTop) {
    CTable& e = Open(path_);
    e.SelectLine(1);
    app_->TableViewMode = 0;
    e.Send(kSwitchView, 0, 0);
    ASSERT_TRUE(e.ShowingForm());
    CToolTipStatic* caption = e.Form()->Caption(1);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Tip().MaxTipWidth(), win::WorkAreaRect().Width() / 2);
    // Where a help window asked for at a known place ends up tells the window's own offset.
    e.ShowColumnHelpAt(1, win::Rect{100, 100, 400, 200});
    ASSERT_NE(e.ColumnHelp(), nullptr);
    const win::Rect known = e.ColumnHelp()->WindowRect();
    caption->Send(win::msg::RButtonDown, 0x0002, win::MakeLParam(2, 2));
    ASSERT_NE(e.ColumnHelp(), nullptr);
    const win::Rect r = caption->WindowRect();
    // A child's rectangle is in its parent's coordinates, so the caption's corner is converted
    // through the form before it is compared with the help window's screen position.
    const win::Point corner = e.Form()->ClientToScreen(win::Point{r.right, r.bottom});
    const win::Rect help = e.ColumnHelp()->WindowRect();
    EXPECT_EQ(help.left - (known.left - 100), corner.x);
    EXPECT_EQ(help.top - (known.top - 100), corner.y);
    EXPECT_EQ(help.Width(), known.Width());
    // Scrolled down, then shown again: the new form is at its top.
    e.Form()->Move({0, 0, 200, 40});
    e.Form()->UpdateScrollRanges();
    e.Form()->ScrollVertical(5);
    ASSERT_GT(e.Form()->VPos(), 0);
    app_->TableViewMode = 1;
    e.Send(kSwitchView, 1, 0);
    app_->TableViewMode = 0;
    e.Send(kSwitchView, 0, 0);
    ASSERT_TRUE(e.ShowingForm());
    EXPECT_EQ(e.Form()->VPos(), 0);
    EXPECT_EQ(e.Form()->HPos(), 0);
    EXPECT_EQ(e.Form()->Caption(0)->WindowRect().top, 15);
}

TEST_F(CTableTest, HelpWindows) {
    CTable& e = Open(path_);
    e.ShowTableHelp();
    ASSERT_NE(e.TableHelp(), nullptr);
    ASSERT_TRUE(e.TableHelp()->IsWindow());
    EXPECT_EQ(e.TableHelp()->lines.size(), 2u);
    EXPECT_EQ(e.TableHelp()->Text(), "Help: loanrules.tab");
    e.ShowColumnHelpAt(1, win::Rect{10, 10, 310, 110});
    ASSERT_NE(e.ColumnHelp(), nullptr);
    // The note starts behind the semicolon of "Loan days;", where that line ends, hence the empty
    // first entry. The other lines keep one of the three blanks that follow their "!".
    EXPECT_EQ(e.ColumnHelp()->lines, (std::vector<std::string>{"", " Counted from the loan", " in calendar days"}));
    e.ShowColumnHelpAt(0, win::Rect{10, 10, 310, 110});  // no note: none, and the open one closes
    EXPECT_EQ(e.ColumnHelp(), nullptr);
}

TEST_F(CTableTest, ViewKeyShowsTheKeyValuesForThreeSeconds) {
    CTable& e = Open(path_);
    e.SelectLine(1);
    e.ViewKey();
    EXPECT_TRUE(e.KeyViewShown());
    EXPECT_EQ(e.KeyViewText(), "1. Kind:  DVD    ");
    // Stands in for the three seconds running out.
    e.Send(win::msg::Timer, 1, 0);
    EXPECT_FALSE(e.KeyViewShown());
    // From the grid's menu the view starts where the right click was.
    const win::Rect cell = e.Grid().GetSubItemRect(1, 0);
    const win::Point at{cell.left + 7, cell.top + 3};
    // The menu's answer is queued first because the menu opens and is answered while the click is
    // being handled.
    script_->AnswerPopupMenu(kCmdViewKey);
    e.Grid().Send(win::msg::RButtonDown, 0x0002, win::MakeLParam(at.x, at.y));
    ASSERT_TRUE(e.KeyViewShown());
    EXPECT_EQ(e.Grid().Child(6004)->WindowRect().left, at.x);  // a child's rectangle is in its parent's terms
}

TEST_F(CTableTest, PrintoutsOfTheGridAndOfATextTable) {
    CTable& e = Open(path_);
    const fs::path pdf = dir_.path() / "grid.pdf";
    // Sends the list printout to a file whose text can be read back. The setting outlives the
    // call, so it is emptied again right after printing.
    SetListPrintFile(pdf.string());
    e.Print();
    SetListPrintFile("");
    const std::string grid = PdfText(pdf);
    for (const char* expected : {"loanrules.tab", "1. Kind", "BOOK", "DVD", "MAG", "####"})
        EXPECT_NE(grid.find(expected), std::string::npos) << expected << "\n" << grid;
    EXPECT_EQ(grid.find("reference books"), std::string::npos);  // comment lines are not shown
    // The page text is window.dat's, filled with the page and the page count.
    EXPECT_NE(grid.find("Page 1 of 1"), std::string::npos) << grid;
    EXPECT_EQ(grid.find("Inconsistent"), std::string::npos) << grid;
    const std::string text = (dir_.path() / "notes.txt").string();
    // The angle brackets and the ampersand check that characters with a meaning in markup are
    // printed as they stand.
    Write(text, "Title\r\nfirst <line> & more\r\nsecond line\r\n");
    e.LoadTable(text, "", {-1, -1, -1, -1});
    const fs::path folder = dir_.path() / "printed";
    fs::create_directories(folder);
    SetTablePrintFolder(folder.string());
    e.Print();
    SetTablePrintFolder("");
    std::string printed;
    // The printout's file name isn't assumed; the text of whatever lies in the fresh folder is
    // gathered.
    for (const auto& f : fs::directory_iterator(folder))
        printed += PdfText(f.path());
    EXPECT_NE(printed.find("first <line> & more"), std::string::npos) << printed;
    EXPECT_NE(printed.find("second line"), std::string::npos);
}

TEST_F(CTableTest, AFileOpenInOneEditorIsNotOpenedInASecond) {
    CTable& first = Open(path_);
    ASSERT_EQ(first.CommitCell(0, 1, "21"), TableModel::Commit::Stored);
    CChildForTableWnd second;
    ASSERT_TRUE(frame_.CreateChild(second, "", win::Rect{20, 20, 600, 300}));
    ASSERT_TRUE(second.CreateEditor());
    auto* other = dynamic_cast<CTable*>(second.Editor());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->LoadTable(path_, "", {-1, -1, -1, -1}));
    EXPECT_FALSE(other->IsLoaded());
    // Besides refusing the load, the second editor brings the window that already holds the file
    // to the front.
    EXPECT_EQ(frame_.ActiveChild(), window_.get());
    EXPECT_FALSE(first.IsSaved());  // the changes of the first stay where they are
    // The second window is a local object and has to leave the frame before it goes out of scope.
    second.Destroy();
}

TEST_F(CTableTest, ACheckInWhoseSaveFailsKeepsTheTableEditable) {
    CTable& e = Open(path_);
    ASSERT_EQ(e.CommitCell(0, 1, "21"), TableModel::Commit::Stored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    // The reply 0 tells the sender that the check-in didn't go through. Turning read-only anyway
    // would leave the unsaved 021 with no way to be stored.
    EXPECT_EQ(e.Send(kTableCheckedIn, reinterpret_cast<win::WParam>(&path_), 0), 0);
    EXPECT_FALSE(e.IsReadOnly());
    EXPECT_FALSE(e.IsSaved());
    EXPECT_EQ(e.StatusIcon(), kIconEditable);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CTableTest, Snapshots) {
    // Right-to-left is turned on before the second pass opens its window, and that pass comes last
    // because nothing in the loop turns it off.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        app_->TableViewMode = 1;
        CTable& e = Open(path_);
        EditCell(e, 0, 3);
        e.ShowValueTip(3);
        EXPECT_TRUE(win::SaveWindowImage(frame_, (SnapshotDir() / (rtl ? "table-editor-rtl.png" : "table-editor.png")).string()));
        EXPECT_TRUE(win::SaveWindowImage(e.Balloon(), (SnapshotDir() / (rtl ? "balloon-rtl.png" : "balloon.png")).string()));
        // Escape gives up the open cell edit before the view changes, so the form's image shows
        // the table without a pending edit.
        t::PressKey(win::vk::Escape);
        app_->TableViewMode = 0;
        e.Send(kSwitchView, 0, 0);
        EXPECT_TRUE(win::SaveWindowImage(frame_, (SnapshotDir() / (rtl ? "table-form-rtl.png" : "table-form.png")).string()));
        window_->Destroy();
    }
}

}  // namespace
}  // namespace vorla::admin::test

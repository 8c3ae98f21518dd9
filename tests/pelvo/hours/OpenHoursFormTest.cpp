// The opening-hours form on the loan desk's hours page, headless in the circulation
// frame, through the real router to the stand-in server and its file service: loading,
// the screens and the grid's edits, groups and permissions, saving, and the line dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OpenHoursFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AGridListCtrl.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ADateEdit.h"
#include "forms/ATimeEditEx.h"
#include "forms/FloatEditors.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/hours/OpenHours.h"
#include "pelvo/hours/OpenHoursLineDlg.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/MonthCalendar.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "tools/wire/StandInFiles.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
namespace req = vorla::requests;
using vorla::test::ScriptedReply;

// A closed day is written with its hour elements present but empty.
std::string Day(const char* weekday, const char* status, const char* open = "", const char* close = "") {
    return std::string("<day><weekday>") + weekday + "</weekday><open_status>" + status + "</open_status><open_hour>" +
           open + "</open_hour><close_hour>" + close + "</close_hour></day>";
}

// The days stand in the order of the form's rows: row 0 is Monday, row 6 is Sunday with code 00.
// Sunday is the one closed day, which the tests use to get an open day without hours.
std::string Week() {
    return "<standard>" + Day("01", "O", "0900", "1700") + Day("02", "O", "0900", "1700") +
           Day("03", "O", "0900", "1700") + Day("04", "O", "0900", "1700") + Day("05", "O", "0900", "1500") +
           Day("06", "O", "1000", "1400") + Day("00", "C") + "</standard>";
}

// The hours come as finished elements and go between status and comment. Without them the line has
// no hour elements at all, unlike the days of the week.
std::string Line(const std::string& from, const std::string& status, const std::string& comment,
                 const std::string& hours = "") {
    return "<date_element><from>" + from + "</from><weekday></weekday><open_status>" + status + "</open_status>" + hours +
           "<comment>" + comment + "</comment></date_element>";
}

// The comment is passed already escaped, so the default reads as <img src=x> once loaded. SUB01
// has two lines and no shared sub-libraries. SUB02 has no exceptional element and is shared by
// two, so showing it brings up a message box that a test must answer.
std::string TableText(const std::string& remarks = "N", const std::string& comment = "&lt;img src=x&gt;") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tab17><remarks>" + remarks +
           "</remarks><group><group_id>SUB01</group_id><sub_libs></sub_libs>" + Week() + "<exceptional>" +
           Line("<month>12</month><day>24</day>", "C", comment) +
           Line("<month>12</month><day>31</day>", "O", "", "<open_hour>0900</open_hour><close_hour>1200</close_hour>") +
           "</exceptional></group><group><group_id>SUB02</group_id><sub_libs>SUB02 SUB03</sub_libs>" + Week() +
           "</group></tab17>\n";
}

class OpenHoursFormTest : public OpenHoursFixture {
  protected:
    void SetUp() override {
        // Calls the frame fixture's SetUp and then StartHours. An ASSERT inside StartHours leaves
        // just that function, so the macro around the call is what stops the test when the frame
        // did not start.
        PelvoFrameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartHours(TableText()));
    }
    // The texts of the message boxes shown since the last call.
    std::vector<std::string> Boxes() {
        // The script keeps its boxes for the whole test, so boxesSeen_ marks how far they were
        // read. A test also calls this and drops the result to skip boxes it does not care about.
        std::vector<std::string> out;
        for (std::size_t i = boxesSeen_; i < script_->MessageBoxes().size(); ++i)
            out.push_back(script_->MessageBoxes()[i].text);
        boxesSeen_ = script_->MessageBoxes().size();
        return out;
    }
    static std::string All(const std::vector<std::string>& boxes) {
        std::string out;
        for (const std::string& b : boxes) out += "{" + b + "} ";
        return out;
    }
    static bool Has(const std::vector<std::string>& boxes, const std::string& part) {
        for (const std::string& b : boxes)
            if (b.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Selects the code and then sends the notification that a user's choice would bring, since the
    // form works on the notification. kWeekRows supplies the control id of the row's status box.
    static void Choose(OpenHours& form, int row, const char* code) {
        form.StatusCombo(row)->SelectCode(code);
        form.Send(win::msg::Command, win::MakeWParam(kWeekRows[static_cast<std::size_t>(row)].status,
                                                     win::notify::ComboSelChange),
                  0);
    }
    // Ends an edit without opening an editor. Column 0 holds the icon, 1 to 3 the start year,
    // month and day, 4 to 6 the end date, 7 the weekday, 8 the status, 9 and 10 the hours. Columns
    // with a code list take the code: "C" in column 8 is shown as "Closed".
    static void EndEdit(OpenHours& form, int row, int column, const std::string& text) {
        GridDispInfo info;
        info.from = form.Grid()->Handle();
        info.idFrom = OpenHours::kGrid;
        info.code = kGridEndEdit;
        info.item = row;
        info.subItem = column;
        info.text = text;
        form.SendNotify(info);
    }
    // Carries the text that the cell shows now, as the grid would when an editor opens.
    static void BeginEdit(OpenHours& form, int row, int column) {
        GridDispInfo info;
        info.from = form.Grid()->Handle();
        info.idFrom = OpenHours::kGrid;
        info.code = kGridBeginEdit;
        info.item = row;
        info.subItem = column;
        info.text = form.Grid()->GetItemText(row, column);
        form.SendNotify(info);
    }
    static void Click(OpenHours& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // Takes selection and focus off the other rows first, so that exactly one row is selected when
    // a button acts on the selection.
    static void SelectRow(OpenHours& form, int row) {
        for (int other = 0; other < form.Grid()->GetItemCount(); ++other)
            form.Grid()->SetItemState(other, 0, win::lvis::Selected | win::lvis::Focused);
        form.Grid()->SetItemState(row, win::lvis::Selected | win::lvis::Focused,
                                  win::lvis::Selected | win::lvis::Focused);
    }
    static std::string Hours(OpenHours& form, int id) { return form.TimeEdit(id)->GetText(); }
    std::string Uploaded() const { return files_.Uploaded(kFile); }

    std::size_t boxesSeen_ = 0;
};

// --- Loading ----------------------------------------------------------------------------------

TEST_F(OpenHoursFormTest, TheFirstGroupShowsItsWeekAndLinesWithPlainTips) {
    OpenHours& form = Page();
    EXPECT_EQ(form.LoadedLibrary(), "LIB01");
    ASSERT_EQ(form.CurrentGroup(), 0);
    EXPECT_EQ(form.SelectedSubLibrary(), "SUB01");
    EXPECT_EQ(form.StatusCombo(0)->SelectedCode(), "O");
    // 7052 and 7024 are Monday's opening and closing time. GetText returns the bare digits as they
    // are stored, Text what the control shows, with the colon.
    EXPECT_EQ(Hours(form, 7052), "0900");
    EXPECT_EQ(form.TimeEdit(7052)->Text(), "09:00");
    EXPECT_EQ(Hours(form, 7024), "1700");
    // Sunday is closed: its hours are empty and disabled.
    EXPECT_EQ(form.StatusCombo(6)->SelectedCode(), "C");
    EXPECT_FALSE(form.TimeEdit(7023)->IsEnabled());
    EXPECT_EQ(form.Child(7121)->Text(), "Monday");
    AGridListCtrl& grid = *form.Grid();
    ASSERT_EQ(grid.GetItemCount(), 3);  // two lines and the empty one for input
    EXPECT_EQ(grid.GetItemText(0, 2), "December");
    EXPECT_EQ(grid.GetItemText(0, 3), "24");
    EXPECT_EQ(grid.GetItemText(0, 8), "Closed");
    EXPECT_EQ(grid.GetItemText(1, 9), "0900");
    // A comment shows as the icon and, as typed, as the row's tip.
    EXPECT_EQ(grid.GetItemImage(0), 1);
    EXPECT_EQ(grid.GetItemImage(1), 0);
    EXPECT_EQ(form.RowTip(0), "<img src=x>");
    // Loading must not count as a change, so OK stays disabled until the first edit.
    EXPECT_FALSE(form.Child(OpenHours::kOk)->IsEnabled());
    EXPECT_EQ(form.UpdatePermission(), "Y");
    // No temporary copy stays behind.
    EXPECT_FALSE(form.LastTemporaryPath().empty());
    EXPECT_FALSE(std::filesystem::exists(form.LastTemporaryPath()));
    EXPECT_TRUE(Boxes().empty());
}

// A comment longer than half the work area is wide.
class OpenHoursLongCommentTest : public OpenHoursFormTest {
  protected:
    // The text loads as 15 characters up to the ampersand, then six times 53, together 333, too
    // long for one line of the tip. The markup and the ampersand at its start show whether the tip
    // leaves them as typed.
    static std::string Comment() {
        std::string text = "&lt;b&gt;Closed&lt;/b&gt; &amp;";
        for (int i = 0; i < 6; ++i) text += " the branch closes at noon for the annual stock count";
        return text;
    }
    void SetUp() override {
        // Goes past the SetUp of the class above to the frame fixture, as that one would already
        // start the frame with the ordinary table.
        PelvoFrameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartHours(TableText("N", Comment())));
    }
};

TEST_F(OpenHoursLongCommentTest, ALongCommentTipWrapsWithinHalfTheWorkAreaAsTyped) {
    OpenHours& form = Page();
    const int width = win::WorkAreaRect().Width() / 2;
    EXPECT_EQ(form.GridTips().MaxTipWidth(), width);
    // The row is selected before the click is reported, which is the state the form finds after a
    // real click.
    SelectRow(form, 0);
    win::NotifyHeader click;
    click.from = form.Grid()->Handle();
    click.idFrom = OpenHours::kGrid;
    click.code = win::notify::Click;
    form.SendNotify(click);
    const std::string shown = form.GridTips().ShownText(*form.Grid(), 1);
    std::vector<std::string> lines;
    // getline drops the line breaks, so each wrapped line is measured on its own.
    std::istringstream in(shown);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Without this check a tip that was short or never wrapped could satisfy the width test below.
    EXPECT_GT(lines.size(), 1u) << shown;
    for (const std::string& line : lines) EXPECT_LE(win::TipTextWidth(line), width) << line;
    ASSERT_FALSE(lines.empty());
    // The first 16 characters are the markup, the word, the ampersand and the space after it,
    // unescaped once and not interpreted.
    EXPECT_EQ(lines.front().substr(0, 16), "<b>Closed</b> & ");
    EXPECT_EQ(form.RowTip(0).substr(0, 16), "<b>Closed</b> & ");
}

TEST_F(OpenHoursFormTest, EveryLoadFailureResetsTheTable) {
    // The cases share one frame. Each must end with no table loaded, as otherwise the next call of
    // Page would find the library already there and load nothing. An empty message accepts any
    // text, but still exactly one box.
    struct Case {
        const char* what;
        std::function<void(OpenHoursFormTest&)> arrange;
        const char* message;  // part of the box shown (empty: the request's error)
    } cases[] = {
        {"GET refused", [this](OpenHoursFormTest&) { Status("C0481", "GET", 10); }, "refused"},
        {"offline", [](OpenHoursFormTest&) { setenv("OffLine", "Y", 1); }, ""},
        {"download refused", [this](OpenHoursFormTest&) { files_.ServeRefusal(kFile, "OPEN"); }, ""},
        {"not XML", [this](OpenHoursFormTest&) { files_.ServeFile(kFile, "not <xml"); }, "cannot be read"},
        {"too deep", [this](OpenHoursFormTest&) {
             // 10000 elements are opened and not closed, so the text is both deep and incomplete.
             // The test after this one closes them.
             std::string deep;
             for (int i = 0; i < 10000; ++i) deep += "<a>";
             files_.ServeFile(kFile, "<tab17>" + deep);
         }, ""},
        {"remarks refused", [this](OpenHoursFormTest&) {
             files_.ServeFile(kFile, TableText("Y"));
             // Answers are queued before the page is opened, because the question comes up in the
             // middle of the load.
             script_->AnswerMessageBox(cmd::No);
         }, "remarks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        OpenHours& form = Page();
        EXPECT_EQ(form.CurrentGroup(), -1);
        EXPECT_TRUE(form.Table().Groups().empty());
        EXPECT_FALSE(form.Table().HasDocument());
        EXPECT_EQ(form.IsFormEnabled(), 0);
        EXPECT_TRUE(form.LoadedLibrary().empty());
        // One box in all: the failure is reported once, and Page did not refresh a second time
        // after it.
        const auto boxes = Boxes();
        EXPECT_EQ(boxes.size(), 1u) << All(boxes);
        if (c.message[0] != 0) {
            EXPECT_TRUE(Has(boxes, c.message)) << (boxes.empty() ? "" : boxes[0]);
        }
        if (!form.LastTemporaryPath().empty()) {
            EXPECT_FALSE(std::filesystem::exists(form.LastTemporaryPath()));
        }
        // Back to a table that loads.
        unsetenv("OffLine");
        // Replaces the refusal of the first case; the served file below does the same for the
        // refused, unreadable and remarked files. A new case that changes another reply must put
        // it back here as well.
        Reply<C0481Record>("GET", [](C0481Record& r) { r.tableFile = kFile; });
        files_.ServeFile(kFile, TableText());
    }
}

TEST_F(OpenHoursFormTest, ANestedFileIsRefusedAsATableThatCannotBeRead) {
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<a>";
    // Every element is closed here, so the refusal cannot be put down to a missing end tag.
    for (int i = 0; i < 10000; ++i) deep += "</a>";
    files_.ServeFile(kFile, "<tab17>" + deep + "</tab17>");
    OpenHours& form = Page();
    EXPECT_TRUE(form.Table().Groups().empty());
    const auto boxes = Boxes();
    EXPECT_TRUE(Has(boxes, "cannot be read")) << (boxes.empty() ? "" : boxes[0]);
}

TEST_F(OpenHoursFormTest, TheRememberedSubLibraryIsChosenWhenTheComboStillOffersIt) {
    // GONE is a code the combo does not offer, and the empty string stands for nothing remembered;
    // both lead to the first group.
    struct Case {
        const char* remembered;
        int group;
    } cases[] = {{"SUB02", 1}, {"GONE", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        // The page is first taken to another library, so the setting for LIB01 is written while
        // LIB01 is not on show. The refresh after the change back then loads LIB01 afresh and
        // reads the setting.
        GetCirculationContext()->libraryCode = "BIB02";
        OpenHours& form = Page();
        form.ResetTable();
        ASSERT_TRUE(WriteProgramGuiSysSetting("OpenHours", "LIB01", c.remembered));
        GetCirculationContext()->libraryCode = "LIB01";
        // The answer is queued just for SUB02, the shared group; the first group asks nothing, and
        // an answer left over could be taken by a later question.
        if (c.group == 1)
            script_->AnswerMessageBox(cmd::Ok);  // "SubLibsExist" of the shared group
        form.RefreshForm();
        EXPECT_EQ(form.CurrentGroup(), c.group);
        Boxes();
    }
}

TEST_F(OpenHoursFormTest, TheChosenSubLibraryIsWrittenWhenTheFormGoes) {
    OpenHours& form = Page();
    form.SubLibCombo()->SelectKey("SUB02");
    // Selecting from code leaves the form unaware, so the notification follows. The answer must be
    // queued before it, because the box comes up while Send runs.
    script_->AnswerMessageBox(cmd::Ok);  // "SubLibsExist"
    form.Send(win::msg::Command, win::MakeWParam(OpenHours::kSubLib, win::notify::ComboSelChange), 0);
    ASSERT_EQ(form.CurrentGroup(), 1);
    // Destroys the frame and the form with it, which is when the setting is written. The reference
    // to the form and the combo must not be used after this line.
    frame_.reset();
    std::string kept;
    ReadProgramGuiSysSetting("OpenHours", "LIB01", "", kept, 6, 1, 0);
    EXPECT_EQ(kept, "SUB02");
}

// --- The screens and the grid -----------------------------------------------------------------

TEST_F(OpenHoursFormTest, AClosedRowEmptiesAndDisablesItsHoursAndOpenEnablesThemEmpty) {
    OpenHours& form = Page();
    Choose(form, 0, "C");
    EXPECT_EQ(Hours(form, 7052), "");
    EXPECT_FALSE(form.TimeEdit(7052)->IsEnabled());
    EXPECT_FALSE(form.TimeEdit(7024)->IsEnabled());
    EXPECT_FALSE(form.Unchanged());
    EXPECT_TRUE(form.Child(OpenHours::kOk)->IsEnabled());
    // Opening the day again does not bring 0900 back; the closed state emptied it and the user has
    // to type new hours.
    Choose(form, 0, "O");
    EXPECT_TRUE(form.TimeEdit(7052)->IsEnabled());
    EXPECT_EQ(Hours(form, 7052), "");
}

TEST_F(OpenHoursFormTest, CellEditsFollowTheirColumnsRules) {
    OpenHours& form = Page();
    AGridListCtrl& grid = *form.Grid();
    // Looks the vector up at each call, because an edit of the last row appends a line and could
    // move the elements a kept reference points to.
    const auto& lines = [&]() -> const std::vector<OpenHoursException>& {
        return form.Table().Groups()[0].exceptional;
    };
    // "C" in the status column empties both hours of the line.
    EndEdit(form, 1, 8, "C");
    EXPECT_EQ(grid.GetItemText(1, 8), "Closed");
    EXPECT_EQ(grid.GetItemText(1, 9), "");
    EXPECT_EQ(lines()[1].openHour, "");
    EXPECT_EQ(lines()[1].closeHour, "");
    EXPECT_FALSE(form.Unchanged());
    // Three digits in a day cell, five in a year: nothing changes.
    EndEdit(form, 0, 3, "123");
    EXPECT_EQ(grid.GetItemText(0, 3), "24");
    EXPECT_EQ(lines()[0].from.day, "24");
    EndEdit(form, 0, 1, "20266");
    EXPECT_EQ(lines()[0].from.year, "");
    // Editing a line that is not the last adds none; completing the last adds one.
    EndEdit(form, 0, 1, "2026");
    EXPECT_EQ(grid.GetItemCount(), 3);
    // Row 2 is the empty row for input. One filled cell is enough for a new empty row to follow,
    // so grid and table both go from 3 to 4.
    EndEdit(form, 2, 2, "03");
    EXPECT_EQ(grid.GetItemText(2, 2), "March");
    EXPECT_EQ(grid.GetItemCount(), 4);
    EXPECT_EQ(lines().size(), 4u);
    // A cancelled edit changes nothing.
    GridDispInfo info;
    // Built by hand because EndEdit cannot set the cancelled flag. The text "5" would be a valid
    // day, so the flag alone keeps it out.
    info.from = grid.Handle();
    info.idFrom = OpenHours::kGrid;
    info.code = kGridEndEdit;
    info.item = 0;
    info.subItem = 3;
    info.text = "5";
    info.cancelled = true;
    form.SendNotify(info);
    EXPECT_EQ(lines()[0].from.day, "24");
}

TEST_F(OpenHoursFormTest, ABeginEditPlacesTheEditorOfTheColumn) {
    OpenHours& form = Page();
    // Code columns get a combo of their own, while day and hour columns share one number editor.
    // Column 2 is the start month, 7 the weekday, 8 the status, 3 the start day and 10 the closing
    // hour.
    struct Case {
        int column;
        win::Window* editor;
    } cases[] = {{2, form.ComboEditor(OpenHours::kMonthEditor)},
                 {7, form.ComboEditor(OpenHours::kWeekdayEditor)},
                 {8, form.ComboEditor(OpenHours::kStatusEditor)},
                 {3, form.NumberEditor()},
                 {10, form.NumberEditor()}};
    // The tab's selection and the screen on show are set by separate calls, so both are made. The
    // grid must be on show, or its editors could not become visible either.
    form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
    form.ShowScreen(OpenHours::kDatesScreen);
    for (const Case& c : cases) {
        ASSERT_NE(c.editor, nullptr);
        BeginEdit(form, 0, c.column);
        EXPECT_TRUE(c.editor->IsVisible()) << c.column;
        form.Grid()->SetFocus();  // the editor ends with its value
        EXPECT_FALSE(c.editor->IsVisible()) << c.column;
    }
    // Ending an untouched editor writes the same value back. The month is edited as code 12 and
    // must still show as its name.
    EXPECT_EQ(form.Grid()->GetItemText(0, 2), "December");
    EXPECT_EQ(form.Grid()->GetItemText(0, 3), "24");
    // The status editor reports its code; the cell shows the description.
    BeginEdit(form, 1, 8);
    // The editor takes the focus first, so that moving the focus to the grid ends the edit and
    // delivers the code.
    form.ComboEditor(OpenHours::kStatusEditor)->SetFocus();
    form.ComboEditor(OpenHours::kStatusEditor)->SelectCode("C");
    form.Grid()->SetFocus();
    EXPECT_EQ(form.Grid()->GetItemText(1, 8), "Closed");
    EXPECT_EQ(form.Table().Groups()[0].exceptional[1].openStatus, "C");
}

TEST_F(OpenHoursFormTest, ClearLineKeepsTheRowAndClearAllLeavesOneEmptyLine) {
    OpenHours& form = Page();
    AGridListCtrl& grid = *form.Grid();
    // Without a selection nothing happens.
    for (int row = 0; row < grid.GetItemCount(); ++row) grid.SetItemState(row, 0, win::lvis::Selected);
    Click(form, OpenHours::kClearLine);
    EXPECT_TRUE(form.Unchanged());
    form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
    form.ShowScreen(OpenHours::kDatesScreen);
    // Row 0 is the line with a comment, so clearing it must also take the icon away. The row
    // itself stays, which keeps the count at 3.
    SelectRow(form, 0);
    Click(form, OpenHours::kClearLine);
    EXPECT_EQ(grid.GetItemCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 3), "");
    EXPECT_EQ(grid.GetItemImage(0), 0);
    EXPECT_TRUE(form.Table().IsLineEmpty(0, 0));
    EXPECT_FALSE(form.Unchanged());
    // The Delete key in the list clears the selected line too.
    SelectRow(form, 1);
    win::ListViewNotify key;
    key.from = grid.Handle();
    key.idFrom = OpenHours::kGrid;
    key.code = win::notify::ListKeyDown;
    key.key = win::vk::Delete;
    form.SendNotify(key);
    EXPECT_TRUE(form.Table().IsLineEmpty(0, 1));
    EXPECT_EQ(grid.GetItemText(1, 9), "");
    Click(form, OpenHours::kClearAll);
    // What is left is the empty row for input; the table keeps a matching empty line.
    EXPECT_EQ(grid.GetItemCount(), 1);
    EXPECT_EQ(form.Table().Groups()[0].exceptional.size(), 1u);
    // On the first screen ClearAll closes every day.
    form.ScreenTabs()->SelectTab(OpenHours::kWeekScreen);
    form.ShowScreen(OpenHours::kWeekScreen);
    Click(form, OpenHours::kClearAll);
    for (int row = 0; row < 7; ++row) EXPECT_EQ(form.StatusCombo(row)->SelectedCode(), "C") << row;
    // Closing the days this way empties their hours too, as choosing the status by hand does.
    EXPECT_EQ(Hours(form, 7052), "");
}

TEST_F(OpenHoursFormTest, TheDateCaptionsFollowAColumnResize) {
    OpenHours& form = Page();
    AGridListCtrl& grid = *form.Grid();
    form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
    form.ShowScreen(OpenHours::kDatesScreen);
    auto widthOf = [&](int a, int b) {
        int w = 0;
        for (int c = a; c <= b; ++c) w += grid.GetColumnWidth(c);
        return w;
    };
    // Column 2 is the start month. Widening it by 30 makes the From caption 30 wider and moves the
    // To caption 30 along.
    grid.SetColumnWidth(2, grid.GetColumnWidth(2) + 30);
    // The message is sent by hand, as the grid would send it after a user has dragged a column.
    form.Send(kGridWidthsChanged, 0, 0);
    const win::Rect from = form.Child(OpenHours::kFromCaption)->WindowRect();
    const win::Rect to = form.Child(OpenHours::kToCaption)->WindowRect();
    // The From caption starts behind column 0, the icon, and spans columns 1 to 3.
    EXPECT_EQ(from.left, grid.WindowRect().left + grid.GetColumnWidth(0));
    EXPECT_EQ(from.Width(), widthOf(1, 3));
    // The To caption follows after a gap of two and keeps the full width of columns 4 to 6.
    EXPECT_EQ(to.left, from.right + 2);
    EXPECT_EQ(to.Width(), widthOf(4, 6));
}

TEST_F(OpenHoursFormTest, LeavingWithUnsavedEditsAsksAndStaysUnlessTold) {
    OpenHours& form = Page();
    Choose(form, 1, "C");
    script_->AnswerMessageBox(cmd::No);
    // CanClose returns 0 to stay and 1 to go. No means that the user does not want to lose the
    // edits.
    EXPECT_EQ(form.CanClose(), 0);
    EXPECT_TRUE(Has(Boxes(), "not saved"));
    // The tree asks before the page is left, and stays.
    script_->AnswerMessageBox(cmd::No);
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    EXPECT_TRUE(Has(Boxes(), "not saved"));
    // The page asked for was another one, so being still visible shows that the answer held the
    // switch back.
    EXPECT_TRUE(form.IsVisible());
    // The frame asks at close.
    script_->AnswerMessageBox(cmd::No);
    // With the same answer No, CanClose returns 0 but this message returns 1, so the two results
    // must not be read alike.
    EXPECT_EQ(frame_->Send(win::msg::MayClose, 0, 0), 1);
    script_->AnswerMessageBox(cmd::Yes);
    EXPECT_EQ(form.CanClose(), 1);
    // With nothing changed nothing is asked.
    Click(form, OpenHours::kCancel);
    // Marks the boxes so far as seen, so that the last check covers just those of the call that
    // follows.
    Boxes();
    EXPECT_EQ(form.CanClose(), 1);
    EXPECT_TRUE(Boxes().empty());
}

// --- Saving -----------------------------------------------------------------------------------

TEST_F(OpenHoursFormTest, OkStoresChecksUploadsAndReports) {
    OpenHours& form = Page();
    Choose(form, 0, "C");
    // The line becomes 24 December 2030. Dates more than a year before today are refused, so the
    // year has to lie ahead of the day the test runs.
    EndEdit(form, 0, 1, "2030");
    SelectRow(form, 1);
    form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
    form.ShowScreen(OpenHours::kDatesScreen);
    Click(form, OpenHours::kClearLine);
    Click(form, OpenHours::kOk);
    EXPECT_TRUE(Boxes().empty());
    OpenHoursTable sent;
    // The upload is read back with the table class itself, so the test depends on its content and
    // not on the layout of the XML.
    ASSERT_EQ(sent.LoadText(Uploaded()), OpenHoursTable::LoadResult::Ready) << Uploaded();
    const OpenHoursGroup& g = sent.Groups()[0];
    // Monday is found by its code, so the order of the days in the file does not matter.
    for (const OpenHoursDay& d : g.standard)
        if (d.weekday == "01") {
            EXPECT_EQ(d.openStatus, "C");
            EXPECT_EQ(d.openHour + d.closeHour, "");
        }
    // The form held three lines: the edited one, the cleared one and the empty one for input.
    // Neither empty line is written.
    ASSERT_EQ(g.exceptional.size(), 1u);  // the cleared line is gone
    EXPECT_EQ(g.exceptional[0].from.year, "2030");
    EXPECT_EQ(g.exceptional[0].comment, "<img src=x>");
    // The last request with this code must be the PUT; the GET and PERMISSION requests share the
    // code, so the subfunction is checked too.
    auto put = SentLast<C0481Record>("C0481");
    EXPECT_EQ(put->header.subFunction, "PUT");
    EXPECT_EQ(put->tableFile, kFile);
    EXPECT_EQ(put->groupCode, "SUB01");
    EXPECT_EQ(put->subLibrary, "SUB01");
    EXPECT_TRUE(form.Unchanged());
    EXPECT_FALSE(form.Child(OpenHours::kOk)->IsEnabled());
    // After a successful save the saved copy holds the new values as well, which is why the form
    // counts as unchanged.
    for (const OpenHoursDay& d : form.Table().SavedGroups()[0].standard) {
        if (d.weekday == "01") {
            EXPECT_EQ(d.openStatus, "C");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(form.LastTemporaryPath()));
}

TEST_F(OpenHoursFormTest, ATableWithRemarksTakenOnCarriesNoneOnceSaved) {
    files_.ServeFile(kFile, TableText("Y"));
    // Yes takes the table on in spite of its remarks. The load failure test answers No to the same
    // question and ends without a table.
    script_->AnswerMessageBox(cmd::Yes);
    OpenHours& form = Page();
    ASSERT_TRUE(form.Table().HasDocument());
    EXPECT_TRUE(form.Table().Remarks());
    Choose(form, 0, "C");
    Click(form, OpenHours::kOk);
    EXPECT_FALSE(form.Table().Remarks());
    EXPECT_TRUE(form.Unchanged());
}

TEST_F(OpenHoursFormTest, CleasingEveryLineRemovesTheExceptionalElement) {
    OpenHours& form = Page();
    form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
    form.ShowScreen(OpenHours::kDatesScreen);
    Click(form, OpenHours::kClearAll);
    Click(form, OpenHours::kOk);
    const std::string up = Uploaded();
    // The second group starts here in the upload. The text before it belongs to the first group,
    // so a line in another group could not disturb the check.
    const std::size_t second = up.find("<group_id>SUB02");
    ASSERT_NE(second, std::string::npos);
    // The search is for the bare word, so an element left behind empty would be found as well as a
    // filled one.
    EXPECT_EQ(up.substr(0, second).find("exceptional"), std::string::npos) << up;
}

TEST_F(OpenHoursFormTest, AFailedCheckSelectsItsScreenAndUploadsNothing) {
    // Opening Sunday leaves its hours empty. A year typed into the empty row makes it a line that
    // has no status. The third case turns 0900 to 1200 into 0945 to 0930. The checks run at OK, so
    // the states between the edits do no harm.
    struct Case {
        const char* what;
        std::function<void(OpenHours&)> edit;
        int screen;
        int focus;
        const char* message;
    } cases[] = {
        {"open day without hours", [](OpenHours& f) { Choose(f, 6, "O"); }, OpenHours::kWeekScreen, 7090,
         "opening and a closing"},
        {"line without status", [](OpenHours& f) { EndEdit(f, 2, 1, "2030"); }, OpenHours::kDatesScreen,
         OpenHours::kGrid, "open or closed"},
        {"hours in the wrong order",
         [](OpenHours& f) {
             EndEdit(f, 1, 9, "0945");
             EndEdit(f, 1, 10, "0930");
         },
         OpenHours::kDatesScreen, OpenHours::kGrid, "earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHours& form = Page();
        c.edit(form);
        Click(form, OpenHours::kOk);
        EXPECT_TRUE(Has(Boxes(), c.message));
        EXPECT_EQ(form.ScreenTabs()->GetCurSel(), c.screen);
        EXPECT_TRUE(form.Child(c.focus)->HasFocus());
        // Nothing is uploaded in any round, so this holds for the rounds before as well.
        EXPECT_TRUE(Uploaded().empty());
        EXPECT_EQ(Sent("C0481", "PUT"), 0);
        EXPECT_FALSE(form.Unchanged());
        // Gives the faulty edit up, so the next case starts from the loaded values with one fault
        // of its own.
        Click(form, OpenHours::kCancel);
        // Starting from the week screen, the later cases show that the failed check itself brought
        // the dates screen forward.
        form.ScreenTabs()->SelectTab(OpenHours::kWeekScreen);
        form.ShowScreen(OpenHours::kWeekScreen);
    }
}

// Lines taken out of the first group and then given up (Cancel, after ClearAll or after a
// save whose checks failed) are still in the file the second group's save uploads.
TEST_F(OpenHoursFormTest, GivenUpRemovalsStayInTheFileAnotherGroupSaves) {
    struct Case {
        const char* what;
        std::function<void(OpenHours&)> takeOut;
        bool cancel;  // given up by Cancel; otherwise by "don't save" on the group switch
    } cases[] = {
        {"ClearAll", [](OpenHours& f) { Click(f, OpenHours::kClearAll); }, true},
        {"empty lines of a failed save",
         [](OpenHours& f) {
             // The cleared row is empty and the other one has its hours in the wrong order, 0945
             // to 0930, so the save stops at the check. Cancel must then bring back both lines as
             // loaded.
             SelectRow(f, 0);
             Click(f, OpenHours::kClearLine);
             EndEdit(f, 1, 9, "0945");  // opens after it closes: the check fails
             EndEdit(f, 1, 10, "0930");
             Click(f, OpenHours::kOk);
         },
         true},
        {"ClearAll, then a switch without saving", [](OpenHours& f) { Click(f, OpenHours::kClearAll); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHours& form = Page();
        ASSERT_EQ(form.CurrentGroup(), 0);
        form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
        form.ShowScreen(OpenHours::kDatesScreen);
        c.takeOut(form);
        if (c.cancel) {
            Click(form, OpenHours::kCancel);
            ASSERT_EQ(form.Table().Groups()[0].exceptional.size(), 3u);  // two lines and the empty one
        }
        AExpand_Combo& combo = *form.SubLibCombo();
        // Selects without telling the form, so that the answers can be queued before the
        // notification further down starts the switch.
        combo.SelectKey("SUB02");
        // Answers are taken in the order they are queued, and the question about saving comes
        // before the notice about the shared group. After Cancel nothing is unsaved and that
        // question does not come up.
        if (!c.cancel)
            script_->AnswerMessageBox(cmd::No);  // "TableSave": don't save
        script_->AnswerMessageBox(cmd::Ok);  // "SubLibsExist"
        form.Send(win::msg::Command, win::MakeWParam(OpenHours::kSubLib, win::notify::ComboSelChange), 0);
        ASSERT_EQ(form.CurrentGroup(), 1);
        form.ScreenTabs()->SelectTab(OpenHours::kWeekScreen);
        form.ShowScreen(OpenHours::kWeekScreen);
        // Closing Saturday is a real change in the second group, so OK has something to save and
        // the whole file goes up.
        Choose(form, 5, "C");
        script_->AnswerMessageBox(cmd::Yes);  // "SubLibsSaveChanges"
        Click(form, OpenHours::kOk);
        OpenHoursTable sent;
        ASSERT_EQ(sent.LoadText(Uploaded()), OpenHoursTable::LoadResult::Ready) << Uploaded();
        // The two lines of 24 and 31 December are there again, although the save was made from the
        // other group. The empty row for input is not part of the file.
        ASSERT_EQ(sent.Groups()[0].exceptional.size(), 2u) << Uploaded();
        EXPECT_EQ(sent.Groups()[0].exceptional[0].from.day, "24");
        EXPECT_EQ(sent.Groups()[0].exceptional[1].openHour, "0900");
        Boxes();
        // Goes back to the first group for the next round. The second group has just been saved
        // and the first is not shared, so no answer is needed.
        combo.SelectKey("SUB01");
        form.Send(win::msg::Command, win::MakeWParam(OpenHours::kSubLib, win::notify::ComboSelChange), 0);
    }
}

TEST_F(OpenHoursFormTest, AFailedUploadOrReportKeepsTheEdits) {
    // The counts show the order of a save: the file goes up first and the PUT reports it
    // afterwards. A refused PUT was therefore sent once, while a refused upload means that none is
    // sent.
    struct Case {
        const char* what;
        std::function<void(OpenHoursFormTest&)> fault;
        int puts;
    } cases[] = {
        {"PUT refused", [this](OpenHoursFormTest&) { Status("C0481", "PUT", 10); }, 1},
        {"upload refused", [this](OpenHoursFormTest&) { files_.RefuseUpload(kFile, "OPEN"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault(*this);
        OpenHours& form = Page();
        // The first round leaves one PUT in the log, so the second has to compare with the count
        // before it.
        const int before = Sent("C0481", "PUT");
        EndEdit(form, 0, 1, "2031");
        Click(form, OpenHours::kOk);
        EXPECT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Sent("C0481", "PUT") - before, c.puts);
        EXPECT_FALSE(form.Unchanged());
        // The edit stays in the working table and in the grid, while the saved copy keeps the
        // empty year. The form can therefore still tell that there are changes, and the user can
        // try again.
        EXPECT_EQ(form.Table().Groups()[0].exceptional[0].from.year, "2031");
        EXPECT_EQ(form.Table().SavedGroups()[0].exceptional[0].from.year, "");
        EXPECT_EQ(form.Grid()->GetItemText(0, 1), "2031");
        EXPECT_FALSE(std::filesystem::exists(form.LastTemporaryPath()));
    }
}

TEST_F(OpenHoursFormTest, ASharedGroupAsksAndARefusalRestoresIt) {
    // Written before the page is first opened, so the first load already chooses the shared group.
    ASSERT_TRUE(WriteProgramGuiSysSetting("OpenHours", "LIB01", "SUB02"));
    script_->AnswerMessageBox(cmd::Ok);  // "SubLibsExist"
    OpenHours& form = Page();
    ASSERT_EQ(form.CurrentGroup(), 1);
    EXPECT_TRUE(Has(Boxes(), "shared by SUB02 SUB03"));
    Choose(form, 0, "C");
    // The No is for the question whether to save for all sub-libraries. It gives the edit up
    // altogether: the status and the hours on the screen return to the saved ones and no PUT is
    // sent.
    script_->AnswerMessageBox(cmd::No);
    Click(form, OpenHours::kOk);
    EXPECT_TRUE(Has(Boxes(), "Save the changes for all"));
    EXPECT_EQ(form.StatusCombo(0)->SelectedCode(), "O");
    EXPECT_EQ(Hours(form, 7052), "0900");
    EXPECT_TRUE(form.Unchanged());
    EXPECT_EQ(Sent("C0481", "PUT"), 0);
}

TEST_F(OpenHoursFormTest, ALibraryChangeAsksOnceAndLoadsTheOtherTable) {
    OpenHours& form = Page();
    Choose(form, 0, "C");
    script_->AnswerMessageBox(cmd::No);
    // The context changes before the message is sent, because the form reads the new library from
    // there.
    GetCirculationContext()->libraryCode = "BIB02";
    form.Send(win::msg::LibraryChanged, 0, 0);  // as the frame tells its windows
    const auto boxes = Boxes();
    EXPECT_EQ(boxes.size(), 1u);
    // The question names the library being left, not the new one, as the edits belong to its
    // table.
    EXPECT_TRUE(Has(boxes, "library LIB01"));
    EXPECT_EQ(form.LoadedLibrary(), "BIB02");
    EXPECT_EQ(Sent("C0481", "PUT"), 0);
    // The server names the same file for either library, so the status back at "O" shows that the
    // table was loaded again and the edit dropped.
    EXPECT_EQ(form.StatusCombo(0)->SelectedCode(), "O");
    // The same library again with the same staff changes nothing and asks nothing.
    const std::size_t requests = server_->Requests().size();
    form.RefreshForm();
    // The whole log is compared, so neither a GET nor a PERMISSION request may be sent.
    EXPECT_EQ(server_->Requests().size(), requests);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OpenHoursFormTest, ALibraryChangeWithASaveThatFailsSaysSoAndLoadsRegardless) {
    OpenHours& form = Page();
    Choose(form, 6, "O");  // an open day without hours fails the check
    // Yes asks for the save, which then fails its check. The user sees the reason first and then
    // that the table could not be saved. The change of library goes on all the same, so the edits
    // of the old one are lost.
    script_->AnswerMessageBox(cmd::Yes);
    GetCirculationContext()->libraryCode = "BIB02";
    form.RefreshForm();
    const auto boxes = Boxes();
    EXPECT_TRUE(Has(boxes, "opening and a closing"));
    EXPECT_TRUE(Has(boxes, "could not be saved"));
    EXPECT_EQ(form.LoadedLibrary(), "BIB02");
}

// --- Permissions ------------------------------------------------------------------------------

TEST_F(OpenHoursFormTest, PermissionsDecideWhatTheGroupAllows) {
    // When the request fails or viewing is denied, no lines are shown and editing is off. With
    // updating denied the group is shown and its fields still take input, but what is entered is
    // not stored.
    struct Case {
        const char* what;
        std::function<void(OpenHoursFormTest&)> arrange;
        bool shown;
        bool editing;
        const char* message;
    } cases[] = {
        {"request fails", [this](OpenHoursFormTest&) { Status("C0481", "PERMISSION", 10); }, false, false, "refused"},
        {"view N", [this](OpenHoursFormTest&) { Permissions("N", "Y"); }, false, false, "may not view"},
        {"update N", [this](OpenHoursFormTest&) { Permissions("Y", "N"); }, true, true, "not change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        OpenHours& form = Page();
        const auto boxes = Boxes();
        EXPECT_EQ(boxes.size(), 1u) << All(boxes);
        EXPECT_TRUE(Has(boxes, c.message)) << (boxes.empty() ? "" : boxes[0]);
        EXPECT_EQ(form.Grid()->GetItemCount() > 0, c.shown);
        EXPECT_EQ(form.EditingEnabled(), c.editing);
        EXPECT_FALSE(form.Child(OpenHours::kClearLine)->IsEnabled());
        if (std::string(c.what) == "update N") {
            // Nothing is saved and the form may be left.
            Choose(form, 0, "C");
            // The result is 1 although nothing was sent, so a caller cannot take 1 as proof of an
            // upload. CanClose likewise asks nothing, as these edits could not be saved anyway.
            EXPECT_EQ(form.SaveTable(), 1);
            EXPECT_EQ(form.CanClose(), 1);
            EXPECT_EQ(Sent("C0481", "PUT"), 0);
            EXPECT_TRUE(Boxes().empty());
        }
        // Without the reset the next call of Page would find the same library and staff and send
        // no requests, so the next case would not be tested.
        form.ResetTable();
        Permissions("Y", "Y");
    }
}

TEST_F(OpenHoursFormTest, TheLoginChangeChecksAgain) {
    OpenHours& form = Page();
    const int before = Sent("C0481", "PERMISSION");
    Permissions("Y", "N");
    // The library is the same, yet the permission has to be asked for again, since it belongs to
    // the staff user and not to the table.
    form.Send(win::msg::StaffLoginChanged, 0, 0);
    EXPECT_EQ(Sent("C0481", "PERMISSION"), before + 1);
    EXPECT_EQ(form.UpdatePermission(), "N");
    EXPECT_TRUE(Has(Boxes(), "not change"));
    // A staff user who may not view the group sees nothing; the next one who may, does.
    Permissions("N", "N");
    form.Send(win::msg::StaffLoginChanged, 0, 0);
    // Losing the right to view gives up the group itself and not just its buttons. Getting it back
    // chooses the first group again without any action by the user.
    EXPECT_EQ(form.CurrentGroup(), -1);
    EXPECT_TRUE(Has(Boxes(), "may not view"));
    Permissions("Y", "Y");
    form.Send(win::msg::StaffLoginChanged, 0, 0);
    EXPECT_EQ(form.CurrentGroup(), 0);
    EXPECT_EQ(form.UpdatePermission(), "Y");
    EXPECT_EQ(form.Grid()->GetItemCount(), 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OpenHoursFormTest, ASwitchAsksAndAFailedSaveRestoresTheEntry) {
    OpenHours& form = Page();
    Choose(form, 6, "O");  // fails the check
    AExpand_Combo& combo = *form.SubLibCombo();
    // The combo already shows the new entry when the form hears of it. If the save fails, the form
    // must set the old entry back, or the combo would name a group other than the one shown.
    combo.SelectKey("SUB02");
    script_->AnswerMessageBox(cmd::Yes);  // "TableSave": save first
    form.Send(win::msg::Command, win::MakeWParam(OpenHours::kSubLib, win::notify::ComboSelChange), 0);
    const auto boxes = Boxes();
    EXPECT_TRUE(Has(boxes, "were changed"));
    EXPECT_TRUE(Has(boxes, "opening and a closing"));
    EXPECT_EQ(combo.SelectedKey(), "SUB01");
    EXPECT_EQ(form.CurrentGroup(), 0);
    // Giving the edits up switches.
    combo.SelectKey("SUB02");
    script_->AnswerMessageBox(cmd::No);
    script_->AnswerMessageBox(cmd::Ok);  // "SubLibsExist"
    form.Send(win::msg::Command, win::MakeWParam(OpenHours::kSubLib, win::notify::ComboSelChange), 0);
    EXPECT_EQ(form.CurrentGroup(), 1);
    // The second group is on the screen now, so the first is checked in the table.
    for (const OpenHoursDay& d : form.Table().Groups()[0].standard) {
        if (d.weekday == "00") {
            EXPECT_EQ(d.openStatus, "C");  // the edit was given up
        }
    }
    Boxes();
}

TEST_F(OpenHoursFormTest, TheWheelNeverSwitchesGroups) {
    OpenHours& form = Page();
    form.SubLibCombo()->SetFocus();
    // The wheel's turn of 120, one notch, is in the high word. True means that the message is used
    // up before the combo sees it, so scrolling with the focus there cannot change the entry. Over
    // the grid it is passed on.
    win::Message wheel{form.SubLibCombo()->Handle(), win::msg::MouseWheel, win::MakeWParam(0, 120), 0};
    EXPECT_TRUE(form.PreTranslateMessage(wheel));
    form.Grid()->SetFocus();
    win::Message other{form.Grid()->Handle(), win::msg::MouseWheel, win::MakeWParam(0, 120), 0};
    EXPECT_FALSE(form.PreTranslateMessage(other));
}

// --- The line dialog --------------------------------------------------------------------------

TEST_F(OpenHoursFormTest, TheLineDialogEditsALineAndTheFormTakesIt) {
    OpenHours& form = Page();
    form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
    form.ShowScreen(OpenHours::kDatesScreen);
    SelectRow(form, 2);
    const std::string longComment = "Line one\r\nline two " + std::string(120, 'x');
    // The script is registered before the click, because the dialog is modal: the click returns
    // after the dialog has ended, and the lambda runs in between.
    script_->OnDialog([&](win::Dialog& d) {
        // The cast to a reference throws if another dialog came up, so the steps below cannot run
        // against the wrong one.
        auto& dlg = dynamic_cast<OpenHoursLineDlg&>(d);
        d.Child(OpenHoursLineDlg::kFromYear)->SetText("2030");
        dynamic_cast<AExpand_Combo*>(d.Child(OpenHoursLineDlg::kFromMonth))->SelectCode("02");
        // Called directly, since selecting a code from the program sends no notification. February
        // 2030 has 28 days, so the day set next is in range.
        dlg.UpdateDaySpin(true);
        d.Child(OpenHoursLineDlg::kFromDay)->SetText("7");
        dynamic_cast<AExpand_Combo*>(d.Child(OpenHoursLineDlg::kStatus))->SelectCode("O");
        // The status is applied before the hours are set, because it decides whether the hours can
        // be entered.
        dlg.ApplyStatus();
        dynamic_cast<ATimeEditEx*>(d.Child(OpenHoursLineDlg::kOpenHour))->SetText("0900");
        dynamic_cast<ATimeEditEx*>(d.Child(OpenHoursLineDlg::kCloseHour))->SetText("0000");
        d.Child(OpenHoursLineDlg::kComment)->SetText(longComment);
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
        EXPECT_TRUE(d.IsEnded()) << d.Child(cmd::Ok)->IsVisible() << d.Child(cmd::Ok)->IsEnabled() << d.IsVisible();
    });
    Click(form, OpenHours::kEdit);
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
    const OpenHoursException& l = form.Table().Groups()[0].exceptional[2];
    EXPECT_EQ(l.from.year, "2030");
    EXPECT_EQ(l.from.month, "02");
    // The day stays as typed, with one digit; the check reads it as two.
    EXPECT_EQ(l.from.day, "7");
    EXPECT_EQ(l.openStatus, "O");
    EXPECT_EQ(l.openHour, "0900");
    EXPECT_EQ(l.closeHour, "");  // "0000" is no time
    // The line break is taken out without a space in its place, which leaves 17 characters before
    // the 120 x. Of these 137 characters the first 100 are kept.
    EXPECT_EQ(l.comment.size(), 100u);
    EXPECT_EQ(l.comment.find('\n'), std::string::npos);
    EXPECT_EQ(l.comment.substr(0, 17), "Line oneline two ");
    EXPECT_EQ(form.Grid()->GetItemCount(), 4);  // the completed last line got a new one
    EXPECT_EQ(form.Grid()->GetItemImage(2), 1);
    EXPECT_FALSE(form.Unchanged());
}

TEST_F(OpenHoursFormTest, TheLineDialogsDaySpinStatusRuleAndCalendar) {
    OpenHours& form = Page();
    // The values contradict each other on purpose: a closed line with an opening hour, which the
    // dialog must not show.
    LineValues values;
    values.openStatus = "C";
    values.openHour = "0900";
    // The second number is the top of the day range for February in that year. Without a year the
    // range stays at 31 even for February.
    struct Spin {
        const char* year;
        int days;
    } spins[] = {{"2008", 29}, {"2007", 28}, {"", 31}, {"1900", 28}, {"2000", 29}};
    script_->OnDialog([&](win::Dialog& d) {
        // A closed line's hours are empty and disabled; open enables them empty.
        EXPECT_EQ(dynamic_cast<ATimeEditEx*>(d.Child(OpenHoursLineDlg::kOpenHour))->GetText(), "");
        EXPECT_FALSE(d.Child(OpenHoursLineDlg::kOpenHour)->IsEnabled());
        dynamic_cast<AExpand_Combo*>(d.Child(OpenHoursLineDlg::kStatus))->SelectCode("O");
        d.Send(win::msg::Command, win::MakeWParam(OpenHoursLineDlg::kStatus, win::notify::ComboSelChange), 0);
        EXPECT_TRUE(d.Child(OpenHoursLineDlg::kOpenHour)->IsEnabled());
        for (const Spin& s : spins) {
            d.Child(OpenHoursLineDlg::kToYear)->SetText(s.year);
            dynamic_cast<AExpand_Combo*>(d.Child(OpenHoursLineDlg::kToMonth))->SelectCode("02");
            // The range is worked out when the month changes, so the year and the month are set
            // before the notification.
            d.Send(win::msg::Command, win::MakeWParam(OpenHoursLineDlg::kToMonth, win::notify::ComboSelChange), 0);
            int low = 0, high = 0;
            dynamic_cast<win::SpinButton*>(d.Child(OpenHoursLineDlg::kToDaySpin))->GetRange(low, high);
            EXPECT_EQ(high, s.days) << s.year;
        }
        // A calendar pick of 5 March 2009.
        script_->OnDialog([](win::Dialog& calendar) {
            auto* cal = dynamic_cast<win::MonthCalendar*>(calendar.Child(ACalendarDlg::kCalendarId));
            ASSERT_NE(cal, nullptr);
            win::testing::ChooseCalendarDay(*cal, 2009, 3, 5);
        });
        // The click runs the calendar to its end before it returns, so the three fields can be
        // checked straight away.
        d.Send(win::msg::Command, win::MakeWParam(OpenHoursLineDlg::kFromCalendar, win::notify::Clicked), 0);
        EXPECT_EQ(d.Child(OpenHoursLineDlg::kFromYear)->Text(), "2009");
        // The month arrives as the two-digit code the combo needs, whereas the day is written
        // without a leading zero.
        EXPECT_EQ(dynamic_cast<AExpand_Combo*>(d.Child(OpenHoursLineDlg::kFromMonth))->SelectedCode(), "03");
        EXPECT_EQ(d.Child(OpenHoursLineDlg::kFromDay)->Text(), "5");
        // By now the status field says open and the start year 2009. Ending with Cancel is what
        // must keep these out of the caller's values.
        d.EndDialog(cmd::Cancel);
    });
    OpenHoursLineDlg dialog(&form, values);
    EXPECT_EQ(dialog.DoModal(), cmd::Cancel);
    EXPECT_EQ(values.openStatus, "C");  // Cancel leaves the values
    EXPECT_EQ(values.fromYear, "");
}

// --- Screenshots ------------------------------------------------------------------------------

class OpenHoursSnapshots : public OpenHoursFormTest {
  protected:
    // The images go to the directory named in the environment, so they can be kept. Without it
    // they go to the test's own directory.
    std::filesystem::path Out() const {
        const char* dir = std::getenv("VORLA_HOURS_SNAPSHOTS");
        return dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
    void RightToLeft() {
        for (const char* program : {"vorlacom", "pelvo"}) {
            const auto tab = root_ / program / "tab";
            // Gives the Arabic language a full set of files by copying the English ones, without
            // overwriting those it has. This comes before the message, so that the files are in
            // place when the frame changes its language.
            std::filesystem::copy(tab / "eng", tab / "ara",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        }
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    }
};

TEST_F(OpenHoursSnapshots, TheFormAndTheLineDialogInBothDirections) {
    // Left to right must come first: the change of direction is not undone, and both rounds use
    // the same frame.
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl")
            RightToLeft();
        // The direction becomes part of the name, as in OpenHours-week-ltr.png, so the second
        // round does not overwrite the images of the first.
        auto shot = [&](win::Window& w, const std::string& name) {
            EXPECT_TRUE(win::SaveSettledWindowImage(w, (Out() / (name + "-" + direction + ".png")).string()));
        };
        OpenHours& form = Page();
        form.ScreenTabs()->SelectTab(OpenHours::kWeekScreen);
        form.ShowScreen(OpenHours::kWeekScreen);
        // A language change keeps what is shown.
        EXPECT_EQ(form.StatusCombo(6)->SelectedCode(), "C");
        EXPECT_EQ(form.SubLibCombo()->SelectedKey(), "SUB01");
        EXPECT_EQ(form.Grid()->GetItemCount(), 3);
        shot(form, "OpenHours-week");
        form.ScreenTabs()->SelectTab(OpenHours::kDatesScreen);
        form.ShowScreen(OpenHours::kDatesScreen);
        shot(form, "OpenHours-dates");
        SelectRow(form, 1);
        // Registered again in each round for the dialog opened below. Cancel keeps the table as it
        // was, so the count of three rows holds in the second round too.
        script_->OnDialog([&](win::Dialog& d) {
            shot(d, "OpenHoursLine");
            d.EndDialog(cmd::Cancel);
        });
        Click(form, OpenHours::kEdit);
    }
}

}  // namespace

// The patron's reading-room page headless against the stand-in server: loading, moves
// of a selection and of all lines, the jump, an empty sub-library and the slip.
#include <gtest/gtest.h>

#include "PelvoFrameFixture.h"
#include "circulation/HoldRecords.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/UserReadRoom.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

class UserReadRoomTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterReadingRoomView();
        // The hook takes the place of a real print and keeps only the second argument, the file.
        // It holds this fixture's pointer, so TearDown has to clear it before the fixture goes
        // away.
        SetDeskPrintHook([this](const std::string&, const std::string& file) { printed_.push_back(file); });
    }
    void TearDown() override {
        SetDeskPrintHook(nullptr);
        RegisterDeskView("UserReadRoom", {});
        PelvoFrameFixture::TearDown();
    }
    // A list line as the server sends it: the columns, then the key text.
    static std::string Line(long doc, long seq, const std::string& barcode) {
        char key[32];
        // Nine digits of document and six of sequence: 5 and 10 give "000000005000010". The padded
        // barcode is appended after these 15 characters.
        std::snprintf(key, sizeof key, "%09ld%06ld", doc, seq);
        TaggedStringList values;
        values.Add('L', barcode);
        values.SetKey(key + vorla::test::Padded(barcode, 30));
        return BuildColumnLine(values, "CIR_FAST_PELVO", 'L');
    }
    // Line i gets document 5 + i, sequence 10 and barcode BC-(i + 1). The column header goes first
    // and is counted in lineCount, so a count of 3 sends 4 lines while the page's list shows 3.
    void ListReply(int count) {
        Reply<C0451Record>("LIST", [count](C0451Record& r) {
            TaggedStringList header;
            std::vector<std::string> lines{BuildColumnHeader(header, "CIR_FAST_PELVO", 'L')};
            for (int i = 0; i < count; ++i) lines.push_back(Line(5 + i, 10, "BC-" + std::to_string(i + 1)));
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
        });
    }
    // The patron loaded on the patron tab and page 8 shown.
    UserReadRoom& Page(int lines) {
        // The tests find this value again as the page's SubLibrary().
        WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary", "RR1");
        ListReply(lines);
        Reply<C0463Record>("", [](C0463Record& r) {
            r.patronId = "P1";
            r.displayText = "Ada";
        });
        EXPECT_TRUE(StartFrame());
        frame_->ShowMainTab(2, 0);
        frame_->GetUserBar()->Edit()->SetText("P1");
        frame_->OnPatronEntered();
        frame_->ShowMainTab(2, 8);
        auto* page = frame_->UserPages().ViewAs<UserReadRoom>("UserReadRoom");
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Counts the C0451 requests so far whose text contains sub. The underscore keeps the counts
    // apart: "ALLTO_RR" does not contain "TORR", nor "ALLFROM_RR" "FROMRR". Page() has already
    // caused list requests, so tests on "LIST" compare with an earlier count.
    int Sent(const std::string& sub) const {
        int n = 0;
        for (const auto& r : server_->Requests())
            if (r.serviceCode == "C0451" && r.request.find(sub) != std::string::npos)
                ++n;
        return n;
    }
    std::vector<std::string> printed_;
};

TEST_F(UserReadRoomTest, LoadsTheListAndMovesASelectionLineByLine) {
    UserReadRoom& page = Page(3);
    EXPECT_EQ(page.SubLibrary(), "RR1");
    ASSERT_EQ(page.List().LineCount(), 3);
    // Loading selects the first line, so a test that wants other lines has to clear this selection
    // first.
    EXPECT_EQ(page.List().GetSelItems(), std::vector<int>{0});
    EXPECT_TRUE(page.Child(UserReadRoom::kItem)->IsEnabled());
    EXPECT_FALSE(page.Child(UserReadRoom::kReroute)->IsEnabled());
    page.List().SetSel(1, true);
    page.UpdateButtons();
    EXPECT_FALSE(page.Child(UserReadRoom::kItem)->IsEnabled());
    page.OnToShelf();
    // Two of three lines are selected, so one request goes out for each and the "all" form is not
    // used.
    EXPECT_EQ(Sent("FROMRR"), 2);
    EXPECT_EQ(Sent("ALLFROM_RR"), 0);
    // The selection is kept over the reload.
    EXPECT_EQ(page.List().GetSelItems(), (std::vector<int>{0, 1}));
}

TEST_F(UserReadRoomTest, EveryLineSelectedSendsOneAllRequest) {
    UserReadRoom& page = Page(3);
    // Index -1 addresses every line of the list box.
    page.List().SetSel(-1, true);
    page.UpdateButtons();
    page.OnToReadingRoom();
    EXPECT_EQ(Sent("ALLTO_RR"), 1);
    EXPECT_EQ(Sent("TORR"), 0);
}

TEST_F(UserReadRoomTest, AnEmptySubLibrarySendsNothing) {
    UserReadRoom& page = Page(2);
    const int before = Sent("LIST");
    // Blanks alone count as an empty sub-library. The old lines must go too, although no request
    // replaces them.
    page.Child(UserReadRoom::kSubLibrary)->SetText("  ");
    page.OnSubLibraryChanged();
    EXPECT_EQ(Sent("LIST"), before);
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.Child(UserReadRoom::kToShelf)->IsEnabled());
}

// The lines of another sub-library are not kept when the new one's list fails: moving
// "all" would move items nobody saw.
TEST_F(UserReadRoomTest, AFailedListAfterASubLibraryChangeLeavesNothingToMove) {
    UserReadRoom& page = Page(3);
    ASSERT_EQ(page.List().LineCount(), 3);
    // Replaces the good list reply set up by Page(), so it must come before the change that
    // triggers the reload.
    Reply<C0451Record>("LIST", [](C0451Record& r) {
        r.header.returnStatus = 20;
        r.header.errorText = "No such sub-library";
    });
    page.Child(UserReadRoom::kSubLibrary)->SetText("RR2");
    page.OnSubLibraryChanged();
    EXPECT_EQ(page.SubLibrary(), "RR2");
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.Child(UserReadRoom::kToReadingRoom)->IsEnabled());
    // The handler is called although its button is disabled, so this also checks that the handler
    // itself sends nothing for an empty list.
    page.List().SetSel(-1, true);
    page.OnToReadingRoom();
    EXPECT_EQ(Sent("ALLTO_RR"), 0);
    EXPECT_EQ(Sent("TORR"), 0);
}

// Nor are the lines of the patron before when the next patron's list fails: "move all"
// would go out for the new patron with items nobody saw.
TEST_F(UserReadRoomTest, AFailedListForAnotherPatronLeavesNothingToMove) {
    UserReadRoom& page = Page(3);
    ASSERT_EQ(page.List().LineCount(), 3);
    Reply<C0451Record>("LIST", [](C0451Record& r) {
        r.header.returnStatus = 20;
        r.header.errorText = "No such patron";
    });
    // The patron's own reply succeeds, so P2 really becomes the current patron and only the list
    // fails.
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronId = "P2";
        r.displayText = "Bea";
    });
    frame_->ShowMainTab(2, 0);
    frame_->GetUserBar()->Edit()->SetText("P2");
    frame_->OnPatronEntered();
    frame_->ShowMainTab(2, 8);
    page.RefreshForm();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.Child(UserReadRoom::kToReadingRoom)->IsEnabled());
    EXPECT_FALSE(page.Child(UserReadRoom::kToShelf)->IsEnabled());
    page.List().SetSel(-1, true);
    page.OnToReadingRoom();
    page.OnToShelf();
    for (const char* sub : {"ALLTO_RR", "TORR", "ALLFROM_RR", "FROMRR"}) EXPECT_EQ(Sent(sub), 0) << sub;
}

TEST_F(UserReadRoomTest, AJumpMatchingNothingSelectsTheFirstLine) {
    UserReadRoom& page = Page(3);
    // The jump ignores case: "bc-3" finds BC-3 at index 2, and a hit empties the field.
    page.Child(UserReadRoom::kJump)->SetText("bc-3");
    page.OnGo();
    EXPECT_EQ(page.List().GetSelItems(), std::vector<int>{2});
    EXPECT_EQ(page.Child(UserReadRoom::kJump)->Text(), "");
    // The answer must be waiting before OnGo, because the failed jump opens a message box.
    script_->AnswerMessageBox(win::cmd::Ok);
    page.Child(UserReadRoom::kJump)->SetText("nothing");
    page.OnGo();
    EXPECT_EQ(page.List().GetSelItems(), std::vector<int>{0});
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // The message shows the search text in upper case.
    EXPECT_NE(script_->MessageBoxes()[0].text.find("NOTHING"), std::string::npos);
}

// A barcode typed or scanned into the jump field ends with Enter, which jumps as Go does.
TEST_F(UserReadRoomTest, EnterInTheJumpFieldJumps) {
    UserReadRoom& page = Page(3);
    // Typed keys go to the focused control, and the pump below delivers them before the checks.
    page.Child(UserReadRoom::kJump)->SetFocus();
    win::testing::TypeText("bc-2");
    win::testing::PressKey(win::vk::Return);
    win::PumpWaitingMessages();
    EXPECT_EQ(page.List().GetSelItems(), std::vector<int>{1});
    EXPECT_EQ(page.Child(UserReadRoom::kJump)->Text(), "");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(UserReadRoomTest, ARerouteHandsTheSelectedKeysOnAndKeepsTheSelection) {
    std::vector<std::string> handed;
    // The runner writes into the local vector by reference, so it is reset below before that
    // vector goes out of scope.
    SetReadingRoomRerouteRunner([&handed](win::Window*, const std::vector<std::string>& keys) {
        handed = keys;
        return 1;
    });
    UserReadRoom& page = Page(3);
    page.List().SetSel(-1, false);
    page.List().SetSel(1, true);
    page.List().SetSel(2, true);
    page.UpdateButtons();
    ASSERT_TRUE(page.Child(UserReadRoom::kReroute)->IsEnabled());
    const int lists = Sent("LIST");
    page.OnReroute();
    SetReadingRoomRerouteRunner({});
    EXPECT_EQ(handed, (std::vector<std::string>{"000000006000010", "000000007000010"}));
    // The runner returned 1, and the list is reloaded exactly once.
    EXPECT_EQ(Sent("LIST"), lists + 1);
    EXPECT_EQ(page.List().GetSelItems(), (std::vector<int>{1, 2}));
}

TEST_F(UserReadRoomTest, TheSlipPrintsThroughTheLetterService) {
    UserReadRoom& page = Page(2);
    Reply<C0429Record>("RR-PRINT", [](C0429Record& r) { r.printout.file = "slip.prt"; });
    page.OnPrint();
    EXPECT_EQ(CountSent("C0429"), 1);
    ASSERT_EQ(printed_.size(), 1u);
    // Only the first eight characters are compared, so anything after the file name is ignored.
    EXPECT_EQ(printed_[0].substr(0, 8), "slip.prt");
}

TEST_F(UserReadRoomTest, PageInBothDirections) {
    UserReadRoom& page = Page(3);
    (void)page;
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    // The images go to the directory named in the environment variable, or else to the fixture's
    // own directory. The test checks that they are saved, not what they show.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "reading-room-ltr.png").string()));
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    // The page is shown again after the language change, before the right-to-left image is taken.
    frame_->ShowMainTab(2, 8);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "reading-room-rtl.png").string()));
}

}  // namespace

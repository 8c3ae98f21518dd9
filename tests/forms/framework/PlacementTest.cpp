// Where dialogs open: centred, at an offset from the main window, sized, pulled back
// inside the main window and onto the screen; the visual-properties dialog stores a new
// placement and the dialog reopens there.
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/WindowPlacement.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"

using vorla::win::Dialog;
using vorla::win::Rect;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

// Stores placement values in an ini file under the test profile, opens dialogs inside a scripted
// modal loop and compares where their windows stand. The fixture registers a main window with its
// corner at (50,40), and the expected rectangles count from there. A value has to be stored before
// the dialog opens, because the script handler sees the rectangle the dialog opened at. The
// visual-properties tests run the other way: they set checks in that dialog by control id, press
// its button 1 and read back what was written.
class PlacementTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        RegisterTestTemplates();
        desk_ = vorla::win::DesktopRect();
        // The window is 600 by 460, so its right edge at 650 and bottom edge at 500 are the limits
        // that the shifted cases below run into.
        ASSERT_TRUE(main_.Create("generic", "", style::Popup, {50, 40, 650, 500}, nullptr, 0));
        vorla::win::SetMainWindow(&main_);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture, so it is withdrawn before
        // that member is destroyed.
        vorla::win::SetMainWindow(nullptr);
        FormsFixture::TearDown();
    }
    // Truncating leaves the file with this one entry, so a value from an earlier call or loop pass
    // cannot linger. The directories are created first, as an output stream does not make them.
    void Store(const std::string& name, const std::string& value) {
        std::filesystem::create_directories(profile_ / "pelvo" / "tab");
        std::ofstream(profile_ / "pelvo" / "tab" / "GuiSys.ini", std::ios::binary | std::ios::trunc)
            << "[DialogLocation]\n" << name << "=" << value << "\n";
    }
    // The rectangle the test dialog opens at.
    Rect OpenAt() {
        vorla::win::ScopedModalScript script;
        TestDialog d;
        Rect at;
        // The handler has to read the rectangle while the dialog is open and then end it; without
        // EndDialog the modal call would not return.
        script->OnDialog([&](Dialog& dlg) {
            at = dlg.WindowRect();
            dlg.EndDialog(1);
        });
        d.DoModal();
        return at;
    }

    Rect desk_;
    Window main_;
};

// Missing or unreadable numbers fall back one by one: x and y to 0, width and height to -1. So
// "10" gives (10,0) and "abc,5" gives (0,5). The word Center is case-sensitive; "center" is read
// as a number that fails and becomes offset (0,0).
TEST_F(PlacementTest, ParsingNeverRejects) {
    struct Case {
        const char* value;
        bool center;
        int x, y, w, h;
    } cases[] = {
        {"Center", true, 0, 0, -1, -1},   {"40,30", false, 40, 30, -1, -1}, {"40,30,480,360", false, 40, 30, 480, 360},
        {"10", false, 10, 0, -1, -1},     {"10,20,-1,300", false, 10, 20, -1, 300},
        {"abc,5", false, 0, 5, -1, -1},   {"center", false, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        StoredPlacement p = ParsePlacement(c.value);
        EXPECT_EQ(p.center, c.center) << c.value;
        EXPECT_EQ(p.x, c.x) << c.value;
        EXPECT_EQ(p.y, c.y) << c.value;
        EXPECT_EQ(p.width, c.w) << c.value;
        EXPECT_EQ(p.height, c.h) << c.value;
    }
}

TEST_F(PlacementTest, StoredValuesPlaceTheDialog) {
    // The dialog's own size is converted from dialog units at run time, so the expectations hold
    // for whatever pixel size the dialog font gives.
    Rect size = vorla::win::DialogUnitsToPixels({0, 0, 200, 120});
    int w = size.Width(), h = size.Height();
    // An offset is added to the main window's corner: "40,30" opens at 50+40=90, 40+30=70. A width
    // or height of -1 keeps the dialog's own, so "10,20,-1,300" is w wide and ends at 60+300=360.
    // "590,450" would start at (640,490), and is shifted until its right and bottom edges meet 650
    // and 500.
    struct Case {
        const char* value;  // null: nothing stored
        Rect expected;
    } cases[] = {
        {nullptr, {desk_.right / 2 - w / 2, desk_.bottom / 2 - h / 2, desk_.right / 2 - w / 2 + w,
                   desk_.bottom / 2 - h / 2 + h}},
        {"40,30", {90, 70, 90 + w, 70 + h}},
        {"40,30,280,200", {90, 70, 370, 270}},
        {"10", {60, 40, 60 + w, 40 + h}},
        {"10,20,-1,300", {60, 60, 60 + w, 360}},
        // Past the main window's right and bottom edges: shifted back inside.
        {"590,450", {650 - w, 500 - h, 650, 500}},
        // Left of the main window: shifted right.
        {"-100,0", {50, 40, 50 + w, 40 + h}},
        // Numbers beyond any screen are read as far away, not wrapped around.
        {"99999999999,99999999999", {650 - w, 500 - h, 650, 500}},
        {"-99999999999,-99999999999", {50, 40, 50 + w, 40 + h}},
    };
    for (const auto& c : cases) {
        if (c.value != nullptr) {
            Store("TestDialog", c.value);
        } else {
            // Removing a file that does not exist is no error for this call, so the case also
            // works when it comes first and nothing has been stored yet.
            std::filesystem::remove(profile_ / "pelvo" / "tab" / "GuiSys.ini");
        }
        EXPECT_EQ(OpenAt(), c.expected) << (c.value ? c.value : "(none)");
    }
}

TEST_F(PlacementTest, BesideAnAnchorAtItsTrailingEdgeInsideTheWorkArea) {
    const Rect work{0, 20, 800, 580};
    // With this size an anchor ending at 720 would put the right edge at 920, so the window moves
    // left to 600..800. An anchor at top 500 would end at 650, so the top becomes 580-150=430.
    const vorla::win::Size size{200, 150};
    struct Case {
        const char* what;
        Rect anchor;
        bool rtl;
        Rect expected;
    } cases[] = {
        {"left to right: left edge at the anchor's right", {300, 100, 320, 120}, false, {320, 100, 520, 250}},
        {"right to left: right edge at the anchor's left", {300, 100, 320, 120}, true, {100, 100, 300, 250}},
        {"left to right past the right edge", {700, 100, 720, 120}, false, {600, 100, 800, 250}},
        {"right to left past the left edge", {50, 100, 70, 120}, true, {0, 100, 200, 250}},
        {"past the bottom edge", {300, 500, 320, 520}, false, {320, 430, 520, 580}},
        {"above the top edge", {300, 0, 320, 15}, true, {100, 20, 300, 170}},
        {"exactly filling the room on the right", {580, 100, 600, 120}, false, {600, 100, 800, 250}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BesideAnchor(c.anchor, size, work, c.rtl), c.expected) << c.what;
    }
    // A work area that does not start at the screen's corner, and a window wider and
    // taller than it: its left and top edges stay inside.
    const Rect offset{100, 50, 900, 650};
    // Right to left the window would span -80..120; the area starts at 100, so it lands at
    // 100..300 and covers the anchor.
    EXPECT_EQ(BesideAnchor({120, 60, 140, 80}, size, offset, true), (Rect{100, 60, 300, 210}));
    // When the window is larger than the area, the left and top edges win: it starts at (100,50)
    // and runs past the area's right edge, 1100 against 900.
    EXPECT_EQ(BesideAnchor({500, 60, 520, 80}, {1000, 700}, offset, false), (Rect{100, 50, 1100, 750}));
}

TEST_F(PlacementTest, OffTheScreenIsPulledBack) {
    // A main window that reaches past the desktop: the screen clamp comes last.
    main_.Move({desk_.right - 100, desk_.bottom - 100, desk_.right + 600, desk_.bottom + 500});
    Store("TestDialog", "200,200");
    Rect at = OpenAt();
    EXPECT_EQ(at.right, desk_.right);
    EXPECT_EQ(at.bottom, desk_.bottom);
}

TEST_F(PlacementTest, VisualPropertiesStoreTheCurrentPlaceAndTheDialogReopensThere) {
    Store("TestDialog", "Center");
    TestDialog d;
    // Handlers are queued in the order the dialogs open: this one serves the test dialog, the next
    // one the properties dialog that command 1104 brings up while the first is still open.
    script_->OnDialog([](Dialog& dlg) {
        Rect r = dlg.WindowRect();
        // Only the position changes; the size is carried over. The new corner is what the
        // properties dialog shows in field 6009.
        dlg.Move({120, 100, 120 + r.Width(), 100 + r.Height()});
        dlg.Send(vorla::win::msg::SysCommand, 1104, 0);
        dlg.EndDialog(1);
    });
    script_->OnDialog([](Dialog& props) {
        auto* p = static_cast<VisualPropertiesDlg*>(&props);
        EXPECT_EQ(p->Mode(), 0);
        EXPECT_EQ(props.ItemText(6009), "120,100");
        EXPECT_FALSE(props.Item(6012)->IsEnabled());  // Relocate
        EXPECT_FALSE(props.Item(6026)->IsEnabled());  // Resize
        auto* center = dynamic_cast<vorla::win::Button*>(props.Item(6016));
        ASSERT_NE(center, nullptr);
        // The check starts set because "Center" is stored. It is cleared before button 1 is
        // pressed, so that the position is written in place of the word.
        EXPECT_EQ(center->GetCheck(), 1);
        center->SetCheck(0);
        props.SendCommand(1, 0, props.Item(1));
    });
    d.DoModal();
    std::string stored;
    ReadGuiSysSetting("DialogLocation", "TestDialog", "", stored, 21, 1, 0);
    EXPECT_EQ(stored, "120,100");
    // The stored place is an offset from the main window's corner (50,40).
    Rect at = OpenAt();
    EXPECT_EQ(at.left, 170);
    EXPECT_EQ(at.top, 140);
}

TEST_F(PlacementTest, ResizableDialogsStorePositionAndSizeByTheChecks) {
    struct Case {
        bool relocate, resize;
        const char* expected;  // null: nothing written
    } cases[] = {
        {true, true, "20,30,300,200"},
        {true, false, "20,30,400,250"},   // the default size
        {false, true, "5,6,300,200"},     // the default position
        {false, false, nullptr},
    };
    for (const auto& c : cases) {
        // Each pass starts from the same stored value, as the pass before may have overwritten it.
        Store("Sizable", "5,6,400,250");
        Window target;
        // The target has a thick frame, and the dialog reports the resizable mode although
        // kVisualPropertiesMode is passed in. Its rectangle gives the current values: position
        // (20,30) and size 320-20=300 by 230-30=200.
        ASSERT_TRUE(target.Create("generic", "", style::Popup | style::ThickFrame, {20, 30, 320, 230}, nullptr, 0));
        vorla::win::ScopedModalScript script;
        VisualPropertiesDlg props(&target, "Sizable", nullptr, kVisualPropertiesMode);
        EXPECT_EQ(props.Mode(), kVisualPropertiesResizable);
        script->OnDialog([&](Dialog& dlg) {
            // Fields 6005 and 6022 show the stored position and size, 6024 the current size. Each
            // check picks the current value over the stored one, so relocating without resizing
            // gives "20,30,400,250".
            EXPECT_EQ(dlg.ItemText(6005), "5,6");
            EXPECT_EQ(dlg.ItemText(6022), "400,250");
            EXPECT_EQ(dlg.ItemText(6024), "300,200");
            EXPECT_FALSE(dlg.Item(6016)->IsEnabled());
            dynamic_cast<vorla::win::Button*>(dlg.Item(6012))->SetCheck(c.relocate ? 1 : 0);
            dynamic_cast<vorla::win::Button*>(dlg.Item(6026))->SetCheck(c.resize ? 1 : 0);
            dlg.SendCommand(1, 0, dlg.Item(1));
        });
        EXPECT_EQ(props.DoModal(), 1);
        std::string stored;
        ReadGuiSysSetting("DialogLocation", "Sizable", "", stored, 51, 1, 0);
        // With both checks off, the value stored at the start of the pass must still be there
        // unchanged.
        EXPECT_EQ(stored, c.expected != nullptr ? c.expected : "5,6,400,250");
    }
}

// The window was created 300 by 200 at (20,30), yet once minimised it reports zeroes for both
// position and size. The value is already "0,0" before the properties dialog opens.
TEST_F(PlacementTest, MinimisedTargetShowsZeroes) {
    Window target;
    ASSERT_TRUE(target.Create("generic", "", style::Popup, {20, 30, 320, 230}, nullptr, 0));
    target.Show(true);
    vorla::win::Minimize(target, true);
    VisualPropertiesDlg props(&target, "Never", nullptr, kVisualPropertiesMode);
    EXPECT_EQ(props.PositionValue(), "0,0");
    script_->OnDialog([](Dialog& dlg) {
        EXPECT_EQ(dlg.ItemText(6009), "0,0");
        EXPECT_EQ(dlg.ItemText(6024), "0,0");
        dlg.EndDialog(2);
    });
    EXPECT_EQ(props.DoModal(), 2);
}

}  // namespace

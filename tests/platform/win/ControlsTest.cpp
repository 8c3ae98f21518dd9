// Controls: edits, buttons, combo and list boxes as users and code drive them.
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>
#include <filesystem>

#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ImageFiles.h"
#include "platform/win/Images.h"
#include "platform/win/ListHeights.h"
#include "platform/win/TestInput.h"

namespace vorla::win {
namespace {

// A parent that records every command notice and answers owner-draw questions.
class Host : public Window {
public:
    struct Notice {
        int id;
        int code;
    };
    std::vector<Notice> notices;
    std::vector<int> drawn;
    int measureCalls = 0;

    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapMessage(msg::Command, &Host::OnCommandMessage),
                                     MapMessage(msg::MeasureItem, &Host::OnMeasure),
                                     MapMessage(msg::DrawItem, &Host::OnDraw)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    LResult OnCommandMessage(WParam w, LParam) {
        notices.push_back({static_cast<int>(LowWord(w)), static_cast<int>(HighWord(w))});
        return 0;
    }
    LResult OnMeasure(WParam, LParam l) {
        auto* rec = reinterpret_cast<MeasureItemRecord*>(l);
        ++measureCalls;
        rec->itemHeight = 10 + 5 * rec->itemId;
        return 1;
    }
    LResult OnDraw(WParam, LParam l) {
        auto* rec = reinterpret_cast<DrawItemRecord*>(l);
        drawn.push_back(rec->itemId);
        rec->dc->DrawText("x", rec->rect, dt::SingleLine);
        return 1;
    }
    int Count(int id, int code) const {
        return static_cast<int>(std::count_if(notices.begin(), notices.end(),
                                              [&](const Notice& n) { return n.id == id && n.code == code; }));
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create("generic", "host", style::Overlapped | style::Visible, {0, 0, 400, 300}, nullptr, 0));
    }
    Host host;
};

// Text set by code tells the parent as typing does; set quietly (a control keeping its
// window text with what it draws) it does not.
TEST_F(ControlsTest, EditTextSetQuietlySendsNoChangeNotice) {
    Edit e;
    ASSERT_TRUE(e.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &host, 11));
    e.SetText("one");
    const int notices = host.Count(11, notify::EditChange);
    EXPECT_GE(notices, 1);
    e.SetTextQuietly("two");
    EXPECT_EQ(e.Text(), "two");
    EXPECT_EQ(host.Count(11, notify::EditChange), notices);
}

TEST_F(ControlsTest, EditTypingRespectsTheLimitAndNotifiesEachChange) {
    Edit e;
    ASSERT_TRUE(e.Create("edit", "", style::Child | style::Visible | style::TabStop, {0, 0, 100, 20}, &host, 10));
    e.SetLimitText(4);
    e.SetFocus();
    int beeps = BeepCount();
    testing::TypeText("abcde");
    EXPECT_EQ(e.Text(), "abcd");
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(host.Count(10, notify::EditChange), 4);
    EXPECT_EQ(host.Count(10, notify::EditSetFocus), 1);
    EXPECT_EQ(host.Count(10, notify::EditMaxText), 1);
    testing::PressKey(vk::Back);
    testing::PressKey(vk::Home);
    testing::PressKey(vk::Delete);
    EXPECT_EQ(e.Text(), "bc");
    // Code may set more than the typing limit.
    e.SetText("longer text");
    EXPECT_EQ(e.Text(), "longer text");
}

TEST_F(ControlsTest, EditPasteTakesTheFirstLineWithinTheLimit) {
    Edit e;
    ASSERT_TRUE(e.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &host, 11));
    e.SetLimitText(6);
    e.SetFocus();
    SetClipboardText("abcdefgh\r\nsecond");
    testing::PressKey(vk::LetterA + ('V' - 'A'), mod::Control);
    EXPECT_EQ(e.Text(), "abcdef");
    e.SetText("");
    testing::PressKey(vk::Insert, mod::Shift);
    EXPECT_EQ(e.Text(), "abcdef");
    e.SetReadOnly(true);
    e.SetText("");
    e.Paste();
    testing::TypeText("zz");
    EXPECT_EQ(e.Text(), "");
}

TEST_F(ControlsTest, InputMethodTextGoesThroughTheCharacterPath) {
    Edit e;
    ASSERT_TRUE(e.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &host, 12));
    e.SetLimitText(3);
    e.SetFocus();
    testing::CommitInputMethodText("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7");  // four characters
    EXPECT_EQ(e.Text(), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    EXPECT_EQ(host.Count(12, notify::EditChange), 3);
}

TEST_F(ControlsTest, EditStylesFilterCharacters) {
    struct Case {
        std::uint32_t style;
        const char* typed;
        const char* expected;
    } cases[] = {
        {style::EditNumber, "12a3", "123"},
        {style::EditUpperCase, "abC", "ABC"},
        {style::EditLowerCase, "AbC", "abc"},
        {0, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    int id = 20;
    for (const Case& c : cases) {
        Edit e;
        ASSERT_TRUE(e.Create("edit", "", style::Child | style::Visible | c.style, {0, 0, 100, 20}, &host, id++));
        e.SetFocus();
        testing::TypeText(c.typed);
        EXPECT_EQ(e.Text(), c.expected) << c.typed;
    }
}

TEST_F(ControlsTest, CheckAndRadioButtonsNotifyAndKeepTheirGroups) {
    Button plain;
    Button automatic;
    ASSERT_TRUE(plain.Create("button", "Plain", style::Child | style::Visible | style::CheckBox, {0, 0, 80, 20}, &host, 30));
    ASSERT_TRUE(automatic.Create("button", "Auto", style::Child | style::Visible | style::AutoCheckBox, {0, 20, 80, 20},
                                 &host, 31));
    testing::Click(plain);
    testing::Click(automatic);
    EXPECT_EQ(plain.GetCheck(), 0);  // the owner sets a plain check box
    EXPECT_EQ(automatic.GetCheck(), 1);
    EXPECT_EQ(host.Count(30, notify::Clicked), 1);
    EXPECT_EQ(host.Count(31, notify::Clicked), 1);

    Button r1, r2, r3, other;
    auto radio = style::Child | style::Visible | style::AutoRadioButton;
    ASSERT_TRUE(r1.Create("button", "A", radio | style::Group, {0, 40, 80, 20}, &host, 40));
    ASSERT_TRUE(r2.Create("button", "B", radio, {0, 60, 80, 20}, &host, 41));
    ASSERT_TRUE(r3.Create("button", "C", radio, {0, 80, 80, 20}, &host, 42));
    ASSERT_TRUE(other.Create("button", "D", radio | style::Group, {0, 100, 80, 20}, &host, 43));
    other.SetCheck(1);
    r1.Click();
    r3.Click();
    EXPECT_EQ(r1.GetCheck(), 0);
    EXPECT_EQ(r3.GetCheck(), 1);
    EXPECT_EQ(other.GetCheck(), 1);  // another group
    r2.Enable(false);
    r2.Click();
    EXPECT_EQ(host.Count(41, notify::Clicked), 0);
}

TEST_F(ControlsTest, ABoxTakesAClickAnywhereInItsRectangle) {
    // A short caption in a wide box: the click beside the caption still sets it.
    Button box;
    Button radio;
    ASSERT_TRUE(box.Create("button", "A", style::Child | style::Visible | style::AutoCheckBox, {0, 0, 300, 20}, &host, 35));
    ASSERT_TRUE(radio.Create("button", "B", style::Child | style::Visible | style::AutoRadioButton, {0, 20, 300, 40},
                             &host, 36));
    testing::ClickAt(box, {290, 10});
    testing::ClickAt(radio, {290, 10});
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(radio.GetCheck(), 1);
    EXPECT_EQ(host.Count(35, notify::Clicked), 1);
}

// A button with pictures shows the picture of its state centred and nothing else: no
// face, frame or padding of the toolkit's button around it.
TEST_F(ControlsTest, ImageButtonShowsThePictureOfItsStateAlone) {
    ASSERT_TRUE(
        AddImageSource("image 9301\nRRRR\nRRRR\nRRRR\nRRRR\nend\n"
                       "image 9302\nGGGG\nGGGG\nGGGG\nGGGG\nend\n"));
    Button b;
    ASSERT_TRUE(b.Create("button", "Text", style::Child | style::Visible | style::PushButton,
                         {10, 10, 34, 26}, &host, 31));
    const std::uint32_t ground = WindowPixel(host, {5, 5});
    ASSERT_TRUE(SetButtonImages(b, 9301, 0, 0, 9302));
    EXPECT_EQ(WindowPixel(b, {12, 8}), Rgb(220, 0, 0));
    for (Point edge : {Point{0, 0}, Point{23, 15}, Point{2, 8}, Point{12, 1}})
        EXPECT_EQ(WindowPixel(b, edge), ground) << edge.x << "," << edge.y;
    b.Enable(false);
    EXPECT_EQ(WindowPixel(b, {12, 8}), Rgb(0, 150, 0));
    EXPECT_EQ(WindowPixel(b, {0, 0}), ground);
}

// An image file is registered at once and read when first used: a button shows its
// picture, its size is the file's, and a file that is no image is refused at once.
TEST_F(ControlsTest, ImageFileRegisteredIsShownWhenFirstUsed) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorla-images-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string red = (folder / "red.png").string();
    const std::string notImage = (folder / "note.png").string();
    ASSERT_TRUE(AddImageSource("image 9303\nRRRRRR\nRRRRRR\nRRRRRR\nRRRRRR\nend\n"));
    ASSERT_TRUE(SaveImage(9303, red));
    std::ofstream(notImage) << "not a picture";

    EXPECT_FALSE(AddImageFile(9304, (folder / "missing.png").string()));
    EXPECT_FALSE(AddImageFile(9304, notImage));
    EXPECT_FALSE(HasImage(9304));
    ASSERT_TRUE(AddImageFile(9304, red));
    EXPECT_TRUE(HasImage(9304));
    EXPECT_EQ(ImageSize(9304).cx, 6);
    EXPECT_EQ(ImageSize(9304).cy, 4);
    ASSERT_TRUE(AddImageFile(9305, red));
    Button b;
    ASSERT_TRUE(b.Create("button", "Text", style::Child | style::Visible | style::PushButton,
                         {10, 10, 34, 26}, &host, 32));
    ASSERT_TRUE(SetButtonImages(b, 9305, 0, 0, 0));
    EXPECT_EQ(WindowPixel(b, {12, 8}), Rgb(220, 0, 0));
    // A drawing registered later under the same id takes the file's place.
    ASSERT_TRUE(AddImageFile(9306, red));
    ASSERT_TRUE(AddImageSource("image 9306\nGG\nGG\nend\n"));
    EXPECT_EQ(ImageSize(9306).cx, 2);
    // A file removed before it was read is forgotten, and can be added again from elsewhere.
    const std::string moved = (folder / "moved.png").string();
    std::filesystem::copy_file(red, moved);
    ASSERT_TRUE(AddImageFile(9320, moved));
    std::filesystem::remove(moved);
    EXPECT_FALSE(HasImage(9320));
    ASSERT_TRUE(AddImageFile(9320, red));
    EXPECT_TRUE(HasImage(9320));
    EXPECT_EQ(ImageSize(9320).cx, 6);
    std::filesystem::remove_all(folder);
}

// A picture is read by the decoder its name's suffix names: reading PNG files loads none of
// the toolkit's decoder plugins (a reader that guesses asks each of them, loading all, at a
// start that shows a dozen pictures), and a file whose name says PNG but holds a BMP is
// still read by what its contents are. The files are written byte by byte: the toolkit's
// writer would load the plugins itself.
TEST_F(ControlsTest, PicturesAreReadByTheirSuffixAndStillByTheirContents) {
    // 5 by 3 pixels of red, as PNG and as a 24-bit BMP.
    static const char kPng[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x05\x00\x00\x00\x03"
        "\x08\x02\x00\x00\x00\xd4\x54\x52\xaf\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xb8\xc3\xc0\x80"
        "\x8c\x18\x08\xf0\x01\x42\x83\x0c\xe5\x1e\xf7\x95\x8d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
        "\x82";
    static const char kBmp[] =
        "\x42\x4d\x66\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x05\x00\x00\x00\x03\x00"
        "\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x30\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\xdc\x00\x00\xdc\x00\x00\xdc\x00\x00\xdc\x00\x00\xdc\x00\x00\x00"
        "\xdc\x00\x00\xdc\x00\x00\xdc\x00\x00\xdc\x00\x00\xdc\x00\x00\x00\xdc\x00\x00\xdc\x00\x00\xdc\x00"
        "\x00\xdc\x00\x00\xdc\x00";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorla-suffix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string png = (folder / "red.png").string();
    const std::string bmpNamedPng = (folder / "bitmap.png").string();
    std::ofstream(png, std::ios::binary).write(kPng, sizeof kPng - 1);
    std::ofstream(bmpNamedPng, std::ios::binary).write(kBmp, sizeof kBmp - 1);
    auto decoderPluginsLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find("/imageformats/") != std::string::npos)
                return true;
        return false;
    };
    ASSERT_FALSE(decoderPluginsLoaded()) << "something before this test in the process loaded them";
    // A picture that is not there is not looked for among the decoders.
    EXPECT_EQ(ImageFileSize((folder / "missing.png").string()).cx, 0);
    EXPECT_FALSE(AddImageFile(9307, (folder / "missing.bmp").string()));
    EXPECT_FALSE(decoderPluginsLoaded()) << "a missing picture loaded the decoders";
    EXPECT_EQ(ImageFileSize(png).cx, 5);
    ASSERT_TRUE(AddImageFile(9308, png));
    EXPECT_EQ(ImageSize(9308).cy, 3);
    Button b;
    ASSERT_TRUE(b.Create("button", "Text", style::Child | style::Visible | style::PushButton,
                         {10, 10, 34, 26}, &host, 33));
    ASSERT_TRUE(SetButtonImages(b, 9308, 0, 0, 0));
    EXPECT_EQ(WindowPixel(b, {12, 8}), Rgb(220, 0, 0));
    EXPECT_FALSE(decoderPluginsLoaded());
    const Size mislabelled = ImageFileSize(bmpNamedPng);
    EXPECT_EQ(mislabelled.cx, 5);
    EXPECT_EQ(mislabelled.cy, 3);
    ASSERT_TRUE(AddImageFile(9309, bmpNamedPng));
    ASSERT_TRUE(SetButtonImages(b, 9309, 0, 0, 0));
    EXPECT_EQ(WindowPixel(b, {12, 8}), Rgb(220, 0, 0));
    std::filesystem::remove_all(folder);
}

TEST_F(ControlsTest, ComboBoxSortsFindsAndToleratesBadIndexes) {
    ComboBox c;
    ASSERT_TRUE(c.Create("combobox", "", style::Child | style::Visible | style::ComboDropDownList | style::ComboSort,
                         {0, 0, 100, 100}, &host, 50));
    EXPECT_EQ(c.AddString("pear"), 0);
    EXPECT_EQ(c.AddString("apple"), 0);
    EXPECT_EQ(c.AddString("Plum"), 2);
    EXPECT_EQ(c.GetLBText(1), "pear");
    EXPECT_EQ(c.FindString(-1, "PL"), 2);
    EXPECT_EQ(c.FindStringExact(-1, "APPLE"), 0);
    EXPECT_EQ(c.FindString(-1, "kiwi"), -1);
    EXPECT_EQ(c.GetCurSel(), -1);
    EXPECT_EQ(c.SetCurSel(7), -1);
    EXPECT_EQ(c.GetLBText(-3), "");
    EXPECT_FALSE(c.SetItemData(3, 1));
    EXPECT_TRUE(c.SetItemData(2, 77));
    EXPECT_EQ(c.GetItemData(2), 77u);
    EXPECT_EQ(c.DeleteString(9), -1);
    c.SetCurSel(1);
    EXPECT_EQ(c.Text(), "pear");
    EXPECT_TRUE(host.notices.empty());  // code changes send no notices
    c.SetFocus();
    testing::PressKey(vk::Down);
    EXPECT_EQ(c.GetCurSel(), 2);
    EXPECT_EQ(host.Count(50, notify::ComboSelChange), 1);
}

TEST_F(ControlsTest, OwnerDrawnListBoxAsksItsParentForHeightsAndDrawing) {
    ListBox l;
    ASSERT_TRUE(l.Create("listbox", "",
                         style::Child | style::Visible | style::ListNotify | style::ListOwnerDrawVariable |
                             style::ListHasStrings,
                         {0, 0, 200, 200}, &host, 60));
    for (const char* s : {"one", "two", "three"}) {
        l.AddString(s);
    }
    EXPECT_EQ(host.measureCalls, 3);
    EXPECT_EQ(l.GetItemHeight(0), 10);
    EXPECT_EQ(l.GetItemHeight(2), 20);
    EXPECT_EQ(l.GetItemHeight(5), -1);
    l.Update();
    PumpWaitingMessages();
    EXPECT_FALSE(host.drawn.empty());
    EXPECT_EQ(l.SetCurSel(1), 1);
    EXPECT_EQ(host.Count(60, notify::ListSelChange), 0);
    Rect r = l.GetItemRect(2);
    EXPECT_EQ(r.Height(), 20);
    testing::ClickAt(l, {5, r.top + 2});
    EXPECT_EQ(l.GetCurSel(), 2);
    EXPECT_EQ(host.Count(60, notify::ListSelChange), 1);
    EXPECT_EQ(l.DeleteString(3), -1);
    EXPECT_EQ(l.DeleteString(0), 2);
    EXPECT_EQ(l.GetText(0), "two");
}

// An owner-drawn list that draws and measures its own lines and watches its scrolling.
class SelfDrawnList : public ListBox {
public:
    int measured = 0;
    int drawn = 0;
    std::vector<unsigned> scrolls;
    bool DrawItem(DrawItemRecord& r) override {
        ++drawn;
        r.dc->FillRect(r.rect, Rgb(255, 255, 255));
        return true;
    }
    bool MeasureItem(MeasureItemRecord& r) override {
        ++measured;
        r.itemHeight = 30;
        return true;
    }
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&ListBox::ClassMessageMap(), {MapMessage(msg::VScroll, &SelfDrawnList::OnScroll)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnScroll(WParam w, LParam) {
        scrolls.push_back(LowWord(w));
        return Default();
    }
};

TEST_F(ControlsTest, OwnerDrawnListDrawsItselfAndReportsItsScrolling) {
    SelfDrawnList l;
    ASSERT_TRUE(l.Create("listbox", "", style::Child | style::Visible | style::ListOwnerDrawVariable | style::VScroll,
                         {0, 0, 120, 100}, &host, 62));
    for (int i = 0; i < 20; ++i) {
        l.AddString("line");
    }
    EXPECT_EQ(l.measured, 20);
    EXPECT_EQ(host.measureCalls, 0);
    EXPECT_EQ(l.GetItemHeight(3), 30);
    l.Update();
    PumpWaitingMessages();
    EXPECT_GT(l.drawn, 0);
    EXPECT_TRUE(host.drawn.empty());
    testing::ScrollBar(l, sb::LineDown);
    EXPECT_EQ(l.scrolls, (std::vector<unsigned>{sb::LineDown, sb::EndScroll}));
    EXPECT_EQ(l.GetTopIndex(), 1);
    ScrollInfo info = l.GetScrollInfo();
    EXPECT_EQ(info.pos, 1);
    EXPECT_EQ(info.max, 19);
    testing::ScrollBar(l, sb::Bottom);
    info = l.GetScrollInfo();
    EXPECT_EQ(info.pos, info.max - info.page + 1);  // the bottom as the list counts it
}

// A list made with a horizontal scroll bar scrolls across as far as its extent says, and
// only once it is told; without the bar's style the extent scrolls nothing.
TEST_F(ControlsTest, ListScrollsAcrossToItsHorizontalExtent) {
    for (const bool withBar : {true, false}) {
        SCOPED_TRACE(withBar ? "with the bar" : "without");
        ListBox l;
        ASSERT_TRUE(l.Create("listbox", "",
                             style::Child | style::Visible | style::ListOwnerDrawFixed | style::ListHasStrings |
                                 style::VScroll | (withBar ? style::HScroll : 0u),
                             {0, 0, 120, 100}, &host, 63));
        l.AddString("a line");
        PumpWaitingMessages();
        EXPECT_FALSE(l.GetScrollInfo(false).shown);
        SetListHorizontalExtent(l, 600);
        EXPECT_EQ(ListHorizontalExtent(l), 600);
        l.Update();
        PumpWaitingMessages();
        const ScrollInfo across = l.GetScrollInfo(false);
        EXPECT_EQ(across.shown, withBar);
        if (withBar) {
            EXPECT_GE(across.max, 599);
        }
        // An extent within the list's width needs no bar.
        SetListHorizontalExtent(l, 50);
        PumpWaitingMessages();
        EXPECT_FALSE(l.GetScrollInfo(false).shown);
    }
}

// A long list waiting for a page keeps its layout: heights set meanwhile take their places
// once the last hold is given back, when the list is next asked or drawn.
TEST_F(ControlsTest, HeldListIsLaidOutOnceItsLastHoldEnds) {
    SelfDrawnList l;
    ASSERT_TRUE(l.Create("listbox", "", style::Child | style::Visible | style::ListOwnerDrawVariable | style::VScroll,
                         {0, 0, 120, 100}, &host, 63));
    ASSERT_EQ(AppendBlankItems(l, 100000, 100), 0);
    EXPECT_EQ(l.GetItemRect(1).top, 100);
    for (bool drawingToo : {false, true}) {
        SCOPED_TRACE(drawingToo ? "drawing held" : "layout held");
        const int height = drawingToo ? 30 : 20;
        auto hold = drawingToo ? HoldListDrawing : HoldListLayout;
        hold(l, true);
        hold(l, true);
        ASSERT_TRUE(SetItemHeights(l, 0, {height, height, height}));
        l.Invalidate();
        PumpWaitingMessages();
        EXPECT_EQ(l.GetItemRect(1).top, drawingToo ? 20 : 100);  // the layout before the hold
        hold(l, false);
        PumpWaitingMessages();
        EXPECT_EQ(l.GetItemRect(1).top, drawingToo ? 20 : 100);  // held once more
        hold(l, false);
        EXPECT_EQ(l.GetItemRect(1).top, height);
        EXPECT_EQ(l.GetItemRect(2).Height(), height);
        EXPECT_EQ(l.GetItemRect(3).top, 3 * height);
    }
}

// Items appended blank have the blank height until measured: measuring them to that
// height again changes nothing, and a later run of another blank height leaves them theirs.
TEST_F(ControlsTest, BlankItemsKeepTheirHeightThroughLaterRuns) {
    SelfDrawnList l;
    ASSERT_TRUE(l.Create("listbox", "", style::Child | style::Visible | style::ListOwnerDrawVariable | style::VScroll,
                         {0, 0, 120, 100}, &host, 64));
    ASSERT_EQ(AppendBlankItems(l, 5, 100), 0);
    EXPECT_EQ(l.GetItemHeight(0), 100);
    ASSERT_TRUE(SetItemHeights(l, 0, {100, 100, 40}));
    EXPECT_EQ(l.GetItemHeight(1), 100);
    EXPECT_EQ(l.GetItemHeight(2), 40);
    ASSERT_EQ(AppendBlankItems(l, 3, 50), 5);
    struct Case {
        int item;
        int top;
        int height;
    } cases[] = {{1, 100, 100}, {2, 200, 40}, {3, 240, 100}, {4, 340, 100}, {5, 440, 50}, {7, 540, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(l.GetItemHeight(c.item), c.height) << c.item;
        EXPECT_EQ(l.GetItemRect(c.item).top - l.GetItemRect(0).top, c.top) << c.item;
        EXPECT_EQ(l.GetItemRect(c.item).Height(), c.height) << c.item;
    }
    EXPECT_FALSE(SetItemHeights(l, 7, {10, 10}));  // past the end: nothing changes
    EXPECT_EQ(l.GetItemHeight(7), 50);
}

TEST_F(ControlsTest, MultipleSelectionList) {
    ListBox l;
    ASSERT_TRUE(l.Create("listbox", "", style::Child | style::Visible | style::ListMultipleSel, {0, 0, 100, 100}, &host, 61));
    for (const char* s : {"a", "b", "c"}) {
        l.AddString(s);
    }
    EXPECT_EQ(l.SetCurSel(0), -1);  // not for multiple selection
    l.SetSel(-1, true);
    EXPECT_EQ(l.GetSelCount(), 3);
    l.SetSel(1, false);
    EXPECT_EQ(l.GetSelItems(), (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace vorla::win

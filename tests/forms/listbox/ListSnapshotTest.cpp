// Renders a list (header, colours, a picture, a highlighted line, a right-to-left
// column) and its open tip, in both reading directions, so that their look can be
// checked by eye: the images go to VORLA_FORMS_SNAPSHOTS when it is set, else to the
// test's temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ListDialog.h"
#include "forms/BidiText.h"
#include "platform/win/WindowShapes.h"

using namespace vorla::win;

namespace {

// A 16 x 16 picture: a blue book with a yellow band, as a 24-bit BMP file.
void WritePicture(const std::filesystem::path& path) {
    // A BMP row must fill a multiple of four bytes; 16 pixels of 3 bytes make 48, so no padding is
    // written. Another width may need it.
    const int w = 16, h = 16, row = w * 3;
    const int size = 54 + row * h;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Writes the low byte first, as BMP wants: 822, the file size here, becomes 36 03 00 00 in
    // hexadecimal.
    auto put32 = [&bytes](int at, int v) {
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    // A positive height means the rows are stored from the bottom up, so the band at y 6 to 8
    // shows as rows 7 to 9 from the top, counted from 0.
    put32(22, h);
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::size_t at = static_cast<std::size_t>(54 + y * row + x * 3);
            bool band = y >= 6 && y <= 8;
            bytes[at] = static_cast<char>(band ? 0 : 200);       // blue
            bytes[at + 1] = static_cast<char>(band ? 220 : 60);  // green
            bytes[at + 2] = static_cast<char>(band ? 240 : 30);  // red
        }
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // list asks for it.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ListSnapshotTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
        std::filesystem::create_directories(root_ / "vorlacom" / "bmp");
        WritePicture(root_ / "vorlacom" / "bmp" / "book.bmp");
        // Appends, to keep settings already in the file. The two colours are those that Fill names
        // as C02 and C03.
        std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::app)
            << "[TextListBox]\nColorC02=200,000,000\nColorC03=000,128,000\n";
        const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
        out_ = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
    // Needs an open dialog. The column widths add up to 100 and are the same in the header and
    // each line.
    void Fill() {
        AListBox& l = List();
        l.SetHeaderFormat(MakeLine(
            {{8, "", "bitmap"}, {32, "Title"}, {25, "Author"}, {35, "\xD7\xA9\xD7\x9D"}}, "SNAP_LIST"));
        l.AddLine(MakeLine({{8, "book.bmp", "bitmap"},
                            {32, "The long way home##second edition"},
                            {25, "Smith, J.", "C02"},
                            {35, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"}},
                           "1"));
        // SetUp writes no missing.bmp, so this line covers a picture that can't be found.
        l.AddLine(MakeLine({{8, "missing.bmp", "bitmap"},
                            {32, "Short title"},
                            {25, "Jones", "C03"},
                            {35, "\xD8\xA7\xD9\x84\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8"}},
                           "2"));
        l.AddLine(MakeLine({{8, "book.bmp", "bitmap"},
                            {32, "A highlighted line that wraps over more than one line"},
                            {25, "Brown"},
                            {35, "abc"}},
                           "3"));
        // Indexes count from 0: this is the third line, added just above.
        l.SetLineValue(2, 1);
        l.AddLine(MakeLine({{8, " "}, {32, "Selected"}, {25, "Green"}, {35, "x"}}, "4"));
        l.SetCurSel(3);
        // Set after the selection, so the image starts at the first line even if selecting the
        // fourth scrolled the list.
        l.SetTopIndex(0);
    }
    // The reading direction must be set before the call, since Open builds the dialog here. A
    // failed ShowTip ends the run, while a failed save still lets the other images be made.
    void Shoot(const std::string& suffix) {
        Open();
        Fill();
        EXPECT_TRUE(SaveWindowImage(*dlg_, (out_ / ("AListBox" + suffix + ".png")).string()));
        AListBox& l = List();
        ASSERT_TRUE(l.Tip()->ShowTip(l.HeaderFormat(), l.LineAt(0), l.ClientToScreen(Point{40, 10})));
        EXPECT_TRUE(SaveWindowImage(*l.Tip(), (out_ / ("TextListTip" + suffix + ".png")).string()));
        l.Tip()->HideTip();
        // Near the screen's bottom-right corner the balloon turns above left of the mouse.
        Size screen = FullScreenSize();
        ASSERT_TRUE(l.Tip()->ShowTip(l.HeaderFormat(), l.LineAt(1), Point{screen.cx - 5, screen.cy - 5}));
        EXPECT_EQ(l.Tip()->Corner(), 3);
        EXPECT_TRUE(SaveWindowImage(*l.Tip(), (out_ / ("TextListTipCorner" + suffix + ".png")).string()));
        l.Tip()->HideTip();
    }
    std::filesystem::path out_;
};

TEST_F(ListSnapshotTest, LeftToRight) {
    Shoot("");
}

TEST_F(ListSnapshotTest, RightToLeft) {
    UseRightToLeft();
    // The suffix keeps these images apart from the left-to-right ones when both tests write to one
    // folder.
    Shoot("_rtl");
}

}  // namespace

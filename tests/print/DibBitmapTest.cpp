// Bitmap files: the kinds the tool bars use, and crafted ones that must be refused.
#include <random>

#include "PrintFixture.h"
#include "forms/CustomControlClass.h"
#include "platform/win/Template.h"
#include "platform/win/WindowClasses.h"
#include "print/jobs/DibBitmap.h"

namespace {

// Builds bitmap files byte by byte, sound ones and ones whose headers contradict their contents,
// and checks that DibBitmap reads the first kind and refuses the second. Two builders make the
// Windows and the OS/2 layout on top of small functions that store numbers with the low byte
// first, and tests then alter single fields. Random changes to good files follow, then reading
// from disk with its message boxes. The last test covers the window class for custom controls,
// whose registration is shared by the whole process and is therefore restored at the end.
void Put16(std::string& b, std::size_t at, unsigned v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// Writes the low byte first whatever the machine's own order. The string must already reach to at
// + 3, because the index is not checked.
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A Windows bitmap: file header, 40-byte info header, `colors` table entries, rows.
std::string WindowsBmp(int width, int height, int bits, std::uint32_t colorsUsed, std::uint32_t tableEntries,
                       std::uint32_t compression = 0) {
    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits are 72 bits, which rounds
    // up to 96 bits or 12 bytes.
    std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    std::size_t offset = 54 + tableEntries * 4;
    // A negative height means that the rows run from the top down, so their number is the absolute
    // value. Fields not set below stay zero.
    std::string b(offset + stride * static_cast<std::size_t>(std::abs(height)), '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<unsigned>(bits));
    Put32(b, 30, compression);
    // The stated colour count is separate from the entries really written, so a test can make the
    // header claim more than the file holds. Zero stands for the full table of the bit depth.
    Put32(b, 46, colorsUsed);
    for (std::uint32_t i = 0; i < tableEntries; ++i)
        Put32(b, 54 + i * 4, 0x00FF0000u | i);  // red, blue = index
    for (std::size_t i = offset; i < b.size(); ++i) b[i] = static_cast<char>(i % 7);
    return b;
}

std::string Os2Bmp(int width, int height, int bits) {
    std::uint32_t entries = bits <= 8 ? (1u << bits) : 0;
    std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    // The table begins after the 14-byte file header and the 12-byte info header, and its entries
    // have three bytes, without the fourth of the Windows layout.
    std::size_t offset = 26 + entries * 3;
    // Padded to at least 54 bytes, because shorter files are refused for their length alone. The 4
    // by 4 image at 4 bits needs 26 + 48 + 16 = 90 and gets no padding.
    std::string b(std::max<std::size_t>(offset + stride * static_cast<std::size_t>(height), 54), '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, 12);
    Put16(b, 18, static_cast<unsigned>(width));
    Put16(b, 20, static_cast<unsigned>(height));
    Put16(b, 22, 1);
    Put16(b, 24, static_cast<unsigned>(bits));
    for (std::uint32_t i = 0; i < entries; ++i) {
        b[26 + i * 3] = static_cast<char>(i);         // blue
        b[26 + i * 3 + 2] = static_cast<char>(0x80);  // red
    }
    return b;
}

TEST(DibBitmapTest, CraftedFilesAreReadOrRefusedWithoutReadingPastThem) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::uint32_t colors;
    };
    std::string big = WindowsBmp(4, 4, 8, 300, 300);
    std::string shortRows = WindowsBmp(16, 16, 24, 0, 0);
    // The last row lacks one byte, so a size check that is off by one would let this file through.
    shortRows.resize(shortRows.size() - 1);
    std::string notBm = WindowsBmp(2, 2, 24, 0, 0);
    notBm[0] = 'X';
    std::string badHeader = WindowsBmp(2, 2, 24, 0, 0);
    Put32(badHeader, 14, 64);
    std::string offsetPast = WindowsBmp(2, 2, 24, 0, 0);
    // The rows take 16 bytes, and this offset plus 16 is exactly 2^32. In 32-bit arithmetic the
    // end of the rows would wrap to 0 and seem to lie inside the file.
    Put32(offsetPast, 10, 0xFFFFFFF0u);
    std::string hugeColors = WindowsBmp(2, 2, 4, 0xFFFFFFFFu, 16);
    // Four bits can address 16 colours, so 17 are refused although the file really holds them.
    std::string tooManyFor4 = WindowsBmp(2, 2, 4, 17, 17);
    std::string hugeSize = WindowsBmp(2, 2, 24, 0, 0);
    // Row length times height does not fit in 32 bits, so a wrapped product could look small
    // enough for this tiny file.
    Put32(hugeSize, 18, 0x7FFFFFFF);
    Put32(hugeSize, 22, 0x7FFFFFFF);
    const Case cases[] = {
        {"256-colour", WindowsBmp(8, 8, 8, 0, 256), true, 256},
        {"24-bit without table", WindowsBmp(3, 5, 24, 0, 0), true, 0},
        {"top-down 32-bit", WindowsBmp(3, -5, 32, 0, 0), true, 0},
        {"1-bit", WindowsBmp(9, 3, 1, 0, 2), true, 2},
        {"16-bit", WindowsBmp(5, 2, 16, 0, 0), true, 0},
        {"4-bit OS/2", Os2Bmp(4, 4, 4), true, 16},
        {"fewer than 54 bytes", std::string("BM") + std::string(40, '\0'), false, 0},
        {"not BM", notBm, false, 0},
        {"header size 64", badHeader, false, 0},
        {"RLE", WindowsBmp(4, 4, 8, 0, 256, 1), false, 256},
        {"colours over 256", big, false, 0},
        {"colours-used 2^32-1", hugeColors, false, 0},
        {"17 colours at 4 bits", tooManyFor4, false, 0},
        {"short rows", shortRows, false, 0},
        {"bits offset past the end", offsetPast, false, 0},
        {"bit count 3", WindowsBmp(2, 2, 3, 0, 8), false, 0},
        {"huge size", hugeSize, false, 0},
    };
    for (const auto& c : cases) {
        DibBitmap dib;
        EXPECT_EQ(dib.Read(c.bytes), c.ok ? 1 : 0) << c.name << " " << dib.Reason();
        if (c.ok) {
            EXPECT_EQ(dib.Colors(), c.colors) << c.name;
            dib.CreateBitmap(nullptr);
            ASSERT_NE(dib.GetBitmap(), 0u) << c.name;
            auto first = dib.GetBitmap();
            // The handle must stay the same, or the first bitmap would be lost without being
            // freed.
            dib.CreateBitmap(nullptr);  // a second time changes nothing
            EXPECT_EQ(dib.GetBitmap(), first);
            EXPECT_EQ(vorla::win::BitmapSize(first).cx, dib.Width()) << c.name;
            vorla::win::DeleteBitmap(first);
        }
    }
    DibBitmap os2;
    ASSERT_EQ(os2.Read(Os2Bmp(4, 4, 4)), 1);
    EXPECT_TRUE(os2.IsOs2());
    ASSERT_EQ(os2.ColorTable().size(), 16u);
    // The three bytes become one number with red on top: red 0x80, green 0, blue 5.
    EXPECT_EQ(os2.ColorTable()[5], 0x800005u);
}

TEST(DibBitmapTest, RandomBytesNeverReadPastTheFile) {
    // With a fixed seed the generator gives the same sequence in every run, so a failing round can
    // be repeated.
    std::mt19937 random(43);
    const std::string seeds[] = {WindowsBmp(8, 8, 8, 0, 256), WindowsBmp(3, 5, 24, 0, 0), Os2Bmp(4, 4, 4)};
    for (int round = 0; round < 400; ++round) {
        std::string b = seeds[round % 3];
        int flips = 1 + static_cast<int>(random() % 8);
        // The bytes are changed before the file is cut, because the cut may leave it empty and a
        // remainder by zero is undefined.
        for (int i = 0; i < flips; ++i) b[random() % b.size()] = static_cast<char>(random());
        if (random() % 4 == 0)
            b.resize(random() % b.size());
        DibBitmap dib;
        // There is no expectation here. Both results are allowed, and the test passes by getting
        // through all rounds without a memory error.
        if (dib.Read(b) == 1) {
            dib.CreateBitmap(nullptr);
            vorla::win::DeleteBitmap(dib.GetBitmap());
        }
    }
}

class DibFileTest : public PrintFixture {};

TEST_F(DibFileTest, MissingAndBrokenFilesSayWhich) {
    auto path = (dir_.path() / "bad.bmp").string();
    std::ofstream(path, std::ios::binary)
        << "XM not a bitmap at all, long enough to be read as a header......";
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    int error = 0;
    DibBitmap missing((dir_.path() / "none.bmp").string(), nullptr, &error);
    EXPECT_EQ(error, -1);
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    DibBitmap broken(path, nullptr, &error);
    EXPECT_EQ(error, -1);
    EXPECT_EQ(broken.GetBitmap(), 0u);
    EXPECT_TRUE(script_->AllUsed());
    // A cancelled file chooser shows nothing.
    script_->AnswerFileChooser(std::nullopt);
    DibBitmap cancelled("", nullptr, &error);
    EXPECT_EQ(error, -1);
    EXPECT_TRUE(script_->AllUsed());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << WindowsBmp(2, 2, 24, 0, 0);
    DibBitmap good(path, nullptr, &error);
    // Success writes 0 and so replaces the -1 left by the calls before.
    EXPECT_EQ(error, 0);
    EXPECT_NE(good.GetBitmap(), 0u);
}

// --- The Custom class -------------------------------------------------------------------------

class CustomClassTest : public PrintFixture {};

TEST_F(CustomClassTest, ACustomControlOfATemplateHasTheClassLookAfterStartUp) {
    // Start-up may have registered the class already, so it is removed first and the next line is
    // sure to see a first registration.
    UnregisterCustomControlClass();
    EXPECT_NE(RegisterCustomControlClass(), 0);
    EXPECT_EQ(RegisterCustomControlClass(), 0);  // a second registration changes nothing
    WindowClassRecord record;
    FillWindowClass(record, "Custom");
    EXPECT_EQ(record.style, 16394u);
    EXPECT_EQ(record.background, 5);
    // The template source belongs to the process. As a static it is added once, even if the test
    // is repeated in the same run.
    static const bool added = vorla::win::Templates().AddSource(
        "custom class test",
        "dialog 9431 CustomClassHost 0 0 120 60\n  control \"Custom\" 501 \"\" 10 10 60 20\nend\n");
    ASSERT_TRUE(added);
    vorla::win::Dialog dlg(9431, nullptr);
    ASSERT_TRUE(dlg.CreateModeless());
    vorla::win::Window* custom = dlg.Child(501);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->ClassName(), "Custom");
    EXPECT_EQ(vorla::win::WindowCursor(*custom), vorla::win::ClassCursor::Arrow);
    // A window class gives its background as a system colour index plus one, so the 5 checked
    // above paints with colour 4.
    EXPECT_EQ(vorla::win::WindowPixel(*custom, {2, 2}), vorla::win::SystemColor(4));
    // The dialog goes first, because a class cannot be unregistered while a window of it still
    // exists.
    dlg.Destroy();
    EXPECT_TRUE(UnregisterCustomControlClass());
    EXPECT_FALSE(UnregisterCustomControlClass());
    // Leaves the class registered for the tests that follow.
    EXPECT_NE(RegisterCustomControlClass(), 0);
}

}  // namespace

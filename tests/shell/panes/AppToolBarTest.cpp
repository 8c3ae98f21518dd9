/*
 * Checks the command tool bar from its definition file to the fields laid over it. The first tests
 * cover the parsing of a definition line and the check on bitmap names; the next build an
 * installation and a profile folder and follow the file and the pictures through them. The last
 * group uses a small bar whose records reserve places for fields, makes the fields and compares
 * their rectangles with ButtonRect of the same record. There the text table has to be in place
 * before tips are built, and a bar has to be created before its fields.
 */
#include <filesystem>
#include <fstream>

#include "PanesFixture.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "shell/AppToolBar.h"

namespace {

// Lays out a definition line in fixed columns: bar from 0, command from 31, bitmap from 72. resize
// cuts as well as pads, so a bar name longer than 31 characters loses its end here.
std::string Line(const std::string& bar, const std::string& command, const std::string& bitmap) {
    std::string line = bar;
    line.resize(31, ' ');
    line += command;
    line.resize(72, ' ');
    return line + bitmap;
}

// A one-pixel 24-bit bitmap file.
std::string OnePixelBitmap() {
    const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                   40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                   4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0x80, 0x40, 0x20, 0};
    // The length is given because the bytes contain zeros; a string built from the pointer alone
    // would end at the first one.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

TEST(TBarBmpLineTest, FixedColumns) {
    const auto parsed = ParseTBarBmpLine(Line("GeneralCommandsBar", "EXIT", "Exit.bmp") + "   \r");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->bar, "GeneralCommandsBar");
    EXPECT_EQ(parsed->command, "EXIT");
    EXPECT_EQ(parsed->bitmap, "Exit.bmp");
    EXPECT_FALSE(ParseTBarBmpLine(""));
    EXPECT_FALSE(ParseTBarBmpLine("! a comment"));
    // A line is read to 99 characters: an over-long bitmap name is cut there.
    const auto longLine = ParseTBarBmpLine(Line("Bar", "EXIT", std::string(60, 'x')));
    ASSERT_TRUE(longLine);
    EXPECT_EQ(longLine->bitmap, std::string(20, 'x'));
    // Short lines give empty fields, never a read past them.
    const auto shortLine = ParseTBarBmpLine("Bar");
    ASSERT_TRUE(shortLine);
    EXPECT_EQ(shortLine->command, "");
}

TEST(TBarBmpLineTest, BitmapNamesStayInTheirFolder) {
    struct Case {
        const char* name;
        const char* file;
    };
    // A bare file name passes. Either kind of slash, a drive colon, the parent folder, an empty
    // name and the 21 letters of the last case lead to Def.bmp, so a name from the definition file
    // is not followed into another folder.
    const Case cases[] = {
        {"Exit.bmp", "Exit.bmp"},    {"../../etc/passwd", "Def.bmp"},
        {"sub/Exit.bmp", "Def.bmp"}, {"sub\\Exit.bmp", "Def.bmp"},
        {"..", "Def.bmp"},           {"", "Def.bmp"},
        {"C:Exit.bmp", "Def.bmp"},   {"ABCDEFGHIJKLMNOPQRSTU", "Def.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolBarBitmapName(c.name), c.file) << c.name;
    }
}

class AppToolBarTest : public PanesFixture {
  protected:
    void SetUp() override {
        PanesFixture::SetUp();
        install_ = root_ / "install";
        profile_ = root_ / "profile";
        // The folders are made first, as an output stream does not create a missing folder and the
        // files below would silently not be written.
        std::filesystem::create_directories(install_ / "vorlacom" / "tab");
        std::filesystem::create_directories(install_ / "vorlacom" / "TBarBmp");
        std::filesystem::create_directories(profile_ / "vorlacom" / "tab");
        ASSERT_TRUE(SetInstallRoot(install_.string()));
        ASSERT_TRUE(SetProfileDirectory(profile_.string()));
        // Def.bmp is no real picture either, yet it is the file fallen back on: the tests expect
        // its path whatever it holds.
        std::ofstream(install_ / "vorlacom" / "TBarBmp" / "Def.bmp") << "BM";
        std::ofstream(install_ / "vorlacom" / "TBarBmp" / "Exit.bmp", std::ios::binary) << OnePixelBitmap();
    }
    std::filesystem::path install_;
    std::filesystem::path profile_;
};

TEST_F(AppToolBarTest, TheInformationFieldsColourComesFromTheProgramIni) {
    std::filesystem::create_directories(install_ / "pelvo" / "tab");
    // A colour is three numbers of three digits each, parted by commas; text behind them is
    // ignored. 010,020,030 gives 10, 20, 30, while 1,2,3 is too narrow, 300 is above 255 and
    // letters are no number, and these fall back to red like a missing entry.
    struct Case {
        const char* value;  // null: no entry
        std::uint32_t colour;
    } cases[] = {
        {nullptr, vorla::win::Rgb(255, 0, 0)},
        {"000,128,255", vorla::win::Rgb(0, 128, 255)},
        {"010,020,030 trailing", vorla::win::Rgb(10, 20, 30)},
        {"1,2,3", vorla::win::Rgb(255, 0, 0)},
        {"300,000,000", vorla::win::Rgb(255, 0, 0)},
        {"abc,def,ghi", vorla::win::Rgb(255, 0, 0)},
    };
    // One bar a case, each its own section of the program ini.
    {
        // The stream lives in its own block so that the file is closed and complete before the
        // first colour is read.
        std::ofstream ini(install_ / "pelvo" / "tab" / "pelvo.ini", std::ios::trunc);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            ini << "[Bar" << i << "]\n";
            if (cases[i].value)
                ini << "FgColorDescript=" << cases[i].value << "\n";
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A null value is replaced in the message, since streaming a null character pointer is
        // undefined.
        EXPECT_EQ(ToolBarCaptionColour("Bar" + std::to_string(i)), c.colour) << (c.value ? c.value : "(none)");
    }
    EXPECT_EQ(ToolBarCaptionColour("OtherBar"), vorla::win::Rgb(255, 0, 0));
}

TEST_F(AppToolBarTest, TheInstallationsFileIsCopiedToTheProfileOnce) {
    const std::string text = Line("GeneralCommandsBar", "EXIT", "Exit.bmp") + "\n";
    std::ofstream(install_ / "vorlacom" / "tab" / "TBarBmp.dat") << text;
    CommandToolBar bar(kGeneralCommandsBar);
    // The one line is found on the installation's side, as the profile has no file yet; loading it
    // also leaves the copy checked below.
    EXPECT_EQ(bar.LoadButtonDefinitions(), 1);
    const auto copy = profile_ / "vorlacom" / "tab" / "TBarBmp.dat";
    ASSERT_TRUE(std::filesystem::exists(copy));
    std::ifstream in(copy);
    std::string read((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(read, text);
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST_F(AppToolBarTest, TheCopyNeverFollowsALink) {
    std::ofstream(install_ / "vorlacom" / "tab" / "TBarBmp.dat") << Line("Bar", "EXIT", "Exit.bmp") << "\n";
    const auto victim = root_ / "victim.txt";
    std::ofstream(victim) << "keep";
    // A dangling link where the copy goes: the profile has no readable file.
    std::filesystem::create_symlink(root_ / "nowhere" / "x", profile_ / "vorlacom" / "tab" / "TBarBmp.dat");
    CommandToolBar bar("Bar");
    // The dangling link counts as no file, so the line still comes from the installation; the link
    // itself must be gone afterwards and its target not created.
    EXPECT_EQ(bar.LoadButtonDefinitions(), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(profile_ / "vorlacom" / "tab" / "TBarBmp.dat"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "nowhere" / "x"));
    std::ifstream in(victim);
    std::string read((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(read, "keep");
}

TEST_F(AppToolBarTest, MissingFilesAndBitmaps) {
    CommandToolBar bar(kGeneralCommandsBar);
    EXPECT_EQ(bar.LoadButtonDefinitions(), 0);  // on neither side
    EXPECT_TRUE(bar.Records().empty());
    const std::string folder = (install_ / "vorlacom" / "TBarBmp").string();
    EXPECT_EQ(AppToolBar::ButtonImagePath("Exit.bmp"), folder + "/Exit.bmp");
    EXPECT_EQ(AppToolBar::ButtonImagePath("Missing.bmp"), folder + "/Def.bmp");
    EXPECT_EQ(AppToolBar::ButtonImagePath("../tab/TBarBmp.dat"), folder + "/Def.bmp");
    // A file that holds no picture is no better than a missing one.
    std::ofstream(install_ / "vorlacom" / "TBarBmp" / "Broken.bmp") << "BM";
    EXPECT_EQ(AppToolBar::ButtonImagePath("Broken.bmp"), folder + "/Def.bmp");
}

// --- Embedded fields and their tool tips ---------------------------------------------------------

#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Controls.h"
#include "platform/win/TestInput.h"

namespace {

// A bar with the Go button and the places of the edit, information, expand and bitmap
// fields.
class FieldPlacesBar : public AppToolBar {
  public:
    explicit FieldPlacesBar(bool withPlaces) : AppToolBar("FieldBar", false), withPlaces_(withPlaces) {}

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override {
        records.push_back({32769, "Go.bmp", 0, 0, 0, true});
        if (!withPlaces_)
            return;
        // The size is taken before the record is added, so the third value equals the record's own
        // index: edit 1, expand edit 2, information 3, bitmap 4, combo 5. The tests pass these
        // indexes to ButtonRect, so a change of order here has to be followed there.
        for (int id : {kEditFieldId, kExpandFieldId, kInfoFieldId, kBitmapFieldId, kComboFieldId})
            records.push_back({id, "", static_cast<int>(records.size()), 0, 1, false});
    }

  private:
    bool withPlaces_;
};

}  // namespace

class AppToolBarFieldsTest : public AppToolBarTest {
  protected:
    void SetUp() override {
        AppToolBarTest::SetUp();
        std::filesystem::create_directories(install_ / "vorlacom" / "tab" / "eng");
        std::ofstream(install_ / "vorlacom" / "tab" / "eng" / "window.dat")
            << Id("FieldBar.ToolTip.Info") << "Library logo\n"
            << Id("FieldBar.ToolTip.Patron") << "Patron's id or barcode\n";
        // Made after window.dat is written and then set as the current table, so that the tips are
        // looked up in this test's texts.
        texts_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(texts_.get());
    }
    void TearDown() override {
        // The global pointer is cleared while texts_ still owns the table; the table itself goes
        // with the fixture object.
        vorla::SetTextTable(nullptr);
        AppToolBarTest::TearDown();
    }
    static std::string Id(std::string id) {
        // The text of a window.dat line starts at column 41, so the identifier is padded to that
        // width.
        id.resize(41, ' ');
        return id;
    }
    std::unique_ptr<vorla::TextTable> texts_;
};

TEST_F(AppToolBarFieldsTest, FieldsSitOverTheirPlacesAndTakeTheirTexts) {
    FieldPlacesBar bar(true);
    ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
    VorlaEdit* edit = bar.CreateEditField(10, true, 0);
    ToolBarExpandEdit* expand = bar.CreateExpandEditField(12, 0, false, -1);
    ToolBarTextLabel* info = bar.CreateInfoField();
    vorla::win::Static* bitmap = bar.CreateBitmapField(AppToolBar::ButtonImagePath("Exit.bmp"));
    ASSERT_TRUE(edit && expand && info && bitmap);
    EXPECT_EQ(bar.GetFieldWindow(AppToolBar::kEditFieldId), edit);
    // A place alone is not enough: the combo field has one in the records but was not made here.
    EXPECT_EQ(bar.GetFieldWindow(AppToolBar::kComboFieldId), nullptr);
    // Each field has its own place, left to right in the records' order, after Go.
    ASSERT_GT(bar.ButtonRect(0).Width(), 0);
    EXPECT_GE(edit->WindowRect().left - bar.WindowRect().left, bar.ButtonRect(0).right);
    // In whole pixels, right < left + 1 is the same as right <= left, so neighbours may touch but
    // not overlap.
    EXPECT_LT(edit->WindowRect().right, expand->WindowRect().left + 1);
    EXPECT_LE(expand->WindowRect().right, info->WindowRect().left);
    // The upper-case edit turns what is typed into capitals.
    edit->SetFocus();
    vorla::win::testing::TypeText("ab1");
    EXPECT_EQ(edit->Text(), "AB1");

    // The first text goes to both edits and the second to the information field.
    bar.SetFieldText("P123", "Mary Smith");
    EXPECT_EQ(edit->Text(), "P123");
    EXPECT_EQ(expand->Text(), "P123");
    EXPECT_EQ(info->Text(), "Mary Smith");
    bar.SetFieldText(nullptr, nullptr);  // absent texts empty the fields
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(expand->Text(), "");
    EXPECT_EQ(info->Text(), "");

    // Disabled, the edits keep their text but take no typing.
    bar.SetFieldText("P9", "");
    bar.EnableFields(false);
    EXPECT_TRUE(edit->IsReadOnly());
    EXPECT_TRUE(expand->IsReadOnly());
    // The field is given the focus before the typing, so the unchanged P9 is due to the read-only
    // state.
    edit->SetFocus();
    vorla::win::testing::TypeText("x");
    EXPECT_EQ(edit->Text(), "P9");
    bar.EnableFields(true);
    EXPECT_FALSE(edit->IsReadOnly());

    // The return value tells whether there was an edit to change: 1 here, 0 on the bar without
    // fields in the next test.
    EXPECT_EQ(bar.SetEditUpperCase(false), 1);
    EXPECT_EQ(edit->Style() & vorla::win::style::EditUpperCase, 0u);
}

TEST_F(AppToolBarFieldsTest, ABarWithoutPlacesMakesNoFields) {
    // A field needs a record with its own id to sit over; with none there, the create calls return
    // null, and a caller has to check for it.
    FieldPlacesBar bar(false);
    ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
    EXPECT_EQ(bar.CreateEditField(10, false, 0), nullptr);
    EXPECT_EQ(bar.CreateInfoField(), nullptr);
    EXPECT_EQ(bar.CreateExpandEditField(10, 0, false, -1), nullptr);
    EXPECT_EQ(bar.CreateBitmapField("Def.bmp"), nullptr);
    EXPECT_EQ(bar.CreateComboField("", "Branches", "", 0, AExpand_Combo::kNoFirstEntry), nullptr);
    EXPECT_EQ(bar.SetEditUpperCase(true), 0);
    bar.SetFieldText("x", "y");  // nothing to fill, nothing breaks
    bar.EnableFields(false);
}

TEST_F(AppToolBarFieldsTest, ToolTipsComeFromWindowDat) {
    FieldPlacesBar bar(true);
    ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
    VorlaEdit* edit = bar.CreateEditField(10, false, 0);
    vorla::win::Static* bitmap = bar.CreateBitmapField(AppToolBar::ButtonImagePath("Exit.bmp"));
    ASSERT_TRUE(edit && bitmap);
    ASSERT_EQ(bar.RebuildToolTips(), 1);
    EXPECT_TRUE(bar.ToolTips().IsActive());
    EXPECT_EQ(bar.ToolTips().MaxTipWidth(), vorla::win::WorkAreaRect().Width());
    // This tip needs no SetToolTip: the bar's name and the key Info make up the identifier
    // FieldBar.ToolTip.Info in window.dat.
    EXPECT_EQ(bar.ToolTips().GetText(*bitmap, AppToolBar::kBitmapFieldId), "Library logo");
    bar.SetToolTip("Patron", AppToolBar::kEditFieldId);
    EXPECT_EQ(bar.ToolTips().GetText(*edit, AppToolBar::kEditFieldId), "Patron's id or barcode");
    // A language change recomputes them, the added one included.
    bar.Send(vorla::win::msg::LanguageChanged, 0, 0);
    EXPECT_EQ(bar.ToolTips().GetText(*edit, AppToolBar::kEditFieldId), "Patron's id or barcode");
    EXPECT_EQ(bar.ToolTips().GetText(*bitmap, AppToolBar::kBitmapFieldId), "Library logo");
}

TEST_F(AppToolBarFieldsTest, TheComboFieldSitsOverItsPlaceWithRoomForItsList) {
    FieldPlacesBar bar(true);
    ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
    AExpand_Combo* combo = bar.CreateComboField("", "Branches", "", 0, AExpand_Combo::kEmptyEntry);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(bar.CreateComboField("", "Branches", "", 0, AExpand_Combo::kEmptyEntry), combo) << "made once";
    EXPECT_EQ(bar.GetFieldWindow(AppToolBar::kComboFieldId), combo);
    EXPECT_EQ(combo->GetCount(), 1);  // the empty first entry; no library, no rows
    const vorla::win::Rect place = bar.ButtonRect(5);
    const vorla::win::Rect r = combo->WindowRect();
    const vorla::win::Rect b = bar.WindowRect();
    EXPECT_EQ(r.left - b.left, place.left);
    EXPECT_EQ(r.top - b.top, place.top);
    // The window layer's combo box keeps its own height; its list drops down as a pop-up.
    EXPECT_GT(r.Height(), 0);
    // Disabled fields: the combo box takes no choice.
    bar.EnableFields(false);
    EXPECT_FALSE(combo->IsEnabled());
    bar.EnableFields(true);
    EXPECT_TRUE(combo->IsEnabled());
}

TEST_F(AppToolBarFieldsTest, AnExtraButtonWidthWidensTheButtonsAndMovesTheFields) {
    FieldPlacesBar bar(true);
    ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
    VorlaEdit* edit = bar.CreateEditField(10, false, 0);
    ASSERT_NE(edit, nullptr);
    bar.SetExtraButtonWidth(0);
    EXPECT_EQ(bar.ButtonRect(0).Width(), AppToolBar::kImageWidth + 8);
    EXPECT_EQ(bar.ButtonRect(0).Height(), AppToolBar::kImageHeight + 7);
    const int before = edit->WindowRect().left;
    bar.SetExtraButtonWidth(10);
    EXPECT_EQ(bar.ExtraButtonWidth(), 10);
    EXPECT_EQ(bar.ButtonRect(0).Width(), AppToolBar::kImageWidth + 8 + 10);
    // The field follows its place, which moved by the wider Go button.
    EXPECT_EQ(edit->WindowRect().left, before + 10);
    EXPECT_EQ(edit->WindowRect().left - bar.WindowRect().left, bar.ButtonRect(1).left);
    // The tips were made again.
    EXPECT_TRUE(bar.ToolTips().IsActive());
}

TEST_F(AppToolBarFieldsTest, AButtonTakesItsTipFromWindowDat) {
    FieldPlacesBar bar(true);
    ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
    ASSERT_EQ(bar.RebuildToolTips(), 1);
    // 32769 is the Go button's id from FillButtons. A button's tip is read from the bar with
    // ButtonTip, while a field's tip is asked for with the field's own window.
    bar.SetToolTip("Patron", 32769);
    EXPECT_EQ(bar.ButtonTip(32769), "Patron's id or barcode");
    // A language change keeps the owner's tip over the command's text.
    bar.Send(vorla::win::msg::LanguageChanged, 0, 0);
    EXPECT_EQ(bar.ButtonTip(32769), "Patron's id or barcode");
    // A tool the bar does not have is not kept.
    bar.SetToolTip("Info", 4711);
    EXPECT_EQ(bar.ButtonTip(4711), "");
}

// The frame gives a bar its width after the fields are made (the frame is maximised once
// the bars stand, a bar beside another takes part of the row, the user resizes the
// window): the fields go with their places, in both reading directions, and the
// information field still reaches the bar's end (its start right to left).
TEST_F(AppToolBarFieldsTest, TheFieldsFollowTheirPlacesWhenTheBarChangesWidth) {
    struct Case {
        bool rtl;
        int from, to;
    };
    // Each reading direction is run once growing and once shrinking, as a field could keep a stale
    // place in either case.
    const Case cases[] = {{false, 300, 390}, {false, 390, 250}, {true, 300, 390}, {true, 390, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rtl ? "right to left " : "left to right ") + std::to_string(c.from) + " to " +
                     std::to_string(c.to));
        FieldPlacesBar bar(true);
        ASSERT_TRUE(bar.CreateAppBar(parent_, 59421));
        bar.Move({0, 0, c.from, bar.BarHeight()});
        // The reading direction is set before the fields are made, so they start out at mirrored
        // places.
        if (c.rtl)
            bar.ModifyStyleEx(0, vorla::win::style::ExRtlReading);
        VorlaEdit* edit = bar.CreateEditField(10, false, 0);
        ToolBarExpandEdit* expand = bar.CreateExpandEditField(12, 0, false, -1);
        ToolBarTextLabel* info = bar.CreateInfoField();
        ASSERT_TRUE(edit && expand && info);
        // The last explicit layout call. After the Move that follows, the fields have to find
        // their new places by themselves.
        bar.ResizeFields();
        bar.Move({0, 0, c.to, bar.BarHeight()});
        // Guards the checks below, which compare with c.to and mean nothing if the bar did not
        // take that width.
        ASSERT_EQ(bar.ClientRect().Width(), c.to);
        const vorla::win::Rect b = bar.WindowRect();
        // Records: Go, then the edit's, the expand edit's and the information field's places.
        EXPECT_EQ(edit->WindowRect().left - b.left, bar.ButtonRect(1).left);
        EXPECT_EQ(expand->WindowRect().left - b.left, bar.ButtonRect(2).left);
        if (c.rtl) {
            EXPECT_GT(bar.ButtonRect(0).left, c.to / 2) << "the Go button at the bar's start";
            // Right to left, the field's free end is the left one: it reaches to within a pixel of
            // the bar's edge, and its right end stays on its place.
            EXPECT_LE(info->WindowRect().left - b.left, 1);
            EXPECT_EQ(info->WindowRect().right - b.left, bar.ButtonRect(3).right);
        } else {
            // Left to right it is the other way round: the field starts at its place and stretches
            // to one pixel before the bar's end, 389 for a width of 390.
            EXPECT_EQ(info->WindowRect().left - b.left, bar.ButtonRect(3).left);
            EXPECT_EQ(info->WindowRect().right - b.left, c.to - 1);
        }
    }
}

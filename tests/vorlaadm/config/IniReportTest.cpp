// The ini report: the comparisons as a table of file pairs, and the dialog headless with
// its applications, tabs, blocks and printing.
#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/IniReport.h"
#include "vorlaadm/config/ListPrinter.h"
#include "PdfText.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

using Rows = std::vector<IniDifference>;

// Each expected row is section, installed line and the copy's line; an empty side means the line
// is absent there. The key is the text before the =, so k=2 against k=1 makes one changed row,
// while "k =1" against k=1 makes two, because the blank belongs to the key. Keys before the first
// header are reported under an empty section.
TEST(IniReportCompare, SettingsFiles) {
    const struct {
        const char* name;
        const char* installed;
        const char* copy;
        Rows rows;
    } kCases[] = {
        {"identical", "[A]\nk=1\n", "[A]\nk=1\n", {}},
        {"changed value", "[A]\nk=2\n", "[A]\nk=1\n", {{"[A]", "k=2", "k=1"}}},
        {"removed key", "[A]\n", "[A]\nk=1\n", {{"[A]", "", "k=1"}}},
        {"added key", "[A]\nk=1\nn=5\n", "[A]\nk=1\n", {{"[A]", "n=5", ""}}},
        {"nothing trimmed", "[A]\nk =1\n", "[A]\nk=1\n", {{"[A]", "k =1", ""}, {"[A]", "", "k=1"}}},
        {"a leading blank is no header", " [B]\nk=1\n", "k=1\n", {}},
        {"a line starting with = is a key line", "=x\n", "=y\n", {{"", "=x", "=y"}}},
        {"a section of the copy only", "", "[Old]\n", {{"[Old]", "", ""}}},
        {"comments are not compared", "; one\nk=1\n", "; two\nk=1\n", {}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CompareSettingsFiles(c.installed, c.copy), c.rows) << c.name;
}

// The name fills the first 40 columns, column 41 is skipped, and the value begins at column 42. A
// shorter line is a name without a value, so added and removed entries look alike: the name with
// two empty sides, the installed file's first.
TEST(IniReportCompare, PrintFiles) {
    const std::string name(40, 'F');
    const struct {
        const char* name;
        std::string installed;
        std::string copy;
        Rows rows;
    } kCases[] = {
        {"a change after column 41", name + " 01 N P", name + " 02 N P", {{name, "01 N P", "02 N P"}}},
        {"a change in column 41 only", name + "X01 N P", name + " 01 N P", {}},
        {"comments on both sides", "! one\n" + name + " 01", "! two\n" + name + " 01", {}},
        {"added and removed", "Added 01\n", "Removed 02\n", {{"Added 01", "", ""}, {"Removed 02", "", ""}}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ComparePrintFiles(c.installed, c.copy), c.rows) << c.name;
}

// Sets up two applications, each beside a copy of its files in a folder ending in .sav. pelvo
// differs in a setting and vorlaadm in print.ini alone, so a test can tell the two kinds of
// comparison apart.
class IniReportTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        app_ = std::make_unique<AdminApp>();
        app_->ApplicationNames = {"pelvo", "vorlaadm"};
        app_->ApplicationDescriptions = {"Circulation", "Administration"};
        Write(root_ / "pelvo" / "tab" / "pelvo.ini", "[Loan]\nLogSize=500\n");
        Write(root_ / "pelvo.sav" / "tab" / "pelvo.ini", "[Loan]\nLogSize=400\n");
        Write(root_ / "vorlaadm" / "tab" / "print.ini", "ListPrint                                01 N P\n");
        Write(root_ / "vorlaadm.sav" / "tab" / "print.ini", "ListPrint                                02 N P\n");
        // Copied as it is, so the administration client's own settings show no difference.
        Write(root_ / "vorlaadm.sav" / "tab" / "vorlaadm.ini", Read(root_ / "vorlaadm" / "tab" / "vorlaadm.ini"));
        SetListPrintFile((root_ / "report.pdf").string());
    }
    void TearDown() override {
        // The print file is set through a free function and would outlive the fixture, so it is
        // cleared here.
        SetListPrintFile("");
        app_.reset();
        AdminFixture::TearDown();
    }
    // Works through mouse clicks, so the dialog's own handlers fill the list. Both numbers count
    // from 0; with two applications, 2 is the entry for all of them.
    static void Choose(Report& dialog, int application, int tab) {
        auto& list = *dynamic_cast<win::ListBox*>(dialog.Item(Report::kApplications));
        testing::ClickAt(list, win::Point{5, list.GetItemRect(application).top + 3});
        auto& tabs = *dynamic_cast<win::TabStrip*>(dialog.Item(Report::kTabs));
        const win::Rect r = tabs.GetItemRect(tab);
        testing::ClickAt(tabs, win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    std::unique_ptr<AdminApp> app_;
};

TEST_F(IniReportTest, BlocksByApplicationAndTabAndEnterPrints) {
    using R = std::vector<std::vector<std::string>>;
    // Nothing in the test switches the layout back, so the left-to-right pass has to come first.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        // Registered before DoModal, which runs it while the dialog is open and returns after
        // EndDialog.
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<Report&>(d);
            EXPECT_EQ((R{{"", "", ""}, {"", "", ""}, {"[Loan]", "LogSize=500", "LogSize=400"}}), dialog.Rows());
            Choose(dialog, 1, 0);  // the administration client: no settings change
            EXPECT_TRUE(dialog.Rows().empty());
            EXPECT_FALSE(dialog.Item(Report::kPrint)->IsEnabled());
            Choose(dialog, 1, 2);  // both files: print.ini's block with its title
            EXPECT_EQ((R{{"", "", ""},
                         {"\\vorlaadm\\Tab\\Print.ini", "", ""},
                         {"-----------------------------", "", ""},
                         {"ListPrint", "01 N P", "02 N P"}}),
                      dialog.Rows());
            Choose(dialog, 2, 0);  // All Applications
            EXPECT_EQ(dialog.Item(Report::kApplicationsTitle)->WindowRect().Width(), 120);
            ASSERT_GE(dialog.Rows().size(), 3u);
            EXPECT_EQ(dialog.Rows()[1][0], "\\pelvo\\Tab\\pelvo.ini");
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "ini-report-rtl.png" : "ini-report.png")).string()));
            // What gets printed is the list as last chosen, here that of all applications; the
            // texts looked for in the PDF depend on that choice.
            testing::PressKey(win::vk::Return);  // Enter prints
            d.EndDialog(win::cmd::Cancel);
        });
        // Removes the first pass's PDF, so the second pass cannot succeed by reading the old one.
        // On the first pass there is no file, and remove just returns false.
        std::filesystem::remove(root_ / "report.pdf");
        Report dialog(nullptr);
        dialog.DoModal();
        // The list as shown went to the list printer, with the report's header and page text.
        const std::string text = PdfText(root_ / "report.pdf");
        EXPECT_NE(text.find("Changes of the settings files"), std::string::npos) << text;
        EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
        EXPECT_NE(text.find("\\pelvo\\Tab\\pelvo.ini"), std::string::npos) << text;
        EXPECT_NE(text.find("LogSize=500"), std::string::npos) << text;
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

// A settings file that cannot be read is reported with the system's own reason, and its
// application is not offered.
TEST_F(IniReportTest, AnUnreadableSettingsFileIsReportedWithItsReason) {
    const struct {
        const char* name;
        bool folder;  // a folder where the file should be; else the file is missing
        const char* reason;
    } kCases[] = {{"missing", false, "No such file or directory"}, {"a folder", true, "Is a directory"}};
    for (const auto& c : kCases) {
        const fs::path settings = root_ / "pelvo" / "tab" / "pelvo.ini";
        // remove_all takes a file or a folder and accepts a missing path, so either case can
        // follow the other.
        fs::remove_all(settings);
        if (c.folder)
            fs::create_directories(settings);
        // The script keeps the boxes of earlier passes. The second pass starts with one recorded,
        // and erasing that one leaves its own box to be checked.
        const std::size_t shownBefore = script_->MessageBoxes().size();
        // Filled while the dialog is open and checked after it has closed; it stays 0, and fails
        // the test, if the dialog does not open.
        std::size_t offered = 0;
        script_->OnDialog([&](win::Dialog& d) {
            auto& list = *dynamic_cast<win::ListBox*>(d.Item(Report::kApplications));
            offered = static_cast<std::size_t>(list.GetCount());
            d.EndDialog(win::cmd::Cancel);
        });
        Report dialog(nullptr);
        dialog.DoModal();
        std::vector<std::string> boxes = BoxTexts();
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(shownBefore));
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << c.name << ": " << boxes[0];
        EXPECT_NE(boxes[0].find("pelvo.ini"), std::string::npos) << c.name;
        EXPECT_EQ(offered, 2u) << c.name;  // the administration client and "All Applications"
    }
}

}  // namespace
}  // namespace vorla::admin::test

// Printout files: choosing the target (new, replaced, appended, cancelled, too long), and
// the text and XML appends, every refusal leaving the target byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "platform/fs/Files.h"
#include "search/PrintoutFiles.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;

namespace {

class PrintoutFilesTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        folder_ = dir_.path() / "Папка печати";
        fs::create_directories(folder_);
        target_ = (folder_ / "out.txt").string();
        source_ = (dir_.path() / "printout.tmp").string();
    }
    static void Write(const std::string& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Read(const std::string& p) { return vorla::platform::ReadFile(p).value_or("<missing>"); }
    // The entries of the target's folder: nothing may be left beside the target.
    std::vector<std::string> FolderEntries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        return names;
    }
    fs::path folder_;
    std::string target_;
    std::string source_;
};

TEST_F(PrintoutFilesTest, ChoosingAFileNewReplacedAppendedCancelledOrTooLong) {
    std::string path;
    script_->AnswerFileChooser(std::nullopt);
    EXPECT_EQ(ChoosePrintoutFile(nullptr, path, "LIB01"), -1);
    ASSERT_EQ(script_->FileChoosers().size(), 1u);
    EXPECT_EQ(script_->FileChoosers()[0].defaultExtension, "txt");
    EXPECT_EQ(script_->FileChoosers()[0].fileName, "*.txt");

    // A new file in a Cyrillic folder: the path comes back as chosen.
    script_->AnswerFileChooser(target_);
    EXPECT_EQ(ChoosePrintoutFile(nullptr, path, "LIB01"), 1);
    EXPECT_EQ(path, target_);

    Write(target_, "old");
    const struct {
        int button;
        int result;
    } answers[] = {{vorla::win::cmd::Ok, 1}, {SaveFileOptionsDlg::kAppend, 15}, {vorla::win::cmd::Cancel, 2}};
    for (const auto& a : answers) {
        std::string shown;
        script_->AnswerFileChooser(target_);
        script_->OnDialog([&](Dialog& d) {
            shown = d.ItemText(SaveFileOptionsDlg::kMessage);
            d.SendCommand(a.button, 0, nullptr);
        });
        EXPECT_EQ(ChoosePrintoutFile(nullptr, path, "LIB01"), a.result);
        EXPECT_NE(shown.find(target_), std::string::npos) << shown;
    }

    // A path too long is refused whole, never cut to another place.
    const std::string tooLong = "/tmp/" + std::string(kMaxPrintoutPath, 'x') + ".txt";
    path = "unchanged";
    script_->AnswerFileChooser(tooLong);
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(ChoosePrintoutFile(nullptr, path, "LIB01"), -1);
    EXPECT_EQ(path, "unchanged");
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("too long"), std::string::npos);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(PrintoutFilesTest, TextAppendsToNewEmptyAndTextFiles) {
    Write(source_, "record 2\r\nrecord 3\r\n");
    EXPECT_EQ(AppendPrintoutFile(nullptr, target_, source_, 1), 1);  // a new file
    EXPECT_EQ(Read(target_), "record 2\r\nrecord 3\r\n");
    Write(target_, "");
    EXPECT_EQ(AppendPrintoutFile(nullptr, target_, source_, 1), 1);
    EXPECT_EQ(Read(target_), "record 2\r\nrecord 3\r\n");
    Write(target_, "record 1\n");
    EXPECT_EQ(AppendPrintoutFile(nullptr, target_, source_, 2), 1);
    EXPECT_EQ(Read(target_), "record 1\nrecord 2\r\nrecord 3\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.txt"});
}

TEST_F(PrintoutFilesTest, XmlAppendsReplaceTheClosingLineWithEitherLineEnd) {
    Write(source_, "<?xml version=\"1.0\"?>\n<collection>\n<record>B</record>\n</collection>\n");
    Write(target_, "<?xml version=\"1.0\"?>\n<collection>\n<record>A</record>\n</collection>\n\n");
    EXPECT_EQ(AppendPrintoutFile(nullptr, target_, source_, kXmlPrintoutFormat), 1);
    EXPECT_EQ(Read(target_), "<?xml version=\"1.0\"?>\n<collection>\n<record>A</record>\n<record>B</record>\n"
                             "</collection>\n");
    Write(target_, "<?xml version=\"1.0\"?>\r\n<collection>\r\n<record>A</record>\r\n</collection>\r\n");
    EXPECT_EQ(AppendXmlPrintoutFile(nullptr, target_, source_), 1);
    EXPECT_EQ(Read(target_), "<?xml version=\"1.0\"?>\r\n<collection>\r\n<record>A</record>\r\n"
                             "<record>B</record>\r\n</collection>\r\n");
    // Without an end of line after the closing element nothing of the line before is lost.
    Write(target_, "<collection>\n<record>A</record>\n</collection>");
    EXPECT_EQ(AppendXmlPrintoutFile(nullptr, target_, source_), 1);
    EXPECT_EQ(Read(target_), "<collection>\n<record>A</record>\n<record>B</record>\n</collection>\n");
    fs::remove(target_);
    EXPECT_EQ(AppendXmlPrintoutFile(nullptr, target_, source_), 1);
    EXPECT_EQ(Read(target_), Read(source_));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.txt"});
}

TEST_F(PrintoutFilesTest, EveryRefusalLeavesTheTargetByteForByte) {
    Write(source_, "<collection>\n<record>B</record>\n</collection>\n");
    const struct {
        const char* what;
        const char* target;
        int format;
        const char* message;
    } cases[] = {
        {"a text append to an XML file", "<?xml version=\"1.0\"?>\n<collection>\n</collection>\n", 1,
         "does not have the format"},
        {"an indented closing line", "<collection>\n<record>A</record>\n  </collection>\n", 4,
         "does not have the format"},
        {"no closing line", "<collection>\n<record>A</record>\n", 4, "does not have the format"},
        {"text after the closing line", "<collection>\n</collection>\n<!-- more -->\n", 4,
         "does not have the format"},
        {"a missing source", "plain text\n", 1, "cannot be opened"},
        {"a missing source for XML", "<collection>\n</collection>\n", 4, "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(target_, c.target);
        const std::string source = std::string(c.message).find("opened") != std::string::npos
                                       ? (dir_.path() / "absent.tmp").string()
                                       : source_;
        script_->AnswerMessageBox(vorla::win::cmd::Ok);
        EXPECT_EQ(AppendPrintoutFile(nullptr, target_, source, c.format), 0);
        EXPECT_EQ(Read(target_), c.target);
        ASSERT_FALSE(script_->MessageBoxes().empty());
        EXPECT_NE(script_->MessageBoxes().back().text.find(c.message), std::string::npos)
            << script_->MessageBoxes().back().text;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.txt"});
    }
    // A failed append never creates the target.
    fs::remove(target_);
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(AppendPrintoutFile(nullptr, target_, (dir_.path() / "absent.tmp").string(), 1), 0);
    EXPECT_FALSE(fs::exists(target_));
}

}  // namespace

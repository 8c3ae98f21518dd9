// The hidden print browser: printer redirection around the print command, the print
// dialog only with the set-up flag, save-as through the modal runner, refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/PrinterSettings.h"
#include "platform/win/TestInput.h"
#include "print/PrintFixture.h"
#include "print/jobs/PrintBrowser.h"

namespace fs = std::filesystem;

class PrintBrowserTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        page_ = (temp_ / "page.html").string();
        std::ofstream(page_) << "<html><body><p>Overdue notice</p></body></html>";
        pdf_ = dir_.path() / "default.pdf";
        vorla::win::SetDefaultPrinterFile(pdf_.string());
        ASSERT_TRUE(browser_.CreateHidden());
    }
    void TearDown() override {
        vorla::win::SetPageSetupPrinter(std::nullopt);
        vorla::win::SetDefaultPrinterName("");
        vorla::win::SetDefaultPrinterFile("");
        PrintFixture::TearDown();
    }
    std::string page_;
    fs::path pdf_;
    PrintBrowser browser_;
};

TEST_F(PrintBrowserTest, PrinterIsRedirectedOnlyForThePrintCommand) {
    // With a page-setup printer it is the one redirected (cut at its comma) and put back.
    vorla::win::SetPageSetupPrinter("Front Desk");
    std::string name = "Lab Printer,winspool,Ne01:";
    ASSERT_TRUE(browser_.SetPageSetupPrinter(name));
    EXPECT_EQ(name, "Lab Printer");
    EXPECT_EQ(vorla::win::PageSetupPrinter(), "Lab Printer");
    browser_.RestorePrinter();
    EXPECT_EQ(vorla::win::PageSetupPrinter(), "Front Desk");
    // Without one, the default printer carries it while the print runs.
    vorla::win::SetPageSetupPrinter(std::nullopt);
    vorla::win::SetDefaultPrinterName("Front Desk");
    EXPECT_TRUE(browser_.PrintFile(page_, false, 0, "Lab Printer"));
    EXPECT_EQ(vorla::win::DefaultPrinterName(), "Front Desk");
    // An empty printer touches nothing.
    browser_.SetPrinter("");
    EXPECT_EQ(vorla::win::DefaultPrinterName(), "Front Desk");
    EXPECT_EQ(vorla::win::PageSetupPrinter(), std::nullopt);
}

TEST_F(PrintBrowserTest, SetUpZeroPrintsWithoutAskingAndSaveAsWrites) {
    EXPECT_TRUE(browser_.PrintFile(page_, false, 0, ""));
    EXPECT_TRUE(script_->FileChoosers().empty());
    EXPECT_GT(fs::file_size(pdf_), 0u);
    fs::path saved = dir_.path() / "saved.html";
    script_->AnswerFileChooser(saved.string());
    EXPECT_TRUE(browser_.PrintFile(page_, true, PrintBrowser::kSaveAsCommand, "Lab"));
    EXPECT_EQ(Read(saved), Read(page_));
}

TEST_F(PrintBrowserTest, MissingFilesFailAtOnceAndEnterDoesNotClose) {
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_FALSE(browser_.PrintFile((temp_ / "gone.html").string(), false, 0, ""));
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("gone.html"), std::string::npos);
    browser_.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
    EXPECT_TRUE(browser_.IsWindow());
}

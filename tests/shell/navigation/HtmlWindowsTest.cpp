/*
 * Drives the media link dialog, the flying message window and the local help page on a started
 * frame. A recording launcher stands in for the outside browser, so a test reads back which
 * addresses were handed over, while the script answers dialogs and message boxes. Answers are
 * queued before the call that needs them, since a modal call returns only when its window has
 * ended.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include "FrameFixture.h"
#include "shell/HtmlWindows.h"

namespace {

class HtmlWindowsTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
        // The launcher holds this fixture's pointer, so TearDown takes it out again before the
        // fixture goes.
        MediaLinkDlg::SetBrowserLauncher([this](const std::string& url) {
            launched_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        MediaLinkDlg::SetBrowserLauncher(nullptr);
        FrameFixture::TearDown();
    }
    // Runs the dialog for the address and closes it.
    void Open(const std::string& url) {
        script_->OnDialog([](vorla::win::Dialog& d) { d.EndDialog(2); });
        MediaLinkDlg dialog(frame_.get(), "SearchFull", url);
        dialog.DoModal();
    }
    std::vector<std::string> launched_;
};

TEST_F(HtmlWindowsTest, OnlyWebAddressesAreOpenable) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"http://media.example.org/a.mp3", true}, {"HTTPS://media.example.org/v", true},
        {"file:///etc/passwd", false},             {"javascript:alert(1)", false},
        {"http://", false},                         {"http://a\nb", false},
        {"", false},                                {"ftp://host/file", false},
    };
    // The scheme is matched without regard to case; an address with nothing behind the slashes or
    // with a line break in it fails.
    for (const auto& c : cases) EXPECT_EQ(MediaLinkDlg::IsOpenableAddress(c.url), c.openable) << c.url;
}

TEST_F(HtmlWindowsTest, AWebAddressGoesToTheOutsideBrowserAndAFileIsRefused) {
    const size_t before = script_->MessageBoxes().size();
    Open("https://media.example.org/cover.jpg");
    EXPECT_EQ(launched_, (std::vector<std::string>{"https://media.example.org/cover.jpg"}));
    EXPECT_EQ(script_->MessageBoxes().size(), before);
    // The refusal raises a message box, so its answer has to be waiting before the dialog runs.
    script_->AnswerMessageBox(1);
    Open("file:///etc/passwd");
    EXPECT_EQ(launched_.size(), 1u);
    ASSERT_EQ(script_->MessageBoxes().size(), before + 1);
    EXPECT_NE(script_->MessageBoxes().back().text.find("file:///etc/passwd"), std::string::npos);
}

TEST_F(HtmlWindowsTest, TheFlyingMessageShowsFiveTrimmedLines) {
    const auto path = dir_.path() / "flying.txt";
    // Seven lines, two more than the window has. Binary mode keeps the "\r\n" as written, so the
    // trimming has both blanks and a carriage return to cut; the empty third line must keep its
    // place.
    std::ofstream(path, std::ios::binary) << "Printing   \r\nline 2\n\nline 4\nline 5\nline 6\n" << std::string(150, 'x');
    const auto lines = FlyingMsgDlg::ReadLines(path.string());
    EXPECT_EQ(lines, (std::array<std::string, 5>{"Printing", "line 2", "", "line 4", "line 5"}));
    FlyingMsgDlg window(frame_.get());
    ASSERT_TRUE(window.CreateModeless());
    window.SetLines(lines);
    EXPECT_EQ(window.Item(FlyingMsgDlg::kLineIds[0])->Text(), "Printing");
    EXPECT_EQ(window.Item(FlyingMsgDlg::kLineIds[4])->Text(), "line 5");
    window.Destroy();
}

TEST_F(HtmlWindowsTest, TheDisplayViewShowsItsLocalPage) {
    const auto page = dir_.path() / "help.html";
    std::ofstream(page, std::ios::binary) << "<html><body><p>Service help</p></body></html>";
    HtmlDisplayView view;
    view.SetUrl(page.string());
    ASSERT_TRUE(view.CreateView(*frame_, 2320, {0, 0, 300, 200}));
    EXPECT_NE(view.PlainText().find("Service help"), std::string::npos);
    view.Destroy();
}

}  // namespace

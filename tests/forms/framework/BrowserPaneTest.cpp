// Browser panes, their temporary files and printing, the tabbed browser's labels and
// server files, and the picture control against the stand-in server's file service.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FormViewFixture.h"
#include "TestImages.h"
#include "core/ServiceRouter.h"
#include "forms/APictureCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/AWebBrowser2.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "print/PrintManager.h"
#include "support/ClientSession.h"
#include "support/FileBytes.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"

namespace fs = std::filesystem;
using vorla::win::Rect;

namespace {

class BrowserPaneTest : public FormViewFixture {
protected:
    void SetUp() override {
        // This test's own temporary folder: the panes' files are looked for there.
        temp_ = dir_.path() / "tmp";
        fs::create_directories(temp_);
        // The variable is set before the base fixture starts, so whatever looks up the temporary
        // folder from then on gets the private one.
        setenv("TMPDIR", temp_.c_str(), 1);
        FormViewFixture::SetUp();
        // The handler is in place before the server starts, so no request can arrive without it.
        server_.SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_.Start());
        // The line needs the address of the running server, so it is written after Start. The tab
        // folder has to exist by now, since a stream creates no folders, and the unnamed stream
        // closes here, so the file is complete before the router is made.
        std::ofstream(root_ / "vorlacom" / "tab" / "library.ini", std::ios::binary)
            << vorla::test::LibraryLine("Main Library", "LIB01", server_.ServerText()) << "\n";
        router_ = std::make_unique<vorla::ServiceRouter>();
        // This has to match the code in the library line above.
        frameServices_.currentLibrary = "LIB01";
    }
    void TearDown() override {
        // The router goes before the base fixture takes down what it set up, and TMPDIR stays set
        // until that is done.
        router_.reset();
        FormViewFixture::TearDown();
        unsetenv("TMPDIR");
    }
    // The ~Vorla files left in the print manager's temporary folder (below the private one).
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& f : fs::recursive_directory_iterator(temp_)) {
            if (f.path().filename().string().starts_with("~Vorla")) names.push_back(f.path().filename().string());
        }
        return names;
    }
    // Replaces the whole GuiSys.ini, so other settings in it are lost. A new value takes effect on
    // the next name even after names have been handed out, as the garbled counter below shows.
    void SetCounter(const std::string& value) {
        fs::create_directories(profile_ / "vorlacom" / "tab");
        std::ofstream(profile_ / "vorlacom" / "tab" / "GuiSys.ini") << "[Print]\nTempFileCounter=" << value << "\n";
    }

    fs::path temp_;
    // Declared before server_ and therefore destroyed after it, so the files outlive the server
    // that is given their handler.
    vorla::wire::StandInFiles files_;
    vorla::test::StandInServer server_;
    std::unique_ptr<vorla::ServiceRouter> router_;
};

// The result includes the dot.
std::string Extension(const std::string& path) { return fs::path(path).extension().string(); }

TEST_F(BrowserPaneTest, TheFirstHundredBytesTellAnXmlText) {
    struct Case {
        std::string text;
        const char* extension;
    };
    // The search is for xml in small letters within the first 100 bytes. After 97 blanks the word
    // fills bytes 98 to 100 and is still found; after 98 its last letter is byte 101 and the text
    // counts as HTML. Capitals do not count, and empty text is HTML.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><record/>", ".xml"},
        {"<html><body>XML in capitals</body></html>", ".html"},
        {std::string(97, ' ') + "xml", ".xml"},
        {std::string(98, ' ') + "xml", ".html"},
        {"", ".html"},
    };
    WebBrowserCtrl pane;
    ASSERT_TRUE(pane.Create(&frame_, 7, {0, 0, 300, 200}));
    for (const Case& c : cases) {
        pane.ShowText(c.text);
        const std::string& file = pane.CurrentTempFile();
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(Extension(file), c.extension) << c.text.substr(0, 20);
        EXPECT_EQ(vorla::test::ReadAll(file), c.text);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // The mask strips the file type bits; what remains must let the owner read and write and
        // nobody else do anything.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(pane.GetLocationURL(), "file://" + file);
        EXPECT_EQ(pane.GetReadyState(), 4);
    }
}

TEST_F(BrowserPaneTest, APaneKeepsOnlyItsLatestFileAndClosingEmptiesIt) {
    std::string first, second;
    {
        // The pane lives only in this inner scope, so the check after it sees what its destruction
        // leaves behind.
        WebBrowserCtrl pane;
        ASSERT_TRUE(pane.Create(&frame_, 7, {0, 0, 300, 200}));
        pane.ShowText("<p>first</p>");
        // The path is copied because the next ShowText gives the pane another file and removes
        // this one.
        first = pane.CurrentTempFile();
        pane.ShowText("<p>second</p>");
        second = pane.CurrentTempFile();
        EXPECT_FALSE(fs::exists(first));
        EXPECT_TRUE(fs::exists(second));
        EXPECT_NE(pane.PlainText().find("second"), std::string::npos);
        // Closing only empties the pane.
        pane.Send(vorla::win::msg::Close);
        EXPECT_TRUE(pane.IsWindow());
        EXPECT_EQ(pane.PlainText(), "");
        EXPECT_FALSE(fs::exists(second));
        // An emptied pane shows a fresh empty page, which again has a file of its own; that is the
        // one file counted next. It goes when the pane is destroyed.
        EXPECT_EQ(Extension(pane.CurrentTempFile()), ".html");
        EXPECT_EQ(TempFiles().size(), 1u);
    }
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(BrowserPaneTest, TemporaryNamesContinueTheCounterAndPassOverTakenNames) {
    // The next number is the stored one plus one, so this gives 1000000, the last before the
    // numbers start over.
    SetCounter("999999");
    std::string path;
    ASSERT_TRUE(PrintManager::NewTempHtmlFileName(path));
    EXPECT_EQ(fs::path(path).filename(), "~Vorla1000000.html");
    // After a million the numbers start again at 1; a name that is taken, by a file or a
    // link, is passed over, and the link's target is left alone.
    fs::path dir = fs::path(path).parent_path();
    vorla::test::WriteAll(dir / "~Vorla1.xml", "someone's");
    fs::path target = dir_.path() / "target";
    vorla::test::WriteAll(target, "keep");
    // Opening this name for writing would follow the link and overwrite the target, so the link
    // has to count as taken. With 1 taken by a file and 2 by the link, 3 is the next free number.
    fs::create_symlink(target, dir / "~Vorla2.xml");
    ASSERT_TRUE(PrintManager::NewTempXmlFileName(path));
    EXPECT_EQ(fs::path(path).filename(), "~Vorla3.xml");
    EXPECT_EQ(vorla::test::ReadAll(target), "keep");
    EXPECT_EQ(vorla::test::ReadAll(dir / "~Vorla1.xml"), "someone's");
    // A garbled counter starts again at 1 too.
    SetCounter("-5");
    // A name is taken only together with its extension: ~Vorla1.xml is still there, yet
    // ~Vorla1.html is free.
    ASSERT_TRUE(PrintManager::NewTempHtmlFileName(path));
    EXPECT_EQ(fs::path(path).filename(), "~Vorla1.html");
}

TEST_F(BrowserPaneTest, TwoLabelsGiveTwoTabs) {
    SampleForm& form = Open();
    // The click further down goes to the tab strip on this screen tab; the tests that do not click
    // leave the tab as it is.
    form.ScreenTabs()->SelectTab(1);
    ATabBrowser& display = form.Display();
    // A label runs from ##LABEL and a blank to the next ##, and the page's text from there to the
    // next label.
    display.SetHtmlText("##LABEL A##first##LABEL B##second");
    ASSERT_EQ(display.PageCount(), 2);
    // The reference is used across later SetHtmlText calls, which fill or empty this same strip
    // and do not replace it.
    ABrowseTabCtrl& strip = *display.TabStrip();
    ASSERT_EQ(strip.GetItemCount(), 2);
    EXPECT_EQ(strip.GetItemText(0), "A");
    EXPECT_EQ(strip.GetItemText(1), "B");
    EXPECT_EQ(display.PlainText(), "first");
    // The point is worked out from the tab's own rectangle, so the click lands in its middle
    // whatever width the label gives it.
    Rect tab = strip.GetItemRect(1);
    vorla::win::testing::ClickAt(strip, {tab.left + tab.Width() / 2, tab.top + tab.Height() / 2});
    EXPECT_EQ(display.PlainText(), "second");
    EXPECT_EQ(display.GetCurrentPageLabel(), "B");
    // An unknown label changes nothing; the page shown before stays.
    display.SelectPageByLabel("C");
    EXPECT_EQ(display.PlainText(), "second");
    display.SelectPageByLabel("A");
    EXPECT_EQ(display.PlainText(), "first");
    // Choosing a page by its label also moves the selection in the strip, so the two stay in step.
    EXPECT_EQ(strip.GetCurSel(), 0);
    // A text without labels shows whole, without tabs.
    display.SetHtmlText("<b>plain</b> text");
    EXPECT_EQ(display.PageCount(), 0);
    EXPECT_TRUE(strip.IsEmpty());
    EXPECT_EQ(display.PlainText(), "plain text");
    display.ClearPages();
    EXPECT_EQ(display.PlainText(), "");
}

TEST_F(BrowserPaneTest, DamagedLabelsStayInTheText) {
    SampleForm& form = Open();
    ATabBrowser& display = form.Display();
    std::string many;
    // Twenty-one labels are one more than the display accepts.
    for (int i = 1; i <= 21; ++i) many += "##LABEL T" + std::to_string(i) + "##text" + std::to_string(i);
    std::string longLabel;
    // Thirty characters make 60 bytes. The label is cut at 50 bytes, which is exactly 25
    // characters, so none is split.
    for (int i = 0; i < 30; ++i) longLabel += "\xC3\xA9";  // é, two bytes each
    struct Case {
        std::string text;
        std::vector<std::string> labels;
        std::string lastText;  // of the last page, or the whole text without pages
    };
    // Without a closing ## the first text has no label. In the second, the next ## after B two
    // already opens the label C, so B does not count. ::FILENAME= in the middle of a text is plain
    // text; the check at the end shows that no file was asked for.
    const Case cases[] = {
        {"##LABEL A first", {}, "##LABEL A first"},
        {"##LABEL A##one##LABEL B two##LABEL C##three", {"A", "C"}, "three"},
        {"intro ::FILENAME=/etc/passwd", {}, "intro ::FILENAME=/etc/passwd"},
        {"##LABEL " + longLabel + "##x", {longLabel.substr(0, 50)}, "x"},
    };
    for (const Case& c : cases) {
        display.SetHtmlText(c.text);
        std::vector<std::string> labels;
        for (int i = 0; i < display.PageCount(); ++i) labels.push_back(display.PageLabel(i));
        EXPECT_EQ(labels, c.labels) << c.text;
        if (!c.labels.empty()) {
            EXPECT_EQ(display.PageText(display.PageCount() - 1), c.lastText);
        } else {
            // Without labels there are no pages to ask for their text, so it is read from the file
            // the pane shows.
            EXPECT_EQ(vorla::test::ReadAll(display.CurrentTempFile()), c.lastText);
        }
    }
    // The label closed only past the next one stays in the text before it.
    display.SetHtmlText(cases[1].text);
    EXPECT_EQ(display.PageText(0), "one##LABEL B two");
    // Past the twentieth label the text stays with the last page.
    display.SetHtmlText(many);
    EXPECT_EQ(display.PageCount(), 20);
    EXPECT_EQ(display.PageText(19), "text20##LABEL T21##text21");
    EXPECT_TRUE(files_.Requests().empty());
}

TEST_F(BrowserPaneTest, AServerFileHoldsTheText) {
    files_.ServeFile("/exports/record.html", "##LABEL One##first##LABEL Two##second");
    SampleForm& form = Open();
    ATabBrowser& display = form.Display();
    // At the very start of the text, ::FILENAME= makes the display fetch that file from the server
    // and treat its content as the text, labels included.
    display.SetHtmlText("::FILENAME=/exports/record.html");
    ASSERT_EQ(display.PageCount(), 2);
    EXPECT_EQ(display.PageLabel(1), "Two");
    EXPECT_EQ(files_.Requests().size(), 1u);
    // The download is gone once read; only the page shown is left.
    EXPECT_EQ(TempFiles().size(), 1u);
    std::size_t leftovers = 0;
    for (const auto& f : fs::recursive_directory_iterator(temp_)) {
        // Files not named ~Vorla would be what is left of the download; folders are passed over
        // because the walk goes into them.
        if (f.is_regular_file() && !f.path().filename().string().starts_with("~Vorla")) ++leftovers;
    }
    EXPECT_EQ(leftovers, 0u);

    // A file the server refuses: the error is shown, the pane stays empty.
    files_.ServeRefusal("/exports/missing.html", "OPEN");
    // The answer has to be queued before the call, since the box opens and is answered while
    // SetHtmlText runs.
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    display.SetHtmlText("::FILENAME=/exports/missing.html");
    EXPECT_EQ(display.PageCount(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(display.PlainText(), "");
}

TEST_F(BrowserPaneTest, PrintingMakesAPdf) {
    WebBrowserCtrl pane;
    ASSERT_TRUE(pane.Create(&frame_, 7, {0, 0, 300, 200}));
    pane.ShowText("<h1>Loan receipt</h1><p>Due 12 March</p>");
    fs::path printed = dir_.path() / "printer.pdf";
    // Printing without a prompt goes to this file. The setting outlasts the pane, so the end of
    // the test clears it again.
    vorla::win::SetDefaultPrinterFile(printed.string());
    pane.ExecWB(AWebBrowser2::kCommandPrint, AWebBrowser2::kDontPromptUser);
    ASSERT_TRUE(fs::exists(printed));
    EXPECT_EQ(vorla::test::ReadAll(printed).substr(0, 4), "%PDF");
    // With the prompt the user names the file; cancelling prints nothing.
    fs::path chosen = dir_.path() / "chosen.pdf";
    script_->AnswerFileChooser(chosen.string());
    pane.ExecWB(AWebBrowser2::kCommandPrint, AWebBrowser2::kPromptUser);
    EXPECT_TRUE(fs::exists(chosen));
    // An empty answer stands for cancelling the file chooser. The file printed earlier is removed
    // first; otherwise its presence would prove nothing about this print.
    script_->AnswerFileChooser(std::nullopt);
    fs::remove(printed);
    pane.ExecWB(AWebBrowser2::kCommandPrint, AWebBrowser2::kPromptUser);
    EXPECT_FALSE(fs::exists(printed));
    // The page set-up turns the pages; cancelled, it leaves them.
    script_->OnDialog([](vorla::win::Dialog& d) {
        static_cast<vorla::win::Button*>(d.Item(6203))->Click();
        d.SendCommand(vorla::win::cmd::Ok, 0, d.Item(vorla::win::cmd::Ok));
    });
    pane.ExecWB(AWebBrowser2::kCommandPageSetup, AWebBrowser2::kPromptUser);
    EXPECT_TRUE(pane.Landscape());
    // The pane is landscape from the step before, which is what lets the last check show that a
    // choice dropped by Cancel does not reach it, so the two steps have to stay in this order.
    script_->OnDialog([](vorla::win::Dialog& d) {
        static_cast<vorla::win::Button*>(d.Item(6202))->Click();
        d.SendCommand(vorla::win::cmd::Cancel, 0, d.Item(vorla::win::cmd::Cancel));
    });
    pane.ExecWB(AWebBrowser2::kCommandPageSetup, AWebBrowser2::kPromptUser);
    EXPECT_TRUE(pane.Landscape());
    // The preview shows the document; its Print button asks for the PDF.
    fs::path previewed = dir_.path() / "previewed.pdf";
    script_->OnDialog([](vorla::win::Dialog& d) {
        auto* shown = dynamic_cast<vorla::win::HtmlView*>(d.Item(6210));
        // This leaves only the function, not the test; it guards the use of the pointer on the
        // next line.
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->PlainText().find("Loan receipt"), std::string::npos);
        d.SendCommand(6211, 0, d.Item(6211));
    });
    // The chooser opens from within the preview when the function above presses Print, so its
    // answer must be waiting before ExecWB is called.
    script_->AnswerFileChooser(previewed.string());
    pane.ExecWB(AWebBrowser2::kCommandPrintPreview, AWebBrowser2::kPromptUser);
    EXPECT_TRUE(fs::exists(previewed));
    // Each scripted answer must have been used up, which shows that the dialogs and choosers
    // really opened.
    EXPECT_TRUE(script_->AllUsed());
    vorla::win::SetDefaultPrinterFile({});
}

// --- Pictures ---------------------------------------------------------------------------

std::string TinyBitmap() { return SilhouetteBitmap(); }

// Adds a picture control, the default image it falls back on and two pictures on the server.
// Downloaded copies are looked for in the Picture folder below the profile.
class PictureTest : public BrowserPaneTest {
protected:
    void SetUp() override {
        BrowserPaneTest::SetUp();
        fs::create_directories(root_ / "vorlacom" / "bmp");
        // The file name is the one given to picture_ below and has to match it.
        vorla::test::WriteAll(root_ / "vorlacom" / "bmp" / "nophoto.bmp", TinyBitmap());
        files_.ServeFile("/photos/p1.bmp", TinyBitmap());
        files_.ServeFile("/photos/p2.bmp", TinyBitmap());
        ASSERT_TRUE(picture_.Create("picture", "", vorla::win::style::Child | vorla::win::style::Visible,
                                    {0, 0, 80, 100}, &frame_, 8));
    }
    fs::path PictureFolder() const { return profile_ / "pelvo" / "files" / "Picture"; }
    // As a member this is constructed before SetUp runs, when nophoto.bmp does not exist yet, so
    // the name is all it can take here; the file is there by the time Create is called.
    APictureCtrl picture_{"nophoto.bmp"};
};

TEST_F(PictureTest, OneDownloadPerPathAgainWithForceAndTheOldCopyGoes) {
    std::string server = server_.ServerText();
    EXPECT_EQ(picture_.ShowRemotePicture("/photos/p1.bmp", server, false), 1);
    EXPECT_TRUE(picture_.HasImage());
    EXPECT_TRUE(fs::exists(PictureFolder() / "p1.bmp"));
    // The same path without force is served from what is already there, so the request count stays
    // at 1. With force the third call downloads again although the path is unchanged.
    EXPECT_EQ(picture_.ShowRemotePicture("/photos/p1.bmp", server, false), 1);
    EXPECT_EQ(files_.Requests().size(), 1u);
    EXPECT_EQ(picture_.ShowRemotePicture("/photos/p1.bmp", server, true), 1);
    EXPECT_EQ(files_.Requests().size(), 2u);
    // Only the copy of the current picture is kept: the new one arrives and p1.bmp goes.
    picture_.ShowRemotePicture("/photos/p2.bmp", server, false);
    EXPECT_FALSE(fs::exists(PictureFolder() / "p1.bmp"));
    EXPECT_TRUE(fs::exists(PictureFolder() / "p2.bmp"));
    // No picture: the default image, and the copy goes.
    picture_.ShowRemotePicture("", server, false);
    EXPECT_TRUE(picture_.DefaultShown());
    EXPECT_TRUE(picture_.HasImage());
    EXPECT_FALSE(fs::exists(PictureFolder() / "p2.bmp"));
}

TEST_F(PictureTest, HostileNamesAreRefused) {
    // The part after the last slash is the file name for the local copy. These have none, name a
    // parent folder or begin with two dots, or contain a backslash or a control character.
    for (const char* path : {"/photos/", "/photos/..", "/photos/a\\b.bmp", "/photos/bad\x01.bmp", "..\\..\\evil.bmp",
                             "/photos/..hidden"}) {
        // Cleared before each path, so the default image has to come from this call and not from
        // the one before.
        picture_.Clear();
        EXPECT_EQ(picture_.ShowRemotePicture(path, server_.ServerText(), true), 0) << path;
        EXPECT_TRUE(picture_.DefaultShown()) << path;
    }
    // The names are turned down before the server is asked, even though force was given.
    EXPECT_TRUE(files_.Requests().empty());
    EXPECT_TRUE(APictureCtrl::IsAcceptableFileName("patron 0042.jpg"));
}

TEST_F(PictureTest, FilesThatCannotBeReadOrDecoded) {
    fs::path good = dir_.path() / "good.bmp";
    vorla::test::WriteAll(good, TinyBitmap());
    // The next check is that a missing file leaves an image in place, so there has to be one to
    // begin with.
    ASSERT_EQ(picture_.LoadPictureFile(good.string()), 1);
    // A missing file leaves the picture; one that is no image empties the control.
    EXPECT_EQ(picture_.LoadPictureFile((dir_.path() / "none.bmp").string()), 0);
    EXPECT_TRUE(picture_.HasImage());
    fs::path garbage = dir_.path() / "garbage.bmp";
    vorla::test::WriteAll(garbage, "BM not really");
    // Both failures return 0, so the result does not tell whether the old picture is still there;
    // HasImage does.
    EXPECT_EQ(picture_.LoadPictureFile(garbage.string()), 0);
    EXPECT_FALSE(picture_.HasImage());
    // A download the server refuses is shown once and leaves the control empty.
    files_.ServeRefusal("/photos/gone.bmp", "OPEN");
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(picture_.ShowRemotePicture("/photos/gone.bmp", server_.ServerText(), false), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // A refused download leaves no partial copy under the picture's name either.
    EXPECT_FALSE(fs::exists(PictureFolder() / "gone.bmp"));
}

TEST_F(PictureTest, TheLayerDecodesTheUsualFormats) {
    // BMP, PNG, JPEG and ICO files as the layer writes them; a GIF written by hand.
    vorla::win::Window source;
    ASSERT_TRUE(source.Create("static", "photo", vorla::win::style::Popup | vorla::win::style::Visible, {0, 0, 24, 24},
                              nullptr, 0));
    for (const char* ext : {".bmp", ".png", ".jpg", ".ico"}) {
        fs::path file = dir_.path() / (std::string("picture") + ext);
        // Only the window and the path are passed, so the extension is what selects the format
        // written.
        ASSERT_TRUE(vorla::win::SaveWindowImage(source, file.string())) << ext;
        // Without this, the image of the format before could make HasImage true.
        picture_.Clear();
        EXPECT_EQ(picture_.LoadPictureFile(file.string()), 1) << ext;
        EXPECT_TRUE(picture_.HasImage()) << ext;
    }
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                          "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                          43);
    fs::path file = dir_.path() / "picture.gif";
    vorla::test::WriteAll(file, gif);
    picture_.Clear();
    EXPECT_EQ(picture_.LoadPictureFile(file.string()), 1);
    source.Destroy();
}

}  // namespace

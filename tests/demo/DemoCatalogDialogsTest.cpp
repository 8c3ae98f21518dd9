// The cataloguing dialogs in the frame against a demo server: the index scan
// of a seeded record's 100 field merges a chosen heading, LOCATE finds the
// seeded record, LOAD_FILE opens a local record, and the printouts come from
// the library's code table. The scan list is pictured in both directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalog/editor/CatalogChoiceDialogs.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/LocateListDialog.h"
#include "catalog/editor/ScanListDialog.h"
#include "catalog/editor/VorlaKeyboard.h"
#include "clientstart/ClientStart.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "forms/DocumentDialogs.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "support/Snapshots.h"
#include "tests/catalog/CatalogDemoFrame.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using catalog::CatalogMainFrame;

// An editor that takes every command: the frame's own commands that need one
// are enabled.
class AnyEditor : public catalog::EditorCommandTarget {
  public:
    bool IsEditorVisible() const override { return true; }
    bool IsActionAllowed(int) const override { return true; }
    void OnEditorCommand(int) override {}
};

// SetUp builds a whole client environment and a test opens its own frame with StartFrame. Dialogs
// run modally, so a test queues its script_ handler before the call that opens the dialog and
// checks the results after that call returns.
class DemoCatalogDialogsTest : public vorla::test::DemoFrameFixture {
  protected:
    // A fatal assertion ends only the function it stands in, so the helpers are wrapped to make a
    // failed step end SetUp too instead of going on without a server or session.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        WriteCommonSettings();
        WriteCatalogDemoProfile("[OffLine]\nOffLine=N\n", false);
        // The columns are fixed: the search base starts at offset 27 and its library at offset 48,
        // so the padding must stay as it is. DEMO01 and DEMO both lead to the library DEMO, and
        // locate.dat offers DEMO01 alone.
        Write(root_ / "catalog" / "tab" / "SearBase.dat",
              "Demo Library Catalogue     DEMO01               DEMO   \n"
              "Demo Library Records       DEMO                 DEMO   \n");
        Write(root_ / "catalog" / "tab" / "locate.dat",
              "Demo Library Catalogue     DEMO01               DEMO   \n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        std::string tab;
        ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "DEMO", "tab", ""}));
        // The row for 100 gives the scan code AUT, which the first test expects to find in use
        // when the cursor is on the author field.
        Write(fs::path(tab) / "scancode.dat",
              "BASES                       DEMO\n"
              "100### abcdq                AUT\n"
              "650### avxyz                SUB\n");
        catalog::RegisterCatalogProgram();
    }
    // The frame goes while the session is still there. The registered editors are locals of the
    // test bodies, so the registration is cleared to keep a pointer to them from reaching the next
    // test.
    void TearDown() override {
        frame_.reset();
        catalog::RegisterEditorCommandTarget(nullptr);
        LeaveSession();
    }
    bool StartFrame() {
        return catalog::test::StartCatalogDemoFrame(frame_);
    }
    fs::path Snapshots() {
        return vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir_.path() / "snapshots");
    }
    // Gives the first entry with the tag, or -1 when there is none. It compares Tag3, so
    // indicators play no part: "100" finds the entry whose full tag text is "1001 ".
    static int EntryOf(const catalog::CatalogDocument& document, const std::string& tag) {
        for (int i = 0; i < document.EntryCount(); ++i)
            if (document.Entry(i).Tag3() == tag)
                return i;
        return -1;
    }
    // Joins the texts of the message boxes shown so far, one to a line, so that a failed check
    // prints what the client complained about.
    std::string Boxes() {
        std::string all;
        for (const auto& b : script_->MessageBoxes()) all += b.text + "\n";
        return all;
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(DemoCatalogDialogsTest, ScanningA100FieldMergesTheChosenHeading) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    catalog::CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    const int author = EntryOf(*document, "100");
    ASSERT_GE(author, 0);
    // RunScanListDialog is given no field; the cursor decides which one is scanned, and through
    // its tag which scan code applies.
    document->cursorEntry = author;
    std::vector<std::string> lines;
    int selected = -1;
    // The handler runs inside RunScanListDialog below, so it may write to the test's locals by
    // reference. What it collects is checked only after the dialog has closed.
    script_->OnDialog([&](win::Dialog& d) {
        auto& scan = static_cast<catalog::ScanListDialog&>(d);
        EXPECT_EQ(scan.Base(), "DEMO");
        EXPECT_EQ(scan.ScanCodeInUse(), "AUT");
        // The list is filled explicitly so that its lines and its selection can be read straight
        // away.
        scan.Fill();
        for (int i = 0; i < scan.List().LineCount(); ++i) lines.push_back(scan.List().LineAt(i));
        selected = scan.List().GetCurSel();
        // The author after the record's own one.
        scan.List().SetCurSel(selected + 1);
        d.Send(win::msg::Command, cmd::Ok, 0);
    });
    EXPECT_EQ(catalog::RunScanListDialog(frame_.get(), *document, 1, 1), cmd::Ok) << Boxes();
    ASSERT_GE(selected, 0);
    // Guards the index selected + 1 used below: with the first line selected, at least two lines
    // must be there.
    ASSERT_GT(static_cast<int>(lines.size()), selected + 1);
    EXPECT_NE(lines[static_cast<std::size_t>(selected)].find("Marlowe, Ruth"), std::string::npos)
        << lines[static_cast<std::size_t>(selected)];
    const std::string next = lines[static_cast<std::size_t>(selected) + 1];
    // The field is looked up anew instead of reusing the index from before the dialog, so the
    // check does not depend on the merge leaving the entry in place.
    const int field = EntryOf(*document, "100");
    ASSERT_GE(field, 0);
    const std::string merged = catalog::EncodeUtf8(document->Entry(field).text);
    // An empty heading has to be ruled out on its own, because searching a line for an empty
    // string succeeds at position 0 and the next check would pass.
    EXPECT_FALSE(merged.empty());
    // Only the first five characters are compared, since the list line need not hold the heading
    // in exactly the form the field takes.
    EXPECT_NE(next.find(merged.substr(0, 5)), std::string::npos) << next << " / " << merged;
    EXPECT_NE(merged, "Marlowe, Ruth");
    // The tag text is the tag 100 followed by the indicators 1 and blank, so the merge must leave
    // a first indicator of 1.
    EXPECT_EQ(document->Entry(field).TagText(), "1001 ");
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Boxes();
}

TEST_F(DemoCatalogDialogsTest, TheScanListInBothDirections) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1002, 0), 1);
    catalog::CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->cursorEntry = EntryOf(*document, "100");
    LanguageList* languages = GetLanguageList();
    ASSERT_NE(languages, nullptr);
    for (int language : {0, 1}) {
        if (language == 1) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // A handler serves one dialog, so it is queued again on both passes.
        script_->OnDialog([&](win::Dialog& d) {
            static_cast<catalog::ScanListDialog&>(d).Fill();
            const std::string name =
                std::string("catalog-scan-list") + (language == 1 ? "-rtl.png" : "-ltr.png");
            EXPECT_TRUE(win::SaveWindowImage(d, (Snapshots() / name).string()));
            // Cancelling keeps the heading unmerged, so the right-to-left picture starts from the
            // same record as the left-to-right one.
            d.EndDialog(cmd::Cancel);
        });
        catalog::RunScanListDialog(frame_.get(), *document, 1, 1);
    }
    // Goes back to language 0 and left-to-right before the test ends, undoing the switch of the
    // second pass.
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
}

TEST_F(DemoCatalogDialogsTest, LocateFindsTheSeededRecord) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1003, 0), 1);
    catalog::CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    requests::DocumentBlock block;
    long cursorLine = 0;
    // The locate request works from the record's content, so the open document is first turned
    // into the block form that requests carry.
    ASSERT_EQ(document->BuildDocumentBlock(block, cursorLine, false), 1);
    std::string hits;
    script_->OnDialog([&](win::Dialog& d) {
        auto& locate = static_cast<catalog::LocateListDialog&>(d);
        // Here OK runs the search and leaves the dialog open: the list is read afterwards and the
        // record display is opened from it.
        d.Send(win::msg::Command, cmd::Ok, 0);
        hits = locate.List().LineAt(0);
        // This opens a second dialog while the first handler is still running, which is why the
        // handler for the display must be queued before RunLocateListDialog is called.
        d.Send(win::msg::Command, catalog::LocateListDialog::kShowRec, 0);
    });
    // The one record found opens in the document display, where Select chooses it.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, ShowDocFull::kSelect, 0); });
    std::string library;
    std::vector<long> chosen;
    EXPECT_EQ(catalog::RunLocateListDialog(frame_.get(), "DEMO", 0, &block, "", library, chosen, false),
              cmd::Ok)
        << Boxes();
    EXPECT_EQ(library, "DEMO");
    EXPECT_EQ(chosen, std::vector<long>{1003}) << hits;
}

TEST_F(DemoCatalogDialogsTest, LoadFileOpensALocalRecordAndPrintoutsComeFromTheLibrary) {
    ASSERT_TRUE(StartFrame());
    AnyEditor editor;
    catalog::RegisterEditorCommandTarget(&editor);
    const std::string docs = frame_->Tables().DocumentDirectory();
    // The lines hold a five-character tag, a blank, the letter L, a blank and the value. In
    // "24510" the tag 245 is followed by the indicators 1 and 0. SYSID 0 gives the record no
    // number on the server.
    Write(fs::path(docs) / "MINE.MRC", "DB    L DEMO\nSYSID L 0\nFMT   L BK\n24510 L $$aMy own record\n");
    const int before = frame_->Workspace().DocumentCount();
    script_->OnDialog(
        [](win::Dialog& d) { d.Send(win::msg::Command, catalog::DirectoryListingDialog::kEdit, 0); });
    frame_->Send(win::msg::Command, catalog::catcmd::LoadFile, 0);
    EXPECT_EQ(script_->DialogsRun(), 1);
    ASSERT_EQ(frame_->Workspace().DocumentCount(), before + 1) << Boxes();
    catalog::CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->FileName(), "MINE.MRC");

    std::vector<std::string> printouts;
    script_->OnDialog([&](win::Dialog& d) {
        auto& print = static_cast<catalog::PrintFormatDialog&>(d);
        for (int i = 0; i < print.List().LineCount(); ++i) printouts.push_back(print.List().LineAt(i));
        // Selects the second of the two lines, so the result shows that the chosen line decides
        // the printout and not merely the first one.
        print.List().SetCurSel(1);
        d.Send(win::msg::Command, cmd::Ok, 0);
    });
    std::string printout;
    EXPECT_EQ(catalog::RunPrintFormatDialog(frame_.get(), *document, printout), cmd::Ok) << Boxes();
    EXPECT_EQ(printouts.size(), 2u);
    EXPECT_EQ(printout, "INTERNAL");  // the lines in code order
}

// An editor window that keeps what the keyboard typed into it.
class TypedEditor : public win::Window, public catalog::EditorCommandTarget {
  public:
    bool IsEditorVisible() const override { return true; }
    bool IsActionAllowed(int) const override { return true; }
    void OnEditorCommand(int) override {}
    std::u16string typed;

  protected:
    // The message's wParam points to zero-terminated UTF-16 text. It is appended to typed during
    // the call, so the pointer is not kept; other messages go to the base window.
    win::LResult WindowProc(const win::Message& message) override {
        if (message.id == catalog::kKeyboardTextMessage) {
            typed += reinterpret_cast<const char16_t*>(message.wParam);
            return 1;
        }
        return win::Window::WindowProc(message);
    }
};

TEST_F(DemoCatalogDialogsTest, TheOnScreenKeyboardTypesIntoTheActiveEditor) {
    // Two sections in keyboard.txt, three tabs in Keyboard.ini.
    Write(root_ / "vorlacom" / "tab" / "keyboard.txt",
          "! keys\n[Latin]\n\\0041\\0042\nx\n\\00E9\n[Greek]\n\\03B1\n\\03B2\n");
    Write(root_ / "vorlacom" / "tab" / "Keyboard.ini",
          "[Main]\nTitle=Special characters\n[Tabs]\nNoTabs=3\n[Tab1]\nCaption=Latin\nNoCols=2\n"
          "[Tab2]\nCaption=Greek\nNoCols=0\n[Tab3]\nCaption=Empty\n");
    ASSERT_TRUE(StartFrame());
    TypedEditor editor;
    ASSERT_TRUE(editor.Create("generic", "Editor", win::style::Popup, {0, 0, 10, 10}, nullptr, 0));
    catalog::RegisterEditorCommandTarget(&editor);
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "Host", win::style::Popup | win::style::Visible, {0, 0, 420, 160},
                            nullptr, 0));
    for (int language : {0, 1}) {
        if (language == 1) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // The view is made inside the loop, after the language switch, so the second pass builds
        // it in the right-to-left layout from the start.
        catalog::VorlaKeyboard view;
        ASSERT_TRUE(view.CreateView(host, 1, {0, 0, 420, 160}));
        EXPECT_EQ(view.Title(), "Special characters");
        // Tabs counts the two sections of keyboard.txt, while the tab strip checked further down
        // shows the three tabs of Keyboard.ini.
        ASSERT_EQ(view.Tabs().size(), 2u);
        ASSERT_EQ(view.Keys().size(), 3u);
        EXPECT_EQ(view.Keys()[0]->Key(), u"AB");
        EXPECT_EQ(view.KeyOffset(), 52);
        // Two keys a row on the first tab.
        EXPECT_EQ(view.Keys()[2]->WindowRect().top - view.Keys()[0]->WindowRect().top, 25);
        const std::string name = std::string("catalog-keyboard") + (language == 1 ? "-rtl.png" : "-ltr.png");
        EXPECT_TRUE(win::SaveWindowImage(view, (Snapshots() / name).string()));
        // Typing is checked left-to-right only; the second pass just needs its layout and picture.
        // Leaving by break still reaches the language reset after the loop.
        if (language == 1)
            break;
        editor.typed.clear();
        view.Keys()[2]->Click();
        EXPECT_EQ(editor.typed, u"\u00e9");
        // Space in the view types a blank; Enter on a key types it once.
        win::Message space{view.Handle(), win::msg::KeyDown, win::vk::Space, 0};
        EXPECT_TRUE(view.PreTranslateMessage(space));
        win::Message enter{view.Keys()[0]->Handle(), win::msg::KeyDown, win::vk::Return, 0};
        // The key types its text and rewrites the message in place from Enter to Space. The same
        // message then passes through the view, which must not type a blank for it.
        view.Keys()[0]->PreTranslateMessage(enter);
        EXPECT_EQ(enter.wParam, win::vk::Space);
        EXPECT_FALSE(view.PreTranslateMessage(enter));  // the Space that was Enter goes on untyped
        // The click gave é, Space the blank and Enter the "AB" once; a second handling of the
        // rewritten message would add another blank.
        EXPECT_EQ(editor.typed, u"\u00e9 AB");
        // The second tab keeps the default columns for 0; the third has no keys.
        auto* tabs = dynamic_cast<win::TabStrip*>(view.Child(catalog::VorlaKeyboard::kTabs));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetItemCount(), 3);
        tabs->SetCurSel(1);
        // The tab is selected by code and not by a click, so the change is reported by hand to
        // have the keys rebuilt.
        view.OnTabChange();
        EXPECT_EQ(view.Keys().size(), 2u);
        // Equal tops put both Greek keys in one row, so NoCols=0 is not taken as a single column.
        EXPECT_EQ(view.Keys()[1]->WindowRect().top, view.Keys()[0]->WindowRect().top);
        tabs->SetCurSel(2);
        view.OnTabChange();
        EXPECT_TRUE(view.Keys().empty());
    }
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Boxes();
}

}  // namespace
}  // namespace vorla::demo::test

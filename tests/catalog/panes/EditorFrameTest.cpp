// The editor frame's two columns, the drop of a tree item on the other record's
// tree (C1503, C1504 against the stand-in server) and the expand pane's
// notifications and help pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "catalog/editor/ATreeView.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorDialogs.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/LibraryTablesDownload.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "requests/ItemLookupServices.h"
#include "core/ScramblerSetting.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/editor/RecordEditorFrame.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/Clock.h"
#include "support/Snapshots.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;

// An item block of an editor tree: type, key at 11, the leaf flag last.
std::array<std::uint8_t, RecordEditorFrame::kBlockSize> Block(const std::string& type, const std::string& key,
                                                              bool leaf) {
    std::array<std::uint8_t, RecordEditorFrame::kBlockSize> b{};
    std::copy(type.begin(), type.end(), b.begin());
    std::copy(key.begin(), key.end(), b.begin() + RecordEditorFrame::kKeyOffset);
    b.back() = leaf ? 1 : 0;
    return b;
}

class EditorFrameTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        const fs::path root = dir.path() / "root";
        fs::create_directories(root / "catalog" / "tab");
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / "catalog" / "tab", root / "catalog" / "tab",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        SetProgramKind(kProgramCataloguing);
        fs::create_directories(dir.path() / "profile" / "catalog" / "tab");
        texts = std::make_unique<TextTable>("eng");
        SetTextTable(texts.get());
        tables = std::make_unique<CatalogTables>();
        SetCatalogTables(tables.get());
        RegisterEditorPaneTemplates();
        host = std::make_unique<win::Window>();
        ASSERT_TRUE(host->Create("generic", "Frame", win::style::Popup | win::style::Visible, {0, 0, 900, 500},
                                 nullptr, 0));
    }
    void TearDown() override {
        frame.reset();
        host.reset();
        SetCatalogTables(nullptr);
        tables.reset();
        SetTextTable(nullptr);
        texts.reset();
        StandInServiceFixture::TearDown();
    }
    void MakeFrame(bool multi) {
        WriteProgramGuiSysSetting("Editor", "MultiEditor", multi ? "Y" : "N");
        frame = std::make_unique<RecordEditorFrame>();
        ASSERT_TRUE(frame->CreateView(*host, 1, {0, 0, 800, 400}));
    }
    // Two records' trees: a root (the library in its key), an ADM node with a
    // HOL node, and a leaf under each.
    void FillTree(ATreeView& tree, const std::string& library, const std::string& number) {
        tree.DeleteAllItems();
        const auto root = tree.InsertItem("Record " + number);
        auto b = Block("BIB", library + number, false);
        tree.SetItemBlock(root, "", b.data(), b.size());
        const auto adm = tree.InsertItem("ADM", root);
        b = Block("ADM", library + "A" + number, false);
        tree.SetItemBlock(adm, "", b.data(), b.size());
        const auto hol = tree.InsertItem("HOL", adm);
        b = Block("HOL", library + "H" + number, true);
        tree.SetItemBlock(hol, "", b.data(), b.size());
        const auto leaf = tree.InsertItem("Note", adm);
        b = Block("NOTE", library + "N" + number, true);
        tree.SetItemBlock(leaf, "", b.data(), b.size());
        tree.Expand(root, true);
        tree.Expand(adm, true);
    }
    win::TreeItem Find(ATreeView& tree, const std::string& text) { return FindBelow(tree, text, tree.GetRootItem()); }
    win::TreeItem FindBelow(ATreeView& tree, const std::string& text, win::TreeItem from) {
        for (win::TreeItem i = from; i != 0; i = tree.GetNextSibling(i)) {
            if (tree.GetItemText(i) == text)
                return i;
            if (const win::TreeItem child = tree.GetChildItem(i); child != 0)
                if (const win::TreeItem found = FindBelow(tree, text, child); found != 0)
                    return found;
        }
        return 0;
    }
    // The centre of an item's text in the tree's client coordinates.
    static win::Point At(ATreeView& tree, win::TreeItem item) {
        const win::Rect r = tree.GetItemTextRect(item);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Drags `item` of tree 0 and releases it over `point` of `target`.
    int Drop(ATreeView& target, win::Point point) {
        ATreeView& source = *frame->GetTree(0);
        const win::Point screen = target.ClientToScreen(point);
        const win::Point local = source.ScreenToClient(screen);
        return static_cast<int>(frame->Send(RecordEditorFrame::kTreeDrop,
                                            static_cast<win::WParam>(local.x + local.y * 65536),
                                            static_cast<win::LParam>(dragged)));
    }
    void StartDrag(const std::string& text) {
        ATreeView& source = *frame->GetTree(0);
        dragged = Find(source, text);
        ASSERT_NE(dragged, 0u);
        frame->OnTreeBeginDrag(&source, dragged);
    }
    void TwoTrees() {
        MakeFrame(true);
        ASSERT_NE(frame->GetTree(0), nullptr);
        ASSERT_NE(frame->GetTree(1), nullptr);
        tables->editorViewMode = 0;
        frame->ShowPanes();
        FillTree(*frame->GetTree(0), "LIB01", "000000001");
        FillTree(*frame->GetTree(1), "LIB01", "000000002");
    }

    static fs::path Snapshots() {
        return vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS",
                                           fs::temp_directory_path() / "vorla-edframe-shots");
    }

    std::unique_ptr<TextTable> texts;
    std::unique_ptr<CatalogTables> tables;
    std::unique_ptr<win::Window> host;
    std::unique_ptr<RecordEditorFrame> frame;
    win::ScopedModalScript script;
    win::TreeItem dragged = 0;
};

// MultiEditor off and on: the column widths, the single-column flag and the
// saved switch; the active editor stays 0 with one column.
TEST_F(EditorFrameTest, ColumnsFollowTheMultiEditorSwitch) {
    struct Case {
        bool multi;
        int column0;
        bool single;
    };
    for (const Case c : {Case{false, 800, true}, Case{true, 400, false}}) {
        SCOPED_TRACE(c.multi);
        MakeFrame(c.multi);
        EXPECT_EQ(tables->multiEditor, c.multi);
        EXPECT_EQ(frame->SingleColumn(), c.single);
        EXPECT_NEAR(frame->Splitter().ColumnWidth(0), c.column0, 12);
        EXPECT_EQ(frame->GetActiveEditorIndex(), 0);
        // The switch as the user left it is saved for the next start.
        tables->multiEditor = !c.multi;
        frame.reset();
        std::string saved;
        ReadProgramGuiSysSetting("Editor", "MultiEditor", "N", saved, 10, 1, 0);
        EXPECT_EQ(saved, c.multi ? "N" : "Y");
    }
}

// Two columns right to left: column 0 stands at the right edge, as the work area
// around the frame does, both when the frame is made in a right-to-left language
// and when the language changes under it; left to right it is at the left edge.
TEST_F(EditorFrameTest, RightToLeftPutsColumnZeroAtTheRightEdge) {
    LanguageList languages;
    languages.Load();
    ASSERT_EQ(languages.GetCount(), 2);
    SetLanguageList(&languages);
    const std::unique_ptr<LanguageList, void (*)(LanguageList*)> unset(
        &languages, [](LanguageList*) { SetLanguageList(nullptr); });
    // Where column 0's view stands against column 1's.
    const auto zeroAtTheRight = [&] {
        return frame->GetTree(0)->WindowRect().left > frame->GetTree(1)->WindowRect().left;
    };
    std::uint32_t highlighted = 0;
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(languages.SelectLanguage(language), 1);
        TwoTrees();
        EXPECT_EQ(zeroAtTheRight(), language == 1);
        EXPECT_NEAR(frame->Splitter().ColumnWidth(0), 400, 12);
        // The active column's border is the highlighted one, on whichever side it stands
        // (the colour as left to right draws it on column 0, the first round).
        MultiViewSplitter& splitter = frame->Splitter();
        splitter.SetHighlight(true);
        const auto border = [&](int column) {
            const win::Rect b = splitter.BorderRect(0, column);
            return win::WindowPixel(splitter, {b.left + 1, (b.top + b.bottom) / 2});
        };
        for (int active : {1, 0}) {
            splitter.ActivateView(*frame->GetTree(active));
            if (language == 0 && active == 0)
                highlighted = border(0);
            if (highlighted != 0) {
                EXPECT_EQ(border(active), highlighted) << active;
                EXPECT_NE(border(1 - active), highlighted) << active;
            }
        }
        EXPECT_TRUE(win::SaveWindowImage(*host, (Snapshots() / (std::string("editor-two-columns-") +
                                                                (language == 1 ? "rtl" : "ltr") + ".png"))
                                                    .string()));
    }
    EXPECT_NE(highlighted, 0u);
    // The language changed while the frame stands: the columns change sides with it.
    ASSERT_EQ(languages.SelectLanguage(0), 1);
    TwoTrees();
    host->SendToDescendants(win::msg::LanguageChanged, 1, 'R');
    EXPECT_TRUE(zeroAtTheRight());
    host->SendToDescendants(win::msg::LanguageChanged, 0, 'L');
    EXPECT_FALSE(zeroAtTheRight());
}

// Pane activation moves the active editor; with one column the layout puts it back to 0.
TEST_F(EditorFrameTest, PaneActivationChoosesTheActiveEditor) {
    MakeFrame(true);
    frame->Send(RecordEditorFrame::kPaneActivated, 0, 1);
    EXPECT_EQ(frame->GetActiveEditorIndex(), 1);
    tables->multiEditor = false;
    frame->ApplyEditorLayout();
    EXPECT_EQ(frame->GetActiveEditorIndex(), 0);
    EXPECT_TRUE(frame->SingleColumn());
}

// Drops as a table: where the item lands, the answer to the question, and the
// server's status decide the request, the beep, the list and the reloads.
TEST_F(EditorFrameTest, DropOnTheOtherTree) {
    struct Case {
        const char* name;
        const char* targetText;  // null: the source tree itself; "": empty space
        int answer;              // the question's answer (0: not asked)
        int status;              // C1503's status (-1: not sent)
        int linesStatus;         // C1504's status
        int result;
        int beeps;
        const char* parentKind;  // what C1503 received
        bool listShown;
    };
    const Case cases[] = {
        {"same tree", nullptr, 0, -1, 0, 0, 0, "", false},
        {"empty space", "", 0, -1, 0, 0, 1, "", false},
        {"non-HOL leaf targets its parent", "Note", win::cmd::Yes, 0, 0, 1, 0, "ADM", false},
        {"HOL leaf", "HOL", win::cmd::Yes, 0, 0, 1, 0, "HOL", false},
        {"question answered No", "ADM", win::cmd::No, -1, 0, 0, 0, "", false},
        {"status 20 lists the lines", "ADM", win::cmd::Yes, 20, 0, 1, 1, "ADM", true},
        {"status 20, lines fail", "ADM", win::cmd::Yes, 20, 12, 1, 0, "ADM", false},
        {"other status", "ADM", win::cmd::Yes, 12, 0, 0, 0, "ADM", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoTrees();
        const std::size_t first = server.Requests().size();
        ATreeView& source = *frame->GetTree(0);
        ATreeView& target = *frame->GetTree(1);
        StartDrag("HOL");
        if (c.answer != 0)
            script->AnswerMessageBox(c.answer);
        if (c.status >= 0)
            Queue<C1503Record>("", [&](C1503Record& r) {
                r.header.returnStatus = c.status;
                r.checkCodes = "010007";
                r.checkText = "context";
            });
        if (c.status == 20) {
            Queue<C1504Record>("", [&](C1504Record& r) {
                r.header.returnStatus = c.linesStatus;
                r.lineCount = 2;
                r.lines = std::string("Heading").append(2000 - 7, ' ') + std::string("Moved").append(2000 - 5, ' ');
            });
        }
        if (c.listShown)
            script->OnDialog([](win::Dialog& d) { d.EndDialog(1); });
        const int before = win::BeepCount();
        int result = 0;
        if (c.targetText == nullptr)
            result = Drop(source, At(source, Find(source, "ADM")));
        else if (*c.targetText == 0)
            result = Drop(target, {300, 380});
        else
            result = Drop(target, At(target, Find(target, c.targetText)));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(win::BeepCount() - before, c.beeps);
        const std::size_t sent = server.Requests().size() - first;
        if (c.status < 0) {
            EXPECT_EQ(sent, 0u);
        } else {
            ASSERT_GT(sent, 0u);
            const auto move = Sent<C1503Record>(first);
            EXPECT_EQ(move->movedKind, "HOL");
            EXPECT_EQ(move->movedKey, "LIB01H000000001");
            EXPECT_EQ(move->parentKind, c.parentKind);
            EXPECT_EQ(sent, c.status == 20 ? 2u : 1u);
        }
        EXPECT_TRUE(script->AllUsed());
        // Every drop ends the drag: a later drop (or paste) names no live item.
        EXPECT_FALSE(frame->DragLive());
        const std::size_t after = server.Requests().size();
        EXPECT_EQ(Drop(target, At(target, Find(target, "ADM"))), 0);
        EXPECT_EQ(server.Requests().size(), after);
        frame.reset();
    }
}

// The mouse starts the drag: a press on an item of one tree and a move with the button
// held hand the item to the frame, whose drop onto the other tree then asks its question.
TEST_F(EditorFrameTest, APressAndAMoveStartTheDragBetweenTheTrees) {
    TwoTrees();
    ATreeView& source = *frame->GetTree(0);
    ATreeView& target = *frame->GetTree(1);
    dragged = Find(source, "HOL");
    ASSERT_NE(dragged, 0u);
    const win::Point p = At(source, dragged);
    source.Send(win::msg::LButtonDown, 1, win::MakeLParam(p.x, p.y));
    source.Send(win::msg::MouseMove, 1, win::MakeLParam(p.x + 10, p.y));
    ASSERT_TRUE(source.Dragging());
    script->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(Drop(target, At(target, Find(target, "ADM"))), 0);
    EXPECT_EQ(script->MessageBoxes().size(), 1u) << "the drop was the frame's drag: it asked first";
    EXPECT_TRUE(server.Requests().empty());
}

// A target without a key would send empty keys: refused with the beep.
TEST_F(EditorFrameTest, TargetWithoutKeyIsRefused) {
    TwoTrees();
    ATreeView& target = *frame->GetTree(1);
    const auto bare = target.InsertItem("bare", target.GetRootItem());
    auto b = Block("ADM", "", false);
    target.SetItemBlock(bare, "", b.data(), b.size());
    StartDrag("HOL");
    const int before = win::BeepCount();
    EXPECT_EQ(Drop(target, At(target, bare)), 0);
    EXPECT_EQ(win::BeepCount() - before, 1);
    EXPECT_TRUE(server.Requests().empty());
}

// The help page keys of a field, in the order they are tried.
TEST_F(EditorFrameTest, TagHelpKeyOrder) {
    struct Case {
        const char* tag;
        const char* format;
        char form;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"24510", "BK", ' ',
         {"24510_BK_eng.html", "2451_BK_eng.html", "245_BK_eng.html", "24510_XX_eng.html", "2451_XX_eng.html",
          "245_XX_eng.html"}},
        {"007  ", "BK", 'c',
         {"007  _C_eng.html", "007 _C_eng.html", "007_C_eng.html", "007  _XX_eng.html", "007 _XX_eng.html",
          "007_XX_eng.html"}},
        // Record data that would name another folder names no file.
        {"../..", "BK", ' ', {"../_BK_eng.html", "../_XX_eng.html"}},
        {"0/7  ", "BK", ' ', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto names = RecordEditorExpand::TagHelpKeys(c.tag, c.format, c.form, "eng");
        if (std::string(c.tag) == "../..") {
            for (const auto& n : names) EXPECT_TRUE(n.find("..") == std::string::npos) << n;
            continue;
        }
        EXPECT_EQ(names, c.names);
    }
    EXPECT_FALSE(IsPlainFileKey("24\x01" "0_BK"));
    EXPECT_FALSE(IsPlainFileKey("a\\b"));
    EXPECT_TRUE(IsPlainFileKey("245_BK"));
}

// Object pages: local pages only; a web address becomes a page that links it.
TEST_F(EditorFrameTest, ObjectPagesOpenLocalPagesOnly) {
    EXPECT_EQ(ObjectPageText("file:///etc/passwd"), "");
    EXPECT_EQ(ObjectPageText("javascript:alert(1)"), "");
    const std::string page = ObjectPageText("https://example.org/a?b=1&c=\"2\"");
    EXPECT_NE(page.find("href=\"https://example.org/a?b=1&amp;c=&quot;2&quot;\""), std::string::npos);
    EXPECT_NE(ObjectPageText("HTTP://example.org/").find("<a href"), std::string::npos);
}

// The expand pane: a notification for the record it shows does not restart
// its timer; a burst of notifications gives one refresh.
TEST_F(EditorFrameTest, ExpandPaneRefreshesOnceAfterABurst) {
    win::UseManualClock(true);
    RecordEditorExpand pane;
    ASSERT_TRUE(pane.CreateView(*host, 2, {0, 400, 800, 600}));
    pane.OnInitialUpdate();
    CatalogDocument document(nullptr);
    document.InsertEntryParts("24510", U'L', "$$aTitle", 0);
    document.ChangeBase("LIB01");
    document.SetSysId(7);
    pane.NotifyDocument('A', &document, 1);
    EXPECT_TRUE(pane.HasDocument());
    EXPECT_EQ(pane.TimerStarts(), 1);
    pane.NotifyDocument('A', &document, 1);
    EXPECT_EQ(pane.TimerStarts(), 1);
    pane.NotifyDocument('T', &document, 1);
    pane.NotifyDocument('M', &document, 1);
    EXPECT_EQ(pane.TimerStarts(), 3);
    EXPECT_TRUE(pane.TimerRunning());
    win::AdvanceClock(600);
    EXPECT_FALSE(pane.TimerRunning());
    pane.NotifyDocument('A', nullptr, 1);
    EXPECT_FALSE(pane.HasDocument());
    win::UseManualClock(false);
}


// The expand pane over the stand-in server: the help page falls through to
// NoInformation.html (made when missing); holdings of the record's libraries;
// AddHol asks for the own text when set so and sends nothing when it is cancelled.
TEST_F(EditorFrameTest, ExpandPaneHelpAndHoldings) {
    win::UseManualClock(true);
    tables->SetCurrentLibrary("LIB01");
    RecordEditorExpand pane;
    ASSERT_TRUE(pane.CreateView(*host, 2, {0, 0, 800, 300}));
    pane.OnInitialUpdate();
    CatalogDocument document(nullptr);
    document.InsertEntryParts("24510", U'L', "$$aTitle", 0);
    document.ChangeBase("LIB01");
    document.SetSysId(7);
    document.SetFmt("BK");
    pane.NotifyDocument('A', &document, 1);
    pane.RefreshTab(RecordEditorExpand::kTagHelpTab);
    std::string tab;
    ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "LIB01", "tab", ""}));
    EXPECT_EQ(pane.TagHelpPath(), tab + "NoInformation.html");
    EXPECT_EQ(platform::ReadFile(tab + "NoInformation.html"), std::optional<std::string>(" "));
    // A page for the field's tag and first indicator wins over the general ones.
    std::ofstream(tab + "2451_BK_eng.html") << "<p>title</p>";
    std::ofstream(tab + "245_XX_eng.html") << "<p>any</p>";
    pane.NotifyDocument('T', &document, 1);
    document.cursorEntry = 0;
    pane.ShowTagHelpTab();
    EXPECT_EQ(pane.TagHelpPath(), tab + "NoInformation.html");  // same keys: nothing changes
    CatalogDocument other(nullptr);
    other.InsertEntryParts("24500", U'L', "$$aOther", 0);
    other.ChangeBase("LIB01");
    other.SetSysId(8);
    other.SetFmt("BK");
    pane.NotifyDocument('A', &other, 1);
    pane.RefreshTab(RecordEditorExpand::kTagHelpTab);
    EXPECT_EQ(pane.TagHelpPath(), tab + "245_XX_eng.html");

    // Holdings: the libraries of C0207, the lines of C0102 "HOL".
    Queue<C0207Record>("", [](C0207Record& r) {
        r.libraries[0] = "LIB01";
        r.linkedBase = "ADM01";
        r.linkedDocument = 55;
        r.holdingsOption = "Y";
    });
    Queue<requests::C0102Record>("HOL", [](requests::C0102Record& r) {
        r.entryCount = 3;
        r.entries = vorla::test::Entries({"head", "000000101 one", "000000102 two"});
        r.position = 2;
    });
    pane.ShowHoldingsTab();
    auto* holdings = dynamic_cast<AListBox*>(pane.Child(RecordEditorExpand::kHoldings));
    ASSERT_NE(holdings, nullptr);
    EXPECT_EQ(holdings->LineCount(), 2);
    EXPECT_TRUE(holdings->GetSel(1));
    const auto hol = Sent<requests::C0102Record>(server.Requests().size() - 1);
    EXPECT_EQ(hol->documentNumber, 55);
    EXPECT_EQ(hol->recordLibrary, "ADM01");
    EXPECT_EQ(hol->secondNumber, 8);
    EXPECT_TRUE(pane.Child(RecordEditorExpand::kEditHol)->IsEnabled());

    // AddHol: the own-text dialog cancelled sends nothing; OK sends its text.
    WriteProgramSetting("HolOwnTextDefaults", "Activate", "y");
    int asked = 0;
    RecordEditorExpand::SetOwnTextRunner([&](win::Window*, const std::string& base, std::string& text) {
        EXPECT_EQ(base, "ADM01");
        text = "Reading room";
        return ++asked == 1 ? 2 : 1;
    });
    int reloads = 0;
    RecordEditorExpand::SetNavigateReload([&] { ++reloads; });
    const std::size_t before = server.Requests().size();
    pane.Send(win::msg::Command, RecordEditorExpand::kAddHol, 0);
    EXPECT_EQ(server.Requests().size(), before);
    Queue<C0103Record>("", [](C0103Record& r) { r.newDocumentNumber = 103; });
    Queue<requests::C0102Record>("HOL", [](requests::C0102Record& r) {
        r.entryCount = 4;
        r.entries = vorla::test::Entries({"head", "000000101 one", "000000102 two", "000000103 three"});
        r.position = 1;
    });
    pane.Send(win::msg::Command, RecordEditorExpand::kAddHol, 0);
    const auto made = Sent<C0103Record>(before);
    EXPECT_EQ(made->ownText, "Reading room");
    EXPECT_EQ(made->admNumber, 55);
    EXPECT_EQ(holdings->LineCount(), 3);
    EXPECT_TRUE(holdings->GetSel(2));
    EXPECT_EQ(reloads, 1);
    RecordEditorExpand::SetOwnTextRunner(nullptr);
    RecordEditorExpand::SetNavigateReload(nullptr);
    win::UseManualClock(false);
}

// F1 on a tree view: the name shown when [Main] F1Help is "N"; a view without a
// name leaves F1 to the base handling (no box).
TEST_F(EditorFrameTest, TreeViewHelpByName) {
    WriteProgramGuiSysSetting("Main", "F1Help", "N");
    ATreeView named("EditorTree");
    ASSERT_TRUE(named.CreateView(*host, 7, {0, 0, 100, 100}));
    script->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(named.Send(win::msg::Help, 0, 0), 0);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_EQ(script->MessageBoxes().front().text, "EditorTree");
    ATreeView plain;
    ASSERT_TRUE(plain.CreateView(*host, 8, {0, 0, 100, 100}));
    plain.Send(win::msg::Help, 0, 0);
    EXPECT_EQ(script->MessageBoxes().size(), 1u);
    // The item storage is the navigation tree's: a block stored is found again.
    const auto item = named.InsertItem("root");
    const auto block = Block("BIB", "LIB01000000001", false);
    ASSERT_TRUE(named.SetItemBlock(item, "", block.data(), block.size()));
    EXPECT_TRUE(named.SelectItemByBlock(block));
    EXPECT_EQ(named.UsedSlots(), 1);
}

// The record text page: escaped, utf-8 declared and written, a Chinese record read
// back as it was; settings holding markup give the defaults.
TEST_F(EditorFrameTest, PlainTextPageEscapesAndKeepsItsCharset) {
    const std::string page = PlainTextPage("245 10 $$a<<Title>> & more\n260    $$a红楼梦");
    EXPECT_NE(page.find("&lt;&lt;Title&gt;&gt; &amp; more<br>"), std::string::npos) << page;
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("红楼梦"), std::string::npos);
    EXPECT_EQ(PlainTextPage(""), "");
    WriteCommonSetting("PlainTextPrintout", "CharsetU", "x\"><script>");
    WriteCommonSetting("PlainTextPrintout", "FontU01", "20Arial\"</style>");
    const std::string guarded = PlainTextPage("text");
    EXPECT_EQ(guarded.find("<script>"), std::string::npos);
    EXPECT_NE(guarded.find("font-family: \"Courier New\""), std::string::npos);
    EXPECT_NE(guarded.find("font-size: 20;"), std::string::npos);
    // A long text is cut at a whole character, within the page's bound.
    std::string chinese;
    for (int i = 0; i < 20000; ++i) chinese += "红";
    const std::string cut = PlainTextPage(chinese);
    EXPECT_LE(cut.size(), 50000u);
    EXPECT_NE(cut.find("红红</pre>"), std::string::npos);
}

// Similar records: the last runs to the end of the answer; a missing marker gives
// no record text and disables OK; OK hands the chosen record back.
TEST_F(EditorFrameTest, SimilarRecordsShowOneAtATime) {
    const std::string answer = "SIMILAR_RECORDS 4\nRECORD #1\nfirst\nRECORD #2\nsecond\nRECORD #4\nfourth & last";
    std::vector<std::string> shown;
    std::vector<bool> okEnabled;
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<SimilarRecordDialog&>(d);
        auto* list = dynamic_cast<AListBox*>(dialog.GetControl(SimilarRecordDialog::kList, BDLG_ALISTBOX));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LineCount(), 4);
        for (int k : {1, 3, 4}) {
            dialog.ShowRecord(k);
            shown.push_back(dialog.RecordText());
            okEnabled.push_back(dialog.Item(win::cmd::Ok)->IsEnabled());
        }
        for (const char* direction : {"ltr", "rtl"}) {
            if (std::string(direction) == "rtl")
                dialog.Send(win::msg::LanguageChanged, 1, 'R');
            win::SaveWindowImage(dialog, (Snapshots() / (std::string("similar-records-") + direction + ".png")).string());
        }
        dialog.ShowRecord(4);
        dialog.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    std::string record;
    EXPECT_EQ(RunSimilarRecordDialog(host.get(), answer, record), win::cmd::Ok);
    EXPECT_EQ(shown, (std::vector<std::string>{"first\n", "", "fourth & last"}));
    EXPECT_EQ(okEnabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(record, "fourth & last");
    // "Direct" goes on without a record.
    script->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, SimilarRecordDialog::kDirectButton, 0); });
    EXPECT_EQ(RunSimilarRecordDialog(host.get(), answer, record), SimilarRecordDialog::kDirect);
}

// The union catalogue dialog in mode 2: the catalogue's line greyed, the record shown,
// the duplicate box hidden without the flag.
TEST_F(EditorFrameTest, RemoteRecordConfirmsOneCatalogue) {
    CatalogDocument document(nullptr);
    document.ChangeBase("LIB01");
    bool hidden = false, greyed = false;
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<RemoteRecordDialog&>(d);
        auto* list = dynamic_cast<AListBox*>(dialog.GetControl(RemoteRecordDialog::kCatalogs, BDLG_ALISTBOX));
        greyed = list != nullptr && list->IsGrayed() && list->LineCount() == 1;
        hidden = !dialog.Item(RemoteRecordDialog::kCheckDuplicate)->IsVisible();
        for (const char* direction : {"ltr", "rtl"}) {
            if (std::string(direction) == "rtl")
                dialog.Send(win::msg::LanguageChanged, 1, 'R');
            win::SaveWindowImage(dialog, (Snapshots() / (std::string("remote-record-") + direction + ".png")).string());
        }
        dialog.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    std::string code = "SBN";
    bool duplicates = true;
    EXPECT_EQ(RunRemoteRecordDialog(host.get(), 2, &document, '0', "245 10 $$aTitle\n100 1  $$aAuthor", code,
                                    duplicates),
              win::cmd::Ok);
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(code, "SBN");
    EXPECT_FALSE(duplicates);
}

// Choosing the catalogue (mode 1) with the library's only union catalogue: its line is
// greyed and cannot be chosen, so it is the choice at once: the record as it goes there
// is asked for and shown, and OK gives its code.
TEST_F(EditorFrameTest, TheOnlyUnionCatalogueIsTheChoice) {
    const fs::path tab = dir.path() / "profile" / "catalog" / "libs" / "LIB01" / "tab";
    fs::create_directories(tab);
    std::ofstream(tab / "remote_catalog.dat") << "! Union catalogues\nDEMO-UNION           Demo union catalog   7\n";
    tables->LoadLibraryTables("LIB01", "eng");
    tables->MarkLoaded("LIB01");
    tables->SelectLibrary("LIB01");
    tables->SetOffLine(false);
    CatalogDocument document(nullptr);
    document.ChangeBase("LIB01");
    ASSERT_EQ(document.RemoteCatalogs().size(), 1u);
    Reply<C0214Record>("INSERT", [](C0214Record& r) {
        r.convertedFlag = "0";
        r.recordText = "245 10 $$aTitle";
    });
    bool greyed = false, okEnabled = false;
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<RemoteRecordDialog&>(d);
        auto* list = dynamic_cast<AListBox*>(dialog.GetControl(RemoteRecordDialog::kCatalogs, BDLG_ALISTBOX));
        greyed = list != nullptr && list->IsGrayed() && list->LineCount() == 1;
        okEnabled = dialog.Item(win::cmd::Ok) != nullptr && dialog.Item(win::cmd::Ok)->IsEnabled();
        dialog.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    std::string code;
    bool duplicates = true;
    EXPECT_EQ(RunRemoteRecordDialog(host.get(), 1, &document, '0', "", code, duplicates), win::cmd::Ok);
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(code.substr(0, code.find_last_not_of(' ') + 1), "DEMO-UNION");
    EXPECT_EQ(SentOf<C0214Record>("C0214", "INSERT").size(), 1u);
    EXPECT_TRUE(script->MessageBoxes().empty()) << script->MessageBoxes().front().text;
}

// Values of a code table: paging on never repeats a line, the order switch
// clears the start text, an empty answer disables OK, the line goes back bounded.
TEST_F(EditorFrameTest, FieldValuesPageAndOrder) {
    auto lines = [](std::vector<std::string> texts) { return vorla::test::Entries(texts); };
    Queue<C0228Record>("GET", [&](C0228Record& r) {
        r.lineCount = 4;
        r.lines = lines({"head", "a", "b", "c"});
        r.moreAfter = "Y";
        r.startText = "a";
    });
    Queue<C0228Record>("GET", [&](C0228Record& r) {
        r.lineCount = 3;
        r.lines = lines({"head", "c", "d"});
        r.moreAfter = "N";
    });
    Queue<C0228Record>("GET", [&](C0228Record& r) { r.lineCount = 0; });
    std::vector<std::string> seen;
    bool okAfterEmpty = true;
    std::string startAfterSwitch = "?";
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<FieldValuesDialog&>(d);
        auto* list = dynamic_cast<AListBox*>(dialog.GetControl(FieldValuesDialog::kList, BDLG_ALISTBOX));
        ASSERT_NE(list, nullptr);
        dialog.Send(win::msg::Command, FieldValuesDialog::kList | (kListWantsMoreAfter << 16), 0);
        for (int i = 0; i < list->LineCount(); ++i) seen.push_back(list->LineAt(i));
        dialog.Item(FieldValuesDialog::kStart)->SetText("zz");
        dynamic_cast<win::Button*>(dialog.Item(FieldValuesDialog::kByDescription))->SetCheck(1);
        dialog.Send(win::msg::Command, FieldValuesDialog::kByDescription, 0);
        startAfterSwitch = vorla::test::At(ReceivedLast(), 0, 0);
        okAfterEmpty = dialog.Item(win::cmd::Ok)->IsEnabled();
        EXPECT_EQ(dialog.Order(), "DESCR");
        dialog.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    std::string value = "a";
    EXPECT_EQ(RunFieldValuesDialog(host.get(), "LIB01", "LANGUAGE", value), win::cmd::Cancel);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Sent<C0228Record>(server.Requests().size() - 1)->startText, "");
    EXPECT_FALSE(okAfterEmpty);
    // OK copies the line, never more than the caller's buffer.
    Queue<C0228Record>("GET", [&](C0228Record& r) {
        r.lineCount = 2;
        r.lines = lines({"head", "abcdefgh"});
    });
    script->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    std::string chosen;
    FieldValuesDialog small(host.get(), "LIB01", "LANGUAGE", "", chosen, 5);
    EXPECT_EQ(small.DoModal(), win::cmd::Ok);
    EXPECT_EQ(chosen, "abcd");
}

// A start text typed into the values dialog and ended with Enter asks from it; the dialog
// stays open (Enter does not press OK).
TEST_F(EditorFrameTest, EnterInTheFieldValuesStartAsksFromIt) {
    Queue<C0228Record>("GET", [](C0228Record& r) {
        r.lineCount = 2;
        r.lines = vorla::test::Entries({"head", "a"});
    });
    Queue<C0228Record>("GET", [](C0228Record& r) {
        r.lineCount = 2;
        r.lines = vorla::test::Entries({"head", "m"});
        r.startText = "m";
    });
    bool open = false;
    std::size_t asked = 0;
    script->OnDialog([&](win::Dialog& d) {
        const std::size_t before = server.Requests().size();
        d.Item(FieldValuesDialog::kStart)->SetFocus();
        win::testing::TypeText("m");
        win::testing::PressKey(win::vk::Return);
        win::PumpWaitingMessages();
        asked = server.Requests().size() - before;
        open = d.IsWindow() && !d.IsEnded();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    std::string value;
    EXPECT_EQ(RunFieldValuesDialog(host.get(), "LIB01", "LANGUAGE", value), win::cmd::Cancel);
    EXPECT_EQ(asked, 1u);
    EXPECT_TRUE(open);
    EXPECT_EQ(Sent<C0228Record>(server.Requests().size() - 1)->startText, "m");
}

// The history's order is kept for the next run; a failed load closes the dialog.
TEST_F(EditorFrameTest, RecordHistoryKeepsItsOrder) {
    Queue<C0227Record>("", [](C0227Record& r) {
        r.lineCount = 2;
        r.lines = vorla::test::Entries({"head", "2026-01-12 NEW"});
    });
    int lines = -1;
    script->OnDialog([&](win::Dialog& d) {
        auto* list = dynamic_cast<AListBox*>(dynamic_cast<ABaseDialog&>(d).GetControl(RecordHistoryDialog::kList,
                                                                                     BDLG_ALISTBOX));
        lines = list != nullptr ? list->LineCount() : -1;
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    WriteProgramGuiSysSetting("RecordHistory", "SortType", "ACTION");
    RunRecordHistoryDialog(host.get(), "LIB01", 7);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Sent<C0227Record>(server.Requests().size() - 1)->sortType, "ACTION");
    std::string saved;
    ReadProgramGuiSysSetting("RecordHistory", "SortType", "", saved, 21, 1, 0);
    EXPECT_EQ(saved, "ACTION");
    Status("C0227", "", 12, "no such record");
    EXPECT_EQ(RunRecordHistoryDialog(host.get(), "LIB01", 8), win::cmd::Cancel);
}


// The permission table after a new package: stored as length and scrambled line,
// each line kept to 40 characters, read back by the tables' own reader.
TEST_F(EditorFrameTest, PermissionFileStoredProtected) {
    std::string dir;
    ASSERT_TRUE(MakeProfileProgramPath(dir, {"libs", "LIB01", "tab", ""}));
    fs::create_directories(dir);
    const std::string long55 = "CLERK      245   Y" + std::string(37, 'x');
    std::ofstream(dir + "permission.dat", std::ios::binary) << long55 << "\n\n" << "CLERK      650   N  \n";
    EXPECT_TRUE(ConvertPermissionFile("LIB01"));
    const std::string stored = *platform::ReadFile(dir + "permission.dat");
    ASSERT_GE(stored.size(), 3u);
    const std::size_t first = static_cast<std::size_t>(std::atoi(stored.substr(0, 3).c_str()));
    std::string text;
    ASSERT_EQ(ConfiguredScrambler().UnscrambleText(stored.substr(3, first), text), MessageScrambler::kOk);
    EXPECT_EQ(text, long55.substr(0, 40));
    SetStaffLogin("CLERK", "SECRET");
    tables->LoadLibraryTables("LIB01", "eng");
    ASSERT_NE(tables->FindTables("LIB01"), nullptr);
    EXPECT_EQ(tables->FindTables("LIB01")->PermissionCount(), 2);
    // Nothing to convert: nothing happens; a hostile code names no folder.
    fs::remove(dir + "permission.dat");
    EXPECT_TRUE(ConvertPermissionFile("LIB01"));
    EXPECT_FALSE(ConvertPermissionFile("../x"));
}

// The download: off line nothing is asked; a failed C0201 gives 0; a code that is
// no plain name asks nothing and writes nothing.
TEST_F(EditorFrameTest, DownloadOfTheTablePackage) {
    tables->SetOffLine(true);
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(DownloadLibraryTables(host.get(), "LIB01"), 1);
    EXPECT_EQ(server.Requests().size(), before);
    tables->SetOffLine(false);
    Status("C0201", "", 12, "no package");
    Status("C0201", "NEW", 12, "no package");
    EXPECT_EQ(DownloadLibraryTables(host.get(), "LIB01"), 0);
    EXPECT_GT(server.Requests().size(), before);
    const std::size_t asked = server.Requests().size();
    for (const char* code : {"../..", "a/b", ""}) EXPECT_EQ(DownloadLibraryTables(host.get(), code), 0) << code;
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_FALSE(fs::exists(dir.path() / "profile" / "catalog" / "libs" / ".."/ "tab" / "cat_tab.pck"));
    // The same version as the local package: nothing fetched, the print templates asked.
    std::string tab;
    ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "LIB01", "tab", ""}));
    fs::create_directories(tab);
    std::ofstream(tab + "cat_tab.pck", std::ios::binary) << "v7\n";
    std::ofstream(tab + "permission.dat", std::ios::binary) << "plain\n";
    Reply<C0201Record>("", [](C0201Record& r) {
        r.packageDirectory = "v7";
        r.packageFile = "scratch/cat_tab.pck";
    });
    Reply<C0201Record>("NEW", [](C0201Record& r) {
        r.packageDirectory = "v7";
        r.packageFile = "scratch/cat_tab.pck";
    });
    Status("C0180", "", 12, "no templates");
    EXPECT_EQ(DownloadLibraryTables(host.get(), "LIB01"), 1);
    EXPECT_EQ(*platform::ReadFile(tab + "permission.dat"), "plain\n");
}

}  // namespace
}  // namespace vorla::catalog

/*
 * Checks the definitions behind the menus, accelerators, hints and tool bar of a program. The
 * fixture writes small text tables into a temporary installation, and a menu whose item texts are
 * command names is loaded into CommandDefs, which looks up the texts belonging to each name. From
 * there the tests translate menus, fill accelerator tables, build tool bars, and save changed
 * tables back to disk. Text tables keep what they have read, so a test that rewrites a file must
 * make new ones before loading again. The text table, the install root and the profile directory
 * are global; the fixture sets them anew for each test.
 */
#include "commands/CommandDefs.h"
#include "core/ClientSettings.h"

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Frames.h"
#include "platform/win/ScriptedRunner.h"
#include "commands/AccelTable.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A table line has its key in columns 1 to 40 and its text from column 42. Padding the key to 41
// characters puts the text there; a longer key would be cut.
std::string Line(const std::string& key, const std::string& text) {
    std::string line = key;
    line.resize(41, ' ');
    return line + text + "\n";
}

// Menus as the frame loads them from its resource: item texts are command names.
struct ItemDef {
    std::string name;
    int id = 0;
    bool popup = false;
    bool separator = false;
    std::vector<ItemDef> children;
};
// These three make the tables in the tests readable as menus. Popups and separators have no
// command number and carry 0.
ItemDef Cmd(const char* name, int id) {
    return {name, id, false, false, {}};
}
ItemDef Sep() {
    return {"", 0, false, true, {}};
}
ItemDef Pop(const char* name, std::vector<ItemDef> children) {
    return {name, 0, true, false, std::move(children)};
}

void Fill(vorla::win::Menu& menu, const std::vector<ItemDef>& items) {
    for (const ItemDef& item : items) {
        if (item.popup) {
            // AppendPopup() gives back the new submenu, so the children go into it and not into
            // the menu being filled.
            Fill(menu.AppendPopup(item.name), item.children);
        } else if (item.separator) {
            menu.AppendSeparator();
        } else {
            menu.AppendItem(item.id, item.name);
        }
    }
}
std::unique_ptr<vorla::win::Menu> Build(const std::vector<ItemDef>& items) {
    auto menu = std::make_unique<vorla::win::Menu>();
    Fill(*menu, items);
    return menu;
}

class CommandDefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program kind decides which folder counts as the program's own, "pelvo" here, and the
        // empty profile directory keeps a user's settings out of the results.
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(dir_.path().string()));
        SetProfileDirectory("");
        SetLanguageList(nullptr);
        UseLanguage("eng");
    }
    void TearDown() override {
        // The fixture destroys its text table right after this, so the global pointer has to be
        // cleared first.
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
    }
    // The main frame makes new text tables for every interface language.
    void UseLanguage(const char* code) {
        // The assignment destroys the table that was registered before, so the new one must be
        // registered straight away, before anything looks up a text.
        texts_ = std::make_unique<vorla::TextTable>(code);
        vorla::SetTextTable(texts_.get());
    }

    // side "pelvo" (the program) or "vorlacom" (common).
    void Write(const std::string& side, const std::string& language, const std::string& file,
               const std::string& text) {
        const fs::path folder = dir_.path() / side / "tab" / language;
        fs::create_directories(folder);
        // Binary mode keeps "\n" as a single byte, which the byte-for-byte comparisons of saved
        // files need.
        std::ofstream(folder / file, std::ios::binary) << text;
    }
    void WriteHeader(const std::string& file, const std::string& text) {
        // The headers are shared by the languages and so have no language folder.
        fs::create_directories(dir_.path() / "vorlacom" / "Hdr");
        std::ofstream(dir_.path() / "vorlacom" / "Hdr" / file, std::ios::binary) << text;
    }
    std::string Read(const std::string& side, const std::string& language, const std::string& file) {
        // The marker keeps a file that does not exist apart from one that is empty.
        return vorla::platform::ReadFile((dir_.path() / side / "tab" / language / file).string())
            .value_or("<missing>");
    }
    CommandDefsHooks Hooks(bool mainToolBars = false) {
        // The hooks capture the fixture, so a CommandDefs made with them may not outlive the test.
        CommandDefsHooks hooks;
        hooks.mainToolBarsMode = mainToolBars;
        // Commands from 32000 up have a bitmap, 32001 giving 20001; for a lower number such as 100
        // the 0 means no bitmap, which keeps the command off the tool bar.
        hooks.commandBitmap = [](int id) { return id >= 32000 ? 20000 + id % 1000 : 0; };
        hooks.showMessage = [this](std::string_view key, std::string_view argument) {
            // Only the file name is kept, since the folder in front of it differs from run to run.
            messages_.push_back(std::string(key) + ":" + fs::path(std::string(argument)).filename().string());
            return 1;
        };
        hooks.bitmapFile = [this](int id) {
            const auto it = images_.find(id);
            return it == images_.end() ? std::string() : it->second;
        };
        hooks.plainMessage = [this](std::string_view text) { messages_.push_back(std::string(text)); };
        return hooks;
    }

    vorla::test::TempDir dir_;
    std::unique_ptr<vorla::TextTable> texts_;
    std::vector<std::string> messages_;
    std::map<int, std::string> images_;  // the tool-bar bitmaps the program has
};

TEST_F(CommandDefsTest, ReadEntryFallsBackPerKind) {
    for (const char* file : {"menu.dat", "accel.dat", "toolbar.dat", "hint.dat"}) {
        // IN_PROGRAM stands in both tables with different texts, so the cases can tell which side
        // was read.
        Write("pelvo", "eng", file, "! program table\n" + Line("IN_PROGRAM", "program text"));
        Write("vorlacom", "eng", file, Line("IN_PROGRAM", "common text") + Line("IN_COMMON", "common text"));
    }
    CommandDefs defs(nullptr, Hooks());
    struct Case {
        int kind;
        const char* key;
        std::optional<std::string> expected;
    };
    // The program's table comes before the common one, except that tool-bar positions do not look
    // at the common one. An unknown key yields the key itself for a menu, nothing for an
    // accelerator, "-1" for a position and a message for a hint. Kinds outside the four known ones
    // yield nothing.
    const Case cases[] = {
        {kDefinitionMenu, "IN_PROGRAM", "program text"},
        {kDefinitionMenu, "IN_COMMON", "common text"},
        {kDefinitionMenu, "NOWHERE", "NOWHERE"},
        {kDefinitionAccel, "IN_COMMON", "common text"},
        {kDefinitionAccel, "NOWHERE", std::nullopt},
        {kDefinitionToolbar, "IN_PROGRAM", "program text"},
        {kDefinitionToolbar, "IN_COMMON", "-1"},  // tool-bar positions come from the program's table only
        {kDefinitionHint, "IN_COMMON", "common text"},
        {kDefinitionHint, "NOWHERE", "Unable to Find Id NOWHERE in File: hint.dat"},
        {4, "IN_PROGRAM", std::nullopt},
        {-1, "IN_PROGRAM", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.key);
        EXPECT_EQ(defs.ReadEntry(c.kind, c.key), c.expected);
    }
    EXPECT_EQ(defs.ReadEntry(kDefinitionMenu, std::nullopt), std::nullopt);
}

TEST_F(CommandDefsTest, TabEscapeIsTheOnlyEscape) {
    // The doubled backslashes belong to C++: "\\\\t" is two backslashes and a t. The first stays
    // as it is, and the second forms a tab with the t.
    const std::pair<const char*, const char*> cases[] = {
        {"Save\\tCtrl+S", "Save\tCtrl+S"}, {"a\\xb\\", "a\\xb\\"}, {"\\\\t", "\\\t"}, {"\\t\\t", "\t\t"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ExpandTabEscapes(in), out) << in;

    Write("vorlacom", "eng", "menu.dat", Line("SAVE", "Save\\tnow") + Line("COPY", "C:\\x\\y"));
    CommandDefs defs(nullptr, Hooks());
    EXPECT_EQ(defs.ReadEntry(kDefinitionMenu, "SAVE"), "Save\tnow");
    EXPECT_EQ(defs.ReadEntry(kDefinitionMenu, "COPY"), "C:\\x\\y");
}

TEST_F(CommandDefsTest, MenuTextsFallBackToEnglishOtherTablesDoNot) {
    UseLanguage("fre");
    Write("vorlacom", "eng", "menu.dat", Line("EXIT", "Exit") + Line("OPEN", "Open"));
    Write("vorlacom", "fre", "menu.dat", Line("OPEN", "Ouvrir"));
    Write("vorlacom", "eng", "hint.dat", Line("EXIT", "Leave the program"));
    CommandDefs defs(nullptr, Hooks());
    EXPECT_EQ(defs.LanguageCode(), "fre");
    EXPECT_EQ(defs.ReadEntry(kDefinitionMenu, "OPEN"), "Ouvrir");
    EXPECT_EQ(defs.ReadEntry(kDefinitionMenu, "EXIT"), "Exit");
    // There is no French hint.dat, so the lookup reports the file as unopened even though the
    // English one has the key. Had the file been there without the key, the message would name the
    // missing id.
    EXPECT_EQ(defs.ReadEntry(kDefinitionHint, "EXIT"), "Unable to open file: hint.dat");
}

TEST_F(CommandDefsTest, TranslatesMenusWithAcceleratorsAndIsStableWithATemplate) {
    Write("vorlacom", "eng", "menu.dat",
          Line("FILE", "&File") + Line("EXIT", "E&xit") + Line("PRINT_CONF_NORMAL", "Print"));
    Write("vorlacom", "eng", "accel.dat", Line("EXIT", "ALT+VK_F4") + Line("PRINT_CONF_NORMAL", "CTRL+[P]"));
    const std::vector<ItemDef> resource = {Pop(
        "FILE", {Cmd("PRINT_CONF_NORMAL", 32001), Sep(), Cmd("UNKNOWN_COMMAND", 32002), Cmd("EXIT", 57665)})};
    const auto menu = Build(resource);

    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));
    // The popup gets an entry with number 0 and the three commands get theirs; the separator gets
    // none. Entry indexes therefore do not match menu positions.
    ASSERT_EQ(defs.Count(), 4);
    EXPECT_EQ(defs.EntryAt(0)->id, 0);
    EXPECT_EQ(defs.GetCommandId("EXIT"), 57665);
    EXPECT_EQ(defs.GetAccelTextById(57665), "ALT+VK_F4");
    EXPECT_EQ(defs.GetAccelTextById(32002), "");

    // The frame passes a freshly loaded copy of its menu resource as the template.
    const auto templateMenu = Build(resource);
    // The items of the first menu lose their command names once they are translated. The template
    // still has them, so the menu can be translated again.
    defs.TranslateMenu(*menu, templateMenu.get());
    const vorla::win::Menu& items = *menu->At(0)->popup;
    EXPECT_EQ(menu->At(0)->text, "&File");
    EXPECT_EQ(items.At(0)->text, "Print\tCTRL+P");
    EXPECT_TRUE(items.At(1)->text.empty());
    // A command without a menu text shows its name, and nothing follows it because it has no
    // accelerator.
    EXPECT_EQ(items.At(2)->text, "UNKNOWN_COMMAND");
    EXPECT_EQ(items.At(3)->text, "E&xit\tALT+F4");
    EXPECT_EQ(items.At(3)->id, 57665);

    std::vector<std::string> once;
    for (int i = 0; i < items.Count(); ++i) once.push_back(items.At(i)->text);
    // A second pass has to replace the accelerator after the tab, not add another one.
    defs.TranslateMenu(*menu, templateMenu.get());
    for (int i = 0; i < items.Count(); ++i) EXPECT_EQ(items.At(i)->text, once[i]);

    AccelTable table;
    EXPECT_TRUE(defs.ApplyAccelerators(table));
    // Of the four entries only PRINT_CONF_NORMAL and EXIT have an accelerator text; the others add
    // no line.
    EXPECT_EQ(table.Count(), 2);
    ASSERT_NE(table.GetHandle(), nullptr);
    EXPECT_EQ(table.GetHandle()->Translate(115, accel::Alt, false), 57665);
}

TEST_F(CommandDefsTest, ToolBarPositionsAndTheirSaveLeaveSeparatorsAsGaps) {
    // Position 2 is given to nobody. Such a gap is how the file expresses a separator.
    Write("pelvo", "eng", "toolbar.dat", Line("FIRST", "0") + Line("SECOND", "1") + Line("FOURTH", "3"));
    WriteHeader("toolbar.hdr", "! Tool bar\n" + Line("BUTTON_COUNT", "12"));
    const auto menu = Build({Cmd("FIRST", 32001), Cmd("SECOND", 32002), Cmd("NO_BITMAP", 100),
                             Cmd("NOT_ON_BAR", 32003), Cmd("FOURTH", 32004)});
    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));
    EXPECT_EQ(defs.GetBitmapId("FIRST"), 20001);
    EXPECT_EQ(defs.GetBitmapId("NO_BITMAP"), 0);
    // No "BUTTON_COUNT" in the table: the layout reaches the last command placed.
    EXPECT_EQ(defs.PositionCount(), 4);
    EXPECT_EQ(defs.Positions()[2], CommandDefs::kSeparator);
    // NOT_ON_BAR, entry 3, can still be placed. NO_BITMAP is not offered, as there would be no
    // picture for its button. The separator stays on offer whatever the bar holds.
    EXPECT_EQ(defs.Available(), (std::vector<int>{3, CommandDefs::kSeparator}));

    defs.SetPosition(2, CommandDefs::kSeparator);
    ASSERT_TRUE(defs.Save(kDefinitionToolbar));
    // The saved file opens with the header and an empty line, followed by the placed commands. The
    // separator at 2 gets no line of its own and is again just a missing number.
    EXPECT_EQ(Read("pelvo", "eng", "toolbar.dat"), "! Tool bar\n" + Line("BUTTON_COUNT", "12") + "\n" +
                                                       Line("FIRST", "0") + Line("SECOND", "1") +
                                                       Line("FOURTH", "3"));
    UseLanguage("eng");  // the text tables cache what they read: fresh ones read the saved file
    CommandDefs again(nullptr, Hooks());
    ASSERT_TRUE(again.Load(menu.get()));
    EXPECT_EQ(again.Positions()[2], CommandDefs::kSeparator);
    // Positions hold entry indexes, not command numbers: FOURTH is the fifth command of the menu
    // and so entry 4.
    EXPECT_EQ(again.Positions()[3], 4);
    EXPECT_EQ(again.PositionCount(), 12);  // the header's "BUTTON_COUNT" came along
    EXPECT_TRUE(messages_.empty());

    // In the main tool-bars mode the definitions keep no layout.
    CommandDefs desk(nullptr, Hooks(true));
    ASSERT_TRUE(desk.Load(menu.get()));
    EXPECT_EQ(desk.PositionCount(), 0);
    EXPECT_TRUE(desk.Available().empty());
}

TEST_F(CommandDefsTest, ToolBarLayoutIsCompletedAfterEachMenu) {
    constexpr int S = CommandDefs::kSeparator;
    const auto menu = Build({Cmd("FIRST", 32001), Cmd("SECOND", 32002), Cmd("FOURTH", 32004),
                             Cmd("SPARE", 32005)});
    const std::string placed = Line("FIRST", "0") + Line("SECOND", "1") + Line("FOURTH", "3");
    struct Case {
        const char* name;
        std::string table;
        std::vector<int> positions;
    };
    // The numbers are entry indexes: FIRST 0, SECOND 1, FOURTH 2, SPARE 3. A count of 6 fills the
    // bar up with separators, while a count of 2 cannot cut off FOURTH at position 3, so the bar
    // keeps four places. Positions run from 0 to 249, which makes 250 the first one refused. An
    // empty list marks the row where the count is held at the maximum.
    const Case cases[] = {
        {"count beyond the last button", placed + Line("BUTTON_COUNT", "6"), {0, 1, S, 2, S, S}},
        {"count below the last button", placed + Line("BUTTON_COUNT", "2"), {0, 1, S, 2}},
        {"no count", placed, {0, 1, S, 2}},
        {"count beyond the slots", placed + Line("BUTTON_COUNT", "999"), {}},
        {"nothing placed", Line("BUTTON_COUNT", "2"), {S, S}},
        // Numbers past the 250 slots, or negative, leave the button available.
        {"position past the slots", placed + Line("SPARE", "250"), {0, 1, S, 2}},
        {"negative position", placed + Line("SPARE", "-7"), {0, 1, S, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("pelvo", "eng", "toolbar.dat", c.table);
        // Without this the rows after the first would still see the first row's table.
        UseLanguage("eng");  // fresh text tables read the new file
        CommandDefs defs(nullptr, Hooks());
        ASSERT_TRUE(defs.Load(menu.get()));
        if (c.positions.empty()) {
            // 999 is brought down to the number of slots, and the last slot is filled with a
            // separator like the other gaps.
            EXPECT_EQ(defs.PositionCount(), CommandDefs::kMaxPositions);
            EXPECT_EQ(defs.Positions()[CommandDefs::kMaxPositions - 1], S);
        } else {
            const std::vector<int> layout(defs.Positions().begin(),
                                          defs.Positions().begin() + defs.PositionCount());
            EXPECT_EQ(layout, c.positions);
        }
        // Every load of a menu offers one separator more (three loads, three).
        ASSERT_TRUE(defs.Load(nullptr));
        ASSERT_TRUE(defs.Load(menu.get()));
        const std::vector<int>& available = defs.Available();
        EXPECT_EQ(std::count(available.begin(), available.end(), S), 3);
        // SPARE (entry 3) is available unless it stands on the bar.
        const bool onBar = std::find(defs.Positions().begin(), defs.Positions().end(), 3) != defs.Positions().end();
        // Comparing the two conditions for inequality asks that exactly one holds: SPARE may be
        // neither lost nor listed in both places.
        EXPECT_NE(std::find(available.begin(), available.end(), 3) != available.end(), onBar);
    }
}

TEST_F(CommandDefsTest, SavingAcceleratorsMergesWithOtherProgramsLines) {
    // One line for each case of the merge: a command of this menu, one of another program, one
    // that gets cleared, and a foreign one with blanks before its key.
    Write("pelvo", "eng", "accel.dat",
          "! old header\n\n" + Line("EXIT", "ALT+VK_F4") + Line("OTHER_PROGRAM", "CTRL+[O]") +
              Line("CLEARED", "CTRL+[C]") + "   " + Line("INDENTED", "VK_F9"));
    WriteHeader("accel.hdr", "! Accelerators\n! key 1-40, text from 42\n");
    const auto menu = Build({Pop("FILE", {Cmd("EXIT", 57665), Cmd("CLEARED", 100), Cmd("NEW", 101)})});
    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));
    // Entries are counted in menu order with the popup first: FILE 0, EXIT 1, CLEARED 2, NEW 3.
    const int cleared = 2;
    ASSERT_EQ(defs.EntryAt(cleared)->name, "CLEARED");
    // An empty text means no accelerator, so the save has to drop the line. Keeping it as a
    // foreign line would bring CTRL+[C] back at the next load.
    defs.SetEntryText(kDefinitionAccel, cleared, "");
    defs.SetEntryText(kDefinitionAccel, 3, "SHIFT+VK_F2");
    defs.SetEntryText(kDefinitionAccel, 0, "CTRL+[F]");  // a popup has no accelerator line

    ASSERT_TRUE(defs.Save(kDefinitionAccel));
    // The header file replaces the old comment lines. This menu's commands follow in menu order,
    // then the lines it does not know, with their leading blanks removed.
    EXPECT_EQ(Read("pelvo", "eng", "accel.dat"),
              "! Accelerators\n! key 1-40, text from 42\n\n" + Line("EXIT", "ALT+VK_F4") +
                  Line("NEW", "SHIFT+VK_F2") + Line("OTHER_PROGRAM", "CTRL+[O]") + Line("INDENTED", "VK_F9"));
    EXPECT_FALSE(fs::exists(dir_.path() / "pelvo" / "tab" / "eng" / "accel.dat.save"));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(CommandDefsTest, SavingHintsKeepsNoLookupDiagnostics) {
    Write("pelvo", "eng", "hint.dat", Line("OPEN", "Opens a record") + Line("ELSEWHERE", "Other program"));
    WriteHeader("hint.hdr", "! hints\n");
    const auto menu = Build({Cmd("OPEN", 10), Cmd("NO_HINT", 11)});
    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));
    // What the entry holds here is the text of a failed lookup, not a hint. Written to the table,
    // it would be read back as a real hint the next time, so the save below must leave NO_HINT
    // out.
    EXPECT_EQ(defs.GetEntryText(kDefinitionHint, 1), "Unable to open file: hint.dat");  // no common hint.dat
    ASSERT_TRUE(defs.Save(kDefinitionHint));
    EXPECT_EQ(Read("pelvo", "eng", "hint.dat"),
              "! hints\n\n" + Line("OPEN", "Opens a record") + Line("ELSEWHERE", "Other program"));
}

TEST_F(CommandDefsTest, FailedSavesReportAndKeepTheOldTable) {
    const std::string old = Line("EXIT", "ALT+VK_F4");
    Write("pelvo", "eng", "accel.dat", old);
    const auto menu = Build({Cmd("EXIT", 57665)});
    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));
    defs.SetEntryText(kDefinitionAccel, 0, "VK_F1");

    // No header: both messages, and the table keeps its lines.
    EXPECT_FALSE(defs.Save(kDefinitionAccel));
    // The missing header is reported first, then the table that could not be written because of
    // it. The edited VK_F1 must not reach the disk.
    EXPECT_EQ(messages_, (std::vector<std::string>{"SaveDefCanNotOpenFile:accel.hdr",
                                                   "SaveDefCanNotWriteFile:accel.dat"}));
    EXPECT_EQ(Read("pelvo", "eng", "accel.dat"), old);

    // No table to merge with.
    messages_.clear();
    WriteHeader("accel.hdr", "! header\n");
    // Now the header is there and the table is not. The save stops at the table it wanted to merge
    // with, so there is one message instead of two.
    fs::remove(dir_.path() / "pelvo" / "tab" / "eng" / "accel.dat");
    EXPECT_FALSE(defs.Save(kDefinitionAccel));
    EXPECT_EQ(messages_, std::vector<std::string>{"SaveDefCanNotOpenFile:accel.dat"});
    // 7 is no kind of definition and is refused.
    EXPECT_FALSE(defs.Save(7));
}

// Without a message hook the boxes of a failed save belong to the main window.
TEST_F(CommandDefsTest, AFailedSaveShowsItsBoxOverTheMainWindow) {
    vorla::win::Window main;
    ASSERT_TRUE(main.Create("generic", "main", vorla::win::style::Overlapped | vorla::win::style::Visible,
                            {40, 30, 740, 530}, nullptr, 0));
    vorla::win::SetMainWindow(&main);
    const auto menu = Build({Cmd("EXIT", 57665)});
    CommandDefsHooks hooks = Hooks();
    // Without the hook the message goes to a real message box, which the script below answers.
    hooks.showMessage = nullptr;
    CommandDefs defs(nullptr, hooks);
    ASSERT_TRUE(defs.Load(menu.get()));
    std::vector<vorla::win::WindowHandle> owners;
    {
        vorla::win::ScopedModalScript script;
        EXPECT_FALSE(defs.Save(kDefinitionAccel));  // no accel.dat to merge with
        // The requests belong to the script, so the owners are copied out before it goes.
        for (const vorla::win::MessageBoxRequest& box : script->MessageBoxes()) owners.push_back(box.owner);
    }
    // The window is a local of this test, so the global pointer is cleared before it is destroyed.
    vorla::win::SetMainWindow(nullptr);
    EXPECT_EQ(owners, std::vector<vorla::win::WindowHandle>{main.Handle()});
}

TEST_F(CommandDefsTest, ClientCommandKeysComeFromTheDefinitionsOrTheirDefault) {
    Write("vorlacom", "eng", "accel.dat", Line("FIND", "CTRL+[F]") + Line("SELF", "SELF"));
    CommandDefs defs(nullptr, Hooks());
    // SetCommandKey() is given only a command name; it finds the text through these globally
    // registered definitions.
    SetCommandDefs(&defs);
    AccelTable table;
    // CTRL+[F] becomes control character 6, and the default VK_F2 is virtual key 113.
    const struct {
        int id;
        const char* name;
        std::uint16_t key;
    } cases[] = {
        {1, "FIND", 6},      // from accel.dat
        {2, "SELF", 113},    // a definition that is the name itself: the default
        {3, "NOWHERE", 113}  // no definition: the default
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(table.SetCommandKey(c.id, c.name, "VK_F2", true));
        ASSERT_NE(table.FindByCommand(c.id), nullptr) << c.name;
        EXPECT_EQ(table.FindByCommand(c.id)->key, c.key) << c.name;
    }
    // There is no Create() here: the true passed to SetCommandKey() has the handle made along the
    // way.
    EXPECT_NE(table.GetHandle(), nullptr);
    // The definitions are a local, so they are taken out of the global before they go away.
    SetCommandDefs(nullptr);
}

TEST_F(CommandDefsTest, SwitchEntriesTakeTheirTitlesFromWindowTexts) {
    Write("vorlacom", "eng", "window.dat",
          Line("Catalog.Switch.Title", "Cataloguing") + Line("global.Switch.Title", "Go"));
    CommandDefs defs(nullptr, Hooks());
    // Without a menu the entries are the six fixed commands that switch between programs.
    ASSERT_TRUE(defs.Load(nullptr));
    ASSERT_EQ(defs.Count(), 6);
    // CATALOG has a title of its own; the others fall back to the global one. The numbers do not
    // run in entry order, so 5000 belongs to the fourth entry.
    const std::tuple<const char*, int, const char*> expected[] = {
        {"CATALOG", 5002, "Cataloguing"}, {"CIRCULATION", 5003, "Go"}, {"NORREL", 5004, "Go"},
        {"ACQUISITION", 5000, "Go"},      {"VORLAADM", 5001, "Go"},    {"EXIT", 5005, "Go"}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(defs.EntryAt(i)->name, std::get<0>(expected[i]));
        EXPECT_EQ(defs.EntryAt(i)->id, std::get<1>(expected[i]));
        EXPECT_EQ(defs.EntryAt(i)->menuText, std::get<2>(expected[i]));
    }
}

TEST_F(CommandDefsTest, CustomizeHelpersListFindAndRestoreAccelerators) {
    Write("vorlacom", "eng", "menu.dat", Line("OPEN", "&Open") + Line("TEMP", "temp") + Line("EDIT", "Edit"));
    Write("vorlacom", "eng", "accel.dat", Line("OPEN", "CTRL+[O]"));
    Write("vorlacom", "eng", "hint.dat", Line("OPEN", "Opens a record"));
    const auto menu = Build({Pop("EDIT", {Cmd("OPEN", 10), Cmd("TEMP", 11), Cmd("SAVE", 12)})});
    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));

    std::vector<std::pair<std::u16string, int>> list;
    // The list pairs a shown text, without its "&", with the entry index. The popup EDIT and the
    // entry TEMP are left out, and SAVE appears under its name because it has no menu text.
    EXPECT_EQ(defs.FillCommandList(list), 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], std::make_pair(std::u16string(u"Open"), 1));
    EXPECT_EQ(list[1], std::make_pair(std::u16string(u"SAVE"), 3));

    // Letter case does not matter when looking for an accelerator that is already in use, and -1
    // means that it is free.
    EXPECT_EQ(defs.FindCommandByAccelText(u"ctrl+[o]"), 1);
    EXPECT_EQ(defs.FindCommandByAccelText(u"CTRL+[X]"), -1);
    // The search by menu text wants the stored form, "&" included, unlike the list above.
    EXPECT_EQ(defs.FindEntryByMenuText("&Open")->id, 10);
    EXPECT_EQ(defs.GetHintByMenuText("&Open"), "Opens a record");
    EXPECT_EQ(defs.GetHintByMenuText("nothing"), "");
    EXPECT_EQ(defs.FindEntryById(12)->name, "SAVE");
    EXPECT_EQ(defs.FindEntryById(99), nullptr);

    std::vector<std::string> snapshot;
    defs.SnapshotAccelTexts(snapshot);
    // One text for each entry, popups included, so that the snapshot can be put back by index.
    ASSERT_EQ(snapshot.size(), 4u);
    defs.SetEntryText(kDefinitionAccel, 1, "VK_F5");
    defs.RestoreAccelTexts(snapshot);
    EXPECT_EQ(defs.GetEntryText(kDefinitionAccel, 1), "CTRL+[O]");
    // SAVE had no accelerator when the snapshot was taken, and restoring must leave it without
    // one.
    EXPECT_EQ(defs.GetEntryText(kDefinitionAccel, 3), std::nullopt);
    EXPECT_EQ(defs.GetEntryText(kDefinitionToolbar, 1), std::nullopt);
    EXPECT_EQ(defs.GetEntryText(kDefinitionMenu, 99), std::nullopt);
}

TEST_F(CommandDefsTest, TableLimitsHoldWithoutFailing) {
    CommandDefs defs(nullptr, Hooks());
    const auto menu = std::make_unique<vorla::win::Menu>();
    for (int i = 0; i < 210; ++i) menu->AppendItem(1000 + i, "CMD_" + std::to_string(i));
    // Too many commands make the load report false, but the entries that fit are kept and remain
    // usable.
    EXPECT_FALSE(defs.Load(menu.get()));
    EXPECT_EQ(defs.Count(), CommandDefs::kMaxEntries);
    const std::string longName(60, 'N');
    CommandDefs other(nullptr, Hooks());
    ASSERT_TRUE(other.AddEntry(longName, 1, "Title"));
    // A name that is too long is cut to the limit, and the entry is still added.
    EXPECT_EQ(other.EntryAt(0)->name.size(), CommandDefs::kMaxName);
}

// Each command's image family: the size's image and its hot image join the two lists
// in step; a family without one of them shows which and gives no image. The captions
// of the types with text size the buttons; the others carry none and show the texts
// as tool tips.
TEST_F(CommandDefsTest, DefinitionBarImageFamiliesAndCaptions) {
    vorla::win::EnsureApplication();
    Write("pelvo", "eng", "menu.dat", Line("FIRST", "&First") + Line("SECOND", "Second command"));
    Write("pelvo", "eng", "toolbar.dat", Line("FIRST", "0") + Line("SECOND", "1") + Line("BUTTON_COUNT", "2"));
    // FIRST (bitmap 20001) has every image; SECOND (20002) lacks its large hot image and
    // its normal one.
    // FIRST's family are real pictures (the exit command's), so the bars show them.
    const std::string shipped = std::string(VORLA_TEST_ICONS_DIR) + "/vorlacom/Bmp/ToolBar/";
    // The numbers go up by 100 in pairs of normal and hot image: 20001 and 20101 small, 20201 and
    // 20301 normal, 20401 and 20501 large.
    for (int id : {20001, 20101, 20201, 20301, 20401, 20501})
        images_[id] = shipped + std::to_string(id - 1) + ".png";
    // SECOND has both small images. Of the normal pair only the hot one, 20302, is there, and of
    // the large pair only the cold one, 20402.
    for (int id : {20002, 20102, 20302, 20402})
        images_[id] = (dir_.path() / (std::to_string(id) + ".png")).string();
    const auto menu = Build({Cmd("FIRST", 32001), Cmd("SECOND", 32002)});
    vorla::win::Window parent;
    ASSERT_TRUE(parent.Create("generic", "", vorla::win::style::Overlapped, {0, 0, 400, 100}, nullptr, 0));
    struct Case {
        const char* type;
        int first, firstHot;    // FIRST's images
        const char* secondFails;  // SECOND's message, or null when it has its images
    } cases[] = {
        {"SmallWithoutText", 20001, 20101, nullptr},
        {"NormalWithTextBottom", 20201, 20301, "Failed to load cold image"},
        {"LargeWithTextRight", 20401, 20501, "Failed to load hot image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Has to be stored before the definitions are made; they take the type over in their
        // constructor.
        ASSERT_TRUE(WriteProgramGuiSysSetting("AdjustToolbar", "BitmapType", c.type));
        messages_.clear();
        CommandDefs defs(nullptr, Hooks());
        // The setting is read when the definitions are made.
        EXPECT_EQ(defs.BitmapType(), CommandDefs::ParseBitmapType(c.type));
        ASSERT_TRUE(defs.Load(menu.get()));
        defs.ReadBitmapType();
        vorla::win::ToolBar bar, secondBar;
        ASSERT_TRUE(bar.CreateBar(parent, 1));
        ASSERT_TRUE(secondBar.CreateBar(parent, 2));
        ASSERT_TRUE(defs.BuildToolBar(bar, &secondBar));
        // Both bars' buttons are sized by the bitmap type and the largest caption.
        const auto [captionWidth, captionHeight] = defs.CaptionSize();
        // The expected size comes from the same type and caption size that the bars were built
        // with, so the check holds with and without captions.
        const ToolBarButtonSizes sizes = ComputeToolBarButtonSizes(defs.BitmapType(), captionWidth, captionHeight);
        for (const vorla::win::ToolBar* b : {&bar, &secondBar}) {
            EXPECT_EQ(b->ButtonSize(), (vorla::win::Size{sizes.buttonWidth, sizes.buttonHeight}));
            EXPECT_EQ(b->ButtonCount(), 2);
            // Both bars take the hot list: the button lights up under the pointer.
            EXPECT_TRUE(b->HasHotImage(32001));
        }
        EXPECT_EQ(secondBar.ButtonTip(32001), "First");  // the second bar always has its tips
        const CommandEntry* first = defs.FindEntryById(32001);
        const CommandEntry* second = defs.FindEntryById(32002);
        ASSERT_EQ(first->imageIndex, 0);
        EXPECT_EQ(defs.NormalImages()[0], images_[c.first]);
        EXPECT_EQ(defs.HotImages()[0], images_[c.firstHot]);
        // One index serves both lists, so a command with a missing image may add to neither;
        // otherwise later buttons would light up with the wrong picture.
        EXPECT_EQ(defs.NormalImages().size(), defs.HotImages().size());
        if (c.secondFails != nullptr) {
            EXPECT_EQ(second->imageIndex, -1);
            // Two bars were built, yet the failure is reported once.
            EXPECT_EQ(messages_, std::vector<std::string>{c.secondFails});
        } else {
            EXPECT_EQ(second->imageIndex, 1);
            EXPECT_TRUE(messages_.empty());
        }
        if (defs.HasText()) {
            EXPECT_EQ(bar.ButtonText(32001), "First");
            EXPECT_GT(defs.CaptionSize().first, 0);
            EXPECT_GT(defs.CaptionSize().second, 0);
        } else {
            EXPECT_EQ(bar.ButtonText(32001), "");
            EXPECT_EQ(defs.CaptionSize(), (std::pair<int, int>{0, 0}));
        }
        EXPECT_EQ(bar.ButtonTip(32002), "Second command");
        // The bars are children of the window and are made anew, with the same numbers, for the
        // next type, so they go before the window does.
        secondBar.Destroy();
        bar.Destroy();
    }
    parent.Destroy();
}

}  // namespace

// The bitmap type the profile lacks, or holds empty, is the installation's, else the default.
TEST_F(CommandDefsTest, TheBitmapTypeComesFromEitherSideOfTheSettings) {
    const fs::path profile = dir_.path() / "profile";
    fs::create_directories(profile / "pelvo" / "tab");
    fs::create_directories(dir_.path() / "pelvo" / "tab");
    // The fixture starts without a profile directory, so this test sets one to get a second side
    // to read from.
    ASSERT_TRUE(SetProfileDirectory(profile.string()));
    struct Case {
        const char* install;  // null: no entry
        const char* profile;  // null: no entry
        int type;
    } cases[] = {
        {nullptr, nullptr, 3},
        {"LargeWithTextRight", nullptr, 8},
        {"LargeWithTextRight", "", 8},
        {"LargeWithTextRight", "SmallWithoutText", 0},
        {nullptr, "smallwithtextbottom", 1},
    };
    // Null leaves the file without the entry, while an empty text writes "BitmapType=" with
    // nothing after it. Both cases have to be told apart here to show that they end the same way.
    const auto entry = [](const char* value) {
        return value ? std::string("[AdjustToolbar]\nBitmapType=") + value + "\n" : std::string();
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        std::ofstream(dir_.path() / "pelvo" / "tab" / "GuiSys.ini", std::ios::binary | std::ios::trunc)
            << entry(c.install);
        std::ofstream(profile / "pelvo" / "tab" / "GuiSys.ini", std::ios::binary | std::ios::trunc)
            << entry(c.profile);
        // Made inside the loop because the setting is read at construction; one object for the
        // whole loop would keep the first row's type.
        CommandDefs defs(nullptr, Hooks());
        EXPECT_EQ(defs.BitmapType(), c.type);
    }
    // The folder goes away with the fixture, so the global setting must not keep pointing to it.
    SetProfileDirectory("");
}

TEST(DefinitionBarTest, BitmapTypes) {
    struct Case {
        const char* name;
        int type;
        int size;
        bool text;
    };
    // The numbers fit three text placements for each of three sizes: normal with the text below is
    // 1 * 3 + 1 = 4, large with the text at the right 2 * 3 + 2 = 8. An unknown or empty name
    // becomes 3, normal without text.
    const Case cases[] = {
        {"SmallWithoutText", 0, 16, false},   {"largewithtextright", 8, 32, true},
        {"NormalWithTextBottom", 4, 24, true}, {"Huge", 3, 24, false},
        {"", 3, 24, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandDefs::ParseBitmapType(c.name), c.type) << c.name;
    }
}

TEST_F(CommandDefsTest, TheDefinitionBarFollowsThePositionsAndTheCustomizeOperations) {
    vorla::win::EnsureApplication();
    constexpr int S = CommandDefs::kSeparator;
    Write("pelvo", "eng", "toolbar.dat",
          Line("FIRST", "0") + Line("SECOND", "1") + Line("FOURTH", "3") + Line("BUTTON_COUNT", "6"));
    // Entry indexes are FIRST 0, SECOND 1, FOURTH 2 and SPARE 3, and the available list below
    // speaks in these, whereas the bar is compared by command number.
    const auto menu = Build({Cmd("FIRST", 32001), Cmd("SECOND", 32002), Cmd("FOURTH", 32004), Cmd("SPARE", 32005)});
    CommandDefs defs(nullptr, Hooks());
    ASSERT_TRUE(defs.Load(menu.get()));
    vorla::win::Window parent;
    ASSERT_TRUE(parent.Create("generic", "", vorla::win::style::Overlapped, {0, 0, 400, 100}, nullptr, 0));
    // The bar as the positions say it, rebuilt after each change as the frame does.
    const auto bar = [&]() {
        vorla::win::ToolBar b;
        EXPECT_TRUE(b.CreateBar(parent, 1));
        EXPECT_TRUE(defs.BuildToolBar(b, nullptr));
        std::vector<int> commands;
        for (int i = 0; i < b.ButtonCount(); ++i) {
            // A separator has command 0, which is how the gaps show up in the expected lists.
            commands.push_back(b.CommandAt(i));
        }
        b.Destroy();
        return commands;
    };
    // Position 2 is unassigned, and the count of 6 adds two more separators after FOURTH.
    EXPECT_EQ(bar(), (std::vector<int>{32001, 32002, 0, 32004, 0, 0}));
    ASSERT_EQ(defs.Available(), (std::vector<int>{3, S}));

    // Swap the first two.
    EXPECT_TRUE(defs.SwapButtons(0, 1));
    EXPECT_EQ(bar(), (std::vector<int>{32002, 32001, 0, 32004, 0, 0}));
    // SPARE onto the bar at row 2: it leaves the available list.
    EXPECT_TRUE(defs.AddButton(0, 2));
    EXPECT_EQ(bar(), (std::vector<int>{32002, 32001, 32005, 0, 32004, 0, 0}));
    EXPECT_EQ(defs.Available(), (std::vector<int>{S}));
    // A separator stays available and never goes first.
    EXPECT_FALSE(defs.AddButton(0, 0));
    EXPECT_TRUE(defs.AddButton(0, 1));
    EXPECT_EQ(bar(), (std::vector<int>{32002, 0, 32001, 32005, 0, 32004, 0, 0}));
    EXPECT_EQ(defs.Available(), (std::vector<int>{S}));
    // Removing: the button goes back where asked, a separator is dropped.
    EXPECT_TRUE(defs.RemoveButton(3, 0));
    EXPECT_EQ(defs.Available(), (std::vector<int>{3, S}));
    // Place 1 holds the separator added above. It vanishes without joining the list, which has its
    // one separator already.
    EXPECT_TRUE(defs.RemoveButton(1, 0));
    EXPECT_EQ(defs.Available(), (std::vector<int>{3, S}));
    EXPECT_EQ(bar(), (std::vector<int>{32002, 32001, 0, 32004, 0, 0}));
    // No selection: nothing happens.
    EXPECT_FALSE(defs.RemoveButton(0, -1));
    EXPECT_FALSE(defs.AddButton(-1, 0));
    EXPECT_FALSE(defs.SwapButtons(0, 99));
    // Two additions and two removals cancel out, so the count is back at the 6 from the file.
    EXPECT_EQ(defs.PositionCount(), 6);
    parent.Destroy();
}

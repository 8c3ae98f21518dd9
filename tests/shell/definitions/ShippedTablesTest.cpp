// The English definition tables that ship with the programs: every shared
// command has its texts, and saving a table unchanged gives it back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Frames.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Root of the shipped tables, set at build time. The tests only read here; saving happens in a
// temporary copy.
const fs::path kResources = VORLA_TEST_RESOURCES_DIR;

// The keys of a table's entry lines, in file order.
std::vector<std::string> KeysInOrder(const std::string& bytes) {
    std::vector<std::string> keys;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        // A last line without a newline still counts; pos then moves past the end and the loop
        // stops.
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        // Blank lines, lines starting with '!' and lines starting with a space carry no key.
        if (line.empty() || line[0] == '!' || line[0] == ' ')
            continue;
        // The key fills the first 40 columns, padded with spaces: "EXIT" and 36 spaces give
        // "EXIT". A shorter line is taken whole.
        line = line.substr(0, std::min<size_t>(40, line.size()));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        keys.push_back(line);
    }
    return keys;
}

// One test parameter: a definition table and the resource folder it is copied from.
struct Shipped {
    int kind;
    const char* side;  // where the table ships
};

// Gives each table a fresh install root and an English text table. The text table is registered as
// a raw pointer, so TearDown unregisters it before the member that owns it is destroyed.
class ShippedTablesTest : public ::testing::TestWithParam<Shipped> {
  protected:
    void SetUp() override {
        SetProgramKind(kProgramAdministration);
        ASSERT_TRUE(SetInstallRoot(dir_.path().string()));
        SetProfileDirectory("");
        texts_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(texts_.get());
    }
    void TearDown() override { vorla::SetTextTable(nullptr); }
    vorla::test::TempDir dir_;
    std::unique_ptr<vorla::TextTable> texts_;
};

// Loads a copy of a shipped table through CommandDefs, saves it without a change and compares the
// bytes, so comment lines, padding and entry order all have to survive.
TEST_P(ShippedTablesTest, SavingUnchangedTableKeepsEveryByte) {
    const Shipped shipped = GetParam();
    const std::string table = DefinitionTableName(shipped.kind);
    const std::string header = DefinitionHeaderName(shipped.kind);
    const std::optional<std::string> original =
        vorla::platform::ReadFile((kResources / shipped.side / "tab" / "eng" / table).string());
    // Fatal on purpose, since the contents are dereferenced below.
    ASSERT_TRUE(original.has_value()) << table;
    // The table goes below vorlaadm even if it ships in vorlacom, because the result is read back
    // from there. The header always comes from vorlacom.
    fs::create_directories(dir_.path() / "vorlaadm" / "tab" / "eng");
    fs::create_directories(dir_.path() / "vorlacom" / "Hdr");
    fs::copy_file(kResources / shipped.side / "tab" / "eng" / table,
                  dir_.path() / "vorlaadm" / "tab" / "eng" / table);
    fs::copy_file(kResources / "vorlacom" / "Hdr" / header, dir_.path() / "vorlacom" / "Hdr" / header);

    // The menu supplies the commands that the definitions are loaded for: one item per key, in
    // file order, with the key as its text and ids counting up from 40000. BUTTON_COUNT is an
    // entry of the table but not a command, so it gets no item.
    vorla::win::Menu menu;
    int id = 40000;
    for (const std::string& key : KeysInOrder(*original)) {
        if (key != "BUTTON_COUNT")
            menu.AppendItem(id++, key);
    }
    CommandDefsHooks hooks;
    // Every command gets the same bitmap number, so no real images are needed.
    hooks.commandBitmap = [](int) { return 20000; };
    std::vector<std::string> messages;
    // Collects the message keys; any message during loading or saving fails the test, even if both
    // calls report success.
    hooks.showMessage = [&](std::string_view key, std::string_view) {
        messages.emplace_back(key);
        return 1;
    };
    CommandDefs defs(nullptr, hooks);
    ASSERT_TRUE(defs.Load(&menu));
    ASSERT_TRUE(defs.Save(shipped.kind));
    EXPECT_TRUE(messages.empty());
    const std::string saved =
        vorla::platform::ReadFile((dir_.path() / "vorlaadm" / "tab" / "eng" / table).string()).value();
    EXPECT_EQ(saved, *original);
}

INSTANTIATE_TEST_SUITE_P(EnglishTables, ShippedTablesTest,
                         ::testing::Values(Shipped{kDefinitionMenu, "vorlacom"},
                                           Shipped{kDefinitionAccel, "vorlacom"},
                                           Shipped{kDefinitionHint, "vorlacom"},
                                           Shipped{kDefinitionToolbar, "vorlaadm"}),
                         [](const auto& info) {
                             // Cuts the table name at the dot, since GoogleTest accepts only
                             // letters, digits and underscores in parameter names.
                             std::string name = DefinitionTableName(info.param.kind);
                             return name.substr(0, name.find('.'));
                         });

TEST(ShippedCommandsTest, SharedCommandsHaveMenuTextsHintsAndDistinctShortcuts) {
    // Reads a table into a map from key to text. Columns 0 to 39 hold the key, column 40
    // separates, and the text starts at 41.
    const auto read = [](const char* file) {
        std::map<std::string, std::string> table;
        const std::string bytes =
            vorla::platform::ReadFile((kResources / "vorlacom" / "tab" / "eng" / file).string()).value();
        size_t pos = 0;
        while (pos < bytes.size()) {
            size_t end = bytes.find('\n', pos);
            if (end == std::string::npos)
                end = bytes.size();
            const std::string line = bytes.substr(pos, end - pos);
            pos = end + 1;
            // A line needs at least 42 characters to have any text, so a key without text stays
            // out of the map and the contains() checks below also prove that a text is there.
            if (line.size() < 42 || line[0] == '!' || line[0] == ' ')
                continue;
            std::string key = line.substr(0, 40);
            while (!key.empty() && key.back() == ' ') key.pop_back();
            // If a key appears twice, the first entry stays.
            table.emplace(key, line.substr(41));
        }
        return table;
    };
    const auto menu = read("menu.dat");
    const auto hints = read("hint.dat");
    const auto accelerators = read("accel.dat");
    // The commands of the main frame and of its shared pop-up menus.
    const char* commands[] = {"EXIT",
                              "PRINT_HISTORY",
                              "TRANS_LOG",
                              "SERVICES_HISTORY",
                              "HELP_CONTENTS",
                              "HELP_KEYWORD",
                              "HELP_ABOUT",
                              "CUSTOMIZE",
                              "DEL_ITEM_DEFAULTS",
                              "DEL_COPY_DEFAULTS",
                              "DEL_ORDER_DEFAULTS",
                              "REPORTING_CENTER",
                              "PASSWORD",
                              "OVERRIDE_PASSWORD",
                              "CHANGE_PASSWORD",
                              "IDR_DISCONNECT",
                              "PRINT_CONF_NORMAL",
                              "PRINT_CONF_VIEW",
                              "PRINT_CONF_RAW_XML",
                              "PRINT_CONF_BROWSE_XML",
                              "PRINT_CONF_BROWSE_HTML",
                              "PASSWORD_PRIVILEGES",
                              "SET_STATIONID",
                              "CONTEXT_HELP",
                              "RUN_MUREK",
                              "RUN_VORLDADM",
                              "RUN_CATALOG",
                              "RUN_PELVO",
                              "RUN_NORREL",
                              "RUN_GLOB_EXIT",
                              "PANE_FULL_SCREEN",
                              "VERSION_CHECK"};
    for (const char* command : commands) {
        EXPECT_TRUE(menu.contains(command)) << command;
        EXPECT_TRUE(hints.contains(command)) << command;
    }
    // These open submenus, so only a menu text is required of them, no hint.
    for (const char* popup : {"VIEW", "CONNECT", "XML_SERVICES"}) EXPECT_TRUE(menu.contains(popup)) << popup;

    // Texts the definitions and the help look up elsewhere.
    const auto messages =
        vorla::platform::ReadFile((kResources / "vorlacom" / "tab" / "eng" / "message.dat").string()).value();
    for (const char* key :
         {"SaveDefCanNotOpenFile", "SaveDefCanNotWriteFile", "HelpTopicError", "HelpError"}) {
        // Message keys are padded to 30 columns. The newline in front and the padding behind pin
        // the search to a whole key at the start of a line: "HelpError" has 9 characters and is
        // followed by 21 spaces.
        EXPECT_NE(messages.find("\n" + std::string(key) + std::string(30 - std::string(key).size(), ' ')),
                  std::string::npos)
            << key;
    }
    const auto windows = read("window.dat");
    // The key is built from the form name, for example "Catalog.Switch.Title".
    for (const char* form : {"Catalog", "Circulation", "Norrel", "Acquisition", "Vorlaadm", "Exit"}) {
        EXPECT_TRUE(windows.contains(std::string(form) + ".Switch.Title")) << form;
    }

    // Shortcuts seen so far, as flags and key together, so the same key with other modifiers
    // counts as a different shortcut.
    std::set<std::pair<int, int>> keys;
    for (const auto& [command, definition] : accelerators) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(menu.contains(command));
        const std::optional<AccelEntry> entry = AccelTable::ParseDefinition(definition);
        // Stops the test at a definition that cannot be parsed, because the entry is dereferenced
        // next.
        ASSERT_TRUE(entry.has_value());
        EXPECT_NE(entry->key, 0);
        // insert() reports false in second when the pair is already in the set, which means two
        // commands share a shortcut.
        EXPECT_TRUE(keys.insert({entry->flags, entry->key}).second) << "shortcut used twice";
    }
}

}  // namespace

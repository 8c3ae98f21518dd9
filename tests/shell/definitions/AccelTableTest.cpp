/*
 * Checks how accelerator definitions such as "CTRL+[F]" or "ALT+VK_F4" become table entries and
 * readable texts, and how a table of them behaves. Parsing turns a definition into flags and a key
 * code, and key names are looked up in both directions. Entries are collected in an AccelTable,
 * and the handle made from them translates key presses to command numbers. The later tests change
 * the entries after that handle exists and ask for it again each time, since it has to follow the
 * changes.
 */
#include "commands/AccelTable.h"

#include <gtest/gtest.h>

namespace {

TEST(AccelTableTest, ParsesDefinitions) {
    struct Case {
        const char* definition;
        std::uint8_t flags;
        std::uint16_t key;
    };
    // A bracketed letter with CTRL becomes its control character, f the 6th letter giving 6, and
    // the Control flag is left out because the code already implies it. Without CTRL the letter is
    // stored in lower case. In the last two rows the prefix takes 25 characters: "VK_F12" ends
    // exactly at 31 and gives 123, while one more "+" leaves "VK_F1", which is 112.
    const Case cases[] = {
        {"ctrl+[f]", accel::NoInvert, 6},
        {"Shift+VK_F5", accel::VirtualKey | accel::NoInvert | accel::Shift, 116},
        {"ALT+VK_F4", accel::VirtualKey | accel::NoInvert | accel::Alt, 115},
        {"CTRL+SHIFT+VK_NOSUCHKEY", accel::VirtualKey | accel::NoInvert | accel::Control | accel::Shift, 0},
        {"ALT+[X]", accel::NoInvert | accel::Alt, 'x'},
        {"CTRL+ALT+[a]", accel::NoInvert | accel::Alt, 1},
        {"vk_return", accel::VirtualKey | accel::NoInvert, 13},
        {"CTRL+[", accel::NoInvert | accel::Control, 0},
        {"SHIFT", accel::NoInvert | accel::Shift, 0},
        // Only the first 31 characters are read: the key name is cut off.
        {"CTRL+SHIFT+ALT+SOMETHING+VK_F12", accel::VirtualKey | 0x1E, 123},
        {"CTRL+SHIFT+ALT+SOMETHING++VK_F12", accel::VirtualKey | 0x1E, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        const std::optional<AccelEntry> entry = AccelTable::ParseDefinition(c.definition);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->flags, c.flags);
        EXPECT_EQ(entry->key, c.key);
    }
    // Unknown keys and half-written definitions still yield an entry with key 0, as above; a
    // definition that is absent yields none.
    EXPECT_FALSE(AccelTable::ParseDefinition(std::nullopt).has_value());
}

TEST(AccelTableTest, DisplaysDefinitions) {
    // The VK_ prefix and the brackets go, and the modifiers keep the spelling they were given. A
    // lone modifier names no key and shows as nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"ALT+VK_F4", "ALT+F4"}, {"CTRL+[F]", "CTRL+F"}, {"Ctrl+vk_Delete", "Ctrl+Delete"},
        {"SHIFT", ""},           {"CTRL+[", "CTRL+"},    {"", ""},
    };
    for (const auto& [definition, shown] : cases) {
        SCOPED_TRACE(definition);
        std::string output;
        AccelTable::DisplayText(definition, output);
        EXPECT_EQ(output, shown);
    }
}

TEST(AccelTableTest, KeyNamesMapBothWays) {
    EXPECT_EQ(KeyNameCount(), 79);
    const std::pair<const char*, int> cases[] = {{"VK_LBUTTON", 1},   {"vk_f24", 135}, {"VK_SCROLL", 145},
                                                 {"VK_NUMPAD9", 105}, {"VK_HELP", 47}, {"VK_APPS", 93},
                                                 {"VK_NOPE", 0},      {"F1", 0},       {"", 0}};
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyCodeFromName(name), code);
    }
    int named = 0;
    // Goes from code to name and back. Finding as many named codes as there are names shows that
    // no two names share a code.
    for (int code = 0; code < 256; ++code) {
        const std::string name = KeyNameFromCode(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
    EXPECT_EQ(named, 79);
    EXPECT_EQ(KeyNameFromCode(5), "");
}

TEST(AccelTableTest, FullTableRefusesMoreAndKeepsItsHandle) {
    AccelTable table;
    for (int i = 0; i < AccelTable::kMaxEntries; ++i) ASSERT_TRUE(table.Add(1000 + i, "VK_F1", false));
    ASSERT_TRUE(table.Create());
    const AccelHandle* handle = table.GetHandle();
    // The refusal must leave the existing handle untouched, even with true as the last argument.
    EXPECT_FALSE(table.Add(5000, "VK_F2", true));
    EXPECT_EQ(table.Count(), 100);
    EXPECT_EQ(table.GetHandle(), handle);
    EXPECT_FALSE(table.Add(1, std::nullopt, false));
}

TEST(AccelTableTest, ChangesAndRemovalsTouchTheFirstEntryOfACommand) {
    AccelTable table;
    ASSERT_TRUE(table.Add(10, "CTRL+[a]", false));
    ASSERT_TRUE(table.Add(20, "VK_F2", false));
    ASSERT_TRUE(table.Add(10, "VK_F3", false));
    ASSERT_TRUE(table.Create());
    // The last argument tells character codes from virtual keys: CTRL+[a] is matched as character
    // 1, VK_F2 as virtual key 113. Modifiers must match exactly, so F2 with Shift finds nothing.
    EXPECT_EQ(table.GetHandle()->Translate(1, 0, true), 10);
    EXPECT_EQ(table.GetHandle()->Translate(113, 0, false), 20);
    EXPECT_EQ(table.GetHandle()->Translate(113, accel::Shift, false), 0);

    // Command 10 has two entries and loses the CTRL+[a] one. Command 20 moves up to index 0 and
    // the F3 entry, key 114, stays. The handle reflects this without another Create().
    EXPECT_TRUE(table.RemoveCommand(10));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.EntryAt(0)->command, 20);
    EXPECT_EQ(table.EntryAt(1)->key, 114);
    EXPECT_EQ(table.GetHandle()->Translate(1, 0, true), 0);
    EXPECT_EQ(table.GetHandle()->Translate(114, 0, false), 10);

    EXPECT_TRUE(table.ChangeCommandKey(20, "ALT+VK_F9"));
    EXPECT_EQ(table.FindByCommand(20)->key, 120);
    EXPECT_EQ(table.GetHandle()->Translate(120, accel::Alt, false), 20);
    EXPECT_FALSE(table.ChangeCommandKey(99, "VK_F1"));
    EXPECT_FALSE(table.ChangeCommandKey(20, std::nullopt));
    EXPECT_FALSE(table.SetCommandFlagsAndKey(99, accel::VirtualKey, 1));
    EXPECT_TRUE(table.SetCommandFlagsAndKey(10, accel::VirtualKey | accel::Control, 65));
    EXPECT_EQ(table.GetHandle()->Translate(65, accel::Control, false), 10);

    // Two entries are left, so index 2 is just past the end.
    EXPECT_FALSE(table.RemoveAt(2));
    EXPECT_FALSE(table.RemoveAt(-1));
    EXPECT_FALSE(table.RemoveCommand(99));
    EXPECT_TRUE(table.RemoveAt(0));
    // Removing the last entry leaves no table to translate through.
    EXPECT_FALSE(table.RemoveAt(0));
    // The false above reports that no handle could be made, not that the removal was refused: the
    // entry of command 10 is gone as well.
    EXPECT_EQ(table.GetHandle(), nullptr);
    EXPECT_EQ(table.FindByCommand(10), nullptr);
    EXPECT_FALSE(table.ChangeCommandKey(10, "VK_F1"));
}

}  // namespace

// Command, accelerator, tool-bar and hint tables: command definitions built on
// any menu.dat, accel.dat, toolbar.dat and hint.dat texts; accelerator
// definitions parsed, shown, put in a table and translated; key names.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "FuzzSupport.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"

namespace {

// Feeds table texts made from the input to CommandDefs through a DefinitionTables that reads
// memory instead of files. The input becomes up to 40 keyed texts spread over five file names and
// two sides, which InputTables takes over and serves. Their keys are kept apart in names, since
// they register the entries and drive the later lookups. An AccelTable is then filled from the
// loaded definitions. The order here is also the file index used below.
constexpr const char* kFiles[] = {"menu.dat", "accel.dat", "toolbar.dat", "hint.dat", "window.dat"};
constexpr int kFileCount = 5;

// The tables as the input gives them: for each file and side (common or the
// program's), its keys' texts, found without building a text for each lookup.
struct KeyHash {
    using is_transparent = void;
    // A string_view and a std::string of the same characters hash alike, which lets find() take a
    // view; both this type and std::equal_to<> must be transparent for that.
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using KeyTexts = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
struct TableLines {
    // Two slots for each file, the program's before the common one: toolbar.dat, file 2, has slots
    // 4 and 5.
    std::array<KeyTexts, 2 * kFileCount> tables;
    KeyTexts& Of(int file, bool common) {
        return tables[static_cast<std::size_t>(2 * file + (common ? 1 : 0))];
    }
    // Null means either an unknown file name or an absent key. The pointer reaches into the map,
    // so it holds only while that entry stays; InputTables changes nothing after construction.
    const std::string* Find(std::string_view fileName, bool common, std::string_view key) const {
        for (int file = 0; file < kFileCount; ++file) {
            if (fileName != kFiles[file])
                continue;
            const KeyTexts& texts = tables[static_cast<std::size_t>(2 * file + (common ? 1 : 0))];
            const auto found = texts.find(key);
            return found == texts.end() ? nullptr : &found->second;
        }
        return nullptr;
    }
};

class InputTables : public DefinitionTables {
  public:
    explicit InputTables(TableLines lines) : lines_(std::move(lines)) {}
    TableLookup GetText(std::string_view key, std::string_view fileName, bool common) override {
        const std::string* text = lines_.Find(fileName, common, key);
        if (text == nullptr)
            return {-2, "missing"};
        return {1, *text};
    }
    // Looks the control name up on the common side of window.dat and ignores the other two
    // arguments; an absent name gives an empty text.
    std::string GetControlText(std::string_view, std::string_view control, std::string_view) override {
        const std::string* text = lines_.Find("window.dat", true, control);
        return text == nullptr ? std::string() : *text;
    }

  private:
    TableLines lines_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    TableLines lines;
    std::vector<std::string> names;
    for (int n = in.ConsumeIntegralInRange(0, 40); n > 0 && in.remaining_bytes() > 0; --n) {
        const int file = in.ConsumeIntegralInRange(0, kFileCount - 1);
        const bool common = in.ConsumeBool();
        std::string key = in.ConsumeRandomLengthString(45);
        // A repeated key replaces the earlier text for the same file and side, yet names receives
        // it twice. The map copies key here, so the move below must come after.
        lines.Of(file, common)[key] = in.ConsumeRandomLengthString(120);
        names.push_back(std::move(key));
    }
    // Set after the loop, so it overrides a BUTTON_COUNT the loop may have put on the program's
    // side of toolbar.dat.
    lines.Of(2, false)["BUTTON_COUNT"] = in.ConsumeRandomLengthString(12);
    const std::string definition = in.ConsumeRandomLengthString(40);

    // Accelerator definitions and key names.
    (void)AccelTable::ParseDefinition(definition);
    std::string shown;
    AccelTable::DisplayText(definition, shown);
    // Compares codes rather than names, so a spelling other than the one KeyNameFromCode gives
    // still passes; code 0 is left out.
    if (const int code = KeyCodeFromName(definition); code != 0) {
        FUZZ_CHECK(KeyCodeFromName(KeyNameFromCode(code)) == code);
    }
    (void)KeyNameFromCode(in.ConsumeIntegral<std::uint16_t>());

    CommandDefsHooks hooks;
    hooks.mainToolBarsMode = in.ConsumeBool();
    hooks.commandBitmap = [](int) { return 0; };
    hooks.showMessage = [](std::string_view, std::string_view) { return 1; };
    CommandDefs defs(std::make_unique<InputTables>(std::move(lines)), hooks);
    // Incremented before use, so the names get ids 101 to 140 at most; ChangeCommandKey(101) below
    // thus aims at the first.
    int id = 100;
    for (const auto& name : names) {
        (void)defs.AddEntry(name, ++id, name);
    }
    (void)defs.Load(nullptr);
    FUZZ_CHECK(defs.Count() <= CommandDefs::kMaxEntries);
    FUZZ_CHECK(defs.PositionCount() >= 0 && defs.PositionCount() <= CommandDefs::kMaxPositions);
    // Every entry's texts; lookups by name for the first few names (each goes
    // through the tables again, and a few reach every kind of line as well as
    // forty would).
    const std::size_t looked = std::min<std::size_t>(names.size(), 8);
    for (int kind = kDefinitionMenu; kind <= kDefinitionHint; ++kind) {
        for (int i = 0; i < defs.Count(); ++i) {
            (void)defs.GetEntryText(kind, i);
        }
        for (std::size_t n = 0; n < looked; ++n) {
            (void)defs.GetText(kind, names[n]);
            (void)defs.ReadEntry(kind, std::string_view(names[n]));
        }
    }
    for (std::size_t n = 0; n < looked; ++n) {
        const std::string& name = names[n];
        const int command = defs.GetCommandId(name);
        (void)defs.FindEntryById(command);
        (void)defs.GetBitmapId(name);
        (void)defs.GetHintByMenuText(name);
        (void)defs.FindEntryByMenuText(name);
        (void)defs.GetAccelTextById(command);
    }
    AccelTable accelerators;
    (void)defs.ApplyAccelerators(accelerators);
    FUZZ_CHECK(accelerators.Count() <= AccelTable::kMaxEntries);
    (void)accelerators.Add(9999, definition, true);
    (void)accelerators.ChangeCommandKey(101, definition);
    // Translate is tried only when the table was built and its handle is not null; once the input
    // is spent, its arguments are zeros and false.
    if (accelerators.Create()) {
        if (const AccelHandle* handle = accelerators.GetHandle()) {
            (void)handle->Translate(in.ConsumeIntegral<std::uint16_t>(), in.ConsumeIntegral<std::uint8_t>(),
                                    in.ConsumeBool());
        }
    }
    std::vector<std::pair<std::u16string, int>> list;
    (void)defs.FillCommandList(list);
    (void)defs.FindCommandByAccelText(u"Ctrl+F5");
    std::vector<std::string> snapshot;
    defs.SnapshotAccelTexts(snapshot);
    defs.RestoreAccelTexts(snapshot);
    (void)ExpandTabEscapes(definition);
    return 0;
}

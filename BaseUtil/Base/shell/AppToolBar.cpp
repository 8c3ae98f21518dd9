#include "shell/AppToolBar.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/TempFile.h"
#include "shell/CommandDefs.h"
#include "shell/HelpTopics.h"
#include "shell/SwitchTree.h"

namespace fs = std::filesystem;

namespace {

std::string Column(std::string_view line, size_t from, size_t count) {
    if (line.size() <= from) {
        return {};
    }
    std::string part(line.substr(from, count));
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
        part.pop_back();
    }
    return part;
}

bool ReadWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

}  // namespace

std::optional<TBarBmpLine> ParseTBarBmpLine(std::string_view line) {
    // A line is read up to 99 characters; the rest of a longer one is not part of it.
    if (line.size() > AppToolBar::kMaxLine) {
        line = line.substr(0, AppToolBar::kMaxLine);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    if (line.empty() || line.front() == '!') {
        return std::nullopt;
    }
    TBarBmpLine parsed{Column(line, 0, 30), Column(line, 31, 40), Column(line, 72, 20)};
    return parsed;
}

std::string ToolBarBitmapName(std::string_view name) {
    const bool plain = !name.empty() && name.size() <= AppToolBar::kMaxBitmapName &&
                       name.find_first_of("/\\:") == std::string_view::npos &&
                       name.find("..") == std::string_view::npos && name.front() != '.';
    bool controls = false;
    for (char c : name) {
        controls = controls || static_cast<unsigned char>(c) < 0x20;
    }
    return plain && !controls ? std::string(name) : std::string("Def.bmp");
}

AppToolBar::AppToolBar(std::string_view name, bool readDefinitions)
    : name_(CutUtf8(std::string(name), kMaxName)), readDefinitions_(readDefinitions) {}

AppToolBar::~AppToolBar() = default;

const vorla::win::MessageMap& AppToolBar::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &ToolBar::ClassMessageMap(),
        {vorla::win::MapMessage(vorla::win::msg::Help, &AppToolBar::OnHelpMessage)}};
    return map;
}

// F1 on the bar: its name is the topic (a menu item's help and a nameless bar go on).
vorla::win::LResult AppToolBar::OnHelpMessage(vorla::win::WParam, vorla::win::LParam l) {
    if (IsMenuItemHelp(l) || name_.empty()) {
        return Default();
    }
    OnWindowHelp(name_);
    return 1;
}

std::string AppToolBar::ButtonImagePath(std::string_view name) {
    const fs::path folder = fs::path(GetInstallRoot()) / "vorlacom" / "TBarBmp";
    const fs::path wanted = folder / ToolBarBitmapName(name);
    std::error_code ec;
    if (fs::is_regular_file(wanted, ec)) {
        return wanted.string();
    }
    return (folder / "Def.bmp").string();
}

int AppToolBar::LoadButtonDefinitions() {
    const fs::path profile = fs::path(GetProfileDirectory()) / "vorlacom" / "tab" / "TBarBmp.dat";
    const fs::path install = fs::path(GetInstallRoot()) / "vorlacom" / "tab" / "TBarBmp.dat";
    std::string text;
    std::error_code ec;
    if (!fs::is_regular_file(profile, ec) || !ReadWhole(profile, text)) {
        if (!fs::is_regular_file(install, ec)) {
            return 0;
        }
        if (!ReadWhole(install, text)) {
            vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_FILE", "s", {install.string()});
            return 0;
        }
        // The user's own copy from now on: a private file, never written through a
        // link standing in its place.
        fs::create_directories(profile.parent_path(), ec);
        vorla::platform::WritePrivateFile(profile.string(), text);
    }
    CommandDefs* defs = GetCommandDefs();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::optional<TBarBmpLine> parsed = ParseTBarBmpLine(line);
        if (!parsed || parsed->bar != name_) {
            continue;
        }
        const int id = defs != nullptr ? defs->GetCommandId(parsed->command) : 0;
        if (id <= 0) {
            continue;  // not among the loaded menus' commands
        }
        ToolBarButtonRecord record;
        record.commandId = id;
        record.bitmap = parsed->bitmap;
        record.position = record.imageIndex = static_cast<int>(records_.size());
        records_.push_back(std::move(record));
    }
    return 1;
}

int AppToolBar::BuildButtons() {
    CommandDefs* defs = GetCommandDefs();
    for (const ToolBarButtonRecord& r : records_) {
        if (r.style != 0 || r.commandId == 0) {
            AddSeparator();
            continue;
        }
        std::string tip;
        if (defs != nullptr) {
            if (const CommandEntry* entry = defs->FindEntryById(r.commandId)) {
                tip = entry->menuText;
                std::erase(tip, '&');
            }
        }
        if (AddButton(r.commandId, tip, ButtonImagePath(r.go ? "Go.bmp" : r.bitmap)) < 0) {
            return 0;
        }
    }
    return 1;
}

bool AppToolBar::CreateAppBar(vorla::win::Window& parent, int id) {
    if (!CreateBar(parent, id)) {
        return false;
    }
    records_.clear();
    if (readDefinitions_) {
        LoadButtonDefinitions();
    } else {
        FillButtons(records_);
    }
    return BuildButtons() != 0;
}

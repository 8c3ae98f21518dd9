/*
 * Resolves a help topic to a numeric id and passes it, with the help file it belongs to, to the
 * installed viewer. One shared state holds the hooks and the current pair of help file and map
 * file; SetHelpFile has to choose that pair before a lookup or a viewer call uses it. A topic
 * request tries the program's pair and then the common one, so the file shown is the one whose map
 * gave the id. Without a viewer, the topic or file name is shown instead.
 */
#include "commands/HelpTopics.h"

#include <cstdlib>
#include <optional>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"
#include "commands/CommandDefs.h"

namespace {

struct HelpState {
    HelpHooks hooks;
    std::string helpFile;
    std::string mapFile;
};

// Built on first use, so hooks can be set at any point of start-up.
HelpState& State() {
    static HelpState state;
    return state;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Also drops carriage returns, which stay at the line ends of a CR LF file split at line feeds.
// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The window that asked for help: help is asked by the window that has the keyboard
// (F1) or whose button was pressed, so its top-level window owns the box; the main
// window when nothing has the focus.
const vorla::win::Window* AskingWindow() {
    if (vorla::win::Window* focus = vorla::win::Window::Focus()) {
        if (vorla::win::Window* top = focus->TopLevel())
            return top;
    }
    return vorla::win::MainWindow();
}

// "HelpTopicError" names the topic; "HelpError" has no argument.
void Report(std::string_view key, std::optional<std::string_view> argument = std::nullopt) {
    if (State().hooks.showMessage) {
        State().hooks.showMessage(key, argument.value_or(""));
    } else if (argument) {
        vorla::ShowMessage(AskingWindow(), key, "s", {vorla::MessageArg(*argument)});
    } else {
        vorla::ShowMessage(AskingWindow(), key, "");
    }
}

void ShowTopicName(std::string_view topic) {
    if (State().hooks.showTopicName) {
        State().hooks.showTopicName(topic);
    } else {
        vorla::win::MessageBox(AskingWindow(), topic, "", 0);
    }
}

}  // namespace

// Replaces the whole set: a member left empty in the new hooks returns to its default behaviour.
void SetHelpHooks(HelpHooks hooks) {
    State().hooks = std::move(hooks);
}

std::string HelpFileName(int programKind) {
    switch (programKind) {
        case kProgramAcquisitions:
            return "MurekHlp.chm";
        case kProgramCataloguing:
            return "CatHlp.chm";
        case kProgramCirculation:
            return "PelvoHlp.chm";
        case kProgramInterlibraryLoan:
            return "Norrel2Hlp.chm";
        case kProgramAdministration:
            return "VorlaadmHlp.chm";
        default:
            return {};
    }
}

void SetHelpFile(HelpFileKind which) {
    const std::string name = which == HelpFileKind::Common ? "ComHlp.chm" : HelpFileName(GetProgramKind());
    const std::string language = CurrentLanguageCode();
    // The installation's English file, tried last, is taken whether it exists or not.
    std::string path;
    // The profile folder goes before the installation, so an English file in the profile wins over
    // an installed file in the current language.
    for (const auto& [profile, lang] : {std::pair{true, language}, std::pair{true, std::string("eng")},
                                        std::pair{false, language}, std::pair{false, std::string("eng")}}) {
        if (profile) {
            MakeProfileCommonPath(path, {"help", lang, name});
        } else {
            MakeCommonPath(path, {"help", lang, name});
        }
        if (!path.empty() && vorla::platform::FileExists(path))
            break;
    }
    HelpState& state = State();
    state.helpFile = path;
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    // Only a dot after the last slash starts an extension: "help/eng/CatHlp.chm" gives
    // "help/eng/CatHlp.hh", while a dot in a folder name is left alone.
    state.mapFile =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                 : path) +
        ".hh";
}

const std::string& CurrentHelpFile() {
    return State().helpFile;
}
const std::string& CurrentHelpMapFile() {
    return State().mapFile;
}

int LookUpHelpTopic(std::string_view topic, const std::string& mapFile) {
    const std::optional<std::string> bytes = vorla::platform::ReadFile(mapFile);
    if (!bytes)
        return -1;
    const std::optional<std::u16string> wide = vorla::platform::CodePageToWide(1252, *bytes);
    if (!wide)
        return -1;
    // The comparison below is by bytes, so the map text must be in the same encoding as the topic,
    // UTF-8.
    const std::string text = Utf8FromCString(*wide);
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        // A quick filter only: "Loan" also passes on a line for "LoanList" and is turned down by
        // the exact comparison further down.
        if (line.find(topic) == std::string_view::npos)
            continue;
        // The first word of the line is skipped: "#define Loan 120" leaves "Loan 120", which
        // splits into the name "Loan" and the id 120.
        size_t first = 0;
        while (first < line.size() && !IsBlank(line[first])) ++first;
        if (first >= line.size())
            continue;
        std::string_view rest = line.substr(first);
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        // A tab is preferred as the separator, so a name followed by a tab may itself contain
        // spaces.
        size_t split = rest.find('\t');
        if (split == std::string_view::npos)
            split = rest.find(' ');
        if (split == std::string_view::npos)
            continue;
        if (rest.substr(0, split) != topic)
            continue;
        const std::string value(Trim(rest.substr(split + 1)));
        return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    }
    return -1;
}

void ShowHelpTopic(std::string_view topic) {
    SetHelpFile(HelpFileKind::Program);
    int id = LookUpHelpTopic(topic, State().mapFile);
    if (id == -1) {
        SetHelpFile(HelpFileKind::Common);
        id = LookUpHelpTopic(topic, State().mapFile);
        if (id == -1) {
            Report("HelpTopicError", topic);
            return;
        }
    }
    // The copied pointer keeps the viewer alive during the call even if the hooks are replaced
    // meanwhile.
    const std::shared_ptr<HelpViewer> viewer = State().hooks.viewer;
    if (!viewer) {
        ShowTopicName(topic);
        return;
    }
    if (!viewer->ShowTopic(State().helpFile, id))
        Report("HelpError");
}

namespace {
// Opens the program's help file on one of the viewer's own pages; without a viewer the
// file's name is shown instead.
bool ShowProgramHelp(bool (HelpViewer::*show)(const std::string&)) {
    // Chosen anew each time, because an earlier topic request may have left the common file
    // current.
    SetHelpFile(HelpFileKind::Program);
    const std::shared_ptr<HelpViewer> viewer = State().hooks.viewer;
    if (!viewer) {
        ShowTopicName(State().helpFile);
        return false;
    }
    const bool shown = ((*viewer).*show)(State().helpFile);
    if (!shown)
        Report("HelpError");
    return shown;
}
}  // namespace

bool ShowHelpContents() { return ShowProgramHelp(&HelpViewer::ShowContents); }

bool ShowHelpIndex() { return ShowProgramHelp(&HelpViewer::ShowIndex); }

void CloseHelp() {
    HelpState& state = State();
    // An empty name means no help file has been chosen since the last close, so a repeated call
    // does not reach the viewer.
    if (state.helpFile.empty())
        return;
    state.helpFile.clear();
    state.mapFile.clear();
    if (state.hooks.viewer)
        state.hooks.viewer->CloseAll();
}

void OnWindowHelp(std::string_view topic) {
    std::string value;
    ReadProgramGuiSysSetting("Main", "F1Help", "Y", value, 2, 1, 1);
    if (value == "Y" || value == "y") {
        ShowHelpTopic(topic);
    } else {
        ShowTopicName(topic);
    }
}

// The services menu built from the server's menu.txt, the service commands with their
// definition and help files, and the import of the libraries' print-template packages.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/TempFile.h"
#include "requests/ShellServices.h"
#include "shell/AMDIMainFrame.h"
#include "shell/MenuResources.h"
#include "shell/ShellSeams.h"

namespace win = vorla::win;
using vorla::requests::RequestResult;

namespace {

constexpr std::size_t kMaxDefinitionName = 100;
constexpr std::size_t kMaxPackageFolder = 100;
constexpr int kMaxServiceEntries = shellcmd::LastService - shellcmd::FirstService + 1;

std::string Trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The text of a tag on its line: what follows the first ">" up to the closing tag;
// false when the closing tag is missing.
bool ExtractTagText(const std::string& line, const std::string& tag, std::string& text) {
    auto open = line.find('>');
    auto close = line.find("</" + tag + ">");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    text = Trim(line.substr(open + 1, close - open - 1));
    return true;
}

bool Has(const std::string& line, const char* tag) {
    return line.find(tag) != std::string::npos;
}

class MenuReader {
  public:
    MenuReader(const std::string& text, int maxEntries) : maxEntries_(maxEntries) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines_.push_back(Trim(line));
    }
    bool AtEnd() const { return pos_ >= lines_.size(); }
    const std::string& Line() const { return lines_[pos_]; }
    void Next() { ++pos_; }
    int dropped = 0;

    // Items up to the group's end (a caption-less group also ends where a captioned
    // one begins); false for a broken item.
    bool ParseServiceItems(ServiceGroup& group, int& kept, bool captioned) {
        bool inItem = false;
        ServiceEntry entry;
        for (; !AtEnd(); Next()) {
            const std::string& line = Line();
            if (Has(line, "</sub_menu>") || Has(line, "</sub>") || (!captioned && Has(line, "<sub_menu>")))
                return !inItem;
            if (Has(line, "<item>")) {
                inItem = true;
                entry = ServiceEntry{};
                entry.display = ".....";
            } else if (Has(line, "</item>")) {
                if (!inItem || entry.definition.empty())
                    return false;
                inItem = false;
                if (kept < maxEntries_) {
                    group.entries.push_back(entry);
                    ++kept;
                } else {
                    ++dropped;
                }
            } else if (Has(line, "<display>")) {
                std::string text;
                if (!inItem || !ExtractTagText(line, "display", text))
                    return false;
                entry.display = text.empty() ? "....." : text;
            } else if (Has(line, "<file>")) {
                if (!inItem || !ExtractTagText(line, "file", entry.definition))
                    return false;
            }
        }
        return !inItem;
    }

    bool ParseServiceSection(std::vector<ServiceGroup>& groups) {
        int kept = 0;
        while (!AtEnd()) {
            if (Line().empty()) {
                Next();
                continue;
            }
            if (Has(Line(), "</sub>"))
                return true;
            ServiceGroup group;
            const bool captioned = Has(Line(), "<sub_menu>");
            if (captioned) {
                Next();
                if (!AtEnd() && Has(Line(), "<group_caption>")) {
                    if (!ExtractTagText(Line(), "group_caption", group.caption))
                        return false;
                    if (group.caption.empty())
                        group.caption = "...";
                    Next();
                }
            }
            if (!ParseServiceItems(group, kept, captioned))
                return false;
            groups.push_back(std::move(group));
            if (AtEnd() || Has(Line(), "</sub>"))
                return true;
            if (Has(Line(), "</sub_menu>"))
                Next();
        }
        return true;
    }

    void SkipServiceSection() {
        for (; !AtEnd(); Next()) {
            if (Has(Line(), "</sub>"))
                return;
        }
    }

  private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
    int maxEntries_;
};

// Library codes compare without regard to case ("lib01" was imported as "LIB01").
bool IsImportedLibrary(const std::vector<std::string>& imported, const std::string& library) {
    for (const std::string& done : imported) {
        if (done.size() == library.size() &&
            std::equal(done.begin(), done.end(), library.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

bool IsPlainFileName(const std::string& name, std::size_t maxBytes) {
    if (name.empty() || name.size() > maxBytes || name == "." || name == "..")
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return name.find("..") == std::string::npos;
}

bool ParseServicesMenuText(const std::string& text, const std::string& program,
                           std::vector<ServiceGroup>& groups, int maxEntries, int& dropped) {
    MenuReader reader(text, maxEntries);
    while (!reader.AtEnd() && reader.Line().empty()) reader.Next();
    if (reader.AtEnd() || !Has(reader.Line(), "xml version"))
        return false;
    for (reader.Next(); !reader.AtEnd(); reader.Next()) {
        const std::string& line = reader.Line();
        if (!Has(line, "<sub_main>") || Has(line, "<sub>"))
            continue;
        std::string name;
        if (!ExtractTagText(line, "sub_main", name))
            return false;
        reader.Next();
        if (name == program) {
            bool ok = reader.ParseServiceSection(groups);
            dropped = reader.dropped;
            return ok;
        }
        reader.SkipServiceSection();
    }
    dropped = reader.dropped;
    return true;
}

std::string AMDIMainFrame::ServicesDirectory(const std::string& library) const {
    std::string path;
    if (!IsPlainFileName(library, 5) || !MakeProfileProgramPath(path, {"files", library, "Services", "x"}))
        return std::string();
    path.resize(path.size() - 2);
    CreateDirectoryChain(path);
    return path;
}

void AMDIMainFrame::ReloadServicesMenu() {
    serviceGroups_.clear();
    if (ClearServicesMenu() && LoadServicesDefinition() && !serviceGroups_.empty())
        InsertServicesMenu();
}

int AMDIMainFrame::ClearServicesMenu() {
    win::Menu* menu = GetMenu();
    if (!menu)
        return 0;
    for (int i = 0; i < menu->Count(); ++i) {
        win::Menu::Item* item = menu->At(i);
        if (!item || !item->popup || !item->popup->FindCommand(shellcmd::ServicesHistory))
            continue;
        item->flags |= win::menuflag::Grayed;
        while (item->popup->Count() > 2) item->popup->RemoveAt(2);
        RefreshMenu();
        return 1;
    }
    return 0;
}

int AMDIMainFrame::LoadServicesDefinition() {
    const std::string library = GetCurrentLibrary();
    if (library.empty())
        return 0;
    RequestResult result;
    auto& request = vorla::requests::C0171Request::Instance();
    vorla::BeginServerWait();
    request.Execute(result, library, programKind_, "menu");
    vorla::EndServerWait();
    if (result.status != 0 || request.DefinitionPath().empty())
        return 0;
    const std::string folder = ServicesDirectory(library);
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (folder.empty() || !router || !router->FindServer(library, server))
        return 0;
    const std::string path = folder + "/menu.txt";
    RequestResult transfer;
    vorla::TransferFileQuietly(transfer, server, path, request.DefinitionPath(), false, false,
                               vorla::kTransferDownload);
    if (transfer.status != 0) {
        vorla::ShowRequestError(this, transfer, true);
        return 0;
    }
    return ParseServicesMenu(path);
}

int AMDIMainFrame::ParseServicesMenu(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::vector<ServiceGroup> groups;
    int dropped = 0;
    if (!ParseServicesMenuText(text.str(), vorla::requests::ProgramIdentifier(programKind_), groups,
                               kMaxServiceEntries, dropped)) {
        // A broken file stays on disk for inspection.
        std::fprintf(stderr, "The services menu %s is not of the expected form; no services are offered.\n",
                     path.c_str());
        return 0;
    }
    if (dropped > 0)
        std::fprintf(stderr,
                     "The services menu lists %d services more than the menu can hold; they are left out.\n",
                     dropped);
    // Service definitions become local files: only plain names are kept.
    for (ServiceGroup& group : groups) {
        auto bad = [](const ServiceEntry& e) { return !IsPlainFileName(e.definition, kMaxDefinitionName); };
        const auto before = group.entries.size();
        group.entries.erase(std::remove_if(group.entries.begin(), group.entries.end(), bad),
                            group.entries.end());
        if (group.entries.size() != before)
            std::fprintf(stderr,
                         "The services menu names %zu service files that are not plain file names; they are "
                         "left out.\n",
                         before - group.entries.size());
    }
    serviceGroups_ = std::move(groups);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 1;
}

int AMDIMainFrame::InsertServicesMenu() {
    win::Menu* menu = GetMenu();
    if (!menu)
        return 0;
    win::Menu* services = nullptr;
    for (int i = 0; i < menu->Count() && !services; ++i) {
        win::Menu::Item* item = menu->At(i);
        if (item && item->popup && item->popup->FindCommand(shellcmd::ServicesHistory)) {
            item->flags &= ~win::menuflag::Grayed;
            services = item->popup.get();
        }
    }
    if (!services)
        return 0;
    while (services->Count() > 2) services->RemoveAt(2);
    int id = shellcmd::FirstService;
    for (ServiceGroup& group : serviceGroups_) {
        if (group.entries.empty())
            continue;
        win::Menu& target = group.caption.empty() ? *services : services->AppendPopup(group.caption);
        for (ServiceEntry& entry : group.entries) {
            entry.commandId = id++;
            target.AppendItem(entry.commandId, entry.display);
        }
    }
    RefreshMenu();
    return 1;
}

void AMDIMainFrame::OnUpdateServicesCommand(win::CommandState& state) {
    state.Enable(!serviceGroups_.empty());
}

void AMDIMainFrame::OnServiceCommand(int id) {
    RunServiceCommand(id);
}

void AMDIMainFrame::RunServiceCommand(int id) {
    const ServiceEntry* found = nullptr;
    for (const ServiceGroup& group : serviceGroups_) {
        for (const ServiceEntry& entry : group.entries) {
            if (entry.commandId == id)
                found = &entry;
        }
    }
    const std::string library = GetCurrentLibrary();
    if (!found || library.empty())
        return;
    const std::string definition = found->definition;
    RequestResult result;
    auto& request = vorla::requests::C0171Request::Instance();
    vorla::BeginServerWait();
    request.Execute(result, library, programKind_, definition);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    const std::string folder = ServicesDirectory(library);
    if (folder.empty())
        return;
    std::string helpOut;
    if (DownloadServiceFiles(library, folder + "/" + definition + ".xml", folder + "/" + definition + ".htm",
                             helpOut, request.DefinitionPath(), request.HelpPath())) {
        OpenServiceDialog(library, folder + "/" + definition + ".xml", helpOut, request.DefinitionPath(),
                          request.HelpPath(), 0);
    }
}

int AMDIMainFrame::DownloadServiceFiles(const std::string& library, const std::string& definitionPath,
                                        const std::string& helpPath, std::string& helpOut,
                                        const std::string& remoteDefinition, const std::string& remoteHelp) {
    helpOut.clear();
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (!router || !router->FindServer(library, server))
        return 0;
    RequestResult transfer;
    vorla::TransferFileQuietly(transfer, server, definitionPath, remoteDefinition, false, false,
                               vorla::kTransferDownload);
    if (transfer.status != 0) {
        vorla::ShowRequestError(this, transfer, true);
        return 0;
    }
    if (!remoteHelp.empty()) {
        RequestResult help;
        vorla::TransferFileQuietly(help, server, helpPath, remoteHelp, false, false,
                                   vorla::kTransferDownload);
        if (help.status == 0) {
            helpOut = helpPath;
            FillHelpPagePlaceholders(helpPath);
        }
    }
    return 1;
}

int AMDIMainFrame::FillHelpPagePlaceholders(const std::string& helpPath) {
    std::ifstream in(helpPath, std::ios::binary);
    if (!in)
        return 0;
    const std::string icons = GetInstallRoot() + "/vorlacom/Bmp/";
    const std::string library = GetCurrentLibrary();
    std::string page;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        page += ReplaceAll(ReplaceAll(line, "PCB_ICON_PATH/", icons), "&library", library) + "\n";
    }
    in.close();
    // A private file beside the page, put in its place whole.
    return vorla::platform::WritePrivateFile(helpPath, page) ? 1 : 0;
}

void AMDIMainFrame::OpenServiceDialog(const std::string& library, const std::string& definitionPath,
                                      const std::string& helpPath, const std::string& remoteDefinition,
                                      const std::string& remoteHelp, int flag) {
    if (servicesDialog_) {
        if (servicesDialog_->IsWindow())
            servicesDialog_->Destroy();
        servicesDialog_.reset();
    }
    servicesDialog_ = GetLaterServices().OpenServiceDialog(*this, library, GetAdminLibrary(), definitionPath,
                                                           helpPath, remoteDefinition, remoteHelp, flag);
}

win::LResult AMDIMainFrame::OnServiceDialogClosed(win::WParam, win::LParam) {
    servicesDialog_.reset();
    return 0;
}

void AMDIMainFrame::OnServicesHistory() {
    const std::string library = GetCurrentLibrary();
    std::string path;
    if (library.empty() || !IsPlainFileName(library, 5) ||
        !MakeProfileCommonPath(path, {"files", library, "Services", "History", "ServicesHistory.xml"}))
        return;
    GetCustomizeServices().ShowServicesHistory(*this, path, false);  // only a submission makes the file
}

void AMDIMainFrame::OnUpdateServicesHistory(win::CommandState& state) {
    const std::string library = GetCurrentLibrary();
    std::string path;
    bool usable = false;
    if (!library.empty() && IsPlainFileName(library, 5) &&
        MakeProfileCommonPath(path, {"files", library, "Services", "History", "ServicesHistory.xml"})) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        usable = file.is_open();
    }
    state.Enable(usable);
}

void AMDIMainFrame::ImportPrintTemplates() {
    const std::string library = GetCurrentLibrary();
    if (library.empty())
        return;
    ImportTemplatesFor(library, false);
}

int AMDIMainFrame::ImportLibraryPrintTemplates(const std::string& libraryCode) {
    std::string library;
    for (char c : libraryCode) {
        if (c != ' ')
            library += c;
    }
    if (library.empty())
        return 0;
    if (IsImportedLibrary(importedLibraries_, library))
        return 1;
    return ImportTemplatesFor(library, true) ? 1 : 0;
}

bool AMDIMainFrame::ImportTemplatesFor(const std::string& library, bool showError) {
    BusyScope busy(*this);
    RequestResult result;
    auto& request = vorla::requests::C0180Request::Instance();
    vorla::BeginServerWait();
    request.Execute(result, library);
    vorla::EndServerWait();
    if (result.status != 0) {
        if (showError)
            vorla::ShowRequestError(this, result, true);
        return false;
    }
    std::string root;
    if (!IsPlainFileName(library, 5) ||
        !MakeProfileCommonPath(root, {"files", library, "PrintTemplates", "x"}))
        return false;
    root.resize(root.size() - 2);
    for (const auto& package : request.Packages()) {
        // The folder comes from the server: a plain name only, so that an import can
        // never empty the PrintTemplates folder itself or a folder outside it.
        if (!IsPlainFileName(package.language, kMaxPackageFolder)) {
            std::fprintf(stderr,
                         "A print-template package of %s names the folder \"%s\"; it is not imported.\n",
                         library.c_str(), package.language.c_str());
            continue;
        }
        GetCustomizeServices().ImportPackage(*this, library, package.versionStamp, package.serverPath,
                                             root + "/" + package.language, "html.pck");
    }
    if (!IsImportedLibrary(importedLibraries_, library))
        importedLibraries_.push_back(library);
    return true;
}

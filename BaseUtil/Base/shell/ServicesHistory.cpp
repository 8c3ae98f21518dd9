/*
 * Keeps a library's history of submitted services as an XML document in memory and on disk. The
 * constructor finds or creates the file and loads it; Add appends an entry, saves, marks the
 * loaded state stale and notifies an open dialog. ShowDialog reloads a stale document before
 * running the registered dialog. The dialog object and the open window are shared by the whole
 * program, not held per history.
 */
#include "shell/ServicesHistory.h"

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/Window.h"
#include "shell/AMDIMainFrame.h"

namespace fs = std::filesystem;

namespace {

// The slot is never null: it starts with the default dialog, and SetServicesHistoryDialog puts a
// default in place of null. GetServicesHistoryDialog can therefore dereference it unchecked.
std::unique_ptr<ServicesHistoryDialog>& DialogSlot() {
    static std::unique_ptr<ServicesHistoryDialog> slot = std::make_unique<ServicesHistoryDialog>();
    return slot;
}
vorla::win::Window* g_openHistory = nullptr;

}  // namespace

void ServicesHistoryDialog::Run(vorla::win::Window*, const ServicesHistory&, const std::string&) {}

ServicesHistoryDialog& GetServicesHistoryDialog() {
    return *DialogSlot();
}
void SetServicesHistoryDialog(std::unique_ptr<ServicesHistoryDialog> dialog) {
    // The previous dialog is destroyed here, so a reference obtained earlier from
    // GetServicesHistoryDialog must not be used afterwards.
    DialogSlot() = dialog ? std::move(dialog) : std::make_unique<ServicesHistoryDialog>();
}
void SetOpenServicesHistoryWindow(vorla::win::Window* window) {
    g_openHistory = window;
}
vorla::win::Window* GetOpenServicesHistoryWindow() {
    return g_openHistory;
}

std::string ServicesHistory::PathFor(const std::string& library) {
    std::string path;
    // The library code becomes a folder name in the path, so it is checked before the path is
    // built.
    if (!IsPlainFileName(library, 5) ||
        !MakeProfileCommonPath(path, {"files", library, "Services", "History", "ServicesHistory.xml"}))
        return {};
    return path;
}

ServicesHistory::ServicesHistory(const std::string& library, bool create, vorla::win::Window* owner,
                                 const std::string& path)
    : path_(path.empty() ? PathFor(library) : path), library_(library.substr(0, 5)), owner_(owner) {
    // Without a path nothing is loaded and document_ stays null, which makes Add refuse entries.
    if (path_.empty())
        return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        // loaded_ stays false here, so ShowDialog will try to load the file when it is called.
        if (!create)
            return;
        fs::create_directories(fs::path(path_).parent_path(), ec);
        // The stream closes at the end of this block, so the new file is complete before Load
        // reads it.
        std::ofstream out(path_, std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n<ServicesHistory>\n</ServicesHistory>\n";
    }
    Load();
    // Set also after a failed load: the dialog then opens over no entries.
    loaded_ = true;
}

ServicesHistory::~ServicesHistory() = default;

int ServicesHistory::Load() {
    std::string error;
    // The former document is replaced even when loading fails; document_ is then null and Add
    // refuses until a later load succeeds.
    document_ = vorla::platform::xml::XmlDocument::Load(path_, &error);
    if (!document_) {
        vorla::ShowMessage(owner_, "DE_FAILED_TO_OPEN_FILE", "s", {path_});
        return 0;
    }
    return 1;
}

int ServicesHistory::Add(const std::string& proc, const std::string& title, const std::string& xmlFile,
                         const std::string& htmlFile, const std::string& date, const std::string& time,
                         const std::vector<std::string>& params) {
    // A document that was never loaded has none of the file's entries: saving it would
    // lose them. The entry is refused and the file kept.
    if (!document_) {
        vorla::ShowMessage(owner_, "DE_FAILED_TO_OPEN_FILE", "s", {path_});
        return 0;
    }
    // The parameters "a" and "b" become "a,b"; an empty list gives an empty string.
    std::string joined;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += params[i];
    }
    document_->AppendRecord("service", {{"proc", proc},
                                        {"title", title},
                                        {"xml_filename", xmlFile},
                                        {"html_filename", htmlFile},
                                        {"date", date},
                                        {"time", time},
                                        {"param", joined}});
    if (!document_->Save(path_)) {
        vorla::ShowMessage(owner_, "IDE_FAILED_TO_SAVE_FILE", "s", {path_});
        return 0;
    }
    // Makes the next ShowDialog read the file again. The document itself stays, so further entries
    // can be added without a reload.
    loaded_ = false;
    // Sent only after the save, so a dialog that rereads the file finds the new entry. The window
    // is tested first because the registered pointer may belong to a window that is no longer
    // open.
    if (vorla::win::Window* open = GetOpenServicesHistoryWindow(); open != nullptr && open->IsWindow())
        open->Send(kServicesHistoryChanged, 0, 0);
    return 1;
}

void ServicesHistory::ShowDialog(vorla::win::Window* parent, const std::string& filter) {
    // A failed load has already shown its message, so the dialog is not run and loaded_ stays
    // false for another try.
    if (!loaded_) {
        if (Load() == 0)
            return;
        loaded_ = true;
    }
    GetServicesHistoryDialog().Run(parent, *this, filter);
}

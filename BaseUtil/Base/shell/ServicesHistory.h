#pragma once
// The per-library history of submitted batch services: files/<library>/Services/
// History/ServicesHistory.xml under the profile's common folder. A new file is the
// empty document element; each submission appends one `service` element (proc,
// title, xml_filename, html_filename, date, time, param) and saves the file. A file
// that could not be loaded is never saved over: the entry is refused and the file
// kept as it was. Saving writes a new file and renames it over the old.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace vorla::win {
class Window;
}

// Sent to this program's open history dialog after an entry was added.
inline constexpr unsigned kServicesHistoryChanged = 1333;

class ServicesHistory {
  public:
    // `path` empty: the library's history file. Creates the file (and its folders) when
    // it is missing and `create` is set; then loads it.
    ServicesHistory(const std::string& library, bool create, vorla::win::Window* owner = nullptr,
                    const std::string& path = {});
    ~ServicesHistory();
    ServicesHistory(const ServicesHistory&) = delete;
    ServicesHistory& operator=(const ServicesHistory&) = delete;

    // The library's history file; empty when the library code is not a plain name.
    static std::string PathFor(const std::string& library);

    // 1 when loaded; 0 after "DE_FAILED_TO_OPEN_FILE".
    int Load();
    // Appends a submission and saves; 1 when saved. `params` are joined with ",".
    int Add(const std::string& proc, const std::string& title, const std::string& xmlFile,
            const std::string& htmlFile, const std::string& date, const std::string& time,
            const std::vector<std::string>& params);
    // Runs the history dialog over the document (loaded first when needed).
    void ShowDialog(vorla::win::Window* parent, const std::string& filter);

    const std::string& Path() const { return path_; }
    const std::string& Library() const { return library_; }
    bool IsLoaded() const { return loaded_; }
    const vorla::platform::xml::XmlDocument* Document() const { return document_.get(); }

  private:
    std::string path_;
    bool loaded_ = false;
    std::string library_;
    vorla::win::Window* owner_;
    std::unique_ptr<vorla::platform::xml::XmlDocument> document_;
};

// The history dialog. Until the service dialogs bring theirs, the default shows nothing;
// a dialog registers its window while it is open so that it hears of new entries.
class ServicesHistoryDialog {
  public:
    virtual ~ServicesHistoryDialog() = default;
    virtual void Run(vorla::win::Window* parent, const ServicesHistory& history, const std::string& filter);
};
ServicesHistoryDialog& GetServicesHistoryDialog();
void SetServicesHistoryDialog(std::unique_ptr<ServicesHistoryDialog> dialog);
// The open history dialog's window (null when none is open).
void SetOpenServicesHistoryWindow(vorla::win::Window* window);
vorla::win::Window* GetOpenServicesHistoryWindow();

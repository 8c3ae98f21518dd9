#pragma once
// The services history dialog: the earlier submissions of a library's batch services,
// newest first, optionally only those of one definition file. OK (or a double click)
// opens the service again with the parameters of the chosen run; Delete removes the
// run from the history file. Another client's entries appended meanwhile survive a
// delete: the file is loaded again before the entry is removed and saved.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/xml/XmlDocument.h"

class AListBox;
class ServicesHistory;

inline constexpr int kSrvHistoryTemplate = 3040;
inline constexpr int kSrvHistoryList = 6572;
inline constexpr int kSrvHistoryDelete = 6574;

// The record a history line carries.
struct SrvHistoryLine {
    std::string definitionName;
    std::string helpName;
    std::string date;
    std::string time;
    std::string parameters;  // "^" restored as blanks
};

// Opens a service again: fetches its files and opens the service dialog with the
// parameters and adding to the history off. True when the dialog opened. The default
// goes through the main frame; tests script it.
using ServiceReopenHook = std::function<bool(vorla::win::Window* owner, const std::string& library,
                                             const SrvHistoryLine& line)>;
void SetServiceReopenHook(ServiceReopenHook hook);

class SrvHistoryDlg : public ABaseDialog {
  public:
    SrvHistoryDlg(vorla::win::Window* owner, const std::string& library, const std::string& path);
    ~SrvHistoryDlg() override;

    void SetDocument(std::unique_ptr<vorla::platform::xml::XmlDocument> document, const std::string& filter);

    AListBox& List();
    const std::vector<SrvHistoryLine>& Lines() const { return lines_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void FillList();
    void AddEntry(const vorla::platform::xml::XmlDocument::Record& record);
    void SelectFirst();
    void OnDelete();
    vorla::win::LResult OnHistoryChanged(vorla::win::WParam, vorla::win::LParam);
    static bool EntryMatches(const vorla::platform::xml::XmlDocument::Record& record, const std::string& name,
                             const std::string& date, const std::string& time);

    std::string library_;
    std::string path_;
    std::string filter_;
    std::unique_ptr<vorla::platform::xml::XmlDocument> document_;
    std::vector<SrvHistoryLine> lines_;  // in list order (newest first)
};

// Installs the history dialog behind the shell's services-history seam.
void RegisterServicesHistoryDialog();

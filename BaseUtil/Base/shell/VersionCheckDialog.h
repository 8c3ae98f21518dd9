#pragma once
// The version check: the server's list of program files for a version type, compared
// with the installed files; the out-of-date ones are fetched beside the installed ones
// (".rolv", or ".mrg" for settings tables) and handed to the version utility, which
// installs them while the clients are closed. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

// One file the server has newer than the installation.
struct VersionListLine {
    std::string serverPath;
    std::string localPath;
    std::string localDisplay;
    std::string serverText;
};

class VersionCheckDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4067;
    VersionCheckDialog(vorla::win::Window* parent, int atStartup);

    // The local file for a server path: below the installation root, the part of the
    // path after "/<type>/" ("/version/" without a type). False, and nothing set, for a
    // path without the marker or whose rest would leave the installation. Otherwise the
    // local time stamp ("%Y%m%d%H%M", "000000000000" when the file is missing) and its
    // display ("NEW" when missing).
    static bool CompareFile(const std::string& type, const std::string& serverPath, std::string& localPath,
                            std::string& localStamp, std::string& localDisplay);
    // Starts the version utility on the list; false (after a message) when it cannot.
    bool StartVersionUtility(const std::string& listPath);
    // The name the fetched copy of a local file gets.
    static std::string FetchedName(const std::string& localPath);

    // The list request (the dialog's first timer tick runs it).
    void LoadList();
    const std::vector<VersionListLine>& Files() const { return files_; }
    const std::string& Type() const { return type_; }

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    void OnFetchAll();
    void OnFetchSelected();
    void OnChangeType();
    void OnTypeEdited();
    void OnAdvanced();
    void OnSelectionChanged();
    void OnRunAtStartup();
    void ShowType();
    void UpdateButtons();
    void Fetch(const std::vector<int>& lines);
    bool WriteDeclined();

    int atStartup_;
    std::string server_;
    std::string library_;
    std::string type_;
    std::string lastGoodType_;
    bool typeChanged_ = false;
    bool advancedOpen_ = true;
    int fullHeight_ = 0;
    std::vector<VersionListLine> files_;
};

class VerCheckCancelDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4069;
    explicit VerCheckCancelDialog(vorla::win::Window* parent);

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;
};

// The installed version utility.
std::string VersionUtilityPath();

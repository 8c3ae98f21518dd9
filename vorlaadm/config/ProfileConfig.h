#pragma once
// The profile manager: the table of user profiles in Profile.dat (a name and the folder
// of its files) with the folders themselves. New makes a profile's folder, Modify moves it
// with its whole tree when the path changes, Delete removes it on request; Apply writes
// the table. A folder is only ever made, moved or removed when it is a real directory
// that no other profile, the running profile or the installation lives in.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

inline constexpr int kProfileConfigTemplate = 5035;

struct ProfileEntry {
    std::string name;  // as read: 40 columns
    std::string path;
};

// The folder operations of the profile manager. Paths are absolute native paths.
// Makes every missing level (new levels readable by their owner only); false after the
// message when a level cannot be made or the path is not absolute.
bool CreateDirectoryPath(const std::string& path, const vorla::win::Window* owner);
// Copies a tree: files with their modes, links as links (never followed); false after the
// message when a file cannot be copied.
bool CopyDirectoryTree(const std::string& source, const std::string& target, const vorla::win::Window* owner);
// Removes a tree; links inside are removed, never followed.
bool DeleteDirectoryTree(const std::string& path);

class ProfileConfig : public ABaseDialog {
  public:
    static constexpr int kList = 6102;
    static constexpr int kNew = 6159;
    static constexpr int kDelete = 6093;
    static constexpr int kModify = 6095;

    explicit ProfileConfig(vorla::win::Window* parent);

    const std::vector<ProfileEntry>& Entries() const { return entries_; }
    bool Modified() const { return modified_; }
    void OnNew();
    void OnModify();
    void OnDelete();
    bool SaveProfiles();
    // Why a folder may not be made, moved or removed for entry `self` (-1: a new one):
    // the message key, or null when it may.
    const char* RefusePath(const std::string& path, int self) const;

    // The list fills the window but for a column of buttons at its right edge.
    void Layout();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override { SaveProfiles(); }
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    bool LoadProfiles();
    void FillList();
    void SortList(int column);
    void UpdateButtons();
    int SelectedEntry() const;
    bool AskProfile(const char* titleAttribute, std::string& name, std::string& path, int self);
    bool MoveProfileDirectory(const std::string& from, const std::string& to);

    std::vector<ProfileEntry> entries_;
    int sortColumn_ = 0;
    bool modified_ = false;
};

int RunProfileConfig(vorla::win::Window* parent);

}  // namespace vorla::admin

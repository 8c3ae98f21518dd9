#pragma once
// The patron profiles (C0607 lists them, C0606 reads and writes one): the list with
// New, Modify, Duplicate and Delete, paged forward as staff scroll, and the dialog of
// one profile on two screens (its settings, its libraries).
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"
#include "requests/PatronProfileServices.h"

class AListBox;
namespace picklists {
class KeyPagedList;
}

namespace vorla::pelvo {

class UserProfile : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5082;
    static constexpr int kFilter = 6005;
    static constexpr int kStartKey = 6009;
    static constexpr int kList = 6013;
    static constexpr int kNew = 6026;
    static constexpr int kModify = 6017;
    static constexpr int kDuplicate = 6024;
    static constexpr int kDelete = 6020;

    // Reads the first page from `startKey`; a failure is shown and left in `status`
    // (the caller then does not run the dialog).
    UserProfile(vorla::win::Window* parent, const std::string& startKey, int& status);
    ~UserProfile() override;

    AListBox& List();
    const std::string& SelectedId() const { return selectedId_; }
    void ReloadList(int line);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnSelectionChanged();
    void OnNew();
    void OnModify();
    void OnDuplicate();
    void OnDelete();
    void OnStartKeyEntered();
    bool Filtering();
    int Load(const std::string& startKey, int select);
    void UpdateCount();

    std::unique_ptr<picklists::KeyPagedList> paging_;
    std::vector<std::string> firstPage_;
    std::string selectedId_;
    std::string changeFlag_;
};

class ProfileForm : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5111;
    static constexpr int kProfileId = 7335;
    static constexpr int kStatusLine = 7333;
    enum Mode { kNewMode = 1, kDuplicateMode = 2, kModifyMode = 3 };

    ProfileForm(vorla::win::Window* parent, int mode, const std::string& profileId, int& status);

    const requests::C0606Record& Record() const { return *record_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowFields();
    void ReadFields();
    void OnProfileIdChanged();

    int mode_;
    std::string profileId_;
    std::unique_ptr<requests::C0606Record> record_;
};

// The profiles from a start key (USER_PROFILE opens them from one blank); 0 when the
// dialog ran, else the status of the failed first page.
int RunUserProfile(vorla::win::Window* parent, const std::string& startKey);

}  // namespace vorla::pelvo

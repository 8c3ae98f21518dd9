#pragma once
// The patron tree's page of additional identifiers: the patron's IDs (C0157, listed
// only when C0452 allows it) with New and Delete above, the selected ID (C0158) below
// in update or new mode. An ID is addressed by its key type and key data alone; its
// verification is a password edit, never shown or copied.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "requests/PatronRecordServices.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::pelvo {

struct IdKey {
    std::string keyType;  // 2 characters
    std::string keyData;  // up to 255
};

class UserAddIDsExpand;

class UserAddIDs : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5110;
    static constexpr int kTabs = 7458;
    static constexpr int kList = 6006;
    static constexpr int kNew = 6047;
    static constexpr int kDelete = 6096;

    UserAddIDs();

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(UserAddIDsExpand* detail) { detail_ = detail; }
    void AfterExpandSubmit(const IdKey& key, int mode);
    void OnSelectionChanged();
    void OnNewID();
    void OnDeleteID();
    AListBox& List();
    const IdKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool FillIDList();
    bool ReadGlobalPatron();
    void Clear();

    UserAddIDsExpand* detail_ = nullptr;
    IdKey key_;
    std::string globalPatronId_;
};

class UserAddIDsExpand : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5113;
    static constexpr int kTabs = 7469;
    static constexpr int kKeyType = 6140;
    static constexpr int kKeyData = 6240;
    static constexpr int kVerification = 6256;
    static constexpr int kUpdate = 1;
    static constexpr int kCancel = 2;

    UserAddIDsExpand();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(UserAddIDs* list) { list_ = list; }

    int ShowID(const IdKey& key, const std::string& patronId);
    int NewID(const IdKey& key, const std::string& patronId);
    void ClearForm();
    void Submit();
    void RunFirstOwn() override { Submit(); }
    void OnCancel();
    int Mode() const { return mode_; }
    // How many times the key type list took a patron as its filter.
    int FilterChanges() const { return filterChanges_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowRecord();
    void ReadScreen();
    void FilterFor(const std::string& patronId);
    void EnableKeyFields(bool enable);

    UserAddIDs* list_ = nullptr;
    IdKey key_;
    std::string patronId_;
    std::string filteredPatron_;
    int filterChanges_ = 0;
    int mode_ = 1;
    std::unique_ptr<requests::C0158Record> record_;
};

void RegisterAdditionalIdViews();

}  // namespace vorla::pelvo

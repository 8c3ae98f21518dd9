#pragma once
// The patron tree's address page: the patron's addresses (C0124, checked first with
// C0438 "ADDR") with New, Duplicate and Delete above, the selected address (C0125)
// below in update, new or duplicate mode. C0452 says whether the patron's addresses may
// be changed at all. The detail form sends its own copy of the record.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "requests/PatronRecordServices.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::pelvo {

struct AddressKey {
    std::string patronId;
    long sequence = 0;  // 0: no address
};

class UserAddressExpand;

class UserAddress : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5109;
    static constexpr int kTabs = 7456;
    static constexpr int kList = 6508;
    static constexpr int kNew = 7072;
    static constexpr int kDuplicate = 7040;
    static constexpr int kDelete = 7037;

    UserAddress();

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(UserAddressExpand* detail) { detail_ = detail; }
    // After the detail form's submit (mode 1 to 3) or a cancelled new entry (0).
    void AfterExpandSubmit(int mode);
    void OnSelectionChanged();
    void OnNewAddress();
    void OnDuplicateAddress();
    void OnDeleteAddress();
    AListBox& List();
    const AddressKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool LoadAddresses();
    void FillList();
    bool AskChangeable();
    void Clear();

    UserAddressExpand* detail_ = nullptr;
    AddressKey key_;
    bool changeable_ = false;
};

class UserAddressExpand : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5060;
    static constexpr int kTabs = 7457;
    static constexpr int kUpdate = 1;
    static constexpr int kCancel = 2;
    static constexpr int kSecondLine = 6099;

    UserAddressExpand();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(UserAddress* list) { list_ = list; }

    int ShowAddress(const AddressKey& key);
    int NewAddress(const AddressKey& key);
    int DuplicateAddress();
    void ClearForm();
    void Submit();
    void RunFirstOwn() override { Submit(); }
    void OnCancel();
    int Mode() const { return mode_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowRecord();
    void ReadScreen();

    UserAddress* list_ = nullptr;
    AddressKey key_;
    int mode_ = 1;
    std::unique_ptr<requests::C0125Record> record_;
};

void RegisterAddressViews();

}  // namespace vorla::pelvo

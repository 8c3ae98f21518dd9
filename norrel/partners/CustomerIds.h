#pragma once
// The customer accounts the interlibrary-loan unit holds at partners: the list
// (CustomerID) above one account (CustomerIDExpand), read and written through
// C0885. The account's password is shown masked and never kept past a call.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::norrel {

// An account's key as a list line begins: unit (20), partner (20), customer id (50).
struct CustomerIdKey {
    std::string unit, partner, customerId;
    bool operator==(const CustomerIdKey&) const = default;
};
CustomerIdKey ReadCustomerIdKey(std::string_view line);

class CustomerIDExpand;

class CustomerID : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5096;
    static constexpr int kTabs = 6047, kList = 6048, kNew = 6041, kDelete = 6043;

    CustomerID();
    void SetDetailView(CustomerIDExpand* detail) { detail_ = detail; }
    void LinkDetail(vorla::win::Window* view) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void OnSelection();
    void OnNew();
    void OnDelete();
    void ReloadAt(const CustomerIdKey& key);
    AListBox& List();
    const CustomerIdKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool ListAccounts(const std::string& unit);
    void Fill();
    void ClearList();

    CustomerIDExpand* detail_ = nullptr;
    CustomerIdKey key_;
};

class CustomerIDExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5097;
    static constexpr int kTabs = 6042, kCustomerId = 6035, kName = 6066, kUserCode = 6067, kPartner = 6007,
                         kPartnerList = 6008, kEmail = 6094, kPhone = 6152, kPassword = 6178;
    static constexpr int kOk = 1, kCancel = 2;
    enum Mode { kEdit = 1, kAdd = 2 };

    CustomerIDExpand();
    void SetListView(CustomerID* list) { list_ = list; }
    void LinkList(vorla::win::Window* view) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    int ShowEntry(const CustomerIdKey& key);
    int StartNew(const CustomerIdKey& key);
    void ClearForm();
    void OnOk();
    void OnCancel();
    void OnPartnerList();
    int Mode() const { return mode_; }
    const CustomerIdKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowFields(bool withPassword);
    void EmptyFields();
    void SetKeyFieldsEnabled(bool enable);

    CustomerID* list_ = nullptr;
    CustomerIdKey key_;
    int mode_ = 0;
};

void RegisterCustomerIdViews();

}  // namespace vorla::norrel

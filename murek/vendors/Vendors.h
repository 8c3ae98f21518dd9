#pragma once
// The vendors page of the administration tab: the library's vendors found by a search
// mode and a filter (Vendors), with the order-unit records of the selected vendor, and
// below them the record of the selected vendor or order unit on four screens
// (VendorsExpand), where vendors are added, duplicated and changed and the order units
// a vendor serves are kept. The texts come from vendors and staff: they are data,
// shown as text and sent within their field widths. User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::requests {
struct C0114Record;
}

namespace vorla::murek {

class VendorsExpand;

// A vendor (empty sub-library) or one of its order-unit records.
struct VendorKey {
    std::string vendorCode;  // up to 20 characters
    std::string vendorName;  // up to 150
    std::string subLibrary;  // up to 5
    bool operator==(const VendorKey&) const = default;
};
// The code and name columns at the start of a vendor list line; a short line gives what
// it holds.
VendorKey ParseVendorKey(std::string_view line);

// The five ways the record form shows a record.
enum class VendorFormMode { kVendor = 1, kNewVendor = 2, kDuplicate = 3, kSubLibrary = 4, kNewSubLibrary = 5 };

// What a mode means for the form: the code editable, the text of "Update" (1 "Update",
// 2 "Add"), whether the list is held until the record form reports back, which screens
// open, whether the order units are fetched, and what fetches and stores the record.
struct VendorModeRow {
    VendorFormMode mode;
    bool codeEditable;
    int updateText;
    bool holdsList;
    bool fourthScreen;
    bool fetchOrderUnits;
    bool subLibraryRules;  // the locked fields and the C0167 groups apply
    const char* fetch;     // C0114 sub-function; null: a blank record
    const char* store;
};
const VendorModeRow& VendorMode(VendorFormMode mode);

// The groups a field belongs to on an order-unit record.
inline constexpr int kVendorGroupKey = 0;        // the vendor code
inline constexpr int kVendorGroupLocked = -1;    // never changed on an order-unit record
inline constexpr int kVendorGroupShown = -2;     // shown only
inline constexpr int kVendorGroupNotShown = -3;  // kept but never shown
// Whether a field of `group` may be changed in `mode`, with the six C0167 flags ("Y"
// opens the group).
bool VendorFieldOpen(VendorFormMode mode, int group, const std::array<bool, 6>& flags);

// The order units a vendor keeps records for: at most this many are handled.
inline constexpr int kVendorMaxOrderUnits = 100;

class Vendors : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5031;
    static constexpr int kTabs = 6888, kFilterGroup = 6714, kModeLabel = 6852, kSubLibraryLabel = 6856,
                         kCurrencyLabel = 6858;
    static constexpr int kMode = 6851, kText = 6559, kList = 6850, kSubList = 6860;
    static constexpr int kDelete = 6466, kNew = 6622, kDuplicate = 6619, kAddress = 6863, kGo = 6853, kClear = 6855;
    static constexpr int kSubDelete = 6554, kSubAdd = 6825;
    static constexpr int kSubLibrary = 6857, kCurrency = 6859, kStatus = 6861;

    Vendors();
    ~Vendors() override;
    void SetExpandForm(VendorsExpand* form) { expand_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // After a change in the record form: a code searches by code for it; an empty code
    // reads the selected line again; null gives the list the focus and shows its vendor.
    void RefreshAfterChange(const char* vendorCode, const std::string& modeCode);

    void OnGo();
    void OnClear();
    int Search();
    int NextPage();
    void OnModeChanged();
    void ShowSelectedVendor();
    void OnDelete();
    void OnNew();
    void OnDuplicate();
    void OnAddress();
    void OnSubLibraryAdd();
    void OnSubLibraryDelete();

    AListBox& List();
    AListBox& SubList();
    const VendorKey& Key() const { return key_; }
    std::string ModeCode() const;
    void SetModeCode(const std::string& code);
    bool SubLibrariesShown() const { return subLibraries_; }
    std::string Library() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ClearForm();
    // Loads the vendor's order-unit records and takes the key's sub-library from them;
    // false when the list could not be read.
    bool LoadSubLibraries();
    void ApplyListReply(bool append);
    void FilterToRequest();

    VendorsExpand* expand_ = nullptr;
    VendorKey key_;
    std::string listedLibrary_;
    std::string filterSubLibrary_, filterCurrency_, filterStatus_;
    bool more_ = false;
    bool subLibraries_ = false;
};

class VendorsExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5033;
    static constexpr int kTabs = 6864, kUpdate = 6865, kSubLib = 6869, kOrderUnits = 6868;
    static constexpr int kCode = 6261, kEdiCheck = 6626, kOpenDate = 6012, kUpdateDate = 6357;
    static constexpr int kLocateBase = 6348, kLocateBaseLabel = 6306, kMailAttachment = 6645;

    VendorsExpand();
    ~VendorsExpand() override;
    void SetListForm(Vendors* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    int ShowVendor(const VendorKey& key);
    int ShowNewSubLibraryRecord(const VendorKey& key);
    int NewVendor();
    int DuplicateVendor(const VendorKey& key);
    void ClearForm();

    int Update();
    void OnCancel();
    int StoreOrderUnits();
    void OnScreenChanged(int screen);

    VendorFormMode Mode() const { return mode_; }
    const VendorKey& Key() const { return key_; }
    const requests::C0114Record* Record() const { return record_.get(); }
    // Whether the field of the control may be changed now.
    bool FieldOpen(int controlId) const;
    std::string Library() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);

  private:
    int Show(VendorFormMode mode, const VendorKey& key);
    void Display();
    bool ReadControls(requests::C0114Record& r);
    void ApplyLocks();
    void EnableScreens(std::initializer_list<int> on);
    void SelectScreen(int screen);
    int CurrentScreen() const;

    Vendors* list_ = nullptr;
    VendorKey key_;
    VendorFormMode mode_ = VendorFormMode::kVendor;
    std::unique_ptr<requests::C0114Record> record_;
    std::string duplicateSource_;
    bool copyAddresses_ = false;
    std::array<bool, 6> groupFlags_{};
    std::vector<std::string> orderUnits_;
    bool orderUnitsOverflow_ = false;
    int rememberedScreen_ = 0;
};

void RegisterVendorViews();

}  // namespace vorla::murek

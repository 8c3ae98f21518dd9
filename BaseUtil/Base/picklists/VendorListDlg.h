#pragma once
// The pick list of vendors (acquisitions vendors, interlibrary suppliers, binders), paged
// in code or name order from a start point, and its administration mode, which deletes
// vendors and opens their order units and sub-library records. The list lives in the
// process-wide vendor-list request: its type letter and its filters are set by every
// opening, so a list never inherits another caller's.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "picklists/KeyPagedList.h"

class AListBox;

inline constexpr int kVendorListTemplate = 3108;
inline constexpr int kVendorListSortFrame = 6392;
inline constexpr int kVendorListByName = 6461;
inline constexpr int kVendorListByCode = 6459;
inline constexpr int kVendorListStartLabel = 6340;
inline constexpr int kVendorListStart = 6401;
inline constexpr int kVendorList = 6379;
inline constexpr int kVendorListNew = 6622;
inline constexpr int kVendorListDuplicate = 6619;
inline constexpr int kVendorListDelete = 6466;
inline constexpr int kVendorListAddress = 6341;
inline constexpr int kVendorListSubLibrary = 6343;
inline constexpr int kVendorListFilter = 6342;
inline constexpr int kVendorListKeyWords = 6344;

inline constexpr int kVendorListFilterTemplate = 3109;
inline constexpr int kVendorFilterSubLibrary = 6307;
inline constexpr int kVendorFilterCurrency = 6309;
inline constexpr int kVendorFilterStatus = 6559;
inline constexpr int kVendorFilterSubLibraryLabel = 6310;
inline constexpr int kVendorFilterCurrencyLabel = 6588;
inline constexpr int kVendorFilterStatusLabel = 6595;
inline constexpr int kVendorFilterClear = 6585;

// What a vendor type means to the lists and forms. Types other than 2-4 read as type 1.
struct VendorTypeInfo {
    int type;
    const char* letter;            // the wire letter of the vendor services
    const char* typeTextKey;       // window.dat key of the type's text
    const char* filterCodeList;    // the code list of the filter's sub-library field
    const char* subLibraryButton;  // "Btn" text key of the sub-library button (empty: no use)
    const char* helpAdmin;         // help topics of the two modes
    const char* helpPick;
};
const VendorTypeInfo& VendorType(int type);

// The columns of a vendor line.
struct VendorListLine {
    std::string code;  // 1-20
    std::string name;  // 21-170
};
VendorListLine ParseVendorListLine(std::string_view text);

// The sub-library (order-unit) records of a vendor, opened from the administration mode;
// filled by the program that has them. 1 when a record was stored.
using RecordSubLibraryRunner = std::function<int(vorla::win::Window* parent, const std::string& library,
                                                 int kind, const std::string& code)>;
void SetRecordSubLibraryRunner(RecordSubLibraryRunner runner);

class VendorListDlg : public ABaseDialog {
  public:
    VendorListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                  std::string* outCode, std::string* outName, bool admin, bool applySavedFilter,
                  int vendorType, std::string_view infoOrderUnit, int& result);
    ~VendorListDlg() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void ShowHelpTopic() override;

  private:
    vorla::requests::RequestResult ListFrom(const std::string& start, int kind);
    picklists::ListPage PageOfRequest() const;
    bool ByName() const;
    void SetTitle();
    void ApplyStartPoint();
    void Refresh(const std::string& select);
    void Fill(const std::string& select);
    void ShowCode(const std::string& code);
    bool CurrentLine(VendorListLine& line);
    void OnStartPoint() { ApplyStartPoint(); }
    void OnSort();
    void OnMoreAfter();
    void OnNew();
    void OnDuplicate();
    void OnDelete();
    void OnAddress();
    void OnSubLibrary();
    void OnFilter();
    void OnKeyWords();
    void OnDoubleClick() { OnOK(); }

    std::string library_;
    std::string* outCode_;
    std::string* outName_;
    bool admin_;
    bool filtered_;
    int vendorType_;
    std::string infoOrderUnit_;
    bool saveStart_ = false;
    bool initialising_ = true;
    std::string code_;
    std::string name_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class VendorListFilterDlg : public ABaseDialog {
  public:
    // Reads the saved filter and sets it into the vendor-list request.
    VendorListFilterDlg(vorla::win::Window* parent, std::string_view library, int vendorType);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnClear();
    std::string library_;
    std::string subLibrary_, currency_, status_;
};

// Pick mode with the saved filter. 1 with the code and name given, 2 on Cancel or when
// the first page failed. The two numbers are not used.
int RunVendorListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                     std::string* outCode, std::string* outName, int vendorType,
                     std::string_view infoOrderUnit);
// Administration mode; the saved filter applies when vorlacom.ini [VendorListFilter]
// ShowVendorListFilter is exactly "Y".
int RunVendorAdminListDlg(vorla::win::Window* parent, std::string_view library, int vendorType,
                          std::string_view infoOrderUnit);

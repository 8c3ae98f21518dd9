#pragma once
// One vendor record: the vendor's own record or the record one order unit keeps for it
// (update, new, duplicate, order unit's update, new order-unit record), on two screens;
// and the vendor's five addresses, one screen each. A save the server rejects keeps the
// dialog open with what was typed.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/AScreenDialog.h"
#include "requests/VendorServices.h"

inline constexpr int kVendorRecordTemplate = 3126;
inline constexpr int kVendorAddressTemplate = 3125;
inline constexpr int kVendorStatusLine = 6334;

enum VendorRecordMode {
    kVendorUpdate = 1,
    kVendorNew = 2,
    kVendorDuplicate = 3,
    kVendorOrderUnitUpdate = 4,
    kVendorOrderUnitNew = 5,
};

// The controls of the vendor record: id, label, screen.
inline constexpr int kVendorCodeEdit = 6261;

// [Vendor] DuplicateAddress of vorlacom.ini, for every vendor form: a duplicated vendor
// takes the addresses of its source when the setting reads "Y" (the default).
bool ReadDuplicateVendorAddresses();

class VendorRecordDlg : public AScreenDialog {
  public:
    // `result`: 0 when the dialog can be run, else the status of the failing request (the
    // error was shown). In modes 2 and 3 a saved vendor's code is written to `codeBuffer`.
    VendorRecordDlg(vorla::win::Window* parent, std::string_view library, int mode, std::string* codeBuffer,
                    int vendorType, int& result, std::string_view orderUnit = "",
                    std::string_view addPermission = "N");
    ~VendorRecordDlg() override;

    const vorla::requests::C0114Record& Record() const { return *record_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void Show();
    void ReadBack();
    void OnCodeChange();

    std::string library_;
    int mode_;
    std::string* codeBuffer_;
    int vendorType_;
    std::string sourceCode_;
    std::string orderUnit_;
    std::string addPermission_;
    bool duplicateAddresses_ = false;
    std::array<bool, 6> frozen_{};
    std::unique_ptr<vorla::requests::C0114Record> record_;
};

class VendorAddressDlg : public AScreenDialog {
  public:
    VendorAddressDlg(vorla::win::Window* parent, std::string_view library, std::string_view vendorCode,
                     int& result);
    ~VendorAddressDlg() override;

    const vorla::requests::C0143Record& Record() const { return *record_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void Show();
    void ReadBack();

    std::string library_;
    std::string vendorCode_;
    bool lines34_ = true;
    bool structured_ = true;
    std::unique_ptr<vorla::requests::C0143Record> record_;
};

// Builds, runs and deletes the dialogs: 1 after a save, 2 on Cancel or when the record
// could not be fetched.
int RunVendorRecordDlg(vorla::win::Window* parent, std::string_view library, int mode,
                       std::string* codeBuffer, int vendorType, std::string_view orderUnit = "",
                       std::string_view addPermission = "N");
int RunVendorAddressDlg(vorla::win::Window* parent, std::string_view library, std::string_view vendorCode);

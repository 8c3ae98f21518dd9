#pragma once
// Three small dialogs around one vendor: the order units that keep a record of an
// acquisitions vendor (deleting one's record; the vendor's own line cannot be deleted),
// the choice of one order unit, and the server's description of a vendor.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

class AListBox;

inline constexpr int kVendorOrderUnitTemplate = 3107;
inline constexpr int kVendorOrderUnitList = 6551;
inline constexpr int kVendorOrderUnitDelete = 6552;
inline constexpr int kVendorOrderUnitAdd = 6621;

inline constexpr int kOrderUnitSelectionTemplate = 3081;
inline constexpr int kOrderUnitSelectionCombo = 6554;
inline constexpr int kOrderUnitSelectionLabel = 6553;
inline constexpr int kOrderUnitSelectionPermission = 6557;

inline constexpr int kVendorInfoTemplate = 3142;
inline constexpr int kVendorInfoBrowser = 7474;

class VendorOrderUnitDlg : public ABaseDialog {
  public:
    VendorOrderUnitDlg(vorla::win::Window* parent, std::string_view library, std::string_view vendorCode,
                       int vendorType, int& result);
    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void ShowHelpTopic() override;

  private:
    void Fill();
    void Reload();
    void OnSelChange();
    void OnDelete();
    void OnAdd();

    std::string library_;
    std::string vendorCode_;
    int vendorType_;
    std::string orderUnit_;  // 5 characters, blank-padded
};

class OrderUnitSelectionDlg : public ABaseDialog {
  public:
    OrderUnitSelectionDlg(vorla::win::Window* parent, std::string_view library, std::string* outOrderUnit,
                          std::string* outAddPermission);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnSelChange();
    std::string SelectedCode();
    std::string library_;
    std::string* outOrderUnit_;
    std::string* outAddPermission_;
};

class VendorInfoDlg : public ABaseDialog {
  public:
    VendorInfoDlg(vorla::win::Window* parent, std::string_view library, std::string_view vendorCode,
                  std::string_view orderUnit, int& result);

  protected:
    bool OnInitDialog() override;

  private:
    std::string html_;
};

// 2 when the order-unit list failed, else the modal result.
int RunVendorOrderUnitDlg(vorla::win::Window* parent, std::string_view library, std::string_view vendorCode,
                          int vendorType);
int RunVendorInfoDlg(vorla::win::Window* parent, std::string_view library, std::string_view vendorCode,
                     std::string_view orderUnit);

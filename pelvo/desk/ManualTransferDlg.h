#pragma once
// Sends items to another sub-library outside a return: staff enter the pick-up
// sub-library and scan barcodes one after the other; each item is transferred on the
// server (C0449 "MANUAL-TR"; a colliding booking is put to staff first), its RFID tag
// is unsecured and the transfer slip printed. The dialog stays open for the next item.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

inline constexpr int kManualTransferTemplate = 5136;
inline constexpr int kTransferPickupLabel = 7201;
inline constexpr int kTransferPickup = 7202;
inline constexpr int kTransferBarcodeLabel = 7199;
inline constexpr int kTransferBarcode = 7200;

class ManualTransferDlg : public ABaseDialog {
  public:
    explicit ManualTransferDlg(vorla::win::Window* parent);
    ~ManualTransferDlg() override;

    // Enter in one of the two edits.
    void OnEnterIn(int id);
    void UpdateOk();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnEditChanged() { UpdateOk(); }
    void Transfer();
    std::string Field(int id);

    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

// 2 when closed.
int RunManualTransferDlg(vorla::win::Window* parent);

}  // namespace vorla::pelvo

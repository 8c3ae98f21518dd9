#pragma once
// The process status and depository of scanned items: staff scan one barcode after
// another and each item's two fields change on the server (C0105 finds the item, C0902
// changes it). The dialog is modeless and exists at most once, so it can stay open beside
// the desk forms. The instance pointer is cleared whenever the dialog's window goes (its
// Cancel, its owner closing, any other destruction); the frame closes it before it goes.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

class ItemProcessStatusDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 4058;
    static constexpr int kStatusLabel = 6310, kStatus = 6306;
    static constexpr int kDepositoryLabel = 6312, kDepository = 6583;
    static constexpr int kCheckRequest = 6397;
    static constexpr int kBarcodeLabel = 6601, kBarcode = 6590;
    static constexpr int kRule = 98;
    // The date slot of the change: the server's "no date".
    static constexpr long kNoDate = 19000101;

    ItemProcessStatusDlg(vorla::win::Window* parent, const std::string& library);
    ~ItemProcessStatusDlg() override;

    void OnFieldChange();
    const std::string& Library() const { return library_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnFinalRelease() override;

  private:
    void OnBarcodeTaken() { OnOK(); }
    std::string FieldText(int id, std::size_t limit) const;

    std::string library_;
};

// Opens the dialog modeless for the library, or, when it is open, restores it if
// minimised and gives it the focus: 1 when created, 0 when it was open already, -1 when
// it cannot be created.
int ShowItemProcessStatusDlg(vorla::win::Window* parent, const std::string& library);
// The open dialog; null when none is open.
ItemProcessStatusDlg* OpenItemProcessStatusDlg();
// Closes and frees the dialog (the frame calls it before it goes).
void CloseItemProcessStatusDlg();

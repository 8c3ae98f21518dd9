#pragma once
// Two small modal dialogs other forms open: a transaction on a budget
// (TransactionAllocateDialog, service C0127) and the arrived items of a vendor during
// group check-in (VendorArrivalDialog, service C0345).
// User-interface thread only.
#include <string>

#include "acquisitions/ChangingRequests.h"
#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"

namespace vorla::murek {

class TransactionAllocateDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5121;
    static constexpr int kDate = 6834, kDateLabel = 6833, kInitial = 6835, kRegular = 6836, kTypeGroup = 6764,
                         kCurrency = 6828, kCurrencyLabel = 6837, kCurrencyDate = 6829, kCurrencyDateLabel = 6830,
                         kAmount = 6765, kAmountLabel = 6771, kDebit = 6831, kCredit = 6832, kDirectionGroup = 6767,
                         kNote = 6769, kNoteLabel = 6772, kStatus = 6334;

    TransactionAllocateDialog(vorla::win::Window* parent, std::string library, std::string budget, long& first,
                              long& second);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string library_, budget_;
    long& first_;
    long& second_;
    ChangingRequestRoad road_;
};
// 1 when the transaction was stored.
int RunTransactionAllocateDialog(vorla::win::Window* parent, const std::string& library, const std::string& budget);

class VendorArrivalDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5125;
    static constexpr int kVendorName = 6636, kSubLibraryName = 6634, kExpected = 6632, kArrived = 6631;

    // `items` holds the expected count and receives the arrived one; `status` the
    // vendor read's (the dialog is run only when it stayed 0).
    VendorArrivalDialog(vorla::win::Window* parent, const std::string& library, std::string vendor,
                        std::string subLibrary, int& items, int& status);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int Arrived() const;
    void UpdateOk();
    std::string vendor_, subLibrary_, vendorName_, subLibraryName_;
    int& items_;
    int expected_ = 0;
};
// 1 with the arrived count in `items`; 0 when the vendor read failed or the user did not confirm.
int RunVendorArrivalDialog(vorla::win::Window* parent, const std::string& library, const std::string& vendor,
                           const std::string& subLibrary, int& items);

}  // namespace vorla::murek

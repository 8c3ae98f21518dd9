#pragma once
// Fast circulation: loans and returns without the desk pages, one transaction at a
// time through C0453 (warnings confirmed in a list, receipts printed, the RFID tag's
// security bit moved), and the small dialog that renews a patron's interlibrary loan.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"
#include "pelvo/desk/DialogKeys.h"

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

class FastPelvoDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5018;
    static constexpr int kLoanRadio = 6355, kReturnRadio = 6381, kOk = 6998;
    static constexpr int kPatronLabel = 6075, kItemLabel = 6102, kPatron = 6557, kItem = 6599;
    static constexpr int kItemLoan = 34090, kItemReturn = 34091, kEndSession = 34015;

    explicit FastPelvoDlg(vorla::win::Window* parent);
    ~FastPelvoDlg() override;

    bool LoanMode() const { return loanMode_; }
    void SetMode(bool loan);
    void OnExecute();
    void OnPatronEnter();
    void OnEndSession();
    void UpdateOk();
    // 0 when the transaction was done, 1 otherwise.
    int LoanItem();
    int ReturnItem();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    std::string Text(int id);
    void SetTextOf(int id, const std::string& text);
    void ClearAll();
    void ClearItem();
    void NotifyProcessStatus(const std::string& barcode);
    // The item's key for the RFID reader; false when the look-up failed.
    void MoveTag(const std::string& barcode, int operation);

    bool loanMode_ = true;
    std::string library_;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
    DialogKeys keys_;
};

void RunFastPelvoDlg(vorla::win::Window* parent);

class NorrelRenewDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5142;
    static constexpr int kDate = 6575, kOk = 6968;

    NorrelRenewDlg(vorla::win::Window* parent, long requestNumber, long currentDueDate, std::string printLibrary);
    void OnRenew();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}

  private:
    long requestNumber_;
    long currentDueDate_;
    long newDueDate_ = 0;
    std::string printLibrary_;
};

// 1 renewed, 2 cancelled or not shown.
int RunNorrelRenewDlg(vorla::win::Window* parent, long requestNumber, long currentDueDate,
                      const std::string& printLibrary);

}  // namespace vorla::pelvo

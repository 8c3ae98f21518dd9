#pragma once
// The renewal dialogs of the patron's loans: LoanRenewDlg asks the server whether one
// loan (or all loans of a patron) may be renewed, shows its checks and takes the new
// due date and hour (renewing the one loan itself); BorPresentDlg asks, after a
// renewal pass, whether the patron is at the desk. The due date, the hour and the
// override selection live in C0445Request, which the dialog and its callers share.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

// Registers the templates of the patron's loans page and its dialogs (idempotent).
void RegisterUserLoanTemplates();

class LoanRenewDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5030;
    static constexpr int kDate = 6575;
    static constexpr int kHour = 6614;
    static constexpr int kRenew = 6968;
    static constexpr int kStatus = 6087;

    // Asks the server first: `result` 0 shows the dialog, 1 the checks were declined,
    // otherwise the failed request's status (already reported).
    LoanRenewDlg(vorla::win::Window* parent, const std::string* patronId, long documentNumber,
                 long itemSequence, int& result);

    bool RenewAllMode() const { return renewAll_; }
    const std::string& ExtensionAnswer() const { return extensionAnswer_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}

  private:
    void OnRenew();
    bool renewAll_ = false;
    std::string extensionAnswer_ = "00";
};

// 1 OK, 2 Cancel or the dialog not shown. With a patron id all loans of the patron
// (the document number and item sequence are not used).
int RunLoanRenewDlg(vorla::win::Window* parent, const std::string* patronId, long documentNumber,
                    long itemSequence);

class BorPresentDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5009;
    static constexpr int kPresent = 7129;

    // `answer` becomes "Y" or "N" on Continue.
    BorPresentDlg(vorla::win::Window* parent, std::string* answer);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string* answer_;
};

// Asks "LoanExtendNeeded" with the proposed date and hour: "01" yes, "02" no.
std::string AskLoanExtension(vorla::win::Window* owner, long date, long hour);

}  // namespace vorla::pelvo

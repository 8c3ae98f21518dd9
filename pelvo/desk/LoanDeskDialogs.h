#pragma once
// The loan desk's small dialogs: the new due date and hour of selected loans, and the
// loan and return desk options, which are saved only when the staff user holds the
// options privilege on the server.
// User-interface thread only.
#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

// Registers the loan desk's templates (idempotent); the windows call it themselves.
void RegisterLoanDeskTemplates();

class LoanExtendDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5030;
    static constexpr int kDate = 6575;
    static constexpr int kHour = 6614;
    static constexpr int kStatus = 6087;
    static constexpr int kOk = 6968;

    LoanExtendDlg(vorla::win::Window* parent, long* date, long* hour);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}

  private:
    void OnAccept();
    long* date_;
    long* hour_;
};

// 1 OK (date and hour filled), 2 Cancel.
int RunLoanExtendDlg(vorla::win::Window* parent, long& date, long& hour);

class LoanOptionsDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5029;
    static constexpr int kOk = 7035;
    static constexpr int kNone = 6003, kSingle = 6011, kSession = 6004;

    explicit LoanOptionsDlg(vorla::win::Window* parent);
    void ShowSettings();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
};

class ReturnOptionsDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5034;
    static constexpr int kNone = 7093, kSingle = 7099, kSession = 7096;

    explicit ReturnOptionsDlg(vorla::win::Window* parent);
    void ShowSettings();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Asks the server whether the staff user may change the desk options; shows a refusal.
bool MayUpdateDeskOptions(vorla::win::Window* owner);

}  // namespace vorla::pelvo

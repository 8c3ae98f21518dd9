#pragma once
// The mail addressing dialog: staff write a short mail to one address and send it
// at once through the print manager. Opened by the patron panels and the mail-address
// edit with a To address. Enter inside the edits never sends; a failed send keeps the
// dialog open with what was typed.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

class MailerDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3035;
    static constexpr int kIcon = 408;  // the dialog's large icon, Bmp/408.png
    static constexpr int kFromEdit = 6487, kToEdit = 6486, kCcEdit = 6490, kSubjectEdit = 6492,
                         kBodyEdit = 6493;
    static constexpr int kSendButton = 1, kCancelButton = 2, kHelpButton = 9;

    MailerDlg(vorla::win::Window* parent, const std::string& to);

    const std::string& ToText() const { return to_; }
    const std::string& FromText() const { return from_; }
    const std::string& SubjectText() const { return subject_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    void OnSubjectKillFocus();
    void OnToKillFocus();
    void OnFromChange();
    void OnToChange();

    std::string subject_;
    std::string to_;
    std::string from_;
};

// Installs MailerDlg as the mail edit's dialog.
void RegisterMailerDialog();

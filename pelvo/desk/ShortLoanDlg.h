#pragma once
// Short loans: the session dialog that lists a patron's short loans (current or all),
// prints them and edits their loan notes, and the request dialog that books a free
// slot of an item for a patron.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"
#include "pelvo/desk/DialogKeys.h"

namespace vorla::pelvo {

class ShortLoanDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5037;
    static constexpr int kId = 6555, kCurrent = 6467, kList = 6352, kClear = 6988, kPrint = 7022, kNote = 7014;
    static constexpr int kUser = 7028, kItem = 6996, kEndSession = 34015;

    explicit ShortLoanDlg(vorla::win::Window* parent);
    // The start request failed (already shown): the dialog is not run.
    bool StartFailed() const { return startFailed_; }

    void Identify();
    void ClearDialog();
    void UpdateNote();
    void OnNote();
    void OnPrint();
    void OnEndSession();
    const std::string& CurrentPatron() const { return currentPatron_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    bool CurrentOnly();
    std::string library_;
    std::string header_;
    std::string currentPatron_;
    std::string confirmedPatron_;
    std::string messagesPatron_;
    bool startFailed_ = false;
    DialogKeys keys_;
};

void RunShortLoanDlg(vorla::win::Window* frame);

class ShortLoanRequestDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5107;
    static constexpr int kId = 7393, kList = 7394, kPatronText = 7383, kSlots = 7396;

    ShortLoanRequestDlg(vorla::win::Window* parent, long documentNumber, long itemSequence, long kind,
                        std::string presetPatron);

    void UpdateOk();
    void OnIdEnter();
    void OnPatronList();
    void OnCreate();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnCreate(); }

  private:
    std::string library_;
    long documentNumber_;
    long itemSequence_;
    long kind_;
    std::string preset_;
};

// 2 when the dialog could not be made, else its result (1 created).
int RunShortLoanRequestDlg(vorla::win::Window* parent, long documentNumber, long itemSequence, long kind,
                           const std::string& presetPatron);

}  // namespace vorla::pelvo

#pragma once
// The findings of the server's check before a record is deleted (C0209 messages):
// message 0 is the list's column format, the others its lines. Warnings may be
// confirmed with OK; findings the server marks as blocking leave only Cancel,
// and Enter does not confirm them either.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::catalog {

class CheckDeleteErrorsDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5021;
    static constexpr int kList = 6223;
    static constexpr int kHidden = 6001;

    // Fetches the findings of the deletion's check at once; `status` is 0 when
    // they came (the dialog may then run), else the failure, already shown.
    CheckDeleteErrorsDialog(vorla::win::Window* parent, const std::string& library, const std::string& recordKey,
                            const std::vector<long>& errorLines, const std::string& errorText1,
                            const std::string& errorText2, int& status);
    ~CheckDeleteErrorsDialog() override;

    AListBox& List();
    bool Blocking() const { return blocking_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void ShowHelpTopic() override;

  private:
    bool blocking_ = false;
};

// Runs the dialog for the check data of a deletion: IDOK when the cataloguer
// confirms the deletion; anything else keeps the record (a failed fetch of the
// findings included, shown once).
int RunCheckDeleteErrors(vorla::win::Window* parent, const std::string& library, const std::string& recordKey,
                         const std::vector<long>& errorLines, const std::string& errorText1,
                         const std::string& errorText2);

}  // namespace vorla::catalog

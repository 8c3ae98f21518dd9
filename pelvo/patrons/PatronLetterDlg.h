#pragma once
// The patron letters the server can print ("BOR-PRINT"): staff pick one and the server
// prepares it (C0411); the dialog stays open for more.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::pelvo {

class PatronLetterDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5010;
    static constexpr int kList = 6559;
    static constexpr int kPrint = 6956;

    // `status` is 0 when the dialog may be run: the letter table came and has entries.
    PatronLetterDlg(vorla::win::Window* parent, const std::string& patronId, int& status);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void SetupResizer();
    void FillList();
    void OnSelChange();
    void OnPrint();
    AListBox* List();

    std::string patronId_;
    std::vector<std::string> entries_;
};

// The older name of the dialog.
using BorPrint = PatronLetterDlg;

}  // namespace vorla::pelvo

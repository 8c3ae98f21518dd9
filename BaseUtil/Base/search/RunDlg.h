#pragma once
// The command of an outside link, shown for the user to confirm or change before the
// program starts. OK writes the edited text back into the caller's buffer.
#include <string>

#include "forms/ABaseDialog.h"

inline constexpr int kRunDlgTemplate = 4015;

class RunDlg : public ABaseDialog {
  public:
    static constexpr int kLabel = 6704;
    static constexpr int kCommand = 6705;
    static constexpr int kBrowse = 6706;
    static constexpr int kMaxCommand = 1000;

    RunDlg(vorla::win::Window* parent, std::string& command);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    void Browse();

    std::string& command_;
};

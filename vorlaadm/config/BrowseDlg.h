#pragma once
// "Choose files to compare": the source and target files that the server-table tools
// compare, each typed or chosen through the workstation's open-file dialog. The caller
// sets both, runs the dialog and, after OK, reads both back. User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

inline constexpr int kBrowseDlgTemplate = 5002;

class BrowseDlg : public ABaseDialog {
  public:
    static constexpr int kSource = 6161;
    static constexpr int kTarget = 6162;
    static constexpr int kBrowseSource = 6163;
    static constexpr int kBrowseTarget = 6164;
    static constexpr int kSourceLabel = 6207;
    static constexpr int kTargetLabel = 6205;

    explicit BrowseDlg(vorla::win::Window* parent);

    std::string source;
    std::string target;

    // Where the open-file dialog starts: the program's files folder of the profile
    // (made when missing), or "../Files/" without a profile.
    static std::string StartDirectory();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void TakeFields();
    void ShowFields();
    void Browse(std::string& field);
    bool showing_ = false;
};

}  // namespace vorla::admin

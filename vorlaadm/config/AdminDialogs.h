#pragma once
// Two small dialogs of the administration client: MsgDlg, a notice that closes itself
// after ten seconds (on the layer's clock), and NetDlg, which asks for a user name and a
// directory with a Browse button for the workstation's folder chooser. Paths are the
// workstation's own (native separators). User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

inline constexpr int kMsgDlgTemplate = 5008;
inline constexpr int kNetDlgTemplate = 5031;

class MsgDlg : public ABaseDialog {
  public:
    static constexpr int kIcon = 6214;
    static constexpr int kText = 6215;
    static constexpr int kTimer = 1;
    static constexpr int kMilliseconds = 10000;

    MsgDlg(vorla::win::Window* parent, std::string text);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    vorla::win::LResult OnTimerMessage(vorla::win::WParam, vorla::win::LParam);
    std::string text_;
};

// Shows the notice modally.
void RunMsgDlg(vorla::win::Window* parent, const std::string& text);

class NetDlg : public ABaseDialog {
  public:
    static constexpr int kUserGroup = 6155;
    static constexpr int kUserName = 6156;
    static constexpr int kDirGroup = 6160;
    static constexpr int kDirectory = 6157;
    static constexpr int kBrowse = 6158;

    explicit NetDlg(vorla::win::Window* parent);

    std::string caption;
    std::string userName;
    std::string directory;
    const std::string& ChosenFolder() const { return chosenFolder_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void PlaceInWorkArea();
    void ArrangeControls();
    void OnUserNameChange();
    void OnBrowse();
    std::string chosenFolder_;
};

// Appends the path separator when the text does not end with one.
void AppendBackslash(std::string& text);

}  // namespace vorla::admin

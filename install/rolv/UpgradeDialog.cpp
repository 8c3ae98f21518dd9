/*
 * Shows the progress of an upgrade program while running it on the window's own thread.
 * OnInitDialog starts a timer, whose message runs RunUpgradeProgram with a callback that fills the
 * stage and item texts, and the window then closes.
 */
#include "install/rolv/UpgradeDialog.h"

#include "platform/win/MessageMap.h"
#include "platform/win/Styles.h"
#include "platform/win/Template.h"

namespace vorla::install {
namespace win = vorla::win;

namespace {

constexpr const char* kUpgradeTemplate = R"(
dialog 102 UpgradeDlg 0 0 255 70 caption "Updating Files" font "MS Sans Serif" 8 sysmenu dlgframe
  static 1000 "" 7 10 241 12 center noprefix
  static 1001 "" 7 28 241 12 center noprefix
  static 1002 "" 7 46 241 12 center noprefix
end
)";

}  // namespace

void EnsureUpgradeDialogTemplate() {
    if (win::Templates().Find(UpgradeDialog::kTemplate) == nullptr)
        win::Templates().AddSource("upgrade", kUpgradeTemplate);
}

// The base class is built before the members and needs the template, so the comma expression
// registers it first. The program is held by reference and must outlive the dialog.
UpgradeDialog::UpgradeDialog(const UpgradeProgram& program, std::string root, std::string version,
                             bool rightToLeft)
    : win::Dialog((EnsureUpgradeDialogTemplate(), kTemplate), nullptr),
      program_(program),
      root_(std::move(root)),
      version_(std::move(version)),
      rightToLeft_(rightToLeft) {}

const win::MessageMap& UpgradeDialog::ClassMessageMap() {
    static const win::MessageMap map{&win::Dialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Timer, &UpgradeDialog::OnTimer)}};
    return map;
}

bool UpgradeDialog::OnInitDialog() {
    SetText("Updating Files");
    SetItemText(kBanner, "Updating New Installation Files.  Please Wait");
    if (rightToLeft_) {
        ModifyStyleEx(0, win::style::ExRtlReading);
        for (int id : {kBanner, kStage, kItem})
            if (win::Window* text = Item(id))
                text->ModifyStyleEx(0, win::style::ExRtlReading);
    }
    SetTimer(kStepTimer, 100);
    return true;
}

win::LResult UpgradeDialog::OnTimer(win::WParam id, win::LParam) {
    if (id != kStepTimer)
        return 0;
    // Stopped before the work starts, so that no further tick can start the stages again.
    KillTimer(kStepTimer);
    // Tells main that the steps need not be run a second time without the window.
    ran_ = true;
    RunUpgradeProgram(program_, root_, [this](const std::string& stage, const std::string& item) {
        SetItemText(kStage, stage);
        SetItemText(kItem, item);
    });
    EndDialog(win::cmd::Ok);
    return 0;
}

}  // namespace vorla::install

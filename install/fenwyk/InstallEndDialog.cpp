#include "install/fenwyk/InstallEndDialog.h"

#include "install/merge/InstallPaths.h"
#include "platform/fs/TempFile.h"
#include "platform/process/ProgramRun.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageMap.h"
#include "platform/win/Template.h"

namespace vorla::install {
namespace win = vorla::win;

namespace {

constexpr const char* kInstallEndTemplate = R"(
dialog 1001 InstallEnd 0 0 236 70 caption "Updating Files" font "Tahoma" 8 sysmenu dlgframe
  static 101 "" 5 5 225 30 center
  static 102 "" 5 35 225 15 center noprefix
  static 103 "" 5 50 225 15 center noprefix
end
)";

// An upgrade step may take a while on a large site; one that hangs is given up.
constexpr int kStepTimeoutMs = 10 * 60 * 1000;

}  // namespace

void EnsureInstallEndTemplate() {
    if (win::Templates().Find(InstallEndDialog::kTemplate) == nullptr)
        win::Templates().AddSource("fenwyk", kInstallEndTemplate);
}

InstallEndDialog::InstallEndDialog(std::string root, std::string binDir, InstallVersion current)
    : ABaseDialog(nullptr, "InstallEnd", (EnsureInstallEndTemplate(), kTemplate)),
      root_(std::move(root)),
      binDir_(std::move(binDir)),
      current_(current) {
    // The three lines keep the template's proportional font (not the font
    // table's), so that the banner fits its line.
}

const win::MessageMap& InstallEndDialog::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Timer, &InstallEndDialog::OnTimer)}};
    return map;
}

bool InstallEndDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    SetText("Updating Files");
    SetItemText(kTitleLine, "Updating New Installation Files.  Please Wait");
    if (runSteps_)
        SetTimer(kStepTimer, 100);
    return result;
}

void InstallEndDialog::StartStep(const std::string& program, const std::string& root) {
    // Only the upgrade steps beside this program, with the root as their one
    // argument; each ends before the next starts, since they share files.
    const std::string path = binDir_ + "/" + program;
    if (!IsPlainFile(path))
        return;
    auto errors = vorla::platform::TempFile::Create(vorla::platform::PrivateTempDirectory());
    if (!errors)
        return;
    vorla::platform::process::RunProgramAndWait(path, {root}, errors->Path(), kStepTimeoutMs,
                                                [] { win::PumpWaitingMessages(); });
}

win::LResult InstallEndDialog::OnTimer(win::WParam id, win::LParam) {
    if (id != kStepTimer)
        return 0;
    KillTimer(kStepTimer);
    done_ = true;
    PostInstallHooks hooks;
    hooks.showStep = [this](const std::string& text) { SetItemText(kStepLine, text); };
    hooks.showItem = [this](const std::string& text) { SetItemText(kItemLine, text); };
    hooks.confirm = [this](const std::string& text, const std::string& caption) {
        return win::MessageBox(this, text, caption, win::mb::YesNo | win::mb::IconQuestion) == win::cmd::Yes;
    };
    hooks.startStep = [this](const std::string& program, const std::string& root) {
        StartStep(program, root);
    };
    PostInstall work(root_, current_, std::move(hooks));
    work.RunAll();
    EndDialog(win::cmd::Ok);
    return 0;
}

}  // namespace vorla::install

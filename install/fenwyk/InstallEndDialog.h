#pragma once
// The post-installation program's one window: three centred text lines that
// say what it is doing. 100 ms after it opens it runs the work once and closes.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "install/fenwyk/PostInstall.h"

namespace vorla::install {

class InstallEndDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1001;
    static constexpr int kTitleLine = 101;
    static constexpr int kStepLine = 102;
    static constexpr int kItemLine = 103;
    static constexpr unsigned kStepTimer = 1;

    // `binDir` is where the upgrade steps lie (this program's own folder).
    InstallEndDialog(std::string root, std::string binDir, InstallVersion current);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Lets a test run only the opening (no timer work).
    void SetRunSteps(bool run) { runSteps_ = run; }

    // True once the work has run.
    bool WorkDone() const { return done_; }

  protected:
    bool OnInitDialog() override;

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    void StartStep(const std::string& program, const std::string& root);

    std::string root_;
    std::string binDir_;
    InstallVersion current_;
    bool runSteps_ = true;
    bool done_ = false;
};

void EnsureInstallEndTemplate();

}  // namespace vorla::install

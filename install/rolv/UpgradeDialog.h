#pragma once
// The progress window of an upgrade utility: a banner, the current stage and
// the current item. 100 ms after it opens it runs the utility's stages once,
// inside that one timer message, and closes.
#include <string>

#include "install/rolv/UpgradeSteps.h"
#include "platform/win/Dialog.h"

namespace vorla::install {

class UpgradeDialog : public vorla::win::Dialog {
  public:
    static constexpr int kTemplate = 102;
    static constexpr int kBanner = 1000;
    static constexpr int kStage = 1001;
    static constexpr int kItem = 1002;
    static constexpr unsigned kStepTimer = 1;

    // `rightToLeft` lays the texts out for a right-to-left reading order.
    UpgradeDialog(const UpgradeProgram& program, std::string root, std::string version,
                  bool rightToLeft = false);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // True once the stages have run.
    bool StagesRan() const { return ran_; }

  protected:
    bool OnInitDialog() override;

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);

    const UpgradeProgram& program_;
    std::string root_;
    std::string version_;
    bool rightToLeft_;
    bool ran_ = false;
};

// Registers the dialog's template (once).
void EnsureUpgradeDialogTemplate();

}  // namespace vorla::install

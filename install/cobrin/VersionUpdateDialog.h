#pragma once
// The version utility's window: "Please Wait..." while the clients close, the
// downloads are installed and the clients start again.
#include <string>

#include "install/cobrin/VersionUtility.h"
#include "platform/win/Dialog.h"

namespace vorla::install {

class VersionUpdateDialog : public vorla::win::Dialog {
  public:
    // Not 102 as in the upgrade programs, so that one process can hold both templates.
    static constexpr int kTemplate = 1102;
    static constexpr int kWaitText = 1000;
    static constexpr unsigned kApplyTimer = 1;

    VersionUpdateDialog(VersionUtility& utility, bool rightToLeft = false);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // True once the list has been applied; the closing message then.
    bool Applied() const { return applied_; }
    const std::string& Message() const { return message_; }

  protected:
    bool OnInitDialog() override;

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);

    VersionUtility& utility_;
    bool rightToLeft_;
    bool applied_ = false;
    std::string message_;
};

}  // namespace vorla::install

#include "install/cobrin/VersionUpdateDialog.h"

#include "platform/win/MessageMap.h"
#include "platform/win/Styles.h"
#include "platform/win/Template.h"

namespace vorla::install {
namespace win = vorla::win;

namespace {

// The version utility registers no other dialog.
constexpr const char* kVersionUpdateTemplate = R"(
dialog 1102 VersionUpdateDlg 0 0 194 60 caption "cobrin" font "MS Sans Serif" 8 sysmenu dlgframe
  static 1000 "Please Wait..." 7 24 180 12 center noprefix
end
)";

}  // namespace

VersionUpdateDialog::VersionUpdateDialog(VersionUtility& utility, bool rightToLeft)
    : win::Dialog(
          [] {
              if (win::Templates().Find(kTemplate) == nullptr)
                  win::Templates().AddSource("cobrin", kVersionUpdateTemplate);
              return kTemplate;
          }(),
          nullptr),
      utility_(utility),
      rightToLeft_(rightToLeft) {}

const win::MessageMap& VersionUpdateDialog::ClassMessageMap() {
    static const win::MessageMap map{&win::Dialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Timer, &VersionUpdateDialog::OnTimer)}};
    return map;
}

bool VersionUpdateDialog::OnInitDialog() {
    if (rightToLeft_) {
        ModifyStyleEx(0, win::style::ExRtlReading);
        if (win::Window* text = Item(kWaitText))
            text->ModifyStyleEx(0, win::style::ExRtlReading);
    }
    utility_.CollectRunningClients();
    utility_.CloseRunningClients();
    SetTimer(kApplyTimer, kApplyDelayMs);
    return true;
}

win::LResult VersionUpdateDialog::OnTimer(win::WParam id, win::LParam) {
    if (id != kApplyTimer)
        return 0;
    KillTimer(kApplyTimer);
    const bool listRead = utility_.ApplyFileList();
    utility_.RestartClients();
    message_ = utility_.FinalMessage(listRead);
    applied_ = true;
    EndDialog(win::cmd::Cancel);
    return 0;
}

}  // namespace vorla::install

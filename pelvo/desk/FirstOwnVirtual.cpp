// The shared handler of the forms' first own operations.
#include "pelvo/desk/FirstOwnVirtual.h"

#include "forms/ABaseFormView.h"
#include "search/ServerListRoad.h"

namespace vorla::pelvo {

bool CallFirstOwnVirtual(ABaseFormView& form, int commandId) {
    auto* operation = dynamic_cast<FirstOwnOperation*>(&form);
    if (operation == nullptr)
        return false;
    // A form without the command's button (Enter or Escape on a list) runs it while the
    // form itself can be used.
    const bool usable = form.Child(commandId) != nullptr ? search::ControlUsable(form, commandId)
                                                          : form.IsEnabled() && form.IsVisible();
    if (!usable)
        return false;
    operation->RunFirstOwn();
    return true;
}

}  // namespace vorla::pelvo

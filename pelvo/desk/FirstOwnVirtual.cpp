// The shared handler of the forms' first own operations.
#include "pelvo/desk/FirstOwnVirtual.h"

#include "forms/ABaseFormView.h"
#include "search/ServerListRoad.h"

namespace vorla::pelvo {

bool CallFirstOwnVirtual(ABaseFormView& form, int commandId) {
    auto* operation = dynamic_cast<FirstOwnOperation*>(&form);
    if (operation == nullptr || !search::ControlUsable(form, commandId))
        return false;
    operation->RunFirstOwn();
    return true;
}

}  // namespace vorla::pelvo

// The templates of the SBN dialogs.
#include "sbn/SbnDialog.h"

#include "SbnTemplates.h"
#include "platform/win/Template.h"

namespace vorla::sbn {

void RegisterSbnTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("sbn dialogs", vorla::templates::SbnTemplates());
        return true;
    }();
    (void)done;
}

}  // namespace vorla::sbn

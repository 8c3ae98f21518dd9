#include "acquisitions/AcquisitionsTemplates.h"

#include "OrderIndexTemplates.h"
#include "platform/win/Template.h"

namespace vorla::murek {

void RegisterOrderIndexTemplates() {
    // The static initialiser runs on the first call only, so repeated form constructions do not
    // add the source twice.
    static const bool done = [] {
        vorla::win::Templates().AddSource("order index forms", vorla::templates::OrderIndexTemplates());
        return true;
    }();
    (void)done;
}

}  // namespace vorla::murek

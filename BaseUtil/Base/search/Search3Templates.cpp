// Registers this library's item and correction templates.
#include "search/Search3Templates.h"

#include "platform/win/Template.h"
#include "Search3DialogTemplates.h"

void RegisterSearch3Templates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("search3", vorla::templates::Search3DialogTemplates());
        return true;
    }();
    (void)done;
}

// Dialog templates: any template text parses to templates or errors naming
// their line, and a registry takes it without keeping a second copy of an id.
#include <set>

#include "FuzzSupport.h"
#include "platform/win/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<vorla::win::TemplateError> errors;
    const auto templates = vorla::win::ParseTemplates("fuzz.tpl", text, &errors);
    for (const auto& error : errors) {
        FUZZ_CHECK(error.line >= 0);
    }
    for (const auto& dialog : templates) {
        for (const auto& control : dialog.controls) {
            FUZZ_CHECK(dialog.FindControl(control.id) != nullptr);
        }
        (void)vorla::win::DialogUnitsToPixels(dialog.units);
        (void)vorla::win::MissingControlIds(dialog, {1, 2, 1000});
    }
    vorla::win::TemplateRegistry registry;
    (void)registry.AddSource("fuzz.tpl", text);
    const auto ids = registry.Ids();
    FUZZ_CHECK(std::set<int>(ids.begin(), ids.end()).size() == ids.size());
    for (int id : ids) {
        const auto* dialog = registry.Find(id);
        FUZZ_CHECK(dialog != nullptr);
        FUZZ_CHECK(registry.FindByName(dialog->name) != nullptr);
    }
    return 0;
}

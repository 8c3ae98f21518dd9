// The templates of the SBN dialogs.
#include "sbn/SbnDialog.h"

#include "SbnTemplates.h"
#include "forms/AScreenDialog.h"
#include "platform/win/Template.h"

namespace vorla::sbn {

void RegisterSbnTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("sbn dialogs", vorla::templates::SbnTemplates());
        return true;
    }();
    (void)done;
}

void RegisterRowLabels(AScreenDialog& dialog, int templateId, std::span<const SbnField> fields) {
    const vorla::win::DialogTemplate* t = vorla::win::Templates().Find(templateId);
    if (t == nullptr) {
        return;
    }
    for (const auto& c : t->controls) {
        if (c.kind != "static" || c.id < kRowLabelBase) {
            continue;
        }
        const SbnField* f = FindField(fields, c.id - kRowLabelBase);
        dialog.AddStatic(c.id);
        dialog.SetControlScreenRaw(c.id, f != nullptr ? f->screen : kScreenEveryScreen);
    }
}

}  // namespace vorla::sbn

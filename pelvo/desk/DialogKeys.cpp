#include "pelvo/desk/DialogKeys.h"

namespace vorla::pelvo {

DialogKeys::DialogKeys(std::initializer_list<Binding> bindings) : table_(GetAccelTable()) {
    if (!table_)
        return;
    for (const Binding& binding : bindings) {
        const int before = table_->Count();
        table_->SetCommandKey(binding.command, binding.name, binding.defaultDefinition, false);
        for (int i = before; i < table_->Count(); ++i) added_.push_back(*table_->EntryAt(i));
    }
    table_->Rebuild();
}

DialogKeys::~DialogKeys() {
    // The frame re-creates its table on a language change; a table that is no
    // longer the frame's holds none of these entries.
    if (!table_ || table_ != GetAccelTable() || added_.empty())
        return;
    // Our entries are the last of their kind: take out the latest match of each,
    // newest first, so that an earlier identical binding of the frame stays.
    for (auto entry = added_.rbegin(); entry != added_.rend(); ++entry) {
        for (int i = table_->Count() - 1; i >= 0; --i) {
            if (*table_->EntryAt(i) == *entry) {
                table_->RemoveAt(i);
                break;
            }
        }
    }
}

}  // namespace vorla::pelvo

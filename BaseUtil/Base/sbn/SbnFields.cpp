// The field-table walks of the SBN dialogs.
#include "sbn/SbnFields.h"

#include "core/ClientSettings.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AUnicodeEdit.h"
#include "forms/VorlaEdit.h"
#include "sbn/SbnRequest.h"

namespace vorla::sbn {

std::string SectionName(std::string_view format, std::string_view libraryCode) {
    std::string out;
    const auto at = format.find("%s");
    if (at == std::string_view::npos) {
        return std::string(format);
    }
    out.append(format.substr(0, at));
    out.append(libraryCode.substr(0, std::min<std::size_t>(5, libraryCode.size())));
    out.append(format.substr(at + 2));
    return out;
}

std::string LoadSetting(std::string_view section, std::string_view key) {
    std::string value;
    ::ReadCommonGuiSysSetting(section, key, "", value, 100, 1, 0);
    // A stored value longer than the buffer is cut at a whole character.
    return CutWhole(value, kSettingBytes);
}

void SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
    ::WriteCommonGuiSysSetting(section, key, value);
}

void ClearSettings(std::string_view section, std::span<const SbnField> fields) {
    for (const auto& f : fields) {
        if (f.key != nullptr) {
            SaveSetting(section, f.key, "");
        }
    }
}

const std::vector<CodeListSource::Row>& CodeTableCache::Rows(const std::string& table) {
    auto it = rows_.find(table);
    if (it != rows_.end()) {
        return it->second;
    }
    CodeListSource source(library_, table, "", 0);
    source.LoadWithStoredLibrary();
    ++requests_;
    return rows_.emplace(table, source.Rows()).first->second;
}

const SbnField* FindField(std::span<const SbnField> fields, int id) {
    for (const auto& f : fields) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

void FieldAccess::Create(std::span<const SbnField> fields, const std::string& library, CodeTableCache& cache) {
    for (const auto& f : fields) {
        switch (f.kind) {
            case FieldKind::Text:
            case FieldKind::QuotedText:
            case FieldKind::Year:
                dialog_.AddEdit(f.id, f.length);
                break;
            case FieldKind::Code: {
                const std::string table = f.table != nullptr ? f.table : "";
                dialog_.AddControl(f.id,
                                   std::make_unique<AExpand_Combo>(f.id, library.c_str(), table,
                                                                   table.empty() ? std::vector<CodeListSource::Row>{}
                                                                                 : cache.Rows(table),
                                                                   f.firstEntryMode),
                                   BDLG_EXPAND_COMBO);
                break;
            }
            case FieldKind::Date:
                dialog_.AddDateEdit(f.id);
                break;
            case FieldKind::String:
                break;
        }
    }
}

void FieldAccess::SetStringControl(int stringId, int controlInUse, bool unicode) {
    strings_[stringId] = {controlInUse, unicode};
}

int FieldAccess::ControlOf(int id) const {
    auto it = strings_.find(id);
    return it != strings_.end() ? it->second.first : id;
}

vorla::win::Window* FieldAccess::Control(int id) const {
    ControlTable& table = dialog_.Controls();
    const int index = table.IndexOf(ControlOf(id));
    return index < 0 ? nullptr : table.EntryAt(index).control.get();
}

std::string FieldAccess::Text(int id, std::size_t limit) const {
    vorla::win::Window* w = Control(id);
    if (w == nullptr) {
        return {};
    }
    if (auto* u = dynamic_cast<AUnicodeEdit*>(w)) {
        return CutWhole(u->GetText(), limit);
    }
    return CutWhole(w->Text(), limit);
}

std::string FieldAccess::Trimmed(int id, std::size_t limit) const {
    return ReadValue(Text(id, limit), limit);
}

std::string FieldAccess::Code(int id) const {
    auto* c = dynamic_cast<AExpand_Combo*>(Control(id));
    return c != nullptr ? c->SelectedCode() : std::string();
}

std::string FieldAccess::Date(int id) const {
    auto* d = dynamic_cast<ADateEdit*>(Control(id));
    if (d == nullptr) {
        return {};
    }
    std::string value = d->GetDate();
    return value == "00000000" ? std::string() : value;
}

void FieldAccess::SetText(int id, std::string_view text) {
    vorla::win::Window* w = Control(id);
    if (w == nullptr) {
        return;
    }
    if (auto* u = dynamic_cast<AUnicodeEdit*>(w)) {
        u->SetText(text);
    } else if (auto* e = dynamic_cast<VorlaEdit*>(w)) {
        e->SetTextAnsi(text);
    } else {
        w->SetText(text);
    }
}

void FieldAccess::SelectCode(int id, std::string_view code) {
    if (auto* c = dynamic_cast<AExpand_Combo*>(Control(id))) {
        c->SelectCode(code);
    }
}

void FieldAccess::SetDate(int id, std::string_view yyyymmdd) {
    if (auto* d = dynamic_cast<ADateEdit*>(Control(id))) {
        d->SetDate(yyyymmdd);
    }
}

void FieldAccess::ClearDate(int id) {
    SetDate(id, "");
}

void FieldAccess::Enable(int id, bool enable) {
    if (vorla::win::Window* w = Control(id)) {
        if (w->IsWindow()) {
            w->Enable(enable);
        }
    }
}

bool FieldAccess::IsEnabled(int id) const {
    vorla::win::Window* w = Control(id);
    return w != nullptr && w->IsWindow() && w->IsEnabled();
}

bool FieldAccess::IsFilled(const SbnField& f) const {
    switch (f.kind) {
        case FieldKind::Code: return IsCodeFilled(f.id);
        case FieldKind::Date: return IsDateFilled(f.id);
        case FieldKind::Year: {
            const std::string t = Trimmed(f.id);
            return !t.empty() && t != "0000";
        }
        default: return IsTextFilled(f.id);
    }
}

void FieldAccess::Load(std::string_view section, const SbnField& f, bool useDefault) {
    if (f.key == nullptr) {
        return;
    }
    std::string value = LoadSetting(section, f.key);
    if (value.empty() && useDefault && f.defaultValue != nullptr) {
        value = f.defaultValue;
    }
    switch (f.kind) {
        case FieldKind::Code:
            SelectCode(f.id, value);
            break;
        case FieldKind::Date:
            if (value.empty()) {
                ClearDate(f.id);
            } else {
                SetDate(f.id, value);
            }
            break;
        case FieldKind::QuotedText:
            if (value.size() > 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            SetText(f.id, value);
            break;
        default:
            SetText(f.id, value);
    }
}

void FieldAccess::Save(std::string_view section, const SbnField& f) const {
    if (f.key == nullptr) {
        return;
    }
    switch (f.kind) {
        case FieldKind::Code:
            SaveSetting(section, f.key, Code(f.id));
            break;
        case FieldKind::Date: {
            auto* d = dynamic_cast<ADateEdit*>(Control(f.id));
            SaveSetting(section, f.key, d != nullptr ? d->GetDate() : std::string());
            break;
        }
        case FieldKind::QuotedText:
            SaveSetting(section, f.key, "\"" + Text(f.id) + "\"");
            break;
        default:
            SaveSetting(section, f.key, Text(f.id));
    }
}

void FieldAccess::Empty(const SbnField& f) {
    switch (f.kind) {
        case FieldKind::Code: SelectCode(f.id, ""); break;
        case FieldKind::Date: ClearDate(f.id); break;
        case FieldKind::Year: SetText(f.id, "0000"); break;
        default: SetText(f.id, "");
    }
}

}  // namespace vorla::sbn

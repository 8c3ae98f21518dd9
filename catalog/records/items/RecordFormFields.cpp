#include "catalog/records/items/RecordFormFields.h"

#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/ValueDisplays.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;
using search::CutWhole;

namespace {

constexpr std::size_t kServiceCodeWidth = 10;

// The kinds as the generic routines see them (every table uses the same order).
using Kinds = FormField<requests::ServiceRecord>;

}  // namespace

void ShowFormField(ABaseFormView& form, int control, int kind, const std::string* text, long number) {
    win::Window* w = form.Child(control);
    if (w == nullptr)
        return;
    switch (kind) {
        case Kinds::kDateEdit:
            if (auto* date = dynamic_cast<ADateEdit*>(w))
                date->SetDateField(number);
            break;
        case Kinds::kDateDisplay:
            if (auto* date = dynamic_cast<ADateDisplay*>(w))
                date->SetDateNumber(number);
            break;
        case Kinds::kCombo:
            if (auto* combo = dynamic_cast<AExpand_Combo*>(w))
                combo->SelectCode(text != nullptr ? *text : std::string());
            break;
        case Kinds::kNumber: w->SetText(std::to_string(number)); break;
        case Kinds::kCheck: form.SetOn(control, text != nullptr && *text == "Y"); break;
        case Kinds::kCheckUnlessNo: form.SetOn(control, text == nullptr || *text != "N"); break;
        default: w->SetText(text != nullptr ? *text : std::string()); break;
    }
}

void CollectFormField(const ABaseFormView& form, int control, int kind, int width, std::string* text,
                      long* number) {
    const win::Window* w = form.Child(control);
    if (w == nullptr)
        return;
    const std::size_t bytes = static_cast<std::size_t>(width < 0 ? 0 : width);
    switch (kind) {
        case Kinds::kDateDisplay: break;
        case Kinds::kDateEdit:
            if (auto* date = dynamic_cast<const ADateEdit*>(w); date != nullptr && number != nullptr)
                *number = date->GetDateNumber();
            break;
        case Kinds::kNumber:
            if (number != nullptr)
                *number = std::atol(CutWhole(w->Text(), bytes).c_str());
            break;
        case Kinds::kCheck:
        case Kinds::kCheckUnlessNo:
            if (text != nullptr)
                *text = form.IsOn(control) ? "Y" : "N";
            break;
        case Kinds::kCombo:
            if (auto* combo = dynamic_cast<const AExpand_Combo*>(w); combo != nullptr && text != nullptr)
                *text = CutWhole(combo->SelectedCode(), bytes);
            break;
        default:
            // Cut before the first character that does not fit whole.
            if (text != nullptr)
                *text = CutWhole(w->Text(), bytes);
            break;
    }
}

DefaultsRead LoadSavedDefaults(requests::ServiceRecord& record, const std::filesystem::path& path) {
    std::string bytes;
    switch (requests::ReadRecordImage(record, path, bytes)) {
        case requests::SavedRecordStatus::Ok: break;
        case requests::SavedRecordStatus::WrongLength: {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            return DefaultsRead::kDeleted;
        }
        default: return DefaultsRead::kMissing;
    }
    record.Pack();
    std::string image = record.Image();
    // Everything after the service code comes from the file.
    image.replace(kServiceCodeWidth, image.size() - kServiceCodeWidth, bytes, kServiceCodeWidth,
                  image.size() - kServiceCodeWidth);
    record.SetImage(image);
    record.Unpack();
    return DefaultsRead::kTaken;
}

bool SaveDefaultsFile(requests::ServiceRecord& record, const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    return requests::SaveRecordImage(record, path) == requests::SavedRecordStatus::Ok;
}

bool ConfirmAndSaveDefaults(ABaseFormView& form, requests::ServiceRecord& record,
                            const std::filesystem::path& path) {
    if (ShowMessage(&form, "SaveDefConfirmation", "") != 1)
        return false;
    if (SaveDefaultsFile(record, path))
        return true;
    ShowMessage(&form, "SaveDefCanNotWriteFile", "s", {path.string()});
    return false;
}

std::filesystem::path TabFilePath(const char* name) {
    std::string path;
    MakeProfileProgramPath(path, {"tab", name});
    return path;
}

void ActivateFormPane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

}  // namespace vorla::catalog

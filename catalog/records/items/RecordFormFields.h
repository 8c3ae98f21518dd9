#pragma once
// What the record forms of the Items tab share (the holdings item form and the
// digital object form): one field table per form, {control, label, record field,
// width, kind, list, position}, that shows a service record in the controls and
// collects it back; the blank record; and the saved default record of the tab
// directory (holdef.dmp, objdef.dmp). User-interface thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "requests/SavedRecord.h"
#include "search/ServerListRoad.h"

namespace vorla::catalog {

// One control of a record form and the record field it shows: text fields cut
// at their width before a character that does not fit whole; numbers as dates
// or as decimal text of up to `width` digits; flags as check boxes.
template <class R>
struct FormField {
    enum Kind {
        kEdit,         // text
        kList,         // expand edit over the code table `list`
        kDateEdit,     // date edit
        kDateDisplay,  // date shown, never collected
        kLocation,     // a holdings location (edit or expand edit by its kind)
        kCombo,        // expand combo box over `list`: its selected code
        kNumber,       // decimal text of at most `width` digits
        kCheck,        // "Y" checked, "N" otherwise
        kCheckUnlessNo,  // checked for anything but "N"; collected "Y" unless unchecked
    };
    int control;
    int label;  // 0: the control carries its own text
    std::string R::*text;
    long R::*number;
    int width;
    Kind kind;
    const char* list;
    int position;
};

// Shows or collects one field (the kinds above) whatever the record.
void ShowFormField(ABaseFormView& form, int control, int kind, const std::string* text, long number);
void CollectFormField(const ABaseFormView& form, int control, int kind, int width, std::string* text,
                      long* number);

// Every field of `fields` that `used` accepts (all without one) into its control.
template <class R, class Used>
void ShowFormFields(ABaseFormView& form, const R& record, const std::vector<FormField<R>>& fields, Used used) {
    for (const FormField<R>& f : fields)
        if (used(f))
            ShowFormField(form, f.control, f.kind, f.text != nullptr ? &(record.*f.text) : nullptr,
                          f.number != nullptr ? record.*f.number : 0);
}
// The reverse; date displays are never read.
template <class R, class Used>
void CollectFormFields(const ABaseFormView& form, R& record, const std::vector<FormField<R>>& fields, Used used) {
    for (const FormField<R>& f : fields)
        if (used(f) && f.kind != FormField<R>::kDateDisplay)
            CollectFormField(form, f.control, f.kind, f.width, f.text != nullptr ? &(record.*f.text) : nullptr,
                             f.number != nullptr ? &(record.*f.number) : nullptr);
}

// A blank record: every byte blank, then the service code.
template <class R>
void BlankFormRecord(R& record) {
    std::string image(static_cast<std::size_t>(R::kWireLength), ' ');
    image.replace(0, R::kServiceCode.size(), R::kServiceCode);
    record.SetImage(image);
    record.Unpack();
    record.Pack();
}

// The saved default record of a form: taken whole (the bytes after the service code
// over the record's image) or, when the file is of another size, deleted. Saving goes
// through SaveRecordImage (the password masked, the old file kept on a failed write).
enum class DefaultsRead { kTaken, kMissing, kDeleted };
DefaultsRead LoadSavedDefaults(requests::ServiceRecord& record, const std::filesystem::path& path);
bool SaveDefaultsFile(requests::ServiceRecord& record, const std::filesystem::path& path);
// SaveDefaults of a record form: "SaveDefConfirmation" must be answered Yes, then the
// record is written; a failed write shows "SaveDefCanNotWriteFile" with the path.
bool ConfirmAndSaveDefaults(ABaseFormView& form, requests::ServiceRecord& record,
                            const std::filesystem::path& path);
// The tab directory's file of the user side ("tab", name).
std::filesystem::path TabFilePath(const char* name);

// Activates the frame's view pane of a form shown in it (not hosted in a dialog).
void ActivateFormPane(ABaseFormView& form, int pane);

}  // namespace vorla::catalog

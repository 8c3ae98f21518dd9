#pragma once
// What every SBN search dialog holds beside its controls: the library code of the SBN
// database, the request and summary under construction, the field access and the code
// tables fetched for this opening; and the runner that opens a dialog for a search form.
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/Window.h"
#include "sbn/SbnFields.h"
#include "sbn/SbnRequest.h"

class AScreenDialog;

namespace vorla::sbn {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 9;

// Registers the row labels of a screen dialog's template (statics numbered 20000 and the
// id of the row's first field) on the screen of that field.
void RegisterRowLabels(AScreenDialog& dialog, int templateId, std::span<const SbnField> fields);
inline constexpr int kRowLabelBase = 20000;

// Adds the templates of the SBN dialogs to the process-wide registry (once).
void RegisterSbnTemplates();
// The template id, after the templates are registered (for base-class construction).
inline int SbnTemplate(int id) {
    RegisterSbnTemplates();
    return id;
}

// Whether `code` is the notification the field sends when the user changes it: a new
// selection for a code, an edit for the other kinds.
bool IsFieldChange(const SbnField& field, int code);

// ` name="value"`, the value escaped.
std::string Attribute(std::string_view name, std::string_view value);

// The controls of the arrival link (from a document, an access title or an authority)
// that the document and the authorities searches share.
struct ArrivalLinkIds {
    int docId, docType;
    int titId, titType, titSub;
    int autId, autLinkType, autType, autResp, autRelator;
};

// Whether the link groups are either empty or filled enough to be sent; `fields` gives
// each id's kind.
bool IsArrivalLinkComplete(const FieldAccess& a, std::span<const SbnField> fields, const ArrivalLinkIds& ids);
// Writes <ArrivoLegame> with the link of `linkKind` (1 document, 2 access title, 3
// authority) and its summary item.
void WriteArrivalLink(SbnRequestWriter& w, const FieldAccess& a, const ArrivalLinkIds& ids, int linkKind);

struct SbnDialogState {
    SbnDialogState(ABaseDialog& dialog, const char* libraryCode)
        : libraryCode(libraryCode != nullptr ? std::string(libraryCode).substr(0, 5) : std::string()),
          cache(this->libraryCode),
          fields(dialog) {}

    // The settings section of this library for a dialog's section format.
    std::string Section(const char* format) const { return SectionName(format, libraryCode); }
    // Every field of the table to the settings / emptied.
    void SaveAll(const char* format, std::span<const SbnField> table) const {
        const std::string section = Section(format);
        for (const auto& f : table) fields.Save(section, f);
    }
    void EmptyAll(std::span<const SbnField> table) {
        for (const auto& f : table) fields.Empty(f);
    }
    void CopyResults(char* request, char* summary) const {
        CopyRunnerResults(out.request, out.summary, request, summary);
    }

    std::string libraryCode;
    SbnRequestWriter out;
    CodeTableCache cache;
    FieldAccess fields;
};

// Creates the dialog, runs it modally and on OK copies at most 2,000 bytes of the request
// and 500 of the summary into the caller's buffers (2,001 bytes each). 1 OK, 2 Cancel or
// when the dialog cannot be built.
template <class D>
int RunSbnDialog(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    std::unique_ptr<D> dialog(new (std::nothrow) D(parent, libraryCode));
    if (!dialog) {
        return 2;
    }
    const int result = dialog->DoModal();
    if (result == kIdOk) {
        dialog->CopyResults(request, summary);
    }
    if (dialog->IsWindow()) {
        dialog->Destroy();
    }
    return result == kIdOk ? kIdOk : kIdCancel;
}

// Forgets the values a dialog saved for a library.
template <class D>
void ClearSbnDialogValues(const char* libraryCode) {
    ClearSettings(SectionName(D::kSection, libraryCode != nullptr ? libraryCode : ""), D::Fields());
}

}  // namespace vorla::sbn

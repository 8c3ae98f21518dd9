// The cataloguing dialogs, the CALIS upload and the deletion check reach the
// record editor's commands, the field form and the navigation tree through
// the slots those parts keep; this fills them.
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/RecordFieldForm.h"
#include "catalog/editor/ScanListDialog.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/convert/CalisUploadDialog.h"
#include "catalog/records/convert/CheckDeleteErrorsDialog.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/items/NavigateTree.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "platform/win/Dialog.h"

namespace vorla::catalog {

void RegisterCatalogDialogRunners() {
    using win::cmd::Ok;
    EditorRunners& runners = GetEditorRunners();
    runners.calisUpload = [](RecordEditor& editor, int mode, std::string& calisId) {
        CatalogDocument* document = editor.Document();
        return document != nullptr ? RunCalisUpload(&editor, *document, mode, calisId) : 0;
    };
    runners.printFormat = [](RecordEditor& editor) {
        std::string format;
        const CatalogDocument* document = editor.Document();
        if (document == nullptr || RunPrintFormatDialog(&editor, *document, format) != Ok)
            format.clear();
        return format;
    };
    runners.catalogerInfo = [](RecordEditor& editor) {
        if (const CatalogDocument* document = editor.Document())
            RunCatalogerInfoDialog(&editor, *document);
    };
    runners.documentFormat = [](RecordEditor& editor) {
        std::string format;
        if (RunDocumentFormatDialog(&editor, format, 1) != Ok)
            format.clear();
        return format;
    };
    runners.fixRoutine = [](RecordEditor& editor, int mode) {
        std::string routine;
        const CatalogDocument* document = editor.Document();
        if (RunFixDocDialog(&editor, routine, mode, document != nullptr ? document->SysId() : 0) != Ok)
            routine.clear();
        return routine;
    };
    runners.sendOptions = [](RecordEditor& editor, int& level) {
        const CatalogDocument* document = editor.Document();
        if (document == nullptr)
            return false;
        return RunSendDocDialog(&editor, document->SysId(), document->Db(), level) == Ok;
    };
    // The four scans: field (or subfield) headings of the record's own base or another.
    runners.scanList = [](RecordEditor& editor, bool field, bool local) {
        CatalogDocument* document = editor.Document();
        if (document == nullptr)
            return -1;
        return RunScanListDialog(&editor, *document, local ? 1 : 0, field ? 1 : 0) == Ok ? 1 : -1;
    };
    RecordEditor::SetTagTextRunner([](RecordEditor& editor, const std::string&, const std::string& typed) {
        std::string text;
        if (RunTagTextDialog(&editor, typed, text) != Ok)
            text.clear();
        return text;
    });
    RecordEditor::SetNewTagRunner([](RecordEditor& editor) {
        std::string tag;
        if (RunOpenTagDialog(&editor, tag) != Ok)
            tag.clear();
        return tag;
    });
    RecordFieldForm::SetFormFormatRunner([](win::Window* parent, const std::string& base, const std::string& tag) {
        char form = 0;
        return RunFormFormatDialog(parent, base, tag, form) == Ok ? static_cast<char32_t>(form) : U'\0';
    });
    // A deletion with check findings: the findings of the last C1505 reply.
    NavigateTree::SetDeleteCheckRunner([](win::Window* parent, const std::string& library) {
        const C1505Request& reply = C1505Request::Instance();
        std::vector<long> lines;
        for (int code : reply.CheckCodes().Values()) lines.push_back(code);
        return RunCheckDeleteErrors(parent, library, reply.CheckKey(), lines, reply.CheckText(),
                                    reply.CheckText2()) == Ok
                   ? 1
                   : 0;
    });
}

}  // namespace vorla::catalog

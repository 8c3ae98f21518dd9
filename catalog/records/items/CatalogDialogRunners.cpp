// The cataloguing dialogs, the CALIS upload and the deletion check reach the
// record editor's commands, the field form and the navigation tree through
// the slots those parts keep; this fills them.
#include "catalog/editor/CatalogChoiceDialogs.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/HangulHanja.h"
#include "catalog/editor/LocateListDialog.h"
#include "catalog/editor/RecordFieldForm.h"
#include "catalog/editor/ScanListDialog.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/convert/CalisUploadDialog.h"
#include "catalog/records/convert/CheckDeleteErrorsDialog.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/items/NavigateTree.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "forms/fields/TextConversions.h"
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
    runners.loadFormat = [](RecordEditor& editor) {
        std::string format;
        if (RunDocumentFormatDialog(&editor, format, 0) != Ok)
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
    // CHANGE_LNG: the script character of the character set chosen.
    runners.characterSet = [](RecordEditor& editor) -> char32_t {
        const CatalogTables* tables = GetCatalogTables();
        if (tables == nullptr || RunCharacterSetDialog(&editor) != Ok)
            return 0;
        const auto& sets = tables->RequestLanguages();
        const int current = tables->currentRequestLanguage;
        if (current < 0 || current >= static_cast<int>(sets.size()))
            return 0;
        const char script = sets[static_cast<std::size_t>(current)].value;
        return static_cast<unsigned char>(script == ' ' ? 'L' : script);
    };
    // HANGUL_TRANSLATOR: the dialog walks the word and types each choice in its place. Its
    // column counter is the selection anchor, which the editor moves past each replacement;
    // a counter of its own would leave the anchor behind and the text between words would go.
    runners.hangulTranslator = [](RecordEditor& editor, const std::u32string& word, int start, int end) {
        CatalogDocument* document = editor.Document();
        if (document == nullptr)
            return false;
        document->anchorEntry = document->endEntry = document->cursorEntry;
        document->anchorColumn = start;
        document->endColumn = end;
        return RunHangulHanjaDialog(&editor, CStringFromUtf8(EncodeUtf8(word)), document->anchorColumn) == Ok;
    };
    // LOCATE: the record's own query in the bases of the locate file; the records chosen.
    runners.locate = [](RecordEditor& editor, const requests::DocumentBlock& block, const std::string& locateFile,
                        std::string& base, std::vector<long>& numbers) {
        const CatalogDocument* document = editor.Document();
        if (document == nullptr)
            return false;
        return RunLocateListDialog(&editor, document->Db(), 0, &block, locateFile, base, numbers, true) == Ok;
    };
    // EXPAND_TEMPLATE without a configured template: a template of the base, read where it lies.
    runners.templateListing = [](RecordEditor& editor, const std::string& base) {
        std::string path;
        if (RunDirectoryListingDialog(&editor, path, DirectoryListingDialog::kChooseTemplate, base) != Ok)
            path.clear();
        return path;
    };
    // A duplicate's target among the offered libraries (none offered: those of per_lib.ini).
    runners.libraryChoice = [](RecordEditor& editor, const std::vector<std::string>& libraries) {
        std::string codes;
        for (const std::string& code : libraries) codes += (codes.empty() ? "" : ",") + code;
        std::string chosen;
        if (RunConnectDialog(&editor, chosen, codes) != Ok)
            chosen.clear();
        return chosen;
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
    // A record sent with faults: the faults of the last C0203 reply, listed before it
    // is stored (OK, 1) or kept here (Cancel, 2); -1 when the dialog cannot be made.
    CatalogDocument::SetCheckErrorsRunner([](const win::Window* owner, const std::string& db) {
        const C0203Request& reply = C0203Request::Instance();
        auto* parent = const_cast<win::Window*>(owner);
        if (parent == nullptr)
            parent = GetCatalogMainFrame();
        const int answer = RunCheckDocErrorsDialog(parent, db, reply.RecordKey(), reply.ErrorLines(),
                                                   reply.ErrorText1(), reply.ErrorText2());
        return answer < 0 ? -1 : answer == Ok ? 1 : 2;
    });
}

}  // namespace vorla::catalog

// The record editor's commands reach the frame's pane, the field form and the
// union-catalogue, similar-records and history dialogs through the editor's
// runner slots; this fills them.
#include <memory>
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/EditorDialogs.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "platform/win/Dialog.h"

namespace vorla::catalog {
namespace {

// The pane as the editor sees it: the document it notifies about is the editor's own.
class ExpandPaneOfEditor : public EditorExpandPane {
  public:
    // Points the adapter at a pane and a document without owning either. It has to be called
    // before the adapter is handed out, since the calls below go to whatever was attached last.
    void Attach(RecordEditorExpand* pane, CatalogDocument* document) {
        pane_ = pane;
        document_ = document;
    }
    // Without a pane the call is dropped silently, as in the other forwarding methods.
    void NotifyDocument(char kind) override {
        if (pane_ != nullptr)
            pane_->NotifyDocument(kind, document_, 1);
    }
    void ShowTagHelpTab() override {
        if (pane_ != nullptr)
            pane_->ShowTagHelpTab();
    }
    void ShowHoldingsTab() override {
        if (pane_ != nullptr)
            pane_->ShowHoldingsTab();
    }
    void ShowMessagesTab() override {
        if (pane_ != nullptr)
            pane_->ShowMessagesTab();
    }
    void ShowPreview(const std::string& path) override {
        if (pane_ != nullptr)
            pane_->ShowPreview(path);
    }

  private:
    RecordEditorExpand* pane_ = nullptr;
    CatalogDocument* document_ = nullptr;
};

}  // namespace

// Has to run before an editor command uses one of these slots. The lambdas capture nothing and
// look up the pane, frame and document at each call, so the runners may be set before those exist.
void RegisterEditorPaneRunners() {
    EditorRunners& runners = GetEditorRunners();
    runners.expandPane = [](RecordEditor& editor) -> EditorExpandPane* {
        // One adapter serves all editors and is attached anew at each call. A pointer kept from an
        // earlier call would therefore speak for the editor that asked last.
        static ExpandPaneOfEditor adapter;
        RecordEditorExpand* pane = ActiveExpandPane();
        if (pane == nullptr)
            return nullptr;
        adapter.Attach(pane, editor.Document());
        return &adapter;
    };
    runners.fieldForm = [](RecordEditor& editor) {
        CatalogMainFrame* frame = GetCatalogMainFrame();
        CatalogDocument* document = editor.Document();
        // True only when frame and document exist and OpenFieldForm answers 1.
        return frame != nullptr && document != nullptr && OpenFieldForm(frame->Workspace(), *document) == 1;
    };
    runners.recordHistory = [](RecordEditor& editor, const std::string& base, long number) {
        RunRecordHistoryDialog(&editor, base, number);
    };
    runners.remoteRecord = [](RecordEditor& editor, int mode, long, const std::string& text,
                              RemoteRecordChoice& choice) {
        // Receives the duplicate setting separately, so the caller's choice keeps its old flag
        // unless the dialog ends with OK. The long parameter is not used.
        bool similar = false;
        const int answer = RunRemoteRecordDialog(&editor, mode, editor.Document(), choice.similar ? '1' : '0', text,
                                                 choice.code, similar);
        if (answer != win::cmd::Ok)
            return false;
        choice.similar = similar;
        return true;
    };
    runners.similarRecords = [](RecordEditor& editor, const std::string& text, std::string& chosen) {
        // The dialog's answer is passed on as a number and not as a bool, because the caller has
        // three outcomes to tell apart.
        return RunSimilarRecordDialog(&editor, text, chosen);
    };
}

}  // namespace vorla::catalog

#pragma once
// The open records of the cataloguing client: the workspace owns every open
// CatalogDocument in the order they were opened, opens records of the server
// into it, finds them again and closes them, asking before an unsent record
// goes. It is also the page set of the Record tab: the editor page, the
// conversion page and the triggers page. The editor panes and the conversion
// views come with the record editor and the conversion library; a shower hook
// shows an opened record until then.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/editor/CatalogDocument.h"
#include "forms/ABaseFormDlg.h"
#include "search/DocTriggerList.h"
#include "shell/DeskPageSet.h"

class TriggersList;

namespace vorla::catalog {

class RecordTree;

class EditorWorkspace : public DeskPageSet {
  public:
    static constexpr int kMaxDocuments = 1024;

    explicit EditorWorkspace(const vorla::win::Window* owner = nullptr) : owner_(owner) {}
    ~EditorWorkspace() override;

    // A record of the server opened as a new document (kind 4): 1 opened, 0
    // failed (the document is closed again; the failure was shown).
    int OpenServerRecord(const std::string& db, long number);
    // A local record file of the document folder opened as a new document
    // (shown when it was not open yet): 1 opened, 0 failed (shown).
    int OpenLocalRecord(const std::string& fileName);
    // A new empty local record of the current library (kind 6), under a new local
    // name: 1 opened, 0 failed. With `listedFields` the fields of the library's
    // new-record list follow (AddNewRecordFields); a record that is to become the
    // copy of another takes none.
    int OpenNewRecord(bool listedFields = true);
    // The fields of the new-record list (tagonnew.dat) still to come for the new
    // record, each added empty at its end as the cursor field: the first one the
    // editor has a field form for shows that form and returns the number of fields
    // taken so far (the rest follow when the form closes); a field without a form
    // is added silently. 0 when no form was shown. A call with the list already at
    // its end clears the record's new-record-forms flag and starts the list again.
    int AddNewRecordFields(CatalogDocument& document);
    // The editor of the record lays its entries out again after fields were added;
    // with `offerForm`, true when it showed the field form of the cursor field.
    using NewFieldShower = std::function<bool(EditorWorkspace&, CatalogDocument&, bool offerForm)>;
    static void SetNewFieldShower(NewFieldShower shower);
    // 0 when not open; else the document, and 1 when its cataloguing check
    // gives 0, 2 when not and the record is sent, 3 when not and unsent.
    int FindOpenDocument(const std::string& db, long number, CatalogDocument*& document);
    CatalogDocument* FindDocument(const std::string& db, long number) const;
    bool IsFileOpen(const std::string& path) const;
    // 1 may close (a sent record, or an unsent one saved locally), 0 keep.
    int CanCloseDocument(CatalogDocument* document);
    void CloseDocument(CatalogDocument* document);
    void CloseAllDocuments();
    // 1 when an unsent record stays open (the program then stays open too).
    int ConfirmStayOpen();

    // Pages of the Record tab. The triggers page lists the current library's
    // triggers; the conversion page shows its views once they are registered.
    void ShowTriggersPage(int page);
    void ShowConvertPage(int page);
    // With null: the empty page, the frame's status text emptied; else the record
    // becomes active and is shown: by the record editor once it is registered,
    // until then read-only on the record page.
    void ShowDocument(CatalogDocument* document);
    static constexpr int kRecordPage = 2;
    // The editors with the on-screen keyboard below them in the expand pane's
    // place (the keyboard made on first use); false when either is missing.
    static constexpr int kKeyboardPage = 6;
    static constexpr int kKeyboardHeight = 200;
    bool ShowKeyboardPage();
    // The record page's text: the record's fields as a table.
    static std::string RecordPageHtml(const CatalogDocument& document);
    // The triggers list view once the page was shown (null before).
    TriggersList* TriggersView() const;

    CatalogDocument* GetActiveDocument() const { return active_; }
    void SetActiveDocument(CatalogDocument* document) { active_ = document; }
    int DocumentCount() const { return static_cast<int>(documents_.size()); }
    CatalogDocument* Document(int index) const { return documents_[static_cast<std::size_t>(index)].get(); }

    // Shows an opened record (the record editor); false when it could not, and
    // the record page shows it read-only instead.
    using DocumentShower = std::function<bool(EditorWorkspace&, CatalogDocument&)>;
    static void SetDocumentShower(DocumentShower shower);
    // The holdings of the active record shown below the editor (the expand pane's
    // holdings tab); nothing without the panes.
    void ShowHoldings();
    using HoldingsShower = std::function<void(EditorWorkspace&)>;
    static void SetHoldingsShower(HoldingsShower shower);
    // Tells the pane below the editors what changed (its notice letters) when no record is
    // shown any more; set by the editor panes.
    using ExpandNotice = std::function<void(EditorWorkspace&, char kind)>;
    static void SetExpandNotice(ExpandNotice notice);

    // Document n (from 1) of a converted file in the conversion page's lower
    // view; an empty path clears it. Nothing until the conversion views come.
    void ShowConvertFile(const std::string& path, int n);
    using ConvertFileShower = std::function<void(EditorWorkspace&, const std::string&, int)>;
    static void SetConvertFileShower(ConvertFileShower shower);
    // A local record file opened as a new local record (its own NEWnnn.MRC):
    // 1 opened, 0 failed (shown).
    int OpenConvertedFile(const std::string& path);

    // The Record tab's tree, which lists every record opened here and loses the
    // item of each one closed (null: none).
    void SetRecordTree(RecordTree* tree) { tree_ = tree; }
    RecordTree* GetRecordTree() const { return tree_; }
    // An editor became the current one: its record is the active one and the
    // record tree marks it, without the record being shown again.
    void OnEditorActivated(CatalogDocument* document);
    // Told before a record closes, so that no view keeps showing it (the record
    // editors drop it and empty its tree); nothing until they come.
    using DocumentCloser = std::function<void(EditorWorkspace&, CatalogDocument&)>;
    static void SetDocumentCloser(DocumentCloser closer);
    // The editor column's view (an editor, or its tree in the tree view mode) that
    // follows or precedes the focused `view` when the pane keys move the focus with
    // two editor columns; null where the frame's own order goes on. Null until the
    // editor frame comes.
    vorla::win::Window* NextPaneEditor(const vorla::win::Window* view);
    vorla::win::Window* PreviousPaneEditor(const vorla::win::Window* view);
    using PaneEditorOrder =
        std::function<vorla::win::Window*(EditorWorkspace&, const vorla::win::Window* view, bool previous)>;
    static void SetPaneEditorOrder(PaneEditorOrder order);

  private:
    // A record just added to the list: listed in the record tree, then shown.
    void ShowAdded();
    void BeforeClose(CatalogDocument& document);
    // The record bar names the active record (nothing once none is open).
    void TitleFollows() const;

    const vorla::win::Window* owner_;
    RecordTree* tree_ = nullptr;
    std::vector<std::unique_ptr<CatalogDocument>> documents_;
    CatalogDocument* active_ = nullptr;
    // The new-record list's fields already added to the current new record.
    int newFieldPosition_ = 0;
};

// The triggers of one document: the list over the selected trigger, as a
// dialog. The record editor opens it for its record.
class DocTriggerListDialog : public ABaseFormDlg {
  public:
    DocTriggerListDialog(vorla::win::Window* parent, const std::string& library, long documentNumber);
    DocTriggerList& List() { return list_; }
    DocTriggerListExpand& Expand() { return expand_; }

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
    long documentNumber_;
    DocTriggerList list_;
    DocTriggerListExpand expand_;
};
// Runs the dialog modally for the document; DoModal's result.
int ShowDocumentTriggers(vorla::win::Window* parent, const std::string& library, long documentNumber);

}  // namespace vorla::catalog

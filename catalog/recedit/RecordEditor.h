#pragma once
// The record editor: the base of the two concrete editors. It shows one
// CatalogDocument as a character grid (tag, indicators and subfield code in
// fixed cells, the subfield text wrapped in rows of fixed-width cells and
// ordered for display in its own direction), keeps the caret and the scroll
// position, decides which editing actions are possible (one table of 78
// actions), takes typed characters, hexadecimal values and input-method
// results into the record and carries out the field commands. Drawing and
// keyboard navigation belong to the concrete editors; their operations here
// do nothing.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/editor/CatalogCommands.h"
#include "catalog/recedit/EditorLayout.h"
#include "catalog/recedit/RecordFindDialog.h"
#include "forms/ABaseView.h"
#include "platform/win/DrawContext.h"

class TextListTip;

namespace vorla::requests {
struct DocumentBlock;
}

namespace vorla::catalog {

class CatalogDocument;
class CatalogTables;
class EditorWorkspace;
class FieldExpander;

// The [Editor] settings of the program ini (profile side, else installation
// side, else the default; a side's value counts only with the right length).
struct EditorSettings {
    bool ctrlShiftReverseScreen = true;
    bool tabCompletion = true;
    bool showUnicodeValue = false;
    int autoSaveMinutes = 1;  // 0 to 9; 0: no auto-save
    bool sortDeleteEmptyFields = true;
    bool editTag = true;
    bool highLightTag = true;
    bool displayTagInfo = true;
    bool remoteRecordUpdate = false;
    int cellWidth = 9;
    int cellHeight = 16;
    std::string defaultFont = "Courier";
    bool editActionsMenu = true;  // false when RightClickMenu is "EditText"
    bool expandNewTag = true;     // [Editor] ExpandNewTag
    // Colours in the order of their keys (see kColourKeys in the source).
    enum Colour {
        kBackgroundActive,
        kBackgroundNonActive,
        kTag,
        kIndicator,
        kSubfield,
        kField,
        kInfo,
        kTagHighLight,
        kTagHighLightBackground,
        kSelectForeground,
        kSelectBackground,
        kDenied,
        kDeniedBackground,
        kField1,
        kBackground1,
        kField2,
        kBackground2,
        kColourCount
    };
    win::Color colours[kColourCount]{};

    static EditorSettings Read();
    // "128,000,000": three numbers of three digits; false for any other form.
    static bool ParseColour(std::string_view text, win::Color& colour);
};

class RecordEditor : public ABaseView, public EditorCommandTarget {
  public:
    // Messages among the cataloguing windows.
    static constexpr unsigned kRelayoutMessage = 0x465;
    static constexpr unsigned kStatusTextMessage = 0x472;
    static constexpr unsigned kHighlightMessage = 0x478;
    static constexpr unsigned kRefreshStatusMessage = 0x486;
    static constexpr unsigned kGreyCaretMessage = 0x548;
    static constexpr unsigned kAutoSaveTimer = 3;
    static constexpr unsigned kValueTipTimer = 5;
    static constexpr int kAutoSaveMs = 60000;
    static constexpr int kDoubleClickMs = 300;
    static constexpr int kActionCount = 78;
    static constexpr std::size_t kMaxCommandLine = 999;

    RecordEditor();
    ~RecordEditor() override;

    void SetWorkspace(EditorWorkspace* workspace) { workspace_ = workspace; }
    virtual void SetDocument(CatalogDocument* document) {
        document_ = document;
        storedNotice_.clear();
    }
    CatalogDocument* Document() const { return document_; }
    // The document, let go first when the workspace has closed it.
    CatalogDocument* LiveDocument() {
        DropClosedDocument();
        return document_;
    }
    const EditorSettings& Settings() const { return settings_; }
    EditorSettings& MutableSettings() { return settings_; }
    void SetActive(bool active);
    // The editor lays its record out again as after a change of its structure (the
    // field edits made anew), taking the focus with `focus`.
    void RefreshStructure(int focus) { OnStructureChanged(focus); }
    // The window that should hold the keyboard: the cursor entry's field edit
    // when the cursor is in the text of the edit-control editor, else the view.
    virtual void FocusPreferred() { SetFocus(); }
    bool IsActive() const { return active_; }
    void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }
    bool IsRightToLeft() const { return rightToLeft_; }

    // Loads the attached document (kinds: 1, 2 a local file `path`; 3, 7 a
    // file of the document folder; 4 the server record `object` of base
    // `data`; 6 a new record; 8 a local file moved to base `data`). 1 shown.
    int LoadDocument(int kind, const std::string& path, const std::string& data, long object);
    // Shows the attached document as it was already read (the workspace
    // opened it); 1 shown.
    int ShowLoadedDocument();
    bool IsDisplayable() const { return displayable_; }
    // The workspace holds the record and this view is the editor its commands go to.
    bool IsCurrentEditor() const;
    // The display laid out again after a language or table change: the find dialog
    // and a half-typed character dropped, the grid, rows and scroll position anew,
    // the help pane told of the whole record, no highlight, the record's tables current.
    void OnFrameRequest();

    // --- the action table -------------------------------------------------
    bool IsActionAllowed(int action) const override;
    // With an expand pane: no entry highlighted (0x478 without one), the cursor shown
    // again and the pane told of the whole record ('A').
    void ClearHighlight() override;

    // --- typing -------------------------------------------------------------
    // A character of the keyboard (a UTF-16 unit); `injected` marks one a
    // concrete editor passes on.
    void TypeInput(unsigned ch, bool injected = false);
    // One code point at the cursor; true when taken.
    virtual bool TypeCharacter(char32_t c);
    // Replaces the `back` characters before the cursor (the text `old`) with `text`.
    virtual bool ReplaceText(std::u32string_view text, std::u32string_view old, int back);
    // An input method's result text.
    void TypeImeResult(std::u16string_view text);
    // A double-byte character of the input method in the editor's code page.
    void OnImeChar(unsigned character);
    bool InsertMode() const { return insertMode_; }
    void SetInsertMode(bool on) { insertMode_ = on; }
    int CodePage() const { return codePage_; }
    // The code page of an input language (layout id), 0 to keep the current one.
    static int CodePageOfLanguage(unsigned layoutId);

    // --- commands ------------------------------------------------------------
    void OnEditorCommand(int id) override;
    bool IsEditorVisible() const override;
    void OnUnicodeValue();
    void OnNewTag();
    void OnNewEmptyTag();
    void OnNewSubfield();
    virtual void DeleteFields();
    virtual void DeleteSubfields();
    virtual void Undo();
    virtual void Redo();
    // SAVE_FILE_AS (0) and SAVE_FILE_AS_TEMPLATE (1): the name asked for.
    void SaveDocumentAs(bool asTemplate);
    // The same with the name given (without ".MRC"); 1 saved.
    int SaveDocumentAsName(const std::string& name, bool asTemplate);
    // EDIT_FIND and EDIT_REPLACE: a new modeless find dialog (the open one ends).
    void OnFind();
    void OnReplace();
    RecordFindDialog* FindDialog() const { return findDialog_.get(); }
    // The find dialog's notices.
    void OnFindRequest(const FindRequest& request);
    const FindRequest& FindOptions() const { return findOptions_; }
    // The find steps of the concrete editors: 1 found (or replaced and found
    // again), 0 the search ended.
    virtual int FindNext();
    virtual int ReplaceOne();
    // TEXT_MODE: on, or off and the command line run.
    void OnTextMode();
    // A text-mode search: a new search for the text downward; 1 found.
    virtual int FindText(const std::string& text);
    // The next search starts a new search: from the caret, ending once it
    // comes back to its first match.
    void StartNewSearch();
    // The key-down of the view (both editors, their differences in
    // TextInFieldEdits); false leaves the key to the default processing.
    bool OnEditorKeyDown(unsigned key, win::LParam flags);
    // A key a field edit hands over (it leaves the text): the view acts on it
    // even where it would leave the text to the field edit.
    void HandOverKey(unsigned key);
    // The tag-text dialog of tab completion: the key (script, tag,
    // indicators, code) and the typed text; the text chosen, or empty on
    // Cancel. Without one a completion that needs the dialog only beeps.
    using TagTextRunner = std::function<std::string(RecordEditor&, const std::string& key, const std::string& typed)>;
    static void SetTagTextRunner(TagTextRunner runner);
    // TAG_TEXT's dialog for a key; false without a runner (a beep) or on Cancel.
    bool RunTagText(const std::string& key, std::string& text);
    // The selection's text in entry order (at most kMaxSelectedText code
    // points; a part that does not fit ends it).
    std::u32string SelectedText() const;
    static constexpr std::size_t kMaxSelectedText = 9999;
    // Runs a fix routine of the library on the record; 1 done.
    virtual int RunFixRoutine(const std::string& name);
    // Saving, checking and sending (each through the record's own operations).
    void OnSaveFile();
    void OnSaveFileAs() { SaveDocumentAs(false); }
    void OnSaveFileAsTemplate() { SaveDocumentAs(true); }
    virtual void SendToServer();
    virtual void SortFields();
    void OnCheckDocument();
    // RECORD_PREVIEW: the issues the caption-and-pattern field predicts.
    void OnRecordPreview();
    void OnCheckField();
    // The clipboard: fields, subfields and the whole record.
    void OnCopyFields();
    void OnCopySubfields();
    void OnCopyDocument();
    void OnCutFields();
    void OnCutSubfields();
    virtual void PasteFields();
    virtual void PasteSubfields();
    virtual void PasteDocument();
    // One paste road: an undo point, the paste, and the record marked changed and unsent.
    void PasteWith(int (*paste)(CatalogDocument&));
    // After the record changed as a whole (`relayout` 1): rows, scroll range and status
    // again; with 0 only the caret is placed anew.
    virtual void RefreshDocument(int relayout = 1);
    // A reply's record replaces the one shown: the local file saved and the display
    // laid out again; false (the record unchanged) when the reply's record is damaged.
    virtual bool TakeServerRecord(const requests::DocumentBlock& record);
    // The new-tag dialog: the tag key (tag and indicators) of the new field, or
    // the dialog's new-field head (the script character, then the tag key), or
    // empty on Cancel. Without one NEW_TAG beeps as refused.
    using NewTagRunner = std::function<std::string(RecordEditor&)>;
    static void SetNewTagRunner(NewTagRunner runner);

    // --- server, union-catalogue, link and hand-over commands (RecordEditorCommands.cpp) ---
    void OnLock();
    void OnUnlock();
    void OnChangeScript();
    void OnTagText();
    void ScanField(bool local);
    void ScanSubfield(bool local);
    void OnScanLocal() { ScanField(true); }
    void OnScanOther() { ScanField(false); }
    void OnSubScanLocal() { ScanSubfield(true); }
    void OnSubScanOther() { ScanSubfield(false); }
    void OnOpenForm();
    void OnHelpOnField();
    void OnSelectHoldings();
    void OnHangulTranslator();
    void OnFix();
    void OnFixNew();
    void OnChangeFormat();
    void OnLocate();
    void OnExpandTemplate();
    // Merges the record into the template file at `path` (read where it lies); 1 merged.
    int ExpandTemplateFrom(const std::string& path);
    // The record as a duplicate in the library [DuplicateRecord] Library names
    // (registered for the union catalogue first where the library asks it); 1 shown.
    int DuplicateDocument();
    // NEW_CURRENT: the same with `source` (another record, saved locally) copied into the
    // record this editor shows.
    int DuplicateDocument(CatalogDocument& source);
    // DEL_DOC: the record deleted on the server; 1 deleted.
    virtual int DeleteRecordOnServer();
    void OnRemoteAdd();
    void OnRemoteUpdate();
    void OnRemoteReplace();
    void OnRemoteUpdateName();
    void OnRemoteDelete();
    // The location commands: "ADD", "REMOVE" or "UPDATE" with the type "1" to "3".
    void RemoteLocation(const std::string& operation, const std::string& type);
    void OnAddLocationAll() { RemoteLocation("ADD", "1"); }
    void OnAddLocationOwned() { RemoteLocation("ADD", "2"); }
    void OnAddLocationManaged() { RemoteLocation("ADD", "3"); }
    void OnRemoveLocationAll() { RemoteLocation("REMOVE", "1"); }
    void OnRemoveLocationOwned() { RemoteLocation("REMOVE", "2"); }
    void OnRemoveLocationManaged() { RemoteLocation("REMOVE", "3"); }
    void OnUpdateLocationAll() { RemoteLocation("UPDATE", "1"); }
    void OnUpdateLocationOwned() { RemoteLocation("UPDATE", "2"); }
    void OnUpdateLocationManaged() { RemoteLocation("UPDATE", "3"); }
    void OnDeleteDocument() { DeleteRecordOnServer(); }
    void OnAddRecordCalis();
    void OnUpdateRecordCalis();
    void OnUrl();
    void OnRdaToolkit();
    // The RDA toolkit address of the current field (empty: the command is not possible).
    std::string RdaAddress(bool maskPassword = false) const;
    void OnExpandFromBarcode();
    // The item's title into the first subfield a of the record's first field 245.
    void SetTitleFromItem(const std::u32string& title);
    void OnOpac();
    void OnMurek();
    void OnSerial();
    void OnShowLocalOwner();
    void OnDocumentTriggers();
    void OnShowCataloger();
    void OnShowHistory();
    void OnShowSearchInfo();
    void OnPrint();
    // The right click's pop-up: the frame's "EDIT" or "TEXT_EDIT" menu at a client
    // point (Shift chooses the other); 1 shown.
    int ShowContextMenu(bool shift, int x, int y);
    // The Shift flag of a mouse message's key state.
    static constexpr unsigned kMouseShift = 0x0004;
    // The expand pane of the registered runner, or none.
    class EditorExpandPane* ExpandPane();
    void NotifyExpandPane(char kind);
    // The base kind of the current library ("BIB", "HOL", "AUT"; doc_type.dat).
    std::string LibraryBaseKind() const;
    // The library set-up values read at load: "TAB100-MARC-TYPE" and "TAB100-GND-AUT".
    char marcTypeValue = 0, gndAuthorityValue = 0;
    // [RdaToolkit] RdaEnabled begins with "Y" or "y".
    static bool RdaEnabled();
    // Reads the two set-up values of the record's library, only while the RDA toolkit is enabled.
    void ReadRdaLibraryValues();

    // --- questions -----------------------------------------------------------
    bool CanEdit() const;
    bool FieldIsDenied() const;
    virtual bool IsFieldProtected() const;
    bool IsControlField() const;
    int CurrentFieldLength() const;
    // The status text of hexadecimal input and text mode, and after a send that stored
    // the record (until it changes) the word that it is stored.
    std::string StatusText() const;
    bool HexInputActive() const;
    bool TextModeActive() const;

    // --- grid, rows and caret -----------------------------------------------------
    void ComputeGrid();
    const EditorGrid& Grid() const { return grid_; }
    void LayoutAllEntries();
    int RowCount(int entry) const;
    int RowsBefore(int entry) const;
    int TotalRows() const;
    // The entry of a screen row and the row within it; -1 past the rows.
    int RowToEntry(int row, int* rowInEntry = nullptr) const;
    std::vector<EditorRow> EntryRows(int entry) const;
    // The cell at a client point: true with entry and column (the cursor's
    // place: tag, indicator, code or text); a point on nothing editable
    // gives false.
    bool PointToCell(int x, int y, int& entry, int& column) const;
    int ScrollPosition() const { return scroll_; }
    int ScrollLimit() const;
    void ScrollTo(int row);
    // The view's vertical bar: the rows past the view and the scroll position.
    void UpdateScrollBar();
    void ScrollToCursor();
    // Line (+1/-1) and page (+2/-2) moves; false (a beep) at the end.
    bool ScrollBy(int code);
    // The caret's rectangle in client pixels (empty without a document).
    win::Rect CaretRect() const;
    // The cursor's cell for the commands: its column (raised to the first text
    // column) and entry; (0, 0) without entries.
    virtual void GetCaretCell(int& column, int& entry) const;
    // The cursor character in the wrapped layout: its left edge (client pixels) and
    // width, its absolute screen row and the direction of that row.
    struct CaretPlace {
        int left = 0, width = 0, row = 0;
        bool rightToLeft = false;
    };
    CaretPlace CaretGeometry() const;
    // The first grid column of the subfield text.
    virtual int TextColumn() const { return grid_.textColumn; }
    // How far a screen row of text stands from the text area's left edge: a row stands
    // beside its subfield code, at the right edge in a right-to-left interface whatever
    // its script, and a right-to-left row at the right edge in either direction.
    int RowOffset(const EditorRow& row) const;
    // The font.ini key of the editor's text font.
    virtual std::string GetFontKey() const { return "EditorField"; }
    // The word around the cursor in the text (from after the blank before it to the
    // blank after it) and its columns; empty outside the text.
    virtual std::u32string GetWordAtCursor(int& start, int& end) const;
    // A lone editor (0) shows the active background also while it is not the active
    // one; with two editors (1) the non-active background is the configured one again.
    void SetTwoEditorMode(int flag);
    bool GreyCaret() const { return greyCaret_; }

    // --- mouse and timers -------------------------------------------------------
    void ButtonDown(int x, int y);
    // Button-up at a time of the layer's clock; a second one less than 300 ms
    // after the first selects the word at the cursor.
    void ButtonUp(std::int64_t nowMs);
    void SelectWordAtCursor();
    // As ShowCursor, with the cached row images cleared after the scroll: the next
    // drawing draws every cell.
    virtual void RedrawAll();
    void AutoSaveTick();
    int AutoSaveCountdown() const { return autoSaveCountdown_; }
    // The tip of the character at an entry and column ("U+00E9").
    std::string ValueTip(int entry, int column) const;
    // The mouse rests on a character: its value tip shows after timer 5
    // when [Editor] ShowUnicodeValue is on and the point is still in the view.
    void StartValueTip(int entry, int column, win::Point screen);
    TextListTip* Tip() const { return tip_.get(); }
    static constexpr int kValueTipMs = 2000;

    // --- row images (what each screen row shows, kept to draw only changes) ---
    struct RowImage {
        int entry = -1;  // -1: a row after the last entry
        bool first = false;  // the entry's first row (tag, indicators and code shown)
        bool continuation = false;
        std::string tag, indicators, code;
        std::vector<RowCell> cells;  // display order; pixels from the text area's left edge
        std::vector<bool> selected;  // per cell
        int restLeft = 0, restRight = 0;  // the free rest of the row
        int colourKind = 0;  // 0 plain, 1 highlighted, -2 denied
        bool current = false;  // a row of the cursor's field
    };
    void FillRowImages();
    const std::vector<RowImage>& RowImages() const { return rowImages_; }
    // Forgets what was drawn: the next drawing draws every cell.
    void ClearRowImages() { drawnImages_.clear(); }
    // Text cells drawn since the view was made (a measure of the drawing work).
    int TextCellsDrawn() const { return textCellsDrawn_; }

  protected:
    static const win::MessageMap& ClassMessageMap();
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnDraw(win::DrawContext& dc) override;

    // What the concrete editors do; nothing here.
    virtual void OnStructureChanged(int) {}
    // The main frame shows the editor pane and this editor becomes the active one, with the focus.
    void ShowInEditorPane();
    // The record was loaded or changed as a whole.
    virtual void OnRecordChanged() {}
    // The workspace closed the record the view showed.
    virtual void OnDocumentDropped() {}
    // The plain drawing of the visible rows until a concrete editor draws its own.
    virtual void DrawRows(win::DrawContext& dc) { DrawVisibleRows(dc); }
    // The toolkit shapes every script; no locale needs installing.
    virtual bool HasComplexScriptSupport() const { return true; }
    // The subfield texts live in field edits (the edit-control editor): the
    // view leaves the text keys to them and hands the focus over.
    virtual bool TextInFieldEdits() const { return false; }
    // The cursor column changed: the cursor entry's field edit takes the focus at it.
    virtual void OnColumnChanged() {}
    // Scrolls to the cursor and shows it with the status text; `changed`:
    // the cursor moved to another field.
    virtual void ShowCursor(bool changed = false);
    virtual void ShowFoundText() { ShowCursor(true); }
    // The field edits take the record's texts again.
    virtual void ReloadEditTexts() {}
    // The cursor to the text cell of an absolute row at client x; false past the rows.
    bool LayoutCursorRow(int row, int x);
    void DeleteSelectionInCursorEntry();
    void UpdateStatusText();
    // The record bar's text: the record's title line (empty without a record).
    void UpdateToolbarStatus();
    // Forgets a document the workspace has closed since it was shown.
    void DropClosedDocument();
    // A key of the built-in keyboard tables typed its character: the
    // character message the key brings is not typed again.
    bool keyFromTable_ = false;
    bool handedOver_ = false;
    // The left button is down on the view (a selection by mouse).
    bool mouseCapture_ = false;
    virtual bool HasSelectionInField() const { return false; }
    virtual void HideValueTips() {}
    virtual void HidePopup() {}
    // The pixel width of a character in the editor's font.
    virtual int MeasureCharacter(char32_t c) const;

    // Draws the visible rows: tag, indicators and code in their cells, the
    // text of each row in display order (for the concrete editors).
    void DrawVisibleRows(win::DrawContext& dc);
    // Draws the screen from the row images: the cells that differ from what
    // was drawn last (all after ClearRowImages); the text cells only with
    // `withText`. `commit` makes the images the drawn ones (the last of the
    // contexts a change is drawn on).
    virtual void DrawScreen(win::DrawContext& dc, bool withText, bool commit);
    // The caret of the cursor cell, drawn at its place (the grey form a line).
    virtual void PlaceCaret(win::DrawContext& dc);
    // The row count of one entry from its wrapped text, kept in the row counts.
    virtual int LayoutEntry(int entry, int row, int draw);
    // The selection follows the cursor: extended to it (`extend` 1) or collapsed on it.
    virtual void UpdateSelection(int extend);
    // One text cell in the font "EditorField" of its character.
    virtual void DrawCell(win::DrawContext& dc, int row, int left, int right, bool selected, int colourKind,
                          char32_t c);
    // Sets the text and background colours of a cell's colour kind (-1 selected,
    // -2 denied) on the context; the background comes back for filling.
    win::Color SelectCellColours(win::DrawContext& dc, int kind) const;
    void CellColours(int kind, win::Color& text, win::Color& background) const;
    win::Color Background() const;
    // Draws `text` (8-bit characters) in the cells of a row from a grid column.
    void DrawGridText(win::DrawContext& dc, int row, int column, std::string_view text, bool underline);
    void SetSentFlag(bool sent);
    void CollapseSelection();
    void Beep() const;
    CatalogTables* Tables() const;

  private:
    // What the last send stored, shown while the record stays as it was sent.
    std::string storedNotice_;
    win::LResult OnKeyDown(win::WParam, win::LParam);
    win::LResult OnChar(win::WParam, win::LParam);
    win::LResult OnImeCharMessage(win::WParam, win::LParam);
    win::LResult OnImeStartComposition(win::WParam, win::LParam);
    win::LResult OnTimer(win::WParam, win::LParam);
    win::LResult OnSize(win::WParam, win::LParam);
    win::LResult OnLButtonDown(win::WParam, win::LParam);
    win::LResult OnLButtonUp(win::WParam, win::LParam);
    win::LResult OnVScroll(win::WParam, win::LParam);
    win::LResult OnMouseWheel(win::WParam, win::LParam);
    win::LResult OnKillFocus(win::WParam, win::LParam);
    win::LResult OnInputLangChange(win::WParam, win::LParam);
    win::LResult OnRelayout(win::WParam, win::LParam);
    win::LResult OnHighlight(win::WParam, win::LParam);
    win::LResult OnRefreshStatus(win::WParam, win::LParam);
    win::LResult OnGreyCaret(win::WParam, win::LParam);

    bool IsOpenInWorkspace() const;
    int FinishLoad(int kind);
    // The base's tables downloaded and loaded when they are not yet; false when the
    // download failed.
    bool LoadBaseTables(CatalogTables& tables, const std::string& base);
    // A record without a format: "XX" when the library lists no formats, else the
    // format chosen in the dialog; false when none was chosen.
    bool AskLoadFormat();
    std::string CurrentTagKey() const;
    bool TypeHexDigit(char c);
    bool InsertAtCursor(char32_t c);
    bool OverwriteAtCursor(char32_t c);
    // Keys (EditorKeys.cpp).
    void KeyTab(bool shift);
    bool TabCompletion();
    void KeyBackspace();
    void KeyDelete();
    void KeyPage(bool down);
    void KeyHorizontal(bool left);
    void KeyVertical(bool up);

    EditorSettings settings_;
    // The configured non-active background while a lone editor shows the active one.
    win::Color spareNonActive_{};
    bool loneEditor_ = false;
    // Expands a new tag from its table entry and opens field forms (made anew when the
    // tables change).
    std::unique_ptr<FieldExpander> expander_;
    EditorWorkspace* workspace_ = nullptr;
    CatalogDocument* document_ = nullptr;
    EditorGrid grid_;
    std::vector<int> rowCounts_;
    int scroll_ = 0;
    bool active_ = true;
    bool rightToLeft_ = false;
    bool displayable_ = false;
    bool insertMode_ = true;
    bool greyCaret_ = false;
    int codePage_ = 0;
    int autoSaveCountdown_ = 0;
    std::int64_t lastButtonUpMs_ = -1;
    char16_t pendingHighSurrogate_ = 0;
    std::unique_ptr<RecordFindDialog> findDialog_;
    std::unique_ptr<TextListTip> tip_;
    int tipEntry_ = -1, tipColumn_ = -1;
    win::Point tipPoint_{};
    void ShowValueTipNow();
    void HideTip();
    FindRequest findOptions_;
    bool newSearch_ = true;
    std::vector<RowImage> rowImages_, drawnImages_;
    EditorGrid drawnGrid_;
    bool drawnActive_ = true;
    int textCellsDrawn_ = 0;
    int searchStartEntry_ = 0, searchStartColumn_ = 0;
    win::LResult OnFindMessage(win::WParam, win::LParam);
    void CloseFindDialog();
};

// [Main] CombinedCharSupported of vorlacom.ini: the edit-control editor.
bool CombinedCharactersSupported();

// Makes the record editor the view of the Record tab's record page: an
// opened record is shown in it and it takes the frame's editor commands.
void RegisterRecordEditor();

}  // namespace vorla::catalog

#pragma once
// The edit-control record editor: draws the tag information, tags,
// indicators and subfield codes of the record itself and puts the subfield
// text of every entry into its own field edit (RecordEdit) laid over the
// text area of the entry's rows, so that the toolkit shapes combining
// characters and complex scripts. The view keeps the caret only while the
// cursor stands in the tag, indicator or code cells; in the text the focus
// belongs to the cursor entry's field edit.
// User-interface thread only.
#include <memory>
#include <vector>

#include "catalog/recedit/RecordEdit.h"
#include "catalog/recedit/RecordEditor.h"

namespace vorla::catalog {

class RecordEditorNew : public RecordEditor {
  public:
    static constexpr int kFirstEditId = 6500;
    static constexpr unsigned kKeyboardCharMessage = 0x543;
    static constexpr unsigned kConvertedTextMessage = 0x54B;

    RecordEditorNew();
    ~RecordEditorNew() override;

    void SetDocument(CatalogDocument* document) override;
    bool IsActionAllowed(int action) const override;
    void OnEditorCommand(int id) override;
    void Undo() override;
    void Redo() override;
    void FocusPreferred() override;

    // --- the field edits -----------------------------------------------------------
    // 1 made (one per entry, ids from 6500), 0 without entries or when one
    // cannot be made (those made stay).
    int CreateFieldEdits();
    void DestroyFieldEdits();
    int EditCount() const { return static_cast<int>(edits_.size()); }
    RecordEdit* EditAt(int entry) const;
    void PositionEdits();
    void ReloadEditTexts() override;
    void RefreshEdits();
    void Relayout();
    void RefreshCursor();
    void SyncEditAt(int entry);
    void FocusEditAt(int entry, int column);
    int FocusCursorEntry();
    void ShowCursorInView();
    void BeginMouseSelection();
    void SetEntryText(const std::u32string& text, int entry);
    void SetCursorEntry(int entry);
    void SetCursorColumn(int column);
    void SetFieldScript(char code);
    bool IsEntryProtected(int entry) const;
    int HoverEntry() const { return hoverEntry_; }
    int HoverColumn() const { return hoverColumn_; }
    void SetHover(int entry, int column) {
        hoverEntry_ = entry;
        hoverColumn_ = column;
    }
    bool MouseCapture() const { return mouseCapture_; }
    // The editor's keys and helpers the field edits use.
    using RecordEditor::Beep;
    using RecordEditor::CollapseSelection;
    using RecordEditor::SetSentFlag;
    using RecordEditor::UpdateStatusText;
    using RecordEditor::UpdateToolbarStatus;
    using RecordEditor::Tables;
    void HideValueTips() override;
    void HidePopup() override;
    bool HasSelectionInField() const override;

    // EDIT_CUT, EDIT_COPY, EDIT_PASTE and SHOW_HIDDEN.
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnShowHidden();
    TextListTip* Popup() const { return popup_.get(); }

  protected:
    static const win::MessageMap& ClassMessageMap();
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnDraw(win::DrawContext& dc) override;
    void OnStructureChanged(int focus) override;
    void OnRecordChanged() override;
    void OnDocumentDropped() override;
    bool TextInFieldEdits() const override { return true; }
    void OnColumnChanged() override;
    void PlaceCaret(win::DrawContext& dc) override;
    void RedrawAll() override;
    void ShowCursor(bool changed = false) override;
    void ShowFoundText() override;

  private:
    win::LResult OnSize(win::WParam, win::LParam);
    win::LResult OnSetFocus(win::WParam, win::LParam);
    win::LResult OnVScroll(win::WParam, win::LParam);
    win::LResult OnMouseWheel(win::WParam, win::LParam);
    win::LResult OnMouseMove(win::WParam, win::LParam);
    win::LResult OnLButtonUp(win::WParam, win::LParam);
    win::LResult OnRButtonDown(win::WParam, win::LParam);
    win::LResult OnKeyboardChar(win::WParam, win::LParam);
    win::LResult OnConvertedText(win::WParam, win::LParam);
    // The edits after a change: made again when the entries changed in
    // number, else their texts reloaded and placed.
    void SyncEdits(bool focus);

    std::vector<std::unique_ptr<RecordEdit>> edits_;
    const CatalogDocument* editsOf_ = nullptr;
    int hoverEntry_ = -1, hoverColumn_ = -1;
    int nextId_ = kFirstEditId;
    int lastScroll_ = 0;
    std::unique_ptr<TextListTip> popup_;
};

}  // namespace vorla::catalog

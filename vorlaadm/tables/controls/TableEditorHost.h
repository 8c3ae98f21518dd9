#pragma once
// What the table controls ask of the table editor that holds them. The grid, the floating
// editors, the form and the window find it by asking their parent (or the form's parent)
// for this interface, so other holders (the configuration editors, the language tools)
// simply do not answer and get the plain behaviour. User-interface thread only.
#include <string>

#include "platform/win/Window.h"

namespace vorlaadm::tables {

class TableEditorHost {
  public:
    virtual ~TableEditorHost() = default;

    // State.
    virtual bool IsLoaded() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsSaved() const = 0;
    virtual void SetSaved(bool saved) = 0;
    virtual bool CanRestore() const = 0;
    virtual int HelpLineCount() const = 0;
    virtual bool HasSearchText() const = 0;
    virtual std::string GetKeyDescription() const = 0;
    // Whether the data shows as a grid (false: the form shows the current line).
    virtual bool GridViewAll() const = 0;

    // The cell editors.
    virtual void SetCellText(int line, int column, const std::string& text) = 0;
    virtual void ShowFormatHint(int column) = 0;
    virtual void HideEditHint() = 0;
    virtual void HideHintWindow() = 0;
    virtual void ScrollToFormField(int index) = 0;

    // The lines of the grid (item data names a table line; -1 none).
    virtual bool IsLineMarked(long data) const = 0;
    virtual void MarkLine(long data) = 0;
    virtual void UnmarkLine(long data) = 0;
    virtual void CopyLine() = 0;
    virtual void CutLine() = 0;
    virtual void PasteLine() = 0;
    virtual void InsertLine() = 0;
    virtual void DeleteLine() = 0;
    virtual void ViewKey() = 0;
    // The form, when the editor has one and its window exists.
    virtual bool HasForm() const = 0;
    virtual void ShowLineInForm(int line) = 0;
    virtual void ShowColumnHelp(int column) = 0;
    // The column's help window in `screenRect`.
    virtual void ShowColumnHelpAt(int column, vorla::win::Rect screenRect) = 0;
    virtual void UpdateHeaderTips() = 0;
};

// The table editor as the table window holds it: its window, its commands and what their
// enabling reads.
class TableEditorPane : public vorla::win::Window, public TableEditorHost {
  public:
    // Creates the editor's window as a child of `frame`; false when it cannot be made.
    virtual bool CreateEditor(vorla::win::Window& frame) = 0;

    virtual int LineCount() const = 0;
    virtual int SelectedLine() const = 0;  // -1: none
    virtual bool HelpMinimised() const = 0;
    virtual void RestoreHelp() = 0;

    virtual void OpenWithDialog() = 0;
    virtual void Save() = 0;
    virtual void Print() = 0;
    virtual void ViewSource() = 0;
    virtual void Restore() = 0;
    virtual void ShowTableHelp() = 0;
    // Asks to save unsaved changes; true when the window may go (it then destroys it).
    virtual void OnCancel() = 0;
    virtual void OnFrameDestroy() = 0;
    // The program is about to close: asks to save unsaved changes; false keeps it open.
    virtual bool MayClose() { return true; }
    virtual void NewLine() = 0;
    virtual void LineUp() = 0;
    virtual void LineDown() = 0;
    virtual void Find() = 0;
    virtual void FindNext() = 0;
};

// The table editor behind `window`, when it is one.
inline TableEditorHost* TableHostOf(vorla::win::Window* window) {
    return window != nullptr ? dynamic_cast<TableEditorHost*>(window) : nullptr;
}

// The form pane that shows one table line: its editors write each accepted change to it.
class TableFormPane {
  public:
    virtual ~TableFormPane() = default;
    virtual TableEditorHost* FormHost() = 0;
};

inline TableFormPane* TableFormOf(vorla::win::Window* window) {
    return window != nullptr ? dynamic_cast<TableFormPane*>(window) : nullptr;
}

}  // namespace vorlaadm::tables

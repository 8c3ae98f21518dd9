// The other doors of edits: context menu, primary-selection paste and drops. Each hands
// its text to the window as a paste message (lParam: the text), the same road as Ctrl+V.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/win/Clipboard.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "platform/win/detail/EditWidgets.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {
// Text of the primary selection where the platform has none (offscreen, other systems).
std::string& HeldSelection() {
    static std::string text;
    return text;
}
}  // namespace

// Sets the system's primary selection where there is one, else the text held in this process, so
// that a following get finds it either way. The same test stands in GetPrimarySelectionText; the
// two must choose the same place.
bool SetPrimarySelectionText(std::string_view text) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (cb != nullptr && cb->supportsSelection()) {
        cb->setText(detail::ToQt(text), QClipboard::Selection);
        return true;
    }
    HeldSelection() = std::string(text);
    return true;
}

std::string GetPrimarySelectionText() {
    QClipboard* cb = QGuiApplication::clipboard();
    if (cb != nullptr && cb->supportsSelection()) {
        return detail::FromQt(cb->text(QClipboard::Selection));
    }
    return HeldSelection();
}

namespace detail {
namespace {

// Command ids of the edit's context menu: the message each one sends.
constexpr int kMenuUndo = msg::Undo;
constexpr int kMenuCut = msg::Cut;
constexpr int kMenuCopy = msg::Copy;
constexpr int kMenuPaste = msg::Paste;
constexpr int kMenuClear = msg::Clear;
// Not sent as a message: RunContextMenu answers it with SetSel.
constexpr int kMenuSelectAll = 0x00B1;

Window* ObjectOf(WindowHandle h) {
    Native* n = Lookup(h);
    return n != nullptr ? n->object : nullptr;
}

// Sends the text as a paste message to the window behind the handle. The pointer in lParam is to a
// local string, so it is good only until Send returns; a handler that wants the text later must
// copy it. Empty text sends nothing.
void PasteText(WindowHandle h, const QString& text) {
    Window* w = ObjectOf(h);
    if (w == nullptr || text.isEmpty()) {
        return;
    }
    std::u16string t = WideFromQt(text);
    w->Send(msg::Paste, 0, reinterpret_cast<LParam>(&t));
}

// Greys the entries by the edit's state at this moment, runs the menu and sends the chosen message
// to the edit.
void RunContextMenu(WindowHandle h, QPoint global) {
    auto* edit = dynamic_cast<Edit*>(ObjectOf(h));
    if (edit == nullptr) {
        return;
    }
    bool readOnly = edit->IsReadOnly();
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    bool selection = start != end;
    // Cut and copy would put a password on the clipboard, so both are greyed for such an edit;
    // deleting and pasting stay possible.
    bool password = (edit->Style() & style::EditPassword) != 0;
    Menu menu;
    menu.AppendItem(kMenuUndo, "&Undo", edit->CanUndo() && !readOnly ? 0 : menuflag::Grayed);
    menu.AppendSeparator();
    menu.AppendItem(kMenuCut, "Cu&t", selection && !readOnly && !password ? 0 : menuflag::Grayed);
    menu.AppendItem(kMenuCopy, "&Copy", selection && !password ? 0 : menuflag::Grayed);
    menu.AppendItem(kMenuPaste, "&Paste", !readOnly && ClipboardHasText() ? 0 : menuflag::Grayed);
    menu.AppendItem(kMenuClear, "&Delete", selection && !readOnly ? 0 : menuflag::Grayed);
    menu.AppendSeparator();
    menu.AppendItem(kMenuSelectAll, "Select &All");
    int chosen = TrackPopupMenu(menu, *edit, Point{global.x(), global.y()}, true);
    const Menu::Item* item = menu.FindCommand(chosen);
    // The edit may be destroyed while the menu is open. Comparing the pointer found now with the
    // old one needs no access to the old object, and it must come before any use of edit below.
    if (chosen == 0 || item == nullptr || (item->flags & menuflag::Grayed) != 0 || ObjectOf(h) != edit) {
        return;
    }
    if (chosen == kMenuSelectAll) {
        edit->SetSel(0, -1);
    } else {
        edit->Send(static_cast<unsigned>(chosen));
    }
}

// A one-line edit whose middle-button paste and drops go to the window as paste messages instead
// of into the toolkit's own text handling. It keeps the handle, not a pointer, so a window that is
// gone is simply not found.
class LayerLineEdit : public QLineEdit {
  public:
    LayerLineEdit(QWidget* parent, WindowHandle h) : QLineEdit(parent), h_(h) {}

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        e->accept();
        RunContextMenu(h_, e->globalPos());
    }
    // The press of the middle button is swallowed, because the paste is made on its release.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            e->accept();
            return;
        }
        QLineEdit::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            e->accept();
            if (!isReadOnly()) {
                // The caret goes to the point of the click first, so that the handler of the paste
                // message finds it there.
                setCursorPosition(cursorPositionAt(e->position().toPoint()));
                PasteText(h_, ToQt(GetPrimarySelectionText()));
            }
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }
    void dropEvent(QDropEvent* e) override {
        if (isReadOnly() || e->mimeData() == nullptr || !e->mimeData()->hasText()) {
            e->ignore();
            return;
        }
        // Copied, never moved: the source keeps its text whatever the edit takes of it.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        PasteText(h_, e->mimeData()->text());
    }

  private:
    WindowHandle h_;
};

// The multi-line counterpart, with the same menu and middle-button paste. Drops need no handler of
// their own, since the toolkit hands their data to insertFromMimeData.
class LayerPlainTextEdit : public QPlainTextEdit {
  public:
    LayerPlainTextEdit(QWidget* parent, WindowHandle h) : QPlainTextEdit(parent), h_(h) {}

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        e->accept();
        RunContextMenu(h_, e->globalPos());
    }
    // Drops and the primary selection arrive here once the caret stands at the point.
    void insertFromMimeData(const QMimeData* source) override {
        if (source != nullptr && source->hasText() && !isReadOnly()) {
            // The base method is not called, or the text would go in without the window seeing it.
            PasteText(h_, source->text());
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            e->accept();
            if (!isReadOnly()) {
                setTextCursor(cursorForPosition(e->position().toPoint()));
                PasteText(h_, ToQt(GetPrimarySelectionText()));
            }
            return;
        }
        QPlainTextEdit::mouseReleaseEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            e->accept();
            return;
        }
        QPlainTextEdit::mousePressEvent(e);
    }

  private:
    WindowHandle h_;
};

}  // namespace

// The parent widget owns the edit returned here, as it does the one below.
QLineEdit* MakeLineEditWidget(QWidget* parent, WindowHandle window) {
    return new LayerLineEdit(parent, window);
}
QPlainTextEdit* MakePlainTextWidget(QWidget* parent, WindowHandle window) {
    return new LayerPlainTextEdit(parent, window);
}

}  // namespace detail
}  // namespace vorla::win

#include "catalog/recedit/RecordEditorNew.h"

#include <algorithm>
#include <utility>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/recedit/RecordEditorOld.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/Clock.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageMap.h"

namespace vorla::catalog {

using win::LParam;
using win::LResult;
using win::WParam;

namespace {

constexpr int kText = DocumentEntry::kTextColumn;

int PointX(LParam lParam) {
    return static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(lParam)));
}
int PointY(LParam lParam) {
    return static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(lParam)));
}

}  // namespace

RecordEditorNew::RecordEditorNew() : popup_(std::make_unique<TextListTip>(nullptr, 0, true, 400)) {}

RecordEditorNew::~RecordEditorNew() {
    DestroyFieldEdits();
}

const win::MessageMap& RecordEditorNew::ClassMessageMap() {
    static const win::MessageMap map{
        &RecordEditor::ClassMessageMap(),
        {
            win::MapMessage(win::msg::Size, &RecordEditorNew::OnSize),
            win::MapMessage(win::msg::SetFocus, &RecordEditorNew::OnSetFocus),
            win::MapMessage(win::msg::VScroll, &RecordEditorNew::OnVScroll),
            win::MapMessage(win::msg::MouseWheel, &RecordEditorNew::OnMouseWheel),
            win::MapMessage(win::msg::MouseMove, &RecordEditorNew::OnMouseMove),
            win::MapMessage(win::msg::LButtonUp, &RecordEditorNew::OnLButtonUp),
            win::MapMessage(win::msg::RButtonDown, &RecordEditorNew::OnRButtonDown),
            win::MapMessage(kKeyboardCharMessage, &RecordEditorNew::OnKeyboardChar),
            win::MapMessage(kConvertedTextMessage, &RecordEditorNew::OnConvertedText),
        }};
    return map;
}

// --- the field edits ------------------------------------------------------------------------

RecordEdit* RecordEditorNew::EditAt(int entry) const {
    return entry >= 0 && entry < static_cast<int>(edits_.size()) ? edits_[static_cast<std::size_t>(entry)].get()
                                                                   : nullptr;
}

bool RecordEditorNew::IsEntryProtected(int entry) const {
    const CatalogDocument* d = Document();
    const CatalogTables* tables = Tables();
    if (d == nullptr || tables == nullptr || entry < 0 || entry >= d->EntryCount())
        return false;
    return tables->IsProtectedField(d->Entry(d->FieldStartOf(entry)).TagText());
}

void RecordEditorNew::DestroyFieldEdits() {
    for (auto& edit : edits_) {
        if (edit->IsWindow()) {
            edit->Move({0, 0, 0, 0}, false);
            edit->Destroy();
        }
    }
    edits_.clear();
    editsOf_ = nullptr;
}

int RecordEditorNew::CreateFieldEdits() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0 || !IsWindow())
        return 0;
    hoverEntry_ = hoverColumn_ = -1;
    // Hidden while it works: a thousand edits made on show would each ask to be laid out and painted.
    const bool shown = (Style() & win::style::Visible) != 0;
    Show(false);
    DestroyFieldEdits();
    nextId_ = kFirstEditId;
    editsOf_ = d;
    edits_.reserve(static_cast<std::size_t>(d->EntryCount()));
    for (int i = 0; i < d->EntryCount(); ++i) {
        auto edit = std::make_unique<RecordEdit>(this, nextId_, 2000, i);
        std::uint32_t style = win::style::Child | win::style::Visible | win::style::TabStop |
                              win::style::EditMultiLine | win::style::EditAutoVScroll;
        const bool protectedField = IsEntryProtected(i);
        if (protectedField)
            style |= win::style::EditReadOnly;
        if (!edit->Create("edit", "", style, {0, 0, 1, 1}, this, nextId_, win::style::ExNoParentNotify)) {
            Show(shown);
            return 0;
        }
        edit->Setup();
        edit->SetReadOnlyFlag(protectedField);
        edit->SetDirection(d->Entry(i).script);
        edit->ApplyDirection();
        edit->SetText(d->Entry(i).text);
        ++nextId_;
        edits_.push_back(std::move(edit));
    }
    d->cursorEntry = 0;
    d->cursorColumn = kText;
    Show(shown);
    return 1;
}

void RecordEditorNew::PositionEdits() {
    if (edits_.empty() || !IsWindow())
        return;
    hoverEntry_ = hoverColumn_ = -1;
    FillRowImages();
    // Every edit out of sight (parked at 1x1) but those of the rows on show;
    // an edit already where it belongs is not moved again.
    std::vector<win::Rect> places(edits_.size(), win::Rect{0, 0, 1, 1});
    const EditorGrid& g = Grid();
    const int cw = Settings().cellWidth, ch = Settings().cellHeight;
    const int left = TextColumn() * cw, right = left + g.textColumns * cw;
    const auto& images = RowImages();
    const int rows = std::min(static_cast<int>(images.size()), g.visibleRows + 1);
    for (int r = 0; r < rows;) {
        const int entry = images[static_cast<std::size_t>(r)].entry;
        int end = r + 1;
        while (end < rows && images[static_cast<std::size_t>(end)].entry == entry && entry >= 0) ++end;
        if (RecordEdit* edit = EditAt(entry)) {
            edit->SetRowSpan(RowCount(entry));
            edit->SetDirection(Document()->Entry(entry).script);
            edit->ApplyDirection();
            edit->SetReadOnlyFlag(IsEntryProtected(entry));
            // The row's colour; the selection's when every character of it is selected.
            const RowImage& image = images[static_cast<std::size_t>(r)];
            const bool allSelected = !image.selected.empty() &&
                                     std::all_of(image.selected.begin(), image.selected.end(), [](bool s) { return s; });
            edit->SetColourKind(allSelected ? -1 : image.colourKind);
            places[static_cast<std::size_t>(entry)] = {left, r * ch, right, end * ch};
        }
        r = end;
    }
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        RecordEdit& edit = *edits_[i];
        const win::Rect now = edit.WindowRect();
        const win::Rect& want = places[i];
        if (now.left != want.left || now.top != want.top || now.right != want.right || now.bottom != want.bottom)
            edit.Move(want, want.right - want.left > 1);
        // An entry that begins above the view shows its text from the start.
        if (want.right - want.left > 1)
            edit.LineScroll(-edit.FirstVisibleLine());
    }
    lastScroll_ = ScrollPosition();
}

void RecordEditorNew::ReloadEditTexts() {
    const CatalogDocument* d = Document();
    if (d == nullptr)
        return;
    for (auto& edit : edits_) {
        const int i = edit->EntryIndex();
        if (i < 0 || i >= d->EntryCount())
            continue;
        edit->SetDirection(d->Entry(i).script);
        edit->ApplyDirection();
        if (edit->WindowText() != d->Entry(i).text)
            edit->SetText(d->Entry(i).text);
    }
}

void RecordEditorNew::Relayout() {
    LayoutAllEntries();
    ScrollToCursor();
    UpdateStatusText();
    Invalidate();
    PositionEdits();
}

void RecordEditorNew::RefreshEdits() {
    for (auto& edit : edits_) edit->SetReadOnly(IsEntryProtected(edit->EntryIndex()));
    Relayout();
    ReloadEditTexts();
}

void RecordEditorNew::RefreshCursor() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return;
    LayoutAllEntries();
    ScrollToCursor();
    UpdateStatusText();
    Invalidate();
    d->firstVisibleRow = ScrollPosition();
    // Colours follow the selection; places follow the scroll position.
    PositionEdits();
    if (d->cursorColumn >= kText) {
        if (RecordEdit* edit = EditAt(d->cursorEntry); edit != nullptr && !edit->HasFocus())
            edit->SetFocus();
    } else if (!HasFocus()) {
        SetFocus();
    }
}

void RecordEditorNew::SyncEditAt(int entry) {
    RecordEdit* edit = EditAt(entry);
    const CatalogDocument* d = Document();
    if (edit == nullptr || d == nullptr)
        return;
    edit->EmptyUndoBuffer();
    edit->SetDirection(d->Entry(entry).script);
    edit->ApplyDirection();
    edit->SetText(d->Entry(entry).text);
    edit->SetFocus();
    edit->ResetCaret(d->cursorColumn - kText);
}

void RecordEditorNew::FocusEditAt(int entry, int column) {
    RecordEdit* edit = EditAt(entry);
    if (edit == nullptr)
        return;
    edit->EmptyUndoBuffer();
    edit->SetFocus();
    edit->ResetCaret(column - kText);
}

int RecordEditorNew::FocusCursorEntry() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return 1;
    if (d->cursorEntry < 0 || d->cursorEntry >= d->EntryCount())
        return 0;
    d->cursorColumn = std::max(d->cursorColumn, kText);
    CollapseSelection();
    RefreshCursor();
    FocusEditAt(d->cursorEntry, d->cursorColumn);
    return 1;
}

void RecordEditorNew::ShowCursorInView() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return;
    CollapseSelection();
    LayoutAllEntries();
    ScrollToCursor();
    UpdateStatusText();
    Invalidate();
    PositionEdits();
}

void RecordEditorNew::BeginMouseSelection() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return;
    mouseCapture_ = true;
    SetCapture();
    CollapseSelection();
    const int before = ScrollPosition();
    LayoutAllEntries();
    ScrollToCursor();
    UpdateStatusText();
    Invalidate();
    if (ScrollPosition() != before)
        PositionEdits();
}

void RecordEditorNew::SetEntryText(const std::u32string& text, int entry) {
    CatalogDocument* d = Document();
    if (d == nullptr || entry < 0 || entry >= d->EntryCount())
        return;
    if (d->Entry(entry).text == text)
        return;
    d->MutableEntry(entry).SetText(text);
    SetSentFlag(false);
}

void RecordEditorNew::SetCursorEntry(int entry) {
    if (CatalogDocument* d = Document())
        d->cursorEntry = entry;
}

void RecordEditorNew::SetCursorColumn(int column) {
    if (CatalogDocument* d = Document())
        d->cursorColumn = column;
}

void RecordEditorNew::SetFieldScript(char code) {
    CatalogDocument* d = Document();
    const CatalogTables* tables = Tables();
    if (d == nullptr || d->EntryCount() == 0 || tables == nullptr)
        return;
    const auto& languages = tables->RequestLanguages();
    if (std::none_of(languages.begin(), languages.end(),
                     [code](const RequestLanguage& l) { return !l.line.empty() && l.line[0] == code; }))
        return;
    const int start = d->FieldStart();
    d->MutableEntry(start).script = static_cast<unsigned char>(code);
    for (int i = start + 1; i < d->EntryCount() && d->Entry(i).IsContinuation(); ++i)
        d->MutableEntry(i).script = static_cast<unsigned char>(code);
    SetSentFlag(false);
    ShowCursor(false);
}

void RecordEditorNew::HideValueTips() {
    for (auto& edit : edits_) edit->HideValueTip();
}

void RecordEditorNew::HidePopup() {
    if (popup_ != nullptr && popup_->IsWindow() && popup_->IsVisible())
        popup_->HideTip();
}

bool RecordEditorNew::HasSelectionInField() const {
    for (const auto& edit : edits_) {
        int start = 0, end = 0;
        edit->GetSel(start, end);
        if (start != end)
            return true;
    }
    return false;
}

// --- the base's hooks ---------------------------------------------------------------------------

void RecordEditorNew::SetDocument(CatalogDocument* document) {
    if (Document() != nullptr && document != Document())
        DestroyFieldEdits();
    RecordEditor::SetDocument(document);
}

bool RecordEditorNew::IsActionAllowed(int action) const {
    if (action == 77) {
        const CatalogTables* tables = Tables();
        return tables != nullptr && !tables->CurrentLibrary().empty() && Document() != nullptr &&
               Document()->EntryCount() > 0;
    }
    return RecordEditor::IsActionAllowed(action);
}

void RecordEditorNew::SyncEdits(bool focus) {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0 || !IsWindow() || !IsDisplayable())
        return;
    const int entry = d->cursorEntry, column = d->cursorColumn;
    const int anchorEntry = d->anchorEntry, anchorColumn = d->anchorColumn, endEntry = d->endEntry,
              endColumn = d->endColumn;
    if (editsOf_ != d || static_cast<int>(edits_.size()) != d->EntryCount()) {
        if (CreateFieldEdits() == 0)
            return;
        d->cursorEntry = std::clamp(entry, 0, d->EntryCount() - 1);
        d->cursorColumn = column;
        d->anchorEntry = anchorEntry, d->anchorColumn = anchorColumn, d->endEntry = endEntry, d->endColumn = endColumn;
        RefreshEdits();
    } else {
        ReloadEditTexts();
        Relayout();
    }
    if (focus && d->cursorColumn >= kText)
        FocusEditAt(d->cursorEntry, d->cursorColumn);
    else if (focus)
        SetFocus();
}

void RecordEditorNew::OnStructureChanged(int focus) {
    SyncEdits(focus != 0);
}

void RecordEditorNew::OnRecordChanged() {
    SyncEdits(Document() != nullptr && Document()->cursorColumn >= kText && HasFocus());
}

void RecordEditorNew::OnDocumentDropped() {
    // The edits may be inside one of their own handlers: let go of them, hidden,
    // and destroy them at the next rebuild.
    for (auto& edit : edits_) {
        edit->Detach();
        if (edit->IsWindow())
            edit->Show(false);
    }
    editsOf_ = nullptr;
}

void RecordEditorNew::Undo() {
    RecordEditor::Undo();
    SyncEdits(true);
}

void RecordEditorNew::Redo() {
    RecordEditor::Redo();
    SyncEdits(true);
}

void RecordEditorNew::FocusPreferred() {
    const CatalogDocument* d = Document();
    if (d != nullptr && d->cursorColumn >= kText && EditAt(d->cursorEntry) != nullptr)
        FocusEditAt(d->cursorEntry, d->cursorColumn);
    else
        SetFocus();
}

void RecordEditorNew::OnColumnChanged() {
    int column = 0, entry = 0;
    if (Document() != nullptr) {
        GetCaretCell(column, entry);
        FocusEditAt(entry, column);
    }
}

void RecordEditorNew::PlaceCaret(win::DrawContext& dc) {
    // In the text the cursor entry's field edit shows its own caret.
    const CatalogDocument* d = Document();
    if (d != nullptr && d->cursorColumn < kText)
        RecordEditor::PlaceCaret(dc);
    else
        win::SetInputMethodCaretRect(*this, {});
}

void RecordEditorNew::RedrawAll() {
    ClearRowImages();
    ShowCursor(false);
}

void RecordEditorNew::ShowCursor(bool) {
    ReloadEditTexts();
    RefreshCursor();
}

void RecordEditorNew::ShowFoundText() {
    RefreshCursor();
    const CatalogDocument* d = Document();
    if (RecordEdit* edit = d != nullptr ? EditAt(d->cursorEntry) : nullptr) {
        edit->SetFocus();
        edit->SelectRange();
    }
}

// --- commands -------------------------------------------------------------------------------

void RecordEditorNew::OnEditorCommand(int id) {
    switch (id) {
        case catcmd::EditCut:
            OnCut();
            return;
        case catcmd::EditCopy:
            OnCopy();
            return;
        case catcmd::EditPaste:
            OnPaste();
            return;
        case catcmd::ShowHidden:
            OnShowHidden();
            return;
        default:
            RecordEditor::OnEditorCommand(id);
            return;
    }
}

void RecordEditorNew::OnCut() {
    CatalogDocument* d = Document();
    RecordEdit* edit = d != nullptr ? EditAt(d->cursorEntry) : nullptr;
    if (edit == nullptr || !IsActionAllowed(2) || FieldIsDenied()) {
        Beep();
        return;
    }
    d->SaveUndoState();
    if (d->cursorColumn < kText || IsFieldProtected() || !CanEdit()) {
        Beep();
        ScrollToCursor();
        return;
    }
    edit->Send(win::msg::Cut);
    edit->CommitText();
    Relayout();
    FocusEditAt(d->cursorEntry, d->cursorColumn);
    SetSentFlag(false);
}

void RecordEditorNew::OnCopy() {
    const CatalogDocument* d = Document();
    RecordEdit* edit = d != nullptr ? EditAt(d->cursorEntry) : nullptr;
    if (edit == nullptr || !IsActionAllowed(2)) {
        Beep();
        return;
    }
    edit->Send(win::msg::Copy);
}

void RecordEditorNew::OnPaste() {
    CatalogDocument* d = Document();
    RecordEdit* edit = d != nullptr ? EditAt(d->cursorEntry) : nullptr;
    if (edit == nullptr || IsActionAllowed(30) || IsActionAllowed(14) || IsActionAllowed(15) || !IsActionAllowed(1)) {
        Beep();
        return;
    }
    d->SaveUndoState();
    edit->PasteFolded();
}

void RecordEditorNew::OnShowHidden() {
    const CatalogDocument* d = Document();
    RecordEdit* edit = d != nullptr ? EditAt(d->cursorEntry) : nullptr;
    if (edit == nullptr || popup_ == nullptr)
        return;
    const std::string text = EncodeUtf8Within(d->Entry(d->cursorEntry).text, 2000);
    const win::Rect r = edit->WindowRect();
    const int height = r.bottom - r.top;
    // The pop-up is as wide as the field's edit.
    if (const int width = std::max(r.right - r.left, 1); popup_->Width() != width) {
        popup_->HideTip();
        popup_ = std::make_unique<TextListTip>(nullptr, 0, true, width);
    }
    win::Point at{r.left, r.top - height - 5};
    if (at.y < 0)
        at.y = r.bottom + 5;
    const win::Rect client = ClientRect();
    if (at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom)
        return;
    popup_->ShowTip("", "001L2000100U01C01" + text, ClientToScreen(at));
}

// --- drawing and messages -----------------------------------------------------------------------

void RecordEditorNew::OnDraw(win::DrawContext& dc) {
    DropClosedDocument();
    dc.FillRect(ClientRect(), Background());
    const CatalogDocument* d = Document();
    if (d == nullptr || !IsDisplayable() || d->EntryCount() == 0)
        return;
    // The field edits paint the text; the view draws the grid columns.
    FillRowImages();
    ClearRowImages();
    DrawScreen(dc, false, true);
    PlaceCaret(dc);
}

LResult RecordEditorNew::OnSize(WParam, LParam) {
    ComputeGrid();
    LayoutAllEntries();
    if (Document() != nullptr)
        PositionEdits();
    Invalidate();
    return 0;
}

LResult RecordEditorNew::OnSetFocus(WParam, LParam) {
    CatalogDocument* d = Document();
    if (d != nullptr && d->EntryCount() > 0) {
        Send(kGreyCaretMessage, 0, 0);
        if (CatalogTables* tables = Tables())
            tables->SelectLibrary(d->Db());
        UpdateStatusText();
        Invalidate();
    }
    return Default();
}

LResult RecordEditorNew::OnVScroll(WParam wParam, LParam) {
    const unsigned code = win::LowWord(static_cast<std::uintptr_t>(wParam));
    if (code == win::sb::EndScroll)
        return 0;
    if ((code == win::sb::LineDown && ScrollPosition() >= ScrollLimit()) ||
        (code == win::sb::LineUp && ScrollPosition() <= 0)) {
        Beep();
        return 0;
    }
    win::Window* focus = win::Window::Focus();
    switch (code) {
        case win::sb::LineUp: ScrollBy(-1); break;
        case win::sb::LineDown: ScrollBy(1); break;
        case win::sb::PageUp: ScrollBy(-2); break;
        case win::sb::PageDown: ScrollBy(2); break;
        case win::sb::ThumbPosition:
        case win::sb::ThumbTrack: ScrollTo(static_cast<int>(win::HighWord(static_cast<std::uintptr_t>(wParam)))); break;
        default: break;
    }
    if (Document() != nullptr)
        Document()->firstVisibleRow = ScrollPosition();
    PositionEdits();
    if (focus != nullptr && focus->IsWindow())
        focus->SetFocus();
    return 0;
}

LResult RecordEditorNew::OnMouseWheel(WParam wParam, LParam lParam) {
    win::Window* focus = win::Window::Focus();
    const int before = ScrollPosition();
    const int delta = static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(wParam)));
    (void)lParam;
    if (delta < 0 && ScrollPosition() < ScrollLimit())
        ScrollTo(ScrollPosition() + 1);
    else if (delta > 0 && ScrollPosition() > 0)
        ScrollTo(ScrollPosition() - 1);
    if (ScrollPosition() != before) {
        PositionEdits();
        if (focus != nullptr && focus->IsWindow())
            focus->SetFocus();
    }
    return 0;
}

LResult RecordEditorNew::OnMouseMove(WParam, LParam lParam) {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return 0;
    int entry = -1, column = -1;
    if (!PointToCell(PointX(lParam), PointY(lParam), entry, column))
        return 0;
    if (!mouseCapture_) {
        hoverEntry_ = entry;
        hoverColumn_ = column;
        return 0;
    }
    if (entry == d->cursorEntry && column == d->cursorColumn)
        return 0;
    d->cursorEntry = entry;
    d->cursorColumn = column;
    d->endEntry = entry;
    d->endColumn = std::max(column, kText);
    RefreshCursor();
    return 0;
}

LResult RecordEditorNew::OnLButtonUp(WParam, LParam) {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return 0;
    const bool selecting = std::exchange(mouseCapture_, false);
    if (selecting && win::Window::Capture() == this)
        win::Window::ReleaseCapture();
    if (d->cursorColumn < kText) {
        ButtonUp(win::ClockNow());
        Invalidate();
        return 0;
    }
    // A selection across fields stays in the view's colours; a click in one
    // field leaves the caret in its edit.
    if (d->anchorEntry == d->endEntry) {
        if (RecordEdit* edit = EditAt(d->cursorEntry); edit != nullptr && !edit->HasFocus())
            edit->SetFocus();
    }
    Invalidate();
    return 0;
}

LResult RecordEditorNew::OnRButtonDown(WParam wParam, LParam lParam) {
    SetFocus();
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return 0;
    HideValueTips();
    HidePopup();
    int entry = -1, column = -1;
    if (PointToCell(PointX(lParam), PointY(lParam), entry, column)) {
        d->SaveUndoState();
        d->cursorEntry = entry;
        d->cursorColumn = column;
        CollapseSelection();
    }
    RefreshCursor();
    BringToTop();
    NotifyExpandPane('T');
    ShowContextMenu((static_cast<unsigned>(wParam) & kMouseShift) != 0, PointX(lParam), PointY(lParam));
    return 0;
}

LResult RecordEditorNew::OnKeyboardChar(WParam wParam, LParam) {
    const auto* text = reinterpret_cast<const char16_t*>(wParam);
    CatalogDocument* d = Document();
    if (text == nullptr || *text == 0 || d == nullptr || !CanEdit() || FieldIsDenied()) {
        Beep();
        return 0;
    }
    if (d->cursorColumn > 6) {
        if (RecordEdit* edit = EditAt(d->cursorEntry)) {
            edit->SendCharAndFocus(*text);
            return 1;
        }
    }
    TypeCharacter(static_cast<char32_t>(*text));
    ShowCursor(false);
    return 1;
}

LResult RecordEditorNew::OnConvertedText(WParam wParam, LParam lParam) {
    const auto* text = reinterpret_cast<const char16_t*>(wParam);
    CatalogDocument* d = Document();
    if (text == nullptr || d == nullptr || d->EntryCount() == 0)
        return 0;
    if (RecordEdit* edit = EditAt(d->cursorEntry))
        edit->CommitIfChanged();
    const int column = static_cast<int>(win::HighWord(static_cast<std::uintptr_t>(lParam)));
    const int noted = d->endColumn;
    d->endColumn = d->cursorColumn = column;
    TypeTextInto(*this, text, false);
    d->anchorEntry = d->cursorEntry;
    d->anchorColumn = std::max(d->cursorColumn, kText);
    d->endColumn = noted + (d->anchorColumn - column);
    SyncEditAt(d->cursorEntry);
    return 1;
}

}  // namespace vorla::catalog

// The row images of the record editors: what each screen row shows (the
// entry's tag, indicators and code on its first row, the row's characters
// with their pixel spans, the selection and the colour kind), and drawing
// only the cells whose image changed since they were last drawn.
#include <algorithm>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/recedit/RecordEditor.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"

namespace vorla::catalog {

namespace {

// Document columns include the part before the text, so subtracting this turns a selection column
// into the text index that RowCell::index holds.
constexpr int kText = DocumentEntry::kTextColumn;

// Compares each non-static member of the grid. A grid that differs moves cells to other pixels, so
// DrawScreen then repaints the whole view instead of comparing images. A new member that moves
// anything belongs here too, or old pixels stay behind when it changes.
bool SameGrid(const EditorGrid& a, const EditorGrid& b) {
    return a.textColumns == b.textColumns && a.visibleRows == b.visibleRows && a.tagInfoColumn == b.tagInfoColumn &&
           a.tagColumn == b.tagColumn && a.indicatorColumn == b.indicatorColumn &&
           a.subfieldColumn == b.subfieldColumn && a.textColumn == b.textColumn && a.rightToLeft == b.rightToLeft;
}

// Code points above U+FFFF become a surrogate pair: U+1D11E less 0x10000 is 0xD11E, whose upper
// ten bits 0x34 give 0xD834 and whose lower ten bits 0x11E give 0xDD1E.
std::u16string Utf16(char32_t c) {
    std::u16string out;
    if (c > 0xFFFF) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

}  // namespace

win::Color RecordEditor::Background() const {
    return settings_.colours[active_ ? EditorSettings::kBackgroundActive : EditorSettings::kBackgroundNonActive];
}

// Returns the background as well as setting it, because the caller fills the cell itself before it
// draws the character.
win::Color RecordEditor::SelectCellColours(win::DrawContext& dc, int kind) const {
    win::Color text{}, background{};
    CellColours(kind, text, background);
    dc.SetTextColor(text);
    dc.SetBackColor(background);
    return background;
}

// Kinds -1 (selected) and -2 (denied) are colour states of their own; 1 and 2 are the two
// highlight pairs. Only kind 0 follows the active state of the view through Background(); an
// unknown kind takes the active background even in an inactive view.
void RecordEditor::CellColours(int kind, win::Color& text, win::Color& background) const {
    const auto& c = settings_.colours;
    switch (kind) {
        case -1:
            text = c[EditorSettings::kSelectForeground];
            background = c[EditorSettings::kSelectBackground];
            return;
        case -2:
            text = c[EditorSettings::kDenied];
            background = c[EditorSettings::kDeniedBackground];
            return;
        case 1:
            text = c[EditorSettings::kField1];
            background = c[EditorSettings::kBackground1];
            return;
        case 2:
            text = c[EditorSettings::kField2];
            background = c[EditorSettings::kBackground2];
            return;
        case 0:
            text = c[EditorSettings::kField];
            background = Background();
            return;
        default:
            text = c[EditorSettings::kField];
            background = c[EditorSettings::kBackgroundActive];
            return;
    }
}

// Builds the wanted picture of the screen without drawing anything; DrawScreen compares it with
// the picture drawn last. Each screen row is traced back to its entry and the row within that
// entry, and then gets its head, colour kind, cells, blank stretch and selection flags.
void RecordEditor::FillRowImages() {
    // Rows follow the view's height, with the partly shown row below the last whole one.
    const int rows = std::max(grid_.visibleRows, 1) + 1;
    // Starting from fresh images matters: a row that now shows less than before must not keep old
    // cells or an old entry number.
    rowImages_.assign(static_cast<std::size_t>(rows), RowImage{});
    const int width = grid_.textColumns * settings_.cellWidth;
    // Without entries each row is one blank stretch over the full width, which makes DrawScreen
    // wipe what stood there.
    if (document_ == nullptr || document_->EntryCount() == 0) {
        for (RowImage& image : rowImages_) image.restRight = width;
        return;
    }
    // The row counts must match the entries before rows are looked up below. Only a changed number
    // of entries is noticed here; a text that wraps differently needs its own layout call, as
    // RecordEdit::OnChange makes with Relayout.
    if (static_cast<int>(rowCounts_.size()) != document_->EntryCount())
        LayoutAllEntries();
    const CatalogDocument& d = *document_;
    int startEntry = d.anchorEntry, startColumn = d.anchorColumn, endEntry = d.endEntry, endColumn = d.endColumn;
    // A selection made backwards has its anchor behind its end; the tests below need the two in
    // document order.
    if (startEntry > endEntry || (startEntry == endEntry && startColumn > endColumn)) {
        std::swap(startEntry, endEntry);
        std::swap(startColumn, endColumn);
    }
    const bool anySelection = startEntry != endEntry || startColumn != endColumn;
    const int cursorField = d.FieldStart();
    // The highlighted entry may lie outside the document, and -1 then matches no field.
    const int highlightedField = d.highlightedEntry >= 0 && d.highlightedEntry < d.EntryCount()
                                     ? d.FieldStartOf(d.highlightedEntry)
                                     : -1;
    CatalogTables* tables = Tables();
    // Neighbouring screen rows often belong to one entry, so its text is wrapped once and reused
    // until the entry changes.
    int cachedEntry = -1;
    std::vector<EditorRow> entryRows;
    // The denial answer is kept for the field in the same way. The start value -2 equals no field,
    // so the first field that is not highlighted asks the tables.
    int deniedField = -2, deniedAnswer = 0;
    for (int r = 0; r < rows; ++r) {
        RowImage& image = rowImages_[static_cast<std::size_t>(r)];
        int rowInEntry = 0;
        const int e = RowToEntry(scroll_ + r, &rowInEntry);
        if (e < 0) {
            image.restRight = width;
            continue;
        }
        if (e != cachedEntry) {
            entryRows = EntryRows(e);
            cachedEntry = e;
        }
        const DocumentEntry& entry = d.Entry(e);
        image.entry = e;
        image.first = rowInEntry == 0;
        image.continuation = entry.IsContinuation();
        // The tag text holds the tag and the indicators in one string: "24510" gives "245" and
        // "10". It needs at least three characters, since substr(3, 2) throws on a shorter one.
        // Continuations show blanks there but still show their own code.
        if (image.first) {
            const std::string tag = entry.TagText();
            image.tag = image.continuation ? "   " : tag.substr(0, 3);
            image.indicators = image.continuation ? "  " : tag.substr(3, 2);
            image.code = EncodeUtf8(std::u32string(1, entry.code));
        } else {
            image.tag = "   ";
            image.indicators = "  ";
            image.code = " ";
        }
        const int field = d.FieldStartOf(e);
        image.current = field == cursorField;
        // The highlight outranks denial: a highlighted field that is also denied shows kind 1, and
        // the tables are not asked.
        if (field == highlightedField) {
            image.colourKind = 1;
        } else {
            if (field != deniedField) {
                deniedField = field;
                deniedAnswer = tables != nullptr && tables->IsFieldDenied(d.Entry(field).TagText()) ? 1 : 0;
            }
            image.colourKind = deniedAnswer != 0 ? -2 : 0;
        }
        if (rowInEntry < static_cast<int>(entryRows.size())) {
            const EditorRow& row = entryRows[static_cast<std::size_t>(rowInEntry)];
            // Wrapping measures cells from the row's own left end; the offset moves them to their
            // place in the text area, and from here on the spans count from the left of that area.
            const int offset = RowOffset(row);
            image.cells = row.cells;
            int low = width, high = 0;
            for (RowCell& c : image.cells) {
                c.left += offset;
                c.right += offset;
                low = std::min(low, c.left);
                high = std::max(high, c.right);
            }
            // The blank stretch lies on one side of the text. With a width of 400, cells over 0 to
            // 120 leave 120 to 400; the same cells moved by an offset of 280 leave 0 to 280.
            if (image.cells.empty()) {
                image.restLeft = 0;
                image.restRight = width;
            } else if (offset > 0 || row.rightToLeft) {
                image.restLeft = 0;
                image.restRight = low;
            } else {
                image.restLeft = high;
                image.restRight = width;
            }
        } else {
            image.restRight = width;
        }
        // The flags run parallel to the cells, and DrawScreen reads both with one index, so their
        // sizes must stay equal.
        image.selected.assign(image.cells.size(), false);
        // The range is half open: within one entry, columns kText + 2 to kText + 5 select the
        // indices 2, 3 and 4. Entries between the first and the last are selected whole. The test
        // uses the text index and not the place on screen, so in a row of mixed direction the
        // selected cells need not be neighbours.
        if (anySelection && e >= startEntry && e <= endEntry) {
            const int from = e == startEntry ? startColumn - kText : 0;
            const int to = e == endEntry ? endColumn - kText : static_cast<int>(entry.text.size());
            for (std::size_t i = 0; i < image.cells.size(); ++i)
                image.selected[i] = image.cells[i].index >= from && image.cells[i].index < to;
        }
    }
}

// The span counts from the left of the text area, not of the window. The selection's colours
// replace those of the field's kind, and a blank or a zero character is done once the background
// is filled.
void RecordEditor::DrawCell(win::DrawContext& dc, int row, int left, int right, bool selected, int colourKind,
                            char32_t c) {
    const win::Color background = SelectCellColours(dc, selected ? -1 : colourKind);
    const int x0 = TextColumn() * settings_.cellWidth;
    const win::Rect rect{x0 + left, row * settings_.cellHeight, x0 + right, (row + 1) * settings_.cellHeight};
    dc.FillRect(rect, background);
    if (c == 0 || c == U' ')
        return;
    dc.SetTransparentText(true);
    ExtTextOutShaped(dc, rect.left, rect.top, rect, Utf16(c));
}

// Draws the differences between rowImages_ and drawnImages_, so FillRowImages must have run first.
// Without withText only the heads of the rows are drawn.
void RecordEditor::DrawScreen(win::DrawContext& dc, bool withText, bool commit) {
    // Images compare row by row only while the number of rows and the grid are the same. A changed
    // active state alters the background of kind 0, which no image records.
    const bool full = drawnImages_.size() != rowImages_.size() || !SameGrid(drawnGrid_, grid_) ||
                      drawnActive_ != active_;
    const int cw = settings_.cellWidth, ch = settings_.cellHeight;
    const win::Color background = Background();
    if (full)
        dc.FillRect(IsWindow() ? ClientRect() : win::Rect{0, 0, 0, 0}, background);
    FontSelector fonts;
    fonts.PushState(dc);
    dc.SetTransparentText(true);
    const auto& colours = settings_.colours;
    const std::string db = document_ != nullptr ? document_->Db() : std::string();
    CatalogTables* tables = Tables();
    for (std::size_t r = 0; r < rowImages_.size(); ++r) {
        const RowImage& now = rowImages_[r];
        const RowImage* before = full ? nullptr : &drawnImages_[r];
        const int row = static_cast<int>(r);
        const int y = row * ch;
        // The cursor's field is part of the comparison because the tag highlight follows it:
        // moving to another field redraws the heads of both.
        const bool headChanged = before == nullptr || before->entry != now.entry || before->first != now.first ||
                                 before->current != now.current || before->tag != now.tag ||
                                 before->indicators != now.indicators || before->code != now.code;
        if (headChanged) {
            // The tag information: the field's short name on its first row.
            if (settings_.displayTagInfo && grid_.tagInfoColumn >= 0) {
                const win::Rect area{grid_.tagInfoColumn * cw, y, (grid_.tagInfoColumn + EditorGrid::kTagInfoColumns) * cw,
                                     y + ch};
                dc.FillRect(area, background);
                std::string name;
                // The area was cleared above, so a row that gets no name loses its old one. Entry
                // 0 and continuations show none.
                if (now.first && !now.continuation && now.entry > 0 && tables != nullptr && document_ != nullptr)
                    name = tables->GetTagInfo(document_->Entry(now.entry).TagText(), db).shortName;
                if (!name.empty()) {
                    dc.SetTextColor(colours[EditorSettings::kInfo]);
                    BidiTextBox box;
                    box.dc = &dc;
                    box.fontName = "EditorDescription";
                    box.rect = area;
                    box.text = name;
                    box.alignment = grid_.rightToLeft ? 2 : 1;
                    box.background = background;
                    DrawBidiText(box);
                }
            }
            fonts.SelectFont(dc, "EditorTag", "", 0, 0);
            win::Color tagText = colours[EditorSettings::kTag], tagBack = background;
            // The highlight sits on the first row of the cursor's field only, not on its wrapped
            // rows or its continuations.
            if (now.current && now.first && !now.continuation && now.entry >= 0 && settings_.highLightTag) {
                tagText = colours[EditorSettings::kTagHighLight];
                tagBack = colours[EditorSettings::kTagHighLightBackground];
            }
            const std::string tag = now.entry >= 0 ? now.tag : "   ";
            const std::string indicators = now.entry >= 0 ? now.indicators : "  ";
            const std::string code = now.entry >= 0 ? now.code : " ";
            dc.FillRect({grid_.tagColumn * cw, y, (grid_.tagColumn + 3) * cw, y + ch}, tagBack);
            dc.SetTextColor(tagText);
            DrawGridText(dc, row, grid_.tagColumn, tag, false);
            dc.FillRect({grid_.indicatorColumn * cw, y, (grid_.indicatorColumn + 2) * cw, y + ch}, background);
            dc.SetTextColor(colours[EditorSettings::kIndicator]);
            DrawGridText(dc, row, grid_.indicatorColumn, indicators, false);
            dc.FillRect({grid_.subfieldColumn * cw, y, (grid_.subfieldColumn + 1) * cw, y + ch}, background);
            dc.SetTextColor(colours[EditorSettings::kSubfield]);
            // The code may be any character: drawn in its cell like the text.
            dc.DrawText(code, {grid_.subfieldColumn * cw, y, (grid_.subfieldColumn + 1) * cw, y + ch},
                        win::dt::Center | win::dt::SingleLine | win::dt::NoPrefix);
        }
        if (!withText)
            continue;
        for (std::size_t i = 0; i < now.cells.size(); ++i) {
            const RowCell& c = now.cells[i];
            const bool selected = now.selected[i];
            // The order of the tests guards the indexing: the old cell is read only after its row
            // and its place are known to exist. The text index is not compared, since it does not
            // change the picture.
            const bool changed = before == nullptr || i >= before->cells.size() || before->cells[i].ch != c.ch ||
                                 before->cells[i].left != c.left || before->cells[i].right != c.right ||
                                 before->selected[i] != selected || before->colourKind != now.colourKind;
            if (!changed)
                continue;
            // The font is chosen for each character, so one row may mix fonts.
            fonts.SelectFont(dc, GetFontKey(), "", static_cast<int>(c.ch), 0);
            DrawCell(dc, row, c.left, c.right, selected, now.colourKind, c.ch);
            if (commit)
                ++textCellsDrawn_;
        }
        // Cells that vanished have no counterpart in the loop above; filling the blank stretch
        // covers them. It is drawn with kind 0, so a highlight or denial colour stays on the
        // characters.
        if (before == nullptr || before->restLeft != now.restLeft || before->restRight != now.restRight ||
            before->cells.size() != now.cells.size()) {
            fonts.SelectFont(dc, GetFontKey(), "", ' ', 0);
            DrawCell(dc, row, now.restLeft, now.restRight, false, 0, U' ');
        }
    }
    fonts.RestoreDC(dc);
    // A pass without commit leaves the record of what was drawn as it is, so the next pass finds
    // the same differences again.
    if (commit) {
        drawnImages_ = rowImages_;
        drawnGrid_ = grid_;
        drawnActive_ = active_;
    }
}

}  // namespace vorla::catalog

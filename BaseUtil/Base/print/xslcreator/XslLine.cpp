/*
 * Builds and edits the line list of one printout section in two parallel lists: lines_ for the
 * design and items_ for the grid rows, where one index means the same line in both. Lines enter
 * through AddLineFromXml, which takes its labels from the table ReadFieldLabels loads; SetKind
 * then adds or drops the title, split markers and filler lines that a section kind needs. Checked
 * lines form one block at the front, and ticking, moving and dropping all work out their target
 * from the length of that block. A line stores no kind: KindOfLine works it out from the texts
 * whenever it is needed.
 */
#include "print/xslcreator/XslLine.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The label derived from an element name: "sub-library-address" reads "Sub Library Address".
std::string DerivedLabel(const std::string& text) {
    std::size_t from = 0;
    // A name starting with z loses its part up to the first dash: "<z13-doc-number>" starts at
    // index 5 and gives "Doc Number". Without a dash the whole name is used, so "<z13>" gives
    // "Z13".
    if (text.size() > 1 && text[1] == 'z') {
        std::size_t dash = text.find('-');
        if (dash != std::string::npos)
            from = dash + 1;
    }
    std::size_t end = text.find('>', from);
    std::string out;
    bool upper = true;
    for (std::size_t i = from; i < (end == std::string::npos ? text.size() : end); ++i) {
        char c = text[i];
        if (c == '<' || c == '>')
            continue;
        if (c == '-') {
            out += ' ';
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

// The first entry with the key wins, so later duplicates in the file have no effect. The pointer
// refers into the table and lasts only as long as the table is unchanged.
const std::string* FindLabel(const std::vector<XslFieldLabel>* table, const std::string& key) {
    if (table == nullptr || key.empty())
        return nullptr;
    for (const XslFieldLabel& e : *table)
        if (e.key == key)
            return &e.label;
    return nullptr;
}

}  // namespace

// Stops at the first unchecked line, so the result is both the size of the checked block and the
// index of the first line after it.
int XslLineArray::CheckedCount() const {
    int n = 0;
    while (n < GetSize() && (*this)[n].Checked() != 0) ++n;
    return n;
}

// The data text is tested before the label because the user can edit the label of a title or
// generic line; such a line keeps its kind whatever label it gets.
XslLineKind KindOfLine(const XslLine& line) {
    if (line.Data() == "Grid Title")
        return XslLineKind::GridTitle;
    if (line.Data() == "Generic Line")
        return XslLineKind::Text;
    // Markers and blank or horizontal lines carry no data. A field whose label happens to read
    // "Blank Line" stays a Data line as long as it names an element.
    if (line.Data().empty()) {
        const std::string& l = line.Label();
        if (l == "Start Split")
            return XslLineKind::StartSplit;
        if (l == "Right Side Fields:")
            return XslLineKind::RightSide;
        if (l == "End Split")
            return XslLineKind::EndSplit;
        if (l == "Blank Line")
            return XslLineKind::Blank;
        if (l == "Horizontal Line")
            return XslLineKind::Horizontal;
    }
    const std::string& l = line.Label();
    if (Contains(l, "Sub Library Address") || Contains(l, "302 Address") || Contains(l, "Vendor Address") ||
        Contains(l, "Transfer Library Address"))
        return XslLineKind::Address;
    return XslLineKind::Data;
}

bool IsSplitMarker(XslLineKind kind) {
    return kind == XslLineKind::StartSplit || kind == XslLineKind::RightSide || kind == XslLineKind::EndSplit;
}

// Reads fixed columns, counted after leading blanks are removed: the key in the first 32 bytes,
// one separator byte, then up to 200 bytes of label. Empty lines and lines starting with '!' are
// skipped. A file that cannot be opened gives an empty table, and labels are then derived from
// element names.
std::vector<XslFieldLabel> ReadFieldLabels(const std::string& path) {
    std::vector<XslFieldLabel> table;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        std::size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos)
            continue;
        line = TrimRight(line.substr(a));
        if (line.empty() || line[0] == '!')
            continue;
        XslFieldLabel e;
        e.key = TrimRight(line.substr(0, 32));
        if (line.size() > 33)
            e.label = TrimRight(line.substr(33, 200));
        // A label cut inside a character loses the broken tail.
        std::size_t keep = e.label.size();
        while (keep > 0 && (static_cast<unsigned char>(e.label[keep - 1]) & 0xC0) == 0x80) --keep;
        // The lead byte tells how long the UTF-8 character should be. If a 200-byte label ends in
        // E4 B8, keep stops at 199, three bytes are needed but two are there, and the label is cut
        // to 198.
        if (keep > 0 && static_cast<unsigned char>(e.label[keep - 1]) >= 0xC0) {
            unsigned char lead = static_cast<unsigned char>(e.label[keep - 1]);
            std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (e.label.size() - (keep - 1) < need)
                e.label.resize(keep - 1);
        }
        table.push_back(std::move(e));
    }
    return table;
}

// --- Building ----------------------------------------------------------------------------------

void XslSectionLines::Insert(int i, const XslLine& line, const XslItem& item) {
    // Both lists must change together, at an index from 0 to the current size; otherwise grid rows
    // and design lines no longer match.
    lines_.InsertAt(i, line);
    items_.insert(items_.begin() + i, item);
}

// Takes the line out of both lists. A selection past the new end falls back to the last row, or to
// -1 once the list is empty.
void XslSectionLines::Remove(int i) {
    lines_.RemoveAt(i);
    items_.erase(items_.begin() + i);
    if (selected_ >= static_cast<int>(items_.size()))
        selected_ = static_cast<int>(items_.size()) - 1;
}

// Appends one line for a sample element. The label is looked up under the full tag, then under the
// tag without its z prefix, and is derived from the name if both fail. The label then decides
// which of the four line forms is built.
void XslSectionLines::AddLineFromXml(const std::string& text) {
    std::string tag;
    std::size_t close = text.size() > 1 ? text.find('>', 1) : std::string::npos;
    if (close != std::string::npos)
        tag = text.substr(1, close - 1);
    std::string shortName;
    if (text.size() > 1 && text[1] == 'z') {
        std::size_t dash = tag.find('-');
        if (dash != std::string::npos)
            shortName = tag.substr(dash + 1);
    }
    std::string label;
    if (const std::string* found = FindLabel(labels_, tag))
        label = *found;
    else if (const std::string* found2 = FindLabel(labels_, shortName))
        label = *found2;
    else
        label = DerivedLabel(text);

    std::string element;
    if (std::size_t gt = text.find('>'); gt != std::string::npos)
        for (char c : text.substr(0, gt))
            if (c != '<' && c != '>')
                element += c;

    XslLine line;
    XslItem item;
    item.cells = {element, "left", "No"};
    if (Contains(label, "Sub Library Address") || Contains(label, "302 Address") ||
        Contains(label, "Vendor Address") || Contains(label, "Transfer Library Address")) {
        line.SetLabel(label);
        line.SetData(element);
        item.text = label;
        item.data = kAddressItem;
    } else if (label == "Blank Line" || label == "Horizontal Line") {
        line.SetLabel(label);
        item.cells = {label == "Blank Line" ? "blank-line" : "horizontal-line", "", "No"};
    } else if (label == "Generic Line") {
        // The marker text goes into the data and the label stays empty, which leaves the label
        // free for the user's own text.
        line.SetData("Generic Line");
        item.cells = {"generic-line", "", "No"};
    } else {
        line.SetLabel(label);
        line.SetData(element);
        line.SetType("left");
        item.text = label;
    }
    Insert(lines_.GetSize(), line, item);
    selected_ = 0;
}

// Adds twelve lines, four of each type. Their labels come from the ordinary lookup, and
// AddLineFromXml leaves the selection on row 0.
void XslSectionLines::AddFillerLines() {
    for (const char* t : {"<blank-line></blank-line>", "<horizontal-line></horizontal-line>",
                          "<generic-line></generic-line>"})
        for (int i = 0; i < 4; ++i) AddLineFromXml(t);
}

// Builds a marker or title in both forms, already checked, so it can go at the front without
// breaking the checked block. The cell texts matter: BeginEdit and LineButtons compare against
// them. Any kind not listed gives an End Split.
XslLine XslSectionLines::MakeStructural(XslLineKind kind, XslItem& item) const {
    XslLine line;
    line.SetChecked(1);
    item = XslItem{};
    item.data = kStructuralItem;
    item.check = true;
    switch (kind) {
        case XslLineKind::GridTitle:
            line.SetData("Grid Title");
            item.cells[0] = "Grid Title";
            break;
        case XslLineKind::StartSplit:
            line.SetLabel("Start Split");
            item.cells[0] = "start-split";
            break;
        case XslLineKind::RightSide:
            line.SetLabel("Right Side Fields:");
            item.cells[0] = "right-side-fields";
            break;
        default:
            line.SetLabel("End Split");
            item.cells[0] = "end-split";
            break;
    }
    return line;
}

// Turns the section into a grid by adding the title only; unlike SetGridKind it removes no lines
// and resets no types.
void XslSectionLines::InsertGridTitle() {
    columns_ = 3;
    kind_ = "grid";
    XslItem item;
    XslLine line = MakeStructural(XslLineKind::GridTitle, item);
    Insert(0, line, item);
    selected_ = 0;
}

void XslSectionLines::RemoveKind(XslLineKind kind, bool all) {
    for (int i = 0; i < lines_.GetSize();) {
        if (KindOfLine(lines_[i]) == kind) {
            // The next line slides into index i after a removal, so i advances only when nothing
            // was removed.
            Remove(i);
            if (!all)
                return;
        } else {
            ++i;
        }
    }
}

void XslSectionLines::SetKind(const std::string& kind) {
    // Choosing the present kind again must do nothing, because the grid and split setups insert
    // their title or markers without looking for existing ones. An unknown kind is ignored as
    // well.
    if (kind == kind_)
        return;
    if (kind == "free")
        SetFreeKind();
    else if (kind == "grid")
        SetGridKind();
    else if (kind == "split")
        SetSplitKind();
}

namespace {
// Types go back to "left" on a change of kind because the kinds offer different choices:
// "bib-info" exists for grid and split but not for free, "index" not for grid. The display flag is
// reset only on request, for the layouts with four columns.
void ResetTypes(XslLineArray& lines, std::vector<XslItem>& items, bool display) {
    for (int i = 0; i < lines.GetSize(); ++i) {
        lines[i].SetType("left");
        items[static_cast<std::size_t>(i)].cells[1] = "left";
        if (display) {
            lines[i].SetDisplay(0);
            items[static_cast<std::size_t>(i)].cells[2] = "No";
        }
    }
}
// Blank lines stand for the whole filler set here: SetGridKind removes all three filler types, so
// their absence after a grid means that the set has to be added again.
bool HasBlank(const XslLineArray& lines) {
    for (int i = 0; i < lines.GetSize(); ++i)
        if (KindOfLine(lines[i]) == XslLineKind::Blank)
            return true;
    return false;
}
}  // namespace

void XslSectionLines::SetFreeKind() {
    columns_ = 4;
    ResetTypes(lines_, items_, false);
    RemoveKind(XslLineKind::GridTitle, false);
    ResetTypes(lines_, items_, true);
    RemoveKind(XslLineKind::StartSplit, false);
    RemoveKind(XslLineKind::RightSide, false);
    RemoveKind(XslLineKind::EndSplit, false);
    if (!HasBlank(lines_))
        AddFillerLines();
    kind_ = "free";
    selected_ = lines_.GetSize() > 0 ? 0 : -1;
}

// A grid has no split markers and no filler lines, so these go completely and the title becomes
// row 0. Display flags are left alone, as the three-column layout does not show them.
void XslSectionLines::SetGridKind() {
    columns_ = 3;
    ResetTypes(lines_, items_, false);
    RemoveKind(XslLineKind::StartSplit, false);
    RemoveKind(XslLineKind::RightSide, false);
    RemoveKind(XslLineKind::EndSplit, false);
    RemoveKind(XslLineKind::Blank, true);
    XslItem item;
    XslLine title = MakeStructural(XslLineKind::GridTitle, item);
    Insert(0, title, item);
    RemoveKind(XslLineKind::Horizontal, true);
    RemoveKind(XslLineKind::Text, true);
    kind_ = "grid";
}

void XslSectionLines::SetSplitKind() {
    ResetTypes(lines_, items_, false);
    RemoveKind(XslLineKind::GridTitle, false);
    columns_ = 4;
    ResetTypes(lines_, items_, true);
    // The markers take rows 0, 1 and 2 in the order start, right side, end, which gives an empty
    // split. Lines that were checked before follow after End Split until the user moves them in.
    int at = 0;
    for (XslLineKind k : {XslLineKind::StartSplit, XslLineKind::RightSide, XslLineKind::EndSplit}) {
        XslItem item;
        XslLine line = MakeStructural(k, item);
        Insert(at++, line, item);
    }
    if (!HasBlank(lines_))
        AddFillerLines();
    kind_ = "split";
    selected_ = 0;
}

// --- Editing -------------------------------------------------------------------------------------

void XslSectionLines::SetItemCheck(int i, bool checked) {
    if (i < 0 || i >= lines_.GetSize())
        return;
    XslLineKind kind = KindOfLine(lines_[i]);
    // The title and split markers cannot be unticked; the tick is put back in both the row and the
    // line.
    if (kind == XslLineKind::GridTitle || IsSplitMarker(kind)) {
        items_[static_cast<std::size_t>(i)].check = true;
        lines_[i].SetChecked(1);
        return;
    }
    items_[static_cast<std::size_t>(i)].check = checked;
    // The line moves only when its state really changes, so a repeated report of the same tick
    // does not reorder the block.
    if ((lines_[i].Checked() != 0) != checked)
        MoveLineToCheckedBlock(i, checked);
}

void XslSectionLines::MoveLineToCheckedBlock(int i, bool b) {
    int n = lines_.CheckedCount();
    // Read before Remove, which may clamp the selection. No selection counts as one past the last
    // row.
    int s = selected_ < 0 ? static_cast<int>(items_.size()) : selected_;
    XslLine line = lines_[i];
    XslItem item = items_[static_cast<std::size_t>(i)];
    Remove(i);
    // n still includes a line that is being unticked. With three checked lines, unticking row 0
    // leaves two, and t = 2 makes it the first unchecked line; a newly ticked line goes to n, the
    // end of the block.
    int t = b ? n : n - 1;
    t = std::clamp(t, 0, lines_.GetSize());
    line.SetChecked(b ? 1 : 0);
    // The grid cells are the source for type and display here and overwrite what the line held.
    line.SetType(item.cells[1]);
    line.SetDisplay(item.cells[2] == "Yes" ? 1 : 0);
    item.check = b;
    Insert(t, line, item);
    // A ticked line becomes the selection. After unticking, the selection keeps its index if it
    // lies before t and otherwise goes up one: unticking the selected last of three checked lines
    // gives t = 2 and selects row 1.
    if (b)
        selected_ = t;
    else if (s < t)
        selected_ = s;
    else if (s == 0 && t == 0)
        selected_ = 0;
    else
        selected_ = s - 1;
    if (selected_ >= static_cast<int>(items_.size()))
        selected_ = static_cast<int>(items_.size()) - 1;
}

// The target index counts after the line has been taken out. Moving row 2 to 3 first lets old row
// 3 slide to 2, then inserts behind it. The moved line is always marked checked, so callers must
// keep the target inside the checked block.
void XslSectionLines::MoveLine(int from, int to) {
    if (from < 0 || from >= lines_.GetSize())
        return;
    XslLine line = lines_[from];
    XslItem item = items_[static_cast<std::size_t>(from)];
    Remove(from);
    to = std::clamp(to, 0, lines_.GetSize());
    line.SetChecked(1);
    line.SetType(item.cells[1]);
    line.SetDisplay(item.cells[2] == "Yes" ? 1 : 0);
    item.check = true;
    Insert(to, line, item);
    selected_ = to;
}

namespace {
int LeadingChecks(const std::vector<XslItem>& items) {
    int c = 0;
    while (c < static_cast<int>(items.size()) && items[static_cast<std::size_t>(c)].check) ++c;
    return c;
}
}  // namespace

// Swaps the selected line with the one above if both lie in the checked block. Nothing here
// protects the title or the marker order; LineButtons covers that by switching the button off.
void XslSectionLines::MoveUp() {
    int i = selected_;
    if (i < 0 || i >= lines_.GetSize())
        return;
    int c = LeadingChecks(items_);
    if (lines_[i].Checked() != 0 && i > 0 && c > 1)
        MoveLine(i, i - 1);
}

void XslSectionLines::MoveDown() {
    int i = selected_;
    if (i < 0 || i >= lines_.GetSize())
        return;
    // c counts the ticks shown in the grid, so c - 1 is the last row that belongs to the block and
    // a line there has nowhere lower to go.
    int c = LeadingChecks(items_);
    if (lines_[i].Checked() != 0 && i < c - 1 && c > 1)
        MoveLine(i, i + 1);
}

void XslSectionLines::SetStyle(int which, bool on) {
    if (selected_ < 0 || selected_ >= lines_.GetSize())
        return;
    XslLine& l = lines_[selected_];
    (which == 0 ? static_cast<void>(l.SetBold(on)) : which == 1 ? l.SetItalic(on) : l.SetUnderline(on));
}

// Searches the checked block only and returns -1 if the kind is not in it.
int XslSectionLines::FindInBlock(XslLineKind kind) const {
    int n = lines_.CheckedCount();
    for (int i = 0; i < n; ++i)
        if (KindOfLine(lines_[i]) == kind)
            return i;
    return -1;
}

XslLineButtons XslSectionLines::LineButtons() const {
    XslLineButtons b;
    if (items_.empty())
        return b;  // both move buttons off
    int s = selected_;
    if (s < 0 || s >= lines_.GetSize()) {
        b.unchanged = true;
        return b;
    }
    int n = lines_.CheckedCount();
    int S = FindInBlock(XslLineKind::StartSplit), R = FindInBlock(XslLineKind::RightSide),
        E = FindInBlock(XslLineKind::EndSplit);
    // Markers must stay in the order start, right side, end, so a marker cannot move onto a
    // neighbouring marker. With S = 0, a field at 1, R = 2 and E = 3, Start Split may go down and
    // Right Side up, but Right Side not down.
    if (R > 0 && E > 0 && (s == S || s == R || s == E)) {
        b.style = false;
        b.up = !((s == S && S == 0) || (s == R && R == S + 1) || (s == E && E == R + 1));
        b.down = !((s == E && E == n - 1) || (s == S && R == S + 1) || (s == R && E == R + 1));
        return b;
    }
    XslLineKind k = KindOfLine(lines_[s]);
    if (s < n && k != XslLineKind::Blank && k != XslLineKind::Horizontal && k != XslLineKind::GridTitle) {
        b.style = true;
        b.bold = lines_[s].Bold() != 0;
        b.italic = lines_[s].Italic() != 0;
        b.underline = lines_[s].Underline() != 0;
    }
    const auto& item0 = items_[0];
    if (items_[static_cast<std::size_t>(s)].cells[0] == "Grid Title") {
        b.up = b.down = false;
    } else if (s == 1 && item0.cells[0] == "Grid Title") {
        // The line below the title must not pass it. The title counts in n, so moving down needs
        // at least three checked lines.
        b.up = false;
        b.down = n > 2;
    } else if (s == 0 && n > 1) {
        b.up = false;
        b.down = true;
    } else if (n == s + 1 && n > 1) {
        b.up = true;
        b.down = false;
    } else if (s >= n || n <= 1) {
        b.up = b.down = false;
    } else {
        b.up = b.down = true;
    }
    return b;
}

void XslSectionLines::DoubleClick(int i) {
    if (i < 0 || i >= static_cast<int>(items_.size()))
        selected_ = static_cast<int>(items_.size()) - 1;
    else
        selected_ = i;
}

// Only checked lines other than the title can be dragged. The flag set here keeps BeginEdit from
// opening an editor during the drag.
bool XslSectionLines::DragQuery(int i) {
    if (i < 0 || i >= lines_.GetSize() || lines_[i].Checked() == 0 ||
        KindOfLine(lines_[i]) == XslLineKind::GridTitle)
        return false;
    dragging = true;
    return true;
}

// Judges a drop before Drop carries it out; t = -1 means that no row was hit, which Drop treats as
// the end of the block.
bool XslSectionLines::DropQuery(int f, int t) {
    bool ok = [&] {
        if (f < 0 || f >= lines_.GetSize())
            return false;
        int n = lines_.CheckedCount();
        int S = FindInBlock(XslLineKind::StartSplit), R = FindInBlock(XslLineKind::RightSide),
            E = FindInBlock(XslLineKind::EndSplit);
        bool isS = S >= 0 && f == S, isR = R >= 0 && f == R, isE = E >= 0 && f == E;
        // Dropping past the block puts the line last, which suits anything except the two markers
        // that need another one after them.
        if (t >= n && !isS && !isR)
            return true;
        if (isE && t == -1)
            return true;
        if ((isS || isR) && t == -1)
            return false;
        if (t == 0 && lines_.GetSize() > 0 && KindOfLine(lines_[0]) == XslLineKind::GridTitle)
            return false;
        // Row R itself is refused too: taking Start Split out moves Right Side up one, so
        // inserting at R would land behind it.
        if (isS && R >= 0 && t >= R)
            return false;
        if (isR && ((E >= 0 && t >= E) || (S >= 0 && t <= S)))
            return false;
        XslLineKind k = KindOfLine(lines_[f]);
        // Blank and horizontal lines are refused anywhere from Start Split to End Split, the
        // marker rows included: with S = 0 and E = 4, rows 0 to 4 are closed to them.
        if ((k == XslLineKind::Horizontal || k == XslLineKind::Blank) && S >= 0 && E >= 0 && S <= t && t <= E)
            return false;
        if (isE && R >= 0 && t <= R)
            return false;
        return true;
    }();
    // A refusal ends the drag state so that cells can be edited again; after an accepted drop the
    // flag stays set until Drop clears it.
    if (!ok)
        dragging = false;
    return ok;
}

void XslSectionLines::Drop(int f, int t) {
    if (f == t || f < 0 || f >= lines_.GetSize()) {
        dragging = false;
        return;
    }
    int c = lines_.CheckedCount();
    // Keeps the line inside the checked block: with four checked lines, a drop on empty space or
    // on row 6 becomes row 3.
    if (t == -1 || t >= c)
        t = c - 1;
    MoveLine(f, t);
    dragging = false;
}

// Returns the editor for a cell, or the untouched default when the cell cannot be edited. Column 0
// is the row text, and columns 1 to 3 map to cells[0] to cells[2]; the element name in column 1
// gets no editor.
XslCellEditor XslSectionLines::BeginEdit(int i, int column) const {
    XslCellEditor e;
    if (dragging || i < 0 || i >= lines_.GetSize())
        return e;
    const XslItem& item = items_[static_cast<std::size_t>(i)];
    const std::string& c1 = item.cells[0];
    if (c1 == "right-side-fields" || c1 == "start-split" || c1 == "end-split" || c1 == "horizontal-line" ||
        c1 == "blank-line")
        return e;
    // Row and line must both be checked, so unticked lines cannot be edited.
    if (!item.check || lines_[i].Checked() == 0)
        return e;
    XslLineKind k = KindOfLine(lines_[i]);
    if (column == 0) {
        e.kind = XslCellEditor::Edit;
        e.text = item.text;
    } else if (column == 3 && columns_ == 4 && k != XslLineKind::Text) {
        e.kind = XslCellEditor::Combo;
        e.choices = {"Yes", "No"};
        e.selected = lines_[i].Display() != 0 ? 0 : 1;
    } else if (column == 2) {
        // The title in a grid, and generic lines in the other kinds, have no type to choose.
        if (kind_ == "grid" ? k == XslLineKind::GridTitle : k == XslLineKind::Text)
            return e;
        e.kind = XslCellEditor::Combo;
        if (kind_ == "grid")
            e.choices = {"left", "right", "bib-info", "restart", "barcode", "check"};
        else if (kind_ == "split")
            e.choices = {"left", "right", "barcode", "index", "check", "bib-info", "restart"};
        else
            e.choices = {"left", "right", "barcode", "index", "check"};
        // A type missing from the list selects entry 1, which is "right" in all three lists.
        auto at = std::find(e.choices.begin(), e.choices.end(), lines_[i].Type());
        e.selected = at == e.choices.end() ? 1 : static_cast<int>(at - e.choices.begin());
    }
    return e;
}

// Writes the text to the line and the grid row together, so that a later move, which copies type
// and display from the cells, keeps the edit. In column 3 anything other than "Yes" clears the
// display flag.
void XslSectionLines::EndEdit(int i, int column, const std::string& text) {
    if (i < 0 || i >= lines_.GetSize())
        return;
    XslItem& item = items_[static_cast<std::size_t>(i)];
    if (column == 0) {
        lines_[i].SetLabel(text);
        item.text = text;
    } else if (column == 2) {
        lines_[i].SetType(text);
        item.cells[1] = text;
    } else if (column == 3) {
        lines_[i].SetDisplay(text == "Yes" ? 1 : 0);
        item.cells[2] = text;
    }
}

#pragma once
// The lines of one printout section in the form-format editor: which printout elements a
// section prints, in which order, style and field type. `XslSectionLines` holds a
// section's lines together with what its list shows of them (text, colour code and the
// three columns) and carries every editing rule; the editor's grid only mirrors it.
// User-interface thread only.
#include <array>
#include <string>
#include <vector>

class XslLine {
  public:
    virtual ~XslLine() = default;
    const std::string& Label() const { return label_; }
    const std::string& Data() const { return data_; }
    const std::string& Type() const { return type_; }
    int Display() const { return display_; }
    int Checked() const { return checked_; }
    int Bold() const { return bold_; }
    int Italic() const { return italic_; }
    int Underline() const { return underline_; }
    void SetLabel(std::string v) { label_ = std::move(v); }
    void SetData(std::string v) { data_ = std::move(v); }
    void SetType(std::string v) { type_ = std::move(v); }
    void SetDisplay(int v) { display_ = v; }
    void SetChecked(int v) { checked_ = v; }
    void SetBold(int v) { bold_ = v; }
    void SetItalic(int v) { italic_ = v; }
    void SetUnderline(int v) { underline_ = v; }

  private:
    std::string label_, data_, type_;
    int display_ = 0, checked_ = 0, bold_ = 0, italic_ = 0, underline_ = 0;
};

class XslLineArray {
  public:
    void Append(const XslLine& line) { lines_.push_back(line); }
    void InsertAt(int i, const XslLine& line) { lines_.insert(lines_.begin() + i, line); }
    void RemoveAt(int i) { lines_.erase(lines_.begin() + i); }
    XslLine& operator[](int i) { return lines_[static_cast<std::size_t>(i)]; }
    const XslLine& operator[](int i) const { return lines_[static_cast<std::size_t>(i)]; }
    int GetSize() const { return static_cast<int>(lines_.size()); }
    // The lines from the first on, as long as they are checked.
    int CheckedCount() const;

  private:
    std::vector<XslLine> lines_;
};

// What a line is, told from its data first and only then from its label, so that a typed
// label never turns a line into another kind.
enum class XslLineKind { Data, Address, Blank, Horizontal, Text, GridTitle, StartSplit, RightSide, EndSplit };
XslLineKind KindOfLine(const XslLine& line);
bool IsSplitMarker(XslLineKind kind);

// Colour codes of list items.
constexpr int kStructuralItem = 99999;
constexpr int kAddressItem = 99998;

// One entry of the server's field label table.
struct XslFieldLabel {
    std::string key, label;
};
// Reads a label file (UTF-8): keys in characters 1-32, labels in 34-233. Whole lines of
// any length are read; a missing file gives an empty table.
std::vector<XslFieldLabel> ReadFieldLabels(const std::string& path);

// A list item as the grid shows it.
struct XslItem {
    std::string text;                  // column 0
    int data = 0;                      // colour code
    std::array<std::string, 3> cells;  // columns 1 to 3
    bool check = false;
};

// A cell editor to open, as the rules allow.
struct XslCellEditor {
    enum Kind { None, Edit, Combo } kind = None;
    std::string text;                  // the edit's text
    std::vector<std::string> choices;  // the combo's choices
    int selected = -1;
};

// Which of the move buttons and style boxes are usable; `unchanged` when no line is
// selected, so the states stay as they are.
struct XslLineButtons {
    bool unchanged = false;
    bool up = false, down = false, style = false;
    bool bold = false, italic = false, underline = false;
};

class XslSectionLines {
  public:
    explicit XslSectionLines(const std::vector<XslFieldLabel>* labels = nullptr) : labels_(labels) {}

    const XslLineArray& Lines() const { return lines_; }
    XslLineArray& Lines() { return lines_; }
    const std::vector<XslItem>& Items() const { return items_; }
    const std::string& Kind() const { return kind_; }
    int ColumnCount() const { return columns_; }
    int Selected() const { return selected_; }
    void Select(int i) { selected_ = i; }
    bool dragging = false;

    // Building.
    void InitFreeColumns() { columns_ = 4; }
    void AddLineFromXml(const std::string& text);
    void AddFillerLines();
    void InsertGridTitle();
    void SetKind(const std::string& kind);
    void SetFreeKind();
    void SetGridKind();
    void SetSplitKind();

    // Editing.
    void SetItemCheck(int i, bool checked);
    void MoveLineToCheckedBlock(int i, bool checked);
    void MoveLine(int from, int to);
    void MoveUp();
    void MoveDown();
    void SetStyle(int which, bool on);  // 0 bold, 1 italic, 2 underline
    XslLineButtons LineButtons() const;
    void DoubleClick(int i);
    bool DragQuery(int i);
    bool DropQuery(int from, int to);
    void Drop(int from, int to);
    XslCellEditor BeginEdit(int i, int column) const;
    void EndEdit(int i, int column, const std::string& text);

  private:
    void Insert(int i, const XslLine& line, const XslItem& item);
    void Remove(int i);
    void RemoveKind(XslLineKind kind, bool all);
    int FindInBlock(XslLineKind kind) const;
    XslLine MakeStructural(XslLineKind kind, XslItem& item) const;

    const std::vector<XslFieldLabel>* labels_;
    XslLineArray lines_;
    std::vector<XslItem> items_;
    std::string kind_ = "free";
    int columns_ = 4;
    int selected_ = -1;
};

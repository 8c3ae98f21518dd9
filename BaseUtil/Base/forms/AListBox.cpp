/*
 * Runs an owner-drawn list box whose lines are strings that carry their own column layout, with a
 * key text behind the columns. lines_ holds the lines in step with the control's items, index for
 * index, so adding or removing one changes both. PlaceCells finds a line's columns, and LayoutCell
 * breaks, measures and draws one cell's text. With a service request bound, drawing a line not
 * loaded yet posts a fetch message, and StoreFetched puts the page's lines and heights in. A
 * header window above the list, when there is one, sets the column places. CreateList comes first,
 * then Initialize.
 */
#include "forms/AListBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "forms/BidiText.h"
#include "forms/ColumnSets.h"
#include "forms/ListBoxHeader.h"
#include "forms/fields/TextConversions.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/ImageFiles.h"
#include "platform/win/Keys.h"
#include "platform/win/ListHeights.h"
#include "platform/win/Styles.h"
#include "printtemp/DefaultPrintConfig.h"
#include "printtemp/PrintManagerTempNames.h"
#include "requests/ServiceRequest.h"

using vorla::win::Color;
using vorla::win::DrawContext;
using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Point;
using vorla::win::Rect;
using vorla::win::WParam;
namespace msg = vorla::win::msg;
namespace style = vorla::win::style;

namespace {

// The two hooks are function statics made on first use, so a setter that runs while other globals
// are still being constructed finds its hook ready.
PrintHtmlFileHook& PrintHook() {
    static PrintHtmlFileHook hook;
    return hook;
}
HeaderConfigHook& ConfigHook() {
    static HeaderConfigHook hook;
    return hook;
}

// In UTF-16 units, not bytes: LayoutCell drops what lies beyond, which bounds the work of one
// measure or paint.
constexpr std::size_t kMaxCellUnits = 5000;
constexpr std::size_t kMaxWidthsKey = 103;

// "rrr,ggg,bbb"; a value of another length is the default.
Color ParseColour(const std::string& v) {
    // Each part is three characters at offsets 0, 4 and 8, so "153,204,255" gives 153, 204 and
    // 255, and small numbers need their leading zeros, as in "000,000,128". The mask keeps the low
    // byte: "300" becomes 44.
    auto part = [&v](std::size_t at) {
        return static_cast<unsigned>(std::atoi(v.substr(at, 3).c_str())) & 0xFFu;
    };
    if (v.size() != 11) {
        return 0;
    }
    return vorla::win::Rgb(part(0), part(4), part(8));
}

// A setting of the wrong length is replaced by this key's default before parsing; ParseColour
// alone would turn it into 0, which is black.
Color ReadColour(std::string_view key, std::string_view def) {
    std::string value;
    ReadCommonSetting("TextListBox", key, def, value, 12, 11, 1);
    if (value.size() != 11) {
        value = std::string(def);
    }
    return ParseColour(value);
}

bool ReadFlag(std::string_view section, std::string_view key) {
    std::string value;
    ReadCommonSetting(section, key, "N", value, 2, 1, 1);
    return value == "Y" || value == "y";
}

// The coordinates are signed 16-bit halves. Left of the window or above it, as happens under mouse
// capture, they are negative: 0xFFFB must read as -5, not as 65531.
int XOf(LParam l) {
    return static_cast<short>(l & 0xFFFF);
}
int YOf(LParam l) {
    return static_cast<short>((l >> 16) & 0xFFFF);
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.pop_back();
    }
    return s;
}

bool IsBlankText(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The search goes on behind the inserted text, so a replacement is not searched again: "###" with
// "##" turned into "<br>" gives "<br>#". `from` must not be empty, since an empty pattern is found
// at every position and the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

// Escapes the whole text, however long (markup in server text stays text).
std::string EscapeXml(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The buffer is one byte longer than the input. The result of SanitizeUtf8 is taken as the new
// length, and a negative one gives an empty string.
std::string Sanitized(std::string_view s) {
    std::string out(s.size() + 1, '\0');
    int n = SanitizeUtf8(s.data(), static_cast<int>(s.size()), out.data());
    out.resize(static_cast<std::size_t>(std::max(0, n)));
    return out;
}

}  // namespace

void SetPrintHtmlFileHook(PrintHtmlFileHook hook) {
    PrintHook() = std::move(hook);
}
void SetHeaderConfigHook(HeaderConfigHook hook) {
    ConfigHook() = std::move(hook);
}
// Without a hook the answer is a default HeaderConfigAnswer.
HeaderConfigAnswer RunHeaderConfig(const HeaderConfigRequest& request) {
    return ConfigHook() ? ConfigHook()(request) : HeaderConfigAnswer{};
}

// Builds a complete one-column line that is stored and drawn like a line from the server. The
// length field 0048 counts itself (4), the width (3), the font and colour codes (6) and the text:
// 29 characters and a six-digit number make 35, and 13 + 35 = 48. A change of the wording needs a
// new length.
std::string FetchFailureLine(int lineNumber) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "001L0048100L01C01Error retrieving line number %.6d", lineNumber);
    return buffer;
}

// The name is cell text that PicturePath puts behind a directory, so it may only name one file
// there. Separators, a colon, control characters and ".." anywhere refuse it, even in "a..b.bmp".
// The cast to unsigned char keeps UTF-8 bytes from 0x80 up, which can be negative as char, from
// counting as control characters.
bool IsPlainPictureName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// --- Construction and set-up ------------------------------------------------------------------

const vorla::win::MessageMap& AListBox::ClassMessageMap() {
    using vorla::win::MapMessage;
    // The three kList messages let list work be asked for by message: RequestFetch posts
    // kListFetchLines from a paint, and ApplyHeaderFormat sends kListRemeasure once the columns
    // have changed.
    static const vorla::win::MessageMap map{
        &Window::ClassMessageMap(),
        {
            MapMessage(msg::KeyDown, &AListBox::OnKeyDown),
            MapMessage(msg::VScroll, &AListBox::OnVScroll),
            MapMessage(msg::LButtonDown, &AListBox::OnLButtonDown),
            MapMessage(msg::RButtonDown, &AListBox::OnRButtonDown),
            MapMessage(msg::RButtonUp, &AListBox::OnRButtonUp),
            MapMessage(msg::KillFocus, &AListBox::OnKillFocus),
            MapMessage(msg::CaptureChanged, &AListBox::OnCaptureLost),
            MapMessage(msg::Size, &AListBox::OnSize),
            MapMessage(msg::Move, &AListBox::OnMove),
            MapMessage(msg::ShowWindow, &AListBox::OnShowWindow),
            MapMessage(msg::Destroy, &AListBox::OnDestroy),
            MapMessage(msg::Timer, &AListBox::OnTimer),
            MapMessage(kListFetchLines, &AListBox::OnFetchMessage),
            MapMessage(kListFetchLinesQuiet, &AListBox::OnFetchQuietMessage),
            MapMessage(kListRemeasure, &AListBox::OnRemeasure),
        }};
    return map;
}

// Makes no window yet. The information style is not used inside an ABaseDialog, and a list in that
// style that is not a selection list gets no header at all, since CreateHeader tests
// headerEnabled_. InitLines comes last because the margin it computes depends on selectionList_.
AListBox::AListBox(vorla::win::Window* parent, int id, bool limitToThreeLines, bool selectionList)
    : parent_(parent), id_(id), limitToThreeLines_(limitToThreeLines), selectionList_(selectionList) {
    infoListStyle_ = IsInfoListStyle() && dynamic_cast<ABaseDialog*>(parent) == nullptr;
    if (!selectionList_ && infoListStyle_) {
        headerEnabled_ = false;
    }
    combinedChars_ = ReadFlag("Main", "CombinedCharSupported");
    InitLines();
}

// The header is a child of the list's parent, not of the list, so it does not go down with the
// list's window and has to be destroyed here. The window tests cover the case that the parent has
// already destroyed them.
AListBox::~AListBox() {
    if (tip_ && tip_->IsWindow()) {
        tip_->Destroy();
    }
    if (header_ && header_->IsWindow()) {
        header_->Destroy();
    }
}

// Variable owner drawing lets each line have its own height, which the control asks for through
// MeasureItem. Initialize makes the header and the tip only when this window exists.
bool AListBox::CreateList(const Rect& rect, std::uint32_t extraStyle) {
    // The scroll bar stays, disabled while everything fits, so the columns never move.
    std::uint32_t s = style::Child | style::Visible | style::Border | style::VScroll | style::ListNotify |
                      style::ListOwnerDrawVariable | style::ListHasStrings | style::ListDisableNoScroll | extraStyle;
    return Create("listbox", "", s, rect, parent_, id_);
}

// Touches only the members, not the control's items; FreeLines is the method that empties both.
// List mode 4 blocks neither Home nor End in OnKeyDown. The margin of 2 exists only in a selection
// list with CopyFromList, where DrawLine needs room for the frame around a line with a selected
// cell.
void AListBox::InitLines() {
    cellLine_ = cellColumn_ = -1;
    listMode_ = 4;
    lines_.clear();
    lines_.reserve(kInitialSlots);
    capacity_ = kInitialSlots;
    colourCache_.clear();
    bitmapCache_.clear();
    bound_ = nullptr;
    fetching_ = false;
    pendingFetches_.clear();
    copyFromList_ = ReadFlag("TextListBox", "CopyFromList");
    margin_ = (selectionList_ && copyFromList_) ? 2 : 0;
}

// The colours come first because the lines are measured and drawn with these settings. On a first
// call the bound lines go in before the header exists, so AddLine builds no blank header from
// them. The tip is made once and kept over later calls.
void AListBox::Initialize() {
    LoadColors();
    if (bound_ != nullptr) {
        FillFromOwner();
    }
    CreateHeader();
    if (!tip_ && IsWindow()) {
        tip_ = std::make_unique<TextListTip>(this, 0, true, 400);
    }
}

// May be called again when the settings change. Both caches are emptied first, or ColourOf and
// PictureHeight would go on answering with the old values. With a window present the items are
// then built anew and redrawn.
void AListBox::LoadColors() {
    colourCache_.clear();
    bitmapCache_.clear();
    bgColor_ = ReadColour(IsInfoList() ? "InfoListBgColor" : "BgColor", "255,255,255");
    secondaryBg_ = ReadColour("SecondaryBgColor", "153,204,255");
    focusBg_ = ReadColour("FocusBgColor", "000,000,128");
    focusFg_ = ReadColour("FocusFgColor", "255,255,255");
    focusHighlightBg_ = ReadColour("FocusHighlightBgColor", "000,000,192");
    focusHighlightFg_ = ReadColour("FocusHighlightFgColor", "255,255,255");
    highlightBg_ = ReadColour("HighlightBgColor", "192,192,192");
    highlightFg_ = ReadColour("HighlightFgColor", "255,255,255");
    printSetup_ = ReadFlag("TextListBox", "PrintSetup");
    if (IsWindow()) {
        RebuildItems();
        SetBackColor(bgColor_);
        Invalidate();
    }
}

// One item per stored line again, so that every line is measured anew with what
// the settings say now; the selection and the top line stay.
void AListBox::RebuildItems() {
    const int count = GetCount();
    if (count == 0) {
        return;
    }
    // The top line and the selection are read before ResetContent, which drops both in the
    // control; lines_ is not touched by it.
    const int top = GetTopIndex();
    const bool multiple = IsMultipleSelection();
    std::vector<int> selected;
    if (multiple) {
        selected = GetSelItems();
    } else if (int current = GetCurSel(); current >= 0) {
        selected.push_back(current);
    }
    ResetContent();
    for (int i = 0; i < count; ++i) {
        AddString(ItemString(LineAt(i)));
    }
    for (int index : selected) {
        if (multiple) {
            SetSel(index, true);
        } else {
            SetCurSel(index);
        }
    }
    // The top line is restored after the selection, because selecting an item can scroll the list
    // to it.
    SetTopIndex(std::max(0, top));
}

// The header is a window of its own and must be enabled or disabled together with the list. A
// redraw is needed only on a real change, since DrawLine picks other colours for a grayed list.
void AListBox::SetGrayed(bool grayed) {
    bool changed = grayed != grayed_;
    grayed_ = grayed;
    Enable(!grayed);
    if (header_ && header_->IsWindow()) {
        header_->Enable(!grayed);
    }
    if (changed) {
        Invalidate();
    }
}

bool AListBox::IsInfoList() const {
    return infoListStyle_ && !selectionList_;
}

// --- Lines -------------------------------------------------------------------------------------

bool AListBox::HasEntry(int index) const {
    // Both counts are tested because they differ for a moment: AddLine stores the entry before the
    // control has the item, and DeleteLine removes it before the control does. An empty slot
    // counts as a line only while a request is bound; there it stands for a placeholder.
    return index >= 0 && index < GetCount() && static_cast<std::size_t>(index) < lines_.size() &&
           (lines_[static_cast<std::size_t>(index)] != nullptr || bound_ != nullptr);
}

// All empty slots of a bound list share one static placeholder, so a set of many thousand unloaded
// lines costs no entry for each. It is const: whoever wants to write must use Entry.
const ListLineEntry* AListBox::EntryAt(int index) const {
    if (!HasEntry(index)) {
        return nullptr;
    }
    if (const ListLineEntry* entry = lines_[static_cast<std::size_t>(index)].get()) {
        return entry;
    }
    static const ListLineEntry placeholder{std::string(kPlaceholderLine), {}, false, 0};
    return &placeholder;
}

// Gives an empty slot an entry of its own before handing out a pointer that can be written
// through. Otherwise a value set on one placeholder would show on all of them.
ListLineEntry* AListBox::Entry(int index) {
    if (!HasEntry(index)) {
        return nullptr;
    }
    auto& slot = lines_[static_cast<std::size_t>(index)];
    if (slot == nullptr) {
        slot = std::make_unique<ListLineEntry>(ListLineEntry{std::string(kPlaceholderLine), {}, false, 0});
    }
    return slot.get();
}

// Doubles the capacity and holds it to kMaxLines. With a limit of 100000, 40000 grows to 80000,
// and 80000 goes straight to 100000, because 160000 is too many. False comes back only at the
// limit, and the callers then refuse the line.
bool AListBox::GrowTable() {
    if (capacity_ >= kMaxLines) {
        return false;
    }
    capacity_ = capacity_ * 2 > kMaxLines - 2 ? kMaxLines : capacity_ * 2;
    lines_.reserve(static_cast<std::size_t>(capacity_));
    return true;
}

// The control keeps just the first character of the first cell. The column count and the character
// after it take 4 places, the length 4, the width 3 and the codes 6, so the text starts at offset
// 17. A line of fewer than 18 characters has no such character, and a bound list stores no text in
// the control.
std::string AListBox::ItemString(std::string_view line) const {
    if (bound_ != nullptr || line.size() < 18) {
        return {};
    }
    return std::string(line.substr(17, 1));
}

// Copies both the text and the data, so the caller's buffers may go afterwards. `index` must lie
// between 0 and the size of the table; the entries from there on move up by one. A null pointer or
// a length of 0 or less leaves the line without data.
void AListBox::StoreLine(int index, std::string_view line, const void* data, int dataLength) {
    auto entry = std::make_unique<ListLineEntry>();
    entry->text = std::string(line);
    if (data != nullptr && dataLength > 0) {
        const char* bytes = static_cast<const char*>(data);
        entry->data.assign(bytes, bytes + dataLength);
        entry->hasData = true;
    }
    lines_.insert(lines_.begin() + index, std::move(entry));
}

// Returns the new index or kListBoxError. The entry is stored before AddString because the control
// asks for the new item's height during that call, and MeasureLine reads the text from lines_.
// When AddString fails the entry comes out again, so table and control keep the same count.
int AListBox::AddLine(std::string_view line, const void* data, int dataLength) {
    int count = GetCount();
    // A full table of 100000 refuses the line: nothing is dropped or overwritten.
    if (count >= capacity_ && !GrowTable()) {
        return kListBoxError;
    }
    bool first = count == 0;
    StoreLine(count, line, data, dataLength);
    int index = AddString(ItemString(line));
    if (index < 0) {
        lines_.erase(lines_.begin() + count);
        return kListBoxError;
    }
    // An empty column list is what ResetHeader leaves behind. The first line then supplies the
    // column widths, under blank titles.
    if (first && header_ && header_->Columns().empty()) {
        BuildBlankHeader(line);
    }
    return index;
}

// An index equal to the count appends. An index outside that range gives -1, while a full table or
// a refusal by the control gives kListBoxError. As in AddLine, the entry goes in before the
// control measures the item and comes out again on failure.
int AListBox::InsertLine(std::string_view line, int index, const void* data, int dataLength) {
    int count = GetCount();
    if (index < 0 || index > count) {
        return -1;
    }
    if (count >= capacity_ && !GrowTable()) {
        return kListBoxError;
    }
    bool first = count == 0;
    StoreLine(index, line, data, dataLength);
    int at = InsertString(index, ItemString(line));
    if (at < 0) {
        lines_.erase(lines_.begin() + index);
        return kListBoxError;
    }
    if (first && header_ && header_->Columns().empty()) {
        BuildBlankHeader(line);
    }
    return at;
}

// The entry goes before the control's item, so whatever the control asks during DeleteString
// already finds the remaining lines at their new indices.
int AListBox::DeleteLine(int index) {
    int count = GetCount();
    if (index < 0 || index >= count) {
        return -1;
    }
    lines_.erase(lines_.begin() + index);
    if (cellLine_ == index) {
        CancelCellSelection();
    }
    return DeleteString(index);
}

// Forgets the queued fetch ranges too, so the next paint can queue fetches for new lines at the
// same indices. A fetch message still under way does no harm to the order of things: OnFetchLines
// tests its index and the line's state again on arrival.
void AListBox::FreeLines() {
    lines_.clear();
    cellLine_ = cellColumn_ = -1;
    pendingFetches_.clear();
    ResetContent();
}

// A missing line gives an empty string. The reference stays good while other lines are inserted,
// since the entries are held by pointer, but it ends when its own line is deleted or replaced by a
// fetch.
const std::string& AListBox::LineAt(int index) const {
    static const std::string empty;
    const ListLineEntry* entry = index < 0 ? nullptr : EntryAt(index);
    return entry != nullptr ? entry->text : empty;
}

// The slots are read directly because LineAt asks the control for its count on each call, which
// adds up over a full table. The number of lines is taken once before the loop, so `visit` must
// not add or delete lines.
void AListBox::ForEachLine(const std::function<void(int, const std::string&)>& visit) const {
    const int count = std::min(GetCount(), static_cast<int>(std::min<std::size_t>(lines_.size(), INT32_MAX)));
    for (int i = 0; i < count; ++i) {
        if (const ListLineEntry* entry = lines_[static_cast<std::size_t>(i)].get()) {
            visit(i, entry->text);
        } else {
            visit(i, LineAt(i));  // a placeholder, or nothing
        }
    }
}

// Copies the whole line with its column format, where GetLineText gives only the key text behind
// the columns. Both leave the line's value in currentValue_, but only this one sets it to 0 when
// there is no such line.
int AListBox::SelectLine(std::string& buffer, int index) {
    if (index < 0 || !HasEntry(index)) {
        currentValue_ = 0;
        return 0;
    }
    buffer = EntryAt(index)->text;
    currentValue_ = EntryAt(index)->value;
    return 1;
}

int AListBox::GetLineText(std::string& buffer, int index) {
    if (index < 0 || !HasEntry(index)) {
        return 0;
    }
    buffer = std::string(SkipLineFormat(EntryAt(index)->text));
    currentValue_ = EntryAt(index)->value;
    return 1;
}

// Returns 1 for a line without data too, with an empty buffer and a length of 0; 0 means that
// there is no such line.
int AListBox::GetLineData(std::vector<char>& buffer, int& length, int index) {
    if (index < 0 || !HasEntry(index)) {
        return 0;
    }
    const ListLineEntry& e = *EntryAt(index);
    buffer = e.data;
    length = static_cast<int>(e.data.size());
    currentValue_ = e.value;
    return 1;
}

// Returns -1 for no such line, 0 when null cleared the data and 1 when data was stored. Unlike
// StoreLine, a pointer with length 0 counts as data here. On a placeholder the data lasts only
// until a fetch replaces the entry.
int AListBox::SetLineData(const void* data, int length, int index) {
    if (index < 0 || !HasEntry(index)) {
        return -1;
    }
    ListLineEntry& e = *Entry(index);
    e.data.clear();
    e.hasData = false;
    if (data == nullptr) {
        return 0;
    }
    const char* bytes = static_cast<const char*>(data);
    e.data.assign(bytes, bytes + std::max(0, length));
    e.hasData = true;
    return 1;
}

// A value other than 0 makes DrawLine show the line highlighted, hence the redraw. A fetch that
// replaces the entry sets the value back to 0.
int AListBox::SetLineValue(int index, int value) {
    if (index < 0 || !HasEntry(index)) {
        return -1;
    }
    Entry(index)->value = value;
    Invalidate();
    return 1;
}

void AListBox::ResetLineValues() {
    for (auto& e : lines_) {
        if (e) {
            e->value = 0;
        }
    }
    Invalidate();
}

int AListBox::GetFirstSelected() const {
    if (IsMultipleSelection()) {
        std::vector<int> sel = GetSelItems();
        return sel.empty() ? -1 : sel.front();
    }
    return GetCurSel();
}

// The style keeps a disabled bar on show, so its presence says nothing and the range has to be
// compared. Positions count from 0: with 10 units max is 9, so a page of 10 shows them all (9 <
// 10), while a page of 9 leaves something to scroll.
bool AListBox::HasScrollBar() const {
    vorla::win::ScrollInfo info = GetScrollInfo(true);
    return info.max > 0 && info.max >= info.page;
}

// An empty list has no item to ask for its width, so a measuring line is put in for the moment and
// taken out again.
int AListBox::GetLineWidth() {
    if (GetCount() == 0) {
        AddLine(kMeasuringLine);
        int width = GetItemRect(0).Width();
        DeleteLine(0);
        return width;
    }
    return GetItemRect(0).Width();
}

// Goes by the text, not by the slot: a line is a placeholder when its first cell begins with
// kPlaceholderMark, whether it has an entry of its own or not. Here and in the other users of
// ParseLineFormat, `tag` is the offset of the six code characters and `tail` counts them and the
// text, so the text starts at tag + 6 and has tail - 6 characters.
bool AListBox::IsEmptyLine(int index) const {
    const std::string& line = LineAt(index);
    int tail = 0;
    float l = 0, r = 0;
    int tag = ParseLineFormat(line, 0, tail, l, r);
    if (tag < 0) {
        return false;
    }
    std::string_view text =
        std::string_view(line).substr(static_cast<std::size_t>(tag) + 6, static_cast<std::size_t>(tail - 6));
    return text.substr(0, kPlaceholderMark.size()) == kPlaceholderMark;
}

// --- Measuring and drawing -----------------------------------------------------------------------

int AListBox::HeaderWidth() const {
    // The scroll bar's width is taken off even when nothing scrolls, because the bar stays on
    // show.
    return IsWindow() ? std::max(0, WindowRect().Width() - kScrollBarWidth) : 0;
}

// Gives the places of the cells to be shown, relative to the line's left edge and 5 pixels in from
// each side of the column. Without a header the line's own shares decide: at width 400, a column
// from 0.25 to 0.5 runs from 105 to 195. In a narrow column right may lie left of left, so callers
// hold the width to at least 1.
std::vector<AListBox::CellPlace> AListBox::PlaceCells(std::string_view line, int width) const {
    std::vector<CellPlace> cells;
    int n = GetLineColumnCount(line);
    bool useHeader = header_ && header_->IsWindow() && !header_->Columns().empty();
    for (int i = 0; i < n; ++i) {
        int tail = 0;
        float l = 0, r = 0;
        int tag = ParseLineFormat(line, i, tail, l, r);
        if (tag < 0) {
            break;
        }
        CellPlace c;
        c.column = i;
        if (useHeader) {
            const auto& cols = header_->Columns();
            if (i >= static_cast<int>(cols.size()) || cols[static_cast<std::size_t>(i)].hidden) {
                continue;
            }
            // Hidden columns have no header item, so the item number counts only the shown columns
            // before this one. With column 1 hidden, column 2 is item 1. Cells beyond the header's
            // last column are not shown.
            int item = 0;
            for (int k = 0; k < i; ++k) {
                item += cols[static_cast<std::size_t>(k)].hidden ? 0 : 1;
            }
            Rect ir = header_->GetItemRect(item);
            c.left = ir.left + 5;
            c.right = ir.right - 5;
        } else {
            if (r - l <= 0.0f) {
                continue;
            }
            c.left = static_cast<int>(l * static_cast<float>(width)) + 5;
            c.right = static_cast<int>(r * static_cast<float>(width)) - 5;
        }
        // The codes "L01C01" give the font code "01" and the colour code "C01". In place of the
        // codes, "bitmap" marks a cell whose text is the name of a picture.
        std::string_view six = line.substr(static_cast<std::size_t>(tag), 6);
        c.picture = six == "bitmap";
        c.fontCode = std::string(line.substr(static_cast<std::size_t>(tag) + 1, 2));
        c.colourCode = std::string(line.substr(static_cast<std::size_t>(tag) + 3, 3));
        c.textOffset = tag + 6;
        c.textLength = tail - 6;
        cells.push_back(std::move(c));
    }
    return cells;
}

std::string AListBox::PicturePath(std::string_view name) const {
    if (!IsPlainPictureName(name)) {
        return {};
    }
    std::string path;
    if (!MakeCommonPath(path, {"bmp", name})) {
        return {};
    }
    return path;
}

// A height of 0 is cached as well, so a name that gives no picture is not looked up again at each
// measure until LoadColors empties the cache.
int AListBox::PictureHeight(std::string_view name) {
    for (const auto& [cached, height] : bitmapCache_) {
        if (cached == name) {
            return height;
        }
    }
    std::string path = PicturePath(name);
    int height = path.empty() ? 0 : vorla::win::ImageFileSize(path).cy;
    // Past the cache's ten places each picture is read on its own, so every cell shows its own.
    if (static_cast<int>(bitmapCache_.size()) < kBitmapCacheSize) {
        bitmapCache_.emplace_back(std::string(name), height);
    }
    return height;
}

// The picture is drawn at its own size from the cell's top left corner; it is not scaled to the
// column.
void AListBox::DrawPicture(DrawContext& dc, std::string_view name, Point at) {
    std::string path = PicturePath(name);
    if (path.empty() || PictureHeight(name) <= 0) {
        return;
    }
    vorla::win::Size s = vorla::win::ImageFileSize(path);
    dc.DrawImageFile(path, Rect{at.x, at.y, at.x + s.cx, at.y + s.cy});
}

// The code "C01" reads the setting "ColorC01", with black as the default. Once the cache is full,
// further codes still get their colour but are read from the settings each time.
Color AListBox::ColourOf(std::string_view code) {
    for (const auto& [cached, colour] : colourCache_) {
        if (cached == code) {
            return colour;
        }
    }
    Color colour = ReadColour("Color" + std::string(code), "000,000,000");
    if (static_cast<int>(colourCache_.size()) < kColourCacheSize) {
        colourCache_.emplace_back(std::string(code), colour);
    }
    return colour;
}

namespace {

// Packs the two characters into one number, so "01" gives 0x3031. A shorter code gives 0. CharKey
// puts the character above these 16 bits: U+0416 in font "01" is 0x04163031.
std::uint16_t FontCodeKey(std::string_view fontCode) {
    return fontCode.size() >= 2 ? static_cast<std::uint16_t>(
                                      (static_cast<unsigned>(static_cast<unsigned char>(fontCode[0])) << 8) |
                                      static_cast<unsigned char>(fontCode[1]))
                                : 0;
}

std::uint64_t CharKey(std::string_view fontCode, char32_t ch) {
    return (static_cast<std::uint64_t>(ch) << 16) | FontCodeKey(fontCode);
}

constexpr char32_t kTableChars = 128;

}  // namespace

// The last table used is tried first, since the characters of a cell share one font code and come
// in long runs. Find passes false for `make`, so that a mere lookup adds no table.
AListBox::CharExtents::Table* AListBox::CharExtents::TableOf(std::uint16_t code, bool make) {
    if (last_ < tables_.size() && tables_[last_].code == code) {
        return &tables_[last_];
    }
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i].code == code) {
            last_ = i;
            return &tables_[i];
        }
    }
    if (!make) {
        return nullptr;
    }
    tables_.emplace_back();
    tables_.back().code = code;
    last_ = tables_.size() - 1;
    return &tables_.back();
}

// Characters below 128 have a fixed place in their font's table, with a flag that tells a stored
// size from an unset one; the others go through a map. The pointer leads into the cache itself,
// and the callers copy the size at once.
const vorla::win::Size* AListBox::CharExtents::Find(std::string_view fontCode, char32_t ch) {
    if (ch < kTableChars) {
        const Table* t = TableOf(FontCodeKey(fontCode), false);
        return t != nullptr && t->known[ch] ? &t->sizes[ch] : nullptr;
    }
    auto it = others_.find(CharKey(fontCode, ch));
    return it != others_.end() ? &it->second : nullptr;
}

void AListBox::CharExtents::Store(std::string_view fontCode, char32_t ch, vorla::win::Size size) {
    if (ch < kTableChars) {
        Table* t = TableOf(FontCodeKey(fontCode), true);
        t->sizes[ch] = size;
        t->known[ch] = true;
        return;
    }
    others_.emplace(CharKey(fontCode, ch), size);
}

// The font is selected even when the size is already known, because LayoutCell draws the character
// right after this call with whatever font the context holds.
vorla::win::Size AListBox::CharExtent(DrawContext& dc, std::string_view fontCode, char32_t ch,
                                      std::u16string_view units) {
    if (const vorla::win::Size* known = charCache_.Find(fontCode, ch)) {
        fonts_.SelectFont(dc, "ListBox", combinedChars_ ? std::string_view() : fontCode, static_cast<int>(ch),
                          0);
        return *known;
    }
    fonts_.SelectFont(dc, "ListBox", combinedChars_ ? std::string_view() : fontCode, static_cast<int>(ch), 0);
    vorla::win::Size s = GetTextExtentShaped(dc, units);
    charCache_.Store(fontCode, ch, s);
    return s;
}

// Without a context it opens the window's own and only measures, whatever `draw` says. With no
// window to ask, the answer is both margins and one pixel: 5 for a margin of 2.
int AListBox::LayoutCellText(int width, std::string_view fontCode, std::string_view text, int x, int y,
                             DrawContext* dc, bool draw, Color color, bool tipRules) {
    std::unique_ptr<DrawContext> own;
    if (dc == nullptr) {
        own = IsWindow() ? GetClientContext() : nullptr;
        dc = own.get();
        if (dc == nullptr) {
            return (tipRules ? 0 : margin_) * 2 + 1;
        }
        draw = false;
    }
    return LayoutCell(width, fontCode, text, x, y, [dc] { return dc; }, draw, color, tipRules);
}

// Breaks a cell's text into lines, draws them when asked, and returns the height with its margins:
// two lines of 16 pixels and a margin of 2 make 36. Measuring and drawing share this one path, so
// a line gets the height that its drawing needs. The result is -1 when a context is needed and
// cannot be had. With `tipRules` there is no margin, no three-line limit and no cut at kCellCut.
int AListBox::LayoutCell(int width, std::string_view fontCode, std::string_view text, int x, int y,
                         const std::function<DrawContext*()>& context, bool draw, Color color, bool tipRules) {
    const int margin = tipRules ? 0 : margin_;
    DrawContext* dc = nullptr;
    // Opens the context at most once and saves its state at that moment; RestoreDC at the end
    // undoes the font changes. The early returns of -1 happen only when there is no context, so no
    // saved state is left behind.
    const auto open = [&]() -> DrawContext* {
        if (dc == nullptr) {
            dc = context();
            if (dc != nullptr) {
                fonts_.PushState(*dc);
            }
        }
        return dc;
    };
    // A character measured before needs no context (and no font selected: the drawing
    // below selects its own).
    bool noContext = false;
    const auto measure = [&](char32_t ch, std::u16string_view units) -> vorla::win::Size {
        if (const vorla::win::Size* known = charCache_.Find(fontCode, ch)) {
            return *known;
        }
        if (open() == nullptr) {
            noContext = true;
            return {};
        }
        return CharExtent(*dc, fontCode, ch, units);
    };
    if (draw && open() == nullptr) {
        return -1;
    }
    // The cell's wide text and one line's characters use the list's storage, kept from
    // cell to cell (unless a layout runs inside this one).
    std::u16string ownWide;
    std::vector<LayoutUnit> ownUnits;
    std::u16string& wide = layoutDepth_ == 0 ? wideScratch_ : ownWide;
    std::vector<LayoutUnit>& units = layoutDepth_ == 0 ? unitsScratch_ : ownUnits;
    ++layoutDepth_;
    // Counts the depth down on every way out, the early returns included. Otherwise later layouts
    // would go on using their own buffers instead of the shared ones.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{layoutDepth_};
    // Most cells are ASCII, each byte its own unit.
    wide.clear();
    // The first byte beyond ASCII ends the quick way: the conversion starts again from the whole
    // text and replaces what was copied so far.
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            wide = CStringFromUtf8(text);
            break;
        }
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    if (wide.size() > kMaxCellUnits) {
        wide.resize(kMaxCellUnits);
    }
    // Without combined characters the text is drawn one character at a time, so the joined Arabic
    // letter forms must be put into the text beforehand. With them, a whole line goes to
    // ExtTextOutShaped in one call.
    if (!combinedChars_) {
        ShapeArabicText(wide);
    }
    bool rtl = DetectTextDirection(wide.c_str()) == 2;
    // At least one pixel, and the test for an empty line below lets the first character through
    // however wide it is. Each pass therefore uses up some text and the loop ends.
    width = std::max(1, width);
    if (draw) {
        dc->SetTextColor(color);
        dc->SetTransparentText(true);
    }

    using Unit = LayoutUnit;
    int height = margin;
    int lines = 0;
    std::size_t pos = 0;
    const std::size_t n = wide.size();
    bool cut = false;
    // The second condition gives an empty text one pass, and so the height of one line.
    while (pos < n || lines == 0) {
        // One line: characters up to the cell's width, a break at "##".
        units.clear();
        int running = 0;
        std::size_t i = pos;
        std::size_t next = n;
        bool forced = false;
        while (i < n) {
            if (wide[i] == u'#' && i + 1 < n && wide[i + 1] == u'#') {
                next = i + 2;
                forced = true;
                break;
            }
            // Two surrogate units are one character and must be measured together and stay on one
            // line.
            std::size_t len = (i + 1 < n && wide[i] >= 0xD800 && wide[i] <= 0xDBFF && wide[i + 1] >= 0xDC00 &&
                               wide[i + 1] <= 0xDFFF)
                                  ? 2
                                  : 1;
            char32_t ch = len == 2 ? Utf16PairToCodePoint(wide[i], wide[i + 1]) : wide[i];
            vorla::win::Size s = measure(ch, std::u16string_view(wide).substr(i, len));
            if (noContext) {
                return -1;
            }
            if (running + s.cx > width && !units.empty()) {
                // Back to the last blank before the overflowing character (it stays on the line).
                std::size_t keep = units.size();
                // "one two" overflowing at the "w" goes back to the blank: the line keeps "one"
                // and the next starts at "two". When the overflowing character is itself a blank,
                // the whole line stays and that blank is skipped further down. A word without a
                // blank before it breaks where it overflows.
                if (wide[i] != u' ') {
                    for (std::size_t k = units.size(); k-- > 0;) {
                        // In a tip, a blank at the very start is no break, as dropping it would
                        // leave an empty line and nothing for back() to read below. So `keep` is
                        // at least 1 in either case.
                        if (wide[units[k].start] == u' ' && (!tipRules || k > 0)) {
                            keep = tipRules ? k : k + 1;  // the tip drops the blank, the list keeps it
                            break;
                        }
                    }
                }
                units.resize(keep);
                next = units.back().start + units.back().length;
                break;
            }
            units.push_back(Unit{i, len, s});
            running += s.cx;
            i += len;
            next = i;
        }
        int lineHeight = 0;
        for (const Unit& u : units) {
            lineHeight = std::max(lineHeight, u.size.cy);
        }
        if (units.empty()) {
            // An empty line (a "##" at its start) keeps the height of one character.
            lineHeight = measure(U' ', u" ").cy;
            if (noContext) {
                return -1;
            }
        }
        // A line that would pass kCellCut is left out, and three dash-dot strokes in the middle
        // third of the cell show that text follows. They lie 4, 7 and 10 pixels below the last
        // line, within the 20 pixels that the return value adds for them.
        if (!tipRules && height + lineHeight > kCellCut) {
            cut = true;
            if (draw) {
                vorla::win::Pen pen;
                pen.color = color;
                pen.width = 1;
                pen.dash = vorla::win::PenDash::DashDot;
                vorla::win::Pen old = dc->SelectPen(pen);
                int third = width / 3;
                for (int k = 0; k < 3; ++k) {
                    int sy = y + height + 4 + k * 3;
                    dc->Line(Point{x + third, sy}, Point{x + 2 * third, sy});
                }
                dc->SelectPen(old);
            }
            break;
        }
        if (draw && !units.empty()) {
            std::u16string logical;
            for (const Unit& u : units) {
                logical.append(wide, u.start, u.length);
            }
            int lineWidth = 0;
            for (const Unit& u : units) {
                lineWidth += u.size.cx;
            }
            // The two blanks count in the width as well, so a right-to-left line starts that much
            // further left.
            if (forced) {
                // The "##" that ended the line is drawn as two blanks.
                logical += u"  ";
                lineWidth += 2 * CharExtent(*dc, fontCode, U' ', u" ").cx;
            }
            std::u16string visual;
            std::vector<int> map, levels;
            // The text is now in display order, so the drawing runs from left to right for either
            // direction. A right-to-left line is only shifted: with x 10, width 100 and a line
            // width of 30 it starts at 80.
            LogicalToVisualText(logical, rtl, visual, map, levels);
            int cx = rtl ? x + width - lineWidth : x;
            Rect clip{x, y + height, x + width, y + height + lineHeight};
            if (combinedChars_) {
                fonts_.SelectFont(*dc, "ListBox", {}, 0, 0);
                ExtTextOutShaped(*dc, cx, y + height, clip, visual);
            } else {
                for (std::size_t k = 0; k < visual.size();) {
                    std::size_t len =
                        (k + 1 < visual.size() && visual[k] >= 0xD800 && visual[k] <= 0xDBFF) ? 2 : 1;
                    char32_t ch = len == 2 ? Utf16PairToCodePoint(visual[k], visual[k + 1]) : visual[k];
                    std::u16string_view one = std::u16string_view(visual).substr(k, len);
                    // Called for its second effect too: it selects the font for this character
                    // just before the character is drawn.
                    vorla::win::Size s = CharExtent(*dc, fontCode, ch, one);
                    ExtTextOutShaped(*dc, cx, y + height, clip, one);
                    cx += s.cx;
                    k += len;
                }
            }
        }
        height += lineHeight;
        ++lines;
        pos = next;
        if (!forced && pos < n && wide[pos] == u' ') {
            ++pos;  // one blank at a break is skipped
        }
        // Text beyond the third line is left out without the strokes that mark a cut.
        if (!tipRules && limitToThreeLines_ && lines >= 3) {
            break;
        }
        if (pos >= n && !forced) {
            break;
        }
        if (pos >= n && forced) {
            break;  // "##" at the very end adds no empty line
        }
    }
    if (dc != nullptr) {
        fonts_.RestoreDC(*dc);
    }
    if (cut) {
        return height + 20;
    }
    return height + margin;
}

// The height is that of the tallest cell, and at least 1: a picture of 40 pixels beside texts of
// 16 and 32 gives 40. The lambda opens one context for all cells of the line and notes a failure,
// after which only the pictures count.
int AListBox::MeasureLine(int index, int width) {
    // A placeholder keeps its room whether or not the list is bound.
    if (IsEmptyLine(index)) {
        return kPlaceholderHeight;
    }
    const std::string& line = LineAt(index);
    int pictures = 1, texts = 1;
    // A context is opened only for characters not measured before; without one, the
    // text cells count for nothing.
    std::unique_ptr<DrawContext> dc;
    bool noContext = !IsWindow();
    const auto context = [&]() -> DrawContext* {
        if (dc == nullptr && !noContext) {
            dc = GetClientContext();
            noContext = dc == nullptr;
        }
        return dc.get();
    };
    for (const CellPlace& c : PlaceCells(line, width)) {
        std::string_view text = std::string_view(line).substr(static_cast<std::size_t>(c.textOffset),
                                                              static_cast<std::size_t>(c.textLength));
        if (c.picture) {
            pictures = std::max(pictures, std::max(1, PictureHeight(text)));
        } else if (!noContext) {
            texts = std::max(texts, LayoutCell(std::max(1, c.right - c.left), c.fontCode, text, 0, 0, context, false,
                                               0, false));
        }
    }
    return std::max(1, noContext ? pictures : std::max(pictures, texts));
}

bool AListBox::MeasureItem(vorla::win::MeasureItemRecord& record) {
    record.itemHeight = MeasureLine(record.itemId, record.itemWidth);
    return true;
}

// Needed whenever the column widths change, since the text then breaks elsewhere. The heights are
// collected first and handed over in one call, so the list is laid out once.
void AListBox::RemeasureAll() {
    if (!IsWindow()) {
        return;
    }
    int width = GetItemRect(0).Width();
    if (width <= 0) {
        width = ClientRect().Width();
    }
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i) {
        // A list box item can be at most 255 pixels high, and a height of 0 would hide the line.
        heights.push_back(std::clamp(MeasureLine(i, width), 1, 255));
    }
    vorla::win::SetItemHeights(*this, 0, heights);
    Invalidate();
}

bool AListBox::DrawItem(vorla::win::DrawItemRecord& record) {
    if (record.itemId < 0 || record.dc == nullptr) {
        return true;
    }
    // A bound placeholder is painted blank and its fetch is queued. While a fetch runs nothing is
    // queued; the layout in StoreFetched redraws the items, and those still empty ask then.
    if ((record.action & vorla::win::oda::DrawEntire) && bound_ != nullptr && IsEmptyLine(record.itemId)) {
        record.dc->FillRect(record.rect, bgColor_);
        if (!fetching_) {
            RequestFetch(record.itemId);
        }
        return true;
    }
    // A focus rectangle is drawn by inverting, so a second drawing at the same place removes it. A
    // pure focus change therefore draws just the rectangle, whether focus comes or goes.
    if (record.action == vorla::win::oda::Focus) {
        if (selectionList_) {
            record.dc->DrawFocusRect(record.rect);
        }
        return true;
    }
    DrawLine(record);
    // The full drawing has painted over an earlier rectangle, so the line with the focus needs a
    // new one.
    if (selectionList_ && (record.state & vorla::win::ods::Focus)) {
        record.dc->DrawFocusRect(record.rect);
    }
    return true;
}

std::string AListBox::ShownText(int index) const {
    if (index < 0 || index >= GetCount() || (bound_ != nullptr && IsEmptyLine(index))) {
        return {};
    }
    const std::string& line = LineAt(index);
    std::string shown;
    // A flag and not a test for an empty result, because the first cell may be empty and its tab
    // is still needed. The cells "a##b" and "c" give a, a line break, b, a tab and c; pictures and
    // hidden columns are left out.
    bool first = true;
    for (const CellPlace& c : PlaceCells(line, std::max(1, ClientRect().Width()))) {
        if (c.picture) {
            continue;
        }
        std::string cell = line.substr(static_cast<std::size_t>(c.textOffset), static_cast<std::size_t>(c.textLength));
        ReplaceAll(cell, "##", "\n");
        shown += (first ? "" : "\t") + cell;
        first = false;
    }
    return shown;
}

void AListBox::DrawLine(vorla::win::DrawItemRecord& record) {
    DrawContext& dc = *record.dc;
    const int index = record.itemId;
    const std::string& line = LineAt(index);
    const bool selected = (record.state & vorla::win::ods::Selected) != 0;
    // Another line drawn as selected means that the selection has moved on, so the selected cell
    // of the old line is given up.
    if (selected && cellLine_ >= 0 && cellLine_ != index) {
        CancelCellSelection();
    }
    const ListLineEntry* entry = EntryAt(index);
    currentValue_ = entry != nullptr ? entry->value : 0;
    const bool highlighted = currentValue_ != 0;
    const bool cellSelected = cellLine_ == index && cellColumn_ >= 0;
    const bool focusLook = selected && selectionList_ && !grayed_;

    // A selected cell changes how its line looks: the line goes back to its plain or highlight
    // background with a frame in the focus colour, and only the cell is filled with that colour.
    // In a grayed list, or one that is not a selection list, a selected line gets no focus
    // background.
    Color background;
    Color framePen = 0;
    bool frame = false;
    if (highlighted) {
        if (focusLook && !cellSelected) {
            background = focusHighlightBg_;
        } else {
            background = highlightBg_;
            if (focusLook && cellSelected) {
                frame = true;
                framePen = focusHighlightBg_;
            }
        }
    } else if (focusLook && !cellSelected) {
        background = focusBg_;
    } else {
        background = bgColor_;
        // Every second line is tinted in a selection list of the information style; a grayed list
        // is tinted throughout.
        if ((infoListStyle_ && selectionList_ && (index % 2) == 1) || grayed_) {
            background = secondaryBg_;
        }
        if (focusLook && cellSelected) {
            frame = true;
            framePen = focusBg_;
        }
    }
    dc.FillRect(record.rect, background);
    if (frame && margin_ > 0) {
        vorla::win::Pen pen;
        pen.color = framePen;
        pen.width = margin_;
        vorla::win::Brush none;
        none.none = true;
        vorla::win::Pen oldPen = dc.SelectPen(pen);
        vorla::win::Brush oldBrush = dc.SelectBrush(none);
        // The pen is drawn centred on the outline, so at a width of 2 the inset of one pixel keeps
        // the frame within the line. A stroke outside would not be painted over when the line is
        // drawn again.
        dc.Rectangle(
            Rect{record.rect.left + 1, record.rect.top + 1, record.rect.right - 1, record.rect.bottom - 1});
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
    }

    const int width = record.rect.Width();
    for (const CellPlace& c : PlaceCells(line, width)) {
        std::string_view text = std::string_view(line).substr(static_cast<std::size_t>(c.textOffset),
                                                              static_cast<std::size_t>(c.textLength));
        int left = record.rect.left + c.left;
        if (c.picture) {
            DrawPicture(dc, text, Point{left, record.rect.top});
            continue;
        }
        // Later choices win over earlier ones: the cell's own colour, then gray or the information
        // list's button text, then highlight and selection. A highlighted line keeps its highlight
        // colour even when the list is grayed.
        Color colour = ColourOf(c.colourCode);
        if (grayed_) {
            colour = vorla::win::SystemColor(vorla::win::syscolor::GrayText);
        } else if (IsInfoList()) {
            colour = vorla::win::SystemColor(vorla::win::syscolor::ButtonText);
        }
        bool thisCell = cellSelected && c.column == cellColumn_;
        if (highlighted) {
            if (!selected || grayed_) {
                colour = highlightFg_;
            } else if (!cellSelected) {
                colour = selectionList_ ? focusHighlightFg_ : highlightFg_;
            } else {
                colour = thisCell ? focusHighlightFg_ : highlightFg_;
            }
        } else if (selected && !grayed_) {
            if (!cellSelected && selectionList_) {
                colour = focusFg_;
            } else if (thisCell) {
                colour = focusFg_;
            }
        }
        // The 5 pixels that PlaceCells took off at each side are added again, so the fill covers
        // the whole column.
        if (thisCell && selected && !grayed_) {
            dc.FillRect(Rect{left - 5, record.rect.top, record.rect.left + c.right + 5, record.rect.bottom},
                        highlighted ? focusHighlightBg_ : focusBg_);
        }
        LayoutCellText(std::max(1, c.right - c.left), c.fontCode, text, left, record.rect.top, &dc, true,
                       colour);
    }
}

// --- Bound mode ------------------------------------------------------------------------------------

void AListBox::SetOwnerData(vorla::requests::ServiceListRequest* request) {
    // Only binds the request and leaves the lines alone; AttachOwnerData also replaces them. The
    // list keeps a plain pointer and does not delete the request, which must live as long as it is
    // bound.
    bound_ = request;
}

void AListBox::AttachOwnerData(vorla::requests::ServiceListRequest* request) {
    bound_ = request;
    // Runs from the last line up, so that a deletion does not move the lines still to go.
    for (int i = GetCount() - 1; i >= 0; --i) {
        DeleteLine(i);
    }
    FillFromOwner();
}

// Puts in the page at hand and then placeholders up to the total: 20 items of 500 give 480
// placeholders. An empty item becomes a placeholder too, and so is fetched when it is drawn. It
// appends to the lines already there, which is why AttachOwnerData empties the list first.
void AListBox::FillFromOwner() {
    if (bound_ == nullptr) {
        return;
    }
    const auto& items = bound_->Items();
    for (const std::string& item : items) {
        if (AddLine(item.empty() ? std::string(kPlaceholderLine) : item) < 0) {
            return;
        }
    }
    // A total beyond the table is held to it.
    long total = std::min<long>(bound_->Total(), kMaxLines);
    while (GetCount() < total) {
        if (AddLine(kPlaceholderLine) < 0) {
            break;
        }
    }
}

void AListBox::ResetEmptyLines(int count, bool resetPosition) {
    if (bound_ != nullptr && resetPosition) {
        // The fetch methods take the page at hand when its position equals the first line wanted,
        // counted from 1. No line has the position -1, so the next fetch has to call the server.
        bound_->SetPosition(-1);
    }
    FreeLines();
    count = std::min(count, kMaxLines);
    if (bound_ != nullptr && count > 0) {
        // A bound list's placeholders all have the placeholder height: the whole run goes
        // in at once (a set of 100,000 lines is not inserted and measured line by line).
        while (capacity_ < count && GrowTable()) {
        }
        // Placeholders share one entry (EntryAt) until a fetch gives them their own.
        lines_.resize(static_cast<std::size_t>(count));
        // An answer of 0 means that the items went in. The slots are made first, so the new items
        // find them at once. On another answer the slots are dropped and the loop below adds the
        // lines one by one.
        if (vorla::win::AppendBlankItems(*this, count, kPlaceholderHeight) == 0) {
            if (header_ && header_->Columns().empty()) {
                BuildBlankHeader(kPlaceholderLine);
            }
            return;
        }
        lines_.clear();
    }
    for (int i = 0; i < count; ++i) {
        AddLine(kPlaceholderLine);
    }
}

void AListBox::ResetOwnerData() {
    if (bound_ != nullptr) {
        bound_->SetPosition(-1);
        bound_->ClearPage();
    }
}

void AListBox::GetFetchRange(int index, int& first, int& count) const {
    int lo = index;
    int hi = index;
    while (lo - 1 >= 0 && index - (lo - 1) <= kMaxFetch - 1 && IsEmptyLine(lo - 1)) {
        --lo;
    }
    while (hi + 1 < GetCount() && (hi + 1) - index <= kMaxFetch - 1 && IsEmptyLine(hi + 1)) {
        ++hi;
    }
    while (hi - lo + 1 > kMaxFetch) {
        int above = index - lo;
        int below = hi - index;
        if (above < below) {
            --hi;  // fewer lie above: keep them, drop from the bottom
        } else {
            ++lo;
        }
    }
    first = lo;
    count = hi - lo + 1;
}

void AListBox::RequestFetch(int index) {
    // One queued fetch per range: a paint never calls the server itself.
    for (const auto& [first, count] : pendingFetches_) {
        if (index >= first && index < first + count) {
            return;
        }
    }
    int first = 0, count = 0;
    GetFetchRange(index, first, count);
    // Marks the range as asked for, so the other lines drawn in the same paint add no message of
    // their own. OnFetchMessage takes the mark away.
    pendingFetches_.emplace_back(first, count);
    Post(kListFetchLines, static_cast<WParam>(index), 0);
}

// Calls may be nested: the first one stops the drawing and the last EndFetchRuns starts it again.
// In between StoreFetched leaves the layout undone and only notes that it is due.
void AListBox::BeginFetchRuns() {
    // The wait pump of each page's call would draw the list, laying all of it out.
    if (fetchRuns_++ == 0)
        vorla::win::HoldListDrawing(*this, true);
}

void AListBox::EndFetchRuns() {
    // An end without a beginning is ignored, so the count cannot fall below 0.
    if (fetchRuns_ == 0 || --fetchRuns_ > 0)
        return;
    vorla::win::HoldListDrawing(*this, false);
    if (layoutDue_) {
        layoutDue_ = false;
        vorla::win::LayOutItems(*this);
    }
}

namespace {

// Statuses 91 and 92 say more or no more lines follow: the page came all the same. (A
// list whose service takes only 0 leaves its page empty after them.)
bool DeliversPage(long status) {
    return vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, status);
}

}  // namespace

// 0 when the page came (statuses 0, 91 and 92), else the failure's status.
int AListBox::FetchPlaceholderRun(int index, vorla::requests::RequestResult& out) {
    // Fetches like OnFetchLines but leaves the error to the caller: after a failure the lines stay
    // placeholders and no message is shown. A result of 0 also means that there was nothing to do.
    if (bound_ == nullptr || fetching_ || index < 0 || index >= GetCount() || !IsEmptyLine(index)) {
        return 0;
    }
    int first = 0, count = 0;
    GetFetchRange(index, first, count);
    if (first + 1 != bound_->Position()) {
        fetching_ = true;
        vorla::win::HoldListLayout(*this, true);
        bound_->FetchPage(out, first + 1, count);
        vorla::win::HoldListLayout(*this, false);
        fetching_ = false;
        if (!DeliversPage(out.status)) {
            return out.status;
        }
    }
    // Set again for the storing, so that a drawing in the meantime queues no fetch. StoreFetched
    // clears it.
    fetching_ = true;
    StoreFetched(first, count, true, false);
    return 0;
}

void AListBox::OnFetchLines(int index, bool notifyChange) {
    if (bound_ == nullptr || fetching_ || index < 0 || index >= GetCount() || !IsEmptyLine(index)) {
        return;
    }
    // A fetch delivered while the request's own call waits (its wait pump runs posted
    // messages) would be refused as a second call; the next paint asks again.
    if (bound_->Busy()) {
        return;
    }
    int first = 0, count = 0;
    GetFetchRange(index, first, count);
    fetching_ = true;
    bool fetched = true;
    if (first + 1 != bound_->Position()) {
        vorla::requests::RequestResult out;
        // The wait's message pump would draw the list and lay all of it out (the layout
        // the last page asked for): both are made once, after the page has come.
        vorla::win::HoldListLayout(*this, true);
        vorla::BeginServerWait();
        bound_->FetchPage(out, first + 1, count);
        vorla::EndServerWait();
        vorla::win::HoldListLayout(*this, false);
        // After a failure the lines are filled with error text below. They are then no longer
        // placeholders, or each paint would fetch and report the error again. fetching_ stays set
        // while the error is shown, so a paint behind it queues nothing.
        if (!DeliversPage(out.status)) {
            fetched = false;
            vorla::ShowRequestError(parent_, out, true);
        }
    }
    StoreFetched(first, count, fetched, notifyChange);
}

// The range must lie within lines_. Lines for which the page brought no item, or an empty one, get
// the failure line, numbered from 1 as people count. Old entries are replaced, with their data and
// value.
void AListBox::StoreFetched(int first, int count, bool fetched, bool notifyChange) {
    const auto& items = bound_->Items();
    // The measuring width without a layout of the whole list (the new heights lay it out).
    int width = vorla::win::ItemMeasureWidth(*this);
    if (width <= 0) {
        width = GetItemRect(first).Width();
    }
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        int line = first + k;
        std::string text =
            fetched && k < static_cast<int>(items.size()) && !items[static_cast<std::size_t>(k)].empty()
                ? items[static_cast<std::size_t>(k)]
                : FetchFailureLine(line + 1);
        lines_[static_cast<std::size_t>(line)] =
            std::make_unique<ListLineEntry>(ListLineEntry{text, {}, false, 0});
        // The entry has to be in place before this, because MeasureLine reads the text from the
        // table.
        heights.push_back(std::clamp(MeasureLine(line, width), 1, 255));
    }
    // Cleared before the new layout, whose drawing may find further placeholders and must be able
    // to queue their fetch.
    fetching_ = false;
    // One new layout of the items for the whole range (or for all runs, at their end).
    // The layout redraws the items; a drawing asked for here as well would draw the
    // list's frame and background again during each following page's wait.
    const bool heightsSet = vorla::win::SetItemHeights(*this, first, heights, fetchRuns_ == 0);
    layoutDue_ = layoutDue_ || fetchRuns_ > 0;
    if (!heightsSet) {
        Invalidate();
    }
    // The parent is told as after a change of selection, since the selected line may have its real
    // text only now.
    if (notifyChange) {
        NotifyParent(vorla::win::notify::ListSelChange);
    }
}

LResult AListBox::OnFetchMessage(WParam index, LParam) {
    int i = static_cast<int>(index);
    // The range is released before the fetch is tried. If OnFetchLines turns the message away
    // because the request is busy, the next paint can queue the range again.
    std::erase_if(pendingFetches_,
                  [i](const std::pair<int, int>& r) { return i >= r.first && i < r.first + r.second; });
    OnFetchLines(i, true);
    return 0;
}

LResult AListBox::OnFetchQuietMessage(WParam index, LParam) {
    OnFetchLines(static_cast<int>(index), false);
    return 0;
}

// Both ends are included. One fetch fills a whole range, so the lines after it are no longer empty
// and the loop passes over them. The count is read anew each time, because messages handled during
// a fetch's wait may change the list.
void AListBox::FetchPlaceholders(int from, int to) {
    for (int i = std::max(0, from); i <= to && i < GetCount(); ++i) {
        if (IsEmptyLine(i)) {
            OnFetchLines(i, false);
        }
    }
}

LResult AListBox::OnRemeasure(WParam, LParam) {
    RemeasureAll();
    return 0;
}

// --- Interaction ------------------------------------------------------------------------------------

void AListBox::NotifyParent(int code) {
    if (parent_ != nullptr) {
        NotifyParentCommand(parent_, this, code);
    }
}

void AListBox::CancelCellSelection() {
    // Nothing selected means no redraw. DrawLine calls this while painting, and asking for a
    // redraw each time would paint without end.
    if (cellLine_ < 0 && cellColumn_ < 0) {
        return;
    }
    cellLine_ = cellColumn_ = -1;
    if (IsWindow()) {
        Invalidate();
    }
}

// Escape is used up only when a cell is selected; otherwise it takes its usual way through the
// parent class.
bool AListBox::PreTranslateMessage(vorla::win::Message& m) {
    if (m.id == msg::KeyDown && m.wParam == vorla::win::vk::Escape && cellLine_ >= 0) {
        CancelCellSelection();
        return true;
    }
    return ListBox::PreTranslateMessage(m);
}

LResult AListBox::OnKeyDown(WParam key, LParam) {
    using namespace vorla::win;
    // A bound list ignores keys during a fetch: the wait handles messages, and a key could move
    // the selection or start another fetch in the middle of it.
    if (bound_ != nullptr && fetching_) {
        return 0;
    }
    const bool shift = (GetKeyState(vk::Shift) & 0x8000) != 0;
    const int count = GetCount();
    const int current = GetCurSel() >= 0 ? GetCurSel() : GetFirstSelected();
    if (bound_ != nullptr && shift && (key == vk::End || key == vk::Home) && IsMultipleSelection()) {
        // The control first extends the selection. After Shift+End the placeholders from the first
        // selected line to the last line are then fetched, so that the selected lines hold their
        // real text.
        Default();
        int firstSelected = std::max(0, GetFirstSelected());
        if (key == vk::End) {
            FetchPlaceholders(firstSelected, count - 1);
        } else {
            FetchPlaceholders(0, firstSelected);
        }
        parent_ != nullptr ? (void)parent_->Send(kListKeyNotice, static_cast<WParam>(Handle()), key)
                           : (void)0;
        return 0;
    }
    if (key == vk::Return) {
        // These notices go out before the control moves, so they are judged by the line that was
        // current before the key: Down on the last line asks for more lines after it, Up on the
        // first for more before it.
        NotifyParent(kListEnter);
    } else if ((key == vk::Down || key == vk::Next) && count > 0 && current == count - 1) {
        NotifyParent(kListWantsMoreAfter);
    } else if ((key == vk::Up || key == vk::Prior) && count > 0 && current == 0) {
        NotifyParent(kListWantsMoreBefore);
    }
    // Mode 1 blocks both keys, mode 2 only Home and mode 3 only End. The key notice to the parent
    // is not sent for a blocked key.
    if ((key == vk::Home && (listMode_ == 1 || listMode_ == 2)) ||
        (key == vk::End && (listMode_ == 1 || listMode_ == 3))) {
        MessageBeep(0);
        return 0;
    }
    if (key == vk::F11) {
        PrintList();
    }
    if (parent_ != nullptr) {
        parent_->Send(kListKeyNotice, static_cast<WParam>(Handle()), key);
    }
    return Default();
}

LResult AListBox::OnVScroll(WParam code, LParam) {
    CancelCellSelection();
    unsigned c = static_cast<unsigned>(code & 0xFFFF);
    // A bound list does not follow the thumb while it is dragged, because each page passed on the
    // way would be fetched. The list moves when the thumb is let go.
    if (bound_ != nullptr && (c == vorla::win::sb::ThumbTrack || fetching_)) {
        return 0;
    }
    if (c == vorla::win::sb::EndScroll && pageNotify_) {
        vorla::win::ScrollInfo info = GetScrollInfo(true);
        if (info.pos <= info.min) {
            NotifyParent(kListWantsMoreBefore);
        } else if (info.pos >= info.max - info.page + 1) {
            // The last position is max - page + 1: with max 99 and a page of 20 that is 80. When
            // all lines fit, the position is also the first one, and only the notice for lines
            // before is sent.
            NotifyParent(kListWantsMoreAfter);
        }
    }
    LResult r = Default();
    Invalidate();
    return r;
}

// The 5 pixels left free at each side of a column belong to no cell, so a click between two
// columns gives -1. Picture columns count.
int AListBox::ColumnAt(int lineIndex, int x) {
    Rect item = GetItemRect(lineIndex);
    for (const CellPlace& c : PlaceCells(LineAt(lineIndex), item.Width())) {
        if (x >= item.left + c.left && x < item.left + c.right) {
            return c.column;
        }
    }
    return -1;
}

// With CopyFromList on, a click on a line that is already selected does not go to the control; it
// starts a short timer, and OnTimer selects and copies the cell. In a selection list the first
// click only selects the line. A list of another kind with single selection selects it here and
// goes on at once.
LResult AListBox::OnLButtonDown(WParam, LParam point) {
    if (!copyFromList_) {
        return Default();
    }
    Point p{XOf(point), YOf(point)};
    int line = -1;
    for (int i = std::max(0, GetTopIndex()); i < GetCount(); ++i) {
        Rect r = GetItemRect(i);
        if (r.top > ClientRect().bottom) {
            break;
        }
        if (r.Contains(p)) {
            line = i;
            break;
        }
    }
    const bool shift = (vorla::win::GetKeyState(vorla::win::vk::Shift) & 0x8000) != 0;
    if (IsMultipleSelection()) {
        // The control extends the selection first, and then the placeholders within it are
        // fetched.
        if (bound_ != nullptr && shift && line >= 0) {
            LResult r = Default();
            int first = std::max(0, GetFirstSelected());
            FetchPlaceholders(std::min(first, line), std::max(first, line));
            return r;
        }
        if (line < 0 || GetSelCount() != 1 || !GetSel(line)) {
            return Default();
        }
    } else if (line != GetCurSel()) {
        if (selectionList_ || line < 0) {
            return Default();
        }
        SetCurSel(line);
    }
    if (line < 0) {
        return Default();
    }
    // The timer message carries no position, so the line and the point of the click are kept until
    // it comes.
    pendingClickLine_ = line;
    pendingClickPoint_ = p;
    SetTimer(kCellPauseTimer, kCellPauseMs);
    return 0;
}

void AListBox::CopyCell(int line, int column) {
    const std::string& text = LineAt(line);
    int tail = 0;
    float l = 0, r = 0;
    int tag = ParseLineFormat(text, column, tail, l, r);
    if (tag < 0) {
        return;
    }
    std::string cell = text.substr(static_cast<std::size_t>(tag) + 6, static_cast<std::size_t>(tail - 6));
    // A clipboard text needs carriage return and line feed at a line break, where a cell has "##".
    ReplaceAll(cell, "##", "\r\n");
    vorla::win::SetClipboardText(cell);
}

LResult AListBox::OnTimer(WParam id, LParam) {
    if (id != kCellPauseTimer) {
        return Default();
    }
    // A window timer repeats until it is stopped, and the pending line is taken back as well, so
    // one click acts once. The line is tested against the count because lines may have gone during
    // the pause.
    KillTimer(kCellPauseTimer);
    int line = pendingClickLine_;
    pendingClickLine_ = -1;
    if (line < 0 || line >= GetCount()) {
        return 0;
    }
    int column = ColumnAt(line, pendingClickPoint_.x);
    std::string cellText;
    if (column >= 0) {
        int tail = 0;
        float l = 0, r = 0;
        int tag = ParseLineFormat(LineAt(line), column, tail, l, r);
        if (tag >= 0) {
            cellText =
                LineAt(line).substr(static_cast<std::size_t>(tag) + 6, static_cast<std::size_t>(tail - 6));
        }
    }
    if (column < 0 || IsBlankText(cellText)) {
        CancelCellSelection();
        return 0;
    }
    // A second click on the same cell takes its selection away and copies nothing; a click on a
    // blank cell or between columns has already done the same above.
    if (cellLine_ == line && cellColumn_ == column) {
        CancelCellSelection();
    } else {
        cellLine_ = line;
        cellColumn_ = column;
        CopyCell(line, column);
    }
    Invalidate();
    // The click was kept from the control, which would have taken the focus by itself. The
    // selected cell needs it, as OnKillFocus cancels the selection.
    SetFocus();
    return 0;
}

LResult AListBox::OnKillFocus(WParam, LParam) {
    CancelCellSelection();
    if (tip_ && tip_->IsVisible()) {
        // Hidden before the capture is released: ReleaseCapture leads to OnCaptureLost, which then
        // finds nothing left to do. A capture held by another window is left alone.
        tip_->HideTip();
        if (Capture() == this) {
            ReleaseCapture();
        }
    }
    return Default();
}

LResult AListBox::OnCaptureLost(WParam, LParam) {
    if (tip_ && tip_->IsWindow() && tip_->IsVisible()) {
        tip_->HideTip();
    }
    return 0;
}

LResult AListBox::OnRButtonDown(WParam, LParam point) {
    Point p{XOf(point), YOf(point)};
    if (popupEnabled_ && GetCount() > 0 && !IsInfoList() && tip_) {
        std::string header, line;
        if (GetPopupText(header, line, p) >= 0 && tip_->ShowTip(header, line, ClientToScreen(p))) {
            // The tip stays while the button is held. With the capture the release reaches this
            // window even when the pointer has left it, and OnRButtonUp hides the tip.
            SetCapture();
        }
    }
    if (parent_ != nullptr) {
        Point screen = ClientToScreen(p);
        Point inParent = parent_->ScreenToClient(screen);
        parent_->Send(msg::RButtonDown, 0, vorla::win::MakeLParam(inParent.x, inParent.y));
    }
    return 0;
}

LResult AListBox::OnRButtonUp(WParam, LParam) {
    if (tip_ && tip_->IsWindow()) {
        tip_->HideTip();
    }
    if (Capture() == this) {
        ReleaseCapture();
    }
    return 0;
}

LResult AListBox::OnDestroy(WParam, LParam) {
    if (tip_ && tip_->IsWindow()) {
        tip_->Destroy();
    }
    return Default();
}

// --- Header and widths ---------------------------------------------------------------------------------

void AListBox::PlaceHeader() {
    // The header sits directly on top of the list and ends where the scroll bar begins. It does
    // not move with the list by itself, so OnSize and OnMove both come here.
    if (!header_ || !header_->IsWindow()) {
        return;
    }
    Rect r = WindowRect();
    header_->Move(Rect{r.left, r.top - kHeaderHeight, r.right - kScrollBarWidth, r.top}, true);
}

LResult AListBox::OnSize(WParam, LParam) {
    LResult res = Default();
    if (header_ && header_->IsWindow()) {
        PlaceHeader();
    } else if (ClientRect().Width() > 20) {
        RemeasureAll();
    }
    return res;
}

LResult AListBox::OnMove(WParam, LParam) {
    LResult res = Default();
    PlaceHeader();
    return res;
}

// The header is a sibling window and would stay on the screen when the list alone is hidden.
LResult AListBox::OnShowWindow(WParam show, LParam) {
    LResult res = Default();
    if (header_ && header_->IsWindow()) {
        header_->Show(show != 0);
    }
    return res;
}

// Returns 1 when there is a header, old or new, and 0 otherwise. The header takes its height from
// the top of the list: with a header of 20, a list from 100 to 300 would become a header from 100
// to 120 and a list from 120 to 300.
int AListBox::CreateHeader() {
    if (!headerEnabled_) {
        return 0;
    }
    if (header_ && header_->IsWindow()) {
        return 1;
    }
    header_.reset();
    vorla::win::Window* windowParent = Parent();
    if (parent_ == nullptr || windowParent == nullptr || !IsWindow()) {
        return 0;
    }
    Rect r = WindowRect();
    auto header = std::make_unique<ListBoxHeaderCtrl>(windowParent, this);
    if (!header->Create(windowParent, Rect{r.left, r.top, r.right - kScrollBarWidth, r.top + kHeaderHeight},
                        0, style::Visible | style::Border)) {
        return 0;
    }
    // Stored before the list is moved, because the move calls OnMove, which places the header
    // through this member.
    header_ = std::move(header);
    Move(Rect{r.left, r.top + kHeaderHeight, r.right, r.bottom}, true);
    ResetHeader();
    // The list now has a smaller rectangle, so a resizer that already holds entries is given it
    // anew.
    if (auto* dialog = dynamic_cast<ABaseDialog*>(windowParent);
        dialog != nullptr && dialog->Resizer().EntryCount() > 0) {
        dialog->Resizer().RecordControl(*this);
    } else if (auto* form = dynamic_cast<ABaseFormView*>(parent_);
               form != nullptr && form->Resizer().EntryCount() > 0) {
        form->Resizer().RecordControl(*this);
    }
    return 1;
}

void AListBox::ResetHeader() {
    if (!headerEnabled_ || !header_ || !header_->IsWindow()) {
        return;
    }
    // Leaves one blank item over the full width but no columns. PlaceCells then uses the line's
    // own shares, and the first line added builds the columns.
    header_->Columns().clear();
    header_->DeleteAllItems();
    header_->InsertItem(0, "", WindowRect().Width(), vorla::win::hdf::OwnerDraw | vorla::win::hdf::String);
}

void AListBox::SetHeaderFormat(std::string_view format) {
    if (!header_) {
        return;
    }
    // The text behind the columns names the widths in the ini file, cut to kMaxWidthsKey. It must
    // be set before ApplyHeaderFormat, which loads and saves under it.
    headerFormat_ = std::string(format);
    std::string key(SkipLineFormat(format));
    widthsKey_ = key.substr(0, std::min(key.size(), kMaxWidthsKey));
    header_->Columns().clear();
    ApplyHeaderFormat(format, true);
    Invalidate();
}

// Sets the columns up in a fixed order: widths from the format, made to add up to 1, replaced by
// the saved ones if they fit, saved, and turned into header items. The remeasuring comes last
// because PlaceCells reads the columns' places from those items.
void AListBox::ApplyHeaderFormat(std::string_view format, bool useSavedWidths) {
    if (!header_) {
        return;
    }
    auto& cols = header_->Columns();
    cols.clear();
    int n = GetLineColumnCount(format);
    if (format.empty() || n <= 0) {
        // A format without columns gives one untitled column over the full width, and nothing is
        // loaded or saved for it.
        cols.push_back(ListBoxColumn{1.0, {}, 0, 0});
        RebuildHeaderItems();
        return;
    }
    for (int i = 0; i < n; ++i) {
        int tail = 0, width = 0;
        int tag = GetLineColumn(format, i, tail, width);
        if (tag < 0) {
            break;
        }
        ListBoxColumn c;
        // Widths are percentages: 25 gives 0.25, and 0 hides the column. A picture column gets no
        // title, since its text is a file name.
        c.fraction = width * 0.01;
        c.hidden = width == 0 ? 1 : 0;
        if (format.substr(static_cast<std::size_t>(tag), 6) != "bitmap") {
            std::string title(
                format.substr(static_cast<std::size_t>(tag) + 6, static_cast<std::size_t>(tail - 6)));
            c.title = CutUtf8(title, ListBoxHeaderCtrl::kMaxTitle);
        }
        cols.push_back(std::move(c));
    }
    header_->NormalizeFractions();
    if (useSavedWidths) {
        LoadColumnWidths();
    }
    SaveColumnWidths();
    RebuildHeaderItems();
    Send(kListRemeasure);
}

// Makes a header format with the line's column widths and a single blank as each title. The length
// 0014 is 4 for itself, 3 for the width, 6 for the codes and 1 for the blank. headerFormat_ stays
// as it was, so PrintList does not take these blanks for a real header.
void AListBox::BuildBlankHeader(std::string_view line) {
    int n = GetLineColumnCount(line);
    if (line.size() < 4 || n <= 0) {
        return;
    }
    std::string format(line.substr(0, 4));
    for (int i = 0; i < n; ++i) {
        int tail = 0, width = 0;
        if (GetLineColumn(line, i, tail, width) < 0) {
            break;
        }
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03d", std::clamp(width, 0, 999));
        format += "0014";
        format += digits;
        format += "L01C01 ";
    }
    ApplyHeaderFormat(format, true);
}

void AListBox::RebuildHeaderItems() {
    if (!header_ || !header_->IsWindow()) {
        return;
    }
    header_->DeleteAllItems();
    // The titles are measured before the pixel widths are computed. Hidden columns get no item,
    // and PlaceCells relies on this when it counts items.
    header_->MeasureTitles();
    header_->ComputePixelWidths(HeaderWidth());
    int item = 0;
    for (const ListBoxColumn& c : header_->Columns()) {
        if (c.hidden) {
            continue;
        }
        header_->InsertItem(item++, c.title, c.pixelWidth,
                            vorla::win::hdf::OwnerDraw | vorla::win::hdf::String | vorla::win::hdf::Center);
    }
}

static std::string UserTabColPath() {
    std::string path;
    MakeProfileCommonPath(path, {"tab", "UserTabCol.ini"});
    return path;
}

// Takes the saved widths as a whole or not at all. "0.2500,0.0,0.7500" fits three columns and
// hides the middle one; with a different number of columns the format's own widths stay.
void AListBox::LoadColumnWidths() {
    if (!header_ || widthsKey_.empty()) {
        return;
    }
    std::string path = UserTabColPath();
    if (path.empty()) {
        return;
    }
    std::string value = vorla::platform::ReadProfileString(path, "ListBoxColumns", widthsKey_, "", 1001);
    if (value.empty()) {
        return;
    }
    std::vector<double> parts;
    std::size_t start = 0;
    // The end of the text is included, so a comma at the end counts as one more, empty part. Such
    // a part reads as 0.
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        std::string part =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        double v = std::strtod(part.c_str(), &end);
        if (!std::isfinite(v) || v < 0) {
            return;  // a damaged value changes nothing
        }
        parts.push_back(v);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    auto& cols = header_->Columns();
    double sum = 0;
    for (double v : parts) {
        sum += v;
    }
    // Four decimals do not add up exactly: three thirds are saved as 0.3333 each and give 0.9999.
    // The sum may be off by 0.01, and NormalizeFractions evens it out.
    if (parts.size() != cols.size() || sum < 0.99 || sum > 1.01) {
        return;
    }
    for (std::size_t i = 0; i < cols.size(); ++i) {
        cols[i].fraction = parts[i];
        cols[i].hidden = parts[i] == 0 ? 1 : 0;
    }
    header_->NormalizeFractions();
}

void AListBox::SaveColumnWidths() {
    if (!header_ || widthsKey_.empty() || header_->Columns().empty()) {
        return;
    }
    std::string value;
    for (const ListBoxColumn& c : header_->Columns()) {
        if (!std::isfinite(c.fraction)) {
            return;  // never write a broken number
        }
        if (!value.empty()) {
            value += ",";
        }
        if (c.hidden) {
            // Reads back as exactly 0, which is how LoadColumnWidths knows a hidden column.
            value += "0.0";
        } else {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.4f", c.fraction);
            value += buffer;
        }
    }
    std::string path = UserTabColPath();
    if (!path.empty()) {
        vorla::platform::WriteProfileString(path, "ListBoxColumns", widthsKey_, value);
    }
}

// --- Printout -----------------------------------------------------------------------------------------

std::string AListBox::PrintCell(std::string_view text, bool picture) const {
    // A cell with nothing to print still gets a "<br>", so that it is not empty in the table.
    if (picture || IsBlankText(text)) {
        return "<br>";
    }
    // Escaping comes before the line breaks are put in, or their tags would be escaped too:
    // "a<b##c" becomes "a&lt;b<br>c".
    std::string s = EscapeXml(text);
    ReplaceAll(s, "##", "<br>");
    return TrimRight(Sanitized(s));
}

// Writes the list as an HTML table to a temporary file, passes it to the print hook if one is set,
// and returns the path. An empty string means that the file could not be named or opened. An empty
// list returns early, with no print job.
std::string AListBox::PrintList() {
    std::string path;
    if (!PrintManagerTempNames::NewTempHtmlFileName(path)) {
        return {};
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return {};
    }
    std::string font;
    ReadCommonSetting("ListBoxPrintout", "Font", "16Courier New", font, 200, 3, 0);
    if (font.size() < 3) {
        font = "16Courier New";
    }
    // The setting holds the size in its first two characters and the face after them: "16Courier
    // New" gives "16" and "Courier New". A size that is not a positive number is left out. Both
    // are escaped because they go into the page's style and attributes.
    std::string size = font.substr(0, 2);
    if (std::atoi(size.c_str()) <= 0) {
        size.clear();
    }
    std::string face = EscapeXml(font.substr(2));
    size = EscapeXml(size);
    out << "<html>\n"
        << "<head>\n"
        << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
        << "<style type=\"text/css\">"
        << "pre"
        << "{"
        << "background-color:white;"
        << "font-family:\"" << face << "\";"
        << "font-size:\"" << size << "\";"
        << "color:black;}\n"
        << "</style>"
        << "</head>\n"
        << "<body>\n"
        << "<table width=\"600\" border=\"1\" style=\"font-family:" << face << "; font-size:" << size
        << "\">\n";
    if (GetCount() == 0) {
        return path;  // nothing to print
    }
    const bool withHeader = header_ && !header_->Columns().empty() && !headerFormat_.empty();
    int columns = 0;
    if (withHeader) {
        columns = static_cast<int>(header_->Columns().size());
        out << "<tr>\n";
        for (const ListBoxColumn& c : header_->Columns()) {
            if (c.hidden) {
                continue;
            }
            out << "<th>\n"
                << PrintCell(c.title, false) << "\n"
                << "</th>\n";
        }
        out << "</tr>\n";
    } else {
        // Without a real header the line with the most columns decides, and lines with fewer end
        // their row early.
        for (int i = 0; i < GetCount(); ++i) {
            columns = std::max(columns, GetLineColumnCount(LineAt(i)));
        }
    }
    bool inPlaceholders = false;
    for (int i = 0; i < GetCount(); ++i) {
        const std::string& line = LineAt(i);
        if (bound_ != nullptr && IsEmptyLine(i)) {
            // A run of unloaded lines prints as one row with a notice, not as one row each. The
            // flag falls at the next loaded line, so a later run gets its own notice. Without an
            // entry in the text table the key itself is printed.
            if (!inPlaceholders) {
                vorla::MessageEntry entry;
                std::string text = "NonRetrieveableData";
                if (vorla::TextTable* table = vorla::GetTextTable();
                    table != nullptr &&
                    table->FindEntry("NonRetrieveableData", entry, "message.dat", 1) == 1) {
                    text = entry.text;
                }
                out << "<tr>\n"
                    << "<td>" << EscapeXml(text) << "</td>"
                    << "</tr>";
            }
            inPlaceholders = true;
            continue;
        }
        inPlaceholders = false;
        out << "<tr>\n";
        for (int c = 0; c < columns; ++c) {
            int tail = 0, width = 0;
            int tag = GetLineColumn(line, c, tail, width);
            if (tag < 0) {
                break;
            }
            // The printout leaves out the columns that are hidden on the screen; without a header,
            // a width of 0 in the line does the same.
            if (withHeader) {
                const auto& cols = header_->Columns();
                if (c >= static_cast<int>(cols.size()) || cols[static_cast<std::size_t>(c)].hidden ||
                    cols[static_cast<std::size_t>(c)].pixelWidth <= 0) {
                    continue;
                }
            } else if (width <= 0) {
                continue;
            }
            std::string_view text = std::string_view(line).substr(static_cast<std::size_t>(tag) + 6,
                                                                  static_cast<std::size_t>(tail - 6));
            bool picture = std::string_view(line).substr(static_cast<std::size_t>(tag), 6) == "bitmap";
            out << "<td>\n"
                << PrintCell(text, picture) << "\n"
                << "</td>\n";
        }
        out << "</tr>\n";
    }
    out << "</body>\n"
        << "</html>\n";
    // Closed before the hook runs, so that whoever opens the file there finds it complete.
    out.close();

    const int defaultConfig = ReadDefaultPrintConfig();
    ListPrintJob job;
    job.path = path;
    job.printMode = defaultConfig == 0 ? 0 : defaultConfig == 4 ? 6 : 3;
    job.printSetup = printSetup_;
    job.startJobRunner = defaultConfig == 0;
    if (PrintHook()) {
        PrintHook()(job);
    }
    return path;
}

// --- Pop-up ------------------------------------------------------------------------------------------

int AListBox::GetPopupText(std::string& headerOut, std::string& lineOut, Point point) {
    // Returns the index of the line at the point, or -1 with both texts empty. Only the lines on
    // view are tried, from the top line until one starts below the client area.
    headerOut.clear();
    lineOut.clear();
    for (int i = std::max(0, GetTopIndex()); i < GetCount(); ++i) {
        Rect r = GetItemRect(i);
        if (r.top > ClientRect().bottom) {
            break;
        }
        if (r.Contains(point)) {
            lineOut = LineAt(i);
            headerOut = header_ ? headerFormat_ : std::string();
            if (GetShowLineLinkInBubble()) {
                AddLinkColumn(headerOut, lineOut);
            }
            return i;
        }
    }
    return -1;
}

// Adds a "Link" column to copies of the header and the line, which the tip then shows. The count
// in the first three digits goes up by one, and the new column replaces the key text at the end.
// The list's own line is not changed.
void AListBox::AddLinkColumn(std::string& header, std::string& line) {
    int count = GetLineColumnCount(line);
    if (line.empty() || count + 1 > 999 || line.size() < 4) {
        return;  // a 999-column line has no room for the link's column
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", count + 1);
    std::string_view key = SkipLineFormat(line);
    std::string keyText(key);
    std::string body = line.substr(0, line.size() - key.size());
    body.replace(0, 3, digits);
    std::string setName;
    if (!header.empty() && GetLineColumnCount(header) + 1 <= 999) {
        std::string_view hkey = SkipLineFormat(header);
        setName = std::string(hkey);
        std::string hbody = header.substr(0, header.size() - hkey.size());
        char hdigits[16];
        std::snprintf(hdigits, sizeof hdigits, "%03d", GetLineColumnCount(header) + 1);
        hbody.replace(0, 3, hdigits);
        // The set name loses what follows its last underscore: "ABC_12" becomes "ABC". Without a
        // header the name stays empty and the link starts with "[]".
        if (std::size_t cut = setName.rfind('_'); cut != std::string::npos) {
            setName.resize(cut);
        }
        header = hbody + "0017" + "000L01C01" + "Link";
    }
    std::string link = "[" + setName + "] \"" + keyText + "\"";
    char length[16];
    // Length 4, width 3 and codes 6 make the 13. For the set "ABC" and the key "X1" the link is
    // [ABC] "X1", 10 characters, so the field reads 0023. It has four digits, hence the limit of
    // 9999.
    std::snprintf(length, sizeof length, "%04d",
                  static_cast<int>(std::min<std::size_t>(13 + link.size(), 9999)));
    line = body + length + "000L01C01" + link;
}

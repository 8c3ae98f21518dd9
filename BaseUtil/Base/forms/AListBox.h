#pragma once
// The multi-column list box of every form and dialog.
//
// Its lines describe themselves (the list line format of ColumnSets.h): column count and
// direction, then per column its width in percent, font code, colour code and text, then
// the line's key. The list draws every cell itself: a font per character from the font
// table ("ListBox" and the cell's font code), word wrap with "##" as a forced break, at
// most three lines per cell when asked, and cells cut at 235 pixels with three strokes.
// Colours come from vorlacom.ini [TextListBox]; picture cells name a file of vorlacom's
// bmp folder.
//
// A header above the list (ListBoxHeader.h) shows the titles of a header format and lets
// the user drag the column widths, which are kept per user and column set in
// UserTabCol.ini [ListBoxColumns]. F11 prints the list as an HTML table through the
// print hook; a right click shows the line whole in a tip.
//
// Bound mode: the list stands for a whole paged server list (a ServiceListRequest). It
// holds one placeholder line per server line and fetches real lines in blocks of at most
// 40 when placeholders are drawn. A placeholder drawn only posts a fetch (one per range),
// so no server call ever runs inside a paint.
//
// The form calls Initialize (the control table's set-up step) once the window exists.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms/ControlSeams.h"
#include "forms/FontTable.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"

namespace vorla::requests {
class ServiceListRequest;
struct RequestResult;
}

class ListBoxHeaderCtrl;
class TextListTip;

// Messages of the list.
inline constexpr unsigned kListFetchLines = 0x4A0;  // wParam: line index
inline constexpr unsigned kListRemeasure = 0x4A1;
inline constexpr unsigned kListFetchLinesQuiet = 0x4A3;  // as 0x4A0, without the change notice
inline constexpr unsigned kListKeyNotice = 0x53E;        // to the parent: wParam list, lParam key
// Notices to the parent (WM_COMMAND codes).
inline constexpr int kListWantsMoreAfter = 21;
inline constexpr int kListWantsMoreBefore = 22;
inline constexpr int kListEnter = 23;

// Fixed lines.
inline constexpr std::string_view kPlaceholderLine = "001L0027100L01C01EMPTY-76 567 567 567 567";
inline constexpr std::string_view kMeasuringLine = "001L0014100L01C01!";
inline constexpr std::string_view kPlaceholderMark = "EMPTY-76 567 5";
// The fetch failure line of a line number (1-based).
std::string FetchFailureLine(int lineNumber);

struct ListLineEntry {
    std::string text;
    std::vector<char> data;
    bool hasData = false;
    int value = 0;
};

// What printing gets: the file and the print parameters of the list's printout.
struct ListPrintJob {
    std::string path;
    int printMode = 3;
    bool printSetup = false;
    bool startJobRunner = false;  // the default configuration prints through the jobs runner
};
// Printing belongs to the print manager; until it takes the printouts, they go to this
// hook (none: the file is written and left in the temporary folder).
using PrintHtmlFileHook = std::function<void(const ListPrintJob& job)>;
void SetPrintHtmlFileHook(PrintHtmlFileHook hook);

// The column chooser of the header's right click: what it is opened with and its answer
// (the result code, and for OK one visibility flag per column; result 9 goes back to the
// default columns). Without a hook the right click changes nothing.
struct HeaderConfigRequest {
    vorla::win::Window* parent = nullptr;
    ListBoxHeaderCtrl* header = nullptr;
    vorla::win::Point position;
    std::string headerFormat;
};
struct HeaderConfigAnswer {
    int result = 2;
    std::vector<bool> visible;
};
inline constexpr int kHeaderConfigDefaults = 9;
using HeaderConfigHook = std::function<HeaderConfigAnswer(const HeaderConfigRequest& request)>;
void SetHeaderConfigHook(HeaderConfigHook hook);
// Opens the column chooser through the hook; Cancel (2) without one.
HeaderConfigAnswer RunHeaderConfig(const HeaderConfigRequest& request);

class AListBox : public vorla::win::ListBox, public ControlSetup, public GrayableControl {
  public:
    static constexpr int kInitialSlots = 500;
    static constexpr int kMaxLines = 100000;
    static constexpr int kPlaceholderHeight = 100;
    static constexpr int kCellCut = 235;
    static constexpr int kMaxFetch = 40;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kScrollBarWidth = 16;
    static constexpr unsigned kCellPauseTimer = 0x4A5;
    static constexpr unsigned kCellPauseMs = 300;
    static constexpr int kColourCacheSize = 100;
    static constexpr int kBitmapCacheSize = 10;
    static constexpr int kListBoxError = -1;

    // Attached to a control of the parent's template by the parent's control table.
    AListBox(vorla::win::Window* parent, int id, bool limitToThreeLines, bool selectionList);
    ~AListBox() override;

    // Creates the window itself (child, visible, border, vertical scroll bar, notify,
    // owner-drawn with variable heights, strings, scroll bar always shown, plus `extraStyle`).
    bool CreateList(const vorla::win::Rect& rect, std::uint32_t extraStyle = 0);

    // --- Set-up ------------------------------------------------------------------------
    void InitLines();
    void Initialize();
    void SetupControl(vorla::win::Window&) override { Initialize(); }
    void LoadColors();
    void RebuildItems();
    void ClearFlag() { headerEnabled_ = false; }
    void SetFlag() { headerEnabled_ = true; }
    void DisablePopup() { popupEnabled_ = false; }
    void SetGrayed(bool grayed) override;
    bool IsGrayed() const { return grayed_; }

    // --- Lines -------------------------------------------------------------------------
    int AddLine(std::string_view line, const void* data = nullptr, int dataLength = 0);
    int InsertLine(std::string_view line, int index, const void* data = nullptr, int dataLength = 0);
    int DeleteLine(int index);
    void FreeLines();
    int SelectLine(std::string& buffer, int index);
    int GetLineText(std::string& buffer, int index);
    int GetLineData(std::vector<char>& buffer, int& length, int index);
    int SetLineData(const void* data, int length, int index);
    int SetLineValue(int index, int value);
    void ResetLineValues();
    int GetFirstSelected() const;
    bool HasScrollBar() const;
    int GetLineWidth();
    int LineCount() const { return GetCount(); }
    // The whole line (empty for a bad index).
    const std::string& LineAt(int index) const;
    // Every line's text in order, as LineAt gives it, the count asked once.
    void ForEachLine(const std::function<void(int, const std::string&)>& visit) const;
    int Capacity() const { return capacity_; }
    int CurrentValue() const { return currentValue_; }

    // --- Measuring and drawing -----------------------------------------------------------
    int MeasureLine(int index, int width);
    // The height of one cell's text laid out in `width` pixels (the vertical margin
    // included); with a context and `draw`, the text is drawn at x, y.
    // The tip's rules: no margin, no line limit and no cut.
    int LayoutCellText(int width, std::string_view fontCode, std::string_view text, int x, int y,
                       vorla::win::DrawContext* dc, bool draw, vorla::win::Color color,
                       bool tipRules = false);
    vorla::win::Color ColourOf(std::string_view code);
    // A picture cell's picture: its height (0 when missing) and its drawing at a point.
    int MeasurePicture(std::string_view name) { return PictureHeight(name); }
    void DrawPicture(vorla::win::DrawContext& dc, std::string_view name, vorla::win::Point at);
    bool DrawItem(vorla::win::DrawItemRecord& record) override;
    // The texts of the cells a line draws, a tab between cells and a line break for "##";
    // empty for a placeholder line (the native item holds only the first character).
    std::string ShownText(int index) const override;
    bool MeasureItem(vorla::win::MeasureItemRecord& record) override;
    // Every line measured again for the current width.
    void RemeasureAll();

    // --- Header, widths, printout, pop-up -------------------------------------------------
    int CreateHeader();
    void SetHeaderFormat(std::string_view format);
    void ApplyHeaderFormat(std::string_view format, bool useSavedWidths);
    void BuildBlankHeader(std::string_view line);
    void ResetHeader();
    void RebuildHeaderItems();
    void LoadColumnWidths();
    void SaveColumnWidths();
    // The printout file's path (empty when nothing was printed).
    std::string PrintList();
    int GetPopupText(std::string& headerOut, std::string& lineOut, vorla::win::Point point);
    static void AddLinkColumn(std::string& header, std::string& line);
    ListBoxHeaderCtrl* Header() const { return header_.get(); }
    TextListTip* Tip() const { return tip_.get(); }
    const std::string& HeaderFormat() const { return headerFormat_; }
    const std::string& WidthsKey() const { return widthsKey_; }
    // The header's window width (the list's less a scroll bar).
    int HeaderWidth() const;

    // --- Interaction and bound mode --------------------------------------------------------
    void SetListMode(int mode) { listMode_ = mode; }
    int ListMode() const { return listMode_; }
    void SetPageNotify(int on) { pageNotify_ = on != 0; }
    void SetOwnerData(vorla::requests::ServiceListRequest* request);
    void AttachOwnerData(vorla::requests::ServiceListRequest* request);
    void FillFromOwner();
    void ResetEmptyLines(int count, bool resetPosition);
    void ResetOwnerData();
    bool IsEmptyLine(int index) const;
    bool IsBound() const { return bound_ != nullptr; }
    bool IsFetching() const { return fetching_; }
    // The run of placeholders around the line, at most 40 (first index and count).
    void GetFetchRange(int index, int& first, int& count) const;
    void OnFetchLines(int index, bool notifyChange);
    // Loads the run of placeholders around the line through the bound request, as
    // OnFetchLines does, but shows nothing: a failed page leaves the placeholders as
    // they were and gives its status (with the request's error in `out`). 0 when the
    // line is no placeholder of a bound list.
    int FetchPlaceholderRun(int index, vorla::requests::RequestResult& out);
    // Between these, placeholder runs fetched one after another lay the list out once, at
    // the end (a selection of many pages in a list of many thousand lines).
    void BeginFetchRuns();
    void EndFetchRuns();
    int CellLine() const { return cellLine_; }
    int CellColumn() const { return cellColumn_; }
    void CancelCellSelection();
    bool CopyFromList() const { return copyFromList_; }
    int VerticalMargin() const { return margin_; }
    bool IsInfoList() const;
    // The column under a client x (header items or fractions); -1 when none.
    int ColumnAt(int lineIndex, int x);
    // Fetches requested while drawing that wait in the queue.
    int PendingFetches() const { return static_cast<int>(pendingFetches_.size()); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    struct CellPlace {
        int column = -1;
        int left = 0;
        int right = 0;
        int textOffset = -1;  // of the cell's text in the line
        int textLength = 0;
        std::string fontCode;
        std::string colourCode;
        bool picture = false;
    };
    std::vector<CellPlace> PlaceCells(std::string_view line, int width) const;
    bool GrowTable();
    bool HasEntry(int index) const;
    // The entry of a line; a bound list's placeholder lines share one entry until they
    // are given data of their own (Entry makes that entry).
    const ListLineEntry* EntryAt(int index) const;
    ListLineEntry* Entry(int index);
    void StoreLine(int index, std::string_view line, const void* data, int dataLength);
    std::string ItemString(std::string_view line) const;
    void DrawLine(vorla::win::DrawItemRecord& record);
    int PictureHeight(std::string_view name);
    std::string PicturePath(std::string_view name) const;
    void RequestFetch(int index);
    void FetchPlaceholders(int from, int to);
    // Puts the bound request's page (or, when `fetched` is false, failure lines) in place of
    // the run of `count` lines from `first`; ends the fetch.
    void StoreFetched(int first, int count, bool fetched, bool notifyChange);
    void NotifyParent(int code);
    vorla::win::Size CharExtent(vorla::win::DrawContext& dc, std::string_view fontCode, char32_t ch,
                                std::u16string_view units);
    // The layout behind LayoutCellText. `context` gives the drawing context when it is
    // first needed: at once to draw, for a measure only at the first character not
    // measured before (a line of known characters is measured without one). -1 when it
    // gives none.
    int LayoutCell(int width, std::string_view fontCode, std::string_view text, int x, int y,
                   const std::function<vorla::win::DrawContext*()>& context, bool draw, vorla::win::Color color,
                   bool tipRules);
    void PlaceHeader();
    void CopyCell(int line, int column);
    std::string PrintCell(std::string_view text, bool picture) const;

    vorla::win::LResult OnKeyDown(vorla::win::WParam key, vorla::win::LParam);
    vorla::win::LResult OnVScroll(vorla::win::WParam code, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam keys, vorla::win::LParam point);
    vorla::win::LResult OnRButtonDown(vorla::win::WParam keys, vorla::win::LParam point);
    vorla::win::LResult OnRButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKillFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnCaptureLost(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnShowWindow(vorla::win::WParam show, vorla::win::LParam);
    vorla::win::LResult OnDestroy(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    vorla::win::LResult OnFetchMessage(vorla::win::WParam index, vorla::win::LParam);
    vorla::win::LResult OnFetchQuietMessage(vorla::win::WParam index, vorla::win::LParam);
    vorla::win::LResult OnRemeasure(vorla::win::WParam, vorla::win::LParam);

    vorla::win::Window* parent_ = nullptr;
    int id_ = 0;
    bool limitToThreeLines_ = false;
    bool selectionList_ = true;
    bool infoListStyle_ = false;
    bool headerEnabled_ = true;
    bool popupEnabled_ = true;
    bool copyFromList_ = false;
    bool combinedChars_ = false;
    bool pageNotify_ = true;
    bool grayed_ = false;
    bool printSetup_ = false;
    int margin_ = 0;
    int listMode_ = 4;
    int cellLine_ = -1;
    int cellColumn_ = -1;
    int currentValue_ = 0;

    // One entry per line; capacity_ is the table's size, grown by doubling up to kMaxLines.
    std::vector<std::unique_ptr<ListLineEntry>> lines_;
    int capacity_ = kInitialSlots;

    vorla::win::Color bgColor_ = 0, secondaryBg_ = 0, focusBg_ = 0, focusFg_ = 0, focusHighlightBg_ = 0,
                      focusHighlightFg_ = 0, highlightBg_ = 0, highlightFg_ = 0;
    std::vector<std::pair<std::string, vorla::win::Color>> colourCache_;
    std::vector<std::pair<std::string, int>> bitmapCache_;  // name and height (0: missing)
    // Extents of the characters measured so far, by font code: the first 128 code points
    // of each code in a table (a cell's characters are looked up one by one), the others
    // in a map.
    class CharExtents {
      public:
        const vorla::win::Size* Find(std::string_view fontCode, char32_t ch);
        void Store(std::string_view fontCode, char32_t ch, vorla::win::Size size);

      private:
        struct Table {
            std::uint16_t code = 0;
            std::vector<vorla::win::Size> sizes = std::vector<vorla::win::Size>(128);
            std::vector<bool> known = std::vector<bool>(128, false);
        };
        Table* TableOf(std::uint16_t code, bool make);
        std::vector<Table> tables_;
        std::size_t last_ = 0;
        std::unordered_map<std::uint64_t, vorla::win::Size> others_;
    };
    CharExtents charCache_;
    // A cell's wide text and one line's characters, kept from cell to cell (a page of
    // lines is measured without allocating for each cell); in use while `layoutDepth_` > 0.
    struct LayoutUnit {
        std::size_t start;
        std::size_t length;
        vorla::win::Size size;
    };
    std::u16string wideScratch_;
    std::vector<LayoutUnit> unitsScratch_;
    int layoutDepth_ = 0;
    FontSelector fonts_;

    std::unique_ptr<ListBoxHeaderCtrl> header_;
    std::string headerFormat_;
    std::string widthsKey_;
    std::unique_ptr<TextListTip> tip_;

    vorla::requests::ServiceListRequest* bound_ = nullptr;
    bool fetching_ = false;
    int fetchRuns_ = 0;
    bool layoutDue_ = false;
    std::vector<std::pair<int, int>> pendingFetches_;  // ranges (first, count) posted for fetching
    int pendingClickLine_ = -1;
    vorla::win::Point pendingClickPoint_;
};

// The shared picture-name rule: only plain file names (no separators, "..", or control
// characters) name a picture of the bmp folder.
bool IsPlainPictureName(std::string_view name);

#pragma once
// The pop-up window of a table's or a column's help text: a list of coloured lines under
// a small menu (stay on top, print, close). It sizes itself to the text inside the work
// area, remembers whether it stays on top, prints through the help page road, and closes
// with Escape. User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Frames.h"

namespace vorlaadm::tables {

inline constexpr int kHelpListId = 6012;
inline constexpr int kCmdHelpPrint = 34045;
inline constexpr int kCmdHelpClose = 34046;
inline constexpr int kCmdHelpOnTop = 34061;

// A list box whose every line has a background colour of its own (the item's data).
class ColorListBox : public vorla::win::ListBox {
  public:
    int AddColoredLine(const std::string& text, vorla::win::Color background);
    void SetFontHeight(int height) { fontHeight_ = height; }
    int FontHeight() const { return fontHeight_; }
    bool DrawItem(vorla::win::DrawItemRecord& record) override;
    bool MeasureItem(vorla::win::MeasureItemRecord& record) override;

  private:
    int fontHeight_ = 14;
};

// The sizes of the window parts the layout needs, in pixels.
struct HelpWindowMetrics {
    int caption = 0, menu = 0, edgeX = 2, edgeY = 2, hScroll = 0, vScroll = 0;
};
// The table help's place: `itemsHeight` the lines' total height, `widest` the widest line,
// `listWidth` the list's client width.
vorla::win::Rect TableHelpRect(const vorla::win::Rect& window, const vorla::win::Rect& work, int itemsHeight, int widest,
                               int listWidth, const HelpWindowMetrics& m);
// A column help's place: keeps the left edge, top and width, stays on the work area.
vorla::win::Rect ColumnHelpRect(const vorla::win::Rect& window, const vorla::win::Rect& work, int itemsHeight,
                                int lastItemHeight, const HelpWindowMetrics& m);

// [HelpWnd] FontSize of the program ini: the line height of the help windows and of the
// differences view, 6 to 24 (14 otherwise).
int ReadHelpWindowFontSize();

class CHelpWnd : public vorla::win::FrameWindow {
  public:
    using Printer = std::function<bool(const std::string& title, const std::vector<std::string>& lines)>;

    CHelpWnd();
    ~CHelpWnd() override;

    // The popup with its menu and line list; false when either cannot be made.
    bool CreateHelp(const std::string& title, const vorla::win::Rect& rect, vorla::win::Window* owner);
    void ShowTableHelp();
    void ShowColumnHelp();
    void SetOnTop(bool onTop);
    bool OnTop() const { return onTop_; }
    void Print();
    // Replaces the printing road (the tests record instead).
    void SetPrinter(Printer printer) { printer_ = std::move(printer); }

    ColorListBox& List() { return list_; }
    int WidestLine() const { return widest_; }

    std::vector<std::string> lines;
    static constexpr vorla::win::Color kLineColor = vorla::win::Rgb(255, 255, 255);
    // The lines' background (white unless the owner gives another).
    vorla::win::Color background = kLineColor;

    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnItemMessage(vorla::win::WParam, vorla::win::LParam);
    HelpWindowMetrics Metrics() const;
    void PlaceList();
    void FillLines();
    int ItemsHeight() const;
    int TextHeight() const;
    int HeightOfFirstItems(int count) const;
    void LimitHeight();
    void MoveShown(const vorla::win::Rect& rect);
    void FillToBottom();

    ColorListBox list_;
    int widest_ = -1;
    int shownHeight_ = 0;
    bool onTop_ = false;
    Printer printer_;
    vorla::win::Menu* popup_ = nullptr;
    bool onTopItem_ = false;
};

}  // namespace vorlaadm::tables

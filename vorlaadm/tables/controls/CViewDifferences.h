#pragma once
// One side of the differences window: a status bar at its top whose one pane shows the
// side's title, above the rows of the comparison, each drawn as its line number in angle
// brackets padded to the widest number (blanks for a filler) and its fields, in the row's
// colours and a fixed-pitch font of [HelpWnd] FontSize. Two panes are coupled: selecting
// a row in one selects and shows the row opposite it in the other. User-interface thread
// only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "vorlaadm/tables/controls/TableDifferences.h"

namespace vorlaadm::tables {

class CViewDifferences : public vorla::win::Window {
  public:
    static constexpr int kListId = 6012;
    static constexpr int kBarId = 0xE801;  // the framework's status bar
    static constexpr int kTitlePane = 6017;
    // The status bar's bottom edge.
    static constexpr int kBarBottom = 23;

    CViewDifferences();
    ~CViewDifferences() override;

    void SetTitle(std::string_view title);
    std::string Title() const;
    void AddLine(DiffDisplayLine line);
    // Puts the rows into the list (after the comparison appended them).
    void ShowLines();
    const std::vector<DiffDisplayLine>& Lines() const { return lines_; }
    // The text a row shows: the number field ("<n>" padded with blanks to `width`
    // characters), then each field followed by one blank.
    static std::string RowText(const DiffDisplayLine& line, std::size_t width = 0);
    // The number field's width for `count` lines: "<count>" and two blanks.
    static std::size_t NumberWidth(std::size_t count);
    // The text of a shown row.
    std::string ShownText(int row) const;
    // 0 in the splitter's first pane, 1 in the other, -1 alone.
    int PaneIndex() const;
    int LineHeight() const { return lineHeight_; }

    // The other pane: rows selected together; the right pane's vertical scrolling moves
    // the left one (which has no vertical scroll bar of its own), horizontal scrolling
    // goes either way, passed on once.
    void Couple(CViewDifferences* other);
    void SelectRow(int row);
    int SelectedRow() const;
    vorla::win::ReportList& List() { return list_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void Layout();
    void OnListScrolled(bool vertical, int position);

    vorla::win::StatusBar bar_;
    vorla::win::ReportList list_;
    std::vector<DiffDisplayLine> lines_;
    CViewDifferences* partner_ = nullptr;
    bool following_ = false;
    bool coupled_ = false;  // a horizontal scroll passed on from the other pane
    int lineHeight_ = 14;
    std::size_t numberWidth_ = 0;
};

}  // namespace vorlaadm::tables

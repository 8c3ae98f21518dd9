#pragma once
// The small frame of the table-differences view: a status bar whose three panes name
// the legend of the differences (each text with its colour) above a splitter with the
// two compared tables side by side. The dialog that owns it gives the legend; without
// exactly three texts the frame is not made. User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/DrawContext.h"
#include "platform/win/Frames.h"
#include "platform/win/Splitter.h"
#include "vorlaadm/languages/controls/CColorStatusBar.h"
#include "vorlaadm/tables/controls/CViewDifferences.h"

namespace vorla::admin {

// What the frame reads of the dialog that owns it.
class DifferencesLegend {
  public:
    virtual ~DifferencesLegend() = default;
    virtual std::vector<std::string> LegendTexts() const = 0;
    virtual std::array<vorla::win::Color, 3> LegendColours() const = 0;
};

// One side of the comparison; the differences dialog fills it.
using CViewDifferences = vorlaadm::tables::CViewDifferences;

class CMiniFrame : public vorla::win::Window {
  public:
    static constexpr int kStatusBarId = 59393;
    static constexpr int kPaneIds[3] = {6014, 6015, 6010};

    CMiniFrame();
    ~CMiniFrame() override;

    // Makes the frame as a child of `parent` over `rect`, then its client (OnCreateClient);
    // false, with no window left, when the client cannot be made.
    bool Create(vorla::win::Window& parent, const DifferencesLegend& legend, const vorla::win::Rect& rect);
    bool OnCreateClient(const DifferencesLegend& legend);

    const std::vector<std::pair<vorla::win::Color, std::string>>& Pairs() const { return pairs_; }
    CColorStatusBar& Bar() { return bar_; }
    CViewDifferences* View(int column) const;
    // After a size change: the legend along the bottom, the two panes sharing the rest.
    void LayOut();

  private:
    CColorStatusBar bar_;
    vorla::win::Splitter splitter_;
    std::array<std::unique_ptr<CViewDifferences>, 2> views_;
    std::vector<std::pair<vorla::win::Color, std::string>> pairs_;
};

}  // namespace vorla::admin

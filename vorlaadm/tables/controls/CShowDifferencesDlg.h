#pragma once
// Two versions of a server table side by side: the caller gives both sides' lines (split
// into fields), the key columns and the two titles, then runs the dialog; on opening it
// reads its colours and legend from [ShowDifferences] of the administration client's
// settings, compares the sides and fills the two panes of its frame.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "vorlaadm/config/MiniFrame.h"
#include "vorlaadm/tables/controls/TableDifferences.h"

namespace vorlaadm::tables {

inline constexpr int kShowDifferencesTemplate = 5040;

class CShowDifferencesDlg : public ABaseDialog, public vorla::admin::DifferencesLegend {
  public:
    static constexpr int kFrameId = 6005;

    explicit CShowDifferencesDlg(vorla::win::Window* parent);
    ~CShowDifferencesDlg() override;

    void SetLeftTitle(std::string title) { leftTitle_ = std::move(title); }
    void SetRightTitle(std::string title) { rightTitle_ = std::move(title); }
    // Each load replaces the key list: the side loaded last decides the keys.
    void LoadLeft(std::vector<DiffInputLine> lines, std::string keys);
    void LoadRight(std::vector<DiffInputLine> lines, std::string keys);
    // The settings file read on opening (the installation's Tab/Vorlaadm.ini by default).
    void SetSettingsPath(std::string path) { settingsPath_ = std::move(path); }

    std::vector<std::string> LegendTexts() const override;
    std::array<vorla::win::Color, 3> LegendColours() const override;

    vorla::admin::CMiniFrame& Frame() { return *frame_; }
    CViewDifferences* Pane(int side) const { return frame_->View(side); }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnInitDialog() override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void PlaceFrame();
    void FillPanes();

    std::vector<DiffInputLine> left_;
    std::vector<DiffInputLine> right_;
    std::string keys_;
    std::string leftTitle_;
    std::string rightTitle_;
    std::string settingsPath_;
    DiffSettings settings_;
    std::unique_ptr<vorla::admin::CMiniFrame> frame_;
};

}  // namespace vorlaadm::tables

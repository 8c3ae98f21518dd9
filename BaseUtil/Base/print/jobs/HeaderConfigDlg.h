#pragma once
// The column chooser a list header opens on a right click: one check entry per
// column, checked when the column shows, and "GetDefault" to return to the list's
// default columns. Placed at the header's upper right corner, kept on the screen.
// The entries are a check-box report list of the layer.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/AListBox.h"

class HeaderConfigDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3112;
    static constexpr int kList = 6798;
    static constexpr int kDefault = 6799;
    static constexpr int kLine = 98;

    HeaderConfigDlg(vorla::win::Window* parent, ListBoxHeaderCtrl* header, int x, int y,
                    std::string defaultFormat);

    // 1 with Result() filled, 9 back to the default columns, 2 otherwise.
    const std::vector<int>& Result() const { return result_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    vorla::win::ReportList* List();
    void OnGetDefault();
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);

    ListBoxHeaderCtrl* header_;
    vorla::win::Point position_;
    std::string defaultFormat_;
    std::vector<int> result_;
};

// The list boxes' column chooser as the header's hook runs it.
HeaderConfigAnswer RunHeaderConfigDlg(const HeaderConfigRequest& request);

#pragma once
// Choosing one item of a title: the title's items in a chosen sort order, from which
// staff take one (its document number, item sequence and barcode, or the two numbers
// when it has none). The dialog asks the server through a list request of its own, so
// the item list of the item tree keeps its title and its current line.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "requests/SessionServices.h"

class AListBox;

namespace vorla::pelvo {

class UtilItemListDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5046;
    static constexpr int kUpperList = 6587;
    static constexpr int kItems = 6627;
    static constexpr int kSort = 6370;
    static constexpr int kSortLabel = 6095;
    static constexpr int kOk = 6977;

    // Each out place may be null. `shown` is false when the dialog is not to be run
    // (no document given, a failed query or a title without items).
    UtilItemListDlg(vorla::win::Window* parent, long* documentNumber, long* itemSequence, std::string* text,
                    bool& shown);

    AListBox& Items();
    C0414Request& Request() { return items_; }
    void Choose();
    void OnSortChanged();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int Query(const vorla::win::Window* owner, long itemSequence);
    void SelectPosition();
    void UpdateOk();

    C0414Request items_;
    requests::C0104Request sorts_;
    long document_ = 0;
    std::string sortCode_;
    long* documentOut_;
    long* sequenceOut_;
    std::string* textOut_;
};

// 1 when an item was chosen, 2 when the dialog was not shown or was closed.
int RunUtilItemListDlg(vorla::win::Window* parent, long* documentNumber, long* itemSequence, std::string* text);

}  // namespace vorla::pelvo

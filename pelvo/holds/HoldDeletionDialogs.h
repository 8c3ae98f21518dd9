#pragma once
// Deleting hold requests at the desk: one scanned item's requests (UtilDeleteHold, in a
// loop over barcodes) and every request of the library matching a set of criteria, in one
// server call asked for anew each time (DeleteHolds).
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"
#include "pelvo/desk/HoldRequestActions.h"

class AListBox;

namespace vorla::pelvo {

class UtilDeleteHold : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5044;
    static constexpr int kDelete = 1, kPrint = 6986, kExpand = 6963, kUpdate = 7001;
    static constexpr int kItems = 6568, kRequests = 6606;
    static constexpr unsigned kSelectLine = 0x47B;

    // `status` 0: show the dialog; 1: the barcode prompt was cancelled; 2: the item was
    // handled (or failed) without the dialog.
    UtilDeleteHold(vorla::win::Window* parent, int& status);

    AListBox& Items();
    AListBox& Requests();
    int HoldLineCount() const { return static_cast<int>(lines_.size()); }
    void OnDelete();
    void OnPrintLetter();
    void OnExpand();
    void OnUpdate();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override { OnDelete(); }

  private:
    void Fill();
    void UpdateButtons();
    bool Refresh();
    bool SelectedKey(HoldRequestKey& key) const;
    vorla::win::LResult OnSelectLine(vorla::win::WParam index, vorla::win::LParam);

    int selected_ = -1;
    std::vector<std::string> lines_;
};

class DeleteHolds : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5043;
    static constexpr int kRequestDate = 6697, kRequestActive = 7006, kRequestWait = 7018;
    static constexpr int kEndDate = 6624, kEndActive = 6974, kEndWait = 6994;
    static constexpr int kHoldDate = 6642, kSubLibrary = 6716, kItemStatus = 6674, kPatronStatus = 6582;
    static constexpr int kStatus = 6496;

    explicit DeleteHolds(vorla::win::Window* parent);
    void OnSubLibraryChange();
    void OnAccept();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnAccept(); }
};

// The "A", "W" flags of a date's two boxes as their three-character field.
std::string RequestStates(bool active, bool waiting);

// Kind 0: the bulk deletion; kind 1: deletion by barcode, item after item until the
// barcode prompt is cancelled. The last status or modal result; 0 for another kind.
int RunDeleteHoldsDialog(vorla::win::Window* parent, int kind);
inline int RunDeleteHoldsUtility(vorla::win::Window* parent, int kind) { return RunDeleteHoldsDialog(parent, kind); }

}  // namespace vorla::pelvo

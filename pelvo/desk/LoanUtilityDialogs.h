#pragma once
// Two desk utilities of the circulation frame's menu: ChangeDueDatesDlg moves the due
// dates of many loans at once (by sub-library, item status and a range of due dates),
// checking the count first unless [ChangeDueDates] DoCheck is off; UtilLoanRenewDlg
// renews one loan found by its item barcode, without going through a patron. The
// entry functions run them as the utility runner does.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

class ChangeDueDatesDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5045;
    static constexpr int kSubLibrary = 6717;
    static constexpr int kItemStatus = 6698;
    static constexpr int kFromDate = 6477, kFromHour = 6675;
    static constexpr int kToDate = 6737, kToHour = 6756;
    static constexpr int kNewDate = 6583, kNewHour = 6625;
    static constexpr int kOk = 7007;
    static constexpr int kStatus = 6497;

    // `result` is always 0.
    ChangeDueDatesDlg(vorla::win::Window* parent, int& result);
    bool CheckFirst() const { return checkFirst_; }
    void OnSubLibraryChanged();
    // Button 7007: checks first when asked to, then changes; the dialog stays open.
    void OnOK() override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void FillRecord();
    bool checkFirst_ = true;
};

class UtilLoanRenewDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5090;
    static constexpr int kItemKey = 7133, kBarcode = 7131, kItemStatus = 6855, kSubLibrary = 6867;
    static constexpr int kLoanDate = 6804, kLoanHour = 6818, kDueDate = 6739, kDueHour = 6758;
    static constexpr int kNewDate = 6830, kNewHour = 6843, kLines = 6951;
    static constexpr int kPatronId = 6774, kPatronShort = 6793, kName = 6585;
    static constexpr int kAddress[4] = {6626, 6653, 6676, 6699};
    static constexpr int kTelephone = 6877;
    static constexpr int kOk = 6976;
    static constexpr int kStatus = 6093;

    // Asks for the barcode and looks the loan up: `result` 0 shows the dialog, 1 ends
    // the utility, 2 goes on with the next barcode.
    UtilLoanRenewDlg(vorla::win::Window* parent, int& result);
    const std::string& Barcode() const { return barcode_; }
    // Button 6976: renews with the chosen date and hour; closes only on success.
    void OnOK() override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    std::string barcode_;
    std::string extensionAnswer_ = "00";
};

// The due-date change, shown once.
void RunChangeDueDates(vorla::win::Window* parent);
// The renewal by barcode, repeated until the barcode prompt is left or the item
// look-up fails for a reason other than an unknown barcode.
void RunUtilLoanRenew(vorla::win::Window* parent);

}  // namespace vorla::pelvo

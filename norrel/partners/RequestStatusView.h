#pragma once
// The requests of one status, part after part (RequestStatusView), and the two
// dialogs the request lists open when a status is involved: a new status
// checked by the server (ChangeStatusDlg) and a letter with the choice to change
// the status with it (PrintTypeDlg).
// User-interface thread only.
#include <string>

#include "core/ClientListLineParsers.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"

namespace vorla::norrel {

// The key of a status line.
using StatusListKey = RequestStatusLine;

class RequestStatusView : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5011;
    static constexpr int kTabs = 6700, kList = 6653, kSelect = 6701, kDisplayLabel = 6492, kDisplay = 6491;

    RequestStatusView();

    // 0 borrowing, 1 lending: the display combo takes the side's table.
    void SetSide(int side);
    // The node's sub-function and status code for the next refresh; the code's length + 1.
    int SetListKey(const std::string& subFunction, const std::string& code);

    void RefreshForm() override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    void OnSelect();
    void OnMoreLines();
    void OnSelChange();
    const StatusListKey& Key() const { return key_; }
    int Side() const { return side_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ClearList();
    int side_ = 0;
    std::string subFunction_;
    std::string code_;
    std::string display_;  // the display choice of the list shown
    StatusListKey key_;
};

class ChangeStatusDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5040;
    static constexpr int kCurrent = 6499, kNewStatus = 6496, kNote = 6431, kPreviousDate = 6214,
                         kNewDate = 6215;

    ChangeStatusDlg(vorla::win::Window* parent, long number, std::string currentStatus,
                    std::string& newStatus, long& date, std::string& note, std::string side);

    void OnNewStatus();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    long number_;
    std::string current_;
    std::string& newStatus_;
    long& date_;
    std::string& note_;
    std::string side_;
};

class PrintTypeDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5002;
    static constexpr int kLetter = 6505, kNote = 6539, kChangeStatus = 6021;
    enum Kind { kPatronLetters = 0, kSupplierLetters = 1 };

    PrintTypeDlg(vorla::win::Window* parent, std::string status, std::string& letter, std::string& note,
                 std::string& flag, int kind);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string status_;
    std::string& letter_;
    std::string& note_;
    std::string& flag_;
    std::string library_;
};

}  // namespace vorla::norrel

#pragma once
// Inventory marking: the parameters of a pass along the shelves (the shelf
// report, the item process statuses and what the error report lists) and the
// marking of the items found, barcode by barcode. The parameters are kept in
// the program's GuiSys.ini once the server has accepted them.
// User-interface thread only.
#include <string>

#include "catalog/records/requests/InventoryRequests.h"
#include "forms/ABaseDialog.h"

namespace vorla::catalog {

// The nine values of one run (flags "Y" or "N").
struct InventoryValues {
    std::string admLibrary;
    std::string shelfReport;
    std::string processStatuses;
    std::string wantPopup, notInDatabase, onLoan, lostOrMissing, notInPlace, wantReport;

    void Load();  // the eight stored values of [Inventory]
    void Save() const;
    MarkingValues Marking() const;
};

class InventoryMarkParamsDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5030;
    static constexpr int kShelfReport = 6189, kShelfReportList = 6190, kStatuses = 6169;
    static constexpr int kPopup = 6170, kPrintReport = 6171, kOnLoan = 6172, kNotInPlace = 6173;
    static constexpr int kLostMissing = 6174, kNotInDatabase = 6175;

    // Reads the stored values into `values`.
    InventoryMarkParamsDialog(vorla::win::Window* parent, InventoryValues& values);
    void OnChooseShelfReport();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    InventoryValues& values_;
};

class InventoryMarkingDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5031;
    static constexpr int kTotal = 6181, kFound = 6182, kToProcess = 6183, kBarcode = 6184;

    InventoryMarkingDialog(vorla::win::Window* parent, InventoryValues& values);
    long Found() const { return found_; }
    long ToProcess() const { return toProcess_; }
    void OnBarcodeChanged();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowCounts();
    void PrintErrorReport();

    InventoryValues& values_;
    long found_ = 0, toProcess_ = 0;
};

// SHELF_REPORT: permission, parameters, marking.
void RunInventoryMarking(vorla::win::Window* parent, const std::string& admLibrary);
void RegisterInventoryMarking();

}  // namespace vorla::catalog

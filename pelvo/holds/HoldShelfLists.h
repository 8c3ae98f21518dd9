#pragma once
// The hold shelf at the desk: for an item in hand, the requests it fills now (their
// hold letters, printed by themselves after a delay if wished) and those still waiting
// (their waiting slips). Both are the desk's hold list with a shape of their own.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "pelvo/desk/HoldListDlg.h"

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

// The requests the item fills: Print sends the hold letter (C0436 "RETURN").
class HoldFilledList : public HoldListDlg {
  public:
    static const HoldListShape kShape;
    HoldFilledList(vorla::win::Window* parent, long documentNumber, long itemSequence, int& status);
    ~HoldFilledList() override;

  protected:
    void Print(const ReturnHoldRecord& key) override;

  private:
    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

// The requests still waiting on the item: Print sends the waiting slip (C0436 "UTIL").
class HoldNotFilledList : public HoldListDlg {
  public:
    static const HoldListShape kShape;
    HoldNotFilledList(vorla::win::Window* parent, long documentNumber, long itemSequence, int& status);

  protected:
    void Print(const ReturnHoldRecord& key) override;
};

// One item barcode asked for by the desk's barcode loops, its runs of blanks packed when
// [ItemBarcode] PackSpaces says so: 1 OK, 2 Cancel, -1 when the prompt cannot be shown.
int PromptItemBarcode(vorla::win::Window* parent, std::string_view section, const char* autoInputKey,
                      std::string& barcode);

// The item barcode loop of the hold shelf: kind 1 opens `HoldFilledList`, kind 0
// `HoldNotFilledList` for every item scanned. -1 when the prompt cannot be shown, else
// 2 once the user cancels it.
int PrintHoldByBarcode(vorla::win::Window* parent, int kind);
inline int RunHoldPrintUtility(vorla::win::Window* parent, int kind) { return PrintHoldByBarcode(parent, kind); }

}  // namespace vorla::pelvo

#pragma once
// The bulk forms of the desk: one request at a time, by its number (or an item
// barcode where offered), one bulk operation of C0870, the letter printed and the
// server's result shown, the number emptied for the next request. The eight forms
// are one engine: a row per form and one table of the controls they share.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "norrel/partners/DeskDialogs.h"
#include "shell/DeskPagePart.h"

namespace vorla::norrel {

// The fields a bulk form may have, each with its place on the record.
enum class BulkField {
    kReason,       // 6256 answer reason
    kBarcode,      // 6245 item barcode (an alternative key in Return and CheckIn)
    kItemStatus,   // 6239
    kExpRetDate,   // 6235 expected return date
    kMedium,       // 6071
    kPages,        // 6207 number of pages
    kPageSize,     // 6072
    kSendMethod,   // 6373
    kUrl,          // 6209
    kNote,         // 6254
    kSendMail,     // 6210
    kSendLetter,   // 6076
    kItems,        // 6778 the item list with Add, Modify, Delete
};

enum class BulkOperation { kAnswer, kCheckIn, kShip, kReturn, kReceive };

struct BulkFieldRow {
    BulkField field;
    const char* table;   // the code table of a combo (null: none)
    const char* filter;  // its filter
    int firstEntry;      // the combo's first-entry mode
    int cache = 0;       // non-zero: the list may come from the reply cache
};

struct BulkFormRow {
    const char* runtimeClass;
    const char* formName;
    int templateId;
    BulkOperation operation;
    const char* printout;  // the letter's printout name
    char shipType;         // 'L', 'C' or 'E' for the ship forms
    std::vector<BulkFieldRow> fields;
};

// The eight forms.
const std::vector<BulkFormRow>& BulkForms();
const BulkFormRow* BulkFormOf(std::string_view runtimeClass);

class BulkForm : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTabs = 6250, kGroup = 6252, kNumberLabel = 6261, kNumber = 6262, kOk = 1,
                         kSeparator = 100, kResult = 6085;
    static constexpr int kAdd = 6779, kModify = 6782, kDelete = 6780;

    explicit BulkForm(const BulkFormRow& row);
    const BulkFormRow& Row() const { return row_; }
    static int ControlOf(BulkField field);

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void OnOk();
    void UpdateOk(int typedIn);
    void OnAddItem();
    void OnModifyItem();
    void OnDeleteItem();
    const std::vector<ReceiveItem>& Items() const { return items_; }
    // The result text shown last.
    const std::string& Result() const { return result_; }
    long DefaultReturn() const { return defaultReturn_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Has(BulkField field) const;
    void ShowResult(const std::string& text);
    void ClearForm();
    void FillRecord(C0870Record& r);
    int Call(requests::RequestResult& out, const requests::PrintoutParams& params);
    void FinishCommon(requests::RequestResult& out, bool printLetter);
    void ShipWithSteps(requests::RequestResult& out, const requests::PrintoutParams& params);
    void EmptyKeysAndFocus(bool barcodeTyped);
    void UpdateItemButtons();
    void ShowItems();

    const BulkFormRow& row_;
    std::string library_;
    long defaultReturn_ = 0;
    std::string result_;
    std::vector<ReceiveItem> items_;
};

void RegisterBulkFormViews();

}  // namespace vorla::norrel

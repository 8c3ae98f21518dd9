#pragma once
// The order record form: one order of the current title as the server's display and
// as editable fields on three screens (order, vendor, quantity and price). It creates
// new orders (from scratch or as a copy), saves and checks them on the server, fills
// the vendor's defaults and keeps the user's own order defaults (orderdef.dmp and
// [OrderDefaults] of GuiSys.ini). It lives below the orders of the title (OrderList),
// which tells it what to show. User-interface thread only.
#include <optional>
#include <string>

#include <string_view>
#include "acquisitions/requests/OrderRequests.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "requests/SavedRecord.h"

namespace vorla::murek {

class OrderList;

// A line of the orders of a title (after its format): the document number (9 digits),
// the order sequence (5), the order number (30), a text (20), three "Y"/"N" flags, a
// character and a number (5). A short line gives zeros and empty texts for what it lacks.
struct OrderListLine {
    long documentNumber = 0;
    long orderSequence = 0;
    std::string orderNumber;
    std::string text;
    bool flag1 = false, flag2 = false, flag3 = false;
    char code = ' ';
    long number = 0;
};
OrderListLine ParseOrderListLine(std::string_view line);

// The order's estimated price from the listed price and the vendor's terms: less the
// percentage for "-", more for "+", the listed price for anything else. Nothing when
// the result is negative (a "-" over 100 percent) or leaves the range of an amount.
std::optional<vorla::Money> EstimatedOrderPrice(vorla::Money listed, vorla::Money percent,
                                                const std::string& sign);

// The order defaults file: the order record's packed image, staff password masked.
// The path in the profile's tab folder (empty without a profile directory).
std::string OrderDefaultsPath();
// Copies the twenty default fields of a saved image into `record`. A file of another
// length is deleted and nothing is taken; a missing one is no error. True when taken.
bool ApplyOrderDefaultsFile(C0503Record& record, const std::string& path);
// Writes `record` as the defaults (a new file of the owner's alone, replacing the old
// one only when whole): Ok, OpenFailed when the file could not be made at all,
// WriteFailed when it could not be written whole.
requests::SavedRecordStatus SaveOrderDefaultsFile(C0503Record& record, const std::string& path);

// The type and order-number prefix of a new order.
class OrderTypeDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5012;
    static constexpr int kMonograph = 6358, kSerial = 6443, kStandingOrder = 6366, kGroup = 6463;
    static constexpr int kPrefix = 6484, kPrefixLabel = 6000;

    OrderTypeDialog(vorla::win::Window* parent, const std::string& prefix, bool prefixEditable);
    const std::string& OrderType() const { return type_; }
    const std::string& Prefix() const { return prefix_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string type_ = "M";
    std::string prefix_;
    bool prefixEditable_;
};

class OrderForm : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5015;
    static constexpr int kTabs = 6878, kBrowser = 6891;
    static constexpr int kDefaults = 6053, kRefresh = 6054;
    static constexpr int kVendorPicker = 6379, kBudgetPicker = 6381, kTargetPicker = 6377, kApproverPicker = 6378;
    static constexpr int kOrderNumber = 6281, kOrderStatus = 6284, kSubLibrary = 6512, kOrderUnit = 6522;
    static constexpr int kOrderUnitLabel = 6156, kTargetId = 6519, kApproverId = 6521, kTargetFlag = 6759;
    static constexpr int kTargetText = 6301, kIsbn = 6091;
    static constexpr int kCompleteInvoice = 6336, kCompleteArrival = 6338;
    static constexpr int kVendorCode = 6319, kVendorName = 6309, kVendorContact = 6315;
    static constexpr int kDeliveryType = 6317, kLetterType = 6318, kSendMethod = 6159, kMaterialDelivery = 6313;
    static constexpr int kLetterLabel = 6182, kSendLabel = 6219;
    static constexpr int kListedPrice = 6326, kTermsPercent = 6384, kTermsSign = 6327, kEstimatedPrice = 6232;
    static constexpr int kLocalPrice = 6333, kTotalPrice = 6324, kCurrency = 6325, kCalcPrice = 6230;
    static constexpr int kBudget = 6490, kBudgetLabel = 6272, kCreateItems = 6229, kItemCollection = 6494;
    static constexpr int kItemCollectionLabel = 6330;
    static constexpr int kTermsPercentPosition = 25;
    static constexpr int kVendorTimer = 1;
    static constexpr int kVendorTimerDelay = 1000;

    OrderForm();
    ~OrderForm() override;

    void SetOwnerList(OrderList* list) { list_ = list; }
    int ShowOrder(const OrderListLine& values);
    int NewOrder();
    int DuplicateOrder(const OrderListLine& values);
    void ClearOrder();
    void ResetRecord();

    void OnUpdate();
    void OnCancel();
    void OnRefresh();
    void SaveDefaults();
    void OnPickVendor();
    void OnPickBudget();
    void OnPickTarget();
    void OnPickApprover();
    void ApplyVendorDefaults(const std::string& deliveryType);
    void OnDeliveryEnter();
    void OnLocationChanged();
    void CompareVendorDefaults();
    void RecalcPrice();
    void ArrangeScreens();
    void ShowRecord();
    void ReadRecord();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    int CanClose() override;

    int Mode() const { return mode_; }
    long DocumentNumber() const { return documentNumber_; }
    long OrderSequence() const { return orderSequence_; }
    // The order this form created on the server and has not saved yet (0 none).
    long UnsavedSequence() const { return unsavedSequence_; }
    bool Loaded() const { return loaded_; }
    C0503Record& Record();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTimerMessage(vorla::win::WParam id, vorla::win::LParam);
    vorla::win::LResult OnScreenSwitchedMessage(vorla::win::WParam screen, vorla::win::LParam);
    vorla::win::LResult OnLanguageMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);

  private:
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void ShowDisplay(const std::string& html);
    void SetScreensEnabled(bool records);
    void SetVendorListKeys(const std::string& vendor, const std::string& subLibrary, const std::string& orderUnit);
    void SetVendorListKeysFromScreen();
    void UpdateLetterFields();
    void UpdateTargetFields();
    void UpdatePriceFields();
    void PrepareDisplay(const std::string& library);
    void RenewLocationKeys(const std::string& library);
    void ReadOrderDefaultsSettings(C0503Record& record);
    // Deletes the order this form created and has not saved; `report` shows a failure.
    bool DropUnsavedOrder(bool report);
    void AfterCreateFailure(requests::RequestResult& out, bool created);
    bool CheckTermsPercent();
    int FinishStore(requests::RequestResult& out);

    OrderList* list_ = nullptr;
    OrderListLine values_{};
    int mode_ = 0;
    long documentNumber_ = 0;
    long orderSequence_ = 0;
    long unsavedSequence_ = 0;
    std::string locationLibrary_;
    bool invoiceBoxShown_ = false;
    bool arrivalBoxShown_ = false;
    bool loaded_ = false;
    bool timerRunning_ = false;
};

}  // namespace vorla::murek

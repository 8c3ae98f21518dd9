#pragma once
// The dialogs of one request at the desk: the receipt of borrowed material
// (returnable with up to 15 items, or a copy), the shipment of lent material
// (returnable, copy, electronic), the unfilled answer. Each sends one C0870
// operation and follows the server's step flag by the tables below, which the
// bulk forms use as well.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"
#include "norrel/partners/requests/RequestOperations.h"

namespace vorla::norrel {

// What a reply (status and step flag) leads to.
enum class StepAction {
    kFieldError,     // the field the reply names; the dialog stays
    kErrorThenGoOn,  // the error box, then as after success
    kErrorStay,      // the error box; the dialog stays
    kDone,           // print and close
    kConfirm,        // the server asks: the confirmation path
    kCheckList,      // the circulation checks, else print and close
};

// A status of a rule: an exact value, any transport failure, any other nonzero.
inline constexpr int kTransportStatus = -1000;
inline constexpr int kOtherStatus = -1001;
inline constexpr int kAnyStatus = -1002;

struct StepRule {
    int status;
    const char* flags;  // blank-separated step flags; empty: any
    StepAction action;
};

// The circulation checks of a reply in the message list; 1 when accepted (offered
// only when every check may be overridden).
int RunCheckMessages(vorla::win::Window* parent, const std::vector<ItemResult>& checks);

// The first rule that fits the reply; kErrorStay when none does.
StepAction StepFor(const std::vector<StepRule>& rules, int status, const std::string& flag);

// SHIP of a returnable shipment: the first reply, the reply after "P", after "J".
const std::vector<StepRule>& ShipFirstRules();
const std::vector<StepRule>& ShipConfirmedRules();
const std::vector<StepRule>& ShipCheckedRules();
// SHIP of a copy or an electronic delivery: the first reply and the reply after "P".
const std::vector<StepRule>& ShipSimpleFirstRules();
const std::vector<StepRule>& ShipSimpleConfirmedRules();
// RECEIVED of a returnable receipt, first and after the accepted checks.
const std::vector<StepRule>& ReceivedRules();

// The items of a receipt.
struct ReceiveItem {
    std::string barcode;  // empty for an item without one
    std::string note;
};
inline constexpr int kMaxReceiveItems = 15;
// A line of the item list (column set "NORREL_MULTI_ITEMS"): an empty barcode shows as
// `emptyText`; and the list's header line.
std::string ReceiveItemLine(const ReceiveItem& item, const std::string& emptyText);
std::string ReceiveItemsHeader();

// The blanks of a typed barcode removed when [ItemBarcode] PackSpaces says so.
std::string PackedBarcode(const std::string& text);
// Today as yyyymmdd.
long TodayDate();
// Today plus [GetDefaultValue] ExpRetDate days; 0 for a missing key (its default
// blank) or a value beyond a hundred years either way.
long DefaultReturnDate();

class ReceiveMultiInput : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5104;
    static constexpr int kBarcode = 6378, kNote = 6431;
    ReceiveMultiInput(vorla::win::Window* parent, std::string& barcode, std::string& note);
    void UpdateOk();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    std::string& barcode_;
    std::string& note_;
};

// The receipt dialogs' shared part: costs from GET-S, the send-letter choice.
class ReceiveDialogBase : public AScreenDialog {
  public:
    static constexpr int kDate = 6415, kMedia = 6423, kCurrency = 6419, kSupCost = 6421, kLocalCost = 6403,
                         kPatronCost = 6405, kNote = 6407, kSendLetter = 6211, kRefresh = 6000, kStatusLine = 6775;
    ReceiveDialogBase(vorla::win::Window* parent, std::string_view name, int screens, int templateId, long number,
                      std::string medium, std::string protocol, long dueDate);
    long Number() const { return number_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    virtual void OnRefresh();
    // The server's defaults when `fromReply`; the caller's values either way.
    virtual void TakeDefaults(bool fromReply) { (void)fromReply; }
    void ShowCosts(bool fromReply);
    // Fills the C0870 record's shared receipt fields (after its reset).
    void FillCommon();
    int Received(const std::string& step);

    long number_;
    std::string medium_, protocol_;
    long dueDate_;
    bool returnable_;
};

class ReceiveReturn : public ReceiveDialogBase {
  public:
    static constexpr int kTemplate = 5100;
    static constexpr int kExpReturn = 6054, kItemStatus = 6397, kItemBarcode = 6422, kPelvoNote = 6399,
                         kShelving = 6411, kItems = 6778, kAdd = 6779, kModify = 6782, kDelete = 6780;
    ReceiveReturn(vorla::win::Window* parent, long number, std::string medium, std::string protocol, long dueDate);

    void ShowScreen(int screen, bool focus, bool force) override;
    void UpdateItemButtons();
    void OnAdd();
    void OnModify();
    void OnDelete();
    const std::vector<ReceiveItem>& Items() const { return items_; }
    std::string EmptyBarcodeText() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void TakeDefaults(bool fromReply) override;
    void OnOK() override;

  private:
    void AddItemLine(const ReceiveItem& item, int at);
    void OnFieldChanged();
    std::vector<ReceiveItem> items_;
};

class ReceiveNonReturn : public ReceiveDialogBase {
  public:
    static constexpr int kTemplate = 5055;
    static constexpr int kNumPages = 6417, kPageSize = 6055;
    ReceiveNonReturn(vorla::win::Window* parent, long number, std::string medium, std::string protocol,
                     long dueDate);

  protected:
    void OnRefresh() override;
    void OnOK() override;
};

// The three shipment dialogs, one engine.
class ShipDialog : public AScreenDialog {
  public:
    static constexpr int kSendDate = 6370, kSendMethod = 6373, kSuppMedia = 6354, kItemBarcode = 6348,
                         kExpRetDate = 6338, kNote = 6345, kNumPages = 6333, kPageSize = 6349, kPrice = 6332,
                         kUrl = 6324, kSendMail = 6351, kSendLetter = 6056, kRefresh = 6000, kStatusLine = 6775;
    ShipDialog(vorla::win::Window* parent, std::string_view name, int templateId, char type, long number,
               std::string protocol, std::string medium, std::string delivery, std::string barcode);
    char Type() const { return type_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;
    void AskPrice(long pages);

  private:
    int Ship();
    void PrintAndClose();
    bool Has(int id) { return Child(id) != nullptr; }

    char type_;
    long number_;
    std::string protocol_, medium_, delivery_, barcode_;
    vorla::requests::RequestResult last_;
};

class ShipReturnDlg : public ShipDialog {
  public:
    static constexpr int kTemplate = 5058;
    ShipReturnDlg(vorla::win::Window* parent, long number, std::string medium, std::string delivery,
                  std::string barcode);
};
class ShipNonReturnDlg : public ShipDialog {
  public:
    static constexpr int kTemplate = 5059;
    ShipNonReturnDlg(vorla::win::Window* parent, long number, std::string medium, std::string delivery);
};
class ShipElectronicDlg : public ShipDialog {
  public:
    static constexpr int kTemplate = 5060;
    ShipElectronicDlg(vorla::win::Window* parent, long number, std::string protocol, std::string medium,
                      std::string delivery);
};

class AnswerUnfilledDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5066;
    static constexpr int kReason = 6292, kNote = 6296, kStatusLine = 6775;
    AnswerUnfilledDlg(vorla::win::Window* parent, long number, std::string answerType);

  protected:
    void OnOK() override;

  private:
    long number_;
    std::string type_;
};

}  // namespace vorla::norrel

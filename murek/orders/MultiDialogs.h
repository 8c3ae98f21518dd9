#pragma once
// The dialogs of the bulk lists: orders made of many index entries in one chain of
// server steps (MultiOrderFormDialog), their ordered units spread over sub-libraries
// and collections (MultiItemsFormDialog), one arrival for many orders
// (MultiArrivalDialog) and the server's report of it (BulkReportDialog).
//
// The steps of a multi-order and an arrival change stock and budgets. A step is never
// sent twice: a multi-order resumes after the last step the server did for its key, and
// a step whose outcome is unknown ends the dialog's work with Ok off.
// User-interface thread only.
#include <string>
#include <vector>

#include "acquisitions/ChangingRequests.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"

namespace vorla::murek {

class MultiOrderFormDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5004;
    static constexpr int kVendorCode = 6418, kVendorList = 6419, kVendorName = 6421, kHandleAs = 6642;
    static constexpr int kAddNumber1 = 7357, kAddNumber2 = 6429, kMaterialType = 6557, kMaterialFormat = 7359;
    static constexpr int kMethod = 6513, kOrderGroup = 6436, kNoItems = 6424, kQuantityText = 6426;
    static constexpr int kCreateItems = 6427, kBudget = 6431, kBudgetList = 6432, kTotalPrice = 6433;
    static constexpr int kStatus = 6334;

    // The steps of the chain, in their order.
    enum Step { kNone = 0, kCheck, kPrice, kBudgetStep, kOrder, kUpIndex, kAddItems, kPrintInfo };

    MultiOrderFormDialog(vorla::win::Window* parent, const std::string& multiOrderKey,
                         const std::string& indexCode, const std::string& addNumberStart,
                         bool& constructionFailed);

    void OnKeyFieldChanged();
    void OnVendorEnter();
    void OnVendorList();
    void OnBudgetList();
    void WriteRecord();
    void ReadRecord();
    void ShowStepText(const char* key);
    void RunChain();

    // True once a changing step succeeded or ended without an answer: the list shows
    // the server's state again whatever the dialog's result.
    bool ServerChanged() const { return changed_; }
    bool ChainEnded() const { return ended_; }
    // The last step the server did for a multi-order key (kNone for none).
    static Step LastStepDone(const std::string& multiOrderKey);
    static void ForgetSteps();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { RunChain(); }

  private:
    enum class StepEnd { kDone, kStop };
    StepEnd RunStep(Step step, const char* stepText, bool changing, bool serverMessage,
                    const std::string& handleAs = {});
    void LockAfterBudget();
    void Done(Step step);
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    bool Checked(int id) const;

    std::string key_;
    std::string indexCode_;
    std::string addNumberStart_;
    bool changed_ = false;
    bool ended_ = false;
    ChangingRequestRoad road_;
};

// One line of the item distribution.
using ItemEntry = OrderItemRow;

class MultiItemsFormDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5002;
    static constexpr int kList = 6009, kSubLibrary = 6060, kCollection = 6077, kUnits = 6125;
    static constexpr int kOrdered = 6095, kTotal = 6085, kAdd = 6031, kDelete = 6038;
    static constexpr int kMaxLines = 100;

    MultiItemsFormDialog(vorla::win::Window* parent, const std::string& library, long orderedUnits,
                         std::vector<ItemEntry>* entries);

    void OnAdd();
    void OnDelete();
    void OnSubLibraryChanged();
    void UpdateAddButton();
    void ResetInput();
    long Total() const;
    const std::vector<ItemEntry>& Lines() const { return lines_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;
    void OnCancel() override;

  private:
    int FindLine(const std::string& subLibrary, const std::string& collection) const;
    void RemoveLine(int index);
    void ShowTotal();
    std::string Direction() const;

    std::string library_;
    long ordered_ = 0;
    std::vector<ItemEntry>* out_ = nullptr;
    std::vector<ItemEntry> lines_;
};

// 1 when the distribution was accepted (the entries filled), 2 otherwise.
int RunMultiItemsFormDialog(vorla::win::Window* parent, const std::string& library, long orderedUnits,
                            std::vector<ItemEntry>& entries);

class MultiArrivalDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5128;
    static constexpr int kShipment = 7349, kArrival = 7353, kNote = 7355, kPrintSlips = 7356;
    static constexpr int kCreateInvoice = 6415, kPaymentStatus = 6409, kStatus = 6334;

    // At most 1000 units travel; more are cut by the caller.
    MultiArrivalDialog(vorla::win::Window* parent, const std::vector<ArrivingOrder>& units, bool arriveAll);

    void OnCreateInvoiceChanged();
    void WriteRecord();
    void ReadRecord();
    void Arrive();
    bool ServerChanged() const { return changed_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { Arrive(); }
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);

  private:
    std::string Library() const;
    bool Checked(int id) const;
    void SetChecked(int id, bool on);

    std::vector<ArrivingOrder> units_;
    bool arriveAll_ = false;
    bool changed_ = false;
    bool ended_ = false;
    ChangingRequestRoad road_;
};

class BulkReportDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5003;
    static constexpr int kList = 6410;

    BulkReportDialog(vorla::win::Window* parent, const std::string& library);

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
};

void RegisterMultiTemplates();

}  // namespace vorla::murek

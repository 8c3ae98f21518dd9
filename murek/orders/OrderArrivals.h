#pragma once
// What arrived of the session's current order: its arrivals with the units ordered and
// reported (OrderArrivalList) above the selected arrival, edited or taken new
// (OrderArrivalExpand). The order's status questions and notes come once per refresh.
// User-interface thread only.
#include <string>
#include <string_view>

#include "acquisitions/ChangingRequests.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class OrderArrivalExpand;

// The identity of one arrival: cut from the start of a list line (document 9, order
// sequence 5, arrival sequence 3 digits); the units and the complete default are set
// only for a new arrival. A line shorter than its keys gives the all-zero key.
struct ArrivalKey {
    long documentNumber = 0;
    long orderSequence = 0;
    long arrivalSequence = 0;
    long unitsOrdered = 0;
    long unitsReported = 0;
    std::string completeDefault;
    bool operator==(const ArrivalKey&) const = default;
};
ArrivalKey ParseArrivalKey(std::string_view line);

class OrderArrivalList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5047;
    static constexpr int kTabs = 6723, kUnitsOrdered = 6076, kUnitsReported = 6089, kList = 6069;
    static constexpr int kNew = 6050, kDelete = 6128, kPrint = 6017;
    // Arrival sequences run to 999: no page starts past it.
    static constexpr long kLastArrival = 999;

    OrderArrivalList();
    void SetArrivalForm(OrderArrivalExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;

    int LoadArrivals(long arrivalToSelect);
    // After a save (the saved arrival), or after Cancel of a new one (nullptr).
    void ReloadAfterEdit(const long* arrivalSequence);
    void ClearList();
    int CheckOrderForArrival();
    void OnNew();
    void OnDelete();
    void OnPrint();
    void OnSelectionChanged();
    void UpdateButtons();

    AListBox& List();
    const ArrivalKey& Key() const { return key_; }
    std::string Library() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void FocusTree();

    ArrivalKey key_;
    OrderArrivalExpand* form_ = nullptr;
    ChangingRequestRoad road_;
    bool orderChecked_ = false;
    bool rushNote_ = false;
    bool libraryNote_ = false;
};

class OrderArrivalExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5048;
    static constexpr int kTabs = 6883, kUnits = 6279, kShipment = 6438, kArrival = 6399, kNote = 6503;
    static constexpr int kComplete = 6523, kSaveGroup = 6478, kUpdateEda = 6627, kEdaLabel = 6628,
                         kEda = 6629;

    OrderArrivalExpand();
    void SetArrivalList(OrderArrivalList* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void UpdateScreenTitles() override;

    int ShowArrival(const ArrivalKey& key);
    int NewArrival(const ArrivalKey& key);
    virtual void SaveArrival();
    void OnCancel();
    void OnUpdateEdaClicked();
    void ClearForm();
    void DisplayRecord();
    void ReadScreen();
    int Mode() const { return mode_; }
    const ArrivalKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    bool TypeO() const;
    bool Checked(int id) const;
    void SetChecked(int id, bool on);
    void SetEdaField(long date, bool locked);
    int GetEda();

    OrderArrivalList* list_ = nullptr;
    ArrivalKey key_;
    int mode_ = 0;
    ChangingRequestRoad road_;
};

void RegisterArrivalViews();
void RegisterArrivalTemplates();

}  // namespace vorla::murek

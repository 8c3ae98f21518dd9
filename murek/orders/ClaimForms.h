#pragma once
// The claims of the session's current order (order page 5): the list of claims
// (OrderClaimList) above the claim form (OrderClaimExpand), where a new claim can go to
// the vendor as a claim letter. Stores go once each through the changing-request road.
// User-interface thread only.
#include <string>
#include <string_view>

#include "acquisitions/ChangingRequests.h"
#include "murek/orders/InvoiceForms.h"

class AListBox;

namespace vorla::murek {

class OrderClaimExpand;

// A claims list line's key: document 0-8, order sequence 9-13, claim 14-18. A line
// shorter than the key gives the empty key.
struct ClaimKey {
    static constexpr std::size_t kLength = 19;
    long documentNumber = 0;
    long orderSequence = 0;
    long claimSequence = 0;
    bool operator==(const ClaimKey&) const = default;
};
ClaimKey ParseClaimKey(std::string_view line);

class OrderClaimList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5045;
    static constexpr int kTabs = 6724, kList = 6457, kNew = 6185, kDelete = 6203;

    OrderClaimList();
    void SetClaimForm(OrderClaimExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;

    // After a save (the saved claim), or after Cancel of a new one (0).
    void OnClaimSaved(long claimSequence);
    void OnSelectionChanged();
    void OnNew();
    void OnDelete();
    void ClearList();

    AListBox& List();
    const ClaimKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    // Fills the list from C0162; false after a failure (shown).
    bool LoadClaims();

    ClaimKey key_;
    OrderClaimExpand* form_ = nullptr;
    std::string orderStatus_;
    ChangingRequestRoad road_;
};

class OrderClaimExpand : public RecordFormView {
  public:
    static constexpr int kTemplate = 5046;
    static constexpr int kClaimDate = 6568, kClaimText = 6877, kReplyDate = 6867, kReplyText = 6562,
                         kFormat = 6565, kExpected = 6871, kUpdateEda = 6567, kSendClaim = 6569,
                         kPrintGroup = 6467, kSaveGroup = 6478, kTabs = 6881;

    OrderClaimExpand();
    void SetListForm(OrderClaimList* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void UpdateScreenTitles() override;
    void SaveRecord() override { SaveClaim(); }

    int ShowClaim(const ClaimKey& key);
    int StartClaim();
    virtual void SaveClaim();
    void OnCancel();
    void OnSendClicked();
    void OnUpdateEdaClicked();
    void ClearForm();
    void DisplayRecord();
    void ReadScreen();
    int Mode() const { return mode_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    bool Checked(int id) const;
    void SetChecked(int id, bool on);
    void SetExpected(long date, bool locked);
    void SetFormatLocked(bool locked);

    OrderClaimList* list_ = nullptr;
    ClaimKey key_;
    int mode_ = 0;
    ChangingRequestRoad road_;
};

void RegisterClaimViews();

}  // namespace vorla::murek

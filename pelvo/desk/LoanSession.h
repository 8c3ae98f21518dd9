#pragma once
// The loan session: the form below the patron panel on which staff lend items to the
// patron of the circulation context. Each scanned item goes to the server (C0441);
// the reply's named conditions refuse, ask, warn, show blocks to override, or record
// the loan as a session line, a loan.log entry, a receipt, a sound, a magnetic-media
// command and an RFID check-out. The form also prints the session's receipts, changes
// due dates and edits loan notes of its lines.
// The conditions the form reacts to are kept in two tables in LoanSession.cpp: the
// refusals in the order they are tested, and the notices of a recorded loan.
// User-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"

class AListBox;
namespace vorla::devices {
class MagneticMediaPort;
class RfidMediaReader;
}  // namespace vorla::devices

namespace vorla::pelvo {

// The fields of a session line the desk reads; a short line reads as blanks.
struct SessionLine {
    std::int32_t documentNumber = 0;
    std::int32_t itemSequence = 0;
    std::string patronId;
    std::int32_t dueDate = 0;
    std::int32_t dueHour = 0;
    std::string library;
};
SessionLine ParseSessionLine(const std::string& text);

// One loan of a receipt.
struct ReceiptLoan {
    std::string patronId;
    std::string library;
    long documentNumber = 0;
    long itemSequence = 0;
};
// Has the server prepare the receipts of the held C0443 entries, one printout per
// item library, and prints them; failures are shown per library. The number of libraries.
int PrintHeldLoanReceipts(vorla::win::Window* owner);
// Receipts of any number of loans: C0443 holds 200 loans a set, so the loans go in sets
// of 200, each set with its own receipt calls per library.
void PrintLoanReceiptSets(vorla::win::Window* owner, const std::vector<ReceiptLoan>& loans);

// Sounds of the loan desk by event name.
void PlayLoanSound(const char* eventName);
// Disables both input bars, or enables them and empties/focuses as `which` says:
// 1 the patron bar, 0 or 2 the item bar, 3 both (focus on the patron bar), above 3 none.
void SetDeskInputBars(bool disable, int which);
inline void ResetDeskInput() { SetDeskInputBars(false, 2); }

class LoanSession : public ABaseFormView, public DeskPagePart, public LoanSessionPane {
  public:
    static constexpr int kTemplate = 5099;
    static constexpr int kTabs = 7247;
    static constexpr int kSessionList = 6469;
    static constexpr const char* kSessionColumns = "CIR_LOAN_SESS_LIST";
    static constexpr int kCancelLoan = 6966;
    static constexpr int kPrintSession = 7043;
    static constexpr int kChangeDate = 7003;
    static constexpr int kNote = 7029;
    static constexpr int kBlockList = 6490;
    static constexpr int kOverrideUser = 7041;
    static constexpr int kOverrideLoan = 7038;
    // C0443 holds 200 loans a set: more are printed in sets of 200.
    static constexpr int kReceiptChunk = 200;

    LoanSession();
    ~LoanSession() override;

    // LoanSessionPane
    void LoanItem() override;
    int ShowBlocks(int patronFlag) override;
    void EndSession() override;
    bool BlocksWaiting() const override { return blockState_ >= 0; }

    // 0 done, 1 refused or failed (shown), 2 extend needed, 3 done with an interfering booking.
    int SendLoan(const std::string& library, const std::string& patronId, const std::string& itemLibrary,
                 const std::string& barcode, const std::string& extendAnswer, bool override);
    void HideBlocks();
    void PrintSession();
    int PrintLoanReceipts();
    void UpdateButtons();

    void OnCancelLoan();
    void OnPrintSession();
    void OnChangeDate();
    void OnNote();
    void OnOverrideLoan();
    void OnOverrideUser();

    // DeskPagePart
    void SetPageSet(TreePageSet* pages) override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void UpdateScreenTitles() override;

    AListBox& SessionList();
    AListBox& BlockList();
    int BlockState() const { return blockState_; }
    const std::string& ExtendAnswer() const { return extendAnswer_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnScreenSelected(vorla::win::WParam, vorla::win::LParam);
    void OnLoanDone();
    int GetNamedBooking(const std::string& key, long& endDate, long& endTime);
    // 4: the patron has booked this item; 6: another item of its document; 5: neither,
    // or the item or the booking could not be looked up.
    int CheckPatronBooking(const std::string& library, const std::string& patronId, const std::string& itemLibrary,
                           const std::string& barcode);
    void SetDefaultButton(int id);
    void SelectScreen(int screen);
    bool Usable(int id);
    void ShowButton(int id, bool show);
    void EnableButton(int id, bool enable);
    int ExtendLine(int index, long date, long hour);

    TreePageSet* pageSet_ = nullptr;
    std::unique_ptr<devices::MagneticMediaPort> magnetic_;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
    int blockState_ = -1;
    std::string extendAnswer_ = "00";
};

// Registers the loan desk's views by their runtime classes.
void RegisterLoanDeskViews();

}  // namespace vorla::pelvo

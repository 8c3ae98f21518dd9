#pragma once
// The return desk's session form: each barcode handed over by the main frame is
// returned (C0442) and the reply's named conditions drive what follows: questions for
// claimed and lost items, transfers with their slips, depository returns, notices,
// the item's tag and magnetic strip, the return log, the receipt, the hold list and
// photocopy requests. The form also holds the desk's return-date override.
// User-interface thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"
#include "core/RequestResult.h"

class ATabBrowser;
namespace vorla::devices {
class MagneticMediaPort;
class RfidMediaReader;
}  // namespace vorla::devices

namespace vorla::pelvo {

class ReturnTreePages;

// The conditions of a return reply that the desk reads.
enum class ReturnCondition {
    OnHold,
    OnLoan,
    MaintenanceNeeded,
    Remote,
    NorrelLend,
    Claimed,
    Lost,
    LostWaive,
    ItemTransfer,
    Transfer,
    RequestTransfer,
    ReturnEnabled,
    LoanDepository,
    PelvoNote,
    LoanNote,
    ProcessStatus,
    NorrelLoan,
    MagMedia,
    LateReturn,
    Recalled,
    BookingAtHome,
    kCount
};

// A piece of a condition's text: characters `from` (1-based) for `width`; width 0 the
// whole text.
struct TextPiece {
    int from = 0;
    int width = 0;
};

// A condition's name and the pieces the desk takes from its first text (at most three).
struct ReturnConditionRow {
    ReturnCondition condition;
    const char* name;
    std::array<TextPiece, 3> pieces;
};
const std::array<ReturnConditionRow, static_cast<std::size_t>(ReturnCondition::kCount)>& ReturnConditionTable();

// Cuts characters `from` (1-based) for `width` out of a text, trailing blanks removed;
// what lies beyond the text's end reads as blanks.
std::string CutText(std::string_view text, int from, int width);

// The conditions of the last C0442 reply, read once.
class ReturnConditions {
  public:
    void Read();
    bool Has(ReturnCondition c) const { return entries_[Index(c)].present; }
    // Piece n (0-2) of the condition's first text as its table entry cuts it.
    std::string Piece(ReturnCondition c, int n) const;
    const std::string& Text(ReturnCondition c) const { return entries_[Index(c)].text; }
    void Set(ReturnCondition c, bool present, std::string text = {});

  private:
    static std::size_t Index(ReturnCondition c) { return static_cast<std::size_t>(c); }
    struct Entry {
        bool present = false;
        std::string text;
    };
    std::array<Entry, static_cast<std::size_t>(ReturnCondition::kCount)> entries_{};
};

class ReturnSession : public ABaseFormView, public DeskPagePart, public ReturnSessionPane {
  public:
    static constexpr int kTemplate = 5074;
    static constexpr int kBrowser = 7390;
    static constexpr int kClear = 6965;
    static constexpr int kDateOverride = 6995;
    static constexpr unsigned kFocusTimer = 1;

    ReturnSession();
    ~ReturnSession() override;

    // ReturnSessionPane
    void ReturnItem() override;
    void EndSession() override;
    // DeskPagePart
    void SetPageSet(TreePageSet* pages) override;
    void OnPageShown(int) override { FitBrowser(); }

    void OnDateOverride();
    void HandleTransfer();
    void HandleDepository();
    void RunAfterReturnChecks();
    void PrintReturnReceipt();
    void PrintPhotocopySlip();
    void ClearItemInput();
    void PlayReturnSound(std::string_view eventName);

    void OnInitialUpdate() override;
    void RefreshForm() override {}
    void AddToResizer() override;

    ATabBrowser& Browser();
    bool OverrideActive() const { return overrideActive_; }
    long OverrideDate() const { return overrideDate_; }
    long OverrideTime() const { return overrideTime_; }
    unsigned FocusDelay() const { return focusDelay_; }
    const ReturnConditions& Conditions() const { return conditions_; }
    // The seconds a SleepTime value gives, as milliseconds.
    static unsigned FocusDelayOf(std::string_view value);
    // The date-and-time prompt of the override (tests answer it); 1 when accepted.
    using DateTimePrompt = std::function<int(vorla::win::Window*, std::string_view, long&, long&)>;
    static void SetDateTimePrompt(DateTimePrompt prompt);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    void OnClear() { EndSession(); }
    void ReturnFlow();
    int SendReturn(bool confirm);
    void NotifyOverrideText();
    void ShowMaintenance();
    void ShowNotices();
    void RecordReturn();
    void AddReceiptEntry();
    void ClearBrowser();
    void FitBrowser();
    void ShowDisplayText(const std::string& text);
    bool HasAnyTransfer() const;

    ReturnTreePages* pages_ = nullptr;
    std::unique_ptr<devices::MagneticMediaPort> magnetic_;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
    bool overrideActive_ = false;
    long overrideDate_ = 0, overrideTime_ = 0;
    long overrideStartDate_ = 0, overrideStartTime_ = 0;
    std::int64_t overrideStartClock_ = 0;
    unsigned focusDelay_ = 0;
    bool loadPatron_ = false;
    bool depositoryMessage_ = true;
    bool onLoan_ = false;
    std::string subLibrary_;
    ReturnConditions conditions_;
    requests::RequestResult lastError_;
};

// Registers the return desk's forms with the page sets.
void RegisterReturnDeskViews();

}  // namespace vorla::pelvo

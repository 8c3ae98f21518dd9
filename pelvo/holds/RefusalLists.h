#pragma once
// Refusing a request an item cannot serve: the item's hold requests or bookings in the
// desk's hold list, one of which is refused with a note (the server prints the patron's
// notice), its slip printed or its full text shown; and the loops that open them for
// each item scanned, or refuse photocopy requests by number. A list with one request
// goes straight to its refusal. User-interface thread only.
#include "pelvo/desk/HoldListDlg.h"

namespace vorla::pelvo {

inline constexpr int kRefuseListTemplate = 5175;
inline constexpr int kRefuseItemList = 7642;
inline constexpr int kRefuseRequestList = 7641;
inline constexpr int kRefuseRefusal = 7638;
inline constexpr int kRefusePrint = 7639;
inline constexpr int kRefuseExpand = 7640;
inline constexpr HoldListControls kRefuseListControls{kRefuseListTemplate, kRefuseItemList,
                                                      kRefuseRequestList, kRefusePrint, kRefuseExpand, 0, 0,
                                                      kRefuseRefusal};

// What the hold and booking refusal lists do differently.
struct RefusalShape {
    const char* noteSection;
    const char* confirmation;
    const char* refusalPrintout;
    const char* slipPrintout;
    bool booking;
};

class RefusalList : public HoldListDlg {
  public:
    bool AutomaticMode() const { return automatic_; }

  protected:
    RefusalList(vorla::win::Window* parent, const HoldListShape& shape, const RefusalShape& refusal,
                long documentNumber, long itemSequence, int& status);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void Print(const ReturnHoldRecord& key) override;
    bool CanExpand() const override { return true; }
    void Expand(const ReturnHoldRecord& key) override;

  private:
    void OnRefusal();
    // The title-request flag the refusal sends; false when the line may not be refused.
    bool TitleRequestFlag(const ReturnHoldRecord& key, std::string& flag);

    RefusalShape refusal_;
    bool automatic_ = false;
};

// The hold requests on an item (C0436 "HOLD"), refused through C0485 with the
// title-request checks.
class RefuseHoldList : public RefusalList {
  public:
    static const HoldListShape kShape;
    static const RefusalShape kRefusal;
    RefuseHoldList(vorla::win::Window* parent, long documentNumber, long itemSequence, int& status);
};

// The bookings of an item (C0436 "BOOKING").
class RefuseBookingList : public RefusalList {
  public:
    static const HoldListShape kShape;
    static const RefusalShape kRefusal;
    RefuseBookingList(vorla::win::Window* parent, long documentNumber, long itemSequence, int& status);
};

// Kind 0 refuses holds and 2 bookings of every item scanned; kind 1 refuses photocopy
// requests by number. -1 when a prompt cannot be shown or a photocopy refusal fails,
// else 2 once the user cancels the prompt; any other kind does nothing (0).
int RefuseByBarcode(vorla::win::Window* parent, int kind);
inline int RunRefusalUtility(vorla::win::Window* parent, int kind) { return RefuseByBarcode(parent, kind); }

}  // namespace vorla::pelvo

#pragma once
// The booking detail form below every booking list (the library's, the item's and the
// patron's): shows the selected booking (C0406, C0471 GET) and changes its span, places,
// notes and handling times (C0471 REPLACE), then has its list read again. Each form
// keeps the key and the record it read itself, so an update never changes a booking
// another form read since. User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "pelvo/holds/BookingList.h"
#include "pelvo/requests/BookingRecords.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

class BookingExpand : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5116;
    static constexpr int kTabs = 6492;
    static constexpr int kUpdate = 6494;
    static constexpr int kCancel = 2;
    static constexpr int kPatron = 6499, kPatronName = 7484, kDescription = 7486, kNote1 = 7494, kNote2 = 7496;
    static constexpr int kFromDate = 7523, kFromHour = 7525, kToDate = 7519, kToHour = 7521;
    static constexpr int kDelivery = 7328, kPickup = 7510, kPickupSub = 7499, kReturn = 7329;
    static constexpr int kReturnLoc = 7511, kReturnSub = 7501;
    static constexpr int kHead = 7529, kTail = 7533, kReleaseTime = 7535, kDeliveryTime = 7575;
    static constexpr int kExact = 7574, kMethod = 7537;

    BookingExpand();
    ~BookingExpand() override;

    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(BookingList* list) { list_ = list; }
    // Command 2 (Cancel) shows the booking as the server has it.
    void RunFirstOwn() override { OnCancel(); }

    // 1 when the booking is shown, 0 when the form was cleared (a zero key clears).
    int ShowBooking(const BookingKey& key);
    void Clear();
    void OnUpdate();
    virtual void OnCancel();
    void OnDeliveryFlag();
    void OnReturnFlag();

    const BookingKey& Key() const { return key_; }
    bool Loaded() const { return record_ != nullptr; }
    const std::string& LocationFilter() const { return locationFilter_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool FetchBooking();
    void FillControls();
    void ReloadList();

    BookingList* list_ = nullptr;
    BookingKey key_;
    std::unique_ptr<C0471Record> record_;
    std::string description_;
    std::string locationFilter_;
};

}  // namespace vorla::pelvo

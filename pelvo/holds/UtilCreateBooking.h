#pragma once
// The booking dialog of the desk: a copy booked for a patron over a period, with its
// pickup and return places, delivery and times. The server proposes (C0471 GET_DEF)
// and creates (CREATE, again with the override after its warnings were accepted); the
// copy's booking matrix opens in the browser. Also the desk utilities that create a
// hold or a booking for a patron and an item typed at the desk.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

class UtilCreateBooking : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5125;
    static constexpr int kPatron = 7608, kPatronName = 7609, kDescription = 7610, kNote1 = 7611, kNote2 = 7612;
    static constexpr int kFromDate = 7613, kFromHour = 7504, kToDate = 7614, kToHour = 7505;
    static constexpr int kDelivery = 7507, kPickup = 7615, kPickupSub = 7576, kReturn = 7508;
    static constexpr int kReturnLoc = 7506, kReturnSub = 7527, kHead = 7528, kTail = 7531;
    static constexpr int kDeliveryTime = 7514, kReleaseTime = 7515, kExact = 7607, kMethod = 7516;
    static constexpr int kStatusLine = 6369, kBrowser = 7384;

    // `status` 0: ready to show; 1: the warnings were declined; else the failed reply's
    // status (shown).
    UtilCreateBooking(vorla::win::Window* parent, const std::string& patronId, long documentNumber,
                      long itemSequence, int& status);

    void OnDeliveryFlag();
    void OnReturnFlag();
    void OnAccept();
    void OnBrowser();
    // The filter both location lists take: document, item, the server's code, delivery.
    const std::string& LocationFilter() const { return locationFilter_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnAccept(); }

  private:
    void SetLocationFilter(bool delivery);

    std::string library_;
    std::string patronId_, patronName_, itemText_;
    long documentNumber_ = 0, itemSequence_ = 0;
    std::string locationFilter_;
};

// 1 when a booking was made, 2 otherwise.
int RunCreateBookingDialog(vorla::win::Window* parent, const std::string& patronId, long documentNumber,
                           long itemSequence);

// Desk utility kinds 2 (hold) and 3 (booking): the patron and item asked again and again;
// a short-loan item goes to the short-loan request, another to the hold or booking
// dialog. Ends when the prompt is cancelled or fails, a dialog of the loop answers 2 or
// the main window is gone.
int RunRequestUtility(vorla::win::Window* parent, int kind);

}  // namespace vorla::pelvo

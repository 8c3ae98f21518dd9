#pragma once
// The filters of the library's booking list: the named filters the booking list request
// (C0472) keeps and sends with every page, and the Delivery box kept beside them, which
// chooses whether the place lists offer delivery or pickup places. The dialog asks the
// server only for the value lists of its fields. User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

class BookingFiltersDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5017;
    static constexpr int kSubLibrary = 6604, kStartDate = 7584, kStartHour = 7585, kEndDate = 7586;
    static constexpr int kEndHour = 7587, kOpenDate = 7595, kDeliveryMethod = 7588, kDelivery = 7339;
    static constexpr int kDeliveryLoc = 7589, kMaterialType = 7590, kCollection = 7591, kItemStatus = 7593;
    static constexpr int kPatron = 7597, kPatronList = 6470, kActiveBooking = 6605, kReturnLoc = 7599;

    explicit BookingFiltersDlg(vorla::win::Window* parent);

    void OnSubLibraryChange();
    void OnDeliveryFlag();
    void OnPatronList();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string library_;
};

// 1 (OK) when the filters were changed, 2 otherwise.
int RunBookingFiltersDlg(vorla::win::Window* parent);

}  // namespace vorla::pelvo

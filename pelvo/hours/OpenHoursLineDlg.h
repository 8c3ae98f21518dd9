#pragma once
// The dialog in which staff enter or change one exceptional-date line of the
// opening hours: a from-date and a to-date (year, month, day, each optional, with a
// calendar beside each), a weekday, an open status, the hours and a comment. It only
// edits: the form checks the line when it saves.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

// The eleven values of a line, as the form hands them over and gets them back.
struct LineValues {
    std::string fromYear, fromMonth, fromDay, toYear, toMonth, toDay;
    std::string weekday, openStatus, openHour, closeHour, comment;
};

class OpenHoursLineDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5141;
    static constexpr int kFromCalendar = 6954, kFromYear = 7172, kFromYearSpin = 7173, kFromMonth = 7174,
                         kFromDay = 7175, kFromDaySpin = 7176;
    static constexpr int kToCalendar = 6955, kToYear = 7178, kToYearSpin = 7180, kToMonth = 7181, kToDay = 7162,
                         kToDaySpin = 7149;
    static constexpr int kWeekday = 7144, kStatus = 7146, kOpenHour = 7130, kCloseHour = 7124, kComment = 7013;

    // On OK `values` holds what was entered (hours as four digits, which may be
    // "0000"); on Cancel it is unchanged.
    OpenHoursLineDlg(vorla::win::Window* parent, LineValues& values);

    // The status rule: a closed status empties and disables the hours.
    void ApplyStatus();
    // The day spin of the from-date (true) or to-date follows the month and year.
    void UpdateDaySpin(bool from);
    // The calendar of the from-date (true) or to-date; the pick goes to its edits.
    void PickDate(bool from);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    std::string Code(int combo) const;
    void SelectCode(int combo, const std::string& code);
    std::string EditText(int id) const;
    bool Usable(int id) const;

    LineValues& values_;
};

using OpenHoursLine = OpenHoursLineDlg;

}  // namespace vorla::pelvo

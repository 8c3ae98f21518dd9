#pragma once
// The activity log of a check-in command: the lines the server answered, shown in a
// modal dialog that only displays them. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::murek {

class SerialArriveLogDialog : public ABaseDialog {
  public:
    // Its own id: the transaction log window holds 3113 in the process-wide registry.
    static constexpr int kTemplate = 5190;
    static constexpr int kList = 6796;

    // `lines` stays the caller's and must outlive the dialog: the first is the list's
    // column header format, every further one a log line.
    SerialArriveLogDialog(vorla::win::Window* parent, const std::vector<std::string>& lines, int* error = nullptr);

    AListBox& List();

  protected:
    bool OnInitDialog() override;

  private:
    const std::vector<std::string>& lines_;
};

// Runs the dialog modally over the lines; false when it cannot be made.
bool RunSerialArriveLog(vorla::win::Window* parent, const std::vector<std::string>& lines);

}  // namespace vorla::murek

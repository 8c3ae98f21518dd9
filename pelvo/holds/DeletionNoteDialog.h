#pragma once
// The note that goes into the patron's letter when a hold request or a booking is
// deleted. There is no Cancel: closing the window leaves the caller's note as it was.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

class DeletionNoteDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5124;
    static constexpr int kNote = 7136;
    static constexpr std::size_t kNoteLength = 100;

    // "DeleteHoldNote"; the second form is the booking's "DeleteBookingNote".
    DeletionNoteDialog(vorla::win::Window* parent, std::string& note);
    DeletionNoteDialog(vorla::win::Window* parent, std::string& note, int booking);

  protected:
    void OnOK() override;

  private:
    DeletionNoteDialog(vorla::win::Window* parent, std::string& note, std::string_view name);
    std::string& note_;
};

// Runs the dialog of `section`; 1 when the note was confirmed.
int RunDeletionNoteDialog(vorla::win::Window* parent, std::string_view section, std::string& note);

}  // namespace vorla::pelvo

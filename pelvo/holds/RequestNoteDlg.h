#pragma once
// The note that goes with a refused request. Its field on the wire holds a number of
// bytes, so the edit is held to that many bytes of whole characters, whatever the
// script; the note may stay empty. User-interface thread only.
#include <cstddef>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

inline constexpr std::size_t kRefusalNoteBytes = 2000;

class RequestNoteDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5176;
    static constexpr int kNote = 6036;
    static constexpr int kTitle = 6342;

    // `section` names the texts and the title format (one "%s": `titleArgument`); `note`
    // is shown first and gets the text on OK, at most `maxBytes` bytes.
    RequestNoteDlg(vorla::win::Window* parent, std::string_view section, std::string titleArgument,
                   std::string& note, std::size_t maxBytes, bool upperCase);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string titleArgument_;
    std::string& note_;
    std::size_t maxBytes_;
    bool upperCase_;
};

// The dialog's result: 1 OK (the note written), 2 Cancel, -1 when it could not be shown.
int RunRequestNoteDlg(vorla::win::Window* parent, std::string_view section, const std::string& titleArgument,
                      std::string& note, std::size_t maxBytes, bool upperCase);

}  // namespace vorla::pelvo

#pragma once
// The preview of the issues a caption-and-pattern field (853X, 854X, 855X)
// predicts: the server works them out from the record and the field's
// enumeration ($$8) and chronology ($$9) link numbers, and the dialog lists
// its answer lines.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "requests/DocumentBlock.h"

class AListBox;

namespace vorla::catalog {

// The numbers after "$$8" (cut at its first ".") and after "$$9" in the
// 1-based line `line` of a block whose lines each begin with a 4-digit
// length; 0 for a number the line does not hold.
void CaptionLinkNumbers(const requests::DocumentBlock& block, long line, long& enumeration, long& chronology);

class RecordPreviewDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5020;
    static constexpr int kList = 6196;
    static constexpr int kHelp = 9;
    static constexpr int kLine = 98;

    // Asks the server at once; `status` receives 0 or the request's error
    // status (shown then), and the dialog is shown only after a 0.
    RecordPreviewDialog(win::Window* parent, const std::string& base, const requests::DocumentBlock& block,
                        long line, char tagDigit, int& status);
    AListBox& List();

  protected:
    bool OnInitDialog() override;

  private:
    void AddToResizer();
    int Fetch();

    std::string base_;
    requests::DocumentBlock block_;
    std::string type_;
    long enumeration_ = 0, chronology_ = 0;
};

}  // namespace vorla::catalog

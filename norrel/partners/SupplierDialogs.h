#pragma once
// The dialogs the desk opens on a borrowing request's suppliers and on its
// copyright: adding a supplier with its terms, changing a supplier (and sending
// the request to it again), and the copyright status with its payment.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::norrel {

// The copyright status of a borrowing request: the server's description, a new
// status with a note and, for a closed request in status 20, the payment. OK only
// fills the caller's values; the caller sends them.
class CopyrightDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5061;
    static constexpr int kBrowser = 6327, kStatus = 6318, kRecalculate = 6319, kNote = 6431, kApproval = 6428,
                         kPayStatus = 6321;
    // The stored approval number is 20 characters wide; all of it is kept.
    static constexpr std::size_t kNoteLength = 200, kApprovalLength = 20;

    CopyrightDlg(vorla::win::Window* parent, long number, std::string& status, std::string& note,
                 std::string& payment, std::string& approval);
    void OnRecalculate();
    // A status number as the status list shows it: 0 as "00".
    static std::string StatusText(long status);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    long number_;
    std::string& status_;
    std::string& note_;
    std::string& payment_;
    std::string& approval_;
};

}  // namespace vorla::norrel

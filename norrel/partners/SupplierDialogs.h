#pragma once
// The dialogs the desk opens on a borrowing request's suppliers and on its
// copyright: adding a supplier with its terms, changing a supplier (and sending
// the request to it again), and the copyright status with its payment.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"
#include "requests/InterlibraryLoanServices.h"

class AListBox;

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


// The keywords of a "BL" supplier picked from the server's table "BL-KEYWORDS"
// (a heading line, then a list line a keyword, the keyword as its text): the
// caller's words are ticked, and OK gives back the ticked keywords, each followed
// by a blank. It opens beside the button that asked for it.
class KeywordsDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5095;
    static constexpr int kList = 6124;
    static constexpr std::size_t kMaxSelected = 50;
    // The keyword edits take this many characters.
    static constexpr std::size_t kTextLength = 150;

    // `button`: the asking button's rectangle in screen pixels.
    KeywordsDlg(vorla::win::Window* parent, std::string library, std::string& keywords, vorla::win::Rect button);
    AListBox& List();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_;
    std::string& keywords_;
    vorla::win::Rect button_;
};

// The shared part of the two supplier dialogs: the supplier's terms, shown from a
// C0868 reply and read back, and the copyright rule (a block only with the agreement).
class SupplierDialog : public AScreenDialog {
  public:
    static constexpr int kPartnerEdit = 6625, kPartnerSearch = 6060, kPartner = 6603, kSupplyDays = 6606,
                         kExpiry = 6614, kDelay = 6611, kShelving = 6618, kReference = 6620, kNote = 6616,
                         kPrice = 6062, kAgreement = 6022, kBlock = 6024, kLetterFormat = 6705, kCustomerId = 6623,
                         kCirculationNote = 6624, kKeywords1 = 6621, kKeywords2 = 6622, kKeywordsPick1 = 6057,
                         kKeywordsPick2 = 6058, kKeywordsLabel1 = 6063, kKeywordsLabel2 = 6059, kBrowser = 6584,
                         kGetDefault = 6776, kResend = 6014, kStatusLine = 6775, kSeparatorButtons = 98,
                         kSeparatorBrowser = 100;
    static constexpr std::size_t kNoteLength = 150;

    void OnCopyrightAgreement();
    void OnCopyrightBlock();

  protected:
    SupplierDialog(vorla::win::Window* parent, std::string_view name, int templateId, bool modify,
                   std::string library, long number, long sequence, std::string partner);
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    // The supplier's values from a reply; empty values after a failure.
    void ShowTerms(const vorla::requests::C0868Record& r);
    void ClearTerms();
    void ShowKeywordControls(bool show);
    // A keyword pick button: the list opens beside it and its edit takes the choice.
    void OnKeywordsPick(int button, int edit);
    void SetCustomerFilter(const std::string& partner);
    vorla::requests::SupplierTerms ReadTerms();
    long DayNumber(int id);
    void Put(int id, const std::string& text);

    std::string library_;
    long number_, sequence_;
    std::string partner_;
};

// Adds a partner to a borrowing request's suppliers with its terms; the partner's
// defaults come from the server. A supplier that lent before is added only after
// the user agrees ("PrevPartner").
class AddSupplierDlg : public SupplierDialog {
  public:
    static constexpr int kTemplate = 5024;
    AddSupplierDlg(vorla::win::Window* parent, std::string library, long number, long sequence,
                   const char* partner);
    bool SearchMode() const { return searchMode_; }
    std::string PartnerCode();
    void LoadDefaults();
    void OnPartnerList();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    bool searchMode_ = true;
};

// Shows one supplier of a request, changes its terms, and sends the request to it
// again (Resend, for a "BL" supplier in a status that allows it).
class ModifySupplierDlg : public SupplierDialog {
  public:
    static constexpr int kTemplate = 5080;
    ModifySupplierDlg(vorla::win::Window* parent, std::string library, long number, long sequence,
                      std::string partner, std::string protocol, std::string status);
    // The statuses in which a "BL" supplier may be sent the request again.
    static bool ResendAllowed(const std::string& protocol, const std::string& status);
    void OnResend();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    void Save(bool resend);
    std::string protocol_, status_;
};

}  // namespace vorla::norrel

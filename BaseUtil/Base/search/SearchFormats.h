#pragma once
// The formats dialog of a printout: the display formats the server offers for a base,
// and what to do with the records (print, mail or save). The union-catalogue formats
// of a union library are only saved, into a local file; while the print manager
// previews or writes XML, the other formats are only printed.
#include <functional>
#include <string>

#include "forms/ABaseDialog.h"
#include "requests/SessionServices.h"
#include "search/SearchSeams.h"

inline constexpr int kSearchFormatsTemplate = 4019;

class SearchFormats : public ABaseDialog {
  public:
    static constexpr int kFormats = 6719;
    static constexpr int kLabel = 6717;
    static constexpr int kActionGroup = 6725;
    static constexpr int kPrint = 6721;
    static constexpr int kMail = 6723;
    static constexpr int kSave = 6724;
    static constexpr int kGrip = 98;
    static constexpr int kMailAddressLength = 100;
    static constexpr int kMailTextLength = 200;

    SearchFormats(vorla::win::Window* parent, const std::string& library, const std::string& base);

    int FormatCode() const { return formatCode_; }
    const std::string& Action() const { return action_; }
    const std::string& MailAddress() const { return mailAddress_; }
    const std::string& MailText() const { return mailText_; }
    bool UnionLibrary() const { return unionLibrary_; }
    bool UnionFormat() const { return unionFormat_; }
    int FormatCount() const { return static_cast<int>(formats_.Rows().size()); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnFormatSelChange();
    void SetActions(bool print, bool mail, bool save);
    void EnableActions(bool print, bool mail, bool save);
    bool Checked(int id);

    std::string library_;
    std::string base_;
    vorla::requests::C0104Request formats_;
    int formatCode_ = -1;
    std::string action_ = "P";
    std::string mailAddress_;
    std::string mailText_;
    bool unionLibrary_ = false;
    bool unionFormat_ = false;
};

// Whether the print manager prints normally (not the preview or XML modes of its
// configuration); normal unless a printing library registers its own answer.
using PrintModeQuery = std::function<bool()>;
void SetPrintModeQuery(PrintModeQuery query);
bool PrintManagerInNormalMode();

// Runs SearchFormats for the library and base and hands back the choice: the
// formats runner of the search forms.
int RunSearchFormats(vorla::win::Window* parent, const std::string& library, const std::string& base,
                     SearchFormatsChoice& choice);

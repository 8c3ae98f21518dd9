#pragma once
// Asks for a patron, and in mode 1 also an item barcode, before a request is made. The
// caller's outputs are set only when OK succeeds; a patron picked from the list and an
// item picked through the search are kept so that OK does not look them up again.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

class UserItemDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5039;
    static constexpr int kBarcode = 6581, kBarcodeLabel = 6364, kItemSearch = 7102;
    static constexpr int kPatron = 6623, kPatronLabel = 6385, kPatronList = 7108;
    static constexpr int kEnterNotice = 1135;
    static constexpr std::size_t kBarcodeLength = 30;

    // `mode` 0: the patron only; 1: the patron and the item. All outputs are cleared.
    UserItemDialog(vorla::win::Window* parent, std::string& patronId, long& documentNumber, long& itemSequence,
                   long& shortLoanNumber, int mode);

    void UpdateOk();
    void OnPatronEnter();
    void OnBarcodeEnter();
    void OnPatronList();
    void OnItemSearch();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    std::string Typed(int id) const;

    std::string library_;
    std::string& patronOut_;
    long& documentOut_;
    long& sequenceOut_;
    long& shortLoanOut_;
    int mode_;
    // What the patron list and the item search returned (empty when nothing was picked).
    std::string listedPatron_;
    std::string searchedBarcode_;
    long searchedDocument_ = 0;
    long searchedSequence_ = 0;
};

// Runs the dialog; 1 with the outputs set, 2 on Cancel.
int RunUserItemDialog(vorla::win::Window* parent, std::string& patronId, long& documentNumber, long& itemSequence,
                      long& shortLoanNumber, int mode);

}  // namespace vorla::pelvo

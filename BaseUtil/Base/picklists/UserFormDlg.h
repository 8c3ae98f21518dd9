#pragma once
// A patron's global record: created (mode 0), edited (1) or created as a copy of another
// patron (2), on two screens with a status line; mode 3 deletes the patron without a
// dialog. The dialog sends its own copy of the record; the request keeps the replies.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/AScreenDialog.h"
#include "requests/PatronRecordServices.h"

inline constexpr int kUserFormTemplate = 3124;
inline constexpr int kUserFormId = 6453;
inline constexpr int kUserFormBarcode = 6451;
inline constexpr int kUserFormVerification1 = 6455;
inline constexpr int kUserFormVerification2 = 6457;
inline constexpr int kUserFormName = 6432;
inline constexpr int kUserFormNameLabel = 6433;
inline constexpr int kUserFormFirstName = 6468;
inline constexpr int kUserFormFirstNameLabel = 6460;
inline constexpr int kUserFormStatus = 6378;
inline constexpr int kUserFormRefresh = 6000;
inline constexpr int kUserFormUpdateId = 6500;

enum UserFormMode { kUserFormNew = 0, kUserFormEdit = 1, kUserFormCopy = 2, kUserFormDelete = 3 };

class UserForm : public AScreenDialog {
  public:
    // `failure` gets the status of a failed first GET (the dialog is then not shown).
    UserForm(vorla::win::Window* parent, int mode, std::string_view library, std::string_view userId,
             std::string* outId, std::string* outBarcode, std::string* outName, int& failure);
    ~UserForm() override;

    bool TwoNameFields() const { return twoNames_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void Fill();
    void ReadBack();
    void TakeReply();
    void OnRefresh();
    void OnUpdateId();

    int mode_;
    std::string library_;
    std::string typedId_;
    std::string* outId_;
    std::string* outBarcode_;
    std::string* outName_;
    bool twoNames_ = false;
    bool verificationVisible_ = true;
    std::unique_ptr<vorla::requests::C0121Record> record_;
};

// Modes 0 to 2: 1 when the record was stored (the given buffers filled), 2 on Cancel or
// when the first GET failed. Mode 3: 1 when the patron was deleted, 2 otherwise.
int RunUserFormDlg(vorla::win::Window* parent, int mode, std::string_view library, std::string_view userId,
                   std::string* outId, std::string* outBarcode, std::string* outName);

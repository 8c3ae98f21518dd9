#pragma once
// The patron tree's global record page: the current patron's global record (C0121) on
// two screens, with the server's correction, the patron check, the picture, letters
// and mail. The form edits its own copy of the record and sends that copy.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "requests/PatronRecordServices.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

class UserGlobalInfo : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5091;
    static constexpr int kTabs = 7208;
    static constexpr int kUpdate = 1;
    static constexpr int kCancel = 2;
    static constexpr int kRefresh = 6000;
    static constexpr int kPrint = 7276;
    static constexpr int kCheck = 7282;
    static constexpr int kUpdatePicture = 7283;
    static constexpr int kMail = 7474;
    static constexpr int kPicture = 7255;
    static constexpr int kId = 6453;
    static constexpr int kSecondId = 6451;
    static constexpr int kVerification1 = 6455;
    static constexpr int kVerification2 = 6457;
    static constexpr int kName = 6432;
    static constexpr int kNameLabel = 6433;
    static constexpr int kFirstName = 6468;
    static constexpr int kFirstNameLabel = 6460;
    static constexpr int kSalutation = 7620;
    static constexpr int kGender = 7624;
    static constexpr int kModification = 6805;
    // The screen tab control tells its form the screen it selected.
    static constexpr unsigned kScreenSelected = 0x0538;

    UserGlobalInfo();
    ~UserGlobalInfo() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // The form's first own operation: button 1 reaches it through the shared handler.
    virtual void OnUpdate();
    void RunFirstOwn() override { OnUpdate(); }
    void OnRefresh();
    void OnCheck();
    void OnUpdatePicture();
    void OnPrint();
    void OnCancel();
    void OnMail();

    bool TwoNameFields() const { return twoNames_; }
    const std::string& PatronId() const { return patronId_; }
    const vorla::requests::C0121Record* Record() const { return record_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnPictureButtonState(vorla::win::WParam screen, vorla::win::LParam);
    vorla::win::LResult OnLanguageChangedHere(vorla::win::WParam, vorla::win::LParam);
    void AskNameFormat();
    void ApplyNameFormat();
    void ShowRecord();
    void ReadScreen();
    void ClearRecord();
    void TakeReply();
    void ShowPicture(bool force);
    void ShowFieldError(const vorla::requests::RequestResult& result);

    std::unique_ptr<vorla::requests::C0121Record> record_;
    std::string patronId_;
    bool twoNames_ = false;
    bool formatKnown_ = false;
    bool verificationVisible_ = false;
    int screen_ = 0;
    vorla::win::Rect nameRect_{};
    // The server name of this form's last picture upload, with the patron it was for.
    std::string uploadedName_;
    std::string uploadedFor_;
};

void RegisterUserGlobalInfo();

}  // namespace vorla::pelvo

#pragma once
// The e-mail address edit: a VorlaEdit with a mail button (4509) beside it, right of the
// edit in left-to-right languages and left of it in right-to-left ones. The button, or F4
// in the edit, opens the mail dialog addressed to the typed address, modally with the
// edit as its parent, through the mail dialog hook. User-interface thread only.
#include <functional>
#include <memory>
#include <string>

#include "forms/VorlaButton.h"
#include "forms/VorlaEdit.h"

inline constexpr int kMailButtonId = 4509;

// Opens the mail dialog with an initial address (set by the mail program part; without
// it the button does nothing).
using MailDialogRunner = std::function<void(vorla::win::Window& parent, const std::string& address)>;
void SetMailDialogRunner(MailDialogRunner runner);

class AMailerEdit;

class AMailerButton : public VorlaBitmapButton {
  public:
    explicit AMailerButton(AMailerEdit* edit) : edit_(edit) {}

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void OnClicked();
    AMailerEdit* edit_;
};

class AMailerEdit : public VorlaEdit {
  public:
    AMailerEdit() = default;
    // The mail button takes the full-text button's place: the edit offers none.
    AMailerEdit(vorla::win::Window* owner, int controlId, int length)
        : VorlaEdit(owner, controlId, length > 0 ? -length : length) {}
    ~AMailerEdit() override;

    void SetupControl() override;
    using VorlaEdit::SetupControl;
    AMailerButton* MailButton() const { return button_.get(); }
    // Opens the mail dialog for the edit's address.
    void OpenMailDialog();

  protected:
    bool PreTranslateMessage(vorla::win::Message& message) override;
    void PlaceCompanions() override;
    vorla::win::Window* CompanionButton() const override { return button_.get(); }

  private:
    void CreateMailButton();
    std::unique_ptr<AMailerButton> button_;
};

// The e-mail address edit.
#include "forms/AMailerEdit.h"

#include "core/LanguageList.h"
#include "forms/FullText.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {
MailDialogRunner& Runner() {
    static MailDialogRunner runner;
    return runner;
}
bool RightToLeft() {
    LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}
}  // namespace

void SetMailDialogRunner(MailDialogRunner runner) {
    Runner() = std::move(runner);
}

const MessageMap& AMailerButton::ClassMessageMap() {
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &AMailerButton::OnClicked),
                                }};
    return map;
}

void AMailerButton::OnClicked() {
    if (edit_ != nullptr) {
        edit_->OpenMailDialog();
    }
}

AMailerEdit::~AMailerEdit() = default;

void AMailerEdit::SetupControl() {
    CreateMailButton();
    VorlaEdit::SetupControl();
}

void AMailerEdit::CreateMailButton() {
    if (owner_ == nullptr || !IsWindow() || button_) {
        return;
    }
    Rect r = WindowRect();
    int h = r.Height();
    Rect b = RightToLeft() ? Rect{r.left, r.top, r.left + h, r.bottom}
                           : Rect{r.right - h, r.top, r.right, r.bottom};
    auto button = std::make_unique<AMailerButton>(this);
    if (!button->Create("button", "", style::Child | style::Visible | style::ButtonBitmap, b, owner_,
                        kMailButtonId)) {
        return;
    }
    RegisterControlResources();
    button->SetBitmapId(524);
    if (SetButtonImages(*button, 524, 525, 0, 527)) {
        // As wide as its bitmap, as high as the edit.
        b.right = b.left + ImageSize(524).cx;
        button->Move(b, true);
    }
    button_ = std::move(button);
    // Narrowed keeping the left edge; the move places the button beside it.
    Move(Rect{r.left, r.top, r.right - h, r.bottom}, true);
    RecordInOwnersResizer();
}

void AMailerEdit::PlaceCompanions() {
    VorlaEdit::PlaceCompanions();
    if (!button_ || !button_->IsWindow()) {
        return;
    }
    Rect r = WindowRect();
    Rect b = button_->WindowRect();
    int w = b.Width();
    // Right to left the button ends where the edit begins: placed by its own width, not the
    // edit's height, it touches the edit whatever the bitmap's width.
    int x = RightToLeft() ? r.left - w : r.right;
    button_->Move(Rect{x, r.top, x + w, r.top + b.Height()}, true);
}

bool AMailerEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.wParam == vk::F4 && message.window == Handle() && button_ &&
        button_->IsWindow() && button_->IsVisible() && button_->IsEnabled()) {
        button_->Click();
        return true;
    }
    return VorlaEdit::PreTranslateMessage(message);
}

void AMailerEdit::OpenMailDialog() {
    std::u16string w = TextWide();
    if (w.size() > 1000)
        w.resize(1000);
    std::string address = Utf8FromCString(w);
    if (Runner()) {
        Runner()(*this, address);
    }
}

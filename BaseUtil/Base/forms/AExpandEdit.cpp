// The expand edits.
#include "forms/AExpandEdit.h"

#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FrameServices.h"
#include "forms/FullText.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"
#include "requests/SessionServices.h"

using namespace vorla::win;

namespace {
bool RightToLeft() {
    const LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}
std::string CutText(const char* text, std::size_t limit) {
    std::string s = text != nullptr ? text : "";
    if (s.size() > limit) {
        s.resize(limit);
    }
    return s;
}
}  // namespace

AExpandEdit::AExpandEdit(Window* owner, int controlId, int length, int templateId, const char* libraryCode,
                         const char* listKey, const char* filter, int cacheFlag, int fullTextButtonId)
    : VorlaEdit(owner, controlId, length, fullTextButtonId),
      library_(CutText(libraryCode, 5)),
      listKey_(CutText(listKey, 40)),
      filter_(CutText(filter, 100)),
      length_(std::abs(length)),
      templateId_(templateId),
      cacheFlag_(cacheFlag) {}

AExpandEdit::~AExpandEdit() {
    if (button_ && button_->IsWindow()) {
        button_->Destroy();
    }
}

int AExpandEdit::BitmapBase() const {
    return RightToLeft() ? 512 : 516;
}

void AExpandEdit::SetupControl(Window& owner) {
    VorlaEdit::SetupControl(owner);
    CreateListButton();
}

void AExpandEdit::CreateListButton() {
    if (!IsWindow() || Parent() == nullptr || (button_ && button_->IsWindow())) {
        return;
    }
    // Right to left the button takes the edit's left end only in a layout mirrored
    // already; an owner that mirrors its controls later reflects the edit narrowed at its
    // right end (as the full-text button does).
    constexpr std::uint32_t kMirrored = style::ExRtlReading | style::ExRight;
    Window* layout = owner_ != nullptr ? owner_ : Parent();
    const bool rtl = RightToLeft() && (layout->ExStyle() & kMirrored) == kMirrored;
    Rect r = WindowRect();
    button_ = std::make_unique<ExpandListButton>(owner_, this, library_.c_str(), listKey_, filter_,
                                                 cacheFlag_, value_, length_, templateId_);
    ConfigureButton(*button_);
    const Rect b = rtl ? Rect{r.left, r.top, r.left + kExpandButtonWidth, r.bottom}
                       : Rect{r.right - kExpandButtonWidth, r.top, r.right, r.bottom};
    button_->Create("button", "", style::Child | style::Visible | style::OwnerDrawButton, b, Parent(),
                    kExpandButtonId);
    button_->LoadBitmaps(BitmapBase());
    // The edit gives the button its room on the button's side.
    Move(rtl ? Rect{r.left + kExpandButtonWidth, r.top, r.right, r.bottom}
             : Rect{r.left, r.top, r.right - kExpandButtonWidth, r.bottom});
    RecordInOwnersResizer();
    PlaceCompanions();
}

void AExpandEdit::PlaceCompanions() {
    VorlaEdit::PlaceCompanions();
    PlaceSideButton(button_.get(), kExpandButtonWidth);
}

bool AExpandEdit::SetReadOnly(bool flag) {
    ReadOnlySideButton(button_.get(), flag);
    return VorlaEdit::SetReadOnly(flag);
}

void AExpandEdit::SetExpandParams(const char* filter, const char* libraryCode) {
    if (filter != nullptr) {
        filter_ = CutText(filter, 100);
        if (button_) {
            button_->SetFilter(filter_);
        }
    }
    if (libraryCode != nullptr) {
        library_ = CutText(libraryCode, 5);
        if (button_) {
            button_->SetLibrary(library_);
        }
    }
}

void AExpandEdit::RefreshButtonBitmaps() {
    if (button_ && button_->IsWindow()) {
        button_->LoadBitmaps(BitmapBase());
        PlaceCompanions();
    }
}

void AExpandEdit::ReloadButtonBitmaps(bool) {
    RefreshButtonBitmaps();
}

bool AExpandEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.window == Handle()) {
        if (message.wParam == vk::F4) {
            if (button_ && button_->IsWindow() && button_->IsVisible() && button_->IsEnabled()) {
                button_->OpenList();
                return true;
            }
        } else if (message.wParam == vk::Return && enterNotifies_) {
            if (Window* p = Parent()) {
                p->Post(msg::Command, MakeWParam(static_cast<unsigned>(ControlId()), notify::ValueTaken),
                        static_cast<LParam>(Handle()));
            }
            return true;
        }
    }
    return VorlaEdit::PreTranslateMessage(message);
}

int AExpandEdit::FetchEntry(int index, bool notify) {
    std::string library = library_;
    if (library.empty()) {
        if (GetFrameServices() == nullptr) {
            return 0;
        }
        library = FrameCurrentLibrary();
    }
    vorla::requests::C0104Request request;
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    request.ExecuteAll(out, library, listKey_, filter_, cacheFlag_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(owner_, out, true);
        return 0;
    }
    const auto& items = request.Items();
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= items.size()) {
        return 0;  // beyond the table: the text stays
    }
    std::string code;
    ExpandListEntryCode(items[static_cast<std::size_t>(index) + 1], code);
    if (static_cast<int>(code.size()) > length_) {
        code.resize(static_cast<std::size_t>(length_));
    }
    value_ = code;
    SetTextAnsi(value_);
    if (notify) {
        if (Window* p = Parent()) {
            p->Send(msg::Command, MakeWParam(static_cast<unsigned>(ControlId()), notify::ValueTaken),
                    static_cast<LParam>(Handle()));
        }
    }
    SetFocus();
    return 0;
}

// --- AExpandUEdit ------------------------------------------------------------------------------------

AExpandUEdit::AExpandUEdit(Window* owner, int controlId, int length, int editFlags, int bitmapBase,
                           bool notifyMode, const char* libraryCode, const char* listKey, const char* filter,
                           int listOptions)
    : AExpandEdit(owner, controlId, length, 1010, libraryCode, listKey, filter, listOptions),
      bitmapBase_(bitmapBase),
      notifyMode_(notifyMode) {
    (void)editFlags;
    if (notifyMode_) {
        length_ = 100;
    }
}

int AExpandUEdit::BitmapBase() const {
    if (bitmapBase_ == -1 || bitmapBase_ == 512 || bitmapBase_ == 516) {
        return AExpandEdit::BitmapBase();
    }
    return bitmapBase_;
}

// The one-field prompts.
#include "forms/PromptDialogs.h"

#include <charconv>
#include <utility>

#include "PromptTemplates.h"
#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Template.h"
#include "requests/PatronLookupServices.h"

using namespace vorla::win;

int RegisterPromptTemplates() {
    static const bool done = [] {
        Templates().AddSource("prompts", vorla::templates::PromptTemplates());
        return true;
    }();
    (void)done;
    return kPromptTemplate;
}

namespace {

void SetOkEnabled(ABaseDialog& dlg, bool on) {
    if (Window* ok = dlg.Child(cmd::Ok)) {
        ok->Enable(on);
    }
}

// The amount typed in the dialog's number edit: exact into `money` when the caller asked
// for an amount, else as a number. False (after saying so) when it has too many digits.
bool ReadTypedAmount(ABaseDialog& dlg, int editId, vorla::Money* money, double& value) {
    auto* e = dynamic_cast<AFloatNumberEdit*>(dlg.Child(editId));
    if (e == nullptr)
        return true;
    if (money == nullptr) {
        value = e->GetValue();
        return true;
    }
    const std::optional<vorla::Money> typed = e->GetMoney();
    if (!typed) {
        vorla::ShowMessage(&dlg, "AmountTooLong", "d", {vorla::Money::kMaxWholeDigits});
        return false;
    }
    *money = *typed;
    return true;
}

bool OkUsable(ABaseDialog& dlg) {
    Window* ok = dlg.Child(cmd::Ok);
    return ok != nullptr && ok->IsEnabled() && ok->IsVisible();
}

template <class D>
void AddPromptControls(D& d, int length) {
    d.AddStatic(kPromptLabel);
    d.AddEdit(kPromptEdit, length);
    d.AddButton(cmd::Ok);
    d.AddButton(cmd::Cancel);
    d.AddButton(cmd::Help);
}
}  // namespace

// --- IntegerPromptDlg ---------------------------------------------------------------------------

IntegerPromptDlg::IntegerPromptDlg(Window* parent, std::string_view section, long& value, int maxLength,
                                 long lowest, long highest)
    : ABaseDialog(parent, std::string(section), RegisterPromptTemplates()),
      value_(value),
      maxLength_(maxLength),
      lowest_(lowest),
      highest_(highest) {
    AddPromptControls(*this, maxLength);
}

bool IntegerPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kPromptEdit))) {
        e->SetEditMode(2);
        e->ModifyStyle(0, style::EditNumber);
        e->SetTextAnsi(value_ >= 1 ? std::to_string(value_) : std::string());
    }
    UpdateOk();
    return r;
}

bool IntegerPromptDlg::TypedValue(long& out) const {
    auto* e = dynamic_cast<VorlaEdit*>(Child(kPromptEdit));
    if (e == nullptr) {
        return false;
    }
    const std::string text = e->GetTextAnsi();
    if (text.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool IntegerPromptDlg::OkAllowed() const {
    long v = 0;
    if (!TypedValue(v)) {
        return false;
    }
    return (lowest_ == -1 || v >= lowest_) && (highest_ == -1 || v <= highest_);
}

void IntegerPromptDlg::UpdateOk() {
    SetOkEnabled(*this, OkAllowed());
}

bool IntegerPromptDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kPromptEdit && code == notify::EditChange) {
        UpdateOk();
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void IntegerPromptDlg::OnOK() {
    long v = 0;
    if (!OkUsable(*this) || !OkAllowed() || !TypedValue(v)) {
        return;
    }
    value_ = v;
    EndDialog(cmd::Ok);
}

// --- TextPromptDlgEx ---------------------------------------------------------------------------------

TextPromptDlgEx::TextPromptDlgEx(Window* parent, std::string_view section, std::string& text, int maxLength,
                                 int mode, bool upperCase, const char* autoInputKey,
                                 const char* autoInputText, int autoInputType)
    : ABaseDialog(parent, std::string(section), RegisterPromptTemplates()),
      text_(text),
      maxLength_(maxLength),
      mode_(mode),
      upperCase_(upperCase),
      autoInputKey_(autoInputKey != nullptr ? autoInputKey : ""),
      autoInputText_(autoInputText != nullptr ? autoInputText : ""),
      autoInputType_(autoInputType) {
    AddPromptControls(*this, maxLength);
}

TextPromptDlgEx::~TextPromptDlgEx() {
    Forget();
}

void TextPromptDlgEx::Forget() {
    // A password stays in the caller's buffer only.
    if (mode_ == 1 && IsWindow()) {
        if (Window* e = Child(kPromptEdit)) {
            e->SetText("");
        }
    }
}

bool TextPromptDlgEx::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kPromptEdit))) {
        if (!autoInputKey_.empty() && !autoInputText_.empty()) {
            e->SetAutoInput(autoInputKey_.c_str(), autoInputText_.c_str(), autoInputType_);
            e->SetAutoInputText(autoInputText_.c_str());
        }
        if (mode_ == 1) {
            e->ModifyStyle(0, style::EditPassword);
        }
        if (!upperCase_) {
            e->ModifyStyle(style::EditUpperCase, 0);
        }
        e->SetTextAnsi(text_);
    }
    UpdateOk();
    return r;
}

void TextPromptDlgEx::UpdateOk() {
    if (mode_ == 2) {
        SetOkEnabled(*this, true);
        return;
    }
    Window* e = Child(kPromptEdit);
    SetOkEnabled(*this, e != nullptr && !e->Text().empty());
}

bool TextPromptDlgEx::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kPromptEdit && code == notify::EditChange) {
        UpdateOk();
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void TextPromptDlgEx::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kPromptEdit))) {
        std::string t = e->GetTextAnsi();
        if (maxLength_ >= 0 && static_cast<int>(t.size()) > maxLength_) {
            t.resize(static_cast<std::size_t>(maxLength_));
        }
        text_.swap(t);
        std::fill(t.begin(), t.end(), '\0');
    }
    Forget();
    EndDialog(cmd::Ok);
}

// --- TextPromptDlg -----------------------------------------------------------------------------------

TextPromptDlg::TextPromptDlg(Window* parent, std::string_view section, std::string& text, int maxLength,
                             int editMode)
    : ABaseDialog(parent, std::string(section), RegisterPromptTemplates()),
      text_(text),
      maxLength_(maxLength),
      editMode_(editMode) {
    AddPromptControls(*this, maxLength);
}

bool TextPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kPromptEdit))) {
        e->SetEditMode(editMode_);
        e->SetTextAnsi(text_);
    }
    UpdateOk();
    return r;
}

void TextPromptDlg::UpdateOk() {
    Window* e = Child(kPromptEdit);
    SetOkEnabled(*this, e != nullptr && !e->Text().empty());
}

bool TextPromptDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kPromptEdit && code == notify::EditChange) {
        UpdateOk();
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void TextPromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kPromptEdit))) {
        std::string t = e->GetTextAnsi();
        if (maxLength_ >= 0 && static_cast<int>(t.size()) > maxLength_) {
            t.resize(static_cast<std::size_t>(maxLength_));
        }
        text_ = std::move(t);
    }
    EndDialog(cmd::Ok);
}

// --- TwoFieldPromptDlg --------------------------------------------------------------------------------

namespace {
int FieldLength(const std::string& text, int length) {
    return length == -1 ? static_cast<int>(text.size()) : length;
}
}  // namespace

TwoFieldPromptDlg::TwoFieldPromptDlg(Window* parent, std::string_view section, std::string& first,
                                   int firstLength, std::string& second, int secondLength)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kTwoTextTemplate)),
      first_(first),
      firstLength_(firstLength),
      second_(second),
      secondLength_(secondLength) {
    AddStatic(6340);
    AddStatic(6341);
    AddEdit(kTwoTextFirst, FieldLength(first, firstLength));
    AddEdit(kTwoTextSecond, FieldLength(second, secondLength));
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool TwoFieldPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    const auto setUp = [this](int id, const std::string& text, int length) {
        if (auto* e = dynamic_cast<VorlaEdit*>(Child(id))) {
            e->SetTextAnsi(text);
            if (length == -1) {
                e->SetReadOnly(true);
            }
        }
    };
    setUp(kTwoTextFirst, first_, firstLength_);
    setUp(kTwoTextSecond, second_, secondLength_);
    return r;
}

void TwoFieldPromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    // A read-only field keeps the caller's text as it was.
    const auto store = [this](int id, std::string& text, int length) {
        if (length == -1) {
            return;
        }
        if (auto* e = dynamic_cast<VorlaEdit*>(Child(id))) {
            std::string t = e->GetTextAnsi();
            if (length >= 0 && static_cast<int>(t.size()) > length) {
                t.resize(static_cast<std::size_t>(length));
            }
            text = std::move(t);
        }
    };
    store(kTwoTextFirst, first_, firstLength_);
    store(kTwoTextSecond, second_, secondLength_);
    EndDialog(cmd::Ok);
}

// --- ReturnPromptDlg -----------------------------------------------------------------------------

ReturnPromptDlg::ReturnPromptDlg(Window* parent, std::string_view section, std::string& text,
                                         int maxLength, const char* autoInputKey, const char* autoInputText,
                                         int autoInputType)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kReturnPromptTemplate)),
      text_(text),
      maxLength_(maxLength),
      autoInputKey_(autoInputKey != nullptr ? autoInputKey : ""),
      autoInputText_(autoInputText != nullptr ? autoInputText : ""),
      autoInputType_(autoInputType) {
    AddStatic(kPromptLabel);
    AddReturnEdit(kReturnPromptEdit, maxLength);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool ReturnPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kReturnPromptEdit))) {
        if (!autoInputKey_.empty() && !autoInputText_.empty()) {
            e->SetAutoInput(autoInputKey_.c_str(), autoInputText_.c_str(), autoInputType_);
            e->SetAutoInputText(autoInputText_.c_str());
        }
        e->SetTextAnsi(text_);
    }
    UpdateOk();
    return r;
}

void ReturnPromptDlg::UpdateOk() {
    Window* e = Child(kReturnPromptEdit);
    SetOkEnabled(*this, e != nullptr && !e->Text().empty());
}

bool ReturnPromptDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kReturnPromptEdit && code == notify::EditChange) {
        UpdateOk();
    }
    if (id == kReturnPromptEdit && code == notify::ValueTaken) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void ReturnPromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kReturnPromptEdit))) {
        std::string t = e->GetTextAnsi();
        if (maxLength_ >= 0 && static_cast<int>(t.size()) > maxLength_) {
            t.resize(static_cast<std::size_t>(maxLength_));
        }
        text_ = std::move(t);
    }
    EndDialog(cmd::Ok);
}

// --- UserIdPromptDlg ---------------------------------------------------------------------------------

namespace {
UserListRunner& UserList() {
    static UserListRunner runner;
    return runner;
}
}  // namespace

void SetUserListRunner(UserListRunner runner) {
    UserList() = std::move(runner);
}

UserIdPromptDlg::UserIdPromptDlg(Window* parent, std::string_view section, std::string_view library,
                                 std::string& userId)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kUserIdTemplate)),
      library_(library),
      userId_(userId) {
    AddStatic(6340);
    AddEdit(kUserIdEdit, 255);
    AddBitmapButton(kUserIdListButton);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool UserIdPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kUserIdEdit))) {
        e->SetAutoInput("AutoInputUserId", library_.c_str(), 0);
    }
    UpdateOk();
    return r;
}

void UserIdPromptDlg::UpdateOk() {
    Window* e = Child(kUserIdEdit);
    SetOkEnabled(*this, e != nullptr && !e->Text().empty());
}

bool UserIdPromptDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kUserIdEdit && code == notify::EditChange) {
        UpdateOk();
    }
    if (id == kUserIdListButton && code == notify::Clicked) {
        // The list opens at the button's top and trailing edge.
        int x = 0, y = 0;
        if (Window* button = Child(kUserIdListButton)) {
            const Rect r = button->ClientRect();
            const Point topLeft = button->ClientToScreen(Point{r.left, r.top});
            const Point bottomRight = button->ClientToScreen(Point{r.right, r.bottom});
            const ScreenRect screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
            if (const LanguageList* languages = GetLanguageList()) {
                languages->GetTrailingEdge(screen, x, y);
            } else {
                x = screen.right;
                y = screen.top;
            }
        }
        if (UserList() && UserList()(this, library_, x, y, userId_) == cmd::Ok) {
            EndDialog(cmd::Ok);
        }
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void UserIdPromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    auto* e = dynamic_cast<VorlaEdit*>(Child(kUserIdEdit));
    if (e == nullptr) {
        return;
    }
    std::string identifier = e->GetTextAnsi();
    if (identifier.size() > 255) {
        identifier.resize(255);
    }
    std::erase_if(identifier, [](char c) { return c == ' ' || c == '\t'; });
    vorla::requests::RequestResult out;
    auto& request = vorla::requests::C0106Request::Instance();
    vorla::BeginServerWait();
    request.Execute(out, library_, identifier, false);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    userId_ = request.PatronId();
    EndDialog(cmd::Ok);
}

// --- DatePromptDlg and DateTimePromptDlg -------------------------------------------------------------

DatePromptDlg::DatePromptDlg(Window* parent, std::string_view section, long& date)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kDatePromptTemplate)), date_(date) {
    AddStatic(kPromptLabel);
    AddDateEdit(kPromptDateEdit);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool DatePromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<ADateEdit*>(Child(kPromptDateEdit))) {
        e->SetDateField(date_);
    }
    return r;
}

void DatePromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (auto* e = dynamic_cast<ADateEdit*>(Child(kPromptDateEdit))) {
        date_ = e->GetDateNumber();
    }
    EndDialog(cmd::Ok);
}

DateTimePromptDlg::DateTimePromptDlg(Window* parent, std::string_view section, long& date, long& time)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kDateTimePromptTemplate)),
      date_(date),
      time_(time) {
    AddStatic(kPromptLabel);
    AddDateEdit(kPromptDateEdit);
    AddTimeEdit(kPromptTimeEdit);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool DateTimePromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<ADateEdit*>(Child(kPromptDateEdit))) {
        e->SetDateField(date_);
    }
    if (auto* t = dynamic_cast<ATimeEdit*>(Child(kPromptTimeEdit))) {
        t->SetTimeNumber(static_cast<int>(time_), nullptr);
    }
    return r;
}

void DateTimePromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (auto* e = dynamic_cast<ADateEdit*>(Child(kPromptDateEdit))) {
        date_ = e->GetDateNumber();
    }
    if (auto* t = dynamic_cast<ATimeEdit*>(Child(kPromptTimeEdit))) {
        int hhmm = 0;
        t->GetTimeNumber(hhmm);
        time_ = hhmm;
    }
    EndDialog(cmd::Ok);
}

// --- FloatPromptDlg and TextFloatPromptDlg ------------------------------------------------------------

FloatPromptDlg::FloatPromptDlg(Window* parent, std::string_view section, double& value, int length,
                               int decimals, bool editable)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kFloatPromptTemplate)),
      value_(value),
      editable_(editable) {
    AddStatic(kPromptLabel);
    AddFloatEdit(kPromptFloatEdit, length, decimals);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

FloatPromptDlg::FloatPromptDlg(Window* parent, std::string_view section, vorla::Money& value, int length,
                               bool editable)
    : FloatPromptDlg(parent, section, unusedValue_, length, 2, editable) {
    money_ = &value;
}

bool FloatPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<AFloatNumberEdit*>(Child(kPromptFloatEdit))) {
        if (money_ != nullptr) {
            e->SetMoney(*money_);
        } else {
            e->FormatValue(value_);
        }
        e->Enable(editable_);
    }
    return r;
}

void FloatPromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (!ReadTypedAmount(*this, kPromptFloatEdit, money_, value_)) {
        return;
    }
    EndDialog(cmd::Ok);
}

TextFloatPromptDlg::TextFloatPromptDlg(Window* parent, std::string_view section, std::string& text,
                                       int textLength, double& value, int length, int decimals)
    : ABaseDialog(parent, std::string(section), (RegisterPromptTemplates(), kTextFloatPromptTemplate)),
      text_(text),
      textLength_(textLength),
      value_(value) {
    AddStatic(6888);
    AddStatic(6890);
    AddEdit(kTextFloatText, textLength);
    AddFloatEdit(kTextFloatNumber, length, decimals);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

TextFloatPromptDlg::TextFloatPromptDlg(Window* parent, std::string_view section, std::string& text,
                                       int textLength, vorla::Money& value, int length)
    : TextFloatPromptDlg(parent, section, text, textLength, unusedValue_, length, 2) {
    money_ = &value;
}

bool TextFloatPromptDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* e = dynamic_cast<AFloatNumberEdit*>(Child(kTextFloatNumber))) {
        if (money_ != nullptr) {
            e->SetMoney(*money_);
        } else {
            e->FormatValue(value_);
        }
    }
    return r;
}

void TextFloatPromptDlg::OnOK() {
    if (!OkUsable(*this)) {
        return;
    }
    if (!ReadTypedAmount(*this, kTextFloatNumber, money_, value_)) {
        return;
    }
    if (auto* e = dynamic_cast<VorlaEdit*>(Child(kTextFloatText))) {
        std::string t = e->GetTextAnsi();
        if (textLength_ >= 0 && static_cast<int>(t.size()) > textLength_) {
            t.resize(static_cast<std::size_t>(textLength_));
        }
        text_ = std::move(t);
    }
    EndDialog(cmd::Ok);
}

// --- Runners ------------------------------------------------------------------------------------------

int RunPromptDialog(Window* parent, std::string_view section, long& value, int maxLength, long lowest,
                    long highest) {
    IntegerPromptDlg dlg(parent, section, value, maxLength, lowest, highest);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunPromptDialogEx(Window* parent, std::string_view section, std::string& text, int maxLength, int mode,
                      bool upperCase) {
    TextPromptDlgEx dlg(parent, section, text, maxLength, mode, upperCase);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunPromptDialogAutoInput(Window* parent, std::string_view section, std::string& text, int maxLength,
                             int mode, bool upperCase, const char* autoInputKey, const char* autoInputText,
                             int autoInputType) {
    TextPromptDlgEx dlg(parent, section, text, maxLength, mode, upperCase, autoInputKey, autoInputText,
                        autoInputType);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunTextPromptDialog(Window* parent, std::string_view section, std::string& text, int maxLength,
                        int editMode) {
    TextPromptDlg dlg(parent, section, text, maxLength, editMode);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunPromptDialog3042(Window* parent, std::string_view section, std::string& first, int firstLength,
                        std::string& second, int secondLength) {
    TwoFieldPromptDlg dlg(parent, section, first, firstLength, second, secondLength);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunPlainReturnPromptDialog(Window* parent, std::string_view section, std::string& text, int maxLength) {
    ReturnPromptDlg dlg(parent, section, text, maxLength);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunReturnPromptDialog(Window* parent, std::string_view section, std::string& text, int maxLength,
                          const char* autoInputKey, const char* autoInputText, int autoInputType) {
    ReturnPromptDlg dlg(parent, section, text, maxLength, autoInputKey, autoInputText, autoInputType);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunUserIdPromptDialog(Window* parent, std::string_view section, std::string_view library,
                          std::string& userId) {
    UserIdPromptDlg dlg(parent, section, library, userId);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunDatePromptDialog(Window* parent, std::string_view section, long& date) {
    DatePromptDlg dlg(parent, section, date);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunDateTimePromptDialog(Window* parent, std::string_view section, long& date, long& time) {
    DateTimePromptDlg dlg(parent, section, date, time);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunNumberPromptDialog(Window* parent, std::string_view section, double& value, int length, int decimals,
                          bool editable) {
    FloatPromptDlg dlg(parent, section, value, length, decimals, editable);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunNumberPromptDialog(Window* parent, std::string_view section, vorla::Money& value, int length, bool editable) {
    FloatPromptDlg dlg(parent, section, value, length, editable);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunTextMoneyPromptDialog(Window* parent, std::string_view section, std::string& text, int textLength,
                             vorla::Money& value, int length) {
    TextFloatPromptDlg dlg(parent, section, text, textLength, value, length);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunTextFloatPromptDialog(Window* parent, std::string_view section, std::string& text, int textLength,
                             double& value, int length, int decimals) {
    TextFloatPromptDlg dlg(parent, section, text, textLength, value, length, decimals);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

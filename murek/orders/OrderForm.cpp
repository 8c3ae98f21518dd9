#include "murek/orders/OrderForm.h"

#include "murek/orders/ShownDates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "acquisitions/ChangingRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AWebBrowser2.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/ATabBrowser.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/Amounts.h"
#include "murek/orders/OrderList.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/UserListDlg.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "requests/SavedRecord.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::KeyNumber;
using search::KeyText;
using R = C0503Record;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr int kNoPosition = -1;

enum class Kind {
    kEdit,
    kReturnEdit,
    kExpand,
    kExpandNumber,  // an expand edit holding a zero-padded number (the letter type)
    kNumber,        // an edit holding a decimal number
    kDateEdit,
    kDateDisplay,
    kFloatEdit,
    kFloatDisplay,
    kCheckYesNo,
    kCombo,
};

// One field of the order record: its control and label, how it shows, the record
// member, its width, its code list, the server's position id, whether the defaults
// file gives it, and its screen before the order's type and the mode move it.
struct Field {
    int control;
    int label;
    Kind kind;
    std::string R::*text;
    long R::*number;
    vorla::Money R::*money;
    int width;
    const char* list;
    int position;
    bool fromDefaults;
    int screen;
    int editMode;
};

constexpr Field Text(int control, int label, Kind kind, std::string R::*m, int width, const char* list, int position,
                     bool defaults, int screen, int editMode = 0) {
    return {control, label, kind, m, nullptr, nullptr, width, list, position, defaults, screen, editMode};
}
constexpr Field Number(int control, int label, Kind kind, long R::*m, int width, const char* list, int position,
                       bool defaults, int screen, int editMode = 0) {
    return {control, label, kind, nullptr, m, nullptr, width, list, position, defaults, screen, editMode};
}
constexpr Field Amount(int control, int label, Kind kind, vorla::Money R::*m, int width, int position, int screen) {
    return {control, label, kind, nullptr, nullptr, m, width, nullptr, position, false, screen, 0};
}

// The budget period (6004), the item collection (6494) and the create-items, invoice
// and arrival boxes are read by the form itself: they depend on the type and the mode.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        Number(6087, 6119, Kind::kDateDisplay, &R::orderDate, 8, nullptr, 0, false, 1),
        Text(6281, 6011, Kind::kEdit, &R::orderNumber, 30, nullptr, 1, false, 1),
        Text(6284, 6024, Kind::kExpand, &R::orderStatus, 3, "MUREK_ORDER_STATUS", 2, false, 1),
        Number(6505, 6048, Kind::kDateDisplay, &R::statusDate, 8, nullptr, 3, false, 1),
        Number(6274, 6496, Kind::kDateDisplay, &R::openDate, 8, nullptr, kNoPosition, false, 1),
        Text(6512, 6042, Kind::kExpand, &R::subLibrary, 5, "SUB-LIBRARY", 4, true, 1),
        Text(6513, 6057, Kind::kExpand, &R::method, 2, "MUREK_ORDER_METHOD", 5, true, 1),
        Text(6518, 6067, Kind::kExpand, &R::materialType, 2, "MUREK_ORDER_MATERIAL", 6, true, 1),
        Text(6519, 6080, Kind::kEdit, &R::targetId, 12, nullptr, 7, true, 1),
        Text(6301, 6101, Kind::kEdit, &R::targetText, 200, nullptr, 8, true, 1),
        Text(6527, 6112, Kind::kEdit, &R::libraryNote, 200, nullptr, 9, true, 1),
        Text(6319, 6215, Kind::kReturnEdit, &R::vendorCode, 20, nullptr, 10, true, 2),
        Text(6309, 6163, Kind::kEdit, &R::vendorName, 150, nullptr, 11, false, 2),
        Text(6311, 6201, Kind::kEdit, &R::vendorNote, 200, nullptr, 12, true, 2),
        Text(6317, 6206, Kind::kExpand, &R::orderDeliveryType, 2, "MUREK_ORDER_DELIVERY", 13, false, 2),
        Number(6318, 6182, Kind::kExpandNumber, &R::letterType, 2, "MUREK_LETTER_TYPE", 14, false, 2, 2),
        Text(6313, 6175, Kind::kExpand, &R::deliveryType, 2, "MUREK_ORDER_MAT_DEL", 15, false, 2),
        Number(6370, 6184, Kind::kDateEdit, &R::expectedDate, 8, nullptr, 16, false, 2),
        Number(6322, 6250, Kind::kNumber, &R::numberOfItems, 5, nullptr, 17, true, 3, 2),
        Text(6323, 6241, Kind::kEdit, &R::unitPrice, 10, nullptr, 18, false, 3),
        Text(6324, 6244, Kind::kEdit, &R::totalPrice, 13, nullptr, 19, false, 3),
        Text(6321, 6236, Kind::kEdit, &R::quantityNote, 200, nullptr, 20, false, 3),
        Text(6325, 6254, Kind::kExpand, &R::estimateCurrency, 3, "VENDOR-CURRENCY-NAME", 22, false, 3),
        Amount(6326, 6475, Kind::kFloatEdit, &R::listedPrice, 12, 23, 3),
        Text(6327, 6477, Kind::kEdit, &R::termsSign, 1, nullptr, 24, false, 3, 6),
        Amount(6384, 6486, Kind::kFloatEdit, &R::termsPercent, 3, 25, 3),
        Amount(6232, 6488, Kind::kFloatDisplay, &R::estimatedPrice, 12, 26, 3),
        Text(6329, 6492, Kind::kEdit, &R::estimateNote, 200, nullptr, 27, false, 3),
        Number(6546, 6541, Kind::kDateEdit, &R::subscriptionFrom, 8, nullptr, 28, false, 2),
        Number(6547, 6542, Kind::kDateEdit, &R::subscriptionTo, 8, nullptr, 29, false, 2),
        Number(6452, 6544, Kind::kDateEdit, &R::renewDate, 8, nullptr, 30, false, 2),
        Number(6534, 6340, Kind::kNumber, &R::maxArrivalDays, 4, nullptr, 31, true, 2, 2),
        Text(6276, 6275, Kind::kEdit, &R::orderNumber1, 30, nullptr, 32, true, 1),
        Text(6331, 6277, Kind::kEdit, &R::orderNumber2, 30, nullptr, 33, true, 1),
        Text(6490, 6272, Kind::kEdit, &R::budgetCode, 50, nullptr, 34, false, 3),
        Text(6159, 6219, Kind::kExpand, &R::sendMethod, 5, "MUREK_SEND_METHOD", 35, false, 2),
        Text(6096, 6098, Kind::kExpand, &R::orderGroup, 10, "MUREK_ORDER_GROUP", 36, true, 1),
        Text(6091, 6141, Kind::kExpand, &R::isbn, 20, "ORDER-ISBN", 37, false, 1),
        Number(6004, 6221, Kind::kNumber, &R::budgetPeriod, 1, nullptr, 38, false, 2, 3),
        Text(6494, 6330, Kind::kExpand, &R::itemCollection, 5, "ITEM-COLLECTION", 39, false, 3),
        Text(6315, 6162, Kind::kExpand, &R::vendorContact, 200, "VENDOR-SUB-LIB-CONTACT", 40, false, 2),
        Text(6522, 6156, Kind::kExpand, &R::orderUnit, 5, "ORDER-UNIT", 41, true, 1),
        Text(6521, 6081, Kind::kEdit, &R::approverId, 12, nullptr, 42, true, 1),
        Text(6759, 6082, Kind::kCombo, &R::targetFlag, 1, "MUREK_TARGET_FLAG", 43, true, 1),
        Text(6397, 6037, Kind::kExpand, &R::materialFormat, 3, "MUREK_ERM_TYPE", 44, true, 1),
        Text(6332, 6039, Kind::kEdit, &R::ermId, 30, nullptr, 45, false, 1),
        Text(6170, 6257, Kind::kEdit, &R::vendorReference, 30, nullptr, kNoPosition, true, 2),
        Amount(6333, 6320, Kind::kFloatDisplay, &R::localPrice, 12, kNoPosition, 3),
        Text(6445, 0, Kind::kCheckYesNo, &R::rush, 1, nullptr, kNoPosition, true, 2),
        Text(6191, 0, Kind::kCheckYesNo, &R::autoClaim, 1, nullptr, kNoPosition, true, 2),
    };
    return fields;
}

// Labels and pickers that go with the screens of their fields.
struct Companion {
    int control;
    int screen;
};
constexpr Companion kCompanions[] = {
    {6196, 2}, {6379, 2}, {6377, 1}, {6378, 1}, {6381, 3}, {6271, 3}, {6249, 3}, {6230, 3}, {6229, 3},
    {6336, 1}, {6338, 1},
};

// Where the order's type puts the controls that only some types have.
struct TypePlacement {
    std::vector<int> controls;
    int monograph, serial, standing, other;  // screen for "M", "S", "O", "B"; -3 hidden
};
const std::vector<TypePlacement>& TypePlacements() {
    constexpr int hidden = form_screen::kHidden;
    static const std::vector<TypePlacement> rows = {
        {{6541, 6542, 6544, 6221, 6546, 6547, 6452, 6004}, hidden, 2, 2, 2},
        {{6340, 6534}, hidden, hidden, 2, hidden},
        {{6191}, 2, hidden, hidden, hidden},
        {{6184, 6370}, 2, 2, 2, hidden},
    };
    return rows;
}

int ScreenForType(const TypePlacement& row, const std::string& type) {
    if (type == "S")
        return row.serial;
    if (type == "O")
        return row.standing;
    if (type == "B")
        return row.other;
    return row.monograph;
}

std::string Padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string Digits(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value < 0 ? 0 : value);
    return text;
}

long DecimalOf(const std::string& text, int width) {
    const std::string head = text.substr(0, static_cast<std::size_t>(width));
    return std::strtol(head.c_str(), nullptr, 10);
}

bool Yes(int answer) { return answer == win::cmd::Yes; }

requests::PrintoutParams LoadPrintout(std::string_view formName) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

// The twenty fields the defaults file gives a new order.
void CopyDefaultFields(const C0503Record& from, C0503Record& to) {
    for (const Field& f : Fields()) {
        if (!f.fromDefaults)
            continue;
        if (f.text != nullptr)
            to.*f.text = from.*f.text;
        else if (f.number != nullptr)
            to.*f.number = from.*f.number;
    }
}

}  // namespace

// --- Pure steps ----------------------------------------------------------------------------------

OrderListLine ParseOrderListLine(std::string_view line) {
    OrderListLine v;
    v.documentNumber = KeyNumber(line, 0, 9);
    v.orderSequence = KeyNumber(line, 9, 5);
    v.orderNumber = KeyText(line, 14, 30);
    v.text = KeyText(line, 44, 20);
    v.flag1 = line.size() > 64 && line[64] == 'Y';
    v.flag2 = line.size() > 65 && line[65] == 'Y';
    v.flag3 = line.size() > 66 && line[66] == 'Y';
    v.code = line.size() > 67 ? line[67] : ' ';
    v.number = KeyNumber(line, 68, 5);
    return v;
}

std::optional<vorla::Money> EstimatedOrderPrice(vorla::Money listed, vorla::Money percent, const std::string& sign) {
    if (sign != "-" && sign != "+")
        return listed;
    const auto share = PercentOf(listed, vorla::Rate::FromMillionths(percent.Hundredths() * 10'000));
    if (!share)
        return std::nullopt;
    const vorla::Money price = sign == "-" ? listed - *share : listed + *share;
    if (price.IsNegative() || !price.InRange())
        return std::nullopt;
    return price;
}

std::string OrderDefaultsPath() {
    std::string path;
    MakeProfileProgramPath(path, {"tab", std::string(kOrderDefaultsFile)});
    return path;
}

bool ApplyOrderDefaultsFile(C0503Record& record, const std::string& path) {
    if (path.empty())
        return false;
    auto saved = requests::MakeRecord<C0503Record>();
    std::string image;
    const auto status = requests::ReadRecordImage(*saved, path, image);
    if (status == requests::SavedRecordStatus::Missing)
        return false;
    if (status != requests::SavedRecordStatus::Ok) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    saved->SetImage(image);
    saved->Unpack();
    CopyDefaultFields(*saved, record);
    return true;
}

requests::SavedRecordStatus SaveOrderDefaultsFile(C0503Record& record, const std::string& path) {
    if (path.empty())
        return requests::SavedRecordStatus::OpenFailed;
    return requests::SaveRecordImage(record, path);
}

// --- OrderTypeDialog -----------------------------------------------------------------------------

OrderTypeDialog::OrderTypeDialog(win::Window* parent, const std::string& prefix, bool prefixEditable)
    : ABaseDialog(parent, "OrderType", (RegisterOrderTemplates(), kTemplate)),
      prefix_(prefix),
      prefixEditable_(prefixEditable) {
    AddGroupBox(kGroup);
    for (int id : {kMonograph, kSerial, kStandingOrder}) AddRadioButton(id);
    AddStatic(kPrefixLabel);
    AddEdit(kPrefix, 5);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool OrderTypeDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    if (auto* m = dynamic_cast<win::Button*>(Child(kMonograph)))
        m->SetCheck(1);
    if (win::Window* edit = Child(kPrefix))
        edit->SetText(prefix_);
    for (int id : {kPrefix, kPrefixLabel})
        if (win::Window* w = Child(id))
            w->Show(prefixEditable_);
    return result;
}

void OrderTypeDialog::OnOK() {
    auto checked = [&](int id) {
        auto* b = dynamic_cast<win::Button*>(Child(id));
        return b != nullptr && b->GetCheck() != 0;
    };
    const char letter = checked(kSerial) ? 'S' : checked(kStandingOrder) ? 'O' : 'M';
    type_.assign(1, letter);
    if (win::Window* edit = Child(kPrefix))
        prefix_ = CutUtf8(edit->Text(), 5);
    ABaseDialog::OnOK();
}

// --- OrderForm -----------------------------------------------------------------------------------

OrderForm::OrderForm() : ABaseFormView("OrderForm", (RegisterOrderTemplates(), kTemplate)) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    const std::string library = s != nullptr ? s->Library() : std::string();
    AddTabCtrl(kTabs, 4);
    AddTabBrowser(kBrowser);
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Kind::kEdit:
        case Kind::kNumber: AddEdit(f.control, f.width); break;
        case Kind::kReturnEdit: AddReturnEdit(f.control, f.width); break;
        case Kind::kExpand:
        case Kind::kExpandNumber:
            AddExpandEdit(f.control, f.width, kCodeEditTemplate, library.c_str(), f.list, "");
            break;
        case Kind::kDateEdit: AddDateEdit(f.control); break;
        case Kind::kDateDisplay: AddDateDisplay(f.control); break;
        case Kind::kFloatEdit: AddFloatEdit(f.control, f.width, 2); break;
        case Kind::kFloatDisplay: AddFloatDisplay(f.control, f.width, 2); break;
        case Kind::kCheckYesNo: AddCheckBox(f.control); break;
        case Kind::kCombo:
            AddExpandCombo(f.control, library.c_str(), f.list, "", 1, AExpand_Combo::kEmptyEntry);
            break;
        }
        if (f.label != 0)
            AddStatic(f.label);
        if (f.position != kNoPosition)
            SetControlPosition(f.control, f.position);
    }
    for (int id : {6196, 6271, 6249}) AddStatic(id);
    for (int id : {kCompleteInvoice, kCompleteArrival, kCalcPrice, kCreateItems}) AddCheckBox(id);
    for (int id : {kVendorPicker, kBudgetPicker, kTargetPicker, kApproverPicker}) AddBitmapButton(id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kDefaults, kRefresh}) AddButton(id);
    for (int screen : {1, 2, 3}) AddButtonLink(screen, win::cmd::Ok, win::cmd::Cancel);
    SetUpdateAddTexts(win::cmd::Ok);
}

OrderForm::~OrderForm() = default;

C0503Record& OrderForm::Record() { return C0503Request::Instance().GetRecord(); }

std::string OrderForm::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

std::string OrderForm::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void OrderForm::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void OrderForm::AddToResizer() {
    for (int id : {kTabs, kBrowser}) Resizer().AddControl(Child(id), 7, id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kDefaults, kRefresh})
        Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs && r.controlId != kBrowser && r.controlId != win::cmd::Ok &&
            r.controlId != win::cmd::Cancel && r.controlId != kDefaults && r.controlId != kRefresh)
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void OrderForm::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kBrowser, 0);
    for (const Field& f : Fields()) {
        SetControlScreen(f.control, f.screen);
        if (f.label != 0)
            SetControlScreen(f.label, f.screen);
        if (f.editMode != 0)
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.control)))
                edit->SetEditMode(f.editMode);
    }
    for (const Companion& c : kCompanions) SetControlScreen(c.control, c.screen);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kDefaults, kRefresh})
        SetControlScreen(id, form_screen::kEvery);
    // Enter in the delivery type asks for the letter defaults of that type.
    if (auto* delivery = dynamic_cast<AExpandEdit*>(Child(kDeliveryType)))
        delivery->SetEnterNotifies(true);
    if (auto* name = dynamic_cast<VorlaEdit*>(Child(kVendorName)))
        name->SetReadOnly(true);
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const Field& f : Fields())
        if (f.position != kNoPosition)
            SetControlPosition(f.control, f.position);
    ShowScreen(FirstScreen());
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    ShowModeText(0);
    ClearOrder();
}

const win::MessageMap& OrderForm::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Timer, &OrderForm::OnTimerMessage),
                                         win::MapMessage(win::msg::ScreenSwitched, &OrderForm::OnScreenSwitchedMessage),
                                         win::MapMessage(win::msg::LanguageChanged, &OrderForm::OnLanguageMessage),
                                         win::MapMessage(win::msg::Size, &OrderForm::OnSizeMessage),
                                     }};
    return map;
}

bool OrderForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case win::cmd::Ok: OnUpdate(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kDefaults: SaveDefaults(); return true;
        case kRefresh: OnRefresh(); return true;
        case kVendorPicker: OnPickVendor(); return true;
        case kBudgetPicker: OnPickBudget(); return true;
        case kTargetPicker: OnPickTarget(); return true;
        case kApproverPicker: OnPickApprover(); return true;
        default: break;
        }
    }
    if (code == win::notify::EditChange) {
        switch (id) {
        case kVendorCode: SetVendorListKeysFromScreen(); break;
        case kDeliveryType: UpdateLetterFields(); break;
        case kTargetId: UpdateTargetFields(); break;
        case kTermsSign:
        case kTermsPercent:
        case kListedPrice: RecalcPrice(); break;
        case kSubLibrary:
        case kOrderUnit: OnLocationChanged(); break;
        default: break;
        }
        // The base sees the change too: it enables the linked buttons.
        return ABaseFormView::OnCommand(id, code, control, result);
    }
    if (code == win::notify::ValueTaken) {
        switch (id) {
        case kVendorCode: ApplyVendorDefaults({}); return true;
        case kDeliveryType: OnDeliveryEnter(); return true;
        case kCreateItems: EnableControl(kItemCollection, IsOn(kCreateItems)); return true;
        case kCalcPrice: UpdatePriceFields(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- Showing -------------------------------------------------------------------------------------

void OrderForm::ShowDisplay(const std::string& html) {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    if (browser == nullptr)
        return;
    const std::string page = browser->GetCurrentPageLabel();
    browser->SetHtmlText(html);
    if (!page.empty())
        browser->SelectPageByLabel(page);
}

void OrderForm::SetScreensEnabled(bool records) {
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs == nullptr)
        return;
    for (int screen : {1, 2, 3}) tabs->SetTabParam(screen, records ? 1 : 0);
}

void OrderForm::RenewLocationKeys(const std::string& library) {
    if (library == locationLibrary_)
        return;
    for (int id : {kSubLibrary, kOrderUnit})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(library.c_str(), library.c_str());
    locationLibrary_ = library;
}

void OrderForm::PrepareDisplay(const std::string& library) {
    ArrangeScreens();
    const C0503Record& r = Record();
    if (auto* isbn = dynamic_cast<AExpandEdit*>(Child(kIsbn))) {
        const std::string key = r.orderType + Digits(r.documentNumber, 9);
        isbn->SetExpandParams(key.c_str(), nullptr);
    }
    if (auto* flag = dynamic_cast<AExpand_Combo*>(Child(kTargetFlag)))
        flag->SetListSource("", library.c_str());
    SetVendorListKeys(r.vendorCode, r.subLibrary, r.orderUnit);
}

int OrderForm::ShowOrder(const OrderListLine& values) {
    SetFormEnabled(1);
    values_ = values;
    documentNumber_ = values.documentNumber;
    orderSequence_ = values.orderSequence;
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(0, 1);
    mode_ = 1;
    SetRecordMode(1);
    ShowModeText(1);
    const std::string library = Library();
    if (library.empty() || documentNumber_ == 0) {
        ClearOrder();
        return 0;
    }
    SetButtonLinksEnabled(0);
    ShowAltText1(win::cmd::Ok);
    HideBubbleMessage();
    RequestResult out;
    auto& display = C0504Request::Instance();
    BeginServerWait();
    display.Order(out, library, documentNumber_, orderSequence_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearOrder();
        return 0;
    }
    const std::string html = display.DisplayText();
    BeginServerWait();
    C0503Request::Instance().Get(out, library, documentNumber_, orderSequence_);
    EndServerWait();
    if (out.status != 0) {
        // The display alone, without a word: the record may be locked or not readable.
        if (AScreenTabCtrl* tabs = ScreenTabs()) {
            tabs->SetTabParam(0, 1);
            SetScreensEnabled(false);
            ShowDisplay(html);
            tabs->SelectTab(0);
        }
        return 0;
    }
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(0, 1);
    SetScreensEnabled(true);
    PrepareDisplay(library);
    ShowDisplay(html);
    SetOn(kCalcPrice, false);
    ShowRecord();
    UpdatePriceFields();
    if (auto* number = dynamic_cast<VorlaEdit*>(Child(kOrderNumber)))
        number->SetReadOnly(true);
    UpdateLetterFields();
    UpdateTargetFields();
    ShowModeText(1);
    ArmButtonLinks();
    RenewLocationKeys(library);
    return 1;
}

void OrderForm::ReadOrderDefaultsSettings(C0503Record& record) {
    std::string value;
    ReadProgramGuiSysSetting("OrderDefaults", "BudgetCode", "", value, 51, 1, 0);
    record.budgetCode = value;
    ReadProgramGuiSysSetting("OrderDefaults", "ItemCollection", "", value, 6, 1, 0);
    record.itemCollection = value;
    ReadProgramGuiSysSetting("OrderDefaults", "OrderStatus", "", value, 4, 1, 0);
    if (value.find_first_not_of(' ') != std::string::npos)
        record.orderStatus = value;
}

void OrderForm::AfterCreateFailure(RequestResult& out, bool created) {
    ShowRequestError(this, out, true);
    if (created && DropUnsavedOrder(true))
        ShowMessage(this, "NewOrderDropped", "");
    ClearOrder();
}

int OrderForm::NewOrder() {
    const std::string library = Library();
    const AcquisitionsSession* session = GetAcquisitionsSession();
    if (library.empty() || session == nullptr) {
        ClearOrder();
        return 0;
    }
    std::string prefix, enable;
    ReadProgramSetting("OrderNumber", "PrefixString", "", prefix, 6, 1, 0);
    ReadProgramSetting("OrderNumber", "EnablePrefix", "N", enable, 2, 1, 0);
    OrderTypeDialog dialog(this, prefix, enable == "Y");
    if (dialog.DoModal() != win::cmd::Ok)
        return 0;
    SetButtonLinksEnabled(1);
    SetFormEnabled(1);
    values_ = {};
    ShowAltText2(win::cmd::Ok);
    mode_ = 2;
    SetRecordMode(2);
    const long document = session->OrderDocument();
    RequestResult out;
    ChangingRequestRoad road;
    auto& creator = C0501Request::Instance();
    const auto outcome = road.Run(
        this, [&](RequestResult& r) { creator.New(r, library, document, dialog.OrderType(), dialog.Prefix()); },
        [&] {
            // The order may exist now: the list shows what the server holds.
            ClearOrder();
            if (list_ != nullptr)
                list_->RefreshForm();
        });
    if (outcome != ChangingRequestRoad::Outcome::kDone) {
        if (outcome == ChangingRequestRoad::Outcome::kNotSent)
            ClearOrder();
        return 0;
    }
    documentNumber_ = document;
    orderSequence_ = creator.NewSequence();
    unsavedSequence_ = orderSequence_;
    BeginServerWait();
    C0503Request::Instance().Get(out, library, documentNumber_, orderSequence_);
    EndServerWait();
    if (out.status != 0) {
        AfterCreateFailure(out, true);
        return 0;
    }
    ActivatePane(*this, 1);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(0, 0);
    SetScreensEnabled(true);
    C0503Record& record = Record();
    ReadOrderDefaultsSettings(record);
    ApplyOrderDefaultsFile(record, OrderDefaultsPath());
    if (!record.vendorCode.empty()) {
        RequestResult vendorOut;
        auto& vendor = C0507Request::Instance();
        BeginServerWait();
        vendor.Execute(vendorOut, library, record.vendorCode, record.openDate, {}, {}, record.orderType,
                       record.subLibrary, record.orderUnit);
        EndServerWait();
        // Without the vendor's defaults the order keeps the server's values.
        if (vendorOut.status == 0) {
            const C0507Record& v = vendor.GetRecord();
            record.orderDeliveryType = v.orderDeliveryType;
            record.deliveryType = v.deliveryType;
            record.termsPercent = v.termsPercent;
            record.termsSign = v.termsSign;
            record.estimateCurrency = v.currency;
            record.sendMethod = v.sendMethod;
            record.letterType = v.letterType;
            record.vendorContact = v.vendorContact;
        }
    }
    PrepareDisplay(library);
    ShowRecord();
    if (auto* number = dynamic_cast<VorlaEdit*>(Child(kOrderNumber)))
        number->SetReadOnly(false);
    UpdateLetterFields();
    UpdateTargetFields();
    ShowModeText(2);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SaveCurrentTab();
        tabs->SelectTab(1);
    }
    RenewLocationKeys(library);
    return 1;
}

int OrderForm::DuplicateOrder(const OrderListLine& values) {
    SetFormEnabled(1);
    values_ = values;
    const std::string library = Library();
    if (library.empty() || values.documentNumber == 0) {
        ClearOrder();
        return 0;
    }
    SetButtonLinksEnabled(1);
    ShowAltText2(win::cmd::Ok);
    std::string prefix;
    ReadProgramSetting("OrderNumber", "PrefixString", "", prefix, 6, 1, 0);
    ChangingRequestRoad road;
    auto& creator = C0501Request::Instance();
    const auto outcome = road.Run(
        this,
        [&](RequestResult& r) { creator.Dup(r, library, values.documentNumber, values.orderSequence, prefix); },
        [&] {
            ClearOrder();
            if (list_ != nullptr)
                list_->RefreshForm();
        });
    if (outcome != ChangingRequestRoad::Outcome::kDone) {
        if (outcome == ChangingRequestRoad::Outcome::kNotSent)
            ClearOrder();
        return 0;
    }
    mode_ = 2;
    SetRecordMode(2);
    documentNumber_ = values.documentNumber;
    orderSequence_ = creator.NewSequence();
    unsavedSequence_ = orderSequence_;
    ActivatePane(*this, 1);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(0, 0);
    SetScreensEnabled(true);
    RequestResult out;
    BeginServerWait();
    C0503Request::Instance().Get(out, library, documentNumber_, orderSequence_);
    EndServerWait();
    if (out.status != 0) {
        AfterCreateFailure(out, true);
        return 0;
    }
    ReadOrderDefaultsSettings(Record());
    PrepareDisplay(library);
    ShowRecord();
    if (auto* number = dynamic_cast<VorlaEdit*>(Child(kOrderNumber)))
        number->SetReadOnly(false);
    UpdateLetterFields();
    UpdateTargetFields();
    ShowModeText(3);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SaveCurrentTab();
        tabs->SelectTab(1);
    }
    RenewLocationKeys(library);
    return 1;
}

void OrderForm::ClearOrder() {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(0, 1);
    ShowAltText1(win::cmd::Ok);
    auto& request = C0503Request::Instance();
    request.GetRecord().Clear();
    SetOn(kCalcPrice, false);
    mode_ = 0;
    SetRecordMode(0);
    ShowRecord();
    UpdatePriceFields();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    SetFormEnabled(0);
}

void OrderForm::ResetRecord() {
    C0503Request::Instance().GetRecord().Clear();
    ShowModeText(0);
    SetButtonLinksEnabled(0);
}

void OrderForm::ArrangeScreens() {
    const C0503Record& r = Record();
    const int unitScreen = C0503Request::Instance().OrderUnits() ? 1 : form_screen::kHidden;
    for (int id : {kOrderUnitLabel, kOrderUnit}) SetControlScreen(id, unitScreen);
    for (const TypePlacement& row : TypePlacements())
        for (int id : row.controls) SetControlScreen(id, ScreenForType(row, r.orderType));
    const bool creating = mode_ == 2;
    for (int id : {kBudgetLabel, kBudget, kBudgetPicker}) SetControlScreen(id, creating ? 3 : form_screen::kHidden);
    const bool items = creating && r.orderType == "M";
    for (int id : {kCreateItems, kItemCollection, kItemCollectionLabel})
        SetControlScreen(id, items ? 3 : form_screen::kHidden);
    invoiceBoxShown_ = r.invoiceStatus != "-" && r.invoiceStatus != "+";
    arrivalBoxShown_ = r.arrivalStatus != "-" && r.arrivalStatus != "+";
    SetControlScreen(kCompleteInvoice, invoiceBoxShown_ ? 1 : form_screen::kHidden);
    SetControlScreen(kCompleteArrival, arrivalBoxShown_ ? 1 : form_screen::kHidden);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        ShowScreen(tabs->GetCurSel());
}

void OrderForm::ShowRecord() {
    loaded_ = false;
    C0503Record& r = Record();
    for (const Field& f : Fields()) {
        win::Window* w = Child(f.control);
        if (w == nullptr)
            continue;
        switch (f.kind) {
        case Kind::kDateEdit:
            if (auto* date = dynamic_cast<ADateEdit*>(w))
                date->SetDateField(r.*f.number);
            break;
        case Kind::kDateDisplay:
            if (auto* date = dynamic_cast<ADateDisplay*>(w))
                ShowStoredDate(*date, r.*f.number);
            break;
        case Kind::kFloatEdit:
            if (auto* edit = dynamic_cast<AFloatNumberEdit*>(w))
                edit->SetMoney(r.*f.money);
            break;
        case Kind::kFloatDisplay: w->SetText((r.*f.money).Format()); break;
        case Kind::kCheckYesNo: SetOn(f.control, r.*f.text == "Y"); break;
        case Kind::kCombo:
            if (auto* combo = dynamic_cast<AExpand_Combo*>(w))
                combo->SelectCode(r.*f.text);
            break;
        case Kind::kExpandNumber: w->SetText(Digits(r.*f.number, f.width)); break;
        case Kind::kNumber:
            if (f.control == 6004 && r.orderType == "M")
                break;
            w->SetText(f.control == 6004 ? Digits(r.*f.number, 1) : std::to_string(r.*f.number));
            break;
        default: w->SetText(r.*f.text); break;
        }
    }
    SetOn(kCompleteInvoice, r.invoiceStatus == "C");
    SetOn(kCompleteArrival, r.arrivalStatus == "C");
    SetOn(kCreateItems, r.createItems == "Y");
    EnableControl(kItemCollection, IsOn(kCreateItems));
    loaded_ = true;
}

void OrderForm::ReadRecord() {
    C0503Record& r = Record();
    for (const Field& f : Fields()) {
        const win::Window* w = Child(f.control);
        if (w == nullptr || f.kind == Kind::kDateDisplay || f.control == kItemCollection)
            continue;
        switch (f.kind) {
        case Kind::kDateEdit:
            if (auto* date = dynamic_cast<const ADateEdit*>(w))
                r.*f.number = date->GetDateNumber();
            break;
        case Kind::kFloatEdit:
            if (auto* edit = dynamic_cast<const AFloatNumberEdit*>(w))
                if (auto money = edit->GetMoney())
                    r.*f.money = *money;
            break;
        case Kind::kFloatDisplay:
            if (auto money = vorla::Money::Parse(w->Text()))
                r.*f.money = *money;
            break;
        case Kind::kCheckYesNo: r.*f.text = IsOn(f.control) ? "Y" : "N"; break;
        case Kind::kCombo:
            if (auto* combo = dynamic_cast<const AExpand_Combo*>(w))
                r.*f.text = combo->SelectedCode();
            break;
        case Kind::kExpandNumber:
        case Kind::kNumber:
            // The budget period of a monograph order is not on the form.
            if (f.control == 6004 && r.orderType == "M")
                break;
            r.*f.number = DecimalOf(w->Text(), f.width);
            break;
        default: r.*f.text = CutUtf8(w->Text(), static_cast<std::size_t>(f.width)); break;
        }
    }
    if (invoiceBoxShown_)
        r.invoiceStatus = IsOn(kCompleteInvoice) ? "C" : "P";
    if (arrivalBoxShown_)
        r.arrivalStatus = IsOn(kCompleteArrival) ? "C" : "P";
    if (IsOn(kCreateItems)) {
        r.createItems = "Y";
        r.itemCollection = CutUtf8(TextOf(kItemCollection), 5);
    } else {
        r.createItems = "N";
        r.itemCollection.clear();
    }
}

void OrderForm::UpdateLetterFields() {
    const bool letter = TextOf(kDeliveryType) == "LE";
    for (int id : {kLetterLabel, kLetterType, kSendLabel, kSendMethod})
        SetControlScreen(id, letter ? 2 : form_screen::kHidden);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        ShowScreen(tabs->GetCurSel());
}

void OrderForm::UpdateTargetFields() {
    const bool target = !TextOf(kTargetId).empty();
    EnableControl(kApproverId, target);
    EnableControl(kTargetFlag, target);
}

void OrderForm::UpdatePriceFields() {
    const bool calculated = IsOn(kCalcPrice);
    if (calculated) {
        SetTextOf(kTotalPrice, "");
        if (auto* listed = dynamic_cast<AFloatNumberEdit*>(Child(kListedPrice)))
            listed->SetMoney(vorla::Money{});
    }
    EnableControl(kTotalPrice, !calculated);
    EnableControl(kListedPrice, !calculated);
}

void OrderForm::RecalcPrice() {
    auto* listed = dynamic_cast<AFloatNumberEdit*>(Child(kListedPrice));
    auto* percent = dynamic_cast<AFloatNumberEdit*>(Child(kTermsPercent));
    if (listed == nullptr || percent == nullptr)
        return;
    const auto price = EstimatedOrderPrice(listed->GetMoney().value_or(vorla::Money{}),
                                           percent->GetMoney().value_or(vorla::Money{}), TextOf(kTermsSign));
    // A price the field cannot carry stays as it was; saving refuses the percentage.
    if (price)
        SetTextOf(kEstimatedPrice, price->Format());
}

// A "-" of more than 100 percent would make the estimated price negative.
bool OrderForm::CheckTermsPercent() {
    auto* listed = dynamic_cast<AFloatNumberEdit*>(Child(kListedPrice));
    auto* percent = dynamic_cast<AFloatNumberEdit*>(Child(kTermsPercent));
    if (listed == nullptr || percent == nullptr)
        return true;
    const vorla::Money p = percent->GetMoney().value_or(vorla::Money{});
    if (TextOf(kTermsSign) == "-" && p.Hundredths() > 10'000) {
        std::string text;
        FormatMessageText(this, text, "TermsPercentTooHigh", "");
        GoPosition(kTermsPercentPosition, text);
        return false;
    }
    return true;
}

void OrderForm::SetVendorListKeys(const std::string& vendor, const std::string& subLibrary,
                                  const std::string& orderUnit) {
    const std::string key = Padded(vendor, 20) + Padded(subLibrary, 5) + Padded(orderUnit, 5);
    for (int id : {kVendorContact, kCurrency})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(key.c_str(), nullptr);
    if (auto* collection = dynamic_cast<AExpandEdit*>(Child(kItemCollection)))
        collection->SetExpandParams(subLibrary.c_str(), nullptr);
}

void OrderForm::SetVendorListKeysFromScreen() {
    SetVendorListKeys(TextOf(kVendorCode), TextOf(kSubLibrary), TextOf(kOrderUnit));
}

// --- Vendor defaults -----------------------------------------------------------------------------

void OrderForm::ApplyVendorDefaults(const std::string& deliveryType) {
    ReadRecord();
    C0503Record& r = Record();
    if (r.vendorCode.empty())
        return;
    HideBubbleMessage();
    RequestResult out;
    auto& vendor = C0507Request::Instance();
    BeginServerWait();
    vendor.Execute(out, Library(), r.vendorCode, r.openDate, {}, deliveryType, r.orderType, r.subLibrary,
                   r.orderUnit);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C0507Record& v = vendor.GetRecord();
    SetTextOf(kLetterType, Digits(v.letterType, 2));
    SetTextOf(kSendMethod, v.sendMethod);
    if (deliveryType.empty()) {
        SetTextOf(kDeliveryType, v.orderDeliveryType);
        SetTextOf(kMaterialDelivery, v.deliveryType);
        SetTextOf(kVendorName, v.vendorName);
        if (auto* percent = dynamic_cast<AFloatNumberEdit*>(Child(kTermsPercent)))
            percent->SetMoney(v.termsPercent);
        SetTextOf(kTermsSign, v.termsSign);
        SetTextOf(kCurrency, v.currency);
        SetTextOf(kVendorContact, v.vendorContact);
        UpdateLetterFields();
    }
    SetVendorListKeys(r.vendorCode, r.subLibrary, r.orderUnit);
}

void OrderForm::OnDeliveryEnter() {
    std::string delivery = CutUtf8(TextOf(kDeliveryType), 2);
    // A type the vendor does not know: only the letter type and send method follow.
    if (delivery.empty())
        delivery = "!@";
    ApplyVendorDefaults(delivery);
}

void OrderForm::OnLocationChanged() {
    if (C0503Request::Instance().VendorDefaults() && loaded_) {
        KillTimer(kVendorTimer);
        SetTimer(kVendorTimer, kVendorTimerDelay);
        timerRunning_ = true;
    }
    SetVendorListKeysFromScreen();
}

win::LResult OrderForm::OnTimerMessage(win::WParam id, win::LParam) {
    if (id != kVendorTimer)
        return 0;
    KillTimer(kVendorTimer);
    timerRunning_ = false;
    CompareVendorDefaults();
    return 0;
}

void OrderForm::CompareVendorDefaults() {
    const C0503Record& r = Record();
    const std::string library = Library();
    C0507Request stored;
    C0507Request shown;
    RequestResult out;
    BeginServerWait();
    stored.Execute(out, library, r.vendorCode, r.openDate, {}, {}, r.orderType, r.subLibrary, r.orderUnit);
    EndServerWait();
    if (out.status != 0)
        return;
    BeginServerWait();
    shown.Execute(out, library, r.vendorCode, r.openDate, {}, {}, r.orderType, CutUtf8(TextOf(kSubLibrary), 5),
                  CutUtf8(TextOf(kOrderUnit), 5));
    EndServerWait();
    if (out.status != 0)
        return;
    const C0507Record& a = stored.GetRecord();
    const C0507Record& b = shown.GetRecord();
    const bool differ = a.termsPercent != b.termsPercent || a.letterType != b.letterType ||
                        a.sendMethod != b.sendMethod || a.deliveryType != b.deliveryType ||
                        a.termsSign != b.termsSign || a.currency != b.currency || a.vendorContact != b.vendorContact;
    if (differ && Yes(ShowMessageAnswer(this, "ImportVendorDefaults", "")))
        ApplyVendorDefaults({});
}

// --- Pickers -------------------------------------------------------------------------------------

void OrderForm::OnPickVendor() {
    if (!ControlUsable(*this, kVendorPicker))
        return;
    std::string code, name;
    if (RunVendorListDlg(this, Library(), 0, 0, &code, &name, 2, TextOf(kSubLibrary)) != 1)
        return;
    SetTextOf(kVendorCode, code);
    SetTextOf(kVendorName, name);
    Send(win::msg::ValueChanged, kVendorName, 0);
    ApplyVendorDefaults({});
}

void OrderForm::OnPickBudget() {
    if (!ControlUsable(*this, kBudgetPicker))
        return;
    std::string code = CutUtf8(TextOf(kBudget), 50), subLibrary, second;
    if (RunBudgetListDlg(this, Library(), 0, 0, &code, &subLibrary, &second) != 1)
        return;
    SetTextOf(kBudget, CutUtf8(code, 50));
    Send(win::msg::ValueChanged, kBudget, 0);
}

void OrderForm::OnPickTarget() {
    if (!ControlUsable(*this, kTargetPicker))
        return;
    std::string borrowersOnly;
    ReadProgramSetting("UserList", "BorrowersOnly", "Y", borrowersOnly, 2, 1, 0);
    const int only = borrowersOnly == "N" || borrowersOnly == "n" ? 0 : 1;
    std::string id, barcode, name, fourth;
    if (RunUserListDlg(this, Library(), 1, only, 0, 0, &id, &barcode, &name, &fourth, nullptr, nullptr, nullptr, 0) !=
        1)
        return;
    SetTextOf(kTargetId, CutUtf8(id, 12));
    SetTextOf(kTargetText, CutUtf8(name, 200));
    Send(win::msg::ValueChanged, kTargetId, 0);
    Send(win::msg::ValueChanged, kTargetText, 0);
    UpdateTargetFields();
}

void OrderForm::OnPickApprover() {
    if (!ControlUsable(*this, kApproverPicker))
        return;
    std::string id, barcode, name, fourth;
    if (RunUserListDlg(this, Library(), 0, 1, 0, 0, &id, &barcode, &name, &fourth, nullptr, nullptr, nullptr, 0) != 1)
        return;
    SetTextOf(kApproverId, CutUtf8(id, 12));
    Send(win::msg::ValueChanged, kApproverId, 0);
}

// --- Storing -------------------------------------------------------------------------------------

int OrderForm::FinishStore(RequestResult& out) {
    if (out.status == 20) {
        ShowRecord();
        GoPosition(out.errorNumber, out.errorText);
        return out.status;
    }
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

void OrderForm::OnUpdate() {
    if (!ControlUsable(*this, win::cmd::Ok) || list_ == nullptr)
        return;
    HideBubbleMessage();
    if (!CheckTermsPercent())
        return;
    ReadRecord();
    RequestResult out;
    BeginServerWait();
    C0503Request::Instance().Replace(out, Library(), documentNumber_, orderSequence_);
    EndServerWait();
    if (FinishStore(out) != 0)
        return;
    ShowServerMessage(this, out);
    // Saved: closing or Cancel must never delete it now.
    unsavedSequence_ = 0;
    list_->ShowSavedOrder(orderSequence_);
}

void OrderForm::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    HideBubbleMessage();
    if (!CheckTermsPercent())
        return;
    ReadRecord();
    RequestResult out;
    BeginServerWait();
    C0503Request::Instance().Correct(out, Library(), documentNumber_, orderSequence_);
    EndServerWait();
    if (FinishStore(out) == 0)
        ShowRecord();
}

bool OrderForm::DropUnsavedOrder(bool report) {
    const std::string library = Library();
    if (unsavedSequence_ == 0 || library.empty() || documentNumber_ == 0)
        return false;
    const requests::PrintoutParams printout = LoadPrintout("");
    RequestResult out;
    BeginServerWait();
    C0516Request::Instance().SingleConfirmed(out, library, documentNumber_, unsavedSequence_, printout);
    EndServerWait();
    if (out.status != 0) {
        if (report)
            ShowRequestError(this, out, true);
        return false;
    }
    unsavedSequence_ = 0;
    return true;
}

void OrderForm::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == 1) {
        ShowOrder(values_);
        ActivatePane(*this, 1);
        return;
    }
    DropUnsavedOrder(true);
    if (list_ != nullptr) {
        list_->ShowSavedOrder(OrderList::kNone);
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->RestoreTab();
    }
}

int OrderForm::CanClose() {
    // Only an order this form made and did not save is deleted; a stored one never.
    DropUnsavedOrder(false);
    return 1;
}

win::LResult OrderForm::OnLanguageMessage(win::WParam w, win::LParam l) {
    const bool dropping = mode_ == 2 && unsavedSequence_ != 0 && !Library().empty() && documentNumber_ != 0;
    // The unsaved order goes; a failure to delete it is not reported here.
    if (dropping)
        DropUnsavedOrder(false);
    const win::LResult result = ABaseFormView::OnLanguageChanged(w, l);
    if (dropping && list_ != nullptr) {
        list_->RefreshForm();
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->RestoreTab();
    }
    return result;
}

win::LResult OrderForm::OnSizeMessage(win::WParam w, win::LParam l) {
    const win::LResult result = ABaseFormView::OnSize(w, l);
    RelayOutBrowser(Child(kBrowser));
    return result;
}

win::LResult OrderForm::OnScreenSwitchedMessage(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    if (index == -1)
        return 0;
    for (int id : {int(win::cmd::Ok), kDefaults, kRefresh, int(win::cmd::Cancel)})
        if (win::Window* w = Child(id))
            w->Show(index != 0);
    return 1;
}

// --- Defaults ------------------------------------------------------------------------------------

void OrderForm::SaveDefaults() {
    if (!ControlUsable(*this, kDefaults))
        return;
    const std::string path = OrderDefaultsPath();
    ReadRecord();
    if (!Yes(ShowMessageAnswer(this, "SaveDefConfirmation", "")))
        return;
    switch (SaveOrderDefaultsFile(Record(), path)) {
        case requests::SavedRecordStatus::Ok: break;
        case requests::SavedRecordStatus::OpenFailed:
            ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path});
            return;
        default:
            ShowMessage(this, "SaveDefCanNotWriteFile", "s", {path});
            return;
    }
    if (mode_ != 2)
        return;
    std::string budget = CutUtf8(TextOf(kBudget), 50);
    std::string collection = CutUtf8(TextOf(kItemCollection), 5);
    std::string status = CutUtf8(TextOf(kOrderStatus), 3);
    auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    if (!blank(budget) && !Yes(ShowMessageAnswer(this, "SaveDefaultsBudgetConfirm", "s", {budget})))
        budget.clear();
    if (!blank(collection) && !Yes(ShowMessageAnswer(this, "SaveDefaultsLocationConfirm", "s", {collection})))
        collection.clear();
    if (status == "NEW")
        status.clear();
    else if (!blank(status) && !Yes(ShowMessageAnswer(this, "SaveDefaultsOrderStatusConfirm", "s", {status})))
        status.clear();
    WriteProgramGuiSysSetting("OrderDefaults", "BudgetCode", budget);
    WriteProgramGuiSysSetting("OrderDefaults", "ItemCollection", collection);
    WriteProgramGuiSysSetting("OrderDefaults", "OrderStatus", status);
}

}  // namespace vorla::murek

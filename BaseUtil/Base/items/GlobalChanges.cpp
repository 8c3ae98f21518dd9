#include "items/GlobalChanges.h"

#include <cstdio>

#include "acquisitions/OrderIndex.h"
#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"
#include "items/ItemExpand.h"
#include "platform/win/Controls.h"
#include "requests/ItemHistoryServices.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0902Record;
using requests::C0902Request;
using requests::ItemChange;
using requests::ItemSelection;
using requests::RequestResult;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr long kNoArrivalChange = 19000101;
constexpr int kYearEdit = 6039, kYearEditLength = 9;

enum class Kind { kEdit, kList, kDate };

// One control of the dialog and its field in the selection or the change group.
struct Field {
    int control;
    int label;
    Kind kind;
    std::string ItemSelection::*select;
    std::string ItemChange::*change;
    int length;
    const char* list;
};

const std::vector<Field>& Fields() {
    using S = ItemSelection;
    using C = ItemChange;
    static const std::vector<Field> fields = {
        {6078, 6077, Kind::kEdit, &S::holdingsLink, nullptr, 9, nullptr},
        {6012, 6007, Kind::kEdit, &S::copyNumber, nullptr, 5, nullptr},
        {6018, 6015, Kind::kList, &S::collection, nullptr, 5, "ITEM-COLLECTION"},
        {6031, 6020, Kind::kList, &S::subLibrary, nullptr, 5, "SUB_LIBRARY"},
        {6076, 6028, Kind::kList, &S::status, nullptr, 2, "ITEM-STATUS"},
        {6035, 6033, Kind::kList, &S::processStatus, nullptr, 2, "ITEM-PROCESS-STATUS"},
        {6079, 6080, Kind::kList, &S::depository, nullptr, 5, "ITEM-DEPOSITORY-ID"},
        {6039, 6038, Kind::kEdit, &S::year, nullptr, 20, nullptr},
        {6048, 6045, Kind::kEdit, &S::volume, nullptr, 20, nullptr},
        {6052, 6050, Kind::kEdit, &S::locationType, nullptr, 1, nullptr},
        {6053, 0, Kind::kEdit, &S::location, nullptr, 80, nullptr},
        {6032, 6021, Kind::kList, &S::materialType, nullptr, 5, "ITEM-MATERIAL"},
        {6906, 6022, Kind::kDate, nullptr, nullptr, 8, nullptr},
        {6049, 6023, Kind::kList, &S::orderNumber, nullptr, 30, "ORDER-NUMBER"},
        {6051, 6025, Kind::kList, &S::copySequence, nullptr, 5, "Z16-COPY-SEQUENCE"},
        {6082, 6083, Kind::kEdit, nullptr, &C::holdingsLink, 9, nullptr},
        {6059, 6057, Kind::kEdit, nullptr, &C::copyNumber, 5, nullptr},
        {6062, 6061, Kind::kList, nullptr, &C::collection, 5, "ITEM-COLLECTION"},
        {6066, 6064, Kind::kList, nullptr, &C::subLibrary, 5, "SUB_LIBRARY"},
        {6069, 6068, Kind::kList, nullptr, &C::status, 2, "ITEM-STATUS"},
        {6071, 6070, Kind::kList, nullptr, &C::processStatus, 2, "ITEM-PROCESS-STATUS"},
        {6081, 6084, Kind::kList, nullptr, &C::depository, 5, "ITEM-DEPOSITORY-ID"},
        {6073, 6072, Kind::kEdit, nullptr, &C::locationType, 1, nullptr},
        {6074, 0, Kind::kEdit, nullptr, &C::location, 80, nullptr},
        {6034, 6026, Kind::kList, nullptr, &C::materialType, 5, "ITEM-MATERIAL"},
        {6908, 6027, Kind::kDate, nullptr, nullptr, 8, nullptr},
        {6054, 6029, Kind::kList, nullptr, &C::orderNumber, 30, "ORDER-NUMBER"},
        {6056, 6030, Kind::kList, nullptr, &C::copySequence, 5, "Z16-COPY-SEQUENCE"},
    };
    return fields;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

}  // namespace

GlobalChangesDialog::GlobalChangesDialog(win::Window* parent, const std::string& library, long documentNumber,
                                         long single, std::vector<long> items, int& status)
    : AScreenDialog(parent, "GlobalChanges", 0, (RegisterItemTemplates(), kTemplate)),
      library_(search::CutWhole(library, 5)),
      documentNumber_(documentNumber),
      single_(single),
      items_(std::move(items)) {
    status = 0;
    auto& request = C0902Request::Instance();
    if (single_ > 0) {
        RequestResult out;
        BeginServerWait();
        request.Get(out, library_, documentNumber_, single_);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(parent, out, true);
            status = out.status;
            return;
        }
    } else {
        C0902Record& r = request.GetRecord();
        std::string image(static_cast<std::size_t>(C0902Record::kWireLength), ' ');
        image.replace(0, C0902Record::kServiceCode.size(), C0902Record::kServiceCode);
        r.SetImage(image);
        r.Unpack();
        r.Pack();
    }
    for (const Field& f : Fields()) {
        switch (f.kind) {
        // The year takes nine characters to type; its field holds twenty.
        case Kind::kEdit: AddEdit(f.control, f.control == kYearEdit ? kYearEditLength : f.length); break;
        case Kind::kDate: AddDateEdit(f.control); break;
        case Kind::kList:
            AddExpandEdit(f.control, f.length, kCodeEditTemplate, library_.c_str(), f.list,
                          f.control == kSubLibrary || f.control == kSubLibraryTo ? library_.c_str() : "");
            break;
        }
        if (f.label != 0)
            AddStatic(f.label);
    }
    AddExpandCombo(kTempLocation, library_.c_str(), "ITEM-TEMP-LOCATION", "", 1, 0);
    for (int id : {6075, 6003, 6055}) AddStatic(id);
    AddBitmapButton(kOrderPick);
    AddBitmapButton(kOrderPickTo);
    for (int id : {int(win::cmd::Ok), kClear, int(win::cmd::Cancel), 9}) AddButton(id);
}

bool GlobalChangesDialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    ShowRecord();
    char doc[16];
    std::snprintf(doc, sizeof doc, "%09ld", documentNumber_ < 0 ? 0 : documentNumber_ % 1000000000L);
    for (int id : {6051, 6049, 6056, 6054})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(doc, library_.c_str());
    for (int id : {6032, 6034})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(nullptr, library_.c_str());
    // A given list of items decides what changes: the selection is only shown.
    if (!items_.empty()) {
        for (const Field& f : Fields()) {
            if (f.change != nullptr || f.control == kArrivalDateTo)
                continue;
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.control)))
                edit->SetReadOnly(true);
            else if (win::Window* w = Child(f.control))
                w->Enable(false);
        }
        for (int id : {kOrderPick})
            if (win::Window* w = Child(id))
                w->Enable(false);
    }
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kArrivalDateTo)))
        date->SetDateField(single_ > 0 ? C0902Request::Instance().GetRecord().change.arrivalDate : kNoArrivalChange);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kTempLocation)))
        combo->SelectCode("Z");
    return result;
}

void GlobalChangesDialog::ShowRecord() {
    const C0902Record& r = C0902Request::Instance().GetRecord();
    for (const Field& f : Fields()) {
        if (f.select == nullptr)
            continue;
        if (win::Window* w = Child(f.control))
            w->SetText(r.select.*f.select);
    }
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kArrivalDate)))
        date->SetDateField(r.select.arrivalDate);
}

void GlobalChangesDialog::ReadRecord() {
    C0902Record& r = C0902Request::Instance().GetRecord();
    for (const Field& f : Fields()) {
        const win::Window* w = Child(f.control);
        if (w == nullptr)
            continue;
        if (f.kind == Kind::kDate) {
            const auto* date = dynamic_cast<const ADateEdit*>(w);
            const long value = date != nullptr ? date->GetDateNumber() : 0;
            if (f.control == kArrivalDate)
                r.select.arrivalDate = value;
            else
                r.change.arrivalDate = value;
            continue;
        }
        const std::string text = TrimRight(search::CutWhole(w->Text(), static_cast<std::size_t>(f.length)));
        if (f.select != nullptr)
            r.select.*f.select = text;
        else if (f.change != nullptr)
            r.change.*f.change = text;
    }
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kTempLocation)))
        r.change.tempLocation = search::CutWhole(combo->SelectedCode(), 1);
    r.checkRequest = "N";
}

bool GlobalChangesDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::EditChange && (id == kSubLibrary || id == kSubLibraryTo))
        OnSubLibraryChange(id == kSubLibraryTo);
    if (code == win::notify::Clicked) {
        switch (id) {
        case kClear: OnClear(); return true;
        case kOrderPick: OnOrderPick(false); return true;
        case kOrderPickTo: OnOrderPick(true); return true;
        default: break;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void GlobalChangesDialog::OnSubLibraryChange(bool change) {
    const std::string filter = WithoutBlanks(Child(change ? kSubLibraryTo : kSubLibrary)->Text());
    const int ids[2][3] = {{6076, 6035, 6018}, {6069, 6071, 6062}};
    for (int id : ids[change ? 1 : 0])
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(filter.c_str(), library_.c_str());
}

void GlobalChangesDialog::OnOrderPick(bool change) {
    const int button = change ? kOrderPickTo : kOrderPick;
    win::Window* b = Child(button);
    if (b == nullptr || !b->IsEnabled() || !b->IsVisible())
        return;
    long document = 0, sequence = 0;
    std::string orderNumber;
    if (ChooseOrderFromIndex(this, library_, document, sequence, &orderNumber, nullptr) != 1)
        return;
    const int target = change ? kOrderNumberTo : kOrderNumber;
    if (win::Window* w = Child(target))
        w->SetText(search::CutWhole(orderNumber, 30));
    Send(win::msg::ValueChanged, static_cast<win::WParam>(target), 0);
}

void GlobalChangesDialog::OnClear() {
    for (const Field& f : Fields()) {
        if (f.kind == Kind::kDate) {
            if (auto* date = dynamic_cast<ADateEdit*>(Child(f.control)))
                date->SetDateField(0);
        } else if (win::Window* w = Child(f.control)) {
            w->SetText("");
        }
    }
}

void GlobalChangesDialog::OnOK() {
    if (ShowMessage(this, "GlobalChangesConfirm", "") == 2)
        return;
    ReadRecord();
    auto& request = C0902Request::Instance();
    RequestResult out;
    ClearStatusText();
    BeginServerWait();
    request.Change(out, library_, documentNumber_, items_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (request.FirstCount() != request.SecondCount())
        ShowMessage(this, "GlobalChangesPartial", "d d", {request.FirstCount(), request.SecondCount()});
    EndDialog(win::cmd::Ok);
}

int RunGlobalChangesDialog(win::Window* parent, const std::string& library, long documentNumber, long single,
                           const std::vector<long>& items) {
    // More than one change carries would change other items than those chosen.
    if (items.size() > GlobalChangesDialog::kMaxItems) {
        ShowMessage(parent, "TooManyItemsSelected", "d", {static_cast<long>(GlobalChangesDialog::kMaxItems)});
        return 2;
    }
    int status = 0;
    GlobalChangesDialog dialog(parent, library, documentNumber, single, items, status);
    if (status != 0)
        return 2;
    return dialog.DoModal();
}

}  // namespace vorla::murek

// The items of a library in shelf-location order.
#include "picklists/LocationListDlg.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "requests/RecordFindServices.h"
#include "platform/win/FormsSupport.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0142Request;
using vorla::requests::RequestResult;

namespace {
constexpr int kTypeEditTemplate = 1011;

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

picklists::ListPage PageOfRequest() {
    const auto& request = C0142Request::Instance();
    return {request.Entries().All(), request.More(), false};
}
}  // namespace

LocationLine ParseLocationLine(std::string_view text) {
    using picklists::Columns;
    using picklists::Field;
    return {std::string(Columns(text, 0, 9)), std::string(Columns(text, 9, 6)), Field(text, 15, 30),
            std::string(Columns(text, 45, 1)), Field(text, 46, 80)};
}

std::string LocationStartKey(std::string_view type, std::string_view location) {
    std::string key(1, type.empty() ? ' ' : type.front());
    key += location;
    return CutUtf8(std::move(key), kLocationStartKey);
}

const win::MessageMap& LocationListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapCommand(kLocationSelect, &LocationListDlg::OnSelect),
            win::MapControl(win::notify::ValueTaken, kLocationStart, &LocationListDlg::OnStart),
            win::MapControl(kListWantsMoreAfter, kLocationList, &LocationListDlg::OnMoreAfter),
            win::MapControl(win::notify::ListDblClick, kLocationList, &LocationListDlg::OnSelect),
            win::MapControl(kListEnter, kLocationList, &LocationListDlg::OnSelect),
        }};
    return map;
}

LocationListDlg::LocationListDlg(win::Window* parent, std::string_view library, char kind, std::string_view start,
                                 std::string_view type, std::string* location, std::string* barcode, int& failure)
    : ABaseDialog(parent, "LocationList", (RegisterPickListTemplates(), kLocationListTemplate)),
      library_(library),
      kind_(1, kind),
      start_(start),
      type_(type.substr(0, std::min<std::size_t>(type.size(), 1))),
      location_(location),
      barcode_(barcode) {
    failure = 0;
    vorla::BeginServerWait();
    RequestResult out = Start(LocationStartKey(type_, start_));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        failure = out.status;
        return;
    }
    AddStatic(kLocationLabel);
    AddReturnEdit(kLocationStart, static_cast<int>(kLocationStartKey));
    AddExpandEdit(kLocationType, 1, kTypeEditTemplate, library_.c_str(), "ITEM-LOCATION-TYPE", "");
    AddListBox(kLocationList, false, true);
    AddButton(kLocationSelect);
    AddButton(cmd::Help);
    AddButton(cmd::Cancel);

    picklists::PagedListDescription description;
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        const LocationLine line = ParseLocationLine(boundary != nullptr ? *boundary : std::string());
        RequestResult result;
        C0142Request::Instance().Execute(result, library_, LocationStartKey(line.locationType, line.location),
                                         std::stol(line.documentNumber), std::stol(line.itemSequence), 'C',
                                         kind_);
        if (result.status == 0) page = PageOfRequest();
        return result;
    };
    // A last line without a document number and sequence in digits would start the list
    // again from its beginning: the paging ends there instead.
    description.continuable = [](const std::string& boundary) {
        const LocationLine line = ParseLocationLine(boundary);
        return line.documentNumber.size() == 9 && AllDigits(line.documentNumber) &&
               line.itemSequence.size() == 6 && AllDigits(line.itemSequence);
    };
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
    paging_->KeepStateOnFurtherPages(true);
}

LocationListDlg::~LocationListDlg() = default;

AListBox& LocationListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kLocationList, BDLG_ALISTBOX));
}

RequestResult LocationListDlg::Start(const std::string& key) {
    RequestResult out;
    C0142Request::Instance().Execute(out, library_, key, 0, 0, 'S', kind_);
    return out;
}

bool LocationListDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kLocationLabel, Left | Right | Top);
    AnchorControl(*this, kLocationStart, Left | Top);
    AnchorControl(*this, kLocationType, Left | Top);
    AnchorControl(*this, kLocationSelect, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kLocationList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    Fill();
    SetItemText(kLocationType, type_);
    SetItemText(kLocationStart, start_);
    return r;
}

void LocationListDlg::Fill() {
    AListBox& list = List();
    paging_->Fill(list, PageOfRequest(), true);
    if (win::Window* select = Item(kLocationSelect)) select->Enable(list.LineCount() > 0);
}

void LocationListDlg::OnStart() {
    std::string location;
    if (auto* e = dynamic_cast<VorlaEdit*>(Item(kLocationStart))) location = e->GetTextAnsi();
    std::string type = ItemText(kLocationType);
    if (type.size() > 1) type.resize(1);
    vorla::BeginServerWait();
    RequestResult out = Start(LocationStartKey(type, location));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    Fill();
}

void LocationListDlg::OnMoreAfter() {
    paging_->Next(List());
}

void LocationListDlg::OnOK() {
    // Enter: a new list from the type edit, the choice from the list; elsewhere nothing.
    if (win::HoldsFocus(Item(kLocationType))) {
        OnStart();
    } else if (win::HoldsFocus(Item(kLocationList))) {
        OnSelect();
    }
}

void LocationListDlg::OnSelect() {
    if (!ButtonUsable(*this, kLocationSelect)) return;
    AListBox& list = List();
    std::string text;
    if (list.GetLineText(text, list.GetCurSel()) == 0) return;
    const LocationLine line = ParseLocationLine(text);
    picklists::Give(location_, line.location);
    picklists::Give(barcode_, line.barcode);
    EndDialog(picklists::kAccepted);
}

int RunLocationListDlg(win::Window* parent, std::string_view library, char kind, std::string_view start,
                       std::string_view type, std::string* location, std::string* barcode) {
    int failure = 0;
    LocationListDlg dlg(parent, library, kind, start, type, location, barcode, failure);
    if (failure != 0) return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

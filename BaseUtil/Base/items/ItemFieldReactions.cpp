#include "items/ItemFieldReactions.h"

#include <cstdio>

#include "acquisitions/OrderIndex.h"
#include "core/Blanks.h"
#include "core/ClientSettings.h"
#include "forms/ABaseFormView.h"
#include "forms/AExpandEdit.h"
#include "forms/BubbleMsg.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "items/ItemDialogs.h"
#include "picklists/LocationListDlg.h"
#include "platform/win/Message.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using search::ControlUsable;

namespace {

// The item form's control ids the reactions touch.
constexpr int kSubLibrary = 6968, kCollection = 6972, kHolLink = 6966, kLinkType = 6967, kLink85x = 6930;
constexpr int kLocationType = 6921, kLocation = 6973, kSecondLocationType = 6920, kSecondLocation = 6926;
constexpr int kEnumerationA = 6947, kEnumerationB = 6874, kDescription = 6974, kItemStatus = 6969;
constexpr int kProcessStatus = 6876, kOrderNumber = 6950, kInvoiceKey = 6959, kInvoiceNote = 6946;
constexpr int kInventoryNumber = 6951, kStatistic = 6886;
constexpr int kTwinDescription = 6898, kTwinEnumerationA = 6909, kTwinEnumerationB = 6594;
constexpr int kOrderButton = 6960, kInvoiceButton = 6961, kStatisticButton = 6055;
constexpr int kLocationButton1 = 6953, kLocationButton2 = 6954, kLocationList1 = 6955, kLocationList2 = 6956;

}  // namespace

namespace item_fields {

std::string Digits9(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", value < 0 ? 0 : value % 1000000000L);
    return text;
}

long LeadingNumber(const std::string& text, int width) {
    long value = 0;
    int taken = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || taken == width)
            break;
        value = value * 10 + (c - '0');
        ++taken;
    }
    return value;
}

}  // namespace item_fields

using namespace item_fields;

ItemFieldReactions::ItemFieldReactions(ABaseFormView& form)
    : form_(form), callNumber1_(kLocation), callNumber2_(kSecondLocation) {
    ReadCommonSetting("ExpandField", "ItemLocation1Field", "1", location1Mode_, 2, 1, 1);
    ReadCommonSetting("ExpandField", "ItemLocation2Field", "1", location2Mode_, 2, 1, 1);
    ReadCommonSetting("ExpandField", "ItemStatisticField", "1", statisticMode_, 2, 1, 1);
}

std::string ItemFieldReactions::TextOf(int id) const {
    const win::Window* w = form_.Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void ItemFieldReactions::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = form_.Child(id))
        w->SetText(text);
}

void ItemFieldReactions::SetReadOnly(int id, bool readOnly) {
    if (auto* edit = dynamic_cast<VorlaEdit*>(form_.Child(id)))
        edit->SetReadOnly(readOnly);
}

bool ItemFieldReactions::OnTextChanged(int id) {
    switch (id) {
        case kSubLibrary:
        case kLinkType:
        case kHolLink: OnListKeyChange(); return true;
        case kOrderNumber: OnOrderNumberChange(); return true;
        case kEnumerationA:
        case kEnumerationB:
        case kDescription: CopyToTwinFields(); return true;
        case kTwinEnumerationA:
        case kTwinEnumerationB:
        case kTwinDescription: CopyFromTwinFields(); return true;
        default: return false;
    }
}

bool ItemFieldReactions::OnClicked(int id) {
    switch (id) {
        case kLocationButton1: OnLocationButton(1); return true;
        case kLocationButton2: OnLocationButton(2); return true;
        case kLocationList1: OnLocationListButton(1); return true;
        case kLocationList2: OnLocationListButton(2); return true;
        case kStatisticButton: OnStatisticButton(); return true;
        case kOrderButton: OnOrderButton(); return true;
        case kInvoiceButton: OnInvoiceButton(); return true;
        default: return false;
    }
}

void ItemFieldReactions::OnListKeyChange() {
    const std::string subLibrary = WithoutBlanks(search::CutWhole(TextOf(kSubLibrary), 5));
    const char* library = library_.c_str();
    for (int id : {kItemStatus, kProcessStatus, kCollection, kInventoryNumber})
        if (auto* edit = dynamic_cast<AExpandEdit*>(form_.Child(id)))
            edit->SetExpandParams(subLibrary.c_str(), library);
    if (location1Mode_ == "1")
        if (auto* edit = dynamic_cast<AExpandEdit*>(form_.Child(kLocation)))
            edit->SetExpandParams(subLibrary.c_str(), library);
    if (location2Mode_ == "1")
        if (auto* edit = dynamic_cast<AExpandEdit*>(form_.Child(kSecondLocation)))
            edit->SetExpandParams(subLibrary.c_str(), library);
    const std::string type = search::CutWhole(TextOf(kLinkType), 1);
    const long holLink = LeadingNumber(TextOf(kHolLink), 9);
    // At most one character of the type, none when it is empty.
    const std::string linkFilter = type + Digits9(documentNumber_) + Digits9(holLink);
    if (auto* edit = dynamic_cast<AExpandEdit*>(form_.Child(kLink85x)))
        edit->SetExpandParams(linkFilter.c_str(), library);
    const std::string typeFilter = Digits9(documentNumber_) + Digits9(holLink);
    if (auto* edit = dynamic_cast<AExpandEdit*>(form_.Child(kLinkType)))
        edit->SetExpandParams(typeFilter.c_str(), library);
}

void ItemFieldReactions::OnOrderNumberChange() {
    if (!WithoutBlanks(TextOf(kOrderNumber)).empty()) {
        SetReadOnly(kInvoiceKey, false);
        return;
    }
    if (!TextOf(kInvoiceKey).empty())
        SetTextOf(kInvoiceKey, "");
    if (!TextOf(kInvoiceNote).empty())
        SetTextOf(kInvoiceNote, "");
    SetReadOnly(kInvoiceKey, true);
}

void ItemFieldReactions::CopyToTwinFields() {
    if (fromTwins_ || toTwins_)
        return;
    toTwins_ = true;
    SetTextOf(kTwinEnumerationA, TextOf(kEnumerationA));
    SetTextOf(kTwinEnumerationB, TextOf(kEnumerationB));
    SetTextOf(kTwinDescription, TextOf(kDescription));
    toTwins_ = false;
}

void ItemFieldReactions::CopyFromTwinFields() {
    if (toTwins_ || fromTwins_)
        return;
    fromTwins_ = true;
    SetTextOf(kEnumerationA, TextOf(kTwinEnumerationA));
    SetTextOf(kEnumerationB, TextOf(kTwinEnumerationB));
    SetTextOf(kDescription, TextOf(kTwinDescription));
    fromTwins_ = false;
}

void ItemFieldReactions::Picked(int id, const std::string& text) {
    SetTextOf(id, text);
    // As the control itself would on user input: the links enable Update and Cancel.
    form_.Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
}

void ItemFieldReactions::OnLocationButton(int n) {
    const int button = n == 1 ? kLocationButton1 : kLocationButton2;
    if (!ControlUsable(form_, button))
        return;
    const int callNumber = CallNumberControl(n);
    const int typeId = n == 1 ? kLocationType : kSecondLocationType;
    const std::string& mode = LocationMode(n);
    const std::string subLibrary = search::CutWhole(TextOf(kSubLibrary), 5);
    if (mode == "3") {
        std::string output;
        SpecialLocationDialog dialog(&form_, library_, subLibrary, output);
        if (dialog.DoModal() == win::cmd::Ok)
            Picked(callNumber, search::CutWhole(output, 80));
        return;
    }
    std::string location = WithoutBlanks(search::CutWhole(TextOf(callNumber), 80));
    const std::string type = search::CutWhole(TextOf(typeId), 1);
    if (mode == "4") {
        std::string chosen, barcode;
        if (RunLocationListDlg(&form_, library_, n == 1 ? '1' : '2', location, type, &chosen, &barcode) == 1)
            Picked(callNumber, search::CutWhole(chosen, 80));
        return;
    }
    if (mode == "5") {
        location = search::CutWhole(TextOf(callNumber), 80);
        Form852Dialog dialog(&form_, library_, subLibrary, n == 1 ? "1" : "2", type, location);
        if (dialog.DoModal() == win::cmd::Ok)
            Picked(callNumber, search::CutWhole(location, 80));
        return;
    }
    if (mode == "6" || mode == "7") {
        location = search::CutWhole(TextOf(callNumber), 80);
        std::string newType = type;
        Form852_2Dialog dialog(&form_, library_, subLibrary, n == 1 ? "1" : "2", newType, location, documentNumber_,
                               mode == "7");
        if (dialog.DoModal() != win::cmd::Ok)
            return;
        SetTextOf(typeId, search::CutWhole(newType, 1));
        Picked(callNumber, search::CutWhole(location, 80));
        // Shown from its start.
        if (auto* edit = dynamic_cast<VorlaEdit*>(form_.Child(callNumber)))
            edit->SetSel(0, 0);
    }
}

void ItemFieldReactions::OnLocationListButton(int n) {
    const int button = n == 1 ? kLocationList1 : kLocationList2;
    if (!ControlUsable(form_, button))
        return;
    const int callNumber = CallNumberControl(n);
    const std::string type = search::CutWhole(TextOf(n == 1 ? kLocationType : kSecondLocationType), 1);
    const std::string location = WithoutBlanks(search::CutWhole(TextOf(callNumber), 80));
    std::string chosen, barcode;
    if (RunLocationListDlg(&form_, library_, n == 1 ? '1' : '2', location, type, &chosen, &barcode) != 1)
        return;
    SetTextOf(callNumber, search::CutWhole(chosen, 80));
    // A call number of the two-item-part forms is shown from its start.
    const std::string& mode = LocationMode(n);
    if (mode == "6" || mode == "7")
        if (auto* edit = dynamic_cast<VorlaEdit*>(form_.Child(callNumber)))
            edit->SetSel(0, 0);
    form_.Send(win::msg::ValueChanged, static_cast<win::WParam>(callNumber), 0);
}

void ItemFieldReactions::OnStatisticButton() {
    if (statisticMode_ != "3" || !ControlUsable(form_, kStatisticButton))
        return;
    std::string statistic = search::CutWhole(TextOf(kStatistic), 10);
    ItemStatisticFormDialog dialog(&form_, library_, statistic);
    if (dialog.DoModal() == win::cmd::Ok)
        Picked(kStatistic, statistic);
}

void ItemFieldReactions::OnOrderButton() {
    if (!ControlUsable(form_, kOrderButton))
        return;
    long document = 0, sequence = 0;
    std::string orderNumber;
    if (ChooseOrderFromIndex(&form_, library_, document, sequence, &orderNumber, nullptr) == 1)
        Picked(kOrderNumber, search::CutWhole(orderNumber, 30));
}

void ItemFieldReactions::OnInvoiceButton() {
    if (!ControlUsable(form_, kInvoiceButton))
        return;
    const std::string orderNumber = search::CutWhole(TextOf(kOrderNumber), 30);
    std::string invoiceKey, invoiceNote;
    if (RunOrderInvoiceListDialog(&form_, library_, documentNumber_, 0, orderNumber, invoiceKey, invoiceNote) ==
        win::cmd::Ok) {
        Picked(kInvoiceKey, search::CutWhole(invoiceKey, 40));
        Picked(kInvoiceNote, search::CutWhole(invoiceNote, 200));
    }
}

}  // namespace vorla::murek

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/BubbleMsg.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialForms.h"
#include "picklists/LocationListDlg.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemRecordService.h"
#include "requests/SavedRecord.h"
#include "requests/SessionServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0138Record;
using requests::C0138Request;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;
using search::EnableChild;

namespace {

requests::PrintoutParams LoadPrintout(std::string_view name) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(name);
    return manager->RequestParams();
}

void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

long Number(const std::string& text) {
    // Digits only, at most nine of them: anything else reads as 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::strtol(text.c_str(), nullptr, 10);
}

std::string Digits9(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", value < 0 ? 0 : value % 1000000000L);
    return text;
}

C0138Record& ItemRec() { return C0138Request::Instance().GetRecord(); }

// The saved item the item form wrote: the first 6448 bytes of the file, but for the
// service code, over the record. A shorter file is no saved item: it goes, and the
// issue starts blank.
void ReadSavedItem(C0138Record& item, const std::string& path) {
    const std::size_t wanted = CheckInListExpand::kDefaultsSize;
    std::string bytes;
    if (requests::ReadRecordImagePrefix(path, wanted, bytes) != requests::SavedRecordStatus::Ok)
        return;
    item.Pack();
    std::string image = item.Image();
    if (image.size() != wanted)
        return;
    image.replace(10, wanted - 10, bytes, 10, wanted - 10);
    item.SetImage(image);
    item.Unpack();
    // The bind list's count cannot name more entries than the record holds.
    if (item.listCount < 0 || item.listCount > static_cast<long>(C0138Record::kMaxBindItems))
        item.listCount = 0;
}
C0309Record& ArrivalRec() { return C0309Request::Instance().GetRecord(); }

}  // namespace

// --- Construction ------------------------------------------------------------------------------

CheckInListExpand::CheckInListExpand() : ABaseFormView("CheckInListExpand", (RegisterSerialTemplates(), kTemplate)) {
    std::string mode;
    ReadCommonSetting("ExpandField", "ItemLocation1Field", "1", mode, 2, 1, 1);
    locationMode1_ = mode.empty() ? '1' : mode[0];
    ReadCommonSetting("ExpandField", "ItemLocation2Field", "1", mode, 2, 1, 1);
    locationMode2_ = mode.empty() ? '1' : mode[0];
    std::string label;
    ReadProgramSetting("CheckInListExpand", "ArriveAutoPrintLabel", "N", label, 2, 1, 1);
    autoLabel_ = label == "Y";
    ReadCommonSetting("ItemForm", "CallNoType1", "", callNoType_, 2, 1, 1);

    AddTabCtrl(kTabs, 3);
    AddTabBrowser(kBrowser);
    for (int id : {kArrivalDate, kIssueDate, kExpectedDate}) AddDateEdit(id);
    AddEdit(kBarcode, 30);
    const auto expand = [this](int id, int length, const char* list, int option, int flags = 1011) {
        AddExpandEdit(id, length, flags, "", list, "", option);
    };
    expand(kLocationType, 1, "ITEM-LOCATION-TYPE", 1);
    if (locationMode1_ == '1')
        expand(kLocation, 80, "ITEM-LOCATION", 0);
    else
        AddEdit(kLocation, 80);
    AddBitmapButton(kLocationButton);
    expand(kLocation2Type, 1, "ITEM-LOCATION-TYPE", 1);
    if (locationMode2_ == '1')
        expand(kLocation2, 80, "ITEM-LOCATION-2", 0);
    else
        AddEdit(kLocation2, 80);
    AddBitmapButton(kLocation2Button);
    AddCheckBox(kTempLocation);
    AddEdit(kPages, 30);
    AddEdit(kUserNote, 200);
    AddEdit(kLibrarianNote, 200);
    AddEdit(kCheckInNote, 300);
    AddEdit(kDescCopy, 200);
    expand(kSubLibrary, 5, "SUB-LIBRARY", 1);
    expand(kCollection, 5, "ITEM-COLLECTION", 0);
    expand(kMaterial, 5, "ITEM-MATERIAL", 1);
    expand(kStatus, 2, "ITEM-STATUS", 0);
    expand(kProcessStatus, 2, "ITEM-PROCESS_STATUS", 1);
    expand(kGap, 1, "ITEM-GAP-INDICATOR", 1, 1010);
    expand(kHolLink, 9, "HOL-LINK", 0);
    expand(k85XType, 1, "SERIAL-ITEM-85X-TYPE", 0);
    expand(k85XLink, 9, "SERIAL-ITEM-85X-LINK", 0);
    for (int id : kEnumeration) AddEdit(id, 20);
    for (int id : kChronology) AddEdit(id, 20);
    AddEdit(kSuppIndex, 30);
    AddEdit(kDescription, 200);
    for (int id : {6120, 6114, 6616, 6729, 6222, 6223, 6224, 6145, 6127, 6136, 6137, 6679, 6681, 6687, 6680, 6688,
                   6690, 6226, 6227, 6228, 6692, 6658, 6682, 6659, 6676, 6660, 6652, 6656, 6657, 6668, 6667, 6670,
                   6673, 6675, 6678})
        AddStatic(id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kPrintLabel, kSkip}) AddButton(id);
    SetControlAltTexts(win::cmd::Ok, "Update", "Add", "Arrive");
    const std::pair<int, int> positions[] = {
        {kBarcode, 4},     {kArrivalDate, 30},   {kIssueDate, 28},    {kExpectedDate, 29},   {kLocationType, 32},
        {kLocation, 12},   {kLocation2Type, 32}, {kLocation2, 34},    {kTempLocation, 38},   {kPages, 27},
        {kUserNote, 14},   {kLibrarianNote, 15}, {kSubLibrary, 7},    {kCollection, 11},     {kMaterial, 8},
        {kStatus, 10},     {kProcessStatus, 36}, {kGap, 52},          {kHolLink, 2},         {6671, 24},
        {6664, 25},        {6647, 23},           {6691, 26},          {6665, 39},            {6663, 40},
        {6662, 41},        {6661, 42},           {6653, 43},          {6654, 44},            {6655, 45},
        {6666, 46},        {6672, 47},           {kSuppIndex, 48},    {kDescription, 13}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    AddButtonLink(1, win::cmd::Ok, win::cmd::Cancel);
    AddButtonLink(2, win::cmd::Ok, win::cmd::Cancel);
    rfid_ = std::make_unique<devices::RfidMediaReader>();
}

CheckInListExpand::~CheckInListExpand() = default;

const win::MessageMap& CheckInListExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &CheckInListExpand::OnTabSelected)}};
    return map;
}

win::LResult CheckInListExpand::OnTabSelected(win::WParam page, win::LParam) {
    OnPageSelected(static_cast<int>(page));
    return 0;
}

std::string CheckInListExpand::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

std::string CheckInListExpand::DefaultsPath() {
    std::string path;
    MakeProfileProgramPath(path, {"tab", "itemdef.dmp"});
    return path;
}

void CheckInListExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    Resizer().AddControl(Child(kBrowser), 7, kBrowser);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kPrintLabel, kSkip}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void CheckInListExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kBrowser, 0);
    const int page2[] = {6692, 6658, 6682, 6659, 6676, 6660, 6652, 6656, 6657, 6668, 6667, 6670, 6673, 6675,
                         kSuppIndex, 6678, kDescription};
    for (const FormControlRecord& r : ControlRecords()) {
        const int id = r.controlId;
        if (id == kTabs || id == kBrowser || id == win::cmd::Ok || id == win::cmd::Cancel || id == kPrintLabel ||
            id == kSkip)
            continue;
        SetControlScreen(id, 1);
    }
    for (int id : page2) SetControlScreen(id, 2);
    for (int id : kEnumeration) SetControlScreen(id, 2);
    for (int id : kChronology) SetControlScreen(id, 2);
    // A location button shows only where its mode opens a dialog.
    auto dialogMode = [](char m) { return m == '3' || m == '4' || m == '5'; };
    SetControlScreen(kLocationButton, dialogMode(locationMode1_) ? 1 : form_screen::kHidden);
    SetControlScreen(kLocation2Button, dialogMode(locationMode2_) ? 1 : form_screen::kHidden);
    for (int id : {kCheckInNote, kDescCopy})
        if (auto* edit = dynamic_cast<win::Edit*>(Child(id)))
            edit->SetReadOnly(true);
    for (int id : {kArrivalDate, kIssueDate, kExpectedDate})
        if (auto* date = dynamic_cast<ADateEdit*>(Child(id)))
            date->SetReadOnly(true);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    log_.clear();
    ClearForm();
}

// --- Showing -----------------------------------------------------------------------------------

void CheckInListExpand::SetText(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

std::string CheckInListExpand::Text(int id, std::size_t width) {
    win::Window* w = Child(id);
    return w != nullptr ? CutWhole(w->Text(), width) : std::string();
}

bool CheckInListExpand::Begin(const IssueKey& key) {
    SetFormEnabled(1);
    key_ = key;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return false;
    }
    return true;
}

void CheckInListExpand::Activate(int pane) {
    if (HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

void CheckInListExpand::SelectPage(int page) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(page);
}

void CheckInListExpand::SetPageEnabled(int page, bool on) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(page, on ? 1 : 0);
}

bool CheckInListExpand::ShowIssue(const IssueKey& key) {
    if (!Begin(key))
        return false;
    firstArrival_ = true;
    SetButtonLinksEnabled(0);
    ShowModeText(1);
    mode_ = kUpdate;
    SetRecordMode(mode_);
    ShowAltText1(win::cmd::Ok);
    barcodeRule_.Ask(Library());
    EnableChild(*this, kBarcode, barcodeRule_.Editable());
    const std::string library = Library();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0138Request::Instance().Get(out, library, key.document, key.item);
    if (out.status == 0)
        C0309Request::Instance().Get(out, library, key.document, key.item, LoadPrintout("ItemArrival"));
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    SetPageEnabled(0, true);
    if (win::Window* skip = Child(kSkip))
        skip->Show(false);
    EnableChild(*this, kPrintLabel, true);
    ShowItemRecord();
    auto& history = requests::C0152Request::Instance();
    RequestResult h;
    BeginServerWait();
    history.Execute(h, library, key.document, key.item);
    EndServerWait();
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    if (h.status == 0) {
        if (browser != nullptr)
            browser->SetHtmlText(history.Text());
    } else {
        if (browser != nullptr)
            browser->ClearPages();
        ShowRequestError(this, h, true);
    }
    ArmButtonLinks();
    if (auto* hol = dynamic_cast<AExpandEdit*>(Child(kHolLink)))
        hol->SetExpandParams(Digits9(key.document).c_str(), nullptr);
    OnLinkChange();
    return true;
}

void CheckInListExpand::OnLinkChange() {
    char filter[40];
    const long holdings = Number(Text(kHolLink, 9));
    const long type = Number(Text(k85XType, 1));
    std::snprintf(filter, sizeof filter, "%09ld%09ld", key_.document % 1000000000L, holdings);
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(k85XType)))
        e->SetExpandParams(filter, nullptr);
    std::snprintf(filter, sizeof filter, "%01ld%09ld%09ld", type % 10, key_.document % 1000000000L, holdings);
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(k85XLink)))
        e->SetExpandParams(filter, nullptr);
}

bool CheckInListExpand::StartArrival(const IssueKey& key) {
    if (!Begin(key))
        return false;
    SetButtonLinksEnabled(1);
    EnableChild(*this, kBarcode, barcodeRule_.Editable());
    mode_ = kArrival;
    SetRecordMode(mode_);
    Activate(1);
    ShowModeText(1);
    EnableChild(*this, kPrintLabel, true);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0309Request::Instance().Get(out, Library(), key.document, key.item, LoadPrintout("ItemArrival"));
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    SetControlAltText(win::cmd::Ok, 3);
    if (win::Window* skip = Child(kSkip))
        skip->Show(true);
    ShowArrivalRecord();
    SetPageEnabled(0, false);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SaveCurrentTab();
    SelectPage(1);
    return true;
}

bool CheckInListExpand::StartNew(const IssueKey& key) {
    if (!Begin(key))
        return false;
    SetButtonLinksEnabled(1);
    EnableChild(*this, kBarcode, true);
    mode_ = kNew;
    SetRecordMode(mode_);
    C0138Record& item = ItemRec();
    item.Clear();
    item.Unpack();
    EnableChild(*this, kPrintLabel, false);
    const std::string path = DefaultsPath();
    if (!path.empty())
        ReadSavedItem(item, path);
    item.barcode.clear();
    item.itemSequence = 0;
    item.documentNumber = 0;
    item.number35 = 0;
    item.number36 = 0;
    item.copySequence = 0;
    item.invoiceKey.clear();
    if (!callNoType_.empty()) {
        item.locationType = callNoType_;
        item.location.clear();
    }
    item.creationCode = "L";
    ShowModeText(2);
    Activate(1);
    if (auto* hol = dynamic_cast<AExpandEdit*>(Child(kHolLink)))
        hol->SetExpandParams(Digits9(key.document).c_str(), nullptr);
    SetPageEnabled(0, false);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SaveCurrentTab();
    SelectPage(1);
    ShowAltText2(win::cmd::Ok);
    ShowItemRecord();
    return true;
}

bool CheckInListExpand::StartDuplicate(const IssueKey& key) {
    if (!Begin(key))
        return false;
    SetButtonLinksEnabled(1);
    EnableChild(*this, kBarcode, true);
    RequestResult out;
    BeginServerWait();
    C0138Request::Instance().Get(out, Library(), key.document, key.item);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    mode_ = kNew;
    SetRecordMode(mode_);
    EnableChild(*this, kPrintLabel, false);
    C0138Record& item = ItemRec();
    item.itemSequence = 0;
    item.barcode.clear();
    item.opacNote.clear();
    item.internalNote.clear();
    item.circulationNote.clear();
    item.inventoryNumber.clear();
    item.number36 = 0;
    item.arrivalDate = 0;
    item.number = 0;
    item.invoiceKey.clear();
    item.invoiceNote.clear();
    std::string dup;
    ReadCommonSetting("ItemForm", "DupCallNo", "N", dup, 2, 1, 0);
    if (dup == "N") {
        item.location.clear();
        item.locationType.clear();
    }
    ReadCommonSetting("ItemForm", "DupCallNo2", "N", dup, 2, 1, 0);
    if (dup == "N") {
        item.secondLocation.clear();
        item.secondLocationType.clear();
    }
    if (!callNoType_.empty()) {
        item.locationType = callNoType_;
        item.location.clear();
    }
    ShowModeText(3);
    Activate(1);
    SetPageEnabled(0, false);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SaveCurrentTab();
    SelectPage(1);
    ShowAltText2(win::cmd::Ok);
    ShowItemRecord();
    return true;
}

void CheckInListExpand::ClearForm() {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    ItemRec().Clear();
    ItemRec().Unpack();
    ArrivalRec().Clear();
    ArrivalRec().Unpack();
    ShowArrivalRecord();
    ShowModeText(0);
    mode_ = kNone;
    SetRecordMode(mode_);
    if (!InDialog() && HostedMode() == 0)
        SetFormEnabled(0);
}

void CheckInListExpand::SetSubLibraryFilter() {
    const std::string library = Library();
    if (library == filterLibrary_)
        return;
    filterLibrary_ = library;
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        e->SetExpandParams(library.c_str(), library.c_str());
}

void CheckInListExpand::ShowItemRecord() {
    SetSubLibraryFilter();
    const C0138Record& r = ItemRec();
    auto date = [this](int id, long value) {
        if (auto* d = dynamic_cast<ADateEdit*>(Child(id)))
            d->SetDateField(value);
    };
    SetText(kBarcode, r.barcode);
    date(kArrivalDate, r.arrivalDate);
    date(kIssueDate, r.issueDate);
    date(kExpectedDate, r.expectedArrivalDate);
    SetText(kLocationType, r.locationType);
    SetText(kLocation, r.location);
    SetText(kLocation2Type, r.secondLocationType);
    SetText(kLocation2, r.secondLocation);
    SetOn(kTempLocation, r.tempLocation == "Y");
    SetText(kPages, r.pages);
    SetText(kUserNote, r.opacNote);
    SetText(kLibrarianNote, r.internalNote);
    SetText(kCheckInNote, ArrivalRec().checkInNote);
    SetText(kSubLibrary, r.subLibrary);
    SetText(kCollection, r.collection);
    SetText(kMaterial, r.material);
    SetText(kStatus, r.itemStatus);
    SetText(kProcessStatus, r.processStatus);
    SetText(kGap, r.gapIndicator);
    SetText(kHolLink, std::to_string(r.holdingsLink));
    SetText(k85XType, r.link85xType);
    SetText(k85XLink, std::to_string(r.link85x));
    for (int i = 0; i < 8; ++i) SetText(kEnumeration[i], r.enumeration[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i) SetText(kChronology[i], r.enumeration[static_cast<std::size_t>(8 + i)]);
    SetText(kSuppIndex, r.suppIndex);
    SetText(kDescription, r.description);
    SetText(kDescCopy, r.description);
}

void CheckInListExpand::ShowArrivalRecord() {
    SetSubLibraryFilter();
    const C0309Record& r = ArrivalRec();
    auto date = [this](int id, long value) {
        if (auto* d = dynamic_cast<ADateEdit*>(Child(id)))
            d->SetDateField(value);
    };
    SetText(kBarcode, r.barcode);
    long arrived = r.arrivalDate;
    if (arrived == 0)
        if (DateFormatter* f = GetDateFormatter())
            arrived = f->TodayNumber();
    date(kArrivalDate, arrived);
    date(kIssueDate, r.issueDate);
    date(kExpectedDate, r.expectedDate);
    SetText(kLocationType, r.locationKind);
    SetText(kLocation, r.location);
    SetText(kLocation2Type, r.secondLocationKind);
    SetText(kLocation2, r.secondLocation);
    SetOn(kTempLocation, r.tempLocation == "Y");
    SetText(kPages, r.pages);
    SetText(kUserNote, r.userNote);
    SetText(kLibrarianNote, r.librarianNote);
    SetText(kCheckInNote, r.checkInNote);
    SetText(kSubLibrary, r.subLibrary);
    SetText(kCollection, r.collection);
    SetText(kMaterial, r.material);
    SetText(kStatus, r.itemStatus);
    SetText(kProcessStatus, r.processStatus);
    SetText(kGap, r.gapIndicator);
    SetText(kHolLink, std::to_string(r.holdingsLink));
    SetText(k85XType, r.code85X);
    SetText(k85XLink, std::to_string(r.link85X));
    for (int i = 0; i < 8; ++i) SetText(kEnumeration[i], r.enumeration[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i) SetText(kChronology[i], r.chronology[static_cast<std::size_t>(i)]);
    SetText(kSuppIndex, r.suppIndex);
    SetText(kDescription, r.description);
    SetText(kDescCopy, r.description);
}

void CheckInListExpand::CollectItemRecord() {
    C0138Record& r = ItemRec();
    auto date = [this](int id) {
        auto* d = dynamic_cast<ADateEdit*>(Child(id));
        return d != nullptr ? d->GetDateNumber() : 0L;
    };
    r.barcode = Text(kBarcode, 30);
    r.arrivalDate = date(kArrivalDate);
    r.issueDate = date(kIssueDate);
    r.expectedArrivalDate = date(kExpectedDate);
    r.locationType = Text(kLocationType, 1);
    r.location = Text(kLocation, 80);
    r.secondLocationType = Text(kLocation2Type, 1);
    r.secondLocation = Text(kLocation2, 80);
    r.tempLocation = IsOn(kTempLocation) ? "Y" : "N";
    r.pages = Text(kPages, 30);
    r.opacNote = Text(kUserNote, 200);
    r.internalNote = Text(kLibrarianNote, 200);
    r.subLibrary = Text(kSubLibrary, 5);
    r.collection = Text(kCollection, 5);
    r.material = Text(kMaterial, 5);
    r.itemStatus = Text(kStatus, 2);
    r.processStatus = Text(kProcessStatus, 2);
    r.gapIndicator = Text(kGap, 1);
    r.holdingsLink = Number(Text(kHolLink, 9));
    r.link85xType = Text(k85XType, 1);
    r.link85x = Number(Text(k85XLink, 9));
    for (int i = 0; i < 8; ++i) r.enumeration[static_cast<std::size_t>(i)] = Text(kEnumeration[i], 20);
    for (int i = 0; i < 5; ++i) r.enumeration[static_cast<std::size_t>(8 + i)] = Text(kChronology[i], 20);
    r.suppIndex = Text(kSuppIndex, 30);
    r.description = Text(kDescription, 200);
}

void CheckInListExpand::CollectArrivalRecord() {
    C0309Record& r = ArrivalRec();
    auto date = [this](int id) {
        auto* d = dynamic_cast<ADateEdit*>(Child(id));
        return d != nullptr ? d->GetDateNumber() : 0L;
    };
    r.barcode = Text(kBarcode, 30);
    r.arrivalDate = date(kArrivalDate);
    r.issueDate = date(kIssueDate);
    r.expectedDate = date(kExpectedDate);
    r.locationKind = Text(kLocationType, 1);
    r.location = Text(kLocation, 80);
    r.secondLocationKind = Text(kLocation2Type, 1);
    r.secondLocation = Text(kLocation2, 80);
    r.tempLocation = IsOn(kTempLocation) ? "Y" : "N";
    r.pages = Text(kPages, 30);
    r.userNote = Text(kUserNote, 100);
    r.librarianNote = Text(kLibrarianNote, 200);
    r.subLibrary = Text(kSubLibrary, 5);
    r.collection = Text(kCollection, 5);
    r.material = Text(kMaterial, 5);
    r.itemStatus = Text(kStatus, 2);
    r.processStatus = Text(kProcessStatus, 2);
    r.gapIndicator = Text(kGap, 1);
    r.holdingsLink = Number(Text(kHolLink, 9));
    r.code85X = Text(k85XType, 1);
    r.link85X = Number(Text(k85XLink, 9));
    for (int i = 0; i < 8; ++i) r.enumeration[static_cast<std::size_t>(i)] = Text(kEnumeration[i], 20);
    for (int i = 0; i < 5; ++i) r.chronology[static_cast<std::size_t>(i)] = Text(kChronology[i], 20);
    r.suppIndex = Text(kSuppIndex, 30);
    r.description = Text(kDescription, 200);
}

// --- Commands ----------------------------------------------------------------------------------

void CheckInListExpand::HandBack(long itemSequence) {
    if (list_ != nullptr)
        list_->ReturnFromForm(itemSequence);
}

void CheckInListExpand::OnUpdate() {
    if (!ControlUsable(*this, win::cmd::Ok) || road_.Running())
        return;
    const int mode = mode_;
    HideBubbleMessage();
    const std::string library = Library();
    if (key_.document == 0 || library.empty()) {
        // Report to the host the form actually has.
        if (InDialog())
            host_->Next(false);
        else
            HandBack(-1);
        return;
    }
    ItemRec().checkIn = "Y";
    RequestResult reply;
    // A field error (20) is the form's to show at its field: the road leaves it alone.
    auto send = [&](const std::function<void(RequestResult&)>& call) {
        return road_.Run(
            this,
            [&](RequestResult& r) {
                call(r);
                reply = r;
                if (r.status == 20)
                    r.status = 0;
            },
            {});
    };
    if (mode == kUpdate) {
        CollectItemRecord();
        const auto outcome = send([&](RequestResult& r) {
            C0138Request::Instance().Replace(r, library, key_.document, key_.item);
        });
        ShowServerMessage(this, reply);
        if (reply.status == 20) {
            ShowItemRecord();
            GoPosition(reply.errorNumber, reply.errorText);
            return;
        }
        if (outcome == ChangingRequestRoad::Outcome::kIgnored)
            return;
        if (outcome != ChangingRequestRoad::Outcome::kDone) {
            // A failed save keeps the edits in the form, in update mode.
            if (outcome == ChangingRequestRoad::Outcome::kUnknown)
                ShowIssue(key_);
            return;
        }
        ShowItemRecord();
    } else if (mode == kNew) {
        CollectItemRecord();
        const auto outcome = send([&](RequestResult& r) {
            C0138Request::Instance().New(r, library, key_.document, 0);
        });
        if (reply.status == 20) {
            GoPosition(reply.errorNumber, reply.errorText);
            return;
        }
        if (outcome == ChangingRequestRoad::Outcome::kIgnored)
            return;
        if (outcome != ChangingRequestRoad::Outcome::kDone) {
            HandBack(-1);
            return;
        }
        key_.item = ItemRec().itemSequence;
    } else if (mode == kArrival) {
        CollectArrivalRecord();
        const requests::PrintoutParams printout = LoadPrintout("ItemArrival");
        auto& arrival = C0309Request::Instance();
        const auto outcome = send([&](RequestResult& r) {
            arrival.Put(r, library, key_.document, key_.item, printout, firstArrival_);
        });
        ShowServerMessage(this, reply);
        if (reply.status == 20) {
            ShowArrivalRecord();
            GoPosition(reply.errorNumber, reply.errorText);
            return;
        }
        if (outcome == ChangingRequestRoad::Outcome::kIgnored)
            return;
        ShowArrivalRecord();
        const bool wasFirst = firstArrival_;
        firstArrival_ = false;
        if (outcome != ChangingRequestRoad::Outcome::kDone) {
            if (InDialog())
                host_->Next(false);
            else if (list_ != nullptr)
                list_->ContinueRun({}, {}, false);
            return;
        }
        const requests::KeptList& lines = arrival.Lines();
        for (std::size_t i = 0; i < lines.Lines(); ++i) log_.emplace_back(lines.Line(i));
        const std::string line1 = lines.Lines() > 0 ? std::string(lines.Line(0)) : std::string();
        const std::string line2 = lines.Lines() > 1 ? std::string(lines.Line(1)) : std::string();
        PrintFile(library, arrival.PrintFileName());
        rfid_->Execute(library, key_.document, key_.item, 3, this);
        if (InDialog()) {
            host_->Next(true);
            return;
        }
        int step = 0;
        if (list_ != nullptr) {
            step = wasFirst ? list_->ContinueRun(line1, line2, true) : list_->ContinueRun({}, line1, true);
        }
        if (autoLabel_)
            PrintLabels(true);
        if (step == 2 && list_ != nullptr)
            list_->ShowActivityLog();
        return;
    } else {
        return;
    }
    if (mode == kUpdate)
        rfid_->Execute(library, key_.document, key_.item, 3, this);
    HandBack(key_.item);
}

void CheckInListExpand::PrintLabels(bool report) {
    const std::string library = Library();
    const requests::PrintoutParams printout = LoadPrintout("ItemLabel");
    HideBubbleMessage();
    RequestResult out;
    auto& arrival = C0309Request::Instance();
    BeginServerWait();
    arrival.Labels(out, library, key_.document, key_.item, printout);
    ShowServerMessage(this, out);
    EndServerWait();
    if (out.status != 0) {
        if (report)
            ShowRequestError(this, out, true);
        return;
    }
    PrintFile(library, arrival.PrintFileName());
}

void CheckInListExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == kUpdate) {
        ShowIssue(key_);
        Activate(1);
        return;
    }
    const int mode = mode_;
    if (mode == kNew) {
        HandBack(-1);
    } else if (mode == kArrival) {
        if (InDialog())
            host_->Next(false);
        else if (list_ != nullptr)
            list_->ContinueRun({}, {}, false);
    }
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

void CheckInListExpand::OnSkip() {
    if (!ControlUsable(*this, kSkip))
        return;
    if (InDialog()) {
        host_->Next(true);
        return;
    }
    if (list_ != nullptr && list_->ContinueRun({}, {}, true) == 2)
        list_->ShowActivityLog();
}

void CheckInListExpand::OnPrintLabel() {
    if (key_.document == 0 || key_.item == 0)
        return;
    PrintLabels(true);
}

void CheckInListExpand::OnPageSelected(int page) {
    if (page < 0)
        return;
    const bool fields = page != 0;
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kPrintLabel})
        if (win::Window* w = Child(id))
            w->Show(fields);
    if (win::Window* skip = Child(kSkip))
        skip->Show(fields && mode_ == kArrival);
}

void CheckInListExpand::OnSubLibraryChange() {
    std::string sub = Text(kSubLibrary, 5);
    sub.erase(std::remove_if(sub.begin(), sub.end(), [](char c) { return c == ' ' || c == '\t'; }), sub.end());
    const std::string library = Library();
    for (int id : {kStatus, kProcessStatus, kCollection})
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(id)))
            e->SetExpandParams(sub.c_str(), nullptr);
    if (locationMode1_ == '1')
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(kLocation)))
            e->SetExpandParams(sub.c_str(), nullptr);
    if (locationMode2_ == '1')
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(kLocation2)))
            e->SetExpandParams(sub.c_str(), nullptr);
}

void CheckInListExpand::OnDescriptionChange() { SetText(kDescCopy, Text(kDescription, 200)); }

void CheckInListExpand::OnLocationButton(int which) {
    const int button = which == 1 ? kLocationButton : kLocation2Button;
    if (!ControlUsable(*this, button))
        return;
    const char mode = which == 1 ? locationMode1_ : locationMode2_;
    const int textId = which == 1 ? kLocation : kLocation2;
    const int typeId = which == 1 ? kLocationType : kLocation2Type;
    const char number = which == 1 ? '1' : '2';
    const std::string library = Library();
    const std::string sub = Text(kSubLibrary, 5);
    std::string location;
    bool chosen = false;
    if (mode == '3') {
        SpecialLocationDialog dialog(this, library, sub, location);
        chosen = dialog.DoModal() == win::cmd::Ok;
    } else if (mode == '4') {
        std::string start = Text(textId, 80);
        start.erase(std::remove_if(start.begin(), start.end(), [](char c) { return c == ' ' || c == '\t'; }),
                    start.end());
        chosen = RunLocationListDlg(this, library, number, start, Text(typeId, 1), &location, nullptr) == 1;
    } else if (mode == '5') {
        const auto& runner = SerialDialogs().form852;
        chosen = runner && runner(this, library, sub, number, Text(typeId, 1), location);
    } else {
        return;
    }
    if (!chosen)
        return;
    SetText(textId, CutWhole(location, 80));
    Send(win::msg::ValueChanged, static_cast<win::WParam>(textId), 0);
}

bool CheckInListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case win::cmd::Ok: OnUpdate(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kPrintLabel: OnPrintLabel(); return true;
        case kSkip: OnSkip(); return true;
        case kLocationButton: OnLocationButton(1); return true;
        case kLocation2Button: OnLocationButton(2); return true;
        default: break;
        }
    }
    if (code == win::notify::EditChange) {
        if (id == kSubLibrary)
            OnSubLibraryChange();
        else if (id == kDescription)
            OnDescriptionChange();
        else if (id == kHolLink || id == k85XType)
            OnLinkChange();
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek

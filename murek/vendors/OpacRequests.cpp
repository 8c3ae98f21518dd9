#include "murek/vendors/OpacRequests.h"

#include <cstdlib>

#include "VendorTemplates.h"
#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/ChangingRequests.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/BrowsePaging.h"
#include "search/ServerListRoad.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr const char* kSection = "OPACRequests";

void RegisterRequestTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek public-catalogue requests", vorla::templates::VendorTemplates());
        return true;
    }();
    (void)done;
}

std::string SessionLibrary() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

long DateOf(const win::Window* w) {
    auto* date = dynamic_cast<const ADateEdit*>(w);
    return date != nullptr ? date->GetDateNumber() : 0;
}

void SetDate(win::Window* w, long date) {
    if (auto* edit = dynamic_cast<ADateEdit*>(w))
        edit->SetDateField(date);
}

class PagedOpacRequestList : public OPACRequestList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* show = dynamic_cast<OrderShowExpand*>(view))
            SetShowForm(show);
    }
};

}  // namespace

void RegisterOpacRequestViews() { RegisterDeskView("OPACRequestList", DeskViewMaker<PagedOpacRequestList>()); }

OpacRequestKey ParseOpacRequestKey(std::string_view line) {
    OrderIndexLine parsed;
    ParseOrderIndexLine(parsed, std::string(line).c_str());
    std::string text = parsed.text14;
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return {parsed.number0, parsed.number9, text};
}

std::string OpacNoteText(std::string_view typed) { return CutUtf8(std::string(typed), kOpacNoteBytes); }

// --- AddNoteDialog -------------------------------------------------------------------------------

AddNoteDialog::AddNoteDialog(win::Window* parent, const std::string& library, std::string* note)
    : ABaseDialog(parent, "AddNoteDlg", (RegisterRequestTemplates(), kTemplate)), library_(library), note_(note) {
    AddStatic(kLabel);
    AddExpandCombo(kNote, library_.c_str(), "MUREK_REJECT_OPAC_NOTE", library_.c_str(), 0,
                   AExpand_Combo::kNoFirstEntry);
}

bool AddNoteDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    // The note as it came, shown as text.
    if (win::Window* combo = Item(kNote))
        combo->SetText(note_ != nullptr ? OpacNoteText(*note_) : std::string());
    return true;
}

void AddNoteDialog::OnOK() {
    if (!ButtonUsable(*this, win::cmd::Ok))
        return;
    const win::Window* combo = Item(kNote);
    if (note_ != nullptr)
        *note_ = OpacNoteText(combo != nullptr ? combo->Text() : std::string());
    EndDialog(win::cmd::Ok);
}

// --- OPACRequestList -----------------------------------------------------------------------------

OPACRequestList::OPACRequestList()
    : ABaseFormView("OPACRequestList", (RegisterRequestTemplates(), kTemplate)),
      request_(std::make_unique<C0509Request>()) {
    AddTabCtrl(kTabs, 1);
    AddExpandEdit(kIndexCode, 5, kCodeEditTemplate, "", "MUREK_OPAC_LIST", "");
    AddReturnEdit(kStartText, 35);
    AddCheckBox(kExact);
    AddExpandEdit(kSubLibrary, 5, kCodeEditTemplate, "", "SUB-LIBRARY", "");
    AddExpandEdit(kOrderGroup, 10, kCodeEditTemplate, "", "MUREK_ORDER_GROUP", "");
    AddDateEdit(kDateFrom);
    AddDateEdit(kDateTo);
    for (int id : {7004, 7005, 7006, 7007, 7367, 7371}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kFilter, kClearFilter, kPrint, int(win::cmd::Ok), kApprove, kCancelOrder}) AddButton(id);
}

OPACRequestList::~OPACRequestList() = default;

AListBox& OPACRequestList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string OPACRequestList::Library() const { return SessionLibrary(); }

std::string OPACRequestList::TextOf(int id) const { return search::TrimmedText(*this, id); }

void OPACRequestList::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void OPACRequestList::AddToResizer() {
    using namespace anchor;
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), Left | Right | Top | Bottom, id);
    Resizer().AddControl(Child(kStartText), Left | Right | Top, kStartText);
    for (int id : {kExact, kFilter, kClearFilter, kPrint, int(win::cmd::Ok), kApprove, kCancelOrder})
        Resizer().AddControl(Child(id), Right | Top, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), Left | Top, r.controlId);
}

const win::MessageMap& OPACRequestList::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Destroy, &OPACRequestList::OnDestroyMessage)}};
    return map;
}

win::LResult OPACRequestList::OnDestroyMessage(win::WParam, win::LParam) {
    SaveFilter();
    return 0;
}

void OPACRequestList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    std::string value;
    ReadCommonSetting("OrderIndex", "RefreshFilter", "Y", value, 2, 1, 0);
    refreshFilter_ = value == "Y";
    ReadCommonSetting("OrderIndex", "RefreshOnStart", "Y", value, 2, 1, 0);
    refreshOnStart_ = value == "Y";
    LoadFilter();
}

void OPACRequestList::LoadFilter() {
    if (filterLoaded_)
        return;
    filterLoaded_ = true;
    std::string value;
    ReadProgramGuiSysSetting(kSection, "IndexCode", "TARGT", value, 6, 1, 0);
    SetTextOf(kIndexCode, CutUtf8(value, 5));
    ReadProgramGuiSysSetting(kSection, "SubLibrary", "", value, 6, 1, 0);
    SetTextOf(kSubLibrary, CutUtf8(value, 5));
    ReadProgramGuiSysSetting(kSection, "OrderGroup", "", value, 11, 1, 0);
    SetTextOf(kOrderGroup, CutUtf8(value, 10));
    ReadProgramGuiSysSetting(kSection, "FromOrderDate", "", value, 9, 1, 0);
    SetDate(Child(kDateFrom), std::atol(value.c_str()));
    ReadProgramGuiSysSetting(kSection, "ToOrderDate", "", value, 9, 1, 0);
    SetDate(Child(kDateTo), std::atol(value.c_str()));
}

void OPACRequestList::SaveFilter() {
    if (!filterLoaded_)
        return;
    WriteProgramGuiSysSetting(kSection, "IndexCode", CutUtf8(TextOf(kIndexCode), 5));
    WriteProgramGuiSysSetting(kSection, "SubLibrary", CutUtf8(TextOf(kSubLibrary), 5));
    WriteProgramGuiSysSetting(kSection, "FromOrderDate", std::to_string(DateOf(Child(kDateFrom))));
    WriteProgramGuiSysSetting(kSection, "ToOrderDate", std::to_string(DateOf(Child(kDateTo))));
    WriteProgramGuiSysSetting(kSection, "OrderGroup", CutUtf8(TextOf(kOrderGroup), 10));
}

bool OPACRequestList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList) {
        switch (code) {
        case win::notify::ListSelChange: UpdateSelection(); return true;
        case win::notify::ListDblClick: OnOK(); return true;
        case kListWantsMoreAfter: NextPage(); return true;
        case kListWantsMoreBefore: PreviousPage(); return true;
        default: break;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kFilter: Load(); return true;
        case kClearFilter: OnClearFilter(); return true;
        case kPrint: OnPrint(); return true;
        case win::cmd::Ok: OnOK(); return true;
        case kApprove: OnApprove(); return true;
        case kCancelOrder: OnCancelOrder(); return true;
        default: break;
        }
    }
    if (code == win::notify::ValueTaken) {
        if (id == kStartText) {
            Load();
            return true;
        }
        if (id == kIndexCode) {
            SetTextOf(kStartText, "");
            Load();
            return true;
        }
        if (id == kSubLibrary || id == kOrderGroup) {
            if (refreshFilter_)
                Load();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void OPACRequestList::Notify() {
    if (HostedMode() == 0)
        SendToNavigationView(Library(), key_.documentNumber != 0 ? std::to_string(key_.documentNumber) : "", 1);
}

void OPACRequestList::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty()) {
        loadedLibrary_.clear();
        List().FreeLines();
        UpdateSelection();
        SetFormEnabled(0);
        if (HostedMode() == 0)
            SendToNavigationView({}, {}, 1);
        if (show_ != nullptr)
            show_->Clear();
        return;
    }
    if (library != loadedLibrary_) {
        if (auto* sub = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
            sub->SetExpandParams(library.c_str(), library.c_str());
        loadedLibrary_ = library;
        List().FreeLines();
        UpdateSelection();
        if (refreshOnStart_)
            Load();
        return;
    }
    Notify();
}

void OPACRequestList::OnClearFilter() {
    for (int id : {kSubLibrary, kOrderGroup}) SetTextOf(id, "");
    SetDate(Child(kDateFrom), 0);
    SetDate(Child(kDateTo), 0);
    Load();
}

void OPACRequestList::SetPageMarks() { List().SetListMode(::BrowseListMode(hasPrevious_, hasNext_)); }

void OPACRequestList::Load() {
    const std::string library = Library();
    if (library.empty())
        return;
    request_->SetInput(CutUtf8(TextOf(kSubLibrary), 5), "", CutUtf8(TextOf(kOrderGroup), 10), "", "", "", "", "",
                       DateOf(Child(kDateFrom)), DateOf(Child(kDateTo)), "OPAC");
    HideBubbleMessage();
    RequestResult out;
    int lines = 0;
    BeginServerWait();
    request_->Start(out, library, lines, hasPrevious_, hasNext_, "L", CutUtf8(TextOf(kIndexCode), 5),
                    CutUtf8(TextOf(kStartText), 35), IsOn(kExact) ? 1 : 0);
    EndServerWait();
    AListBox& list = List();
    list.FreeLines();
    EnableControl(win::cmd::Ok, false);
    if (out.status != 0) {
        hasPrevious_ = hasNext_ = false;
        // An index without requests answers 21: the list stays empty without a word.
        if (out.status != 21)
            ShowRequestError(this, out, true);
        UpdateSelection();
        return;
    }
    const std::vector<std::string> page = request_->Lines().All();
    if (!page.empty())
        list.SetHeaderFormat(page.front());
    for (std::size_t i = 1; i < page.size(); ++i) list.AddLine(page[i]);
    if (list.LineCount() > 0) {
        list.SetCurSel(0);
        list.SetSel(0, true);
    }
    UpdateSelection();
    SetPageMarks();
    FillWindow();
}

bool OPACRequestList::FetchPage(const std::string& direction) {
    RequestResult out;
    int lines = 0;
    BeginServerWait();
    request_->Direct(out, Library(), lines, hasPrevious_, hasNext_, direction);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

void OPACRequestList::FillWindow() {
    AListBox& list = List();
    // A server that announces more and sends nothing must not keep the list asking.
    while (!list.HasScrollBar() && (hasNext_ || hasPrevious_)) {
        int added = 0;
        if (hasNext_) {
            if (!FetchPage("N"))
                break;
            added = ::AppendBrowsePage(list, request_->Lines().All());
        } else {
            if (!FetchPage("P"))
                break;
            // The selected request stays selected.
            added = ::InsertBrowsePageAtTop(list, request_->Lines().All());
        }
        SetPageMarks();
        if (!::KeepFillingBrowseList(added, list.LineCount()))
            break;
    }
    UpdateSelection();
}

void OPACRequestList::PreviousPage() {
    if (!hasPrevious_ || !FetchPage("P"))
        return;
    ::InsertBrowsePageAtTop(List(), request_->Lines().All());
    SetPageMarks();
    UpdateSelection();
}

void OPACRequestList::NextPage() {
    if (!hasNext_)
        return;
    AListBox& list = List();
    const int count = list.LineCount();
    const std::vector<int> selected = list.GetSelItems();
    const bool onLast = selected.size() == 1 && selected.front() == count - 1;
    if (!FetchPage("N"))
        return;
    const int added = ::AppendBrowsePage(list, request_->Lines().All());
    if (onLast && added > 0)
        list.SetSel(list.LineCount() - added, true);
    UpdateSelection();
    SetPageMarks();
}

void OPACRequestList::UpdateSelection() {
    AListBox& list = List();
    const std::vector<int> selected = list.LineCount() > 0 ? list.GetSelItems() : std::vector<int>{};
    const bool any = !selected.empty();
    const bool one = selected.size() == 1;
    EnableChild(*this, kApprove, any);
    EnableChild(*this, kCancelOrder, any);
    EnableChild(*this, kPrint, one);
    EnableChild(*this, win::cmd::Ok, one);
    key_ = one ? ParseOpacRequestKey(search::LineKeyText(list, selected.front())) : OpacRequestKey{};
    Notify();
    if (show_ == nullptr)
        return;
    if (key_.documentNumber != 0)
        show_->ShowOrder(Library(), key_.documentNumber, key_.orderSequence);
    else
        show_->Clear();
}

void OPACRequestList::OnOK() {
    if (!ControlUsable(*this, win::cmd::Ok) || key_.documentNumber == 0 || List().GetSelItems().empty())
        return;
    LinkOpenOrder(key_.documentNumber, key_.orderSequence);
}

void OPACRequestList::OnPrint() {
    if (!ControlUsable(*this, kPrint) || List().GetSelItems().empty() || key_.documentNumber <= 0)
        return;
    requests::PrintoutParams printout;
    PrintManager* manager = GetPrintManager();
    if (manager != nullptr) {
        manager->LoadPrintoutParams("OrderInfo");
        printout = manager->RequestParams();
    }
    auto& request = C0508Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.PInfo(out, Library(), key_.documentNumber, key_.orderSequence, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (manager != nullptr && !request.GetRecord().printoutFile.empty())
        manager->PrintServerFile(Library(), request.GetRecord().printoutFile, 1);
}

void OPACRequestList::OnApprove() {
    if (!ControlUsable(*this, kApprove))
        return;
    if (RunAction("APPROVE", {}))
        Load();
}

void OPACRequestList::OnCancelOrder() {
    if (!ControlUsable(*this, kCancelOrder))
        return;
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.empty())
        return;
    std::string note;
    if (selected.size() == 1) {
        const OpacRequestKey key = ParseOpacRequestKey(search::LineKeyText(list, selected.front()));
        RequestResult out;
        BeginServerWait();
        C0541Request::Instance().Execute(out, Library(), "GET-NOTE", key.documentNumber, key.orderSequence, note);
        EndServerWait();
        // No note to show is no fault.
        if (out.status != 0)
            note.clear();
    }
    AddNoteDialog dialog(this, Library(), &note);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    if (RunAction("CANCEL", note))
        Load();
}

bool OPACRequestList::RunAction(const std::string& action, const std::string& note) {
    // The calls pump messages: a second click must not start a second run.
    if (running_)
        return false;
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.empty()) {
        ShowMessage(this, "NoSelection", "");
        return false;
    }
    // Only Yes approves: a closed box is no consent.
    if (action == "APPROVE" && ShowMessageAnswer(this, "ApproveOpacReqConfirm", "") != win::cmd::Yes)
        return false;
    std::vector<OpacRequestKey> keys;
    for (int index : selected) keys.push_back(ParseOpacRequestKey(search::LineKeyText(list, index)));
    running_ = true;
    int done = 0, failures = 0;
    RequestResult failed;
    for (const OpacRequestKey& key : keys) {
        std::string text = OpacNoteText(note);
        RequestResult out;
        BeginServerWait();
        C0541Request::Instance().Execute(out, Library(), action, key.documentNumber, key.orderSequence, text);
        EndServerWait();
        if (OutcomeUnknown(out.status)) {
            // The server may have made this change and may be gone: nothing more goes out.
            running_ = false;
            ShowMessage(this, "OpacRunStopped", "d", {done});
            return true;
        }
        if (out.status != 0) {
            ++failures;
            failed = out;
        } else {
            ++done;
        }
    }
    running_ = false;
    if (failures > 0 && keys.size() == 1)
        ShowRequestError(this, failed, true);
    else if (failures > 0)
        ShowMessage(this, action == "APPROVE" ? "FailedToApproveOrder" : "FailedToCancelOrder", "");
    return true;
}

}  // namespace vorla::murek

#include "pelvo/desk/UserReadRoom.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/RoutingServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

CirculationContext* Context() { return GetCirculationContext(); }

bool Digits(const std::string& text, std::size_t from, std::size_t width, long& value) {
    value = 0;
    for (std::size_t i = from; i < from + width; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

ReadingRoomRerouteRunner& RerouteRunner() {
    static ReadingRoomRerouteRunner runner;
    return runner;
}

}  // namespace

void SetReadingRoomRerouteRunner(ReadingRoomRerouteRunner runner) { RerouteRunner() = std::move(runner); }

bool ReadingRoomLine::Parse(const std::string& text, ReadingRoomLine& line) {
    if (text.size() < 15 || !Digits(text, 0, 9, line.documentNumber) || !Digits(text, 9, 6, line.itemSequence))
        return false;
    line.key = text.substr(0, 15);
    line.barcode = TrimRight(text.size() > 15 ? text.substr(15, 30) : std::string());
    return true;
}

UserReadRoom::UserReadRoom() : ABaseFormView("UserReadRoom", (RegisterFrameDialogTemplates(), kTemplate)) {
    selection_.reserve(100);
    AddTabCtrl(kTabs, 1);
    AddStatic(7289);
    AddStatic(7296);
    const CirculationContext* context = Context();
    const std::string library = context != nullptr ? context->libraryCode : std::string();
    AddExpandEdit(kSubLibrary, 5, 1011, library.c_str(), "SUB-LIBRARY-RR", library.c_str());
    AddReturnEdit(kJump, 30);  // Enter jumps, as Go does
    AddListBox(kList);
    for (int id : {kGo, kToShelf, kToReadingRoom, kItem, kPrint, kReroute})
        AddButton(id);
    std::string stored;
    ReadProgramGuiSysSetting("General", "RRDefaultSubLibrary", "", stored, 8, 1, 0);
    subLibrary_ = TrimRight(stored.substr(0, 5));
}

void UserReadRoom::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr)
        SetTreePageSet(pages);
}

void UserReadRoom::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords())
        SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    for (int id : {kToShelf, kToReadingRoom, kItem, kPrint, kReroute, kGo})
        if (win::Window* w = Child(id))
            w->Enable(false);
}

void UserReadRoom::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kToShelf, kToReadingRoom, kItem, kPrint, kReroute})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

AListBox& UserReadRoom::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool UserReadRoom::Usable(int id) {
    win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

bool UserReadRoom::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
    case kSubLibrary:
        if (code == win::notify::EditChange || code == 1135) {
            OnSubLibraryChanged();
            return true;
        }
        break;
    case kJump:
        if (code == win::notify::EditChange) {
            OnJumpTextChanged();
            return true;
        }
        if (code == 1135) {
            OnGo();
            return true;
        }
        break;
    case kList:
        if (code == win::notify::ListSelChange) {
            UpdateButtons();
            return true;
        }
        break;
    default: break;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kGo: if (Usable(kGo)) OnGo(); return true;
        case kToShelf: if (Usable(kToShelf)) OnToShelf(); return true;
        case kToReadingRoom: if (Usable(kToReadingRoom)) OnToReadingRoom(); return true;
        case kItem: if (Usable(kItem)) OnItem(); return true;
        case kPrint: if (Usable(kPrint)) OnPrint(); return true;
        case kReroute: if (Usable(kReroute)) OnReroute(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserReadRoom::ClearForm() {
    List().FreeLines();
    for (int id : {kSubLibrary, kJump})
        if (win::Window* w = Child(id))
            w->SetText("");
    UpdateButtons();
    Enable(false);
}

void UserReadRoom::RefreshForm() {
    Enable(true);
    const CirculationContext* context = Context();
    if (context == nullptr || !context->HasCurrentPatron() || !context->HasLibrary()) {
        ClearForm();
        return;
    }
    auto* edit = dynamic_cast<AExpandEdit*>(Child(kSubLibrary));
    if (edit != nullptr && listLibrary_ != context->libraryCode) {
        edit->SetExpandParams(context->libraryCode.c_str(), context->libraryCode.c_str());
        listLibrary_ = context->libraryCode;
    }
    if (subLibrary_.empty() && edit != nullptr)
        edit->FetchEntry(0, true);  // its change notification stores it
    if (edit != nullptr && edit->Text() != subLibrary_)
        edit->SetText(subLibrary_);
    LoadList(false);
}

void UserReadRoom::LoadList(bool keepSelection) {
    const CirculationContext* context = Context();
    if (context == nullptr || subLibrary_.empty())
        return;
    auto& request = C0451Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    request.List(result, context->libraryCode, subLibrary_, context->patronId, -1);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        // The patron or sub-library may have changed already: old lines would be moved
        // for them.
        List().FreeLines();
        UpdateButtons();
        return;
    }
    const std::vector<int> previous = selection_;
    AListBox& list = List();
    list.FreeLines();
    // The reply's first line is the list's column format.
    const std::vector<std::string> lines = request.Items().All();
    if (!lines.empty())
        list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.AddLine(lines[i]);
    DeselectAll();
    if (keepSelection) {
        for (int index : previous)
            if (index < list.LineCount())
                list.SetSel(index, true);
    } else {
        SelectLine(0);
    }
    UpdateButtons();
}

void UserReadRoom::UpdateButtons() {
    selection_ = List().GetSelItems();
    const std::size_t n = selection_.size();
    auto enable = [this](int id, bool on) {
        if (win::Window* w = Child(id))
            w->Enable(on);
    };
    enable(kItem, n == 1);
    enable(kPrint, n == 1);
    enable(kToShelf, n >= 1);
    enable(kToReadingRoom, n >= 1);
    enable(kReroute, n >= 1 && static_cast<bool>(RerouteRunner()));
}

void UserReadRoom::SelectLine(int index) {
    AListBox& list = List();
    list.SetSel(-1, false);
    if (index >= 0 && index < list.LineCount())
        list.SetSel(index, true);
}

void UserReadRoom::DeselectAll() { List().SetSel(-1, false); }

void UserReadRoom::OnSubLibraryChanged() {
    const CirculationContext* context = Context();
    if (context == nullptr || !context->HasCurrentPatron() || !context->HasLibrary())
        return;
    win::Window* edit = Child(kSubLibrary);
    std::string text = edit != nullptr ? edit->Text() : std::string();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    if (text.empty()) {
        List().FreeLines();
        if (auto* expand = dynamic_cast<AExpandEdit*>(edit))
            expand->SetExpandParams("", context->libraryCode.c_str());
        listLibrary_.clear();
        UpdateButtons();
        return;
    }
    if (text == subLibrary_)
        return;
    subLibrary_ = text.substr(0, 5);
    WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary", subLibrary_);
    LoadList(false);
}

void UserReadRoom::OnJumpTextChanged() {
    win::Window* jump = Child(kJump);
    if (win::Window* go = Child(kGo))
        go->Enable(jump != nullptr && !jump->Text().empty());
}

void UserReadRoom::OnGo() {
    win::Window* jump = Child(kJump);
    std::string text = jump != nullptr ? jump->Text() : std::string();
    if (text.empty()) {
        SelectLine(0);
    } else {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        AListBox& list = List();
        int found = -1;
        for (int i = 0; i < list.LineCount() && found < 0; ++i) {
            std::string line;
            ReadingRoomLine parsed;
            if (list.GetLineText(line, i) && ReadingRoomLine::Parse(line, parsed) && parsed.barcode == text)
                found = i;
        }
        SelectLine(found >= 0 ? found : 0);
        if (found < 0)
            ShowMessage(this, "NoItemFound", "s", {text});
    }
    if (jump != nullptr)
        jump->SetText("");
    OnJumpTextChanged();
    UpdateButtons();
}

void UserReadRoom::Move(bool toReadingRoom) {
    CirculationContext* context = Context();
    if (context == nullptr)
        return;
    AListBox& list = List();
    selection_ = list.GetSelItems();
    auto& request = C0451Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    if (!selection_.empty() && static_cast<int>(selection_.size()) == list.LineCount()) {
        BeginServerWait();
        request.MoveAll(result, context->libraryCode, subLibrary_, context->patronId, toReadingRoom);
        EndServerWait();
        if (result.status != 0)
            ShowRequestError(this, result, true);
    } else {
        // Each failure is shown and the rest still go.
        for (int index : std::vector<int>(selection_)) {
            std::string line;
            ReadingRoomLine parsed;
            if (!list.GetLineText(line, index) || !ReadingRoomLine::Parse(line, parsed))
                continue;
            BeginServerWait();
            request.MoveItem(result, context->libraryCode, parsed.key, toReadingRoom);
            EndServerWait();
            if (result.status != 0)
                ShowRequestError(this, result, true);
        }
    }
    LoadList(true);
}

bool UserReadRoom::SelectedLine(ReadingRoomLine& line) {
    const std::vector<int> selected = List().GetSelItems();
    std::string text;
    return selected.size() == 1 && List().GetLineText(text, selected[0]) && ReadingRoomLine::Parse(text, line);
}

void UserReadRoom::OnItem() {
    CirculationContext* context = Context();
    ReadingRoomLine line;
    if (context == nullptr || !SelectedLine(line))
        return;
    if (context->LoadItemByKey(this, context->libraryCode, line.documentNumber, line.itemSequence) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    char number[16];
    std::snprintf(number, sizeof number, "%09ld", line.documentNumber);
    SendToNavigationView(context->libraryCode, number, 1);
}

void UserReadRoom::OnPrint() {
    const CirculationContext* context = Context();
    ReadingRoomLine line;
    if (context == nullptr || !SelectedLine(line))
        return;
    const requests::PrintoutParams params = DeskPrintoutParams("HoldSlipRR");
    auto& letter = C0429Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    letter.PrintLetter(result, context->libraryCode, line.documentNumber, line.itemSequence, 0, " ", true, 'U',
                       params, "RR-PRINT");
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    PrintDeskFile(context->libraryCode, letter.PrintoutFile());
}

void UserReadRoom::OnReroute() {
    if (!RerouteRunner())
        return;
    AListBox& list = List();
    std::vector<std::string> keys;
    for (int index : list.GetSelItems()) {
        std::string line;
        ReadingRoomLine parsed;
        if (list.GetLineText(line, index) && ReadingRoomLine::Parse(line, parsed))
            keys.push_back(parsed.key);
    }
    if (keys.empty())
        return;
    if (RerouteRunner()(this, keys) == 1)
        LoadList(true);
}

void RegisterReadingRoomView() {
    RegisterDeskView("UserReadRoom", [](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
        auto view = std::make_unique<UserReadRoom>();
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        return view;
    });
}

}  // namespace vorla::pelvo

// The item lists of a record in the full view.
#include "search/SearchItems.h"

#include <algorithm>
#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "requests/BriefListServices.h"
#include "requests/SessionServices.h"
#include "search/DatabaseListFile.h"
#include "search/ScanJobDlg.h"
#include "search/SearchFull.h"
#include "search/ServerListRoad.h"

using vorla::requests::C0151Request;
using vorla::requests::C1022Request;
using vorla::requests::C1027Request;
using vorla::requests::RequestResult;
using vorla::requests::ServiceListRequest;
using namespace vorla::win;

namespace {

constexpr std::string_view kAllLocations = "     ";

void Anchor(ABaseDialog& dlg, int id, int code) {
    if (Window* w = dlg.Item(id))
        dlg.Resizer().AddControl(w, code, id);
}

ServiceListRequest& RequestOf(ItemListKind kind) {
    if (kind == ItemListKind::Remote)
        return C1027Request::Instance();
    return C1022Request::Instance();
}

std::string Padded(long number) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", number);
    return text;
}

}  // namespace

const char* SearchItems::SectionOf(ItemListKind kind) {
    switch (kind) {
        case ItemListKind::SubLibrary:
            return "SearchSubLibItems";
        case ItemListKind::Global:
            return "SearchGlobalItems";
        case ItemListKind::Remote:
            return "SearchRemoteItems";
    }
    return "SearchSubLibItems";
}

SearchItems::SearchItems(Window* parent, ItemListKind kind, const std::string& library, long documentNumber,
                         const std::string& code, int& failure)
    : ABaseDialog(parent, SectionOf(kind), (RegisterSearchFullTemplates(), kTemplate)),
      parent_(parent),
      kind_(kind),
      library_(library),
      document_(documentNumber),
      code_(kind == ItemListKind::Global ? std::string(kAllLocations) : code) {
    failure = 0;
    external_ = kind_ == ItemListKind::Global && IsExternalLibrary(library_);
    AddListBox(kList);
    AddGroupBox(kFormatGroup);
    AddRadioButton(kFull);
    AddRadioButton(kMarc);
    for (int id : {kScan, kNext, kPrev, int(cmd::Cancel), int(cmd::Help)}) AddButton(id);

    RequestResult out;
    SetInput();
    vorla::BeginServerWait();
    RequestOf(kind_).FetchPage(out, 0, 0);
    vorla::EndServerWait();
    // 91 (more follow) and 92 (the last) deliver the first page as 0 does.
    if (!vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, out.status)) {
        failure = out.status;
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    List().SetOwnerData(&RequestOf(kind_));
    if (kind_ == ItemListKind::Global) {
        const C1022Request& request = C1022Request::Instance();
        pageCount_ = static_cast<int>(request.ReplyPageCount());
        recordPages_ = external_ && request.ReplyMode() == 1;
    }
}

SearchItems::~SearchItems() = default;

void SearchItems::SetInput() {
    if (kind_ == ItemListKind::Remote) {
        C1027Request::Instance().SetInput(library_, document_, code_);
        return;
    }
    C1022Request& request = C1022Request::Instance();
    request.SetInput(library_, document_, code_);
    // The request is shared by both item lists: the sub-library list asks for the full
    // display and no record page, whatever a global list asked before.
    request.pageNumber = kind_ == ItemListKind::Global ? page_ : 0;
    request.pageCount = kind_ == ItemListKind::Global ? pageCount_ : 0;
    request.displayFormat = kind_ == ItemListKind::Global ? format_ : C1022Request::kFullFormat;
}

AListBox& SearchItems::List() {
    return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX));
}

bool SearchItems::Usable(int id) const {
    const Window* w = Item(id);
    return w != nullptr && w->IsEnabled() && (w->Style() & style::Visible) != 0;
}

void SearchItems::ShowControl(int id, bool show) {
    if (Window* w = Item(id))
        w->Show(show);
}

bool SearchItems::OnInitDialog() {
    Anchor(*this, kList, 15);
    for (int id : {kScan, kNext, kPrev, kFormatGroup, kFull, kMarc}) Anchor(*this, id, 6);
    Anchor(*this, cmd::Cancel, 10);
    Anchor(*this, cmd::Help, 10);
    ABaseDialog::OnInitDialog();
    ServiceListRequest& request = RequestOf(kind_);
    AListBox& list = List();
    if (!request.PageHeader().empty())
        list.SetHeaderFormat(request.PageHeader());
    const long position = kind_ == ItemListKind::Remote ? C1027Request::Instance().Reply().number
                                                        : C1022Request::Instance().Reply().number;
    if (list.GetCount() > 0)
        list.SetCurSel(static_cast<int>(std::clamp<long>(position - 1, 0, list.GetCount() - 1)));
    list.SetFocus();

    if (vorla::TextTable* table = vorla::GetTextTable()) {
        const bool two = kind_ != ItemListKind::Global;
        const std::string& format = table->GetDialogText(Name(), "Title", two ? "s s" : "s");
        vorla::MessageArgs args{Padded(document_)};
        if (two)
            args.emplace_back(code_);
        SetText(vorla::FormatWithArgs(format, args, 200));
    }

    bool scan = false;
    if (kind_ != ItemListKind::Remote) {
        RequestResult out;
        C0151Request& setting = C0151Request::Instance();
        vorla::BeginServerWait();
        setting.Execute(out, library_, "TAB100-CREATE-SCAN-JOB");
        vorla::EndServerWait();
        scan = out.status == 0 && setting.Value().starts_with("Y") && request.Total() != 0;
    }
    ShowControl(kScan, scan);
    if (Window* w = Item(kScan))
        w->Enable(scan);

    if (recordPages_) {
        page_ = 1;
        for (int id : {kNext, kPrev, kFormatGroup, kFull, kMarc}) ShowControl(id, true);
        ShowPaging();
    }
    return false;  // the list keeps the focus it was given
}

void SearchItems::SetPageTitle() {
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        const std::string& format = table->GetControlText("SearchGlobalItems", "Title", "Marc", "d d");
        SetText(vorla::FormatWithArgs(format, {page_, pageCount_}, 200));
    }
}

void SearchItems::ShowPaging() {
    SetPageTitle();
    if (auto* full = dynamic_cast<Button*>(Item(kFull)))
        full->SetCheck(format_ == C1022Request::kMarcFormat ? 0 : 1);
    if (auto* marc = dynamic_cast<Button*>(Item(kMarc)))
        marc->SetCheck(format_ == C1022Request::kMarcFormat ? 1 : 0);
    if (Window* w = Item(kNext))
        w->Enable(page_ < pageCount_);
    if (Window* w = Item(kPrev))
        w->Enable(page_ > 1);
}

bool SearchItems::ShowMarcPage() {
    SetInput();
    RequestResult out;
    vorla::BeginServerWait();
    C1022Request& request = C1022Request::Instance();
    request.FetchPage(out, 0, 0);
    vorla::EndServerWait();
    if (!vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, out.status)) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    pageCount_ = static_cast<int>(request.ReplyPageCount());
    AListBox& list = List();
    list.ResetEmptyLines(static_cast<int>(request.Total()), true);
    if (list.GetCount() > 0)
        list.SetCurSel(0);
    list.SetFocus();
    ShowPaging();
    return true;
}

// A page or format that could not be shown is put back: the list keeps the old lines
// and the controls say what they show.
void SearchItems::Move(int page, long format) {
    const int oldPage = page_;
    const long oldFormat = format_;
    page_ = page;
    format_ = format;
    if (!ShowMarcPage()) {
        page_ = oldPage;
        format_ = oldFormat;
        ShowPaging();
    }
}

void SearchItems::OnNextPage() {
    if (recordPages_ && Usable(kNext))
        Move(page_ + 1, format_);
}

void SearchItems::OnPrevPage() {
    if (recordPages_ && Usable(kPrev))
        Move(page_ - 1, format_);
}

void SearchItems::OnFormat(long format) {
    if (recordPages_ && format_ != format)
        Move(page_, format);
}

void SearchItems::OnScan() {
    if (kind_ == ItemListKind::Remote || !Usable(kScan))
        return;
    AListBox& list = List();
    const int line = list.GetCurSel();
    if (line < 0)
        return;
    if (!vorla::search::LoadPlaceholderPages(this, list, {line}))
        return;
    std::string text;
    list.GetLineText(text, line);
    SubLibraryItemLine key;
    ParseSubLibraryItemLine(key, text.c_str());
    if (!key.flag39) {
        vorla::ShowMessage(this, "WithoutBarcode", "");
        return;
    }
    int failure = 0;
    ScanJobDlg dialog(this, library_, key.number5, key.number24, key.number33, key.text19, failure);
    if (failure != 0)
        return;
    if (dialog.DoModal() == cmd::Ok && parent_ != nullptr)
        parent_->Send(kReloadMessage, 0, 0);
}

bool SearchItems::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::Clicked) {
        switch (id) {
            case kScan:
                OnScan();
                return true;
            case kNext:
                OnNextPage();
                return true;
            case kPrev:
                OnPrevPage();
                return true;
            default:
                break;
        }
    }
    // The radios tell a click as a value taken.
    if ((id == kFull || id == kMarc) && (code == notify::Clicked || code == notify::ValueTaken)) {
        OnFormat(id == kMarc ? C1022Request::kMarcFormat : C1022Request::kFullFormat);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

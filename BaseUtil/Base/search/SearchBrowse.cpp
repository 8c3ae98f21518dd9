// The browse form of the search tab.
#include "search/SearchBrowse.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "forms/CustomControlClass.h"
#include "forms/PromptDialogs.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "search/FindDlg.h"
#include "search/RequestHistoryPopup.h"
#include "search/SearchBrwExpand.h"
#include "search/SearchSeams.h"
#include "search/SearchTreePageSet.h"

using vorla::requests::C1004Request;
using vorla::requests::C1010Request;
using vorla::requests::C1011Request;
using vorla::requests::C1012Request;
using vorla::requests::C1018Request;
using vorla::requests::C1020Request;
using vorla::requests::C1026Request;
using vorla::requests::C1029Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;
using namespace vorla::win;

namespace {

std::string GuiSetting(std::string_view section, std::string_view key, std::string_view fallback) {
    std::string value;
    ReadCommonGuiSysSetting(section, key, fallback, value, 100, 1, 0);
    return value;
}

// The heading data of a list line: the line's trailer when it carries a column format.
std::string_view LineData(std::string_view line) {
    if (GetLineColumnCount(line) > 0) {
        const std::string_view data = SkipLineFormat(line);
        if (!data.empty()) {
            return data;
        }
    }
    return line;
}

}  // namespace

SearchBrowse::SearchBrowse()
    : ABaseFormView("SearchBrowse", (RegisterSearchTemplates(), kTemplate)), databases_("SearBase.dat") {
    RegisterCustomControlClass();
    includeAut_ = GuiSetting("SearchBrowse", "IncludeAUTData", "Y") == "Y";
    includeBib_ = GuiSetting("SearchBrowse", "IncludeBIBData", "N") == "Y";
    std::string combined;
    ReadCommonSetting("Main", "CombinedCharSupported", "N", combined, 10, 1, 0);
    combined_ = !combined.empty() && (combined[0] == 'Y' || combined[0] == 'y');
    databases_.Load();
    if (databases_.Count() > 0) {
        library_ = databases_.Row(0).library;
        base_ = databases_.Row(0).code;
        external_ = IsExternalLibrary(library_);
    }
    AddTabCtrl(kTabs, 1);
    for (int id : {kBaseLabel, kCodeLabel, kRequestLabel, kIncludeLabel}) {
        AddStatic(id);
    }
    AddComboBox(kBase);
    AddExpandCombo(kCode, library_.c_str(), "SEARCH-BROWSE-CODES", base_.c_str(), 0,
                   AExpand_Combo::kNoFirstEntry);
    AddEdit(kRequestEdit, -static_cast<int>(kRequestLength));
    AddUnicodeEdit(kRequestUEdit, "", static_cast<int>(kRequestLength));
    AddBitmapButton(kHistory);
    AddEdit(kIncludeEdit, -static_cast<int>(kIncludeLength));
    AddUnicodeEdit(kIncludeUEdit, "", static_cast<int>(kIncludeLength));
    for (int id : {kIncludeAut, kIncludeBib, kKeyword}) {
        AddCheckBox(id);
    }
    for (int id : {int(cmd::Ok), kClear, kShow, kExpand, kSaveSet, kCorrect, kCorrectDisplay, kBriefRecs,
                   kRelink, kCatalog}) {
        AddButton(id);
    }
    AddListBox(kList);
}

SearchBrowse::~SearchBrowse() {
    SaveAtClose();
}

const MessageMap& SearchBrowse::ClassMessageMap() {
    static const MessageMap map{&ABaseFormView::ClassMessageMap(),
                                {
                                    MapMessage(kRequestHistoryClosed, &SearchBrowse::OnHistoryClosed),
                                    MapMessage(msg::Destroy, &SearchBrowse::OnDestroyMessage),
                                }};
    return map;
}

AListBox& SearchBrowse::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

std::string SearchBrowse::ReadText(int standardId, int unicodeId, std::size_t limit) const {
    std::string text;
    if (combined_) {
        if (const Window* w = Child(standardId)) {
            text = w->Text();
        }
    } else if (const auto* u = dynamic_cast<const AUnicodeEdit*>(Child(unicodeId))) {
        text = u->GetText();
    }
    if (text.size() > limit) {
        text.resize(limit);
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0)
            text.pop_back();
    }
    return text;
}

void SearchBrowse::SetTextOf(int standardId, int unicodeId, std::string_view text) {
    if (combined_) {
        if (Window* w = Child(standardId)) {
            w->SetText(text);
        }
    } else if (auto* u = dynamic_cast<AUnicodeEdit*>(Child(unicodeId))) {
        u->SetText(text);
    }
}

void SearchBrowse::SetRequest(std::string_view text) {
    SetTextOf(kRequestEdit, kRequestUEdit, text);
    UpdateOk();
}

std::string SearchBrowse::Request() const {
    return ReadText(kRequestEdit, kRequestUEdit, kRequestLength);
}

std::string SearchBrowse::SelectedCode() const {
    const auto* combo = dynamic_cast<const AExpand_Combo*>(Child(kCode));
    return combo != nullptr ? combo->SelectedCode() : std::string();
}

// --- Initial update ---------------------------------------------------------------------

void SearchBrowse::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first) {
        return;
    }
    for (const auto& record : ControlRecords()) {
        SetControlScreen(record.controlId, 0);
    }
    const int unused[] = {combined_ ? kRequestUEdit : kRequestEdit, combined_ ? kIncludeUEdit : kIncludeEdit};
    for (int id : unused) {
        SetControlScreen(id, form_screen::kHidden);
    }
    SetControlScreen(kTabs, form_screen::kEvery);
    if (auto* combo = dynamic_cast<ComboBox*>(Child(kBase))) {
        for (int r = 0; r < databases_.Count(); ++r) {
            combo->AddString(databases_.Row(r).name);
        }
        combo->SetCurSel(databases_.Count() > 0 ? 0 : -1);
    }
    SetOn(kIncludeAut, includeAut_);
    SetOn(kIncludeBib, includeBib_);
    SetOn(kKeyword, false);
    const C1020Request& request = C1020Request::Instance();
    if (!request.Headings().empty()) {
        List().SetHeaderFormat(request.Headings().front());
    }
    for (int id :
         {int(cmd::Ok), kShow, kExpand, kSaveSet, kCorrect, kCorrectDisplay, kBriefRecs, kRelink, kCatalog}) {
        EnableControl(id, false);
    }
    BaseChanged();
    ShowScreen(0);
    if (ScreenTabs() != nullptr) {
        ScreenTabs()->SelectTab(0);
    }
}

void SearchBrowse::AddToResizer() {
    for (const auto& record : ControlRecords()) {
        int code = anchor::Left | anchor::Top;
        const int id = record.controlId;
        if (id == kList || id == kTabs) {
            code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
        } else if (id == kShow || id == kExpand || id == kSaveSet || id == kCorrect ||
                   id == kCorrectDisplay || id == kBriefRecs || id == kRelink || id == kCatalog) {
            code = anchor::Right | anchor::Top;
        } else if (id == kSeparator) {
            code = anchor::Left | anchor::Right;
        }
        Resizer().AddControl(Child(id), code, id);
    }
}

void SearchBrowse::RefreshForm() {
    SendToNavigationView("", "", 0);
}

void SearchBrowse::SelectBase(int row) {
    if (auto* combo = dynamic_cast<ComboBox*>(Child(kBase))) {
        combo->SetCurSel(row);
    }
    BaseChanged();
}

void SearchBrowse::BaseChanged() {
    auto* combo = dynamic_cast<ComboBox*>(Child(kBase));
    const int row = combo != nullptr ? combo->GetCurSel() : -1;
    if (row < 0 || row >= databases_.Count()) {
        return;
    }
    library_ = databases_.Row(row).library;
    base_ = databases_.Row(row).code;
    external_ = IsExternalLibrary(library_);
    if (auto* codes = dynamic_cast<AExpand_Combo*>(Child(kCode))) {
        codes->SetListSource(base_.c_str(), library_.c_str());
        const std::string stored = GuiSetting("SearchBrowse", base_, "");
        codes->SelectCodeOrFirst(stored);
    }
}

void SearchBrowse::UpdateOk() {
    EnableControl(cmd::Ok, !Request().empty());
}

// --- Commands -----------------------------------------------------------------------------

bool SearchBrowse::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::Clicked) {
        switch (id) {
            case cmd::Ok:
                Browse();
                return true;
            case kClear:
                ClearTexts();
                return true;
            case kShow:
                ShowSelected();
                return true;
            case kExpand:
                ExpandSelected();
                return true;
            case kSaveSet:
                SaveSet();
                return true;
            case kCorrect:
                Correct();
                return true;
            case kCorrectDisplay:
                CorrectDisplay();
                return true;
            case kBriefRecs:
                BriefRecs();
                return true;
            case kRelink:
                Relink();
                return true;
            case kCatalog:
                Catalog();
                return true;
            case kIncludeAut:
                includeAut_ = IsOn(kIncludeAut);
                return true;
            case kIncludeBib:
                includeBib_ = IsOn(kIncludeBib);
                if (IsEnabledControl(cmd::Ok) && Child(cmd::Ok)->IsVisible()) {
                    Browse();
                }
                return true;
            case kKeyword: {
                const bool keyword = IsOn(kKeyword);
                if (keyword) {
                    SetTextOf(kIncludeEdit, kIncludeUEdit, "");
                }
                EnableControl(combined_ ? kIncludeEdit : kIncludeUEdit, !keyword);
                return true;
            }
            case kHistory: {
                Window* b = Child(kHistory);
                if (b == nullptr)
                    return true;
                popup_.reset();
                const Rect r = b->WindowRect();
                const Point p = ClientToScreen({r.left, r.top});
                popupText_.clear();
                popup_ = std::make_unique<RequestHistoryPopup>(
                    this, Rect{p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top}, history_,
                    popupText_, kRequestLength);
                if (!popup_->Open())
                    popup_.reset();
                return true;
            }
            default:
                break;
        }
    }
    if (id == kBase && code == notify::ComboSelChange) {
        BaseChanged();
    }
    if ((id == kRequestEdit || id == kRequestUEdit) && code == notify::EditChange) {
        UpdateOk();
    }
    if (id == kList) {
        if (code == notify::ListSelChange) {
            UpdateButtons();
        } else if (code == notify::ListDblClick) {
            ShowSelected();
        } else if (code == kListWantsMoreAfter) {
            PageAfter();
        } else if (code == kListWantsMoreBefore) {
            PageBefore();
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void SearchBrowse::ClearTexts() {
    SetTextOf(kRequestEdit, kRequestUEdit, "");
    SetTextOf(kIncludeEdit, kIncludeUEdit, "");
    UpdateOk();
    if (combined_) {
        if (Window* request = Child(kRequestEdit)) {
            request->SetFocus();
        }
    }
}

LResult SearchBrowse::OnHistoryClosed(WParam chosen, LParam) {
    if (chosen == 1) {
        SetRequest(popupText_);
        if (Window* e = Child(combined_ ? kRequestEdit : kRequestUEdit)) {
            e->SetFocus();
        }
    }
    if (popup_ && popup_->IsWindow()) {
        popup_->Destroy();
    }
    return 0;
}

LResult SearchBrowse::OnDestroyMessage(WParam, LParam) {
    SaveAtClose();
    return 0;
}

void SearchBrowse::SaveAtClose() {
    if (closed_ || !IsInitialised()) {
        return;
    }
    closed_ = true;
    WriteCommonGuiSysSetting("SearchBrowse", "IncludeAUTData", includeAut_ ? "Y" : "N");
    popup_.reset();
}

// --- Browsing -----------------------------------------------------------------------------

void SearchBrowse::SetFlags() {
    C1020Request& request = C1020Request::Instance();
    request.includeAuthorityData = includeAut_;
    request.includeBibliographicData = includeBib_;
    request.keywordSearch = IsOn(kKeyword);
}

int SearchBrowse::BrowseSequence(long headingNumber) {
    SetFlags();
    char key[32];
    std::snprintf(key, sizeof key, "%09ld", headingNumber);
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C1020Request::Instance().Seq(result, library_, base_, key, -1, false);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return result.status;
    }
    const C1020Request& reply = C1020Request::Instance();
    if (auto* codes = dynamic_cast<AExpand_Combo*>(Child(kCode))) {
        codes->SelectCode(reply.IndexCode());
    }
    SetTextOf(kRequestEdit, kRequestUEdit, reply.StartText());
    SetTextOf(kIncludeEdit, kIncludeUEdit, "");
    UpdateOk();
    // A long heading shows from its start, as the caret stands after a Home key.
    if (Window* request = Child(combined_ ? kRequestEdit : kRequestUEdit)) {
        request->Send(msg::KeyDown, vk::Home, 0);
    }
    return 0;
}

int SearchBrowse::BrowseText(const std::string& code, const std::string& text, const std::string& include,
                             const std::string& indexType) {
    SetFlags();
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C1020Request::Instance().Text(result, library_, base_, code, indexType, text, include);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
    }
    return result.status;
}

void SearchBrowse::Browse() {
    if (!IsEnabledControl(cmd::Ok)) {
        return;
    }
    List().FreeLines();
    UpdateButtons();
    const std::string text = Request();
    const std::string include = ReadText(kIncludeEdit, kIncludeUEdit, kIncludeLength);
    const std::string code = SelectedCode();
    if (BrowseText(code, text, include) != 0) {
        return;
    }
    WriteCommonGuiSysSetting("SearchBrowse", base_, code.substr(0, 5));
    history_.Add(text);
    TakeReply(false);
}

int SearchBrowse::BrowseFromHeading(const std::string& library, const std::string& base, long headingNumber) {
    int row = -1;
    for (int r = 0; r < databases_.Count() && row < 0; ++r) {
        if (databases_.Row(r).code == base && databases_.Row(r).library == library) {
            row = r;
        }
    }
    SetTextOf(kRequestEdit, kRequestUEdit, "");
    SetTextOf(kIncludeEdit, kIncludeUEdit, "");
    UpdateOk();
    if (row < 0) {
        List().FreeLines();
        UpdateButtons();
        return 0;
    }
    SelectBase(row);
    List().FreeLines();
    UpdateButtons();
    if (BrowseSequence(headingNumber) != 0) {
        return 0;
    }
    TakeReply(false);
    return 1;
}

void SearchBrowse::TakeReply(bool selectFirst) {
    AListBox& list = List();
    list.FreeLines();
    const std::vector<std::string>& lines = C1020Request::Instance().Headings();
    if (!lines.empty()) {
        list.SetHeaderFormat(lines.front());
        for (std::size_t i = 1; i < lines.size() && list.LineCount() < kBrowseWindowLines; ++i) {
            list.AddLine(lines[i]);
        }
    }
    if (selectFirst && list.LineCount() > 0) {
        list.SetSel(0, true);
    }
    UpdateButtons();
    FillToScrollBar();
    SetPagingMode();
}

void SearchBrowse::FillToScrollBar() {
    AListBox& list = List();
    // A server that always announces more, or a list without a scroll bar (headless),
    // must not keep the fill going: stop on a page that adds nothing or at the window.
    while (!list.HasScrollBar()) {
        const C1020Request& request = C1020Request::Instance();
        const int before = list.LineCount();
        if (request.MoreAfter()) {
            PageAfter();
        } else if (request.MoreBefore() && !IsOn(kKeyword)) {
            PageBefore();
        } else {
            break;
        }
        if (!KeepFillingBrowseList(list.LineCount() - before, list.LineCount()) ||
            C1020Request::Instance().Headings().empty()) {
            break;
        }
    }
}

void SearchBrowse::SetPagingMode() {
    const C1020Request& request = C1020Request::Instance();
    List().SetListMode(BrowseListMode(request.MoreBefore(), request.MoreAfter()));
}

void SearchBrowse::PageBefore() {
    const C1020Request& request = C1020Request::Instance();
    if (IsOn(kKeyword) || !request.MoreBefore()) {
        return;
    }
    SetFlags();
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C1020Request::Instance().Seq(result, library_, base_, request.KeyBefore(), 0, true);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    InsertBrowsePageAtTop(List(), C1020Request::Instance().Headings());
    UpdateButtons();
    SetPagingMode();
}

void SearchBrowse::PageAfter() {
    const C1020Request& request = C1020Request::Instance();
    if (!request.MoreAfter()) {
        return;
    }
    SetFlags();
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C1020Request::Instance().Seq(result, library_, base_, request.KeyAfter(), 1, true);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    AppendBrowsePage(List(), C1020Request::Instance().Headings());
    UpdateButtons();
    SetPagingMode();
}

// --- Selection and buttons ----------------------------------------------------------------

void SearchBrowse::SelectLines(const std::vector<int>& lines) {
    AListBox& list = List();
    list.SetSel(-1, false);
    for (int i : lines) {
        list.SetSel(i, true);
    }
    UpdateButtons();
}

std::vector<BrowseLine> SearchBrowse::SelectedLines() const {
    std::vector<BrowseLine> out;
    const auto* list = dynamic_cast<const AListBox*>(Child(kList));
    if (list == nullptr) {
        return out;
    }
    for (int i : list->GetSelItems()) {
        out.push_back(ParseBrowseLine(LineData(list->LineAt(i)), external_));
    }
    return out;
}

void SearchBrowse::UpdateButtons() {
    const BrowseButtons b = BrowseButtonStates(external_, SelectedLines(), HeadingCorrectionAvailable());
    EnableControl(kShow, b.show);
    EnableControl(kExpand, b.expand);
    EnableControl(kSaveSet, b.saveSet);
    EnableControl(kCorrect, b.correct);
    EnableControl(kCorrectDisplay, b.correctDisplay);
    EnableControl(kBriefRecs, b.briefRecs);
    EnableControl(kRelink, b.relink);
    if (b.catalog >= 0) {
        EnableControl(kCatalog, b.catalog != 0);
    }
}

bool SearchBrowse::Guard(int id) {
    if (!IsEnabledControl(id)) {
        vorla::win::MessageBeep(0);
        return false;
    }
    return true;
}

bool SearchBrowse::Collect(BrowseSelection& selection, const char* tooMany, bool bibVariant) {
    const std::vector<BrowseLine> lines = SelectedLines();
    if (external_ && lines.size() > 1) {
        vorla::ShowMessage(this, "TooManySelectedHeadingsZ39", "");
        return false;
    }
    selection = CollectBrowseSelection(lines, bibVariant && includeBib_, external_);
    if (selection.cut) {
        vorla::ShowMessage(this, tooMany, "");
    }
    if (!selection.anyDocuments) {
        vorla::ShowMessage(this, "ScanNoDocuments", "");
        return false;
    }
    return true;
}

int SearchBrowse::MakeSet(const BrowseSelection& selection, bool bibVariant, ResultSetInfo& set,
                          RequestResult& result) {
    long setNumber = 0;
    vorla::BeginServerWait();
    const std::string& kind = selection.kind;
    if (kind == "Z39") {
        const std::string term = selection.terms.empty() ? std::string() : selection.terms.front();
        C1011Request::Instance().Execute(
            result, library_, base_, C1011Request::HeadingScanQuery(SelectedCode(), term), "L", "N", "SFIND");
        vorla::EndServerWait();
        set = C1011Request::Instance().CurrentSet();
        return result.status;
    }
    if (kind == "IND" || (kind == "ACC" && bibVariant && includeBib_)) {
        C1010Request& create = C1010Request::Instance();
        create.CreateSet(result, library_, base_, selection.numbers);
        setNumber = create.CreatedSet();
    } else if (kind == "W") {
        C1026Request& words = C1026Request::Instance();
        words.Execute(result, library_, base_, selection.numbers, C1020Request::Instance().IndexCode());
        setNumber = words.CreatedSet();
    } else {
        C1012Request& headings = C1012Request::Instance();
        headings.Execute(result, library_, base_, selection.numbers, false);
        setNumber = headings.CreatedSet();
    }
    if (result.status == 0) {
        C1011Request::Instance().LoadSet(result, library_, setNumber);
        set = C1011Request::Instance().CurrentSet();
    }
    vorla::EndServerWait();
    return result.status;
}

// --- Actions ------------------------------------------------------------------------------

void SearchBrowse::ShowSelected() {
    if (!Guard(kShow)) {
        return;
    }
    BrowseSelection selection;
    if (!Collect(selection, "TooManySelectedDocuments", true)) {
        return;
    }
    ResultSetInfo set;
    RequestResult result;
    const int status = MakeSet(selection, true, set, result);
    if (status == 0 && set.documentCount == 0 && selection.kind != "Z39") {
        vorla::ShowMessage(this, "ScanNoDocuments", "");
        return;
    }
    if (status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    if (selection.kind == "Z39" && set.listedCount == 0) {
        vorla::ShowMessage(this, "Z39ScanNoRelatedRecords", "s",
                           {selection.terms.empty() ? std::string() : selection.terms.front()});
        return;
    }
    if (pages_ != nullptr) {
        pages_->ShowSetInBrief(set);
    }
}

void SearchBrowse::SaveSet() {
    if (!Guard(kSaveSet)) {
        return;
    }
    BrowseSelection selection;
    if (!Collect(selection, "TooManySelectedDocuments", false)) {
        return;
    }
    ResultSetInfo set;
    RequestResult result;
    if (MakeSet(selection, false, set, result) != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    std::string name = set.description;
    if (RunPromptDialogEx(this, "SetName", name, 500, 0, false) != cmd::Ok) {
        return;
    }
    if (name != set.description) {
        vorla::BeginServerWait();
        C1018Request::Instance().Execute(result, library_, set.setNumber, "L", name);
        if (result.status == 0) {
            C1011Request::Instance().LoadSet(result, library_, set.setNumber);
            set = C1011Request::Instance().CurrentSet();
        }
        vorla::EndServerWait();
        if (result.status != 0) {
            vorla::ShowRequestError(this, result, true);
            return;
        }
    }
    if (pages_ != nullptr) {
        pages_->AddSetsToFind({set}, false);
    }
}

void SearchBrowse::ExpandSelected() {
    if (!Guard(kExpand)) {
        return;
    }
    const std::vector<BrowseLine> lines = SelectedLines();
    if (lines.size() > 1) {
        vorla::ShowMessage(this, "MultiRefferance", "");
        return;
    }
    if (lines.empty() || !lines.front().references) {
        vorla::ShowMessage(this, "NoRefferanceForHeadings", "");
        return;
    }
    SearchBrwExpand dialog(this, library_, base_, lines.front().headingNumber, true);
    if (dialog.LoadStatus() != 0) {
        return;
    }
    const int end = dialog.DoModal();
    if (end == SearchBrwExpand::kCatalogResult) {
        vorla::PushRecordToCatalog(this, dialog.RecordBase(), dialog.RecordNumber(), false);
    } else if (end == cmd::Ok) {
        if (BrowseSequence(dialog.JumpNumber()) == 0) {
            TakeReply(true);
        }
    }
    if (Window* list = Child(kList)) {
        list->SetFocus();
    }
}

void SearchBrowse::Correct() {
    if (!Guard(kCorrect)) {
        return;
    }
    const std::vector<BrowseLine> lines = SelectedLines();
    std::vector<long> numbers;
    bool documents = false;
    for (const BrowseLine& line : lines) {
        if (numbers.size() < kMaxBrowseSelection) {
            numbers.push_back(line.headingNumber);
        }
        documents = documents || line.documents;
    }
    if (!documents) {
        vorla::ShowMessage(this, "ScanNoDocuments", "");
        return;
    }
    if (std::any_of(lines.begin(), lines.end(), [](const BrowseLine& l) { return l.references; }) &&
        vorla::ShowMessage(this, "CorrectHeadingAuthority", "") != 1) {
        return;
    }
    const HeadingCorrectionRunner& run = GetHeadingCorrectionRunners().correct;
    std::string corrected;
    if (!run || run(this, library_, numbers, corrected) != 1) {
        return;
    }
    // The list keeps its lines when the new browse fails.
    const C1020Request& last = C1020Request::Instance();
    if (BrowseText(last.IndexCode(), corrected, "", last.IndexType()) == 0) {
        TakeReply(false);
    }
}

void SearchBrowse::CorrectDisplay() {
    if (!Guard(kCorrectDisplay)) {
        return;
    }
    const std::vector<BrowseLine> lines = SelectedLines();
    if (lines.size() != 1) {
        vorla::ShowMessage(this, "OnlySingleSelection", "");
        return;
    }
    const HeadingCorrectionRunner& run = GetHeadingCorrectionRunners().correctDisplay;
    std::string corrected;
    if (!run || run(this, library_, {lines.front().headingNumber}, corrected) != 1) {
        return;
    }
    const C1020Request& last = C1020Request::Instance();
    if (BrowseText(last.IndexCode(), WithoutBracketedPart(corrected), "", last.IndexType()) == 0) {
        TakeReply(false);
    }
}

void SearchBrowse::BriefRecs() {
    if (!Guard(kBriefRecs)) {
        return;
    }
    const std::vector<BrowseLine> lines = SelectedLines();
    if (lines.empty()) {
        return;
    }
    const long number[1] = {lines.front().headingNumber};
    RequestResult result;
    vorla::BeginServerWait();
    C1012Request& headings = C1012Request::Instance();
    headings.Execute(result, library_, base_, number, true);
    if (result.status == 0) {
        C1011Request::Instance().LoadSet(result, library_, headings.CreatedSet());
    }
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    if (pages_ != nullptr) {
        pages_->ShowHeadingSetInBrief(C1011Request::Instance().CurrentSet());
    }
}

void SearchBrowse::Relink() {
    if (!Guard(kRelink)) {
        return;
    }
    const std::vector<BrowseLine> lines = SelectedLines();
    if (lines.size() != 1) {
        vorla::ShowMessage(this, "OnlySingleSelection", "");
        return;
    }
    const BrowseLine& line = lines.front();
    if (line.relink == 'N') {
        vorla::ShowMessage(nullptr, "SearchRelinkWrongType", "");
        return;
    }
    std::vector<long> numbers;
    if (line.relink == 'X' || line.relink == 'Y') {
        numbers.push_back(line.headingNumber);
    }
    RequestResult result;
    vorla::BeginServerWait();
    C1029Request::Instance().Relink(result, library_, numbers, "");
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    const int status =
        numbers.empty() ? BrowseText(SelectedCode(), Request(), "") : BrowseSequence(numbers.front());
    if (status == 0) {
        TakeReply(true);
    }
    if (Window* list = Child(kList)) {
        list->SetFocus();
    }
}

void SearchBrowse::Catalog() {
    if (!Guard(kCatalog)) {
        return;
    }
    BrowseSelection selection;
    if (!Collect(selection, "ScanTooManyDocuments", true)) {
        return;
    }
    const std::string& kind = selection.kind;
    if (kind == "Z39") {
        return;
    }
    if (kind == "IND" || (kind == "ACC" && includeBib_)) {
        vorla::PushRecordListToCatalog(this, library_, selection.numbers);
        return;
    }
    RequestResult result;
    long setNumber = 0;
    vorla::BeginServerWait();
    if (kind == "W") {
        C1026Request::Instance().Execute(result, library_, base_, selection.numbers,
                                         C1020Request::Instance().IndexCode());
        setNumber = C1026Request::Instance().CreatedSet();
    } else {
        C1012Request::Instance().Execute(result, library_, base_, selection.numbers, false);
        setNumber = C1012Request::Instance().CreatedSet();
    }
    if (result.status == 0) {
        C1010Request::Instance().GetSet(result, library_, setNumber, 0);
    }
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    const std::vector<long>& documents = C1010Request::Instance().DocumentNumbers();
    if (documents.size() > kMaxBrowseSelection || C1010Request::Instance().ListCut()) {
        vorla::ShowMessage(this, "ScanTooManyDocuments", "");
        return;
    }
    if (documents.empty()) {
        vorla::ShowMessage(this, "ScanNoDocuments", "");
        return;
    }
    vorla::PushRecordListToCatalog(this, library_, documents);
}

/*
 * Runs four modal dialogs that show record data in lists and HTML panes and give the user's choice
 * back through a run function. Each constructor adds the controls, OnInitDialog anchors and fills
 * them, and OnCommand turns list, combo and button events into the next step. Three of the dialogs
 * ask the server through shared request instances, and paging reads the flags the last answer left
 * there, so it has to follow a first query. The status of an answer is tested before its data is
 * used. The callers' values change only when the dialog ends with OK.
 */
#include "catalog/editor/EditorDialogs.h"

#include <algorithm>
#include <cstdio>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AWebBrowser2.h"
#include "forms/ColumnSets.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"

namespace vorla::catalog {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using win::LResult;

namespace {

// Limit in bytes for the whole page, markup included, so the room left for the text depends on the
// length of the head and the tail.
constexpr std::size_t kMaxPage = 50000;

// Works byte by byte, which leaves UTF-8 intact because the replaced characters are all ASCII. One
// byte can grow to six ("&quot;"), so a size limit has to be applied to the result and not to the
// input.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "<br>"; break;
            default: out += c;
        }
    }
    return out;
}

// A setting that goes into the page's markup: letters, digits, blank, '-' and '_' only.
bool PlainSetting(std::string_view value) {
    // An empty value fails too, so callers fall back to their default. The cast is needed because
    // isalnum is undefined for a negative char, which bytes above 127 can be.
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
    });
}

// Empty text skips PlainTextPage and hands the browser an empty view. The page is a temporary that
// lives until the ShowText statement ends; holding it in a string_view variable first would leave
// that view dangling.
void ShowPage(ABaseDialog& dialog, int id, std::string_view text) {
    if (auto* browser = dynamic_cast<AWebBrowser2*>(dialog.GetControl(id, BDLG_WEB_BROWSER)))
        browser->ShowText(text.empty() ? std::string_view() : PlainTextPage(text));
}

void SetChecked(ABaseDialog& dialog, int id, bool on) {
    if (auto* button = dynamic_cast<win::Button*>(dialog.Item(id)))
        button->SetCheck(on ? 1 : 0);
}

// A missing control or one that is no button counts as off, and so does a check state other than
// 1.
bool IsChecked(ABaseDialog& dialog, int id) {
    auto* button = dynamic_cast<win::Button*>(dialog.Item(id));
    return button != nullptr && button->GetCheck() == 1;
}

// Null when the control is missing or of another type; callers test for it before they touch the
// list.
AListBox* ListOf(ABaseDialog& dialog, int id) {
    return dynamic_cast<AListBox*>(dialog.GetControl(id, BDLG_ALISTBOX));
}

// A one-value line of a column set, its header set on the list first.
std::string ColumnLine(std::string_view set, const std::string& value) {
    // The value is stored under the tag 'L', and the same tag is passed to BuildColumnLine.
    // SetColumnHeader uses it as well, so header and lines of one set match.
    TaggedStringList values;
    values.Add('L', value);
    return BuildColumnLine(values, set, 'L');
}

// Builds the header from the column set alone, with an empty value list.
void SetColumnHeader(AListBox& list, std::string_view set) {
    TaggedStringList none;
    list.SetHeaderFormat(BuildColumnHeader(none, set, 'L'));
}

void EnableOk(ABaseDialog& dialog, bool on) {
    if (win::Window* ok = dialog.Item(cmd::Ok))
        ok->Enable(on);
}

}  // namespace

// Reads the settings, replaces unusable ones by defaults, then fits the escaped text between a
// fixed head and tail. When the page is too long only the body gives way, so the closing tags are
// there in a cut page too.
std::string PlainTextPage(std::string_view text) {
    if (text.empty())
        return {};
    std::string charset, font;
    ReadCommonSetting("PlainTextPrintout", "CharsetU", "utf-8", charset, 51, 1, 0);
    ReadCommonSetting("PlainTextPrintout", "FontU01", "16Courier New", font, 100, 1, 0);
    // The page is written in UTF-8; it declares no other charset.
    if (!PlainSetting(charset) || (charset != "utf-8" && charset != "UTF-8"))
        charset = "utf-8";
    // The setting holds a two-digit size followed directly by the family: "16Courier New" gives 16
    // and "Courier New". With fewer than three characters there is no family, and both defaults
    // stay.
    int size = 16;
    std::string family = "Courier New";
    if (font.size() >= 3) {
        size = std::atoi(font.substr(0, 2).c_str());
        // atoi gives 0 for text that does not start with a number, so such a setting ends up at 16
        // as well.
        if (size <= 0)
            size = 16;
        family = font.substr(2);
    }
    // The family goes inside a quoted CSS string in the head; a quote or an angle bracket in it
    // would end that string or the style element.
    if (!PlainSetting(family))
        family = "Courier New";
    std::string page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
                       "\"><style type=\"text/css\">pre { background: white; font-family: \"" + family +
                       "\"; font-size: " + std::to_string(size) + "; color: black; }</style></head><body><pre>";
    const std::string tail = "</pre></body></html>";
    // Escaping comes before the length test because it lengthens the text. It also means that a
    // cut can fall inside an entity or a tag, which the two steps after it repair.
    std::string body = Escaped(text);
    if (page.size() + body.size() + tail.size() > kMaxPage)
        body = CutToWholeCharacter(body, kMaxPage - page.size() - tail.size());
    // An entity is never left half.
    if (const auto amp = body.rfind('&'); amp != std::string::npos && body.find(';', amp) == std::string::npos)
        body.resize(amp);
    // The only '<' left in the body comes from a "<br>" made out of a line end, since the text's
    // own are "&lt;" by now. A body cut to "abc<b" becomes "abc".
    if (const auto lt = body.rfind('<'); lt != std::string::npos && body.find('>', lt) == std::string::npos)
        body.resize(lt);
    return page + body + tail;
}

// --- FieldValuesDialog ----------------------------------------------------------------------------

FieldValuesDialog::FieldValuesDialog(win::Window* parent, const std::string& base, const std::string& tableName,
                                     const std::string& startText, std::string& result, std::size_t resultSize)
    : ABaseDialog(parent, "FieldValues", (RegisterEditorPaneTemplates(), kTemplate)),
      base_(base.substr(0, 5)),
      table_(tableName),
      start_(startText),
      result_(result),
      resultSize_(resultSize) {
    AddStatic(kStartLabel);
    AddReturnEdit(kStart, 50);  // Enter asks again from the start text
    AddGroupBox(kSortFrame);
    AddRadioButton(kByValue);
    AddRadioButton(kByDescription);
    AddListBox(kList);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kSeparator);
}

// The start text has to be in its field before the first query, because Query reads it from there.
// When that query fails, Query has already shown the error and ended the dialog.
bool FieldValuesDialog::OnInitDialog() {
    using namespace anchor;
    for (int id : {kStartLabel, kSortFrame, kByValue, kByDescription}) AnchorControl(*this, id, 5);
    AnchorControl(*this, kStart, 7);
    AnchorControl(*this, cmd::Ok, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kList, 15);
    AnchorControl(*this, kSeparator, 14);
    const bool r = ABaseDialog::OnInitDialog();
    SetChecked(*this, kByValue, true);
    SetChecked(*this, kByDescription, false);
    SetItemText(kStart, start_);
    C0228Request::Instance().Reset();
    if (!Query(true))
        return false;
    return r;
}

// Tells the list in which directions it may ask for more: 1 both ways, 2 only before, 3 only
// after, 4 neither. It has to run after each successful answer, as the flags belong to the last
// one.
void FieldValuesDialog::SetScrollMode() {
    const C0228Request& request = C0228Request::Instance();
    if (AListBox* list = ListOf(*this, kList))
        list->SetListMode(request.MoreAfter() ? (request.MoreBefore() ? 1 : 3) : (request.MoreBefore() ? 2 : 4));
}

// Fills the list afresh from the start text. A failure while opening ends the dialog; later on it
// only shows the error, and the user can try another start text or order.
bool FieldValuesDialog::Query(bool opening) {
    AListBox* list = ListOf(*this, kList);
    if (list == nullptr)
        return false;
    C0228Request& request = C0228Request::Instance();
    request.Reset();
    // The field wins over the text given to the constructor, so what the user typed is used when
    // Enter asks again.
    std::string start = Item(kStart) != nullptr ? Item(kStart)->Text() : start_;
    if (start.size() > 2001)
        start.resize(2001);
    requests::RequestResult result;
    BeginServerWait();
    request.Get(result, base_, order_, table_, start, PageDirection::Forward);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        if (opening)
            EndDialog(cmd::Cancel);
        return false;
    }
    // The old lines go only once the answer is known to be good, so after a failed query the list
    // still shows what it had.
    list->FreeLines();
    const requests::KeptList& lines = request.Lines();
    if (lines.Lines() > 0) {
        list->SetHeaderFormat(lines.Line(0));
        for (std::size_t i = 1; i < lines.Lines(); ++i) list->AddLine(lines.Line(i));
    }
    SetItemText(kStart, request.StartText());
    if (list->LineCount() > 0)
        list->SetCurSel(0);
    // OK would have nothing to return from an empty list, so it is off until a query brings lines.
    EnableOk(*this, list->LineCount() > 0);
    SetScrollMode();
    return true;
}

// Adds a page at either end of the list. Unlike Query it does not reset the request and passes no
// start text, since it continues from the answer the request holds. Nothing happens when that
// answer reported no more lines in the wanted direction.
void FieldValuesDialog::Page(bool forward) {
    AListBox* list = ListOf(*this, kList);
    C0228Request& request = C0228Request::Instance();
    if (list == nullptr || (forward ? !request.MoreAfter() : !request.MoreBefore()))
        return;
    // Remembered before lines are put in front, because they shift the position of the selected
    // line.
    const int selected = list->GetCurSel();
    requests::RequestResult result;
    BeginServerWait();
    request.Get(result, base_, order_, table_, "", forward ? PageDirection::Forward : PageDirection::Backward);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const requests::KeptList& lines = request.Lines();
    int added = 0;
    if (forward) {
        // The first line of a further page is the last one shown already.
        for (std::size_t i = 2; i < lines.Lines(); ++i) list->AddLine(lines.Line(i));
    } else {
        for (std::size_t i = lines.Lines(); i-- > 1;) {
            list->InsertLine(lines.Line(i), 0);
            ++added;
        }
    }
    if (selected >= 0)
        list->SetCurSel(selected + added);
    SetScrollMode();
}

// Also reached by a double click. Without a selected line the dialog stays open.
void FieldValuesDialog::OnOK() {
    AListBox* list = ListOf(*this, kList);
    if (list == nullptr || list->GetCurSel() < 0)
        return;
    std::string line = list->LineAt(list->GetCurSel());
    // Never more than the caller's buffer holds.
    if (resultSize_ > 0 && line.size() > resultSize_ - 1)
        line = CutToWholeCharacter(line, resultSize_ - 1);
    // The caller's string is written here and nowhere else, so it stays as it was after Cancel.
    result_ = line;
    EndDialog(cmd::Ok);
}

bool FieldValuesDialog::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    if (id == kList && code == win::notify::ListDblClick) {
        OnOK();
        return true;
    }
    if (id == kList && (code == kListWantsMoreAfter || code == kListWantsMoreBefore)) {
        Page(code == kListWantsMoreAfter);
        return true;
    }
    // Enter in the start field asks again. The event counts as handled even when the query fails.
    if (id == kStart && code == win::notify::ValueTaken) {
        Query(false);
        return true;
    }
    if ((id == kByValue || id == kByDescription) && (code == win::notify::Clicked || code == win::notify::ValueTaken)) {
        const bool checked = IsChecked(*this, id);
        // Works whichever button reports and whether it went on or off: "by value" on and "by
        // description" off both give VALUE, the two other cases give DESCR.
        order_ = (id == kByValue) == checked ? "VALUE" : "DESCR";
        // A new order starts from the top.
        SetItemText(kStart, "");
        Query(false);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// The value serves as start text and as result. A separate string takes the choice, so a cancelled
// dialog leaves the value alone. The size 2002 allows 2001 bytes, the same length Query accepts as
// start text.
int RunFieldValuesDialog(win::Window* parent, const std::string& base, const std::string& table, std::string& value) {
    std::string chosen;
    FieldValuesDialog dialog(parent, base, table, value, chosen, 2002);
    const int answer = dialog.DoModal();
    if (answer == cmd::Ok)
        value = chosen;
    return answer;
}

// --- RecordHistoryDialog --------------------------------------------------------------------------

RecordHistoryDialog::RecordHistoryDialog(win::Window* parent, const std::string& base, long number)
    : ABaseDialog(parent, "RecordHistory", (RegisterEditorPaneTemplates(), kTemplate)),
      base_(base.substr(0, 5)),
      number_(number) {
    // The last sort order is read here and written back by the destructor, so it carries over to
    // the next dialog.
    ReadProgramGuiSysSetting("RecordHistory", "SortType", "DATE-TIME", sortType_, 21, 1, 0);
    AddStatic(kSortLabel);
    AddExpandCombo(kSort, base_.c_str(), "REC-HISTORY-SORT", "", 0, 0);
    AddListBox(kList);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kSeparator);
}

// Saves the order however the dialog was closed; Cancel does not discard it.
RecordHistoryDialog::~RecordHistoryDialog() {
    WriteProgramGuiSysSetting("RecordHistory", "SortType", sortType_);
}

bool RecordHistoryDialog::OnInitDialog() {
    AnchorControl(*this, kSortLabel, 5);
    AnchorControl(*this, kSort, 5);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kList, 15);
    AnchorControl(*this, kSeparator, 14);
    const bool r = ABaseDialog::OnInitDialog();
    // The combo is set to the stored order before Load fetches the first page.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(kSort, BDLG_EXPAND_COMBO)))
        combo->SelectCodeOrFirst(sortType_);
    if (!Load())
        return false;
    return r;
}

// Starts over from position 0 and is used for opening as well as for a new sort order. Unlike the
// field values dialog, it empties the list before asking and ends the dialog on a failure in both
// cases.
bool RecordHistoryDialog::Load() {
    AListBox* list = ListOf(*this, kList);
    if (list == nullptr)
        return false;
    list->FreeLines();
    C0227Request& request = C0227Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, base_, number_, sortType_, 0);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(cmd::Cancel);
        return false;
    }
    const requests::KeptList& lines = request.Lines();
    if (lines.Lines() > 0) {
        list->SetHeaderFormat(lines.Line(0));
        for (std::size_t i = 1; i < lines.Lines(); ++i) list->AddLine(lines.Line(i));
    }
    // The key for the next page comes out of this answer and is handed back by NextPage.
    nextPosition_ = request.GetRecord().pageKey;
    // History is paged forward only, so just two modes occur: 3 when more lines follow and 4 when
    // the list is complete.
    list->SetListMode(request.More() ? 3 : 4);
    if (list->LineCount() > 0)
        list->SetCurSel(0);
    return true;
}

// Appends the following page. The position moves on only after a good answer, so a failed request
// leaves it where it was.
void RecordHistoryDialog::NextPage() {
    AListBox* list = ListOf(*this, kList);
    C0227Request& request = C0227Request::Instance();
    if (list == nullptr || !request.More())
        return;
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, base_, number_, sortType_, nextPosition_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const requests::KeptList& lines = request.Lines();
    for (std::size_t i = 1; i < lines.Lines(); ++i) list->AddLine(lines.Line(i));
    nextPosition_ = request.GetRecord().pageKey;
    list->SetListMode(request.More() ? 3 : 4);
}

bool RecordHistoryDialog::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    // Without a base or a record number there is nothing to ask for, and the event goes on to the
    // base class.
    if (id == kSort && code == win::notify::ComboSelChange && !base_.empty() && number_ != 0) {
        if (auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(kSort, BDLG_EXPAND_COMBO))) {
            // This name hides the notification code of the same name inside the block. An empty
            // code keeps the order used so far.
            const std::string code = combo->SelectedCode();
            if (!code.empty())
                sortType_ = code.substr(0, 20);
        }
        Load();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        NextPage();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunRecordHistoryDialog(win::Window* parent, const std::string& base, long number) {
    RecordHistoryDialog dialog(parent, base, number);
    return dialog.DoModal();
}

// --- RemoteRecordDialog ---------------------------------------------------------------------------

RemoteRecordDialog::RemoteRecordDialog(win::Window* parent, int mode, CatalogDocument* document,
                                       char checkDuplicates, const std::string& recordText,
                                       const std::string& catalogueCode)
    : ABaseDialog(parent, "RemoteRecord", (RegisterEditorPaneTemplates(), kTemplate)),
      mode_(mode),
      document_(document),
      checkDuplicates_(checkDuplicates == '1'),
      text_(recordText),
      code_(catalogueCode) {
    AddStatic(kCatalogLabel);
    AddListBox(kCatalogs);
    AddStatic(kRecordLabel);
    AddBrowser(kRecord);
    AddCheckBox(kCheckDuplicate);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kSeparator);
}

bool RemoteRecordDialog::OnInitDialog() {
    AnchorControl(*this, cmd::Ok, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kCatalogs, 7);
    AnchorControl(*this, kRecord, 15);
    AnchorControl(*this, kCheckDuplicate, 11);
    AnchorControl(*this, kCatalogLabel, 5);
    AnchorControl(*this, kRecordLabel, 5);
    AnchorControl(*this, kSeparator, 14);
    const bool r = ABaseDialog::OnInitDialog();
    AListBox* list = ListOf(*this, kCatalogs);
    if (list != nullptr && document_ != nullptr) {
        SetColumnHeader(*list, "CAT_REMOTE_DB_LIST");
        const std::vector<RemoteCatalogEntry>& entries = document_->RemoteCatalogs();
        // All catalogues are listed in the document's order. OnCatalogueChosen uses the list
        // position as an index into the same entries, so sorting or filtering here would select
        // the wrong catalogue.
        if (mode_ == 1) {
            for (const RemoteCatalogEntry& e : entries) list->AddLine(ColumnLine("CAT_REMOTE_DB_LIST", e.name));
        } else {
            // Outside mode 1 a single line shows the given catalogue: its name when the code is
            // known, otherwise the code itself.
            std::string shown = code_;
            for (const RemoteCatalogEntry& e : entries)
                if (e.code == code_)
                    shown = e.name;
            list->AddLine(ColumnLine("CAT_REMOTE_DB_LIST", shown));
        }
        list->SetGrayed(mode_ == 2 || list->LineCount() == 1);
    }
    ShowRecord();
    // The box is visible only when a duplicate check is asked for. Its state is set even when
    // hidden, because OnOK reads it in either case.
    if (win::Window* check = Item(kCheckDuplicate)) {
        SetChecked(*this, kCheckDuplicate, checkDuplicates_);
        check->Show(checkDuplicates_);
    }
    // A single catalogue is greyed and so cannot be chosen: it is the choice, and the
    // record as it goes there is asked for at once (else OK could never be given).
    if (mode_ == 1 && text_.empty() && list != nullptr && list->LineCount() == 1) {
        // OnCatalogueChosen takes the catalogue from the list's selection, so this has to come
        // first.
        list->SetCurSel(0);
        OnCatalogueChosen();
    }
    return r;
}

void RemoteRecordDialog::ShowRecord() {
    ShowPage(*this, kRecord, text_);
    EnableOk(*this, !text_.empty());
}

// Fetches the record as converted for the selected catalogue and replaces the text, the duplicate
// flag and the state of OK. An index outside the document's entries is ignored.
void RemoteRecordDialog::OnCatalogueChosen() {
    AListBox* list = ListOf(*this, kCatalogs);
    if (list == nullptr || document_ == nullptr)
        return;
    const int index = list->GetCurSel();
    const auto& entries = document_->RemoteCatalogs();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return;
    code_ = entries[static_cast<std::size_t>(index)].code;
    std::string base;
    const long number = document_->GetBaseAndNumber(base);
    C0214Request& request = C0214Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Insert(result, base, code_, number);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        // The text of the catalogue chosen before must not remain next to the new code, so the
        // pane is emptied and OK is turned off until a request succeeds.
        text_.clear();
        ShowPage(*this, kRecord, "");
        EnableOk(*this, false);
        return;
    }
    text_ = request.ConvertedText();
    // The answer decides about the duplicate check from here on and overrides what the caller or
    // the user had set.
    checkDuplicates_ = request.ConvertedFlag() == '1';
    SetChecked(*this, kCheckDuplicate, checkDuplicates_);
    if (win::Window* check = Item(kCheckDuplicate))
        check->Show(checkDuplicates_);
    ShowRecord();
    // ShowRecord turns OK off for an empty text; after a successful answer it is on regardless.
    EnableOk(*this, true);
}

// Takes over the user's last setting of the box. A hidden box was set to off, so it yields false.
void RemoteRecordDialog::OnOK() {
    checkDuplicates_ = IsChecked(*this, kCheckDuplicate);
    EndDialog(cmd::Ok);
}

bool RemoteRecordDialog::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    if (id == kCatalogs && code == win::notify::ListSelChange) {
        OnCatalogueChosen();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// The code and the duplicate flag are written back only on OK; the code goes in as the preset and
// comes out as the choice.
int RunRemoteRecordDialog(win::Window* parent, int mode, CatalogDocument* document, char checkDuplicates,
                          const std::string& recordText, std::string& catalogueCode, bool& checkDuplicatesOut) {
    RemoteRecordDialog dialog(parent, mode, document, checkDuplicates, recordText, catalogueCode);
    const int answer = dialog.DoModal();
    if (answer == cmd::Ok) {
        dialog.GetCatalogueCode(catalogueCode);
        checkDuplicatesOut = dialog.CheckDuplicates();
    }
    return answer;
}

// --- SimilarRecordDialog --------------------------------------------------------------------------

SimilarRecordDialog::SimilarRecordDialog(win::Window* parent, const std::string& answerText)
    : ABaseDialog(parent, "SimilarRecord", (RegisterEditorPaneTemplates(), kTemplate)), answer_(answerText) {
    AddStatic(kListLabel);
    AddListBox(kList);
    AddStatic(kRecordLabel);
    AddBrowser(kRecord);
    AddButton(cmd::Ok);
    AddButton(kDirectButton);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kSeparator);
    constexpr std::string_view kLead = "SIMILAR_RECORDS ";
    // Reads the number behind the lead word: "SIMILAR_RECORDS 3" gives 3. Without a number the
    // count is 0, and the clamp bounds how many lines the list can get. An answer that starts
    // differently keeps the count at 0.
    if (answer_.compare(0, kLead.size(), kLead) == 0)
        count_ = std::clamp(std::atoi(answer_.c_str() + kLead.size()), 0, 10000);
}

bool SimilarRecordDialog::OnInitDialog() {
    AnchorControl(*this, cmd::Ok, 6);
    AnchorControl(*this, kDirectButton, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kList, 7);
    AnchorControl(*this, kRecord, 15);
    AnchorControl(*this, kListLabel, 5);
    AnchorControl(*this, kRecordLabel, 5);
    AnchorControl(*this, kSeparator, 14);
    const bool r = ABaseDialog::OnInitDialog();
    if (AListBox* list = ListOf(*this, kList)) {
        SetColumnHeader(*list, "CAT_SIMILAR_REC_LIST");
        // The lines read "1/3", "2/3", "3/3" for three records. Line i stands at list position i -
        // 1, which OnCommand turns back into the record number.
        for (int i = 1; i <= count_; ++i)
            list->AddLine(ColumnLine("CAT_SIMILAR_REC_LIST", std::to_string(i) + "/" + std::to_string(count_)));
        list->SetGrayed(list->LineCount() == 1);
        if (list->LineCount() > 0)
            list->SetCurSel(0);
    }
    // Called directly so that the first record is in the pane when the dialog opens, without
    // waiting for a selection event.
    ShowRecord(1);
    return r;
}

// Cuts record k out of the answer, from behind its marker line to the next marker or to the end.
// In "RECORD #1\nabc\nRECORD #2\nxyz" record 1 is "abc\n" and record 2 is "xyz". An unknown number
// gives an empty record and turns OK off.
void SimilarRecordDialog::ShowRecord(int k) {
    record_.clear();
    // The line end belongs to the marker; without it the search for #1 would also match #10.
    const std::string marker = "RECORD #" + std::to_string(k) + "\n";
    const std::string next = "RECORD #" + std::to_string(k + 1) + "\n";
    if (const std::size_t at = answer_.find(marker); k >= 1 && at != std::string::npos) {
        const std::size_t start = at + marker.size();
        const std::size_t end = answer_.find(next, start);
        record_ = answer_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    ShowPage(*this, kRecord, record_);
    EnableOk(*this, !record_.empty());
}

void SimilarRecordDialog::GetRecordText(std::string& buffer, std::size_t size) const {
    // The test for 0 keeps size - 1 from wrapping round to a huge limit.
    buffer = size > 0 ? CutToWholeCharacter(record_, size - 1) : std::string();
}

bool SimilarRecordDialog::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        // Without a selection the position is -1, so record 0 is asked for, which empties the
        // pane.
        if (AListBox* list = ListOf(*this, kList))
            ShowRecord(list->GetCurSel() + 1);
        return true;
    }
    // Ends the dialog with a code of its own, so the caller can tell it from OK and Cancel. It
    // needs no record text; only OK depends on that.
    if (id == kDirectButton && code == win::notify::Clicked) {
        EndDialog(kDirect);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// The record, at most 50000 bytes, is written on OK only. After Cancel or "Direct" the caller's
// string is unchanged.
int RunSimilarRecordDialog(win::Window* parent, const std::string& answerText, std::string& record) {
    SimilarRecordDialog dialog(parent, answerText);
    const int answer = dialog.DoModal();
    if (answer == cmd::Ok)
        dialog.GetRecordText(record, 50001);
    return answer;
}

}  // namespace vorla::catalog

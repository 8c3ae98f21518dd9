/*
 * Keeps two lists, captions on screen 0 and levels on screen 1, for the session's current title
 * or, when copy_ is set, its current subscription copy. RefreshForm() loads both lists from the
 * server through the shared request objects; a selection change then parses the line's key into
 * caption_ or level_, sets the buttons and passes the key to the linked form, but only for the
 * list whose page is showing. Adding and duplicating disable this view while the form works, and
 * ReturnFromLevelX() or ReturnFromCaption() enables it again. Both put the focus back; without
 * Cancel they first reload at the entry given.
 */
#include <memory>
#include <string>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientPush.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/ChoiceDialogs.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/serials/PatternForms.h"
#include "murek/serials/SerialForms.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

// --- Line keys ---------------------------------------------------------------------------------

CaptionKey ParseCaptionKey(std::string_view line) {
    // A line shorter than the key cannot be cut into its fields, so the cleared key comes back.
    // Its document is 0, which the selection handlers read as no entry.
    if (line.size() < static_cast<std::size_t>(C0319Request::kLineKeyLength))
        return {};
    // A string_view need not end in a null character, so the text is copied before the parser gets
    // a C string.
    const std::string text(line);
    PatternLine parsed;
    ParsePatternLine(parsed, text.c_str());
    // The braces fill CaptionKey by position; a change in the order of its members must be made
    // here too.
    return {parsed.text0, parsed.number5, parsed.text14, parsed.text19, parsed.number20, parsed.number29};
}

LevelXKey ParseLevelXKey(std::string_view line) {
    // Same rule as for captions, but measured against the level request's own key length.
    if (line.size() < static_cast<std::size_t>(C0329Request::kLineKeyLength))
        return {};
    const std::string text(line);
    SubscriptionPatternLine parsed;
    ParseSubscriptionPatternLine(parsed, text.c_str());
    return {parsed.text0, parsed.number5, parsed.text14, parsed.text19, parsed.text24, parsed.number25,
            parsed.number34};
}

namespace {

// The session may be absent. Library() then gives an empty string and the numbers give 0, the
// values that HasRecord() and RefreshForm() test for.
const AcquisitionsSession* Session() { return GetAcquisitionsSession(); }
std::string Library() { return Session() != nullptr ? Session()->Library() : std::string(); }
long Title() { return Session() != nullptr ? Session()->SerialDocument() : 0; }
long CopySequence() { return Session() != nullptr ? Session()->SubscriptionSequence() : 0; }
long CopyNumber() { return Session() != nullptr ? Session()->SubscriptionKey() : 0; }

}  // namespace

// --- PatternList -------------------------------------------------------------------------------

PatternList::PatternList() : PatternList(false) {}

// The comma expression registers the templates before the base class receives the template id.
// Title and copy use the same template and differ in the name and in copy_.
PatternList::PatternList(bool copy)
    : ABaseFormView(copy ? "PatternListSubscr" : "PatternList", (RegisterSerialTemplates(), kTemplate)), copy_(copy) {
    AddTabCtrl(kTabs, 2);
    AddListBox(kCaptions, false, true);
    AddListBox(kLevels, false, true);
    for (int id : {kAddCaption, kDuplicateCaption, kEditCaption, kRefreshCaptions, kDeleteLevel, kAddLevel,
                   kDuplicateLevel, kEditLevel, kRefreshLevels})
        AddButton(id);
}

// The lists were given pointers to the shared request objects, which outlive this view, so the
// link is cut here. A missing child gives a null cast and is passed over.
PatternList::~PatternList() {
    for (int id : {kCaptions, kLevels})
        if (auto* list = dynamic_cast<AListBox*>(Child(id)))
            list->SetOwnerData(nullptr);
}

const win::MessageMap& PatternList::ClassMessageMap() {
    // Built once on first use and chained to the base class map, so messages not listed here still
    // find their base handlers.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &PatternList::OnTabSelected)}};
    return map;
}

win::LResult PatternList::OnTabSelected(win::WParam page, win::LParam) {
    OnPageSelected(static_cast<int>(page));
    return 0;
}

AListBox& PatternList::CaptionList() { return static_cast<AListBox&>(*GetControl(kCaptions, BDLG_ALISTBOX)); }
AListBox& PatternList::LevelList() { return static_cast<AListBox&>(*GetControl(kLevels, BDLG_ALISTBOX)); }

void PatternList::AddToResizer() {
    for (int id : {kTabs, kCaptions, kLevels}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kAddCaption, kDuplicateCaption, kEditCaption, kRefreshCaptions, kDeleteLevel, kAddLevel,
                   kDuplicateLevel, kEditLevel, kRefreshLevels})
        Resizer().AddControl(Child(id), 6, id);
}

void PatternList::OnInitialUpdate() {
    // Read before the base call, because the set-up below must run only on the first update.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {kCaptions, kAddCaption, kDuplicateCaption, kEditCaption, kRefreshCaptions})
        SetControlScreen(id, 0);
    for (int id : {kLevels, kDeleteLevel, kAddLevel, kDuplicateLevel, kEditLevel, kRefreshLevels})
        SetControlScreen(id, 1);
    // The owner data is the same request object that the load methods fill, one for each list.
    CaptionList().SetOwnerData(&C0319Request::Instance());
    LevelList().SetOwnerData(&C0329Request::Instance());
    // Any first screen other than 1 falls back to the captions, so page_ holds 0 or 1 from here
    // on.
    page_ = FirstScreen() == 1 ? 1 : 0;
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(page_);
    else
        ShowScreen(page_);
}

// Both a library and a title are needed; without a session both tests fail.
bool PatternList::HasRecord() const { return !Library().empty() && Title() != 0; }

// Reloads both lists from their beginning. A copy needs its sequence as well as its number,
// otherwise the view is emptied and disabled. Captions go first; if they fail, the levels are not
// requested at all.
void PatternList::RefreshForm() {
    SetFormEnabled(1);
    if (!HasRecord() || (copy_ && (CopySequence() == 0 || CopyNumber() == 0))) {
        ClearLists();
        return;
    }
    if (LoadCaptionList() != 0) {
        // The levels of before are not of this title either.
        ClearList(LevelList(), false);
        return;
    }
    ShowCaptionList();
    if (LoadLevelXList() == 0)
        ShowList();
}

// Loads the first page from `at`, or from the start without it, and returns 0 on success. The
// caller then has to call ShowCaptionList(); on failure the list has already been emptied here.
int PatternList::LoadCaptionList(const CaptionKey* at) {
    auto& request = C0319Request::Instance();
    bool fits = copy_ ? request.SetSubscInput(Library(), "", "", Title(), CopySequence(), CopyNumber())
                      : request.SetInput(Library(), "", "", Title());
    // SetPosition() stands on the left of && so that it runs even when the input did not fit. The
    // other branch blanks the position, since the shared request may still hold one from an
    // earlier load.
    if (at != nullptr)
        fits = request.SetPosition(at->library, at->document, at->tag, at->link) && fits;
    else
        request.SetPosition("", 0, "", 0);
    const int status = search::LoadFirstPage(*this, request, fits);
    if (status != 0)
        ClearList(CaptionList(), true);
    return status;
}

// Works like LoadCaptionList(), but the position also takes the type and the copy. The two tags of
// the key play no part in it.
int PatternList::LoadLevelXList(const LevelXKey* at) {
    auto& request = C0329Request::Instance();
    bool fits = copy_ ? request.SetSubscInput(Library(), "", "", Title(), CopySequence(), CopyNumber())
                      : request.SetInput(Library(), "", "", Title());
    if (at != nullptr)
        fits = request.SetPosition(at->library, at->document, at->type, at->link, at->copy) && fits;
    else
        request.SetPosition("", 0, "", 0, 0);
    const int status = search::LoadFirstPage(*this, request, fits);
    if (status != 0)
        ClearList(LevelList(), false);
    return status;
}

void PatternList::ClearList(AListBox& list, bool captions) {
    // After a failed load the lines of before may be of another title or library: a
    // duplicate, edit or deletion would act on them.
    list.ResetEmptyLines(0, true);
    // Running the selection handler on the emptied list clears the stored key, turns off the
    // buttons that need a line and, on the visible page, clears the form.
    if (captions)
        OnCaptionSelChange();
    else
        OnLevelXSelChange();
}

void PatternList::ShowCaptionList() {
    auto& request = C0319Request::Instance();
    // Lines of pages not fetched yet are placeholders; SelectedKeyText() fetches such a page once
    // its line is selected.
    search::ShowLoadedList(CaptionList(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    OnCaptionSelChange();
}

void PatternList::ShowList() {
    auto& request = C0329Request::Instance();
    search::ShowLoadedList(LevelList(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    OnLevelXSelChange();
}

// Clears the keys directly and not through the selection handlers, since those would turn Add and
// Refresh on again.
void PatternList::ClearLists() {
    CaptionList().ResetEmptyLines(0, true);
    LevelList().ResetEmptyLines(0, true);
    caption_ = {};
    level_ = {};
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

namespace {

// The key text of the selected line; false when there is no real line to read (none
// selected, or a placeholder whose page could not be fetched).
bool SelectedKeyText(const win::Window* owner, AListBox& list, std::string& key) {
    const int index = list.GetCurSel();
    if (index < 0)
        return false;
    // The page behind a placeholder must be fetched before the key is read, because the
    // placeholder's own text holds no key.
    if (search::IsPlaceholderSelected(list, index) && !search::LoadPlaceholderPages(owner, list, {index}))
        return false;
    key = search::LineKeyText(list, index);
    return true;
}

}  // namespace

// Add and Refresh stay available on an empty list; Duplicate and Edit need a selected line. The
// form is touched only while page_ is 0, so reloading captions behind the level page does not
// replace the level shown.
void PatternList::OnCaptionSelChange() {
    AListBox& list = CaptionList();
    std::string key;
    caption_ = SelectedKeyText(this, list, key) ? ParseCaptionKey(key) : CaptionKey{};
    EnableChild(*this, kAddCaption, true);
    EnableChild(*this, kRefreshCaptions, true);
    const bool line = list.LineCount() > 0 && list.GetCurSel() >= 0;
    EnableChild(*this, kDuplicateCaption, line);
    EnableChild(*this, kEditCaption, line);
    if (form_ != nullptr && page_ == 0) {
        if (caption_.document != 0)
            form_->ShowCaption(caption_);
        else
            form_->ClearForm();
    }
}

// The counterpart for levels, which touches the form only while page_ is 1.
void PatternList::OnLevelXSelChange() {
    AListBox& list = LevelList();
    std::string key;
    level_ = SelectedKeyText(this, list, key) ? ParseLevelXKey(key) : LevelXKey{};
    EnableChild(*this, kAddLevel, true);
    EnableChild(*this, kRefreshLevels, true);
    const bool line = list.LineCount() > 0 && list.GetCurSel() >= 0;
    for (int id : {kDuplicateLevel, kDeleteLevel, kEditLevel}) EnableChild(*this, id, line);
    if (form_ != nullptr && page_ == 1) {
        if (level_.document != 0)
            form_->ShowLevelX(level_);
        else
            form_->ClearForm();
    }
}

// Stores the page first, because the handlers called below compare page_ before they show anything
// in the form. Other page numbers leave it unchanged.
void PatternList::OnPageSelected(int page) {
    if (page == 0 || page == 1)
        page_ = page;
    if (!HasRecord()) {
        ClearLists();
        return;
    }
    if (page == 0)
        OnCaptionSelChange();
    else if (page == 1)
        OnLevelXSelChange();
}

// The dialog's constructor reports through `status`. With kTaken the record is accepted and no
// dialog opens; with kShow the user chooses, and leaving by anything but Ok ends the command.
bool PatternList::ChooseRecord(bool level, std::string& library, long& document) {
    int status = 0;
    std::unique_ptr<GetPatternLinkDialog> dialog;
    if (copy_)
        dialog = std::make_unique<GetPatternLinkDialog>(this, Library(), Title(), CopySequence(), CopyNumber(), level,
                                                        &library, &document, &status);
    else
        dialog = std::make_unique<GetPatternLinkDialog>(this, Library(), Title(), level, &library, &document, &status);
    if (status == GetPatternLinkDialog::kTaken)
        return true;
    if (status != GetPatternLinkDialog::kShow)
        return false;  // reported by the dialog
    return dialog->DoModal() == win::cmd::Ok;
}

void PatternList::OnAddLevelX() {
    if (!ControlUsable(*this, kAddLevel))
        return;
    const std::string library = Library();
    std::string kind;
    // The kind is asked for titles only. For a copy it stays empty, so none of the comparisons
    // with it below can match.
    if (!copy_) {
        auto& request = C0322Request::Instance();
        RequestResult out;
        BeginServerWait();
        request.Execute(out, library, Title());
        EndServerWait();
        // A failed answer leaves another title's kind in the request: never compare it.
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        kind = request.Code();
        if (kind == "Z12" && ShowMessage(this, "PatternWithScheduleConfirm", "") == 2)
            return;
    }
    // Only library and document are filled by the choice; the other key fields stay blank for the
    // new entry.
    LevelXKey key;
    if (!ChooseRecord(true, key.library, key.document))
        return;
    if (form_ == nullptr)
        return;
    // With kind "ADM" the question comes when the chosen record lies in another library than the
    // session's, with "HOL" when it lies in the same one. Answer 2 ends the command.
    if (kind == "ADM" && key.library != library && ShowMessage(this, "HOLPatternWithADMConfirm", "") == 2)
        return;
    if (kind == "HOL" && key.library == library && ShowMessage(this, "ADMPatternWithHOLConfirm", "") == 2)
        return;
    // A non-zero result disables this view while the form is being filled in; ReturnFromLevelX()
    // enables it again.
    if (form_->StartNewLevelX(key) != 0)
        SetFormEnabled(0);
}

void PatternList::OnAddCaption() {
    if (!ControlUsable(*this, kAddCaption))
        return;
    CaptionKey key;
    if (!ChooseRecord(false, key.library, key.document) || form_ == nullptr)
        return;
    if (form_->StartNewCaption(key) != 0)
        SetFormEnabled(0);
}

void PatternList::OnDuplicateLevelX() {
    if (!ControlUsable(*this, kDuplicateLevel) || form_ == nullptr)
        return;
    // The stored key of the selected line is the source of the duplicate.
    if (form_->StartDuplicateLevelX(level_) != 0)
        SetFormEnabled(0);
}

void PatternList::OnDuplicateCaption() {
    if (!ControlUsable(*this, kDuplicateCaption) || form_ == nullptr)
        return;
    if (form_->StartDuplicateCaption(caption_) != 0)
        SetFormEnabled(0);
}

void PatternList::OnDeleteLevelX() {
    if (!ControlUsable(*this, kDeleteLevel))
        return;
    if (ShowMessage(this, "DeleteConfirmation", "") == 2)
        return;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0338Request::Instance().Delete(out, level_.library, level_.document, level_.type, level_.link, level_.copy);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
    // Reloaded even after a failed deletion, so the list shows what the server holds now. No
    // position is given, so it starts from the beginning.
    if (LoadLevelXList() == 0)
        ShowList();
}

void PatternList::OnEditLevelXRecord() {
    if (ControlUsable(*this, kEditLevel))
        PushRecordToCatalog(this, level_.library, level_.document, false);
}

void PatternList::OnEditCaptionRecord() {
    if (ControlUsable(*this, kEditCaption))
        PushRecordToCatalog(this, caption_.library, caption_.document, false);
}

void PatternList::OnRefreshLevelX() {
    if (ControlUsable(*this, kRefreshLevels) && LoadLevelXList() == 0)
        ShowList();
}

void PatternList::OnRefreshCaptions() {
    if (ControlUsable(*this, kRefreshCaptions) && LoadCaptionList() == 0)
        ShowCaptionList();
}

void PatternList::ShowPane(int pane) {
    // A hosted view leaves the main frame's panes alone.
    if (HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

void PatternList::ReturnFromLevelX(const std::string& library, long document, const std::string& type, long link,
                                   long copy, bool back) {
    SetFormEnabled(1);
    ShowPane(0);
    // After Cancel nothing is reloaded; the selection handler just shows the selected entry in the
    // form again.
    if (back) {
        LevelList().SetFocus();
        OnLevelXSelChange();
        return;
    }
    LevelXKey at;
    at.library = library;
    at.document = document;
    at.type = type;
    at.link = link;
    // For example, a copy with sequence 3 positions on 3 even when the caller passes 0.
    at.copy = copy_ ? CopySequence() : copy;
    if (LoadLevelXList(&at) != 0)
        return;
    ShowList();
    (page_ == 0 ? CaptionList() : LevelList()).SetFocus();
}

void PatternList::ReturnFromCaption(const std::string& library, long document, const std::string& tag, long link,
                                    bool back) {
    SetFormEnabled(1);
    ShowPane(0);
    if (back) {
        CaptionList().SetFocus();
        OnCaptionSelChange();
        return;
    }
    CaptionKey at;
    at.library = library;
    at.document = document;
    at.tag = tag;
    at.link = link;
    if (LoadCaptionList(&at) != 0)
        return;
    ShowCaptionList();
    // On the caption page ShowCaptionList() has already updated the form. On the level page it
    // leaves the form alone, so the level has to be shown again below.
    if (page_ == 0) {
        CaptionList().SetFocus();
        return;
    }
    // The level shown below is shown again with its changed caption.
    LevelList().SetFocus();
    OnLevelXSelChange();
}

bool PatternList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::ListSelChange) {
        if (id == kCaptions) {
            OnCaptionSelChange();
            return true;
        }
        if (id == kLevels) {
            OnLevelXSelChange();
            return true;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kDeleteLevel: OnDeleteLevelX(); return true;
        case kAddLevel: OnAddLevelX(); return true;
        case kDuplicateLevel: OnDuplicateLevelX(); return true;
        case kEditLevel: OnEditLevelXRecord(); return true;
        case kRefreshLevels: OnRefreshLevelX(); return true;
        case kAddCaption: OnAddCaption(); return true;
        case kDuplicateCaption: OnDuplicateCaption(); return true;
        case kEditCaption: OnEditCaptionRecord(); return true;
        case kRefreshCaptions: OnRefreshCaptions(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek

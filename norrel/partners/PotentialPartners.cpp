// The roster list of potential partners and the roster entry form.
#include "norrel/partners/PotentialPartners.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/PartnerFormText.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "picklists/PartnerStaffListDlg.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Sent with the list's first request and with further ones alike; the boundary line passed beside
// it is what sets a further part apart.
constexpr const char* kStart = "START";

// Clamps before printing, so the result has exactly two digits: 7 gives "07", 120 gives "99" and a
// negative number gives "00".
std::string TwoDigits(long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02ld", std::clamp(n, 0L, 99L));
    return text;
}
// A negative index, such as GetCurSel without a selection, gives an empty text instead of reaching
// the list.
std::string LineText(AListBox& list, int index) {
    std::string text;
    if (index >= 0)
        list.GetLineText(text, index);
    return text;
}
// Both values are needed: the list request sends library and unit together, and new entries are
// created in the desk's unit.
bool HasUnit() { return !DeskLibrary().empty() && !DeskUnit().empty(); }

VorlaComboBox* Combo(win::Window& form, int id) { return dynamic_cast<VorlaComboBox*>(form.Child(id)); }
// Reads the selected code as a number from either kind of combo box. 0 stands for no choice: it
// comes back for a missing control, for a code that is no number and for the blank entry that
// FillNumbers puts first.
long SelectedNumber(win::Window& form, int id) {
    auto* combo = dynamic_cast<AExpand_Combo*>(form.Child(id));
    if (combo != nullptr)
        return std::atol(combo->SelectedCode().c_str());
    VorlaComboBox* plain = Combo(form, id);
    if (plain == nullptr)
        return 0;
    // Zeroed first, so that a call that writes nothing leaves an empty code, which reads as 0.
    char code[16] = {};
    plain->GetSelectedCode(code, sizeof code);
    return std::atol(code);
}
std::string SelectedCode(win::Window& form, int id) {
    auto* combo = dynamic_cast<AExpand_Combo*>(form.Child(id));
    return combo != nullptr ? combo->SelectedCode() : std::string();
}
// Shows each number with two digits but keeps the plain number as its code, so 7 appears as "07"
// and is read back as 7. The blank entry with code "0" comes first and is selected, so every fill
// starts without a choice. An empty vector leaves just that entry.
void FillNumbers(VorlaComboBox& combo, const std::vector<long>& numbers) {
    combo.ResetContent();
    combo.AddEntry("", "0");
    for (long n : numbers) combo.AddEntry(TwoDigits(n), std::to_string(n).c_str());
    combo.SetCurSel(0);
}

}  // namespace

// The view is copied into a string because the parser takes a C string, which must end in a null.
// Unit and medium lose their trailing blanks here, so keys compare equal to record fields that
// went through Trimmed. A line with a blank unit yields a key for which Empty() is true.
RosterKey ReadRosterKey(std::string_view line) {
    PotentialPartnerLine parsed;
    ParsePotentialPartnerLine(parsed, std::string(line).c_str());
    return {Trimmed(parsed.text0), Trimmed(parsed.text20), parsed.number40, parsed.number42,
            parsed.text44.empty() || parsed.text44 == " " ? std::string("N") : parsed.text44};
}

// Keeps the order of the lines rather than sorting. For an entry of one medium whose lines have
// the levels 2, 1, 2, 0 and 99, the result is 2, 1. The entry's own level is among them when its
// line is in the list, which allows a move within the level.
std::vector<long> TargetLevels(const std::vector<RosterKey>& lines, const RosterKey& entry) {
    std::vector<long> levels;
    for (const RosterKey& k : lines)
        if (k.medium == entry.medium && k.level != 0 && k.level != kFixedLevel &&
            std::find(levels.begin(), levels.end(), k.level) == levels.end())
            levels.push_back(k.level);
    return levels;
}

// Works from the highest sequence found, not from the number of lines, so gaps are offered too.
// Take an entry at level 1, sequence 2. If level 1 goes up to 3, the result is 1, 3; if level 2
// goes up to 3, the result for level 2 is 1, 2, 3, 4.
std::vector<long> TargetSequences(const std::vector<RosterKey>& lines, const RosterKey& entry, long level) {
    long highest = 0;
    for (const RosterKey& k : lines)
        if (k.medium == entry.medium && k.level == level)
            highest = std::max(highest, k.sequence);
    // Another level gets one place more, behind its last entry; within the own level the entry
    // only changes places. A level already full to 99 stays at 99, since the field has two digits.
    const long n = std::min(highest + (level != entry.level ? 1 : 0), kMostSequence);
    std::vector<long> out;
    for (long s = 1; s <= n; ++s)
        if (!(level == entry.level && s == entry.sequence))
            out.push_back(s);
    return out;
}

// --- AdminPotentialPartner -------------------------------------------------------------------------

AdminPotentialPartner::AdminPotentialPartner()
    : ABaseFormView("AdminPotentialPartner", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {kResponderGroup, kMediaGroup, kRearrangeGroup}) AddGroupBox(id);
    AddEdit(kResponder, 20);
    AddBitmapButton(kResponderSearch);
    AddExpandCombo(kMedium, "", "NORREL-REQUEST-MEDIA", nullptr, 0, AExpand_Combo::kEmptyEntry);
    AddExpandCombo(kLevel, "", "NORREL-ROSTER-LEVEL", nullptr, 0, AExpand_Combo::kEmptyEntry);
    for (int id : {kGo, kClear, kAdd, kDelete, kRandom, kRearrange}) AddButton(id);
    AddListBox(kList);
    AddStatic(kLevelLabel);
    AddStatic(kSequenceLabel);
    AddComboBox(kTargetLevel);
    AddComboBox(kTargetSequence);
    picklists::PagedListDescription description;
    // Runs for every part of the list and reads the filter members at that moment. Further parts
    // therefore use the filters the list was started with, even when the user has since typed
    // something else into the fields without pressing Go.
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        auto& request = C0869Request::Instance();
        RequestResult out;
        BeginServerWait();
        request.Execute(out, kStart, DeskLibrary(), DeskUnit(), boundary != nullptr ? *boundary : std::string(),
                        responder_, medium_, level_);
        EndServerWait();
        // The page is filled on success only; otherwise the status in the returned result tells
        // the caller that there are no lines to take.
        if (out.status == 0)
            page = {request.Entries().All(), request.More(), false};
        return out;
    };
    // The next request starts from a line's key, so a line without a unit cannot serve as the
    // boundary.
    description.continuable = [](const std::string& line) { return !ReadRosterKey(line).Empty(); };
    // A further part repeats its start line first.
    description.furtherFrom = 2;
    // The description's fetch function holds this view's pointer, so the view owns the pager and
    // both end together.
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

AdminPotentialPartner::~AdminPotentialPartner() = default;

// The control is dereferenced and cast without a test, so the list box must have been added, as
// the constructor does, before anything calls this.
AListBox& AdminPotentialPartner::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Links both directions in one call: the detail view gets its pointer back through a plain setter,
// which does not call LinkDetail again. A view of another type leaves the link null, and the uses
// of detail_ test for that. Neither view owns the other.
void AdminPotentialPartner::LinkDetail(win::Window* view) {
    detail_ = dynamic_cast<AdminPotentialPartnerExpand*>(view);
    if (detail_ != nullptr)
        detail_->SetListView(this);
}

void AdminPotentialPartner::OnInitialUpdate() {
    // Read before the base call, so that the set-up below depends on the state on entry and is not
    // repeated when the form was initialised already.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    ClearTools();
}

void AdminPotentialPartner::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kAdd, kDelete, kRandom}) Resizer().AddControl(Child(id), 6, id);
    for (int id : {kResponderGroup, kResponder, kResponderSearch, kMediaGroup, kMedium, kLevel, kGo, kClear,
                   kRearrangeGroup, kLevelLabel, kSequenceLabel, kTargetLevel, kTargetSequence, kRearrange})
        Resizer().AddControl(Child(id), 5, id);
}

const win::MessageMap& AdminPotentialPartner::ClassMessageMap() {
    // Built once, on first use, and chained to the base form's map, so messages not named here
    // still reach the base handlers.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::RButtonDown, &AdminPotentialPartner::OnRightButton),
                                      win::MapMessage(win::msg::LanguageChanged, &AdminPotentialPartner::OnLanguage)}};
    return map;
}

win::LResult AdminPotentialPartner::OnRightButton(win::WParam, win::LParam point) {
    // The position packs x in the low word and y in the high word, both signed. Without the 16-bit
    // cast a negative coordinate would turn into a large positive one: 0xFFF6 must become -10, not
    // 65526.
    const win::Point at{static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(point))),
                        static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(point)))};
    AListBox& list = List();
    const int command = RunRearrangeMenu(*this, list, list.LineCount(), list.GetCurSel(), ClientToScreen(at), MenuState());
    // The chosen command comes back as a value and is run here; OnCommand leads the same ids to
    // the same methods. Both methods check MenuState again themselves, so neither way depends on
    // the menu having greyed an item.
    if (command == kCopy)
        OnCopy();
    else if (command == kPasteAbove || command == kPasteBelow)
        OnPaste(command == kPasteAbove);
    return 0;
}

// Returns true for what was handled here; everything else goes on to the base form. The two target
// boxes react to a changed selection, the buttons and menu commands to a click.
bool AdminPotentialPartner::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelection();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnMoreLines();
        return true;
    }
    if (id == kTargetLevel && code == win::notify::ComboSelChange) {
        OnTargetLevel();
        return true;
    }
    if (id == kTargetSequence && code == win::notify::ComboSelChange) {
        OnTargetSequence();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kGo: OnGo(); return true;
        case kClear: OnClear(); return true;
        case kAdd: OnAdd(); return true;
        case kDelete: OnDelete(); return true;
        case kRandom: OnRandom(); return true;
        case kRearrange: OnRearrange(); return true;
        case kResponderSearch: OnResponderSearch(); return true;
        case kCopy: OnCopy(); return true;
        case kPasteAbove: OnPaste(true); return true;
        case kPasteBelow: OnPaste(false); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Brings the reordering tools to their idle state: both boxes empty and disabled, the button
// disabled. OnSelection then enables again what the chosen line allows.
void AdminPotentialPartner::ClearTools() {
    for (int id : {kTargetLevel, kTargetSequence}) {
        if (VorlaComboBox* combo = Combo(*this, id))
            combo->ResetContent();
        EnableControl(id, false);
    }
    EnableControl(kRearrange, false);
}

// Empties the roster, its filters and the detail form, and disables this form. RefreshForm or
// ReloadAndSelect enables it again.
void AdminPotentialPartner::ClearForm() {
    responder_.clear();
    medium_.clear();
    level_ = 0;
    List().FreeLines();
    key_ = copied_ = {};
    ClearTools();
    if (detail_ != nullptr)
        detail_->ClearForm();
    SetFormEnabled(0);
    // Forgetting what was loaded makes the next RefreshForm ask the server again, since a usable
    // desk library is never empty and so cannot match.
    loadedLibrary_.clear();
    loadedUser_.clear();
}

// Called again for a desk whose library and staff user are unchanged, it keeps the listed lines,
// the selection and the filters. Otherwise it starts over without filters and selects through
// OnSelection.
void AdminPotentialPartner::RefreshForm() {
    SetFormEnabled(1);
    SendToNavigationView("", "", 1);
    if (!HasUnit()) {
        ClearForm();
        return;
    }
    const std::string library = DeskLibrary();
    if (library == loadedLibrary_ && GetStaffUser() == loadedUser_)
        return;
    // The code lists belong to a library, so they get their new source before the roster of that
    // library is listed.
    for (int id : {kMedium, kLevel})
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(id)))
            combo->SetListSource(library.c_str(), library.c_str());
    responder_.clear();
    medium_.clear();
    level_ = 0;
    ClearTools();
    if (!ListRoster(true))
        return;
    // Noted only after the list has come. After a failure ListRoster has run ClearForm, both
    // values are empty, and the next refresh tries again.
    loadedLibrary_ = library;
    loadedUser_ = GetStaffUser();
    OnSelection();
}

// Starts the list again from its first part with the current filters. It does not update key_, the
// tools or the detail form, so a caller goes on to OnSelection once the selection stands. On
// failure the whole form is cleared and false comes back.
bool AdminPotentialPartner::ListRoster(bool selectFirst) {
    // A copied key names a place in the old list; after a reload that place may hold another
    // entry, so the copy is dropped.
    copied_ = {};
    AListBox& list = List();
    HideBubbleMessage();
    const RequestResult out = paging_->First(list, true);
    if (out.status != 0) {
        ClearForm();
        return false;
    }
    if (!selectFirst)
        list.SetCurSel(-1);
    return true;
}

// Reads the keys back from the lines in the list box, so the targets offered cover the parts
// loaded so far, not entries still waiting on the server.
std::vector<RosterKey> AdminPotentialPartner::ListedKeys() {
    std::vector<RosterKey> keys;
    AListBox& list = List();
    for (int i = 0; i < list.LineCount(); ++i) keys.push_back(ReadRosterKey(LineText(list, i)));
    return keys;
}

// Uses key_ as well as the list's selection, so key_ must be current before the call. A line
// flagged "Y" gets the caption for taking the flag back, any other the one for setting it, with
// the level filled in. A line of the fixed level still gets its caption, but the button stays
// disabled.
void AdminPotentialPartner::ShowRandomCaption() {
    TextTable* texts = GetTextTable();
    const bool chosen = List().GetCurSel() >= 0 && !key_.Empty();
    if (texts != nullptr)
        PutText(*this, kRandom,
                chosen ? FormatWithArgs(texts->GetControlText(Name(), "Btn", key_.random == "Y" ? "DeRandom" : "Random", "d"),
                                        {key_.level}, 200)
                       : texts->GetControlText(Name(), "Btn", "RandomEmpty", ""));
    EnableControl(kRandom, chosen && key_.level != kFixedLevel);
}

win::LResult AdminPotentialPartner::OnLanguage(win::WParam w, win::LParam l) {
    // The base reads the plain caption again; the button names the chosen level.
    const win::LResult result = OnLanguageChanged(w, l);
    ShowRandomCaption();
    return result;
}

// The one place that takes key_ from the list, so whatever changes the selection in code must call
// it afterwards. The key comes first because the caption, the targets and the detail form are all
// built from it.
void AdminPotentialPartner::OnSelection() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    key_ = selected >= 0 ? ReadRosterKey(LineText(list, selected)) : RosterKey{};
    EnableControl(kDelete, selected >= 0);
    ShowRandomCaption();
    // Clearing first means that no selection, or a line of the fixed level, leaves the tools
    // disabled without a branch of its own.
    ClearTools();
    if (!key_.Empty() && key_.level != kFixedLevel) {
        if (VorlaComboBox* combo = Combo(*this, kTargetLevel)) {
            FillNumbers(*combo, TargetLevels(ListedKeys(), key_));
            EnableControl(kTargetLevel, true);
        }
        // Holds just the blank entry and stays disabled until OnTargetLevel knows the level.
        if (VorlaComboBox* sequence = Combo(*this, kTargetSequence))
            FillNumbers(*sequence, {});
    }
    // Called for an empty key too; ShowEntry then clears the detail form, so it does not go on
    // showing the previous entry.
    if (detail_ != nullptr)
        detail_->ShowEntry(key_);
}

void AdminPotentialPartner::OnTargetLevel() {
    const long level = SelectedNumber(*this, kTargetLevel);
    VorlaComboBox* sequence = Combo(*this, kTargetSequence);
    // The sequence box is about to start again at its blank entry, so an earlier choice must not
    // keep the button enabled.
    EnableControl(kRearrange, false);
    if (sequence == nullptr)
        return;
    if (level == 0) {
        FillNumbers(*sequence, {});
        EnableControl(kTargetSequence, false);
        return;
    }
    // The list can be empty: when the entry is alone at sequence 1 of its own level, no other
    // place is left. The box then stays disabled.
    const auto numbers = TargetSequences(ListedKeys(), key_, level);
    FillNumbers(*sequence, numbers);
    EnableControl(kTargetSequence, !numbers.empty());
}

void AdminPotentialPartner::OnTargetSequence() {
    EnableControl(kRearrange, SelectedNumber(*this, kTargetSequence) != 0);
}

// Takes the entry's new place from the record as it stands after a successful rearrange. In this
// record requestMedium is used as the unit and rosterLevel as the medium, whatever their names
// suggest.
void AdminPotentialPartner::SelectMoved() {
    const C0871Record& r = C0871Request::Instance().GetRecord();
    const std::string unit = Trimmed(r.requestMedium);
    ReloadAndSelect(&unit, Trimmed(r.rosterLevel), r.targetLevel, r.targetSequence);
}

void AdminPotentialPartner::OnRearrange() {
    if (!search::ControlUsable(*this, kRearrange) || key_.Empty())
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0871Request::Instance().RearrangeTo(out, DeskLibrary(), key_.unit, key_.medium, key_.level, key_.sequence,
                                         SelectedNumber(*this, kTargetLevel), SelectedNumber(*this, kTargetSequence));
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    SelectMoved();
}

// Needs at least two lines, a selected line and a level other than the fixed one. Pasting also
// needs a copied key, and both paste commands are offered or refused together. The cast is there
// because List() is not const; nothing is changed.
std::array<bool, 3> AdminPotentialPartner::MenuState() const {
    auto* self = const_cast<AdminPotentialPartner*>(this);
    AListBox& list = self->List();
    if (list.LineCount() <= 1 || list.GetCurSel() < 0 || key_.level == kFixedLevel)
        return {false, false, false};
    const bool paste = !copied_.Empty() && copied_.level != kFixedLevel;
    return {true, paste, paste};
}

void AdminPotentialPartner::OnCopy() {
    if (MenuState()[0])
        copied_ = key_;
}

void AdminPotentialPartner::OnPaste(bool above) {
    // Index 1 is paste above and index 2 is paste below, in the order MenuState returns them.
    if (!MenuState()[above ? 1 : 2])
        return;
    // Taken aside and cleared before the request, so one copy serves for one paste, even when the
    // server refuses it.
    const RosterKey copied = copied_;
    copied_ = {};
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0871Request::Instance().Rearrange(out, DeskLibrary(), copied.unit, copied.medium, copied.level, copied.sequence,
                                       key_.level, key_.sequence, above);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    SelectMoved();
}

void AdminPotentialPartner::OnRandom() {
    if (!search::ControlUsable(*this, kRandom) || key_.Empty())
        return;
    // A copy, because ReloadAndSelect takes the unit by pointer and the medium by reference, while
    // the reload can reset key_ through ClearForm or OnSelection.
    const RosterKey key = key_;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0871Request::Instance().Randomize(out, DeskLibrary(), key.unit, key.medium, key.level, key.random);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The flag has changed but the place has not, so the entry is found by its old level and
    // sequence; the comparison there leaves the flag out.
    ReloadAndSelect(&key.unit, key.medium, key.level, key.sequence);
}

void AdminPotentialPartner::OnDelete() {
    if (!search::ControlUsable(*this, kDelete) || key_.Empty())
        return;
    // Only Yes deletes: No and a closed box send nothing.
    if (ShowMessageAnswer(this, "DeleteConfirmation", "") != win::cmd::Yes)
        return;
    AListBox& list = List();
    const int selected = list.GetCurSel();
    // The line above stays where it is; after the first line the next one moves up to the top.
    const RosterKey next = selected > 0 ? ReadRosterKey(LineText(list, selected - 1)) : RosterKey{};
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0871Request::Instance().Delete(out, DeskLibrary(), key_.unit, key_.medium, key_.level, key_.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // No line above to return to: the new list's first line is chosen. If the list is now empty,
    // OnSelection finds no selection and clears the detail form.
    if (next.Empty()) {
        if (ListRoster(true))
            OnSelection();
        return;
    }
    ReloadAndSelect(&next.unit, next.medium, next.level, next.sequence);
}

// The unit decides between three cases. A null pointer keeps the lines and only restores focus and
// selection, as after a cancelled new entry. An empty unit or medium lists again and takes the
// first line. A full key lists again and looks for that entry. The form is enabled in each case,
// which ends the lock OnAdd sets.
void AdminPotentialPartner::ReloadAndSelect(const std::string* unit, const std::string& medium, long level,
                                            long sequence) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (unit == nullptr) {
        List().SetFocus();
        OnSelection();
        return;
    }
    if (!ListRoster(false))
        return;
    AListBox& list = List();
    // The fallback when the entry is not among the lines just listed, for instance because the
    // filters leave it out: the first line, or no selection in an empty list.
    int found = list.LineCount() > 0 ? 0 : -1;
    if (!unit->empty() && !medium.empty()) {
        for (int i = 0; i < list.LineCount(); ++i) {
            const RosterKey k = ReadRosterKey(LineText(list, i));
            if (k.unit == *unit && k.medium == medium && k.level == level && k.sequence == sequence) {
                found = i;
                break;
            }
        }
    }
    list.SetCurSel(found);
    OnSelection();
}

// The filters move from the fields to the members here, and the server sees the members only. The
// responder is trimmed and cut to the 20 characters its field takes.
void AdminPotentialPartner::OnGo() {
    responder_ = search::CutWhole(Trimmed(FieldText(*this, kResponder)), 20);
    medium_ = SelectedCode(*this, kMedium);
    level_ = SelectedNumber(*this, kLevel);
    if (ListRoster(true))
        OnSelection();
}

// Empties the fields and the members together; with the fields alone cleared, the list would still
// come filtered.
void AdminPotentialPartner::OnClear() {
    PutText(*this, kResponder, "");
    for (int id : {kMedium, kLevel})
        if (VorlaComboBox* combo = Combo(*this, id))
            combo->SetCurSel(0);
    responder_.clear();
    medium_.clear();
    level_ = 0;
    if (ListRoster(true))
        OnSelection();
}

void AdminPotentialPartner::OnMoreLines() {
    AListBox& list = List();
    // Paging notices are off while Next works on the list, so that the lines being added do not
    // set off another request from within this one.
    list.SetPageNotify(0);
    paging_->Next(list);
    list.SetPageNotify(1);
}

void AdminPotentialPartner::OnAdd() {
    if (!search::ControlUsable(*this, kAdd) || detail_ == nullptr)
        return;
    if (detail_->NewEntry() != 0)
        SetFormEnabled(0);
}

void AdminPotentialPartner::OnResponderSearch() {
    std::string code, name, third;
    int created = 0;
    PartnerListDlg dialog(this, DeskLibrary(), &code, &name, &third, created, 0, false);
    // A value other than 0, set while the dialog was being constructed, means it must not be run.
    if (created != 0)
        return;
    dialog.OpenBeside(Child(kResponderSearch));
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    PutText(*this, kResponder, search::CutWhole(Trimmed(code), 20));
    // PutText only sets the text; this message reports the field as changed.
    Send(win::msg::ValueChanged, static_cast<win::WParam>(kResponder), 0);
}

// --- AdminPotentialPartnerExpand -----------------------------------------------------------------

AdminPotentialPartnerExpand::AdminPotentialPartnerExpand()
    : ABaseFormView("AdminPotPartnerExpand", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddTabBrowser(kBrowser);
    // Medium and level have no blank entry here, unlike the roster's filters, because both are
    // part of an entry's key. The locate base below may stay empty.
    AddExpandCombo(kMedium, "", "NORREL-REQUEST-MEDIA", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddExpandCombo(kLevel, "", "NORREL-ROSTER-LEVEL", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddEdit(kPartner, 20);
    AddBitmapButton(kPartnerSearch);
    AddExpandCombo(kBase, "", "NORREL-LOCATE-BASE", nullptr, 0, AExpand_Combo::kEmptyEntry);
    for (int id : {kSupplyDays, kExpiryDays, kDeliveryDelay}) AddEdit(id, 3);
    // A field's label has the field's id plus 1000: the medium box 6552 has the label 7552.
    // OnInitialUpdate relies on the same rule.
    for (int id : {kMedium, kLevel, kPartner, kBase, kSupplyDays, kExpiryDays, kDeliveryDelay}) AddStatic(id + 1000);
    AddButton(kUpdate);
    AddButton(kCancel);
    SetControlPosition(kPartner, 0);
    SetControlPosition(kLevel, 1);
    SetControlPosition(kBase, 3);
    SetControlPosition(kSupplyDays, 4);
    SetControlPosition(kExpiryDays, 5);
    SetControlPosition(kDeliveryDelay, 6);
    SetControlPosition(kMedium, 7);
    AddButtonLink(1, kUpdate, kCancel);
}

// The counterpart of LinkDetail: whichever view is linked first, both pointers are set. The
// pointer may stay null, and OnUpdate and OnCancel test it.
void AdminPotentialPartnerExpand::LinkList(win::Window* view) {
    list_ = dynamic_cast<AdminPotentialPartner*>(view);
    if (list_ != nullptr)
        list_->SetDetailView(this);
}

void AdminPotentialPartnerExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Tabs and both buttons belong to every screen, the browser to screen 0 and the entry fields
    // to screen 1.
    for (int id : {int(kTabs), int(kUpdate), int(kCancel)}) SetControlScreen(id, form_screen::kEvery);
    SetControlScreen(kBrowser, 0);
    for (int id : {kMedium, kLevel, kPartner, kPartnerSearch, kBase, kSupplyDays, kExpiryDays, kDeliveryDelay}) {
        SetControlScreen(id, 1);
        // The search button has no label with an id 1000 higher, so it is left out.
        if (id != kPartnerSearch)
            SetControlScreen(id + 1000, 1);
    }
    SetUpdateAddTexts(kUpdate);
    ShowScreen(FirstScreen());
    // Stays disabled until ShowEntry or NewEntry has something to show.
    SetFormEnabled(0);
}

void AdminPotentialPartnerExpand::AddToResizer() {
    for (int id : {kTabs, kBrowser}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {int(kUpdate), int(kCancel)}) Resizer().AddControl(Child(id), 6, id);
}

bool AdminPotentialPartnerExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kUpdate: OnUpdate(); return true;
        case kCancel: OnCancel(); return true;
        case kPartnerSearch: {
            std::string partner, name, third;
            int created = 0;
            PartnerListDlg dialog(this, DeskLibrary(), &partner, &name, &third, created, 0, false);
            dialog.OpenBeside(Child(kPartnerSearch));
            if (created == 0 && dialog.DoModal() == win::cmd::Ok) {
                PutText(*this, kPartner, search::CutWhole(Trimmed(partner), 20));
                Send(win::msg::ValueChanged, static_cast<win::WParam>(kPartner), 0);
                // Must follow PutText, because the defaults are looked up for the partner that
                // stands in the field.
                LoadPartnerDefaults();
            }
            return true;
        }
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Shows the shared C0871 record, whatever filled it last: a reply from the server or a Reset. The
// combo boxes get the library's lists first, since a code can be selected only from a list that is
// there. The record's rosterLevel goes into the medium box.
void AdminPotentialPartnerExpand::RecordToForm() {
    const std::string library = DeskLibrary();
    if (auto* medium = dynamic_cast<AExpand_Combo*>(Child(kMedium)))
        medium->SetListSource(library.c_str(), library.c_str());
    if (auto* level = dynamic_cast<AExpand_Combo*>(Child(kLevel)))
        level->SetListSource(nullptr, library.c_str());
    if (auto* base = dynamic_cast<AExpand_Combo*>(Child(kBase)))
        base->SetListSource("", library.c_str());
    const C0871Record& r = C0871Request::Instance().GetRecord();
    if (auto* medium = dynamic_cast<AExpand_Combo*>(Child(kMedium)))
        medium->SelectCode(r.rosterLevel);
    // A fresh record has no level, and the box has no blank entry, so 0 is shown as level "01".
    if (auto* level = dynamic_cast<AExpand_Combo*>(Child(kLevel)))
        level->SelectCode(TwoDigits(r.entryLevel == 0 ? 1 : r.entryLevel));
    if (auto* base = dynamic_cast<AExpand_Combo*>(Child(kBase)))
        base->SelectCode(r.locateBase);
    PutText(*this, kPartner, r.partnerNameKey);
    PutText(*this, kExpiryDays, std::to_string(r.expiryDays));
    PutText(*this, kSupplyDays, std::to_string(r.supplyDays));
    PutText(*this, kDeliveryDelay, std::to_string(r.deliveryDelay));
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(C0871Request::Instance().ReplyText());
}

// Writes the fields into the shared record, which Replace and New then work from. It overwrites
// the values of the last reply, so it runs right before a save.
void AdminPotentialPartnerExpand::FormToRecord() {
    ShowAltText1(kUpdate);
    C0871Record& r = C0871Request::Instance().GetRecord();
    // Text that is no number counts as 0 and a negative number becomes 0; the upper end of 999
    // matches the three characters the fields take.
    auto number = [&](int id) { return std::clamp(std::atol(FieldText(*this, id).c_str()), 0L, 999L); };
    r.partnerNameKey = search::CutWhole(Trimmed(FieldText(*this, kPartner)), 20);
    r.rosterLevel = SelectedCode(*this, kMedium);
    r.entryLevel = SelectedNumber(*this, kLevel);
    r.locateBase = SelectedCode(*this, kBase);
    r.supplyDays = number(kSupplyDays);
    r.expiryDays = number(kExpiryDays);
    r.deliveryDelay = number(kDeliveryDelay);
}

void AdminPotentialPartnerExpand::ClearForm() {
    ShowModeText(0);
    // Reset comes before RecordToForm, so that the fields are filled from an empty record and not
    // from the last entry.
    C0871Request::Instance().Reset();
    mode_ = kEmpty;
    RecordToForm();
    // The list view may clear this form before it has been initialised; the button's text is left
    // alone until then.
    if (IsInitialised())
        ShowAltText1(kUpdate);
    SetFormEnabled(0);
}

// Reads the entry from the server and shows it; returns 1 on success and 0 for an empty key, a
// desk without a unit or a failed request. Medium and level are locked, because Replace finds the
// entry by key_ and these two are part of it.
int AdminPotentialPartnerExpand::ShowEntry(const RosterKey& key) {
    SetFormEnabled(1);
    // The argument may be key_ itself, as when OnCancel calls; the assignment then changes
    // nothing.
    key_ = key;
    if (!HasUnit() || key.Empty()) {
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(0);
    EnableControl(kMedium, false);
    EnableControl(kLevel, false);
    ShowAltText1(kUpdate);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(1, 1);
    ShowModeText(1);
    mode_ = kShowing;
    auto& request = C0871Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, DeskLibrary(), key.unit, key.medium, key.level, key.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    RecordToForm();
    // The button links were switched off above and are armed only after the fields have been
    // filled, so that filling them does not count as an edit.
    ArmButtonLinks();
    return 1;
}

// Opens the form for a new entry and unlocks medium and level, which ShowEntry had locked. Returns
// 0 without a usable desk, and the roster then stays enabled.
int AdminPotentialPartnerExpand::NewEntry() {
    SetFormEnabled(1);
    key_ = {};
    if (!HasUnit()) {
        ClearForm();
        return 0;
    }
    EnableControl(kUpdate, true);
    EnableControl(kCancel, true);
    EnableControl(kMedium, true);
    EnableControl(kLevel, true);
    ShowAltText2(kUpdate);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs != nullptr)
        tabs->SetTabParam(1, 1);
    C0871Request::Instance().Reset();
    ShowModeText(2);
    mode_ = kNew;
    RecordToForm();
    // The unit is the desk's own. The sequence goes out as 0, and OnUpdate reads the entry's
    // actual place from the record after saving.
    key_.unit = DeskUnit();
    key_.sequence = 0;
    // Saved before screen 1 is shown, so that OnCancel can return to the tab the user came from.
    if (tabs != nullptr)
        tabs->SaveCurrentTab();
    ShowScreen(1);
    return 1;
}

// Fetches a partner's defaults into the shared record but copies just the locate base, supply days
// and delivery delay into the form. Expiry days, medium and level keep what the user entered;
// FormToRecord writes them into the record again before saving.
void AdminPotentialPartnerExpand::LoadPartnerDefaults() {
    const std::string partner = Trimmed(FieldText(*this, kPartner));
    if (partner.empty())
        return;
    auto& request = C0871Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.GetD(out, DeskLibrary(), partner);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C0871Record& r = request.GetRecord();
    if (auto* base = dynamic_cast<AExpand_Combo*>(Child(kBase)))
        base->SelectCode(r.locateBase);
    PutText(*this, kSupplyDays, std::to_string(r.supplyDays));
    PutText(*this, kDeliveryDelay, std::to_string(r.deliveryDelay));
    Send(win::msg::ValueChanged, static_cast<win::WParam>(kSupplyDays), 0);
}

void AdminPotentialPartnerExpand::OnUpdate() {
    if (!search::ControlUsable(*this, kUpdate))
        return;
    // Must come before the request. The reference r below points at the same shared record, so it
    // shows the user's values before the request and the server's reply after it.
    FormToRecord();
    auto& request = C0871Request::Instance();
    const C0871Record& r = request.GetRecord();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // An existing entry is addressed by the key it was opened with. A new one takes medium and
    // level from the form, the medium again through rosterLevel.
    if (mode_ == kShowing)
        request.Replace(out, DeskLibrary(), key_.unit, key_.medium, key_.level, key_.sequence);
    else
        request.New(out, DeskLibrary(), key_.unit, Trimmed(r.rosterLevel), r.entryLevel, key_.sequence);
    EndServerWait();
    // Status 20 brings an error number and text for GoPosition and keeps the user in the form,
    // instead of the general error message.
    if (out.status == 20) {
        RecordToForm();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ == nullptr)
        return;
    if (mode_ == kNew) {
        // The place of a new entry is known only from the reply, so the roster is searched with
        // the record's values, not with key_.
        const std::string unit = Trimmed(r.requestMedium);
        list_->ReloadAndSelect(&unit, Trimmed(r.rosterLevel), r.entryLevel, r.entrySequence);
    } else {
        // Copied because selecting the line leads back through OnSelection to ShowEntry, which
        // assigns key_ while the arguments are still in use.
        const RosterKey key = key_;
        list_->ReloadAndSelect(&key.unit, key.medium, key.level, key.sequence);
    }
}

// For a shown entry, reading it again from the server discards the edits. For a new entry, the
// roster is enabled again and its selected line goes back into this form; without a selection the
// form is cleared.
void AdminPotentialPartnerExpand::OnCancel() {
    if (!search::ControlUsable(*this, kCancel))
        return;
    if (mode_ == kShowing) {
        ShowEntry(key_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAndSelect(nullptr, "", 0, 0);
    // Comes after the roster has refilled this form, because ShowEntry sets up the tabs itself;
    // the counterpart of SaveCurrentTab in NewEntry.
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

// The views are registered by name. The second name differs from "AdminPotPartnerExpand", which
// that view's constructor passes to its base, so the two names are not interchangeable.
void RegisterRosterViews() {
    RegisterDeskView("AdminPotentialPartner", DeskViewMaker<AdminPotentialPartner>());
    RegisterDeskView("AdminPotentialPartnerExpand", DeskViewMaker<AdminPotentialPartnerExpand>());
}

}  // namespace vorla::norrel

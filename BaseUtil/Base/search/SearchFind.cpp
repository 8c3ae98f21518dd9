// The find form of the search tab.
#include "search/SearchFind.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/AUnicodeEdit.h"
#include "forms/CheckLists.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "forms/CustomControlClass.h"
#include "forms/FrameServices.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"
#include "search/FindDlg.h"
#include "search/RequestHistoryPopup.h"
#include "search/ResultSetActions.h"
#include "search/SearchSeams.h"
#include "search/SearchTreePageSet.h"

using vorla::requests::C1011Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;
using namespace vorla::win;

namespace {

// Reads one setting from the GUI system settings when gui is true, otherwise from the common
// settings. What the user last chose, such as the open tab or the checked bases, goes through the
// GUI side, which is also where this form writes. The fallback is passed along for the reader to
// use.
std::string Setting(bool gui, std::string_view section, std::string_view key, std::string_view fallback,
                    int size = 1000) {
    std::string value;
    if (gui) {
        ReadCommonGuiSysSetting(section, key, fallback, value, size, 1, 0);
    } else {
        ReadCommonSetting(section, key, fallback, value, size, 1, 0);
    }
    return value;
}

// Compares the first character with an upper-case ASCII letter or its lower-case form, so "Y", "y"
// and "yes" all match 'Y'. An empty text matches nothing. The lower-case form comes from adding
// the distance between 'A' and 'a', so upper must be a capital letter.
bool FirstIs(std::string_view text, char upper) {
    return !text.empty() && (text[0] == upper || text[0] == upper + ('a' - 'A'));
}

// Limits a UTF-8 text to a number of bytes, not characters. With limit 3, the four bytes of "abé"
// are first cut to "ab" plus the lead byte of é. That byte has its high bit set and is removed
// too, leaving "ab". The result can therefore be shorter than the limit. A text within the limit
// comes back unchanged.
std::string CutTo(std::string text, std::size_t limit) {
    if (text.size() > limit) {
        text.resize(limit);
        // never half a character
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
            // Continuation bytes go first, which leaves the lead byte of the last character at the
            // end for the next test.
            text.pop_back();
        }
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0) {
            text.pop_back();
        }
    }
    return text;
}

// The order is simple, CCL, fixed, refine. OnInitialUpdate picks keys by these positions and
// SaveAtClose pairs them with accurateIds, so all three have to change together.
constexpr std::string_view kAccurateKeys[] = {"FindSimpleAccurate", "FindCCLAccurate", "FindFixAccurate",
                                              "FindRefineAccurate"};

}  // namespace

// Reads the settings and the database list first, then registers every control the form can use.
// Which of them appear on which tab is decided later, in OnInitialUpdate. RegisterSearchTemplates
// runs through the comma expression before the base class receives the template number.
SearchFind::SearchFind()
    : ABaseFormView("SearchFind", (RegisterSearchTemplates(), kTemplate)), databases_("SearBase.dat") {
    RegisterCustomControlClass();
    databases_.Load();
    // The second setting is the tab letter that SaveAtClose wrote, so the form opens on the screen
    // that was last in use.
    screens_ = ReadFindScreens(Setting(false, "SearchFind", "FindTypes", "S"),
                               Setting(true, "SearchFind", "SelTab", "S"));
    // Adjacency is on for any value that does not begin with N, even an empty one, whereas the two
    // settings after it need an explicit Y.
    adjacencyDefault_ = !FirstIs(Setting(false, "SearchFind", "FindAdjacency", "N"), 'N');
    accurateOffered_ = FirstIs(Setting(false, "SearchFind", "FindAccurate", "N"), 'Y');
    combined_ = FirstIs(Setting(false, "Main", "CombinedCharSupported", "N"), 'Y');
    // A text that does not start with a number yields 0 here.
    autoShow_ = std::strtol(Setting(false, "SearchFind", "AutoShow", "0").c_str(), nullptr, 10);
    // The first database is preselected for both the simple and the fixed screen. With an empty
    // list the rows are not set here, and RefreshForm takes a negative simpleRow_ as having no
    // database.
    if (databases_.Count() > 0) {
        simpleRow_ = fixRow_ = 0;
        simpleLibrary_ = fixLibrary_ = databases_.Row(0).library;
        simpleBase_ = fixBase_ = databases_.Row(0).code;
    }

    // At least one tab is requested even if no screen kind was read.
    AddTabCtrl(kTabs, std::max<int>(1, static_cast<int>(screens_.kinds.size())));
    for (int id : {kBaseLabel, kCclLabel, kFixBaseLabel, kRefineCodeLabel, kRefineLabel}) {
        AddStatic(id);
    }
    for (int id : kFixLabels) {
        AddStatic(id);
    }
    AddComboBox(kBase);
    AddComboBox(kFixBase);
    for (int id : {kSimpleAdjacent, kSimpleAccurate, kCclAdjacent, kCclAccurate, kFixAdjacent, kFixAccurate,
                   kRefineAdjacent, kRefineAccurate}) {
        AddCheckBox(id);
    }
    const char* library = simpleLibrary_.c_str();
    for (int id : kLineCodes) {
        AddExpandCombo(id, library, "SEARCH-FIND-CODES", simpleBase_.c_str(), 0,
                       AExpand_Combo::kNoFirstEntry);
    }
    AddExpandCombo(kRefineCode, library, "SEARCH-FIND-CODES", simpleBase_.c_str(), 0,
                   AExpand_Combo::kNoFirstEntry);
    // Each search line gets a standard edit and a Unicode edit. Both exist throughout, and
    // combined_ decides which one is shown, read and written. The other one stays on the hidden
    // screen.
    for (std::size_t i = 0; i < 3; ++i) {
        AddEdit(kLineEdits[i], -static_cast<int>(kTextLength));
        AddUnicodeEdit(kLineUEdits[i], "", static_cast<int>(kTextLength));
        AddBitmapButton(kLineHistory[i]);
        AddRadioButton(kOperator1[i]);
        AddRadioButton(kOperator2[i]);
        AddRadioButton(kRefineOperator[i]);
    }
    AddButton(kAdvButton);
    AddCheckListCtrl(kCclBases, 0);
    AddEdit(kCclEdit, -static_cast<int>(kTextLength));
    AddUnicodeEdit(kCclUEdit, "", static_cast<int>(kTextLength));
    AddBitmapButton(kCclHistory);
    for (std::size_t i = 0; i < kFixEdits.size(); ++i) {
        AddEdit(kFixEdits[i], -static_cast<int>(kFixTextLength));
        AddUnicodeEdit(kFixUEdits[i], "", static_cast<int>(kFixTextLength));
    }
    AddGroupBox(kRefineGroup);
    AddGroupBox(kCrossGroup);
    AddEdit(kRefineEdit, -static_cast<int>(kTextLength));
    AddUnicodeEdit(kRefineUEdit, "", static_cast<int>(kTextLength));
    AddBitmapButton(kRefineHistory);
    for (int id : {kCrossAnd, kCrossOr, kCross1Not2, kCross2Not1}) {
        AddRadioButton(id);
    }
    for (int id :
         {int(cmd::Ok), kClear, kRefine, kRefineClear, kCrossSet, kPrint, kDelete, kSave, kLoad, kShow}) {
        AddButton(id);
    }
    AddListBox(kSetList);
    AddTabBrowser(kTabBrowser);
}

// Covers a form that goes away without having handled the destroy message. If that message came
// first, closed_ makes this call do nothing.
SearchFind::~SearchFind() {
    SaveAtClose();
}

const MessageMap& SearchFind::ClassMessageMap() {
    static const MessageMap map{&ABaseFormView::ClassMessageMap(),
                                {
                                    MapMessage(kRequestHistoryClosed, &SearchFind::OnHistoryClosed),
                                    MapMessage(msg::Destroy, &SearchFind::OnDestroyMessage),
                                    MapMessage(msg::LanguageChanged, &SearchFind::OnLanguage),
                                }};
    return map;
}

AListBox& SearchFind::SetList() {
    return static_cast<AListBox&>(*GetControl(kSetList, BDLG_ALISTBOX));
}

void SearchFind::ShowControl(int id, bool show) {
    if (Window* w = Child(id)) {
        w->Show(show);
    }
}

// Reads whichever of the two paired edits is in use and cuts the text to limit bytes. A missing
// control gives an empty text, so callers treat it like an empty field.
std::string SearchFind::ReadText(int standardId, int unicodeId, std::size_t limit) const {
    std::string text;
    if (combined_) {
        if (const Window* w = Child(standardId)) {
            text = w->Text();
        }
    } else if (const auto* u = dynamic_cast<const AUnicodeEdit*>(Child(unicodeId))) {
        text = u->GetText();
    }
    return CutTo(std::move(text), limit);
}

// Counterpart of ReadText: it writes to the same edit that ReadText reads. Code that fills a field
// should go through here, or the text may land in the hidden twin.
void SearchFind::SetTextOf(int standardId, int unicodeId, std::string_view text) {
    if (combined_) {
        if (Window* w = Child(standardId)) {
            w->SetText(text);
        }
    } else if (auto* u = dynamic_cast<AUnicodeEdit*>(Child(unicodeId))) {
        u->SetText(text);
    }
}

// The accurate box counts only where the option is offered, so a hidden box cannot influence the
// code sent with a search.
std::string SearchFind::Adjacency(int adjacentId, int accurateId) const {
    return std::string(
        AdjacencyCode(IsOn(adjacentId), accurateOffered_ && IsOn(accurateId), accurateOffered_));
}

// Translates the current tab into the screen letter S, C or F, because the position of a screen
// depends on the configured screens. 0 means no tab control or no matching screen, and the callers
// then do nothing for the screen.
int SearchFind::SelectedScreenKind() const {
    if (ScreenTabs() == nullptr) {
        return 0;
    }
    const int tab = ScreenTabs()->GetCurSel();
    if (tab == screens_.simple)
        return 'S';
    if (tab == screens_.ccl)
        return 'C';
    if (tab == screens_.fixed)
        return 'F';
    return 0;
}

// --- Initial update ---------------------------------------------------------------------

void SearchFind::OnInitialUpdate() {
    // The state has to be read before the base call. On later updates only the base class part
    // runs, so the user's entries and the list of sets are not reset.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first) {
        return;
    }
    AScreenTabCtrl* tabs = ScreenTabs();
    // Puts controls on a tab's screen, on every screen or on the hidden one. The screen numbers
    // are the tab positions held in screens_, so the assignments follow the configured tab order.
    auto assign = [&](int screen, std::initializer_list<int> ids) {
        for (int id : ids) {
            SetControlScreen(id, screen);
        }
    };
    const int hidden = form_screen::kHidden;
    const int s = screens_.simple, c = screens_.ccl, f = screens_.fixed;
    assign(s, {kBaseLabel, kBase, kSimpleAdjacent, kAdvButton});
    assign(accurateOffered_ ? s : hidden, {kSimpleAccurate});
    for (std::size_t i = 0; i < 3; ++i) {
        assign(s, {kLineCodes[i], kLineHistory[i], kOperator1[i], kOperator2[i]});
        // Exactly one edit of each pair gets the visible screen. With combined_ true the standard
        // edit is on it and the Unicode edit is hidden, otherwise the reverse.
        assign(combined_ ? s : hidden, {kLineEdits[i]});
        assign(combined_ ? hidden : s, {kLineUEdits[i]});
    }
    assign(c, {kCclBases, kCclAdjacent, kCclLabel, kCclHistory});
    assign(accurateOffered_ ? c : hidden, {kCclAccurate});
    assign(combined_ ? c : hidden, {kCclEdit});
    assign(combined_ ? hidden : c, {kCclUEdit});
    assign(f, {kFixBaseLabel, kFixBase, kFixAdjacent});
    assign(accurateOffered_ ? f : hidden, {kFixAccurate});
    for (std::size_t i = 0; i < kFixEdits.size(); ++i) {
        assign(f, {kFixLabels[i]});
        assign(combined_ ? f : hidden, {kFixEdits[i]});
        assign(combined_ ? hidden : f, {kFixUEdits[i]});
    }
    assign(form_screen::kEvery, {kTabs, int(cmd::Ok), kClear});
    assign(combined_ ? form_screen::kEvery : hidden, {kRefineEdit});
    assign(combined_ ? hidden : form_screen::kEvery, {kRefineUEdit});
    assign(accurateOffered_ ? form_screen::kEvery : hidden, {kRefineAccurate});
    assign(hidden, {kTabBrowser});

    // Both database combos list the rows of the database list.
    for (int id : {kBase, kFixBase}) {
        // Rows are added in the order of databases_, so a combo's selection index can be used
        // directly as a database row. Sorting the combo would break SimpleBaseChanged and
        // LoadFixedFields.
        if (auto* combo = dynamic_cast<ComboBox*>(Child(id))) {
            combo->ResetContent();
            for (int r = 0; r < databases_.Count(); ++r) {
                combo->AddString(databases_.Row(r).name);
            }
            combo->SetCurSel(databases_.Count() > 0 ? 0 : -1);
        }
    }
    SimpleBaseChanged();
    auto accurateSetting = [this](int which) {
        return accurateOffered_ && FirstIs(Setting(true, "SearchFind", kAccurateKeys[which], ""), 'Y');
    };
    SetOn(kSimpleAdjacent, adjacencyDefault_);
    SetOn(kSimpleAccurate, accurateSetting(0));
    SetOn(kOperator1[0], true);
    SetOn(kOperator2[0], true);

    // CCL screen: every row, the stored bases checked (the first line without any).
    SetOn(kCclAdjacent, adjacencyDefault_);
    // Entries here also follow the order of databases_, and CclSearch relies on that when it turns
    // checked rows back into databases.
    if (auto* list = dynamic_cast<ACheckListCtrl*>(Child(kCclBases))) {
        for (int r = 0; r < databases_.Count(); ++r) {
            list->AddEntry(databases_.Row(r).name + " (" + databases_.Row(r).code + ")");
        }
        const std::vector<std::string> stored =
            CclBasesFromSetting(Setting(true, "SearchFindCCL", "Bases", ""));
        bool any = false;
        for (int r = 0; r < databases_.Count(); ++r) {
            const bool on = std::find(stored.begin(), stored.end(), databases_.Row(r).code) != stored.end();
            list->SetCheck(r, on);
            any = any || on;
        }
        // Stored codes may no longer be in the database list. If none of them matches, the first
        // row is checked so that a CCL search has a base to run on.
        if (!any && databases_.Count() > 0) {
            list->SetCheck(0, true);
        }
    }
    SetOn(kCclAccurate, accurateSetting(1));

    SetOn(kCrossAnd, true);
    SetOn(kRefineOperator[0], true);
    SetOn(kRefineAdjacent, adjacencyDefault_);
    SetOn(kRefineAccurate, accurateSetting(3));
    SetOn(kFixAdjacent, adjacencyDefault_);
    SetOn(kFixAccurate, accurateSetting(2));
    // Forced, because the fields must be built once whatever the remembered base, library and
    // language say.
    LoadFixedFields(true);

    for (int id : {int(cmd::Ok), kAdvButton, kShow, kDelete, kPrint, kSave, kLoad}) {
        EnableControl(id, false);
    }
    UpdateSetButtons();
    if (tabs != nullptr) {
        tabs->SelectTab(screens_.selected);
    }
    ShowScreen(screens_.selected);
    // The browser pane is on the hidden screen and starts without pages.
    if (auto* pane = dynamic_cast<ATabBrowser*>(Child(kTabBrowser))) {
        pane->ClearPages();
    }
    SimpleBaseChanged();
    UpdateOk();
}

void SearchFind::AddToResizer() {
    for (const auto& record : ControlRecords()) {
        // The list of sets grows with the form; its buttons keep to its right.
        int code = anchor::Left | anchor::Top;
        if (record.controlId == kSetList) {
            code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
        } else if (record.controlId == kPrint || record.controlId == kDelete || record.controlId == kSave ||
                   record.controlId == kLoad || record.controlId == kShow) {
            code = anchor::Right | anchor::Top;
        }
        Resizer().AddControl(Child(record.controlId), code, record.controlId);
    }
}

// The tab text is looked up by screen kind and not by tab position. With the kinds C and S in that
// order, the first tab takes the text of Screen1 and the second that of Screen0. The set list's
// column header is rebuilt here as well. Nothing changes while there is no text table.
void SearchFind::UpdateScreenTitles() {
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        TaggedStringList list;
        SetList().SetHeaderFormat(BuildColumnHeader(list, "SEAR_RESULT_LIST", LanguageDirection()));
        if (ScreenTabs() != nullptr) {
            for (std::size_t i = 0; i < screens_.kinds.size(); ++i) {
                const char kind = screens_.kinds[i];
                const int number = kind == 'S' ? 0 : kind == 'C' ? 1 : 2;
                ScreenTabs()->SetTabText(
                    static_cast<int>(i),
                    table->GetControlText(Name(), "Tab", "Screen" + std::to_string(number), ""));
            }
        }
    }
}

void SearchFind::SwitchToScreen(int index) {
    ABaseFormView::SwitchToScreen(index);
    // The base for the fixed fields may have changed since they were last loaded. The call returns
    // early when base, library and language are still the same, so switching tabs does not
    // normally cost a request.
    if (index == screens_.fixed) {
        LoadFixedFields(false);
    }
    UpdateOk();
}

void SearchFind::RefreshForm() {
    SetFormEnabled(1);
    SendToNavigationView("", "", 0);
    // Without a database nothing can be searched. The lines and sets_ are emptied together, since
    // a line's index is also the index of its set, and the form is disabled again.
    if (simpleRow_ < 0) {
        SetList().FreeLines();
        sets_.clear();
        SetFormEnabled(0);
        return;
    }
    UpdateSetButtons();
}

// --- Screens ------------------------------------------------------------------------------

void SearchFind::SelectBase(int comboId, int row) {
    if (auto* combo = dynamic_cast<ComboBox*>(Child(comboId))) {
        combo->SetCurSel(row);
    }
    if (comboId == kBase) {
        SimpleBaseChanged();
    } else {
        LoadFixedFields(false);
    }
    UpdateOk();
}

// Brings the simple screen in line with the selected database: the code lists, the remembered
// lines and the advanced mode. Without a valid row it only switches advanced mode off and leaves
// the previous library and base in place.
void SearchFind::SimpleBaseChanged() {
    auto* combo = dynamic_cast<ComboBox*>(Child(kBase));
    const int row = combo != nullptr ? combo->GetCurSel() : -1;
    if (row < 0 || row >= databases_.Count()) {
        ShowControl(kAdvButton, false);
        advanced_ = false;
        return;
    }
    const DatabaseListRow& entry = databases_.Row(row);
    simpleRow_ = row;
    simpleLibrary_ = entry.library;
    simpleBase_ = entry.code;
    // The first character of the kind decides whether the base is searched through an SBN dialog.
    // An empty kind is harmless here, as substr(0, 1) then gives an empty text.
    advanced_ = entry.kind != "0" && IsSbnKind(entry.kind.substr(0, 1));
    ShowControl(kAdvButton, advanced_);
    // The button shows for each advanced base but can be pressed only if a dialog runner is
    // registered for its kind.
    EnableControl(kAdvButton, advanced_ && SbnRunnerFor(entry.kind.substr(0, 1)) != nullptr);
    bool kept = false;
    for (int i : {1, 2, 0}) {
        auto* codes = dynamic_cast<AExpand_Combo*>(Child(kLineCodes[static_cast<std::size_t>(i)]));
        if (codes == nullptr) {
            continue;
        }
        codes->SetListSource(simpleBase_.c_str(), simpleLibrary_.c_str());
        // The last successful search is offered again if its code also exists in the new base. A
        // line whose code is missing there is emptied, since its text would otherwise be searched
        // under a different code.
        const std::string& last = lastCodes_[static_cast<std::size_t>(i)];
        if (!last.empty() && codes->HasCode(last)) {
            codes->SelectCode(last);
            SetTextOf(kLineEdits[static_cast<std::size_t>(i)], kLineUEdits[static_cast<std::size_t>(i)],
                      lastTexts_[static_cast<std::size_t>(i)]);
            kept = true;
        } else {
            SetTextOf(kLineEdits[static_cast<std::size_t>(i)], kLineUEdits[static_cast<std::size_t>(i)], "");
        }
    }
    // If no line could be carried over, the codes stored for this base are used. "A,,B" selects A
    // in the first line, an empty code in the second and B in the third. The loop ends when the
    // text is used up, so with "A" the other two lines keep their selection. SimpleSearch writes
    // this format.
    if (!kept) {
        std::string stored = Setting(true, "SearchFindSimple", simpleBase_, "");
        for (std::size_t i = 0; i < 3 && !stored.empty(); ++i) {
            const std::size_t comma = stored.find(',');
            const std::string code = stored.substr(0, comma);
            stored = comma == std::string::npos ? std::string() : stored.substr(comma + 1);
            if (auto* codes = dynamic_cast<AExpand_Combo*>(Child(kLineCodes[i]))) {
                codes->SelectCode(code);
            }
        }
    }
    // In advanced mode the lines are the SBN dialog's.
    for (std::size_t i = 0; i < 3; ++i) {
        for (int id :
             {kLineCodes[i], kLineEdits[i], kLineUEdits[i], kLineHistory[i], kOperator1[i], kOperator2[i]}) {
            EnableControl(id, !advanced_);
        }
    }
    for (int id : {kSimpleAdjacent, kSimpleAccurate, kBaseLabel}) {
        EnableControl(id, !advanced_);
    }
}

// Rebuilds the labels and edits of the fixed screen from the server's list of codes for the
// selected base. Unless forced, it skips the request when base, library and interface language
// match the last load. The language matters because the labels are texts shown to the user.
void SearchFind::LoadFixedFields(bool force) {
    auto* combo = dynamic_cast<ComboBox*>(Child(kFixBase));
    const int row = combo != nullptr ? combo->GetCurSel() : -1;
    if (row < 0 || row >= databases_.Count()) {
        return;
    }
    fixRow_ = row;
    fixLibrary_ = databases_.Row(row).library;
    fixBase_ = databases_.Row(row).code;
    const std::string language = vorla::GetTextTable() != nullptr ? vorla::GetTextTable()->Language() : "";
    if (!force && fixBase_ == fixLoadedBase_ && fixLibrary_ == fixLoadedLibrary_ &&
        language == fixLoadedLanguage_) {
        return;
    }
    vorla::requests::C0104Request list;
    RequestResult result;
    vorla::BeginServerWait();
    list.Text(result, fixLibrary_, "SEARCH-FIND-FIX-CODES", fixBase_, 0);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    fixCodes_.clear();
    std::vector<std::string> labels;
    for (const auto& r : list.Rows()) {
        // The form has a fixed number of fields, so further rows from the server are ignored.
        if (fixCodes_.size() == kFixEdits.size()) {
            break;
        }
        // The third column replaces the first as the search code when it is filled. Label and code
        // are added in pairs, so the same index serves both.
        fixCodes_.push_back(r[2].empty() ? r[0] : r[2]);
        labels.push_back(r[1]);
    }
    // An empty reply still gives one usable field, so fixCodes_ has at least one entry after a
    // successful load.
    if (fixCodes_.empty()) {
        fixCodes_.push_back("WRD");
        labels.push_back("Anywhere in the record");
    }
    const bool onScreen = ScreenTabs() != nullptr && ScreenTabs()->GetCurSel() == screens_.fixed;
    for (std::size_t i = 0; i < kFixEdits.size(); ++i) {
        const bool used = i < fixCodes_.size();
        const int screen = used ? screens_.fixed : form_screen::kHidden;
        // The screen number takes effect at the next screen change. If the fixed tab is open now,
        // the controls are shown or hidden directly below.
        SetControlScreen(kFixLabels[i], screen);
        // Only the edit in use is moved. Its twin was put on the hidden screen by OnInitialUpdate
        // and must stay there.
        SetControlScreen(combined_ ? kFixEdits[i] : kFixUEdits[i], screen);
        if (Window* label = Child(kFixLabels[i])) {
            label->SetText(used ? labels[i] : std::string());
        }
        if (onScreen) {
            ShowControl(kFixLabels[i], used);
            ShowControl(EditId(kFixEdits[i], kFixUEdits[i]), used);
        }
        // Each field takes as much as its code allows.
        if (used) {
            const int width = FixedFieldWidth(fixCodes_[i]);
            const bool digits = fixCodes_[i] == "ADM" || fixCodes_[i] == "BIB";
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kFixEdits[i]))) {
                edit->SetText("");
                edit->SetMaxLength(static_cast<int>(kFixTextLength), width);
                edit->SetEditMode(digits ? 2 : 0);
            }
            if (auto* edit = dynamic_cast<AUnicodeEdit*>(Child(kFixUEdits[i]))) {
                edit->InitText("", width, false);
            }
        }
        // Texts are matched to fields by code, not by position. If the last fixed search had "abc"
        // under WRD, the text returns to the WRD field wherever the new base places it. A code the
        // new base lacks simply finds no field.
        SetTextOf(kFixEdits[i], kFixUEdits[i], "");
        for (const auto& [code, value] : fixValues_) {
            if (used && code == fixCodes_[i]) {
                SetTextOf(kFixEdits[i], kFixUEdits[i], value);
            }
        }
    }
    // Recorded only after the fields have been built. A failed request returns earlier, so the
    // next call asks the server again.
    fixLoadedBase_ = fixBase_;
    fixLoadedLibrary_ = fixLibrary_;
    fixLoadedLanguage_ = language;
}

// OK needs text on the open screen. The simple screen is also ruled out in advanced mode, where
// the search starts from the advanced button, and the CCL screen needs a checked base too.
// RunSearch tests the button's state, so this is where the conditions for searching are decided.
void SearchFind::UpdateOk() {
    bool ok = false;
    switch (SelectedScreenKind()) {
        case 'S':
            for (std::size_t i = 0; i < 3 && !ok; ++i) {
                ok = !ReadText(kLineEdits[i], kLineUEdits[i], kTextLength).empty();
            }
            ok = ok && !advanced_;
            break;
        case 'C': {
            auto* list = dynamic_cast<ACheckListCtrl*>(Child(kCclBases));
            bool anyChecked = false;
            for (int r = 0; list != nullptr && r < list->GetItemCount(); ++r) {
                anyChecked = anyChecked || list->GetCheck(r);
            }
            ok = anyChecked && !ReadText(kCclEdit, kCclUEdit, kTextLength).empty();
            break;
        }
        case 'F':
            for (std::size_t i = 0; i < fixCodes_.size() && !ok; ++i) {
                ok = !ReadText(kFixEdits[i], kFixUEdits[i], kFixTextLength).empty();
            }
            break;
        default:
            break;
    }
    EnableControl(cmd::Ok, ok);
}

// --- Commands -----------------------------------------------------------------------------

bool SearchFind::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // Button clicks handled below return at once. Combo, list and edit notifications update the
    // form first and then still go to the base class.
    const bool isEdit = code == notify::EditChange;
    if (code == notify::Clicked) {
        switch (id) {
            case cmd::Ok:
                RunSearch();
                return true;
            case kClear:
                ClearScreen();
                return true;
            case kRefine:
                RunRefine();
                return true;
            case kRefineClear:
                SetTextOf(kRefineEdit, kRefineUEdit, "");
                UpdateSetButtons();
                return true;
            case kAdvButton:
                RunAdvanced();
                return true;
            case kCrossSet:
                CrossSelected();
                return true;
            case kPrint:
                PrintSelected();
                return true;
            case kDelete:
                DeleteSelected();
                return true;
            case kSave:
                SaveSelected();
                return true;
            case kLoad:
                LoadSet();
                return true;
            case kShow:
                ShowSelected();
                return true;
            case kLineHistory[0]:
            case kLineHistory[1]:
            case kLineHistory[2]:
            case kCclHistory:
            case kRefineHistory:
                OpenHistory(id);
                return true;
            default:
                break;
        }
    }
    if ((id == kBase || id == kFixBase) && (code == notify::ComboSelChange || code == notify::ComboCloseUp)) {
        auto* combo = dynamic_cast<ComboBox*>(Child(id));
        // While the list is dropped down, moving through it would reload codes for each row
        // passed. The change is therefore ignored until the list closes, when the close-up
        // notification brings the code here again. A change made with the list closed is handled
        // at once.
        if (combo == nullptr || !combo->GetDroppedState()) {
            if (id == kBase) {
                SimpleBaseChanged();
            } else {
                LoadFixedFields(false);
            }
            UpdateOk();
        }
    }
    if (id == kSetList && code == notify::ListSelChange) {
        UpdateSetButtons();
    } else if (id == kSetList && code == notify::ListDblClick) {
        ShowSelected();
    }
    // Any notification from the list of CCL bases counts, because checking or unchecking a base
    // can change whether OK is available. The refine text affects the set buttons and not OK.
    if (isEdit || id == kCclBases) {
        if (id == kRefineEdit || id == kRefineUEdit) {
            UpdateSetButtons();
        } else {
            UpdateOk();
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void SearchFind::RunSearch() {
    if (!IsEnabledControl(cmd::Ok)) {
        return;
    }
    switch (SelectedScreenKind()) {
        case 'S':
            SimpleSearch();
            break;
        case 'C':
            CclSearch();
            break;
        case 'F':
            FixedSearch();
            break;
        default:
            break;
    }
}

// Sends the three lines as one request, joined by two operators. After success the texts go to the
// history, the lines are remembered for the next change of base and the codes are stored under the
// base. A failed search changes none of these.
void SearchFind::SimpleSearch() {
    const std::string adjacency = Adjacency(kSimpleAdjacent, kSimpleAccurate);
    std::array<std::string, 3> texts, codes;
    for (std::size_t i = 0; i < 3; ++i) {
        texts[i] = ReadText(kLineEdits[i], kLineUEdits[i], kTextLength);
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kLineCodes[i]))) {
            codes[i] = combo->SelectedCode();
        }
    }
    C1011Request& request = C1011Request::Instance();
    // The request object is shared by the searches of this form, so the previous query is cleared
    // before new values are set.
    request.ResetQuery();
    auto op = [this](const std::array<int, 3>& ids) {
        // The third button is not tested: if neither of the first two is on, the operator is NOT.
        return IsOn(ids[0]) ? "AND" : IsOn(ids[1]) ? "OR" : "NOT";
    };
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    request.FindSimple(result, simpleLibrary_, simpleBase_, codes[0], "L", texts[0], adjacency, codes[1],
                       texts[1], codes[2], texts[2], op(kOperator1), op(kOperator2));
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    // Added from the last line to the first, so the first line is the most recent entry.
    for (int i : {2, 1, 0}) {
        if (!texts[static_cast<std::size_t>(i)].empty()) {
            AddToHistory(texts[static_cast<std::size_t>(i)]);
        }
    }
    lastTexts_ = texts;
    lastCodes_ = codes;
    AddSets({request.CurrentSet()}, true);
    WriteCommonGuiSysSetting("SearchFindSimple", simpleBase_, codes[0] + "," + codes[1] + "," + codes[2]);
}

// Runs the same CCL text once for each checked base, giving one set per base that succeeds. An
// error is shown and the loop goes on with the next base, so one failing base does not cost the
// results of the others.
void SearchFind::CclSearch() {
    const std::string adjacency = Adjacency(kCclAdjacent, kCclAccurate);
    const std::string text = ReadText(kCclEdit, kCclUEdit, kTextLength);
    C1011Request& request = C1011Request::Instance();
    request.ResetQuery();
    auto* list = dynamic_cast<ACheckListCtrl*>(Child(kCclBases));
    if (list == nullptr) {
        return;
    }
    std::vector<int> checked;
    // Bounded by both counts, as each row number is used as an index into databases_.
    for (int r = 0; r < list->GetItemCount() && r < databases_.Count(); ++r) {
        if (list->GetCheck(r)) {
            checked.push_back(r);
        }
    }
    std::vector<ResultSetInfo> made;
    HideBubbleMessage();
    vorla::BeginServerWait();
    for (int r : checked) {
        const DatabaseListRow& row = databases_.Row(r);
        RequestResult result;
        request.Execute(result, row.library, row.code, text, "L", adjacency, "");
        if (result.status != 0) {
            // With several bases the message names the one that failed. The code is put in front
            // only if code and message together have at most 195 bytes. For example, a code of 5
            // bytes is added to a message of 190 bytes but not to one of 191.
            if (checked.size() > 1 && row.code.size() + result.errorText.size() <= 195) {
                result.errorText = row.code + ": " + result.errorText;
            }
            vorla::ShowRequestError(this, result, true);
            continue;
        }
        // Taken inside the loop, because the next Execute uses the same request object.
        made.push_back(request.CurrentSet());
    }
    vorla::EndServerWait();
    AddToHistory(text);
    if (!made.empty()) {
        // A set is opened automatically only if the search made a single one.
        AddSets(made, made.size() == 1);
    }
    std::vector<std::string> codes;
    for (int r : checked) {
        codes.push_back(databases_.Row(r).code);
    }
    // All checked bases are stored, including any whose search failed. OnInitialUpdate checks them
    // again the next time.
    WriteCommonGuiSysSetting("SearchFindCCL", "Bases", CclBasesSetting(codes));
}

// Combines the fields into one query for the selected base. The entered values are kept in
// fixValues_ before the request is sent, so they are there for LoadFixedFields even if the search
// fails.
void SearchFind::FixedSearch() {
    fixValues_.clear();
    const std::string adjacency = Adjacency(kFixAdjacent, kFixAccurate);
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < fixCodes_.size(); ++i) {
        std::string text = ReadText(kFixEdits[i], kFixUEdits[i],
                                    std::min<std::size_t>(kFixTextLength, FixedFieldWidth(fixCodes_[i])));
        fixValues_.emplace_back(fixCodes_[i], text);
        fields.emplace_back(fixCodes_[i], std::move(text));
    }
    const std::string query = FixedFieldsRequest(fields);
    C1011Request& request = C1011Request::Instance();
    request.ResetQuery();
    if (fixRow_ < 0) {
        return;
    }
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    request.Execute(result, fixLibrary_, fixBase_, query, "L", adjacency, "");
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    AddToHistory(query);
    AddSets({request.CurrentSet()}, true);
}

void SearchFind::RunRefine() {
    if (!IsEnabledControl(kRefine)) {
        return;
    }
    const std::vector<ResultSetInfo> selected = SelectedSets();
    // Refining works on exactly one set. The selection is read again because the button state
    // alone does not deliver the set.
    if (selected.size() != 1) {
        return;
    }
    const ResultSetInfo set = selected.front();
    const std::string adjacency = Adjacency(kRefineAdjacent, kRefineAccurate);
    // Here OR is the outcome when neither the first nor the third button is on.
    const char* op = IsOn(kRefineOperator[0]) ? "AND" : IsOn(kRefineOperator[2]) ? "NOT" : "OR";
    const std::string text = ReadText(kRefineEdit, kRefineUEdit, kTextLength);
    C1011Request& request = C1011Request::Instance();
    request.ResetQuery();
    std::string code;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kRefineCode))) {
        code = combo->SelectedCode();
    }
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    // The library and database come from the set itself and not from the combos, which may show
    // another base by now.
    request.RefineSet(result, set.libraryCode, set.databaseCode, set, code, op, text, adjacency);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    AddToHistory(text);
    AddSets({request.CurrentSet()}, true);
    // A disabled button cannot keep the focus: it goes on in tab order, as Tab would.
    if (!IsEnabledControl(kRefine)) {
        FocusNextAfter(kRefine);
    }
}

// Walks the children in their order, starting behind the given control and wrapping at the end.
// With five children and a start at index 3 it tries 4, 0, 1 and 2. The first visible, enabled
// control with a tab stop gets the focus. If there is none, the focus stays where it is.
void SearchFind::FocusNextAfter(int id) {
    const std::vector<Window*> children = Children();
    const Window* from = Child(id);
    auto at = std::find(children.begin(), children.end(), from);
    if (at == children.end()) {
        return;
    }
    const std::size_t start = static_cast<std::size_t>(at - children.begin());
    for (std::size_t step = 1; step < children.size(); ++step) {
        Window* w = children[(start + step) % children.size()];
        if (w->IsVisible() && w->IsEnabled() && (w->Style() & style::TabStop) != 0) {
            w->SetFocus();
            return;
        }
    }
}

// Lets the SBN dialog for the base's kind compose the request and then runs it. The dialog hands
// back the request text and a display text. An empty request text means there is nothing to
// search, so no request is sent.
void SearchFind::RunAdvanced() {
    if (!advanced_ || !IsEnabledControl(kAdvButton) || simpleRow_ < 0 || simpleLibrary_.empty()) {
        return;
    }
    const DatabaseListRow& row = databases_.Row(simpleRow_);
    SbnDialogRunner runner = SbnRunnerFor(row.kind.substr(0, 1));
    if (!runner) {
        return;
    }
    std::string requestText, display;
    runner(this, row.library, requestText, display);
    if (requestText.empty()) {
        return;
    }
    C1011Request& request = C1011Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    vorla::BeginServerWait();
    // Both texts are cut by bytes, at 2000 and 500, without splitting a character.
    request.FindWithRequestText(result, row.library, row.code, "L", CutTo(requestText, 2000),
                                CutTo(display, 500));
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    AddSets({request.CurrentSet()}, true);
}

// Clears the open tab only. On the simple and fixed screens the remembered values go too, since a
// later change of base would otherwise bring the old texts back. On the CCL screen the first base
// stays checked, so typing a text is enough to enable OK.
void SearchFind::ClearScreen() {
    switch (SelectedScreenKind()) {
        case 'C':
            if (auto* list = dynamic_cast<ACheckListCtrl*>(Child(kCclBases))) {
                for (int r = 0; r < list->GetItemCount(); ++r) {
                    list->SetCheck(r, r == 0);
                }
            }
            SetTextOf(kCclEdit, kCclUEdit, "");
            break;
        case 'F':
            for (std::size_t i = 0; i < kFixEdits.size(); ++i) {
                SetTextOf(kFixEdits[i], kFixUEdits[i], "");
            }
            fixValues_.clear();
            break;
        case 'S':
            for (std::size_t i = 0; i < 3; ++i) {
                SetTextOf(kLineEdits[i], kLineUEdits[i], "");
                lastTexts_[i].clear();
                lastCodes_[i].clear();
            }
            break;
        default:
            break;
    }
    UpdateOk();
    // The Unicode edits keep the focus where it was; standard edits start again at the top.
    if (combined_) {
        const int kind = SelectedScreenKind();
        const int first = kind == 'C' ? kCclEdit : kind == 'F' ? kFixEdits[0] : kind == 'S' ? kLineEdits[0] : 0;
        if (Window* w = first != 0 ? Child(first) : nullptr; w != nullptr && w->IsVisible() && w->IsEnabled()) {
            w->SetFocus();
        }
    }
}

// --- The list of sets ---------------------------------------------------------------------

void SearchFind::AddSets(const std::vector<ResultSetInfo>& sets, bool show) {
    AListBox& list = SetList();
    for (const ResultSetInfo& set : sets) {
        TaggedStringList values;
        values.Add(set.descriptionScript.empty() ? 'L' : set.descriptionScript[0], set.description);
        values.Add('L', set.databaseCode);
        values.Add('L', std::to_string(set.listedCount));
        const std::string line = BuildColumnLine(values, "SEAR_RESULT_LIST", LanguageDirection());
        // A set number names a set on its own server only.
        const int listed = ListedSetLine(sets_, set);
        if (listed >= 0) {
            list.DeleteLine(listed);
            sets_.erase(sets_.begin() + listed);
        }
        list.AddLine(line);
        sets_.push_back(set);
    }
    // With several lines the old selection is cleared first, because the list allows more than one
    // selected line and the new set should be the only one.
    if (list.LineCount() == 1) {
        list.SetSel(0, true);
    } else if (list.LineCount() > 1) {
        list.SetSel(-1, false);
        list.SetSel(list.LineCount() - 1, true);
    }
    UpdateSetButtons();
    // Only the first set can be opened. AutoShowSet decides from the AutoShow setting and the
    // number of documents, and nothing opens while no pages are attached.
    if (show && !sets.empty() && AutoShowSet(autoShow_, sets.front().documentCount) && pages_ != nullptr) {
        pages_->ShowSetInBrief(sets.front());
    }
}

void SearchFind::AddToHistory(std::string_view text) {
    history_.Add(text);
}

std::vector<int> SearchFind::SelectedLines() const {
    const auto* list = dynamic_cast<const AListBox*>(Child(kSetList));
    if (list == nullptr) {
        return {};
    }
    std::vector<int> lines = list->GetSelItems();
    // Drops indexes outside sets_, so callers can use the result as indexes without checking
    // again.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [this](int i) { return i < 0 || i >= static_cast<int>(sets_.size()); }),
                lines.end());
    return lines;
}

// Returns copies, so a caller can keep working with a set after AddSets has changed or reordered
// sets_.
std::vector<ResultSetInfo> SearchFind::SelectedSets() const {
    std::vector<ResultSetInfo> out;
    for (int i : SelectedLines()) {
        out.push_back(sets_[static_cast<std::size_t>(i)]);
    }
    return out;
}

void SearchFind::SelectSets(const std::vector<int>& lines) {
    AListBox& list = SetList();
    list.SetSel(-1, false);
    for (int i : lines) {
        list.SetSel(i, true);
    }
    UpdateSetButtons();
}

// Derives the state of the set buttons and the refine group from the selected sets. It has to run
// after each change of the selection, of the list or of the refine text, because the handlers test
// the buttons' state before they act.
void SearchFind::UpdateSetButtons() {
    const std::vector<ResultSetInfo> selected = SelectedSets();
    const SetListButtons b = SetListButtonStates(selected);
    EnableControl(kShow, b.show);
    EnableControl(kDelete, b.erase);
    EnableControl(kCrossSet, b.cross);
    // Printing goes through the formats dialog: without one Print stays off.
    EnableControl(kPrint, b.print && GetSearchFormatsRunner() != nullptr);
    EnableControl(kSave, b.save);
    EnableControl(kLoad, !FrameCurrentLibrary().empty());
    for (int id : {kRefineGroup, kRefineCodeLabel, kRefineCode, kRefineAdjacent, kRefineAccurate,
                   kRefineLabel, kRefineEdit, kRefineUEdit, kRefineHistory, kRefineOperator[0],
                   kRefineOperator[1], kRefineOperator[2]}) {
        EnableControl(id, b.refine);
    }
    bool refineText = false;
    if (b.refine) {
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kRefineCode))) {
            // The refine codes must be those of the selected set's database, which can differ from
            // the base chosen on the tab.
            combo->SetListSource(selected.front().databaseCode.c_str(), selected.front().libraryCode.c_str());
        }
        refineText = !ReadText(kRefineEdit, kRefineUEdit, kTextLength).empty();
    }
    // Read before the button is changed. If Refine had the focus and is now disabled, the focus
    // moves to the first control, as the keyboard would otherwise be left on a disabled button.
    const bool hadRefine = IsEnabledControl(kRefine);
    EnableControl(kRefine, b.refine && refineText);
    EnableControl(kRefineClear, b.refine && refineText);
    if (hadRefine && !IsEnabledControl(kRefine) && Child(kRefine) != nullptr && Child(kRefine)->HasFocus()) {
        FocusFirstControl();
    }
}

void SearchFind::ShowSelected() {
    const std::vector<ResultSetInfo> selected = SelectedSets();
    if (selected.size() == 1 && pages_ != nullptr && IsEnabledControl(kShow)) {
        pages_->ShowSetInBrief(selected.front());
    }
}

void SearchFind::DeleteSelected() {
    if (!IsEnabledControl(kDelete)) {
        MessageBeep(0);
        return;
    }
    // The sets stay on the server; only the lines go.
    if (vorla::ShowMessage(this, "DeleteSet", "") != 1) {
        return;
    }
    std::vector<int> lines = SelectedLines();
    std::sort(lines.rbegin(), lines.rend());
    AListBox& list = SetList();
    for (int i : lines) {
        list.DeleteLine(i);
        sets_.erase(sets_.begin() + i);
    }
    if (list.LineCount() > 0) {
        list.SetSel(list.LineCount() - 1, true);
    }
    UpdateSetButtons();
}

void SearchFind::CrossSelected() {
    if (!IsEnabledControl(kCrossSet)) {
        return;
    }
    // AND is used if no operator button is on.
    int button = kCrossAnd;
    for (int id : {kCrossAnd, kCrossOr, kCross1Not2, kCross2Not1}) {
        if (IsOn(id)) {
            button = id;
        }
    }
    ResultSetInfo made;
    // A result of 1 means a new set was made. It is listed without being opened, whatever the
    // AutoShow setting says.
    if (CrossSelectedSets(this, SelectedSets(), button, made) == 1) {
        AddSets({made}, false);
    }
}

void SearchFind::PrintSelected() {
    const std::vector<ResultSetInfo> selected = SelectedSets();
    if (IsEnabledControl(kPrint) && selected.size() == 1) {
        PrintSet(this, selected.front());
    }
}

void SearchFind::SaveSelected() {
    const std::vector<ResultSetInfo> selected = SelectedSets();
    if (IsEnabledControl(kSave) && selected.size() == 1) {
        SaveSetToFile(this, selected.front());
    }
}

// The set is loaded for the frame's current library and not for the base chosen on the tab.
// UpdateSetButtons enables the button by the same test.
void SearchFind::LoadSet() {
    const std::string library = FrameCurrentLibrary();
    if (library.empty()) {
        return;
    }
    ResultSetInfo loaded;
    if (LoadSetFromFile(this, library, loaded) == 1) {
        AddSets({loaded}, true);
    }
}

// --- History pop-up -------------------------------------------------------------------------

void SearchFind::OpenHistory(int button) {
    int edit = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (button == kLineHistory[i]) {
            edit = EditId(kLineEdits[i], kLineUEdits[i]);
        }
    }
    if (button == kCclHistory)
        edit = EditId(kCclEdit, kCclUEdit);
    if (button == kRefineHistory)
        edit = EditId(kRefineEdit, kRefineUEdit);
    Window* b = Child(button);
    if (edit == 0 || b == nullptr) {
        return;
    }
    // An earlier pop-up is removed before the text and the target edit are reused for the new one.
    popup_.reset();
    const Rect r = b->WindowRect();
    // The button's rectangle is relative to the form, while the pop-up needs screen coordinates.
    // Only the corner is converted, and width and height are carried over. With a form origin at
    // (100, 50), a button at (10, 20) of size 16 by 16 gives the rectangle from (110, 70) to (126,
    // 86).
    const Point topLeft = ClientToScreen({r.left, r.top});
    const Rect screenRect{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left),
                          topLeft.y + (r.bottom - r.top)};
    popupText_.clear();
    popupEdit_ = edit;
    popup_ = std::make_unique<RequestHistoryPopup>(this, screenRect, history_, popupText_, kTextLength);
    if (!popup_->Open()) {
        popup_.reset();
    }
}

LResult SearchFind::OnLanguage(WParam wParam, LParam lParam) {
    const LResult r = ABaseFormView::OnLanguageChanged(wParam, lParam);
    // The interface language is part of what the fixed fields were loaded for.
    LoadFixedFields(false);
    // Switching to the current tab again applies the screen numbers LoadFixedFields may have
    // changed and updates OK.
    if (ScreenTabs() != nullptr) {
        SwitchToScreen(ScreenTabs()->GetCurSel());
    }
    return r;
}

LResult SearchFind::OnHistoryClosed(WParam chosen, LParam) {
    // Any value other than 1 leaves the edit untouched. After a choice both updates run, because
    // the edit may belong to a search tab or to the refine group.
    if (chosen == 1 && popupEdit_ != 0) {
        if (Window* edit = Child(popupEdit_)) {
            if (auto* u = dynamic_cast<AUnicodeEdit*>(edit)) {
                u->SetText(popupText_);
            } else {
                edit->SetText(popupText_);
            }
            edit->SetFocus();
        }
        UpdateOk();
        UpdateSetButtons();
    }
    // Only the window is destroyed here. The object stays in popup_ until the next pop-up is
    // opened or the form closes.
    if (popup_ && popup_->IsWindow()) {
        popup_->Destroy();
    }
    return 0;
}

// --- Closing --------------------------------------------------------------------------------

LResult SearchFind::OnDestroyMessage(WParam, LParam) {
    // The settings are saved at this point because in Windows the child windows still exist when a
    // parent receives its destroy message, so the tabs and check boxes can still be read.
    SaveAtClose();
    return 0;
}

// Runs once, from the destroy message or the destructor, whichever comes first. A form that was
// never initialised writes nothing, since its unset controls would overwrite the user's stored
// choices.
void SearchFind::SaveAtClose() {
    if (closed_ || !IsInitialised()) {
        return;
    }
    closed_ = true;
    const int kind = SelectedScreenKind();
    if (kind != 0) {
        WriteCommonGuiSysSetting("SearchFind", "SelTab", std::string(1, static_cast<char>(kind)));
    }
    const int accurateIds[] = {kSimpleAccurate, kCclAccurate, kFixAccurate, kRefineAccurate};
    for (std::size_t i = 0; i < 4; ++i) {
        // Where the accurate option is not offered, N is written for all four keys.
        WriteCommonGuiSysSetting("SearchFind", kAccurateKeys[i],
                                 accurateOffered_ && IsOn(accurateIds[i]) ? "Y" : "N");
    }
    // What the SBN dialogs remember belongs to the session of this form.
    const SbnRunners& sbn = GetSbnRunners();
    for (int r = 0; r < databases_.Count(); ++r) {
        const DatabaseListRow& row = databases_.Row(r);
        if (row.library.empty()) {
            continue;
        }
        const std::string k = row.kind.substr(0, 1);
        // The last branch is a temporary, so the whole expression yields one, and the reference
        // keeps it alive to the end of the loop body. Kinds other than 1, 2 and 4 give an empty
        // runner, which the test below skips.
        const SbnClearRunner& clear = k == "1"   ? sbn.clearSearch
                                      : k == "2" ? sbn.clearAuthority
                                      : k == "4" ? sbn.clearProposal
                                                 : SbnClearRunner();
        if (clear) {
            clear(row.library);
        }
    }
    // The pop-up was made with this form as its parent and uses the form's history and text, so it
    // goes before they do.
    popup_.reset();
}

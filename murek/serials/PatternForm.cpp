/*
 * Runs the pattern detail form, one implementation for two variants that differ in their id table
 * and the copy_ flag. Showing an entry loads its texts, caption, level values and sharing list
 * through request singletons into five pages, while starting a new or duplicate entry opens one
 * page. mode_ decides which pages and controls are open and what an update sends; caption_ and
 * level_ hold the keys, and stored_ the level key last taken as the server's. Results go back
 * through list_, and the end registers list and form views that link to each other.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/ChoiceDialogs.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/serials/PatternForms.h"
#include "murek/serials/SerialForms.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;
using search::EnableChild;

// The values are matched to the members of PatternFormIds by order alone, so one inserted or
// dropped number shifts the controls after it. Both tables must keep the same layout.
const PatternFormIds PatternListExpand::kIds = {
    6924, {6576, 7181},
    7217, 7216, 7218, 7185, 6698, 6704, 6700, 6701, {6590, 7224, 6596},
    {7188, 7192, 7194, 7196, 7198, 7200, 7202, 7204}, {7187, 7191, 7193, 7195, 7197, 7199, 7201, 7203},
    {7215, 7219, 7220, 7221, 6585, 6588, 6591, 6595}, {6607, 7297, 7298, 7299, 7300, 7301, 7302, 7303},
    {7190, 7210, 7209, 7208, 7206}, {7189, 7211, 7212, 7207, 7205}, 7214, 6605,
    6601, 6614, 6615, 6602, 7213, 7375,
    {7155, 7156, 7157, 7158, 7159, 7160, 7161, 7162}, {7146, 7147, 7148, 7149, 7150, 7151, 7152, 7153},
    {7173, 7172, 7171, 7170, 7169}, {7164, 7165, 7166, 7167, 7168},
    7163, 7154, 7178, 7145, 7177, 7174, 7175, 7176,
    7179, 7035, 7182, 6708};

// A 0 marks a control this variant does not have. The constructor tests copy and the single labels
// for 0 before adding them.
const PatternFormIds PatternListSubscriptionExpand::kIds = {
    7133, {7134, 7222},
    7262, 7261, 7264, 7263, 7292, 7291, 7294, 7293, {7141, 7128, 7129},
    {7266, 7270, 7274, 7278, 7282, 7284, 7286, 7290}, {7265, 7269, 7273, 7277, 7281, 7283, 7285, 7289},
    {7304, 7305, 7306, 7307, 7308, 7309, 7310, 7311}, {7260, 7186, 7183, 7184, 7180, 7142, 7143, 7144},
    {7268, 7272, 7276, 7280, 7288}, {7267, 7271, 7275, 7279, 7287}, 7295, 7296,
    7139, 7067, 7130, 7140, 7259, 7036,
    {7236, 7237, 7238, 7239, 7240, 7241, 7242, 7243}, {7226, 7227, 7228, 7229, 7230, 7231, 7232, 7233},
    {7248, 7250, 7252, 7254, 7256}, {7247, 7249, 7251, 7253, 7255},
    7244, 7234, 7235, 7225, 7246, 7245, 0, 0,
    7223, 7037, 7258, 7257};

namespace {

const AcquisitionsSession* Session() { return GetAcquisitionsSession(); }
// Asks the session at each call, so a later change of library is seen. Without a session the
// result is empty, and the show and start methods then clear the form.
std::string Library() { return Session() != nullptr ? Session()->Library() : std::string(); }
long Title() { return Session() != nullptr ? Session()->SerialDocument() : 0; }

// Get and Template fill this record, the show methods copy it to the controls and the collect
// methods write it back before a New or Replace. It belongs to the singleton, so it outlives the
// form.
C0342Record& CaptionRecord() { return C0342Request::Instance().GetRecord(); }
C0338Record& LevelRecord() { return C0338Request::Instance().GetRecord(); }

std::string Decimal(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// Digits only, at most nine; anything else reads as 0.
long Number(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // Nine digits fit a 32-bit long, so this cannot overflow; a text of ten digits was already
    // turned into 0.
    return std::strtol(text.c_str(), nullptr, 10);
}

// Pads but does not shorten: 42 gives 000000042, while a ten-digit number stays ten characters
// long.
std::string NineDigits(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", value);
    return text;
}

// Serves the different record types of this form; a type only needs Clear and Unpack.
template <class Record>
void Blank(Record& r) {
    r.Clear();
    r.Unpack();
}

// Positions of the caption levels a to h: 10, then 12 to 18.
int CaptionPosition(int level) { return level == 0 ? 10 : 11 + level; }

}  // namespace

const char* PatternListExpand::ModeName(Mode mode) {
    switch (mode) {
    case kUpdateCaption: return "UPDATE-CAPT";
    case kNewCaption: return "NEW-CAPT";
    case kDuplicateCaption: return "DUPLICATE-CAPT";
    case kUpdateLevel: return "UPDATE-LVLX";
    case kNewLevel: return "NEW-LVLX";
    case kDuplicateLevel: return "DUPLICATE-LVLX";
    default: return "";
    }
}

PatternListExpand::PatternListExpand() : PatternListExpand("PatternListExpand", kTemplate, kIds, false) {}

// kIds is the table of this class here, not the one of the base. The last argument sets copy_,
// which makes the level methods use the sequence of the subscription.
PatternListSubscriptionExpand::PatternListSubscriptionExpand()
    : PatternListExpand("PatternListSubscrExpand", kTemplate, kIds, true) {}

// Adds the controls of both variants from the id table. The templates are registered in the comma
// expression because the base constructor needs them before this body runs.
PatternListExpand::PatternListExpand(const char* name, int templateId, const PatternFormIds& ids, bool copy)
    : ABaseFormView(name, (RegisterSerialTemplates(), templateId)), ids_(ids), copy_(copy) {
    const PatternFormIds& d = ids_;
    AddTabCtrl(d.tabs, 5);
    for (int id : d.browsers) AddTabBrowser(id);
    AddEdit(d.tag, 5);
    AddEdit(d.link, 9);
    AddExpandEdit(d.frequency, 10, 1011, "", "SERIAL-PATTERN-FREQ", "", 0);
    AddEdit(d.calendar, 100);
    // The arrays are parallel: index i of captions, units and continuity belongs to the same
    // level, and the show and collect methods rely on it.
    for (int i = 0; i < 8; ++i) {
        AddEdit(d.captions[i], 100);
        AddEdit(d.units[i], 10);
        AddExpandCombo(d.continuity[i], "", "SERIAL-PATTERN-CONT", "", 1, AExpand_Combo::kEmptyEntry);
    }
    for (int id : d.chronologyCaptions) AddEdit(id, 100);
    AddEdit(d.supplement, 100);
    AddExpandCombo(d.regularityMode, "", "SERIAL-PTRN-REG-MODE", "", 1, AExpand_Combo::kEmptyEntry);
    AddExpandCombo(d.regularityType, "", "SERIAL-PTRN-REG-TYPE", "", 1, AExpand_Combo::kEmptyEntry);
    AddEdit(d.regularity, 1000);
    for (int id : d.values) AddEdit(id, 100);
    for (int id : d.chronologyValues) AddEdit(id, 100);
    AddDateEdit(d.startDate);
    AddExpandCombo(d.type, "", "SERIAL-PATTERN-TYPE", "", 0, AExpand_Combo::kEmptyEntry);
    AddExpandCombo(d.levelLink, "", "SERIAL-PATTERN-LINK", "", 0, AExpand_Combo::kEmptyEntry);
    // Tested because the id is 0 in a form without this field.
    if (d.copy != 0)
        AddExpandCombo(d.copy, "", "SERIAL-PATTERN-COPY", "", 0, AExpand_Combo::kEmptyEntry);
    AddListBox(d.list, false, true);
    for (int id : {d.captionUpdate, d.captionTemplate, d.levelUpdate, d.levelTemplate, d.open, int(win::cmd::Cancel)})
        AddButton(id);
    for (int id : {d.tagLabel, d.linkLabel, d.frequencyLabel, d.calendarLabel, d.supplementLabel, d.regularityLabel,
                   d.startDateLabel, d.typeLabel, d.levelLinkLabel, d.copyLabel})
        if (id != 0)
            AddStatic(id);
    for (int id : d.columnLabels) AddStatic(id);
    for (int id : d.captionLabels) AddStatic(id);
    for (int id : d.chronologyLabels) AddStatic(id);
    for (int id : d.valueLabels) AddStatic(id);
    for (int id : d.chronologyValueLabels) AddStatic(id);
    SetUpdateAddTexts(d.captionUpdate);
    SetUpdateAddTexts(d.levelUpdate);

    SetControlPosition(d.tag, 1);
    SetControlPosition(d.link, 2);
    SetControlPosition(d.frequency, 3);
    SetControlPosition(d.calendar, 4);
    // Level 3, for example, gets 14 for its caption, 23 for units, 33 for continuity and 53 for
    // its value. After a status 20 reply the update methods pass such a number to GoPosition to
    // reach the field.
    for (int i = 0; i < 8; ++i) {
        SetControlPosition(d.captions[i], CaptionPosition(i));
        SetControlPosition(d.units[i], 20 + i);
        SetControlPosition(d.continuity[i], 30 + i);
        SetControlPosition(d.values[i], 50 + i);
    }
    // The five chronology captions fill 40 to 44, directly below 45 for the supplement, so there
    // is no room for a sixth.
    for (int i = 0; i < 5; ++i) {
        SetControlPosition(d.chronologyCaptions[i], 40 + i);
        SetControlPosition(d.chronologyValues[i], 60 + i);
    }
    SetControlPosition(d.supplement, 45);
    SetControlPosition(d.regularityMode, 46);
    SetControlPosition(d.regularityType, 47);
    SetControlPosition(d.regularity, 48);
    SetControlPosition(d.startDate, 70);
    SetControlPosition(d.type, 71);
    if (d.copy != 0)
        SetControlPosition(d.copy, 72);
    SetControlPosition(d.levelLink, 73);
    // Pages 2 and 3 have their own update buttons but share Cancel.
    AddButtonLink(2, d.captionUpdate, win::cmd::Cancel);
    AddButtonLink(3, d.levelUpdate, win::cmd::Cancel);

    std::string format;
    ReadProgramSetting("General", "PatternInfoFormat", "999", format, 4, 1, 0);
    // Number gives 0 both for the text 0 and for text that is not a number, so 0 is compared
    // separately: 12 gives 12, 0 stays 0, and letters or an empty setting give 999.
    textFormat_ = Number(format) != 0 || format == "0" ? Number(format) : 999;
}

// Takes back the request pointer that OnInitialUpdate gave to the list. The cast also covers a
// list control that no longer exists.
PatternListExpand::~PatternListExpand() {
    if (auto* list = dynamic_cast<AListBox*>(Child(ids_.list)))
        list->SetOwnerData(nullptr);
}

const win::MessageMap& PatternListExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &PatternListExpand::OnTabSelected)}};
    return map;
}

// Also passes on a page that is already shown. OnPageSelected just sets the Cancel button and the
// button link, so repeating it changes nothing.
win::LResult PatternListExpand::OnTabSelected(win::WParam page, win::LParam) {
    OnPageSelected(static_cast<int>(page));
    return 0;
}

// Returns a reference, so the list control must exist; the constructor adds it under this id.
AListBox& PatternListExpand::SharedList() {
    return static_cast<AListBox&>(*GetControl(ids_.list, BDLG_ALISTBOX));
}

void PatternListExpand::AddToResizer() {
    const PatternFormIds& d = ids_;
    // The large controls and then the buttons are entered with their own codes. The loop at the
    // end gives code 5 to the rest and skips ids already entered, so it has to stay last.
    for (int id : {d.tabs, d.browsers[0], d.browsers[1], d.list}) Resizer().AddControl(Child(id), 7, id);
    for (int id : {d.captionUpdate, d.captionTemplate, d.levelUpdate, d.levelTemplate, d.open, int(win::cmd::Cancel)})
        Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void PatternListExpand::OnInitialUpdate() {
    // Taken before the base call, which may change it; the page assignment and first tab below are
    // meant for the first call alone.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    const PatternFormIds& d = ids_;
    SetControlScreen(d.browsers[0], 0);
    SetControlScreen(d.browsers[1], 1);
    for (int id : {d.tag, d.tagLabel, d.link, d.linkLabel, d.frequency, d.frequencyLabel, d.calendar, d.calendarLabel,
                   d.supplement, d.supplementLabel, d.regularityLabel, d.regularityMode, d.regularityType,
                   d.regularity, d.captionUpdate, d.captionTemplate})
        SetControlScreen(id, 2);
    // group selects an array from ids and its length from count, so both tables must keep the same
    // order. The inner loop runs to 8 and count stops the shorter arrays: group 4, the column
    // labels, ends after 3.
    for (int group : {0, 1, 2, 3, 4, 5, 6})
        for (int i = 0; i < 8; ++i) {
            const int* ids[] = {d.captions, d.captionLabels, d.units, d.continuity, d.columnLabels,
                                d.chronologyCaptions, d.chronologyLabels};
            const int count[] = {8, 8, 8, 8, 3, 5, 5};
            if (i < count[group])
                SetControlScreen(ids[group][i], 2);
        }
    for (int i = 0; i < 8; ++i) {
        SetControlScreen(d.values[i], 3);
        SetControlScreen(d.valueLabels[i], 3);
    }
    for (int i = 0; i < 5; ++i) {
        SetControlScreen(d.chronologyValues[i], 3);
        SetControlScreen(d.chronologyValueLabels[i], 3);
    }
    // The copy field and its label may have id 0, so ids are tested before use.
    for (int id : {d.startDate, d.startDateLabel, d.type, d.typeLabel, d.levelLink, d.levelLinkLabel, d.copy,
                   d.copyLabel, d.levelUpdate, d.levelTemplate})
        if (id != 0)
            SetControlScreen(id, 3);
    SetControlScreen(d.list, 4);
    SetControlScreen(d.open, 4);
    for (int id : d.browsers)
        if (auto* browser = dynamic_cast<ATabBrowser*>(Child(id)))
            browser->SetTabFocus(1);
    // This is the request that LoadShared fills, so the list and its loader work on the same data.
    SharedList().SetOwnerData(&C0324Request::Instance());
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
}

// Without a session the sequence is 0.
long PatternListExpand::CopySequence() const {
    return Session() != nullptr ? Session()->SubscriptionSequence() : 0;
}

// --- Loads -------------------------------------------------------------------------------------

namespace {

// The request's outcome, shown when it failed.
int Shown(ABaseFormView* form, RequestResult& out) {
    // The status is returned after the error has been shown, so callers can report and branch in
    // one step and must not show it again.
    if (out.status != 0)
        ShowRequestError(form, out, true);
    return out.status;
}

}  // namespace

// On failure the pages are cleared, so the text of an earlier record does not stay beside the new
// entry. Without a browser control the request still runs, but neither its text nor its error is
// shown.
void PatternListExpand::LoadRecordText(long document) {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(ids_.browsers[0]));
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    requests::C0169Request::Instance().ExecuteDoc(out, entryLibrary_, document, textFormat_);
    EndServerWait();
    if (browser == nullptr)
        return;
    if (Shown(this, out) == 0)
        browser->SetHtmlText(requests::C0169Request::Instance().Text());
    else
        browser->ClearPages();
}

void PatternListExpand::LoadPatternText(const std::string& type, long link, long copy, bool level) {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(ids_.browsers[1]));
    // The document is taken from the member and not from a parameter, so level_ or caption_ has to
    // be set before this method is called.
    const long document = level ? level_.document : caption_.document;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0336Request::Instance().Execute(out, entryLibrary_, document, type, link, copy, level);
    EndServerWait();
    if (browser == nullptr)
        return;
    if (Shown(this, out) == 0)
        browser->SetHtmlText(C0336Request::Instance().DisplayText());
    else
        browser->ClearPages();
}

// Fills the shared caption record and touches no field. The caller looks at the returned status
// and either shows the fields or clears them.
int PatternListExpand::LoadCaption(const std::string& library, long document, const std::string& tag, long link) {
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0342Request::Instance().Get(out, library, document, tag, link);
    EndServerWait();
    return Shown(this, out);
}

// Takes the copy apart from the key, because the subscription form passes its own sequence instead
// of key.copy.
int PatternListExpand::LoadLevel(const LevelXKey& key, long copy) {
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0338Request::Instance().Get(out, key.library, key.document, key.type, key.link, copy);
    EndServerWait();
    return Shown(this, out);
}

void PatternListExpand::LoadShared(const LevelXKey& key, long copy) {
    auto& request = C0324Request::Instance();
    // fits records whether the key could be stored in the request; LoadFirstPage receives it along
    // with the request.
    const bool fits = request.SetInput(key.library, key.document, key.type, key.link, copy);
    // Emptied before loading, so a failed load leaves no rows of the previous entry. The open
    // button is then disabled as well, as it is for an empty result.
    SharedList().ResetEmptyLines(0, true);
    if (search::LoadFirstPage(*this, request, fits) != 0) {
        EnableChild(*this, ids_.open, false);
        return;
    }
    search::ShowLoadedList(SharedList(), request, search::ListFill::kPageLines, request.SelectedPosition());
    EnableChild(*this, ids_.open, request.Total() != 0);
}

// Limits the type list to the record of the entry: library ABC01 and document 42 give the filter
// ABC01000000042. The library of the entry goes into the filter, while that of the session is
// passed separately.
void PatternListExpand::FilterTypes(const LevelXKey& key) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(ids_.type))) {
        const std::string filter = key.library + NineDigits(key.document);
        const std::string library = Library();
        combo->SetListSource(filter.c_str(), library.c_str());
    }
}

// --- Showing -----------------------------------------------------------------------------------

void PatternListExpand::Prepare(Mode mode, bool linksOn) {
    // Set first, because ApplyMode at the end reads it.
    mode_ = mode;
    const std::string library = Library();
    if (auto* frequency = dynamic_cast<AExpandEdit*>(Child(ids_.frequency)))
        frequency->SetExpandParams("", library.c_str());
    // The form is made before a library is known, and as a lower pane it gets no reload
    // on a library change: its code lists follow the library here.
    std::vector<int> codeLists(std::begin(ids_.continuity), std::end(ids_.continuity));
    codeLists.push_back(ids_.regularityMode);
    codeLists.push_back(ids_.regularityType);
    for (int id : codeLists)
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(id)))
            combo->UseListSource(nullptr, library.c_str());
    // The whole form is enabled before ApplyMode, which then disables single controls for the
    // mode. In the opposite order, enabling the form could undo that.
    SetFormEnabled(1);
    SetButtonLinksEnabled(linksOn ? 1 : 0);
    ApplyMode();
}

// Fills the pages from separate requests. Each load reports its own failure and clears just its
// own part, so the remaining pages are still filled and the result is still 1; 0 means that there
// was no library or document.
int PatternListExpand::ShowLevelX(const LevelXKey& key) {
    // OnCancel passes level_ itself, so key may refer to this member. Nothing below may change
    // level_ while key is still being read.
    level_ = key;
    entryLibrary_ = key.library;
    mode_ = kUpdateLevel;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    Prepare(kUpdateLevel, false);
    ShowModeText(1);
    // The subscription form reads level values and the sharing list for its own sequence. The
    // pattern text below still uses the copy in the key.
    const long copy = copy_ ? CopySequence() : key.copy;
    LoadRecordText(key.document);
    LoadPatternText(key.type, key.link, key.copy, true);
    if (LoadCaption(key.library, key.document, key.captionTag, key.link) == 0) {
        // Gives OnUpdateCaption, which also works in this mode, the key of the caption shown next
        // to the entry. It is set only once that caption has been loaded.
        caption_ = {key.library, key.document, key.captionTag, "", key.link, 0};
        ShowCaptionFields();
    } else {
        ClearCaptionFields();
    }
    if (copy_) {
        if (LoadLevel(key, copy) == 0)
            ShowLevelXFields();
        else
            ClearLevelXFields();
        // Here the list source changes after ShowLevelXFields has selected the type, so the type
        // is selected once more. The other branch sets the source first.
        FilterTypes(key);
        if (auto* type = dynamic_cast<AExpand_Combo*>(Child(ids_.type)))
            type->SelectCode(level_.type);
    } else {
        FilterTypes(key);
        if (auto* type = dynamic_cast<AExpand_Combo*>(Child(ids_.type)))
            type->SelectCode(key.type);
        if (LoadLevel(key, copy) == 0)
            ShowLevelXFields();
        else
            ClearLevelXFields();
    }
    LoadShared(key, copy);
    // Prepare switched the button links off for the loading; they are armed once the fields are
    // filled.
    ArmButtonLinks();
    return 1;
}

// Shows a caption without a level entry, so the level fields and the sharing list are emptied. As
// in ShowLevelX, a failed load clears its fields and the method still returns 1.
int PatternListExpand::ShowCaption(const CaptionKey& key) {
    caption_ = key;
    entryLibrary_ = key.library;
    mode_ = kUpdateCaption;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    Prepare(kUpdateCaption, false);
    ShowModeText(1);
    LoadRecordText(key.document);
    LoadPatternText(key.type, key.link, 0, false);
    if (LoadCaption(key.library, key.document, key.tag, key.link) == 0)
        ShowCaptionFields();
    else
        ClearCaptionFields();
    ClearLevelXFields();
    SharedList().ResetEmptyLines(0, true);
    // ApplyMode closes pages 3 and 4 in this mode, so a user standing on one of them is moved to
    // the caption page.
    if (AScreenTabCtrl* tabs = ScreenTabs(); tabs != nullptr && (tabs->GetCurSel() == 3 || tabs->GetCurSel() == 4))
        tabs->SelectTab(2);
    ArmButtonLinks();
    return 1;
}

// A hosted form leaves the panes of the main frame alone.
void PatternListExpand::Activate(int pane) {
    if (HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

void PatternListExpand::TakeOver(int screen, int modeText) {
    ShowModeText(modeText);
    Activate(1);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // Saved before the switch; in the other order the new page would be stored as the one to
        // come back to.
        tabs->SaveCurrentTab();
        tabs->SelectTab(screen);
    }
}

// Loads an existing entry as the starting values, which OnUpdateLevelX later sends as New under
// the key chosen in the controls. Unlike ShowLevelX, it stops with 0 when the load fails, since
// there is nothing to duplicate.
int PatternListExpand::StartDuplicateLevelX(const LevelXKey& key) {
    level_ = key;
    entryLibrary_ = key.library;
    mode_ = kDuplicateLevel;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    Prepare(kDuplicateLevel, true);
    if (LoadLevel(key, copy_ ? CopySequence() : key.copy) != 0) {
        ClearLevelXFields();
        return 0;
    }
    // Comes before the fields are shown, because ShowLevelXFields selects a type from this list.
    FilterTypes(key);
    ShowLevelXFields();
    // The first 3 is the level page and the second the mode text; the caption methods use page 2
    // with the same texts.
    TakeOver(3, 3);
    return 1;
}

// Follows the same path for a caption. The old link stays in the field for now, since
// OnUpdateCaption ignores it when adding.
int PatternListExpand::StartDuplicateCaption(const CaptionKey& key) {
    caption_ = key;
    entryLibrary_ = key.library;
    mode_ = kDuplicateCaption;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    Prepare(kDuplicateCaption, true);
    if (LoadCaption(key.library, key.document, key.tag, key.link) != 0) {
        ClearCaptionFields();
        return 0;
    }
    ShowCaptionFields();
    TakeOver(2, 3);
    return 1;
}

int PatternListExpand::StartNewLevelX(const LevelXKey& key) {
    level_ = key;
    entryLibrary_ = key.library;
    mode_ = kNewLevel;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    Prepare(kNewLevel, true);
    FilterTypes(key);
    // CollectLevelXFields overwrites only what has a control. Blanking the record keeps other
    // values of the last loaded entry out of the New request.
    Blank(LevelRecord());
    if (copy_)
        ClearLevelXFields();  // no type until one is chosen
    else
        ResetLevelXFields();
    TakeOver(3, 2);
    return 1;
}

int PatternListExpand::StartNewCaption(const CaptionKey& key) {
    caption_ = key;
    entryLibrary_ = key.library;
    mode_ = kNewCaption;
    if (Library().empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    Prepare(kNewCaption, true);
    // Blanks the record and then the fields, because ClearCaptionFields changes the controls
    // alone.
    Blank(CaptionRecord());
    ClearCaptionFields();
    TakeOver(2, 2);
    return 1;
}

// Derives open pages, template buttons, the button text and the state of the key fields from
// mode_. It has to run again after mode_ changes, as Prepare and ClearForm do.
void PatternListExpand::ApplyMode() {
    const PatternFormIds& d = ids_;
    AScreenTabCtrl* tabs = ScreenTabs();
    // Opens the listed pages and closes the others: a list holding just 3 gives 0, 0, 0, 1, 0 for
    // the five pages.
    auto pages = [tabs](std::initializer_list<int> open) {
        if (tabs == nullptr)
            return;
        for (int page = 0; page < 5; ++page) {
            bool on = false;
            for (int p : open) on = on || p == page;
            tabs->SetTabParam(page, on ? 1 : 0);
        }
    };
    auto readOnly = [this](int id, bool on) {
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetReadOnly(on);
    };
    // The state has an effect beyond the screen: CollectLevelXFields reads a key field only while
    // it is enabled, so a disabled one keeps its part of level_.
    auto levelKeys = [this, &d](bool on) {
        for (int id : {d.type, d.levelLink, d.copy})
            if (id != 0)
                EnableChild(*this, id, on);
    };
    switch (mode_) {
    case kNone:
        pages({0, 1, 2, 3, 4});
        ShowAltText1(d.levelUpdate);
        ShowAltText1(d.captionUpdate);
        break;
    case kUpdateLevel:
        pages({0, 1, 2, 3, 4});
        EnableChild(*this, d.levelTemplate, false);
        EnableChild(*this, d.captionTemplate, false);
        ShowAltText1(d.levelUpdate);
        // The title's form moves an entry whose key is changed; the copy's never does.
        levelKeys(!copy_);
        break;
    case kNewLevel:
    // Both ways of adding open just the level page and free its key fields, so the entry can get a
    // key of its own.
    case kDuplicateLevel:
        pages({3});
        EnableChild(*this, d.levelTemplate, true);
        EnableChild(*this, d.captionTemplate, false);
        ShowAltText2(d.levelUpdate);
        levelKeys(true);
        break;
    case kUpdateCaption:
        pages({0, 1, 2});
        EnableChild(*this, d.levelTemplate, false);
        EnableChild(*this, d.captionTemplate, false);
        ShowAltText1(d.captionUpdate);
        // Replace addresses the caption by tag and link, so neither can be edited while updating.
        readOnly(d.tag, true);
        readOnly(d.link, true);
        break;
    case kNewCaption:
    case kDuplicateCaption:
        pages({2});
        EnableChild(*this, d.levelTemplate, false);
        EnableChild(*this, d.captionTemplate, true);
        ShowAltText2(d.captionUpdate);
        readOnly(d.tag, false);
        // The link stays closed even for a new caption, because its number comes from the server
        // and is filled in after the reply.
        readOnly(d.link, true);
        break;
    }
}

// --- Fields ------------------------------------------------------------------------------------

namespace {

// This and the three helpers below accept a missing control: writing does nothing and reading
// gives an empty text. The show and collect methods therefore need no tests of their own.
void Put(ABaseFormView& form, int id, const std::string& text) {
    if (win::Window* w = form.Child(id))
        w->SetText(text);
}

// Cuts the text to the width of the record field, so a longer input cannot get past it.
std::string Read(ABaseFormView& form, int id, std::size_t width) {
    win::Window* w = form.Child(id);
    return w != nullptr ? CutWhole(w->Text(), width) : std::string();
}

void Select(ABaseFormView& form, int id, const std::string& code) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(form.Child(id)))
        combo->SelectCode(code);
}

std::string Selected(ABaseFormView& form, int id) {
    auto* combo = dynamic_cast<AExpand_Combo*>(form.Child(id));
    return combo != nullptr ? combo->SelectedCode() : std::string();
}

}  // namespace

// Tag and link come from caption_, because they form the key; the other fields come from the
// shared record.
void PatternListExpand::ShowCaptionFields() {
    const PatternFormIds& d = ids_;
    const C0342Record& r = CaptionRecord();
    Put(*this, d.tag, caption_.tag);
    Put(*this, d.link, Decimal(caption_.link));
    Put(*this, d.frequency, r.frequency);
    Put(*this, d.calendar, r.calendarChange);
    for (int i = 0; i < 8; ++i) {
        Put(*this, d.captions[i], r.enumerationCaptions[static_cast<std::size_t>(i)]);
        Put(*this, d.units[i], r.units[static_cast<std::size_t>(i)].units);
        Select(*this, d.continuity[i], r.units[static_cast<std::size_t>(i)].continuity);
    }
    for (int i = 0; i < 5; ++i) Put(*this, d.chronologyCaptions[i], r.chronologyCaptions[static_cast<std::size_t>(i)]);
    Put(*this, d.supplement, r.suppCaption);
    EnableChild(*this, d.supplement, true);
    Select(*this, d.regularityMode, r.regularityMode);
    Select(*this, d.regularityType, r.regularityType);
    Put(*this, d.regularity, r.regularity);
}

// Empties the controls only. The record and caption_ keep their values, so callers that need a
// blank record blank it themselves.
void PatternListExpand::ClearCaptionFields() {
    const PatternFormIds& d = ids_;
    for (int id : {d.tag, d.link, d.frequency, d.calendar, d.supplement, d.regularity}) Put(*this, id, "");
    for (int i = 0; i < 8; ++i) {
        Put(*this, d.captions[i], "");
        Put(*this, d.units[i], "");
        Select(*this, d.continuity[i], "");
    }
    for (int id : d.chronologyCaptions) Put(*this, id, "");
    Select(*this, d.regularityMode, "");
    Select(*this, d.regularityType, "");
}

void PatternListExpand::CollectCaptionFields() {
    const PatternFormIds& d = ids_;
    C0342Record& r = CaptionRecord();
    // Tag and link go into caption_ and not into the record, so the request sent afterwards uses
    // the key as it stands in the fields. A link that is not a number becomes 0.
    caption_.tag = Read(*this, d.tag, 5);
    caption_.link = Number(Read(*this, d.link, 9));
    r.frequency = Read(*this, d.frequency, 10);
    r.calendarChange = Read(*this, d.calendar, 100);
    for (int i = 0; i < 8; ++i) {
        r.enumerationCaptions[static_cast<std::size_t>(i)] = Read(*this, d.captions[i], 100);
        r.units[static_cast<std::size_t>(i)].units = Read(*this, d.units[i], 10);
        // The record keeps one character per code. substr also accepts an empty selection and then
        // gives an empty text.
        r.units[static_cast<std::size_t>(i)].continuity = Selected(*this, d.continuity[i]).substr(0, 1);
    }
    for (int i = 0; i < 5; ++i) r.chronologyCaptions[static_cast<std::size_t>(i)] = Read(*this, d.chronologyCaptions[i], 100);
    r.suppCaption = Read(*this, d.supplement, 100);
    r.regularityMode = Selected(*this, d.regularityMode).substr(0, 1);
    r.regularityType = Selected(*this, d.regularityType).substr(0, 1);
    r.regularity = Read(*this, d.regularity, 1000);
}

void PatternListExpand::ShowLevelXFields() {
    const PatternFormIds& d = ids_;
    const C0338Record& r = LevelRecord();
    // In the title's form the key on display counts as the stored one, and a later difference
    // means a move. The subscription form does not move entries, so it skips this.
    if (!copy_)
        stored_ = level_;
    // Lets OnUpdateLevelX accept an update; ClearLevelXFields takes the permission back.
    levelShown_ = true;
    for (int i = 0; i < 8; ++i) Put(*this, d.values[i], r.enumerationValues[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i) Put(*this, d.chronologyValues[i], r.chronologyValues[static_cast<std::size_t>(i)]);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(d.startDate)))
        date->SetDateField(r.startDate);
    // The order matters: the type is selected first, OnTypeChange rebuilds the link and copy lists
    // for it, and then link and copy can be chosen from the new lists.
    Select(*this, d.type, level_.type);
    OnTypeChange();
    // A link of 0 means none and selects the empty entry, not a code 0.
    Select(*this, d.levelLink, level_.link != 0 ? Decimal(level_.link) : std::string());
    if (d.copy != 0)
        Select(*this, d.copy, Decimal(level_.copy));
}

// Also marks the entry as not shown, which blocks an update in kUpdateLevel mode. level_ is left
// alone, so Cancel can still load the entry again.
void PatternListExpand::ClearLevelXFields() {
    const PatternFormIds& d = ids_;
    levelShown_ = false;
    for (int id : d.values) Put(*this, id, "");
    for (int id : d.chronologyValues) Put(*this, id, "");
    if (auto* date = dynamic_cast<ADateEdit*>(Child(d.startDate)))
        date->SetDateField(0);
    Select(*this, d.type, "");
    // With no type selected this empties the filters of the link and copy lists.
    OnTypeChange();
    Select(*this, d.levelLink, "");
    if (d.copy != 0)
        Select(*this, d.copy, "");
}

void PatternListExpand::ResetLevelXFields() {
    ClearLevelXFields();
    // Entry 0 is the empty one, so a count of 1 means there is no type to choose and the field
    // stays empty.
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(ids_.type)); type != nullptr && type->GetCount() > 1) {
        type->SetCurSel(1);  // the first entry after the empty one
        // Setting the selection from code raises no selection change message in Windows, so the
        // dependent lists are refreshed by hand.
        OnTypeChange();
    }
}

// Values go into the shared record and the key parts into level_. In the title's form level_ may
// then differ from stored_, which OnUpdateLevelX uses to detect a changed key.
void PatternListExpand::CollectLevelXFields() {
    const PatternFormIds& d = ids_;
    C0338Record& r = LevelRecord();
    for (int i = 0; i < 8; ++i) r.enumerationValues[static_cast<std::size_t>(i)] = Read(*this, d.values[i], 100);
    for (int i = 0; i < 5; ++i) r.chronologyValues[static_cast<std::size_t>(i)] = Read(*this, d.chronologyValues[i], 100);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(d.startDate)))
        r.startDate = date->GetDateNumber();
    if (IsEnabledControl(d.type))
        level_.type = Selected(*this, d.type).substr(0, 1);
    // An empty selection is read as 0, the counterpart of how ShowLevelXFields displays it.
    if (IsEnabledControl(d.levelLink))
        level_.link = Number(Selected(*this, d.levelLink));
    if (d.copy != 0 && IsEnabledControl(d.copy))
        level_.copy = Number(Selected(*this, d.copy));
}

// Ties the link and copy lists to the chosen type, so it must run after each change of the type,
// whether by the user or from code.
void PatternListExpand::OnTypeChange() {
    const PatternFormIds& d = ids_;
    const std::string type = Selected(*this, d.type);
    const std::string library = Library();
    std::string linkFilter;
    std::string copyFilter;
    if (!type.empty()) {
        // Type 1, library ABC01 and document 42 give 1ABC01000000042, which is exactly fifteen
        // characters; anything longer is cut. The copy filter adds the session library and the
        // title number to it.
        linkFilter = (type + level_.library + NineDigits(level_.document)).substr(0, 15);
        copyFilter = linkFilter + library + NineDigits(Title());
    }
    if (auto* link = dynamic_cast<AExpand_Combo*>(Child(d.levelLink)))
        link->SetListSource(linkFilter.c_str(), library.c_str());
    if (d.copy != 0)
        if (auto* copy = dynamic_cast<AExpand_Combo*>(Child(d.copy)))
            copy->SetListSource(copyFilter.c_str(), library.c_str());
}

// --- Commands ----------------------------------------------------------------------------------

void PatternListExpand::OnUpdateLevelX() {
    if (!ControlUsable(*this, ids_.levelUpdate))
        return;
    // Nothing to send before the list has shown or started an entry.
    if (mode_ != kUpdateLevel && mode_ != kNewLevel && mode_ != kDuplicateLevel)
        return;
    // An entry that could not be loaded is not shown: the stored key would name the one
    // shown before.
    if (mode_ == kUpdateLevel && !levelShown_)
        return;
    // From here level_ holds the key as edited, while stored_ still holds the one the entry was
    // shown with.
    CollectLevelXFields();
    auto& request = C0338Request::Instance();
    const LevelXKey& k = level_;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    if (mode_ == kUpdateLevel) {
        // In the title's form an entry shown with link 1 and changed to link 2 is sent as a Move
        // with both keys. An unchanged key is a Replace.
        if (copy_ || k == stored_)
            request.Replace(out, k.library, k.document, k.type, k.link, k.copy);
        else
            request.Move(out, k.library, k.document, stored_.type, stored_.link, stored_.copy, k.type, k.link, k.copy);
    } else {
        // Used for new and duplicate entries alike. The subscription form sends the sequence of
        // the session, whatever the copy field says.
        request.New(out, k.library, k.document, k.type, k.link, copy_ ? CopySequence() : k.copy);
    }
    EndServerWait();
    // The entry stays stored under its old key until the server took the new one: a
    // failed move is sent as a move again.
    const LevelXKey stored = stored_;
    // Runs on failure too, and in the title's form it sets stored_ to the edited key. That is why
    // the old key was saved above and is put back below.
    ShowLevelXFields();
    if (out.status != 0)
        stored_ = stored;
    // Status 20 names a field, so the user is taken there with the server's text. It is handled
    // before Shown, which would treat it as a general failure.
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (Shown(this, out) != 0)
        return;
    // Needed for the subscription form, where ShowLevelXFields does not set it.
    stored_ = level_;
    if (list_ == nullptr)
        return;
    list_->SetLevelXKey(level_);
    // The last argument is false after a stored entry; OnCancel passes true in the same place.
    list_->ReturnFromLevelX(k.library, k.document, k.type, k.link, k.copy, false);
}

void PatternListExpand::OnUpdateCaption() {
    if (!ControlUsable(*this, ids_.captionUpdate))
        return;
    const bool adding = mode_ == kNewCaption || mode_ == kDuplicateCaption;
    // kUpdateLevel is accepted as well, because ShowLevelX also shows the caption that belongs to
    // its entry.
    if (!adding && mode_ != kUpdateCaption && mode_ != kUpdateLevel)
        return;
    CollectCaptionFields();
    auto& request = C0342Request::Instance();
    const CaptionKey& k = caption_;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    if (adding)
        request.New(out, k.library, k.document, k.tag, 999999);  // the server assigns the link
    else
        request.Replace(out, k.library, k.document, k.tag, k.link);
    EndServerWait();
    // Comes before the checks, so the fields are filled from the record again whether or not the
    // request succeeded.
    ShowCaptionFields();
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (Shown(this, out) != 0)
        return;
    if (adding) {
        // 999999 was only sent as a placeholder. k refers to caption_, so the list below is given
        // the assigned number too.
        caption_.link = request.Link();
        Put(*this, ids_.link, Decimal(caption_.link));
    }
    if (list_ != nullptr)
        list_->ReturnFromCaption(k.library, k.document, k.tag, k.link, false);
}

void PatternListExpand::OnLevelXTemplate() {
    if (!ControlUsable(*this, ids_.levelTemplate))
        return;
    std::string code, text;
    int status = 0;
    // The dialog returns code and text through these pointers, so the variables must outlive it.
    // status is tested right after construction, and the dialog is not opened if it is not 0.
    auto dialog = std::make_unique<GetPatternTemplateDialog>(this, level_.library, 1, &code, &text, &status);
    if (status != 0 || dialog->DoModal() != win::cmd::Ok)
        return;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0338Request::Instance().Template(out, level_.library, code, text);
    EndServerWait();
    if (Shown(this, out) != 0)
        return;
    level_.levelTag = code;
    // The third character of the template code is the type: 863 gives type 3, and a code shorter
    // than three characters gives none.
    level_.type = code.size() >= 3 ? code.substr(2, 1) : std::string();
    ShowLevelXFields();
}

void PatternListExpand::OnCaptionTemplate() {
    if (!ControlUsable(*this, ids_.captionTemplate))
        return;
    std::string code, text;
    int status = 0;
    // Passes 0 where the level template passes 1, and takes the library from entryLibrary_ instead
    // of level_.
    auto dialog = std::make_unique<GetPatternTemplateDialog>(this, entryLibrary_, 0, &code, &text, &status);
    if (status != 0 || dialog->DoModal() != win::cmd::Ok)
        return;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0342Request::Instance().Template(out, entryLibrary_, code, text);
    EndServerWait();
    if (Shown(this, out) != 0)
        return;
    // The whole code becomes the tag, and ShowCaptionFields then puts it in the field with the
    // template's values.
    caption_.tag = code;
    ShowCaptionFields();
}

void PatternListExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    // While updating, the entry is loaded again and the edits are dropped. When adding, the list
    // gets the key back with true as the sign of a cancel, and with no mode the saved tab returns.
    switch (mode_) {
    case kUpdateLevel:
        ShowLevelX(level_);
        Activate(1);
        return;
    case kUpdateCaption:
        ShowCaption(caption_);
        Activate(1);
        return;
    default: break;
    }
    if (list_ == nullptr)
        return;
    if (mode_ == kNewLevel || mode_ == kDuplicateLevel)
        list_->ReturnFromLevelX(level_.library, level_.document, level_.type, level_.link, level_.copy, true);
    else if (mode_ == kNewCaption || mode_ == kDuplicateCaption)
        list_->ReturnFromCaption(caption_.library, caption_.document, caption_.tag, caption_.link, true);
    else if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

void PatternListExpand::OnOpen() {
    if (!ControlUsable(*this, ids_.open))
        return;
    const LevelXKey& k = level_;
    // A subscription whose entry has copy 0 is asked first, and the answer 2 stops before anything
    // is sent.
    if (copy_ && k.copy == 0 && ShowMessage(this, "SharedLevelX", "") == 2)
        return;
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0316Request::Instance().Execute(out, Library(), Title(), k.library, k.document, k.type, k.link, k.copy);
    EndServerWait();
    if (Shown(this, out) != 0)
        return;
    // Reported to the list like a stored entry, with false for not cancelled.
    if (list_ != nullptr)
        list_->ReturnFromLevelX(k.library, k.document, k.type, k.link, k.copy, false);
}

void PatternListExpand::OnPageSelected(int page) {
    if (page < 0 || page > 4)
        return;
    // Pages 2 and 3 hold the editable fields, so Cancel is visible only there.
    if (win::Window* cancel = Child(win::cmd::Cancel))
        cancel->Show(page == 2 || page == 3);
    SyncButtonLink(page);
}

// Blanks the four shared records and then the controls. Setting mode_ to kNone makes both update
// methods return early, and the form stays disabled until Prepare enables it.
void PatternListExpand::ClearForm() {
    Blank(requests::C0169Request::Instance().GetRecord());
    Blank(C0336Request::Instance().GetRecord());
    Blank(LevelRecord());
    Blank(CaptionRecord());
    mode_ = kNone;
    ApplyMode();
    for (int id : ids_.browsers)
        if (auto* browser = dynamic_cast<ATabBrowser*>(Child(id)))
            browser->ClearPages();
    ClearCaptionFields();
    ClearLevelXFields();
    SharedList().ResetEmptyLines(0, true);
    ShowModeText(0);
    SetFormEnabled(0);
}

// The ids come from a table at run time, so they are compared with if and cannot be case labels. A
// type change is handled and still passed on, while button clicks end here.
bool PatternListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    const PatternFormIds& d = ids_;
    if (id == d.type && code == win::notify::ComboSelChange) {
        OnTypeChange();
        return ABaseFormView::OnCommand(id, code, control, result);
    }
    if (code == win::notify::Clicked) {
        if (id == d.levelUpdate) {
            OnUpdateLevelX();
            return true;
        }
        if (id == d.levelTemplate) {
            OnLevelXTemplate();
            return true;
        }
        if (id == d.captionUpdate) {
            OnUpdateCaption();
            return true;
        }
        if (id == d.captionTemplate) {
            OnCaptionTemplate();
            return true;
        }
        if (id == win::cmd::Cancel) {
            OnCancel();
            return true;
        }
        if (id == d.open) {
            OnOpen();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- The serial tree's pattern pages -----------------------------------------------------------

namespace {

// Adds the page set link to a list class. LinkDetail sets both pointers in one step, so list and
// form know each other; a view of another type is ignored.
template <class List, class Form>
class PagedPatternList : public List, public DeskPagePart {
  public:
    // this-> is required, since the function comes from a base that depends on the template
    // argument.
    void SetPageSet(TreePageSet* pages) override { this->SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<Form*>(view)) {
            this->SetPatternForm(form);
            form->SetPatternList(this);
        }
    }
};

// Does the same from the side of the form: LinkList sets the same pair of pointers, so the link
// can be made from either view.
template <class List, class Form>
class PagedPatternForm : public Form, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { this->SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<List*>(view)) {
            this->SetPatternList(list);
            list->SetPatternForm(this);
        }
    }
};

}  // namespace

// Makes the four views available by name. List and form types must be paired the same way in both
// registrations of a pair, because the casts in LinkDetail and LinkList look for exactly those
// types.
void RegisterPatternViews() {
    RegisterDeskView("PatternList", DeskViewMaker<PagedPatternList<PatternList, PatternListExpand>>());
    RegisterDeskView("PatternListExpand", DeskViewMaker<PagedPatternForm<PatternList, PatternListExpand>>());
    RegisterDeskView("PatternListSubscription",
                     DeskViewMaker<PagedPatternList<PatternListSubscription, PatternListSubscriptionExpand>>());
    RegisterDeskView("PatternListSubscriptionExpand",
                     DeskViewMaker<PagedPatternForm<PatternListSubscription, PatternListSubscriptionExpand>>());
}

}  // namespace vorla::murek

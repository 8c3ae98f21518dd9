/*
 * Edits the layout of a printout's stylesheet: screen 0 holds the title, the address boxes and the
 * kind of each section, and every used section has a screen with a list of its lines. OnInitDialog
 * settles the stylesheet's path, backs the file up and reads the printout as a sample into
 * sections_. User actions change those section objects first, and ShowLines then rebuilds the list
 * from them, with listEvents_ keeping the rebuild from being taken for user input. Design gathers
 * the state of the controls and sections, while preview, install and cancel all work on the file
 * at stylesheetPath_.
 */
#include "print/xslcreator/XslCreator.h"

#include <filesystem>
#include <fstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/LanguageList.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AGridListCtrl.h"
#include "forms/FloatEditors.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaButton.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/MessageMap.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintHistoryDlg.h"
#include "print/xslcreator/RecordSubLibrary.h"
#include "print/xslcreator/XslSample.h"
#include "requests/BatchServices.h"

namespace fs = std::filesystem;
namespace win = vorla::win;
using vorla::requests::C0181Request;
using vorla::requests::C0183Request;
using vorla::requests::RequestResult;

namespace {

constexpr int kHiddenScreen = kScreenAlwaysHidden;
// Posted to show a section's lines again once the list has finished its own notification.
constexpr unsigned kShowLinesLater = 0x0400 + 0x146;

// The language whose label file was last asked for, shared by all editors of the process. An empty
// text makes LoadLabels ask the server again.
std::string& LabelLanguage() {
    static std::string language;
    return language;
}

}  // namespace

// A colour setting "RRR,GGG,BBB": the first side that holds exactly 11 characters, profile
// side first, else the default.
win::Color XslColourSetting(const char* key, const char* fallback) {
    std::string value;
    ReadCommonSetting("XslCreator", key, fallback, value, 64, 11, 1);
    // The digits are read from fixed places up to index 10, so any other length would be misread.
    // The fallback passed in must itself have 11 characters.
    if (value.size() != 11)
        value = fallback;
    // Reads three digits from a position; a character that is no digit counts as 0 and the result
    // is capped at 255. "000,255,030" gives 0, 255 and 30 from positions 0, 4 and 8, and the
    // separators are not looked at.
    auto part = [&](std::size_t at) {
        int n = 0;
        for (std::size_t i = at; i < at + 3; ++i) n = n * 10 + (value[i] >= '0' && value[i] <= '9' ? value[i] - '0' : 0);
        return std::min(n, 255);
    };
    return win::Rgb(part(0), part(4), part(8));
}

namespace {

// Keeps the closing separator so that a file name can be appended directly: "a/b/x.xsl" gives
// "a/b/". A bare file name gives an empty text.
std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Makes the next LoadLabels fetch the label file even when the language is unchanged.
void XslCreator::ForgetLabelLanguage() {
    LabelLanguage().clear();
}

// Only install and preview go through the map; the move and style buttons, the kind boxes and the
// text fields are handled in OnCommand.
const win::MessageMap& XslCreator::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kInstall, &XslCreator::OnSaveFormat),
                                         win::MapCommand(kPreview, &XslCreator::OnPreview),
                                     }};
    return map;
}

// The section count is limited to 0 to 10, and one screen is added for the general settings: a
// request for 14 gives 10 sections and 11 screens. askedSections_ keeps the 14 so that
// OnInitDialog can tell the user. The limit is worked out twice because the base class is built
// before sectionCount_ exists.
XslCreator::XslCreator(win::Window* parent, std::string printoutPath, int sectionCount, bool subLibrary,
                       bool patron, bool vendor, bool transfer, std::string library)
    : AScreenDialog(parent, "XslCreator", std::clamp(sectionCount, 0, 10) + 1, (RegisterXslCreatorTemplates(), kTemplate)),
      printoutPath_(std::move(printoutPath)),
      library_(std::move(library)),
      sectionCount_(std::clamp(sectionCount, 0, 10)),
      askedSections_(sectionCount),
      hasAddress_(subLibrary || patron || vendor || transfer),
      addressFlags_{subLibrary, patron, vendor, transfer} {
    for (int id : {kInstall, 2, kPreview, kHelp}) AddButton(id);
    AddBitmapButton(kUp, 544);
    AddBitmapButton(kDown, 508);
    for (int id : {6810, 6814, 6815, 6880, 6881, 6885}) AddStatic(id);
    // The control ids follow from the section number k: the list is 6815 + k, the label 6826 + k
    // and the kind box 6836 + k. Section 3 thus has 6818, 6829 and 6839.
    for (int k = 1; k <= 10; ++k) {
        AddStatic(6826 + k);
        AddComboBox(6836 + k);
    }
    for (int id : {kSubLibBox, kPatronBox, kVendorBox, kTransferBox, kBold, kItalic, kUnderline, kSignatureBox})
        AddCheckBox(id);
    AddEdit(kSignature, 200);
    AddEdit(kTitle, 200);
    for (int k = 1; k <= 10; ++k) AddGridListCtrl(6815 + k, "XSL_CREATOR_" + std::to_string(k));

    SetControlsScreen(0, {6810, 6811, 6812, 6813, 6814, -1});
    // All address controls are hidden first, and the loop below brings back those whose flag is
    // set. In the reverse order this call would hide them again.
    SetControlsScreen(kHiddenScreen, {6815, 6882, 6880, 6883, 6881, 6884, 6885, 6886, -1});
    const int labels[4] = {6815, 6880, 6881, 6885}, boxes[4] = {kSubLibBox, kPatronBox, kVendorBox, kTransferBox};
    for (int i = 0; i < 4; ++i)
        if (addressFlags_[static_cast<std::size_t>(i)])
            SetControlsScreen(0, {labels[i], boxes[i], -1});
    // A section's list lives on the screen with its own number, while its label and kind box stand
    // on screen 0. Sections beyond the count have all three hidden, yet their controls still
    // exist.
    for (int k = 1; k <= 10; ++k) {
        bool shown = k <= sectionCount_;
        SetControlScreenRaw(6815 + k, shown ? k : kHiddenScreen);
        SetControlsScreen(shown ? 0 : kHiddenScreen, {6836 + k, 6826 + k, -1});
    }
    // The move and style buttons belong to every screen here; ShowScreen hides them again on
    // screen 0.
    for (int id : {kUp, kDown, kBold, kItalic, kUnderline}) SetControlScreenRaw(id, kScreenEveryScreen);
    for (int id : {kInstall, kPreview, kHelp, 2}) SetControlScreenRaw(id, kScreenEveryScreen);
    // Each section is given the address of labels_, which LoadLabels fills later, so labels_ must
    // stay where it is.
    for (auto& s : sections_) s = XslSectionLines(&labels_);
}

XslCreator::~XslCreator() = default;

// Expects k from 1 to 10 and gives null when the control is absent or no grid, which callers test
// for.
AGridListCtrl* XslCreator::List(int k) {
    return dynamic_cast<AGridListCtrl*>(GetControl(6815 + k, BDLG_GRID_LISTCTRL));
}

// The boxes of screen 0 keep their state while a section screen hides them; a box of an
// address block the printout lacks stays on the hidden screen and is never checked.
bool XslCreator::Checked(int id) {
    // A control that is absent or is not a button counts as unchecked.
    auto* box = dynamic_cast<win::Button*>(Item(id));
    return box != nullptr && box->GetCheck() == 1;
}

// The lists stretch with the window on all four sides, the general controls stay at the top left,
// and the command buttons keep to the right edge. The range 6827 to 6846 covers the ten labels and
// the ten kind boxes. Controls that are absent are skipped.
void XslCreator::AnchorControls() {
    using namespace anchor;
    auto add = [&](int id, int code) {
        if (win::Window* w = Item(id))
            Resizer().AddControl(w, code, id);
    };
    for (int k = 1; k <= 10; ++k) add(6815 + k, Left | Right | Top | Bottom);
    for (int id = 6810; id <= 6815; ++id) add(id, Left | Top);
    for (int id = 6880; id <= 6886; ++id) add(id, Left | Top);
    for (int id = 6827; id <= 6846; ++id) add(id, Left | Top);
    for (int id : {kInstall, kUp, kDown, kBold, kItalic, kUnderline, kPreview}) add(id, Right | Top);
    for (int id : {2, kHelp}) add(id, Right | Bottom);
}

// The order matters: the final path comes first, then the backup, then the controls and last the
// sample data. Each failure ends the dialog as cancelled and still returns true, as the dialog is
// already closing.
bool XslCreator::OnInitDialog() {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    AnchorControls();
    // The form header names the stylesheet file: a header that is not a plain name has
    // been reported by the reader, and the editor does not open on it.
    PrintManager::FormHeader header;
    // The library becomes a folder name in the template path, so it has to be a plain name part as
    // well.
    if (manager->ReadFormHeader(printoutPath_, header) == 0 || !IsSafeNamePart(library_)) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    if (askedSections_ > 10)
        vorla::ShowMessage(Parent(), "XslCreatorTooManySections", "d", {askedSections_});
    std::string found, dir;
    // An existing stylesheet decides the folder; without one the library's own template folder in
    // the profile is used.
    if (manager->FindXslStylesheet(library_, header, found) == 1) {
        dir = DirectoryOf(found);
    } else {
        MakeProfileCommonPath(dir, {"files", library_, "PrintTemplates", "eng", ""});
        dir = DirectoryOf(dir + "x");
    }
    stylesheetPath_ = FormatStylesheetPath(dir, header.name, header.format);
    bool askFormat = true;
    if (!fs::exists(stylesheetPath_)) {
        // For the name "loan" and the format "01" the question offers "loan-01.xsl" and
        // "loan.xsl". Answer 2 takes the name without a format and skips the format prompt, and
        // answer 3 gives up.
        int answer = vorla::ShowMessage(Parent(), "NewXslCreateQuestion", "s s",
                                        {header.name + "-" + header.format + ".xsl", header.name + ".xsl"});
        if (answer == 3) {
            EndDialog(win::cmd::Cancel);
            return true;
        }
        if (answer == 2) {
            stylesheetPath_ = dir + header.name + ".xsl";
            askFormat = false;
        }
    }
    // The prompt also appears when the stylesheet already exists, so the user can turn to another
    // format of the same form.
    if (askFormat) {
        long number = 0;
        if (RunPromptDialog(Parent(), "XslFormat", number, 2, 0, 99) != win::cmd::Ok) {
            EndDialog(win::cmd::Cancel);
            return true;
        }
        // Turns 0 to 99 into two digits with a leading zero: 7 gives "07" and 42 gives "42". The
        // path is built again from it, and the printout itself is set to the same format.
        char format[3] = {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10), 0};
        stylesheetPath_ = FormatStylesheetPath(dir, header.name, format);
        SetPrintoutFormat(printoutPath_, format);
    }
    // The copy has to be taken once the path is final and before anything writes to it, as preview
    // and install both overwrite that file. backupMade_ is true only if a file was there and its
    // copy succeeded; OnCancel depends on it.
    backupPath_ = stylesheetPath_ + ".orig";
    std::error_code ec;
    backupMade_ = fs::exists(stylesheetPath_) &&
                  fs::copy_file(stylesheetPath_, backupPath_, fs::copy_options::overwrite_existing, ec) && !ec;

    if (!AScreenDialog::OnInitDialog()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    // The tab control is anchored separately, after the base class has initialised, and only if
    // there is one.
    if (TabControl() != nullptr)
        Resizer().AddControl(TabControl(), anchor::Left | anchor::Right | anchor::Top, kScreenTabControlId);
    for (int id : {kUp, kDown})
        if (auto* button = dynamic_cast<VorlaBitmapButton*>(Item(id)))
            button->LoadButtonBitmaps();
    for (int k = 1; k <= 10; ++k) {
        auto* combo = dynamic_cast<win::ComboBox*>(Item(6836 + k));
        if (combo == nullptr)
            continue;
        combo->AddString("Free");
        // The first section offers no "Grid" when the printout has an address block. The later
        // sections always do, so index 1 preselects "Grid" for them, while the first one starts as
        // "Free".
        if (k > 1 || !hasAddress_)
            combo->AddString("Grid");
        combo->AddString("Split");
        combo->SetCurSel(k == 1 ? 0 : 1);
    }
    win::Color split = XslColourSetting("SplitColor", "255,000,000");
    win::Color address = XslColourSetting("AddressColor", "000,255,030");
    for (int k = 1; k <= 10; ++k) {
        AGridListCtrl* list = List(k);
        if (list == nullptr)
            continue;
        list->SetCheckBoxes(true);
        list->lineColour1 = split;
        list->lineColour2 = address;
        list->dragAllowed = true;
        // Gives the title to the sections whose kind box starts at "Grid".
        if (k > 1)
            Section(k).InsertGridTitle();
    }
    if (!Open()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    edit_ = std::make_unique<FloatEdit>();
    combo_ = std::make_unique<FloatCombo>();
    // All ten lists are filled before screen 0 appears; the widths are set once more at the end.
    for (int k = 1; k <= 10; ++k) ShowLines(k);
    ShowScreen(0, false, true);
    for (int k = 1; k <= 10; ++k) LayoutColumns(k);
    return true;
}

bool XslCreator::Open() {
    if (!fs::exists(printoutPath_))
        return false;
    // The labels come first because the sections were built on labels_ and the sample lines are
    // read into them next.
    LoadLabels();
    return ReadSampleSections(printoutPath_, sections_);
}

void XslCreator::LoadLabels() {
    const LanguageList* languages = GetLanguageList();
    // Without a language list the English labels are used.
    std::string language = languages != nullptr ? languages->GetCurrentCode() : "eng";
    // The cast keeps tolower defined for characters that are negative as plain char.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string local;
    MakeProfileCommonPath(local, {"files", "xsl_creator." + language});
    // The language is noted before the transfer starts, so opening the editor again in the same
    // language does not contact the server, even after a failed transfer. ForgetLabelLanguage
    // lifts this.
    if (LabelLanguage() != language) {
        LabelLanguage() = language;
        ClearStatusText();
        RequestResult out;
        vorla::BeginServerWait();
        C0183Request& request = C0183Request::Instance();
        request.Execute(out, library_);
        std::string server;
        if (out.status == 0 && vorla::GetServiceRouter() != nullptr &&
            vorla::GetServiceRouter()->FindServer(library_, server) == 1) {
            RequestResult transfer;
            vorla::TransferFileQuietly(transfer, server, local, request.FieldListPath(), false, false,
                                       vorla::kTransferDownload);
        }
        vorla::EndServerWait();
    }
    // Reads whatever label file lies at the local path, which may come from an earlier fetch. A
    // transfer that failed is not reported to the user.
    labels_ = ReadFieldLabels(local);
}

// Rebuilds the list of section k from its section object, which is the authority: anything that
// stands only in the control is lost here. Every change to a section is therefore made in the
// object before this call.
void XslCreator::ShowLines(int k) {
    AGridListCtrl* list = List(k);
    if (list == nullptr)
        return;
    // Inserting, checking and selecting lines raise change notifications that would be written
    // back into the section. The former value is restored at the end, not simply true, so that a
    // caller who switched events off keeps them off.
    bool events = listEvents_;
    listEvents_ = false;
    XslSectionLines& s = Section(k);
    // The lower limit gives new columns a usable width while the list has no size yet: 120 over
    // three columns makes 40 each.
    int width = std::max(list->ClientRect().right, 120);
    if (list->GetColumnCount() != s.ColumnCount()) {
        const char* names[4] = {"Label", "Data", "FieldType", "Display"};
        // Between three and four columns only the last one is added or removed, which leaves the
        // other captions alone. Any other difference, such as a list without columns, builds all
        // of them anew.
        if (list->GetColumnCount() == 3 && s.ColumnCount() == 4) {
            // A layout change adds the display column by its literal name.
            list->InsertColumn(3, names[3], 50);
        } else if (list->GetColumnCount() == 4 && s.ColumnCount() == 3) {
            list->DeleteColumn(3);
        } else {
            while (list->GetColumnCount() > 0) list->DeleteColumn(0);
            vorla::TextTable* texts = vorla::GetTextTable();
            for (int c = 0; c < s.ColumnCount(); ++c) {
                std::string caption;
                if (texts != nullptr)
                    caption = texts->GetControlText("XslCreator", "ColCaption", names[c], "");
                list->InsertColumn(c, caption.empty() ? names[c] : caption, width / s.ColumnCount());
            }
        }
        LayoutColumns(k);
    }
    list->DeleteAllItems();
    const auto& items = s.Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const XslItem& item = items[static_cast<std::size_t>(i)];
        list->InsertItem(i, item.text);
        list->SetItemData(i, static_cast<std::uintptr_t>(item.data));
        // Column 0 is the item's own text, so column c takes cell c - 1.
        for (int c = 1; c < s.ColumnCount(); ++c) list->SetItemText(i, c, item.cells[static_cast<std::size_t>(c - 1)]);
        list->SetCheck(i, item.check);
    }
    // The selection comes from the section, since deleting the lines has lost the one in the
    // control. A stored index beyond the new end is ignored.
    if (s.Selected() >= 0 && s.Selected() < list->GetItemCount())
        list->SetItemState(s.Selected(), win::lvis::Selected | win::lvis::Focused,
                           win::lvis::Selected | win::lvis::Focused);
    listEvents_ = events;
    if (k == currentSection_)
        UpdateLineButtons(k);
}

void XslCreator::ShowScreen(int screen, bool focus, bool force) {
    // An open cell editor belongs to a list that may be about to disappear.
    HideEditors();
    AScreenDialog::ShowScreen(screen, focus, force);
    // Anything other than a used section makes currentSection_ 0, the value on which the move,
    // drag and style handlers do nothing.
    currentSection_ = screen >= 1 && screen <= sectionCount_ ? screen : 0;
    if (currentSection_ > 0)
        LayoutColumns(currentSection_);
    // Has to follow the base class call, because these buttons are assigned to every screen and
    // would be shown again by it.
    if (currentSection_ == 0) {
        for (int id : {kUp, kDown, kBold, kItalic, kUnderline})
            if (win::Window* w = Item(id))
                w->Show(false);
        return;
    }
    for (int id : {kUp, kDown, kBold, kItalic, kUnderline})
        if (win::Window* w = Item(id))
            w->Show(true);
    if (AGridListCtrl* list = List(currentSection_); list != nullptr && focus)
        list->SetFocus();
    UpdateLineButtons(currentSection_);
}

void XslCreator::UpdateLineButtons(int k) {
    XslLineButtons b = Section(k).LineButtons();
    // The section can report that nothing about the buttons changes; they are then left as they
    // are.
    if (b.unchanged)
        return;
    auto set = [&](int id, bool on) {
        if (win::Window* w = Item(id))
            w->Enable(on);
    };
    set(kUp, b.up);
    set(kDown, b.down);
    for (auto [id, state] : {std::pair{kBold, b.bold}, std::pair{kItalic, b.italic}, std::pair{kUnderline, b.underline}}) {
        set(id, b.style);
        // A line that cannot be styled shows the boxes unticked as well as disabled.
        if (auto* box = dynamic_cast<win::Button*>(Item(id)))
            box->SetCheck(b.style && state ? 1 : 0);
    }
}

void XslCreator::SetSectionKind(int k, const std::string& kind) {
    HideEditors();
    Section(k).SetKind(kind);
    ShowLines(k);
}

void XslCreator::OnLineChanged(int k, int item, bool checkChanged) {
    XslSectionLines& s = Section(k);
    // Notifications can carry an index outside the lines, such as -1, and these are dropped.
    if (item < 0 || item >= s.Lines().GetSize())
        return;
    AGridListCtrl* list = List(k);
    if (checkChanged && list != nullptr) {
        // The tick is stored in the section at once, and only the redraw is delayed. Events stay
        // off until the posted message arrives, where WindowProc switches them on again.
        s.SetItemCheck(item, list->GetCheck(item));
        // The list is still inside its check-box change: rebuild it afterwards.
        listEvents_ = false;
        Post(kShowLinesLater, static_cast<win::WParam>(k));
        return;
    }
    s.Select(item);
    UpdateLineButtons(k);
}

void XslCreator::OnSectionKindChange(int k) {
    auto* combo = dynamic_cast<win::ComboBox*>(Item(kFirstKind + k - 1));
    if (combo == nullptr)
        return;
    // The text is compared, not the index, because index 1 is "Split" for a first section without
    // "Grid" and "Grid" otherwise.
    const std::string text = combo->GetLBText(combo->GetCurSel());
    const std::string kind = text == "Free" ? "free" : text == "Grid" ? "grid" : "split";
    // Choosing the present kind again returns before the section is converted or its selection
    // dropped.
    if (kind == Section(k).Kind())
        return;
    SetSectionKind(k, kind);
    // After a switch no line is selected and the list takes the keyboard.
    Section(k).Select(-1);
    ShowLines(k);
    if (AGridListCtrl* list = List(k)) {
        list->SetFocus();
        if (list->GetItemCount() > 0)
            list->SetItemState(0, 0, win::lvis::Selected | win::lvis::Focused);
    }
}

// The section decides what a double click does to the line; the list is redrawn in any case and
// gets the keyboard back.
void XslCreator::OnLineDoubleClick(int k, int item) {
    Section(k).DoubleClick(item);
    ShowLines(k);
    if (AGridListCtrl* list = List(k))
        list->SetFocus();
}

void XslCreator::OnMoveUp() {
    if (currentSection_ == 0)
        return;
    Section(currentSection_).MoveUp();
    ShowLines(currentSection_);
}

void XslCreator::OnMoveDown() {
    if (currentSection_ == 0)
        return;
    Section(currentSection_).MoveDown();
    ShowLines(currentSection_);
}

// First of the three steps of a drag: this one says whether the line may be picked up, OnDropQuery
// whether it may land on a given line, and OnDrop moves it. The cell editors are hidden because
// lines are about to shift beneath them.
bool XslCreator::OnDragQuery(int item) {
    if (currentSection_ == 0)
        return false;
    HideEditors();
    return Section(currentSection_).DragQuery(item);
}

bool XslCreator::OnDropQuery(int from, int to) {
    return currentSection_ != 0 && Section(currentSection_).DropQuery(from, to);
}

void XslCreator::OnDrop(int from, int to) {
    if (currentSection_ == 0)
        return;
    Section(currentSection_).Drop(from, to);
    ShowLines(currentSection_);
}

// Here 0 is bold, 1 italic and 2 underline. The box already has its new state when its click
// arrives, so that state is what gets stored.
void XslCreator::SetStyleOfSelected(int which) {
    if (currentSection_ == 0)
        return;
    const int ids[3] = {kBold, kItalic, kUnderline};
    Section(currentSection_).SetStyle(which, Checked(ids[which]));
}

void XslCreator::HideEditors() {
    // An editor object can exist before its window has been created, hence both tests.
    if (edit_ && edit_->IsWindow())
        edit_->Show(false);
    if (combo_ && combo_->IsWindow())
        combo_->Show(false);
}

void XslCreator::OnLineBeginEdit(int k, int item, int column) {
    AGridListCtrl* list = List(k);
    XslSectionLines& s = Section(k);
    // A drag that ended outside the lists leaves nothing behind.
    if (s.dragging && list != nullptr && !list->Dragging())
        s.dragging = false;
    // The section decides whether a cell can be edited, and whether by free text or by a list of
    // choices.
    XslCellEditor e = s.BeginEdit(item, column);
    if (e.kind == XslCellEditor::None || list == nullptr)
        return;
    HideEditors();
    // Both editors are made anew for each edit, which also destroys the windows of the previous
    // one.
    edit_.reset(new FloatEdit());
    combo_.reset(new FloatCombo());
    // The end of an edit does not tell which section it belongs to, so OnNotify takes the number
    // from here.
    editSection_ = k;
    if (e.kind == XslCellEditor::Edit) {
        if (!edit_->Create("edit", "", win::style::Child | win::style::Border | win::style::EditAutoHScroll,
                           win::Rect{0, 0, 80, 20}, list, kFloatEdit) ||
            !list->PlaceOverCell(*edit_, item, column))
            return;
        std::string text = e.text;
        edit_->Show(true);
        edit_->BeginEdit(item, column, text, "", 200);
        edit_->SetFocus();
    } else {
        if (!combo_->Create("combobox", "", win::style::Child | win::style::ComboDropDownList | win::style::VScroll,
                            win::Rect{0, 0, 80, 120}, list, kFloatCombo) ||
            !list->PlaceOverCell(*combo_, item, column))
            return;
        combo_->Show(true);
        combo_->Fill(item, column, e.choices, e.selected);
        combo_->SetFocus();
    }
}

// A null text means the edit was cancelled. The list is redrawn either way, so the cell shows what
// the section now holds.
void XslCreator::OnLineEndEdit(int k, int item, int column, const std::string* text) {
    HideEditors();
    if (text != nullptr)
        Section(k).EndEdit(item, column, *text);
    ShowLines(k);
}

void XslCreator::DropApostrophe(int id) {
    win::Window* w = Item(id);
    if (w == nullptr)
        return;
    std::string text = w->Text();
    // Leaving early keeps the caret in place during normal typing. It also ends the repetition,
    // since setting the text raises another change notification, which then finds no apostrophe.
    if (text.find('\'') == std::string::npos)
        return;
    std::erase(text, '\'');
    w->SetText(text);
    // Replacing the text would move the caret, so it is put behind the last character.
    if (auto* edit = dynamic_cast<win::Edit*>(w))
        edit->SetSel(static_cast<int>(text.size()), static_cast<int>(text.size()));
}

bool XslCreator::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id >= kFirstKind && id < kFirstKind + 10 && code == win::notify::ComboSelChange) {
        OnSectionKindChange(id - kFirstKind + 1);
        return true;
    }
    if ((id == kTitle || id == kSignature) && code == win::notify::EditChange) {
        DropApostrophe(id);
        return true;
    }
    // Code 0 is a button click. Ids not listed below, install and preview among them, go on to the
    // base class and so reach the message map.
    if (code == 0) {
        switch (id) {
            case kSignatureBox:
                // The signature can be typed only while its box is ticked.
                if (auto* edit = dynamic_cast<win::Edit*>(Item(kSignature)))
                    edit->SetReadOnly(!Checked(kSignatureBox));
                return true;
            case kUp:
                OnMoveUp();
                return true;
            case kDown:
                OnMoveDown();
                return true;
            case kBold:
                OnBold();
                return true;
            case kItalic:
                OnItalic();
                return true;
            case kUnderline:
                OnUnderline();
                return true;
            default: break;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

bool XslCreator::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    // Undoes the numbering of the lists: a notification from control 6818 gives section 3. Other
    // controls fall outside 1 to 10.
    int k = static_cast<int>(header.idFrom) - 6815;
    if (k >= 1 && k <= 10) {
        if (header.code == kGridBeginEdit) {
            auto& info = static_cast<GridDispInfo&>(header);
            OnLineBeginEdit(k, info.item, info.subItem);
            return true;
        }
        if (header.code == win::notify::ListItemChanged && listEvents_) {
            auto& n = static_cast<win::ListViewNotify&>(header);
            // The check box state sits in the state image bits: going from 0x1000 to 0x2000 is a
            // change by the user. An old state of 0 means a line has just received its box, which
            // is not counted.
            bool check = ((n.newState ^ n.oldState) & win::lvis::StateImageMask) != 0 && n.oldState != 0;
            OnLineChanged(k, n.item, check);
            return true;
        }
        if (header.code == win::notify::DblClick) {
            OnLineDoubleClick(k, static_cast<win::ListViewNotify&>(header).item);
            return true;
        }
    }
    // Handled outside the section test, since the notification need not carry the id of a list.
    if (header.code == kGridEndEdit) {
        auto& info = static_cast<GridDispInfo&>(header);
        OnLineEndEdit(editSection_, info.item, info.subItem, info.cancelled ? nullptr : &info.text);
        return true;
    }
    return AScreenDialog::OnNotify(header, result);
}

// Three columns share the width equally, and up to two pixels stay unused. With four, the first
// three take 30 percent each and the last one the rest: 400 gives 120, 120, 120 and 40. Any other
// count gives no widths, so LayoutColumns changes nothing.
std::vector<int> XslColumnWidths(int columns, int width) {
    if (columns == 3)
        return {width / 3, width / 3, width / 3};
    if (columns == 4) {
        int d = static_cast<int>(width * 0.3);
        return {d, d, d, width - 3 * d};
    }
    return {};
}

void XslCreator::OnSize() {
    for (int k = 1; k <= 10; ++k) LayoutColumns(k);
}

void XslCreator::LayoutColumns(int k) {
    AGridListCtrl* list = List(k);
    if (list == nullptr)
        return;
    std::vector<int> widths = XslColumnWidths(list->GetColumnCount(), list->ClientRect().right);
    for (std::size_t c = 0; c < widths.size(); ++c) list->SetColumnWidth(static_cast<int>(c), widths[c]);
}

win::LResult XslCreator::WindowProc(const win::Message& m) {
    if (m.id == win::msg::Size) {
        // The base class handles the new size first, so that the columns are fitted to the resized
        // lists.
        win::LResult r = AScreenDialog::WindowProc(m);
        OnSize();
        return r;
    }
    if (m.id == kShowLinesLater) {
        // Events go on before the redraw because ShowLines restores the value it finds; in the
        // other order they would stay off.
        listEvents_ = true;
        ShowLines(static_cast<int>(m.wParam));
        return 0;
    }
    if ((m.id == kGridMayDrag || m.id == kGridMayDrop || m.id == kGridMoveLine) && currentSection_ > 0) {
        // wParam carries the line being dragged and lParam the line it is dropped on; the first
        // query uses only wParam.
        int from = static_cast<int>(m.wParam), to = static_cast<int>(static_cast<long long>(m.lParam));
        if (m.id == kGridMayDrag)
            return OnDragQuery(from) ? 1 : 0;
        if (m.id == kGridMayDrop)
            return OnDropQuery(from, to) ? 1 : 0;
        OnDrop(from, to);
        return 1;
    }
    return AScreenDialog::WindowProc(m);
}

// Holds pointers to the lines of the sections, not copies, so it has to be used before the
// sections change or go away. All ten entries are filled, and sectionCount tells how many are in
// use.
XslDesign XslCreator::Design() {
    XslDesign d;
    if (win::Window* t = Item(kTitle))
        d.title = t->Text();
    if (win::Window* s = Item(kSignature))
        d.signature = s->Text();
    d.signatureOn = Checked(kSignatureBox);
    d.subLibraryAddress = Checked(kSubLibBox);
    d.patronAddress = Checked(kPatronBox);
    d.vendorAddress = Checked(kVendorBox);
    d.transferAddress = Checked(kTransferBox);
    d.sectionCount = sectionCount_;
    for (int k = 1; k <= 10; ++k) {
        d.kinds[static_cast<std::size_t>(k - 1)] = Section(k).Kind();
        d.lines[static_cast<std::size_t>(k - 1)] = &Section(k).Lines();
    }
    return d;
}

// The caller must have begun the server wait. On failure this method ends the wait and shows the
// error, so the caller must not do either again; on success the wait goes on. A library without a
// known server counts as status -1.
bool XslCreator::Upload(const std::string& local, const std::string& remote) {
    std::string server;
    RequestResult out;
    if (vorla::GetServiceRouter() == nullptr || vorla::GetServiceRouter()->FindServer(library_, server) != 1) {
        out.status = -1;
    } else {
        vorla::TransferFileQuietly(out, server, local, remote, false, false, vorla::kTransferUpload);
    }
    if (out.status != 0) {
        vorla::EndServerWait();
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

void XslCreator::OnPreview() {
    std::string temp;
    // Nothing has been started yet, so there is nothing to undo.
    if (!PrintManager::NewTempFileName(temp))
        return;
    // A stylesheet not written whole would preview something other than the design.
    if (!WriteStylesheet(temp, true)) {
        std::error_code ec;
        fs::remove(temp, ec);
        vorla::ShowMessage(this, "ErrorOpenTemp", "s", {temp});
        return;
    }
    ClearStatusText();
    C0181Request& request = C0181Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Get(out, library_);
    // Records whether the wait has already ended, so that it ends exactly once on every path. It
    // has to end before an error message is shown.
    bool ended = false;
    if (out.status != 0) {
        vorla::EndServerWait();
        ended = true;
        vorla::ShowRequestError(this, out, true);
    } else if (Upload(temp, request.WorkPath())) {
        // The server works on the uploaded file, and the result is fetched from the same work path
        // into stylesheetPath_. The local stylesheet is thereby replaced, which is why OnCancel
        // has to restore it.
        RequestResult prev;
        request.Prev(prev, library_, request.WorkPath());
        if (prev.status != 0) {
            vorla::EndServerWait();
            ended = true;
            vorla::ShowRequestError(this, prev, true);
        } else {
            std::string server;
            RequestResult down;
            if (vorla::GetServiceRouter() != nullptr && vorla::GetServiceRouter()->FindServer(library_, server) == 1)
                vorla::TransferFileQuietly(down, server, stylesheetPath_, request.WorkPath(), false, false,
                                           vorla::kTransferDownload);
            else
                down.status = -1;
            if (down.status != 0) {
                vorla::EndServerWait();
                ended = true;
                vorla::ShowRequestError(this, down, true);
            }
        }
    } else {
        ended = true;  // the upload ended the wait and showed its error
    }
    if (!ended)
        vorla::EndServerWait();
    std::error_code ec;
    // The temporary file goes whatever the outcome; the error code form keeps a failed removal
    // from throwing.
    fs::remove(temp, ec);
    if (PrintManager* manager = GetPrintManager()) {
        PrintManager::FormHeader header;
        manager->ReadFormHeader(printoutPath_, header);
        manager->ProcessSection(library_, printoutPath_, "", 1, 0, "", true, nullptr, nullptr);
    }
}

void XslCreator::OnSaveFormat() {
    // Without a separator npos + 1 wraps to 0, and the whole path is taken as the name.
    std::string name = stylesheetPath_.substr(stylesheetPath_.find_last_of("/\\") + 1);
    // Only the design written whole goes to the server: the file as it was before (or cut
    // short) would be installed and called installed.
    if (!WriteStylesheet(stylesheetPath_, true)) {
        vorla::ShowMessage(this, "XslCreatorNotWritten", "s", {stylesheetPath_});
        return;
    }
    // The local file is already rewritten at this point. Declining leaves the editor open, and a
    // later cancel deals with that file.
    if (vorla::ShowMessage(this, "ChangeXslFileOnServer", "s", {name}) != 1)
        return;
    C0181Request& request = C0181Request::Instance();
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    request.Get(out, library_);
    if (out.status != 0) {
        vorla::EndServerWait();
        vorla::ShowRequestError(this, out, true);
        return;
    }
    std::string remote = request.WorkPath();
    // Upload has then already ended the wait and shown its error.
    if (!Upload(stylesheetPath_, remote))
        return;
    vorla::EndServerWait();
    ClearStatusText();
    std::string backup;
    vorla::BeginServerWait();
    // The copied file is put into use only if the copy succeeded. Both calls report through the
    // same result, so one test below covers them.
    request.Copy(out, library_, name, remote, backup);
    if (out.status == 0)
        request.Implement(out, library_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // A name in backup means the server kept an earlier stylesheet under it; otherwise the new
    // name is shown.
    if (!backup.empty())
        vorla::ShowMessage(this, "BackupXslFileName", "s", {backup});
    else
        vorla::ShowMessage(this, "NewXslFileName", "s", {name});
    WriteStylesheet(stylesheetPath_, false);
    // Ends the dialog directly, not through OnCancel, which would put the backup back over the
    // stylesheet just installed.
    EndDialog(win::cmd::Cancel);
}

void XslCreator::OnCancel() {
    std::error_code ec;
    // The path is empty when the dialog is left before a stylesheet was settled. With a backup its
    // content is put back over the file, and without one the file is removed. Errors go into ec
    // and do not stop the dialog from closing.
    if (!stylesheetPath_.empty()) {
        if (backupMade_)
            fs::copy_file(backupPath_, stylesheetPath_, fs::copy_options::overwrite_existing, ec);
        else
            fs::remove(stylesheetPath_, ec);
    }
    EndDialog(win::cmd::Cancel);
}

void RunXslCreator(const XslCreatorRequest& request) {
    XslCreator editor(request.owner, request.path, request.sections, request.subLibraryAddress,
                      request.patronAddress, request.vendorAddress, request.transferAddress, request.library);
    // Returns when the editor closes. The result is not used, as an installed stylesheet and a
    // cancelled edit both end with the same value.
    editor.DoModal();
}

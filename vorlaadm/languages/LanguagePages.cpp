/*
 * Runs the property sheet in which one module's tables in one language are edited, with one page
 * class serving eight kinds of table from a list of page descriptions. The sheet owns the tables,
 * and its pages read and change the entries in place. A list line carries its entry's index as
 * item data, so sorting moves lines and leaves entries where they are. Modify checks and stores an
 * entry and flags its table, and Save writes the flagged tables. The first fill copies the entries
 * for Restore, so Load must come before it. While showing_ is set, notices do not count as typing.
 */
#include "vorlaadm/languages/LanguagePages.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

#include "commands/HelpTopics.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ControlResizer.h"
#include "platform/fs/Files.h"
#include "platform/win/ColumnText.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/WindowShapes.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"
#include "core/SessionValues.h"
#include "shell/ABaseApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/languages/MainLngManagerDlg.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

// Strips blanks only, since they pad the tables' columns; a text of nothing but blanks becomes
// empty, and tabs stay.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for a
// negative char, which a byte above 0x7F can be.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Without a text table the attribute name itself is shown, so a label still says something: "Find"
// stands for the Find button. With a table that lacks the text the result is empty.
std::string PageText(const char* section, const char* control, const char* attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText(section, control, attribute, "") : attribute;
}

// The code page's bytes of a text, as the files hold and the 8-bit build compared them.
std::string Bytes(const std::string& text) {
    // A text the code page cannot hold is returned unencoded, so a comparison still has something
    // to work on and sorting does not fail.
    std::string bytes;
    return EncodeTableText(text, bytes) ? bytes : text;
}

}  // namespace

// Built once, on first use, and constant afterwards. The order is that of kSheetTables and becomes
// the order of the sheet's tabs; lookups go by kind and not by position. The list is made in two
// steps: the initialisers first, then a loop that completes three of the kinds.
const std::vector<PageSpec>& SheetPageSpecs() {
    static const std::vector<PageSpec> specs = [] {
    std::vector<PageSpec> v = {
        {"ErrorPg",
         TableKind::Error,
         {{"Number", ColumnOrder::Bytes}},
         {{"Caption", 20}, {"Text", 255}},
         0,
         true},
        {"HintPg",
         TableKind::Hint,
         {},
         {{"Text", 255}},
         1,
         false,
         true,
         PageChoice::None,
         true,
         5014,
         6036,
         {{6038, 6040, 6186, 6187, "NewText", "OriginalText"}}},
        {"MenuPg",
         TableKind::Menu,
         {},
         {{"Text", 255}},
         1,
         false,
         true,
         PageChoice::None,
         true,
         5024,
         6031,
         {{6032, 6033, 6186, 6187, "NewText", "OriginalText"}}},
        {"MsgPg",
         TableKind::Message,
         {{"Buttons", ColumnOrder::NoCase}, {"DefaultButton", ColumnOrder::Bytes}},
         {{"Caption", 20}, {"Text", 255}},
         1,
         false,
         true,
         PageChoice::Icon},
        {"MonthPg",
         TableKind::Month,
         {},
         {{"Short", 3}, {"Full", 0}},  // the full name has no limit of its own
         0,
         false,
         false,
         PageChoice::None,
         false,
         kMonthPageTemplate,
         6058,
         {{6059, 6061, 6192, 6194, "NewShort", "OriginalShort"},
          {6096, 6097, 6193, 6195, "NewFullName", "OriginalFullName"}}},
        {"StBrPg",
         TableKind::StatusBr,
         {},
         {{"Text", 255}},
         1,
         false,
         true,
         PageChoice::None,
         true,
         5027,
         6050,
         {{6052, 6054, 6186, 6187, "NewText", "OriginalText"}}},
        {"TabColPg",
         TableKind::TabCol,
         {{"Column", ColumnOrder::Number},
          {"Size", ColumnOrder::Number},
          {"Font", ColumnOrder::Bytes},
          {"Color", ColumnOrder::Bytes},
          {"Note", ColumnOrder::Bytes}},
         {{"Caption", 20}},
         1,
         false,
         true,
         PageChoice::Language},
        {"WinPg",
         TableKind::Window,
         {},
         {{"Text", 255}},
         0,
         false,
         true,
         PageChoice::None,
         true,
         5028,
         6053,
         {{6055, 6057, 6186, 6187, "NewText", "OriginalText"}}},
    };
    // What is set here replaces the initialiser above. For Error the column titled "Number" gives
    // way to "NoError", and the limit of its text rises from 255 to 500. Change the values of
    // Error, Message and TabCol here where both places name them.
    for (PageSpec& spec : v) {
        switch (spec.kind) {
            case TableKind::Error:
                spec.templateId = 5010;
                spec.listId = 6060;
                spec.columns = {{"NoError", ColumnOrder::Bytes}};
                spec.fields = {{"Caption", 20}, {"Text", 500}};
                spec.rows = {{6034, 6037, 6182, 6183, "NewCaption", "OriginalCaption"},
                             {6035, 6039, 6184, 6185, "NewMessage", "OriginalMessage"}};
                // Puts the Default column behind the entry's own columns. ColumnWidths must then
                // return one width for each column of the page: three for Error.
                spec.defaultLast = true;
                spec.keyTitle = "Service";
                break;
            case TableKind::Message:
                spec.templateId = 5025;
                spec.listId = 6056;
                spec.rows = {{6044, 6047, 6188, 6189, "NewTitle", "OriginalTitle"},
                             {6045, 6049, 6184, 6185, "NewMsg", "OriginalMsg"}};
                spec.defaultLast = true;
                spec.keyTitle = "ID";
                // Limit handed to the quick-find box when AddControls registers it.
                spec.findLimit = 30;
                spec.choiceId = 6042;
                spec.choiceOriginalId = 6069;
                spec.choiceLabelId = 6190;
                spec.choiceOriginalLabelId = 6191;
                spec.choiceLabelText = "NewIcon";
                spec.choiceOriginalLabelText = "OriginIcon";
                spec.newPictureId = 6041;
                spec.originalPictureId = 6043;
                break;
            case TableKind::TabCol:
                spec.templateId = 5030;
                spec.listId = 6062;
                spec.rows = {{6063, 6064, 6196, 6197, "NewHeader", "OriginalHeader"}};
                spec.defaultLast = true;
                spec.keyTitle = "ID";
                spec.findLimit = 20;
                spec.choiceId = 6065;
                spec.choiceOriginalId = 6067;
                spec.choiceLabelId = 6198;
                spec.choiceOriginalLabelId = 6199;
                spec.choiceLabelText = "NewLng";
                spec.choiceOriginalLabelText = "OriginalLng";
                break;
            default: break;
        }
    }
    return v;
    }();
    return specs;
}

// --- The page engine ---------------------------------------------------------------------

// Every page of the sheet goes by the manager's name: its help topic, its template texts.
// The window.dat texts it sets itself come from its own section.
CLanguagePage::CLanguagePage(CModulSheet* sheet, const PageSpec& spec)
    : ABasePropertyPage(sheet, kPageName, spec.templateId != 0 ? spec.templateId : kLanguagePageTemplate),
      owner_(sheet),
      spec_(spec) {
    // Registers the controls at construction, so they are known before OnInitDialog looks them up
    // by id. It reads spec_, which must therefore be set by then.
    AddControls();
}

// A page made without a sheet has no tables and no registered controls. OnInitDialog and
// OnSetActive stop early for it; Tables() and whatever builds on it need an owner.
CLanguagePage::CLanguagePage(const PageSpec& spec) : owner_(nullptr), spec_(spec) {}

// Goes from the class name to the kind and from there to the page description, so a page made by
// name gets the same description as one in the sheet. An unknown name gives null.
std::unique_ptr<CLanguagePage> CLanguagePage::CreateByClassName(std::string_view className) {
    static const std::pair<const char*, TableKind> kClasses[] = {
        {"CErrorPg", TableKind::Error},       {"CHintPg", TableKind::Hint},   {"CMenuPg", TableKind::Menu},
        {"CMessagePg", TableKind::Message},   {"CMonthPg", TableKind::Month}, {"CStatusBarPg", TableKind::StatusBr},
        {"CTabColPg", TableKind::TabCol},     {"CWindowPg", TableKind::Window}};
    for (const auto& [name, kind] : kClasses)
        if (className == name)
            for (const PageSpec& spec : SheetPageSpecs())
                if (spec.kind == kind)
                    return std::unique_ptr<CLanguagePage>(new CLanguagePage(spec));
    return nullptr;
}

// Registers one of two layouts: a page with rows of its own uses the ids in its description, and
// any other page uses the shared template's block of numbered fields. The ids must agree with
// those that NewFieldId, OriginalFieldId and the label lookups give back.
void CLanguagePage::AddControls() {
    if (spec_.findRow) {
        AddStatic(6181);
        AddEdit(kFindBox, spec_.findLimit);
        AddButton(kFind);
        AddButton(kFindNext);
    }
    AddButton(kModify);
    if (!spec_.rows.empty()) {
        // The page's own fields, each under its own labels, and its own choice.
        for (const PageRow& row : spec_.rows) {
            AddStatic(row.newLabel);
            AddStatic(row.originalLabel);
            AddEdit(row.newText, 0);
            AddEdit(row.originalText, 0);
        }
        if (spec_.choiceId != 0) {
            AddStatic(spec_.choiceLabelId);
            AddStatic(spec_.choiceOriginalLabelId);
            AddComboBox(spec_.choiceId);
            AddEdit(spec_.choiceOriginalId, 0);
        }
        // The shared template's labels, fields and choice do not belong to a page with its own
        // rows, so registration ends here.
        return;
    }
    AddStatic(kNewLabel);
    AddStatic(kOriginalLabel);
    // Three ids go to a row: label, new text, original text. Row 1 thus takes kFirstField + 3, + 4
    // and + 5. Rows beyond the page's fields are registered too and hidden in OnInitDialog.
    for (int row = 0; row < 3; ++row) {
        AddStatic(kFirstField + row * 3);
        AddEdit(kFirstField + row * 3 + 1, 0);
        AddEdit(kFirstField + row * 3 + 2, 0);
    }
    AddStatic(kChoiceLabel);
    AddComboBox(kChoice);
    AddEdit(kChoiceOriginal, 0);
}

// Gives the letter kept beside an entry's texts, an icon or a column character, and a blank on
// pages without a choice. The index must be below Count().
char CLanguagePage::Choice(std::size_t i) const {
    ModuleTables& t = Tables();
    if (spec_.choice == PageChoice::Icon)
        return t.message[i].icon;
    if (spec_.choice == PageChoice::Language)
        return t.tabCol[i].character;
    return ' ';
}

// Stores the letter without marking the entry as edited; SetEntry does the marking, so Modify and
// RestoreOriginal call both for a page with a choice.
void CLanguagePage::SetChoice(std::size_t i, char letter) {
    ModuleTables& t = Tables();
    if (spec_.choice == PageChoice::Icon)
        t.message[i].icon = letter;
    else if (spec_.choice == PageChoice::Language)
        t.tabCol[i].character = letter;
}

// Rebuilds choices_ and the box from it. For icons the letters are fixed; for column characters
// they come from a file, and a file that cannot be read is reported and leaves the single fallback
// letter.
void CLanguagePage::FillChoices() {
    choices_.clear();
    if (spec_.choice == PageChoice::Icon) {
        choices_ = {"E", "A", "H", "I", "Q", "S"};
    } else if (spec_.choice == PageChoice::Language) {
        // The column characters offered in the interface language's Req_lng.dat: the
        // first character of each line that is no comment.
        std::string path;
        const LanguageList* languages = GetLanguageList();
        const std::string code = languages != nullptr ? languages->GetCurrentCode() : std::string("ENG");
        // The directory is the language code in small letters, with ENG standing in when there is
        // no language list: ENG leads to Tab, eng, Req_lng.dat.
        MakeProgramPathFor(kOtherApplication, path, {"Tab", Lower(code), "Req_lng.dat"});
        path = vorla::platform::ResolvePath(path);
        const std::optional<std::string> bytes = vorla::platform::ReadFile(path);
        if (!bytes) {
            ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", ENOENT, path);
        } else {
            std::string_view rest = *bytes;
            while (!rest.empty()) {
                // On a last line without a line feed, find gives npos: the line takes all that is
                // left and rest becomes empty, which ends the loop.
                const std::size_t lf = rest.find('\n');
                std::string_view line = rest.substr(0, lf);
                rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
                // Drops the carriage return of a CR LF ending, so that a blank line counts as
                // empty.
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                const unsigned char first = line.empty() ? 0 : static_cast<unsigned char>(line.front());
                // Only a printable character can stand in the table's one-character column.
                if (first == 0 || first == '!' || first <= ' ' || first >= 0x7F)
                    continue;
                const std::string choice(1, static_cast<char>(first));
                // A character listed twice is offered once, at the place where it first appeared.
                if (std::find(choices_.begin(), choices_.end(), choice) == choices_.end())
                    choices_.push_back(choice);
            }
        }
        // The box must offer at least one letter, because Modify refuses an empty choice.
        if (choices_.empty())
            choices_ = {"L"};
    }
    // OnCommand uses the box's selected index to read choices_, so the box has to hold the same
    // letters in the same order.
    if (auto* box = dynamic_cast<win::ComboBox*>(Item(ChoiceId()))) {
        box->ResetContent();
        for (const std::string& choice : choices_)
            box->AddString(choice);
    }
}

// The showing_ test keeps out changes the page makes to the box itself; without it, showing an
// entry would be checked as if it had been typed.
win::LResult CLanguagePage::OnValueChanged(win::WParam id, win::LParam) {
    // The suite's combo box tells its typing this way rather than by its edit notice:
    // the icon page checks the letter typed, the Tab_col page turns it into a capital.
    if (static_cast<int>(id) != ChoiceId() || showing_)
        return 0;
    if (spec_.choice == PageChoice::Icon)
        CheckTypedIcon();
    else if (spec_.choice == PageChoice::Language)
        CapitaliseTypedLanguage();
    return 0;
}

void CLanguagePage::CapitaliseTypedLanguage() {
    // The language box turns the letters typed into it into capitals.
    win::Window* box = Item(ChoiceId());
    if (box == nullptr)
        return;
    const std::string typed = box->Text();
    std::string upper = typed;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // The text is set only when it differs. showing_ is not raised here, so a notice caused by
    // SetText comes back to this method, finds nothing left to change and stops.
    if (upper != typed)
        box->SetText(upper);
}

// Checks the icon letter as it is typed and puts the entry's stored letter back when the text is
// no valid choice. For E, A, H, I, Q, S a typed "q" becomes "Q", while "x" or "EA" is reported and
// replaced. Nothing is stored here; Modify does that.
void CLanguagePage::CheckTypedIcon() {
    auto* box = dynamic_cast<win::ComboBox*>(Item(ChoiceId()));
    win::ReportList* list = List();
    const int line = list != nullptr ? list->GetNextSelected() : -1;
    // OnCommand calls this for the language box too, so the kind of choice is tested here. Without
    // a selected line there is no stored letter to fall back on.
    if (box == nullptr || line < 0 || spec_.choice != PageChoice::Icon)
        return;
    const auto entry = static_cast<std::size_t>(list->GetItemData(line));
    std::string text = box->Text();
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string current(1, Choice(entry));
    // Stays up through the message as well as through SetText, so that notices arriving in the
    // meantime do not start a second check.
    showing_ = true;
    // An emptied box takes the stored letter back without a message, since the file's column needs
    // a character.
    if (text.empty()) {
        box->SetText(current);
    } else if (text.size() == 1 && std::find(choices_.begin(), choices_.end(), text) != choices_.end()) {
        if (box->Text() != text)
            box->SetText(text);
    } else {
        ReportSystemError(this, "IDE_INCORRECT_ICON", 0, text);
        box->SetText(current);
    }
    showing_ = false;
}

void CLanguagePage::OnSetActive() {
    // The Error page is rebuilt, sorted by key and on its first line, each time it is shown.
    if (spec_.fillAtEveryActivation && IsWindow() && owner_ != nullptr && owner_->IsWindow()) {
        // FillList selects the first line and overwrites the fields, so text typed but not stored
        // is gone and there is nothing left for Modify to apply.
        if (win::Window* modify = Item(kModify))
            modify->Enable(false);
        FitColumns();
        FillList();
    }
}

// Null while the control does not exist or when it is of another type; callers test for that
// before they use the list.
win::ReportList* CLanguagePage::List() const {
    return dynamic_cast<win::ReportList*>(Item(ListId()));
}

// Null for a row the page does not have, which the id lookups below turn into 0.
const PageRow* CLanguagePage::OwnRow(int row) const {
    return row >= 0 && row < static_cast<int>(spec_.rows.size()) ? &spec_.rows[static_cast<std::size_t>(row)]
                                                                 : nullptr;
}

// Hides the two layouts from the rest of the class. The Hint page has one row of its own, so row 0
// gives that row's field and rows 1 and 2 give 0; on the shared template row 2 gives kFirstField +
// 7.
int CLanguagePage::NewFieldId(int row) const {
    if (!spec_.rows.empty())
        return OwnRow(row) != nullptr ? OwnRow(row)->newText : 0;
    return kFirstField + row * 3 + 1;
}

int CLanguagePage::OriginalFieldId(int row) const {
    if (!spec_.rows.empty())
        return OwnRow(row) != nullptr ? OwnRow(row)->originalText : 0;
    return kFirstField + row * 3 + 2;
}

// The shared template has a single heading for the new texts, so there the row makes no
// difference; a page with its own rows has a label for each.
int CLanguagePage::NewLabelId(int row) const {
    if (!spec_.rows.empty())
        return OwnRow(row) != nullptr ? OwnRow(row)->newLabel : 0;
    return kNewLabel;
}

int CLanguagePage::OriginalLabelId(int row) const {
    if (!spec_.rows.empty())
        return OwnRow(row) != nullptr ? OwnRow(row)->originalLabel : 0;
    return kOriginalLabel;
}

// The tables belong to the sheet, and the reference leads straight into them. A stored change is
// therefore what Save writes, with no step that collects it from the pages. Needs a page that has
// a sheet.
ModuleTables& CLanguagePage::Tables() const { return owner_->Tables().tables; }

// Four kinds have record types of their own; the others share the plain key, flag and text entries
// reached through TextEntries, whose result is used without a null test. A new kind needs its case
// here and in Key, Flag, Value and SetEntry.
std::size_t CLanguagePage::Count() const {
    ModuleTables& t = Tables();
    switch (spec_.kind) {
        case TableKind::Error: return t.error.size();
        case TableKind::Message: return t.message.size();
        case TableKind::Month: return t.month.size();
        case TableKind::TabCol: return t.tabCol.size();
        default: return t.TextEntries(spec_.kind)->size();
    }
}

// Gives the key as stored, with its padding; callers trim it for display and comparison. A month
// goes by its number.
std::string CLanguagePage::Key(std::size_t i) const {
    ModuleTables& t = Tables();
    switch (spec_.kind) {
        case TableKind::Error: return t.error[i].key;
        case TableKind::Message: return t.message[i].key;
        case TableKind::Month: return t.month[i].number;
        case TableKind::TabCol: return t.tabCol[i].key;
        default: return (*t.TextEntries(spec_.kind))[i].key;
    }
}

// Returned untrimmed, because a blank flag and an empty one mean different things to ColumnText.
std::string CLanguagePage::Flag(std::size_t i) const {
    ModuleTables& t = Tables();
    switch (spec_.kind) {
        case TableKind::Error: return t.error[i].flag;
        case TableKind::Message: return t.message[i].flag;
        case TableKind::Month: return t.month[i].flag;
        case TableKind::TabCol: return t.tabCol[i].flag;
        default: return (*t.TextEntries(spec_.kind))[i].flag;
    }
}

// Field 0 is the short text of a kind with two (title or abbreviation), any other index the long
// one. The plain text kinds have one text and ignore the index.
std::string CLanguagePage::Value(std::size_t i, std::size_t field) const {
    ModuleTables& t = Tables();
    switch (spec_.kind) {
        case TableKind::Error: return field == 0 ? t.error[i].title : t.error[i].text;
        case TableKind::Message: return field == 0 ? t.message[i].title : t.message[i].text;
        case TableKind::Month: return field == 0 ? t.month[i].abbreviation : t.month[i].text;
        case TableKind::TabCol: return field == 0 ? t.tabCol[i].title : t.tabCol[i].text;
        default: return (*t.TextEntries(spec_.kind))[i].text;
    }
}

// Writes the editable texts and the flag of one entry and marks it as edited. The values come in
// the order of the page's fields, and there must be at least as many as the kind writes: for
// Error, values[0] is the title and values[1] the text. For TabCol the title alone is written, so
// its note stays as it is.
void CLanguagePage::SetEntry(std::size_t i, const std::vector<std::string>& values, const std::string& flag) {
    ModuleTables& t = Tables();
    auto set = [&](auto& entry, auto... fields) {
        // The fold over the comma operator runs left to right, so n counts through the values in
        // the order in which the member pointers are given.
        std::size_t n = 0;
        ((entry.*fields = values[n++]), ...);
        entry.flag = flag;
        entry.edited = true;
    };
    switch (spec_.kind) {
        case TableKind::Error: set(t.error[i], &ErrorTableEntry::title, &ErrorTableEntry::text); break;
        case TableKind::Message: set(t.message[i], &MessageTableEntry::title, &MessageTableEntry::text); break;
        case TableKind::Month: set(t.month[i], &MonthTableEntry::abbreviation, &MonthTableEntry::text); break;
        case TableKind::TabCol: set(t.tabCol[i], &TabColEntry::title); break;
        default: set((*t.TextEntries(spec_.kind))[i], &TextTableEntry::text); break;
    }
}

// Turns an entry into the text of one list column; list filling and sorting share it, so they
// agree on what a column holds. Column 0 is the key. With defaultLast the entry's own columns
// follow and Default ends the line; otherwise Default is column 1 and the columns and fields come
// after it.
std::string CLanguagePage::ColumnText(std::size_t i, std::size_t column) const {
    ModuleTables& t = Tables();
    // The cut at 40 bytes is for display; searching and sorting by key use the whole key.
    if (column == 0)
        return TrimRight(Key(i)).substr(0, 40);
    if (column == static_cast<std::size_t>(DefaultColumn())) {
        // A blank flag is a text set for this language; any other flag, an empty one
        // (a line that ended with its key) too, marks a default.
        const std::string flag = Flag(i);
        // So " " shows as blank, while "#" and "" both show as Y.
        return !flag.empty() && TrimRight(flag).empty() ? " " : "Y";
    }
    const auto first = static_cast<std::size_t>(FirstValueColumn());
    if (column >= first && column < first + spec_.columns.size()) {
        const std::size_t k = column - first;
        switch (spec_.kind) {
            case TableKind::Error: return TrimRight(t.error[i].number);
            case TableKind::Message: return TrimRight(k == 0 ? t.message[i].buttons : t.message[i].defaultButton);
            case TableKind::TabCol: {
                const TabColEntry& e = t.tabCol[i];
                switch (k) {
                    // A negative number means that the entry has none. It shows as an empty cell,
                    // which ColumnLess turns back into -1.
                    case 0: return e.firstNumber < 0 ? std::string() : std::to_string(e.firstNumber);
                    case 1: return e.secondNumber < 0 ? std::string() : std::to_string(e.secondNumber);
                    case 2: return TrimRight(e.twoCharacterCode);
                    case 3: return TrimRight(e.threeCharacterCode);
                    default: return TrimRight(e.text);
                }
            }
            default: break;
        }
    }
    // Takes off the key, the Default column and the entry's own columns. With two own columns the
    // first field is list column 4, and 4 - 1 - 2 - 1 gives field 0.
    const std::size_t field = column - 1 - spec_.columns.size() - 1;
    return TrimRight(Value(i, field));
}

int CLanguagePage::LineCount() const {
    const win::ReportList* list = List();
    return list != nullptr ? list->GetItemCount() : 0;
}

// A control that does not exist reads as an empty text, so Modify would store an empty value for
// that field.
std::string CLanguagePage::FieldText(int row) const {
    const win::Window* w = Item(NewFieldId(row));
    return w != nullptr ? w->Text() : std::string();
}

// Chained to the base page's map, so messages not listed here are still looked up there.
const win::MessageMap& CLanguagePage::ClassMessageMap() {
    static const win::MessageMap map{&ABasePropertyPage::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &CLanguagePage::OnSizeMessage),
                                      win::MapMessage(win::msg::ValueChanged, &CLanguagePage::OnValueChanged)}};
    return map;
}

// Tells the resizer which edges of the page each control follows. It must run after the mirroring
// of the pictures in OnInitDialog, since the side codes are swapped here to match the mirrored
// places.
void CLanguagePage::AnchorControls() {
    using namespace anchor;
    // Made after the page took the reading direction: a control kept at one side keeps
    // the mirrored one right to left.
    const bool rtl = (ExStyle() & win::style::ExRtlReading) != 0;
    // Swaps a single side and leaves a control tied to both sides alone: right to left, Left |
    // Bottom becomes Right | Bottom, while Left | Right | Top stays. The codes passed in name at
    // least one side.
    auto side = [rtl](int code) {
        const int horizontal = code & (Left | Right);
        if (!rtl || horizontal == (Left | Right))
            return code;
        return (code & ~(Left | Right)) | (horizontal == Left ? Right : Left);
    };
    // Skips ids without a control, so the same calls serve pages that lack the find row or some of
    // the fields.
    auto add = [&](int id, int code) {
        if (win::Window* w = Item(id))
            Resizer().AddControl(w, side(code), id);
    };
    add(ListId(), Left | Right | Top | Bottom);
    add(kFindBox, Left | Right | Top);
    add(6181, Left | Top);
    add(kFind, Right | Top);
    add(kFindNext, Right | Top);
    if (spec_.kind == TableKind::Month) {
        // The short names side by side: the new one stretches, the original keeps to the
        // right; the full names stretch across.
        add(NewLabelId(0), Left | Right | Bottom);
        add(NewFieldId(0), Left | Right | Bottom);
        add(OriginalLabelId(0), Right | Bottom);
        add(OriginalFieldId(0), Right | Bottom);
        for (int id : {NewLabelId(1), NewFieldId(1), OriginalLabelId(1), OriginalFieldId(1)})
            add(id, Left | Right | Bottom);
        add(kModify, Right | Bottom);
        return;
    }
    if (spec_.defaultLast) {
        // Under the list, at the bottom: the short fields side by side at the left, the
        // message stretching across; the Message page's icon to the right, the Tab_col
        // page's language group to the left.
        for (int row = 0; row < static_cast<int>(spec_.rows.size()); ++row) {
            // Row 1 is the long text of the Error and Message pages; Tab_col has row 0 alone, so
            // nothing there stretches.
            const bool across = row == 1;
            for (int id : {NewLabelId(row), NewFieldId(row), OriginalLabelId(row), OriginalFieldId(row)})
                add(id, across ? Left | Right | Bottom : Left | Bottom);
        }
        const int choice = spec_.choice == PageChoice::Icon ? Right | Bottom : Left | Bottom;
        for (int id : {spec_.choiceLabelId, spec_.choiceOriginalLabelId, spec_.choiceId, spec_.choiceOriginalId,
                       spec_.newPictureId, spec_.originalPictureId})
            if (id != 0)
                add(id, choice);
        if (spec_.kind == TableKind::TabCol)
            add(6180, Left | Bottom);
        add(kModify, Right | Bottom);
        return;
    }
    // The rows under the list keep their distance to the bottom; the one text of a page
    // of key, flag and text stretches across, the others' rows stand side by side.
    const int rows = spec_.threeField ? Left | Right | Bottom : Left | Bottom;
    for (int id : {NewLabelId(), OriginalLabelId(), ChoiceLabelId(), ChoiceId(), ChoiceOriginalId()}) add(id, rows);
    for (int row = 0; row < 3; ++row)
        for (int id : {kFirstField + row * 3, NewFieldId(row), OriginalFieldId(row)}) add(id, rows);
    add(kModify, Right | Bottom);
}

// Widens the columns whose text does not fit and takes the same amount from those with room to
// spare, so the total stays the same while there is enough room. Given 100, 50, 50 and needed 40,
// 70, 50, the second column gains 20 and the first pays it: 80, 70, 50. A column of width 0 counts
// as hidden and is left at 0.
std::vector<int> WholeTextWidths(const std::vector<int>& given, const std::vector<int>& need) {
    std::vector<int> widths = given;
    int owed = 0;
    for (std::size_t c = 0; c < widths.size() && c < need.size(); ++c)
        if (widths[c] > 0 && need[c] > widths[c]) {
            owed += need[c] - widths[c];
            widths[c] = need[c];
        }
    // Each round takes from the column with the most room, and no more than that room. A round
    // thus either settles the debt or uses up one column's room, so the loop ends and no column
    // falls below its need.
    while (owed > 0) {
        std::size_t spare = widths.size();
        int most = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const int room = widths[c] - (c < need.size() ? need[c] : 0);
            if (widths[c] > 0 && room > most) {
                most = room;
                spare = c;
            }
        }
        if (spare == widths.size())
            break;  // no column can spare more: the list scrolls across
        const int taken = std::min(owed, most);
        widths[spare] -= taken;
        owed -= taken;
    }
    return widths;
}

// Fits a list's columns to their texts. Widths missing from the caller's list are filled in from
// the present ones, so an empty list means "keep what is there unless a text needs more"; surplus
// entries are cut off.
void KeepColumnTextsWhole(win::ReportList& list, std::vector<int> given) {
    const int count = list.GetColumnCount();
    std::vector<int> need;
    for (int c = 0; c < count; ++c) {
        if (static_cast<int>(given.size()) <= c)
            given.push_back(list.GetColumnWidth(c));
        need.push_back(win::ColumnTextWidth(list, c));
    }
    given.resize(static_cast<std::size_t>(count));
    const std::vector<int> widths = WholeTextWidths(given, need);
    // Touches only the columns whose width really changes.
    for (int c = 0; c < count; ++c)
        if (widths[static_cast<std::size_t>(c)] != list.GetColumnWidth(c))
            list.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

// Starting widths for the pages with Default at the end, in column order: key, own columns,
// Default. OnInitDialog indexes the result by column, so its length must match the number of
// columns inserted. For Error the key takes the remainder: a width of 402 gives 202, 100, 100.
std::vector<int> CLanguagePage::ColumnWidths(int w) const {
    switch (spec_.kind) {
        case TableKind::Error: return {w - 2 * (w / 4), w / 4, w / 4};
        case TableKind::Message: {
            // Half goes to the key, and the other half is split over Buttons, DefaultButton and
            // Default: 400 gives 200 and three times 66, with the 2 pixels lost in rounding left
            // over.
            const int third = (w - w / 2) / 3;
            return {w / 2, third, third, third};
        }
        case TableKind::TabCol: return {w / 3 + 20, 50, 50, 50, 50, 120, 70};
        default: return {};
    }
}

// Called after filling and after a change of size, because both the texts and the room for them
// can have changed.
void CLanguagePage::FitColumns() {
    win::ReportList* list = List();
    if (list == nullptr)
        return;
    std::vector<int> widths;
    if (spec_.defaultLast) {
        widths = ColumnWidths(list->WindowRect().Width());
    } else if (KeyAndDefaultOnly() && list->GetColumnCount() == 2) {
        const int width = list->ClientRect().Width();
        // Month shares the list by halves, the others three quarters and one.
        const bool halves = spec_.kind == TableKind::Month;
        // The key takes what rounding leaves in the three-quarter split: 401 gives 301 and 100.
        widths = {halves ? width / 2 : width - width / 4, halves ? width / 2 : width / 4};
    }
    // A heading or a line wider than its share takes the room it needs from the others.
    KeepColumnTextsWhole(*list, widths);
}

win::LResult CLanguagePage::OnSizeMessage(win::WParam, win::LParam) {
    // The order matters: the default handling comes first, then the controls move, and the columns
    // are fitted last because they are measured on the resized list.
    const win::LResult r = Default();
    Resizer().Reposition(*this);
    FitColumns();
    return r;
}

// Sets up the page in steps that build on each other: mirror, anchor, make the columns, set the
// texts, hide what the page does not use, then fill. The column order made here is the one
// ColumnText and FillLine assume.
bool CLanguagePage::OnInitDialog() {
    const bool result = ABasePropertyPage::OnInitDialog();
    if (owner_ == nullptr)
        return result;  // made by class name: no sheet, no table
    // The pictures and the group box are no registered controls: right to left they are
    // mirrored here, as the framework mirrored the others.
    if (result && (ExStyle() & win::style::ExRtlReading) != 0) {
        const int width = ClientRect().Width();
        for (int id : {spec_.newPictureId, spec_.originalPictureId, spec_.kind == TableKind::TabCol ? 6180 : 0})
            if (win::Window* w = id != 0 ? Item(id) : nullptr) {
                // Mirrors the rectangle within the page: at width 400, a picture from 20 to 60
                // moves to 340 to 380.
                const win::Rect r = w->WindowRect();
                w->Move({width - r.right, r.top, width - r.left, r.bottom});
            }
    }
    // Comes after the move above, so the resizer is given the controls in their final places.
    if (result)
        AnchorControls();
    win::ReportList* list = List();
    if (list == nullptr)
        return result;
    const int width = list->ClientRect().Width();
    const std::size_t columns = 2 + spec_.columns.size() + spec_.fields.size();
    const int narrow = 50;
    // The width of a key or text column in the general layout: what the narrow columns leave,
    // shared equally, but at least 60 pixels. With 500 pixels, two own columns and one field this
    // is (500 - 150) / 2 = 175.
    const int rest = std::max(60, (width - narrow * static_cast<int>(1 + spec_.columns.size())) /
                                      static_cast<int>(1 + spec_.fields.size()));
    int c = 0;
    if (spec_.defaultLast) {
        // The key, the entry's own values (centred, the note at the left), then Default.
        const std::vector<int> widths = ColumnWidths(list->WindowRect().Width());
        // Columns the list already has are removed, so that the new ones start at index 0 and
        // match ColumnText.
        while (list->GetColumnCount() > 0)
            list->DeleteColumn(0);
        list->InsertColumn(c, PageText(spec_.section, "ColCaption", spec_.keyTitle), widths[0]);
        ++c;
        for (const PageColumn& column : spec_.columns) {
            const bool left = std::string_view(column.title) == "Note";
            // The widths are indexed with the running column number, so c must advance together
            // with the insertions.
            list->InsertColumn(c, PageText(spec_.section, "ColCaption", column.title),
                               widths[static_cast<std::size_t>(c)], left ? 0 : 2);
            ++c;
        }
        list->InsertColumn(c, PageText(spec_.section, "ColCaption", "Default"), widths[static_cast<std::size_t>(c)], 2);
        ++c;
    } else if (spec_.threeField) {
        // The key and the Default column share the list, three quarters and one.
        list->InsertColumn(c++, PageText(spec_.section, "ColCaption", "ID"), width - width / 4);
        list->InsertColumn(c++, PageText(spec_.section, "ColCaption", "Default"), width / 4, 2);  // centred
    } else if (spec_.kind == TableKind::Month) {
        list->InsertColumn(c++, PageText(spec_.section, "ColCaption", "ID"), width / 2);
        list->InsertColumn(c++, PageText(spec_.section, "ColCaption", "Default"), width / 2, 2);
    } else {
        list->InsertColumn(c++, PageText(spec_.section, "ColCaption", "Key"), rest);
        list->InsertColumn(c++, PageText(spec_.section, "ColCaption", "Default"), narrow);
        for (const PageColumn& column : spec_.columns)
            list->InsertColumn(c++, PageText(spec_.section, "ColCaption", column.title), narrow);
        for (const PageField& field : spec_.fields)
            list->InsertColumn(c++, PageText(spec_.section, "ColCaption", field.label), rest);
    }
    (void)columns;
    for (const PageRow& row : spec_.rows) {
        if (win::Window* w = Item(row.newLabel))
            w->SetText(PageText(spec_.section, "Static", row.newLabelText));
        if (win::Window* w = Item(row.originalLabel))
            w->SetText(PageText(spec_.section, "Static", row.originalLabelText));
    }
    {
        // The template's own texts were looked up under the page name; the page's come
        // from its section.
        const std::pair<int, std::pair<const char*, const char*>> texts[] = {{6181, {"Static", "Find"}},
                                                                             {kFind, {"But", "Find"}},
                                                                             {kFindNext, {"But", "FindNext"}},
                                                                             {kNewLabel, {"Static", "New"}},
                                                                             {kOriginalLabel, {"Static", "Original"}}};
        // The find texts are set only on pages with a find row; the two headings are set wherever
        // they exist.
        for (const auto& [id, key] : texts)
            if (win::Window* w = Item(id); w != nullptr && (spec_.findRow || id == kNewLabel || id == kOriginalLabel))
                w->SetText(PageText(spec_.section, key.first, key.second));
    }
    // Goes over the shared template's three rows: those without a field are hidden and the others
    // get their label. Pages with their own rows skip both, but their edit boxes still receive the
    // limits below.
    for (int row = 0; row < 3; ++row) {
        const bool used = row < static_cast<int>(spec_.fields.size());
        for (int id : {kFirstField + row * 3, NewFieldId(row), OriginalFieldId(row)})
            if (win::Window* w = Item(id); w != nullptr && spec_.rows.empty())
                w->Show(used);
        if (used) {
            const PageField& field = spec_.fields[static_cast<std::size_t>(row)];
            if (win::Window* label = Item(kFirstField + row * 3); label != nullptr && spec_.rows.empty())
                label->SetText(PageText(spec_.section, "Static", field.label));
            // The field takes no more than the table's column holds.
            if (auto* edit = dynamic_cast<win::Edit*>(Item(NewFieldId(row)));
                edit != nullptr && field.limit > 0)
                edit->SetLimitText(field.limit);
        }
    }
    if (win::Window* modify = Item(kModify)) {
        modify->SetText(PageText("ModuleSheet", "Btn", "Modify"));
        // Off until something is typed or chosen; a notice from one of the fields turns it on.
        modify->Enable(false);
    }
    if (win::Window* next = Item(kFindNext))
        next->Enable(false);
    // The Month page has no find row, so the controls are hidden in case its template brings them.
    if (!spec_.findRow)
        for (int id : {6181, kFindBox, kFind, kFindNext})
            if (win::Window* w = Item(id))
                w->Show(false);
    const bool choice = spec_.choice != PageChoice::None;
    for (int id : {ChoiceLabelId(), ChoiceId(), ChoiceOriginalId()})
        if (win::Window* w = Item(id))
            w->Show(choice);
    if (choice && spec_.choiceLabelText != nullptr) {
        if (win::Window* label = Item(spec_.choiceLabelId))
            label->SetText(PageText(spec_.section, "Static", spec_.choiceLabelText));
        if (win::Window* label = Item(spec_.choiceOriginalLabelId))
            label->SetText(PageText(spec_.section, "Static", spec_.choiceOriginalLabelText));
    } else if (choice) {
        // The shared template has one choice label for both kinds of choice, so its text depends
        // on the kind.
        if (win::Window* label = Item(ChoiceLabelId()))
            label->SetText(PageText(spec_.section, "Static", spec_.choice == PageChoice::Icon ? "Icon" : "Language"));
    }
    if (spec_.kind == TableKind::TabCol)
        if (win::Window* group = Item(6180))
            group->SetText(PageText(spec_.section, "Group", "Language"));
    // An empty Tab_col table leaves the language box empty.
    if (choice && (spec_.choice == PageChoice::Icon || Count() > 0))
        FillChoices();
    // A page that is rebuilt on activation is filled from OnSetActive, and the page showing when
    // the sheet opens is filled from the sheet's OnInitDialog.
    if (!spec_.fillAtEveryActivation)
        FillList();
    return result;
}

// Rebuilds the list from the tables and ends sorted by key with the first line selected. An empty
// table leaves the list empty and the fields off. It may run repeatedly; the copy kept for Restore
// is taken the first time only.
void CLanguagePage::FillList() {
    win::ReportList* list = List();
    if (list == nullptr)
        return;
    // Deleting and inserting lines sends selection notices; with this set, OnNotify does not load
    // half-built lines into the fields.
    showing_ = true;
    list->DeleteAllItems();
    const std::size_t count = Count();
    const bool any = count > 0;
    // Find next stays off even with entries, until Find has a hit to go on from.
    for (int id : {kFindBox, kFind, kFindNext, NewFieldId(0), NewFieldId(1), NewFieldId(2), ChoiceId()})
        if (win::Window* w = Item(id))
            w->Enable(any && id != kFindNext);
    if (!any) {
        showing_ = false;
        return;
    }
    // Taken once, before the first change, and not again on a later fill; otherwise Restore would
    // bring back edited texts on a page that is refilled. The copies are matched by entry index,
    // so entries may not be added, removed or moved while the sheet is open.
    if (original_.empty())
        for (std::size_t i = 0; i < count; ++i) {
            Snapshot s;
            for (std::size_t f = 0; f < spec_.fields.size(); ++f)
                s.values.push_back(Value(i, f));
            s.flag = Flag(i);
            s.choice = Choice(i);
            original_.push_back(std::move(s));
        }
    for (std::size_t i = 0; i < count; ++i) {
        const int line = list->InsertItem(static_cast<int>(i), ColumnText(i, 0));
        // Ties the line to its entry. From here on a line number says nothing about the entry;
        // code that needs the entry reads the item data.
        list->SetItemData(line, i);
        FillLine(line, i);
    }
    showing_ = false;
    filled_ = true;
    // Needs the lines in place, since it takes the entries from the list; it also selects the
    // first line and gives the list the focus.
    SortBy(0);
    FitColumns();
}

// Fills the cells behind the key, which InsertItem or an earlier fill has already set. The count
// follows the page's layout: Message has two own columns and Default, so cells 1 to 3 are written.
// The list must exist.
void CLanguagePage::FillLine(int line, std::size_t entry) {
    win::ReportList* list = List();
    const int columns = KeyAndDefaultOnly()    ? 2
                        : spec_.defaultLast ? static_cast<int>(2 + spec_.columns.size())
                                            : static_cast<int>(2 + spec_.columns.size() + spec_.fields.size());
    for (int c = 1; c < columns; ++c)
        list->SetItemText(line, c, ColumnText(entry, static_cast<std::size_t>(c)));
}

// Does nothing for a line outside the list, so callers may pass 0 for an empty one.
void CLanguagePage::SelectLine(int line) {
    win::ReportList* list = List();
    if (list == nullptr || line < 0 || line >= list->GetItemCount())
        return;
    // One line is selected at a time, whoever moves the selection.
    for (int other = list->GetNextSelected(); other >= 0; other = list->GetNextSelected(other))
        if (other != line)
            list->SetItemState(other, 0, win::lvis::Selected | win::lvis::Focused);
    list->SetItemState(line, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    list->EnsureVisible(line);
    // Called directly, so the fields are refreshed even if the line was selected before and no
    // change notice follows.
    ShowSelected();
}

// Copies the selected entry into the fields, with the texts from the first fill beside it. Text
// typed but not stored is overwritten. Without a selection the fields stay as they are.
void CLanguagePage::ShowSelected() {
    win::ReportList* list = List();
    const int line = list != nullptr ? list->GetNextSelected() : -1;
    if (line < 0)
        return;
    const auto entry = static_cast<std::size_t>(list->GetItemData(line));
    if (entry >= Count())
        return;
    // Setting the fields sends edit notices; without this they would turn Modify on although
    // nobody typed.
    showing_ = true;
    for (std::size_t f = 0; f < spec_.fields.size(); ++f) {
        const int row = static_cast<int>(f);
        // Month names show as the file holds them: a short name's blank is part of it.
        if (win::Window* w = Item(NewFieldId(row)))
            w->SetText(spec_.kind == TableKind::Month ? Value(entry, f) : TrimRight(Value(entry, f)));
        // An entry without a copy shows an empty original instead of reading past the end of
        // original_.
        if (win::Window* w = Item(OriginalFieldId(row)))
            w->SetText(entry < original_.size() ? original_[entry].values[f] : std::string());
    }
    if (spec_.choice != PageChoice::None) {
        if (win::Window* w = Item(ChoiceId()))
            w->SetText(std::string(1, Choice(entry)));
        if (win::Window* w = Item(ChoiceOriginalId()))
            w->SetText(entry < original_.size() ? std::string(1, original_[entry].choice) : std::string());
        ShowIcon(spec_.newPictureId, Choice(entry));
        ShowIcon(spec_.originalPictureId, entry < original_.size() ? original_[entry].choice : ' ');
    }
    showing_ = false;
}

// Pages without pictures have 0 as picture id and leave here. Small letters count like capitals.
void CLanguagePage::ShowIcon(int pictureId, char letter) {
    auto* picture = pictureId != 0 ? dynamic_cast<win::Picture*>(Item(pictureId)) : nullptr;
    if (picture == nullptr)
        return;
    // The message box's icon of each letter; any other letter shows none.
    unsigned icon = 0;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'A':
        case 'I': icon = win::mb::IconInformation; break;
        case 'E': icon = win::mb::IconWarning; break;
        case 'H':
        case 'S': icon = win::mb::IconStop; break;
        case 'Q': icon = win::mb::IconQuestion; break;
        default: break;
    }
    picture->ShowStandardIcon(icon);
}

// Checks the fields and the choice first and stores afterwards, so a refused text leaves the entry
// entirely unchanged. The change goes into the sheet's tables in memory; the file is written by
// Save. Without a selected line nothing happens.
void CLanguagePage::Modify() {
    win::ReportList* list = List();
    const int line = list != nullptr ? list->GetNextSelected() : -1;
    if (line < 0)
        return;
    const auto entry = static_cast<std::size_t>(list->GetItemData(line));
    std::vector<std::string> values;
    for (std::size_t f = 0; f < spec_.fields.size(); ++f) {
        const std::string text = FieldText(static_cast<int>(f));
        // The file's columns count the code page's bytes; a text it cannot hold, or one
        // that would break the line, is refused and nothing is stored.
        std::string bytes;
        const char* why = nullptr;
        // Tested first, since a table entry is one line of the file and a break inside a text
        // would split it.
        if (HoldsLineBreak(text))
            why = "IDE_FIELD_LINE_BREAK";
        else if (!EncodeTableText(text, bytes))
            why = "IDE_FIELD_NOT_IN_CODE_PAGE";
        else if (spec_.fields[f].limit > 0 && static_cast<int>(bytes.size()) > spec_.fields[f].limit)
            why = "IDE_FIELD_TOO_LONG";
        if (why != nullptr) {
            vorla::ShowMessage(this, why, "s", {TrimRight(Key(entry))});
            return;
        }
        values.push_back(text);
    }
    char letter = ' ';
    if (spec_.choice != PageChoice::None) {
        const win::Window* box = Item(ChoiceId());
        const std::string text = box != nullptr ? box->Text() : std::string();
        // The file's one-character column cannot stay empty: an empty box stores nothing.
        if (text.empty() || static_cast<unsigned char>(text[0]) <= ' ' || static_cast<unsigned char>(text[0]) >= 0x7F) {
            vorla::ShowMessage(this, "IDE_FIELD_EMPTY_CHOICE", "s", {TrimRight(Key(entry))});
            return;
        }
        // Reads the first character only, as a capital: "q" is stored as Q.
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    // The blank flag marks the text as set for this language, so the Default cell turns from Y to
    // blank.
    SetEntry(entry, values, " ");
    if (spec_.choice != PageChoice::None)
        SetChoice(entry, letter);
    // The line is refreshed where it stands. The list is not sorted again, so the selection stays
    // put even if the sorted column has changed.
    FillLine(line, entry);
    changed_ = true;
    if (win::Window* modify = Item(kModify))
        modify->Enable(false);
    // Flags this kind's table in the sheet and turns Save on; without it the change would stay in
    // memory and not be written.
    owner_->OnPageModified(spec_.kind);
}

// Puts the first fill's texts, flags and letters back into every entry, so an edited default
// becomes a default again. SetEntry marks the restored entries as edited too. The file is
// untouched until the sheet saves.
void CLanguagePage::RestoreOriginal() {
    if (!changed_)
        return;
    // Bounded by both sizes, so neither the copies nor the table is read past its end.
    for (std::size_t i = 0; i < original_.size() && i < Count(); ++i) {
        SetEntry(i, original_[i].values, original_[i].flag);
        if (spec_.choice != PageChoice::None)
            SetChoice(i, original_[i].choice);
    }
    if (win::ReportList* list = List())
        for (int line = 0; line < list->GetItemCount(); ++line)
            FillLine(line, static_cast<std::size_t>(list->GetItemData(line)));
    // The fields still show the changed texts of the selected line and must be loaded again.
    ShowSelected();
    // Saving does not clear this, so Restore can still undo changes that were already written.
    changed_ = false;
}

// Sorts the entry indexes taken from the lines and rebuilds the list in that order; the tables
// keep theirs. An empty list is left alone.
void CLanguagePage::SortBy(int column) {
    win::ReportList* list = List();
    if (list == nullptr || list->GetItemCount() == 0)
        return;
    sortMode_ = column;
    std::vector<std::size_t> order;
    for (int line = 0; line < list->GetItemCount(); ++line)
        order.push_back(static_cast<std::size_t>(list->GetItemData(line)));
    // Keys compare without case; the Default column puts the default texts first; the
    // text columns compare the code page's bytes, as the files hold them.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ColumnLess(a, b, column); });
    showing_ = true;
    list->DeleteAllItems();
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int line = list->InsertItem(static_cast<int>(n), ColumnText(order[n], 0));
        list->SetItemData(line, order[n]);
        FillLine(line, order[n]);
    }
    showing_ = false;
    // Rebuilding drops the selection, so the first line is selected and its entry shown in the
    // fields.
    SelectLine(0);
    list->SetFocus();
}

// A strict "comes before" for two entries, as std::stable_sort requires: equal entries give false
// both ways round.
bool CLanguagePage::ColumnLess(std::size_t a, std::size_t b, int column) const {
    // The comparison is turned round, so "#" (0x23) comes ahead of a blank (0x20).
    if (column == DefaultColumn())
        return Bytes(Flag(a)) > Bytes(Flag(b));
    if (column == 0)
        return Lower(Bytes(TrimRight(Key(a)))) < Lower(Bytes(TrimRight(Key(b))));
    const auto c = static_cast<std::size_t>(column);
    const std::string x = ColumnText(a, c);
    const std::string y = ColumnText(b, c);
    const auto firstValue = static_cast<std::size_t>(FirstValueColumn());
    if (c >= firstValue && c < firstValue + spec_.columns.size()) {
        switch (spec_.columns[c - firstValue].order) {
            case ColumnOrder::NoCase: return Lower(Bytes(x)) < Lower(Bytes(y));
            case ColumnOrder::Number: {
                // An absent number sorts first.
                const long long m = x.empty() ? -1 : std::stoll(x);
                const long long n = y.empty() ? -1 : std::stoll(y);
                return m < n;
            }
            case ColumnOrder::Bytes: break;
        }
    }
    return Bytes(x) < Bytes(y);
}

// Tests one key against the last Find. Without case both sides are lowered, so "cap" is found in
// "ERR_CAPTION"; with the whole-word choice the match is left to MatchWholeWord, and an empty key
// does not count.
bool CLanguagePage::KeyMatches(const std::string& rawKey) const {
    std::string key = TrimRight(rawKey);
    std::string text = findText_;
    if (matchCase_ == 0) {
        key = Lower(key);
        text = Lower(text);
    }
    if (wholeString_ != 0)
        return !key.empty() && MatchWholeWord(key, text, false) != 0;
    return key.find(text) != std::string::npos;
}

// Goes down the lines in the order shown and returns a line number, or -1. It does not wrap round,
// and a negative start counts as 0.
int CLanguagePage::Search(int from) const {
    const win::ReportList* list = List();
    if (list == nullptr)
        return -1;
    for (int line = std::max(from, 0); line < list->GetItemCount(); ++line)
        if (KeyMatches(Key(static_cast<std::size_t>(list->GetItemData(line)))))
            return line;
    return -1;
}

void CLanguagePage::Find() {
    if (!spec_.findRow)
        return;  // the Month page has no find
    if (win::Window* box = Item(kFindBox)) {
        // Clearing the box sends an edit notice; without the flag QuickFind would take the empty
        // text as a wish to go to the first line.
        showing_ = true;
        box->SetText("");
        showing_ = false;
    }
    std::string text;
    int matchCase = 0, whole = 0;
    // A cancelled or empty question leaves the previous search text and position as they were, so
    // find next goes on with those.
    if (AskFindText(text, matchCase, whole) == 0 || text.empty())
        return;
    findText_ = text;
    matchCase_ = matchCase;
    wholeString_ = whole;
    // The start is a line index from the page's description: 0 begins at the first line and 1 at
    // the second.
    const int found = Search(spec_.findStart);
    win::Window* next = Item(kFindNext);
    if (found < 0) {
        vorla::ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        if (next != nullptr)
            next->Enable(false);
        findPosition_ = 0;
        SelectLine(0);
        FocusList();
        return;
    }
    findPosition_ = found;
    if (next != nullptr)
        next->Enable(true);
    // The line is selected before the focus moves to the list, so the focus lands on the hit.
    SelectLine(found);
    FocusList();
}

void CLanguagePage::FocusList() {
    if (win::ReportList* list = List())
        list->SetFocus();
}

// Goes on from the line after the last hit with the remembered text. The keys in
// PreTranslateMessage arrive here without a look at the button, so a missing search text is tested
// here.
void CLanguagePage::FindNext() {
    if (!spec_.findRow)
        return;
    if (findText_.empty())
        return;
    const int found = Search(findPosition_ + 1);
    win::Window* next = Item(kFindNext);
    if (found < 0) {
        vorla::ShowMessage(this, "IDS_FINISH_SEARCH", "");
        if (next != nullptr)
            next->Enable(false);
        findPosition_ = 0;
        if (win::ReportList* list = List())
            list->SetFocus();
        return;
    }
    findPosition_ = found;
    // A hit on the last line leaves nothing below it, so the button goes off at once.
    if (next != nullptr && found == LineCount() - 1)
        next->Enable(false);
    SelectLine(found);
    FocusList();
}

// Jumps to a matching key while the user types, without case. The typed text may stand anywhere in
// the key, but the key must lie in the run that begins with the typed first letter. With CANCEL,
// CLOSE, COPY_FILE and DELETE, "cop" selects COPY_FILE; "cx" stops at DELETE and leaves the
// selection alone. The focus stays in the box, so typing can go on.
void CLanguagePage::QuickFind() {
    const win::Window* box = Item(kFindBox);
    const std::string text = box != nullptr ? box->Text() : std::string();
    win::ReportList* list = List();
    if (list == nullptr || list->GetItemCount() == 0)
        return;
    // An emptied box returns to the first line.
    if (text.empty()) {
        SelectLine(0);
        return;
    }
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto first = static_cast<unsigned char>(upper[0]);
    const auto keyAt = [&](int line) {
        std::string key = TrimRight(Key(static_cast<std::size_t>(list->GetItemData(line))));
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return key;
    };
    // The keys that begin with the typed first letter stand together in the key order:
    // the search runs from the first of them and ends at the first key past that letter.
    int start = -1;
    for (int line = 0; line < list->GetItemCount() && start < 0; ++line) {
        const std::string key = keyAt(line);
        if (!key.empty() && static_cast<unsigned char>(key[0]) == first)
            start = line;
    }
    if (start < 0)
        return;
    for (int line = start; line < list->GetItemCount(); ++line) {
        // Compared as unsigned bytes, so a key that begins with a byte above 0x7F counts as past
        // the letters of ASCII. In a list sorted by another column the run can end early.
        const std::string key = keyAt(line);
        if (!key.empty() && static_cast<unsigned char>(key[0]) > first)
            return;
        if (key.find(upper) != std::string::npos) {
            SelectLine(line);
            return;
        }
    }
}

// Takes the page's keys before the control with the focus sees them; returning true ends their
// handling.
bool CLanguagePage::PreTranslateMessage(win::Message& message) {
    if (message.id == win::msg::KeyDown && message.wParam == win::vk::Return) {
        Modify();  // Enter applies Modify wherever the focus is, even while the button is off
        return true;
    }
    // Windows sends a key pressed with Alt as a system key message, so both kinds are looked at.
    if (message.id == win::msg::KeyDown || message.id == win::msg::SysKeyDown) {
        // The sheet's keys (table 167): Alt+F finds, Alt+N and F3 find the next.
        const bool alt = win::GetKeyState(win::vk::Menu) < 0;
        const bool control = win::GetKeyState(win::vk::Control) < 0;
        const bool shift = win::GetKeyState(win::vk::Shift) < 0;
        const auto key = static_cast<unsigned>(message.wParam);
        if (alt && !control && !shift && key == 'F') {
            Find();
            return true;
        }
        if ((alt && !control && !shift && key == 'N') || (!alt && !control && !shift && key == win::vk::F3)) {
            FindNext();
            return true;
        }
    }
    return ABasePropertyPage::PreTranslateMessage(message);
}

// Commands without a control come from keys or menus and are handled first, then button clicks,
// then the notices of the boxes. What is not handled here goes on to the base page.
bool CLanguagePage::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (control == 0) {
        switch (id) {
            case kModifyCommand:
                Modify();  // the Enter key's command: the button's state does not matter
                return true;
            case kFindCommand:
                Find();
                return true;
            case kFindNextCommand:
                // Obeys the button's state, unlike the keys taken in PreTranslateMessage.
                if (win::Window* next = Item(kFindNext); next != nullptr && next->IsEnabled())
                    FindNext();
                return true;
            default:
                break;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kModify: Modify(); return true;
            case kFind: Find(); return true;
            case kFindNext: FindNext(); return true;
            default: break;
        }
    }
    if (id == ChoiceId() && !showing_) {
        if (code == win::notify::ComboSelChange) {
            // The letter chosen shows its icon at once; Modify stores it.
            if (const auto* box = dynamic_cast<const win::ComboBox*>(Item(ChoiceId()));
                box != nullptr && box->GetCurSel() >= 0 && box->GetCurSel() < static_cast<int>(choices_.size()))
                ShowIcon(spec_.newPictureId, choices_[static_cast<std::size_t>(box->GetCurSel())][0]);
            if (win::Window* modify = Item(kModify))
                modify->Enable(true);
            return true;
        }
        if (code == win::notify::ComboEditChange) {
            // Leaves at once on a language page, so the two calls do not get in each other's way.
            CheckTypedIcon();
            if (spec_.choice == PageChoice::Language)
                CapitaliseTypedLanguage();
            return true;
        }
    }
    // Only a change made by the user gets here with showing_ off: typing in the find box searches,
    // and typing in a field makes Modify available.
    if (code == win::notify::EditChange && !showing_) {
        if (id == kFindBox) {
            QuickFind();
            return true;
        }
        if (id == NewFieldId(0) || id == NewFieldId(1) || id == NewFieldId(2)) {
            if (win::Window* modify = Item(kModify))
                modify->Enable(true);
            return true;
        }
    }
    return ABasePropertyPage::OnCommand(id, code, control, result);
}

// Follows the list: a newly selected line is loaded into the fields, and a click on a heading
// sorts by that column.
bool CLanguagePage::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == ListId()) {
        if (header.code == win::notify::ListItemChanged && !showing_) {
            const auto& n = static_cast<const win::ListViewNotify&>(header);
            // A line that loses its selection sends the same notice; it is passed over, so the
            // fields keep their texts until another line is selected.
            if ((n.newState & win::lvis::Selected) != 0)
                ShowSelected();
            return true;
        }
        if (header.code == win::notify::ListColumnClick) {
            SortBy(static_cast<const win::ListViewNotify&>(header).subItem);
            return true;
        }
    }
    return ABasePropertyPage::OnNotify(header, result);
}

// --- The sheet -------------------------------------------------------------------------------

CModulSheet::CModulSheet(int moduleIndex, std::string moduleName, std::string languageCode,
                         const std::string& caption, MainLngManagerDlg* manager)
    : CResizablePropertySheet(caption, manager, 0),
      moduleIndex_(moduleIndex),
      moduleName_(std::move(moduleName)),
      languageCode_(std::move(languageCode)),
      manager_(manager) {
    // All eight pages are made, but only the shown ones become tabs. pages_ owns them, and Page()
    // and Restore() go through all of them, hidden or not.
    for (const PageSpec& spec : SheetPageSpecs()) {
        pages_.push_back(std::make_unique<CLanguagePage>(this, spec));
        // Month and Tab_col are shown for the manager's first module (the shared one,
        // where they are read); every other page for every module.
        const bool shown = spec.kind == TableKind::Month || spec.kind == TableKind::TabCol
                               ? moduleIndex_ == 0
                               : ModuleHasTable(moduleName_, spec.kind);
        if (shown)
            AddPage(pages_.back().get());
    }
}

// The window goes while the pages still exist, since members are destroyed only after this body
// has run.
CModulSheet::~CModulSheet() {
    if (IsWindow())
        Destroy();
}

// Must come before the first page is filled: FillList reads these tables and keeps a copy of them
// for Restore.
void CModulSheet::Load() { LoadSheetTables(moduleName_, languageCode_, tables_); }

// Finds pages that are not shown as tabs as well; null for a kind without a page.
CLanguagePage* CModulSheet::Page(TableKind kind) const {
    for (const auto& page : pages_)
        if (page->Spec().kind == kind)
            return page.get();
    return nullptr;
}

std::vector<CLanguagePage*> CModulSheet::ShownPages() const {
    std::vector<CLanguagePage*> shown;
    for (int i = 0; i < GetPageCount(); ++i)
        shown.push_back(dynamic_cast<CLanguagePage*>(GetPage(i)));
    return shown;
}

std::string CModulSheet::PageTitle(int index) const {
    // A page's tab shows its template's caption as it stands: the blanks that pad it to
    // 15 characters widen the tab. A page without one shows its section's title.
    const auto* page = dynamic_cast<const CLanguagePage*>(GetPage(index));
    if (page == nullptr)
        return CResizablePropertySheet::PageTitle(index);
    if (const win::DialogTemplate* t = page->GetTemplate(); t != nullptr && !t->caption.empty())
        return t->caption;
    vorla::TextTable* texts = vorla::GetTextTable();
    // Without a text table the section name serves as the title.
    return texts != nullptr ? texts->GetDialogText(page->Spec().section, "Title", "") : page->Spec().section;
}

// Changes the framework's buttons into the sheet's own and fills the page in front. The base class
// runs first, because the buttons looked up here come from it.
bool CModulSheet::OnInitDialog() {
    SetFitTabTitles(true);
    const bool result = CResizablePropertySheet::OnInitDialog();
    // The sheet's own four buttons take the places of the framework's.
    const std::pair<int, std::pair<int, const char*>> buttons[] = {
        {win::cmd::Ok, {kSave, "Save"}},
        {win::cmd::Cancel, {kRestore, "Restore"}},
        {kSheetApply, {kCancel, "Cancel"}},
        {win::cmd::Help, {kHelp, "Help"}},
    };
    // The framework's Cancel button becomes Restore, and its Apply button becomes Cancel. Once the
    // id is changed a button answers to the new one, so the code below looks them up as kSave and
    // kRestore.
    for (const auto& [from, to] : buttons)
        if (win::Window* b = Item(from)) {
            b->SetId(to.first);
            b->SetText(PageText("ModuleSheet", "Btn", to.second));
            b->Show(true);
            b->Enable(true);
        }
    if (win::Window* save = Item(kSave)) {
        // Save goes on with the first stored change, and Restore after the first save.
        save->Enable(false);
        save->ModifyStyle(0, win::style::DefPushButton);  // the sheet's default button
    }
    if (win::Window* restore = Item(kRestore))
        restore->Enable(false);
    win::SetMinimizeBox(*this, true);
    win::AddMaximizeBox(*this);
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        win::SetWindowIconFile(*this, icons.front());
    PlaceButtonsAndSheet();
    // A page that waits for its activation to be filled may have been activated before the sheet's
    // window was ready, so the front page is filled here.
    if (CLanguagePage* page = dynamic_cast<CLanguagePage*>(GetActivePage()))
        page->FillList();
    return result;
}

// Centres the sheet and sets its four buttons in a row. The buttons are measured against the tab
// control and the first page, so both must exist by now.
void CModulSheet::PlaceButtonsAndSheet() {
    // Centred across the work area, at its top, its size kept; the rectangle is the
    // sheet's own, so its title bar stands above it and must stay on the screen.
    const win::Rect work = win::WorkAreaRect();
    const win::Rect frame = WindowRect();
    const int left = work.left + (work.Width() - frame.Width()) / 2;
    const int top = work.top + win::CaptionHeight();
    Move({left, top, left + frame.Width(), top + frame.Height()});
    // One row, right to left: Cancel, Help, Restore, Save, 5 pixels apart, each the size
    // of the first page's Modify button and 40 pixels below its top, Cancel's right edge 4
    // pixels beyond the pages'; the resizer keeps them there.
    win::Window* tabs = Item(kSheetTabControl);
    win::Window* first = Item(kSave);
    if (tabs == nullptr || first == nullptr)
        return;
    // Fallback: if the first page has no Modify button, or the row would fall below the client
    // area, the size and height of the framework's button are kept.
    win::Rect size = first->WindowRect();
    if (ABasePropertyPage* page = GetPage(0); page != nullptr && page->IsWindow())
        if (const win::Window* modify = page->Item(CLanguagePage::kModify)) {
            const win::Rect m = modify->WindowRect();
            const int top = page->WindowRect().top + m.top + 40;  // in the sheet's client area
            // The framework's sheet leaves a row below the pages for its own buttons.
            if (top + m.Height() <= ClientRect().bottom)
                size = win::Rect{0, top, m.Width(), top + m.Height()};
        }
    // The pages fill the tab control: its right edge is theirs.
    int right = std::min(tabs->WindowRect().right + 4, ClientRect().right);
    // Works from the right edge leftwards. With a right edge of 400 and buttons 75 wide, Cancel
    // spans 325 to 400, Help 245 to 320, Restore 165 to 240 and Save 85 to 160.
    for (int id : {kCancel, kHelp, kRestore, kSave})
        if (win::Window* b = Item(id)) {
            b->Move({right - size.Width(), size.top, right, size.top + size.Height()});
            // Recorded after the move, so the resizer works from the new place and not from the
            // framework's.
            Resizer().RecordControl(*b);
            right -= size.Width() + 5;
        }
}

// Called by a page after it has stored an entry. saveFlags runs parallel to kSheetTables, so a
// change on the Message page, index 3 there, sets saveFlags[3] and Save writes that table.
void CModulSheet::OnPageModified(TableKind kind) {
    tables_.changed = 1;
    for (std::size_t i = 0; i < kSheetTables.size(); ++i)
        if (kSheetTables[i] == kind)
            tables_.saveFlags[i] = 1;
    if (win::Window* save = Item(kSave))
        save->Enable(true);
    // The menu page puts its own fixed caption on Cancel, in every language.
    if (win::Window* cancel = Item(kCancel))
        cancel->SetText(kind == TableKind::Menu ? std::string("&Close") : PageText("ModuleSheet", "Btn", "Close"));
}

// Writes the flagged tables; true also when there was nothing to write. The flags and the changed
// mark are cleared by SaveSheetTables, so after a failure another call tries the remaining tables
// again.
bool CModulSheet::Save() {
    if (tables_.changed == 0)
        return true;
    const bool written = SaveSheetTables(moduleName_, languageCode_, tables_, this);
    // A table that could not be written keeps its flag, and Save stays on for it.
    if (win::Window* save = Item(kSave))
        save->Enable(!written);
    // Goes on even after a failed write, as some of the tables may have been written and can then
    // be taken back.
    if (win::Window* restore = Item(kRestore))
        restore->Enable(true);
    return written;
}

// Returns the changed pages to their texts from the first fill and writes them at once. Because a
// page stays changed through a save, this undoes all saves since the sheet was opened, along with
// changes not yet saved.
void CModulSheet::Restore() {
    // A successful save has cleared this, and Save returns without writing while it is 0.
    tables_.changed = 1;
    for (const auto& page : pages_) {
        if (!page->Changed())
            continue;
        for (std::size_t i = 0; i < kSheetTables.size(); ++i)
            if (kSheetTables[i] == page->Spec().kind)
                tables_.saveFlags[i] = 1;
        page->RestoreOriginal();
    }
    Save();
    // Must follow Save, which turns the button on.
    if (win::Window* restore = Item(kRestore))
        restore->Enable(false);
}

// Hides the sheet and reports to the manager; no question is asked about unsaved changes. The
// report is the last step, and no member of the sheet is used after it.
void CModulSheet::Close() {
    Show(false);
    if (manager_ != nullptr)
        manager_->OnSheetClosed(this);
}

// The framework's own way of cancelling ends like the sheet's Cancel button, so the manager hears
// of it in both cases.
void CModulSheet::OnCancel() { Close(); }

// Handles the sheet's four buttons under the ids given to them in OnInitDialog; other commands go
// to the base sheet.
bool CModulSheet::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case kSave: Save(); return true;
            case kRestore: Restore(); return true;
            case kCancel: Close(); return true;
            case kHelp: ::ShowHelpTopic("MessageTextDialog"); return true;
            default: break;
        }
    }
    return CResizablePropertySheet::OnCommand(id, code, control, result);
}

}  // namespace vorla::admin

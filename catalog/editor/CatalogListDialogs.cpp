/*
 * Runs the modal choice lists of the cataloguing client, along with the send-level prompt and the
 * items-set form. CatalogListDialog carries the common path: OnInitDialog clears the list, lets
 * the derived Fill add lines and settles the selection, and OnOK closes only if MayTake and then
 * Take agree. A choice goes back through a reference given to the constructor, or into the shared
 * catalogue tables for the character set. Lines come from those tables, from library table files
 * or from a server request made in the constructor. The Run functions at the end build a dialog
 * and show it, unless its request failed.
 */
#include "catalog/editor/CatalogListDialogs.h"

#include <cctype>
#include <cstdlib>
#include <functional>

#include "CatalogDialogTemplates.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/SessionServices.h"

namespace vorla::catalog {

namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

// The static is initialised once, so the templates are added a single time however many dialogs
// are built. The int result exists so that constructors can call this in a comma expression,
// before the template id reaches ABaseDialog.
int RegisterCatalogDialogTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("catalog-dialogs", vorla::templates::CatalogDialogTemplates());
        return true;
    }();
    (void)done;
    return 0;
}

namespace {

// Drops the carriage return of files with CR LF line ends along with blanks and tabs. Leading
// blanks stay, because the table lines are read by column.
std::string TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

// A start at or past the end gives empty text; substr alone would throw once the start lies beyond
// the end.
std::string Piece(std::string_view line, std::size_t start, std::size_t width = std::string_view::npos) {
    return start < line.size() ? TrimRight(line.substr(start, width)) : std::string();
}

// Reads a column past the end as a blank, so short lines need no check of their own.
char At(std::string_view line, std::size_t i) {
    return i < line.size() ? line[i] : ' ';
}

// Falls back to "eng" when there is no language list or no current code; the result becomes the
// extension of the table file names.
std::string Language() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && !languages->GetCurrentCode().empty() ? languages->GetCurrentCode() : "eng";
}

CatalogTables* Tables() {
    return GetCatalogTables();
}

std::string CurrentLibrary() {
    return Tables() != nullptr ? Tables()->CurrentLibrary() : std::string();
}

// Texts whose first character is blank, and empty ones, count as script 'L'.
char ScriptOf(std::string_view text) {
    return text.empty() || text[0] == ' ' ? 'L' : text[0];
}

}  // namespace

// The library code becomes a folder name, so it must pass the plain-code test first. An empty
// result means refused or no path, and ReadTableLines takes that as "no file".
std::string LibraryTableFile(std::string_view library, std::string_view name) {
    if (!CatalogTables::IsPlainLibraryCode(TrimRight(library)))
        return {};
    std::string path;
    if (!MakeProfileProgramPath(path, {"libs", TrimRight(library), "tab", std::string(name)}))
        return {};
    return path;
}

// nullopt means that there was no path or the file could not be read; a file without lines gives
// an empty vector instead.
std::optional<std::vector<std::string>> ReadTableLines(const std::string& path, std::size_t limit) {
    if (path.empty())
        return std::nullopt;
    auto lines = platform::ReadTextLines(path);
    if (!lines)
        return std::nullopt;
    // Cut first, trimmed second, so blanks that the cut leaves at the end go too. TrimRight builds
    // a new string, so assigning it to the line it was read from does no harm.
    for (auto& line : *lines) line = TrimRight(std::string_view(line).substr(0, limit));
    return lines;
}

// CatalogListDialog ------------------------------------------------------------------------

CatalogListDialog::CatalogListDialog(win::Window* parent, const Shape& shape, bool registerControls)
    : ABaseDialog(parent, shape.name, (RegisterCatalogDialogTemplates(), shape.templateId)), shape_(shape) {
    // A derived class passes false when it registers controls itself: OpenTagDialog has a
    // different set, and CheckDocErrorsDialog and PrintFormatDialog wait until their server
    // request has succeeded.
    if (registerControls)
        RegisterControls();
}

void CatalogListDialog::RegisterControls() {
    AddListBox(shape_.listId, false, shape_.selection);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kLine);
}

// Usable only after the list has been registered under shape_.listId: the control is dereferenced
// and cast without a test.
AListBox& CatalogListDialog::List() {
    return static_cast<AListBox&>(*GetControl(shape_.listId, BDLG_ALISTBOX));
}

// Gives an empty key when no line is selected.
std::string CatalogListDialog::SelectedKey() {
    std::string key;
    const int index = List().GetCurSel();
    if (index >= 0)
        List().GetLineText(key, index);
    return key;
}

void CatalogListDialog::AddToResizer() {
    Resizer().AddControl(Child(cmd::Ok), 6, cmd::Ok);
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(shape_.listId), 15, shape_.listId);
    Resizer().AddControl(Child(kLine), 14, kLine);
}

// Use the same set name here and in AddValues, or the cells will not fit the headings.
void CatalogListDialog::SetColumns(std::string_view setName) {
    TaggedStringList header;
    List().SetHeaderFormat(BuildColumnHeader(header, setName, 'L'));
}

void CatalogListDialog::AddValues(TaggedStringList& values, std::string_view setName) {
    List().AddLine(BuildColumnLine(values, setName, 'L'));
}

// OK and Cancel can arrive without a click on the button, by double click, Enter or Escape. A
// missing, disabled or hidden button therefore has to block the action here as well.
bool CatalogListDialog::ButtonUsable(int id) {
    win::Window* button = Item(id);
    return button != nullptr && button->IsEnabled() && button->IsVisible();
}

bool CatalogListDialog::OnInitDialog() {
    AddToResizer();
    if (!ABaseDialog::OnInitDialog())
        return false;
    List().FreeLines();
    Fill();
    if (List().LineCount() > 0)
        List().SetCurSel(List().GetCurSel() >= 0 ? List().GetCurSel() : 0);
    else if (shape_.empty == EmptyList::kDisableOk && Item(cmd::Ok) != nullptr)
        Item(cmd::Ok)->Enable(false);
    return true;
}

bool CatalogListDialog::MayTake() {
    return ButtonUsable(cmd::Ok) && List().GetCurSel() >= 0;
}

// A Take that returns false leaves the dialog open, as OpenTagDialog does for a denied field, so
// that another line can be chosen.
void CatalogListDialog::OnOK() {
    if (!MayTake())
        return;
    if (Take(List().GetCurSel()))
        EndDialog(cmd::Ok);
}

// A double click goes through OnOK, not straight to EndDialog, so the tests of MayTake and Take
// hold for it too.
bool CatalogListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == shape_.listId && code == notify::ListDblClick) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// TagTextDialog ---------------------------------------------------------------------------

TagTextDialog::TagTextDialog(win::Window* parent, std::string_view input, std::string& output)
    : CatalogListDialog(parent, {.name = "TagText"}), output_(output) {
    // The first seven characters are positions (script, five of tag and indicators, subfield code)
    // and keep their blanks; only the text behind them is trimmed.
    input_ = std::string(input.substr(0, kMaxText));
    if (input_.size() > 7)
        input_ = input_.substr(0, 7) + TrimRight(std::string_view(input_).substr(7));
    // Pads short input to the seven positions, since Matches refuses anything shorter: "L245"
    // becomes "L245" and three blanks.
    input_.resize(std::max<std::size_t>(input_.size(), 7), ' ');
}

// A '#' in the entry stands for any character in the first seven positions; after them the typed
// text must begin the entry's text, case included. Entry "L245##aTitle" matches input "L24510aTi":
// positions 4 and 5 are '#', the other five are equal, and "Ti" begins "Title".
bool TagTextDialog::Matches(std::string_view entry, std::string_view input) {
    if (entry.size() < 7 || input.size() < 7)
        return false;
    for (std::size_t i = 0; i < 7; ++i)
        if (entry[i] != '#' && entry[i] != input[i])
            return false;
    const std::string_view typed = input.substr(7);
    return entry.substr(7).substr(0, typed.size()) == typed;
}

// One matching entry with a "//" explanation is enough for the two-column set; entries that do not
// match have no say. The search starts at 7, so slashes in the leading positions are not taken for
// the separator.
const char* TagTextDialog::ColumnSetFor(const std::vector<std::string>& entries, std::string_view input) {
    for (const auto& entry : entries)
        if (Matches(entry, input) && entry.find("//", 7) != std::string::npos)
            return "CAT_TAG_TEXT_2";
    return "CAT_TAG_TEXT_1";
}

void TagTextDialog::Fill() {
    // Stands in when there are no tables; being static, it outlives the reference bound to it
    // below.
    static const std::vector<std::string> none;
    const std::vector<std::string>& entries = Tables() != nullptr ? Tables()->Current().tagTexts : none;
    const char* set = ColumnSetFor(entries, input_);
    const bool two = std::string_view(set) == "CAT_TAG_TEXT_2";
    SetColumns(set);
    for (const auto& entry : entries) {
        if (!Matches(entry, input_))
            continue;
        // Splits the entry at "//". In "L245##aTitle//Main title" the separator is at 12, so the
        // text is the 5 characters from 7, "Title", and the explanation starts at 14.
        const std::size_t cut = entry.find("//", 7);
        const std::string text = entry.substr(7, cut == std::string::npos ? std::string::npos : cut - 7);
        const std::string explanation = cut == std::string::npos ? std::string() : entry.substr(cut + 2);
        TaggedStringList values;
        values.Add(ScriptOf(entry), text);
        // With two columns the explanation is added even when empty, so that each line has both
        // cells.
        if (two)
            values.Add(ScriptOf(entry), explanation);
        // The key is the text without its explanation, and that is what Take hands back.
        values.SetKey(text);
        AddValues(values, set);
    }
}

bool TagTextDialog::Take(int index) {
    std::string key;
    List().GetLineText(key, index);
    output_ = key.substr(0, kMaxText);
    return true;
}

// FormFormatDialog ------------------------------------------------------------------------

FormFormatDialog::FormFormatDialog(win::Window* parent, std::string_view library, std::string_view form,
                                   char& output)
    // An empty list leaves OK disabled: an OK without a form would hand back nothing.
    : CatalogListDialog(parent, {.name = "FormFormat"}), library_(library), form_(form), output_(output) {}

// Line layout: form code at 0, script at 2, name from 4. "A L Short form" gives code A, script L
// and "Short form". Lines under five characters and those starting with '!' are skipped.
void FormFormatDialog::Fill() {
    SetColumns("CAT_FORM_FORMAT");
    codes_.clear();
    const auto lines = ReadTableLines(LibraryTableFile(library_, "scr_" + form_ + "." + Language()), 1003);
    if (!lines)
        return;
    for (const auto& line : *lines) {
        if (line.size() < 5 || line[0] == '!')
            continue;
        TaggedStringList values;
        values.Add(At(line, 2), Piece(line, 4));
        values.SetKey(std::string(1, line[0]));
        AddValues(values, "CAT_FORM_FORMAT");
        // codes_ must grow by one for each line added to the list, because Take uses the list
        // index to look up the code. A line put in one and not the other would shift all later
        // choices.
        codes_ += line[0];
    }
}

// The code comes from codes_, not from the line's key; an index outside it refuses the choice and
// leaves output_ alone.
bool FormFormatDialog::Take(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= codes_.size())
        return false;
    output_ = codes_[static_cast<std::size_t>(index)];
    return true;
}

// CharacterSetDialog ----------------------------------------------------------------------

CharacterSetDialog::CharacterSetDialog(win::Window* parent)
    : CatalogListDialog(parent, {.name = "CharacterSet", .empty = EmptyList::kKeepOk}) {}

// No entry may be left out or reordered here: Take stores the list index as the index into
// RequestLanguages. The lines therefore need no key.
void CharacterSetDialog::Fill() {
    SetColumns("CAT_TAG_LNG_LIST");
    if (Tables() == nullptr)
        return;
    for (const auto& entry : Tables()->RequestLanguages()) {
        TaggedStringList values;
        values.Add(entry.value == ' ' ? 'L' : entry.value, entry.name);
        AddValues(values, "CAT_TAG_LNG_LIST");
    }
    // Selects the set now in use, which OnInitDialog then keeps. An index outside the list falls
    // back to the first line.
    const int current = Tables()->currentRequestLanguage;
    if (current >= 0 && current < List().LineCount())
        List().SetCurSel(current);
}

// The choice is written to the shared tables and not to an output argument, so later tag dialogs
// start from it.
bool CharacterSetDialog::Take(int index) {
    // OK without a selection keeps the current entry (MayTake asks for one).
    if (Tables() != nullptr && index >= 0 && index < static_cast<int>(Tables()->RequestLanguages().size()))
        Tables()->currentRequestLanguage = index;
    return true;
}

// FixDocDialog ----------------------------------------------------------------------------

FixDocDialog::FixDocDialog(win::Window* parent, std::string& output, int newDocument, long number)
    : CatalogListDialog(parent, {.name = "FixDoc"}),
      output_(output),
      newDocument_(newDocument),
      number_(number) {}

// With newDocument 0, routines flagged Y or C are held back and all others offered. Otherwise Y is
// offered, and C only when the record has a number: flag 'c' with newDocument 1 is refused for
// number 0 and offered for number 123. The cast to unsigned char is needed because toupper is
// undefined for negative values.
bool FixDocDialog::Offered(char flag, int newDocument, long number) {
    const char f = static_cast<char>(std::toupper(static_cast<unsigned char>(flag)));
    if (newDocument == 0)
        return f != 'Y' && f != 'C';
    if (number != 0)
        return f == 'Y' || f == 'C';
    return f == 'Y';
}

void FixDocDialog::Fill() {
    SetColumns("CAT_FIX_DOC_LIST");
    if (Tables() == nullptr)
        return;
    for (const auto& routine : Tables()->Current().fixRoutines) {
        if (!Offered(routine.flag2, newDocument_, number_))
            continue;
        TaggedStringList values;
        values.Add(routine.flag1 == ' ' ? 'L' : routine.flag1, routine.description);
        // The cataloguer sees the description; the routine code travels as the line's key and is
        // what Take returns.
        values.SetKey(routine.code);
        AddValues(values, "CAT_FIX_DOC_LIST");
    }
}

bool FixDocDialog::Take(int index) {
    List().GetLineText(output_, index);
    return true;
}

// OpenTagDialog ---------------------------------------------------------------------------

OpenTagDialog::OpenTagDialog(win::Window* parent, std::string& output)
    : CatalogListDialog(parent, {.name = "OpenTag", .templateId = kTemplate, .listId = kList}, false),
      output_(output) {
    // The list must be registered under the same id that was passed as listId, because List() and
    // the double-click test look for that one.
    AddListBox(kList, false, true);
    AddStatic(kLabel);
    AddEdit(kCharacterSet, 100);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddButton(kChangeSet);
    AddStatic(kLine);
}

void OpenTagDialog::AddToResizer() {
    CatalogListDialog::AddToResizer();
    Resizer().AddControl(Child(kChangeSet), 6, kChangeSet);
    Resizer().AddControl(Child(kLabel), 12, kLabel);
    Resizer().AddControl(Child(kCharacterSet), 13, kCharacterSet);
}

bool OpenTagDialog::OnInitDialog() {
    if (!CatalogListDialog::OnInitDialog())
        return false;
    // The field only displays the current set; changing it goes through the kChangeSet button, so
    // typing is switched off.
    if (auto* edit = dynamic_cast<win::Edit*>(Item(kCharacterSet)))
        edit->SetReadOnly(true);
    ShowCharacterSet();
    return true;
}

// Reads the index from the shared tables each time. Without tables, or with an index out of range,
// the field is emptied and no old name stays behind.
void OpenTagDialog::ShowCharacterSet() {
    std::string name;
    if (Tables() != nullptr) {
        const auto& sets = Tables()->RequestLanguages();
        const int current = Tables()->currentRequestLanguage;
        if (current >= 0 && current < static_cast<int>(sets.size()))
            name = sets[static_cast<std::size_t>(current)].name;
    }
    if (win::Window* edit = Item(kCharacterSet))
        edit->SetText(name);
}

// Entries with 'N' in value6 are not offered. The key is shown in three cells, "24510" as "245",
// "1" and "0", and must have at least four characters, since substr(4, 1) throws on a shorter one.
void OpenTagDialog::Fill() {
    SetColumns("CAT_OPEN_TAG");
    if (Tables() == nullptr)
        return;
    for (const auto& info : Tables()->Current().tagCodes) {
        if (info.value6 == 'N')
            continue;
        TaggedStringList values;
        values.Add('L', info.key.substr(0, 3));
        values.Add('L', info.key.substr(3, 1));
        values.Add('L', info.key.substr(4, 1));
        values.Add(info.value30 == ' ' ? 'L' : info.value30, info.description);
        values.SetKey(info.key);
        AddValues(values, "CAT_OPEN_TAG");
    }
}

bool OpenTagDialog::Take(int index) {
    std::string key;
    List().GetLineText(key, index);
    // Pads a short key to tag plus two indicators, so that both the denial check and the output
    // see five characters.
    key.resize(5, ' ');
    char set = 'L';
    if (Tables() != nullptr) {
        const auto& sets = Tables()->RequestLanguages();
        const int current = Tables()->currentRequestLanguage;
        if (current >= 0 && current < static_cast<int>(sets.size()))
            set = sets[static_cast<std::size_t>(current)].script;
    }
    // Checked on choice, not while filling: a denied field is listed, but choosing it shows the
    // message and keeps the dialog open with output_ unchanged.
    if (Tables() != nullptr && Tables()->IsFieldDenied(key)) {
        ShowMessage(this, "TagEditDenied", "s", {key});
        return false;
    }
    // Builds the seven leading positions of an entry: script, five of tag and indicators, blank
    // subfield code. Script 'L' with key "24510" gives "L24510" and one blank, the form that
    // TagTextDialog also expects.
    output_ = std::string(1, set) + key + " ";
    return true;
}

bool OpenTagDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kChangeSet && code == notify::Clicked) {
        // A cancelled choice has not changed the current set, so the name is shown anew only after
        // OK.
        if (RunCharacterSetDialog(this) == cmd::Ok)
            ShowCharacterSet();
        return true;
    }
    return CatalogListDialog::OnCommand(id, code, control, result);
}

// DocumentFormatDialog --------------------------------------------------------------------

DocumentFormatDialog::DocumentFormatDialog(win::Window* parent, std::string& output, int mayCancel)
    : CatalogListDialog(parent, {.name = "DocumentFormat"}), output_(output), mayCancel_(mayCancel) {}

// Line layout: format code at 0 and 1, script at 3, name from 5. "BK L Books" gives BK, L and
// "Books". Trailing blanks are already gone, so a line with a code but no name falls under six
// characters and is skipped.
void DocumentFormatDialog::Fill() {
    SetColumns("CAT_DOC_FORMAT");
    const auto lines = ReadTableLines(LibraryTableFile(CurrentLibrary(), "formats." + Language()), 1004);
    if (!lines)
        return;
    for (const auto& line : *lines) {
        if (line.size() < 6 || line[0] == '!')
            continue;
        const std::string code = Piece(line, 0, 2);
        TaggedStringList values;
        values.Add('L', code);
        values.Add(At(line, 3), Piece(line, 5));
        values.SetKey(code);
        AddValues(values, "CAT_DOC_FORMAT");
    }
}

bool DocumentFormatDialog::OnInitDialog() {
    if (!CatalogListDialog::OnInitDialog())
        return false;
    // A new record may not be left without a format, unless there is none to
    // choose: then Cancel stays, so that the dialog can be left at all.
    if (mayCancel_ == 0 && List().LineCount() > 0 && Item(cmd::Cancel) != nullptr)
        Item(cmd::Cancel)->Show(false);
    return true;
}

// Escape sends Cancel even when the button is hidden; without this test a new record could still
// be left without a format.
void DocumentFormatDialog::OnCancel() {
    if (ButtonUsable(cmd::Cancel))
        CatalogListDialog::OnCancel();
}

bool DocumentFormatDialog::Take(int index) {
    List().GetLineText(output_, index);
    // A format is two characters, the same length that CatalogDocument::SetFmt keeps.
    output_ = output_.substr(0, 2);
    return true;
}

// CheckDocErrorsDialog --------------------------------------------------------------------

CheckDocErrorsDialog::CheckDocErrorsDialog(win::Window* parent, const std::string& library,
                                           const std::string& recordKey, const std::vector<long>& errorLines,
                                           const std::string& errorText1, const std::string& errorText2,
                                           int& status)
    : CatalogListDialog(parent, {.name = "CheckDocErrors", .selection = false, .empty = EmptyList::kKeepOk},
                        false) {
    // More lines than the request carries would be cut silently: the findings
    // shown would not be those of the record.
    if (errorLines.size() > kMaxErrorLines) {
        ShowMessage(parent, "CheckErrorsTooMany", "d", {static_cast<int>(kMaxErrorLines)});
        // A status other than 0 tells RunCheckDocErrorsDialog not to show the dialog. On this path
        // no controls are registered, so it must not be opened.
        status = -1;
        return;
    }
    RequestResult out;
    BeginServerWait();
    // The reply stays in the shared request instance, where Fill and OnInitDialog read it later.
    // No other C0209 call may come between building this dialog and showing it, or its messages
    // would be shown instead.
    C0209Request::Instance().Execute(out, library, recordKey, errorLines, errorText1, errorText2);
    EndServerWait();
    status = out.status;
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        return;
    }
    // Reached only with a good reply; the failing paths return before it.
    RegisterControls();
}

bool CheckDocErrorsDialog::OnInitDialog() {
    if (!CatalogListDialog::OnInitDialog())
        return false;
    // When the server's flag is set, the errors cannot be accepted: OK disappears, and MayTake
    // refuses a double click or Enter as well.
    blocking_ = C0209Request::Instance().MessageFlag();
    if (blocking_ && Item(cmd::Ok) != nullptr)
        Item(cmd::Ok)->Show(false);
    return true;
}

// The first message is the column heading, the rest are the lines. With no messages at all the
// list stays empty and OK remains, as the shape asks with kKeepOk.
void CheckDocErrorsDialog::Fill() {
    const auto& messages = C0209Request::Instance().Messages();
    if (messages.empty())
        return;
    List().SetHeaderFormat(messages.front());
    for (std::size_t i = 1; i < messages.size(); ++i) List().AddLine(messages[i]);
}

// Asks for no selected line, unlike the base class: OK accepts the findings as a whole, and Take
// ignores the index.
bool CheckDocErrorsDialog::MayTake() {
    return !blocking_ && ButtonUsable(cmd::Ok);
}

bool CheckDocErrorsDialog::Take(int) {
    return true;
}

// CatalogerInfoDialog ---------------------------------------------------------------------

CatalogerInfoDialog::CatalogerInfoDialog(win::Window* parent, const CatalogDocument& document)
    : CatalogListDialog(parent, {.name = "CatalogerInformation", .selection = false}),
      lines_(document.CatLines()) {}

// Returns the text from behind the first occurrence of code up to the next "$$", or to the end of
// the line. In "$$aCAT1$$b20$$hx" the code "$$b" gives "20"; a code that is not there gives empty
// text.
std::string CatalogerInfoDialog::CatSubfield(std::string_view line, std::string_view code) {
    const std::size_t at = line.find(code);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(at + code.size());
    return TrimRight(rest.substr(0, rest.find("$$")));
}

bool CatalogerInfoDialog::OnInitDialog() {
    if (!CatalogListDialog::OnInitDialog())
        return false;
    // The list is for reading only. With OK hidden, MayTake fails for a double click too, so
    // Cancel is the way out.
    if (Item(cmd::Ok) != nullptr)
        Item(cmd::Ok)->Show(false);
    return true;
}

void CatalogerInfoDialog::Fill() {
    SetColumns("CAT_CATALOGER_LIST");
    DateFormatter* dates = GetDateFormatter();
    for (const auto& line : lines_) {
        TaggedStringList values;
        values.Add('L', CatSubfield(line, "$$a"));
        values.Add('L', CatSubfield(line, "$$b"));
        const std::string date = CatSubfield(line, "$$c");
        const std::string time = CatSubfield(line, "$$h");
        // Date and time are shown as stored when there is no formatter; an empty value is not
        // passed to it.
        values.Add('L', dates != nullptr && !date.empty() ? std::string(dates->FormatDate(date)) : date);
        values.Add('L', dates != nullptr && !time.empty() ? std::string(dates->FormatTime(time)) : time);
        AddValues(values, "CAT_CATALOGER_LIST");
    }
}

// PrintFormatDialog -----------------------------------------------------------------------

PrintFormatDialog::PrintFormatDialog(win::Window* parent, const CatalogDocument& document,
                                     std::string& output, int& status)
    : CatalogListDialog(parent, {.name = "DocPrint"}, false), output_(output) {
    auto& table = requests::C0104Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Fetches the printouts for the record's own base before anything is registered, so that a
    // failure can be reported without opening the dialog.
    table.ExecuteAll(out, document.Db(), "CATALOG-PRINT", "", 1);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    items_ = table.Items();
    // The first item is the heading, so fewer than two means that there is nothing to choose.
    // Status 1 then keeps RunPrintFormatDialog from showing an empty list.
    if (items_.size() < 2) {
        ShowMessage(parent, "EmptyDocPrintSelect", "");
        status = 1;
        return;
    }
    status = 0;
    RegisterControls();
}

// Selects the first printout and then sets OK to match; later selection changes reach UpdateOk
// through OnCommand.
void PrintFormatDialog::Fill() {
    List().SetHeaderFormat(items_.front());
    for (std::size_t i = 1; i < items_.size(); ++i) List().AddLine(items_[i]);
    List().SetCurSel(0);
    UpdateOk();
}

void PrintFormatDialog::UpdateOk() {
    if (Item(cmd::Ok) != nullptr)
        Item(cmd::Ok)->Enable(List().GetCurSel() >= 0);
}

bool PrintFormatDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == notify::ListSelChange) {
        UpdateOk();
        return true;
    }
    return CatalogListDialog::OnCommand(id, code, control, result);
}

// List line n is items_[n + 1], because the heading takes items_[0]: for index 2 without a key,
// the name comes from items_[3].
bool PrintFormatDialog::Take(int index) {
    List().GetLineText(output_, index);
    // A plain entry without a key names the printout itself.
    if (output_.empty() && index >= 0 && static_cast<std::size_t>(index) + 1 < items_.size())
        output_ = items_[static_cast<std::size_t>(index) + 1];
    return true;
}

// SendDocDialog ---------------------------------------------------------------------------

SendDocDialog::SendDocDialog(win::Window* parent, long number, std::string_view library, int& level)
    : ABaseDialog(parent, "SendDoc", (RegisterCatalogDialogTemplates(), kTemplate)),
      number_(number),
      library_(library),
      level_(level) {
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddEdit(kLevel, 2);
    AddStatic(kText);
    AddStatic(kLevelLabel);
}

// Takes at most two leading digits: "07" gives 7, "5x" gives 5, "123" gives 12. Empty text or a
// first character that is no digit gives -1, so 0 remains a real level.
int SendDocDialog::LevelOf(std::string_view typed) {
    typed = typed.substr(0, 2);
    if (typed.empty() || !std::isdigit(static_cast<unsigned char>(typed[0])))
        return -1;
    int level = typed[0] - '0';
    if (typed.size() > 1 && std::isdigit(static_cast<unsigned char>(typed[1])))
        level = level * 10 + (typed[1] - '0');
    return level;
}

bool SendDocDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    if (auto* edit = dynamic_cast<win::Edit*>(Item(kLevel))) {
        // Limit and digit style restrict typing, but pasted text can still hold other characters
        // and the field can be empty, so LevelOf checks again.
        edit->SetLimitText(2);
        // A level is digits only.
        edit->ModifyStyle(0, win::style::EditNumber);
    }
    std::string text;
    if (TextTable* texts = GetTextTable()) {
        // A number of 0 means a record not yet on the server and picks the text without a number.
        // The format "s ld" must agree in order and type with the arguments, here library and then
        // number.
        if (number_ != 0)
            text = FormatWithArgs(texts->GetControlText("SendDoc", "Static", "Old", "s ld"),
                                  {library_, number_}, 500);
        else
            text = FormatWithArgs(texts->GetControlText("SendDoc", "Static", "New", "s"), {library_}, 500);
    }
    if (win::Window* label = Item(kText))
        label->SetText(text);
    return true;
}

// Closes with OK even when no level was read; the caller has to test level for -1.
void SendDocDialog::OnOK() {
    win::Window* edit = Item(kLevel);
    level_ = LevelOf(edit != nullptr ? edit->Text() : std::string());
    EndDialog(cmd::Ok);
}

// ItemsSetDialog --------------------------------------------------------------------------

namespace {
// One maker shared by all items-set dialogs. As a function-local static it is ready at first use,
// even if SetFormsMaker is called during start-up.
ItemsSetDialog::FormsMaker& ItemsSetForms() {
    static ItemsSetDialog::FormsMaker maker;
    return maker;
}
}  // namespace

ItemsSetDialog::ItemsSetDialog(win::Window* parent, std::string_view library)
    : ABaseFormDlg(parent, "ItemsSet"), library_(std::string(library.substr(0, 7))) {}

// Has to be called before a dialog is opened, since OnInitDialog asks for the maker then. A later
// call replaces the earlier maker.
void ItemsSetDialog::SetFormsMaker(FormsMaker maker) {
    ItemsSetForms() = std::move(maker);
}

// Takes ownership of both views, so they live as long as the dialog or until the next call; the
// maker gets the dialog as its argument and can hand them over here.
void ItemsSetDialog::KeepForms(std::unique_ptr<ABaseFormView> upper, std::unique_ptr<ABaseFormView> lower) {
    upper_ = std::move(upper);
    lower_ = std::move(lower);
}

// Without a maker the dialog opens with no forms of its own; a maker that returns false makes the
// initialisation fail.
bool ItemsSetDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    if (ItemsSetForms() && !ItemsSetForms()(*this))
        return false;
    return true;
}

int RunItemsSetDialog(win::Window* parent, std::string_view library) {
    ItemsSetDialog dialog(parent, library);
    return dialog.DoModal();
}

// Runners ---------------------------------------------------------------------------------

int RunTagTextDialog(win::Window* parent, std::string_view input, std::string& output) {
    TagTextDialog dialog(parent, input, output);
    return dialog.DoModal();
}

int RunFormFormatDialog(win::Window* parent, std::string_view library, std::string_view form, char& output) {
    FormFormatDialog dialog(parent, library, form, output);
    return dialog.DoModal();
}

// There is no output argument: after OK the choice is in currentRequestLanguage of the catalogue
// tables.
int RunCharacterSetDialog(win::Window* parent) {
    CharacterSetDialog dialog(parent);
    return dialog.DoModal();
}

int RunFixDocDialog(win::Window* parent, std::string& output, int newDocument, long number) {
    FixDocDialog dialog(parent, output, newDocument, number);
    return dialog.DoModal();
}

// output is written only when a line is taken, so test the result for OK before using it.
int RunOpenTagDialog(win::Window* parent, std::string& output) {
    OpenTagDialog dialog(parent, output);
    return dialog.DoModal();
}

// With mayCancel 0 and at least one format listed, Cancel has no effect and the dialog waits for a
// choice.
int RunDocumentFormatDialog(win::Window* parent, std::string& output, int mayCancel) {
    DocumentFormatDialog dialog(parent, output, mayCancel);
    return dialog.DoModal();
}

// Returns -1 when there were too many lines or the request failed; the constructor has then
// already told the user. Otherwise the result is that of the dialog, where OK accepts the errors.
int RunCheckDocErrorsDialog(win::Window* parent, const std::string& library, const std::string& recordKey,
                            const std::vector<long>& errorLines, const std::string& errorText1,
                            const std::string& errorText2) {
    int status = 0;
    CheckDocErrorsDialog dialog(parent, library, recordKey, errorLines, errorText1, errorText2, status);
    if (status != 0)
        return -1;
    return dialog.DoModal();
}

int RunCatalogerInfoDialog(win::Window* parent, const CatalogDocument& document) {
    CatalogerInfoDialog dialog(parent, document);
    return dialog.DoModal();
}

// -1 means that no list was shown, because the request failed or offered no printout; output is
// unchanged in that case.
int RunPrintFormatDialog(win::Window* parent, const CatalogDocument& document, std::string& output) {
    int status = 0;
    PrintFormatDialog dialog(parent, document, output, status);
    if (status != 0)
        return -1;
    return dialog.DoModal();
}

// level is set on OK only and may then be -1, so check the result first and the level after it.
int RunSendDocDialog(win::Window* parent, long number, std::string_view library, int& level) {
    SendDocDialog dialog(parent, number, library, level);
    return dialog.DoModal();
}

}  // namespace vorla::catalog

/*
 * Turns keys, input-method text, mouse clicks and menu commands into changes of one
 * CatalogDocument, and lays its entries out as wrapped rows on a character grid. The document
 * holds the cursor, the selection and the undo states; cursor columns 1 to 3 are the tag, 4 and 5
 * the indicators, 6 the subfield code, and the text follows. Typed characters run through
 * TypeInput and TypeCharacter, while menu commands run through OnEditorCommand, which asks
 * IsActionAllowed before it calls a handler. After a change the row counts must be rebuilt by
 * LayoutAllEntries before scrolling, hit testing or caret placement, since these read the counts.
 * The workspace owns the list of open records, so message handlers call DropClosedDocument before
 * they use a pointer that may have gone stale.
 */
#include "catalog/recedit/RecordEditor.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "catalog/editor/CatalogBars.h"
#include "catalog/editor/CatalogClipboard.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditorNew.h"
#include "catalog/recedit/RecordEditorOld.h"
#include "catalog/recedit/RecordPreviewDialog.h"
#include "catalog/recedit/TextModeCommand.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ListBoxHeader.h"
#include "forms/PromptDialogs.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Clock.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Message.h"
#include "platform/win/MessageMap.h"
#include "platform/win/WindowScrollBars.h"
#include "shell/DeskPagePart.h"
#include "shell/Splitters.h"

namespace vorla::catalog {

using win::LParam;
using win::LResult;
using win::WParam;

namespace {

// A code as stored: blanks at its ends dropped and inner runs made one.
std::string WithNormalBlanks(std::string_view text) {
    // Works in one pass: a blank is written only behind a character that is not one, which drops
    // the leading ones and shortens the runs. Tabs are stored as spaces, so testing the last
    // character for a space is enough. At most one blank can remain at the end, and it is taken
    // off last; " A\t B " becomes "A B".
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The one runner shared by all editors. As a static inside a function it is built at the first
// call, so SetNewTagRunner may run during start-up in any order. Until it is set the runner is
// empty, which OnNewTag tests before calling it.
RecordEditor::NewTagRunner& NewTagRunnerSlot() {
    static RecordEditor::NewTagRunner runner;
    return runner;
}

// One colour setting with the value used when the stored one cannot be read. The position in the
// table is the index into EditorSettings::colours, so a row moved here changes which colour the
// drawing code gets. The fallback must itself pass ParseColour, because Read ignores the result of
// parsing it.
struct ColourKey {
    const char* key;
    const char* fallback;
};
// In the order of EditorSettings::Colour.
constexpr std::array<ColourKey, EditorSettings::kColourCount> kColourKeys{{
    {"BackGroundColorActive", "255,255,255"},
    {"BackGroundColorNonActive", "255,255,255"},
    {"TagColor", "000,000,000"},
    {"IndColor", "000,000,000"},
    {"SubColor", "000,000,000"},
    {"FieldColor", "000,000,000"},
    {"InfoColor", "128,000,000"},
    {"TagHighLightColor", "255,255,255"},
    {"TagHighLightBackGroundColor", "128,000,000"},
    {"SelectForeGroundColor", "255,255,255"},
    {"SelectBackGroundColor", "000,000,128"},
    {"DeniedFieldColor", "128,128,128"},
    {"DeniedFieldBackGroundColor", "255,255,255"},
    {"FieldColor1", "000,000,000"},
    {"BackGroundColor1", "192,192,192"},
    {"FieldColor2", "000,000,000"},
    {"BackGroundColor2", "000,192,000"},
}};

// Only the exact value "Y" switches a flag on; a lower-case "y" or any other text counts as off.
bool EditorFlag(const char* key, const char* fallback) {
    std::string value;
    ReadProgramSetting("Editor", key, fallback, value, 16, 1, 1);
    return value == "Y";
}

// Hands back the setting as it was read, without checking it. Callers that need a number or a
// known word test the value themselves, as EditorSettings::Read does with the font sizes.
std::string EditorText(const char* key, const char* fallback) {
    std::string value;
    ReadProgramSetting("Editor", key, fallback, value, 64, 1, 0);
    return value;
}

// How an action of the table is decided.
enum class Rule {
    // IsActionAllowed looks an action number up in the table below and then decides by the rule
    // found there. The number is the index itself, which is why row 0 holds a refusing entry. A
    // new rule needs a case in that switch, or its actions end at the final refusal. This
    // enumerator has the value zero, so a row left out at the end of the table would silently take
    // this rule.
    kDefault,
    kNever,
    kAlways,
    kServerRecord,
    kPasteText,
    kSelection,
    kLibrary,
    kEditTag,
    kComplexScript,
    kNewSub,
    kClipboardTag,
    kPasteSub,
    kDelTag,
    kDelSub,
    kOpenForm,
    kScan,
    kSubScan,
    kDisplayable,
    kClipboardDoc,
    kTagText,
    kNotInTextMode,
    kExpansion,
    kNotDenied,
    kCaption,
    kCanUndo,
    kCanRedo,
    kSelectionNotDenied,
    kNoExtDb,
    kExtDb,
    kExtLc,
    kNo099,
    kHas099,
    kHangul,
    kBarcode,
    kRda
};

// One row per action, 1 to 78.
constexpr std::array<Rule, RecordEditor::kActionCount + 1> kActionRules{{
    Rule::kNever,  // 0: no action
    Rule::kPasteText,    Rule::kSelection,     Rule::kLibrary,      Rule::kDefault,
    Rule::kNever,  // 1-5
    Rule::kDefault,      Rule::kServerRecord,  Rule::kServerRecord, Rule::kServerRecord,
    Rule::kDefault,  // 6-10
    Rule::kEditTag,      Rule::kComplexScript, Rule::kNewSub,       Rule::kClipboardTag,
    Rule::kPasteSub,  // 11-15
    Rule::kAlways,       Rule::kAlways,        Rule::kDelTag,       Rule::kDelSub,
    Rule::kOpenForm,  // 16-20
    Rule::kDefault,      Rule::kScan,          Rule::kSubScan,      Rule::kDisplayable,
    Rule::kDefault,  // 21-25
    Rule::kDefault,      Rule::kDefault,       Rule::kAlways,       Rule::kAlways,
    Rule::kClipboardDoc,  // 26-30
    Rule::kDefault,      Rule::kServerRecord,  Rule::kTagText,      Rule::kServerRecord,
    Rule::kNever,  // 31-35
    Rule::kServerRecord, Rule::kDefault,       Rule::kServerRecord, Rule::kDefault,
    Rule::kAlways,  // 36-40
    Rule::kNever,        Rule::kDefault,       Rule::kExpansion,    Rule::kNotInTextMode,
    Rule::kAlways,  // 41-45
    Rule::kAlways,       Rule::kNotDenied,     Rule::kServerRecord, Rule::kDefault,
    Rule::kCaption,  // 46-50
    Rule::kServerRecord, Rule::kCanUndo,       Rule::kCanRedo,      Rule::kSelectionNotDenied,
    Rule::kNoExtDb,  // 51-55
    Rule::kExtDb,        Rule::kExtDb,         Rule::kServerRecord, Rule::kDefault,
    Rule::kHangul,  // 56-60
    Rule::kExtLc,        Rule::kExtLc,         Rule::kExtLc,        Rule::kExtLc,
    Rule::kExtLc,  // 61-65
    Rule::kExtLc,        Rule::kExtDb,         Rule::kExtLc,        Rule::kExtLc,
    Rule::kExtLc,  // 66-70
    Rule::kNo099,        Rule::kHas099,        Rule::kAlways,       Rule::kAlways,
    Rule::kAlways,                                          // 71-75
    Rule::kBarcode,      Rule::kNever,         Rule::kRda,  // 76-78
}};

// The Unicode ranges of the Hangul letters, the compatibility letters and the composed syllables;
// U+AC00 to U+D7A3 are the syllables.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7A3);
}
// Counts radicals, punctuation, kana and ideographs of the basic plane. The middle range also
// takes in the Hangul compatibility letters, but the composed syllables lie above it. Ideographs
// beyond U+FFFF are not counted.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0xAFFF) || (c >= 0xF900 && c <= 0xFADF);
}

// Looks for a field with this three-character tag that holds anything but blanks in one of its
// entries. Continuations are passed over as starting points and are searched through the field
// they belong to. A blank field does not end the search, so a later field with the same tag can
// still give true.
bool HasFieldWithText(const CatalogDocument& d, std::string_view tag3) {
    for (int i = 0; i < d.EntryCount(); ++i) {
        const DocumentEntry& e = d.Entry(i);
        if (e.IsContinuation() || e.Tag3() != tag3)
            continue;
        for (int j = i; j < d.FieldEndOf(i); ++j) {
            const auto& text = d.Entry(j).text;
            if (std::any_of(text.begin(), text.end(), [](char32_t c) { return c != U' '; }))
                return true;
        }
    }
    return false;
}

// An empty text counts as blank too, since there is no character that could fail the test.
bool IsBlank(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' '; });
}

// Raises only the letters a to z; accented and non-Latin letters pass through unchanged.
char32_t Upper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The script character of the character set the cataloguer last chose ('L' by default).
char32_t CurrentScriptOf(const CatalogTables* tables) {
    // Falls back to 'L' when there are no tables, when the chosen index lies outside the list and
    // when the set names a blank script, so that a new entry gets a usable script character. The
    // cast through unsigned char keeps a value above 127 from turning into a huge code point.
    if (tables == nullptr)
        return U'L';
    const auto& sets = tables->RequestLanguages();
    const int current = tables->currentRequestLanguage;
    if (current < 0 || current >= static_cast<int>(sets.size()))
        return U'L';
    const char script = sets[static_cast<std::size_t>(current)].value;
    return script == ' ' ? U'L' : static_cast<unsigned char>(script);
}

}  // namespace

// --- settings -------------------------------------------------------------

bool EditorSettings::ParseColour(std::string_view text, win::Color& colour) {
    // The form is fixed at eleven characters, three groups of three digits with commas at 3 and 7,
    // such as "128,000,000". Group p starts at p * 4, so the last one is read from 8 to 10. A
    // value such as "300,000,000" is refused, and after a refusal the caller's colour is
    // unchanged.
    if (text.size() != 11 || text[3] != ',' || text[7] != ',')
        return false;
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        int value = 0;
        for (int i = 0; i < 3; ++i) {
            const char c = text[static_cast<std::size_t>(p * 4 + i)];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255)
            return false;
        parts[p] = value;
    }
    colour = win::Rgb(parts[0], parts[1], parts[2]);
    return true;
}

// Reads the settings once, when the editor is built; each unusable number or colour is replaced by
// its default, so the rest of the class need not check them again.
EditorSettings EditorSettings::Read() {
    EditorSettings s;
    std::string value;
    ReadCommonSetting("Main", "CtrlShiftReverseScreen", "Y", value, 16, 1, 1);
    s.ctrlShiftReverseScreen = value == "Y";
    s.tabCompletion = EditorFlag("TabCompletion", "Y");
    s.showUnicodeValue = EditorFlag("ShowUnicodeValue", "N");
    ReadProgramSetting("Editor", "AutoSaveTimeout", "1", value, 16, 1, 1);
    // Takes exactly one digit, so 0 to 9; "15" or an empty value gives 1. Zero is a real choice
    // and means no automatic saving, which FinishLoad and AutoSaveTick test for.
    s.autoSaveMinutes = value.size() == 1 && value[0] >= '0' && value[0] <= '9' ? value[0] - '0' : 1;
    s.sortDeleteEmptyFields = EditorFlag("SortDeleteEmptyFields", "Y");
    s.editTag = EditorFlag("EditTag", "Y");
    s.highLightTag = EditorFlag("HighLightTag", "Y");
    s.displayTagInfo = EditorFlag("DisplayTagInfo", "Y");
    s.remoteRecordUpdate = EditorFlag("RemoteRecordUpdate", "N");
    s.expandNewTag = EditorFlag("ExpandNewTag", "Y");
    const int x = std::atoi(EditorText("FontSizeX", "9").c_str());
    const int y = std::atoi(EditorText("FontSizeY", "16").c_str());
    // The accepted sizes are 1 to 199. The lower bound matters because PointToCell divides by both
    // of them, and atoi gives 0 for text that is no number.
    s.cellWidth = x > 0 && x < 200 ? x : 9;
    s.cellHeight = y > 0 && y < 200 ? y : 16;
    s.defaultFont = EditorText("DefaultFont", "Courier");
    s.editActionsMenu = EditorText("RightClickMenu", "EditActions") != "EditText";
    for (std::size_t i = 0; i < kColourKeys.size(); ++i) {
        // ParseColour leaves the slot alone when it refuses a value, and the fallback then fills
        // it.
        ReadProgramSetting("Editor", kColourKeys[i].key, kColourKeys[i].fallback, value, 16, 11, 1);
        if (!ParseColour(value, s.colours[i]))
            ParseColour(kColourKeys[i].fallback, s.colours[i]);
    }
    return s;
}

// Replaces the runner for all editors at once. An empty runner is accepted and makes OnNewTag
// beep.
void RecordEditor::SetNewTagRunner(NewTagRunner runner) {
    NewTagRunnerSlot() = std::move(runner);
}

// --- construction -------------------------------------------------------------

namespace {

// Without a language list the interface counts as left to right.
bool InterfaceIsRightToLeft() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R';
}

}  // namespace

// The settings and the expander are made in the initialiser list, before any window exists. The
// code page chosen here is needed by OnImeChar, which decodes input-method bytes with it; when
// neither source names one, 1252 keeps it from staying 0.
RecordEditor::RecordEditor()
    : ABaseView("RecordEditor"), settings_(EditorSettings::Read()), expander_(std::make_unique<FieldExpander>()) {
    rightToLeft_ = InterfaceIsRightToLeft();
    // The outside input method's choice comes first, then the keyboard layout's.
    codePage_ = static_cast<int>(GetImeCodePage());
    if (codePage_ == 0)
        codePage_ = CodePageOfLanguage(win::ActiveKeyboardLayout());
    if (codePage_ == 0)
        codePage_ = 1252;
}

// The dialog was made with this editor as its owner, so it goes first. The command target is given
// up only when it is still this editor; another one may have taken the place meanwhile, and
// clearing it then would cut that editor off from its commands.
RecordEditor::~RecordEditor() {
    CloseFindDialog();
    if (GetEditorCommandTarget() == this)
        RegisterEditorCommandTarget(nullptr);
}

// Splits the low word of the layout into a primary language (the lower ten bits) and a sublanguage
// (the bits above). For 0x0404 this gives primary 4 and sub 1, so 950; 0x0804 has sub 2 and gives
// 936; 0x0411 has primary 0x11 and gives 932. A result of 0 means that the language asks for no
// particular code page, and the callers then keep another one.
int RecordEditor::CodePageOfLanguage(unsigned layoutId) {
    const unsigned language = layoutId & 0xFFFF;
    const unsigned primary = language & 0x3FF;
    const unsigned sub = language >> 10;
    switch (primary) {
        case 0x04:  // Chinese
            if (sub == 1 || sub == 5)
                return 950;
            if (sub == 2 || sub == 3 || sub == primary)
                return 936;
            return 0;
        case 0x11:
            return 932;
        case 0x12:
            return 949;
        default:
            return 0;
    }
}

// Asked for again at each use instead of being kept, and the result may be null, so callers test
// it first.
CatalogTables* RecordEditor::Tables() const {
    return GetCatalogTables();
}

void RecordEditor::Beep() const {
    win::MessageBeep(0xFFFFFFFFu);
}

// Affects only which background OnDraw picks, so a repaint is enough and the rows need no new
// layout.
void RecordEditor::SetActive(bool active) {
    active_ = active;
    if (IsWindow())
        Invalidate();
}

bool RecordEditor::IsEditorVisible() const {
    // A loaded record counts only while the editor is on the screen: with the editor
    // frame's tree or another page of the work area in its place, its commands would
    // change a record the cataloguer cannot see.
    return document_ != nullptr && displayable_ && IsWindow() && IsVisible();
}

// An edit passes false here. StatusText shows the notice of the last sending only while the mark
// is set, so clearing it also takes that notice away at the next status update.
void RecordEditor::SetSentFlag(bool sent) {
    if (document_ != nullptr)
        document_->SetSent(sent);
}

// An empty selection is one whose anchor and end are the same place. Commands call this after they
// have moved the cursor; without it the old anchor could point at an entry that was deleted or
// shifted.
void RecordEditor::CollapseSelection() {
    if (document_ == nullptr)
        return;
    document_->anchorEntry = document_->endEntry = document_->cursorEntry;
    document_->anchorColumn = document_->endColumn = document_->cursorColumn;
}

// --- questions ------------------------------------------------------------------

bool RecordEditor::IsOpenInWorkspace() const {
    // Compares addresses only and never reads through document_, so the answer can be had even
    // when the record has been closed. An editor without a workspace has no list to ask and takes
    // its record as open.
    if (document_ == nullptr)
        return false;
    if (workspace_ == nullptr)
        return true;
    for (int i = 0; i < workspace_->DocumentCount(); ++i)
        if (workspace_->Document(i) == document_)
            return true;
    return false;
}

// A continuation belongs to the field above it, so the key is taken from the entry the field
// starts with. The cursor is clamped first because it may still point behind the end after entries
// were removed. Without entries the key is empty.
std::string RecordEditor::CurrentTagKey() const {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return {};
    const int entry = std::clamp(document_->cursorEntry, 0, document_->EntryCount() - 1);
    return document_->Entry(document_->FieldStartOf(entry)).TagText();
}

bool RecordEditor::CanEdit() const {
    const CatalogTables* t = Tables();
    return t != nullptr && !t->CurrentLibrary().empty() && document_ != nullptr &&
           document_->EntryCount() > 0;
}

// Judges the whole field by its tag key, wherever in the field the cursor stands. Without tables
// the answer is false, so a caller that must refuse in that case has to test the tables itself, as
// TypeInput does.
bool RecordEditor::FieldIsDenied() const {
    CatalogTables* t = Tables();
    return t != nullptr && document_ != nullptr && document_->EntryCount() > 0 &&
           t->IsFieldDenied(CurrentTagKey());
}

bool RecordEditor::IsFieldProtected() const {
    const CatalogTables* t = Tables();
    return t != nullptr && document_ != nullptr && document_->EntryCount() > 0 &&
           t->IsProtectedField(CurrentTagKey());
}

bool RecordEditor::IsControlField() const {
    const CatalogTables* t = Tables();
    return t != nullptr && document_ != nullptr && document_->EntryCount() > 0 &&
           t->IsControlField(CurrentTagKey());
}

// Length of the whole field around the cursor, not of the single entry; the growth checks compare
// this with the field limit.
int RecordEditor::CurrentFieldLength() const {
    return document_ == nullptr ? 0 : FieldLength(*document_, document_->cursorEntry);
}

bool RecordEditor::HexInputActive() const {
    return document_ != nullptr && document_->typingMode;
}

bool RecordEditor::TextModeActive() const {
    return document_ != nullptr && document_->textMode;
}

// The one gate for commands, also used by the automatic save. The record must be open and have
// entries, and the number must lie in the table; only then is the rule's own condition tried. It
// asks the clipboard, the tables and the document afresh on each call, so the answer is good for
// this moment only.
bool RecordEditor::IsActionAllowed(int action) const {
    if (!IsOpenInWorkspace() || document_->EntryCount() == 0 || action < 1 || action > kActionCount)
        return false;
    const CatalogDocument& d = *document_;
    CatalogTables* tables = Tables();
    const bool hex = d.typingMode;
    // Compares the places themselves, so a selection made backwards counts just like one made
    // forwards.
    const bool selection = d.anchorEntry != d.endEntry || d.anchorColumn != d.endColumn;
    const int column = d.cursorColumn;
    const std::string key = CurrentTagKey();
    const auto denied = [&] { return FieldIsDenied(); };
    const auto formOnly = [&] { return IsFieldProtected(); };
    const auto control = [&] { return IsControlField(); };
    switch (kActionRules[static_cast<std::size_t>(action)]) {
        case Rule::kDefault:
            return !hex;
        case Rule::kNever:
            return false;
        case Rule::kAlways:
            return true;
        case Rule::kServerRecord:
            return d.SysId() != 0;
        // Pasting plain text needs a place in the text, so the cursor must be behind the code in
        // column 6. Subfields may be pasted with the cursor on the code too, which is why that
        // rule asks for 6 or more.
        case Rule::kPasteText:
            return !denied() && (win::ClipboardHasText() || win::ClipboardHasFormat(kClipboardText)) &&
                   column > 6 && !formOnly();
        case Rule::kSelection:
            return selection || HasSelectionInField();
        case Rule::kLibrary:
            return tables != nullptr && !tables->CurrentLibrary().empty();
        case Rule::kEditTag:
            return settings_.editTag;
        case Rule::kComplexScript:
            return HasComplexScriptSupport();
        case Rule::kNewSub:
            return !denied() && !formOnly() && !control();
        case Rule::kClipboardTag:
            return win::ClipboardHasFormat(kClipboardTag);
        case Rule::kPasteSub:
            return win::ClipboardHasFormat(kClipboardSubField) && !denied() && column >= 6 && !formOnly() &&
                   !control();
        // True when at least one field in the range could go: not the one at entry 0 and not a
        // denied one. DeleteFields applies the same test field by field, so a mixed selection is
        // allowed here and loses only the fields that pass. Without tables nothing may be deleted.
        case Rule::kDelTag: {
            const int first = d.FieldStartOf(std::min(d.anchorEntry, d.endEntry));
            const int last = selection ? std::max(d.anchorEntry, d.endEntry) : d.cursorEntry;
            const int end = d.FieldEndOf(std::clamp(last, 0, d.EntryCount() - 1));
            for (int i = first; i < end; i = d.FieldEndOf(i)) {
                if (i != 0 && (tables == nullptr || !tables->IsFieldDenied(d.Entry(i).TagText())))
                    return true;
            }
            return false;
        }
        case Rule::kDelSub:
            return column > 5 && !denied() && !formOnly() && !control();
        // A field has a form when it is 006 or 007, or when a form file is named after it. A
        // control field that is not protected is refused before either test.
        case Rule::kOpenForm: {
            if (denied() || (control() && !formOnly()) || tables == nullptr)
                return false;
            const std::string tag3 = key.substr(0, 3);
            if (tag3 == "006" || tag3 == "007")
                return true;
            // Tries the full key first and then shorter ones, each with the record's format or
            // with XX. For the key "24510" and the format BK the names are 24510_BK and 24510_XX,
            // then 2451_BK and 2451_XX, then 245_BK and 245_XX.
            for (std::size_t cut : {5u, 4u, 3u}) {
                const std::string k = key.substr(0, cut);
                for (const auto& name : tables->Current().formFiles) {
                    if (name == k + "_" + d.Fmt() || name == k + "_XX")
                        return true;
                }
            }
            return false;
        }
        case Rule::kScan:
            return !denied() && !formOnly();
        case Rule::kSubScan:
            return !denied() && column >= 6 && !formOnly() && !control();
        case Rule::kDisplayable:
            return displayable_;
        case Rule::kClipboardDoc:
            return win::ClipboardHasFormat(kClipboardDoc);
        // Builds the lookup key from script, tag key and code, for instance "L24510a", and asks
        // the tables whether the text so far has completions. Only the first 200 characters of the
        // text are passed on.
        case Rule::kTagText: {
            if (denied() || column <= 5 || tables == nullptr)
                return false;
            const DocumentEntry& e = d.Entry(d.cursorEntry);
            std::string k =
                EncodeUtf8(std::u32string(1, e.script)) + key + EncodeUtf8(std::u32string(1, e.code));
            std::string out;
            return tables->CompleteTagText(k, EncodeUtf8(e.text.substr(0, 200)), out) > 0;
        }
        case Rule::kNotInTextMode:
            return !hex && !d.textMode;
        case Rule::kExpansion: {
            if (denied() || (control() && !formOnly()))
                return false;
            // ExpandField takes a document it may write to. The constness of this method covers
            // the pointer but not the record behind it, so the record can be handed over here.
            CatalogDocument& mutableDocument = *document_;
            return expander_->ExpandField(mutableDocument, true) == 1;
        }
        case Rule::kNotDenied:
            return !denied();
        case Rule::kCaption:
            return !denied() && (key.compare(0, 4, "853X") == 0 || key.compare(0, 4, "854X") == 0 ||
                                 key.compare(0, 4, "855X") == 0);
        case Rule::kCanUndo:
            return d.CanUndo();
        case Rule::kCanRedo:
            return d.CanRedo();
        case Rule::kSelectionNotDenied:
            return (selection || HasSelectionInField()) && !denied();
        // Compares the full five-character key, so a field whose key only begins with EXT does not
        // count.
        case Rule::kNoExtDb:
            for (int i = 0; i < d.EntryCount(); ++i)
                if (!d.Entry(i).IsContinuation() && d.Entry(i).TagText() == "EXTDB")
                    return false;
            return true;
        case Rule::kExtDb: {
            std::u32string code;
            return d.GetRemoteCatalog(code) && !code.empty();
        }
        case Rule::kExtLc: {
            std::u32string code;
            return d.GetRemoteCatalog(code) && !code.empty() && d.SelectionHasExtLc();
        }
        case Rule::kNo099:
            return !HasFieldWithText(d, "099");
        case Rule::kHas099:
            return HasFieldWithText(d, "099");
        // Works on the word around the cursor and only while the selection stays in one entry. In
        // "AB CD" with the cursor in column 11, the index is 4; the blank before it is at 2, so
        // the word starts at 3, and with no blank after it the word is "CD".
        case Rule::kHangul: {
            if (denied() || d.anchorEntry != d.endEntry)
                return false;
            const std::u32string& text = d.Entry(d.cursorEntry).text;
            std::size_t at =
                static_cast<std::size_t>(std::clamp(column - 7, 0, static_cast<int>(text.size())));
            // The search for the blank starts one character back, so that a cursor standing
            // directly behind a word still takes that word. In "AB CD" index 2 is the blank
            // itself, yet the word found is "AB".
            std::size_t from = text.rfind(U' ', at == 0 ? 0 : at - 1);
            from = from == std::u32string::npos ? 0 : from + 1;
            std::size_t to = text.find(U' ', at);
            const std::u32string word =
                text.substr(from, to == std::u32string::npos ? std::u32string::npos : to - from);
            if (std::any_of(word.begin(), word.end(), IsHangul))
                return true;
            return std::any_of(word.begin(), word.end(), IsCjk);
        }
        // The selection may span entries but has to stay in one field, since the command works on
        // a single LKR field.
        case Rule::kBarcode:
            return d.FieldStartOf(d.anchorEntry) == d.FieldStartOf(d.endEntry) && !denied() &&
                   (!control() || formOnly()) && key.compare(0, 3, "LKR") == 0;
        case Rule::kRda: {
            const std::string kind = LibraryBaseKind();
            return (marcTypeValue == '1' || (marcTypeValue == '4' && gndAuthorityValue == 'Y')) && !hex &&
                   RdaEnabled() && (kind == "BIB" || kind == "AUT");
        }
    }
    return false;
}

// --- typing -------------------------------------------------------------------------

void RecordEditor::DeleteSelectionInCursorEntry() {
    // Removes only the part of the selection that lies in the cursor's entry; text selected in the
    // entries above and below stays. The ends are put in order first, because a selection made
    // upwards has its anchor behind its end. Callers save the undo state and collapse the
    // selection themselves.
    CatalogDocument& d = *document_;
    int startEntry = d.anchorEntry, startColumn = d.anchorColumn;
    int endEntry = d.endEntry, endColumn = d.endColumn;
    if (startEntry > endEntry || (startEntry == endEntry && startColumn > endColumn)) {
        std::swap(startEntry, endEntry);
        std::swap(startColumn, endColumn);
    }
    if (startEntry == endEntry && startColumn == endColumn)
        return;
    const int entry = d.cursorEntry;
    if (entry < startEntry || entry > endEntry)
        return;
    std::u32string text = d.Entry(entry).text;
    const int size = static_cast<int>(text.size());
    // In the first selected entry the cut begins at the start column, in later ones at 0; in the
    // last it stops at the end column, in earlier ones at the end of the text. A selection from
    // column 9 of entry 3 to column 8 of entry 5 takes all the text of entry 4, but only the first
    // character of entry 5. Columns left of the text clamp to 0, and the lower bound of the second
    // clamp keeps the length from being negative.
    const int from = std::clamp(startEntry < entry ? 0 : startColumn - DocumentEntry::kTextColumn, 0, size);
    const int to = std::clamp(endEntry > entry ? size : endColumn - DocumentEntry::kTextColumn, from, size);
    if (to == from)
        return;
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    d.MutableEntry(entry).SetText(text);
    // A cursor behind the cut moves left by its length, one inside it goes to its start, and one
    // before it stays. After indexes 2 to 4 of "ABCDEF" are cut, a cursor at 4 stands at 2, before
    // the E.
    const int cursor = d.cursorColumn - DocumentEntry::kTextColumn;
    if (cursor >= to)
        d.cursorColumn -= to - from;
    else if (cursor > from)
        d.cursorColumn = DocumentEntry::kTextColumn + from;
}

// Expects the cursor at or behind the first text column, as TypeCharacter arranges; a smaller
// column would wrap round in the unsigned index.
bool RecordEditor::InsertAtCursor(char32_t c) {
    CatalogDocument& d = *document_;
    const std::u32string& text = d.Entry(d.cursorEntry).text;
    const std::size_t at = static_cast<std::size_t>(d.cursorColumn - DocumentEntry::kTextColumn);
    // A blank typed on a blank steps over it instead of adding another one. It counts as taken
    // although the text stays the same.
    if (c == U' ' && at < text.size() && text[at] == U' ') {
        ++d.cursorColumn;
        return true;
    }
    // Two limits apply: the encoded bytes of the whole field and the number of characters in this
    // one entry. A three-byte character can therefore be refused where a plain letter still fits.
    if (!FieldMayGrow(CurrentFieldLength(), Utf8Length(c)) || text.size() >= DocumentEntry::kMaxText)
        return false;
    std::u32string changed = text;
    changed.insert(std::min(at, changed.size()), 1, c);
    d.MutableEntry(d.cursorEntry).SetText(changed);
    ++d.cursorColumn;
    return true;
}

// Replaces the character under the cursor, or appends when the cursor stands at the end.
bool RecordEditor::OverwriteAtCursor(char32_t c) {
    CatalogDocument& d = *document_;
    const std::u32string& text = d.Entry(d.cursorEntry).text;
    const std::size_t at = static_cast<std::size_t>(d.cursorColumn - DocumentEntry::kTextColumn);
    // The field may not pass its limit by a wider character either, not only by appending.
    const int added = Utf8Length(c) - (at < text.size() ? Utf8Length(text[at]) : 0);
    if (!FieldMayGrow(CurrentFieldLength(), added) ||
        (at >= text.size() && text.size() >= DocumentEntry::kMaxText))
        return false;
    std::u32string changed = text;
    if (at < changed.size())
        changed[at] = c;
    else
        changed.push_back(c);
    d.MutableEntry(d.cursorEntry).SetText(changed);
    ++d.cursorColumn;
    return true;
}

// Puts one complete character in at the cursor and chooses by column what it changes: tag,
// indicators, code or text. Surrogates must be joined and modes dealt with before the call. It
// returns false after a refusal, which TypeImeResult uses to stop. It neither lays out nor
// repaints; that is left to the callers.
bool RecordEditor::TypeCharacter(char32_t c) {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return false;
    CatalogDocument& d = *document_;
    d.cursorEntry = std::clamp(d.cursorEntry, 0, d.EntryCount() - 1);
    if (c < 32)
        c = U' ';
    // Saved before the column is looked at, so each typed character is one undo step.
    d.SaveUndoState();
    const int column = d.cursorColumn;
    CatalogTables* tables = Tables();
    if (column >= 1 && column <= 3) {
        // Entry 0 keeps its tag, and a continuation has none of its own to edit.
        if (!settings_.editTag || d.cursorEntry == 0 || d.Entry(d.cursorEntry).IsContinuation()) {
            Beep();
            return false;
        }
        DocumentEntry& e = d.MutableEntry(d.cursorEntry);
        const char32_t old = e.tag[static_cast<std::size_t>(column - 1)];
        // The letter is written first, because the tables judge the complete key. When the new key
        // is refused, the old character goes back, so the record is the same as before.
        e.tag[static_cast<std::size_t>(column - 1)] = Upper(c);
        const std::string key = e.TagText();
        if (tables != nullptr && tables->IsFieldPatternDenied(key)) {
            d.MutableEntry(d.cursorEntry).tag[static_cast<std::size_t>(column - 1)] = old;
            ShowMessage(this, "TagEditDenied", "s", {key});
            return false;
        }
        // The code has to fit the new tag: a control field carries a blank code, and another field
        // that had a blank one gets 'a'. Changing 245 towards 008 therefore clears the code once
        // the key counts as a control field, and changing it back gives 'a' again.
        if (tables != nullptr && tables->IsControlField(key))
            d.MutableEntry(d.cursorEntry).code = U' ';
        else if (d.Entry(d.cursorEntry).code == U' ')
            d.MutableEntry(d.cursorEntry).code = U'a';
        ++d.cursorColumn;
        SetSentFlag(false);
        CollapseSelection();
        return true;
    }
    if (column == 4 || column == 5) {
        if (IsFieldProtected() || d.Entry(d.cursorEntry).IsContinuation()) {
            Beep();
            return false;
        }
        // Indicators share the tag array, at indexes 3 and 4. They are stored as typed, without
        // the change to capitals made for the tag.
        d.MutableEntry(d.cursorEntry).tag[static_cast<std::size_t>(column - 1)] = c;
        ++d.cursorColumn;
        SetSentFlag(false);
        CollapseSelection();
        return true;
    }
    // A control field has no code to set, and a blank would make another field look as if it had
    // none. After the code the cursor goes straight to the first character of the text.
    if (column == 6) {
        if (IsControlField() || c == U' ') {
            Beep();
            return false;
        }
        d.MutableEntry(d.cursorEntry).code = c;
        d.cursorColumn = DocumentEntry::kTextColumn;
        SetSentFlag(false);
        CollapseSelection();
        return true;
    }
    if (IsFieldProtected()) {
        Beep();
        return false;
    }
    SetSentFlag(false);
    if (d.cursorColumn < DocumentEntry::kTextColumn)
        d.cursorColumn = DocumentEntry::kTextColumn;
    // Typing replaces what is selected in this entry. The cut comes before the limits are tested,
    // so that the bytes it frees count for the new character.
    DeleteSelectionInCursorEntry();
    // A column beyond the text is drawn back to its end, so typing there appends and leaves no
    // gap.
    d.cursorColumn = std::min(
        d.cursorColumn, DocumentEntry::kTextColumn + static_cast<int>(d.Entry(d.cursorEntry).text.size()));
    const bool taken = insertMode_ ? InsertAtCursor(c) : OverwriteAtCursor(c);
    if (!taken)
        Beep();
    CollapseSelection();
    return taken;
}

// Puts a text in place of the characters just before the cursor. With "abcde", the cursor in
// column 10 and back 2, the index is 3; the text "XY Z" gives "aXY Zde" and the cursor lands in
// column 12. The byte check subtracts the length of old, so old must be the very text those
// characters hold.
bool RecordEditor::ReplaceText(std::u32string_view text, std::u32string_view old, int back) {
    if (document_ == nullptr || document_->EntryCount() == 0 || FieldIsDenied()) {
        Beep();
        return false;
    }
    CatalogDocument& d = *document_;
    const int length = CurrentFieldLength();
    // The result must stay below the field limit; reaching it exactly is refused as well.
    if (length >= kMaxFieldLength || length + Utf8Length(text) - Utf8Length(old) >= kMaxFieldLength) {
        Beep();
        return false;
    }
    const std::u32string& current = d.Entry(d.cursorEntry).text;
    const int at =
        std::clamp(d.cursorColumn - DocumentEntry::kTextColumn, 0, static_cast<int>(current.size()));
    back = std::clamp(back, 0, at);
    std::u32string changed = current.substr(0, static_cast<std::size_t>(at - back));
    changed += text;
    changed += current.substr(static_cast<std::size_t>(at));
    if (changed.size() > DocumentEntry::kMaxText) {
        Beep();
        return false;
    }
    // The undo state is taken only after the last refusal, so a rejected replacement leaves no
    // empty step behind.
    d.SaveUndoState();
    d.MutableEntry(d.cursorEntry).SetText(changed);
    d.cursorColumn = DocumentEntry::kTextColumn + at - back + static_cast<int>(text.size());
    SetSentFlag(false);
    CollapseSelection();
    return true;
}

// Collects digits until a value is complete: four of them, or five after a leading plus sign.
// "00E9" types é at its fourth digit and "+1F600" types U+1F600. After a good value the mode stays
// on for the next one, while a character that is no hexadecimal digit ends the mode and drops what
// was typed.
bool RecordEditor::TypeHexDigit(char c) {
    CatalogDocument& d = *document_;
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const bool wasEmpty = d.hexInput.empty();
    d.hexInput += u;
    const bool digit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
    // A plus sign is accepted only as the first character, where it announces the longer form.
    if (!digit && !(u == '+' && wasEmpty)) {
        const std::string typed = d.hexInput;
        d.hexInput.clear();
        d.typingMode = false;
        UpdateStatusText();
        ShowMessage(this, "NonHexadecimalValue", "s", {typed});
        return false;
    }
    UpdateStatusText();
    const bool wide = d.hexInput[0] == '+';
    if (d.hexInput.size() < (wide ? 6u : 4u))
        return true;
    const std::string digits = d.hexInput;
    const unsigned long value = std::strtoul(digits.c_str() + (wide ? 1 : 0), nullptr, 16);
    // Emptied before the character is typed or refused, so that the next digit starts a new value
    // in either case.
    d.hexInput.clear();
    UpdateStatusText();
    // Surrogate halves and values past the last character are no characters: refused like controls.
    if (value < 32 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        ShowMessage(this, "HexadecimalCtrlValue", "s", {digits});
        return false;
    }
    return TypeCharacter(static_cast<char32_t>(value));
}

// Takes one UTF-16 unit and decides where it belongs. For units from 32 to 255 and injected ones
// the tables must be loaded and the field must not be denied; then hexadecimal input takes the
// unit first, text mode puts it in the command line, and otherwise it goes on to TypeCharacter.
// Because hexadecimal input comes first, digits reach it even when both modes are on.
void RecordEditor::TypeInput(unsigned ch, bool injected) {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    CatalogDocument& d = *document_;
    d.cursorEntry = std::clamp(d.cursorEntry, 0, d.EntryCount() - 1);
    // The cursor is in a continuation of the first field. Nothing is typed there; only the command
    // line still accepts characters, and other input is dropped without a sound.
    if (d.cursorEntry > 0 && d.FieldStartOf(d.cursorEntry) == 0) {
        if (d.textMode && ch >= 32) {
            if (d.commandLine.size() >= kMaxCommandLine)
                Beep();
            else
                d.commandLine += static_cast<char32_t>(ch);
            UpdateStatusText();
        }
        return;
    }
    if ((ch >= 32 && ch <= 255) || injected) {
        const CatalogTables* tables = Tables();
        if (tables == nullptr || !tables->Current().loaded) {
            Beep();
            return;
        }
        // In the tag and indicator columns the key is tested as a pattern, since it is about to
        // change; in the code and text the finished key decides.
        if (d.cursorColumn >= 1 && d.cursorColumn <= 5) {
            if (Tables()->IsFieldPatternDenied(CurrentTagKey())) {
                Beep();
                return;
            }
        } else if (FieldIsDenied()) {
            if (IsBlank(d.Entry(d.cursorEntry).text))
                ShowMessage(this, "TagEditDenied", "s", {CurrentTagKey()});
            Beep();
            return;
        }
        if (d.typingMode) {
            // A unit above 127 is passed on as a question mark, which is no hexadecimal digit, so
            // it ends the input with the usual message.
            TypeHexDigit(static_cast<char>(ch < 128 ? ch : '?'));
            return;
        }
        if (d.textMode) {
            if (d.commandLine.size() >= kMaxCommandLine)
                Beep();
            else
                d.commandLine += static_cast<char32_t>(ch);
            UpdateStatusText();
            return;
        }
    } else if (ch < 32) {
        return;  // control characters are the concrete editors' keys
    }
    // Characters arrive as UTF-16 units: a pair of surrogates makes one character.
    if (ch >= 0xD800 && ch <= 0xDBFF) {
        // The first half is kept until the second arrives with the next call; nothing is typed
        // yet.
        pendingHighSurrogate_ = static_cast<char16_t>(ch);
        return;
    }
    char32_t c = static_cast<char32_t>(ch);
    if (ch >= 0xDC00 && ch <= 0xDFFF) {
        if (pendingHighSurrogate_ == 0) {
            Beep();
            return;
        }
        // Joins the halves: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600. A
        // second half without a first one was refused above.
        c = 0x10000 + ((static_cast<char32_t>(pendingHighSurrogate_) - 0xD800) << 10) + (ch - 0xDC00);
    }
    pendingHighSurrogate_ = 0;
    TypeCharacter(c);
}

// Types a whole committed text, one character after another. Full-width forms are folded to their
// plain ones and surrogate pairs are joined. It stops at the first character that is refused or is
// half a pair; the characters before it stay in the record, each with an undo step of its own.
void RecordEditor::TypeImeResult(std::u16string_view text) {
    if (document_ == nullptr || document_->EntryCount() == 0 || IsFieldProtected() || FieldIsDenied()) {
        Beep();
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit == 0x3000 || (unit >= 0xFF01 && unit <= 0xFFEE))
            FoldWideChar(unit);
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Beep();
            return;
        }
        if (!TypeCharacter(c))
            return;
    }
}

// The value holds one or two bytes of the current code page, the lead byte in the upper half. With
// code page 932 the value 0x82A0 becomes the bytes 82 and A0, which decode to the kana U+3042.
// Bytes that cannot be decoded only beep.
void RecordEditor::OnImeChar(unsigned character) {
    std::string bytes;
    if (character > 0xFF)
        bytes += static_cast<char>((character >> 8) & 0xFF);
    bytes += static_cast<char>(character & 0xFF);
    const auto units = platform::CodePageToWide(codePage_, bytes);
    if (!units || units->empty()) {
        Beep();
        return;
    }
    TypeImeResult(*units);
}

// Joins up to three parts with two blanks between them: the hexadecimal digits so far, the command
// line, and the notice of the last sending. The notice shows only while the record still counts as
// sent, so it disappears with the next edit.
std::string RecordEditor::StatusText() const {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return {};
    std::string text;
    TextTable* texts = GetTextTable();
    const auto title = [&](const char* key) {
        return texts != nullptr ? texts->GetControlText("RecordEditor", "Title", key, "") : std::string(key);
    };
    if (document_->typingMode) {
        text =
            title(!document_->hexInput.empty() && document_->hexInput[0] == '+' ? "UnicodeExt" : "Unicode") +
            " " + document_->hexInput;
    }
    if (document_->textMode) {
        if (!text.empty())
            text += "  ";
        text += title("TextMode") + " " + EncodeUtf8(document_->commandLine);
    }
    if (!storedNotice_.empty() && document_->IsSent())
        text += (text.empty() ? "" : "  ") + storedNotice_;
    return text;
}

// The pointer sent refers to a string local to this method, so the receiver has to copy the text
// during the call. An empty text is sent as well, so that a finished mode does not stay on show.
void RecordEditor::UpdateStatusText() {
    const std::string text = StatusText();
    if (win::Window* main = win::MainWindow())
        main->Send(kStatusTextMessage, 0, reinterpret_cast<LParam>(text.c_str()));
}

// --- field commands -------------------------------------------------------------

void RecordEditor::OnUnicodeValue() {
    if (document_ == nullptr)
        return;
    // Switching off is tested first, because action 44 is refused while the mode is on. Text mode
    // also blocks switching on. Half-typed digits are dropped in every case.
    if (document_->typingMode) {
        document_->typingMode = false;
    } else if (IsActionAllowed(44)) {
        document_->typingMode = true;
    } else {
        Beep();
    }
    document_->hexInput.clear();
    UpdateStatusText();
}

// Adds a field behind the current one with the key the runner returns; an empty key means that
// nothing was chosen, and the record stays as it is.
void RecordEditor::OnNewTag() {
    NewTagRunner& runner = NewTagRunnerSlot();
    if (!runner || document_ == nullptr || document_->EntryCount() == 0) {
        Beep();
        return;
    }
    std::string key = runner(*this);
    if (key.empty())
        return;
    // The dialog's head starts with the field's script; the tag key follows.
    char32_t script = 0;
    // A key of six or more characters carries the script in front: "L24510" gives the script L and
    // the key 24510. A shorter one is filled up with blanks, because five characters are read from
    // it below.
    if (key.size() > 5) {
        script = static_cast<unsigned char>(key[0]);
        key = key.substr(1, 5);
    }
    key.resize(5, ' ');
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    const int at = d.FieldEndOf(d.FieldStartOf(d.cursorEntry));
    CatalogTables* tables = Tables();
    const bool control = tables != nullptr && tables->IsControlField(key);
    DocumentEntry entry;
    if (script > U' ')
        entry.script = script;
    for (std::size_t i = 0; i < 5; ++i) entry.tag[i] = static_cast<unsigned char>(key[i]);
    // The dash is a placeholder for a field that should have subfields. It is replaced below,
    // either by the expansion or by 'a'.
    entry.code = control ? U' ' : U'-';
    if (!d.InsertEntry(entry, at))
        return;
    // Set before the expander runs: it is given only the document, and the cursor marks the new
    // field in it.
    d.cursorEntry = at;
    d.cursorColumn = control ? DocumentEntry::kTextColumn : 4;
    if (!control) {
        if (settings_.expandNewTag && expander_->ExpandField(d, false) == 1) {
            // The expansion brought the field's subfields: the placeholder goes.
            const int field = d.FieldStartOf(d.cursorEntry);
            // Drops the placeholder only when other entries of the field follow it. Deleting it
            // moves the first of them to the same index, and that one then gets the tag, since it
            // now begins the field. An expansion that added nothing keeps the placeholder entry,
            // so the field never disappears.
            if (d.FieldEndOf(field) > field + 1) {
                d.DeleteEntry(field);
                d.MutableEntry(field).tag = entry.tag;
                d.cursorEntry = field;
            }
            d.cursorColumn = 4;
        } else {
            d.MutableEntry(d.cursorEntry).code = U'a';
        }
    }
    CollapseSelection();
    SetSentFlag(false);
    ShowInEditorPane();
    OnStructureChanged(control ? 1 : 0);
    LayoutAllEntries();
    ScrollToCursor();
}

// Brings the editor to the front and gives it the focus, so that the next keys reach the new
// field. The frame's panes are switched even when this editor has no window yet. The cast gives
// null for a parent of another kind, and the splitter step is then left out.
void RecordEditor::ShowInEditorPane() {
    if (CatalogMainFrame* main = GetCatalogMainFrame()) {
        main->SetSplittersFlag(false);
        main->ActivateViewPane(true, 0);
    }
    if (!IsWindow())
        return;
    if (auto* splitter = dynamic_cast<MultiViewSplitter*>(Parent()); splitter != nullptr && splitter->IsWindow())
        splitter->ActivateView(*this);
    SetFocus();
}

// Inserts a field with dashes for its tag and puts the cursor on the first of them, ready to be
// typed over. The blank code is not final: TypeCharacter sets it to 'a' or keeps it blank with
// each tag character, depending on the key.
void RecordEditor::OnNewEmptyTag() {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    const int at = d.FieldEndOf(d.FieldStartOf(d.cursorEntry));
    DocumentEntry entry;
    entry.script = CurrentScriptOf(Tables());
    entry.tag = {U'-', U'-', U'-', U' ', U' '};
    entry.code = U' ';
    if (!d.InsertEntry(entry, at))
        return;
    d.cursorEntry = at;
    d.cursorColumn = 1;
    CollapseSelection();
    SetSentFlag(false);
    ShowInEditorPane();
    OnStructureChanged(0);
    LayoutAllEntries();
    ScrollToCursor();
}

void RecordEditor::OnNewSubfield() {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    // Script, code and text are copied out of this reference before the insertion, which may move
    // the entries; it is not used after that.
    const DocumentEntry& current = d.Entry(d.cursorEntry);
    DocumentEntry entry;
    entry.script = current.script;
    entry.MakeContinuation();
    // From the code or the text the new subfield goes behind the cursor's entry. From the tag or
    // indicators it should stand in front, but the first entry carries the tag and cannot be
    // pushed down. So its code and text move to the new entry below, and the first one becomes an
    // empty 'a'.
    if (d.cursorColumn > 5) {
        entry.code = U'a';
        if (!d.InsertEntry(entry, d.cursorEntry + 1))
            return;
        ++d.cursorEntry;
    } else {
        entry.code = current.code;
        entry.text = current.text;
        if (!d.InsertEntry(entry, d.cursorEntry + 1))
            return;
        DocumentEntry& lead = d.MutableEntry(d.cursorEntry);
        lead.code = U'a';
        lead.text.clear();
    }
    // The cursor waits on the code, so the cataloguer can type another letter over it.
    d.cursorColumn = 6;
    CollapseSelection();
    SetSentFlag(false);
    OnStructureChanged(0);
    LayoutAllEntries();
    ScrollToCursor();
}

// Removes whole fields, those touched by the selection or the one at the cursor. The field at
// entry 0 and denied fields are stepped over, and without tables nothing is deleted.
void RecordEditor::DeleteFields() {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    const bool selection = d.anchorEntry != d.endEntry || d.anchorColumn != d.endColumn;
    const int lastEntry = selection ? std::max(d.anchorEntry, d.endEntry) : d.cursorEntry;
    const int firstEntry = selection ? std::min(d.anchorEntry, d.endEntry) : d.cursorEntry;
    const int first = d.FieldStartOf(std::clamp(firstEntry, 0, d.EntryCount() - 1));
    int end = d.FieldEndOf(std::clamp(lastEntry, 0, d.EntryCount() - 1));
    CatalogTables* tables = Tables();
    for (int i = first; i < end;) {
        const int fieldEnd = d.FieldEndOf(i);
        if (i != 0 && (tables == nullptr || !tables->IsFieldDenied(d.Entry(i).TagText()))) {
            // Goes from the back so that the indexes still to come stay right. Afterwards i is not
            // moved, because the next field has slid into its place, and the end shrinks by the
            // same count. With fields at 3 to 4 and at 5, the first round leaves i at 3 and the
            // end at 4, and entry 3 is then the old entry 5.
            for (int k = fieldEnd - 1; k >= i; --k) d.DeleteEntry(k);
            end -= fieldEnd - i;
        } else {
            i = fieldEnd;
        }
    }
    d.cursorEntry = std::min(first, d.EntryCount() - 1);
    d.cursorColumn = DocumentEntry::kTextColumn;
    CollapseSelection();
    SetSentFlag(false);
    OnStructureChanged(0);
    LayoutAllEntries();
    ScrollToCursor();
}

// Removes single subfields and keeps the field's tag alive. Denied, control and protected fields
// are left as they are, and so is the first field.
void RecordEditor::DeleteSubfields() {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    int startEntry = d.anchorEntry, startColumn = d.anchorColumn;
    int endEntry = d.endEntry, endColumn = d.endColumn;
    if (startEntry > endEntry || (startEntry == endEntry && startColumn > endColumn)) {
        std::swap(startEntry, endEntry);
        std::swap(startColumn, endColumn);
    }
    const bool selection = startEntry != endEntry || startColumn != endColumn;
    if (!selection) {
        startEntry = endEntry = d.cursorEntry;
    } else if (endEntry > startEntry && endColumn <= DocumentEntry::kTextColumn) {
        --endEntry;
    }
    startEntry = std::clamp(startEntry, 0, d.EntryCount() - 1);
    endEntry = std::clamp(endEntry, startEntry, d.EntryCount() - 1);
    CatalogTables* tables = Tables();
    int column = DocumentEntry::kTextColumn;
    int cursor = startEntry;
    // Runs from the last entry to the first, so a deletion never shifts an entry that is still to
    // be looked at. It also means that selected continuations are gone before the entry with the
    // tag is reached.
    for (int i = endEntry; i >= startEntry; --i) {
        const std::string key = d.Entry(d.FieldStartOf(i)).TagText();
        if (tables != nullptr &&
            (tables->IsFieldDenied(key) || tables->IsControlField(key) || tables->IsProtectedField(key)))
            continue;
        if (d.FieldStartOf(i) == 0)
            continue;  // the leader has no subfields to drop
        if (d.Entry(i).IsContinuation()) {
            d.DeleteEntry(i);
        } else if (i + 1 < d.EntryCount() && d.Entry(i + 1).IsContinuation()) {
            // The first entry holds the tag, so it is not deleted but takes over the next
            // subfield, which then goes. The next entry is copied by value because the record
            // changes while it is still needed.
            const DocumentEntry next = d.Entry(i + 1);
            DocumentEntry& lead = d.MutableEntry(i);
            lead.code = next.code;
            lead.text = next.text;
            d.DeleteEntry(i + 1);
        } else {
            // The only subfield of a field cannot go without the tag. It is reset to 'a' with one
            // blank, and the cursor is put on its code.
            DocumentEntry& lead = d.MutableEntry(i);
            lead.code = U'a';
            lead.text = U" ";
            column = 6;
            cursor = i;
        }
    }
    d.cursorEntry = std::min(cursor, d.EntryCount() - 1);
    d.cursorColumn = column;
    CollapseSelection();
    SetSentFlag(false);
    OnStructureChanged(0);
    LayoutAllEntries();
    ScrollToCursor();
}

// A step may change the number of entries as well as their text, so all row counts are built
// again. Redo works in the same way.
void RecordEditor::Undo() {
    if (document_ == nullptr)
        return;
    if (document_->CanUndo()) {
        document_->Undo();
        LayoutAllEntries();
    }
    SetSentFlag(false);
    if (IsWindow())
        Invalidate();
}

void RecordEditor::Redo() {
    if (document_ == nullptr)
        return;
    if (document_->CanRedo()) {
        document_->Redo();
        LayoutAllEntries();
    }
    SetSentFlag(false);
    if (IsWindow())
        Invalidate();
}

void RecordEditor::OnRecordPreview() {
    CatalogDocument& d = *document_;
    // Only a caption-pattern field has a preview; any other field is left quietly.
    if (!IsActionAllowed(50))
        return;
    requests::DocumentBlock block;
    long line = 0;
    if (d.BuildDocumentBlock(block, line, false) != 1 || line <= 0)
        return;
    const DocumentEntry& lead = d.Entry(d.FieldStart());
    // The third character of the tag, so 3 for an 853 field. Anything outside ASCII becomes a
    // blank, since it must fit in one char.
    const char digit = static_cast<char>(lead.tag[2] < 128 ? lead.tag[2] : U' ');
    int status = 0;
    RecordPreviewDialog dialog(this, d.Db(), block, line, digit, status);
    // A server error was shown already; the dialog opens only on an answer.
    if (status == 0)
        dialog.DoModal();
}

void RecordEditor::RefreshDocument(int relayout) {
    if (document_ == nullptr)
        return;
    if (relayout == 0) {
        // The caret is drawn with the rows: its new place shows at the next paint.
        if (IsWindow())
            Invalidate();
        return;
    }
    // Commands may have removed entries, so the cursor is brought back into range before the
    // layout and the scrolling read it. The scrolling comes after the layout because it works with
    // the new row counts.
    if (document_->EntryCount() > 0)
        document_->cursorEntry = std::clamp(document_->cursorEntry, 0, document_->EntryCount() - 1);
    LayoutAllEntries();
    ScrollToCursor();
    UpdateStatusText();
    if (IsWindow())
        Invalidate();
    OnRecordChanged();
}

// Ends the window before the object that stands behind it. There is at most one such dialog, and
// OnFind and OnReplace call this before they make another.
void RecordEditor::CloseFindDialog() {
    if (findDialog_ != nullptr && findDialog_->IsWindow())
        findDialog_->Destroy();
    findDialog_.reset();
}

void RecordEditor::OnFind() {
    CloseFindDialog();
    findDialog_ = std::make_unique<RecordFindDialog>(this, false);
    // A dialog whose window could not be made is dropped at once, so a pointer that is set stands
    // for a dialog that was opened.
    if (!findDialog_->CreateModeless())
        findDialog_.reset();
}

void RecordEditor::OnReplace() {
    CloseFindDialog();
    findDialog_ = std::make_unique<RecordFindDialog>(this, true);
    if (!findDialog_->CreateModeless())
        findDialog_.reset();
}

// The options are stored even from a closing request, so a later search without the dialog can use
// them. A closing request must not free the dialog here, since the dialog is still running the
// code that sent it.
void RecordEditor::OnFindRequest(const FindRequest& request) {
    findOptions_ = request;
    if (request.closing) {
        // The dialog destroys its window itself; the object goes later.
        return;
    }
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    StartNewSearch();
    if (request.findNext) {
        FindNext();
    } else if (request.replace) {
        ReplaceOne();
    } else if (request.replaceAll) {
        // One pass over the record: a replacement that holds the searched text
        // never makes the loop find its own work again.
        int characters = 0;
        // Upper bound for the number of replacements, fixed before the first one: the characters
        // of each entry plus one. Entries of 3 and 5 characters give 10, so the loop makes at most
        // 11 calls even if every replacement adds a new match.
        for (int i = 0; i < document_->EntryCount(); ++i)
            characters += static_cast<int>(document_->Entry(i).text.size()) + 1;
        for (int done = 0; done <= characters && ReplaceOne() != 0; ++done) {
        }
    }
    RefreshDocument();
}

// The request belongs to the sender and is read only during the call; a message without one is
// ignored.
LResult RecordEditor::OnFindMessage(WParam, LParam lParam) {
    if (lParam != 0)
        OnFindRequest(*reinterpret_cast<const FindRequest*>(lParam));
    return 0;
}

// Works as a switch: the first call opens an empty command line, the second runs what was typed
// there. The mode is off before the command is executed, so a command that types into the record
// is not caught by the command line. The line is emptied again afterwards.
void RecordEditor::OnTextMode() {
    CatalogDocument& d = *document_;
    if (!d.textMode) {
        d.textMode = true;
        d.commandLine.clear();
        UpdateToolbarStatus();
        UpdateStatusText();
        return;
    }
    d.textMode = false;
    // Runs of blanks and tabs become one blank; none at either end.
    std::u32string line;
    // The same rule as for stored codes, here on code points: "  fix\t a " is executed as "fix a".
    for (char32_t c : d.commandLine) {
        const bool blank = c == U' ' || c == U'\t';
        if (blank && (line.empty() || line.back() == U' '))
            continue;
        line += blank ? U' ' : c;
    }
    while (!line.empty() && line.back() == U' ') line.pop_back();
    d.commandLine = line;
    TextModeCommand::Execute(*this);
    d.commandLine.clear();
    UpdateToolbarStatus();
    UpdateStatusText();
    RefreshDocument();
    NotifyExpandPane('T');
    if (IsWindow())
        SetFocus();
}

// Searches forward from a fresh start, ignoring case and matching parts of words, and overwrites
// the options of the last dialog search. An empty text or an empty record gives 0.
int RecordEditor::FindText(const std::string& text) {
    if (document_ == nullptr || document_->EntryCount() == 0 || text.empty())
        return 0;
    findOptions_.findWhat = text;
    findOptions_.matchCase = false;
    findOptions_.wholeWord = false;
    findOptions_.down = true;
    StartNewSearch();
    return FindNext();
}

// The undo state comes first, so the cataloguer can take back what the routine did. The record is
// saved locally and shown again whatever the result, but the messages are refreshed only after a
// result of 1. Expects a loaded record.
int RecordEditor::RunFixRoutine(const std::string& name) {
    document_->SaveUndoState();
    const int done = document_->RunFix(name);
    // The pane below shows the record's messages again when the routine changed it.
    if (done == 1)
        NotifyExpandPane('M');
    CollapseSelection();
    document_->SaveLocal();
    SetSentFlag(false);
    RefreshDocument();
    UpdateToolbarStatus();
    return done;
}

void RecordEditor::SaveDocumentAs(bool asTemplate) {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    std::string name;
    if (RunReturnPromptDialog(IsWindow() ? this : nullptr, asTemplate ? "SaveAsTemplate" : "RenameDoc", name, 8, nullptr, nullptr, 0) !=
        win::cmd::Ok)
        return;
    SaveDocumentAsName(name, asTemplate);
}

// Gives the record a new file name, or writes it as a template under that name, and returns 1 on
// success. The name has to be changed before anything is checked, because the target path is
// derived from it. That is why the refusals further down put the old name back.
int RecordEditor::SaveDocumentAsName(const std::string& typed, bool asTemplate) {
    CatalogDocument& d = *document_;
    // Only a plain name: no folder, no "..", no control character, not empty.
    const bool plain = !typed.empty() && typed.size() <= 8 && typed.find("..") == std::string::npos &&
                       std::none_of(typed.begin(), typed.end(), [](char c) {
                           // The cast matters for bytes above 127: as a signed char they could be
                           // negative and would count as control characters.
                           return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
                       });
    const std::string name = typed + ".MRC";
    const std::string oldName = d.FileName();
    const std::string oldPath = d.LocalPath();
    if (!plain || !d.SetFileName(name)) {
        ShowMessage(this, "DocumentNameNotPlain", "s", {typed});
        return 0;
    }
    const std::string target = asTemplate ? d.TemplatePath() : d.LocalPath();
    // A name another open record uses would make two records share one file.
    if (!asTemplate) {
        for (const CatalogDocument* other : CatalogDocument::OpenDocuments()) {
            if (other != &d && other->LocalPath() == target) {
                d.SetFileName(oldName);
                ShowMessage(this, "DocumentNameInUse", "s", {name});
                return 0;
            }
        }
    }
    if (target.empty()) {
        d.SetFileName(oldName);
        ShowMessage(this, "DocumentNameNotPlain", "s", {typed});
        return 0;
    }
    std::error_code error;
    // Asks only when the file is not the record's own, so saving under the same name goes through
    // without a question. An answer other than 1 leaves the existing file alone. The error
    // argument keeps a failing lookup from throwing.
    if (std::filesystem::exists(target, error) && target != oldPath) {
        if (ShowMessage(this, asTemplate ? "TemplateAlreadyExists" : "FileAlreadyExists", "s", {name}) != 1) {
            d.SetFileName(oldName);
            return 0;
        }
    }
    if (asTemplate) {
        const int saved = d.SaveTemplate();
        if (saved == 1)
            ShowMessage(this, "TemplateSaved", "s", {name});
        UpdateStatusText();
        UpdateToolbarStatus();
        return saved;
    }
    // The new file first: a failed save keeps the old one.
    if (d.SaveLocal() != 1) {
        d.SetFileName(oldName);
        return 0;
    }
    // The old file is removed only when the new one has been written under another path; with
    // equal paths this would delete the file just saved.
    if (!oldPath.empty() && oldPath != target)
        std::filesystem::remove(oldPath, error);
    UpdateStatusText();
    UpdateToolbarStatus();
    return 1;
}

void RecordEditor::OnSaveFile() {
    document_->SaveLocal();
}

// The setting decides whether empty fields are dropped while sorting. The record is saved and
// shown again even when the order stayed the same, but the messages are refreshed only after a
// result other than 0.
void RecordEditor::SortFields() {
    document_->SaveUndoState();
    const int sorted = settings_.sortDeleteEmptyFields ? document_->SortDropEmpty() : document_->Sort();
    if (sorted != 0)
        NotifyExpandPane('M');
    CollapseSelection();
    document_->SaveLocal();
    RefreshDocument();
}

// The check may change the record, hence the undo state before it. The messages page is brought
// forward in any case, so that a check without findings also shows its result.
void RecordEditor::OnCheckDocument() {
    document_->SaveUndoState();
    if (document_->CheckDocument() != 0) {
        CollapseSelection();
        document_->SaveLocal();
        UpdateToolbarStatus();
        NotifyExpandPane('M');
    }
    if (EditorExpandPane* pane = ExpandPane())
        pane->ShowMessagesTab();
    RefreshDocument();
}

void RecordEditor::OnCheckField() {
    if (document_->CheckField() != -1) {
        CollapseSelection();
        document_->SaveLocal();
        UpdateToolbarStatus();
        NotifyExpandPane('M');
    }
    if (EditorExpandPane* pane = ExpandPane())
        pane->ShowMessagesTab();
    RefreshDocument();
}

void RecordEditor::OnCopyFields() {
    CopyFields(*document_);
}

void RecordEditor::OnCopySubfields() {
    CopySubfields(*document_);
}

void RecordEditor::OnCopyDocument() {
    CopyDocument(*document_);
}

// The deletion waits for a successful copy; if the clipboard could not take the fields, they stay
// in the record.
void RecordEditor::OnCutFields() {
    if (CopyFields(*document_))
        DeleteFields();
}

void RecordEditor::OnCutSubfields() {
    if (CopySubfields(*document_))
        DeleteSubfields();
}

// Shared frame of the three pastes: undo state, paste, then a new display. The paste function
// reports how much it inserted, and only a result above 0 clears the sent mark.
void RecordEditor::PasteWith(int (*paste)(CatalogDocument&)) {
    document_->SaveUndoState();
    if (paste(*document_) > 0) {
        SetSentFlag(false);
        OnStructureChanged(0);
    }
    CollapseSelection();
    RefreshDocument();
}

// The qualifier is needed: inside the class the plain name means this method, not the free
// function that does the pasting.
void RecordEditor::PasteFields() { PasteWith(catalog::PasteFields); }

void RecordEditor::PasteSubfields() { PasteWith(catalog::PasteSubfields); }

void RecordEditor::PasteDocument() {
    // Asked before the paste, and the merge then depends on this answer and not on the number of
    // pasted fields. RunFixRoutine saves an undo state of its own.
    const bool copied = win::ClipboardHasFormat(kClipboardDoc);
    PasteWith(catalog::PasteDocument);
    // The server merges the appended fields into the record.
    if (copied)
        RunFixRoutine("MERGE");
}

// Finds the command's row, checks its actions and calls its handler. Several handlers use
// document_ without testing it and rely on the check here for an open record with entries, so a
// new row must not go round it.
void RecordEditor::OnEditorCommand(int id) {
    DropClosedDocument();
    struct Row {
        int id;
        int action;
        // A second action that must be allowed too. Cutting fields needs 16 for the copy and 18
        // for the deletion; 0 means that there is no second condition. A 0 in the first action
        // asks only for an open record with entries.
        int action2;
        void (RecordEditor::*handler)();
    };
    static const Row kRows[] = {
        {catcmd::Undo, 52, 0, &RecordEditor::Undo},
        {catcmd::Redo, 53, 0, &RecordEditor::Redo},
        {catcmd::NewTag, 10, 0, &RecordEditor::OnNewTag},
        {catcmd::NewEmptyTag, 11, 0, &RecordEditor::OnNewEmptyTag},
        {catcmd::NewSub, 13, 0, &RecordEditor::OnNewSubfield},
        {catcmd::DelTag, 18, 0, &RecordEditor::DeleteFields},
        {catcmd::DelSub, 19, 0, &RecordEditor::DeleteSubfields},
        {catcmd::UnicodeValue, 44, 0, &RecordEditor::OnUnicodeValue},
        {catcmd::SaveFile, 24, 0, &RecordEditor::OnSaveFile},
        {catcmd::SaveFileAs, 16, 0, &RecordEditor::OnSaveFileAs},
        {catcmd::SaveFileAsTemplate, 16, 0, &RecordEditor::OnSaveFileAsTemplate},
        {catcmd::TextMode, 49, 0, &RecordEditor::OnTextMode},
        {catcmd::EditFind, 16, 0, &RecordEditor::OnFind},
        {catcmd::EditReplace, 16, 0, &RecordEditor::OnReplace},
        {catcmd::Send, 25, 0, &RecordEditor::SendToServer},
        {catcmd::Sort, 26, 0, &RecordEditor::SortFields},
        {catcmd::CheckDoc, 6, 0, &RecordEditor::OnCheckDocument},
        {catcmd::CheckTag, 4, 0, &RecordEditor::OnCheckField},
        {catcmd::CopyTag, 16, 0, &RecordEditor::OnCopyFields},
        {catcmd::CopySub, 17, 0, &RecordEditor::OnCopySubfields},
        {catcmd::CopyDoc, 28, 0, &RecordEditor::OnCopyDocument},
        {catcmd::CutTag, 16, 18, &RecordEditor::OnCutFields},
        {catcmd::CutSub, 17, 19, &RecordEditor::OnCutSubfields},
        {catcmd::PasteTag, 14, 0, &RecordEditor::PasteFields},
        {catcmd::PasteSub, 15, 0, &RecordEditor::PasteSubfields},
        {catcmd::PasteDoc, 30, 0, &RecordEditor::PasteDocument},
        {catcmd::RecordPreview, 0, 0, &RecordEditor::OnRecordPreview},
        {catcmd::Lock, 8, 0, &RecordEditor::OnLock},
        {catcmd::Unlock, 9, 0, &RecordEditor::OnUnlock},
        {catcmd::ChangeLng, 12, 0, &RecordEditor::OnChangeScript},
        {catcmd::TagText, 33, 0, &RecordEditor::OnTagText},
        {catcmd::ScanLocal, 22, 0, &RecordEditor::OnScanLocal},
        {catcmd::ScanOther, 22, 0, &RecordEditor::OnScanOther},
        {catcmd::SubScanLocal, 23, 0, &RecordEditor::OnSubScanLocal},
        {catcmd::SubScanOther, 23, 0, &RecordEditor::OnSubScanOther},
        {catcmd::OpenForm, 0, 0, &RecordEditor::OnOpenForm},
        {catcmd::HelpOnField, 0, 0, &RecordEditor::OnHelpOnField},
        {catcmd::SelectHol, 58, 0, &RecordEditor::OnSelectHoldings},
        {catcmd::HangulTranslator, 60, 0, &RecordEditor::OnHangulTranslator},
        {catcmd::Fix, 27, 0, &RecordEditor::OnFix},
        {catcmd::FixNew, 42, 0, &RecordEditor::OnFixNew},
        {catcmd::ChangeFmt, 39, 0, &RecordEditor::OnChangeFormat},
        {catcmd::Locate, 37, 0, &RecordEditor::OnLocate},
        {catcmd::ExpandTemplate, 31, 0, &RecordEditor::OnExpandTemplate},
        {catcmd::DelDoc, 34, 0, &RecordEditor::OnDeleteDocument},
        {34349, 0, 0, &RecordEditor::OnRemoteAdd},
        {34370, 0, 0, &RecordEditor::OnRemoteAdd},
        {34350, 0, 0, &RecordEditor::OnRemoteUpdate},
        {34371, 0, 0, &RecordEditor::OnRemoteReplace},
        {34361, 0, 0, &RecordEditor::OnRemoteUpdateName},
        {34351, 0, 0, &RecordEditor::OnRemoteDelete},
        {34352, 0, 0, &RecordEditor::OnAddLocationAll},
        {34353, 0, 0, &RecordEditor::OnAddLocationOwned},
        {34354, 0, 0, &RecordEditor::OnAddLocationManaged},
        {34355, 0, 0, &RecordEditor::OnRemoveLocationAll},
        {34356, 0, 0, &RecordEditor::OnRemoveLocationOwned},
        {34357, 0, 0, &RecordEditor::OnRemoveLocationManaged},
        {34365, 0, 0, &RecordEditor::OnUpdateLocationAll},
        {34366, 0, 0, &RecordEditor::OnUpdateLocationOwned},
        {34367, 0, 0, &RecordEditor::OnUpdateLocationManaged},
        {34368, 0, 0, &RecordEditor::OnAddRecordCalis},
        {34369, 0, 0, &RecordEditor::OnUpdateRecordCalis},
        {catcmd::Url, 47, 0, &RecordEditor::OnUrl},
        {catcmd::ShowRda, 78, 0, &RecordEditor::OnRdaToolkit},
        {catcmd::ExpandFromBarcode, 76, 0, &RecordEditor::OnExpandFromBarcode},
        {catcmd::Opac, 36, 0, &RecordEditor::OnOpac},
        {catcmd::Murek, 32, 0, &RecordEditor::OnMurek},
        {catcmd::Serial, 51, 0, &RecordEditor::OnSerial},
        {catcmd::ShowLow, 59, 0, &RecordEditor::OnShowLocalOwner},
        {catcmd::DocTriggers, 38, 0, &RecordEditor::OnDocumentTriggers},
        {catcmd::ShowCataloger, 40, 0, &RecordEditor::OnShowCataloger},
        {catcmd::ShowRecHistory, 73, 0, &RecordEditor::OnShowHistory},
        {catcmd::WebOpac, 48, 0, &RecordEditor::OnShowSearchInfo},
        {catcmd::Print, 0, 0, &RecordEditor::OnPrint},
    };
    // The ids are compared one after another and the first match ends the search, so an id must
    // stand in the table only once. Several ids may share a handler.
    for (const Row& row : kRows) {
        if (row.id != id)
            continue;
        // Hexadecimal input is switched off by the same command that switched it on.
        const bool allowed =
            (id == catcmd::UnicodeValue && HexInputActive()) ||
            (row.action == 0 ? IsOpenInWorkspace() && document_->EntryCount() > 0
                             : IsActionAllowed(row.action) && (row.action2 == 0 || IsActionAllowed(row.action2)));
        if (!allowed) {
            Beep();
            return;
        }
        (this->*row.handler)();
        return;
    }
    // Commands this editor does not carry out yet are refused.
    Beep();
}

// --- loading ------------------------------------------------------------------------

int RecordEditor::LoadDocument(int kind, const std::string& path, const std::string& data, long object) {
    // Fills the document from the source that kind names, and lets FinishLoad prepare it for
    // display. The path serves the kinds that read a file, data serves 4 and 8, and object serves
    // only 4. The record counts as not displayable from the start, so a failed load leaves an
    // empty view instead of half a record.
    if (document_ == nullptr)
        return 0;
    CatalogDocument& d = *document_;
    displayable_ = false;
    d.leaderBlank = false;
    d.formScreen = false;
    d.newDocument = false;
    d.firstVisibleRow = 0;
    scroll_ = 0;
    int ok = 0;
    switch (kind) {
        case 1:
        case 2: {
            // The part behind the last slash or backslash becomes the file name; a path without
            // either is taken whole.
            const std::size_t slash = path.find_last_of("/\\");
            ok = d.ReadMrcFile(path, slash == std::string::npos ? path : path.substr(slash + 1));
            break;
        }
        case 3:
        case 7:
            ok = d.OpenLocal(path);
            break;
        case 4:
            ok = d.LoadFromServer(data, object);
            break;
        case 6:
            d.NewDocument();
            ok = 1;
            break;
        case 8: {
            // A record with a local name of its own keeps it: the copy of another record
            // (NEW_CURRENT) must never be saved over that record's file.
            const std::string ownName = d.FileName();
            // The name is kept aside because reading the file gives the document the name of that
            // file. The change of base comes after the reading, as the file brings its own base
            // with it.
            const std::size_t slash = path.find_last_of("/\\");
            ok = d.ReadMrcFile(path, slash == std::string::npos ? path : path.substr(slash + 1));
            if (ok && !ownName.empty())
                d.SetFileName(ownName);
            if (ok)
                d.ChangeBase(data);
            break;
        }
        default:
            ok = 0;
    }
    if (!ok)
        return 0;
    return FinishLoad(kind);
}

// Shows a document that was filled elsewhere, from its first row. Kind 0 matches none of the load
// kinds, so the mark for a new record stays as it was.
int RecordEditor::ShowLoadedDocument() {
    if (document_ == nullptr)
        return 0;
    scroll_ = 0;
    document_->firstVisibleRow = 0;
    return FinishLoad(0);
}

// The record may already be destroyed when this runs, so nothing is read through the pointer;
// IsOpenInWorkspace only compares it. The row counts go with it, because a painted row would lead
// back to the record. Without a workspace the owner of the record has to keep it alive.
void RecordEditor::DropClosedDocument() {
    if (document_ != nullptr && workspace_ != nullptr && !IsOpenInWorkspace()) {
        document_ = nullptr;
        displayable_ = false;
        rowCounts_.clear();
        if (GetEditorCommandTarget() == this)
            RegisterEditorCommandTarget(nullptr);
        OnDocumentDropped();
    }
}

// Brings a filled document into a state the editor can show, and returns 0 when that fails. The
// order counts: the base's tables before the format question, the leader before the display, and
// the grid before the rows, whose wrapping depends on its width.
int RecordEditor::FinishLoad(int kind) {
    CatalogDocument& d = *document_;
    d.SetFmt(WithNormalBlanks(d.Fmt()));
    if (CatalogTables* tables = Tables()) {
        tables->SelectLibrary(d.Db());
        // The base's tables are fetched when missing; a record without a format is given
        // one either way, so that it never goes on without.
        if (d.EntryCount() > 0) {
            LoadBaseTables(*tables, d.Db());
            if (d.Fmt().empty() && !AskLoadFormat())
                return 0;
        }
    }
    // Entry 0 must be the leader, because typing and deleting treat that position as the one whose
    // tag cannot change and which cannot go. A record that begins otherwise gets one in front. A
    // blank leader draws the cursor to it and is marked for the rest of the editor.
    if (d.EntryCount() > 0) {
        if (d.Entry(0).IsContinuation() || d.Entry(0).Tag3() != "LDR")
            d.InsertEntry(U"LLDR   ", 0);
        if (IsBlank(d.Entry(0).text)) {
            d.cursorEntry = 0;
            d.leaderBlank = true;
        }
        if (kind == 6)
            d.newDocument = true;
    }
    if (d.EntryCount() == 0) {
        ShowMessage(this, "EditorEmptyDocument", "");
        return 0;
    }
    d.cursorEntry = std::clamp(d.cursorEntry, 0, d.EntryCount() - 1);
    d.SaveLocal();
    displayable_ = true;
    d.displayable = true;
    d.collectBuffer.clear();
    ComputeGrid();
    LayoutAllEntries();
    UpdateStatusText();
    // The countdown is in timer ticks and is spent by AutoSaveTick. With 0 no timer is started at
    // all.
    autoSaveCountdown_ = settings_.autoSaveMinutes;
    if (settings_.autoSaveMinutes != 0 && IsWindow())
        SetTimer(kAutoSaveTimer, kAutoSaveMs);
    ReadRdaLibraryValues();
    OnRecordChanged();
    return 1;
}

void RecordEditor::UpdateToolbarStatus() {
    CatalogMainFrame* frame = GetCatalogMainFrame();
    RecordBar* bar = frame != nullptr ? frame->GetRecordBar() : nullptr;
    if (bar == nullptr || !bar->IsWindow())
        return;
    bar->SetSecondFieldText(document_ != nullptr ? document_->Title1().c_str() : "");
}

// Returns true when the base's own tables are ready, either from before or fetched now. The
// library is selected again at the end, because the caller's selection was made while its tables
// were still missing.
bool RecordEditor::LoadBaseTables(CatalogTables& tables, const std::string& base) {
    const LibraryTables* loaded = tables.FindTables(base);
    if (loaded != nullptr && loaded->loaded)
        return true;
    // The base's tables come from the server first; without them every key would be
    // refused, so a failed download leaves the record on the tables there are.
    if (CatalogMainFrame::DownloadTables(base) != 1)
        return false;
    const TextTable* texts = GetTextTable();
    tables.LoadLibraryTables(base, texts != nullptr ? texts->Language() : std::string("eng"));
    tables.MarkLoaded(base);
    tables.SelectLibrary(base);
    return true;
}

// Returns false only when the cataloguer was asked and chose nothing, which ends the loading.
// Without a list of formats for this base and language, or without a runner to show it, the format
// becomes XX and no question is asked.
bool RecordEditor::AskLoadFormat() {
    CatalogDocument& d = *document_;
    std::string directory;
    const TextTable* texts = GetTextTable();
    const std::string language = texts != nullptr ? texts->Language() : std::string("eng");
    const bool listed = MakeProfileProgramPath(directory, {"libs", d.Db(), "tab", ""}) &&
                        platform::FileExists(directory + "formats." + language);
    std::string chosen = "XX";
    if (listed) {
        const auto& runner = GetEditorRunners().loadFormat;
        chosen = runner ? runner(*this) : std::string("XX");
        if (chosen.empty())
            return false;
    }
    d.SetFmt(chosen);
    // A local record's title line names its format, whichever way it was given.
    if (d.SysId() == 0)
        d.SetLocalTitles();
    return true;
}

// --- grid and rows ---------------------------------------------------------------------

int RecordEditor::MeasureCharacter(char32_t c) const {
    // Without a device context every character is one cell wide (less the pixel the wrap adds).
    (void)c;
    return std::max(settings_.cellWidth - 1, 1);
}

// Without a window a size of 800 by 600 is assumed, so that a record can be laid out before the
// view is created. To be called again after a change of size, direction or cell size, and before
// LayoutAllEntries.
void RecordEditor::ComputeGrid() {
    const win::Rect client = IsWindow() ? ClientRect() : win::Rect{0, 0, 800, 600};
    grid_ = EditorGrid::Compute(client.right - client.left, client.bottom - client.top, settings_.cellWidth,
                                settings_.cellHeight, settings_.displayTagInfo, rightToLeft_);
}

// Wraps the entry afresh on each call; only the number of rows is kept, in rowCounts_. The index
// in a cell refers to the stored text, so it can be turned into a cursor column even when shaping
// or direction moved the cell.
std::vector<EditorRow> RecordEditor::EntryRows(int entry) const {
    if (document_ == nullptr || entry < 0 || entry >= document_->EntryCount())
        return {};
    // Rows are measured and drawn in their shaped forms; each cell keeps its column.
    return WrapEntryText(ShapeForDisplay(document_->Entry(entry).text), grid_.textColumns * settings_.cellWidth,
                         [this](char32_t c) { return MeasureCharacter(c); });
}

// Rebuilds rowCounts_, which has one number per entry in the same order. Needed after entries or
// texts change and after a new grid. The scroll position is clamped last, because a shorter record
// may no longer reach it.
void RecordEditor::LayoutAllEntries() {
    rowCounts_.clear();
    if (document_ == nullptr)
        return;
    rowCounts_.assign(static_cast<std::size_t>(document_->EntryCount()), 0);
    for (int i = 0; i < document_->EntryCount(); ++i)
        LayoutEntry(i, 0, 0);
    scroll_ = std::clamp(scroll_, 0, ScrollLimit());
    UpdateScrollBar();
}

// The index is tested against rowCounts_ and not against the document, so an entry added since the
// last full layout gives 0 until LayoutAllEntries has made room for it.
int RecordEditor::LayoutEntry(int entry, int, int) {
    if (entry < 0 || entry >= static_cast<int>(rowCounts_.size()))
        return 0;
    // The rows are drawn when the view paints; here only their number is kept.
    const int count = static_cast<int>(EntryRows(entry).size());
    rowCounts_[static_cast<std::size_t>(entry)] = count;
    return count;
}

void RecordEditor::UpdateScrollBar() {
    if (!IsWindow())
        return;
    // The bar shows only while the record has more rows than the view.
    win::SetWindowScrollRange(*this, true, 0, ScrollLimit());
    win::SetWindowScrollPos(*this, true, scroll_);
}

int RecordEditor::RowCount(int entry) const {
    return entry >= 0 && entry < static_cast<int>(rowCounts_.size())
               ? rowCounts_[static_cast<std::size_t>(entry)]
               : 0;
}

// The sum of the entries above, which is also the number of the entry's own first row counted from
// the top of the record. An index behind the end gives the total.
int RecordEditor::RowsBefore(int entry) const {
    int rows = 0;
    for (int i = 0; i < entry && i < static_cast<int>(rowCounts_.size()); ++i)
        rows += rowCounts_[static_cast<std::size_t>(i)];
    return rows;
}

int RecordEditor::TotalRows() const {
    return RowsBefore(static_cast<int>(rowCounts_.size()));
}

// Takes each entry's rows off until the rest fits in one. With counts 2, 1 and 3, row 4 becomes 2,
// then 1, which lies in entry 2 as its second row. A row behind the end gives -1, and rowInEntry
// is then not written.
int RecordEditor::RowToEntry(int row, int* rowInEntry) const {
    for (int i = 0; i < static_cast<int>(rowCounts_.size()); ++i) {
        if (row < rowCounts_[static_cast<std::size_t>(i)]) {
            if (rowInEntry != nullptr)
                *rowInEntry = row;
            return i;
        }
        row -= rowCounts_[static_cast<std::size_t>(i)];
    }
    return -1;
}

// The last row that may stand at the top: with 30 rows and 20 visible it is 10. A record that fits
// in the view gives 0, so it cannot be scrolled.
int RecordEditor::ScrollLimit() const {
    return std::max(TotalRows() - grid_.visibleRows, 0);
}

// The way to move the view, since it keeps four things together: the clamped position, the copy in
// the document, the bar and the picture. The copy in the document lets OnFrameRequest return to
// the same place later.
void RecordEditor::ScrollTo(int row) {
    const int target = std::clamp(row, 0, ScrollLimit());
    if (target == scroll_)
        return;
    scroll_ = target;
    if (document_ != nullptr)
        document_->firstVisibleRow = scroll_;
    UpdateScrollBar();
    if (IsWindow())
        Invalidate();
}

bool RecordEditor::ScrollBy(int code) {
    // Codes 1 and -1 move one row; of any other value only the sign counts, and it moves a whole
    // view. Only the single steps beep at an end, while a page step is clamped by ScrollTo and
    // still returns true.
    const int step = code == 1 || code == -1 ? code : (code > 0 ? grid_.visibleRows : -grid_.visibleRows);
    if ((code == 1 && scroll_ >= ScrollLimit()) || (code == -1 && scroll_ <= 0)) {
        Beep();
        return false;
    }
    ScrollTo(scroll_ + step);
    return true;
}

namespace {

// The row of an entry's rows holding a text index, and that cell.
bool FindCell(const std::vector<EditorRow>& rows, int index, int& row, const RowCell*& cell) {
    // The cells are searched because their order on the row need not follow the text in
    // right-to-left writing. The cell pointer refers into the caller's rows and is good only as
    // long as they live. A cursor behind the last character has no cell and gives false.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const RowCell& c : rows[r].cells) {
            if (c.index == index) {
                row = static_cast<int>(r);
                cell = &c;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void RecordEditor::ScrollToCursor() {
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    // Counts from before an insertion or deletion would lead to a wrong row, so a differing number
    // of entries forces a new layout.
    if (static_cast<int>(rowCounts_.size()) != document_->EntryCount())
        LayoutAllEntries();
    const CatalogDocument& d = *document_;
    int row = RowsBefore(d.cursorEntry);
    if (d.cursorColumn >= DocumentEntry::kTextColumn) {
        const auto rows = EntryRows(d.cursorEntry);
        int r = 0;
        const RowCell* cell = nullptr;
        if (FindCell(rows, d.cursorColumn - DocumentEntry::kTextColumn, r, cell))
            row += r;
        else
            row += std::max(static_cast<int>(rows.size()) - 1, 0);
    }
    // Going up leaves one row visible above the cursor; going down puts the cursor's row last.
    // With 20 visible rows from 0, row 25 scrolls to 6, so rows 6 to 25 show.
    if (row < scroll_)
        ScrollTo(row - 1);
    else if (row >= scroll_ + grid_.visibleRows)
        ScrollTo(row - grid_.visibleRows + 1);
}

// Turns a point of the view into an entry and a cursor column. The height gives the row, and a
// point below the record counts as its last row. The width is compared with the grid's columns and
// then, in the text, with the measured cells. On false both results are -1, unless an entry was
// found whose place cannot be edited, which gives the same.
bool RecordEditor::PointToCell(int x, int y, int& entry, int& column) const {
    entry = column = -1;
    if (document_ == nullptr || rowCounts_.empty())
        return false;
    const int cw = settings_.cellWidth, ch = settings_.cellHeight;
    const int gridColumn = x / cw;
    const int row = std::min(scroll_ + y / ch, TotalRows() - 1);
    int rowInEntry = 0;
    const int e = RowToEntry(row, &rowInEntry);
    if (e < 0)
        return false;
    // Tag and indicators are drawn only on the first row of an entry that begins a field, so a
    // click in their columns on any other row has no target.
    const bool leadingFirstRow = rowInEntry == 0 && !document_->Entry(e).IsContinuation();
    const EditorGrid& g = grid_;
    if (!g.rightToLeft) {
        // Each test covers everything left of the column's right edge, so the gaps belong to the
        // part on their right. With the tag at grid column 1, grid column 2 gives cursor column 2,
        // and the lower bound catches a click left of the tag.
        if (gridColumn < g.tagColumn + 3) {
            if (!settings_.editTag || !leadingFirstRow)
                return false;
            entry = e;
            column = std::max(1 + gridColumn - g.tagColumn, 1);
            return true;
        }
        if (gridColumn < g.indicatorColumn + 2) {
            if (!leadingFirstRow)
                return false;
            entry = e;
            column = std::max(4 + gridColumn - g.indicatorColumn, 4);
            return true;
        }
        if (gridColumn < g.subfieldColumn + 1) {
            entry = e;
            column = 6;
            return true;
        }
    } else {
        // The mirrored order: the tag stands furthest right, so the tests run from the right and
        // the upper bounds catch clicks beyond each part.
        if (gridColumn >= g.tagColumn) {
            if (!settings_.editTag || !leadingFirstRow)
                return false;
            entry = e;
            column = 1 + std::min(2, gridColumn - g.tagColumn);
            return true;
        }
        if (gridColumn >= g.indicatorColumn) {
            if (!leadingFirstRow)
                return false;
            entry = e;
            column = 4 + std::min(1, gridColumn - g.indicatorColumn);
            return true;
        }
        if (gridColumn >= g.subfieldColumn) {
            entry = e;
            column = 6;
            return true;
        }
    }
    // The text: the character whose span holds x, else after the row's characters.
    const int width = g.textColumns * cw;
    // A point beside the text area counts as its nearest edge, so the first or last cell can still
    // be hit.
    const int px = std::clamp(x - TextColumn() * cw, 0, width - 1);
    const auto rows = EntryRows(e);
    const EditorRow& r =
        rows[static_cast<std::size_t>(std::min(rowInEntry, static_cast<int>(rows.size()) - 1))];
    // A right-to-left row stands at the right edge of the text area.
    const int offset = RowOffset(r);
    entry = e;
    for (const RowCell& c : r.cells) {
        if (px >= c.left + offset && px < c.right + offset) {
            column = DocumentEntry::kTextColumn + c.index;
            return true;
        }
    }
    // Takes the highest index on the row and not the last cell, because in right-to-left writing
    // the last cell need not hold the last character.
    int after = 0;
    for (const RowCell& c : r.cells) after = std::max(after, c.index + 1);
    column = DocumentEntry::kTextColumn + after;
    return true;
}

// Distance that moves a row to the right edge of the text area. With 60 columns of 9 pixels and a
// row that ends at 100, it is 440. Drawing, hit testing and the caret must all add it, or clicks
// would miss the characters seen. It relies on the row's last cell being the rightmost one.
int RecordEditor::RowOffset(const EditorRow& row) const {
    if (row.cells.empty() || (!row.rightToLeft && !grid_.rightToLeft))
        return 0;
    return grid_.textColumns * settings_.cellWidth - row.cells.back().right;
}

// The caret in view coordinates, with scroll_ already taken off; an empty rectangle means that
// there is none. PlaceCaret paints it and passes it to the input method.
win::Rect RecordEditor::CaretRect() const {
    if (document_ == nullptr || document_->EntryCount() == 0 || rowCounts_.empty())
        return {};
    const CatalogDocument& d = *document_;
    const int cw = settings_.cellWidth, ch = settings_.cellHeight;
    const int entryRow = RowsBefore(d.cursorEntry) - scroll_;
    const EditorGrid& g = grid_;
    const int column = d.cursorColumn;
    // On the tag, indicators and code the caret is a full cell, or one pixel wide while it is
    // grey. Columns 1 to 3 and 4 to 5 count from the start of their part; other columns here stand
    // on the code.
    if (column < DocumentEntry::kTextColumn) {
        int gridColumn = g.subfieldColumn;
        if (column >= 1 && column <= 3)
            gridColumn = g.tagColumn + column - 1;
        else if (column == 4 || column == 5)
            gridColumn = g.indicatorColumn + column - 4;
        const int x = gridColumn * cw;
        const int y = entryRow * ch;
        return greyCaret_ ? win::Rect{x, y, x + 1, y + ch - 1} : win::Rect{x, y, x + cw, y + ch - 1};
    }
    const auto rows = EntryRows(d.cursorEntry);
    int r = 0;
    const RowCell* cell = nullptr;
    int left = 0, right = cw;
    bool rtl = false;
    const int width = g.textColumns * cw;
    if (FindCell(rows, column - DocumentEntry::kTextColumn, r, cell)) {
        const EditorRow& row = rows[static_cast<std::size_t>(r)];
        const int offset = RowOffset(row);
        left = cell->left + offset;
        right = cell->right + offset;
        rtl = row.rightToLeft;
    } else if (!rows.empty()) {
        r = static_cast<int>(rows.size()) - 1;
        const EditorRow& row = rows.back();
        rtl = row.rightToLeft;
        int end = 0;
        for (const RowCell& c : row.cells) end = std::max(end, c.right);
        // After the row's last character: left of a right-to-left row, right of any
        // other; an empty row of a right-to-left interface begins beside its code.
        if (rtl)
            left = width - end - cw;
        else if (row.cells.empty() && g.rightToLeft)
            left = width - cw;
        else
            left = RowOffset(row) + end;
        right = left + cw;
    }
    const int x0 = TextColumn() * cw;
    const int y = (entryRow + r - 0) * ch + 1;
    // Overwriting shows a block over the character; inserting, or a grey caret, shows a bar one
    // pixel wide. In a right-to-left row the bar stands at the right side of the cell, where the
    // next character goes in. With cells of 9 pixels, text from grid column 10 and a cell at 18,
    // the bar is at 109.
    if (!insertMode_ && !greyCaret_)
        return {x0 + left + 1, y, x0 + right + 1, y + ch - 2};
    const int x = rtl ? x0 + right - 2 : x0 + left + 1;
    return {x, y, x + 1, y + ch - 2};
}

// Reports a place in the text even when the cursor is on the tag or code: the column is raised to
// the first one of the text.
void RecordEditor::GetCaretCell(int& column, int& entry) const {
    if (document_ == nullptr || document_->EntryCount() == 0) {
        column = entry = 0;
        return;
    }
    column = std::max(document_->cursorColumn, DocumentEntry::kTextColumn);
    entry = document_->cursorEntry;
}

// Unlike CaretRect, the row is counted from the top of the record, without the scrolling. The
// width is that of the character under the cursor, or one cell when the cursor stands behind the
// text.
RecordEditor::CaretPlace RecordEditor::CaretGeometry() const {
    CaretPlace place;
    if (document_ == nullptr || document_->EntryCount() == 0)
        return place;
    const CatalogDocument& d = *document_;
    place.row = RowsBefore(d.cursorEntry);
    const win::Rect caret = CaretRect();
    place.left = caret.left;
    place.width = settings_.cellWidth;
    if (d.cursorColumn < DocumentEntry::kTextColumn)
        return place;
    const auto rows = EntryRows(d.cursorEntry);
    const int index = d.cursorColumn - DocumentEntry::kTextColumn;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const RowCell& c : rows[r].cells)
            if (c.index == index) {
                place.row += static_cast<int>(r);
                place.width = c.right - c.left;
                place.rightToLeft = rows[r].rightToLeft;
                return place;
            }
    if (!rows.empty()) {
        place.row += static_cast<int>(rows.size()) - 1;
        place.rightToLeft = rows.back().rightToLeft;
    }
    return place;
}

void RecordEditor::PlaceCaret(win::DrawContext& dc) {
    const win::Rect caret = CaretRect();
    if (caret.right > caret.left)
        dc.FillRect(caret, greyCaret_ ? win::Rgb(128, 128, 128) : settings_.colours[EditorSettings::kField]);
    // The input method opens its composition window at the caret (none: no composition here).
    win::SetInputMethodCaretRect(*this, caret.right > caret.left ? caret : win::Rect{});
}

// To be called after the cursor has moved. Extending leaves the anchor where it is and takes the
// end along; otherwise both go to the cursor.
void RecordEditor::UpdateSelection(int extend) {
    if (document_ == nullptr)
        return;
    if (extend != 0) {
        document_->endEntry = document_->cursorEntry;
        document_->endColumn = document_->cursorColumn;
    } else {
        CollapseSelection();
    }
}

// The layout comes before the scrolling, which needs its counts. In contrast to RefreshDocument
// the record is not reported as changed.
void RecordEditor::RedrawAll() {
    if (document_ == nullptr)
        return;
    LayoutAllEntries();
    ScrollToCursor();
    ClearRowImages();
    UpdateStatusText();
    if (IsWindow())
        Invalidate();
}

void RecordEditor::SetTwoEditorMode(int flag) {
    auto& colours = settings_.colours;
    // The configured colour is kept once: a second switch to one editor keeps it.
    if (flag == 0) {
        if (!loneEditor_)
            spareNonActive_ = colours[EditorSettings::kBackgroundNonActive];
        loneEditor_ = true;
        colours[EditorSettings::kBackgroundNonActive] = colours[EditorSettings::kBackgroundActive];
    } else if (loneEditor_) {
        colours[EditorSettings::kBackgroundNonActive] = spareNonActive_;
        loneEditor_ = false;
    }
    ClearRowImages();
    // Laid out again in the new colours; the frame gives the focus to its active editor.
    OnStructureChanged(0);
    if (IsWindow())
        Invalidate();
}

// --- mouse and timers ---------------------------------------------------------------------

void RecordEditor::ButtonDown(int x, int y) {
    // A click that hits nothing leaves cursor and selection alone. Otherwise the collapsed
    // selection puts the anchor at the clicked place, from which a drag can extend it.
    if (document_ == nullptr || document_->EntryCount() == 0)
        return;
    int entry = -1, column = -1;
    if (!PointToCell(x, y, entry, column))
        return;
    document_->SaveUndoState();
    document_->cursorEntry = entry;
    document_->cursorColumn = column;
    CollapseSelection();
    UpdateStatusText();
}

// Two releases closer together than kDoubleClickMs select the word. The stored time is then set to
// -1, so a third quick click starts a new pair instead of selecting again. The last part of the
// test refuses a clock that went backwards.
void RecordEditor::ButtonUp(std::int64_t nowMs) {
    if (lastButtonUpMs_ >= 0 && nowMs - lastButtonUpMs_ < kDoubleClickMs && nowMs >= lastButtonUpMs_) {
        SelectWordAtCursor();
        lastButtonUpMs_ = -1;
    } else {
        lastButtonUpMs_ = nowMs;
    }
    // The field help follows the cursor the click put down.
    NotifyExpandPane('T');
}

// The limits are cursor columns and stay -1 when the cursor is not in the text. The search begins
// one character back, so a cursor right behind a word finds it: in "ABC DEF" index 3 gives "ABC"
// with the columns 7 and 10. The end is the column behind the last character.
std::u32string RecordEditor::GetWordAtCursor(int& start, int& end) const {
    start = end = -1;
    if (document_ == nullptr || document_->EntryCount() == 0 ||
        document_->cursorColumn < DocumentEntry::kTextColumn)
        return {};
    const CatalogDocument& d = *document_;
    const std::u32string& text = d.Entry(d.cursorEntry).text;
    int at = std::min(d.cursorColumn - DocumentEntry::kTextColumn, static_cast<int>(text.size()));
    if (at > 0)
        --at;
    while (at > 0 && text[static_cast<std::size_t>(at - 1)] != U' ') --at;
    int after = at;
    while (after < static_cast<int>(text.size()) && text[static_cast<std::size_t>(after)] != U' ') ++after;
    start = DocumentEntry::kTextColumn + at;
    end = DocumentEntry::kTextColumn + after;
    return text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(after - at));
}

void RecordEditor::SelectWordAtCursor() {
    int start = -1, end = -1;
    GetWordAtCursor(start, end);
    if (start < 0)
        return;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    d.anchorEntry = d.endEntry = d.cursorEntry;
    d.anchorColumn = start;
    d.endColumn = d.cursorColumn = end;
}

// Counts timer ticks down and saves when none are left; with a setting of 3 the third tick saves.
// The countdown starts again even when action 24 was refused, so the next try comes a full period
// later.
void RecordEditor::AutoSaveTick() {
    if (document_ == nullptr || settings_.autoSaveMinutes == 0)
        return;
    if (--autoSaveCountdown_ > 0)
        return;
    if (IsActionAllowed(24))
        document_->SaveLocal();
    autoSaveCountdown_ = settings_.autoSaveMinutes;
}

// Starts the wait for the tip when the mouse comes to another character. The place is stored in
// screen coordinates for ShowValueTipNow, which OnTimer calls when the time is up. With the
// setting off the stored place stays empty and no tip appears.
void RecordEditor::StartValueTip(int entry, int column, win::Point screen) {
    if (entry >= 0 && entry == tipEntry_ && column == tipColumn_)
        return;  // resting on the same character: its timer runs already
    tipEntry_ = tipColumn_ = -1;
    if (!settings_.showUnicodeValue || document_ == nullptr)
        return;
    tipEntry_ = entry;
    tipColumn_ = column;
    tipPoint_ = screen;
    if (IsWindow())
        SetTimer(kValueTipTimer, kValueTipMs);
}

void RecordEditor::HideTip() {
    if (tip_ != nullptr)
        tip_->HideTip();
}

// The record may have changed since the timer was started, so the text is looked up only now; an
// empty one means no tip. The tip window is made at the first use and then kept.
void RecordEditor::ShowValueTipNow() {
    const std::string text = ValueTip(tipEntry_, tipColumn_);
    if (text.empty() || !IsWindow())
        return;
    // Only while the point still lies in the view.
    const win::Rect client = ClientRect();
    // The stored point is in screen coordinates, so the corners of the view are converted to
    // match. The right and lower edges no longer belong to the view.
    const win::Point topLeft = ClientToScreen({client.left, client.top});
    const win::Point bottomRight = ClientToScreen({client.right, client.bottom});
    if (tipPoint_.x < topLeft.x || tipPoint_.x >= bottomRight.x || tipPoint_.y < topLeft.y ||
        tipPoint_.y >= bottomRight.y)
        return;
    if (tip_ == nullptr)
        tip_ = std::make_unique<TextListTip>(nullptr, 5, true, 80);
    tip_->ShowTip("", "001L0020100U01C01" + text, tipPoint_);
}

// Checks the entry again because it was stored when the wait began. A column without a character
// gives 0 and therefore an empty text.
std::string RecordEditor::ValueTip(int entry, int column) const {
    if (document_ == nullptr || entry < 0 || entry >= document_->EntryCount())
        return {};
    const char32_t c = document_->Entry(entry).At(column);
    return c == 0 ? std::string() : UnicodeValueText(c);
}

// --- drawing --------------------------------------------------------------------------------

void RecordEditor::OnDraw(win::DrawContext& dc) {
    // A paint can arrive after the record was closed, so the pointer is checked before the rows
    // are drawn. The background is filled in any case, which leaves a clean empty view without a
    // record.
    DropClosedDocument();
    const win::Color background =
        settings_.colours[active_ ? EditorSettings::kBackgroundActive : EditorSettings::kBackgroundNonActive];
    dc.FillRect(ClientRect(), background);
    if (document_ != nullptr && displayable_ && document_->EntryCount() > 0)
        DrawRows(dc);
}

void RecordEditor::DrawGridText(win::DrawContext& dc, int row, int column, std::string_view text,
                                bool underline) {
    const int cw = settings_.cellWidth, ch = settings_.cellHeight;
    const int y = row * ch;
    // The lowest pixel line of the cells is always drawn: in the field colour as an underline, or
    // else in the active background to wipe an old one. With cells 16 high, row 2 begins at 32 and
    // its line is at 47.
    if (!underline) {
        dc.FillRect({column * cw, y + ch - 1, (column + static_cast<int>(text.size())) * cw, y + ch},
                    settings_.colours[EditorSettings::kBackgroundActive]);
    }
    // One character per cell: the font's own advance never moves the columns.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int x = (column + static_cast<int>(i)) * cw;
        dc.DrawText(text.substr(i, 1), {x, y, x + cw, y + ch},
                    win::dt::Center | win::dt::SingleLine | win::dt::NoPrefix);
    }
    if (underline) {
        dc.FillRect({column * cw, y + ch - 1, (column + static_cast<int>(text.size())) * cw, y + ch},
                    settings_.colours[EditorSettings::kField]);
    }
}

// Walks the screen rows and asks for each one which entry it shows, so rows outside the view are
// never drawn. The caret is painted at the end, over the text.
void RecordEditor::DrawVisibleRows(win::DrawContext& dc) {
    if (document_ == nullptr || rowCounts_.empty())
        return;
    const int cw = settings_.cellWidth, ch = settings_.cellHeight;
    const EditorGrid& g = grid_;
    dc.SetTransparentText(true);
    for (int screenRow = 0; screenRow < g.visibleRows; ++screenRow) {
        int rowInEntry = 0;
        const int e = RowToEntry(scroll_ + screenRow, &rowInEntry);
        if (e < 0)
            break;
        const DocumentEntry& entry = document_->Entry(e);
        // Tag, indicators and code belong to the entry's first row. When the view begins in the
        // middle of an entry, only its text is seen.
        if (rowInEntry == 0) {
            if (!entry.IsContinuation()) {
                std::string tag = entry.TagText();
                const std::string tag3 = tag.substr(0, 3), indicators = tag.substr(3, 2);
                dc.SetTextColor(settings_.colours[EditorSettings::kTag]);
                DrawGridText(dc, screenRow, g.tagColumn, tag3, false);
                dc.SetTextColor(settings_.colours[EditorSettings::kIndicator]);
                DrawGridText(dc, screenRow, g.indicatorColumn, indicators, false);
            }
            std::string code = EncodeUtf8(std::u32string(1, entry.code));
            dc.SetTextColor(settings_.colours[EditorSettings::kSubfield]);
            DrawGridText(dc, screenRow, g.subfieldColumn, code, false);
        }
        const auto rows = EntryRows(e);
        // The rows were wrapped again just now and may be fewer than the stored count; such a row
        // is left empty instead of being read past the end.
        if (rowInEntry >= static_cast<int>(rows.size()))
            continue;
        const EditorRow& row = rows[static_cast<std::size_t>(rowInEntry)];
        const int offset = RowOffset(row);
        dc.SetTextColor(settings_.colours[EditorSettings::kField]);
        for (const RowCell& c : row.cells) {
            const int x = TextColumn() * cw + offset + c.left;
            // The rectangle is one cell wider than the character and clipping is off, so a glyph
            // that reaches over its cell is not cut.
            dc.DrawText(EncodeUtf8(std::u32string(1, c.ch)),
                        {x, screenRow * ch, x + (c.right - c.left) + cw, (screenRow + 1) * ch},
                        win::dt::Left | win::dt::SingleLine | win::dt::NoPrefix | win::dt::NoClip);
        }
    }
    PlaceCaret(dc);
}

// --- messages -------------------------------------------------------------------------------

const win::MessageMap& RecordEditor::ClassMessageMap() {
    // Built at the first call and shared by all editors. Messages not listed here are looked up in
    // the base view's map.
    static const win::MessageMap map{
        &ABaseView::ClassMessageMap(),
        {
            win::MapMessage(win::msg::KeyDown, &RecordEditor::OnKeyDown),
            win::MapMessage(win::msg::Char, &RecordEditor::OnChar),
            win::MapMessage(win::msg::ImeChar, &RecordEditor::OnImeCharMessage),
            win::MapMessage(win::msg::ImeStartComposition, &RecordEditor::OnImeStartComposition),
            win::MapMessage(win::msg::Timer, &RecordEditor::OnTimer),
            win::MapMessage(win::msg::Size, &RecordEditor::OnSize),
            win::MapMessage(win::msg::LButtonDown, &RecordEditor::OnLButtonDown),
            win::MapMessage(win::msg::LButtonUp, &RecordEditor::OnLButtonUp),
            win::MapMessage(win::msg::VScroll, &RecordEditor::OnVScroll),
            win::MapMessage(win::msg::MouseWheel, &RecordEditor::OnMouseWheel),
            win::MapMessage(win::msg::KillFocus, &RecordEditor::OnKillFocus),
            win::MapMessage(win::msg::InputLangChange, &RecordEditor::OnInputLangChange),
            win::MapMessage(kRelayoutMessage, &RecordEditor::OnRelayout),
            win::MapMessage(kHighlightMessage, &RecordEditor::OnHighlight),
            win::MapMessage(kRefreshStatusMessage, &RecordEditor::OnRefreshStatus),
            win::MapMessage(kGreyCaretMessage, &RecordEditor::OnGreyCaret),
            win::MapMessage(RecordFindDialog::kFindMessage, &RecordEditor::OnFindMessage),
        }};
    return map;
}

// A key the concrete editor did not use goes to the default handling.
LResult RecordEditor::OnKeyDown(WParam wParam, LParam lParam) {
    if (!OnEditorKeyDown(static_cast<unsigned>(wParam), lParam))
        return Default();
    return 0;
}

LResult RecordEditor::OnChar(WParam wParam, LParam) {
    DropClosedDocument();
    // The flag marks a key that was already carried out as a command; the character that follows
    // it is swallowed, and the flag is used up by that one character.
    if (std::exchange(keyFromTable_, false))
        return 0;
    const win::Message* message = CurrentMessage();
    if (message != nullptr && win::IsInputMethodCharacter(*message)) {
        // Text an input method committed: its full-width forms are typed as their plain ones.
        auto unit = static_cast<char16_t>(wParam);
        if (unit == 0x3000 || (unit >= 0xFF01 && unit <= 0xFFEE))
            FoldWideChar(unit);
        TypeInput(unit);
        ShowCursor(false);
        return 0;
    }
    TypeInput(static_cast<unsigned>(wParam));
    ShowCursor(false);
    return 0;
}

LResult RecordEditor::OnImeCharMessage(WParam wParam, LParam) {
    DropClosedDocument();
    OnImeChar(static_cast<unsigned>(wParam & 0xFFFF));
    Invalidate();
    return 0;
}

LResult RecordEditor::OnImeStartComposition(WParam, LParam) {
    // Undo and deletion happen as the composition starts, before any text arrives. A caret on the
    // tag or code, or a field that may not be changed, leaves the record alone. The text is
    // compared afterwards so that a composition without a selection does not clear the sent mark.
    DropClosedDocument();
    // The text being composed takes the place of the selection in the cursor's entry.
    if (document_ == nullptr || document_->EntryCount() == 0 ||
        document_->cursorColumn < DocumentEntry::kTextColumn || IsFieldProtected() || FieldIsDenied())
        return 0;
    CatalogDocument& d = *document_;
    const std::u32string before = d.Entry(d.cursorEntry).text;
    d.SaveUndoState();
    DeleteSelectionInCursorEntry();
    if (d.Entry(d.cursorEntry).text != before)
        SetSentFlag(false);
    CollapseSelection();
    ShowCursor(false);
    return 0;
}

// A timer may still run after its record was closed, and it is then stopped here. The tip's timer
// is stopped at its first tick, since the tip is to appear once per rest of the mouse.
LResult RecordEditor::OnTimer(WParam wParam, LParam) {
    DropClosedDocument();
    if (document_ == nullptr) {
        KillTimer(static_cast<unsigned>(wParam));
        return 0;
    }
    if (wParam == kAutoSaveTimer)
        AutoSaveTick();
    else if (wParam == kValueTipTimer) {
        KillTimer(kValueTipTimer);
        HideValueTips();
        ShowValueTipNow();
    }
    return 0;
}

// The new width changes the wrapping and the new height the number of visible rows, so the grid
// comes first and the rows after it.
LResult RecordEditor::OnSize(WParam, LParam) {
    ComputeGrid();
    LayoutAllEntries();
    Invalidate();
    return 0;
}

LResult RecordEditor::OnLButtonDown(WParam, LParam lParam) {
    DropClosedDocument();
    // The casts keep the sign of the 16-bit coordinates; without them a point left of or above the
    // view would become a large positive one.
    const int x = static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(lParam)));
    const int y = static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(lParam)));
    SetFocus();
    HideTip();
    KillTimer(kValueTipTimer);
    HideValueTips();
    HidePopup();
    ButtonDown(x, y);
    // The selection follows the mouse until the button is released.
    if (document_ != nullptr && document_->EntryCount() > 0) {
        mouseCapture_ = true;
        SetCapture();
    }
    Invalidate();
    return 0;
}

LResult RecordEditor::OnLButtonUp(WParam, LParam) {
    // The capture is released only when this editor took it and still holds it; another window may
    // have taken it over in the meantime.
    if (std::exchange(mouseCapture_, false) && win::Window::Capture() == this)
        win::Window::ReleaseCapture();
    ButtonUp(win::ClockNow());
    Invalidate();
    return 0;
}

LResult RecordEditor::OnVScroll(WParam wParam, LParam) {
    const unsigned code = win::LowWord(static_cast<std::uintptr_t>(wParam));
    switch (code) {
        case win::sb::LineUp:
            ScrollBy(-1);
            break;
        case win::sb::LineDown:
            ScrollBy(1);
            break;
        case win::sb::PageUp:
            ScrollBy(-2);
            break;
        case win::sb::PageDown:
            ScrollBy(2);
            break;
        case win::sb::ThumbPosition:
        case win::sb::ThumbTrack:  // the layer's bar reports a drag of its thumb only so
            // The position travels in the upper 16 bits of the parameter, and ScrollTo clamps it
            // to the record.
            ScrollTo(static_cast<int>(win::HighWord(static_cast<std::uintptr_t>(wParam))));
            break;
        default:
            break;
    }
    return 0;
}

LResult RecordEditor::OnMouseWheel(WParam wParam, LParam) {
    // Only the direction counts: each message moves one row, however large its value. At either
    // end it does nothing, whereas ScrollBy would beep.
    const int delta = static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(wParam)));
    if (delta < 0 && scroll_ < ScrollLimit())
        ScrollTo(scroll_ + 1);
    else if (delta > 0 && scroll_ > 0)
        ScrollTo(scroll_ - 1);
    return 0;
}

// Whatever floats over the view belongs to the focused editor, so it is taken down, and a waiting
// tip timer is stopped before it can show another.
LResult RecordEditor::OnKillFocus(WParam, LParam) {
    greyCaret_ = false;
    HideTip();
    KillTimer(kValueTipTimer);
    HideValueTips();
    HidePopup();
    return 0;
}

// A language without a code page of its own keeps the one in use, so OnImeChar can still decode.
LResult RecordEditor::OnInputLangChange(WParam, LParam lParam) {
    const int codePage = CodePageOfLanguage(static_cast<unsigned>(lParam));
    if (codePage != 0)
        codePage_ = codePage;
    return 1;
}

LResult RecordEditor::OnRelayout(WParam, LParam lParam) {
    DropClosedDocument();
    // The scripts offered for typing follow the interface language.
    if (CatalogTables* tables = Tables())
        tables->LoadRequestLanguages();
    // A language change names the new direction ('L' or 'R'); a table change does not.
    rightToLeft_ = lParam == 'R' || lParam == 'L' ? lParam == 'R' : InterfaceIsRightToLeft();
    if (document_ == nullptr)
        return 0;
    // The editor that receives the commands does the full refresh, including the tables and the
    // help pane; the one below is the smaller path.
    if (IsVisible() && IsCurrentEditor()) {
        OnFrameRequest();
        return 0;
    }
    // Another column's editor, or one not on show, keeps its rows in step with the new
    // direction but leaves the current tables, the help pane and the highlight alone:
    // they belong to the record being edited.
    ComputeGrid();
    LayoutAllEntries();
    ScrollTo(document_->firstVisibleRow);
    return 0;
}

// The command target is the shared sign of which editor is being worked in; several may be visible
// at once, but only one is registered.
bool RecordEditor::IsCurrentEditor() const {
    return workspace_ != nullptr && document_ != nullptr && GetEditorCommandTarget() == this;
}

// Takes the editor back into step with its record after the frame or the tables changed. The
// scroll position is restored from the document after the layout, because ScrollTo clamps to the
// new row count.
void RecordEditor::OnFrameRequest() {
    if (document_ == nullptr)
        return;
    CloseFindDialog();
    document_->collectBuffer.clear();
    // The expansion table is read again from the tables now current.
    expander_ = std::make_unique<FieldExpander>();
    // The record's tables first: the grid's tag information depends on them.
    if (CatalogTables* tables = Tables())
        tables->SelectLibrary(document_->Db());
    ComputeGrid();
    LayoutAllEntries();
    UpdateStatusText();
    ScrollTo(document_->firstVisibleRow);
    NotifyExpandPane('A');
    NotifyExpandPane('W');
    OnHighlight(0, 0);  // as 0x478 without an entry
    Invalidate();
    OnRecordChanged();
}

// Finds the entry with the given server line number and moves the cursor to it; 0 or an unknown
// number removes the highlight. Nothing happens when the result is the entry already marked, so a
// repeated message does not pull the cursor back.
LResult RecordEditor::OnHighlight(WParam, LParam lParam) {
    DropClosedDocument();
    if (document_ == nullptr)
        return 0;
    const long identifier = static_cast<long>(lParam);
    int found = -1;
    for (int i = 0; identifier != 0 && i < document_->EntryCount(); ++i) {
        if (document_->ServerLineNumber(i) == identifier) {
            found = i;
            break;
        }
    }
    if (found != document_->highlightedEntry) {
        document_->highlightedEntry = found;
        if (found >= 0) {
            document_->cursorEntry = found;
            document_->cursorColumn = DocumentEntry::kTextColumn;
            CollapseSelection();
            RedrawAll();
        } else {
            Invalidate();
        }
        // The field help follows the highlighted entry.
        NotifyExpandPane('T');
    }
    return 0;
}

// Does nothing without the lower pane. The stored position is cleared first, then the marked entry
// through OnHighlight.
void RecordEditor::ClearHighlight() {
    if (ExpandPane() == nullptr)
        return;
    DropClosedDocument();
    if (document_ != nullptr)
        document_->highlightedPosition = 0;
    OnHighlight(0, 0);  // as 0x478 without an entry
    if (document_ != nullptr)
        ShowCursor(false);
    NotifyExpandPane('A');
}

LResult RecordEditor::OnRefreshStatus(WParam, LParam) {
    UpdateStatusText();
    Invalidate();
    return 0;
}

// A value of 1 turns the caret grey and thin, any other restores it; CaretRect and PlaceCaret both
// read the flag.
LResult RecordEditor::OnGreyCaret(WParam wParam, LParam) {
    greyCaret_ = wParam == 1;
    Invalidate();
    return 0;
}

// --- the Record tab -----------------------------------------------------------------------------

bool CombinedCharactersSupported() {
    // Only the first letter of the setting is looked at, in either case, so "Yes" counts as well.
    std::string value;
    ReadCommonSetting("Main", "CombinedCharSupported", "N", value, 10, 1, 0);
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

// Makes both editors known by name and tells the workspace how to show a record. The function
// given to the workspace chooses the editor at each call, so a changed setting takes effect with
// the next record shown.
void RegisterRecordEditor() {
    RegisterDeskView("RecordEditorNew", DeskViewMaker<RecordEditorNew>());
    RegisterDeskView("RecordEditorOld", DeskViewMaker<RecordEditorOld>());
    EditorWorkspace::SetDocumentShower([](EditorWorkspace& workspace, CatalogDocument& document) {
        // The edit-control editor lets the toolkit shape combining characters;
        // the drawn-text one draws each character in its own cell.
        const char* view = CombinedCharactersSupported() ? "RecordEditorNew" : "RecordEditorOld";
        workspace.ShowOneView(EditorWorkspace::kRecordPage, view, EditorWorkspace::kFullHeight);
        auto* editor = workspace.ViewAs<RecordEditor>(view);
        if (editor == nullptr)
            return false;
        editor->SetWorkspace(&workspace);
        // An editor that already shows this record is not loaded again, so its scroll position
        // survives. The workspace is set before the loading, since the checks for an open record
        // depend on it.
        if (editor->Document() != &document || !editor->IsDisplayable()) {
            editor->SetDocument(&document);
            if (editor->ShowLoadedDocument() != 1)
                return false;
        }
        // Reached only when the record can be shown; after a failed load the commands stay with
        // the target they had.
        RegisterEditorCommandTarget(editor);
        editor->FocusPreferred();
        editor->Invalidate();
        return true;
    });
}

}  // namespace vorla::catalog

/*
 * Shows one field of a catalog record as an entry form whose layout comes from a text file.
 * ShowDocumentScreen copies the document, parses the screen file, takes the values and creates the
 * controls, which PlaceControls then positions. On OK, TakeForm reads the edits, WriteBack turns
 * them into entries of copy_, and target_ receives the copy at the very end, so a cancelled or
 * refused form leaves the record as it was. edits_ and buttons_ run parallel to screen_.fields,
 * and labels_ to screen_.labels. tagKind_ decides how values map to subfields.
 */
#include "catalog/editor/RecordFieldForm.h"

#include <algorithm>
#include <cctype>

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "core/ClientSettings.h"
#include "forms/AFontEdit.h"
#include "forms/AUnicodeEdit.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Styles.h"

namespace vorla::catalog {

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::WParam;

namespace {

// A function-local static exists at its first use whatever the start-up order, and all forms share
// it. Until SetFormFormatRunner is called the runner is empty and must be tested before a call.
RecordFieldForm::FormFormatRunner& FormFormat() {
    static RecordFieldForm::FormFormatRunner runner;
    return runner;
}

RecordFieldForm::ValueListRunner& ValueList() {
    static RecordFieldForm::ValueListRunner runner;
    return runner;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Brings text to exactly width code points, by cutting or by adding blanks: "abcdef" at width 4
// gives "abcd", and "ab" gets two blanks. A negative width gives an empty text, where the bare
// cast would ask for a huge size.
std::u32string Fitted(std::u32string text, int width) {
    text.resize(static_cast<std::size_t>(std::max(width, 0)), U' ');
    return text;
}

// A line's bytes as code points without its line end and trailing blanks.
std::u32string ScreenLine(std::string_view bytes) {
    while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n' || bytes.back() == ' '))
        bytes.remove_suffix(1);
    return DecodeUtf8(bytes);
}

}  // namespace

// Counts the characters the fields can hold, not the cells they cover on screen; labels add
// nothing.
int ScreenDefinition::TotalWidth() const {
    int total = 0;
    for (const FormField& f : fields) total += f.width;
    return total;
}

// Lists candidate names from the most to the least specific: tag with both indicators, with one,
// with none, and each time the given suffix before the general XX. "24510" with "BK" and "eng"
// gives 24510_BK.eng, 24510_XX.eng, 2451_BK.eng, 2451_XX.eng, 245_BK.eng and 245_XX.eng.
std::vector<std::string> ScreenFileNames(const std::string& tagAndIndicators, const std::string& suffix,
                                         const std::string& language) {
    std::string key5 = tagAndIndicators.substr(0, 5);
    key5.resize(5, ' ');
    std::vector<std::string> names;
    for (std::size_t n : {5u, 4u, 3u}) {
        const std::string k = key5.substr(0, n);
        for (const std::string& name : {k + "_" + suffix + "." + language, k + "_XX." + language}) {
            // Tag and suffix come from the record, so a name enters the list only if its part
            // before the dot and the language both pass as plain file keys.
            const std::string stem = name.substr(0, name.rfind('.'));
            if (IsPlainFileKey(stem) && IsPlainFileKey(language))
                names.push_back(name);
        }
    }
    return names;
}

// Parses the layout up to a line ### and the directives after it, then checks both against the tag
// kind. On false, error holds the message and screen may be half filled, so the caller must
// discard it.
bool ReadScreenDefinition(std::string_view text, const std::string& path, int tagKind, bool offline,
                          ScreenDefinition& screen, ScreenError& error) {
    screen = ScreenDefinition();
    auto fail = [&](std::string key, std::string signature, MessageArgs args) {
        error = {std::move(key), std::move(signature), std::move(args)};
        return false;
    };
    auto wrong = [&](char32_t c) {
        return fail("ScreenWrongInformation", "s c", {path, EncodeUtf8(std::u32string(1, c))});
    };
    std::vector<std::u32string> lines;
    std::vector<std::string> rawLines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // A line is read whole, however long: it never becomes a second row.
        rawLines.emplace_back(text.substr(start, end - start));
        lines.push_back(ScreenLine(rawLines.back()));
        start = end + 1;
    }
    std::size_t at = 0;
    // The layout part: one screen row per line.
    for (; at < lines.size(); ++at) {
        const std::u32string& line = lines[at];
        // The ### line is counted too: four rows and the separator give 5. ScrollHeight builds on
        // this number.
        ++screen.layoutLines;
        if (line == U"###")
            break;
        const int row = static_cast<int>(at) + 1;
        // A label belongs to the fields after it on the same row, up to the next label. Each row
        // starts again with 0, which means no label.
        int pendingLabel = 0;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t marker = line[i];
            // A marker counts only with a digit right after it; other characters of the layout are
            // skipped.
            if ((marker != U'_' && marker != U'$' && marker != U'&' && marker != U'^') || i + 1 >= line.size() ||
                !IsDigit(line[i + 1])) {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            long number = 0;
            while (j < line.size() && IsDigit(line[j])) {
                // The cap keeps a long run of digits from overflowing the number.
                number = std::min<long>(number * 10 + (line[j] - U'0'), 100000);
                ++j;
            }
            while (j < line.size() && (line[j] == marker || IsDigit(line[j]))) ++j;
            // The run is the length of the whole drawn piece and sets the width on screen, while
            // the number sets how many characters fit: "_30_____" at index 5 gives column 5, run 8
            // and width 30.
            const int run = static_cast<int>(j - i);
            if (marker == U'^') {
                if (static_cast<int>(screen.labels.size()) >= ScreenDefinition::kMaxLabels)
                    return wrong(marker);
                FormLabel label;
                label.row = row;
                label.column = static_cast<int>(i);
                label.run = run;
                label.number = static_cast<int>(number);
                screen.labels.push_back(label);
                pendingLabel = label.number;
            } else {
                if (static_cast<int>(screen.fields.size()) >= ScreenDefinition::kMaxFields || number <= 0 ||
                    number > ScreenDefinition::kMaxWidth)
                    return wrong(marker);
                FormField field;
                field.type = static_cast<char>(marker);
                field.row = row;
                field.column = static_cast<int>(i);
                field.run = run;
                field.width = static_cast<int>(number);
                field.label = pendingLabel;
                field.value.assign(static_cast<std::size_t>(number), U' ');
                screen.fields.push_back(field);
            }
            i = j;
        }
    }
    // This test also assures that the list is not empty, which fields.front() below depends on.
    if (std::none_of(screen.fields.begin(), screen.fields.end(), [](const FormField& f) { return f.type == '_'; }))
        return fail("ScreenNoEditField", "s", {path});
    if (tagKind == 1)
        return fail("ScreenNoAllowedForTagType", "s", {path});
    // For kind 0 the first field stands for the two indicators: it must be two wide and either
    // read-only ('$') or hidden ('&'), not an edit field.
    if (tagKind == 0 && (screen.fields.front().width != 2 || screen.fields.front().type == '_'))
        return fail("ScreenNoIndicatorField", "s", {path});
    // The directive part.
    for (++at; at < lines.size(); ++at) {
        const std::u32string& line = lines[at];
        // Empty lines and lines that begin with ! carry nothing. If the file has no ### line, the
        // layout part has used up all lines and no directive is read.
        if (line.empty() || line[0] == U'!')
            continue;
        // The directive letter and the one character after it are dropped, so "F abc" leaves
        // "abc".
        const std::u32string data = line.size() > 2 ? line.substr(2) : std::u32string();
        const std::string data8 = EncodeUtf8(data);
        switch (line[0]) {
            case U'V':
                if (!offline)
                    screen.checkAfterOk = true;
                break;
            case U'^': {
                // Gives a label its text and, after a double percent sign, the name of a value
                // table: "^3=Language%%LNG" sets the text Language and the table LNG on label 3.
                // The search for = runs from the end, so the text starts after the last one.
                const std::size_t equals = line.rfind(U'=');
                if (equals == std::u32string::npos)
                    break;
                long number = 0;
                for (std::size_t i = 1; i < equals && IsDigit(line[i]); ++i)
                    number = std::min<long>(number * 10 + (line[i] - U'0'), 100000);
                std::u32string labelText = line.substr(equals + 1);
                std::string table;
                const std::size_t percent = labelText.rfind(U'%');
                if (percent != std::u32string::npos && percent > 0 && labelText[percent - 1] == U'%') {
                    table = EncodeUtf8(labelText.substr(percent + 1));
                    if (table.size() > ScreenDefinition::kMaxTable)
                        return wrong(line[0]);
                    labelText.resize(percent - 1);
                }
                // The first label with this number gets the text; a number that the layout lacks
                // is ignored.
                for (FormLabel& label : screen.labels)
                    if (label.number == number) {
                        label.text = labelText;
                        label.table = table;
                        break;
                    }
                break;
            }
            case U'F':
                if (tagKind != 0)
                    return wrong(line[0]);
                // There must be one code for each field except the first, which holds the
                // indicators: four fields need three codes.
                if (data.size() + 1 != screen.fields.size())
                    return fail("ScreenWrongNumberOfFields", "s d d s",
                                {path, static_cast<int>(screen.fields.size()) - 1, static_cast<int>(data8.size()),
                                 EncodeUtf8(line)});
                screen.hasF = true;
                screen.fCodes.assign(data.begin(), data.end());
                break;
            case U'D':
                if (tagKind != 10 && tagKind != 11)
                    return wrong(line[0]);
                screen.hasD = true;
                screen.defaultValue = data;
                break;
            case U'S': {
                if (tagKind != 10)
                    return wrong(line[0]);
                // Reads pairs of a code and a size in brackets: "a(3) b(5)" gives a with 3 and b
                // with 5. A later S line replaces an earlier one, and a malformed line leaves no
                // codes, which the check for kind 10 below then reports.
                screen.sCodes.clear();
                std::size_t i = 0;
                bool valid = true;
                while (i < data.size() && valid) {
                    if (data[i] == U' ') {
                        ++i;
                        continue;
                    }
                    const char32_t code = data[i];
                    if (i + 2 >= data.size() || data[i + 1] != U'(' || !IsDigit(data[i + 2])) {
                        valid = false;
                        break;
                    }
                    std::size_t j = i + 2;
                    long size = 0;
                    while (j < data.size() && IsDigit(data[j])) size = std::min<long>(size * 10 + (data[j++] - U'0'), 100000);
                    if (j >= data.size() || data[j] != U')') {
                        valid = false;
                        break;
                    }
                    if (static_cast<int>(screen.sCodes.size()) >= ScreenDefinition::kMaxCodes)
                        return wrong(line[0]);
                    screen.sCodes.emplace_back(code, static_cast<int>(size));
                    i = j + 1;
                }
                screen.hasS = valid && !screen.sCodes.empty();
                if (!valid)
                    screen.sCodes.clear();
                break;
            }
            default:
                return wrong(line[0]);
        }
    }
    if (tagKind == 0 && !screen.hasF)
        return fail("ScreenNoSubfieldLine", "s", {path});
    if (tagKind == 10) {
        if (!screen.hasS)
            return fail("ScreenNoFixSubSizeLine", "s", {path});
        // Sizes and field widths divide the same string in two ways, so their sums must agree:
        // a(3) and b(5) fit fields of 2 and 6, but not of 2 and 5. TakeRecordValues and WriteBack
        // depend on this.
        int sum = 0;
        for (const auto& [code, size] : screen.sCodes) sum += size;
        if (sum != screen.TotalWidth())
            return fail("ScreenWrongSizeOfFixFields", "s d d", {path, sum, screen.TotalWidth()});
    }
    // The F line was checked to hold one code fewer than there are fields, hence the shift by one.
    if (tagKind == 0)
        for (std::size_t i = 1; i < screen.fields.size(); ++i) screen.fields[i].code = screen.fCodes[i - 1];
    // A field without a label keeps number 0 and gets no table, even if some label is numbered 0.
    for (FormField& field : screen.fields)
        for (const FormLabel& label : screen.labels)
            if (label.number == field.label && field.label != 0) {
                field.table = label.table;
                break;
            }
    return true;
}

// --- the form -------------------------------------------------------------------------------------

void RecordFieldForm::SetFormFormatRunner(FormFormatRunner runner) {
    FormFormat() = std::move(runner);
}

void RecordFieldForm::SetValueListRunner(ValueListRunner runner) {
    ValueList() = std::move(runner);
}

// The comma expression registers the pane templates before the base constructor receives
// kTemplate.
RecordFieldForm::RecordFieldForm() : ABaseFormView("RecordFieldForm", (RegisterEditorPaneTemplates(), kTemplate)) {
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    // The separator (98) is one of the template's shades, which the form registers itself.
    std::string value;
    ReadProgramSetting("Form", "GridSizeX", "9", value, 5, 1, 0);
    // Text that is no number reads as 0 and is raised to 1, so a bad setting cannot give a grid of
    // no size.
    gridX_ = std::clamp(std::atoi(value.c_str()), 1, 100);
    ReadProgramSetting("Form", "GridSizeY", "16", value, 5, 1, 0);
    gridY_ = std::clamp(std::atoi(value.c_str()), 1, 100);
    ReadCommonSetting("Main", "CombinedCharSupported", "N", value, 10, 1, 0);
    complexScript_ = !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

// The child controls are taken down here, while the form that is their parent still stands.
RecordFieldForm::~RecordFieldForm() {
    *alive_ = false;
    DestroyForm();
}

const win::MessageMap& RecordFieldForm::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &RecordFieldForm::OnSizeMessage),
                                      win::MapMessage(win::msg::VScroll, &RecordFieldForm::OnVScrollMessage),
                                      win::MapMessage(win::msg::LanguageChanged, &RecordFieldForm::OnLanguageMessage),
                                      win::MapMessage(kKeyboardTextMessage, &RecordFieldForm::OnKeyboardText),
                                      win::MapMessage(win::msg::EditFocusPassed, &RecordFieldForm::OnFieldFocus),
                                      win::MapMessage(win::msg::MouseFocus, &RecordFieldForm::OnGreyCaret)}};
    return map;
}

void RecordFieldForm::AddToResizer() {
    Resizer().AddControl(Child(win::cmd::Ok), 6, win::cmd::Ok);
    Resizer().AddControl(Child(win::cmd::Cancel), 6, win::cmd::Cancel);
    Resizer().AddControl(Child(kSeparator), 14, kSeparator);
}

// Returns the form to its empty state, also between two records. focusedField_ goes back to -1
// together with the edits it indexes, and without copy_ a later OK does nothing.
void RecordFieldForm::DestroyForm() {
    edits_.clear();
    focusedField_ = -1;
    frames_.clear();
    buttons_.clear();
    labels_.clear();
    screen_ = ScreenDefinition();
    copy_.reset();
}

win::Window* RecordFieldForm::FieldControl(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < edits_.size() ? edits_[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

// Null also stands for a field that has no button, not just for an index out of range.
win::Window* RecordFieldForm::ValueButton(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < buttons_.size()
               ? buttons_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

win::Window* RecordFieldForm::LabelControl(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < labels_.size() ? labels_[static_cast<std::size_t>(index)].get()
                                                                         : nullptr;
}

// Takes the first candidate that can be read, so a file for the exact indicators wins over a
// general one. The library name becomes part of the path and must first pass as a plain key. copy_
// must be set before the call. Without a text table the language is eng.
bool RecordFieldForm::FindScreenFile(std::string& path, std::string& text) const {
    std::string directory;
    const std::string base = copy_->Db();
    if (!IsPlainFileKey(base) || !MakeProfileProgramPath(directory, {"libs", base, "tab", ""}))
        return false;
    std::string language = "eng";
    if (TextTable* texts = GetTextTable())
        language = texts->Language();
    const int start = copy_->FieldStart();
    std::string key = copy_->EntryCount() > 0 ? copy_->Entry(start).TagText() : std::string();
    for (const std::string& name : ScreenFileNames(key, suffix_, language)) {
        const std::string candidate = directory + name;
        if (auto bytes = platform::ReadFile(candidate)) {
            path = candidate;
            text = std::move(*bytes);
            return true;
        }
    }
    return false;
}

// Rebuilds the form from scratch for the field that FieldStart finds. Returns 1 when the form is
// up, and 0 without a record, a form character or a usable screen file. The target is kept as a
// plain pointer and must live as long as OK can be pressed.
int RecordFieldForm::ShowDocumentScreen(CatalogDocument* target) {
    if (expand_ != nullptr)
        expand_->NotifyDocument('M', nullptr, 1);
    DestroyForm();
    if (target == nullptr || target->EntryCount() == 0)
        return 0;
    copy_ = std::make_unique<CatalogDocument>(this);
    copy_->Copy(target);
    target_ = target;
    const int start = copy_->FieldStart();
    const DocumentEntry& lead = copy_->Entry(start);
    tag_ = lead.Tag3();
    suffix_ = copy_->Fmt();
    formCharacter_ = 0;
    // For these two tags the form character replaces the record format as file suffix: a text that
    // begins with "a" gives "A". If the text is empty or begins with a blank, the runner is asked,
    // and a 0 from it ends the attempt.
    if (tag_ == "006" || tag_ == "007") {
        if (!lead.text.empty() && lead.text.front() != U' ') {
            formCharacter_ = lead.text.front();
        } else {
            const std::weak_ptr<bool> alive = alive_;
            formCharacter_ = FormFormat() ? FormFormat()(this, copy_->Db(), tag_) : 0;
            if (alive.expired() || formCharacter_ == 0)
                return 0;
        }
        if (formCharacter_ < 0x80)
            suffix_ = std::string(1, static_cast<char>(std::toupper(static_cast<int>(formCharacter_))));
        else
            suffix_ = EncodeUtf8(std::u32string(1, formCharacter_));
    }
    // Two flags make up the kind: 0 for ordinary subfields, 1 for a control field, 10 for fixed
    // positions spread over subfields, 11 for fixed positions in one text. Without tables, kind 0
    // is assumed.
    tagKind_ = 0;
    if (const CatalogTables* tables = GetCatalogTables()) {
        const TagInfo& info = tables->GetTagInfo(lead.TagText(), copy_->Db());
        tagKind_ = 10 * (info.formOnly == 'Y' ? 1 : 0) + (info.control == 'Y' ? 1 : 0);
    }
    std::string text;
    if (!FindScreenFile(path_, text)) {
        ShowMessage(this, "ScreenCanNotOpenFile", "s s", {tag_, suffix_});
        DestroyForm();
        return 0;
    }
    const CatalogTables* tables = GetCatalogTables();
    ScreenError error;
    if (!ReadScreenDefinition(text, path_, tagKind_, tables != nullptr && tables->OffLine(), screen_, error)) {
        ShowMessage(this, error.key, error.signature, error.args);
        DestroyForm();
        return 0;
    }
    // The values come first, because the controls take their text and length limit from them.
    TakeRecordValues();
    CreateFieldControls();
    // A form taller than its pane scrolls down to its last line; never sideways.
    ScrollToPosition({0, 0});
    SetScrollRange({1, ScrollHeight()});
    if (Child(win::cmd::Ok) != nullptr)
        PlaceControls();
    if (expand_ != nullptr) {
        expand_->ShowTagHelpTab();
        expand_->NotifyDocument('T', copy_.get(), 1);
    }
    return 1;
}

void RecordFieldForm::TakeRecordValues() {
    const int start = copy_->FieldStart();
    const int end = copy_->FieldEndOf(start);
    const CatalogTables* tables = GetCatalogTables();
    const LibraryTables* library = tables != nullptr ? tables->FindTables(copy_->Db()) : nullptr;
    // The cast through unsigned char keeps a value above 0x7F from becoming a huge code point
    // where char is signed. Without library tables the hyphen is the fill character.
    const char32_t fill = library != nullptr ? static_cast<char32_t>(static_cast<unsigned char>(library->blankCharacter)) : U'-';
    // Deals one string out over the fields in layout order: widths 3 and 2 turn "abcde" into "abc"
    // and "de". Fields past the end of the string become blank.
    auto spread = [&](std::u32string whole) {
        std::size_t at = 0;
        for (FormField& f : screen_.fields) {
            f.value = Fitted(at < whole.size() ? whole.substr(at, static_cast<std::size_t>(f.width)) : std::u32string(), f.width);
            at += static_cast<std::size_t>(f.width);
        }
    };
    // Fill characters are shown as blanks, and WriteBack turns blanks into fill characters again.
    // One that belongs to the text itself cannot be told apart and is shown as a blank too.
    auto unfill = [&](std::u32string s) {
        std::replace(s.begin(), s.end(), fill, U' ');
        return s;
    };
    if (tagKind_ == 0) {
        const DocumentEntry& lead = copy_->Entry(start);
        screen_.fields.front().value = std::u32string{lead.tag[3], lead.tag[4]};
        for (int e = start; e < end; ++e) {
            const DocumentEntry& entry = copy_->Entry(e);
            for (std::size_t i = 1; i < screen_.fields.size(); ++i) {
                FormField& f = screen_.fields[i];
                // An entry goes to the first field with its code that is still free, so repeated
                // subfields fill repeated fields in order. With two fields for code a, a third
                // entry a finds none and stays out of the form.
                if (f.code == entry.code && f.entryOffset < 0) {
                    // A subfield longer than its form field is kept: OK refuses the form.
                    f.value = entry.text.size() > static_cast<std::size_t>(f.width) ? entry.text : Fitted(entry.text, f.width);
                    // Counted from the field's first entry. WriteBack deletes the entries noted
                    // here; a negative offset means that the field was filled from none.
                    f.entryOffset = e - start;
                    break;
                }
            }
        }
    } else {
        const int total = screen_.TotalWidth();
        std::u32string current(static_cast<std::size_t>(total), U' ');
        if (tagKind_ == 10) {
            for (int e = start; e < end; ++e) {
                const DocumentEntry& entry = copy_->Entry(e);
                int offset = 0;
                // A piece belongs at the sum of the sizes before it: with a(3) and b(5), the text
                // of b goes to position 3. The parser has made sure that the sizes add up to
                // total, so the replacement stays inside the string.
                for (const auto& [code, size] : screen_.sCodes) {
                    if (code == entry.code) {
                        const std::u32string piece = Fitted(entry.text.substr(0, static_cast<std::size_t>(size)), size);
                        current.replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(size), piece);
                        break;
                    }
                    offset += size;
                }
            }
        } else {
            current = Fitted(copy_->Entry(start).text.substr(0, static_cast<std::size_t>(total)), total);
        }
        current = unfill(current);
        // The default from the D line applies only when the whole field is blank; a partly filled
        // one keeps its blanks.
        const bool blank = std::all_of(current.begin(), current.end(), [](char32_t c) { return c == U' '; });
        spread(blank ? unfill(Fitted(screen_.defaultValue, total)) : current);
        // The character that chose the screen file is also put into the first position, over
        // whatever the default has there, so a choice made through the runner shows up in the
        // form.
        if ((tag_ == "006" || tag_ == "007") && formCharacter_ != 0 && !screen_.fields.front().value.empty())
            screen_.fields.front().value[0] = formCharacter_;
    }
}

// Makes one edit per field, a button where a visible field has a value table, and a static for
// each label with text. Ids and vector places advance even where nothing is made, so an id minus
// kFirstButton is the field's index, as OnValueButton expects.
void RecordFieldForm::CreateFieldControls() {
    int editId = kFirstEdit, buttonId = kFirstButton, labelId = kFirstLabel;
    for (const FormField& f : screen_.fields) {
        std::u32string shown = f.value;
        while (!shown.empty() && shown.back() == U' ') shown.pop_back();
        // A value longer than its field raises the limit, so the edit can hold it whole and
        // TakeForm sees its true length and refuses it.
        const int limit = std::max(f.width, static_cast<int>(f.value.size()));
        std::unique_ptr<win::Window> edit;
        if (complexScript_) {
            // The toolkit's edit shapes complex scripts; its font follows the text.
            std::uint32_t style = win::style::Child | win::style::Visible | win::style::Border |
                                  win::style::TabStop | win::style::EditAutoHScroll;
            if (f.type == '$')
                style |= win::style::EditReadOnly;
            auto fontEdit = std::make_unique<AFontEdit>(this, editId, limit);
            fontEdit->Create("edit", EncodeUtf8(shown), style, {0, 0, 10, 10}, this, editId);
            fontEdit->SetFont(WindowFont());
            fontEdit->Setup();
            edit = std::move(fontEdit);
        } else {
            // Drawn character by character, in the fonts font.ini names for each.
            // Made at its full size: the text it scrolls to is laid out for that width.
            const int top = (gridY_ + 5) * (f.row - 1);
            // Rows stand five pixels apart and ten are added to the width: on a grid of 9 by 16,
            // row 3, column 4 and run 8 give top 42, left 36 and right 118.
            const win::Rect rect{gridX_ * f.column, top, gridX_ * (f.column + f.run) + 10, top + gridY_};
            // It draws no frame of its own: a sunken frame lies under it.
            auto frame = std::make_unique<win::Static>();
            frame->Create("static", "", win::style::Child | win::style::Visible | win::style::Border,
                          {rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1}, this, -1);
            if (f.type == '&')
                frame->Show(false);
            // edits_ has not grown yet, so its size is the index of the field being made, the key
            // that PlaceControls looks up.
            frames_[edits_.size()] = std::move(frame);
            auto unicodeEdit = std::make_unique<AUnicodeEdit>(this, editId, EncodeUtf8(shown).c_str(), limit, false,
                                                              f.type == '$');
            unicodeEdit->Create(unicodeEdit->GetWindowClassName(), "",
                                win::style::Child | win::style::Visible | win::style::Border | win::style::TabStop,
                                rect, this, editId);
            unicodeEdit->SetupControl(*this);
            edit = std::move(unicodeEdit);
        }
        ++editId;
        if (f.type == '&')
            edit->Show(false);
        edits_.push_back(std::move(edit));
        std::unique_ptr<win::Window> button;
        if (!f.table.empty() && f.type != '&') {
            button = std::make_unique<win::Button>();
            button->Create("button", "...", win::style::Child | win::style::Visible | win::style::PushButton,
                           {0, 0, 17, gridY_}, this, buttonId);
        }
        ++buttonId;
        buttons_.push_back(std::move(button));
    }
    for (const FormLabel& l : screen_.labels) {
        std::unique_ptr<win::Window> label;
        if (!l.text.empty()) {
            label = std::make_unique<win::Static>();
            label->Create("static", EncodeUtf8(l.text), win::style::Child | win::style::Visible | 0xB,
                          {0, 0, 10, 10}, this, labelId);
            label->SetFont(WindowFont());
        }
        ++labelId;
        labels_.push_back(std::move(label));
    }
    FocusFirstField();
}

// Read-only and hidden fields are passed over, so typing can start at once.
void RecordFieldForm::FocusFirstField() {
    for (std::size_t i = 0; i < screen_.fields.size() && i < edits_.size(); ++i)
        if (screen_.fields[i].type == '_') {
            edits_[i]->SetFocus();
            return;
        }
}

// Leaves room under the rows for one more row and a scroll bar: 10 lines on a grid of 16 give 210
// + 16 + 4 + 16 = 246.
int RecordFieldForm::ScrollHeight() const {
    constexpr int kScrollBarHeight = 16;
    return screen_.layoutLines * (gridY_ + 5) + gridY_ + 4 + kScrollBarHeight;
}

LResult RecordFieldForm::OnVScrollMessage(WParam, LParam) {
    HideBubbleMessage();
    // The default handling must run first, because PlaceControls reads the scroll position that
    // results from it.
    const LResult r = Default();
    // OK, Cancel and the separator stay at the top of what is shown.
    if (Child(win::cmd::Ok) != nullptr)
        PlaceControls();
    return r;
}

// Works everything out from the client area, scroll position and grid, so it can simply be run
// again after a change. OK, Cancel and the separator ignore the scroll position, while labels and
// fields move with it. edits_, buttons_ and labels_ must already match screen_, as
// CreateFieldControls leaves them.
void RecordFieldForm::PlaceControls() {
    win::Window* ok = Child(win::cmd::Ok);
    win::Window* cancel = Child(win::cmd::Cancel);
    win::Window* separator = Child(kSeparator);
    if (ok == nullptr || cancel == nullptr)
        return;
    const win::Rect client = ClientRect();
    // Right to left, the form is laid out as its mirror image.
    const bool mirrored = LanguageDirection() == 'R';
    auto place = [&](win::Window& window, win::Rect r) {
        // Left and right change places: in a client area from 0 to 400, a rectangle from 10 to 60
        // lands at 340 to 390.
        if (mirrored)
            r = {client.right - (r.right - client.left), r.top, client.right - (r.left - client.left), r.bottom};
        window.Move(r);
    };
    const win::Rect cancelRect = cancel->WindowRect();
    const int w = cancelRect.Width(), h = cancelRect.Height();
    constexpr int kScrollBar = 16;
    // Room for a scroll bar and a margin of 10 stays free at the right edge: a client 400 wide
    // with buttons of 75 gives x 299 and the separator at 286.
    const int x = client.right - w - kScrollBar - 10;
    place(*ok, {x, client.top + 10, x + w, client.top + 10 + h});
    place(*cancel, {x, client.top + 15 + h, x + w, client.top + 15 + 2 * h});
    const int separatorX = x - 10 - 3;
    if (separator != nullptr)
        place(*separator, {separatorX, client.top + 5, separatorX + 3, client.bottom - 5});
    // The fields and labels stand where the scrolled content puts them.
    const int shown = ScrollPosition().y;
    for (const FormLabel* l = screen_.labels.data(); l != screen_.labels.data() + screen_.labels.size(); ++l) {
        win::Window* label = labels_[static_cast<std::size_t>(l - screen_.labels.data())].get();
        if (label != nullptr)
            place(*label, {gridX_ * l->column, (gridY_ + 5) * (l->row - 1) - shown, gridX_ * (l->column + l->run),
                           (gridY_ + 5) * (l->row - 1) + gridY_ - shown});
    }
    int lastButtonRight = -1;
    for (std::size_t i = 0; i < screen_.fields.size(); ++i) {
        const FormField& f = screen_.fields[i];
        int left = gridX_ * f.column;
        // A field with a button that shares its label with the field before it starts five pixels
        // after the last button, not at its own column, so that the pieces of one label line up
        // without overlapping.
        if (buttons_[i] != nullptr && i > 0 && screen_.fields[i - 1].label == f.label && lastButtonRight >= 0)
            left = lastButtonRight + 5;
        const int top = (gridY_ + 5) * (f.row - 1) - shown;
        // The drawn run sets the width, unless the separator comes first; the minimum of 10 is
        // applied where the width is used. On a grid of 9, a run of 8 gives 82.
        const int width = std::min(separatorX - (gridX_ * f.column + 5), gridX_ * f.run) + 10;
        place(*edits_[i], {left, top, left + std::max(width, 10), top + gridY_});
        if (const auto frame = frames_.find(i); frame != frames_.end())
            place(*frame->second, {left - 1, top - 1, left + std::max(width, 10) + 1, top + gridY_ + 1});
        if (buttons_[i] != nullptr) {
            const int bx = left + std::max(width, 10) + 1;
            place(*buttons_[i], {bx, top, bx + 17, top + gridY_});
            lastButtonRight = bx + 17;
        }
    }
}

LResult RecordFieldForm::OnLanguageMessage(WParam w, LParam l) {
    const LResult r = ABaseFormView::OnLanguageChanged(w, l);
    // The fields made from the screen file follow the form's direction.
    if (Child(win::cmd::Ok) != nullptr)
        PlaceControls();
    return r;
}

LResult RecordFieldForm::OnSizeMessage(WParam, LParam) {
    const LResult r = Default();
    if (Child(win::cmd::Ok) != nullptr)
        PlaceControls();
    return r;
}

// The drawn edit is asked through its own GetText, other edits through the window text. A missing
// control reads as empty.
std::string RecordFieldForm::FieldValue(int index) const {
    const win::Window* edit = FieldControl(index);
    if (const auto* unicode = dynamic_cast<const AUnicodeEdit*>(edit))
        return unicode->GetText();
    return edit != nullptr ? edit->Text() : std::string();
}

void RecordFieldForm::SetFieldValue(int index, const std::string& text) {
    win::Window* edit = FieldControl(index);
    if (auto* unicode = dynamic_cast<AUnicodeEdit*>(edit))
        unicode->SetText(text);
    else if (edit != nullptr)
        edit->SetText(text);
}

std::u32string RecordFieldForm::FieldText(int index) const {
    return DecodeUtf8(FieldValue(index));
}

// Returns 1 when the record has been taken over, 0 when the form is refused or cannot be taken,
// and -1 when CheckField gives a negative result. A disabled or hidden OK button blocks the call
// as well.
int RecordFieldForm::TakeForm() {
    win::Window* ok = Child(win::cmd::Ok);
    if (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible() || !copy_ || target_ == nullptr)
        return 0;
    // Fields are read whole; one longer than its place would be cut on the way
    // back, and a form that loses text is refused instead.
    for (std::size_t i = 0; i < screen_.fields.size(); ++i) {
        FormField& f = screen_.fields[i];
        std::u32string text = FieldText(static_cast<int>(i));
        // Both sides count code points: "abcd" in a field of width 3 is refused, and the message
        // numbers the fields from 1. Nothing has been written to copy_ by this pass yet.
        if (text.size() > static_cast<std::size_t>(f.width)) {
            ShowMessage(this, "ScreenFieldTooLong", "d d", {static_cast<int>(i) + 1, f.width});
            if (win::Window* edit = FieldControl(static_cast<int>(i)))
                edit->SetFocus();
            return 0;
        }
        f.value = Fitted(std::move(text), f.width);
    }
    // The check below works on copy_, so the new values must be in it first.
    WriteBack();
    if (screen_.checkAfterOk) {
        const std::weak_ptr<bool> alive = alive_;
        const int errors = copy_->CheckField();
        if (alive.expired())
            return 0;
        if (errors < 0)
            return -1;
        if (expand_ != nullptr) {
            expand_->ShowMessagesTab();
            expand_->NotifyDocument('M', copy_.get(), 1);
        }
        // Errors found by the check do not forbid the change: the answer 1 still lets it through
        // to the record.
        if (errors > 0 && ShowMessage(this, "ScreenCheckWarnings", "") != 1)
            return 0;
        if (alive.expired())
            return 0;
    }
    // The record changes here for the first time. close_ comes last, with 1 where OnCancel passes
    // 0.
    target_->Copy(copy_.get());
    if (close_)
        close_(*this, 1);
    return 1;
}

// The reverse of TakeRecordValues. Kind 0 replaces the entries that filled form fields, kind 11
// rewrites one text, and kind 10 cuts the joined text into one subfield per size.
void RecordFieldForm::WriteBack() {
    const int start = copy_->FieldStart();
    const CatalogTables* tables = GetCatalogTables();
    const LibraryTables* library = tables != nullptr ? tables->FindTables(copy_->Db()) : nullptr;
    const char32_t fill = library != nullptr ? static_cast<char32_t>(static_cast<unsigned char>(library->blankCharacter)) : U'-';
    auto trimmed = [](std::u32string s) {
        while (!s.empty() && s.back() == U' ') s.pop_back();
        return s;
    };
    // This is a copy, not a reference: the entry may be deleted below, and its tag and script are
    // needed after that.
    DocumentEntry lead = copy_->Entry(start);
    if (tagKind_ == 0) {
        // The entries that filled form fields go; the others stay after the new ones.
        std::vector<int> offsets;
        for (std::size_t i = 1; i < screen_.fields.size(); ++i)
            if (screen_.fields[i].entryOffset >= 0)
                offsets.push_back(screen_.fields[i].entryOffset);
        // Deleting from the highest offset down keeps the lower ones valid: with 0 and 2, entry 2
        // goes first; the other way round it would already have moved to 1.
        std::sort(offsets.rbegin(), offsets.rend());
        const bool leadReplaced = std::find(offsets.begin(), offsets.end(), 0) != offsets.end();
        for (int offset : offsets) copy_->DeleteEntry(start + offset);
        // An old first entry that filled no form field stays, behind whatever is inserted at
        // start, and so takes the continuation tag.
        if (!leadReplaced && start < copy_->EntryCount()) {
            DocumentEntry& old = copy_->MutableEntry(start);
            old.tag = kContinuationTag;
        }
        const std::u32string indicators = Fitted(screen_.fields.front().value, 2);
        int at = start;
        bool first = true;
        for (std::size_t i = 1; i < screen_.fields.size(); ++i) {
            const std::u32string value = trimmed(screen_.fields[i].value);
            // A field no one filled adds no subfield.
            if (value.empty())
                continue;
            DocumentEntry entry;
            entry.script = lead.script;
            // The first entry written carries the tag with the form's indicators; the later ones
            // continue it.
            if (first) {
                entry.tag = lead.tag;
                entry.tag[3] = indicators[0];
                entry.tag[4] = indicators[1];
            } else {
                entry.tag = kContinuationTag;
            }
            entry.code = screen_.fields[i].code;
            entry.SetText(value);
            copy_->InsertEntry(entry, at++);
            first = false;
        }
        copy_->cursorEntry = start;
        copy_->cursorColumn = DocumentEntry::kTextColumn;
        return;
    }
    std::u32string whole;
    // Fields are joined at full width, so each value keeps its position: "a" in width 3 and "b" in
    // width 2 give "a--b-" when the fill character is a hyphen.
    for (const FormField& f : screen_.fields) whole += Fitted(f.value, f.width);
    std::replace(whole.begin(), whole.end(), U' ', fill);
    if (tagKind_ == 11) {
        copy_->MutableEntry(start).SetText(whole);
        return;
    }
    // Kind 10: the field's pieces by the sizes, one subfield each.
    const int end = copy_->FieldEndOf(start);
    // The first entry is kept for its tag and script. The others are removed from the end, so the
    // indexes still to come stay valid.
    for (int e = end - 1; e > start; --e) copy_->DeleteEntry(e);
    std::size_t at = 0;
    int index = start;
    for (std::size_t k = 0; k < screen_.sCodes.size(); ++k) {
        const auto& [code, size] = screen_.sCodes[k];
        // The min keeps substr from throwing if the sizes run past the end of the text; the piece
        // is then empty.
        const std::u32string piece = whole.substr(std::min(at, whole.size()), static_cast<std::size_t>(size));
        at += static_cast<std::size_t>(size);
        if (k == 0) {
            DocumentEntry& first = copy_->MutableEntry(start);
            first.code = code;
            first.SetText(piece);
            continue;
        }
        DocumentEntry entry;
        entry.script = lead.script;
        entry.tag = kContinuationTag;
        entry.code = code;
        entry.SetText(piece);
        // The index is raised before the insertion, so a piece lands behind the one before it.
        copy_->InsertEntry(entry, ++index);
    }
}

// The contents of the edits are simply not carried over. As with OK, a disabled or hidden button
// blocks the call.
void RecordFieldForm::OnCancel() {
    win::Window* cancel = Child(win::cmd::Cancel);
    if (cancel == nullptr || !cancel->IsEnabled() || !cancel->IsVisible())
        return;
    if (close_)
        close_(*this, 0);
}

// The runner changes value in place and returns true if it is to be used. The form may be gone by
// then, so the weak pointer is tested before the edit is written.
void RecordFieldForm::OnValueButton(int id) {
    const int index = id - kFirstButton;
    if (index < 0 || static_cast<std::size_t>(index) >= screen_.fields.size() || !ValueList())
        return;
    const FormField& f = screen_.fields[static_cast<std::size_t>(index)];
    win::Window* edit = FieldControl(index);
    if (f.table.empty() || edit == nullptr)
        return;
    std::string value = FieldValue(index);
    if (value.size() > 2001)
        value.resize(2001);
    const std::weak_ptr<bool> alive = alive_;
    if (ValueList()(this, copy_ ? copy_->Db() : std::string(), f.table, value) && !alive.expired())
        SetFieldValue(index, value);
}

// --- the keyboard's text, focus and grey caret ------------------------------------------------

win::Window* RecordFieldForm::ShownFocusedEdit() const {
    // Index -1 yields no control, so a field not remembered, a destroyed window and a hidden one
    // all come out as null.
    win::Window* edit = FieldControl(focusedField_);
    return edit != nullptr && edit->IsWindow() && edit->IsVisible() ? edit : nullptr;
}

// Handle 0 forgets the field, while a window that is none of the form's edits leaves the last one
// remembered.
LResult RecordFieldForm::OnFieldFocus(WParam control, LParam) {
    if (control == 0) {
        focusedField_ = -1;
        return 0;
    }
    // Only the form's own field edits are remembered.
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (edits_[i] != nullptr && edits_[i]->IsWindow() &&
            edits_[i]->Handle() == static_cast<win::WindowHandle>(control)) {
            focusedField_ = static_cast<int>(i);
            break;
        }
    return 0;
}

// Types UTF-16 text into the remembered field. wParam points to the text and lParam limits its
// length in units; zero or less means up to the NUL. Returns 1 if at least one character went in.
LResult RecordFieldForm::OnKeyboardText(WParam wParam, LParam lParam) {
    const auto* text = reinterpret_cast<const char16_t*>(wParam);
    win::Window* edit = ShownFocusedEdit();
    // A read-only field takes no text, and the drawn edit would not refuse it itself.
    if (text == nullptr || *text == 0 || edit == nullptr ||
        screen_.fields[static_cast<std::size_t>(focusedField_)].type != '_')
        return 0;
    const std::size_t limit = lParam > 0 ? static_cast<std::size_t>(lParam) : std::u16string_view::npos;
    auto* unicode = dynamic_cast<AUnicodeEdit*>(edit);
    auto* font = dynamic_cast<AFontEdit*>(edit);
    if (unicode == nullptr && font == nullptr)
        return 0;
    // Typed character by character up to the field's length; the rest is refused
    // with one beep. The text is read no further than it is typed.
    bool typed = false;
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i) {
        char32_t ch = text[i];
        std::size_t units = 1;
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < limit && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // A surrogate pair makes one character: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        const std::u16string_view piece(text + i, units);
        // The loop adds the last step itself, so a pair moves on by two units in all.
        i += units - 1;
        // Lone surrogates and line controls are no characters of a field.
        if ((ch >= 0xD800 && ch <= 0xDFFF) || ch < 0x20)
            continue;
        if (unicode != nullptr) {
            // A full field still accepts a character while something is selected, since the new
            // character replaces the selection.
            if (unicode->GetTextLength() >= unicode->MaxLength() && unicode->SelectionStart() == unicode->SelectionEnd()) {
                win::MessageBeep(0);
                break;
            }
            unicode->InsertWideChar(piece);
        } else {
            int from = 0, to = 0;
            font->GetSel(from, to);
            // The limit counts characters, so the window's UTF-8 text is decoded before it is
            // measured.
            if (from == to &&
                static_cast<int>(DecodeUtf8(font->Text()).size()) >= font->LengthLimit()) {
                win::MessageBeep(0);
                break;
            }
            font->InsertCharacter(ch);
        }
        typed = true;
    }
    return typed ? 1 : 0;
}

LResult RecordFieldForm::OnGreyCaret(WParam wParam, LParam lParam) {
    if (win::Window* edit = ShownFocusedEdit())
        return edit->Send(win::msg::MouseFocus, wParam, lParam);
    return 0;
}

// Returns true for the clicks handled here, whatever TakeForm gives back; other commands go to the
// base. Ids from kFirstButton to 400 are taken for value buttons, and OnValueButton ignores those
// that have no field.
bool RecordFieldForm::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    if (code == win::notify::Clicked) {
        if (id == win::cmd::Ok) {
            TakeForm();
            return true;
        }
        if (id == win::cmd::Cancel) {
            OnCancel();
            return true;
        }
        if (id >= kFirstButton && id <= 400) {
            OnValueButton(id);
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::catalog

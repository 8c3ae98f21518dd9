/*
 * Gathers the texts of every module's language tables into one sorted list of distinct texts, lets
 * them be edited there and writes them back. Load reads the tables and Build passes each text to
 * Add, which folds it to a comparison form and either joins an existing entry or opens a new row.
 * Edit touches only the entry; Save copies changed entries into their table lines through
 * WriteBack and then has the marked tables written. Occurrences hold module and line indexes into
 * the loaded tables, so those must keep their order and size between Build and Save.
 */
#include "vorlaadm/languages/CommonDictionary.h"

#include <algorithm>

#include "picklists/StaffPermissionRules.h"
#include "platform/fs/Files.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"

namespace vorla::admin {

namespace {

// The largest of the field limits, so RowLimit can start from it and only go down.
constexpr int kLongestText = 500;

// Strips spaces and tabs at both ends; a text of nothing else gives an empty string, which Add
// then drops.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Takes off trailing spaces only, so a padded language code still gives the plain folder name in
// TableFilePath.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Only the first "&" goes: "a&&b" becomes "a&b".
std::string WithoutFirstAmpersand(std::string text) {
    const std::size_t amp = text.find('&');
    if (amp != std::string::npos)
        text.erase(amp, 1);
    return text;
}


// The one order used for the rows: Add's end checks, its binary search and QuickFindRow all depend
// on the same comparison.
bool Before(std::string_view a, std::string_view b) {
    // Bytes compare as unsigned characters: std::string's char_traits<char> does so.
    return a.compare(b) < 0;
}

// Position of a table kind in kSheetTables, which is also its slot in saveFlags; WriteBack sets
// the slot and Save tests it, so both must come through here. A kind not in the list falls to slot
// 0.
std::size_t SheetIndex(TableKind kind) {
    for (std::size_t i = 0; i < kSheetTables.size(); ++i)
        if (kSheetTables[i] == kind)
            return i;
    return 0;
}

std::string TableFilePath(const std::string& module, const std::string& code, TableKind kind) {
    std::string directory = ModuleTableDirectory(module) + TrimRight(code);
    return directory + vorla::platform::kPathSeparator + TableFileName(kind);
}

}  // namespace

// The switch has no default, so the return after it only serves a value outside the enumeration.
int DictionaryFieldLimit(DictionaryField field) {
    switch (field) {
        case DictionaryField::ErrorCaption:
        case DictionaryField::MessageTitle:
        case DictionaryField::TabColCaption: return 20;
        case DictionaryField::ErrorText: return kLongestText;
        case DictionaryField::MonthShort: return 3;
        case DictionaryField::MonthFull: return 15;
        case DictionaryField::Text:
        case DictionaryField::MessageText: return 255;
    }
    return 255;
}

// Text and TabColCaption have no word of their own and end in the empty default.
const char* DictionaryKindWord(DictionaryField field) {
    switch (field) {
        case DictionaryField::ErrorCaption: return "Caption";
        case DictionaryField::ErrorText:
        case DictionaryField::MessageText: return "Message";
        case DictionaryField::MessageTitle: return "Title";
        case DictionaryField::MonthShort: return "Short";
        case DictionaryField::MonthFull: return "Full";
        default: return "";
    }
}

// EncodeTableText reports whether the page could hold the text; on failure the input comes back
// unchanged rather than a partial encoding.
std::string DictionaryBytes(std::string_view text) {
    std::string bytes;
    return EncodeTableText(text, bytes) ? bytes : std::string(text);
}

// Folds first and encodes afterwards, so a byte position taken in the result counts encoded bytes.
std::string FoldedDictionaryBytes(std::string_view text) {
    return DictionaryBytes(picklists::FoldCaseUnlessExact(text, false));
}

// The appended position keeps texts with different shortcut letters apart: "&Save" gives "save0",
// "Sa&ve" gives "save2" and plain "SAVE" gives "save". Texts that differ only in case share a
// form, hence a row, so an edit of that row replaces all their spellings.
std::string NormalizeDictionaryText(std::string_view text) {
    std::string form = FoldedDictionaryBytes(text);
    const std::size_t amp = form.find('&');
    if (amp != std::string::npos) {
        form.erase(amp, 1);
        form += std::to_string(amp);
    }
    return form;
}

bool CommonDictionary::Load(const std::vector<std::string>& modules, const std::string& code,
                            const std::atomic<bool>* stop, const std::function<void(int)>& progress) {
    modules_ = modules;
    code_ = code;
    // Starts from empty tables, so edits not saved from an earlier Load are lost here.
    tables_.assign(modules_.size(), SheetTables{});
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        if (stop != nullptr && stop->load())
            return false;
        // Month.dat and Tab_col.dat come from the first module of the list, whatever its name.
        LoadSheetTables(modules_[i], code_, tables_[i], i == 0);
    }
    if (progress)
        progress(2);
    // With three modules progress hears 2 after the reading, then 3, 4 and 5 from Build. Build
    // returns nothing when stopped, so the flag is looked at once more for the result; after a
    // stop the entries are incomplete.
    Build(stop, progress);
    return stop == nullptr || !stop->load();
}

// Empties the three lists together, since they index each other, and refills them from tables_.
// The order of the Add calls matters: the first text to reach a form gives the entry its spelling
// and kind word.
void CommonDictionary::Build(const std::atomic<bool>* stop, const std::function<void(int)>& progress) {
    entries_.clear();
    rows_.clear();
    forms_.clear();
    for (std::size_t m = 0; m < tables_.size(); ++m) {
        const ModuleTables& t = tables_[m].tables;
        const std::string name = m < modules_.size() ? modules_[m] : std::string();
        // Fills what all texts of a line have in common; number, flag and field are set
        // afterwards.
        const auto occurrence = [&](TableKind kind, std::size_t line, std::string key) {
            DictionaryOccurrence o;
            o.module = m;
            o.table = kind;
            o.line = line;
            o.file = TableFilePath(name, code_, kind);
            o.key = std::move(key);
            return o;
        };
        for (std::size_t i = 0; i < t.error.size(); ++i) {
            DictionaryOccurrence o = occurrence(TableKind::Error, i, t.error[i].key);
            o.errorNumber = t.error[i].number;
            o.flag = t.error[i].flag;
            // Add takes the occurrence by value, so setting the field for the title leaves this
            // one fit for the second call.
            Add(t.error[i].title, DictionaryField::ErrorCaption, o);
            Add(t.error[i].text, DictionaryField::ErrorText, o);
        }
        const auto texts = [&](TableKind kind, const std::vector<TextTableEntry>& lines) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Leaves this table only; the later calls stop at their first line in the same
                // way, and the check at the end of the module ends the build.
                if (stop != nullptr && stop->load())
                    return;
                DictionaryOccurrence o = occurrence(kind, i, lines[i].key);
                o.flag = lines[i].flag;
                Add(lines[i].text, DictionaryField::Text, o);
            }
        };
        texts(TableKind::Hint, t.hint);
        texts(TableKind::Menu, t.menu);
        for (std::size_t i = 0; i < t.message.size(); ++i) {
            DictionaryOccurrence o = occurrence(TableKind::Message, i, t.message[i].key);
            o.flag = t.message[i].flag;
            Add(t.message[i].title, DictionaryField::MessageTitle, o);
            Add(t.message[i].text, DictionaryField::MessageText, o);
        }
        for (std::size_t i = 0; i < t.month.size(); ++i) {
            DictionaryOccurrence o = occurrence(TableKind::Month, i, t.month[i].number);
            o.flag = t.month[i].flag;
            Add(t.month[i].abbreviation, DictionaryField::MonthShort, o);
            Add(t.month[i].text, DictionaryField::MonthFull, o);
        }
        texts(TableKind::StatusBr, t.statusBar);
        for (std::size_t i = 0; i < t.tabCol.size(); ++i) {
            DictionaryOccurrence o = occurrence(TableKind::TabCol, i, t.tabCol[i].key);
            // A negative first number means there is none and is kept as an empty string.
            o.columnNumber = t.tabCol[i].firstNumber >= 0 ? std::to_string(t.tabCol[i].firstNumber) : std::string();
            o.flag = t.tabCol[i].flag;
            Add(t.tabCol[i].title, DictionaryField::TabColCaption, o);
        }
        texts(TableKind::Window, t.window);
        if (stop != nullptr && stop->load())
            return;
        if (progress)
            progress(static_cast<int>(m) + 3);
    }
}

// Keeps forms_ sorted without duplicates, with rows_ parallel to it: row r has form forms_[r] and
// entry entries_[rows_[r]].
void CommonDictionary::Add(const std::string& raw, DictionaryField field, DictionaryOccurrence occurrence) {
    // A trimmed copy: the table line keeps its bytes until an edit reaches it.
    std::string text = Trimmed(raw);
    if (text.empty())
        return;
    occurrence.field = field;
    std::string form = NormalizeDictionaryText(text);
    std::size_t at = 0;
    // The two ends are tried first, which spares the search when texts arrive in order. Past both
    // checks the form lies within the list, so the search finds its equal or the row to insert
    // before.
    if (forms_.empty() || Before(form, forms_.front())) {
        at = 0;
    } else if (Before(forms_.back(), form)) {
        at = forms_.size();
    } else {
        at = static_cast<std::size_t>(std::lower_bound(forms_.begin(), forms_.end(), form, [](const std::string& a, const std::string& b) {
                                          return Before(a, b);
                                      }) -
                                      forms_.begin());
        if (at < forms_.size() && forms_[at] == form) {
            // A known form gains only an occurrence; the entry keeps the text and kind of its
            // first one.
            entries_[rows_[at]].occurrences.push_back(std::move(occurrence));
            return;
        }
    }
    DictionaryTable entry;
    // All three start as the trimmed text, so padding in the table line does not make an entry
    // count as changed.
    entry.text = text;
    entry.origin = text;
    entry.held = text;
    entry.kind = DictionaryKindWord(field);
    entry.occurrences.push_back(std::move(occurrence));
    entries_.push_back(std::move(entry));
    // Entries are only appended, so the indexes already in rows_ stay valid; the new one is the
    // last entry. Both inserts must use the same position, or rows and forms drift apart.
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), entries_.size() - 1);
    forms_.insert(forms_.begin() + static_cast<std::ptrdiff_t>(at), std::move(form));
}

// A text used as a message title (20) and as a menu text (255) may have 20 bytes, because one edit
// goes into both lines.
int CommonDictionary::RowLimit(std::size_t row) const {
    int limit = kLongestText;
    if (row >= rows_.size())
        return limit;
    for (const DictionaryOccurrence& o : EntryOfRow(row).occurrences)
        limit = std::min(limit, DictionaryFieldLimit(o.field));
    return limit;
}

// The length is measured on the encoded bytes, while the entry keeps the text as typed. The row's
// form and place stay as built, so row numbers held by a caller remain good after an edit.
int CommonDictionary::Edit(std::size_t row, const std::string& text) {
    if (row >= rows_.size())
        return 1;
    DictionaryTable& entry = entries_[rows_[row]];
    if (text == entry.text)
        return 1;
    std::string bytes;
    if (HoldsLineBreak(text) || !EncodeTableText(text, bytes))
        return 3;
    if (static_cast<int>(bytes.size()) > RowLimit(row))
        return 2;
    entry.text = text;
    return 0;
}

// Goes back to the text from the build, not to the last saved one: after a Save the restored entry
// differs from what its lines hold, counts as changed and needs another Save. The result holds row
// numbers, not entry indexes.
std::vector<std::size_t> CommonDictionary::RestoreOrigins() {
    std::vector<std::size_t> changed;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        DictionaryTable& entry = entries_[rows_[row]];
        if (entry.text != entry.origin) {
            entry.text = entry.origin;
            changed.push_back(row);
        }
    }
    return changed;
}

bool CommonDictionary::HasUnsavedEdits() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const DictionaryTable& e) { return e.Changed(); });
}

// Puts the entry's text into the one line and field the occurrence names, in memory only. An
// occurrence whose module or line is out of range is passed over without marking anything.
void CommonDictionary::WriteBack(const DictionaryTable& entry, const DictionaryOccurrence& o, bool restoreMode) {
    if (o.module >= tables_.size())
        return;
    SheetTables& sheet = tables_[o.module];
    ModuleTables& t = sheet.tables;
    const std::string flag = restoreMode ? o.flag : std::string(" ");
    // The member pointer lets one body serve the different line types; the flag belongs to the
    // whole line, whichever of its texts was changed.
    const auto put = [&](auto& lines, auto member) {
        if (o.line >= lines.size())
            return false;
        auto& line = lines[o.line];
        line.*member = entry.text;
        line.flag = flag;
        line.edited = true;
        return true;
    };
    bool done = false;
    switch (o.field) {
        case DictionaryField::ErrorCaption: done = put(t.error, &ErrorTableEntry::title); break;
        case DictionaryField::ErrorText: done = put(t.error, &ErrorTableEntry::text); break;
        case DictionaryField::Text:
            // This field is shared by several tables, so the occurrence's table kind picks the
            // lines; a null result leaves the table unmarked.
            if (std::vector<TextTableEntry>* lines = t.TextEntries(o.table))
                done = put(*lines, &TextTableEntry::text);
            break;
        case DictionaryField::MessageTitle: done = put(t.message, &MessageTableEntry::title); break;
        case DictionaryField::MessageText: done = put(t.message, &MessageTableEntry::text); break;
        case DictionaryField::MonthShort: done = put(t.month, &MonthTableEntry::abbreviation); break;
        case DictionaryField::MonthFull: done = put(t.month, &MonthTableEntry::text); break;
        case DictionaryField::TabColCaption: done = put(t.tabCol, &TabColEntry::title); break;
    }
    // Marks the module and the single table, so that Save passes over modules in which nothing was
    // put.
    if (done) {
        sheet.changed = 1;
        sheet.saveFlags[SheetIndex(o.table)] = 1;
    }
}

// Works in three passes: changed entries into lines, marked modules to disk, then the entries'
// held texts. The last must wait for the second, since an entry may have lines in several modules.
bool CommonDictionary::Save(bool restoreMode, const vorla::win::Window* parent) {
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].Changed())
            continue;
        for (const DictionaryOccurrence& o : entries_[i].occurrences)
            WriteBack(entries_[i], o, restoreMode);
        written.push_back(i);
    }
    bool all = true;
    // A failed module does not end the loop; the others are still written and the failure shows in
    // the result.
    for (std::size_t m = 0; m < tables_.size() && m < modules_.size(); ++m)
        if (tables_[m].changed != 0 && !SaveSheetTables(modules_[m], code_, tables_[m], parent))
            all = false;
    // An entry is saved once every table holding it was written.
    for (std::size_t i : written) {
        DictionaryTable& entry = entries_[i];
        const bool saved = std::all_of(entry.occurrences.begin(), entry.occurrences.end(), [&](const DictionaryOccurrence& o) {
            // A flag still set after the write means that table is pending, so the entry keeps its
            // old held text and goes through the next Save again.
            return o.module >= tables_.size() || tables_[o.module].saveFlags[SheetIndex(o.table)] == 0;
        });
        if (saved)
            entry.held = entry.text;
    }
    return all;
}

// Searches the rows' current texts, edits included, and does not wrap round to the top. A negative
// start counts as 0.
int CommonDictionary::FindRowFrom(int start, const std::string& text, bool matchCase, bool wholeString) const {
    const std::string wanted = picklists::FoldCaseUnlessExact(text, matchCase);
    for (std::size_t row = static_cast<std::size_t>(std::max(start, 0)); row < rows_.size(); ++row) {
        const std::string candidate = picklists::FoldCaseUnlessExact(WithoutFirstAmpersand(EntryOfRow(row).text), matchCase);
        const bool hit = wholeString ? MatchWholeWord(candidate, wanted, true) != 0
                                     : candidate.find(wanted) != std::string::npos;
        if (hit)
            return static_cast<int>(row);
    }
    return -1;
}

// With rows "fax", "file", "fold" and "go", typing "fi" starts at "fax", passes it as smaller and
// returns "file"; typing "fz" passes all three and gives fallBack at "go". An empty typed text
// selects row 0, or gives -2 when there are no rows.
int CommonDictionary::QuickFindRow(const std::string& typed, int fallBack) const {
    if (typed.empty() || rows_.empty())
        return rows_.empty() ? -2 : 0;
    const std::string lowTyped = FoldedDictionaryBytes(typed);
    const char first = lowTyped.front();
    // The list's own partial search: the first row (from the top) that begins with the
    // character, case ignored.
    std::size_t start = rows_.size();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // The "&" stays in for this first search, so a row starting with "&" does not match the
        // letter behind it; the walk below compares without it.
        const std::string low = FoldedDictionaryBytes(EntryOfRow(row).text);
        if (!low.empty() && low.front() == first) {
            start = row;
            break;
        }
    }
    if (start == rows_.size())
        return -2;
    for (std::size_t row = start; row < rows_.size(); ++row) {
        const std::string low = FoldedDictionaryBytes(WithoutFirstAmpersand(EntryOfRow(row).text));
        if (low.empty())
            continue;
        // Past the rows of the typed first character nothing further down can fit, so the walk
        // ends here.
        if (Before(std::string_view(&first, 1), std::string_view(low.data(), 1)))
            return fallBack;
        if (!Before(low, lowTyped))
            return static_cast<int>(row);
    }
    return fallBack;
}

// Writes current texts in row order, unsaved edits included; no rows give an empty result.
std::string CommonDictionary::ExportBytes() const {
    std::string bytes;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        bytes += DictionaryBytes(EntryOfRow(row).text) + "\r\n";
    return bytes;
}

}  // namespace vorla::admin

// A stand-in for the vendor's RFID chip library, for tests: the "pad" is a text
// file named by VORLA_BIBLIOCHIP_PAD; every call is appended to the file named
// by VORLA_BIBLIOCHIP_LOG.
//
// Pad file, one entry a line:
//   label item|patron|blank      a label on the pad; the lines after it are its fields
//   name=value                   a field of the last label
//   fail <Function> <result>     the function answers <result> instead
//   result <text>                what BibResult answers
// BibOpenReader reads the pad; the setters change the fields in memory and
// BibWriteChangedPages writes the pad back.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Label {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;
};

// One reading of the pad file. A label's position in `labels` is the zero-based index the exported
// functions take.
struct Pad {
    std::vector<Label> labels;
    std::map<std::string, int> failures;
    std::vector<std::string> other;  // fail and result lines, written back as read
    std::string result = "OK";
};

// Made on first use and kept between calls, so what a setter changes is still there when
// BibWriteChangedPages runs.
Pad& ThePad() {
    static Pad pad;
    return pad;
}

// Never null, because std::string and the file streams can't be built from a null pointer.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// Opens and closes the log on each call, so the line has left the stream's buffer by the time the
// exported function returns. Lines pile up over calls; nothing here empties the file.
void Record(const std::string& line) {
    std::ofstream log(Env("VORLA_BIBLIOCHIP_LOG"), std::ios::app | std::ios::binary);
    log << line << "\n";
}

// Fills a local Pad and puts it in place of the old one at the end, so reading again drops
// unwritten setter changes and earlier scripted failures. A pad file that can't be opened gives a
// pad with no labels.
void ReadPad() {
    Pad pad;
    std::ifstream in(Env("VORLA_BIBLIOCHIP_PAD"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line. The three prefixes are
        // tried before the '=' form, so a line starting with one of them is never taken as a
        // field, even if it holds an '='.
        if (line.rfind("label ", 0) == 0) {
            pad.labels.push_back({line.substr(6), {}});
        } else if (line.rfind("fail ", 0) == 0) {
            // "fail BibInventory -1" makes failures["BibInventory"] -1. Without a number the value
            // stays 0, and if a function is named twice the last line counts.
            std::istringstream words(line.substr(5));
            std::string function;
            int value = 0;
            words >> function >> value;
            pad.failures[function] = value;
            pad.other.push_back(line);
        } else if (line.rfind("result ", 0) == 0) {
            pad.result = line.substr(7);
            pad.other.push_back(line);
        } else if (auto eq = line.find('='); eq != std::string::npos && !pad.labels.empty()) {
            // Splits at the first '=', so "itemtitle=a=b" gives the value "a=b". A field line
            // ahead of the first label is skipped.
            pad.labels.back().fields.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    ThePad() = std::move(pad);
}

// Rewrites the whole file: fail and result lines first, in the order read, then each label
// followed directly by its fields, as ReadPad needs to assign them. Lines ReadPad did not
// recognise are not written back.
void WritePad() {
    std::ofstream out(Env("VORLA_BIBLIOCHIP_PAD"), std::ios::binary | std::ios::trunc);
    for (const auto& o : ThePad().other) out << o << "\n";
    for (const auto& label : ThePad().labels) {
        out << "label " << label.kind << "\n";
        for (const auto& [name, value] : label.fields) out << name << "=" << value << "\n";
    }
}

// The scripted answer of a function, or `normal`.
int Answer(const char* function, int normal) {
    // Uses find rather than operator[], which would add an entry of 0 and so script an answer for
    // a function that was only asked about.
    auto it = ThePad().failures.find(function);
    return it != ThePad().failures.end() ? it->second : normal;
}

// Null for a negative index or one past the last label; callers test for it.
Label* At(int index) {
    auto& labels = ThePad().labels;
    return index >= 0 && static_cast<std::size_t>(index) < labels.size()
               ? &labels[static_cast<std::size_t>(index)]
               : nullptr;
}

// Changes the first field of that name or appends a new one, in memory only. An index off the pad
// changes nothing.
void Set(int index, const std::string& field, const std::string& value) {
    if (Label* label = At(index)) {
        for (auto& [name, v] : label->fields) {
            if (name == field) {
                v = value;
                return;
            }
        }
        label->fields.emplace_back(field, value);
    }
}

}  // namespace

// C linkage keeps the names unmangled and default visibility exports them, so a program can look
// them up by name in the shared library.
#define VORLA_EXPORT extern "C" __attribute__((visibility("default")))

VORLA_EXPORT int BibOpenReader() {
    // Must come before Answer, since a scripted failure of BibOpenReader itself is in the file
    // being read.
    ReadPad();
    Record("BibOpenReader");
    return Answer("BibOpenReader", 0);
}

// The pointer is into the pad's own string, so it holds only until the next BibOpenReader replaces
// the pad.
VORLA_EXPORT const char* BibResult() {
    Record("BibResult");
    return ThePad().result.c_str();
}

#ifndef VORLA_CHIP_WITHOUT_INVENTORY
// Normally answers the number of labels: with 3 on the pad it returns 3, and the valid indexes are
// 0 to 2.
VORLA_EXPORT int BibInventory() {
    Record("BibInventory");
    return Answer("BibInventory", static_cast<int>(ThePad().labels.size()));
}
#endif

// A "blank" label answers 0 both here and in BibGetIsItemLabel, unless a fail line scripts another
// value.
VORLA_EXPORT int BibGetIsUserCard(int index) {
    Record("BibGetIsUserCard " + std::to_string(index));
    const Label* label = At(index);
    return Answer("BibGetIsUserCard", label != nullptr && label->kind == "patron" ? 1 : 0);
}

VORLA_EXPORT int BibGetIsItemLabel(int index) {
    Record("BibGetIsItemLabel " + std::to_string(index));
    const Label* label = At(index);
    return Answer("BibGetIsItemLabel", label != nullptr && label->kind == "item" ? 1 : 0);
}

// Changes only the label's kind and keeps its fields. A scripted non-zero answer leaves the label
// as it was.
VORLA_EXPORT int BibInitItemLabel(int index) {
    Record("BibInitItemLabel " + std::to_string(index));
    const int result = Answer("BibInitItemLabel", 0);
    if (result == 0)
        if (Label* label = At(index))
            label->kind = "item";
    return result;
}

// The index is only logged: one call saves the pending changes of all labels. With a scripted
// non-zero answer the file stays untouched.
VORLA_EXPORT int BibWriteChangedPages(int index) {
    Record("BibWriteChangedPages " + std::to_string(index));
    const int result = Answer("BibWriteChangedPages", 0);
    if (result == 0)
        WritePad();
    return result;
}

VORLA_EXPORT int BibCloseReader() {
    Record("BibCloseReader");
    return 0;
}

// Defines one exported setter; #function turns its name into the text for the log. A null value is
// logged and stored as empty text.
#define VORLA_TEXT_SETTER(function, field)                                       \
    VORLA_EXPORT int function(int index, const char* value) {                    \
        const std::string text = value != nullptr ? value : "";                  \
        Record(std::string(#function " ") + std::to_string(index) + " " + text); \
        Set(index, field, text);                                                 \
        return 0;                                                                \
    }
// Stores the number as decimal text: BibSetItemOnHold(0, 1) logs "BibSetItemOnHold 0 1" and leaves
// itemonhold=1 on the first label.
#define VORLA_NUMBER_SETTER(function, field)                                                      \
    VORLA_EXPORT int function(int index, int value) {                                             \
        Record(std::string(#function " ") + std::to_string(index) + " " + std::to_string(value)); \
        Set(index, field, std::to_string(value));                                                 \
        return 0;                                                                                 \
    }

// The second argument is the field name as it stands before '=' in the pad file. It has to match
// the spelling used there, or Set appends a second field instead of changing the existing one.
VORLA_TEXT_SETTER(BibSetLibraryCountryID, "librarycountryid")
VORLA_TEXT_SETTER(BibSetLibraryInstitutionID, "libraryinstitutionid")
VORLA_TEXT_SETTER(BibSetLibraryBranchID, "librarybranchid")
VORLA_TEXT_SETTER(BibSetLibraryDepartmentID, "librarydepartmentid")
VORLA_TEXT_SETTER(BibSetItemID, "itemid")
VORLA_NUMBER_SETTER(BibSetItemType, "itemtype")
VORLA_TEXT_SETTER(BibSetItemISBN, "itemisbn")
VORLA_TEXT_SETTER(BibSetItemTitle, "itemtitle")
VORLA_TEXT_SETTER(BibSetItemAuthor, "itemauthor")
VORLA_TEXT_SETTER(BibSetItemSignature, "itemsignature")
VORLA_TEXT_SETTER(BibSetItemLocation, "itemlocation")
VORLA_NUMBER_SETTER(BibSetItemPartsInPackage, "itempartsinpackage")
VORLA_NUMBER_SETTER(BibSetItemPartOfPackage, "itempartofpackage")
VORLA_NUMBER_SETTER(BibSetItemCheckOutAllowed, "itemcheckoutallowed")
VORLA_NUMBER_SETTER(BibSetItemCheckedOut, "itemcheckedout")
VORLA_TEXT_SETTER(BibSetItemCheckOutDate, "itemcheckoutdate")
VORLA_TEXT_SETTER(BibSetItemBorrowerID, "itemborrowerid")
VORLA_NUMBER_SETTER(BibSetItemOnHold, "itemonhold")

/*
 * Turns a line-based, XML-like service definition into rows, control plans and argument entries,
 * and later turns the filled-in entries into ordered value lists. ReadServiceDefinitionFile loads
 * the bytes, ReadServiceDefinition seeds the library fields, LineReader decodes and splits the
 * text, and DefinitionReader walks the nested elements on one shared line cursor. The reader
 * matches tags line by line, so a value and its closing tag must share a line. Plans describe
 * windows and entries carry argument numbers; they are tied by index, not by pointer. Once the
 * values are collected, BuildOrderedEntries has to run before BuildValueLists, which relies on its
 * order. A failed read returns 0 but leaves in the definition whatever was added up to then.
 */
#include "ServiceDefinition.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "platform/text/CodePages.h"

namespace {

constexpr int kUtf8CodePage = 65001;

// The definition's lines, decoded, one at a time; nothing is read past a line.
class LineReader {
  public:
    // Decodes the whole input before splitting it, so the rest of the reader handles UTF-8 only.
    // If either conversion fails the text stays empty, there are no lines, and the read returns 0
    // with no error text.
    explicit LineReader(std::string_view bytes) {
        std::string text;
        if (auto wide = vorla::platform::CodePageToWide(0, bytes)) {
            if (auto utf8 = vorla::platform::WideToCodePage(kUtf8CodePage, *wide)) text = std::move(*utf8);
        }
        std::size_t start = 0;
        while (start < text.size()) {
            // A last line without a newline still counts, and a newline at the very end adds no
            // empty line after it. One carriage return is dropped, so both line-end styles give
            // the same lines.
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(std::move(line));
            start = end + 1;
        }
    }
    // The next non-empty line, trimmed when asked; false at the end.
    bool Next(std::string& line, bool trim) {
        // Whether blanks count as empty depends on trimming: a line of spaces is returned when
        // untrimmed and skipped when trimmed. At the end the caller's string may have been
        // overwritten by a skipped line, so it must not be used after false.
        while (index_ < lines_.size()) {
            line = lines_[index_++];
            if (trim) line = Trim(line);
            if (!line.empty()) return true;
        }
        return false;
    }
    static std::string Trim(std::string_view text) {
        const char* blanks = " \t\r\f\v";
        std::size_t first = text.find_first_not_of(blanks);
        if (first == std::string_view::npos) return {};
        std::size_t last = text.find_last_not_of(blanks);
        return std::string(text.substr(first, last - first + 1));
    }

  private:
    std::vector<std::string> lines_;
    std::size_t index_ = 0;
};

// Tags are looked for anywhere in the line, so indentation or text before a tag does not hide it.
bool Contains(std::string_view line, std::string_view tag) { return line.find(tag) != std::string_view::npos; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because std::tolower is undefined for negative values, which
               // a plain char can hold for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Leading decimal digits as an int; nothing when there are none or they overflow.
std::optional<int> LeadingNumber(std::string_view text) {
    long long number = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // Tested after each digit, so the wider total can't overflow itself however long the text
        // is. 2147483647 is accepted and 2147483648 gives nothing. Text after the digits is
        // ignored: "12AB" gives 12.
        if (number > INT_MAX) return std::nullopt;
    }
    if (i == 0) return std::nullopt;
    return static_cast<int>(number);
}

// Like atoi: leading blanks and sign, then digits; 0 when unreadable, saturated on overflow.
int DecimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The post-increment reads the sign and steps past it in one go, so the digits start at i from
    // here on.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    auto number = LeadingNumber(text.substr(i));
    if (!number) {
        // LeadingNumber gives nothing both for missing digits and for overflow; a digit at i tells
        // the two apart. "-99999999999" becomes INT_MIN, while "abc" becomes 0.
        bool digits = i < text.size() && text[i] >= '0' && text[i] <= '9';
        return digits ? (negative ? INT_MIN : INT_MAX) : 0;
    }
    return negative ? -*number : *number;
}

// Cuts UTF-8 text to at most `bytes` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[end] is the first byte to be dropped. If it is a continuation byte the cut would fall
    // inside a character, so the end moves back to that character's first byte. Cutting "abcdé"
    // (six bytes) to 5 finds the second byte of é at index 5, steps back to 4 and leaves "abcd".
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Bit flags, so that one mask per kind can say which attribute lines it accepts.
enum Attribute : unsigned {
    kLabel = 1u << 0,
    kArgname = 1u << 1,
    kSize = 1u << 2,
    kCharCase = 1u << 3,
    kDefault = 1u << 4,
    kSource = 1u << 5,
    kEmptyLine = 1u << 6,
    kAffected = 1u << 7,
    kTimeStyle = 1u << 8,
    kValue = 1u << 9,
};

// Kinds that share a grammar share a reader.
enum class Grammar { Edit, Choice, Expand, List, ExpandCheck, DateTime, LabelOnly, Hidden, Picker, ReportLng };

// One row of the grammar table: the tag without its brackets, the reader that handles the element,
// and the mask of attribute lines it heeds. An attribute outside the mask is passed over without
// an error, so <char_case> in a checkbox has no effect.
struct KindInfo {
    ServiceKind kind;
    const char* tag;
    Grammar grammar;
    unsigned attributes;
};

constexpr unsigned kEditLines = kLabel | kArgname | kSize | kCharCase | kDefault;
constexpr unsigned kExpandLines = kLabel | kArgname | kSource | kEmptyLine | kAffected;

constexpr KindInfo kKinds[] = {
    {ServiceKind::Edit, "edit", Grammar::Edit, kEditLines},
    {ServiceKind::UEdit, "u_edit", Grammar::Edit, kEditLines},
    {ServiceKind::EditNum, "edit_num", Grammar::Edit, kEditLines},
    {ServiceKind::Checkbox, "checkbox", Grammar::Choice, kLabel | kArgname | kDefault | kSource},
    {ServiceKind::Radio, "radio", Grammar::Choice, kLabel | kArgname | kDefault | kSource},
    {ServiceKind::ExpandEdit, "expand_edit", Grammar::Expand, kLabel | kArgname | kSize | kSource},
    {ServiceKind::ExpandCombo, "expand_combo", Grammar::Expand, kExpandLines},
    {ServiceKind::ExpandDropDown, "expand_drop_down", Grammar::Expand, kExpandLines},
    {ServiceKind::Combo, "combo", Grammar::List, kLabel | kArgname | kDefault | kSize},
    {ServiceKind::DropDown, "drop_down", Grammar::List, kLabel | kArgname | kDefault | kSize},
    {ServiceKind::ExpandCheckbox, "expand_checkbox", Grammar::ExpandCheck, kLabel | kArgname | kEmptyLine | kSource},
    {ServiceKind::DateTime, "date_time", Grammar::DateTime, kLabel | kArgname | kValue | kTimeStyle},
    {ServiceKind::LabelOnly, "label_only", Grammar::LabelOnly, kLabel},
    {ServiceKind::Hidden, "hidden", Grammar::Hidden, kArgname | kValue},
    {ServiceKind::BudgetCode, "budget_code", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::VendorCode, "vendor_code", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::SupplierCode, "supplier_code", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::PartnerCode, "partner_code", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::BorrowerCode, "borrower_code", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::StaffCode, "staff_code", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::ShelfReportNo, "shelf_report_no", Grammar::Picker, kLabel | kArgname | kSize},
    {ServiceKind::ReportLng, "report_lng", Grammar::ReportLng, kLabel | kArgname},
};

struct AttributeInfo {
    Attribute attribute;
    const char* open;
    const char* close;
};
// A line yields at most one attribute: the first in this table that the kind accepts and the line
// contains, whatever the order within the line.
constexpr AttributeInfo kAttributes[] = {
    {kLabel, "<label>", "</label>"},
    {kArgname, "<argname>", "</argname>"},
    {kSize, "<size>", "</size>"},
    {kCharCase, "<char_case>", "</char_case>"},
    {kDefault, "<default>", "</default>"},
    {kSource, "<source>", "</source>"},
    {kEmptyLine, "<empty_line>", "</empty_line>"},
    {kAffected, "<affected_field>", "</affected_field>"},
    {kTimeStyle, "<time_style>", "</time_style>"},
    {kValue, "<value>", "</value>"},
};

// Returns a pointer into the constant table, valid for the life of the program, or null when the
// line opens no known kind.
const KindInfo* KindOfLine(std::string_view line) {
    for (const KindInfo& info : kKinds) {
        std::string open = std::string("<") + info.tag + ">";
        if (Contains(line, open)) return &info;
    }
    return nullptr;
}

// The lines of one kind element as read so far.
struct ElementState {
    bool hasLabel = false;
    std::string label;
    bool argSeen = false;
    // Stays empty when the argname has no digits after its first character. Elements that need an
    // argument are then refused when they are built.
    std::optional<int> argNumber;
    bool sizeSeen = false;
    std::string size;
    char charCase = 0;
    std::string defaultValue;
    bool sourceSeen = false;
    std::string source;
    int emptyLine = kEmptyLineDefault;
    bool affectedSeen = false;
    // -1 means no affected field was named; a line that was read but held no usable number gives 0
    // instead.
    int affectedArg = -1;
    bool timeStyle = false;
    std::string value;
};

// Recursive reader over the lines: Read handles the top level, ReadControlElement a row,
// ReadKindElement one control. It fills the caller's definition in place and keeps only
// references, so the lines, the context and the definition must outlive it.
class DefinitionReader {
  public:
    DefinitionReader(LineReader& lines, const ServiceReadContext& context, ServiceDefinition& definition)
        : lines_(lines), context_(context), d_(definition) {}

    int Read() {
        std::string line;
        if (!lines_.Next(line, false)) return 0;
        // The first non-empty line must be the XML declaration. Anything else is refused at once,
        // with that line as the error text.
        if (!Contains(line, "xml version")) {
            d_.lastError = line;
            return 0;
        }
        while (lines_.Next(line, false)) {
            std::string value;
            if (Contains(line, "<title>")) {
                // A malformed title or proc line sets lastError but does not stop the read. The
                // return value, not an empty lastError, therefore tells whether the read
                // succeeded.
                if (Extract(line, "</title>", value)) d_.title = value;
            } else if (Contains(line, "<proc>")) {
                if (Extract(line, "</proc>", value)) d_.proc = value;
            } else if (Contains(line, "<admin_library>")) {
                // Without an administrative library the line has no effect. With one, "Y" moves
                // the definition to that library and turns the print choice off. Filters are
                // computed while controls are read, so this line, like <proc>, affects only the
                // controls that come after it.
                if (!d_.adminLibrary.empty() && Extract(line, "</admin_library>", value) && (value == "Y" || value == "y")) {
                    d_.libraryCode = d_.adminLibrary;
                    d_.showPrintAdm = 0;
                }
            } else if (Contains(line, "<ignore_print_id>")) {
                // This flag and the two below are set by the mere presence of their tag; any value
                // on the line is not looked at.
                d_.ignorePrintId = 1;
            } else if (Contains(line, "<ignore_form_language>")) {
                d_.ignoreFormLanguage = 1;
            } else if (Contains(line, "<allow_online>")) {
                d_.allowOnline = 1;
            } else if (Contains(line, "<control>")) {
                if (!ReadControlElement()) return 0;
            }
        }
        // Has to wait until all entries exist, because whether a radio group has a checked button
        // is known only after its last one.
        CheckRadioGroups(d_);
        return 1;
    }

  private:
    bool Extract(const std::string& line, std::string_view closing, std::string& value) {
        if (ExtractElementValue(line, closing, value)) return true;
        d_.lastError = line;
        return false;
    }

    // Reads one row. The closing tag must stand alone on its trimmed line; the end of the input
    // also closes the row. Lines that open no known kind are skipped, and a row with no controls
    // is still kept. One row may hold several kind elements, whose plans all land in it.
    bool ReadControlElement() {
        ServiceControlRow row;
        std::string line;
        while (lines_.Next(line, true)) {
            if (line == "</control>") break;
            if (const KindInfo* kind = KindOfLine(line)) {
                if (!ReadKindElement(*kind, row)) return false;
            }
        }
        d_.rows.push_back(std::move(row));
        return true;
    }

    // A row has one label: a second <label> in the same row replaces the text and the id, and the
    // id taken first is not used again.
    void AddRowLabel(ServiceControlRow& row, const std::string& text) {
        row.hasLabel = true;
        row.labelText = text;
        row.labelId = d_.nextLabelId++;
    }

    bool TakeControlId(int& id) {
        // The difference is the number of ids handed out so far. The check comes before the id is
        // taken, so a refusal leaves the counter unchanged.
        if (d_.nextControlId - kFirstServiceControlId >= kMaxDefinitionControls) {
            d_.lastError = "more than " + std::to_string(kMaxDefinitionControls) + " controls";
            return false;
        }
        id = d_.nextControlId++;
        return true;
    }

    // Rows and entries refer to a plan by its index, because growing the vector may move the plans
    // and would break pointers to them.
    int AddPlan(ServiceControlRow& row, ServiceControlPlan plan) {
        d_.controls.push_back(std::move(plan));
        int index = static_cast<int>(d_.controls.size()) - 1;
        row.plans.push_back(index);
        return index;
    }

    // The returned reference holds only until the next entry is added, so callers must finish with
    // it before that. A plan of -1 stands for an entry without a window.
    ServiceControlEntry& AddEntry(int plan, int argNumber) {
        ServiceControlEntry entry;
        entry.plan = plan;
        entry.argNumber = argNumber;
        d_.entries.push_back(std::move(entry));
        return d_.entries.back();
    }

    // One attribute line; false when it is malformed or its value fails the element.
    bool ReadAttribute(const std::string& line, const KindInfo& kind, ElementState& s, ServiceControlRow& row,
                       bool& handled) {
        handled = false;
        for (const AttributeInfo& a : kAttributes) {
            // Lines with no attribute of this kind fall through the loop and count as success, so
            // unknown lines do not fail a definition.
            if (!(kind.attributes & a.attribute) || !Contains(line, a.open)) continue;
            handled = true;
            std::string v;
            if (!Extract(line, a.close, v)) return false;
            switch (a.attribute) {
                case kLabel:
                    s.hasLabel = true;
                    s.label = v;
                    AddRowLabel(row, v);
                    break;
                case kArgname:
                    // An argname is one leading character followed by the number, so anything
                    // shorter than two characters fails the element.
                    if (v.size() < 2) {
                        if (kind.grammar != Grammar::List) d_.lastError = v;
                        return false;
                    }
                    s.argSeen = true;
                    // The first character is skipped whatever it is: "P07" gives 7, "P12a" gives
                    // 12 and "PX" gives no number.
                    s.argNumber = LeadingNumber(std::string_view(v).substr(1));
                    // BuildOrderedEntries makes a slot for each number up to the highest, so
                    // without this limit a single large argname would produce a huge list.
                    if (s.argNumber && *s.argNumber > kMaxArgumentNumber) {
                        d_.lastError = v;
                        return false;
                    }
                    break;
                case kSize:
                    s.sizeSeen = true;
                    s.size = v;
                    break;
                case kCharCase:
                    // Either letter case is accepted; any other value means no conversion.
                    s.charCase = EqualsNoCase(v, "L") ? 'L' : EqualsNoCase(v, "U") ? 'U' : 0;
                    break;
                case kDefault: s.defaultValue = v; break;
                case kSource:
                    // Only the expand kinds refuse an empty source here; checkbox, radio and
                    // expand_checkbox let it through.
                    if (v.empty() && kind.grammar == Grammar::Expand) {
                        d_.lastError = line;
                        return false;
                    }
                    s.sourceSeen = true;
                    s.source = v;
                    break;
                case kEmptyLine:
                    if (v.empty()) {
                        d_.lastError = line;
                        return false;
                    }
                    // A word other than these four is not an error and leaves the setting as it
                    // was.
                    if (EqualsNoCase(v, "NO_USE")) s.emptyLine = kEmptyLineNoUse;
                    else if (EqualsNoCase(v, "NONE")) s.emptyLine = kEmptyLineNone;
                    else if (EqualsNoCase(v, "ALL_ZZ")) s.emptyLine = kEmptyLineAllZz;
                    else if (EqualsNoCase(v, "NONE_ZZ")) s.emptyLine = kEmptyLineNoneZz;
                    break;
                case kAffected:
                    if (v.empty()) {
                        d_.lastError = line;
                        return false;
                    }
                    s.affectedSeen = true;
                    // Only the last two characters are read, so the number is written with two
                    // digits: "P05" gives 5 and "P12" gives 12. Unreadable or negative text
                    // becomes 0.
                    s.affectedArg = std::max(0, DecimalValue(std::string_view(v).substr(v.size() >= 2 ? v.size() - 2 : 0)));
                    break;
                case kTimeStyle: s.timeStyle = v == "Y"; break;
                case kValue: s.value = v; break;
            }
            return true;
        }
        return true;
    }

    // Gathers attribute lines until the closing tag, then hands them to the builder for the
    // grammar. If the input ends first, the element is built as though it had been closed.
    bool ReadKindElement(const KindInfo& kind, ServiceControlRow& row) {
        const std::string closing = std::string("</") + kind.tag + ">";
        ElementState s;
        std::string line;
        while (lines_.Next(line, true)) {
            if (line == closing) break;
            // The test runs on the line after the source line, which is already in hand and so is
            // passed on. From there ReadAfterSource does the reading. A radio element must
            // therefore give its argname before its source, since that reader takes argnames only
            // for the two checkbox kinds.
            if ((kind.grammar == Grammar::Choice || kind.grammar == Grammar::ExpandCheck) && s.sourceSeen &&
                (kind.grammar == Grammar::ExpandCheck || s.source == "explicit")) {
                return ReadAfterSource(kind, s, row, closing, line);
            }
            if (kind.grammar == Grammar::List) {
                if (!ReadListLine(kind, s, row, line)) return false;
                continue;
            }
            bool handled = false;
            if (!ReadAttribute(line, kind, s, row, handled)) return false;
        }
        if (kind.grammar == Grammar::List) return BuildList(kind, s, row);
        if (kind.grammar == Grammar::ExpandCheck) {
            if (!s.sourceSeen) {
                d_.lastError = closing;
                return false;
            }
            // The source line was the element's last: the element closes with it.
            return BuildExpandCheck(kind, s, row, {}, s.source == "explicit");
        }
        return Build(kind, s, row);
    }

    // Checkbox and radio after "explicit", expand_checkbox after its source line. `line`
    // is the first line after the source line (already read, not the closing tag).
    bool ReadAfterSource(const KindInfo& kind, ElementState& s, ServiceControlRow& row, const std::string& closing,
                         std::string line) {
        // Serves two shapes: each checkbox or radio item becomes a control of its own, while the
        // items of an expand_checkbox are gathered into one list control.
        const bool check = kind.kind == ServiceKind::Checkbox || kind.kind == ServiceKind::ExpandCheckbox;
        const char* open = check ? "<citem>" : "<ritem>";
        const char* close = check ? "</citem>" : "</ritem>";
        const bool listItems = kind.grammar == Grammar::ExpandCheck;
        const bool explicitSource = s.source == "explicit";
        std::vector<ServiceItem> items;
        std::string value = s.value, display, defaultValue = s.defaultValue;
        bool firstButton = true;
        // A do-while loop, because the first line was read by the caller. A continue inside it
        // still runs the condition and so fetches the next line.
        do {
            if (line == closing) break;
            std::string v;
            // An item is complete at its closing tag, so its value and display must come on
            // earlier lines. This test comes first: a line that also holds other tags only closes
            // the item.
            if (Contains(line, close)) {
                if (listItems) {
                    // Values are kept to 5 bytes and displays to 100, so "ABCDEFG" is stored as
                    // "ABCDE". Items under a source other than "explicit" are dropped, as that
                    // list is filled from the source.
                    if (explicitSource) items.push_back({CutUtf8(value, 5), CutUtf8(display, 100), false});
                    continue;
                }
                if (!s.argNumber) {
                    // A checkbox item names the failing line; radio lacks its required argname.
                    if (check) d_.lastError = line;
                    return false;
                }
                if (!AddChoiceItem(kind, row, *s.argNumber, value, display, defaultValue, firstButton)) return false;
                firstButton = false;
            } else if (Contains(line, open)) {
                // Items keep the last value, display and default until a line sets them again.
            } else if (Contains(line, "<value>")) {
                if (!Extract(line, "</value>", value)) return false;
            } else if (Contains(line, "<display>")) {
                if (!Extract(line, "</display>", display)) return false;
            } else if (!listItems && Contains(line, "<default>")) {
                if (!Extract(line, "</default>", defaultValue)) return false;
            } else if ((check || listItems) && Contains(line, "<argname>")) {
                // Lets each checkbox carry its own argument: an argname before an item's closing
                // tag holds for that item and those after it.
                if (!Extract(line, "</argname>", v)) return false;
                if (v.size() < 2) {
                    d_.lastError = v;
                    return false;
                }
                s.argSeen = true;
                s.argNumber = LeadingNumber(std::string_view(v).substr(1));
                if (s.argNumber && *s.argNumber > kMaxArgumentNumber) {
                    d_.lastError = v;
                    return false;
                }
            } else if (listItems && Contains(line, "<empty_line>")) {
                bool handled = false;
                if (!ReadAttribute(line, kind, s, row, handled)) return false;
            }
        } while (lines_.Next(line, true));
        if (listItems) return BuildExpandCheck(kind, s, row, std::move(items), explicitSource);
        // A checkbox element without items may end without an argument number; a radio element may
        // not.
        return check || s.argNumber.has_value();
    }

    // Gives one checkbox or radio button its own plan and entry. The buttons of a radio group
    // share the argument number, and that is how later steps recognise the group.
    bool AddChoiceItem(const KindInfo& kind, ServiceControlRow& row, int argNumber, const std::string& value,
                       const std::string& display, const std::string& defaultValue, bool first) {
        ServiceControlPlan plan;
        plan.kind = kind.kind;
        if (!TakeControlId(plan.id)) return false;
        plan.display = display;
        plan.text = value;
        if (kind.kind == ServiceKind::Radio) {
            plan.groupStart = first;
            // With no default the first button is checked; otherwise the one whose value equals
            // it. With values A and B and default Z neither is checked here, and CheckRadioGroups
            // then falls back to A.
            plan.checked = defaultValue.empty() ? first : defaultValue == value;
        } else {
            plan.checked = value == defaultValue;
        }
        bool radio = kind.kind == ServiceKind::Radio;
        int index = AddPlan(row, std::move(plan));
        ServiceControlEntry& entry = AddEntry(index, argNumber);
        entry.itemValue = value;
        entry.isRadio = radio ? 1 : 0;
        return true;
    }

    // Handles one line at a time, so the item being read lives in member fields between calls.
    // Attribute lines may stand before, between or inside items, but <value> and <display> only
    // inside one.
    bool ReadListLine(const KindInfo& kind, ElementState& s, ServiceControlRow& row, const std::string& line) {
        std::string v;
        if (Contains(line, "<cbitem>")) {
            if (itemOpen_) {
                d_.lastError = line;
                return false;
            }
            itemOpen_ = true;
            itemValue_.clear();
            itemDisplay_.clear();
            return true;
        }
        if (Contains(line, "</cbitem>") || Contains(line, "<display>") || Contains(line, "<value>")) {
            if (!itemOpen_) {
                d_.lastError = line;
                return false;
            }
            if (Contains(line, "</cbitem>")) {
                // The item joins the list only at its closing tag; one still open when the element
                // ends is left out.
                listItems_.push_back({itemValue_, itemDisplay_, false});
                itemOpen_ = false;
            } else if (Contains(line, "<display>")) {
                if (!Extract(line, "</display>", itemDisplay_)) return false;
            } else if (!Extract(line, "</value>", itemValue_)) {
                return false;
            }
            return true;
        }
        bool handled = false;
        return ReadAttribute(line, kind, s, row, handled);
    }

    bool BuildList(const KindInfo& kind, ElementState& s, ServiceControlRow& row) {
        // Takes the items and resets the item state before any return, so the next list starts
        // empty.
        std::vector<ServiceItem> items = std::move(listItems_);
        listItems_.clear();
        itemOpen_ = false;
        if (!s.argNumber) return false;
        ServiceControlPlan plan;
        plan.kind = kind.kind;
        if (s.sizeSeen) {
            // An empty size means 256, while 0 or unreadable text fails the element. With no size
            // line at all no limit is set here.
            int size = s.size.empty() ? 256 : DecimalValue(s.size);
            if (size == 0) {
                d_.lastError = s.size;
                return false;
            }
            if (!items.empty()) plan.maxLength = std::max(0, size);
        }
        if (!TakeControlId(plan.id)) return false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The first of several items with the same value wins. Must run before the items are
            // moved into the plan below.
            if (plan.selected < 0 && items[i].value == s.defaultValue) plan.selected = static_cast<int>(i);
        }
        plan.items = std::move(items);
        AddEntry(AddPlan(row, std::move(plan)), *s.argNumber);
        return true;
    }

    // Gives the filter for a source: empty for most, the library code for sub-library and
    // order-unit lists, and for BASE lists only when they are check lists. The library and
    // procedure are those known at this point of the read.
    std::string FilterFor(const std::string& source, bool checkList) const {
        auto starts = [&](const char* prefix) { return source.rfind(prefix, 0) == 0; };
        if (!(starts("SUB-LIBRARY") || starts("ORDER-UNIT") || (checkList && starts("BASE")))) return {};
        std::string filter = d_.libraryCode;
        static const char* const kAuthorised[] = {"SUB-LIBRARY-AUT", "SUB-LIBRARY-CASH-AUT", "SUB-LIBRARY-BOR-AUT",
                                                  "SUB-LIBRARY-PICKUP-AUT", "SUB-LIBRARY-RR-AUT"};
        // The lists of authorised sub-libraries, of every kind, name the procedure too.
        for (const char* name : kAuthorised) {
            // Needs the exact name, not just the prefix, so at most one name matches and the
            // procedure is added once.
            if (source == name) filter += "," + CutUtf8(d_.proc, 30);
        }
        // With a 5-byte library, the comma and a 30-byte procedure the text comes to 36 bytes, so
        // the last byte of the procedure is cut off.
        return CutUtf8(filter, 35);
    }

    bool BuildExpandCheck(const KindInfo& kind, ElementState& s, ServiceControlRow& row,
                          std::vector<ServiceItem> items, bool explicitSource) {
        if (!s.sourceSeen) return false;
        if (!s.argNumber) return false;
        ServiceControlPlan plan;
        plan.kind = kind.kind;
        if (!TakeControlId(plan.id)) return false;
        // Explicit items are complete now and the first is preselected. For any other source only
        // its name, filter and empty-line rule are stored.
        if (explicitSource) {
            plan.items = std::move(items);
            if (!plan.items.empty()) plan.selected = 0;
        } else {
            plan.source = CutUtf8(s.source, 100);
            plan.filter = FilterFor(s.source, true);
            plan.emptyLine = s.emptyLine;
        }
        AddEntry(AddPlan(row, std::move(plan)), *s.argNumber);
        return true;
    }

    // The first switch settles the kinds that make no window here and returns; the rest need an
    // argument number, get their settings in the second switch, then share the id, plan and entry
    // steps.
    bool Build(const KindInfo& kind, ElementState& s, ServiceControlRow& row) {
        ServiceControlPlan plan;
        plan.kind = kind.kind;
        switch (kind.grammar) {
            case Grammar::LabelOnly: {
                // With argument number -1 the entry is left out of the ordered list, which starts
                // at 1.
                ServiceControlEntry& entry = AddEntry(-1, -1);
                entry.labelOnly = true;
                return true;
            }
            case Grammar::Hidden: {
                if (!s.argNumber) return false;
                ServiceControlEntry& entry = AddEntry(-1, *s.argNumber);
                entry.isHidden = 1;
                // USER-NAME is replaced by the user name from the context. The value is set at
                // once because there is no window to read it from later.
                entry.itemValue = s.value == "USER-NAME" ? context_.userName : s.value;
                entry.value = entry.itemValue;
                return true;
            }
            case Grammar::Choice:
                // Complete before any item: nothing is built, but a radio element with
                // "explicit" still needs its argname.
                return !(kind.kind == ServiceKind::Radio && s.source == "explicit" && !s.argNumber);
            default: break;
        }
        if (!s.argNumber) return false;
        switch (kind.grammar) {
            case Grammar::Edit:
            case Grammar::Picker:
                plan.maxLength = std::max(0, DecimalValue(s.size));
                if (kind.grammar == Grammar::Edit) {
                    // A numeric edit ignores char_case even though its attribute mask accepts the
                    // line.
                    plan.charCase = kind.kind == ServiceKind::EditNum ? 0 : s.charCase;
                    plan.text = s.defaultValue;
                }
                break;
            case Grammar::Expand:
                if (s.source.empty()) return false;
                // An expand list belongs to a library, so without a library code the element is
                // refused, with its tag as the error text.
                if (d_.libraryCode.empty()) {
                    d_.lastError = std::string("<") + kind.tag + ">";
                    return false;
                }
                plan.source = CutUtf8(s.source, 100);
                plan.filter = CutUtf8(FilterFor(s.source, false), 35);
                plan.emptyLine = s.emptyLine;
                if (kind.kind == ServiceKind::ExpandEdit) {
                    plan.maxLength = std::max(0, DecimalValue(s.size));
                    if (d_.nextExpandButtonId - kFirstExpandButtonId >= kMaxExpandEdits) {
                        d_.lastError = "more than " + std::to_string(kMaxExpandEdits) + " expand_edit elements";
                        return false;
                    }
                    plan.buttonId = d_.nextExpandButtonId++;
                }
                break;
            case Grammar::DateTime:
                plan.dateKind = s.timeStyle ? 2 : 1;
                // Dates keep 8 characters and times 4, the lengths of YYYYMMDD and HHMM, so longer
                // fixed text is shortened.
                plan.text = CutUtf8(ResolveCurrentValue(s.value, s.timeStyle, context_.now), s.timeStyle ? 4 : 8);
                break;
            case Grammar::ReportLng:
                if (context_.languages.empty() || context_.currentLanguage.empty()) {
                    d_.lastError = std::string("<") + kind.tag + ">";
                    return false;
                }
                plan.maxLength = 260;
                for (const auto& [code, name] : context_.languages) {
                    // The size before the push is the index this language is about to get. If the
                    // current language is not in the list, the selection keeps its initial value.
                    if (code == context_.currentLanguage) plan.selected = static_cast<int>(plan.items.size());
                    plan.items.push_back({code, name, false});
                }
                break;
            default: break;
        }
        int controlId = -1;
        // Combos that drive another field take ids from a range of their own, with its own limit,
        // and do not use up the ordinary control ids.
        if (kind.grammar == Grammar::Expand && kind.kind != ServiceKind::ExpandEdit && s.affectedSeen) {
            if (d_.nextAffectedComboId - kFirstAffectedComboId >= kMaxAffectedCombos) {
                d_.lastError = "more than " + std::to_string(kMaxAffectedCombos) + " combos with affected_field";
                return false;
            }
            plan.id = d_.nextAffectedComboId++;
        } else if (!TakeControlId(plan.id)) {
            return false;
        }
        if (kind.grammar == Grammar::Expand && kind.kind != ServiceKind::ExpandEdit) controlId = plan.id;
        if (kind.grammar == Grammar::Picker) {
            plan.pickerNumber = ServicePickerNumber(kind.kind);
            int& count = d_.pickerCounts[plan.pickerNumber];
            if (count >= kPickersPerKind) {
                d_.lastError = "more than " + std::to_string(kPickersPerKind) + " " + kind.tag + " elements";
                return false;
            }
            // The count so far is the offset from the base for the kind: the third vendor_code
            // gets the base for picker 2 plus 2. The check above bounds how far past its base a
            // kind can run.
            plan.buttonId = PickerButtonBase(plan.pickerNumber) + count++;
        }
        // Copied out because the plan is moved into the definition on the next lines and must not
        // be read afterwards.
        int dateKind = plan.dateKind;
        std::string initial = plan.text;
        int index = AddPlan(row, std::move(plan));
        ServiceControlEntry& entry = AddEntry(index, *s.argNumber);
        entry.controlId = controlId;
        entry.dateKind = dateKind;
        if (dateKind) entry.itemValue = initial;
        if (s.affectedSeen && controlId >= 0) entry.affectedArg = s.affectedArg;
        return true;
    }

    LineReader& lines_;
    const ServiceReadContext& context_;
    ServiceDefinition& d_;
    // State of the list element being read; BuildList resets it.
    bool itemOpen_ = false;
    std::string itemValue_, itemDisplay_;
    std::vector<ServiceItem> listItems_;
};

// The two platform calls take their arguments in opposite order and report success differently:
// zero in one, a non-null pointer in the other. Both write to the caller's structure instead of
// the shared one that std::localtime uses.
bool LocalTime(std::time_t time, std::tm& out) {
#if defined(_WIN32)
    return localtime_s(&out, &time) == 0;
#else
    return localtime_r(&time, &out) != nullptr;
#endif
}

std::string DigitsOf(const std::tm& t, bool timeControl) {
    char buffer[32];
    if (timeControl) std::snprintf(buffer, sizeof buffer, "%02d%02d", t.tm_hour, t.tm_min);
    else std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buffer;
}

}  // namespace

const char* ServiceKindTag(ServiceKind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) return info.tag;
    }
    return "";
}

// The numbers are those that the pickers in AServiceDlg pass as pickerKind. They also index the
// picker counts and select the button id base, so they must stay in step with both. 0 means the
// kind has no picker.
int ServicePickerNumber(ServiceKind kind) {
    switch (kind) {
        case ServiceKind::BudgetCode: return 1;
        case ServiceKind::VendorCode: return 2;
        case ServiceKind::BorrowerCode: return 3;
        case ServiceKind::SupplierCode: return 4;
        case ServiceKind::ShelfReportNo: return 5;
        case ServiceKind::StaffCode: return 6;
        case ServiceKind::PartnerCode: return 7;
        default: return 0;
    }
}

// Takes the text between the first '>' of the line and the closing tag. The opening tag's name is
// not checked and entities such as &amp; are not decoded. An empty element succeeds with an empty
// value; on failure the caller's string is left untouched.
bool ExtractElementValue(std::string_view line, std::string_view closingTag, std::string& value) {
    std::size_t open = line.find('>');
    if (open == std::string_view::npos) return false;
    std::size_t close = line.find(closingTag, open + 1);
    if (close == std::string_view::npos) return false;
    value.assign(line.substr(open + 1, close - open - 1));
    return true;
}

// Turns CURRENT, alone or with an offset in days (D) or weeks (W), into digits; text without the
// word comes back unchanged. A time of 0 means the system clock, so a fixed time gives repeatable
// results. "CURRENT-D7" goes back 604800 seconds and "CURRENT+W2" goes forward 14 days.
std::string ResolveCurrentValue(const std::string& value, bool timeControl, std::time_t now) {
    if (value.find("CURRENT") == std::string::npos) return value;
    if (now == 0) now = std::time(nullptr);
    std::tm today{};
    if (!LocalTime(now, today)) return value;
    if (value == "CURRENT") return DigitsOf(today, timeControl);
    std::size_t sign = value.find('+');
    const bool plus = sign != std::string::npos;
    if (!plus) sign = value.find('-');
    if (sign == std::string::npos) return value;
    const std::string todayDate = DigitsOf(today, false);
    if (sign + 1 >= value.size()) return todayDate;
    const char unit = value[sign + 1];
    const long long unitSeconds = unit == 'D' ? 86400LL : unit == 'W' ? 604800LL : 0;
    // sign + 2 is at most the length of the text, which substr allows, so "CURRENT+D" gives an
    // empty count and falls back to today.
    auto count = LeadingNumber(std::string_view(value).substr(sign + 2));
    if (unitSeconds == 0 || !count) return todayDate;
    // Past the range of dates that can be shown: today.
    const long long shift = static_cast<long long>(*count) * unitSeconds;
    // The count fits an int, so even the largest number of weeks stays far inside 64 bits and the
    // sum can't overflow.
    const long long target = static_cast<long long>(now) + (plus ? shift : -shift);
    std::tm shifted{};
    if (target < 0 || target > 253402300799LL || !LocalTime(static_cast<std::time_t>(target), shifted) ||
        shifted.tm_year + 1900 > 9999) {
        return todayDate;
    }
    return DigitsOf(shifted, false);
}

// Makes sure a group whose default matched no button starts with one checked. It works from each
// group's first button, marked by groupStart, and depends on the buttons of a group being next to
// each other in the entries.
void CheckRadioGroups(ServiceDefinition& d) {
    auto& e = d.entries;
    auto plan = [&](std::size_t i) -> ServiceControlPlan* {
        return e[i].plan >= 0 ? &d.controls[static_cast<std::size_t>(e[i].plan)] : nullptr;
    };
    std::size_t i = 0;
    while (i < e.size()) {
        ServiceControlPlan* first = plan(i);
        if (e[i].argNumber == -1 || e[i].isHidden || !first || !e[i].isRadio || !first->groupStart || first->checked) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool found = false;
        // The scan ends at the first entry that is not a radio button; only buttons with the same
        // argument number count for the group.
        for (; j < e.size() && e[j].isRadio; ++j) {
            ServiceControlPlan* other = plan(j);
            if (other && e[j].argNumber == e[i].argNumber && other->checked) {
                found = true;
                break;
            }
        }
        if (found) {
            // Resumes after the checked button, since the ones passed over need no change.
            i = j + 1;
        } else {
            first->checked = true;
            ++i;
        }
    }
}

// Sets only the three library fields and adds to everything else, so the definition must be newly
// made. They are set before reading because <admin_library> may change them.
int ReadServiceDefinition(std::string_view bytes, const ServiceReadContext& context, ServiceDefinition& definition) {
    definition.libraryCode = context.libraryCode;
    definition.adminLibrary = context.adminLibrary;
    definition.showPrintAdm = context.adminLibrary.empty() ? 0 : 1;
    LineReader lines(bytes);
    return DefinitionReader(lines, context, definition).Read();
}

int ReadServiceDefinitionFile(const std::string& path, const ServiceReadContext& context,
                              ServiceDefinition& definition) {
    if (path.empty()) return 0;
    // Binary mode hands the bytes to the decoder unchanged; line ends are dealt with in
    // LineReader. A file that can't be opened or read returns 0 with the definition untouched.
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return 0;
    return ReadServiceDefinition(bytes, context, definition);
}

// Lists entries by argument number from 1 to the highest and fills each gap with an empty entry,
// so positions stay aligned. Numbers 3, 1, 3 give four entries: 1, a filler for 2, then both 3s in
// their original order. Entries numbered 0 or less are left out. With no entries at all the result
// is still one filler.
std::vector<ServiceControlEntry> BuildOrderedEntries(const std::vector<ServiceControlEntry>& entries) {
    int highest = 1;
    for (const ServiceControlEntry& entry : entries) highest = std::max(highest, entry.argNumber);
    std::vector<ServiceControlEntry> ordered;
    for (int k = 1; k <= highest; ++k) {
        bool any = false;
        for (const ServiceControlEntry& entry : entries) {
            if (entry.argNumber == k) {
                ordered.push_back(entry);
                any = true;
            }
        }
        if (!any) ordered.push_back(ServiceControlEntry{});
    }
    return ordered;
}

// Makes one slot per entry, except that adjacent radio buttons with the same argument number share
// one. Both lists grow and change together, so a position in one is valid in the other.
void BuildValueLists(const std::vector<ServiceControlEntry>& ordered, std::vector<std::string>& values,
                     std::vector<std::string>& parameters) {
    values.clear();
    parameters.clear();
    int group = -1;
    int position = -1;
    for (const ServiceControlEntry& entry : ordered) {
        if (!entry.isRadio) {
            values.push_back(entry.value);
            parameters.push_back(entry.value);
            group = -1;
            position = -1;
        } else if (!entry.value.empty()) {
            // The chosen button overwrites the slot its group already has. For values "", "B", ""
            // the first button opens a slot, the second puts B in it and the third adds nothing.
            if (entry.argNumber == group && position >= 0) {
                values[static_cast<std::size_t>(position)] = entry.value;
                parameters[static_cast<std::size_t>(position)] = entry.value;
            } else {
                values.push_back(entry.value);
                parameters.push_back(entry.value);
                position = static_cast<int>(values.size()) - 1;
                group = entry.argNumber;
            }
        } else if (group == -1 && position == -1) {
            // Reserves the slot for a group whose first button is not chosen. This is the one
            // place where the lists differ: a space for the values, an empty text for the
            // parameters.
            values.push_back(" ");
            parameters.push_back("");
            position = static_cast<int>(values.size()) - 1;
            group = entry.argNumber;
        }
    }
}

// Splits at each comma without any quoting, so a value that contains a comma comes back as two.
// Empty values inside are kept but a trailing comma adds none: "a,,b," gives "a", "" and "b".
// Empty text gives no values.
std::vector<std::string> SplitParameterString(const std::string& text) {
    std::vector<std::string> values;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            values.push_back(text.substr(start));
            break;
        }
        values.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return values;
}

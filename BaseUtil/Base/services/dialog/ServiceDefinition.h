#pragma once
// The service definition file of a batch service and the model read from it.
//
// The file looks like XML but is read by whole lines: a line is recognised by the
// opening tag it contains, an element's value is taken from the same line, and a
// multi-line element ends at a line that is its closing tag alone. The reader works
// without windows: it fills the header fields, one `ServiceControlRow` per control
// element and one `ServiceControlEntry` per argument-bearing item, together with the
// description of every control the dialog is to make (kind, id, initial state). The
// service dialog makes the windows afterwards, so a definition that fails leaves no
// window behind.
//
// Lines are decoded in memory from the client's code page and kept whole; nothing is
// written back to the file.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorla::win {
class Window;
}

// The kinds of definition elements, each with its own opening tag.
enum class ServiceKind {
    Edit,
    UEdit,
    EditNum,
    Checkbox,
    Radio,
    ExpandEdit,
    ExpandCombo,
    ExpandDropDown,
    Combo,
    DropDown,
    ExpandCheckbox,
    DateTime,
    LabelOnly,
    Hidden,
    BudgetCode,
    VendorCode,
    SupplierCode,
    PartnerCode,
    BorrowerCode,
    StaffCode,
    ShelfReportNo,
    ReportLng,
};

// The element's opening tag without brackets ("edit", "u_edit", ...).
const char* ServiceKindTag(ServiceKind kind);
// The picker number of a picker kind (budget 1, vendor 2, borrower 3, supplier 4, shelf
// report number 5, staff 6, partner 7); 0 for other kinds.
int ServicePickerNumber(ServiceKind kind);

// Empty-line modes of the code-list controls.
inline constexpr int kEmptyLineNoUse = 0;
inline constexpr int kEmptyLineDefault = 1;
inline constexpr int kEmptyLineNone = 2;
inline constexpr int kEmptyLineAllZz = 3;
inline constexpr int kEmptyLineNoneZz = 4;

// First ids of the counters and where each must stop so that no id is used twice.
inline constexpr int kFirstServiceControlId = 8100;
inline constexpr int kFirstServiceLabelId = 8600;
inline constexpr int kFirstAffectedComboId = 8002;
// The run-time options take one control id (the At edit) after the definition's own.
inline constexpr int kRunTimeControlIds = 1;
inline constexpr int kMaxDefinitionControls = kFirstServiceLabelId - kFirstServiceControlId - kRunTimeControlIds;
inline constexpr int kMaxAffectedCombos = kFirstServiceControlId - kFirstAffectedComboId;
inline constexpr int kFirstExpandButtonId = 701;
inline constexpr int kMaxExpandEdits = 30;
inline constexpr int kPickersPerKind = 5;
// First picker-button id of picker number n (1-7): 731 + (n - 1) x 5.
inline constexpr int PickerButtonBase(int pickerNumber) { return 731 + (pickerNumber - 1) * kPickersPerKind; }
// Argument numbers above this fail their element: each number up to the highest takes
// a position, blank or not.
inline constexpr int kMaxArgumentNumber = 999;
// The id designating "no window" for a label_only entry.
inline constexpr std::uintptr_t kNoWindowMarker = ~std::uintptr_t{0};

// One item of a radio group, a check-box element, a combo or a check list.
struct ServiceItem {
    std::string value;
    std::string display;
    bool checked = false;
};

// One control the dialog makes, as the definition describes it.
struct ServiceControlPlan {
    ServiceKind kind = ServiceKind::Edit;
    int id = -1;
    int buttonId = -1;            // expand button (expand_edit) or picker button
    int maxLength = 0;            // 0: no limit
    char charCase = 0;            // 'L', 'U' or 0
    std::string text;             // initial text: default (edits), resolved value (date_time)
    std::string display;          // radio and check-box items: the button's text
    bool checked = false;         // radio and check-box items
    bool groupStart = false;      // the first radio button of an element
    std::vector<ServiceItem> items;  // combo, drop_down, expand_checkbox (explicit), report_lng
    int selected = -1;            // index of the selected item; -1 none
    std::string source;           // server code table of the expand kinds
    std::string filter;           // filter text of the expand kinds
    int emptyLine = kEmptyLineDefault;
    int dateKind = 0;             // 1 date edit, 2 time control
    int pickerNumber = 0;
};

// One control element: its label and its controls in creation order. The reader fills
// the texts and the plan indices; the dialog fills the windows.
struct ServiceControlRow {
    bool hasLabel = false;
    std::string labelText;
    int labelId = -1;
    std::vector<int> plans;  // indices into ServiceDefinition::controls
    vorla::win::Window* label = nullptr;
    std::vector<vorla::win::Window*> controls;
};

// One argument-bearing item. `plan` is the index of its control (-1 for hidden and
// label_only); `window` is filled by the dialog.
struct ServiceControlEntry {
    vorla::win::Window* window = nullptr;
    int plan = -1;
    int argNumber = -1;
    std::string value;
    std::string itemValue;
    int isRadio = 0;
    int dateKind = 0;
    int isHidden = 0;
    int controlId = -1;
    int affectedArg = -1;
    bool labelOnly = false;
};

// What the reader needs to know besides the file.
struct ServiceReadContext {
    std::string libraryCode;
    std::string adminLibrary;
    std::string userName;
    std::time_t now = 0;  // 0: the current time
    // Interface languages (code, name) and the current one, for report_lng.
    std::vector<std::pair<std::string, std::string>> languages;
    std::string currentLanguage;
};

struct ServiceDefinition {
    std::string title;
    std::string proc;
    int ignorePrintId = 0;
    int ignoreFormLanguage = 0;
    int allowOnline = 0;
    std::string libraryCode;
    std::string adminLibrary;
    int showPrintAdm = 0;
    std::string lastError;

    std::vector<ServiceControlPlan> controls;
    std::vector<ServiceControlRow> rows;
    std::vector<ServiceControlEntry> entries;

    int nextControlId = kFirstServiceControlId;
    int nextLabelId = kFirstServiceLabelId;
    int nextAffectedComboId = kFirstAffectedComboId;
    int nextExpandButtonId = kFirstExpandButtonId;
    int pickerCounts[8] = {};
};

// Reads definition text (bytes in the client's code page). 1 on success; 0 on failure,
// `lastError` then holding the failing text, or empty when a required line was missing.
int ReadServiceDefinition(std::string_view bytes, const ServiceReadContext& context, ServiceDefinition& definition);
// Reads the file at `path`; 0 with `lastError` empty when it cannot be read.
int ReadServiceDefinitionFile(const std::string& path, const ServiceReadContext& context,
                              ServiceDefinition& definition);

// The value of an element line: the text after the first ">" up to the closing tag
// after it. False when the line is malformed.
bool ExtractElementValue(std::string_view line, std::string_view closingTag, std::string& value);
// Resolves "CURRENT", "CURRENT-D7", "CURRENT+W2" of a date_time value against `now`.
std::string ResolveCurrentValue(const std::string& value, bool timeControl, std::time_t now);
// Every radio group has a checked button afterwards.
void CheckRadioGroups(ServiceDefinition& definition);

// The entries in argument order: for each number 1 to the highest (at least 1) the
// entries of that number in their order, or one blank entry when there is none.
// Entries with argument number -1 are not copied.
std::vector<ServiceControlEntry> BuildOrderedEntries(const std::vector<ServiceControlEntry>& entries);
// The value list (for the history) and the parameter list (for the server) from ordered
// entries: one position per non-radio entry and one per radio group, its checked
// button's value; a group with nothing checked gives a blank value and an empty parameter.
void BuildValueLists(const std::vector<ServiceControlEntry>& ordered, std::vector<std::string>& values,
                     std::vector<std::string>& parameters);
// A stored parameter string split at commas; a trailing comma gives no empty last value.
std::vector<std::string> SplitParameterString(const std::string& text);

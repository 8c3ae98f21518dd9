#pragma once
// The rules of the staff-permission dialogs that need no window: the staff list line cut
// into its fields, which commands the hub enables for the selected line, and the checks
// made before a budget permission line is changed or removed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListLineParsers.h"

namespace picklists {

// One line of the staff list (without the list's format prefix). A line shorter than
// its last field leaves the missing fields empty, so a cut line never reads as editable.
struct StaffUserLine {
    std::string user;
    std::string summaryFlag;
    std::string functionProxy;
    std::string catalogProxy;
    std::string budgetProxy;
    std::string orderUnitProxy;
    std::string editableFlag;

    static StaffUserLine Parse(std::string_view line);
    bool Editable() const { return editableFlag == "Y"; }
};

// The enabled state of the hub's commands.
struct StaffCommandStates {
    bool newUser = false;
    bool modify = false;
    bool duplicate = false;
    bool remove = false;
    bool privileges = false;
    bool summary = false;
    bool proxies = false;
    bool budgetPermission = false;
    bool orderUnitPermission = false;

    bool operator==(const StaffCommandStates&) const = default;
};

enum class StaffListState { kEmpty, kNoSelection, kSelected };

// `newWasEnabled` is New's state before the change: an empty list leaves it as it was.
// Proxies do not disable commands here; the commands themselves refuse a proxied user
// with a message naming the proxy.
StaffCommandStates CommandStatesFor(StaffListState state, const StaffUserLine& line, bool newWasEnabled);

// The start key of a reload after a proxy was chosen: the line's user column.
std::string ProxyLineStartKey(std::string_view proxyLine);

// A budget permission line's sequence: its four digits, or -1 when the line does not
// carry four digits there (such a line must not be replaced or deleted).
int BudgetPermissionSequence(std::string_view sequenceField);

// A permission tree item's data block: the tree id (10 characters and a terminator)
// followed by the node text. A block too short to hold the tree id has no node; a
// node text cut short reads its missing fields as empty.
std::optional<PermissionNodeLine> ReadPermissionNodeBlock(std::string_view block);

// The permission tree's command buttons for the selected node; `previous` is the state
// before the selection changed.
struct PermissionButtonStates {
    bool allowed = false;
    bool denied = false;
    bool remove = false;
    bool modify = false;
    bool moduleCommands = false;  // AllowAll, DenyAll, DeleteAll

    bool operator==(const PermissionButtonStates&) const = default;
};
// Without a node every command is off. A sub-library entry without a permission of its
// own enables both Allowed and Denied (it has nothing to keep from another node).
PermissionButtonStates PermissionButtonsFor(const PermissionNodeLine* node);

// The sub-library permission list: each granted line begins with the 5-character code
// followed by its flag ("Y" allowed, "N" denied).
inline constexpr size_t kSubLibrariesPerClick = 50;
inline constexpr size_t kMaxSubLibraryPermissions = 100;
// Adds the first 50 of the selected code-list lines with `flag`: a code already granted
// with the same flag stays as it is, one with the other flag is replaced in place, a new
// code is appended. Returns how many selected lines were taken.
size_t AddSubLibraryPermissions(std::vector<std::string>& granted, const std::vector<std::string>& selected,
                                char flag);

// The text lower-cased one whole UTF-8 character at a time (Latin, Greek and Cyrillic
// capitals), unless `exact`; bytes that are no valid UTF-8 stay as they are.
std::string FoldCaseUnlessExact(std::string_view text, bool exact);

// The permission tree's label test: without `matchCase` both sides are folded; with
// `wholeString` the label, without trailing blanks, is cut at single blanks and one
// piece must equal the text, otherwise the label must contain it.
bool LabelMatches(std::string_view label, std::string_view text, bool matchCase, bool wholeString);

}  // namespace picklists

#include "picklists/StaffPermissionRules.h"

#include <algorithm>

namespace picklists {
namespace {

std::string FieldAt(std::string_view line, size_t position, size_t width) {
    if (position >= line.size()) return {};
    std::string field(line.substr(position, width));
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
}

// The length of the valid UTF-8 sequence at `i` and its code point, or 0.
size_t DecodeAt(std::string_view s, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) n = 2, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) n = 3, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) n = 4, cp = b & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

char32_t Lower(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp | 1;
    if (cp >= 0x139 && cp <= 0x148 && (cp & 1)) return cp + 1;
    if (cp == 0x178) return 0xFF;
    if ((cp >= 0x179 && cp <= 0x17E) && (cp & 1)) return cp + 1;
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string FoldCaseUnlessExact(std::string_view text, bool exact) {
    if (exact) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t n = DecodeAt(text, i, cp);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        const char32_t lower = Lower(cp);
        if (lower == cp) out.append(text.substr(i, n));
        else Append(out, lower);
        i += n;
    }
    return out;
}

bool LabelMatches(std::string_view label, std::string_view text, bool matchCase, bool wholeString) {
    const std::string l = FoldCaseUnlessExact(label, matchCase);
    const std::string t = FoldCaseUnlessExact(text, matchCase);
    if (!wholeString) return l.find(t) != std::string::npos;
    std::string_view rest(l);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    for (;;) {
        const size_t blank = rest.find(' ');
        if (rest.substr(0, blank) == t) return true;
        if (blank == std::string_view::npos) return false;
        rest.remove_prefix(blank + 1);
    }
}

std::optional<PermissionNodeLine> ReadPermissionNodeBlock(std::string_view block) {
    constexpr size_t kTreeIdPart = 11;
    constexpr size_t kNodeText = 100;
    if (block.size() < kTreeIdPart) return std::nullopt;
    std::string text(block.substr(kTreeIdPart, kNodeText));
    if (const size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
    text.resize(kNodeText, ' ');
    PermissionNodeLine node;
    ParsePermissionNodeLine(node, text.c_str());
    return node;
}

namespace {

// One row of the permission tree's button table. Kind -1 stands for function nodes and
// kinds outside the table; state '-' for a node without a permission of its own, '*' for
// any state; `wholeLibrary` 'Y', 'N' (anything but "Y") or '*'.
struct ButtonRow {
    int kind;
    char state;
    char wholeLibrary;
    bool allowed, denied, remove;
    bool removeUnlessNotGranted;  // Delete off for a function in status "NOT-GRANT"
};

constexpr ButtonRow kButtonRows[] = {
    {1, '1', 'Y', true, false, true, false},
    {1, '2', 'Y', false, true, true, false},
    {1, '1', 'N', true, true, true, false},
    {1, '2', 'N', true, true, true, false},
    {1, '-', 'Y', true, true, false, false},
    {1, '-', 'N', true, true, true, false},
    {2, '1', '*', true, false, true, false},
    {2, '2', '*', false, true, true, false},
    // A sub-library entry without a permission of its own has nothing to keep from
    // another node: both changes are open.
    {2, '-', '*', true, true, true, false},
    {-1, '*', '*', true, true, true, true},
};

}  // namespace

PermissionButtonStates PermissionButtonsFor(const PermissionNodeLine* node) {
    PermissionButtonStates out;
    if (node == nullptr) return out;
    out.moduleCommands = true;
    out.modify = node->text71 == "Y";
    const int kind = node->number73 == 1 || node->number73 == 2 ? node->number73 : -1;
    const char state = node->text70 == "1" || node->text70 == "2" ? node->text70[0] : '-';
    const char wholeLibrary = node->text72 == "Y" ? 'Y' : 'N';
    for (const ButtonRow& row : kButtonRows) {
        if (row.kind != kind || (row.state != '*' && row.state != state) ||
            (row.wholeLibrary != '*' && row.wholeLibrary != wholeLibrary))
            continue;
        out.allowed = row.allowed;
        out.denied = row.denied;
        out.remove = row.remove && !(row.removeUnlessNotGranted && node->text60 == "NOT-GRANT");
        break;
    }
    return out;
}

size_t AddSubLibraryPermissions(std::vector<std::string>& granted, const std::vector<std::string>& selected,
                                char flag) {
    const size_t taken = std::min(selected.size(), kSubLibrariesPerClick);
    for (size_t i = 0; i < taken; ++i) {
        std::string code = selected[i].substr(0, 5);
        code.resize(5, ' ');
        const std::string line = code + flag;
        auto same = std::find_if(granted.begin(), granted.end(),
                                 [&](const std::string& g) { return g.compare(0, 5, code) == 0 && g.size() >= 5; });
        if (same == granted.end()) granted.push_back(line);
        else if (same->size() < 6 || (*same)[5] != flag) *same = line;
    }
    return taken;
}

StaffUserLine StaffUserLine::Parse(std::string_view line) {
    StaffUserLine out;
    out.user = FieldAt(line, 0, 10);
    out.summaryFlag = FieldAt(line, 10, 1);
    out.functionProxy = FieldAt(line, 11, 10);
    out.catalogProxy = FieldAt(line, 21, 10);
    out.budgetProxy = FieldAt(line, 31, 10);
    out.orderUnitProxy = FieldAt(line, 41, 10);
    out.editableFlag = FieldAt(line, 51, 1);
    return out;
}

StaffCommandStates CommandStatesFor(StaffListState state, const StaffUserLine& line, bool newWasEnabled) {
    StaffCommandStates states;
    switch (state) {
        case StaffListState::kEmpty:
            states.newUser = newWasEnabled;
            return states;
        case StaffListState::kNoSelection:
            states.newUser = true;
            return states;
        case StaffListState::kSelected:
            break;
    }
    if (!line.Editable()) return states;
    states.newUser = states.modify = states.duplicate = states.remove = true;
    states.privileges = states.proxies = states.budgetPermission = states.orderUnitPermission = true;
    states.summary = line.summaryFlag == "Y";
    return states;
}

std::string ProxyLineStartKey(std::string_view proxyLine) { return FieldAt(proxyLine, 0, 10); }

int BudgetPermissionSequence(std::string_view sequenceField) {
    if (sequenceField.size() != 4) return -1;
    int value = 0;
    for (char c : sequenceField) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace picklists

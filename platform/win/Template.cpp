// Template text parsing and the process-wide template registry.
#include "platform/win/Template.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <QEvent>
#include <map>

#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {

int DialogUnitsToPixelsX(int x) { return x * kDialogBaseUnitX / 4; }
int DialogUnitsToPixelsY(int y) { return y * kDialogBaseUnitY / 8; }

Rect DialogUnitsToPixels(const Rect& u) {
    return {DialogUnitsToPixelsX(u.left), DialogUnitsToPixelsY(u.top), DialogUnitsToPixelsX(u.right),
            DialogUnitsToPixelsY(u.bottom)};
}

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
    for (const auto& c : controls) {
        if (c.id == controlId) {
            return &c;
        }
    }
    return nullptr;
}

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    t.text.push_back(e == 'n' ? '\n' : e);
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text.push_back(d);
                }
            }
            if (!closed) {
                error = "unterminated text";
                return false;
            }
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            t.text.assign(line.substr(start, i - start));
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool ToInt(const std::string& s, long long& v) {
    if (s.empty()) {
        return false;
    }
    const char* b = s.data();
    const char* e = s.data() + s.size();
    int base = 10;
    bool neg = false;
    if (*b == '-') {
        neg = true;
        ++b;
    }
    if (e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
        base = 16;
        b += 2;
    }
    unsigned long long u = 0;
    auto r = std::from_chars(b, e, u, base);
    // Nothing in a template is wider than 32 bits; a wider number is an error, not a
    // value to wrap (or to negate past the range).
    if (r.ec != std::errc() || r.ptr != e || u > 0xFFFFFFFFull) {
        return false;
    }
    v = neg ? -static_cast<long long>(u) : static_cast<long long>(u);
    return true;
}

// Ids and dialog units are 16-bit values in a template.
bool InRange(const long long* n, int count) {
    for (int i = 0; i < count; ++i) {
        if (n[i] < -32768 || n[i] > 65535) {
            return false;
        }
    }
    return true;
}

struct KindInfo {
    const char* className;
    std::uint32_t style;
};

const std::map<std::string, KindInfo, std::less<>>& Kinds() {
    using namespace style;
    static const std::map<std::string, KindInfo, std::less<>> kinds{
        {"static", {"static", 0}},
        {"group", {"button", GroupBox}},
        {"button", {"button", PushButton | TabStop}},
        {"defbutton", {"button", DefPushButton | TabStop}},
        {"check", {"button", AutoCheckBox | TabStop}},
        {"radio", {"button", AutoRadioButton}},
        {"bitmapbutton", {"button", PushButton | ButtonBitmap | TabStop}},
        {"edit", {"edit", Border | TabStop | EditAutoHScroll}},
        {"combo", {"combobox", ComboDropDown | VScroll | TabStop}},
        {"listbox", {"listbox", ListNotify | Border | VScroll | TabStop}},
        {"reportlist", {"reportlist", ReportView | Border | TabStop}},
        {"tree", {"tree", Border | TabStop | TreeHasButtons | TreeHasLines}},
        {"tabstrip", {"tabstrip", TabStop}},
        {"spin", {"spin", 0}},
        {"progress", {"progress", Border}},
        {"html", {"html", Border}},
        {"picture", {"picture", 0}},
    };
    return kinds;
}

// Applies one style word; false when the word is unknown.
bool ApplyWord(const std::string& templateClass, const std::string& word, std::uint32_t& st, std::uint32_t& ex) {
    using namespace style;
    // A class the program registered takes the style words of its native kind.
    const WindowClassInfo* registered = detail::FindClass(templateClass);
    const std::string& className = registered != nullptr ? registered->nativeKind : templateClass;
    long long raw = 0;
    if (word.rfind("ex:", 0) == 0) {
        std::string w = word.substr(3);
        static const std::map<std::string, std::uint32_t, std::less<>> exWords{
            {"rtl", ExRtlReading | ExRight}, {"right", ExRight}, {"transparent", ExTransparent},
            {"clientedge", ExClientEdge}, {"noparentnotify", ExNoParentNotify}, {"leftscrollbar", ExLeftScrollBar}};
        if (auto it = exWords.find(w); it != exWords.end()) {
            ex |= it->second;
            return true;
        }
        if (ToInt(w, raw)) {
            ex |= static_cast<std::uint32_t>(raw);
            return true;
        }
        return false;
    }
    if (ToInt(word, raw)) {
        st |= static_cast<std::uint32_t>(raw);
        return true;
    }
    static const std::map<std::string, std::pair<std::uint32_t, std::uint32_t>, std::less<>> common{
        // word -> (remove, add)
        {"tabstop", {0, TabStop}}, {"notabstop", {TabStop, 0}}, {"group", {0, Group}},
        {"disabled", {0, Disabled}}, {"hidden", {Visible, 0}}, {"visible", {0, Visible}},
        {"border", {0, Border}}, {"noborder", {Border, 0}}, {"vscroll", {0, VScroll}}, {"hscroll", {0, HScroll}},
        {"popup", {Child, Popup}}, {"child", {Popup, Child}}, {"captionbar", {0, Caption}},
        {"sysmenu", {0, SysMenu}}, {"nocaption", {Caption | SysMenu, 0}}, {"thickframe", {0, ThickFrame}}, {"dlgframe", {0, DialogFrame}},
    };
    if (auto it = common.find(word); it != common.end()) {
        st = (st & ~it->second.first) | it->second.second;
        return true;
    }
    using Map = std::map<std::string, std::pair<std::uint32_t, std::uint32_t>, std::less<>>;
    static const Map edit{{"readonly", {0, EditReadOnly}}, {"multiline", {0, EditMultiLine}},
                          {"password", {0, EditPassword}}, {"number", {0, EditNumber}},
                          {"uppercase", {0, EditUpperCase}}, {"lowercase", {0, EditLowerCase}},
                          {"autohscroll", {0, EditAutoHScroll}}, {"noautohscroll", {EditAutoHScroll, 0}},
                          {"autovscroll", {0, EditAutoVScroll}}, {"wantreturn", {0, EditWantReturn}},
                          {"center", {0, EditCenter}}, {"right", {0, EditRight}}};
    static const Map stat{{"center", {StaticTypeMask, StaticCenter}}, {"right", {StaticTypeMask, StaticRight}},
                          {"noprefix", {0, StaticNoPrefix}}, {"centerimage", {0, StaticCenterImage}},
                          {"notify", {0, StaticNotify}}, {"sunken", {0, StaticSunken}},
                          {"bitmap", {StaticTypeMask, StaticBitmap}}, {"icon", {StaticTypeMask, StaticIcon}}};
    static const Map button{{"3state", {ButtonTypeMask, AutoThreeState}},
                            {"lefttext", {0, ButtonLeftText}},
                            {"ownerdraw", {ButtonTypeMask, OwnerDrawButton}}};
    static const Map combo{{"dropdown", {ComboTypeMask, ComboDropDown}},
                           {"dropdownlist", {ComboTypeMask, ComboDropDownList}},
                           {"simple", {ComboTypeMask, ComboSimple}}, {"sort", {0, ComboSort}},
                           {"ownerdrawfixed", {0, ComboOwnerDrawFixed}},
                           {"ownerdrawvariable", {0, ComboOwnerDrawVariable}},
                           {"hasstrings", {0, ComboHasStrings}}, {"autohscroll", {0, ComboAutoHScroll}}};
    static const Map list{{"notify", {0, ListNotify}}, {"nonotify", {ListNotify, 0}}, {"sort", {0, ListSort}},
                          {"multiplesel", {0, ListMultipleSel}}, {"extendedsel", {0, ListExtendedSel}},
                          {"ownerdrawfixed", {0, ListOwnerDrawFixed}},
                          {"ownerdrawvariable", {0, ListOwnerDrawVariable}}, {"hasstrings", {0, ListHasStrings}},
                          {"usetabstops", {0, ListUseTabStops}}, {"nointegralheight", {0, ListNoIntegralHeight}},
                          {"wantkeyboardinput", {0, ListWantKeyboardInput}}};
    static const Map report{{"report", {0, ReportView}}, {"singlesel", {0, ReportSingleSel}},
                            {"showselalways", {0, ReportShowSelAlways}}, {"noheader", {0, ReportNoColumnHeader}},
                            {"nosortheader", {0, ReportNoSortHeader}}};
    static const Map tree{{"hasbuttons", {0, TreeHasButtons}}, {"haslines", {0, TreeHasLines}},
                          {"linesatroot", {0, TreeLinesAtRoot}}, {"showselalways", {0, TreeShowSelAlways}}};
    static const Map spin{{"wrap", {0, SpinWrap}}, {"setbuddyint", {0, SpinSetBuddyInt}},
                          {"alignright", {0, SpinAlignRight}}, {"alignleft", {0, SpinAlignLeft}},
                          {"autobuddy", {0, SpinAutoBuddy}}, {"arrowkeys", {0, SpinArrowKeys}},
                          {"horz", {0, SpinHorizontal}}};
    const Map* specific = nullptr;
    if (className == "edit") specific = &edit;
    else if (className == "static") specific = &stat;
    else if (className == "button") specific = &button;
    else if (className == "combobox") specific = &combo;
    else if (className == "listbox") specific = &list;
    else if (className == "reportlist") specific = &report;
    else if (className == "tree") specific = &tree;
    else if (className == "spin") specific = &spin;
    if (specific != nullptr) {
        if (auto it = specific->find(word); it != specific->end()) {
            st = (st & ~it->second.first) | it->second.second;
            return true;
        }
    }
    if (className == "button" && word == "plain") {
        std::uint32_t t = st & ButtonTypeMask;
        if (t == AutoCheckBox) {
            st = (st & ~ButtonTypeMask) | CheckBox;
        } else if (t == AutoRadioButton) {
            st = (st & ~ButtonTypeMask) | RadioButton;
        } else if (t == AutoThreeState) {
            st = (st & ~ButtonTypeMask) | ThreeState;
        }
        return true;
    }
    return false;
}

}  // namespace

std::vector<DialogTemplate> ParseTemplates(std::string_view source, std::string_view text,
                                           std::vector<TemplateError>* errors) {
    std::vector<DialogTemplate> out;
    std::optional<DialogTemplate> current;
    auto fail = [&](int line, std::string msg) {
        if (errors != nullptr) {
            errors->push_back({std::string(source), line, std::move(msg)});
        }
    };
    int lineNo = 0;
    std::size_t pos = 0;
    // One token list for all the lines, so that its room is made once.
    std::vector<Token> t;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string err;
        if (!Tokenize(line, t, err)) {
            fail(lineNo, err);
            continue;
        }
        if (t.empty() || (!t[0].quoted && t[0].text[0] == '#')) {
            continue;
        }
        const std::string& head = t[0].text;
        long long n[5] = {};
        if (head == "dialog") {
            if (current) {
                fail(lineNo, "dialog inside dialog " + std::to_string(current->id));
                continue;
            }
            if (t.size() < 7 || !ToInt(t[1].text, n[0]) || !ToInt(t[3].text, n[1]) || !ToInt(t[4].text, n[2]) ||
                !ToInt(t[5].text, n[3]) || !ToInt(t[6].text, n[4])) {
                fail(lineNo, "expected: dialog <id> <name> <x> <y> <width> <height>");
                continue;
            }
            if (!InRange(n, 5) || n[3] < 0 || n[4] < 0) {
                fail(lineNo, "dialog id or size out of range");
                continue;
            }
            DialogTemplate d;
            d.id = static_cast<int>(n[0]);
            d.name = t[2].text;
            d.units = {int(n[1]), int(n[2]), int(n[1] + n[3]), int(n[2] + n[4])};
            d.style = style::Popup | style::Caption | style::SysMenu | style::DialogFrame;
            bool ok = true;
            for (std::size_t i = 7; i < t.size() && ok; ++i) {
                const std::string& w = t[i].text;
                if (w == "caption" && i + 1 < t.size()) {
                    d.caption = t[++i].text;
                } else if (w == "font" && i + 2 < t.size()) {
                    d.fontFace = t[++i].text;
                    long long pts = 0;
                    ok = ToInt(t[++i].text, pts) && pts > 0 && pts <= 32767;
                    if (ok) {
                        d.fontPoints = static_cast<int>(pts);
                    }
                } else if (w == "style" || w == "exstyle") {
                    // optional keywords before style words
                } else if (!ApplyWord("dialog", w, d.style, d.exStyle)) {
                    fail(lineNo, "unknown dialog style: " + w);
                }
            }
            if (!ok) {
                fail(lineNo, "bad font size");
            }
            current = std::move(d);
            continue;
        }
        if (head == "end") {
            if (!current) {
                fail(lineNo, "end without dialog");
                continue;
            }
            out.push_back(std::move(*current));
            current.reset();
            continue;
        }
        if (!current) {
            fail(lineNo, "control outside a dialog: " + head);
            continue;
        }
        ControlTemplate c;
        std::size_t i = 1;
        if (head == "control") {
            if (t.size() < 2) {
                fail(lineNo, "control without class");
                continue;
            }
            c.className = t[1].text;
            c.kind = "control";
            c.style = 0;
            i = 2;
        } else {
            auto it = Kinds().find(head);
            if (it == Kinds().end()) {
                fail(lineNo, "unknown control kind: " + head);
                continue;
            }
            c.className = it->second.className;
            c.kind = head;
            c.style = it->second.style;
        }
        if (t.size() < i + 6 || !ToInt(t[i].text, n[0]) || !t[i + 1].quoted || !ToInt(t[i + 2].text, n[1]) ||
            !ToInt(t[i + 3].text, n[2]) || !ToInt(t[i + 4].text, n[3]) || !ToInt(t[i + 5].text, n[4])) {
            fail(lineNo, "expected: " + head + " <id> \"<text>\" <x> <y> <width> <height>");
            continue;
        }
        if (!InRange(n, 5) || n[3] < 0 || n[4] < 0) {
            fail(lineNo, "control id, position or size out of range");
            continue;
        }
        c.id = static_cast<int>(n[0]);
        c.text = t[i + 1].text;
        c.units = {int(n[1]), int(n[2]), int(n[1] + n[3]), int(n[2] + n[4])};
        c.style |= style::Child | style::Visible;
        bool ok = true;
        for (std::size_t k = i + 6; k < t.size(); ++k) {
            if (!ApplyWord(c.className, t[k].text, c.style, c.exStyle)) {
                fail(lineNo, "unknown style for " + head + ": " + t[k].text);
                ok = false;
            }
        }
        if (ok) {
            current->controls.push_back(std::move(c));
        }
    }
    if (current) {
        fail(lineNo, "dialog " + std::to_string(current->id) + " has no end");
    }
    return out;
}

std::vector<int> MissingControlIds(const DialogTemplate& dialog, const std::vector<int>& ids) {
    std::vector<int> missing;
    for (int id : ids) {
        if (dialog.FindControl(id) == nullptr) {
            missing.push_back(id);
        }
    }
    return missing;
}

bool TemplateRegistry::AddSource(std::string_view source, std::string_view text) {
    std::size_t before = errors_.size();
    auto parsed = ParseTemplates(source, text, &errors_);
    for (auto& d : parsed) {
        if (Find(d.id) != nullptr) {
            errors_.push_back({std::string(source), 0, "template id already registered: " + std::to_string(d.id)});
            continue;
        }
        templates_.push_back(std::move(d));
    }
    return errors_.size() == before;
}

const DialogTemplate* TemplateRegistry::Find(int id) const {
    for (const auto& d : templates_) {
        if (d.id == id) {
            return &d;
        }
    }
    return nullptr;
}

const DialogTemplate* TemplateRegistry::FindByName(std::string_view name) const {
    for (const auto& d : templates_) {
        if (d.name == name) {
            return &d;
        }
    }
    return nullptr;
}

std::vector<int> TemplateRegistry::Ids() const {
    std::vector<int> ids;
    for (const auto& d : templates_) {
        ids.push_back(d.id);
    }
    return ids;
}

void TemplateRegistry::Clear() {
    templates_.clear();
    errors_.clear();
}

TemplateRegistry& Templates() {
    static TemplateRegistry r;
    return r;
}

}  // namespace vorla::win

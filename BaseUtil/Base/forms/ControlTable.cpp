/*
 * Owns a window's controls in the order they were added and gives them their fonts and texts. Add
 * fills the next entry, BindToChildren then joins the objects to the template's child windows, and
 * ApplyFontsAndTexts needs those windows because it reads the template texts from them. The texts
 * are looked up in the text table by owner name, kind word and template text. Only entries below
 * count_ take part, though more may have been made through EntryAt.
 */
#include "forms/ControlTable.h"

#include "forms/VorlaButton.h"
#include "forms/fields/TextConversions.h"

#include "core/TextTable.h"
#include "platform/win/Styles.h"

using vorla::win::Window;

namespace {

// Indexed by kind number, so the order must not change. Kinds 35 and 36 lie past the end and are
// answered by ControlKindName itself.
constexpr const char* kKindNames[35] = {
    "BDLG_NONE",          "BDLG_GENERAL",          "BDLG_STATIC",          "BDLG_BUTTON",
    "BDLG_BITMAPBUTTON",  "BDLG_EDIT",             "BDLG_EDIT_MAILER",     "BDLG_RETURN_EDIT",
    "BDLG_UNICODE_EDIT",  "BDLG_DATE_EDIT",        "BDLG_FLOAT_EDIT",      "BDLG_TIME_EDIT",
    "BDLG_DATE_DISPLAY",  "BDLG_FLOAT_DISPLAY",    "BDLG_TIME_DISPLAY",    "BDLG_RADIO",
    "BDLG_COMBO",         "BDLG_CHECK",            "BDLG_GROUP",           "BDLG_LISTBOX",
    "BDLG_SHADE",         "BDLG_EXPAND_COMBO",     "BDLG_EXPAND_LISTCTRL", "BDLG_TAB_CTRL",
    "BDLG_ALISTBOX",      "BDLG_CHECK_LISTCTRL",   "BDLG_BROWSER",         "BDLG_PICTURE",
    "BDLG_TIME_EDIT_EX",  "BDLG_TREE_CTRL",        "BDLG_SPIN_CTRL",       "BDLG_EXP_UNICODE_EDIT",
    "BDLG_RETURN_U_EDIT", "BDLG_UNICODE_STATIC",   "BDLG_UNICODE_EDIT_2",
};

// Must name the same kinds as ControlKindWord: the callers join the word into a key without a null
// check.
bool HasTexts(int kind) {
    return kind == BDLG_STATIC || kind == BDLG_BUTTON || kind == BDLG_RADIO || kind == BDLG_CHECK ||
           kind == BDLG_GROUP;
}

// Without a text table the text comes back unchanged, so controls keep their template wording.
std::string LookUpControlText(std::string_view owner, std::string_view word, std::string_view text) {
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        return table->GetControlText(owner, word, text, "");
    }
    return std::string(text);
}

}  // namespace

const char* ControlKindName(int kind) {
    if (kind >= 0 && kind < 35) {
        return kKindNames[kind];
    }
    if (kind == BDLG_TEXT_BAR) {
        return "BDLG_TEXT_BAR";
    }
    if (kind == BDLG_FONT_EDIT) {
        return "BDLG_FONT_EDIT";
    }
    return "BDLG_UNKNOWN";
}

const char* ControlKindWord(int kind) {
    switch (kind) {
        case BDLG_STATIC: return "Static";
        case BDLG_BUTTON: return "Btn";
        case BDLG_RADIO: return "Radio";
        case BDLG_CHECK: return "Check";
        case BDLG_GROUP: return "Group";
        default: return nullptr;
    }
}

std::string CodeListFilter(std::string_view listName, std::string_view filter, std::string_view libraryCode) {
    // "SUB-LIBRARY" overrides even a filter that was given, while "ORDER-UNIT" with a filter keeps
    // it.
    if (listName == "SUB-LIBRARY" || (listName == "ORDER-UNIT" && filter.empty())) {
        return std::string(libraryCode);
    }
    return std::string(filter);
}

ControlTable::ControlTable() = default;

ControlTable::~ControlTable() { Clear(); }

void ControlTable::SetOwnerName(std::string_view name) {
    ownerName_ = std::string(name.substr(0, std::min(name.size(), kMaxOwnerName)));
}

// A refusal leaves count_ as it was. 0 and 1 are also the indexes of the first two controls, so
// the return value alone does not show that a control was refused.
int ControlTable::Add(int id, std::unique_ptr<Window> control, int kind, const Window* owner) {
    if (count_ >= kMaxEntries) {
        return 0;  // the unique_ptr destroys the refused control
    }
    ControlTableEntry& e = EntryAt(count_);
    // Happens when a control was put into this entry through EntryAt; since count_ does not
    // advance, later calls meet the same entry.
    if (e.control) {
        vorla::ReportFrameworkError(owner, "AddControlError", "d s", {id, ownerName_});
        return 1;
    }
    // Alternative texts are left alone, so those set through EntryAt beforehand survive.
    e.id = id;
    e.kind = kind;
    e.control = std::move(control);
    return count_++;
}

// Growing a deque at its end leaves references to existing entries valid, which a vector would
// not. The index must not be negative.
ControlTableEntry& ControlTable::EntryAt(int index) {
    const auto at = static_cast<size_t>(index);
    if (at >= entries_.size())
        entries_.resize(at + 1);
    return entries_[at];
}

// Cannot make entries, so an index past the end yields one shared empty entry with id -1 and no
// control.
const ControlTableEntry& ControlTable::EntryAt(int index) const {
    static const ControlTableEntry empty;
    const auto at = static_cast<size_t>(index);
    return at < entries_.size() ? entries_[at] : empty;
}

int ControlTable::IndexOf(int id) const {
    for (int i = 0; i < count_; ++i) {
        const auto& e = entries_[static_cast<size_t>(i)];
        if (e.control && e.id == id) {
            return i;
        }
    }
    return -1;
}

Window* ControlTable::Get(int id, int expectedKind, const Window* owner) const {
    int i = IndexOf(id);
    if (i < 0) {
        vorla::ReportFrameworkError(owner, "GetControlError", "d s", {id, ownerName_});
        return nullptr;
    }
    const auto& e = entries_[static_cast<size_t>(i)];
    // A mismatch is only reported and the control is still returned, so a caller must not take the
    // kind as proven. An expected kind of 0 accepts every kind.
    if (expectedKind != 0 && expectedKind != e.kind) {
        vorla::ReportFrameworkError(owner, "GetControlMismatch", "d s s s",
                                    {id, ownerName_, ControlKindName(e.kind), ControlKindName(expectedKind)});
    }
    return e.control.get();
}

void ControlTable::BindToChildren(Window& owner) {
    for (int i = 0; i < count_; ++i) {
        auto& e = entries_[static_cast<size_t>(i)];
        // Controls that already have a window are skipped, so the exchange can run again after
        // more controls were added.
        if (e.control && !e.control->IsWindow()) {
            e.control->Attach(owner, e.id);
        }
    }
}

// Holds at most as many keys as there are controls. With 3 controls, a first one with three
// alternative texts uses up the list and later keys are dropped.
void ControlTable::AppendKey(std::string key, bool unique) {
    if (textKeys_.size() >= static_cast<size_t>(count_) || textKeys_.size() >= static_cast<size_t>(kMaxEntries)) {
        return;
    }
    if (unique) {
        for (const auto& k : textKeys_) {
            if (k == key) {
                return;
            }
        }
    }
    textKeys_.push_back(std::move(key));
}

void ControlTable::ApplyFontsAndTexts(Window& owner, const vorla::win::Font& font, TextRules rules) {
    textKeys_.clear();
    for (int i = 0; i < count_; ++i) {
        auto& e = entries_[static_cast<size_t>(i)];
        // Shades get no font, no text and no set-up step.
        if (!e.control || e.kind == BDLG_SHADE) {
            continue;
        }
        Window& c = *e.control;
        c.ModifyStyleEx(vorla::win::style::ExNoParentNotify, 0);
        c.SetFont(font, true);
        if (HasTexts(e.kind)) {
            const char* word = ControlKindWord(e.kind);
            std::string text = CutUtf8(c.Text(), ControlTable::kMaxAlternativeText);
            // For owner "Login" and a button reading "OK" the key is "Login.Btn.OK". An empty text
            // still adds a key but is not looked up. The text is read from the window, so a second
            // run would build its keys from the replaced wording.
            if (rules == TextRules::Dialog) {
                AppendKey(ownerName_ + "." + word + "." + text, false);
                if (!text.empty()) {
                    c.SetText(LookUpControlText(ownerName_, word, text));
                }
            } else {
                // Remembers the template text before it is replaced, since ReapplyTexts needs the
                // original for its lookup. A text set earlier wins over the template's.
                if (e.alternativeTexts[0].empty()) {
                    e.alternativeTexts[0] = text;
                }
                // Each alternative gets a key, but only the first is shown.
                for (const auto& alt : e.alternativeTexts) {
                    if (!alt.empty()) {
                        AppendKey(ownerName_ + "." + word + "." + alt, true);
                    }
                }
                if (!e.alternativeTexts[0].empty()) {
                    c.SetText(LookUpControlText(ownerName_, word, e.alternativeTexts[0]));
                }
            }
            if (e.kind == BDLG_GROUP) {
                c.ModifyStyleEx(0, vorla::win::style::ExTransparent);
            }
        }
        // A bitmap button shows its pictures (a picker beside its field), sized to them.
        if (e.kind == BDLG_BITMAPBUTTON) {
            if (auto* button = dynamic_cast<VorlaBitmapButton*>(&c)) {
                button->LoadButtonBitmaps();
            }
        }
        // Controls with a set-up of their own (limits, styles, companion buttons).
        if (auto* setup = dynamic_cast<ControlSetup*>(&c)) {
            setup->SetupControl(owner);
        }
    }
}

// Looks up from the remembered text, not the displayed one, which may be in the previous language.
// Entries without a first alternative text keep what they show; fonts and keys are not touched.
void ControlTable::ReapplyTexts(Window&) {
    for (int i = 0; i < count_; ++i) {
        auto& e = entries_[static_cast<size_t>(i)];
        if (!e.control) {
            continue;
        }
        if (HasTexts(e.kind) && !e.alternativeTexts[0].empty()) {
            e.control->SetText(LookUpControlText(ownerName_, ControlKindWord(e.kind), e.alternativeTexts[0]));
        }
    }
}

// The entries themselves remain with their id, kind and alternative texts; only the controls go.
// Adding starts again at index 0 and reuses them.
void ControlTable::Clear() {
    for (int i = 0; i < count_; ++i) {
        entries_[static_cast<size_t>(i)].control.reset();
    }
    textKeys_.clear();
    count_ = 0;
}

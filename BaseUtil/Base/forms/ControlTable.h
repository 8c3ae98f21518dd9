#pragma once
// The control table of dialogs, form views and property pages: up to 500 entries that
// bind each control id of the window's template to the control object that takes the
// template child over and to the control's kind. The entries are made as controls are
// added (a form holds tens of controls, not 500), and an entry stays where it is while
// others are added after it. Windows create their controls through
// one factory per kind (ControlFactories below) which register them with the window's
// `AddControl`; the table owns the objects from then on. Code finds a control again by
// id with `GetControl`, which also checks the kind it expects.
// User-interface thread only.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ControlSeams.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"

// Control kinds: the numbers the code keys on.
inline constexpr int BDLG_NONE = 0;
inline constexpr int BDLG_GENERAL = 1;
inline constexpr int BDLG_STATIC = 2;
inline constexpr int BDLG_BUTTON = 3;
inline constexpr int BDLG_BITMAPBUTTON = 4;
inline constexpr int BDLG_EDIT = 5;
inline constexpr int BDLG_EDIT_MAILER = 6;
inline constexpr int BDLG_RETURN_EDIT = 7;
inline constexpr int BDLG_UNICODE_EDIT = 8;
inline constexpr int BDLG_DATE_EDIT = 9;
inline constexpr int BDLG_FLOAT_EDIT = 10;
inline constexpr int BDLG_TIME_EDIT = 11;
inline constexpr int BDLG_DATE_DISPLAY = 12;
inline constexpr int BDLG_FLOAT_DISPLAY = 13;
inline constexpr int BDLG_TIME_DISPLAY = 14;
inline constexpr int BDLG_RADIO = 15;
inline constexpr int BDLG_COMBO = 16;
inline constexpr int BDLG_CHECK = 17;
inline constexpr int BDLG_GROUP = 18;
inline constexpr int BDLG_LISTBOX = 19;
inline constexpr int BDLG_SHADE = 20;
inline constexpr int BDLG_EXPAND_COMBO = 21;
inline constexpr int BDLG_EXPAND_LISTCTRL = 22;
inline constexpr int BDLG_TAB_CTRL = 23;
inline constexpr int BDLG_ALISTBOX = 24;
// From 25 to 33 the numbers name other controls than their table names suggest; the
// constants below name what the factories register under them.
inline constexpr int BDLG_GRID_LISTCTRL = 25;
inline constexpr int BDLG_CHECKLIST_CTRL = 26;
inline constexpr int BDLG_WEB_BROWSER = 27;
inline constexpr int BDLG_TAB_BROWSER = 28;
inline constexpr int BDLG_PICTURE_CTRL = 29;
inline constexpr int BDLG_TIME_EDIT_EX_CTRL = 30;
inline constexpr int BDLG_TREE = 31;
inline constexpr int BDLG_SPIN = 32;
inline constexpr int BDLG_EXPAND_U_EDIT = 33;
inline constexpr int BDLG_UNICODE_EDIT_2 = 34;
inline constexpr int BDLG_TEXT_BAR = 35;
inline constexpr int BDLG_FONT_EDIT = 36;

// The name printed for a kind in diagnostics.
const char* ControlKindName(int kind);
// The kind word of window.dat keys ("Static", "Btn", "Radio", "Check", "Group"); null
// for kinds without texts.
const char* ControlKindWord(int kind);

// The template statics that dialogs register as shades, in this order.
inline constexpr int kShadeIds[4] = {98, 99, 97, 100};


struct ControlTableEntry {
    int id = -1;
    int kind = BDLG_GENERAL;
    std::unique_ptr<vorla::win::Window> control;
    std::array<std::string, 5> alternativeTexts;  // form views only; up to 40 bytes each
};

class ControlTable {
public:
    static constexpr int kMaxEntries = 500;
    static constexpr size_t kMaxOwnerName = 43;
    static constexpr size_t kMaxAlternativeText = 40;

    ControlTable();
    ~ControlTable();
    ControlTable(const ControlTable&) = delete;
    ControlTable& operator=(const ControlTable&) = delete;

    void SetOwnerName(std::string_view name);
    const std::string& OwnerName() const { return ownerName_; }

    // The entry's index; 0 when the table is full (the control is destroyed); 1 after
    // "AddControlError" when the next entry is taken (the control is destroyed too).
    int Add(int id, std::unique_ptr<vorla::win::Window> control, int kind, const vorla::win::Window* owner);
    // The first entry with the id; reports a kind mismatch ("GetControlMismatch") or a
    // missing id ("GetControlError") through the framework diagnostics.
    vorla::win::Window* Get(int id, int expectedKind, const vorla::win::Window* owner) const;
    // As Get without diagnostics: the entry index or -1.
    int IndexOf(int id) const;

    int Count() const { return count_; }
    // Any index below kMaxEntries; an entry not added yet is empty.
    ControlTableEntry& EntryAt(int index);
    const ControlTableEntry& EntryAt(int index) const;
    // How many entries are made (at least Count()).
    int EntriesMade() const { return static_cast<int>(entries_.size()); }

    // The data exchange: every registered control takes over its template child.
    void BindToChildren(vorla::win::Window& owner);

    // Fonts and texts, once at initialisation. Dialogs and pages use the dialog rules,
    // form views the rules with alternative texts.
    enum class TextRules { Dialog, FormView };
    void ApplyFontsAndTexts(vorla::win::Window& owner, const vorla::win::Font& font, TextRules rules);
    // Form views after a language change: the texts of the first alternative texts again.
    void ReapplyTexts(vorla::win::Window& owner);

    // The window.dat keys of the control texts, for the properties dialogs.
    const std::vector<std::string>& TextKeys() const { return textKeys_; }

    // Deletes every control object and the keys.
    void Clear();

private:
    void AppendKey(std::string key, bool unique);

    std::deque<ControlTableEntry> entries_;
    int count_ = 0;
    std::string ownerName_;
    std::vector<std::string> textKeys_;
};

// The filter a code-list control is given: the library code for "SUB-LIBRARY", and for
// "ORDER-UNIT" when no filter is given; otherwise the filter unchanged.
std::string CodeListFilter(std::string_view listName, std::string_view filter, std::string_view libraryCode);

// The factories. `Owner` provides `int AddControl(int id, std::unique_ptr<Window>, int kind)`.
// Each creates the control object and registers it under its kind; the template child
// is taken over at the data exchange.
template <class Owner>
class ControlFactories {
public:
    int AddStatic(int id, int value = 0);
    int AddGroupBox(int id);
    int AddShade(int id);
    int AddButton(int id);
    int AddRadioButton(int id);
    int AddCheckBox(int id);
    int AddComboBox(int id);
    int AddPlainListBox(int id);
    int AddEdit(int id, int length);
    // Browser panes and pictures (AWebBrowser2.h, ATabBrowser.h, APictureCtrl.h).
    int AddBrowser(int id);
    int AddTabBrowser(int id);
    int AddPicture(int id, std::string_view defaultImageName);
    // The common controls' own classes.
    int AddMailerEdit(int id, int length);
    int AddReturnEdit(int id, int length);
    int AddBitmapButton(int id, int bitmapBaseId = -1);
    int AddDateDisplay(int id);
    int AddTimeDisplay(int id);
    int AddFloatDisplay(int id, int width, int decimals);
    int AddTimeEdit(int id);
    int AddTimeEditEx(int id);
    int AddTextBar(int id);
    // The self-drawn edits and the font edit.
    int AddFloatEdit(int id, int width, int decimals);
    int AddUnicodeEdit(int id, const char* text, int length, int flags = 0);
    int AddUnicodeEdit2(int id, const char* text, int length);
    int AddDateEdit(int id);
    int AddFontEdit(int id, int length);
    // The multi-column list box (AListBox.h); its set-up step is AListBox::Initialize.
    int AddListBox(int id, bool limitToThreeLines = false, bool selectionList = true);
    // Server code lists (AExpand_Combo.h): the library code filters "SUB-LIBRARY" always
    // and "ORDER-UNIT" when no filter is given.
    int AddExpandCombo(int id, const char* libraryCode, std::string_view listName, const char* filter,
                       int cacheFlag, int firstEntryMode);
    // Check lists (CheckLists.h): a server code list (kind 22, filtered as the expand
    // combo) and the plain list (kind 26).
    int AddExpandListCtrl(int id, const char* libraryCode, const char* listName, const char* filter, int cacheFlag,
                          int firstLineMode, int rowLimit = -1);
    int AddCheckListCtrl(int id, int firstLineMode);
    // The platform's spin button; it adds no behaviour of its own.
    int AddSpin(int id);
    // The check-list edit (CheckListEdit.h), kind 5.
    int AddExpandCheckListEdit(int id, int length, int popupTemplate, const char* libraryCode, const char* listName,
                               const char* filter, int cacheFlag = 0);
    // Expand edits with the code-list button (AExpandEdit.h); kinds 5 and 33.
    int AddExpandEdit(int id, int length, int templateId, const char* libraryCode, const char* listKey,
                      const char* filter, int cacheFlag = 0, int fullTextButtonId = -1);
    int AddExpandUEdit(int id, int length, int editFlags, int bitmapBase, bool notifyMode, const char* libraryCode,
                       const char* listKey, const char* filter, int listOptions = 0);
    // The grid (AGridListCtrl.h) under its name for the saved widths; the owner is the
    // window it tells about scrolling and resizing.
    int AddGridListCtrl(int id, std::string_view gridName);
    // Code-list controls whose window the factory creates in `parent` (the combo a
    // drop-down, or with `dropDownList` a drop-down list). 0 and nothing registered when
    // the window cannot be made; the object is then freed.
    int CreateExpandCombo(int id, vorla::win::Window* parent, const vorla::win::Rect& rect, const char* libraryCode,
                          std::string_view listName, const char* filter, bool dropDownList, int cacheFlag,
                          int firstEntryMode);
    int CreateExpandListCtrl(int id, vorla::win::Window* parent, const vorla::win::Rect& rect,
                             const char* libraryCode, const char* listName, const char* filter, int cacheFlag,
                             int firstLineMode);

protected:
    ~ControlFactories() = default;
    int Register(int id, std::unique_ptr<vorla::win::Window> control, int kind) {
        return static_cast<Owner*>(this)->AddControl(id, std::move(control), kind);
    }
};

// Registers the template statics 98, 99, 97 and 100 that exist as shades.
template <class Owner>
void RegisterTemplateShades(Owner& owner, const vorla::win::Window& window);

#include "forms/ControlTable.inl"

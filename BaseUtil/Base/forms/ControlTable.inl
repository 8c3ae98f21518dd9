// Factory bodies of ControlTable.h.
#include "forms/AMailerEdit.h"
#include "forms/ATimeEditEx.h"
#include "forms/ToolBarControls.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaButton.h"
#include "forms/VorlaComboBox.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
// Browser panes and pictures.
#include "forms/APictureCtrl.h"
#include "forms/ATabBrowser.h"
// The self-drawn edits and the font edit.
#include "forms/SelfDrawnFactories.h"
// The multi-column list box.
#include "forms/AListBox.h"
// Server code lists, expand edits, check lists, grid.
#include "forms/AExpand_Combo.h"
#include "forms/AExpandEdit.h"
#include "forms/CheckLists.h"
#include "forms/CheckListEdit.h"
#include "forms/AGridListCtrl.h"


template <class Owner>
int ControlFactories<Owner>::AddStatic(int id, int value) {
    return Register(id, std::make_unique<AStatic>(value), BDLG_STATIC);
}
template <class Owner>
int ControlFactories<Owner>::AddGroupBox(int id) {
    return Register(id, std::make_unique<vorla::win::Static>(), BDLG_GROUP);
}
template <class Owner>
int ControlFactories<Owner>::AddShade(int id) {
    return Register(id, std::make_unique<vorla::win::Static>(), BDLG_SHADE);
}
template <class Owner>
int ControlFactories<Owner>::AddButton(int id) {
    return Register(id, std::make_unique<VorlaButton>(), BDLG_BUTTON);
}
template <class Owner>
int ControlFactories<Owner>::AddRadioButton(int id) {
    return Register(id, std::make_unique<VorlaRadioButton>(id), BDLG_RADIO);
}
template <class Owner>
int ControlFactories<Owner>::AddCheckBox(int id) {
    return Register(id, std::make_unique<VorlaCheckBox>(id), BDLG_CHECK);
}
template <class Owner>
int ControlFactories<Owner>::AddComboBox(int id) {
    return Register(id, std::make_unique<VorlaComboBox>(id), BDLG_COMBO);
}
template <class Owner>
int ControlFactories<Owner>::AddPlainListBox(int id) {
    return Register(id, std::make_unique<vorla::win::ListBox>(), BDLG_LISTBOX);
}
template <class Owner>
int ControlFactories<Owner>::AddEdit(int id, int length) {
    return Register(id, std::make_unique<VorlaEdit>(static_cast<Owner*>(this), id, length), BDLG_EDIT);
}
// --- Browser panes and pictures ---------------------------------------------------------
template <class Owner>
int ControlFactories<Owner>::AddBrowser(int id) {
    return Register(id, std::make_unique<WebBrowserCtrl>(), BDLG_WEB_BROWSER);
}
template <class Owner>
int ControlFactories<Owner>::AddTabBrowser(int id) {
    Owner* owner = static_cast<Owner*>(this);
    return Register(id, std::make_unique<ATabBrowser>(owner, &owner->Resizer()), BDLG_TAB_BROWSER);
}
template <class Owner>
int ControlFactories<Owner>::AddPicture(int id, std::string_view defaultImageName) {
    return Register(id, std::make_unique<APictureCtrl>(defaultImageName), BDLG_PICTURE_CTRL);
}

template <class Owner>
int ControlFactories<Owner>::AddMailerEdit(int id, int length) {
    return Register(id, std::make_unique<AMailerEdit>(static_cast<Owner*>(this), id, length), BDLG_EDIT_MAILER);
}
template <class Owner>
int ControlFactories<Owner>::AddReturnEdit(int id, int length) {
    return Register(id, std::make_unique<VorlaReturnEdit>(static_cast<Owner*>(this), id, length), BDLG_RETURN_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddBitmapButton(int id, int bitmapBaseId) {
    return Register(id, std::make_unique<VorlaBitmapButton>(static_cast<Owner*>(this), bitmapBaseId),
                    BDLG_BITMAPBUTTON);
}
template <class Owner>
int ControlFactories<Owner>::AddDateDisplay(int id) {
    return Register(id, std::make_unique<ADateDisplay>(), BDLG_DATE_DISPLAY);
}
template <class Owner>
int ControlFactories<Owner>::AddTimeDisplay(int id) {
    return Register(id, std::make_unique<ATimeDisplay>(), BDLG_TIME_DISPLAY);
}
template <class Owner>
int ControlFactories<Owner>::AddFloatDisplay(int id, int width, int decimals) {
    return Register(id, std::make_unique<AFloatDisplay>(static_cast<Owner*>(this), id, width, decimals),
                    BDLG_FLOAT_DISPLAY);
}
template <class Owner>
int ControlFactories<Owner>::AddTimeEdit(int id) {
    return Register(id, std::make_unique<ATimeEdit>(static_cast<Owner*>(this), id), BDLG_TIME_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddTimeEditEx(int id) {
    return Register(id, std::make_unique<ATimeEditEx>(static_cast<Owner*>(this), id), BDLG_TIME_EDIT_EX_CTRL);
}
template <class Owner>
int ControlFactories<Owner>::AddTextBar(int id) {
    return Register(id, std::make_unique<TextBar>(static_cast<Owner*>(this)), BDLG_TEXT_BAR);
}

// --- The self-drawn edits and the font edit -----------------------------------------------
template <class Owner>
int ControlFactories<Owner>::AddFloatEdit(int id, int width, int decimals) {
    return Register(id, MakeFloatNumberEdit(static_cast<Owner*>(this), id, width, decimals),
                    BDLG_FLOAT_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddUnicodeEdit(int id, const char* text, int length, int flags) {
    // The flags hold the read-only bit (1); the edit is never quiet here.
    return Register(id,
                    MakeUnicodeEdit(static_cast<Owner*>(this), id, text, length, (flags & 1) != 0),
                    BDLG_UNICODE_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddUnicodeEdit2(int id, const char* text, int length) {
    return Register(id, MakeReturnUnicodeEdit(static_cast<Owner*>(this), id, text, length),
                    BDLG_UNICODE_EDIT_2);
}
template <class Owner>
int ControlFactories<Owner>::AddDateEdit(int id) {
    return Register(id, MakeDateEdit(static_cast<Owner*>(this), id), BDLG_DATE_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddFontEdit(int id, int length) {
    return Register(id, MakeFontEdit(static_cast<Owner*>(this), id, length), BDLG_FONT_EDIT);
}
// --- The multi-column list box --------------------------------------------------------------
template <class Owner>
int ControlFactories<Owner>::AddListBox(int id, bool limitToThreeLines, bool selectionList) {
    return Register(id, std::make_unique<AListBox>(static_cast<Owner*>(this), id, limitToThreeLines, selectionList),
                    BDLG_ALISTBOX);
}

template <class Owner>
void RegisterTemplateShades(Owner& owner, const vorla::win::Window& window) {
    for (int id : kShadeIds) {
        if (window.Child(id) != nullptr) {
            owner.AddShade(id);
        }
    }
}

// --- Server code lists, expand edits, check lists, grid ------------------------------------
template <class Owner>
int ControlFactories<Owner>::AddExpandCombo(int id, const char* libraryCode, std::string_view listName,
                                            const char* filter, int cacheFlag, int firstEntryMode) {
    const std::string library = libraryCode != nullptr ? libraryCode : "";
    const std::string f = CodeListFilter(listName, filter != nullptr ? filter : "", library);
    return Register(id,
                    std::make_unique<AExpand_Combo>(id, libraryCode, listName, f.c_str(), cacheFlag, firstEntryMode),
                    BDLG_EXPAND_COMBO);
}
template <class Owner>
int ControlFactories<Owner>::AddExpandEdit(int id, int length, int templateId, const char* libraryCode,
                                           const char* listKey, const char* filter, int cacheFlag,
                                           int fullTextButtonId) {
    return Register(id,
                    std::make_unique<AExpandEdit>(static_cast<Owner*>(this), id, length, templateId, libraryCode,
                                                  listKey, filter, cacheFlag, fullTextButtonId),
                    BDLG_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddExpandUEdit(int id, int length, int editFlags, int bitmapBase, bool notifyMode,
                                            const char* libraryCode, const char* listKey, const char* filter,
                                            int listOptions) {
    return Register(id,
                    std::make_unique<AExpandUEdit>(static_cast<Owner*>(this), id, length, editFlags, bitmapBase,
                                                   notifyMode, libraryCode, listKey, filter, listOptions),
                    BDLG_EXPAND_U_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddExpandListCtrl(int id, const char* libraryCode, const char* listName,
                                               const char* filter, int cacheFlag, int firstLineMode, int rowLimit) {
    const std::string library = libraryCode != nullptr ? libraryCode : "";
    const std::string f = CodeListFilter(listName != nullptr ? listName : "", filter != nullptr ? filter : "", library);
    return Register(id,
                    std::make_unique<AExp_ListCtrl>(id, libraryCode, listName, f.c_str(), cacheFlag, firstLineMode,
                                                    rowLimit),
                    BDLG_EXPAND_LISTCTRL);
}
template <class Owner>
int ControlFactories<Owner>::AddCheckListCtrl(int id, int firstLineMode) {
    return Register(id, std::make_unique<ACheckListCtrl>(id, firstLineMode), BDLG_CHECKLIST_CTRL);
}
template <class Owner>
int ControlFactories<Owner>::AddExpandCheckListEdit(int id, int length, int popupTemplate, const char* libraryCode,
                                                    const char* listName, const char* filter, int cacheFlag) {
    return Register(id,
                    std::make_unique<AExpandCheckListEdit>(static_cast<Owner*>(this), id, length, popupTemplate,
                                                           libraryCode, listName, filter, cacheFlag),
                    BDLG_EDIT);
}
template <class Owner>
int ControlFactories<Owner>::AddSpin(int id) {
    return Register(id, std::make_unique<vorla::win::SpinButton>(), BDLG_SPIN);
}
template <class Owner>
int ControlFactories<Owner>::AddGridListCtrl(int id, std::string_view gridName) {
    return Register(id, std::make_unique<AGridListCtrl>(static_cast<Owner*>(this), std::string(gridName)),
                    BDLG_GRID_LISTCTRL);
}
template <class Owner>
int ControlFactories<Owner>::CreateExpandCombo(int id, vorla::win::Window* parent, const vorla::win::Rect& rect,
                                               const char* libraryCode, std::string_view listName,
                                               const char* filter, bool dropDownList, int cacheFlag,
                                               int firstEntryMode) {
    namespace style = vorla::win::style;
    const std::string library = libraryCode != nullptr ? libraryCode : "";
    const std::string f = CodeListFilter(listName, filter != nullptr ? filter : "", library);
    auto combo = std::make_unique<AExpand_Combo>(id, libraryCode, listName, f.c_str(), cacheFlag, firstEntryMode);
    const std::uint32_t styles = style::Child | style::Visible | style::VScroll | style::TabStop |
                                 (dropDownList ? style::ComboDropDownList : style::ComboDropDown);
    if (parent == nullptr || !combo->Create("combobox", "", styles, rect, parent, id)) {
        return 0;  // the object goes with the failed window
    }
    return Register(id, std::move(combo), BDLG_EXPAND_COMBO);
}
template <class Owner>
int ControlFactories<Owner>::CreateExpandListCtrl(int id, vorla::win::Window* parent, const vorla::win::Rect& rect,
                                                  const char* libraryCode, const char* listName,
                                                  const char* filter, int cacheFlag, int firstLineMode) {
    namespace style = vorla::win::style;
    const std::string library = libraryCode != nullptr ? libraryCode : "";
    const std::string f =
        CodeListFilter(listName != nullptr ? listName : "", filter != nullptr ? filter : "", library);
    auto list = std::make_unique<AExp_ListCtrl>(id, libraryCode, listName, f.c_str(), cacheFlag, firstLineMode, -1);
    const std::uint32_t styles = style::Child | style::Visible | style::Border | style::TabStop |
                                 style::ReportNoSortHeader | style::ReportNoColumnHeader | style::ReportSingleSel;
    if (parent == nullptr || !list->Create("reportlist", "", styles, rect, parent, id)) {
        return 0;  // the object goes with the failed window
    }
    return Register(id, std::move(list), BDLG_EXPAND_LISTCTRL);
}

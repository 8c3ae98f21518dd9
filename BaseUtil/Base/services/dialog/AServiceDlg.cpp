/*
 * Builds a form at run time from a service definition file, lets the user fill it in, and sends
 * the collected values to the server as one request. OnInitDialog reads the definition, creates
 * the row controls and the run-time options, and measures them; the size and scroll handlers then
 * lay them out again from the same plans. OnOK runs the other half: CollectValues copies the
 * controls into the entries, SubmitService turns the entries into parameters, and Close follows
 * only on success. The windows live in owned_, while rows, entries, buttons_ and the option
 * members hold plain pointers into it. Value lists are matched by position, so the entries must be
 * ordered before values are applied.
 */
#include "services/dialog/AServiceDlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <tuple>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/CheckLists.h"
#include "forms/FullText.h"
#include "forms/BubbleMsg.h"
#include "forms/TransLogWindow.h"
#include "forms/VorlaButton.h"
#include "forms/VorlaComboBox.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "platform/text/CodePages.h"
#include "print/manager/PrintDaemonSettings.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/WindowShapes.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/PartnerStaffListDlg.h"
#include "picklists/UserListDlg.h"
#include "picklists/VendorListDlg.h"
#include "requests/BatchServices.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/SessionServices.h"
#include "shell/ShelfRepListDlg.h"
#include "platform/win/FormsSupport.h"
#include "shell/AMDIMainFrame.h"
#include "shell/HtmlWindows.h"
#include "shell/ServicesHistory.h"
#include "shell/ShellSeams.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
namespace style = vorla::win::style;
namespace msg = vorla::win::msg;
using win::Rect;

namespace {

constexpr unsigned kServiceFocusTimer = 1;
constexpr int kCheckChanged = 1135;  // a check box's change notification
constexpr unsigned kItemSelectedAndFocused = 0x0003;  // a list line's focused and selected states

// Reads a numeric setting as text and parses its leading number, so "25" gives 25. Text that does
// not start with a number falls back to the default, which is parsed the same way; the result
// stays 0 only if neither can be read.
int SettingNumber(const char* key, const char* fallback) {
    std::string value;
    ReadCommonSetting("Services", key, fallback, value, 16, 1, 0);
    int number = 0;
    if (std::sscanf(value.c_str(), "%d", &number) != 1) std::sscanf(fallback, "%d", &number);
    return number;
}

// Without a language list the layout counts as left to right, so callers need no null check of
// their own.
bool RightToLeft() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R';
}

// Moves a child; for a right-to-left language the layout is mirrored in the client area.
void Place(win::Window& owner, win::Window& child, const Rect& r) {
    if (!RightToLeft()) {
        child.Move(r);
        return;
    }
    // Mirroring swaps the two edges and keeps the width: in a client area 400 wide, a child at 10
    // to 120 goes to 280 to 390. The result depends on the current client width, so every child
    // has to be placed again when the window is resized.
    const int width = owner.ClientRect().Width();
    child.Move(Rect{width - r.right, r.top, width - r.left, r.bottom});
}

// The help page's frame: a resizable top-level window whose one pane is the view.
class ServiceHelpFrame : public win::Window {
  public:
    HtmlDisplayView view;

  protected:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                         {win::MapMessage(msg::Size, &ServiceHelpFrame::OnSize)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    // The default handling runs first, then the view is stretched over the client area. Sizes can
    // arrive before ShowHelpTopic has created the view, hence the check for a window.
    win::LResult OnSize(win::WParam, win::LParam) {
        win::LResult r = Default();
        if (view.IsWindow()) view.Move(ClientRect());
        return r;
    }
};

// Covers both ways a control can be absent: the pointer was not set because the definition leaves
// the option out, or the object exists without a window.
bool IsMade(const win::Window* window) { return window != nullptr && window->IsWindow(); }

bool IsList(const ServiceControlPlan& plan) { return plan.kind == ServiceKind::ExpandCheckbox; }
// These kinds get a drop-down list. LayoutControls gives them 100 extra pixels of height for it,
// but still moves on by one normal line.
bool IsCombo(const ServiceControlPlan& plan) {
    switch (plan.kind) {
        case ServiceKind::Combo:
        case ServiceKind::DropDown:
        case ServiceKind::ExpandCombo:
        case ServiceKind::ExpandDropDown:
        case ServiceKind::ReportLng: return true;
        default: return false;
    }
}

}  // namespace

// Built once, on the first call, and linked to the scroll dialog's map. Size and vertical scroll
// are mapped again here, so the handlers of this class must call the base's OnSize and OnVScroll
// themselves; horizontal scrolling is not mapped here and stays with the base. Each picker has a
// range of five button ids, and these must agree with the buttonId of the plans.
const win::MessageMap& AServiceDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScrollDialog::ClassMessageMap(),
                                     {
                                         win::MapMessage(msg::Size, &AServiceDlg::OnSizeMessage),
                                         win::MapMessage(msg::VScroll, &AServiceDlg::OnVScrollMessage),
                                         win::MapMessage(msg::Timer, &AServiceDlg::OnTimer),
                                         win::MapMessage(msg::Move, &AServiceDlg::OnMoveMessage),
                                         win::MapMessage(msg::Close, &AServiceDlg::OnClose),
                                         win::MapCommand(kServiceViewHistory, &AServiceDlg::OnViewHistory),
                                         win::MapCommandRange(731, 735, &AServiceDlg::PickBudgetCode),
                                         win::MapCommandRange(736, 740, &AServiceDlg::PickVendorCode),
                                         win::MapCommandRange(741, 745, &AServiceDlg::PickBorrowerCode),
                                         win::MapCommandRange(746, 750, &AServiceDlg::PickSupplierCode),
                                         win::MapCommandRange(751, 755, &AServiceDlg::PickShelfReportNo),
                                         win::MapCommandRange(756, 760, &AServiceDlg::PickStaffCode),
                                         win::MapCommandRange(761, 765, &AServiceDlg::PickPartnerCode),
                                         win::MapControlRange(win::notify::ComboSelChange, kFirstAffectedComboId,
                                                              kFirstAffectedComboId + 2,
                                                              &AServiceDlg::ReloadAffectedField),
                                         win::MapControl(kCheckChanged, kServiceAddToHistory,
                                                         &AServiceDlg::OnAddToHistoryClicked),
                                         win::MapControl(kCheckChanged, kServiceOnLine, &AServiceDlg::OnOnLineClicked),
                                         win::MapControl(win::notify::ComboSelChange, kServiceLibraryCombo,
                                                         &AServiceDlg::OnLibrarySelected),
                                     }};
    return map;
}

// historyOff is stored inverted: 0 means that the "add to history" box starts checked. The two
// layout sizes are read here because OnInitDialog already measures the rows with them.
AServiceDlg::AServiceDlg(win::Window* parent, const std::string& libraryCode, const std::string& adminLibrary,
                         const std::string& definitionPath, const std::string& helpPath,
                         const std::string& serverDefinitionName, const std::string& serverHelpName, int historyOff)
    : AScrollDialog(kServiceDialogTemplate, parent, "ServiceDialog"),
      definitionPath_(definitionPath),
      helpPath_(helpPath),
      serverDefinitionName_(serverDefinitionName),
      serverHelpName_(serverHelpName),
      addToHistory_(historyOff == 0 ? 1 : 0) {
    // Library codes are held to 5 bytes, the same limit that OnLibrarySelected applies when the
    // user changes the library. Shorter or empty codes pass unchanged.
    context_.libraryCode = libraryCode.substr(0, 5);
    context_.adminLibrary = adminLibrary.substr(0, 5);
    ctlHeight_ = SettingNumber("CtlHeight", "25");
    staticWidth_ = SettingNumber("StaticWidth", "110");
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddButton(kServiceViewHistory);
    AddCheckBox(kServiceAddToHistory);
    AddCheckBox(kServiceOnLine);
    AddCheckBox(kServicePrintAdm);
}

// The bubble and the help window go first, then the controls in the reverse order of their
// creation. Rows, entries, buttons_ and the option members still hold pointers into owned_ after
// it is cleared, so nothing may use them from there on.
AServiceDlg::~AServiceDlg() {
    if (bubble_ && bubble_->IsWindow()) bubble_->Destroy();
    if (helpFrame_ && helpFrame_->IsWindow()) helpFrame_->Destroy();
    // Controls go before the dialog's window; the objects are ours alone.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) {
        if (*it && (*it)->IsWindow()) (*it)->Destroy();
    }
    owned_.clear();
}

// Starts from an empty definition but keeps what the context already holds: user name and
// languages are filled in only while empty, so a second call does not list the languages twice. On
// failure the reader's explanation is in definition_.lastError, which OnInitDialog shows.
int AServiceDlg::ReadDefinition() {
    definition_ = ServiceDefinition{};
    if (context_.userName.empty()) context_.userName = GetStaffUser();
    if (const LanguageList* languages = GetLanguageList(); languages != nullptr && context_.languages.empty()) {
        for (int i = 0; i < languages->GetCount(); ++i) context_.languages.emplace_back(languages->GetCode(i), languages->GetName(i));
        context_.currentLanguage = languages->GetCurrentCode();
    }
    return ReadServiceDefinitionFile(definitionPath_, context_, definition_);
}

// Creates one window per control plan, with an empty rectangle; LayoutControls gives it its place
// later. windows[i] and buttons_[i] belong to definition_.controls[i], so the three must keep the
// same length and order. The first control that cannot be made ends the work with false; those
// made before it stay in owned_ and are destroyed with the dialog.
bool AServiceDlg::CreateRowWindows() {
    buttons_.assign(definition_.controls.size(), nullptr);
    std::vector<win::Window*> windows(definition_.controls.size(), nullptr);
    const Rect none{};
    for (std::size_t i = 0; i < definition_.controls.size(); ++i) {
        const ServiceControlPlan& plan = definition_.controls[i];
        const std::uint32_t base = style::Child | style::Visible | style::TabStop;
        std::unique_ptr<win::Window> window;
        bool made = false;
        switch (plan.kind) {
            case ServiceKind::ExpandEdit: {
                // The codes of the source table behind the expand button.
                auto edit = std::make_unique<AExpandEdit>(this, plan.id, plan.maxLength, 1011,
                                                          definition_.libraryCode.c_str(), plan.source.c_str(),
                                                          plan.filter.c_str(), 0);
                made = edit->Create("edit", "", base | style::Border | style::EditAutoHScroll, none, this, plan.id,
                                    style::ExClientEdge);
                if (made) {
                    edit->SetupControl(*this);
                    // The button is owned by the edit and only borrowed here, so that the layout
                    // can put it beside the edit. The same holds for the calendar button of a
                    // date.
                    buttons_[i] = edit->ListButton();
                }
                window = std::move(edit);
                break;
            }
            case ServiceKind::DateTime: {
                if (plan.dateKind == 2) {
                    // A time control, set from the hours and minutes of the value.
                    auto time = std::make_unique<ATimeEdit>(this, plan.id);
                    made = time->Create("timepicker", "", base | style::Border, none, this, plan.id);
                    if (made) {
                        std::string text = plan.text;
                        time->SetTime(&text, nullptr);  // the program's time mask
                    }
                    window = std::move(time);
                    break;
                }
                // A date edit with its calendar button, set from the eight digits.
                RegisterCustomWindowClass();
                auto date = std::make_unique<ADateEdit>(this, plan.id);
                made = date->Create("Custom", "", base | style::Border, none, this, plan.id);
                if (made) {
                    date->SetupControl(*this);
                    if (!plan.text.empty()) date->SetDate(plan.text);
                    buttons_[i] = date->CalendarButton();
                }
                window = std::move(date);
                break;
            }
            case ServiceKind::Edit:
            case ServiceKind::UEdit:
            case ServiceKind::EditNum: {
                // For dates and times the kind sets the length and maxLength is ignored: dateKind
                // 1 allows 8 characters and dateKind 2 allows 4. Both also get the digits-only
                // style below, even when the plan is a plain edit.
                auto edit = std::make_unique<VorlaEdit>(this, plan.id, plan.dateKind == 1 ? 8 : plan.dateKind == 2 ? 4 : plan.maxLength);
                std::uint32_t s = base | style::Border | style::EditAutoHScroll;
                if (plan.charCase == 'L') s |= style::EditLowerCase;
                if (plan.charCase == 'U') s |= style::EditUpperCase;
                if (plan.kind == ServiceKind::EditNum || plan.dateKind != 0) s |= style::EditNumber;
                made = edit->Create("edit", "", s, none, this, plan.id, style::ExClientEdge);
                if (made) {
                    edit->SetupControl();
                    if (!plan.text.empty()) edit->SetTextAnsi(plan.text);
                }
                window = std::move(edit);
                break;
            }
            case ServiceKind::Radio:
            case ServiceKind::Checkbox: {
                auto button = std::make_unique<VorlaButton>();
                const bool radio = plan.kind == ServiceKind::Radio;
                std::uint32_t s = style::Child | style::Visible |
                                  (radio ? style::AutoRadioButton : style::AutoCheckBox | style::TabStop);
                // Only the first button of a radio group carries the group and tab-stop styles.
                // The group style marks where one set of mutually exclusive buttons ends and the
                // next begins; without it two neighbouring groups would act as one, and checking a
                // button in the second would clear the first.
                if (radio && plan.groupStart) s |= style::Group | style::TabStop;
                made = button->Create("button", plan.display, s, none, this, plan.id);
                if (made) button->SetCheck(plan.checked ? 1 : 0);
                window = std::move(button);
                break;
            }
            case ServiceKind::ExpandCombo:
            case ServiceKind::ExpandDropDown: {
                // Filled from the source table while it is built: one request each.
                auto combo = std::make_unique<AExpand_Combo>(plan.id, definition_.libraryCode.c_str(), plan.source,
                                                             plan.filter.c_str(), 0, plan.emptyLine);
                // The drop-down variant accepts only listed codes; the other one also lets the
                // user type into the field.
                const bool list = plan.kind == ServiceKind::ExpandDropDown;
                made = combo->Create("combobox", "",
                                     base | style::VScroll | style::ComboAutoHScroll |
                                         (list ? style::ComboDropDownList : style::ComboDropDown),
                                     none, this, plan.id);
                window = std::move(combo);
                break;
            }
            case ServiceKind::Combo:
            case ServiceKind::DropDown:
            case ServiceKind::ReportLng: {
                auto combo = std::make_unique<VorlaComboBox>(plan.id);
                const bool list = plan.kind == ServiceKind::DropDown || plan.kind == ServiceKind::ExpandDropDown ||
                                  plan.kind == ServiceKind::ReportLng;
                made = combo->Create("combobox", "",
                                     base | style::VScroll | style::ComboAutoHScroll |
                                         (list ? style::ComboDropDownList : style::ComboDropDown),
                                     none, this, plan.id);
                if (made) {
                    // The entries must be in the list before the selection is set, because the
                    // selection is an index into them. A negative index in the plan leaves the
                    // combo with nothing selected.
                    for (const ServiceItem& item : plan.items) combo->AddEntry(item.display, item.value.c_str());
                    if (plan.selected >= 0) combo->SetCurSel(plan.selected);
                    // The language list always; a list of the definition's own items once it has one.
                    if (plan.maxLength > 0 && (plan.kind == ServiceKind::ReportLng || !plan.items.empty()))
                        combo->LimitText(plan.maxLength);
                }
                window = std::move(combo);
                break;
            }
            case ServiceKind::ExpandCheckbox: {
                // The codes of the source table, or the listed items, each with its check box.
                std::unique_ptr<AExp_ListCtrl> checks;
                // A source table name decides where the rows come from. With one, the list is
                // built for the library and the filter; without one, the items of the definition
                // are added here, before the window is created.
                if (!plan.source.empty()) {
                    checks = std::make_unique<AExp_ListCtrl>(plan.id, definition_.libraryCode.c_str(),
                                                             plan.source.c_str(), plan.filter.c_str(), 0,
                                                             plan.emptyLine, -1);
                } else {
                    checks = std::make_unique<AExp_ListCtrl>();  // no table: nothing is asked of the server
                    for (const ServiceItem& item : plan.items) {
                        std::string code = item.value;
                        // A code of at most 5 bytes, never half a character.
                        std::size_t limit = 5;
                        // Steps back from the cut while the byte there is a UTF-8 continuation
                        // byte. With "ABCDé", 6 bytes long, byte 5 is the second half of the é, so
                        // the limit drops to 4 and the code becomes "ABCD". A plain "ABCDEF" is
                        // cut to "ABCDE".
                        if (code.size() > limit) {
                            while (limit > 0 && (static_cast<unsigned char>(code[limit]) & 0xC0) == 0x80) --limit;
                            code.resize(limit);
                        }
                        checks->AddRow("", item.display, code);
                    }
                }
                made = checks->Create("reportlist", "",
                                      base | style::Border | style::ReportView | style::ReportSingleSel |
                                          style::ReportNoColumnHeader | style::ReportNoSortHeader,
                                      none, this, plan.id);
                if (made) {
                    checks->SetupColumns();
                    // Only a list made from the definition's own items gets its first row selected
                    // here. This has to wait until the window exists, and an empty list is left
                    // alone.
                    if (plan.source.empty() && checks->GetItemCount() > 0) {
                        checks->SetItemState(0, kItemSelectedAndFocused, kItemSelectedAndFocused);
                    }
                }
                window = std::move(checks);
                break;
            }
            default: {
                // The picker kinds: an edit with its picker button.
                auto edit = std::make_unique<AExpDlgEdit>(this, plan.id, plan.maxLength, plan.pickerNumber);
                made = edit->Create("edit", "", base | style::Border | style::EditAutoHScroll, none, this, plan.id,
                                    style::ExClientEdge);
                if (made) {
                    edit->SetupControl();
                    // The picker's button belongs to its edit.
                    auto button = std::make_unique<VorlaBitmapButton>(this, -1);
                    made = button->Create("button", "", base, none, this, plan.buttonId);
                    if (made) {
                        button->LoadButtonBitmaps();
                        // The pointer is noted before the ownership moves to the edit; after the
                        // move the local variable would be empty. RunPicker later finds the edit
                        // through this button's id.
                        buttons_[i] = button.get();
                        edit->AttachButton(std::move(button));
                    }
                }
                window = std::move(edit);
                break;
            }
        }
        // Covers every kind above, including a picker whose edit was made but whose button was
        // not. The window is not yet in owned_ at this point and is released on return.
        if (!made) return false;
        if (RightToLeft()) window->ModifyStyleEx(0, style::ExRtlReading | style::ExRight);
        windows[i] = window.get();
        owned_.push_back(std::move(window));
    }
    // Turns the plan numbers of a row into window pointers. row.controls is rebuilt so that it
    // runs parallel to row.plans; LayoutControls uses one index for both to find a control's plan
    // and its button.
    for (ServiceControlRow& row : definition_.rows) {
        if (row.hasLabel && AddRowLabel(row, row.labelText) == 0) return false;
        row.controls.clear();
        for (int plan : row.plans) row.controls.push_back(windows[static_cast<std::size_t>(plan)]);
    }
    for (ServiceControlEntry& entry : definition_.entries) {
        if (entry.plan >= 0) entry.window = windows[static_cast<std::size_t>(entry.plan)];
        else if (entry.labelOnly) entry.window = reinterpret_cast<win::Window*>(kNoWindowMarker);
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i] != nullptr) windows[i]->SetFont(WindowFont());
    }
    for (ServiceControlRow& row : definition_.rows) {
        if (row.label != nullptr) row.label->SetFont(WindowFont());
    }
    return true;
}


// Takes the next free label id and uses it up only when the label was created, so a failure leaves
// no gap. The label's object stays with the caller, who also sets the font.
int AServiceDlg::CreateLabel(AStatic& label, const std::string& text) {
    const std::uint32_t align = RightToLeft() ? style::StaticRight : 0;
    if (!label.Create("static", text, style::Child | style::Visible | align, Rect{}, this, definition_.nextLabelId))
        return 0;
    ++definition_.nextLabelId;
    return 1;
}

// Works like CreateLabel, but draws on the ids for controls. The edit is created with the id that
// is current on entry, so a caller that passes the id to the edit's constructor must read it
// before this call and must not advance it.
int AServiceDlg::CreatePlainEdit(VorlaEdit& edit, bool digitsOnly) {
    const int id = definition_.nextControlId;
    const std::uint32_t s = style::Child | style::Visible | style::TabStop | style::Border | style::EditAutoHScroll |
                            (digitsOnly ? style::EditNumber : 0u);
    if (!edit.Create("edit", "", s, Rect{}, this, id, style::ExClientEdge)) return 0;
    ++definition_.nextControlId;
    edit.SetupControl();
    return 1;
}

// Here the caller chooses the id and advances the counter if needed, because the library list has
// a fixed id that the message map refers to.
int AServiceDlg::CreateDropDownList(win::ComboBox& combo, int id) {
    return combo.Create("combobox", "",
                        style::Child | style::Visible | style::VScroll | style::TabStop | style::ComboDropDownList,
                        Rect{}, this, id)
               ? 1
               : 0;
}

// Unlike the run-time labels, a row label uses the id that the definition reserved for it. The row
// keeps a borrowed pointer; the object goes to owned_, and CreateRowWindows sets the font once all
// windows exist.
int AServiceDlg::AddRowLabel(ServiceControlRow& row, const std::string& text) {
    auto label = std::make_unique<AStatic>();
    const std::uint32_t align = RightToLeft() ? style::StaticRight : 0;
    if (!label->Create("static", text, style::Child | style::Visible | align, Rect{}, this, row.labelId)) return 0;
    row.label = label.get();
    owned_.push_back(std::move(label));
    return 1;
}

// Creates the fixed block below the rows: separator, run time, hour, library and, unless the
// definition leaves them out, print target and form language. The code lists are requested for a
// library, so without one nothing is created. As with the rows, the windows have no place yet.
bool AServiceDlg::CreateRunTimeOptions() {
    if (definition_.libraryCode.empty()) return false;
    const Rect none{};
    auto text = [](const char* attribute) {
        vorla::TextTable* table = vorla::GetTextTable();
        return table != nullptr ? table->GetControlText("ServiceDialog", "Static", attribute, "") : std::string();
    };
    // Takes over a finished window: applies the reading direction and the font, moves it to owned_
    // and returns the plain pointer for the member variable. The window must already be created,
    // since its styles are changed here.
    auto keep = [&](std::unique_ptr<win::Window> window) {
        win::Window* raw = window.get();
        if (RightToLeft()) raw->ModifyStyleEx(0, style::ExRtlReading | style::ExRight);
        raw->SetFont(WindowFont());
        owned_.push_back(std::move(window));
        return raw;
    };
    auto label = [&](const char* attribute, win::Window*& out) {
        auto made = std::make_unique<AStatic>();
        if (CreateLabel(*made, text(attribute)) == 0) return false;
        out = keep(std::move(made));
        return true;
    };
    const std::uint32_t listStyle =
        style::Child | style::Visible | style::TabStop | style::VScroll | style::ComboDropDownList;
    // Creates a code list and, only on success, sets the member behind out. After a failure the
    // member keeps its old value and the combo is released.
    auto codeCombo = [&](const char* listName, int cacheFlag, int firstEntry, int id, win::Window*& out) {
        auto combo = std::make_unique<AExpand_Combo>(id, definition_.libraryCode.c_str(), listName, "", cacheFlag,
                                                     firstEntry);
        if (CreateDropDownList(*combo, id) == 0) return false;
        out = keep(std::move(combo));
        return true;
    };

    auto separator = std::make_unique<AStatic>();
    if (!separator->Create("static", "", style::Child | style::Visible | style::StaticSunken, none, this,
                           definition_.nextLabelId++))
        return false;
    runTimeSeparator_ = keep(std::move(separator));
    if (!label("RunTime", runTimeLabel_)) return false;
    if (!codeCombo("RUN-TIME-OPTIONS", 1, AExpand_Combo::kNoFirstEntry, definition_.nextControlId++, runTimeCombo_))
        return false;
    if (!label("At", atLabel_)) return false;
    {
        // The counter is not advanced here: CreatePlainEdit creates the window with the same
        // number and moves on afterwards. The length of 2 matches the two digits that
        // SubmitService accepts as the hour.
        auto edit = std::make_unique<VorlaEdit>(this, definition_.nextControlId, 2);
        if (CreatePlainEdit(*edit, true) == 0) return false;
        atEdit_ = keep(std::move(edit));
    }
    if (!label("Clock", clockLabel_)) return false;
    if (!label("Library", libraryLabel_)) return false;
    if (!codeCombo("PASS-LIBRARY", 0, AExpand_Combo::kNoFirstEntry, kServiceLibraryCombo, libraryCombo_)) return false;
    // Shows the library the dialog was opened for. Choosing another one later goes through
    // OnLibrarySelected.
    static_cast<AExpand_Combo*>(libraryCombo_)->SelectCode(definition_.libraryCode);
    if (!definition_.ignorePrintId) {
        if (!label("PrintID", printIdLabel_)) return false;
        const int id = definition_.nextControlId++;
        auto combo = std::make_unique<VorlaComboBox>(id);
        if (!combo->Create("combobox", "", listStyle | style::ComboAutoHScroll, none, this, id)) return false;
        // An empty first entry, then the installation's print targets (names longer
        // than a target slot are left out).
        combo->AddEntry("", "");
        const std::vector<std::string> targets = PrintDaemonSettings::ReadKnownTargets();
        // One place of the limit is taken by the empty entry added above, so at most kMaxTargets -
        // 1 targets follow.
        const std::size_t count = std::min<std::size_t>(targets.size(), PrintDaemonSettings::kMaxTargets - 1);
        for (std::size_t i = 0; i < count; ++i) combo->AddEntry(targets[i], "");
        if (targets.empty()) combo->AddEntry("", "");
        // Starts on the empty entry, so no print target is sent until the user picks one.
        combo->SetCurSel(0);
        printIdCombo_ = keep(std::move(combo));
    }
    if (!definition_.ignoreFormLanguage) {
        if (!label("LngID", languageLabel_)) return false;
        if (!codeCombo("PATRON-LANGUAGE", 1, AExpand_Combo::kEmptyEntry, definition_.nextControlId++, languageCombo_))
            return false;
    }
    // The bubble that points at a field the server refused; the layout waits for it.
    bubble_ = std::make_unique<BubbleMsg>();
    // A bubble that cannot be created does not fail this method, but it has consequences:
    // PlaceRunTimeOptions places nothing and SubmitService returns false without a bubble window.
    if (bubble_->Create(this) != 0) {
        bubble_->SetBubbleFont(WindowFont());
        bubble_->Show(false);
    }
    return true;
}

// The order of the steps matters: the definition gives the plans, the plans give the windows, the
// windows give the full height, and only then can the scroll extent and the final position be set.
// When the definition or the windows fail, the dialog is ended, and OpenServiceDialogWindow sees
// that and returns nothing.
bool AServiceDlg::OnInitDialog() {
    if (!ReadDefinition()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_XML", "s s", {definitionPath_, definition_.lastError});
        EndDialog(cmd::Cancel);
        return false;
    }
    if (!CreateRowWindows() || !CreateRunTimeOptions()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(cmd::Cancel);
        return false;
    }
    const Rect work = win::WorkAreaRect();
    const int fullHeight = work.Height() - win::CaptionHeight();
    // Initial placement: a quarter in, half the size, then the rows with resize.
    Move(Rect{work.left + work.Width() / 4, work.top + fullHeight / 4, work.left + work.Width() / 4 + work.Width() / 2,
              work.top + fullHeight / 4 + fullHeight / 2});
    nextY_ = 15;
    // The layout with resize set to true measures all rows and leaves the needed size in
    // fullRect_, which the steps below depend on.
    if (Item(cmd::Ok) != nullptr) {
        PlaceButtons();
        LayoutControls(true);
    }
    // Must come before the base's initialisation, which takes up the preset. Only a form taller
    // than the work area needs it: its measured size then becomes the area to scroll over.
    if (fullRect_.Height() > fullHeight) SetPresetExtent(Rect{0, 0, fullRect_.Width(), fullRect_.Height()});
    // Right to left, the rows are mirrored and the scroll bar stands on the left.
    if (RightToLeft()) ModifyStyleEx(0, style::ExLeftScrollBar);
    AScrollDialog::OnInitDialog();
    // The library stands after the last hyphen. OnLibrarySelected looks for that hyphen to
    // exchange the code, so the two must change together.
    SetText(definition_.title + " - " + definition_.libraryCode);
    const int x = work.left + work.Width() / 4;
    const int width = work.Width() / 2;
    // A form that is too tall fills the work area from its top edge. Any other is centred: with a
    // usable height of 1000 and a form of 400, the top is 500 - 200 = 300 and the bottom 700. The
    // width is half the work area in both cases, not the width in fullRect_.
    if (fullRect_.Height() > fullHeight) {
        Move(Rect{x, work.top, x + width, work.top + fullHeight});
    } else {
        const int top = fullHeight / 2 - fullRect_.Height() / 2;
        Move(Rect{x, top, x + width, top + fullRect_.Height()});
    }
    if (helpPath_.empty()) Item(cmd::Help)->Enable(false);
    if (auto* box = dynamic_cast<win::Button*>(Item(kServiceAddToHistory))) box->SetCheck(addToHistory_);
    if (win::Window* online = Item(kServiceOnLine)) {
        // The box is hidden when the definition does not allow a run on line. SubmitService reads
        // it only while it is visible.
        online->Show(definition_.allowOnline != 0);
        auto* box = dynamic_cast<win::Button*>(online);
        if (box != nullptr && definition_.allowOnline != 0 && onLine_ != 0) box->SetCheck(1);
    }
    if (win::Window* history = Item(kServiceViewHistory)) {
        // Only a history file that exists and can be read and written.
        const std::string path = ServicesHistory::PathFor(definition_.libraryCode);
        // With an error code these calls report a missing file instead of throwing. Such a file is
        // ruled out by the regular-file test; its permission bits alone say nothing, since they
        // can be reported as unknown.
        std::error_code ec;
        const auto perms = std::filesystem::status(path, ec).permissions();
        const bool usable = !path.empty() && std::filesystem::is_regular_file(path, ec) &&
                            (perms & std::filesystem::perms::owner_read) != std::filesystem::perms::none &&
                            (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
        history->Enable(usable);
    }
    if (win::Window* printAdm = Item(kServicePrintAdm)) {
        if (!definition_.showPrintAdm) {
            printAdm->Show(false);
        } else {
            std::string value;
            // The box starts with the choice that Close stored the last time, and "N" when there
            // is none. Only the first letter counts, in either case.
            ReadProgramGuiSysSetting("Services", "PrintAdm", "N", value, 4, 1, 0);
            if (auto* box = dynamic_cast<win::Button*>(printAdm)) box->SetCheck(!value.empty() && (value[0] == 'Y' || value[0] == 'y'));
        }
    }
    // The narrowest the window may be dragged: two label columns, the buttons and a
    // scroll bar; five buttons high.
    if (win::Window* cancel = Item(cmd::Cancel)) {
        const Rect c = cancel->WindowRect();
        // With a label column of 110, a button of 80 by 25, scroll bars of 17 and a caption of 23,
        // the minimum is 220 + 80 + 17 + 35 = 352 wide and 23 + 17 + 5 * 34 = 210 high.
        win::SetMinimumTrackSize(*this, win::Size{2 * staticWidth_ + c.Width() + win::VScrollBarWidth() + 35,
                                                  win::CaptionHeight() + win::HScrollBarHeight() + 5 * (c.Height() + 9)});
    }
    // The focus is not set here but half a second later, when OnTimer looks for the first field
    // that can take it.
    SetTimer(kServiceFocusTimer, 500);
    return true;
}

// Stacks the buttons and check boxes at the trailing edge, all in the size of the Cancel button.
// With a client width of 600, a button width of 80 and a scroll bar of 17, the column starts at
// 600 - 80 - 17 - 10 = 493. The scroll position is left out on purpose of the sum, so a call after
// scrolling puts the column back. Items that do not exist take no room; hidden ones keep theirs.
void AServiceDlg::PlaceButtons() {
    win::Window* cancel = Item(cmd::Cancel);
    if (cancel == nullptr) return;
    const Rect client = ClientRect();
    const Rect c = cancel->WindowRect();
    const int cw = c.Width();
    const int ch = c.Height();
    const int left = client.right - cw - win::VScrollBarWidth() - 10;
    int y = 15;
    for (int id : {static_cast<int>(cmd::Ok), kServiceViewHistory, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help), kServiceAddToHistory, kServiceOnLine, kServicePrintAdm}) {
        if (win::Window* w = Item(id)) {
            Place(*this, *w, Rect{left, y, left + cw, y + ch});
            y += ch + 5;
        }
    }
    if (win::Window* line = Item(kServiceSeparator)) Place(*this, *line, Rect{left - 10, 5, left - 7, client.bottom - 5});
    Invalidate();
}

// Places labels, controls and run-time options from top to bottom. Two sums run side by side:
// nextY_ is the position on screen and includes the scrolling, total is the height of the content
// and does not. With resize set, the window is also given its measured size.
void AServiceDlg::LayoutControls(bool resize) {
    win::Window* cancel = Item(cmd::Cancel);
    if (cancel == nullptr) return;
    const Rect client = ClientRect();
    const int cw = cancel->WindowRect().Width();
    // Rows start 15 pixels down, less what has been scrolled away: at position 10 the first row is
    // at 15 - 10 * 4 = -25. The position must therefore be up to date before this is called.
    nextY_ = 15 - VPos() * kUnitY;
    int total = 15;
    const int x = staticWidth_ + 15;
    // Never narrower than nothing: the window may be dragged below the width the rows need.
    const int k = std::max(20, client.Width() - cw - staticWidth_ - win::VScrollBarWidth() - 45);
    bool first = true;
    for (ServiceControlRow& row : definition_.rows) {
        if (!first) {
            nextY_ += 5;
            total += 5;
        }
        first = false;
        if (row.label != nullptr) Place(*this, *row.label, Rect{10, nextY_, 10 + staticWidth_, nextY_ + ctlHeight_});
        // A row with just a label takes one line. A row with neither label nor controls adds
        // nothing beyond the gap between rows.
        if (row.controls.empty()) {
            if (row.label != nullptr) {
                nextY_ += ctlHeight_ + 5;
                total += ctlHeight_ + 5;
            }
            continue;
        }
        for (std::size_t c = 0; c < row.controls.size(); ++c) {
            win::Window* w = row.controls[c];
            const ServiceControlPlan& plan = definition_.controls[static_cast<std::size_t>(row.plans[c])];
            int h = ctlHeight_;
            if (IsCombo(plan)) h = ctlHeight_ + 100;
            if (IsList(plan)) {
                int n = static_cast<int>(plan.items.size());
                int itemHeight = 16;
                if (auto* checks = dynamic_cast<AExp_ListCtrl*>(w)) {
                    n = checks->GetItemCount();
                    if (n > 0) {
                        const int first = checks->GetSubItemRect(0, 0).Height();
                        if (first > 0) itemHeight = first;
                    }
                }
                // The list is as tall as its rows plus 6 pixels for the frame, up to a limit. With
                // a control height of 25 and rows of 16, three rows give 54, while ten would give
                // 166 and are held to 125. An empty list gets 45. The measured height of the first
                // row replaces the 16 when there is one.
                h = n > 0 ? std::min(ctlHeight_ + 100, n * itemHeight + 4 * 1 + 2) : ctlHeight_ + 20;
            }
            Place(*this, *w, Rect{x, nextY_, x + k, nextY_ + h});
            // A check list's one column is as wide as the list; the layer's client area still
            // holds the list's own vertical bar.
            if (auto* checks = dynamic_cast<AExp_ListCtrl*>(w))
                checks->SetColumnWidth(0, std::max(0, checks->ClientRect().Width() - win::VScrollBarWidth()));
            int width = k;
            // The control gives up 17 pixels for its button: of a width of 348 it keeps 331, and
            // the button starts one pixel after it. The button is one line high even when its
            // control is taller.
            if (win::Window* button = buttons_[static_cast<std::size_t>(row.plans[c])]) {
                width = k - 17;
                Place(*this, *w, Rect{x, nextY_, x + width, nextY_ + h});
                Place(*this, *button, Rect{x + width + 1, nextY_, x + width + 18, nextY_ + ctlHeight_});
            }
            // A long edit's text button stands right of the edit: the edit gives up its width.
            if (auto* edit = dynamic_cast<VorlaEdit*>(w); edit != nullptr && edit->GetFullTextButton() != nullptr &&
                                                          edit->GetFullTextButton()->IsWindow()) {
                Place(*this, *w, Rect{x, nextY_, x + width - kFullTextButtonWidth, nextY_ + h});
            }
            // Check lists push the next control down by their real height. Combos count as one
            // line, because their extra height is only seen while the list is open.
            const int step = IsList(plan) ? h + 5 : ctlHeight_ + 5;
            nextY_ += step;
            total += step;
        }
    }
    // The options start where the rows ended, so this call must follow the loop; it continues
    // nextY_ and returns the height it used.
    total += PlaceRunTimeOptions();
    // Done only while the dialog is being set up. OnSizeMessage passes false, since resizing the
    // window there would interfere with the very change it is answering.
    if (resize) {
        const Rect r = WindowRect();
        const int width = staticWidth_ + win::VScrollBarWidth() + cw + 35;
        fullRect_ = Rect{r.left, r.top, r.left + width, r.top + total + win::HScrollBarHeight()};
        Move(fullRect_);
    }
}

// Places the whole block or nothing: if a required window is missing it returns 0 and the form
// ends with its rows. Print target and language are not part of that test, because the definition
// may leave them out. With a control height of 25 the result is 8 + 30 + 35 + 30 = 103, plus 35
// for each optional line and 35 at the end, so 208 with both.
int AServiceDlg::PlaceRunTimeOptions() {
    if (!IsMade(runTimeSeparator_) || !IsMade(runTimeLabel_) || !IsMade(runTimeCombo_) || !IsMade(atLabel_) ||
        !IsMade(atEdit_) || !IsMade(clockLabel_) || !IsMade(libraryLabel_) || !IsMade(libraryCombo_) || !bubble_ ||
        !bubble_->IsWindow())
        return 0;
    win::Window* cancel = Item(cmd::Cancel);
    const int cw = cancel != nullptr ? cancel->WindowRect().Width() : 0;
    const Rect client = ClientRect();
    const int o = 10;
    int added = 0;
    auto add = [&](int amount) {
        nextY_ += amount;
        added += amount;
    };
    auto labelAt = [&](win::Window& label) {
        Place(*this, label, Rect{o, nextY_, o + staticWidth_, nextY_ + ctlHeight_});
    };
    // A combo ten pixels right of its label, as wide as the label column.
    auto comboAt = [&](win::Window& combo) {
        const int left = o + staticWidth_ + 10;
        Place(*this, combo, Rect{left, nextY_, left + staticWidth_, nextY_ + ctlHeight_ + 100});
    };
    const int separatorWidth = std::max(0, client.Width() - cw - win::VScrollBarWidth() - 30);
    Place(*this, *runTimeSeparator_, Rect{o, nextY_, o + separatorWidth, nextY_ + 3});
    add(8);
    labelAt(*runTimeLabel_);
    comboAt(*runTimeCombo_);
    add(ctlHeight_ + 5);
    labelAt(*atLabel_);
    const int editLeft = o + staticWidth_ + 10;
    Place(*this, *atEdit_, Rect{editLeft, nextY_, editLeft + 50, nextY_ + ctlHeight_});
    Place(*this, *clockLabel_, Rect{editLeft + 55, nextY_, editLeft + 155, nextY_ + ctlHeight_});
    add(ctlHeight_ + 10);
    labelAt(*libraryLabel_);
    comboAt(*libraryCombo_);
    add(ctlHeight_ + 5);
    // An option that is left out takes no room, and the next one moves up into its place.
    for (auto [ignored, label, combo] : {std::tuple{definition_.ignorePrintId, printIdLabel_, printIdCombo_},
                                         std::tuple{definition_.ignoreFormLanguage, languageLabel_, languageCombo_}}) {
        if (ignored) continue;
        if (IsMade(label)) labelAt(*label);
        if (IsMade(combo)) {
            comboAt(*combo);
            add(ctlHeight_ + 10);
        }
    }
    // The fields have just moved, so a visible bubble would point at the wrong spot.
    bubble_->Hide();
    added += ctlHeight_ + 10;
    nextY_ += ctlHeight_ + 5;
    return added;
}

// Reads the controls into an ordered copy of the entries and replaces the originals only at the
// end, so a failure leaves the definition as it was. SubmitService relies on both the values and
// the order. A form without entries counts as collected.
bool AServiceDlg::CollectValues() {
    if (definition_.entries.empty()) return true;
    std::vector<ServiceControlEntry> ordered = BuildOrderedEntries(definition_.entries);
    for (ServiceControlEntry& entry : ordered) {
        if (entry.argNumber == -1 || entry.labelOnly) continue;
        // A hidden entry has no window and keeps the value it got from the definition. For any
        // other entry a missing window means that the form is incomplete.
        if (entry.window == nullptr) {
            if (entry.isHidden) continue;
            return false;
        }
        // Texts are read whole: the request cuts what it carries, the history keeps all.
        if (auto* date = dynamic_cast<ADateEdit*>(entry.window); date != nullptr && entry.dateKind == 1) {
            entry.value = date->GetDate();
        } else if (auto* time = dynamic_cast<ATimeEdit*>(entry.window); time != nullptr && entry.dateKind == 2) {
            char digits[8] = {};
            time->GetTimeField(digits);
            entry.value = digits;
        } else if (auto* button = dynamic_cast<win::Button*>(entry.window)) {
            // A checked button yields its item value and any other state yields an empty text. In
            // a radio group this leaves the value on the chosen button, and the value lists depend
            // on that.
            entry.value = button->GetCheck() == 1 ? entry.itemValue : std::string();
        } else if (auto* expand = dynamic_cast<AExpand_Combo*>(entry.window)) {
            entry.value = expand->SelectedCode();
        } else if (auto* checks = dynamic_cast<AExp_ListCtrl*>(entry.window)) {
            entry.value = checks->GetCheckedCodes();
        } else if (auto* combo = dynamic_cast<VorlaComboBox*>(entry.window)) {
            const int selected = combo->GetCurSel();
            // Takes the code behind the selected line, not the text shown. With nothing selected,
            // or an index outside the entries, the value is empty.
            entry.value = selected >= 0 && selected < combo->EntryCount() ? combo->Entry(selected).code : std::string();
        } else if (auto* edit = dynamic_cast<VorlaEdit*>(entry.window)) {
            edit->GetText(entry.value);
        }
    }
    definition_.entries = std::move(ordered);
    return true;
}

void AServiceDlg::BuildLists(std::vector<std::string>& values, std::vector<std::string>& parameters) const {
    BuildValueLists(definition_.entries, values, parameters);
}

// Puts a list of values back into the controls, by position. For entries numbered 1, 2, 2, 3,
// where the two with number 2 are radio buttons, the positions are 0, 1, 1, 2. The entries must
// already be in the order of BuildOrderedEntries. When the values run out, the remaining controls
// keep what they show.
void AServiceDlg::ApplyValues(const std::vector<std::string>& values) {
    auto& entries = definition_.entries;
    if (entries.empty() || values.empty()) return;
    std::size_t i = 0;
    int previous = entries.front().argNumber;
    for (ServiceControlEntry& entry : entries) {
        // The position moves on at every number that differs from the last button's, so
        // a radio group shares one position and a blank uses one up.
        if (entry.argNumber != previous) ++i;
        if (entry.argNumber == -1) continue;
        if (i >= values.size()) break;
        // The position has already moved on, so a hidden entry uses up its value even though no
        // control shows it.
        if (entry.isHidden) continue;
        if (entry.window == nullptr) break;
        if (entry.labelOnly) continue;
        const std::string& value = values[i];
        if (auto* date = dynamic_cast<ADateEdit*>(entry.window)) {
            date->SetDate(value.substr(0, 1000));
        } else if (auto* time = dynamic_cast<ATimeEdit*>(entry.window)) {
            std::string text = value;
            time->SetTime(&text, nullptr);  // the program's time mask
        } else if (auto* button = dynamic_cast<win::Button*>(entry.window)) {
            // Also clears the button when the value differs, so applying one value to a radio
            // group leaves just the matching button checked.
            button->SetCheck(value == entry.itemValue ? 1 : 0);
            previous = entry.argNumber;
        } else if (auto* expand = dynamic_cast<AExpand_Combo*>(entry.window)) {
            expand->SelectCode(value);
            // Refills the list that depends on this one. If its entry comes later in the order,
            // the new codes are there before its own value is selected.
            if (!value.empty()) ReloadAffectedField(entry.controlId);
        } else if (auto* checks = dynamic_cast<AExp_ListCtrl*>(entry.window)) {
            checks->LoadFromText(value);
        } else if (auto* combo = dynamic_cast<VorlaComboBox*>(entry.window)) {
            combo->SelectCode(value);
        } else if (auto* edit = dynamic_cast<VorlaEdit*>(entry.window)) {
            edit->SetTextAnsi(value);
        }
    }
}

// Takes the values as one text, splits it and applies it. The entries are ordered first because
// ApplyValues goes by position; text that yields no values leaves both the order and the controls
// untouched.
void AServiceDlg::ApplyParameterString(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> values = SplitParameterString(text);
    if (values.empty()) return;
    definition_.entries = BuildOrderedEntries(definition_.entries);
    ApplyValues(values);
}

win::LResult AServiceDlg::OnSizeMessage(win::WParam wParam, win::LParam lParam) {
    // The base goes first, because it recomputes the scroll ranges and LayoutControls reads the
    // scroll position. The test for the OK button skips sizes that arrive before the dialog's
    // items exist.
    win::LResult result = OnSize(wParam, lParam);
    if (Item(cmd::Ok) != nullptr) {
        PlaceButtons();
        LayoutControls(false);
    }
    return result;
}

win::LResult AServiceDlg::OnVScrollMessage(win::WParam wParam, win::LParam lParam) {
    // The base moves the child windows, the button column among them, which is why the column has
    // to be placed again afterwards.
    win::LResult result = OnVScroll(wParam, lParam);
    // The button column stays where it is while the rows scroll.
    if (Item(cmd::Ok) != nullptr) PlaceButtons();
    // The bubble points at where a field was.
    HideBubble();
    return result;
}

win::LResult AServiceDlg::OnMoveMessage(win::WParam, win::LParam) {
    win::LResult result = Default();
    HideBubble();
    return result;
}

win::LResult AServiceDlg::OnTimer(win::WParam, win::LParam) {
    // The timer is stopped at once, so this happens a single time and does not take the focus away
    // from the user later.
    KillTimer(kServiceFocusTimer);
    for (const ServiceControlEntry& entry : definition_.entries) {
        // Passes over entries without a usable window. The label-only test is needed because such
        // an entry holds a marker, which is not null.
        if (entry.argNumber < 0 || entry.isHidden || entry.labelOnly || entry.window == nullptr) continue;
        if (entry.window->IsWindow()) {
            entry.window->SetFocus();
            break;
        }
    }
    return 0;
}

// The common end for the close message, Cancel and a successful submission; closed_ makes any
// further call do nothing. It stores the print choice, closes the help window and deletes the
// definition and help files, so the dialog cannot read them again. The parent is told last, and
// nothing here touches the dialog after that.
void AServiceDlg::Close() {
    if (closed_) return;
    closed_ = true;
    bool printAdm = false;
    if (auto* box = dynamic_cast<win::Button*>(Item(kServicePrintAdm)); box != nullptr && box->IsVisible())
        printAdm = box->GetCheck() == 1;
    WriteProgramGuiSysSetting("Services", "PrintAdm", printAdm ? "Y" : "N");
    if (helpFrame_ && helpFrame_->IsWindow()) helpFrame_->Destroy();
    if (!definitionPath_.empty()) std::remove(definitionPath_.c_str());
    if (!helpPath_.empty()) std::remove(helpPath_.c_str());
    if (win::Window* parent = ParentWindow()) parent->Send(kServiceDialogClosed, 0, 0);
}

// The default handling is not called, so the window does not disappear by itself; what happens
// next is up to the parent that Close informs.
win::LResult AServiceDlg::OnClose(win::WParam, win::LParam) {
    Close();
    return 0;
}

void AServiceDlg::OnCancel() { Close(); }

void AServiceDlg::MoveToWorkAreaLeft() {
    // A maximised window is restored first, so that the rectangle read below is the normal one.
    // Height, width and top edge are kept.
    if (win::IsMaximized(*this)) win::Maximize(*this, false);
    const Rect work = win::WorkAreaRect();
    const Rect r = WindowRect();
    Move(Rect{work.left, r.top, work.left + r.Width(), r.bottom});
}

// Opens the help page beside the dialog, or brings the existing window to the front instead of
// making a second one. The state of the Help button is checked here as well, so help stays closed
// while the button is disabled or hidden, whichever way the call comes.
void AServiceDlg::ShowHelpTopic() {
    win::Window* help = Item(cmd::Help);
    if (help == nullptr || !help->IsEnabled() || !help->IsVisible() || helpPath_.empty()) return;
    MoveToWorkAreaLeft();
    if (helpFrame_ && helpFrame_->IsWindow()) {
        helpFrame_->BringToTop();
        helpFrame_->Show(true);
        return;
    }
    const Rect work = win::WorkAreaRect();
    const int fullHeight = work.Height() - win::CaptionHeight();
    // The help takes what is left of the work area: with an area 1920 wide and a dialog of 960 it
    // runs from 960 to 1920. The dialog must have been moved to the left edge before this.
    const Rect rect{work.left + WindowRect().Width(), work.top, work.right, work.top + fullHeight};
    // The service's own title, without the library the window title adds.
    std::string name = definition_.title;
    std::string caption = name;
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        std::string format = table->GetControlText(Name(), "Help", "Title", "s");
        // Replaces the first %s as plain text, so percent signs in the service's title have no
        // effect. A format without %s leaves the title as the caption.
        if (const std::size_t at = format.find("%s"); at != std::string::npos) caption = format.replace(at, 2, name);
    }
    auto frame = std::make_unique<ServiceHelpFrame>();
    if (!frame->Create("generic", caption,
                       style::Popup | style::Visible | style::Caption | style::SysMenu | style::ThickFrame, rect,
                       ParentWindow(), 0)) {
        return;
    }
    frame->view.SetUrl(helpPath_);
    if (!frame->view.CreateView(*frame, 0xE900, frame->ClientRect())) return;
    // The frame is kept only after its view was created. On an earlier return the local pointer
    // releases it, and the next call starts again.
    helpFrame_ = std::move(frame);
}

void AServiceDlg::OnViewHistory() {
    win::Window* button = Item(kServiceViewHistory);
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible()) return;
    // A missing file is not created by viewing.
    ServicesHistory history(definition_.libraryCode, false, this);
    if (!history.IsLoaded()) return;
    history.ShowDialog(this, serverDefinitionName_);
}


// --- Code pickers --------------------------------------------------------------------------

namespace {

// One runner shared by all service dialogs, created on first use. It is empty until
// SetServicePickRunner sets it, and RunPicker then uses RunServicePickList.
ServicePickRunner& PickRunner() {
    static ServicePickRunner runner;
    return runner;
}

}  // namespace

void SetServicePickRunner(ServicePickRunner runner) { PickRunner() = std::move(runner); }

// Opens the list that belongs to the picker kind and returns its result. The lists work on a copy
// of the code, and only result 1 writes it back, so after a cancelled list request.code is
// unchanged. An unknown kind opens nothing and returns 2.
int RunServicePickList(win::Window* parent, ServicePickRequest& request) {
    std::string code = request.code;
    std::string second;
    int result = 2;
    switch (request.pickerKind) {
        case 1: result = RunBudgetListDlg(parent, request.library, request.x, request.y, &code, &second, nullptr); break;
        case 2:
        case 4:
            result = RunVendorListDlg(parent, request.library, request.x, request.y, &code, &second, request.vendorType, "");
            break;
        case 3:
            result = RunUserListDlg(parent, request.library, 0, 1, request.x, request.y, &code, nullptr, &second, nullptr,
                                    nullptr, nullptr, nullptr, 0);
            break;
        case 5: result = RunShelfRepListDialog(parent, request.library, request.x, request.y, code); break;
        case 6: result = RunStaffListDlg(parent, request.library, request.x, request.y, &code, &second, 0); break;
        case 7: {
            // Several partners may be chosen: each code is followed by a blank.
            result = RunPartnerListDlg(parent, request.library, request.x, request.y, &code, 2000);
            while (!code.empty() && code.back() == ' ') code.pop_back();
            break;
        }
        default: break;
    }
    if (result == 1) request.code = code;
    return result;
}

// Asks the server up to two questions and falls back to the dialog's own library whenever an
// answer is missing or negative. The request objects are shared instances, so their answers are
// read directly after the call that filled them.
std::string AServiceDlg::BorrowerLibrary() {
    std::string library = definition_.libraryCode;
    // A library that lends through interlibrary loan lists the patrons of the library C0861 names.
    vorla::requests::RequestResult setting;
    vorla::BeginServerWait();
    auto& variables = vorla::requests::C0151Request::Instance();
    variables.Execute(setting, library, "TAB100-DOC-TYPE-NORREL");
    vorla::EndServerWait();
    // Only a value starting with Y leads to the second request. A failure here shows no message;
    // the list simply opens for the dialog's library.
    if (setting.status != 0 || variables.Value().empty() || variables.Value()[0] != 'Y') return library;
    vorla::requests::RequestResult loan;
    vorla::BeginServerWait();
    auto& settings = vorla::requests::C0861Request::Instance();
    settings.Execute(loan, library);
    vorla::EndServerWait();
    vorla::ShowServerMessage(this, loan);
    if (loan.status == 0 && !settings.AdministrativeLibrary().empty()) library = settings.AdministrativeLibrary();
    return library;
}

// Runs when a picker button is pressed: finds the edit that owns the button, opens the matching
// list next to it and writes the chosen code into the edit. If no edit fits the id and the kind,
// nothing happens.
void AServiceDlg::RunPicker(int pickerKind, int buttonId) {
    // The first picker (of the kind; any kind for 0) whose button has the id.
    AExpDlgEdit* edit = nullptr;
    for (const ServiceControlRow& row : definition_.rows) {
        for (win::Window* control : row.controls) {
            auto* candidate = dynamic_cast<AExpDlgEdit*>(control);
            if (candidate == nullptr || candidate->Button() == nullptr || candidate->Button()->Id() != buttonId) continue;
            if (pickerKind != 0 && candidate->Kind() != pickerKind) continue;
            edit = candidate;
            break;
        }
        if (edit != nullptr) break;
    }
    if (edit == nullptr) return;
    const int kind = pickerKind != 0 ? pickerKind : edit->Kind();
    ServicePickRequest request;
    request.pickerKind = kind;
    request.library = definition_.libraryCode;
    // The list opens at the button's top and trailing edge.
    win::Window& button = *edit->Button();
    const Rect client = button.ClientRect();
    const win::Point topLeft = button.ClientToScreen(win::Point{client.left, client.top});
    const win::Point bottomRight = button.ClientToScreen(win::Point{client.right, client.bottom});
    const ScreenRect screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (const LanguageList* languages = GetLanguageList()) {
        languages->GetTrailingEdge(screen, request.x, request.y);
    } else {
        request.x = screen.right;
        request.y = screen.top;
    }
    // Budget and shelf report lists start from the code already typed. For the other kinds the
    // request's code stays empty.
    if (kind == 1 || kind == 5) {
        edit->GetText(request.code);
        // At most 50 (budget) or 20 (shelf report) bytes, never half a character.
        std::size_t limit = kind == 1 ? 50 : 20;
        if (request.code.size() > limit) {
            while (limit > 0 && (static_cast<unsigned char>(request.code[limit]) & 0xC0) == 0x80) --limit;
            request.code.resize(limit);
        }
    }
    // Kinds 2 and 4 open the same vendor list, and this number is what tells them apart.
    if (kind == 2) request.vendorType = 2;
    if (kind == 4) request.vendorType = 3;
    if (kind == 3) request.library = BorrowerLibrary();
    const int result = PickRunner() ? PickRunner()(this, request) : RunServicePickList(this, request);
    // Any result other than 1 leaves the user's text as it was.
    if (result == 1) edit->SetTextAnsi(request.code);
}

// --- Submission ---------------------------------------------------------------------------

namespace {

// Tolerates a null pointer or another kind of control and returns an empty code, so options that
// were not created need no test at the call.
std::string SelectedCode(win::Window* window) {
    if (auto* expand = dynamic_cast<AExpand_Combo*>(window)) return expand->SelectedCode();
    auto* combo = dynamic_cast<VorlaComboBox*>(window);
    if (combo == nullptr) return {};
    const int selected = combo->GetCurSel();
    return selected >= 0 && selected < combo->EntryCount() ? combo->Entry(selected).code : std::string();
}

// Returns the text shown instead of a code. The print targets need this, because their entries are
// added with an empty code.
std::string SelectedText(win::Window* window) {
    auto* combo = dynamic_cast<VorlaComboBox*>(window);
    if (combo == nullptr) return {};
    const int selected = combo->GetCurSel();
    return selected >= 0 ? combo->GetLBText(selected) : std::string();
}

bool IsChecked(win::Window* window) {
    auto* box = dynamic_cast<win::Button*>(window);
    return box != nullptr && box->GetCheck() == 1;
}

// A whole decimal number of digits only; nothing otherwise.
std::optional<long> Digits(const std::string& text, std::size_t maxDigits) {
    // "7" and "07" both give 7, while an empty text, "7a" or a text longer than maxDigits gives
    // nothing. Signs and blanks are refused too, since each character must be a digit.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// Builds three fields separated by two commas: print target, form language and administrative
// library. An unused field stays empty but keeps its comma, since the position carries the
// meaning: "LASER,ENG," has no library and ",," has nothing at all.
std::string AServiceDlg::RunTimeOptionText() const {
    std::string text = definition_.ignorePrintId ? std::string() : SelectedText(printIdCombo_);
    text += ',';
    if (!definition_.ignoreFormLanguage) text += SelectedCode(languageCombo_);
    text += ',';
    if (definition_.showPrintAdm && IsChecked(Item(kServicePrintAdm))) text += definition_.adminLibrary;
    return text;
}

// Finds the control for an argument number. The first entry with that number decides, so for a
// radio group it is the first button. A label-only entry gives null, which keeps the marker from
// being used as a window.
win::Window* AServiceDlg::ArgumentWindow(int number) const {
    for (const ServiceControlEntry& entry : definition_.entries) {
        if (entry.argNumber != number) continue;
        if (entry.window == nullptr || entry.labelOnly) return nullptr;
        return entry.window;
    }
    return nullptr;
}

// Maps each request parameter to the argument number it came from. An edit with number 1, two
// radio buttons with number 2 and an edit with number 3 give 1, 2, 3, so parameter 2 belongs to
// the radio group. The grouping has to match BuildValueLists; otherwise an error would be shown at
// the wrong field.
std::vector<int> AServiceDlg::ParameterArguments() const {
    // The same grouping as the value lists: one position per non-radio entry, one per
    // radio group.
    std::vector<int> numbers;
    int group = -1;
    int position = -1;
    for (const ServiceControlEntry& entry : definition_.entries) {
        if (!entry.isRadio) {
            numbers.push_back(entry.argNumber);
            group = position = -1;
        } else if (!entry.value.empty()) {
            if (entry.argNumber != group) {
                numbers.push_back(entry.argNumber);
                position = static_cast<int>(numbers.size()) - 1;
                group = entry.argNumber;
            }
        } else if (group == -1 && position == -1) {
            numbers.push_back(entry.argNumber);
            position = static_cast<int>(numbers.size()) - 1;
            group = entry.argNumber;
        }
    }
    return numbers;
}

// Sends the collected entries, so CollectValues must have run before. It returns true only when
// the server accepted the request; after a refusal it returns false, and the dialog stays open for
// the user to correct the input.
bool AServiceDlg::SubmitService() {
    if (definition_.libraryCode.empty() || serverDefinitionName_.empty() || definition_.proc.empty() || !bubble_ ||
        !bubble_->IsWindow())
        return false;
    std::vector<std::string> values;
    std::vector<std::string> parameters;
    BuildValueLists(definition_.entries, values, parameters);

    addToHistory_ = IsChecked(Item(kServiceAddToHistory)) ? 1 : 0;
    // While the box is hidden, onLine_ keeps its value; the flag sent further down also requires
    // that the definition allows a run on line.
    if (win::Window* box = Item(kServiceOnLine); box != nullptr && box->IsVisible()) onLine_ = IsChecked(box) ? 1 : 0;

    // The run-time option travels as one digit: a longer code is refused, never cut.
    long runTimeOption = 0;
    if (runTimeCombo_ != nullptr) {
        const std::string code = SelectedCode(runTimeCombo_);
        // "3" is sent as 3 and an empty code as 0. "12" consists of digits but is too long, so it
        // is refused before anything is sent. A code that is not a number, such as "A", passes
        // this check and counts as 0.
        if (!code.empty() && (code.size() > 1 || !Digits(code, 1))) {
            if (Digits(code, code.size())) {
                vorla::requests::RequestResult refused;
                refused.status = vorla::requests::kStatusFieldError;
                // Number 101 is the one ShowFieldError links to the run-time list, so this local
                // refusal looks the same as one from the server.
                refused.errorNumber = 101;
                refused.errorText = code;
                ShowFieldError(refused);
                win::MessageBeep(0xFFFFFFFFu);
                return false;
            }
        }
        runTimeOption = Digits(code, 1).value_or(0);
    }
    long hour = 0;
    if (auto* edit = dynamic_cast<VorlaEdit*>(atEdit_)) {
        std::string text;
        edit->GetText(text);
        // An empty field, or one that is not one or two digits, is sent as hour 0.
        hour = Digits(text, 2).value_or(0);
    }
    const std::string runOptions = RunTimeOptionText();
    const std::string onlineFlag = definition_.allowOnline && onLine_ ? "Y" : "N";

    // The request carries at most 50 parameters; the history keeps every value.
    std::vector<std::u16string> wide;
    const std::size_t count = std::min(parameters.size(), static_cast<std::size_t>(vorla::requests::C0172Record::kMaxParameters));
    // A value that cannot be converted is sent as an empty text instead of being left out, so the
    // parameters after it keep their positions.
    for (std::size_t i = 0; i < count; ++i)
        wide.push_back(vorla::platform::CodePageToWide(0, parameters[i]).value_or(std::u16string()));

    vorla::requests::RequestResult result;
    auto& request = vorla::requests::C0172Request::Instance();
    vorla::BeginServerWait();
    request.Execute(result, definition_.libraryCode, definition_.proc, serverDefinitionName_, onlineFlag,
                    runTimeOption, hour, runOptions, wide);
    vorla::EndServerWait();
    vorla::ShowServerMessage(this, result);

    if (result.status == vorla::requests::kStatusValueDoesNotFit) {
        // Refused unsent: the error names the parameter; point at its control.
        int position = 0;
        // The position counts from 1: "parameter 3" belongs to numbers[2]. If the text cannot be
        // read, or the parameter has no positive argument number, there is no field to point at
        // and the general message below is shown instead.
        if (std::sscanf(result.errorText.c_str(), "parameter %d", &position) == 1 && position > 0) {
            const std::vector<int> numbers = ParameterArguments();
            vorla::requests::RequestResult field = result;
            vorla::ShowRequestError(this, field, false);
            if (static_cast<std::size_t>(position) <= numbers.size() && numbers[static_cast<std::size_t>(position) - 1] > 0) {
                field.errorNumber = numbers[static_cast<std::size_t>(position) - 1];
                // Puts the submitted values back into the controls before the bubble points at one
                // of them.
                ApplyValues(values);
                ShowFieldError(field);
                win::MessageBeep(0xFFFFFFFFu);
                return false;
            }
        }
        vorla::ShowRequestError(this, result, true);
        return false;
    }
    if (result.status == vorla::requests::kStatusFieldError) {
        ApplyValues(values);
        // A positive number names a field of the form. Without one, the error is shown as an
        // ordinary message.
        if (result.errorNumber > 0) {
            ShowFieldError(result);
            win::MessageBeep(0xFFFFFFFFu);
        } else {
            vorla::ShowRequestError(this, result, true);
        }
        return false;
    }
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return false;
    }
    // The service has already been accepted at this point. A failed history entry is therefore
    // only reported, and the method still returns true; returning false would leave the dialog
    // open and invite a second submission.
    if (addToHistory_ && !AddToServicesHistory(values))
        vorla::ShowMessage(this, "IDE_FAILED_ADD_TO_HISTORY", "s s", {definition_.libraryCode, definition_.proc});
    return true;
}

bool AServiceDlg::AddToServicesHistory(const std::vector<std::string>& values) {
    if (ParentWindow() == nullptr) return false;
    std::string date;
    std::string time;
    // Without a formatter, date and time stay empty and the entry is still added.
    if (DateFormatter* formatter = GetDateFormatter()) {
        date = formatter->TodayText();
        time = formatter->NowHourMinute();
    }
    // A new object for each append, so that entries other clients added are kept.
    ServicesHistory history(definition_.libraryCode, true, this);
    if (history.IsLoaded())
        history.Add(definition_.proc, definition_.title + " - " + definition_.libraryCode, serverDefinitionName_, serverHelpName_, date, time, values);
    return true;
}

// Points the user at the field that was refused. Numbers 101 to 104 stand for the run-time
// options, and all others are argument numbers of the form. If the field does not exist, for
// example because the definition leaves the option out, nothing is shown.
void AServiceDlg::ShowFieldError(const vorla::requests::RequestResult& result) {
    win::Window* window = nullptr;
    switch (result.errorNumber) {
        case 101: window = runTimeCombo_; break;
        case 102: window = atEdit_; break;
        case 103: window = printIdCombo_; break;
        case 104: window = languageCombo_; break;
        default: window = ArgumentWindow(result.errorNumber); break;
    }
    if (window == nullptr || !window->IsWindow()) return;
    window->SetFocus();
    // The field must be scrolled into view before the bubble is placed, as the bubble is shown
    // relative to the window's position.
    ScrollIntoView(*window);
    ShowBubbleAt(result.errorText, *window);
}

// Scrolls in steps of 10 units, that is 40 pixels, until the window is visible with a margin of
// 15. With 600 visible pixels and a lower edge at 700, the edge goes to 660, 620 and 580, and then
// 580 + 15 fits. The rectangle is read again for each test because every step moves the window.
void AServiceDlg::ScrollIntoView(win::Window& window) {
    const int visible = std::min(ClientRect().Height(), win::FullScreenSize().cy);
    auto rect = [&] { return window.WindowRect(); };
    if (rect().bottom <= visible && rect().top >= 0) return;
    const int step = rect().bottom > visible ? 10 : -10;
    auto scroll = [&]() {
        // Zero units moved means that the end of the range is reached. The loops must stop there,
        // or they would run forever when the margin cannot be had.
        const int moved = ScrollVertical(step);
        if (moved != 0) PlaceButtons();
        return moved != 0;
    };
    while (rect().bottom + 15 > visible && step > 0) {
        if (!scroll()) break;
    }
    while (rect().top - 15 < 0 && step < 0) {
        if (!scroll()) break;
    }
}

void AServiceDlg::ShowBubbleAt(const std::string& text, win::Window& window) {
    if (!bubble_ || !bubble_->IsWindow()) return;
    bubble_->ShowFor(window, text);
}

void AServiceDlg::HideBubble() {
    // Move and scroll messages can arrive before CreateRunTimeOptions has made the bubble, hence
    // both tests.
    if (bubble_ && bubble_->IsWindow()) bubble_->Hide();
}

// While the bubble is visible, Escape only hides it and the key goes no further. With no bubble
// showing, Escape is handled by the base as usual. The key arrives either as a key press or as
// character 27, so both are checked.
bool AServiceDlg::PreTranslateMessage(win::Message& message) {
    const bool escape = (message.id == msg::KeyDown && message.wParam == win::vk::Escape) ||
                        (message.id == msg::Char && message.wParam == 27);
    if (escape && bubble_ && bubble_->IsWindow() && bubble_->IsVisible()) {
        bubble_->Hide();
        return true;
    }
    return AScrollDialog::PreTranslateMessage(message);
}

void AServiceDlg::OnAddToHistoryClicked() {
    // An indeterminate box counts as unchecked.
    addToHistory_ = IsChecked(Item(kServiceAddToHistory)) ? 1 : 0;
}

void AServiceDlg::OnOnLineClicked() {
    // A run on line starts now: when and at what hour do not apply.
    onLine_ = IsChecked(Item(kServiceOnLine)) ? 1 : 0;
    if (runTimeCombo_ != nullptr) runTimeCombo_->Enable(onLine_ == 0);
    if (atEdit_ != nullptr) atEdit_->Enable(onLine_ == 0);
}

// Switches the whole form to another library: stores the code, updates the title and refills the
// lists. The code must be stored first, because RefreshForLibrary reads it from the definition.
void AServiceDlg::OnLibrarySelected() {
    auto* combo = dynamic_cast<AExpand_Combo*>(libraryCombo_);
    if (combo == nullptr) return;
    const std::string code = combo->SelectedCode().substr(0, 5);
    if (code.empty()) return;
    definition_.libraryCode = code;
    std::string title = Text();
    // Searches from the end, since the service's title may contain hyphens itself. In "Loans -
    // ABC01" the hyphen is at 6, so 8 characters are kept, "Loans - ", and the new code is added.
    // The length check makes sure that the text is only shortened.
    if (const std::size_t dash = title.rfind('-'); dash != std::string::npos && dash + 1 < title.size()) {
        title.resize(dash + 2);
        SetText(title + code);
    }
    RefreshForLibrary();
}

namespace {

// Searching backwards from position 0 compares just the start of the text, so a prefix found
// further inside does not count.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Gives every code list of the form the new library and the filter that goes with it. The library
// list itself is left out, so the choice just made stays, and so are the print targets, which do
// not depend on the library.
void AServiceDlg::RefreshForLibrary() {
    const std::string& library = definition_.libraryCode;
    // The filter a code list gets for the library: the library (and the procedure for the
    // lists of authorised sub-libraries), or none.
    auto filterFor = [&](const std::string& table, bool baseToo) -> std::optional<std::string> {
        if (table.empty()) return std::nullopt;
        if (!StartsWith(table, "SUB-LIBRARY") && !StartsWith(table, "ORDER-UNIT") &&
            !(baseToo && StartsWith(table, "BASE")))
            return std::nullopt;
        std::string filter = library;
        for (const char* name : {"SUB-LIBRARY-AUT", "SUB-LIBRARY-CASH-AUT", "SUB-LIBRARY-BOR-AUT",
                                 "SUB-LIBRARY-PICKUP-AUT", "SUB-LIBRARY-RR-AUT"}) {
            // For library "ABC01" and procedure "p-test", the table SUB-LIBRARY-AUT gets the
            // filter "ABC01,p-test", while plain SUB-LIBRARY gets "ABC01". The names must match
            // exactly here, whereas the test above looks only at the start. At most 30 bytes of
            // the procedure are used.
            if (table == name) filter += "," + definition_.proc.substr(0, 30);
        }
        return filter;
    };
    for (const ServiceControlRow& row : definition_.rows) {
        for (win::Window* control : row.controls) {
            if (auto* checks = dynamic_cast<AExp_ListCtrl*>(control)) {
                // The result is kept in a variable because the list is handed a pointer into its
                // text, which must last until the call returns. Only check lists pass true, so
                // tables starting with BASE are filtered for them alone.
                const auto filter = filterFor(checks->Source().ListName(), true);
                checks->SetListSource(filter ? filter->c_str() : nullptr, library.c_str());
            } else if (auto* combo = dynamic_cast<AExpand_Combo*>(control)) {
                const auto filter = filterFor(combo->Source().ListName(), false);
                combo->SetListSource(filter ? filter->c_str() : nullptr, library.c_str());
            } else if (auto* edit = dynamic_cast<AExpandEdit*>(control)) {
                const auto filter = filterFor(edit->ListKey(), false);
                edit->SetExpandParams(filter ? filter->c_str() : nullptr, library.c_str());
            }
        }
    }
    for (win::Window* window : {runTimeCombo_, languageCombo_}) {
        if (auto* list = dynamic_cast<AExpand_Combo*>(window)) list->SetListSource(nullptr, library.c_str());
    }
}

// Refills the list that depends on the combo with this control id. It is called when the user
// changes such a combo and when ApplyValues sets one. Nothing happens if the id is unknown, no
// other argument is affected or the changed control is not a code list.
void AServiceDlg::ReloadAffectedField(int id) {
    if (id < 0) return;
    const ServiceControlEntry* changed = nullptr;
    for (const ServiceControlEntry& entry : definition_.entries) {
        if (entry.controlId == id) {
            changed = &entry;
            break;
        }
    }
    if (changed == nullptr || changed->affectedArg == -1 || changed->window == nullptr) return;
    auto* source = dynamic_cast<AExpand_Combo*>(changed->window);
    if (source == nullptr) return;
    for (const ServiceControlEntry& entry : definition_.entries) {
        if (entry.argNumber != changed->affectedArg) continue;
        if (auto* affected = dynamic_cast<AExpand_Combo*>(entry.window)) {
            // The affected list follows the chosen code (the dialog's code lists never
            // come from the reply cache).
            std::string code = source->SelectedCode();
            if (code.size() > 259) code.resize(259);
            // The code chosen in the first list becomes the filter of the second, held to 259
            // bytes.
            affected->SetListSource(code.c_str(), definition_.libraryCode.c_str());
        }
        // The search ends at the first entry with the affected number, even if that entry is not a
        // code list.
        return;
    }
}

// A bubble left from the last refusal is removed before the new attempt. The dialog closes only
// after a successful submission; in every other case it stays open with the user's input.
void AServiceDlg::OnOK() {
    HideBubble();
    if (!CollectValues()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_GET_DATA", "");
        return;
    }
    if (SubmitService()) Close();
}

// Creates the dialog without blocking the frame and hands its ownership to the caller. A dialog
// whose initialisation failed has already been ended; it is destroyed here and the caller gets
// null.
std::unique_ptr<win::Window> OpenServiceDialogWindow(AMDIMainFrame& frame, const std::string& library,
                                                     const std::string& adminLibrary, const std::string& definitionPath,
                                                     const std::string& helpPath, const std::string& remoteDefinition,
                                                     const std::string& remoteHelp, int flag) {
    auto dialog = std::make_unique<AServiceDlg>(&frame, library, adminLibrary, definitionPath, helpPath,
                                                remoteDefinition, remoteHelp, flag);
    if (!dialog->CreateModeless() || dialog->IsEnded()) return nullptr;
    return dialog;
}

// Has to run before the first service dialog is requested through the factory.
void RegisterServiceDialog() { SetServiceDialogFactory(&OpenServiceDialogWindow); }

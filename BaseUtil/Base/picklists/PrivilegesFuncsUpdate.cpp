/*
 * Edits the allowed and denied sub-libraries of one function and sub-function for one staff user.
 * The constructor reads the granted pairs and the sub-library codes from the server and adds the
 * controls only when both requests succeed; OnInitDialog then fills the two lists. From there the
 * granted list box is the working copy: Add and OnRemove change its rows, and OnOK reads them back
 * and sends them in one request. A granted row's text holds the code in columns 0 to 4 and the
 * flag in column 5, and Add, OnOK and GrantedLine depend on that layout.
 */
#include "picklists/PrivilegesFuncsUpdate.h"

#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/PrivilegesFunctions.h"
#include "picklists/StaffPermissionRules.h"
#include "platform/win/Controls.h"
#include "platform/win/Images.h"
#include "requests/SessionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0104Request;
using vorla::requests::C0610Record;
using vorla::requests::C0610Request;
using vorla::requests::RequestResult;
using vorla::requests::SubLibraryFlag;

namespace {
constexpr std::string_view kAllColumns = "ADMIN_SUBLIB_LIST";
constexpr std::string_view kGrantedColumns = "ADMIN_MODIFY_AUT";

// Brings a code to exactly 5 characters, so that a flag appended to it lands in column 5: "LAW"
// becomes "LAW" and two blanks, and a longer text is cut.
std::string Code5(std::string_view text) {
    std::string code(picklists::Columns(text, 0, 5));
    code.resize(5, ' ');
    return code;
}
}  // namespace

// A double click in the granted list runs the same handler as the remove arrow, so both pass the
// same button check.
const win::MessageMap& PrivilegesFuncsUpdate::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapCommand(kSubLibrariesAddAllowed, &PrivilegesFuncsUpdate::OnAddAllowed),
            win::MapCommand(kSubLibrariesAddDenied, &PrivilegesFuncsUpdate::OnAddDenied),
            win::MapCommand(kSubLibrariesRemove, &PrivilegesFuncsUpdate::OnRemove),
            win::MapControl(win::notify::ListDblClick, kSubLibrariesGranted,
                            &PrivilegesFuncsUpdate::OnRemove),
        }};
    return map;
}

// The comma expression registers the templates before the base class receives the template number;
// the other way round the number could be used before its template is known. When a request fails,
// the constructor returns with a non-zero status and without controls, so the caller has to test
// the status before running the dialog.
PrivilegesFuncsUpdate::PrivilegesFuncsUpdate(win::Window* parent, std::string_view library,
                                             std::string_view user, std::string_view userLibrary,
                                             std::string_view function, std::string_view subFunction,
                                             std::string_view functionLabel,
                                             std::string_view subFunctionLabel, int& status)
    : ABaseDialog(parent, "PrivilegesFuncsUpdate",
                  (RegisterPermissionTreeResources(), kPrivilegesFuncsUpdateTemplate)),
      library_(library),
      user_(user),
      userLibrary_(userLibrary),
      function_(function),
      subFunction_(subFunction),
      functionLabel_(functionLabel),
      subFunctionLabel_(subFunctionLabel) {
    RequestResult out;
    vorla::BeginServerWait();
    C0610Request& sublibs = C0610Request::Instance();
    sublibs.GetSublib(out, library_, user_, userLibrary_, function_, subFunction_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    // A list held short would be saved short, and a dropped denial grants more.
    if (sublibs.PairsCut()) {
        vorla::ShowMessage(parent, "PermissionSubLibrariesCut", "d",
                           {static_cast<int>(C0610Record::kMaxSubLibraries)});
        // The request itself succeeded here and out.status is 0, so a non-zero value has to be set
        // by hand for the caller to stop.
        status = 1;
        return;
    }
    granted_ = sublibs.Pairs();
    C0104Request codes;
    vorla::BeginServerWait();
    codes.ExecuteAll(out, library_, "SUB-LIBRARY", userLibrary_, 1);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    subLibraries_ = codes.Items();
    status = 0;
    AddListBox(kSubLibrariesGranted, false, true);
    AddListBox(kSubLibrariesAll, false, true);
    // Display only: the user library's code and the two labels as the tree shows them.
    AddEdit(kSubLibrariesUserLibrary, 5);
    AddEdit(kSubLibrariesFunction, 40);
    AddEdit(kSubLibrariesSubFunction, 40);
    for (int id :
         {kSubLibrariesUserLibraryLabel, kSubLibrariesFunctionLabel, kSubLibrariesSubFunctionLabel}) {
        AddStatic(id);
    }
    for (int id : {kSubLibrariesAddAllowed, kSubLibrariesAddDenied, kSubLibrariesRemove,
                   static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    AddStatic(kDivider);
}

// Usable only when the constructor ended with status 0, because the list boxes are added after
// both requests.
AListBox& PrivilegesFuncsUpdate::Granted() {
    return *dynamic_cast<AListBox*>(GetControl(kSubLibrariesGranted, BDLG_ALISTBOX));
}

AListBox& PrivilegesFuncsUpdate::All() {
    return *dynamic_cast<AListBox*>(GetControl(kSubLibrariesAll, BDLG_ALISTBOX));
}

// Builds one row with two visible columns, the trimmed code and the flag, and names it with the
// fixed layout that is read back later: "LAW" with 'Y' gets "LAW", two blanks and "Y", six
// characters in all.
std::string PrivilegesFuncsUpdate::GrantedLine(std::string_view code, char flag) const {
    TaggedStringList values;
    values.Add('L', picklists::TrimRight(code));
    values.Add('L', std::string(1, flag));
    values.SetName(Code5(code) + flag);
    return BuildColumnLine(values, kGrantedColumns, CurrentLanguageDirection());
}

bool PrivilegesFuncsUpdate::OnInitDialog() {
    using namespace anchor;
    for (int id : {kSubLibrariesUserLibraryLabel, kSubLibrariesFunctionLabel, kSubLibrariesSubFunctionLabel,
                   kSubLibrariesUserLibrary}) {
        AnchorControl(*this, id, Left | Top);
    }
    AnchorControl(*this, kSubLibrariesFunction, Left | Right | Top);
    AnchorControl(*this, kSubLibrariesSubFunction, Left | Right | Top);
    AnchorControl(*this, kSubLibrariesGranted, Left | Top | Bottom);
    for (int id : {kSubLibrariesAddAllowed, kSubLibrariesAddDenied, kSubLibrariesRemove})
        AnchorControl(*this, id, Left | Top);
    AnchorControl(*this, kSubLibrariesAll, Left | Right | Top | Bottom);
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    const char direction = CurrentLanguageDirection();
    const bool rtl = direction == 'R';
    const struct {
        int id, bitmap;
    } arrows[] = {{kSubLibrariesAddAllowed, rtl ? kAddAllowedBitmapRtl : kAddAllowedBitmap},
                  {kSubLibrariesAddDenied, rtl ? kAddDeniedBitmapRtl : kAddDeniedBitmap},
                  {kSubLibrariesRemove, rtl ? kRemoveBitmapRtl : kRemoveBitmap}};
    for (const auto& a : arrows) {
        if (auto* b = dynamic_cast<win::Button*>(Item(a.id)))
            win::SetButtonImages(*b, a.bitmap, 0, 0, 0);
    }
    {
        TaggedStringList header;
        All().SetHeaderFormat(BuildColumnHeader(header, kAllColumns, direction));
        // Entry 0 is not a sub-library to choose from, so the rows start at 1; the heading comes
        // from the column set instead.
        for (std::size_t i = 1; i < subLibraries_.size(); ++i) All().AddLine(subLibraries_[i]);
    }
    {
        TaggedStringList header;
        Granted().SetHeaderFormat(BuildColumnHeader(header, kGrantedColumns, direction));
        // A pair without a flag is shown with a blank one, which keeps the row six characters
        // long.
        for (const SubLibraryFlag& g : granted_)
            Granted().AddLine(GrantedLine(g.code, g.flag.empty() ? ' ' : g.flag[0]));
    }
    SetItemText(kSubLibrariesUserLibrary, userLibrary_);
    SetItemText(kSubLibrariesFunction, functionLabel_);
    SetItemText(kSubLibrariesSubFunction, subFunctionLabel_);
    // Remove is usable only while there is a row to remove; Add and OnRemove set this again after
    // their changes.
    if (win::Window* w = Item(kSubLibrariesRemove))
        w->Enable(Granted().LineCount() > 0);
    return r;
}

// Merges the rows chosen on the right into the granted list with one flag. The merge works on
// plain texts, and only rows whose text changed are then written back to the list box.
void PrivilegesFuncsUpdate::Add(char flag) {
    if (!ButtonUsable(*this, flag == 'Y' ? kSubLibrariesAddAllowed : kSubLibrariesAddDenied))
        return;
    AListBox& granted = Granted();
    std::vector<std::string> lines;
    // A text is stored for each row even if it could not be read, so that index i means the same
    // row in `lines` and in the list box.
    for (int i = 0; i < granted.LineCount(); ++i) {
        std::string text;
        granted.GetLineText(text, i);
        lines.push_back(text);
    }
    std::vector<std::string> selected;
    for (int index : All().GetSelItems()) {
        std::string text;
        if (All().GetLineText(text, index) != 0)
            selected.push_back(text);
    }
    // The copy shows which rows the merge changed. With "MAIN Y" and "LAW  N" granted and MAIN
    // added as denied, row 0 differs and is replaced in place, while row 1 is equal and is
    // skipped.
    const std::vector<std::string> before = lines;
    picklists::AddSubLibraryPermissions(lines, selected, flag);
    // Lines replaced keep their place; new ones come at the end.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < before.size() && before[i] == lines[i])
            continue;
        const std::string line = GrantedLine(lines[i].substr(0, 5), lines[i].size() > 5 ? lines[i][5] : ' ');
        if (i < before.size()) {
            // Delete and insert use the same index, so the rows below return to their places
            // before the next one is compared.
            granted.DeleteLine(static_cast<int>(i));
            granted.InsertLine(line, static_cast<int>(i));
        } else {
            granted.AddLine(line);
        }
    }
    if (win::Window* w = Item(kSubLibrariesRemove))
        w->Enable(granted.LineCount() > 0);
}

void PrivilegesFuncsUpdate::OnRemove() {
    if (!ButtonUsable(*this, kSubLibrariesRemove))
        return;
    AListBox& granted = Granted();
    std::vector<int> selected = granted.GetSelItems();
    // Deleting a row moves the rows below it up, so the selection is walked backwards: with rows 1
    // and 3 chosen, 3 goes first and 1 still names the right row.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) granted.DeleteLine(*it);
    if (win::Window* w = Item(kSubLibrariesRemove))
        w->Enable(granted.LineCount() > 0);
}

void PrivilegesFuncsUpdate::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    AListBox& granted = Granted();
    // Add sets no upper limit, so the count is tested here, before anything is sent. The dialog
    // stays open and the user can remove rows and press OK again.
    if (granted.LineCount() > static_cast<int>(C0610Record::kMaxSubLibraries)) {
        vorla::ShowMessage(this, "PermissionTooManySubLib", "d",
                           {static_cast<int>(C0610Record::kMaxSubLibraries)});
        return;
    }
    std::vector<SubLibraryFlag> entries;
    for (int i = 0; i < granted.LineCount(); ++i) {
        std::string text;
        granted.GetLineText(text, i);
        // Takes the row apart by position: "LAW  Y" gives the code "LAW" and the flag "Y". A row
        // shorter than six characters gets a blank flag.
        entries.push_back(
            {picklists::TrimRight(text.substr(0, 5)), text.size() > 5 ? text.substr(5, 1) : " "});
    }
    RequestResult out;
    vorla::BeginServerWait();
    C0610Request::Instance().AddSublib(out, library_, user_, userLibrary_, function_, subFunction_, entries);
    vorla::EndServerWait();
    if (out.status != 0) {
        // The dialog stays open with its rows after a failed save, so the work is not lost and OK
        // can be tried again.
        vorla::ShowRequestError(this, out, true);
        return;
    }
    EndDialog(picklists::kAccepted);
}

int RunPrivilegesFuncsUpdate(win::Window* parent, std::string_view library, std::string_view user,
                             std::string_view userLibrary, std::string_view function,
                             std::string_view subFunction, std::string_view functionLabel,
                             std::string_view subFunctionLabel) {
    int status = 0;
    PrivilegesFuncsUpdate dlg(parent, library, user, userLibrary, function, subFunction, functionLabel,
                              subFunctionLabel, status);
    // The constructor has already shown the error, and the dialog has no controls to run with.
    if (status != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

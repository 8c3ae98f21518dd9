// The patron profile dialogs.
#include "pelvo/patrons/ProfileDialogs.h"

#include <array>
#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/patrons/PatronRecords.h"
#include "picklists/KeyPagedList.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::C0606Record;
using requests::RequestResult;
using R = C0606Record;

namespace {

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// The profile id of a list line: its first 12 characters, blanks cut.
std::string ProfileIdOf(const std::string& text) {
    std::string id = text.substr(0, 12);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    return id;
}

picklists::ListPage PageOfProfiles() {
    picklists::ListPage page;
    page.items = requests::C0607Request::Instance().Profiles().All();
    return page;
}

template <std::size_t I>
std::string& LibraryOf(R& r) {
    return r.restrictions[I].library;
}
template <std::size_t I>
std::string& DeniedOf(R& r) {
    return r.restrictions[I].denied;
}

constexpr int kSettings = 0, kLibraries = 1;
using Row = FieldRow<R>;
// control, label, kind, field, width, list, position, screen, filter, list kind
const std::array<Row, 25> kRows = {{
    {7335, 7334, FieldKind::kEdit, &TextField<R, &R::profileId>, nullptr, 12, nullptr, 1, kSettings},
    {7337, 7336, FieldKind::kExpand, &TextField<R, &R::base>, nullptr, 20, "BASE", 2, kSettings},
    {7341, 7340, FieldKind::kExpand, &TextField<R, &R::subLibrary>, nullptr, 5, "SUB-LIBRARY", 4, kSettings, "ALL"},
    // The user library's list is asked for with option 0.
    {7361, 7360, FieldKind::kExpand, &TextField<R, &R::userLibrary>, nullptr, 5, "ADM-LIBRARY-BY-PASS", 28, kSettings,
     "", 0, 0},
    {7347, 7346, FieldKind::kExpand, &TextField<R, &R::interfaceLanguage>, nullptr, 3, "PROFILE-LANGUAGE", 26, kSettings,
     "", 1010},
    {7351, 7350, FieldKind::kEdit, nullptr, &NumberField<R, &R::noShortCount>, 2, nullptr, 27, kSettings},
    {7349, 7348, FieldKind::kEdit, nullptr, &NumberField<R, &R::autoFullCount>, 2, nullptr, 0, kSettings},
    {7343, 7342, FieldKind::kExpand, nullptr, &NumberField<R, &R::shortFormat>, 3, "PROFILE-SHORT-FORMAT", 0,
     kSettings, "", 1010},
    {7345, 7344, FieldKind::kEdit, nullptr, &NumberField<R, &R::maximumSavedMail>, 6, nullptr, 0, kSettings},
    {7338, 6552, FieldKind::kExpand, &LibraryOf<0>, nullptr, 5, "LIBRARY", 10, kLibraries, "BIB"},
    {7370, 6850, FieldKind::kEdit, &DeniedOf<0>, nullptr, 500, nullptr, 11, kLibraries},
    {7363, 0, FieldKind::kExpand, &LibraryOf<1>, nullptr, 5, "LIBRARY", 12, kLibraries, "BIB"},
    {7371, 0, FieldKind::kEdit, &DeniedOf<1>, nullptr, 500, nullptr, 13, kLibraries},
    {7364, 0, FieldKind::kExpand, &LibraryOf<2>, nullptr, 5, "LIBRARY", 14, kLibraries, "BIB"},
    {7372, 0, FieldKind::kEdit, &DeniedOf<2>, nullptr, 500, nullptr, 15, kLibraries},
    {7365, 0, FieldKind::kExpand, &LibraryOf<3>, nullptr, 5, "LIBRARY", 16, kLibraries, "BIB"},
    {7373, 0, FieldKind::kEdit, &DeniedOf<3>, nullptr, 500, nullptr, 17, kLibraries},
    {7366, 0, FieldKind::kExpand, &LibraryOf<4>, nullptr, 5, "LIBRARY", 18, kLibraries, "BIB"},
    {7374, 0, FieldKind::kEdit, &DeniedOf<4>, nullptr, 500, nullptr, 19, kLibraries},
    {7367, 0, FieldKind::kExpand, &LibraryOf<5>, nullptr, 5, "LIBRARY", 20, kLibraries, "BIB"},
    {7375, 0, FieldKind::kEdit, &DeniedOf<5>, nullptr, 500, nullptr, 21, kLibraries},
    {7368, 0, FieldKind::kExpand, &LibraryOf<6>, nullptr, 5, "LIBRARY", 22, kLibraries, "BIB"},
    {7376, 0, FieldKind::kEdit, &DeniedOf<6>, nullptr, 500, nullptr, 23, kLibraries},
    {7369, 0, FieldKind::kExpand, &LibraryOf<7>, nullptr, 5, "LIBRARY", 24, kLibraries, "BIB"},
    {7377, 0, FieldKind::kEdit, &DeniedOf<7>, nullptr, 500, nullptr, 25, kLibraries},
}};

struct CheckRow {
    int id;
    std::string R::*field;
    int position;
};
const std::array<CheckRow, 8> kChecks = {{
    {7354, &R::linkPermission, 5},
    {7355, &R::savePermission, 6},
    {7356, &R::coursePermission, 7},
    {7357, &R::sdiPermission, 8},
    {7358, &R::bookPermission, 9},
    {7359, &R::updateAddressPermission, 0},
    {7352, &R::scanAuthorities, 0},
    {7362, &R::acquisitionRequestPermission, 0},
}};

}  // namespace

// --- UserProfile ------------------------------------------------------------------------------

const win::MessageMap& UserProfile::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kNew, &UserProfile::OnNew),
                                         win::MapCommand(kModify, &UserProfile::OnModify),
                                         win::MapCommand(kDuplicate, &UserProfile::OnDuplicate),
                                         win::MapCommand(kDelete, &UserProfile::OnDelete),
                                     }};
    return map;
}

UserProfile::UserProfile(win::Window* parent, const std::string& startKey, int& status)
    : ABaseDialog(parent, "UserProfile", (RegisterPatronTemplates(), kTemplate)) {
    AddCheckBox(kFilter);
    AddStatic(6021);
    AddReturnEdit(kStartKey, 20);
    AddListBox(kList);
    for (int id : {kNew, kModify, kDuplicate, kDelete, static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
    AddStatic(98);
    picklists::PagedListDescription description;
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        RequestResult out;
        requests::C0607Request::Instance().Execute(out, Library(), boundary != nullptr ? ProfileIdOf(*boundary) : "",
                                                   Filtering());
        if (out.status == 0)
            page = PageOfProfiles();
        page.moreAfter = true;
        return out;
    };
    description.continuable = [](const std::string& boundary) { return !ProfileIdOf(boundary).empty(); };
    description.furtherFrom = 2;
    description.quietFurther = true;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
    RequestResult out;
    BeginServerWait();
    requests::C0607Request::Instance().Execute(out, Library(), startKey, true);
    EndServerWait();
    status = out.status;
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        return;
    }
    firstPage_ = PageOfProfiles().items;
}

UserProfile::~UserProfile() = default;

AListBox& UserProfile::List() { return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX)); }

bool UserProfile::Filtering() {
    auto* box = dynamic_cast<win::Button*>(Item(kFilter));
    return box == nullptr || !IsWindow() || box->GetCheck() == 1;
}

bool UserProfile::OnInitDialog() {
    AnchorControl(*this, 6021, 5);
    AnchorControl(*this, kFilter, 5);
    AnchorControl(*this, kStartKey, 7);
    for (int id : {kNew, kModify, kDuplicate, kDelete}) AnchorControl(*this, id, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kList, 15);
    AnchorControl(*this, 98, 14);
    const bool r = ABaseDialog::OnInitDialog();
    picklists::ListPage page;
    page.items = firstPage_;
    page.moreAfter = true;
    paging_->Fill(List(), page, true);
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    if (auto* box = dynamic_cast<win::Button*>(Item(kFilter)))
        box->SetCheck(1);
    OnSelectionChanged();
    return r;
}

bool UserProfile::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (id == kList && code == win::notify::ListDblClick) {
        OnModify();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        paging_->Next(List());
        return true;
    }
    if ((id == kStartKey && code == win::notify::ValueTaken) ||
        (id == kFilter && (code == win::notify::Clicked || code == win::notify::ValueTaken))) {
        OnStartKeyEntered();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void UserProfile::OnSelectionChanged() {
    const int selected = List().GetFirstSelected();
    std::string text;
    if (selected >= 0)
        List().GetLineText(text, selected);
    selectedId_ = selected >= 0 ? ProfileIdOf(text) : std::string();
    changeFlag_ = selected >= 0 && text.size() > 12 ? text.substr(12, 1) : std::string();
    const bool changeable = changeFlag_ == "Y";
    for (int id : {kNew, kModify, kDuplicate, kDelete})
        if (win::Window* w = Item(id))
            w->Enable(changeable);
}

int UserProfile::Load(const std::string& startKey, int select) {
    RequestResult out;
    BeginServerWait();
    requests::C0607Request::Instance().Execute(out, Library(), startKey, Filtering());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    picklists::ListPage page = PageOfProfiles();
    page.moreAfter = true;
    paging_->Fill(List(), page, true);
    if (List().LineCount() > 0)
        List().SetCurSel(select >= 0 && select < List().LineCount() ? select : 0);
    OnSelectionChanged();
    return 0;
}

void UserProfile::ReloadList(int line) {
    std::string first;
    if (line >= 0 && List().LineCount() > 0)
        List().GetLineText(first, 0);
    Load(line >= 0 ? ProfileIdOf(first) : std::string(), line);
}

void UserProfile::OnStartKeyEntered() { Load(CutUtf8(ItemText(kStartKey), 20), 0); }

void UserProfile::OnNew() {
    if (!ButtonUsable(*this, kNew))
        return;
    int status = 0;
    ProfileForm form(this, ProfileForm::kNewMode, "", status);
    if (status == 0 && form.DoModal() == cmd::Ok)
        ReloadList(-1);
}

void UserProfile::OnModify() {
    if (!ButtonUsable(*this, kModify) || selectedId_.empty())
        return;
    const int line = List().GetFirstSelected();
    int status = 0;
    ProfileForm form(this, ProfileForm::kModifyMode, selectedId_, status);
    if (status == 0 && form.DoModal() == cmd::Ok)
        ReloadList(line);
}

void UserProfile::OnDuplicate() {
    if (!ButtonUsable(*this, kDuplicate) || selectedId_.empty())
        return;
    int status = 0;
    ProfileForm form(this, ProfileForm::kDuplicateMode, selectedId_, status);
    if (status == 0 && form.DoModal() == cmd::Ok)
        ReloadList(-1);
}

void UserProfile::OnDelete() {
    if (!ButtonUsable(*this, kDelete) || selectedId_.empty())
        return;
    if (ShowMessage(this, "DeleteConfirmation", "") == 2)
        return;
    const int line = List().GetFirstSelected();
    RequestResult out;
    BeginServerWait();
    requests::C0606Request::Instance().Delete(out, Library(), selectedId_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    ReloadList(line - 1);
}

int RunUserProfile(win::Window* parent, const std::string& startKey) {
    int status = 0;
    UserProfile dialog(parent, startKey, status);
    if (status != 0)
        return status;
    dialog.DoModal();
    return 0;
}

// --- ProfileForm ------------------------------------------------------------------------------

ProfileForm::ProfileForm(win::Window* parent, int mode, const std::string& profileId, int& status)
    : AScreenDialog(parent, "ProfileForm", 2, (RegisterPatronTemplates(), kTemplate)),
      mode_(mode),
      profileId_(mode == kNewMode ? std::string() : profileId) {
    status = 0;
    auto& request = requests::C0606Request::Instance();
    if (mode_ == kNewMode) {
        record_ = requests::MakeRecord<C0606Record>();
        for (const CheckRow& c : kChecks)
            if (c.field != &R::acquisitionRequestPermission)
                (*record_).*(c.field) = "N";
        record_->maximumSavedMail = 999999;
    } else {
        RequestResult out;
        BeginServerWait();
        request.Get(out, Library(), profileId_);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(parent, out, true);
            status = out.status;
            return;
        }
        record_ = request.OwnCopy();
        if (mode_ == kDuplicateMode) {
            record_->profileId.clear();
            profileId_.clear();
        }
    }
    const std::string library = Library();
    RegisterFieldRows<R>(*this, kRows, library.c_str(), kProfilesList, kCodeEditTemplate, 1);
    for (const Row& row : kRows) {
        SetControlScreenRaw(row.control, row.screen);
        if (row.label != 0)
            SetControlScreenRaw(row.label, row.screen);
    }
    for (const CheckRow& c : kChecks) {
        AddCheckBox(c.id);
        SetControlScreenRaw(c.id, kSettings);
        if (c.position != 0)
            SetControlPosition(c.id, c.position);
    }
    AddGroupBox(7353);
    SetControlScreenRaw(7353, kSettings);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
}

bool ProfileForm::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    if (mode_ == kModifyMode)
        if (auto* id = dynamic_cast<VorlaEdit*>(Item(kProfileId)))
            id->SetReadOnly(true);
    ShowFields();
    if (TextTable* texts = GetTextTable()) {
        const std::string format = texts->GetDialogText("ProfileForm", "Title", "s");
        if (format.find("%s") != std::string::npos) {
            const std::string title = FormatWithArgs(format, {profileId_}, 256);
            // No leading or trailing blank; each run of blanks one blank.
            std::string tidy;
            for (char c : title) {
                if (c == ' ' || c == '\t') {
                    if (!tidy.empty() && tidy.back() != ' ')
                        tidy += ' ';
                } else {
                    tidy += c;
                }
            }
            while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
            SetWindowTextAnsi(tidy);
        }
    }
    OnProfileIdChanged();
    return r;
}

bool ProfileForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kProfileId && code == win::notify::EditChange)
        OnProfileIdChanged();
    return AScreenDialog::OnCommand(id, code, control, result);
}

void ProfileForm::OnProfileIdChanged() {
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(!ItemText(kProfileId).empty());
}

void ProfileForm::ShowFields() {
    ShowFieldRows<R>(*this, kRows, *record_);
    for (const CheckRow& c : kChecks)
        if (auto* box = dynamic_cast<win::Button*>(Item(c.id)))
            box->SetCheck((*record_).*(c.field) == "Y" ? 1 : 0);
}

void ProfileForm::ReadFields() {
    ReadFieldRows<R>(*this, kRows, *record_);
    profileId_ = record_->profileId;
    for (const CheckRow& c : kChecks) {
        auto* box = dynamic_cast<win::Button*>(Item(c.id));
        (*record_).*(c.field) = box != nullptr && box->GetCheck() == 1 ? "Y" : "N";
    }
}

void ProfileForm::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    ReadFields();
    ClearStatusText();
    auto& request = requests::C0606Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (mode_ == kModifyMode)
        request.Replace(out, Library(), profileId_, record_.get());
    else
        request.New(out, Library(), profileId_, record_.get());
    EndServerWait();
    if (out.status == requests::kStatusFieldError) {
        ShowFields();
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    EndDialog(cmd::Ok);
}

}  // namespace vorla::pelvo

// The patron's global record form.
#include "pelvo/patrons/UserGlobalInfo.h"

#include <array>
#include <filesystem>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/APictureCtrl.h"
#include "forms/CheckLists.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/InputBars.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/patrons/PatronLetterDlg.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/patrons/PictureBrowse.h"
#include "pelvo/requests/PatronListServices.h"
#include "pelvo/requests/PatronServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PatronNameFormat.h"
#include "platform/win/Controls.h"
#include "print/mail/MailerDlg.h"
#include "requests/PatronLookupServices.h"
#include "search/ServerListRoad.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace msg = vorla::win::msg;
using requests::C0121Record;
using requests::C0121Request;
using requests::RequestResult;
using requests::kStatusFieldError;
using search::ControlUsable;
using R = C0121Record;

namespace {

// The screen numbers tie several places together: the last column of each row, the button links,
// and the index that ScreenSwitched delivers to OnPictureButtonState. They have to change
// together.
constexpr int kScreenOne = 0;
constexpr int kScreenTwo = 1;

// The index is a template argument, so each instance is a plain function with the signature a
// field row can hold. It returns a reference into the record, so a row can reach the code itself
// and not a copy. The index is not checked; the rows use 0 to 2.
template <std::size_t I>
long& DelinquencyCode(R& r) {
    return r.delinquencies[I].code;
}
template <std::size_t I>
std::string& DelinquencyNote(R& r) {
    return r.delinquencies[I].note;
}

using Row = FieldRow<R>;

// The record's plain fields: control, label, kind, field, width, list, position, screen.
const std::array<Row, 33> kRows = {{
    {6434, 6431, FieldKind::kDateDisplay, nullptr, &NumberField<R, &R::openDate>, 8, nullptr, 1, kScreenOne},
    {6449, 6448, FieldKind::kDateDisplay, nullptr, &NumberField<R, &R::updateDate>, 8, nullptr, 2, kScreenOne},
    {6451, 6452, FieldKind::kEdit, &TextField<R, &R::secondId>, nullptr, 255, nullptr, 14, kScreenOne},
    {6443, 6442, FieldKind::kEdit, &TextField<R, &R::proxyId>, nullptr, 12, nullptr, 6, kScreenOne},
    {6436, 6435, FieldKind::kEdit, &TextField<R, &R::primaryId>, nullptr, 12, nullptr, 0, kScreenOne},
    {7620, 7621, FieldKind::kEdit, &TextField<R, &R::salutation>, nullptr, 100, nullptr, 27, kScreenOne},
    {6447, 6446, FieldKind::kExpand, &TextField<R, &R::title>, nullptr, 10, "USER-TITLE", 0, kScreenOne},
    {6401, 6400, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::birthDate>, 8, nullptr, 3, kScreenOne},
    {6463, 6464, FieldKind::kEdit, &TextField<R, &R::birthPlace>, nullptr, 30, nullptr, 0, kScreenOne},
    {6428, 6427, FieldKind::kExpand, &TextField<R, &R::illUnit>, nullptr, 20, "NORREL-UNIT", 8, kScreenOne},
    {6426, 6425, FieldKind::kEdit, nullptr, &NumberField<R, &R::illTotal>, 4, nullptr, 0, kScreenOne},
    {6424, 6423, FieldKind::kEdit, nullptr, &NumberField<R, &R::illActive>, 4, nullptr, 0, kScreenOne},
    {7623, 7622, FieldKind::kEdit, nullptr, &NumberField<R, &R::titleRequestLimit>, 4, nullptr, 0, kScreenOne},
    {6430, 6429, FieldKind::kExpand, &TextField<R, &R::language>, nullptr, 3, "PATRON-LANGUAGE", 10, kScreenOne},
    {6403, 6402, FieldKind::kEdit, &TextField<R, &R::budget>, nullptr, 50, nullptr, 0, kScreenOne},
    {6438, 6437, FieldKind::kExpand, &TextField<R, &R::profileId>, nullptr, 12, kProfilesList, 26, kScreenOne},
    {6416, 6415, FieldKind::kExpand, &TextField<R, &R::homeLibrary>, nullptr, 5, "HOME-LIB", 28, kScreenOne},
    {6691, 6690, FieldKind::kExpand, &TextField<R, &R::dispatchLibrary>, nullptr, 5, "DISPATCH-LIB", 9, kScreenOne},
    {6441, 6440, FieldKind::kExpand, nullptr, &NumberField<R, &R::proxyType>, 2, "PROXY-TYPE", 12, kScreenOne},
    {6462, 6461, FieldKind::kExpand, &TextField<R, &R::mailAttachmentForm>, nullptr, 1, "PLAIN-HTML", 0, kScreenOne},
    {6634, 6633, FieldKind::kExpand, nullptr, &DelinquencyCode<0>, 2, "USER-DELINQ", 11, kScreenTwo},
    {6646, 0, FieldKind::kEdit, &DelinquencyNote<0>, nullptr, 200, nullptr, 0, kScreenTwo},
    {6651, 6650, FieldKind::kExpand, nullptr, &DelinquencyCode<1>, 2, "USER-DELINQ", 13, kScreenTwo},
    {6664, 0, FieldKind::kEdit, &DelinquencyNote<1>, nullptr, 200, nullptr, 0, kScreenTwo},
    {6670, 6669, FieldKind::kExpand, nullptr, &DelinquencyCode<2>, 2, "USER-DELINQ", 15, kScreenTwo},
    {6682, 0, FieldKind::kEdit, &DelinquencyNote<2>, nullptr, 200, nullptr, 0, kScreenTwo},
    {6417, 6418, FieldKind::kExpand, &TextItem<R, &R::freeFields, 0>, nullptr, 200, "FIELD1", 0, kScreenTwo},
    {6419, 6421, FieldKind::kExpand, &TextItem<R, &R::freeFields, 1>, nullptr, 200, "FIELD2", 0, kScreenTwo},
    // Field 3's label 6422 is registered with style value 1, apart from the rows.
    {6420, 0, FieldKind::kExpand, &TextItem<R, &R::freeFields, 2>, nullptr, 200, "FIELD3", 0, kScreenTwo},
    {7616, 7618, FieldKind::kEdit, &TextItem<R, &R::notes, 0>, nullptr, 200, nullptr, 0, kScreenTwo},
    {7617, 7619, FieldKind::kEdit, &TextItem<R, &R::notes, 1>, nullptr, 200, nullptr, 0, kScreenTwo},
    // The mail button and the group boxes have no field; the picture neither.
    {UserGlobalInfo::kId, 6454, FieldKind::kEdit, nullptr, nullptr, 12, nullptr, 4, kScreenOne},
    {UserGlobalInfo::kVerification1, 6456, FieldKind::kEdit, nullptr, nullptr, 20, nullptr, 5, kScreenOne},
}};

// Pairs a check box with the record's text field through a member pointer, so ShowRecord and
// ReadScreen can walk the same table and a new box needs only one more entry.
struct CheckRow {
    int id;
    std::string R::*field;
};
// These fields hold "Y" or "N" as text. Exactly "Y" ticks the box, so an empty field shows as
// unticked and becomes "N" at the next ReadScreen.
const std::array<CheckRow, 3> kChecks = {{{6390, &R::exportConsent},
                                          {6391, &R::sendAllLetters},
                                          {6392, &R::receiveSms}}};
// Edit mode 2: the limits and the delinquency codes.
const std::array<int, 6> kModeTwoEdits = {6426, 6424, 7623, 6634, 6651, 6670};

// Serves in both directions: ShowRecord puts it in place of a value that may not be shown, and
// ReadScreen recognises it as "not changed". Both must use the same text.
constexpr std::string_view kMasked = "****";

// Dereferences at once, so a circulation context must exist before any caller runs. The
// constructor asks for the pointer itself and copes with null.
CirculationContext& Context() { return *GetCirculationContext(); }

// Leading blanks dropped, inner runs of blanks and tabs made one blank, a trailing blank dropped.
std::string PackedBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            // A blank is only remembered here, and only once some text has been written, which
            // drops the leading ones. The next other character writes it, so a run becomes one
            // blank and one at the end is never written: "  12 \t 34 " gives "12 34".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The picture type: what follows the last "." of the file's name, "gif" without one.
std::string PictureType(const std::string& path) {
    // Only the last path component is searched, so a dot in a folder name is not taken for the
    // start of a type.
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    // A name ending in a dot counts as having no type: "photo." gives "gif", while "photo.JPG"
    // gives "JPG" with its case kept.
    if (dot == std::string::npos || dot + 1 >= name.size())
        return "gif";
    return CutUtf8(name.substr(dot + 1), 50);
}

}  // namespace

// The base map is linked in as parent, so messages not listed here still find the base form's
// handlers. The map is built once, on the first call.
const win::MessageMap& UserGlobalInfo::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseFormView::ClassMessageMap(),
        {
            win::MapMessage(msg::ScreenSwitched, &UserGlobalInfo::OnPictureButtonState),
            win::MapMessage(msg::LanguageChanged, &UserGlobalInfo::OnLanguageChangedHere),
        }};
    return map;
}

// The comma expression registers the patron templates before the base constructor receives the
// template number. Controls are only declared in this body; what needs their windows waits for
// OnInitialUpdate.
UserGlobalInfo::UserGlobalInfo() : ABaseFormView("UserGlobalInfo", (RegisterPatronTemplates(), kTemplate)) {
    // Without a context the lists start with an empty library code. RefreshForm later gives the
    // modification and gender lists the current library again.
    const CirculationContext* c = GetCirculationContext();
    const std::string library = c != nullptr ? c->libraryCode : std::string();
    std::string byLibrary;
    // The setting defaults to "N", and only exactly "Y" chooses the "ADM-PROFILES" list for the
    // profile field; any other value leaves "PROFILES".
    ReadProgramSetting("Patron", "FilterProfileByLibrary", "N", byLibrary, 64, 1, 0);
    AddTabCtrl(kTabs, 2);
    // The id and first verification rows carry only their control, label and position.
    RegisterFieldRows<R>(*this, kRows, library.c_str(), byLibrary == "Y" ? "ADM-PROFILES" : "PROFILES", 1010);
    AddEdit(kVerification2, 20);
    AddStatic(6458);
    SetControlPosition(kVerification2, 17);
    AddEdit(kName, 200);
    AddStatic(kNameLabel);
    SetControlPosition(kName, 7);
    AddEdit(kFirstName, 100);
    AddStatic(kFirstNameLabel);
    AddExpandCombo(kGender, library.c_str(), "PATRON-GENDER", "", 1, 3);
    AddStatic(7625);
    AddExpandListCtrl(kModification, library.c_str(), "PLIF_MODIFICATION", "", 1, AExp_ListCtrl::kAll);
    AddStatic(6804);
    AddStatic(6422, 1);
    for (const CheckRow& check : kChecks) AddCheckBox(check.id);
    AddGroupBox(6375);
    AddGroupBox(6377);
    AddPicture(kPicture, "DefBor.gif");
    AddBitmapButton(kMail, 524);
    for (int id : {kUpdate, kRefresh, kPrint, kCheck, kUpdatePicture, kCancel}) AddButton(id);
    AddButtonLink(kScreenOne, kUpdate, kCancel);
    AddButtonLink(kScreenTwo, kUpdate, kCancel);
    SetUpdateTexts(kUpdate);
}

// Both verification values are overwritten in place while the record still owns their memory. The
// record can be null here if nothing was ever loaded or cleared.
UserGlobalInfo::~UserGlobalInfo() {
    if (record_) {
        std::fill(record_->verification1.begin(), record_->verification1.end(), '\0');
        std::fill(record_->verification2.begin(), record_->verification2.end(), '\0');
    }
}

void UserGlobalInfo::OnInitialUpdate() {
    // Asked before the base call, so that it tells the state on entry. The setup below must run
    // once only: a second pass could record a name rectangle that ApplyNameFormat has already
    // widened.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : kModeTwoEdits)
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetEditMode(2);
    if (auto* second = dynamic_cast<VorlaEdit*>(Child(kSecondId))) {
        const std::string library = Context().libraryCode;
        second->SetAutoInput("AutoInputNewUserBarcode", library.c_str(), 1);
    }
    // Keeps the name field's rectangle as it was before any layout change. ApplyNameFormat starts
    // from it each time, so switching layouts back and forth does not add up.
    if (win::Window* name = Child(kName))
        nameRect_ = name->WindowRect();
    // Every table control gets its screen here, and its label follows unless the label number is
    // 0, which means the row has none.
    for (const Row& row : kRows) {
        SetControlScreen(row.control, row.screen);
        if (row.label != 0)
            SetControlScreen(row.label, row.screen);
    }
    // These controls stand outside the table and need their screen set by hand. The first name and
    // its label are left out because ApplyNameFormat decides whether they are shown at all.
    for (int id : {kVerification2, 6458, kName, kNameLabel, kGender, 7625, 6375, 6377, kPicture, kMail, 6390, 6391,
                   6392})
        SetControlScreen(id, kScreenOne);
    for (int id : {kModification, 6804, 6422}) SetControlScreen(id, kScreenTwo);
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const FormControlRecord r : ControlRecords())
        if (r.position > 0)
            SetControlPosition(r.controlId, r.position);
    // The order counts: the format has to be known before it is applied, and the screen is shown
    // last because applying the format changes which screen the first name belongs to. No record
    // need be loaded yet.
    AskNameFormat();
    ApplyNameFormat();
    screen_ = FirstScreen();
    ShowScreen(screen_);
}

void UserGlobalInfo::AddToResizer() {
    // The screens grow with the pane, the buttons follow its right edge, the fields
    // stay where they are (a pane narrower than the form scrolls instead).
    for (const FormControlRecord& r : ControlRecords()) {
        // Anchoring to left and top only is the default, which keeps a control at its place and
        // size; the tab control and the six buttons are the exceptions.
        int code = anchor::Left | anchor::Top;
        if (r.controlId == kTabs)
            code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
        else if (r.controlId == kUpdate || r.controlId == kRefresh || r.controlId == kPrint ||
                 r.controlId == kCheck || r.controlId == kUpdatePicture || r.controlId == kCancel)
            code = anchor::Right | anchor::Top;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool UserGlobalInfo::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        // Update alone goes through CallFirstOwnVirtual; the other buttons call their handler
        // directly. Clicks with another number, and all other notifications, fall through to the
        // base form.
        case kUpdate: CallFirstOwnVirtual(*this, kUpdate); return true;
        case kRefresh: OnRefresh(); return true;
        case kCheck: OnCheck(); return true;
        case kUpdatePicture: OnUpdatePicture(); return true;
        case kPrint: OnPrint(); return true;
        case kCancel: OnCancel(); return true;
        case kMail: OnMail(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- Name format ----------------------------------------------------------------------------

void UserGlobalInfo::AskNameFormat() {
    // Once the library has answered the layout stays; until then each load asks again
    // and the record decides meanwhile.
    if (formatKnown_)
        return;
    // The current record goes along because it decides the layout when the library has not
    // answered; it may be null before the first load. formatKnown_ stays false in that case, so
    // the next load asks again.
    const PatronNameFormat format = AskPatronNameFormat(Context().libraryCode, record_.get());
    formatKnown_ = format.answered;
    twoNames_ = format.twoFields;
}

// Puts twoNames_ into effect on the controls. It does not touch the record or redraw the screen,
// so a caller changing the layout later must follow it with ShowScreen and ShowRecord, as
// RefreshForm does.
void UserGlobalInfo::ApplyNameFormat() {
    SetControlScreen(kFirstName, twoNames_ ? kScreenOne : form_screen::kHidden);
    SetControlScreen(kFirstNameLabel, twoNames_ ? kScreenOne : form_screen::kHidden);
    auto* name = dynamic_cast<VorlaEdit*>(Child(kName));
    if (name == nullptr)
        return;
    if (twoNames_) {
        // Only the length changes; the limit is passed back as it was. The lengths, 100 here and
        // 200 for the single name, match the cuts ReadScreen makes.
        name->SetMaxLength(name->Limit(), 100);
        name->Move(nameRect_);
        if (TextTable* table = GetTextTable())
            if (win::Window* label = Child(kNameLabel))
                label->SetText(table->GetControlText(Name(), "Static", "LastName", ""));
    } else {
        name->SetMaxLength(name->Limit(), 200);
        // The one name field reaches as far as the salutation (either way round: the
        // layout may be mirrored).
        win::Rect n = nameRect_;
        if (win::Window* salutation = Child(kSalutation)) {
            const win::Rect s = salutation->WindowRect();
            // Takes the outer edges of both fields and leaves top and bottom alone. With the name
            // at 100 to 300 and the salutation at 320 to 420, the field spans 100 to 420;
            // mirrored, the left edge moves instead.
            n.left = std::min(n.left, s.left);
            n.right = std::max(n.right, s.right);
        }
        name->Move(n);
        if (TextTable* table = GetTextTable())
            if (win::Window* label = Child(kNameLabel))
                label->SetText(table->GetControlText(Name(), "Static", "Name", ""));
    }
}

// The base handler runs first, then the label is set again, since with two name fields it must
// read "LastName" and a text set earlier by the base would otherwise win.
win::LResult UserGlobalInfo::OnLanguageChangedHere(win::WParam w, win::LParam l) {
    ABaseFormView::OnLanguageChanged(w, l);
    if (twoNames_)
        if (TextTable* table = GetTextTable())
            if (win::Window* label = Child(kNameLabel))
                label->SetText(table->GetControlText(Name(), "Static", "LastName", ""));
    return 1;
}

win::LResult UserGlobalInfo::OnPictureButtonState(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    // An index of -1 names no screen, so the remembered one stays as it is.
    if (index == -1)
        return 0;
    // Remembered so that RefreshForm can show the same screen again after a layout change. The
    // picture button is usable only away from the second screen and while the form is enabled.
    screen_ = index;
    if (win::Window* button = Child(kUpdatePicture))
        button->Enable(index != kScreenTwo && IsFormEnabled() != 0);
    return 1;
}

// --- Load, show, read -----------------------------------------------------------------------

void UserGlobalInfo::RefreshForm() {
    // Enabled first, because ClearRecord disables the form again. Each early exit below goes
    // through ClearRecord, so a form without a loaded patron ends up empty and disabled.
    SetFormEnabled(1);
    CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary()) {
        ClearRecord();
        return;
    }
    // The button links are off while the fields are being filled and are armed again only after
    // ShowRecord, so that filling the fields is not taken for user input.
    SetButtonLinksEnabled(0);
    HideBubbleMessage();
    C0121Request& request = C0121Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, c.libraryCode, c.patronId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // Without this the former patron's data would stay on screen while the context already
        // names another one.
        ClearRecord();
        return;
    }
    TakeReply();
    // This must stand between TakeReply and ShowRecord: the format may depend on the new record,
    // and ShowRecord clears whichever name representation the layout does not use.
    if (!formatKnown_) {
        AskNameFormat();
        ApplyNameFormat();
        ShowScreen(screen_);
    }
    // Both lists get the current library before ShowRecord, which ticks and selects codes in them.
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kModification)))
        list->SetListSource("", c.libraryCode.c_str());
    if (auto* gender = dynamic_cast<AExpand_Combo*>(Child(kGender)))
        gender->SetListSource("", c.libraryCode.c_str());
    ShowRecord();
    if (auto* id = dynamic_cast<VorlaEdit*>(Child(kId)))
        id->SetReadOnly(true);
    ArmButtonLinks();
    RefreshButtonLinks();
}

// The request object is a shared instance, so the form takes its copy right after a successful
// call or a field error. Record and visibility flag are taken together, because masking and
// reading back both depend on the flag that came with this record.
void UserGlobalInfo::TakeReply() {
    C0121Request& request = C0121Request::Instance();
    record_ = request.OwnCopy();
    verificationVisible_ = request.VerificationVisible();
}

// Falls back to the default picture when the context names no file, there is no router, or no
// server is found for the library. The tests run in that order, so the router is not used when
// null. The file name comes from the context, not from the record.
void UserGlobalInfo::ShowPicture(bool force) {
    auto* picture = dynamic_cast<APictureCtrl*>(Child(kPicture));
    if (picture == nullptr)
        return;
    const CirculationContext& c = Context();
    std::string server;
    ServiceRouter* router = GetServiceRouter();
    if (c.pictureFile.empty() || router == nullptr || router->FindServer(c.libraryCode, server) != 0)
        picture->ShowDefaultPicture();
    else
        picture->ShowRemotePicture(c.pictureFile, server, force);
}

void UserGlobalInfo::ShowRecord() {
    // With no record an empty one is made, so the code below can fill every control without
    // testing for null.
    if (!record_)
        record_ = requests::MakeRecord<C0121Record>();
    R& r = *record_;
    ShowPicture(false);
    ShowFieldRows<R>(*this, kRows, r);
    if (win::Window* id = Child(kId))
        id->SetText(r.patronId);
    // An empty value stays empty even when hidden, so the user can see that none is stored: hidden
    // "1234" shows "****", hidden "" shows "".
    auto masked = [&](const std::string& v) {
        return verificationVisible_ || v.empty() ? v : std::string(kMasked);
    };
    if (win::Window* w = Child(kVerification1))
        w->SetText(masked(r.verification1));
    if (win::Window* w = Child(kVerification2))
        w->SetText(masked(r.verification2));
    // An update carries only the representation the form shows.
    if (twoNames_) {
        Child(kName)->SetText(r.lastName);
        Child(kFirstName)->SetText(r.firstName);
        // The cleared names are gone from record_ until the next reply, so the layout must be
        // settled before this point.
        r.fullName.clear();
    } else {
        Child(kName)->SetText(r.fullName);
        Child(kFirstName)->SetText("");
        r.lastName.clear();
        r.firstName.clear();
    }
    for (const CheckRow& check : kChecks)
        if (auto* box = dynamic_cast<win::Button*>(Child(check.id)))
            box->SetCheck(r.*(check.field) == "Y" ? 1 : 0);
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kModification)))
        list->LoadFromText(r.modificationPermissions);
    if (auto* gender = dynamic_cast<AExpand_Combo*>(Child(kGender)))
        gender->SelectCode(r.gender);
}

// Writes the controls into the existing record instead of building a new one, so values the form
// has no control for go back as they were received. It shows nothing and sends nothing.
void UserGlobalInfo::ReadScreen() {
    if (!record_)
        record_ = requests::MakeRecord<C0121Record>();
    R& r = *record_;
    // The patron number is kept apart from the record: it is the key that update, refresh and
    // check send. Its table row has no field, so ReadFieldRows does not fetch it.
    if (win::Window* id = Child(kId))
        patronId_ = CutUtf8(id->Text(), 12);
    ReadFieldRows<R>(*this, kRows, r);
    r.secondId = PackedBlanks(r.secondId);
    // "****" stands for the stored value.
    for (auto [id, field] : {std::pair{kVerification1, &R::verification1}, {kVerification2, &R::verification2}}) {
        if (win::Window* w = Child(id)) {
            const std::string typed = CutUtf8(w->Text(), 20);
            // With hidden values, an untouched "****" leaves the record's value alone, a new text
            // replaces it and an emptied field clears it. With visible values, "****" is taken
            // literally like any other text.
            if (verificationVisible_ || typed != kMasked)
                r.*field = typed;
        }
    }
    if (twoNames_) {
        r.lastName = CutUtf8(Child(kName)->Text(), 100);
        r.firstName = CutUtf8(Child(kFirstName)->Text(), 100);
    } else {
        r.fullName = CutUtf8(Child(kName)->Text(), 200);
    }
    for (const CheckRow& check : kChecks) {
        auto* box = dynamic_cast<win::Button*>(Child(check.id));
        // Anything but a plain tick is sent as "N", and so is a box that does not exist.
        r.*(check.field) = box != nullptr && box->GetCheck() == 1 ? "Y" : "N";
    }
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kModification))) {
        // Every code checked (or the "All" line) is sent as "ZZ ".
        std::size_t codes = 0, checked = 0;
        // Counts the rows with a code in their third column, which leaves out lines without one.
        // The next line counts blanks, as each checked code is followed by one.
        for (const auto& row : list->Rows()) codes += row[2].empty() ? 0 : 1;
        for (char c : list->GetCheckedCodes()) checked += c == ' ' ? 1 : 0;
        // With three codes, "AA BB CC " holds three blanks and becomes "ZZ "; "AA BB " holds two
        // and is sent as it is. The test for codes above 0 keeps an empty list, where 0 equals 0,
        // from counting as everything checked.
        const bool all = codes > 0 && ((list->GetItemCount() > 0 && list->GetCheck(0)) || checked == codes);
        r.modificationPermissions = all ? std::string("ZZ ") : list->GetCheckedCodes(50);
    }
    if (auto* gender = dynamic_cast<AExpand_Combo*>(Child(kGender)))
        r.gender = CutUtf8(gender->SelectedCode(), 1);
}

// Leaves an empty record, not a null one. The default picture is set after ShowRecord because
// ShowRecord picks the picture from the context, which may still name one.
void UserGlobalInfo::ClearRecord() {
    record_ = requests::MakeRecord<C0121Record>();
    patronId_.clear();
    ShowRecord();
    if (auto* picture = dynamic_cast<APictureCtrl*>(Child(kPicture)))
        picture->ShowDefaultPicture();
    SetFormEnabled(0);
}

// The reply is taken on a field error too, so the screen shows the record as the server returned
// it. Only then is the field sought by its position number: 17, for example, is the second
// verification.
void UserGlobalInfo::ShowFieldError(const RequestResult& result) {
    TakeReply();
    ShowRecord();
    GoPosition(result.errorNumber, result.errorText);
}

// --- Buttons ----------------------------------------------------------------------------------

void UserGlobalInfo::OnUpdate() {
    if (!ControlUsable(*this, kUpdate))
        return;
    CirculationContext& c = Context();
    ReadScreen();
    HideBubbleMessage();
    C0121Request& request = C0121Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Replace(out, c.libraryCode, patronId_, record_.get());
    EndServerWait();
    // Shown before the status is looked at, so a server message appears whether the update
    // succeeded or not.
    ShowServerMessage(this, out);
    if (out.status == kStatusFieldError) {
        ShowFieldError(out);
        return;
    }
    // For other errors neither the record nor the screen is replaced, so what the user typed is
    // still there for another try.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    TakeReply();
    // Copied first, because LoadPatron works on the very context that owns this string.
    const std::string patron = c.patronId;
    // The context is loaded again so that the rest of the desk sees the changed patron; the user
    // bar's text is renewed only if that worked. ShowRecord comes afterwards because its picture
    // is taken from the context.
    if (c.LoadPatron(this, c.libraryCode, patron, true) == 0)
        if (PelvoMainFrame* frame = GetPelvoMainFrame())
            if (UserBar* bar = frame->GetUserBar())
                bar->SetSecondFieldText(c.patronDisplay.c_str());
    ShowRecord();
    RefreshButtonLinks();
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
}

// Runs like OnUpdate but calls Correct instead of Replace, and afterwards leaves the context, the
// user bar and the active pane alone. On success the reply replaces what was typed.
void UserGlobalInfo::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    ReadScreen();
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0121Request::Instance().Correct(out, Context().libraryCode, patronId_, record_.get());
    EndServerWait();
    ShowServerMessage(this, out);
    if (out.status == kStatusFieldError) {
        ShowFieldError(out);
    } else if (out.status != 0) {
        ShowRequestError(this, out, true);
    } else {
        TakeReply();
        ShowRecord();
    }
}

void UserGlobalInfo::OnCheck() {
    if (!ControlUsable(*this, kCheck))
        return;
    // Needed for patronId_, the only value the check sends. The typed fields land in record_ as
    // well, but the screen is not changed.
    ReadScreen();
    HideBubbleMessage();
    C0404Request& check = C0404Request::Instance();
    RequestResult out;
    BeginServerWait();
    check.Execute(out, Context().libraryCode, patronId_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::vector<std::string> lines = check.Items().All();
    // The list dialog opens from two lines on; none or a single line leads to the
    // "NoBorrowerErrors" message.
    if (lines.size() > 1)
        RunMessageListDlg(this, "BorrowerCheck", lines, 0, 0, 0, 1, 1);
    else
        ShowMessage(this, "NoBorrowerErrors", "");
}

void UserGlobalInfo::OnUpdatePicture() {
    if (!ControlUsable(*this, kUpdatePicture))
        return;
    CirculationContext& c = Context();
    const std::string patron = CutUtf8(Child(kId)->Text(), 12);
    if (patron.empty())
        return;
    PictureBrowse browse(this);
    const int answer = browse.DoModal();
    // Any other answer, such as closing the dialog, ends here before a request is sent.
    if (answer != PictureBrowse::kChosen && answer != PictureBrowse::kDelete)
        return;
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(c.libraryCode, server);
    HideBubbleMessage();
    C0464Request& picture = C0464Request::Instance();
    RequestResult out;
    // A new picture takes three steps: get a file name from the server, transfer the file under
    // it, then enter it for the patron. Each failure returns at once, so the patron is never given
    // a file whose transfer failed.
    if (answer == PictureBrowse::kChosen) {
        const std::string path = browse.GetPath();
        auto& names = requests::C0173Request::Instance();
        BeginServerWait();
        names.Execute(out, c.libraryCode, "");
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(nullptr, out, true);
            return;
        }
        const std::string serverName = names.ServerFileName();
        // The path goes out as chosen: no code page and no length cut stand between.
        BeginServerWait();
        TransferFileQuietly(out, server, path, serverName, true, false, 2);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(nullptr, out, true);
            return;
        }
        // Remembered once the transfer is done and before the update, so a later delete can name
        // the file even if the update fails.
        uploadedName_ = serverName;
        uploadedFor_ = patron;
        BeginServerWait();
        picture.Update(out, c.libraryCode, patron, serverName, PictureType(path));
        EndServerWait();
    } else {
        // Only an upload of this form for the same patron names the file.
        const std::string name = uploadedFor_ == patron ? uploadedName_ : std::string();
        BeginServerWait();
        picture.Delete(out, c.libraryCode, patron, name, "");
        EndServerWait();
    }
    if (out.status != 0) {
        ShowRequestError(nullptr, out, true);
        return;
    }
    // Both the context and the desk settings take the new name together with a reload flag, as the
    // name alone need not show that the picture changed.
    c.pictureFile = picture.PictureName();
    c.pictureReload = true;
    if (DeskSettings* settings = GetDeskSettings()) {
        settings->lastReturnPicture = c.pictureFile;
        settings->lastReturnPictureReload = true;
    }
    // Passes true, unlike ShowRecord, so that the picture just changed is forced onto the form.
    ShowPicture(true);
}

void UserGlobalInfo::OnPrint() {
    if (!ControlUsable(*this, kPrint))
        return;
    const CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary())
        return;
    // Works with the context's patron and does not read the screen, so unsaved input plays no part
    // in the letters.
    RunPatronLetters(this, c.patronId);
}

void UserGlobalInfo::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    // Cancelling means loading the patron again from the server, which discards everything typed
    // since the last load or update.
    RefreshForm();
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
}

void UserGlobalInfo::OnMail() {
    // The address comes from the context, not from a field of this form.
    MailerDlg mailer(this, Context().email);
    mailer.DoModal();
}

}  // namespace vorla::pelvo

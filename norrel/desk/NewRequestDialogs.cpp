/*
 * Runs the eight dialogs that create an interlibrary-loan request, all from one table whose rows
 * say which control appears in which dialog and which record field it fills. The constructor adds
 * the controls, OnInitDialog fills them afresh or from a copied record, and OnOK reads them back
 * and sends the request. The record lives in the shared C0872Request, which holds both what is
 * sent and what comes back, so the order of reading, clearing and filling it matters. A borrowing
 * request may take up to three sends, because the server can answer with a question. Patron ids
 * are resolved by a separate lookup that also fills the name field.
 */
#include "norrel/desk/NewRequestDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "NewRequestTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AWebBrowser2.h"
#include "norrel/desk/RequestSelection.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "picklists/PartnerStaffListDlg.h"
#include "picklists/UserListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronRecordServices.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;
using K = NewControlKind;
using R = C0872Record;

namespace {

// Bounds the setting to 100 years of 365 days either way, which keeps the date arithmetic in
// DefaultNeedByDate small.
constexpr long kMaxDefaultDays = 36500;

// Columns: BorBlankReqSer, BorBlankReqNonSer, BorBibReqSerial, BorBibReqNonSerial,
// LendBlankReqSer, LendBlankReqNonSer, LendBibReqSerial, LendBibReqNonSerial.
const NewRequestSpec kSpecs[kNewRequestKinds] = {
    {"BorBlankReqSer", 5032, false, true, false, "SE", "SE", "NEW-BLANK"},
    {"BorBlankReqNonSer", 5033, false, false, false, "BK", "MN", "NEW-BLANK"},
    {"BorBibReqSerial", 5034, false, true, true, "SE", "", "NEW"},
    {"BorBibReqNonSerial", 5035, false, false, true, "BK", "", "NEW"},
    {"LendBlankReqSer", 5045, true, true, false, "SE", "SE", "NEW-BLANK"},
    {"LendBlankReqNonSer", 5046, true, false, false, "BK", "MN", "NEW-BLANK"},
    {"LendBibReqSerial", 5043, true, true, true, "SE", "SE", "NEW"},
    {"LendBibReqNonSerial", 5044, true, false, true, "BK", "MN", "NEW"},
};

using P = std::array<signed char, kNewRequestKinds>;
// Zero means the dialog lacks the control, so IsPresent compares with zero, while the constructor
// sets a position only for values above zero.
constexpr signed char N = -1;  // present without a position number

// Rows that share an id or a record field must not be present in the same dialog. Id 6544 is the
// patron in columns 0 to 3 and the partner in columns 4 to 7; title is filled by 6224 in serial
// dialogs and 6436 in the others. If two such rows met in one dialog, FillRecord would let the
// later overwrite the earlier. Rows with a null field are read by their own cases there or not at
// all.
const std::vector<NewRequestControl>& Table() {
    static const std::vector<NewRequestControl> rows{
        // The requester, the level and the delivery.
        {6544, K::kPatronEdit, 255, 6156, &R::patronId, P{1, 1, 1, 1, 0, 0, 0, 0}},
        {6544, K::kPartnerEdit, 20, 6156, &R::requesterId, P{0, 0, 0, 0, 1, 1, 1, 1}},
        {6316, K::kNameEdit, 200, 6331, nullptr, P{N, N, N, N, 0, 0, 0, 0}},
        {6506, K::kLevel, 0, 6334, &R::levelOfService, P{2, 2, 2, 2, 2, 2, 2, 2}},
        {6509, K::kPickup, 0, 6129, &R::pickupLocation, P{28, 28, 28, 28, 0, 0, 0, 0}},
        {6510, K::kDate, 0, 6130, nullptr, P{20, 20, 20, 20, 20, 20, 20, 20}},
        {6515, K::kLanguage, 3, 6514, &R::language, P{23, 23, 23, 23, 0, 0, 0, 0}},
        {6511, K::kMedia, 0, 6131, &R::requestedMedium, P{21, 21, 21, 21, 21, 21, 21, 21}},
        {6513, K::kSendMethod, 0, 6132, &R::deliveryMethod, P{30, 30, 22, 22, 22, 22, 22, 22}},
        {6512, K::kCheck, 0, 0, &R::sendDirectly, P{N, N, N, N, 0, 0, 0, 0}},
        {6517, K::kCheck, 0, 0, &R::payFee, P{N, N, N, N, N, N, N, N}},
        {6518, K::kCheck, 0, 0, &R::copyright, P{N, N, N, N, 0, 0, 0, 0}},
        {6003, K::kCheck, 0, 0, &R::otherMedia, P{N, N, N, N, 0, 0, 0, 0}},
        // Serial description.
        {6224, K::kEdit, 180, 6011, &R::title, P{3, 0, 0, 0, 3, 0, 0, 0}},
        {6501, K::kEdit, 50, 6503, &R::issn, P{4, 0, 0, 0, 4, 0, 0, 0}},
        {6227, K::kEdit, 20, 6044, &R::year, P{35, 0, 35, 0, 35, 0, 35, 0}},
        {6225, K::kEdit, 15, 6023, &R::volume, P{6, 0, 4, 0, 6, 0, 4, 0}},
        {6226, K::kEdit, 15, 6028, &R::issue, P{7, 0, 3, 0, 7, 0, 3, 0}},
        {6228, K::kEdit, 20, 6777, &R::pages, P{8, 0, 6, 0, 8, 0, 6, 0}},
        {6507, K::kMonth, 0, 6045, nullptr, P{9, 0, 8, 0, 10, 0, 8, 0}},
        {6508, K::kDay, 0, 6046, nullptr, P{10, 0, 9, 0, 11, 0, 9, 0}},
        {6230, K::kEdit, 120, 6090, &R::articleTitle, P{12, 0, 10, 0, 12, 0, 10, 0}},
        {6229, K::kEdit, 60, 6074, &R::articleAuthor, P{13, 0, 11, 0, 13, 0, 11, 0}},
        // Non-serial description.
        {6436, K::kEdit, 180, 6241, &R::title, P{0, 3, 0, 0, 0, 3, 0, 0}},
        {6437, K::kEdit, 180, 6243, &R::subtitle, P{0, 4, 0, 0, 0, 4, 0, 0}},
        {6456, K::kEdit, 50, 6138, &R::isbn, P{0, 5, 0, 0, 0, 5, 0, 0}},
        {6434, K::kEdit, 60, 6037, &R::author, P{0, 6, 0, 0, 0, 6, 0, 0}},
        {6588, K::kEdit, 15, 6587, &R::volume, P{0, 7, 0, 3, 0, 7, 0, 3}},
        {6460, K::kEdit, 20, 6284, &R::pages, P{0, 11, 0, 6, 0, 11, 0, 6}},
        {6439, K::kEdit, 60, 6246, &R::edition, P{0, 8, 0, 0, 0, 8, 0, 0}},
        {6455, K::kEdit, 60, 6272, &R::series, P{0, 12, 0, 0, 0, 12, 0, 0}},
        {6447, K::kEdit, 60, 6257, &R::publisher, P{0, 9, 0, 0, 0, 9, 0, 0}},
        {6443, K::kEdit, 60, 6251, &R::place, P{0, 13, 0, 0, 0, 13, 0, 0}},
        {6451, K::kEdit, 9, 6264, &R::publicationYear, P{0, 10, 0, 0, 0, 10, 0, 0}},
        {6438, K::kEdit, 180, 6265, &R::partTitle, P{0, 15, 0, 4, 0, 15, 0, 4}},
        {6435, K::kEdit, 60, 6034, &R::partAuthor, P{0, 16, 0, 5, 0, 16, 0, 5}},
        // Source and notes.
        {6524, K::kEdit, 120, 6541, &R::source, P{14, 0, 0, 0, 0, 0, 0, 0}},
        {6519, K::kEdit, 120, 6039, &R::source, P{0, 14, 0, 0, 0, 0, 0, 0}},
        {6052, K::kEdit, 120, 6064, &R::source, P{0, 0, 14, 14, 14, 14, 0, 0}},
        {6236, K::kEdit, 300, 6128, &R::patronNote, P{15, 0, 12, 0, 0, 0, 0, 0}},
        {6469, K::kEdit, 300, 6300, &R::patronNote, P{0, 17, 0, 7, 0, 0, 0, 0}},
        {6233, K::kEdit, 300, 6127, &R::note, P{16, 0, 13, 0, 0, 0, 0, 0}},
        {6740, K::kEdit, 300, 6298, &R::note, P{0, 18, 0, 8, 0, 0, 0, 0}},
        {6440, K::kEdit, 25, 6032, &R::qualifier, P{0, 0, 0, 0, N, N, N, N}},
        {6485, K::kEdit, 300, 6484, &R::note, P{0, 0, 0, 0, 17, 0, 12, 0}},
        {6486, K::kEdit, 300, 6487, &R::note, P{0, 0, 0, 0, 0, 17, 0, 7}},
    };
    return rows;
}

// The fields a copied request keeps in a blank borrowing dialog.
bool KeptInCopy(int kind, int id) {
    static const int common[] = {6506, 6509, 6511, 6513, 6515, 6524, 6519, 6233, 6740};
    static const int serial[] = {6224, 6501, 6227};
    static const int book[] = {6436, 6437, 6456, 6434, 6439, 6447, 6455, 6443, 6451};
    auto in = [id](const auto& ids) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); };
    // Any kind but the blank serial one uses the book list. That is enough, as the constructor
    // allows copying only in the two blank borrowing dialogs. Patron id, volume, pages and article
    // details are in no list and so start empty in a copy.
    return in(common) || (kind == kBorBlankReqSer ? in(serial) : in(book));
}

// A length of 0 means no limit.
std::string Cut(std::string text, std::size_t length) {
    if (length > 0 && text.size() > length)
        text.resize(length);
    return text;
}

// Empty text or text that does not start with a number gives 0, which the record uses for no month
// or day.
long AsNumber(const std::string& text) { return std::atol(text.c_str()); }

bool IsPresent(const NewRequestControl& c, int kind) { return c.position[static_cast<std::size_t>(kind)] != 0; }

}  // namespace

// A kind out of range is moved to the nearest valid one: -1 gives row 0 and 99 gives row 7. The
// constructor clamps kind_ the same way, so the specification and the table column agree.
const NewRequestSpec& NewRequestSpecOf(int kind) {
    return kSpecs[std::clamp(kind, 0, static_cast<int>(kNewRequestKinds) - 1)];
}

const std::vector<NewRequestControl>& NewRequestControls() { return Table(); }

// Returns 0 when the dialog lacks the control and -1 when it is there without a number. Control
// 6225 gives 6 for kind 0 and 4 for kind 2. The kind is used as an index as it comes, so it must
// be from 0 to 7.
int NewRequestPosition(int kind, int controlId) {
    for (const NewRequestControl& c : Table())
        if (c.id == controlId && IsPresent(c, kind))
            return c.position[static_cast<std::size_t>(kind)];
    return 0;
}

// Turns a number of days from now into a local date written as year, month, day in one number; 0
// means no default. With 14 set on 20 March 2024 the result is 2024 * 10000 + 4 * 100 + 3 =
// 20240403. A negative number gives a past date, and text that is not a number counts as 0 days,
// which is today.
long DefaultNeedByDate() {
    std::string value;
    ReadProgramSetting("GetDefaultValue", "NeedByDate", " ", value, 32, 1, 0);
    // The blank is the default passed to the read, so it stands for a setting that is not there.
    if (value == " " || value.empty())
        return 0;
    const long days = std::atol(value.c_str());
    if (days > kMaxDefaultDays || days < -kMaxDefaultDays)
        return 0;
    const std::time_t at = WallClockNow() + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr)
        return 0;
    return (local.tm_year + 1900L) * 10000L + (local.tm_mon + 1L) * 100L + local.tm_mday;
}

void RegisterNewRequestTemplates() {
    // The static's initialiser runs once however many dialogs are made, so the source is not added
    // twice.
    static const bool done = [] {
        win::Templates().AddSource("new request dialogs", vorla::templates::NewRequestTemplates());
        return true;
    }();
    (void)done;
}

// --- The dialog -------------------------------------------------------------------------------

const win::MessageMap& NewRequestDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kPatronList, &NewRequestDlg::OnPatronList),
                                      win::MapCommand(kPartnerList, &NewRequestDlg::OnPartnerList)}};
    return map;
}

// The comma expression registers the templates before the base class is given a template id from
// them. mode_ is worked out from spec_, so spec_ has to be declared before it in the class. The
// mode passed in counts only for blank borrowing dialogs; the others are set to 1, a fresh form.
// documentNumber_ keeps the number as passed, for the send, while number_ is overwritten when a
// request has been created.
NewRequestDlg::NewRequestDlg(win::Window* parent, int kind, long& number, int mode, const std::string& base,
                             const std::string& format)
    : AScreenDialog(parent, NewRequestSpecOf(kind).name, 0,
                    (RegisterNewRequestTemplates(), NewRequestSpecOf(kind).templateId)),
      kind_(std::clamp(kind, 0, static_cast<int>(kNewRequestKinds) - 1)),
      spec_(NewRequestSpecOf(kind)),
      number_(number),
      mode_(spec_.bibliographic || spec_.lending ? 1 : mode),
      base_(base.substr(0, std::min<std::size_t>(base.size(), 7))),
      format_(format),
      documentNumber_(number) {
    const RequestSelection* s = GetRequestSelection();
    const std::string library = s != nullptr ? s->Library() : std::string();
    const char* lib = library.c_str();
    // The bibliographic borrowing rows have an empty filter in kSpecs, because there the format
    // comes from the caller.
    const std::string mediaFilter = spec_.bibliographic && !spec_.lending ? format_ : spec_.mediaFilter;
    for (const NewRequestControl& c : Table()) {
        if (!IsPresent(c, kind_))
            continue;
        switch (c.kind) {
        // The patron and partner rows bring their list button with them; it has no row of its own
        // in the table.
        case K::kPatronEdit:
            AddReturnEdit(c.id, c.length);
            AddBitmapButton(kPatronList);
            break;
        case K::kPartnerEdit:
            AddEdit(c.id, c.length);
            AddBitmapButton(kPartnerList);
            break;
        case K::kNameEdit:
        case K::kEdit: AddEdit(c.id, c.length); break;
        case K::kLevel: AddExpandCombo(c.id, lib, "LEVEL-OF-SERVICE", "", 0, AExpand_Combo::kEmptyEntry); break;
        case K::kPickup: AddExpandCombo(c.id, lib, "NORREL-PICKUP-SUBLIB", "", 0, AExpand_Combo::kNoFirstEntry); break;
        case K::kDate: AddDateEdit(c.id); break;
        case K::kLanguage: AddExpandEdit(c.id, c.length, 1011, lib, "LANG", ""); break;
        case K::kMedia:
            AddExpandCombo(c.id, lib, spec_.lending ? "NORREL-REQUEST-MEDIA" : "NORREL-REQUEST-MEDIA-PREF",
                           mediaFilter.c_str(), 0, AExpand_Combo::kEmptyEntry);
            break;
        case K::kSendMethod:
            AddExpandCombo(c.id, lib, "NORREL-DELIVERY-METHOD", "", 0, AExpand_Combo::kNoFirstEntry);
            break;
        case K::kMonth: AddExpandCombo(c.id, lib, "MONTH-SEASON", "", 0, AExpand_Combo::kEmptyEntry); break;
        case K::kDay: AddComboBox(c.id); break;
        case K::kCheck: AddCheckBox(c.id); break;
        }
        if (c.label != 0)
            AddStatic(c.label);
        // Controls marked N are added like the others but get no position.
        if (c.position[static_cast<std::size_t>(kind_)] > 0)
            SetControlPosition(c.id, c.position[static_cast<std::size_t>(kind_)]);
    }
    AddGroupBox(6520);
    if (spec_.bibliographic) {
        AddStatic(6494);
        AddBrowser(kBrowser);
    }
    AddStatic(kStatusLine);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
    SetStatusControl(kStatusLine, 1);
}

NewRequestDlg::~NewRequestDlg() = default;

// A control the dialog lacks reads as empty text. The const_cast is needed because Child is not a
// const method.
std::string NewRequestDlg::Text(int id) const {
    const win::Window* w = const_cast<NewRequestDlg*>(this)->Child(id);
    return w != nullptr ? w->Text() : std::string();
}

// Does nothing when the dialog lacks the control, so callers need not test for it first.
void NewRequestDlg::SetText(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// A missing control, or one that is not a button, counts as not checked.
bool NewRequestDlg::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(const_cast<NewRequestDlg*>(this)->Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

bool NewRequestDlg::OnInitDialog() {
    if (spec_.bibliographic) {
        // Send keeps to the top right, Cancel and Help to the bottom right, the record
        // grows with the dialog, everything else keeps to the top left.
        for (int i = 0; i < Controls().Count(); ++i) {
            const int id = Controls().EntryAt(i).id;
            int code = anchor::Left | anchor::Top;
            if (id == win::cmd::Ok)
                code = anchor::Right | anchor::Top;
            else if (id == win::cmd::Cancel || id == win::cmd::Help)
                code = anchor::Right | anchor::Bottom;
            else if (id == kBrowser)
                code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
            Resizer().AddControl(Child(id), code, id);
        }
    }
    if (!AScreenDialog::OnInitDialog())
        return false;
    // Lending dialogs start without a need-by date. A copy gets the default as well, since the
    // copied record's date is not carried over.
    if (auto* date = dynamic_cast<ADateEdit*>(GetControl(6510, 0)))
        date->SetDateField(spec_.lending ? 0 : DefaultNeedByDate());
    if (mode_ == 1)
        FillFresh();
    else
        FillCopy();
    // Shows the text of the last reply held by the shared request, so that reply has to be there
    // before the dialog opens.
    if (spec_.bibliographic)
        if (auto* browser = dynamic_cast<AWebBrowser2*>(GetControl(kBrowser, 0)))
            browser->ShowText(C0872Request::Instance().ReplyText());
    return true;
}

// The empty first entry stands for no day and is read back as 0. Dialogs without a day control
// return at once, so both fill methods can call this for any kind.
void NewRequestDlg::FillDays() {
    auto* day = dynamic_cast<win::ComboBox*>(Child(6508));
    if (day == nullptr)
        return;
    day->ResetContent();
    day->AddString("");
    for (int d = 1; d <= 31; ++d) day->AddString(std::to_string(d));
    day->SetCurSel(0);
}

void NewRequestDlg::FillFresh() {
    // The combo was added with kEmptyEntry, so index 1 is the entry after the empty one.
    if (auto* level = dynamic_cast<AExpand_Combo*>(GetControl(6506, 0)))
        level->SetCurSel(1);
    // Lending stops here: it has no language field, and the media default below is for borrowing
    // only.
    if (spec_.lending) {
        FillDays();
        return;
    }
    if (LanguageList* languages = GetLanguageList())
        SetText(6515, languages->GetCurrentCode());
    std::string media;
    ReadProgramSetting("GetDefaultValue", "RequestedMedia", "", media, 32, 1, 0);
    // Only a capital Y counts here. Any other value leaves the media combo as it was.
    if (media == "Y")
        if (auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(6511, 0)))
            combo->SetCurSel(1);
    FillDays();
}

// Reads the shared record as the previous reply left it, so it has to run before OnOK clears that
// record. Combos are set by code; other fields get the value cut to the length the control allows,
// so a long title ends at 180 characters.
void NewRequestDlg::FillCopy() {
    const C0872Record& r = C0872Request::Instance().GetRecord();
    for (const NewRequestControl& c : Table()) {
        if (!IsPresent(c, kind_) || c.field == nullptr || !KeptInCopy(kind_, c.id))
            continue;
        const std::string& value = r.*c.field;
        if (auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(c.id, 0)))
            combo->SelectCode(value);
        else
            SetText(c.id, Cut(value, static_cast<std::size_t>(c.length)));
    }
    FillDays();
}

// Copies the controls into the record by kind of control. A combo that cannot be found leaves its
// field alone, so the record should be cleared first, as OnOK does.
void NewRequestDlg::FillRecord(C0872Record& r) {
    for (const NewRequestControl& c : Table()) {
        if (!IsPresent(c, kind_))
            continue;
        switch (c.kind) {
        case K::kNameEdit: break;
        // The field takes up to 255 characters, so longer input can be typed for the lookup, but
        // the record gets 12. OnOK runs the lookup first, which replaces the typed text with the
        // patron's id.
        case K::kPatronEdit: r.patronId = Cut(Text(c.id), 12); break;
        case K::kPartnerEdit: r.requesterId = Cut(Text(c.id), 20); break;
        case K::kLevel:
        case K::kPickup:
        case K::kMedia:
        case K::kSendMethod:
            if (auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(c.id, 0)))
                r.*c.field = combo->SelectedCode();
            break;
        case K::kDate: {
            long date = 0;
            if (auto* edit = dynamic_cast<ADateEdit*>(GetControl(c.id, 0)))
                edit->GetDateNumber(date);
            r.needByDate = date;
            break;
        }
        case K::kMonth:
            // The code is a month or a season, so values above 12 are let through and only two
            // digits are enforced: 120 becomes 99, and no selection becomes 0.
            if (auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(c.id, 0)))
                r.month = std::clamp(AsNumber(combo->SelectedCode()), 0L, 99L);
            break;
        case K::kDay:
            r.day = std::clamp(AsNumber(Text(c.id)), 0L, 99L);
            break;
        case K::kCheck: r.*c.field = Checked(c.id) ? "Y" : "N"; break;
        case K::kLanguage:
        case K::kEdit: r.*c.field = Cut(Text(c.id), static_cast<std::size_t>(c.length)); break;
        }
    }
    r.formatCode = spec_.format;
    if (spec_.bibliographic)
        r.databaseCode = base_.substr(0, std::min<std::size_t>(base_.size(), 5));
}

// Sends the shared record as it stands and returns true only for status 0; the reply is then in
// the same record. A field error leads to the field concerned, another error is shown as a
// message, and both leave the dialog open. The wait indicator ends before either, so it does not
// cover the user's correction.
bool NewRequestDlg::SendOnce() {
    const RequestSelection* s = GetRequestSelection();
    const std::string library = s != nullptr ? s->Library() : std::string();
    const std::string unit = s != nullptr ? s->Unit() : std::string();
    const std::string type = spec_.lending ? "LEND" : "BOR";
    auto& request = C0872Request::Instance();
    RequestResult result;
    ClearStatusText();
    BeginServerWait();
    if (spec_.bibliographic)
        request.New(result, library, unit, documentNumber_, type);
    else
        request.NewBlank(result, library, unit, type);
    EndServerWait();
    if (result.status == requests::kStatusFieldError) {
        GoPosition(result);
        return false;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return false;
    }
    return true;
}

// Order matters here: the display is saved before Clear, the patron is looked up before FillRecord
// reads the id field, and confirmation is set after the fill. The record is not filled again
// between sends, so a repeated send differs only in what the reply or an answered question
// changed. Any early return leaves the dialog open with the user's input.
void NewRequestDlg::OnOK() {
    auto& request = C0872Request::Instance();
    // The record starts blank; the bibliographic dialogs keep the pushed record's display.
    const std::string display = request.GetRecord().display;
    request.GetRecord().Clear();
    if (spec_.bibliographic)
        request.GetRecord().display = display;
    // Runs even if leaving the field has already named the patron. A failed lookup shows its
    // message but does not stop the send.
    if (!spec_.lending && !Text(6544).empty())
        LookUpPatron();
    C0872Record& r = request.GetRecord();
    FillRecord(r);
    r.confirmation = spec_.lending ? "" : "N";
    if (!SendOnce())
        return;
    // Lending asks no questions, so one good send is enough and the request number alone decides
    // below.
    bool created = spec_.lending;
    if (!spec_.lending) {
        std::string flag = request.GetRecord().confirmation;
        // An answer of "N" to the first send ends the exchange. The longest course is: send "N",
        // reply "C", the user agrees, send "P", reply "Y", the user agrees, send "T". An answer
        // other than 1 to either question stops without a further send.
        if (flag == "N") {
            created = true;
        } else {
            if (flag == "C") {
                if (ShowMessage(this, "CheckPelvo", "s", {std::string()}) != 1)
                    return;
                request.GetRecord().confirmation = "P";
            }
            if (!SendOnce())
                return;
            flag = request.GetRecord().confirmation;
            // "N" says the request was made without a question: a third send would
            // make a second one.
            if (flag == "P" || flag == "N") {
                created = true;
            } else {
                if (flag == "Y") {
                    if (ShowMessage(this, "SelfOwnerShip", "s", {std::string()}) != 1)
                        return;
                    request.GetRecord().confirmation = "T";
                }
                if (!SendOnce())
                    return;
                flag = request.GetRecord().confirmation;
                // A last reply that still asks is no created request.
                created = flag != "C" && flag != "Y";
            }
        }
    }
    // A suitable flag is not enough; the reply must also carry a request number above zero.
    // number_ is written only past this test, so a cancelled or failed dialog leaves it unchanged.
    const long number = request.GetRecord().requestNumber;
    if (!created || number <= 0) {
        ShowMessage(this, "RequestNotCreated", "");
        return;
    }
    number_ = number;
    EndDialog(win::cmd::Ok);
}

bool NewRequestDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // In lending dialogs 6544 holds a partner, so the patron lookup must not run there.
    if (id == 6544 && code == kPatronEnter && !spec_.lending) {
        LookUpPatron();
        result = 0;
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

bool NewRequestDlg::PreTranslateMessage(win::Message& message) {
    // Tab out of the patron id names the patron as Enter does, once for one id.
    if (message.id == win::msg::KeyDown && message.wParam == win::vk::Tab && !spec_.lending) {
        // Focus may be on the field or on a window inside it, so both are tested. Blanks and tabs
        // are removed exactly as LookUpPatron does, or the comparison with namedPatron_ would fail
        // and ask again: "12 34" is compared as "1234".
        win::Window* field = Child(6544);
        const win::Window* focus = win::Window::Focus();
        std::string typed = Text(6544);
        std::erase(typed, ' ');
        std::erase(typed, '\t');
        if (field != nullptr && focus != nullptr && (focus == field || focus->IsChildOf(*field)) && !typed.empty() &&
            typed != namedPatron_)
            LookUpPatron();
    }
    // The key is passed on in any case, so Tab still moves the focus after a lookup.
    return AScreenDialog::PreTranslateMessage(message);
}

// Works in two requests: C0106 turns what was typed into a patron id, then C0121 reads that
// patron's record for the full name. If the first fails, the typed text stays and the name is
// emptied. If the second fails, the id found is still put into the field, with an empty name.
void NewRequestDlg::LookUpPatron() {
    std::string id = Text(6544);
    std::erase(id, ' ');
    std::erase(id, '\t');
    ClearStatusText();
    const RequestSelection* s = GetRequestSelection();
    const std::string admin = s != nullptr ? s->AdminLibrary() : std::string();
    auto& identify = requests::C0106Request::Instance();
    RequestResult result;
    BeginServerWait();
    identify.Execute(result, admin, id, !spec_.bibliographic);
    EndServerWait();
    if (result.status != 0) {
        namedPatron_ = id;  // asked once: leaving the field again does not ask again
        ShowRequestError(this, result, true);
        SetText(6316, "");
        return;
    }
    const std::string patron = identify.PatronId();
    auto& record = requests::C0121Request::Instance();
    BeginServerWait();
    record.Get(result, admin, patron);
    EndServerWait();
    std::string name;
    if (result.status != 0) {
        SetText(6316, "");
        ShowRequestError(this, result, true);
    } else {
        name = record.GetRecord().fullName;
    }
    SetText(6544, patron);
    SetText(6316, name);
    // Remembers the id now standing in the field, not the one typed, so that Tab compares equal
    // and does not ask again.
    namedPatron_ = patron;
}

void NewRequestDlg::OnPatronList() {
    const RequestSelection* s = GetRequestSelection();
    std::string id, barcode, name, fourth;
    // Anything but 1 means nothing was chosen, and the fields stay as they are.
    if (RunUserListDlg(this, s != nullptr ? s->AdminLibrary() : std::string(), 1, 0, 0, 0, &id, &barcode, &name,
                       &fourth, nullptr, nullptr, nullptr, 0) != 1)
        return;
    SetText(6544, id);
    SetText(6316, name);
    // The list may return an id without a name; the lookup then supplies it.
    if (name.empty())
        LookUpPatron();
}

void NewRequestDlg::OnPartnerList() {
    const RequestSelection* s = GetRequestSelection();
    std::string code, name, third;
    int result = 0;
    PartnerListDlg dialog(this, s != nullptr ? s->Library() : std::string(), &code, &name, &third, result, 0, false);
    // The constructor reports through result whether the list can be used, so this is tested
    // before the dialog is placed and run.
    if (result != 0)
        return;
    dialog.OpenBeside(Child(kPartnerList));
    // In lending dialogs 6544 is the partner field; only the code is used, as there is no name
    // field to fill.
    if (dialog.DoModal() == 1)
        SetText(6544, code);
}

// Returns 1 when a request was created and 2 for any other ending. The new request's number is set
// only in the first case, because OnOK closes the dialog with Ok only after storing it.
int RunNewRequestDialog(win::Window* parent, int kind, long& number, int mode, const std::string& base,
                        const std::string& format) {
    NewRequestDlg dialog(parent, kind, number, mode, base, format);
    const int result = dialog.DoModal();
    return result == win::cmd::Ok ? 1 : 2;
}

}  // namespace vorla::norrel

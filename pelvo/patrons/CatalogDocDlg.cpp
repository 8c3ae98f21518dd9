// The new-document dialog, its confirmation and its saved defaults.
#include "pelvo/patrons/CatalogDocDlg.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "commands/HelpTopics.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ValueDisplays.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/requests/ItemServices.h"
#include "picklists/FastCatDlg.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::SavedRecordStatus;

namespace {

// Screens are numbered from 0, which holds the document rows. The base class is told of three
// screens in course mode and two otherwise, so screen 2 exists in course mode alone.
constexpr int kCodeEditTemplate = 1011;
constexpr int kItemScreen = 1, kCourseScreen = 2;

// Gives an empty string while there is no circulation context; the constructor keeps the result in
// library_ for all its requests and code lists.
std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// Record texts may end in blanks or NUL characters; both are dropped here, but other white space
// such as a tab stays.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

// Pads with zeros but never cuts: Zeroed(42, 6) gives "000042", Zeroed(1234567, 6) keeps its seven
// digits, and a negative value shows as zeros.
std::string Zeroed(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value < 0 ? 0 : value);
    return text;
}

// The item screen's edits: control, width, record field, code list (none: a plain edit).
struct ItemEdit {
    // One row ties a control to its record field, so creating, showing and reading the item screen
    // all run over the same table. A position of 0 means that the control gets none.
    int id;
    int width;
    std::string C0402Record::*field;
    const char* list;
    int position;
};
// Each width limits the control and also the text that ReadItemScreen stores, so changing it here
// changes both. The positions continue the order begun in the constructor: the document rows take
// 1 to 10, the open date 11 and the sequence 12.
constexpr ItemEdit kItemEdits[] = {
    {CatalogDocDlg::kBarcode, 30, &C0402Record::barcode, nullptr, 14},
    {CatalogDocDlg::kSubLibrary, 5, &C0402Record::subLibrary, "SUB-LIBRARY", 17},
    {CatalogDocDlg::kCollection, 5, &C0402Record::collection, "ITEM-COLLECTION", 18},
    {CatalogDocDlg::kLocation, 80, &C0402Record::callNumber, "ITEM-LOCATION", 19},
    {CatalogDocDlg::kDescription, 200, &C0402Record::text200, nullptr, 20},
    {CatalogDocDlg::kMaterial, 5, &C0402Record::code2, "ITEM-MATERIAL", 21},
    {CatalogDocDlg::kItemStatus, 2, &C0402Record::code3, "ITEM-STATUS", 22},
    {CatalogDocDlg::kLocationType, 1, &C0402Record::callNumberType, "ITEM-LOCATION-TYPE", 23},
    {CatalogDocDlg::kLocationType2, 1, &C0402Record::callNumberType2, "ITEM-LOCATION-TYPE", 24},
    {CatalogDocDlg::kLocation2, 80, &C0402Record::callNumber2, "ITEM-LOCATION-2", 25},
    {CatalogDocDlg::kProcessStatus, 2, &C0402Record::processStatus, "ITEM-PROCESS_STATUS", 26},
    {CatalogDocDlg::kOpacNote, 100, &C0402Record::text100a, nullptr, 0},
    {CatalogDocDlg::kInternalNote, 100, &C0402Record::text100b, nullptr, 0},
    {CatalogDocDlg::kCirculationNote, 100, &C0402Record::text100c, nullptr, 0},
    {CatalogDocDlg::kCopyNumber, 5, &C0402Record::text5, nullptr, 0},
};
// The lists that follow the chosen sub-library.
constexpr int kSubLibraryFiltered[] = {CatalogDocDlg::kItemStatus, CatalogDocDlg::kCollection,
                                       CatalogDocDlg::kLocation, CatalogDocDlg::kLocation2};
// The course screen's edits: the six link texts, URL, provider and cost.
struct CourseEdit {
    // A function is used here instead of a member pointer because six of the fields are elements
    // of the texts30 array, and a member pointer cannot name a single array element.
    int id;
    int width;
    std::string& (*field)(C0402Record&);
};
// One function is made for each index, so that kCourseEdits can hold plain function pointers.
template <std::size_t I>
std::string& LinkText(C0402Record& r) {
    return r.texts30[I];
}
std::string& UrlOf(C0402Record& r) {
    return r.text500;
}
std::string& ProviderOf(C0402Record& r) {
    return r.text100d;
}
std::string& CostOf(C0402Record& r) {
    return r.text100e;
}
constexpr CourseEdit kCourseEdits[] = {
    {6767, 30, &LinkText<0>},
    {6748, 30, &LinkText<1>},
    {6745, 30, &LinkText<2>},
    {6569, 30, &LinkText<4>},  // "Part": the record's part comes after its issue
    {6567, 30, &LinkText<3>},  // "Issue"
    {6570, 30, &LinkText<5>},
    {CatalogDocDlg::kUrl, 500, &UrlOf},
    {CatalogDocDlg::kProvider, 100, &ProviderOf},
    {CatalogDocDlg::kCost, 100, &CostOf},
};
constexpr int kItemLabels[] = {7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009,
                               7010, 7011, 7012, 7013, 7014, 7015, 7016, 7017};
constexpr int kCourseLabels[] = {7021, 7022, 7023, 7024, 7025, 7026, 7031,
                                 7032, 7033, 7034, 7035, 7036, 7037, 7038};

// The record belongs to the shared C0402Request instance, not to the dialog. The screens are read
// into it before a write, and the reply is read from it afterwards, so a value needed across a
// request must be copied first.
C0402Record& LiveRecord() {
    return C0402Request::Instance().GetRecord();
}

}  // namespace

// --- saved defaults -------------------------------------------------------------------------

std::filesystem::path ItemDefaultsPath(int mode) {
    // An empty path means that no profile path could be made; callers test for it before they
    // touch the file.
    std::string path;
    if (!MakeProfileProgramPath(path, {"tab", mode == 1 ? "crsdocdef.dmp" : "itemdef.dmp"}))
        return {};
    return path;
}

// Moves the older course defaults file to its present name. A file already under the present name
// wins, and the old one then stays where it is.
void CarryOverCourseDocDefaults() {
    std::string legacy;
    if (!MakeProfileProgramPath(legacy, {"tab", "coursedef.dmp"}))
        return;
    const std::filesystem::path ours = ItemDefaultsPath(1);
    std::error_code ec;
    // An error while looking counts as a reason to stop, so a file that could not be checked is
    // not replaced.
    if (ours.empty() || std::filesystem::exists(ours, ec) || ec)
        return;
    const auto size = std::filesystem::file_size(legacy, ec);
    // Only a file of exactly one record's length is taken over. A missing file also ends here,
    // because file_size then reports an error.
    if (ec || size != static_cast<std::uintmax_t>(C0402Record::kWireLength))
        return;
    // A failed rename is not reported; the old file stays and the next course dialog tries again.
    std::filesystem::rename(legacy, ours, ec);
}

// --- CatalogDocDlg --------------------------------------------------------------------------

const win::MessageMap& CatalogDocDlg::ClassMessageMap() {
    // The map adds no entries of its own and only chains to the base; the dialog's commands are
    // handled in OnCommand.
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(), {}};
    return map;
}

// Fetches the record before any control is added. When that fails, the error has been shown,
// `failed` holds the status and the dialog has no controls, so the caller must test `failed`
// before DoModal. The templates are registered inside the base class argument because that must
// happen before the base constructor gets the template number. In course mode libraryKey_ starts
// empty and is filled by OnWrite.
CatalogDocDlg::CatalogDocDlg(win::Window* parent, int mode, const std::string& libraryKey, int& failed)
    : AScreenDialog(parent, "CatalogDoc", mode == 1 ? 3 : 2, (RegisterItemTemplates(), kTemplate)),
      mode_(mode == 1 ? 1 : 0),
      library_(Library()),
      libraryKey_(CourseMode() ? std::string() : libraryKey.substr(0, 20)),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    failed = 0;
    C0402Request& request = C0402Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (CourseMode())
        request.GetCrs(out, library_, "");
    else
        request.Get(out, library_, libraryKey_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        failed = out.status;
        return;
    }
    C0402Record& r = request.GetRecord();
    if (const DateFormatter* dates = GetDateFormatter())
        r.date = dates->TodayNumber();
    // The field count is the server's; the form has room for ten rows.
    r.entryCount = std::clamp<long>(r.entryCount, 0, static_cast<long>(r.entries.size()));
    // Indexes from rows_ up have no server data behind them. With three entries rows_ is 3, and
    // rows 3 to 9 are created but hidden in OnInitDialog.
    rows_ = static_cast<int>(std::min<long>(r.entryCount, kRows));

    // Must come before the defaults are read, so that a file carried over is already used by this
    // dialog.
    if (CourseMode())
        CarryOverCourseDocDefaults();
    // The defaults are taken after the server's reply is in the record and before the CallNoType1
    // setting, which therefore has the last word on the call number type.
    const std::filesystem::path defaults = ItemDefaultsPath(mode_);
    if (!defaults.empty() && request.TakeDefaults(defaults) == SavedRecordStatus::WrongLength &&
        !CourseMode()) {
        // A broken item defaults file goes; a course documents file is only not used.
        std::error_code ec;
        std::filesystem::remove(defaults, ec);
    }
    std::string type;
    ReadCommonSetting("ItemForm", "CallNoType1", "", type, 8, 1, 0);
    // A setting that is not empty replaces the type with its first character. The call number is
    // cleared with it, so one that came with another type is not kept under the new type.
    if (!type.empty()) {
        r.callNumberType = type.substr(0, 1);
        r.callNumber.clear();
    }

    // All rows are created whatever the server sent, since the count is applied later through
    // rows_. Position i + 1 gives the value edits 1 to 10.
    for (int i = 0; i < kRows; ++i) {
        AddStatic(kLabels[static_cast<std::size_t>(i)]);
        AddEdit(kCodes[static_cast<std::size_t>(i)], 5);
        AddStatic(kSubfields[static_cast<std::size_t>(i)]);
        AddEdit(kValues[static_cast<std::size_t>(i)], 100);
        SetControlsScreen(0, {kLabels[static_cast<std::size_t>(i)], kCodes[static_cast<std::size_t>(i)],
                              kSubfields[static_cast<std::size_t>(i)], kValues[static_cast<std::size_t>(i)]});
        SetControlPosition(kValues[static_cast<std::size_t>(i)], i + 1);
    }
    AddDateDisplay(kOpenDate);
    SetControlScreenRaw(kOpenDate, kItemScreen);
    SetControlPosition(kOpenDate, 11);
    AddEdit(kSequence, 6);
    SetControlScreenRaw(kSequence, kItemScreen);
    SetControlPosition(kSequence, 12);
    // An edit with a code list becomes an expand edit on that list; the others are plain edits of
    // the same width.
    for (const ItemEdit& e : kItemEdits) {
        if (e.list != nullptr)
            AddExpandEdit(e.id, e.width, kCodeEditTemplate, library_.c_str(), e.list, "");
        else
            AddEdit(e.id, e.width);
        SetControlScreenRaw(e.id, kItemScreen);
        if (e.position != 0)
            SetControlPosition(e.id, e.position);
    }
    for (int id : kItemLabels) {
        AddStatic(id);
        SetControlScreenRaw(id, kItemScreen);
    }
    // The course screen exists in course mode alone.
    const int courseScreen = CourseMode() ? kCourseScreen : kScreenAlwaysHidden;
    // The course controls are added in both modes, because ReadCourseScreen also runs in both. In
    // item mode they are only put on the always hidden screen.
    for (const CourseEdit& e : kCourseEdits) {
        AddEdit(e.id, e.width);
        SetControlScreenRaw(e.id, courseScreen);
    }
    AddExpandCombo(kCopyright, library_.c_str(), "COURSE-COPYRIGHT", "", 0, 0);
    AddExpandCombo(kFeeType, library_.c_str(), "COURSE-FEE", "", 0, 0);
    for (int id : {kCopyright, kFeeType}) SetControlScreenRaw(id, courseScreen);
    for (int id : kNotes) {
        AddEdit(id, 100);
        SetControlScreenRaw(id, courseScreen);
    }
    for (int id : {6831, 6825}) {
        AddGroupBox(id);
        SetControlScreenRaw(id, courseScreen);
    }
    for (int id : kCourseLabels) {
        AddStatic(id);
        SetControlScreenRaw(id, courseScreen);
    }
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    // The buttons belong to no single screen, so they stay in place when the screen changes.
    for (int id : {int(cmd::Ok), kSaveDefaults, int(cmd::Cancel), int(cmd::Help)}) {
        AddButton(id);
        SetControlScreenRaw(id, kScreenNotSwitched);
    }
}

// Defined here, where RfidMediaReader is a complete type, because destroying the unique_ptr member
// needs it.
CatalogDocDlg::~CatalogDocDlg() = default;

// A control that does not exist reads as empty text, so the reading methods store an empty field
// for it.
std::string CatalogDocDlg::Text(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void CatalogDocDlg::SetText(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// Works in two passes: screens are assigned before the base class starts the dialog, and texts are
// filled in after it, when the child windows are looked up.
bool CatalogDocDlg::OnInitDialog() {
    C0402Record& r = LiveRecord();
    // Rows the server did not fill, and hidden ("H") rows, are on no screen.
    for (int i = 0; i < kRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        // The row count is tested first, so an entry beyond rows_ is never read.
        const bool hidden = i >= rows_ || r.entries[row].indicator1 == "H";
        if (hidden)
            for (int id : {kLabels[row], kCodes[row], kSubfields[row], kValues[row]})
                SetControlScreenRaw(id, kScreenAlwaysHidden);
    }
    const bool shown = AScreenDialog::OnInitDialog();
    for (int i = 0; i < kRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        if (i >= rows_) {
            for (int id : {kLabels[row], kCodes[row], kSubfields[row], kValues[row]})
                if (win::Window* w = Child(id))
                    w->Show(false);
            continue;
        }
        const DocumentFieldEntry& e = r.entries[row];
        SetText(kLabels[row], TrimRight(e.label));
        SetText(kSubfields[row], TrimRight(e.indicator2));
        SetText(kCodes[row], TrimRight(e.code));
        // The codes come from the server and are not read back; ReadDocumentRows takes over only
        // the values.
        if (auto* code = dynamic_cast<win::Edit*>(Child(kCodes[row])))
            code->SetReadOnly(true);
        // A hidden row still gets its label as text, but what is sent for it comes from the
        // record, not from this control.
        if (e.indicator1 == "H") {
            SetText(kValues[row], e.label);
            for (int id : {kLabels[row], kCodes[row], kSubfields[row], kValues[row]})
                if (win::Window* w = Child(id))
                    w->Show(false);
        } else {
            SetText(kValues[row], CutUtf8(TrimRight(e.value), 100));
        }
    }
    ShowItemScreen();
    if (CourseMode()) {
        for (const CourseEdit& e : kCourseEdits) SetText(e.id, TrimRight(e.field(r)));
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kCopyright)))
            combo->SelectCode(TrimRight(r.courseRights));
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kFeeType)))
            combo->SelectCode(TrimRight(r.courseFee));
    } else {
        for (const CourseEdit& e : kCourseEdits)
            if (win::Window* w = Child(e.id))
                w->Show(false);
        for (int id : {kCopyright, kFeeType, 6831, 6825})
            if (win::Window* w = Child(id))
                w->Show(false);
        for (int id : kNotes)
            if (win::Window* w = Child(id))
                w->Show(false);
        for (int id : kCourseLabels)
            if (win::Window* w = Child(id))
                w->Show(false);
    }
    // Comes after ShowItemScreen has put the record's sub-library into its edit, so that the
    // dependent lists start with the right filter.
    OnSubLibraryChanged();
    return shown;
}

// Copies the record to the item screen; ReadItemScreen is the way back. The open date goes only
// this way, so the record keeps the date set in the constructor.
void CatalogDocDlg::ShowItemScreen() {
    C0402Record& r = LiveRecord();
    if (auto* date = dynamic_cast<ADateDisplay*>(Child(kOpenDate)))
        date->SetDateNumber(r.date);
    SetText(kSequence, Zeroed(r.itemSequence, 6));
    for (const ItemEdit& e : kItemEdits) SetText(e.id, TrimRight(r.*e.field));
}

void CatalogDocDlg::ReadItemScreen() {
    C0402Record& r = LiveRecord();
    const std::string sequence = Text(kSequence).substr(0, 6);
    // Base 10 is given because the text has leading zeros: "000010" must read as 10, not as octal
    // 8. Text without a number gives 0, and a negative number is raised to 0.
    r.itemSequence = std::strtol(sequence.c_str(), nullptr, 10);
    if (r.itemSequence < 0)
        r.itemSequence = 0;
    for (const ItemEdit& e : kItemEdits) r.*e.field = CutUtf8(Text(e.id), static_cast<std::size_t>(e.width));
}

// Only rows the server filled are read, and only their values change; labels, codes and indicators
// go back as they came.
void CatalogDocDlg::ReadDocumentRows() {
    C0402Record& r = LiveRecord();
    for (int i = 0; i < rows_; ++i) {
        const auto row = static_cast<std::size_t>(i);
        DocumentFieldEntry& e = r.entries[row];
        // A hidden row sends its label as its value.
        e.value = e.indicator1 == "H" ? e.label : CutUtf8(Text(kValues[row]), 100);
    }
}

// Also called in item mode, where OnInitDialog fills none of these controls; the record then takes
// what the hidden controls hold.
void CatalogDocDlg::ReadCourseScreen() {
    C0402Record& r = LiveRecord();
    for (const CourseEdit& e : kCourseEdits)
        e.field(r) = CutUtf8(Text(e.id), static_cast<std::size_t>(e.width));
    // If the combo is missing, the record's old value stays, unlike the edits, which would read as
    // empty.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kCopyright)))
        r.courseRights = combo->SelectedCode().substr(0, 1);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kFeeType)))
        r.courseFee = combo->SelectedCode().substr(0, 5);
    // The notes are not part of the record. They are kept in the dialog, and RunCatalogDocDlg
    // hands them to its caller after OK.
    for (std::size_t i = 0; i < notes_.size(); ++i) notes_[i] = CutUtf8(Text(kNotes[i]), 100);
}

bool CatalogDocDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The filters are renewed at every change of the text, so a code list opened next already
    // follows it. The base class still gets the notification.
    if (id == kSubLibrary && (code == win::notify::EditChange || code == win::notify::EditUpdate)) {
        OnSubLibraryChanged();
        return AScreenDialog::OnCommand(id, code, control, result);
    }
    if (id == kSaveDefaults && code == win::notify::Clicked) {
        SaveDefaults();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void CatalogDocDlg::OnSubLibraryChanged() {
    std::string subLibrary = Text(kSubLibrary);
    // Blanks are removed everywhere, not only at the end: "AB C" filters as "ABC".
    std::erase(subLibrary, ' ');
    for (int id : kSubLibraryFiltered)
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(subLibrary.c_str(), library_.c_str());
}

// Reads all the screens into the record, sends it, and closes only after the confirmation is
// accepted. On a field error, another failure or a refused confirmation the dialog stays open with
// the entries in place, so staff can write again or cancel.
void CatalogDocDlg::OnWrite() {
    ReadDocumentRows();
    ReadItemScreen();
    ReadCourseScreen();
    ClearStatusText();
    C0402Request& request = C0402Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (CourseMode()) {
        request.WriteCrs(out, library_, libraryKey_);
        // The first course write goes out with an empty key. The key from the record is kept
        // whatever the status, so that a second write and the delete in OnCancel name the same
        // record.
        libraryKey_ = TrimRight(request.GetRecord().libraryKey);
    } else {
        request.Write(out, library_, libraryKey_);
    }
    EndServerWait();
    C0402Record& r = request.GetRecord();
    // A field error is shown in the status line, not in a message box, and the position is set
    // from the reply. The barcode edit is refilled first because the record may hold another one
    // after the request.
    if (out.status == requests::kStatusFieldError) {
        SetText(kBarcode, TrimRight(r.barcode));
        ShowStatusText(out.errorText);
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The course layout is used only when the record has no document number; a course document
    // with a number is confirmed in the item layout.
    ItemFormConfirmDlg confirm(this, CourseMode() && r.documentNumber == 0);
    // The write has already succeeded here. Refusing only returns to the open dialog; it is Cancel
    // that sends the delete.
    if (confirm.DoModal() != cmd::Ok)
        return;
    // A null output means that the caller does not want the value. Both are set only on this
    // accepted path, so after any other end the caller's variables are unchanged.
    if (documentOut_ != nullptr)
        *documentOut_ = CourseMode() ? r.firstNumber : r.documentNumber;
    if (barcodeOut_ != nullptr)
        *barcodeOut_ = TrimRight(r.barcode);
    // Tagging comes before EndDialog because it uses this dialog as its parent window.
    TagDeskItem(*rfid_, library_, r.documentNumber, r.itemSequence, devices::kRfidUpdateItem, this);
    EndDialog(cmd::Ok);
}

// Asks the server to delete the record and then closes, whatever the answer. The key is the chosen
// library's in item mode and the one from the last write in course mode, empty if there was none.
void CatalogDocDlg::OnCancel() {
    ClearStatusText();
    C0402Request& request = C0402Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Sent also when nothing was written; its answer is not shown.
    if (CourseMode())
        request.DeleteCrs(out, library_, libraryKey_);
    else
        request.Delete(out, library_, libraryKey_);
    EndServerWait();
    EndDialog(cmd::Cancel);
}

// The leading :: is needed: without it the name would find this member function, which takes no
// argument, instead of the global one.
void CatalogDocDlg::ShowHelpTopic() {
    if (CourseMode())
        ::ShowHelpTopic("CatalogCrDoc");
    else
        AScreenDialog::ShowHelpTopic();
}

void CatalogDocDlg::SaveDefaults() {
    // The screen is read before the question, so the record holds the typed values even after a
    // No. OnWrite reads the screen again in any case.
    ReadItemScreen();
    // Any answer other than Yes, including closing the message, leaves the file as it was.
    if (ShowMessageAnswer(this, "SaveDefConfirmation", "") != cmd::Yes)
        return;
    const std::filesystem::path path = ItemDefaultsPath(mode_);
    if (path.empty()) {
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path.string()});
        return;
    }
    // Written whole beside the old file and renamed over it: a failed write keeps the old.
    const SavedRecordStatus saved = C0402Request::Instance().SaveDefaults(path);
    // A file that could not be opened gets its own message; all other failures are reported as a
    // failed write.
    if (saved == SavedRecordStatus::OpenFailed)
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path.string()});
    else if (saved != SavedRecordStatus::Ok)
        ShowMessage(this, "SaveDefCanNotWriteFile", "s", {path.string()});
}

// --- ItemFormConfirmDlg ---------------------------------------------------------------------

ItemFormConfirmDlg::ItemFormConfirmDlg(win::Window* parent, bool courseLayout)
    : AScreenDialog(parent, courseLayout ? "ItemFormConCoursefirm" : "ItemFormConfirm", 0,
                    (RegisterItemTemplates(), kTemplate)),
      courseLayout_(courseLayout) {
    // Both lists are created in either layout, and OnInitDialog then shows the one that applies.
    AddListBox(kItemLines);
    AddListBox(kCourseLines);
    for (int id : {kBarcode, kDocument, kSequence, kBarcodeLabel, kDocumentLabel}) AddStatic(id);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

// Shows the shared request as the write left it, so the dialog must run before another C0402 call
// changes the record or its lines.
bool ItemFormConfirmDlg::OnInitDialog() {
    const bool shown = AScreenDialog::OnInitDialog();
    const C0402Request& request = C0402Request::Instance();
    const C0402Record& r = request.GetRecord();
    const int listId = courseLayout_ ? kCourseLines : kItemLines;
    // The item list, the barcode and the numbers belong together and give way as a group to the
    // single course list.
    for (int id : {kItemLines, kBarcode, kDocument, kSequence, kBarcodeLabel, kDocumentLabel})
        if (win::Window* w = Child(id))
            w->Show(!courseLayout_);
    if (win::Window* w = Child(kCourseLines))
        w->Show(courseLayout_);
    if (auto* list = dynamic_cast<AListBox*>(GetControl(listId, BDLG_ALISTBOX))) {
        const auto& lines = request.Items();
        const auto texts = lines.Texts();
        list->FreeLines();
        // The first text is the column format, not a line, so the lines start at index 1. With no
        // texts the list gets an empty header and no lines.
        list->SetHeaderFormat(texts.empty() ? std::string() : texts.front());
        for (std::size_t i = 1; i < texts.size(); ++i) list->AddLine(texts[i]);
    }
    if (!courseLayout_) {
        if (win::Window* w = Child(kBarcode))
            w->SetText(TrimRight(r.barcode));
        if (win::Window* w = Child(kDocument))
            w->SetText(Zeroed(r.documentNumber, 9));
        if (win::Window* w = Child(kSequence))
            w->SetText(Zeroed(r.itemSequence, 6));
    }
    return shown;
}

// --- runner ---------------------------------------------------------------------------------

int RunCatalogDocDlg(win::Window* parent, long* documentNumber, std::string* barcode, int mode,
                     std::array<std::string, 4>* notes) {
    // Returns 1 when a document was made and confirmed, and 2 in every other case. Course mode
    // skips the choice of a library and passes an empty key.
    std::string libraryKey;
    if (mode != 1) {
        const CirculationContext* c = GetCirculationContext();
        std::vector<std::string> libraries;
        // The count is limited to the size of the array before it is used as an index, and blank
        // entries are skipped. Without a context the loop does not run, which ends in the empty
        // list message.
        for (int i = 0; c != nullptr && i < std::min(c->linkedCount, CirculationContext::kMaxLinked); ++i) {
            std::string code = TrimRight(c->linkedLibraries[static_cast<std::size_t>(i)]);
            if (!code.empty())
                libraries.push_back(code);
        }
        if (libraries.empty()) {
            ShowMessage(parent, "LibListEmpty", "");
            return 2;
        }
        // A single library is used without asking. With several, the first is the starting value
        // and staff must accept a choice; leaving the list ends the run before anything is
        // requested.
        libraryKey = libraries.front();
        if (libraries.size() > 1) {
            BibLibrary pick(parent, libraries, libraryKey);
            if (pick.DoModal() != picklists::kAccepted || libraryKey.empty())
                return 2;
        }
    }
    int failed = 0;
    CatalogDocDlg dialog(parent, mode, libraryKey, failed);
    // The constructor has already shown the error, so no second message is given here.
    if (failed != 0)
        return 2;
    dialog.SetOuts(documentNumber, barcode);
    if (dialog.DoModal() != cmd::Ok)
        return 2;
    // Notes are copied only after OK; on the other ways out the caller's array is not touched.
    if (notes != nullptr)
        *notes = dialog.Notes();
    return 1;
}

void RegisterCatalogDocCommand() {
    // Makes a document in item mode and then opens it as if its barcode had been entered at the
    // desk. The document number is not needed, so null is passed for it.
    RegisterDeskCommand(pelvocmd::CatalogItem, {[](win::Window*) {
                                                    PelvoMainFrame* frame = GetPelvoMainFrame();
                                                    if (frame == nullptr)
                                                        return;
                                                    std::string barcode;
                                                    if (RunCatalogDocDlg(frame, nullptr, &barcode, 0) != 1) {
                                                        // Back to the bar the item would have gone to.
                                                        if (ItemBar* bar = frame->GetItemBar();
                                                            bar != nullptr && bar->Edit() != nullptr)
                                                            bar->Edit()->SetFocus();
                                                        return;
                                                    }
                                                    // The order matters: the item tab is brought up, the
                                                    // barcode is put into the bar, and only then is
                                                    // OnItemEntered called, which gets no barcode as an
                                                    // argument.
                                                    frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
                                                    if (ItemBar* bar = frame->GetItemBar())
                                                        bar->SetFieldText(barcode.c_str(), nullptr);
                                                    frame->OnItemEntered();
                                                },
                                                {}});
}

}  // namespace vorla::pelvo

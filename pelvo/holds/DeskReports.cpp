// The station and reading-room reports and the reading-room reroute.
#include "pelvo/holds/DeskReports.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/CashServices.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "pelvo/requests/RoutingServices.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {

// The template number handed to every expand edit of this file, whatever code list it shows.
constexpr int kCodeListTemplate = 1011;

// Read afresh at each call, so a dialog works with the library current when it is built or
// confirmed. Without a circulation context the library is an empty string.
std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}

// Empty text is refused as well. The cast is needed because isdigit is undefined for negative char
// values, which bytes above 127 can be.
bool AllDigits(const std::string& text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

// A calendar date yyyymmdd.
bool IsDate(const std::string& text) {
    // Length and digits are checked first, so the cuts below always find four, two and two digits.
    if (text.size() != 8 || !AllDigits(text))
        return false;
    const int year = std::atoi(text.substr(0, 4).c_str());
    const int month = std::atoi(text.substr(4, 2).c_str());
    const int day = std::atoi(text.substr(6, 2).c_str());
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be within 1 to 12 before it indexes kDays. Year 0 is refused too, so
    // "00000000" is no date.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    // Centuries are leap years only when divisible by 400: 20000229 passes with 29 days allowed,
    // while 19000229 fails against 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A time of day hhmm.
bool IsTime(const std::string& text) {
    // Both halves are range-checked: "2359" passes, "2400" fails on the hour and "1260" on the
    // minutes.
    return text.size() == 4 && AllDigits(text) && std::atoi(text.substr(0, 2).c_str()) < 24 &&
           std::atoi(text.substr(2, 2).c_str()) < 60;
}

// A setting that counts only at its exact length (the default otherwise).
std::string ExactSetting(std::string_view key, std::string_view fallback) {
    std::string value;
    // The fallback's own size is passed as the length, so each default also fixes the expected
    // width: 8 for "19700101", 4 for "0000", 2 for "ID". When the read answers 0, whatever it left
    // in value is replaced.
    if (ReadProgramSetting("StationReport", key, fallback, value, 16, static_cast<int>(fallback.size()), 1) == 0)
        value = std::string(fallback);
    return value;
}

// Fills with leading zeros up to the width, so 930 at width 4 gives "0930", the four digits IsTime
// asks for. A longer number is not cut.
std::string Padded(long value, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

void SetCheck(win::Window& dlg, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(dlg.Child(id)))
        b->SetCheck(on ? 1 : 0);
}
// A missing button counts as unchecked, and so does any state other than 1.
bool Checked(win::Window& dlg, int id) {
    auto* b = dynamic_cast<win::Button*>(dlg.Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

// Only spaces and tabs are removed. Text made of nothing else comes back empty, which the checks
// for filled fields rely on.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return text.substr(start);
}

}  // namespace

// --- StationReport ------------------------------------------------------------------------

StationReport::StationReport(win::Window* parent)
    : ABaseDialog(parent, "StationReport", (RegisterHoldTemplates(), kTemplate)) {
    for (int id : {6057, 6055, 6053, 6035})
        AddStatic(id);
    AddDateEdit(kFromDate);
    AddTimeEdit(kFromHour);
    AddDateEdit(kToDate);
    AddTimeEdit(kToHour);
    AddGroupBox(kIdIpGroup);
    AddGroupBox(kGroupGroup);
    for (int id : {kById, kByIp, kBySubLibrary, kByTarget})
        AddRadioButton(id);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help})
        AddButton(id);
}

bool StationReport::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // A stored start that is no date or time is as good as none.
    std::string fromDate = ExactSetting("FromDate", "19700101");
    if (!IsDate(fromDate))
        fromDate = "19700101";
    std::string fromHour = ExactSetting("FromHour", "0000");
    if (!IsTime(fromHour))
        fromHour = "0000";
    // Without a date formatter the end date and time are both set from 0.
    const DateFormatter* dates = GetDateFormatter();
    const long today = dates != nullptr ? dates->TodayNumber() : 0;
    const long now = dates != nullptr ? dates->NowHourMinuteNumber() : 0;
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kFromDate)))
        d->SetDateField(std::atol(fromDate.c_str()));
    if (auto* t = dynamic_cast<ATimeEdit*>(Child(kFromHour)))
        t->SetTimeNumber(std::atoi(fromHour.c_str()), nullptr);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kToDate)))
        d->SetDateField(today);
    if (auto* t = dynamic_cast<ATimeEdit*>(Child(kToHour)))
        t->SetTimeNumber(static_cast<int>(now), nullptr);
    // Any stored value other than "ID" selects the IP address. Exactly one button of the pair is
    // set, and the grouping pair below works the same way with "S".
    const bool byId = ExactSetting("ByIdIp", "ID") == "ID";
    SetCheck(*this, kById, byId);
    SetCheck(*this, kByIp, !byId);
    const bool bySubLibrary = ExactSetting("BySubLibraryTarget", "S") == "S";
    SetCheck(*this, kBySubLibrary, bySubLibrary);
    SetCheck(*this, kByTarget, !bySubLibrary);
    return r;
}

void StationReport::OnOK() {
    // A missing control gives 0 here, as it does in the time reader below.
    auto date = [this](int id) {
        auto* d = dynamic_cast<ADateEdit*>(Child(id));
        return d != nullptr ? d->GetDateNumber() : 0L;
    };
    auto time = [this](int id) {
        int value = 0;
        if (auto* t = dynamic_cast<ATimeEdit*>(Child(id)))
            t->GetTimeNumber(value);
        return static_cast<long>(value);
    };
    // The period is read once, before the server call, so the end saved afterwards is the one the
    // report was run with.
    const long fromDate = date(kFromDate), toDate = date(kToDate);
    const long fromHour = time(kFromHour), toHour = time(kToHour);
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("StationReport");
    C0709Request& report = C0709Request::Instance();
    RequestResult out;
    BeginServerWait();
    // One button of each pair is enough: kById unchecked means by IP address, and kByTarget
    // unchecked means by sub-library.
    report.Execute(out, library, Checked(*this, kById) ? C0709Request::kId : C0709Request::kIp, fromDate, fromHour,
                   toDate, toHour, Checked(*this, kByTarget), params);
    // The wait ends before the result is looked at, so no message is shown while it is still on.
    EndServerWait();
    // A failure leaves the dialog open with its entries, prints nothing and leaves the stored
    // start alone.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The printout's name comes from the shared request instance, so it must be read after this
    // report's Execute and before another one runs.
    PrintDeskFile(library, report.PrintoutFile());
    // The next report may start where this one ended.
    if (ShowMessage(this, "StationReportUpdateDefault", "") == 1) {
        // Both parts are written zero-padded so that OnInitDialog accepts them again: an end of
        // 20240305 at 930 is stored as "20240305" and "0930". With any other answer the old start
        // stays, and the dialog closes all the same.
        WriteProgramSetting("StationReport", "FromDate", Padded(toDate, 8));
        WriteProgramSetting("StationReport", "FromHour", Padded(toHour, 4));
    }
    EndDialog(cmd::Ok);
}

// --- the reading-room reports -------------------------------------------------------------

ReadingRoomReport::ReadingRoomReport(win::Window* parent, std::string_view section, int templateId)
    : ABaseDialog(parent, section, (RegisterHoldTemplates(), templateId)) {}

bool ReadingRoomReport::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Sets OK for the fields as they stand at opening, before any change arrives. It cannot move
    // to the constructor, because Complete is pure virtual in this class.
    UpdateOk();
    return r;
}

// A missing control reads as empty, so a required field that is not there keeps OK disabled.
std::string ReadingRoomReport::FieldText(int id) {
    win::Window* w = Child(id);
    return w != nullptr ? Trimmed(w->Text()) : std::string();
}

void ReadingRoomReport::UpdateOk() {
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(Complete());
}

bool ReadingRoomReport::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // 1135: a code chosen from an expand edit's list.
    if (Watched(id) && (code == win::notify::EditChange || code == 1135))
        UpdateOk();
    // The base class still gets every command, including those that have just updated OK.
    return ABaseDialog::OnCommand(id, code, control, result);
}

RRReport::RRReport(win::Window* parent) : ReadingRoomReport(parent, "RRReport", kTemplate) {
    const std::string library = Library();
    for (int id : {6644, 6574, 6611})
        AddStatic(id);
    // The 5 and the 10s are the same numbers OnOK cuts the texts to before sending them.
    AddExpandEdit(kSubLibrary, 5, kCodeListTemplate, library.c_str(), "SUB-LIBRARY-RR", library.c_str());
    AddExpandEdit(kPrimarySort, 10, kCodeListTemplate, library.c_str(), "RR-SORT-FILTER", library.c_str());
    AddExpandEdit(kSecondarySort, 10, kCodeListTemplate, library.c_str(), "RR-SORT-FILTER", library.c_str());
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help})
        AddButton(id);
}

// The sub-library and the secondary sort are optional and may go out empty.
bool RRReport::Complete() { return !FieldText(kPrimarySort).empty(); }

void RRReport::OnOK() {
    // UpdateOk disables the button while Complete is false, so a confirmation that arrives by
    // another way than a click is stopped here.
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("RRReport");
    C0456Request& report = C0456Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The texts are trimmed before they are cut, so leading blanks do not use up the permitted
    // length.
    report.Execute(out, library, FieldText(kSubLibrary).substr(0, 5), FieldText(kPrimarySort).substr(0, 10),
                   FieldText(kSecondarySort).substr(0, 10), params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, report.PrintoutFile());
    EndDialog(cmd::Ok);
}

RRShelfReport::RRShelfReport(win::Window* parent) : ReadingRoomReport(parent, "RRShelfReport", kTemplate) {
    const std::string library = Library();
    for (int id : {7115, 7101, 7117, 7120})
        AddStatic(id);
    AddExpandEdit(kSubLibrary, 5, kCodeListTemplate, library.c_str(), "SUB-LIBRARY-RR", library.c_str());
    AddExpandEdit(kPrimarySort, 10, kCodeListTemplate, library.c_str(), "RR-SORT-FILTER", library.c_str());
    AddExpandEdit(kSecondarySort, 10, kCodeListTemplate, library.c_str(), "RR-SORT-FILTER", library.c_str());
    AddEdit(kDays, 2);
    AddCheckBox(kUpdateDatabase);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help})
        AddButton(id);
}

// Both fields tested here are also the ones Watched names; a newly required field has to be added
// in both places, or OK will not follow it.
bool RRShelfReport::Complete() { return !FieldText(kPrimarySort).empty() && !FieldText(kDays).empty(); }

void RRShelfReport::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("RRShelfReport");
    C0458Request& report = C0458Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The days come second, between the sub-library and the two sorts, unlike in the reading-room
    // report's call.
    report.Execute(out, library, FieldText(kSubLibrary).substr(0, 5), std::atol(FieldText(kDays).c_str()),
                   FieldText(kPrimarySort).substr(0, 10), FieldText(kSecondarySort).substr(0, 10),
                   Checked(*this, kUpdateDatabase), params);
    EndServerWait();
    // After an error the dialog stays open, so the same entries can be sent again.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, report.PrintoutFile());
    EndDialog(cmd::Ok);
}

// --- SubLibsRrDlg -------------------------------------------------------------------------

SubLibsRrDlg::SubLibsRrDlg(win::Window* parent, std::vector<std::string> itemKeys)
    : ABaseDialog(parent, "SubLibsRrDlg", (RegisterHoldTemplates(), kTemplate)), itemKeys_(std::move(itemKeys)) {
    const std::string library = Library();
    AddExpandEdit(kSubLibrary, 5, kCodeListTemplate, library.c_str(), "SUB-LIBRARY-RR", library.c_str());
    AddStatic(kLabel);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help})
        AddButton(id);
}

bool SubLibsRrDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    std::string saved;
    // With no remembered sub-library the field starts empty and OK starts disabled.
    if (ReadProgramGuiSysSetting("General", "RRDefaultSubLibrary1", "", saved, 8, 1, 0) == 0)
        saved.clear();
    if (win::Window* edit = Child(kSubLibrary))
        edit->SetText(Trimmed(saved).substr(0, 5));
    // Must follow the prefill, so that a remembered sub-library enables OK straight away.
    UpdateOk();
    return r;
}

// OK needs both the edit control and some text in it other than blanks.
void SubLibsRrDlg::UpdateOk() {
    win::Window* edit = Child(kSubLibrary);
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(edit != nullptr && !Trimmed(edit->Text()).empty());
}

bool SubLibsRrDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSubLibrary && (code == win::notify::EditChange || code == 1135))
        UpdateOk();
    return ABaseDialog::OnCommand(id, code, control, result);
}

void SubLibsRrDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    win::Window* edit = Child(kSubLibrary);
    const std::string subLibrary = Trimmed(edit != nullptr ? edit->Text() : std::string()).substr(0, 5);
    // Remembered before the items are moved, so the choice is kept even when some or all of them
    // fail.
    WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary1", subLibrary);
    const CirculationContext* context = GetCirculationContext();
    const std::string library = Library();
    // Read once before the loop, so every item is sent for the same patron; without a context the
    // id is empty.
    const std::string patronId = context != nullptr ? context->patronId : std::string();
    // Every item is tried; the failures are told together, with the first one's error.
    int failed = 0;
    std::string firstError;
    for (const std::string& key : itemKeys_) {
        // A fresh result for each item keeps one item's error from being taken for the next one's.
        RequestResult out;
        BeginServerWait();
        C0451Request::Instance().Reroute(out, library, subLibrary, key, patronId);
        EndServerWait();
        // The count rises only for a non-zero status, and the text is taken only while the count
        // is still 0. Statuses 0, 12 and 7 give failed = 2 with the error of the second item: its
        // text, or "12" when it has none.
        if (out.status != 0 && failed++ == 0)
            firstError = out.errorText.empty() ? std::to_string(out.status) : out.errorText;
    }
    if (failed > 0)
        ShowMessage(this, "RerouteFailed", "d s", {failed, firstError});
    // Closes with Ok even after failures; an empty list of keys also ends here, without any server
    // call.
    EndDialog(cmd::Ok);
}

int RunStationReport(win::Window* parent) {
    StationReport dlg(parent);
    return dlg.DoModal();
}

int RunRRReport(win::Window* parent) {
    RRReport dlg(parent);
    return dlg.DoModal();
}

int RunRRShelfReport(win::Window* parent) {
    RRShelfReport dlg(parent);
    return dlg.DoModal();
}

int RunSubLibsRrDlg(win::Window* parent, const std::vector<std::string>& itemKeys) {
    // The dialog works on its own copy of the keys, so the caller's list stays unchanged.
    SubLibsRrDlg dlg(parent, itemKeys);
    return dlg.DoModal();
}

}  // namespace vorla::pelvo

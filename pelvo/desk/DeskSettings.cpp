/*
 * Turns the text values of the client's settings into typed desk options and writes them back as
 * text in the form the loaders read. Constructing the object loads both option groups and then
 * creates the two logs, whose entries come only with the Reload calls, from a path built on the
 * current library. Remembering a return patron also asks the server for the patron's picture.
 * Event sounds are looked up in a slot table that fills as events occur, and go to the installed
 * player or else to the platform.
 */
#include "pelvo/desk/DeskSettings.h"

#include <charconv>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/TextTable.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/requests/PatronServices.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace {

// Only a pointer is kept here: SetDeskSettings neither deletes the old object nor takes over the
// new one, so whoever deletes the object must also reset it.
DeskSettings* g_settings = nullptr;

// Empty by default, which PlayEventSound takes as the sign to use PlayByPlatform. It belongs to no
// DeskSettings object, so a player can be set before one exists.
DeskSettings::SoundPlayer& Player() {
    static DeskSettings::SoundPlayer player;
    return player;
}

std::string GuiSys(const char* section, const char* key, const char* fallback) {
    std::string value;
    ReadProgramGuiSysSetting(section, key, fallback, value, 256, 1, 0);
    return value;
}

std::string Program(const char* section, const char* key, const char* fallback) {
    std::string value;
    ReadProgramSetting(section, key, fallback, value, 256, 1, 0);
    return value;
}

// A whole decimal value, or nothing.
std::optional<long> Decimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer refuses trailing text: "12" gives 12, while "12a", "+5", a blank
    // text and a number too large for long give nothing. A minus sign is accepted.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Only text that is not a number gives the fallback; no range is applied, so "-3" comes back as
// -3.
int DecimalOr(std::string_view text, int fallback) {
    const auto value = Decimal(text);
    return value ? static_cast<int>(*value) : fallback;
}

const char* FlagText(bool on) { return on ? "Y" : "N"; }

// Changes only a to z, so the result does not depend on the locale.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Kinds 0 and 1 play by name, kind 2 by the full path that ParseSoundSetting built.
// PlayNamedSound's outcome is not looked at, so kind 0 answers 1 each time.
int PlayByPlatform(const SoundSlot& slot) {
    switch (slot.kind) {
    case 0:
        PlayNamedSound(slot.soundName);
        return 1;
    case 1:
        return PlaySoundFile(slot.soundName);
    default:
        return PlaySoundFile(slot.soundPath);
    }
}

}  // namespace

// "Yes" passes here but fails WholeYes, and neither test skips a leading blank, so each option
// must keep the test it is read with.
bool FirstCharYes(std::string_view value) { return !value.empty() && (value[0] == 'Y' || value[0] == 'y'); }
bool WholeYes(std::string_view value) { return value == "Y" || value == "y"; }

DeskSettings* GetDeskSettings() { return g_settings; }
void SetDeskSettings(DeskSettings* settings) { g_settings = settings; }
void DeskSettings::SetSoundPlayer(SoundPlayer player) { Player() = std::move(player); }

// A size outside 1 to 5000 is not clamped but replaced by the default: "5000" gives 5000, while
// "5001", "0" and "abc" give 400.
int DeskSettings::LogSizeOf(std::string_view value) {
    const auto size = Decimal(value);
    return size && *size >= 1 && *size <= kMaxLogSize ? static_cast<int>(*size) : kDefaultLogSize;
}

// The setting is in minutes and the result in seconds: "10" gives 600 and "1440", a full day,
// 86400; "0", "1441" or plain text fall back to 5 minutes, 300.
int DeskSettings::OverrideSecondsOf(std::string_view value) {
    const auto minutes = Decimal(value);
    return (minutes && *minutes >= 1 && *minutes <= 1440 ? static_cast<int>(*minutes) : kDefaultOverrideMinutes) * 60;
}

DeskSettings::DeskSettings() {
    LoadLoanOptions();
    LoadReturnOptions();
    // The capacities are fixed here; reloading a log or the options later does not read LogSize
    // again.
    returnLog_ = std::make_unique<ReturnLog>(LogSizeOf(Program("Return", "LogSize", "400")));
    loanLog_ = std::make_unique<LoanLog>(LogSizeOf(Program("Loan", "LogSize", "400")));
}

DeskSettings::~DeskSettings() = default;

void DeskSettings::LoadLoanOptions() {
    autoReturnLetter = FirstCharYes(GuiSys("Loan", "AutoReturnLetter", "N"));
    loanCirculationNote = WholeYes(GuiSys("Loan", "CirculationNote", "N"));
    wantOnHoldMessage = WholeYes(GuiSys("Loan", "WantOnHoldMessage", "N"));
    wantRequestedMessage = WholeYes(GuiSys("Loan", "WantRequestedMessage", "N"));
    userVerification = WholeYes(GuiSys("Loan", "UserVerification", "N"));
    loanProcessStatus = FirstCharYes(GuiSys("Loan", "ProcessStatus", "N"));
    overrideAsDefault = FirstCharYes(GuiSys("Loan", "OverrideAsDefault", "N"));
    loanReceiptMode = DecimalOr(GuiSys("Loan", "PrintReceipt", "0"), 0);
    // Boundaries stay text and are cut to 30 characters; they are not checked to be numbers.
    lowerBoundary = GuiSys("Loan", "LowerBoundary", "-1").substr(0, 30);
    upperBoundary = GuiSys("Loan", "UpperBoundary", "-1").substr(0, 30);
}

void DeskSettings::LoadReturnOptions() {
    returnCirculationNote = WholeYes(GuiSys("Return", "CirculationNote", "N"));
    returnReceipt = FirstCharYes(GuiSys("Return", "PrintReceipt", "N"));
    transferReceipt = FirstCharYes(GuiSys("Return", "PrintReceiptTransfer", "N"));
    photocopySlip = FirstCharYes(GuiSys("Return", "PrintPhotocopyRequest", "N"));
    showHoldList = FirstCharYes(GuiSys("Return", "ShowHoldList", "N"));
    lateReturnMessageMode = DecimalOr(GuiSys("Return", "ReturnOptions.LateReturnMessage", "0"), 0);
    showLoanMessage = FirstCharYes(GuiSys("Return", "ShowLoanMessage", "N"));
    showRecallMessage = FirstCharYes(GuiSys("Return", "ShowRecallMessage", "N"));
    returnProcessStatus = FirstCharYes(GuiSys("Return", "ProcessStatus", "N"));
    interlibraryLoanReturn = FirstCharYes(GuiSys("Return", "NorrelLoan", "Y"));
    returnLoanNote = WholeYes(GuiSys("Return", "LoanNote", "N"));
    // Loading the return options also forgets the last patron of both desks, and below the date
    // override text, so a call in mid-session drops them.
    lastReturnPatronId.clear();
    lastReturnLibrary.clear();
    lastLoanPatronId.clear();
    lastLoanLibrary.clear();
    // This one comes from the program settings instead of GuiSys, and SaveReturnOptions does not
    // write it back.
    dateOverrideSeconds = OverrideSecondsOf(Program("Return", "DateOverrideActive", "5"));
    dateOverrideText.clear();
}

// Writes the same keys that LoadLoanOptions reads. Flags go out as a single Y or N, which
// FirstCharYes and WholeYes read alike, so a saved value survives the next load under either test.
void DeskSettings::SaveLoanOptions() const {
    WriteProgramGuiSysSetting("Loan", "PrintReceipt", std::to_string(loanReceiptMode));
    WriteProgramGuiSysSetting("Loan", "LowerBoundary", lowerBoundary);
    WriteProgramGuiSysSetting("Loan", "UpperBoundary", upperBoundary);
    WriteProgramGuiSysSetting("Loan", "WantOnHoldMessage", FlagText(wantOnHoldMessage));
    WriteProgramGuiSysSetting("Loan", "WantRequestedMessage", FlagText(wantRequestedMessage));
    WriteProgramGuiSysSetting("Loan", "CirculationNote", FlagText(loanCirculationNote));
    WriteProgramGuiSysSetting("Loan", "UserVerification", FlagText(userVerification));
    WriteProgramGuiSysSetting("Loan", "ProcessStatus", FlagText(loanProcessStatus));
    WriteProgramGuiSysSetting("Loan", "OverrideAsDefault", FlagText(overrideAsDefault));
    WriteProgramGuiSysSetting("Loan", "AutoReturnLetter", FlagText(autoReturnLetter));
}

void DeskSettings::SaveReturnOptions() const {
    WriteProgramGuiSysSetting("Return", "PrintReceipt", FlagText(returnReceipt));
    WriteProgramGuiSysSetting("Return", "PrintReceiptTransfer", FlagText(transferReceipt));
    WriteProgramGuiSysSetting("Return", "ShowHoldList", FlagText(showHoldList));
    WriteProgramGuiSysSetting("Return", "ReturnOptions.LateReturnMessage", std::to_string(lateReturnMessageMode));
    WriteProgramGuiSysSetting("Return", "PrintPhotocopyRequest", FlagText(photocopySlip));
    WriteProgramGuiSysSetting("Return", "ShowLoanMessage", FlagText(showLoanMessage));
    WriteProgramGuiSysSetting("Return", "ShowRecallMessage", FlagText(showRecallMessage));
    WriteProgramGuiSysSetting("Return", "CirculationNote", FlagText(returnCirculationNote));
    WriteProgramGuiSysSetting("Return", "LoanNote", FlagText(returnLoanNote));
    WriteProgramGuiSysSetting("Return", "ProcessStatus", FlagText(returnProcessStatus));
    WriteProgramGuiSysSetting("Return", "NorrelLoan", FlagText(interlibraryLoanReturn));
}

// The library code becomes a directory name, so a code that is not a plain file name yields an
// empty path. An empty code skips that test and is handed on as an empty path part.
std::string DeskSettings::LogFilePath(const char* name) {
    const CirculationContext* context = GetCirculationContext();
    const std::string library = context != nullptr ? context->libraryCode : std::string();
    std::string path;
    if (!library.empty() && !IsPlainFileName(library, 5))
        return path;
    MakeProfileProgramPath(path, {"files", library, name});
    return path;
}

// The log is emptied before loading so that entries of a library used earlier do not mix with
// those of the current one.
int DeskSettings::ReloadLoanLog() {
    loanLog_->Clear();
    return loanLog_->Load(LogFilePath("loan.log"));
}

int DeskSettings::ReloadReturnLog() {
    returnLog_->Clear();
    const CirculationContext* context = GetCirculationContext();
    // Without a library the return log stays empty and the answer is 0; no path is built.
    if (context == nullptr || !context->HasLibrary())
        return 0;
    return returnLog_->Load(LogFilePath("return.log"));
}

// Both saves write under the library that is current at the call, so the logs must be saved before
// the context moves to another library and reloaded after it.
int DeskSettings::SaveLoanLog() const { return loanLog_->Save(LogFilePath("loan.log")); }
int DeskSettings::SaveReturnLog() const { return returnLog_->Save(LogFilePath("return.log")); }

// Patron ids are cut to 12 characters and library codes to 5. A library is kept only together with
// a patron: with a null id both fields end up empty.
void DeskSettings::SetLastLoanPatron(const char* patronId, const char* library) {
    lastLoanPatronId = patronId != nullptr ? std::string(patronId).substr(0, 12) : std::string();
    lastLoanLibrary = patronId != nullptr && library != nullptr ? std::string(library).substr(0, 5) : std::string();
}

void DeskSettings::SetLastReturnPatron(const char* patronId, const char* library) {
    // Cleared before anything else, so a failed request leaves no picture instead of the previous
    // patron's.
    lastReturnPicture.clear();
    if (patronId == nullptr) {
        lastReturnPatronId.clear();
        lastReturnLibrary.clear();
    } else {
        lastReturnPatronId = std::string(patronId).substr(0, 12);
        lastReturnLibrary = library != nullptr ? std::string(library).substr(0, 5) : std::string();
        const CirculationContext* context = GetCirculationContext();
        requests::RequestResult result;
        BeginServerWait();
        // The request runs under the context's library; the library passed in is only remembered.
        C0463Request::Instance().Execute(result, context != nullptr ? context->libraryCode : std::string(),
                                         lastReturnPatronId, true);
        // The wait ends before the status is looked at, so the error is not shown while the client
        // still counts as waiting.
        EndServerWait();
        if (result.status != 0)
            ShowRequestError(GetMainFrame(), result, true);
        else
            lastReturnPicture = C0463Request::Instance().PictureFile().substr(0, 254);
    }
    // Reset on every path, also for a null patron or a failed request: both flags belong to the
    // previous patron.
    lastReturnPictureReload = false;
    lateReturnPending = false;
}

// The slot is reset first and enabled last, so each early return leaves it disabled.
// "Y,F,bell.wav" splits into three parts, gets kind 2 and the path of bell.wav in the common sound
// directory. The event name is left alone, as PlayEventSound finds the slot by it.
void DeskSettings::ParseSoundSetting(std::string_view value, SoundSlot& slot) {
    slot.kind = 0;
    slot.enabled = false;
    slot.soundName.clear();
    slot.soundPath.clear();
    if (value.size() > SoundSlot::kMaxValue)
        return;
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // Empty parts are kept, so positions hold: "Y,,x" has three parts and fails on the missing
    // kind instead of taking x for it.
    while (true) {
        const std::size_t comma = value.find(',', from);
        parts.push_back(value.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    if (parts.empty() || parts[0].empty() || Upper(parts[0]) == "N")
        return;
    if (parts.size() < 2)
        return;
    const std::string kind = Upper(parts[1]);
    int k = -1;
    if (kind == "S")
        k = 0;
    else if (kind == "R")
        k = 1;
    else if (kind == "F")
        k = 2;
    // Parts after the third are ignored; a missing or empty name leaves the slot off.
    if (k < 0 || parts.size() < 3 || parts[2].empty())
        return;
    const std::string third(parts[2]);
    if (k < 2) {
        if (third.size() > SoundSlot::kMaxName)
            return;
        slot.soundName = third;
    } else {
        if (!IsPlainFileName(third, SoundSlot::kMaxPath))
            return;
        std::string path;
        MakeCommonPath(path, {"sound", third});
        // The length limit applies to the finished path as well as to the name; a longer one is
        // refused, not cut.
        if (path.empty() || path.size() > SoundSlot::kMaxPath)
            return;
        slot.soundName = third;
        slot.soundPath = path;
    }
    slot.kind = k;
    slot.enabled = true;
}

int DeskSettings::PlayEventSound(std::string_view eventName) {
    // The cut name is both the slot's key and the settings key, so two events that agree in their
    // first 33 characters share one sound.
    const std::string name(eventName.substr(0, std::min(eventName.size(), SoundSlot::kMaxEvent)));
    SoundSlot* slot = nullptr;
    for (int i = 0; i < soundCount_; ++i) {
        if (slots_[static_cast<std::size_t>(i)].eventName == name) {
            slot = &slots_[static_cast<std::size_t>(i)];
            break;
        }
    }
    if (slot == nullptr) {
        // Slots are not freed. Once all 100 are taken, a new event stays silent while the known
        // ones still play.
        if (soundCount_ >= kSoundSlots)
            return 0;
        // The count is also the next free index. The slot is taken even when the event turns out
        // to have no sound, which spares reading the setting again.
        slot = &slots_[static_cast<std::size_t>(soundCount_++)];
        slot->eventName = name;
        std::string value;
        // The limit passed is 202, above the 200 that ParseSoundSetting accepts, so an overlong
        // value is still seen as too long there.
        ReadProgramSetting("ErrorAction", name, "N", value, SoundSlot::kMaxValue + 2, 1, 0);
        ParseSoundSetting(value, *slot);
    }
    if (!slot->enabled)
        return 0;
    return Player() ? Player()(*slot) : PlayByPlatform(*slot);
}

}  // namespace vorla::pelvo

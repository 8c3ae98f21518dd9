#pragma once
// Process-wide values of the running session: the program kind, the two
// roots of every path, and the login and client values that every request
// and client header carries. Set during start-up (client environment) and by
// the login dialogs; read everywhere. UI thread only.
#include <string>
#include <string_view>

// Program kinds; any other value is a utility program.
inline constexpr int kProgramAcquisitions = 1;
inline constexpr int kProgramCataloguing = 2;
inline constexpr int kProgramCirculation = 3;
inline constexpr int kProgramInterlibraryLoan = 4;
inline constexpr int kProgramPrintDaemon = 5;
inline constexpr int kProgramAdministration = 6;

// Fixed limits of the session values, in bytes.
inline constexpr size_t kMaxRootPath = 255;
inline constexpr size_t kMaxBuiltPath = 259;
inline constexpr size_t kMaxProfileName = 40;
inline constexpr size_t kMaxStaffUser = 10;
inline constexpr size_t kMaxStaffPassword = 10;
inline constexpr size_t kMaxStationId = 27;
inline constexpr size_t kMaxClientVersion = 6;

// ProgramKind: the kind of the running program, set once at start-up.
int GetProgramKind();
void SetProgramKind(int kind);

// The install root (two levels above the executable's folder) and the
// profile directory (empty until a profile is selected). A path longer than
// kMaxRootPath is refused: the setter returns false and keeps the old value.
const std::string& GetInstallRoot();
bool SetInstallRoot(std::string_view path);
const std::string& GetProfileDirectory();
bool SetProfileDirectory(std::string_view path);

// Session values. Each setter refuses a text over its limit (false, old value kept).
const std::string& GetWorkingDirectory();
bool SetWorkingDirectory(std::string_view path);
const std::string& GetProfileName();
bool SetProfileName(std::string_view name);
const std::string& GetStaffUser();
bool SetStaffUser(std::string_view user);
const std::string& GetStaffPassword();
bool SetStaffPassword(std::string_view password);
// Sets user and password together and clears the override flag (a new login).
bool SetStaffLogin(std::string_view user, std::string_view password);

// The override login: a second staff member logged in over the session's login.
const std::string& GetOverrideUser();
bool SetOverrideUser(std::string_view user);
const std::string& GetOverridePassword();
bool SetOverridePassword(std::string_view password);
bool GetOverrideFlag();
void SetOverrideFlag(bool active);
// A normal login another program passed on while an override was active; it is kept
// (false, nothing kept, when a text is over its limit) until the override ends.
bool SetLoginAfterOverride(std::string_view user, std::string_view password);
bool HasLoginAfterOverride();
// Ends an override: the flag is cleared and the normal pair becomes the one passed on
// during the override, or else the saved one. True when a passed-on pair was taken.
bool EndOverrideLogin(std::string_view savedUser, std::string_view savedPassword);

const std::string& GetStationId();
bool SetStationId(std::string_view stationId);

// [Main] Version of vorlacom.ini; "??.?" until set.
const std::string& GetClientVersion();
bool SetClientVersion(std::string_view version);
// The client version up to its first ".", or all of it when it holds none.
std::string GetClientVersionMajor();

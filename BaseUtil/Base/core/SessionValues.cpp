/*
 * Keeps one set of session values in a single static object and hands out references to its
 * strings, so a reference shows later changes and a caller that needs the old value copies it
 * first. Text setters go by byte length and leave the old value when they refuse. A login moves
 * through three places: the staff pair in force, the override pair, and a pair parked by
 * SetLoginAfterOverride while an override runs. SetStaffLogin drops a parked pair, and
 * EndOverrideLogin consumes it or falls back to the pair its caller saved.
 */
#include "core/SessionValues.h"

#include <algorithm>

namespace {

struct Session {
    int programKind = 0;
    std::string installRoot;
    std::string profileDirectory;
    std::string workingDirectory;
    std::string profileName;
    std::string staffUser;
    std::string staffPassword;
    std::string overrideUser;
    std::string overridePassword;
    bool overrideFlag = false;
    bool loginAfterOverride = false;
    std::string afterOverrideUser;
    std::string afterOverridePassword;
    std::string stationId;
    std::string clientVersion = "??.?";
};

// Built on the first call, so the values can already be used while other static objects are being
// initialised.
Session& TheSession() {
    static Session session;
    return session;
}

// Fixed-size values: a text over the limit is refused, never cut, so that a
// user name or password is not silently changed.
bool Assign(std::string& target, std::string_view value, size_t limit) {
    if (value.size() > limit) return false;
    target.assign(value);
    return true;
}

// Overwrites the characters before clearing, because clear() by itself only has to reset the
// length and may leave the old text in the buffer.
void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

void ForgetLoginAfterOverride(Session& s) {
    s.loginAfterOverride = false;
    s.afterOverrideUser.clear();
    Wipe(s.afterOverridePassword);
}

}  // namespace

int GetProgramKind() { return TheSession().programKind; }
void SetProgramKind(int kind) { TheSession().programKind = kind; }

const std::string& GetInstallRoot() { return TheSession().installRoot; }
bool SetInstallRoot(std::string_view path) { return Assign(TheSession().installRoot, path, kMaxRootPath); }
const std::string& GetProfileDirectory() { return TheSession().profileDirectory; }
bool SetProfileDirectory(std::string_view path) { return Assign(TheSession().profileDirectory, path, kMaxRootPath); }

const std::string& GetWorkingDirectory() { return TheSession().workingDirectory; }
bool SetWorkingDirectory(std::string_view path) { return Assign(TheSession().workingDirectory, path, kMaxRootPath); }
const std::string& GetProfileName() { return TheSession().profileName; }
bool SetProfileName(std::string_view name) { return Assign(TheSession().profileName, name, kMaxProfileName); }
const std::string& GetStaffUser() { return TheSession().staffUser; }
bool SetStaffUser(std::string_view user) { return Assign(TheSession().staffUser, user, kMaxStaffUser); }
const std::string& GetStaffPassword() { return TheSession().staffPassword; }
bool SetStaffPassword(std::string_view password) {
    return Assign(TheSession().staffPassword, password, kMaxStaffPassword);
}

// Both lengths are checked before either text is stored, so a refused password cannot leave the
// new user name beside the old password. A parked pair is dropped too, or a later EndOverrideLogin
// would replace this login with an older one.
bool SetStaffLogin(std::string_view user, std::string_view password) {
    if (user.size() > kMaxStaffUser || password.size() > kMaxStaffPassword) return false;
    Session& s = TheSession();
    s.staffUser.assign(user);
    s.staffPassword.assign(password);
    s.overrideFlag = false;
    ForgetLoginAfterOverride(s);
    return true;
}

const std::string& GetOverrideUser() { return TheSession().overrideUser; }
bool SetOverrideUser(std::string_view user) { return Assign(TheSession().overrideUser, user, kMaxStaffUser); }
const std::string& GetOverridePassword() { return TheSession().overridePassword; }
bool SetOverridePassword(std::string_view password) {
    return Assign(TheSession().overridePassword, password, kMaxStaffPassword);
}
bool GetOverrideFlag() { return TheSession().overrideFlag; }
void SetOverrideFlag(bool active) { TheSession().overrideFlag = active; }

bool SetLoginAfterOverride(std::string_view user, std::string_view password) {
    if (user.size() > kMaxStaffUser || password.size() > kMaxStaffPassword) return false;
    Session& s = TheSession();
    s.afterOverrideUser.assign(user);
    // Wiped before the new text goes in: a shorter password would otherwise overwrite only the
    // start of the earlier one.
    Wipe(s.afterOverridePassword);
    s.afterOverridePassword.assign(password);
    s.loginAfterOverride = true;
    return true;
}

bool HasLoginAfterOverride() { return TheSession().loginAfterOverride; }

bool EndOverrideLogin(std::string_view savedUser, std::string_view savedPassword) {
    Session& s = TheSession();
    s.overrideFlag = false;
    if (s.loginAfterOverride) {
        s.staffUser = s.afterOverrideUser;
        s.staffPassword = s.afterOverridePassword;
        // Has to follow the two copies above, since it empties the strings they read.
        ForgetLoginAfterOverride(s);
        return true;
    }
    Assign(s.staffUser, savedUser, kMaxStaffUser);
    Assign(s.staffPassword, savedPassword, kMaxStaffPassword);
    return false;
}

const std::string& GetStationId() { return TheSession().stationId; }
bool SetStationId(std::string_view stationId) { return Assign(TheSession().stationId, stationId, kMaxStationId); }

const std::string& GetClientVersion() { return TheSession().clientVersion; }
bool SetClientVersion(std::string_view version) {
    return Assign(TheSession().clientVersion, version, kMaxClientVersion);
}

std::string GetClientVersionMajor() {
    const std::string& version = TheSession().clientVersion;
    return version.substr(0, version.find('.'));
}

#pragma once
// The start-up step that settles where a client is installed, which profile
// it works for, which login it uses and which station it is; the profile table
// profile.dat; and the two small files that keep a login (password.dat) and
// the station id (stationid.dat) between runs, in their scrambled form.
//
// Files holding a login or the station id are created readable by their
// owner only, and a profile folder made here is private to its owner.
#include <functional>
#include <string>

namespace vorla {

// What the start-up needs of the user; the application shell provides it.
struct EnvironmentPrompts {
    // The profile prompt dialog of the application shell: caption, prompt, the
    // name to edit and its maximum length; false when the user cancelled (also
    // when no prompt is set).
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& name,
                       std::size_t maxLength)>
        askProfile;
    // A plain message box with an OK button and no owner (the window layer's
    // message box unless set).
    std::function<void(const std::string& text, const std::string& caption)> showMessage;
};
void SetEnvironmentPrompts(EnvironmentPrompts prompts);

inline constexpr const char* kProfileCaption = "VORLA Profile";

// 1 when start-up may go on, 0 when the user cancelled the choice of a
// profile. The executable path is cut at its last separator.
int InitClientEnvironment(int programKind, std::string& executablePath);
// 1 when a profile directory is set, 0 when the user cancelled.
int SelectProfile();
// Profile name and directory from profile.dat; the directory stays empty on failure.
void LoadProfile();
// Adds or replaces the profile's line in profile.dat below the install root;
// false when the name or file cannot take it.
bool SaveProfileEntry(const std::string& name, const std::string& directory);
// Working directory, install root two levels up, the "default" profile; no dialog.
void SetDefaultEnvironment();
int IsCurrentProfile(const std::string& name);

void LoadKerberosLogin();
void LoadStoredLogin();
void SaveStoredLogin();
void LoadStationId();
// Writes the station id (removes its file for an empty one); false when that failed.
bool SaveStationId();

// Keeps the profile's settings of the HTML printing program; always 1.
int RefreshHtmlPrintCopy();
// [Print] NewPrintType of vorlacom.ini, for every reader: the new print type is on unless
// the value is exactly "N" or "n" (a value of more than one character counts as unset).
bool ReadNewPrintType();

// The files of the current profile.
std::string StoredLoginPath();
std::string StationIdPath();

}  // namespace vorla

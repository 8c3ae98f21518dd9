#pragma once
// Paths in the installation tree and the profile tree, and the ini settings
// read from and written to them. Every settings file lies in the tab folder
// below a root and is looked for on the profile side before the installation
// side. Nothing is cached: every read opens the file again.
//
// Places, as the readers report them:
//   1 <profile>/<program>/tab/<program ini>   5 <profile>/<program>/tab/GuiSys.ini
//   2 <profile>/vorlacom/tab/vorlacom.ini     6 <profile>/vorlacom/tab/GuiSys.ini
//   3 <root>/<program>/tab/<program ini>      7 <root>/<program>/tab/GuiSys.ini
//   4 <root>/vorlacom/tab/vorlacom.ini        8 <root>/vorlacom/tab/GuiSys.ini
// Places 1, 2, 5 and 6 are the profile side; writers write there only.
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/SessionValues.h"

// PathKind: the four roots of a path.
inline constexpr int kPathProfileProgram = 1;  // <profile directory>/<program directory>
inline constexpr int kPathProfileCommon = 2;   // <profile directory>/vorlacom
inline constexpr int kPathProgram = 3;         // <install root>/<program directory>
inline constexpr int kPathCommon = 4;          // <install root>/vorlacom

// Up to nine parts appended to a root, each after a separator. Parts may
// hold "\" (it becomes the native separator).
using PathParts = std::initializer_list<std::string_view>;

// The program directory, program ini, executable (below the install root,
// empty for utility programs) and program code of a program kind.
std::string GetProgramDirectory(int kind);
std::string GetProgramIniName(int kind);
std::string GetProgramExecutable(int kind);
std::string GetProgramCode(int kind);

// Path builders. Each writes the root of its path kind into `buffer` followed
// by the parts; the builders of the own program kind create every missing
// folder on the way (not the last part, normally a file name). Profile-side
// builders leave the buffer empty when there is no profile directory. With a
// path kind other than 1-4 no root is written: the parts are appended to the
// buffer's text. A result longer than kMaxBuiltPath leaves the buffer empty
// and returns false.
bool MakeClientPath(int pathKind, std::string& buffer, PathParts parts);
bool MakeProfileProgramPath(std::string& buffer, PathParts parts);
bool MakeProfileCommonPath(std::string& buffer, PathParts parts);
bool MakeProgramPath(std::string& buffer, PathParts parts);
bool MakeCommonPath(std::string& buffer, PathParts parts);
// The "For" builders take a program kind and create nothing.
bool MakeClientPathFor(int kind, int pathKind, std::string& buffer, PathParts parts);
bool MakeProfileProgramPathFor(int kind, std::string& buffer, PathParts parts);
bool MakeProgramPathFor(int kind, std::string& buffer, PathParts parts);

// The file of a settings place (1-8); empty for other places.
std::string SettingsFilePath(int place);

// Single reads: one value from one place into `destination` (at most
// size - 1 bytes). 1 when found: its length is at least `length` (exact 0) or
// exactly `length` (exact non-zero); 0 otherwise. The destination holds what
// was read either way.
int ReadIniValue(int place, std::string_view section, std::string_view key, std::string& destination, int size,
                 int length, int exact);
int ReadGuiSysValue(int place, std::string_view section, std::string_view key, std::string& destination, int size,
                    int length, int exact);

// Readers with fall-back: the number of the place where the value was found,
// or 0 with the default in `destination`.
int ReadProgramSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                       std::string& destination, int size, int length, int exact);  // 1, 3
int ReadCommonSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                      std::string& destination, int size, int length, int exact);  // 2, 4
int ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                std::string& destination, int size, int length, int exact);  // 1, 3, 2, 4
int ReadProgramGuiSysSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::string& destination, int size, int length, int exact);  // 5, 7
int ReadCommonGuiSysSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                            std::string& destination, int size, int length, int exact);  // 6, 8
int ReadGuiSysSetting(std::string_view section, std::string_view key, std::string_view defaultValue,
                      std::string& destination, int size, int length, int exact);  // 5, 7, 6, 8

// Writers: profile side only; non-zero on success.
int WriteProgramSetting(std::string_view section, std::string_view key, std::string_view value);  // place 1
int WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value);   // place 2
// Place 2 when ReadSetting finds the key at place 2 or 4, otherwise place 1.
int WriteSettingWhereFound(std::string_view section, std::string_view key, std::string_view value);
// target 1: place 1; 2: place 2; 0: as WriteSettingWhereFound; other: place 1.
int WriteSetting(std::string_view section, std::string_view key, std::string_view value, int target);
int WriteProgramGuiSysSetting(std::string_view section, std::string_view key, std::string_view value);  // place 5
int WriteCommonGuiSysSetting(std::string_view section, std::string_view key, std::string_view value);   // place 6
// Place 6 when ReadGuiSysSetting finds the key at place 6 or 8, otherwise place 5.
int WriteGuiSysSettingWhereFound(std::string_view section, std::string_view key, std::string_view value);
// target 5: place 5; 6: place 6; 0: as WriteGuiSysSettingWhereFound; other: place 5.
int WriteGuiSysSetting(std::string_view section, std::string_view key, std::string_view value, int target);

// A name for a temporary file in [Main] TempDir of vorlacom.ini (default a
// folder of the user's own below the system's temporary folder), whose folder
// it creates: <dir>/<ddHHMMSS>.<nnn>. Empty when there is no safe folder.
void MakeTempFileName(std::string& buffer);

// Creates every missing folder of an absolute path; 1 when all exist
// afterwards, 0 otherwise (a relative path, or a network path "//...").
int CreateDirectoryChain(std::string_view path);

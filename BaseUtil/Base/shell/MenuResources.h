#pragma once
// The menu resources of the main frame: menus whose item texts are command names
// ("EXIT", "CUSTOMIZE" ...), which the command definitions translate into the
// interface language. 100 is the frame's menu, 101 to 104 the status bar's pop-ups.
// A client registers its own frame menu under 100 (or another id) before the frame
// loads it; without one the shared frame menu serves. User-interface thread only.
#include <functional>
#include <memory>

#include <string_view>

#include "platform/win/Message.h"

namespace vorla::win {
class FrameWindow;
class Menu;
}

// Command ids of the frame's shared commands.
namespace shellcmd {
constexpr int Exit = 32768;
constexpr int PrintHistory = 32769;
constexpr int TransLog = 32775;
constexpr int ServicesHistory = 32777;
constexpr int HelpContents = 32778;
constexpr int HelpKeyword = 32779;
constexpr int HelpAbout = 32781;
constexpr int Customize = 32782;
constexpr int DelItemDefaults = 32784;
constexpr int DelCopyDefaults = 32785;
constexpr int DelOrderDefaults = 32786;
constexpr int ReportingCenter = 32788;
constexpr int FirstService = 32900;
constexpr int LastService = 33199;
constexpr int FirstLibrary = 33400;
constexpr int LastLibrary = 33599;
constexpr int FirstLanguage = 33600;
constexpr int Password = 33850;
constexpr int OverridePassword = 33851;
constexpr int ChangePassword = 33852;
constexpr int Disconnect = 33853;
constexpr int PrintConfNormal = 33854;
constexpr int PrintConfView = 33855;
constexpr int PrintConfRawXml = 33856;
constexpr int PrintConfBrowseXml = 33857;
constexpr int PrintConfBrowseHtml = 33859;
constexpr int PasswordPrivileges = 33860;
constexpr int SetStationId = 33861;
constexpr int ContextHelp = 33863;
constexpr int RunMurek = 33900;
constexpr int RunVorlaadm = 33901;
constexpr int RunCatalog = 33902;
constexpr int RunPelvo = 33903;
constexpr int RunNorrel = 33904;
constexpr int RunGlobalExit = 33905;
constexpr int VersionCheck = 33907;
constexpr int UserItem = 6101;
}  // namespace shellcmd

// A fresh copy of the menu resource; null when there is none of that id.
std::unique_ptr<vorla::win::Menu> LoadMenuResource(int id);
// Shows as a pop-up at `screen` the submenu of `frame`'s menu bar that stands where
// the menu resource `id` has the top-level entry `name` (the command name, before
// translation); the frame gets the chosen command. False when there is no such entry.
bool TrackFrameMenuPopup(vorla::win::FrameWindow& frame, int id, std::string_view name, vorla::win::Point screen);
// Registers (or replaces) the builder of a menu resource.
void RegisterMenuResource(int id, std::function<std::unique_ptr<vorla::win::Menu>()> builder);
// Adds the shared commands to a client's frame menu: the File, Services, View, Tools,
// Programs and Help pop-ups and the context-help item, as the shared frame menu has them.
void AppendSharedFrameMenu(vorla::win::Menu& menu);

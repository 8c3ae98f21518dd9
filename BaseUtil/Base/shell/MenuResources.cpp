#include "shell/MenuResources.h"

#include <map>

#include "platform/win/Frames.h"

namespace win = vorla::win;

namespace {

using Builder = std::function<std::unique_ptr<win::Menu>()>;

void AddPrintConf(win::Menu& menu) {
    menu.AppendItem(shellcmd::PrintConfNormal, "PRINT_CONF_NORMAL");
    menu.AppendItem(shellcmd::PrintConfView, "PRINT_CONF_VIEW");
    menu.AppendItem(shellcmd::PrintConfRawXml, "PRINT_CONF_RAW_XML");
    menu.AppendItem(shellcmd::PrintConfBrowseXml, "PRINT_CONF_BROWSE_XML");
    menu.AppendItem(shellcmd::PrintConfBrowseHtml, "PRINT_CONF_BROWSE_HTML");
}

std::unique_ptr<win::Menu> FrameMenu() {
    auto menu = std::make_unique<win::Menu>();
    AppendSharedFrameMenu(*menu);
    return menu;
}

std::unique_ptr<win::Menu> DisconnectMenu() {
    auto menu = std::make_unique<win::Menu>();
    menu->AppendItem(shellcmd::Disconnect, "IDR_DISCONNECT");
    return menu;
}

std::unique_ptr<win::Menu> PrintConfMenu() {
    auto menu = std::make_unique<win::Menu>();
    AddPrintConf(*menu);
    return menu;
}

std::unique_ptr<win::Menu> LoginMenu() {
    auto menu = std::make_unique<win::Menu>();
    menu->AppendItem(shellcmd::UserItem, "USER");
    menu->AppendItem(shellcmd::Password, "PASSWORD");
    menu->AppendItem(shellcmd::ChangePassword, "CHANGE_PASSWORD");
    menu->AppendItem(shellcmd::OverridePassword, "OVERRIDE_PASSWORD");
    menu->AppendItem(shellcmd::PasswordPrivileges, "PASSWORD_PRIVILEGES");
    menu->AppendItem(shellcmd::SetStationId, "SET_STATIONID");
    return menu;
}

std::unique_ptr<win::Menu> ListMenu() {
    auto menu = std::make_unique<win::Menu>();
    menu->AppendItem(0, "", win::menuflag::Grayed);
    return menu;
}

std::map<int, Builder>& Builders() {
    static std::map<int, Builder> builders{
        {100, FrameMenu}, {101, DisconnectMenu}, {102, PrintConfMenu}, {103, LoginMenu}, {104, ListMenu},
    };
    return builders;
}

}  // namespace

void AppendSharedFrameMenu(win::Menu& menu) {
    win::Menu& file = menu.AppendPopup("FILE");
    file.AppendPopup("CONNECT");
    file.AppendSeparator();
    file.AppendItem(shellcmd::Password, "PASSWORD");
    file.AppendItem(shellcmd::OverridePassword, "OVERRIDE_PASSWORD");
    file.AppendItem(shellcmd::ChangePassword, "CHANGE_PASSWORD");
    file.AppendItem(shellcmd::PasswordPrivileges, "PASSWORD_PRIVILEGES");
    file.AppendItem(shellcmd::SetStationId, "SET_STATIONID");
    file.AppendSeparator();
    AddPrintConf(file.AppendPopup("PRINT_CONF"));
    file.AppendItem(shellcmd::PrintHistory, "PRINT_HISTORY");
    file.AppendSeparator();
    file.AppendItem(shellcmd::Exit, "EXIT");

    win::Menu& services = menu.AppendPopup("XML_SERVICES");
    services.AppendItem(shellcmd::ServicesHistory, "SERVICES_HISTORY");
    services.AppendSeparator();

    win::Menu& view = menu.AppendPopup("VIEW");
    view.AppendItem(shellcmd::TransLog, "TRANS_LOG");

    win::Menu& tools = menu.AppendPopup("TOOLS");
    tools.AppendItem(shellcmd::DelItemDefaults, "DEL_ITEM_DEFAULTS");
    tools.AppendItem(shellcmd::DelCopyDefaults, "DEL_COPY_DEFAULTS");
    tools.AppendItem(shellcmd::DelOrderDefaults, "DEL_ORDER_DEFAULTS");
    tools.AppendSeparator();
    tools.AppendItem(shellcmd::ReportingCenter, "REPORTING_CENTER");
    tools.AppendItem(shellcmd::VersionCheck, "VERSION_CHECK");
    tools.AppendItem(shellcmd::Customize, "CUSTOMIZE");

    win::Menu& programs = menu.AppendPopup("PROGRAMS");
    programs.AppendItem(shellcmd::RunMurek, "RUN_MUREK");
    programs.AppendItem(shellcmd::RunCatalog, "RUN_CATALOG");
    programs.AppendItem(shellcmd::RunPelvo, "RUN_PELVO");
    programs.AppendItem(shellcmd::RunNorrel, "RUN_NORREL");
    programs.AppendItem(shellcmd::RunVorlaadm, "RUN_VORLDADM");
    programs.AppendSeparator();
    programs.AppendItem(shellcmd::RunGlobalExit, "RUN_GLOB_EXIT");

    win::Menu& help = menu.AppendPopup("HELP");
    help.AppendItem(shellcmd::HelpContents, "HELP_CONTENTS");
    help.AppendItem(shellcmd::HelpKeyword, "HELP_KEYWORD");
    help.AppendSeparator();
    help.AppendItem(shellcmd::HelpAbout, "HELP_ABOUT");

    menu.AppendItem(shellcmd::ContextHelp, "CONTEXT_HELP");
}

std::unique_ptr<win::Menu> LoadMenuResource(int id) {
    auto it = Builders().find(id);
    if (it == Builders().end() || !it->second)
        return nullptr;
    return it->second();
}

bool TrackFrameMenuPopup(win::FrameWindow& frame, int id, std::string_view name, win::Point screen) {
    std::unique_ptr<win::Menu> resource = LoadMenuResource(id);
    win::Menu* live = frame.GetMenu();
    if (resource == nullptr || live == nullptr)
        return false;
    // The live bar carries the translated texts; the resource names the entries.
    for (int i = 0; i < resource->Count(); ++i) {
        if (resource->At(i)->text != name)
            continue;
        win::Menu::Item* item = live->At(i);
        if (item == nullptr || item->popup == nullptr)
            return false;
        // As a menu that opens: its commands take the states their rules give now.
        frame.UpdateCommandStates();
        win::TrackPopupMenu(*item->popup, frame, screen, false);
        return true;
    }
    return false;
}

void RegisterMenuResource(int id, std::function<std::unique_ptr<win::Menu>()> builder) {
    Builders()[id] = std::move(builder);
}

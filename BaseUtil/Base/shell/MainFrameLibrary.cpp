// The library menu, the switch between libraries and the connection texts of the
// status bar and the title.
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "shell/AMDIMainFrame.h"
#include "forms/BidiText.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;

namespace {

// Ties the library list of the menu, the current library and the connection texts together. A menu
// command becomes an index into the router's PerLibraryCodes, the code found there travels in a
// message to the frame, and OnSelectLibrary announces the change and reloads the menus that depend
// on it. OnLibraryStatus turns a code, or the remembered currentLibrary_, into the texts of the
// status bar and the title. Menu ids, the status bar's library index and the router's list share
// one numbering, so an id is FirstLibrary plus the position in that list.
constexpr std::string_view kServerOnly = "s";

// The library list's pop-up is empty or holds library commands only; a frame whose
// first pop-up holds other commands (the program switch) has no library list there.
bool HoldsOnlyLibraries(const win::Menu& popup) {
    for (int i = 0; i < popup.Count(); ++i) {
        const win::Menu::Item* item = popup.At(i);
        // One nested pop-up or one id outside the library range rules out the whole pop-up; null
        // items are passed over.
        if (item != nullptr && (item->popup || item->id < shellcmd::FirstLibrary || item->id > shellcmd::LastLibrary))
            return false;
    }
    return true;
}

// Finds the library list by place, not by text: the first pop-up nested in the menu bar's first
// pop-up. The search ends at that nested pop-up even if it is rejected, and the pointer returned
// still belongs to the menu.
win::Menu* ConnectPopup(win::Menu* menu) {
    if (!menu || menu->Count() == 0)
        return nullptr;
    win::Menu::Item* first = menu->At(0);
    if (!first || !first->popup)
        return nullptr;
    for (int i = 0; i < first->popup->Count(); ++i) {
        win::Menu::Item* item = first->popup->At(i);
        if (item && item->popup)
            return HoldsOnlyLibraries(*item->popup) ? item->popup.get() : nullptr;
    }
    return nullptr;
}

// The position of a named pop-up in the frame's menu resource.
int PopupPosition(int menuResource, const std::string& name) {
    // The name is compared with the untranslated resource, because the live menu carries
    // translated texts. The position fits the live bar only while both keep the same order.
    auto resource = LoadMenuResource(menuResource);
    if (!resource)
        return -1;
    for (int i = 0; i < resource->Count(); ++i) {
        const win::Menu::Item* item = resource->At(i);
        if (item && item->popup && item->text == name)
            return i;
    }
    return -1;
}

}  // namespace

win::LResult AMDIMainFrame::OnSelectLibraryMessage(win::WParam, win::LParam lParam) {
    // A null pointer becomes an empty code, which OnSelectLibrary answers with 0 before it does
    // anything.
    const char* code = reinterpret_cast<const char*>(lParam);
    return OnSelectLibrary(code ? code : "");
}

int AMDIMainFrame::OnSelectLibrary(const std::string& code) {
    if (code.empty())
        return 0;
    int rc = 0;
    {
        // The busy state ends with this block, before the menus are reloaded.
        BusyScope busy(*this);
        rc = SelectLibrary(code);
        // -1 stops the announcement, while 0 still announces the change but returns before the
        // menus are reloaded. Only a positive result does both.
        if (rc != -1) {
            // The messages carry a bare pointer and the parameter refers to the caller's string,
            // so a copy keeps the characters unchanged while the handlers run.
            const std::string changed = code;
            Send(win::msg::LibraryChanged, reinterpret_cast<win::WParam>(changed.c_str()), 0);
            SendToDescendants(win::msg::LibraryChanged, reinterpret_cast<win::WParam>(changed.c_str()), 0);
            RefreshCommandStatesLater();
        }
    }
    if (rc <= 0)
        return rc;
    ReloadServicesMenu();
    ImportPrintTemplates();
    return rc;
}

win::LResult AMDIMainFrame::OnLibraryStatusMessage(win::WParam wParam, win::LParam lParam) {
    const char* code = reinterpret_cast<const char*>(lParam);
    std::string text = code ? code : "";
    return OnLibraryStatus(static_cast<int>(wParam), code ? &text : nullptr);
}

int AMDIMainFrame::OnLibraryStatus(int mode, const std::string* libraryCode) {
    if (!statusBar_ || !statusBar_->IsWindow())
        return 0;
    vorla::TextTable* texts = vorla::GetTextTable();
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    // Mode 1 shows the remembered library again and ignores the argument; the language change uses
    // it to redraw the texts.
    std::string code = mode == 1 ? currentLibrary_ : (libraryCode ? *libraryCode : std::string());
    // Only the part before the first comma counts: "ABC,X" gives "ABC". Without a comma, find
    // returns npos and the whole code stays.
    code = code.substr(0, code.find(','));
    std::string name, server;
    if (router) {
        router->FindLibraryName(code, name);
        router->FindServer(code, server);
    }
    auto statusText = [&](std::string_view key, std::string_view signature, const vorla::MessageArgs& args) {
        // Without a text table the key itself is shown.
        if (!texts)
            return std::string(key);
        std::string format = texts->GetStatusBarText(key, signature);
        return vorla::FormatWithArgs(format, args, 1000);
    };
    const bool override = GetOverrideFlag();
    const std::string& user = GetStaffUser();
    if (!code.empty()) {
        // Only mode 0 changes the remembered library; other modes show a code without recording
        // it.
        if (mode == 0)
            currentLibrary_ = code;
        std::string libraryText = statusText("CONNECTED_TO_LIBRARY", "s s", {name, code});
        std::string profileUser =
            statusText(override ? "CONNECTED_PROFILE_USER_OVERRIDE" : "CONNECTED_PROFILE_USER", "s s",
                       {GetProfileName(), user});
        std::string userText =
            statusText(override ? "CONNECTED_USER_OVERRIDE" : "CONNECTED_USER", "s", {user});
        std::string connection;
        if (texts) {
            // The unfilled format is examined first, so a server name cannot be mistaken for the
            // marker text.
            connection = texts->GetStatusBarText("CONNECTED", "s s s");
            if (connection.find("Format of message") != std::string::npos)
                // A table entry made for the server alone (other languages' tables may be).
                connection =
                    vorla::FormatWithArgs(texts->GetStatusBarText("CONNECTED", kServerOnly), {server}, 1000);
            else {
                connection = vorla::FormatWithArgs(connection, {server, librarySessionText_, ""}, 1000);
                // Everything from the first bracket on is dropped, so "Server (x)" becomes "Server
                // " and the loop below removes the space left over.
                connection = connection.substr(0, connection.find('('));
            }
        }
        while (!connection.empty() && connection.back() == ' ') connection.pop_back();
        // The pointers sent here lead into local strings, which last until this method returns.
        statusBar_->Send(win::msg::LibraryStatus, 1, reinterpret_cast<win::LParam>(connection.c_str()));
        statusBar_->Send(win::msg::LoginStatus, override ? 0 : 1,
                         reinterpret_cast<win::LParam>(profileUser.c_str()));
        statusBar_->Send(win::msg::LibraryText, 1, reinterpret_cast<win::LParam>(libraryText.c_str()));
        // The index stays -1 for a code missing from the router's list, and OnUpdateLibraryCommand
        // then checks no item.
        int index = -1;
        if (router) {
            const auto& codes = router->PerLibraryCodes();
            for (std::size_t i = 0; i < codes.size(); ++i) {
                if (codes[i] == code)
                    index = static_cast<int>(i);
            }
        }
        statusBar_->SetConnected(true);
        statusBar_->SetCurrentLibraryIndex(index);
        UpdateTitle(&libraryText, &connection, &userText);
    } else {
        // Forgetting the code makes a later call with mode 1 show the unconnected texts as well.
        currentLibrary_.clear();
        std::string text = statusText("NOT_CONNECTED_TO_LIBRARY", "", {});
        std::string profileUser = statusText("CONNECTED_PROFILE_USER", "s s", {GetProfileName(), user});
        statusBar_->Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>(text.c_str()));
        statusBar_->Send(win::msg::LoginStatus, 1, reinterpret_cast<win::LParam>(profileUser.c_str()));
        statusBar_->Send(win::msg::LibraryText, 1, reinterpret_cast<win::LParam>(text.c_str()));
        UpdateTitle(&text, nullptr, nullptr);
        DisableServicesMenu();
    }
    if (!AnyOtherClientRunning()) {
        std::string queue;
        // The file is created empty only when it is absent: opening an existing one this way would
        // truncate it.
        if (MakeCommonPath(queue, {"bin", "TolmerLabel.dat"}) && !std::filesystem::exists(queue))
            std::ofstream(queue, std::ios::binary);
    }
    return 1;
}

void AMDIMainFrame::RebuildLibraryMenu() {
    win::Menu* connect = ConnectPopup(GetMenu());
    if (!connect)
        return;
    // Without libraries the pop-up stays empty, which HoldsOnlyLibraries still accepts, so a later
    // rebuild finds it again.
    connect->Clear();
    if (!FillLibraryMenu(*connect))
        return;
    // The library connected to is marked with the status bar's connected picture in place
    // of the check mark, when the bar has that picture.
    const std::string picture = statusBar_ ? statusBar_->ConnectionImagePath() : std::string();
    if (!picture.empty())
        for (int i = 0; i < connect->Count(); ++i)
            if (const win::Menu::Item* item = connect->At(i))
                connect->SetItemCheckImage(item->id, picture);
    RefreshMenu();
}

int AMDIMainFrame::FillLibraryMenu(win::Menu& menu) {
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (!router || router->PerLibraryCodes().empty())
        return 0;
    const auto& codes = router->PerLibraryCodes();
    // The bound is inclusive, so the last id handed out is at most LastLibrary.
    for (std::size_t i = 0;
         i < codes.size() && i <= static_cast<std::size_t>(shellcmd::LastLibrary - shellcmd::FirstLibrary);
         ++i) {
        std::string name;
        // A code without a name is left out but keeps its number. If the second of three has none,
        // the ids are FirstLibrary and FirstLibrary + 2, and OnLibraryCommand still finds the
        // right codes.
        if (router->FindLibraryName(codes[i], name))
            menu.AppendItem(shellcmd::FirstLibrary + static_cast<int>(i), name);
    }
    FitMenuToScreen(menu, 19, 1040);
    return 1;
}

void AMDIMainFrame::OnUpdateLibraryCommand(win::CommandState& state) {
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    state.Enable(router && !router->PerLibraryCodes().empty());
    // The index must be tested for -1 first, or the sum would name the id just below the library
    // range.
    state.SetCheck(statusBar_ && statusBar_->IsConnected() && statusBar_->CurrentLibraryIndex() >= 0 &&
                   state.id == shellcmd::FirstLibrary + statusBar_->CurrentLibraryIndex());
}

void AMDIMainFrame::OnLibraryCommand(int id) {
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    // An id below FirstLibrary wraps to a huge unsigned value, so the one upper bound test rejects
    // it too.
    const std::size_t index = static_cast<std::size_t>(id - shellcmd::FirstLibrary);
    if (!router || index >= router->PerLibraryCodes().size())
        return;
    // A copy, so that the pointer sent stays valid if the selection changes the router's list.
    const std::string code = router->PerLibraryCodes()[index];
    if (Send(win::msg::SelectLibrary, 0, reinterpret_cast<win::LParam>(code.c_str())) != -1 && statusBar_) {
        statusBar_->SetCurrentLibraryIndex(static_cast<int>(index));
        statusBar_->SetConnected(true);
    }
}

void AMDIMainFrame::OnDisconnect() {
    // An open override dialog is told to close before the library is disconnected.
    if (overrideDialog_ && overrideDialog_->IsWindow())
        overrideDialog_->Send(win::msg::Close, 0, 0);
    DisconnectLibrary();
    if (statusBar_)
        statusBar_->SetConnected(false);
}

void AMDIMainFrame::DisableServicesMenu() {
    const int position = PopupPosition(menuResource_, "XML_SERVICES");
    win::Menu* menu = GetMenu();
    if (position < 0 || !menu || !menu->At(position))
        return;
    // The flag is set directly on the item, so the menu has to be refreshed afterwards for it to
    // show.
    menu->At(position)->flags |= win::menuflag::Grayed;
    RefreshMenu();
}

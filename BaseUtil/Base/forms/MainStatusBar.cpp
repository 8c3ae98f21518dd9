/*
 * Builds a frame's status bar from a fixed table of panes and lays a small icon window over most
 * of them, with a tool tip for each icon. Messages from the frame change the stored tips, the
 * pictures and the reading direction; clicks go the other way, as commands or menu choices sent to
 * the main window. Tips are kept by pane id and copied to the tool tip windows whenever they
 * change. CreateMainBar has to succeed before the bar is of use, because the icons, the busy
 * indicator and the listeners are made there. The destructor takes back what was registered
 * globally.
 */
#include "forms/MainStatusBar.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numeric>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FrameServices.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"
#include "commands/CommandDefs.h"
#include "commands/HelpTopics.h"

namespace win = vorla::win;

namespace {

// Not an owner: whoever made the bar keeps it alive. The bar's destructor sets this to null if it
// still points there.
MainStatusBar* g_bar = nullptr;

// A language's menu id is this base plus its index in the language list: index 2 gives 33602, and
// RunPaneMenu subtracts the base again.
constexpr int kLanguageCommandBase = 33600;
// The added number is the library's position in the router's code list, not its line in the menu.
constexpr int kLibraryCommandBase = 33400;
// Both ends belong to the range. A pane whose id lies in it is a program switch: a left click
// sends the id itself as the command, and a right click opens no menu.
constexpr int kFirstSwitch = 33900;
constexpr int kLastSwitch = 33905;
constexpr unsigned kF1Timer = 1;
// Milliseconds between two looks at the F1 key while a menu item is highlighted.
constexpr unsigned kF1Period = 50;

// One row per pane. PaneAt takes an index counted on the bar and looks up the id in this table, so
// the bar's panes must keep the table's order and number.
struct PaneSpec {
    int id;
    int width;
    bool stretch;
    bool noBorders;
};

// The 14 panes in order (the print pane is narrowed to nothing in the administration client).
constexpr PaneSpec kPanes[] = {
    {MainStatusBar::kConnectionPane, 18, false, false},
    {MainStatusBar::kBusyPane, 48, false, false},
    {MainStatusBar::kMessagePane, 0, true, false},
    {vorla::kCommandRunMurek, 18, false, true},
    {vorla::kCommandRunCatalog, 18, false, true},
    {vorla::kCommandRunPelvo, 18, false, true},
    {vorla::kCommandRunNorrel, 18, false, true},
    {vorla::kCommandRunVorlaadm, 18, false, true},
    {0, 0, false, false},
    {MainStatusBar::kUserPane, 18, false, true},
    {MainStatusBar::kLanguagePane, 18, false, true},
    {MainStatusBar::kLibraryPane, 18, false, true},
    {MainStatusBar::kPrintPane, 25, false, false},
    {vorla::kCommandRunGlobalExit, 18, false, true},
};

// Switch icons and the window.dat sections of their tips.
struct SwitchSpec {
    int id;
    int image;
    const char* section;
};
constexpr SwitchSpec kSwitches[] = {
    {vorla::kCommandRunMurek, 206, "Acquisition"}, {vorla::kCommandRunVorlaadm, 201, "Vorlaadm"},
    {vorla::kCommandRunCatalog, 203, "Catalog"},   {vorla::kCommandRunPelvo, 207, "Circulation"},
    {vorla::kCommandRunNorrel, 211, "Norrel"},     {vorla::kCommandRunGlobalExit, 1030, "Exit"},
};

// Lower case for sorting only. It works byte by byte, and the unsigned char matters: tolower is
// undefined for negative values, which a plain char above 127 may be.
std::string LowerCopy(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

MainStatusBar* GetMainStatusBar() {
    return g_bar;
}
void SetMainStatusBar(MainStatusBar* bar) {
    g_bar = bar;
}

std::string ShellImagePath(int number) {
    std::string path;
    MakeCommonPath(path, {"Bmp", std::to_string(number) + ".png"});
    return path;
}

// A failure does not end the loop, so one missing picture does not keep the others from loading.
// Pictures already known are skipped, so a second call tries just those that failed.
bool LoadShellImages(std::initializer_list<int> ids) {
    bool all = true;
    for (int id : ids) {
        if (win::HasImage(id))
            continue;
        std::string path;
        if (!MakeCommonPath(path, {"Bmp", "Images", std::to_string(id) + ".png"}) || !win::AddImageFile(id, path))
            all = false;
    }
    return all;
}

// Makes no window yet; CreateMainBar does that.
MainStatusBar::MainStatusBar(MainStatusBarLinks links) : links_(std::move(links)) {}

MainStatusBar::~MainStatusBar() {
    if (g_bar == this)
        g_bar = nullptr;
    // The listener holds a pointer to this bar and must not outlive it. The flag keeps a bar whose
    // creation stopped early from removing a listener that it did not set.
    if (hearsReachability_)
        vorla::SetServerReachabilityListener({});
    // The global pointer does not own the indicator, which goes away with this bar. It is cleared
    // only if it is still this bar's, so another one registered since stays.
    if (busy_ && vorla::GetBusyIndicator() == busy_.get())
        vorla::SetBusyIndicator(nullptr);
}

const win::MessageMap& MainStatusBar::ClassMessageMap() {
    static const win::MessageMap map{
        &win::StatusBar::ClassMessageMap(),
        {
            win::MapMessage(win::msg::LibraryStatus, &MainStatusBar::OnConnection),
            win::MapMessage(win::msg::LoginStatus, &MainStatusBar::OnLogin),
            win::MapMessage(win::msg::LibraryText, &MainStatusBar::OnLibraryText),
            win::MapMessage(win::msg::LanguageChanged, &MainStatusBar::OnLanguage),
            win::MapMessage(win::msg::Size, &MainStatusBar::OnSize),
            win::MapMessage(win::msg::LButtonUp, &MainStatusBar::OnLButtonUp),
            win::MapMessage(win::msg::RButtonUp, &MainStatusBar::OnRButtonUp),
            win::MapMessage(win::msg::SetText, &MainStatusBar::OnSetText),
            win::MapMessage(win::msg::Timer, &MainStatusBar::OnTimer),
        }};
    return map;
}

// The order counts: the program kind comes first because later steps branch on it, and the panes
// come before the icons, which need their index and rectangle. On false the bar may be partly
// built; the destructor copes with that.
bool MainStatusBar::CreateMainBar(win::FrameWindow& frame) {
    adminClient_ = GetProgramKind() == kProgramAdministration;
    if (!CreateBar(frame))
        return false;
    std::vector<Pane> panes;
    for (const PaneSpec& spec : kPanes) {
        Pane pane;
        pane.id = spec.id;
        pane.width = spec.width;
        pane.stretch = spec.stretch;
        pane.noBorders = spec.noBorders;
        // The pane is narrowed, not left out, so that the indexes of the panes after it still
        // match kPanes.
        if (spec.id == kPrintPane && adminClient_) {
            pane.width = 0;
            pane.noBorders = true;
        }
        panes.push_back(pane);
    }
    SetPanes(std::move(panes));

    busy_ = std::make_unique<vorla::BusyIndicator>();
    if (!busy_->Create(vorla::kBusyWidth, vorla::kBusyHeight, this))
        return false;
    // The wait's text stands in the message pane while the wait lasts; what the pane said
    // before (where a printout went ...) comes back after it.
    busy_->SetMessagePane([this](const std::string* text) {
        if (text != nullptr) {
            // Only the first text of a wait saves the pane. With "Saved" in the pane, then
            // "Waiting 1", "Waiting 2" and null, the pane ends with "Saved"; saving each time
            // would bring back "Waiting 1".
            if (!waitShown_)
                beforeWait_ = PaneText(CommandToIndex(kMessagePane));
            waitShown_ = true;
            SetStatusText(*text);
        } else if (waitShown_) {
            // Null ends the wait. Without a wait text before it, null changes nothing.
            waitShown_ = false;
            SetStatusText(beforeWait_);
        }
    });
    vorla::SetBusyIndicator(busy_.get());

    // After the first failure the && skips the remaining icons, and the method gives up below.
    bool made = MakeIcon(kConnectionPane, kNotConnectedImage);
    for (const SwitchSpec& s : kSwitches) made = made && MakeIcon(s.id, s.image);
    made = made && MakeIcon(kUserPane, 210) && MakeIcon(kLanguagePane, 208) && MakeIcon(kLibraryPane, 209);
    if (!adminClient_)
        made = made && MakeIcon(kPrintPane, 216);
    if (!made)
        return false;
    // Fills the stored tips before the tool tip exists; ShowTips returns early here, and the
    // AddTool loop below picks the texts up.
    RenewSwitchTips();
    paneTips_.Create(*this, true);
    paneTips_.SetMaxTipWidth(win::WorkAreaRect().Width());
    paneTips_.Activate(true);
    for (auto& [id, icon] : icons_) paneTips_.AddTool(*icon, ShownTip(id), id);
    vorla::SetServerReachabilityListener([this](bool reachable) { SetServerReachable(reachable); });
    hearsReachability_ = true;
    frame.SetStatusBar(this);
    // The icons were made at the full pane rectangles and the busy indicator has had no place yet;
    // this sets both.
    PlacePaneWindows();
    return true;
}

// The pane must already exist, as a negative index means failure. Both maps get their entry only
// after the window was created, so an id in icons_ has a window. The pane id also serves as the
// window's control id.
bool MainStatusBar::MakeIcon(int paneId, int image) {
    auto icon = std::make_unique<win::Static>();
    if (CommandToIndex(paneId) < 0 ||
        !icon->Create(
            "static", "",
            win::style::Child | win::style::Visible | win::style::StaticIcon | win::style::StaticCenterImage,
            PaneRect(CommandToIndex(paneId)), this, paneId)) {
        return false;
    }
    icon->SetImageFile(ShellImagePath(image));
    iconImages_[paneId] = image;
    icons_[paneId] = std::move(icon);
    return true;
}

// A pane without an icon is ignored, so a status message may come before the icons are made. The
// file is set again only when the number differs.
void MainStatusBar::SetIcon(int paneId, int image) {
    auto it = icons_.find(paneId);
    if (it == icons_.end())
        return;
    if (iconImages_[paneId] != image)
        it->second->SetImageFile(ShellImagePath(image));
    iconImages_[paneId] = image;
}

std::string MainStatusBar::ConnectionImagePath() const {
    std::string path = ShellImagePath(kConnectedImage);
    // With the error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

int MainStatusBar::PaneIcon(int paneId) const {
    auto it = iconImages_.find(paneId);
    return it == iconImages_.end() ? 0 : it->second;
}

// Must run after whatever moves the panes or turns the direction, since the icons and the busy
// indicator are separate windows over the bar.
void MainStatusBar::PlacePaneWindows() {
    for (auto& [id, icon] : icons_) {
        win::Rect r = PaneRect(CommandToIndex(id));
        // These are the two icon panes that have borders; their icons stay one pixel off the top
        // and bottom.
        if (id == kConnectionPane || id == kPrintPane) {
            r.top += 1;
            r.bottom -= 1;
        }
        icon->Move(r);
    }
    if (busy_ && busy_->IsWindow()) {
        win::Rect r = PaneRect(CommandToIndex(kBusyPane));
        // The indicator keeps three pixels from the edge where reading starts. For a pane from 20
        // to 68 its left edge is 23, or right to left its right edge is 65.
        if (direction_ == 'R')
            busy_->Move({r.right - 3 - vorla::kBusyWidth, r.top + 1, r.right - 3, r.bottom - 1});
        else
            busy_->Move({r.left + 3, r.top + 1, r.left + 3 + vorla::kBusyWidth, r.bottom - 1});
    }
}

win::LResult MainStatusBar::OnSize(win::WParam, win::LParam) {
    // The base handles the new size first; the pane rectangles are read after it.
    Default();
    PlacePaneWindows();
    return 0;
}

// The limit counts bytes: a text of 1200 keeps its first 999.
std::string MainStatusBar::Cut(std::string text) {
    if (text.size() > kMaxTip)
        text.resize(kMaxTip);
    return text;
}

// wParam 1 means connected, and other values mean not. lParam points to the tip text or is null
// for an empty tip; the text is copied, so the sender's buffer is needed only during the call.
win::LResult MainStatusBar::OnConnection(win::WParam wParam, win::LParam lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    tips_[kConnectionPane] = Cut(text ? text : "");
    ShowTips();
    connected_ = wParam == 1;
    // Two facts from different senders decide the picture, and either may change first: the
    // connected image needs both.
    SetIcon(kConnectionPane, connected_ && serverReachable_ ? kConnectedImage : kNotConnectedImage);
    return 0;
}

void MainStatusBar::SetServerReachable(bool reachable) {
    serverReachable_ = reachable;
    SetIcon(kConnectionPane, connected_ && serverReachable_ ? kConnectedImage : kNotConnectedImage);
}

// wParam 1 shows image 210, the one the icon starts with; other values show 217. The text stored
// here also becomes the first line of the user pane's menu.
win::LResult MainStatusBar::OnLogin(win::WParam wParam, win::LParam lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    tips_[kUserPane] = Cut(text ? text : "");
    ShowTips();
    SetIcon(kUserPane, wParam == 1 ? 210 : 217);
    return 0;
}

// Changes the tip only. The library checked in the menu comes from SetCurrentLibraryIndex.
win::LResult MainStatusBar::OnLibraryText(win::WParam, win::LParam lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    tips_[kLibraryPane] = Cut(text ? text : "");
    ShowTips();
    return 0;
}

win::LResult MainStatusBar::OnLanguage(win::WParam, win::LParam lParam) {
    // Right to left the bar is mirrored as the frame is: its first pane at the right edge.
    direction_ = static_cast<char>(lParam) == 'R' ? 'R' : 'L';
    constexpr std::uint32_t kRtl = win::style::ExRight | win::style::ExRtlReading;
    direction_ == 'R' ? ModifyStyleEx(0, kRtl) : ModifyStyleEx(kRtl, 0);
    PlacePaneWindows();
    Invalidate();
    // The tips come from text tables, so they are fetched again after a change of language. This
    // also refreshes the language pane's tip, which is read from the language list.
    RenewSwitchTips();
    return 0;
}

void MainStatusBar::RenewSwitchTips() {
    vorla::TextTable* texts = vorla::GetTextTable();
    // Without a text table the former tips stay.
    if (!texts)
        return;
    for (const SwitchSpec& s : kSwitches)
        tips_[s.id] = Cut(texts->GetControlText(s.section, "Switch", "Title", ""));
    if (!adminClient_)
        tips_[kPrintPane] = Cut(texts->GetStatusBarText("PRINT_CONFIG", ""));
    ShowTips();
}

// Does nothing until CreateMainBar has made the tool tip; texts that arrive earlier wait in tips_.
void MainStatusBar::ShowTips() {
    if (!paneTips_.IsCreated())
        return;
    for (auto& [id, icon] : icons_) paneTips_.UpdateTipText(ShownTip(id), *icon, id);
}

std::string MainStatusBar::ShownTip(int paneId) const {
    // A menu text's access-key mark ("&Cataloguing") is not read in a tip; "&&" is one "&".
    const std::string text = ToolTipText(paneId);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps over the mark and copies the next character whatever it is: "&Print" gives "Print"
        // and "A && B" gives "A & B".
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

// The language's name is asked for at each call and not kept in tips_, so it follows the list's
// current language.
std::string MainStatusBar::ToolTipText(int paneId) const {
    if (paneId == kLanguagePane) {
        const LanguageList* languages = GetLanguageList();
        return languages ? languages->GetCurrentName() : std::string();
    }
    if (paneId == kPrintPane && adminClient_)
        return std::string();
    auto it = tips_.find(paneId);
    return it == tips_.end() ? std::string() : it->second;
}

void MainStatusBar::SetStatusText(const std::string& text) {
    int index = CommandToIndex(kMessagePane);
    SetPaneText(index, text);
}

// A key without a hint, or missing definitions, also clears the pane, so the hint of the previous
// item does not stay.
void MainStatusBar::ShowHint(const std::string& key) {
    if (key.empty()) {
        SetStatusText(std::string());
        return;
    }
    CommandDefs* defs = GetCommandDefs();
    std::optional<std::string> hint = defs ? defs->GetText(kDefinitionHint, key) : std::nullopt;
    SetStatusText(hint.value_or(std::string()));
}

// The window text is taken as a hint key, not as words to show; literal text goes through
// SetStatusText. The base does not see the message, and 1 reports success.
win::LResult MainStatusBar::OnSetText(win::WParam, win::LParam lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    ShowHint(text ? text : "");
    return 1;
}

void MainStatusBar::OnMenuItemHighlighted(const std::string& commandName) {
    ShowHint(commandName);
    helpTopic_ = commandName;
    // Setting a timer that already runs restarts it, so moving from item to item keeps one timer.
    SetTimer(kF1Timer, kF1Period);
}

// The topic itself stays in helpTopic_; with the timer gone, F1 no longer opens it.
void MainStatusBar::OnMenuClosed() {
    KillTimer(kF1Timer);
    ShowHint(std::string());
}

win::LResult MainStatusBar::OnTimer(win::WParam id, win::LParam) {
    if (id != kF1Timer)
        return Default();
    // The high bit says that the key is down now. The timer is stopped before help opens, so a key
    // held down opens it once; the next highlighted item starts the timer again.
    if ((win::GetKeyState(win::vk::F1) & 0x8000) != 0) {
        KillTimer(kF1Timer);
        if (!helpTopic_.empty())
            ShowHelpTopic(helpTopic_);
    }
    return 0;
}

// Gives 0 for the blank pane in the table and -1 for a point outside the panes; callers must
// expect both.
int MainStatusBar::PaneAt(win::Point p) const {
    for (int i = 0; i < PaneCount(); ++i) {
        if (PaneRect(i).Contains(p))
            return kPanes[i].id;
    }
    return -1;
}

win::LResult MainStatusBar::OnLButtonUp(win::WParam, win::LParam lParam) {
    // The casts to short keep the sign: a low word of 0xFFFB is -5, not 65531.
    int pane = PaneAt({static_cast<short>(win::LowWord(static_cast<std::uintptr_t>(lParam))),
                       static_cast<short>(win::HighWord(static_cast<std::uintptr_t>(lParam)))});
    if (pane >= kFirstSwitch && pane <= kLastSwitch) {
        if (win::Window* main = win::MainWindow())
            main->Send(win::msg::Command, win::MakeWParam(static_cast<unsigned>(pane), 0), 0);
        return 0;
    }
    return Default();
}

std::unique_ptr<win::Menu> MainStatusBar::BuildPaneMenu(int paneId) {
    auto menu = MakePaneMenu(paneId);
    // Right-aligned at the pane's right edge, opening upwards from the pane's top.
    if (menu)
        menu->SetAnchor(win::Menu::Anchor::BottomRight);
    return menu;
}

// Null means that the pane has no menu now. Without the loadMenu link this holds for every pane,
// even those whose menus are built here.
std::unique_ptr<win::Menu> MainStatusBar::MakePaneMenu(int paneId) {
    if (!links_.loadMenu)
        return nullptr;
    CommandDefs* defs = GetCommandDefs();
    // Menus from resources carry command names as item texts, which this replaces; without
    // definitions the names stay.
    auto translate = [defs](win::Menu& menu) {
        if (defs)
            defs->TranslateMenu(menu, nullptr);
    };
    const std::string library = FrameCurrentLibrary();
    switch (paneId) {
        case kConnectionPane: {
            // This menu exists only in the circulation client, and only while connected.
            if (GetProgramKind() != kProgramCirculation || !connected_)
                return nullptr;
            auto menu = links_.loadMenu(101);
            if (menu)
                translate(*menu);
            return menu;
        }
        case kUserPane: {
            auto menu = links_.loadMenu(103);
            if (!menu)
                return nullptr;
            translate(*menu);
            // Its first line names who is logged in, set off in semibold from the commands.
            if (menu->Count() > 0 && menu->At(0) != nullptr) {
                // Set after the translation, so the user's text is not taken for a command name.
                // Before the first login message the line is empty.
                menu->At(0)->text = tips_[kUserPane];
                menu->At(0)->semibold = true;
            }
            const int ids[] = {33850, 33852, 33851, 33860, 33861};
            // Starts with 33850 alone enabled. The other four open below only outside the
            // administration client and with a current library, two of them depending on the
            // encryption as well.
            for (int id : ids) menu->Enable(id, id == 33850);
            if (!adminClient_ && !library.empty()) {
                menu->Enable(33860, true);
                menu->Enable(33861, true);
                menu->Enable(33851, vorla::GetEncryptionMode() != 3);
                menu->Enable(33852, !vorla::IsKerberosEncryption());
            }
            return menu;
        }
        case kLanguagePane: {
            const LanguageList* languages = GetLanguageList();
            if (!languages)
                return nullptr;
            auto menu = std::make_unique<win::Menu>();
            // Positions are sorted instead of names, so each id keeps the list's own index. With
            // German at 0 and English at 1, English comes first but has the id 33601. Equal names
            // keep their list order.
            std::vector<int> order(static_cast<std::size_t>(languages->GetCount()));
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return LowerCopy(languages->GetName(a)) < LowerCopy(languages->GetName(b));
            });
            for (int index : order) {
                menu->AppendItem(kLanguageCommandBase + index, languages->GetName(index),
                                 index == languages->GetCurrentIndex() ? win::menuflag::Checked : 0);
            }
            return menu;
        }
        case kLibraryPane: {
            vorla::ServiceRouter* router = vorla::GetServiceRouter();
            if (adminClient_ || !router)
                return nullptr;
            auto menu = std::make_unique<win::Menu>();
            const auto& codes = router->PerLibraryCodes();
            for (std::size_t i = 0; i < codes.size(); ++i) {
                std::string name;
                // A library without a name is left out, but the numbering goes on: if the second
                // of three has none, the ids are 33400 and 33402.
                if (!router->FindLibraryName(codes[i], name))
                    continue;
                const int id = kLibraryCommandBase + static_cast<int>(i);
                menu->AppendItem(
                    id, name,
                    connected_ && currentLibrary_ == static_cast<int>(i) ? win::menuflag::Checked : 0);
            }
            return menu;
        }
        case kPrintPane: {
            if (adminClient_)
                return nullptr;
            auto menu = links_.loadMenu(102);
            if (!menu)
                return nullptr;
            translate(*menu);
            int position = links_.printPosition ? links_.printPosition() : 0;
            // A position outside the menu falls back to the first item; in an empty menu the null
            // test below skips the check mark.
            if (position < 0 || position >= menu->Count())
                position = 0;
            if (win::Menu::Item* item = menu->At(position))
                menu->Check(item->id, true);
            return menu;
        }
        default:
            return nullptr;
    }
}

void MainStatusBar::RunPaneMenu(int paneId, int command) {
    // Zero means that the menu was closed without a choice.
    if (command == 0)
        return;
    win::Window* main = win::MainWindow();
    if (!main)
        return;
    const LanguageList* languages = GetLanguageList();
    // The pane is tested as well as the number, so an id from another pane's menu is not read as a
    // language.
    if (paneId == kLanguagePane && languages != nullptr && command >= kLanguageCommandBase &&
        command < kLanguageCommandBase + languages->GetCount()) {
        const int index = command - kLanguageCommandBase;
        // Send waits for the frame's answer. On 0 the frame did not take the language, and the tip
        // keeps the old name.
        const win::LResult accepted = main->Send(win::msg::LanguageChanged, static_cast<win::WParam>(index),
                                                 static_cast<win::LParam>(languages->GetDirection(index)));
        // Once the frame took the language, its icon names it.
        auto icon = icons_.find(kLanguagePane);
        if (accepted != 0 && icon != icons_.end() && paneTips_.IsCreated())
            paneTips_.UpdateTipText(languages->GetName(index), *icon->second, kLanguagePane);
        return;
    }
    main->Send(win::msg::Command, win::MakeWParam(static_cast<unsigned>(command), 0), 0);
}

win::LResult MainStatusBar::OnRButtonUp(win::WParam, win::LParam lParam) {
    win::Point p{static_cast<short>(win::LowWord(static_cast<std::uintptr_t>(lParam))),
                 static_cast<short>(win::HighWord(static_cast<std::uintptr_t>(lParam)))};
    int pane = PaneAt(p);
    // These panes have no menu, so the base gets the click. The last test covers both the blank
    // pane and a point outside the panes.
    if (pane == kMessagePane || pane == kBusyPane || (pane >= kFirstSwitch && pane <= kLastSwitch) ||
        pane <= 0)
        return Default();
    auto menu = BuildPaneMenu(pane);
    // A pane that could have a menu but has none now uses up the click.
    if (!menu || menu->Count() == 0)
        return 0;
    win::Rect r = PaneRect(CommandToIndex(pane));
    // The choice comes back as the result, so RunPaneMenu can act on it together with the pane it
    // belongs to.
    int command = win::TrackPopupMenu(*menu, *this, ClientToScreen({r.right, r.top}), true);
    RunPaneMenu(pane, command);
    return 0;
}

// The base has the first word; what it leaves goes to the main window with code 0, whose answer
// becomes the result. Without a main window the command counts as not handled.
bool MainStatusBar::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (win::StatusBar::OnCommand(id, code, control, result))
        return true;
    // Commands of the pane menus go on to the frame.
    if (win::Window* main = win::MainWindow()) {
        result = main->Send(win::msg::Command, win::MakeWParam(static_cast<unsigned>(id), 0), 0);
        return true;
    }
    return false;
}

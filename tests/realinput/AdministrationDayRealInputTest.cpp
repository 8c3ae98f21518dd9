// A day of the system librarian by real keys and clicks, in both reading directions:
// the ini report read, mail options set, a profile added, the library configuration's
// lists read from the installation and a database's description changed and kept; a
// server table got, checked out, edited in the grid and in the form, saved and checked
// in, seen again as the server keeps it; a window text changed in the language manager
// and seen in the program after a restart. Each task is checked on the screen and in
// the files or the demo database.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/fs/Files.h"
#include "realinput/RealInputSession.h"
#include "realinput/WalkSession.h"
#include "tools/demo/DemoSetup.h"

namespace {

namespace fs = std::filesystem;

class AdministrationDayRealInputTest : public vorla::test::RealInputSession,
                                       public ::testing::WithParamInterface<const char*> {
  protected:
    AdministrationDayRealInputTest() : RealInputSession("vorlaadm", "Administration") {}

    void SetUp() override {
        RealInputSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The other clients' folders of the installation, as the run command's tree has
        // them, with what the set-up writes for them.
        for (const char* program : {"pelvo", "catalog", "murek", "norrel"})
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        std::string whyNot;
        ASSERT_TRUE(vorla::demo::WriteInstallationConfiguration(root_.string(), "DEMO", whyNot)) << whyNot;
        if (std::string(GetParam()) != "rtl")
            return;
        // The interface in Arabic, on the English tables: every window right to left.
        ArabicOnEnglishTables("ARA R Arabic\n");
    }
    void Picture(const std::string& name) { Shot("adminday-" + std::string(GetParam()) + "-" + name); }
    static std::string ReadText(const fs::path& path) {
        return vorla::platform::ReadFile(path.string()).value_or("<none>");
    }
    fs::path Profile() const { return dir_.path() / "profile"; }

    // A field's text replaced by typing.
    void TypeInto(const std::string& window, int id, const std::string& text) {
        ClickInto(window, id);
        Key("ctrl+a");
        Type(text);
    }
    // A menu command by the access keys of its menu and its item; the window of that
    // type it opens, with the keyboard.
    void Open(const std::string& menu, const std::string& item, const std::string& window) {
        GiveKeyboard();
        Key(menu);
        Key(item);
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), window).empty(); })) << window << " " << BoxText(Tree())
                                                                                << Query("tree");
        // The toolkit takes a window as shown before the window manager has mapped it; a
        // click on a dialog before that goes to the frame beneath, which the dialog holds.
        const Node opened = Find(Tree(), window)[0];
        if (opened.depth == 0) {
            ASSERT_NE(WaitViewable(opened.text, /*exact=*/true), 0u) << opened.text << "\n" << Query("tree");
        }
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        EXPECT_EQ(BoxText(Tree()), "");
    }
    // A window closed by a key, or with "OK" by a click on its OK button.
    void Close(const std::string& window, const std::string& key = "Escape") {
        GiveKeyboard(Find(Tree(), window)[0].text);
        if (key == "OK") {
            const auto tree = Tree();
            const Node* ok = ControlOf(tree, window, 1);
            ASSERT_NE(ok, nullptr) << window << "\n" << Query("tree");
            Click(*ok);
        } else {
            Key(key);
        }
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), window).empty(); })) << window << " " << BoxText(Tree());
    }
    std::optional<Node> EnabledControl(const std::string& window, int id) const {
        const auto tree = Tree();
        const Node* n = ControlOf(tree, window, id);
        if (n == nullptr || !n->enabled)
            return std::nullopt;
        return *n;
    }
    void Press(const std::string& window, int id, const std::function<bool()>& done) {
        ASSERT_TRUE(WaitUntil([&] { return EnabledControl(window, id).has_value(); }))
            << window << " " << id << "\n" << Query("tree");
        ASSERT_TRUE(ClickUntil([&] { return EnabledControl(window, id); }, done))
            << window << " " << id << " " << BoxText(Tree());
    }
    // An item of a list or tree inside the window, by the beginning of its text.
    std::optional<Item> ItemOf(const std::string& window, int id, const std::string& text) const {
        const auto tree = Tree();
        const Node* n = ControlOf(tree, window, id);
        if (n == nullptr)
            return std::nullopt;
        for (const Item& i : n->items)
            if (i.text.rfind(text, 0) == 0 && i.width > 0)
                return i;
        return std::nullopt;
    }
    void ClickItem(const std::string& window, int id, const std::string& text) {
        std::optional<Item> item;
        ASSERT_TRUE(WaitUntil([&] { return (item = ItemOf(window, id, text)).has_value(); }))
            << window << " " << id << " " << text << "\n" << Query("tree");
        Click(*item);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = ItemOf(window, id, text);
            return now && now->selected;
        })) << text << "\n" << Query("tree");
    }
};

// Navigator and editor controls.
constexpr int kNavTree = 6101, kNavList = 6102;
constexpr int kGet = 6212, kCheckOut = 1, kCheckIn = 6150, kEdit = 6151;

TEST_P(AdministrationDayRealInputTest, TheSuitesTablesThroughADay) {
    // Since the installation someone set the navigator's warning time.
    std::ofstream(root_ / "vorlaadm" / "tab" / "vorlaadm.ini", std::ios::binary | std::ios::app)
        << "\n[TablesNavigator]\nWarningTimeOut=10\n";
    StartClient();
    // The tool bar reads as the frame does: right to left its first button at the right.
    {
        const auto tools = vorla::test::ParseMenus(Query("menus")).tools;
        ASSERT_GE(tools.size(), 2u) << Query("menus");
        EXPECT_EQ(tools[0].x > tools[1].x, std::string(GetParam()) == "rtl") << Query("menus");
    }

    // 1. The ini report read: what changed in the administration client's settings since
    // the installation.
    ASSERT_NO_FATAL_FAILURE(Open("alt+c", "i", "vorla::admin::Report"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("vorla::admin::Report", 6106, "Administration"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = ControlOf(tree, "vorla::admin::Report", 6002);
        if (list == nullptr)
            return false;
        for (const Item& i : list->items)
            if (i.text.find("[TablesNavigator]") != std::string::npos)
                return true;
        return false;
    })) << Query("tree");
    Picture("ini-report");
    ASSERT_NO_FATAL_FAILURE(Close("vorla::admin::Report"));

    // 2. Mail options set: server, port and TLS, kept in the profile's settings.
    ASSERT_NO_FATAL_FAILURE(Open("alt+c", "m", "MailOptionsDlg"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("MailOptionsDlg", 6041, "smtp.demo.example"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("MailOptionsDlg", 6018, "587"));
    ASSERT_NO_FATAL_FAILURE(ClickInto("MailOptionsDlg", 6120));
    Picture("mail-options");
    ASSERT_NO_FATAL_FAILURE(Close("MailOptionsDlg", "OK"));
    {
        bool found = false;
        for (const auto& e : fs::recursive_directory_iterator(Profile())) {
            if (!e.is_regular_file())
                continue;
            const std::string text = ReadText(e.path());
            if (text.find("MailServer=smtp.demo.example:587") != std::string::npos &&
                text.find("SecureConnection=TLS") != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found) << "no settings file holds the mail options";
    }
    ASSERT_NO_FATAL_FAILURE(Open("alt+c", "m", "MailOptionsDlg"));
    EXPECT_TRUE(Shows(Tree(), "smtp.demo.example"));
    ASSERT_NO_FATAL_FAILURE(Close("MailOptionsDlg"));

    // 3. The library configuration shows the installation's lists: the per-library grid
    // with the acquisitions client's column and its library, the databases of locate.dat.
    ASSERT_NO_FATAL_FAILURE(Open("alt+c", "l", "CLibSheet"));
    Picture("per-library");
    ASSERT_TRUE(WaitShows("DEMOA")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickItem("CLibSheet", 12320, "Bases"));
    ASSERT_TRUE(WaitShows("DEMO01")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Demo Library Catalogue"));
    // 4. A database's description changed and kept.
    ASSERT_NO_FATAL_FAILURE(ClickItem("CBasesPg", 6029, "DEMO01"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("CBasesPg", 6024, "Demo catalogue of the day"));
    Key("Tab");
    Picture("bases");
    ASSERT_NO_FATAL_FAILURE(Close("CLibSheet", "OK"));
    const fs::path locate = Profile() / "vorlacom" / "tab" / "locate.dat";
    EXPECT_NE(ReadText(locate).find("Demo catalogue of the day  DEMO01               DEMO"), std::string::npos)
        << ReadText(locate);
    ASSERT_NO_FATAL_FAILURE(Open("alt+c", "l", "CLibSheet"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("CLibSheet", 12320, "Bases"));
    ASSERT_TRUE(WaitShows("Demo catalogue of the day")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(Close("CLibSheet"));

    // 5. A server table got and checked out in the tables navigator.
    ASSERT_NO_FATAL_FAILURE(Open("alt+t", "t", "CNavigatorDlg"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavTree, "Vorla Demo Library"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavTree, "tab"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavList, "tab_loan_policy"));
    // Get: the table's copy on the workstation.
    const auto localCopy = [&] {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir_.path(), ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().filename().string().rfind("tab_loan_policy", 0) == 0 && it->is_regular_file())
                return true;
        return false;
    };
    ASSERT_FALSE(localCopy());
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kGet, localCopy));
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavList, "tab_loan_policy"));
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kCheckOut,
                                  [&] { return Count("SELECT COUNT(*) FROM server_table_lock WHERE table_id = 1") == 1; }));
    Picture("checked-out");

    // 6. Edited in the grid (a cell's editor by F2) and in the form, saved with Ctrl+S:
    // the editor's status line says so.
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kEdit, [&] { return !Find(Tree(), "vorlaadm::tables::CTable").empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return Focused().find("Grid") != std::string::npos; })) << Focused();
    Key("Right");  // the first column
    Key("Right");  // the loan days
    Key("F2");
    ASSERT_TRUE(WaitUntil([&] { return Focused().find("CFloatEdit") != std::string::npos; })) << Focused();
    Key("ctrl+a");
    Type("021\n");
    Picture("grid-edit");
    Key("alt+e");
    Key("v");
    Key("f");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "CForm").empty(); })) << Query("tree");
    // The renewals of the same line in the form.
    ASSERT_NO_FATAL_FAILURE(TypeInto("vorlaadm::tables::CForm", 6, "004"));
    Key("Tab");
    Picture("form-view");
    Key("ctrl+s");
    // The file on the workstation has both edits (the status line says so: its picture).
    ASSERT_TRUE(WaitUntil([&] {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir_.path(), ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().filename() == "tab_loan_policy" &&
                ReadText(it->path()).find("01 021 004") != std::string::npos)
                return true;
        return false;
    })) << Query("tree");
    Picture("saved");
    // A right click on the key list's first column title opens that column's help.
    {
        const auto tree = Tree();
        const auto grids = Find(tree, "vorlaadm::tables::CGridListCtrl");
        ASSERT_FALSE(grids.empty()) << Query("tree");
        const Node& grid = grids[0];
        const int x = std::string(GetParam()) == "rtl" ? grid.x + grid.width - 12 : grid.x + 12;
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(grid.y + 8), "click", "3"});
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "vorlaadm::tables::CHelpWnd").empty(); })) << Query("tree");
        Picture("column-help");
        // The help window comes up without taking the keyboard: a click gives it, Escape closes it.
        Click(Find(Tree(), "vorlaadm::tables::CHelpWnd")[0]);
        Key("Escape");
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "vorlaadm::tables::CHelpWnd").empty(); })) << Query("tree");
        GiveKeyboard();
    }
    // Ctrl+E in the table window opens a second, empty one; the File menu closes it again.
    ASSERT_NO_FATAL_FAILURE(ClickInto("vorlaadm::tables::CForm", 6));
    Key("ctrl+e");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "vorlaadm::tables::CTable").size() == 2; })) << Query("tree");
    Picture("new-table-window");
    Key("alt+f");
    Key("c");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "vorlaadm::tables::CTable").size() == 1; })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");

    // 7. Checked in: the server keeps the edit; the navigator says so and keeps its row.
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavList, "tab_loan_policy"));
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kCheckIn,
                                  [&] { return Count("SELECT COUNT(*) FROM server_table_lock WHERE table_id = 1") == 0; }));
    ASSERT_TRUE(WaitUntil([&] {
        return Text("SELECT text FROM server_table WHERE id = 1").find("01 021 004") != std::string::npos;
    })) << Text("SELECT text FROM server_table WHERE id = 1");
    EXPECT_TRUE(ItemOf("CNavigatorDlg", kNavList, "tab_loan_policy")->selected);
    Picture("checked-in");
    EXPECT_EQ(BoxText(Tree()), "");
    // The table window is read-only now: its form's fields take nothing.
    const auto formField = [&]() -> std::optional<Node> {
        const auto tree = Tree();
        const Node* n = ControlOf(tree, "vorlaadm::tables::CForm", 6);
        return n != nullptr ? std::optional<Node>(*n) : std::nullopt;
    };
    ASSERT_TRUE(WaitUntil([&] { return formField().has_value() && !formField()->enabled; })) << Query("tree");
    // Checked out a second time: Edit shows the table in its open window, whose fields
    // take typing again (no second window); checked in again as it is.
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavList, "tab_loan_policy"));
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kCheckOut,
                                  [&] { return Count("SELECT COUNT(*) FROM server_table_lock WHERE table_id = 1") == 1; }));
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavList, "tab_loan_policy"));
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kEdit, [&] {
        return !formField().has_value() || formField()->enabled || Find(Tree(), "vorlaadm::tables::CTable").size() > 1;
    }));
    EXPECT_EQ(Find(Tree(), "vorlaadm::tables::CTable").size(), 1u) << "Edit opened a second window of the table";
    if (!formField().has_value()) {  // read again into the grid: the form view once more
        Key("alt+e");
        Key("v");
        Key("f");
    }
    EXPECT_TRUE(WaitUntil([&] { return formField().has_value() && formField()->enabled; }))
        << "the open table stayed read-only after the check-out\n" << Query("tree");
    // ... and shows the chosen line's values in its form.
    EXPECT_TRUE(WaitUntil([&] { return formField().has_value() && !formField()->text.empty(); })) << Query("tree");
    Picture("edited-after-second-check-out");
    ASSERT_NO_FATAL_FAILURE(ClickItem("CNavigatorDlg", kNavList, "tab_loan_policy"));
    ASSERT_NO_FATAL_FAILURE(Press("CNavigatorDlg", kCheckIn,
                                  [&] { return Count("SELECT COUNT(*) FROM server_table_lock WHERE table_id = 1") == 0; }));
    EXPECT_EQ(BoxText(Tree()), "");

    // 8. A profile added in the profile manager and kept in the installation's list.
    ASSERT_NO_FATAL_FAILURE(Open("alt+c", "r", "ProfileConfig"));
    ASSERT_NO_FATAL_FAILURE(Press("ProfileConfig", 6159, [&] { return !Find(Tree(), "NetDlg").empty(); }));
    GiveKeyboard(Find(Tree(), "NetDlg")[0].text);
    const fs::path second = dir_.path() / "second-desk";
    ASSERT_NO_FATAL_FAILURE(TypeInto("NetDlg", 6156, "SECOND"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("NetDlg", 6157, second.string()));
    Picture("new-profile");
    ASSERT_NO_FATAL_FAILURE(Close("NetDlg", "OK"));
    ASSERT_TRUE(WaitShows("SECOND")) << Query("tree");
    Picture("profiles");
    const fs::path profiles = root_ / "vorlacom" / "tab" / "profile.dat";
    ASSERT_NO_FATAL_FAILURE(Press("ProfileConfig", 1, [&] {
        return ReadText(profiles).find("SECOND") != std::string::npos;
    })) << ReadText(profiles);
    ASSERT_NO_FATAL_FAILURE(Close("ProfileConfig"));
    EXPECT_TRUE(fs::is_directory(second));

    // 9. A window text of this program changed in the language manager, saved, and seen
    // in the program after a restart.
    const std::string language = std::string(GetParam()) == "rtl" ? "ara" : "eng";
    const fs::path window = root_ / "vorlaadm" / "tab" / language / "window.dat";
    const std::string before = ReadText(window);
    ASSERT_NO_FATAL_FAILURE(Open("alt+l", "l", "MainLngManagerDlg"));
    {
        std::optional<Item> module;
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* list = ControlOf(tree, "MainLngManagerDlg", 6030);
            if (list != nullptr)
                for (const Item& i : list->items)
                    if ((i.text.find("vorlaadm") != std::string::npos || i.text.find("Administration") != std::string::npos) &&
                        i.width > 0)
                        module = i;
            return module.has_value();
        })) << Query("tree");
        Click(*module);
    }
    // OK opens the module's sheet beside the manager.
    ASSERT_NO_FATAL_FAILURE(Press("MainLngManagerDlg", 1, [&] { return !Find(Tree(), "CModulSheet").empty(); }));
    GiveKeyboard(Find(Tree(), "CModulSheet")[0].text);
    // The sheet opens on its Error page, its list of errors by section and number.
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return ControlOf(tree, "CLanguagePage", 6060) != nullptr;
    })) << Query("tree");
    Picture("module-sheet-errors");
    ASSERT_NO_FATAL_FAILURE(ClickItem("CModulSheet", 12320, "Window"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("CLanguagePage", 6084, "NAVIGATOR.BTN.GET"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* original = ControlOf(tree, "CLanguagePage", 6057);
        return original != nullptr && original->text == "Get";
    })) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(TypeInto("CLanguagePage", 6055, "Fetch"));
    Key("Return");
    ASSERT_NO_FATAL_FAILURE(Press("CModulSheet", 6261, [&] { return ReadText(window) != before; }));
    Picture("language-manager");
    {
        // Only the changed line differs; every other byte, comments too, stays.
        const std::string after = ReadText(window);
        const std::size_t at = before.find("\nNavigator.Btn.Get ");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = before.find('\n', at + 1);
        EXPECT_EQ(after.substr(0, at), before.substr(0, at));
        EXPECT_EQ(after.substr(after.find('\n', at + 1)), before.substr(end));
        EXPECT_NE(after.substr(at, after.find('\n', at + 1) - at).find("Fetch"), std::string::npos);
    }
    ASSERT_NO_FATAL_FAILURE(Press("CModulSheet", 6260, [&] { return Find(Tree(), "CModulSheet").empty(); }));
    ASSERT_NO_FATAL_FAILURE(Close("MainLngManagerDlg"));
    StopClient();
    StartClient();
    ASSERT_NO_FATAL_FAILURE(Open("alt+t", "t", "CNavigatorDlg"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* get = ControlOf(tree, "CNavigatorDlg", kGet);
        return get != nullptr && get->text == "Fetch";
    })) << Query("tree");
    Picture("text-after-restart");

    // 10. The common dictionary: its menu bar above the texts of every module.
    ASSERT_NO_FATAL_FAILURE(Open("alt+l", "c", "CDictionaryDlg"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* count = ControlOf(tree, "CDictionaryDlg", 6072);
        const Node* bar = ControlOf(tree, "CDictionaryDlg", 6330);
        return count != nullptr && !count->text.empty() && bar != nullptr;
    })) << Query("tree");
    Picture("common-dictionary");
    ASSERT_NO_FATAL_FAILURE(Close("CDictionaryDlg"));
}

INSTANTIATE_TEST_SUITE_P(Directions, AdministrationDayRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

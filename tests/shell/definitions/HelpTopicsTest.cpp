/*
 * Checks how a help topic name becomes a call on the viewer: the name is looked up in a map file
 * beside the help file, and the number found there is passed to the viewer together with that
 * file. The tests write small map and help files below a temporary install and profile directory,
 * trigger the help functions, and compare the recorded viewer calls and messages. Program kind,
 * directories, language list and hooks are state shared by the whole process, so the fixture sets
 * them before each test and clears the hooks and the language list afterwards.
 */
#include "commands/HelpTopics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Logs each call as one line of text and reports success or failure as told. Only the file name is
// kept from the path, so expectations such as "topic PelvoHlp.chm 100" do not depend on the
// temporary directory.
class RecordingViewer : public HelpViewer {
  public:
    bool ShowTopic(const std::string& helpFile, int topicId) override {
        calls.push_back("topic " + fs::path(helpFile).filename().string() + " " + std::to_string(topicId));
        return answer;
    }
    bool ShowContents(const std::string& helpFile) override {
        calls.push_back("contents " + fs::path(helpFile).filename().string());
        return answer;
    }
    bool ShowIndex(const std::string& helpFile) override {
        calls.push_back("index " + fs::path(helpFile).filename().string());
        return answer;
    }
    void CloseAll() override { calls.push_back("close"); }

    std::vector<std::string> calls;
    // Result of the three Show methods; setting it to false plays a viewer that cannot open the
    // help.
    bool answer = true;
};

class HelpTopicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program kind decides the help file name; with this one the tests expect PelvoHlp.
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot((dir_.path() / "install").string()));
        ASSERT_TRUE(SetProfileDirectory((dir_.path() / "profile").string()));
        // Without a language list the tests find their help under "eng".
        SetLanguageList(nullptr);
        viewer_ = std::make_shared<RecordingViewer>();
        HelpHooks hooks;
        hooks.viewer = viewer_;
        hooks.showMessage = [this](std::string_view key, std::string_view arg) {
            messages_.push_back(std::string(key) + " " + std::string(arg));
        };
        hooks.showTopicName = [this](std::string_view topic) {
            messages_.push_back("name " + std::string(topic));
        };
        SetHelpHooks(hooks);
    }
    void TearDown() override {
        // Closing comes first, while the hooks still hold the viewer that is to be closed. The
        // hooks go next because their lambdas capture this fixture, which is destroyed after the
        // test.
        CloseHelp();
        SetHelpHooks({});
        SetLanguageList(nullptr);
    }
    // Creates missing parent directories and replaces an existing file. Binary mode keeps "\r\n"
    // and tabs exactly as given, and the temporary stream is closed at the end of the statement,
    // so the file can be read right away.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((dir_.path() / relative).parent_path());
        std::ofstream(dir_.path() / relative, std::ios::binary) << text;
    }

    vorla::test::TempDir dir_;
    std::shared_ptr<RecordingViewer> viewer_;
    std::vector<std::string> messages_;
};

TEST_F(HelpTopicsTest, LooksTopicsUpInMapFiles) {
    // The lines vary in line ending, indentation and separators. IDH_GAMMA2 stands before
    // IDH_GAMMA so that a match on the beginning of a name would wrongly give 20 instead of 21,
    // and IDH_DELTA lacks its #define, so it counts as unknown.
    Write("map.hh",
          "#define IDH_ALPHA\t12\r\n  #define   IDH_BETA   13  \n#define IDH_GAMMA2 20\n"
          "#define IDH_GAMMA 21\nIDH_DELTA\n#define IDH_EPSILON\t\t 30\n#define\tIDH_ZETA 40\n");
    const std::string map = (dir_.path() / "map.hh").string();
    const std::pair<const char*, int> cases[] = {
        {"IDH_ALPHA", 12},   {"IDH_BETA", 13}, {"IDH_GAMMA", 21}, {"IDH_DELTA", -1},
        {"IDH_EPSILON", 30}, {"IDH_ZETA", 40}, {"IDH", -1},       {"IDH_OMEGA", -1},
    };
    for (const auto& [topic, id] : cases) EXPECT_EQ(LookUpHelpTopic(topic, map), id) << topic;
    // A map file that does not exist gives the same -1 as an unknown topic.
    EXPECT_EQ(LookUpHelpTopic("IDH_ALPHA", (dir_.path() / "none.hh").string()), -1);
}

TEST_F(HelpTopicsTest, TopicOnlyInTheCommonMapOpensTheCommonHelp) {
    Write("install/vorlacom/help/eng/PelvoHlp.hh", "#define LoanForm 100\n");
    Write("install/vorlacom/help/eng/ComHlp.hh", "#define PrintDialog 7\n");
    ShowHelpTopic("LoanForm");
    ShowHelpTopic("PrintDialog");
    EXPECT_EQ(fs::path(CurrentHelpFile()).filename(), "ComHlp.chm");
    // Contents and index go back to the program's own help, although the last topic left
    // ComHlp.chm as the current file.
    EXPECT_TRUE(ShowHelpContents());
    EXPECT_TRUE(ShowHelpIndex());
    CloseHelp();
    // The second call must not reach the viewer: the expected list holds a single "close".
    CloseHelp();
    EXPECT_EQ(viewer_->calls,
              (std::vector<std::string>{"topic PelvoHlp.chm 100", "topic ComHlp.chm 7",
                                        "contents PelvoHlp.chm", "index PelvoHlp.chm", "close"}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(HelpTopicsTest, FailuresAreReported) {
    // LoanFormExtra merely begins with the wanted name, so the first request finds no topic and
    // reports HelpTopicError with the name.
    Write("install/vorlacom/help/eng/PelvoHlp.hh", "#define LoanFormExtra 100\n");
    ShowHelpTopic("LoanForm");
    // From here the topic is found, as number 5 in the common map, but the viewer refuses it. That
    // is the other failure, HelpError, which carries no argument.
    viewer_->answer = false;
    Write("install/vorlacom/help/eng/ComHlp.hh", "#define LoanForm 5\n");
    ShowHelpTopic("LoanForm");
    EXPECT_FALSE(ShowHelpContents());
    ASSERT_EQ(messages_.size(), 3u);
    EXPECT_EQ(messages_[0], "HelpTopicError LoanForm");
    EXPECT_EQ(messages_[1], "HelpError ");
    EXPECT_EQ(messages_[2], "HelpError ");
}

// Without message hooks the boxes belong to the window that asked: the top-level
// window of the focus, else the main window.
TEST_F(HelpTopicsTest, TheBoxesBelongToTheAskingWindow) {
    namespace win = vorla::win;
    // With showMessage left unset, failures end in real message box requests.
    HelpHooks hooks;
    hooks.viewer = viewer_;
    SetHelpHooks(hooks);
    win::Window main, dialog;
    ASSERT_TRUE(main.Create("generic", "main", win::style::Overlapped | win::style::Visible, {0, 0, 600, 400},
                            nullptr, 0));
    ASSERT_TRUE(dialog.Create("generic", "dialog", win::style::Overlapped | win::style::Visible,
                              {50, 50, 350, 250}, &main, 0));
    win::Window edit;
    ASSERT_TRUE(edit.Create("generic", "", win::style::Child | win::style::Visible | win::style::TabStop,
                            {5, 5, 100, 25}, &dialog, 100));
    // The main window is registered by address, so it is unregistered below before the local
    // window is destroyed.
    win::SetMainWindow(&main);
    std::vector<win::WindowHandle> owners;
    {
        // Records the message boxes raised inside this block; the owners are copied out before the
        // script ends.
        win::ScopedModalScript script;
        main.SetFocus();
        ShowHelpTopic("NoSuchTopic");  // no map file: "HelpTopicError"
        // The focus is on a child control, yet the expected owner is the dialog around it, not the
        // control itself.
        edit.SetFocus();
        ShowHelpTopic("NoSuchTopic");
        for (const win::MessageBoxRequest& box : script->MessageBoxes()) owners.push_back(box.owner);
    }
    win::SetMainWindow(nullptr);
    EXPECT_EQ(owners, (std::vector<win::WindowHandle>{main.Handle(), dialog.Handle()}));
}

TEST_F(HelpTopicsTest, HelpFileIsChosenByLanguageAndSide) {
    fs::create_directories(dir_.path() / "install" / "vorlacom" / "tab");
    std::ofstream(dir_.path() / "install" / "vorlacom" / "tab" / "conv_lng.dat") << "FRE L Francais\n";
    LanguageList languages;
    SetLanguageList(&languages);
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string expected;
    };
    // The profile directory is searched before the install directory, and within the profile
    // French comes before English. If no file exists, the result is still the installed English
    // path.
    const Case cases[] = {
        {"nothing anywhere", {}, "install/vorlacom/help/eng/PelvoHlp.chm"},
        {"installed English",
         {"install/vorlacom/help/eng/PelvoHlp.chm"},
         "install/vorlacom/help/eng/PelvoHlp.chm"},
        {"installed French",
         {"install/vorlacom/help/fre/PelvoHlp.chm"},
         "install/vorlacom/help/fre/PelvoHlp.chm"},
        {"profile English before installed French",
         {"install/vorlacom/help/fre/PelvoHlp.chm", "profile/vorlacom/help/eng/PelvoHlp.chm"},
         "profile/vorlacom/help/eng/PelvoHlp.chm"},
        {"profile French first",
         {"profile/vorlacom/help/eng/PelvoHlp.chm", "profile/vorlacom/help/fre/PelvoHlp.chm"},
         "profile/vorlacom/help/fre/PelvoHlp.chm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left from the previous case would otherwise take part in the search.
        fs::remove_all(dir_.path() / "install" / "vorlacom" / "help");
        fs::remove_all(dir_.path() / "profile" / "vorlacom" / "help");
        for (const std::string& file : c.files) Write(file, "");
        SetHelpFile(HelpFileKind::Program);
        EXPECT_EQ(fs::path(CurrentHelpFile()), dir_.path() / c.expected);
        // The cases create .chm files only, so the map path follows from the chosen help file and
        // not from a search of its own.
        EXPECT_EQ(fs::path(CurrentHelpMapFile()), (dir_.path() / c.expected).replace_extension(".hh"));
    }
    // An unknown kind has no help file name. The next check passes its kind as an argument, so the
    // session's 42 does not affect it.
    SetProgramKind(42);
    EXPECT_EQ(HelpFileName(42), "");
    EXPECT_EQ(HelpFileName(kProgramInterlibraryLoan), "Norrel2Hlp.chm");
}

TEST_F(HelpTopicsTest, F1SettingChoosesBetweenTopicAndName) {
    Write("install/vorlacom/help/eng/PelvoHlp.hh", "#define SwitchTree 3\n");
    // A null value means that GuiSys.ini is absent. Of these values only "N" switches to showing
    // the name; a missing file and an empty setting both open the topic.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"Y", true}, {"y", true}, {"N", false}, {"", true}};
    for (const auto& [value, showsTopic] : cases) {
        SCOPED_TRACE(value ? value : "(absent)");
        // Removing a file that is not there is no error, which matters in the first round.
        fs::remove(dir_.path() / "install" / "pelvo" / "tab" / "GuiSys.ini");
        if (value)
            Write("install/pelvo/tab/GuiSys.ini", std::string("[Main]\nF1Help=") + value + "\n");
        viewer_->calls.clear();
        messages_.clear();
        OnWindowHelp("SwitchTree");
        if (showsTopic) {
            EXPECT_EQ(viewer_->calls, std::vector<std::string>{"topic PelvoHlp.chm 3"});
            EXPECT_TRUE(messages_.empty());
        } else {
            EXPECT_TRUE(viewer_->calls.empty());
            EXPECT_EQ(messages_, std::vector<std::string>{"name SwitchTree"});
        }
    }
}

TEST_F(HelpTopicsTest, WithoutAViewerTheTopicIsNamed) {
    Write("install/vorlacom/help/eng/PelvoHlp.hh", "#define SwitchTree 3\n");
    // The viewer stays unset, so the topic is named even though the map has a number for it.
    HelpHooks hooks;
    hooks.showTopicName = [this](std::string_view topic) {
        messages_.push_back("name " + std::string(topic));
    };
    SetHelpHooks(hooks);
    ShowHelpTopic("SwitchTree");
    EXPECT_EQ(messages_, std::vector<std::string>{"name SwitchTree"});
}

}  // namespace

// The services history file: created on the first entry, appended in order, never
// saved over when it could not be read, and an open history dialog hears of new entries.
#include "shell/ServicesHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/ScriptedRunner.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla;

namespace {

// Binary mode keeps line ends as they are on disk, so the comparisons below are byte for byte. A
// path that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ServicesHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(vorla::test::StartClientSession(dir_.path())); }
    void TearDown() override {
        // The registered window is a local of its test and is destroyed by the time this runs. The
        // pointer is global state, so it is cleared before the next test can post to it.
        SetOpenServicesHistoryWindow(nullptr);
        vorla::test::EndClientSession();
    }
    vorla::test::TempDir dir_;
};

TEST_F(ServicesHistoryTest, FirstEntryCreatesTheFoldersAndTheFile) {
    const std::string path = ServicesHistory::PathFor("LIB01");
    ASSERT_FALSE(path.empty());
    {
        // With false the constructor must leave the disk alone; with true, a few lines down, it
        // writes the empty document at once, before any entry is added.
        ServicesHistory none("LIB01", false);
        EXPECT_FALSE(fs::exists(path)) << "only a submission creates the file";
    }
    ServicesHistory history("LIB01", true);
    EXPECT_EQ(ReadAll(path), "<?xml version=\"1.0\"?>\n<ServicesHistory>\n</ServicesHistory>\n");
    // Catches message boxes while it lives, so a failing Add() would show up in the count below
    // instead of waiting for a click.
    win::ScopedModalScript script;
    EXPECT_EQ(history.Add("shelf", "Shelf list", "a.xml", "a.htm", "2026-12-17", "16:30", {"A", "B & C"}), 1);
    EXPECT_EQ(history.Add("count", "Count", "b.xml", "b.htm", "2026-12-18", "09:00", {}), 1);
    EXPECT_TRUE(script->MessageBoxes().empty());

    auto doc = vorla::platform::xml::XmlDocument::Load(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->RootName(), "ServicesHistory");
    EXPECT_EQ(doc->PathTexts({"service", "proc"}), (std::vector<std::string>{"shelf", "count"}));
    // The parameters are joined with commas into one text. The parser gives back a plain "&",
    // while the raw file read below must hold it as "&amp;". An entry without parameters still
    // yields an empty string, which keeps this list in step with the others.
    EXPECT_EQ(doc->PathTexts({"service", "param"}), (std::vector<std::string>{"A,B & C", ""}));
    const std::string text = ReadAll(path);
    EXPECT_NE(
        text.find("<service><proc>shelf</proc><title>Shelf list</title><xml_filename>a.xml</xml_filename>"
                  "<html_filename>a.htm</html_filename><date>2026-12-17</date><time>16:30</time>"
                  "<param>A,B &amp; C</param></service>"),
        std::string::npos)
        << text;
    EXPECT_TRUE(text.find("<param/>") != std::string::npos ||
                text.find("<param></param>") != std::string::npos)
        << "an empty param is an empty element: " << text;
}

TEST_F(ServicesHistoryTest, BrokenFilesAreNeverSavedOver) {
    const std::string path = ServicesHistory::PathFor("LIB01");
    fs::create_directories(fs::path(path).parent_path());
    // An element left open, text without markup, and a document with an external entity whose root
    // is not closed: three ways for loading to fail.
    for (const char* content : {"<ServicesHistory><service>", "not xml at all",
                                "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM "
                                "\"file:///etc/passwd\">]><ServicesHistory>&e;"}) {
        SCOPED_TRACE(content);
        std::ofstream(path, std::ios::binary) << content;
        // Must stand before the history object, because the first of the two boxes comes from its
        // constructor.
        win::ScopedModalScript script;
        ServicesHistory history("LIB01", true);
        EXPECT_EQ(history.Add("p", "t", "x", "h", "d", "t", {"1"}), 0);
        EXPECT_EQ(ReadAll(path), content);
        ASSERT_EQ(script->MessageBoxes().size(), 2u) << "once at loading, once for the refused entry";
    }
}

// A window that counts the refresh notices it gets.
class HistoryStandIn : public win::Window {
  public:
    int refreshes = 0;

  protected:
    win::LResult WindowProc(const win::Message& m) override {
        if (m.id == kServicesHistoryChanged)
            ++refreshes;
        // Handing everything on keeps the default handling, the counted notice included.
        return win::Window::WindowProc(m);
    }
};

TEST_F(ServicesHistoryTest, AnOpenHistoryDialogHearsOfNewEntries) {
    HistoryStandIn open;
    ASSERT_TRUE(open.Create("generic", "History", win::style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    // Same class and same title as the first window, so a lookup by title could not tell them
    // apart. Only the registered pointer decides who is told.
    HistoryStandIn other;
    ASSERT_TRUE(other.Create("generic", "History", win::style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    SetOpenServicesHistoryWindow(&open);
    ServicesHistory history("LIB01", true);
    EXPECT_EQ(history.Add("p", "t", "x", "h", "d", "t", {}), 1);
    // No messages are pumped between Add() and this check, so the notice has to arrive before
    // Add() returns.
    EXPECT_EQ(open.refreshes, 1);
    EXPECT_EQ(other.refreshes, 0) << "a window that only carries the title hears nothing";
    EXPECT_FALSE(history.IsLoaded()) << "the next display loads the file again";
}

}  // namespace

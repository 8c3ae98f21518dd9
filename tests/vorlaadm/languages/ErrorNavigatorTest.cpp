// The error dictionary navigator: the dictionary list and the dictionary file of any
// bytes as tables of cases, the distinct texts and the checks of a change, and the
// window against the demo server (its error dictionary, the compressed download through
// the file service, C1407 stored and read again by a new window).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../config/AdminFixture.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "requests/ExitCleanupList.h"
#include "support/ClientSession.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/ErrorNavigator.h"
#include "vorlaadm/tables/controls/CGridEdit.h"
#include "vorlaadm/tables/controls/SplitListViews.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;

std::string Entry(const std::string& name, int length = -1) {
    const std::string body = "ERRORS  202401000000003" + name;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", length >= 0 ? length : static_cast<int>(body.size() + 4));
    return digits + body;
}

std::vector<std::string> Names(const std::vector<ErrorDictEntry>& list) {
    std::vector<std::string> names;
    for (const auto& e : list)
        names.push_back(e.Name);
    return names;
}

TEST(ErrorDictionaryList, AnyBytesGiveWhatParsesAndStop) {
    using V = std::vector<std::string>;
    const struct {
        const char* why;
        std::string text;
        V names;
        int refused;
    } kCases[] = {
        {"one dictionary", Entry("CIRCULATION"), {"CIRCULATION"}, 0},
        {"two, the second's blanks trimmed", Entry("A") + Entry("B  "), {"A", "B"}, 0},
        {"a zero length ends the list (it never loops)", Entry("A") + Entry("B", 0) + Entry("C"), {"A"}, 0},
        {"a length with no room for a name ends it", Entry("A") + Entry("", 27) + Entry("C"), {"A"}, 0},
        {"a length that is not four digits ends it", Entry("A") + "00x9" + Entry("C").substr(4), {"A"}, 0},
        {"a length past the end ends it", Entry("A") + Entry("B", 999), {"A"}, 0},
        {"a name that would leave its folder is not offered", Entry("../x") + Entry("OK"), {"OK"}, 1},
        {"separators, control characters and long names are not offered",
         Entry("a/b") + Entry("a\\b") + Entry("a\tb") + Entry(std::string(31, 'n')) + Entry(std::string(30, 'n')),
         {std::string(30, 'n')},
         4},
        {"nothing", "", {}, 0},
        {"three digits", "001", {}, 0},
    };
    for (const auto& c : kCases) {
        int refused = -1;
        EXPECT_EQ(Names(ParseDictionaryList(c.text, &refused)), c.names) << c.why;
        EXPECT_EQ(refused, c.refused) << c.why;
    }
    // Any bytes: what parses, never a read past the text.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = Entry("A");
        const std::size_t n = seed % 80;
        for (std::size_t i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes += static_cast<char>(i % 7 == 0 ? '0' + (seed >> 16) % 10 : (seed >> 16) & 0xFF);
        }
        for (const ErrorDictEntry& e : ParseDictionaryList(bytes))
            EXPECT_TRUE(IsUsableDictionaryName(e.Name));
        ParseDictionaryFile(bytes);
    }
    const auto one = ParseDictionaryList(Entry("CIRCULATION"));
    EXPECT_EQ(one[0].Field8, "ERRORS  ");
    EXPECT_EQ(one[0].Field6, "202401");
    EXPECT_EQ(one[0].Number, "000000003");
}

TEST(ErrorDictionaryFile, SectionsRulersAndItems) {
    const std::string file =
        "0001 before any section\r\n"
        "C1403_FILE_BEGIN a b c N free_file A\r\n"
        "!!!!-!-!!!!!!!\r\n"
        "0001 X Locked out\r\n"
        "! a comment\r\n"
        "\r\n"
        "0002\r\n"
        "C1403_FILE_BEGIN a b c Y smith locked_file E\r\n"
        "!!!!-!!!!-!-!!!!!\r\n"
        "0003 0009 F Four columns\r\n"
        "C1403_FILE_BEGIN a b c N f1 x A\r\n"
        "!!!!-!!!!!\r\n"
        "   0004 Two columns   \r\n"
        "C1403_FILE_BEGIN\r\n";
    const std::vector<ErrorFileSection> s = ParseDictionaryFile(file);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].FileName, "free_file");
    EXPECT_EQ(s[0].LockState, "N");
    EXPECT_EQ(s[0].LockHolder, "");
    EXPECT_EQ(s[0].Location, "A");
    EXPECT_EQ(s[0].Kind, 3);
    ASSERT_EQ(s[0].Items.size(), 4u);  // ruler, item, comment, item
    EXPECT_EQ(s[0].Items[1].Code, "0001");
    EXPECT_EQ(s[0].Items[1].Flag, "X");
    EXPECT_EQ(s[0].Items[1].Text, "Locked out");
    EXPECT_EQ(s[0].Items[2].Code, "! a comment");
    EXPECT_EQ(s[0].Items[3].Code, "0002");
    EXPECT_EQ(s[0].Items[3].Text, "");
    EXPECT_EQ(s[1].LockState, "Y");
    EXPECT_EQ(s[1].LockHolder, "smith");
    EXPECT_EQ(s[1].FileName, "locked_file");
    EXPECT_EQ(s[1].Location, "E");
    EXPECT_EQ(s[1].Kind, 4);
    EXPECT_EQ(s[1].Items[1].Sub, "0009");
    EXPECT_EQ(s[1].Items[1].Text, "Four columns");
    EXPECT_EQ(s[2].FileName, "f1");  // the extra token dropped, the last still the location
    EXPECT_EQ(s[2].Location, "A");
    EXPECT_EQ(s[2].Kind, 2);
    EXPECT_EQ(s[2].Items[1].Text, "Two columns");
    EXPECT_TRUE(s[3].Items.empty());
    // Cut anywhere, the file gives what parses and nothing past the data.
    for (std::size_t n = 0; n <= file.size(); ++n)
        ParseDictionaryFile(std::string_view(file).substr(0, n));
}

TEST(ErrorDictionaryFile, TheWaitWindowMovesWhileALongFileIsReadAndFilled) {
    struct Case {
        int sections, itemsEach;
        std::vector<int> read, filled;  // the positions heard while reading and while filling
    };
    const Case cases[] = {
        {1, 99, {}, {}},
        {1, 100, {6}, {}},
        {2, 150, {6, 8}, {}},
        {31, 1, {}, {11}},
        {61, 10, {6, 8}, {11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sections) + " x " + std::to_string(c.itemsEach));
        std::string file;
        for (int s = 0; s < c.sections; ++s) {
            file += "C1403_FILE_BEGIN a b c N file" + std::to_string(s) + " A\r\n!!!!-!!!!!\r\n";  // the ruler counts not
            for (int i = 0; i < c.itemsEach; ++i)
                file += std::to_string(1000 + i) + " Text " + std::to_string(i) + "\r\n";
        }
        std::vector<int> heard;
        ErrorDictEntry entry;
        entry.Sections = ParseDictionaryFile(file, [&](int position) { heard.push_back(position); });
        EXPECT_EQ(heard, c.read);
        heard.clear();
        BuildDistinctTexts(entry, [&](int position) { heard.push_back(position); });
        EXPECT_EQ(heard, c.filled);
    }
}

TEST(ErrorDictionaryTexts, MergedSortedAndCheckedBeforeAChange) {
    ErrorDictEntry d;
    d.Sections = ParseDictionaryFile(
        "C1403_FILE_BEGIN a b c N one E\n!!!!-!-!!!!\n0001   Patron not found\n0002   apple\n"
        "C1403_FILE_BEGIN a b c O smith two A\n!!!!-!-!!!!\n0003   Patron not found\n! ruler\n0004   Zebra\n");
    const std::vector<DistinctErrorText> texts = BuildDistinctTexts(d);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "apple");
    EXPECT_EQ(texts[1].Text, "Patron not found");
    ASSERT_EQ(texts[1].Occurrences.size(), 2u);
    EXPECT_EQ(texts[1].Occurrences[1].FileName, "two");
    EXPECT_EQ(texts[1].Occurrences[1].Code, "0003");
    EXPECT_EQ(texts[1].Occurrences[1].ItemIndex, 1u);
    EXPECT_EQ(texts[2].Text, "Zebra");

    std::string locked;
    EXPECT_EQ(CheckErrorTextChange(texts[1], "x", &locked), ErrorChangeCheck::Locked);
    EXPECT_EQ(locked, "two");
    EXPECT_EQ(CheckErrorTextChange(texts[0], std::string(200, 'x')), ErrorChangeCheck::Ok);
    EXPECT_EQ(CheckErrorTextChange(texts[0], std::string(201, 'x')), ErrorChangeCheck::TooLong);
    DistinctErrorText many = texts[0];
    many.Occurrences.resize(1001, texts[0].Occurrences[0]);
    EXPECT_EQ(CheckErrorTextChange(many, "x"), ErrorChangeCheck::TooManyOccurrences);
    DistinctErrorText longName = texts[0];
    longName.Occurrences[0].FileName = std::string(31, 'f');
    EXPECT_EQ(CheckErrorTextChange(longName, "x"), ErrorChangeCheck::FileNameTooLong);

    // A text in the ANSI code page is shown decoded and goes back in that code page.
    ErrorDictEntry ansi;
    ansi.Sections = ParseDictionaryFile("C1403_FILE_BEGIN a b c N f E\n!!!!-!-!!\n0001   Caf\xE9 ferm\xE9\n");
    ASSERT_EQ(ansi.Sections[0].Items.size(), 2u);
    EXPECT_EQ(ansi.Sections[0].Items[1].Text, "Caf\xC3\xA9 ferm\xC3\xA9");
    const auto ansiTexts = BuildDistinctTexts(ansi);
    std::string bytes;
    ASSERT_TRUE(ErrorTextForServer(ansi, ansiTexts[0], "D\xC3\xA9j\xC3\xA0", bytes));
    EXPECT_EQ(bytes, "D\xE9j\xE0");
    EXPECT_FALSE(ErrorTextForServer(ansi, ansiTexts[0], "\xE2\x82\xAC\xE4\xB8\xAD", bytes));  // no byte for it
    ASSERT_TRUE(ErrorTextForServer(d, texts[0], "D\xC3\xA9j\xC3\xA0", bytes));  // UTF-8 from the server stays
    EXPECT_EQ(bytes, "D\xC3\xA9j\xC3\xA0");

    DistinctErrorText changed = texts[1];
    SetErrorText(d, changed, "No such patron");
    EXPECT_EQ(d.Sections[0].Items[1].Text, "No such patron");
    EXPECT_EQ(d.Sections[1].Items[1].Text, "No such patron");
}

// The window against the demo server -------------------------------------------------------

class ErrorNavigatorDemoTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        std::string whyNot;
        const std::string db = (dir_.path() / "demo.sqlite").string();
        ASSERT_TRUE(database_.Open(db, "demo", whyNot)) << whyNot;
        ASSERT_TRUE(demo::PrepareServerFiles(database_, demo::FileFolderOf(db), whyNot)) << whyNot;
        // Only the error dictionaries: the server's own tables would be listed after them.
        database_.Query("DELETE FROM server_table WHERE library = 'VORLA'", {});
        services_ = std::make_unique<demo::DemoServices>(database_, 20240315);
        demo::DemoServerOptions options;
        options.fileFolder = demo::FileFolderOf(db);
        server_ = std::make_unique<demo::DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", address) + "\n" +
                  vorla::test::LibraryLine("Vorla server tables", "VORLA", address) + "\n" +
                  vorla::test::LibraryLine("Versions", "PCVER", address) + "\n");
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        vorla::CloseAllSockets();
        SetStaffLogin("DEMO", "demo");
        vorla::requests::RunExitCleanups();
        vorla::CreateServerConnection({});
        router_ = std::make_unique<vorla::ServiceRouter>();
    }
    void TearDown() override {
        vorla::requests::RunExitCleanups();
        router_.reset();
        vorla::DestroyServerConnection();
        vorla::CloseAllSockets();
        server_.reset();
        services_.reset();
        SetStaffLogin("", "");
        AdminFixture::TearDown();
    }
    std::string StoredText(const std::string& code) {
        auto row = database_.QueryOne("SELECT text FROM error_text WHERE code = ?", {code});
        return row ? (*row)[0].AsText() : std::string();
    }
    static std::vector<std::string> Rows(CErrorNavigator& n) {
        std::vector<std::string> rows;
        auto* list = n.TextList();
        for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i, 0));
        return rows;
    }
    static std::vector<std::string> Occurrences(CErrorNavigator& n) {
        std::vector<std::string> rows;
        auto* list = n.OccurrenceList();
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i, 0) + "|" + list->GetItemText(i, 1) + "|" + list->GetItemText(i, 2));
        return rows;
    }
    // Types a text into the in-place editor of a row and ends the edit with Enter.
    static bool Edit(CErrorNavigator& n, int row, const std::string& text) {
        if (!n.BeginEdit(row, 0))
            return false;
        n.InPlaceEdit()->SetText(text);
        win::testing::PressKey(win::vk::Return);
        return true;
    }

    demo::DemoDatabase database_;
    std::unique_ptr<demo::DemoServices> services_;
    std::unique_ptr<demo::DemoServer> server_;
    std::unique_ptr<vorla::ServiceRouter> router_;
};

TEST_F(ErrorNavigatorDemoTest, LoadsTheDictionaryChangesATextAndFindsItChangedInANewWindow) {
    using V = std::vector<std::string>;
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right-to-left" : "left-to-right");
        if (rtl)
            UseRightToLeft();
        win::Window host;
        ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 480},
                                nullptr, 0));
        auto nav = std::make_unique<CErrorNavigator>(&host);
        ASSERT_TRUE(nav->CreateAsChild(host, {0, 0}));
        nav->Move(host.ClientRect());
        nav->Show(true);
        nav->WaitForLoad();
        ASSERT_EQ(nav->Dictionaries().size(), 1u);
        EXPECT_EQ(nav->SplitterOffset(), 5);  // one dictionary: no tabs
        EXPECT_TRUE(nav->Dictionaries()[0].Loaded);
        const std::string local = nav->Dictionaries()[0].LocalPath;
        EXPECT_NE(local.find("ErrorTables/VORLA/CIRCULATION/CIRCULATION.txt"), std::string::npos) << local;
        const V before = rtl ? V{"Fines are over the limit", "Patron not found", "The item is not lent",
                                 "The loan period has ended", "The patron card has expired"}
                             : V{"Fines are over the limit", "Patron not found", "The item is not on loan",
                                 "The loan period has ended", "The patron card has expired"};
        EXPECT_EQ(Rows(*nav), before);
        EXPECT_EQ(nav->ItemText(CErrorNavigator::kCount), "Texts:  5");
        nav->ShowOccurrences(1);
        EXPECT_EQ(Occurrences(*nav), (V{"loan_errors|0003|Vorlae", "patron_errors|0101|Vorlae"}));
        EXPECT_EQ(nav->OccurrenceList()->GetItemImage(0), 0);  // a free file's picture
        nav->ShowOccurrences(0);  // the fines, only in the file another user locks
        EXPECT_EQ(nav->OccurrenceList()->GetItemImage(0), 2);
        nav->ShowOccurrences(1);
        // A text of a file another user locks cannot be edited; the message names the file.
        script_->AnswerMessageBox(win::cmd::Ok);
        EXPECT_FALSE(nav->BeginEdit(4, 0));
        EXPECT_EQ(BoxTexts().back(), "The error file fine_errors is locked; its texts cannot be changed now.");
        EXPECT_FALSE(nav->BeginEdit(2, 1));  // the text as loaded is not editable
        nav->Layout();
        EXPECT_TRUE(win::SaveWindowImage(*nav, (SnapshotDir() / (rtl ? "error-navigator-rtl.png" : "error-navigator.png")).string()));
        if (!rtl) {
            ASSERT_TRUE(Edit(*nav, 2, "The item is not lent"));
            EXPECT_EQ(StoredText("0001"), "The item is not lent");
            EXPECT_EQ(Rows(*nav)[2], "The item is not lent");
            EXPECT_EQ(nav->TextList()->GetItemText(2, 1), "The item is not on loan");
            EXPECT_EQ(Occurrences(*nav), V{"loan_errors|0001|Vorlae"});
        }
        nav->Destroy();
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

// The button column at the full height and in a window tiled too low for it: the buttons
// never lie over each other.
TEST_F(ErrorNavigatorDemoTest, TheButtonColumnStaysInOrderInALowWindow) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 480},
                            nullptr, 0));
    CErrorNavigator nav(&host);
    ASSERT_TRUE(nav.CreateAsChild(host, {0, 0}));
    nav.Move(host.ClientRect());
    nav.Show(true);
    nav.WaitForLoad();
    const int order[] = {CErrorNavigator::kPrint, CErrorNavigator::kFind, win::cmd::Cancel, CErrorNavigator::kHelp};
    for (int height : {480, 126}) {
        SCOPED_TRACE(height);
        nav.Move({0, 0, 900, height});
        nav.Layout();
        for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
            const win::Rect upper = nav.Item(order[i])->WindowRect(), lower = nav.Item(order[i + 1])->WindowRect();
            EXPECT_LE(upper.bottom, lower.top) << order[i] << " over " << order[i + 1];
        }
    }
    nav.Destroy();
}

TEST_F(ErrorNavigatorDemoTest, NoToTheVorlaQuestionAndAFailedChangeBringTheOldTextBack) {
    database_.Query("UPDATE error_file SET lock_state = 'N', lock_holder = '' WHERE id = 3", {});
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 480},
                            nullptr, 0));
    CErrorNavigator nav(&host);
    ASSERT_TRUE(nav.CreateAsChild(host, {0, 0}));
    nav.Move(host.ClientRect());
    nav.WaitForLoad();
    // "Fines are over the limit" stands in a file of the Vorla tables: No keeps it.
    script_->AnswerMessageBox(win::cmd::No);
    ASSERT_TRUE(Edit(nav, 0, "Fines too high"));
    EXPECT_EQ(nav.TextList()->GetItemText(0, 0), "Fines are over the limit");
    EXPECT_EQ(nav.Texts()[0].Text, "Fines are over the limit");
    EXPECT_EQ(StoredText("0201"), "Fines are over the limit");
    // The server refuses (the file was locked meanwhile): the old text is back everywhere.
    database_.Query("UPDATE error_file SET lock_state = 'O' WHERE id = 3", {});
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok);
    ASSERT_TRUE(Edit(nav, 0, "Fines too high"));
    EXPECT_EQ(nav.TextList()->GetItemText(0, 0), "Fines are over the limit");
    const auto& item = nav.Dictionaries()[0].Sections[2].Items[1];
    EXPECT_EQ(item.Text, "Fines are over the limit");
    // Escape and an unchanged text send nothing.
    ASSERT_TRUE(nav.BeginEdit(1, 0));
    win::testing::PressKey(win::vk::Escape);
    ASSERT_TRUE(Edit(nav, 1, "Patron not found"));
    EXPECT_EQ(StoredText("0003"), "Patron not found");
    EXPECT_EQ(BoxTexts().size(), 3u);
    // Find: whole word "card", then Find next past the last hit.
    script_->OnDialog([](win::Dialog& find) {
        find.Item(6074)->SetFocus();
        win::testing::TypeText("card");
        win::testing::PressKey(win::vk::Return);
    });
    nav.OnFindButton();
    EXPECT_EQ(nav.FindPosition(), 4);
    EXPECT_EQ(nav.ItemText(CErrorNavigator::kFind), "Find Next");
    // The hit was the last row: the caption read Find again only after a Find next.
    script_->AnswerMessageBox(win::cmd::Ok);
    nav.OnFindNext();
    EXPECT_EQ(nav.FindPosition(), 0);
    EXPECT_EQ(nav.ItemText(CErrorNavigator::kFind), "Find...");
    // Quick positioning: "th" goes to the first row from "The ..."; "tz" walks past them
    // to the last Find's position.
    nav.SetItemText(CErrorNavigator::kQuickFind, "th");
    nav.OnQuickFind();
    EXPECT_EQ(nav.TextList()->GetNextSelected(), 2);
    nav.SetItemText(CErrorNavigator::kQuickFind, "tz");
    nav.OnQuickFind();
    EXPECT_EQ(nav.TextList()->GetNextSelected(), 0);
    // Print into a CSV file: the rows, each text quoted as the format wants.
    SetListPrintFile((dir_.path() / "errors.csv").string());
    win::testing::Click(*nav.Item(CErrorNavigator::kPrint));
    SetListPrintFile("");
    const std::string csv = vorla::test::ReadAll(dir_.path() / "errors.csv");
    EXPECT_NE(csv.find("Fines are over the limit"), std::string::npos) << csv;
    EXPECT_NE(csv.find("The patron card has expired"), std::string::npos) << csv;
    nav.Destroy();
}

TEST_F(ErrorNavigatorDemoTest, TwoDictionariesGiveTabsAndALoadedOneIsNotFetchedAgain) {
    database_.Query("INSERT INTO error_dictionary(name, kind, stamp, number, position) VALUES ('ACQ', 'ERRORS', "
                    "'202401', 1, 2)",
                    {});
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 480},
                            nullptr, 0));
    CErrorNavigator nav(&host);
    ASSERT_TRUE(nav.CreateAsChild(host, {0, 0}));
    nav.Move(host.ClientRect());
    nav.WaitForLoad();
    ASSERT_EQ(nav.Dictionaries().size(), 2u);
    EXPECT_EQ(nav.SplitterOffset(), 25);
    auto* tabs = dynamic_cast<win::TabStrip*>(nav.Item(CErrorNavigator::kTabs));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetItemCount(), 2);
    EXPECT_EQ(nav.Texts().size(), 5u);
    // The second dictionary has no files: no rows, nothing to print or find.
    nav.ShowDictionary(1);
    nav.WaitForLoad();
    EXPECT_TRUE(nav.Dictionaries()[1].Loaded);
    EXPECT_TRUE(nav.Texts().empty());
    EXPECT_FALSE(nav.Item(CErrorNavigator::kPrint)->IsEnabled());
    EXPECT_FALSE(nav.Item(CErrorNavigator::kFind)->IsEnabled());
    // Back to the first: built from memory, so a change made on the server meanwhile does
    // not show.
    database_.Query("UPDATE error_text SET text = 'Changed elsewhere' WHERE code = '0001'", {});
    nav.ShowDictionary(0);
    nav.WaitForLoad();
    EXPECT_EQ(nav.Texts()[2].Text, "The item is not on loan");
    EXPECT_TRUE(nav.Item(CErrorNavigator::kFind)->IsEnabled());
    EXPECT_TRUE(BoxTexts().empty());
    nav.Destroy();
}

TEST_F(ErrorNavigatorDemoTest, WithoutAProfileDirectoryNothingIsWrittenAnywhere) {
    SetProfileDirectory("");
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 480},
                            nullptr, 0));
    script_->AnswerMessageBox(win::cmd::Ok);
    CErrorNavigator nav(&host);
    ASSERT_TRUE(nav.CreateAsChild(host, {0, 0}));
    nav.WaitForLoad();
    EXPECT_FALSE(nav.Dictionaries()[0].Loaded);
    EXPECT_TRUE(nav.Texts().empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "There is no profile directory to keep the dictionary in; it cannot be loaded."});
    EXPECT_FALSE(fs::exists("ErrorTables"));
    nav.Destroy();
}

}  // namespace
}  // namespace vorla::admin::test

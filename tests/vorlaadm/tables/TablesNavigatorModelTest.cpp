// The tables navigator's data: libraries and tables from the server, the lock renewed for
// a table editor, marks, the check_doc_field tables, local paths and version stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "platform/win/Application.h"
#include "platform/win/Frames.h"
#include "requests/ServiceRequest.h"
#include "support/StandInServiceFixture.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorlaadm::tables {
namespace {

using namespace vorla::requests;
namespace fs = std::filesystem;

std::string Item(const std::string& body) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu", body.size() + 4);
    return digits + body;
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string TableItem(const std::string& directory, const std::string& file, const std::string& lock) {
    return Item("LIB01" + Pad(directory, 20) + Pad(file, 100) + "20240315" + "120000" + "000001234" + lock +
                Pad("20240315130000", 50) + "X" + file + " description");
}

class TablesNavigatorModelTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        vorla::test::StandInServiceFixture::SetUp();
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Libraries", "PCVER", server.ServerText()) << "\n";
        router.reset();
        router = std::make_unique<vorla::ServiceRouter>();
        Reply<C1406Record>("", [](C1406Record& r) {
            r.total = 1;
            r.count = 1;
            r.libraries[0] = LibraryEntry{"LIB01", "Main Library", "1"};
        });
        Reply<C1401Record>("", [](C1401Record& r) {
            r.more = "N";
            r.start = 3;
            r.data = TableItem("tab", "loans.tab", "Y") + TableItem("tab", "CHECK_DOC_FIELD_008", "N") +
                     TableItem("www", "../escape", "N");
        });
        ASSERT_EQ(model.LoadLibraries("CLERK").status, 0);
        ASSERT_EQ(model.LoadLibrary(0).status, 0);
    }
    TablesNavigatorModel model;
};

TEST_F(TablesNavigatorModelTest, LibrariesDirectoriesAndTables) {
    ASSERT_EQ(model.Libraries().size(), 1u);
    const NavLibrary& l = model.Libraries()[0];
    EXPECT_EQ(l.name, "Main Library");
    ASSERT_EQ(l.directories.size(), 2u);
    EXPECT_EQ(l.directories[0].name, "tab");
    ASSERT_EQ(l.directories[0].files.size(), 2u);
    EXPECT_EQ(l.directories[0].files[0].lockState, "Y");
    EXPECT_EQ(l.directories[1].files[0].fileName, "../escape");
}

TEST_F(TablesNavigatorModelTest, RenewLockAsksTheServerOnlyForAValidPositionStillLocked) {
    int locks = 0;
    Reply<C1402Record>("CHECK", [](C1402Record& r) { r.lockState = "Y"; });
    Answer<C1402Record>("LOCK", [&](const C1402Record&, C1402Record& r) {
        ++locks;
        r.lockState = "Y";
        r.lockedBy = "20240315140000";
    });
    model.SetFileMark({0, 0, 0, 0}, 1);
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 1);
    EXPECT_TRUE(model.RenewLock({0, 0, 0, 0}));
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(model.File({0, 0, 0, 0})->lockedBy, "20240315140000");
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 0);
    // Another user's lock is not taken over; positions -1 or past the lists ask nothing.
    Reply<C1402Record>("CHECK", [](C1402Record& r) { r.lockState = "O"; });
    EXPECT_FALSE(model.RenewLock({0, 0, 0, 0}));
    EXPECT_EQ(locks, 1);
    const std::size_t asked = server.Requests().size();
    for (const NavPosition& p : {NavPosition{-1, 0, 0, 0}, NavPosition{0, -1, 0, 0}, NavPosition{0, 9, 0, 0},
                                 NavPosition{0, 0, 5, 0}, NavPosition{0, 0, 0, 7}}) {
        EXPECT_FALSE(model.RenewLock(p));
        model.SetFileMark(p, 1);
        EXPECT_EQ(model.IsCheckDocFile(p), 0);
    }
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 0);  // no mark through an unset position
    EXPECT_EQ(model.IsCheckDocFile({0, 1, 0, 0}), 1);  // any letter case
    EXPECT_EQ(model.IsCheckDocFile({0, 0, 0, 0}), 0);
}

TEST_F(TablesNavigatorModelTest, ServerNamesThatLeadElsewhereBuildNoLocalPath) {
    const auto good = model.LocalPath(*model.File({0, 0, 0, 0}));
    ASSERT_TRUE(good);
    EXPECT_NE(good->find("files"), std::string::npos);
    EXPECT_FALSE(model.LocalPath(*model.File({0, 0, 0, 1})));
    for (const char* name : {"", "..", "a/b", "a\\b", "x..y", "tab\x01"})
        EXPECT_FALSE(IsSafeServerName(name)) << name;
    EXPECT_TRUE(IsSafeServerName("loans.tab"));
}

TEST_F(TablesNavigatorModelTest, VersionStampsOfLocalCopies) {
    const struct {
        const char* bytes;
        const char* stamp;
    } cases[] = {
        {"\r\nLoan periods v 20240315120000 of LIB01\r\n", "20240315120000"},
        {"! COL 1. 3; TEXT; ;\r\n", ""},
        {"Loan periods v 20240315120000\r\n", ""},  // no blank after the stamp
        {"Loan periods v 2024 more\r\n", ""},
        {"", ""},
    };
    const fs::path file = dir.path() / "copy.tab";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(ReadVersionStamp(file.string()), c.stamp) << c.bytes;
    }
    EXPECT_EQ(ReadVersionStamp((dir.path() / "missing.tab").string()), "");
}

TEST_F(TablesNavigatorModelTest, TheEditorsRefreshRenewsTheLockOfItsTable) {
    vorla::win::EnsureApplication();
    Reply<C1402Record>("CHECK", [](C1402Record& r) { r.lockState = "Y"; });
    Reply<C1402Record>("LOCK", [](C1402Record& r) { r.lockState = "Y"; });
    const fs::path table = dir.path() / "loans.tab";
    std::ofstream(table, std::ios::binary) << "Loans\r\n! COL 1. 3; TEXT; ;\r\n!--\r\nABC\r\n";
    RegisterTableEditorFactory([] { return std::make_unique<CTable>(); });
    vorla::win::MdiFrame frame;
    ASSERT_TRUE(frame.CreateFrame("generic", "Administration", vorla::win::Rect{0, 0, 600, 400}));
    CChildForTableWnd window;
    ASSERT_TRUE(frame.CreateChild(window, "", vorla::win::Rect{0, 0, 500, 300}));
    ASSERT_TRUE(window.CreateEditor());
    auto* editor = static_cast<CTable*>(window.Editor());
    ASSERT_TRUE(editor->LoadTable(table.string(), "", {0, 0, 0, 0}));
    std::string left = "01:00";
    const std::string path = table.string();
    editor->Send(kTableLockEnding, reinterpret_cast<vorla::win::WParam>(&path), reinterpret_cast<vorla::win::LParam>(&left));
    EXPECT_EQ(editor->StatusIcon(), kIconLockEnding);
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 1);
    editor->OnListManagerCommand(kManagerRefresh);
    EXPECT_EQ(editor->StatusIcon(), kIconEditable);
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 0);
    window.Destroy();
    frame.Destroy();
    RegisterTableEditorFactory(nullptr);
}

}  // namespace
}  // namespace vorlaadm::tables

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

// Puts a four-digit length before the body, and the length counts its own four digits: "ABC"
// becomes "0007ABC". A body of more than 9995 characters would need a fifth digit and break the
// format.
std::string Item(const std::string& body) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu", body.size() + 4);
    return digits + body;
}

// Fills up with blanks to the given width, but also cuts text that is longer: "abcdef" at width 4
// becomes "abcd".
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Fields are found by position, so the widths must add up: 5 + 20 + 100 + 8 + 6 + 9 puts the lock
// state at offset 148 of the body, and it must be one character. The description starts at offset
// 200. For loans.tab the body has 221 characters, so the item starts with "0225".
std::string TableItem(const std::string& directory, const std::string& file, const std::string& lock) {
    return Item("LIB01" + Pad(directory, 20) + Pad(file, 100) + "20240315" + "120000" + "000001234" + lock +
                Pad("20240315130000", 50) + "X" + file + " description");
}

class TablesNavigatorModelTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        vorla::test::StandInServiceFixture::SetUp();
        // The line is added before the router is built below, so that the new router starts with a
        // complete library.ini.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Libraries", "PCVER", server.ServerText()) << "\n";
        // An assignment alone would build the new router while the old one still exists; the reset
        // ends the old one first.
        router.reset();
        router = std::make_unique<vorla::ServiceRouter>();
        Reply<C1406Record>("", [](C1406Record& r) {
            r.total = 1;
            r.count = 1;
            r.libraries[0] = LibraryEntry{"LIB01", "Main Library", "1"};
        });
        // One reply carries all three items. The two in "tab" end up in one directory entry and
        // the one in "www" makes a second, so three items give two directories.
        Reply<C1401Record>("", [](C1401Record& r) {
            r.more = "N";
            r.start = 3;
            r.data = TableItem("tab", "loans.tab", "Y") + TableItem("tab", "CHECK_DOC_FIELD_008", "N") +
                     TableItem("www", "../escape", "N");
        });
        // LoadLibrary takes an index into the list that LoadLibraries fills, so the order of these
        // two calls matters.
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
    // A name that leads out of its directory is still listed as the server sent it; it is refused
    // later, when a local path is to be built from it.
    EXPECT_EQ(l.directories[1].files[0].fileName, "../escape");
}

TEST_F(TablesNavigatorModelTest, RenewLockAsksTheServerOnlyForAValidPositionStillLocked) {
    int locks = 0;
    // RenewLock works in two steps: CHECK asks for the present state, and LOCK follows if that is
    // still "Y". The counter in the LOCK answer shows whether the second step was reached.
    Reply<C1402Record>("CHECK", [](C1402Record& r) { r.lockState = "Y"; });
    Answer<C1402Record>("LOCK", [&](const C1402Record&, C1402Record& r) {
        ++locks;
        r.lockState = "Y";
        r.lockedBy = "20240315140000";
    });
    // In a position the second number picks the table within its directory and the last one picks
    // the directory. So {0, 1, 0, 0} is CHECK_DOC_FIELD_008, the second table of "tab", and {0, 0,
    // 0, 1} is the first table of "www".
    model.SetFileMark({0, 0, 0, 0}, 1);
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 1);
    EXPECT_TRUE(model.RenewLock({0, 0, 0, 0}));
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(model.File({0, 0, 0, 0})->lockedBy, "20240315140000");
    // A successful renewal also takes back the warning mark set above, so that the lock watch can
    // warn again before the new end.
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 0);
    // Another user's lock is not taken over; positions -1 or past the lists ask nothing.
    Reply<C1402Record>("CHECK", [](C1402Record& r) { r.lockState = "O"; });
    EXPECT_FALSE(model.RenewLock({0, 0, 0, 0}));
    EXPECT_EQ(locks, 1);
    // Counted before the loop and compared after it, so a request of any kind for an invalid
    // position would show, not just a LOCK.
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
    // This is "../escape" in the second directory. The entry exists, but its path comes back
    // empty, so a caller has to test the result before using it.
    EXPECT_FALSE(model.LocalPath(*model.File({0, 0, 0, 1})));
    // Two dots are refused anywhere in the name, as in "x..y", and so are both kinds of slash,
    // control characters and an empty name.
    for (const char* name : {"", "..", "a/b", "a\\b", "x..y", "tab\x01"})
        EXPECT_FALSE(IsSafeServerName(name)) << name;
    EXPECT_TRUE(IsSafeServerName("loans.tab"));
}

TEST_F(TablesNavigatorModelTest, VersionStampsOfLocalCopies) {
    // A stamp counts when it has all 14 digits and a blank follows it. The first case begins with
    // an empty line, so the search does not stop at the first line of the file.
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
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before ReadVersionStamp opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(ReadVersionStamp(file.string()), c.stamp) << c.bytes;
    }
    // A missing file gives the same empty result as a file without a stamp; callers cannot tell
    // the two apart by it.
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
    // The cast holds because the factory registered above makes a CTable.
    auto* editor = static_cast<CTable*>(window.Editor());
    // The position ties the editor to the model's row for this table. The mark checked below is
    // set and cleared through it.
    ASSERT_TRUE(editor->LoadTable(table.string(), "", {0, 0, 0, 0}));
    std::string left = "01:00";
    const std::string path = table.string();
    // The message carries the addresses of path and left, so both strings must live until Send
    // returns.
    editor->Send(kTableLockEnding, reinterpret_cast<vorla::win::WParam>(&path), reinterpret_cast<vorla::win::LParam>(&left));
    EXPECT_EQ(editor->StatusIcon(), kIconLockEnding);
    // Taking the message marks the row as warned, which is what keeps the lock watch from
    // repeating its notice.
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 1);
    // Refresh goes the way of RenewLock: CHECK and LOCK both answer "Y" here, so the mark is
    // cleared and the icon returns to editable.
    editor->OnListManagerCommand(kManagerRefresh);
    EXPECT_EQ(editor->StatusIcon(), kIconEditable);
    EXPECT_EQ(model.File({0, 0, 0, 0})->warned, 0);
    window.Destroy();
    frame.Destroy();
    RegisterTableEditorFactory(nullptr);
}

// Lock, Unlock, Refresh and Check in over rows of every lock state: what they ask the
// server and what the row becomes. No file travels in these cases.
TEST_F(TablesNavigatorModelTest, OperationsOverRowsOfEachLockState) {
    using Outcome = TablesNavigatorModel::Outcome;
    struct Case {
        const char* row;         // the row's lock state
        const char* checkState;  // CHECK's reply
        // The changed flag in CHECK's reply. With "T" the third case makes Lock stop with Changed
        // and leaves the row at "N", although LOCK would have answered "Y".
        const char* changed;
        const char* lockReply;   // LOCK's reply state
        // The expected results do not build on each other: the row is set back to its starting
        // state before each of the four operations.
        Outcome lock, unlock, refresh, checkIn;
        const char* after;       // the row after Lock
    } cases[] = {
        {"N", "N", "", "Y", Outcome::Done, Outcome::Done, Outcome::Skipped, Outcome::Skipped, "Y"},
        {"N", "N", "", "O", Outcome::Locked, Outcome::Done, Outcome::Skipped, Outcome::Skipped, "O"},
        {"N", "N", "T", "Y", Outcome::Changed, Outcome::Done, Outcome::Skipped, Outcome::Skipped, "N"},
        {"Y", "O", "", "Y", Outcome::Locked, Outcome::Done, Outcome::Locked, Outcome::Locked, "O"},
        {"O", "O", "", "O", Outcome::Locked, Outcome::Done, Outcome::Skipped, Outcome::Skipped, "O"},
        {"?", "?", "", "Y", Outcome::Locked, Outcome::Done, Outcome::Skipped, Outcome::Skipped, "?"},
    };
    const NavPosition at{0, 0, 0, 0};
    // This is the model's own entry, not a copy. Writing e->lockState sets up a case, and what an
    // operation does to the row can be read back through e.
    NavFileEntry* e = model.File(at);
    const std::string path = model.LocalPath(*e).value();
    fs::create_directories(fs::path(path).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.checkState + c.changed + "/" + c.lockReply);
        // The CHECK and LOCK replies below hold references to these strings, which end with the
        // pass. Each pass therefore registers its replies anew, and CHECK gets another one after
        // the loop before it is used again.
        const std::string check = c.checkState, changed = c.changed, lock = c.lockReply;
        Reply<C1402Record>("CHECK", [&](C1402Record& r) {
            r.lockState = check;
            r.changed = changed;
            r.lockedBy = "20240315130000 OTHER";
            r.serverPath = "tables/in-1.txt";
        });
        Reply<C1402Record>("LOCK", [&](C1402Record& r) {
            r.lockState = lock;
            r.lockedBy = "20240315140000 CLERK";
        });
        Reply<C1402Record>("UNLOCK", [](C1402Record&) {});
        // A current local copy, so that Lock fetches nothing.
        std::error_code ec;
        // Unlock at the end of a pass leaves the copy read-only, and the stream below could not
        // open it for writing. In the first pass there is no file yet; ec takes that error instead
        // of an exception.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
        // The stamp equals the date and time that TableItem gives the table, 20240315 and 120000,
        // which makes this copy count as current.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "* Table version 20240315120000 loans.tab \nA\n";
        vorla::requests::RequestResult out;
        e->lockState = c.row;
        EXPECT_EQ(model.Lock(at, out), c.lock);
        EXPECT_EQ(e->lockState, c.after);
        const bool writable = (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
        // The copy was made writable above, so this shows what Lock did to it. Done leaves it
        // writable. Changed on an "N" row does not touch it, as in the third case. Locked makes it
        // read-only, also when the row began as "N", as in the second case.
        EXPECT_EQ(writable, c.lock == Outcome::Done || (std::string(c.row) == "N" && c.lock != Outcome::Locked));
        e->lockState = c.row;
        EXPECT_EQ(model.Refresh(at, out), c.refresh);
        e->lockState = c.row;
        // The count grows over the cases, so it is compared with its value just before CheckIn and
        // not with zero.
        const std::size_t puts = SentOf<C1402Record>("C1402", "PUT").size();
        EXPECT_EQ(model.CheckIn(at, out), c.checkIn);
        EXPECT_EQ(SentOf<C1402Record>("C1402", "PUT").size(), puts);  // nothing was put
        e->lockState = c.row;
        // Unlock ends the same way from every row state in the table, even "O" and "?": the row
        // becomes "N" and the copy read-only.
        EXPECT_EQ(model.Unlock(at, out), c.unlock);
        EXPECT_EQ(e->lockState, "N");
        EXPECT_FALSE((fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none);
    }
    // Check in sends CHECK with the stamp of the copy's own version line.
    e->lockState = "Y";
    Reply<C1402Record>("CHECK", [](C1402Record& r) { r.lockState = "Y"; r.changed = "T"; });
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    // This stamp differs from the time in the server's list, so finding it in the request proves
    // that it was read from the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "* Table version 20240101010101 loans.tab \nA\n";
    vorla::requests::RequestResult out;
    EXPECT_EQ(model.CheckIn(at, out), Outcome::Changed);
    EXPECT_EQ(SentOf<C1402Record>("C1402", "CHECK").back()->timeStamp, "20240101010101");
    EXPECT_EQ(e->lockState, "Y");  // lock and copy kept
    // An editor that cannot save keeps the row locked and asks the server nothing.
    model.saveEditors = [](const std::string&) { return false; };
    const std::size_t asked = server.Requests().size();
    EXPECT_EQ(model.CheckIn(at, out), Outcome::NotSaved);
    EXPECT_EQ(model.Unlock(at, out), Outcome::NotSaved);
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_EQ(e->lockState, "Y");
}

TEST_F(TablesNavigatorModelTest, GetAsksBeforeReplacingALockedOrChangedCopy) {
    using Outcome = TablesNavigatorModel::Outcome;
    const NavPosition at{0, 0, 0, 0};
    NavFileEntry* e = model.File(at);
    const std::string path = model.LocalPath(*e).value();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "my edits\n";
    std::vector<std::string> asked;
    // Each question is noted and answered with 2, which Get takes as a refusal and reports as
    // Cancelled.
    model.ask = [&](const std::string& key, const std::string&) {
        asked.push_back(key);
        return 2;
    };
    e->lockState = "Y";
    vorla::requests::RequestResult out;
    EXPECT_EQ(model.Get(at, out), Outcome::Cancelled);
    e->lockState = "N";
    // The row is no longer locked now, so the question must come from the second reason alone: an
    // editor holds unsaved changes for exactly this path.
    model.editorChanged = [&](const std::string& p) { return p == path; };
    EXPECT_EQ(model.Get(at, out), Outcome::Cancelled);
    EXPECT_EQ(asked, (std::vector<std::string>{"IDS_GET_REPLACES_COPY", "IDS_GET_REPLACES_COPY"}));
    // The question comes before the request: after a refusal no GET has gone out, and the file
    // still holds its first line.
    EXPECT_TRUE(SentOf<C1402Record>("C1402", "GET").empty());
    std::ifstream in(path);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "my edits");
}

// Get fetches the table through the file service asking for a compressed copy to be
// inflated, and leaves the new copy read-only.
TEST_F(TablesNavigatorModelTest, GetAsksTheFileServiceToInflateACompressedCopy) {
    vorla::wire::StandInFiles files;
    server.SetRawHandler(files.Handler());
    files.ServeFile("tables/loans.tab", "* Table version 20240315120000 loans.tab \nA\n");
    // Get takes two steps: the server's reply names a path, and the file service is then asked for
    // that path. The name must match the one given to ServeFile.
    Reply<C1402Record>("GET", [](C1402Record& r) { r.serverPath = "tables/loans.tab"; });
    const NavPosition at{0, 0, 0, 0};
    NavFileEntry* e = model.File(at);
    const std::string path = model.LocalPath(*e).value();
    e->lockState = "N";
    vorla::requests::RequestResult out;
    ASSERT_EQ(model.Get(at, out), TablesNavigatorModel::Outcome::Done);
    ASSERT_FALSE(files.Requests().empty());
    EXPECT_EQ(files.Requests().back(), "no_ver000019FTXtables/loans.tab");
    // The served text carries the stamp 20240315120000, the same as the table's listed date and
    // time, so the fetched copy counts as current.
    EXPECT_TRUE(model.IsLocalCopyCurrent(*e));
    EXPECT_FALSE((fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none);
    // The handler belongs to files, a local of this test, so it is taken off the server while
    // files still exists.
    server.SetRawHandler({});
}

// The lock watch on a fixed server clock: the warning comes every pass until an editor
// marks the table warned, also past the lock's end; only a warned lock ends, and only
// when the caller ends it after its notice.
TEST_F(TablesNavigatorModelTest, TheLockWatchWarnsUntilAnEditorTakesItAndEndsWarnedLocks) {
    NavFileEntry* mine = model.File({0, 0, 0, 0});
    mine->lockState = "Y";
    // The lock ends at 12:30:00, and the warning time is 300 seconds. At 12:24:59 there are 301
    // seconds left and nothing is reported; at 12:25:30 there are 270, shown as "04:30".
    mine->lockedBy = "20240315123000 CLERK";
    NavFileEntry* other = model.File({0, 1, 0, 0});
    other->lockState = "O";
    // This lock of another user has run out before the first pass. It must not add a notice, which
    // is why a single notice is expected below.
    other->lockedBy = "20240315120000 OTHER";
    const std::string path = model.LocalPath(*mine).value();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "x\n";
    const long warning = 5 * 60;
    EXPECT_TRUE(model.WatchLocks(StampTime("20240315122459"), warning).empty());
    auto notices = model.WatchLocks(StampTime("20240315122530"), warning);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].remaining, "04:30");
    EXPECT_FALSE(notices[0].expired);
    // Reporting does not mark the row. The mark is left to whoever takes the warning, so an unseen
    // warning comes again.
    EXPECT_EQ(mine->warned, 0);
    EXPECT_EQ(model.LockTimeLeft({0, 0, 0, 0}, StampTime("20240315122900"), warning), "01:00");
    // Not taken: again next pass, and past the end too, without ending the lock.
    notices = model.WatchLocks(StampTime("20240315122630"), warning);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].remaining, "03:30");
    // One minute past the end the remaining time stops at "00:00" and does not go negative. The
    // row was not marked as warned, so the notice is still a warning and expired stays false.
    notices = model.WatchLocks(StampTime("20240315123100"), warning);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].expired);
    EXPECT_EQ(notices[0].remaining, "00:00");
    EXPECT_EQ(mine->lockState, "Y");
    // An editor takes the warning: nothing more until the end.
    model.SetFileMark({0, 0, 0, 0}, 1);
    // Three minutes are left, well within the warning time, but the mark keeps the pass silent.
    EXPECT_TRUE(model.WatchLocks(StampTime("20240315122700"), warning).empty());
    // While an operation runs the pass waits.
    {
        // The callback runs in the middle of Get, which asks because the row is "Y" and a copy
        // exists. The time given is the lock's very end, so the pass is held back by the running
        // operation and not by the clock. The answer 2 then cancels Get and leaves row and copy as
        // they were.
        model.ask = [&](const std::string&, const std::string&) {
            EXPECT_TRUE(model.WatchLocks(StampTime("20240315123000"), warning).empty());
            EXPECT_TRUE(model.Pending());
            return 2;
        };
        vorla::requests::RequestResult out;
        model.Get({0, 0, 0, 0}, out);
        model.ask = nullptr;
    }
    // The editor saves while the copy can still be written.
    bool writableWhenSaved = false;
    // The file's permission is noted at the moment of the call, because afterwards it is too late
    // to tell whether saving came before the copy was made read-only.
    model.saveEditors = [&](const std::string& p) {
        writableWhenSaved = p == path && (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
        return true;
    };
    // The end itself counts as expired: at exactly 12:30:00 the warned lock is reported.
    notices = model.WatchLocks(StampTime("20240315123000"), warning);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].expired);
    EXPECT_EQ(notices[0].path, path);
    // Reported, not yet ended: that waits for the caller's notice.
    EXPECT_EQ(mine->lockState, "Y");
    EXPECT_FALSE(writableWhenSaved);
    // EndLock saves through the editors first, then makes the copy read-only and clears the row's
    // lock state, owner and mark. In another order the editor's last changes could not be written.
    EXPECT_TRUE(model.EndLock(notices[0]));
    EXPECT_TRUE(writableWhenSaved);
    EXPECT_EQ(mine->lockState, "N");
    EXPECT_EQ(mine->lockedBy, "");
    EXPECT_EQ(mine->warned, 0);
    // The request object is shared through Instance() and keeps lock fields of its own, so they
    // have to be cleared together with the row.
    EXPECT_EQ(vorla::requests::C1402Request::Instance().LockState(), "N");
    EXPECT_EQ(vorla::requests::C1402Request::Instance().LockedBy(), "");
    EXPECT_FALSE((fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none);
    // The row is already "N", so the same notice cannot end the lock a second time.
    EXPECT_FALSE(model.EndLock(notices[0]));  // once
    // Another user's lock is never touched; a time stamp that is not one is no lock end.
    EXPECT_EQ(other->lockState, "O");
    // Ten digits are too few, and the next one has a letter among its fourteen characters. Both
    // give -1, which no valid time uses here.
    EXPECT_EQ(StampTime("2024031512"), -1);
    EXPECT_EQ(StampTime("20240315x23000"), -1);
}

TEST_F(TablesNavigatorModelTest, HistoryStateFollowsTheServer) {
    struct Case {
        int status;
        const char* state;
        // CHECK gives 1 for status 0 together with "Y". The other two go by the status alone: a
        // successful ACTIVATE gives 1 even when the reply says "N". A failed DEACTIVATE does not
        // just keep the old value: in the last case history is 0 before it and 1 after.
        int check, activate, deactivate;
    } cases[] = {{0, "Y", 1, 1, 0}, {0, "N", 0, 1, 0}, {1, "Y", 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + std::to_string(c.status));
        for (const char* sub : {"CHECK", "ACTIVATE", "DEACTIVATE"})
            Reply<C1404Record>(sub, [&](C1404Record& r) {
                r.header.returnStatus = c.status;
                r.historyState = c.state;
            });
        model.CheckHistory(0, 0);
        EXPECT_EQ(model.Directory(0, 0)->history, c.check);
        model.ActivateHistory(0, 0);
        EXPECT_EQ(model.Directory(0, 0)->history, c.activate);
        model.DeactivateHistory(0, 0);
        EXPECT_EQ(model.Directory(0, 0)->history, c.deactivate);
    }
    EXPECT_EQ(SentOf<C1404Record>("C1404", "CHECK").back()->directory, "tab");
    EXPECT_EQ(SentOf<C1404Record>("C1404", "CHECK").back()->library, "LIB01");
}

}  // namespace
}  // namespace vorlaadm::tables

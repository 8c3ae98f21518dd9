// The user list through its runners against the stand-in server: the first page by the
// saved order and the borrowers-only setting, paging both ways (equal names neither
// skipped nor repeated), an empty page, the restores after failed pages, the keyword
// search, a new patron, the saved order on Esc, the remote variant and the images.
#include "PatronListServer.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "picklists/KeyWordsListDlg.h"
#include "picklists/UserListDlg.h"
#include "requests/PickListServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0107Record;
using vorla::requests::C0107Request;

class UserListTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        const char* names[] = {"ADAMS", "BAKER", "BROWN", "BROWN", "BROWN", "CLARK", "DAVIS", "EVANS",
                                "FISHER", "GREEN", "HALL",  "HILL",  "BROWN", "JONES", "KING",  "LEE",
                                "MOORE", "NASH",  "OWEN",  "PRICE", "BROWN", "REED",  "SMITH", "TAYLOR"};
        int n = 0;
        for (const char* name : names) {
            ++n;
            char id[16];
            std::snprintf(id, sizeof id, "%c%03d", n % 8 == 0 ? 'S' : 'P', n);
            server_.patrons.push_back({id, std::string("BC") + id, name});
        }
        Answer<C0107Record>("", [this](const C0107Record& asked, C0107Record& r) { server_.Answer(asked, r); });
    }
    static AListBox& ListOf(Dialog& d) { return dynamic_cast<UserListDlg&>(d).List(); }
    static std::vector<std::string> Ids(Dialog& d) {
        std::vector<std::string> ids;
        AListBox& list = ListOf(d);
        for (int i = 0; i < list.LineCount(); ++i) {
            std::string text;
            list.GetLineText(text, i);
            ids.push_back(ParseUserListLine(text).userId);
        }
        return ids;
    }
    static bool Checked(Dialog& d, int id) { return dynamic_cast<Button*>(d.Item(id))->GetCheck() == 1; }
    static void More(Dialog& d, int code) {
        d.SendCommand(kUserList, code, &ListOf(d));
        PumpWaitingMessages();
    }
    int Run(std::string* id, std::string* barcode = nullptr, std::string* name = nullptr,
            std::string* fourth = nullptr, const std::string* startId = nullptr,
            const std::string* startName = nullptr, int filterOffered = 1, int forced = 0, int offerNew = 0) {
        return RunUserListDlg(nullptr, "LIB01", filterOffered, forced, 0, 0, id, barcode, name, fourth, startId,
                              nullptr, startName, offerNew);
    }

    PatronListServer server_;
};

TEST_F(UserListTest, FirstPageFollowsTheSavedOrderAndTheBorrowersSetting) {
    struct Case {
        const char* filterType;
        const char* borrowersOnly;
        int forced;
        std::string sub, start, filter;
        int radio;
    };
    const Case cases[] = {
        {"0", "N", 0, "NAME", "BR", "U", kUserListByName},
        {"1", "N", 0, "IDENT", "P010", "U", kUserListById},
        {"2", "y", 0, "BARCODE", "", "B", kUserListByBarcode},
        {"7", "N", 0, "NAME", "BR", "U", kUserListByName},   // unknown order: name order
        {"10", "YES", 1, "NAME", "BR", "B", kUserListByName},  // wrong lengths take the defaults; forced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filterType);
        WriteProgramSetting("UserList", "FilterType", c.filterType);
        WriteProgramSetting("UserList", "BorrowersOnly", c.borrowersOnly);
        server_.sent.clear();
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(Checked(d, c.radio));
            EXPECT_EQ(Checked(d, kUserListFilter), c.filter == "B");
            EXPECT_FALSE(d.Item(kUserListNewPatron)->IsVisible());
            EXPECT_GT(ListOf(d).LineCount(), 0);
            EXPECT_EQ(ListOf(d).GetCurSel(), 0);
            t::PressKey(vk::Escape);
        });
        const std::string startId = "P010";
        const std::string startName = "BR";
        std::string id = "untouched";
        EXPECT_EQ(Run(&id, nullptr, nullptr, nullptr, &startId, &startName, 1, c.forced), 2);
        EXPECT_EQ(id, "untouched");
        ASSERT_EQ(server_.sent.size(), 1u);
        EXPECT_EQ(server_.sent[0].sub, c.sub);
        EXPECT_EQ(server_.sent[0].start, c.start);
        EXPECT_EQ(server_.sent[0].filter, c.filter);
        EXPECT_EQ(server_.sent[0].library, "LIB01");
    }
}

TEST_F(UserListTest, PagesBothWaysByUserIdSoEqualNamesAreNeitherSkippedNorRepeated) {
    WriteProgramSetting("UserList", "FilterType", "0");
    server_.pageSize = 4;
    const std::string startName = "BROWN";
    ScopedModalScript script;
    std::vector<std::string> forward, all;
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(ListOf(d).ListMode(), 1);  // more after; more before (a start point was given)
        for (int i = 0; i < 10; ++i) More(d, kListWantsMoreAfter);
        forward = Ids(d);
        EXPECT_EQ(ListOf(d).ListMode(), 2);  // the end was reached
        for (int i = 0; i < 10; ++i) More(d, kListWantsMoreBefore);
        all = Ids(d);
        EXPECT_EQ(ListOf(d).ListMode(), 4);
        t::PressKey(vk::Escape);
    });
    std::string id;
    EXPECT_EQ(Run(&id, nullptr, nullptr, nullptr, nullptr, &startName), 2);
    std::vector<std::string> expected;
    for (const Patron& p : server_.Ordered("NAME")) expected.push_back(p.id);
    EXPECT_EQ(all, expected);
    // The pages after the first went on from the boundary line's user ID.
    std::vector<std::string> subs;
    for (const auto& s : server_.sent) subs.push_back(s.sub);
    EXPECT_EQ(subs.front(), "NAME");
    EXPECT_EQ(subs[1], "NAME-X");
    EXPECT_EQ(subs.back(), "NAME-X-B");
    EXPECT_EQ(server_.sent[1].start, forward[3]);
}

TEST_F(UserListTest, HeaderOnlyPageDisablesOk) {
    server_.patrons.clear();
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        EXPECT_EQ(ListOf(d).LineCount(), 0);
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        t::PressKey(vk::Return);  // nothing to accept: the default does nothing
        EXPECT_FALSE(d.IsEnded());
        t::PressKey(vk::Escape);
    });
    std::string id;
    EXPECT_EQ(Run(&id), 2);
}

TEST_F(UserListTest, AcceptFillsTheGivenBuffersAndSkipsNullOnes) {
    WriteProgramSetting("UserList", "FilterType", "1");
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        ListOf(d).SetCurSel(1);
        d.Item(cmd::Ok)->SetFocus();
        t::PressKey(vk::Return);
    });
    std::string id, name, fourth;
    EXPECT_EQ(Run(&id, nullptr, &name, &fourth), 1);
    EXPECT_EQ(id, "P002");
    EXPECT_EQ(name, "BAKER");
    EXPECT_EQ(fourth, "FOURTH-P002");
}

TEST_F(UserListTest, FailedPagesPutTheStateBack) {
    WriteProgramSetting("UserList", "FilterType", "1");
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok);
    script->OnDialog([&](Dialog& d) {
        const std::vector<std::string> before = Ids(d);
        // A failed order change: the ID order and its list stay.
        server_.failNext = 12;
        dynamic_cast<Button*>(d.Item(kUserListByName))->Click();
        PumpWaitingMessages();
        EXPECT_TRUE(Checked(d, kUserListById));
        EXPECT_FALSE(Checked(d, kUserListByName));
        EXPECT_TRUE(C0107Request::Instance().IsIdentList());
        EXPECT_EQ(Ids(d), before);
        // A failed filter change: the box flips back and the type stays.
        server_.failNext = 12;
        dynamic_cast<Button*>(d.Item(kUserListFilter))->Click();
        PumpWaitingMessages();
        EXPECT_FALSE(Checked(d, kUserListFilter));
        EXPECT_EQ(C0107Request::Instance().Filter(), 'U');
        // A failed start point: the kept start key is back.
        server_.failNext = 12;
        d.Item(kUserListStart)->SetFocus();
        d.Item(kUserListStart)->SetText("P020");
        t::PressKey(vk::Return);
        PumpWaitingMessages();
        EXPECT_EQ(C0107Request::Instance().StartText(), "P010");
        // A failed further page: the list keeps its lines and the paging goes on.
        server_.failNext = 12;
        More(d, kListWantsMoreAfter);
        EXPECT_EQ(Ids(d), before);
        More(d, kListWantsMoreAfter);
        EXPECT_GT(Ids(d).size(), before.size());
        // The order change that works.
        dynamic_cast<Button*>(d.Item(kUserListByBarcode))->Click();
        PumpWaitingMessages();
        EXPECT_TRUE(C0107Request::Instance().IsBarcodeList());
        t::PressKey(vk::Escape);  // Esc still saves the order
    });
    std::string id;
    const std::string startId = "P010";
    EXPECT_EQ(Run(&id, nullptr, nullptr, nullptr, &startId), 2);
    EXPECT_EQ(script->MessageBoxes().size(), 4u);
    std::string saved;
    ReadProgramSetting("UserList", "FilterType", "", saved, 4, 1, 0);
    EXPECT_EQ(saved, "2");
}

TEST_F(UserListTest, KeyWordsGiveThePatronAndNewPatronGivesTen) {
    using vorla::requests::C0147Record;
    std::string table, mode;
    Answer<C0147Record>("", [&](const C0147Record& asked, C0147Record& r) {
        table = asked.table;
        mode = asked.header.errorText.substr(0, 1);
        std::vector<std::string> items{PatronHeader()};
        if (!asked.keywords.empty()) items.push_back(PatronLine({"P777", "BC777", "WORDSWORTH"}));
        r.entryCount = static_cast<long>(items.size());
        r.entries = Packed(items);
    });
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        dynamic_cast<Button*>(d.Item(kUserListFilter))->Click();  // borrowers only
        PumpWaitingMessages();
        d.SendCommand(kUserListKeyWords, 0, d.Item(kUserListKeyWords));
    });
    script->OnDialog([](Dialog& d) {
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        d.Item(kKeyWordsEdit)->SetText("words");
        d.SendCommand(kKeyWordsSearch, 0, d.Item(kKeyWordsSearch));
        PumpWaitingMessages();
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    std::string id, barcode, name;
    EXPECT_EQ(Run(&id, &barcode, &name), 1);
    EXPECT_EQ(table, "Z303");
    EXPECT_EQ(mode, "B");
    EXPECT_EQ(id, "P777");
    EXPECT_EQ(barcode, "BC777");
    EXPECT_EQ(name, "WORDSWORTH");

    script->OnDialog([](Dialog& d) {
        EXPECT_TRUE(d.Item(kUserListNewPatron)->IsVisible());
        d.SendCommand(kUserListNewPatron, 0, d.Item(kUserListNewPatron));
    });
    EXPECT_EQ(Run(&id, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 0, 1), 10);
}

TEST_F(UserListTest, RemoteListHidesIdAndFilterAndTellsAFailureApart) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_FALSE(d.Item(kUserListById)->IsVisible());
        EXPECT_FALSE(d.Item(kUserListFilter)->IsVisible());
        EXPECT_TRUE(Checked(d, kUserListByName));
        More(d, kListWantsMoreAfter);
        // In barcode order a typed start point goes as a remote barcode, the radio staying.
        dynamic_cast<Button*>(d.Item(kUserListByBarcode))->Click();
        PumpWaitingMessages();
        d.Item(kUserListStart)->SetFocus();
        d.Item(kUserListStart)->SetText("BCP010");
        t::PressKey(vk::Return);
        PumpWaitingMessages();
        EXPECT_TRUE(Checked(d, kUserListByBarcode));
        t::PressKey(vk::Escape);
    });
    std::string id;
    EXPECT_EQ(RunRemoteUserListDlg(nullptr, "LIB01", 1, 0, 0, 0, &id, nullptr, nullptr, nullptr, 0), 2);
    ASSERT_EQ(server_.sent.size(), 4u);
    EXPECT_EQ(server_.sent[0].sub, "RNAME");
    EXPECT_EQ(server_.sent[0].library, "LIB01");
    EXPECT_EQ(server_.sent[1].sub, "RNAME-X");
    EXPECT_EQ(server_.sent[2].sub, "RBARCODE");
    EXPECT_EQ(server_.sent[3].sub, "RBARCODE");
    EXPECT_EQ(server_.sent[3].start, "BCP010");
    server_.sent.clear();

    server_.failNext = 14;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunRemoteUserListDlg(nullptr, "LIB01", 1, 0, 0, 0, &id, nullptr, nullptr, nullptr, 0), 3);
    server_.failNext = 14;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(Run(&id), 2);
    EXPECT_EQ(script->DialogsRun(), 1);
}

TEST_F(UserListTest, PatronIdPromptsListButtonOpensTheList) {
    InstallUserListRunner();
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) { d.SendCommand(kUserIdListButton, notify::Clicked, d.Item(kUserIdListButton)); });
    script->OnDialog([](Dialog& d) {
        ListOf(d).SetCurSel(2);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    std::string id;
    EXPECT_EQ(RunUserIdPromptDialog(nullptr, "UserIdPrompt", "LIB01", id), cmd::Ok);
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.substr(0, 1), "P");
    SetUserListRunner(nullptr);
}

class UserListSnapshots : public UserListTest {
  protected:
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "UserList" + suffix);
            d.SendCommand(kUserListKeyWords, 0, d.Item(kUserListKeyWords));
        });
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "KeyWordsList" + suffix);
            t::PressKey(vk::Escape);
        });
        script->OnDialog([&](Dialog&) { t::PressKey(vk::Escape); });
        std::string id;
        RunUserListDlg(nullptr, "LIB01", 1, 0, 0, 0, &id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
    }
};

TEST_F(UserListSnapshots, LeftToRightSmoke) {
    using vorla::requests::C0147Record;
    Reply<C0147Record>("", [](C0147Record& r) {
        r.entryCount = 1;
        r.entries = Packed({PatronHeader()});
    });
    ShootAll("");
}

TEST_F(UserListSnapshots, RightToLeftSmoke) {
    using vorla::requests::C0147Record;
    Reply<C0147Record>("", [](C0147Record& r) {
        r.entryCount = 1;
        r.entries = Packed({PatronHeader()});
    });
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test

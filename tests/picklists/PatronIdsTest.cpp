// The patron's additional identifiers against the stand-in server: "00" and "01" cannot be
// deleted, deleting the first line, a new identifier, an update with the verification
// kept, cleared or changed, a failed opening and the images.
#include "PatronListServer.h"
#include "forms/AListBox.h"
#include "picklists/PatronIdsDlg.h"
#include "requests/PatronRecordServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0157Record;
using vorla::requests::C0158Record;

struct StoredId {
    std::string type, data, verification, verificationType, status;
};

// The list service and the single-identifier service both work on ids_, so a list loaded after a
// change shows that change. The answers read the members at request time, which lets a test alter
// ids_ or the failure switches after SetUp.
class PatronIdsTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        ids_ = {{"05", "CARD-5", "SECRET5", "PW", "AC"}, {"00", "BARCODE-0", "SECRET0", "PW", "AC"},
                {"02", "LIBRARY-2", "SECRET2", "PW", "AC"}};
        Answer<C0157Record>("", [this](const C0157Record& asked, C0157Record& r) {
            lists_.push_back(asked.patronId);
            if (failList_) {
                r.header.returnStatus = 12;
                r.header.errorText = "no such patron";
                return;
            }
            std::vector<std::string> items{Line("IDS", {{20, "Type"}, {80, "Key"}})};
            for (const auto& id : ids_) items.push_back(Line(Padded(id.type, 2) + Padded(id.data, 255),
                                                             {{20, id.type}, {80, id.data}}));
            // The count includes the header item, so three identifiers are announced as four
            // entries.
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
        Answer<C0158Record>("", [this](const C0158Record& asked, C0158Record& r) {
            const std::string op = asked.header.subFunction;
            // The four parts are joined by single spaces, and an empty verification leaves a
            // trailing one: a read is logged as "GET 05 CARD-5 ".
            ops_.push_back(op + " " + asked.keyType + " " + asked.keyData + " " + asked.verification);
            auto it = std::find_if(ids_.begin(), ids_.end(), [&](const StoredId& s) {
                return s.type == asked.keyType && s.data == asked.keyData;
            });
            // This test comes before the successful GET because the identifier does exist in ids_
            // and would otherwise be found.
            if (op == "GET" && asked.keyType == failGetOf_) {
                r.header.returnStatus = 12;
                r.header.errorText = "cannot read the id";
            } else if (op == "GET" && it != ids_.end()) {
                r.verification = it->verification;
                r.verificationType = it->verificationType;
                r.status = it->status;
            } else if (op == "NEW") {
                ids_.push_back({asked.keyType, asked.keyData, asked.verification, asked.verificationType,
                                asked.status});
            } else if (op == "REPLACE" && it != ids_.end()) {
                // The verification is stored just as it was sent, so a masked "****" passed on by
                // the dialog would show up in ids_. The verification type is left alone.
                it->verification = asked.verification;
                it->status = asked.status;
            } else if (op == "DELETE" && it != ids_.end()) {
                ids_.erase(it);
            } else if (op == "GET") {
                // Only a GET for an unknown key gets this far, since a found one was answered
                // above. A REPLACE or DELETE without a match changes nothing and reports no error.
                r.header.returnStatus = 3;
                r.header.errorText = "no such id";
            }
        });
    }
    static AListBox& ListOf(Dialog& d) { return dynamic_cast<PatronIdsDlg&>(d).List(); }
    static void Pick(Dialog& d, int line) {
        ListOf(d).SetCurSel(line);
        // The selection notice is sent by hand, as a click would cause it. The dialog reads the
        // identifier in answer to it, which is why each Pick adds one GET to ops_.
        d.SendCommand(kPatronIdsList, notify::ListSelChange, &ListOf(d));
        PumpWaitingMessages();
    }
    static void Press(Dialog& d, int id) {
        d.SendCommand(id, 0, d.Item(id));
        PumpWaitingMessages();
    }

    std::vector<StoredId> ids_;
    std::vector<std::string> lists_, ops_;
    bool failList_ = false;
    std::string failGetOf_;  // GET of this key type fails with status 12
};

TEST_F(PatronIdsTest, TypesZeroAndOneStayAndDeletingTheFirstLineEmptiesTheFields) {
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);  // the server message of the deletion
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(ListOf(d).GetCurSel(), 0);
        EXPECT_EQ(d.ItemText(kPatronIdVerification), "****");  // the patron record did not allow it
        EXPECT_FALSE(d.Item(kPatronIdKeyType)->IsEnabled());
        EXPECT_TRUE(d.Item(kPatronIdDelete)->IsEnabled());
        Pick(d, 1);
        EXPECT_EQ(d.ItemText(kPatronIdKeyData), "BARCODE-0");
        EXPECT_FALSE(d.Item(kPatronIdDelete)->IsEnabled());
        Press(d, kPatronIdDelete);  // greyed: nothing sent
        Pick(d, 0);
        Press(d, kPatronIdDelete);
        EXPECT_EQ(ListOf(d).LineCount(), 2);
        EXPECT_EQ(ListOf(d).GetCurSel(), -1);
        EXPECT_EQ(d.ItemText(kPatronIdKeyData), "");
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunPatronIdsDlg(nullptr, "LIB01", "P0001"), 2);
    const std::vector<std::string> expected{"GET 05 CARD-5 ", "GET 00 BARCODE-0 ", "GET 05 CARD-5 ",
                                            "DELETE 05 CARD-5 "};
    EXPECT_EQ(ops_, expected);
    EXPECT_EQ(lists_.front(), "P0001");
}

TEST_F(PatronIdsTest, NewAndUpdatedIdsKeepMaskedVerifications) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        // Left at "****": the stored value goes back.
        d.Item(kPatronIdStatus)->SetText("XX");
        Press(d, kPatronIdUpdate);
        // Changed and cleared.
        Pick(d, 2);
        d.Item(kPatronIdVerification)->SetText("NEWPW");
        Press(d, kPatronIdUpdate);
        EXPECT_EQ(ListOf(d).GetCurSel(), 2);
        d.Item(kPatronIdVerification)->SetText("");
        Press(d, kPatronIdUpdate);
        // A new one: the key becomes editable and the new line is selected.
        Press(d, kPatronIdNew);
        EXPECT_TRUE(d.Item(kPatronIdKeyType)->IsEnabled());
        EXPECT_EQ(ListOf(d).GetCurSel(), -1);
        d.Item(kPatronIdKeyType)->SetText("07");
        d.Item(kPatronIdKeyData)->SetText("NEW-KEY");
        d.Item(kPatronIdVerification)->SetText("PW7");
        Press(d, kPatronIdUpdate);
        EXPECT_EQ(ListOf(d).GetCurSel(), 3);
        EXPECT_FALSE(d.Item(kPatronIdKeyType)->IsEnabled());
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(RunPatronIdsDlg(nullptr, "LIB01", "P0001"), 2);
    EXPECT_EQ(ids_[0].verification, "SECRET5");
    EXPECT_EQ(ids_[0].status, "XX");
    // An emptied field must reach the server as empty and not be taken for an unchanged one.
    EXPECT_EQ(ids_[2].verification, "");
    ASSERT_EQ(ids_.size(), 4u);
    EXPECT_EQ(ids_[3].type, "07");
    EXPECT_EQ(ids_[3].verification, "PW7");
    // The later clearing overwrote this value in ids_, so the log is the only place where the
    // first change can still be seen.
    EXPECT_NE(std::find(ops_.begin(), ops_.end(), "REPLACE 02 LIBRARY-2 NEWPW"), ops_.end());
}

TEST_F(PatronIdsTest, AFailedListOrFirstSelectionOpensNothing) {
    ScopedModalScript script;
    failList_ = true;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunPatronIdsDlg(nullptr, "LIB01", "P0001"), 2);
    failList_ = false;
    ids_ = {{"09", "GONE", "", "", ""}};
    // "GONE" is in ids_, so the answer from SetUp would find it. This one takes over, so that the
    // list loads and the read of its first line fails.
    Answer<C0158Record>("", [](const C0158Record&, C0158Record& r) {
        r.header.returnStatus = 3;
        r.header.errorText = "no such id";
    });
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunPatronIdsDlg(nullptr, "LIB01", "P0001"), 2);
    // No dialog handler is queued in this test; each of the two failed openings shows one message
    // and returns 2.
    EXPECT_EQ(script->MessageBoxes().size(), 2u);
}

TEST_F(PatronIdsTest, ALineWhoseIdCannotBeReadCannotBeDeleted) {
    ScopedModalScript script;
    failGetOf_ = "00";
    script->AnswerMessageBox(cmd::Ok);  // the failed read of the "00" line
    script->OnDialog([&](Dialog& d) {
        EXPECT_TRUE(d.Item(kPatronIdDelete)->IsEnabled());  // line 0, type "05"
        Pick(d, 1);
        EXPECT_FALSE(d.Item(kPatronIdDelete)->IsEnabled());
        Press(d, kPatronIdDelete);
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunPatronIdsDlg(nullptr, "LIB01", "P0001"), 2);
    // The greyed button is checked at the server as well: no deletion may have been sent, and all
    // three identifiers must remain.
    EXPECT_EQ(std::count_if(ops_.begin(), ops_.end(), [](const std::string& op) { return op.rfind("DELETE", 0) == 0; }),
              0);
    EXPECT_EQ(ids_.size(), 3u);
}

class PatronIdsSnapshots : public PatronIdsTest {
  protected:
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "PatronIds" + suffix);
            t::PressKey(vk::Escape);
        });
        // The run needs no server message, as the list and the first read succeed with the
        // identifiers from SetUp.
        RunPatronIdsDlg(nullptr, "LIB01", "P0001");
    }
};

TEST_F(PatronIdsSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(PatronIdsSnapshots, RightToLeftSmoke) {
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test

// The deletion chain of a patron as a table of the server's obstacle flags, the staff
// user's answers, the messages shown and the result; only Yes goes on.
#include "PatronListServer.h"
#include "picklists/PatronDeletion.h"
#include "requests/PatronRecordServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0121Record;

class PatronDeletionTest : public PickListFixture {};

TEST_F(PatronDeletionTest, FlagsToMessagesAndResult) {
    struct Case {
        std::string flags;  // cash, routing, loans, ill, holds, titles
        std::vector<int> answers;  // 1 Yes (or OK), 2 No (also a closed question box)
        std::vector<std::string> shown;  // the start of each message's text
        int result;
        bool confirmedSent;
    };
    const Case cases[] = {
        {"NNNNNN", {1}, {"Delete this"}, 1, false},
        {"NNNNNN", {2}, {"Delete this"}, 2, false},
        {"YNYNNN", {1, 1}, {"Delete this", "The patron has open cash"}, 2, false},
        {"NNYYNN", {1, 1}, {"Delete this", "The patron has loans"}, 2, false},
        {"NNNYNN", {1, 1}, {"Delete this", "The patron has interlibrary"}, 2, false},
        {"NYNNYN", {1, 1, 1}, {"Delete this", "The patron has hold", "The patron leads"}, 2, false},
        {"NYNNYN", {1, 2}, {"Delete this", "The patron has hold"}, 2, false},
        {"NNNNYY", {1, 1, 1}, {"Delete this", "The patron has hold", "The patron has title"}, 1, true},
        {"NNNNNY", {1, 2}, {"Delete this", "The patron has title"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::vector<std::string> confirmations;
        Answer<C0121Record>("", [&](const C0121Record& asked, C0121Record& r) {
            confirmations.push_back(asked.confirmation);
            if (asked.confirmation == "Y") return;
            r.cashObstacle = c.flags.substr(0, 1);
            r.routingObstacle = c.flags.substr(1, 1);
            r.loansObstacle = c.flags.substr(2, 1);
            r.illObstacle = c.flags.substr(3, 1);
            r.holdObstacle = c.flags.substr(4, 1);
            r.titleObstacle = c.flags.substr(5, 1);
        });
        ScopedModalScript script;
        for (int a : c.answers) script->AnswerMessageBox(a == 1 ? cmd::Yes : cmd::No);
        EXPECT_EQ(DeletePatronRecord(nullptr, "LIB01", "P0001"), c.result);
        std::vector<std::string> shown;
        for (const auto& box : script->MessageBoxes()) shown.push_back(box.text);
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(c.shown[i], 0), 0u) << shown[i];
        const bool confirmed = std::find(confirmations.begin(), confirmations.end(), "Y") != confirmations.end();
        EXPECT_EQ(confirmed, c.confirmedSent || (c.result == 1 && c.flags != "NNNNNN"));
        EXPECT_EQ(confirmations.empty(), c.answers.front() != 1);
    }
}

}  // namespace
}  // namespace picklist_test

// The demo server's item history, circulation log and trigger services through the
// clients' own request classes and router: loans, returns and manual notes in the log,
// the item's loans and versions, and a document's triggers.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "requests/CirculationLogServices.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;
using namespace vorla::pelvo;

// The tests check list lines by fixed positions in the key behind the displayed cell, so a change
// to a key's layout shows up here as well as in the clients that parse it.
class DemoHistoryServicesTest : public DemoFixture {
  protected:
    // Every line of a paged list, page by page as the list box asks for them.
    template <class Request>
    std::vector<std::string> AllLines(Request& request) {
        // Asking for no lines still brings the total, which bounds the loop below. An empty list
        // ends here with no page fetched.
        request.FetchPage(out, 0, 0);
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<std::string> lines;
        const long total = request.Total();
        // Positions count from 1: a total of 85 is fetched from 1, 41 and 81, the last page
        // holding five lines.
        for (long first = 1; first <= total; first += 40) {
            request.FetchPage(out, static_cast<int>(first), 40);
            EXPECT_EQ(out.status, 0) << out.errorText;
            for (const std::string& item : request.Items()) lines.push_back(item);
        }
        return lines;
    }
    static std::string Key(const std::string& line) {
        // The key follows the line's one column: "001L", the cell's length, the cell.
        const std::size_t length = static_cast<std::size_t>(std::stoi(line.substr(4, 4)));
        return line.substr(4 + length);
    }
};

TEST_F(DemoHistoryServicesTest, TheLogShowsLoansReturnsAndNotesAndKeepsStaffNotes) {
    C0441Request loan;
    PrintoutParams params;
    loan.Execute(out, "DEMO", "P0004", "DEMO", "B1001", "00", false, false, params, nullptr);
    ASSERT_EQ(out.status, 0) << out.errorText;
    C0442Request ret;
    ret.Barcode() = "B1001";
    ret.Execute(out, "DEMO", "RET-PELVO", "", ret.Barcode(), false, 0, 0);
    ASSERT_EQ(out.status, 0) << out.errorText;

    C0178Request entry;
    entry.Create(out, "DEMO", "P0004", "", kToday, "MN", "Phoned about the hold");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // Copied now because the same request object is used for the next Create; the filtered list
    // below must return this key.
    const std::string noteKey = entry.EntryKey();
    EXPECT_EQ(noteKey.size(), 15u);
    entry.Create(out, "DEMO", "P0004", "", kToday, "MN", "");
    EXPECT_EQ(out.status, 20);  // a note is needed

    C0177Request log;
    CirculationLogInput input;
    input.library = "DEMO";
    input.patronId = "P0004";
    input.groupFlag = "N";
    ASSERT_TRUE(log.SetInput(input));
    auto lines = AllLines(log);
    ASSERT_EQ(lines.size(), 3u);  // the loan (kept after its return), the return and the note
    std::vector<std::string> types;
    // In a log key, positions 12 to 26 hold the entry key, 27 to 35 the transaction and 44 to 45
    // the entry type. The order of the three entries is left open here, so each type is searched
    // for.
    for (const auto& line : lines) types.push_back(Key(line).substr(44, 2));
    EXPECT_NE(std::find(types.begin(), types.end(), "LO"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "RE"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "MN"), types.end());

    // Only the notes.
    input.typeFilter = "MN ";
    ASSERT_TRUE(log.SetInput(input));
    lines = AllLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Key(lines[0]).substr(12, 15), noteKey);

    // The item's log.
    input = {};
    // Starting from an empty input drops the patron and the type filter, so the list depends on
    // document and item alone. The note, written for the patron, is not among its lines.
    input.library = "DEMO";
    input.groupFlag = "N";
    input.subFunction = "ITEM";
    input.documentNumber = 1001;
    input.itemSequence = 10;
    ASSERT_TRUE(log.SetInput(input));
    lines = AllLines(log);
    // The returned loan still shows in the item's log, under the return (same day, newest first).
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Key(lines[0]).substr(44, 2), "RE");
    EXPECT_EQ(Key(lines[1]).substr(44, 2), "LO");
    EXPECT_NE(Key(lines[0]).substr(27, 9), Key(lines[1]).substr(27, 9));  // two transactions
    // The fifteen characters cut from the list line are what Get and Put take to address an entry,
    // so this also proves that a listed key can be used to open its entry.
    const std::string returnKey = Key(lines[0]).substr(12, 15);
    const std::string loanKey = Key(lines[1]).substr(12, 15);

    std::string system, user;
    entry.Get(out, "DEMO", "P0004", loanKey, system, user);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(system.find("Lent B1001"), std::string::npos);
    entry.Get(out, "DEMO", "P0004", returnKey, system, user);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(system.find("Returned B1001"), std::string::npos);
    EXPECT_EQ(user, "");
    // The system text is handed back unchanged along with the staff note; the Get that follows
    // reads the note from the server again, not from this call.
    entry.Put(out, "DEMO", "P0004", returnKey, system, "Spine damaged");
    ASSERT_EQ(out.status, 0) << out.errorText;
    entry.Get(out, "DEMO", "P0004", returnKey, system, user);
    EXPECT_EQ(user, "Spine damaged");
}

// Nothing is lent or changed in this test: the expected lines come from the data a fresh demo
// database starts with, so changing those samples changes the counts here.
TEST_F(DemoHistoryServicesTest, TheItemsLoansChangesAndVersion) {
    C0146Request history;
    history.SetInput("DEMO", 1005, 10);
    auto lines = AllLines(history);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("lent to P0001"), std::string::npos);

    C0148Request changes;
    ASSERT_TRUE(changes.SetInput("DEMO", 1004, 10));
    lines = AllLines(changes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("declared lost"), std::string::npos);

    C0139Request versions;
    ASSERT_TRUE(versions.SetInput("DEMO", 1001, 0, 0, 0));
    lines = AllLines(versions);
    // One version of each copy of the title (the second copy comes with the item desk's samples).
    ASSERT_EQ(lines.size(), 2u);
    // The key is the document in nine digits, the item sequence in six and the version in six:
    // 1001, 10 and 1. The second copy differs only in its item sequence, 20.
    EXPECT_EQ(Key(lines[0]).substr(0, 21), "000001001000010000001");
    EXPECT_EQ(Key(lines[1]).substr(0, 21), "000001001000020000001");

    C0152Request text;
    text.History(out, "DEMO", 1001, 10, 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(text.Text().find("The Quiet Shelf"), std::string::npos);
    // The copy has version 1 only, so asking for version 2 must fail rather than return the
    // nearest one.
    text.History(out, "DEMO", 1001, 10, 2);
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoHistoryServicesTest, ADocumentsTriggersAndTheTriggersDue) {
    C0134Request trigger;
    auto& record = trigger.GetRecord();
    record.Clear();
    // Three days after the fixed date is 18 March 2024, a distance the two searches for due
    // triggers below depend on.
    record.triggerDate = AddDays(kToday, 3);
    record.staffUser = "DEMO";
    record.department = "acq";
    record.triggerText = "Check the binding";
    trigger.New(out, "DEMO", 1002);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The caller set neither value: New leaves the sequence and the opening date in the request's
    // record, the date being the server's fixed day and not the real one.
    EXPECT_EQ(trigger.GetRecord().triggerSequence, 1);
    EXPECT_EQ(trigger.GetRecord().openDate, kToday);

    // The record still holds the trigger just made, so the missing text is the one thing that can
    // cause the refusal.
    trigger.GetRecord().triggerText.clear();
    trigger.Replace(out, "DEMO", 1002, 1);
    EXPECT_EQ(out.status, 20);

    C0133Request list;
    ASSERT_TRUE(list.SetInput("DEMO", 1002, 1));
    auto lines = AllLines(list);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Key(lines[0]).substr(0, 18), "000001002001000000");
    EXPECT_EQ(list.SelectedPosition(), 1);

    C0137Request due;
    // Day 3 lies within 0 to 7, so the trigger is found, and "ACQ" matches the department stored
    // as "acq". The range 0 to 2 ends a day too early and finds nothing.
    ASSERT_TRUE(due.SetInput("DEMO", "DATE", 0, 7, "ACQ"));
    EXPECT_EQ(AllLines(due).size(), 1u);
    ASSERT_TRUE(due.SetInput("DEMO", "DATE", 0, 2, ""));
    EXPECT_TRUE(AllLines(due).empty());

    trigger.Delete(out, "DEMO", 1002, 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // Reading the trigger again shows that the deletion reached the database and did not merely
    // report success.
    trigger.Get(out, "DEMO", 1002, 1);
    EXPECT_EQ(out.status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test

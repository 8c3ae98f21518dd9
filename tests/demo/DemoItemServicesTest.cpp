// The demo server's item texts and process status through the clients' own requests:
// the summary, history and bibliographic texts as HTML with every record text escaped,
// the process status set by barcode, and label printouts with nothing to fetch.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "core/SessionValues.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/ItemLookupServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

// Calls the request classes directly against the demo server, with no desk or dialog between. Each
// call leaves its status and messages in the fixture's out, which the next call overwrites, so out
// is checked before going on, while texts, counts and records are read from the request object.
// The database is written to directly only to give an item a title that needs escaping.
class DemoItemServicesTest : public DemoFixture {};

TEST_F(DemoItemServicesTest, ItemTextsAreHtmlWithTheRecordTextsEscaped) {
    // The title holds a tag, an ampersand and quotes. Each must be escaped exactly once: <b>
    // becomes &lt;b&gt;, and a second pass would turn that into &amp;lt;b&amp;gt; and fail the
    // search.
    ASSERT_TRUE(database->Query("UPDATE item SET title = ? WHERE barcode = 'B1006'",
                                {std::string("Small <b>Boats</b> & \"Ships\"")}));
    C0149Request summary;
    summary.Execute(out, "DEMO", 1006, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(summary.Text().find("Small &lt;b&gt;Boats&lt;/b&gt; &amp; &quot;Ships&quot;"), std::string::npos)
        << summary.Text();
    EXPECT_EQ(summary.Text().find("<b>Boats"), std::string::npos);
    EXPECT_NE(summary.Text().find("On loan to Ada Reader"), std::string::npos) << summary.Text();

    C0165Request history;
    history.Execute(out, "DEMO", 1006, 10, 20240101, kToday);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(history.Text().find("01-03-2024"), std::string::npos) << history.Text();
    EXPECT_EQ(history.Text().find("<b>Boats"), std::string::npos);
    // The same history from a later start: from 20240101 the loan of 01-03-2024 is shown, from
    // 20240302 it is not. An empty period is still a success, with a text that says so.
    history.Execute(out, "DEMO", 1006, 10, 20240302, kToday);
    ASSERT_EQ(out.status, 0);
    EXPECT_NE(history.Text().find("No loans"), std::string::npos);

    C0169Request bib;
    for (long format : {-1L, 999L}) {
        bib.Execute(out, "DEMO", 1006, format);
        ASSERT_EQ(out.status, 0) << out.errorText;
        EXPECT_NE(bib.Text().find("Small &lt;b&gt;Boats"), std::string::npos) << bib.Text();
    }
    // The request holds its latest answer, so this looks at the text for format 999.
    EXPECT_NE(bib.Text().find("B1006"), std::string::npos);
    summary.Execute(out, "DEMO", 4242, 1);
    EXPECT_NE(out.status, 0);
}

TEST_F(DemoItemServicesTest, ProcessStatusIsSetByBarcodeAndZzLeavesIt) {
    C0105Request lookup;
    lookup.Execute(out, "DEMO", "B1002");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(lookup.documentNumber, 1002);
    EXPECT_EQ(lookup.itemSequence, 10);

    auto change = MakeRecord<C0902Record>();
    change->change.processStatus = "RB";
    // ZZ leaves a field as it is, so the first change touches the process status and not the
    // depository.
    change->change.depository = "ZZ";
    change->change.arrivalDate = 19000101;
    change->checkRequest = "Y";
    C0902Request items;
    items.Change(out, "DEMO", 1002, {10}, change.get());
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(items.FirstCount(), 1);
    items.Get(out, "DEMO", 1002, 10);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(items.GetRecord().select.processStatus, "RB");

    // The same record is sent again with ZZ in the status as well. The item now counts in
    // SecondCount instead of FirstCount, and reading it back shows RB still there.
    change->change.processStatus = "ZZ";
    items.Change(out, "DEMO", 1002, {10}, change.get());
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(items.SecondCount(), 1);
    items.Get(out, "DEMO", 1002, 10);
    EXPECT_EQ(items.GetRecord().select.processStatus, "RB");

    lookup.Execute(out, "DEMO", "NO-SUCH");
    EXPECT_NE(out.status, 0);
}

TEST_F(DemoItemServicesTest, LabelsAreAPrintFileToFetch) {
    C0136Request labels;
    // Starts from an empty list, so the 1 returned by AddBarcode is this test's own barcode.
    labels.ClearBarcodes();
    ASSERT_EQ(labels.AddBarcode("B1001"), 1);
    labels.Execute(out, "DEMO", PrintoutParams{});
    ASSERT_EQ(out.status, 0) << out.errorText;
    // Searching backwards from position 0 can match only at the start, so this checks the name's
    // prefix.
    EXPECT_EQ(labels.PrintFileName().rfind("item-labels-", 0), 0u) << labels.PrintFileName();
    EXPECT_FALSE(labels.BadFileName());
}

// The one version the demo keeps is the record as it stands: restoring it changes nothing
// and says so; another version is refused, and a user without item editing may not.
TEST_F(DemoItemServicesTest, RestoringTheCurrentVersionSaysNothingChanged) {
    auto& restore = requests::C0164Request::Instance();
    restore.Execute(out, "DEMO", 1001, 10, 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(out.extraText.find("Item B1001: the version chosen is the record as it stands"),
              std::string::npos)
        << out.extraText;
    // Item 1001/10 exists, so it is version 2 that is refused here; the next call asks for an item
    // that does not exist.
    EXPECT_EQ(restore.Execute(out, "DEMO", 1001, 10, 2).status, kStatusFailed);
    EXPECT_EQ(restore.Execute(out, "DEMO", 999999, 1, 1).status, kStatusFailed);
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    // The very call that succeeded at the top, so only the change of login can account for the
    // refusal. It comes last because the login holds for the calls after it.
    EXPECT_NE(restore.Execute(out, "DEMO", 1001, 10, 1).status, 0);
}

}  // namespace
}  // namespace vorla::demo::test

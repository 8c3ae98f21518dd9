// An item's RFID tag against the demo server through the reader's own requests: the label
// fields of an item as name and value pairs (C0182 "GET"), and the tag operations the
// server carries out on the reader at an address (C0186), each under the staff function
// of the desk action it follows.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DemoFixture.h"
#include "core/SessionValues.h"
#include "requests/RfidItemServices.h"

namespace vorla::demo::test {
namespace {

using requests::C0182Request;
using requests::C0186Request;

class DemoItemTagServicesTest : public DemoFixture {
  protected:
    std::map<std::string, std::string> Labels(long doc, long seq) {
        C0182Request& get = C0182Request::Instance();
        get.Get(out, "DEMO", doc, seq);
        std::map<std::string, std::string> labels;
        for (const auto& field : get.Labels()) labels[field.name] = field.value;
        EXPECT_FALSE(get.Broken());
        return labels;
    }
    std::string Tag(long doc, long seq) {
        auto row = database->QueryOne("SELECT secured, written_date, reader FROM item_tag WHERE doc = ? AND seq = ?",
                                      {doc, seq});
        return row ? (*row)[0].AsText() + " " + std::to_string((*row)[1].AsInteger()) + " " + (*row)[2].AsText()
                   : std::string("none");
    }
    int Operate(int operation, long doc, long seq, const std::string& reader = "10.0.0.7") {
        C0186Request::Instance().Execute(out, "DEMO", operation, doc, seq, reader);
        return out.status;
    }
};

TEST_F(DemoItemTagServicesTest, TheLabelCarriesTheItemAndWhetherItIsOut) {
    std::map<std::string, std::string> labels = Labels(1001, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(labels["itemid"], "B1001");
    EXPECT_EQ(labels["itemtitle"], "The Quiet Shelf");
    EXPECT_EQ(labels["librarybranchid"], "MAIN");
    EXPECT_EQ(labels["itemtype"], "001");
    EXPECT_EQ(labels["itemcheckedout"], "0");
    EXPECT_EQ(labels["itemcheckoutdate"], "");  // an empty value
    EXPECT_EQ(labels.count("itemborrowerid"), 0u);

    database->Query("INSERT INTO loan(patron, doc, seq, loan_date, due_date, due_hour, note) "
                    "VALUES ('P0001', 1001, 10, 20240310, 20240410, 2359, '')", {});
    labels = Labels(1001, 10);
    EXPECT_EQ(labels["itemcheckedout"], "1");
    EXPECT_EQ(labels["itemcheckoutdate"], "20240310");

    Labels(999999, 10);
    EXPECT_NE(out.status, 0);
    EXPECT_TRUE(C0182Request::Instance().Labels().empty());
}

TEST_F(DemoItemTagServicesTest, TagOperationsKeepWhatTheTagHolds) {
    struct Step {
        int operation;
        std::string tag;
    };
    const Step steps[] = {
        {C0186Request::kReadLabel, "none"},
        {C0186Request::kCheckIn, "Y 0 10.0.0.7"},
        {C0186Request::kCheckOut, "N 0 10.0.0.7"},
        {C0186Request::kUpdateItem, "N " + std::to_string(kToday) + " 10.0.0.7"},
        {C0186Request::kCheckIn, "Y " + std::to_string(kToday) + " 10.0.0.7"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Operate(step.operation, 1002, 10), 0) << step.operation << ": " << out.errorText;
        EXPECT_EQ(Tag(1002, 10), step.tag) << step.operation;
    }
    // No item, or no reader to drive: refused, nothing kept.
    EXPECT_NE(Operate(C0186Request::kCheckIn, 999999, 10), 0);
    EXPECT_NE(Operate(C0186Request::kCheckIn, 1003, 10, ""), 0);
    EXPECT_EQ(Tag(1003, 10), "none");
}

TEST_F(DemoItemTagServicesTest, EachOperationNeedsTheFunctionOfItsDeskAction) {
    // The desk clerk lends and returns but does not change items.
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    EXPECT_EQ(Operate(C0186Request::kCheckOut, 1002, 10), 0) << out.errorText;
    EXPECT_EQ(Operate(C0186Request::kCheckIn, 1002, 10), 0) << out.errorText;
    EXPECT_EQ(Operate(C0186Request::kReadLabel, 1002, 10), 0) << out.errorText;
    EXPECT_NE(Operate(C0186Request::kUpdateItem, 1002, 10), 0);
    EXPECT_EQ(Tag(1002, 10), "Y 0 10.0.0.7");
}

}  // namespace
}  // namespace vorla::demo::test

// The acquisitions client's bulk lists against the demo server through its own requests:
// the bulk arrival list (C0542) and the arrival of all its orders (C0543 "ARRIVE-ALL")
// keep the orders of the sub-library, additional number and invoice asked for, and the
// bulk order list (C0530) the index entries of its sub-library, order group and dates,
// also when all of them are turned into a set of orders (C0531 "ALL").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "murek/requests/BulkArrivalRequests.h"

namespace vorla::demo::test {
namespace {

class DemoListFilterServicesTest : public DemoFixture {
  protected:
    // The lines of the list's first page (the heading left out), joined.
    template <class Request>
    std::string Lines(Request& request) {
        request.FetchPage(out, 1, 50);
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::string all;
        for (const std::string& line : request.Items()) all += line + "\n";
        return all;
    }
    std::string Arrivals(const std::string& sub, const std::string& add, const std::string& invoice,
                         long from = 0, long to = 0) {
        auto& list = murek::C0542Request::Instance();
        list.SetInput("DEMO", sub, add, "", from, to, invoice);
        return Lines(list);
    }
    std::string Entries(const std::string& sub, const std::string& group, long from, long to) {
        auto& list = murek::C0530Request::Instance();
        list.SetInput("DEMO", "", "OPAC-INDEX", sub, group, from, to);
        return Lines(list);
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(DemoListFilterServicesTest, TheBulkArrivalListKeepsTheOrdersOfItsFilter) {
    // The serial's record saved with another sub-library: the list follows the record.
    auto& order = murek::C0503Request::Instance();
    ASSERT_EQ(order.Get(out, "DEMO", 1007, 1).status, 0) << out.errorText;
    order.GetRecord().subLibrary = "EAST";
    ASSERT_EQ(order.Replace(out, "DEMO", 1007, 1).status, 0) << out.errorText;
    const struct {
        const char* sub;
        const char* add;
        const char* invoice;
        bool monograph, serial;  // M-2026-0001 and S-2026-0001 listed
    } cases[] = {
        {"", "", "", true, true},
        {"DEMOA", "", "", true, false},
        {"east", "", "", false, true},
        {"MAIN", "", "", false, false},
        {"", "HP-44120", "", true, false},
        {"", "nh-2026-7", "", false, true},
        {"", "", "INV-1001", true, false},
        {"", "", "INV-9999", false, false},
        {"EAST", "HP-44120", "", false, false},
        {"x'--", "", "' OR 1=1", false, false},
    };
    for (const auto& c : cases) {
        const std::string lines = Arrivals(c.sub, c.add, c.invoice);
        EXPECT_EQ(Has(lines, "M-2026-0001"), c.monograph) << c.sub << "|" << c.add << "|" << c.invoice << "\n"
                                                          << lines;
        EXPECT_EQ(Has(lines, "S-2026-0001"), c.serial) << c.sub << "|" << c.add << "|" << c.invoice << "\n"
                                                       << lines;
        EXPECT_EQ(murek::C0542Request::Instance().Total(), (c.monograph ? 1 : 0) + (c.serial ? 1 : 0));
    }
    // Arriving all the list's orders arrives those of the filter alone.
    auto& bulk = murek::C0543Request::Instance();
    bulk.Reset();
    murek::C0543Record& r = bulk.GetRecord();
    r.arrivalDate = kToday, r.shipmentDate = kToday, r.printSlips = "N", r.createInvoice = "N";
    ASSERT_EQ(bulk.Execute(out, "DEMO", "ARRIVE-ALL", "EAST", "", "", "", 0, 0, {}).status, 0)
        << out.errorText;
    std::string report;
    for (const std::string& line : bulk.Results().All()) report += line + "\n";
    EXPECT_TRUE(Has(report, "S-2026-0001")) << report;
    EXPECT_FALSE(Has(report, "M-2026-0001")) << report;
    auto arrived = database->QueryOne("SELECT COUNT(*) FROM acq_arrival WHERE doc = 1002", {});
    ASSERT_TRUE(arrived);
    EXPECT_EQ((*arrived)[0].AsInteger(), 0);
}

TEST_F(DemoListFilterServicesTest, TheBulkOrderListKeepsTheEntriesOfItsFilterUpToTheSetOfOrders) {
    const struct {
        const char* sub;
        const char* group;
        long from, to;
        const char* listed;  // the entries' first letters, in order
    } cases[] = {
        {"", "", 0, 0, "ABCD"},      {"MAIN", "", 0, 0, "AD"},
        {"child", "", 0, 0, "B"},    {"", "GENERAL", 0, 0, "ACD"},
        {"", "CHILD", 0, 0, "B"},    {"", "", 20260115, 0, "BCD"},
        {"", "", 0, 20260131, "AB"}, {"MAIN", "GENERAL", 20260201, 20260331, "D"},
        {"WEST", "CHILD", 0, 0, ""}, {"", "' OR 1=1", 0, 0, ""},
    };
    for (const auto& c : cases) {
        const std::string lines = Entries(c.sub, c.group, c.from, c.to);
        std::string listed;
        for (const std::string& line : murek::C0530Request::Instance().Items())
            for (const char* name : {"ANDERSSON", "BYRNE", "CARTER", "DUVAL"})
                if (Has(line, name))
                    listed += name[0];
        EXPECT_EQ(listed, c.listed) << c.sub << "|" << c.group << "|" << c.from << "|" << c.to << "\n"
                                    << lines;
    }
    // "All" of a filtered list makes the set of the entries listed, not of the whole index.
    Entries("MAIN", "", 0, 0);
    auto& set = murek::C0531Request::Instance();
    ASSERT_EQ(set.All(out, "DEMO", murek::C0530Request::Instance().ListContext()).status, 0) << out.errorText;
    auto entries =
        database->QueryOne("SELECT entries FROM acq_multi_order WHERE set_text = ?", {set.SetText()});
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[0].AsText(),
              "OPAC-INDEX|ANDERSSON NORTHERN LIGHTS\nOPAC-INDEX|DUVAL THE LONG WINTER");
}

}  // namespace
}  // namespace vorla::demo::test

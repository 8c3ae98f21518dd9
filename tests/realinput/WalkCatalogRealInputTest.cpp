// The walk of the cataloguing client: every main tab and every page of its tree with
// their screen tabs, every menu command and tool-bar button, the editor's commands on
// the record Record > New record makes, in both reading directions.
#include <algorithm>
#include <string>
#include <vector>

#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkCatalogRealInputTest : public WalkSession {
  protected:
    WalkCatalogRealInputTest() : WalkSession("catalog", "Cataloguing") {}
};

TEST_P(WalkCatalogRealInputTest, EveryScreen) {
    // A new record may not be left without a format: the format list is answered with
    // its first format (Enter), and the record made is the one the editor's commands
    // after it work on.
    AnswerWith("New record", "Return");
    // Working off line is switched on and off again, so the commands after it reach the
    // server.
    Toggle("Work off line");
    StartClient();
    // The copies fill the clipboard, which a person sees by pasting: the field under the
    // cursor (its tag and indicators, the script, then its subfields, on one line), then the
    // whole record (its format and leader lines among its fields).
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos)
                break;
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    };
    GiveFirst("Copy field", [] {}, [&] {
        const std::string field = Query("clipboard text");
        const auto read = lines(field);
        EXPECT_TRUE(read.size() == 1 && read[0].size() >= 8 && read[0][5] == ' ' && read[0][7] == ' ')
            << field;
    });
    GiveFirst("Copy record", [] {}, [&] {
        const std::string record = Query("clipboard text");
        const auto read = lines(record);
        const auto starting = [&](const std::string& tag) {
            return std::any_of(read.begin(), read.end(), [&](const std::string& l) { return l.rfind(tag, 0) == 0; });
        };
        EXPECT_TRUE(read.size() > 2 && starting("FMT") && starting("LDR")) << record;
    });
    // The record check finds what the field check on the imprint just before it cannot: the
    // title the new record lacks.
    GiveFirst("Check record", [] {}, [&] {
        EXPECT_TRUE(Shows(Tree(), "Field 245 (title statement) is missing")) << Query("tree");
    });
    auto listed = vorla::test::SharedNotWalked();
    listed.push_back({"Delete the record from the server", "deletes the demo's record; the deletion road is the record tree's"});
    listed.push_back({"Add record", "sends the new record first, which its check refuses (it has no title), and then "
                                    "says so; the union catalogue's road is the cataloguer's day's, on a stored record"});
    // Questions a command asks before it acts, and answers it gives where the record on
    // show leaves nothing to do: the box is the step's result. The new record's cursor
    // stands on the last field its library's new-record list gave it (the imprint),
    // which no index serves.
    const std::set<std::string> asks = {"Delete new local records", "Browse local", "Browse other",
                                        "Browse local by subfield", "Browse other by subfield"};
    Passes([&] {
        WalkTabsAndPages("MainTabCtrl", {"Tree"});
        WalkMenus(listed, asks);
        WalkToolBar(listed, asks);
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkCatalogRealInputTest, ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

// The SBN locate dialog: the fragment and summary, remembered values and Clear.
#include <gtest/gtest.h>

#include <functional>

#include "SbnFixture.h"
#include "sbn/AdvancedSearchLoc.h"
#include "sbn/SbnLocateRequest.h"

using namespace vorla::win;
using sbntest::Driver;

namespace {

// Runs the locate dialog against small code tables and checks the three things it leaves behind:
// the fragment, the summary and the settings stored under SBN-LOCATE-LIB01. Each Run opens a new
// dialog, so a value seen in a second Run has come through the settings.
class SbnLocTest : public sbntest::SbnFixture {
  protected:
    void SetUp() override {
        SbnFixture::SetUp();
        Codes("SBN-TIPO-MATERIALE", {"M", "S", "E"});
        Codes("SBN-NATURA-SBN", {"M", "W"});
        Codes("SBN-TIPO-RECORD", {"a", "c"});
        Codes("SBN-LIVELLO-BIB", {"m", "s"});
        Codes("SBN-T101", {"ITA", "FRA", "GER"});
        Codes("SBN-T102", {"IT"});
        Codes("SBN-T105", {"a", "b"});
        Codes("SBN-T100-A1080", {"d"});
        Codes("SBN-TIPO-ORD", {"1", "2", "3"});
        Codes("SBN-LIV-AUT-DA", {"05"});
        Codes("SBN-LIV-AUT-A", {"97"});
        Codes("SBN-SOTTO-TIPO-LEG", {"x"});
    }
    // Without `answers` no message box reply is queued, so a test that expects a refusal has to
    // pass one.
    Outcome Run(const std::function<void(Driver&)>& action, std::initializer_list<int> answers = {}) {
        return RunDialog(RunSbnLocateDialog, action, answers);
    }
};

TEST_F(SbnLocTest, FragmentCases) {
    // An untouched dialog still writes sort order 1, so cases that expect no tipoOrd first choose
    // the empty code in 6506. The sort order never shows up in the expected summaries.
    struct Case {
        const char* name;
        std::function<void(Driver&)> fill;
        std::string request;
        std::string summary;
    } cases[] = {
        {"sort order alone", [](Driver&) {}, "<tipoOrd>1</tipoOrd>", ""},
        {"years at 0000 write nothing", [](Driver& d) { d.Choose(6506, ""); }, "", ""},
        {"guide row with only a level",
         [](Driver& d) { d.Choose(6506, ""); d.Choose(6474, "s"); },
         "<guida livelloBibliografico=\"s\"></guida>", "+lv_bib=s"},
        {"two countries",
         [](Driver& d) { d.Choose(6506, ""); d.Choose(6501, "ITA"); d.Choose(6504, "FRA"); },
         "<T101><a_101>ITA</a_101><a_101>FRA</a_101></T101>", "+a_101=ITA,FRA"},
        {"materials, nature, guide, range, columns",
         [](Driver& d) {
             // The second material, 6549, stays empty, and the gap closes to "TPM=M,E".
             d.Choose(6548, "M");
             d.Choose(6550, "E");
             d.Choose(6561, "W");
             // The guide controls work in rows: 6465 and 6473 share one guida element, while 6466
             // has no level beside it and gives a guida with tipoRecord only. The summary lists by
             // column instead: "tp_rec=a,c+lv_bib=m".
             d.Choose(6465, "a");
             d.Choose(6473, "m");
             d.Choose(6466, "c");
             // Dates are entered as eight digits and written with hyphens: 20200101 becomes
             // 2020-01-01.
             d.Date(6480, "20200101");
             d.Date(6481, "20201231");
             d.Choose(6565, "05");
             d.Type(6492, "1990");
             d.Choose(6495, "d");
             d.Choose(6502, "IT");
             d.Choose(6555, "a");
             d.Choose(6506, "3");
         },
         "<tipoMateriale>M</tipoMateriale><tipoMateriale>E</tipoMateriale><naturaSbn>W</naturaSbn>"
         "<guida tipoRecord=\"a\" livelloBibliografico=\"m\"></guida><guida tipoRecord=\"c\"></guida>"
         "<T005_Range><dataDa>2020-01-01</dataDa><dataA>2020-12-31</dataA></T005_Range>"
         "<livelloAut_Da>05</livelloAut_Da><T100_Da><a_100_9>1990</a_100_9></T100_Da>"
         "<T100_A><a_100_8>d</a_100_8></T100_A><T102><a_102>IT</a_102></T102><T105><a_105_4>a</a_105_4></T105>"
         "<tipoOrd>3</tipoOrd>",
         "+TPM=M,E+NAD=W+tp_rec=a,c+lv_bib=m+t005_Da=2020-01-01+t005_A=2020-12-31+livelloAut_Da=05"
         "+a_100_9_Da=1990+a_100_8_A=d+a_102=IT+t105=a"},
    };
    for (const auto& c : cases) {
        // Pressing 1 stores the values, so without this reset the level "s" of the guide case
        // would turn up again in the countries case. An empty stored sort order shows as the
        // default 1.
        for (const auto& f : AdvancedSearchLoc::Fields()) Store("SBN-LOCATE-LIB01", f.key, "");
        auto o = Run([&](Driver& d) {
            c.fill(d);
            d.Press(1);
        });
        EXPECT_EQ(o.result, 1) << c.name;
        EXPECT_EQ(o.request, c.request) << c.name;
        EXPECT_EQ(o.summary, c.summary) << c.name;
        // Every fragment makes a well-formed locate request.
        char request[2001] = {};
        char summary[2001] = {};
        // BuildSbnLocateRequest takes the fragment and its summary from the same buffers it writes
        // the result to, so both are filled first.
        std::snprintf(request, sizeof request, "%s", o.request.c_str());
        std::snprintf(summary, sizeof summary, "%s", o.summary.c_str());
        ASSERT_EQ(BuildSbnLocateRequest("SYS=(1) SBN=(AU)", request, 2001, summary, 2001), 1) << c.name;
        EXPECT_TRUE(sbntest::WellFormed(request, dir.path())) << c.name;
    }
}

TEST_F(SbnLocTest, ReopeningShowsRememberedValuesWithTheDefaults) {
    Run([](Driver& d) {
        EXPECT_EQ(d.Code(6506), "1");
        EXPECT_EQ(d.Text(6492), "0000");
        EXPECT_EQ(d.Text(6497), "0000");
        d.Choose(6549, "S");
        d.Date(6490, "19991231");
        d.Press(1);
    });
    Run([](Driver& d) {
        EXPECT_EQ(d.Code(6549), "S");
        EXPECT_EQ(d.Code(6506), "1");
        // Clearing also empties the sort order instead of returning it to its default 1, while the
        // years go back to 0000.
        d.Press(6507);  // Clear
        EXPECT_EQ(d.Code(6549), "");
        EXPECT_EQ(d.Code(6506), "");
        EXPECT_EQ(d.Text(6496), "0000");
        // Leaving with 2 stores nothing, so the values of the first run are still found below.
        d.Press(2);
    });
    EXPECT_EQ(Setting("SBN-LOCATE-LIB01", "TipoMateriale2"), "S");
    // The setting keeps the date as eight digits, without the hyphens used in the fragment.
    EXPECT_EQ(Setting("SBN-LOCATE-LIB01", "T100DA_A1000"), "19991231");
}

TEST_F(SbnLocTest, AWrongRangeKeepsTheBlocksSavedBeforeIt) {
    auto o = Run(
        [](Driver& d) {
            d.Choose(6548, "M");
            // Only the end of the range is set. The dialog saves block by block in the order of
            // the fragment: the materials come before the range and are kept, the country comes
            // after it and is never stored.
            d.Date(6481, "20200101");
            d.Choose(6502, "IT");
            d.Press(1);
            d.Press(2);
        },
        {1});
    EXPECT_EQ(o.result, 2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Setting("SBN-LOCATE-LIB01", "TipoMateriale1"), "M");
    EXPECT_EQ(Setting("SBN-LOCATE-LIB01", "T102"), "");
}

TEST_F(SbnLocTest, AFragmentOverTheLimitIsRefused) {
    // The 22 controls chosen below hold 99 bytes each, 2,178 in all, so the values alone pass
    // 2,000 bytes before any tag is added.
    const std::string code(99, 'M');
    // Codes replaces the whole list, so the short codes from SetUp are gone for this test.
    Codes("SBN-TIPO-MATERIALE", {code});
    Codes("SBN-NATURA-SBN", {code});
    Codes("SBN-T101", {code});
    Codes("SBN-T105", {code});
    Codes("SBN-TIPO-RECORD", {code});
    Codes("SBN-LIVELLO-BIB", {code});
    auto o = Run(
        [&](Driver& d) {
            for (int id : {6548, 6549, 6550, 6551, 6552, 6560, 6561, 6562, 6563, 6501, 6503, 6504, 6555, 6556, 6557,
                           6558, 6465, 6466, 6467, 6468, 6473, 6474})
                d.Choose(id, code);
            d.Press(1);
            d.Press(2);
        },
        {1});
    EXPECT_EQ(o.result, 2);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace

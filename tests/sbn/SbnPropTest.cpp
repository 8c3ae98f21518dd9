// The correction-proposals dialog, opened through its runner and driven by its controls.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SbnFixture.h"
#include "sbn/AdvSearchSbnProp.h"

using namespace vorla::win;
using sbntest::Driver;

namespace {

// Each test opens the dialog against three small code tables. The numbers passed to the driver are
// control ids: 1 is OK, 2 is Cancel, and the result of a run is the id of the button that closed
// the dialog.
class SbnPropTest : public sbntest::SbnFixture {
  protected:
    void SetUp() override {
        SbnFixture::SetUp();
        // The stored code "ZZ" of a later test depends on being absent from these lists, so adding
        // it here would empty that test of meaning.
        Codes("SBN-TIPO-MATERIALE", {"M", "S", "E"});
        Codes("SBN-TIPO-AUT", {"AU", "TU"});
        Codes("SBN-STATO-PROPOSTA", {"A", "B"});
    }
    // `answers` holds the reply for each message box that a run expects. The default, an empty
    // list, suits runs in which no box should appear.
    Outcome Run(const std::function<void(Driver&)>& action, std::initializer_list<int> answers = {}) {
        return RunDialog(RunAdvSearchSbnPropDlg, action, answers);
    }
};

TEST_F(SbnPropTest, TheExampleRequestAndSummary) {
    auto o = Run([](Driver& d) {
        EXPECT_FALSE(d.Enabled(1));  // nothing filled
        d.Choose(6084, "M");
        d.Choose(6038, "A");
        d.Date(6043, "20240101");
        d.Date(6042, "20240630");
        // Lower case matters here: the request and the summary carry ABC, while the remembered
        // setting keeps abc.
        d.Type(6130, "abc");
        EXPECT_TRUE(d.Enabled(1));
        d.Press(1);
    });
    ASSERT_EQ(o.result, 1);
    // Envelope() supplies just the opening Cerca tag, so the expected text has to close it. The
    // eight-digit dates come out with hyphens.
    EXPECT_EQ(o.request, sbntest::Envelope("000") +
                             "<CercaPropostaCorrezione><tipoOggetto><tipoMateriale>M</tipoMateriale></tipoOggetto>"
                             "<statoProposta>A</statoProposta><rangeDate><dataDa>2024-01-01</dataDa><dataA>2024-06-30"
                             "</dataA></rangeDate><mittenteProposta><Biblioteca>ABC</Biblioteca></mittenteProposta>"
                             "</CercaPropostaCorrezione></Cerca>");
    // The summary has labels of its own, such as TPM for tipoMateriale, joins its parts with "+"
    // and puts quotes round the library, which the XML does not.
    EXPECT_EQ(o.summary, "TPM=M+statoProposta=A+t005_Da=2024-01-01+t005_A=2024-06-30+mittenteProposta+Biblioteca=\"ABC\"");
    EXPECT_TRUE(sbntest::WellFormed(o.request, dir.path()));
    // The sender library is remembered as typed (between quotes, which the reader drops).
    EXPECT_EQ(Setting("SBN-PROP-LIB01", "mitBiblioteca"), "abc");
    EXPECT_EQ(Setting("SBN-PROP-LIB01", "tipoMateriale1"), "M");
    // Dates are remembered in the eight-digit form of the control, not in the hyphenated form of
    // the request.
    EXPECT_EQ(Setting("SBN-PROP-LIB01", "dataDa"), "20240101");
}

TEST_F(SbnPropTest, EnablingRules) {
    Run([](Driver& d) {
        // Material and authority types exclude each other. Choosing M in 6084 disables the
        // authority combo 6070, and choosing TU in the authority combo 6100 disables 6084;
        // emptying the chosen combo frees the other side again.
        d.Choose(6084, "M");
        EXPECT_FALSE(d.Enabled(6097));
        EXPECT_FALSE(d.Enabled(6070));
        EXPECT_TRUE(d.Enabled(6091));
        d.Choose(6084, "");
        EXPECT_TRUE(d.Enabled(6097));
        d.Choose(6100, "TU");
        EXPECT_FALSE(d.Enabled(6084));
        EXPECT_TRUE(d.Enabled(6062));
        d.Choose(6100, "");
        EXPECT_TRUE(d.Enabled(6084));
        // A user needs its library: it is emptied and locked with it.
        EXPECT_FALSE(d.Enabled(6077));
        d.Type(6130, "LIB");
        EXPECT_TRUE(d.Enabled(6077));
        d.Type(6077, "USER");
        d.Type(6130, "");
        EXPECT_EQ(d.Text(6077), "");
        EXPECT_FALSE(d.Enabled(6077));
        // All the fields filled above are empty again, so OK has to be disabled as it was at the
        // start.
        EXPECT_FALSE(d.Enabled(1));
        d.Press(2);
    });
}

TEST_F(SbnPropTest, RequestCases) {
    struct Case {
        const char* name;
        std::function<void(Driver&)> fill;
        // Just the part inside CercaPropostaCorrezione; the loop adds the envelope and the closing
        // tags. Values stand escaped here but raw in `summary`, and trailing blanks are gone from
        // both.
        std::string body;
        std::string summary;
    } cases[] = {
        {"two materials",
         [](Driver& d) { d.Choose(6084, "M"); d.Choose(6088, "S"); },
         "<tipoOggetto><tipoMateriale>M</tipoMateriale></tipoOggetto><tipoOggetto><tipoMateriale>S</tipoMateriale>"
         "</tipoOggetto>",
         "TPM=M,S"},
        {"authorities after an empty first",
         [](Driver& d) { d.Choose(6100, "AU"); d.Choose(6070, "TU"); },
         "<tipoOggetto><tipoAuthority>AU</tipoAuthority></tipoOggetto><tipoOggetto><tipoAuthority>TU</tipoAuthority>"
         "</tipoOggetto>",
         "tipoAuthority=AU,TU"},
        {"markup and blanks",
         [](Driver& d) { d.Type(6128, "a<b&c  "); d.Type(6034, "   "); },
         "<idProposta>a&lt;b&amp;c</idProposta>", "idProposta=a<b&c"},
        {"addressee with user",
         [](Driver& d) { d.Type(6080, "x1"); d.Type(6082, "u 1 "); },
         "<destinatarioProposta><Biblioteca>X1</Biblioteca><UserId>u 1</UserId></destinatarioProposta>",
         "destinatarioProposta+Biblioteca=\"X1\"+UserId=u 1"},
        {"zero dates write no range",
         [](Driver& d) { d.Type(6128, "P"); d.Date(6043, "00000000"); d.Date(6042, "00000000"); },
         "<idProposta>P</idProposta>", "idProposta=P"},
    };
    for (const auto& c : cases) {
        // OK saves the fields and the next opening restores them. Without this clearing, the two
        // materials of the first case would come back in the authorities case.
        ClearAdvSearchSbnPropValues("LIB01");
        auto o = Run([&](Driver& d) {
            c.fill(d);
            d.Press(1);
        });
        EXPECT_EQ(o.result, 1) << c.name;
        EXPECT_EQ(o.request, sbntest::Envelope("000") + "<CercaPropostaCorrezione>" + c.body +
                                 "</CercaPropostaCorrezione></Cerca>")
            << c.name;
        EXPECT_EQ(o.summary, c.summary) << c.name;
        EXPECT_TRUE(sbntest::WellFormed(o.request, dir.path())) << c.name;
    }
}

TEST_F(SbnPropTest, AWrongDateRangeKeepsTheDialogOpenAndSavesNothing) {
    auto o = Run(
        [](Driver& d) {
            d.Type(6128, "P1");
            // One end of a range alone is not valid. OK then shows one box, answered with 1, and
            // the dialog stays open until Cancel closes it with result 2.
            d.Date(6043, "20240101");
            d.Press(1);
            d.Press(2);
        },
        {1});
    EXPECT_EQ(o.result, 2);
    EXPECT_EQ(o.request, "");
    EXPECT_EQ(boxes.size(), 1u);
    // The date check comes before saving, so even the valid idProposta is not remembered.
    EXPECT_EQ(Setting("SBN-PROP-LIB01", "idProposta"), "");
}

// Unlike the date check, the length check runs after saving, so the typed idProposta is remembered
// although no search follows. The tags round each type code take 58 bytes, so fourteen of them
// make 14 x (99 + 58) = 2198 bytes, over the limit before anything else is counted.
TEST_F(SbnPropTest, TooLongRequestIsRefusedAfterSaving) {
    // Remembered codes of 99 bytes in all fourteen type combos (disabling a group does
    // not empty it) pass 2,000 bytes.
    for (const auto& f : AdvSearchSbnProp::Fields())
        if (f.kind == vorla::sbn::FieldKind::Code) Store("SBN-PROP-LIB01", f.key, std::string(99, 'C'));
    auto o = Run(
        [](Driver& d) {
            d.Type(6128, std::string(33, 'I'));
            d.Press(1);
            d.Press(2);
        },
        {1});
    EXPECT_EQ(o.result, 2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Setting("SBN-PROP-LIB01", "idProposta"), std::string(33, 'I'));
}

TEST_F(SbnPropTest, RememberedValuesComeBackAndClearEmptiesTheSection) {
    // 6086 is the second material combo. The first one stays empty, which shows that a value
    // returns to its own position and does not move up.
    Run([](Driver& d) {
        d.Choose(6086, "S");
        d.Type(6130, "lib");
        d.Type(6077, "me");
        d.Press(1);
    });
    Run([](Driver& d) {
        EXPECT_EQ(d.Code(6086), "S");
        EXPECT_EQ(d.Text(6130), "lib");
        EXPECT_EQ(d.Text(6077), "me");
        EXPECT_FALSE(d.Enabled(6097));  // the rules ran after the restore
        d.Press(6124);                  // the Clear button
        EXPECT_EQ(d.Code(6086), "");
        EXPECT_EQ(d.Text(6130), "");
        EXPECT_FALSE(d.Enabled(1));
        d.Press(2);
    });
    EXPECT_EQ(Setting("SBN-PROP-LIB01", "tipoMateriale2"), "S");  // Clear keeps the settings
    // The section of a second library shows that clearing touches just the library it is given.
    Store("SBN-PROP-LIB02", "idProposta", "other");
    ClearAdvSearchSbnPropValues("LIB01");
    for (const auto& f : AdvSearchSbnProp::Fields()) EXPECT_EQ(Setting("SBN-PROP-LIB01", f.key), "") << f.key;
    EXPECT_EQ(Setting("SBN-PROP-LIB02", "idProposta"), "other");
}

TEST_F(SbnPropTest, AStoredCodeOutsideTheTableTravelsAsStoredAndLongValuesAreCut) {
    Store("SBN-PROP-LIB01", "statoProposta", "ZZ");
    // This makes 98 + 2 + 4 = 104 bytes. A cut at 99 would split the two-byte character, so 98
    // bytes remain, and the edit then keeps 33 of those.
    Store("SBN-PROP-LIB01", "idProposta", std::string(98, 'x') + "\xC3\xA9" + "yyyy");
    auto o = Run([](Driver& d) {
        EXPECT_EQ(d.Text(6128).size(), 33u);  // the edit's own limit
        d.Press(1);
    });
    // ZZ is not among the codes A and B, yet it goes into the request unchanged instead of being
    // dropped.
    EXPECT_NE(o.request.find("<statoProposta>ZZ</statoProposta>"), std::string::npos);
}

TEST_F(SbnPropTest, EachCodeTableIsFetchedOncePerOpening) {
    // Building the object is enough to load the tables, so the dialog is not run. The type combos
    // share their tables; one fetch per combo would give a count far above three.
    AdvSearchSbnProp dialog(nullptr, "LIB01");
    EXPECT_EQ(dialog.CodeTableRequests(), 3);
    EXPECT_EQ(askedCount_["SBN-TIPO-AUT"], 1);
}

}  // namespace

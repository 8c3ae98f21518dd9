// The document search dialog: its request with the material blocks, the exclusive groups,
// the material kind and search kind, completeness and remembered values.
#include <gtest/gtest.h>

#include <functional>

#include "SbnFixture.h"
#include "sbn/AdvancedSearch.h"

using namespace vorla::win;
using sbntest::Driver;

namespace {

using sbntest::Envelope;

// The tables are kept so small that a code in an expected request shows which table it came from:
// sort 1 is the modern table, 5 the music table and 9 the maps table.
class SbnSearchTest : public sbntest::SbnFixture {
  protected:
    void SetUp() override {
        SbnFixture::SetUp();
        Codes("SBN-TIPO-CERCA", {"0", "1", "2", "3", "4"});
        // The two-character code 37 is there to show that the request takes its first character
        // alone.
        Codes("SBN-TIPO-ORD-MODERNO", {"1", "2", "37"});
        Codes("SBN-TIPO-ORD-MUSICA", {"5"});
        Codes("SBN-TIPO-ORD-CARTO", {"9"});
        Codes("SBN-TIPO-STD", {"ISBN"});
        Codes("SBN-TIPO-MATERIALE", {"M", "S"});
        Codes("SBN-TIPO-LEGAME-DOC", {"01"});
        Codes("SBN-TIPO-AUT", {"AU"});
        Codes("SBN-TIPO-LEGAME-AUT", {"L1"});
        Codes("SBN-LIVELLO-BIB", {"m"});
        Codes("SBN-INDICATORE", {"x"});
    }
    // Besides the outcome, this hands the open dialog to the test, so that an action can ask for
    // state that no control shows.
    Outcome Run(const std::function<void(Driver&)>& action, std::initializer_list<int> answers = {}) {
        return RunDialog(RunSbnSearchDialog, action, answers, &dialog);
    }
    // Set by RunDialog and used only inside the actions, while the dialog is open.
    AdvancedSearch* dialog = nullptr;
};

// The whole request is given, envelope included, because output type and sort character differ
// from case to case.
struct RequestCase {
    const char* name;
    std::function<void(Driver&)> fill;
    std::string request;
    std::string summary;
};

TEST_F(SbnSearchTest, RequestCases) {
    // In these cases the envelope has output type 000 when T001 or a standard number is written
    // and 001 otherwise. A title that ends in "?" becomes stringaLike: the request drops the
    // question mark, while the summary keeps it.
    const RequestCase cases[] = {
        {"identifier upper-cased", [](Driver& d) { d.Type(6582, "it\\iccu\\abc"); },
         Envelope("000") + "<CercaTitolo><CercaDatiTit><T001>IT\\ICCU\\ABC</T001></CercaDatiTit></CercaTitolo></Cerca>",
         "T001=IT\\ICCU\\ABC"},
        {"standard number", [](Driver& d) { d.Choose(6531, "ISBN"); d.Type(6535, "88-04-x"); d.Type(6539, "n"); },
         Envelope("000") + "<CercaTitolo><CercaDatiTit><NumSTD><tipoSTD>ISBN</tipoSTD><numeroSTD>8804X</numeroSTD>"
                           "<notaSTD>n</notaSTD></NumSTD></CercaDatiTit></CercaTitolo></Cerca>",
         "ISBN=8804X+notaSTD=n"},
        {"like title with entity", [](Driver& d) { d.Type(6542, "Tom & Jerry?"); },
         Envelope("001") + "<CercaTitolo><CercaDatiTit><titoloCerca><stringaCerca><stringaLike>Tom &amp; Jerry"
                           "</stringaLike></stringaCerca></titoloCerca></CercaDatiTit></CercaTitolo></Cerca>",
         "TIT=Tom & Jerry?"},
        {"sort code of two characters", [](Driver& d) { d.Type(6542, "x"); d.Choose(7148, "37"); },
         Envelope("001", '3') + "<CercaTitolo><CercaDatiTit><titoloCerca><stringaCerca><stringaEsatta>x"
                                "</stringaEsatta></stringaCerca></titoloCerca></CercaDatiTit></CercaTitolo></Cerca>",
         "TIT=x"},
        {"materials, guide, years at 0000",
         [](Driver& d) {
             // The year fields are left at their starting value 0000, which counts as not filled,
             // so no T100 block is expected.
             d.Type(6544, "clet");
             d.Choose(7078, "M");
             d.Choose(7080, "S");
             d.Choose(7136, "m");
         },
         Envelope("001") + "<CercaTitolo><CercaDatiTit><titoloCerca><titoloCLET>clet</titoloCLET></titoloCerca>"
                           "<tipoMateriale>M</tipoMateriale><tipoMateriale>S</tipoMateriale>"
                           "<guida livelloBibliografico=\"m\"></guida></CercaDatiTit></CercaTitolo></Cerca>",
         "titoloCLET=clet+TPM=M,S+lv_bib=m"},
        {"ancient with T001",
         [](Driver& d) { d.Type(6387, "ab"); d.Type(6355, "c "); d.Type(6582, "x"); },
         Envelope("000") + "<CercaTitolo><CercaDocAnticoType><T001>X</T001><T140><a_140_9>AB</a_140_9>"
                           "<a_140_9>C </a_140_9></T140></CercaDocAnticoType></CercaTitolo></Cerca>",
         "Antico+T001=X+T140+a_140_9=AB+a_140_9=C "},
        // A material kind gives the sort combo its table, whose first code is chosen.
        {"music T012 keeps blanks, bare and repeated blocks",
         [](Driver& d) {
             // A music value that holds a blank is kept as typed and quoted in the summary. Sort
             // character 5 comes from the music table, which replaced the modern one when this
             // field was filled, without any choice in the sort combo.
             d.Type(6361, "a b");
             d.Type(6370, "12");
             d.Type(6309, "x");
             d.Type(6311, "y");
             // Typed after the T928 value y but written before it: the order of the blocks is
             // fixed by the dialog, not by the order of filling.
             d.Type(6277, "<");
             d.Choose(6271, "x");
         },
         Envelope("001", '5') + "<CercaTitolo><CercaDocMusicaType><T012><a_012_1>a b</a_012_1></T012>"
                           "<numLastra_Da>12</numLastra_Da><T899><c2_899>&lt;</c2_899><e_899>x</e_899></T899>"
                           "<T928><a_928>x</a_928><a_928>y</a_928></T928></CercaDocMusicaType></CercaTitolo></Cerca>",
         "Musica+T012+a_012_1=\"a b\"+numLastra_Da=12+T899+c2_899=\"<\"+e_899=x+T928+a_928=x,y"},
        {"graphics second a_116_4 only", [](Driver& d) { d.Type(6430, "ab"); },
         Envelope("001") + "<CercaTitolo><CercaDocGraficaType><T116><a_116_4>ab</a_116_4></T116></CercaDocGraficaType>"
                           "</CercaTitolo></Cerca>",
         "Grafica+T116+a_116_4=ab"},
        {"maps g_123 only", [](Driver& d) { d.Type(6352, "g"); },
         Envelope("001", '9') + "<CercaTitolo><CercaDocCartograficoType><T123><g_123>g</g_123></T123>"
                           "</CercaDocCartograficoType></CercaTitolo></Cerca>",
         "Cartografico+T123+g_123=g"},
        {"linked authority and document link",
         [](Driver& d) {
             // Both halves of a link are needed. The authority type goes with a key, the document
             // id with a link type, and each pair then gets its own block; the document link
             // stands outside CercaDatiTit. The key and the id are upper-cased.
             d.Choose(6448, "AU");
             d.Type(6415, "t15");
             d.Type(6509, "doc");
             d.Choose(6512, "01");
         },
         Envelope("001") + "<CercaTitolo><CercaDatiTit><ElementoAutLegato><tipoAuthority>AU</tipoAuthority>"
                           "<canaliCercaDatiAut><T015><a_015>T15</a_015></T015></canaliCercaDatiAut></ElementoAutLegato>"
                           "</CercaDatiTit><ArrivoLegame><LegameDoc tipoLegame=\"01\"><idArrivo>DOC</idArrivo></LegameDoc>"
                           "</ArrivoLegame></CercaTitolo></Cerca>",
         "ElementoAutLegato+tipoAuthority=AU+T015=T15+LegameDoc+tipoLegame=01+idArrivo=DOC"},
        {"date range and From values",
         [](Driver& d) {
             d.Type(6542, "t");
             // The T005 range needs both of its ends. The T100 values below do not: 7117 gives a
             // year for the From side alone and 7158 a date for the To side alone.
             d.Date(7156, "20000101");
             d.Date(7157, "20001231");
             d.Type(7117, "1999");
             d.Date(7158, "19990101");
         },
         Envelope("001") + "<CercaTitolo><CercaDatiTit><titoloCerca><stringaCerca><stringaEsatta>t</stringaEsatta>"
                           "</stringaCerca></titoloCerca><T005_Range><dataDa>2000-01-01</dataDa><dataA>2000-12-31</dataA>"
                           "</T005_Range><T100_Da><a_100_9>1999</a_100_9></T100_Da><T100_A><a_100_0>1999-01-01"
                           "</a_100_0></T100_A></CercaDatiTit></CercaTitolo></Cerca>",
         "TIT=t+t005_Da=2000-01-01+t005_A=2000-12-31+a_100_9_Da=1999+a_100_0_A=1999-01-01"},
    };
    for (const auto& c : cases) {
        // The previous case saved its fields when OK was pressed; without clearing, they would be
        // restored and appear in this request too.
        ClearAdvancedSearchValues("LIB01");
        auto o = Run([&](Driver& d) {
            c.fill(d);
            EXPECT_TRUE(d.Enabled(1)) << c.name;
            d.Press(1);
        });
        EXPECT_EQ(o.result, 1) << c.name;
        EXPECT_EQ(o.request, c.request) << c.name;
        EXPECT_EQ(o.summary, c.summary) << c.name;
        EXPECT_TRUE(sbntest::WellFormed(o.request, dir.path())) << c.name;
    }
}

// One long session, so each step starts from what the one before left. Fields are emptied again
// before the next group is tried, since a value left behind would keep other groups locked.
TEST_F(SbnSearchTest, ExclusiveGroupsAndKinds) {
    Run([this](Driver& d) {
        EXPECT_FALSE(d.Enabled(1));
        // An identifier alone is enough to search with, so it locks the standard number and the
        // title.
        d.Type(6582, "x");
        EXPECT_FALSE(d.Enabled(6531));
        EXPECT_FALSE(d.Enabled(6542));
        d.Type(6582, "");
        EXPECT_TRUE(d.Enabled(6531));
        d.Choose(6531, "ISBN");
        EXPECT_FALSE(d.Enabled(1));  // tipoSTD alone
        d.Type(6535, "1");
        // Kind 2 is the standard number: it is reached with a type and a number both present, and
        // OK is enabled at the same point.
        EXPECT_EQ(dialog->TitleDataKind(), 2);
        EXPECT_TRUE(d.Enabled(1));
        d.Type(6535, "");
        d.Choose(6531, "");
        d.Type(6547, "ed");
        EXPECT_FALSE(d.Enabled(1));  // editoreKey alone
        d.Type(6547, "");
        // Typing music sets the kind and the sort table and locks the other groups.
        auto* sort = dynamic_cast<AExpand_Combo*>(d.W(7148));
        // The kind combo follows the typing, without being touched itself. The sort combo is read
        // through its source to see which table it holds, because its visible code would not name
        // the table.
        d.Type(6364, "nota");
        EXPECT_EQ(d.Code(7149), "1");
        EXPECT_EQ(sort->Source().ListName(), "SBN-TIPO-ORD-MUSICA");
        EXPECT_FALSE(d.Enabled(6387));
        EXPECT_FALSE(d.Enabled(6424));
        EXPECT_FALSE(d.Enabled(6401));
        // Emptying the only music field has to undo everything: kind 0, the modern sort table and
        // the other groups unlocked.
        d.Type(6364, "");
        EXPECT_EQ(d.Code(7149), "0");
        EXPECT_EQ(sort->Source().ListName(), "SBN-TIPO-ORD-MODERNO");
        EXPECT_TRUE(d.Enabled(6387));
        // TipoCerca 4 empties the others and leaves the maps.
        d.Type(6364, "n");
        // The other direction: here the kind is chosen by hand, and a value already typed in
        // another group is emptied, not just locked.
        d.Choose(7149, "4");
        EXPECT_EQ(d.Text(6364), "");
        EXPECT_FALSE(d.Enabled(6364));
        EXPECT_TRUE(d.Enabled(6401));
        EXPECT_EQ(sort->Source().ListName(), "SBN-TIPO-ORD-CARTO");
        d.Choose(7149, "0");
        EXPECT_TRUE(d.Enabled(6364));
        // Precedence: graphics over maps over ancient over music.
        d.Type(6364, "m");
        EXPECT_EQ(dialog->MaterialKind(), 1);
        // The linked authority.
        d.Choose(6448, "AU");
        // One key of the linked authority locks another, 6415, so a single kind of key is in use.
        d.Type(6413, "a");
        EXPECT_FALSE(d.Enabled(6415));
        EXPECT_EQ(dialog->LinkedAuthorKeyKind(), 1);
        // Without a type the key has no meaning: it is emptied as well as disabled, and typing a
        // key needs a type first.
        d.Choose(6448, "");
        EXPECT_EQ(d.Text(6413), "");
        EXPECT_FALSE(d.Enabled(6413));
        EXPECT_FALSE(d.Enabled(6421));
        // Clear.
        d.Press(7154);
        // Music still holds "m" when Clear is pressed, so the kind has to fall back from 1 to 0.
        // The year returns to 0000, not to an empty text, and does not enable OK.
        EXPECT_EQ(d.Code(7149), "0");
        EXPECT_EQ(d.Text(7117), "0000");
        EXPECT_FALSE(d.Enabled(1));
        EXPECT_TRUE(d.Enabled(6424));
        d.Press(2);
    });
}

// Clear ends at search kind "0" with the modern sort table even when no material
// field held a value (no material handler ran while the fields emptied).
TEST_F(SbnSearchTest, ClearAfterAChosenKindEndsAtKindZero) {
    Run([this](Driver& d) {
        auto* sort = dynamic_cast<AExpand_Combo*>(d.W(7148));
        ASSERT_NE(sort, nullptr);
        // The kind is chosen while all material fields are empty, so Clear finds nothing to empty
        // among them and has to reset kind, sort table and locks by itself.
        d.Choose(7149, "4");
        ASSERT_EQ(sort->Source().ListName(), "SBN-TIPO-ORD-CARTO");
        EXPECT_FALSE(d.Enabled(6364));
        d.Type(6542, "title");
        d.Press(7154);
        EXPECT_EQ(d.Code(7149), "0");
        EXPECT_EQ(dialog->SearchKind(), 0);
        EXPECT_EQ(sort->Source().ListName(), "SBN-TIPO-ORD-MODERNO");
        // The sort combo shows the first code of the modern table again, not a blank.
        EXPECT_EQ(d.Code(7148), "1");
        // One field from each of the four material groups: music, ancient, graphics and maps.
        for (int id : {6364, 6387, 6424, 6401}) EXPECT_TRUE(d.Enabled(id)) << id;
        EXPECT_FALSE(d.Enabled(1));
        d.Press(2);
    });
}

TEST_F(SbnSearchTest, IncompleteSectionsAreNamedInOrder) {
    // Answer 7 is the No of a Windows message box and 6 the Yes. No returns to the open dialog,
    // which Cancel then closes; Yes searches without the incomplete sections.
    auto no = Run(
        [](Driver& d) {
            d.Type(6542, "t");
            // A document id without its link type makes the section incomplete, while the title is
            // enough to enable OK.
            d.Type(6509, "id");
            d.Press(1);
            d.Press(2);
        },
        {7});
    EXPECT_EQ(no.result, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("ArrivoLegame"), std::string::npos);
    // The remembered state after Cancel is unchanged: nothing was saved.
    EXPECT_EQ(Setting("SBN-LIB01", "stringa"), "");
    auto yes = Run(
        [](Driver& d) {
            d.Type(6542, "t");
            d.Type(6509, "id");
            // A type without a key makes the second incomplete section.
            d.Choose(6448, "AU");
            d.Press(1);
        },
        {6});
    EXPECT_EQ(yes.result, 1);
    // The count is 1 again after the second run, so it covers the latest run and does not add up.
    ASSERT_EQ(boxes.size(), 1u);
    // The box names the document link first, although the linked authority comes first in a full
    // request.
    EXPECT_NE(boxes[0].find("ArrivoLegame, ElementoAutLegato"), std::string::npos);
    EXPECT_EQ(yes.request.find("ArrivoLegame"), std::string::npos);
    EXPECT_EQ(yes.request.find("ElementoAutLegato"), std::string::npos);
}

TEST_F(SbnSearchTest, RememberedValuesOnlyForTheRememberedKind) {
    // The remembered kind is 0, so the music value stored beside it must not be filled in: it
    // would switch the kind to 1 and lock the other groups.
    Store("SBN-LIB01", "tipoCerca", "0");
    Store("SBN-LIB01", "Musica_A899", "remembered");
    Run([](Driver& d) {
        EXPECT_EQ(d.Text(6335), "");
        EXPECT_TRUE(d.Enabled(6335));
        EXPECT_EQ(d.Text(7117), "0000");
        EXPECT_EQ(d.Code(7148), "1");
        // Typing music moves the kind to 1, and OK saves both. The next opening therefore restores
        // the music field too, along with the locks that go with its kind.
        d.Type(6335, "mus");
        d.Type(6542, "title");
        d.Press(1);
    });
    Run([](Driver& d) {
        EXPECT_EQ(d.Code(7149), "1");
        EXPECT_EQ(d.Text(6335), "mus");
        EXPECT_EQ(d.Text(6542), "title");
        EXPECT_FALSE(d.Enabled(6424));
        d.Press(2);
    });
    ClearAdvancedSearchValues("LIB01");
    // A fixed count guards the field list: the loop below can check just the fields listed, so a
    // field lost from the list would otherwise go unnoticed.
    EXPECT_EQ(AdvancedSearch::Fields().size(), 145u);
    for (const auto& f : AdvancedSearch::Fields()) EXPECT_EQ(Setting("SBN-LIB01", f.key), "") << f.key;
}

TEST_F(SbnSearchTest, CombinedCharactersUseTheFontAwareEdit) {
    // Has to be written before the dialog opens, since the run below expects the choice of edit to
    // be made by then.
    WriteCommonSetting("Main", "CombinedCharSupported", "y");
    auto o = Run([this](Driver& d) {
        EXPECT_TRUE(dialog->CombinedChars());
        EXPECT_FALSE(d.W(6542)->IsVisible());
        // 7219 stands in for the hidden 6542, and its text has to reach the request in the same
        // place as an ordinary title.
        d.W(7219)->SetText("font");
        d.Press(1);
    });
    EXPECT_NE(o.request.find("<stringaEsatta>font</stringaEsatta>"), std::string::npos);
}

}  // namespace

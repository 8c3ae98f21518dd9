// The authorities dialog: its request, the key screens and search kind, the links and
// the remembered values.
#include <gtest/gtest.h>

#include <functional>

#include "SbnFixture.h"
#include "sbn/AdvSearchSbnAut.h"

using namespace vorla::win;
using sbntest::Driver;

namespace {

// Each test drives the dialog through control numbers. Run() opens it, lets the action type,
// choose and press, and returns the result code, the request text and the summary. The code tables
// must exist before that, because the combos offer their codes.
class SbnAutTest : public sbntest::SbnFixture {
  protected:
    void SetUp() override {
        SbnFixture::SetUp();
        // XX has no SBN-TIPO-ORD table below, which the sort table test relies on.
        Codes("SBN-TIPO-AUT", {"AU", "CL", "SO", "XX"});
        Codes("SBN-TIPO-CERCA", {"1", "2", "3", "4", "5"});
        // Two codes here make three entries in the sort combo, since an empty entry is added.
        Codes("SBN-TIPO-ORD-AU", {"2", "3"});
        Codes("SBN-TIPO-ORD-CL", {"7"});
        Codes("SBN-TIPO-LEGAME-DOC", {"01"});
        Codes("SBN-TIPO-LEGAME-TIT", {"T1"});
        Codes("SBN-SOTTO-TIPO-LEG", {"S1"});
        Codes("SBN-TIPO-LEGAME-AUT", {"L1"});
        Codes("SBN-RESPONS", {"R"});
        Codes("SBN-T102", {"ITA"});
        Codes("SBN-TIPO-NOME", {"A", "B"});
        Codes("SBN-A260", {"ROMA"});
        Codes("SBN-LIV-AUT-DA", {"05"});
    }
    // answers holds the replies to message boxes by their Windows values, 6 for Yes and 7 for No.
    // Without any, the action should not raise a question.
    Outcome Run(const std::function<void(Driver&)>& action, std::initializer_list<int> answers = {}) {
        return RunDialog(RunSbnAuthorityDialog, action, answers, &dialog);
    }
    // Filled in by RunDialog, so actions that read it capture this and use it while the dialog is
    // open.
    AdvSearchSbnAut* dialog = nullptr;
};

TEST_F(SbnAutTest, TheExample) {
    auto o = Run([](Driver& d) {
        d.Choose(6575, "AU");
        // Control 1 is OK and 2 is Cancel, as usual in Windows. An authority type alone does not
        // enable OK; the T001 value typed next does.
        EXPECT_FALSE(d.Enabled(1));
        d.Type(6578, "abc");
        EXPECT_TRUE(d.Enabled(1));
        // A word on the author screen turns the search into CercaAutoreType. It keeps its case,
        // Dante, while the T001 value goes out in capitals, ABC.
        d.Type(6195, "Dante");
        d.Press(1);
    });
    ASSERT_EQ(o.result, 1);
    EXPECT_EQ(o.request, sbntest::Envelope("001") +
                             "<CercaElementoAut><CercaAutoreType><tipoAuthority>AU</tipoAuthority><canaliCercaDatiAut>"
                             "<T001>ABC</T001></canaliCercaDatiAut><paroleAut>Dante</paroleAut></CercaAutoreType>"
                             "</CercaElementoAut></Cerca>");
    EXPECT_EQ(o.summary, "Autore+tipoAuthority=AU+T001=ABC+paroleAut=Dante");
}

TEST_F(SbnAutTest, RequestCases) {
    // The string in 6532 goes out as stringaLike when it ends in a question mark, which is
    // dropped, or when the type is CL; otherwise as stringaEsatta. Man? thus gives Man, and a lone
    // question mark gives an empty stringaLike element.
    struct Case {
        const char* name;
        std::function<void(Driver&)> fill;
        std::string body;  // inside CercaElementoAut
        // Plain text, not XML: a&b stays as typed here while the body has it escaped, and the
        // question mark of Man? is kept.
        std::string summary;
        // The sort code expected in the envelope; 1 stands when the case chooses none.
        char sort = '1';
    } cases[] = {
        {"like search by trailing ?", [](Driver& d) { d.Choose(6575, "AU"); d.Type(6532, "Man?"); },
         "<CercaDatiAut><tipoAuthority>AU</tipoAuthority><canaliCercaDatiAut><stringaCerca><stringaLike>Man"
         "</stringaLike></stringaCerca></canaliCercaDatiAut></CercaDatiAut>",
         "tipoAuthority=AU+stringa=Man?"},
        {"type CL is always like", [](Driver& d) { d.Choose(6575, "CL"); d.Type(6532, "a&b"); },
         "<CercaDatiAut><tipoAuthority>CL</tipoAuthority><canaliCercaDatiAut><stringaCerca><stringaLike>a&amp;b"
         "</stringaLike></stringaCerca></canaliCercaDatiAut></CercaDatiAut>",
         "tipoAuthority=CL+stringa=a&b"},
        {"exact search", [](Driver& d) { d.Choose(6575, "SO"); d.Type(6532, "x y"); },
         "<CercaDatiAut><tipoAuthority>SO</tipoAuthority><canaliCercaDatiAut><stringaCerca><stringaEsatta>x y"
         "</stringaEsatta></stringaCerca></canaliCercaDatiAut></CercaDatiAut>",
         "tipoAuthority=SO+stringa=x y"},
        {"only a question mark", [](Driver& d) { d.Choose(6575, "AU"); d.Type(6532, "?"); },
         "<CercaDatiAut><tipoAuthority>AU</tipoAuthority><canaliCercaDatiAut><stringaCerca><stringaLike>"
         "</stringaLike></stringaCerca></canaliCercaDatiAut></CercaDatiAut>",
         "tipoAuthority=AU+stringa=?"},
        {"sort code", [](Driver& d) { d.Choose(6575, "AU"); d.Type(6581, "x1"); d.Choose(6587, "3"); },
         "<CercaDatiAut><tipoAuthority>AU</tipoAuthority><canaliCercaDatiAut><T015><a_015>X1</a_015></T015>"
         "</canaliCercaDatiAut></CercaDatiAut>",
         "tipoAuthority=AU+T015=X1", '3'},
        {"names with groups and wrappers",
         [](Driver& d) {
             d.Choose(6575, "AU");
             // Two word fields give two paroleAut elements in the body, but the summary joins them
             // as w1,w2. The two name types below behave alike.
             d.Type(6196, "w1");
             d.Type(6198, "w2");
             d.Type(6203, "K");
             d.Choose(6209, "ITA");
             d.Choose(6219, "A");
             d.Choose(6221, "B");
             d.Type(6212, "1900");
         },
         "<CercaAutoreType><tipoAuthority>AU</tipoAuthority><paroleAut>w1</paroleAut><paroleAut>w2</paroleAut>"
         "<chiaviAutoreCerca><autoreAUTEUR>K</autoreAUTEUR></chiaviAutoreCerca><T102><a_102>ITA</a_102></T102>"
         "<tipoNome>A</tipoNome><tipoNome>B</tipoNome><dataInizio_Da>1900</dataInizio_Da></CercaAutoreType>",
         "Autore+tipoAuthority=AU+paroleAut=w1,w2+chiaviAutoreCerca+AUTEUR=K+a_102=ITA+tipoNome=A,B"
         "+dataInizio_Da=1900"},
        {"place with range and levels",
         [](Driver& d) {
             d.Choose(6575, "AU");
             d.Choose(6122, "ROMA");
             // Dates are entered as eight digits and written with hyphens, 20000101 as 2000-01-01,
             // both ends inside one T005_Range.
             d.Date(7173, "20000101");
             d.Date(7174, "20101231");
             d.Choose(7177, "05");
             // The trailing blank is there to be trimmed; the request holds ed.
             d.Type(6585, "ed ");
         },
         "<CercaLuogoType><tipoAuthority>AU</tipoAuthority><T005_Range><dataDa>2000-01-01</dataDa><dataA>2010-12-31"
         "</dataA></T005_Range><livelloAut_Da>05</livelloAut_Da><relatorCode>ed</relatorCode><a_260>ROMA</a_260>"
         "</CercaLuogoType>",
         "Luogo+tipoAuthority=AU+t005_Da=2000-01-01+t005_A=2010-12-31+livelloAut_Da=05+relatorCode=ed+a_260=ROMA"},
        {"marks with repertory",
         [](Driver& d) { d.Choose(6575, "AU"); d.Type(6138, "rep<1"); d.Type(6144, "b"); },
         "<CercaMarcaType><tipoAuthority>AU</tipoAuthority><repertorio>REP&lt;1</repertorio><b_921>b</b_921>"
         "</CercaMarcaType>",
         "Marca+tipoAuthority=AU+repertorio=REP<1+b_921=b"},
        {"music wrappers",
         [](Driver& d) { d.Choose(6575, "AU"); d.Type(6151, "a"); d.Type(6152, "b"); d.Type(6165, "e"); },
         "<CercaTitoloUniformeMusicaType><tipoAuthority>AU</tipoAuthority><T928><a_928>a</a_928><a_928>b</a_928>"
         "</T928><T929><e_929>e</e_929></T929></CercaTitoloUniformeMusicaType>",
         "Musica+tipoAuthority=AU+a_928=a,b+e_929=e"},
        {"document link",
         [](Driver& d) { d.Choose(6575, "AU"); d.Type(6456, "it\\icc"); d.Choose(6458, "01"); },
         "<CercaDatiAut><tipoAuthority>AU</tipoAuthority></CercaDatiAut><ArrivoLegame><LegameDoc tipoLegame=\"01\">"
         "<idArrivo>IT\\ICC</idArrivo></LegameDoc></ArrivoLegame>",
         "tipoAuthority=AU+LegameDoc+tipoLegame=01+idArrivo=IT\\ICC"},
        {"authority link",
         [](Driver& d) {
             d.Choose(6575, "AU");
             // The link target is typed first but written last, in capitals, as the content of the
             // element; the four values after it become attributes. The link has its own authority
             // type in 6447, apart from the one being searched.
             d.Type(6438, "x");
             d.Choose(6441, "L1");
             d.Choose(6447, "AU");
             d.Choose(6442, "R");
             d.Type(6444, "070");
         },
         "<CercaDatiAut><tipoAuthority>AU</tipoAuthority></CercaDatiAut><ArrivoLegame><LegameElementoAut "
         "tipoAuthority=\"AU\" tipoLegame=\"L1\" tipoRespons=\"R\" relatorCode=\"070\"><idArrivo>X</idArrivo>"
         "</LegameElementoAut></ArrivoLegame>",
         "tipoAuthority=AU+LegameAut+tipoAut=AU+tipoLegame=L1+tipoRespons=R+relatorCode=070+idArrivo=X"},
    };
    for (const auto& c : cases) {
        // An accepted dialog remembers its values for the next opening, so without this the fields
        // of one case would leak into the request of the next.
        ClearAdvSearchSbnAutValues("LIB01");
        auto o = Run([&](Driver& d) {
            c.fill(d);
            EXPECT_TRUE(d.Enabled(1)) << c.name;
            d.Press(1);
        });
        EXPECT_EQ(o.result, 1) << c.name;
        EXPECT_EQ(o.request, sbntest::Envelope("001", c.sort) + "<CercaElementoAut>" + c.body +
                                 "</CercaElementoAut></Cerca>")
            << c.name;
        EXPECT_EQ(o.summary, c.summary) << c.name;
        // Comparing text would accept an expected body with a wrong tag, so the request is also
        // checked as XML.
        EXPECT_TRUE(sbntest::WellFormed(o.request, dir.path())) << c.name;
    }
}

TEST_F(SbnAutTest, KeyScreensAndSearchKind) {
    Run([this](Driver& d) {
        d.Type(6195, "w");
        // Typing on a key screen picks its search kind and disables the other key screens;
        // emptying the field undoes both.
        EXPECT_EQ(d.Code(6588), "1");
        EXPECT_FALSE(d.Enabled(6133));
        EXPECT_FALSE(d.Enabled(6122));
        EXPECT_FALSE(d.Enabled(6107));
        d.Type(6195, "");
        EXPECT_EQ(d.Code(6588), "");
        EXPECT_TRUE(d.Enabled(6133));
        d.Type(6195, "w");
        // Choosing a kind by hand wins over what was typed: the word on the other screen is erased
        // and its field disabled.
        d.Choose(6588, "3");
        EXPECT_EQ(d.Text(6195), "");
        EXPECT_FALSE(d.Enabled(6195));
        EXPECT_TRUE(d.Enabled(6122));
        EXPECT_EQ(dialog->SearchKind(), 3);
        d.Choose(6588, "");
        EXPECT_TRUE(d.Enabled(6195));
        EXPECT_EQ(dialog->SearchKind(), 0);
        // Channels and links exclude each other.
        d.Type(6578, "t");
        // T001 holds a value, so the other two channels, T015 and the string, are closed.
        EXPECT_FALSE(d.Enabled(6581));
        EXPECT_FALSE(d.Enabled(6532));
        d.Type(6456, "id");
        // The document link is kind 0, the same value that is expected after Clear, so the number
        // alone does not tell whether a link was entered.
        EXPECT_EQ(dialog->LinkKind(), 0);
        EXPECT_FALSE(d.Enabled(6431));
        EXPECT_FALSE(d.Enabled(6438));
        // OK: the type alone is not enough.
        d.Type(6578, "");
        d.Type(6456, "");
        d.Choose(6575, "AU");
        EXPECT_FALSE(d.Enabled(1));
        // A value on a key screen is enough for OK as well, with no channel filled.
        d.Type(6133, "m");
        EXPECT_TRUE(d.Enabled(1));
        d.Press(2);
    });
}

// Clear empties all seven screens and leaves no search kind: every key screen, channel
// and link enabled again, the sort combo without a table and OK disabled.
TEST_F(SbnAutTest, ClearEmptiesEveryScreenAndEnablesThemAll) {
    Run([this](Driver& d) {
        auto* sort = dynamic_cast<AExpand_Combo*>(d.W(6587));
        ASSERT_NE(sort, nullptr);
        d.Choose(6575, "AU");
        d.Type(6578, "T1");
        d.Type(6431, "tit");
        d.Choose(6588, "3");
        // Makes sure something is disabled before Clear, or finding it enabled afterwards would
        // prove nothing.
        ASSERT_FALSE(d.Enabled(6195));
        ASSERT_TRUE(d.Enabled(1));
        d.Press(7169);
        EXPECT_EQ(d.Code(6575), "");
        EXPECT_EQ(d.Code(6588), "");
        EXPECT_EQ(d.Text(6578), "");
        EXPECT_EQ(d.Text(6431), "");
        EXPECT_EQ(dialog->SearchKind(), 0);
        EXPECT_EQ(dialog->LinkKind(), 0);
        EXPECT_EQ(sort->Source().ListName(), "");
        // Five key screens, then the three channels, then the three links.
        for (int id : {6195, 6133, 6122, 6150, 6107, 6578, 6581, 6532, 6456, 6431, 6438})
            EXPECT_TRUE(d.Enabled(id)) << id;
        EXPECT_FALSE(d.Enabled(1));
        d.Press(2);
    });
}

TEST_F(SbnAutTest, SortTableFollowsTheAuthorityType) {
    Run([this](Driver& d) {
        auto* sort = dynamic_cast<AExpand_Combo*>(d.W(6587));
        d.Choose(6575, "AU");
        // The table name is built from the type, SBN-TIPO-ORD- plus AU. A type without such a
        // table leaves the name empty.
        EXPECT_EQ(sort->Source().ListName(), "SBN-TIPO-ORD-AU");
        EXPECT_EQ(sort->GetCount(), 3);
        d.Choose(6575, "XX");
        EXPECT_EQ(sort->Source().ListName(), "");
        EXPECT_EQ(sort->GetCount(), 1);  // only the empty entry
        d.Press(2);
    });
}

TEST_F(SbnAutTest, IncompleteLinkAnsweredNoAndYes) {
    // The link has a target but no link type, which makes it incomplete and leads to the question
    // on OK.
    auto fill = [](Driver& d) {
        d.Choose(6575, "AU");
        d.Type(6578, "t");
        d.Type(6456, "ID");
    };
    // Answering No keeps the dialog open, so Cancel is needed to leave it, and the result is 2.
    auto no = Run([&](Driver& d) { fill(d); d.Press(1); d.Press(2); }, {7});
    EXPECT_EQ(no.result, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("ArrivoLegame"), std::string::npos);
    // Nothing is filled in this time: the values of the first run come back although it ended with
    // Cancel. Yes then sends the request without the link.
    auto yes = Run([&](Driver& d) { d.Press(1); }, {6});
    EXPECT_EQ(yes.result, 1);
    EXPECT_EQ(yes.request.find("ArrivoLegame"), std::string::npos);
}

TEST_F(SbnAutTest, OnlyTheRememberedKindsScreenComesBack) {
    Run([](Driver& d) {
        d.Choose(6575, "AU");
        d.Choose(6587, "2");
        d.Type(6578, "T1");
        d.Type(6532, "str");  // disabled by T001, kept
        // This field belongs to the fifth key screen, so the remembered search kind is 5.
        d.Type(6107, "subject");
        d.Press(1);
    });
    // Plants a word for the author screen, which is not the remembered kind. It must stay hidden
    // when the dialog opens again.
    Store("SBN-AUT-LIB01", "paroleAut1", "stale");
    auto o = Run([](Driver& d) {
        EXPECT_EQ(d.Code(6588), "5");
        EXPECT_EQ(d.Text(6107), "subject");
        EXPECT_EQ(d.Text(6195), "");
        EXPECT_FALSE(d.Enabled(6195));
        // The sort codes on offer depend on the authority type, so 2 can come back only along with
        // AU.
        EXPECT_EQ(d.Code(6587), "2");
        d.Press(1);
    });
    // With T001 and the string both restored only T001 is written.
    EXPECT_NE(o.request.find("<T001>T1</T001>"), std::string::npos);
    EXPECT_EQ(o.request.find("stringa"), std::string::npos);
    EXPECT_NE(o.request.find("tipoOrd=\"2\""), std::string::npos);
    ClearAdvSearchSbnAutValues("LIB01");
    // Adding or removing a remembered field means changing this count. The loop below then checks
    // that clearing emptied the stored value of each key.
    EXPECT_EQ(AdvSearchSbnAut::Fields().size(), 76u);
    for (const auto& f : AdvSearchSbnAut::Fields()) EXPECT_EQ(Setting("SBN-AUT-LIB01", f.key), "") << f.key;
}

}  // namespace

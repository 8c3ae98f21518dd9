// The locate request: its three shapes and every refusal.
#include <gtest/gtest.h>

#include <cstring>

#include "SbnFixture.h"
#include "sbn/AdvancedSearchLoc.h"
#include "sbn/SbnLocateRequest.h"
#include "support/TempDir.h"

namespace {

// One call of BuildSbnLocateRequest: `text` is the search expression, and `fragment` and
// `fragmentSummary` are what the buffers hold on entry. `request` and `summary` are compared only
// when `result` is 1; after a refusal the buffers must still equal the two inputs, so refused
// cases leave the expected texts empty.
struct LocateCase {
    const char* name;
    std::string text;
    std::string fragment;
    std::string fragmentSummary;
    int result;
    std::string request;
    std::string summary;
};

// The %d is expected to come back unreplaced, as the builder leaves the row count open. This
// constant and kLink1 must stay above kCases, whose initialization reads them.
const std::string kTitle = "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"1\" tipoOutput=\"000\">";
const std::string kLink1 = "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"1\" tipoOutput=\"001\">";

// An ID search or a title link takes nothing from the fragment: the first case drops both its
// material and "+TPM=M". An authority link puts the filters into CercaDatiTit, but lifts tipoOrd
// out into the attribute of Cerca, so "3" replaces the default "1"; a quote as sort character
// falls back to "1". Values of 98 bytes pass and 99 are refused. In the last case 1,900 bytes
// would fit alone, but the surrounding elements take more than the 100 bytes left.
const LocateCase kCases[] = {
    {"title", "ID=(ABC0001)", "<tipoMateriale>M</tipoMateriale>", "+TPM=M", 1,
     kTitle + "<CercaTitolo><CercaDatiTit><T001>ABC0001</T001></CercaDatiTit></CercaTitolo></Cerca>", "ID=(ABC0001)"},
    {"title link wins over SBN", "SYS=(000123) SBN=(TIT)", "", "", 1,
     kLink1 + "<CercaTitolo><ArrivoLegame><LegameTitAccesso tipoLegame=\"tutti\"><idArrivo>000123</idArrivo>"
              "</LegameTitAccesso></ArrivoLegame></CercaTitolo></Cerca>",
     "SYS=(000123) SBN=(TIT)"},
    {"authority link with filters", "SYS=(000123456) SBN=(AU)", "<tipoMateriale>M</tipoMateriale><tipoOrd>3</tipoOrd>",
     "+TPM=M", 1,
     "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"3\" tipoOutput=\"001\"><CercaTitolo><CercaDatiTit>"
     "<tipoMateriale>M</tipoMateriale></CercaDatiTit><ArrivoLegame><LegameElementoAut tipoAuthority=\"AU\" "
     "tipoLegame=\"tutti\"><idArrivo>000123456</idArrivo></LegameElementoAut></ArrivoLegame></CercaTitolo></Cerca>",
     "SYS=(000123456) SBN=(AU)+TPM=M"},
    {"authority link, empty fragment", "SYS=(9) SBN=(AU)", "", "", 1,
     kLink1 + "<CercaTitolo><ArrivoLegame><LegameElementoAut tipoAuthority=\"AU\" tipoLegame=\"tutti\"><idArrivo>9"
              "</idArrivo></LegameElementoAut></ArrivoLegame></CercaTitolo></Cerca>",
     "SYS=(9) SBN=(AU)"},
    {"authority link, sort only", "SYS=(9) SBN=(AU)", "<tipoOrd>2</tipoOrd>", "", 1,
     "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"2\" tipoOutput=\"001\"><CercaTitolo><ArrivoLegame>"
     "<LegameElementoAut tipoAuthority=\"AU\" tipoLegame=\"tutti\"><idArrivo>9</idArrivo></LegameElementoAut>"
     "</ArrivoLegame></CercaTitolo></Cerca>",
     "SYS=(9) SBN=(AU)"},
    {"sort character not a letter or digit", "SYS=(9) SBN=(AU)", "<tipoOrd>\"</tipoOrd>", "", 1,
     kLink1 + "<CercaTitolo><ArrivoLegame><LegameElementoAut tipoAuthority=\"AU\" tipoLegame=\"tutti\"><idArrivo>9"
              "</idArrivo></LegameElementoAut></ArrivoLegame></CercaTitolo></Cerca>",
     "SYS=(9) SBN=(AU)"},
    {"value escaped", "ID=(A&B)", "", "", 1,
     kTitle + "<CercaTitolo><CercaDatiTit><T001>A&amp;B</T001></CercaDatiTit></CercaTitolo></Cerca>", "ID=(A&B)"},
    {"98 bytes", "ID=(" + std::string(98, '1') + ")", "", "", 1,
     kTitle + "<CercaTitolo><CercaDatiTit><T001>" + std::string(98, '1') + "</T001></CercaDatiTit></CercaTitolo></Cerca>",
     "ID=(" + std::string(98, '1') + ")"},
    {"99 bytes", "ID=(" + std::string(99, '1') + ")", "", "", 0, "", ""},
    {"empty value", "ID=()", "", "", 0, "", ""},
    {"no equals sign", "ID (1)", "", "", 0, "", ""},
    {") before (", "ID=)1(", "", "", 0, "", ""},
    {"two = without SYS", "A=(1) SBN=(AU)", "", "", 0, "", ""},
    {"title link without SYS", "A=(1) B=(TIT)", "", "", 0, "", ""},
    {"no SBN", "SYS=(1) X=(AU)", "", "", 0, "", ""},
    {"no parenthesis after SYS", "SYS=1 SBN=AU", "", "", 0, "", ""},
    {"composition over 2,000 bytes", "SYS=(9) SBN=(AU)", std::string(1900, 'x'), "", 0, "", ""},
};

// Derives from the plain GoogleTest class and not from SbnFixture, since building a request needs
// no server, dialog or settings.
class LocateRequest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateRequest, BuildsOrRefuses) {
    const auto& c = GetParam();
    char request[2001] = {};
    char summary[2001] = {};
    // The longest fragment in the table has 1,900 bytes, so it fits the 2,001-byte buffer with its
    // terminator.
    std::strcpy(request, c.fragment.c_str());
    std::strcpy(summary, c.fragmentSummary.c_str());
    EXPECT_EQ(BuildSbnLocateRequest(c.text.c_str(), request, sizeof request, summary, sizeof summary), c.result);
    if (c.result == 1) {
        EXPECT_EQ(std::string(request), c.request);
        EXPECT_EQ(std::string(summary), c.summary);
        // A folder of its own for each case, because WellFormed writes the request to a file
        // before parsing it.
        vorla::test::TempDir dir;
        std::string error;
        EXPECT_TRUE(sbntest::WellFormed(request, dir.path(), &error)) << error;
    } else {
        // A refusal must not touch the buffers, not even when the composition turns out too long,
        // so the caller still has its fragment.
        EXPECT_EQ(std::string(request), c.fragment);
        EXPECT_EQ(std::string(summary), c.fragmentSummary);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LocateRequest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "98 bytes" becomes "98_bytes", and
                             // ") before (" becomes "__before__", so two cases that differ only in
                             // punctuation would collide.
                             std::string n;
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST(LocateRequestArguments, MissingBuffersAndSizesRefuse) {
    char r[16] = {};
    char s[16] = {};
    // Each call spoils one argument in turn: the text, the request buffer, its size, and the size
    // of the summary, where a negative value is refused too.
    EXPECT_EQ(BuildSbnLocateRequest(nullptr, r, 16, s, 16), 0);
    EXPECT_EQ(BuildSbnLocateRequest("ID=(1)", nullptr, 16, s, 16), 0);
    EXPECT_EQ(BuildSbnLocateRequest("ID=(1)", r, 0, s, 16), 0);
    EXPECT_EQ(BuildSbnLocateRequest("ID=(1)", r, 16, s, -1), 0);
    // A request that does not fit the caller's buffer is not built.
    EXPECT_EQ(BuildSbnLocateRequest("ID=(1)", r, 16, s, 16), 0);
    // Still empty after all five calls, so no refusal left a partly written request behind.
    EXPECT_STREQ(r, "");
}

}  // namespace

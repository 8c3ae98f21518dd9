// The demo server's document services through the cataloguing client's own
// requests: a sample document read, a new one stored and read back, a sort, a
// check that finds an empty field, and a block whose length lies refused.
#include <gtest/gtest.h>

#include <string>

#include "DemoFixture.h"
#include "catalog/records/requests/DocumentRequests.h"

namespace vorla::demo::test {
namespace {

using catalog::C0202Request;
using catalog::C0203Request;
using requests::DocumentBlock;

// Puts the line's length before it as four digits, not counting the digits themselves: "FMT  LBK"
// has 8 characters and becomes "0008FMT  LBK".
std::string Line(const std::string& line) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu", line.size());
    return digits + line;
}

// Keeps the counts in step with the text. totalLength includes the length digits, so the single
// line "FMT  LBK" gives fieldCount 1 and totalLength 12.
DocumentBlock Block(long document, const std::vector<std::string>& lines) {
    DocumentBlock block;
    block.documentNumber = document;
    for (const auto& l : lines) block.text += Line(l);
    block.fieldCount = static_cast<long>(lines.size());
    block.totalLength = static_cast<long>(block.text.size());
    return block;
}

using DemoCatalogDocumentTest = DemoFixture;

TEST_F(DemoCatalogDocumentTest, SampleDocumentsAreReadWithTheirTitles) {
    C0202Request read;
    read.Execute(out, "DEMO", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(read.Block().documentNumber, 1001);
    EXPECT_EQ(read.Block().text.substr(0, 12), "0008FMT  LBK");
    EXPECT_EQ(read.Title1(), "The Quiet Shelf");
    EXPECT_EQ(read.Title2(), "Marlowe, Ruth");
    EXPECT_EQ(read.Block().fieldCount, 3);

    read.Opac(out, "DEMO", 999999, true);
    EXPECT_NE(out.status, 0);
    EXPECT_EQ(read.Block().documentNumber, 1001);  // a failure keeps the block read before
}

TEST_F(DemoCatalogDocumentTest, ANewDocumentIsStoredSortedCheckedAndReadBack) {
    C0203Request update;
    // Number 0 asks for a new record; the number the server assigns is read from the request's
    // block after Update.
    update.Block() = Block(0, {"FMT  LBK", "245  L$$aA demo record", "100  L$$aWriter, Anne"});
    update.Update(out, "DEMO", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    const long document = update.Block().documentNumber;
    EXPECT_GT(document, 0);
    EXPECT_TRUE(update.Changed());
    EXPECT_EQ(update.Title1(), "A demo record");

    C0202Request read;
    read.Execute(out, "DEMO", document);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The stored text is compared with the block the request holds after Update, so this must come
    // before that block is replaced below.
    EXPECT_EQ(read.Block().text, update.Block().text);
    EXPECT_EQ(read.Title2(), "Writer, Anne");

    // FMT is put second on purpose, so finding it first afterwards shows that Sort moved it.
    update.Block() = Block(document, {"245  L$$aB", "FMT  LBK", "100  L$$aC"});
    update.Sort(out, "DEMO");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(update.Block().text.substr(0, 12), "0008FMT  LBK");

    // The 245 line ends right after its subfield code, which is the empty field Check has to
    // report.
    update.Block() = Block(document, {"FMT  LBK", "245  L$$a", "100  L$$aC"});
    update.Check(out, "DEMO");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(update.CheckCodes().Values(), std::vector<int>{2});

    update.Fix(out, "DEMO", "TRIM");
    EXPECT_EQ(update.FixResult(), "TRIM");
}

TEST_F(DemoCatalogDocumentTest, ADamagedBlockIsRefused) {
    C0203Request update;
    update.Block() = Block(0, {"FMT  LBK"});
    // The prefix promises 9999 characters but three follow. totalLength is set to the text's real
    // 7 and fieldCount stays 1, so the field's own length is the one thing wrong.
    update.Block().text = "9999FMT";
    update.Block().totalLength = 7;
    update.Update(out, "DEMO", false);
    EXPECT_NE(out.status, 0);
}

}  // namespace
}  // namespace vorla::demo::test

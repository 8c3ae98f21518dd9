// The shared request writer: escaping and cutting, upper-casing, the join rule, groups,
// the date range and the runner's copy.
#include <gtest/gtest.h>

#include "sbn/SbnRequest.h"

using namespace vorla::sbn;

namespace {

// The limit counts bytes after escaping. With 97 letters, an ampersand would need five more bytes
// and reach 102, so it is dropped whole; with 94 letters it ends at exactly 99. A percent sign is
// not markup and passes unchanged.
TEST(SbnEscape, CutsBeforeAnEntityOrCharacterThatDoesNotFitWhole) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"a<b&c", 99, "a&lt;b&amp;c"},
        {"\"'>", 99, "&quot;&apos;&gt;"},
        {std::string(97, 'x') + "&", 99, std::string(97, 'x')},         // "&amp;" would pass 99
        {std::string(94, 'x') + "&", 99, std::string(94, 'x') + "&amp;"},  // exactly 99
        {std::string(98, 'x') + "\xC3\xA9", 99, std::string(98, 'x')},  // é needs two bytes
        {std::string(97, 'x') + "\xC3\xA9", 99, std::string(97, 'x') + "\xC3\xA9"},
        {"50%d", 99, "50%d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeValue(c.text, c.limit), c.expected) << c.text;
        // Checked apart from the expected text, so that a mistake in the table cannot hide a
        // result longer than its limit.
        EXPECT_LE(EscapeValue(c.text, c.limit).size(), c.limit);
    }
}

TEST(SbnEscape, UppercasesAsciiLettersOnlyAndRemovesHyphens) {
    // The two-byte and three-byte characters here consist of bytes above 127. Upper-casing has to
    // leave those alone, or the UTF-8 text would break.
    std::string t = "abc-\xC3\xA9z\xE2\x82\xAC-9";
    UppercaseInPlace(t);
    EXPECT_EQ(t, "ABC-\xC3\xA9Z\xE2\x82\xAC-9");
    RemoveHyphens(t);
    // The literal is split before the 9 because a hex escape takes in every hex digit that
    // follows, so the 9 would become part of the last byte.
    EXPECT_EQ(t, "ABC\xC3\xA9Z\xE2\x82\xAC" "9");
}

TEST(SbnEscape, ReadValueCutsAtAWholeCharacterAndTrims) {
    EXPECT_EQ(ReadValue("abc  \t"), "abc");
    EXPECT_EQ(ReadValue("   "), "");
    // The reading limit is 99 bytes as well: 98 letters and a two-byte character make 100, so the
    // character goes as a whole.
    EXPECT_EQ(ReadValue(std::string(98, 'x') + "\xC3\xA9"), std::string(98, 'x'));
}

TEST(SbnEnvelope, SortCharacterIsALetterOrDigitOnly) {
    // The "%d" of maxRighe stays in the text as a placeholder; opening the envelope does not fill
    // it.
    EXPECT_EQ(EnvelopeOpen('1', "000"), "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"1\" tipoOutput=\"000\">");
    // The first character counts if it is a letter or a digit, so "AB" gives A. An empty code or
    // one that starts with a markup character gives 1, which keeps the attribute well formed.
    const std::pair<std::string, char> cases[] = {{"2", '2'}, {"AB", 'A'}, {"\"x", '1'}, {"<", '1'}, {"", '1'}};
    for (const auto& [code, c] : cases) EXPECT_EQ(SortCharacter(code), c) << code;
    std::string r = EnvelopeOpen('1', "001");
    SetEnvelopeSort(r, "37");
    EXPECT_EQ(r, "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"3\" tipoOutput=\"001\">");
    // An empty code leaves the sort already set, here 3, although SortCharacter("") on its own
    // gives 1.
    SetEnvelopeSort(r, "");
    EXPECT_NE(r.find("tipoOrd=\"3\""), std::string::npos);
}

TEST(SbnWriter, JoinRuleRepeatedAndWrapperGroups) {
    SbnRequestWriter w;
    // The return value tells whether something was written. An empty value writes no element and
    // no label, so the "+" rule sees nothing before T001.
    EXPECT_FALSE(w.WriteTextElement("idProposta", "idProposta", ""));
    EXPECT_TRUE(w.WriteTextElement("T001", "T001", "a<b&"));
    bool wrote = false;
    // The last argument says that an earlier value of the same group was written, which makes the
    // summary continue with a comma instead of a new label. The call stands to the left of "||"
    // because the other order would skip the writes once `wrote` is true.
    for (const char* v : {"", "W1", "W2", "W3"}) wrote = w.WriteTextElement("paroleAut", "paroleAut", v, wrote) || wrote;
    SbnRequestWriter scratch;
    bool more = false;
    // The empty code in the middle writes nothing and leaves `more` true, so S still joins M as
    // "M,S". Each code gets a tipoOggetto wrapper of its own.
    for (const char* code : {"M", "", "S"})
        more = scratch.WriteCodeElement("tipoMateriale", "TPM", code, more, "tipoOggetto") || more;
    w.AppendGroup(scratch, {});
    SbnRequestWriter empty;
    // An empty group adds neither its tags nor a stray "+", so T102 appears nowhere in the
    // expected texts.
    w.AppendGroup(empty, "T102");
    SbnRequestWriter keys;
    keys.WriteTextElement("autoreCAUT", "CAUT", "K");
    w.AppendGroup(keys, "chiaviAutoreCerca", "chiaviAutoreCerca");
    w.WriteQuotedTextElement("Biblioteca", "Biblioteca", "A B");
    EXPECT_EQ(w.request,
              "<T001>a&lt;b&amp;</T001><paroleAut>W1</paroleAut><paroleAut>W2</paroleAut><paroleAut>W3</paroleAut>"
              "<tipoOggetto><tipoMateriale>M</tipoMateriale></tipoOggetto>"
              "<tipoOggetto><tipoMateriale>S</tipoMateriale></tipoOggetto>"
              "<chiaviAutoreCerca><autoreCAUT>K</autoreCAUT></chiaviAutoreCerca><Biblioteca>A B</Biblioteca>");
    EXPECT_EQ(w.summary, "T001=a<b&+paroleAut=W1,W2,W3+TPM=M,S+chiaviAutoreCerca+CAUT=K+Biblioteca=\"A B\"");
}

TEST(SbnWriter, DateRanges) {
    struct Case {
        std::string from, to;
        bool valid;
        std::string request;
    } cases[] = {
        {"", "", true, ""},
        {"00000000", "00000000", true, ""},
        {"20240101", "", false, ""},
        {"20240101", "00000000", false, ""},
        {"2024010", "20240630", false, ""},
        {"20240101", "20240630", true,
         "<T005_Range><dataDa>2024-01-01</dataDa><dataA>2024-06-30</dataA></T005_Range>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SbnRequestWriter::DateRangeValid(c.from, c.to), c.valid) << c.from << "/" << c.to;
        SbnRequestWriter w;
        // The writer is called just for ranges that passed the check. A valid range can still
        // write nothing, when both ends are empty or all zeros.
        if (c.valid) w.WriteDateRange("T005_Range", c.from, c.to);
        EXPECT_EQ(w.request, c.request);
    }
    SbnRequestWriter w;
    w.WriteDateRange("rangeDate", "20240101", "20240630");
    // The summary labels are the same t005 ones whatever tag the range has in the request.
    EXPECT_EQ(w.summary, "t005_Da=2024-01-01+t005_A=2024-06-30");
    SbnRequestWriter loc;
    // With the last argument true the summary starts with "+" even though nothing stands before
    // it.
    loc.WriteDateRange("T005_Range", "20240101", "20240630", true);
    EXPECT_EQ(loc.summary, "+t005_Da=2024-01-01+t005_A=2024-06-30");
}

TEST(SbnWriter, TheLimitAllowsExactly2000Bytes) {
    SbnRequestWriter w;
    w.request.assign(2000, 'x');
    EXPECT_FALSE(w.TooLong());
    w.request += 'x';
    EXPECT_TRUE(w.TooLong());
}

// The summary is bounded at 500 bytes, well below its buffer: 499 letters and a two-byte character
// make 501, so 499 remain. The request may fill 2000 bytes, which leaves one for the closing null.
TEST(SbnRunnerCopy, RequestAndSummaryAreBoundedAtWholeCharacters) {
    std::string summary = std::string(499, 's') + "\xC3\xA9" + "tail";
    char request[2001];
    char sum[2001];
    CopyRunnerResults(std::string(2000, 'r'), summary, request, sum);
    EXPECT_EQ(std::string(request).size(), 2000u);
    EXPECT_EQ(std::string(sum), std::string(499, 's'));
    CopyRunnerResults("r", std::string(600, 's'), request, sum);
    EXPECT_EQ(std::string(sum).size(), 500u);
}

}  // namespace

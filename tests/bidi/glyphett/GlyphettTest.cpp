// The exported character-class, case and normalisation functions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bidi/glyphett/Glyphett.h"

namespace {

using Predicate = bool (*)(char16_t);

// One question to one predicate. All the predicates share one signature, so a single table can mix
// them; the name is kept without its prefix and serves just the failure message.
struct PredicateRow {
    const char* name;
    Predicate fn;
    char16_t c;
    bool expected;
};

TEST(GlyphettClasses, AnswerByCategoryClassOrRange) {
    // Several characters come back under more than one predicate to mark where neighbouring
    // classes part. U+200E counts as a control and as a format control but not as an ISO control,
    // and U+4E01 is Han without being alphabetic, while U+4E00, the first of that range, is
    // alphabetic.
    const PredicateRow rows[] = {
        {"isalpha", w_isalpha, u'A', true},
        {"isalpha", w_isalpha, u'\u01C5', true},
        {"isalpha", w_isalpha, u'\u02B0', true},
        {"isalpha", w_isalpha, u'1', false},
        // inside a range the database gives by its ends only
        {"isalpha", w_isalpha, u'\u4E00', true},
        {"isalpha", w_isalpha, u'\u4E01', false},
        {"ishan", w_ishan, u'\u4E01', true},
        {"ishan", w_ishan, u'\uF900', true},
        {"ishan", w_ishan, u'\uAC00', false},
        {"isdigit", w_isdigit, u'7', true},
        {"isdigit", w_isdigit, u'\u0663', true},
        {"isdigit", w_isdigit, u'\u00B2', false},
        {"isalnum", w_isalnum, u'7', true},
        {"isalnum", w_isalnum, u'_', false},
        {"iscntrl", w_iscntrl, u'\u0001', true},
        {"iscntrl", w_iscntrl, u'\u200E', true},
        {"isisocntrl", w_isisocntrl, u'\u200E', false},
        {"isfmtcntrl", w_isfmtcntrl, u'\u200E', true},
        {"isspace", w_isspace, u'\u000B', true},
        {"isspace", w_isspace, u'\u00A0', true},
        {"isspace", w_isspace, u'\u2028', false},
        {"isblank", w_isblank, u'\u0009', false},
        {"isblank", w_isblank, u' ', true},
        {"ispunct", w_ispunct, u'\u005F', false},
        {"ispunct", w_ispunct, u'!', true},
        {"ispunct", w_ispunct, u'\u00AB', true},
        {"isgraph", w_isgraph, u'\u005F', true},
        {"isgraph", w_isgraph, u' ', false},
        {"isgraph", w_isgraph, u'\u0300', true},
        {"isprint", w_isprint, u' ', true},
        {"isprint", w_isprint, u'\n', false},
        {"isupper", w_isupper, u'A', true},
        {"islower", w_islower, u'a', true},
        {"istitle", w_istitle, u'\u01C5', true},
        {"issymbol", w_issymbol, u'+', true},
        {"issymbol", w_issymbol, u'$', true},
        {"issymbol", w_issymbol, u'^', true},
        {"isnumber", w_isnumber, u'\u00BC', true},
        {"isnumber", w_isnumber, u'\u2160', true},
        {"isnonspacing", w_isnonspacing, u'\u0300', true},
        {"isopenpunct", w_isopenpunct, u'(', true},
        {"isclosepunct", w_isclosepunct, u')', true},
        {"isinitialpunct", w_isinitialpunct, u'\u00AB', true},
        {"isfinalpunct", w_isfinalpunct, u'\u00BB', true},
        {"iscomposite", w_iscomposite, u'\u00BC', true},
        {"iscomposite", w_iscomposite, u'\u00C0', true},
        {"iscomposite", w_iscomposite, u'A', false},
        {"isrtl", w_isrtl, u'\u05D0', true},
        {"isrtl", w_isrtl, u'\u0627', false},
        {"isstrong", w_isstrong, u'\u0627', false},
        {"isstrong", w_isstrong, u'a', true},
        {"isltr", w_isltr, u'a', true},
        {"isweak", w_isweak, u'1', true},
        {"isweak", w_isweak, u'\u0300', false},
        {"isneutral", w_isneutral, u' ', true},
        {"isneutral", w_isneutral, u'\n', true},
        {"isseparator", w_isseparator, u'\t', true},
        {"isseparator", w_isseparator, u' ', false},
        {"iscjkchar", w_iscjkchar, u'\u3042', true},
        {"iscjkchar", w_iscjkchar, u'\u1100', true},
        {"iscjkchar", w_iscjkchar, u'\uD7A4', false},
        {"ishangul", w_ishangul, u'\uD7FF', true},
        {"ishangul", w_ishangul, u'\u1100', false},
    };
    for (const PredicateRow& row : rows) {
        // The cast makes the stream print the code as a number, which std::hex then shows in the
        // usual U+ form.
        EXPECT_EQ(row.fn(row.c), row.expected) << "w_" << row.name << " of U+" << std::hex << int(row.c);
    }
}

// Covers the predicates that must answer false for a code point without a database entry. w_ishan
// is left out because it is true for U+4E01, as the table above expects, and w_ismirroring because
// it does not answer false.
TEST(GlyphettClasses, UnlistedCodePointsFailEveryTableTest) {
    const Predicate tableTests[] = {
        w_isalpha,      w_isdigit,        w_isalnum,       w_iscntrl,        w_isblank,
        w_ispunct,      w_isgraph,        w_isprint,       w_isupper,        w_islower,
        w_istitle,      w_isisocntrl,     w_isfmtcntrl,    w_issymbol,       w_isnumber,
        w_isnonspacing, w_isopenpunct,    w_isclosepunct,  w_isinitialpunct, w_isfinalpunct,
        w_iscomposite,  w_isrtl,          w_isltr,         w_isstrong,       w_isweak,
        w_isneutral,    w_isseparator,
    };
    // U+4E01 lies inside a range given by its ends, and U+FFFF is the largest value a char16_t can
    // hold, so the lookup is also tried at its upper limit.
    for (char16_t c : {u'\u0500', u'\u4E01', u'\uFFFF'}) {
        for (Predicate fn : tableTests) {
            EXPECT_FALSE(fn(c)) << std::hex << int(c);
        }
        // An unlisted character gets class 0, and both case functions hand it back unchanged.
        EXPECT_EQ(w_getbiditype(c), 0);
        EXPECT_EQ(w_toupper(c), c);
        EXPECT_EQ(w_tolower(c), c);
    }
}

TEST(GlyphettClasses, MirroringAnswersTrueForEveryCharacter) {
    EXPECT_TRUE(w_ismirroring(u'('));
    EXPECT_TRUE(w_ismirroring(u'a'));
}

// The Hebrew point and accent share class 4 with the letter U+05D0, whereas the general combining
// mark U+0300 has class 14. The Arabic letter U+0627 has its own class 5, which fits w_isrtl and
// w_isstrong being false for it in the first table.
TEST(GlyphettBidiType, HebrewMarksRunWithTheLettersArmenianKeepsItsOwnClass) {
    const struct {
        char16_t c;
        int expected;
    } rows[] = {
        {u'\u05B0', 4},  // Hebrew point
        {u'\u0591', 4},  // Hebrew accent
        {u'\u05D0', 4},
        {u'\u0500', 0},  // not in the database
        {u'\u0531', 1},  // Armenian letter: left to right
        {u'\u0589', 1},
        {u'\u0627', 5},
        {u'\u0300', 14},
        {u'\u202E', 7},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(w_getbiditype(row.c), row.expected) << std::hex << int(row.c);
    }
}

// Each row gives the character, then its upper and its lower form. The distance between the two
// forms varies in size and sign: U+01F6 is 502, and 502 - 97 = 405 is U+0195, while U+00FF goes up
// by 121 to U+0178.
TEST(GlyphettCase, MapsOnlyUpperAndLowerCaseLetters) {
    const struct {
        char16_t c, upper, lower;
    } rows[] = {
        {u'a', u'A', u'a'},           {u'A', u'A', u'a'},
        {u'\u01C5', u'\u01C5', u'\u01C5'},  // title case: unchanged both ways
        {u'\u01F6', u'\u01F6', u'\u0195'},  // delta 97 subtracted
        {u'\u0195', u'\u01F6', u'\u0195'},
        {u'\u00FF', u'\u0178', u'\u00FF'},
        {u'\u2160', u'\u2160', u'\u2160'},  // letter number: not a letter category
        {u'\u00DF', u'\u00DF', u'\u00DF'},
        {u'\uFF41', u'\uFF21', u'\uFF41'},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(w_toupper(row.c), row.upper) << std::hex << int(row.c);
        EXPECT_EQ(w_tolower(row.c), row.lower) << std::hex << int(row.c);
    }
}

// Both functions overwrite the buffer they are given and return that same pointer. Upper-casing
// turns the pair U+00C0 U+00E0 into two U+00C0, so lower-casing afterwards gives two U+00E0 and
// not the mixed pair of the start.
TEST(GlyphettCase, StringFunctionsWorkInPlace) {
    std::u16string s = u"Hello \u00C0\u00E0!";
    EXPECT_EQ(w_strupr(s.data()), s.data());
    EXPECT_EQ(s, u"HELLO \u00C0\u00C0!");
    EXPECT_EQ(w_strlwr(s.data()), s.data());
    EXPECT_EQ(s, u"hello \u00E0\u00E0!");
    EXPECT_EQ(w_strlen(s.c_str()), 9u);
    EXPECT_EQ(w_strlen(u""), 0u);
    // A null string has length 0, and the case functions pass null back.
    EXPECT_EQ(w_strlen(nullptr), 0u);
    EXPECT_EQ(w_strlwr(nullptr), nullptr);
    EXPECT_EQ(w_strupr(nullptr), nullptr);
}

using NormalizeFn = int (*)(const char16_t*, int, char16_t*, int);

// Runs one normalising function with ample room and returns its text. The result n counts the
// units before the terminator, so dst[n] must be 0.
std::u16string Normalized(NormalizeFn fn, const std::u16string& src) {
    // The longest expansion in these tests is 18 units for one character, so 20 per source unit
    // plus one for the terminator is enough; an empty source still gets one unit. The filler is
    // not 0, so a terminator found later was written by the function.
    std::vector<char16_t> dst(20 * src.size() + 1, u'\uFFFF');
    const int n = fn(src.c_str(), static_cast<int>(src.size()), dst.data(), static_cast<int>(dst.size()));
    EXPECT_GE(n, 0);
    EXPECT_EQ(dst[static_cast<std::size_t>(n)], 0) << "terminated";
    return std::u16string(dst.data(), static_cast<std::size_t>(n));
}

// One source text with the result expected from each of the two functions. A question mark in the
// plain column marks a row whose length alone is compared, so it cannot be used there as real
// expected text.
struct NormalizeRow {
    const char* what;
    std::u16string src;
    std::u16string plain;      // w_normalize
    std::u16string fullWidth;  // w_norm_fullwidth
};

TEST(GlyphettNormalize, DecomposesFullyAndOrdersMarks) {
    // The two functions differ on full-width letters and Hangul syllables, which w_normalize
    // leaves alone. U+01D5 needs two rounds: first U+00DC and U+0304, then U, U+0308 and U+0304.
    // Marks are sorted by combining class, so U+0323 (220) moves before U+0308 (230), but not
    // across a base letter such as the a in the starter row.
    const NormalizeRow rows[] = {
        {"full-width letter", u"\uFF21", u"\uFF21", u"A"},
        {"Hangul syllable", u"\uAC01", u"\uAC01", u"\u1100\u1161\u11A8"},
        {"Hangul syllable without trailing consonant", u"\uAC00", u"\uAC00", u"\u1100\u1161"},
        {"long decomposition", u"\u00BC", u"1\u20444", u"1\u20444"},
        {"nested decomposition", u"\u01D5", u"U\u0308\u0304", u"U\u0308\u0304"},
        {"marks reordered", u"A\u0308\u0323", u"A\u0323\u0308", u"A\u0323\u0308"},
        {"starter stops reordering", u"\u0308a\u0323", u"\u0308a\u0323", u"\u0308a\u0323"},
        {"compatibility tag dropped", u"\u00A0x", u" x", u" x"},
        {"eighteen units", u"\uFDFA", std::u16string(18, u'?'), std::u16string(18, u'?')},
        {"empty", u"", u"", u""},
    };
    for (const NormalizeRow& row : rows) {
        const std::u16string plain = Normalized(w_normalize, row.src);
        const std::u16string full = Normalized(w_norm_fullwidth, row.src);
        // For the eighteen-unit row the lengths are compared and the text itself is skipped.
        if (row.plain.find(u'?') != std::u16string::npos) {
            EXPECT_EQ(plain.size(), row.plain.size()) << row.what;
            EXPECT_EQ(full.size(), row.fullWidth.size()) << row.what;
            continue;
        }
        EXPECT_EQ(plain, row.plain) << row.what;
        EXPECT_EQ(full, row.fullWidth) << row.what;
    }
}

TEST(GlyphettNormalize, StopsAtLengthOrTerminator) {
    const char16_t src[] = u"ab\0cd";
    std::array<char16_t, 16> dst{};
    // The array holds five units before its closing null, but the null after "ab" ends the source
    // first, so the result is 2 although the length given is 5.
    EXPECT_EQ(w_normalize(src, 5, dst.data(), 16), 2);
    EXPECT_EQ(std::u16string(dst.data()), u"ab");
    EXPECT_EQ(w_normalize(u"abcd", 3, dst.data(), 16), 3);
    EXPECT_EQ(w_normalize(u"abcd", 0, dst.data(), 16), 0);
    // The buffer still began with an a from the call before, so a 0 here shows that an empty
    // result is terminated too.
    EXPECT_EQ(dst[0], 0);
    // A negative length and a null source both count as empty text.
    EXPECT_EQ(w_normalize(u"abcd", -5, dst.data(), 16), 0);
    EXPECT_EQ(w_normalize(nullptr, 4, dst.data(), 16), 0);
}

TEST(GlyphettNormalize, NeverWritesBeyondTheCapacity) {
    // A long decomposition cut short by every possible capacity.
    const std::u16string src = u"x\uFDFA\u00BCy";
    // The full result is 1 + 18 + 3 + 1 = 23 units and a terminator. Capacities up to 23 therefore
    // cut it short, at times inside an expansion, and 24 to 30 leave room for all of it.
    for (int cap = 1; cap <= 30; ++cap) {
        // Eight guard units follow the stated capacity; a write past the end changes one of them
        // instead of foreign memory.
        std::vector<char16_t> dst(static_cast<std::size_t>(cap) + 8, u'#');
        const int n = w_normalize(src.c_str(), static_cast<int>(src.size()), dst.data(), cap);
        ASSERT_GE(n, 0);
        // The capacity includes the terminator, so n stays below it. These checks are fatal
        // because n is the index on the next line.
        ASSERT_LT(n, cap) << "cap " << cap;
        EXPECT_EQ(dst[static_cast<std::size_t>(n)], 0) << "cap " << cap;
        for (std::size_t i = static_cast<std::size_t>(cap); i < dst.size(); ++i) {
            EXPECT_EQ(dst[i], u'#') << "cap " << cap << " wrote at " << i;
        }
    }
}

TEST(GlyphettNormalize, WithoutOutputOnlyCounts) {
    // U+00BC and U+01D5 each become three units, hence 6. In the next call the Hangul syllable
    // gives three and the full-width letter one, hence 4.
    EXPECT_EQ(w_normalize(u"\u00BC\u01D5", 2, nullptr, 0), 6);
    EXPECT_EQ(w_norm_fullwidth(u"\uAC01\uFF21", 2, nullptr, 0), 4);
    char16_t untouched[2] = {u'#', u'#'};
    // The null pointer asks for counting, not the zero capacity: a real buffer of capacity 0 gives
    // 0 and stays untouched.
    EXPECT_EQ(w_normalize(u"abc", 3, untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');
}

// The limit n matters to the limited comparison alone; rows of the unlimited test leave it 0.
struct CompareRow {
    std::u16string a, b;
    int sign;  // -1, 0, 1
    unsigned int n;
};

// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(GlyphettCompare, IgnoresCaseAfterNormalising) {
    // U+00C0 equals a followed by U+0300 because it is first decomposed to A and U+0300, and case
    // is ignored after that.
    const CompareRow rows[] = {
        {u"abc", u"ABC", 0, 0},
        {u"ab", u"abc", -1, 0},
        {u"abc", u"ab", 1, 0},
        {u"\u00C0", u"a\u0300", 0, 0},
        {u"\u00C0", u"A\u0300", 0, 0},
        {u"abd", u"ABC", 1, 0},
        {u"", u"", 0, 0},
        {u"", u"a", -1, 0},
    };
    for (const CompareRow& row : rows) {
        EXPECT_EQ(Sign(w_stricmp(row.a.c_str(), row.b.c_str())), row.sign)
            << std::string(row.a.begin(), row.a.end()) << " / " << std::string(row.b.begin(), row.b.end());
    }
    // Null compares like an empty string: equal to one, and less than any text.
    EXPECT_EQ(w_stricmp(nullptr, u""), 0);
    EXPECT_LT(w_stricmp(nullptr, u"a"), 0);
}

TEST(GlyphettCompare, LimitedComparisonStopsAfterNPairs) {
    // With n = 3 the third pair sets the end of "ab" against c, giving -1; with n = 2 that pair is
    // not reached, giving 0. A limit of 0 compares nothing. The limit 4000000000 does not fit a
    // signed 32-bit int, so it must be handled as unsigned, and the strings end long before it.
    const CompareRow rows[] = {
        {u"ab", u"abc", -1, 3},
        {u"ab", u"abc", 0, 2},
        {u"abX", u"ABy", 0, 2},
        {u"abX", u"ABy", -1, 3},
        {u"x", u"y", 0, 0},
        {u"ABC", u"abc", 0, 4000000000u},
    };
    for (const CompareRow& row : rows) {
        EXPECT_EQ(Sign(w_strnicmp(row.a.c_str(), row.b.c_str(), row.n)), row.sign) << "n " << row.n;
    }
}

}  // namespace

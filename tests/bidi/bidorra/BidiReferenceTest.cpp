// The reference cases of Unicode's BidiCharacterTest.txt that the simplified
// algorithm is meant to handle: a given paragraph direction, characters of the
// version-3.0 database only, no explicit embeddings or overrides, nothing the
// published algorithm removes, and no non-spacing marks. The simplified rules
// legitimately differ from the published ones in places (no bracket pairs, no
// trailing-whitespace reset, numbers after L), so the test holds the number of
// matching cases at the level measured rather than at all of them.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "bidi/glyphett/Glyphett.h"
#include "ReorderHelper.h"

namespace vorla::bidorra::test {
namespace {

const std::string kDataDir = VORLA_UNICODE_DATA_DIR;

// Measured when the test was written (of 14,923 eligible cases); a drop
// means a regression.
constexpr int kMinimumOrderMatches = 8731;
constexpr int kMinimumLevelMatches = 8729;

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::stringstream in(s);
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// Code points whose current bidirectional class is NSM.
std::unordered_set<unsigned long> NonSpacingMarks() {
    std::unordered_set<unsigned long> marks;
    std::ifstream in(kDataDir + "/UnicodeData.txt");
    std::string line;
    while (std::getline(in, line)) {
        const auto fields = Split(line, ';');
        if (fields.size() > 4 && fields[4] == "NSM") {
            marks.insert(std::stoul(fields[0], nullptr, 16));
        }
    }
    return marks;
}

struct Tally {
    int eligible = 0;
    int orderMatches = 0;
    int levelMatches = 0;
};

bool Eligible(const std::vector<unsigned long>& codes, const std::unordered_set<unsigned long>& marks) {
    for (unsigned long c : codes) {
        if (c > 0xFFFF || marks.count(c) != 0) {
            return false;
        }
        const int cls = w_getbiditype(static_cast<char16_t>(c));
        if (cls == 0 || (cls >= 2 && cls <= 3) || (cls >= 6 && cls <= 8) || cls == 14) {
            return false;  // not in the database, or an explicit code or mark
        }
        if (c == u'{') {
            return false;  // could start a text marker
        }
    }
    return true;
}

TEST(BidiReference, SimplifiedAlgorithmHoldsItsShareOfTheReferenceCases) {
    std::ifstream in(kDataDir + "/BidiCharacterTest.txt");
    if (!in) {
        GTEST_SKIP() << "BidiCharacterTest.txt not installed";
    }
    const auto marks = NonSpacingMarks();
    Tally tally;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto fields = Split(line, ';');
        if (fields.size() < 5) {
            continue;
        }
        const int direction = std::stoi(fields[1]);
        if (direction != 0 && direction != 1) {
            continue;  // the caller always names the paragraph direction
        }
        std::vector<unsigned long> codes;
        for (const auto& w : Words(fields[0])) {
            codes.push_back(std::stoul(w, nullptr, 16));
        }
        const auto levels = Words(fields[3]);
        const auto order = Words(fields[4]);
        if (levels.size() != codes.size() || order.size() != codes.size() || !Eligible(codes, marks)) {
            continue;  // 'x' levels mark characters the published algorithm removes
        }
        std::u16string text;
        for (unsigned long c : codes) {
            text += static_cast<char16_t>(c);
        }
        ++tally.eligible;
        const Reordered r = Reorder(text, direction);
        bool orderOk = r.map.size() == order.size();
        bool levelsOk = orderOk;
        for (std::size_t i = 0; orderOk && i < order.size(); ++i) {
            const int from = std::stoi(order[i]);
            orderOk = r.map[i] == from;
            levelsOk = levelsOk && (std::stoi(levels[static_cast<std::size_t>(from)]) % 2 ? 2 : 1) == r.levels[i];
        }
        tally.orderMatches += orderOk;
        tally.levelMatches += orderOk && levelsOk;
    }
    std::cout << "reference cases: " << tally.eligible << " eligible, " << tally.orderMatches
              << " in the reference display order, " << tally.levelMatches
              << " with the reference directions as well\n";
    RecordProperty("eligible", tally.eligible);
    RecordProperty("order_matches", tally.orderMatches);
    RecordProperty("level_matches", tally.levelMatches);
    EXPECT_GT(tally.eligible, 0);
    EXPECT_GE(tally.orderMatches, kMinimumOrderMatches);
    EXPECT_GE(tally.levelMatches, kMinimumLevelMatches);
}

}  // namespace
}  // namespace vorla::bidorra::test

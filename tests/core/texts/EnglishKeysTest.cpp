// Every text key the code looks up exists in the English tables: the sources are
// scanned for the literal keys of message boxes, status-bar, window and error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "core/TextTable.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

using vorla::test::ReadAll;

namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.pop_back();
    }
    return s;
}

// Every line, as it stands, of every English table of that name in the resources
// (vorlacom's and the programs').
void ForEachEnglishLine(const std::string& file,
                        const std::function<void(const fs::path& table, std::string& line)>& visit) {
    fs::path resources(VORLA_TEST_RESOURCES_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.path().filename() != file || entry.path().parent_path().filename() != "eng") {
            continue;
        }
        std::istringstream in(ReadAll(entry.path()));
        std::string line;
        while (std::getline(in, line)) {
            visit(entry.path(), line);
        }
    }
}

// Keys and texts of every English table of that name; the first line of a key
// wins, as in the lookups.
std::map<std::string, std::string> EnglishTexts(const std::string& file, std::size_t keyWidth, std::size_t textColumn) {
    std::map<std::string, std::string> texts;
    ForEachEnglishLine(file, [&](const fs::path&, std::string& line) {
        line = TrimRight(line);
        if (line.empty() || line[0] == '!' || line[0] == ' ') {
            return;
        }
        texts.emplace(TrimRight(line.substr(0, keyWidth)), line.size() > textColumn ? line.substr(textColumn) : "");
    });
    return texts;
}

// Keys of every English table of that name.
std::set<std::string> EnglishKeys(const std::string& file, std::size_t keyWidth) {
    std::set<std::string> keys;
    ForEachEnglishLine(file, [&](const fs::path&, std::string& line) {
        if (line.empty() || line[0] == '!' || line[0] == ' ') {
            return;
        }
        std::string key = TrimRight(line.substr(0, keyWidth));
        if (file == "error.dat" && line.size() > 44) {
            key += "#" + TrimRight(line.substr(41, 3));
        }
        keys.insert(key);
    });
    return keys;
}

struct Lookup {
    std::string table;
    std::string key;
    std::string alternative;  // a global key that serves as well, or empty
    std::string where;
    std::string signature;  // the printf signature the call passes
};

// Calls `visit` with each match of `pattern` in `text`, the same matches as a
// std::sregex_iterator over the whole text gives, for a pattern whose every match
// starts with one of `names` at a word boundary. The expression is tried only where
// a name stands: tried at every position of every source file it took most of a
// minute.
void ForEachCall(const std::string& text, std::initializer_list<std::string_view> names, const std::regex& pattern,
                 const std::function<void(const std::smatch&)>& visit) {
    std::vector<std::size_t> starts;
    for (std::string_view name : names) {
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            starts.push_back(at);
        }
    }
    std::sort(starts.begin(), starts.end());
    std::size_t resume = 0;  // the end of the last match: matches never overlap
    for (std::size_t at : starts) {
        if (at < resume) {
            continue;
        }
        auto flags = std::regex_constants::match_continuous;
        if (at > 0) {
            flags |= std::regex_constants::match_prev_avail;  // the word boundary sees the character before
        }
        std::smatch m;
        if (std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(at), text.cend(), m, pattern, flags)) {
            visit(m);
            resume = at + static_cast<std::size_t>(std::max<std::ptrdiff_t>(m.length(0), 1));
        }
    }
}

std::vector<Lookup> ScanSources() {
    // The key is the second argument (owner, key, ...) or the third (owner, log or destination, key, ...);
    // calls that pass the key in a variable are not checked here.
    // The signature, when the call passes it as a literal, is the last group.
    static const std::regex message(
        R"re(\b(?:ShowMessage|ReportFrameworkError)\s*\(\s*[^,;"]*,\s*"([A-Za-z0-9_]+)"(?:\s*,\s*"([^"]*)")?)re");
    static const std::regex message3(
        R"re(\b(?:ShowMessageEx|FormatMessageText)\s*\(\s*[^,;"]*,\s*[^,;"]*,\s*"([A-Za-z0-9_]+)"(?:\s*,\s*"([^"]*)")?)re");
    static const std::regex status(R"re(\bGetStatusBarText\s*\(\s*"([^"]+)"(?:\s*,\s*"([^"]*)")?)re");
    static const std::regex dialog(R"re(\bGetDialogText\s*\(\s*"([^"]+)"\s*,\s*"([^"]+)"(?:\s*,\s*"([^"]*)")?)re");
    static const std::regex control(
        R"re(\bGetControlText\s*\(\s*"([^"]+)"\s*,\s*"([^"]+)"\s*,\s*"([^"]+)"(?:\s*,\s*"([^"]*)")?)re");
    std::vector<Lookup> out;
    fs::path root(VORLA_SOURCE_DIR);
    for (const char* top : {"BaseUtil", "platform", "pelvo", "murek", "catalog", "norrel", "vorlaadm", "harvo",
                            "vorlakey", "install", "bidi"}) {
        if (!fs::exists(root / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h" && ext != ".inl") {
                continue;
            }
            std::string text = ReadAll(entry.path());
            std::string where = fs::relative(entry.path(), root).string();
            ForEachCall(text, {"ShowMessage", "ReportFrameworkError"}, message, [&](const std::smatch& m) {
                out.push_back({"message.dat", m[1], "", where, m[2].matched ? m[2].str() : "?"});
            });
            ForEachCall(text, {"ShowMessageEx", "FormatMessageText"}, message3, [&](const std::smatch& m) {
                out.push_back({"message.dat", m[1], "", where, m[2].matched ? m[2].str() : "?"});
            });
            ForEachCall(text, {"GetStatusBarText"}, status, [&](const std::smatch& m) {
                out.push_back({"statusbr.dat", m[1], "", where, m[2].matched ? m[2].str() : "?"});
            });
            ForEachCall(text, {"GetDialogText"}, dialog, [&](const std::smatch& m) {
                out.push_back({"window.dat", m[1].str() + "." + m[2].str(), "global." + m[2].str(), where,
                               m[3].matched ? m[3].str() : "?"});
            });
            ForEachCall(text, {"GetControlText"}, control, [&](const std::smatch& m) {
                out.push_back({"window.dat", m[1].str() + "." + m[2].str() + "." + m[3].str(),
                               "global." + m[2].str() + "." + m[3].str(), where, m[4].matched ? m[4].str() : "?"});
            });
        }
    }
    return out;
}

TEST(EnglishTables, EveryKeyTheCodeLooksUpExists) {
    std::map<std::string, std::set<std::string>> keys{
        {"message.dat", EnglishKeys("message.dat", 30)},
        {"statusbr.dat", EnglishKeys("statusbr.dat", 40)},
        {"window.dat", EnglishKeys("window.dat", 40)},
    };
    auto lookups = ScanSources();
    EXPECT_GT(lookups.size(), 5u);
    for (const Lookup& l : lookups) {
        const auto& set = keys[l.table];
        bool found = set.count(l.key) != 0 || (!l.alternative.empty() && set.count(l.alternative) != 0);
        EXPECT_TRUE(found) << l.table << " lacks " << l.key << " (looked up in " << l.where << ")";
    }
}

// A text whose placeholders disagree with the caller's arguments is never shown: the
// caller gets the "Format of message" text instead. Calls with a literal signature are
// checked against the English text they find.
TEST(EnglishTables, LiteralSignaturesAgreeWithTheTexts) {
    std::map<std::string, std::map<std::string, std::string>> texts{
        {"message.dat", EnglishTexts("message.dat", 30, 60)},
        {"statusbr.dat", EnglishTexts("statusbr.dat", 40, 41)},
        {"window.dat", EnglishTexts("window.dat", 40, 41)},
    };
    int checked = 0;
    for (const Lookup& l : ScanSources()) {
        if (l.signature == "?") {
            continue;
        }
        const auto& table = texts[l.table];
        auto it = table.find(l.key);
        if (it == table.end() || (l.table == "window.dat" && it->second.empty())) {
            it = table.find(l.alternative);
        }
        if (it == table.end()) {
            continue;  // reported by EveryKeyTheCodeLooksUpExists
        }
        ++checked;
        EXPECT_EQ(vorla::TextTable::CheckSignature(it->second, l.signature), 1)
            << l.table << " " << l.key << " \"" << it->second << "\" against \"" << l.signature << "\" (" << l.where
            << ")";
    }
    EXPECT_GT(checked, 5);
}

// Menu texts become menu captions, where "&" marks the mnemonic; "[" is the mark of
// window.dat captions and would show as a bracket in a menu.
TEST(EnglishTables, MenuTextsMarkMnemonicsWithAmpersands) {
    int lines = 0;
    ForEachEnglishLine("menu.dat", [&](const fs::path& table, std::string& line) {
        line = TrimRight(line);
        if (line.size() <= 41 || line[0] == '!' || line[0] == ' ') {
            return;
        }
        ++lines;
        const std::string text = line.substr(41);
        EXPECT_EQ(text.find('['), std::string::npos) << table << ": " << line;
        int marks = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
                ++i;  // a literal ampersand
            } else if (text[i] == '&') {
                ++marks;
                EXPECT_LT(i + 1, text.size()) << "mark without a letter: " << line;
            }
        }
        EXPECT_LE(marks, 1) << "more than one mnemonic: " << line;
    });
    EXPECT_GT(lines, 10);
}

TEST(EnglishTables, EveryTransportStatusHasAnErrorText) {
    auto errors = EnglishKeys("error.dat", 40);
    std::string header = ReadAll(fs::path(VORLA_SOURCE_DIR) / "BaseUtil/Base/core/TransportStatus.h");
    static const std::regex status(R"re(=\s*(-\d+)\s*;)re");
    int seen = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), status), end; it != end; ++it) {
        ++seen;
        EXPECT_EQ(errors.count("GLOBAL#" + (*it)[1].str()), 1u) << "error.dat lacks GLOBAL " << (*it)[1];
    }
    EXPECT_GT(seen, 5);
}

}  // namespace

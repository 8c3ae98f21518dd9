// The item forms' place among the libraries, read from the build's own declarations:
// no library reaches itself, the item forms live in the common library and reach no
// program's library, both clients reach them and the cataloguing client reaches nothing
// of the acquisitions client, nothing below the item forms reaches them, and no dialog
// template of the item forms is declared by another library either program links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both maps are keyed by the CMake target name, so a name found by Reach through links can be
// looked up directly in templateIds.
struct Build {
    std::map<std::string, std::vector<std::string>> links;       // target → the suite's targets it names
    std::map<std::string, std::vector<std::string>> templateIds;  // target → dialog ids of its templates
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reads the CMake files as text with regular expressions instead of running CMake. Conditions and
// variables are therefore not evaluated: a dependency named inside an if block counts like one
// outside it.
Build ReadBuild(const fs::path& root) {
    Build build;
    // Group 2 is the target and group 3 its arguments up to the first closing parenthesis. From
    // add_vorla_library(a SOURCES a.cpp DEPENDS b) the groups give "a" and " SOURCES a.cpp DEPENDS
    // b".
    const std::regex target(R"(add_vorla_(library|program)\(\s*([A-Za-z0-9_-]+)([^)]*)\))");
    // Group 2 is the template path relative to the CMake file's own folder, which is why it is
    // joined to path.parent_path() below.
    const std::regex embed(R"(vorla_embed_templates\(\s*([A-Za-z0-9_-]+)\s+\w+\s+"\$\{CMAKE_CURRENT_SOURCE_DIR\}/([^"]+)\"\))");
    // The multiline flag lets ^ match after each line break; without it only a dialog on a
    // template's first line would be found.
    const std::regex dialog(R"(^dialog\s+(\d+)\s)", std::regex::multiline);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        const std::string rel = fs::relative(path, root).generic_string();
        // The test is a prefix test on the path relative to the root, so a folder such as
        // build-debug is left out as well as build.
        if (rel.rfind("build", 0) == 0 || rel.rfind("tests", 0) == 0 || rel.rfind(".git", 0) == 0)
            continue;
        const std::string name = path.filename().string();
        if (name != "CMakeLists.txt" && name != "Program.cmake")
            continue;
        const std::string text = ReadAll(path);
        for (std::sregex_iterator it(text.begin(), text.end(), target), end; it != end; ++it) {
            std::vector<std::string> depends;
            bool in = false;
            for (const std::string& w : Words((*it)[3].str())) {
                // A keyword switches collecting on or off for the words after it. "SOURCES a.cpp
                // DEPENDS b c SYSTEM_DEPENDS z" yields b and c, so system libraries stay out of
                // the graph.
                if (w == "DEPENDS") {
                    in = true;
                    continue;
                }
                if (w == "SOURCES" || w == "SYSTEM_DEPENDS" || w == "SHARED" || w == "STATIC") {
                    in = false;
                    continue;
                }
                if (in)
                    depends.push_back(w);
            }
            // A target without dependencies still gets its entry here, and one declared twice has
            // both lists joined.
            auto& kept = build.links[(*it)[2].str()];
            kept.insert(kept.end(), depends.begin(), depends.end());
        }
        for (std::sregex_iterator it(text.begin(), text.end(), embed), end; it != end; ++it) {
            const std::string tpl = ReadAll(path.parent_path() / (*it)[2].str());
            for (std::sregex_iterator d(tpl.begin(), tpl.end(), dialog), dend; d != dend; ++d)
                build.templateIds[(*it)[1].str()].push_back((*d)[1].str());
        }
    }
    return build;
}

// The starting target is not put into the set at the outset, so finding it in the result means
// that a chain of dependencies leads back to it.
std::set<std::string> Reach(const Build& build, const std::string& from) {
    std::set<std::string> seen;
    std::function<void(const std::string&)> walk = [&](const std::string& t) {
        // A name with no declaration of its own stays in the result but leads no further.
        auto it = build.links.find(t);
        if (it == build.links.end())
            return;
        // Walking on only when the insert was new is what ends the recursion on a cycle.
        for (const std::string& d : it->second)
            if (seen.insert(d).second)
                walk(d);
    };
    walk(from);
    return seen;
}

class ItemLinksTest : public ::testing::Test {
  protected:
    Build build_ = ReadBuild(VORLA_SOURCE_DIR);
};

TEST_F(ItemLinksTest, NoLibraryReachesItself) {
    // With nothing parsed the loop below would pass without checking anything, so a known target
    // must be there first.
    ASSERT_TRUE(build_.links.count("base_items"));
    for (const auto& [target, _] : build_.links) EXPECT_FALSE(Reach(build_, target).count(target)) << target;
}

TEST_F(ItemLinksTest, TheItemFormsSitInTheCommonLibraryBelowBothClients) {
    const auto items = Reach(build_, "base_items");
    EXPECT_TRUE(items.count("base_acquisitions"));
    EXPECT_TRUE(items.count("base_acquisition_requests"));
    // rfind with position 0 gives 0 just when the name starts with the prefix.
    for (const std::string& library : items)
        for (const char* program : {"murek_", "catalog_", "pelvo_", "norrel_", "vorlaadm_"})
            EXPECT_NE(library.rfind(program, 0), 0u) << "base_items reaches " << library;
    for (const char* below : {"base_acquisitions", "base_acquisition_requests", "murek_orders", "murek_requests"})
        EXPECT_FALSE(Reach(build_, below).count("base_items")) << below;
    const auto murek = Reach(build_, "murek");
    EXPECT_TRUE(murek.count("base_items"));
    EXPECT_TRUE(murek.count("murek_items"));
    const auto catalog = Reach(build_, "catalog");
    EXPECT_TRUE(catalog.count("base_items"));
    for (const std::string& library : catalog)
        EXPECT_NE(library.rfind("murek_", 0), 0u) << "catalog reaches " << library;
}

TEST_F(ItemLinksTest, NoOtherLibraryOfEitherProgramDeclaresTheItemTemplates) {
    // The index operator would add an empty list for a missing target; the assertion after it
    // turns that into a failure instead of an empty comparison.
    const auto& own = build_.templateIds["base_items"];
    ASSERT_FALSE(own.empty());
    for (const char* program : {"murek", "catalog"})
        for (const std::string& library : Reach(build_, program)) {
            if (library == "base_items")
                continue;
            auto it = build_.templateIds.find(library);
            if (it == build_.templateIds.end())
                continue;
            for (const std::string& id : own)
                EXPECT_EQ(std::count(it->second.begin(), it->second.end(), id), 0)
                    << program << ": " << library << " declares " << id;
        }
}

}  // namespace

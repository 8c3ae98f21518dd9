// The external-services menu: ext_srv.ini's rules, the menu built from the
// program's file, and URLs filled with encoded values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "platform/win/Frames.h"
#include "shell/ExternalServices.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"

namespace vorla::shell {
namespace {

// One text holds a line for each rule. Comments, blank lines and lines without an equals sign are
// skipped, blanks around both halves are trimmed, and either line ending is accepted. The comment
// line contains an equals sign on purpose: the leading mark has to win.
TEST(ExternalServicesTest, TheFilesRules) {
    const std::string longTemplate(500, 't');
    const std::string text =
        "! Comment = not an entry\r\n"
        "\r\n"
        "  Union catalogue  =  http://union.example/find?doc={doc_number}  \r\n"
        "no equals sign here\n"
        "Too long = " +
        longTemplate + "\n" + std::string(100, 'x') + "=http://long.text\n" + "Cut = http://" +
        std::string(190, 'a') + "\n" +
        "Empty template =\n"
        "Kept = http://kept.example/{user_code}\n";
    const auto services = ParseExternalServices(text);
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[0].text, "Union catalogue");
    EXPECT_EQ(services[0].urlTemplate, "http://union.example/find?doc={doc_number}");
    EXPECT_EQ(services[1].text, "Empty template");
    EXPECT_EQ(services[1].urlTemplate, "");
    EXPECT_EQ(services[2].text, "Kept");
}

// Sixty lines numbered 0 to 59 are offered and the first fifty kept, so the last one is Service
// 49.
TEST(ExternalServicesTest, EntriesPastFiftyAreIgnored) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Service " + std::to_string(i) + " = http://s" + std::to_string(i) + ".example\n";
    const auto services = ParseExternalServices(text);
    ASSERT_EQ(services.size(), 50u);
    EXPECT_EQ(services.back().text, "Service 49");
}

TEST(ExternalServicesTest, UrlsAreFilledOnceEachAndEncoded) {
    const std::vector<std::pair<std::string, std::string>> values{{"{user_code}", "CLERK 1"},
                                                                  {"{server_address}", "http://srv:8080"},
                                                                  {"{doc_library}", "LIB01"},
                                                                  {"{doc_number}", "1234"},
                                                                  {"{adm_library}", "A&B"}};
    // Each name is replaced at its first place only, so the second {doc_number} stays as it is.
    // Values are percent-encoded, CLERK 1 becoming CLERK%201 and A&B becoming A%26B, except for
    // the names in the last argument, whose values go in as they are.
    EXPECT_EQ(
        FillServiceUrl("{server_address}/x?u={user_code}&d={doc_number}&d2={doc_number}&a={adm_library}",
                       values, {"{server_address}"}),
        "http://srv:8080/x?u=CLERK%201&d=1234&d2={doc_number}&a=A%26B");
    // An address of our own with a blank in it is refused, as is a URL past 2000 characters.
    EXPECT_EQ(
        FillServiceUrl("{server_address}/x", {{"{server_address}", "http://a b"}}, {"{server_address}"}), "");
    // Each percent sign is encoded as three characters, so 700 of them grow to 2100. The limit
    // therefore applies to the filled URL, not to the template or the raw value.
    EXPECT_EQ(FillServiceUrl("http://x/{doc_library}", {{"{doc_library}", std::string(700, '%')}}), "");
}

TEST(ExternalServicesTest, TheMenuIsBuiltFromTheProgramsFile) {
    vorla::test::TempDir dir;
    ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
    SetProgramKind(kProgramCataloguing);
    std::string path;
    ASSERT_TRUE(MakeProgramPath(path, {"tab", "ext_srv.ini"}));
    win::Menu popup;
    // An item is put in beforehand to show that building clears the popup even when there is no
    // file to read.
    popup.AppendItem(1, "old");
    std::vector<ExternalService> table;
    EXPECT_EQ(BuildExternalServicesMenu(popup, table), 0);  // no file: an empty popup
    EXPECT_EQ(popup.Count(), 0);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "One = http://one\nTwo = http://two\n";
    EXPECT_EQ(BuildExternalServicesMenu(popup, table), 2);
    ASSERT_EQ(popup.Count(), 2);
    // Command ids follow the position in the table, starting at kFirstExternalService, so the
    // second entry has that id plus 1 and a chosen id leads back to its table row.
    EXPECT_EQ(popup.At(1)->id, kFirstExternalService + 1);
    EXPECT_EQ(popup.At(1)->text, "Two");
    EXPECT_EQ(table[0].urlTemplate, "http://one");
    vorla::test::EndClientSession();
}

}  // namespace
}  // namespace vorla::shell

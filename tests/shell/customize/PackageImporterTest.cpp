// The package importer against the stand-in server's file service, through the real
// router and the file-transfer dialog run by the scripted modal runner.
#include "shell/PackageImporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/FileTransferDlg.h"
#include "core/TextTable.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServiceFixture.h"

namespace fs = std::filesystem;
using namespace vorla;

namespace {

// A file that cannot be opened reads as an empty string, just like an empty file, so absence is
// checked with exists or by counting. Binary mode keeps the line ends as written.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Joins the parts of an import: files_ answers the server's requests, the manual clock drives the
// transfer dialog, and folder_ is the local folder the importer fills. Each import gets a new
// PackageImporter, so what one passes on to the next is what it left on disk.
class PackageImporterTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        server.SetRawHandler(files_.Handler());
        win::UseManualClock(true);
        SetTransferErrorReporter([](win::Window*, const requests::RequestResult&) {});
        folder_ = dir.path() / "templates" / "eng";
        fs::create_directories(folder_);
        // The shipped messages, so that questions are answered by button.
        const fs::path eng = dir.path() / "root" / "vorlacom" / "tab" / "eng";
        fs::create_directories(eng);
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng" / "message.dat",
                      eng / "message.dat", fs::copy_options::overwrite_existing);
        texts_ = std::make_unique<TextTable>("eng");
        SetTextTable(texts_.get());
    }
    void TearDown() override {
        // The published pointer is cleared before its table is freed.
        SetTextTable(nullptr);
        texts_.reset();
        SetTransferErrorReporter(nullptr);
        win::UseManualClock(false);
        // files_ is destroyed before the base class's server, so the server has to stop using its
        // handler first.
        server.Stop();
        StandInServiceFixture::TearDown();
    }
    // Runs one import; every transfer dialog the script meets is let run to its end.
    int Import(const std::string& version, win::ScopedModalScript& script, int transfers = 1) {
        // One scripted action per expected transfer. The clock is manual, so advancing it is what
        // lets the transfer dialog finish. With transfers at 0 no dialog is foreseen.
        for (int i = 0; i < transfers; ++i) script->OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
        PackageImporter importer(nullptr);
        // The tests meet three results: 1 for an import done, 0 when the version matched, the user
        // declined or the folder was refused, and -1 when the transfer failed or the package was
        // empty.
        return importer.Import("LIB01", "print/html.pck", version, folder_.string(), "html.pck");
    }
    void Write(const std::string& name, const std::string& content) {
        // The unnamed stream closes at the end of the statement, so the content is written out
        // when Write returns. Parent folders must exist already.
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }
    void SetAlwaysImport(const char* value) {
        ASSERT_NE(WriteCommonSetting("Package", "AlwaysImportFiles", value), 0);
    }

    vorla::wire::StandInFiles files_;
    fs::path folder_;
    std::unique_ptr<TextTable> texts_;
};

// The first line is the version, which is compared with the first line of the local package. Each
// PKC_FILE_BEGIN names the file that the lines after it go to.
const char* kPackage =
    "202601010000\n"
    "ignored before the first file\n"
    "PKC_FILE_BEGIN a.htm\n"
    "<p>a</p>   \t\n"
    "PKC_FILE_BEGIN b.htm\n"
    "<p>b</p>\n";

TEST_F(PackageImporterTest, NoLocalPackageImportsWithoutAskingAndKeepsTheVersion) {
    SetAlwaysImport("N");
    // Not part of the package: an import clears out the folder's old files, so this one has to go.
    Write("old.htm", "old");
    files_.ServeFile("print/html.pck", kPackage);
    {
        win::ScopedModalScript script;
        EXPECT_EQ(Import("202601010000", script), 1);
        EXPECT_TRUE(script->MessageBoxes().empty());
        EXPECT_TRUE(script->Unexpected().empty());
    }
    EXPECT_EQ(ReadAll(folder_ / "a.htm"), "<p>a</p>\n") << "trailing blanks are not kept";
    EXPECT_EQ(ReadAll(folder_ / "b.htm"), "<p>b</p>\n");
    EXPECT_FALSE(fs::exists(folder_ / "old.htm"));
    EXPECT_EQ(ReadAll(folder_ / "html.pck"), kPackage);
    // Only the package and its files are left: no temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);

    // The same version again: nothing is fetched.
    const auto requests = files_.Requests().size();
    win::ScopedModalScript script;
    // The version equals the first line of the html.pck just saved, so no transfer is scripted.
    EXPECT_EQ(Import("202601010000", script, 0), 0);
    EXPECT_EQ(files_.Requests().size(), requests);
    EXPECT_EQ(script->DialogsRun(), 0);
}

TEST_F(PackageImporterTest, DecliningRecordsTheServerVersion) {
    SetAlwaysImport("N");
    Write("html.pck", "OLD\nPKC_FILE_BEGIN a.htm\nold a\n");
    Write("a.htm", "old a\n");
    files_.ServeFile("print/html.pck", kPackage);
    {
        win::ScopedModalScript script;
        script->AnswerMessageBox(win::cmd::No);
        EXPECT_EQ(Import("NEW", script, 0), 0);
        ASSERT_EQ(script->MessageBoxes().size(), 1u);
        EXPECT_NE(script->MessageBoxes()[0].text.find("OLD"), std::string::npos);
    }
    // Only the version line is rewritten, OLD to NEW; the rest of the local package stays, and so
    // do the files.
    EXPECT_EQ(ReadAll(folder_ / "html.pck"), "NEW\nPKC_FILE_BEGIN a.htm\nold a\n");
    EXPECT_EQ(ReadAll(folder_ / "a.htm"), "old a\n");
    // The question comes before the first request, so answering No costs no transfer.
    EXPECT_TRUE(files_.Requests().empty());
    win::ScopedModalScript script;
    EXPECT_EQ(Import("NEW", script, 0), 0);
    EXPECT_TRUE(script->MessageBoxes().empty()) << "the recorded version is not offered again";
}

TEST_F(PackageImporterTest, LocalCopiesSurviveAndReplaceTheServersFileWhenAccepted) {
    Write("a.htm~", "mine\n");
    files_.ServeFile("print/html.pck", kPackage);
    for (int answer : {win::cmd::No, win::cmd::Yes}) {
        SCOPED_TRACE(answer);
        // Without this the second round would find the version recorded by the first and return 0.
        fs::remove(folder_ / "html.pck");
        win::ScopedModalScript script;
        script->AnswerMessageBox(answer);
        EXPECT_EQ(Import("202601010000", script), 1);
        ASSERT_EQ(script->MessageBoxes().size(), 1u);
        EXPECT_EQ(ReadAll(folder_ / "a.htm~"), "mine\n");
        // Yes puts the content of a.htm~ over the extracted a.htm, No leaves the server's text
        // there.
        EXPECT_EQ(ReadAll(folder_ / "a.htm"), answer == win::cmd::Yes ? "mine\n" : "<p>a</p>\n");
    }
}

TEST_F(PackageImporterTest, BadNamesWriteNothingOutsideTheFolder) {
    Write("sentinel~", "keep");
    const fs::path outside = dir.path() / "templates" / "x";
    // The names go wrong in different ways: ../x and /x lead out of the folder, a/b needs a
    // subfolder, x~ would pass for a local copy and html.pck is the package itself.
    for (const char* name : {"../x", "/x", "a/b", "", "x~", "..", "a\\b", "html.pck"}) {
        SCOPED_TRACE(name);
        fs::remove(folder_ / "html.pck");
        files_.ServeFile("print/html.pck",
                         std::string("V1\nPKC_FILE_BEGIN ") + name + "\nevil\nPKC_FILE_BEGIN ok.htm\nfine\n");
        win::ScopedModalScript script;
        EXPECT_EQ(Import("V1", script), 1);
        // sentinel~ has no counterpart in the package and raises no question, so the one box is
        // about the name.
        EXPECT_EQ(script->MessageBoxes().size(), 1u) << "the refused name is reported";
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_FALSE(fs::exists("/x"));
        EXPECT_FALSE(fs::exists(folder_ / "a"));
        EXPECT_EQ(ReadAll(folder_ / "ok.htm"), "fine\n") << "the next file is still extracted";
        EXPECT_EQ(ReadAll(folder_ / "sentinel~"), "keep");
    }
}

TEST_F(PackageImporterTest, UnusableFoldersAreRefusedBeforeAnyFileOperation) {
    Write("sentinel", "keep");
    // The third path leads back to the very same folder and is refused all the same.
    for (const std::string& folder : {std::string(), std::string("relative/eng"),
                                      folder_.string() + "/../eng", std::string("/"), std::string("//")}) {
        SCOPED_TRACE(folder);
        win::ScopedModalScript script;
        PackageImporter importer(nullptr);
        EXPECT_EQ(importer.Import("LIB01", "print/html.pck", "V", folder, "html.pck"), 0);
        EXPECT_EQ(script->DialogsRun(), 0);
    }
    EXPECT_TRUE(files_.Requests().empty());
    // Without a ~ at its end this file would be cleared by an import that went ahead, so its
    // survival shows that clearing had not begun.
    EXPECT_EQ(ReadAll(folder_ / "sentinel"), "keep");
}

TEST_F(PackageImporterTest, OnlyRegularFilesAreDeleted) {
    fs::create_directories(folder_ / "sub");
    Write("sub/inner", "keep");
    const fs::path target = dir.path() / "elsewhere";
    std::ofstream(target) << "keep";
    // The target lies outside the folder; neither the link nor the file behind it may be deleted.
    fs::create_symlink(target, folder_ / "link");
    files_.ServeFile("print/html.pck", kPackage);
    win::ScopedModalScript script;
    EXPECT_EQ(Import("202601010000", script), 1);
    EXPECT_EQ(ReadAll(folder_ / "sub" / "inner"), "keep");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
    EXPECT_EQ(ReadAll(target), "keep");
}

TEST_F(PackageImporterTest, FailedTransfersAndUnreadablePackagesKeepTheOldFilesAndAreRetried) {
    Write("html.pck", "OLD\nPKC_FILE_BEGIN a.htm\nold\n");
    Write("a.htm", "old\n");
    struct Case {
        const char* what;
        std::function<void(vorla::wire::StandInFiles&)> serve;
    } cases[] = {
        {"cut transfer", [](auto& f) { f.ServeRaw("print/html.pck", "     500  abc"); }},
        {"refused", [](auto& f) { f.ServeRefusal("print/html.pck", "OPEN"); }},
        {"empty package", [](auto& f) { f.ServeFile("print/html.pck", ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.serve(files_);
        win::ScopedModalScript script;
        EXPECT_EQ(Import("NEW", script), -1);
        EXPECT_EQ(ReadAll(folder_ / "a.htm"), "old\n");
        // The old version line stays, so the next import still sees a difference and tries again,
        // as the last part does with a good package.
        EXPECT_EQ(ReadAll(folder_ / "html.pck"), "OLD\nPKC_FILE_BEGIN a.htm\nold\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
    }
    // The next import with a good package retries and succeeds.
    files_.ServeFile("print/html.pck", "NEW\nPKC_FILE_BEGIN a.htm\nnew\n");
    win::ScopedModalScript script;
    EXPECT_EQ(Import("NEW", script), 1);
    EXPECT_EQ(ReadAll(folder_ / "a.htm"), "new\n");
}

TEST_F(PackageImporterTest, LongLinesAreWrittenWhole) {
    // A reader that took lines in shorter pieces could cut this one or add line ends within it.
    const std::string longLine(3000, 'x');
    files_.ServeFile("print/html.pck", "V\nPKC_FILE_BEGIN long.htm\n" + longLine + "\n");
    win::ScopedModalScript script;
    EXPECT_EQ(Import("V", script), 1);
    EXPECT_EQ(ReadAll(folder_ / "long.htm"), longLine + "\n");
}

}  // namespace

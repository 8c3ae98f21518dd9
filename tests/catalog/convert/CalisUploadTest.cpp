// The CALIS upload through the real router (C0214 from the stand-in server) and
// the Z39.50 stand-in against yaz-ztest on loopback: MARC 21 and UNIMARC records
// end in OK without an identifier; a missing configuration, a bad C0214 text, a
// record without title, a closed port and a silent peer each end in Cancel after
// their message; identifiers and title queries as tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/records/convert/CalisUploadDialog.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/z3950/ZTestPeer.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;

class CalisUploadTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        for (const char* program : {"catalog", "vorlacom"}) {
            const auto tab = dir.path() / "root" / program / "tab";
            fs::create_directories(tab);
            fs::copy(resources / program / "tab", tab, fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        table_ = std::make_unique<TextTable>("eng");
        SetTextTable(table_.get());
        CalisUploadDialog::SetStepSeconds(5);
        ::setenv("OffLine", "N", 1);
    }
    void TearDown() override {
        CalisUploadDialog::SetStepSeconds(0);
        doc_.reset();
        SetCatalogTables(nullptr);
        tables_.reset();
        SetTextTable(nullptr);
        table_.reset();
        StandInServiceFixture::TearDown();
    }
    // The library's CALIS values and a sent record of it.
    void Library(int port, const char* titleTag = "245", const char* calisLibrary = "Default") {
        const fs::path tab = dir.path() / "profile" / "catalog" / "libs" / "LIB01" / "tab";
        fs::create_directories(tab);
        if (port > 0) {
            auto field = [](std::string key, std::string value) {
                key.resize(21, ' ');
                return key + value + "\n";
            };
            std::ofstream(tab / "calis_params.dat")
                << field("HOST", "127.0.0.1") << field("PORT", std::to_string(port)) << field("USER_NAME", "member")
                << field("USER_PASSWORD", "TopSecret") << field("LIBRARY_CODE", "L0001")
                << field("CALIS_LIBRARY", calisLibrary);
        }
        std::ofstream(tab / "remote_catalog.dat") << "CALIS union catalogue CALIS\n";
        tables_ = std::make_unique<CatalogTables>();
        SetCatalogTables(tables_.get());
        tables_->SetOffLine(false);
        tables_->LoadLibraryTables("LIB01", "eng");
        doc_ = std::make_unique<CatalogDocument>(nullptr);
        doc_->ChangeBase("LIB01");
        doc_->InsertEntryParts("LDR  ", U'L', "00000nam", 0);
        doc_->InsertEntryParts(std::string(titleTag) + "10", U'L', "$$aA \"quoted\" title$$bmore", 1);
        doc_->SetSent(true);
    }
    // The server's exchange form: language, type, syntax, then the record.
    void ServerRecord(const std::string& text) {
        Reply<C0214Record>("INSERT", [text](C0214Record& r) { r.recordText = text; });
    }
    // Runs the dialog, pumping its events until it ends.
    int Run(std::string& identifier) {
        script_->OnDialog([](win::Dialog& d) {
            for (int i = 0; i < 2000 && !d.IsEnded(); ++i)
                win::PumpWaitingMessages();
        });
        return RunCalisUpload(nullptr, *doc_, 1, identifier);
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& b : script_->MessageBoxes())
            texts.push_back(b.text);
        return texts;
    }

    std::unique_ptr<TextTable> table_;
    std::unique_ptr<CatalogTables> tables_;
    std::unique_ptr<CatalogDocument> doc_;
    win::ScopedModalScript script_;
};

const std::string kMarc21 = "00026nam  2200025   4500\x1E\x1D";

TEST_F(CalisUploadTest, Marc21AndUnimarcRecordsAreUploaded) {
    vorla::test::ZTestPeer peer;
    ASSERT_TRUE(peer.Running()) << "yaz-ztest is missing";
    for (const char* syntax : {"1", "2"}) {
        SCOPED_TRACE(syntax);
        script_->AnswerMessageBox(win::cmd::Ok);
        Library(peer.Port(), syntax[0] == '2' ? "200" : "245");
        ServerRecord(std::string("10") + syntax + kMarc21);
        std::string identifier = "x";
        long hits = -2;
        script_->OnDialog([&hits](win::Dialog& d) {
            for (int i = 0; i < 2000 && !d.IsEnded(); ++i)
                win::PumpWaitingMessages();
            hits = static_cast<CalisUploadDialog&>(d).TitleHits();
        });
        EXPECT_EQ(RunCalisUpload(nullptr, *doc_, 1, identifier), 1)
            << (Boxes().empty() ? "" : Boxes().back()) << script_->DialogsRun()
            << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
        EXPECT_EQ(identifier, "");
        // The title search's count reached the dialog (the test server finds 0 to 24).
        EXPECT_GE(hits, 0);
        EXPECT_LE(hits, 24);
        const auto sent = SentOf<C0214Record>("C0214", "INSERT");
        ASSERT_FALSE(sent.empty());
        ASSERT_FALSE(doc_->RemoteCatalogs().empty());
        EXPECT_EQ(sent.back()->remoteKey, doc_->RemoteCatalogs().front().code);
    }
    // Only the answer's message showed; the password went nowhere.
    for (const std::string& text : Boxes()) {
        EXPECT_NE(text.find("CALIS answered"), std::string::npos) << text;
        EXPECT_EQ(text.find("TopSecret"), std::string::npos);
    }
}

TEST_F(CalisUploadTest, EachFailureEndsInCancelAfterItsMessage) {
    struct Case {
        const char* name;
        int port;  // 0: no configuration; -1: a closed port; -2: a silent peer
        std::string serverText;
        const char* titleTag;
        const char* message;
        bool asksServer;
        const char* calisLibrary = "Default";
    };
    vorla::test::ZTestPeer peer;
    vorla::test::SilentPeer silent;
    const Case cases[] = {
        {"no configuration", 0, "101x", "245", "is not set up", false},
        {"server text too short", 1, "10", "245", "could not be prepared", true},
        {"codes not digits", 1, "A01x", "245", "could not be prepared", true},
        {"no title", 1, "100" + kMarc21, "500", "no title", true},
        {"closed port", -1, "100" + kMarc21, "245", "could not be reached", true},
        {"silent peer", -2, "100" + kMarc21, "245", "did not answer in time", true},
        {"search diagnostic", 1, "100" + kMarc21, "245", "could not search the title", true, "NoSuchBase"},
    };
    CalisUploadDialog::SetStepSeconds(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int port = c.port == 1    ? peer.Port()
                         : c.port == -1 ? vorla::test::ZTestPeer::FreePort()
                         : c.port == -2 ? silent.Port()
                                        : 0;
        Library(port, c.titleTag, c.calisLibrary);
        ServerRecord(c.serverText);
        const std::size_t before = server.RequestCount();
        const std::size_t boxes = script_->MessageBoxes().size();
        std::string identifier;
        EXPECT_EQ(Run(identifier), 0);
        EXPECT_EQ(server.RequestCount() - before, c.asksServer ? 1u : 0u);
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
        EXPECT_NE(script_->MessageBoxes().back().text.find(c.message), std::string::npos)
            << script_->MessageBoxes().back().text;
    }
}

// The answer of the update as the client raises it: the text shown (a time-out
// shows "CalisTimeout" instead), OK only for UpdateStatus 1, the identifier only
// when it has twelve digits.
TEST_F(CalisUploadTest, UpdateAnswers) {
    vorla::test::ZTestPeer peer;
    ASSERT_TRUE(peer.Running()) << "yaz-ztest is missing";
    struct Case {
        const char* text;
        int status;
        int result;
        const char* identifier;
        long error = 0;
        const char* shown = nullptr;  // the message shown, when not the text
    } cases[] = {
        {"Stored as CAL 012345678901.", 1, 1, "CAL 012345678901"},
        {"Stored as CAL 01234567890", 1, 1, ""},
        {"Stored as CAL 0123456789012", 1, 1, ""},
        {"Not stored", 0, 0, ""},
        {"Refused: CAL 012345678901", 3, 0, ""},
        // No answer in time: the time-out, never the answer message, and the
        // warning that the record may still arrive there.
        {"Timeout", 0, 0, "", platform::ZClient::kTimeoutError, "may still be added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Library(peer.Port(), "200");
        ServerRecord("342" + kMarc21);
        script_->OnDialog([&c](win::Dialog& d) {
            auto& dialog = static_cast<CalisUploadDialog&>(d);
            // The server's text: language 3, type 4, UNIMARC, then the record.
            EXPECT_EQ(dialog.RecordText(), kMarc21);
            EXPECT_EQ(dialog.RecordSyntax(), "1.2.840.10003.5.1");
            // The answer comes before the client's own steps, which then go unheard.
            dialog.OnEsResponse(c.error, c.text, c.status);
            for (int i = 0; i < 200 && !d.IsEnded(); ++i)
                win::PumpWaitingMessages();
        });
        std::string identifier;
        const std::size_t boxes = script_->MessageBoxes().size();
        EXPECT_EQ(RunCalisUpload(nullptr, *doc_, 2, identifier), c.result);
        EXPECT_EQ(identifier, c.identifier);
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
        const std::string& shown = script_->MessageBoxes().back().text;
        EXPECT_NE(shown.find(c.shown != nullptr ? c.shown : c.text), std::string::npos) << shown;
        if (c.shown != nullptr) {
            EXPECT_EQ(shown.find("CALIS answered"), std::string::npos) << shown;
        }
    }
}

TEST(CalisUploadRules, IdentifierAndTitleQuery) {
    const std::pair<const char*, const char*> answers[] = {
        {"Record added: CAL 012345678901", "CAL 012345678901"},
        {"CAL 01234567890 only eleven", ""},
        {"CAL 0123456789012 thirteen", ""},
        {"first CAL 12 then CAL 111122223333.", "CAL 111122223333"},
        {"", ""},
    };
    for (const auto& [text, id] : answers)
        EXPECT_EQ(CalisUploadDialog::FindIdentifier(text), id) << text;
    EXPECT_EQ(CalisUploadDialog::TitleQuery("A \"b\" c\\"), "\"A \\\"b\\\" c\\\\\"/4////1");
    // Cut at 2000 bytes, never inside a character.
    const std::string query = CalisUploadDialog::TitleQuery(std::string(1999, 'a') + "\xC3\xA9");
    EXPECT_EQ(query, "\"" + std::string(1999, 'a') + "\"/4////1");
}

}  // namespace
}  // namespace vorla::catalog

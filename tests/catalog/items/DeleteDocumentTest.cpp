// Deleting the active record from the navigation tree against the stand-in
// server: deleted only when the server reports neither linked records nor
// check codes; codes or links go through the delete-check dialog first.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/records/items/NavigateTree.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "requests/ItemLookupServices.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Styles.h"
#include "support/StandInServiceFixture.h"
#include "tests/catalog/CatalogStandInFixture.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

// The tree lives in a real host window and shows a single record, number 1001 of LIB01, which is
// what DeleteDocument acts on.
class DeleteDocumentTest : public CatalogStandInFixture {
  protected:
    void SetUp() override {
        CatalogStandInFixture::SetUp();
        // Asserted, because no test can go on without the window and the tree inside it.
        ASSERT_TRUE(host.Create("generic", "", win::style::Popup | win::style::Visible, {0, 0, 300, 400}, nullptr, 0));
        ASSERT_TRUE(tree.CreateNavigateTree(host, 100, {0, 0, 300, 400}));
        Show("BIB");
    }
    void TearDown() override {
        // The runner is static and may hold references to a finished test's locals, so it is
        // cleared after every test.
        NavigateTree::SetDeleteCheckRunner(nullptr);
        CatalogStandInFixture::TearDown();
    }
    // Rebuilds the tree with one entry of the given kind, so a test may call it again to switch
    // the active record. The key is the five-character library followed by nine digits: "LIB01"
    // and "000001001".
    void Show(const char* type) {
        TreeEntry e;
        e.recordKey = "LIB01000001001";
        e.linkKind = type;
        e.text = "The record";
        NavigationLibraries libraries;
        libraries.known = [](const std::string& code) { return code == "LIB01"; };
        tree.BuildFromEntries({e}, 1, libraries);
    }
    // The delete flags of the C1505 calls after the first `from`.
    std::vector<std::string> DeleteFlags(std::size_t from = 0) {
        std::vector<std::string> flags;
        const auto all = SentOf<C1505Record>("C1505");
        for (std::size_t i = from; i < all.size(); ++i) flags.push_back(all[i]->deleteFlag);
        return flags;
    }

    win::Window host;
    NavigateTree tree;
    win::ScopedModalScript script;
};

// The first call carries flag "N" and deletes at once if nothing stands in the way, so the first
// row sends no "Y". Codes or links stop that deletion. The dialog then decides: 1 repeats the call
// with "Y", while 2, or having no dialog, ends with nothing deleted.
TEST_F(DeleteDocumentTest, WhatTheFirstReplyLeadsTo) {
    using Flags = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* codes;  // the first reply's check codes
        long linked;        // linked records in the first reply
        int check;          // the check dialog's answer (0: no dialog to be had)
        int deleted;
        Flags sent;
        int checksShown;
    } cases[] = {
        {"nothing linked, no codes", "", 0, 1, 1, {"N"}, 0},
        {"codes only: the check dialog decides", "011201", 0, 1, 1, {"N", "Y"}, 1},
        {"codes, the dialog refused", "011201", 0, 2, 0, {"N"}, 1},
        {"linked records, no dialog to be had", "", 2, 0, 0, {"N"}, 0},
        {"linked records, confirmed", "", 2, 1, 1, {"N", "Y"}, 1},
    };
    for (const auto& c : cases) {
        const std::size_t before = SentOf<C1505Record>("C1505").size();
        int shown = 0;
        // A check of 0 installs an empty runner, the state in which no dialog can be shown.
        // Otherwise the lambda counts its calls and gives the row's answer.
        NavigateTree::SetDeleteCheckRunner(c.check == 0 ? NavigateTree::DeleteCheckRunner()
                                                        : [&](win::Window*, const std::string& library) {
                                                              EXPECT_EQ(library, "LIB01");
                                                              ++shown;
                                                              return c.check;
                                                          });
        // Only the "N" request is told of codes and links, so the "Y" request finds nothing in its
        // way. Two linked records are filled in as 2000 and 2001.
        Answer<C1505Record>("", [&](const C1505Record& asked, C1505Record& r) {
            r.documentNumber = asked.documentNumber;
            if (asked.deleteFlag == "N") {
                r.checkCodes = c.codes;
                r.linkedCount = c.linked;
                for (long i = 0; i < c.linked; ++i) r.linked[static_cast<std::size_t>(i)] = {2000 + i, "LIB01"};
            }
        });
        // Answers the question that comes before the first request, so each row needs one.
        script->AnswerMessageBox(win::cmd::Yes);
        EXPECT_EQ(tree.DeleteDocument(), c.deleted) << c.name;
        EXPECT_EQ(DeleteFlags(before), c.sent) << c.name;
        EXPECT_EQ(shown, c.checksShown) << c.name;
        EXPECT_EQ(SentOf<C1505Record>("C1505").back()->documentNumber, 1001) << c.name;
    }
}

// The box count runs through the whole test. Answering No gives the first box, the ADM record is
// turned down without one, and the locked record adds two, which makes 3. The only request is the
// last part's "N", and its failure is not followed by a "Y".
TEST_F(DeleteDocumentTest, RefusalsSendNothingAndFailuresAreShown) {
    script->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(tree.DeleteDocument(), 0);
    EXPECT_TRUE(DeleteFlags().empty());
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_NE(script->MessageBoxes()[0].text.find("1001"), std::string::npos);
    Show("ADM");  // only a bibliographic record is deleted from here
    EXPECT_EQ(tree.DeleteDocument(), 0);
    EXPECT_EQ(script->MessageBoxes().size(), 1u);
    Show("BIB");
    Status("C1505", "", 14, "Locked");
    script->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(tree.DeleteDocument(), 0);
    EXPECT_EQ(script->MessageBoxes().size(), 3u);  // the question and the failure
    EXPECT_EQ(DeleteFlags(), std::vector<std::string>{"N"});
}

// Each reply asks for confirmation. Answering No stops after one request and leaves the number at
// 0. Answering Yes takes two, first with confirmation "N" and then "Y", so three are logged in
// all. The second must be accepted although its reply still carries the "Y" flag, or the user
// would be asked again.
TEST_F(DeleteDocumentTest, AnItemLinkIsResolvedOnlyWhenTheCataloguerAgrees) {
    Reply<requests::C0102Record>("ADM", [](requests::C0102Record& r) {
        r.confirmationNeeded = "Y";
    });
    long number = 0;
    script->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(tree.ResolveItemLink("LIB01", "LIB02", 1001, number), 0);
    EXPECT_EQ(SentOf<requests::C0102Record>("C0102").size(), 1u);
    EXPECT_EQ(number, 0);
    script->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(tree.ResolveItemLink("LIB01", "LIB02", 1001, number), 1);  // confirmed: asked again
    const auto sent = SentOf<requests::C0102Record>("C0102");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]->confirmation, "N");
    EXPECT_EQ(sent[2]->confirmation, "Y");
    EXPECT_EQ(sent[2]->recordLibrary, "LIB02");
    // A failure is shown and resolves nothing.
    Status("C0102", "ADM", 14, "No administrative record");
    // Set back to 0, so that the check below shows the failed call left it alone.
    number = 0;
    EXPECT_EQ(tree.ResolveItemLink("LIB01", "LIB02", 1001, number), 0);
    EXPECT_EQ(number, 0);
}

}  // namespace
}  // namespace vorla::catalog::test

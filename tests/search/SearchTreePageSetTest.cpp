// The search tree's page set against the stand-in server: a record of a named database
// is made a set on the row's library and shown in the brief page; letter case matters
// for the base code; a program without a search tab makes the set and stops; the
// shell makes this page set once the library registered it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/FindServices.h"
#include "search/SearchTreePageSet.h"
#include "search/SearchSeams.h"
#include "support/StandInServiceFixture.h"

using vorla::requests::C1010Record;
using vorla::requests::C1011Record;
using vorla::requests::ResultSetInfo;

namespace {

class SearchTreePageSetTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        const auto tab = CopyTables(VORLA_TEST_RESOURCES_DIR, "ENG L English\n");
        std::string row = "Main catalogue";
        row.resize(27, ' ');
        std::string code = "BIB01";
        code.resize(21, ' ');
        std::ofstream(tab / "SearBase.dat", std::ios::binary) << row << code << "LIB01 0\n";
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        SearchTreePageSet::SetBriefSetRecorder(
            [this](const ResultSetInfo& set, bool headings) { shown_.push_back({set, headings}); });
        SearchTreePageSet::SetFrameHooks({[this] { return searchTab_; },
                                          [this](int tab, int item) { tabs_.push_back({tab, item}); },
                                          [this] { ++activations_; }});
        Reply<C1010Record>("CREATE-SET", [](C1010Record& r) { r.setNumber = 77; });
        Reply<C1011Record>("LOAD-SET", [](C1011Record& r) {
            r.databaseCode = "BIB01";
            r.description = "record 1234";
            r.documentCount = 1;
            r.listedCount = 1;
            r.setNumber = 77;
        });
    }
    void TearDown() override {
        SearchTreePageSet::SetBriefSetRecorder(nullptr);
        SearchTreePageSet::SetFrameHooks({});
        SetSearchTreePagesFactory(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }

    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    vorla::win::ScopedModalScript script_;
    std::vector<std::pair<ResultSetInfo, bool>> shown_;
    std::vector<std::pair<int, int>> tabs_;
    int activations_ = 0;
    int searchTab_ = 1;
};

TEST_F(SearchTreePageSetTest, ADocumentOfANamedBaseIsShownInTheBriefPage) {
    SearchTreePageSet pages;
    ASSERT_EQ(pages.DatabaseList().Count(), 1);
    EXPECT_EQ(pages.DefaultHeight(), TreePageSet().DefaultHeight() - 100);
    ASSERT_EQ(pages.ShowDocument("BIB01", 1234), 1);
    ASSERT_EQ(server.Requests().size(), 2u);
    auto create = Sent<C1010Record>(0);
    // The set is made on the row's library, not on a library named like the base.
    EXPECT_EQ(create->header.libraryCode, "LIB01");
    EXPECT_EQ(create->databaseCode, "BIB01");
    EXPECT_EQ(create->documentCount, 1);
    EXPECT_EQ(create->documentNumbers[0], 1234);
    auto load = Sent<C1011Record>(1);
    EXPECT_EQ(load->header.libraryCode, "LIB01");
    EXPECT_EQ(load->setNumber, 77);
    EXPECT_EQ(tabs_, (std::vector<std::pair<int, int>>{{1, 3}}));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].first.setNumber, 77);
    EXPECT_EQ(shown_[0].first.description, "record 1234");
    EXPECT_FALSE(shown_[0].second);
    EXPECT_EQ(activations_, 1);
}

TEST_F(SearchTreePageSetTest, LetterCaseNoSearchTabAndServerFailures) {
    SearchTreePageSet pages;
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(pages.ShowDocument("bib01", 1), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("bib01"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());

    // Without a search tab the set is made on the server and nothing is switched.
    searchTab_ = -1;
    EXPECT_EQ(pages.ShowDocument("BIB01", 5), 0);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(tabs_.empty());
    EXPECT_TRUE(shown_.empty());

    searchTab_ = 1;
    Status("C1010", "CREATE-SET", 12, "no such record");
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(pages.ShowDocument("BIB01", 6), 0);
    EXPECT_EQ(server.Requests().size(), 3u);  // no LOAD-SET after a failure
    EXPECT_TRUE(shown_.empty());
}

TEST_F(SearchTreePageSetTest, TheShellMakesThisPageSetOnceRegistered) {
    EXPECT_EQ(dynamic_cast<SearchTreePageSet*>(MakeSearchTreePages().get()), nullptr);
    RegisterSearchTreePages();
    EXPECT_NE(dynamic_cast<SearchTreePageSet*>(MakeSearchTreePages().get()), nullptr);
    // The find form's Print now opens the formats dialog.
    EXPECT_TRUE(GetSearchFormatsRunner());
    SetSearchFormatsRunner(nullptr);
    // The brief page opens with the empty views and the set goes to the recorder.
    SearchTreePageSet pages;
    ResultSetInfo set;
    set.setNumber = 9;
    pages.ShowSetInBrief(set);
    pages.ShowHeadingSetInBrief(set);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_TRUE(shown_[1].second);
    EXPECT_GE(pages.Entries().size(), 4u);
}

}  // namespace

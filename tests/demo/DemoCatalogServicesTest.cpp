// The cataloguing client's record road against the demo server: records of the
// catalogue read as records, changed, stored and read back changed; new records
// numbered; a record without a title fails its check with a message; the
// administrative library of the catalogue.
#include <gtest/gtest.h>

#include <filesystem>

#include "DemoFixture.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/SessionValues.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/SessionServices.h"

namespace vorla::demo::test {
namespace {

using catalog::CatalogDocument;

class DemoCatalogServicesTest : public DemoFixture {
  protected:
    void SetUp() override {
        DemoFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        tables_ = std::make_unique<catalog::CatalogTables>();
        catalog::SetCatalogTables(tables_.get());
        tables_->SetOffLine(false);
    }
    void TearDown() override {
        catalog::CatalogDocument::SetCheckErrorsRunner({});
        tables_.reset();
        DemoFixture::TearDown();
    }
    static std::string Text(const CatalogDocument& d, const std::string& tag, char32_t code) {
        std::u32string text;
        return d.FindSubfield(tag, code, text) ? catalog::EncodeUtf8(text) : std::string();
    }
    std::unique_ptr<catalog::CatalogTables> tables_;
    win::ScopedModalScript script_;
};

TEST_F(DemoCatalogServicesTest, ARecordOfTheCatalogueIsSentChangedAndReadsBackChanged) {
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1001), 1);
    EXPECT_EQ(d.SysId(), 1001);
    EXPECT_EQ(d.Fmt(), "BK");
    EXPECT_EQ(Text(d, "245", U'a'), "The Quiet Shelf");
    d.InsertEntryParts("500  ", U'L', "$$aRead aloud in the demo.", d.EntryCount());
    d.SetSent(false);
    ASSERT_EQ(d.Send(), 1) << script_->MessageBoxes().size();
    EXPECT_TRUE(d.IsSent());
    EXPECT_EQ(d.Title1(), "DEMO 1001 The Quiet Shelf");
    CatalogDocument again(nullptr);
    ASSERT_EQ(again.LoadFromServer("DEMO", 1001), 1);
    EXPECT_EQ(Text(again, "500", U'a'), "Read aloud in the demo.");
}

TEST_F(DemoCatalogServicesTest, RecordsInOtherScriptsOpen) {
    for (long doc : {1029L, 1041L}) {
        CatalogDocument d(nullptr);
        ASSERT_EQ(d.LoadFromServer("DEMO", doc), 1) << doc;
        EXPECT_NE(d.Entry(d.FieldStartOf(2)).script, U'L') << doc;
    }
    CatalogDocument chinese(nullptr);
    chinese.LoadFromServer("DEMO", 1041);
    EXPECT_EQ(Text(chinese, "245", U'a'), "红楼梦");
    script_->AnswerMessageBox(win::cmd::Ok);
    CatalogDocument missing(nullptr);
    EXPECT_EQ(missing.LoadFromServer("DEMO", 99999), 0);
}

TEST_F(DemoCatalogServicesTest, ANewRecordIsNumberedAndOneWithoutTitleFailsItsCheck) {
    CatalogDocument d(nullptr);
    d.ChangeBase("DEMO");
    d.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 0);
    d.InsertEntryParts("650 0", U'L', "$$aDemonstrations", 1);
    d.SetFmt("BK");
    d.SetFileName("NEWREC.MRC");
    ASSERT_EQ(d.CheckDocument(), 1);
    // A heading line first, as the client's lists take them, then the finding.
    ASSERT_EQ(d.CheckResults().MessageCount(), 2);
    EXPECT_NE(d.CheckResults().Messages()[0].find("Finding"), std::string::npos) << d.CheckResults().Messages()[0];
    EXPECT_NE(d.CheckResults().Messages()[1].find("Field 245 (title statement) is missing"), std::string::npos)
        << d.CheckResults().Messages()[1];
    int shown = 0;
    CatalogDocument::SetCheckErrorsRunner([&](const win::Window*, const std::string&) {
        ++shown;
        return 2;
    });
    EXPECT_EQ(d.Send(), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.SysId(), 0);
    d.InsertEntryParts("24510", U'L', "$$aA new record", 1);
    ASSERT_EQ(d.Send(), 1);
    EXPECT_GT(d.SysId(), 1040);
    CatalogDocument back(nullptr);
    ASSERT_EQ(back.LoadFromServer("DEMO", d.SysId()), 1);
    EXPECT_EQ(Text(back, "245", U'a'), "A new record");
}

TEST_F(DemoCatalogServicesTest, SortPutsTheFieldsInTagOrder) {
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1002), 1);
    d.InsertEntryParts("100  ", U'L', "$$aLate", d.EntryCount());
    ASSERT_EQ(d.Sort(), 1);
    std::vector<std::string> tags;
    for (int i = 0; i < d.EntryCount(); i = d.FieldEndOf(i)) tags.push_back(d.Entry(i).Tag3());
    EXPECT_TRUE(std::is_sorted(tags.begin() + 1, tags.end())) << ::testing::PrintToString(tags);
}

TEST_F(DemoCatalogServicesTest, TheAdministrativeLibraryOfTheCatalogue) {
    auto& request = requests::C0101Request::Instance();
    request.Execute(out, "DEMO", "ADM");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().subLibraryCount, 1);
    EXPECT_EQ(request.GetRecord().subLibraries[0], "DEMOA");
    request.Execute(out, "DEMO", "HOL");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().subLibraryCount, 0);
}

// The demo's union catalogue: a record's converted form shown, the record added (its link
// field EXTDB set in the local record), refused a second time, found as similar to another
// record of the same title, its locations sent, a field renamed, and deleted again (the
// link gone); an unknown union catalogue is refused.
TEST_F(DemoCatalogServicesTest, ARecordIsAddedToTheUnionCatalogueFoundSimilarAndDeletedAgain) {
    auto linkOf = [&](long doc) {
        CatalogDocument d(nullptr);
        EXPECT_EQ(d.LoadFromServer("DEMO", doc), 1) << doc;
        std::u32string code;
        return d.GetRemoteCatalog(code) ? catalog::EncodeUtf8(code) : std::string();
    };
    auto& record = catalog::C0214Request::Instance();
    record.Insert(out, "DEMO", "DEMO-UNION", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(record.ConvertedText().rfind("002", 0), 0u) << record.ConvertedText().substr(0, 40);
    EXPECT_NE(record.ConvertedText().find("The Quiet Shelf"), std::string::npos);

    auto& similar = catalog::C0224Request::Instance();
    similar.Execute(out, "DEMO", "DEMO-UNION", 1001, "INSERT");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(catalog::CheckSimilarRecords(similar.Answer()).isList)
        << "nothing in the union catalogue yet";

    record.Insert2(out, "DEMO", "DEMO-UNION", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(linkOf(1001), "DEMO-UNION");
    record.Insert2(out, "DEMO", "DEMO-UNION", 1001);
    EXPECT_EQ(out.status, kStatusFailed) << "added once only";

    // Another record of the same title finds the first as similar.
    CatalogDocument twin(nullptr);
    twin.ChangeBase("DEMO");
    twin.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 0);
    twin.InsertEntryParts("24510", U'L', "$$aThe quiet shelf", 1);
    twin.SetFmt("BK");
    twin.SetFileName("TWIN.MRC");
    ASSERT_EQ(twin.Send(), 1);
    similar.Execute(out, "DEMO", "DEMO-UNION", twin.SysId(), "INSERT");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto found = catalog::CheckSimilarRecords(similar.Answer());
    EXPECT_TRUE(found.isList && found.valid) << similar.Answer().substr(0, 80);
    EXPECT_EQ(found.count, 1);

    auto& locations = catalog::C0225Request::Instance();
    locations.ClearLines();
    locations.AddLine("EXTLCL$$aMAIN$$bStacks");
    locations.Execute(out, "DEMO", "DEMO-UNION", 1001, "ADD", "2");
    ASSERT_EQ(out.status, 0) << out.errorText;
    locations.ClearLines();
    locations.AddLine("245  L$$aNot a location");
    locations.Execute(out, "DEMO", "DEMO-UNION", 1001, "ADD", "2");
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(
        database->QueryOne("SELECT COUNT(*) FROM union_location WHERE doc = 1001", {})->at(0).AsInteger(), 1);

    record.Replace3(out, "DEMO", "DEMO-UNION", 1001, "24510L$$aThe Quiet Shelf, renamed", 5);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(database->QueryOne("SELECT text FROM union_record WHERE doc = 1001", {})
                  ->at(0)
                  .AsText()
                  .find("renamed"),
              std::string::npos);

    record.Delete(out, "DEMO", "DEMO-UNION", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(linkOf(1001), "");
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM union_record WHERE doc = 1001", {}));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM union_location WHERE doc = 1001", {}));
    record.Replace2(out, "DEMO", "DEMO-UNION", 1001);
    EXPECT_EQ(out.status, kStatusFailed) << "no longer in the union catalogue";
    record.Insert(out, "DEMO", "NO-SUCH-UNION", 1001);
    EXPECT_EQ(out.status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test

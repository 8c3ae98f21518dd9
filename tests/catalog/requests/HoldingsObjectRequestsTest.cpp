// Holdings items, local owners, digital objects, inventory marking and item
// sets through the real router against the stand-in server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

using requests::PrintoutParams;
using test::At;
using test::Entries;

using HoldingsObjectRequestsTest = test::StandInServiceFixture;

// GET starts fresh; NEW, REPLACE and CORRECT send what GET and the form left;
// DELETE and INIT send only the keys.
TEST_F(HoldingsObjectRequestsTest, HoldingsItemSendsFreshOrAsLeft) {
    Queue<C0216Record>("GET", [](C0216Record& r) {
        r.header.extraText = "item read";
        r.holdingsDocument = 12;
        r.itemSequence = 10;
        r.barcode = "B0001";
        r.description = "v. 1";
        r.inventoryDate = 20260101;
    });
    auto& item = C0216Request::Instance();
    item.Get(out, "LIB01", 12, 10);
    EXPECT_EQ(out.extraText, "item read");
    item.GetRecord().collection = "GEN";
    struct Case {
        const char* sub;
        std::function<void(RequestResult&)> call;
        long sequence;
        bool asLeft;
    };
    const std::vector<Case> cases = {
        {"NEW", [&](RequestResult& o) { item.New(o, "LIB01", 12); }, 0, true},
        {"REPLACE", [&](RequestResult& o) { item.Replace(o, "LIB01", 12, 10); }, 10, true},
        {"CORRECT", [&](RequestResult& o) { item.Correct(o, "LIB01", 12, 10); }, 10, true},
        {"DELETE", [&](RequestResult& o) { item.Delete(o, "LIB01", 12, 10); }, 10, false},
        {"INIT", [&](RequestResult& o) { item.Init(o, "LIB01", 12); }, 0, false},
    };
    for (const auto& c : cases) {
        // Each reply echoes the request, so the record holds what was sent.
        item.GetRecord().barcode = "B0001";
        item.GetRecord().collection = "GEN";
        c.call(out);
        const auto sent = Sent<C0216Record>(server.Requests().size() - 1);
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->holdingsDocument, 12) << c.sub;
        EXPECT_EQ(sent->itemSequence, c.sequence) << c.sub;
        EXPECT_EQ(sent->barcode, c.asLeft ? "B0001" : "") << c.sub;
        EXPECT_EQ(sent->collection, c.asLeft ? "GEN" : "") << c.sub;
    }

    // A form's own copy goes out, the same bytes as the request's record would.
    auto own = item.OwnCopy();
    own->barcode = "MINE";
    item.GetRecord().barcode = "SHARED";
    item.Replace(out, "LIB01", 12, 10, own.get());
    EXPECT_EQ(Sent<C0216Record>(server.Requests().size() - 1)->barcode, "MINE");
}

TEST_F(HoldingsObjectRequestsTest, ItemAndOwnerPagesTakeTheirHeadingAndFlags) {
    Queue<C0215Record>("", [](C0215Record& r) {
        r.header.returnStatus = 91;
        r.selectedLine = 2;
        r.lineCount = 2;
        r.total = 7;
        r.lines = Entries({"heading", "000010 v. 1", "000020 v. 2"});
    });
    auto& items = C0215Request::Instance();
    items.SetQuery("LIB01", "SORT1", 12, 20);
    items.Execute(out, 1, 2);
    EXPECT_EQ(out.status, 91);
    const auto sent = Sent<C0215Record>();
    EXPECT_EQ(sent->listKey, "SORT1");
    EXPECT_EQ(sent->holdingsDocument, 12);
    EXPECT_EQ(sent->itemSequence, 20);
    EXPECT_EQ(sent->lineCount, 2);
    EXPECT_EQ(items.PageHeader(), "heading");
    EXPECT_EQ(items.Items(), (std::vector<std::string>{"000010 v. 1", "000020 v. 2"}));
    EXPECT_EQ(items.Total(), 7);
    EXPECT_EQ(items.SelectedPosition(), 2);

    Status("C0215", "", 93, "no list");
    items.FetchPage(out, 1, 2);
    EXPECT_EQ(out.status, 93);
    EXPECT_TRUE(items.Items().empty());

    Queue<C0218Record>("", [](C0218Record& r) {
        r.addAllowed = "Y";
        r.deleteAllowed = "N";
        r.lineCount = 1;
        r.total = 1;
        r.lines = Entries({"heading", "LIB60 Main"});
    });
    auto& owners = C0218Request::Instance();
    owners.SetKey("LIB01", 5);
    owners.FetchPage(out, 1, 10);
    EXPECT_TRUE(owners.AddAllowed());
    EXPECT_FALSE(owners.DeleteAllowed());
    EXPECT_EQ(owners.Items(), std::vector<std::string>{"LIB60 Main"});
}

TEST_F(HoldingsObjectRequestsTest, OwnerChoicesGoBackInTheRecordGetLeft) {
    Queue<C0212Record>("GET", [](C0212Record& r) {
        r.header.extraText = "choose";
        r.ownerCount = 2;
        r.owners[0] = {"LIB01", ""};
        r.owners[1] = {"LIB61", ""};
    });
    Queue<C0212Record>("PUT", [](C0212Record& r) {
        r.serverFile = "files/low.dat";
        r.outputFile = "";
    });
    auto& request = C0212Request::Instance();
    request.Get(out, "LIB01", 42, "ADD");
    EXPECT_EQ(out.extraText, "choose");
    EXPECT_EQ(request.GetRecord().Owners(), 2);
    request.GetRecord().owners[0].selected = "Y";
    request.GetRecord().owners[1].selected = "N";
    request.Put(out, "LIB01", 42, "ADD");
    const auto sent = Sent<C0212Record>(1);
    EXPECT_EQ(sent->header.subFunction, "PUT");
    EXPECT_EQ(sent->action, "ADD");
    EXPECT_EQ(sent->ownerCount, 2);
    EXPECT_EQ(sent->owners[0].code, "LIB01");
    EXPECT_EQ(sent->owners[0].selected, "Y");
    EXPECT_EQ(sent->owners[1].selected, "N");
    EXPECT_EQ(request.GetRecord().serverFile, "files/low.dat");
}

TEST_F(HoldingsObjectRequestsTest, HoldingsLibrariesEndAtTheFirstEmptyAndAreHeldTo200) {
    struct Case {
        const char* name;
        int filled;
        int gapAt;  // -1 none
        int kept;
        bool cut;
    };
    const Case cases[] = {
        {"three", 3, -1, 3, false},        {"first empty", 3, 0, 0, false},
        {"gap after two", 5, 2, 2, false}, {"exactly 200", 200, -1, 200, false},
        {"201", 201, -1, 200, true},
    };
    for (const auto& c : cases) {
        Queue<C0207Record>("", [&](C0207Record& r) {
            for (int i = 0; i < c.filled; ++i)
                r.libraries[static_cast<std::size_t>(i)] = "L" + std::to_string(i);
            if (c.gapAt >= 0)
                r.libraries[static_cast<std::size_t>(c.gapAt)].clear();
            r.linkedBase = "LIB50";
            r.linkedDocument = 8;
            r.holdingsOption = "Y";
        });
        auto& request = C0207Request::Instance();
        request.Execute(out, "LIB01", 3);
        EXPECT_EQ(request.Count(), c.kept) << c.name;
        EXPECT_EQ(request.LibrariesCut(), c.cut) << c.name;
        EXPECT_EQ(request.LinkedBase(), "LIB50");
        EXPECT_TRUE(request.HoldingsOption());
    }
}

TEST_F(HoldingsObjectRequestsTest, ObjectRecordOperationsAndDeleteFlags) {
    auto& object = C0221Request::Instance();
    Queue<C0221Record>("GET", [](C0221Record& r) {
        r.title = "Scan";
        r.storedFile = "objects/scan.tif";
        r.copies = 2;
    });
    object.Get(out, "LIB01", 4, 1, "LIB01");
    const auto get = Sent<C0221Record>(0);
    EXPECT_EQ(get->documentNumber, 4);
    EXPECT_EQ(get->objectSequence, 1);
    EXPECT_EQ(get->base, "LIB01");

    // INDEX and THUMBNAIL send what GET left, with the keys written afresh.
    object.Index(out, "LIB01", 5, 2, "LIB02");
    auto sent = Sent<C0221Record>(1);
    EXPECT_EQ(sent->header.subFunction, "INDEX");
    EXPECT_EQ(sent->title, "Scan");
    EXPECT_EQ(sent->documentNumber, 5);
    EXPECT_EQ(sent->base, "LIB02");
    object.Thumbnail(out, "LIB01", 5, 2, "LIB02");
    EXPECT_EQ(Sent<C0221Record>(2)->storedFile, "objects/scan.tif");
    object.New(out, "LIB01", 5, "LIB02");
    EXPECT_EQ(Sent<C0221Record>(3)->objectSequence, 0);
    EXPECT_EQ(Sent<C0221Record>(3)->title, "Scan");

    Queue<C0221Record>("DELETE", [](C0221Record& r) {
        r.deleteAnswer1 = "N";
        r.deleteAnswer2 = "Y";
    });
    object.Delete(out, "LIB01", 5, 2, "LIB02", true);
    sent = Sent<C0221Record>(4);
    EXPECT_EQ(sent->deleteOption, "Y");
    EXPECT_EQ(sent->title, "");  // DELETE starts fresh
    EXPECT_FALSE(object.FirstDeleteFlag());
    EXPECT_TRUE(object.SecondDeleteFlag());
    EXPECT_TRUE(object.EitherDeleteFlag());

    // Copies and viewing time over three digits go nowhere.
    const auto count = server.Requests().size();
    object.GetRecord().copies = 1000;
    object.Replace(out, "LIB01", 5, 2, "LIB02");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), count);
}

TEST_F(HoldingsObjectRequestsTest, ObjectFilesListsTitlesAndInformation) {
    auto& file = C0222Request::Instance();
    Queue<C0222Record>("PUT", [](C0222Record& r) {
        r.directory = "store";
        r.fileName = "0001.tif";
        r.extension = "tif";
        r.fileSize = 1234;
    });
    file.Put(out, "LIB01", "store", "upload/u1.tmp", "/home/me/scan.tif");
    auto sent = Sent<C0222Record>(0);
    EXPECT_EQ(sent->directory, "store");
    EXPECT_EQ(sent->uploadedFile, "upload/u1.tmp");
    EXPECT_EQ(sent->path, "/home/me/scan.tif");
    EXPECT_EQ(file.GetRecord().fileSize, 1234);
    file.Relocate(out, "LIB01", "store2", "", "store/0001.tif");
    sent = Sent<C0222Record>(1);
    EXPECT_EQ(sent->header.subFunction, "RELOCATE");
    EXPECT_EQ(sent->path, "store/0001.tif");
    EXPECT_EQ(sent->directory, "store2");
    EXPECT_EQ(sent->uploadedFile, "");

    Queue<C0220Record>("", [](C0220Record& r) {
        r.header.returnStatus = 92;
        r.replyBase = "LIB01";
        r.replyDocument = 4;
        r.lineCount = 1;
        r.total = 1;
        r.lines = Entries({"heading", "LIB0100000000400000111 Scan"});
    });
    auto& list = C0220Request::Instance();
    list.SetQuery("LIB01", 4, 0);
    list.FetchPage(out, 1, 20);
    EXPECT_EQ(out.status, 92);
    EXPECT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.ReplyBase(), "LIB01");
    EXPECT_EQ(list.ReplyDocument(), 4);

    Queue<C0219Record>("GET", [](C0219Record& r) {
        r.objectCount = 2;
        r.objects[0] = {"First", "", "http://a"};
        r.objects[1] = {"Second", "", "http://b"};
    });
    auto& titles = C0219Request::Instance();
    titles.Get(out, "LIB01", 4);
    EXPECT_EQ(titles.Objects().size(), 2u);
    EXPECT_EQ(titles.DefaultObject(), 0);  // none marked: the first
    Queue<C0219Record>("GET-SINGLE", [](C0219Record& r) { r.objects[0] = {"Only", "X", "http://c"}; });
    titles.GetSingle(out, "LIB01", 4, 3);
    EXPECT_EQ(Sent<C0219Record>(4)->objectSequence, 3);
    EXPECT_EQ(titles.SingleTitle(), "Only");
    EXPECT_TRUE(titles.SingleIsDefault());

    Reply<C0223Record>("", [](C0223Record& r) { r.informationText = "<html>info</html>"; });
    C0223Request::Instance().Execute(out, "LIB01", 4, "LIB01", 40, 3);
    EXPECT_EQ(Sent<C0223Record>(5)->objectDocument, 40);
    EXPECT_EQ(C0223Request::Instance().InformationText(), "<html>info</html>");
}

// The marking command's run: PERMISSION, CHECK, COUNT, each barcode with
// SINGLE (the CHECK values of the COUNT go out again), then PRINT.
TEST_F(HoldingsObjectRequestsTest, InventoryMarkingRun) {
    auto& marking = C0914Request::Instance();
    marking.Single(out, "B1", false);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    marking.Print(out, PrintoutParams{});
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_TRUE(server.Requests().empty());

    const MarkingValues values{.shelfReport = "SR-7",
                               .processStatuses = "MI,LO",
                               .wantPopup = true,
                               .notInDatabase = true,
                               .onLoan = false,
                               .lostOrMissing = true,
                               .notInPlace = false};
    marking.Permission(out, "LIB01");
    marking.Check(out, "LIB01", values);
    Queue<C0914Record>("COUNT", [](C0914Record& r) {
        r.shelfReport = "SR-7";
        r.processStatuses = "MI,LO";
        r.wantPopup = "Y";
        r.notInDatabase = "Y";
        r.onLoan = "N";
        r.lostOrMissing = "Y";
        r.notInPlace = "N";
        r.firstCount = 120;
        r.secondCount = 7;
    });
    marking.Count(out, "LIB01", values);
    EXPECT_EQ(marking.FirstCount(), 120);
    EXPECT_EQ(marking.SecondCount(), 7);
    const auto check = Sent<C0914Record>(1);
    EXPECT_EQ(check->shelfReport, "SR-7");
    EXPECT_EQ(check->wantPopup, "Y");
    EXPECT_EQ(check->lostOrMissing, "Y");
    EXPECT_EQ(check->onLoan, "N");
    EXPECT_EQ(At(Received(1), 5525, 4), "0000");

    Queue<C0914Record>("SINGLE", [](C0914Record& r) { r.singleAnswer = "    "; });
    marking.Single(out, "B0001", true);
    auto single = Sent<C0914Record>(3);
    EXPECT_EQ(single->header.libraryCode, "LIB01");
    EXPECT_EQ(single->barcode, "B0001");
    EXPECT_EQ(single->singleFlag, "Y");
    EXPECT_EQ(single->shelfReport, "SR-7");
    EXPECT_EQ(single->processStatuses, "MI,LO");
    EXPECT_EQ(single->singleAnswer, "");
    EXPECT_EQ(marking.SingleAnswer(), "");  // spaces only: nothing to show

    PrintoutParams params;
    params.number = 2;
    params.deviceNames = {"P1", "P2"};
    Queue<C0914Record>("PRINT", [](C0914Record& r) { r.printoutFile = "prt/mark.prt"; });
    marking.Print(out, params);
    const auto print = Sent<C0914Record>(4);
    EXPECT_EQ(print->header.libraryCode, "LIB01");
    EXPECT_EQ(print->parameterCount, 2);
    EXPECT_EQ(print->parameters[1], "P2");
    EXPECT_EQ(marking.PrintoutFile(), "prt/mark.prt");
}

// Saving a set: GET-PATH and PUT-XML keep the body of the previous call; the
// result file comes back whatever the status, and SetLibrary forgets it.
TEST_F(HoldingsObjectRequestsTest, ItemSetListAndSave) {
    auto& set = C0917Request::Instance();
    set.SetLibrary("LIB01");
    Queue<C0917Record>("GET-LIST", [](C0917Record& r) {
        r.selectedLine = 1;
        r.lineCount = 1;
        r.total = 1;
        r.data = Entries({"heading", "000000012000010 B0001"});
    });
    set.GetList(out, 1, 50);
    EXPECT_EQ(Sent<C0917Record>(0)->header.subFunction, "GET-LIST");
    EXPECT_EQ(Sent<C0917Record>(0)->header.libraryCode, "LIB01");
    EXPECT_EQ(set.Items(), std::vector<std::string>{"000000012000010 B0001"});

    Queue<C0917Record>("GET-XML", [](C0917Record& r) {
        r.setTitle = "Shelf 4";
        r.serverFile = "sets/set1.xml";
    });
    set.GetXml(out);
    EXPECT_EQ(set.GetRecord().setTitle, "Shelf 4");
    Queue<C0917Record>("GET-PATH", [](C0917Record& r) {
        r.setTitle = "Shelf 4";
        r.serverFile = "upload/set1.xml";
        r.resultFile = "stale.xml";
    });
    set.GetPath(out);
    EXPECT_EQ(Sent<C0917Record>(2)->setTitle, "Shelf 4");  // as GET-XML left it
    Queue<C0917Record>("PUT-XML", [](C0917Record& r) {
        r.header.returnStatus = 26;
        r.resultFile = "result/added.xml";
    });
    set.PutXml(out, set.GetRecord().serverFile);
    EXPECT_EQ(out.status, 26);
    const auto put = Sent<C0917Record>(3);
    EXPECT_EQ(put->serverFile, "upload/set1.xml");
    EXPECT_EQ(put->resultFile, "");  // an earlier reply's name never goes back
    EXPECT_EQ(set.ResultFile(), "result/added.xml");

    Status("C0917", "PUT-XML", 40, "refused");
    set.PutXml(out, "upload/set1.xml");
    EXPECT_EQ(set.ResultFile(), "");
    Queue<C0917Record>("PUT-XML", [](C0917Record& r) { r.resultFile = "r.html"; });
    set.PutXml(out, "upload/set1.xml");
    EXPECT_EQ(set.ResultFile(), "r.html");
    set.SetLibrary("LIB01");
    EXPECT_EQ(set.ResultFile(), "");
}

// The calls sent as left take the caller's own copy of the record: its body
// goes out, not what the shared record holds now.
TEST_F(HoldingsObjectRequestsTest, CallsSentAsLeftTakeTheCallersOwnCopy) {
    struct Case {
        const char* name;
        std::function<std::string()> run;  // returns what the server received in the marked field
    };
    const std::vector<Case> cases = {
        {"C0216 CORRECT",
         [&] {
             auto& q = C0216Request::Instance();
             auto own = q.OwnCopy();
             own->barcode = "OWN";
             q.GetRecord().barcode = "SHARED";
             q.Correct(out, "LIB01", 1, 1, own.get());
             return Sent<C0216Record>(server.Requests().size() - 1)->barcode;
         }},
        {"C0221 THUMBNAIL",
         [&] {
             auto& q = C0221Request::Instance();
             auto own = q.OwnCopy();
             own->title = "OWN";
             q.GetRecord().title = "SHARED";
             q.Thumbnail(out, "LIB01", 1, 1, "LIB01", own.get());
             return Sent<C0221Record>(server.Requests().size() - 1)->title;
         }},
        {"C0212 PUT",
         [&] {
             auto& q = C0212Request::Instance();
             auto own = q.OwnCopy();
             own->owners[0] = {"OWN", "Y"};
             q.GetRecord().owners[0] = {"SHARE", "N"};
             q.Put(out, "LIB01", 1, "DEL", own.get());
             return Sent<C0212Record>(server.Requests().size() - 1)->owners[0].code;
         }},
        {"C0917 GET-PATH",
         [&] {
             auto& q = C0917Request::Instance();
             q.SetLibrary("LIB01");
             auto own = q.OwnCopy();
             own->setTitle = "OWN";
             q.GetRecord().setTitle = "SHARED";
             q.GetPath(out, own.get());
             return Sent<C0917Record>(server.Requests().size() - 1)->setTitle;
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run(), "OWN") << c.name;
        EXPECT_EQ(out.status, 0) << c.name;
    }
}

}  // namespace
}  // namespace vorla::catalog

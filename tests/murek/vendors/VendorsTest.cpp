// The vendors page against the stand-in: keys cut from short lines, the modes and the
// order-unit record's groups deciding what may be changed, the search kinds, paging and
// filter, deleting only on Yes, duplicating with and without addresses, order-unit
// records, the unshown fields sent back as received, the order units of a vendor held
// to what the form handles, and every screen rendered in each reading direction.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "VendorPagesFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "requests/BatchServices.h"
#include "requests/SessionServices.h"
#include "requests/PickListServices.h"
#include "requests/VendorServices.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace req = vorla::requests;
using vorla::test::ScriptedReply;

TEST(VendorKeyTest, CodeAndNameComeFromTheirColumnsAndShortLinesGiveWhatTheyHold) {
    // The code takes the first 20 columns and the name the 150 after it: "HARBOUR" is 7 letters,
    // 13 blanks bring it to 20, and the whole line is filled to 170. The same line cut at 25
    // therefore leaves five letters of the name, "Harbo".
    std::string full = std::string("HARBOUR") + std::string(13, ' ') + "Harbour Press";
    full.resize(170, ' ');
    const struct {
        std::string line;
        VendorKey key;
    } cases[] = {
        {full, {"HARBOUR", "Harbour Press", ""}},
        {full.substr(0, 25), {"HARBOUR", "Harbo", ""}},
        {"NORD", {"NORD", "", ""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseVendorKey(c.line), c.key) << c.line;
}

// Every group over the five modes with each flag set alone: the vendor's own record is
// open, the code only while new, and an order-unit record opens exactly the groups its
// flags allow; shown-only fields never open.
TEST(VendorFieldOpenTest, ModesAndFlagsDecideWhatOpens) {
    using M = VendorFormMode;
    // Each mode runs with a single flag set at a time, so a group that opened on a neighbour's
    // flag would show up. Flags count from 0 and groups from 1: flag index 1 opens group 2 and no
    // other in the two order-unit modes.
    for (M mode : {M::kVendor, M::kNewVendor, M::kDuplicate, M::kSubLibrary, M::kNewSubLibrary}) {
        const bool own = mode == M::kVendor || mode == M::kNewVendor || mode == M::kDuplicate;
        // The code is open in two of the three modes that work on the vendor's own record. An
        // existing vendor keeps its code locked, as the code is what its record is fetched and
        // stored by.
        EXPECT_EQ(VendorFieldOpen(mode, kVendorGroupKey, {}), mode == M::kNewVendor || mode == M::kDuplicate);
        EXPECT_EQ(VendorFieldOpen(mode, kVendorGroupLocked, {}), own);
        // All six flags are on here, the strongest case for opening, and the shown-only group must
        // still stay closed.
        EXPECT_FALSE(VendorFieldOpen(mode, kVendorGroupShown, {true, true, true, true, true, true}));
        EXPECT_FALSE(VendorFieldOpen(mode, kVendorGroupNotShown, {}));
        for (int flag = 0; flag < 6; ++flag) {
            std::array<bool, 6> flags{};
            flags[static_cast<std::size_t>(flag)] = true;
            for (int group = 1; group <= 6; ++group)
                EXPECT_EQ(VendorFieldOpen(mode, group, flags), own || group == flag + 1)
                    << static_cast<int>(mode) << " flag " << flag << " group " << group;
        }
    }
    // These are the bare kinds. On the wire they are filled to nine columns and followed by the
    // vendor type letter, so "NEW-S" goes out as "NEW-S    A".
    EXPECT_EQ(VendorMode(M::kNewSubLibrary).store, std::string("NEW-S"));
    EXPECT_EQ(VendorMode(M::kSubLibrary).fetch, std::string("GET-S"));
}

struct FakeVendor {
    std::string code, name;
    std::vector<std::string> units;      // order units it serves
    std::vector<std::string> subRecords; // order units with a record of their own
};

class VendorsTest : public VendorPagesFixture {
  protected:
    void SetUp() override {
        VendorPagesFixture::SetUp();
        // The vendors must stay sorted by code. The C0113 reply walks them in this order and
        // compares codes with the start text, so an unsorted entry would turn up on the wrong page
        // or be listed twice.
        vendors_ = std::make_shared<std::vector<FakeVendor>>(std::vector<FakeVendor>{
            {"ATLAS", "Atlas and Co", {"LIB01"}, {}},
            {"HARBOUR", "Harbour Press", {"LIB01", "WEST"}, {"WEST"}},
            {"NORDIC", "Nordic House", {}, {}}});
        Serve("N", "YYYYYY");
        // One maker answers the code lists of all tables and picks by the table name in the
        // request. A table not named here gets an empty list rather than an error, so a combo on
        // it simply has no entries.
        server_->SetReplyMaker("C0104", "TEXT", [](const std::string& request) {
            req::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            if (r.tableName == "MUREK-VENDOR-SEARCH-MODE")
                vorla::test::FillCodeList(r, {{"01", "By code", "1"}, {"02", "By name", "2"}, {"03", "Words", "3"},
                                              {"04", "One vendor", "4"}});
            else if (r.tableName == "VENDOR_STATUS")
                vorla::test::FillCodeList(r, {{"01", "Active", "AC"}, {"02", "Closed", "CL"}});
            else if (r.tableName == "ORDER-UNIT")
                vorla::test::FillCodeList(r, {{"01", "Main", "LIB01"}, {"02", "West", "WEST"}});
            else
                vorla::test::FillCodeList(r, {});
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // The last request of the service with the sub-function.
    template <class R>
    std::unique_ptr<R> SentWith(const std::string& code, const std::string& sub) const {
        // Later matches overwrite earlier ones, so the last one stays. Without a match the caller
        // gets a freshly made record, not null; what fails then is the expectation on its values.
        auto r = std::make_unique<R>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    // The comparison is exact, blanks and type letter included, so "REPLACE" counts the C0145
    // stores but not a "REPLACE-VA".
    int CountSub(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && request.subFunction == sub ? 1 : 0;
        return n;
    }
    // The vendors of the fake, `page` lines a reply, by code.
    void Serve(const std::string& unitSwitch, const std::string& flags, std::size_t page = 20) {
        // The makers hold a shared pointer to the same vector as the test. A vendor inserted
        // later, or units changed before the page opens, are therefore seen by the next reply.
        auto vendors = vendors_;
        server_->SetReplyMaker("C0113", "", [vendors, unitSwitch, page](const std::string& request) {
            req::C0113Record r;
            r.SetImage(request);
            r.Unpack();
            // The first nine columns are the kind and the tenth is the vendor type letter:
            // "CONT-NAMEA" splits into "CONT-NAME" and "A".
            const std::string kind = r.header.subFunction.substr(0, 9);
            const bool further = kind.rfind("CONT-", 0) == 0;
            std::string start = r.startText;
            // The format line takes the first place and is counted in lines.size() and in the
            // entry count, so three vendors make a reply of four entries.
            std::vector<std::string> lines{"FORMAT"};
            bool more = false;
            for (const FakeVendor& v : *vendors) {
                // A single search wants the exact code, a continuing one starts behind the given
                // code, and any other starts at it. After "HARBOUR" a continuation gives NORDIC;
                // were the start included, HARBOUR would be listed a second time. Name searches
                // also compare codes here.
                if (kind.rfind("SINGLE", 0) == 0 ? v.code != start : (further ? v.code <= start : v.code < start))
                    continue;
                // The size includes the format line, so with a page of 2 the limit is reached at
                // size 3, after two vendors. The test stands before the push, so "more" is set
                // only when a further matching vendor really exists.
                if (lines.size() > page) {
                    more = true;
                    break;
                }
                lines.push_back(Line(Padded(v.code, 20) + Padded(v.name, 150), v.code));
            }
            r.entries = vorla::test::Entries(lines);
            r.entryCount = static_cast<long>(lines.size());
            r.more = more ? "Y" : "N";
            r.orderUnitFlag = unitSwitch;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        // Answers every sub-function of the vendor record with status 0. Storing and deleting
        // leave the vendor list as it is and return the request's own image, so a test that
        // expects a new vendor in the list has to insert it itself.
        server_->SetReplyMaker("C0114", "", [vendors](const std::string& request) {
            req::C0114Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            // The prefix covers "GET-V", "GET-S" and "GET-V-SA" alike: an order-unit record is
            // filled with the same values as its vendor. For an unknown code the request comes
            // back unfilled, still with status 0.
            if (r.header.subFunction.rfind("GET", 0) == 0) {
                for (const FakeVendor& v : *vendors)
                    if (v.code == r.vendorCode) {
                        r.vendorName = v.name;
                        // The doubled blanks are deliberate: a form that trimmed, collapsed or
                        // rebuilt this field would send back something else. The letter, format
                        // and send method below serve the same comparison in the replace test.
                        r.unused = "KEEP  THIS  40";
                        r.recordLetter = "Q";
                        r.edLetterFormat = 7;
                        r.edSendMethod = "FAX 9";
                        r.note = "note of " + v.code;
                        r.country = "GB";
                        r.language = "ENG";
                        r.currencies[0] = "EUR";
                        r.deliveries[0] = "LE";
                        r.delays[0] = 30;
                        r.leLetterFormat = 1;
                        r.mailAttachment = "P";
                        r.ediForOrder = "Y";
                        r.termsPercent = vorla::Money::FromHundredths(250);
                        r.openingDate = 20260101;
                        r.updateDate = 20260202;
                    }
            }
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        // Only the fetch is filled in. A REPLACE is echoed without changing the units, so choosing
        // the vendor again brings back the ticks it had at the start.
        server_->SetReplyMaker("C0145", "", [vendors](const std::string& request) {
            req::C0145Record r;
            r.SetImage(request);
            r.Unpack();
            if (r.header.subFunction == "GET")
                for (const FakeVendor& v : *vendors)
                    if (v.code == r.recordKey)
                        for (std::size_t i = 0; i < v.units.size() && i < r.codes.size(); ++i) r.codes[i] = v.units[i];
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        server_->SetReplyMaker("C0166", "", [vendors](const std::string& request) {
            req::C0166Record r;
            r.SetImage(request);
            r.Unpack();
            // The library's own code comes first, right after the format line, and the order units
            // with a record of their own follow. For HARBOUR this gives two rows: the library at
            // index 0 and WEST at index 1.
            std::vector<std::string> lines{"FORMAT", Line(Padded(r.header.libraryCode, 5))};
            for (const FakeVendor& v : *vendors)
                if (v.code == r.vendorCode)
                    for (const std::string& unit : v.subRecords) lines.push_back(Line(Padded(unit, 5)));
            r.entries = vorla::test::Entries(lines);
            r.entryCount = static_cast<long>(lines.size());
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        Reply<req::C0167Record>("", [flags](req::C0167Record& r) {
            // The string needs one letter for each of the six flags, in group order: "NYNNNN"
            // opens group 2 alone.
            for (std::size_t i = 0; i < 6; ++i) r.flags[i] = flags.substr(i, 1);
        });
        Reply<req::C0143Record>("", [](req::C0143Record&) {});
    }
    // The frame is started on the first call and reused afterwards, so a test may call this again
    // to fetch the page anew. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value; callers check the pointer instead.
    Vendors* ShowVendors() {
        if (!frame_) {
            EXPECT_TRUE(StartFrame());
        }
        frame_->ShowMainTab(2, 2);
        return frame_->AdminPages().ViewAs<Vendors>("VendorList");
    }
    // Looks the form up through the frame on every call, so ShowVendors must have run before.
    VendorsExpand* Expand() { return frame_->AdminPages().ViewAs<VendorsExpand>("VendorExpand"); }
    // Kept in the order sent, so a test can look for a call that must not have gone out anywhere
    // in the session, not just at the last one.
    std::vector<std::string> SentSubs(const std::string& code) const {
        std::vector<std::string> subs;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code)
                subs.push_back(request.subFunction);
        return subs;
    }
    // Moves the selection and then has the page act on it, which loads the record into the form.
    // The index is the row in the list, 0 for the first vendor.
    static void Select(Vendors& list, int index) {
        list.List().SetCurSel(index);
        list.ShowSelectedVendor();
    }
    std::shared_ptr<std::vector<FakeVendor>> vendors_;
};

TEST_F(VendorsTest, WithoutOrderUnitRecordsTheSubLibraryListStaysHiddenAndTheVendorsOwnRecordShows) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(Expand(), nullptr);
    EXPECT_EQ(list->List().LineCount(), 3);
    EXPECT_FALSE(list->SubLibrariesShown());
    for (int id : {Vendors::kSubList, Vendors::kSubAdd, Vendors::kSubDelete}) EXPECT_FALSE(Visible(*list, id)) << id;
    Select(*list, 1);
    EXPECT_EQ(Expand()->Key().vendorCode, "HARBOUR");
    EXPECT_EQ(Expand()->Mode(), VendorFormMode::kVendor);
    // Four blanks fill "GET-V" to nine columns before the type letter. The page asks for the
    // vendor's own record and, with the switch at "N", sends no C0166 for order-unit records at
    // all.
    EXPECT_EQ(SentLast<req::C0114Record>("C0114")->header.subFunction, "GET-V    A");
    EXPECT_EQ(CountSent("C0166"), 0);
    EXPECT_EQ(Expand()->Child(6084)->Text(), "Harbour Press");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(VendorsTest, ASearchWithoutLinesLeavesDuplicateAndDeleteOffAndClearsTheRecord) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    // "ZZZ" sorts behind all three codes, so the reply holds just its format line. That is a
    // successful but empty search, and the record shown before must go away with it.
    list->Child(Vendors::kText)->SetText("ZZZ");
    list->OnGo();
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_FALSE(Enabled(*list, Vendors::kDuplicate));
    EXPECT_FALSE(Enabled(*list, Vendors::kDelete));
    EXPECT_EQ(Expand()->Record(), nullptr);
    EXPECT_FALSE(Expand()->IsFormEnabled());
}

TEST_F(VendorsTest, TheNextPageGoesOnByTheContinuingKindFromTheLastVendorCode) {
    // Two vendors a page leaves NORDIC for the second one, which is enough to make the first reply
    // say there is more. It must be set before the page opens, as the assertion on two lines
    // counts the opening search.
    Serve("N", "YYYYYY", 2);
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 2);
    const struct {
        const char* mode;
        const char* sent;
    } cases[] = {{"2", "CONT-NAMEA"}, {"1", "CONT-CODEA"}};
    for (const auto& c : cases) {
        list->SetModeCode(c.mode);
        // Each round searches afresh to get back to two lines; the third line expected after
        // NextPage shows that a further page is added to the list and does not replace it.
        list->Search();
        ASSERT_EQ(list->List().LineCount(), 2);
        list->NextPage();
        const auto sent = SentLast<req::C0113Record>("C0113");
        EXPECT_EQ(sent->header.subFunction, c.sent);
        // The start text is the code of the last line even when going on by name, not that
        // vendor's name.
        EXPECT_EQ(sent->startText, "HARBOUR");
        EXPECT_EQ(list->List().LineCount(), 3);
    }
}

TEST_F(VendorsTest, TheFilterGoesOutAndIsKeptUnderVendorsFilter) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    list->Child(Vendors::kSubLibrary)->SetText("WEST");
    list->Child(Vendors::kCurrency)->SetText("EUR");
    list->OnGo();
    const auto sent = SentLast<req::C0113Record>("C0113");
    EXPECT_EQ(sent->subLibrary, "WEST");
    EXPECT_EQ(sent->currency, "EUR");
    std::string saved;
    ReadCommonGuiSysSetting("VendorsFilter", "SubLibrary", "", saved, 6, 1, 0);
    EXPECT_EQ(saved, "WEST");
    list->OnClear();
    // Reading the last C0113 shows two things at once: clearing empties the filter and also
    // searches again. Without a new search the last request would still carry "WEST".
    EXPECT_EQ(SentLast<req::C0113Record>("C0113")->subLibrary, "");
}

// Another pick dialog's letter on the shared requests does not go out with this page's
// calls.
TEST_F(VendorsTest, TheAcquisitionsLetterGoesOutAfterAnotherDialogSetItsOwn) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    // The request objects are shared by the whole program, so a letter set by one user of them
    // stays until somebody sets another. The test plants foreign letters to show that the page
    // sets its own before each call.
    req::C0113Request::Instance().SetVendorType("I");
    req::C0114Request::Instance().SetVendorType("I");
    list->Search();
    EXPECT_EQ(SentLast<req::C0113Record>("C0113")->header.subFunction.substr(9), "A");
    // Planted again after the search and with a different letter, so the record call has to set
    // "A" by itself and cannot profit from what the search did.
    req::C0114Request::Instance().SetVendorType("B");
    Select(*list, 0);
    EXPECT_EQ(SentLast<req::C0114Record>("C0114")->header.subFunction, "GET-V    A");
}

TEST_F(VendorsTest, DeleteGoesOutOnlyOnYesAndInSingleModeEmptiesTheList) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 2);
    // Answers are laid in before the call, because OnDelete asks its question and waits for the
    // reply inside the call. Cancel has to count as a refusal just like No.
    for (int answer : {int(win::cmd::No), int(win::cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        list->OnDelete();
    }
    // rfind with position 0 matches at the start of the string alone, so this catches a delete of
    // any kind, whatever follows the word.
    for (const std::string& sub : SentSubs("C0114")) EXPECT_EQ(sub.rfind("DELETE", 0), std::string::npos) << sub;

    list->SetModeCode("4");
    list->Child(Vendors::kText)->SetText("NORDIC");
    list->OnGo();
    ASSERT_EQ(list->List().LineCount(), 1);
    const int searches = CountSent("C0113");
    script_->AnswerMessageBox(win::cmd::Yes);
    list->OnDelete();
    bool deleted = false;
    // "DELETE-V" has eight letters, so one blank fills it to nine before the type letter.
    for (const std::string& sub : SentSubs("C0114")) deleted = deleted || sub == "DELETE-V A";
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CountSent("C0113"), searches);
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_EQ(list->Child(Vendors::kText)->Text(), "");
}

TEST_F(VendorsTest, OrderUnitRecordsAreListedChosenAndDeletedOnlyOnYes) {
    // The switch "Y" brings up the sub-library list, and the flags open group 2 alone, so one open
    // field and one closed one can be told apart further down.
    Serve("Y", "NYNNNN");
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->SubLibrariesShown());
    Select(*list, 1);
    ASSERT_EQ(list->SubList().LineCount(), 2);
    // The library's own line: the vendor's record, which cannot be deleted here.
    EXPECT_EQ(list->SubList().GetCurSel(), 0);
    EXPECT_FALSE(Enabled(*list, Vendors::kSubDelete));
    EXPECT_EQ(Expand()->Mode(), VendorFormMode::kVendor);

    list->SubList().SetCurSel(1);
    // The notification is sent by hand after the selection is set, as a click would send it. The
    // page takes up the new order unit from this message, and the key, mode and fetch checked next
    // depend on it.
    list->Send(win::msg::Command, win::MakeWParam(Vendors::kSubList, win::notify::ListSelChange), 0);
    EXPECT_EQ(list->Key().subLibrary, "WEST");
    EXPECT_EQ(Expand()->Mode(), VendorFormMode::kSubLibrary);
    EXPECT_EQ(SentLast<req::C0114Record>("C0114")->header.subFunction, "GET-S    A");
    // Only the contacts and the note (flag 2) are open; the name is never.
    EXPECT_TRUE(Expand()->FieldOpen(6213));
    EXPECT_FALSE(Expand()->FieldOpen(6266));
    EXPECT_FALSE(Expand()->FieldOpen(6084));
    EXPECT_FALSE(Expand()->FieldOpen(VendorsExpand::kCode));
    // The EDI check box belongs to none of the opened groups, and the control itself must be
    // disabled, not merely reported as closed.
    EXPECT_FALSE(Enabled(*Expand(), VendorsExpand::kEdiCheck));

    ASSERT_TRUE(Enabled(*list, Vendors::kSubDelete));
    for (int answer : {int(win::cmd::No), int(win::cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        list->OnSubLibraryDelete();
    }
    // Both refusals have been given by now. The vendor's own delete has another sub-function, so
    // the exact text is compared.
    for (const std::string& sub : SentSubs("C0114")) EXPECT_NE(sub, "DELETE-S A");
    script_->AnswerMessageBox(win::cmd::Yes);
    list->OnSubLibraryDelete();
    const auto sent = SentLast<req::C0114Record>("C0114");
    bool deleted = false;
    for (const std::string& sub : SentSubs("C0114")) deleted = deleted || sub == "DELETE-S A";
    EXPECT_TRUE(deleted);
}

TEST_F(VendorsTest, AFailedRuleAnswerLocksEveryGroupOfAnOrderUnitRecord) {
    Serve("Y", "YYYYYY");
    // The fixed refusal takes the place of the maker that Serve has just set with all six flags
    // on. The order matters: calling Serve afterwards would put the open flags back.
    vorla::test::ReturnFields refused;
    refused.status = 14;
    server_->SetReply("C0167", "", ScriptedReply::WithReturn(refused));
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 1);
    list->SubList().SetCurSel(1);
    list->Send(win::msg::Command, win::MakeWParam(Vendors::kSubList, win::notify::ListSelChange), 0);
    ASSERT_EQ(Expand()->Mode(), VendorFormMode::kSubLibrary);
    // A failed answer counts as no permission. The fields listed must all stay closed, and the
    // message check below shows that the user is not troubled with a box about it.
    for (int id : {6266, 6213, 6347, 6699, 6032, 6270, 6734, 6645}) EXPECT_FALSE(Expand()->FieldOpen(id)) << id;
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(VendorsTest, ReplaceSendsTheUnshownFieldsByteForByteAsReceived) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 1);
    VendorsExpand* form = Expand();
    // One shown field is changed so that there is something to store; everything else compared
    // below must come back exactly as the fetch delivered it.
    form->Child(6213)->SetText("a changed note");
    form->SetButtonLinksEnabled(1);
    ASSERT_EQ(form->Update(), 0);
    const auto sent = SentLast<req::C0114Record>("C0114");
    std::string stored;
    // The raw image is kept, not just the unpacked record, because unpacking could hide a
    // difference in padding. The sub-function has nine columns already, so the type letter follows
    // without a blank.
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0114" && request.subFunction == "REPLACE-VA")
            stored = request.request;
    ASSERT_FALSE(stored.empty());
    req::C0114Record r;
    r.SetImage(stored);
    r.Unpack();
    EXPECT_EQ(r.note, "a changed note");
    EXPECT_EQ(r.unused, "KEEP  THIS  40");
    EXPECT_EQ(r.recordLetter, "Q");
    EXPECT_EQ(r.edLetterFormat, 7);
    EXPECT_EQ(r.edSendMethod, "FAX 9");
    EXPECT_EQ(r.termsPercent, vorla::Money::FromHundredths(250));
    EXPECT_EQ(r.mailAttachment, "P");
    // The raw bytes of fields 6 and 7 in the body.
    const std::size_t at = 2255 + 20 + 35 + 3 + 1 + 20;
    // The five widths add 79 to 2255, so the comparison starts at 2334. It covers 41 bytes: the 14
    // characters of the text filled to 40, then the one-column letter.
    EXPECT_EQ(stored.substr(at, 41), Padded("KEEP  THIS  40", 40) + "Q");
}

// A refusal naming a field goes to that field with the server's text; no box, and the
// typed text stays for the next try.
TEST_F(VendorsTest, AFieldRefusalGoesToTheFieldAndKeepsWhatWasTyped) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 1);
    VendorsExpand* form = Expand();
    // The angle brackets and the ampersand are there to show that the text is still the same,
    // character for character, after the refusal.
    form->Child(6084)->SetText("Harbour <Press> & Sons");
    form->SetButtonLinksEnabled(1);
    vorla::test::ReturnFields refused;
    refused.status = 20;
    refused.errorNumber = 29;
    refused.errorText = "The name is taken";
    // Queued only after the vendor was chosen, since the fetch uses the same service and would
    // otherwise take this reply. The next C0114 call is then the store.
    server_->QueueReply("C0114", "", ScriptedReply::WithReturn(refused));
    EXPECT_EQ(form->Update(), 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    // Error number 29 leads to the name field. The focus is what tells the user which entry to
    // correct, as no message box appears.
    EXPECT_EQ(win::Window::Focus(), form->Child(6084));
    EXPECT_EQ(form->Child(6084)->Text(), "Harbour <Press> & Sons");
    EXPECT_EQ(form->Mode(), VendorFormMode::kVendor);
}

TEST_F(VendorsTest, TheMailAttachmentStoresOneCharacter) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 1);
    Expand()->Child(VendorsExpand::kMailAttachment)->SetText("HTML");
    Expand()->SetButtonLinksEnabled(1);
    ASSERT_EQ(Expand()->Update(), 0);
    // The control takes up to ten characters, but the record field holds one, so "HTML" goes out
    // as its first letter.
    EXPECT_EQ((SentWith<req::C0114Record>("C0114", "REPLACE-VA")->mailAttachment), "H");
}

TEST_F(VendorsTest, EachEditTakesAsManyCharactersAsItsFieldHolds) {
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 1);
    const struct {
        int control;
        int width;
    } cases[] = {{VendorsExpand::kCode, 20}, {6032, 35}, {6361, 20}, {6084, 150}, {6556, 200}, {6266, 10},
                 {6213, 200}, {6268, 1}, {6734, 3}, {6297, 50}, {6205, 10}, {VendorsExpand::kMailAttachment, 10}};
    for (const auto& c : cases) {
        // Puts the control number into any failure message of this round; the loop's line alone
        // would not tell which edit is meant.
        SCOPED_TRACE(c.control);
        auto* edit = dynamic_cast<win::Edit*>(Expand()->Child(c.control));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetLimitText(), c.width);
    }
    // The terms percent holds five characters with two decimals: a fourth whole digit goes
    // to the fraction.
    auto* percent = dynamic_cast<AFloatNumberEdit*>(Expand()->Child(6289));
    ASSERT_NE(percent, nullptr);
    // The old value is cleared and the focus set before typing, because the typed characters go to
    // whatever has the focus. Digits left in the field would shift the result.
    percent->ClearAndRedraw();
    percent->SetFocus();
    win::testing::TypeText("12345");
    EXPECT_EQ(percent->ShownText(), "123.45");
}

TEST_F(VendorsTest, ADuplicateWithoutAddressCopyStoresAndAsksForNoSourceAddresses) {
    std::string value;
    WriteCommonSetting("Vendor", "DuplicateAddress", "N");
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 1);
    list->OnDuplicate();
    VendorsExpand* form = Expand();
    ASSERT_EQ(form->Mode(), VendorFormMode::kDuplicate);
    // The list is locked while a duplicate is being entered, so the selection cannot move away
    // from the source vendor before the copy is stored.
    EXPECT_FALSE(list->IsFormEnabled());
    EXPECT_TRUE(form->FieldOpen(VendorsExpand::kCode));
    EXPECT_EQ(form->Child(VendorsExpand::kCode)->Text(), "");
    form->Child(VendorsExpand::kCode)->SetText("HARBOUR2");
    form->Child(6084)->SetText("Harbour Two");
    vendors_->insert(vendors_->begin() + 2, FakeVendor{"HARBOUR2", "Harbour Two", {}, {}});
    ASSERT_EQ(form->Update(), 0);
    bool added = false;
    for (const std::string& sub : SentSubs("C0114")) added = added || sub == "NEW-V    A";
    EXPECT_TRUE(added);
    const auto copy = SentLast<req::C0143Record>("C0143");
    EXPECT_EQ(copy->header.subFunction, "DUPLICATE");
    // The address call still goes out, but with an empty source code. That empty source is how it
    // is told that there is nothing to copy.
    EXPECT_EQ(copy->sourceVendorCode, "");
    EXPECT_EQ(copy->vendorCode, "HARBOUR2");
    // The list searches by code for the new vendor and is usable again.
    EXPECT_TRUE(list->IsFormEnabled());
    EXPECT_EQ(list->Key().vendorCode, "HARBOUR2");

    WriteCommonSetting("Vendor", "DuplicateAddress", "Y");
    // The list now stands on HARBOUR2, so that vendor, and not the HARBOUR chosen at the start, is
    // the source of this second copy.
    list->OnDuplicate();
    form->Child(VendorsExpand::kCode)->SetText("HARBOUR3");
    ASSERT_EQ(form->Update(), 0);
    EXPECT_EQ(SentLast<req::C0143Record>("C0143")->sourceVendorCode, "HARBOUR2");

    // "Yes" is not "Y": the addresses stay behind, as the vendor record dialog leaves them.
    WriteCommonSetting("Vendor", "DuplicateAddress", "Yes");
    list->OnDuplicate();
    form->Child(VendorsExpand::kCode)->SetText("HARBOUR4");
    ASSERT_EQ(form->Update(), 0);
    EXPECT_EQ(SentLast<req::C0143Record>("C0143")->sourceVendorCode, "");
}

TEST_F(VendorsTest, ANewOrderUnitRecordStartsFromTheVendorAndKeepsItsLockedFields) {
    Serve("Y", "YYYYYY");
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    Select(*list, 0);
    // The order unit comes from the order-unit choice.
    script_->OnDialog([](win::Dialog& d) {
        // Any dialog other than the order-unit choice lacks this combo and is cancelled, so an
        // unexpected one ends the step and does not leave the test waiting.
        if (auto* combo = dynamic_cast<AExpand_Combo*>(d.Item(6554))) {
            combo->SelectCode("WEST");
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        } else {
            d.EndDialog(win::cmd::Cancel);
        }
    });
    ASSERT_TRUE(Enabled(*list, Vendors::kSubAdd));
    list->OnSubLibraryAdd();
    EXPECT_FALSE(list->IsFormEnabled());
    VendorsExpand* form = Expand();
    EXPECT_EQ(form->Key().subLibrary, "WEST");
    EXPECT_EQ(form->Mode(), VendorFormMode::kNewSubLibrary);
    // The new record is filled from the vendor's own data by a fetch kind of its own, not by the
    // "GET-S" used for a record that exists already.
    EXPECT_EQ(SentLast<req::C0114Record>("C0114")->header.subFunction, "GET-V-SA A");
    for (int id : {int(VendorsExpand::kCode), 6084, 6059, 6355, 6265, 6356, 6267, 6361})
        EXPECT_FALSE(form->FieldOpen(id)) << id;
    EXPECT_TRUE(form->FieldOpen(6213));
    // Setting the text from code gets past the lock, which a user could not do. The stored name
    // must still be the fetched one, so locked fields are not read back from their controls.
    form->Child(6084)->SetText("typed over a locked name");
    ASSERT_EQ(form->Update(), 0);
    const auto sent = SentLast<req::C0114Record>("C0114");
    bool stored = false;
    for (const std::string& sub : SentSubs("C0114")) stored = stored || sub == "NEW-S    A";
    EXPECT_TRUE(stored);
    std::string image;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0114" && request.subFunction == "NEW-S    A")
            image = request.request;
    req::C0114Record r;
    r.SetImage(image);
    r.Unpack();
    EXPECT_EQ(r.vendorName, "Atlas and Co");
    EXPECT_EQ(r.subLibrary, "WEST");
    EXPECT_TRUE(list->IsFormEnabled());
}

TEST_F(VendorsTest, OrderUnitsBeyondAHundredAreRefusedAndAllTickedStoreZZ) {
    (*vendors_)[0].units.clear();
    // U0 to U100 makes 101 units, one more than the form accepts, so this is the smallest number
    // that must be refused.
    for (int i = 0; i < 101; ++i) (*vendors_)[0].units.push_back("U" + std::to_string(i));
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    VendorsExpand* form = Expand();
    // Screens count from 0, so 3 is the fourth, which holds the order units. The tab, the shown
    // screen and the change notice are set in turn, as the calls here do not go through a click on
    // the tab.
    auto onFourthScreen = [&] {
        form->ScreenTabs()->SelectTab(3);
        form->ShowScreen(3);
        form->OnScreenChanged(3);
        form->SetButtonLinksEnabled(1);
    };
    Select(*list, 0);
    onFourthScreen();
    EXPECT_EQ(form->StoreOrderUnits(), 20);
    // Nothing may be stored after the refusal: a shortened list would silently take the remaining
    // units away from the vendor.
    EXPECT_EQ(CountSub("C0145", "REPLACE"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("at most 100"), std::string::npos);

    // Within the bound, every entry ticked: the single code "ZZ".
    Select(*list, 1);
    onFourthScreen();
    auto* units = dynamic_cast<AExp_ListCtrl*>(form->Child(VendorsExpand::kOrderUnits));
    ASSERT_NE(units, nullptr);
    // The rows come from the ORDER-UNIT code list, LIB01 and WEST. HARBOUR serves both, so
    // choosing it ticks every row without further clicks.
    ASSERT_EQ(units->Rows().size(), 2u);
    EXPECT_EQ(units->CountChecked(), 2);
    EXPECT_EQ(form->StoreOrderUnits(), 0);
    const auto sent = SentWith<req::C0145Record>("C0145", "REPLACE");
    EXPECT_EQ(sent->codes[0], "ZZ");
    EXPECT_EQ(sent->codes[1], "");

    // One unticked: the ticked codes each in its slot.
    Select(*list, 1);
    onFourthScreen();
    // Row 0 is LIB01. With it unticked, WEST from row 1 must arrive in slot 0: the codes are
    // packed from the front and do not keep their row's position.
    units->SetCheck(0, false);
    EXPECT_EQ(form->StoreOrderUnits(), 0);
    EXPECT_EQ((SentWith<req::C0145Record>("C0145", "REPLACE")->codes[0]), "WEST");
}

TEST_F(VendorsTest, SnapshotsOfEveryScreenInBothDirections) {
    Serve("Y", "YYNYNY");
    ASSERT_NE(ShowVendors(), nullptr);
    // With the variable set the pictures go to that directory and remain for viewing; otherwise
    // they land in the fixture's own directory.
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // The page is fetched again in each round, after the language change, so no pointer from
        // before the change is used.
        Vendors* list = ShowVendors();
        ASSERT_NE(list, nullptr);
        Select(*list, 1);
        for (int screen = 0; screen < 4; ++screen) {
            if (AScreenTabCtrl* tabs = Expand()->ScreenTabs())
                tabs->SelectTab(screen);
            Expand()->ShowScreen(screen);
            Expand()->OnScreenChanged(screen);
            // The names count screens from 1, from murek-vendors-screen1-ltr.png to
            // murek-vendors-screen4-rtl.png, eight pictures in all.
            EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("murek-vendors-screen" + std::to_string(screen + 1) +
                                                               "-" + direction + ".png"))
                                                          .string()));
        }
    }
}

}  // namespace

// The shared request pieces: operation tables, counted lists, the paged-list
// engine, refusals before sending and the stand-in server's reply queue and
// reply makers, through the real router where a server is involved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeContext.h"
#include "requests/ItemHistoryServices.h"
#include "requests/PatronRecordServices.h"
#include "requests/SavedRecord.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;
using vorla::test::ScriptedReply;

// The tests drive request objects reached through Instance(), so a record filled by one call is
// still there for the next. A test therefore sets up the state it depends on with a scripted GET
// or direct assignments, then reads `out`, the request's accessors and the bytes the server
// received.
class SharedPiecesTest : public vorla::test::StandInServiceFixture {};

// Offsets the tests check, from the records' own declarations.
constexpr int kC0121Confirmation = C0121Record::Place(&C0121Record::confirmation).offset;
// The patron id starts one byte after the confirmation, which is therefore a single character:
// 2261 and 2262.
constexpr int kC0121PatronId = C0121Record::Place(&C0121Record::patronId).offset;
constexpr int kC0121Spare = C0121Record::Place(&C0121Record::spare).offset;
// The offsets are derived from the field declarations and pinned here as numbers, so a field
// added, removed or resized ahead of them stops the build instead of quietly moving what the tests
// look at.
static_assert(kC0121Confirmation == 2261 && kC0121PatronId == 2262 && kC0121Spare == 2612);
static_assert(C0121Record::Place(&C0121Record::lastName).offset == 4728);
static_assert(C0125Record::Place(&C0125Record::smsNumber).offset == 3476);

// Operation tables ----------------------------------------------------------

TEST_F(SharedPiecesTest, EachPatronOperationSendsItsSubFunctionBlankOrAsLeft) {
    // GET fills the record; the stores send it back as the reply left it.
    Reply<C0121Record>("GET", [](C0121Record& r) {
        r.patronId = "P1";
        // A marker in a one-byte field directly ahead of fullName. If it comes back on a later
        // request, the record went out as the reply left it; a blank means it was cleared first.
        r.spare = "Q";
        r.fullName = "Ada Lovelace";
        // In a reply, Y in this field makes VerificationVisible() true. On a DELETE the same byte
        // travels the other way, as N or Y.
        r.confirmation = "Y";
    });
    auto& request = C0121Request::Instance();
    request.Get(out, "LIB01", "P1");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(request.VerificationVisible());

    // `asLeft` tells the two kinds of operation apart: true where the record goes out with what it
    // already holds, false where everything but the keys checked here is expected blank.
    struct Case {
        int operation;
        const char* sub;
        bool asLeft;
    } cases[] = {{C0121Request::kNew, "NEW", true},
                 {C0121Request::kReplace, "REPLACE", true},
                 {C0121Request::kCorrect, "CORRECT", true},
                 {C0121Request::kDelete, "DELETE", false},
                 {C0121Request::kGet, "GET", false}};
    // Order matters: the Q comes only from a GET reply and is not renewed in the loop, so the
    // three stores run before DELETE and GET, which send that field blank.
    for (const Case& c : cases) {
        // Refilled on each round, so that twelve blanks on DELETE or GET prove that the call
        // cleared the name, not that it was already empty.
        request.GetRecord().fullName = "Ada Lovelace";
        request.Execute(out, "LIB01", "P1", c.operation);
        const std::string sent = ReceivedLast();
        // The image has the same length for each operation, 4928 bytes, however few fields are
        // filled.
        ASSERT_EQ(sent.size(), 4928u) << c.sub;
        // The sub-function sits at offset 10 in a field of ten characters, padded with blanks.
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 48, 6), "000000") << c.sub;  // return fields always go out blank
        EXPECT_EQ(At(sent, kC0121PatronId, 12), Padded("P1", 12));
        // Field 17 goes back as GET left it on the stores only.
        EXPECT_EQ(At(sent, kC0121Spare, 1), c.asLeft ? "Q" : " ") << c.sub;
        EXPECT_EQ(At(sent, kC0121Spare + 1, 12), c.asLeft ? "Ada Lovelace" : "            ") << c.sub;
    }
}

// The same request object runs two deletions. The first reply raises two obstacles, and the second
// call fails, so flags that were only set from a successful reply and not reset at the start would
// still show the first patron's obstacles.
TEST_F(SharedPiecesTest, DeleteObstaclesAreClearedAtTheStartAndReadOnSuccess) {
    Reply<C0121Record>("DELETE", [](C0121Record& r) {
        r.loansObstacle = "Y";
        r.holdObstacle = "Y";
    });
    auto& request = C0121Request::Instance();
    request.Delete(out, "LIB01", "P1");
    // Delete sends N as the confirmation and DeleteConfirmed sends Y; the sub-function is DELETE
    // for both.
    EXPECT_EQ(At(ReceivedLast(), kC0121Confirmation, 1), "N");
    EXPECT_TRUE(request.LoansObstacle());
    EXPECT_TRUE(request.HoldObstacle());
    EXPECT_TRUE(request.AnyObstacle());
    // The four obstacles the reply did not mention must stay false, which catches an accessor that
    // reads its neighbour's field.
    EXPECT_FALSE(request.CashObstacle() || request.IllObstacle() || request.TitleObstacle() ||
                 request.RoutingLeaderObstacle());

    // A failed DELETE leaves no obstacle of the earlier patron standing.
    Status("C0121", "DELETE", 12, "no such patron");
    request.DeleteConfirmed(out, "LIB01", "P2");
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(At(ReceivedLast(), kC0121Confirmation, 1), "Y");
    EXPECT_FALSE(request.LoansObstacle() || request.HoldObstacle() || request.AnyObstacle());
}

// A non-zero status is not always a failure: with 20 the reply is still taken into the record.
// VerificationVisible() shows this, because it can only turn true from the confirmation in this
// reply.
TEST_F(SharedPiecesTest, StatusTwentyDeliversAndExtraTextReachesTheCaller) {
    Answer<C0121Record>("REPLACE", [](const C0121Record&, C0121Record& r) {
        r.header.returnStatus = 20;
        r.header.errorNumber = 18;
        r.header.extraText = "01Check the name";
        r.confirmation = "Y";
    });
    auto& request = C0121Request::Instance();
    request.Replace(out, "LIB01", "P1");
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.errorNumber, 18);
    EXPECT_EQ(out.extraText, "01Check the name");
    EXPECT_TRUE(request.VerificationVisible());
}

// The request count matters as much as the status: 42 has no table entry and therefore no
// sub-function to send, so the call has to end before anything reaches the server.
TEST_F(SharedPiecesTest, AnOperationNumberOutsideTheTableIsRefused) {
    C0121Request::Instance().Execute(out, "LIB01", "P1", 42);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// One store is given a separate copy and the other uses the shared record. When both hold the same
// values, the two requests must carry the same bytes after the header.
TEST_F(SharedPiecesTest, StoreCallsSendTheCallersOwnCopyByteForByte) {
    Reply<C0121Record>("GET", [](C0121Record& r) {
        r.patronId = "P1";
        r.fullName = "First form";
        r.birthDate = 19700101;
    });
    auto& request = C0121Request::Instance();
    request.Get(out, "LIB01", "P1");
    // Taken before the second GET, which overwrites the shared record. The copy keeps patron P1's
    // values, including the birth date that is not touched again.
    auto mine = request.OwnCopy();
    // Another form reads another patron into the shared record meanwhile.
    Reply<C0121Record>("GET", [](C0121Record& r) { r.fullName = "Second form"; });
    request.Get(out, "LIB01", "P9");
    mine->fullName = "First form, edited";
    // With a record passed as the last argument, the store sends that one and not the shared
    // record, which holds the second patron at this moment.
    request.Replace(out, "LIB01", "P1", mine.get());
    // The shared record now holds the second GET's reply, so the three values of the first patron
    // are put back by hand to make it match the edited copy.
    request.GetRecord().fullName = "First form, edited";
    request.GetRecord().birthDate = 19700101;
    request.GetRecord().patronId = "P1";
    request.Replace(out, "LIB01", "P1");
    const auto all = server.Requests();
    // Two GETs and two REPLACEs: index 2 is the store from the copy, index 3 the one from the
    // shared record.
    ASSERT_EQ(all.size(), 4u);
    // The first 2255 bytes are the header common to the services, so the comparison starts with
    // the record's own fields.
    EXPECT_EQ(all[2].request.substr(2255), all[3].request.substr(2255));
    // Equal bytes alone would also pass if both stores had sent the wrong name, so the edited text
    // is checked as well.
    EXPECT_EQ(Sent<C0121Record>(2)->fullName, "First form, edited");
}

// Refusals before sending ---------------------------------------------------

TEST_F(SharedPiecesTest, KeysAndListsThatDoNotFitTheirFieldAreNotSent) {
    auto& address = C0125Request::Instance();
    address.Get(out, "LIB01", "P1", 123);  // would go out as "12", another address
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // The error text names the field that was too narrow, so the caller can tell which value was
    // refused.
    EXPECT_EQ(out.errorText, "address number");
    // 99 is the largest number two digits can hold, so it marks the accepted side of the limit.
    // The count of one afterwards shows that 123 was never sent.
    address.Get(out, "LIB01", "P1", 99);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(server.RequestCount(), 1u);

    // One item more than the list takes. The same vector cut to 100 then goes out whole, so the
    // limit is checked from both sides and an overlong list is refused rather than shortened.
    std::vector<long> items(101, 1);
    C0902Request::Instance().Change(out, "LIB01", 42, items);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    items.resize(100);
    C0902Request::Instance().Change(out, "LIB01", 42, items);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(server.RequestCount(), 2u);
    // Index 1 because the accepted address call was request 0; neither refusal left an entry.
    EXPECT_EQ(Sent<C0902Record>(1)->itemCount, 100);
}

TEST(RefusalTexts, BothNewStatusesHaveAnEnglishErrorLine) {
    // Reads the message table from the resources directory, so a status constant that is
    // renumbered without its line in the table fails here.
    std::ifstream in(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng" /
                     "error.dat");
    ASSERT_TRUE(in);
    std::string line;
    int found = 0;
    while (std::getline(in, line)) {
        // rfind with start 0 is a prefix test. The length check has to come before the substr at
        // 66, which throws std::out_of_range on a shorter line.
        if (line.rfind("GLOBAL", 0) != 0 || line.size() < 66)
            continue;
        const std::string number = line.substr(41, 3);
        if (number == std::to_string(kStatusValueDoesNotFit) ||
            number == std::to_string(kStatusRequestBusy)) {
            EXPECT_EQ(line.substr(66, 9), "Not sent:");
            ++found;
        }
    }
    // The text is compared only for lines that match, so without this count a missing line would
    // go unnoticed. A duplicate line fails it too.
    EXPECT_EQ(found, 2);
}

// A second call started from the wait pump, as a window message would.
class ReentryTest : public SharedPiecesTest {
  protected:
    // Supplies the callback that the connection runs while it waits for a reply. It makes a second
    // call on the same request object and stores what it saw, for the test body to check after the
    // outer call returns.
    WaitPump Pump() override {
        return [this] {
            // The flag is set before the inner call, so the callback acts once even if it is run
            // again during the same wait or from inside that call.
            if (reentered_)
                return;
            reentered_ = true;
            // A result of its own, because `out` belongs to the outer call, which is still
            // running.
            RequestResult second;
            C0121Request::Instance().Get(second, "LIB01", "OTHER");
            secondStatus_ = second.status;
            // Read while the first call is still waiting: a refused call that had already written
            // its key would leave OTHER here.
            patronDuringWait_ = C0121Request::Instance().GetRecord().patronId;
        };
    }
    bool reentered_ = false;
    int secondStatus_ = 0;
    std::string patronDuringWait_;
};

TEST_F(ReentryTest, ASecondCallDuringTheWaitIsRefusedAndTouchesNothing) {
    // The reply echoes the patron id it was asked for, so the name that arrives shows which
    // request was answered.
    Answer<C0121Record>(
        "GET", [](const C0121Record& asked, C0121Record& r) { r.fullName = "Name of " + asked.patronId; });
    auto& request = C0121Request::Instance();
    request.Get(out, "LIB01", "FIRST");
    // If the callback never ran, the values below would be untouched defaults and say nothing
    // about a second call, so the test stops here.
    ASSERT_TRUE(reentered_) << "the connection did not pump while waiting";
    EXPECT_EQ(secondStatus_, kStatusRequestBusy);
    EXPECT_EQ(patronDuringWait_, "FIRST");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().fullName, "Name of FIRST");
    EXPECT_EQ(server.RequestCount(), 1u);
}

// Secrets -------------------------------------------------------------------

TEST_F(SharedPiecesTest, VerificationTextsNeverReachASavedImage) {
    // Both verification texts are filled in together with an ordinary name. The saved image must
    // lose the first two, while the name stays readable and the record in memory stays unchanged.
    auto record = MakeRecord<C0121Record>();
    record->verification1 = "mother's maiden";
    record->verification2 = "1234";
    record->fullName = "Kept";
    const auto path = dir.path() / "patron.dmp";
    ASSERT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::Ok);
    std::string image;
    ASSERT_EQ(ReadRecordImage(*record, path, image), SavedRecordStatus::Ok);
    EXPECT_EQ(image.find("maiden"), std::string::npos);
    // The whole field of 20 is starred although the value has four characters, so the image does
    // not give away its length either.
    EXPECT_EQ(At(image, C0121Record::Place(&C0121Record::verification2).offset, 20), std::string(20, '*'));
    // Guards against an empty or wholly masked image, which would pass the two checks above.
    EXPECT_NE(image.find("Kept"), std::string::npos);
    // Masking is applied to what is written out; the caller can go on using the record after
    // saving it.
    EXPECT_EQ(record->verification1, "mother's maiden");
}

// Counted lists -------------------------------------------------------------

TEST_F(SharedPiecesTest, AddressListKeepsHeadingLinesAndPreselection) {
    Reply<C0124Record>("", [](C0124Record& r) {
        r.preselected = 2;
        // The announced count includes the heading line, so 3 gives one heading and two addresses.
        // Line() counts from 0 without the heading, which makes Line(1) the second address.
        r.entryCount = 3;
        r.entries = Entries({"ID          NO ADDRESS", "P1          01 Main St", "P1          02 Side St"});
    });
    auto& request = C0124Request::Instance();
    request.Execute(out, "LIB01", "P1");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Preselected(), 2);
    EXPECT_EQ(request.Addresses().Heading(), "ID          NO ADDRESS");
    ASSERT_EQ(request.Addresses().Lines(), 2u);
    EXPECT_EQ(request.Addresses().Line(1), "P1          02 Side St");
    EXPECT_FALSE(request.Addresses().Flagged());
    // A failed call keeps the last list.
    Status("C0124", "", 5, "busy");
    // The replacement reply carries status 5 and no entries. The list is replaced only by a reply
    // that delivers, so the two addresses from before remain.
    request.Execute(out, "LIB01", "P1");
    EXPECT_EQ(out.status, 5);
    EXPECT_EQ(request.Addresses().Lines(), 2u);
}

struct ListCase {
    const char* name;
    std::string text;
    // The number the reply announces, which may be negative or far more than the text holds.
    // Announced() must return it unchanged.
    long count;
    // The width of the record field, which can exceed the length of `text`. An entry is checked
    // against this width, so text that ends early is not in itself past the field.
    std::size_t fieldWidth;
    std::size_t kept;  // entries taken, heading included
    // Set when more entries are announced than can be taken. It is independent of `broken`, which
    // marks a negative count or an entry that cannot be read; one reply can raise both.
    bool cut;
    bool broken;
};

TEST(CountedListTest, BadRepliesGiveAFlaggedBoundedList) {
    // Each length is four digits that count themselves: 0008HEAD, 0007one, 0007two, 22 characters
    // in all. Cut to 14, the second entry has six of its seven characters and is still kept, since
    // it ends inside the 100-wide field; the third finds nothing, so the list is broken with 2
    // kept.
    const std::string three = Entries({"HEAD", "one", "two"});
    // An entry needs at least its four length digits, so a 40-wide field holds at most 10. A count
    // of 11 is cut to 10, all readable: cut, not broken. A count of 9999 over 22 characters
    // exceeds the possible 5, which cuts it, and the fourth entry is missing, which also breaks
    // it.
    const ListCase cases[] = {
        {"count 0", three, 0, 100, 0, false, false},
        {"count 1", three, 1, 100, 1, false, false},
        {"as announced", three, 3, 100, 3, false, false},
        {"negative count", three, -1, 100, 0, false, true},
        {"cut short", three.substr(0, 14), 3, 100, 2, false, true},
        {"length not digits", "0008HEADxx7zone", 2, 100, 1, false, true},
        {"length under 4", "0008HEAD0002", 2, 100, 1, false, true},
        {"length past the field", "0008HEAD9999tail", 2, 20, 1, false, true},
        {"count over the field", three, 9999, three.size(), 3, true, true},
        {"field full of four-byte entries", "0004000400040004000400040004000400040004", 10, 40, 10, false,
         false},
        {"count over what the field can hold", "0004000400040004000400040004000400040004", 11, 40, 10, true,
         false},
    };
    for (const ListCase& c : cases) {
        KeptList list;
        list.TakeText(c.text, c.fieldWidth, c.count, LengthRule::CountsDigits, true);
        EXPECT_EQ(list.Size(), c.kept) << c.name;
        EXPECT_EQ(list.Cut(), c.cut) << c.name;
        EXPECT_EQ(list.Broken(), c.broken) << c.name;
        EXPECT_EQ(list.Announced(), c.count) << c.name;
    }
}

// The last arguments of TakeText are the parts per entry, the capacity and the starting position.
// With capacity 2 the third entry is dropped and the list counts as cut.
TEST(CountedListTest, CapacityEntryPartsAndASecondListInTheSameField) {
    KeptList capped;
    capped.TakeText(Entries({"a", "b", "c"}), 100, 3, LengthRule::CountsDigits, false, 1, 2);
    EXPECT_EQ(capped.All(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(capped.Cut());

    // Name and value pairs whose lengths count only the text; a pair broken
    // in its value is dropped whole.
    const std::string pairs = Entries({"itemid", "123", "itemtype", ""}, false) + "0009short";
    // The third name announces nine characters and has five, which still fits the 200-wide field,
    // but no value follows it. Two whole pairs remain, and the second has an empty value, written
    // as 0000 and valid under TextOnly.
    KeptList kept;
    kept.TakeText(pairs, 200, 3, LengthRule::TextOnly, false, 2);
    ASSERT_EQ(kept.Lines(), 2u);
    EXPECT_EQ(kept.Part(0, 1), "123");
    EXPECT_EQ(kept.Part(1, 1), "");
    EXPECT_TRUE(kept.Broken());

    // Two lists back to back in one field.
    const std::string both = Entries({"x1", "x2"}) + Entries({"y1"});
    // TakeText returns the position after the last entry it read. The first list takes two entries
    // of six characters, so the second starts at 12; its capacity of 0 sets no limit.
    KeptList first, second;
    const std::size_t end = first.TakeText(both, 100, 2, LengthRule::CountsDigits, false);
    second.TakeText(both, 100, 1, LengthRule::CountsDigits, false, 1, 0, end);
    EXPECT_EQ(first.All(), (std::vector<std::string>{"x1", "x2"}));
    EXPECT_EQ(second.All(), (std::vector<std::string>{"y1"}));
}

// A list taken again over the texts of a longer one keeps only its own entries,
// its heading's other parts nowhere; with no whole entry it keeps no heading.
TEST(CountedListTest, AListTakenAgainHoldsOnlyItsOwnEntries) {
    // One object is filled five times, going from long to short, from one part to two and from
    // heading to no heading, so anything left over from an earlier fill shows up in a later
    // comparison.
    KeptList list;
    list.TakeText(Entries({"HEAD", "one", "two", "three", "four"}), 100, 5, LengthRule::CountsDigits, true);
    EXPECT_EQ(list.All(), (std::vector<std::string>{"HEAD", "one", "two", "three", "four"}));
    list.TakeText(Entries({"TOP", "a"}), 100, 2, LengthRule::CountsDigits, true);
    EXPECT_EQ(list.All(), (std::vector<std::string>{"TOP", "a"}));
    // Three entries of two parts each, the first being the heading. All() gives the first part of
    // each entry, the heading's included, while Part(1, 1) gives the second part of the second
    // line after the heading.
    list.TakeText(Entries({"name", "value", "k1", "v1", "k2", "v2"}, false), 100, 3, LengthRule::TextOnly,
                  true, 2);
    ASSERT_EQ(list.Lines(), 2u);
    EXPECT_EQ(list.All(), (std::vector<std::string>{"name", "k1", "k2"}));
    EXPECT_EQ(list.Part(1, 1), "v2");
    // The single entry has a name but no second part, so nothing whole is left. The list must be
    // empty, without a heading from this fill or the previous one.
    list.TakeText(Entries({"lone"}, false), 100, 1, LengthRule::TextOnly, true, 2);
    EXPECT_EQ(list.All(), std::vector<std::string>{});
    EXPECT_TRUE(list.Broken());
    list.TakeText(Entries({"x", "y", "z"}), 100, 3, LengthRule::CountsDigits, false);
    EXPECT_EQ(list.All(), (std::vector<std::string>{"x", "y", "z"}));
}

// The paged-list engine -----------------------------------------------------

class PagedListTest : public SharedPiecesTest {
  protected:
    // A history list of `total` entries that serves the page asked for.
    void ServeHistory(long total, int status = 0, bool alwaysAhead = false) {
        // The handler runs later, during the fetches, so it captures the arguments by value.
        Answer<C0146Record>("", [=](const C0146Record& asked, C0146Record& r) {
            r.header.returnStatus = status;
            r.selectedPosition = 7;
            // With `alwaysAhead` the total stays 100 past the position asked for, so a loop that
            // trusts the total alone would never finish.
            r.total = alwaysAhead ? asked.firstPosition + 100 : total;
            std::vector<std::string> blocks{"DATE     ACTION"};
            const long first = std::max(1L, asked.firstPosition);
            long n = 0;
            // Stops at the page size or at the end of the list, whichever comes first: of 120
            // entries, a request for 50 from position 101 gets 20. `n` leaves out the heading
            // block, and so does the count in the reply.
            for (long i = first; i < first + asked.count && i <= total; ++i, ++n)
                blocks.push_back("entry " + std::to_string(i));
            r.count = n;
            r.page = Entries(blocks);
        });
    }
};

TEST_F(PagedListTest, StatusesZeroNinetyOneAndNinetyTwoDeliverAPage) {
    for (int status : {0, 91, 92}) {
        ServeHistory(120, status);
        auto& request = C0146Request::Instance();
        request.SetInput("LIB01", 4711, 3);
        // Asks for five entries from position 11, so entries 11 to 15 arrive. The heading block
        // goes to PageHeader() and is not among the items.
        request.FetchPage(out, 11, 5);
        EXPECT_EQ(out.status, status);
        EXPECT_EQ(request.Position(), 11);
        EXPECT_EQ(request.Total(), 120);
        EXPECT_EQ(request.SelectedPosition(), 7);
        EXPECT_EQ(request.PageHeader(), "DATE     ACTION");
        ASSERT_EQ(request.ItemCount(), 5);
        EXPECT_EQ(request.Items().front(), "entry 11");
        const auto sent = Sent<C0146Record>(server.RequestCount() - 1);
        EXPECT_EQ(sent->documentNumber, 4711);
        EXPECT_EQ(sent->itemSequence, 3);
        EXPECT_EQ(sent->firstPosition, 11);
        EXPECT_EQ(sent->count, 5);
        EXPECT_EQ(At(ReceivedLast(), 2270, 15), std::string(15, ' '));
    }
    // The paging replies are dropped so that the scripted status 30 answers. The request still
    // holds five items from the last round, which the failed fetch has to clear, setting the
    // position to -1.
    server.ClearReplies();
    Status("C0146", "", 30, "no history");
    C0146Request::Instance().FetchPage(out, 1, 5);
    EXPECT_EQ(out.status, 30);
    EXPECT_EQ(C0146Request::Instance().ItemCount(), 0);
    EXPECT_EQ(C0146Request::Instance().Position(), -1);
}

TEST_F(PagedListTest, CollectAllRunsPageByPageAndStopsOnAServerThatNeverCatchesUp) {
    ServeHistory(120);
    auto& request = C0146Request::Instance();
    request.SetInput("LIB01", 1, 1);
    std::vector<std::string> all;
    request.FetchAll(out, all, 1000);
    EXPECT_EQ(out.status, 0);
    ASSERT_EQ(all.size(), 120u);
    EXPECT_EQ(all.back(), "entry 120");
    EXPECT_FALSE(request.AllCut());
    // No request follows once the total is reached. A change of the page size can change this
    // number.
    EXPECT_EQ(server.RequestCount(), 3u);

    // The bound holds.
    request.FetchAll(out, all, 60);
    // The vector held 120 entries from the previous run, so 60 also shows that FetchAll replaces
    // its contents and does not append.
    EXPECT_EQ(all.size(), 60u);
    EXPECT_TRUE(request.AllCut());

    // A total that keeps ahead while the pages bring nothing ends the loop.
    ServeHistory(10, 0, true);
    // Counted from here because the earlier runs used the same server. The first page brings all
    // 10 entries with a total still ahead, the second brings none, and that ends the loop long
    // before the limit of 100000.
    const std::size_t before = server.RequestCount();
    request.FetchAll(out, all, 100000);
    EXPECT_EQ(all.size(), 10u);
    EXPECT_TRUE(request.AllCut());
    EXPECT_EQ(server.RequestCount() - before, 2u);
}

// The stand-in's queue ------------------------------------------------------

TEST_F(SharedPiecesTest, QueuedRepliesAnswerOnceInOrderBeforeTheFixedReply) {
    // The fixed reply is scripted first on purpose: the queued ones must still be used before it,
    // and it must still be there once they are gone.
    Reply<C0152Record>("", [](C0152Record& r) { r.text = "fixed"; });
    Queue<C0152Record>("", [](C0152Record& r) { r.text = "first"; });
    Queue<C0152Record>("", [](C0152Record& r) { r.text = "second"; });
    auto& request = C0152Request::Instance();
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        request.Execute(out, "LIB01", 1, 2);
        // Collected after each call, because the next reply replaces the text in the shared
        // request.
        texts.push_back(request.Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "fixed"}));
    EXPECT_EQ(server.QueuedReplies("C0152", ""), 0u);
}

}  // namespace
}  // namespace vorla::requests

namespace vorla::requests {
namespace {

// A reply of two lists in one field and a page without a header block after
// a list of heading lines, as later list services have them.
struct ProbeListRecord : Record<ProbeListRecord> {
    static constexpr std::string_view kServiceCode = "C9002";
    // The header's 2255 bytes plus the width of each field in Fields(), 2983 in all. A field added
    // or resized there has to change this sum too.
    static constexpr int kWireLength = 2255 + 4 + 4 + 200 + 4 + 200 + 6 + 4 + 6 + 300;
    long firstCount = 0, secondCount = 0;
    // Holds both lists, one directly after the other. No position is sent for the second, so it
    // can only be found by reading past the first.
    std::string lists;
    long headingCount = 0;
    std::string headings;
    long firstPosition = 0, count = 0, total = 0;
    std::string page;
    // The order here is the order on the wire, and each offset follows from the widths before it.
    static constexpr auto Fields() {
        using R = ProbeListRecord;
        return FieldList(Number("first count", 4, &R::firstCount), Number("second count", 4, &R::secondCount),
                         Text("lists", 200, &R::lists), Number("heading count", 4, &R::headingCount),
                         Text("headings", 200, &R::headings), Number("first position", 6, &R::firstPosition),
                         Number("count", 4, &R::count), Number("total", 6, &R::total),
                         Text("page", 300, &R::page));
    }
};

// Describes its lists and page as constants, which the paging base class uses through the derived
// type it is given.
class ProbeListRequest : public PagedListRequest<ProbeListRecord, ProbeListRequest> {
  public:
    static constexpr CountedList<ProbeListRecord> kFirst{.count = &ProbeListRecord::firstCount,
                                                         .text = &ProbeListRecord::lists};
    // `follows` makes the second list start where the first one ends. kFirst has to be declared
    // above it, because the initialiser takes its address.
    static constexpr CountedList<ProbeListRecord> kSecond{
        .count = &ProbeListRecord::secondCount, .text = &ProbeListRecord::lists, .follows = &kFirst};
    static constexpr CountedList<ProbeListRecord> kHeadings{.count = &ProbeListRecord::headingCount,
                                                            .text = &ProbeListRecord::headings};
    // Without a header block, the first block of the page is already an item and PageHeader()
    // stays empty. The heading lines come from `extraList` instead, and OnZero leaves the page
    // untaken for any other status.
    static constexpr PageLayout<ProbeListRecord> kPage{.firstPosition = &ProbeListRecord::firstPosition,
                                                       .count = &ProbeListRecord::count,
                                                       .total = &ProbeListRecord::total,
                                                       .page = &ProbeListRecord::page,
                                                       .delivered = Delivered::OnZero,
                                                       .headerBlock = false,
                                                       .extraList = &kHeadings};
    void SetInput(const std::string& library) { library_ = library; }
};

TEST(ListShapesTest, TwoListsInOneFieldAndAPageAfterHeadingLines) {
    test::FakeContext server;
    server.handler = test::Answer<ProbeListRecord>([](ProbeListRecord& r) {
        r.firstCount = 2;
        r.secondCount = 1;
        r.lists = Entries({"a1", "a2"}) + Entries({"b1"});
        r.headingCount = 2;
        r.headings = Entries({"Author", "Title"});
        // Counts the lines in the page only; the two heading lines have a count of their own.
        r.count = 2;
        r.total = 9;
        r.page = Entries({"line 1", "line 2"});
    });
    ProbeListRequest request;
    request.SetInput("LIB01");
    RequestResult out;
    request.FetchPage(out, 1, 2);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.PageHeader(), "");
    EXPECT_EQ(request.Items(), (std::vector<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(request.ExtraList().All(), (std::vector<std::string>{"Author", "Title"}));

    KeptList first, second;
    // The paged fetch does not read the `lists` field, so both lists are taken from the record
    // afterwards. The first covers 12 characters, 0006a1 and 0006a2, and the second begins after
    // them.
    first.Take(request.GetRecord(), ProbeListRequest::kFirst);
    second.Take(request.GetRecord(), ProbeListRequest::kSecond);
    EXPECT_EQ(first.All(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(second.All(), (std::vector<std::string>{"b1"}));

    // This list delivers on status 0 only: 91 leaves the page empty.
    server.handler = test::Answer<ProbeListRecord>([](ProbeListRecord& r) {
        r.header.returnStatus = 91;
        r.count = 1;
        r.page = Entries({"x"});
    });
    // The previous fetch left two items, so an empty page here shows that they were cleared and
    // that the entry sent with status 91 was not taken.
    request.FetchPage(out, 1, 2);
    EXPECT_EQ(out.status, 91);
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(request.Position(), -1);
}

}  // namespace
}  // namespace vorla::requests

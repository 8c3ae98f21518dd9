// The search tab's roads beyond finding, through the search forms' own requests and
// line readers: a heading's cross references and the word index, headings corrected
// in every record under them, a record's set link, sets named, saved in server files
// and loaded again, a jump in a brief list, a set printed, and the scan jobs and
// remote items of a record's items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "core/ListLineParsers.h"
#include "core/SessionValues.h"
#include "forms/ColumnSets.h"
#include "requests/BriefListServices.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "search/BrowsePaging.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;
namespace fs = std::filesystem;

// The browse, find and set helpers send through requests that are one shared Instance() per type
// and put their result in the fixture's one `out`. A later call therefore replaces the status and
// the reply of an earlier one, so a test checks `out` right after a call and copies a set number
// or a browse line before it sends the next request.
class DemoCatalogSetServicesTest : public DemoFixture {
  protected:
    // The heading lines of a browse of `index` from `text`, as the browse form reads them.
    std::vector<std::pair<std::string, BrowseLine>> Browse(const std::string& index, const std::string& text,
                                                           bool words = false) {
        C1020Request& browse = C1020Request::Instance();
        // The flag stays on the shared instance, so it is set before Text and put back afterwards;
        // left on, the next plain browse of the same process would still ask for words.
        browse.keywordSearch = words;
        browse.Text(out, "DEMO", "DEMO01", index, "H", text, "");
        browse.keywordSearch = false;
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<std::pair<std::string, BrowseLine>> lines;
        // Entry 0 is no heading and is skipped. Comparing with < also lets an empty reply give no
        // lines, where size() - 1 would wrap around.
        for (std::size_t i = 1; i < browse.Headings().size(); ++i) {
            const std::string& line = browse.Headings()[i];
            // The same line is read twice: FirstColumn takes the shown text from its display part,
            // ParseBrowseLine takes the key fields from what follows that part.
            lines.push_back({FirstColumn(line), ParseBrowseLine(SkipLineFormat(line), false)});
        }
        return lines;
    }
    // The heading line of exactly `text` in `index`.
    BrowseLine HeadingOf(const std::string& index, const std::string& text) {
        // A browse goes on to the headings after the wanted one, so the text has to match exactly;
        // the first match is returned.
        for (auto& [shown, line] : Browse(index, text))
            if (shown == text)
                return line;
        // A function that returns a value cannot use ASSERT macros. The failure is recorded, the
        // test goes on, and the caller works with an empty BrowseLine.
        ADD_FAILURE() << "no heading " << text;
        return {};
    }
    // The text of a list line's first column.
    static std::string FirstColumn(const std::string& line) {
        // The column count (3), the direction (1), then the first entry: its length (4),
        // width (3), alignment (1), font and colour (5) and the text.
        if (line.size() < 17)
            return {};
        // The length sits at offset 4, after the count (3) and the direction (1), and it includes
        // the entry's own head of 4 + 3 + 1 + 5 = 13 characters. A length of 0020 thus means 20 -
        // 13 = 7 characters of text, starting at offset 17.
        const std::size_t length = std::stoul(line.substr(4, 4));
        std::string text = line.substr(4 + 13, length - 13);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // Without its trailing blanks the text can be compared exactly, as HeadingOf does; a
        // column of blanks comes back empty.
        return text;
    }
    // Returns the number of records found, or -1 when the request fails, so that 0 means a search
    // that worked and found nothing. The set itself stays in C1011Request's CurrentSet, where
    // several tests pick up its number.
    long Find(const std::string& code, const std::string& value) {
        C1011Request& find = C1011Request::Instance();
        // The instance is shared by every find, so the query of an earlier one is cleared first.
        find.ResetQuery();
        find.FindSimple(out, "DEMO", "DEMO01", code, "L", value, "N", "", "", "", "", "", "");
        return out.status == 0 ? find.CurrentSet().documentCount : -1;
    }
    // Returns a copy of the numbers, which outlives the next GetSet. A failed request is recorded
    // but does not stop the test.
    std::vector<long> SetDocuments(long set) {
        C1010Request& get = C1010Request::Instance();
        get.GetSet(out, "DEMO", set, 0);
        EXPECT_EQ(out.status, 0) << out.errorText;
        return get.DocumentNumbers();
    }
    // The desk clerk may change a record's title; here he may not catalogue at all.
    void DenyCatalogingToClerk() {
        // OR REPLACE lets a row with the same key give way instead of failing as a duplicate. The
        // ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(
            database->Query("INSERT OR REPLACE INTO staff_function(user, function, allowed) VALUES ('CLERK', "
                            "'CATALOG-EDIT', 'N')",
                            {}));
    }
    std::string StoredBlock(long doc) {
        // A record without a stored row gives an empty string, so a search in it simply finds
        // nothing.
        auto row = database->QueryOne("SELECT block FROM catalog_record WHERE doc = ?", {doc});
        return row ? (*row)[0].AsText() : std::string();
    }
    // A file the server names, fetched as the print manager fetches it.
    std::string ServedFile(const std::string& name) {
        const fs::path local = dir.path() / "fetched.txt";
        // The local name is the same for every fetch, so the earlier file goes first; otherwise a
        // failed transfer could hand back the text of the previous case.
        fs::remove(local);
        // The transfer has a result of its own, which leaves the print request's status in `out`
        // untouched.
        requests::RequestResult result;
        TransferFileQuietly(result, "127.0.0.1:" + std::to_string(port), local.string(), name, true, false,
                            kTransferDownload);
        EXPECT_EQ(result.status, 0) << name << ": " << result.errorText;
        // If no file arrived the stream does not open and the text is empty. Binary mode and the
        // buffer iterators keep every byte, blanks and line ends included.
        std::ifstream in(local, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// The text of a list line, every column, as one string.
std::string AllText(const std::vector<std::string>& lines) {
    std::string all;
    // The line end after each entry keeps a search from matching across two lines.
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST_F(DemoCatalogSetServicesTest, AHeadingsCrossReferencesLeadToTheHeadingTheyName) {
    const BrowseLine latin = HeadingOf("AUT", "Haddad, Omar");
    EXPECT_EQ(latin.kind, "ACC");
    EXPECT_TRUE(latin.documents);
    EXPECT_TRUE(latin.references);
    // The counterpart: a heading without cross references must not carry the mark.
    EXPECT_FALSE(HeadingOf("AUT", "Eklund, Sven").references);
    // With bibliographic data included the line stands for the heading's first record.
    EXPECT_EQ(HeadingOf("TIT", "Rivers of the North").accNumber, 1002);

    C1004Request& refs = C1004Request::Instance();
    refs.Execute(out, "DEMO", "DEMO01", latin.headingNumber);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(refs.Lines().size(), 2u);  // the column format, one reference
    EXPECT_NE(refs.Lines()[1].find("حداد، عمر"), std::string::npos);
    // Jump browses from the first nine characters of the line's key.
    const long jump = std::atol(std::string(SkipLineFormat(refs.Lines()[1]).substr(0, 9)).c_str());
    // The number cut from the reference line must be the one a browse of the Arabic heading gives,
    // or the jump would land on another heading.
    EXPECT_EQ(jump, HeadingOf("AUT", "حداد، عمر").headingNumber);
    EXPECT_EQ(refs.Code(), "DEMO");
    EXPECT_GT(refs.Number(), 0);

    // A number that belongs to no heading is an error, not an empty list.
    refs.Execute(out, "DEMO", "DEMO01", 999999);
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoCatalogSetServicesTest, WordIndexEntriesMakeASetOfTheirRecords) {
    BrowseLine rivers;
    // HeadingOf browses with the word flag off, so the word entry is looked for here. If the
    // browse does not show it, `rivers` keeps its defaults and the checks below report that.
    for (const auto& [text, line] : Browse("WRD", "rivers", true))
        if (text == "rivers")
            rivers = line;
    EXPECT_EQ(rivers.kind, "W");
    EXPECT_TRUE(rivers.documents);
    const std::vector<long> numbers = {rivers.headingNumber};
    C1026Request& make = C1026Request::Instance();
    make.Execute(out, "DEMO", "DEMO01", numbers, "WRD");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The set made from the entry is measured against an independent search for the same word. The
    // size is cast to long because Find may return -1, which would turn into a huge number in an
    // unsigned comparison.
    EXPECT_EQ(static_cast<long>(SetDocuments(make.CreatedSet()).size()), Find("WRD", "rivers"));

    // A number that stands for no word entry makes no set.
    make.Execute(out, "DEMO", "DEMO01", std::vector<long>{123}, "WRD");
    EXPECT_EQ(out.status, kStatusFailed);
}

// A set made from the browse form's headings, from document numbers or from a word entry
// is loaded with the base it was made in: the full record view shows records of that base.
TEST_F(DemoCatalogSetServicesTest, ALoadedSetNamesTheBaseItWasMadeIn) {
    const BrowseLine rivers = HeadingOf("TIT", "Rivers of the North");
    BrowseLine word;
    for (const auto& [text, line] : Browse("WRD", "rivers", true))
        if (text == "rivers")
            word = line;
    const std::vector<long> headings = {rivers.headingNumber};
    const std::vector<long> documents = {1002, 1009};
    const std::vector<long> words = {word.headingNumber};
    // One way of making a set: `made` names it in failure messages, `make` sends the request and
    // returns the new set's number.
    struct Case {
        const char* made;
        std::function<long()> make;
    };
    // The lambdas hold references to the vectors above and to the fixture, and run in the loop
    // below while these still exist. Each leaves its status in `out`, which the loop checks before
    // LoadSet overwrites it.
    const std::vector<Case> cases = {
        {"headings", [&] { C1012Request::Instance().Execute(out, "DEMO", "DEMO01", headings, false);
                           return C1012Request::Instance().CreatedSet(); }},
        {"document numbers", [&] { C1010Request::Instance().CreateSet(out, "DEMO", "DEMO01", documents);
                                   return C1010Request::Instance().CreatedSet(); }},
        {"a word entry", [&] { C1026Request::Instance().Execute(out, "DEMO", "DEMO01", words, "WRD");
                               return C1026Request::Instance().CreatedSet(); }},
    };
    for (const Case& c : cases) {
        const long set = c.make();
        ASSERT_EQ(out.status, 0) << c.made << ": " << out.errorText;
        // The set is loaded through a request other than the three that made it, so the base and
        // library compared below come with the load and not from what the maker remembers.
        C1011Request& load = C1011Request::Instance();
        load.LoadSet(out, "DEMO", set);
        ASSERT_EQ(out.status, 0) << c.made << ": " << out.errorText;
        EXPECT_EQ(load.CurrentSet().databaseCode, "DEMO01") << c.made;
        EXPECT_EQ(load.CurrentSet().libraryCode, "DEMO") << c.made;
        EXPECT_GT(load.CurrentSet().documentCount, 0) << c.made;
        // The count given with the set must agree with the document numbers fetched for it.
        EXPECT_EQ(static_cast<std::size_t>(load.CurrentSet().documentCount), SetDocuments(set).size()) << c.made;
    }
}

TEST_F(DemoCatalogSetServicesTest, AHeadingCorrectedChangesEveryRecordUnderIt) {
    // Record 1002 as the editor stored it (the others are composed from the catalogue).
    const auto field = [](const std::string& text) {
        // Puts a four-digit length before the text, filled up with zeros: the title field below
        // has 28 characters, so it is stored as 0028 followed by the text. Four digits reach to
        // 9999.
        return std::string(4 - std::to_string(text.size()).size(), '0') + std::to_string(text.size()) + text;
    };
    // The author field starts with length 0029. Olof and the blank before it add five characters,
    // so the correction has to rewrite the length to 0034 as well as the name; the check of the
    // stored block below looks for both together.
    ASSERT_TRUE(
        database->Query("INSERT OR REPLACE INTO catalog_record(doc, fields, block) VALUES (1002, 3, ?)",
                        {field("1001 L$$aEklund, Sven$$d1950-") + field("24510L$$aRivers of the North") +
                         field("650 0L$$aRivers -- Scandinavia")}));
    // The number is taken while the heading still has its old text; after the correction a browse
    // for that text would find nothing to return.
    const BrowseLine eklund = HeadingOf("AUT", "Eklund, Sven");
    const std::vector<long> numbers = {eklund.headingNumber};
    C1029Request& correct = C1029Request::Instance();
    correct.Get(out, "DEMO", numbers);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // One line of column format and one for the heading.
    ASSERT_EQ(correct.Lines().size(), 2u);
    EXPECT_NE(correct.Lines()[1].find("Eklund, Sven"), std::string::npos);

    // The preview names the three records and changes nothing.
    correct.Correct(out, "DEMO", numbers, "Eklund, Sven Olof");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The column format and three records. The search below must still find 0, which also shows
    // that the search itself worked, since a failed one gives -1.
    EXPECT_EQ(correct.Lines().size(), 4u);
    EXPECT_NE(AllText(correct.Lines()).find("Rivers of the North"), std::string::npos);
    EXPECT_EQ(Find("WAU", "olof"), 0);

    // A text another heading has, and an empty one, are refused.
    for (const char* text : {"Byrne, Liam", ""}) {
        correct.Update(out, "DEMO", numbers, text);
        EXPECT_EQ(out.status, kStatusFailed) << text;
    }
    // Without the cataloguing function the correction is refused.
    DenyCatalogingToClerk();
    // The denial is stored first, then the login changes. The login holds for the requests that
    // follow, so it is set back to DEMO before the correction that has to succeed.
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    correct.Update(out, "DEMO", numbers, "Eklund, Sven Olof");
    EXPECT_NE(out.status, 0);
    ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
    // Nothing of the refused attempts may have reached the word index.
    EXPECT_EQ(Find("WAU", "olof"), 0);

    correct.Update(out, "DEMO", numbers, "Eklund, Sven Olof");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // All three records are found under the added word, and still three under the old one, so none
    // was lost or counted twice.
    EXPECT_EQ(Find("WAU", "olof"), 3);
    EXPECT_EQ(Find("WAU", "eklund"), 3);
    // The records as the editor stored them, and the editor's scan index, follow.
    EXPECT_NE(StoredBlock(1002).find("0034"
                                     "1001 L$$aEklund, Sven Olof$$d1950-"),
              std::string::npos)
        << StoredBlock(1002);
    // The other fields of the block stay as they were.
    EXPECT_NE(StoredBlock(1002).find("$$aRivers of the North"), std::string::npos) << StoredBlock(1002);
    // The heading has to be replaced, not added: the new text is there and, checked next, the old
    // one is gone.
    EXPECT_TRUE(database->QueryOne("SELECT 1 FROM catalog_heading WHERE code = 'AUT' AND text = ?",
                                   {std::string("Eklund, Sven Olof")}));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM catalog_heading WHERE code = 'AUT' AND text = ?",
                                    {std::string("Eklund, Sven")}));
    // The heading browses under its new text.
    EXPECT_GT(HeadingOf("AUT", "Eklund, Sven Olof").headingNumber, 0);

    // The heading number is looked up again under the new text instead of reusing the one from
    // before the correction.
    correct.Relink(out, "DEMO", std::vector<long>{HeadingOf("AUT", "Eklund, Sven Olof").headingNumber}, "");
    EXPECT_EQ(out.status, 0) << out.errorText;
}

TEST_F(DemoCatalogSetServicesTest, ADisplayFormIsCorrectedOnItsOwnField) {
    const long number = HeadingOf("SUB", "Geology").headingNumber;
    C1032Request& display = C1032Request::Instance();
    display.Get(out, "DEMO", number);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // A reference into the request's own record: what is assigned to r.newDisplayForm below is
    // what Correct and Put work with.
    C1032Record& r = display.GetRecord();
    // Get fills the new form with the old text, so a user starts from the present heading.
    EXPECT_EQ(r.oldDisplayForm, "Geology");
    EXPECT_EQ(r.oldNormalisedForm, "geology");
    EXPECT_EQ(r.newDisplayForm, "Geology");

    // A field left empty, or the text of another heading, marks the new display form.
    for (const char* text : {"", "Tides"}) {
        r.newDisplayForm = text;
        display.Correct(out, "DEMO", number);
        EXPECT_EQ(out.status, kStatusField) << text;
        EXPECT_EQ(out.errorNumber, 4) << text;
    }
    r.newDisplayForm = "Geology -- Rocks";
    display.Correct(out, "DEMO", number);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The normalised form is in lower case, and the dashes with their blanks have become a single
    // blank.
    EXPECT_EQ(display.GetRecord().newNormalisedForm, "geology rocks");
    EXPECT_EQ(Find("WSU", "rocks"), 0);  // Correct only shows
    // Put takes no text of its own; it stores the form that the record has held since Correct.
    display.Put(out, "DEMO", number);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(Find("WSU", "rocks"), 1);
}

TEST_F(DemoCatalogSetServicesTest, ASetLinkOfARecordIsTheSetOfItsSubject) {
    C1001Request full;
    ASSERT_TRUE(full.SetInput("DEMO", 1002, 1, "DEMO01"));
    full.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    std::string setLink, authorLink;
    for (const std::string& line : full.Items()) {
        // The key is a view into the line, so the links kept beyond the loop are copied into
        // strings.
        const std::string_view key = SkipLineFormat(line);
        if (C1001Request::LinkKind(key) == kSetLink)
            setLink = std::string(key);
        // The first such link is kept; later ones are passed over because authorLink is no longer
        // empty.
        if (C1001Request::LinkKind(key) == kAccLink && authorLink.empty())
            authorLink = std::string(key);
    }
    ASSERT_FALSE(setLink.empty());
    ASSERT_FALSE(authorLink.empty());
    EXPECT_TRUE(C1001Request::LinkFlag(std::string_view(authorLink).substr(0, 18)));
    // In a link of this kind the number is that of a heading, not of a record.
    EXPECT_EQ(C1001Request::LinkDocNumber(authorLink), HeadingOf("AUT", "Eklund, Sven").headingNumber);

    C1009Request& link = C1009Request::Instance();
    link.CreateSet(out, "DEMO", C1001Request::LinkDocNumber(setLink), C1001Request::LinkCode(setLink));
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The record the link was taken from belongs to the set too.
    EXPECT_EQ(SetDocuments(link.CreatedSet()), (std::vector<long>{1002, 1009}));

    // A code that no set link uses is refused.
    link.CreateSet(out, "DEMO", 1002, "XYZ");
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoCatalogSetServicesTest, ASetIsNamedSavedInAFileAndLoadedAgain) {
    ASSERT_EQ(Find("WAU", "eklund"), 3);
    // A copy, because the load and the second search below both replace CurrentSet.
    const ResultSetInfo set = C1011Request::Instance().CurrentSet();

    C1018Request::Instance().Execute(out, "DEMO", set.setNumber, "L", "Eklund's books");
    ASSERT_EQ(out.status, 0) << out.errorText;
    C1011Request& load = C1011Request::Instance();
    load.LoadSet(out, "DEMO", set.setNumber);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(load.CurrentSet().description, "Eklund's books");
    EXPECT_EQ(load.CurrentSet().documentCount, 3);

    C1019Request& files = C1019Request::Instance();
    files.SetToFile(out, "DEMO", set.setNumber, "eklund", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The name was free, so the set has been written.
    EXPECT_FALSE(files.FileExists());
    // A second save asks first, and writes over the file only when told.
    ASSERT_EQ(Find("WAU", "byrne"), 3);
    const long byrne = C1011Request::Instance().CurrentSet().setNumber;
    // The other case of the name meets the same file. Finding it taken is not an error: the status
    // is 0, and the caller has to look at FileExists to learn that nothing was written.
    files.SetToFile(out, "DEMO", byrne, "EKLUND", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(files.FileExists());
    files.FileToSet(out, "DEMO", "eklund");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The file still holds the first set, so the unconfirmed save left it alone.
    EXPECT_EQ(SetDocuments(files.LoadedSet()), (std::vector<long>{1002, 1009, 1039}));
    files.SetToFile(out, "DEMO", byrne, "eklund", true);
    ASSERT_EQ(out.status, 0) << out.errorText;
    files.FileToSet(out, "DEMO", "eklund");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(SetDocuments(files.LoadedSet()).size(), 3u);
    // Both sets have three records, so the size cannot tell them apart; the first number can, 1007
    // here against 1002 before.
    EXPECT_EQ(SetDocuments(files.LoadedSet()).front(), 1007);

    // A name with a path step, an empty one and one with a blank are refused. NOSUCH below has
    // none of these, but no set was saved under it.
    for (const char* name : {"../x", "", "no such"}) {
        files.FileToSet(out, "DEMO", name);
        EXPECT_EQ(out.status, kStatusFailed) << name;
    }
    files.FileToSet(out, "DEMO", "NOSUCH");
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoCatalogSetServicesTest, ABriefListJumpsToTheEntryATextBegins) {
    ASSERT_EQ(Find("WRD", "rivers"), 4);
    const long set = C1011Request::Instance().CurrentSet().setNumber;
    C1030Request& jump = C1030Request::Instance();
    // The text is given in lower case and still meets a title that begins with a capital.
    jump.Execute(out, "DEMO", set, "learning", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The brief list's entry at that position is the record the text begins.
    C1005Request brief;
    ASSERT_TRUE(brief.SetSetInput("DEMO", "DEMO01", set, 0));
    brief.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // Positions count from 1: a position of 4 needs at least four entries and is read at index 3.
    // The ASSERT keeps the access below inside the list.
    ASSERT_GE(static_cast<long>(brief.Items().size()), jump.PositionFound());
    EXPECT_NE(
        brief.Items()[static_cast<std::size_t>(jump.PositionFound() - 1)].find("Learning to Read Rivers"),
        std::string::npos);
    // No entry begins with this text, and the request fails instead of giving a nearby position.
    jump.Execute(out, "DEMO", set, "zzz", false);
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoCatalogSetServicesTest, ASetIsPrintedIntoAFileTheClientFetches) {
    ASSERT_EQ(Find("WAU", "eklund"), 3);
    const long set = C1011Request::Instance().CurrentSet().setNumber;
    C1013Request& print = C1013Request::Instance();
    PrintoutParams params;
    // Each case sends one print request and lists what the served file must and must not contain.
    const struct {
        const char* name;
        std::function<void()> send;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"whole set",
         [&] {
             print.Set(out, "DEMO", set, {1, "P", "", ""}, params);
         },
         {"Rivers of the North", "Rivers and Their Towns", "Subject:"},
         {}},
        {"second entry",
         [&] {
             // The 2 is a position in the set, so the second record is printed and the first,
             // listed as absent, is not.
             print.SetEntry(out, "DEMO", std::vector<long>{2}, set, false, {2, "S", "", ""}, params);
         },
         {"Rivers and Their Towns. Oslo: Nordic House, 2009."},
         {"Rivers of the North."}},
        {"documents",
         [&] {
             // Here the number is a document number and no set is involved.
             print.Execute(out, "DEMO", std::vector<long>{1003}, {1, "P", "", ""}, params);
         },
         {"A Grammar of Stone"},
         {"Rivers"}},
    };
    for (const auto& c : cases) {
        c.send();
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.errorText;
        // The name is checked before it is used for the fetch, which could tell nothing useful
        // without one.
        ASSERT_FALSE(print.BadFileName()) << c.name;
        ASSERT_FALSE(print.ServerFileName().empty()) << c.name;
        const std::string text = ServedFile(print.ServerFileName());
        for (const std::string& want : c.present)
            EXPECT_NE(text.find(want), std::string::npos) << c.name << "\n" << text;
        // The underscore is needed because `not` is an operator word in C++.
        for (const std::string& not_ : c.absent)
            EXPECT_EQ(text.find(not_), std::string::npos) << c.name << "\n" << text;
    }
    // The demo sends no mail; it says so instead of claiming it did.
    print.Set(out, "DEMO", set, {1, "E", "reader@example.org", "Books"}, params);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_NE(out.errorText.find("no mail"), std::string::npos) << out.errorText;
}

TEST_F(DemoCatalogSetServicesTest, AScanJobIsMadeForAnItemAndShownFromItsRecord) {
    // The item as the sub-library items list gives it to the scan-job dialog.
    C1022Request items;
    ASSERT_TRUE(items.SetInput("DEMO", 1010, ""));
    items.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The record has exactly one item, so the first line is the one to take the key from.
    ASSERT_EQ(items.Items().size(), 1u);
    SubLibraryItemLine key;
    ParseSubLibraryItemLine(key, std::string(SkipLineFormat(items.Items()[0])).c_str());
    ASSERT_TRUE(key.flag39);
    EXPECT_EQ(key.number5, 1010);

    C1023Request& job = C1023Request::Instance();
    // These four values of the item line identify the item, and every New below passes them on
    // unchanged.
    job.ItemInfo(out, "DEMO", key.number5, key.number24, key.number33, key.text19);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(job.GetRecord().resultText.find("B1010"), std::string::npos) << job.GetRecord().resultText;
    // The result text is an HTML page, so the apostrophe of the title arrives as a character
    // reference.
    EXPECT_NE(job.GetRecord().resultText.find("The Cartographer&#39;s Daughter"), std::string::npos)
        << job.GetRecord().resultText;

    // Without a creator the name field is marked.
    job.GetRecord().creatorName = "";
    // The record stays with the shared request between calls. The object type is set once here and
    // still holds for the later calls, which change the creator alone.
    job.GetRecord().objectType = "MAP";
    job.New(out, "DEMO", key.number5, key.number24, key.number33, key.text19, false);
    EXPECT_EQ(out.status, kStatusField);
    EXPECT_EQ(out.errorNumber, 1);

    job.GetRecord().creatorName = "Marta <Silva>";
    job.New(out, "DEMO", key.number5, key.number24, key.number33, key.text19, false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // 0 means that no earlier job stood in the way and this one was made.
    EXPECT_EQ(job.GetRecord().existingScanJob, 0);
    // A second job for the record is made only when confirmed.
    job.New(out, "DEMO", key.number5, key.number24, key.number33, key.text19, false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The status is 0 although no job was made; a number in existingScanJob is what tells the
    // caller to ask. It is copied because the next call uses the same record.
    const long first = job.GetRecord().existingScanJob;
    EXPECT_GT(first, 0);
    job.New(out, "DEMO", key.number5, key.number24, key.number33, key.text19, true);
    ASSERT_EQ(out.status, 0) << out.errorText;

    // The record's full view links to its jobs; the job's page escapes what was typed.
    C1001Request full;
    ASSERT_TRUE(full.SetInput("DEMO", 1010, 1, "DEMO01"));
    full.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    std::vector<long> jobs;
    for (const std::string& line : full.Items())
        if (C1001Request::LinkKind(SkipLineFormat(line)) == kScjLink)
            jobs.push_back(C1001Request::LinkScanJob(SkipLineFormat(line)));
    // Five lines of requests lead to two jobs: the first one made and the confirmed one. The
    // refused and the unconfirmed call left none.
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs.front(), first);
    job.Get(out, "DEMO", 1010, first);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(job.GetRecord().resultText.find("Marta &lt;Silva&gt;"), std::string::npos)
        << job.GetRecord().resultText;
    // The type was sent as MAP and is shown as a readable name.
    EXPECT_NE(job.GetRecord().resultText.find("Map"), std::string::npos);
    job.Get(out, "DEMO", 1010, 9999);
    EXPECT_EQ(out.status, kStatusFailed);

    // Without the cataloguing function no job is made.
    DenyCatalogingToClerk();
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    // The call is confirmed, so the refusal comes from the missing function and not from the jobs
    // the record already has.
    job.New(out, "DEMO", key.number5, key.number24, key.number33, key.text19, true);
    EXPECT_NE(out.status, 0);
}

TEST_F(DemoCatalogSetServicesTest, RemoteItemsAreAnEmptyListThatSaysWhy) {
    C1027Request remote;
    ASSERT_TRUE(remote.SetInput("DEMO", 1002, "NORD"));
    remote.FetchPage(out, 1, 50);
    // The status is 0 for the empty list too, so the reason has to be read from the reply's text.
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(remote.Items().empty());
    EXPECT_NE(remote.Reply().text.find("no remote libraries"), std::string::npos) << remote.Reply().text;
}

}  // namespace
}  // namespace vorla::demo::test

// The item forms' small dialogs: the location and statistic texts by their parts as
// tables (bad texts read within bounds), the dialogs' own rules through the modal
// runner, the invoice line cut, and every dialog drawn in both reading directions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "forms/AListBox.h"
#include "items/ItemDialogs.h"
#include "murek/items/ItemViews.h"
#include "picklists/LocationListDlg.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/RecordFindServices.h"
#include "platform/win/TestInput.h"

namespace {

using namespace vorla::murek;
using vorla::test::ScriptedReply;
namespace win = vorla::win;
namespace t = vorla::win::testing;

TEST(LocationPartsTest, ATextIsReadByItsCodes) {
    // The parts stand in the order k, h, i, m, 2. Text before the first code and the unknown code
    // x are dropped, and h and j fill the same call number, so the later one wins. Trailing blanks
    // go, and long parts are cut: 26 letters leave 20 in the call number, 8 leave 5 in the source.
    // A code without text, or a bare "$$" at the end, gives an empty part.
    const struct {
        const char* text;
        LocationParts parts;
    } cases[] = {
        {"$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc", {"REF", "QA76.9", "B3", "v.2", "lcc"}},
        {"QA76.9 B3", {}},
        {"", {}},
        {"before$$hQA$$xDROPPED$$iB3", {"", "QA", "B3", "", ""}},
        {"$$hFIRST$$jSECOND", {"", "SECOND", "", "", ""}},
        {"$$kREF   $$h", {"REF", "", "", "", ""}},
        {"$$", {}},
        {"$$h$$", {}},
        {"$$hABCDEFGHIJKLMNOPQRSTUVWXYZ$$2ABCDEFGH", {"", "ABCDEFGHIJKLMNOPQRST", "", "", "ABCDE"}},
    };
    for (const auto& c : cases) {
        const LocationParts p = ParseLocation(c.text);
        EXPECT_EQ(p.prefix, c.parts.prefix) << c.text;
        EXPECT_EQ(p.callNumber, c.parts.callNumber) << c.text;
        EXPECT_EQ(p.itemPart, c.parts.itemPart) << c.text;
        EXPECT_EQ(p.suffix, c.parts.suffix) << c.text;
        EXPECT_EQ(p.source, c.parts.source) << c.text;
    }
}

// The parts do not remember which letter the call number was read from. Building takes it from the
// type: 4 gives j, 5 gives l, and 0 or an empty type gives h.
TEST(LocationPartsTest, TheCallNumberCodeFollowsTheType) {
    const LocationParts parts = ParseLocation("$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc");
    const struct {
        const char* type;
        const char* text;
    } cases[] = {{"4", "$$kREF$$jQA76.9$$iB3$$mv.2$$2lcc"},
                 {"5", "$$kREF$$lQA76.9$$iB3$$mv.2$$2lcc"},
                 {"0", "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc"},
                 {"", "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc"}};
    for (const auto& c : cases) EXPECT_EQ(BuildLocation(parts, c.type), c.text) << c.type;
    EXPECT_EQ(BuildLocation({}, "4"), "");
    // Parsing and building is not a lossless round trip: the unknown code x is gone afterwards,
    // and empty parts write no code at all.
    EXPECT_EQ(BuildLocation(ParseLocation("$$hQA$$xDROPPED$$iB3"), "0"), "$$hQA$$iB3");
}

TEST(Location2PartsTest, TwoItemPartsAndTheYear) {
    // The first i fills itemPart1 and the second itemPart2, while a third is ignored. In the row
    // with $$92001 the only i lands in itemPart2, because a year is present and the second item
    // part is the chronology the year belongs to.
    const struct {
        const char* text;
        Location2Parts parts;
    } cases[] = {
        {"$$kREF$$hQA76$$iB3$$i98", {"REF", "QA76", "B3", "98", "", ""}},
        {"$$hQA76$$iB3$$92001", {"", "QA76", "", "B3", "", ""}},
        {"$$hQA76$$iB3$$i98$$iEXTRA$$mS$$2src", {"", "QA76", "B3", "98", "S", "src"}},
        {"no codes", {}},
        {"$$i", {}},
    };
    for (const auto& c : cases) {
        const Location2Parts p = ParseLocation2(c.text);
        EXPECT_EQ(p.prefix, c.parts.prefix) << c.text;
        EXPECT_EQ(p.callNumber, c.parts.callNumber) << c.text;
        EXPECT_EQ(p.itemPart1, c.parts.itemPart1) << c.text;
        EXPECT_EQ(p.itemPart2, c.parts.itemPart2) << c.text;
        EXPECT_EQ(p.suffix, c.parts.suffix) << c.text;
        EXPECT_EQ(p.source, c.parts.source) << c.text;
    }
    const Location2Parts parts = ParseLocation2("$$kREF$$hQA76$$iB3$$i98");
    // The year is not part of what BuildLocation2 returns; the caller appends it. For chronology
    // 98 that adds $$91998 after $$i98.
    EXPECT_EQ(BuildLocation2(parts, "1", false) + AppendYear(parts.itemPart2), "$$kREF$$hQA76$$iB3$$i98$$91998");
    // The last argument leaves the second item part out, so $$i98 is missing here, and type 4
    // turns h into j.
    EXPECT_EQ(BuildLocation2(parts, "4", true), "$$kREF$$jQA76$$iB3");
    // A part far longer than the field is cut.
    EXPECT_EQ(ParseLocation2("$$h" + std::string(300, 'Q')).callNumber, std::string(80, 'Q'));
}

TEST(Location2PartsTest, TheYearOfAChronologyNumber) {
    // Only the leading digits count. Two digits get 19 in front, so 98 gives 1998; the three
    // digits 005 give 2005; four are taken as they stand, so 1998-99 gives 1998. With fewer than
    // two leading digits, as in 7a, a98 or 9, no year is written at all, not even its code.
    const struct {
        const char* chronology;
        const char* year;
    } cases[] = {{"98", "$$91998"}, {"98 v.1", "$$91998"}, {"005", "$$92005"}, {"2005", "$$92005"},
                 {"1998-99", "$$91998"}, {"7a", ""}, {"", ""}, {"a98", ""}, {"9", ""}};
    for (const auto& c : cases) EXPECT_EQ(AppendYear(c.chronology), c.year) << c.chronology;
}

TEST(StatisticPartsTest, FourPartsAroundTheDelimiter) {
    // The parts hold at most 2, 1, 1 and 3 characters, and what exceeds a part is skipped up to
    // the next delimiter: ABCDE-FG-HI-JKLMN gives AB, F, H, JKL. The fourth part takes the rest of
    // the text, so a further delimiter stays in it, as in X-Y. Missing parts are empty.
    const struct {
        const char* text;
        char delimiter;
        std::array<std::string, 4> parts;
    } cases[] = {
        {"AB--C-XYZ", '-', {"AB", "", "C", "XYZ"}},
        {"---", '-', {"", "", "", ""}},
        {"AB", '-', {"AB", "", "", ""}},
        {"AB-C", '-', {"AB", "C", "", ""}},
        {"A-B-C-X-Y", '-', {"A", "B", "C", "X-Y"}},
        {"ABCDE-FG-HI-JKLMN", '-', {"AB", "F", "H", "JKL"}},
        {"AB1C1D1XYZ", '1', {"AB", "C", "D", "XYZ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseStatistic(c.text, c.delimiter), c.parts) << c.text;
    // Building writes all three delimiters even around empty parts, so each part keeps its place
    // when the text is parsed again. It cuts to the same widths as parsing.
    EXPECT_EQ(BuildStatistic({"AB", "", "C", "XYZ"}, '-'), "AB--C-XYZ");
    EXPECT_EQ(BuildStatistic({"", "", "", ""}, '-'), "---");
    EXPECT_EQ(BuildStatistic({"ABCD", "EF", "GH", "IJKLM"}, '-'), "AB-E-G-IJK");
}

TEST(InvoiceLineTest, KeyAndNoteAreCutAtTheirFields) {
    // The key field is 40 characters wide and padded with blanks, so the note starts at position
    // 40 whatever the key's real length. Here 38 letters and 2 blanks come back as a key of 38.
    const std::string key40 = std::string(38, 'K') + "  ";
    // A text shorter than the key field is all key and leaves the note empty. A note of 250
    // characters is cut to 200.
    const struct {
        std::string text;
        std::string key, note;
    } cases[] = {
        {"INV-1 ", "INV-1", ""},
        {"", "", ""},
        {key40 + "note", std::string(38, 'K'), "note"},
        {std::string(40, 'K') + std::string(250, 'N'), std::string(40, 'K'), std::string(200, 'N')},
    };
    for (const auto& c : cases) {
        std::string key, note;
        SplitInvoiceLine(c.text, key, note);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(note, c.note);
    }
}

// The tests of the parts above need no window. Those from here on open dialogs and so need the
// started frame.
class ItemDialogsTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        RegisterMurekProgram();
        RegisterItemViews();
    }
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
};

TEST_F(ItemDialogsTest, TheLocationFormGivesBackItsParts) {
    std::string location = "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(Form852Dialog::kCallNumber)->Text(), "QA76.9");
        EXPECT_TRUE(d.Item(Form852Dialog::kOk)->IsEnabled());
        // Ok depends on the call number alone: the prefix, item part and suffix are still filled
        // when it goes grey. The state is read straight after SetText, so the dialog has to react
        // to the change within that call.
        d.Item(Form852Dialog::kCallNumber)->SetText("");
        EXPECT_FALSE(d.Item(Form852Dialog::kOk)->IsEnabled());
        d.Item(Form852Dialog::kCallNumber)->SetText("QA76.9");
        d.SendCommand(Form852Dialog::kOk, 0, d.Item(Form852Dialog::kOk));
    });
    EXPECT_EQ(Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "4", location).DoModal(), win::cmd::Ok);
    // Only the call number's letter differs from the text passed in, h becoming j, because the
    // type given to the dialog is 4.
    EXPECT_EQ(location, "$$kREF$$jQA76.9$$iB3$$mv.2$$2lcc");
    // Cancel leaves the text alone.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    std::string kept = "$$hQA";
    Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "0", kept).DoModal();
    EXPECT_EQ(kept, "$$hQA");
}

// Browse hands the location list the built text without its blanks and takes the chosen
// location apart again; the dialog stays open.
TEST_F(ItemDialogsTest, BrowseSendsTheBuiltTextWithoutBlanks) {
    Reply<vorla::requests::C0142Record>("START", [](vorla::requests::C0142Record& r) {
        char head[32];
        std::snprintf(head, sizeof head, "%09d%06d", 7, 1);
        // The key follows the shown text in the same entry. It has 15 digits, a 30 character
        // field, one character and the 80 character location text, 126 in all; the list later
        // hands the location back from here.
        const std::string key = std::string(head) + vorla::test::Padded("BC7", 30) + "0" +
                                vorla::test::Padded("$$hQA99$$iC1", 80);
        r.entries = vorla::test::Entries({"001L0021100L01C01Location", "001L0021100L01C01Location" + key});
        r.entryCount = 2;
        r.more = "N";
    });
    std::string location = "$$kREF";
    bool open = false;
    std::string shown;
    // Two handlers are queued and they nest. Browse opens the location list while this one is
    // still inside SendCommand, so the second handler runs and ends before the next line here goes
    // on.
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(Form852Dialog::kCallNumber)->SetText("QA 76.9 B3");
        d.SendCommand(Form852Dialog::kBrowse, 0, d.Item(Form852Dialog::kBrowse));
        // The state and the texts are taken before EndDialog, as the dialog is gone by the time
        // they are checked.
        open = d.IsWindow() && !d.IsEnded();
        shown = d.Item(Form852Dialog::kCallNumber)->Text() + "|" + d.Item(Form852Dialog::kItemPart)->Text() + "|" +
                d.Item(Form852Dialog::kPrefix)->Text();
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) {
        dynamic_cast<::AListBox*>(d.Item(::kLocationList))->SetCurSel(0);
        d.SendCommand(::kLocationSelect, 0, d.Item(::kLocationSelect));
    });
    Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "0", location).DoModal();
    const auto sent = SentLast<vorla::requests::C0142Record>("C0142");
    // The typed "QA 76.9 B3" loses its blanks only in the start text of the request, which begins
    // with a 0 followed by the built location.
    EXPECT_EQ(sent->start, "0$$kREF$$hQA76.9B3");
    EXPECT_TRUE(open);
    // The chosen location replaces all parts. It has no k, so the prefix REF is emptied and not
    // kept.
    EXPECT_EQ(shown, "QA99|C1|");
    // Browse changes only the fields. The caller's text would be written on Ok, and this dialog
    // was cancelled.
    EXPECT_EQ(location, "$$kREF");
}

// The other forms' mode 5 picker: the current location in, the built one out.
TEST_F(ItemDialogsTest, TheLocationRunnerOfTheOtherForms) {
    std::string location = "$$hQA76";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(Form852Dialog::kCallNumber)->Text(), "QA76");
        d.Item(Form852Dialog::kItemPart)->SetText("B3");
        d.SendCommand(Form852Dialog::kOk, 0, d.Item(Form852Dialog::kOk));
    });
    // The runner turns the dialog's end into true for Ok and false for Cancel. Type 5 gives the
    // call number the letter l.
    EXPECT_TRUE(RunForm852(frame_.get(), "LIB01", "MAIN", '2', "5", location));
    EXPECT_EQ(location, "$$lQA76$$iB3");
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    // The cancelled second run must leave the text of the first run as it was, l included.
    EXPECT_FALSE(RunForm852(frame_.get(), "LIB01", "MAIN", '1', "5", location));
    EXPECT_EQ(location, "$$lQA76$$iB3");
}

TEST_F(ItemDialogsTest, TheStatisticFormJoinsItsPartsWithTheDelimiter) {
    // The delimiter comes from this setting, so the file has to be written before the dialog is
    // made.
    WriteCommon("vorlacom.ini", "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
                                "[ExpandField]\nItemStatisticDelimiter=-\n");
    std::string statistic = "AB-Q-C-XYZ";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(ItemStatisticFormDialog::kPart2)->Text(), "Q");
        d.Item(ItemStatisticFormDialog::kPart2)->SetText("");
        d.SendCommand(ItemStatisticFormDialog::kOk, 0, d.Item(ItemStatisticFormDialog::kOk));
    });
    EXPECT_EQ(ItemStatisticFormDialog(frame_.get(), "LIB01", statistic).DoModal(), win::cmd::Ok);
    // The emptied second part keeps its delimiter. Without it C would move up and be read as the
    // second part.
    EXPECT_EQ(statistic, "AB--C-XYZ");
    // Ok waits for a part.
    std::string empty;
    script_->OnDialog([](win::Dialog& d) {
        for (int id : {ItemStatisticFormDialog::kPart1, ItemStatisticFormDialog::kPart2,
                       ItemStatisticFormDialog::kPart3, ItemStatisticFormDialog::kPart4})
            EXPECT_EQ(d.Item(id)->Text(), "");
        // With all four parts empty the built text would be just "---", so Ok stays disabled until
        // a part is filled.
        EXPECT_FALSE(d.Item(ItemStatisticFormDialog::kOk)->IsEnabled());
        d.EndDialog(win::cmd::Cancel);
    });
    ItemStatisticFormDialog(frame_.get(), "LIB01", empty).DoModal();
    EXPECT_EQ(empty, "");
}

TEST_F(ItemDialogsTest, TheFilterDialogWithoutTextsEndsAtOnce) {
    // No handler is queued yet, so this call has to come back by itself with Cancel. The check at
    // the end that the script is used up covers only the second dialog.
    EXPECT_EQ(YearSubLibFilterDialog(frame_.get(), "LIB01", nullptr, nullptr).DoModal(), win::cmd::Cancel);
    std::string year = "2005", subLibraries = "MAIN ";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(YearSubLibFilterDialog::kYear)->Text(), "2005");
        d.Item(YearSubLibFilterDialog::kYear)->SetText("2006");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    // The texts go in as pointers, sub-libraries first and year second, and Ok writes the edited
    // year back through its pointer.
    EXPECT_EQ(YearSubLibFilterDialog(frame_.get(), "LIB01", &subLibraries, &year).DoModal(), win::cmd::Ok);
    EXPECT_EQ(year, "2006");
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ItemDialogsTest, TheInvoicesOfAnOrderArePagedAndTheChosenOneIsCut) {
    const std::string key(40, 'K');
    const std::string note(210, 'N');
    // The number is the length of the visible part: 5 for "shown" plus 13 for the four digits and
    // "100L01C01", so 0018. The text after it lies beyond that length and is carried along without
    // being displayed.
    auto line = [](const std::string& text) {
        char length[8];
        std::snprintf(length, sizeof length, "%04d", 5 + 13);
        return std::string("001L") + length + "100L01C01" + "shown" + text;
    };
    // Replies are queued because the two pages differ. The Y in more makes the dialog fetch the
    // next page, and the N in the second reply ends the reading.
    server_->QueueReply("C0159", "", ScriptedReply::FromRecord([&] {
                            C0159Record r;
                            r.Clear();
                            r.more = "Y";
                            r.entries = vorla::test::Entries({line(""), line("INV-1")});
                            r.entryCount = 2;
                            // Pack has to come after the fields are set and before Image is taken,
                            // since the reply is made from the packed image.
                            r.Pack();
                            return r.Image();
                        }()));
    server_->QueueReply("C0159", "", ScriptedReply::FromRecord([&] {
                            C0159Record r;
                            r.Clear();
                            r.more = "N";
                            r.entries = vorla::test::Entries({line(""), line(key + note)});
                            r.entryCount = 2;
                            r.Pack();
                            return r.Image();
                        }()));
    std::string invoiceKey, invoiceNote;
    script_->OnDialog([](win::Dialog& d) {
        auto* list = dynamic_cast<AListBox*>(d.Item(OrderInvoiceListDialog::kList));
        ASSERT_NE(list, nullptr);
        // Both pages begin with a heading entry, so four entries give two lines. Index 1 is then
        // the invoice from the second page.
        EXPECT_EQ(list->LineCount(), 2);
        list->SetCurSel(1);
        d.SendCommand(OrderInvoiceListDialog::kSelect, 0, d.Item(OrderInvoiceListDialog::kSelect));
    });
    EXPECT_EQ(RunOrderInvoiceListDialog(frame_.get(), "LIB01", 12, 0, "ORD-12", invoiceKey, invoiceNote),
              win::cmd::Ok);
    EXPECT_EQ(invoiceKey, key);
    // The note was sent with 210 characters and comes back cut to the 200 of its field, while the
    // key fills its 40 exactly.
    EXPECT_EQ(invoiceNote, std::string(200, 'N'));
    // A failed first page shows its error and no dialog.
    Status("C0159", "", 10);
    script_->AnswerMessageBox(win::cmd::Ok);
    // Without a first page the function returns 2 after the error message.
    EXPECT_EQ(RunOrderInvoiceListDialog(frame_.get(), "LIB01", 12, 0, "ORD-12", invoiceKey, invoiceNote), 2);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ItemDialogsTest, TheSecondLocationFormAsksTheServerOnlyForAnEmptyLocation) {
    // GET-DEF supplies a default location. It is asked for only when the text passed in is empty,
    // and its second code replaces the caller's type.
    Reply<C0915Record>("GET-DEF", [](C0915Record& r) {
        r.callNumber = "QA76";
        r.itemPart1 = "B3";
        r.itemPart2 = "05";
        r.secondCode = "4";
    });
    std::string type = "1", location;
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(Form852_2Dialog::kCallNumber)->Text(), "QA76");
        EXPECT_EQ(d.Item(Form852_2Dialog::kChronology)->Text(), "05");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    EXPECT_EQ(Form852_2Dialog(frame_.get(), "LIB01", "MAIN", "1", type, location, 12, false).DoModal(), win::cmd::Ok);
    EXPECT_EQ(type, "4");
    // The letter j follows from the type 4 just received. The chronology 05 has two digits, so the
    // appended year is 1905.
    EXPECT_EQ(location, "$$jQA76$$iB3$$i05$$91905");
    EXPECT_EQ(CountSent("C0915"), 1);

    // A location of its own: no call; the classification part empties the chronology,
    // the prefix both item parts, and OK waits for a classification part.
    std::string given = "$$kREF$$hQA76$$iB3$$i98";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(Form852_2Dialog::kChronology)->Text(), "98");
        // The order of the edits matters: the call number empties only the chronology, so B3 is
        // still there to show that the prefix is what empties it.
        d.Item(Form852_2Dialog::kCallNumber)->SetText("QA77");
        EXPECT_EQ(d.Item(Form852_2Dialog::kChronology)->Text(), "");
        EXPECT_EQ(d.Item(Form852_2Dialog::kAuthor)->Text(), "B3");
        d.Item(Form852_2Dialog::kPrefix)->SetText("RES");
        EXPECT_EQ(d.Item(Form852_2Dialog::kAuthor)->Text(), "");
        d.Item(Form852_2Dialog::kCallNumber)->SetText("");
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(Form852_2Dialog(frame_.get(), "LIB01", "MAIN", "1", type, given, 12, false).DoModal(),
              win::cmd::Cancel);
    EXPECT_EQ(given, "$$kREF$$hQA76$$iB3$$i98");
    // The count runs over the whole test, so a total still at 1 shows that the second dialog made
    // no call.
    EXPECT_EQ(CountSent("C0915"), 1);
}

TEST_F(ItemDialogsTest, APickedCodeAsksForTheItemPartWithTheTag) {
    // One reply serves both picks. Which of its two item parts is used depends on the field the
    // code was picked for.
    Reply<C0915Record>("GET", [](C0915Record& r) {
        r.itemPart1 = "B3x";
        r.itemPart2 = "26 Q";
    });
    std::string type = "1", location = "$$hQA76";
    script_->OnDialog([](win::Dialog& d) {
        // The cast holds because this test runs no other dialog than a Form852_2Dialog.
        auto& form = static_cast<Form852_2Dialog&>(d);
        // The tag is picked first so that the later requests can carry it. It is cut to five
        // characters, TAGCODE becoming TAGCO.
        EXPECT_TRUE(form.OnCodePicked(Form852_2Dialog::kAuthor, Form852_2Dialog::kTag, "TAGCODE"));
        EXPECT_EQ(form.Tag(), "TAGCO");
        // The picked code does not go into the field itself. It is sent to the server, and the
        // item part from the reply is shown: B3 comes back as B3x.
        EXPECT_TRUE(form.OnCodePicked(Form852_2Dialog::kAuthor, 6071, "B3"));
        EXPECT_EQ(d.Item(Form852_2Dialog::kAuthor)->Text(), "B3x");
        EXPECT_TRUE(form.OnCodePicked(Form852_2Dialog::kChronology, 6071, "Q"));
        EXPECT_EQ(d.Item(Form852_2Dialog::kChronology)->Text(), "26 Q");
        d.EndDialog(win::cmd::Cancel);
    });
    Form852_2Dialog(frame_.get(), "LIB01", "MAIN", "2", type, location, 12, false).DoModal();
    // The last request is the one for the chronology, so it holds the picked Q and still the tag
    // from the first pick.
    const auto sent = SentLast<C0915Record>("C0915");
    EXPECT_EQ(sent->header.subFunction, "GET");
    EXPECT_EQ(sent->pickedText, "Q");
    EXPECT_EQ(sent->tagCode, "TAGCO");
    EXPECT_EQ(sent->firstCode, "2");
}

TEST_F(ItemDialogsTest, TheDialogsInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // This reply is set once and serves the invoice list in both passes. The lengths count 13 for
    // an empty text and 23 for the ten characters of the padded INV-1.
    Reply<C0159Record>("", [](C0159Record& r) {
        r.more = "N";
        r.entries = vorla::test::Entries({"001L0013100L01C01", "001L0023100L01C01INV-1     "});
        r.entryCount = 2;
    });
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // This only queues a handler for the next dialog, so each call must stand directly before
        // the dialog it names. The name is captured by value because the handler runs after the
        // call has returned.
        auto snap = [&](const char* name) {
            script_->OnDialog([&, name](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(
                    d, (out / (std::string("murek-") + name + "-" + direction + ".png")).string()));
                d.EndDialog(win::cmd::Cancel);
            });
        };
        std::string location = "$$kREF$$hQA76.9$$iB3$$mv.2$$2lcc", statistic = "AB1C1D1XYZ";
        std::string year = "2005", subLibraries, key, note;
        snap("form852");
        Form852Dialog(frame_.get(), "LIB01", "MAIN", "1", "0", location).DoModal();
        snap("itemstatistic");
        ItemStatisticFormDialog(frame_.get(), "LIB01", statistic).DoModal();
        snap("yearsublibfilter");
        // The sub-library text is empty but its pointer is not null. With null pointers the dialog
        // would end at once and leave the queued handler to the next dialog, under the wrong name.
        YearSubLibFilterDialog(frame_.get(), "LIB01", &subLibraries, &year).DoModal();
        snap("completedvol");
        CompletedVolDialog(frame_.get(), "LIB01", 12).DoModal();
        std::string type = "1", location2 = "$$kREF$$hQA76$$iB3$$i98";
        snap("form852-2");
        // The location is filled, so the form opens without asking the server for a default.
        Form852_2Dialog(frame_.get(), "LIB01", "MAIN", "1", type, location2, 12, false).DoModal();
        snap("orderinvoicelist");
        RunOrderInvoiceListDialog(frame_.get(), "LIB01", 12, 0, "ORD-12", key, note);
    }
}

}  // namespace

// The items-set dialog headless against the stand-in server and its file service:
// the set listed from C0917 and read from its XML file, items edited in the item
// form, Send uploading only the edited items, Delete taking lines out of the set
// (C0916), the result file, Cancel, and the dialog in both reading directions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/records/itemsset/ItemsSet.h"
#include "catalog/records/itemsset/ItemsSetExpand.h"
#include "catalog/records/itemsset/ItemsSetForms.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ABaseFormDlg.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/VorlaEdit.h"
#include "items/ItemDialogs.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/Message.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "platform/xml/XmlDocument.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "tests/catalog/CatalogStandInFixture.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;
namespace v = item_value;
using murek::C0916Record;
using requests::C0151Record;
using vorla::test::ScriptedReply;

// One item as a test describes it. Line and Xml both build from it, so the list line and the file
// record carry the same document number and sequence, which is what ties them together. The text
// in `more` goes inside the z30 element as raw markup.
struct SetItem {
    long doc;
    long seq;
    std::string barcode;
    std::string more;  // further elements
};

// Pads with zeros on the left: Digits(101, 9) gives "000000101". The width is a minimum, so a
// longer number is written in full and not cut, and the fields after it would then shift.
std::string Digits(long value, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

// Builds the list line of one item. The four-digit number is the text length plus 13 and leaves
// out the 15 key digits at the end: "item B1" has 7 characters, so B1 of the six-item set becomes
// 001L0020100L01C01item B1000000101000010. The key is nine digits of document number and six of
// sequence.
std::string Line(const SetItem& i) {
    const std::string text = "item " + i.barcode;
    return "001L" + Digits(static_cast<long>(text.size()) + 13, 4) + "100L01C01" + text + Digits(i.doc, 9) +
           Digits(i.seq, 6);
}

// Writes one record per item in the order of the list, so item n of the file belongs to line n.
// Values are put in without escaping, so a barcode with < or & would break the file; markup is
// meant to come in through `more`.
std::string Xml(const std::vector<SetItem>& items) {
    std::string xml = "<?xml version=\"1.0\"?><set>";
    for (const SetItem& i : items)
        xml += "<record><z30><z30-doc-number>" + Digits(i.doc, 9) + "</z30-doc-number><z30-item-sequence>" +
               Digits(i.seq, 6) + "</z30-item-sequence><z30-barcode>" + i.barcode +
               "</z30-barcode><z30-description>about " + i.barcode + "</z30-description>" + i.more +
               "</z30></record>";
    return xml + "</set>";
}

// The accepted form is three groups of exactly three digits, each at most 255, parted by commas.
// Each damaged row breaks one of these rules: 256 is out of range, "12" has two digits, then
// letters, semicolons, no text at all, and a fourth digit in the last group. All of them fall back
// to blue.
TEST(ItemsSetTitleColourTest, ADamagedValueGivesTheDefault) {
    const std::uint32_t blue = win::Rgb(0, 0, 255);
    struct Case {
        const char* value;
        std::uint32_t colour;
    } cases[] = {{"000,000,255", blue},          {"255,000,000", win::Rgb(255, 0, 0)}, {"010,020,030", win::Rgb(10, 20, 30)},
                 {"256,000,000", blue},          {"12,000,000", blue},                 {"abc,def,ghi", blue},
                 {"000;000;255", blue},          {"", blue},                           {"000,000,2555", blue}};
    for (const auto& c : cases) EXPECT_EQ(ItemsSetTitleColour(c.value), c.colour) << c.value;
}

// Joins three parts for the tests below: the scripted record replies, the file service on the same
// server, and a script that works the modal dialogs. A test calls Serve first, then Run, and
// checks what was sent or uploaded once Run has returned.
class ItemsSetFormTest : public CatalogStandInFixture {
  protected:
    void SetUp() override {
        CatalogStandInFixture::SetUp();
        server.SetRawHandler(files.Handler());
        RegisterItemsSetForms();
        // Send asks for this path before it uploads, so the tests look for the uploaded file under
        // the same name. The two empty replies below let PUT-XML and DELETE succeed; a test that
        // needs another outcome sets its own reply after SetUp.
        Reply<C0917Record>("GET-PATH", [](C0917Record& r) { r.serverFile = "upload/set1.xml"; });
        Reply<C0917Record>("PUT-XML", [](C0917Record&) {});
        Reply<C0916Record>("DELETE", [](C0916Record&) {});
    }
    void TearDown() override {
        // The forms maker is static and would outlive the test, so it is cleared before the base
        // fixture is taken down.
        ItemsSetDialog::SetFormsMaker(nullptr);
        CatalogStandInFixture::TearDown();
    }
    // The set on the server: its lines page by page, its XML file, line `selected` chosen.
    void Serve(const std::vector<SetItem>& items, long selected = 1, std::string xml = {}, long status = 0) {
        // The reply names the file and the next step serves it under the same name. The two must
        // agree, or the dialog would ask the file service for a file it does not have.
        Reply<C0917Record>("GET-XML", [](C0917Record& r) {
            r.setTitle = "Shelf 4";
            r.serverFile = "sets/set1.xml";
        });
        // A test that passes its own XML changes the file only. The list lines still come from
        // `items`, so the two sources can be made to disagree.
        files.ServeFile("sets/set1.xml", xml.empty() ? Xml(items) : xml);
        // The items, the selected line and the status are captured by value, because the maker
        // runs when the dialog asks for a page, after Serve has returned.
        server.SetReplyMaker("C0917", "GET-LIST", [items, selected, status](const std::string& request) {
            C0917Record asked;
            asked.SetImage(request);
            asked.Unpack();
            C0917Record r;
            r.Clear();
            const long total = static_cast<long>(items.size());
            // Positions count from 1. A request that leaves the position at 0 gets the first page,
            // and one without a line count gets 50 lines.
            const long first = std::max<long>(1, asked.firstPosition);
            const long count = asked.lineCount > 0 ? asked.lineCount : 50;
            // A page begins with a format line that has no text and no key. It is not counted in
            // `n`, so lineCount reports item lines only.
            std::vector<std::string> lines{"001L0013100L01C01"};
            long n = 0;
            // With 120 items and a request for 50 lines from position 101, the loop stops at the
            // total and returns 20 lines. A position past the end returns the format line alone
            // with a count of 0.
            for (long i = first; i <= total && n < count; ++i, ++n) lines.push_back(Line(items[static_cast<std::size_t>(i - 1)]));
            r.data = vorla::test::Entries(lines);
            r.firstPosition = first;
            r.lineCount = n;
            // The total is the size of the whole set and not of the page, which lets the list show
            // 120 lines while only part of them has been fetched.
            r.total = total;
            r.selectedLine = selected;
            r.header.returnStatus = status;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // Six items of record 101 with sequences 10 to 60 and barcodes B1 to B6. List line n, counted
    // from 0, therefore has sequence (n + 1) * 10 and barcode B(n + 1).
    static std::vector<SetItem> Six() {
        std::vector<SetItem> items;
        for (long i = 1; i <= 6; ++i) items.push_back({101, i * 10, "B" + std::to_string(i), ""});
        return items;
    }
    // Runs the dialog; `act` works on the two forms, then the dialog is closed unless it closed.
    void Run(const std::function<void(ItemsSet&, ItemsSetExpand&, win::Dialog&)>& act) {
        // The handler has to be in place before the dialog opens, since RunItemsSetDialog is modal
        // and returns only after the dialog has ended. The handler runs inside that call, which is
        // why the local variables of a test can be captured by reference.
        script->OnDialog([&](win::Dialog& d) {
            auto& host = dynamic_cast<ItemsSetDialog&>(d);
            auto* set = dynamic_cast<ItemsSet*>(host.FirstView());
            auto* item = dynamic_cast<ItemsSetExpand*>(host.SecondView());
            ASSERT_NE(set, nullptr);
            ASSERT_NE(item, nullptr);
            act(*set, *item, d);
            // Waiting messages are handled before the check, so that a close the dialog has
            // already started takes effect first. The dialog is then ended here only if it is
            // still open, or the modal call would not return.
            win::PumpWaitingMessages();
            if (d.IsWindow() && !d.IsEnded())
                d.EndDialog(win::cmd::Cancel);
        });
        RunItemsSetDialog(nullptr, "LIB01");
    }
    static void Type(ItemsSetExpand& item, int id, const std::string& text) {
        win::Window* w = item.Child(id);
        ASSERT_NE(w, nullptr);
        w->SetText(text);
    }
    // A failed ASSERT in this helper, as in Type, leaves the helper only. The test is marked as
    // failed but goes on with its next step.
    static void Click(ABaseFormView& form, int id) {
        win::Window* w = form.Child(id);
        ASSERT_NE(w, nullptr);
        win::testing::Click(*w);
    }
    // Lines count from 0 here, unlike the positions in the server records. The old selection is
    // dropped first (-1 stands for all lines), and the handler is called once after the whole
    // selection stands, so the set sees a single change. That change is also what stores the item
    // shown before.
    static void Select(ItemsSet& set, std::vector<int> lines) {
        AListBox& list = set.List();
        list.SetSel(-1, false);
        for (int line : lines) list.SetSel(line, true);
        set.OnSelChange();
    }
    // Returns null when nothing was uploaded, so a test must check the pointer before it reads
    // elements from it.
    std::unique_ptr<xml::XmlDocument> Uploaded() {
        const std::string bytes = files.Uploaded("upload/set1.xml");
        return bytes.empty() ? nullptr : xml::XmlDocument::Parse(bytes);
    }
    // Gives the texts of the message boxes in the order they came up. Tests use the count as well,
    // to show that a step asked or warned exactly once.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& b : script->MessageBoxes()) out.push_back(b.text);
        return out;
    }

    vorla::wire::StandInFiles files;
    win::ScopedModalScript script;
};

TEST_F(ItemsSetFormTest, TheSetOpensOnTheLineTheReplyNames) {
    Serve(Six(), 3);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog& d) {
        EXPECT_EQ(set.List().LineCount(), 6);
        EXPECT_EQ(set.List().GetSelItems(), std::vector<int>{2});
        EXPECT_EQ(set.CurrentItems().size(), 6u);
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B3");
        EXPECT_EQ(item.ShownLine(), 2);
        EXPECT_EQ(set.Child(ItemsSet::kTitle)->Text(), "Shelf 4");
        // The dialog title carries the record number in its nine-digit form.
        EXPECT_NE(d.Text().find("000000101"), std::string::npos) << d.Text();
        // Two lines: Send and Delete usable, the item form cleared.
        Select(set, {1, 2});
        EXPECT_TRUE(set.IsEnabledControl(ItemsSet::kSend));
        EXPECT_TRUE(set.IsEnabledControl(ItemsSet::kDelete));
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "");
    });
    // Any dialog the script was not prepared for is recorded as unexpected, so an empty list shows
    // that nothing else came up.
    EXPECT_TRUE(script->Unexpected().empty());
}

// A first page answered 91 or 92 is a page like 0: the set is listed, not refused.
TEST_F(ItemsSetFormTest, AFirstPageOfEveryDeliveredStatusListsTheSet) {
    for (long status : {0L, 91L, 92L}) {
        Serve(Six(), 2, {}, status);
        // The expectations sit in a callback that runs only if the dialog opens. Without this flag
        // a refused set would skip them all and the test would still pass.
        bool ran = false;
        Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
            ran = true;
            EXPECT_EQ(set.List().LineCount(), 6) << status;
            EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B2") << status;
        });
        EXPECT_TRUE(ran) << status;
        EXPECT_TRUE(Boxes().empty()) << status;
    }
}

// For a set of six the valid lines are 1 to 6, so 0 and 7 are the nearest values outside the
// range. With no line selected Delete must be disabled, as it would have nothing to act on.
TEST_F(ItemsSetFormTest, ALineZeroOrPastTheEndSelectsNothing) {
    for (long selected : {0L, 7L}) {
        Serve(Six(), selected);
        Run([&](ItemsSet& set, ItemsSetExpand&, win::Dialog&) {
            EXPECT_TRUE(set.List().GetSelItems().empty()) << selected;
            EXPECT_FALSE(set.IsEnabledControl(ItemsSet::kDelete));
        });
    }
}

TEST_F(ItemsSetFormTest, SendUploadsOnlyTheEditedItems) {
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        // The characters < and & have a meaning in XML. Reading the same text back from the
        // uploaded file below shows that they were escaped on the way out.
        Type(item, ItemsSetExpand::kDescription, "new <text> & more");
        EXPECT_EQ(item.Child(ItemsSetExpand::kTwinDescription)->Text(), "new <text> & more");  // the mirror
        Select(set, {3});
        EXPECT_EQ(set.CurrentItems()[0].changed, 1);
        Type(item, ItemsSetExpand::kBarcode, "B4-NEW");
        Click(set, ItemsSet::kSend);  // the shown item is stored first
    });
    auto doc = Uploaded();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ElementTexts("z30-item-sequence"), (std::vector<std::string>{"000010", "000040"}));
    EXPECT_EQ(doc->ElementTexts("z30-description")[0], "new <text> & more");
    EXPECT_EQ(doc->ElementTexts("z30-barcode")[1], "B4-NEW");
    EXPECT_EQ(SentOf<C0917Record>("C0917", "PUT-XML").at(0)->serverFile, "upload/set1.xml");
    // The set was read again after the upload.
    EXPECT_EQ(SentOf<C0917Record>("C0917", "GET-XML").size(), 2u);
}

// After Send the set is read again: the item the form showed belonged to the old
// document and is not handed back into the new one, so a second Send has nothing to
// upload.
TEST_F(ItemsSetFormTest, TheShownItemIsNotWrittenBackIntoTheSetReadAgainAfterSend) {
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        Select(set, {3});
        Type(item, ItemsSetExpand::kBarcode, "B4-NEW");
        Click(set, ItemsSet::kSend);
        // These are ASSERTs because the steps below make sense only after one complete Send: one
        // upload reported, and one read of the set on top of the first.
        ASSERT_EQ(SentOf<C0917Record>("C0917", "PUT-XML").size(), 1u);
        ASSERT_EQ(SentOf<C0917Record>("C0917", "GET-XML").size(), 2u);
        // The set read again opens on its first line; no item counts as changed.
        EXPECT_EQ(set.List().GetSelItems(), std::vector<int>{0});
        EXPECT_FALSE(set.AnyItemChanged());
        // Moving to another line stores the shown item, so this is the moment when an item left
        // over from the old document would mark the new set as changed.
        Select(set, {4});
        EXPECT_FALSE(set.AnyItemChanged());
        Click(set, ItemsSet::kSend);
    });
    EXPECT_EQ(SentOf<C0917Record>("C0917", "PUT-XML").size(), 1u);
    EXPECT_FALSE(Boxes().empty());  // nothing to save
}

// Send finds no changed item and stops before it asks for an upload path. The single message box
// tells the user so.
TEST_F(ItemsSetFormTest, NothingEditedSendsNothing) {
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand&, win::Dialog&) { Click(set, ItemsSet::kSend); });
    EXPECT_EQ(files.Uploaded("upload/set1.xml"), "");
    EXPECT_TRUE(SentOf<C0917Record>("C0917", "GET-PATH").empty());
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
}

TEST_F(ItemsSetFormTest, AFailedUploadKeepsTheEditsForAnotherSend) {
    Serve(Six(), 1);
    // The file service refuses the upload itself. PUT-XML must then not be sent, as it would
    // announce a file that never arrived.
    files.RefuseUpload("upload/set1.xml", "OPEN");
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        Type(item, ItemsSetExpand::kDescription, "kept");
        Click(set, ItemsSet::kSend);
        // A reload would replace the items and lose the typed text. The item therefore has to stay
        // marked as changed with its new value, ready for another Send.
        ASSERT_EQ(set.CurrentItems().size(), 6u);
        EXPECT_EQ(set.CurrentItems()[0].changed, 1);
        EXPECT_EQ(set.CurrentItems()[0].Value(v::kDescription), "kept");
        EXPECT_TRUE(SentOf<C0917Record>("C0917", "PUT-XML").empty());
        EXPECT_EQ(SentOf<C0917Record>("C0917", "GET-XML").size(), 1u);  // not reloaded
    });
}

TEST_F(ItemsSetFormTest, AValueTheFileCannotHoldStopsSendWithAMessage) {
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        // Character 7 is not allowed in XML 1.0, not even as a character reference, so the value
        // cannot be written to the file. Send must stop before the upload, keep the item marked as
        // changed and show one message that names the .xml file.
        Type(item, ItemsSetExpand::kDescription, std::string("bell\x07"));
        if (item.Child(ItemsSetExpand::kDescription)->Text().find('\x07') == std::string::npos)
            GTEST_SKIP() << "the edit does not hold control characters";
        Click(set, ItemsSet::kSend);
        EXPECT_EQ(set.CurrentItems()[0].changed, 1);
    });
    EXPECT_EQ(files.Uploaded("upload/set1.xml"), "");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(".xml"), std::string::npos) << Boxes()[0];
}

// Both items have sequence 10 and differ only in the record number, 101 and 102. A lookup by
// sequence alone would put the edit of the second line into the first item.
TEST_F(ItemsSetFormTest, LinesOfTwoRecordsWithOneSequenceKeepTheirOwnEdits) {
    std::vector<SetItem> items{{101, 10, "A", ""}, {102, 10, "B", ""}};
    Serve(items, 2);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B");
        Type(item, ItemsSetExpand::kDescription, "second record");
        Select(set, {0});
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "A");
        EXPECT_EQ(set.CurrentItems()[0].changed, 0);
        EXPECT_EQ(set.CurrentItems()[1].changed, 1);
        EXPECT_EQ(set.CurrentItems()[1].Value(v::kDescription), "second record");
    });
}

TEST_F(ItemsSetFormTest, AShownValueLeftAloneIsSentAsLoaded) {
    const std::string forty(40, 'x');
    // These values are ones an edit control may show differently from how they were loaded: 40
    // characters, a line break, and digits that give month 13 and day 99 when read as a date. If
    // the form compared or stored what it shows, they would count as edits or be sent altered.
    std::vector<SetItem> items{{101, 10, "A", "<z30-pages>" + forty + "</z30-pages><z30-note-opac>one\ntwo</z30-note-opac>"
                                               "<z30-inventory-number-date>20231399</z30-inventory-number-date>"},
                               {101, 20, "B", ""}};
    Serve(items, 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        // Storing the form without any typing must leave the item unchanged. After that a real
        // edit of the barcode causes the upload, which has to carry the other values just as they
        // were loaded.
        item.FormToItem();
        EXPECT_EQ(item.Changed(), 0);
        Type(item, ItemsSetExpand::kBarcode, "A2");
        Click(set, ItemsSet::kSend);
    });
    auto doc = Uploaded();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ElementTexts("z30-barcode"), std::vector<std::string>{"A2"});
    EXPECT_EQ(doc->ElementTexts("z30-pages"), std::vector<std::string>{forty});
    EXPECT_EQ(doc->ElementTexts("z30-note-opac"), std::vector<std::string>{"one\ntwo"});
    EXPECT_EQ(doc->ElementTexts("z30-inventory-number-date"), std::vector<std::string>{"20231399"});
}

TEST_F(ItemsSetFormTest, DeletingTheSecondAndFifthLines) {
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        Select(set, {1, 4});
        Click(set, ItemsSet::kDelete);
        EXPECT_EQ(set.List().LineCount(), 4);
        EXPECT_EQ(set.List().GetSelItems(), std::vector<int>{0});
        // Deleted items stay in their place and are only flagged. The indexes of CurrentItems
        // therefore no longer match the list, which now has four lines: item 4 is still B5.
        EXPECT_EQ(set.CurrentItems()[1].deleted, 1);
        EXPECT_EQ(set.CurrentItems()[4].deleted, 1);
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B1");
    });
    const auto deletes = SentOf<C0916Record>("C0916", "DELETE");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]->documentNumber, 101);
    EXPECT_EQ(deletes[0]->count, 2);
    EXPECT_EQ(deletes[0]->itemSequences[0], 20);
    EXPECT_EQ(deletes[0]->itemSequences[1], 50);
}

TEST_F(ItemsSetFormTest, ADeleteRefusedWith27IsShownAndCloses) {
    Serve(Six(), 1);
    // Status 27 with a text replaces the successful reply from SetUp. The refusal must leave the
    // line and its item alone, show the text of the server and end the dialog.
    Status("C0916", "DELETE", 27, "The set is in use");
    bool closed = false;
    Run([&](ItemsSet& set, ItemsSetExpand&, win::Dialog& d) {
        Click(set, ItemsSet::kDelete);
        EXPECT_EQ(set.List().LineCount(), 6);
        EXPECT_EQ(set.CurrentItems()[0].deleted, 0);
        // Waiting messages are handled before the state is read, and it is read here inside the
        // callback, because Run would end an open dialog itself and hide the difference.
        win::PumpWaitingMessages();
        closed = d.IsEnded();
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("in use"), std::string::npos) << Boxes()[0];
}

TEST_F(ItemsSetFormTest, TransportFailuresKeepTheLinesAndTheEdits) {
    Serve(Six(), 1);
    // The server drops the connection without an answer, first for the delete and then for the
    // report of the upload. The client cannot take either as done, so the line stays, the edit
    // stays marked, and each failure shows one message.
    server.SetReply("C0916", "DELETE", ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    server.SetReply("C0917", "PUT-XML", ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        Click(set, ItemsSet::kDelete);
        EXPECT_EQ(set.List().LineCount(), 6);
        EXPECT_EQ(set.CurrentItems()[0].deleted, 0);
        Type(item, ItemsSetExpand::kDescription, "kept");
        Click(set, ItemsSet::kSend);
        EXPECT_EQ(set.CurrentItems()[0].changed, 1);
        EXPECT_EQ(SentOf<C0917Record>("C0917", "GET-XML").size(), 1u);  // not reloaded
    });
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(ItemsSetFormTest, DeletingOverManyRecordsAndUnfetchedLines) {
    std::vector<SetItem> items;
    // Items 1 to 60 belong to record 101 and items 61 to 120 to record 102, so the selection below
    // crosses from one record to the other.
    for (long i = 1; i <= 120; ++i) items.push_back({i <= 60 ? 101 : 102, i, "B" + std::to_string(i), ""});
    Serve(items, 1);
    Run([&](ItemsSet& set, ItemsSetExpand&, win::Dialog&) {
        ASSERT_EQ(set.List().LineCount(), 120);
        EXPECT_TRUE(set.List().IsEmptyLine(100));
        // From line 56 to the end (as Shift+End selects), over lines not fetched yet.
        std::vector<int> all;
        // Indexes 55 to 119 are items 56 to 120, 65 lines in all. Items 56 to 60 go in the request
        // for record 101 and the other 60 in the one for record 102, which leaves 120 - 65 = 55
        // lines. The keys of lines not yet fetched must be read before they can be sent.
        for (int i = 55; i < 120; ++i) all.push_back(i);
        Select(set, all);
        Click(set, ItemsSet::kDelete);
        EXPECT_EQ(set.List().LineCount(), 55);
    });
    const auto deletes = SentOf<C0916Record>("C0916", "DELETE");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[0]->documentNumber, 101);
    EXPECT_EQ(deletes[0]->count, 5);
    EXPECT_EQ(deletes[1]->documentNumber, 102);
    EXPECT_EQ(deletes[1]->count, 60);
    EXPECT_EQ(deletes[1]->itemSequences[59], 120);
}

TEST_F(ItemsSetFormTest, OverFiveThousandLinesAreRefusedBeforeSending) {
    std::vector<SetItem> items;
    // 5001 is one more than the limit of 5000. The refusal comes before any DELETE is sent, so no
    // part of the selection is removed.
    for (long i = 1; i <= 5001; ++i) items.push_back({101, i, "B", ""});
    Serve(items, 1);
    Run([&](ItemsSet& set, ItemsSetExpand&, win::Dialog&) {
        set.List().SetSel(-1, true);
        set.OnSelChange();
        Click(set, ItemsSet::kDelete);
        EXPECT_EQ(set.List().LineCount(), 5001);
    });
    EXPECT_TRUE(SentOf<C0916Record>("C0916", "DELETE").empty());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().back().find("5000"), std::string::npos);
}

TEST_F(ItemsSetFormTest, AddedToSetFetchesTheResultAndCloses) {
    // A name ending in XML, in capitals too, keeps the extension .xml for the local copy. The
    // other two names, one ending in .htm and one without an extension, give .html.
    struct Case {
        const char* result;
        const char* extension;
    } cases[] = {{"result/added.XML", ".xml"}, {"result/added.htm", ".html"}, {"result/noext", ".html"}};
    for (const auto& c : cases) {
        Serve(Six(), 1);
        Queue<C0917Record>("PUT-XML", [&](C0917Record& r) {
            r.header.returnStatus = 26;
            r.header.errorText = "3 items added";
            r.resultFile = c.result;
        });
        files.ServeFile(c.result, "<p>done</p>");
        std::string resultPath;
        bool closed = false;
        Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog& d) {
            Type(item, ItemsSetExpand::kDescription, "changed");
            Click(set, ItemsSet::kSend);
            // The path is copied while the dialog is open, because the view is gone after Run. The
            // copied file can be read inside the callback and must no longer exist afterwards.
            resultPath = set.ResultPath();
            EXPECT_EQ(platform::ReadFile(resultPath).value_or(""), "<p>done</p>");
            win::PumpWaitingMessages();
            closed = d.IsEnded();
        });
        EXPECT_TRUE(closed) << c.result;
        EXPECT_EQ(fs::path(resultPath).extension().string(), c.extension) << c.result;
        EXPECT_FALSE(fs::exists(resultPath)) << "removed with the dialog";
    }
}

TEST_F(ItemsSetFormTest, AHostileSetFileIsRefusedAndTheLinesStayListed) {
    // The file has a document type with an external entity. The reader refuses the whole file, so
    // there are no items to edit, while the six lines remain because they came from GET-LIST and
    // not from the file.
    Serve(Six(), 1, "<!DOCTYPE set [<!ENTITY x SYSTEM \"/etc/passwd\">]><set><z30><z30-barcode>&x;</z30-barcode></z30></set>");
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        EXPECT_EQ(set.List().LineCount(), 6);
        EXPECT_TRUE(set.CurrentItems().empty());
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "");
    });
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().front().find("cannot be read"), std::string::npos) << Boxes().front();
}

TEST_F(ItemsSetFormTest, CancelWithEditsAsks) {
    Serve(Six(), 1);
    // The answer is set before Run because the question comes up in the middle of the click on
    // Cancel. The edit is still only in the item form at that point, and Cancel has to count it
    // all the same.
    script->AnswerMessageBox(win::cmd::No);
    bool open = false;
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog& d) {
        Type(item, ItemsSetExpand::kDescription, "unsent");
        Click(set, ItemsSet::kCancel);
        win::PumpWaitingMessages();
        open = !d.IsEnded();
    });
    EXPECT_TRUE(open);
    // One box in all: the question came from the click, and the EndDialog with which Run closes
    // the dialog does not ask again.
    ASSERT_EQ(Boxes().size(), 1u);
}

TEST_F(ItemsSetFormTest, PrevAndNextAndRefresh) {
    Serve(Six(), 2);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        Click(item, ItemsSetExpand::kPrev);
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B1");
        EXPECT_FALSE(item.IsEnabledControl(ItemsSetExpand::kPrev));
        EXPECT_TRUE(item.IsEnabledControl(ItemsSetExpand::kNext));
        Type(item, ItemsSetExpand::kBarcode, "edited");
        // Refresh puts the stored values of the item back into the form. Next then stores a form
        // without edits, so item 0 ends up unchanged although its barcode had been typed over.
        Click(item, ItemsSetExpand::kRefresh);
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B1");
        Click(item, ItemsSetExpand::kNext);
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B2");
        EXPECT_EQ(set.CurrentItems()[0].changed, 0);
    });
}

// The 85X link's pick list is asked for the type, the record and the HOL link; an
// empty type adds nothing in front of the record number.
TEST_F(ItemsSetFormTest, The85XLinkListTextFollowsTheTypeAndTheHolLink) {
    std::vector<SetItem> items{
        {101, 10, "A", "<z30-85x-type>a</z30-85x-type><z30-hol-doc-number>000000777</z30-hol-doc-number>"},
        {101, 20, "B", "<z30-hol-doc-number>000000777</z30-hol-doc-number>"},
        {101, 30, "C", ""}};
    Serve(items, 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        struct Case {
            int line;
            const char* typed;  // typed into the type edit afterwards (null: nothing)
            const char* link;
            const char* type;
        } cases[] = {
            {0, nullptr, "a000000101000000777", "000000101000000777"},
            {1, nullptr, "000000101000000777", "000000101000000777"},
            {2, nullptr, "000000101000000000", "000000101000000000"},
            {2, "b", "b000000101000000000", "000000101000000000"},
            {0, "", "000000101000000777", "000000101000000777"},
        };
        for (const Case& c : cases) {
            Select(set, {c.line});
            if (c.typed != nullptr)
                Type(item, ItemsSetExpand::kLinkType, c.typed);
            auto* link = dynamic_cast<AExpandEdit*>(item.Child(ItemsSetExpand::kLink85x));
            auto* type = dynamic_cast<AExpandEdit*>(item.Child(ItemsSetExpand::kLinkType));
            ASSERT_NE(link, nullptr);
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(link->Filter(), c.link) << c.line << " " << (c.typed ? c.typed : "-");
            EXPECT_EQ(type->Filter(), c.type) << c.line;
        }
    });
}

TEST_F(ItemsSetFormTest, APickedOrderFillsTheOrderNumberAndCountsAsAnEdit) {
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        item.ShowScreen(1);
        // This handler is for the next dialog, the one the order button opens. It has to be set
        // before the click, since the click does not return until that dialog has closed.
        script->OnDialog([](win::Dialog& index) {
            // The order index answers with the chosen order through its host notification.
            dynamic_cast<ABaseFormDlg&>(index).OnHostNotify(101, 1, "M-2026-0042", 0, 0);
        });
        Click(item, ItemsSetExpand::kOrderButton);
        EXPECT_EQ(item.Child(ItemsSetExpand::kOrderNumber)->Text(), "M-2026-0042");
        // An order number makes the invoice key editable.
        auto* invoice = dynamic_cast<VorlaEdit*>(item.Child(ItemsSetExpand::kInvoiceKey));
        ASSERT_NE(invoice, nullptr);
        EXPECT_FALSE(invoice->IsReadOnly());
        item.FormToItem();
        EXPECT_EQ(item.Changed(), 1);
        EXPECT_EQ(item.ShownItem().Value(v::kOrderNumber), "M-2026-0042");
        // Emptying it empties and locks the invoice fields.
        Type(item, ItemsSetExpand::kOrderNumber, " ");
        EXPECT_TRUE(invoice->IsReadOnly());
        Select(set, {1});
        EXPECT_EQ(set.CurrentItems()[0].Value(v::kOrderNumber), " ");
    });
}

TEST_F(ItemsSetFormTest, APickedInvoiceFillsItsKeyAndNote) {
    std::vector<SetItem> items{{101, 10, "A", "<z30-order-number>M-7</z30-order-number>"}, {101, 20, "B", ""}};
    Serve(items, 1);
    // The order's invoices: a format line and one invoice, its key in the first 40
    // characters of the line's key text and its note after them.
    auto line = [](const std::string& keyText) { return "001L0018100L01C01shown" + keyText; };
    Reply<murek::C0159Record>("", [&](murek::C0159Record& r) {
        r.more = "N";
        // The key is 13 characters, and 27 blanks fill it up to 40, so the note starts right after
        // them. The length in the line is 18 for "shown", 5 plus 13. The entry count of 2 includes
        // the format line, while the list shows a single invoice.
        r.entries = vorla::test::Entries({line(""), line("INV-2026-0007" + std::string(27, ' ') + "paid in full")});
        r.entryCount = 2;
    });
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        item.ShowScreen(1);
        ASSERT_EQ(item.Child(ItemsSetExpand::kOrderNumber)->Text(), "M-7");
        script->OnDialog([](win::Dialog& d) {
            auto* list = dynamic_cast<AListBox*>(d.Item(murek::OrderInvoiceListDialog::kList));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->LineCount(), 1);
            list->SetCurSel(0);
            d.SendCommand(murek::OrderInvoiceListDialog::kSelect, 0, d.Item(murek::OrderInvoiceListDialog::kSelect));
        });
        Click(item, ItemsSetExpand::kInvoiceButton);
        EXPECT_EQ(item.Child(ItemsSetExpand::kInvoiceKey)->Text(), "INV-2026-0007");
        EXPECT_EQ(item.Child(ItemsSetExpand::kInvoiceNote)->Text(), "paid in full");
        // Picking fills the controls only. The change of line stores the key and the note in the
        // item, and only then can they be read from the set.
        Select(set, {1});
        EXPECT_EQ(set.CurrentItems()[0].changed, 1);
        EXPECT_EQ(set.CurrentItems()[0].Value(v::kInvoiceKey), "INV-2026-0007");
        EXPECT_EQ(set.CurrentItems()[0].Value(v::kInvoiceNote), "paid in full");
    });
    ASSERT_EQ(SentOf<murek::C0159Record>("C0159").size(), 1u);
    EXPECT_TRUE(script->Unexpected().empty());
}

TEST_F(ItemsSetFormTest, TheResultScreenStoresTheShownItemAndAnEmptyLineKeepsTheForm) {
    std::vector<SetItem> items;
    for (long i = 1; i <= 80; ++i) items.push_back({101, i, "B" + std::to_string(i), ""});
    Serve(items, 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        Type(item, ItemsSetExpand::kDescription, "stored on the switch");
        // A switch to screen 1 stores the shown item and clears the form. The switch back to
        // screen 0 fills the form again from the stored item, so the typed description returns.
        set.Send(win::msg::ScreenSwitched, 1, 0);
        EXPECT_EQ(set.CurrentItems()[0].changed, 1);
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "");
        set.Send(win::msg::ScreenSwitched, 0, 0);
        EXPECT_EQ(item.Child(ItemsSetExpand::kDescription)->Text(), "stored on the switch");
        // A line not fetched yet leaves the item form as it is.
        ASSERT_TRUE(set.List().IsEmptyLine(70));
        Select(set, {70});
        EXPECT_EQ(item.Child(ItemsSetExpand::kBarcode)->Text(), "B1");
        EXPECT_TRUE(set.CurrentKey().IsZero());
    });
}

TEST_F(ItemsSetFormTest, ABarcodeRuleOfNoLocksTheBarcode) {
    // With the value N the barcode is locked for the first item, and it must stay locked when
    // another item fills the form. The rule is asked for once per dialog and not again for each
    // item.
    Reply<C0151Record>("", [](C0151Record& r) { r.value = "N"; });
    Serve(Six(), 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        EXPECT_FALSE(item.BarcodeEditable());
        EXPECT_FALSE(item.IsEnabledControl(ItemsSetExpand::kBarcode));
        Select(set, {1});
        EXPECT_FALSE(item.IsEnabledControl(ItemsSetExpand::kBarcode));
    });
    EXPECT_EQ(SentOf<C0151Record>("C0151").size(), 1u);
    EXPECT_EQ(SentOf<C0151Record>("C0151")[0]->variableName, "TAB100-UPDATE-BARCODE");
}

TEST_F(ItemsSetFormTest, CallNumbersInTheirOwnEditsAndTheStatisticPicker) {
    // The settings have to be written before the dialog opens. With them the call number is shown
    // in an edit of its own, and the usual location control is hidden.
    ASSERT_EQ(WriteCommonSetting("ExpandField", "ItemLocation1Field", "6"), 1);
    ASSERT_EQ(WriteCommonSetting("ExpandField", "ItemStatisticField", "3"), 1);
    std::vector<SetItem> items{{101, 10, "A", "<z30-call-no>QA76 A1</z30-call-no><z30-item-statistic>S</z30-item-statistic>"},
                               {101, 20, "B", ""}};
    Serve(items, 1);
    Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog&) {
        EXPECT_EQ(item.Child(ItemsSetExpand::kLocationEdit)->Text(), "QA76 A1");
        EXPECT_FALSE(item.Child(ItemsSetExpand::kLocation)->IsVisible());
        EXPECT_TRUE(item.Child(ItemsSetExpand::kLocationEdit)->IsVisible());
        Type(item, ItemsSetExpand::kLocationEdit, "QA76 A2");
        item.ShowScreen(1);
        script->OnDialog([](win::Dialog& d) {
            d.Item(murek::ItemStatisticFormDialog::kPart1)->SetText("ST");
            d.SendCommand(murek::ItemStatisticFormDialog::kOk, 0, d.Item(murek::ItemStatisticFormDialog::kOk));
        });
        Click(item, ItemsSetExpand::kStatisticButton);
        const std::string picked = item.Child(ItemsSetExpand::kStatistic)->Text();
        // An rfind limited to position 0 tests whether the text begins with ST. The rest is left
        // open, and the full text is compared with the stored item below.
        EXPECT_EQ(picked.rfind("ST", 0), 0u) << picked;
        Select(set, {1});
        EXPECT_EQ(set.CurrentItems()[0].Value(v::kCallNo), "QA76 A2");
        EXPECT_EQ(set.CurrentItems()[0].Value(v::kStatistic), picked);
    });
    EXPECT_TRUE(script->Unexpected().empty());
}

TEST_F(ItemsSetFormTest, TheDialogOnEachScreenInBothDirections) {
    // The English tables are copied to the Arabic folder so that the right-to-left run finds its
    // texts. Files that exist there already are kept.
    for (const char* program : {"vorlacom", "catalog"})
        fs::copy(dir.path() / "root" / program / "tab" / "eng", dir.path() / "root" / program / "tab" / "ara",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    LanguageList languages;
    languages.Load();
    // Only the address of this local object is handed over, so it must be reset to null at the end
    // of the test, before the object goes out of scope.
    SetLanguageList(&languages);
    const char* snapshots = std::getenv("VORLA_CATALOG_SNAPSHOTS");
    // The images go to the folder named by the environment variable, or else to the test's own
    // directory. Two directions with four screens each make eight files, the first being
    // catalog-items-set-0-ltr.png.
    const fs::path shots = snapshots != nullptr ? fs::path(snapshots) : dir.path();
    Serve(Six(), 2);
    for (const char* suffix : {"-ltr.png", "-rtl.png"}) {
        ASSERT_EQ(languages.SelectLanguage(std::string(suffix) == "-rtl.png" ? 1 : 0), 1);
        const bool rtl = std::string(suffix) == "-rtl.png";
        Run([&](ItemsSet& set, ItemsSetExpand& item, win::Dialog& d) {
            // A fixed size makes the images of both directions comparable.
            d.Move({0, 0, 1000, 700});
            if (rtl) {
                // In the right-to-left run both forms are told of the direction by message and
                // must answer 1. Waiting messages are handled afterwards, so the new layout is in
                // place before the first image.
                for (win::Window* form : {static_cast<win::Window*>(&set), static_cast<win::Window*>(&item)})
                    EXPECT_EQ(form->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            }
            win::PumpWaitingMessages();
            for (int screen = 0; screen < 4; ++screen) {
                item.ShowScreen(screen);
                // The tab control may be absent. The screen is switched by ShowScreen in any case,
                // and selecting the tab only keeps the strip in step with it for the image.
                if (AScreenTabCtrl* tabs = item.ScreenTabs())
                    tabs->SelectTab(screen);
                win::PumpWaitingMessages();
                EXPECT_TRUE(win::SaveWindowImage(
                    d, (shots / ("catalog-items-set-" + std::to_string(screen) + suffix)).string()));
            }
        });
    }
    SetLanguageList(nullptr);
}

}  // namespace
}  // namespace vorla::catalog::test

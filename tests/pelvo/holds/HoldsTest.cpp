// The holds of the circulation desk in the frame, headless, through the real router to
// the stand-in server: the deletion chain, the item's hold list and its detail form, the
// patron's hold list, the create-hold dialog and the bulk deletion.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "PelvoFrameFixture.h"
#include "circulation/HoldRecords.h"
#include "circulation/HoldServices.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/ControlResizer.h"
#include "forms/ATabBrowser.h"
#include "forms/PromptDialogs.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/HoldRequestActions.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/HoldDeletionDialogs.h"
#include "pelvo/holds/HoldUpdateDlg.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/ItemCreateHold.h"
#include "pelvo/holds/ItemHoldList.h"
#include "pelvo/holds/UserHold.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/holds/UserNorrel.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "support/CodeListCache.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

// A list line as the server sends it: one shown column, then the line's key.
std::string Line(const std::string& shown, const std::string& key) {
    // The count takes in head's own 13 characters and the shown text, not the key: "Patron" gives
    // 6 + 13 = 19, written as "0019". An empty key is used for heading lines.
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
// An item hold line's key: document 1001, item 1, the request, letter, flags, count.
std::string ItemKey(int request, int letter = 1, char status = ' ', char active = 'Y', char kind = ' ',
                    int count = 1) {
    // The widths add up to 9 + 6 + 4 + 2 + 3 + 4 = 28, without a library in front. ItemKey(7) is
    // "000001001", "000001", "0007", "01", two characters for status and active, " Y", a blank
    // kind and "0001". Mind the order status, active, kind: the forms take these characters by
    // position.
    char key[40];
    std::snprintf(key, sizeof key, "%09d%06d%04d%02d%c%c%c%04d", 1001, 1, request, letter, status, active, kind,
                  count);
    return key;
}
std::string PatronKey(int document, int request, char status = ' ', char active = 'Y', char kind = ' ',
                      int count = 1) {
    // The patron's key names the document, since the list spans several items, and has no letter
    // number: 9 + 6 + 4 + 3 + 4 = 26 characters. An item key in its place would put the letter
    // number where the flags are expected.
    char key[40];
    std::snprintf(key, sizeof key, "%09d%06d%04d%c%c%c%04d", document, 1, request, status, active, kind, count);
    return key;
}

// The desk's pages, the frame and the current item in the circulation context are shared by what a
// test opens. The tests therefore set the context and the standing replies first, open a page, and
// then change the replies before the step that reads again.
class HoldsTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        ASSERT_TRUE(StartFrame());
        // The pages find their item and patron in this shared context, so it is filled before a
        // test opens any of them. A test that wants no item or another one changes these fields.
        CirculationContext& c = Context();
        c.libraryCode = "LIB01";
        c.documentNumber = 1001;
        c.itemSequence = 1;
        c.itemBarcode = "B1";
        c.patronId = "P0001";
        // The line count is taken at the moment of printing. With two requests before a deletion,
        // "lines:1" shows that the list was brought up to date before the letter went out, and
        // "lines:2" would show the opposite order.
        hooks_.printFile = [this](const std::string&, const std::string& file) {
            outputs_.push_back("print:" + file + " lines:" + std::to_string(LinesNow()));
        };
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params:" + std::string(name)); };
        hooks_.rfid = [this](long, long, int operation) {
            outputs_.push_back("rfid:" + std::to_string(operation));
            return 0;
        };
        SetDeskOutputHooks(&hooks_);
        // Every letter names its file.
        Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        Reply<C0429Record>("", [](C0429Record& r) { r.printout.file = "holdletter.xml"; });
    }
    // The desk was given the address of the member hooks_, so it has to let go of it before the
    // fixture is destroyed.
    void TearDown() override { SetDeskOutputHooks(nullptr); }
    static CirculationContext& Context() { return *GetCirculationContext(); }

    // Sets the standing answer for the item's list; it stays in force for later reads until it is
    // set again. The count includes the heading, so no keys give lineCount 1, and moreFlag "N"
    // says that no further page follows.
    void ItemHolds(const std::vector<std::string>& keys) {
        std::vector<std::string> lines{Line("Patron", "")};
        for (const std::string& key : keys) lines.push_back(Line("a request", key));
        Reply<C0415Record>("ITEM_HOLD", [lines](C0415Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = "N";
        });
    }
    // Shows the item's hold page and reads it again, so that a reply changed since the last visit
    // takes effect. It also records the page in list_, on which the line count in the print hook
    // depends.
    ItemHoldList& ItemPage() {
        // The hold page follows the item list.
        if (frame_->ItemPages().View("ItemList") == nullptr)
            frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 2);
        auto* view = frame_->ItemPages().ViewAs<ItemHoldList>("ItemHoldList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        list_ = view;
        return *view;
    }
    ItemHoldListExpand& ItemDetail() {
        return *frame_->ItemPages().ViewAs<ItemHoldListExpand>("ItemHoldListExpand");
    }
    // Gives -1 as long as no item hold page was opened, which keeps "no list" apart from an empty
    // list's 0. Deletions by barcode run without that page and therefore print with "lines:-1".
    int LinesNow() const { return list_ != nullptr ? list_->List().LineCount() : -1; }
    // The notice goes straight to the form, so it arrives even when the button is disabled. A test
    // can use this to show that the form itself refuses the command.
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    static void Select(win::Window& form, AListBox& list, int id, int line) {
        // Setting the selection from code is followed by the notice a click would send, because
        // the form updates its key, buttons and detail on that notice.
        list.SetCurSel(line);
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::ListSelChange), 0);
    }
    // Returns the raw request images in the order they were sent. They are still packed, so a
    // caller that needs fields sets the image in a record and unpacks it.
    std::vector<std::string> Sent(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code)
                out.push_back(request.request);
        return out;
    }

    std::unique_ptr<C0421Record> LastDeletion() const { return LastSent421("DELETE"); }
    // C0421 carries GET, REPLACE and DELETE alike, and a form may read again after an update, so
    // the last C0421 need not be the one wanted. This goes through all of them and keeps the last
    // with the given sub-function. If there is none, the result is a cleared record, not a null
    // pointer.
    std::unique_ptr<C0421Record> LastSent421(const std::string& sub) const {
        auto r = std::make_unique<C0421Record>();
        r->Clear();
        for (const std::string& image : Sent("C0421")) {
            C0421Record one;
            one.SetImage(image);
            one.Unpack();
            if (one.header.subFunction == sub) {
                r->SetImage(image);
                r->Unpack();
            }
        }
        return r;
    }

    vorla::pelvo::DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
    // Set by ItemPage and not owned here: the frame holds the page.
    ItemHoldList* list_ = nullptr;
};

// --- the deletion chain -----------------------------------------------------------------------

struct ChainCase {
    const char* label;
    // Written here as kind, active, status, but ItemKey takes status, active, kind. The test
    // passes them by name, so a new row must follow this order and not that of the key.
    char kind, active, status;
    // Decides whether a title request asks about the whole title: with 3 and a blank status the
    // question comes, with 1 it does not, and with status S it does not come even at 3.
    int count;
    const char* wantLetter;
    const char* wantNote;
    std::vector<int> answers;  // after "ConfirmHoldDelete"
    const char* letter;        // C0448 sub-function sent, "" none
    const char* wholeTitle;    // C0421 flag sent, "" nothing deleted
    int noteDialog = 0;        // 1: "Call us" confirmed; 2: the note dialog closed
};

// The deletion runs in a fixed order: confirmation, title checks, note, letter request, deletion,
// reload, print. An inactive title request stops with a message. One with status S gives its
// message and goes on with the whole title. Answering No to the whole title deletes with flag "N"
// and sends no letter.
TEST_F(HoldsTest, TheDeletionChainAsksSendsAndPrintsByKindAndSettings) {
    const ChainCase cases[] = {
        {"hold, letter", ' ', 'Y', ' ', 1, "Y", "N", {}, "HOLD", "N"},
        {"hold, lower-case y is no", ' ', 'Y', ' ', 1, "y", "N", {}, "", "N"},
        {"hold, no letter", ' ', 'Y', ' ', 1, "N", "Y", {}, "", "N"},
        {"hold, with its note", ' ', 'Y', ' ', 1, "Y", "Y", {}, "HOLD", "N", 1},
        {"hold, note dialog closed", ' ', 'Y', ' ', 1, "Y", "Y", {}, "HOLD", "N", 2},
        {"title not active", 'T', 'N', 'S', 1, "Y", "N", {}, "", ""},
        {"title on the shelf", 'T', 'Y', 'S', 3, "Y", "N", {}, "TITLE", "Y"},
        {"title alone", 'T', 'Y', ' ', 1, "Y", "N", {}, "TITLE", "Y"},
        {"title, whole asked yes", 'T', 'Y', ' ', 3, "Y", "N", {cmd::Yes}, "TITLE", "Y"},
        {"title, whole asked no", 'T', 'Y', ' ', 3, "Y", "N", {cmd::No}, "", "N"},
    };
    for (const ChainCase& c : cases) {
        // The file is written anew for each case. The lower-case "y" row shows that
        // WantDeleteLetter is compared exactly here: it counts as no, yet the deletion itself
        // still goes ahead.
        WriteProgram("pelvo.ini", std::string("[ItemHoldList]\nWantDeleteLetter=") + c.wantLetter +
                                      "\nWantDeleteLetterNote=" + c.wantNote + "\n");
        // Request 7 is the one deleted. Request 8 stays behind, so the list goes from two lines to
        // one and the count at printing tells the two states apart.
        ItemHolds({ItemKey(7, 1, c.status, c.active, c.kind, c.count), ItemKey(8)});
        ItemHoldList& page = ItemPage();
        Select(page, page.List(), ItemHoldList::kList, 0);
        const std::size_t letters = Sent("C0448").size(), deletes = Sent("C0421").size() - 0;
        int getsBefore = 0;
        // Despite its name, getsBefore holds the number of DELETE requests sent so far. They are
        // found by the word in the raw image, because the detail form's GETs use the same service
        // code.
        for (const std::string& r : Sent("C0421")) getsBefore += r.find("DELETE") != std::string::npos ? 1 : 0;
        outputs_.clear();
        // The reload after a deletion finds one line less.
        if (*c.wholeTitle)
            ItemHolds({ItemKey(8)});
        // The answers are used in the order they are scripted, so the confirmation must come
        // first, then the whole-title question or the notice about the title.
        script_->AnswerMessageBox(cmd::Yes);
        for (int a : c.answers) script_->AnswerMessageBox(a);
        if (c.kind == 'T' && (c.active == 'N' || c.status == 'S'))
            script_->AnswerMessageBox(cmd::Ok);
        // Closing the note dialog does not stop the chain: the letter and the deletion still go
        // out, only without a note. When it is confirmed, the same text must be in both requests,
        // C0448 and C0421.
        if (c.noteDialog != 0)
            script_->OnDialog([&c](win::Dialog& d) {
                d.Item(DeletionNoteDialog::kNote)->SetText("Call us");
                if (c.noteDialog == 1)
                    d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
                else
                    d.EndDialog(cmd::Cancel);
            });
        Click(page, ItemHoldList::kDelete);
        const auto sentLetters = Sent("C0448");
        EXPECT_EQ(sentLetters.size(), letters + (*c.letter ? 1 : 0)) << c.label;
        if (*c.letter) {
            auto r = SentLast<C0448Record>("C0448");
            EXPECT_EQ(r->header.subFunction, c.letter) << c.label;
            EXPECT_EQ(r->requestSequence, 7) << c.label;
            EXPECT_EQ(r->note, c.noteDialog == 1 ? "Call us" : "") << c.label;
            EXPECT_EQ(LastDeletion()->deletionNote, c.noteDialog == 1 ? "Call us" : "") << c.label;
        }
        int deletesNow = 0;
        for (const std::string& r : Sent("C0421")) deletesNow += r.find("DELETE") != std::string::npos ? 1 : 0;
        EXPECT_EQ(deletesNow, getsBefore + (*c.wholeTitle ? 1 : 0)) << c.label;
        (void)deletes;
        // deletionFlag is "Y" when the whole title goes and "N" for a single request. "title
        // alone" gives "Y" without a question, because its count is 1.
        if (*c.wholeTitle) {
            auto r = LastDeletion();
            EXPECT_EQ(r->header.subFunction, "DELETE") << c.label;
            EXPECT_EQ(r->deletionFlag, c.wholeTitle) << c.label;
            EXPECT_EQ(r->requestKind, "A") << c.label;
            // The letter prints after the list changed.
            if (*c.letter) {
                ASSERT_FALSE(outputs_.empty()) << c.label;
                EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "print:letter.xml lines:1"), outputs_.end())
                    << c.label;
            }
        }
        if (!*c.letter) {
            for (const std::string& o : outputs_) EXPECT_EQ(o.rfind("print:", 0), std::string::npos) << c.label;
        }
        // The two checks together pin the dialogue down: no scripted answer was left unused, and
        // no box or dialog appeared that the case did not expect.
        EXPECT_TRUE(script_->AllUsed()) << c.label;
        EXPECT_TRUE(script_->Unexpected().empty()) << c.label;
    }
}

// The letter is requested before the deletion but printed after it. So a failed letter leaves the
// request in place, and a failed deletion leaves a letter that was already answered unprinted.
TEST_F(HoldsTest, AFailedLetterDeletesNothingAndAFailedDeletionPrintsNothing) {
    WriteProgram("pelvo.ini", "[ItemHoldList]\nWantDeleteLetterNote=N\n");
    ItemHolds({ItemKey(7), ItemKey(8)});
    ItemHoldList& page = ItemPage();
    Select(page, page.List(), ItemHoldList::kList, 0);
    Status("C0448", "", 30);
    script_->AnswerMessageBox(cmd::Yes).AnswerMessageBox(cmd::Ok);
    Click(page, ItemHoldList::kDelete);
    for (const std::string& r : Sent("C0421")) EXPECT_EQ(r.find("DELETE"), std::string::npos);
    EXPECT_EQ(page.List().LineCount(), 2);

    // The letter service answers again, so that the deletion is the one step that fails in this
    // half. The two answers are for the confirmation and for the error.
    Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
    Status("C0421", "DELETE", 30);
    outputs_.clear();
    script_->AnswerMessageBox(cmd::Yes).AnswerMessageBox(cmd::Ok);
    Click(page, ItemHoldList::kDelete);
    EXPECT_EQ(page.List().LineCount(), 2);
    for (const std::string& o : outputs_) EXPECT_EQ(o.rfind("print:", 0), std::string::npos);
}

// The function is called directly, without a frame. Numbers outside 2 to 4, such as 5, 0 or -1,
// fall back to "01", and the number is joined to whatever base name is given: "HoldLetterDelete"
// with 3 becomes "HoldLetterDelete03".
TEST(HoldLetterNames, LetterNumbersTwoToFourChooseTheirLetterAndAnyOtherTheFirst) {
    const std::pair<int, const char*> cases[] = {{0, "HoldLetter01"}, {1, "HoldLetter01"}, {2, "HoldLetter02"},
                                                 {3, "HoldLetter03"}, {4, "HoldLetter04"}, {5, "HoldLetter01"},
                                                 {-1, "HoldLetter01"}};
    for (const auto& [number, name] : cases) EXPECT_EQ(HoldLetterPrintout("HoldLetter", number), name) << number;
    EXPECT_EQ(HoldLetterPrintout("HoldLetterDelete", 3), "HoldLetterDelete03");
}

TEST_F(HoldsTest, ACancelledLoanCheckSendsPrintsAndTagsNothing) {
    ItemHolds({ItemKey(7, 3)});
    ItemHoldList& page = ItemPage();
    // The queued reply is used once: it makes the first letter request end in the loan check,
    // while a request sent after it gets the standing answer.
    server_->QueueReply("C0429", "LETTER", ScriptedReply::WithReturn({20, 0, ' ', "check", ""}));
    script_->AnswerMessageBox(cmd::Ok);
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    outputs_.clear();
    Click(page, ItemHoldList::kPrint);
    EXPECT_EQ(Sent("C0429").size(), 1u);
    for (const std::string& o : outputs_) {
        EXPECT_EQ(o.rfind("print:", 0), std::string::npos) << o;
        EXPECT_EQ(o.rfind("rfid:", 0), std::string::npos) << o;
    }
    // The printout's parameters are loaded even though the check was cancelled, so "params:" alone
    // is no sign that a letter was printed. Letter number 3 in the key gives the name.
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "params:HoldLetter03"), outputs_.end());

    // Confirmed, the letter goes again with the confirmation, prints and tags the item.
    outputs_.clear();
    server_->QueueReply("C0429", "LETTER", ScriptedReply::WithReturn({20, 0, ' ', "check", ""}));
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Ok); });
    Click(page, ItemHoldList::kPrint);
    // One request from the cancelled try and two from this one: the first is answered with the
    // check, the second repeats it with confirmed set to "Y".
    ASSERT_EQ(Sent("C0429").size(), 3u);
    EXPECT_EQ(SentLast<C0429Record>("C0429")->confirmed, "Y");
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "rfid:2"), outputs_.end());
}

// --- the item's hold list ---------------------------------------------------------------------

TEST_F(HoldsTest, WithoutAnItemTheListIsEmptyAndTheFormsDisabled) {
    // The server would have a request to offer, so the empty list and the missing C0415 show that
    // the page does not ask at all when the document number is 0.
    ItemHolds({ItemKey(7)});
    Context().documentNumber = 0;
    ItemHoldList& page = ItemPage();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.IsFormEnabled());
    EXPECT_FALSE(ItemDetail().IsFormEnabled());
    EXPECT_TRUE(Sent("C0415").empty());
}

TEST_F(HoldsTest, AHeaderOnlyReplyEmptiesTheListAndNothingIsSelected) {
    ItemHolds({});
    ItemHoldList& page = ItemPage();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.Child(ItemHoldList::kDelete)->IsEnabled());
    // No line, no letter for document 0.
    EXPECT_FALSE(page.Child(ItemHoldList::kPrint)->IsEnabled());
    // The button is disabled, but the notice still reaches the form. The form has to notice for
    // itself that no line is selected.
    Click(page, ItemHoldList::kPrint);
    EXPECT_TRUE(Sent("C0429").empty());
}

TEST_F(HoldsTest, TheChosenRequestIsSelectedOnceKeptPendingAndDroppedAtAnotherItem) {
    // chosenRequest is a one-time wish left in the context, together with the document and item it
    // belongs to. It is set back to -1 when its line was selected or when the page shows another
    // item, and it is kept while the item's list lacks the line.
    CirculationContext& c = Context();
    ItemHolds({ItemKey(5), ItemKey(7), ItemKey(9)});
    c.chosenRequest = 7;
    c.chosenRequestDocument = 1001;
    c.chosenRequestItem = 1;
    ItemHoldList& page = ItemPage();
    EXPECT_EQ(page.List().GetFirstSelected(), 1);
    EXPECT_EQ(c.chosenRequest, -1);

    c.chosenRequest = 8;  // on no line: the last line, the request still pending
    page.RefreshForm();
    EXPECT_EQ(page.List().GetFirstSelected(), 2);
    EXPECT_EQ(c.chosenRequest, 8);

    c.itemSequence = 2;  // another item: the pending request is not its own
    // The second item's list does contain a request 8, so this would find a line if the page
    // compared the number alone. The wish was made for item 1 and must be dropped.
    ItemHolds({ItemKey(8), ItemKey(9)});
    page.RefreshForm();
    EXPECT_EQ(c.chosenRequest, -1);
}

TEST_F(HoldsTest, DeletingTheLastLineSelectsTheNewLastLine) {
    WriteProgram("pelvo.ini", "[ItemHoldList]\nWantDeleteLetter=N\n");
    ItemHolds({ItemKey(5), ItemKey(7)});
    ItemHoldList& page = ItemPage();
    EXPECT_EQ(page.List().GetFirstSelected(), 1);
    // Set after the page has loaded, so the new reply serves the reload behind the deletion.
    ItemHolds({ItemKey(5)});
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, ItemHoldList::kDelete);
    EXPECT_EQ(page.List().LineCount(), 1);
    EXPECT_EQ(page.List().GetFirstSelected(), 0);
    EXPECT_EQ(page.Key().requestSequence, 5);
}

// The box is first set and then announced, since setting it from code does not run the form's
// command. The state must land in the shared context as well as in the option of the next list
// request.
TEST_F(HoldsTest, TheFilterIsWrittenBackToTheContextAndSent) {
    ItemHolds({ItemKey(5)});
    ItemHoldList& page = ItemPage();
    page.SetOn(ItemHoldList::kFilter, true);
    Click(page, ItemHoldList::kFilter);
    EXPECT_TRUE(Context().holdFilterNonActive);
    EXPECT_EQ(SentLast<C0415Record>("C0415")->option, "Y");
}

// --- the detail forms -------------------------------------------------------------------------

TEST_F(HoldsTest, TheDetailFollowsTheKeyAndItsFlags) {
    // The first request has status S and is a plain hold, the second is a title request. The
    // pickup field is open for the first and closed for the second.
    ItemHolds({ItemKey(5, 1, 'S', 'Y', ' '), ItemKey(7, 1, ' ', 'Y', 'T')});
    ItemHoldList& page = ItemPage();
    ItemHoldListExpand& detail = ItemDetail();
    Select(page, page.List(), ItemHoldList::kList, 0);
    ASSERT_TRUE(detail.Loaded());
    EXPECT_TRUE(detail.Child(ItemHoldListExpand::kPickup)->IsEnabled());
    Select(page, page.List(), ItemHoldList::kList, 1);
    EXPECT_FALSE(detail.Child(ItemHoldListExpand::kPickup)->IsEnabled());
    // An empty key is a valid call: the form shows nothing, returns 0 and disables itself.
    EXPECT_EQ(detail.ShowHold({}), 0);
    EXPECT_FALSE(detail.IsFormEnabled());
}

TEST_F(HoldsTest, AnUpdateSendsThisFormsOwnKeyAndValuesAfterAnotherFormsGet) {
    // C0421Request is one shared object, so a read by any other form replaces what this form
    // loaded. The form must keep its own key and build the update from that and its fields.
    // Otherwise the change would be written to request 9 of document 2002.
    Reply<C0421Record>("GET", [](C0421Record& r) {
        r.documentNumber = 1001;
        r.itemSequence = 1;
        r.requestSequence = 5;
        r.note1 = "first";
        r.status = "W";
    });
    ItemHolds({ItemKey(5)});
    ItemHoldList& page = ItemPage();
    ItemHoldListExpand& detail = ItemDetail();
    ASSERT_TRUE(detail.Loaded());
    // Control 6810 is the field sent as note1. It is changed before the foreign read, so the test
    // also shows that the typed text survives it.
    detail.Child(6810)->SetText("changed here");
    // Another form reads another request into the shared record.
    Reply<C0421Record>("GET", [](C0421Record& r) {
        r.documentNumber = 2002;
        r.itemSequence = 4;
        r.requestSequence = 9;
        r.note1 = "other";
    });
    vorla::requests::RequestResult out;
    C0421Request::Instance().Get(out, "LIB01", 2002, 4, 9);
    ASSERT_EQ(out.status, 0);
    detail.EnableControl(ItemHoldListExpand::kUpdate, true);
    Click(detail, ItemHoldListExpand::kUpdate);
    // The REPLACE is picked out by its sub-function, because the GETs before and possibly after it
    // use the same code.
    auto sent = LastSent421("REPLACE");
    EXPECT_EQ(sent->header.subFunction, "REPLACE");
    EXPECT_EQ(sent->documentNumber, 1001);
    EXPECT_EQ(sent->requestSequence, 5);
    EXPECT_EQ(sent->note1, "changed here");
    (void)page;
}

TEST_F(HoldsTest, AFieldErrorOfTheUpdateGoesToItsField) {
    ItemHolds({ItemKey(5)});
    ItemPage();
    ItemHoldListExpand& detail = ItemDetail();
    ASSERT_TRUE(detail.Loaded());
    // The second value in the returned fields is the position of the refused field. Position 4
    // leads to the pickup field here, which gets the focus in place of a message box.
    server_->QueueReply("C0421", "REPLACE", ScriptedReply::WithReturn({20, 4, ' ', "no such pickup", ""}));
    detail.EnableControl(ItemHoldListExpand::kUpdate, true);
    Click(detail, ItemHoldListExpand::kUpdate);
    EXPECT_EQ(win::Window::Focus(), detail.Child(ItemHoldListExpand::kPickup));
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(HoldsTest, TheDetailsLongTextsFollowTheWidthAndTheRecallTypeTakesDigits) {
    ItemHolds({ItemKey(5)});
    ItemPage();
    ItemHoldListExpand& detail = ItemDetail();
    ASSERT_TRUE(detail.Loaded());
    // Edit mode 2 is the one that takes digits.
    EXPECT_EQ(dynamic_cast<VorlaEdit&>(*detail.Child(6907)).EditMode(), 2);
    // Gives -1 for a control the resizer has no entry for, so that case differs from an entry with
    // the wrong anchor.
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    // The tab control and the long texts follow the width; the short fields stay.
    for (int id : {int(ItemHoldListExpand::kTabs), 6798, 6665, 6565, 6936, 6849, 6823, 6824})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Right | anchor::Top) << id;
    // Note 1 has note 2 beside it on its row: it keeps its width.
    for (int id : {6810, 6649, 6907, 6914}) EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
    // Anchored at the right without the left, the button keeps its size and moves with the edge.
    EXPECT_EQ(anchorOf(ItemHoldListExpand::kUpdate), anchor::Right | anchor::Top);
}

TEST_F(HoldsTest, TheListsFrameAndFilterFollowTheWidthAndItsButtonsTheRightEdge) {
    ItemHolds({ItemKey(5)});
    ItemHoldList& page = ItemPage();
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = page.Resizer().FindEntry(*page.Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    // The tab frame and the list grow in both directions. The filter line gives up the bottom
    // anchor and so keeps its height, and the buttons drop the left one as well and keep their
    // width.
    const int all = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    const std::pair<int, int> cases[] = {
        {ItemHoldList::kTabs, all},
        {ItemHoldList::kList, all},
        {ItemHoldList::kFilter, anchor::Left | anchor::Right | anchor::Top},
        {ItemHoldList::kDelete, anchor::Right | anchor::Top},
        {ItemHoldList::kLog, anchor::Right | anchor::Top},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(anchorOf(id), expected) << id;
}

TEST_F(HoldsTest, AnSRequestsEndHoldDateStaysEditableAfterARefusedOrDoneUpdate) {
    ItemHolds({ItemKey(5, 1, 'S', 'Y', ' ')});
    ItemPage();
    ItemHoldListExpand& detail = ItemDetail();
    ASSERT_TRUE(detail.Loaded());
    // Control 6687 is the end-hold date. It is open because the request has status S; both a
    // refused and a completed update set the form's fields again and must not lock it.
    auto* endHold = dynamic_cast<ADateEdit*>(detail.Child(6687));
    ASSERT_NE(endHold, nullptr);
    EXPECT_FALSE(endHold->IsReadOnly());
    // Refused at the end-hold date (position 6): it must be correctable.
    server_->QueueReply("C0421", "REPLACE", ScriptedReply::WithReturn({20, 6, ' ', "after the last day", ""}));
    detail.EnableControl(ItemHoldListExpand::kUpdate, true);
    Click(detail, ItemHoldListExpand::kUpdate);
    EXPECT_FALSE(endHold->IsReadOnly());
    // The queued refusal is used up, so this second update is accepted. The button is enabled
    // again by hand before the click.
    detail.EnableControl(ItemHoldListExpand::kUpdate, true);
    Click(detail, ItemHoldListExpand::kUpdate);  // answered 0
    EXPECT_FALSE(endHold->IsReadOnly());
}

// --- the patron's hold list -------------------------------------------------------------------

TEST_F(HoldsTest, ThePatronsListPagesOnFromTheLastLinesKeyUntilAPageAddsNothing) {
    // Builds one page of the patron's list. The more flag is given apart from the keys, so that a
    // page can announce more and still bring nothing.
    auto page = [](std::vector<std::string> keys, bool more) {
        std::vector<std::string> lines{Line("Title", "")};
        for (const std::string& key : keys) lines.push_back(Line("a request", key));
        C0405Record r;
        r.Clear();
        r.header.subFunction = "LIST";
        r.lineCount = static_cast<long>(lines.size());
        r.lines = vorla::test::Entries(lines);
        r.moreFlag = more ? "Y" : "N";
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    };
    server_->QueueReply("C0405", "LIST", page({PatronKey(1001, 1), PatronKey(1002, 2)}, true));
    server_->QueueReply("C0405", "LIST", page({PatronKey(1003, 3, ' ', 'N')}, true));
    // This page holds just its heading but says there is more. If the list trusted the flag alone,
    // it would go on asking without end.
    server_->QueueReply("C0405", "LIST", page({}, true));
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 3);
    auto* list = frame_->UserPages().ViewAs<UserHold>("UserHold");
    ASSERT_NE(list, nullptr);
    // Showing the page refreshed it from the first page.
    ASSERT_EQ(list->List().LineCount(), 2);
    EXPECT_TRUE(list->Child(UserHold::kGoItemRequests)->IsEnabled());
    // The notice a list sends when it is scrolled past its last line. The form then asks from the
    // last line's key, document 1002 and request 2, and adds the answer below: 2 + 1 = 3 lines.
    list->Send(win::msg::Command, win::MakeWParam(UserHold::kList, kListWantsMoreAfter), 0);
    ASSERT_EQ(list->List().LineCount(), 3);
    auto sent = SentLast<C0405Record>("C0405");
    EXPECT_EQ(sent->documentNumber, 1002);
    EXPECT_EQ(sent->requestSequence, 2);
    list->Send(win::msg::Command, win::MakeWParam(UserHold::kList, kListWantsMoreAfter), 0);
    // The count is taken after the empty page has arrived. The next notice must leave it
    // unchanged, since a page that added nothing ends the paging.
    const std::size_t asked = Sent("C0405").size();
    list->Send(win::msg::Command, win::MakeWParam(UserHold::kList, kListWantsMoreAfter), 0);
    EXPECT_EQ(Sent("C0405").size(), asked);
    Select(*list, list->List(), UserHold::kList, 2);
    EXPECT_FALSE(list->Child(UserHold::kGoItemRequests)->IsEnabled());
}

TEST_F(HoldsTest, ThePatronsHoldIsDeletedByItsSectionAndItsLineRemovedBeforeTheLetter) {
    // The patron's page reads [HoldList]. The item page's section says N, so the letter that is
    // sent shows which section was used.
    WriteProgram("pelvo.ini", "[HoldList]\nWantDeleteLetter=Y\nWantDeleteLetterNote=N\n"
                              "[ItemHoldList]\nWantDeleteLetter=N\n");
    // This reply keeps both lines throughout the test. The single line left after the deletion
    // therefore comes from removing it in the list itself, not from reading the list again.
    Reply<C0405Record>("LIST", [](C0405Record& r) {
        const std::vector<std::string> lines{Line("Title", ""), Line("first", PatronKey(1001, 5)),
                                             Line("second", PatronKey(1002, 6))};
        r.lineCount = static_cast<long>(lines.size());
        r.lines = vorla::test::Entries(lines);
        r.moreFlag = "N";
    });
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 3);
    auto* list = frame_->UserPages().ViewAs<UserHold>("UserHold");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 2);
    Select(*list, list->List(), UserHold::kList, 1);
    outputs_.clear();
    list_ = nullptr;
    // The fixture's hook counts the item page, so it is replaced by one that counts the patron's
    // list. The desk holds the address of hooks_, so the change takes effect without registering
    // it again.
    hooks_.printFile = [&](const std::string&, const std::string& file) {
        outputs_.push_back("print:" + file + " lines:" + std::to_string(list->List().LineCount()));
    };
    script_->AnswerMessageBox(cmd::Yes);
    Click(*list, UserHold::kDelete);
    EXPECT_EQ(SentLast<C0448Record>("C0448")->header.subFunction, "HOLD");
    EXPECT_EQ(LastDeletion()->requestSequence, 6);
    EXPECT_EQ(list->List().LineCount(), 1);
    EXPECT_EQ(list->List().GetFirstSelected(), 0);
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "print:letter.xml lines:1"), outputs_.end());
}

TEST_F(HoldsTest, ThePatronsHoldDetailStretchesItsLongTextsAndLosesItsSummaryWithTheList) {
    Reply<C0405Record>("LIST", [](C0405Record& r) {
        const std::vector<std::string> lines{Line("Title", ""), Line("first", PatronKey(1001, 5))};
        r.lineCount = static_cast<long>(lines.size());
        r.lines = vorla::test::Entries(lines);
        r.moreFlag = "N";
    });
    // The title's summary is marked-up text shown in the detail's browser control. The test looks
    // for the word "Rivers" in its plain text.
    Reply<vorla::requests::C0169Record>("", [](vorla::requests::C0169Record& r) { r.text = "<p>Rivers</p>"; });
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 3);
    auto* list = frame_->UserPages().ViewAs<UserHold>("UserHold");
    auto* detail = frame_->UserPages().ViewAs<UserHoldExpand>("UserHoldExpand");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->Loaded());
    EXPECT_EQ(dynamic_cast<VorlaEdit&>(*detail->Child(6881)).EditMode(), 2);
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail->Resizer().FindEntry(*detail->Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    for (int id : {int(UserHoldExpand::kTabs), int(UserHoldExpand::kBrowser), 6563, 6921, 6808, 6781, 6782, 6880})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Right | anchor::Top) << id;
    // Note 1 has note 2 beside it on its row: it keeps its width, as the short fields do.
    for (int id : {6764, 6833, 6891, 6834, 6917, 6648, 6564}) EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
    for (int id : {int(UserHoldExpand::kUpdate), 2}) EXPECT_EQ(anchorOf(id), anchor::Right | anchor::Top) << id;
    auto* browser = dynamic_cast<ATabBrowser*>(detail->Child(UserHoldExpand::kBrowser));
    ASSERT_NE(browser, nullptr);
    // Checked before the list is cleared, or else the later check that the word is gone would pass
    // without the summary ever having been shown.
    EXPECT_NE(browser->PlainText().find("Rivers"), std::string::npos);
    // No patron any more: the list and the detail empty, the title's summary with them.
    list->ClearList();
    EXPECT_FALSE(detail->Loaded());
    EXPECT_EQ(browser->PlainText().find("Rivers"), std::string::npos);
    // Priority and copy number show nothing either.
    for (int id : {6563, 6861, 6648}) EXPECT_EQ(detail->Child(id)->Text(), "") << id;
}

// --- the create-hold dialog -------------------------------------------------------------------

class CreateHoldTest : public HoldsTest {
  protected:
    // The setting "TAB100-ONLINE-RECALL" is "Y" here, so the dialog shows its due fields unless a
    // test says otherwise. The patron and the pickup filter "01" come back from the GET that the
    // dialog makes on opening.
    void SetUp() override {
        HoldsTest::SetUp();
        Reply<C0419Record>("GET", [](C0419Record& r) {
            r.patronId = "P0001";
            r.patronName = "Ann";
            r.pickupFilter = "01";
            r.pickupLocation = "MAIN";
            r.titlePickupLocation = "WEST";
        });
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) {
            r.variableName = "TAB100-ONLINE-RECALL";
            r.value = "Y";
        });
    }
    static void Check(win::Window& d, int id, bool on) {
        // The state is set first, because the dialog reads the box when the notice arrives.
        dynamic_cast<win::Button*>(d.Child(id))->SetCheck(on ? 1 : 0);
        d.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
};

TEST_F(CreateHoldTest, ThePickupFilterIsTheConfirmedPatronsAndTheSubLibraryHashIsOneBlank) {
    // The filter is put together from fixed widths: document "000001001", item "000001" and the
    // patron's "01" make 9 + 6 + 2 = 17 characters. A title request adds "TITLE" and the patron
    // number filled up to 12, so 17 + 5 + 12 = 34.
    int status = -1;
    ItemCreateHold dialog(frame_.get(), 1001, 1, "P0001", status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(dialog.PickupFilter(), "00000100100000101");
        EXPECT_EQ(dialog.PickupFilter().size(), 17u);
        // Another form identifies another patron: the filter stays this dialog's.
        vorla::requests::RequestResult out;
        // The patron lookup is a shared object, and another patron is now the last one read. The
        // filter built next must still name P0001, the patron this dialog confirmed.
        Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "OTHER"; });
        vorla::requests::C0106Request::Instance().Execute(out, "LIB01", "OTHER", true);
        Check(d, ItemCreateHold::kTitleRequest, true);
        EXPECT_EQ(dialog.PickupFilter(), "00000100100000101TITLEP0001       ");
        EXPECT_EQ(dialog.PickupFilter().size(), 34u);
        // A typed "#" is not passed on as it is: as the filter for the item status list it becomes
        // one blank.
        d.Child(ItemCreateHold::kSubLibrary)->SetText("#");
        d.Send(win::msg::Command, win::MakeWParam(ItemCreateHold::kSubLibrary, win::notify::EditChange), 0);
        EXPECT_EQ(dialog.ItemStatusFilter(), " ");
        d.Child(ItemCreateHold::kPatron)->SetText(" ");
        // A patron field holding only a blank counts as empty, so OK is closed.
        d.Send(win::msg::Command, win::MakeWParam(ItemCreateHold::kPatron, win::notify::EditChange), 0);
        EXPECT_FALSE(d.Child(ItemCreateHold::kOk)->IsEnabled());
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(CreateHoldTest, TheNumberCodesTakeDigitsTheDueHoursAreTimesAndTheCodeListsTheirOptions) {
    int status = -1;
    ItemCreateHold dialog(frame_.get(), 1001, 1, "P0001", status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        for (int id : {ItemCreateHold::kRecallType, ItemCreateHold::kPriority, ItemCreateHold::kRequests,
                       ItemCreateHold::kCopy})
            EXPECT_EQ(dynamic_cast<VorlaEdit&>(*d.Child(id)).EditMode(), 2) << id;
        // The texts stay free.
        EXPECT_EQ(dynamic_cast<VorlaEdit&>(*d.Child(ItemCreateHold::kAuthor)).EditMode(), 0);
        // The due hours are time edits; the present one is only shown.
        auto* present = dynamic_cast<ATimeEdit*>(d.Child(ItemCreateHold::kPresentHour));
        auto* hour = dynamic_cast<ATimeEdit*>(d.Child(ItemCreateHold::kNewHour));
        ASSERT_NE(present, nullptr);
        ASSERT_NE(hour, nullptr);
        EXPECT_FALSE(present->IsEnabled());
        // Times travel as numbers of hours and minutes: 1630 is 16:30, and the edit gives back the
        // same number.
        hour->SetTimeNumber(1630, nullptr);
        int value = 0;
        EXPECT_EQ(hour->GetTimeNumber(value), 1630);
        // The code lists of option 1 are read once and then answered from the cache.
        vorla::test::ExpectCodeListsReadOnce([&] { return CountSent("C0104"); }, d,
                                             {ItemCreateHold::kRecallType, ItemCreateHold::kPriority,
                                              ItemCreateHold::kSubLibrary, ItemCreateHold::kProcessStatus});
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(CreateHoldTest, EnterTwiceWithTheSameIdMakesOneCall) {
    // Opened without a patron, so OK stays closed until the typed number has been looked up and
    // confirmed.
    int status = -1;
    ItemCreateHold dialog(frame_.get(), 1001, 1, "", status);
    ASSERT_EQ(status, 0);
    Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "P0002"; });
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(d.Child(ItemCreateHold::kOk)->IsEnabled());
        d.Child(ItemCreateHold::kPatron)->SetFocus();
        const std::size_t before = Sent("C0106").size();
        win::testing::TypeText("P0002");
        // Enter posts its notice, as a scanner's Enter would.
        win::testing::PressKey(win::vk::Return);
        // Enter posts its notice instead of running it at once, so the lookup happens only when
        // the waiting messages are handled. Without this the count would be taken too early.
        win::PumpWaitingMessages();
        // The focus is put back by hand so that the second Enter reaches the patron field again.
        // The number is unchanged and already confirmed, so no second lookup may follow.
        d.Child(ItemCreateHold::kPatron)->SetFocus();
        win::testing::PressKey(win::vk::Return);
        win::PumpWaitingMessages();
        EXPECT_EQ(Sent("C0106").size(), before + 1);
        EXPECT_EQ(dialog.ConfirmedPatron(), "P0002");
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(CreateHoldTest, ARecallFieldErrorAfterThePutLetsOkSendOnlyTheRecallAgain) {
    // OK sends two requests, PUT and then PUT_RECALL. The first has already created the hold when
    // the second is refused, so a second OK must not send PUT again, or the patron would have two
    // holds. Only the first recall is refused; the next gets the standing answer.
    server_->QueueReply("C0419", "PUT_RECALL", ScriptedReply::WithReturn({20, 11, ' ', "due date", ""}));
    int status = -1;
    ItemCreateHold dialog(frame_.get(), 1001, 1, "P0001", status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        d.SendCommand(ItemCreateHold::kOk, 0, d.Item(ItemCreateHold::kOk));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(dialog.RequestCreated());
        d.SendCommand(ItemCreateHold::kOk, 0, d.Item(ItemCreateHold::kOk));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dialog.DoModal(), cmd::Ok);
    // C0419 also carries the GET from opening the dialog, so the requests are told apart by
    // sub-function.
    int puts = 0, recalls = 0;
    for (const std::string& r : Sent("C0419")) {
        C0419Record rec;
        rec.SetImage(r);
        rec.Unpack();
        puts += rec.header.subFunction == "PUT" ? 1 : 0;
        recalls += rec.header.subFunction == "PUT_RECALL" ? 1 : 0;
    }
    EXPECT_EQ(puts, 1);
    EXPECT_EQ(recalls, 2);
}

TEST_F(CreateHoldTest, WithoutOnlineRecallTheDueFieldsAreHiddenAndTheDialogShorter) {
    int status = -1;
    ItemCreateHold tall(frame_.get(), 1001, 1, "P0001", status);
    int tallHeight = 0;
    script_->OnDialog([&](win::Dialog& d) {
        // The height is measured while the dialog is open, as its window exists only during the
        // run.
        tallHeight = d.WindowRect().Height();
        EXPECT_TRUE(d.Child(ItemCreateHold::kNewDue)->IsVisible());
        d.EndDialog(cmd::Cancel);
    });
    tall.DoModal();
    // The shared C0151 request is dropped before the setting is answered differently, so that the
    // second dialog does not work with what the first one read.
    vorla::requests::C0151Request::DestroyInstance();
    Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) {
        r.variableName = "TAB100-ONLINE-RECALL";
        r.value = "N";
    });
    ItemCreateHold shorter(frame_.get(), 1001, 1, "P0001", status);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(shorter.DueFieldsShown());
        // Hiding the fields alone would leave a gap, so the dialog must also be lower than the one
        // measured before.
        EXPECT_FALSE(d.Child(ItemCreateHold::kNewDue)->IsVisible());
        EXPECT_LT(d.WindowRect().Height(), tallHeight);
        d.EndDialog(cmd::Cancel);
    });
    shorter.DoModal();
}

// --- the bulk deletion ------------------------------------------------------------------------

TEST(HoldRequestStates, TheBoxesGiveAAndWInTheirPlaces) {
    // The result has a fixed length of three: A belongs in the first place and W in the second,
    // and a box that is off leaves a blank. So W alone is " W " and not "W  ".
    EXPECT_EQ(RequestStates(false, false), "   ");
    EXPECT_EQ(RequestStates(true, false), "A  ");
    EXPECT_EQ(RequestStates(false, true), " W ");
    EXPECT_EQ(RequestStates(true, true), "AW ");
}

TEST_F(HoldsTest, TheBulkDeletionSendsOnlyAfterYesAndStaysOpen) {
    // The first count is the number the closing message must report, here 3.
    Reply<C0427Record>("", [](C0427Record& r) {
        r.firstCount = 3;
        r.secondCount = 1;
    });
    script_->OnDialog([&](win::Dialog& d) {
        for (int id : {6674, 6582}) EXPECT_EQ(dynamic_cast<VorlaEdit&>(*d.Child(id)).EditMode(), 3) << id;
        // No and Cancel both count as a refusal: nothing is sent and the dialog stays open with
        // its criteria.
        for (int answer : {cmd::No, cmd::Cancel}) {
            script_->AnswerMessageBox(answer);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
            EXPECT_TRUE(Sent("C0427").empty());
            EXPECT_FALSE(d.IsEnded());
        }
        // The question names the criteria as shown: none of them is typed here.
        ASSERT_FALSE(script_->MessageBoxes().empty());
        const std::string& asked = script_->MessageBoxes().front().text;
        EXPECT_NE(asked.find("request date -, end-of-request date -, hold date -, sub-library -"), std::string::npos)
            << asked;
        // Two boxes follow now, the question and the message with the result. Together with the
        // two refusals that makes the four boxes expected after the run.
        script_->AnswerMessageBox(cmd::Yes).AnswerMessageBox(cmd::Ok);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        EXPECT_EQ(Sent("C0427").size(), 1u);
        EXPECT_FALSE(d.IsEnded());
        auto sent = SentLast<C0427Record>("C0427");
        EXPECT_EQ(sent->requestDateKinds, "A");
        EXPECT_EQ(sent->endRequestDateKinds, "");
        d.EndDialog(cmd::Cancel);
    });
    RunDeleteHoldsDialog(frame_.get(), 0);
    ASSERT_GE(script_->MessageBoxes().size(), 4u);
    EXPECT_NE(script_->MessageBoxes().back().text.find("3"), std::string::npos);
}

TEST_F(HoldsTest, TheBarcodeLoopEndsWhenThePromptIsCancelled) {
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    // The second argument chooses what runs: 0 the bulk dialog, 1 the barcode loop, which returns
    // 1 when its prompt is cancelled. Another value, such as 7, opens nothing and returns 0.
    EXPECT_EQ(RunDeleteHoldsDialog(frame_.get(), 1), 1);
    EXPECT_TRUE(Sent("C0105").empty());
    EXPECT_EQ(RunDeleteHoldsDialog(frame_.get(), 7), 0);
}

TEST_F(HoldsTest, TheFramesTwoDeletionCommandsOpenTheirDialogs) {
    std::vector<std::string> opened;
    script_->OnDialog([&](win::Dialog& d) {
        // The internal names are compared, in the order of the two commands below, so exchanged
        // commands would be noticed.
        opened.push_back(dynamic_cast<ABaseDialog&>(d).Name());
        d.EndDialog(cmd::Cancel);
    });
    script_->OnDialog([&](win::Dialog& d) {
        opened.push_back(dynamic_cast<ABaseDialog&>(d).Name());
        d.EndDialog(cmd::Cancel);
    });
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::DeleteHolds, 0), 0);
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::DeleteHoldBarcode, 0), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"DeleteHolds", "UtilDeleteHold"}));
}

// --- deletion by barcode ---------------------------------------------------------------------

class BarcodeDeletionTest : public HoldsTest {
  protected:
    void SetUp() override {
        HoldsTest::SetUp();
        Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
            r.documentNumber = 1001;
            r.itemSequence = 1;
        });
    }
    void Holds(const std::vector<std::string>& keys, long designated = 0) {
        // Queues the answer to one read of the item's requests. The first group is a heading and
        // the item, the second a heading and the keys, hence the count keys.size() + 1. A
        // designated number other than 0 names the request that is deleted without a question. A
        // test needs one such reply per read.
        std::vector<std::string> lines{Line("Barcode", ""), Line("B1", ""), Line("Patron", "")};
        for (const std::string& key : keys) lines.push_back(Line("a request", key));
        C0454Record r;
        r.Clear();
        r.firstCount = 2;
        r.secondCount = static_cast<long>(keys.size()) + 1;
        r.lines = vorla::test::Entries(lines);
        r.itemBarcode = "B1";
        r.requestSequence = designated;
        r.Pack();
        server_->QueueReply("C0454", "", ScriptedReply::FromRecord(r.Image()));
    }
    // The barcode prompt answered with `barcode`, then cancelled.
    void Scan(const std::string& barcode) {
        // The handler waits for the prompt, so it keeps a copy of the barcode. It answers one
        // prompt; Stop has to follow for the one that comes next.
        script_->OnDialog([barcode](win::Dialog& d) {
            d.Item(kReturnPromptEdit)->SetText(barcode);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    void Stop() {
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    }
};

TEST_F(BarcodeDeletionTest, AnItemWithoutRequestsSaysSoAndThePromptComesBack) {
    // The reply has a heading but no request. The dialog is not opened; a message names the
    // barcode and the loop goes back to the prompt.
    Holds({});
    Scan("B1");
    script_->AnswerMessageBox(cmd::Ok);
    Stop();
    EXPECT_EQ(RunDeleteHoldsDialog(frame_.get(), 1), 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("B1"), std::string::npos);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(BarcodeDeletionTest, TheDesignatedRequestGoesUnaskedWithItsLetter) {
    WriteProgram("pelvo.ini", "[HoldList]\nWantDeleteLetter=Y\nWantDeleteLetterNote=N\n");
    // The list shows request 4, but the reply designates 9, and 9 is the one that must go. The
    // listed line is a title request with count 1, which matches the flag "Y" and the "TITLE"
    // letter.
    Holds({ItemKey(4, 1, ' ', 'Y', 'T', 1)}, 9);
    Scan("B1");
    Stop();
    RunDeleteHoldsDialog(frame_.get(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    auto deleted = LastDeletion();
    EXPECT_EQ(deleted->requestSequence, 9);
    EXPECT_EQ(deleted->deletionFlag, "Y");
    EXPECT_EQ(SentLast<C0448Record>("C0448")->header.subFunction, "TITLE");
    // The count is -1 because no item hold page was opened in this test.
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "print:letter.xml lines:-1"), outputs_.end());
}

TEST_F(BarcodeDeletionTest, DeletingTheLastRequestClosesTheDialogAndBlanksArePacked) {
    WriteProgram("pelvo.ini", "[HoldList]\nWantDeleteLetter=N\n");
    WriteCommon("vorlacom.ini", "[ItemBarcode]\nPackSpaces=y\n");
    // One reply for opening the dialog and one for the read after the deletion. The second has no
    // request left, which closes the dialog and leads back to the prompt.
    Holds({ItemKey(4)});
    Holds({});
    Scan("B 1 7");
    bool ended = false;
    script_->OnDialog([&](win::Dialog& d) {
        // A line the list does not have is not selected.
        d.Send(UtilDeleteHold::kSelectLine, 5, 0);
        EXPECT_EQ(dynamic_cast<UtilDeleteHold&>(d).Requests().GetCurSel(), 0);
        script_->AnswerMessageBox(cmd::Yes);
        d.SendCommand(UtilDeleteHold::kDelete, 0, d.Item(UtilDeleteHold::kDelete));
        ended = d.IsEnded();
        if (!ended)
            d.EndDialog(cmd::Cancel);
    });
    Stop();
    RunDeleteHoldsDialog(frame_.get(), 1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(LastDeletion()->requestSequence, 4);
    vorla::requests::C0105Record sent;
    sent.SetImage(Sent("C0105").front());
    sent.Unpack();
    // Blanks inside the barcode are taken out before the lookup: "B 1 7" is sent as "B17".
    EXPECT_EQ(sent.barcode, "B17");
}

TEST_F(BarcodeDeletionTest, TheListIsUpdatedBeforeTheDeletionLetterIsPrinted) {
    WriteProgram("pelvo.ini", "[HoldList]\nWantDeleteLetter=Y\nWantDeleteLetterNote=N\n");
    Holds({ItemKey(4), ItemKey(5)});
    Holds({ItemKey(5)});
    Scan("B1");
    std::vector<int> linesAtPrint;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<UtilDeleteHold&>(d);
        // Replaced while the dialog is open, because the hook has to count this dialog's lines and
        // not those of the item page.
        hooks_.printFile = [&](const std::string&, const std::string&) {
            linesAtPrint.push_back(dialog.HoldLineCount());
        };
        ASSERT_EQ(dialog.HoldLineCount(), 2);
        d.Send(UtilDeleteHold::kSelectLine, 0, 0);
        script_->AnswerMessageBox(cmd::Yes);
        d.SendCommand(UtilDeleteHold::kDelete, 0, d.Item(UtilDeleteHold::kDelete));
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    Stop();
    RunDeleteHoldsDialog(frame_.get(), 1);
    EXPECT_EQ(LastDeletion()->requestSequence, 4);
    // One print, made when one line was left: the list had been read again before the letter went
    // out.
    EXPECT_EQ(linesAtPrint, std::vector<int>{1});
}

// --- the hold update and recall dialogs -------------------------------------------------------

TEST_F(HoldsTest, TheHoldUpdateSendsItsOwnRequestWithCodesCollapsedAndPointsAtErrors) {
    Reply<C0421Record>("GET", [](C0421Record& r) {
        r.documentNumber = 1001;
        r.itemSequence = 1;
        r.requestSequence = 5;
        r.status = "W";
    });
    // Position 5 stands for the item status field, which must get the focus while the dialog stays
    // open. The reply is used once, so the second OK goes through.
    server_->QueueReply("C0421", "REPLACE", ScriptedReply::WithReturn({20, 5, ' ', "item status", ""}));
    script_->OnDialog([&](win::Dialog& d) {
        // Codes are cleaned before they are sent: the ends are trimmed and a run of blanks inside
        // becomes one, so "  MA   IN " goes out as "MA IN".
        d.Item(6795)->SetText("  MA   IN ");
        d.Item(HoldUpdateDlg::kSubLibrary)->SetText(" WEST");
        // Another form reads another request meanwhile.
        vorla::requests::RequestResult out;
        // The read replaces the contents of the shared C0421 request. The update must still carry
        // request 5, which this dialog was opened for.
        C0421Request::Instance().Get(out, "LIB01", 2002, 4, 9);
        d.SendCommand(HoldUpdateDlg::kOk, 0, d.Item(HoldUpdateDlg::kOk));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(win::Window::Focus(), d.Item(HoldUpdateDlg::kItemStatus));
        d.SendCommand(HoldUpdateDlg::kOk, 0, d.Item(HoldUpdateDlg::kOk));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(RunHoldUpdateDlg(frame_.get(), 1001, 1, 5), 1);
    auto sent = LastSent421("REPLACE");
    EXPECT_EQ(sent->requestSequence, 5);
    EXPECT_EQ(sent->pickupLocation, "MA IN");
    EXPECT_EQ(sent->subLibrary, "WEST");

    Status("C0421", "GET", 30);
    script_->AnswerMessageBox(cmd::Ok);
    // The result is 1 for a completed update and 2 otherwise. When the first read fails, an error
    // is shown and the dialog does not open, so no handler is scripted for it.
    EXPECT_EQ(RunHoldUpdateDlg(frame_.get(), 1001, 1, 5), 2);
}

TEST_F(HoldsTest, TheHoldUpdatesNumberFieldsTakeDigitsOnly) {
    Reply<C0421Record>("GET", [](C0421Record& r) { r.documentNumber = 1001; });
    script_->OnDialog([&](win::Dialog& d) {
        // Recall type, priority and copy number.
        for (int id : {6847, 6821, 6644}) EXPECT_EQ(dynamic_cast<VorlaEdit&>(*d.Item(id)).EditMode(), 2) << id;
        EXPECT_EQ(dynamic_cast<VorlaEdit&>(*d.Item(6561)).EditMode(), 0);
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(RunHoldUpdateDlg(frame_.get(), 1001, 1, 5), 2);
}

TEST_F(HoldsTest, TheRecallDatesShowAndSendTheHoursAsTimes) {
    // The hours are plain numbers of hours and minutes, so 930 is 09:30 and has no leading zero.
    // The original hour is only shown; the new one can be changed, and 1015 must come back in the
    // request as it was set.
    Reply<C0469Record>("GET", [](C0469Record& r) {
        r.originalDueDate = 20240301;
        r.originalDueHour = 1430;
        r.newDueDate = 20240322;
        r.newDueHour = 930;
    });
    script_->OnDialog([&](win::Dialog& d) {
        auto* original = dynamic_cast<ATimeEdit*>(d.Item(RecallDatesDlg::kOriginalHour));
        auto* proposed = dynamic_cast<ATimeEdit*>(d.Item(RecallDatesDlg::kNewHour));
        ASSERT_NE(original, nullptr);
        ASSERT_NE(proposed, nullptr);
        int value = 0;
        EXPECT_EQ(original->GetTimeNumber(value), 1430);
        EXPECT_FALSE(original->IsEnabled());
        EXPECT_EQ(proposed->GetTimeNumber(value), 930);
        proposed->SetTimeNumber(1015, nullptr);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    EXPECT_EQ(RunRecallDatesDlg(frame_.get(), 1001, 1), 1);
    auto sent = SentLast<C0469Record>("C0469");
    EXPECT_EQ(sent->newDueHour, 1015);
    // Without the rush box the recall is sent as kind "01".
    EXPECT_EQ(sent->recallKind, "01");
}

TEST_F(HoldsTest, TheRushRecallAsksAgainEachWay) {
    Reply<C0469Record>("GET", [](C0469Record& r) { r.newDueDate = 20240322; });
    script_->OnDialog([&](win::Dialog& d) {
        win::Window& rush = *d.Item(RecallDatesDlg::kRush);
        // The control itself is clicked, so its check state changes together with the notice. The
        // dialog then asks the server for new dates, with kind "02" when the box is on and "01"
        // when it is off again.
        win::testing::Click(rush);
        win::PumpWaitingMessages();
        EXPECT_EQ(SentLast<C0469Record>("C0469")->recallKind, "02");
        win::testing::Click(rush);
        win::PumpWaitingMessages();
        EXPECT_EQ(SentLast<C0469Record>("C0469")->recallKind, "01");
        d.EndDialog(cmd::Cancel);
    });
    // Cancelling gives 2, and so does the failed read below, which shows its error in place of the
    // dialog. The single message box belongs to that second case.
    EXPECT_EQ(RunRecallDatesDlg(frame_.get(), 1001, 1), 2);
    Status("C0469", "GET", 30);
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunRecallDatesDlg(frame_.get(), 1001, 1), 2);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// --- screenshots ------------------------------------------------------------------------------

class HoldSnapshots : public HoldsTest {
  protected:
    std::filesystem::path Out() const {
        // The variable lets a person collect the images in a directory of choice; without it they
        // go to the fixture's own.
        const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
        return dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
    void RightToLeft() {
        for (const char* program : {"vorlacom", "pelvo"}) {
            // The switch to the right-to-left language needs tables under "ara". The English ones
            // stand in, and files already there are kept. An ASSERT that fails in this helper
            // leaves only the helper, so the calling test would go on.
            const auto tab = root_ / program / "tab";
            std::filesystem::copy(tab / "eng", tab / "ara",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        }
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    }
};

// The replies are standing ones, because both passes read the same data again. Left to right comes
// first, as the language is not switched back afterwards.
TEST_F(HoldSnapshots, EveryHoldWindowInBothDirections) {
    Reply<C0419Record>("GET", [](C0419Record& r) {
        r.patronId = "P0001";
        r.patronName = "Ann Reader";
        r.pickupLocation = "MAIN";
        r.title = "Rivers of the North";
    });
    Reply<C0421Record>("GET", [](C0421Record& r) {
        r.documentNumber = 1001;
        r.itemSequence = 1;
        r.requestSequence = 5;
        r.requesterId = "P0001";
        r.patronName = "Ann Reader";
        r.title = "Rivers of the North";
        r.status = "W";
        r.pickupLocation = "MAIN";
        r.requestDate = 20240315;
    });
    Reply<C0405Record>("LIST", [](C0405Record& r) {
        const std::vector<std::string> lines{Line("Title", ""), Line("Rivers of the North", PatronKey(1001, 5)),
                                             Line("A Grammar of Stone", PatronKey(1003, 2, 'S'))};
        r.lineCount = static_cast<long>(lines.size());
        r.lines = vorla::test::Entries(lines);
        r.moreFlag = "N";
    });
    Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
        r.documentNumber = 1001;
        r.itemSequence = 1;
    });
    Reply<C0454Record>("", [](C0454Record& r) {
        const std::vector<std::string> lines{Line("Barcode", ""), Line("B1  Rivers of the North", ""),
                                             Line("Patron", ""), Line("P0001  Ann Reader", ItemKey(5)),
                                             Line("P0002  Ben Blocked", ItemKey(6))};
        // The counts split the five lines into two with the item and three with the requests,
        // headings included.
        r.firstCount = 2;
        r.secondCount = 3;
        r.lines = vorla::test::Entries(lines);
        r.itemBarcode = "B1";
    });
    Reply<C0469Record>("GET", [](C0469Record& r) {
        r.originalDueDate = 20240401;
        r.originalDueHour = 1800;
        r.newDueDate = 20240322;
        r.newDueHour = 1800;
    });
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl")
            RightToLeft();
        ItemHolds({ItemKey(5), ItemKey(7, 1, 'S')});
        ItemHoldList& page = ItemPage();
        EXPECT_TRUE(win::SaveWindowImage(page, (Out() / ("ItemHoldList-" + std::string(direction) + ".png")).string()));
        EXPECT_TRUE(win::SaveWindowImage(ItemDetail(),
                                         (Out() / ("ItemHoldExpand-" + std::string(direction) + ".png")).string()));
        auto shoot = [&](const std::string& name) {
            // Copies the name and direction, as the handler runs after shoot has returned.
            return [this, name, direction](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(d, (Out() / (name + "-" + direction + ".png")).string()));
                d.EndDialog(cmd::Cancel);
            };
        };
        int status = 0;
        script_->OnDialog(shoot("ItemCreateHold"));
        ItemCreateHold create(frame_.get(), 1001, 1, "P0001", status);
        create.DoModal();
        script_->OnDialog(shoot("HoldUpdate"));
        RunHoldUpdateDlg(frame_.get(), 1001, 1, 5);
        script_->OnDialog(shoot("DeleteHolds"));
        RunDeleteHoldsDialog(frame_.get(), 0);
        script_->OnDialog(shoot("DeletionNote"));
        std::string note;
        RunDeletionNoteDialog(frame_.get(), "DeleteHoldNote", note);
        std::string asked;
        long document = 0, sequence = 0, shortLoan = 0;
        script_->OnDialog(shoot("UserItemDialog"));
        // The last argument chooses the form of the dialog: 1 here, and 0 below for the one saved
        // as the patron's.
        RunUserItemDialog(frame_.get(), asked, document, sequence, shortLoan, 1);
        script_->OnDialog(shoot("UserItemDialogPatron"));
        RunUserItemDialog(frame_.get(), asked, document, sequence, shortLoan, 0);
        script_->OnDialog(shoot("RecallDates"));
        RunRecallDatesDlg(frame_.get(), 1001, 1);
        // A scanned item's requests, then the prompt again, cancelled.
        script_->OnDialog([](win::Dialog& d) {
            d.Item(kReturnPromptEdit)->SetText("B1");
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        // Three handlers in a row serve one run of the loop: the prompt with a barcode, the item's
        // requests, and the prompt that comes back and is cancelled.
        script_->OnDialog(shoot("UtilDeleteHold"));
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
        RunDeleteHoldsDialog(frame_.get(), 1);

        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 3);
        auto* patron = frame_->UserPages().ViewAs<UserHold>("UserHold");
        ASSERT_NE(patron, nullptr);
        auto* below = frame_->UserPages().ViewAs<UserHoldExpand>("UserHoldExpand");
        ASSERT_NE(below, nullptr);
        EXPECT_TRUE(win::SaveWindowImage(*patron, (Out() / ("UserHold-" + std::string(direction) + ".png")).string()));
        EXPECT_TRUE(
            win::SaveWindowImage(*below, (Out() / ("UserHoldExpand-" + std::string(direction) + ".png")).string()));

        Reply<C0457Record>("LIST", [](C0457Record& r) {
            const std::vector<std::string> lines{
                Line("Request   Status  Title", ""),
                Line("000000081 NEW     Rivers of the North", "000000081NEW000000000000000000000000BIB02"),
                Line("000000082 LON     A Grammar of Stone", "000000082LON000001001000001202612011LIB01")};
            // Includes the heading line, so two requests give 3.
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = "N";
        });
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 5);
        auto* norrel = frame_->UserPages().ViewAs<UserNORREL>("UserNORREL");
        ASSERT_NE(norrel, nullptr);
        // Refreshed by hand, so that the image shows the reply set just above.
        norrel->RefreshForm();
        EXPECT_TRUE(win::SaveWindowImage(*norrel, (Out() / ("UserNORREL-" + std::string(direction) + ".png")).string()));
    }
}

}  // namespace

// The photocopy requests of the circulation desk in the frame, headless, through the real
// router to the stand-in server: the item's page and its detail form, the create dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PhotoFixture.h"
#include "forms/ControlResizer.h"
#include "pelvo/holds/ItemCreatePhoto.h"
#include "pelvo/holds/ItemPhotoList.h"
#include "pelvo/holds/UserPhoto.h"
#include "pelvo/holds/PhotoUtility.h"
#include "pelvo/holds/UserTitleReq.h"
#include "pelvo/holds/UtilCreateBooking.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/requests/ReturnRecords.h"
#include "pelvo/requests/PatronListServices.h"
#include "forms/PromptDialogs.h"
#include "core/ClientSettings.h"
#include "forms/AExpandEdit.h"
#include "forms/BubbleMsg.h"
#include "forms/ControlResizer.h"
#include "support/CodeListCache.h"

namespace {

using namespace vorla::pelvo;
using namespace vorla::test::photo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

// An item key is nine digits of document number and four of sequence, and text after them is
// ignored. A part that the line does not hold in full reads as zero: in "00000001200" the number
// is 12, while the two digits left over do not make a sequence. A null pointer reads like an empty
// line.
TEST(PhotoKeys, LinesReadTheirKeysAndShortLinesReadAsZeros) {
    EXPECT_EQ(ParseItemPhotoKey("0000000120003rest"), (PhotoKey{12, 3, 0, 0}));
    EXPECT_EQ(ParseItemPhotoKey("000000012"), (PhotoKey{12, 0, 0, 0}));
    EXPECT_EQ(ParseItemPhotoKey(""), PhotoKey{});
    EXPECT_EQ(ParseItemPhotoKey(nullptr), PhotoKey{});
    EXPECT_EQ(ParsePatronPhotoKey("0000000120003000002000000007"), (PhotoKey{12, 3, 2, 7}));
    EXPECT_EQ(ParsePatronPhotoKey("00000001200"), (PhotoKey{12, 0, 0, 0}));
}

// --- the item's page --------------------------------------------------------------------------

class ItemPhotoTest : public PhotoFixture {
  protected:
    // Script the item's list before calling this, since the refresh at the end reads it. The item
    // list on tab 0 is opened first if its view does not exist yet, then the photocopy tab.
    ItemPhotoList& Page() {
        if (frame_->ItemPages().View("ItemList") == nullptr)
            frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 3);
        auto* view = frame_->ItemPages().ViewAs<ItemPhotoList>("ItemPhotoList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    // Valid only after Page() has opened the tab, because the view pointer is dereferenced
    // unchecked.
    ItemPhotoListExpand& Detail() {
        return *frame_->ItemPages().ViewAs<ItemPhotoListExpand>("ItemPhotoListExpand");
    }
};

TEST_F(ItemPhotoTest, TheLastLineIsSelectedAndItsRequestShownBelow) {
    // The last key is the request that the scripted GET answers with, so the list line and the
    // detail form agree.
    ItemPhotos({PhotoItemKey(11, 1), PhotoItemKey(12, 1), PhotoItemKey(13, 2)});
    ItemPhotoList& page = Page();
    EXPECT_EQ(page.List().LineCount(), 3);
    EXPECT_EQ(page.List().GetFirstSelected(), 2);
    EXPECT_EQ(page.Key(), (PhotoKey{13, 2, 0, 0}));
    EXPECT_TRUE(Detail().Loaded());
    EXPECT_EQ(Detail().Child(6809)->Text(), "Rivers of the North");
    EXPECT_EQ(Detail().Child(6663)->Text(), "P0001");
    EXPECT_TRUE(page.Child(ItemPhotoList::kDelete)->IsEnabled());
    // The hold list's own buttons have no part on this page.
    for (int id : {7000, 7002, 7003, 7311}) EXPECT_FALSE(page.Child(id)->IsVisible()) << id;
    // The key of the selected line must have reached the server, which the texts alone would not
    // show: the reply is the same for any key.
    auto get = SentLast<C0422Record>("C0422");
    EXPECT_EQ(get->requestNumber, 13);
    EXPECT_EQ(get->requestSequence, 2);
    // After a refresh the last line again, whatever was chosen before.
    Select(page, page.List(), ItemPhotoList::kList, 0);
    EXPECT_EQ(page.Key().documentNumber, 11);
    page.RefreshForm();
    EXPECT_EQ(page.List().GetFirstSelected(), 2);
}

TEST_F(ItemPhotoTest, TheDetailsCodeListsAreAnsweredFromTheCacheAndItsLongTextsFollowTheWidth) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ItemPhotoListExpand& detail = Detail();
    ASSERT_TRUE(detail.Loaded());
    // A code list read once is not asked for again.
    vorla::test::ExpectCodeListsReadOnce([&] { return CountSent("C0104"); }, detail, {6822, 6602, 6797, 6782});
    // A control without a resizer entry gives -1, so the comparison fails with the control's id
    // instead of following a null pointer.
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    for (int id : {6564, 6809, 6765, 6728, 6810, 6811, 6684, 6636})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Right | anchor::Top) << id;
    // Note 1 has note 2 beside it on its row: it keeps its width, like the short codes.
    for (int id : {6708, 6822, 6663}) EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
    // Anchored right without left, the button moves with the form's right edge and keeps its
    // width.
    EXPECT_EQ(anchorOf(ItemPhotoListExpand::kUpdate), anchor::Right | anchor::Top);
}

TEST_F(ItemPhotoTest, RequestNumberZeroClearsAndDisablesTheDetailForm) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ASSERT_TRUE(Detail().Loaded());
    // A key of zeros stands for no request. The form must empty and disable itself and report 0,
    // with nothing left over from request 13.
    EXPECT_EQ(Detail().ShowPhoto(PhotoKey{}), 0);
    EXPECT_FALSE(Detail().Loaded());
    EXPECT_EQ(Detail().Child(6809)->Text(), "");
    EXPECT_EQ(Detail().Child(6663)->Text(), "");
    EXPECT_FALSE(Detail().Child(6809)->IsEnabled());
}

TEST_F(ItemPhotoTest, BorrowerOpensThePatronOfTheRequestShownBelow) {
    ItemPhotos({PhotoItemKey(13, 2)});
    ItemPhotoList& page = Page();
    // Another form's GET since then names someone else: the detail form's own copy holds.
    Reply<C0410Record>("", [](C0410Record& r) { r.patronId = "P0002"; });
    // With the current patron cleared, the lookup cannot take P0001 from the context; it has to
    // come from the detail form.
    GetCirculationContext()->patronId.clear();
    Click(page, ItemPhotoList::kBorrower);
    auto lookup = SentLast<C0463Record>("C0463");
    EXPECT_EQ(lookup->patronKey, "P0001");
    // The patron's photocopy page was opened.
    EXPECT_NE(frame_->UserPages().Entries().at(4).upper, nullptr);
}

TEST_F(ItemPhotoTest, DeletingTheOnlyRequestEmptiesBothForms) {
    ItemPhotos({PhotoItemKey(13, 2)});
    ItemPhotoList& page = Page();
    // The list is emptied after the page has loaded its one line, so the reload after the deletion
    // finds nothing.
    ItemPhotos({});
    // The answer is queued before the click, because the message box opens and closes inside the
    // Click call.
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, ItemPhotoList::kDelete);
    // SentLast takes the latest C0422 request of any sub-function. That it is the DELETE also
    // shows that no request was read for the detail form after the list became empty.
    auto deletion = SentLast<C0422Record>("C0422");
    EXPECT_EQ(deletion->header.subFunction, "DELETE");
    EXPECT_EQ(deletion->requestNumber, 13);
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(Detail().Loaded());
    EXPECT_EQ(Detail().Child(6809)->Text(), "");
}

TEST_F(ItemPhotoTest, DeleteNeedsYes) {
    ItemPhotos({PhotoItemKey(13, 2)});
    ItemPhotoList& page = Page();
    script_->AnswerMessageBox(cmd::No);
    Click(page, ItemPhotoList::kDelete);
    // Nothing may reach the server after No, and the line stays in the list.
    EXPECT_EQ(CountSub("C0422", "DELETE"), 0);
    EXPECT_EQ(page.List().LineCount(), 1);
}

TEST_F(ItemPhotoTest, UpdateSendsTheFormsOwnKeyAndCodesWithoutBlanks) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ItemPhotoListExpand& detail = Detail();
    // Another form reads another request into the shared record.
    RequestResult out;
    Reply<C0422Record>("GET", [](C0422Record& r) {
        r.requestNumber = 99;
        r.requestSequence = 9;
    });
    // The shared request object now holds 99/9. An update that took its key from there would
    // change the wrong request, so the form has to keep 13/2 itself.
    C0422Request::Instance().Get(out, "LIB01", 99, 9);
    detail.Child(6765)->SetText("12-14");
    // The blank inside the code must go before sending: "MA IN" arrives as "MAIN". The pages text,
    // in contrast, is sent as typed.
    detail.Child(6822)->SetText("MA IN");
    // Enabling Update directly keeps the test independent of which edit enables it.
    detail.EnableControl(ItemPhotoListExpand::kUpdate, true);
    Click(detail, ItemPhotoListExpand::kUpdate);
    // Chosen by sub-function, so a GET sent after the update does not hide the REPLACE.
    auto sent = SentOne<C0422Record>("C0422", "REPLACE");
    EXPECT_EQ(sent->header.subFunction, "REPLACE");
    EXPECT_EQ(sent->requestNumber, 13);
    EXPECT_EQ(sent->requestSequence, 2);
    EXPECT_EQ(sent->texts.pages, "12-14");
    EXPECT_EQ(sent->pickupLocation, "MAIN");
    // The update carries the whole request and not just the edited fields, so the untouched title
    // must still be in it.
    EXPECT_EQ(sent->texts.title, "Rivers of the North");
}

TEST_F(ItemPhotoTest, AFieldErrorOfTheUpdateGoesToItsPosition) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ItemPhotoListExpand& detail = Detail();
    // The return has status 20 and field position 6. The form maps 6 to its pages field, control
    // 6765, and shows its bubble there.
    server_->QueueReply("C0422", "REPLACE", ScriptedReply::WithReturn({20, 6, ' ', "pages", ""}));
    detail.EnableControl(ItemPhotoListExpand::kUpdate, true);
    // Counted before the click: a refused update must leave the list alone, since a reload would
    // put the server's values over the typed ones.
    const int fetches = CountSent("C0416");
    Click(detail, ItemPhotoListExpand::kUpdate);
    ASSERT_NE(detail.Bubble(), nullptr);
    EXPECT_TRUE(detail.Bubble()->IsVisible());
    EXPECT_TRUE(detail.Child(6765)->HasFocus());
    EXPECT_EQ(CountSent("C0416"), fetches);  // no reload
}

// --- the create dialog ------------------------------------------------------------------------

class CreatePhotoTest : public PhotoFixture {};

TEST_F(CreatePhotoTest, WithoutAPatronOkStaysDisabled) {
    // Starting at -1 shows that the constructor sets the status itself: 0 when the dialog can be
    // run, 1 when the proposed patron was declined.
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "", status);
    ASSERT_EQ(status, 0);
    // DoModal runs this handler while the dialog is open, so it must be queued first, and it must
    // end the dialog for DoModal to return.
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(d.Item(ItemCreatePhoto::kOk)->IsEnabled());
        // Two blanks count as no patron, so the text is trimmed before Ok is enabled.
        Type(d, ItemCreatePhoto::kPatron, "  ");
        EXPECT_FALSE(d.Item(ItemCreatePhoto::kOk)->IsEnabled());
        Type(d, ItemCreatePhoto::kPatron, "P0001");
        EXPECT_TRUE(d.Item(ItemCreatePhoto::kOk)->IsEnabled());
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(CreatePhotoTest, ThePickupAndChargeListsAreAnsweredFromTheCache) {
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "", status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        vorla::test::ExpectCodeListsReadOnce([&] { return CountSent("C0104"); }, d, {6750, 6615});
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(CreatePhotoTest, ATypedPatronAnsweredTwentyIsTakenWithoutTheMessages) {
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "", status);
    ASSERT_EQ(status, 0);
    // Set after the constructor, so status 20 meets the typed patron and not the opening of the
    // dialog.
    server_->SetReply("C0420", "GET", ScriptedReply::WithReturn({20, 0, ' ', "blocked", ""}));
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, ItemCreatePhoto::kPatron, "P0001");
        // The text must be in the field first; this notification then makes the dialog look the
        // patron up and keep the id as confirmed.
        Enter(d, ItemCreatePhoto::kPatron);
        EXPECT_EQ(dialog.ConfirmedPatron(), "P0001");
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
    // One dialog was scripted, the create dialog itself. There is no second handler that a message
    // list could have used.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(CreatePhotoTest, ADeclinedProposalOpensNothing) {
    // The same status 20 that a typed patron passes without a list. For a patron proposed to the
    // constructor the messages are shown, and cancelling them gives status 1, so the caller must
    // not run the dialog.
    server_->SetReply("C0420", "GET", ScriptedReply::WithReturn({20, 0, ' ', "blocked", ""}));
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });  // the message list
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "P0001", status);
    EXPECT_EQ(status, 1);
}

TEST_F(CreatePhotoTest, OkIdentifiesThePatronAgainAndSendsTheFields) {
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "P0001", status);
    ASSERT_EQ(status, 0);
    // The constructor has already identified P0001, so the count is taken after it. Ok must add
    // exactly one more lookup.
    const int lookups = CountSent("C0106");
    script_->OnDialog([&](win::Dialog& d) {
        // MAIN comes from the C0420 reply scripted in SetUp, and it goes out again with the PUT
        // although nobody typed it.
        EXPECT_EQ(d.Item(ItemCreatePhoto::kPickup)->Text(), "MAIN");
        Type(d, ItemCreatePhoto::kPages, "1-20");
        Type(d, ItemCreatePhoto::kRequester, "Ann");
        d.SendCommand(ItemCreatePhoto::kOk, 0, d.Item(ItemCreatePhoto::kOk));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dialog.DoModal(), cmd::Ok);
    EXPECT_EQ(CountSent("C0106"), lookups + 1);
    // The PUT is the latest C0420 request, so the dialog reads nothing more through this service
    // once it is sent.
    auto put = SentLast<C0420Record>("C0420");
    EXPECT_EQ(put->header.subFunction, "PUT");
    EXPECT_EQ(put->patronId, "P0001");
    EXPECT_EQ(put->pages, "1-20");
    EXPECT_EQ(put->requesterName, "Ann");
    EXPECT_EQ(put->pickupLocation, "MAIN");
    EXPECT_EQ(put->documentNumber, 1001);
}

TEST_F(CreatePhotoTest, APutFieldErrorThreeFocusesTheCharge) {
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "P0001", status);
    // Field position 3 belongs to the charge. The dialog must stay open with its entries, and so
    // the handler has to cancel it for DoModal to return.
    server_->SetReply("C0420", "PUT", ScriptedReply::WithReturn({20, 3, ' ', "charge", ""}));
    script_->OnDialog([&](win::Dialog& d) {
        d.SendCommand(ItemCreatePhoto::kOk, 0, d.Item(ItemCreatePhoto::kOk));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(d.Item(ItemCreatePhoto::kCharge)->HasFocus());
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dialog.DoModal(), cmd::Cancel);
}

TEST_F(CreatePhotoTest, TheItemFormsPhotocopyButtonRunsTheDialog) {
    // ASSERT and not EXPECT, because the runner is called below and a missing one must stop the
    // test here.
    ASSERT_TRUE(GetItemRequestRunners().photocopy);
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_NE(d.Item(ItemCreatePhoto::kPatronList), nullptr);
        d.EndDialog(cmd::Cancel);
    });
    // The cancelled dialog comes back to the item form as 2.
    EXPECT_EQ(GetItemRequestRunners().photocopy(frame_.get(), 1001, 1), 2);
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace

// --- the patron's page ------------------------------------------------------------------------

namespace {

// Adds the sort types and two history lines that the patron's page needs, so a test has just the
// active list left to script.
class UserPhotoTest : public PhotoFixture {
  protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        SortTypes();
        PatronHistory(2);
    }
    // PatronPhotos must have been called before, since both the opening of the tab and the refresh
    // may read the list.
    UserPhoto& Page() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 4);
        auto* view = frame_->UserPages().ViewAs<UserPhoto>("UserPhoto");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    UserPhotoExpand& Detail() { return *frame_->UserPages().ViewAs<UserPhotoExpand>("UserPhotoExpand"); }
    // Index -1 clears the whole selection first, as in a Win32 multiple-selection list. The change
    // is announced once after the last line, so the page sees the final selection and no state in
    // between. The order of the given lines does not matter, because the list keeps a set: {2, 1}
    // and {1, 2} select the same.
    static void SelectLines(UserPhoto& page, const std::vector<int>& lines) {
        page.List().SetSel(-1, false);
        for (int line : lines) page.List().SetSel(line, true);
        page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, win::notify::ListSelChange), 0);
    }
    static bool Enabled(UserPhoto& page, int id) { return page.Child(id)->IsEnabled(); }
};

TEST_F(UserPhotoTest, TheButtonsAndTheDetailFormFollowTheSelection) {
    PatronPhotos(3, false, 2);
    UserPhoto& page = Page();
    // The line the server names is selected.
    EXPECT_EQ(page.List().GetSelItems(), std::vector<int>{1});
    // `one` is for the buttons that work on exactly one request, `some` for those that take
    // several, and `shown` for the detail form, which is loaded for a single line and emptied
    // again for none or two.
    struct Case {
        std::vector<int> lines;
        bool one, some, shown;
    } cases[] = {{{}, false, false, false}, {{0}, true, true, true}, {{0, 2}, false, true, false}};
    for (const Case& c : cases) {
        SelectLines(page, c.lines);
        EXPECT_EQ(Enabled(page, UserPhoto::kDelete), c.one) << c.lines.size();
        EXPECT_EQ(Enabled(page, UserPhoto::kGoItem), c.one) << c.lines.size();
        EXPECT_EQ(Enabled(page, UserPhoto::kShipping), c.some) << c.lines.size();
        EXPECT_EQ(Enabled(page, UserPhoto::kSupply), c.some) << c.lines.size();
        EXPECT_EQ(Detail().Loaded(), c.shown) << c.lines.size();
    }
}

TEST_F(UserPhotoTest, ShippingMoreThanOneShipmentHoldsSendsNothing) {
    // The next test ships 500 in one call, so 600 is beyond what a shipment holds.
    PatronPhotos(600);
    UserPhoto& page = Page();
    std::vector<int> all;
    for (int i = 0; i < 600; ++i) all.push_back(i);
    SelectLines(page, all);
    // One message box for each button: both Shipping and Supply must refuse, and each answer must
    // be used up before the next click.
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, UserPhoto::kShipping);
    EXPECT_TRUE(script_->AllUsed());
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, UserPhoto::kSupply);
    EXPECT_TRUE(script_->AllUsed());
    // Not even the default amount is asked for, so the size is checked before the first call to
    // the service.
    EXPECT_EQ(CountSent("C0484"), 0);
}

TEST_F(UserPhotoTest, FiveHundredShipInOneCallAfterTheAmountPrompt) {
    PatronPhotos(500);
    UserPhoto& page = Page();
    std::vector<int> all;
    for (int i = 0; i < 500; ++i) all.push_back(i);
    SelectLines(page, all);
    // The server's default amount of 12.50 is proposed in the prompt. Ok without typing must send
    // the same 12.50 with the PUT.
    Reply<C0484Record>("GET-DEF", [](C0484Record& r) { r.charge = vorla::Money::FromHundredths(1250); });
    Reply<C0484Record>("PUT", [](C0484Record& r) { r.printout.file = "shipment.xml"; });
    // A cancelled amount sends no shipment.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Click(page, UserPhoto::kShipping);
    EXPECT_EQ(CountSub("C0484", "PUT"), 0);
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok)); });
    Click(page, UserPhoto::kShipping);
    ASSERT_EQ(CountSub("C0484", "PUT"), 1);
    auto put = SentOne<C0484Record>("C0484", "PUT");
    EXPECT_EQ(put->requestCount, 500);
    // The lines start at request 21, so the last of the 500, at index 499, is 21 + 499 = 520. A
    // shipment cut short or shifted by one would fail here.
    EXPECT_EQ(put->requests[499].documentNumber, 520);
    EXPECT_EQ(put->charge, vorla::Money::FromHundredths(1250));
    // The file named in the PUT's reply is printed under the current library.
    EXPECT_EQ(outputs_.back(), "print:LIB01:shipment.xml");
}

TEST_F(UserPhotoTest, AHistoryRequestIsShownReadOnly) {
    PatronPhotos(1);
    UserPhoto& page = Page();
    // ShowScreen changes what is visible, and the message with screen 1 makes the page load that
    // screen's list. The test sends it by hand.
    page.ShowScreen(1);
    page.Send(UserPhoto::kScreenMessage, 1, 0);
    ASSERT_EQ(page.HistoryList().LineCount(), 2);
    UserPhotoExpand& detail = Detail();
    EXPECT_TRUE(detail.Loaded());
    EXPECT_TRUE(detail.History());
    EXPECT_FALSE(detail.Child(6788)->IsEnabled());
    auto hist = SentLast<C0422Record>("C0422");
    // The history part of the key decides the way of reading: 900, from the first history line,
    // makes it a GET-HIST, and the patron is read with the sub-function HISTORY as well.
    EXPECT_EQ(hist->header.subFunction, "GET-HIST");
    EXPECT_EQ(hist->historyNumber, 900);
    EXPECT_EQ(SentLast<C0410Record>("C0410")->header.subFunction, "HISTORY");
    const int replaces = CountSub("C0422", "REPLACE");
    // With the button enabled by hand, the disabled control is not what holds the REPLACE back.
    // The form itself must refuse to update a history request.
    detail.EnableControl(UserPhotoExpand::kUpdate, true);
    Click(detail, UserPhotoExpand::kUpdate);
    EXPECT_EQ(CountSub("C0422", "REPLACE"), replaces);
}

TEST_F(UserPhotoTest, TheNextPageComesOnlyAfterMore) {
    PatronPhotos(3, false);
    UserPhoto& page = Page();
    const int lists = CountSub("C0409", "LIST");
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, ::kListWantsMoreAfter), 0);
    // The list ended with the flag "N", so the wish for more lines must not reach the server.
    EXPECT_EQ(CountSub("C0409", "LIST"), lists);
    PatronPhotos(3, true);
    page.RefreshForm();
    // The second page goes on with request 24, after 21 to 23 of the first.
    PatronPhotos(2, false, 0, 24);
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, ::kListWantsMoreAfter), 0);
    // The two new lines are added to the three and do not replace them.
    EXPECT_EQ(page.List().LineCount(), 5);
    // Positions count from 1, so after three loaded lines the next page starts at 4.
    EXPECT_EQ(SentLast<C0409Record>("C0409")->startPosition, 4);
}

TEST_F(UserPhotoTest, ARefreshAndASortChangeAskForThePlaceOfTheFirstSelectedRequest) {
    PatronPhotos(3);
    UserPhoto& page = Page();
    SelectLines(page, {});
    page.RefreshForm();
    // With nothing selected the number sent is 0, which asks for no particular place.
    EXPECT_EQ(SentLast<C0409Record>("C0409")->requestNumber, 0);
    SelectLines(page, {2, 1});
    page.RefreshForm();
    EXPECT_EQ(SentLast<C0409Record>("C0409")->requestNumber, 22);
    SelectLines(page, {2});
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kSort, win::notify::ComboSelChange), 0);
    EXPECT_EQ(SentLast<C0409Record>("C0409")->requestNumber, 23);
    // A next page names the line to add to the selection, counted in the whole list.
    PatronPhotos(3, true);
    page.RefreshForm();
    PatronPhotos(2, false, 5, 24);
    SelectLines(page, {0});
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, ::kListWantsMoreAfter), 0);
    EXPECT_EQ(page.List().GetSelItems(), (std::vector<int>{0, 4}));
    // One that names none leaves the selection as it is.
    PatronPhotos(3, true);
    page.RefreshForm();
    PatronPhotos(2, false, 0, 24);
    SelectLines(page, {1});
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, ::kListWantsMoreAfter), 0);
    EXPECT_EQ(page.List().GetSelItems(), std::vector<int>{1});
}

TEST_F(UserPhotoTest, TheDetailsLongTextsFollowTheWidth) {
    PatronPhotos(1);
    Page();
    UserPhotoExpand& detail = Detail();
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    // A braced list needs one element type, so the page's constants are cast to int like the plain
    // ids beside them.
    for (int id : {int(UserPhotoExpand::kTabs), int(UserPhotoExpand::kBrowser), 7252, 6578, 6788, 6736, 6696, 6789,
                   6790})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Right | anchor::Top) << id;
    // Note 1 has note 2 beside it on its row; the codes and the captions stay.
    for (int id : {6673, 6802, 6620, 6772, 6754, 6579}) EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
    for (int id : {int(UserPhotoExpand::kUpdate), 2}) EXPECT_EQ(anchorOf(id), anchor::Right | anchor::Top) << id;
}

TEST_F(UserPhotoTest, TheSortTypeIsKeptAndSaved) {
    // An empty setting falls back to DATE, the first type of the scripted list. GONE is not in
    // that list and is still sent and kept, so a saved type is not replaced just because the
    // server does not offer it.
    struct Case {
        const char* saved;
        const char* sent;
    } cases[] = {{"TITLE", "TITLE"}, {"", "DATE"}, {"GONE", "GONE"}};
    for (const Case& c : cases) {
        ASSERT_NE(WriteProgramGuiSysSetting("PhotoList", "UserPhotoSortType", c.saved), 0);
        PatronPhotos(1);
        {
            // Each round needs a page of its own that reads the setting afresh. The block destroys
            // it before the setting is read back, so a value saved on closing is seen too.
            UserPhoto page;
            ASSERT_TRUE(page.CreateView(*frame_, 4711, win::Rect{0, 0, 400, 200}));
            page.RefreshForm();
            EXPECT_EQ(SentLast<C0409Record>("C0409")->sortCode, c.sent) << c.saved;
            EXPECT_EQ(page.SortType(), c.sent);
        }
        std::string value;
        ReadProgramGuiSysSetting("PhotoList", "UserPhotoSortType", "", value, 21, 0, 0);
        EXPECT_EQ(value, c.sent) << c.saved;
    }
}

}  // namespace

// --- the photocopy desk commands --------------------------------------------------------------

namespace {

// Scripts every service that the desk commands read from: request 5001 for the update and the
// letter, patron P0001 with item 1002/10 for a new request, and the printout files of the waiting
// notice and the slip.
class PhotoUtilityTest : public PhotoFixture {
  protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        Reply<C0435Record>("GET", [](C0435Record& r) {
            r.requestNumber = 5001;
            r.patronId = "P0001";
            r.patronName = "Ann Reader";
            r.documentNumber = 1002;
            r.itemSequence = 10;
            r.texts.title = "Rivers of the North";
            r.pickupLocation = "MAIN";
            r.charge = "A";
            // The heading and one line.
            r.lineCount = 2;
            r.lines = vorla::test::Entries(std::vector<std::string>{Line("Document", ""), Line("Rivers of the North", "")});
        });
        Reply<C0426Record>("GET", [](C0426Record& r) {
            r.patronId = "P0001";
            r.patronName = "Ann Reader";
            r.documentNumber = 1002;
            r.itemSequence = 10;
            r.pickupLocation = "MAIN";
            r.charge = "A";
        });
        Reply<C0431Record>("GET", [](C0431Record& r) {
            r.requestNumber = 5001;
            r.patronId = "P0001";
            r.address[0] = "Ann Reader";
            r.charge = "A";
            r.firstPaper.paperSize = "A4";
        });
        Reply<C0433Record>("", [](C0433Record& r) { r.printout.file = "wait.xml"; });
        Reply<C0432Record>("", [](C0432Record& r) { r.printout.file = "slip.xml"; });
        // The item lookup turns a typed barcode into 1002/10, which the create and slip tests
        // expect in the requests they check.
        Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
            r.documentNumber = 1002;
            r.itemSequence = 10;
        });
    }
    // The reply to a GET of request 5001.
    std::string ScriptedReplyImage() {
        // Clear comes first so that no field is left unset, and Pack before Image, because the
        // image does not follow the fields by itself.
        C0435Record r;
        r.Clear();
        r.requestNumber = 5001;
        r.patronId = "P0001";
        r.texts.title = "Rivers of the North";
        r.Pack();
        return r.Image();
    }
    // The number prompt answered with `number`, or cancelled for 0.
    void Number(long number) {
        // Handlers are used in the order they were queued, so Number must be called in the place
        // where the prompt will appear among the other dialogs.
        script_->OnDialog([number](win::Dialog& d) {
            if (number == 0) {
                d.EndDialog(cmd::Cancel);
                return;
            }
            d.Item(kPromptEdit)->SetText(std::to_string(number));
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    void Command(int id) { frame_->Send(win::msg::Command, win::MakeWParam(id, 0), 0); }
};

TEST_F(PhotoUtilityTest, ACancelledFirstPromptOpensNothing) {
    for (int id : {pelvocmd::ChangePhoto, pelvocmd::PhotoLetter}) {
        // Every command asks for its number first, so cancelling has to end it without a further
        // dialog and without a request.
        Number(0);
        Command(id);
        EXPECT_TRUE(script_->AllUsed()) << id;
    }
    EXPECT_EQ(CountSent("C0435") + CountSent("C0431"), 0);
}

TEST_F(PhotoUtilityTest, TheUpdateLoopAsksAgainUntilThePromptIsCancelled) {
    // The script in order: 5001, the update dialog, 5002, the box with the server's error, and a
    // cancelled prompt. A finished update and a failed read both lead back to the prompt, and just
    // the cancelled one ends the loop.
    Number(5001);
    script_->OnDialog([](win::Dialog& d) {
        d.SendCommand(UtilUpdatePhoto::kUpdate, 0, d.Item(UtilUpdatePhoto::kUpdate));
        EXPECT_TRUE(d.IsEnded());
    });
    // A number the server does not know: its error, then the prompt again.
    Number(5002);
    const std::string known = ScriptedReplyImage();
    // Takes the place of the fixed reply from SetUp before the command runs, so it answers the GET
    // for 5001 as well as the one for 5002.
    server_->SetReplyMaker("C0435", "GET", [known](const std::string& request) {
        C0435Record asked;
        asked.SetImage(request);
        asked.Unpack();
        if (asked.requestNumber == 5001)
            return ScriptedReply::FromRecord(known);
        return ScriptedReply::WithReturn({1, 0, ' ', "no such request", ""});
    });
    script_->AnswerMessageBox(cmd::Ok);
    Number(0);
    Command(pelvocmd::ChangePhoto);
    // Proves the whole sequence, since a loop that ended early would leave answers over.
    EXPECT_TRUE(script_->AllUsed());
    auto put = SentOne<C0435Record>("C0435", "PUT");
    EXPECT_EQ(put->requestNumber, 5001);
    // Nothing was edited, so the title must have gone from the GET's reply through the form and
    // back into the PUT.
    EXPECT_EQ(put->texts.title, "Rivers of the North");
}

TEST_F(PhotoUtilityTest, FieldErrorOneGoesToEachDialogsOwnField) {
    // Position 1 has a different meaning for each service: here it is the charge, and in the C0426
    // reply further down the pickup location. Each dialog needs its own table of fields.
    server_->QueueReply("C0435", "PUT", ScriptedReply::WithReturn({20, 1, ' ', "charge", ""}));
    Number(5001);
    script_->OnDialog([](win::Dialog& d) {
        d.SendCommand(UtilUpdatePhoto::kUpdate, 0, d.Item(UtilUpdatePhoto::kUpdate));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(d.Item(UtilUpdatePhoto::kCharge)->HasFocus());
        EXPECT_EQ(d.Item(UtilUpdatePhoto::kStatusLine)->Text(), "charge");
        d.EndDialog(cmd::Cancel);
    });
    // Cancelling the update dialog leads back to the number prompt, so the loop needs one more
    // answer to end.
    Number(0);
    Command(pelvocmd::ChangePhoto);

    server_->QueueReply("C0426", "PUT", ScriptedReply::WithReturn({20, 1, ' ', "pickup", ""}));
    int status = -1;
    UtilCreatePhoto create(frame_.get(), "P0001", 1002, 10, status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([](win::Dialog& d) {
        // Nine digits of document number and six of item sequence with a hyphen between: 1002 and
        // 10 give "000001002-000010".
        EXPECT_EQ(d.Item(UtilCreatePhoto::kItem)->Text(), "000001002-000010");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(d.Item(UtilCreatePhoto::kPickup)->HasFocus());
        d.EndDialog(cmd::Cancel);
    });
    create.DoModal();
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(PhotoUtilityTest, TheCreateLoopAsksPatronAndItemAndEndsWhenThatIsCancelled) {
    // Field 6623 takes the patron and 6581 the item's barcode. The second handler meets the create
    // dialog that follows, and the third meets this question again, where cancelling ends the
    // loop.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(6623)->SetText("P0001");
        d.Item(6581)->SetText("B1002");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script_->OnDialog([](win::Dialog& d) {
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        EXPECT_TRUE(d.IsEnded());
    });
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Command(pelvocmd::CreatePhoto);
    EXPECT_TRUE(script_->AllUsed());
    auto put = SentOne<C0426Record>("C0426", "PUT");
    EXPECT_EQ(put->patronId, "P0001");
    // The barcode was typed, not the number, so 1002 shows that the item lookup's answer was used.
    EXPECT_EQ(put->documentNumber, 1002);
}

TEST_F(PhotoUtilityTest, TheLetterNeedsAPageCountAndFocusesTheFirst) {
    int status = -1;
    PhotoLetter letter(frame_.get(), 5001, status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(d.Item(PhotoLetter::kUpdate)->IsEnabled());
        // Each count field on its own must be enough to enable Update, and "0" must count as no
        // pages. Going back to "0" leaves the next field to be tested alone.
        for (int id : PhotoLetter::kCounts) {
            Type(d, id, "1");
            EXPECT_TRUE(d.Item(PhotoLetter::kUpdate)->IsEnabled()) << id;
            Type(d, id, "0");
            EXPECT_FALSE(d.Item(PhotoLetter::kUpdate)->IsEnabled()) << id;
        }
        // The timer message is sent by hand, so the test neither waits for the timer nor depends
        // on its interval.
        d.Send(win::msg::Timer, PhotoLetter::kFocusTimer, 0);
        EXPECT_TRUE(d.Item(PhotoLetter::kCounts[0])->HasFocus());
        // The first count belongs to firstPaper and the later ones to morePaper, so index 2 ends
        // up in morePaper[1].
        Type(d, PhotoLetter::kCounts[2], "12");
        // The reply with the printout is scripted while the dialog is open, which is early enough
        // because the PUT goes out with the Update command below.
        Reply<C0431Record>("PUT", [](C0431Record& r) { r.printout.file = "letter.xml"; });
        d.SendCommand(PhotoLetter::kUpdate, 0, d.Item(PhotoLetter::kUpdate));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(letter.DoModal(), cmd::Ok);
    auto put = SentOne<C0431Record>("C0431", "PUT");
    EXPECT_EQ(put->morePaper[1].pages, 12);
    EXPECT_EQ(put->firstPaper.pages, 0);
    EXPECT_EQ(outputs_.back(), "print:LIB01:letter.xml");
    // The letter's print parameters must have been loaded under its own name, besides the file
    // being printed.
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "params:PhotoLetter"), outputs_.end());
}

TEST_F(PhotoUtilityTest, TheWaitingNoticeEmptiesItsFieldOnlyWhenPrinted) {
    // Captured by reference, so the handler can switch the print result in the middle of the
    // dialog: 0 for a print that did not happen, 1 for one that did.
    int answer = 0;
    hooks_.printAnswer = [&](const std::string&, const std::string&) { return answer; };
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        Type(d, PhotoEntryDialog::kEntry, "5001");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        // Not printed, so the number stays for another try.
        EXPECT_EQ(d.Item(PhotoEntryDialog::kEntry)->Text(), "5001");
        answer = 1;
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        EXPECT_EQ(d.Item(PhotoEntryDialog::kEntry)->Text(), "");
        // The dialog stays open for the next number after a successful print, and so the handler
        // has to cancel it.
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    Command(pelvocmd::PhotoWait);
    EXPECT_EQ(SentLast<C0433Record>("C0433")->requestNumber, 5001);
    // Both attempts asked the server; the failed print did not keep the second request from being
    // sent.
    EXPECT_EQ(CountSent("C0433"), 2);
}

TEST_F(PhotoUtilityTest, TheSlipPrintsForTheItemAndEmptiesItsField) {
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, PhotoEntryDialog::kEntry, "B1002");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        // No print answer is hooked in here, and the field empties all the same. Like the notice,
        // the dialog stays open for the next item.
        EXPECT_EQ(d.Item(PhotoEntryDialog::kEntry)->Text(), "");
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    Command(pelvocmd::PhotoSlip);
    auto slip = SentLast<C0432Record>("C0432");
    EXPECT_EQ(slip->documentNumber, 1002);
    EXPECT_EQ(slip->itemSequence, 10);
    EXPECT_EQ(outputs_.back(), "print:LIB01:slip.xml");
}

// The snapshots run kinds 0, 3 and 4. Number 5 must return 0 and open nothing, as no dialog is
// scripted here.
TEST_F(PhotoUtilityTest, AnUnknownKindRunsNothing) { EXPECT_EQ(RunPhotoUtility(frame_.get(), 5), 0); }

}  // namespace

// --- the patron's title requests --------------------------------------------------------------

namespace {

// Widths 9, 5, 9, 6 and 4, with item sequence 10 and request sequence 7 fixed. (42, "BIB02", 1009)
// gives "000000042BIB020000010090000100007". A shorter library code is padded with blanks to five,
// so that the digits after it keep their place.
std::string TitleKey(long number, const char* library, long document) {
    char key[48];
    std::snprintf(key, sizeof key, "%09ld%-5s%09ld%06d%04d", number, library, document, 10, 7);
    return key;
}

class TitleRequestTest : public PhotoFixture {
  protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        Reply<C0421Record>("GET", [](C0421Record& r) {
            r.documentNumber = 1009;
            r.itemSequence = 10;
            r.requestSequence = 7;
            r.requesterId = "P0001";
            r.title = "Rivers and Their Towns";
            r.endRequestDate = 20270101;
            r.status = "W";
        });
        // Answers the update with the request as sent and status 0. Pack must follow the change,
        // or the image would keep the old header.
        server_->SetReplyMaker("C0421", "REPLACE", [](const std::string& request) {
            C0421Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        Reply<C0478Record>("DELETE", [](C0478Record& r) { r.printout.file = "title.xml"; });
    }
    void Titles(const std::vector<std::string>& keys) {
        std::vector<std::string> lines{Line("Request", "")};
        for (const std::string& key : keys) lines.push_back(Line("a title request", key));
        Reply<C0478Record>("LIST", [lines](C0478Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = "N";
        });
    }
    // Titles must have been called before, because the refresh reads the list.
    UserTitleReq& Page() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 17);
        auto* view = frame_->UserPages().ViewAs<UserTitleReq>("UserTitleReq");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    UserTitleReqExpand& Detail() { return *frame_->UserPages().ViewAs<UserTitleReqExpand>("UserTitleReqExpand"); }
    // The library is looked for in the request's header, because a title request may belong to
    // another library than the desk's. The last match counts, and the result stays empty if there
    // is none.
    std::string LibraryOfLast(const std::string& code, const std::string& sub) const {
        std::string library;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                C0478Record r;  // any record reads the header
                r.SetImage(request.request);
                r.Unpack();
                library = r.header.libraryCode;
            }
        return library;
    }
};

TEST(TitleRequestKeys, ALineReadsItsKeyAndAShortLineReadsAsZeros) {
    EXPECT_EQ(ParseTitleRequestKey(TitleKey(42, "BIB02", 1009).c_str()), (TitleRequestKey{42, "BIB02", 1009, 10, 7}));
    // The line ends inside the library code: the three characters present are kept and the numbers
    // after them read as zero.
    EXPECT_EQ(ParseTitleRequestKey("000000042LIB"), (TitleRequestKey{42, "LIB", 0, 0, 0}));
    EXPECT_EQ(ParseTitleRequestKey(nullptr), TitleRequestKey{});
}

TEST_F(TitleRequestTest, TheDeletionLetterFollowsTheSettings) {
    // The note depends on the letter: with the letter off, a wanted note is not asked for. The
    // letter is printed whether or not there is a note.
    struct Case {
        const char* letter;
        const char* note;
        bool noteAsked, printed;
        const char* sentFlag;
    } cases[] = {{"N", "Y", false, false, "N"}, {"Y", "N", false, true, "Y"}, {"Y", "Y", true, true, "Y"}};
    for (const Case& c : cases) {
        // Written before the page is used, and anew in each round, so that every deletion works
        // with its own settings.
        WriteProgram("pelvo.ini", std::string("[TitleReqList]\nWantDeleteLetter=") + c.letter +
                                      "\nWantDeleteLetterNote=" + c.note + "\n");
        Titles({TitleKey(41, "LIB01", 1009), TitleKey(42, "LIB01", 1009)});
        UserTitleReq& page = Page();
        ASSERT_EQ(page.List().LineCount(), 2);
        // Drops the printouts of the round before, which the search for the loaded parameters
        // would otherwise find.
        outputs_.clear();
        script_->AnswerMessageBox(cmd::Yes);
        if (c.noteAsked)
            script_->OnDialog([](win::Dialog& d) {
                d.Item(7136)->SetText("Found elsewhere");
                d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
            });
        // Notes how many lines the list had when the print call came, which the order of events
        // could not be read from afterwards.
        std::vector<int> linesAtPrint;
        hooks_.printFile = [&](const std::string& library, const std::string& file) {
            outputs_.push_back("print:" + library + ":" + file);
            linesAtPrint.push_back(page.List().LineCount());
        };
        Click(page, UserTitleReq::kDelete);
        EXPECT_TRUE(script_->AllUsed()) << c.letter << c.note;
        // The log still holds the deletions of earlier rounds; SentOne takes the last one, which
        // is this round's.
        auto sent = SentOne<C0478Record>("C0478", "DELETE");
        EXPECT_EQ(sent->deletionLetter, c.sentFlag) << c.letter << c.note;
        // No line is chosen by the test, so the first one, request 41, is selected after the
        // refresh.
        EXPECT_EQ(sent->requestNumber, 41);
        EXPECT_EQ(sent->note, c.noteAsked ? "Found elsewhere" : "");
        const bool paramsLoaded =
            std::find(outputs_.begin(), outputs_.end(), "params:TitleReqDelete") != outputs_.end();
        EXPECT_EQ(paramsLoaded, c.printed) << c.letter << c.note;
        EXPECT_EQ(linesAtPrint.size(), c.printed ? 1u : 0u);
        if (c.printed) {
            EXPECT_EQ(linesAtPrint.front(), 1);  // printed after the line went
        }
        EXPECT_EQ(page.List().LineCount(), 1);
        // The hook refers to this round's linesAtPrint and page, so it is removed before they go
        // out of scope.
        hooks_.printFile = nullptr;
    }
}

TEST_F(TitleRequestTest, AnotherLibrarysLineIsReadChangedAndDeletedThere) {
    Titles({TitleKey(42, "BIB02", 1009)});
    UserTitleReq& page = Page();
    UserTitleReqExpand& detail = Detail();
    ASSERT_TRUE(detail.Loaded());
    // The code comes from the line's key, not from the desk's own LIB01. The same must hold for
    // the reading, the update, the deletion and the printout.
    EXPECT_EQ(LibraryOfLast("C0421", "GET"), "BIB02");
    EXPECT_EQ(LibraryOfLast("C0406", ""), "BIB02");
    EXPECT_EQ(detail.Child(7263)->Text(), "Rivers and Their Towns");
    // Only the end of the request can be changed.
    detail.EnableControl(UserTitleReqExpand::kUpdate, true);
    Click(detail, UserTitleReqExpand::kUpdate);
    EXPECT_EQ(LibraryOfLast("C0421", "REPLACE"), "BIB02");
    script_->AnswerMessageBox(cmd::Yes);
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok)); });
    Click(page, UserTitleReq::kDelete);
    EXPECT_EQ(LibraryOfLast("C0478", "DELETE"), "BIB02");
    EXPECT_EQ(outputs_.back(), "print:BIB02:title.xml");
}

TEST_F(TitleRequestTest, ClearingEmptiesEveryField) {
    Titles({TitleKey(42, "LIB01", 1009)});
    Page();
    UserTitleReqExpand& detail = Detail();
    ASSERT_TRUE(detail.Loaded());
    // The key of zeros stands for no request here too, and the call reports 0.
    EXPECT_EQ(detail.ShowRequest(TitleRequestKey{}), 0);
    // The priority and the send-action count included.
    for (int id : {7262, 7263, 7259, 7205, 7241}) EXPECT_EQ(detail.Child(id)->Text(), "") << id;
}

}  // namespace

// --- screenshots ------------------------------------------------------------------------------

namespace {

// Built on the utility tests to have their replies and the Number helper, for the number prompt
// comes before the update dialog.
class PhotoSnapshots : public PhotoUtilityTest {
  protected:
    // Without the environment variable the images go to the test's own directory, so a normal run
    // leaves none elsewhere.
    std::filesystem::path Out() const {
        const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
        return dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
    // The English tables are copied to the place of the Arabic ones, so the frame finds every
    // table after the switch. Tables that exist already are kept. The direction is not switched
    // back, so left-to-right has to be saved first.
    void RightToLeft() {
        for (const char* program : {"vorlacom", "pelvo"}) {
            const auto tab = root_ / program / "tab";
            std::filesystem::copy(tab / "eng", tab / "ara",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        }
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    }
    void Save(win::Window& w, const std::string& name, const char* direction) {
        EXPECT_TRUE(win::SaveWindowImage(w, (Out() / (name + "-" + direction + ".png")).string())) << name;
    }
};

TEST_F(PhotoSnapshots, EveryPhotocopyWindowInBothDirections) {
    SortTypes();
    // The proposal that the booking dialog, the last one saved, shows in its fields.
    Reply<C0471Record>("GET_DEF", [](C0471Record& r) {
        r.patronId = "P0001";
        r.patronName = "Ann Reader";
        r.startDate = 20261221;
        r.startTime = 900;
        r.endDate = 20261222;
        r.endTime = 1700;
        r.pickupLocation = "MAIN";
        r.anyItem = "N";
    });
    PatronHistory(1);
    Reply<C0478Record>("LIST", [](C0478Record& r) {
        const std::vector<std::string> lines{Line("Request  Title", ""),
                                             Line("42       Rivers and Their Towns", TitleKey(42, "LIB01", 1009))};
        r.lineCount = 2;
        r.lines = vorla::test::Entries(lines);
        r.moreFlag = "N";
    });
    Reply<C0421Record>("GET", [](C0421Record& r) {
        r.documentNumber = 1009;
        r.itemSequence = 10;
        r.requestSequence = 7;
        r.requesterId = "P0001";
        r.requesterName = "Ann Reader";
        r.title = "Rivers and Their Towns";
        r.requestDate = 20261201;
        r.endRequestDate = 20270101;
        r.status = "W";
        r.pickupLocation = "MAIN";
    });
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl")
            RightToLeft();
        ItemPhotos({PhotoItemKey(12, 1), PhotoItemKey(13, 2)});
        if (frame_->ItemPages().View("ItemList") == nullptr)
            frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 3);
        auto* item = frame_->ItemPages().ViewAs<ItemPhotoList>("ItemPhotoList");
        ASSERT_NE(item, nullptr);
        item->RefreshForm();
        Save(*item, "ItemPhotoList", direction);
        Save(*frame_->ItemPages().ViewAs<ItemPhotoListExpand>("ItemPhotoListExpand"), "ItemPhotoExpand", direction);

        PatronPhotos(3, false, 1);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 4);
        auto* patron = frame_->UserPages().ViewAs<UserPhoto>("UserPhoto");
        ASSERT_NE(patron, nullptr);
        patron->RefreshForm();
        Save(*patron, "UserPhoto", direction);
        Save(*frame_->UserPages().ViewAs<UserPhotoExpand>("UserPhotoExpand"), "UserPhotoExpand", direction);

        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 17);
        auto* titles = frame_->UserPages().ViewAs<UserTitleReq>("UserTitleReq");
        ASSERT_NE(titles, nullptr);
        titles->RefreshForm();
        Save(*titles, "UserTitleReq", direction);
        Save(*frame_->UserPages().ViewAs<UserTitleReqExpand>("UserTitleReqExpand"), "UserTitleReqExpand", direction);

        // Gives a handler that saves the open dialog and cancels it. Name and direction are
        // captured by value, because the handler runs after this call has returned.
        auto shoot = [&](const std::string& name) {
            return [this, name, direction](win::Dialog& d) {
                Save(d, name, direction);
                d.EndDialog(cmd::Cancel);
            };
        };
        int status = 0;
        script_->OnDialog(shoot("ItemCreatePhoto"));
        ItemCreatePhoto create(frame_.get(), 1001, 1, "P0001", status);
        create.DoModal();
        // Kind 0 is the update loop: a number, the dialog to be saved, and a cancelled prompt,
        // without which the loop would ask on.
        Number(5001);
        script_->OnDialog(shoot("UtilUpdatePhoto"));
        Number(0);
        RunPhotoUtility(frame_.get(), 0);
        UtilCreatePhoto util(frame_.get(), "P0001", 1002, 10, status);
        script_->OnDialog(shoot("UtilCreatePhoto"));
        util.DoModal();
        PhotoLetter letter(frame_.get(), 5001, status);
        script_->OnDialog([&](win::Dialog& d) {
            Save(d, "PhotoLetter", direction);
            d.Send(win::msg::Command, win::MakeWParam(6501, 0), 0);
            // The letter is divided into screens, and the second one has to be brought up before
            // it can be saved under its own name.
            if (auto* screens = dynamic_cast<AScreenDialog*>(&d))
                screens->ShowScreen(1, false, true);
            Save(d, "PhotoLetterPatron", direction);
            d.EndDialog(cmd::Cancel);
        });
        letter.DoModal();
        script_->OnDialog(shoot("PhotoWait"));
        RunPhotoUtility(frame_.get(), 3);
        script_->OnDialog(shoot("PhotoSlip"));
        RunPhotoUtility(frame_.get(), 4);
        UtilCreateBooking booking(frame_.get(), "P0001", 1002, 10, status);
        script_->OnDialog(shoot("UtilCreateBooking"));
        booking.DoModal();
    }
}

}  // namespace

// --- the return desk's hold list --------------------------------------------------------------

namespace {

class ReturnHoldNoteTest : public PhotoFixture {
  protected:
    // A cell line of the return hold list: one cell, then the line's text.
    static std::string Cells(const std::string& key, const std::string& text) {
        // The length counts its own four digits, the three after it, the six of "L01C01" and the
        // text: 13 + 7 = 20 for "Barcode", so the line starts "001L0020100L01C01Barcode". The key
        // lies beyond the counted length.
        char head[16];
        std::snprintf(head, sizeof head, "001L%04d%03d", static_cast<int>(13 + text.size()), 100);
        return head + std::string("L01C01") + text + key;
    }
    void HoldList() {
        char key[64];
        // The library code is both padded and cut to five characters, so the fields after it start
        // at fixed places: 9, 6, 4 and 2 digits, three single characters and 4 digits.
        std::snprintf(key, sizeof key, "%-5.5s%09ld%06ld%04ld%02d%c%c%c%04d", "LIB01", 5L, 10L, 3L, 1, 'H', ' ', 'Y',
                      0);
        C0436Record r;
        r.Clear();
        r.itemBarcode = "BC-1";
        const std::vector<std::string> items{Cells("ITEMS", "Barcode"), Cells("BC-1", "BC-1")};
        const std::vector<std::string> holds{Cells("HOLDS", "Patron"), Cells(key, "Ada Reader")};
        // Each list has a heading and one line. The items come first in the text, and firstCount
        // tells where the holds begin.
        r.firstCount = 2;
        r.secondCount = 2;
        r.lines = vorla::test::Entries(items) + vorla::test::Entries(holds);
        r.Pack();
        server_->SetReply("C0436", "RETURN", ScriptedReply::FromRecord(r.Image()));
    }
};

TEST_F(ReturnHoldNoteTest, TheReturnHoldListsLetterCarriesTheNote) {
    // With AutoSelect off and both letter settings on, the deletion needs a Yes and then a note,
    // in the order in which the answers are queued below.
    WriteProgram("pelvo.ini", "[ReturnHold]\nAutoSelect=N\nWantDeleteLetter=Y\nWantDeleteLetterNote=Y\n");
    HoldList();
    Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
    script_->OnDialog([](win::Dialog& d) {
        // The question and the note dialog open inside this command, so their answers are used
        // while this handler is still running.
        d.SendCommand(kHoldDelete, 0, d.Item(kHoldDelete));
        // The deletion may have closed the list already; it is ended here only if it is still
        // open, or the call would not return.
        if (!d.IsEnded())
            d.EndDialog(cmd::Cancel);
    });
    script_->AnswerMessageBox(cmd::Yes);
    script_->OnDialog([](win::Dialog& d) {
        d.Item(7136)->SetText("The copy went missing");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    RunRetHoldListDlg(frame_.get(), "LIB01", 5, 10);
    auto letter = SentLast<C0448Record>("C0448");
    EXPECT_EQ(letter->header.subFunction, "HOLD");
    EXPECT_EQ(letter->note, "The copy went missing");
    // The note goes to two services: into the printed letter and into the deletion itself.
    EXPECT_EQ(SentLast<C0421Record>("C0421")->deletionNote, "The copy went missing");
}

}  // namespace

namespace {

TEST_F(ItemPhotoTest, CancelReadsTheRequestAgainAndDropsTheEdits) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ItemPhotoListExpand& detail = Detail();
    detail.Child(6765)->SetText("typed, not saved");
    // Counted after the page has loaded, so the difference is what Cancel alone reads.
    const int gets = CountSub("C0422", "GET");
    detail.EnableControl(2, true);
    Click(detail, 2);
    EXPECT_EQ(CountSub("C0422", "GET"), gets + 1);
    // The text is back to what the server answers, not to a copy of the typed one.
    EXPECT_EQ(detail.Child(6765)->Text(), "1-10");
    // A disabled Cancel does nothing.
    detail.EnableControl(2, false);
    // Click reaches the form although the button is disabled, so the form's own check is what
    // keeps the request from being read again.
    Click(detail, 2);
    EXPECT_EQ(CountSub("C0422", "GET"), gets + 1);
}

}  // namespace

// The photocopy requests of the circulation desk in the frame, headless, through the real
// router to the stand-in server: the item's page and its detail form, the create dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PhotoFixture.h"
#include "pelvo/holds/ItemCreatePhoto.h"
#include "pelvo/holds/ItemPhotoList.h"
#include "pelvo/holds/UserPhoto.h"
#include "core/ClientSettings.h"
#include "forms/BubbleMsg.h"

namespace {

using namespace vorla::pelvo;
using namespace vorla::test::photo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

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
    ItemPhotoList& Page() {
        if (frame_->ItemPages().View("ItemList") == nullptr)
            frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 3);
        auto* view = frame_->ItemPages().ViewAs<ItemPhotoList>("ItemPhotoList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    ItemPhotoListExpand& Detail() {
        return *frame_->ItemPages().ViewAs<ItemPhotoListExpand>("ItemPhotoListExpand");
    }
};

TEST_F(ItemPhotoTest, TheLastLineIsSelectedAndItsRequestShownBelow) {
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
    auto get = SentLast<C0422Record>("C0422");
    EXPECT_EQ(get->requestNumber, 13);
    EXPECT_EQ(get->requestSequence, 2);
    // After a refresh the last line again, whatever was chosen before.
    Select(page, page.List(), ItemPhotoList::kList, 0);
    EXPECT_EQ(page.Key().documentNumber, 11);
    page.RefreshForm();
    EXPECT_EQ(page.List().GetFirstSelected(), 2);
}

TEST_F(ItemPhotoTest, RequestNumberZeroClearsAndDisablesTheDetailForm) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ASSERT_TRUE(Detail().Loaded());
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
    ItemPhotos({});
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, ItemPhotoList::kDelete);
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
    C0422Request::Instance().Get(out, "LIB01", 99, 9);
    detail.Child(6765)->SetText("12-14");
    detail.Child(6822)->SetText("MA IN");
    detail.EnableControl(ItemPhotoListExpand::kUpdate, true);
    Click(detail, ItemPhotoListExpand::kUpdate);
    auto sent = SentOne<C0422Record>("C0422", "REPLACE");
    EXPECT_EQ(sent->header.subFunction, "REPLACE");
    EXPECT_EQ(sent->requestNumber, 13);
    EXPECT_EQ(sent->requestSequence, 2);
    EXPECT_EQ(sent->texts.pages, "12-14");
    EXPECT_EQ(sent->pickupLocation, "MAIN");
    EXPECT_EQ(sent->texts.title, "Rivers of the North");
}

TEST_F(ItemPhotoTest, AFieldErrorOfTheUpdateGoesToItsPosition) {
    ItemPhotos({PhotoItemKey(13, 2)});
    Page();
    ItemPhotoListExpand& detail = Detail();
    server_->QueueReply("C0422", "REPLACE", ScriptedReply::WithReturn({20, 6, ' ', "pages", ""}));
    detail.EnableControl(ItemPhotoListExpand::kUpdate, true);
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
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "", status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(d.Item(ItemCreatePhoto::kOk)->IsEnabled());
        Type(d, ItemCreatePhoto::kPatron, "  ");
        EXPECT_FALSE(d.Item(ItemCreatePhoto::kOk)->IsEnabled());
        Type(d, ItemCreatePhoto::kPatron, "P0001");
        EXPECT_TRUE(d.Item(ItemCreatePhoto::kOk)->IsEnabled());
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(CreatePhotoTest, ATypedPatronAnsweredTwentyIsTakenWithoutTheMessages) {
    int status = -1;
    ItemCreatePhoto dialog(frame_.get(), 1001, 1, "", status);
    ASSERT_EQ(status, 0);
    server_->SetReply("C0420", "GET", ScriptedReply::WithReturn({20, 0, ' ', "blocked", ""}));
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, ItemCreatePhoto::kPatron, "P0001");
        Enter(d, ItemCreatePhoto::kPatron);
        EXPECT_EQ(dialog.ConfirmedPatron(), "P0001");
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(CreatePhotoTest, ADeclinedProposalOpensNothing) {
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
    const int lookups = CountSent("C0106");
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Item(ItemCreatePhoto::kPickup)->Text(), "MAIN");
        Type(d, ItemCreatePhoto::kPages, "1-20");
        Type(d, ItemCreatePhoto::kRequester, "Ann");
        d.SendCommand(ItemCreatePhoto::kOk, 0, d.Item(ItemCreatePhoto::kOk));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dialog.DoModal(), cmd::Ok);
    EXPECT_EQ(CountSent("C0106"), lookups + 1);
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
    ASSERT_TRUE(GetItemRequestRunners().photocopy);
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_NE(d.Item(ItemCreatePhoto::kPatronList), nullptr);
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(GetItemRequestRunners().photocopy(frame_.get(), 1001, 1), 2);
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace

// --- the patron's page ------------------------------------------------------------------------

namespace {

class UserPhotoTest : public PhotoFixture {
  protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        SortTypes();
        PatronHistory(2);
    }
    UserPhoto& Page() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 4);
        auto* view = frame_->UserPages().ViewAs<UserPhoto>("UserPhoto");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    UserPhotoExpand& Detail() { return *frame_->UserPages().ViewAs<UserPhotoExpand>("UserPhotoExpand"); }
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
    PatronPhotos(600);
    UserPhoto& page = Page();
    std::vector<int> all;
    for (int i = 0; i < 600; ++i) all.push_back(i);
    SelectLines(page, all);
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, UserPhoto::kShipping);
    EXPECT_TRUE(script_->AllUsed());
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, UserPhoto::kSupply);
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(CountSent("C0484"), 0);
}

TEST_F(UserPhotoTest, FiveHundredShipInOneCallAfterTheAmountPrompt) {
    PatronPhotos(500);
    UserPhoto& page = Page();
    std::vector<int> all;
    for (int i = 0; i < 500; ++i) all.push_back(i);
    SelectLines(page, all);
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
    EXPECT_EQ(put->requests[499].documentNumber, 520);
    EXPECT_EQ(put->charge, vorla::Money::FromHundredths(1250));
    EXPECT_EQ(outputs_.back(), "print:LIB01:shipment.xml");
}

TEST_F(UserPhotoTest, AHistoryRequestIsShownReadOnly) {
    PatronPhotos(1);
    UserPhoto& page = Page();
    page.ShowScreen(1);
    page.Send(UserPhoto::kScreenMessage, 1, 0);
    ASSERT_EQ(page.HistoryList().LineCount(), 2);
    UserPhotoExpand& detail = Detail();
    EXPECT_TRUE(detail.Loaded());
    EXPECT_TRUE(detail.History());
    EXPECT_FALSE(detail.Child(6788)->IsEnabled());
    auto hist = SentLast<C0422Record>("C0422");
    EXPECT_EQ(hist->header.subFunction, "GET-HIST");
    EXPECT_EQ(hist->historyNumber, 900);
    EXPECT_EQ(SentLast<C0410Record>("C0410")->header.subFunction, "HISTORY");
    const int replaces = CountSub("C0422", "REPLACE");
    detail.EnableControl(UserPhotoExpand::kUpdate, true);
    Click(detail, UserPhotoExpand::kUpdate);
    EXPECT_EQ(CountSub("C0422", "REPLACE"), replaces);
}

TEST_F(UserPhotoTest, TheNextPageComesOnlyAfterMore) {
    PatronPhotos(3, false);
    UserPhoto& page = Page();
    const int lists = CountSub("C0409", "LIST");
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, ::kListWantsMoreAfter), 0);
    EXPECT_EQ(CountSub("C0409", "LIST"), lists);
    PatronPhotos(3, true);
    page.RefreshForm();
    PatronPhotos(2, false, 0, 24);
    page.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, ::kListWantsMoreAfter), 0);
    EXPECT_EQ(page.List().LineCount(), 5);
    EXPECT_EQ(SentLast<C0409Record>("C0409")->startPosition, 4);
}

TEST_F(UserPhotoTest, TheSortTypeIsKeptAndSaved) {
    struct Case {
        const char* saved;
        const char* sent;
    } cases[] = {{"TITLE", "TITLE"}, {"", "DATE"}, {"GONE", "GONE"}};
    for (const Case& c : cases) {
        ASSERT_NE(WriteProgramGuiSysSetting("PhotoList", "UserPhotoSortType", c.saved), 0);
        PatronPhotos(1);
        {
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

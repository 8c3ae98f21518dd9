// The borrowing and lending request lists headless against the stand-in server:
// the button rules over status, protocol and flags, the positioning on a request
// through pages not loaded yet, the sort, and the commands through reply queues.
#include <gtest/gtest.h>

#include <set>

#include "RequestDeskFixture.h"
#include "core/ClientSettings.h"
#include "forms/ABaseDialog.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::norrel::test {
namespace {

using B = BorRequestList;
using L = LendRequestList;

// The class adds nothing of its own; it gives these tests their own name over the shared desk
// fixture.
class RequestListsTest : public RequestDeskFixture {};

// Gathers the buttons a user could press at this moment. An id without a window, a hidden button
// and a disabled one all count as off, and comparing whole sets also finds a button that is
// enabled but should not be.
std::set<int> EnabledOf(RequestList& list) {
    std::set<int> on;
    for (int id : list.Spec().buttons) {
        win::Window* w = list.Child(id);
        if (w != nullptr && w->IsEnabled() && w->IsVisible())
            on.insert(id);
    }
    return on;
}

TEST_F(RequestListsTest, BorrowingButtonsFollowStatusProtocolAndFlags) {
    struct Case {
        BorrowingLine line;
        std::set<int> enabled;
    };
    const std::set<int> always{B::kDuplicate, B::kPrintCancel, B::kChangeStatus};
    // The set is taken by value, so each row gets its own copy with the three common buttons
    // added. A row that must lack one of them is written out in full, as the HST row is.
    auto with = [&](std::set<int> more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    const std::vector<Case> cases{
        {{1, "NEW"}, with({B::kDelete, B::kResponse, B::kLocate})},
        {{2, "WAP"}, with({B::kDelete, B::kResponse, B::kSend, B::kLocate})},
        // Receive: not for ISO in SV; SLNP and OCLC in SV; SHP for ISO, SLNP, DANZG, OCLC only.
        {{3, "SV", " ", "LOAN", "ISO"}, with({B::kResponse})},
        {{4, "SV", " ", "LOAN", "SLNP"}, with({B::kResponse, B::kReceive})},
        {{5, "SV", " ", "LOAN", "OCLC"}, with({B::kResponse, B::kReceive})},
        {{6, "SHP", " ", "LOAN", "ISO"}, with({B::kResponse, B::kReceive})},
        {{7, "SHP", " ", "LOAN", "DANZG"}, with({B::kResponse, B::kReceive})},
        {{8, "SHP", " ", "LOAN", "OCLC"}, with({B::kResponse, B::kReceive})},
        {{9, "SHP", " ", "LOAN", "XYZ"}, with({B::kResponse})},
        {{10, "LON"}, with({B::kResponse, B::kReturn})},
        {{11, "CLS"}, with({})},
        // Push flags and the patron.
        {{12, "CLS", " ", "LOAN", "SLNP", 0, "Y", 5, 1, "P0001"}, with({B::kPushPelvo, B::kPushItem, B::kPushPatron})},
        // A closed request keeps only Duplicate, PrintCancel and the pushes.
        {{13, "HST", " ", "LOAN", "SLNP", 0, "Y", 5, 1, ""}, {B::kDuplicate, B::kPrintCancel, B::kPushPelvo, B::kPushItem}},
    };
    for (const Case& c : cases) borLines_.push_back(c.line.Line());
    auto& list = OpenBorrowing();
    list.RefreshForm();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Select(list, static_cast<int>(i));
        // Checks first that the selection reached the expected request, so a wrong button set
        // cannot stem from a wrong line.
        EXPECT_EQ(list.Current().number, cases[i].line.number);
        EXPECT_EQ(EnabledOf(list), cases[i].enabled) << "line " << cases[i].line.number;
    }
    // Each selection is also stored in the shared selection, which after the loop holds the last
    // line's number, 13.
    EXPECT_EQ(selection_->Borrowing().current, cases.back().line.number);
}

TEST_F(RequestListsTest, CopyrightNHidesTheButtonForTheFormsLife) {
    // Without the partner administration's dialog the button stays disabled; "N" hides it.
    BorRequestList::CopyrightRunner() = [](win::Window*, long, std::string&, std::string&, std::string&,
                                           std::string&) { return 2; };
    borLines_ = {BorrowingLine{1, "SV", "E"}.Line(), BorrowingLine{2, "SV", "X"}.Line(),
                 BorrowingLine{3, "SV", "N"}.Line()};
    auto& list = OpenBorrowing();
    list.RefreshForm();
    Select(list, 0);
    EXPECT_TRUE(Enabled(list, B::kCopyright));
    Select(list, 1);
    EXPECT_TRUE(list.Child(B::kCopyright)->IsVisible());
    EXPECT_FALSE(list.Child(B::kCopyright)->IsEnabled());
    Select(list, 2);
    EXPECT_FALSE(list.Child(B::kCopyright)->IsVisible());
    Select(list, 0);
    EXPECT_FALSE(list.Child(B::kCopyright)->IsVisible());
    // The runner is static, so it is taken out again to keep later tests from seeing it.
    BorRequestList::CopyrightRunner() = nullptr;
}

TEST_F(RequestListsTest, LendingButtonsFollowStatusAndProtocol) {
    struct Case {
        LendingLine line;
        std::set<int> enabled;
    };
    const std::set<int> always{L::kPrint, L::kChangeStatus, L::kResponse};
    auto with = [&](std::set<int> more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    // The three NEW lines differ in protocol alone: Delete is offered for SLNP but not for ISO or
    // DANZG. A line in HST keeps nothing but Print, so it goes without the common set.
    const std::vector<Case> cases{
        {{1, "NEW", "SLNP"}, with({L::kDelete, L::kLocate, L::kShip, L::kUnfilled, L::kRefer})},
        {{2, "NEW", "ISO"}, with({L::kLocate, L::kShip, L::kUnfilled, L::kRefer})},
        {{3, "NEW", "DANZG"}, with({L::kLocate, L::kShip, L::kUnfilled, L::kRefer})},
        {{4, "SL", "SLNP"}, with({L::kCheckIn})},
        {{5, "HST", "SLNP"}, {L::kPrint}},
    };
    for (const Case& c : cases) lendLines_.push_back(c.line.Line());
    auto& list = OpenLending();
    list.RefreshForm();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Select(list, static_cast<int>(i));
        EXPECT_EQ(EnabledOf(list), cases[i].enabled) << "line " << cases[i].line.number;
    }
}

TEST_F(RequestListsTest, EnableReferNHidesRefer) {
    // The setting is written before the list is opened. NEW lines offer Refer in the test above,
    // so its absence here comes from the setting, and Ship shows that the other buttons are
    // unaffected.
    WriteProgramSetting("General", "EnableRefer", "N");
    lendLines_ = {LendingLine{1, "NEW"}.Line()};
    auto& list = OpenLending();
    list.RefreshForm();
    EXPECT_FALSE(list.Child(L::kRefer)->IsVisible());
    EXPECT_TRUE(Enabled(list, L::kShip));
}

TEST_F(RequestListsTest, AnUnloadedLineDisablesEveryButton) {
    for (long n = 1; n <= 60; ++n) borLines_.push_back(BorrowingLine{n, "NEW"}.Line());
    auto& list = OpenBorrowing();
    list.RefreshForm();
    // The list has all 60 lines at once, but those not fetched yet are empty placeholders, and
    // index 55 is one of them.
    ASSERT_EQ(ListOf(list).LineCount(), 60);
    ASSERT_TRUE(ListOf(list).IsEmptyLine(55));
    // A placeholder carries no status or protocol to judge by, so no button may be enabled, not
    // even those common to all open requests.
    Select(list, 55);
    EXPECT_TRUE(EnabledOf(list).empty());
    // The handler runs again once the page is there.
    ASSERT_TRUE(search::LoadPlaceholderPages(&list, ListOf(list), {55}));
    Select(list, 55);
    EXPECT_EQ(list.Current().number, 56);
    EXPECT_FALSE(EnabledOf(list).empty());
}

TEST_F(RequestListsTest, PositionsOnTheCurrentRequestBehindUnloadedPages) {
    for (long n = 1; n <= 130; ++n) borLines_.push_back(BorrowingLine{n, "NEW"}.Line());
    // Request 117 stands at index 116, beyond the pages loaded by the refresh, so the list has to
    // fetch further pages before it can select it.
    selection_->SetCurrentBorrowing(117);
    auto& list = OpenBorrowing();
    list.RefreshForm();
    EXPECT_EQ(ListOf(list).GetCurSel(), 116);
    EXPECT_EQ(list.Current().number, 117);

    // A request that is not in the set: every page searched, then the first line.
    selection_->SetCurrentBorrowing(999);
    list.RefreshForm();
    EXPECT_EQ(ListOf(list).GetCurSel(), 0);
    EXPECT_EQ(list.Current().number, 1);

    // A page that fails ends the search on the first line, its error shown once.
    failPagesFrom_ = 41;
    selection_->SetCurrentBorrowing(117);
    list.RefreshForm();
    EXPECT_EQ(ListOf(list).GetCurSel(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(RequestListsTest, ASortChangeKeepsTheOrderAndStartsAtTheFirstLine) {
    borLines_ = {BorrowingLine{1}.Line(), BorrowingLine{2}.Line(), BorrowingLine{3}.Line()};
    // Starting on request 3 makes the effect visible: a sort change that kept the current request
    // would end on 3 again instead of on 1.
    selection_->SetCurrentBorrowing(3);
    auto& list = OpenBorrowing();
    list.RefreshForm();
    EXPECT_EQ(list.Current().number, 3);
    auto* combo = dynamic_cast<AExpand_Combo*>(list.Child(B::kSort));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(1);
    // The change of selection made from code raises no notification, so it is sent by hand to
    // start the new fill.
    list.Send(win::msg::Command, win::MakeWParam(B::kSort, win::notify::ComboSelChange), 0);
    EXPECT_EQ(list.SortType(), "B2");
    EXPECT_EQ(list.Current().number, 1);
    auto pages = SentOf<C0863Record>("C0863");
    // The last page request has to carry the new code, since the server does the sorting by
    // listKey.
    EXPECT_EQ(pages.back()->listKey, "B2");
    // Destroying the list is what stores its sort type, so the setting can be read only after this
    // reset.
    listB_.reset();
    std::string saved;
    ReadProgramGuiSysSetting("BorrowingList", "SortType", "", saved, 21, 1, 0);
    EXPECT_EQ(saved, "B2");
}

TEST_F(RequestListsTest, ABorrowingSortChangeStartsAtTheFirstLineWhateverLineTheServerNames) {
    borLines_ = {BorrowingLine{1}.Line(), BorrowingLine{2}.Line(), BorrowingLine{3}.Line()};
    selectedAt_ = 2;
    auto& list = OpenBorrowing();
    list.RefreshForm();
    // A refresh without a current request takes the line the server names.
    EXPECT_EQ(list.Current().number, 2);
    auto* combo = dynamic_cast<AExpand_Combo*>(list.Child(B::kSort));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(1);
    list.Send(win::msg::Command, win::MakeWParam(B::kSort, win::notify::ComboSelChange), 0);
    EXPECT_EQ(list.Current().number, 1);
}

TEST_F(RequestListsTest, TheLendingListIsFilledInTheOrderItsComboShows) {
    struct Case {
        const char* saved;
        const char* sent;
    };
    // The saved code "ZZ" is not in the sort list, so the combo falls back to its first entry, A1.
    // The list must send that same code; sending "ZZ" would fill it in an order its combo does not
    // show.
    for (const Case& c : {Case{"", "A1"}, Case{"B2", "B2"}, Case{"ZZ", "A1"}}) {
        // The forms of the previous round go before the setting is written. A list that stores its
        // sort type on being destroyed, as the borrowing list does, would otherwise overwrite the
        // value under test.
        listL_.reset();
        detailL_.reset();
        WriteProgramGuiSysSetting("LendingList", "SortType", c.saved);
        lendLines_ = {LendingLine{51, "NEW"}.Line()};
        auto& list = OpenLending();
        list.RefreshForm();
        auto* combo = dynamic_cast<AExpand_Combo*>(list.Child(L::kSort));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->SelectedCode(), c.sent) << c.saved;
        EXPECT_EQ(list.SortType(), c.sent) << c.saved;
        const auto pages = SentOf<C0863Record>("C0863");
        ASSERT_FALSE(pages.empty());
        // Sent requests pile up over the three rounds, so only the last one belongs to this case.
        EXPECT_EQ(pages.back()->listKey, c.sent) << c.saved;
    }
}

TEST_F(RequestListsTest, ReturnAsksForSeveralItemsAndSendsNothingOnNo) {
    borLines_ = {BorrowingLine{7, "LON"}.Line()};
    auto& list = OpenBorrowing();
    list.RefreshForm();
    // Dialog and box answers are prepared before the press, because the whole Return command runs
    // inside it.
    Queue<C0870Record>("GET-ITEMS", [](C0870Record& r) { r.requestItemCount = 3; });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    script_->AnswerMessageBox(win::cmd::No);
    Press(list, B::kReturn);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // The question has to name the number of items, 3 in the reply. After No the list of C0870
    // calls ends with GET-ITEMS, so no RETURN was sent.
    EXPECT_NE(script_->MessageBoxes()[0].text.find("3"), std::string::npos);
    EXPECT_EQ(SubsOf("C0870"), std::vector<std::string>{"GET-ITEMS"});
}

TEST_F(RequestListsTest, ReturnConfirmsOnlyTheServersQuestion) {
    struct Case {
        const char* flag;  // the reply's step flag with status 20
        int answer;        // to "NotLoanedToPatron"
        std::vector<std::string> modes;
        std::size_t printed;
    };
    // With flag "Y" status 20 is a question. Yes sends RETURN a second time with mode "P", and the
    // second reply's file is printed; No leaves it at one request. With the other flags the same
    // status is a plain error, shown once and not repeated.
    const std::vector<Case> cases{
        {"Y", win::cmd::Yes, {"", "P"}, 1},
        {"Y", win::cmd::No, {""}, 0},
        {"N", 0, {""}, 0},
        {" ", 0, {""}, 0},
    };
    for (const Case& c : cases) {
        // Requests from earlier cases stay in the record of what was sent, so their number is
        // noted here and skipped when the modes are collected.
        const std::size_t before = SentOf<C0870Record>("C0870", "RETURN").size();
        desk_.printed.clear();
        borLines_ = {BorrowingLine{7, "LON"}.Line()};
        auto& list = OpenBorrowing();
        list.RefreshForm();
        // A single item raises no question about several items, so the one box answered below
        // belongs to the RETURN reply.
        Queue<C0870Record>("GET-ITEMS", [](C0870Record& r) { r.requestItemCount = 1; });
        Queue<C0870Record>("RETURN", [&](C0870Record& r) {
            r.header.returnStatus = 20;
            r.header.errorText = "not on loan";
            r.modeFlag = c.flag;
        });
        // The second reply is queued only where a second RETURN is expected; one left over would
        // answer the first RETURN of the next case.
        if (c.modes.size() > 1)
            Queue<C0870Record>("RETURN", [](C0870Record& r) { r.printFile = "print/return.txt"; });
        script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
        if (c.answer != 0)
            script_->AnswerMessageBox(c.answer);
        else
            script_->AnswerMessageBox(win::cmd::Ok);
        Press(list, B::kReturn);
        std::vector<std::string> modes;
        const auto sent = SentOf<C0870Record>("C0870", "RETURN");
        for (std::size_t i = before; i < sent.size(); ++i) modes.push_back(sent[i]->modeFlag);
        EXPECT_EQ(modes, c.modes) << c.flag;
        EXPECT_EQ(desk_.printed.size(), c.printed) << c.flag;
    }
}

TEST_F(RequestListsTest, ReturnGoesOnAfterNinetyAndStopsWhenTheItemsCannotBeRead) {
    borLines_ = {BorrowingLine{7, "LON"}.Line()};
    auto& list = OpenBorrowing();
    list.RefreshForm();
    // The record left by another request is emptied before the item count is asked.
    C0870Request::Instance().GetRecord().requestItemCount = 5;
    Queue<C0870Record>("GET-ITEMS", [](C0870Record& r) { r.requestItemCount = 1; });
    Queue<C0870Record>("RETURN", [](C0870Record& r) {
        // Status 90 is a notice rather than a refusal: its text is shown, and the letter named in
        // the same reply is still printed.
        r.header.returnStatus = 90;
        r.header.errorText = "letter only";
        r.printFile = "print/return.txt";
    });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    script_->AnswerMessageBox(win::cmd::Ok);
    Press(list, B::kReturn);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "GET-ITEMS")[0]->requestItemCount, 0);
    EXPECT_EQ(desk_.printed, std::vector<std::string>{"print/return.txt"});

    // Without a readable item count the command ends after its message. The total of RETURN
    // requests therefore stays at 1, the one from the first press.
    Queue<C0870Record>("GET-ITEMS", [](C0870Record& r) { r.header.returnStatus = 33; });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    script_->AnswerMessageBox(win::cmd::Ok);
    Press(list, B::kReturn);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "RETURN").size(), 1u);
}

TEST_F(RequestListsTest, SendPrintsTheLetterOfLetterLenders) {
    struct Case {
        const char* method;
        std::size_t printed;
        std::size_t boxes;
    };
    // The SEND reply names a print file in every case, so the lender's method alone decides: LT
    // and DANZG print it, BL shows a box instead, and EM does neither.
    for (const Case& c : {Case{"LT", 1, 0}, Case{"DANZG", 1, 0}, Case{"BL", 0, 1}, Case{"EM", 0, 0}}) {
        desk_.printed.clear();
        const std::size_t before = script_->MessageBoxes().size();
        borLines_ = {BorrowingLine{8, "WAP"}.Line()};
        auto& list = OpenBorrowing();
        list.RefreshForm();
        Queue<C0870Record>("SEND", [](C0870Record& r) { r.printFile = "print/send.txt"; });
        // The method is not part of the SEND reply; it comes from a second request, ACTIVEP, whose
        // reply must be queued before the press.
        Queue<requests::C0868Record>("ACTIVEP", [&](requests::C0868Record& r) { r.protocol = c.method; });
        if (c.boxes != 0)
            script_->AnswerMessageBox(win::cmd::Ok);
        Press(list, B::kSend);
        EXPECT_EQ(desk_.printed.size(), c.printed) << c.method;
        // Boxes add up over the cases, so only the increase since the start of this one is
        // compared.
        EXPECT_EQ(script_->MessageBoxes().size() - before, c.boxes) << c.method;
        EXPECT_EQ(desk_.loaded.back(), "SendLetter");
    }
}

TEST_F(RequestListsTest, LocateWithAndWithoutPreview) {
    borLines_ = {BorrowingLine{9, "NEW"}.Line()};
    auto& list = OpenBorrowing();
    list.RefreshForm();
    // With the preview: Cancel there locates nothing.
    ASSERT_TRUE(selection_->BorrowingPreview());
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Cancel, 0); });
    Press(list, B::kLocate);
    EXPECT_TRUE(SentOf<C0870Record>("C0870", "LOCATE").empty());
    // With the preview off no dialog is prepared, and the press has to send LOCATE directly,
    // marked as a borrowing request.
    selection_->ToggleBorrowingPreview();
    Press(list, B::kLocate);
    ASSERT_EQ(SentOf<C0870Record>("C0870", "LOCATE").size(), 1u);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "LOCATE")[0]->kind, "BOR");
}

TEST_F(RequestListsTest, ReceiveAsksForTheMaterialTypeUnlessTheProtocolTellsIt) {
    struct Case {
        const char* protocol;
        const char* medium;
        bool asked;              // the material type dialog comes first
        const char* dialogName;  // the receipt dialog that opens
    };
    // DANZG and ISO go straight to the receipt dialog, COPY leading to the one without return and
    // LOAN to the one with it. OCLC asks for the material type first, although its medium is LOAN
    // as well.
    for (const Case& c : {Case{"DANZG", "COPY", false, "ReceiveNonReturn"}, Case{"ISO", "LOAN", false, "ReceiveReturn"},
                          Case{"OCLC", "LOAN", true, "ReceiveReturn"}}) {
        borLines_ = {BorrowingLine{11, "SHP", " ", c.medium, c.protocol}.Line()};
        auto& list = OpenBorrowing();
        list.RefreshForm();
        std::vector<std::string> opened;
        // Receipt dialogs are cancelled once their name is noted, since the test needs to know
        // only which one opened.
        auto record = [&](win::Dialog& d) {
            opened.push_back(dynamic_cast<ABaseDialog&>(d).Name());
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        };
        // Dialog handlers are used in the order they are added, so this one must come before
        // record. It answers OK, because a cancelled material type would end the command before
        // the receipt dialog.
        if (c.asked)
            script_->OnDialog([&](win::Dialog& d) {
                opened.push_back(dynamic_cast<ABaseDialog&>(d).Name());
                d.Send(win::msg::Command, win::cmd::Ok, 0);
            });
        script_->OnDialog(record);
        Press(list, B::kReceive);
        std::vector<std::string> expected;
        if (c.asked)
            expected.push_back("MaterialType");
        expected.push_back(c.dialogName);
        // Comparing the whole sequence also catches an extra dialog or a wrong order.
        EXPECT_EQ(opened, expected) << c.protocol;
    }
}

TEST_F(RequestListsTest, DeleteSendsOnlyAfterYes) {
    borLines_ = {BorrowingLine{9, "NEW"}.Line()};
    auto& list = OpenBorrowing();
    list.RefreshForm();
    // No and Cancel must both count as a refusal. The casts give the braced list a single element
    // type.
    for (int answer : {int(win::cmd::No), int(win::cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        Press(list, B::kDelete);
    }
    EXPECT_TRUE(SentOf<C0870Record>("C0870", "DELETE").empty());
    script_->AnswerMessageBox(win::cmd::Yes);
    Press(list, B::kDelete);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "DELETE").size(), 1u);
}

TEST_F(RequestListsTest, CheckInAsksOnElevenThenSendsY) {
    lendLines_ = {LendingLine{21, "SL", "SLNP"}.Line()};
    auto& list = OpenLending();
    list.RefreshForm();
    // Status 11 asks for confirmation. The first request carries mode "N"; after Yes the same
    // command is sent again with "Y", and only that reply brings the file to print.
    Queue<C0870Record>("CHECK-IN", [](C0870Record& r) { r.header.returnStatus = 11; });
    Queue<C0870Record>("CHECK-IN", [](C0870Record& r) { r.printFile = "print/checkin.txt"; });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    script_->AnswerMessageBox(win::cmd::Yes);
    Press(list, L::kCheckIn);
    std::vector<std::string> modes;
    for (const auto& r : SentOf<C0870Record>("C0870", "CHECK-IN")) modes.push_back(r->modeFlag);
    EXPECT_EQ(modes, (std::vector<std::string>{"N", "Y"}));
    EXPECT_EQ(desk_.printed, std::vector<std::string>{"print/checkin.txt"});
}

// Duplicate reads the request and copies it into the new-request dialog of its kind:
// the serial one for a second format code "SE", else the other; a refused read opens
// nothing and clears the list.
TEST_F(RequestListsTest, DuplicateOpensTheDialogOfTheRequestsKindOrClearsTheList) {
    struct Case {
        const char* secondFormat;
        int status;
        int kind;  // -1: no dialog
    };
    for (const Case& c : {Case{"SE", 0, kBorBlankReqSer}, Case{"MO", 0, kBorBlankReqNonSer},
                          Case{"  ", 0, kBorBlankReqNonSer}, Case{"SE", 14, -1}}) {
        // Names the case in each failure message, since all four run through the same checks.
        SCOPED_TRACE(std::string(c.secondFormat) + " " + std::to_string(c.status));
        borLines_ = {BorrowingLine{31, "NEW"}.Line()};
        auto& list = OpenBorrowing();
        list.RefreshForm();
        // Status 14 stands for a refused read. The second format code is "SE" there too, so only
        // the status can keep the serial dialog from opening.
        Queue<C0872Record>("GET", [&](C0872Record& r) {
            r.secondFormatCode = c.secondFormat;
            r.header.returnStatus = c.status;
        });
        // The value stays -1 unless a NewRequestDlg really opens, which is how the refused read is
        // told from the other cases.
        int kind = -1;
        script_->OnDialog([&](win::Dialog& d) {
            if (auto* dialog = dynamic_cast<NewRequestDlg*>(&d))
                kind = dialog->Kind();
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        // The answer is meant for the error box of the refused read; the three successful cases
        // open none.
        script_->AnswerMessageBox(win::cmd::Ok);
        Press(list, B::kDuplicate);
        const auto asked = SentOf<C0872Record>("C0872", "GET");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back()->requestNumber, 31);
        EXPECT_EQ(kind, c.kind);
        // A successful read leaves the one line in place, a refused one empties the list.
        // Cancelling the dialog must not create a request, hence no NEW-BLANK in any case.
        EXPECT_EQ(ListOf(list).LineCount(), c.status == 0 ? 1 : 0);
        EXPECT_TRUE(SentOf<C0872Record>("C0872", "NEW-BLANK").empty());
    }
}

TEST_F(RequestListsTest, AFailedFillDropsTheSetAndClearsTheList) {
    borLines_ = {BorrowingLine{1}.Line()};
    failPagesFrom_ = -1;  // every page, the first included, fails
    // The detail form is opened too, as the failure must reach both: with no set and no lines
    // there is no request it could show.
    auto& list = OpenBorrowing(true);
    script_->AnswerMessageBox(win::cmd::Ok);
    list.RefreshForm();
    // A set number of 0 means no set is held, so later commands cannot work on one whose fill
    // failed.
    EXPECT_EQ(selection_->Borrowing().setNumber, 0);
    EXPECT_EQ(ListOf(list).LineCount(), 0);
    EXPECT_FALSE(list.IsFormEnabled());
    EXPECT_FALSE(detailB_->IsFormEnabled());
}

}  // namespace
}  // namespace vorla::norrel::test

// The borrowing and lending detail forms headless against the stand-in server:
// what a save sends back, the layout, the status-92 warning, field errors, the
// lenders and messages of a borrowing request, the local items of a lending one,
// and pictures of every screen in both reading directions.
#include <gtest/gtest.h>

#include "RequestDeskFixture.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AMailerEdit.h"
#include "forms/AScreenTabCtrl.h"
#include "norrel/partners/requests/MessageServices.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::norrel::test {
namespace {

using E = BorRequestListExpand;
using LE = LendRequestListExpand;

// A request as the server sends it, with values the form cannot show whole.
void FillRequest(C0872Record& r, long number, const std::string& title) {
    // Several values below cannot be told whole from what the form shows, so a save that rebuilt
    // the record from the controls would differ from the reply. The tests rely on that difference
    // to find a field that was read back although nobody edited it.
    r.requestNumber = number;
    r.kind = "BOR";
    r.requestStatus = "WAP";
    r.title = title;
    // An edit cut to fifteen characters would hand back only "Volume text lon", so the tail
    // survives only if the form keeps the record's own value.
    r.volume = "Volume text longer than the fifteen characters the edit takes";
    r.requestedMedium = "UNLISTED";  // a code the media list lacks
    r.levelOfService = "A";          // listed (the stand-in's lists hold A1 and B2 only as codes)
    r.secondFormatCode = "SE";
    r.formatCode = "SE";
    // Month and day are numbers in the record but codes in the form's lists, so 7 and 3 must
    // survive even where no list entry matches them.
    r.month = 7;
    r.day = 3;
    r.needByDate = 20260401;
    r.sendDirectly = "";  // blank, neither Y nor N
    r.payFee = "Y";
    // Code and text come as pairs. The lending form shows the texts, and the codes must still be
    // the ones sent back.
    r.shipMethod = "PO";
    r.shipMethodText = "Parcel post, tracked";
    r.suppliedMedium = "LOAN";
    r.suppliedMediumText = "A loan of the printed volume";
    r.display = "<b>Request</b>";
}

// Replies are set up before the form that asks for them is refreshed. Queue hands in a prepared
// reply for one call, while Serve computes its answer from the position and count asked for, so
// that lists can be read page by page.
class RequestFormsTest : public RequestDeskFixture {
  protected:
    // The borrowing list of one line over its form, the request shown.
    BorRequestListExpand& ShowBorrowing(const BorrowingLine& line, const std::string& title = "The Title") {
        // The line and the replies are in place before the form opens. OpenBorrowing(true) brings
        // up the detail form as well, which is what detailB_ refers to on return.
        borLines_ = {line.Line()};
        // The lambda holds line and title by reference, and callers pass temporaries. The refresh
        // below therefore has to use up this reply before the calling expression ends.
        Queue<C0872Record>("GET", [&](C0872Record& r) { FillRequest(r, line.number, title); });
        Suppliers({});
        Messages({});
        auto& list = OpenBorrowing(true);
        list.RefreshForm();
        return *detailB_;
    }
    // A paged list answered from its lines as the form asks for them.
    template <class R>
    void Serve(const std::string& sub, std::vector<std::string> lines) {
        // The lines are captured by value because the answer runs long after Serve has returned.
        // Positions count from 1: with five lines, firstPosition 3 and count 2, the loop starts at
        // index 2, adds the third and fourth line, and reports a total of 5 and a count of 2.
        Answer<R>(sub, [lines](const R& asked, R& r) {
            // Each page starts with the column header, which is not included in the count n.
            std::vector<std::string> page{wire::ComposeListLine({{50, "Column"}, {50, "Other"}}, "")};
            long n = 0;
            // A firstPosition of 0 would start at index -1. The test for a positive position ends
            // the loop at once and leaves a page holding just the header, as does a position past
            // the last line.
            for (long i = asked.firstPosition - 1;
                 asked.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < asked.count; ++i, ++n)
                page.push_back(lines[static_cast<std::size_t>(i)]);
            // The total is the length of the whole list, not of this page, so the form can tell
            // how many lines are still to be fetched.
            r.total = static_cast<long>(lines.size());
            r.count = n;
            r.selectedPosition = lines.empty() ? 0 : 1;
            r.page = vorla::test::Entries(page);
        });
    }
    // A later call in the same test supplies the list that the next reload reads, as the
    // rearranging test does after its paste.
    void Suppliers(std::vector<std::string> lines) { Serve<C0867Record>("", std::move(lines)); }
    void Messages(std::vector<std::string> lines) { Serve<C0873Record>("MSG", std::move(lines)); }
    static std::string Supplier(const std::string& partner, long request, long sequence, const std::string& status,
                                const std::string& protocol) {
        // The key has fixed columns: partner at 0, request at 20, sequence at 29, status at 38 and
        // protocol at 41, 46 characters in all. The widths are minimums, so a longer value would
        // shift the columns behind it. Sequence and protocol stand in the key alone; the visible
        // cells show partner and status.
        char key[128];
        std::snprintf(key, sizeof key, "%-20s%09ld%09ld%-3s%-5s", partner.c_str(), request, sequence,
                      status.c_str(), protocol.c_str());
        return wire::ComposeListLine({{50, partner}, {50, status}}, key);
    }
    static std::string Message(long number, const std::string& state) {
        char key[64];
        // Nine digits of number, an eight-digit date and one character of state: Message(501, "A")
        // gives the key "00000050120260301A".
        std::snprintf(key, sizeof key, "%09ld20260301%-1s", number, state.c_str());
        return wire::ComposeListLine({{50, "2026-03-01"}, {50, "A message"}}, key);
    }
    // The tab, the visible controls and the form's own handler are told one after the other, all
    // with the same index. Screens count from 0 here, unlike the stored FirstTab setting.
    void ShowScreen(ABaseFormView& form, int screen) {
        form.ScreenTabs()->SelectTab(screen);
        form.ShowScreen(screen);
        form.Send(RequestForm::kScreenChanged, static_cast<win::WParam>(screen), 0);
    }
};

TEST_F(RequestFormsTest, OkSendsEveryUntouchedByteBackAndOnlyThisRequestsRecord) {
    auto& form = ShowBorrowing(BorrowingLine{31, "WAP"});
    ASSERT_EQ(form.OwnCopy().requestNumber, 31);
    // The reference is built by the same FillRequest call that answered the GET, so both sides of
    // the comparison start from identical field values.
    const std::string got = Image<C0872Record>([](C0872Record& r) { FillRequest(r, 31, "The Title"); });

    // Another view reads another request into the shared record meanwhile.
    Queue<C0872Record>("GET", [](C0872Record& r) { FillRequest(r, 77, "Another Request"); });
    // After this call the shared request object holds number 77. A form that saved from there
    // instead of from its own copy would send "Another Request" under the wrong number, which the
    // title and number checks at the end would show.
    requests::RequestResult result;
    C0872Request::Instance().Get(result, "LIB01", 77, "BOR");

    Queue<C0872Record>("REPLACE", [](C0872Record&) {});
    // Touch comes without a SetText, so the save runs although no value is new, and a differing
    // byte can come only from the form itself.
    ShowScreen(form, 2);
    Touch(form, 6627);
    Press(form, win::cmd::Ok);
    const auto sent = SentOf<C0872Record>("C0872", "REPLACE");
    // This assertion has to stop the test when nothing was sent, because sent[0] is used right
    // after it.
    ASSERT_EQ(sent.size(), 1u);
    sent[0]->Pack();
    // The header carries the call and its result, which differ between a GET and a REPLACE, so
    // only the bytes behind it are compared.
    const std::string body = sent[0]->Image().substr(requests::kHeaderLength);
    const std::string expected = got.substr(requests::kHeaderLength);
    ASSERT_EQ(body.size(), expected.size());
    // Every byte as the GET delivered it, the display text aside (the server's page).
    const std::size_t displayAt = 5600 - requests::kHeaderLength;
    // The offset 5600 counts from the start of the record, and body begins behind the header,
    // hence the subtraction of the header length.
    EXPECT_EQ(body.substr(0, displayAt), expected.substr(0, displayAt));
    EXPECT_EQ(sent[0]->title, "The Title");
    EXPECT_EQ(sent[0]->requestNumber, 31);
}

TEST_F(RequestFormsTest, MonthAndDayAsCodesAndEditsReadBack) {
    auto& form = ShowBorrowing(BorrowingLine{32, "WAP"});
    auto* month = dynamic_cast<AExpand_Combo*>(form.Child(6727));
    ASSERT_NE(month, nullptr);
    // The stand-in's month list holds only A1 and B2: 07 is selected where it exists.
    EXPECT_NE(month->SelectedCode(), "7");
    form.Child(6478)->SetText("A New Title");
    // As in Win32, setting the selection from code raises no notification, so the selection change
    // is sent by hand. Without it the form would not learn of the new month.
    month->SetCurSel(0);  // the empty entry
    form.Send(win::msg::Command, win::MakeWParam(6727, win::notify::ComboSelChange), 0);
    Queue<C0872Record>("REPLACE", [](C0872Record&) {});
    ShowScreen(form, 1);
    Touch(form, 6478);
    Press(form, win::cmd::Ok);
    const auto sent = SentOf<C0872Record>("C0872", "REPLACE");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->title, "A New Title");
    // The empty entry is read back as 0. The day was not edited and returns as 3 from the form's
    // copy, though the lists have no entry for it.
    EXPECT_EQ(sent[0]->month, 0);
    EXPECT_EQ(sent[0]->day, 3);
}

TEST_F(RequestFormsTest, SerialAndMonographLayoutsOnTheDescriptionScreen) {
    auto& form = ShowBorrowing(BorrowingLine{33, "WAP"});
    ShowScreen(form, 1);
    // The layout follows the request's format code, SE in FillRequest, and takes effect without
    // any selection by the user.
    EXPECT_EQ(form.LayoutFormat(), "SE");
    EXPECT_TRUE(form.Child(6065)->IsVisible());   // ISSN
    EXPECT_FALSE(form.Child(6470)->IsVisible());  // ISBN
    EXPECT_TRUE(form.Child(win::cmd::Ok)->IsVisible());
    auto* format = dynamic_cast<AExpand_Combo*>(form.Child(6731));
    // Entry 1 is a code other than SE. The form must swap the ISSN field for the ISBN field on the
    // notification alone, with no save or reload between.
    format->SetCurSel(1);
    form.Send(win::msg::Command, win::MakeWParam(6731, win::notify::ComboSelChange), 0);
    EXPECT_NE(form.LayoutFormat(), "SE");
    EXPECT_FALSE(form.Child(6065)->IsVisible());
    EXPECT_TRUE(form.Child(6470)->IsVisible());
    ShowScreen(form, 3);
    EXPECT_FALSE(form.Child(win::cmd::Ok)->IsVisible());
}

TEST_F(RequestFormsTest, StatusNinetyTwoIsShownOncePerRequest) {
    borLines_ = {BorrowingLine{34, "WAP"}.Line()};
    auto& list = OpenBorrowing(true);
    // Two replies are needed because the request is read twice, once by the refresh and once when
    // the same line is selected again.
    for (int i = 0; i < 2; ++i)
        Queue<C0872Record>("GET", [](C0872Record& r) {
            r.header.returnStatus = 92;
            r.header.errorText = "request locked";
        });
    // One answer is prepared for two refused reads: the second reply with status 92 for request 34
    // must pass without a box. The form stays disabled, since no usable request was delivered.
    script_->AnswerMessageBox(win::cmd::Ok);
    list.RefreshForm();
    Select(list, 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_FALSE(detailB_->IsFormEnabled());
}

TEST_F(RequestFormsTest, AFieldErrorGoesToItsFieldWithTheServersText) {
    auto& form = ShowBorrowing(BorrowingLine{35, "WAP"});
    // The refused reply repeats the whole request, so the form still holds the values of number 35
    // after the error.
    Queue<C0872Record>("REPLACE", [](C0872Record& r) {
        FillRequest(r, 35, "The Title");
        // Status 20 with error number 3 belongs to the title, edit 6478 on screen 1. The save
        // starts on screen 2, so the form has to change the tab before it can set the focus, and
        // no message box may open.
        r.header.returnStatus = 20;
        r.header.errorNumber = 3;
        r.header.errorText = "A title is required";
    });
    ShowScreen(form, 2);
    Touch(form, 6627);
    Press(form, win::cmd::Ok);
    EXPECT_TRUE(form.Child(6478)->HasFocus());
    EXPECT_EQ(form.ScreenTabs()->GetCurSel(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(RequestFormsTest, LenderButtonsByRequestAndLenderStatus) {
    // These runners take the place of the Add and Modify dialogs, and the loop below expects both
    // buttons enabled with them set. They are static and outlive the form, which is why the end of
    // the test sets them back to nullptr.
    BorRequestListExpand::AddSupplierRunner() = [](win::Window*, long) { return 2; };
    BorRequestListExpand::ModifySupplierRunner() = [](win::Window*, long, const BorrowingDetailLine&) { return 2; };
    borLines_ = {BorrowingLine{36, "WAP"}.Line()};
    Queue<C0872Record>("GET", [](C0872Record& r) { FillRequest(r, 36, "T"); });
    // The last two lenders share the status SV and differ in protocol, so the table can show that
    // Unfilled depends on both: enabled for SLNP, disabled for ISO.
    Suppliers({Supplier("NORDLIB", 36, 1, "NEW", "SLNP"), Supplier("WESTLIB", 36, 2, "NEW", "SLNP"),
               Supplier("EASTLIB", 36, 3, "EXX", "SLNP"), Supplier("SOUTHLIB", 36, 4, "SV", "SLNP"),
               Supplier("ISOLIB", 36, 5, "SV", "ISO")});
    Messages({});
    auto& list = OpenBorrowing(true);
    list.RefreshForm();
    auto& form = *detailB_;
    ShowScreen(form, 3);
    auto& suppliers = dynamic_cast<AListBox&>(*form.Child(E::kSuppliers));
    // The list box sends no notification when its selection is set from code, so the form gets it
    // here and works out its buttons for the new line.
    auto select = [&](int i) {
        suppliers.SetCurSel(i);
        form.Send(win::msg::Command, win::MakeWParam(E::kSuppliers, win::notify::ListSelChange), 0);
    };
    struct Row {
        int line;
        bool del, rearrange, unfilled;
    };
    // NEW and EXX lenders may be deleted and moved; lenders in SV may not. Add and Modify do not
    // depend on the line, so they have no column in the table.
    for (const Row& row : {Row{0, true, true, false}, Row{1, true, true, false}, Row{2, true, true, false},
                           Row{3, false, false, true}, Row{4, false, false, false}}) {
        select(row.line);
        EXPECT_TRUE(Enabled(form, E::kAdd));
        EXPECT_TRUE(Enabled(form, E::kModify));
        EXPECT_EQ(Enabled(form, E::kDelete), row.del) << row.line;
        EXPECT_EQ(Enabled(form, E::kRearrange), row.rearrange) << row.line;
        EXPECT_EQ(Enabled(form, E::kUnfilled), row.unfilled) << row.line;
    }
    // Copy the first; pasting above the second would leave the order as it is.
    select(0);
    form.Send(win::msg::Command, win::MakeWParam(E::kCopy, 0), 0);
    select(1);
    // The argument true asks about pasting above the selected line, false about pasting below it.
    // With sequence 1 copied and 2 selected, above is where the lender already stands, while below
    // really moves it.
    EXPECT_FALSE(form.PasteAllowed(true));
    EXPECT_TRUE(form.PasteAllowed(false));
    select(0);
    // On the copied line itself neither direction would change the order, so both are refused.
    EXPECT_FALSE(form.PasteAllowed(true));
    EXPECT_FALSE(form.PasteAllowed(false));
    // Pasted below the third through the list's menu: the reply's new sequence is
    // selected after the reload.
    select(2);
    Queue<requests::C0868Record>("REARRANGE", [](requests::C0868Record& r) { r.sequence = 3; });
    // This is the order after moving sequence 1 below sequence 3: the two lenders passed over go
    // up to 1 and 2, and NORDLIB becomes 3. It must be ready before the paste, which triggers the
    // reload.
    Suppliers({Supplier("WESTLIB", 36, 1, "NEW", "SLNP"), Supplier("EASTLIB", 36, 2, "EXX", "SLNP"),
               Supplier("NORDLIB", 36, 3, "NEW", "SLNP"), Supplier("SOUTHLIB", 36, 4, "SV", "SLNP"),
               Supplier("ISOLIB", 36, 5, "SV", "ISO")});
    RegisterInterlibraryFrameMenus();
    script_->AnswerPopupMenu(E::kPasteBelow);
    // The click is sent to the form, whose messages carry points in its own client area. The point
    // inside the list is therefore converted to the screen and from there to the form.
    const win::Point inList = suppliers.ClientToScreen({20, 5});
    const win::Point inForm = form.ScreenToClient(inList);
    form.Send(win::msg::RButtonDown, 0, win::MakeLParam(inForm.x, inForm.y));
    const auto sent = SentOf<requests::C0868Record>("C0868", "REARRANGE");
    ASSERT_EQ(sent.size(), 1u);
    // The request names the copied lender by its old sequence 1 and the line it goes below by
    // sequence 3. The reply's sequence 3 is then found at list index 2.
    EXPECT_EQ(sent[0]->sequence, 1);
    EXPECT_EQ(sent[0]->target, 3);
    EXPECT_EQ(sent[0]->firstFlag, "0");
    EXPECT_EQ(suppliers.GetCurSel(), 2);
    EXPECT_EQ(form.Supplier().text0, "NORDLIB");
    EXPECT_FALSE(form.PasteAllowed(true));  // the copy is used up
    BorRequestListExpand::AddSupplierRunner() = nullptr;
    BorRequestListExpand::ModifySupplierRunner() = nullptr;
}

TEST_F(RequestFormsTest, OneLenderCannotBeRearranged) {
    borLines_ = {BorrowingLine{37, "WAP"}.Line()};
    Queue<C0872Record>("GET", [](C0872Record& r) { FillRequest(r, 37, "T"); });
    // Status and protocol are those that allowed moving in the test above, so the single line is
    // the only reason for Rearrange and Copy to be refused.
    Suppliers({Supplier("NORDLIB", 37, 1, "NEW", "SLNP")});
    Messages({});
    auto& list = OpenBorrowing(true);
    list.RefreshForm();
    ShowScreen(*detailB_, 3);
    EXPECT_FALSE(Enabled(*detailB_, E::kRearrange));
    EXPECT_FALSE(detailB_->CopyAllowed());
}

TEST_F(RequestFormsTest, DismissAndActivateByTheMessagesState) {
    borLines_ = {BorrowingLine{38, "WAP"}.Line()};
    Queue<C0872Record>("GET", [](C0872Record& r) { FillRequest(r, 38, "T"); });
    Suppliers({});
    // The first message is selected after the load, so the button starts out for state "A" and
    // reads "Activate". Selecting the second, in state "N", turns it into "Dismiss" without
    // another read.
    Messages({Message(501, "A"), Message(502, "N")});
    auto& list = OpenBorrowing(true);
    list.RefreshForm();
    auto& form = *detailB_;
    ShowScreen(form, 4);
    EXPECT_EQ(form.Child(E::kDismiss)->Text(), "Activate");
    Press(form, E::kDismiss);
    // The same button sends ACTIVATE or its counterpart depending on its text, and the number 501
    // comes from the first nine digits of the selected line's key.
    ASSERT_EQ(SentOf<C0873Record>("C0873", "ACTIVATE").size(), 1u);
    EXPECT_EQ(SentOf<C0873Record>("C0873", "ACTIVATE")[0]->messageNumber, 501);
    auto& messages = dynamic_cast<AListBox&>(*form.Child(E::kMessages));
    messages.SetCurSel(1);
    form.Send(win::msg::Command, win::MakeWParam(E::kMessages, win::notify::ListSelChange), 0);
    EXPECT_EQ(form.Child(E::kDismiss)->Text(), "Dismiss");
}

TEST_F(RequestFormsTest, LendingSupplyDisplaysAreNeverReadBack) {
    lendLines_ = {LendingLine{51, "NEW"}.Line()};
    Queue<C0872Record>("GET", [](C0872Record& r) {
        FillRequest(r, 51, "Lent");
        r.kind = "LEND";
    });
    // Messages and local items are answered with a header and no lines, as this test concerns the
    // request's own fields.
    Queue<C0873Record>("MSG", [](C0873Record& r) { r.page = vorla::test::Entries({"header"}); });
    Queue<C0883Record>("", [](C0883Record& r) { r.page = vorla::test::Entries({"header"}); });
    auto& list = OpenLending(true);
    list.RefreshForm();
    auto& form = *detailL_;
    // These two edits show the texts while the record keeps the codes. If a save read them back,
    // "A loan of the printed volume" would take the place of "LOAN".
    EXPECT_EQ(form.Child(6374)->Text(), "A loan of the printed volume");
    EXPECT_EQ(form.Child(6221)->Text(), "Parcel post, tracked");
    Queue<C0872Record>("REPLACE", [](C0872Record&) {});
    ShowScreen(form, 2);
    form.Child(6385)->SetText("A changed note");
    Touch(form, 6385);
    Press(form, win::cmd::Ok);
    const auto sent = SentOf<C0872Record>("C0872", "REPLACE");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->note, "A changed note");
    // The code returns at the field's full width of 20, blanks included, so the comparison value
    // is padded too.
    EXPECT_EQ(sent[0]->suppliedMedium, vorla::test::Padded("LOAN", 20));
    EXPECT_EQ(sent[0]->shipMethod, "PO");
}

TEST_F(RequestFormsTest, TheLendingFormsMailAddressAndDeliveryMethodEditsAndItsFirstLayout) {
    // The form is opened before any lending line exists, so the layout checked next is the one it
    // has without a request.
    auto& list = OpenLending(true);
    (void)list;
    auto& form = *detailL_;
    // Until a request is shown the description screen is laid out for a monograph.
    EXPECT_EQ(form.LayoutFormat(), "MN");
    EXPECT_NE(dynamic_cast<AMailerEdit*>(form.Child(6396)), nullptr);
    lendLines_ = {LendingLine{53, "NEW"}.Line()};
    Queue<C0872Record>("GET", [](C0872Record& r) {
        FillRequest(r, 53, "Lent");
        r.kind = "LEND";
        r.deliveryMethod = "PO";
        r.requesterEmail = "reader@example.org";
    });
    Queue<C0873Record>("MSG", [](C0873Record& r) { r.page = vorla::test::Entries({"header"}); });
    Queue<C0883Record>("", [](C0883Record& r) { r.page = vorla::test::Entries({"header"}); });
    list.RefreshForm();
    auto* method = dynamic_cast<AExpandEdit*>(form.Child(6732));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->ListKey(), "NORREL-DELIVERY-METHOD");
    EXPECT_EQ(method->Library(), selection_->Library());
    EXPECT_EQ(method->Text(), "PO");
    EXPECT_EQ(form.Child(6396)->Text(), "reader@example.org");
    Queue<C0872Record>("REPLACE", [](C0872Record&) {});
    ShowScreen(form, 2);
    // This time the edit is changed as well as touched, so the new method must be sent, while the
    // mail address beside it returns unchanged at its width of 60.
    method->SetText("EM");
    Touch(form, 6732);
    Press(form, win::cmd::Ok);
    const auto sent = SentOf<C0872Record>("C0872", "REPLACE");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->deliveryMethod, "EM");
    EXPECT_EQ(sent[0]->requesterEmail, vorla::test::Padded("reader@example.org", 60));
}

TEST_F(RequestFormsTest, HoldAndRemoveHoldByTheItemsHold) {
    lendLines_ = {LendingLine{52, "NEW"}.Line()};
    LendRequestListExpand::HoldRunner() = [](win::Window*, long, long, const std::string&) { return 2; };
    // The first part of the key has 24 characters and is padded to 54. Five zeros follow, so the
    // hold number starts at offset 59: item(2, 4) puts "0004" there, which the form reads as
    // number59.
    auto item = [](long sequence, long hold) {
        char key[80];
        std::snprintf(key, sizeof key, "%09ld%06ld00000000Y", 7L, sequence);
        std::string k = key;
        k.resize(54, ' ');
        char tail[16];
        std::snprintf(tail, sizeof tail, "00000%04ld", hold);
        return wire::ComposeListLine({{50, "DEMO"}, {50, hold != 0 ? "Held" : ""}}, k + tail);
    };
    Queue<C0872Record>("GET", [](C0872Record& r) { FillRequest(r, 52, "Lent"); });
    Queue<C0873Record>("MSG", [](C0873Record& r) { r.page = vorla::test::Entries({"header"}); });
    // The two items differ in their hold number, 0 and 4. Exactly one of Hold and Remove Hold may
    // be enabled for each of them.
    Serve<C0883Record>("", {item(1, 0), item(2, 4)});
    auto& list = OpenLending(true);
    list.RefreshForm();
    auto& form = *detailL_;
    ShowScreen(form, 3);
    EXPECT_TRUE(Enabled(form, LE::kHold));
    EXPECT_FALSE(Enabled(form, LE::kDeHold));
    auto& items = dynamic_cast<AListBox&>(*form.Child(LE::kItems));
    items.SetCurSel(1);
    form.Send(win::msg::Command, win::MakeWParam(LE::kItems, win::notify::ListSelChange), 0);
    EXPECT_FALSE(Enabled(form, LE::kHold));
    EXPECT_TRUE(Enabled(form, LE::kDeHold));
    EXPECT_EQ(form.Item().number59, 4);

    // Filter off: the items are read again with filter 0.
    Serve<C0883Record>("", {});
    // Setting the check mark alone starts nothing; the press makes the form read the items again.
    // The last C0883 request sent is therefore the one that carries the new filter.
    dynamic_cast<win::Button&>(*form.Child(LE::kFilter)).SetCheck(0);
    Press(form, LE::kFilter);
    EXPECT_EQ(SentOf<C0883Record>("C0883").back()->listMode, 0);
    LendRequestListExpand::HoldRunner() = nullptr;
}

TEST_F(RequestFormsTest, AStoredFirstTabOpensTheFormOnThatScreenWithItsTabAndOneSet) {
    // FirstTab counts from 1: "2" is the description screen.
    ASSERT_NE(WriteProgramSetting("FirstTab", "BorRequestListExpand", "2"), 0);
    auto& form = ShowBorrowing(BorrowingLine{33, "WAP"});
    ASSERT_NE(form.ScreenTabs(), nullptr);
    EXPECT_EQ(form.ScreenTabs()->GetCurSel(), 1);
    // A control that does not exist counts as not shown, so the lambda never dereferences a null
    // child.
    const auto shown = [&](int id) { return form.Child(id) != nullptr && form.Child(id)->IsVisible(); };
    // The request's format is "SE": the serial set, not the monograph set on top of it.
    EXPECT_EQ(form.LayoutFormat(), "SE");
    EXPECT_TRUE(shown(6065));   // ISSN
    EXPECT_FALSE(shown(6470));  // ISBN
    EXPECT_FALSE(shown(6625));  // screen 2 stays on its own screen
    // Leaving the screen must hide the serial set too, since the layout shown at opening belongs
    // to the description screen alone.
    ShowScreen(form, 0);
    EXPECT_FALSE(shown(6065));
}

TEST_F(RequestFormsTest, PicturesOfBothListsAndEveryScreen) {
    // The left-to-right pass has to come first, because the loop switches to right-to-left and
    // does not switch back.
    for (int direction = 0; direction < 2; ++direction) {
        if (direction == 1)
            UseRightToLeft();
        auto& form = ShowBorrowing(BorrowingLine{40, "WAP", " ", "LOAN", "SLNP", 20260401, "Y", 5, 1, "P0001"});
        Snapshot(*listB_, "norrel-borrowing-list");
        for (int screen = 0; screen < 5; ++screen) {
            ShowScreen(form, screen);
            EXPECT_EQ(form.ScreenTabs()->GetCurSel(), screen);
            // OK and Cancel stand on the two editing screens only.
            EXPECT_EQ(form.Child(win::cmd::Ok)->IsVisible(), screen == 1 || screen == 2) << screen;
            Snapshot(form, "norrel-borrowing-screen" + std::to_string(screen));
        }
        // The second line has another status and protocol, so the list picture shows more than one
        // kind of row.
        lendLines_ = {LendingLine{51, "NEW"}.Line(), LendingLine{52, "SL", "ISO", "LOAN", "DEMO-1", "ML"}.Line()};
        Queue<C0872Record>("GET", [](C0872Record& r) {
            FillRequest(r, 51, "Lent");
            r.kind = "LEND";
        });
        Queue<C0873Record>("MSG", [](C0873Record& r) { r.page = vorla::test::Entries({"header"}); });
        Queue<C0883Record>("", [](C0883Record& r) { r.page = vorla::test::Entries({"header"}); });
        auto& lending = OpenLending(true);
        lending.RefreshForm();
        Snapshot(lending, "norrel-lending-list");
        for (int screen = 0; screen < 5; ++screen) {
            ShowScreen(*detailL_, screen);
            EXPECT_EQ(detailL_->ScreenTabs()->GetCurSel(), screen);
            Snapshot(*detailL_, "norrel-lending-screen" + std::to_string(screen));
        }
    }
}

}  // namespace
}  // namespace vorla::norrel::test

// The EDI error list and the new messages of the administration tree against the
// stand-in: keys cut from short lines, the buttons by the selected line, the number
// and type filter sent and kept, a dismissed message reloading the list, a failed
// first load tried again, and both lists rendered in each reading direction.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "murek/orders/AdminMessageLists.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Window.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::test::ScriptedReply;

std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string Number(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

std::string EdiKey(long n1, long doc, long seq, const std::string& vendor, const std::string& invoice) {
    return Number(n1, 9) + Number(1, 6) + Number(doc, 9) + Number(seq, 5) + Padded(vendor, 20) +
           Padded(invoice, 15) + Number(7, 5);
}

std::string MessageKey(const std::string& kind, long doc, long seq, const std::string& text) {
    return kind + Number(doc, 9) + Number(seq, 5) + Padded(text, 15) + Number(20260101, 8);
}

// A list line: one shown column, then the key.
std::string Line(const std::string& key) {
    char length[8];
    std::snprintf(length, sizeof length, "%04d", 13 + 4);
    return std::string("001L") + length + "100L01C01" + "line" + key;
}

TEST(EdiErrorKeyTest, ShortLinesGiveEmptyFieldsAndTheirButtonsStayOff) {
    const std::string full = EdiKey(101, 1002, 1, "HARBOUR", "INV-1001");
    struct Case {
        std::string line;
        EdiErrorKey key;
        EdiErrorButtons buttons;
    };
    const Case cases[] = {
        {full, {101, 1, 1002, 1, "HARBOUR", "INV-1001", 7}, {true, true, true}},
        // 49 characters: the invoice number is cut off.
        {full.substr(0, 49), {101, 1, 1002, 1, "HARBOUR", "", 0}, {true, false, true}},
        {EdiKey(102, 0, 0, "HARBOUR", "INV-1001"), {102, 1, 0, 0, "HARBOUR", "INV-1001", 7}, {false, true, true}},
        {full.substr(0, 20), {101, 1, 0, 0, "", "", 0}, {false, false, true}},
        {"", {}, {false, false, false}},  // an empty line: nothing to open or print
    };
    for (const Case& c : cases) {
        const EdiErrorKey key = ParseEdiErrorKey(c.line);
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(EdiErrorButtonsFor(true, key), c.buttons) << c.line;
    }
    EXPECT_EQ(EdiErrorButtonsFor(false, ParseEdiErrorKey(full)), EdiErrorButtons{});
}

TEST(NewMessageKeyTest, TheKindDecidesAnOrder) {
    EXPECT_EQ(ParseNewMessageKey(MessageKey("O", 1002, 1, "CLAIM")), (NewMessageKey{"O", 1002, 1, "CLAIM"}));
    EXPECT_TRUE(ParseNewMessageKey(MessageKey("o", 1002, 1, "CLAIM")).IsOrder());
    EXPECT_FALSE(ParseNewMessageKey(MessageKey("S", 1002, 1, "CLAIM")).IsOrder());
    EXPECT_EQ(ParseNewMessageKey("O00000"), (NewMessageKey{"O", 0, 0, ""}));
}

class LinksRecorder : public AcquisitionsLinks {
  public:
    void OpenOrder(long d, long s) override { orders.emplace_back(d, s); }
    void OpenSerial(long, long) override {}
    void OpenInvoice(const std::string& v, const std::string& i, int) override { invoices.emplace_back(v, i); }
    void OpenOrderFromList(long d, long s) override { orders.emplace_back(d, s); }
    void ShowMainTab(int, int) override {}
    void ShowBudgetInAdmin(const std::string&) override {}
    void ShowInvoiceBarTexts() override {}
    std::vector<std::pair<long, long>> orders;
    std::vector<std::pair<std::string, std::string>> invoices;
};

class AdminMessageListsTest : public AcquisitionsFrameFixture {
  protected:
    void TearDown() override {
        if (frame_)
            SetAcquisitionsLinks(frame_.get());
        AcquisitionsFrameFixture::TearDown();
    }
    // The errors by number; the reply selects the first at or after the number asked.
    void Errors(std::vector<std::pair<long, std::string>> errors, int status = 0) {
        server_->SetReplyMaker("C0534", "", [errors, status](const std::string& request) {
            C0534Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> lines;
            long position = 0, found = 0;
            for (const auto& [number, key] : errors) {
                lines.push_back(Line(key));
                if (position == 0 && number >= r.number) {
                    position = static_cast<long>(lines.size());
                    found = number;
                }
            }
            std::vector<std::string> page{"FORMAT"};
            long n = 0;
            for (long i = r.firstPosition; r.firstPosition > 0 && i <= static_cast<long>(lines.size()) &&
                                           n < std::min(r.count, 50L);
                 ++i, ++n)
                page.push_back(lines[static_cast<std::size_t>(i - 1)]);
            r.page = vorla::test::Entries(page);
            r.count = n;
            r.total = static_cast<long>(lines.size());
            r.selectedPosition = position;
            r.number = found;
            r.header.returnStatus = status;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // The messages; each dismissal drops the one it names.
    void Messages(std::shared_ptr<std::vector<std::string>> keys) {
        server_->SetReplyMaker("C0535", "", [keys](const std::string& request) {
            C0535Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> page{"FORMAT"};
            long n = 0;
            for (long i = r.firstPosition; r.firstPosition > 0 && i <= static_cast<long>(keys->size()); ++i, ++n)
                page.push_back(Line((*keys)[static_cast<std::size_t>(i - 1)]));
            r.page = vorla::test::Entries(page);
            r.count = n;
            r.total = static_cast<long>(keys->size());
            r.selectedPosition = keys->empty() ? 0 : 1;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        server_->SetReplyMaker("C0526", "RESET-TRIG", [keys](const std::string& request) {
            C0526Record r;
            r.SetImage(request);
            r.Unpack();
            std::erase_if(*keys, [&](const std::string& k) {
                return k == MessageKey(r.logKind, r.documentNumber, r.sequence, r.entryKey);
            });
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    EDIErrorList* ShowErrors() {
        if (!frame_) {
            EXPECT_TRUE(StartFrame());
        }
        frame_->ShowMainTab(2, 4);
        return frame_->AdminPages().ViewAs<EDIErrorList>("EDIErrorList");
    }
    NewMessages* ShowMessages() {
        if (!frame_) {
            EXPECT_TRUE(StartFrame());
        }
        frame_->ShowMainTab(2, 5);
        return frame_->AdminPages().ViewAs<NewMessages>("NewMessages");
    }
    static bool Enabled(win::Window& form, int id) {
        win::Window* w = form.Child(id);
        return w != nullptr && w->IsEnabled();
    }
    template <class Form>
    static void Select(Form& form, int index) {
        form.List().SetCurSel(index);
        form.ShowSelection();
    }
    // The C0534 request sent after the first `skip` (the lines the list fetches while it
    // draws go out later).
    std::unique_ptr<C0534Record> FirstSentAfter(int skip) const {
        auto r = std::make_unique<C0534Record>();
        int n = 0;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0534" && n++ == skip) {
                r->SetImage(request.request);
                r->Unpack();
                break;
            }
        return r;
    }
    LinksRecorder links_;
};

TEST_F(AdminMessageListsTest, AnEmptyNumberLoadsFromTheStartAndEnterPositionsOnTheNumber) {
    Errors({{101, EdiKey(101, 1002, 1, "HARBOUR", "")},
            {102, EdiKey(102, 0, 0, "HARBOUR", "INV-1001")},
            {105, EdiKey(105, 1007, 1, "NORDIC", "")}});
    EDIErrorList* list = ShowErrors();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(FirstSentAfter(0)->number, 0);
    EXPECT_EQ(list->List().LineCount(), 3);
    EXPECT_EQ(list->List().GetCurSel(), 0);
    EXPECT_EQ(list->Child(EDIErrorList::kNumber)->Text(), "101");

    // A number between two errors: the server's position and entry number are shown.
    list->Child(EDIErrorList::kNumber)->SetText("103");
    list->OnNumberChanged();
    EXPECT_EQ(list->StartNumber(), 103);
    const int before = CountSent("C0534");
    list->Load();
    EXPECT_EQ(FirstSentAfter(before)->number, 103);
    EXPECT_EQ(list->List().GetCurSel(), 2);
    EXPECT_EQ(list->Child(EDIErrorList::kNumber)->Text(), "105");
    EXPECT_EQ(list->Key().documentNumber, 1007);
}

TEST_F(AdminMessageListsTest, TheNumberFieldTakesDigitsOnly) {
    Errors({{101, EdiKey(101, 1002, 1, "HARBOUR", "")}});
    EDIErrorList* list = ShowErrors();
    ASSERT_NE(list, nullptr);
    win::Window* field = list->Child(EDIErrorList::kNumber);
    field->SetText("");
    for (char c : std::string("1a2-3 ")) field->Send(win::msg::Char, static_cast<win::WParam>(c), 0);
    EXPECT_EQ(field->Text(), "123");
    list->OnNumberChanged();
    EXPECT_EQ(list->StartNumber(), 123);
}

TEST_F(AdminMessageListsTest, TheButtonsFollowTheErrorAndOpenWhatItConcerns) {
    Errors({{101, EdiKey(101, 1002, 1, "HARBOUR", "")},
            {102, EdiKey(102, 0, 0, "HARBOUR", "INV-1001")}});
    EDIErrorList* list = ShowErrors();
    ASSERT_NE(list, nullptr);
    SetAcquisitionsLinks(&links_);
    Select(*list, 0);
    EXPECT_TRUE(Enabled(*list, EDIErrorList::kOrder));
    EXPECT_FALSE(Enabled(*list, EDIErrorList::kInvoice));
    list->OnOrder();
    list->OnInvoice();
    Select(*list, 1);
    EXPECT_FALSE(Enabled(*list, EDIErrorList::kOrder));
    EXPECT_TRUE(Enabled(*list, EDIErrorList::kInvoice));
    list->OnOrder();
    list->OnInvoice();
    EXPECT_EQ(links_.orders, (std::vector<std::pair<long, long>>{{1002, 1}}));
    EXPECT_EQ(links_.invoices, (std::vector<std::pair<std::string, std::string>>{{"HARBOUR", "INV-1001"}}));

    // Print sends the error's keys; the empty printout name prints nothing.
    Reply<C0540Record>("", [](C0540Record&) {});
    list->OnPrint();
    const auto printed = SentLast<C0540Record>("C0540");
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->key1, 102);
    EXPECT_EQ(printed->vendorCode, "HARBOUR");
    EXPECT_EQ(printed->invoiceNumber, "INV-1001");
}

TEST_F(AdminMessageListsTest, AFailedLoadClearsTheFormAndShowsTheError) {
    Status("C0534", "", 14);
    EDIErrorList* list = ShowErrors();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_FALSE(Enabled(*list, EDIErrorList::kPrint));
    EXPECT_FALSE(script_->MessageBoxes().empty());
}

// The server delivers a page of errors with status 0, 91 or 92 alike: every one shows its
// lines, selects the entry and leaves no box.
TEST_F(AdminMessageListsTest, EveryDeliveredStatusShowsTheErrors) {
    for (const int status : {0, 91, 92}) {
        Errors({{101, EdiKey(101, 1002, 1, "HARBOUR", "")}, {102, EdiKey(102, 0, 0, "HARBOUR", "INV-1001")}},
               status);
        EDIErrorList* list = ShowErrors();
        ASSERT_NE(list, nullptr);
        list->Load();
        EXPECT_EQ(list->List().LineCount(), 2) << status;
        EXPECT_EQ(list->Key().documentNumber, 1002) << status;
        EXPECT_TRUE(Enabled(*list, EDIErrorList::kPrint)) << status;
        EXPECT_TRUE(list->IsFormEnabled()) << status;
        EXPECT_TRUE(script_->MessageBoxes().empty()) << status;
    }
}

TEST_F(AdminMessageListsTest, TheTypeFilterIsSentAndChosenAgainInTheNextRun) {
    Errors({{101, EdiKey(101, 1002, 1, "HARBOUR", "")}});
    // The key keeps the spelling that stored settings have.
    WriteProgramGuiSysSetting("EDIErrorList", "Fiter", "O");
    EDIErrorList* list = ShowErrors();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TypeFilter(), "O");
    EXPECT_EQ(FirstSentAfter(0)->typeFilter, "O");
    frame_.reset();
    std::string saved;
    ReadProgramGuiSysSetting("EDIErrorList", "Fiter", "", saved, 2, 1, 0);
    EXPECT_EQ(saved, "O");

    // Choosing "All" sends no filter and keeps none.
    list = ShowErrors();
    ASSERT_NE(list, nullptr);
    auto* combo = dynamic_cast<AExpand_Combo*>(list->Child(EDIErrorList::kType));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(0);
    const int before = CountSent("C0534");
    list->OnTypeChanged();
    EXPECT_EQ(FirstSentAfter(before)->typeFilter, "");
    frame_.reset();
    list = ShowErrors();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TypeFilter(), "");
}

TEST_F(AdminMessageListsTest, AMessageNotAboutAnOrderKeepsOrderOffButCanBeDismissed) {
    auto keys = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{MessageKey("S", 1007, 0, "CHECK ISSUES")});
    Messages(keys);
    NewMessages* list = ShowMessages();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 1);
    Select(*list, 0);
    EXPECT_FALSE(Enabled(*list, NewMessages::kOrder));
    EXPECT_TRUE(Enabled(*list, NewMessages::kDismiss));

    // Dismissing the last message reloads an empty list with both buttons off.
    list->OnDismiss();
    const auto sent = SentLast<C0526Record>("C0526");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->header.subFunction, "RESET-TRIG");
    EXPECT_EQ(sent->logKind, "S");
    EXPECT_EQ(sent->documentNumber, 1007);
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_FALSE(Enabled(*list, NewMessages::kOrder));
    EXPECT_FALSE(Enabled(*list, NewMessages::kDismiss));
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(AdminMessageListsTest, AnOrderMessageOpensItsOrder) {
    auto keys = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{MessageKey("O", 1002, 1, "CLAIM VENDOR")});
    Messages(keys);
    NewMessages* list = ShowMessages();
    ASSERT_NE(list, nullptr);
    SetAcquisitionsLinks(&links_);
    Select(*list, 0);
    EXPECT_TRUE(Enabled(*list, NewMessages::kOrder));
    list->OnOrder();
    EXPECT_EQ(links_.orders, (std::vector<std::pair<long, long>>{{1002, 1}}));
}

TEST_F(AdminMessageListsTest, AFailedFirstLoadIsTriedAgainAndOnlyALibraryChangeReloads) {
    auto keys = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{MessageKey("O", 1002, 1, "CLAIM VENDOR")});
    Messages(keys);
    vorla::test::ReturnFields refused;
    refused.status = 14;
    refused.errorText = "refused";
    server_->QueueReply("C0535", "", ScriptedReply::WithReturn(refused));
    NewMessages* list = ShowMessages();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    list->RefreshForm();
    EXPECT_EQ(list->List().LineCount(), 1);
    const int before = CountSent("C0535");
    list->RefreshForm();
    EXPECT_EQ(CountSent("C0535"), before);
    Session().SetLibrary("BIB02", {});
    list->RefreshForm();
    EXPECT_GT(CountSent("C0535"), before);
    EXPECT_EQ(SentLast<C0535Record>("C0535")->header.libraryCode, "BIB02");
}

// "Refresh" remembers the library it loaded, and lines of another library do not outlive
// a refresh that fails: a dismissal would reset a message of one library in another.
TEST_F(AdminMessageListsTest, RefreshKeepsTheListAndItsLibraryTogether) {
    auto keys = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{MessageKey("O", 1002, 1, "CLAIM VENDOR")});
    Messages(keys);
    vorla::test::ReturnFields refused;
    refused.status = 14;
    refused.errorText = "refused";
    server_->QueueReply("C0535", "", ScriptedReply::WithReturn(refused));
    NewMessages* list = ShowMessages();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 0);
    list->OnRefresh();
    ASSERT_EQ(list->List().LineCount(), 1);
    int before = CountSent("C0535");
    list->RefreshForm();
    EXPECT_EQ(CountSent("C0535"), before);

    Session().SetLibrary("BIB02", {});
    server_->QueueReply("C0535", "", ScriptedReply::WithReturn(refused));
    list->OnRefresh();
    EXPECT_EQ(SentLast<C0535Record>("C0535")->header.libraryCode, "BIB02");
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_FALSE(Enabled(*list, NewMessages::kDismiss));
    list->OnDismiss();
    EXPECT_EQ(CountSent("C0526"), 0);
}

TEST_F(AdminMessageListsTest, SnapshotsInBothDirections) {
    Errors({{101, EdiKey(101, 1002, 1, "HARBOUR", "")}, {102, EdiKey(102, 0, 0, "HARBOUR", "INV-1001")}});
    Messages(std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{MessageKey("O", 1002, 1, "CLAIM VENDOR"), MessageKey("S", 1007, 0, "CHECK")}));
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        ASSERT_NE(ShowErrors(), nullptr);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-edi-errors-") + direction + ".png")).string()));
        ASSERT_NE(ShowMessages(), nullptr);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-new-messages-") + direction + ".png")).string()));
    }
}

}  // namespace

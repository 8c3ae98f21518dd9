/*
 * Builds request lines in the wire layout the lists read and serves them page by page to real list
 * and detail forms. SetUp prepares the replies and the selection first, then the Open methods
 * create forms in the base fixture's frame. The page answer reads the line vectors at the moment
 * of each call, so a test may fill them after SetUp but before a form asks for pages. Set number
 * 41 stands for borrowing and 42 for lending throughout. The static helpers then drive the forms
 * through window messages.
 */
#pragma once
// The request lists and detail forms headless against the stand-in server: the
// partner fixture's installation and desk recorder, a request selection of LIB01 and
// its unit with a borrowing and a lending set, and C0863 pages answered from a list
// of request lines as the list asks for them.
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Dialog.h"
#include "PartnerFixture.h"
#include "search/ServerListRoad.h"
#include "requests/SessionServices.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "norrel/desk/RequestForms.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/desk/RequestSelection.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {

// A borrowing list line: its columns, then the key the list reads.
struct BorrowingLine {
    BorrowingLine(long number, std::string status = "NEW", std::string copyright = " ", std::string medium = "LOAN",
                  std::string protocol = "SLNP", long due = 0, std::string push = "N", long document = 0,
                  long sequence = 0, std::string patron = {})
        : number(number), status(std::move(status)), copyright(std::move(copyright)), medium(std::move(medium)),
          protocol(std::move(protocol)), due(due), push(std::move(push)), document(document), sequence(sequence),
          patron(std::move(patron)) {}
    long number = 0;
    std::string status, copyright, medium, protocol;
    long due = 0;
    std::string push;
    long document = 0, sequence = 0;
    std::string patron;

    std::string Line() const {
        // Cuts as well as fills: "AB" at width 3 gets one blank, "ABCD" becomes "ABC", so a long
        // value cannot push the next field out of place.
        auto pad = [](std::string s, std::size_t w) {
            s.resize(w, ' ');
            return s;
        };
        char digits[64];
        std::snprintf(digits, sizeof digits, "%09ld", number);
        std::string key = digits + pad(status, 3) + pad(copyright, 1) + pad(medium, 20) + pad(protocol, 5);
        // The buffer is reused; its earlier digits are already copied into the key. A due date of
        // 0 becomes eight zeros, not blanks.
        std::snprintf(digits, sizeof digits, "%08ld", due);
        key += digits + pad(push, 1);
        std::snprintf(digits, sizeof digits, "%09ld%06ld", document, sequence);
        key += digits + pad(patron, 12);
        return wire::ComposeListLine({{20, std::to_string(number)}, {20, status}, {60, protocol}}, key);
    }
};

struct LendingLine {
    LendingLine(long number, std::string status = "NEW", std::string protocol = "SLNP", std::string medium = "LOAN",
                std::string barcode = {}, std::string delivery = {})
        : number(number), status(std::move(status)), protocol(std::move(protocol)), medium(std::move(medium)),
          barcode(std::move(barcode)), delivery(std::move(delivery)) {}
    long number = 0;
    std::string status, protocol, medium, barcode, delivery;
    std::string Line() const {
        auto pad = [](std::string s, std::size_t w) {
            s.resize(w, ' ');
            return s;
        };
        char digits[16];
        std::snprintf(digits, sizeof digits, "%09ld", number);
        std::string key = digits + pad(status, 3) + pad(protocol, 5) + pad(medium, 20);
        // Either value brings in both columns, so delivery stays at offset 67 even with a blank
        // barcode. The key is 37 characters long without them and 69 with them.
        if (!barcode.empty() || !delivery.empty())
            key += pad(barcode, 30) + pad(delivery, 2);
        return wire::ComposeListLine({{20, std::to_string(number)}, {20, status}, {60, protocol}}, key);
    }
};

class RequestDeskFixture : public PartnerFixture {
  protected:
    void SetUp() override {
        // The base comes first because the steps below already use its server and settings.
        PartnerFixture::SetUp();
        // Every code list: two codes.
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            vorla::test::FillCodeList(r, {{"1", "First", "A1"}, {"2", "Second", "B2"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        WriteProgramSetting("General", "EnableRefer", "Y");
        selection_ = std::make_unique<RequestSelection>();
        // Only a plain pointer is handed over; the fixture keeps ownership and has to withdraw it
        // before the selection is destroyed.
        SetRequestSelection(selection_.get());
        selection_->SetLibrary("LIB01");
        selection_->SetUnit("ADM01", "BIB01", "ILL-UNIT");
        // The two queued replies follow the order of the searches below: borrowing takes set 41,
        // lending takes 42. Swapping either pair would give each list the other's lines.
        Queue<C0862Record>("", [](C0862Record& r) {
            r.setNumber = 41;
            r.secondNumber = 3;
            r.setText = "Borrowing";
        });
        Queue<C0862Record>("", [](C0862Record& r) {
            r.setNumber = 42;
            r.secondNumber = 3;
            r.setText = "Lending";
        });
        selection_->FindBorrowing("REQUEST-TITLE", "A");
        selection_->FindLending("REQUEST-TITLE", "A");
        // Sets both current numbers to 0 after the searches, so each test starts from the same
        // state and names its own request.
        selection_->SetCurrentBorrowing(0);
        selection_->SetCurrentLending(0);
        // The pages of both sets, from the lines the test gives.
        Answer<C0863Record>("", [this](const C0863Record& asked, C0863Record& r) {
            // Any set number other than 42 gets the borrowing lines.
            const auto& lines = asked.setNumber == 42 ? lendLines_ : borLines_;
            // The page's first position decides, not the lines in it: with 41 and pages of 40, the
            // page from 1 is answered and the page from 41 fails. A value of 30 would still let
            // the page from 1 through whole.
            if (failPagesFrom_ != 0 && asked.firstPosition >= failPagesFrom_) {
                r.header.returnStatus = 33;
                r.header.errorText = "page failed";
                return;
            }
            r.total = static_cast<long>(lines.size());
            r.selectedPosition = lines.empty() ? 0 : selectedAt_;
            // The column headings lead each answered page, even an empty one, and are not included
            // in its count.
            std::vector<std::string> page{wire::ComposeListLine({{20, "Number"}, {20, "Status"}, {60, "Protocol"}}, "")};
            long n = 0;
            // Positions count from 1, the vector from 0. Asking for 40 lines from position 41 of
            // 50 gives indexes 40 to 49 and a count of 10. A first position of 0 or less gives no
            // lines, and is tested before the vector is indexed.
            for (long i = asked.firstPosition - 1;
                 asked.firstPosition > 0 && i < static_cast<long>(lines.size()) && n < asked.count; ++i, ++n)
                page.push_back(lines[static_cast<std::size_t>(i)]);
            r.count = n;
            r.page = vorla::test::Entries(page);
            ++pagesServed_;
        });
    }
    void TearDown() override {
        // Each detail form goes before the list it is linked to, and the selection pointer is
        // cleared only when no form is left. The base, which holds the frame, is torn down last.
        // Forms never opened are null and resetting them does nothing.
        detailB_.reset();
        listB_.reset();
        detailL_.reset();
        listL_.reset();
        SetRequestSelection(nullptr);
        selection_.reset();
        PartnerFixture::TearDown();
    }

    // The borrowing list (and, with `detail`, its detail form below it).
    BorRequestList& OpenBorrowing(bool detail = false) {
        listB_ = std::make_unique<BorRequestList>();
        EXPECT_TRUE(listB_->CreateView(frame_, 1, {0, 0, 720, 300}));
        // Sent before the forms are linked, so neither can reach the other while handling it.
        listB_->Send(win::msg::LanguageChanged);
        if (detail) {
            detailB_ = std::make_unique<BorRequestListExpand>();
            EXPECT_TRUE(detailB_->CreateView(frame_, 2, {0, 0, 720, 400}));
            detailB_->Send(win::msg::LanguageChanged);
            // The link is made in both directions with plain pointers; the fixture owns both
            // forms.
            listB_->SetDetailForm(detailB_.get());
            detailB_->SetListForm(listB_.get());
        }
        return *listB_;
    }
    LendRequestList& OpenLending(bool detail = false) {
        listL_ = std::make_unique<LendRequestList>();
        // Child ids 3 and 4 keep clear of the borrowing pair's 1 and 2, so both pairs can be open
        // in one frame.
        EXPECT_TRUE(listL_->CreateView(frame_, 3, {0, 0, 720, 300}));
        listL_->Send(win::msg::LanguageChanged);
        if (detail) {
            detailL_ = std::make_unique<LendRequestListExpand>();
            EXPECT_TRUE(detailL_->CreateView(frame_, 4, {0, 0, 720, 400}));
            detailL_->Send(win::msg::LanguageChanged);
            listL_->SetDetailForm(detailL_.get());
            detailL_->SetListForm(listL_.get());
        }
        return *listL_;
    }
    static AListBox& ListOf(RequestList& list) { return *list.List(); }
    // Sends the click straight to the form without looking at the button's state; a test that
    // cares asks Enabled first.
    static void Press(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // A control of the form changed, as the controls tell their form.
    static void Touch(ABaseFormView& form, int id) { form.Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0); }
    // The row is set before the notification, so the form's handler finds the new selection when
    // it runs.
    static void Select(RequestList& list, int index) {
        ListOf(list).SetCurSel(index);
        list.Send(win::msg::Command, win::MakeWParam(list.Spec().list, win::notify::ListSelChange), 0);
    }
    // A missing, disabled or hidden control all give false, so false alone does not tell which it
    // was.
    static bool Enabled(win::Window& form, int id) {
        win::Window* w = form.Child(id);
        return w != nullptr && w->IsEnabled() && w->IsVisible();
    }
    // Keeps call order and repeats, so tests can compare whole sequences.
    std::vector<std::string> SubsOf(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.serviceCode == code)
                out.push_back(r.subFunction);
        return out;
    }

    // Declared before the forms, so it outlives them even if the members are destroyed without
    // TearDown.
    std::unique_ptr<RequestSelection> selection_;
    std::vector<std::string> borLines_, lendLines_;
    // 0 means that no page fails.
    long failPagesFrom_ = 0;
    // The line the first page names as selected (1 for a set with lines).
    long selectedAt_ = 1;
    // Counts answered pages of both sets together; a page refused through failPagesFrom_ is not
    // counted.
    int pagesServed_ = 0;
    std::unique_ptr<BorRequestList> listB_;
    std::unique_ptr<BorRequestListExpand> detailB_;
    std::unique_ptr<LendRequestList> listL_;
    std::unique_ptr<LendRequestListExpand> detailL_;
};

}  // namespace vorla::norrel::test

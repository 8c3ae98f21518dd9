// The patron-and-item prompt in the frame, headless, through the real router to the
// stand-in server: what each mode shows, Enter, the lookups OK makes and what reaches the
// caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/patrons/PatronRecords.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;
using vorla::requests::C0105Record;
using vorla::requests::C0106Record;
using vorla::requests::C0184Record;

class UserItemDialogTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
    }
    void Start(const std::string& ini = "") {
        if (!ini.empty())
            WriteProgram("pelvo.ini", ini);
        ASSERT_TRUE(StartFrame());
        GetCirculationContext()->libraryCode = "LIB01";
        Reply<C0106Record>("", [](C0106Record& r) { r.patronId = "P0001"; });
        Reply<C0105Record>("", [](C0105Record& r) {
            r.documentNumber = 1001;
            r.itemSequence = 2;
            r.shortLoanNumber = 7;
        });
    }
    std::vector<std::string> Sent(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code)
                out.push_back(request.request);
        return out;
    }
    template <typename R>
    std::unique_ptr<R> LastSent(const std::string& code) const {
        const auto images = Sent(code);
        if (images.empty())
            return nullptr;
        auto r = std::make_unique<R>();
        r->Clear();
        r->SetImage(images.back());
        r->Unpack();
        return r;
    }
    static void Type(win::Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetText(text);
        d.Send(win::msg::Command, win::MakeWParam(id, win::notify::EditChange), 0);
    }
    static void Enter(win::Dialog& d, int id) {
        d.Send(win::msg::Command, win::MakeWParam(id, UserItemDialog::kEnterNotice), 0);
    }

    std::string patron_ = "stale";
    long document_ = 9, sequence_ = 9, shortLoan_ = 9;
    int Run(int mode) {
        return RunUserItemDialog(frame_.get(), patron_, document_, sequence_, shortLoan_, mode);
    }
};

TEST_F(UserItemDialogTest, ThePatronOnlyModeShowsThePatronAndEnterRunsOk) {
    Start();
    script_->OnDialog([](win::Dialog& d) {
        for (int id : {UserItemDialog::kBarcode, UserItemDialog::kBarcodeLabel, UserItemDialog::kItemSearch})
            EXPECT_FALSE(d.Item(id)->IsVisible()) << id;
        EXPECT_TRUE(d.Item(UserItemDialog::kPatron)->IsVisible());
        EXPECT_EQ(d.Text(), "Patron");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        Enter(d, UserItemDialog::kPatron);  // empty: nothing
        EXPECT_FALSE(d.IsEnded());
        Type(d, UserItemDialog::kPatron, " p 1 ");
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        Enter(d, UserItemDialog::kPatron);
    });
    EXPECT_EQ(Run(0), picklists::kAccepted);
    ASSERT_NE(LastSent<C0106Record>("C0106"), nullptr);
    EXPECT_EQ(LastSent<C0106Record>("C0106")->identifier, "p1");
    EXPECT_EQ(patron_, "P0001");
    EXPECT_EQ(document_, 0);
    EXPECT_TRUE(Sent("C0105").empty());
}

TEST_F(UserItemDialogTest, CancelLeavesTheOutputsCleared) {
    Start();
    script_->OnDialog([](win::Dialog& d) {
        Type(d, UserItemDialog::kPatron, "P1");
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(Run(1), picklists::kCancelled);
    EXPECT_EQ(patron_, "");
    EXPECT_EQ(document_, 0);
    EXPECT_EQ(sequence_, 0);
    EXPECT_EQ(shortLoan_, 0);
    EXPECT_TRUE(Sent("C0106").empty());
}

TEST_F(UserItemDialogTest, EnterMovesToTheMissingFieldThenRunsOk) {
    Start();
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Patron and item");
        Type(d, UserItemDialog::kPatron, "P1");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        Enter(d, UserItemDialog::kPatron);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(d.Item(UserItemDialog::kBarcode)->HasFocus());
        d.Item(UserItemDialog::kPatron)->SetText("");
        Type(d, UserItemDialog::kBarcode, "B1");
        Enter(d, UserItemDialog::kBarcode);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(d.Item(UserItemDialog::kPatron)->HasFocus());
        Type(d, UserItemDialog::kPatron, "P1");
        Enter(d, UserItemDialog::kBarcode);
    });
    EXPECT_EQ(Run(1), picklists::kAccepted);
    EXPECT_EQ(patron_, "P0001");
    EXPECT_EQ(document_, 1001);
    EXPECT_EQ(sequence_, 2);
    EXPECT_EQ(shortLoan_, 7);
}

TEST_F(UserItemDialogTest, PackSpacesAndTheRemovedProcessStatusFollowTheSettings) {
    struct Case {
        const char* ini;
        const char* sentBarcode;
        bool told;
    } cases[] = {
        {"[ItemBarcode]\nPackSpaces=N\n[General]\nNotifyProcessStatus=Y\n", "B 1", true},
        {"[ItemBarcode]\nPackSpaces=y\n[General]\nNotifyProcessStatus=N\n", "B1", false},
        {"[ItemBarcode]\nPackSpaces=Y\n", "B1", false},
    };
    for (const Case& c : cases) {
        Start(c.ini);
        Reply<C0184Record>("", [](C0184Record& r) {
            r.processStatus = "MI";
            r.removed = "Y";
            r.processStatusText = "Missing";
        });
        const std::size_t boxes = script_->MessageBoxes().size();
        script_->OnDialog([](win::Dialog& d) {
            Type(d, UserItemDialog::kPatron, "P1");
            Type(d, UserItemDialog::kBarcode, "B 1");
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        script_->AnswerMessageBox(cmd::Ok);
        EXPECT_EQ(Run(1), picklists::kAccepted) << c.ini;
        ASSERT_NE(LastSent<C0105Record>("C0105"), nullptr);
        EXPECT_EQ(LastSent<C0105Record>("C0105")->barcode, c.sentBarcode) << c.ini;
        EXPECT_EQ(script_->MessageBoxes().size(), boxes + (c.told ? 1u : 0u)) << c.ini;
        if (c.told) {
            EXPECT_NE(script_->MessageBoxes().back().text.find("Missing"), std::string::npos);
        }
        frame_.reset();
    }
}

TEST_F(UserItemDialogTest, AFailedLookupKeepsTheDialogOpenAndReturnsNothing) {
    struct Case {
        const char* service;
        bool itemSent;
    } cases[] = {{"C0106", false}, {"C0105", true}};
    for (const Case& c : cases) {
        Start();
        server_->QueueReply(c.service, "", ScriptedReply::WithReturn({20, 0, ' ', "not found", ""}));
        bool stayed = false;
        script_->OnDialog([&](win::Dialog& d) {
            Type(d, UserItemDialog::kPatron, "P1");
            Type(d, UserItemDialog::kBarcode, "B1");
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
            stayed = !d.IsEnded();
            EXPECT_EQ(d.Item(UserItemDialog::kPatron)->Text(), "P1");
            d.EndDialog(cmd::Cancel);
        });
        script_->AnswerMessageBox(cmd::Ok);
        EXPECT_EQ(Run(1), picklists::kCancelled) << c.service;
        EXPECT_TRUE(stayed) << c.service;
        EXPECT_EQ(patron_, "") << c.service;
        EXPECT_EQ(document_, 0) << c.service;
        EXPECT_EQ(!Sent("C0105").empty(), c.itemSent) << c.service;
        frame_.reset();
    }
}

}  // namespace

// The bulk forms headless against the stand-in server: the eight forms as one table,
// then the steps of each operation.
#include "norrel/partners/BulkForms.h"

#include <gtest/gtest.h>

#include <functional>

#include "PartnerFixture.h"
#include "core/ClientSettings.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/VorlaEdit.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "platform/win/Controls.h"
#include "requests/SessionServices.h"

namespace vorla::norrel::test {
namespace {

// Removes the blanks that pad record fields, so that flags and operation names compare equal to
// plain literals.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Holds one form at a time and logs what it sends. subs_ and flags_ grow with each C0870 request,
// in order, and carry on across several forms within a test unless the test clears them.
class BulkFormsTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            vorla::test::FillCodeList(r, {{"1", "First", "A1"}, {"2", "Second", "B2"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        // Answers each operation with a plain success first and then lets reply_ change it. A test
        // therefore sets only the fields it cares about, and without a reply_ the request simply
        // succeeds. The request number is put into the text so that a result can be traced to its
        // request.
        Answer<C0870Record>("", [this](const C0870Record& asked, C0870Record& r) {
            const std::string sub = Trim(asked.header.subFunction);
            subs_.push_back(sub);
            flags_.push_back(Trim(asked.modeFlag));
            r.data = "<p>done " + std::to_string(asked.requestNumber) + "</p>";
            r.printFile = "letter.xml";
            if (reply_)
                reply_(sub, asked, r);
        });
    }
    void TearDown() override {
        // The form is a child of the frame, so it must go before the base class takes the frame
        // down.
        form_.reset();
        PartnerFixture::TearDown();
    }
    // Builds the form from its table row and brings it to the state a user finds: created, given
    // its texts and refreshed. Settings and replies needed at the start must be in place before
    // this call. A second call replaces the form, so references to the earlier one become invalid.
    BulkForm& Open(const char* runtimeClass) {
        const BulkFormRow* row = BulkFormOf(runtimeClass);
        EXPECT_NE(row, nullptr) << runtimeClass;
        form_ = std::make_unique<BulkForm>(*row);
        EXPECT_TRUE(form_->CreateView(frame_, 1, {0, 0, 720, 420}));
        form_->Send(win::msg::LanguageChanged);
        form_->RefreshForm();
        return *form_;
    }
    void Type(int id, const std::string& text) {
        form_->Child(id)->SetText(text);
        // Sends the notification that typing would cause, since the form reacts to it by switching
        // OK and clearing rival fields. Tests that set a field with SetText alone skip that
        // reaction.
        form_->Send(win::msg::Command, win::MakeWParam(id, win::notify::EditChange), 0);
    }
    // Stands for the Enter key in the number field, which starts the operation without the OK
    // button.
    void Enter() { form_->Send(win::msg::Command, win::MakeWParam(BulkForm::kNumber, win::notify::ValueTaken), 0); }
    bool OkEnabled() { return form_->Child(BulkForm::kOk)->IsEnabled(); }
    std::string Shown(int id) { return form_->Child(id)->Text(); }

    // Stays in force until a test assigns another, also when a new form is opened.
    std::function<void(const std::string&, const C0870Record&, C0870Record&)> reply_;
    std::vector<std::string> subs_, flags_;
    std::unique_ptr<BulkForm> form_;
};

TEST_F(BulkFormsTest, EveryFormSendsItsOperationForOneRequest) {
    struct Case {
        const char* runtimeClass;
        const char* operation;
        const char* letter;
    };
    // Several forms share an operation: the three shipments all send SHIP-B and differ in their
    // letter, while the two receipts share both operation and letter.
    const Case cases[] = {
        {"BulkUnfilled", "ANSWER-B", "LendUnfilled"},          {"BulkCheckIn", "CHECK-IN-B", "CheckInLetter"},
        {"BulkShipReturnable", "SHIP-B", "ShipReturn"},        {"BulkShipNonReturnable", "SHIP-B", "ShipNonReturn"},
        {"BulkShipElectronic", "SHIP-B", "ShipElectronic"},    {"BulkReturn", "RETURN-B", "ReturnLetter"},
        {"BulkReceiveReturnable", "RECEIVED-B", "ArrivalLetter"},
        {"BulkReceiveNonReturnable", "RECEIVED-B", "ArrivalLetter"},
    };
    // Ties the table of forms to the cases, so a form added to one without the other fails here.
    ASSERT_EQ(BulkForms().size(), std::size(cases));
    for (const Case& c : cases) {
        // The logs outlast each round, so they are emptied to keep one form's request or letter
        // from satisfying the checks of the next.
        subs_.clear();
        desk_.loaded.clear();
        desk_.printed.clear();
        BulkForm& form = Open(c.runtimeClass);
        EXPECT_FALSE(OkEnabled()) << c.runtimeClass;
        Enter();  // nothing typed: nothing sent
        EXPECT_TRUE(subs_.empty()) << c.runtimeClass;
        // The blanks around the number are deliberate: the request must carry 12, and the blanks
        // must not keep OK disabled.
        Type(BulkForm::kNumber, " 12 ");
        EXPECT_TRUE(OkEnabled()) << c.runtimeClass;
        Enter();
        ASSERT_FALSE(subs_.empty()) << c.runtimeClass;
        // The last operation is compared and not the first, because the return form asks GET-ITEMS
        // before it sends RETURN-B.
        EXPECT_EQ(subs_.back(), c.operation) << c.runtimeClass;
        EXPECT_EQ(SentOf<C0870Record>("C0870").back()->requestNumber, 12) << c.runtimeClass;
        ASSERT_FALSE(desk_.loaded.empty()) << c.runtimeClass;
        EXPECT_EQ(desk_.loaded.back(), c.letter) << c.runtimeClass;
        EXPECT_EQ(Shown(BulkForm::kNumber), "") << c.runtimeClass;
        EXPECT_EQ(form.Result(), "<p>done 12</p>") << c.runtimeClass;
        for (bool rtl : {false, true}) {
            if (rtl) {
                UseRightToLeft();
                form.Send(win::msg::LanguageChanged);
            }
            if (std::string(c.runtimeClass) == "BulkShipReturnable")
                Snapshot(form, "BulkShipReturnable");
        }
        // Each form begins left to right again, since the inner loop has just switched the
        // direction.
        languages_->SelectLanguage(0);
    }
}

TEST_F(BulkFormsTest, TheItemStatusListIsTakenFromTheReplyCacheAfterItsFirstLoad) {
    // Counts the requests for one code table over the whole test. The checks below use differences
    // between counts, as opening the form may already have asked.
    auto asked = [this](const char* table) {
        std::size_t n = 0;
        for (const auto& r : SentOf<requests::C0104Record>("C0104"))
            if (Trim(r->tableName) == table)
                ++n;
        return n;
    };
    Open("BulkReceiveReturnable");
    // The message carries a pointer to the library code. A string literal is used, so the pointer
    // stays valid for as long as the form may look at it.
    auto reload = [this] { form_->Send(win::msg::LibraryChanged, reinterpret_cast<win::WParam>("LIB01"), 0); };
    reload();
    // Taken after the first reload, when the item statuses have been loaded at least once. From
    // here their count must stand still while two more reloads raise the media count by exactly
    // two.
    const std::size_t status = asked("NORREL-ITEM-STATUS"), media = asked("NORREL-REQUEST-MEDIA-L");
    ASSERT_GE(status, 1u);
    reload();
    reload();
    // The item statuses come from the reply cache; the media list is asked each time.
    EXPECT_EQ(asked("NORREL-ITEM-STATUS"), status);
    EXPECT_EQ(asked("NORREL-REQUEST-MEDIA-L"), media + 2);
    auto* combo = dynamic_cast<win::ComboBox*>(form_->Child(BulkForm::ControlOf(BulkField::kItemStatus)));
    ASSERT_NE(combo, nullptr);
    // The two codes of the scripted table, which shows that the cached reply still fills the box
    // and does not leave it empty.
    EXPECT_EQ(combo->GetCount(), 2);
}

// Status 20 with an error number reports a mistake in a field. The user has to correct it and send
// again, so number and pages stay in place and nothing is printed.
TEST_F(BulkFormsTest, AFieldErrorKeepsTheFields) {
    Open("BulkShipNonReturnable");
    reply_ = [](const std::string&, const C0870Record&, C0870Record& r) {
        r.header.returnStatus = 20;
        r.header.errorNumber = 7;
        r.header.errorText = "Pages?";
        r.modeFlag = "N";
    };
    Type(BulkForm::kNumber, "12");
    form_->Child(BulkForm::ControlOf(BulkField::kPages))->SetText("5");
    Enter();
    EXPECT_EQ(Shown(BulkForm::kNumber), "12");
    EXPECT_EQ(Shown(BulkForm::ControlOf(BulkField::kPages)), "5");
    EXPECT_TRUE(desk_.printed.empty());
}

// The two fields exclude each other: typing a barcode empties the number. Once the barcode is
// deleted too, neither is left and OK is disabled.
TEST_F(BulkFormsTest, ReturnTakesTheNumberOrTheBarcode) {
    Open("BulkReturn");
    const int barcode = BulkForm::ControlOf(BulkField::kBarcode);
    Type(BulkForm::kNumber, "12");
    Type(barcode, "B 1");
    EXPECT_EQ(Shown(BulkForm::kNumber), "");
    EXPECT_TRUE(OkEnabled());
    Type(barcode, "");
    EXPECT_FALSE(OkEnabled());
}

TEST_F(BulkFormsTest, ItemBarcodesTakeTheAutoInputOfTheirForm) {
    // Each form's own section, and the interlibrary items' section where a form has none.
    WriteCommonSetting("AutoInputShipItemBarcode", "AutoInputMethod", "4");
    // Written before the forms are opened. Shipment and check-in each have a section of their own,
    // giving methods 4 and 5. The return form has none here and falls back to the shared section
    // with method 1.
    WriteCommonSetting("AutoInputBulkCheckInItemBarcode", "AutoInputMethod", "5");
    WriteCommonSetting("AutoInputNorrelItemBarcode", "AutoInputMethod", "1");
    const struct {
        const char* form;
        int method;
    } cases[] = {{"BulkShipReturnable", kAutoInputZeroFill},
                 {"BulkCheckIn", kAutoInputItemPrefix},
                 {"BulkReturn", kAutoInputCut}};
    for (const auto& c : cases) {
        Open(c.form);
        auto* edit = dynamic_cast<VorlaEdit*>(form_->Child(BulkForm::ControlOf(BulkField::kBarcode)));
        ASSERT_NE(edit, nullptr) << c.form;
        EXPECT_EQ(edit->AutoInputMethod(), c.method) << c.form;
    }
}

// A return first asks how many items the request has. With three of them the user is asked, and No
// ends it with the number still in the field. RETURN-B must not go out after a refusal or after a
// failed count.
TEST_F(BulkFormsTest, ReturnAsksForThreeItemsAndAFailedCountSendsNothing) {
    Open("BulkReturn");
    reply_ = [](const std::string& sub, const C0870Record&, C0870Record& r) {
        if (sub == "GET-ITEMS")
            r.requestItemCount = 3;
    };
    Type(BulkForm::kNumber, "12");
    script_->AnswerMessageBox(win::cmd::No);
    Enter();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // The question must name the count, so the digit is looked for in its text without fixing the
    // wording.
    EXPECT_NE(script_->MessageBoxes()[0].text.find('3'), std::string::npos);
    EXPECT_EQ(subs_, (std::vector<std::string>{"GET-ITEMS"}));
    EXPECT_EQ(Shown(BulkForm::kNumber), "12");
    reply_ = [](const std::string& sub, const C0870Record&, C0870Record& r) {
        if (sub == "GET-ITEMS")
            r.header.returnStatus = 4;
    };
    script_->AnswerMessageBox(win::cmd::Ok);
    Enter();
    // The log was not cleared between the two attempts: one GET-ITEMS belongs to the refusal and
    // one to the failed count.
    EXPECT_EQ(subs_, (std::vector<std::string>{"GET-ITEMS", "GET-ITEMS"}));  // no RETURN-B
}

TEST_F(BulkFormsTest, CheckInWithoutAnItemIsConfirmedAndSentAgain) {
    Open("BulkCheckIn");
    // Status 11 answers the first, unconfirmed request, sent with "N". Yes in the message box
    // sends the same check-in again with "Y", which gets the default success and empties the
    // number.
    reply_ = [](const std::string&, const C0870Record& asked, C0870Record& r) {
        if (Trim(asked.modeFlag) == "N")
            r.header.returnStatus = 11;
    };
    Type(BulkForm::kNumber, "12");
    script_->AnswerMessageBox(win::cmd::Yes);
    Enter();
    EXPECT_EQ(flags_, (std::vector<std::string>{"N", "Y"}));
    EXPECT_EQ(Shown(BulkForm::kNumber), "");
}

// The confirmed second check-in is the request's last word: a refusal, a field error
// too, is reported and the form still prints, shows the text and empties for the next.
TEST_F(BulkFormsTest, ARefusedConfirmedCheckInStillEndsLikeAnyReply) {
    // 20 is the status that keeps the fields on a first reply, and 45 is another refusal. After
    // the confirmed request both must end alike.
    for (long second : {20L, 45L}) {
        SCOPED_TRACE(second);
        Open("BulkCheckIn");
        subs_.clear();
        desk_.printed.clear();
        reply_ = [second](const std::string&, const C0870Record& asked, C0870Record& r) {
            r.header.returnStatus = Trim(asked.modeFlag) == "N" ? 11 : second;
            r.header.errorNumber = 2;
            r.header.errorText = "refused";
        };
        Type(BulkForm::kNumber, "12");
        // The answers are used in order: Yes to the question whether to check in without an item,
        // then OK to the report of the refusal.
        script_->AnswerMessageBox(win::cmd::Yes);
        script_->AnswerMessageBox(win::cmd::Ok);
        Enter();
        EXPECT_EQ(subs_.size(), 2u);
        EXPECT_FALSE(desk_.printed.empty());
        EXPECT_EQ(Shown(BulkForm::kNumber), "");
    }
}

// Only the receipt of copies empties its page count after a reply, and its data group
// widens with the form; a shipment of copies keeps the count for the next request.
TEST_F(BulkFormsTest, PageCountsAndTheDataGroupOfTheCopyForms) {
    struct Case {
        const char* form;
        const char* pagesAfter;
        int groupAnchor;
    };
    // The same "5" is entered in both forms. It survives the reply when shipping copies and is
    // emptied when receiving them. An anchor of -1 means here that the group has no entry with the
    // resizer and keeps its size.
    for (const Case& c : {Case{"BulkShipNonReturnable", "5", -1}, Case{"BulkReceiveNonReturnable", "", 7}}) {
        SCOPED_TRACE(c.form);
        BulkForm& form = Open(c.form);
        const ResizerEntry* group = form.Resizer().FindEntry(*form.Child(BulkForm::kGroup));
        EXPECT_EQ(group != nullptr ? group->anchor : -1, c.groupAnchor);
        Type(BulkForm::kNumber, "12");
        form.Child(BulkForm::ControlOf(BulkField::kPages))->SetText("5");
        Enter();
        EXPECT_EQ(Shown(BulkForm::kNumber), "");
        EXPECT_EQ(Shown(BulkForm::ControlOf(BulkField::kPages)), c.pagesAfter);
    }
}

TEST_F(BulkFormsTest, ShipStepsFollowTheReplysFlag) {
    struct Case {
        const char* name;
        int status;
        const char* flag;
        std::vector<std::string> sent;
    };
    // The next step follows the flag in the reply. "N" ends the shipment, "Y" asks the user and
    // sends again with "P". A failed transport leaves the flag blank, and this must not be taken
    // for a question.
    const Case cases[] = {
        {"done", 0, "N", {"N"}},
        {"blank transport reply", -3, "", {"N"}},  // never "P" unasked
        {"a question answered", 0, "Y", {"N", "P"}},
    };
    for (const Case& c : cases) {
        flags_.clear();
        Open("BulkShipReturnable");
        reply_ = [&c](const std::string&, const C0870Record& asked, C0870Record& r) {
            if (Trim(asked.modeFlag) == "N") {
                r.header.returnStatus = c.status;
                r.modeFlag = c.flag;
            } else {
                // The reply to the second request says "N", which ends the exchange; another "Y"
                // would ask again.
                r.modeFlag = "N";
            }
        };
        Type(BulkForm::kNumber, "12");
        // Queued for each case, although just the last should ask. A question raised wrongly would
        // be answered with Yes and then show as an extra "P" in flags_.
        script_->AnswerMessageBox(win::cmd::Yes);
        Enter();
        EXPECT_EQ(flags_, c.sent) << c.name;
    }
}

TEST_F(BulkFormsTest, ShipChecksThatMayNotBeOverriddenOnlyCancel) {
    Open("BulkShipReturnable");
    // Here the flag "C" leads from "N" to "P" without a question. The second reply has status 15
    // and a check message, so the dialog of messages opens.
    reply_ = [](const std::string&, const C0870Record& asked, C0870Record& r) {
        const std::string flag = Trim(asked.modeFlag);
        if (flag == "N") {
            r.modeFlag = "C";
        } else if (flag == "P") {
            r.header.returnStatus = 15;
            r.modeFlag = "C";
            r.itemResultCount = 1;
            // One packed entry: length 0031, number 0001, flag N, kind L and the text. The length
            // is the 10 leading characters plus 21 of text. The N forbids overriding, so OK is not
            // available and no "J" request may follow.
            r.itemResults = "00310001NLThe patron is blocked";
        }
    };
    // Starts as true, so the test fails if the dialog never opened.
    bool okOffered = true;
    script_->OnDialog([&](win::Dialog& d) {
        okOffered = d.Child(win::cmd::Ok) != nullptr && d.Child(win::cmd::Ok)->IsEnabled();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    Type(BulkForm::kNumber, "12");
    Enter();
    EXPECT_EQ(flags_, (std::vector<std::string>{"N", "P"}));  // no "J"
    EXPECT_FALSE(okOffered);
}

TEST_F(BulkFormsTest, TheExpectedReturnDateDefaultsFromTheSetting) {
    // Must be stored before Open, because the form takes its default date when it is set up.
    WriteProgramSetting("GetDefaultValue", "ExpRetDate", "14");
    BulkForm& form = Open("BulkShipReturnable");
    ASSERT_GT(form.DefaultReturn(), 0);
    auto& date = dynamic_cast<ADateEdit&>(*form.Child(BulkForm::ControlOf(BulkField::kExpRetDate)));
    EXPECT_EQ(date.GetDateNumber(), form.DefaultReturn());
    // The form's value is compared with the shared function and not with a fixed date, which would
    // be wrong on another day.
    EXPECT_EQ(form.DefaultReturn(), DefaultReturnDate());
}

// Fills the item list to its limit of 15, removes one and sends the rest. Each OnAddItem opens a
// dialog of its own, so a handler is queued before each call. i is captured by value, which gives
// every handler its own number.
TEST_F(BulkFormsTest, ReceiveTakesFifteenItemsAndSendsAPlaceholderAsEmpty) {
    BulkForm& form = Open("BulkReceiveReturnable");
    form.ScreenTabs()->SelectTab(1);
    for (int i = 0; i < 15; ++i) {
        script_->OnDialog([i](win::Dialog& d) {
            // The first item gets a note but no barcode, to show that such an item is accepted and
            // still takes a place in the list.
            d.Child(ReceiveMultiInput::kBarcode)->SetText(i == 0 ? "" : "B" + std::to_string(i));
            d.Child(ReceiveMultiInput::kNote)->SetText("item " + std::to_string(i));
            d.Send(win::msg::Command, win::MakeWParam(ReceiveMultiInput::kNote, win::notify::EditChange), 0);
            d.Send(win::msg::Command, win::cmd::Ok, 0);
        });
        form.OnAddItem();
    }
    ASSERT_EQ(form.Items().size(), 15u);
    EXPECT_FALSE(form.Child(BulkForm::kAdd)->IsEnabled());
    // One item fewer than the limit is enough to allow adding again. 14 remain, which is the count
    // expected in the request.
    form.OnDeleteItem();
    EXPECT_TRUE(form.Child(BulkForm::kAdd)->IsEnabled());
    Snapshot(form, "BulkReceiveReturnable-items");
    form.ScreenTabs()->SelectTab(0);
    Type(BulkForm::kNumber, "12");
    Enter();
    const auto all = SentOf<C0870Record>("C0870");
    ASSERT_FALSE(all.empty());
    const auto& sent = all.back();
    EXPECT_EQ(sent->multipleItems, "Y");
    EXPECT_EQ(sent->requestItemCount, 14);
    // The item without a barcode goes out blank and keeps its place: items[1] is still "B1" and
    // has not moved up.
    EXPECT_EQ(Trim(sent->items[0].barcode), "");
    EXPECT_EQ(Trim(sent->items[1].barcode), "B1");
    EXPECT_TRUE(form.Items().empty());  // emptied after success
}

}  // namespace
}  // namespace vorla::norrel::test

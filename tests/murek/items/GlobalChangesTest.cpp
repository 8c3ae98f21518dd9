// The global item changes dialog against the stand-in: a list of items fixes the
// selection, the list's single item starts it, Clear, No, a partial count and a
// list longer than one change carries.
#include <gtest/gtest.h>

#include "AcquisitionsFrameFixture.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"
#include "items/GlobalChanges.h"
#include "murek/items/ItemViews.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ItemHistoryServices.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0902Record;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
namespace win = vorla::win;

// Each test starts with the frame already running, because the dialogs take it as their parent.
// Replies are set on server_ and user actions on script_ before a dialog is run, since the modal
// call returns only after the dialog has ended.
class GlobalChangesTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        RegisterMurekProgram();
        RegisterItemViews();
    }
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
    // The reply to CHANGE carries both counts in its error text, five digits each: "0000500004"
    // reads as 5 items found and 4 changed.
    void Counts(const char* text) {
        ReturnFields fields;
        fields.errorText = text;
        server_->SetReply("C0902", "CHANGE", ScriptedReply::WithReturn(fields));
    }
    // An edit field is locked by its read-only flag and can still be enabled, so the two kinds of
    // control need different questions. A control that is not a VorlaEdit counts as locked when it
    // is disabled.
    static bool ReadOnly(win::Dialog& d, int id) {
        auto* edit = dynamic_cast<VorlaEdit*>(d.Item(id));
        return edit != nullptr ? edit->IsReadOnly() : !d.Item(id)->IsEnabled();
    }
};

TEST_F(GlobalChangesTest, AListOfItemsFixesTheSelectionAndIsSentAsItIs) {
    Counts("0000300003");
    script_->OnDialog([](win::Dialog& d) {
        for (int id : {6078, 6031, 6053, 6049}) EXPECT_TRUE(ReadOnly(d, id)) << id;
        EXPECT_FALSE(ReadOnly(d, 6066));
        // 19000101 is the number of a date nobody has filled in. It is sent unchanged in the
        // record, as the last check of this test shows.
        EXPECT_EQ(dynamic_cast<ADateEdit*>(d.Item(GlobalChangesDialog::kArrivalDateTo))->GetDateNumber(), 19000101);
        EXPECT_EQ(dynamic_cast<AExpand_Combo*>(d.Item(GlobalChangesDialog::kTempLocation))->SelectedCode(), "Z");
        d.Item(6066)->SetText("WEST");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    // This answers the question that Ok raises before the change is sent. Found and changed are
    // both 3 here, so no answer for a partial count is queued.
    script_->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(RunGlobalChangesDialog(frame_.get(), "LIB01", 12, 0, {20, 30, 40}), win::cmd::Ok);
    EXPECT_EQ(CountSent("C0902"), 1);  // no GET without a single item
    const auto sent = SentLast<C0902Record>("C0902");
    EXPECT_EQ(sent->header.subFunction, "CHANGE");
    EXPECT_EQ(sent->itemCount, 3);
    // The sequences keep the order of the list passed in, so index 2 holds the third item, 40.
    EXPECT_EQ(sent->itemSequences[2], 40);
    EXPECT_EQ(sent->change.subLibrary, "WEST");
    EXPECT_EQ(sent->checkRequest, "N");
    EXPECT_EQ(sent->change.arrivalDate, 19000101);
}

TEST_F(GlobalChangesTest, TheSingleItemStartsAnEditableSelection) {
    // With item sequence 20 and an empty list the dialog first reads that item, and the select
    // part of this reply fills the selection fields.
    Reply<C0902Record>("GET", [](C0902Record& r) {
        r.select.subLibrary = "MAIN";
        r.select.collection = "GEN";
    });
    Counts("0000500004");
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(6031)->Text(), "MAIN");
        EXPECT_FALSE(ReadOnly(d, 6031));
        auto* combo = dynamic_cast<AExpand_Combo*>(d.Item(GlobalChangesDialog::kTempLocation));
        // Clear empties the selection fields but puts the temporary location back to "Z", not to
        // an empty code. Field 6031 has to be filled again afterwards for the record to carry
        // MAIN.
        d.SendCommand(GlobalChangesDialog::kClear, 0, d.Item(GlobalChangesDialog::kClear));
        EXPECT_EQ(d.Item(6031)->Text(), "");
        EXPECT_EQ(d.Item(6018)->Text(), "");
        EXPECT_EQ(combo->SelectedCode(), "Z");
        d.Item(6031)->SetText("MAIN");
        d.Item(6069)->SetText("02");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));  // No: stays open
        EXPECT_TRUE(d.IsWindow());
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    // The answers are used in order: No to the first Ok, Yes to the second, and Ok to the message
    // that 4 of 5 items were changed. The No sends nothing, which is why only one CHANGE is
    // counted.
    script_->AnswerMessageBox(win::cmd::No).AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunGlobalChangesDialog(frame_.get(), "LIB01", 12, 20, {}), win::cmd::Ok);
    EXPECT_EQ(CountSent("C0902"), 2);  // GET, then one CHANGE
    const auto sent = SentLast<C0902Record>("C0902");
    // A count of 0 means the change goes by the selection fields and not by listed items, even
    // though the dialog was started from item 20.
    EXPECT_EQ(sent->itemCount, 0);
    EXPECT_EQ(sent->select.subLibrary, "MAIN");
    EXPECT_EQ(sent->change.status, "02");
    // The size is asserted first because the next line reads the third message by its index.
    ASSERT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_NE(script_->MessageBoxes()[2].text.find("5 items were found, 4 were changed"), std::string::npos);
}

TEST_F(GlobalChangesTest, MoreItemsThanOneChangeCarriesAreRefused) {
    std::vector<long> items;
    // 101 is the smallest list over the limit of 100. The refusal comes before any dialog or
    // request, and its message names the limit.
    for (long i = 1; i <= 101; ++i) items.push_back(i);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunGlobalChangesDialog(frame_.get(), "LIB01", 12, 0, items), 2);
    EXPECT_EQ(CountSent("C0902"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("100"), std::string::npos);
    // A failed read of the single item shows no dialog.
    Status("C0902", "GET", 10);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunGlobalChangesDialog(frame_.get(), "LIB01", 12, 20, {}), 2);
    // The error message must have used up the queued answer. No dialog handler was queued for this
    // call.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(GlobalChangesTest, TheDialogInBothDirections) {
    // The images go to the directory named by the environment variable when it is set, and
    // otherwise to the fixture's own directory.
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The frame keeps the direction it was switched to and nothing switches it back, so
            // ltr has to be the first pass.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-globalchanges-") + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        // With no single item and no list the dialog opens without reading from the server, so no
        // reply is needed here.
        RunGlobalChangesDialog(frame_.get(), "LIB01", 12, 0, {});
    }
}

}  // namespace

// The heading and display-form correction dialogs through the real router against the
// stand-in server: the edit kind by CombinedCharSupported, a changed text disabling
// Accept and Update until it is previewed again, status 20 marking a field, and the
// browse form browsing from the corrected text.
#include <gtest/gtest.h>

#include "SearchItemFixture.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "requests/BrowseServices.h"
#include "search/CorrectDisplayDlg.h"
#include "search/CorrectHeadingDlg.h"
#include "search/SearchSeams.h"

using vorla::requests::C1029Record;
using vorla::requests::C1032Record;
using vorla::test::Entries;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

namespace {

// The standing answers set up here serve repeated requests, so a test scripts just the replies
// that differ. A queued reply or failure is used once, ahead of the standing answer, after which
// the standing one applies again.
class HeadingCorrectionTest : public SearchItemFixture {
  protected:
    void SetUp() override {
        SearchItemFixture::SetUp();
        Answer<C1029Record>("GET", [](const C1029Record&, C1029Record& r) {
            // The first entry is the column heading and not a data line: three entries give the
            // dialog two lines, and "Rome", the first data line, becomes the opening edit text.
            r.resultLines = Entries({OneColumnLine("Heading"), OneColumnLine("Rome"), OneColumnLine("Roma")});
            r.lineCount = 3;
        });
        Answer<C1029Record>("CORRECT", [](const C1029Record& asked, C1029Record& r) {
            // The brackets echo the text that was sent, so a preview made from an empty text can
            // be told from no preview.
            r.resultLines = Entries({OneColumnLine("Corrected"), OneColumnLine("[" + asked.newHeadingText + "]")});
            r.lineCount = 2;
        });
        Answer<C1029Record>("UPDATE", [](const C1029Record&, C1029Record&) {});
        Answer<C1032Record>("GET", [](const C1032Record& asked, C1032Record& r) {
            // The heading number is part of the text, so a test can see that the number it passed
            // reached the server: 14 gives "Rome 14".
            r.oldDisplayForm = r.newDisplayForm = "Rome " + std::to_string(asked.headingNumber);
            r.oldNormalisedForm = r.newNormalisedForm = "ROME";
            r.oldKey = r.newKey = "K1";
        });
        Answer<C1032Record>("CORRECT", [](const C1032Record& asked, C1032Record& r) {
            // The reply fills just the derived new fields. The "N:" prefix and "K2" differ from
            // what GET returned, which shows that the dialog took them from this reply.
            r.newNormalisedForm = "N:" + asked.newDisplayForm;
            r.newKey = "K2";
        });
        Answer<C1032Record>("PUT", [](const C1032Record&, C1032Record&) {});
    }
    static std::string EditText(win::Dialog& d, int fontId, int unicodeId) {
        if (d.Item(fontId) != nullptr && d.Item(fontId)->IsVisible()) return d.Item(fontId)->Text();
        auto* u = dynamic_cast<AUnicodeEdit*>(d.Item(unicodeId));
        return u != nullptr ? u->GetText() : std::string();
    }
};

TEST_F(HeadingCorrectionTest, EditKindByTheSetting) {
    struct Case {
        const char* setting;
        bool fontEdits;
    };
    // The case without a setting has to run first, because a setting written by one pass is still
    // there in the next. The lower-case "y" shows that the letter's case does not matter.
    for (const Case c : {Case{nullptr, false}, Case{"y", true}, Case{"N", false}}) {
        SCOPED_TRACE(c.setting == nullptr ? "default" : c.setting);
        if (c.setting != nullptr) WriteCommonSetting("Main", "CombinedCharSupported", c.setting);
        // Dialog scripts are used in the order they are queued, so this one must come before the
        // display-form script, just as the two Run calls below are ordered.
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& d = dynamic_cast<CorrectHeadingDlg&>(dialog);
            EXPECT_EQ(d.FontEdits(), c.fontEdits);
            EXPECT_EQ(d.Item(CorrectHeadingDlg::kFontEdit)->IsVisible(), c.fontEdits);
            EXPECT_EQ(d.Item(CorrectHeadingDlg::kUnicodeEdit)->IsVisible(), !c.fontEdits);
            EXPECT_EQ(d.EditText(), "Rome");
            d.EndDialog(cmd::Cancel);
        });
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& d = dynamic_cast<CorrectDisplayDlg&>(dialog);
            EXPECT_EQ(d.FontEdits(), c.fontEdits);
            for (int field = 0; field < 6; ++field) {
                EXPECT_EQ(d.Item(CorrectDisplayDlg::kFontEdits[field])->IsVisible(), c.fontEdits);
                EXPECT_EQ(d.Item(CorrectDisplayDlg::kUnicodeEdits[field])->IsVisible(), !c.fontEdits);
            }
            // Field 0 is the old display form and field 5 the new key, the two ends of the six
            // fields, so a shift in the field order would show here.
            EXPECT_EQ(d.FieldText(0), "Rome 14");
            EXPECT_EQ(d.FieldText(5), "K1");
            d.EndDialog(cmd::Cancel);
        });
        // A marker value rather than an empty string, since a cancelled dialog must leave the
        // caller's text alone and an emptied one would otherwise go unnoticed.
        std::string text = "untouched";
        EXPECT_EQ(RunCorrectHeadingDlg(&frame_, "LIB01", {12, 13}, text), 2);
        EXPECT_EQ(RunCorrectDisplayDlg(&frame_, "LIB01", 14, text), 2);
        EXPECT_EQ(text, "untouched");
    }
}

TEST_F(HeadingCorrectionTest, AChangedTextMustBePreviewedBeforeItIsAccepted) {
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<CorrectHeadingDlg&>(dialog);
        EXPECT_EQ(d.Current().LineCount(), 2);
        // The opening preview with an empty text.
        EXPECT_EQ(d.Corrected().LineCount(), 1);
        // Opening the dialog already sends one CORRECT, which is why a single such request is
        // expected further down, although Accept stays disabled after it.
        EXPECT_EQ(d.Corrected().LineAt(0), OneColumnLine("[]"));
        EXPECT_FALSE(d.Item(CorrectHeadingDlg::kAccept)->IsEnabled());
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        d.SetEditText("");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        // The command goes straight to the handler and bypasses the disabled button, so the
        // handler itself must refuse an empty text. The count of one is the opening preview.
        d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
        EXPECT_EQ(Of("C1029", "CORRECT").size(), 1u);
        d.SetEditText("Roma (Italia)");
        d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
        EXPECT_EQ(d.Corrected().LineAt(0), OneColumnLine("[Roma (Italia)]"));
        EXPECT_TRUE(d.Item(CorrectHeadingDlg::kAccept)->IsEnabled());
        // The preview on screen still belongs to "Roma (Italia)". Accepting now would store a text
        // whose effect was not shown, so the edit withdraws Accept, and the command sent past the
        // button must not reach the server either.
        d.SetEditText("Roma (Italy)");
        EXPECT_FALSE(d.Item(CorrectHeadingDlg::kAccept)->IsEnabled());
        d.SendCommand(CorrectHeadingDlg::kAccept, win::notify::Clicked, d.Item(CorrectHeadingDlg::kAccept));
        EXPECT_TRUE(Of("C1029", "UPDATE").empty());
        // A fresh preview of the changed text makes Accept work again, and accepting ends the
        // dialog.
        d.SendCommand(cmd::Ok, win::notify::Clicked, d.Item(cmd::Ok));
        d.SendCommand(CorrectHeadingDlg::kAccept, win::notify::Clicked, d.Item(CorrectHeadingDlg::kAccept));
    });
    std::string text;
    // Accepting returns 1 and hands the text back, which the caller needs to browse from it;
    // cancelling returns 2.
    EXPECT_EQ(RunCorrectHeadingDlg(&frame_, "LIB01", {12, 13}, text), 1);
    EXPECT_EQ(text, "Roma (Italy)");
    auto update = Of("C1029", "UPDATE");
    ASSERT_EQ(update.size(), 1u);
    const auto sent = As<C1029Record>(update[0]);
    EXPECT_EQ(sent->newHeadingText, "Roma (Italy)");
    // One request carries both headings, in the order they were passed.
    EXPECT_EQ(sent->headingNumbers[0], 12);
    EXPECT_EQ(sent->headingNumbers[1], 13);
}

TEST_F(HeadingCorrectionTest, AFailingGetOpensNoDialog) {
    // The lines are fetched before the dialog is shown, so a failure ends the run with the same
    // result as Cancel, 2. No dialog script is queued; one opening anyway would be listed as
    // unexpected.
    FailNext("C1029", "GET", 12, "headings locked");
    script_->AnswerMessageBox(cmd::Ok);
    std::string text;
    EXPECT_EQ(RunCorrectHeadingDlg(&frame_, "LIB01", {12}, text), 2);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("headings locked"), std::string::npos);
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(HeadingCorrectionTest, TheDisplayFormIsCorrectedThenStoredAndAFieldErrorMarksItsField) {
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<CorrectDisplayDlg&>(dialog);
        EXPECT_FALSE(d.Item(CorrectDisplayDlg::kUpdate)->IsEnabled());
        EXPECT_TRUE(d.Item(CorrectDisplayDlg::kCorrect)->IsEnabled());
        // Setting the text is followed by an EditChange sent by hand, because the button states
        // are worked out in the handler of that notification.
        d.SetFieldText(CorrectDisplayDlg::kNewDisplay, "");
        d.SendCommand(d.EditId(CorrectDisplayDlg::kNewDisplay), win::notify::EditChange,
                      d.Item(d.EditId(CorrectDisplayDlg::kNewDisplay)));
        EXPECT_FALSE(d.Item(CorrectDisplayDlg::kCorrect)->IsEnabled());
        d.SetFieldText(CorrectDisplayDlg::kNewDisplay, "Roma");
        d.SendCommand(d.EditId(CorrectDisplayDlg::kNewDisplay), win::notify::EditChange,
                      d.Item(d.EditId(CorrectDisplayDlg::kNewDisplay)));
        d.SendCommand(CorrectDisplayDlg::kCorrect, win::notify::Clicked, d.Item(CorrectDisplayDlg::kCorrect));
        // Fields 4 and 5, the new normalised form and the new key, are filled from the server's
        // reply and not worked out in the dialog.
        EXPECT_EQ(d.FieldText(4), "N:Roma");
        EXPECT_EQ(d.FieldText(5), "K2");
        EXPECT_TRUE(d.Item(CorrectDisplayDlg::kUpdate)->IsEnabled());
        // A change after Correct must be corrected again.
        d.SetFieldText(CorrectDisplayDlg::kNewDisplay, "Roma!");
        d.SendCommand(d.EditId(CorrectDisplayDlg::kNewDisplay), win::notify::EditChange,
                      d.Item(d.EditId(CorrectDisplayDlg::kNewDisplay)));
        EXPECT_FALSE(d.Item(CorrectDisplayDlg::kUpdate)->IsEnabled());
        // Sent past the disabled button: the handler must hold back the PUT by itself while the
        // derived fields still belong to "Roma" and the edit says "Roma!".
        d.SendCommand(CorrectDisplayDlg::kUpdate, win::notify::Clicked, d.Item(CorrectDisplayDlg::kUpdate));
        EXPECT_TRUE(Of("C1032", "PUT").empty());

        // Status 20 on the new display form (position 0): its text shows, its field has the focus.
        vorla::test::ReturnFields fields;
        fields.status = 20;
        // With status 20 the error number is a zero-based field position, so 0 is a real field
        // here and not a missing value.
        fields.errorNumber = 0;
        fields.errorText = "Display form has no letters";
        // This reply is used by the next CORRECT alone; the one after it gets the standing answer
        // again and succeeds.
        server.QueueReply("C1032", "CORRECT", vorla::test::ScriptedReply::WithReturn(fields));
        d.SendCommand(CorrectDisplayDlg::kCorrect, win::notify::Clicked, d.Item(CorrectDisplayDlg::kCorrect));
        EXPECT_TRUE(d.Item(CorrectDisplayDlg::kMessage)->IsVisible());
        EXPECT_EQ(d.Item(CorrectDisplayDlg::kMessage)->Text(), "Display form has no letters");
        EXPECT_TRUE(d.Item(d.EditId(CorrectDisplayDlg::kNewDisplay))->HasFocus());
        EXPECT_FALSE(d.IsEnded());
        // A field error stays inside the dialog, with no message box and without closing it, so
        // the user can correct the field in place.
        EXPECT_TRUE(script_->MessageBoxes().empty());

        // No notification follows this time. Correct is still enabled after the field error and
        // reads the edit when it runs, and its success hides the message and enables Update.
        d.SetFieldText(CorrectDisplayDlg::kNewDisplay, "Roma");
        d.SendCommand(CorrectDisplayDlg::kCorrect, win::notify::Clicked, d.Item(CorrectDisplayDlg::kCorrect));
        EXPECT_FALSE(d.Item(CorrectDisplayDlg::kMessage)->IsVisible());
        d.SendCommand(CorrectDisplayDlg::kUpdate, win::notify::Clicked, d.Item(CorrectDisplayDlg::kUpdate));
    });
    std::string text;
    EXPECT_EQ(RunCorrectDisplayDlg(&frame_, "LIB01", 14, text), 1);
    EXPECT_EQ(text, "Roma");
    auto put = Of("C1032", "PUT");
    ASSERT_EQ(put.size(), 1u);
    // The PUT joins three sources: the typed text, the normalised form from the last CORRECT and
    // the old form from the first GET.
    const auto sent = As<C1032Record>(put[0]);
    EXPECT_EQ(sent->headingNumber, 14);
    EXPECT_EQ(sent->newDisplayForm, "Roma");
    EXPECT_EQ(sent->newNormalisedForm, "N:Roma");
    EXPECT_EQ(sent->oldDisplayForm, "Rome 14");
}

// A server text cut inside a character enters its edit without the broken end.
TEST_F(HeadingCorrectionTest, ServerTextsEnterTheEditsAsWholeCharacters) {
    // 1999 letters and one byte fill 2000 bytes. The last byte opens a two-byte UTF-8 character
    // whose second byte is gone, so 1999 letters must remain.
    const std::string cut = std::string(1999, 'a') + "\xC3";
    Queue<C1032Record>("GET", [&](C1032Record& r) {
        r.headingNumber = 14;
        r.oldDisplayForm = cut;
        r.newDisplayForm = "Caf\xC3\xA9";
    });
    // Both kinds of edit are tried, "N" giving the Unicode edits and "Y" the font edits, because
    // the text reaches them by different controls.
    for (const char* setting : {"N", "Y"}) {
        SCOPED_TRACE(setting);
        WriteCommonSetting("Main", "CombinedCharSupported", setting);
        // The reply queued before the loop was used up by the first pass, so the second needs its
        // own.
        if (std::string(setting) == "Y") {
            Queue<C1032Record>("GET", [&](C1032Record& r) { r.oldDisplayForm = cut; });
        }
        script_->OnDialog([&](win::Dialog& dialog) {
            auto& d = dynamic_cast<CorrectDisplayDlg&>(dialog);
            EXPECT_EQ(d.FieldText(0), std::string(1999, 'a'));
            d.EndDialog(cmd::Cancel);
        });
        std::string text;
        RunCorrectDisplayDlg(&frame_, "LIB01", 14, text);
    }
    // The complete two-byte character stays, while the first two bytes of a three-byte one are
    // dropped as a whole.
    EXPECT_EQ(WellFormedText("Caf\xC3\xA9\xE2\x82"), "Caf\xC3\xA9");
}

TEST_F(HeadingCorrectionTest, TheBrowseFormsRunnersAreTheDialogs) {
    // The runners are shared by the whole program. They are emptied first so that the registration
    // below is what makes them available, and again at the end so that later tests do not inherit
    // them.
    SetHeadingCorrectionRunners({});
    EXPECT_FALSE(HeadingCorrectionAvailable());
    RegisterHeadingCorrectionDialogs();
    EXPECT_TRUE(HeadingCorrectionAvailable());
    script_->OnDialog([](win::Dialog& dialog) {
        auto& d = dynamic_cast<CorrectDisplayDlg&>(dialog);
        // Correct has to come first even with nothing changed, because Update is disabled when the
        // dialog opens.
        d.SendCommand(CorrectDisplayDlg::kCorrect, win::notify::Clicked, d.Item(CorrectDisplayDlg::kCorrect));
        d.SendCommand(CorrectDisplayDlg::kUpdate, win::notify::Clicked, d.Item(CorrectDisplayDlg::kUpdate));
    });
    std::string text;
    EXPECT_EQ(GetHeadingCorrectionRunners().correctDisplay(&frame_, "LIB01", {21}, text), 1);
    EXPECT_EQ(text, "Rome 21");
    SetHeadingCorrectionRunners({});
}

TEST_F(HeadingCorrectionTest, SnapshotsInBothReadingDirectionsSmoke) {
    UseShippedFonts();
    for (bool rtl : {false, true}) {
        // The left-to-right pass runs first, since the chosen language stays selected for the rest
        // of the test.
        if (rtl) languages_->SelectLanguage(1);
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        // The images are saved, not compared: the test shows that both dialogs can be drawn in
        // either direction.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotFolder() / ("correct-heading" + suffix)).string()));
            d.EndDialog(cmd::Cancel);
        });
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotFolder() / ("correct-display" + suffix)).string()));
            d.EndDialog(cmd::Cancel);
        });
        std::string text;
        RunCorrectHeadingDlg(&frame_, "LIB01", {12, 13}, text);
        RunCorrectDisplayDlg(&frame_, "LIB01", 14, text);
    }
}

}  // namespace

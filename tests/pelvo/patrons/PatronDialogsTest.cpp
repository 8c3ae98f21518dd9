// The patron letter and picture dialogs, the patron panels' Print and mail buttons, and
// pictures of the patron pages and dialogs in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PatronFixture.h"
#include "circulation/LoanRecords.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "forms/BubbleMsg.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/patrons/PatronLetterDlg.h"
#include "pelvo/patrons/PatronRegDlg.h"
#include "pelvo/patrons/PictureBrowse.h"
#include "pelvo/patrons/ProfileDialogs.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "pelvo/patrons/UserLocalInfo.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "print/mail/MailerDlg.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronProfileServices.h"
#include "requests/PatronRecordServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// Opens patron dialogs from the frame and works them through handlers that run while the dialog is
// modal. Hooks stand in for the printer, so a test sees which parameters were loaded and which
// files were to be printed, in their order. The handler for a dialog and the answer to a message
// have to be set before the step that opens them, and a handler must end its dialog or DoModal
// would not return.
class PatronDialogsTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        // The view is copied into a string, because the text behind it need not last beyond the
        // call.
        hooks_.loadPrintout = [this](std::string_view printout) { printouts_.emplace_back(printout); };
        hooks_.printFile = [this](const std::string&, const std::string& file) { printed_.push_back(file); };
        // Returns 1 for the one name that has parameters of its own and 2 for others. On 2 the
        // caller goes on to load the parameters common to patron letters.
        hooks_.printoutFound = [this](std::string_view printout) { return printout == ownParams_ ? 1 : 2; };
        SetDeskOutputHooks(&hooks_);
        Letters({Line("Letter", ""), Line("Reminder ", "A01"), Line("Welcome ", "A02")});
        // letterFails_ is read at the time of the request, so a test can set it after SetUp.
        server_->SetReplyMaker("C0411", "", [this](const std::string& request) {
            C0411Record r;
            r.SetImage(request);
            r.Unpack();
            if (letterFails_) {
                r.header.returnStatus = 12;
                r.header.errorText = "refused";
            }
            // The file name comes from the letter code, so the printed files tell which letters
            // were asked for: A01 gives letters/A01.xml.
            r.printout.file = "letters/" + r.letterCode + ".xml";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    void TearDown() override {
        // hooks_ is a member and its lambdas refer to this fixture, so the pointer has to be
        // withdrawn before both are gone.
        SetDeskOutputHooks(nullptr);
        PatronFixture::TearDown();
    }
    void Letters(const std::vector<std::string>& entries) {
        Reply<rq::C0104Record>("", [entries](rq::C0104Record& r) {
            // The heading is part of the count: the three entries from SetUp give two lines in the
            // list.
            r.entryCount = static_cast<long>(entries.size());
            r.entryData = vorla::test::Entries(entries);
        });
    }
    static AListBox& LetterList(win::Dialog& d) {
        return *dynamic_cast<AListBox*>(d.Item(PatronLetterDlg::kList));
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> printouts_, printed_;
    // The printout name that printoutFound reports as having its own parameters; it belongs to
    // letter A01.
    std::string ownParams_ = "BorLetterA01";
    bool letterFails_ = false;
};

TEST_F(PatronDialogsTest, LettersPrintOneAfterAnotherWithTheirParameters) {
    // Starts at -1, so the 0 checked below must have been written by the constructor.
    int status = -1;
    PatronLetterDlg dialog(frame_.get(), "P0001", status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(LetterList(d).LineCount(), 2);
        EXPECT_TRUE(d.Item(PatronLetterDlg::kPrint)->IsEnabled());
        // No line was chosen before this, so Print takes the one the dialog has selected itself,
        // the first, with code A01.
        Click(d, PatronLetterDlg::kPrint);
        // A double click prints the line at once.
        LetterList(d).SetCurSel(1);
        // The notification of a double click is sent to the dialog as the list box would send it,
        // after the second line has been selected.
        d.Send(win::msg::Command, win::MakeWParam(PatronLetterDlg::kList, win::notify::ListDblClick), 0);
        d.EndDialog(win::cmd::Cancel);
    });
    dialog.DoModal();
    // One click and one double click give one file apiece, in the order of the actions.
    EXPECT_EQ(printed_, (std::vector<std::string>{"letters/A01.xml", "letters/A02.xml"}));
    // A02 has no parameters of its own: those of every patron letter.
    EXPECT_EQ(printouts_, (std::vector<std::string>{"BorLetterA01", "BorLetterA02", "BorLetter"}));
    auto sent = SentLast<C0411Record>("C0411");
    EXPECT_EQ(sent->patronId, "P0001");
}

TEST_F(PatronDialogsTest, AFormatOnlyTableLeavesPrintDisabledAndAnEmptyOneNoDialog) {
    // The heading alone is still an answer with one entry, so the dialog opens, but with no letter
    // to print. Without entries, as further down, a message takes its place.
    Letters({Line("Letter", "")});
    int status = -1;
    {
        PatronLetterDlg dialog(frame_.get(), "P0001", status);
        ASSERT_EQ(status, 0);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(LetterList(d).LineCount(), 0);
            EXPECT_FALSE(d.Item(PatronLetterDlg::kPrint)->IsEnabled());
            d.EndDialog(win::cmd::Cancel);
        });
        dialog.DoModal();
    }
    // Another library: the first answer stays in the router's reply cache.
    Context().libraryCode = "BIB02";
    Letters({});
    // The answer is for the message shown in place of the dialog. No dialog handler is set, since
    // none should open.
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunPatronLetters(frame_.get(), "P0001"), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(PatronDialogsTest, AFailedLetterKeepsTheDialogOpen) {
    // Affects the C0411 request for the letter and not the list of letters, so the dialog still
    // opens with its lines and Print enabled.
    letterFails_ = true;
    int status = -1;
    PatronLetterDlg dialog(frame_.get(), "P0001", status);
    bool stillOpen = false;
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        Click(d, PatronLetterDlg::kPrint);
        // Has to be read inside the handler, right after the click, because the next statement
        // closes the dialog in either case.
        stillOpen = d.IsWindow();
        d.EndDialog(win::cmd::Cancel);
    });
    dialog.DoModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(printed_.empty());
}

TEST_F(PatronDialogsTest, ThePictureDialogTakesOnlyAPictureAndEnterWaitsForOne) {
    const std::filesystem::path fake = dir_.path() / "not-a-picture.jpg";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // dialog opens the file. The name ends in .jpg but the content is no picture, so a check of
    // the extension alone would let it pass.
    std::ofstream(fake) << "plain text";
    PictureBrowse browse(frame_.get());
    script_->OnDialog([&](win::Dialog& d) {
        Click(d, win::cmd::Ok);  // Enter before a file: nothing
        EXPECT_TRUE(d.IsWindow());
        // The answer must be ready before Browse is clicked, as the click opens the chooser at
        // once.
        script_->AnswerFileChooser(fake.string());
        Click(d, PictureBrowse::kBrowse);
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(browse.DoModal(), win::cmd::Cancel);
    // The refused file leaves no path behind for the caller.
    EXPECT_EQ(browse.GetPath(), "");
    ASSERT_FALSE(script_->FileChoosers().empty());
    EXPECT_EQ(script_->FileChoosers().back().initialDirectory, "");
}

TEST_F(PatronDialogsTest, TheLoanPanelsPrintAndMailOpenTheirDialogs) {
    Reply<C0438Record>("LOANPER", [](C0438Record& r) {
        r.borrowerFlag = "Y";
        r.email = "ann@example.org";
    });
    Context().email = "ann@example.org";
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    auto* panel = frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    ASSERT_NE(panel, nullptr);
    // The context and the reply were changed beforehand, and the refresh makes the panel take them
    // up and set its buttons.
    panel->RefreshForm();
    ASSERT_TRUE(Enabled(*panel, LoanUserInfo::kPrint));
    ASSERT_TRUE(Enabled(*panel, LoanUserInfo::kMail));
    std::vector<std::string> titles;
    std::string mailedTo;
    // Meant for the dialog behind Print. The mail dialog gets its own handler below, set just
    // before its click.
    script_->OnDialog([&](win::Dialog& d) {
        titles.push_back(d.Text());
        d.EndDialog(win::cmd::Cancel);
    });
    Click(*panel, LoanUserInfo::kPrint);
    script_->OnDialog([&](win::Dialog& d) {
        mailedTo = d.Item(MailerDlg::kToEdit)->Text();
        d.EndDialog(win::cmd::Cancel);
    });
    Click(*panel, LoanUserInfo::kMail);
    // One title shows that the first handler ran once and did not also catch the mail dialog. The
    // ASSERT guards the access to titles[0].
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].find("P0001"), std::string::npos);
    EXPECT_EQ(mailedTo, "ann@example.org");
}

// The patron pages and dialogs in both reading directions (VORLA_PELVO_SNAPSHOTS names
// the folder; a temporary one otherwise).
TEST_F(PatronDialogsTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // A fixed size keeps the pictures independent of the size the frame opened with.
    frame_->Move({0, 0, 1400, 900});
    // The replies are registered once ahead of the loop, so both passes show the same data and the
    // pictures can be compared.
    Reply<rq::C0121Record>("GET", [](rq::C0121Record& r) {
        r.patronId = "P0001";
        r.secondId = "BC0001";
        r.fullName = "Smith, Ann";
        r.salutation = "Dear Ms Smith";
        r.language = "ENG";
        r.openDate = 20240105;
        r.updateDate = 20260110;
        r.verification1 = "x";
    });
    Reply<C0438Record>("PELVO", [](C0438Record& r) {
        const std::vector<std::string> lines{Line("Sub-library", ""), Line("Main library", "YMAIN "),
                                             Line("West branch", "YWEST ")};
        // Written as a number here, so it must be kept in step with the lines above it, heading
        // included.
        r.lineCount = 3;
        r.lines = vorla::test::Entries(lines);
    });
    Reply<C0439Record>("GET", [](C0439Record& r) {
        r.subLibrary = "MAIN";
        r.name = "Smith, Ann";
        r.status = "01";
        r.note = "Registered at the main desk";
        r.expiryDate = 20270101;
        r.registrationDate = 20240105;
        r.loanPermission = "Y";
    });
    Reply<rq::C0109Record>("", [](rq::C0109Record& r) {
        // The id in the key is padded with blanks to 12 characters, as in the address keys further
        // down.
        const std::vector<std::string> lines{Line("Linked patron", ""), Line("Dan Holder (family)", "P0004       ")};
        r.entryCount = 2;
        r.entries = vorla::test::Entries(lines);
        r.more = "N";
    });
    Reply<rq::C0179Record>("", [](rq::C0179Record& r) {
        // Two labelled parts in one text, Loans and Holds, with an html document of its own after
        // each label.
        r.summary = "##LABEL Loans##<html><body><h3>Smith, Ann</h3><p>3 loans this year</p></body></html>"
                    "##LABEL Holds##<html><body><p>1 hold request</p></body></html>";
    });
    Reply<rq::C0607Record>("FILTER", [](rq::C0607Record& r) {
        const std::vector<std::string> lines{Line("Profile", ""), Line("Adult readers", "ADULT       Y"),
                                             Line("Children", "CHILD       Y")};
        r.entryCount = 3;
        r.entries = vorla::test::Entries(lines);
    });
    Reply<C0452Record>("", [](C0452Record& r) {
        r.addressChangeAllowed = "Y";
        r.idListAllowed = "Y";
    });
    Reply<rq::C0157Record>("", [](rq::C0157Record& r) {
        const std::vector<std::string> lines{Line("Identifier", ""), Line("00  P0001", "00P0001"),
                                             Line("02  LIBCARD-7", "02LIBCARD-7")};
        r.entryCount = 3;
        r.entries = vorla::test::Entries(lines);
    });
    Reply<rq::C0158Record>("GET", [](rq::C0158Record& r) {
        r.keyType = "00";
        r.keyData = "P0001";
        r.verification = "PIN";
        r.status = "AC";
    });
    Reply<rq::C0124Record>("", [](rq::C0124Record& r) {
        const std::vector<std::string> lines{Line("Address", ""), Line("1 High Street, Leeds", "P0001       01"),
                                             Line("Flat 2, Dock Road, Hull", "P0001       02")};
        r.entryCount = 3;
        r.entries = vorla::test::Entries(lines);
        r.preselected = 1;
    });
    Reply<rq::C0125Record>("GET", [](rq::C0125Record& r) {
        r.lines[0] = "Ann Smith";
        r.lines[1] = "1 High Street";
        r.lines[2] = "Leeds";
        r.postalCode = "LS1 4AB";
        r.email = "ann@example.org";
        r.validFrom = 20240101;
        r.addressType = 1;
    });
    // The direction is switched in the second pass and not switched back, so the left-to-right
    // pictures have to come first.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 11);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-global" + suffix)).string()));
        auto* global = frame_->UserPages().ViewAs<UserGlobalInfo>("UserGlobalInfo");
        ASSERT_NE(global, nullptr);
        global->ShowScreen(1);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-global-notes" + suffix)).string()));
        // Returns to the first screen; otherwise the second pass would save the notes screen under
        // the name patron-global.
        global->ShowScreen(0);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 12);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-local" + suffix)).string()));
        auto* local = frame_->UserPages().ViewAs<UserLocalExpand>("UserLocalExpand");
        ASSERT_NE(local, nullptr);
        local->ShowScreen(2);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-local-privileges" + suffix)).string()));
        // Goes back for the same reason: the next pass takes patron-local without choosing a
        // screen first.
        local->ShowScreen(0);
        int status = -1;
        // Built anew in each pass, so that the dialog is created after the language has been
        // switched.
        PatronLetterDlg letters(frame_.get(), "P0001", status);
        script_->OnDialog([&](win::Dialog& d) {
            // The picture is taken inside the handler, while the dialog is on the screen; after
            // DoModal there would be no window left to save.
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-letters" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        letters.DoModal();
        PictureBrowse picture(frame_.get());
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-picture" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        picture.DoModal();
        script_->OnDialog([&](win::Dialog& d) {
            // The fields are filled in here, so that the picture shows a form in use. The dialog
            // is then cancelled and nothing is registered.
            d.SetItemText(PatronRegDlg::kName, "Smith, Ann");
            d.SetItemText(PatronRegDlg::kSubLibrary, "MAIN");
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-registration" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        RunPatronRegDlg(frame_.get(), "LIB01", nullptr, nullptr, nullptr);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 13);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-addresses" + suffix)).string()));
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 14);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-ids" + suffix)).string()));
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 7);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-proxies" + suffix)).string()));
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 18);
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-summary" + suffix)).string()));
        // RunUserProfile opens its dialog itself, so the handler has to be in place before that
        // call.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-profiles" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        RunUserProfile(frame_.get(), " ");
        int profileStatus = 0;
        ProfileForm profile(frame_.get(), ProfileForm::kNewMode, "", profileStatus);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-profile" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        profile.DoModal();
    }
}

}  // namespace

// The patron record pages and dialogs of the circulation client in this process
// against the demo server: a global record changed, a picture replaced and deleted,
// a local record renewed and deleted, a patron registered in one step; each read
// back from the server's database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/InputBars.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/patrons/PatronRegDlg.h"
#include "pelvo/patrons/PictureBrowse.h"
#include "pelvo/patrons/ProfileDialogs.h"
#include "pelvo/patrons/UserAddIDs.h"
#include "pelvo/patrons/UserAddress.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "pelvo/patrons/UserLocalInfo.h"
#include "pelvo/patrons/UserPatronLists.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/PatronRecordServices.h"
#include "demo/DemoPatronPagesFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Works the patron pages as a desk user would: a test enters a patron, opens a tab, fetches its
// page with ViewAs and sends it edits and button commands, then reads the outcome with Stored,
// which opens the database file afresh. The page, the session in GetCirculationContext and the
// stored row are thus checked apart. Dialogs and message boxes are answered by script_, and an
// answer has to be queued before the click or menu command that brings the box up. The patron
// entered stays in the session until another replaces it or ClearPatron is called.
class DemoPatronRecordsTest : public DemoPatronPagesFixture {
  protected:
    // Goes through the patron bar, not straight to the context, so the id is looked up the way the
    // desk does it. The check on patronId shows that the entry was accepted before a page is
    // opened for it.
    void EnterPatron(const std::string& id) {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 10);
        frame_->GetUserBar()->Edit()->SetText(id);
        frame_->OnPatronEntered();
        ASSERT_EQ(GetCirculationContext()->patronId, id);
    }
    // The command goes to the form that owns the button, not to the button. Callers check the
    // database on the next line, so they rely on the command being finished when Send returns.
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // The text is set first and the change announced second, so a handler that reads the control
    // on ValueChanged finds the new text. The form must have a control with this id, as the result
    // of Child is used unchecked.
    static void Type(win::Window& form, int id, const std::string& text) {
        form.Child(id)->SetText(text);
        form.Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
    }
};

TEST_F(DemoPatronRecordsTest, AGlobalRecordChangedIsReadBackAfterARestart) {
    EnterPatron("P0002");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 11);
    auto* page = frame_->UserPages().ViewAs<UserGlobalInfo>("UserGlobalInfo");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Child(UserGlobalInfo::kName)->Text(), "Ben Blocked");
    Type(*page, 6403, "Book fund");
    Type(*page, UserGlobalInfo::kName, "Ben Borrower");
    Click(*page, UserGlobalInfo::kUpdate);
    EXPECT_TRUE(script_->MessageBoxes().empty());

    // The column holds the record without its message header.
    const std::string body = Stored("SELECT body FROM patron_global WHERE patron = ?", {"P0002"});
    requests::C0121Record stored;
    // Unpack expects a whole image, header included, so kHeaderLength blanks stand in for the
    // header. Without them every field would be read that many characters too far along.
    stored.SetImage(std::string(static_cast<std::size_t>(requests::kHeaderLength), ' ') + body);
    stored.Unpack();
    EXPECT_EQ(stored.budget, "Book fund");
    EXPECT_EQ(stored.fullName, "Ben Borrower");
    // The name is kept in the patron table as well as in the global record, and one update has to
    // reach both.
    EXPECT_EQ(Stored("SELECT name FROM patron WHERE id = ?", {"P0002"}), "Ben Borrower");
    // Before the refresh the control would show "Book fund" merely because Type put it there.
    page->RefreshForm();
    EXPECT_EQ(page->Child(6403)->Text(), "Book fund");
}

// A delinquency on the global record is the desk's block; taking it away lifts it. A
// record changed without one keeps a block the patron has for other reasons (P0002's
// fines).
TEST_F(DemoPatronRecordsTest, ADelinquencyBlocksThePatronUntilItIsTakenAway) {
    const auto block = [&](const std::string& id) {
        return Stored("SELECT block_code || '/' || block_text FROM patron WHERE id = ?", {id});
    };
    EnterPatron("P0004");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 11);
    auto* page = frame_->UserPages().ViewAs<UserGlobalInfo>("UserGlobalInfo");
    ASSERT_NE(page, nullptr);
    Type(*page, 6634, "01");
    Type(*page, 6646, "Book returned damaged");
    Click(*page, UserGlobalInfo::kUpdate);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(block("P0004"), "01/Book returned damaged");
    // "00" with an empty text stands for no delinquency. The expected "/" shows that the code
    // column ends up empty and does not hold "00".
    Type(*page, 6634, "00");
    Type(*page, 6646, "");
    Click(*page, UserGlobalInfo::kUpdate);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(block("P0004"), "/");

    GetCirculationContext()->ClearPatron();
    EnterPatron("P0002");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 11);
    page = frame_->UserPages().ViewAs<UserGlobalInfo>("UserGlobalInfo");
    ASSERT_NE(page, nullptr);
    // Only the name is touched here, so the update carries no new delinquency and the block for
    // fines must survive it.
    Type(*page, UserGlobalInfo::kName, "Ben Borrower");
    Click(*page, UserGlobalInfo::kUpdate);
    EXPECT_EQ(block("P0002"), "02/Unpaid fines over the limit");
}

// Patron › New patron… registers the patron typed; the same id again is refused with the
// server's reason and nothing is stored twice.
TEST_F(DemoPatronRecordsTest, ANewPatronIsRegisteredAndATakenIdRefused) {
    // Queues the answers for the registration dialog, then sends the menu command that opens it.
    // The id and barcode are captured by value, so the queued script holds its own copies.
    const auto registerAs = [&](const std::string& id, const std::string& barcode) {
        script_->OnDialog([&, id, barcode](win::Dialog& d) {
            d.SetItemText(6453, id);
            d.SetItemText(6451, barcode);
            d.SetItemText(6432, "Eve Newcomer");
            Click(d, win::cmd::Ok);
            // When Ok does not end the dialog, as with a refused id, it is cancelled here so that
            // the modal call can return. After a successful registration it has ended already and
            // is left alone.
            if (!d.IsEnded())
                d.EndDialog(win::cmd::Cancel);
        });
        frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::NewUser, 0), 0);
    };
    registerAs("P0005", "PB0005");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(Stored("SELECT name || '/' || barcode || '/' || status FROM patron WHERE id = ?", {"P0005"}),
              "Eve Newcomer/PB0005/01");
    // Registration makes the new patron the current one without a pass through the patron bar.
    EXPECT_EQ(GetCirculationContext()->patronId, "P0005");
    // The barcode is a fresh one, so the refusal can only come from the id.
    registerAs("P0005", "PB0009");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("exists already"), std::string::npos)
        << script_->MessageBoxes()[0].text;
    // Matching on either value also catches a second row stored under the new barcode alone; that
    // would make the count 2.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM patron WHERE id = 'P0005' OR barcode = 'PB0009'", {}), "1");
}

TEST_F(DemoPatronRecordsTest, APictureIsReplacedThenDeleted) {
    EnterPatron("P0001");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 11);
    auto* page = frame_->UserPages().ViewAs<UserGlobalInfo>("UserGlobalInfo");
    ASSERT_NE(page, nullptr);
    const std::filesystem::path picture = dir_.path() / "ada.bmp";
    const unsigned char bmp[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                                   0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0b,
                                   0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog is asked to load it.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    script_->OnDialog([&](win::Dialog& d) {
        // The chooser opens inside the Browse click, so its answer is queued first, while the
        // picture dialog is already running.
        script_->AnswerFileChooser(picture.string());
        Click(d, PictureBrowse::kBrowse);
        Click(d, win::cmd::Ok);
    });
    Click(*page, UserGlobalInfo::kUpdatePicture);
    const std::string file = Stored("SELECT file FROM patron_picture WHERE patron = ?", {"P0001"});
    EXPECT_EQ(GetCirculationContext()->pictureFile, file);
    // The stored name is relative to the server's file folder; the row and the file must both
    // exist.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(FileFolderOf(DatabasePath())) / file)) << file;
    EXPECT_EQ(Stored("SELECT type FROM patron_picture WHERE patron = ?", {"P0001"}), "bmp");

    // The script clicks Delete alone, with no Ok after it, and the row must be gone all the same.
    script_->OnDialog([&](win::Dialog& d) { Click(d, PictureBrowse::kDeleteButton); });
    Click(*page, UserGlobalInfo::kUpdatePicture);
    EXPECT_EQ(Stored("SELECT file FROM patron_picture WHERE patron = ?", {"P0001"}), "<none>");
    EXPECT_EQ(GetCirculationContext()->pictureFile, "");
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(DemoPatronRecordsTest, ALocalRecordIsRenewedThenDeleted) {
    EnterPatron("P0001");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 12);
    auto* list = frame_->UserPages().ViewAs<UserLocalInfo>("UserLocalInfo");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 2);
    EXPECT_EQ(list->Selected().libraryCode, "MAIN");
    // Accepts the renewal dialog as it opens. The expiry checked below, 20281231, is therefore the
    // one the program offers, not one typed here.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Ok); });
    Click(*list, UserLocalInfo::kRenew);
    EXPECT_EQ(Stored("SELECT expiry FROM patron_local WHERE patron = ? AND sublibrary = ?", {"P0001", "MAIN"}),
              "20281231");

    script_->AnswerMessageBox(win::cmd::Yes);
    Click(*list, UserLocalInfo::kDelete);
    EXPECT_EQ(Stored("SELECT sublibrary FROM patron_local WHERE patron = ? AND sublibrary = ?", {"P0001", "MAIN"}),
              "<none>");
    EXPECT_EQ(list->List().LineCount(), 1);
    // With MAIN gone the selection moves to the remaining record, which the next Delete acts on.
    EXPECT_EQ(list->Selected().libraryCode, "WEST");
    // West has a loan: the server refuses, the record stays.
    script_->AnswerMessageBox(win::cmd::Yes);
    // Two answers are used in the order queued: Yes to the question, then Ok to the message
    // carrying the refusal.
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(*list, UserLocalInfo::kDelete);
    EXPECT_EQ(list->List().LineCount(), 1);
}

TEST_F(DemoPatronRecordsTest, AFastRegistrationIsFoundAtThePatronBar) {
    // With this setting the same New patron command opens PatronRegDlg, so it must be written
    // before the command is sent.
    WriteProgramSetting("Patron", "FastPatronRegistration", "Y");
    std::string registered;
    script_->OnDialog([&](win::Dialog& d) {
        d.SetItemText(PatronRegDlg::kName, "Eve Newcomer");
        d.SetItemText(PatronRegDlg::kSubLibrary, "WEST");
        Click(d, win::cmd::Ok);
    });
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::NewUser, 0), 0);
    // No id was typed, so the one given at registration is taken from the session.
    registered = GetCirculationContext()->patronId;
    ASSERT_FALSE(registered.empty());
    EXPECT_EQ(Stored("SELECT name FROM patron WHERE id = ?", {registered}), "Eve Newcomer");
    EXPECT_EQ(Stored("SELECT sublibrary FROM patron_local WHERE patron = ?", {registered}), "WEST");
    // The registration left this id in the session. Unless it is cleared, the check in EnterPatron
    // could pass on the old value without the patron being found.
    GetCirculationContext()->ClearPatron();
    EnterPatron(registered);
    EXPECT_NE(GetCirculationContext()->patronDisplay.find("Eve Newcomer"), std::string::npos);
}

TEST_F(DemoPatronRecordsTest, TheProxyPageOfP0004OpensP0001) {
    EnterPatron("P0004");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 7);
    auto* proxies = frame_->UserPages().ViewAs<UserProxy>("UserProxy");
    ASSERT_NE(proxies, nullptr);
    ASSERT_EQ(proxies->List().LineCount(), 1);
    // Follows the proxy line to its patron, which switches the whole session from P0004 to P0001.
    Click(*proxies, UserProxy::kPatron);
    EXPECT_EQ(GetCirculationContext()->patronId, "P0001");
    // Opened after the switch, with no new entry at the patron bar, so the routing page has to
    // follow the session's current patron.
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 9);
    auto* routing = frame_->UserPages().ViewAs<UserRoutList>("UserRoutList");
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing->List().LineCount(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DemoPatronRecordsTest, AnAddressIsChangedAndReadBack) {
    EnterPatron("P0001");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 13);
    auto* list = frame_->UserPages().ViewAs<UserAddress>("UserAddress");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 1);
    // The list and its detail form are two views of the same tab. The address is edited in the
    // detail form without a click in the list, so it relies on the single line being selected
    // already.
    auto* detail = frame_->UserPages().ViewAs<UserAddressExpand>("UserAddressExpand");
    ASSERT_NE(detail, nullptr);
    Type(*detail, 6099, "2 Harbour Road");
    Click(*detail, UserAddressExpand::kUpdate);
    EXPECT_EQ(Stored("SELECT street FROM patron_addresses WHERE patron = ? AND number = 1", {"P0001"}),
              "2 Harbour Road");
    EXPECT_EQ(detail->Child(6099)->Text(), "2 Harbour Road");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DemoPatronRecordsTest, AnAdditionalIdIsAddedAndDeleted) {
    EnterPatron("P0004");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 14);
    auto* list = frame_->UserPages().ViewAs<UserAddIDs>("UserAddIDs");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 2);
    auto* detail = frame_->UserPages().ViewAs<UserAddIDsExpand>("UserAddIDsExpand");
    ASSERT_NE(detail, nullptr);
    // New is pressed on the list, but the fields are filled in and sent from the detail form.
    Click(*list, UserAddIDs::kNew);
    Type(*detail, UserAddIDsExpand::kKeyType, "03");
    Type(*detail, UserAddIDsExpand::kKeyData, "NFC-77");
    Type(*detail, 6223, "AC");
    Click(*detail, UserAddIDsExpand::kUpdate);
    EXPECT_EQ(Stored("SELECT patron FROM patron_identifier WHERE key_type = ? AND key_data = ?", {"03", "NFC-77"}),
              "P0004");
    // The list must have moved to the added key, because the Delete that follows removes whatever
    // is selected. No answer is queued for that Delete: unlike a local record, an additional id
    // goes without a question.
    EXPECT_EQ(list->Key().keyData, "NFC-77");
    Click(*list, UserAddIDs::kDelete);
    EXPECT_EQ(Stored("SELECT patron FROM patron_identifier WHERE key_type = ? AND key_data = ?", {"03", "NFC-77"}),
              "<none>");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DemoPatronRecordsTest, AProfileIsCreated) {
    GetCirculationContext()->connected = true;
    script_->OnDialog([&](win::Dialog& d) {
        // The cast is to a reference, so it throws if the command opens some other dialog.
        auto& profiles = dynamic_cast<UserProfile&>(d);
        EXPECT_EQ(profiles.List().LineCount(), 1);  // STAFF cannot be changed here
        // Queued from within the running list dialog, just before New opens the form on top of it.
        script_->OnDialog([](win::Dialog& form) {
            form.SetItemText(ProfileForm::kProfileId, "TEEN");
            // SetItemText is followed by an explicit edit notification, so the form reacts to the
            // id as it would to typing.
            form.Send(win::msg::Command, win::MakeWParam(ProfileForm::kProfileId, win::notify::EditChange), 0);
            form.SetItemText(7370, "WEST");
            Click(form, win::cmd::Ok);
        });
        Click(d, UserProfile::kNew);
        EXPECT_EQ(profiles.List().LineCount(), 2);
        // Cancel closes only the list. The profile was stored by the form's own Ok, so the row is
        // still found afterwards.
        d.EndDialog(win::cmd::Cancel);
    });
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::UserProfile, 0), 0);
    // The flag was not set in the form: a profile created here is changeable, which is also why
    // the list grew from 1 line to 2.
    EXPECT_EQ(Stored("SELECT changeable FROM patron_profile WHERE id = ?", {"TEEN"}), "Y");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

}  // namespace
}  // namespace vorla::demo::test

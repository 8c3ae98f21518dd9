// The patron registration dialog and its defaults file, and the frame's new-patron
// command with the fast registration.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "PatronFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpandEdit.h"
#include "pelvo/desk/InputBars.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/PatronRegDlg.h"
#include "pelvo/requests/BookingRecords.h"
#include "platform/win/Dialog.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// The scripted server reads status_ at each registration, so one test can run through several
// outcomes. The defaults file lies on the real disk, which is why SetUp removes it.
class PatronRegTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        // The shared instance outlives a single test, so it is dropped to keep what an earlier
        // test loaded out of this one.
        rq::C0151Request::DestroyInstance();
        server_->SetReplyMaker("C0468", "", [this](const std::string& request) {
            C0468Record r;
            r.SetImage(request);
            r.Unpack();
            // The id is filled in even when the status refuses the registration, so a test can see
            // whether the dialog wrongly takes it over.
            r.patronId = "P0100";
            r.header.returnStatus = status_;
            r.header.errorNumber = 9;
            r.header.errorText = "check this";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        path_ = PatronRegDlg::DefaultsPath();
        // An empty path must stop here, before it is used for removing and writing files.
        ASSERT_FALSE(path_.empty());
        std::filesystem::remove(path_);
    }
    // Runs the dialog: `action` works in it, then OK or Cancel.
    int Run(std::function<void(PatronRegDlg&)> action, std::string* id = nullptr) {
        script_->OnDialog([action](win::Dialog& d) {
            auto& dialog = dynamic_cast<PatronRegDlg&>(d);
            action(dialog);
            // The action may already have closed the dialog with OK. Cancel is given only to one
            // still open, so that the script always ends and an accepted result is kept.
            if (!dialog.IsEnded())
                d.EndDialog(win::cmd::Cancel);
        });
        std::string secondId, name;
        return RunPatronRegDlg(frame_.get(), "LIB01", id, &secondId, &name);
    }
    // A defaults file as a former save left it.
    void SaveDefaults(const std::string& subLibrary, const std::string& last) {
        // With "L" the dialog has two name fields, and kName then takes the last name alone. It is
        // set before Run(), because the dialog is laid out when it opens.
        NameFormat("L");
        Run([&](PatronRegDlg& d) {
            // The ids, 7413 and the address in 7420 are filled in to prove that they are left out.
            // The name, the sub-library and the number in 7454 are to be kept.
            d.SetItemText(PatronRegDlg::kId, "P0555");
            d.SetItemText(PatronRegDlg::kSecondId, "BC555");
            d.SetItemText(7413, "pin");
            d.SetItemText(PatronRegDlg::kName, last);
            d.SetItemText(PatronRegDlg::kSubLibrary, subLibrary);
            d.SetItemText(7420, "1 High Street");
            d.SetItemText(7454, "0700 1234");
            // Saving asks for confirmation during the click, so the answer has to be ready
            // beforehand.
            script_->AnswerMessageBox(win::cmd::Yes);
            Click(d, PatronRegDlg::kSaveDefaults);
        });
    }
    std::string FileText() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string path_;
    int status_ = 0;
};

TEST_F(PatronRegTest, SavedDefaultsHoldNoPatronAndNoPassword) {
    SaveDefaults("MAIN", "Smith");
    const std::string image = FileText();
    // The length is fixed: the dialog discards a file of any other size, as the test with 5084 and
    // 5086 bytes shows.
    ASSERT_EQ(image.size(), 5085u);
    EXPECT_EQ(image.substr(38, 10), "**********");
    EXPECT_EQ(image.find("SECRET"), std::string::npos);
    // The whole image is searched, not single fields, so a value that ended up in another place is
    // found too.
    EXPECT_EQ(image.find("P0555"), std::string::npos);
    EXPECT_EQ(image.find("BC555"), std::string::npos);
    EXPECT_EQ(image.find("pin"), std::string::npos);
    EXPECT_EQ(image.find("High Street"), std::string::npos);
    EXPECT_NE(image.find("MAIN"), std::string::npos);
    EXPECT_NE(image.find("0700 1234"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // Only the permission bits are compared: 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PatronRegTest, TheDefaultsComeBackWithoutThePatron) {
    SaveDefaults("MAIN", "Smith");
    NameFormat("L");
    Run([](PatronRegDlg& d) {
        EXPECT_TRUE(d.TwoNameFields());
        EXPECT_EQ(d.ItemText(PatronRegDlg::kSubLibrary), "MAIN");
        EXPECT_EQ(d.ItemText(PatronRegDlg::kName), "Smith");
        EXPECT_EQ(d.ItemText(7454), "0700 1234");
        EXPECT_EQ(d.ItemText(PatronRegDlg::kId), "");
        EXPECT_EQ(d.ItemText(7413), "");
        EXPECT_EQ(d.ItemText(7420), "");
        // The sub-library is the status and type lists' filter.
        EXPECT_EQ(dynamic_cast<AExpandEdit*>(d.Item(PatronRegDlg::kStatus))->Filter(), "MAIN");
        d.SetItemText(PatronRegDlg::kSubLibrary, "WEST");
        // The change is announced by hand, as typing would do it, so that the list filters follow
        // the new sub-library.
        d.Send(win::msg::Command, win::MakeWParam(PatronRegDlg::kSubLibrary, win::notify::EditChange), 0);
        EXPECT_EQ(dynamic_cast<AExpandEdit*>(d.Item(PatronRegDlg::kType))->Filter(), "WEST");
    });
}

TEST_F(PatronRegTest, ADefaultsFileOfAnotherLengthIsRemoved) {
    // One byte less and one byte more than the valid 5085, so that a check for a minimum or
    // maximum alone would not pass.
    for (std::size_t size : {5084u, 5086u}) {
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the dialog reads it.
        std::ofstream(path_, std::ios::binary) << std::string(size, 'X');
        NameFormat("");
        Run([](PatronRegDlg& d) { EXPECT_EQ(d.ItemText(PatronRegDlg::kSubLibrary), ""); });
        EXPECT_FALSE(std::filesystem::exists(path_)) << size;
    }
}

TEST_F(PatronRegTest, RegistrationAnswersByStatus) {
    struct Case {
        int status;
        int result;
    };
    // 0, 96 and 97 count as registered and give 1. With 20 and 12 the dialog stays open until
    // Run() cancels it, which gives 2. Of the five, 0 and 20 bring no message box.
    for (const Case c : {Case{0, 1}, Case{96, 1}, Case{97, 1}, Case{20, 2}, Case{12, 2}}) {
        SCOPED_TRACE(c.status);
        status_ = c.status;
        NameFormat("");
        std::string id;
        // The boxes add up over all cases, so each case compares with the number at its own start.
        const int boxes = static_cast<int>(script_->MessageBoxes().size());
        bool stayed = false;
        if (c.status != 0 && c.status != 20)
            script_->AnswerMessageBox(win::cmd::Ok);
        const int result = Run(
            [&](PatronRegDlg& d) {
                d.SetItemText(PatronRegDlg::kName, "New, Patron");
                Click(d, win::cmd::Ok);
                // Read inside the action, because Run() closes an open dialog right after it.
                stayed = !d.IsEnded();
            },
            &id);
        EXPECT_EQ(result, c.result);
        // The server sent P0100 every time; a refused registration must still leave the caller's
        // id empty.
        EXPECT_EQ(id, c.result == 1 ? "P0100" : "");
        EXPECT_EQ(static_cast<int>(script_->MessageBoxes().size()), boxes + (c.status == 0 || c.status == 20 ? 0 : 1));
        auto sent = SentLast<C0468Record>("C0468");
        EXPECT_EQ(sent->name, "New, Patron");
        EXPECT_EQ(stayed, c.result != 1);
    }
}

TEST_F(PatronRegTest, NewUserWithFastRegistrationRegistersAndLoadsThePatron) {
    WriteProgramSetting("Patron", "FastPatronRegistration", "Y");
    NameFormat("");
    // Loading the patron after the registration is a separate request, so it needs its own reply
    // with the same id.
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronId = "P0100";
        r.displayText = "New, Patron";
    });
    int dialogs = 0;
    script_->OnDialog([&](win::Dialog& d) {
        ++dialogs;
        ASSERT_NE(dynamic_cast<PatronRegDlg*>(&d), nullptr);
        d.SetItemText(PatronRegDlg::kName, "New, Patron");
        Click(d, win::cmd::Ok);
    });
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::NewUser, 0), 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Context().patronId, "P0100");
    // "N": the full patron form instead.
    WriteProgramSetting("Patron", "FastPatronRegistration", "N");
    bool fullForm = false;
    script_->OnDialog([&](win::Dialog& d) {
        // Any dialog other than the fast one is taken as the full form. It is cancelled at once,
        // since only the choice between the two matters here.
        fullForm = dynamic_cast<PatronRegDlg*>(&d) == nullptr;
        d.EndDialog(win::cmd::Cancel);
    });
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::NewUser, 0), 0);
    EXPECT_TRUE(fullForm);
}

TEST_F(PatronRegTest, ADefaultsFileThatCannotBeCreatedIsReportedAsNotOpened) {
    // The defaults folder is taken by a plain file: no file can be created in it.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    const std::filesystem::path aside = folder.string() + ".aside";
    // A folder left from an interrupted run would make the rename below fail.
    std::filesystem::remove_all(aside);
    if (std::filesystem::exists(folder))
        std::filesystem::rename(folder, aside);
    std::ofstream(folder.string(), std::ios::binary) << "x";
    NameFormat("");
    Run([&](PatronRegDlg& d) {
        d.SetItemText(PatronRegDlg::kSubLibrary, "MAIN");
        script_->AnswerMessageBox(win::cmd::Yes);
        // Counted before the click, while both answers are already waiting: one for the question
        // whether to save, one for the error report. That makes the two boxes expected below.
        const std::size_t boxes = script_->MessageBoxes().size();
        script_->AnswerMessageBox(win::cmd::Ok);
        Click(d, PatronRegDlg::kSaveDefaults);
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 2);
        EXPECT_NE(script_->MessageBoxes().back().text.find("Can not open the file"), std::string::npos);
    });
    // The plain file has to go before the folder can take its name back, and later tests use the
    // same path.
    std::filesystem::remove(folder);
    if (std::filesystem::exists(aside))
        std::filesystem::rename(aside, folder);
}

}  // namespace

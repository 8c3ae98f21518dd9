// The patron's global record page in the circulation frame against the stand-in: the
// name layouts, what REPLACE and CORRECT carry, field errors, the picture and the
// letters and mail of the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PatronFixture.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/APictureCtrl.h"
#include "forms/BubbleMsg.h"
#include "forms/CheckLists.h"
#include "pelvo/patrons/PictureBrowse.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "pelvo/requests/PatronListServices.h"
#include "platform/win/Dialog.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServer.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;
using rq::C0121Record;

// Runs the patron page against a scripted C0121 that behaves like a one-record store: GET hands
// out stored_, an accepted REPLACE overwrites it, and the reply is shaped by visible_ and
// error20_. A test sets the name format and these fields, opens the page with Page(), types and
// clicks through the form's messages, then reads with LastSent() what the page packed. The picture
// tests build on the same store and add an upload handler and a scripted picture dialog, whose
// answer must be queued before the click that opens it.
class PatronGlobalTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        // The name format comes through C0151; dropping its instance here keeps an answer from an
        // earlier test in the same process from deciding this test's layout.
        rq::C0151Request::DestroyInstance();
        // The handler captures this and reads the members at reply time, so a test can change
        // stored_, visible_ or error20_ after the page is open and the next request sees it.
        server_->SetReplyMaker("C0121", "", [this](const std::string& request) {
            C0121Record asked;
            asked.SetImage(request);
            asked.Unpack();
            const std::string op = asked.header.subFunction;
            C0121Record r;
            // A change is answered with its own image. It reaches stored_ only as a REPLACE with
            // no error set, so CORRECT or a refused REPLACE leaves the next GET unchanged.
            if (op == "REPLACE" || op == "CORRECT") {
                r.SetImage(request);
                if (op == "REPLACE" && error20_ == 0) {
                    stored_.SetImage(request);
                    stored_.Unpack();
                }
            } else {
                // Tests assign the fields of stored_ directly, so it has to be packed before its
                // image is used, or the reply would carry old bytes.
                stored_.Pack();
                // The first 2255 characters stay as the request sent them and the rest comes from
                // the stored record. Both parts must keep their offsets, since Unpack reads the
                // joined image as one record.
                r.SetImage(request.substr(0, 2255) + stored_.Image().substr(2255));
            }
            r.Unpack();
            r.header.returnStatus = 0;
            // Goes out with each operation's reply. With "N" the page shows a stored verification
            // as "****", with "Y" it shows the text itself.
            r.confirmation = visible_ ? "Y" : "N";
            // GET is exempt, so the page can still load while error20_ is set; a change then fails
            // with status 20 and error20_ as its error number.
            if (op != "GET" && error20_ != 0) {
                r.header.returnStatus = 20;
                r.header.errorNumber = error20_;
                r.header.errorText = "check the name";
            }
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        // The defaults describe a one-field record: fullName is filled, lastName and firstName
        // stay empty. The total, letters flag and delinquency are there to show whether data the
        // staff member did not touch survives a REPLACE.
        stored_.Clear();
        stored_.patronId = "P0001";
        stored_.secondId = "BC1";
        stored_.fullName = "Smith, Ann";
        stored_.verification1 = "secret";
        stored_.illTotal = 5;
        stored_.language = "ENG";
        stored_.sendAllLetters = "Y";
        stored_.delinquencies[1].code = 3;
        stored_.delinquencies[1].note = "late";
    }
    // Showing the tab loads the record, so the name format, stored_ and the context's patron must
    // be set before this call. EXPECT_NE is used because the ASSERT macros return without a value
    // and cannot stand in a function that returns one.
    UserGlobalInfo& Page() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 11);
        auto* view = frame_->UserPages().ViewAs<UserGlobalInfo>("UserGlobalInfo");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Goes through the whole request log and lets later matches overwrite earlier ones, so the
    // last request with this operation wins. Without a match the result is a cleared record, not
    // null; expecting a filled field therefore also proves that the request was sent.
    std::unique_ptr<C0121Record> LastSent(const std::string& op) const {
        auto out = std::make_unique<C0121Record>();
        out->Clear();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0121") {
                C0121Record r;
                r.SetImage(request.request);
                r.Unpack();
                if (r.header.subFunction == op) {
                    out->SetImage(request.request);
                    out->Unpack();
                }
            }
        return out;
    }

    // What GET answers. Tests edit it before a load, and an accepted REPLACE replaces it with what
    // the page sent.
    C0121Record stored_;
    bool visible_ = false;
    // Zero accepts changes; another value refuses them and is returned as the error number.
    int error20_ = 0;
};

TEST_F(PatronGlobalTest, AnEmptyNameFormatShowsOneWideNameField) {
    NameFormat("");
    UserGlobalInfo& page = Page();
    EXPECT_FALSE(page.TwoNameFields());
    EXPECT_EQ(Shown(page, UserGlobalInfo::kName), "Smith, Ann");
    EXPECT_FALSE(page.Child(UserGlobalInfo::kFirstName)->IsVisible());
    // With the first name hidden, the name field takes over its room and ends level with the
    // salutation field.
    EXPECT_EQ(page.Child(UserGlobalInfo::kName)->WindowRect().right,
              page.Child(UserGlobalInfo::kSalutation)->WindowRect().right);
    // Loaded: Update and Cancel wait for a change.
    EXPECT_FALSE(Enabled(page, UserGlobalInfo::kUpdate));
    EXPECT_FALSE(Enabled(page, UserGlobalInfo::kCancel));
    // Control 6403 is the budget field, as the REPLACE below shows. The typing is also the change
    // that enables Update.
    Type(page, 6403, "Library fund");
    EXPECT_TRUE(Enabled(page, UserGlobalInfo::kUpdate));
    Click(page, UserGlobalInfo::kUpdate);
    auto sent = LastSent("REPLACE");
    EXPECT_EQ(sent->patronId, "P0001");
    EXPECT_EQ(sent->fullName, "Smith, Ann");
    // In the one-field layout the name travels in fullName alone.
    EXPECT_EQ(sent->lastName, "");
    EXPECT_EQ(sent->budget, "Library fund");
    // These values were not typed, so they can only come from the loaded record: REPLACE carries
    // the whole record, and a field the page dropped would be wiped on the server.
    EXPECT_EQ(sent->illTotal, 5);
    EXPECT_EQ(sent->delinquencies[1].code, 3);
    EXPECT_EQ(sent->delinquencies[1].note, "late");
    EXPECT_EQ(sent->sendAllLetters, "Y");
    // The stored record leaves exportConsent blank, and the page sends an explicit "N" for it.
    EXPECT_EQ(sent->exportConsent, "N");
    EXPECT_FALSE(Enabled(page, UserGlobalInfo::kUpdate));
}

TEST_F(PatronGlobalTest, AValuedNameFormatShowsLastAndFirstName) {
    NameFormat("L");
    // The default fullName has to go, so that the record holds its name in the two separate fields
    // as this layout expects.
    stored_.fullName.clear();
    stored_.lastName = "Smith";
    stored_.firstName = "Ann";
    UserGlobalInfo& page = Page();
    EXPECT_TRUE(page.TwoNameFields());
    EXPECT_EQ(Shown(page, UserGlobalInfo::kName), "Smith");
    EXPECT_EQ(Shown(page, UserGlobalInfo::kFirstName), "Ann");
    EXPECT_TRUE(page.Child(UserGlobalInfo::kFirstName)->IsVisible());
    EXPECT_EQ(Shown(page, UserGlobalInfo::kNameLabel), "Last name");
    Type(page, UserGlobalInfo::kFirstName, "Anna");
    Click(page, UserGlobalInfo::kUpdate);
    auto sent = LastSent("REPLACE");
    EXPECT_EQ(sent->lastName, "Smith");
    EXPECT_EQ(sent->firstName, "Anna");
    // The two-field layout leaves fullName empty even though both parts are known; it does not
    // join them.
    EXPECT_EQ(sent->fullName, "");
}

TEST_F(PatronGlobalTest, AFailedNameFormatKeepsATwoFieldRecordsNamesAndAsksAgain) {
    // With the format unreadable, the record itself decides: fullName is empty and lastName is
    // filled, so the page takes two fields. One field would show no name and the next Update would
    // lose both parts.
    Status("C0151", "", 12);
    stored_.fullName.clear();
    stored_.lastName = "Smith";
    stored_.firstName = "Ann";
    UserGlobalInfo& page = Page();
    EXPECT_TRUE(page.TwoNameFields());
    Type(page, 6403, "x");
    Click(page, UserGlobalInfo::kUpdate);
    auto sent = LastSent("REPLACE");
    EXPECT_EQ(sent->lastName, "Smith");
    EXPECT_EQ(sent->firstName, "Ann");
    // The library answers at the next load; from then on its layout holds.
    const int asked = CountSent("C0151");
    NameFormat("");
    // The reload has to ask for C0151 again because a failed answer is not kept. The empty format
    // now received outranks the record, which still has separate names, and the page goes to one
    // field.
    page.RefreshForm();
    EXPECT_GT(CountSent("C0151"), asked);
    EXPECT_FALSE(page.TwoNameFields());
}

TEST_F(PatronGlobalTest, MasksBlanksAndLimitsAreReadAsStaffMeantThem) {
    NameFormat("");
    UserGlobalInfo& page = Page();
    // The mask has four characters although "secret" has six, so it does not give away the length.
    // An empty verification stays empty, which lets staff see that none is set.
    EXPECT_EQ(Shown(page, UserGlobalInfo::kVerification1), "****");
    EXPECT_EQ(Shown(page, UserGlobalInfo::kVerification2), "");
    // Blanks at both ends are dropped and the inner tab and space become one space, giving "two
    // words".
    Type(page, UserGlobalInfo::kSecondId, "  two\t words  \t");
    // Number fields are read up to the first character that is no digit, so "12a" gives 12, and an
    // emptied field gives 0.
    Type(page, 6426, "12a");
    Type(page, 6424, "");
    Click(page, UserGlobalInfo::kUpdate);
    auto sent = LastSent("REPLACE");
    EXPECT_EQ(sent->verification1, "secret");
    EXPECT_EQ(sent->verification2, "");
    EXPECT_EQ(sent->secondId, "two words");
    EXPECT_EQ(sent->illTotal, 12);
    EXPECT_EQ(sent->illActive, 0);
    // Typing the mask itself keeps the stored value too; another text replaces it.
    Type(page, UserGlobalInfo::kVerification1, "****");
    Type(page, UserGlobalInfo::kVerification2, "new2");
    Click(page, UserGlobalInfo::kUpdate);
    sent = LastSent("REPLACE");
    // While verifications are masked, "****" means unchanged, so it is not sent as a new value.
    EXPECT_EQ(sent->verification1, "secret");
    EXPECT_EQ(sent->verification2, "new2");
}

TEST_F(PatronGlobalTest, EveryModificationCodeCheckedIsSentAsZZ) {
    NameFormat("");
    UserGlobalInfo& page = Page();
    auto* list = dynamic_cast<AExp_ListCtrl*>(page.Child(UserGlobalInfo::kModification));
    ASSERT_NE(list, nullptr);
    list->ClearRows();
    list->AddRow("A", "Address", "AD");
    list->AddRow("N", "Name", "NM");
    list->Fill();
    // Starts from a known state with nothing checked, whatever Fill() left behind.
    for (int line = 0; line < list->GetItemCount(); ++line) list->SetCheck(line, false);
    list->SetCheck(2, true);
    // SetCheck is done in code, so the typed text supplies the change Update waits for. The second
    // round types a different text for the same reason.
    Type(page, 6403, "x");
    Click(page, UserGlobalInfo::kUpdate);
    EXPECT_EQ(LastSent("REPLACE")->modificationPermissions, "NM");
    list->SetCheck(1, true);
    Type(page, 6403, "y");
    Click(page, UserGlobalInfo::kUpdate);
    // With both codes checked the page sends the single code "ZZ" instead of listing them.
    EXPECT_EQ(LastSent("REPLACE")->modificationPermissions, "ZZ");
}

TEST_F(PatronGlobalTest, TheLastNameLabelFollowsALanguageChange) {
    NameFormat("L");
    UserGlobalInfo& page = Page();
    // Overwriting the label first means the expectation can only pass if the page writes it anew
    // when the language changes.
    page.Child(UserGlobalInfo::kNameLabel)->SetText("something else");
    page.Send(win::msg::LanguageChanged, 0, 'L');
    EXPECT_EQ(Shown(page, UserGlobalInfo::kNameLabel), "Last name");
}

TEST_F(PatronGlobalTest, ShownVerificationsAreSentAsTyped) {
    NameFormat("");
    visible_ = true;
    UserGlobalInfo& page = Page();
    EXPECT_EQ(Shown(page, UserGlobalInfo::kVerification1), "secret");
    // The counterpart to the masked case: here the field shows real text, so four stars are a
    // value like any other and must reach the server.
    Type(page, UserGlobalInfo::kVerification1, "****");
    Click(page, UserGlobalInfo::kUpdate);
    EXPECT_EQ(LastSent("REPLACE")->verification1, "****");
}

TEST_F(PatronGlobalTest, AFieldErrorPutsTheBubbleAtItsPosition) {
    NameFormat("");
    UserGlobalInfo& page = Page();
    // Set after the page has loaded; from here on both REPLACE and CORRECT come back with status
    // 20 and error number 7.
    error20_ = 7;
    Type(page, UserGlobalInfo::kName, "");
    Click(page, UserGlobalInfo::kUpdate);
    ASSERT_NE(page.Bubble(), nullptr);
    EXPECT_TRUE(page.Bubble()->IsVisible());
    // CORRECT with the same answer goes to the same place; it reloads nothing.
    const int gets = static_cast<int>(CountSent("C0463"));
    Click(page, UserGlobalInfo::kRefresh);
    EXPECT_EQ(LastSent("CORRECT")->patronId, "P0001");
    EXPECT_EQ(static_cast<int>(CountSent("C0463")), gets);
}

TEST_F(PatronGlobalTest, WithoutAPatronTheFormIsEmptyAndDisabled) {
    // Must precede Page(), since the page decides on loading whether there is a patron to ask for;
    // with none it sends no C0121 at all.
    Context().patronId.clear();
    UserGlobalInfo& page = Page();
    EXPECT_EQ(CountSent("C0121"), 0);
    EXPECT_EQ(Shown(page, UserGlobalInfo::kName), "");
    EXPECT_FALSE(Enabled(page, UserGlobalInfo::kPrint));
}

TEST_F(PatronGlobalTest, TheCheckShowsOneLineAsAMessageAndMoreInTheList) {
    NameFormat("");
    UserGlobalInfo& page = Page();
    // The count includes the leading "format" line: 1 gives just that line, 3 gives it plus
    // "Blocked 1" and "Blocked 2". The first case ends in a message box, the second in the list
    // dialog.
    for (int lines : {1, 3}) {
        Reply<C0404Record>("", [lines](C0404Record& r) {
            std::vector<std::string> texts{"format"};
            for (int i = 1; i < lines; ++i) texts.push_back("Blocked " + std::to_string(i));
            r.lineCount = static_cast<long>(texts.size());
            r.lines = vorla::test::Entries(texts);
        });
        int lists = 0;
        if (lines == 1) {
            script_->AnswerMessageBox(win::cmd::Ok);
        } else {
            script_->OnDialog([&](win::Dialog& d) {
                ++lists;
                d.EndDialog(win::cmd::Cancel);
            });
        }
        // The log of message boxes runs on through both passes, so the check compares growth and
        // not the total.
        const std::size_t boxes = script_->MessageBoxes().size();
        Click(page, UserGlobalInfo::kCheck);
        EXPECT_EQ(lists, lines == 1 ? 0 : 1);
        EXPECT_EQ(script_->MessageBoxes().size(), boxes + (lines == 1 ? 1 : 0));
    }
}

// --- Picture ---------------------------------------------------------------------------------

class PatronPictureTest : public PatronGlobalTest {
  protected:
    // An upload takes two requests: C0173 names the target file on the server, then C0464 files it
    // under the patron. The C0464 reply returns a reference built from the sent type, so "gif"
    // gives "pictures/P0001.gif", and an empty one for operations other than UPDATE.
    void SetUp() override {
        PatronGlobalTest::SetUp();
        server_->SetRawHandler(files_.Handler());
        Reply<rq::C0173Record>("", [](rq::C0173Record& r) { r.fileName = "up/pic0001"; });
        server_->SetReplyMaker("C0464", "", [](const std::string& request) {
            C0464Record r;
            r.SetImage(request);
            r.Unpack();
            r.pictureReference = r.header.subFunction == "UPDATE" ? "pictures/P0001." + r.pictureType : "";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        NameFormat("");
    }
    // A real picture at `path`: one white pixel as a bitmap.
    static void WritePicture(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        const unsigned char bmp[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                                       0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0b,
                                       0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the dialog reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    // Chooses `path` in the picture dialog and confirms it (or deletes, or cancels).
    void Choose(const std::string& path, int answer) {
        // This only queues the answer; it runs when the dialog opens, after Choose() has returned,
        // which is why path and answer are captured by value.
        script_->OnDialog([path, answer, this](win::Dialog& d) {
            if (answer == PictureBrowse::kChosen) {
                // Has to be queued before the Browse click, which opens the file chooser at once.
                script_->AnswerFileChooser(path);
                Click(d, PictureBrowse::kBrowse);
                Click(d, win::cmd::Ok);
            } else if (answer == PictureBrowse::kDelete) {
                Click(d, PictureBrowse::kDeleteButton);
            } else {
                d.EndDialog(win::cmd::Cancel);
            }
        });
    }
    std::unique_ptr<C0464Record> Sent464() const { return SentLast<C0464Record>("C0464"); }

    vorla::wire::StandInFiles files_;
};

TEST_F(PatronPictureTest, TheTypeComesFromTheFileNameNotItsFolder) {
    UserGlobalInfo& page = Page();
    // The dot is in the folder name and the file has no extension. Searching the whole path for
    // the last dot would yield "2026/portrait" as the type; the page falls back to "gif".
    const std::filesystem::path dotless = dir_.path() / "photos.2026" / "portrait";
    WritePicture(dotless);
    Choose(dotless.string(), PictureBrowse::kChosen);
    Click(page, UserGlobalInfo::kUpdatePicture);
    auto sent = Sent464();
    EXPECT_EQ(sent->header.subFunction, "UPDATE");
    EXPECT_EQ(sent->fileName, "up/pic0001");
    EXPECT_EQ(sent->pictureType, "gif");
    EXPECT_FALSE(files_.Uploaded("up/pic0001").empty());
    EXPECT_EQ(Context().pictureFile, "pictures/P0001.gif");

    const std::filesystem::path jpeg = dir_.path() / "ann smith.jpeg";
    WritePicture(jpeg);
    Choose(jpeg.string(), PictureBrowse::kChosen);
    Click(page, UserGlobalInfo::kUpdatePicture);
    // The extension is passed on as written, not shortened to "jpg".
    EXPECT_EQ(Sent464()->pictureType, "jpeg");
}

TEST_F(PatronPictureTest, DeleteNamesOnlyThisFormsUploadForTheSamePatron) {
    UserGlobalInfo& page = Page();
    Choose("", PictureBrowse::kDelete);
    Click(page, UserGlobalInfo::kUpdatePicture);
    EXPECT_EQ(Sent464()->header.subFunction, "DELETE");
    // Nothing was uploaded from this form yet, so DELETE names no file. After an upload it names
    // "up/pic0001".
    EXPECT_EQ(Sent464()->fileName, "");

    const std::filesystem::path picture = dir_.path() / "p.gif";
    WritePicture(picture);
    Choose(picture.string(), PictureBrowse::kChosen);
    Click(page, UserGlobalInfo::kUpdatePicture);
    Choose("", PictureBrowse::kDelete);
    Click(page, UserGlobalInfo::kUpdatePicture);
    EXPECT_EQ(Sent464()->fileName, "up/pic0001");

    // Another patron: the upload was not theirs.
    Context().patronId = "P0002";
    // The record changes along with the context, so the reloaded page really holds P0002 and must
    // forget the upload made for P0001.
    stored_.patronId = "P0002";
    page.RefreshForm();
    Choose("", PictureBrowse::kDelete);
    Click(page, UserGlobalInfo::kUpdatePicture);
    EXPECT_EQ(Sent464()->patronId, "P0002");
    EXPECT_EQ(Sent464()->fileName, "");
}

TEST_F(PatronPictureTest, AFailingStepKeepsTheOldReference) {
    UserGlobalInfo& page = Page();
    Context().pictureFile = "pictures/old.gif";
    const std::filesystem::path picture = dir_.path() / "p.gif";
    WritePicture(picture);
    // Replaces the C0173 reply from SetUp with a failure, so the upload has no target name. The
    // page must stop there: no C0464 goes out and the context keeps its reference.
    Status("C0173", "", 12);
    Choose(picture.string(), PictureBrowse::kChosen);
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(page, UserGlobalInfo::kUpdatePicture);
    EXPECT_EQ(CountSent("C0464"), 0);
    EXPECT_EQ(Context().pictureFile, "pictures/old.gif");
}

TEST_F(PatronPictureTest, TheSecondScreenDisablesUpdatePicture) {
    UserGlobalInfo& page = Page();
    EXPECT_TRUE(Enabled(page, UserGlobalInfo::kUpdatePicture));
    page.ScreenTabs()->SelectTab(1);
    EXPECT_FALSE(Enabled(page, UserGlobalInfo::kUpdatePicture));
    // Going back to the first screen must enable the button again, so the state follows the tab
    // and is not switched off for good.
    page.ScreenTabs()->SelectTab(0);
    EXPECT_TRUE(Enabled(page, UserGlobalInfo::kUpdatePicture));
}

TEST_F(PatronGlobalTest, TheScreensGrowWithThePaneAndTheButtonsFollowItsRightEdge) {
    UserGlobalInfo& page = Page();
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = page.Resizer().FindEntry(*page.Child(id));
        // No anchor combination is -1, so a control missing from the resizer fails the comparison
        // instead of passing unnoticed.
        return e != nullptr ? e->anchor : -1;
    };
    // Anchored on four sides, the tabs stretch with the pane. The buttons hold to right and top
    // and so move without growing, while the fields hold to left and top and stay put.
    EXPECT_EQ(anchorOf(UserGlobalInfo::kTabs), anchor::Left | anchor::Right | anchor::Top | anchor::Bottom);
    for (int id : {UserGlobalInfo::kUpdate, UserGlobalInfo::kRefresh, UserGlobalInfo::kPrint, UserGlobalInfo::kCheck,
                   UserGlobalInfo::kUpdatePicture, UserGlobalInfo::kCancel})
        EXPECT_EQ(anchorOf(id), anchor::Right | anchor::Top) << id;
    for (int id :
         {UserGlobalInfo::kName, UserGlobalInfo::kGender, UserGlobalInfo::kPicture, UserGlobalInfo::kMail, 6390, 6375})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
}


}  // namespace

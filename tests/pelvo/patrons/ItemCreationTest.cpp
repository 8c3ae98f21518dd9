// The new-item dialog in the circulation frame against the stand-in: the library choice,
// the rows of the server's form, field errors, the confirmation, the created item's tag,
// the saved defaults files and the desk's new-item and course-defaults commands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PatronFixture.h"
#include "core/LanguageList.h"
#include "forms/AScreenDialog.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/InputBars.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "pelvo/requests/ItemRecords.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace fs = std::filesystem;
using vorla::test::Entries;
using vorla::test::ScriptedReply;

// Runs the new-item dialog against a scripted C0402 service and checks the rows shown, the record
// written, the tag and the defaults files. The replies are built from the request itself: GET adds
// the form, and WRITE either refuses once, while writeError_ is set, or creates document 4711,
// item 10. A test queues the script of the dialog first and, inside it, the confirmation before
// pressing OK, because that press opens it. Defaults files persist within a test, so a file saved
// in one run changes the form of the next.
class ItemCreationTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        // With exactly one linked library the dialog goes straight to the form and no library
        // choice comes first.
        Context().SetLinkedLibraries({"BIB01"});
        ServeForm(3);
        hooks_.rfid = [this](long document, long sequence, int operation) {
            tags_.push_back(std::to_string(document) + "/" + std::to_string(sequence) + " " +
                            std::to_string(operation));
            return 0;
        };
        SetDeskOutputHooks(&hooks_);
    }
    void TearDown() override {
        SetDeskOutputHooks(nullptr);
        PatronFixture::TearDown();
    }

    // The server's form: `rows` document fields (the second hidden), server item values.
    void ServeForm(int rows) {
        // Starting from the request's image returns what the desk sent, apart from the values set
        // below.
        server_->SetReplyMaker("C0402", "GET", [rows](const std::string& request) {
            C0402Record r;
            r.SetImage(request);
            r.Unpack();
            // The count is passed on as given while at most 50 entries are filled, so 99 describes
            // a form that claims more rows than were delivered.
            r.entryCount = rows;
            for (int i = 0; i < rows && i < 50; ++i) {
                DocumentFieldEntry& e = r.entries[static_cast<std::size_t>(i)];
                e.tag = "245";
                e.code = "24" + std::to_string(i);
                // Row index 1 carries "H" and the label "FIXED"; the tests expect it to be hidden
                // and its label to be sent as its value.
                e.indicator1 = i == 1 ? "H" : " ";
                e.indicator2 = "a";
                e.label = i == 1 ? "FIXED" : "Field " + std::to_string(i + 1);
            }
            r.subLibrary = "MAIN";
            r.code2 = "BOOK";
            r.callNumberType = "0";
            r.callNumber = "Shelf 9";
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        server_->SetReplyMaker("C0402", "WRITE", [this](const std::string& request) {
            C0402Record r;
            r.SetImage(request);
            r.Unpack();
            // Refuses one WRITE only: the number is reset below, so the next press of OK succeeds
            // without the test having to change the reply.
            if (writeError_ != 0) {
                r.header.returnStatus = 20;
                r.header.errorNumber = writeError_;
                r.header.errorText = "Barcode in use";
                // A barcode nobody typed shows that the dialog takes the server's value into its
                // edit after an error.
                r.barcode = "SERVER-BC";
                writeError_ = 0;
            } else {
                r.documentNumber = 4711;
                r.itemSequence = 10;
                r.lineCount = 2;
                r.lines = Entries({Line("Result", ""), Line("Document 000004711 created", "")});
            }
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    fs::path TabFile(const char* name) const { return root_ / "pelvo" / "tab" / name; }
    static void Press(win::Dialog& d, int id) { d.SendCommand(id, 0, d.Item(id)); }
    // Asks the frame for a command's state the way a menu does before it is shown: the id goes in,
    // and the frame's update decides on enabled.
    static bool CommandEnabled(win::Window& frame, int id) {
        win::CommandState state;
        state.id = id;
        frame.UpdateCommand(state);
        return state.enabled;
    }
    // Runs the dialog with `inside` and the confirmation answered by `confirm`.
    int Run(std::function<void(CatalogDocDlg&)> inside, int mode = 0, long* document = nullptr,
            std::string* barcode = nullptr) {
        // The cast to a reference throws if some other dialog opens first, so a script cannot go
        // on with the wrong one.
        script_->OnDialog([inside](win::Dialog& d) { inside(dynamic_cast<CatalogDocDlg&>(d)); });
        return RunCatalogDocDlg(frame_.get(), document, barcode, mode);
    }
    // Queues one answer for one confirmation, so it has to be called again before each press of OK
    // that should reach it. The course lines' visibility is read inside the script because the
    // dialog is gone afterwards.
    void ConfirmWith(int answer, bool* courseLayout = nullptr) {
        script_->OnDialog([answer, courseLayout](win::Dialog& d) {
            if (courseLayout != nullptr)
                *courseLayout = d.Item(ItemFormConfirmDlg::kCourseLines)->IsVisible();
            d.EndDialog(answer);
        });
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> tags_;
    // Error number for the next WRITE, with 0 letting it succeed. The reply maker reads it at each
    // request, so a test may set it after SetUp.
    int writeError_ = 0;
};

// No library gives one message and no dialog, one library opens the form, and two ask for the
// choice first; cancelling that choice sends no C0402. Each way ends with 2.
TEST_F(ItemCreationTest, TheBibliographicLibraryComesFromTheContext) {
    struct Case {
        std::vector<std::string> libraries;
        int dialogs;  // run before the answer
        int forms;    // C0402 calls
        int boxes;
    };
    for (const Case& c : {Case{{}, 0, 0, 1}, Case{{"BIB01"}, 1, 2, 0}, Case{{"BIB01", "BIB02"}, 1, 0, 0}}) {
        // All cases run on the same frame and server, so the counts are compared as differences.
        const int sentBefore = CountSent("C0402");
        const int dialogsBefore = script_->DialogsRun();
        const std::size_t boxesBefore = script_->MessageBoxes().size();
        Context().SetLinkedLibraries(c.libraries);
        // The first dialog shown is cancelled: the choice of library, or the form itself.
        script_->OnDialog([](win::Dialog& d) {
            // The form is left through its Cancel button, so its own handling runs and sends
            // DELETE; the library choice is simply ended.
            if (dynamic_cast<CatalogDocDlg*>(&d) != nullptr)
                Press(d, win::cmd::Cancel);
            else
                d.EndDialog(win::cmd::Cancel);
        });
        EXPECT_EQ(RunCatalogDocDlg(frame_.get(), nullptr, nullptr, 0), 2);
        EXPECT_EQ(script_->DialogsRun() - dialogsBefore, c.dialogs) << c.libraries.size();
        // The two calls with one library are the GET that fills the form and the DELETE sent by
        // Cancel.
        EXPECT_EQ(CountSent("C0402") - sentBefore, c.forms) << c.libraries.size();
        EXPECT_EQ(script_->MessageBoxes().size() - boxesBefore, static_cast<std::size_t>(c.boxes));
        if (c.forms > 0) {
            EXPECT_EQ(SentLast<C0402Record>("C0402")->libraryKey, "BIB01");
            // Cancel sends DELETE although nothing was written.
            EXPECT_EQ(SentLast<C0402Record>("C0402")->header.subFunction, "DELETE");
        }
    }
}

// Counts of 12 and 99 are both cut to ten rows, and a count of 0 still gives a form that can be
// written.
TEST_F(ItemCreationTest, TheFormShowsAtMostTenRowsAndAHiddenRowSendsItsLabel) {
    struct Case {
        int rows;
        int shown;
    };
    for (const Case& c : {Case{3, 3}, Case{12, 10}, Case{0, 0}, Case{99, 10}}) {
        ServeForm(c.rows);
        Run([&](CatalogDocDlg& d) {
            EXPECT_EQ(d.RowCount(), c.shown);
            for (int i = 0; i < CatalogDocDlg::kRows; ++i) {
                // With 3 rows, indices 0 and 2 are visible, 1 is hidden by its "H", and 3 to 9 are
                // unused.
                const bool visible = i < c.shown && i != 1;
                EXPECT_EQ(d.Item(CatalogDocDlg::kValues[std::size_t(i)])->IsVisible(), visible)
                    << c.rows << " " << i;
                EXPECT_EQ(d.Item(CatalogDocDlg::kLabels[std::size_t(i)])->IsVisible(), visible)
                    << c.rows << " " << i;
            }
            if (c.shown > 0) {
                EXPECT_EQ(d.Item(CatalogDocDlg::kLabels[0])->Text(), "Field 1");
                EXPECT_EQ(d.Item(CatalogDocDlg::kCodes[0])->Text(), "240");
                d.Item(CatalogDocDlg::kValues[0])->SetText("A title");
                // A hidden row still has an edit that can hold text. What is put there must not be
                // sent: the row's value goes out as "FIXED".
                d.Item(CatalogDocDlg::kValues[1])->SetText("typed into a hidden row");
            }
            ConfirmWith(win::cmd::Ok);
            Press(d, win::cmd::Ok);
        });
        auto sent = SentLast<C0402Record>("C0402");
        // Stops here if the last request is not the WRITE, because the entries checked below would
        // then belong to another call.
        ASSERT_EQ(sent->header.subFunction, "WRITE");
        if (c.shown > 0) {
            EXPECT_EQ(sent->entries[0].value, "A title");
            EXPECT_EQ(sent->entries[1].value, "FIXED");
        }
        // Entries beyond the tenth go back as the server sent them.
        EXPECT_EQ(sent->entries[10].value, "");
    }
}

TEST_F(ItemCreationTest, AFieldErrorStaysOpenAndAConfirmedItemIsTaggedAndHandedBack) {
    // Arms one refusal. The first press of OK therefore ends before a confirmation opens, while
    // the second and third each reach one.
    writeError_ = 14;
    long document = 0;
    std::string barcode;
    const int result = Run(
        [&](CatalogDocDlg& d) {
            d.Item(CatalogDocDlg::kBarcode)->SetText("B-NEW");
            Press(d, win::cmd::Ok);
            // Still open on the item screen, the barcode as the server has it.
            EXPECT_EQ(d.Item(CatalogDocDlg::kStatusLine)->Text(), "Barcode in use");
            EXPECT_EQ(d.CurrentScreen(), 1);
            EXPECT_EQ(d.Item(CatalogDocDlg::kBarcode)->Text(), "SERVER-BC");
            EXPECT_TRUE(tags_.empty());
            // A cancelled confirmation keeps the dialog open and tags nothing.
            d.Item(CatalogDocDlg::kBarcode)->SetText("B-NEW");
            ConfirmWith(win::cmd::Cancel);
            Press(d, win::cmd::Ok);
            EXPECT_TRUE(tags_.empty());
            ConfirmWith(win::cmd::Ok);
            Press(d, win::cmd::Ok);
        },
        0, &document, &barcode);
    // The reply to the accepted WRITE leaves the barcode as sent, so the caller gets the typed
    // "B-NEW" and not the "SERVER-BC" of the earlier refusal.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(document, 4711);
    EXPECT_EQ(barcode, "B-NEW");
    EXPECT_EQ(tags_, (std::vector<std::string>{"4711/10 3"}));
    // The form's open date is today's, the server's item values kept.
    auto sent = SentLast<C0402Record>("C0402");
    EXPECT_EQ(sent->subLibrary, "MAIN");
    EXPECT_EQ(sent->callNumber, "Shelf 9");
    EXPECT_EQ(sent->barcode, "B-NEW");
}

TEST_F(ItemCreationTest, TheNewItemCommandEntersTheBarcodeIntoTheItemBar) {
    // The item bar looks an item up by its barcode with this service; the reply describes the item
    // that WRITE has just created, document 4711.
    Reply<C0461Record>("BY-BARCODE", [](C0461Record& r) {
        r.barcode = "B-NEW";
        r.documentNumber = 4711;
        r.itemSequence = 10;
        r.loanStatus = "N";
        r.displayText = "A title / B-NEW";
    });
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(CatalogDocDlg::kBarcode)->SetText("B-NEW");
        ConfirmWith(win::cmd::Ok);
        Press(d, win::cmd::Ok);
    });
    // One call does it all: it runs the dialog, switches to the item tab, puts the new barcode
    // into the bar and loads the item.
    frame_->OnDeskCommand(pelvocmd::CatalogItem);
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), PelvoMainFrame::kItemTab);
    ASSERT_NE(frame_->GetItemBar(), nullptr);
    EXPECT_EQ(frame_->ReadItemBar(), "B-NEW");
    EXPECT_EQ(SentLast<C0461Record>("C0461")->barcode, "B-NEW");
    EXPECT_EQ(Context().documentNumber, 4711);
    // The item tab opens on its item list.
    EXPECT_EQ(frame_->Tree(PelvoMainFrame::kItemTab)->GetSelectedId(), 0);
}

TEST_F(ItemCreationTest, ACancelledNewItemPutsTheFocusIntoTheItemBar) {
    // Starting on another tab makes the check meaningful: the item bar can only have the focus if
    // the command switches to its tab even after Cancel.
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, -1);
    script_->OnDialog([&](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    frame_->OnDeskCommand(pelvocmd::CatalogItem);
    ASSERT_NE(frame_->GetItemBar(), nullptr);
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    EXPECT_EQ(CountSent("C0461"), 0);
}

TEST_F(ItemCreationTest, SavedDefaultsAreWholeImagesWithoutThePasswordOrTheReply) {
    Run([&](CatalogDocDlg& d) {
        d.Item(CatalogDocDlg::kSubLibrary)->SetText("WEST");
        d.Item(CatalogDocDlg::kDescription)->SetText("Large print");
        // The save is asked about first. After No there must be no file at all, which is checked
        // before the same button is pressed again with Yes.
        script_->AnswerMessageBox(win::cmd::No);
        Press(d, CatalogDocDlg::kSaveDefaults);
        EXPECT_FALSE(fs::exists(TabFile("itemdef.dmp")));
        script_->AnswerMessageBox(win::cmd::Yes);
        Press(d, CatalogDocDlg::kSaveDefaults);
        d.EndDialog(win::cmd::Cancel);
    });
    const fs::path saved = TabFile("itemdef.dmp");
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(fs::file_size(saved), static_cast<std::uintmax_t>(C0402Record::kWireLength));
    struct stat info {};
    ASSERT_EQ(::stat(saved.c_str(), &info), 0);
    // The file is a whole request image, header included, so only its owner may read or write it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(saved, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), {});
    // Reading the file back through the record shows that it is a complete image: the edited
    // values are in it, the password is masked and no reply lines are counted.
    C0402Record read;
    read.SetImage(image);
    read.Unpack();
    EXPECT_EQ(read.header.staffPassword, "**********");
    EXPECT_EQ(read.subLibrary, "WEST");
    EXPECT_EQ(read.lineCount, 0);

    // The next form starts from the saved values; a setting's location type empties the location.
    WriteCommon("vorlacom.ini", "[Main]\nVersion=20.1\n[ItemForm]\nCallNoType1=8\n");
    Run([&](CatalogDocDlg& d) {
        EXPECT_EQ(d.Item(CatalogDocDlg::kSubLibrary)->Text(), "WEST");
        EXPECT_EQ(d.Item(CatalogDocDlg::kDescription)->Text(), "Large print");
        EXPECT_EQ(d.Item(CatalogDocDlg::kMaterial)->Text(), "BOOK");
        // The served form has type "0" and the location "Shelf 9". The setting's 8 replaces the
        // type, and the location does not survive the switch.
        EXPECT_EQ(d.Item(CatalogDocDlg::kLocationType)->Text(), "8");
        EXPECT_EQ(d.Item(CatalogDocDlg::kLocation)->Text(), "");
        d.EndDialog(win::cmd::Cancel);
    });
}

TEST_F(ItemCreationTest, ADefaultsFileOfAnotherLengthIsDeletedAndAFailedWriteKeepsTheOld) {
    fs::create_directories(TabFile("itemdef.dmp").parent_path());
    // One byte short of a full record. Such a file is not used, so the form shows the server's
    // "MAIN" instead, and opening the form removes the file.
    std::ofstream(TabFile("itemdef.dmp"), std::ios::binary) << std::string(C0402Record::kWireLength - 1, ' ');
    Run([&](CatalogDocDlg& d) {
        EXPECT_EQ(d.Item(CatalogDocDlg::kSubLibrary)->Text(), "MAIN");
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_FALSE(fs::exists(TabFile("itemdef.dmp")));
    // A place that cannot take the file: the message names it, and what was there stays.
    fs::create_directories(TabFile("itemdef.dmp") / "kept");
    Run([&](CatalogDocDlg& d) {
        // The answers are used in order: Yes for the question whether to save, OK for the message
        // about the failure.
        script_->AnswerMessageBox(win::cmd::Yes);
        script_->AnswerMessageBox(win::cmd::Ok);
        Press(d, CatalogDocDlg::kSaveDefaults);
        d.EndDialog(win::cmd::Cancel);
    });
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("itemdef.dmp"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(TabFile("itemdef.dmp") / "kept"));
}

TEST_F(ItemCreationTest, ADefaultsFileThatCannotBeCreatedIsReportedAsNotOpened) {
    // The defaults folder is taken by a plain file: no file can be created in it.
    const fs::path folder = TabFile("itemdef.dmp").parent_path();
    const fs::path aside = folder.string() + ".aside";
    // An aside folder left by an interrupted run would block the rename below, since a directory
    // cannot be renamed onto one that has content.
    fs::remove_all(aside);
    // The folder need not exist yet. It is moved instead of deleted, so that its files can be put
    // back at the end.
    if (fs::exists(folder))
        fs::rename(folder, aside);
    std::ofstream(folder.string(), std::ios::binary) << "x";
    Run([&](CatalogDocDlg& d) {
        script_->AnswerMessageBox(win::cmd::Yes);
        script_->AnswerMessageBox(win::cmd::Ok);
        Press(d, CatalogDocDlg::kSaveDefaults);
        d.EndDialog(win::cmd::Cancel);
    });
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("Can not open the file"), std::string::npos)
        << script_->MessageBoxes().back().text;
    // The plain file has to go first, as a directory cannot be renamed onto a file.
    fs::remove(folder);
    if (fs::exists(aside))
        fs::rename(aside, folder);
}

// Course mode uses the sub-functions ending in "-CRS" and saves to crsdocdef.dmp, while
// coursedef.dmp belongs to the course form. Length tells a foreign file from an older
// course-document file: 2948 bytes is left alone, a file of the full record length is taken over
// and moved.
TEST_F(ItemCreationTest, CourseModeKeepsItsDefaultsApartFromTheCourseForm) {
    server_->SetReplyMaker("C0402", "WRITE-CRS", [](const std::string& request) {
        C0402Record r;
        r.SetImage(request);
        r.Unpack();
        // The document number is set to 0 next to this 900, so the number handed back to the
        // caller can only come from firstNumber.
        r.firstNumber = 900;
        r.documentNumber = 0;
        r.libraryKey = "CRS01";
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    });
    Reply<C0402Record>("GET-CRS", [](C0402Record& r) { r.subLibrary = "MAIN"; });
    fs::create_directories(TabFile("x").parent_path());
    // The course form's own 2948-byte file stays and is not used.
    std::ofstream(TabFile("coursedef.dmp"), std::ios::binary) << std::string(2948, 'X');
    std::array<std::string, 4> notes;
    long first = 0;
    bool courseLayout = false;
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<CatalogDocDlg&>(dialog);
        EXPECT_EQ(d.ScreenCount(), 3);
        EXPECT_EQ(d.Item(CatalogDocDlg::kSubLibrary)->Text(), "MAIN");
        d.Item(CatalogDocDlg::kNotes[0])->SetText("Week 3");
        d.Item(CatalogDocDlg::kSubLibrary)->SetText("EAST");
        script_->AnswerMessageBox(win::cmd::Yes);
        Press(d, CatalogDocDlg::kSaveDefaults);
        ConfirmWith(win::cmd::Ok, &courseLayout);
        Press(d, win::cmd::Ok);
    });
    EXPECT_EQ(RunCatalogDocDlg(frame_.get(), &first, nullptr, 1, &notes), 1);
    EXPECT_EQ(first, 900);
    EXPECT_EQ(notes[0], "Week 3");
    EXPECT_TRUE(courseLayout);
    // A course document is written without a bibliographic library, unlike an item, whose request
    // names "BIB01".
    EXPECT_EQ(SentLast<C0402Record>("C0402")->libraryKey, "");
    EXPECT_EQ(fs::file_size(TabFile("coursedef.dmp")), 2948u);
    EXPECT_EQ(fs::file_size(TabFile("crsdocdef.dmp")), static_cast<std::uintmax_t>(C0402Record::kWireLength));

    // An older course-document file under the course form's name moves to its own name.
    fs::remove(TabFile("crsdocdef.dmp"));
    fs::copy_file(TabFile("coursedef.dmp"), TabFile("keep.dmp"));
    fs::remove(TabFile("coursedef.dmp"));
    // Clearing and packing gives an image of the full record length, which is what makes the file
    // count as course-document defaults.
    C0402Record legacy;
    legacy.Clear();
    legacy.subLibrary = "OLD";
    legacy.Pack();
    std::ofstream(TabFile("coursedef.dmp"), std::ios::binary) << legacy.Image();
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Item(CatalogDocDlg::kSubLibrary)->Text(), "OLD");
        Press(d, win::cmd::Cancel);
    });
    RunCatalogDocDlg(frame_.get(), nullptr, nullptr, 1, nullptr);
    EXPECT_FALSE(fs::exists(TabFile("coursedef.dmp")));
    EXPECT_TRUE(fs::exists(TabFile("crsdocdef.dmp")));
    EXPECT_EQ(SentLast<C0402Record>("C0402")->header.subFunction, "DELETE-CRS");
}

// The course screen's "Part" edit holds the record's part (at 3164) and "Issue" its issue
// (at 3134), both as shown and as sent.
TEST_F(ItemCreationTest, TheCourseScreenShowsAndSendsPartAndIssueInTheirOwnFields) {
    // The two fields are neighbours of 30 characters each, index 3 at 3134 and index 4 at 3164, so
    // a mix-up would be easy to miss without different texts in both.
    Reply<C0402Record>("GET-CRS", [](C0402Record& r) {
        r.texts30[3] = "Issue 7";
        r.texts30[4] = "Part B";
    });
    Reply<C0402Record>("WRITE-CRS", [](C0402Record& r) { r.firstNumber = 901; });
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<CatalogDocDlg&>(dialog);
        EXPECT_EQ(d.Item(6569)->Text(), "Part B");
        EXPECT_EQ(d.Item(6567)->Text(), "Issue 7");
        d.Item(6569)->SetText("Part C");
        d.Item(6567)->SetText("Issue 8");
        ConfirmWith(win::cmd::Ok);
        Press(d, win::cmd::Ok);
    });
    long first = 0;
    std::array<std::string, 4> notes;
    EXPECT_EQ(RunCatalogDocDlg(frame_.get(), &first, nullptr, 1, &notes), 1);
    // The raw image is checked instead of an unpacked record, because packing and unpacking with
    // the same wrong offsets would cancel out.
    const std::string& image = server_->Requests().back().request;
    ASSERT_EQ(server_->Requests().back().subFunction, "WRITE-CRS");
    ASSERT_GE(image.size(), 3194u);
    // "Issue 8" has 7 characters and is padded with 23 blanks to 30; "Part C" has 6 and takes 24.
    EXPECT_EQ(image.substr(3134, 30), "Issue 8" + std::string(23, ' '));
    EXPECT_EQ(image.substr(3164, 30), "Part C" + std::string(24, ' '));
}

TEST_F(ItemCreationTest, DeletingCourseDefaultsTakesBothFiles) {
    fs::create_directories(TabFile("x").parent_path());
    struct Case {
        bool form, documents;
    };
    // Either file alone is enough to enable the command, and one run removes whatever is there
    // without asking. With both gone the command is disabled again.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        if (c.form)
            std::ofstream(TabFile("coursedef.dmp")) << "form";
        if (c.documents)
            std::ofstream(TabFile("crsdocdef.dmp")) << "documents";
        EXPECT_TRUE(CommandEnabled(*frame_, pelvocmd::DelCourseDefaults));
        frame_->OnDeskCommand(pelvocmd::DelCourseDefaults);
        EXPECT_FALSE(fs::exists(TabFile("coursedef.dmp")));
        EXPECT_FALSE(fs::exists(TabFile("crsdocdef.dmp")));
        EXPECT_FALSE(CommandEnabled(*frame_, pelvocmd::DelCourseDefaults));
    }
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The dialog's screens and its confirmation in both reading directions
// (VORLA_PELVO_SNAPSHOTS names the folder).
TEST_F(ItemCreationTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const fs::path out = dir != nullptr ? fs::path(dir) : dir_.path();
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
            // The language change connects the library again, with the server's libraries.
            Context().SetLinkedLibraries({"BIB01"});
        }
        for (int mode : {0, 1}) {
            script_->OnDialog([&](win::Dialog& dialog) {
                auto& d = dynamic_cast<CatalogDocDlg&>(dialog);
                const std::string name = mode == 1 ? "course-doc-" : "new-item-";
                for (int screen = 0; screen < d.ScreenCount(); ++screen) {
                    // The screens are shown one after the other in the same open dialog, and their
                    // number becomes part of the picture's name.
                    d.ShowScreen(screen, false, true);
                    EXPECT_TRUE(
                        win::SaveWindowImage(d, (out / (name + std::to_string(screen) + suffix)).string()));
                }
                // Only the new-item mode goes on to the confirmation. Cancelling it leaves the
                // dialog open, so the script still has to end the dialog itself.
                if (mode == 0) {
                    script_->OnDialog([&](win::Dialog& confirm) {
                        EXPECT_TRUE(
                            win::SaveWindowImage(confirm, (out / ("item-confirm" + suffix)).string()));
                        confirm.EndDialog(win::cmd::Cancel);
                    });
                    Press(d, win::cmd::Ok);
                }
                d.EndDialog(win::cmd::Cancel);
            });
            RunCatalogDocDlg(frame_.get(), nullptr, nullptr, mode, nullptr);
        }
    }
}

}  // namespace

// The order-number and pattern choice dialogs against the stand-in: the index entry's
// three answers, the pattern taken without a dialog, the empty library list with its
// notice, a failure handed back, and the template file lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/OrderIndex.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "forms/AListBox.h"
#include "murek/orders/ChoiceDialogs.h"
#include "murek/requests/PatternLinkRequests.h"
#include "platform/win/Dialog.h"
#include "platform/win/FormsSupport.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// Builds one list line in the server's form: the four-digit count covers the shown text plus 13,
// and the key follows uncounted. Line("Patterns", "") has 8 shown characters, so it becomes
// "001L0021100L01C01Patterns" with no key after it.
std::string Line(const std::string& shown, const std::string& key) {
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
    return std::string("001L") + length + "100L01C01" + shown + key;
}

// Gives each test a started frame and short ways to script the server's candidates and to drive a
// dialog through the same commands its controls would send.
class ChoiceDialogsTest : public AcquisitionsFrameFixture {
  protected:
    // The base must set up first, as StartFrame works on what it prepares. A failed ASSERT here
    // keeps the test's body from running, so no test has to check the frame again.
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
    // The candidates' lines; with one, the reply also returns its library and record as
    // the server names them (by default those of its line's key).
    void Patterns(const std::vector<std::string>& keys, std::string library = {}, long document = -1) {
        // The values are captured by copy because the reply is made when a dialog asks for it,
        // after Patterns and its arguments are gone.
        Reply<C0343Record>("", [keys, library, document](C0343Record& r) {
            // The first line is the list's heading. It counts in itemCount but not among the
            // list's rows, so two keys make three lines and a LineCount of 2.
            std::vector<std::string> lines{Line("Patterns", "")};
            for (const std::string& k : keys) lines.push_back(Line(k, k));
            r.itemCount = static_cast<long>(lines.size());
            r.items = vorla::test::Entries(lines);
            if (keys.size() == 1) {
                // A key is five characters of library and nine digits of record number:
                // "CAP01000000042" gives "CAP01" and 42. An empty library argument means the key's
                // own.
                r.candidateLibrary = library.empty() ? keys[0].substr(0, 5) : library;
                // The default of -1 stands for "not given", which leaves 0 free as a record number
                // a test may ask for.
                r.candidateDocument = document >= 0 ? document : std::atol(keys[0].substr(5, 9).c_str());
            }
        });
    }
    // The text is set before the change is announced, so that the dialog's handler reads the new
    // text when it decides whether OK is enabled.
    static void Type(win::Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetText(text);
        d.SendCommand(id, win::notify::EditChange, d.Item(id));
    }
    static void Ok(win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); }
    // Counts over all the boxes shown since the test began, so a test that shows several must tell
    // them apart by their text.
    int BoxesWith(const std::string& text) {
        int n = 0;
        for (const auto& box : script_->MessageBoxes()) n += box.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

struct EntryCase {
    const char* name;
    const char* flag;
    int answer;         // the question's answer; 0 none asked
    int result;         // the dialog's
    // The test starts this output at -1, so an expected -1 means the dialog left it as it was,
    // while 0 means it was set to 0.
    long document;      // the outputs after
    int indexSearches;  // order index dialogs opened
    const char* exact;  // their exact flag
};

// Each case types the same index text and presses OK; the server's flag then decides the way. "Y"
// closes the dialog with the order, while "M" and "N" ask a question, and Yes to it opens the
// order index at the typed text.
TEST_F(ChoiceDialogsTest, AnIndexEntryGivesTheOrderOrOpensTheIndexThere) {
    const EntryCase cases[] = {
        {"one order", "Y", 0, win::cmd::Ok, 77, 0, ""},
        {"several, yes", "M", win::cmd::Yes, win::cmd::Cancel, 0, 1, "Y"},
        {"several, no", "M", win::cmd::No, win::cmd::Cancel, -1, 0, ""},
        {"none, yes", "N", win::cmd::Yes, win::cmd::Cancel, -1, 1, "N"},
        {"none, no", "N", win::cmd::No, win::cmd::Cancel, -1, 0, ""},
    };
    for (const EntryCase& c : cases) {
        Reply<C0505Record>("", [&](C0505Record& r) {
            r.found = c.flag;
            r.documentNumber = 77;
            r.orderSequence = 2;
        });
        std::vector<std::string> starts;
        // Unpacks each index search the dialogs send and keeps its start text and exact flag as
        // one string, such as "ORD-9|Y". The number of strings is then also the number of
        // searches.
        server_->SetReplyMaker("C0509", "", [&starts](const std::string& request) {
            C0509Record asked;
            asked.SetImage(request);
            asked.Unpack();
            starts.push_back(asked.startText + "|" + asked.exact);
            C0509Record r;
            r.Clear();
            r.lineCount = 1;
            // A heading alone is an index without rows, which is enough here because the index
            // dialog is cancelled at once.
            r.lines = vorla::test::Entries({Line("Orders", "")});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        // The script keeps the boxes of the earlier cases, so only the growth from here belongs to
        // this one.
        const std::size_t boxes = script_->MessageBoxes().size();
        // Handlers are used in the order the dialogs open: this one serves the order number
        // dialog, and the one added further down serves the index that opens while this dialog is
        // still up.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled()) << c.name << ": nothing typed yet";
            Type(d, OrderNumberDialog::kIndexText, "ORD-9");
            EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled()) << c.name;
            Ok(d);
            // Only a single found order ends the dialog by itself. In the other cases it stays
            // open after the question and the index, and DoModal would not return without this.
            if (c.result == win::cmd::Cancel)  // the dialog stayed open
                d.EndDialog(win::cmd::Cancel);
        });
        if (c.answer != 0)
            script_->AnswerMessageBox(c.answer);
        if (c.indexSearches > 0)
            script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });  // the order index
        long document = -1, sequence = -1;
        OrderNumberDialog dialog(frame_.get(), "LIB01", &document, &sequence, false, 1);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(document, c.document) << c.name;
        // An ASSERT, because the search text below is compared only when there is one; a missing
        // search has to fail here rather than pass unnoticed.
        ASSERT_EQ(static_cast<int>(starts.size()), c.indexSearches) << c.name;
        if (!starts.empty()) {
            EXPECT_EQ(starts.front(), std::string("ORD-9|") + c.exact) << c.name;
        }
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.answer != 0 ? 1u : 0u) << c.name;
        // An answer or handler left over would be taken by the next case and make that one fail in
        // its place.
        EXPECT_TRUE(script_->AllUsed()) << c.name;
    }
}

TEST_F(ChoiceDialogsTest, OnePatternIsTakenWithoutADialog) {
    Patterns({"CAP01000000042"});
    std::string code;
    long number = 0;
    int status = -1;
    // The constructor sends the request and settles the outcome. With a single candidate it fills
    // the outputs and sets kTaken, so DoModal is not called and no dialog handler is scripted.
    GetPatternLinkDialog dialog(frame_.get(), "LIB01", 12, 1, 0, false, &code, &number, &status);
    EXPECT_EQ(status, GetPatternLinkDialog::kTaken);
    EXPECT_EQ(code, "CAP01");
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ChoiceDialogsTest, TheOnePatternIsTheOneTheReplyReturns) {
    // The server's line need not lead with its key: the reply's library and record count.
    Patterns({"CAP01000000042"}, "WEST1", 77);
    std::string code;
    long number = 0;
    int status = -1;
    GetPatternLinkDialog dialog(frame_.get(), "LIB01", 12, 1, 0, false, &code, &number, &status);
    EXPECT_EQ(status, GetPatternLinkDialog::kTaken);
    // The line's key alone would have given "CAP01" and 42, so these values can only come from the
    // reply's own fields.
    EXPECT_EQ(code, "WEST1");
    EXPECT_EQ(number, 77);
}

TEST_F(ChoiceDialogsTest, NoPatternOfTheLibraryIsSaidAndTheDialogIsEmpty) {
    Patterns({});
    std::string code = "kept";
    long number = 5;
    int status = -1;
    // The notice appears while the dialog is being constructed, so its answer must be queued
    // before that.
    script_->AnswerMessageBox(win::cmd::Ok);
    GetPatternLinkDialog dialog(frame_.get(), "LIB01", 12, true, &code, &number, &status);
    EXPECT_EQ(status, GetPatternLinkDialog::kShow);
    EXPECT_EQ(BoxesWith("no pattern"), 1);
    script_->OnDialog([](win::Dialog& d) {
        auto& list = static_cast<GetPatternLinkDialog&>(d).List();
        // The reply held only the heading, which is no row, so there is nothing to choose and OK
        // stays disabled.
        EXPECT_EQ(list.LineCount(), 0);
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    // Both outputs began with values of their own to show that neither the empty list nor Cancel
    // overwrites them.
    EXPECT_EQ(code, "kept");
    EXPECT_EQ(number, 5);
}

TEST_F(ChoiceDialogsTest, SeveralPatternsAreChosenFromTheList) {
    Patterns({"CAP01000000042", "LVL02000000043"});
    std::string code;
    long number = 0;
    int status = -1;
    GetPatternLinkDialog dialog(frame_.get(), "LIB01", 12, 1, 0, true, &code, &number, &status);
    ASSERT_EQ(status, GetPatternLinkDialog::kShow);
    script_->OnDialog([](win::Dialog& d) {
        auto& list = static_cast<GetPatternLinkDialog&>(d).List();
        ASSERT_EQ(list.LineCount(), 2);
        // Rows count from 0 without the heading, so 1 is the second key, "LVL02000000043". The row
        // is selected first because the double click takes the selected one and closes the dialog
        // as OK does.
        list.SetCurSel(1);
        d.SendCommand(GetPatternLinkDialog::kList, win::notify::ListDblClick, &list);
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(code, "LVL02");
    EXPECT_EQ(number, 43);
}

TEST_F(ChoiceDialogsTest, AFailedRequestIsHandedBackAndShown) {
    Status("C0343", "", 4);
    Status("C0344", "", 6);
    // One answer for each of the two failures; both boxes come from the constructors, before
    // either dialog could be run.
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->AnswerMessageBox(win::cmd::Ok);
    std::string code, text;
    long number = 0;
    int linkStatus = 0, templateStatus = 0;
    GetPatternLinkDialog link(frame_.get(), "LIB01", 12, false, &code, &number, &linkStatus);
    GetPatternTemplateDialog templates(frame_.get(), "LIB01", 0, &code, &text, &templateStatus);
    EXPECT_EQ(linkStatus, 4);
    EXPECT_EQ(templateStatus, 6);
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
}

// A line is five characters of code, four digits of length, then the text. "CAPT10005Hello, more"
// yields "Hello"; a length of 9 with five characters left yields no text rather than a shortened
// one. A missing or signed length also gives an empty text but keeps the code.
TEST(TemplateChoiceTest, TheLengthTakesTheTextUnlessItRunsPastTheLine) {
    const struct {
        std::string line;
        std::string code, text;
    } cases[] = {
        {"CAPT10005Hello", "CAPT1", "Hello"},
        {"CAPT10005Hello, more", "CAPT1", "Hello"},
        {"CAPT10009Hello", "CAPT1", ""},
        {"CAPT10000", "CAPT1", ""},
        {"CAPT1", "CAPT1", ""},
        {"", "", ""},
        {"CAPT1-001Hello", "CAPT1", ""},
    };
    for (const auto& c : cases) {
        const TemplateChoice choice = ParseTemplateChoice(c.line);
        EXPECT_EQ(choice.code, c.code) << c.line;
        EXPECT_EQ(choice.text, c.text) << c.line;
    }
}

TEST_F(ChoiceDialogsTest, ATemplateIsChosenFromItsGroupsFiles) {
    // One request serves both lists: the sub-function "LIST" asks for the groups, and anything
    // else is answered with the files of the group named in the key.
    server_->SetReplyMaker("C0344", "", [](const std::string& request) {
        C0344Record asked;
        asked.SetImage(request);
        asked.Unpack();
        std::vector<std::string> lines;
        if (asked.header.subFunction == "LIST")
            lines = {Line("Groups", ""), Line("Monthly", "MONTHLY"), Line("Weekly", "WEEKLY")};
        else
            lines = {Line("Files", ""), Line("first", "CAPT10005First"),
                     Line(asked.keyText.substr(0, 6), "CAPT20006Second")};
        C0344Record r;
        r.Clear();
        r.itemCount = static_cast<long>(lines.size());
        r.items = vorla::test::Entries(lines);
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    });
    std::string code, text;
    int status = -1;
    GetPatternTemplateDialog dialog(frame_.get(), "LIB01", 1, &code, &text, &status);
    ASSERT_EQ(status, 0);
    script_->OnDialog([](win::Dialog& d) {
        auto& t = static_cast<GetPatternTemplateDialog&>(d);
        // Both lists are filled before the test touches them, so the first group's files were
        // fetched without a click, and OK is already enabled.
        ASSERT_EQ(t.Groups().LineCount(), 2);
        ASSERT_EQ(t.Files().LineCount(), 2);
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
        // The window cannot be made narrower than Cancel and a hundred pixels, or lower than
        // three times Cancel and ten.
        const win::Rect cancel = d.Item(win::cmd::Cancel)->WindowRect();
        const win::Size least = win::MinimumTrackSize(d);
        EXPECT_EQ(least.cx, cancel.Width() + 100);
        EXPECT_EQ(least.cy, 3 * cancel.Height() + 10);
        // The row is set first and the change then announced by hand, so that the dialog takes the
        // second file. Its key "CAPT20006Second" splits into "CAPT2", length 6 and "Second".
        t.Files().SetCurSel(1);
        d.SendCommand(GetPatternTemplateDialog::kFiles, win::notify::ListSelChange, &t.Files());
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(code, "CAPT2");
    EXPECT_EQ(text, "Second");
    // The last request is the one for the files. It carries the first group's key, and only the
    // seven characters of "MONTHLY" are compared, whatever follows them in the field.
    auto asked = SentLast<C0344Record>("C0344");
    EXPECT_EQ(asked->kind, "LVLX");
    EXPECT_EQ(asked->keyText.substr(0, 7), "MONTHLY");
}

TEST_F(ChoiceDialogsTest, TheThreeDialogsInBothDirections) {
    // Two candidates are needed: a single one would be taken in the constructor and leave no list
    // to picture.
    Patterns({"CAP01000000042", "LVL02000000043"});
    Reply<C0344Record>("", [](C0344Record& r) {
        r.itemCount = 3;
        r.items = vorla::test::Entries({Line("Templates", ""), Line("Monthly", "MONTHLY"), Line("Weekly", "WEEKLY")});
    });
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // The images go to the directory named in the environment, or else to the fixture's own
    // directory, so the test needs no setting to run.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The running frame is switched, not restarted, so left to right has to come first.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        auto snap = [&](const char* name) {
            // The name is copied because it is a parameter of snap, which has returned by the time
            // the dialog opens. Each handler serves one dialog, so snap must be called before each
            // DoModal.
            script_->OnDialog([&, name](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(
                    d, (out / (std::string("murek-") + name + "-" + direction + ".png")).string()));
                d.EndDialog(win::cmd::Cancel);
            });
        };
        long document = 0, sequence = 0;
        snap("ordernumber");
        OrderNumberDialog(frame_.get(), "LIB01", &document, &sequence, false, 0).DoModal();
        std::string code, text;
        long number = 0;
        int status = 0;
        snap("patternlink");
        GetPatternLinkDialog(frame_.get(), "LIB01", 12, 1, 0, false, &code, &number, &status).DoModal();
        snap("patterntemplate");
        GetPatternTemplateDialog(frame_.get(), "LIB01", 0, &code, &text, &status).DoModal();
    }
}

}  // namespace

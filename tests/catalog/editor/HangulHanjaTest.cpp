// The Hangul-to-Hanja dictionary: reading the files within bounds, the
// candidates of a word with its shortening, the replacements the dialog sends
// to the editor, and Delete removing the word's own entry.
#include <gtest/gtest.h>

#include "catalog/editor/HangulHanja.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/records/requests/FileLockRequests.h"
#include "tools/wire/StandInFiles.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "support/FileBytes.h"
#include "tests/catalog/editor/CatalogDialogFixture.h"

namespace vorla::catalog::test {
namespace {

namespace cmd = win::cmd;

// 한국 (Korea), 한국어 missing, 대학 (university), 학교 (school); Hanja readings.
const std::string kHangulDict =
    "! Hangul to Hanja\n\xED\x95\x9C\xEA\xB5\xAD,\xE9\x9F\x93\xE5\x9C\x8B\n"
    "\xEB\x8C\x80\xED\x95\x99,\xE5\xA4\xA7\xE5\xAD\xB8\n"
    "\xED\x95\x99\xEA\xB5\x90,\xE5\xAD\xB8\xE6\xA0\xA1\n"
    "\xEB\x8C\x80,\xE5\xA4\xA7\n"
    "\xEB\x8C\x80,\xE5\xB0\x8D\n";
// One character to a line, in the other direction: 韓 to 한, 國 to 국, 大 to 대. No whole word stands
// here, so the reading of 韓國 has to be put together from its characters. The load test further
// down counts these three entries, so a line added here changes it too.
const std::string kHanjaDict =
    "\xE9\x9F\x93,\xED\x95\x9C\n\xE5\x9C\x8B,\xEA\xB5\xAD\n\xE5\xA4\xA7,\xEB\x8C\x80\n";

const std::u16string kKorea = u"\uD55C\uAD6D";             // 한국
const std::u16string kKoreaHanja = u"\u97D3\u570B";        // 韓國
const std::u16string kKoreanLang = u"\uD55C\uAD6D\uC5B4";  // 한국어

TEST(HangulTable, LinesAreReadWithinTheirBounds) {
    vorla::test::TempDir dir;
    const auto path = (dir.path() / "dict.txt").string();
    std::string text = kHangulDict;
    text += std::string(110, 'x') + ",y\n";  // a line over 101 characters
    text += std::string(50, 'k') + ",v\n";   // a key over 49 units: skipped
    text += "only-key\n,\n  \nkey,value,extra\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it.
    std::ofstream(path, std::ios::binary) << text;
    HangulTable table;
    ASSERT_EQ(table.Load(path), 0);
    // Two overlong lines went in but one is counted, so this is not a count of all lines over a
    // limit.
    EXPECT_EQ(table.SkippedLong(), 1u);
    // Only the second field is the value; what follows the second comma is dropped.
    EXPECT_EQ(table.ValuesOf(u"key"), std::vector<std::u16string>{u"value"});
    EXPECT_TRUE(table.ValuesOf(u"only-key").empty());
    EXPECT_EQ(table.ValuesOf(kKorea), std::vector<std::u16string>{kKoreaHanja});
    // A load that cannot open its file returns -1 and leaves the entries already read in place:
    // the removal and the look-ups below still work on them.
    EXPECT_EQ(table.Load((dir.path() / "none").string()), -1);
    // A removal takes the word's own entry with that form.
    EXPECT_TRUE(table.Remove(u"\uB300", u"\u5C0D"));
    EXPECT_EQ(table.ValuesOf(u"\uB300"), std::vector<std::u16string>{u"\u5927"});
    // The word has an entry, but not with this form, so nothing is removed and the answer is
    // false.
    EXPECT_FALSE(table.Remove(kKorea, u"\u5927"));
}

TEST(HangulWalker, WordsCandidatesAndShortening) {
    vorla::test::TempDir dir;
    std::ofstream(dir.path() / "h.txt", std::ios::binary) << kHangulDict;
    std::ofstream(dir.path() / "j.txt", std::ios::binary) << kHanjaDict;
    HangulTables tables;
    tables.hangulToHanja.Load((dir.path() / "h.txt").string());
    tables.hanjaToHangul.Load((dir.path() / "j.txt").string());
    // 한국어 has no entry: 한국 is offered and 어 becomes the next word.
    HangulWalker walker(u"ab " + kKoreanLang + u" " + kKoreaHanja);
    std::u16string word;
    std::size_t start = 0;
    int kind = 0;
    ASSERT_TRUE(walker.NextWord(word, start, kind, false));
    // Positions count UTF-16 units: a, b and the blank are 0 to 2, so 한 stands at 3. The Latin
    // letters are passed over and not returned as a word.
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(kind, 1);
    // Candidates takes the word by reference and may cut it from its end: 한국어 finds nothing, 한국
    // does. The walker goes on after the shortened word, so this call has to come before the next
    // NextWord for 어 to turn up on its own.
    EXPECT_EQ(walker.Candidates(tables, word, kind), std::vector<std::u16string>{kKoreaHanja});
    EXPECT_EQ(word, kKorea);
    ASSERT_TRUE(walker.NextWord(word, start, kind, false));
    EXPECT_EQ(word, u"\uC5B4");
    EXPECT_TRUE(walker.Candidates(tables, word, kind).empty());
    ASSERT_TRUE(walker.NextWord(word, start, kind, false));
    EXPECT_EQ(kind, 2);
    // 韓國 has no line of its own; the reading joins those of its two characters.
    EXPECT_EQ(walker.Candidates(tables, word, kind), std::vector<std::u16string>{kKorea});
    EXPECT_FALSE(walker.NextWord(word, start, kind, false));
    // The text held a word of kind 1 and one of kind 2, which is reported as 3. For such a mix the
    // dialog offers neither Add nor Delete.
    EXPECT_EQ(walker.ScriptMix(), 3);
}

// An editor that keeps the replacements it was sent.
class Replacements : public win::Window {
  public:
    // The text sent and the lParam as it came: the low word is the start of the replaced word, the
    // high word its end, one past the last unit.
    std::vector<std::pair<std::u16string, long>> got;

  protected:
    // wParam points to the sender's zero-terminated text, which is copied at once because the
    // pointer need not outlive the message. Nothing else is done: the caller's position is not
    // moved, and the offsets expected below depend on that.
    win::LResult WindowProc(const win::Message& message) override {
        if (message.id == HangulHanjaDialog::kConvertedTextMessage) {
            got.emplace_back(reinterpret_cast<const char16_t*>(message.wParam),
                             static_cast<long>(message.lParam));
            return 1;
        }
        return win::Window::WindowProc(message);
    }
};

class HangulHanjaDialogTest : public CatalogDialogFixture {
  protected:
    void SetUp() override {
        CatalogDialogFixture::SetUp();
        const auto h = (dir.path() / "hangul.txt").string();
        const auto j = (dir.path() / "hanja.txt").string();
        std::ofstream(h, std::ios::binary) << kHangulDict;
        std::ofstream(j, std::ios::binary) << kHanjaDict;
        HangulTables& tables = GetHangulTables();
        // The tables are shared by the whole process, so whatever is in them is dropped before the
        // files are loaded.
        tables = HangulTables{};
        // The order counts: the Hangul-to-Hanja file comes first, and the tests read it back
        // through files.front() after Delete and Add.
        tables.files = {h, j};
        tables.hangulToHanja.Load(h);
        tables.hanjaToHangul.Load(j);
        // The dialog delivers its replacements as window messages, so the editor has to exist as a
        // window before a dialog runs.
        ASSERT_TRUE(editor.Create("generic", "Editor", win::style::Popup, {0, 0, 10, 10}, nullptr, 0));
    }
    void TearDown() override {
        // Without this the next user of the shared tables would find paths into this test's
        // temporary directory.
        GetHangulTables() = HangulTables{};
        CatalogDialogFixture::TearDown();
    }
    Replacements editor;
};

TEST_F(HangulHanjaDialogTest, EachWordIsReplacedInTheChosenForm) {
    // 한국어 대학: 한국 in Hangul(Hanja) form, 어 passed over, 대학 skipped.
    const std::u16string text = kKoreanLang + u" \uB300\uD559";
    int position = 10;
    // The script is only queued here and runs once the dialog opens, so it has to be set before
    // RunHangulHanjaDialog is called.
    script->OnDialog([](win::Dialog& d) {
        static_cast<win::Button*>(d.Item(HangulHanjaDialog::kHangulHanja))->SetCheck(1);
        static_cast<win::Button*>(d.Item(HangulHanjaDialog::kHanja))->SetCheck(0);
        d.Send(win::msg::Command, cmd::Ok, 0);
        // Ok replaces the word and moves on without closing. 어 has no candidates, so the next word
        // shown is 대학.
        EXPECT_EQ(static_cast<HangulHanjaDialog&>(d).Word(), u"\uB300\uD559");
        // Skip sends a message too, with the word unchanged, which is why two are expected. 대학 is
        // the last word, so the dialog then closes by itself with Ok.
        d.Send(win::msg::Command, HangulHanjaDialog::kSkip, 0);
    });
    EXPECT_EQ(RunHangulHanjaDialog(&editor, text, position), cmd::Ok);
    ASSERT_EQ(editor.got.size(), 2u);
    EXPECT_EQ(editor.got[0].first, kKorea + u"(" + kKoreaHanja + u")");
    // 한국 starts the text and the position starts at 10, so it runs from 10 to 10 + 2 = 12.
    EXPECT_EQ(editor.got[0].second, (12L << 16) | 10L);
    EXPECT_EQ(editor.got[1].first, u"\uB300\uD559");
    // 어 and the blank passed over; the editor moves the counter over a
    // replacement itself (this one does not).
    EXPECT_EQ(editor.got[1].second & 0xFFFF, 12L);
}

TEST_F(HangulHanjaDialogTest, AMixedTextOffersNoAddOrDeleteAndAHanjaWordItsReading) {
    // Both start as true, so the checks below fail if the script never runs.
    bool add = true, del = true;
    std::u16string word;
    script->OnDialog([&](win::Dialog& d) {
        add = d.Item(HangulHanjaDialog::kAdd)->IsEnabled();
        del = d.Item(HangulHanjaDialog::kDelete)->IsEnabled();
        // The word is taken before Ok is sent, because Ok moves the dialog on to the next one.
        word = static_cast<HangulHanjaDialog&>(d).Word();
        // For a Hanja word the button to clear is kHangul, where the Hangul test clears kHanja.
        static_cast<win::Button*>(d.Item(HangulHanjaDialog::kHangul))->SetCheck(0);
        static_cast<win::Button*>(d.Item(HangulHanjaDialog::kHangulHanja))->SetCheck(1);
        d.Send(win::msg::Command, cmd::Ok, 0);
    });
    int position = 0;
    RunHangulHanjaDialog(&editor, kKoreaHanja + u" " + kKorea, position);
    EXPECT_FALSE(add);
    EXPECT_FALSE(del);
    EXPECT_EQ(word, kKoreaHanja);
    ASSERT_FALSE(editor.got.empty());
    // The Hangul stands before the brackets here too, although the word in the text was Hanja.
    EXPECT_EQ(editor.got[0].first, kKorea + u"(" + kKoreaHanja + u")");
}

TEST_F(HangulHanjaDialogTest, DeleteRemovesTheWordsOwnEntryAndRewritesTheFile) {
    // Delete asks for confirmation, so the answer is queued before the dialog opens.
    script->AnswerMessageBox(cmd::Yes);
    script->OnDialog([](win::Dialog& d) {
        auto& dialog = static_cast<HangulHanjaDialog&>(d);
        EXPECT_EQ(dialog.List().LineCount(), 2);
        dialog.List().SetCurSel(1);
        d.Send(win::msg::Command, HangulHanjaDialog::kDelete, 0);
        EXPECT_EQ(dialog.List().LineCount(), 1);
        // Cancel does not take the deletion back; table and file have already changed.
        d.EndDialog(cmd::Cancel);
    });
    int position = 0;
    RunHangulHanjaDialog(&editor, u"\uB300", position);
    EXPECT_EQ(GetHangulTables().hangulToHanja.ValuesOf(u"\uB300"), std::vector<std::u16string>{u"\u5927"});
    const std::string file = vorla::test::ReadAll(GetHangulTables().files.front());
    EXPECT_EQ(file.find("\xE5\xB0\x8D"), std::string::npos);
    EXPECT_NE(file.find("\xED\x95\x9C\xEA\xB5\xAD,\xE9\x9F\x93\xE5\x9C\x8B"), std::string::npos);
    // The file was first written with a line break at its end. Its absence shows that the file was
    // rewritten, with breaks between the lines only.
    EXPECT_NE(file.back(), '\n');
}

TEST_F(HangulHanjaDialogTest, NoDictionaryOrNoCandidateClosesAtOnce) {
    int position = 0;
    // No dialog script is queued in this test, since each call is expected to return before
    // anything can be pressed. This text has neither Hangul nor Hanja.
    EXPECT_EQ(RunHangulHanjaDialog(&editor, u"plain text", position), cmd::Cancel);
    EXPECT_EQ(RunHangulHanjaDialog(&editor, u"\uC5B4", position), cmd::Cancel);
    // The loaded tables still hold 한국; the empty list of files is enough to keep the dialog from
    // running.
    GetHangulTables().files.clear();
    EXPECT_EQ(RunHangulHanjaDialog(&editor, kKorea, position), cmd::Cancel);
    EXPECT_TRUE(editor.got.empty());
}

TEST_F(HangulHanjaDialogTest, TheTablesAreReadTheFirstTimeTheyAreNeeded) {
    HangulTables& tables = GetHangulTables();
    // A copy, because the reset on the next line empties the list it comes from.
    const std::vector<std::string> files = tables.files;
    tables = HangulTables{};
    tables.files = files;
    int lines = 0;
    script->OnDialog([&](win::Dialog& d) {
        lines = static_cast<HangulHanjaDialog&>(d).List().LineCount();
        d.EndDialog(cmd::Cancel);
    });
    int position = 0;
    RunHangulHanjaDialog(&editor, kKorea, position);
    EXPECT_EQ(lines, 1);
    // The reference sees the shared tables, which the dialog has filled from both files meanwhile.
    EXPECT_EQ(tables.hanjaToHangul.Size(), 3u);
    // A dictionary file that cannot be opened: the dialog closes at once.
    tables = HangulTables{};
    tables.files = {(dir.path() / "missing.txt").string()};
    EXPECT_EQ(RunHangulHanjaDialog(&editor, kKorea, position), cmd::Cancel);
}

// 대대 has no entry of its own: the dialog offers 대, and Add composes 對大 from
// the one-syllable entries.
class HangulAddTest : public HangulHanjaDialogTest {
  protected:
    // The base has to run first: it writes the dictionary files and sets the paths that are used
    // here.
    void SetUp() override {
        HangulHanjaDialogTest::SetUp();
        MakeTables();
        server.SetRawHandler(files.Handler());
        // These run parallel to the local files: the first one is the path a lock names for
        // files.front().
        GetHangulTables().serverPaths = {"/srv/trans/hangul.txt", "/srv/trans/hanja.txt"};
        CatalogMainFrame::WriteFileDate(GetHangulTables().files.front(), "20260101");
    }
    // Opens the dialog on 대대, presses Add and composes 對 then 大; `finish`
    // is the maintenance dialog's last button.
    void AddWord(int finish) {
        // The scripts are used in the order in which the dialogs open. The maintenance dialog
        // opens inside this Send, so the second script has finished by the time the lines are
        // counted.
        script->OnDialog([this](win::Dialog& d) {
            d.Send(win::msg::Command, HangulHanjaDialog::kAdd, 0);
            lines = static_cast<HangulHanjaDialog&>(d).List().LineCount();
            d.EndDialog(cmd::Cancel);
        });
        script->OnDialog([this, finish](win::Dialog& d) {
            auto& maint = static_cast<HangulMaintDialog&>(d);
            auto* word = dynamic_cast<AUnicodeEdit*>(d.Item(HangulMaintDialog::kWord));
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->GetTextWide(), u"\uB300\uB300");
            // The selection marks the syllable whose form is being chosen, here the first of two.
            EXPECT_EQ(word->SelectionStart(), 0);
            EXPECT_EQ(word->SelectionEnd(), 1);
            addEnabled.push_back(d.Item(HangulMaintDialog::kAddLocal)->IsEnabled());
            maint.List().SetCurSel(1);
            d.Send(win::msg::Command, cmd::Ok, 0);
            EXPECT_EQ(maint.Syllable(), 1u);
            maint.List().SetCurSel(0);
            d.Send(win::msg::Command, cmd::Ok, 0);
            // Read a second time now that both syllables have their form: false before, true
            // after.
            addEnabled.push_back(d.Item(HangulMaintDialog::kAddLocal)->IsEnabled());
            d.Send(win::msg::Command, finish, 0);
        });
        int position = 0;
        RunHangulHanjaDialog(&editor, u"\uB300\uB300", position);
    }
    vorla::wire::StandInFiles files;
    std::vector<bool> addEnabled;
    int lines = 0;
};

TEST_F(HangulAddTest, AddLocalAppendsTheComposedFormAndSendsNothing) {
    AddWord(HangulMaintDialog::kAddLocal);
    // The vector is in parentheses because the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(addEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(GetHangulTables().hangulToHanja.ValuesOf(u"\uB300\uB300"), std::vector<std::u16string>{u"\u5C0D\u5927"});
    EXPECT_EQ(lines, 3);  // 大, 對 and the new form
    const std::string file = vorla::test::ReadAll(GetHangulTables().files.front());
    // The tail is 15 bytes: 2 for the line break, 6 for the two syllables, 1 for the comma and 6
    // for the two Hanja. The break goes before the new line, not after it.
    EXPECT_EQ(file.substr(file.size() - 15), "\r\n\xEB\x8C\x80\xEB\x8C\x80,\xE5\xB0\x8D\xE5\xA4\xA7");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HangulAddTest, UpdateDictSendsTheFileBetweenLockAndUnlock) {
    // The lock's reply names a path other than the one asked for, so the test can tell which of
    // them the upload uses.
    Answer<C0187Record>("LOCK", [](const C0187Record&, C0187Record& r) { r.file = "/srv/locked/hangul.txt"; });
    Answer<C0187Record>("UNLOCK", [](const C0187Record&, C0187Record& r) { r.date = "20261219"; });
    AddWord(HangulMaintDialog::kUpdateDict);
    const auto locks = SentOf<C0187Record>("C0187", "LOCK");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]->file, "/srv/trans/hangul.txt");
    // The lock carries the date kept for the local file, as SetUp wrote it.
    EXPECT_EQ(locks[0]->date, "20260101");
    EXPECT_EQ(SentOf<C0187Record>("C0187", "UNLOCK").size(), 1u);
    // The file went whole under the lock's name, and its new date is kept.
    EXPECT_EQ(files.Uploaded("/srv/locked/hangul.txt"), vorla::test::ReadAll(GetHangulTables().files.front()));
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(GetHangulTables().files.front()), "20261219");
}

TEST_F(HangulAddTest, ARefusedLockSendsNoFileAndTheEntryStaysLocal) {
    // A status other than zero refuses the lock; its message box is answered by the line below.
    Status("C0187", "LOCK", 20, "Locked by another user");
    script->AnswerMessageBox(cmd::Ok);
    AddWord(HangulMaintDialog::kUpdateDict);
    EXPECT_TRUE(files.Requests().empty());
    EXPECT_TRUE(SentOf<C0187Record>("C0187", "UNLOCK").empty());
    // The kept date changes only with an UNLOCK reply, which never comes here.
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(GetHangulTables().files.front()), "20260101");
    EXPECT_NE(vorla::test::ReadAll(GetHangulTables().files.front()).find("\xE5\xB0\x8D\xE5\xA4\xA7"), std::string::npos);
}

TEST_F(HangulAddTest, ALongTextOrASyllableWithoutFormsAddsNothing) {
    // Fifty syllables: "HangulLongString" and no maintenance dialog.
    script->OnDialog([](win::Dialog& d) {
        d.Send(win::msg::Command, HangulHanjaDialog::kAdd, 0);
        d.EndDialog(cmd::Cancel);
    });
    int position = 0;
    // One syllable more than the 49 units a key may have in the dictionary. The dialog itself
    // still opens, because the word is shortened until 대 is found.
    RunHangulHanjaDialog(&editor, std::u16string(50, u'\uB300'), position);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_EQ(script->DialogsRun(), 1);
    // 대어: 어 has no one-syllable entry, so only Cancel is left after the first choice.
    bool okAfter = true, addAfter = true;
    script->OnDialog([](win::Dialog& d) {
        d.Send(win::msg::Command, HangulHanjaDialog::kAdd, 0);
        d.EndDialog(cmd::Cancel);
    });
    script->OnDialog([&](win::Dialog& d) {
        // Takes a form for 대 and moves to 어, for which there is nothing to choose.
        d.Send(win::msg::Command, cmd::Ok, 0);
        okAfter = d.Item(cmd::Ok)->IsEnabled();
        addAfter = d.Item(HangulMaintDialog::kAddLocal)->IsEnabled();
        d.Send(win::msg::Command, HangulMaintDialog::kAddLocal, 0);  // disabled: nothing happens
        d.EndDialog(cmd::Cancel);
    });
    RunHangulHanjaDialog(&editor, u"\uB300\uC5B4", position);
    EXPECT_FALSE(okAfter);
    EXPECT_FALSE(addAfter);
    EXPECT_TRUE(GetHangulTables().hangulToHanja.ValuesOf(u"\uB300\uC5B4").empty());
}

TEST_F(HangulHanjaDialogTest, Pictures) {
    int position = 0;
    BothDirections("catalog-hangul-hanja",
                   [&] { RunHangulHanjaDialog(&editor, u"\uB300 " + kKorea, position); });
    BothDirections("catalog-hangul-maint", [&] {
        // Built directly from the word, so this picture needs no outer dialog and no press of Add.
        HangulMaintDialog maint(&editor, u"\uB300\uB300");
        maint.DoModal();
    });
}

}  // namespace
}  // namespace vorla::catalog::test

#pragma once
// The Hangul-to-Hanja dictionary of the record editor: two tables (Hangul word
// to Hanja form, Hanja text to Hangul reading) read once from the first two
// translator files, the words of a text walked one at a time with their
// candidates, and the dialog that offers them and sends each replacement to
// the editor (0x54B).
// User-interface thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::catalog {

bool IsHangul(char16_t c);
bool IsHanja(char16_t c);

struct HangulEntry {
    std::u16string key;
    std::u16string value;
};

// One table: entries in file order, with indexes for the look-ups.
class HangulTable {
  public:
    static constexpr std::size_t kMaxUnits = 49;
    static constexpr std::size_t kMaxLine = 101;

    // Reads a dictionary file: 0 read, -1 it cannot be opened. Lines longer
    // than 101 characters, comments and empty lines are skipped; an entry of
    // more than 49 units is skipped and counted, never cut.
    int Load(const std::string& path);
    // The file form of the table: key, comma, value; no line end after the last.
    std::string FileText() const;
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    std::size_t SkippedLong() const { return skippedLong_; }
    const std::vector<HangulEntry>& Entries() const { return entries_; }

    // Values of the entries whose key is `word` (empty values left out).
    std::vector<std::u16string> ValuesOf(std::u16string_view word) const;
    // The value of the first entry whose key begins with `c` and has a value.
    const std::u16string* FirstValueStartingWith(char16_t c) const;
    bool Add(std::u16string key, std::u16string value);
    // Removes the entry of `key` whose value is `value`; false when there is none.
    bool Remove(std::u16string_view key, std::u16string_view value);

  private:
    void Index(std::size_t at);
    void Reindex();

    std::vector<HangulEntry> entries_;
    // The first entry of each key, and each entry's next one of the same key.
    std::unordered_map<std::u16string, std::size_t> byKey_;
    std::vector<std::size_t> nextOfKey_;
    std::vector<std::size_t> lastOfKey_;
    std::unordered_map<char16_t, std::size_t> byFirst_;
    std::size_t skippedLong_ = 0;
};

// The two tables of the program (filled the first time a dialog needs them).
struct HangulTables {
    HangulTable hangulToHanja;
    HangulTable hanjaToHangul;
    std::vector<std::string> files;        // the local paths of the dictionary files
    std::vector<std::string> serverPaths;  // the same files as the translator list names them
};
HangulTables& GetHangulTables();
// Reads the tables that have no entries yet from the files (taken, when none
// are set, from the translator list the main frame keeps up to date); false
// without files or when a file cannot be opened.
bool LoadHangulTables(HangulTables& tables);

// Appends one entry to a dictionary file: a line end, the key, a comma and the
// value; false when the file cannot be opened for appending.
bool AppendHangulEntry(const std::string& path, const std::u16string& key, const std::u16string& value);
// Sends the first dictionary file to the server for everyone: locked under its
// recorded date for the current library, transferred under the name the lock
// gives, unlocked, and the new date recorded. Errors are shown; true when the
// file went and the lock was given back.
bool SendHangulDictionary(vorla::win::Window* parent, const HangulTables& tables);

// A text walked word by word.
class HangulWalker {
  public:
    explicit HangulWalker(std::u16string text) : text_(std::move(text)) {}
    // The next word from the cursor (none at the end): its start and its kind
    // (1 Hangul, 2 Hanja). In character mode a word is one character.
    bool NextWord(std::u16string& word, std::size_t& start, int& kind, bool characterMode);
    // Candidates of the word; a Hangul word without any is shortened from its
    // end while it has two or more characters (the word and the cursor follow).
    std::vector<std::u16string> Candidates(const HangulTables& tables, std::u16string& word, int kind);
    void StepBack(std::size_t units) { cursor_ -= std::min(units, cursor_); }
    std::size_t Cursor() const { return cursor_; }
    const std::u16string& Text() const { return text_; }
    // 1 only Hangul, 2 only Hanja, 3 both, 0 neither (other characters ignored).
    int ScriptMix() const;
    bool OnlyHangul() const;

  private:
    std::u16string text_;
    std::size_t cursor_ = 0;
};

class HangulHanjaDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5044;
    static constexpr int kWord = 6261;
    static constexpr int kList = 6262;
    static constexpr int kHangul = 6061, kHanja = 6054, kHangulHanja = 6055, kHanjaHangul = 6056;
    static constexpr int kSkip = 6052, kCharByChar = 6048, kAdd = 6049, kDelete = 6050;
    static constexpr unsigned kConvertedTextMessage = 0x54B;
    static constexpr std::size_t kMaxText = 4100;

    // The dialog walks its own copy of the text; each replacement goes to
    // `editor` with the word's columns from `position` on.
    HangulHanjaDialog(vorla::win::Window* editor, std::u16string_view text, int& position);
    AListBox& List();
    const std::u16string& Word() const { return word_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Advance();
    bool ShowWord();
    void UpdateButtons();
    void Send(const std::u16string& text);
    void OnSkip();
    void OnCharByChar();
    void OnAdd();
    void OnDelete();
    bool Usable(int id);

    vorla::win::Window* editor_;
    HangulWalker walker_;
    int& position_;
    std::u16string word_;
    std::size_t start_ = 0;
    int kind_ = 0;
    bool characterMode_ = false;
    std::vector<std::u16string> candidates_;
};

// A Hangul word's Hanja form composed one syllable at a time from the
// dictionary's one-character entries. DoModal answers IDOK (add to the local
// dictionary), kUpdateDictionary (add and send the dictionary to the server)
// or IDCANCEL; the form is in Hanja().
class HangulMaintDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5045;
    static constexpr int kWord = 6278, kList = 6026, kAddLocal = 6021, kUpdateDict = 6027;
    static constexpr int kUpdateDictionary = 7000;

    HangulMaintDialog(vorla::win::Window* parent, std::u16string_view word);
    AListBox& List();
    const std::u16string& Hanja() const { return hanja_; }
    // The syllable now being composed (its index in the word).
    std::size_t Syllable() const { return syllable_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // Highlights the current syllable and lists its candidates; false when it has none.
    bool ShowSyllable();
    bool Usable(int id);

    std::u16string word_;
    std::u16string hanja_;
    std::size_t syllable_ = 0;
    std::vector<std::u16string> candidates_;
};

// IDOK when a word was replaced, IDCANCEL otherwise.
int RunHangulHanjaDialog(vorla::win::Window* editor, std::u16string_view text, int& position);

}  // namespace vorla::catalog

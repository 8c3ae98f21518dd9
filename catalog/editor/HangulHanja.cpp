/*
 * Converts Korean text between Hangul and Hanja, word by word, with the help of two dictionary
 * files. HangulTable reads and indexes one file, HangulWalker cuts the text into runs of one
 * script and finds their candidates, and HangulHanjaDialog offers these and sends the chosen form
 * to the editor as a message. HangulMaintDialog composes a new entry syllable by syllable, which
 * the first dialog then stores in memory, in the local file and, if asked, on the server. The
 * tables are shared by the dialogs through GetHangulTables and have to be loaded before a search.
 */
#include "catalog/editor/HangulHanja.h"

#include <algorithm>
#include <fstream>

#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/records/requests/FileLockRequests.h"
#include "core/BusyIndicator.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/text/CodePages.h"
#include "platform/win/Controls.h"
#include "requests/ShellServices.h"

namespace vorla::catalog {

namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

constexpr int kUtf8 = 65001;
// Ends a chain of entries in nextOfKey_; no index into the entries can reach this value.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// UTF-8 to UTF-16 for the dictionary lines, read within the text; a byte
// that begins no valid sequence becomes a blank.
std::u16string Wide(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // The lead byte gives the length and the top bits, and each following byte adds six more.
        // E6 BC A2 starts with 6, becomes 0x1BC and ends as U+6F22.
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int length = b < 0x80             ? 1
                     : (b & 0xE0) == 0xC0 ? 2
                     : (b & 0xF0) == 0xE0 ? 3
                     : (b & 0xF8) == 0xF0 ? 4
                                          : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char t = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        // Just one byte is passed over, so reading picks up again at the next good sequence. A
        // three-byte character cut off after two bytes at the end of the text gives two blanks.
        if (!valid) {
            out += u' ';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // Characters above U+FFFF need a surrogate pair: U+20000 leaves 0x10000 here and
            // becomes D840 DC00. Such a character therefore counts as two units in the length
            // limits.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Text that cannot be converted comes back as an empty string, with no separate sign of failure.
std::string Narrow(std::u16string_view text) {
    auto bytes = platform::WideToCodePage(kUtf8, text);
    return bytes ? std::move(*bytes) : std::string();
}

// A candidate line of either dialog's list; its data is the candidate itself.
void AddCandidateLine(AListBox& list, const std::u16string& candidate) {
    TaggedStringList values;
    values.Add('L', Narrow(candidate));
    values.SetKey(Narrow(candidate));
    list.AddLine(BuildColumnLine(values, "HANGUL_HANJA", 'L'));
}

// The word edit of either dialog: a self-drawn edit keeps its own text, which the
// window's plain text does not reach.
AUnicodeEdit* WordEdit(win::Window* edit) { return dynamic_cast<AUnicodeEdit*>(edit); }

// A button that is enabled and shown (a command of a hidden or disabled one does nothing).
bool ButtonUsable(win::Window* button) {
    return button != nullptr && button->IsEnabled() && button->IsVisible();
}

}  // namespace

bool IsHangul(char16_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7A3);
}

// Hangul has to be ruled out first, because the wide range from 0x3000 to 0xAFFF also covers
// 0x3130 to 0x318F and the start of the syllables at 0xAC00.
bool IsHanja(char16_t c) {
    if (IsHangul(c))
        return false;
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0xAFFF) || (c >= 0xF900 && c <= 0xFADF);
}

// HangulTable ------------------------------------------------------------------------------

int HangulTable::Load(const std::string& path) {
    const auto bytes = platform::ReadFile(path);
    if (!bytes)
        return -1;
    std::string_view rest(*bytes);
    // One more than the number of line breaks is the most entries the file can give, so the
    // vectors and the key map are sized once.
    const std::size_t lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    entries_.reserve(entries_.size() + lines);
    nextOfKey_.reserve(entries_.size() + lines);
    lastOfKey_.reserve(entries_.size() + lines);
    byKey_.reserve(byKey_.size() + lines);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        // The last line may have no break; npos is then larger than 10000 and the cap applies. Of
        // a longer line just the first 10000 bytes are looked at, but reading goes on after its
        // real end.
        std::string_view line = rest.substr(0, std::min<std::size_t>(nl, 10000));
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '!')
            continue;
        const std::u16string wide = Wide(line);
        if (wide.size() > kMaxLine)
            continue;
        // The key ends at the first comma and the value at the second: "A,B,C" gives A and B. A
        // line without a comma becomes a key with an empty value, which the searches pass over.
        const std::size_t comma = wide.find(u',');
        std::u16string key = wide.substr(0, comma);
        std::u16string value;
        if (comma != std::u16string::npos) {
            const std::size_t next = wide.find(u',', comma + 1);
            value = wide.substr(comma + 1,
                                next == std::u16string::npos ? std::u16string::npos : next - comma - 1);
        }
        // A cut key would match other words: a long entry is left out whole.
        if (key.size() > kMaxUnits || value.size() > kMaxUnits) {
            ++skippedLong_;
            continue;
        }
        entries_.push_back({std::move(key), std::move(value)});
        Index(entries_.size() - 1);
    }
    return 0;
}

// Entries with the same key form a chain in file order. If entries 0, 3 and 5 share a key, byKey_
// points to 0, nextOfKey_ leads from 0 to 3 to 5, and lastOfKey_[0] holds 5. Just the slot of a
// chain's first entry is kept current in lastOfKey_. Entries must be indexed in ascending order,
// as each call appends one slot to both vectors.
void HangulTable::Index(std::size_t at) {
    const HangulEntry& e = entries_[at];
    nextOfKey_.push_back(kNone);
    lastOfKey_.push_back(at);
    auto [first, added] = byKey_.try_emplace(e.key, at);
    if (!added) {
        nextOfKey_[lastOfKey_[first->second]] = at;
        lastOfKey_[first->second] = at;
    }
    // The first entry wins for each starting character. The test for an empty key also guards
    // front(), and one for an empty value keeps useless entries out of this index.
    if (!e.key.empty() && !e.value.empty())
        byFirst_.try_emplace(e.key.front(), at);
}

// Needed after a removal, since the entries behind the erased one move down and the stored indexes
// would point to the wrong ones.
void HangulTable::Reindex() {
    byKey_.clear();
    nextOfKey_.clear();
    lastOfKey_.clear();
    byFirst_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) Index(i);
}

// There is no line break after the last entry, which fits AppendHangulEntry: it writes its break
// in front of the new line.
std::string HangulTable::FileText() const {
    std::string text;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += Narrow(entries_[i].key) + "," + Narrow(entries_[i].value);
    }
    return text;
}

// Matches the whole word and gives the values in the order of the entries, so the first line of
// the file is the first candidate.
std::vector<std::u16string> HangulTable::ValuesOf(std::u16string_view word) const {
    std::vector<std::u16string> values;
    const auto it = byKey_.find(std::u16string(word));
    if (it == byKey_.end())
        return values;
    for (std::size_t at = it->second; at != kNone; at = nextOfKey_[at])
        if (!entries_[at].value.empty())
            values.push_back(entries_[at].value);
    return values;
}

// The pointer leads into the entries, so it must not be kept across an Add, a Remove or another
// Load.
const std::u16string* HangulTable::FirstValueStartingWith(char16_t c) const {
    const auto it = byFirst_.find(c);
    return it == byFirst_.end() ? nullptr : &entries_[it->second].value;
}

// Changes the table in memory alone; the caller writes the file. Overlong text is refused and not
// cut, as in Load. An equal pair that is already there is not looked for and would be added again.
bool HangulTable::Add(std::u16string key, std::u16string value) {
    if (key.empty() || key.size() > kMaxUnits || value.size() > kMaxUnits)
        return false;
    entries_.push_back({std::move(key), std::move(value)});
    Index(entries_.size() - 1);
    return true;
}

// Takes out just the first entry that matches in both key and value, so other readings of the same
// word stay.
bool HangulTable::Remove(std::u16string_view key, std::u16string_view value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const HangulEntry& e) { return e.key == key && e.value == value; });
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    Reindex();
    return true;
}

// One pair of tables for the whole program, so entries added in one dialog are found by the next
// without reading the files again.
HangulTables& GetHangulTables() {
    static HangulTables tables;
    return tables;
}

// The file names are worked out once, and a table that holds entries is not read again, so
// repeated calls are cheap. The first file fills hangulToHanja and the second hanjaToHangul. With
// a single file the result is still true, and the caller checks whether the table it needs is
// empty.
bool LoadHangulTables(HangulTables& tables) {
    if (tables.files.empty()) {
        // The first two files of the translator list, by their plain local names.
        for (const auto& file : requests::C0180Request::Instance().Files()) {
            if (tables.files.size() >= 2)
                break;
            const std::string name = CatalogMainFrame::TranslatorLocalName(file.serverPath);
            std::string local;
            if (name.empty() || !MakeProfileCommonPath(local, {"tab", name}))
                return false;
            tables.files.push_back(local);
            tables.serverPaths.push_back(file.serverPath);
        }
    }
    if (tables.files.empty())
        return false;
    if (tables.hangulToHanja.Empty() && tables.hangulToHanja.Load(tables.files[0]) != 0)
        return false;
    if (tables.files.size() > 1 && tables.hanjaToHangul.Empty() &&
        tables.hanjaToHangul.Load(tables.files[1]) != 0)
        return false;
    return true;
}

// Adds one line without rewriting the file. The break comes first because the last line of the
// file may have none; if it has one, the blank line that results is passed over by Load. Flushing
// before the test lets a failed write show in the result.
bool AppendHangulEntry(const std::string& path, const std::u16string& key, const std::u16string& value) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    out << "\r\n" << Narrow(key) << ',' << Narrow(value);
    return static_cast<bool>(out.flush());
}

// Runs in a fixed order: lock the server file, upload the local one, unlock, then note the date
// the lock service returned. If the lock is refused, nothing is sent. True needs both the upload
// and the unlock to have worked. Just the first file, the one from Hangul to Hanja, is sent.
bool SendHangulDictionary(win::Window* parent, const HangulTables& tables) {
    if (tables.files.empty() || tables.serverPaths.empty())
        return false;
    const std::string& local = tables.files.front();
    const std::string& listed = tables.serverPaths.front();
    const CatalogTables* catalog = GetCatalogTables();
    const std::string library = catalog != nullptr ? catalog->CurrentLibrary() : std::string();
    auto& locks = C0187Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    locks.Lock(result, library, listed, CatalogMainFrame::ReadFileDate(local));
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(parent, result, true);
        return false;
    }
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    requests::RequestResult sent;
    BeginServerWait();
    TransferFileQuietly(sent, server, local, locks.ServerPath(), true, false, kTransferUpload);
    EndServerWait();
    if (sent.status != 0)
        ShowRequestError(parent, sent, true);
    // The lock is given back whether or not the file went.
    BeginServerWait();
    // `result` is used again here, which is why the upload has a separate `sent`: its status is
    // still needed for the return value.
    locks.Unlock(result, library, listed);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(parent, result, true);
        return false;
    }
    CatalogMainFrame::WriteFileDate(local, locks.ReturnedDate());
    return sent.status == 0;
}

// HangulWalker -----------------------------------------------------------------------------

bool HangulWalker::NextWord(std::u16string& word, std::size_t& start, int& kind, bool characterMode) {
    while (cursor_ < text_.size() && !IsHangul(text_[cursor_]) && !IsHanja(text_[cursor_])) ++cursor_;
    // Characters of neither script have been stepped over by now, so reaching the end means that
    // no word is left.
    if (cursor_ >= text_.size())
        return false;
    start = cursor_;
    // 1 stands for Hangul and 2 for Hanja, the same values as the bits of ScriptMix. The run ends
    // where the script changes: two letters, two Hangul and three Hanja give a word at 2 and then
    // one at 4. In character mode each word is a single unit.
    kind = IsHangul(text_[cursor_]) ? 1 : 2;
    std::size_t end = cursor_ + 1;
    if (!characterMode)
        while (end < text_.size() && (kind == 1 ? IsHangul(text_[end]) : IsHanja(text_[end]))) ++end;
    word = text_.substr(start, end - start);
    cursor_ = end;
    return true;
}

// May shorten `word` and move the cursor back with it, so the caller must use the word as it is
// after the call.
std::vector<std::u16string> HangulWalker::Candidates(const HangulTables& tables, std::u16string& word,
                                                     int kind) {
    if (kind == 2) {
        // Hanja are read one character at a time and joined into a single candidate. A character
        // without an entry adds nothing, so the reading can be shorter than the word.
        std::u16string reading;
        for (char16_t c : word)
            if (const std::u16string* value = tables.hanjaToHangul.FirstValueStartingWith(c))
                reading += *value;
        return reading.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{reading};
    }
    // Tries ever shorter beginnings. If just the first three of five syllables are in the
    // dictionary, two rounds drop two syllables and the cursor goes back by two, so the next word
    // begins with them. The loop ends at the latest with one syllable, found or not.
    for (;;) {
        std::vector<std::u16string> values = tables.hangulToHanja.ValuesOf(word);
        if (!values.empty() || word.size() < 2)
            return values;
        // The word's beginning may be a word of the dictionary: the rest is read again.
        word.pop_back();
        StepBack(1);
    }
}

// 0 means neither script, 1 Hangul, 2 Hanja and 3 both. The dialog uses this to decide which
// tables it needs.
int HangulWalker::ScriptMix() const {
    bool hangul = false, hanja = false;
    for (char16_t c : text_) {
        hangul = hangul || IsHangul(c);
        hanja = hanja || IsHanja(c);
    }
    return (hangul ? 1 : 0) | (hanja ? 2 : 0);
}

// Stricter than a ScriptMix of 1: a blank or a digit between the words is enough to make it false,
// and so is an empty text.
bool HangulWalker::OnlyHangul() const {
    return !text_.empty() && std::all_of(text_.begin(), text_.end(), IsHangul);
}

// HangulHanjaDialog ------------------------------------------------------------------------

HangulHanjaDialog::HangulHanjaDialog(win::Window* editor, std::u16string_view text, int& position)
    : ABaseDialog(editor, "HangulHanja", (RegisterCatalogDialogTemplates(), kTemplate)),
      editor_(editor),
      walker_(std::u16string(text.substr(0, kMaxText))),
      position_(position) {
    AddStatic(6065);
    AddUnicodeEdit(kWord, nullptr, 49);
    AddStatic(6066);
    AddListBox(kList, false, true);
    AddGroupBox(6062);
    for (int id : {kHangul, kHanja, kHangulHanja, kHanjaHangul}) AddRadioButton(id);
    for (int id : {static_cast<int>(cmd::Ok), kSkip, kCharByChar, kAdd, kDelete,
                   static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
}

// The reference and the cast rely on the constructor having added kList as a list box.
AListBox& HangulHanjaDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

bool HangulHanjaDialog::Usable(int id) { return ButtonUsable(Item(id)); }

bool HangulHanjaDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    HangulTables& tables = GetHangulTables();
    const int mix = walker_.ScriptMix();
    // Nothing to convert: the dialog ends itself. True is still returned here, because the
    // initialisation as such did not fail.
    if (mix == 0) {
        EndDialog(cmd::Cancel);
        return true;
    }
    // A new entry uses the whole text as its key, so adding and deleting are offered just for text
    // that is Hangul throughout.
    if (mix != 1 || !walker_.OnlyHangul()) {
        Item(kAdd)->Enable(false);
        Item(kDelete)->Enable(false);
    }
    // Only the tables for the scripts that occur must have entries: Hangul alone needs the first,
    // Hanja alone the second, and mixed text both.
    if (!LoadHangulTables(tables) || (tables.hangulToHanja.Empty() && mix != 2) ||
        (tables.hanjaToHangul.Empty() && mix != 1)) {
        EndDialog(cmd::Cancel);
        return true;
    }
    TaggedStringList header;
    // The header reads in the interface language's direction.
    const LanguageList* languages = GetLanguageList();
    List().SetHeaderFormat(
        BuildColumnHeader(header, "HANGUL_HANJA", languages != nullptr ? languages->GetCurrentDirection() : 'L'));
    if (auto* radio = dynamic_cast<win::Button*>(Item(kHangul)))
        radio->SetCheck(0);
    // False here means that no word of the text has a candidate, so there is nothing to show.
    if (!Advance())
        EndDialog(cmd::Cancel);
    return true;
}

// Moves on to the next word with candidates and shows it; false means the text is finished.
// position_ counts in the editor's text and the cursor in the walker's copy, so just differences
// between cursor values are carried over, never the cursor itself.
bool HangulHanjaDialog::Advance() {
    const std::size_t before = walker_.Cursor();
    while (true) {
        const std::size_t from = walker_.Cursor();
        if (!walker_.NextWord(word_, start_, kind_, characterMode_))
            return false;
        // Must come before the cursor is read again below, because it may step the cursor back. If
        // a word at 2 has no candidates even for its first syllable, a start from 0 leaves the
        // cursor at 3 and adds 3 to the position.
        candidates_ = walker_.Candidates(GetHangulTables(), word_, kind_);
        if (!candidates_.empty()) {
            position_ += static_cast<int>(start_ - from);
            break;
        }
        // A word without candidates stays as it is: its place is passed over.
        position_ += static_cast<int>(walker_.Cursor() - from);
    }
    (void)before;
    return ShowWord();
}

// Fills the dialog from word_, candidates_ and kind_, so these must belong together when it is
// called. List lines and candidates_ have the same order, and the other methods use the selected
// line as an index into candidates_.
bool HangulHanjaDialog::ShowWord() {
    if (AUnicodeEdit* edit = WordEdit(Item(kWord)))
        edit->SetTextWide(word_);
    List().FreeLines();
    for (const auto& candidate : candidates_) AddCandidateLine(List(), candidate);
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    auto check = [&](int id, bool enable, bool set) {
        Item(id)->Enable(enable);
        if (auto* radio = dynamic_cast<win::Button*>(Item(id)))
            radio->SetCheck(set ? 1 : 0);
    };
    // The button for the plain result follows the direction: a Hanja word gives Hangul and a
    // Hangul word gives Hanja. The other one is disabled, since the word is already in that
    // script.
    check(kHangul, kind_ == 2, kind_ == 2);
    check(kHanja, kind_ == 1, kind_ == 1);
    UpdateButtons();
    return true;
}

// Also switches kCharByChar on again whenever a line is selected, so a caller that wants it off
// must disable it afterwards.
void HangulHanjaDialog::UpdateButtons() {
    const bool selected = List().GetCurSel() >= 0;
    for (int id : {static_cast<int>(cmd::Ok), kSkip, kCharByChar}) Item(id)->Enable(selected);
    Item(kDelete)->Enable(walker_.OnlyHangul() && selected);
}

// Start and end of the word travel in one parameter, the end in the upper 16 bits: position 5 and
// a word of three units give 0x00080005. The receiver must read the text during the call, as it
// can be a local string of the caller. position_ is not changed here, and Advance adds just the
// gap up to the next word.
void HangulHanjaDialog::Send(const std::u16string& text) {
    const int start = position_;
    const int end = position_ + static_cast<int>(word_.size());
    if (editor_ != nullptr)
        editor_->Send(kConvertedTextMessage, reinterpret_cast<win::WParam>(text.c_str()),
                      (static_cast<win::LParam>(end & 0xFFFF) << 16) | (start & 0xFFFF));
}

// Tests the button itself because a double click on the list also leads here, even when the button
// is disabled.
void HangulHanjaDialog::OnOK() {
    if (!Usable(cmd::Ok) || List().GetCurSel() < 0)
        return;
    // These references point into candidates_ and word_, which Advance replaces, so the
    // replacement is put together and sent first.
    const std::u16string& candidate = candidates_[static_cast<std::size_t>(List().GetCurSel())];
    const std::u16string& hangul = kind_ == 1 ? word_ : candidate;
    const std::u16string& hanja = kind_ == 1 ? candidate : word_;
    auto checked = [&](int id) {
        auto* radio = dynamic_cast<win::Button*>(Item(id));
        return radio != nullptr && radio->GetCheck() == 1;
    };
    // For Hangul AB and Hanja XY, kHangulHanja gives AB(XY) and kHanjaHangul gives XY(AB),
    // whichever of the two stood in the text. Without either the candidate goes in alone.
    std::u16string replacement = candidate;
    if (checked(kHangulHanja))
        replacement = hangul + u"(" + hanja + u")";
    else if (checked(kHanjaHangul))
        replacement = hanja + u"(" + hangul + u")";
    Send(replacement);
    if (!Advance())
        EndDialog(cmd::Ok);
}

// The unchanged word is sent too, so the editor gets a message for a skipped word just as for a
// converted one.
void HangulHanjaDialog::OnSkip() {
    if (!Usable(kSkip))
        return;
    Send(word_);
    if (!Advance())
        EndDialog(cmd::Ok);
}

// Splits the current word and keeps character mode on for the rest of the text, as nothing here
// turns it off again.
void HangulHanjaDialog::OnCharByChar() {
    if (!Usable(kCharByChar))
        return;
    characterMode_ = true;
    Item(kCharByChar)->Enable(false);
    // The cursor stands behind the word. For four characters it goes back three, to just after the
    // first, so the other three come up one by one in later calls of NextWord.
    walker_.StepBack(word_.size() - 1);
    word_.resize(1);
    candidates_ = walker_.Candidates(GetHangulTables(), word_, kind_);
    if (candidates_.empty() && !Advance()) {
        EndDialog(cmd::Cancel);
        return;
    }
    ShowWord();
    // ShowWord has enabled the button again through UpdateButtons, so it is switched off once
    // more.
    Item(kCharByChar)->Enable(false);
}

void HangulHanjaDialog::OnAdd() {
    if (!Usable(kAdd))
        return;
    const std::u16string& text = walker_.Text();
    if (text.size() >= 50) {
        ShowMessage(this, "HangulLongString", "");
        return;
    }
    HangulMaintDialog maint(this, text);
    // Ok means the entry is kept locally, kUpdateDictionary that it also goes to the server. Other
    // answers change nothing.
    const int answer = maint.DoModal();
    if (answer != cmd::Ok && answer != HangulMaintDialog::kUpdateDictionary)
        return;
    HangulTables& tables = GetHangulTables();
    const std::u16string hanja = maint.Hanja();
    // The table in memory comes first and the file second. If the file cannot be written, the
    // entry still works until the program ends, but it is not sent to the server.
    if (!tables.hangulToHanja.Add(text, hanja))
        return;
    candidates_.push_back(hanja);
    AddCandidateLine(List(), hanja);
    List().SetCurSel(List().LineCount() - 1);
    UpdateButtons();
    if (tables.files.empty() || !AppendHangulEntry(tables.files.front(), text, hanja)) {
        ShowMessage(this, "HangulFailedToUpdateDict", "");
        return;
    }
    if (answer == HangulMaintDialog::kUpdateDictionary)
        SendHangulDictionary(this, tables);
}

// Removes the pair from the table, the candidates and the list together, so that line numbers
// still match candidates_. There is no choice of a local change here: once the file is written, it
// is sent to the server as well.
void HangulHanjaDialog::OnDelete() {
    if (!Usable(kDelete) || List().GetCurSel() < 0)
        return;
    if (ShowMessage(this, "HangulDeleteConfirmation", "") != 1)
        return;
    HangulTables& tables = GetHangulTables();
    const int index = List().GetCurSel();
    // The entry of this word with that form, not the first of the form for any word.
    tables.hangulToHanja.Remove(word_, candidates_[static_cast<std::size_t>(index)]);
    candidates_.erase(candidates_.begin() + index);
    List().DeleteLine(index);
    List().SetCurSel(List().LineCount() - 1);
    UpdateButtons();
    // A deletion cannot be appended, so the whole file is written again from the entries in
    // memory.
    if (tables.files.empty() || !platform::WritePrivateFile(tables.files.front(), tables.hangulToHanja.FileText())) {
        ShowMessage(this, "HangulFailedToUpdateDict", "");
        return;
    }
    SendHangulDictionary(this, tables);
}

bool HangulHanjaDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == notify::Clicked) {
        switch (id) {
            case kSkip:
                OnSkip();
                return true;
            case kCharByChar:
                OnCharByChar();
                return true;
            case kDelete:
                OnDelete();
                return true;
            case kAdd:
                OnAdd();
                return true;
            default:
                break;
        }
    }
    // The buttons depend on the selection, so they are brought up to date each time it changes.
    if (id == kList && code == notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (id == kList && code == notify::ListDblClick) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// HangulMaintDialog --------------------------------------------------------------------------

HangulMaintDialog::HangulMaintDialog(win::Window* parent, std::u16string_view word)
    : ABaseDialog(parent, "HangulMaint", (RegisterCatalogDialogTemplates(), kTemplate)),
      word_(word.substr(0, HangulTable::kMaxUnits)) {
    AddStatic(6279);
    AddUnicodeEdit(kWord, nullptr, 49);
    AddStatic(6024);
    AddListBox(kList, false, true);
    for (int id : {static_cast<int>(cmd::Ok), kAddLocal, kUpdateDict, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)})
        AddButton(id);
}

AListBox& HangulMaintDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

bool HangulMaintDialog::Usable(int id) { return ButtonUsable(Item(id)); }

bool HangulMaintDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    // Without a table or a word there is nothing to compose from. The check also guards
    // ShowSyllable, which reads word_ at syllable_ without a test of its own.
    if (GetHangulTables().hangulToHanja.Empty() || word_.empty()) {
        EndDialog(cmd::Cancel);
        return true;
    }
    TaggedStringList header;
    List().SetHeaderFormat(BuildColumnHeader(header, "HANGUL_HANJA", 'L'));
    Item(kAddLocal)->Enable(false);
    Item(kUpdateDict)->Enable(false);
    if (AUnicodeEdit* edit = WordEdit(Item(kWord)))
        edit->SetTextWide(word_);
    if (!ShowSyllable())
        EndDialog(cmd::Cancel);
    return true;
}

// Marks the current syllable in the word and lists its forms. Returns false with an empty list
// when the dictionary has none, and the caller decides what that means: on opening the dialog
// ends, later on Ok is disabled.
bool HangulMaintDialog::ShowSyllable() {
    if (AUnicodeEdit* edit = WordEdit(Item(kWord)))
        edit->SetSelection(static_cast<int>(syllable_), static_cast<int>(syllable_ + 1));
    List().FreeLines();
    candidates_.clear();
    // Only the entries of this one syllable compose a word character by character.
    const std::u16string syllable(1, word_[syllable_]);
    for (const auto& value : GetHangulTables().hangulToHanja.ValuesOf(syllable)) {
        candidates_.push_back(value);
        AddCandidateLine(List(), value);
    }
    if (candidates_.empty())
        return false;
    List().SetCurSel(0);
    return true;
}

// Takes one form per press and goes on to the next syllable, so a word of three syllables needs
// three. hanja_ grows by one unit each time.
void HangulMaintDialog::OnOK() {
    const int selected = List().GetCurSel();
    if (!Usable(cmd::Ok) || selected < 0 || static_cast<std::size_t>(selected) >= candidates_.size())
        return;
    const std::u16string& form = candidates_[static_cast<std::size_t>(selected)];
    // Keeps hanja_ as long as the part of the word already done. A longer or empty form is ignored
    // and the same syllable stays up.
    if (form.size() != 1)
        return;
    hanja_ += form;
    if (++syllable_ < word_.size()) {
        // A syllable without candidates leaves only Cancel.
        if (!ShowSyllable())
            Item(cmd::Ok)->Enable(false);
        return;
    }
    // The word is complete: Ok has no further syllable to take, and the two ways of storing the
    // entry open up.
    List().FreeLines();
    candidates_.clear();
    Item(cmd::Ok)->Enable(false);
    Item(kAddLocal)->Enable(true);
    Item(kUpdateDict)->Enable(true);
}

// Both buttons close the dialog and differ just in the result, by which the caller knows whether
// to send the dictionary. The entry itself is stored by the caller, which reads it with Hanja().
bool HangulMaintDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == notify::Clicked && id == kAddLocal) {
        if (Usable(kAddLocal))
            EndDialog(cmd::Ok);
        return true;
    }
    if (code == notify::Clicked && id == kUpdateDict) {
        if (Usable(kUpdateDict))
            EndDialog(kUpdateDictionary);
        return true;
    }
    if (id == kList && code == notify::ListDblClick) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Blocks until the dialog closes. `position` is where `text` begins in the editor; it is handed to
// the dialog by reference. The result is Ok once the last word has been dealt with, and Cancel
// when there was nothing to convert.
int RunHangulHanjaDialog(win::Window* editor, std::u16string_view text, int& position) {
    HangulHanjaDialog dialog(editor, text, position);
    return dialog.DoModal();
}

}  // namespace vorla::catalog

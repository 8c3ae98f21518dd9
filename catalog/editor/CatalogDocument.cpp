#include "catalog/editor/CatalogDocument.h"

#include <algorithm>
#include <cstdlib>

#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/FieldLines.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"

namespace vorla::catalog {

namespace {

std::vector<CatalogDocument*>& LiveDocuments() {
    static std::vector<CatalogDocument*> documents;
    return documents;
}

bool IsBlank(char32_t c) {
    return c == U' ';
}

bool IsWhitespaceOnly(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || c == U'\t'; });
}

// Cuts a UTF-8 text to whole characters within `limit` bytes.
std::string CutUtf8(std::string text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string DialogText(std::string_view dialog, std::string_view attribute, std::string_view signature,
                       std::string_view fallback) {
    if (TextTable* t = GetTextTable())
        return t->GetDialogText(dialog, attribute, signature);
    return std::string(fallback);
}

}  // namespace

// DocumentEntry -------------------------------------------------------------

bool DocumentEntry::IsContinuation() const {
    return tag == kContinuationTag;
}

void DocumentEntry::MakeContinuation() {
    tag = kContinuationTag;
}

std::string DocumentEntry::TagText() const {
    return EncodeUtf8(std::u32string_view(tag.data(), tag.size()));
}

std::u32string DocumentEntry::CodePoints() const {
    std::u32string out;
    out.reserve(7 + text.size());
    out.push_back(script);
    out.append(tag.begin(), tag.end());
    out.push_back(code);
    out += text;
    return out;
}

char32_t DocumentEntry::At(int column) const {
    if (column == 0)
        return script;
    if (column >= 1 && column <= 5)
        return tag[static_cast<std::size_t>(column - 1)];
    if (column == 6)
        return code;
    const auto i = static_cast<std::size_t>(column - kTextColumn);
    return column >= kTextColumn && i < text.size() ? text[i] : 0;
}

bool DocumentEntry::SetText(std::u32string_view value) {
    const bool fits = value.size() <= kMaxText;
    text.assign(value.substr(0, kMaxText));
    cut = false;
    return fits;
}

// CatalogDocument -------------------------------------------------------------

CatalogDocument::CatalogDocument(const win::Window* owner)
    : owner_(owner), check_(std::make_unique<C0209Request>()), ring_(kUndoSlots) {
    LiveDocuments().push_back(this);
    if (CatalogTables* tables = GetCatalogTables()) {
        LoadRemoteCatalogs(tables->CurrentLibrary());
        LoadLibraryValues(tables->CurrentLibrary());
    }
    std::string value;
    ReadProgramSetting("RecordTree", "ShowDetailedInfo", "N", value, 16, 1, 1);
    detailedTitle_ = value == "Y" || value == "y";
}

CatalogDocument::~CatalogDocument() {
    auto& live = LiveDocuments();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<CatalogDocument*>& CatalogDocument::OpenDocuments() {
    return LiveDocuments();
}

void CatalogDocument::Copy(const CatalogDocument* other) {
    if (other == nullptr || other == this)
        return;
    entries_.clear();
    for (const auto& e : other->entries_) entries_.push_back(std::make_shared<DocumentEntry>(*e));
    lineNumbers_ = other->lineNumbers_;
    marks_.assign(entries_.size(), 0);
    catLines_ = other->catLines_;
    fileName_ = other->fileName_;
    treeLabel_ = other->treeLabel_;
    fmt_ = other->fmt_;
    db_ = other->db_;
    sysId_ = other->sysId_;
    title1_ = other->title1_;
    title2_ = other->title2_;
    cursorColumn = other->cursorColumn;
    cursorEntry = other->cursorEntry;
    highlightedEntry = other->highlightedEntry;
    highlightedPosition = other->highlightedPosition;
    locked = other->locked;
    remoteCatalogs_ = other->remoteCatalogs_;
    calis_ = other->calis_;
    check_->CopyFrom(*other->check_);
}

void CatalogDocument::SetLocalTitles() {
    const std::string format = DialogText("RecordEditor", "Title.Local", "s s s", "%s %s %s");
    title1_ = FormatWithArgs(format, {db_, fmt_, fileName_}, 256);
    title2_ = title1_;
}

void CatalogDocument::NewDocument() {
    DocumentEntry ldr;
    ldr.script = U'L';
    ldr.tag = {U'L', U'D', U'R', U' ', U' '};
    ldr.text = U"  ";
    InsertEntry(ldr, 0);
    cursorColumn = DocumentEntry::kTextColumn;
    cursorEntry = 0;
    if (CatalogTables* tables = GetCatalogTables())
        db_ = tables->CurrentLibrary();
    const std::string name = NewLocalName();
    if (!name.empty())
        fileName_ = name;
    LoadRemoteCatalogs(db_);
    LoadLibraryValues(db_);
    SetLocalTitles();
}

void CatalogDocument::ChangeBase(std::string_view db) {
    db_ = std::string(db.substr(0, 23));
    sysId_ = 0;
    ClearCatLines();
    LoadRemoteCatalogs(db_);
    LoadLibraryValues(db_);
    SetLocalTitles();
}

void CatalogDocument::ClearCatLines() {
    catLines_.clear();
}

bool CatalogDocument::SetFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileName || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string_view::npos ||
        std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    fileName_ = std::string(name);
    return true;
}

void CatalogDocument::SetTitles(std::string_view title1, std::string_view title2) {
    title1_ = CutUtf8(std::string(title1), 255);
    title2_ = CutUtf8(std::string(title2), 255);
}

// Entries ----------------------------------------------------------------------

DocumentEntry& CatalogDocument::MutableEntry(int index) {
    auto& ptr = entries_[static_cast<std::size_t>(index)];
    if (ptr.use_count() > 1)
        ptr = std::make_shared<DocumentEntry>(*ptr);
    return *ptr;
}

bool CatalogDocument::InsertEntry(const DocumentEntry& entry, int index) {
    if (index < 0 || index > EntryCount())
        return false;
    if (EntryCount() >= kMaxEntries) {
        win::MessageBeep(0);
        return false;
    }
    const auto at = static_cast<std::size_t>(index);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                    std::make_shared<DocumentEntry>(entry));
    lineNumbers_.insert(lineNumbers_.begin() + static_cast<std::ptrdiff_t>(at), 0);
    marks_.insert(marks_.begin() + static_cast<std::ptrdiff_t>(at), 0);
    if (highlightedEntry >= index)
        ++highlightedEntry;
    return true;
}

bool CatalogDocument::InsertEntry(std::u32string_view codePoints, int index) {
    DocumentEntry e;
    e.script = codePoints.size() > 0 ? codePoints[0] : U' ';
    for (std::size_t i = 0; i < 5; ++i) e.tag[i] = codePoints.size() > 1 + i ? codePoints[1 + i] : U' ';
    e.code = codePoints.size() > 6 ? codePoints[6] : U' ';
    if (codePoints.size() > 7)
        e.SetText(codePoints.substr(7));
    return InsertEntry(e, index);
}

void CatalogDocument::DeleteEntry(int index) {
    if (index < 0 || index >= EntryCount())
        return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    entries_.erase(entries_.begin() + at);
    lineNumbers_.erase(lineNumbers_.begin() + at);
    marks_.erase(marks_.begin() + at);
    if (highlightedEntry == index)
        highlightedEntry = -1;
    else if (highlightedEntry > index)
        --highlightedEntry;
}

void CatalogDocument::ClearMarks() {
    std::fill(marks_.begin(), marks_.end(), 0);
}

// The subfields of a field text: (code, text) pieces. A text that does not
// begin with "$$" starts with a piece without code; a "$$" with nothing after
// it ends the text.
std::vector<std::pair<char32_t, std::string_view>> SplitSubfields(std::string_view text) {
    std::vector<std::pair<char32_t, std::string_view>> pieces;
    std::size_t pos = 0;
    if (text.substr(0, 2) != "$$") {
        const std::size_t next = text.find("$$");
        pieces.emplace_back(U' ', text.substr(0, next));
        if (next == std::string_view::npos)
            return pieces;
        pos = next;
    }
    while (pos < text.size()) {
        // text[pos..] begins with "$$"
        std::size_t codeStart = pos + 2;
        if (codeStart >= text.size())
            break;
        // The code is one character (possibly several bytes).
        std::size_t codeLength = 1;
        const auto b0 = static_cast<unsigned char>(text[codeStart]);
        if (b0 >= 0xC0)
            codeLength = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
        codeLength = std::min(codeLength, text.size() - codeStart);
        const std::u32string code = DecodeUtf8(text.substr(codeStart, codeLength), 1);
        const std::size_t textStart = codeStart + codeLength;
        const std::size_t next = text.find("$$", textStart);
        pieces.emplace_back(code.empty() ? U' ' : code[0],
                            text.substr(textStart, next == std::string_view::npos ? std::string_view::npos
                                                                                  : next - textStart));
        if (next == std::string_view::npos)
            break;
        pos = next;
    }
    return pieces;
}

// The entries of one field line; `cut` is set when a text was longer than an entry holds.
std::vector<DocumentEntry> FieldEntries(std::string_view tag, char32_t script, std::string_view text,
                                        bool& cut) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::u32string tagPoints = AsciiCodePoints(tag.substr(0, 5));
    tagPoints.resize(5, U' ');
    std::vector<DocumentEntry> out;
    for (const auto& [code, piece] : SplitSubfields(text)) {
        DocumentEntry e;
        e.script = script;
        e.code = code;
        bool pieceCut = false;
        e.text = DecodeUtf8(piece, DocumentEntry::kMaxText, &pieceCut);
        e.cut = pieceCut;
        cut = cut || pieceCut;
        if (out.empty())
            std::copy(tagPoints.begin(), tagPoints.end(), e.tag.begin());
        else
            e.MakeContinuation();
        out.push_back(std::move(e));
    }
    if (out.size() == 1 && out[0].code == U' ' && out[0].text.empty())
        out.clear();
    if (out.empty()) {
        DocumentEntry e;
        e.script = script;
        std::copy(tagPoints.begin(), tagPoints.end(), e.tag.begin());
        e.text.assign(1, U' ');
        out.push_back(std::move(e));
    }
    return out;
}

int CatalogDocument::InsertEntryParts(std::string_view tag, char32_t script, std::string_view text,
                                      int index) {
    if (index < 0 || index > EntryCount())
        index = EntryCount();
    bool cut = false;
    auto parts = FieldEntries(tag, script, text, cut);
    if (EntryCount() + static_cast<int>(parts.size()) > kMaxEntries) {
        win::MessageBeep(0);
        return 0;
    }
    int at = index;
    for (auto& e : parts) InsertEntry(e, at++);
    return static_cast<int>(parts.size());
}

void CatalogDocument::SetTagText(std::string_view text, int entry, bool whole) {
    if (entry < 0 || entry >= EntryCount())
        return;
    std::u32string points = DecodeUtf8(text, 5);
    points.resize(5, U' ');
    DocumentEntry& e = MutableEntry(FieldStartOf(entry));
    for (std::size_t i = whole ? 0 : 1; i < 5; ++i) e.tag[i] = points[i];
}

void CatalogDocument::MergeSubfields(std::string_view line, std::string_view codes, int entry) {
    if (entry < 0 || entry >= EntryCount())
        return;
    const int start = FieldStartOf(entry);
    const std::u32string codeList = DecodeUtf8(codes);
    for (int i = start; i < FieldEndOf(start); ++i) {
        if (codeList.find(Entry(i).code) == std::u32string::npos)
            MutableEntry(i).text.assign(1, U' ');
    }
    int placedLast = -1;
    bool first = true;
    for (const auto& [code, piece] : SplitSubfields(line)) {
        const std::u32string text = DecodeUtf8(piece, DocumentEntry::kMaxText);
        int target = -1;
        for (int i = start; i < FieldEndOf(start); ++i) {
            if (Entry(i).code == code && IsWhitespaceOnly(Entry(i).text)) {
                target = i;
                break;
            }
        }
        if (target >= 0) {
            MutableEntry(target).SetText(text);
            placedLast = target;
        } else {
            DocumentEntry e;
            e.script = Entry(start).script;
            e.code = code;
            e.SetText(text);
            if (first && placedLast < 0) {
                // The new subfield leads the field; the old leading entry continues it.
                e.tag = Entry(start).tag;
                if (!InsertEntry(e, start))
                    return;
                MutableEntry(start + 1).MakeContinuation();
                placedLast = start;
            } else {
                e.MakeContinuation();
                const int at = placedLast < 0 ? FieldEndOf(start) : placedLast + 1;
                if (!InsertEntry(e, at))
                    return;
                placedLast = at;
            }
        }
        first = false;
    }
}

void CatalogDocument::NormaliseBlanks(int entry) {
    if (entry < 0 || entry >= EntryCount())
        return;
    const std::u32string& text = Entry(entry).text;
    std::u32string out;
    out.reserve(text.size());
    const int cursorPos = (entry == cursorEntry && cursorColumn >= DocumentEntry::kTextColumn)
                              ? cursorColumn - DocumentEntry::kTextColumn
                              : -1;
    int removedBefore = 0;
    bool leading = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool blank = IsBlank(text[i]);
        const bool drop = blank && (leading || (i > 0 && IsBlank(text[i - 1])));
        if (!blank)
            leading = false;
        if (drop) {
            if (cursorPos >= 0 && static_cast<int>(i) <= cursorPos)
                ++removedBefore;
            continue;
        }
        out.push_back(text[i]);
    }
    if (out.empty())
        out.assign(1, U' ');
    if (out != text)
        MutableEntry(entry).text = out;
    if (cursorPos >= 0)
        cursorColumn = std::max(DocumentEntry::kTextColumn, cursorColumn - removedBefore);
}

int CatalogDocument::FieldStartOf(int index) const {
    if (index < 0 || index >= EntryCount())
        return 0;
    while (index > 0 && Entry(index).IsContinuation()) --index;
    return index;
}

int CatalogDocument::FieldEndOf(int index) const {
    if (index < 0 || index >= EntryCount())
        return EntryCount();
    int i = FieldStartOf(index) + 1;
    while (i < EntryCount() && Entry(i).IsContinuation()) ++i;
    return i;
}

bool CatalogDocument::FindSubfield(std::string_view tag, char32_t code, std::u32string& text) const {
    const std::string tag3(tag.substr(0, 3));
    for (int i = 1; i < EntryCount();) {
        const int end = FieldEndOf(i);
        if (Entry(i).Tag3() == tag3) {
            for (int k = i; k < end; ++k) {
                if (code == 0 || Entry(k).code == code) {
                    text = Entry(k).text;
                    return true;
                }
            }
        }
        i = end;
    }
    return false;
}

bool CatalogDocument::GetRemoteCatalog(std::u32string& text) const {
    for (int i = 1; i < EntryCount(); ++i) {
        if (Entry(i).HasTag("EXTDB")) {
            text = Entry(i).text;
            return true;
        }
    }
    return false;
}

bool CatalogDocument::SelectionHasExtLc() const {
    const int upper = std::min(anchorEntry, endEntry);
    const int lower = std::min(std::max(anchorEntry, endEntry), EntryCount() - 1);
    for (int i = FieldStartOf(upper); i <= lower; ++i) {
        if (Entry(i).HasTag("EXTLC"))
            return true;
    }
    return false;
}

std::string CatalogDocument::FieldToLine(int& index) const {
    if (index < 0 || index >= EntryCount())
        return {};
    const int end = FieldEndOf(index);
    const DocumentEntry& lead = Entry(index);
    std::string line = lead.IsContinuation() ? std::string(5, ' ') : lead.TagText();
    line += ' ';
    AppendUtf8(line, lead.script);
    line += ' ';
    for (int i = index; i < end; ++i) {
        const DocumentEntry& e = Entry(i);
        // A continuation entry always carries its "$$" so that it reads back as a subfield of its own.
        if (e.code != U' ' || i != index) {
            line += "$$";
            AppendUtf8(line, e.code);
        }
        line += EncodeUtf8(e.text);
    }
    index = end;
    return line;
}

// Header values ----------------------------------------------------------------

namespace {

long ParseNumber(std::string_view text) {
    text = text.substr(0, 99);
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647LL)
            return 0;  // no signed 32-bit number: no number at all
    }
    return static_cast<long>(negative ? -value : value);
}

}  // namespace

void CatalogDocument::TakeHeaderFields() {
    Content c{std::move(entries_), std::move(lineNumbers_), std::move(catLines_)};
    bool dbFound = false, sysFound = false;
    for (int i = 0; i < static_cast<int>(c.entries.size());) {
        const DocumentEntry& e = *c.entries[static_cast<std::size_t>(i)];
        const int end = c.End(i);
        const std::string tag = e.TagText();
        if (tag == "FMT  ") {
            fmt_ = EncodeUtf8(std::u32string_view(e.text).substr(0, 2));
        } else if (tag == "DB   " && !dbFound) {
            db_ = CutUtf8(EncodeUtf8(e.text), 23);
            dbFound = true;
        } else if (tag == "SYSID" && !sysFound) {
            sysId_ = ParseNumber(EncodeUtf8(e.text));
            sysFound = true;
        }
        if (tag == "FMT  " || tag == "DB   " || tag == "SYSID") {
            c.Erase(i, end);
            continue;
        }
        i = end;
    }
    // LDR first, once.
    int firstLdr = -1;
    for (int i = 0; i < static_cast<int>(c.entries.size());) {
        const int end = c.End(i);
        if (c.entries[static_cast<std::size_t>(i)]->HasTag("LDR  ")) {
            if (firstLdr < 0) {
                firstLdr = i;
            } else {
                c.Erase(i, end);
                continue;
            }
        }
        i = end;
    }
    if (firstLdr > 0) {
        const int end = c.End(firstLdr);
        std::rotate(c.entries.begin(), c.entries.begin() + firstLdr, c.entries.begin() + end);
        std::rotate(c.lineNumbers.begin(), c.lineNumbers.begin() + firstLdr, c.lineNumbers.begin() + end);
    }
    entries_ = std::move(c.entries);
    lineNumbers_ = std::move(c.lineNumbers);
    catLines_ = std::move(c.catLines);
    marks_.assign(entries_.size(), 0);
    if (dbFound) {
        LoadRemoteCatalogs(db_);
        LoadLibraryValues(db_);
    }
    for (int i = 0; i < EntryCount(); ++i) NormaliseBlanks(i);
}

std::string CatalogDocument::TreeLabel() {
    std::string label;
    if (sysId_ == 0) {
        const std::string format = DialogText("RecordEditor", sent_ ? "Tree.Local" : "Tree.LocalUnsaved", "s",
                                              sent_ ? "%s" : "%s *");
        label = FormatWithArgs(format, {fileName_}, 1024);
    } else {
        const std::string format = DialogText("RecordEditor", sent_ ? "Tree.Remote" : "Tree.RemoteUnsaved",
                                              "s ld s", sent_ ? "%s %ld %s" : "%s %ld %s *");
        label = FormatWithArgs(format, {db_, sysId_, detailedTitle_ ? title2_ : fileName_}, 1024);
    }
    treeLabel_ = CutUtf8(label, 255);
    return treeLabel_;
}

void CatalogDocument::LoadRemoteCatalogs(std::string_view db) {
    const CatalogTables* tables = GetCatalogTables();
    const LibraryTables* lib = tables != nullptr ? tables->FindTables(db) : nullptr;
    if (lib == nullptr) {
        remoteCatalogs_.clear();
        return;
    }
    remoteCatalogs_ = lib->remoteCatalogs;
}

void CatalogDocument::LoadLibraryValues(std::string_view db) {
    const CatalogTables* tables = GetCatalogTables();
    const LibraryTables* lib = tables != nullptr ? tables->FindTables(db) : nullptr;
    if (lib == nullptr) {
        remoteCatalogs_.clear();
        return;
    }
    calis_ = lib->calis;
}

// Undo ----------------------------------------------------------------------------

void CatalogDocument::SaveUndoState() {
    TakeSnapshot(true);
}

void CatalogDocument::TakeSnapshot(bool mergeRecent) {
    const std::int64_t now = win::ClockNow();
    const int newestSlot = (position_ + kUndoSlots - 1) % kUndoSlots;
    Snapshot& last = ring_[static_cast<std::size_t>(newestSlot)];
    if (mergeRecent && position_ != oldest_ && last.used && now - last.timeMs < kUndoMergeMs) {
        last.timeMs = now;
        return;
    }
    Snapshot& slot = ring_[static_cast<std::size_t>(position_)];
    slot.entries = entries_;
    slot.anchorColumn = anchorColumn;
    slot.anchorEntry = anchorEntry;
    slot.endColumn = endColumn;
    slot.endEntry = endEntry;
    slot.cursorColumn = cursorColumn;
    slot.cursorEntry = cursorEntry;
    slot.timeMs = now;
    slot.used = true;
    position_ = (position_ + 1) % kUndoSlots;
    newest_ = position_;
    if (position_ == oldest_)
        oldest_ = (oldest_ + 1) % kUndoSlots;
}

bool CatalogDocument::CanRedo() const {
    // Distances from the oldest slot, so that a wrapped ring redoes as well.
    const int pos = (position_ - oldest_ + kUndoSlots) % kUndoSlots;
    const int newest = (newest_ - oldest_ + kUndoSlots) % kUndoSlots;
    return pos + 1 < newest;
}

void CatalogDocument::Restore(const Snapshot& slot) {
    entries_ = slot.entries;
    lineNumbers_.resize(entries_.size(), 0);
    marks_.assign(entries_.size(), 0);
    anchorColumn = slot.anchorColumn;
    anchorEntry = slot.anchorEntry;
    endColumn = slot.endColumn;
    endEntry = slot.endEntry;
    cursorColumn = slot.cursorColumn;
    cursorEntry = slot.cursorEntry;
    if (highlightedEntry >= EntryCount())
        highlightedEntry = -1;
}

void CatalogDocument::Undo() {
    if (position_ == oldest_)
        return;
    const int start = position_;
    // The state being undone is always kept, so that redo can bring it back
    // even right after the last key.
    if (position_ == newest_)
        TakeSnapshot(false);
    const int slot = (start + kUndoSlots - 1) % kUndoSlots;
    Restore(ring_[static_cast<std::size_t>(slot)]);
    position_ = slot;
}

void CatalogDocument::Redo() {
    if (!CanRedo())
        return;
    position_ = (position_ + 1) % kUndoSlots;
    Restore(ring_[static_cast<std::size_t>(position_)]);
}

// State and flags -------------------------------------------------------------------

void CatalogDocument::ClearCheckResults() {
    check_->ClearMessages();
    checkResults = false;
}

bool CatalogDocument::SaveIfMarked() {
    return autoSave ? SaveLocal() == 1 : true;
}

int CatalogDocument::ConfirmUnsaved() {
    if (sent_)
        return 0;
    if (ShowMessage(nullptr, "RecordNotSaved", "d s", {sysId_, fileName_}) != 1)
        return 1;
    // A save that failed keeps the record open: its message has been shown.
    return SaveLocal() == 1 ? 0 : 1;
}

}  // namespace vorla::catalog

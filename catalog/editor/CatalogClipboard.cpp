/*
 * Turns parts of a catalogue document into clipboard text and inserts such text back as entries.
 * Copies build one string, hold it to a size limit and place it under a private format together
 * with plain text. The record, field and subfield pastes save an undo state, then insert line by
 * line; a function ending in Text works on a given string, and its thin partner fetches that
 * string from the clipboard and returns -1 when the format is absent. A pasted field line has its
 * tag and indicators in the first five characters, the script at offset 6 and the text from offset
 * 8.
 */
#include "catalog/editor/CatalogClipboard.h"

#include <algorithm>
#include <vector>

#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"

namespace vorla::catalog {

namespace {

void Beep() {
    win::MessageBeep(0);
}

// The entries a field or subfield copy spans, within the document: the selection's, or
// the cursor entry alone while anchor and end lie in one entry.
int UpperEntry(const CatalogDocument& d) {
    // A selection made upwards has its end above its anchor, so min finds the top either way:
    // anchor 7 and end 4 give 4.
    const int e = d.anchorEntry == d.endEntry ? d.cursorEntry : std::min(d.anchorEntry, d.endEntry);
    // The inner max keeps the upper bound at 0 for an empty document; std::clamp is undefined when
    // its upper bound lies below its lower one.
    return std::clamp(e, 0, std::max(d.EntryCount() - 1, 0));
}
int LowerEntry(const CatalogDocument& d) {
    const int e = d.anchorEntry == d.endEntry ? d.cursorEntry : std::max(d.anchorEntry, d.endEntry);
    return std::clamp(e, 0, std::max(d.EntryCount() - 1, 0));
}

bool Denied(std::string_view tag) {
    CatalogTables* tables = GetCatalogTables();
    return tables != nullptr && tables->IsFieldDenied(tag);
}

bool SkippedTag(std::string_view line) {
    for (std::string_view t : {"CAT  ", "SYSID", "FMT  ", "DB   "}) {
        if (line.substr(0, 5) == t)
            return true;
    }
    return false;
}

// A field line of a paste as a field at `index`; 0 when skipped, -1 at the limit.
int PasteLine(CatalogDocument& document, std::string_view line, int index) {
    const std::string_view tag = line.substr(0, 5);
    if (Denied(tag)) {
        ShowMessage(document.Owner(), "TagPasteDenied", "s", {tag});
        return 0;
    }
    if (SkippedTag(line))
        return 0;
    // "24510 L $$aTitle" gives tag "24510", script L and text "$$aTitle"; offsets 5 and 7 are
    // passed over. A shorter line gets a blank script or an empty text.
    const char32_t script = line.size() > 6 ? DecodeUtf8(line.substr(6, 1), 1)[0] : U' ';
    const std::string_view text = line.size() > 8 ? line.substr(8) : std::string_view();
    const int added = document.InsertEntryParts(tag, script, text, index);
    // An insertion that added nothing becomes -1, so that callers can tell it from a skipped line
    // (0) and stop.
    return added == 0 ? -1 : added;
}

std::vector<std::string_view> SplitAtLineEnds(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The loop runs one step past the last character to take a final piece without a line end.
    // "A\r\nB" gives "A" and "B": the empty piece between the two end characters is dropped, as
    // blank lines are. The pieces are views, so the text must outlive them.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (i > start)
                pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

}  // namespace

// Copies ------------------------------------------------------------------------------

std::optional<std::string> FieldsClipText(const CatalogDocument& document) {
    if (document.EntryCount() == 0)
        return std::nullopt;
    // The span is widened to whole fields: a selection inside one field still copies that field
    // from its first entry. The end index is exclusive.
    const int upper = document.FieldStartOf(UpperEntry(document));
    const int lower = std::min(LowerEntry(document), document.EntryCount() - 1);
    const int end = document.FieldEndOf(lower);
    std::size_t points = 0;
    for (int i = upper; i < end; ++i) points += 8 + document.Entry(i).text.size();
    if (points > kMaxClipboardFieldText) {
        Beep();
        return std::nullopt;
    }
    std::string out;
    // The loop has no step of its own: FieldToLine takes the index by reference and must move it
    // past the field it wrote.
    for (int i = upper; i < end;) out.append(document.FieldToLine(i)).append("\r\n");
    return out;
}

std::optional<std::string> SubfieldsClipText(const CatalogDocument& document) {
    if (document.EntryCount() == 0)
        return std::nullopt;
    const int upper = UpperEntry(document);
    const int lower = std::min(LowerEntry(document), document.EntryCount() - 1);
    std::size_t points = 0;
    for (int i = upper; i <= lower; ++i) points += 4 + document.Entry(i).text.size();
    if (points > kMaxClipboardFieldText) {
        Beep();
        return std::nullopt;
    }
    std::string out;
    for (int i = upper; i <= lower; ++i) {
        const DocumentEntry& e = document.Entry(i);
        if (e.code != U' ') {
            out += "$$";
            AppendUtf8(out, e.code);
        }
        out.append(EncodeUtf8(e.text)).append("\r\n");
    }
    return out;
}

std::u32string SelectionClipText(const CatalogDocument& document) {
    int e1 = document.anchorEntry, c1 = document.anchorColumn;
    int e2 = document.endEntry, c2 = document.endColumn;
    // Puts the two ends in reading order, so the range check below needs to look only at the lower
    // bound of one and the upper bound of the other.
    if (e2 < e1 || (e2 == e1 && c2 < c1)) {
        std::swap(e1, e2);
        std::swap(c1, c2);
    }
    std::u32string out;
    if (e1 < 0 || e2 >= document.EntryCount())
        return out;
    auto piece = [&](int entry, int from, int to) {
        const std::u32string& t = document.Entry(entry).text;
        const auto a =
            static_cast<std::size_t>(std::max(from, DocumentEntry::kTextColumn) - DocumentEntry::kTextColumn);
        const auto b = to < 0 ? t.size()
                              : static_cast<std::size_t>(std::max(to, DocumentEntry::kTextColumn) -
                                                         DocumentEntry::kTextColumn);
        // The tests come before the subtraction: they keep substr from starting past the text and
        // the unsigned difference from wrapping below zero.
        return a >= t.size() || b <= a ? std::u32string() : t.substr(a, std::min(b, t.size()) - a);
    };
    std::vector<std::u32string> pieces;
    if (e1 == e2) {
        pieces.push_back(piece(e1, c1, c2));
    } else {
        pieces.push_back(piece(e1, c1, -1));
        for (int i = e1 + 1; i < e2; ++i) pieces.push_back(document.Entry(i).text);
        pieces.push_back(piece(e2, DocumentEntry::kTextColumn, c2));
    }
    for (const auto& p : pieces) {
        // Pieces are taken whole: after 9000 code points a piece of 1500 ends the copy at 9000,
        // even if a later piece would fit. Entries are joined without line ends.
        if (out.size() + p.size() > kMaxClipboardSelection)
            break;
        out += p;
    }
    return out;
}

bool CopyDocument(CatalogDocument& document) {
    // The copy is read from the local file, not from the entries, so unsaved edits have to be
    // written first.
    if (document.SaveLocal() != 1)
        return false;
    const auto bytes = platform::ReadFile(document.LocalPath());
    if (!bytes) {
        ShowMessage(document.Owner(), "CanNotOpenDocument", "s", {document.FileName()});
        return false;
    }
    std::string text;
    // Rewrites the line ends as CR LF and drops blank lines, because PasteDocumentText splits at
    // CR LF alone and stops at the first empty line.
    for (std::string_view line : SplitAtLineEnds(*bytes)) text.append(line).append("\r\n");
    // A record that does not fit whole is not copied: a paste would give part of it.
    if (text.size() > kMaxClipboardRecord) {
        Beep();
        return false;
    }
    return win::SetClipboardDataAndText(kClipboardDoc, text, text);
}

bool CopyFields(const CatalogDocument& document) {
    const auto text = FieldsClipText(document);
    return text && win::SetClipboardDataAndText(kClipboardTag, *text, *text);
}

bool CopySubfields(const CatalogDocument& document) {
    const auto text = SubfieldsClipText(document);
    return text && win::SetClipboardDataAndText(kClipboardSubField, *text, *text);
}

bool CopySelectedText(const CatalogDocument& document) {
    const std::string text = EncodeUtf8(SelectionClipText(document));
    return win::SetClipboardDataAndText(kClipboardText, text, text);
}

// Pastes -------------------------------------------------------------------------------

int PasteDocumentText(CatalogDocument& document, std::string_view text) {
    document.SaveUndoState();
    int fields = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string_view::npos)
            break;  // a last line without its line end is not taken
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty())
            break;
        if (line.size() <= 5)
            continue;
        const int added = PasteLine(document, line, document.EntryCount());
        if (added < 0)
            break;
        // Counts fields, not entries: a line that became three entries adds one.
        fields += added > 0 ? 1 : 0;
    }
    return fields;
}

int PasteDocument(CatalogDocument& document) {
    const auto data = win::GetClipboardData(kClipboardDoc);
    return data ? PasteDocumentText(document, *data) : -1;
}

int PasteFieldsText(CatalogDocument& document, std::string_view text) {
    document.SaveUndoState();
    // An empty document has no cursor field to ask for its end, so the insertion starts at 0.
    int at = document.EntryCount() == 0 ? 0 : document.FieldEndOf(document.cursorEntry);
    int fields = 0;
    int lastStart = -1;
    for (std::string_view line : SplitAtLineEnds(text)) {
        if (line.size() <= 5)
            continue;  // no more than a tag and its indicators
        const int added = PasteLine(document, line, at);
        if (added < 0)
            break;
        if (added > 0) {
            // With the insertion point at 6, a field of three entries sets lastStart to 6 and
            // moves the point to 9, so the fields keep their clipboard order.
            lastStart = at;
            at += added;
            ++fields;
        }
    }
    if (lastStart >= 0) {
        document.cursorEntry = lastStart;
        document.cursorColumn = DocumentEntry::kTextColumn;
    }
    return fields;
}

int PasteFields(CatalogDocument& document) {
    const auto data = win::GetClipboardData(kClipboardTag);
    return data ? PasteFieldsText(document, *data) : -1;
}

int PasteSubfieldsText(CatalogDocument& document, std::string_view text) {
    if (document.EntryCount() == 0)
        return 0;
    document.SaveUndoState();
    int pasted = 0;
    for (std::string_view piece : SplitAtLineEnds(text)) {
        int start = document.FieldStart();
        const std::string line = [&] {
            // FieldToLine changes its argument; the copy keeps start on the field's first entry,
            // whose script the new entry takes.
            int i = start;
            return document.FieldToLine(i);
        }();
        // The line is built anew for each piece because the pieces before it have lengthened the
        // field. Pieces already inserted stay when a later one does not fit.
        if (line.size() + piece.size() + 3 >= CatalogDocument::kMaxBlockLine) {
            Beep();
            break;
        }
        DocumentEntry e;
        e.script = document.Entry(start).script;
        e.MakeContinuation();
        std::string_view value = piece;
        if (piece.substr(0, 2) == "$$" && piece.size() > 2) {
            // The code is one code point but may take several bytes, so it is encoded again to
            // find where the value starts: "$$aRome" gives code a and value "Rome".
            const std::u32string code = DecodeUtf8(piece.substr(2), 1);
            e.code = code.empty() ? U' ' : code[0];
            std::string one;
            AppendUtf8(one, e.code);
            value = piece.size() > 2 + one.size() ? piece.substr(2 + one.size()) : std::string_view();
        }
        e.SetText(DecodeUtf8(value, DocumentEntry::kMaxText));
        if (!document.InsertEntry(e, document.cursorEntry + 1))
            break;
        ++document.cursorEntry;
        ++pasted;
    }
    document.cursorColumn = DocumentEntry::kTextColumn;
    return pasted;
}

int PasteSubfields(CatalogDocument& document) {
    const auto data = win::GetClipboardData(kClipboardSubField);
    return data ? PasteSubfieldsText(document, *data) : -1;
}

std::optional<std::u32string> TextToPaste() {
    if (auto data = win::GetClipboardData(kClipboardText))
        return DecodeUtf8(*data);
    if (auto text = win::GetClipboardText())
        return DecodeUtf8(*text);
    return std::nullopt;
}

bool TextPasteOffered() {
    // Copies of records, fields and subfields also place plain text, so testing for plain text
    // alone would offer their lines for typing.
    if (win::ClipboardHasFormat(kClipboardDoc) || win::ClipboardHasFormat(kClipboardTag) ||
        win::ClipboardHasFormat(kClipboardSubField))
        return false;
    return win::ClipboardHasFormat(kClipboardText) || win::ClipboardHasText();
}

}  // namespace vorla::catalog

/*
 * Turns a list of document numbers into a small XML text and back, and keeps the list within its
 * limits. Add, RemoveAt and SetNote raise the changed flag where they alter the numbers or the
 * note. Format escapes the three text fields and lets the numbers through as digits, and Write
 * hands the result over for saving. Read goes the other way: size limit, parser, then a
 * field-by-field rebuild into a separate set that replaces the caller's at the very end.
 */
#include "search/LocalRecordSet.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <unordered_set>

#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Decodes one UTF-8 character at `i`; its length, or 0 for a malformed sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    // The caller must pass an `i` inside the text. `cp` may hold a partial value when the answer
    // is 0, so it counts only with a length. Example: E2 82 AC starts with 0x02, becomes 0x82
    // after the second byte and 0x20AC after the third.
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop, which would otherwise read past the end of a text cut inside a
    // character.
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. A longer spelling of a small
    // character is malformed: C0 AF decodes to 0x2F, below 0x80, and is refused, as are the
    // surrogates.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool XmlAllows(char32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Digits alone are accepted between blanks, so a sign fails even though from_chars would take a
// minus. " 0042 " gives 42; "0" fails the last test, and 2147483648 fails because from_chars
// reports it out of range.
bool ParseDocument(std::string_view text, std::int32_t& number) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size() && number > 0;
}

// The value goes in as it is, so text must have passed EscapeXmlText first.
void Element(std::string& out, std::string_view name, std::string_view value) {
    out += '<';
    out += name;
    out += '>';
    out += value;
    out += "</";
    out += name;
    out += ">\r\n";
}

}  // namespace

std::string EscapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            // Just one byte is dropped, and decoding resumes at the next, so readable characters
            // after a bad byte survive: E2 followed by "A" leaves "A".
            ++i;
            continue;
        }
        if (XmlAllows(cp)) {
            switch (cp) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                // XML does not allow "]]>" in character data; escaping each ">" rules it out.
                case '>':
                    out += "&gt;";
                    break;
                // An XML parser turns a literal CR LF into LF, so a note with such line ends would
                // come back changed without the reference.
                case '\r':
                    out += "&#13;";
                    break;
                default:
                    out.append(text.substr(i, len));
            }
        }
        i += len;
    }
    return out;
}

std::size_t LocalRecordSet::Add(std::string_view library, std::string_view base,
                                const std::vector<std::int32_t>& documents) {
    library_ = std::string(library);
    base_ = std::string(base);
    std::unordered_set<std::int32_t> listed(documents_.begin(), documents_.end());
    std::size_t leftOut = 0;
    for (std::int32_t number : documents) {
        // Tested before the limit, so a number already in a full set is not counted as left out.
        if (listed.count(number) != 0)
            continue;
        if (documents_.size() >= kMaxDocuments) {
            ++leftOut;
            continue;
        }
        documents_.push_back(number);
        listed.insert(number);
        changed_ = true;
    }
    return leftOut;
}

void LocalRecordSet::RemoveAt(std::vector<std::size_t> indices) {
    // Erasing from the highest index down keeps the remaining indices valid. For {3, 1, 1} on five
    // lines, 3 goes first and then 1; without the unique step the second 1 would remove the line
    // that had moved up.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (*it < documents_.size()) {
            documents_.erase(documents_.begin() + static_cast<std::ptrdiff_t>(*it));
            changed_ = true;
        }
    }
}

void LocalRecordSet::SetNote(std::string_view note) {
    // Cut before comparing, so giving the same overlong note twice does not mark the set changed
    // again.
    std::string cut = CutUtf8(std::string(note), kNoteWidth);
    if (cut != note_) {
        note_ = std::move(cut);
        changed_ = true;
    }
}

// Resets the file name and the changed flag too, not just the list.
void LocalRecordSet::Clear() {
    *this = LocalRecordSet();
}

std::string LocalSetFile::Format(const LocalRecordSet& set) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LocalSet>\r\n";
    Element(out, "library", EscapeXmlText(set.library_));
    Element(out, "base", EscapeXmlText(set.base_));
    Element(out, "note", EscapeXmlText(set.note_));
    Element(out, "number-of-documents", std::to_string(set.documents_.size()));
    for (std::int32_t number : set.documents_) Element(out, "document", std::to_string(number));
    out += "</LocalSet>\r\n";
    return out;
}

bool LocalSetFile::Write(const std::string& path, const LocalRecordSet& set) {
    return vorla::platform::WritePrivateFile(path, Format(set));
}

LocalSetReadStatus LocalSetFile::Read(const std::string& path, LocalRecordSet& set) {
    const std::optional<std::string> bytes = vorla::platform::ReadFile(path);
    // The size is checked before the parser gets the path, so an oversized file is never parsed.
    if (!bytes || bytes->size() > LocalRecordSet::kMaxFileBytes)
        return LocalSetReadStatus::Unreadable;
    const std::unique_ptr<vorla::platform::xml::XmlDocument> doc =
        vorla::platform::xml::XmlDocument::Load(path);
    if (!doc)
        return LocalSetReadStatus::Unreadable;

    LocalRecordSet read;
    bool truncated = false;
    std::unordered_set<std::int32_t> listed;
    for (const auto& [name, text] : doc->RootChildTexts()) {
        if (name == "library") {
            read.library_ = text;
        } else if (name == "base") {
            read.base_ = text;
        } else if (name == "note") {
            read.note_ = CutUtf8(text, LocalRecordSet::kNoteWidth);
        } else if (name == "document") {
            std::int32_t number = 0;
            if (!ParseDocument(text, number) || listed.count(number) != 0)
                continue;
            // Invalid numbers and repeats were skipped above, so they do not make a full set count
            // as truncated.
            if (read.documents_.size() >= LocalRecordSet::kMaxDocuments) {
                truncated = true;
                continue;
            }
            read.documents_.push_back(number);
            listed.insert(number);
        }
        // "number-of-documents" is written for other readers; the count is what was read.
    }
    // Widths are in bytes. An overlong code is refused where the note is cut, since a shortened
    // code would be a different one.
    if (read.library_.empty() || read.base_.empty() || read.library_.size() > LocalRecordSet::kLibraryWidth ||
        read.base_.size() > LocalRecordSet::kBaseWidth)
        return LocalSetReadStatus::WrongFormat;
    read.changed_ = false;
    // This replaces the whole set, and `read` has no file name, so a caller that wants one must
    // call SetFileName after reading.
    set = std::move(read);
    return truncated ? LocalSetReadStatus::Truncated : LocalSetReadStatus::Read;
}

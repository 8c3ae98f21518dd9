/*
 * Turns the bytes of one record field into UTF-8 as a short selector directs, and gathers what
 * could not be carried over in a report. ConvertFieldCharset chooses between leaving the text, a
 * platform code page, the substitution list and a built-in table; the tables yield code page 1252
 * bytes, which a second pass turns into UTF-8. ConvertContext keeps the last table, the 1252
 * strings and the list between fields, so a run pays for them only on first use or on a change of
 * table. The caller sets the context's record and tag before each field, because Note files its
 * findings under them.
 */
#include "catalog/records/convert/FieldCharset.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"

namespace vorla::catalog {

namespace {

constexpr int kUtf8CodePage = 65001;
constexpr std::size_t kMaxSubstitutions = 512;
constexpr std::size_t kMaxPatternBytes = 61;

// letters and results run in parallel and the zero that ends letters sets the count, so results
// needs one byte for each letter, in the same order: in kAcute 'e' is the seventh letter and gives
// 0xE9.
struct PairRow {
    std::uint8_t diacritic;
    const char* letters;
    const std::uint8_t* results;
};

// A combining diacritic before a base letter becomes the precomposed letter.
constexpr std::uint8_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
constexpr std::uint8_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xE1, 0xE9, 0xED, 0xF3, 0xFA};
constexpr std::uint8_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
constexpr std::uint8_t kTilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
// Y and y with diaeresis are 1252's 0x9F and 0xFF.
constexpr std::uint8_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0x9F, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
constexpr std::uint8_t kRing[] = {0xC5, 0xE5};
constexpr std::uint8_t kCedilla[] = {0xC7, 0xE7};
constexpr PairRow kAnselPairs[] = {
    {0xE1, "AEIOUaeiou", kGrave},     {0xE2, "AEIOUaeiou", kAcute},   {0xE3, "AEIOUaeiou", kCircumflex},
    {0xE4, "ANOano", kTilde},         {0xE8, "AEIOUYaeiouy", kDiaeresis}, {0xEA, "Aa", kRing},
    {0xF0, "Cc", kCedilla},
};
// Ø, Æ, Œ, ø, æ, œ.
constexpr std::uint8_t kAnselSingles[][2] = {{0xA2, 0xD8}, {0xA5, 0xC6}, {0xA6, 0x8C},
                                             {0xB2, 0xF8}, {0xB5, 0xE6}, {0xB6, 0x9C}};

// Code page 850 to Latin-1.
constexpr std::uint8_t kTable4[][2] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0}, {0x86, 0xE5}, {0x87, 0xE7},
    {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8}, {0x8B, 0xEF}, {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5},
    {0x90, 0xC9}, {0x91, 0xE6}, {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9},
    {0x98, 0xFF}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x9B, 0xF8}, {0x9C, 0xA3}, {0x9D, 0xD8}, {0xA0, 0xE1}, {0xA1, 0xED},
    {0xA2, 0xF3}, {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA6, 0xAA}, {0xA8, 0xBF}, {0xAB, 0xBD}, {0xAC, 0xBC},
    {0xAD, 0xA1}, {0xAE, 0xAB}, {0xAF, 0xBB}, {0xB5, 0xC1}, {0xB6, 0xC2}, {0xB7, 0xC0}, {0xB8, 0xA9}, {0xBD, 0xA2},
    {0xBE, 0xA5}, {0xC6, 0xE3}, {0xC7, 0xC3}, {0xCF, 0xA4}, {0xD0, 0xF0}, {0xD1, 0xD0}, {0xD2, 0xCA}, {0xD3, 0xCB},
    {0xD4, 0xC8}, {0xD6, 0xCD}, {0xD7, 0xCE}, {0xD8, 0xCF}, {0xDE, 0xCC}, {0xE0, 0xD3}, {0xE1, 0xDF}, {0xE2, 0xD4},
    {0xE3, 0xD2}, {0xE4, 0xF5}, {0xE5, 0xD5}, {0xE6, 0xB5}, {0xE9, 0xDA}, {0xEA, 0xDB}, {0xEB, 0xD9}, {0xF1, 0xB1},
    {0xF4, 0xB6}, {0xF5, 0xA7}, {0xF8, 0xB0}, {0xFA, 0xB7}, {0xFB, 0xB9}, {0xFC, 0xB3}, {0xFD, 0xB2},
};

// Same form as kTable4, source byte then code page 1252 byte, and bytes without a row keep their
// value: 0x84 gives 0xE3 here but 0xE4 in table 4.
constexpr std::uint8_t kTable5[][2] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE3}, {0x85, 0xE0}, {0x86, 0xC1}, {0x87, 0xE7},
    {0x88, 0xEA}, {0x89, 0xCA}, {0x8A, 0xE8}, {0x8B, 0xEE}, {0x8C, 0xD4}, {0x8D, 0xEC}, {0x8E, 0xC3}, {0x8F, 0xA4},
    {0x90, 0xC9}, {0x91, 0xC0}, {0x92, 0xC8}, {0x93, 0xF4}, {0x94, 0xF5}, {0x95, 0xF2}, {0x96, 0xDA}, {0x97, 0xF9},
    {0x98, 0xCC}, {0x99, 0xD5}, {0x9A, 0xDC}, {0x9B, 0xF8}, {0x9C, 0xA3}, {0x9D, 0xD9}, {0x9F, 0xD3}, {0xA0, 0xE1},
    {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA6, 0xAA}, {0xA7, 0xBA}, {0xA8, 0xBF},
    {0xA9, 0xD2}, {0xAB, 0xBD}, {0xAC, 0xBC}, {0xAD, 0xA1}, {0xAE, 0xAB}, {0xAF, 0xBB}, {0xBD, 0xA2}, {0xBE, 0xA5},
    {0xE6, 0xB5}, {0xF1, 0xB1}, {0xF4, 0xB6}, {0xF5, 0xA7}, {0xF8, 0xB0}, {0xFA, 0xB7}, {0xFB, 0xB9}, {0xFC, 0xB3},
    {0xFD, 0xB2},
};

// Bytes that code page 1252 leaves undefined.
bool UndefinedIn1252(std::uint8_t b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string Hex(std::uint8_t b) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", b);
    return buffer;
}

// Capital letters only: 'a' to 'f' give -1, which ends the reading of a substitution list.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code page number after "CP" (none when no digit follows).
std::optional<int> SelectorCodePage(std::string_view selector) {
    if (selector.size() < 3 || selector.substr(0, 2) != "CP" || !std::isdigit(static_cast<unsigned char>(selector[2])))
        return std::nullopt;
    int number = 0;
    for (std::size_t i = 2; i < selector.size() && std::isdigit(static_cast<unsigned char>(selector[i])); ++i) {
        number = number * 10 + (selector[i] - '0');
        if (number > 99999)
            break;
    }
    return number;
}

// Bytes of a code page to UTF-8; nothing when the platform does not know the page.
std::optional<std::string> CodePageToUtf8(int codePage, std::string_view bytes) {
    auto wide = platform::CodePageToWide(codePage, bytes);
    if (!wide)
        return std::nullopt;
    return platform::WideToCodePage(kUtf8CodePage, *wide);
}

void ApplySubstitutions(std::string& text, const std::vector<Substitution>& list) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1B' && i + 1 < text.size() && (text[i + 1] == 'H' || text[i + 1] == 'I')) {
            escaped += text[i + 1] == 'H' ? "<<" : ">>";
            ++i;
        } else {
            escaped += text[i];
        }
    }
    text = std::move(escaped);
    for (const Substitution& s : list) {
        // With "ab" to "a", the text "abb" becomes "ab" and then "a". The loop ends because each
        // replacement shortens the text or, for a one-byte pattern, puts in a different byte;
        // ReadSubstitutions drops the entries for which neither holds.
        std::size_t at = 0;
        // Each replacement may make a new occurrence to its left; search again from there.
        while ((at = text.find(s.pattern, at >= s.pattern.size() ? at - s.pattern.size() + 1 : 0)) != std::string::npos)
            text.replace(at, s.pattern.size(), 1, s.replacement);
    }
}

}  // namespace

void ConversionReport::Add(long record, std::string_view tag, std::string text) {
    std::string title;
    // Findings made after SetTitle take the title from the record's previous line. A rejected line
    // is no source for it, because its number counts input records and may equal this one by
    // chance.
    if (!lines_.empty() && !lines_.back().rejected && lines_.back().record == record)
        title = lines_.back().title;
    lines_.push_back({record, std::move(title), std::string(tag), std::move(text)});
}

void ConversionReport::Reject(long inputRecord, std::size_t offset, std::string why) {
    lines_.push_back({inputRecord, {}, {}, "rejected (offset " + std::to_string(offset) + "): " + why, true});
}

void ConversionReport::SetTitle(long record, std::string_view title) {
    // Walks back from the newest line and stops at the first one of another record, so the lines
    // of a record must lie together; rejected lines in between are stepped over untouched.
    for (auto it = lines_.rbegin(); it != lines_.rend() && (it->rejected || it->record == record); ++it)
        if (!it->rejected)
            it->title = std::string(title);
}

std::vector<std::string> ConversionReport::TextLines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const Line& l : lines_) {
        std::string line = (l.rejected ? "Input record " : "Record ") + std::to_string(l.record);
        if (!l.title.empty())
            line += " (" + l.title + ")";
        if (!l.tag.empty())
            line += " " + l.tag;
        line += ": " + l.text;
        out.push_back(std::move(line));
    }
    return out;
}

const std::vector<Substitution>& ConvertContext::Substitutions() {
    if (!substitutionsRead_) {
        // Set before the read, so a missing file is not looked for again at each field and the
        // list simply stays empty.
        substitutionsRead_ = true;
        if (!substitutionFile.empty())
            if (auto text = platform::ReadFile(substitutionFile))
                substitutions_ = ReadSubstitutions(*text);
    }
    return substitutions_;
}

void ConvertContext::Note(std::string text) {
    if (report != nullptr)
        report->Add(record, tag, std::move(text));
}

void ConvertContext::BuildTable(int number) {
    for (int b = 0; b < 256; ++b)
        single_[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    pairs_.clear();
    pairFirst_.fill(false);
    auto apply = [this](const auto& table) {
        for (const auto& row : table)
            single_[row[0]] = row[1];
    };
    // Numbers 1 to 3 select the same singles and pairs; 0 keeps the bare identity made above.
    if (number >= 1 && number <= 3) {
        apply(kAnselSingles);
        for (const PairRow& row : kAnselPairs)
            for (std::size_t i = 0; row.letters[i] != 0; ++i)
                pairs_.push_back({row.diacritic, static_cast<std::uint8_t>(row.letters[i]), row.results[i]});
        for (const Pair& p : pairs_)
            pairFirst_[p.first] = true;
    } else if (number == 4) {
        apply(kTable4);
    } else if (number == 5) {
        apply(kTable5);
    }
    builtTable_ = number;
    ++buildCount_;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        // The lead byte gives the number of continuation bytes. 0x80 to 0xC1 and 0xF5 upward
        // cannot begin a character: the former are continuation bytes or overlong leads, the
        // latter lie past U+10FFFF.
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the last code point: E0 80 80 gives
        // 0, ED A0 80 gives 0xD800 and F4 90 80 80 gives 0x110000.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// A line holds the replacement as two hex digits, one separator of any kind and the pattern in hex
// digits without gaps: "41 C3A1" replaces the bytes C3 A1 by "A".
std::vector<Substitution> ReadSubstitutions(std::string_view fileText) {
    std::vector<Substitution> list;
    std::size_t start = 0;
    while (start < fileText.size() && list.size() < kMaxSubstitutions) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string_view::npos)
            end = fileText.size();
        std::string_view line = fileText.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        // Short lines and lines that begin with neither letter nor digit are passed over; a line
        // that begins like an entry but is not hexadecimal ends the list, keeping the entries read
        // so far.
        if (line.size() < 2 || !std::isalnum(static_cast<unsigned char>(line[0])))
            continue;
        const int high = HexDigit(line[0]), low = HexDigit(line[1]);
        if (high < 0 || low < 0)
            break;
        Substitution s;
        s.replacement = static_cast<char>(high * 16 + low);
        bool bad = false;
        for (std::size_t i = 3; i < line.size(); i += 2) {
            const int h = HexDigit(line[i]);
            const int l = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
            if (h < 0 || l < 0) {
                bad = true;
                break;
            }
            if (s.pattern.size() < kMaxPatternBytes)
                s.pattern += static_cast<char>(h * 16 + l);
        }
        if (bad)
            break;
        // Either kind of entry would keep ApplySubstitutions looping forever: an empty pattern
        // matches everywhere, and a byte replaced by itself is found again.
        if (s.pattern.empty() || (s.pattern.size() == 1 && s.pattern[0] == s.replacement))
            continue;
        list.push_back(std::move(s));
    }
    return list;
}

bool IsSelectorUsable(std::string_view selector) {
    if (selector == "CPUTF")
        return true;
    // Page 0 is Windows' name for the system's default code page, so the result would vary with
    // the machine; ConvertFieldCharset refuses it as well.
    if (auto page = SelectorCodePage(selector))
        return platform::IsCodePageKnown(*page) && *page != 0;
    return true;
}

bool ConvertFieldCharset(std::string& text, std::string_view selector, ConvertContext& context) {
    if (selector.empty() || selector == "CPUTF") {
        if (!IsValidUtf8(text))
            context.Note("the field is not UTF-8");
        return true;
    }
    if (auto page = SelectorCodePage(selector)) {
        std::optional<std::string> utf8 = *page != 0 ? CodePageToUtf8(*page, text) : std::nullopt;
        // The text is replaced only after both conversions succeeded, which keeps it whole for the
        // caller when the result is false.
        if (!utf8)
            return false;
        text = std::move(*utf8);
        return true;
    }
    if (!std::isdigit(static_cast<unsigned char>(selector[0]))) {
        if (!IsValidUtf8(text))
            context.Note("the field is not UTF-8");
        return true;
    }
    int number = 0;
    // Only leading digits count, so "4x" is table 4; from 1000 up the value stands still, which
    // rules out overflow and still lands in the branch for numbers above 5.
    for (std::size_t i = 0; i < selector.size() && std::isdigit(static_cast<unsigned char>(selector[i])); ++i)
        number = number >= 1000 ? number : number * 10 + (selector[i] - '0');
    if (number == 9) {
        ApplySubstitutions(text, context.Substitutions());
        if (!IsValidUtf8(text))
            context.Note("the field is not UTF-8");
        return true;
    }
    if (number > 5) {
        if (!IsValidUtf8(text))
            context.Note("the field is not UTF-8");
        return true;
    }
    if (number != context.builtTable_)
        context.BuildTable(number);
    // Selector 0 skips the mapping: its text is taken as code page 1252 already.
    if (number != 0) {
        const bool ansel = number <= 3;
        std::string mapped;
        mapped.reserve(text.size());
        // One pass, so a mapped byte is not mapped again: in table 4 0x91 gives 0xE6 and stays so,
        // although 0xE6 has a row of its own. In tables 1 to 3 the bytes E2 65 become the single
        // byte E9, which the last step writes as C3 A9.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(text[i]);
            if (i + 1 < text.size() && context.pairFirst_[b]) {
                const auto next = static_cast<std::uint8_t>(text[i + 1]);
                bool paired = false;
                for (const auto& p : context.pairs_)
                    if (p.first == b && p.second == next) {
                        mapped += static_cast<char>(p.result);
                        ++i;
                        paired = true;
                        break;
                    }
                if (paired)
                    continue;
            }
            // Reached too by a diacritic whose next byte forms no pair; it stands alone and the
            // next byte is mapped on its own turn.
            const std::uint8_t out = context.single_[b];
            if (ansel && b >= 0x80 && out == b)
                context.Note("byte " + Hex(b) + " has no equivalent in table " + std::to_string(number) +
                             " and was kept as its code page 1252 character");
            mapped += static_cast<char>(out);
        }
        text = std::move(mapped);
    }
    // Each byte is converted on its own, so one that the platform refuses costs only a U+FFFD (EF
    // BF BD) and not the whole field.
    if (!context.from1252Made_) {
        for (int b = 0; b < 256; ++b)
            context.from1252_[static_cast<std::size_t>(b)] =
                CodePageToUtf8(1252, std::string(1, static_cast<char>(b))).value_or("\xEF\xBF\xBD");
        context.from1252Made_ = true;
    }
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) {
            utf8 += c;
            continue;
        }
        if (UndefinedIn1252(b))
            context.Note("byte " + Hex(b) + " is not defined in code page 1252 and became U+FFFD");
        utf8 += context.from1252_[b];
    }
    text = std::move(utf8);
    return true;
}

}  // namespace vorla::catalog

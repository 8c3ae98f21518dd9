#include "vorlaadm/languages/ErrorDictionary.h"

#include <algorithm>

#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/languages/CommonDictionary.h"

namespace vorla::admin {

namespace {

constexpr std::string_view kSectionMarker = "C1403_FILE_BEGIN";
constexpr std::size_t kFixedFields = 4 + 8 + 6 + 9;

std::string_view Trim(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string Piece(std::string_view line, std::size_t from, std::size_t count = std::string_view::npos) {
    return from < line.size() ? std::string(line.substr(from, count)) : std::string();
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || (n > 1 && c < 0xC2) || i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += n;
    }
    return true;
}

void ReadHeader(std::string_view rest, ErrorFileSection& section) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < rest.size()) {
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
            ++at;
        const std::size_t end = rest.find_first_of(" \t", at);
        if (at < rest.size())
            tokens.emplace_back(rest.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? rest.size() : end;
    }
    std::string* slots[] = {&section.Header1, &section.Header2, &section.Header3, &section.LockState,
                            &section.LockHolder, &section.FileName, &section.Location};
    std::size_t slot = 0;
    for (const std::string& token : tokens) {
        if (slot == 4 && section.LockState == "N")
            ++slot;  // a free file has no holder
        if (slot >= std::size(slots))
            break;
        *slots[slot++] = token;
    }
    // The last token is the location whatever came before it.
    if (tokens.size() > 1)
        section.Location = tokens.back();
}

}  // namespace

bool IsUsableDictionaryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxErrorFileName || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return name != ".";
}

std::vector<ErrorDictEntry> ParseDictionaryList(std::string_view text, int* refused) {
    std::vector<ErrorDictEntry> list;
    if (refused != nullptr)
        *refused = 0;
    std::size_t at = 0;
    while (at + 4 <= text.size()) {
        const std::string_view digits = text.substr(at, 4);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            break;
        const std::size_t length = static_cast<std::size_t>(std::stoi(std::string(digits)));
        // A length that leaves no name (0 among them) or runs past the text ends the list.
        if (length <= kFixedFields || at + length > text.size())
            break;
        const std::string_view entry = text.substr(at, length);
        ErrorDictEntry e;
        e.Field8 = std::string(entry.substr(4, 8));
        e.Field6 = std::string(entry.substr(12, 6));
        e.Number = std::string(entry.substr(18, 9));
        std::string name(entry.substr(kFixedFields));
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        e.Name = std::move(name);
        at += length;
        if (!IsUsableDictionaryName(e.Name)) {
            if (refused != nullptr)
                ++*refused;
            continue;
        }
        list.push_back(std::move(e));
    }
    return list;
}

std::vector<ErrorFileSection> ParseDictionaryFile(std::string_view bytes, const std::function<void(int)>& progress) {
    std::vector<ErrorFileSection> sections;
    int layout = 0;
    int itemLines = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        const std::string_view raw = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view line = Trim(raw);
        if (line.empty())
            continue;
        if (line.substr(0, kSectionMarker.size()) == kSectionMarker) {
            sections.emplace_back();
            ReadHeader(line.substr(kSectionMarker.size()), sections.back());
            continue;
        }
        const bool ruler = line.find("!!!!-!") != std::string_view::npos;
        if (ruler)
            layout = line.find("!!!!-!!!!-!-!!") != std::string_view::npos ? 4
                     : line.find("!!!!-!-!!") != std::string_view::npos  ? 3
                                                                          : 2;
        if (sections.empty())
            continue;  // no section holds it
        ErrorTextItem item;
        if (line.front() == '!') {
            item.Code = std::string(line);
        } else if (layout == 2) {
            item.Code = Piece(line, 0, 4);
            item.Text = Piece(line, 5);
        } else if (layout == 3) {
            item.Code = Piece(line, 0, 4);
            if (line.size() > 6)
                item.Flag = Piece(line, 5, 1);
            if (line.size() > 7)
                item.Text = Piece(line, 7);
        } else if (layout == 4) {
            item.Code = Piece(line, 0, 4);
            if (line.size() > 9)
                item.Sub = Piece(line, 5, 4);
            if (line.size() > 11)
                item.Flag = Piece(line, 10, 1);
            if (line.size() > 12)
                item.Text = Piece(line, 12);
        }
        if (!IsUtf8(item.Text)) {
            item.Text = DecodeTableText(item.Text);
            item.Ansi = true;
        }
        sections.back().Kind = layout;
        sections.back().Items.push_back(std::move(item));
        if (!ruler && progress) {
            ++itemLines;
            if (itemLines == 100)
                progress(6);
            else if (itemLines == 300)
                progress(8);
        }
    }
    return sections;
}

std::vector<DistinctErrorText> BuildDistinctTexts(const ErrorDictEntry& dictionary,
                                                  const std::function<void(int)>& progress) {
    struct Row {
        std::string key;
        const std::string* text;
        std::size_t section, item;
    };
    std::vector<Row> rows;
    for (std::size_t s = 0; s < dictionary.Sections.size(); ++s) {
        if (progress && (s == 30 || s == 60))
            progress(s == 30 ? 11 : 12);
        for (std::size_t i = 0; i < dictionary.Sections[s].Items.size(); ++i) {
            const ErrorTextItem& item = dictionary.Sections[s].Items[i];
            if (!item.Code.empty() && item.Code.front() == '!')
                continue;
            // The list's sort: the code page's bytes, case ignored.
            rows.push_back({FoldedDictionaryBytes(item.Text), &item.Text, s, i});
        }
    }
    // The list's own sort: case ignored, equal keys in the order they came.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    std::vector<DistinctErrorText> texts;
    for (const Row& row : rows) {
        const ErrorFileSection& section = dictionary.Sections[row.section];
        ErrorTextOccurrence o{section.FileName, dictionary.Sections[row.section].Items[row.item].Code, row.section,
                              row.item,         section.LockState,                                 section.LockHolder,
                              section.Location};
        if (texts.empty() || texts.back().Text != *row.text)
            texts.push_back({*row.text, {}});
        texts.back().Occurrences.push_back(std::move(o));
    }
    return texts;
}

ErrorChangeCheck CheckErrorTextChange(const DistinctErrorText& text, std::string_view newText,
                                      std::string* lockedFile) {
    for (const ErrorTextOccurrence& o : text.Occurrences)
        if (o.LockState != "N") {
            if (lockedFile != nullptr)
                *lockedFile = o.FileName;
            return ErrorChangeCheck::Locked;
        }
    if (DictionaryBytes(newText).size() > kMaxErrorText)
        return ErrorChangeCheck::TooLong;
    if (text.Occurrences.size() > kMaxErrorOccurrences)
        return ErrorChangeCheck::TooManyOccurrences;
    for (const ErrorTextOccurrence& o : text.Occurrences)
        if (o.FileName.size() > kMaxErrorFileName)
            return ErrorChangeCheck::FileNameTooLong;
    return ErrorChangeCheck::Ok;
}

bool ErrorTextForServer(const ErrorDictEntry& dictionary, const DistinctErrorText& text, const std::string& newText,
                        std::string& bytes) {
    bool ansi = false;
    for (const ErrorTextOccurrence& o : text.Occurrences)
        if (o.SectionIndex < dictionary.Sections.size() && o.ItemIndex < dictionary.Sections[o.SectionIndex].Items.size())
            ansi = ansi || dictionary.Sections[o.SectionIndex].Items[o.ItemIndex].Ansi;
    if (!ansi) {
        bytes = newText;
        return true;
    }
    return EncodeTableText(newText, bytes);
}

void SetErrorText(ErrorDictEntry& dictionary, DistinctErrorText& text, const std::string& newText) {
    text.Text = newText;
    for (const ErrorTextOccurrence& o : text.Occurrences)
        if (o.SectionIndex < dictionary.Sections.size() && o.ItemIndex < dictionary.Sections[o.SectionIndex].Items.size())
            dictionary.Sections[o.SectionIndex].Items[o.ItemIndex].Text = newText;
}

}  // namespace vorla::admin

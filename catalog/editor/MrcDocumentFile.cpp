// The record's local file (.MRC) and its document block.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/FieldLines.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"

namespace vorla::catalog {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string TrimRightBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

char32_t ScriptOf(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 ? static_cast<char32_t>(b) : U' ';
}

std::string Folder(bool templates) {
    if (const CatalogTables* t = GetCatalogTables())
        return templates ? t->TemplateDirectory() : t->DocumentDirectory();
    std::string path;
    MakeProfileProgramPath(path, {templates ? "template" : "doc", ""});
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string Digits4(std::size_t n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04zu", n);
    return buf;
}

}  // namespace

std::string CatalogDocument::LocalPath() const {
    const std::string folder = Folder(false);
    if (folder.empty() || !IsPlainName(fileName_))
        return {};
    return folder + platform::kPathSeparator + fileName_;
}

std::string CatalogDocument::TemplatePath() const {
    const std::string folder = Folder(true);
    if (folder.empty() || !IsPlainName(fileName_))
        return {};
    return folder + platform::kPathSeparator + fileName_;
}

bool CatalogDocument::Refuse(std::string_view key, std::string_view signature,
                             std::string_view argument) const {
    if (signature.empty())
        ShowMessage(owner_, key, "");
    else
        ShowMessage(owner_, key, signature, {argument});
    return false;
}

bool CatalogDocument::NoteCuts(const std::vector<std::string>& tags) const {
    if (tags.empty())
        return false;
    std::string list;
    for (const auto& t : tags) {
        if (!list.empty())
            list += ' ';
        list += TrimRightBlanks(t);
    }
    ShowMessage(owner_, "DocumentFieldsCut", "s", {list});
    return true;
}

// Writing -----------------------------------------------------------------------------

std::string CatalogDocument::MrcText(bool asTemplate) const {
    std::string out;
    if (!asTemplate) {
        for (const auto& cat : catLines_) out.append(cat).append(kCrLf);
        std::string db = TrimRightBlanks(db_);
        if (db.empty()) {
            if (const CatalogTables* t = GetCatalogTables(); t != nullptr && t->HasOffLineLibrary())
                db = t->OffLineLibrary();
        }
        out.append("DB    L ").append(db).append(kCrLf);
        out.append("SYSID L ").append(std::to_string(sysId_)).append(kCrLf);
    } else {
        out.append("DB    L LOCAL").append(kCrLf);
        out.append("SYSID L 0").append(kCrLf);
    }
    out.append("FMT   L ").append(fmt_).append(kCrLf);
    // Lines are written whole: a line cut here would come back as less.
    for (int i = 0; i < EntryCount();) out.append(FieldToLine(i)).append(kCrLf);
    return out;
}

int CatalogDocument::WriteMrcFile(bool asTemplate) {
    const std::string path = asTemplate ? TemplatePath() : LocalPath();
    if (path.empty()) {
        Refuse("CanNotOpenDocument", "s", fileName_);
        return 0;
    }
    // A new file beside the old one, renamed over it: a failed write keeps the last saved record.
    if (!platform::WritePrivateFile(path, MrcText(asTemplate))) {
        Refuse("CanNotWriteDocument", "s", fileName_);
        return 0;
    }
    return 1;
}

// Reading ------------------------------------------------------------------------------

void CatalogDocument::ReplaceContent(Content&& content) {
    entries_ = std::move(content.entries);
    lineNumbers_ = std::move(content.lineNumbers);
    catLines_ = std::move(content.catLines);
    marks_.assign(entries_.size(), 0);
}

namespace {

// Field lines of a file or block read into a content of their own, so that a
// refused record leaves the document as it was.
struct Reader {
    std::vector<CatalogDocument::EntryPtr> entries;
    std::vector<long> lineNumbers;
    std::vector<std::string> catLines;
    std::vector<std::string> cutTags;
    std::size_t headerEntries = 0;

    void AddField(std::string_view tag, char32_t script, std::string_view text, long lineNumber) {
        bool cut = false;
        auto parts = FieldEntries(tag, script, text, cut);
        if (cut)
            cutTags.push_back(std::string(tag.substr(0, 5)));
        const std::string t(tag.substr(0, 5));
        if (t == "DB   " || t == "SYSID" || t == "FMT  ")
            headerEntries += parts.size();
        bool first = true;
        for (auto& e : parts) {
            entries.push_back(std::make_shared<DocumentEntry>(std::move(e)));
            lineNumbers.push_back(first ? lineNumber : 0);
            first = false;
        }
    }
    // Entries the record keeps once the header fields are taken out.
    bool TooBig() const {
        return entries.size() - headerEntries > static_cast<std::size_t>(CatalogDocument::kMaxEntries) ||
               catLines.size() > static_cast<std::size_t>(CatalogDocument::kMaxCatLines);
    }
};

}  // namespace

int CatalogDocument::ReadMrcFile(std::string_view path, std::string_view fileName) {
    const auto bytes = platform::ReadFile(path);
    if (!bytes) {
        Refuse("CanNotOpenDocument", "s", path);
        return 0;
    }
    Reader reader;
    std::string_view rest(*bytes);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view raw = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::string line = TrimRightBlanks(raw);
        if (line.size() < 7)
            continue;
        if (line.size() == 7)
            line += ' ';
        if (line.compare(0, 5, "CAT  ") == 0) {
            reader.catLines.push_back(line);
            continue;
        }
        reader.AddField(std::string_view(line).substr(0, 5), ScriptOf(line[6]),
                        std::string_view(line).substr(8), 0);
        // A record far over the limit is not read any further.
        if (reader.entries.size() > static_cast<std::size_t>(kMaxEntries) * 2 + 100)
            break;
    }
    if (reader.TooBig())
        return Refuse("DocumentTooLarge", "s", fileName), 0;
    fileName_ = std::string(fileName.substr(0, kMaxFileName));
    ReplaceContent({std::move(reader.entries), std::move(reader.lineNumbers), std::move(reader.catLines)});
    highlightedEntry = -1;
    TakeHeaderFields();
    cursorColumn = DocumentEntry::kTextColumn;
    cursorEntry = 0;
    UpdateTitle();
    NoteCuts(reader.cutTags);
    return 1;
}

int CatalogDocument::OpenLocal(std::string_view fileName) {
    const std::string old = fileName_;
    if (!SetFileName(fileName)) {
        Refuse("CanNotOpenDocument", "s", fileName);
        return 0;
    }
    const std::string path = LocalPath();
    fileName_ = old;
    if (path.empty()) {
        Refuse("CanNotOpenDocument", "s", fileName);
        return 0;
    }
    return ReadMrcFile(path, fileName);
}

std::string CatalogDocument::NewLocalName() {
    std::string value;
    ReadProgramGuiSysSetting("Editor", "LocalDocumentNumber", "1", value, 32, 1, 0);
    long n = std::strtol(value.c_str(), nullptr, 10);
    if (n < 1 || n > 999)
        n = 1;
    const std::string folder = Folder(false);
    for (int tries = 0; tries < 999; ++tries) {
        char name[16];
        std::snprintf(name, sizeof name, "NEW%03ld.MRC", n);
        const long next = n == 999 ? 1 : n + 1;
        n = next;
        const bool inUse = std::any_of(
            OpenDocuments().begin(), OpenDocuments().end(),
            [&](CatalogDocument* d) { return d != this && platform::EqualsNoCase(d->FileName(), name); });
        if (inUse || folder.empty())
            continue;
        // Created here and now, so that no other record takes the name meanwhile.
        const auto made = platform::CreateNewPrivateFile(folder + platform::kPathSeparator + name, {});
        if (made == platform::NewFileResult::Exists)
            continue;
        if (made == platform::NewFileResult::Failed) {
            Refuse("CanNotOpenDocument", "s", name);
            return {};
        }
        WriteProgramGuiSysSetting("Editor", "LocalDocumentNumber", std::to_string(next));
        return name;
    }
    Refuse("NoNewLocalName", "", {});
    return {};
}

// The document block ----------------------------------------------------------------------

int CatalogDocument::BuildDocumentBlock(requests::DocumentBlock& block, long& cursorLine, bool trim) {
    cursorLine = 0;
    std::string text;
    long lines = 0;
    std::size_t total = 0;
    auto append = [&](std::string_view line) {
        ++lines;
        total += line.size() + 4;
        if (total > kMaxBlockText)
            return false;
        text.append(Digits4(line.size())).append(line);
        return true;
    };
    for (const auto& cat : catLines_) {
        std::string line = cat;
        if (line.size() > 5)
            line.erase(5, 1);
        if (line.size() > 6)
            line.erase(6, 1);
        if (line.size() > kMaxBlockLine)
            return Refuse("DocumentFieldNotSent", "s", "CAT"), 0;
        if (!append(line))
            return Refuse("DocumentIsTooBig", "", {}), 0;
    }
    if (!append("FMT  L" + fmt_))
        return Refuse("DocumentIsTooBig", "", {}), 0;
    const int cursorField = FieldStart();
    for (int i = 0; i < EntryCount();) {
        const int end = FieldEndOf(i);
        const DocumentEntry& lead = Entry(i);
        const std::string tag = lead.IsContinuation() ? std::string(5, ' ') : lead.TagText();
        if (tag == "DB   " || tag == "SYSID") {
            i = end;
            continue;
        }
        if (i == cursorField)
            cursorLine = lines + 1;
        std::string line = tag;
        AppendUtf8(line, lead.script);
        for (int k = i; k < end; ++k) {
            const DocumentEntry& e = Entry(k);
            if (e.cut)
                return Refuse("DocumentFieldNotSent", "s", TrimRightBlanks(tag)), 0;
            std::u32string_view value(e.text);
            if (trim) {
                while (!value.empty() && value.front() == U' ') value.remove_prefix(1);
                if (value.empty())
                    continue;
            }
            std::string piece;
            if (e.code != U' ' || k != i) {
                piece = "$$";
                AppendUtf8(piece, e.code);
            }
            piece += EncodeUtf8(value);
            // A subfield the line cannot carry is not dropped: the server would store less.
            if (line.size() + piece.size() > kMaxBlockLine)
                return Refuse("DocumentFieldNotSent", "s", TrimRightBlanks(tag)), 0;
            line += piece;
        }
        if (!append(line))
            return Refuse("DocumentIsTooBig", "", {}), 0;
        i = end;
    }
    block.documentNumber = sysId_;
    block.fieldCount = lines;
    block.totalLength = static_cast<long>(total);
    block.text = std::move(text);
    return 1;
}

int CatalogDocument::ReadDocumentBlock(const requests::DocumentBlock& block) {
    auto damaged = [&] { return Refuse("DocumentBlockDamaged", "", {}), 0; };
    if (block.totalLength < 0 || block.totalLength > static_cast<long>(kMaxBlockText) || block.fieldCount < 0)
        return damaged();
    // The codec drops the blanks that end a field: they are the block's own.
    std::string text = block.text.substr(0, static_cast<std::size_t>(block.totalLength));
    text.resize(static_cast<std::size_t>(block.totalLength), ' ');
    Reader reader;
    std::size_t pos = 0;
    long lines = 0;
    while (pos < text.size()) {
        if (pos + 4 > text.size())
            return damaged();
        std::size_t length = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[pos + k];
            if (c < '0' || c > '9')
                return damaged();
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        if (length < 6 || pos + 4 + length > text.size())
            return damaged();
        const std::string_view line(text.data() + pos + 4, length);
        pos += 4 + length;
        ++lines;
        const std::string_view tag = line.substr(0, 5);
        const char script = line[5];
        if (tag == "CAT  ") {
            reader.catLines.push_back("CAT   " + std::string(1, script) + " " + std::string(line.substr(6)));
        } else {
            reader.AddField(tag, ScriptOf(script), line.substr(6), lines);
        }
    }
    if (lines != block.fieldCount)
        return damaged();
    if (reader.TooBig())
        return Refuse("DocumentTooLarge", "s", fileName_), 0;
    ReplaceContent({std::move(reader.entries), std::move(reader.lineNumbers), std::move(reader.catLines)});
    TakeHeaderFields();
    highlightedEntry = -1;
    cursorColumn = DocumentEntry::kTextColumn;
    cursorEntry = 0;
    sysId_ = block.documentNumber;
    NoteCuts(reader.cutTags);
    return 1;
}

}  // namespace vorla::catalog

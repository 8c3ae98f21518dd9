#include "vorlaadm/config/AdminTableFile.h"

#include <cerrno>
#include <optional>

#include "core/TextTable.h"
#include "forms/ColumnSets.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin {

bool IsTableComment(std::string_view line) { return line.empty() || line.front() == '!'; }

bool AdminTableFile::Read(const std::string& path) {
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : vorla::platform::ReadFile(path);
    if (!bytes)
        return false;
    Parse(*bytes);
    return true;
}

void AdminTableFile::Parse(std::string_view bytes) {
    lines_.clear();
    leading_.clear();
    lineEnd_.clear();
    // The header ends at the file's first empty line (a written header is followed by
    // one); comments after it are the file's own.
    bool inHeader = true, beforeRecords = true;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        TableFileLine line;
        line.read = true;
        if (lf == std::string_view::npos) {
            line.bytes = std::string(bytes);
            bytes = {};
        } else {
            const bool cr = lf > 0 && bytes[lf - 1] == '\r';
            line.bytes = std::string(bytes.substr(0, cr ? lf - 1 : lf));
            line.end = cr ? "\r\n" : "\n";
            bytes.remove_prefix(lf + 1);
        }
        if (lineEnd_.empty())
            lineEnd_ = line.end;
        if (beforeRecords && IsTableComment(line.bytes)) {
            if (inHeader)
                inHeader = !line.bytes.empty();
            else
                leading_.push_back(std::move(line));
            continue;
        }
        beforeRecords = false;
        lines_.push_back(std::move(line));
    }
    if (lineEnd_.empty())
        lineEnd_ = "\r\n";
    // Without a first record the lines after the header are no part of one.
    if (lines_.empty())
        leading_.clear();
}

bool AdminTableFile::Build(const std::string& templatePath, const std::vector<TableFileLine>& lines,
                           const vorla::win::Window* owner, std::string& out) const {
    std::string header;
    if (!vorla::TextTable::CopyHeaderTemplate(templatePath, header, owner))
        return false;
    out.clear();
    out.reserve(header.size() + lines.size() * 80);
    for (char c : header) {
        if (c == '\n')
            out += lineEnd_;
        else
            out += c;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TableFileLine& line = lines[i];
        out += line.bytes;
        if (!line.end.empty())
            out += line.end;
        else if (i + 1 < lines.size() || !line.read)
            out += lineEnd_;  // a last line read without an end keeps having none
    }
    return true;
}

bool AdminTableFile::Save(const std::string& path, const std::string& templatePath,
                          const std::vector<TableFileLine>& lines, const vorla::win::Window* owner) const {
    std::string bytes;
    if (!Build(templatePath, lines, owner, bytes)) {
        ReportSystemError(owner, "IDE_FAILED_TO_SAVE_CHANGES", ENOENT, templatePath);
        return false;
    }
    errno = 0;
    if (path.empty() || !ReplaceFileAtomically(vorla::platform::ResolvePath(path), bytes)) {
        ReportSystemError(owner, "IDE_FAILED_TO_OPEN_FOR_WRITING", errno, path);
        return false;
    }
    return true;
}

std::string DecodeTableText(std::string_view bytes) {
    bool plain = true;
    for (unsigned char c : bytes)
        plain = plain && c < 0x80;
    if (plain)
        return std::string(bytes);
    const std::optional<std::u16string> wide = vorla::platform::CodePageToWide(0, bytes);
    return wide ? Utf8FromCString(*wide) : std::string(bytes);
}

bool EncodeTableText(std::string_view text, std::string& bytes) {
    bool plain = true;
    for (unsigned char c : text)
        plain = plain && c < 0x80;
    if (plain) {
        bytes = std::string(text);
        return true;
    }
    const std::u16string wide = CStringFromUtf8(text);
    // A text that is not UTF-8 cannot be told apart from one the page lacks.
    if (Utf8FromCString(wide) != text)
        return false;
    bool usedDefault = false;
    const std::optional<std::string> encoded = vorla::platform::WideToCodePage(0, wide, nullptr, &usedDefault);
    if (!encoded || usedDefault)
        return false;
    bytes = *encoded;
    return true;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

}  // namespace vorla::admin

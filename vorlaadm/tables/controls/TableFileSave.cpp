/*
 * Checks the owner's write permission before handing the bytes to the atomic replacement, and
 * separately builds the bytes of a plain text table with uniform line ends.
 */
#include "TableFileSave.h"

#include <filesystem>

#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"

namespace vorlaadm::tables {

SaveResult SaveTableFile(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(vorla::platform::ResolvePath(path), error);
    // Only an existing file without the owner write bit is refused. A missing file, or a failed
    // query, goes on to the write, whose own result then decides.
    if (!error && fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return SaveResult::ReadOnly;
    return ReplaceFileAtomically(path, bytes) ? SaveResult::Saved : SaveResult::Failed;
}

std::string TextTableBytes(std::string_view titleLine, const std::vector<std::string>& headerLines,
                           std::string_view editedText) {
    std::string out;
    out.reserve(titleLine.size() + editedText.size() + 64);
    out.append(titleLine).append("\r\n");
    for (const std::string& line : headerLines)
        out.append(line).append("\r\n");
    std::size_t start = 0;
    while (start < editedText.size()) {
        std::size_t end = editedText.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? editedText.size() : end + 1;
        if (end == std::string_view::npos)
            end = editedText.size();
        std::string_view line = editedText.substr(start, end - start);
        // Drops the CR of a CR LF pair, which would otherwise be doubled by the ending added
        // below.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.append(line).append("\r\n");
        // For "a\n" next equals the text size, so the loop ends without an extra empty line.
        start = next;
    }
    return out;
}

}  // namespace vorlaadm::tables

#pragma once
// The one road by which the table editor writes a table file: the new text goes to a new
// file in the same folder, which then takes the old one's place, so a failed write (a full
// disk, a size limit) leaves the old file whole. A file whose owner may not write it (the
// mode says so, whoever runs the program) is never replaced.
#include <string>
#include <string_view>
#include <vector>

namespace vorlaadm::tables {

enum class SaveResult {
    Saved,
    ReadOnly,  // the file exists without the owner write bit
    Failed,    // the new text could not be written or put in place; the old file is unchanged
};

SaveResult SaveTableFile(const std::string& path, std::string_view bytes);

// A table without column descriptions as its file holds it: the title line, the "!" header
// lines, then the edited text, every line ending in CR LF. Line ends of the edited text may
// be CR LF or LF; a final line end adds no empty line.
std::string TextTableBytes(std::string_view titleLine, const std::vector<std::string>& headerLines,
                           std::string_view editedText);

}  // namespace vorlaadm::tables

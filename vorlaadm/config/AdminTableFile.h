#pragma once
// The one way the administration client rewrites a table file. A save builds the whole
// file in memory: the lines of the kind's header template (an empty line after them),
// then the lines from the first record on, each with its own line end. The file is then
// replaced in one step, so a save that fails anywhere leaves the old file byte for byte.
//
// Reading keeps every line after the header with its end; a record nobody edited is
// written back as it was read, and the "!" and empty lines that follow the first record
// stay where they stood. Lines added by an editor take the file's line end (CR LF in a
// new file). The lines before the file's first empty line are the old header and give
// way to the template; the "!" and empty lines between that empty line and the first
// record are the file's own and are kept apart (Leading).
//
// The files are 8-bit: a text field is decoded from the workstation's ANSI code page
// into UTF-8 when read and encoded back when written; widths count the file's bytes.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla::admin {

// One line of a table file: its bytes without the line end, and the end as read.
struct TableFileLine {
    std::string bytes;
    std::string end;     // "\r\n", "\n", or empty for a last line without one
    bool read = false;   // false for a line an editor added
};

// True for the lines readers skip: empty, or beginning with "!".
bool IsTableComment(std::string_view line);

class AdminTableFile {
  public:
    // Reads the file; false when it cannot be read (nothing changes then).
    bool Read(const std::string& path);
    // The same from bytes already in memory.
    void Parse(std::string_view bytes);

    // The lines from the first record on.
    const std::vector<TableFileLine>& Lines() const { return lines_; }
    // The comment and empty lines after the old header and before the first record.
    const std::vector<TableFileLine>& Leading() const { return leading_; }
    std::vector<TableFileLine>& Lines() { return lines_; }
    // The end new lines take: the file's first line end, CR LF for a file without one.
    const std::string& LineEnd() const { return lineEnd_; }
    void SetLineEnd(std::string end) { lineEnd_ = std::move(end); }

    // The whole file: the template's lines in the file's line end, then `lines`. False,
    // after the template copy's message, when the template cannot be read.
    bool Build(const std::string& templatePath, const std::vector<TableFileLine>& lines,
               const vorla::win::Window* owner, std::string& out) const;
    // Builds and replaces the file. On a missing template "SaveDefCanNotOpenFile" and then
    // "IDE_FAILED_TO_SAVE_CHANGES" name the template; when the file cannot be replaced
    // "IDE_FAILED_TO_OPEN_FOR_WRITING" names it. The old file stays in both cases.
    bool Save(const std::string& path, const std::string& templatePath, const std::vector<TableFileLine>& lines,
              const vorla::win::Window* owner) const;
    bool Save(const std::string& path, const std::string& templatePath, const vorla::win::Window* owner) const {
        return Save(path, templatePath, lines_, owner);
    }

  private:
    std::vector<TableFileLine> lines_;
    std::vector<TableFileLine> leading_;
    std::string lineEnd_ = "\r\n";
};

// The ANSI code page's bytes of a field as UTF-8.
std::string DecodeTableText(std::string_view bytes);
// UTF-8 as the code page's bytes; false when a character has no byte there (nothing is
// ever written as "?").
bool EncodeTableText(std::string_view text, std::string& bytes);
// True when the text holds CR, LF or NUL, which would break a line of the file.
bool HoldsLineBreak(std::string_view text);

}  // namespace vorla::admin

#pragma once
// The user's own list of records ("MyRecords"): document numbers of one library and
// base with a note, kept in a small XML file (LocalSet) on the workstation. The file is
// written line by line in a fixed layout and read back through platform/xml, which
// loads no DTD, fetches nothing and expands no entities.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LocalRecordSet {
  public:
    static constexpr std::size_t kMaxDocuments = 4000;
    static constexpr std::size_t kLibraryWidth = 5;
    static constexpr std::size_t kBaseWidth = 20;
    static constexpr std::size_t kNoteWidth = 500;  // bytes of UTF-8, cut at a whole character
    // Files larger than this are not read.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    const std::string& Library() const { return library_; }
    const std::string& Base() const { return base_; }
    const std::string& Note() const { return note_; }
    const std::vector<std::int32_t>& Documents() const { return documents_; }
    std::size_t Count() const { return documents_.size(); }
    bool Empty() const { return documents_.empty(); }
    bool Changed() const { return changed_; }
    const std::string& FileName() const { return fileName_; }

    // Whether adding documents of `library` would replace the set (the caller asks first).
    bool WouldReplace(std::string_view library) const { return !Empty() && library != library_; }
    // Takes the library and base and appends the numbers not listed yet, up to the
    // limit; answers how many were left out because the set was full.
    std::size_t Add(std::string_view library, std::string_view base,
                    const std::vector<std::int32_t>& documents);
    // Removes the documents at these line indices (any order; out-of-range ones ignored).
    void RemoveAt(std::vector<std::size_t> indices);
    // Takes a note (cut to the field at a whole character); changed when it differs.
    void SetNote(std::string_view note);
    void SetFileName(std::string_view name) { fileName_ = std::string(name); }
    void MarkSaved() { changed_ = false; }
    void Clear();

  private:
    friend class LocalSetFile;
    std::string library_;
    std::string base_;
    std::string note_;
    std::vector<std::int32_t> documents_;
    bool changed_ = false;
    std::string fileName_;
};

enum class LocalSetReadStatus {
    Read,         // the file was read whole
    Truncated,    // read, but it listed more documents than a set holds: the first ones kept
    Unreadable,   // missing, too large, or not well-formed XML
    WrongFormat,  // no library or base, or one longer than its field
};

class LocalSetFile {
  public:
    // The file's text: one element a line, lines ending in CR LF.
    static std::string Format(const LocalRecordSet& set);
    // Writes a whole new file and renames it over `path`; false leaves the old file.
    static bool Write(const std::string& path, const LocalRecordSet& set);
    // Reads `path` into `set` only when the status is Read or Truncated; otherwise `set`
    // is unchanged. The count is the documents read (not the number the file states);
    // non-numbers, 0 and repeats are dropped. The read set is unchanged-flagged.
    static LocalSetReadStatus Read(const std::string& path, LocalRecordSet& set);
};

// Text fit for XML 1.0 character data: invalid UTF-8 and characters XML forbids left
// out, "&", "<", ">" and CR as references.
std::string EscapeXmlText(std::string_view text);

#pragma once
// A bounded list of text lines, oldest first, kept in memory and saved to and
// loaded from a text file of "<4-digit length><text>" lines. When full, a new
// line drops the oldest one, so the list always holds the newest lines.
#include <string>
#include <string_view>
#include <vector>

class LineLog {
public:
    explicit LineLog(int capacity);
    virtual ~LineLog();
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    // Stores a copy of `length` bytes of `text` as the newest line.
    void Append(const char* text, int length);
    void Add(const char* text, int length) { Append(text, length); }
    void RemoveAt(int index);
    // The line's bytes (terminated), or null for an index not below the count.
    const char* GetLine(int index) const;
    int GetLineLength(int index) const;
    int GetCount() const { return static_cast<int>(entries_.size()); }
    int GetCapacity() const { return capacity_; }
    void Clear();

    // 0, or -1 when the file cannot be opened (the list is then empty).
    int Load(std::string_view path);
    // 0, or -1 when the file cannot be created; replaces the file.
    int Save(std::string_view path) const;

private:
    int capacity_;
    std::vector<std::string> entries_;
};

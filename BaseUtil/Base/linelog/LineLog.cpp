#include "linelog/LineLog.h"

#include <algorithm>
#include <optional>

#include "forms/fields/FieldUtils.h"
#include "platform/fs/Files.h"

namespace {

constexpr int kMaxLineLength = 996;  // what the four-digit prefix and a 1000-character line allow
constexpr size_t kMaxFileLine = 1000;

}  // namespace

LineLog::LineLog(int capacity) : capacity_(std::max(capacity, 0)) {}

LineLog::~LineLog() = default;

void LineLog::Append(const char* text, int length) {
    if (capacity_ == 0) return;
    if (GetCount() >= capacity_) RemoveAt(0);
    if (!text || length < 0) length = 0;
    entries_.emplace_back(text ? text : "", static_cast<size_t>(length));
}

void LineLog::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return;
    entries_.erase(entries_.begin() + index);
}

const char* LineLog::GetLine(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return entries_[static_cast<size_t>(index)].c_str();
}

int LineLog::GetLineLength(int index) const {
    if (index < 0 || index >= GetCount()) return 0;
    return static_cast<int>(entries_[static_cast<size_t>(index)].size());
}

void LineLog::Clear() { entries_.clear(); }

int LineLog::Load(std::string_view path) {
    Clear();
    std::optional<std::vector<std::string>> lines = vorla::platform::ReadTextLines(path);
    if (!lines) return -1;
    for (std::string& line : *lines) {
        if (line.size() > kMaxFileLine) line.resize(kMaxFileLine);
        if (line.size() <= 4) continue;
        const int length = FieldToInt(line.c_str(), 4);
        if (length < 1 || length > kMaxLineLength) continue;
        // A line cut short is filled with blanks up to its stated length.
        std::string text(static_cast<size_t>(length), ' ');
        PutFieldLeftN(text.data(), line.c_str() + 4, length, static_cast<int>(line.size() - 4));
        Append(text.data(), length);
    }
    return 0;
}

int LineLog::Save(std::string_view path) const {
    std::string data;
    for (const std::string& entry : entries_) {
        // The file format cannot carry longer lines or line breaks: such a line
        // is kept readable (cut, breaks as blanks) rather than breaking the file.
        std::string text = entry.substr(0, kMaxLineLength);
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; }, ' ');
        char prefix[5];
        PutNumberRightZ(static_cast<int>(text.size()), prefix, 4);
        data += prefix;
        data += text;
        data += "\r\n";
    }
    return vorla::platform::WriteFile(path, data) ? 0 : -1;
}

#pragma once
// The desk's local files in <profile>/pelvo/files/<library>/: the loan and return
// logs (the last loans and returns of this workstation, a ring of fixed-width
// records) and the offline transaction file with the server's answer log. Every file
// holds patron identifiers and names, so each is created readable by its owner only;
// a log is saved to a new file renamed over the old one, so a failed write keeps the
// old log. Lines read back are bounded: a line over the limit is skipped whole.
// User-interface thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequestResult.h"

namespace vorla::pelvo {

// A growable list of byte blocks, each kept as its own copy.
class BlockList {
  public:
    // The new count.
    int Add(const void* bytes, std::size_t length);
    // Block n, or null when n is not below the count.
    const std::string* GetAt(int n) const;
    void RemoveAt(int n);
    void Clear() { blocks_.clear(); }
    int Count() const { return static_cast<int>(blocks_.size()); }

  private:
    std::vector<std::string> blocks_;
};

// A bounded list of text records, oldest first. On disk one line per record: its
// length in four digits, then the record.
class DeskLog {
  public:
    static constexpr std::size_t kMaxLine = 1000;
    static constexpr std::size_t kMaxRecord = 996;

    explicit DeskLog(int capacity);
    virtual ~DeskLog();
    DeskLog(const DeskLog&) = delete;
    DeskLog& operator=(const DeskLog&) = delete;

    // 0, or -1 when the file cannot be read (the log is then empty).
    int Load(const std::string& path);
    // 0, or -1 when the file cannot be written (the old file stays as it was).
    int Save(const std::string& path) const;
    // Drops the oldest record when the log is full. A record over 996 characters
    // does not fit a line of the file and is refused (false).
    bool Append(std::string_view record);
    const std::string* GetAt(int n) const;
    void RemoveAt(int n);
    void Clear() { records_.clear(); }
    int Count() const { return static_cast<int>(records_.size()); }
    int Capacity() const { return capacity_; }

  private:
    int capacity_;
    std::vector<std::string> records_;
};

struct LoanLogEntry {
    std::string patronId, patronTitle, patronName, itemLibrary, itemBarcode;
    long documentNumber = 0, itemSequence = 0, date = 0, time = 0;
};

struct ReturnLogEntry {
    std::string subLibrary, itemBarcode, patronId, patronKey, patronTitle, patronName;
    long documentNumber = 0, itemSequence = 0, firstDate = 0, firstTime = 0, secondDate = 0, secondTime = 0;
};

class LoanLog : public DeskLog {
  public:
    static constexpr std::size_t kRecordLength = 184;
    explicit LoanLog(int capacity) : DeskLog(capacity), selection_(static_cast<std::size_t>(capacity), 0) {}
    void AddLoan(const LoanLogEntry& entry);
    // Record n (null when n is not below the count); `out` gets its fields. A short
    // record reads as if blank-filled to its full length.
    const std::string* GetLoan(int n, LoanLogEntry* out) const;
    // The history forms keep the indexes of the chosen list lines here.
    std::vector<int>& Selection() { return selection_; }

  private:
    std::vector<int> selection_;
};

class ReturnLog : public DeskLog {
  public:
    static constexpr std::size_t kRecordLength = 208;
    explicit ReturnLog(int capacity) : DeskLog(capacity), selection_(static_cast<std::size_t>(capacity), 0) {}
    void AddReturn(const ReturnLogEntry& entry);
    const std::string* GetReturn(int n, ReturnLogEntry* out) const;
    std::vector<int>& Selection() { return selection_; }

  private:
    std::vector<int> selection_;
};

// One answer line of the offline upload as the desk shows it.
struct OfflineAnswer {
    std::string first;   // characters 1-80
    std::string second;  // 81-335
    char flag = ' ';     // 336
    std::string message; // from 337
};

// The offline transaction file (one 348-character line a loan or return) and the
// server's answer log. An accepted batch's lines leave the transaction file at once,
// so an upload that fails half way sends only the unsent lines next time.
class OfflinePelvoFile {
  public:
    static constexpr std::size_t kLineLength = 348;
    static constexpr std::size_t kBarcodeWidth = 80;
    static constexpr std::size_t kPatronWidth = 255;
    static constexpr int kMaxBatch = 143;  // whole lines in one request
    static constexpr std::size_t kMaxReadLine = 4096;
    static constexpr int kFileError = -91;

    OfflinePelvoFile(std::string dataPath, std::string logPath, std::string library);

    bool CheckData(const std::string& path);
    requests::RequestResult AddLoan(std::string_view patronId, std::string_view barcode);
    requests::RequestResult AddReturn(std::string_view barcode);
    void ClearData();
    void ClearLog();
    requests::RequestResult ReadLog();
    // Batch sizes outside 1..143 are taken as the nearest of them.
    requests::RequestResult PrepareUpload(int batchSize);
    requests::RequestResult UploadNextBatch(const std::string& library);

    bool HasData() const { return hasData_; }
    bool More() const { return more_; }
    int BatchCount() const { return batchCount_; }
    int BatchSize() const { return batchSize_; }
    const std::vector<OfflineAnswer>& Answers() const { return answers_; }
    const std::string& DataPath() const { return dataPath_; }
    const std::string& LogPath() const { return logPath_; }

  private:
    requests::RequestResult AddLine(char kind, std::string_view barcode, std::string_view patronId);

    std::string dataPath_, logPath_, library_;
    bool hasData_ = false;
    bool more_ = false;
    std::vector<OfflineAnswer> answers_;
    int batchCount_ = 0;
    int batchSize_ = 0;
    int nextBatch_ = 0;
};

// The file's lines without their line ends; lines over `maxLength` are left out
// whole. Nothing when the file cannot be read.
bool ReadBoundedLines(const std::string& path, std::size_t maxLength, std::vector<std::string>& lines);
// Appends to a file, creating it readable by its owner only.
bool AppendPrivate(const std::string& path, std::string_view bytes);

}  // namespace vorla::pelvo

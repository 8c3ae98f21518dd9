#pragma once
// Job-manager services: the server's print and work files (C1201), the batch
// log list (C1202), the batch queue (C1203) and whether it runs (C1206),
// changes to a queue entry (C1207), a job's log (C1209) and the parameters
// of a logged job (C1210).
#include <string>
#include <string_view>
#include <vector>

#include "requests/PagedList.h"
#include "requests/TextList.h"

namespace vorla::requests {

// C1201 ---------------------------------------------------------------------

struct C1201Record : Record<C1201Record> {
    static constexpr std::string_view kServiceCode = "C1201";
    static constexpr int kWireLength = 52523;
    static constexpr int kItemsWidth = 50000;

    std::string path;  // the listed directory, or the target of an upload
    std::string more;
    long position = 0;
    long itemCount = 0;
    std::string items;
    long printId = 0;
    std::string directory;
    std::string temporaryPath;

    static constexpr auto Fields() {
        return FieldList(
            Text("directory or target path", 100, &C1201Record::path),
            Text("more flag", 1, &C1201Record::more), Number("position", 4, &C1201Record::position),
            Number("item count", 4, &C1201Record::itemCount), Text("items", kItemsWidth, &C1201Record::items),
            Number("print id", 9, &C1201Record::printId), Text("directory", 50, &C1201Record::directory),
            Text("temporary path", 100, &C1201Record::temporaryPath));
    }
};

// The names this service returns are the server's: a caller that stores a
// file under one of them on the workstation checks it first.
class C1201Request : public RecordRequest<C1201Record>, public Singleton<C1201Request> {
  public:
    static constexpr CountedList<C1201Record> kFiles{
        .count = &C1201Record::itemCount, .text = &C1201Record::items, .rule = LengthRule::TextOnly};

    C1201Request();
    // One page of a directory's files from `position` (files already held):
    // "GET-LIST-G" for the print files, "GET-LIST-D" for a directory.
    RequestResult& Execute(RequestResult& out, const std::string& library, long position, long printId,
                           const std::string& directory, std::string_view subFunction);
    // Every file of the directory into `files` (emptied first), page after
    // page while the server says more. Stops, with AllCut() set, when a page
    // adds nothing or the next position no longer fits its four digits.
    RequestResult& ListAll(RequestResult& out, const std::string& library, long printId,
                           const std::string& directory, std::string_view subFunction,
                           std::vector<std::string>& files);
    // A server path that takes an upload, kept on status 0.
    RequestResult& GetTmpDir(RequestResult& out, const std::string& library);
    // Moves the file uploaded to `temporaryPath` to `targetPath`.
    RequestResult& PutFile(RequestResult& out, const std::string& library, const std::string& temporaryPath,
                           const std::string& targetPath);
    // The server's consent to a download.
    RequestResult& CheckDown(RequestResult& out, const std::string& library);

    const std::string& DirectoryPath() const { return directoryPath_; }
    const std::string& TemporaryPath() const { return temporaryPath_; }
    bool More() const { return more_; }
    // The file names of the last successful page.
    const KeptList& Files() const { return files_; }
    int ItemCount() const { return static_cast<int>(files_.Size()); }
    bool AllCut() const { return allCut_; }

  private:
    std::string directoryPath_;
    std::string temporaryPath_;
    bool more_ = false;
    KeptList files_;
    bool allCut_ = false;
};

// C1202 ---------------------------------------------------------------------

struct C1202Record : Record<C1202Record> {
    static constexpr std::string_view kServiceCode = "C1202";
    static constexpr int kWireLength = 52330;
    static constexpr int kPageWidth = 50000;

    long dateFrom = 0;
    long dateTo = 0;
    std::string type;
    std::string status;
    std::string printId;
    std::string logLibrary;
    std::string sortOrder;
    long itemCount = 0;
    std::string page;
    long currentPosition = 0;
    long firstPosition = 0;
    long total = 0;

    static constexpr auto Fields() {
        using R = C1202Record;
        return FieldList(Number("date from", 8, &R::dateFrom), Number("date to", 8, &R::dateTo),
                         Text("type", 10, &R::type), Text("status", 2, &R::status),
                         Text("print id", 10, &R::printId), Text("log library", 5, &R::logLibrary),
                         Text("sort order", 10, &R::sortOrder), Number("item count", 4, &R::itemCount),
                         Text("page data", kPageWidth, &R::page),
                         Number("current position", 6, &R::currentPosition),
                         Number("first position", 6, &R::firstPosition), Number("total", 6, &R::total));
    }
};

class C1202Request : public PagedListRequest<C1202Record, C1202Request>, public Singleton<C1202Request> {
  public:
    static constexpr PageLayout<C1202Record> kPage{.firstPosition = &C1202Record::firstPosition,
                                                   .count = &C1202Record::itemCount,
                                                   .total = &C1202Record::total,
                                                   .selectedPosition = &C1202Record::currentPosition,
                                                   .page = &C1202Record::page};

    C1202Request();
    // The list's filter, sent with every page; no call. Dates YYYYMMDD.
    void SetFilter(const std::string& library, const std::string& logLibrary, const std::string& status,
                   const std::string& type, const std::string& printId, long dateFrom, long dateTo,
                   const std::string& sortOrder);
    const std::string& Library() const { return library_; }
    // The entry the list selects (1-based), from the last delivered page.
    long CurrentPosition() const { return SelectedPosition(); }

  protected:
    void FillInputs(C1202Record& r) override;

  private:
    std::string logLibrary_, status_, type_, printId_, sortOrder_;
    long dateFrom_ = 0;
    long dateTo_ = 0;
};

// C1203 ---------------------------------------------------------------------

// One row of the batch queue as the server lays it out in the entry area.
struct BatchQueueEntry {
    std::string text30;
    std::string text100;
    std::string entryNumber;
    long date = 0;
    long hour = 0;

    static constexpr auto Fields() {
        return FieldList(
            Text("text 30", 30, &BatchQueueEntry::text30), Text("text 100", 100, &BatchQueueEntry::text100),
            Text("entry number", 5, &BatchQueueEntry::entryNumber), Number("date", 8, &BatchQueueEntry::date),
            Number("hour", 2, &BatchQueueEntry::hour));
    }
};
static_assert(LayoutWidth<BatchQueueEntry>() == 145);

struct C1203Record : Record<C1203Record> {
    static constexpr std::string_view kServiceCode = "C1203";
    static constexpr int kWireLength = 52259;
    static constexpr int kEntriesWidth = 50000;
    static constexpr int kMaxEntries = kEntriesWidth / LayoutWidth<BatchQueueEntry>();

    long entryCount = 0;
    std::string entries;  // kept whole: the rows are cut from it by position

    static constexpr auto Fields() {
        return FieldList(Number("entry count", 4, &C1203Record::entryCount),
                         Raw("entries", kEntriesWidth, &C1203Record::entries));
    }
};

class C1203Request : public RecordRequest<C1203Record>, public Singleton<C1203Request> {
  public:
    C1203Request();
    // On status 0 the entries replace the kept ones.
    RequestResult& Execute(RequestResult& out, const std::string& library);
    const std::vector<BatchQueueEntry>& Entries() const { return entries_; }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    // True when the last reply counted more rows than its field holds.
    bool CountCut() const { return countCut_; }

  private:
    std::vector<BatchQueueEntry> entries_;
    bool countCut_ = false;
};

// C1206 ---------------------------------------------------------------------

struct C1206Record : Record<C1206Record> {
    static constexpr std::string_view kServiceCode = "C1206";
    static constexpr int kWireLength = 2256;

    std::string running;

    static constexpr auto Fields() { return FieldList(Text("running", 1, &C1206Record::running)); }
};

class C1206Request : public RecordRequest<C1206Record>, public Singleton<C1206Request> {
  public:
    C1206Request();
    RequestResult& Execute(RequestResult& out, const std::string& library);
    // Whether the library's batch queue runs; false after a failed call.
    bool Running() const { return running_; }

  private:
    bool running_ = false;
};

// C1207 ---------------------------------------------------------------------

struct C1207Record : Record<C1207Record> {
    static constexpr std::string_view kServiceCode = "C1207";
    static constexpr int kWireLength = 2270;

    long entryNumber = 0;
    long date = 0;
    long hour = 0;

    static constexpr auto Fields() {
        return FieldList(Number("entry number", 5, &C1207Record::entryNumber),
                         Number("date", 8, &C1207Record::date), Number("hour", 2, &C1207Record::hour));
    }
};

class C1207Request : public RecordRequest<C1207Record>, public Singleton<C1207Request> {
  public:
    C1207Request();
    // A new run date (YYYYMMDD) and hour for a queue entry.
    RequestResult& Time(RequestResult& out, const std::string& library, long entryNumber, long date,
                        long hour);
    // Removes a queue entry; date and hour go out as 0.
    RequestResult& Del(RequestResult& out, const std::string& library, long entryNumber);

  private:
    RequestResult& Execute(RequestResult& out, std::string_view subFunction, const std::string& library,
                           long entryNumber, long date, long hour);
};

// C1209 ---------------------------------------------------------------------

struct C1209Record : Record<C1209Record> {
    static constexpr std::string_view kServiceCode = "C1209";
    static constexpr int kWireLength = 52264;

    std::string logEntry;
    std::string logText;

    static constexpr auto Fields() {
        return FieldList(Text("log entry", 9, &C1209Record::logEntry),
                         Text("log text", 50000, &C1209Record::logText));
    }
};

class C1209Request : public RecordRequest<C1209Record>, public Singleton<C1209Request> {
  public:
    C1209Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& logEntry);
    // The job's log as the last reply left it in the record.
    const std::string& LogText() const { return record_->logText; }
};

// C1210 ---------------------------------------------------------------------

struct C1210Record : Record<C1210Record> {
    static constexpr std::string_view kServiceCode = "C1210";
    static constexpr int kWireLength = 6294;

    long logEntry = 0;
    std::string parameterText;
    std::string serviceName;

    static constexpr auto Fields() {
        return FieldList(Number("log entry", 9, &C1210Record::logEntry),
                         Text("parameter text", 4000, &C1210Record::parameterText),
                         Text("service name", 30, &C1210Record::serviceName));
    }
};

class C1210Request : public RecordRequest<C1210Record>, public Singleton<C1210Request> {
  public:
    C1210Request();
    // `logEntry` is read as a number (0 when it is none).
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& logEntry);
    const std::string& ParameterText() const { return parameterText_; }
    const std::string& ServiceName() const { return serviceName_; }
    // The parameter values: what follows the first "," of the parameter text.
    std::string ParameterValues() const;

  private:
    std::string parameterText_;
    std::string serviceName_;
};

}  // namespace vorla::requests

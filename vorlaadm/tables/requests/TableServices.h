#pragma once
// The server-table services of the administration client. C1401 lists a library's
// tables, C1402 works on one table of a library's table directory on the server (the
// shell uses its "SYNCH" to compare the workstation's clock with the server's), C1403
// serves the server's own error tables, C1404 the history of a table directory, C1406
// lists the libraries whose tables the staff user manages and C1407 writes a changed
// error text into the error tables. The list services answer page by page until their
// more flag says "N"; a server that never says so, a page that adds nothing or a
// position past its four digits ends the paging with the list flagged as cut.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C1402 ---------------------------------------------------------------------

struct C1402Record : Record<C1402Record> {
    static constexpr std::string_view kServiceCode = "C1402";
    static constexpr int kWireLength = 2672;

    std::string library;
    std::string directory;
    std::string fileName;
    std::string changed;
    std::string lockState;
    std::string lockedBy;
    std::string timeStamp;
    std::string serverPath;

    static constexpr auto Fields() {
        return FieldList(Text("library", 5, &C1402Record::library), Text("directory", 40, &C1402Record::directory),
                         Text("file name", 100, &C1402Record::fileName), Text("changed", 1, &C1402Record::changed),
                         Text("lock state", 1, &C1402Record::lockState), Text("locked by", 50, &C1402Record::lockedBy),
                         Text("time stamp", 20, &C1402Record::timeStamp),
                         Text("server path", 200, &C1402Record::serverPath));
    }
};

class C1402Request : public RecordRequest<C1402Record>, public Singleton<C1402Request> {
  public:
    C1402Request();
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& directory,
                       const std::string& fileName);
    // "CHECK" with the table's listed server date and time (YYYYMMDDHHMMSS).
    RequestResult& Check(RequestResult& out, const std::string& library, const std::string& directory,
                         const std::string& fileName, const std::string& timeStamp);
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& directory,
                       const std::string& fileName, const std::string& serverPath);
    RequestResult& Lock(RequestResult& out, const std::string& library, const std::string& directory,
                        const std::string& fileName);
    RequestResult& Unlock(RequestResult& out, const std::string& library, const std::string& directory,
                          const std::string& fileName);
    // "SYNCH": the server's clock for the library; afterwards ServerClock() holds the
    // reply's time stamp (YYYYMMDDHHMMSS), empty after a failure.
    RequestResult& Synch(RequestResult& out, const std::string& library);

    const std::string& ServerPath() const { return serverPath_; }
    const std::string& ServerClock() const { return serverClock_; }
    const std::string& LockState() const { return lockState_; }
    const std::string& LockedBy() const { return lockedBy_; }
    // A lock that ran out: the remembered state becomes "N", its information empty.
    void ForgetLock() {
        lockState_ = "N";
        lockedBy_.clear();
    }
    // The reply's Changed field of the last "CHECK" ("T": changed on the server).
    const std::string& Changed() const { return record_->changed; }

  private:
    RequestResult& Call(RequestResult& out, std::string_view sub, const std::string& library,
                        const std::string& directory, const std::string& fileName, const std::string& timeStamp,
                        const std::string& serverPath, bool keepsLock);
    std::string serverPath_;
    std::string serverClock_;
    std::string lockState_;
    std::string lockedBy_;
};

// The paging of the list services: how far it went and why it stopped.
struct MorePaging {
    static constexpr int kMaxPages = 100;
    static constexpr long kMaxPosition = 9999;  // what four digits carry
    int pages = 0;
    bool cut = false;  // stopped before the server said "N"
};

// C1401 ---------------------------------------------------------------------

struct C1401Record : Record<C1401Record> {
    static constexpr std::string_view kServiceCode = "C1401";
    static constexpr int kWireLength = 52269;

    std::string library;
    std::string more;
    long start = 0;
    std::string spare;
    std::string data;

    static constexpr auto Fields() {
        return FieldList(Text("library", 5, &C1401Record::library), Text("more", 1, &C1401Record::more),
                         Number("start", 4, &C1401Record::start), Text("spare", 4, &C1401Record::spare),
                         Raw("data", 50000, &C1401Record::data));
    }
};

// One table of a library's list.
struct TableListEntry {
    int length = 0;
    std::string library;
    std::string directory;
    std::string fileName;
    std::string serverDate;
    std::string serverTime;
    std::string size;
    std::string lockState;
    std::string lockedBy;
    std::string spare;
    std::string description;
    std::string localTime;
};

class C1401Request : public RecordRequest<C1401Record>, public Singleton<C1401Request> {
  public:
    C1401Request();
    RequestResult& Execute(RequestResult& out, const std::string& library);
    // Cuts a joined list into entries (the directories on the way); stops at the first
    // item cut short.
    void ParseList(std::string_view text);

    const std::vector<TableListEntry>& Entries() const { return entries_; }
    const std::vector<std::string>& Directories() const { return directories_; }
    // Forgets the last listing (the navigator that asked for it is gone).
    void ClearLists() {
        entries_.clear();
        directories_.clear();
    }
    const MorePaging& Paging() const { return paging_; }

  private:
    void AddDirectory(const std::string& name);
    std::vector<TableListEntry> entries_;
    std::vector<std::string> directories_;
    MorePaging paging_;
};

// C1403 ---------------------------------------------------------------------

struct C1403Record : Record<C1403Record> {
    static constexpr std::string_view kServiceCode = "C1403";
    static constexpr int kWireLength = 52509;

    std::string library;
    std::string directory;
    std::string name;
    std::string result;
    std::string more;
    long start = 0;
    long count = 0;
    std::string data;

    static constexpr auto Fields() {
        return FieldList(Text("library", 5, &C1403Record::library), Text("directory", 40, &C1403Record::directory),
                         Text("name", 100, &C1403Record::name), Text("result", 100, &C1403Record::result),
                         Text("more", 1, &C1403Record::more), Number("start", 4, &C1403Record::start),
                         Number("count", 4, &C1403Record::count), Raw("data", 50000, &C1403Record::data));
    }
};

// One error table of a directory of the server's error tables.
struct ErrorFileEntry {
    std::string library;
    std::string directory;
    std::string fileName;
    std::string serverDate;
    std::string serverTime;
    std::string size;
    std::string lockState;
    std::string lockedBy;
    std::string localTime;
};

class C1403Request : public RecordRequest<C1403Record>, public Singleton<C1403Request> {
  public:
    C1403Request();
    RequestResult& GetDirs(RequestResult& out, const std::string& library, const std::string& directory,
                           const std::string& name);
    RequestResult& GetDict(RequestResult& out, const std::string& library, const std::string& tableName);
    // Appends the directory's tables to Files(); the caller empties it first.
    RequestResult& GetFiles(RequestResult& out, const std::string& library, const std::string& directory);
    void ParseFiles(std::string_view page);

    const std::string& ReplyText() const { return replyText_; }
    long ReplyCount() const { return replyCount_; }
    std::vector<ErrorFileEntry>& Files() { return files_; }
    const MorePaging& Paging() const { return paging_; }

  private:
    std::string replyText_;
    long replyCount_ = 0;
    std::vector<ErrorFileEntry> files_;
    MorePaging paging_;
};

// C1404 ---------------------------------------------------------------------

struct C1404Record : Record<C1404Record> {
    static constexpr std::string_view kServiceCode = "C1404";
    static constexpr int kWireLength = 52515;

    std::string library;
    std::string directory;
    std::string fileName;
    std::string version;
    std::string spare;
    std::string historyState;
    long keep = 0;
    long start = 0;
    std::string more;
    long count = 0;
    std::string data;

    static constexpr auto Fields() {
        return FieldList(Text("library", 5, &C1404Record::library), Text("directory", 40, &C1404Record::directory),
                         Text("file name", 100, &C1404Record::fileName), Text("version", 100, &C1404Record::version),
                         Text("spare", 1, &C1404Record::spare), Text("history state", 1, &C1404Record::historyState),
                         Number("keep", 4, &C1404Record::keep), Number("start", 4, &C1404Record::start),
                         Text("more", 1, &C1404Record::more), Number("count", 4, &C1404Record::count),
                         Raw("data", 50000, &C1404Record::data));
    }
};

class C1404Request : public RecordRequest<C1404Record>, public Singleton<C1404Request> {
  public:
    C1404Request();
    RequestResult& Check(RequestResult& out, const std::string& library, const std::string& directory);
    RequestResult& Activate(RequestResult& out, const std::string& library, const std::string& directory);
    RequestResult& Deactivate(RequestResult& out, const std::string& library, const std::string& directory);
    RequestResult& Clear(RequestResult& out, const std::string& library, const std::string& directory,
                         const std::string& fileName, long keep);
    RequestResult& Purge(RequestResult& out, const std::string& library, const std::string& directory,
                         const std::string& fileName, long keep);
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& directory,
                        const std::string& fileName);
    RequestResult& Log(RequestResult& out, const std::string& library, const std::string& directory,
                       const std::string& fileName);
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& directory,
                       const std::string& versionName);
    RequestResult& Restore(RequestResult& out, const std::string& library, const std::string& directory,
                           const std::string& fileName, const std::string& versionName);

    const std::string& ResultText() const { return result_text_; }
    const std::string& ListText() const { return listText_; }
    const MorePaging& Paging() const { return paging_; }

  private:
    RequestResult& Simple(RequestResult& out, std::string_view sub, const std::string& library,
                          const std::string& directory, const std::string& fileName, const std::string& version,
                          long keep, bool keepState, bool keepVersion);
    RequestResult& Pages(RequestResult& out, std::string_view sub, const std::string& library,
                         const std::string& directory, const std::string& fileName);
    std::string result_text_;
    std::string listText_;
    MorePaging paging_;
};

// C1406 ---------------------------------------------------------------------

struct LibraryEntry {
    std::string code;
    std::string name;
    std::string digit;
    static constexpr auto Fields() {
        return FieldList(Text("code", 5, &LibraryEntry::code), Text("name", 50, &LibraryEntry::name),
                         Text("digit", 1, &LibraryEntry::digit));
    }
};

struct C1406Record : Record<C1406Record> {
    static constexpr std::string_view kServiceCode = "C1406";
    static constexpr int kWireLength = 86287;
    static constexpr std::size_t kElements = 1500;

    std::string staffUser;
    std::string spare;
    long start = 0;
    long count = 0;
    long total = 0;
    std::array<LibraryEntry, kElements> libraries;

    static constexpr auto Fields() {
        return FieldList(Text("staff user", 10, &C1406Record::staffUser), Text("spare", 6, &C1406Record::spare),
                         Number("start", 6, &C1406Record::start), Number("count", 4, &C1406Record::count),
                         Number("total", 6, &C1406Record::total), Group("libraries", &C1406Record::libraries));
    }
};

class C1406Request : public RecordRequest<C1406Record>, public Singleton<C1406Request> {
  public:
    C1406Request();
    RequestResult& Execute(RequestResult& out, const std::string& staffUser);
    const std::vector<LibraryEntry>& Libraries() const { return libraries_; }
    long Total() const { return total_; }
    // The list stopped short of the total (a reply that brought nothing).
    bool Cut() const { return cut_; }

  private:
    std::vector<LibraryEntry> libraries_;
    long total_ = 0;
    bool cut_ = false;
};

// C1407 ---------------------------------------------------------------------

struct ErrorTextOccurrence {
    std::string name;
    std::string flag;
    std::string number;
    static constexpr auto Fields() {
        return FieldList(Text("name", 30, &ErrorTextOccurrence::name), Text("flag", 1, &ErrorTextOccurrence::flag),
                         Text("number", 4, &ErrorTextOccurrence::number));
    }
};

struct C1407Record : Record<C1407Record> {
    static constexpr std::string_view kServiceCode = "C1407";
    static constexpr int kWireLength = 37489;
    static constexpr std::size_t kElements = 1000;

    std::string text;
    std::string tableName;
    long count = 0;
    std::array<ErrorTextOccurrence, kElements> occurrences;

    static constexpr auto Fields() {
        return FieldList(Text("text", 200, &C1407Record::text), Text("table name", 30, &C1407Record::tableName),
                         Number("count", 4, &C1407Record::count), Group("occurrences", &C1407Record::occurrences));
    }
};

class C1407Request : public RecordRequest<C1407Record>, public Singleton<C1407Request> {
  public:
    C1407Request();
    // Element `index` (0 to 999) of the group; others are ignored.
    void SetOccurrence(int index, const std::string& name, const std::string& flag, const std::string& number);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& text,
                           const std::string& tableName, long count);
};

}  // namespace vorla::requests

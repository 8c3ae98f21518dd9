#pragma once
// The server-table services of the administration client. C1402 works on one table of
// a library's table directory on the server; the shell uses its "SYNCH" to compare the
// workstation's clock with the server's.
#include <string>
#include <string_view>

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
    // "SYNCH": the server's clock for the library; afterwards ServerClock() holds the
    // reply's time stamp (YYYYMMDDHHMMSS), empty after a failure.
    RequestResult& Synch(RequestResult& out, const std::string& library);

    const std::string& ServerPath() const { return serverPath_; }
    const std::string& ServerClock() const { return serverClock_; }

  private:
    std::string serverPath_;
    std::string serverClock_;
};

}  // namespace vorla::requests

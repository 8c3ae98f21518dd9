#pragma once
// The print daemon's two services: the list of print files waiting for a library
// and target (C1205) and the confirmation that one was fetched (C1204).
#include <array>
#include <string>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::harvo {

using requests::RequestResult;

// C1205 ---------------------------------------------------------------------

struct WaitingPrintFile {
    std::string remotePath;
    std::string unused;
    static constexpr auto Fields() {
        using requests::Text;
        return requests::FieldList(Text("remote path", 100, &WaitingPrintFile::remotePath),
                                   Text("unused", 30, &WaitingPrintFile::unused));
    }
};

struct C1205Record : requests::Record<C1205Record> {
    static constexpr std::string_view kServiceCode = "C1205";
    static constexpr int kWireLength = 28269;
    static constexpr int kMaxFiles = 200;

    std::string target;
    long fileCount = 0;
    std::array<WaitingPrintFile, kMaxFiles> files;

    static constexpr auto Fields() {
        using requests::Group;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(Text("target", 10, &C1205Record::target),
                                   Number("file count", 4, &C1205Record::fileCount),
                                   Group("files", &C1205Record::files));
    }
};

class C1205Request : public requests::RecordRequest<C1205Record>, public requests::Singleton<C1205Request> {
  public:
    C1205Request();
    // The files waiting for `target` in `library`; a count above 200 is held to 200,
    // a negative one to 0.
    RequestResult& ListPrintFiles(RequestResult& out, const std::string& library, const std::string& target);
    const std::vector<std::string>& RemotePaths() const { return remotePaths_; }

  private:
    std::vector<std::string> remotePaths_;
};

// C1204 ---------------------------------------------------------------------

struct C1204Record : requests::Record<C1204Record> {
    static constexpr std::string_view kServiceCode = "C1204";
    static constexpr int kWireLength = 2355;

    std::string fileName;

    static constexpr auto Fields() {
        return requests::FieldList(requests::Text("file name", 100, &C1204Record::fileName));
    }
};

class C1204Request : public requests::RecordRequest<C1204Record>, public requests::Singleton<C1204Request> {
  public:
    C1204Request();
    RequestResult& ConfirmPrintFile(RequestResult& out, const std::string& library,
                                    const std::string& fileName);
};

// The file's own name: the text after the last "/" of its remote path; empty when
// the path has no "/" or ends with one.
std::string RemoteFileOwnName(const std::string& remotePath);

}  // namespace vorla::harvo

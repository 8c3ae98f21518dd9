#include "harvo/daemon/PrintDaemonRequests.h"

namespace vorla::harvo {

C1205Request::C1205Request() = default;

RequestResult& C1205Request::ListPrintFiles(RequestResult& out, const std::string& library,
                                            const std::string& target) {
    remotePaths_.clear();
    return Run(
        out, {.library = library}, [&] { record_->target = target; },
        [&] {
            const C1205Record& r = *record_;
            const long n = r.fileCount < 0 ? 0 : std::min<long>(r.fileCount, C1205Record::kMaxFiles);
            for (long i = 0; i < n; ++i)
                remotePaths_.push_back(r.files[static_cast<std::size_t>(i)].remotePath);
        });
}

C1204Request::C1204Request() = default;

RequestResult& C1204Request::ConfirmPrintFile(RequestResult& out, const std::string& library,
                                              const std::string& fileName) {
    return Run(out, {.library = library}, [&] { record_->fileName = fileName; });
}

std::string RemoteFileOwnName(const std::string& remotePath) {
    const std::size_t slash = remotePath.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return remotePath.substr(slash + 1);
}

}  // namespace vorla::harvo

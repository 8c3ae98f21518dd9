#include "requests/BatchServices.h"

namespace vorla::requests {

// C0181 ---------------------------------------------------------------------

C0181Request::C0181Request() = default;

RequestResult& C0181Request::Get(RequestResult& out, const std::string& library) {
    return Run(out, {.subFunction = "GET", .library = library}, {}, [&] { workPath_ = record_->workPath; });
}

RequestResult& C0181Request::Prev(RequestResult& out, const std::string& library, const std::string& path) {
    Run(out, {.subFunction = "PREV", .library = library}, [&] { record_->workPath = path; });
    workPath_ = record_->workPath;
    return out;
}

RequestResult& C0181Request::Copy(RequestResult& out, const std::string& library, const std::string& formFileName,
                                  const std::string& path, std::string& backupName) {
    return Run(
        out, {.subFunction = "COPY", .library = library},
        [&] {
            record_->formFileName = formFileName;
            record_->workPath = path;
        },
        [&] { backupName = record_->backupName; });
}

RequestResult& C0181Request::Implement(RequestResult& out, const std::string& library) {
    return Run(out, {.subFunction = "IMPLEMENT", .library = library});
}

// C0183 ---------------------------------------------------------------------

C0183Request::C0183Request() = default;

RequestResult& C0183Request::Execute(RequestResult& out, const std::string& library) {
    return Run(out, {.library = library, .withExtraText = true}, {},
               [&] { fieldListPath_ = record_->fieldListPath; });
}

}  // namespace vorla::requests

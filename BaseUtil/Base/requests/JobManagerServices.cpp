#include "requests/JobManagerServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace vorla::requests {

// C1201 ---------------------------------------------------------------------

C1201Request::C1201Request() = default;

RequestResult& C1201Request::Execute(RequestResult& out, const std::string& library, long position,
                                     long printId, const std::string& directory,
                                     std::string_view subFunction) {
    if (Busy())
        return RefuseBusy(out);
    more_ = false;
    return Run(
        out, {.subFunction = subFunction, .library = library},
        [&] {
            C1201Record& r = *record_;
            r.position = position;
            r.printId = printId;
            r.directory = directory;
        },
        [&] {
            directoryPath_ = record_->path;
            more_ = record_->more == "Y";
            files_.Take(*record_, kFiles);
        });
}

RequestResult& C1201Request::ListAll(RequestResult& out, const std::string& library, long printId,
                                     const std::string& directory, std::string_view subFunction,
                                     std::vector<std::string>& files) {
    if (Busy())
        return RefuseBusy(out);
    files.clear();
    allCut_ = false;
    for (;;) {
        {
            // A page of the folder's list only reads, as its first one does.
            ReadingCall reading;
            Execute(out, library, static_cast<long>(files.size()), printId, directory, subFunction);
        }
        if (out.status != 0)
            break;
        const auto& page = files_.Texts();
        files.insert(files.end(), page.begin(), page.end());
        if (!more_)
            break;
        // A server that always says more would otherwise be asked for ever,
        // and a position cut to its first four digits would repeat pages.
        constexpr int kPositionWidth = C1201Record::Place(&C1201Record::position).width;
        if (page.empty() || !FieldCodec::FitsLong(static_cast<long>(files.size()), kPositionWidth)) {
            allCut_ = true;
            break;
        }
    }
    return out;
}

RequestResult& C1201Request::GetTmpDir(RequestResult& out, const std::string& library) {
    return Run(out, {.subFunction = "GETTMPDIR", .library = library}, {},
               [&] { temporaryPath_ = record_->temporaryPath; });
}

RequestResult& C1201Request::PutFile(RequestResult& out, const std::string& library,
                                     const std::string& temporaryPath, const std::string& targetPath) {
    return Run(out, {.subFunction = "PUT-FILE", .library = library}, [&] {
        record_->temporaryPath = temporaryPath;
        record_->path = targetPath;
    });
}

RequestResult& C1201Request::CheckDown(RequestResult& out, const std::string& library) {
    return Run(out, {.subFunction = "CHECKDOWN", .library = library});
}

// C1202 ---------------------------------------------------------------------

C1202Request::C1202Request() {
    subFunction_ = "GET";
}

void C1202Request::SetFilter(const std::string& library, const std::string& logLibrary,
                             const std::string& status, const std::string& type, const std::string& printId,
                             long dateFrom, long dateTo, const std::string& sortOrder) {
    library_ = library;
    logLibrary_ = logLibrary;
    status_ = status;
    type_ = type;
    printId_ = printId;
    dateFrom_ = dateFrom;
    dateTo_ = dateTo;
    sortOrder_ = sortOrder;
}

void C1202Request::FillInputs(C1202Record& r) {
    r.dateFrom = dateFrom_;
    r.dateTo = dateTo_;
    r.type = type_;
    r.status = status_;
    r.printId = printId_;
    r.logLibrary = logLibrary_;
    r.sortOrder = sortOrder_;
}

// C1203 ---------------------------------------------------------------------

C1203Request::C1203Request() = default;

RequestResult& C1203Request::Execute(RequestResult& out, const std::string& library) {
    return Run(out, {.library = library}, {}, [&] {
        const C1203Record& r = *record_;
        const long count = std::max(0L, r.entryCount);
        // Rows past the field would be read from beyond it.
        countCut_ = count > C1203Record::kMaxEntries;
        const std::size_t n = static_cast<std::size_t>(std::min<long>(count, C1203Record::kMaxEntries));
        constexpr std::size_t kRow = static_cast<std::size_t>(LayoutWidth<BatchQueueEntry>());
        entries_.assign(n, {});
        for (std::size_t i = 0; i < n; ++i) UnpackLayout(entries_[i], r.entries.data() + kRow * i);
    });
}

// C1206 ---------------------------------------------------------------------

C1206Request::C1206Request() = default;

RequestResult& C1206Request::Execute(RequestResult& out, const std::string& library) {
    if (Busy())
        return RefuseBusy(out);
    running_ = false;
    return Run(out, {.library = library}, {}, [&] { running_ = record_->running == "Y"; });
}

// C1207 ---------------------------------------------------------------------

C1207Request::C1207Request() = default;

RequestResult& C1207Request::Time(RequestResult& out, const std::string& library, long entryNumber, long date,
                                  long hour) {
    return Execute(out, "TIME", library, entryNumber, date, hour);
}

RequestResult& C1207Request::Del(RequestResult& out, const std::string& library, long entryNumber) {
    return Execute(out, "DEL", library, entryNumber, 0, 0);
}

RequestResult& C1207Request::Execute(RequestResult& out, std::string_view subFunction,
                                     const std::string& library, long entryNumber, long date, long hour) {
    return Run(out, {.subFunction = subFunction, .library = library}, [&] {
        record_->entryNumber = entryNumber;
        record_->date = date;
        record_->hour = hour;
    });
}

// C1209 ---------------------------------------------------------------------

C1209Request::C1209Request() = default;

RequestResult& C1209Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& logEntry) {
    return Run(out, {.library = library}, [&] { record_->logEntry = logEntry; });
}

// C1210 ---------------------------------------------------------------------

C1210Request::C1210Request() = default;

RequestResult& C1210Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& logEntry) {
    if (Busy())
        return RefuseBusy(out);
    parameterText_.clear();
    serviceName_.clear();
    errno = 0;
    long number = std::strtol(logEntry.c_str(), nullptr, 10);
    if (errno == ERANGE)
        number = 0;
    return Run(
        out, {.library = library}, [&] { record_->logEntry = number; },
        [&] {
            parameterText_ = record_->parameterText;
            serviceName_ = record_->serviceName;
        });
}

std::string C1210Request::ParameterValues() const {
    const auto comma = parameterText_.find(',');
    return comma == std::string::npos ? std::string() : parameterText_.substr(comma + 1);
}

}  // namespace vorla::requests

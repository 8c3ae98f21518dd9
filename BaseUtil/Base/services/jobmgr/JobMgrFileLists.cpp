/*
 * Fills and serves the rows of two process-wide file lists. Fill walks a workstation directory and
 * Load fetches a server listing; both drop the old rows first and hand each entry to AddFile or
 * AddRecord, which store the parsed fields beside a fixed-width record text. The static ParseLine
 * methods cut such a text at the same columns again, so writer and reader must change together.
 * The name checks at the top keep separators and control characters out of path components.
 */
#include "services/jobmgr/JobMgrFileLists.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/fields/FieldUtils.h"
#include "requests/JobManagerServices.h"

namespace vorla::jobmgr {

namespace fs = std::filesystem;

namespace {

// Counted in bytes, so a name with multi-byte characters reaches the limit with fewer characters.
constexpr std::size_t kMaxFileName = 100;

// Without the cast, bytes from 0x80 up could be negative where char is signed and would pass for
// control characters, refusing names in UTF-8.
bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// The size is compared first because the subtraction would wrap around for a name shorter than the
// mark.
bool EndsWithTempMark(const std::string& name) {
    constexpr std::string_view kMark = ".~82";
    return name.size() >= kMark.size() && name.compare(name.size() - kMark.size(), kMark.size(), kMark) == 0;
}

// Sorts rows owned by `rows` through the shared sort orders: the pointers are
// sorted first, and only then handed back, so a failure leaves the rows as they were.
template <class Row, class Entry>
void SortOwnedRows(std::vector<std::unique_ptr<Row>>& rows, int code,
                   void (*sort)(std::vector<Entry*>&, int)) {
    std::vector<Entry*> order;
    order.reserve(rows.size());
    for (auto& row : rows) order.push_back(row.get());
    sort(order, code);
    // All rows are released before any is reset. With rows A, B sorted to B, A, a direct
    // rows[0].reset(B) would delete A while order still holds it. This needs the sort to leave the
    // same pointers in the vector, each exactly once.
    for (auto& row : rows) (void)row.release();
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].reset(static_cast<Row*>(order[i]));
}

std::string Field(std::string_view record, std::size_t from, std::size_t width) {
    // substr throws when the start lies beyond the end, so a short record yields an empty field
    // instead. A record that ends inside the field yields the part that is there.
    if (from >= record.size())
        return {};
    return std::string(record.substr(from, width));
}

// Passes on the length really cut out, not the width asked for, so a short record is not read past
// its end.
long FieldNumber(std::string_view record, std::size_t from, std::size_t width) {
    const std::string field = Field(record, from, width);
    return FieldToLong(field.c_str(), static_cast<int>(field.size()));
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileName)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || IsControl(c); });
}

bool IsPlainCode(std::string_view code, std::size_t maxLength) {
    if (code.empty() || code.size() > maxLength)
        return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        // isalnum is undefined for negative values other than EOF, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) != 0 || c == '_' || c == '-';
    });
}

// LocalFileList -------------------------------------------------------------

bool LocalFileList::Fill(const std::string& source, bool directoryMode) {
    Clear();
    directory_.clear();
    if (directoryMode) {
        directory_ = source;
    } else {
        // The library code becomes a folder name.
        if (!IsPlainCode(source, 5)) {
            ShowMessage(nullptr, "PermissionDeniedLclFile", "s", {source});
            return false;
        }
        library_ = source;
        std::string pattern;
        if (!MakeProfileProgramPath(pattern, {"files", source, "print", "*.*"})) {
            ShowMessage(nullptr, "PermissionDeniedLclFile", "s", {source});
            return false;
        }
        directory_ = fs::path(pattern).parent_path().string();
    }
    std::error_code ec;
    // With an error code the iterator reports a missing or unreadable folder through ec instead of
    // throwing.
    fs::directory_iterator it(directory_, ec);
    if (ec) {
        ShowMessage(nullptr, "PermissionDeniedLclFile", "s", {source});
        return false;
    }
    // An error while stepping ends the walk; the rows read so far stay and Fill still returns
    // true.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        // Kept apart from ec, so that trouble with one entry is not taken for a failure of the
        // whole walk.
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || entryError)
            continue;
        const std::string name = it->path().filename().string();
        if (name == "." || name == ".." || EndsWithTempMark(name))
            continue;
        const auto written = it->last_write_time(entryError);
        const auto size = it->file_size(entryError);
        if (entryError)
            continue;
        // File times have their own clock; they are moved to the system clock and cut to its
        // precision because to_time_t accepts nothing else.
        const auto seconds = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                std::chrono::file_clock::to_sys(written)));
        std::tm local{};
        localtime_r(&seconds, &local);
        // tm_year counts from 1900 and tm_mon from 0, hence the additions. The time is packed
        // alike: hour 9, minute 5 gives 905, written to the record as "0905".
        const long date = (local.tm_year + 1900L) * 10000L + (local.tm_mon + 1L) * 100L + local.tm_mday;
        const long time = local.tm_hour * 100L + local.tm_min;
        AddFile(name, date, time, static_cast<std::int64_t>(size));
    }
    return true;
}

// The clamps hold the numbers to 8, 4 and 9 digits, so the name begins at column 21 in every
// record. One digit more would shift all that follows and ParseLine would cut in the wrong places.
void LocalFileList::AddFile(const std::string& name, long date, long time, std::int64_t size) {
    auto row = std::make_unique<Row>();
    row->name = name;
    row->date = static_cast<std::int32_t>(std::clamp(date, 0L, 99999999L));
    row->time = static_cast<std::int32_t>(std::clamp(time, 0L, 9999L));
    row->size = size;
    // The record's nine size digits stop at their largest number; the row
    // keeps the whole size.
    const long long shown = std::clamp<std::int64_t>(size, 0, kLargestRecordedSize);
    char fixed[32];
    std::snprintf(fixed, sizeof fixed, "%08ld%04ld%09lld", static_cast<long>(row->date),
                  static_cast<long>(row->time), shown);
    row->record = std::string(fixed) + name;
    rows_.push_back(std::move(row));
}

// Columns 0-7 are the date, 8-11 the time, 12-20 the size, and the rest is the name, spaces
// included. A record of 21 characters or fewer has an empty name. The size read back is the capped
// one; the row's own size is exact.
void LocalFileList::ParseLine(std::string_view record, std::string* name, long* date, long* time,
                              long* size) {
    if (name != nullptr)
        *name = record.size() > 21 ? std::string(record.substr(21)) : std::string();
    if (date != nullptr)
        *date = FieldNumber(record, 0, 8);
    if (time != nullptr)
        *time = FieldNumber(record, 8, 4);
    if (size != nullptr)
        *size = FieldNumber(record, 12, 9);
}

// Only the owning pointers change places. A Row keeps its address, but an index taken before the
// sort may now mean another file.
void LocalFileList::Sort(int code) {
    SortOwnedRows<Row, JobMgrLclFile>(rows_, code, &SortJobMgrLclFiles);
    rows_.shrink_to_fit();
}

// Destroys the rows, so references got from At or Rows end here. The library and directory texts
// stay.
void LocalFileList::Clear() {
    rows_.clear();
    rows_.shrink_to_fit();
}

// RemoteFileList ------------------------------------------------------------

requests::RequestResult RemoteFileList::Load(const win::Window* view, const std::string& library,
                                             long printId, const std::string& directoryKind,
                                             std::string_view subFunction) {
    library_.clear();
    serverDirectory_.clear();
    Clear();
    requests::RequestResult result;
    auto& request = requests::C1201Request::Instance();
    std::vector<std::string> items;
    request.ListAll(result, library, printId, directoryKind, subFunction, items);
    // Items together with a bad status mean that a later page failed; they are kept, and the
    // caller learns of the failure only from the returned status.
    if (result.status != 0 && items.empty()) {
        ShowRequestError(view, result, true);
        return result;
    }
    library_ = library;
    // The path is held by the shared request object, not by the result, so it is copied here after
    // the listing.
    serverDirectory_ = request.DirectoryPath();
    for (const auto& item : items) AddRecord(item);
    return result;
}

void RemoteFileList::AddRecord(const std::string& record) {
    auto row = std::make_unique<Row>();
    // Assigns only the base part of the row; the record text is set separately.
    static_cast<JobMgrRmtFile&>(*row) = JobMgrRmtFile::FromLine(record);
    row->record = record;
    rows_.push_back(std::move(row));
}

// The leading type character moves every column one to the right of the local layout: date 1-8,
// time 9-12, size 13-21, name from 22. The name is returned as the server sent it, without the "/"
// a directory's row may carry.
void RemoteFileList::ParseLine(std::string_view record, std::string* name, std::string* type, long* date,
                               long* time, long* size) {
    if (name != nullptr)
        *name = record.size() > 22 ? std::string(record.substr(22)) : std::string();
    if (type != nullptr) {
        const std::string f = Field(record, 0, 1);
        *type = CopyFieldTrimmed(f.c_str(), static_cast<int>(f.size()));
    }
    if (date != nullptr)
        *date = FieldNumber(record, 1, 8);
    if (time != nullptr)
        *time = FieldNumber(record, 9, 4);
    if (size != nullptr)
        *size = FieldNumber(record, 13, 9);
}

void RemoteFileList::Sort(int code) {
    SortOwnedRows<Row, JobMgrRmtFile>(rows_, code, &SortJobMgrRmtFiles);
}

void RemoteFileList::Clear() {
    rows_.clear();
    rows_.shrink_to_fit();
}

}  // namespace vorla::jobmgr

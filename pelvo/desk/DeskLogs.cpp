/*
 * Keeps the desk's loan and return logs as fixed-width text records, and stores loans and returns
 * made offline until they are uploaded. DeskLog holds the records in memory up to a capacity and
 * saves each with a four-digit length in front; LoanLog and ReturnLog build and split the records
 * by position. OfflinePelvoFile appends lines to a data file, sends them in batches and collects
 * the server's answers in a log file. An upload needs PrepareUpload first and then repeated
 * UploadNextBatch calls, which share the batch counters; ReadLog afterwards turns the log into
 * answers. Column positions in writers and readers must agree.
 */
#include "pelvo/desk/DeskLogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/DateFormatter.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"

namespace vorla::pelvo {

namespace fs = vorla::platform;

// Splits the file at line feeds and drops one carriage return before each, so both line endings
// read alike. A last line without a line feed counts too. False means the file could not be read,
// and lines is then empty.
bool ReadBoundedLines(const std::string& path, std::size_t maxLength, std::vector<std::string>& lines) {
    lines.clear();
    const std::optional<std::string> data = fs::ReadFile(path);
    if (!data)
        return false;
    std::size_t pos = 0;
    while (pos < data->size()) {
        std::size_t end = data->find('\n', pos);
        const std::size_t next = end == std::string::npos ? data->size() : end + 1;
        if (end == std::string::npos)
            end = data->size();
        std::size_t stop = end;
        if (stop > pos && (*data)[stop - 1] == '\r')
            --stop;
        // A line that is too long is left out altogether, not cut, so callers never see part of a
        // record. The line ending does not count towards the length.
        if (stop - pos <= maxLength)
            lines.emplace_back(*data, pos, stop - pos);
        pos = next;
    }
    return true;
}

// Tries to create the file with the bytes as its first content and appends only if it already
// exists. Called with empty bytes, it just makes sure that the file is there.
bool AppendPrivate(const std::string& path, std::string_view bytes) {
    switch (fs::CreateNewPrivateFile(path, bytes)) {
    case fs::NewFileResult::Created:
        return true;
    case fs::NewFileResult::Exists:
        return fs::FileExists(path) && fs::AppendToFile(path, bytes);
    default:
        return false;
    }
}

namespace {

// `text` cut or blank-filled to `width`.
std::string Fixed(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

// A number right-aligned in zeros; one that does not fit keeps its last digits.
std::string Digits(long value, std::size_t width) {
    // A minus sign would break the all-digit columns, so negative values are written as 0.
    if (value < 0)
        value = 0;
    // With width 6, 42 becomes "000042" and 1234567 becomes "234567". The result has exactly the
    // given width, which keeps the columns after it in place.
    std::string text = std::to_string(value);
    if (text.size() > width)
        text = text.substr(text.size() - width);
    return std::string(width - text.size(), '0') + text;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Trailing blanks are padding and go; leading ones stay. Starting at or beyond the record's end
// gives an empty text, where substr alone would throw for a start beyond it.
std::string Field(const std::string& record, std::size_t from, std::size_t width) {
    if (from >= record.size())
        return {};
    return TrimRight(record.substr(from, width));
}

// Reads up to the first character that is not a digit, so a blank field gives 0 and "12A4" gives
// 12.
long NumberField(const std::string& record, std::size_t from, std::size_t width) {
    const std::string text = Field(record, from, width);
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

void TodayAndNow(long& date, long& time) {
    // Date and time come from one clock reading, so they cannot fall on either side of midnight.
    // The time is hours times 100 plus minutes: 9:05 is 905, which Digits writes as "0905".
    const std::time_t now = std::time(nullptr);
    date = DateFormatter::DateNumberOf(now);
    std::tm local{};
    localtime_r(&now, &local);
    time = local.tm_hour * 100L + local.tm_min;
}

}  // namespace

// --- BlockList -------------------------------------------------------------------------------

int BlockList::Add(const void* bytes, std::size_t length) {
    // Built from the given length, so zero bytes inside the block are kept. Returns the count
    // after adding.
    blocks_.emplace_back(static_cast<const char*>(bytes), length);
    return Count();
}

// Null for a position outside the list. The pointer leads into the list itself, so it should not
// be held across Add or RemoveAt.
const std::string* BlockList::GetAt(int n) const {
    return n >= 0 && n < Count() ? &blocks_[static_cast<std::size_t>(n)] : nullptr;
}

void BlockList::RemoveAt(int n) {
    if (n >= 0 && n < Count())
        blocks_.erase(blocks_.begin() + n);
}

// --- DeskLog ---------------------------------------------------------------------------------

DeskLog::DeskLog(int capacity) : capacity_(std::max(capacity, 1)) {}
DeskLog::~DeskLog() = default;

// Refuses a record over kMaxRecord without changing the log. In a full log the oldest record makes
// room, so positions shift down by one.
bool DeskLog::Append(std::string_view record) {
    if (record.size() > kMaxRecord)
        return false;
    if (Count() >= capacity_)
        records_.erase(records_.begin());
    records_.emplace_back(record);
    return true;
}

const std::string* DeskLog::GetAt(int n) const {
    return n >= 0 && n < Count() ? &records_[static_cast<std::size_t>(n)] : nullptr;
}

void DeskLog::RemoveAt(int n) {
    if (n >= 0 && n < Count())
        records_.erase(records_.begin() + n);
}

// Replaces the log's content. The old records are gone even when the file cannot be read and -1 is
// returned; damaged lines are skipped and still give 0.
int DeskLog::Load(const std::string& path) {
    Clear();
    std::vector<std::string> lines;
    if (!ReadBoundedLines(path, kMaxLine, lines))
        return -1;
    for (const std::string& line : lines) {
        // Four length digits and at least one character of the record are the least a usable line
        // has.
        if (line.size() < 5)
            continue;
        long length = 0;
        bool digits = true;
        for (int i = 0; i < 4; ++i) {
            if (line[i] < '0' || line[i] > '9')
                digits = false;
            else
                length = length * 10 + (line[i] - '0');
        }
        if (!digits || length < 1 || length > static_cast<long>(kMaxRecord))
            continue;
        // The stored length decides, not the line's: "0003A" gives "A" and two blanks, and
        // characters beyond the length are ignored. This restores trailing blanks that the file
        // may have lost.
        std::string record = line.substr(4, static_cast<std::size_t>(length));
        record.resize(static_cast<std::size_t>(length), ' ');
        // Goes through the capacity check, so from a file with more records than fit the last ones
        // remain.
        Append(record);
    }
    return 0;
}

// Writes the whole log anew. The length prefix is what Load relies on: a loan record of 184
// characters starts its line with "0184".
int DeskLog::Save(const std::string& path) const {
    std::string text;
    for (const std::string& record : records_) text += Digits(static_cast<long>(record.size()), 4) + record + "\r\n";
    return fs::WritePrivateFile(path, text) ? 0 : -1;
}

// --- LoanLog, ReturnLog ----------------------------------------------------------------------

void LoanLog::AddLoan(const LoanLogEntry& e) {
    // The widths add up to 184: 5 + 30 + 9 + 6 + 12 + 10 + 100 + 8 + 4. GetLoan reads the same
    // columns by offset, so a changed width moves every offset after it.
    std::string record = Fixed(e.itemLibrary, 5) + Fixed(e.itemBarcode, 30) + Digits(e.documentNumber, 9) +
                         Digits(e.itemSequence, 6) + Fixed(e.patronId, 12) + Fixed(e.patronTitle, 10) +
                         Fixed(e.patronName, 100) + Digits(e.date, 8) + Digits(e.time, 4);
    Append(record);
}

const std::string* LoanLog::GetLoan(int n, LoanLogEntry* out) const {
    const std::string* record = GetAt(n);
    // With a null out the caller gets just the raw record; for a position outside the log out
    // stays untouched.
    if (record == nullptr || out == nullptr)
        return record;
    std::string r = *record;
    // A record loaded from a file may be shorter than the layout. Filling a copy with blanks makes
    // its absent columns read as empty texts and zeros, while the stored record stays as it is.
    if (r.size() < kRecordLength)
        r.resize(kRecordLength, ' ');
    out->itemLibrary = Field(r, 0, 5);
    out->itemBarcode = Field(r, 5, 30);
    out->documentNumber = NumberField(r, 35, 9);
    out->itemSequence = NumberField(r, 44, 6);
    out->patronId = Field(r, 50, 12);
    out->patronTitle = Field(r, 62, 10);
    out->patronName = Field(r, 72, 100);
    out->date = NumberField(r, 172, 8);
    out->time = NumberField(r, 180, 4);
    return record;
}

void ReturnLog::AddReturn(const ReturnLogEntry& e) {
    // Differs from a loan record by patronKey after patronId and by a second date and time, which
    // makes 208 characters. The offsets in GetReturn follow this order.
    std::string record = Fixed(e.subLibrary, 5) + Fixed(e.itemBarcode, 30) + Digits(e.documentNumber, 9) +
                         Digits(e.itemSequence, 6) + Fixed(e.patronId, 12) + Fixed(e.patronKey, 12) +
                         Fixed(e.patronTitle, 10) + Fixed(e.patronName, 100) + Digits(e.firstDate, 8) +
                         Digits(e.firstTime, 4) + Digits(e.secondDate, 8) + Digits(e.secondTime, 4);
    Append(record);
}

const std::string* ReturnLog::GetReturn(int n, ReturnLogEntry* out) const {
    const std::string* record = GetAt(n);
    if (record == nullptr || out == nullptr)
        return record;
    std::string r = *record;
    if (r.size() < kRecordLength)
        r.resize(kRecordLength, ' ');
    out->subLibrary = Field(r, 0, 5);
    out->itemBarcode = Field(r, 5, 30);
    out->documentNumber = NumberField(r, 35, 9);
    out->itemSequence = NumberField(r, 44, 6);
    out->patronId = Field(r, 50, 12);
    out->patronKey = Field(r, 62, 12);
    out->patronTitle = Field(r, 74, 10);
    out->patronName = Field(r, 84, 100);
    out->firstDate = NumberField(r, 184, 8);
    out->firstTime = NumberField(r, 192, 4);
    out->secondDate = NumberField(r, 196, 8);
    out->secondTime = NumberField(r, 204, 4);
    return record;
}

// --- OfflinePelvoFile ------------------------------------------------------------------------

OfflinePelvoFile::OfflinePelvoFile(std::string dataPath, std::string logPath, std::string library)
    : dataPath_(std::move(dataPath)), logPath_(std::move(logPath)), library_(std::move(library)) {
    // Sets hasData_ from the file and, if the file cannot be read, tries to create it empty.
    CheckData(dataPath_);
}

bool OfflinePelvoFile::CheckData(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadBoundedLines(path, kMaxReadLine, lines)) {
        AppendPrivate(path, "");
        hasData_ = false;
        return hasData_;
    }
    // Looks at the raw bytes and not at the lines, because lines over the limit are left out of
    // those: a file holding only such lines still counts as having data.
    const std::optional<std::string> data = fs::ReadFile(path);
    hasData_ = data && !data->empty();
    return hasData_;
}

// Writes one line: date at 0, time at 8, the kind at 12, the barcode from 13 and the patron after
// it, each in its fixed width. The kind is L for a loan and R for a return, whose patron columns
// stay blank.
requests::RequestResult OfflinePelvoFile::AddLine(char kind, std::string_view barcode, std::string_view patronId) {
    long date = 0, time = 0;
    TodayAndNow(date, time);
    const std::string line =
        Digits(date, 8) + Digits(time, 4) + kind + Fixed(barcode, kBarcodeWidth) + Fixed(patronId, kPatronWidth);
    requests::RequestResult result;
    if (!AppendPrivate(dataPath_, line + "\r\n")) {
        result.status = kFileError;
        return result;
    }
    // Set only after the line is in the file; a failed append leaves the flag as it was.
    hasData_ = true;
    return result;
}

requests::RequestResult OfflinePelvoFile::AddLoan(std::string_view patronId, std::string_view barcode) {
    return AddLine('L', barcode, patronId);
}

requests::RequestResult OfflinePelvoFile::AddReturn(std::string_view barcode) { return AddLine('R', barcode, {}); }

void OfflinePelvoFile::ClearData() {
    fs::WritePrivateFile(dataPath_, "");
    hasData_ = false;
}

void OfflinePelvoFile::ClearLog() {
    fs::WritePrivateFile(logPath_, "");
    answers_.clear();
}

// Rebuilds the answers from the log file. An absent log is no error: it is created empty and read
// again, and only if that fails too is kFileError returned.
requests::RequestResult OfflinePelvoFile::ReadLog() {
    requests::RequestResult result;
    answers_.clear();
    std::vector<std::string> lines;
    if (!ReadBoundedLines(logPath_, kMaxReadLine, lines)) {
        if (!AppendPrivate(logPath_, "") || !ReadBoundedLines(logPath_, kMaxReadLine, lines)) {
            result.status = kFileError;
            return result;
        }
    }
    for (const std::string& line : lines) {
        // Lines under 101 characters or with a blank in front give no answer entry.
        if (line.size() < 101 || line[0] == ' ')
            continue;
        OfflineAnswer answer;
        // The columns are 80 characters, 255 characters, one flag at 335 and the message from 336
        // on. A line of 200 characters therefore gives a shortened second text, a blank flag and
        // no message.
        answer.first = Field(line, 0, 80);
        answer.second = Field(line, 80, 255);
        answer.flag = line.size() > 335 ? line[335] : ' ';
        answer.message = line.size() > 336 ? line.substr(336) : std::string();
        answers_.push_back(std::move(answer));
    }
    return result;
}

// Starts an upload: resets the counters, empties the log of earlier answers and works out the
// number of batches. If the data file cannot be read, the count stays 0 and UploadNextBatch has
// nothing to do.
requests::RequestResult OfflinePelvoFile::PrepareUpload(int batchSize) {
    requests::RequestResult result;
    more_ = false;
    nextBatch_ = 0;
    batchCount_ = 0;
    // The lower limit of 1 also keeps the division below from dividing by zero.
    batchSize_ = std::clamp(batchSize, 1, kMaxBatch);
    fs::WritePrivateFile(logPath_, "");
    std::vector<std::string> lines;
    if (!ReadBoundedLines(dataPath_, kMaxReadLine, lines)) {
        result.status = kFileError;
        return result;
    }
    // The 1 added covers the remainder: 25 lines in batches of 10 give 1 + 2 = 3 batches, of 10,
    // 10 and 5 lines.
    batchCount_ = 1 + static_cast<int>(lines.size()) / batchSize_;
    return result;
}

// Sends the first lines of the data file, logs the answers and then removes those lines. The
// caller repeats it while more_ is set and the status is 0.
requests::RequestResult OfflinePelvoFile::UploadNextBatch(const std::string& library) {
    requests::RequestResult result;
    // This is where more_ goes false: after the last batch it takes one further call, which sends
    // nothing and returns success. The same happens if PrepareUpload was not called.
    if (batchCount_ == 0 || nextBatch_ >= batchCount_) {
        more_ = false;
        return result;
    }
    more_ = true;
    // Accepted batches have left the file: the next batch is always at its start.
    std::vector<std::string> all;
    if (!ReadBoundedLines(dataPath_, kMaxReadLine, all)) {
        result.status = kFileError;
        return result;
    }
    ++nextBatch_;
    // The file may hold fewer lines than a batch, as with the last 5 of 25.
    const std::size_t take = std::min(all.size(), static_cast<std::size_t>(batchSize_));
    std::vector<std::string> batch;
    for (std::size_t i = 0; i < take; ++i) {
        std::string line = all[i];
        // Short lines are filled with blanks, so the fixed columns exist in what is sent.
        if (line.size() < kLineLength)
            line.resize(kLineLength, ' ');
        batch.push_back(std::move(line));
    }
    long date = 0, time = 0;
    TodayAndNow(date, time);
    C0434Request::Instance().Execute(result, library, date, time, batch);
    // After a refused batch the data file is untouched and its lines remain at the front.
    if (result.status != 0)
        return result;
    std::string answers;
    // The answers are logged before the data file is rewritten, so a batch's lines do not leave
    // the file while its answers are still unrecorded.
    for (const std::string& line : C0434Request::Instance().AnswerLines().Texts()) answers += line + "\r\n";
    if (!answers.empty() && !AppendPrivate(logPath_, answers)) {
        result.status = kFileError;
        return result;
    }
    std::string rest;
    for (std::size_t i = take; i < all.size(); ++i) rest += all[i] + "\r\n";
    if (!fs::WritePrivateFile(dataPath_, rest)) {
        result.status = kFileError;
        return result;
    }
    // Follows what was just written, so the flag turns false with the batch that empties the file.
    hasData_ = !rest.empty();
    return result;
}

}  // namespace vorla::pelvo

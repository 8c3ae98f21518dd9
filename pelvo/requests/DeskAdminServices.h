#pragma once
// Administrative work at the desk: C0481 fetches and installs the
// opening-hours table and tells the staff's permissions on a sub-library's
// hours, C0434 uploads the transactions recorded offline, C0468 registers a
// new patron, and C0456 and C0458 have the server prepare the reading-room
// report and the reading-room shelf report.
#include <string>
#include <vector>

#include "pelvo/requests/BookingRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// The opening-hours table. While the environment variable OffLine begins with
// "Y" every call answers -96 at once, with nothing sent and the record as it
// was. The table file's name is the server's: the form downloads it into a
// private temporary file of its own naming, never under that name.
class C0481Request : public OperationRequest<C0481Record, C0481Request>, public Singleton<C0481Request> {
  public:
    enum Op { kGet = 1, kPut, kPermission };

    RequestResult& Get(RequestResult& out, const std::string& library) {
        return Execute(out, library, kGet, {}, {}, {});
    }
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& fileName,
                       const std::string& groupCode, const std::string& subLibrary) {
        return Execute(out, library, kPut, fileName, groupCode, subLibrary);
    }
    // The answer's view and update flags stay in GetRecord().
    RequestResult& Permission(RequestResult& out, const std::string& library, const std::string& groupCode,
                              const std::string& subLibrary) {
        return Execute(out, library, kPermission, {}, groupCode, subLibrary);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& fileName, const std::string& groupCode,
                           const std::string& subLibrary);

    // Of the last successful GET.
    const std::string& TableFile() const { return tableFile_; }
    // "N" in the answer's flags withholds the permission.
    bool MayView() const { return record_->viewPermission != "N"; }
    bool MayUpdate() const { return record_->updatePermission != "N"; }

  private:
    static const std::array<Row, 3> kOperations;
    void KeepFile() { tableFile_ = record_->tableFile; }

    std::string tableFile_;
};

// The offline upload. A batch holds at most 143 lines of at most 348
// characters (the field's 50,000); a larger batch, or a longer line, is
// refused unsent, since cutting would lose transactions. Each line goes out
// blank-padded to 348 characters, back to back.
class C0434Request : public OperationRequest<C0434Record, C0434Request>, public Singleton<C0434Request> {
  public:
    static constexpr std::size_t kMaxLines = 143;

    RequestResult& Execute(RequestResult& out, const std::string& library, long date, long time,
                           const std::vector<std::string>& lines);

    // The server's answer lines of the last successful upload (emptied at every call).
    const KeptList& AnswerLines() const { return answers_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start() { answers_.Clear(); }
    void Keep();

    KeptList answers_;
};

// Quick registration: the dialog fills GetRecord() (or its own copy) and the
// call sends it as left with the patron id.
class C0468Request : public OperationRequest<C0468Record, C0468Request>, public Singleton<C0468Request> {
  public:
    enum Op { kNew = 1, kCorrect };

    RequestResult& New(RequestResult& out, const std::string& library, const std::string& patronId,
                       const C0468Record* own = nullptr) {
        return Execute(out, library, kNew, patronId, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, const std::string& patronId,
                           const C0468Record* own = nullptr) {
        return Execute(out, library, kCorrect, patronId, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& patronId, const C0468Record* own = nullptr);

  private:
    static const std::array<Row, 2> kOperations;
};

// The reading-room report.
class C0456Request : public OperationRequest<C0456Record, C0456Request>, public Singleton<C0456Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subLibrary,
                           const std::string& firstCode, const std::string& secondCode,
                           const PrintoutParams& params);

    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }

    std::string printoutFile_;
};

// The reading-room shelf report. A number of days past two digits is refused unsent.
class C0458Request : public OperationRequest<C0458Record, C0458Request>, public Singleton<C0458Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subLibrary,
                           long number, const std::string& firstCode, const std::string& secondCode,
                           bool option, const PrintoutParams& params);

    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }

    std::string printoutFile_;
};

}  // namespace vorla::pelvo

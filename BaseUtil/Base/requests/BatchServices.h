#pragma once
// Batch-service submission (C0172), the printout-form editor's form files
// (C0181) and field list (C0183), and the sub-libraries assigned to a budget,
// vendor or staff record (C0145).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C0172 ---------------------------------------------------------------------

struct C0172Record : Record<C0172Record> {
    static constexpr std::string_view kServiceCode = "C0172";
    static constexpr int kWireLength = 52409;
    static constexpr int kMaxParameters = 50;
    static constexpr int kParameterWidth = 1000;

    std::string procedure;
    std::string definitionPath;
    std::string onlineFlag;
    long runTimeOption = 0;
    long hour = 0;
    std::string runOptions;
    std::array<std::string, kMaxParameters> parameters;

    static constexpr auto Fields() {
        return FieldList(Text("procedure", 30, &C0172Record::procedure),
                         Text("definition path", 100, &C0172Record::definitionPath),
                         Text("online flag", 1, &C0172Record::onlineFlag),
                         Number("run-time option", 1, &C0172Record::runTimeOption),
                         Number("hour", 2, &C0172Record::hour),
                         Text("run options", 20, &C0172Record::runOptions),
                         Text("parameters", kParameterWidth, &C0172Record::parameters));
    }
};

class C0172Request : public RecordRequest<C0172Record>, public Singleton<C0172Request> {
  public:
    C0172Request();
    // Submits a batch service with the empty sub-function and passes the
    // reply's extra text on. Parameters, in the order of the definition's
    // controls, go out in the workstation's code page. Refused unsent
    // (kStatusValueDoesNotFit, the error text naming the parameter) when
    // there are more than 50, or one is longer than 1000 characters in the
    // code page or holds a character the code page lacks: the job would
    // otherwise run with other values than the user gave.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& procedure,
                           const std::string& definitionPath, const std::string& onlineFlag,
                           long runTimeOption, long hour, const std::string& runOptions,
                           const std::vector<std::u16string>& parameters);
    // The values of the sent parameters as the record holds them after the
    // call, whatever the status (as many as were sent).
    const std::vector<std::u16string>& ReturnedParameters() const { return returned_; }

  private:
    std::vector<std::u16string> returned_;
};

// C0181 ---------------------------------------------------------------------

struct C0181Record : Record<C0181Record> {
    static constexpr std::string_view kServiceCode = "C0181";
    static constexpr int kWireLength = 3020;

    std::string formFileName;
    std::string workPath;
    std::string backupName;

    static constexpr auto Fields() {
        return FieldList(Text("form file name", 255, &C0181Record::formFileName),
                         Text("work path", 255, &C0181Record::workPath),
                         Text("backup name", 255, &C0181Record::backupName));
    }
};

// The work and preview paths are the server's names: whoever copies a file
// under one of them to the workstation checks it first.
class C0181Request : public RecordRequest<C0181Record>, public Singleton<C0181Request> {
  public:
    C0181Request();
    // A server path that takes an upload, kept as the work path on status 0.
    RequestResult& Get(RequestResult& out, const std::string& library);
    // Previews the form uploaded to `path`; the work path becomes what the
    // reply (or, when nothing came back, the request) left in the field,
    // whatever the status.
    RequestResult& Prev(RequestResult& out, const std::string& library, const std::string& path);
    // Installs the form uploaded to `path` as `formFileName`; on status 0
    // `backupName` becomes the name the replaced form was kept under (empty:
    // none), else it is left as it was.
    RequestResult& Copy(RequestResult& out, const std::string& library, const std::string& formFileName,
                        const std::string& path, std::string& backupName);
    RequestResult& Implement(RequestResult& out, const std::string& library);
    const std::string& WorkPath() const { return workPath_; }

  private:
    std::string workPath_;
};

// C0183 ---------------------------------------------------------------------

struct C0183Record : Record<C0183Record> {
    static constexpr std::string_view kServiceCode = "C0183";
    static constexpr int kWireLength = 2355;

    std::string fieldListPath;

    static constexpr auto Fields() {
        return FieldList(Text("field-list path", 100, &C0183Record::fieldListPath));
    }
};

class C0183Request : public RecordRequest<C0183Record>, public Singleton<C0183Request> {
  public:
    C0183Request();
    // Passes the reply's extra text on; keeps the path on status 0.
    RequestResult& Execute(RequestResult& out, const std::string& library);
    // A server path for the header's interface language.
    const std::string& FieldListPath() const { return fieldListPath_; }

  private:
    std::string fieldListPath_;
};

// C0145 ---------------------------------------------------------------------

struct C0145Record : Record<C0145Record> {
    static constexpr std::string_view kServiceCode = "C0145";
    static constexpr int kWireLength = 4810;
    static constexpr int kMaxCodes = 500;

    std::string recordKind;
    std::string recordKey;
    std::array<std::string, kMaxCodes> codes;

    static constexpr auto Fields() {
        return FieldList(Text("record kind", 5, &C0145Record::recordKind),
                         Text("record key", 50, &C0145Record::recordKey),
                         Text("codes", 5, &C0145Record::codes));
    }
};

// Not sent: the record to be stored was not read first, so its code table
// would replace what the server holds with whatever the record was left with.
inline constexpr int kStatusNotReadFirst = -89;

class C0145Request : public RecordRequest<C0145Record>, public Singleton<C0145Request> {
  public:
    C0145Request();
    // "Z76" for kind 1 (budget), "Z70" for 2 to 4 (vendor), "Z66" for 5 (staff user); empty otherwise.
    static std::string_view RecordKind(int kindNumber);

    // The codes assigned to the record stay in the record's code table.
    RequestResult& Get(RequestResult& out, int kindNumber, const std::string& recordKey,
                       const std::string& library);
    // Stores the code table as the caller edited it after the Get of the same
    // kind and key; refused unsent (kStatusNotReadFirst) without one.
    RequestResult& Replace(RequestResult& out, int kindNumber, const std::string& recordKey,
                           const std::string& library);

  private:
    struct Loaded {
        std::string kind;
        std::string key;
    };
    std::optional<Loaded> loaded_;
};

}  // namespace vorla::requests

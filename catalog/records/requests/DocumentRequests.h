#pragma once
// The services that carry a whole record as a document block: reading a
// record (C0202), checking, storing, sorting and fixing it (C0203) and
// printing it on the server (C0204). Each request keeps a block of its own:
// the caller puts the record to send there, and a reply's record comes back there.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "requests/DocumentBlock.h"
#include "requests/PrintoutParams.h"
#include "requests/ServiceRequest.h"

namespace vorla::catalog {

using requests::DocumentBlock;
using requests::RequestResult;

inline constexpr int kBlockTextWidth = 45000;

// C0202 ---------------------------------------------------------------------

struct C0202Record : requests::Record<C0202Record> {
    static constexpr std::string_view kServiceCode = "C0202";
    static constexpr int kWireLength = 47686;

    long documentNumber = 0;
    std::string lockedFlag, highLevelFlag, ownDeniedFlag;
    std::string title1, title2;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0202Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(
            Number("document number", 9, &R::documentNumber), Text("locked flag", 1, &R::lockedFlag),
            Text("high-level flag", 1, &R::highLevelFlag), Text("own-denied flag", 1, &R::ownDeniedFlag),
            Text("first extra text", 200, &R::title1), Text("second extra text", 200, &R::title2),
            requests::Marker("unused"), Number("document block: document number", 9, &R::blockNumber),
            Number("document block: field count", 4, &R::blockFieldCount),
            Number("document block: total length", 6, &R::blockLength),
            requests::Raw("document block: text", kBlockTextWidth, &R::blockText));
    }
};

class C0202Request : public requests::RecordRequest<C0202Record>, public requests::Singleton<C0202Request> {
  public:
    // A record of the base; "OPAC" with the flag set. Off line: -96, unsent.
    RequestResult& Opac(RequestResult& out, const std::string& base, long documentNumber, bool opac);

    const DocumentBlock& Block() const { return block_; }
    bool Locked() const { return locked_; }
    bool HighLevel() const { return highLevel_; }
    bool OwnDenied() const { return ownDenied_; }
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }

  private:
    DocumentBlock block_;
    bool locked_ = false, highLevel_ = false, ownDenied_ = false;
    std::string title1_, title2_;
};

// C0203 ---------------------------------------------------------------------

struct C0203Record : requests::Record<C0203Record> {
    static constexpr std::string_view kServiceCode = "C0203";
    static constexpr int kWireLength = 50588;
    static constexpr int kErrorDataWidth = 162;

    std::string recordKey;
    std::string errorData;  // two-digit count, then up to 40 four-digit block line numbers
    std::string errorText1, errorText2;
    long cursorLine = 0;
    std::string base;  // the fix routine's result: the record's base after a FIX
    std::string flag;
    std::string title1, title2;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0203Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(
            Text("check key", 20, &R::recordKey), Text("check codes", kErrorDataWidth, &R::errorData),
            Text("check text", 2000, &R::errorText1), Text("check text 2", 720, &R::errorText2),
            Number("update option", 6, &R::cursorLine), Text("fixed-routine result", 5, &R::base),
            Text("changed flag", 1, &R::flag), Text("reply text 1", 200, &R::title1),
            Text("reply text 2", 200, &R::title2), requests::Marker("unused"),
            Number("document block: document number", 9, &R::blockNumber),
            Number("document block: field count", 4, &R::blockFieldCount),
            Number("document block: total length", 6, &R::blockLength),
            requests::Raw("document block: text", kBlockTextWidth, &R::blockText));
    }
};

class C0203Request : public requests::RecordRequest<C0203Record>, public requests::Singleton<C0203Request> {
  public:
    enum Operation { kUpdate = 1, kSort, kReplace, kCheck, kFix, kUpdateCheck, kCheckCat, kGetBar };
    static constexpr int kMaxErrors = 40;

    // The record in Block() and the cursor line go out; off line: -96, unsent.
    RequestResult& Execute(RequestResult& out, const std::string& base, const std::string& routine,
                           int operation);
    RequestResult& Update(RequestResult& out, const std::string& base, bool check) {
        return Execute(out, base, {}, check ? kUpdateCheck : kUpdate);
    }
    RequestResult& Sort(RequestResult& out, const std::string& base) { return Execute(out, base, {}, kSort); }
    RequestResult& Replace(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kReplace);
    }
    RequestResult& Check(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kCheck);
    }
    RequestResult& Fix(RequestResult& out, const std::string& base, const std::string& routine) {
        return Execute(out, base, routine, kFix);
    }
    RequestResult& CheckCat(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kCheckCat);
    }
    RequestResult& GetBar(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kGetBar);
    }

    DocumentBlock& Block() { return block_; }
    long cursorLine = 0;

    bool Flag() const { return flag_; }
    int ErrorCount() const { return static_cast<int>(errorLines_.size()); }
    const std::vector<long>& ErrorLines() const { return errorLines_; }
    const std::string& ErrorText1() const { return errorText1_; }
    const std::string& ErrorText2() const { return errorText2_; }
    const std::string& Base() const { return base_; }
    const std::string& RecordKey() const { return recordKey_; }
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }

  private:
    DocumentBlock block_;
    bool flag_ = false;
    std::vector<long> errorLines_;
    std::string errorText1_, errorText2_, base_, recordKey_, title1_, title2_;
};

// C0204 ---------------------------------------------------------------------

struct C0204Record : requests::Record<C0204Record> {
    static constexpr std::string_view kServiceCode = "C0204";
    static constexpr int kWireLength = 47581;

    long parameterCount = 0;
    std::string fileName;
    std::array<std::string, requests::PrintoutParams::kDeviceCount> parameters;
    std::string printFormat, optionText;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0204Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(
            Number("parameter count", 2, &R::parameterCount), Text("printout file name", 100, &R::fileName),
            Text("printout parameters", 10, &R::parameters), Text("print format", 5, &R::printFormat),
            Text("print option text", 100, &R::optionText),
            Number("document block: document number", 9, &R::blockNumber),
            Number("document block: field count", 4, &R::blockFieldCount),
            Number("document block: total length", 6, &R::blockLength),
            requests::Raw("document block: text", kBlockTextWidth, &R::blockText));
    }
};

class C0204Request : public requests::RecordRequest<C0204Record>, public requests::Singleton<C0204Request> {
  public:
    // The record in Block() printed on the server with the printout option
    // (format, a comma, the option text) and the printout's parameters.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& printOption,
                           const requests::PrintoutParams& params);
    DocumentBlock& Block() { return block_; }
    const std::string& FileName() const { return fileName_; }

  private:
    DocumentBlock block_;
    std::string fileName_;
};

}  // namespace vorla::catalog

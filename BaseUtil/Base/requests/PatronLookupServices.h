#pragma once
// Patron look-up, list and summary services: identification and verification
// (C0106), the browse list of patrons (C0107), a patron's proxies (C0109),
// the patron summary (C0179) and the server's name for a file to transfer
// (C0173). The callers read only what the requests keep.
#include <array>
#include <string>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::requests {

// C0106 ---------------------------------------------------------------------

struct C0106Record : Record<C0106Record> {
    static constexpr std::string_view kServiceCode = "C0106";
    static constexpr int kWireLength = 2542;

    std::string identifier, patronId, verification;

    static constexpr auto Fields() {
        using R = C0106Record;
        return FieldList(Text("identifier", 255, &R::identifier), Text("patron ID", 12, &R::patronId),
                         Text("verification", 20, &R::verification));
    }
    static std::vector<FieldPlace> Secrets() { return {Place(&C0106Record::verification)}; }
};

class C0106Request : public OperationRequest<C0106Record, C0106Request>, public Singleton<C0106Request> {
  public:
    C0106Request();
    // "ID_ONLY" when `identifierOnly`, else "ID". The patron found is in PatronId().
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& identifier,
                           bool identifierOnly);
    // Status 0 when the verification text matches. The text is not kept.
    RequestResult& Verify(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& verification);
    // Empty after a failed identification.
    const std::string& PatronId() const { return patronId_; }

  private:
    static const std::array<Row, 3> kOperations;
    void StartIdentify();
    void KeepPatron();

    std::string patronId_;
};

// C0107 ---------------------------------------------------------------------

struct C0107Record : Record<C0107Record> {
    static constexpr std::string_view kServiceCode = "C0107";
    static constexpr int kWireLength = 54262;

    std::string patronFilter, startText, fixedLetter, more;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0107Record;
        return FieldList(Text("patron filter", 1, &R::patronFilter), Text("start text", 2000, &R::startText),
                         Text("fixed letter", 1, &R::fixedLetter), Text("more", 1, &R::more),
                         Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries));
    }
};

class C0107Request : public RecordRequest<C0107Record>, public Singleton<C0107Request> {
  public:
    C0107Request();
    static constexpr CountedList<C0107Record> kPatrons{
        .count = &C0107Record::entryCount, .text = &C0107Record::entries, .heading = true};

    // Browse lists by patron ID, barcode and name, of this library or
    // (R...) of a remote one; forward false asks for the page before the
    // start text. `filter` is 'U' (all patrons) or 'B' (borrowers only).
    RequestResult& Ident(RequestResult& out, const std::string& library, char filter,
                         const std::string& start, bool forward) {
        return Browse(out, library, "IDENT", filter, start, forward);
    }
    RequestResult& Barcode(RequestResult& out, const std::string& library, char filter,
                           const std::string& start, bool forward) {
        return Browse(out, library, "BARCODE", filter, start, forward);
    }
    RequestResult& Name(RequestResult& out, const std::string& library, char filter, const std::string& start,
                        bool forward) {
        return Browse(out, library, "NAME", filter, start, forward);
    }
    RequestResult& NameX(RequestResult& out, const std::string& library, char filter,
                         const std::string& start, bool forward) {
        return Browse(out, library, "NAME-X", filter, start, forward);
    }
    RequestResult& Rident(RequestResult& out, const std::string& library, char filter,
                          const std::string& start, bool forward) {
        return Browse(out, library, "RIDENT", filter, start, forward);
    }
    RequestResult& Rbarcode(RequestResult& out, const std::string& library, char filter,
                            const std::string& start, bool forward) {
        return Browse(out, library, "RBARCODE", filter, start, forward);
    }
    RequestResult& Rname(RequestResult& out, const std::string& library, char filter,
                         const std::string& start, bool forward) {
        return Browse(out, library, "RNAME", filter, start, forward);
    }
    RequestResult& RnameX(RequestResult& out, const std::string& library, char filter,
                          const std::string& start, bool forward) {
        return Browse(out, library, "RNAME-X", filter, start, forward);
    }
    // The call under the browse methods, with the sub-function they set.
    RequestResult& Execute(RequestResult& out, const std::string& library, char filter,
                           const std::string& start);

    // The kind of the list held, by its sub-function.
    bool IsIdentList() const;
    bool IsBarcodeList() const;
    bool IsNameList() const;

    // Browse state of the last successful call (the list is emptied when a call starts).
    const KeptList& Patrons() const { return patrons_; }
    const std::string& Library() const { return library_; }
    char Filter() const { return filter_; }
    const std::string& StartText() const { return startText_; }
    const std::string& SubFunction() const { return subFunction_; }
    bool MoreAfter() const { return moreAfter_; }
    bool MoreBefore() const { return moreBefore_; }
    bool Forward() const { return forward_; }

    // The browse state without the list, so that a caller can put it back after a
    // failed page (a failed call has already set the next call's key and flags).
    struct BrowseState {
        char filter = 'U';
        std::string startText, subFunction, pendingSubFunction;
        bool moreAfter = true, moreBefore = true, forward = true;
    };
    BrowseState State() const {
        return {filter_, startText_, subFunction_, pendingSubFunction_, moreAfter_, moreBefore_, forward_};
    }
    void Restore(const BrowseState& s) {
        filter_ = s.filter;
        startText_ = s.startText;
        subFunction_ = s.subFunction;
        pendingSubFunction_ = s.pendingSubFunction;
        moreAfter_ = s.moreAfter;
        moreBefore_ = s.moreBefore;
        forward_ = s.forward;
    }
    // Only the stored start key (a further page leaves none).
    void ClearStartText() { startText_.clear(); }

  private:
    RequestResult& Browse(RequestResult& out, const std::string& library, std::string_view key, char filter,
                          const std::string& start, bool forward);

    KeptList patrons_;
    std::string library_;
    char filter_ = 'U';
    std::string startText_;
    std::string subFunction_;
    std::string pendingSubFunction_;
    bool moreAfter_ = true;
    bool moreBefore_ = true;
    bool forward_ = true;
};

// C0109 ---------------------------------------------------------------------

struct C0109Record : Record<C0109Record> {
    static constexpr std::string_view kServiceCode = "C0109";
    static constexpr int kWireLength = 52288;

    std::string patronId;
    long zero = 0;
    std::string startKey, more;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0109Record;
        return FieldList(Text("patron ID", 12, &R::patronId), Number("sent as zero", 4, &R::zero),
                         Text("start key", 12, &R::startKey), Text("more", 1, &R::more),
                         Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries));
    }
};

class C0109Request : public RecordRequest<C0109Record>, public Singleton<C0109Request> {
  public:
    C0109Request();
    static constexpr CountedList<C0109Record> kProxies{
        .count = &C0109Record::entryCount, .text = &C0109Record::entries, .heading = true};

    // A page of proxies from the start key (empty: the first page). The list
    // and the more flag are emptied when a call starts.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& startKey = {});
    const KeptList& Proxies() const { return proxies_; }
    bool More() const { return more_; }

  private:
    KeptList proxies_;
    bool more_ = false;
};

// C0179 ---------------------------------------------------------------------

struct C0179Record : Record<C0179Record> {
    static constexpr std::string_view kServiceCode = "C0179";
    static constexpr int kWireLength = 52283;

    std::string patronId;
    long fromDate = 0, toDate = 0;
    std::string summary;

    static constexpr auto Fields() {
        using R = C0179Record;
        return FieldList(Text("patron ID", 12, &R::patronId), Number("from date", 8, &R::fromDate),
                         Number("to date", 8, &R::toDate), Text("summary", 50000, &R::summary));
    }
};

class C0179Request : public RecordRequest<C0179Record>, public Singleton<C0179Request> {
  public:
    C0179Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           long fromDate, long toDate);
    // The HTML summary of the last successful call.
    const std::string& Summary() const { return summary_; }

  private:
    std::string summary_;
};

// C0173 ---------------------------------------------------------------------

struct C0173Record : Record<C0173Record> {
    static constexpr std::string_view kServiceCode = "C0173";
    static constexpr int kWireLength = 2610;

    std::string blank, fileName;

    static constexpr auto Fields() {
        using R = C0173Record;
        return FieldList(Text("sent blank", 100, &R::blank), Text("file name", 255, &R::fileName));
    }
};

class C0173Request : public RecordRequest<C0173Record>, public Singleton<C0173Request> {
  public:
    C0173Request();
    // Sends the file's name without its directory; offline it answers -96
    // without a call.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& fileName);
    // The name under which the file is transferred on the server: a name for
    // the file transfer's server side, never a local path.
    const std::string& ServerFileName() const { return fileName_; }

  private:
    std::string fileName_;
};

}  // namespace vorla::requests

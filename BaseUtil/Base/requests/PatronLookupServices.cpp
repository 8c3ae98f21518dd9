#include "requests/PatronLookupServices.h"

namespace vorla::requests {

// C0106 ---------------------------------------------------------------------

const std::array<C0106Request::Row, 3> C0106Request::kOperations{{
    {1, "ID", Send::Blank, Extra::Without, Delivered::OnZero, &C0106Request::StartIdentify,
     &C0106Request::KeepPatron},
    {2, "ID_ONLY", Send::Blank, Extra::Without, Delivered::OnZero, &C0106Request::StartIdentify,
     &C0106Request::KeepPatron},
    {3, "VERIFY", Send::Blank},
}};

void C0106Request::StartIdentify() {
    patronId_.clear();
}

void C0106Request::KeepPatron() {
    patronId_ = record_->patronId;
}

RequestResult& C0106Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& identifier, bool identifierOnly) {
    return RunOperation(out, kOperations, identifierOnly ? 2 : 1, library,
                        [&] { record_->identifier = identifier; });
}

RequestResult& C0106Request::Verify(RequestResult& out, const std::string& library,
                                    const std::string& patronId, const std::string& verification) {
    RunOperation(out, kOperations, 3, library, [&] {
        record_->patronId = patronId;
        record_->verification = verification;
    });
    // The text served its one call; the record keeps no copy of it.
    if (out.status != kStatusRequestBusy) {
        record_->verification.clear();
        record_->Pack();
    }
    return out;
}

// C0107 ---------------------------------------------------------------------

RequestResult& C0107Request::Browse(RequestResult& out, const std::string& library, std::string_view key,
                                    char filter, const std::string& start, bool forward) {
    if (Busy())
        return RefuseBusy(out);
    moreAfter_ = true;
    moreBefore_ = !start.empty();
    forward_ = forward;
    pendingSubFunction_ = std::string(key);
    if (!forward)
        pendingSubFunction_ += "-B";
    return Execute(out, library, filter, start);
}

RequestResult& C0107Request::Execute(RequestResult& out, const std::string& library, char filter,
                                     const std::string& start) {
    if (Busy())
        return RefuseBusy(out);
    patrons_.Clear();
    return Run(
        out, {.subFunction = pendingSubFunction_, .library = library},
        [&] {
            C0107Record& r = *record_;
            r.fixedLetter.assign(1, 'L');
            r.startText = start;
            r.patronFilter = std::string(1, filter);
        },
        [&] {
            const C0107Record& r = *record_;
            filter_ = filter;
            startText_ = start;
            library_ = library;
            subFunction_ = r.header.subFunction == "NAME-X" ? "NAME" : r.header.subFunction;
            (forward_ ? moreAfter_ : moreBefore_) = r.more == "Y";
            patrons_.Take(r, kPatrons);
        });
}

bool C0107Request::IsIdentList() const {
    return subFunction_.find("IDENT") != std::string::npos;
}

bool C0107Request::IsBarcodeList() const {
    return subFunction_.find("BARCODE") != std::string::npos;
}

bool C0107Request::IsNameList() const {
    return subFunction_.find("NAME") != std::string::npos;
}

// C0109 ---------------------------------------------------------------------

RequestResult& C0109Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& startKey) {
    if (Busy())
        return RefuseBusy(out);
    proxies_.Clear();
    more_ = false;
    return Run(
        out, {.library = library},
        [&] {
            record_->patronId = patronId;
            record_->zero = 0;
            record_->startKey = startKey;
        },
        [&] {
            more_ = record_->more == "Y";
            proxies_.Take(*record_, kProxies);
        });
}

// C0179 ---------------------------------------------------------------------

RequestResult& C0179Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, long fromDate, long toDate) {
    return Run(
        out, {.library = library},
        [&] {
            record_->patronId = patronId;
            record_->fromDate = fromDate;
            record_->toDate = toDate;
        },
        [&] { summary_ = record_->summary; });
}

// C0173 ---------------------------------------------------------------------

namespace {
// The last component of a local path: the server gets a name, never where
// the file lies on this machine.
std::string WithoutDirectory(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

RequestResult& C0173Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& fileName) {
    return Run(
        out, {.library = library, .answersOffline = true},
        [&] { record_->fileName = WithoutDirectory(fileName); }, [&] { fileName_ = record_->fileName; });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0106Request::C0106Request() = default;
C0107Request::C0107Request() = default;
C0109Request::C0109Request() = default;
C0179Request::C0179Request() = default;
C0173Request::C0173Request() = default;

}  // namespace vorla::requests

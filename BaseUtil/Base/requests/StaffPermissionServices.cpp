#include "requests/StaffPermissionServices.h"

#include <algorithm>

namespace vorla::requests {

// C0601 ---------------------------------------------------------------------

std::string_view C0601Request::ModuleOfTab(int tab) {
    static constexpr std::string_view kModules[] = {"ITEMS", "MUREK", "SERIALS", "CAT", "PELVO", "NORREL"};
    if (tab >= 0 && tab < static_cast<int>(std::size(kModules)))
        return kModules[tab];
    return "COMMON";
}

RequestResult& C0601Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& userName, const std::string& userLibrary,
                                     const std::string& module, const std::string& functionKey,
                                     const std::string& subFunctionKey, const std::string& subFunction,
                                     const std::string& nodeCode) {
    return Run(
        out, {.subFunction = subFunction, .library = library, .withExtraText = true},
        [&] {
            C0601Record& r = *record_;
            r.userName = userName;
            r.userLibrary = userLibrary;
            r.module = module;
            r.functionKey = functionKey;
            r.subFunctionKey = subFunctionKey;
            r.nodeCode = nodeCode;
        },
        [&] {
            const C0601Record& r = *record_;
            nodeCount_ = std::clamp(r.nodeCount, 0L, C0601Record::kMaxNodes);
            nodesCut_ = nodeCount_ != r.nodeCount;
            positionToSelect_ = r.positionToSelect;
        });
}

// C0604 ---------------------------------------------------------------------

RequestResult& C0604Request::ExecuteAll(RequestResult& out, const std::string& library,
                                        const std::string& userName) {
    if (Busy())
        return RefuseBusy(out);
    entries_.clear();
    total_ = 0;
    incomplete_ = false;
    bool first = true;
    for (;;) {
        const long asked = static_cast<long>(entries_.size());
        bool stop = false;
        Run(
            out, {.library = library, .onlyReads = true},
            [&] {
                record_->userName = userName;
                record_->number = 0;
                record_->firstPosition = asked;
            },
            [&] {
                const C0604Record& r = *record_;
                if (first) {
                    total_ = r.total;
                } else if (r.total != total_) {
                    // A total that changes between chunks cannot be trusted
                    // to end the loop.
                    incomplete_ = stop = true;
                    return;
                }
                if (r.firstPosition != asked || r.entriesSent < 0 ||
                    r.entriesSent > C0604Record::kMaxEntries) {
                    incomplete_ = stop = true;
                    return;
                }
                const auto sent = static_cast<std::size_t>(r.entriesSent);
                entries_.insert(entries_.end(), r.entries.begin(),
                                r.entries.begin() + static_cast<std::ptrdiff_t>(sent));
                if (sent == 0 && static_cast<long>(entries_.size()) < total_)
                    incomplete_ = stop = true;
            });
        first = false;
        if (out.status != 0 || stop || static_cast<long>(entries_.size()) >= total_)
            break;
    }
    return out;
}

// C0610 ---------------------------------------------------------------------

const std::array<C0610Request::Row, 4> C0610Request::kOperations{{
    {kGetSublib, "GET-SUBLIB", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0610Request::KeepPairs},
    {kAddSublib, "ADD-SUBLIB", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0610Request::KeepPairs},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0610Request::KeepPairs},
    // Permission changes: the caller names the sub-function.
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0610Request::KeepPairs},
}};

void C0610Request::KeepPairs() {
    const C0610Record& r = *record_;
    const long held = std::clamp(r.subLibraryCount, 0L, static_cast<long>(C0610Record::kMaxSubLibraries));
    pairsCut_ = held != r.subLibraryCount;
    pairs_.clear();
    for (long i = 0; i < held; ++i)
        pairs_.push_back({r.subLibraries[static_cast<std::size_t>(i)], r.flags[static_cast<std::size_t>(i)]});
}

RequestResult& C0610Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& userName, const std::string& userLibrary,
                                     const std::string& functionKey, const std::string& subFunctionKey,
                                     const std::vector<SubLibraryFlag>& subLibraries, int operation) {
    if (operation == kAddSublib && subLibraries.size() > C0610Record::kMaxSubLibraries)
        return RefuseMisfit(out, "sub-libraries");
    return RunOperation(out, kOperations, operation == 0 ? -1 : operation, library, [&] {
        C0610Record& r = *record_;
        r.userName = userName;
        r.userLibrary = userLibrary;
        r.functionKey = functionKey;
        r.subFunctionKey = subFunctionKey;
        if (operation == kAddSublib) {
            r.subLibraryCount = static_cast<long>(subLibraries.size());
            for (std::size_t i = 0; i < subLibraries.size(); ++i) {
                r.subLibraries[i] = subLibraries[i].code;
                r.flags[i] = subLibraries[i].flag;
            }
        }
    });
}

RequestResult& C0610Request::ChangePermission(RequestResult& out, const std::string& library,
                                              const std::string& userName, const std::string& userLibrary,
                                              const std::string& functionKey,
                                              const std::string& subFunctionKey, const std::string& module,
                                              const std::string& subFunction) {
    Row row = kOperations[3];
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        C0610Record& r = *record_;
        r.userName = userName;
        r.userLibrary = userLibrary;
        r.functionKey = functionKey;
        r.subFunctionKey = subFunctionKey;
        r.module = module;
    });
}

RequestResult& C0610Request::DeletePermission(RequestResult& out, const std::string& library,
                                              const std::string& userName, const std::string& userLibrary,
                                              const std::string& subLibrary, const std::string& functionKey,
                                              const std::string& subFunctionKey, const std::string& module,
                                              const std::string& subFunction) {
    Row row = kOperations[3];
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        C0610Record& r = *record_;
        r.userName = userName;
        r.userLibrary = userLibrary;
        r.functionKey = functionKey;
        r.subFunctionKey = subFunctionKey;
        r.module = module;
        r.subLibraryCount = 1;
        r.subLibraries[0] = subLibrary;
    });
}

// C0611 ---------------------------------------------------------------------

const std::array<C0611Request::Row, 4> C0611Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0611Request::KeepBudget},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0611Request::KeepBudget},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr,
     &C0611Request::KeepBudget},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0611Request::KeepBudget},
}};

void C0611Request::KeepBudget() {
    budgetCode_ = record_->budgetCode;
}

RequestResult& C0611Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& userName, const std::string& sequence, int operation,
                                     const C0611Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->userName = userName;
            record_->sequence = FieldCodec::UnpackLong(sequence.data(), static_cast<int>(sequence.size()));
        },
        own);
}

// C0612 ---------------------------------------------------------------------

RequestResult& C0612Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& userName) {
    return Run(
        out, {.library = library}, [&] { record_->userName = userName; },
        [&] { budgets_.Take(*record_, kBudgets); });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0601Request::C0601Request() = default;
C0604Request::C0604Request() = default;
C0610Request::C0610Request() = default;
C0611Request::C0611Request() = default;
C0612Request::C0612Request() = default;

}  // namespace vorla::requests

#include "requests/RecordFindServices.h"

#include <algorithm>

namespace vorla::requests {

namespace {

// A count from the server held to what its field and table hold; `cut` is
// set when it was more.
std::size_t HeldCount(long count, std::size_t limit, bool& cut) {
    if (count <= 0)
        return 0;
    if (static_cast<unsigned long>(count) > limit) {
        cut = true;
        return limit;
    }
    return static_cast<std::size_t>(count);
}

}  // namespace

std::string BuildFindQuery(const std::vector<std::pair<std::string, std::string>>& keysAndValues) {
    std::string query;
    for (const auto& [key, value] : keysAndValues) {
        if (value.empty())
            continue;
        if (!query.empty())
            query += '#';
        const bool plain = key == "BAR" || key == "SICI" || key == "ADM" || key == "BIB";
        query += key;
        query += plain ? "=" + value : "=(" + value + ")";
    }
    return query;
}

bool UsesCrossLibraryFind(const std::vector<std::pair<std::string, std::string>>& keysAndValues,
                          std::string_view chosenLibrary, std::string_view formLibrary) {
    if (chosenLibrary == formLibrary)
        return false;
    // By the terms' own keys: a text such as "x BAR=1" inside another term is no key.
    return std::any_of(keysAndValues.begin(), keysAndValues.end(), [](const auto& term) {
        return !term.second.empty() && (term.first == "BAR" || term.first == "SICI" || term.first == "ADM");
    });
}

// C0140 ---------------------------------------------------------------------

C0140Request::C0140Request() = default;

RequestResult& C0140Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& librarySearched, const std::string& query) {
    return Run(
        out, {.library = library},
        [&] {
            record_->query = query;
            record_->librarySearched = librarySearched;
        },
        [&] {
            const C0140Record& r = *record_;
            countCut_ = false;
            const std::size_t n = HeldCount(r.count, C0140Record::kMaxDocuments, countCut_);
            documents_.assign(r.documentNumbers.begin(),
                              r.documentNumbers.begin() + static_cast<std::ptrdiff_t>(n));
        });
}

// C0160 ---------------------------------------------------------------------

C0160Request::C0160Request() = default;

RequestResult& C0160Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& librarySearched, const std::string& query) {
    if (Busy())
        return RefuseBusy(out);
    entries_.clear();
    countCut_ = false;
    return Run(
        out, {.library = library},
        [&] {
            record_->query = query;
            record_->librarySearched = librarySearched;
        },
        [&] {
            const C0160Record& r = *record_;
            const std::size_t n = HeldCount(r.count, C0160Record::kMaxEntries, countCut_);
            entries_.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                const CrossLibraryEntry& e = r.entries[i];
                // Item numbers beyond the entry's hundred would be read from the next entry.
                const std::size_t items = HeldCount(e.itemCount, CrossLibraryEntry::kMaxItems, countCut_);
                entries_.push_back({e.foundDocument,
                                    e.linkedDocument,
                                    {e.itemSequences.begin(),
                                     e.itemSequences.begin() + static_cast<std::ptrdiff_t>(items)}});
            }
        });
}

// C0142 ---------------------------------------------------------------------

C0142Request::C0142Request() = default;

RequestResult& C0142Request::Execute(RequestResult& out, const std::string& library, const std::string& start,
                                     long documentNumber, long itemSequence, char operation,
                                     const std::string& locationField) {
    const std::string_view sub = operation == 'S' ? "START" : operation == 'C' ? "CONTINUE" : "";
    return Run(
        out, {.subFunction = sub, .library = library},
        [&] {
            C0142Record& r = *record_;
            r.locationField = locationField;
            r.start = start;
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
        },
        [&] {
            entries_.Take(*record_, kEntries);
            more_ = record_->more == "Y";
        });
}

// C0161 ---------------------------------------------------------------------

C0161Request::C0161Request() = default;

int C0161Request::RowCount() const {
    return static_cast<int>(std::clamp<long>(record_->rowCount, 0, C0161Record::kMaxRows));
}

RequestResult& C0161Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& bibliographicLibrary, const std::string& formKey) {
    return Execute(out, "GET", true, library, bibliographicLibrary, &formKey, nullptr);
}

RequestResult& C0161Request::Write(RequestResult& out, const std::string& library,
                                   const std::string& bibliographicLibrary, const C0161Record* own) {
    return Execute(out, "WRITE", false, library, bibliographicLibrary, nullptr, own);
}

RequestResult& C0161Request::Execute(RequestResult& out, std::string_view subFunction, bool blankFirst,
                                     const std::string& library, const std::string& bibliographicLibrary,
                                     const std::string* formKey, const C0161Record* own) {
    return Run(
        out, {.subFunction = subFunction, .library = library, .blankFirst = blankFirst},
        [&] {
            if (own != nullptr)
                record_->TakeBody(*own);
            record_->bibliographicLibrary = bibliographicLibrary;
            if (formKey != nullptr)
                record_->formKey = *formKey;
        },
        [&] {
            firstDocument_ = record_->firstDocument;
            secondDocument_ = record_->secondDocument;
            entries_.Take(*record_, kEntries);
        });
}

}  // namespace vorla::requests

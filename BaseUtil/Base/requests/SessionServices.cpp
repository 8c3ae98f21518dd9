/*
 * Runs the session and set-up service calls and keeps what their replies deliver. Each operation
 * hands Run a road plus lambdas: one fills the record just before sending, and the other, where
 * given, copies reply fields into members once the status delivers them. Callers therefore look at
 * the status first, then at the accessors, because a failed call can leave values from an earlier
 * one. Code-table reading adds a loop that collects page after page, and set-up variables are
 * answered from a small cache before the server is asked.
 */
#include "requests/SessionServices.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "requests/RequestContext.h"

namespace vorla::requests {

namespace {

// A count from the server, held to what its table can take.
std::size_t Bounded(long count, std::size_t limit) {
    // Tested before the cast: a negative count turned into size_t would become huge and come out
    // as the full limit.
    if (count <= 0)
        return 0;
    return std::min(static_cast<std::size_t>(count), limit);
}

// Blanks the entries past the announced count, so leftovers in the reply are not taken for codes.
// With a count of 3, entries 3 to 7 are emptied. The count itself is copied as received and may
// exceed the 8 entries, so bound it before using it as an index.
CodeList KeptCodeList(const CodeList& list) {
    CodeList kept = list;
    const std::size_t n = Bounded(list.count, CodeList::kMaxEntries);
    for (std::size_t i = n; i < kept.entries.size(); ++i) kept.entries[i] = {};
    return kept;
}

}  // namespace

// C0101 ---------------------------------------------------------------------

C0101Request::C0101Request() = default;

// Keeps the server's own count beside a list cut to 200: for a count of 350, subLibraryCount_ is
// 350 while subLibraries_ holds 200. Loop over the vector's size, not over the count.
void C0101Request::KeepSubLibraries() {
    subLibraryCount_ = record_->subLibraryCount;
    const std::size_t n = Bounded(subLibraryCount_, kKeptSubLibraries);
    subLibraries_.assign(record_->subLibraries.begin(),
                         record_->subLibraries.begin() + static_cast<std::ptrdiff_t>(n));
}

// Shared by both operations; an empty sub-function means the full library definitions. Both
// refresh the sub-libraries, but only the full call replaces the styles, short texts and code
// lists, so GetRel leaves those as the last full call set them.
RequestResult& C0101Request::Call(RequestResult& out, const std::string& library, const std::string& kind,
                                  std::string_view subFunction) {
    const bool definitions = subFunction.empty();
    return Run(
        out, {.subFunction = subFunction, .library = library, .withExtraText = definitions},
        [&] {
            C0101Record& r = *record_;
            r.libraryKind = kind;
            const auto languages = CurrentRequestContext().InterfaceLanguages();
            // Languages beyond the record's 10 slots are left out, and the count sent is the
            // clipped one, so it matches the slots filled.
            const std::size_t n = std::min(languages.size(), r.languages.size());
            r.languageCount = static_cast<long>(n);
            for (std::size_t i = 0; i < n; ++i) r.languages[i] = languages[i];
        },
        [&] {
            KeepSubLibraries();
            if (!definitions)
                return;
            const C0101Record& r = *record_;
            dateStyle_ = r.dateStyle;
            timeStyle_ = r.timeStyle;
            // The server answers two short texts in the header's sub-function.
            const std::string& sub = r.header.subFunction;
            // Two characters each: "ABCD" gives "AB" and "CD", "ABC" gives "AB" and "C". The size
            // test matters because substr throws when its start lies past the end.
            shortText1_ = sub.substr(0, std::min<std::size_t>(sub.size(), 2));
            shortText2_ = sub.size() > 2 ? sub.substr(2, 2) : std::string();
            listA_ = KeptCodeList(r.listA);
            listB_ = KeptCodeList(r.listB);
            listC_ = KeptCodeList(r.listC);
        });
}

RequestResult& C0101Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& libraryKind) {
    return Call(out, library, libraryKind, {});
}

RequestResult& C0101Request::GetRel(RequestResult& out, const std::string& library,
                                    const std::string& libraryKind) {
    return Call(out, library, libraryKind, "GET-REL");
}

// C0104 ---------------------------------------------------------------------

C0104Request::C0104Request() {
    items_.reserve(100);
    rows_.reserve(100);
}

void C0104Request::TakeTableKind() {
    const std::string& kind = record_->tableKind;
    if (kind == "X")
        tableKind_ = 0;
    else if (kind == "M")
        tableKind_ = 2;
    else if (kind == "L")
        tableKind_ = 3;
    else
        tableKind_ = 1;
}

// Appends to items_ without clearing it, so whoever starts a new list empties it first, as
// ExecuteAll does.
RequestResult& C0104Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& tableName, const std::string& qualifier,
                                     int cacheFlag, bool firstPage) {
    // Reset before the call, so that a failed or refused one cannot leave an old "more" standing
    // and keep ExecuteAll looping.
    more_ = false;
    return Run(
        // A code table is only read, whichever page of it and whether or not the
        // router may answer from its cache.
        out, {.library = library, .cacheFlag = cacheFlag, .onlyReads = true},
        [&] {
            record_->tableName = tableName;
            record_->qualifier = qualifier;
            record_->startPosition = startPosition_;
        },
        [&] {
            const C0104Record& r = *record_;
            more_ = r.more == "Y";
            auto cut = SplitTextList(r.entryData, C0104Record::kEntryDataWidth, r.entryCount,
                                     C0104Record::kEntryDataWidth / 4);
            auto first = cut.entries.begin();
            if (!firstPage && first != cut.entries.end())
                ++first;
            for (auto it = first; it != cut.entries.end(); ++it) items_.push_back(std::move(*it));
            // An empty page leaves the table kind as it was.
            if (!cut.entries.empty())
                TakeTableKind();
        });
}

RequestResult& C0104Request::ExecuteAll(RequestResult& out, const std::string& library,
                                        const std::string& tableName, const std::string& qualifier,
                                        int cacheFlag) {
    ClearItems();
    startPosition_ = 1;
    bool firstPage = true;
    for (;;) {
        const std::size_t held = items_.size();
        Execute(out, library, tableName, qualifier, cacheFlag, firstPage);
        firstPage = false;
        // Derived from what is held, not from the server's count: 100 items held make the next
        // start 101. Entries added to items_ by other means would shift it.
        startPosition_ = static_cast<long>(items_.size()) + 1;
        if (out.status != 0 || !more_)
            break;
        // A server that keeps saying "more" without giving anything new would
        // otherwise be asked for the same page for ever.
        if (items_.size() == held)
            break;
        // A start position cut to its field's first digits would ask for the
        // wrong page and collect entries twice.
        if (startPosition_ > C0104Record::kMaxStartPosition)
            break;
    }
    return out;
}

RequestResult& C0104Request::Text(RequestResult& out, const std::string& library,
                                  const std::string& tableName, const std::string& qualifier, int cacheFlag) {
    ClearRows();
    return Run(
        out, {.subFunction = "TEXT", .library = library, .cacheFlag = cacheFlag, .onlyReads = true},
        [&] {
            record_->tableName = tableName;
            record_->qualifier = qualifier;
            record_->startPosition = 0;
        },
        [&] {
            const C0104Record& r = *record_;
            // The count is held to 0 to 10000 rows before it is multiplied into cells, three to a
            // row.
            const long rowCount = std::max(0L, std::min(r.entryCount, 10000L));
            auto cut = SplitTextList(r.entryData, C0104Record::kEntryDataWidth, rowCount * 3,
                                     C0104Record::kEntryDataWidth / 4, LengthRule::TextOnly);
            // Takes whole rows only: 7 cells give two rows and the last cell is dropped.
            for (std::size_t i = 0; i + 3 <= cut.entries.size(); i += 3) {
                Row row;
                for (std::size_t c = 0; c < 3; ++c) {
                    std::string& t = cut.entries[i + c];
                    t.resize(static_cast<std::size_t>(
                        FieldCodec::TrimRight(t.data(), static_cast<int>(t.size()))));
                    row[c] = std::move(t);
                }
                rows_.push_back(std::move(row));
            }
            TakeTableKind();
        });
}

// C0111 ---------------------------------------------------------------------

C0111Request::C0111Request() = default;

// Has no read step: reply fields stay in the record, to be read through GetRecord before the next
// call overwrites them.
RequestResult& C0111Request::Execute(RequestResult& out, const std::string& routingLibrary,
                                     const std::string& headerLibrary, const std::string& reserved,
                                     const std::string& function, const std::string& operation) {
    return Run(out, {.library = headerLibrary, .routingLibrary = routingLibrary, .withExtraText = true}, [&] {
        record_->reserved = reserved;
        record_->function = function;
        record_->operation = operation;
    });
}

// C0151 ---------------------------------------------------------------------

C0151Request::C0151Request() = default;

RequestResult& C0151Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& variableName) {
    // Cleared first, so a failed call leaves an empty value instead of the previous variable's.
    value_.clear();
    for (const auto& entry : cache_) {
        if (entry.library == library && entry.variableName == variableName) {
            value_ = entry.value;
            return SetResult(out, 0, 0, {}, {});
        }
    }
    return Run(
        out, {.library = library}, [&] { record_->variableName = variableName; },
        [&] {
            value_ = record_->value;
            // Only delivered replies are kept, so a failed lookup goes to the server again. A hit
            // does not move its entry forward; the 501st entry pushes out the one fetched longest
            // ago, however often it was used.
            cache_.push_front({library, variableName, value_});
            if (cache_.size() > kCacheEntries)
                cache_.pop_back();
        });
}

// Remembers just the last library, so going from A to B and back to A asks again, though C0151's
// cache can then answer.
void ItemBarcodeRule::Ask(const std::string& library) {
    if (library == library_)
        return;
    library_ = library;
    RequestResult out;
    auto& setup = C0151Request::Instance();
    BeginServerWait();
    setup.Execute(out, library, "TAB100-UPDATE-BARCODE");
    EndServerWait();
    // The emptiness test must precede the look at the first character. A failed call or any other
    // answer leaves editable_ unchanged.
    if (out.status == 0 && !setup.Value().empty() && setup.Value()[0] == 'N')
        editable_ = false;
}

}  // namespace vorla::requests

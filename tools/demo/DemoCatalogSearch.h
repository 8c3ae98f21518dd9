#pragma once
// What the search tab's services share with the services around them (sets named,
// saved, printed and linked; headings cross-referenced and corrected; scan jobs):
// the catalogue's brief data, its headings by number and the result sets.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo/DemoDatabase.h"

namespace vorla::demo::service {

struct ServiceEntry;

// The headings' cross references, word-index sets and corrections.
std::vector<std::pair<std::string, ServiceEntry>> HeadingServices();
// Set links, names, files, jumps and printouts; remote items and scan jobs.
std::vector<std::pair<std::string, ServiceEntry>> SetServices();
// The record trees' entry pages, moves, check lines and record deletions.
std::vector<std::pair<std::string, ServiceEntry>> OverviewServices();
// The job manager's uploads into the work folder and its download check.
std::vector<std::pair<std::string, ServiceEntry>> UploadServices();
// Inventory marking: its parameters, counts, marks and the printout of its faults.
std::vector<std::pair<std::string, ServiceEntry>> InventoryServices();

struct CatalogBrief {
    long doc = 0;
    std::string kind, title, author, subject, publisher, place;
    long year = 0;
};
std::optional<CatalogBrief> FindCatalogBrief(DemoDatabase& db, long doc);
// What a record's deletion meets: the check codes of what still holds something of the
// record (table check_message); `blocked` when one of them keeps the record.
std::vector<int> RecordDeletionChecks(DemoDatabase& db, long doc, bool& blocked);
// The codes of those checks: holdings records (which the tree's deletion takes along and a
// record sent for deletion may not have), and from kOwnPartsChecks on what is the record's
// own alone.
constexpr int kHoldingsCheck = 1504, kHoldingsFirstCheck = 1510, kOwnPartsChecks = 1521;
std::string CheckMessageText(DemoDatabase& db, int code);
// The record deleted in one transaction, with what is its own alone (its objects, scan
// jobs, owners, triggers, history, holdings rows) and its search data; false with why.
bool DeleteCatalogRecord(DemoDatabase& db, long doc, std::string& why);
// Brings the catalogue's index kept in the database file up to date with the bib table:
// filed whole the first time, then following the table's change notes. False when it
// cannot be kept now (a connection that cannot write, an open transaction); the finds
// and the browse then read the table.
bool KeepCatalogIndexCurrent(DemoDatabase& db);
// The records (in number order) with a word beginning with the first word of `text` in one
// of the bib columns named ("title", "author", "subject", "isbn"), from that index: every
// record whose text in those columns has a word that begins with `text` is among them.
// None when the index cannot be kept now or names no such column; the caller reads the table.
std::optional<std::vector<long>> CatalogDocsWithWordFrom(DemoDatabase& db, const std::vector<std::string>& columns,
                                                        const std::string& text);
// A record's year as shown: empty for a record without one (stored as 0).
inline std::string YearText(long year) { return year > 0 ? std::to_string(year) : std::string(); }

// The headings of an index ("TIT", "AUT", "SUB"; "WRD" the words of every field) in
// their order. A heading's number is its index's base plus its place, so it reads back
// the same while the catalogue stays as it is.
struct CatalogHeading {
    long number = 0;
    std::string code;
    std::string text;
    std::vector<long> docs;
};
std::vector<CatalogHeading> CatalogHeadings(DemoDatabase& db, const std::string& code);
// The index a heading number belongs to, and the heading (none when the number is none).
std::string HeadingIndexOf(long number);
std::optional<CatalogHeading> CatalogHeadingByNumber(DemoDatabase& db, long number);
// The heading of `text` in the index (none when no record has it).
std::optional<CatalogHeading> CatalogHeadingByText(DemoDatabase& db, const std::string& code,
                                                   const std::string& text);
// The bib column a heading index files (empty for the word index).
std::string HeadingColumn(const std::string& code);
// A text as the index compares it: letters in lower case, blanks run together.
std::string NormalisedHeading(const std::string& text);

// Result sets: whether one exists, its documents, its name (the query, or the name a
// user gave it) and a new one (its number, 0 when it could not be stored).
bool ResultSetExists(DemoDatabase& db, long set);
std::vector<long> ResultSetDocuments(DemoDatabase& db, long set);
std::string ResultSetDatabase(DemoDatabase& db, long set);
long StoreResultSet(DemoDatabase& db, const std::string& database, const std::string& query,
                    const std::vector<long>& docs);

}  // namespace vorla::demo::service

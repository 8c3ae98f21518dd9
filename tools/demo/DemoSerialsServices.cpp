// The demo server's answers for serials and items: arrivals, patterns, schedules, routing, claims and item records; their tables and samples are in
// areas/serials.sql.
//
// Serial check-in (areas/serials_checkin.sql): the issues of a title as check-in list
// lines (C0308, by a sort type or the expected ones), an issue's arrival data, its
// arrival as edited or with the server's data, its un-arrival and labels, the
// library's check-in mode (C0309), the issue as an item record (C0138: read,
// create, replace, delete with its checks), and the groups of a title (a group holds
// the copies of one issue): as list lines by a grouping (C0302), their issues' keys,
// un-arrival and labels (C0306), and the group's fields applied to its issues (C0307).
// Every change is one transaction.
#include <algorithm>
#include <cstdio>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "murek/requests/GroupCheckInRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "requests/ItemRecordService.h"
#include "tools/demo/DemoFieldAnswers.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/demo/prediction/SchedulePrediction.h"

namespace vorla::demo::service {

namespace acq = vorla::murek;
namespace req = vorla::requests;

namespace {

// One issue as the tables hold it.
struct Issue {
    // Document number and item number together are the key under which an issue is read, saved and
    // deleted. Item numbers start at 1 within each title.
    long doc = 0, item = 0;
    std::string barcode, sublibrary, collection, material, itemStatus, processStatus;
    // Dates are whole numbers of the form yyyymmdd, so 20240315 is 15 March 2024. An arrival date
    // of 0 means that the issue has not arrived; no separate flag exists, and the code tests this
    // number throughout.
    long issueDate = 0, expectedDate = 0, arrivalDate = 0;
    std::string locationType, location, location2Type, location2, tempLocation, pages, opacNote, internalNote,
        checkinNote, description;
    // The first eight places hold the enumeration and the last five the chronology; the arrival
    // record splits them at index 8, while the item record carries the thirteen as one array.
    std::array<std::string, 13> levels;
    std::string suppIndex, gap;
    long holLink = 0;
    std::string link85xType;
    long link85x = 0;
    std::string vendor;
    // The number shared by the copies of one issue. Like the vendor it is written when the row is
    // inserted and is not part of SaveIssue's update.
    long group = 0;
};

// The column order is a contract with IssueFrom, which reads the values by position 0 to 28. A
// column added in the middle shifts the ones after it. The text ends in a blank so that callers
// can append their WHERE clause directly.
constexpr const char* kIssueColumns =
    "SELECT doc, item, barcode, sublibrary, collection, material, item_status, process_status, issue_date, "
    "expected_date, arrival_date, location_type, location, location2_type, location2, temp_location, pages, "
    "opac_note, internal_note, checkin_note, description, levels, supp_index, gap, hol_link, link85x_type, "
    "link85x, vendor, grp FROM ser_issue ";

// Reads the form that JoinLevels writes, in which a bar closes each level. "12|3|" gives "12" and
// "3" and leaves the other eleven levels empty.
std::array<std::string, 13> SplitLevels(const std::string& text) {
    std::array<std::string, 13> out;
    std::size_t at = 0;
    for (std::string& level : out) {
        const std::size_t bar = text.find('|', at);
        // A level counts only when its closing bar is there, so an empty column gives thirteen
        // empty levels. Parts after the thirteenth are ignored because the loop runs over the
        // array.
        if (bar == std::string::npos)
            break;
        level = text.substr(at, bar - at);
        at = bar + 1;
    }
    return out;
}

// Writes thirteen closed levels even when they are empty, so that each value keeps its index when
// SplitLevels reads the column back.
std::string JoinLevels(const std::array<std::string, 13>& levels) {
    std::string out;
    for (const std::string& level : levels) {
        std::string clean = TrimmedRight(level);
        // A bar inside a value would be read back as the end of the level and push the later ones
        // along by one place; "1|2" is therefore stored as "1/2".
        std::replace(clean.begin(), clean.end(), '|', '/');
        out += clean + "|";
    }
    return out;
}

// Turns one row selected with kIssueColumns into an Issue. The indexes below must follow the order
// of that column list.
Issue IssueFrom(const SqlRow& row) {
    Issue i;
    auto n = [&](int k) { return static_cast<long>(row[static_cast<std::size_t>(k)].AsInteger()); };
    auto t = [&](int k) { return row[static_cast<std::size_t>(k)].AsText(); };
    i.doc = n(0), i.item = n(1), i.barcode = t(2), i.sublibrary = t(3), i.collection = t(4), i.material = t(5);
    i.itemStatus = t(6), i.processStatus = t(7), i.issueDate = n(8), i.expectedDate = n(9), i.arrivalDate = n(10);
    i.locationType = t(11), i.location = t(12), i.location2Type = t(13), i.location2 = t(14);
    i.tempLocation = t(15), i.pages = t(16), i.opacNote = t(17), i.internalNote = t(18), i.checkinNote = t(19);
    i.description = t(20), i.levels = SplitLevels(t(21)), i.suppIndex = t(22), i.gap = t(23), i.holLink = n(24);
    i.link85xType = t(25), i.link85x = n(26), i.vendor = t(27), i.group = n(28);
    return i;
}

std::optional<Issue> FindIssue(Context& c, long doc, long item) {
    auto row = c.db.QueryOne(std::string(kIssueColumns) + "WHERE doc = ? AND item = ?", {doc, item});
    if (!row)
        return std::nullopt;
    return IssueFrom(*row);
}

// The order by item number matters to the callers: their stable sorts keep it among equal issues,
// and the first issue of a group is thereby the one with the lowest number.
std::vector<Issue> IssuesOf(Context& c, long doc) {
    std::vector<SqlRow> rows;
    c.db.Query(std::string(kIssueColumns) + "WHERE doc = ? ORDER BY item", {doc}, &rows);
    std::vector<Issue> out;
    for (const SqlRow& row : rows) out.push_back(IssueFrom(row));
    return out;
}

// The codes of a filter text ("MAIN WEST "); empty or "ZZ " first: every sub-library.
bool InFilter(const std::string& filter, const std::string& sublibrary) {
    // Blanks on both sides make the search match whole codes: in " MAIN WEST  " the code " WEST "
    // is found, but " WES " is not.
    const std::string padded = " " + Upper(filter) + " ";
    // Searching backwards from position 0 can match only at the very start, so "ZZ MAIN" opens the
    // filter to every sub-library while "MAIN ZZ" does not.
    if (TrimmedRight(filter).empty() || padded.rfind(" ZZ ", 0) == 0)
        return true;
    return padded.find(" " + Upper(sublibrary) + " ") != std::string::npos;
}

// Writes the whole row from the Issue, so a caller must start from a row it has read, or from a
// new one, and change fields on that. The values must stand in the order of the placeholders, with
// the key last. It opens no transaction of its own.
bool SaveIssue(Context& c, const Issue& i) {
    return c.db.Query(
        "UPDATE ser_issue SET barcode = ?, sublibrary = ?, collection = ?, material = ?, item_status = ?, "
        "process_status = ?, issue_date = ?, expected_date = ?, arrival_date = ?, location_type = ?, location = ?, "
        "location2_type = ?, location2 = ?, temp_location = ?, pages = ?, opac_note = ?, internal_note = ?, "
        "checkin_note = ?, description = ?, levels = ?, supp_index = ?, gap = ?, hol_link = ?, link85x_type = ?, "
        "link85x = ? WHERE doc = ? AND item = ?",
        {Upper(i.barcode), Upper(i.sublibrary), Upper(i.collection), Upper(i.material), i.itemStatus,
         i.processStatus, i.issueDate, i.expectedDate, i.arrivalDate, i.locationType, i.location, i.location2Type,
         i.location2, i.tempLocation.empty() ? std::string("N") : i.tempLocation, i.pages, i.opacNote,
         i.internalNote, i.checkinNote, i.description, JoinLevels(i.levels), i.suppIndex, i.gap, i.holLink,
         i.link85xType, i.link85x, i.doc, i.item});
}

// Another item of the library with this barcode.
bool BarcodeTaken(Context& c, const std::string& barcode, long doc, long item) {
    // An empty barcode is not a clash, so many issues may be without one.
    if (TrimmedRight(barcode).empty())
        return false;
    // Barcodes are stored in upper case by SaveIssue, so the comparison has to use the same form.
    const std::string code = Upper(TrimmedRight(barcode));
    // The issue's own row is left out of the first half, so that saving it with an unchanged
    // barcode passes. The second half looks in the ordinary items, where there is no own row to
    // leave out.
    return c.db.QueryOne("SELECT 1 FROM ser_issue WHERE barcode = ? AND NOT (doc = ? AND item = ?) "
                         "UNION ALL SELECT 1 FROM item WHERE barcode = ?",
                         {code, doc, item, code})
        .has_value();
}

// The trimmed description, or a name made from the item number, such as "Issue 7", when the
// description is blank.
std::string IssueText(const Issue& i) {
    return !TrimmedRight(i.description).empty() ? TrimmedRight(i.description) : "Issue " + std::to_string(i.item);
}

// A one-column list line holding the text whole: the activity log's lines and header.
std::string LogCell(const std::string& text) {
    // The length has four digits. Cutting the text at 9000 characters keeps the largest value at
    // 9013, so it fits both the digits and the buffer; a text of 20 characters gives "0033". The
    // cut here and the one in the next statement must stay the same, or the length would not agree
    // with the text.
    char length[8];
    std::snprintf(length, sizeof length, "%04d", static_cast<int>(13 + std::min<std::size_t>(text.size(), 9000)));
    return std::string("001L") + length + "100L01C01" + text.substr(0, 9000);
}

// The lines of the activity log for one change, kept and handed back in the reply.
void Activity(Context& c, const Issue& i, const std::string& what, std::vector<std::string>& lines) {
    // The row goes in through the caller's connection and thus belongs to its open transaction: a
    // rollback removes the log entry together with the change. The same text is collected in
    // `lines`, which the callers put into the reply after their commit.
    const std::string text = what + ": " + IssueText(i) + " (" + Digits(i.doc, 9) + "/" + Digits(i.item, 6) + ")";
    c.db.Query("INSERT INTO ser_activity(doc, item, text) VALUES (?, ?, ?)", {i.doc, i.item, text});
    lines.push_back(LogCell(text));
}

// The reply's log lines; the first call of a command (`heading` not empty) puts the
// column header before them, as the client shows the first line it gathers as header.
void PutLines(std::string& field, long& count, const std::vector<std::string>& lines,
              const std::string& heading = {}) {
    // Whatever the request carried in the field is dropped first. Commands that log nothing call
    // this with an empty vector just to reset the field and its count.
    field.clear();
    count = 0;
    // The heading goes in only if at least one line follows it, so a command that changed nothing
    // returns an empty field and a count of 0.
    if (!lines.empty() && !heading.empty() && AppendEntry(field, 50000, LogCell(heading)))
        ++count;
    // The count rises only for an entry that was really appended, so it agrees with the content of
    // the field even when something did not fit.
    for (const std::string& line : lines)
        if (AppendEntry(field, 50000, line))
            ++count;
}

std::string Heading(Context& c, long doc) { return "Check-in of " + Digits(doc, 9) + " on " + ShownDate(c.today); }

// --- C0308: the check-in list --------------------------------------------------------------

std::string CheckInLine(const Issue& i) {
    const bool arrived = i.arrivalDate != 0;
    // The hidden key of the line identifies the issue by document and item number, and its last
    // character says whether the issue has arrived. Its parts are positional, so their widths and
    // order must not change.
    const std::string key = Digits(i.doc, 9) + Digits(i.item, 6) + Digits(0, 5) + Digits(0, 3) + (arrived ? "Y" : "N");
    // The widths leave each heading its whole word.
    return ListLine({{32, IssueText(i)},
                     {13, ShownDate(i.issueDate)},
                     {13, ShownDate(i.expectedDate)},
                     {13, ShownDate(i.arrivalDate)},
                     {13, i.sublibrary},
                     {16, TrimmedRight(i.barcode)}},
                    key);
}

// Loads the issues of the title, filters and sorts them in memory and then cuts out the page.
// Positions in the request and the reply therefore count from 1 within the filtered and sorted
// list, not by item number.
ServiceAnswer C0308(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0308Record>(image, [&](acq::C0308Record& r) -> Outcome {
        std::vector<Issue> issues = IssuesOf(c, r.documentNumber);
        const std::string sort = Upper(TrimmedRight(r.sortType));
        std::vector<Issue> shown;
        for (const Issue& i : issues)
            if (InFilter(r.subLibraryFilter, i.sublibrary) && (sub != "EXPECTED" || i.arrivalDate == 0))
                shown.push_back(i);
        // The sorts are stable, so issues with equal dates or sub-libraries stay in item order.
        // SERIAL puts the newest issue date first. A sort type not named here leaves the list in
        // item order. The EXPECTED command sorts by expected date whatever sort type was sent.
        if (sub == "EXPECTED" || sort == "EXPECTED")
            std::stable_sort(shown.begin(), shown.end(),
                             [](const Issue& a, const Issue& b) { return a.expectedDate < b.expectedDate; });
        else if (sort == "SUBLIB")
            std::stable_sort(shown.begin(), shown.end(),
                             [](const Issue& a, const Issue& b) { return a.sublibrary < b.sublibrary; });
        else if (sort == "SERIAL")
            std::stable_sort(shown.begin(), shown.end(),
                             [](const Issue& a, const Issue& b) { return a.issueDate > b.issueDate; });
        // The first line is the selected one unless the requested issue is in the list; an issue
        // removed by the filter leaves the selection at 1. An empty list gives 0.
        r.selectedPosition = shown.empty() ? 0 : 1;
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (shown[k].item == r.itemSequence)
                r.selectedPosition = static_cast<long>(k + 1);
        r.page.clear();
        // The column headings are the first entry of the page but are not part of the count
        // returned. Their widths repeat those of CheckInLine, and the two must be changed
        // together.
        AppendEntry(r.page, 50000,
                    ListLine({{32, "Issue"}, {13, "Issue date"}, {13, "Expected"}, {13, "Arrived"}, {13, "Sub-library"},
                              {16, "Barcode"}}));
        long n = 0;
        // The requested number of lines is held between 0 and 50: 200 becomes 50 and -3 becomes 0.
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        // Positions start at 1 and indexes at 0. With 15 issues, first position 11 and 10 lines
        // wanted, k runs from 10 to 14 and the count returned is 5 with a total of 15. A first
        // position of 0 or less gives no lines, but the total is still set.
        for (long k = r.firstPosition - 1; r.firstPosition > 0 && k < static_cast<long>(shown.size()) && n < wanted;
             ++k) {
            // A full page ends the loop before the line is counted, so the count returned covers
            // just the lines that went in.
            if (!AppendEntry(r.page, 50000, CheckInLine(shown[static_cast<std::size_t>(k)])))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(shown.size());
        return {};
    });
}

// --- C0309: arrivals ---------------------------------------------------------------------

void FillArrival(acq::C0309Record& r, const Issue& i) {
    r.documentNumber = i.doc;
    r.itemSequence = i.item;
    r.barcode = i.barcode;
    r.issueDate = i.issueDate;
    r.expectedDate = i.expectedDate;
    r.arrivalDate = i.arrivalDate;
    r.locationKind = i.locationType;
    r.location = i.location;
    r.secondLocationKind = i.location2Type;
    r.secondLocation = i.location2;
    r.tempLocation = i.tempLocation;
    r.pages = i.pages;
    r.userNote = i.opacNote.substr(0, 100);
    r.librarianNote = i.internalNote;
    r.checkInNote = i.checkinNote;
    r.subLibrary = i.sublibrary;
    r.collection = i.collection;
    r.material = i.material;
    r.itemStatus = i.itemStatus;
    r.processStatus = i.processStatus;
    // Levels 0 to 7 are the enumeration and 8 to 12 the chronology. TakeArrival uses the same
    // split, and the two must be kept alike.
    for (std::size_t k = 0; k < 8; ++k) r.enumeration[k] = i.levels[k];
    for (std::size_t k = 0; k < 5; ++k) r.chronology[k] = i.levels[8 + k];
    r.suppIndex = i.suppIndex;
    r.gapIndicator = i.gap;
    r.description = i.description;
    r.holdingsLink = i.holLink;
    r.code85X = i.link85xType;
    r.link85X = i.link85x;
    // Derived from the note each time and not stored; a note of blanks counts as none.
    r.checkInNoteFlag = TrimmedRight(i.checkinNote).empty() ? "N" : "Y";
    r.noteNumber = i.item;
}

// Puts the edited fields of the request onto an issue read from the table. The key, the issue,
// expected and arrival dates, the check-in note, the vendor and the group are not taken, so they
// keep their stored values; the caller decides the arrival date. A field sent blank clears the
// stored one.
void TakeArrival(Issue& i, const acq::C0309Record& r) {
    i.barcode = TrimmedRight(r.barcode);
    i.locationType = TrimmedRight(r.locationKind);
    i.location = TrimmedRight(r.location);
    i.location2Type = TrimmedRight(r.secondLocationKind);
    i.location2 = TrimmedRight(r.secondLocation);
    i.tempLocation = TrimmedRight(r.tempLocation);
    i.pages = TrimmedRight(r.pages);
    i.opacNote = TrimmedRight(r.userNote);
    i.internalNote = TrimmedRight(r.librarianNote);
    i.sublibrary = Upper(TrimmedRight(r.subLibrary));
    i.collection = Upper(TrimmedRight(r.collection));
    i.material = Upper(TrimmedRight(r.material));
    i.itemStatus = TrimmedRight(r.itemStatus);
    i.processStatus = TrimmedRight(r.processStatus);
    for (std::size_t k = 0; k < 8; ++k) i.levels[k] = TrimmedRight(r.enumeration[k]);
    for (std::size_t k = 0; k < 5; ++k) i.levels[8 + k] = TrimmedRight(r.chronology[k]);
    i.suppIndex = TrimmedRight(r.suppIndex);
    i.gap = TrimmedRight(r.gapIndicator);
    i.description = TrimmedRight(r.description);
    i.holLink = r.holdingsLink;
    i.link85xType = TrimmedRight(r.code85X);
    i.link85x = r.link85X;
}

// The labels of the arrived ones of `issues`, as one print file; none arrived is refused.
FieldOutcome IssueLabels(Context& c, const std::vector<Issue>& issues, std::string& file) {
    // Issues that have not arrived are passed over, and so are those for which FindLabelItem gives
    // nothing. If no label remains, the call is refused and no file is stored.
    std::vector<LabelItem> items;
    for (const Issue& i : issues)
        if (i.arrivalDate != 0)
            if (auto item = FindLabelItem(c, i.doc, i.item))
                items.push_back(*item);
    if (items.empty())
        return Failed(c, "no-arrived-issue");
    const auto printed = StoreItemLabels(c, items);
    if (!printed)
        return Failed(c, "not-served", c.db.LastError());
    // Set only on success. The callers empty the field beforehand, so a refusal does not hand back
    // the file text of the request.
    file = *printed;
    return {};
}

// The check-in mode is answered without an issue, reading and labels need the issue but no
// transaction here, and the three changes share one transaction with a common ending: log, save,
// commit, then fill the reply.
ServiceAnswer C0309(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0309Record>(image, [&](acq::C0309Record& r) -> FieldOutcome {
        r.printout.file.clear();
        // Answered before the issue is looked up, so this command works with no valid document or
        // item number in the record.
        if (sub == "CHECK-FLAG") {
            auto row = c.db.QueryOne("SELECT value FROM setup WHERE name = 'SERIAL-CHECK-IN-THROUGH-FORM'", {});
            // Only a stored "Y" switches the mode on; a missing setup row counts as "N".
            r.checkInMode = row && (*row)[0].AsText() == "Y" ? "Y" : "N";
            return {};
        }
        std::optional<Issue> issue = FindIssue(c, r.documentNumber, r.itemSequence);
        if (!issue)
            return Failed(c, "no-issue", Digits(r.documentNumber, 9) + "/" + Digits(r.itemSequence, 6));
        std::vector<std::string> lines;
        if (sub == "GET") {
            FillArrival(r, *issue);
            PutLines(r.lines, r.lineCount, lines);
            return {};
        }
        if (sub == "LABELS") {
            PutLines(r.lines, r.lineCount, lines);
            return IssueLabels(c, {*issue}, r.printout.file);
        }
        // From here on a transaction is open, so each refusal has to leave through `fail`.
        if (!c.db.Begin())
            return Failed(c, "not-served", c.db.LastError());
        // Rolls back and passes the refusal on. The refusal is built as the argument, before the
        // rollback runs, so the database's error text in it is that of the failing statement.
        auto fail = [&](const FieldOutcome& outcome) {
            c.db.Rollback();
            return outcome;
        };
        if (sub == "UNARRIVE") {
            if (issue->arrivalDate == 0)
                return fail(Failed(c, "issue-not-arrived"));
            // Only the date is cleared. The barcode and the other fields stay, including a barcode
            // made by AUTO, so a later AUTO finds it and does not make another.
            issue->arrivalDate = 0;
            Activity(c, *issue, "Arrival cancelled", lines);
        } else if (sub == "AUTO" || sub == "PUT") {
            // An issue that has arrived must first be un-arrived; otherwise a repeated request
            // would overwrite the first arrival date and log a second arrival.
            if (issue->arrivalDate != 0)
                return fail(Failed(c, "issue-arrived"));
            if (sub == "PUT") {
                // The edited fields go onto the issue before the barcode check, because it is the
                // new barcode that has to be free. If it is taken, the change exists only in
                // memory and is dropped.
                TakeArrival(*issue, r);
                if (BarcodeTaken(c, issue->barcode, issue->doc, issue->item))
                    return fail({20, 4, c.db.ReplyText("barcode-taken")});
                // The date in the request is used when there is one; 0 or less means today.
                issue->arrivalDate = r.arrivalDate > 0 ? r.arrivalDate : c.today;
            } else {
                issue->arrivalDate = c.today;
                // A barcode is made only where there is none. It joins the document and item
                // numbers, so item 12 of document 40 gets "SER-40-12".
                if (TrimmedRight(issue->barcode).empty())
                    issue->barcode = "SER-" + std::to_string(issue->doc) + "-" + Digits(issue->item, 2);
            }
            Activity(c, *issue, "Arrived", lines);
        } else {
            return fail(Failed(c, "not-served", sub));
        }
        // The log entry written above and the changed issue become permanent together at this
        // commit, or not at all.
        if (!SaveIssue(c, *issue) || !c.db.Commit())
            return fail(Failed(c, "not-served", c.db.LastError()));
        // Filled again after the commit, so that the client sees the arrival date and any barcode
        // set here and not what it sent.
        FillArrival(r, *issue);
        PutLines(r.lines, r.lineCount, lines, r.seriesFlag == "Y" ? Heading(c, issue->doc) : std::string());
        return {};
    });
}

// --- C0138: the issue as an item record --------------------------------------------------

void FillItem(req::C0138Record& r, const Issue& i) {
    r.documentNumber = i.doc;
    r.itemSequence = i.item;
    r.barcode = i.barcode;
    r.subLibrary = i.sublibrary;
    r.material = i.material;
    r.itemStatus = i.itemStatus;
    r.collection = i.collection;
    r.locationType = i.locationType;
    r.location = i.location;
    r.secondLocationType = i.location2Type;
    r.secondLocation = i.location2;
    r.description = i.description;
    r.opacNote = i.opacNote;
    r.internalNote = i.internalNote;
    r.pages = i.pages;
    r.issueDate = i.issueDate;
    r.expectedArrivalDate = i.expectedDate;
    r.arrivalDate = i.arrivalDate;
    r.processStatus = i.processStatus;
    r.holdingsLink = i.holLink;
    r.tempLocation = i.tempLocation;
    // The item record takes the thirteen levels as they are, without the split used by the arrival
    // record.
    r.enumeration = i.levels;
    r.suppIndex = i.suppIndex;
    r.link85xType = i.link85xType;
    r.link85x = i.link85x;
    r.gapIndicator = i.gap;
}

// Puts the fields of an item record onto an issue. The arrival date is left out, so editing an
// item cannot make it arrive or cancel its arrival. Unlike TakeArrival, this does take the issue
// date and the expected date. The check-in note, vendor, group and key also stay as they were.
void TakeItem(Issue& i, const req::C0138Record& r) {
    i.barcode = TrimmedRight(r.barcode);
    i.sublibrary = Upper(TrimmedRight(r.subLibrary));
    i.material = Upper(TrimmedRight(r.material));
    i.itemStatus = TrimmedRight(r.itemStatus);
    i.collection = Upper(TrimmedRight(r.collection));
    i.locationType = TrimmedRight(r.locationType);
    i.location = TrimmedRight(r.location);
    i.location2Type = TrimmedRight(r.secondLocationType);
    i.location2 = TrimmedRight(r.secondLocation);
    i.description = TrimmedRight(r.description);
    i.opacNote = TrimmedRight(r.opacNote);
    i.internalNote = TrimmedRight(r.internalNote);
    i.pages = TrimmedRight(r.pages);
    i.issueDate = r.issueDate;
    i.expectedDate = r.expectedArrivalDate;
    i.processStatus = TrimmedRight(r.processStatus);
    i.holLink = r.holdingsLink;
    i.tempLocation = TrimmedRight(r.tempLocation);
    for (std::size_t k = 0; k < 13; ++k) i.levels[k] = TrimmedRight(r.enumeration[k]);
    i.suppIndex = TrimmedRight(r.suppIndex);
    i.link85xType = TrimmedRight(r.link85xType);
    i.link85x = r.link85x;
    i.gap = TrimmedRight(r.gapIndicator);
}

// NEW is handled before the look-up because its issue does not exist yet; GET, REPLACE and DELETE
// all work on the row found. Refusals that depend on the input come before the transaction opens,
// so they have nothing to roll back.
ServiceAnswer C0138(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<req::C0138Record>(image, [&](req::C0138Record& r) -> FieldOutcome {
        // Answered with success straight away; the record goes back as it came and the database is
        // not touched.
        if (sub == "CHK-PRM" || sub == "CHK-PRM-1")
            return {};
        if (sub == "NEW") {
            // An issue can be added only to a title that is known as a serial.
            if (!c.db.QueryOne("SELECT doc FROM acq_serial WHERE doc = ?", {r.documentNumber}))
                return Failed(c, "no-serial", std::to_string(r.documentNumber));
            if (TrimmedRight(r.subLibrary).empty())
                return {20, 7, "A sub-library is needed"};
            // Item 0 stands for "no row of its own": item numbers start at 1, so no issue is left
            // out of the comparison.
            if (BarcodeTaken(c, r.barcode, r.documentNumber, 0))
                return {20, 4, c.db.ReplyText("barcode-taken")};
            if (!c.db.Begin())
                return Failed(c, "not-served", c.db.LastError());
            // The next number is the highest one of this title plus 1: after 1, 2 and 5 comes 6,
            // and a title without issues starts at 1. The number is read inside the transaction
            // that also inserts the row.
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(item), 0) FROM ser_issue WHERE doc = ?", {r.documentNumber});
            Issue i;
            i.doc = r.documentNumber;
            i.item = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
            TakeItem(i, r);
            // A new issue starts as not arrived, whatever arrival date the request carries.
            i.arrivalDate = 0;
            // Created in two steps: the insert makes a row with just its key, then SaveIssue's
            // update fills it. The order cannot be turned round, since an update before the insert
            // would find no row. Vendor and group are in neither statement and get the table's
            // defaults.
            if (!c.db.Query("INSERT INTO ser_issue(doc, item) VALUES (?, ?)", {i.doc, i.item}) || !SaveIssue(c, i) ||
                !c.db.Commit()) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
            // This also returns the item number just given, which the client did not know.
            FillItem(r, i);
            return {};
        }
        std::optional<Issue> issue = FindIssue(c, r.documentNumber, r.itemSequence);
        if (!issue)
            return Failed(c, "no-issue", Digits(r.documentNumber, 9) + "/" + Digits(r.itemSequence, 6));
        if (sub == "GET") {
            FillItem(r, *issue);
            return {};
        }
        // The request is applied to the issue in memory first. A barcode in use ends the command
        // there, with the stored row unchanged.
        if (sub == "REPLACE") {
            TakeItem(*issue, r);
            if (BarcodeTaken(c, issue->barcode, issue->doc, issue->item))
                return {20, 4, c.db.ReplyText("barcode-taken")};
            if (!c.db.Begin() || !SaveIssue(c, *issue) || !c.db.Commit()) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
            FillItem(r, *issue);
            return {};
        }
        if (sub == "DELETE") {
            // Emptied so that the reply does not repeat values sent by the client.
            for (std::string* flag : {&r.hasLoans, &r.hasHolds, &r.hasPhotocopyRequests, &r.hasClaims,
                                      &r.hasShortTermRequests, &r.hasFullSlot})
                flag->clear();
            if (!c.db.Begin() ||
                !c.db.Query("DELETE FROM ser_issue WHERE doc = ? AND item = ?", {issue->doc, issue->item}) ||
                !c.db.Commit()) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
            return {};
        }
        return Failed(c, "not-served", sub);
    });
}


// --- Groups --------------------------------------------------------------------------------

// The group key names its grouping, so that the key services find a group's issues.
std::string GroupKey(const std::string& type, const Issue& i) {
    // The prefix keeps the groupings apart: for sub-library MAIN and collection GEN, SUBLIB gives
    // "SUB:MAIN" and SUBLIB-COLL gives "COLL:MAIN/GEN". A type not listed, the blank one included,
    // gives "ALL". InGroup builds the same keys again to compare them, so the two functions must
    // change together.
    if (type == "SUBLIB")
        return "SUB:" + i.sublibrary;
    if (type == "SUBLIB-COLL")
        return "COLL:" + i.sublibrary + "/" + i.collection;
    if (type == "VENDOR-SUBLIB")
        return "VS:" + i.vendor + "/" + i.sublibrary;
    if (type == "VENDOR")
        return "VEN:" + i.vendor;
    if (type == "ORDER-INFO")
        return "ORDER";
    return "ALL";
}

// Says whether an issue belongs under a key made by GroupKey. The caller need not know the
// grouping: the key is compared with what the issue would get under each of the four groupings
// that depend on its data.
bool InGroup(const std::string& key, const Issue& i) {
    const std::string k = Upper(TrimmedRight(key));
    // A grouping's name (a deletion sends the page's) stands for the whole group.
    for (const char* type : {"", "ALL", "ORDER", "SUBLIB", "SUBLIB-COLL", "VENDOR-SUBLIB", "VENDOR", "ORDER-INFO"})
        if (k == type)
            return true;
    // Both sides are put in upper case, so a key in other letter case still matches.
    for (const char* type : {"SUBLIB", "SUBLIB-COLL", "VENDOR-SUBLIB", "VENDOR"})
        if (Upper(GroupKey(type, i)) == k)
            return true;
    return false;
}

// Both the group number and the key must fit. Group 3 with the key "SUB:WEST" gives only the
// copies of that group in WEST, whereas a blank key gives the whole group.
std::vector<Issue> GroupIssues(Context& c, long doc, long group, const std::string& key) {
    std::vector<Issue> out;
    for (const Issue& i : IssuesOf(c, doc))
        if (i.group == group && InGroup(key, i))
            out.push_back(i);
    return out;
}

// Gathers the issues of a title into lines, one for each pair of group number and key. Copies of
// one group in MAIN and WEST make one line under ALL but two under SUBLIB, both with the same
// number.
ServiceAnswer C0302(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0302Record>(image, [&](acq::C0302Record& r) -> Outcome {
        const std::string type = Upper(TrimmedRight(r.groupKind));
        // The text comes from the first issue met, which is the one with the lowest item number.
        // The order of the members matters, as new groups are filled in by position.
        struct Group {
            long seq = 0;
            std::string key, text, sublibrary, vendor;
            long expected = 0, arrived = 0;
        };
        std::vector<Group> groups;
        for (const Issue& i : IssuesOf(c, r.documentNumber)) {
            const std::string key = GroupKey(type, i);
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const Group& g) { return g.seq == i.group && g.key == key; });
            if (it == groups.end()) {
                // The type is searched for the word, so VENDOR-SUBLIB fills both the sub-library
                // and the vendor, and SUBLIB-COLL the sub-library alone. Where the grouping does
                // not separate by a value, it stays empty, since the copies on the line may differ
                // in it.
                groups.push_back({i.group, key, IssueText(i), type.find("SUBLIB") != std::string::npos ? i.sublibrary : "",
                                  type.find("VENDOR") != std::string::npos ? i.vendor : ""});
                it = groups.end() - 1;
            }
            // Each issue counts as expected, arrived or not: three copies of which one has come
            // give 3 expected and 1 arrived.
            ++it->expected;
            it->arrived += i.arrivalDate != 0 ? 1 : 0;
        }
        // Sorting by number brings the lines of one group together; being stable, it keeps them in
        // the order in which their first issues were met.
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.seq < b.seq; });
        r.selectedPosition = groups.empty() ? 0 : 1;
        // In this command the sequence in the request is a group number. Several lines can share
        // it, so the search stops at the first of them.
        for (std::size_t k = 0; k < groups.size(); ++k)
            if (groups[k].seq == r.itemSequence) {
                r.selectedPosition = static_cast<long>(k + 1);
                break;
            }
        r.page.clear();
        AppendEntry(r.page, 50000,
                    ListLine({{44, "Issue"}, {24, "Group"}, {16, "Expected"}, {16, "Arrived"}}));
        long n = 0;
        // Count and first position follow the same rules as in the check-in list: at most 50
        // lines, positions from 1, and none for a position of 0 or less.
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long k = r.firstPosition - 1; r.firstPosition > 0 && k < static_cast<long>(groups.size()) && n < wanted;
             ++k) {
            const Group& g = groups[static_cast<std::size_t>(k)];
            // A fixed-width key: document, group number, group key, both counts, a blank field,
            // sub-library and vendor. Its parts are positional, so a changed width moves
            // everything behind it.
            const std::string key = Digits(r.documentNumber, 9) + Digits(g.seq, 6) + Column(g.key, 20) +
                                    Digits(g.expected, 9) + Digits(g.arrived, 9) + Column("", 5) +
                                    Column(g.sublibrary, 5) + Column(g.vendor, 20);
            if (!AppendEntry(r.page, 50000,
                             ListLine({{44, g.text},
                                       {24, g.key},
                                       {16, std::to_string(g.expected)},
                                       {16, std::to_string(g.arrived)}},
                                      key)))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(groups.size());
        return {};
    });
}

// The item sequence of this record holds a group number, and the group kind may be a key from the
// group list or the name of a grouping; GroupIssues accepts both.
ServiceAnswer C0306(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0306Record>(image, [&](acq::C0306Record& r) -> FieldOutcome {
        r.printout.file.clear();
        std::vector<std::string> lines;
        const std::vector<Issue> issues = GroupIssues(c, r.documentNumber, r.itemSequence, r.groupKind);
        if (sub == "KEYS" || sub == "KEYS-U" || sub == "KEYS-A") {
            // The slots are zeroed first, so those behind the last key hold 0 and not numbers from
            // the request.
            r.keys.fill(0);
            long n = 0;
            for (const Issue& i : issues) {
                const bool arrived = i.arrivalDate != 0;
                // KEYS-U keeps the issues that have not arrived, KEYS-A the arrived ones, and KEYS
                // takes both.
                if ((sub == "KEYS-U" && arrived) || (sub == "KEYS-A" && !arrived))
                    continue;
                // Once the slots are full, further issues are not entered; the key count gives the
                // number of slots filled.
                if (n < acq::C0306Record::kKeySlots)
                    r.keys[static_cast<std::size_t>(n++)] = i.item;
            }
            r.keyCount = n;
            PutLines(r.lines, r.lineCount, lines);
            return {};
        }
        if (sub == "LABELS") {
            PutLines(r.lines, r.lineCount, lines);
            return IssueLabels(c, issues, r.printout.file);
        }
        if (sub != "UNARRIVE")
            return Failed(c, "not-served", sub);
        if (!c.db.Begin())
            return Failed(c, "not-served", c.db.LastError());
        // Works on a copy of each issue, as the list is constant. Issues that have not arrived are
        // passed over without a log line, so a group with no arrivals succeeds and returns no
        // lines. If one save fails, the rollback undoes the earlier ones too.
        for (Issue i : issues) {
            if (i.arrivalDate == 0)
                continue;
            i.arrivalDate = 0;
            Activity(c, i, "Arrival cancelled", lines);
            if (!SaveIssue(c, i)) {
                c.db.Rollback();
                return Failed(c, "not-served", c.db.LastError());
            }
        }
        if (!c.db.Commit())
            return Failed(c, "not-served", c.db.LastError());
        PutLines(r.lines, r.lineCount, lines, r.seriesFlag == "Y" ? Heading(c, r.documentNumber) : std::string());
        return {};
    });
}

// Shows the group through a single issue, since the record has room for one set of values. The
// apply flags are not touched here.
void FillGroup(acq::C0307Record& r, const Issue& i) {
    r.text = i.description;
    for (std::size_t k = 0; k < 13; ++k) r.levels[k].value = i.levels[k];
    r.suppIndex = i.suppIndex;
    r.issueDate = i.issueDate;
    r.pages = i.pages.substr(0, 100);
    r.note = i.opacNote.substr(0, 100);
    r.holdingsLink = i.holLink;
    r.code85X = i.link85xType;
    r.link85X = i.link85x;
    r.itemStatus = i.itemStatus;
    r.processStatus = i.processStatus;
    r.gapIndicator = i.gap;
}

// The fields whose apply flag is "Y" go onto the issue.
void ApplyGroup(Issue& i, const acq::C0307Record& r) {
    // Only an exact "Y" applies a field. A flagged field that is blank clears the stored value; an
    // unflagged one leaves it, which lets copies of a group keep their differences.
    auto yes = [](const std::string& flag) { return flag == "Y"; };
    if (yes(r.textApply))
        i.description = TrimmedRight(r.text);
    // Each level has a flag of its own, so a single one can be changed for the whole group.
    for (std::size_t k = 0; k < 13; ++k)
        if (yes(r.levels[k].apply))
            i.levels[k] = TrimmedRight(r.levels[k].value);
    if (yes(r.suppIndexApply))
        i.suppIndex = TrimmedRight(r.suppIndex);
    if (yes(r.issueDateApply))
        i.issueDate = r.issueDate;
    if (yes(r.pagesApply))
        i.pages = TrimmedRight(r.pages);
    if (yes(r.noteApply))
        i.opacNote = TrimmedRight(r.note);
    if (yes(r.holdingsLinkApply))
        i.holLink = r.holdingsLink;
    // One flag covers the link's type and its number, which are thus replaced together.
    if (yes(r.link85XApply)) {
        i.link85xType = TrimmedRight(r.code85X);
        i.link85x = r.link85X;
    }
    if (yes(r.itemStatusApply))
        i.itemStatus = TrimmedRight(r.itemStatus);
    if (yes(r.processStatusApply))
        i.processStatus = TrimmedRight(r.processStatus);
    if (yes(r.gapIndicatorApply))
        i.gap = TrimmedRight(r.gapIndicator);
}

// Adds an issue as a new row and leaves the number given in `i`. It runs two statements and opens
// no transaction, so the caller's has to cover both.
bool InsertIssue(Context& c, Issue& i) {
    // Read afresh for each issue, so that several inserts in a row see each other: after a highest
    // number of 5, three copies get 6, 7 and 8.
    auto last = c.db.QueryOne("SELECT COALESCE(MAX(item), 0) FROM ser_issue WHERE doc = ?", {i.doc});
    i.item = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
    // A duplicated issue arrives here with the data of its model. The new copy has not arrived,
    // and keeping the barcode would give two issues the same one.
    i.arrivalDate = 0;
    i.barcode.clear();
    // Vendor and group have to be set here, because the update in SaveIssue does not write them.
    return c.db.Query("INSERT INTO ser_issue(doc, item, vendor, grp) VALUES (?, ?, ?, ?)",
                      {i.doc, i.item, i.vendor, i.group}) &&
           SaveIssue(c, i);
}

// GET only reads and returns early. The other commands run in one transaction: they read the
// group, change it, and reach the common commit at the end unless something is refused.
ServiceAnswer C0307(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0307Record>(image, [&](acq::C0307Record& r) -> FieldOutcome {
        std::vector<std::string> lines;
        if (sub == "GET") {
            // An issue of the group, or the group's first issue.
            std::optional<Issue> issue = FindIssue(c, r.documentNumber, r.itemSequence);
            // The sequence in the record is tried first as an item number. If there is no such
            // issue, or it does not fit the group key, the same number is read as a group number.
            if (!issue || !InGroup(r.groupKind, *issue)) {
                const auto issues = GroupIssues(c, r.documentNumber, r.itemSequence, r.groupKind);
                if (issues.empty())
                    return Failed(c, "no-issue", Digits(r.documentNumber, 9) + "/" + Digits(r.itemSequence, 6));
                issue = issues.front();
            }
            FillGroup(r, *issue);
            return {};
        }
        if (!c.db.Begin())
            return Failed(c, "not-served", c.db.LastError());
        // As in the arrivals, the refusal with its error text is complete before the rollback
        // runs.
        auto fail = [&](const FieldOutcome& o) {
            c.db.Rollback();
            return o;
        };
        // Read before any change, so copies inserted further down do not enter the loops over this
        // list.
        const auto issues = GroupIssues(c, r.documentNumber, r.itemSequence, r.groupKind);
        // Group numbers count up within one title: the highest in use plus 1, and 1 for a title
        // without issues.
        auto nextGroup = [&] {
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(grp), 0) FROM ser_issue WHERE doc = ?", {r.documentNumber});
            return last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
        };
        if (sub == "REPLACE") {
            if (issues.empty())
                return fail(Failed(c, "no-issue"));
            // Each issue gets only the flagged fields, so its barcode, sub-library and arrival
            // stay as they are. A failure at one of them undoes the whole replacement.
            for (Issue i : issues) {
                ApplyGroup(i, r);
                if (!SaveIssue(c, i))
                    return fail(Failed(c, "not-served", c.db.LastError()));
            }
        } else if (sub == "NEW") {
            if (!c.db.QueryOne("SELECT doc FROM acq_serial WHERE doc = ?", {r.documentNumber}))
                return fail(Failed(c, "no-serial", std::to_string(r.documentNumber)));
            std::vector<std::string> subs;
            std::string codes = Upper(r.subLibraries);
            // Splits the codes at blanks. "MAIN WEST " gives MAIN up to position 4, then WEST from
            // 5 to 9, and ends at 10, the length of the text. Double blanks give empty codes,
            // which are skipped, as is "ZZ", which stands for every sub-library and names none.
            for (std::size_t at = 0; at < codes.size();) {
                const std::size_t blank = codes.find(' ', at);
                const std::string code = codes.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
                if (!code.empty() && code != "ZZ")
                    subs.push_back(code);
                if (blank == std::string::npos)
                    break;
                at = blank + 1;
            }
            if (subs.empty())
                subs.push_back("MAIN");
            // Taken once, before the loop. Asked for inside it, the number would rise after the
            // first insert and each copy would land in a group of its own.
            const long group = nextGroup();
            for (const std::string& code : subs) {
                // One copy for each sub-library. The defaults are set before ApplyGroup, so a
                // flagged item status replaces the "01" here.
                Issue i;
                i.doc = r.documentNumber;
                i.group = group;
                i.sublibrary = code;
                i.material = "ISSUE";
                i.itemStatus = "01";
                i.tempLocation = "N";
                ApplyGroup(i, r);
                if (!InsertIssue(c, i))
                    return fail(Failed(c, "not-served", c.db.LastError()));
            }
            // Hands the new group's number back, so that the client can go on with that group.
            r.itemSequence = group;
        } else if (sub == "DUPLICATE") {
            if (issues.empty())
                return fail(Failed(c, "no-issue"));
            const long group = nextGroup();
            // The copies keep sub-library, collection, vendor and the rest of their models, with
            // the flagged fields changed on top. InsertIssue gives them new item numbers and drops
            // barcode and arrival.
            for (Issue i : issues) {
                i.group = group;
                ApplyGroup(i, r);
                if (!InsertIssue(c, i))
                    return fail(Failed(c, "not-served", c.db.LastError()));
            }
            r.itemSequence = group;
        } else if (sub == "DELETE") {
            // Arrived issues are deleted as well. A group without issues is no error here, unlike
            // in REPLACE and DUPLICATE; the command then succeeds with no lines.
            for (const Issue& i : issues) {
                Activity(c, i, "Deleted", lines);
                if (!c.db.Query("DELETE FROM ser_issue WHERE doc = ? AND item = ?", {i.doc, i.item}))
                    return fail(Failed(c, "not-served", c.db.LastError()));
            }
        } else {
            return fail(Failed(c, "not-served", sub));
        }
        if (!c.db.Commit())
            return fail(Failed(c, "not-served", c.db.LastError()));
        // Only DELETE logs anything in this service, so for the other changes `lines` is empty and
        // PutLines leaves the heading out.
        PutLines(r.lines, r.lineCount, lines, Heading(c, r.documentNumber));
        return {};
    });
}


// --- C0325, C0322, C0315: the issue schedule and its predicted issues ------------------------

namespace pred = vorla::demo::prediction;

// A control character, so that commas, blanks and bars in the typed labels need no escaping. C0325
// joins with it and LoadSchedule splits at it.
constexpr char kLabelSeparator = '\x1f';

// Fills the record from the stored schedule, or returns false and leaves the record alone when the
// title has none.
bool LoadSchedule(Context& c, long doc, acq::C0325Record& r) {
    auto row = c.db.QueryOne(
        "SELECT text, note, chronology, enum_a, enum_c, enum_b, issue_date, volume_period, volume_unit, "
        "per_volume, over_volume, interval_count, interval_unit, labels FROM ser_schedule WHERE doc = ?",
        {doc});
    if (!row)
        return false;
    const auto& v = *row;
    r.text = v[0].AsText();
    r.note = v[1].AsText();
    r.firstChronology = v[2].AsText();
    r.firstEnumeration = v[3].AsText();
    // The statement selects enum_c before enum_b, so index 4 is the third enumeration and index 5
    // the second.
    r.thirdEnumeration = v[4].AsText();
    r.secondEnumeration = static_cast<long>(v[5].AsInteger());
    r.issueDate = static_cast<long>(v[6].AsInteger());
    r.volumePeriod = static_cast<long>(v[7].AsInteger());
    r.volumePeriodUnit = v[8].AsText();
    r.issuesPerVolume = static_cast<long>(v[9].AsInteger());
    r.issuesOverVolume = static_cast<long>(v[10].AsInteger());
    r.intervalCount = static_cast<long>(v[11].AsInteger());
    r.intervalUnit = v[12].AsText();
    const std::string labels = v[13].AsText();
    // Splits the labels by position, empty ones included. For "Jan" and "Feb" the text is 7 long:
    // the start moves from 0 to 4 and then to 8, one past the length, which marks the end and
    // leaves the other labels empty.
    std::size_t from = 0;
    for (std::string& label : r.issues) {
        const std::size_t end = labels.find(kLabelSeparator, from);
        // A start equal to the length is still valid and means an empty last label; beyond it,
        // substr would throw, hence the test.
        label = from <= labels.size() ? labels.substr(from, end == std::string::npos ? std::string::npos : end - from)
                                      : std::string();
        from = end == std::string::npos ? labels.size() + 1 : end + 1;
    }
    return true;
}

pred::ScheduleRule RuleOf(const acq::C0325Record& r) {
    pred::ScheduleRule rule;
    rule.firstDate = r.issueDate;
    rule.intervalCount = static_cast<int>(r.intervalCount);
    // Only the first letter of the unit counts, in upper case; an empty unit gives 0. The cast is
    // needed because toupper is undefined for negative char values.
    rule.intervalUnit = r.intervalUnit.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(r.intervalUnit[0])));
    rule.enumerationA = TrimmedRight(r.firstEnumeration);
    rule.enumerationB = r.secondEnumeration;
    rule.issuesPerVolume = static_cast<int>(r.issuesPerVolume);
    // The loop runs over the rule's labels, so the record must have at least as many.
    for (std::size_t i = 0; i < rule.labels.size(); ++i) rule.labels[i] = TrimmedRight(r.issues[i]);
    return rule;
}

// One year of issues from the first; the walk itself is bounded.
pred::Prediction Predict(const acq::C0325Record& r) {
    const pred::ScheduleRule rule = RuleOf(r);
    // The last day is twelve months after the first, less one day: a schedule from 20240115 runs
    // to 20250114. For an invalid date no date arithmetic is done and the end is 0. Callers must
    // look at the result's ok flag before using its issues.
    return pred::PredictSchedule(rule, pred::ValidDate(rule.firstDate) ? pred::AddDays(pred::AddMonths(rule.firstDate, 12), -1) : 0);
}

// Gives texts such as "Vol. 12, no. 3 (Mar)", with a question mark for a missing volume. The text
// becomes the description by which AddExpectedIssue recognises an issue, so with another wording
// OPEN would add issues again that are already there.
std::string PredictedText(const pred::PredictedIssue& i) {
    std::string text = "Vol. " + (i.enumerationA.empty() ? std::string("?") : i.enumerationA) + ", no. " +
                       std::to_string(i.enumerationB);
    if (!i.label.empty())
        text += " (" + i.label + ")";
    return text;
}

ServiceAnswer C0325(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0325Record>(image, [&](acq::C0325Record& r) -> FieldOutcome {
        const long doc = r.documentNumber;
        const bool exists = c.db.QueryOne("SELECT 1 FROM ser_schedule WHERE doc = ?", {doc}).has_value();
        // A title without a schedule is a normal answer here: the flag says "N" and the call
        // succeeds.
        if (sub == "GET") {
            if (exists)
                LoadSchedule(c, doc, r);
            r.documentNumber = doc;
            r.hasScheduleFlag = exists ? "Y" : "N";
            return {};
        }
        if (sub == "DELETE") {
            if (!exists)
                return Failed(c, "not-served", "no schedule");
            if (!c.db.Query("DELETE FROM ser_schedule WHERE doc = ?", {doc}))
                return Failed(c, "not-served", c.db.LastError());
            return {};
        }
        if (sub != "NEW" && sub != "REPLACE")
            return Failed(c, "not-served", sub);
        // One comparison covers two refusals: NEW when a schedule exists, and REPLACE when there
        // is none.
        if ((sub == "NEW") == exists)
            return Failed(c, "not-served", exists ? "the title has a schedule" : "no schedule");
        if (!pred::ValidDate(r.issueDate))
            return {20, 4, "A date between 1900 and 2999"};
        if (r.intervalCount <= 0)
            return {20, 9, "The interval must be more than 0"};
        // A trial run: a schedule from which no issues can be predicted is refused with the reason
        // and is not stored.
        const pred::Prediction p = Predict(r);
        if (!p.ok)
            return {20, 10, p.error};
        std::string labels;
        // The separator goes between the labels, so empty ones keep their place and each label
        // returns to its own index.
        for (std::size_t i = 0; i < r.issues.size(); ++i) {
            if (i > 0)
                labels += kLabelSeparator;
            labels += TrimmedRight(r.issues[i]);
        }
        // The same statement serves NEW and REPLACE, as the check above has already told them
        // apart. The values follow the column list, in which the third enumeration stands before
        // the second.
        if (!c.db.Query("INSERT OR REPLACE INTO ser_schedule(doc, text, note, chronology, enum_a, enum_c, enum_b, "
                        "issue_date, volume_period, volume_unit, per_volume, over_volume, interval_count, "
                        "interval_unit, labels) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {doc, TrimmedRight(r.text), TrimmedRight(r.note), TrimmedRight(r.firstChronology), TrimmedRight(r.firstEnumeration),
                         TrimmedRight(r.thirdEnumeration), r.secondEnumeration, r.issueDate, r.volumePeriod,
                         TrimmedRight(r.volumePeriodUnit), r.issuesPerVolume, r.issuesOverVolume, r.intervalCount,
                         TrimmedRight(r.intervalUnit), labels}))
            return Failed(c, "not-served", c.db.LastError());
        return {};
    });
}

// Works out the prediction anew from the stored schedule on each call and keeps no result between
// calls. PREVIEW and OPEN therefore give the same issues as long as the schedule is unchanged.
ServiceAnswer C0315(Context& c, const std::string& image, const std::string& sub) {
    return FieldTyped<acq::C0315Record>(image, [&](acq::C0315Record& r) -> FieldOutcome {
        // This record is only a holder for the stored schedule, so that Predict can be used on it
        // as in C0325.
        auto schedule = requests::MakeRecord<acq::C0325Record>();
        schedule->Clear();
        schedule->Unpack();
        if (!LoadSchedule(c, r.documentNumber, *schedule))
            return Failed(c, "not-served", "no schedule");
        const pred::Prediction p = Predict(*schedule);
        if (!p.ok)
            return Failed(c, "not-served", p.error);
        if (sub == "OPEN") {
            if (!c.db.Begin())
                return Failed(c, "not-served", c.db.LastError());
            // The issues are added all together or not at all. Opening the same schedule twice
            // adds nothing the second time, since AddExpectedIssue reports success for an issue
            // that is already there.
            for (const pred::PredictedIssue& predicted : p.issues)
                if (!AddExpectedIssue(c, r.documentNumber, predicted.date, PredictedText(predicted),
                                      {predicted.enumerationA, std::to_string(predicted.enumerationB)})) {
                    c.db.Rollback();
                    return Failed(c, "not-served", c.db.LastError());
                }
            if (!c.db.Commit())
                return Failed(c, "not-served", c.db.LastError());
            return {};
        }
        if (sub != "PREVIEW")
            return Failed(c, "not-served", sub);
        const long total = static_cast<long>(p.issues.size());
        r.total = total;
        r.selectedPosition = total > 0 ? 1 : 0;
        r.page.clear();
        AppendEntry(r.page, 50000, ListLine({{60, "Issue"}, {40, "Expected"}}));
        long n = 0;
        // Unlike the check-in list, this one has defaults: a first position of 0 or less means 1,
        // and a count of 0 or less means 50.
        const long first = r.firstPosition > 0 ? r.firstPosition : 1;
        const long wanted = r.count > 0 ? std::min<long>(r.count, 50) : 50;
        // Leaving the loop by the break skips the increments, so a line that did not fit is not
        // counted.
        for (long k = first - 1; k < total && n < wanted; ++k, ++n) {
            const pred::PredictedIssue& i = p.issues[static_cast<std::size_t>(k)];
            if (!AppendEntry(r.page, 50000, ListLine({{60, PredictedText(i)}, {40, ShownDate(i.date)}})))
                break;
        }
        // Returned because the position used may be the default and not the one sent.
        r.firstPosition = first;
        r.count = n;
        return {};
    });
}

}  // namespace

// Adds one expected issue unless the title already has one with the same text and expected date;
// that case also returns true, so a caller can repeat its work. False means that the insert
// failed. The caller provides the transaction if several issues belong together.
bool AddExpectedIssue(Context& c, long doc, long date, const std::string& text,
                      const std::array<std::string, 2>& enumeration) {
    if (c.db.QueryOne("SELECT 1 FROM ser_issue WHERE doc = ? AND description = ? AND expected_date = ?",
                      {doc, text, date}))
        return true;
    Issue i;
    i.doc = doc;
    i.sublibrary = "MAIN";
    i.collection = "GEN";
    i.material = "ISSUE";
    i.itemStatus = "01";
    i.tempLocation = "N";
    i.issueDate = date;
    i.expectedDate = date;
    i.description = text;
    i.levels[0] = enumeration[0];
    i.levels[1] = enumeration[1];
    // The year opens the chronology: 20240315 divided by 10000 gives 2024.
    i.levels[8] = std::to_string(date / 10000);
    return InsertIssue(c, i);
}

// Returns false for an unknown issue and leaves `text` as it was.
bool SerialIssueHistory(Context& c, long doc, long item, std::string& text) {
    std::optional<Issue> issue = FindIssue(c, doc, item);
    if (!issue)
        return false;
    // Description and sub-library are stored text that may hold markup characters, so both are
    // escaped before they go into the HTML.
    text = "##LABEL Issue##<p><b>" + EscapeHtml(IssueText(*issue)) + "</b></p><p>Expected " + ShownDate(issue->expectedDate) +
           (issue->arrivalDate != 0 ? ", arrived " + ShownDate(issue->arrivalDate) : std::string(", not arrived")) +
           ", sub-library " + EscapeHtml(issue->sublibrary) + "</p>";
    return true;
}

// Ties each service code to the length of its record, its sub-commands and its handler. A new
// sub-command needs both an entry here and a branch in the handler, so the two must be kept in
// step.
std::vector<ServiceRow> SerialsServices() {
    return {
        {"C0308", {acq::C0308Record::kWireLength, {"", "EXPECTED"}, &C0308}},
        {"C0309",
         {acq::C0309Record::kWireLength, {"GET", "PUT", "AUTO", "LABELS", "CHECK-FLAG", "UNARRIVE"}, &C0309}},
        {"C0138",
         {req::C0138Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE", "CHK-PRM", "CHK-PRM-1"}, &C0138}},
        {"C0302", {acq::C0302Record::kWireLength, {""}, &C0302}},
        {"C0306", {acq::C0306Record::kWireLength, {"KEYS", "KEYS-U", "KEYS-A", "UNARRIVE", "LABELS"}, &C0306}},
        {"C0307", {acq::C0307Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE", "DUPLICATE"}, &C0307}},
        {"C0325", {acq::C0325Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &C0325}},
        {"C0315", {acq::C0315Record::kWireLength, {"PREVIEW", "OPEN"}, &C0315}},
    };
}

}  // namespace vorla::demo::service

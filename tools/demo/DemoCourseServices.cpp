// The demo server's answers for course reserve at the circulation desk: the course list
// (C1701), a course's information page (C1702), the course record (C1703), the documents
// of a course and of the common pool (C1704, C1706), a document's items (C1705) and the
// courses that hold a document (C1708), and the course hold (C0419 PUT-CRS). Their
// tables and samples are in areas/course.sql.
#include <algorithm>

#include "circulation/HoldRecords.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"
#include "tools/demo/DemoLibraryRules.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;
namespace pel = vorla::pelvo;

namespace {

// Upper bound on the lines of one page. PutPage clamps the client's count to it, so every list
// answer built there holds at most 50 lines, however many were asked for.
constexpr long kPageLimit = 50;
// Number under which TO-COMMON files a document in the common pool, together with sequence 0.
// CourseRecord numbers the courses it creates from 1 upward, so sequence 0 stays free to mark the
// pool.
constexpr const char* kPoolNumber = "POOL";

// The page of a list: its heading, then the lines from `first` (1-based), at most `count`.
void PutPage(std::string& page, long& first, long& count, long& total, const std::string& heading,
             const std::vector<std::string>& lines) {
    page.clear();
    AppendEntry(page, 50000, heading);
    long n = 0;
    const long wanted = std::min<long>(std::max<long>(count, 0), kPageLimit);
    // The test on first comes before the indexing because first = 0 would start i at -1. A first
    // of 0 or less, or one beyond the end, gives a page with the heading alone and a count of 0.
    for (long i = first - 1; first > 0 && i < static_cast<long>(lines.size()) && n < wanted; ++i) {
        // When an entry is not taken the page ends there. n has not been raised for it, so count
        // tells the client exactly how many lines the page holds and where the next page has to
        // begin.
        if (!AppendEntry(page, 50000, lines[static_cast<std::size_t>(i)]))
            break;
        ++n;
    }
    // Only a negative position is changed in the answer. Zero and positive values, even those
    // beyond the last line, go back as they came.
    if (first < 0)
        first = 0;
    count = n;
    total = static_cast<long>(lines.size());
}

// --- C1701, C1702: the course list and a course's page ----------------------------------------

std::string SortColumn(const std::string& sort) {
    // The result is pasted into the SQL text of CourseList, since a column name cannot be a bound
    // value. Each return must therefore stay a literal naming a real column of course. The match
    // is exact in case, and an empty or unknown code sorts by number.
    if (sort == "DEPARTMENT")
        return "department";
    if (sort == "NAME")
        return "name";
    if (sort == "INSTRUCTOR")
        return "instructor";
    if (sort == "UNIT")
        return "unit";
    return "number";
}

ServiceAnswer CourseList(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1701Record>(image, [&](req::C1701Record& r) -> Outcome {
        const std::string column = SortColumn(TrimmedRight(r.sortType));
        // The sort column is selected a second time as row[6], which lets the loop below compare
        // the start point with whatever column orders the list. Number and sequence close the
        // ORDER BY so that courses with equal values keep the same order from one page request to
        // the next.
        std::vector<SqlRow> rows;
        // The column name comes from the fixed list above; values are bound.
        c.db.Query("SELECT number, seq, name, instructor, note, department, " + column +
                       " FROM course WHERE library = ? ORDER BY upper(" + column + "), number, seq",
                   {kDemoLibrary}, &rows);
        std::vector<std::string> lines;
        const std::string start = Upper(TrimmedRight(r.startPoint));
        const std::string wantNumber = TrimmedRight(r.courseNumber);
        // Positions are 1-based and count through the whole list, not through the page. The first
        // course is selected unless something below finds a better one, and an empty list gives 0.
        r.selectedPosition = rows.empty() ? 0 : 1;
        long atStart = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SqlRow& row = rows[i];
            const long seq = static_cast<long>(row[1].AsInteger());
            // The first argument holds the visible columns, whose widths must match the heading
            // passed to PutPage below. The second carries the course key and the fuller texts in
            // fixed widths of 20, 4, 100, 100 and 200, so their order and widths are part of the
            // line's layout.
            lines.push_back(ListLine({{20, row[0].AsText()}, {40, row[2].AsText()}, {20, row[3].AsText()},
                                      {20, row[5].AsText()}},
                                     Column(row[0].AsText(), 20) + Digits(seq, 4) + Column(row[2].AsText(), 100) +
                                         Column(row[3].AsText(), 100) + Column(row[4].AsText(), 200)));
            // The first row that reaches the start point wins, which works only because the query
            // sorts by the same upper-cased column. With names Algebra, Music and Physics and a
            // start point of "m", MUSIC is the first value not below M and atStart becomes 2.
            if (!start.empty() && atStart == 0 && Upper(row[6].AsText()) >= start)
                atStart = static_cast<long>(i) + 1;
            // A particular course is looked for only when no start point was given, and both its
            // number and its sequence must match. If it is not in the list the selection stays on
            // the first row.
            if (start.empty() && !wantNumber.empty() && row[0].AsText() == wantNumber && seq == r.courseSequence)
                r.selectedPosition = static_cast<long>(i) + 1;
        }
        // A start point beyond every row selects the last row, and rows.size() gives 0 for an
        // empty list. The selection does not move the page: PutPage still starts at the position
        // the client asked for.
        if (!start.empty())
            r.selectedPosition = atStart != 0 ? atStart : static_cast<long>(rows.size());
        PutPage(r.page, r.firstPosition, r.count, r.total,
                ListLine({{20, "Number"}, {40, "Name"}, {20, "Instructor"}, {20, "Department"}}), lines);
        return {};
    });
}

ServiceAnswer CourseInformation(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1702Record>(image, [&](req::C1702Record& r) -> Outcome {
        // The document count is a subquery on the course's full key and comes last, as v[6], after
        // the note in v[5]. A course without documents still gives a row, with a count of 0.
        auto row = c.db.QueryOne("SELECT name, instructor, department, unit, period, note, "
                                 "(SELECT COUNT(*) FROM course_doc d WHERE d.library = course.library AND "
                                 "d.number = course.number AND d.seq = course.seq) FROM course "
                                 "WHERE library = ? AND number = ? AND seq = ?",
                                 {kDemoLibrary, TrimmedRight(r.courseNumber), r.courseSequence});
        if (!row)
            return c.Fail("course-not-found", TrimmedRight(r.courseNumber));
        const SqlRow& v = *row;
        // Each text is passed through EscapeHtml before it joins the markup, the number from the
        // request included, so that a name such as "R&D <advanced>" shows as text and does not
        // break the page. The document count is a number and needs no escaping.
        r.information = "<html><body><h3>" + EscapeHtml(TrimmedRight(r.courseNumber)) + " " + EscapeHtml(v[0].AsText()) +
                        "</h3><p>Instructor: " + EscapeHtml(v[1].AsText()) + "<br>Department: " +
                        EscapeHtml(v[2].AsText()) + "<br>Unit: " + EscapeHtml(v[3].AsText()) + "<br>Period: " +
                        EscapeHtml(v[4].AsText()) + "<br>Documents: " + std::to_string(v[6].AsInteger()) +
                        "</p><p>" + EscapeHtml(v[5].AsText()) + "</p></body></html>";
        return {};
    });
}

// --- C1703: the course record --------------------------------------------------------------------

bool ReadCourse(Context& c, req::C1703Record& r, const std::string& number, long seq) {
    // Fills the record from the stored row, both for GET and to show the client what was stored
    // after an update or insert. The indexes below follow the column order of this SELECT, so the
    // two must change together. When there is no such course it returns false and leaves the
    // record as it was.
    auto row = c.db.QueryOne("SELECT name, instructor, department, unit, from_date, to_date, period, students, "
                             "weekly_hours, note, all_instructors FROM course WHERE library = ? AND number = ? AND "
                             "seq = ?",
                             {kDemoLibrary, number, seq});
    if (!row)
        return false;
    const SqlRow& v = *row;
    r.courseNumber = number;
    r.courseSequence = seq;
    r.courseName = v[0].AsText();
    r.instructor = v[1].AsText();
    r.department = v[2].AsText();
    r.unit = v[3].AsText();
    r.fromDate = static_cast<long>(v[4].AsInteger());
    r.toDate = static_cast<long>(v[5].AsInteger());
    r.period = v[6].AsText();
    r.students = static_cast<long>(v[7].AsInteger());
    r.weeklyHours = v[8].AsText();
    r.note = v[9].AsText();
    r.allInstructors = v[10].AsText();
    auto docs = c.db.QueryOne("SELECT COUNT(*) FROM course_doc WHERE library = ? AND number = ? AND seq = ?",
                              {kDemoLibrary, number, seq});
    // The comparison binds tighter than the conditional, so this is "Y" only if the count was read
    // and is above 0. DUP-COURSE replaces the flag after calling this method.
    r.documentsCanBeDuplicated = docs && (*docs)[0].AsInteger() > 0 ? "Y" : "N";
    return true;
}

std::vector<SqlValue> CourseValues(const req::C1703Record& r) {
    // The eleven values stand in the order of the SET list of UPDATE and of the last eleven
    // columns of the INSERT in CourseRecord. They are bound by position, so a new field has to go
    // to the same place in all three. Anything but an exact "Y" for allInstructors is stored as
    // "N".
    return {TrimmedRight(r.courseName), TrimmedRight(r.instructor), Upper(TrimmedRight(r.department)), Upper(TrimmedRight(r.unit)), r.fromDate,
            r.toDate, Upper(TrimmedRight(r.period)), r.students, TrimmedRight(r.weeklyHours), TrimmedRight(r.note),
            r.allInstructors == "Y" ? "Y" : "N"};
}

// A course record refused for one of its fields: status 20 with the field's position on
// the course form, where the client puts the cursor and the text.
constexpr long kNumberPosition = 0;
constexpr long kNamePosition = 1;

Outcome FieldRefused(Context& c, const std::string& key, long position, const std::string& detail = {}) {
    // Fail builds the ordinary refusal first, then the status and the position are put over it, so
    // the rest of the answer is the same as for any other failure with this key.
    Outcome o = c.Fail(key, detail);
    o.status = 20;
    o.errorNumber = position;
    return o;
}

ServiceAnswer CourseRecord(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1703Record>(image, [&](req::C1703Record& r) -> Outcome {
        // The record names two courses. The key fields give the existing course an action starts
        // from, while courseNumber and courseSequence give the target or the new number. Deleting
        // and DUP-DOCS return before the field checks further down, so they work without a course
        // name.
        const std::string key = TrimmedRight(r.keyCourseNumber);
        const long keySeq = r.keyCourseSequence;
        const bool known = c.db.QueryOne("SELECT 1 FROM course WHERE library = ? AND number = ? AND seq = ?",
                                         {kDemoLibrary, key, keySeq})
                               .has_value();
        if (sub == "GET") {
            if (!ReadCourse(c, r, key, keySeq))
                return c.Fail("course-not-found", key);
            return {};
        }
        if (sub == "CHK-DEL" || sub == "DEL-COURSE") {
            if (!known)
                return c.Fail("course-not-found", key);
            // Sequence 0 is the common pool and cannot be deleted. CHK-DEL passes through the same
            // tests as DEL-COURSE and stops just before the change, so both refuse for the same
            // reasons.
            if (keySeq == 0)
                return c.Fail("course-pool");
            if (sub == "CHK-DEL")
                return {};
            // Both deletes run in one transaction, so a course cannot vanish while its document
            // rows stay behind. If the first statement fails the second is not run. An empty
            // string from ChangeInTransaction means success, here and in the other changes.
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query("DELETE FROM course_doc WHERE library = ? AND number = ? AND seq = ?",
                                  {kDemoLibrary, key, keySeq}) &&
                       c.db.Query("DELETE FROM course WHERE library = ? AND number = ? AND seq = ?",
                                  {kDemoLibrary, key, keySeq});
            });
            return why.empty() ? Outcome{} : c.Fail("not-served", why);
        }
        if (sub == "DUP-DOCS") {
            // From the requested course to the new course the record names.
            const std::string to = TrimmedRight(r.courseNumber);
            const long toSeq = r.courseSequence;
            if (!known || !c.db.QueryOne("SELECT 1 FROM course WHERE library = ? AND number = ? AND seq = ?",
                                         {kDemoLibrary, to, toSeq}))
                return c.Fail("course-not-found", to);
            // Documents the target already holds are left out, so a repeated request adds nothing.
            // If the source has 10, 11 and 12 and the target has 11, only 10 and 12 are copied.
            // The home columns are not copied, because a home belongs to the row that was moved to
            // the pool. The target's number and sequence are bound first, as they stand in the
            // SELECT list.
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query("INSERT INTO course_doc(library, number, seq, cat_doc, base, suppressed, note1, "
                                  "note2, note3, note4, url, copyright, provider, fee_type, cost) SELECT library, ?, "
                                  "?, cat_doc, base, suppressed, note1, note2, note3, note4, url, copyright, "
                                  "provider, fee_type, cost FROM course_doc WHERE library = ? AND number = ? AND "
                                  "seq = ? AND cat_doc NOT IN (SELECT cat_doc FROM course_doc WHERE library = ? "
                                  "AND number = ? AND seq = ?)",
                                  {to, toSeq, kDemoLibrary, key, keySeq, kDemoLibrary, to, toSeq});
            });
            return why.empty() ? Outcome{} : c.Fail("not-served", why);
        }
        // From here on the action stores or checks the form's fields, so number and name must be
        // filled. The number is upper-cased before it is used for a new course.
        const std::string number = Upper(TrimmedRight(r.courseNumber));
        if (number.empty())
            return FieldRefused(c, "course-number", kNumberPosition);
        if (TrimmedRight(r.courseName).empty())
            return FieldRefused(c, "course-name", kNamePosition);
        if (sub == "CHK-UPDATE" || sub == "UPDATE") {
            if (!known)
                return c.Fail("course-not-found", key);
            if (sub == "CHK-UPDATE")
                return {};
            // The course is found by its key, and number and sequence are not in the SET list, so
            // an update never renumbers a course. The three key values are added after the eleven
            // field values because the WHERE placeholders come last.
            std::vector<SqlValue> values = CourseValues(r);
            values.insert(values.end(), {kDemoLibrary, key, keySeq});
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query("UPDATE course SET name = ?, instructor = ?, department = ?, unit = ?, "
                                  "from_date = ?, to_date = ?, period = ?, students = ?, weekly_hours = ?, "
                                  "note = ?, all_instructors = ? WHERE library = ? AND number = ? AND seq = ?",
                                  values);
            });
            if (!why.empty())
                return c.Fail("not-served", why);
            // Reads the row back so that the client sees the values as stored, trimmed and with
            // department, unit and period in upper case. This also puts the key's number and
            // sequence into the record's course fields.
            ReadCourse(c, r, key, keySeq);
            return {};
        }
        if (sub == "NEW-COURSE" || sub == "DUP-COURSE") {
            if (sub == "DUP-COURSE" && !known)
                return c.Fail("course-not-found", key);
            // A new course is refused if its number exists under any sequence. DUP-COURSE skips
            // this test, since copying a course under its own number is how a further sequence
            // comes about.
            if (sub == "NEW-COURSE" &&
                c.db.QueryOne("SELECT 1 FROM course WHERE library = ? AND number = ?", {kDemoLibrary, number}))
                return FieldRefused(c, "course-exists", kNumberPosition, number);
            // If the number has sequences 1 and 2 the new course gets 3, and an unused number
            // starts at 1.
            auto next = c.db.QueryOne("SELECT COALESCE(MAX(seq), 0) + 1 FROM course WHERE library = ? AND number = ?",
                                      {kDemoLibrary, number});
            const long seq = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
            // The key comes first here, as in the INSERT's column list, whereas UPDATE puts it
            // last. Both use the same CourseValues order for the rest.
            std::vector<SqlValue> values{kDemoLibrary, number, seq};
            for (SqlValue& v : CourseValues(r)) values.push_back(std::move(v));
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query("INSERT INTO course(library, number, seq, name, instructor, department, unit, "
                                  "from_date, to_date, period, students, weekly_hours, note, all_instructors) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                  values);
            });
            if (!why.empty())
                return c.Fail("not-served", why);
            ReadCourse(c, r, number, seq);
            // The duplicate tells whether the course it copies has documents.
            auto docs = c.db.QueryOne("SELECT COUNT(*) FROM course_doc WHERE library = ? AND number = ? AND seq = ?",
                                      {kDemoLibrary, key, keySeq});
            // This must follow ReadCourse, which has just set the flag from the new course's own
            // documents. A "Y" concerns the source course and corresponds to what DUP-DOCS would
            // look at in a following request.
            r.documentsCanBeDuplicated =
                sub == "DUP-COURSE" && docs && (*docs)[0].AsInteger() > 0 ? "Y" : "N";
            return {};
        }
        return c.Fail("not-served", sub);
    });
}

// --- C1704, C1705, C1708: the lists of course documents ------------------------------------------

// The order of a course's documents by the sort codes of COURSE-DOC-SORT-TYPE; by title
// for any other code.
std::string DocumentOrder(const std::string& sort) {
    // The returned text relies on names in the query of CourseDocuments: d for course_doc and t
    // for the title. The row id closes the orders by document and title, so equal values keep
    // their place between pages. ADDED puts the highest id first.
    if (sort == "DOCUMENT")
        return "d.cat_doc, d.id";
    if (sort == "ADDED")
        return "d.id DESC";
    return "upper(t), d.id";
}

ServiceAnswer CourseDocuments(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1704Record>(image, [&](req::C1704Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // The title comes from the item with the lowest sequence. A document without items gets an
        // empty title and stays in the list, sorting first when the order is by title.
        c.db.Query("SELECT d.id, d.cat_doc, d.base, d.suppressed, d.copyright, d.note1, "
                   "COALESCE((SELECT title FROM item WHERE item.doc = d.cat_doc ORDER BY seq LIMIT 1), '') AS t "
                   "FROM course_doc d WHERE d.library = ? AND d.number = ? AND d.seq = ? ORDER BY " +
                       DocumentOrder(Upper(TrimmedRight(r.sortType))),
                   {kDemoLibrary, TrimmedRight(r.courseNumber), r.courseSequence}, &rows);
        std::vector<std::string> lines;
        r.selectedPosition = rows.empty() ? 0 : 1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SqlRow& v = rows[i];
            const long id = static_cast<long>(v[0].AsInteger());
            const std::string suppressed = v[3].AsText() == "Y" ? "Y" : "N";
            // The tail carries the course_doc id and the catalogue number, 9 digits each, then the
            // base in 5 characters and four one-character flags. The id comes first because it,
            // not the catalogue number, identifies the row within a course.
            lines.push_back(ListLine({{40, v[6].AsText()}, {12, std::to_string(v[1].AsInteger())},
                                      {12, suppressed == "Y" ? "Suppressed" : ""}, {36, v[5].AsText()}},
                                     Digits(id, 9) + Digits(v[1].AsInteger(), 9) + Column(v[2].AsText(), 5) +
                                         suppressed + "N" + (v[4].AsText() == "Y" ? "Y" : "N") + "N"));
            // selectedDocument is compared with the course_doc id. Without a match the first line
            // stays selected.
            if (id == r.selectedDocument)
                r.selectedPosition = static_cast<long>(i) + 1;
        }
        PutPage(r.page, r.firstPosition, r.count, r.total,
                ListLine({{40, "Title"}, {12, "Document"}, {12, "Status"}, {36, "Note"}}), lines);
        return {};
    });
}

ServiceAnswer CourseDocumentItems(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1705Record>(image, [&](req::C1705Record& r) -> Outcome {
        // documentNumber is the id of the course_doc row, and items hang on the catalogue
        // document, so the number has to be translated before the items can be read. A document
        // with no items is not an error and gives an empty list.
        auto doc = c.db.QueryOne("SELECT cat_doc, base FROM course_doc WHERE id = ?", {r.documentNumber});
        if (!doc)
            return c.Fail("course-doc-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT seq, barcode, sublibrary, title FROM item WHERE doc = ? ORDER BY seq",
                   {(*doc)[0].AsInteger()}, &rows);
        std::vector<std::string> lines;
        r.selectedPosition = rows.empty() ? 0 : 1;
        for (const SqlRow& v : rows)
            lines.push_back(ListLine({{20, v[1].AsText()}, {15, v[2].AsText()}, {65, v[3].AsText()}},
                                     Digits((*doc)[0].AsInteger(), 9) + Digits(v[0].AsInteger(), 6) +
                                         Column((*doc)[1].AsText(), 5)));
        PutPage(r.page, r.firstPosition, r.count, r.total,
                ListLine({{20, "Barcode"}, {15, "Sub-library"}, {65, "Title"}}), lines);
        return {};
    });
}

ServiceAnswer CoursesOfDocument(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1708Record>(image, [&](req::C1708Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // This goes the other way, from a catalogue number to the courses. The inner join drops
        // document rows whose course has no record, and the pool appears only if it has a row in
        // course itself. The course_doc id is selected to close each line's tail.
        c.db.Query("SELECT c.number, c.seq, c.name, c.instructor, d.id FROM course_doc d JOIN course c ON "
                   "c.library = d.library AND c.number = d.number AND c.seq = d.seq WHERE d.library = ? AND "
                   "d.cat_doc = ? ORDER BY c.number, c.seq",
                   {kDemoLibrary, r.sourceDocumentNumber}, &rows);
        std::vector<std::string> lines;
        r.selectedPosition = rows.empty() ? 0 : 1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SqlRow& v = rows[i];
            lines.push_back(ListLine({{20, v[0].AsText()}, {50, v[2].AsText()}, {30, v[3].AsText()}},
                                     Column(v[0].AsText(), 20) + Digits(v[1].AsInteger(), 4) +
                                         Column(v[2].AsText(), 100) + Column(v[3].AsText(), 100) +
                                         Digits(v[4].AsInteger(), 9)));
            if (v[0].AsText() == TrimmedRight(r.courseNumber) && v[1].AsInteger() == r.courseSequence)
                r.selectedPosition = static_cast<long>(i) + 1;
        }
        PutPage(r.page, r.firstPosition, r.count, r.total,
                ListLine({{20, "Course"}, {50, "Name"}, {30, "Instructor"}}), lines);
        return {};
    });
}

// --- C1706: one document of a course ------------------------------------------------------------

ServiceAnswer CourseDocument(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1706Record>(image, [&](req::C1706Record& r) -> Outcome {
        const std::string number = TrimmedRight(r.courseNumber);
        const long seq = r.courseSequence;
        // Every action needs the course to exist, and this holds for sequence 0 as well, so the
        // pool must have its own row in course before documents can be handled there.
        if (!c.db.QueryOne("SELECT 1 FROM course WHERE library = ? AND number = ? AND seq = ?",
                           {kDemoLibrary, number, seq}))
            return c.Fail("course-not-found", number);
        r.overrideAllowed = "N";
        if (sub == "CHK-ADD" || sub == "ADD") {
            // A catalogue document counts as existing if it has at least one item.
            if (!c.db.QueryOne("SELECT 1 FROM item WHERE doc = ?", {r.sourceDocumentNumber}))
                return c.Fail("item-not-found", std::to_string(r.sourceDocumentNumber));
            auto held = c.db.QueryOne("SELECT id FROM course_doc WHERE library = ? AND number = ? AND seq = ? AND "
                                      "cat_doc = ?",
                                      {kDemoLibrary, number, seq, r.sourceDocumentNumber});
            if (held) {
                // The refusal still reports the id of the row already held, written into the
                // record before the failure is returned.
                r.documentNumber = static_cast<long>((*held)[0].AsInteger());
                return c.Fail("course-doc-exists", std::to_string(r.sourceDocumentNumber));
            }
            // Filled in before the CHK-ADD return, so the check and the real ADD both work with
            // the same default.
            if (TrimmedRight(r.sourceLibrary).empty())
                r.sourceLibrary = kDemoLibrary;
            if (sub == "CHK-ADD")
                return {};
            long added = 0;
            const std::string why = ChangeInTransaction(c, [&] {
                if (!c.db.Query("INSERT INTO course_doc(library, number, seq, cat_doc, base, note1, note2, note3, "
                                "note4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {kDemoLibrary, number, seq, r.sourceDocumentNumber, TrimmedRight(r.sourceLibrary),
                                 TrimmedRight(r.notes[0]), TrimmedRight(r.notes[1]), TrimmedRight(r.notes[2]), TrimmedRight(r.notes[3])}))
                    return false;
                // The id is read inside the transaction, directly after the insert, because
                // another insert on this connection would replace the value. It is copied to the
                // record only once the change has succeeded.
                auto id = c.db.QueryOne("SELECT last_insert_rowid()", {});
                added = id ? static_cast<long>((*id)[0].AsInteger()) : 0;
                return id.has_value();
            });
            if (!why.empty())
                return c.Fail("not-served", why);
            r.documentNumber = added;
            return {};
        }
        // A row id decides when one is given, and the catalogue number is used only when
        // documentNumber is 0. With documentNumber 7 only id 7 matches; with 0 and
        // sourceDocumentNumber 118 the row for document 118 does. The course key applies in both
        // cases, so a row of another course is not found.
        auto doc = c.db.QueryOne("SELECT cat_doc, base, note1, note2, note3, note4, url, copyright, provider, "
                                 "fee_type, cost, home_number, home_seq, suppressed FROM course_doc WHERE library = ? "
                                 "AND number = ? AND seq = ? AND (id = ? OR (? = 0 AND cat_doc = ?))",
                                 {kDemoLibrary, number, seq, r.documentNumber, r.documentNumber,
                                  r.sourceDocumentNumber});
        if (!doc)
            return c.Fail("course-doc-not-found", std::to_string(r.documentNumber));
        const SqlRow& v = *doc;
        const long catDoc = static_cast<long>(v[0].AsInteger());
        // Runs one statement on the row found above. Callers pass the SQL without a WHERE and only
        // the SET values; the condition and its four values are added here, after theirs. DELETE
        // depends on this, as its text alone names no row. Unless exactly one row changes, the
        // callback returns false and the action is refused.
        auto change = [&](const std::string& sql, std::vector<SqlValue> values) -> Outcome {
            values.insert(values.end(), {kDemoLibrary, number, seq, catDoc});
            const std::string why = ChangeInTransaction(c, [&] {
                return c.db.Query(sql + " WHERE library = ? AND number = ? AND seq = ? AND cat_doc = ?", values) &&
                       c.db.Changes() == 1;
            });
            return why.empty() ? Outcome{} : c.Fail("not-served", why);
        };
        if (sub == "GET-NOTES") {
            // The four notes lie at v[2] to v[5], straight after cat_doc and base in the SELECT,
            // so inserting a column before them would shift this loop.
            for (std::size_t i = 0; i < 4; ++i) r.notes[i] = v[2 + i].AsText();
            return {};
        }
        if (sub == "PUT-NOTES")
            return change("UPDATE course_doc SET note1 = ?, note2 = ?, note3 = ?, note4 = ?",
                          {TrimmedRight(r.notes[0]), TrimmedRight(r.notes[1]), TrimmedRight(r.notes[2]), TrimmedRight(r.notes[3])});
        if (sub == "GET-RIGHTS") {
            r.url = v[6].AsText();
            r.copyright = v[7].AsText();
            r.provider = v[8].AsText();
            r.feeType = v[9].AsText();
            r.cost = v[10].AsText();
            return {};
        }
        if (sub == "PUT-RIGHTS")
            return change("UPDATE course_doc SET copyright = ?, provider = ?, fee_type = ?, cost = ?",
                          {Upper(TrimmedRight(r.copyright)), TrimmedRight(r.provider), Upper(TrimmedRight(r.feeType)), TrimmedRight(r.cost)});
        if (sub == "SUPPRESS" || sub == "UNSUPPRESS")
            return change("UPDATE course_doc SET suppressed = ?", {sub == "SUPPRESS" ? "Y" : "N"});
        if (sub == "DELETE")
            return change("DELETE FROM course_doc", {});
        if (sub == "TO-COMMON") {
            // A document already in the pool cannot be moved there again; doing so would overwrite
            // its home with the pool itself.
            if (seq == 0)
                return c.Fail("course-pool");
            // The row is moved, not copied, and remembers where it came from. A document of HIST1
            // sequence 2 becomes POOL sequence 0 with home HIST1 and 2. The WHERE added by change
            // still names the old course, which is what the row holds when it is looked up.
            return change("UPDATE course_doc SET number = ?, seq = 0, home_number = ?, home_seq = ?",
                          {kPoolNumber, number, seq});
        }
        if (sub == "OFF-COMMON") {
            const std::string home = v[11].AsText();
            // Only a pool row with a home can go back. ADD writes no home, so a document entered
            // directly into the pool has nowhere to return to.
            if (seq != 0 || home.empty())
                return c.Fail("course-no-home", std::to_string(catDoc));
            // Clearing the home matters because an empty home_number is the sign that there is
            // none. Continuing the example, the row is HIST1 sequence 2 again, as before
            // TO-COMMON.
            return change("UPDATE course_doc SET number = ?, seq = ?, home_number = '', home_seq = 0",
                          {home, static_cast<long>(v[12].AsInteger())});
        }
        return c.Fail("not-served", sub);
    });
}

// C1707: the demo keeps no course files.
ServiceAnswer CourseFiles(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1707Record>(image, [&](req::C1707Record& r) -> Outcome {
        return c.Fail("course-no-file", TrimmedRight(r.fileName));
    });
}

}  // namespace

// C0419 PUT-CRS: a hold on an item of a course document for a patron, kept with the desk's
// other holds.
Outcome CourseHold(Context& c, pel::C0419Record& r) {
    const std::string id = Upper(TrimmedRight(r.patronId));
    if (id.empty() || !c.db.QueryOne("SELECT 1 FROM patron WHERE id = ?", {id}))
        return c.Fail("patron-not-found", id);
    // The item is read before the patron's standing because the standing is worked out for the
    // item's sub-library. The same sub-library later becomes the pickup place.
    auto item = c.db.QueryOne("SELECT sublibrary, title FROM item WHERE doc = ? AND seq = ?",
                              {r.documentNumber, r.itemSequence});
    if (!item)
        return c.Fail("item-not-found", std::to_string(r.documentNumber));
    // The hold is refused here only when a standing was derived and it forbids holds.
    if (const auto standing = DerivePatronStanding(c.db, id, (*item)[0].AsText(), c.today);
        standing && !standing->holdsAllowed)
        return c.Fail("block-no-holds", id);
    long added = 0;
    const std::string why = ChangeInTransaction(c, [&] {
        if (!c.db.Query("INSERT INTO hold(patron, doc, seq, status, pickup) VALUES (?, ?, ?, 'W', ?)",
                        {id, r.documentNumber, r.itemSequence, (*item)[0].AsText()}))
            return false;
        // The hold's id must be read before the next insert, which would replace the last row id.
        // hold_request uses the same id, and that is how the two rows belong together; one
        // transaction keeps either from existing alone.
        auto row = c.db.QueryOne("SELECT last_insert_rowid()", {});
        if (!row)
            return false;
        added = static_cast<long>((*row)[0].AsInteger());
        // The request starts and ends today. Any print status other than "P" is stored as "N", and
        // the first note names the course the hold was made for.
        return c.db.Query("INSERT INTO hold_request(id, request_date, end_request_date, title, print_status, rush, "
                          "priority, kind, note1) VALUES (?, ?, ?, ?, ?, 'N', 0, 'H', ?)",
                          {added, c.today, c.today, (*item)[1].AsText(), r.printStatus == "P" ? "P" : "N",
                           "Course " + TrimmedRight(r.courseNumber)});
    });
    if (!why.empty())
        return c.Fail("not-served", why);
    // The record is changed only after both rows are stored. The client gets the patron id back in
    // its trimmed, upper-case form and the hold's id as the request sequence.
    r.patronId = id;
    r.requestSequence = added;
    return {kStatusOk, {}, "HOLD PLACED"};
}

// C0169 of a course document: the catalogue document it stands for, 0 when none.
long CourseCatalogueDocument(Context& c, long courseDocument) {
    auto row = c.db.QueryOne("SELECT cat_doc FROM course_doc WHERE id = ?", {courseDocument});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

// Handlers that take no notice of the action are entered with "*". CourseRecord and CourseDocument
// branch on it, and their lists name exactly the actions they handle, so a new branch needs its
// name added here too. The course hold has no row, as it is a separate function outside this
// table.
std::vector<ServiceRow> CourseServices() {
    return {
        {"C1701", {req::C1701Record::kWireLength, {"*"}, &CourseList}},
        {"C1702", {req::C1702Record::kWireLength, {"*"}, &CourseInformation}},
        {"C1703",
         {req::C1703Record::kWireLength,
          {"GET", "CHK-UPDATE", "UPDATE", "NEW-COURSE", "DUP-COURSE", "DUP-DOCS", "CHK-DEL", "DEL-COURSE"},
          &CourseRecord}},
        {"C1704", {req::C1704Record::kWireLength, {"*"}, &CourseDocuments}},
        {"C1705", {req::C1705Record::kWireLength, {"*"}, &CourseDocumentItems}},
        {"C1706",
         {req::C1706Record::kWireLength,
          {"CHK-ADD", "ADD", "DELETE", "SUPPRESS", "UNSUPPRESS", "GET-NOTES", "PUT-NOTES", "GET-RIGHTS",
           "PUT-RIGHTS", "TO-COMMON", "OFF-COMMON"},
          &CourseDocument}},
        {"C1707", {req::C1707Record::kWireLength, {"*"}, &CourseFiles}},
        {"C1708", {req::C1708Record::kWireLength, {"*"}, &CoursesOfDocument}},
    };
}

}  // namespace vorla::demo::service

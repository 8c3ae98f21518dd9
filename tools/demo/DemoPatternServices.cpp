// The demo server's prediction patterns: the caption entries (C0342) and level entries
// (C0338) kept with a title's administrative record, listed (C0319, C0329), shown as text
// (C0336), the issues a level predicts (C0324 without a record block) and opened as
// expected issues of the title (C0316); the records a new entry can go with (C0343), the
// pattern templates (C0344), the record's text (C0169 "DOC") and the kind of prediction
// a title has (C0322: "Z12" a schedule, "ADM" a pattern). The issues come from the
// prediction library; every change is one statement or one transaction.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "murek/requests/PatternLinkRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "requests/ItemLookupServices.h"
#include "tools/demo/DemoFieldAnswers.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/demo/prediction/PatternPrediction.h"
#include "tools/demo/prediction/SchedulePrediction.h"

namespace vorla::demo::service {

namespace acq = vorla::murek;
namespace req = vorla::requests;
namespace pred = vorla::demo::prediction;

namespace {

// Joins the parts of one list into a single text column. The captions, units, continuity marks and
// level values are stored this way, and SplitInto takes them apart again by position.
constexpr char kSeparator = '\x1f';
// A caption template's fields (each of which may hold joined parts).
constexpr char kTemplateSeparator = '\x1e';
// The width handed to AppendEntry for the lists of this file. PageOut ends its page as soon as
// AppendEntry says that an entry did not go in.
constexpr std::size_t kPage = 50000;

// Writes the parts in order, trimmed, with the empty ones kept: a part's place is what tells its
// meaning, so three parts "v.", "" and "no." give "v.", two separators and "no.". Skipping an
// empty part would move the later ones to a wrong level.
template <std::size_t N>
std::string Join(const std::array<std::string, N>& parts) {
    std::string out;
    // The separator goes ahead of a part from the second one on, so N parts give N - 1 separators
    // and none at the end.
    for (std::size_t i = 0; i < N; ++i) out += (i > 0 ? std::string(1, kSeparator) : std::string()) + Trimmed(parts[i]);
    return out;
}

// The reverse of Join. A text with fewer than N parts leaves the remaining ones empty, and what
// stands behind the Nth separator is dropped: "a", separator, "b" read with N = 3 gives "a", "b"
// and "". Parts are not trimmed here.
template <std::size_t N>
std::array<std::string, N> SplitInto(const std::string& text, char separator = kSeparator) {
    std::array<std::string, N> out{};
    std::size_t from = 0;
    // After a separator at the very end, from equals the text's size. That is still a valid start
    // for substr and gives an empty last part.
    for (std::size_t i = 0; i < N && from <= text.size(); ++i) {
        const std::size_t end = text.find(separator, from);
        out[i] = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return out;
}

// The level type a caption's tag stands for: its third character (853 -> '3').
std::string TypeOfTag(const std::string& tag) { return tag.size() >= 3 ? tag.substr(2, 1) : std::string(); }

// --- The tables ----------------------------------------------------------------------------

struct Caption {
    std::string library, tag;
    long doc = 0, link = 0;
    acq::C0342Record* record = nullptr;
};

// The order of these columns is a contract: FillCaption, C0319, C0336 and PredictLevel read the
// row by index, and the template branch of C0342 builds a row by hand in the same order. A column
// added in the middle shifts them all.
constexpr const char* kCaptionColumns =
    "SELECT library, doc, tag, link, frequency, calendar, captions, units, continuity, reg_mode, reg_type, "
    "regularity FROM ser_caption ";

// Copies a row of kCaptionColumns into the record. The library (column 0) is left out, since
// callers take it from the request's header or from the level's own row.
void FillCaption(const SqlRow& v, acq::C0342Record& r) {
    r.documentNumber = static_cast<long>(v[1].AsInteger());
    r.tag = v[2].AsText();
    r.link = static_cast<long>(v[3].AsInteger());
    r.frequency = v[4].AsText();
    r.calendarChange = v[5].AsText();
    // The captions column holds 14 parts: 0 to 7 the enumeration captions, 8 to 12 the chronology
    // captions, 13 the supplement caption. C0342 packs them in this layout when it saves, so both
    // places have to change together.
    const auto captions = SplitInto<14>(v[6].AsText());
    for (std::size_t i = 0; i < 8; ++i) r.enumerationCaptions[i] = captions[i];
    for (std::size_t i = 0; i < 5; ++i) r.chronologyCaptions[i] = captions[8 + i];
    r.suppCaption = captions[13];
    // Units and continuity are two parallel lists with one part per enumeration level; part i of
    // both belongs to caption i.
    const auto units = SplitInto<8>(v[7].AsText());
    const auto continuity = SplitInto<8>(v[8].AsText());
    for (std::size_t i = 0; i < 8; ++i) {
        r.units[i].units = units[i];
        r.units[i].continuity = continuity[i];
    }
    r.regularityMode = v[9].AsText();
    r.regularityType = v[10].AsText();
    r.regularity = v[11].AsText();
}

// Reduces a caption record to what the prediction works with. The chronology captions, the
// supplement caption and the regularity's mode and type are not handed on. CheckRules and
// PredictLevel both come through here, so a caption is checked on saving in the form in which it
// is later predicted.
pred::CaptionRule RuleOf(const acq::C0342Record& r) {
    pred::CaptionRule rule;
    for (std::size_t i = 0; i < 8; ++i) {
        rule.captions[i] = Trimmed(r.enumerationCaptions[i]);
        rule.units[i] = Trimmed(r.units[i].units);
        const std::string c = Trimmed(r.units[i].continuity);
        // The continuity mark is its first letter in lower case, or 0 when the field is blank: "R"
        // and "r" both become 'r'. The cast to unsigned char is needed because tolower is
        // undefined for negative char values.
        rule.continuity[i] = c.empty() ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
    }
    rule.frequency = Trimmed(r.frequency);
    rule.calendarChange = Trimmed(r.calendarChange);
    rule.regularity = Trimmed(r.regularity);
    return rule;
}

// Finds a caption by its full tag. CaptionOfType below is for callers that know the level's type
// alone.
std::optional<SqlRow> FindCaption(Context& c, const std::string& library, long doc, const std::string& tag,
                                  long link) {
    return c.db.QueryOne(std::string(kCaptionColumns) + "WHERE library = ? AND doc = ? AND tag = ? AND link = ?",
                         {library, doc, tag, link});
}

// The caption a level of `type` goes with: the caption whose tag's third character is the
// type, under the same link.
std::optional<SqlRow> CaptionOfType(Context& c, const std::string& library, long doc, const std::string& type,
                                    long link) {
    // A tag may be longer than three characters, so several tags can share a type. The order by
    // tag makes the choice among them predictable: the lowest comes first.
    return c.db.QueryOne(std::string(kCaptionColumns) +
                             "WHERE library = ? AND doc = ? AND substr(tag, 3, 1) = ? AND link = ? ORDER BY tag",
                         {library, doc, type, link});
}

// As with the captions, the order is a contract: FillLevel, C0329 and PredictLevel read these
// columns by index.
constexpr const char* kLevelColumns =
    "SELECT library, doc, type, link, copy, level_tag, caption_tag, vals, start_date FROM ser_level ";

// Fills the record from the row that was found, its copy number included. When FindLevelOfCopy
// fell back to the shared level, the record therefore comes out with copy 0 and not with the copy
// asked for.
void FillLevel(const SqlRow& v, acq::C0338Record& r) {
    r.documentNumber = static_cast<long>(v[1].AsInteger());
    r.type = v[2].AsText();
    r.link = static_cast<long>(v[3].AsInteger());
    r.copy = static_cast<long>(v[4].AsInteger());
    // 13 parts: 0 to 7 the enumeration values, 8 to 12 the chronology values. C0338 packs them in
    // the same layout.
    const auto values = SplitInto<13>(v[7].AsText());
    for (std::size_t i = 0; i < 8; ++i) r.enumerationValues[i] = values[i];
    for (std::size_t i = 0; i < 5; ++i) r.chronologyValues[i] = values[8 + i];
    r.startDate = static_cast<long>(v[8].AsInteger());
}

// The exact level, with no fallback to the shared one. Deleting, replacing, moving, C0336 and
// C0316 depend on that; reading through C0338 and the list of C0324 go through FindLevelOfCopy
// instead.
std::optional<SqlRow> FindLevel(Context& c, const std::string& library, long doc, const std::string& type, long link,
                                long copy) {
    return c.db.QueryOne(std::string(kLevelColumns) +
                             "WHERE library = ? AND doc = ? AND type = ? AND link = ? AND copy = ?",
                         {library, doc, type, link, copy});
}

// A copy's level: its own, or else the one its title shares with all copies (copy 0).
std::optional<SqlRow> FindLevelOfCopy(Context& c, const std::string& library, long doc, const std::string& type,
                                      long link, long copy) {
    // For copy 0 a second search would repeat the first, so its result is returned as it is, found
    // or not.
    auto own = FindLevel(c, library, doc, type, link, copy);
    return own || copy == 0 ? own : FindLevel(c, library, doc, type, link, 0);
}

// The issues a level predicts for a year from its start, with its caption's rules.
pred::PatternPrediction PredictLevel(Context& c, const SqlRow& level) {
    // Takes a row of kLevelColumns, finds the caption it names, turns both into records and runs
    // the prediction. A missing caption is reported through the prediction's error text, so
    // callers have a single place to look: ok, then error.
    pred::PatternPrediction none;
    // The caption is found by the tag stored with the level when it was saved, under the level's
    // own link. Deleting a caption does not touch its levels, so a level can be left without one.
    auto caption = FindCaption(c, level[0].AsText(), level[1].AsInteger(), level[6].AsText(), level[3].AsInteger());
    if (!caption) {
        none.error = "the level has no caption entry " + level[6].AsText();
        return none;
    }
    auto captionRecord = requests::MakeRecord<acq::C0342Record>();
    FillCaption(*caption, *captionRecord);
    auto levelRecord = requests::MakeRecord<acq::C0338Record>();
    FillLevel(level, *levelRecord);
    pred::LevelStart start;
    // The prediction starts from the eight enumeration values and the start date; the chronology
    // values are not passed on.
    for (std::size_t i = 0; i < 8; ++i) start.enumeration[i] = Trimmed(levelRecord->enumerationValues[i]);
    start.startDate = levelRecord->startDate;
    // The last day of the first year: a start of 20240101 gives 20250101 after twelve months and
    // 20241231 after the day is taken off. A start that is no valid date skips the date arithmetic
    // and passes 0.
    const long until = pred::ValidDate(start.startDate) ? pred::AddDays(pred::AddMonths(start.startDate, 12), -1) : 0;
    return pred::PredictPattern(RuleOf(*captionRecord), start, until);
}

// The caption's rules checked as the level form's fields: the position of the field in
// error, 0 when the rules predict.
FieldOutcome CheckRules(const acq::C0342Record& r) {
    // A trial prediction from a fixed start date and blank enumeration values, so that the outcome
    // depends on the caption's rules alone.
    pred::LevelStart probe;
    probe.startDate = 20000101;
    const pred::PatternPrediction p = pred::PredictPattern(RuleOf(r), probe, 0, 1);
    if (p.ok)
        return {};
    const std::string& e = p.error;
    // The field is picked by words in the prediction library's error text, and the first match
    // wins: a text with both "units" and "month" points at 21, not 48. Rewording those messages
    // can therefore move the error to another field; a text with none of the words points at 3.
    const long position = e.find("units") != std::string::npos      ? 21
                          : e.find("calendar") != std::string::npos ? 4
                          : e.find("regularity") != std::string::npos || e.find("omit") != std::string::npos ||
                                  e.find("month") != std::string::npos
                              ? 48
                              : 3;
    return {20, position, e};
}

// --- C0319, C0329: the lists -----------------------------------------------------------------

template <class R>
void PageOut(R& r, const std::string& heading, const std::vector<std::string>& lines, long selected) {
    // The count is both input and output: it comes in as the number of lines wanted and goes out
    // as the number delivered, so it must not be overwritten before wanted is taken from it. The
    // heading line is not counted.
    r.page.clear();
    AppendEntry(r.page, kPage, heading);
    long n = 0;
    // A negative count becomes 0 and more than 50 becomes 50. With 0 the page holds the heading
    // alone, while the total is still filled in.
    const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
    // The first position counts from 1, and 0 or less is read as 1. With 120 lines, position 51
    // and a count of 50, k runs from 50 to 99; a position behind the last line gives a page
    // without entries.
    for (long k = std::max<long>(r.firstPosition, 1) - 1; k < static_cast<long>(lines.size()) && n < wanted; ++k) {
        // A line that did not go in ends the page before it is counted, so the count keeps
        // matching the page's contents.
        if (!AppendEntry(r.page, kPage, lines[static_cast<std::size_t>(k)]))
            break;
        ++n;
    }
    r.count = n;
    r.total = static_cast<long>(lines.size());
    // The selected position counts from 1 through the whole list, not through this page. Without a
    // match it is the first line, and 0 when the list is empty.
    r.selectedPosition = selected > 0 ? selected : (lines.empty() ? 0 : 1);
}

// Lists a title's captions. All lines are built first and PageOut then cuts out the page, since
// the total and the selected position refer to the whole list.
ServiceAnswer C0319(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0319Record>(image, [&](acq::C0319Record& r) -> Outcome {
        const std::string library = Trimmed(r.header.libraryCode);
        std::vector<SqlRow> rows;
        c.db.Query(std::string(kCaptionColumns) + "WHERE library = ? AND doc = ? ORDER BY tag, link",
                   {library, r.documentNumber}, &rows);
        std::vector<std::string> lines;
        long selected = 0;
        for (const SqlRow& v : rows) {
            const std::string tag = v[2].AsText();
            const long link = static_cast<long>(v[3].AsInteger());
            const auto captions = SplitInto<14>(v[6].AsText());
            std::string shown;
            // Blank captions are skipped here because this text is for reading: "v.", "" and "no."
            // show as "v. no.".
            for (std::size_t i = 0; i < 8; ++i)
                if (!captions[i].empty())
                    shown += (shown.empty() ? "" : " ") + captions[i];
            // The key behind the visible columns: library 5, document 9, tag 5, type 1, link 9 and
            // four digits of zero. The widths and their order are part of the answer's format, and
            // C0329 uses a different layout.
            const std::string key = Column(library, 5) + Digits(r.documentNumber, 9) + Column(tag, 5) +
                                    Column(TypeOfTag(tag), 1) + Digits(link, 9) + Digits(0, 4);
            lines.push_back(ListLine({{15, tag}, {10, std::to_string(link)}, {20, v[4].AsText()}, {55, shown}}, key));
            // Checked after the line was added, so the size of the list is this line's position
            // counted from 1. Library, document, tag and link must all match.
            if (Trimmed(r.selectLibrary) == library && r.selectDocument == r.documentNumber && Trimmed(r.selectTag) == tag &&
                r.selectLink == link)
                selected = static_cast<long>(lines.size());
        }
        PageOut(r, ListLine({{15, "Tag"}, {10, "Link"}, {20, "Frequency"}, {55, "Captions"}}), lines, selected);
        return {};
    });
}

ServiceAnswer C0329(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0329Record>(image, [&](acq::C0329Record& r) -> Outcome {
        const std::string library = Trimmed(r.header.libraryCode);
        std::vector<SqlRow> rows;
        // A subscription copy sees the levels shared by every copy and its own.
        if (sub == "SUBSC")
            c.db.Query(std::string(kLevelColumns) +
                           "WHERE library = ? AND doc = ? AND (copy = 0 OR copy = ?) ORDER BY type, link, copy",
                       {library, r.documentNumber, r.firstSubscription}, &rows);
        else
            c.db.Query(std::string(kLevelColumns) + "WHERE library = ? AND doc = ? ORDER BY type, link, copy",
                       {library, r.documentNumber}, &rows);
        // Both queries sort by copy last, so within a type and link the shared level (copy 0)
        // stands ahead of the levels of single copies.
        std::vector<std::string> lines;
        long selected = 0;
        for (const SqlRow& v : rows) {
            const std::string type = v[2].AsText();
            const long link = static_cast<long>(v[3].AsInteger()), copy = static_cast<long>(v[4].AsInteger());
            const auto values = SplitInto<13>(v[7].AsText());
            // Unlike the key of C0319, this one carries two tags, the level's and its caption's,
            // and ends in the copy with five digits.
            const std::string key = Column(library, 5) + Digits(r.documentNumber, 9) + Column(v[5].AsText(), 5) +
                                    Column(v[6].AsText(), 5) + Column(type, 1) + Digits(link, 9) + Digits(copy, 5);
            // Copy 0 shows as "all". The first issue is made of the first two enumeration values,
            // so "12" and "3" show as "12:3" and "12" alone as "12".
            lines.push_back(ListLine({{15, v[5].AsText()},
                                      {10, std::to_string(link)},
                                      {10, copy == 0 ? std::string("all") : std::to_string(copy)},
                                      {35, values[0] + (values[1].empty() ? "" : ":" + values[1])},
                                      {30, ShownDate(static_cast<long>(v[8].AsInteger()))}},
                                     key));
            if (Trimmed(r.selectLibrary) == library && r.selectDocument == r.documentNumber && Trimmed(r.selectType) == type &&
                r.selectLink == link && r.selectCopy == copy)
                selected = static_cast<long>(lines.size());
        }
        PageOut(r, ListLine({{15, "Level"}, {10, "Link"}, {10, "Copy"}, {35, "First issue"}, {30, "Start date"}}),
                lines, selected);
        return {};
    });
}

// --- C0342: caption entries --------------------------------------------------------------------

ServiceAnswer C0342(Context& c, const std::string& image, const std::string& sub) {
    // TEMPLATE, GET and DELETE answer and leave early. NEW and REPLACE run on through the tag
    // check, the rule check and the choice of link to one shared write at the end.
    return FieldTyped<acq::C0342Record>(image, [&](acq::C0342Record& r) -> FieldOutcome {
        const std::string library = Trimmed(r.header.libraryCode);
        const std::string tag = Trimmed(r.tag);
        if (sub == "TEMPLATE") {
            auto t = c.db.QueryOne("SELECT body FROM ser_pattern_template WHERE kind = 'CAPT' AND code = ?",
                                   {Trimmed(r.templateCode)});
            if (!t)
                return Failed(c, "not-served", "no caption template " + Trimmed(r.templateCode));
            // A row in the order of kCaptionColumns: library, document 0, the template's code in
            // place of the tag and link 0, followed by the template's eight fields. That makes the
            // twelve values FillCaption expects, and it means that the answer carries document 0
            // and link 0.
            SqlRow v{SqlValue(library), SqlValue(0LL), SqlValue(Trimmed(r.templateCode)), SqlValue(0LL)};
            // Only the outer separator is split here. The joined captions, units and continuity
            // marks inside a field stay whole until FillCaption takes them apart, and a template
            // with fewer fields leaves the last ones empty.
            const auto parts = SplitInto<8>((*t)[0].AsText(), kTemplateSeparator);
            for (const std::string& p : parts) v.push_back(SqlValue(p));
            FillCaption(v, r);
            return {};
        }
        if (sub == "GET") {
            auto row = FindCaption(c, library, r.documentNumber, tag, r.link);
            if (!row)
                return Failed(c, "not-served", "no caption " + tag + " " + std::to_string(r.link));
            FillCaption(*row, r);
            return {};
        }
        if (sub == "DELETE") {
            // A DELETE that matches no row is no error to the database, so the number of changed
            // rows is checked as well.
            if (!c.db.Query("DELETE FROM ser_caption WHERE library = ? AND doc = ? AND tag = ? AND link = ?",
                            {library, r.documentNumber, tag, r.link}) ||
                c.db.Changes() != 1)
                return Failed(c, "not-served", "no caption " + tag);
            return {};
        }
        if (sub != "NEW" && sub != "REPLACE")
            return Failed(c, "not-served", sub);
        // The size is tested first so that tag[2] exists. Characters behind the third are allowed:
        // "8531" passes and counts as type 3, while "852" and "85" are refused.
        if (tag.size() < 3 || tag.compare(0, 2, "85") != 0 || tag[2] < '3' || tag[2] > '5')
            return {20, 1, "The tag begins with 853, 854 or 855"};
        // Rules that do not predict are refused before anything is written, with the position of
        // the field in error.
        if (const FieldOutcome rules = CheckRules(r); rules.status != 0)
            return rules;
        long link = r.link;
        if (sub == "NEW") {
            // Links count per type, so that a level finds its one caption.
            auto last = c.db.QueryOne("SELECT COALESCE(MAX(link), 0) FROM ser_caption WHERE library = ? AND doc = ? "
                                      "AND substr(tag, 3, 1) = ?",
                                      {library, r.documentNumber, TypeOfTag(tag)});
            // One more than the highest link of the type: links 1 and 4 give 5, and a type without
            // captions starts at 1. The link sent with the request plays no part for NEW.
            link = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
        } else if (!FindCaption(c, library, r.documentNumber, tag, link)) {
            // Without this test the INSERT OR REPLACE below would quietly create a caption for a
            // REPLACE that names none.
            return Failed(c, "not-served", "no caption " + tag);
        }
        // The same 14 places that FillCaption reads: 0 to 7 enumeration, 8 to 12 chronology, 13
        // the supplement.
        std::array<std::string, 14> captions{};
        for (std::size_t i = 0; i < 8; ++i) captions[i] = r.enumerationCaptions[i];
        for (std::size_t i = 0; i < 5; ++i) captions[8 + i] = r.chronologyCaptions[i];
        captions[13] = r.suppCaption;
        std::array<std::string, 8> units{}, continuity{};
        for (std::size_t i = 0; i < 8; ++i) {
            units[i] = r.units[i].units;
            continuity[i] = r.units[i].continuity;
        }
        // A single statement, so no transaction is opened. Join trims the parts, and the plain
        // fields are trimmed here.
        if (!c.db.Query("INSERT OR REPLACE INTO ser_caption(library, doc, tag, link, frequency, calendar, captions, "
                        "units, continuity, reg_mode, reg_type, regularity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {library, r.documentNumber, tag, link, Trimmed(r.frequency), Trimmed(r.calendarChange),
                         Join(captions), Join(units), Join(continuity), Trimmed(r.regularityMode),
                         Trimmed(r.regularityType), Trimmed(r.regularity)}))
            return Failed(c, "not-served", c.db.LastError());
        // Tells the client which link a new caption was given; for REPLACE it is the link that was
        // sent.
        r.link = link;
        return {};
    });
}

// --- C0338: level entries ----------------------------------------------------------------------

ServiceAnswer C0338(Context& c, const std::string& image, const std::string& sub) {
    // Laid out like C0342, with MOVE added: NEW, REPLACE and MOVE share their checks and one
    // transaction, in which the old row is deleted and the new one inserted.
    return FieldTyped<acq::C0338Record>(image, [&](acq::C0338Record& r) -> FieldOutcome {
        const std::string library = Trimmed(r.header.libraryCode);
        const std::string type = Trimmed(r.type);
        if (sub == "TEMPLATE") {
            auto t = c.db.QueryOne("SELECT body FROM ser_pattern_template WHERE kind = 'LVLX' AND code = ?",
                                   {Trimmed(r.templateCode)});
            if (!t)
                return Failed(c, "not-served", "no level template " + Trimmed(r.templateCode));
            // A level template holds nothing but the 13 joined values. Type, link, copy and start
            // date stay as the request sent them, unlike a caption template, which fills the whole
            // record.
            const auto values = SplitInto<13>((*t)[0].AsText());
            for (std::size_t i = 0; i < 8; ++i) r.enumerationValues[i] = values[i];
            for (std::size_t i = 0; i < 5; ++i) r.chronologyValues[i] = values[8 + i];
            return {};
        }
        if (sub == "GET") {
            // A copy without a level of its own is shown the shared one, and the record then says
            // copy 0.
            auto row = FindLevelOfCopy(c, library, r.documentNumber, type, r.link, r.copy);
            if (!row)
                return Failed(c, "not-served", "no level " + type + " " + std::to_string(r.link));
            FillLevel(*row, r);
            return {};
        }
        if (sub == "DELETE") {
            // Deletes the exact copy, without the fallback that GET has: a request for copy 3
            // fails when there is just the shared level, which stays in place.
            if (!c.db.Query("DELETE FROM ser_level WHERE library = ? AND doc = ? AND type = ? AND link = ? AND "
                            "copy = ?",
                            {library, r.documentNumber, type, r.link, r.copy}) ||
                c.db.Changes() != 1)
                return Failed(c, "not-served", "no level " + type);
            return {};
        }
        if (sub != "NEW" && sub != "REPLACE" && sub != "MOVE")
            return Failed(c, "not-served", sub);
        // From here on the request's type, link and copy name the row as it is, and newType,
        // newLink and newCopy the row as it will be. The two differ for MOVE alone.
        const std::string newType = sub == "MOVE" ? Trimmed(r.newType) : type;
        const long newLink = sub == "MOVE" ? r.newLink : r.link, newCopy = sub == "MOVE" ? r.newCopy : r.copy;
        if (newType.size() != 1 || newType[0] < '3' || newType[0] > '5')
            return {20, 71, "Choose the type of the level"};
        // The caption is looked up under the new type and link, as that is where the level will
        // stand. Its full tag is stored with the level, and PredictLevel finds the caption by it
        // later.
        auto caption = CaptionOfType(c, library, r.documentNumber, newType, newLink);
        if (!caption)
            return {20, 73, "There is no caption 85" + newType + " with link " + std::to_string(newLink)};
        const std::string captionTag = (*caption)[2].AsText();
        if (!pred::ValidDate(r.startDate))
            return {20, 70, "A start date between 1900 and 2999"};
        // The row that REPLACE and MOVE start from. NEW does not need it.
        const bool exists = FindLevel(c, library, r.documentNumber, type, r.link, r.copy).has_value();
        if (sub != "NEW" && !exists)
            return Failed(c, "not-served", "no level " + type);
        const bool target = FindLevel(c, library, r.documentNumber, newType, newLink, newCopy).has_value();
        // NEW must not meet an existing level, nor may MOVE land on another one: moving link 1 to
        // link 2 is refused if link 2 has a level of that type and copy. A MOVE to its own place
        // passes and works like REPLACE; for REPLACE the target is the row itself.
        if ((sub == "NEW" || (sub == "MOVE" && (newType != type || newLink != r.link || newCopy != r.copy))) && target)
            return {20, 73, "That level exists already"};
        std::array<std::string, 13> values{};
        for (std::size_t i = 0; i < 8; ++i) values[i] = r.enumerationValues[i];
        for (std::size_t i = 0; i < 5; ++i) values[8 + i] = r.chronologyValues[i];
        if (!c.db.Begin())
            return Failed(c, "not-served", c.db.LastError());
        // The delete comes first because for REPLACE the new row has the same type, link and copy
        // as the old one. NEW skips it. If the insert fails, the rollback brings the old level
        // back.
        const bool done =
            (sub == "NEW" || c.db.Query("DELETE FROM ser_level WHERE library = ? AND doc = ? AND type = ? AND "
                                        "link = ? AND copy = ?",
                                        {library, r.documentNumber, type, r.link, r.copy})) &&
            c.db.Query("INSERT INTO ser_level(library, doc, type, link, copy, level_tag, caption_tag, vals, "
                       "start_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {library, r.documentNumber, newType, newLink, newCopy, "86" + newType, captionTag,
                        Join(values), r.startDate});
        if (!done || !c.db.Commit()) {
            // The error text is read ahead of the rollback, which is a database call of its own
            // and could replace it.
            const std::string error = c.db.LastError();
            c.db.Rollback();
            return Failed(c, "not-served", error);
        }
        // The record goes back with the level's new place, so that the client's next request names
        // the row that now exists.
        r.type = newType;
        r.link = newLink;
        r.copy = newCopy;
        return {};
    });
}

// --- C0336: the text of a caption or a level ---------------------------------------------------

ServiceAnswer C0336(Context& c, const std::string& image, const std::string& sub) {
    // Both sub-functions show the caption; "LEVEL-X" adds the level with the outcome of its
    // prediction. The page is put together in html and reaches the record at the end, so a failure
    // on the way leaves displayText untouched.
    return Typed<acq::C0336Record>(image, [&](acq::C0336Record& r) -> Outcome {
        const std::string library = Trimmed(r.header.libraryCode);
        const std::string type = Trimmed(r.type);
        auto caption = CaptionOfType(c, library, r.documentNumber, type, r.link);
        if (!caption)
            return c.Fail("not-served", "no caption 85" + type + " " + std::to_string(r.link));
        auto record = requests::MakeRecord<acq::C0342Record>();
        FillCaption(*caption, *record);
        std::string html = "<html><body><h3>Caption " + EscapeHtml((*caption)[2].AsText()) + ", link " + std::to_string(r.link) +
                           "</h3><p>Frequency " + EscapeHtml(Trimmed(record->frequency)) + "</p><ul>";
        // The letter follows the caption's place and not the number of lines shown: captions at
        // places 0 and 2 appear as "a" and "c". The eight places run from "a" to "h".
        for (std::size_t i = 0; i < 8; ++i)
            if (!Trimmed(record->enumerationCaptions[i]).empty())
                html += "<li>" + std::string(1, static_cast<char>('a' + i)) + ": " +
                        EscapeHtml(Trimmed(record->enumerationCaptions[i])) +
                        (Trimmed(record->units[i].units).empty() ? "" : ", units " + EscapeHtml(Trimmed(record->units[i].units))) +
                        "</li>";
        html += "</ul>";
        if (!Trimmed(record->regularity).empty())
            html += "<p>Regularity " + EscapeHtml(Trimmed(record->regularity)) + "</p>";
        if (sub == "LEVEL-X") {
            // The exact copy is wanted here; a shared level is shown when copy 0 is asked for.
            auto level = FindLevel(c, library, r.documentNumber, type, r.link, r.copy);
            if (!level)
                return c.Fail("not-served", "no level " + type);
            const pred::PatternPrediction p = PredictLevel(c, *level);
            html += "<h3>Level 86" + EscapeHtml(type) + ", copy " + std::to_string(r.copy) + "</h3>";
            // A prediction that fails is shown as text on the page and the service still succeeds,
            // whereas C0324 and C0316 turn the same error into a failure. Reading the first issue
            // relies on a successful prediction holding at least one.
            if (!p.ok)
                html += "<p>" + EscapeHtml(p.error) + "</p>";
            else
                html += "<p>First issue " + EscapeHtml(p.issues.front().text) + ", " + ShownDate(p.issues.front().date) +
                        "; " + std::to_string(p.issues.size()) + " issues in its first year</p>";
        }
        r.displayText = html + "</body></html>";
        return {};
    });
}

// --- C0324 without a block, C0316: the predicted issues of a level -----------------------------

ServiceAnswer C0324(Context& c, const std::string& image, const std::string&) {
    // The record is unpacked once just to read its block length. A request with a block is handed
    // on with the image as it came, so the service that takes it over sees the original bytes.
    auto record = requests::MakeRecord<acq::C0324Record>();
    record->SetImage(image);
    record->Unpack();
    if (record->blockLength > 0)
        return {false, image, kPassOn, {}};  // the record editor's preview
    // The list is a preview: the issues are predicted afresh for each request and nothing is
    // stored. A copy without a level of its own gets the issues of the shared one.
    return Typed<acq::C0324Record>(image, [&](acq::C0324Record& r) -> Outcome {
        auto level =
            FindLevelOfCopy(c, Trimmed(r.header.libraryCode), r.documentNumber, Trimmed(r.type), r.link, r.copy);
        if (!level)
            return c.Fail("not-served", "no level " + Trimmed(r.type));
        const pred::PatternPrediction p = PredictLevel(c, *level);
        if (!p.ok)
            return c.Fail("not-served", p.error);
        // The lines cover the whole first year, and PageOut cuts out the part asked for, so a
        // later page repeats the prediction.
        std::vector<std::string> lines;
        for (const pred::PatternIssue& i : p.issues) lines.push_back(ListLine({{60, i.text}, {40, ShownDate(i.date)}}));
        PageOut(r, ListLine({{60, "Issue"}, {40, "Expected"}}), lines, 1);
        return {};
    });
}

ServiceAnswer C0316(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0316Record>(image, [&](acq::C0316Record& r) -> Outcome {
        // The level is named by entryLibrary and entryDocument, while the issues are added below
        // to documentNumber. There is no fallback to the shared level, so the copy has to be the
        // one the level is stored under.
        auto level = FindLevel(c, Trimmed(r.entryLibrary), r.entryDocument, Trimmed(r.type), r.link, r.copy);
        if (!level)
            return c.Fail("not-served", "no level " + Trimmed(r.type));
        // Predicted before the transaction opens, so a level that does not predict leaves nothing
        // to undo.
        const pred::PatternPrediction p = PredictLevel(c, *level);
        if (!p.ok)
            return c.Fail("not-served", p.error);
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // All issues or none: the first one that cannot be added rolls back those before it. Of
        // the enumeration, the first two levels are passed on.
        for (const pred::PatternIssue& i : p.issues)
            if (!AddExpectedIssue(c, r.documentNumber, i.date, i.text, {i.enumeration[0], i.enumeration[1]})) {
                // Kept before the rollback for the same reason as in C0338.
                const std::string error = c.db.LastError();
                c.db.Rollback();
                return c.Fail("not-served", error);
            }
        if (!c.db.Commit())
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// --- C0343, C0344: the records and templates of new entries ------------------------------------

ServiceAnswer C0343(Context&, const std::string& image, const std::string&) {
    // The answer is made from the request alone, without the database, and is the same for all
    // four sub-functions.
    return Typed<acq::C0343Record>(image, [&](acq::C0343Record& r) -> Outcome {
        // The demo keeps patterns with the administrative record only: one candidate.
        const std::string library = Trimmed(r.header.libraryCode);
        r.items.clear();
        AppendEntry(r.items, kPage, ListLine({{30, "Library"}, {70, "Record"}}));
        AppendEntry(r.items, kPage,
                    ListLine({{30, library}, {70, "Administrative record " + Digits(r.documentNumber, 9)}},
                             Column(library, 5) + Digits(r.documentNumber, 9)));
        // The heading and the one candidate. The heading counts here, other than in the lists made
        // by PageOut.
        r.itemCount = 2;
        // The position leaves out the heading: 1 is the candidate, whose library and document are
        // repeated in the fields below.
        r.selectPosition = 1;
        r.candidateLibrary = library;
        r.candidateDocument = r.documentNumber;
        return {};
    });
}

ServiceAnswer C0344(Context& c, const std::string& image, const std::string& sub) {
    // Three steps of choosing a template: "LIST" gives the one group, "FILE-LIST" the templates of
    // a kind, and anything else the text of a single template.
    return Typed<acq::C0344Record>(image, [&](acq::C0344Record& r) -> Outcome {
        r.items.clear();
        if (sub == "LIST") {
            AppendEntry(r.items, kPage, ListLine({{100, "Template group"}}));
            AppendEntry(r.items, kPage, ListLine({{100, "Standard patterns"}}, Column("STANDARD", 200)));
            r.itemCount = 2;
            return {};
        }
        if (sub == "FILE-LIST") {
            std::vector<SqlRow> rows;
            c.db.Query("SELECT code, name FROM ser_pattern_template WHERE kind = ? ORDER BY code", {Trimmed(r.kind)}, &rows);
            AppendEntry(r.items, kPage, ListLine({{20, "Code"}, {80, "Template"}}));
            for (const SqlRow& v : rows) {
                const std::string code = v[0].AsText(), name = v[1].AsText();
                // The name has no fixed width, so its length in bytes stands before it in four
                // digits: behind the five places of the code, "Monthly" is announced with a length
                // of 7.
                AppendEntry(r.items, kPage,
                            ListLine({{20, code}, {80, name}}, Column(code, 5) + Digits(static_cast<long>(name.size()), 4) + name));
            }
            // The heading line counts, hence one more than the templates found.
            r.itemCount = static_cast<long>(rows.size()) + 1;
            return {};
        }
        std::vector<SqlRow> rows;
        // The file number counts through the templates of every kind, ordered by kind and then
        // code. If the first kind has three templates, number 4 is the first one of the next kind.
        c.db.Query("SELECT name, body FROM ser_pattern_template ORDER BY kind, code", {}, &rows);
        // A number of 0 or less is read as 1. The limit is applied before the conversion, as a
        // negative value would turn into a huge index.
        const std::size_t at = static_cast<std::size_t>(std::max<long>(r.fileNumber, 1) - 1);
        if (at >= rows.size())
            return c.Fail("not-served", "no template " + std::to_string(r.fileNumber));
        // The page goes out in the field named reserved, with name and body escaped; the item
        // count of 0 says that there are no list entries.
        r.reserved = "<html><body><h3>" + EscapeHtml(rows[at][0].AsText()) + "</h3><p>" +
                     EscapeHtml(rows[at][1].AsText()) + "</p></body></html>";
        r.itemCount = 0;
        return {};
    });
}

// --- C0169 "DOC", C0322 ------------------------------------------------------------------------

ServiceAnswer C0169(Context& c, const std::string& image, const std::string& sub) {
    // Other kinds of text are not answered here: the image goes on unchanged.
    if (sub != "DOC")
        return {false, image, kPassOn, {}};
    return Typed<req::C0169Record>(image, [&](req::C0169Record& r) -> Outcome {
        // The text is made from the serial's own row, so a document that is no serial gets the
        // failure below.
        auto serial = c.db.QueryOne("SELECT issn, description FROM acq_serial WHERE doc = ?", {r.documentNumber});
        if (!serial)
            return c.Fail("item-not-found", std::to_string(r.documentNumber));
        r.text = "<html><body><h3>" + EscapeHtml((*serial)[1].AsText()) + "</h3><p>ISSN " +
                 EscapeHtml((*serial)[0].AsText()) + ", record " + Digits(r.documentNumber, 9) + "</p></body></html>";
        return {};
    });
}

// The kind of prediction a title has: a schedule, a pattern with its administrative
// record, or none.
ServiceAnswer C0322(Context& c, const std::string& image, const std::string&) {
    return FieldTyped<acq::C0322Record>(image, [&](acq::C0322Record& r) -> FieldOutcome {
        const std::string library = Trimmed(r.header.libraryCode);
        // The schedule is asked for first and wins when a title has both. It is found by document
        // alone, the captions by library and document. With neither, the code is cleared so that a
        // value sent with the request does not come back as an answer.
        if (c.db.QueryOne("SELECT 1 FROM ser_schedule WHERE doc = ?", {r.documentNumber}))
            r.code = "Z12";
        else if (c.db.QueryOne("SELECT 1 FROM ser_caption WHERE library = ? AND doc = ?", {library, r.documentNumber}))
            r.code = "ADM";
        else
            r.code.clear();
        return {};
    });
}

}  // namespace

// Ties each service name to its record length, its sub-functions and its handler. The
// sub-functions are the strings the handlers compare with, so a new one must be spelled alike here
// and there. C0319 and C0343 list several but treat them alike.
std::vector<ServiceRow> PatternServices() {
    return {
        {"C0319", {acq::C0319Record::kWireLength, {"", "SUBSC"}, &C0319}},
        {"C0329", {acq::C0329Record::kWireLength, {"", "SUBSC"}, &C0329}},
        {"C0342", {acq::C0342Record::kWireLength, {"GET", "REPLACE", "NEW", "DELETE", "TEMPLATE"}, &C0342}},
        {"C0338", {acq::C0338Record::kWireLength, {"GET", "REPLACE", "NEW", "MOVE", "DELETE", "TEMPLATE"}, &C0338}},
        {"C0336", {acq::C0336Record::kWireLength, {"PATTERN", "LEVEL-X"}, &C0336}},
        {"C0324", {acq::C0324Record::kWireLength, {""}, &C0324}},
        {"C0316", {acq::C0316Record::kWireLength, {""}, &C0316}},
        {"C0343", {acq::C0343Record::kWireLength, {"ALL", "CHK-ALL", "SUBSC", "CHK-SUBSC"}, &C0343}},
        {"C0344", {acq::C0344Record::kWireLength, {"LIST", "FILE-LIST", "FILE-HTML"}, &C0344}},
        {"C0169", {req::C0169Record::kWireLength, {"DOC"}, &C0169}},
        {"C0322", {acq::C0322Record::kWireLength, {""}, &C0322}},
    };
}

}  // namespace vorla::demo::service

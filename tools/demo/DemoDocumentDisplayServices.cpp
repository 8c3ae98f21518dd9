// The document display dialogs of the search forms' older road: one document's lines
// in a display format (C0141) and the brief list of a set of documents (C0154), both
// from the catalogue's table bib; and the auto-input conversion (C0168): a patron's
// card (barcode or additional ID) typed or scanned becomes the patron's id.
#include <string>
#include <vector>

#include "requests/DocumentServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;

namespace {

struct Document {
    long doc = 0, year = 0;
    std::string title, author, subject, publisher, place, language, isbn;
};

std::optional<Document> FindDocument(Context& c, long doc) {
    auto row = c.db.QueryOne(
        "SELECT doc, title, author, subject, year, publisher, place, language, isbn FROM bib WHERE doc = ?",
        {doc});
    if (!row)
        return std::nullopt;
    const SqlRow& r = *row;
    return Document{static_cast<long>(r[0].AsInteger()),
                    static_cast<long>(r[4].AsInteger()),
                    r[1].AsText(),
                    r[2].AsText(),
                    r[3].AsText(),
                    r[5].AsText(),
                    r[6].AsText(),
                    r[7].AsText(),
                    r[8].AsText()};
}

// C0141: the document's fields, label and content, in the display format asked for
// ("tab33": the list's column-format line first); the demo's other formats give the same
// fields as lines of one column.
ServiceAnswer FullDisplay(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0141Record>(image, [&](req::C0141Record& r) -> Outcome {
        constexpr std::size_t width = req::C0141Record::kLinesWidth;
        r.lines.clear();
        r.lineCount = 0;
        auto d = FindDocument(c, r.documentNumber);
        if (!d)
            return c.Fail("document-not-found", std::to_string(r.documentNumber));
        const bool tabular = req::IsTabularDisplayFormat(sub);
        if (tabular && AppendEntry(r.lines, width, ListLine({{25, "Field"}, {75, "Content"}})))
            ++r.lineCount;
        const std::pair<const char*, std::string> fields[] = {
            {"Title", d->title},
            {"Author", d->author},
            {"Subject", d->subject},
            {"Published", d->place + (d->place.empty() ? "" : ": ") + d->publisher},
            {"Year", d->year > 0 ? std::to_string(d->year) : std::string()},
            {"Language", d->language},
            {"ISBN", d->isbn},
            {"Record", std::to_string(d->doc)},
        };
        for (const auto& [label, value] : fields) {
            if (value.empty())
                continue;
            const std::string line = tabular ? ListLine({{25, label}, {75, value}})
                                             : ListLine({{100, std::string(label) + ": " + value}});
            if (!AppendEntry(r.lines, width, line))
                break;
            ++r.lineCount;
        }
        return {};
    });
}

// C0154: a page of the brief list of the documents sent, in their order (a document the
// catalogue does not hold is named as such), its key the document number; a page of
// lines comes with status 91 (more follow) or 92 (the last).
ServiceAnswer BriefList(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0154Record>(image, [&](req::C0154Record& r) -> Outcome {
        constexpr std::size_t width = req::C0154Record::kPageWidth;
        const long documents = std::clamp<long>(r.documentCount, 0, req::C0154Record::kDocumentPlaces);
        r.page.clear();
        AppendEntry(r.page, width, ListLine({{50, "Title"}, {35, "Author"}, {15, "Year"}}));
        long n = 0;
        const long wanted = std::min<long>(r.count, 50);
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < documents && n < wanted; ++i) {
            const long doc = r.documentNumbers[static_cast<std::size_t>(i)];
            auto d = FindDocument(c, doc);
            const std::string line =
                d ? ListLine(
                        {{50, d->title}, {35, d->author}, {15, d->year > 0 ? std::to_string(d->year) : ""}},
                        Digits(doc, 9))
                  : ListLine({{50, "Record " + std::to_string(doc) + " is not in the catalogue"},
                              {35, ""},
                              {15, ""}},
                             Digits(doc, 9));
            if (!AppendEntry(r.page, width, line))
                break;
            ++n;
        }
        r.count = n;
        r.total = documents;
        r.thirdNumber = 0;
        // A page of lines says whether more follow (91) or the list ends with it (92), as
        // the library server does; the first call, which asks for none, answers 0.
        if (r.firstPosition <= 0)
            return {};
        Outcome page;
        page.status = r.firstPosition - 1 + n < documents ? 91 : 92;
        page.statusText = "OK";
        return page;
    });
}

// C0168: a patron's barcode or additional ID becomes the patron's id; any other text has
// no value, so the field keeps it as typed.
ServiceAnswer AutoInput(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0168Record>(image, [&](req::C0168Record& r) -> Outcome {
        const std::string text = Upper(Trimmed(r.enteredText));
        r.value.clear();
        if (text.empty())
            return {};
        auto patron = c.db.QueryOne("SELECT id FROM patron WHERE barcode = ? AND id <> ?", {text, text});
        if (!patron)
            patron = c.db.QueryOne("SELECT patron FROM patron_identifier WHERE upper(key_data) = ?", {text});
        if (patron)
            r.value = (*patron)[0].AsText();
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> DocumentDisplayServices() {
    return {
        {"C0141", {req::C0141Record::kWireLength, {"*"}, &FullDisplay}},
        {"C0154", {req::C0154Record::kWireLength, {""}, &BriefList}},
        {"C0168", {req::C0168Record::kWireLength, {""}, &AutoInput}},
    };
}

}  // namespace vorla::demo::service

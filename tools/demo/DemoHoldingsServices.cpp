// The demo server's answers for the cataloguing client's Items tab and its
// navigation tree: the counts beside the item tree's entries (C0170) and the
// tree of records linked to a bibliographic record (C1506). An administrative
// record of DEMOA carries the number of the record whose items it holds, as
// the item look-ups of DemoCatalogServices.cpp do.
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;

constexpr const char* kDemoAdmLibrary = "DEMOA";

std::string Padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string Count(long long n) {
    return "(" + std::to_string(n) + ")";
}

// Text 1 the items, text 3 the current item's barcode, text 7 the digital objects.
ServiceAnswer C0170(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0170Record>(image, [&](cat::C0170Record& r) -> Outcome {
        auto items = c.db.QueryOne("SELECT COUNT(*) FROM item WHERE doc = ?", {r.documentNumber});
        if (!items || (*items)[0].AsInteger() == 0)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        for (std::string* count : r.Counts()) count->clear();
        r.count1 = Count((*items)[0].AsInteger());
        if (r.itemSequence != 0)
            if (auto item = c.db.QueryOne("SELECT barcode FROM item WHERE doc = ? AND seq = ?",
                                          {r.documentNumber, r.itemSequence}))
                r.count3 = (*item)[0].AsText();
        r.count7 = Count(0);
        return {};
    });
}

cat::TreeEntry Entry(long level, const std::string& key, const char* kind, const std::string& text, bool leaf,
                     long image) {
    cat::TreeEntry e;
    e.level = level;
    e.recordKey = key;
    e.linkKind = kind;
    e.text = text;
    e.firstFlag = leaf ? "Y" : "N";
    e.number = image;
    e.secondFlag = "N";
    return e;
}

// The record, its administrative record, the items and each item.
ServiceAnswer C1506(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C1506Record>(image, [&](cat::C1506Record& r) -> Outcome {
        auto bib = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {r.documentNumber});
        if (!bib)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> items;
        c.db.Query("SELECT seq, barcode FROM item WHERE doc = ? ORDER BY seq", {r.documentNumber}, &items);
        const std::string number = Digits(r.documentNumber, 9);
        std::vector<cat::TreeEntry> entries;
        entries.push_back(Entry(0, Padded(kDemoLibrary, 5) + number, "BIB", (*bib)[0].AsText(), false, 1));
        if (!items.empty()) {
            const std::string adm = Padded(kDemoAdmLibrary, 5) + number;
            entries.push_back(Entry(1, adm, "ADM", std::string(kDemoAdmLibrary) + " " + number, false, 4));
            entries.push_back(Entry(2, adm, "ITEMS", "Items " + Count(static_cast<long long>(items.size())), false, 5));
            for (const SqlRow& item : items)
                if (entries.size() < cat::C1506Record::kEntryPlaces)
                    entries.push_back(Entry(3, adm + Digits(item[0].AsInteger(), 6), "Z30", item[1].AsText(), true, 6));
        }
        r.currentEntry = 1;
        r.entryCount = static_cast<long>(entries.size());
        for (std::size_t i = 0; i < r.entries.size(); ++i)
            r.entries[i] = i < entries.size() ? entries[i] : cat::TreeEntry();
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> HoldingsServices() {
    return {
        {"C0170", {cat::C0170Record::kWireLength, {""}, &C0170}},
        {"C1506", {cat::C1506Record::kWireLength, {""}, &C1506}},
    };
}

}  // namespace vorla::demo::service

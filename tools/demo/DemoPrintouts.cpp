// The printouts the demo server composes: plain-text print files in the served folder's
// "print" folder, numbered by the printout table (areas/printouts.sql) so that no two
// printouts share a name and a file already served is never written over; printouts
// older than the server keeps them are removed as new ones are made.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

// A text line that begins with '#' would read as a print-section header at the client
// (a header line chooses how the section is printed): such a line is moved in by one
// blank, so text from the tables only ever prints as text. Control characters but the
// line break become blanks.
std::string PlainPrintText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        std::string shown;
        for (char ch : line) {
            const auto u = static_cast<unsigned char>(ch);
            shown += (u < 0x20 || u == 0x7f) ? ' ' : ch;
        }
        if (!shown.empty() && shown.front() == '#')
            shown.insert(shown.begin(), ' ');
        text += shown;
        text += '\n';
    }
    return text;
}

// The printouts that name no patron: those of acquisitions, serials and cataloguing. Any
// other kind may, and is read as one that does.
bool NamesNoPatron(const std::string& kind) {
    static const char* const kKinds[] = {
        "order-deletion", "order", "order-letter", "cancellation-letter", "claim-letter", "order-information",
        "budget", "budget-transactions", "edi-error", "arrival-slip", "bulk-arrival", "record", "records",
        "marking", "invoice", "completed-volumes", "subscription-copy", "item-labels", "station-report",
        "item-slip"};
    return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

}  // namespace

std::string& PrintoutRefused() {
    thread_local std::string why;
    return why;
}

void ExplainRefusedPrintout(ServiceAnswer& answer) {
    std::string why;
    why.swap(PrintoutRefused());
    if (why.empty() || answer.record.size() < static_cast<std::size_t>(requests::kHeaderLength))
        return;
    requests::ServiceRecordHeader header;
    requests::UnpackLayout(header, answer.record.data());
    if (header.returnStatus == kStatusOk)
        return;
    header.errorText = why;
    requests::PackLayout(header, answer.record.data());
    answer.statusText = "PRINTOUT REFUSED";
}

std::optional<std::string> StoreServedPrint(Context& c, const std::string& kind, const std::string& subject,
                                            const std::string& extension, const std::string& text,
                                            bool plainName) {
    // Without a served folder the client could fetch nothing: no file is named.
    if (ServedFileFolder().empty())
        return std::string();
    // A desk prints one printout at a time; more than it could print, or than the folder
    // may hold, are not made (the request says so).
    if (!PrintoutAllowed(c.user)) {
        PrintoutRefused() = c.db.ReplyText("printouts-too-fast");
        return std::nullopt;
    }
    if (!FolderRoomFor(text.size())) {
        PrintoutRefused() = c.db.ReplyText("files-full");
        return std::nullopt;
    }
    if (!c.db.Query("INSERT INTO printout(kind, subject, made_date, made_time, made_by, names_patron) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {kind, subject, c.today, c.hour, c.user, NamesNoPatron(kind) ? "N" : "Y"}))
        return std::nullopt;
    auto row = c.db.QueryOne("SELECT last_insert_rowid()", {});
    if (!row)
        return std::nullopt;
    // Printouts older than the server keeps them go as new ones come, at most once a minute.
    static std::atomic<long long> lastPruned{0};
    const long long minute =
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (lastPruned.exchange(minute) != minute)
        PrunePrintouts(c.db, c.today);
    // The kind and extension are the server's own words; the name carries nothing from a
    // request. A random part of its own keeps it from being guessed, and from meeting a
    // name an earlier database left. A client that takes only a plain file name fetches
    // the printout from the served folder's top, where it is written once, as it is made.
    const std::string number = std::to_string((*row)[0].AsInteger());
    std::string name;
    bool made = false;
    for (int attempt = 0; attempt < 3 && !made; ++attempt) {
        name = kind + "-" + number + "-" + RandomHex(8) + "." + extension;
        made = ServeNewFileNow(plainName ? name : "print/" + name, text);
    }
    if (!made || !c.db.Query("UPDATE printout SET name = ? WHERE id = ?", {name, (*row)[0].AsInteger()}))
        return std::nullopt;
    FolderWritten(text.size());
    if (plainName)
        return name;
    if (!c.db.Query(
            "INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, print_id, text) "
            "VALUES ('print', ?, 'P', ?, ?, 0, ?)",
            {name, c.today, c.hour, text}))
        return std::nullopt;
    return "print/" + name;
}

std::optional<std::string> StorePrintout(Context& c, const std::string& kind, const std::string& subject,
                                         const std::vector<std::string>& lines, bool plainName) {
    return StoreServedPrint(c, kind, subject, "txt", PlainPrintText(lines), plainName);
}

std::optional<std::string> StoreRenewalSlip(Context& c, const std::string& subject, const std::string& patron,
                                            const std::string& renewed, const std::string& due) {
    return StorePrintout(c, "renewal", subject,
                         {"DEMO - Renewal", "", "Patron: " + patron, "Item: " + renewed, "Due: " + due});
}

std::string BorrowingRequestPatron(Context& c, long number) {
    auto who = c.db.QueryOne(
        "SELECT r.patron_id, COALESCE(p.name, '') FROM ill_request r LEFT JOIN patron p ON "
        "p.id = r.patron_id WHERE r.number = ? AND r.kind = 'BOR'",
        {number});
    return who ? Trimmed((*who)[0].AsText() + " " + (*who)[1].AsText()) : std::string();
}

std::optional<LabelItem> FindLabelItem(Context& c, long doc, long seq) {
    // The desk's items first, then the items the acquisitions forms keep, then serial issues.
    auto row = c.db.QueryOne(
        "SELECT barcode, sublibrary, title FROM item WHERE doc = ? AND seq = ? "
        "UNION ALL SELECT barcode, sublibrary, '' FROM item_form WHERE doc = ? AND seq = ? "
        "UNION ALL SELECT barcode, sublibrary, description FROM ser_issue WHERE doc = ? AND item = ? LIMIT 1",
        {doc, seq, doc, seq, doc, seq});
    if (!row)
        return std::nullopt;
    LabelItem item{doc, seq, (*row)[0].AsText(), (*row)[1].AsText(), (*row)[2].AsText()};
    if (item.title.empty()) {
        auto titled = c.db.QueryOne("SELECT title FROM item WHERE doc = ? AND title <> '' LIMIT 1", {doc});
        item.title = titled ? (*titled)[0].AsText() : StoredRecordTitle(c.db, doc);
    }
    return item;
}

std::optional<LabelItem> FindLabelItem(Context& c, const std::string& barcode) {
    auto row = c.db.QueryOne(
        "SELECT doc, seq FROM item WHERE barcode = ? UNION ALL SELECT doc, seq FROM item_form WHERE barcode "
        "= ? "
        "UNION ALL SELECT doc, item FROM ser_issue WHERE barcode = ? AND barcode <> '' LIMIT 1",
        {barcode, barcode, barcode});
    if (!row)
        return std::nullopt;
    return FindLabelItem(c, static_cast<long>((*row)[0].AsInteger()),
                         static_cast<long>((*row)[1].AsInteger()));
}

std::optional<std::string> StoreItemLabels(Context& c, const std::vector<LabelItem>& items) {
    // One label a block: the sub-library, the title cut to the label's width (at the start
    // of a character), the barcode, which is also the demo's call number; a blank line
    // between labels.
    constexpr std::size_t kLabelWidth = 40;
    std::vector<std::string> lines;
    for (const LabelItem& item : items) {
        auto name = c.db.QueryOne("SELECT name FROM sublibrary WHERE code = ?", {item.subLibrary});
        if (!lines.empty())
            lines.push_back("");
        lines.push_back(name ? (*name)[0].AsText() : item.subLibrary);
        std::size_t cut = std::min(item.title.size(), kLabelWidth);
        while (cut > 0 && cut < item.title.size() &&
               (static_cast<unsigned char>(item.title[cut]) & 0xC0) == 0x80)
            --cut;
        lines.push_back(item.title.substr(0, cut));
        lines.push_back(item.barcode);
    }
    return StorePrintout(c, "item-labels", items.empty() ? std::string() : items.front().barcode, lines,
                         true);
}

}  // namespace vorla::demo::service

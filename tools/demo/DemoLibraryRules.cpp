// Loan periods from the server table the administration client edits, and a patron's
// blocks derived from the patron's records at each check (areas/library_rules.sql holds
// the library's settings and texts they use).
#include "tools/demo/DemoLibraryRules.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "pelvo/requests/PatronRecords.h"
#include "requests/PatronRecordServices.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace pel = vorla::pelvo;
namespace req = vorla::requests;

namespace {

// A stored record body (the record after its header, as the client packed it) read back.
template <class R>
void ReadBody(R& r, const std::string& body) {
    std::string image(static_cast<std::size_t>(req::kHeaderLength), ' ');
    image += body;
    image.resize(static_cast<std::size_t>(R::kWireLength), ' ');
    r.SetImage(image);
    r.Unpack();
}

std::string Setting(DemoDatabase& db, const std::string& name) {
    auto row = db.QueryOne("SELECT value FROM setup WHERE name = ?", {name});
    return row && !row->empty() ? (*row)[0].AsText() : std::string();
}

bool IsDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string CodeText(DemoDatabase& db, const char* table, const std::string& code) {
    auto row = db.QueryOne("SELECT text FROM code_table WHERE name = ? AND code = ?", {table, code});
    return row && !row->empty() ? (*row)[0].AsText() : std::string();
}

void AddDelinquencies(DemoDatabase& db, const std::array<req::Delinquency, 3>& delinquencies, const char* codes,
                      std::vector<PatronBlock>& blocks) {
    for (const req::Delinquency& d : delinquencies) {
        if (d.code <= 0)
            continue;
        char code[8];
        std::snprintf(code, sizeof code, "%02ld", d.code % 100);
        std::string text = Trimmed(d.note);
        if (text.empty())
            text = CodeText(db, codes, code);
        if (text.empty())
            text = db.ReplyText("block-delinquency") + " " + code;
        blocks.push_back({code, text, true});
    }
}

}  // namespace

// The table's lines below its header ("!" lines): the item status, then the loan days.
std::vector<std::pair<std::string, int>> LoanPolicy(DemoDatabase& db) {
    std::vector<std::pair<std::string, int>> policy;
    auto table = db.QueryOne(
        "SELECT text FROM server_table WHERE library = ? AND directory = 'tab' AND name = 'tab_loan_policy'",
        {std::string(kDemoLibrary)});
    if (!table || table->empty())
        return policy;
    std::istringstream lines((*table)[0].AsText());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '!')
            continue;
        std::istringstream fields(line);
        std::string status, days;
        fields >> status >> days;
        if (!IsDigits(status) || !IsDigits(days) || days.size() > 4)
            continue;
        const int n = std::atoi(days.c_str());
        if (n <= 0)
            continue;
        bool seen = false;
        for (const auto& p : policy)
            seen = seen || p.first == status;
        if (!seen)  // the first line of a status rules it
            policy.emplace_back(status, n);
    }
    return policy;
}

std::optional<int> LoanDays(DemoDatabase& db, const std::string& itemStatus) {
    for (const auto& [status, days] : LoanPolicy(db))
        if (status == itemStatus)
            return days;
    return std::nullopt;
}

const PatronBlock* PatronStanding::Stopping() const {
    for (const PatronBlock& b : blocks)
        if (!b.staffMayOverride)
            return &b;
    return nullptr;
}

bool PatronStanding::HasOverridable() const {
    for (const PatronBlock& b : blocks)
        if (b.staffMayOverride)
            return true;
    return false;
}

std::optional<PatronStanding> DerivePatronStanding(DemoDatabase& db, const std::string& patron,
                                                   const std::string& subLibrary, long today) {
    auto row = db.QueryOne("SELECT balance FROM patron WHERE id = ?", {patron});
    if (!row)
        return std::nullopt;
    PatronStanding s;
    std::vector<PatronBlock> overridable;

    auto local = db.QueryOne(
        "SELECT status, expiry, COALESCE(body, '') FROM patron_local WHERE patron = ?1 "
        "ORDER BY sublibrary = ?2 DESC, registered, sublibrary LIMIT 1",
        {patron, subLibrary});
    if (local) {
        const std::string status = (*local)[0].AsText();
        const long expiry = static_cast<long>((*local)[1].AsInteger());
        const std::string body = (*local)[2].AsText();
        if (expiry > 0 && expiry < today)
            s.blocks.push_back({"EXP", db.ReplyText("block-expired"), false});
        const std::string barred = " " + Setting(db, "PATRON-STATUS-BARRED") + " ";
        const bool isBarred = !status.empty() && barred.find(" " + status + " ") != std::string::npos;
        if (isBarred) {
            const std::string text = CodeText(db, "BOR-STATUS", status);
            s.blocks.push_back({status, db.ReplyText("block-status") + ": " + (text.empty() ? status : text), false});
        }
        // A record never saved has the library's defaults of its status.
        bool loans = !isBarred, holds = !isBarred;
        if (!body.empty()) {
            pel::C0439Record r;
            ReadBody(r, body);
            loans = r.loanPermission != "N";
            holds = r.holdsPermission != "N";
            AddDelinquencies(db, r.delinquencies, "BOR-DELINQ", overridable);
        }
        if (!loans)
            s.blocks.push_back({"LOAN", db.ReplyText("block-no-loans"), false});
        if (!holds) {
            s.holdsAllowed = false;
            s.holdsRefusal = db.ReplyText("block-no-holds");
        }
    }
    if (auto global = db.QueryOne("SELECT body FROM patron_global WHERE patron = ?", {patron})) {
        req::C0121Record g;
        ReadBody(g, (*global)[0].AsText());
        std::vector<PatronBlock> first;
        AddDelinquencies(db, g.delinquencies, "USER-DELINQ", first);
        overridable.insert(overridable.begin(), first.begin(), first.end());
    }
    const double owed = (*row)[0].AsReal();
    const std::string limit = Setting(db, "FINE-LIMIT");
    if (IsDigits(limit) && owed * 100.0 > std::atof(limit.c_str()) + 0.5)
        overridable.push_back({"02", db.ReplyText("block-fines"), true});
    s.blocks.insert(s.blocks.end(), overridable.begin(), overridable.end());
    return s;
}

bool KeepPatronStanding(DemoDatabase& db, const std::string& patron, long today) {
    const auto s = DerivePatronStanding(db, patron, {}, today);
    if (!s)
        return false;
    const PatronBlock* shown = s->Stopping();
    if (shown == nullptr && s->HasOverridable())
        shown = &s->blocks.front();
    return db.Query(
        "UPDATE patron SET may_borrow = ?, block_code = ?, block_text = ? WHERE id = ? AND "
        "(may_borrow <> ?1 OR block_code <> ?2 OR block_text <> ?3)",
        {std::string(s->MayBorrow() ? "Y" : "N"), shown != nullptr ? shown->code : std::string(),
         shown != nullptr ? shown->text : std::string(), patron});
}

}  // namespace vorla::demo::service

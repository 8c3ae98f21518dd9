// The demo server's answers for general invoices (C0511, C0512, C0529, C0536, C0537,
// C0538), their lines (C0513, the line lists C0518, the budget years C0524 and the
// budget transactions of a line, C0533 INVOICE) and the claims of an order (C0162,
// C0163). Tables and samples are in areas/invoices.sql; every change is one transaction.
// Amounts are whole hundredths throughout.
#include <algorithm>

#include "tools/demo/DemoFormAnswers.h"
#include "tools/demo/DemoServiceKit.h"

#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/ClaimRequests.h"
#include "murek/requests/InvoiceRequests.h"

namespace vorla::demo::service {

namespace {

namespace acq = vorla::murek;

// Lines in a page when the client names no count, and the step by which LineList finds the page of
// the selected line.
constexpr long kLinePage = 20;

// Goes through the text once, character by character, so the ampersand of a replacement just
// written is not itself replaced again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// A stored record's body under the request's header.
template <class R>
bool LoadStored(R& r, const std::string& body) {
    // Packing comes first so that the image holds the header of the present request. The stored
    // body then takes the place of everything behind it, and Unpack spreads the result over the
    // fields. Body fields set before the call are lost, and the body must come from Stored() of
    // the same record type.
    r.Pack();
    const std::size_t header = static_cast<std::size_t>(requests::kHeaderLength);
    r.SetImage(r.Image().substr(0, header) + body);
    r.Unpack();
    return true;
}

// The body of a record as it is stored.
template <class R>
std::string Stored(R& r) {
    // The header is cut off because it belongs to one request, with its staff user. LoadStored
    // puts the header of the reading request back in front.
    r.Pack();
    return r.Image().substr(static_cast<std::size_t>(requests::kHeaderLength));
}

// Asks acq_invoice, which has a row for each invoice. A row in acq_invoice_record may still be
// missing, so that table can't answer this question.
bool InvoiceExists(Context& c, const std::string& vendor, const std::string& number) {
    return c.db.QueryOne("SELECT 1 FROM acq_invoice WHERE vendor = ? AND number = ?", {vendor, number}).has_value();
}

// The general invoice as stored, or a fresh one for an invoice made by the invoice bar.
bool GeneralInvoice(Context& c, const std::string& vendor, const std::string& number, acq::C0511Record& r) {
    // The stored image wins if there is one. Otherwise the record is built from the acq_invoice
    // row and defaults, but not saved. False means that neither table knows the invoice, and r is
    // then left as it came.
    auto row = c.db.QueryOne("SELECT image FROM acq_invoice_record WHERE vendor = ? AND number = ?", {vendor, number});
    if (row)
        return LoadStored(r, (*row)[0].AsText());
    auto head = c.db.QueryOne("SELECT status, approval_department FROM acq_invoice WHERE vendor = ? AND number = ?",
                              {vendor, number});
    if (!head)
        return false;
    r.Clear();
    auto currency = c.db.QueryOne("SELECT currency FROM acq_vendor_terms WHERE code = ?", {vendor});
    r.vendorCode = vendor;
    r.invoiceNumber = number;
    r.invoiceType = "R";
    r.invoiceStatus = (*head)[0].AsText();
    r.currency = currency ? (*currency)[0].AsText() : "EUR";
    // A rate of one, so that amounts convert to themselves until a rate is entered.
    r.rate = vorla::Rate::FromMillionths(vorla::Rate::kPerUnit);
    r.debitCredit = "D";
    r.vatPerLine = "N";
    r.includesVat = "N";
    r.approvalDepartment = (*head)[1].AsText();
    r.invoiceDate = c.today;
    r.receiptDate = c.today;
    return true;
}

// hundredths x millionths / 1,000,000, halves away from zero.
long long Converted(long long hundredths, long long millionths) {
    // The product of two 64-bit numbers may not fit in 64 bits, so it is kept in 128. Rounding
    // works on the magnitude because integer division cuts toward zero: 12345 at 1,100,000
    // millionths is 13579.5 and becomes 13580, and -12345 becomes -13580.
    const __int128 product = static_cast<__int128>(hundredths) * millionths;
    const __int128 magnitude = product < 0 ? -product : product;
    const long long rounded = static_cast<long long>((magnitude + 500'000) / 1'000'000);
    return product < 0 ? -rounded : rounded;
}

// The server's own figures of a general invoice: the total from its parts when none was
// given, the amount in local currency.
void Compute(acq::C0511Record& r) {
    // A total of zero stands for "not given". Net 10000, shipping 500 and discount 1000 make 9500.
    // A total that was entered stays as it is, even if its parts add up to something else.
    if (r.totalAmount.IsZero())
        r.totalAmount = r.netAmount + r.shippingAmount + r.overheadAmount + r.insuranceAmount - r.discountAmount;
    // A rate of zero counts as one; otherwise an invoice without a rate would have a local total
    // of zero.
    const long long rate = r.rate.Millionths() > 0 ? r.rate.Millionths() : vorla::Rate::kPerUnit;
    r.localTotal = vorla::Money::FromHundredths(Converted(r.totalAmount.Hundredths(), rate));
    r.totalVat = r.vatAmount;
}

// The signed sum of an invoice's lines: a debit adds, a credit takes away.
long long LinesTotal(Context& c, const std::string& vendor, const std::string& number, long& count) {
    // COALESCE turns the empty sum of an invoice without lines into 0. A debit line of 5000 and a
    // credit line of 1200 give 3800 and a count of 2. The stored totals carry no direction of
    // their own, so the sign column has to be used.
    auto row = c.db.QueryOne("SELECT COALESCE(SUM(CASE WHEN sign = 'D' THEN total ELSE -total END), 0), COUNT(*) "
                             "FROM acq_invoice_line WHERE vendor = ? AND number = ?",
                             {vendor, number});
    count = row ? static_cast<long>((*row)[1].AsInteger()) : 0;
    return row ? (*row)[0].AsInteger() : 0;
}

// --- General invoice --------------------------------------------------------------------------------

ServiceAnswer Invoice(Context& c, const std::string& image, const std::string& sub) {
    // DELETE and GET answer and leave early. The other three share the checks and Compute, then
    // CORRECT returns the figures unsaved while NEW and REPLACE store them.
    return TypedAt<acq::C0511Record>(image, [&](acq::C0511Record& r) -> Answer {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        if (sub == "DELETE") {
            return {InTransaction(c, [&]() -> Outcome {
                bool done = c.db.Query("DELETE FROM acq_invoice WHERE vendor = ? AND number = ?", {vendor, number});
                // Changes() speaks of the last statement, so it must be read before the deletes
                // below. Those may well touch no rows, for instance when the invoice has no lines,
                // and that is no error.
                if (done && c.db.Changes() == 0)
                    return c.Fail("no-invoice", number);
                for (const char* table : {"acq_invoice_record", "acq_invoice_line"})
                    done = done && c.db.Query(std::string("DELETE FROM ") + table + " WHERE vendor = ? AND number = ?",
                                              {vendor, number});
                // Only what the invoice's lines have spent goes. The orders' own encumbrances have
                // an empty vendor and don't match.
                done = done && c.db.Query("DELETE FROM acq_encumbrance WHERE vendor = ? AND invoice = ?",
                                          {vendor, number});
                return done ? Outcome{} : c.Fail("not-served", c.db.LastError());
            })};
        }
        if (sub == "GET") {
            if (!GeneralInvoice(c, vendor, number, r))
                return {c.Fail("no-invoice", number)};
            return {};
        }
        if (!InvoiceExists(c, vendor, number) && sub != "NEW")
            return {c.Fail("no-invoice", number)};
        if (r.rate.Millionths() < 0)
            return FieldError(c, "invoice-ratio", 22);
        // The trimmed and upper-cased keys go back into the record before it is packed, so that
        // the stored image names the same invoice as the columns it is found by.
        r.vendorCode = vendor;
        r.invoiceNumber = number;
        Compute(r);
        if (sub == "CORRECT")
            return {};
        // NEW and REPLACE store the whole record: a repeat stores the same.
        return {InTransaction(c, [&]() -> Outcome {
            // REPLACE skips the insert. For NEW, an invoice that is already there keeps its row
            // and its created_by, and the update below gives it the new status and department.
            bool done = sub != "NEW" || c.db.Query("INSERT OR IGNORE INTO acq_invoice(vendor, number, status, "
                                                   "approval_department, created_by) VALUES (?, ?, ?, ?, ?)",
                                                   {vendor, number, Trimmed(r.invoiceStatus), Trimmed(r.approvalDepartment),
                                                    Upper(r.header.staffUser)});
            done = done && c.db.Query("UPDATE acq_invoice SET status = ?, approval_department = ? "
                                      "WHERE vendor = ? AND number = ?",
                                      {Trimmed(r.invoiceStatus), Trimmed(r.approvalDepartment), vendor, number});
            // REPLACE may meet an invoice that has no record row yet, as GeneralInvoice allows, so
            // a plain UPDATE could store nothing.
            done = done && c.db.Query("INSERT OR REPLACE INTO acq_invoice_record(vendor, number, image) VALUES (?, ?, ?)",
                                      {vendor, number, Stored(r)});
            return done ? Outcome{} : c.Fail("not-served", c.db.LastError());
        })};
    });
}

ServiceAnswer Totals(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0537Record>(image, [&](acq::C0537Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        auto invoice = requests::MakeRecord<acq::C0511Record>();
        // An unknown invoice is no failure here: the answer is zero totals and no lines. Balance,
        // which works out the same figures, refuses it instead.
        if (!GeneralInvoice(c, vendor, number, *invoice)) {
            r.invoiceTotal = r.linesTotal = vorla::Money{};
            r.lineCount = 0;
            return {};
        }
        long count = 0;
        const long long lines = LinesTotal(c, vendor, number, count);
        r.invoiceTotal = invoice->totalAmount;
        // Any value other than C is answered as a debit, so an empty field reads as D.
        r.invoiceSign = invoice->debitCredit == "C" ? "C" : "D";
        // The reply carries amount and direction apart: a sum of -3800 goes out as 3800 with sign
        // C, and a sum of zero counts as D.
        r.linesTotal = vorla::Money::FromHundredths(lines < 0 ? -lines : lines);
        r.linesSign = lines < 0 ? "C" : "D";
        r.lineCount = count;
        return {};
    });
}

ServiceAnswer Balance(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0512Record>(image, [&](acq::C0512Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        auto invoice = requests::MakeRecord<acq::C0511Record>();
        if (!GeneralInvoice(c, vendor, number, *invoice))
            return c.Fail("no-invoice", number);
        long count = 0;
        // The signed sum is split into an amount and a D or C, as in Totals. The two figures are
        // only reported; a difference between them is left to the client.
        const long long lines = LinesTotal(c, vendor, number, count);
        r.firstTotal = invoice->totalAmount;
        r.firstSign = invoice->debitCredit == "C" ? "C" : "D";
        r.secondTotal = vorla::Money::FromHundredths(lines < 0 ? -lines : lines);
        r.secondSign = lines < 0 ? "C" : "D";
        return {};
    });
}

ServiceAnswer NewNumber(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0529Record>(image, [&](acq::C0529Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), from = Trimmed(r.invoiceNumber);
        const std::string to = Upper(Trimmed(r.newInvoiceNumber));
        if (to.empty())
            return c.Fail("invoice-number-empty");
        if (!InvoiceExists(c, vendor, from))
            return c.Fail("no-invoice", from);
        // This also refuses a new number equal to the present one, since that invoice is found
        // too.
        if (InvoiceExists(c, vendor, to))
            return c.Fail("invoice-exists", to);
        return InTransaction(c, [&]() -> Outcome {
            auto invoice = requests::MakeRecord<acq::C0511Record>();
            // Must be read before the update, while the invoice can still be found under its old
            // number.
            const bool stored = GeneralInvoice(c, vendor, from, *invoice);
            invoice->invoiceNumber = to;
            bool done = c.db.Query("UPDATE acq_invoice SET number = ? WHERE vendor = ? AND number = ?", {to, vendor, from});
            // The number is also inside the stored image, so changing the column would not be
            // enough. The old record is removed and written anew with the new number packed in. An
            // invoice that had no record gets one here, from the defaults of GeneralInvoice.
            done = done && c.db.Query("DELETE FROM acq_invoice_record WHERE vendor = ? AND number = ?", {vendor, from});
            done = done && (!stored || c.db.Query("INSERT INTO acq_invoice_record(vendor, number, image) VALUES (?, ?, ?)",
                                                  {vendor, to, Stored(*invoice)}));
            done = done && c.db.Query("UPDATE acq_invoice_line SET number = ? WHERE vendor = ? AND number = ?",
                                      {to, vendor, from});
            // Spending is found by vendor and invoice number. Left under the old number, it would
            // stay behind when the renamed invoice is deleted.
            done = done && c.db.Query("UPDATE acq_encumbrance SET invoice = ? WHERE vendor = ? AND invoice = ?",
                                      {to, vendor, from});
            return done ? Outcome{} : c.Fail("not-served", c.db.LastError());
        });
    });
}

ServiceAnswer VendorHtml(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0536Record>(image, [&](acq::C0536Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode));
        auto row = c.db.QueryOne("SELECT name, note FROM acq_vendor WHERE code = ?", {vendor});
        if (!row)
            return c.Fail("no-vendor", vendor);
        // Name, note and code are plain text, so each passes through Escaped before it is set
        // between the tags; a less-than sign in a note would otherwise be read as markup.
        r.html = "<html><body><h3>" + Escaped((*row)[0].AsText()) + " (" + Escaped(vendor) + ")</h3><p>" +
                 Escaped((*row)[1].AsText()) + "</p></body></html>";
        return {};
    });
}

ServiceAnswer InvoicePrint(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0538Record>(image, [&](acq::C0538Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        // Emptied first, so that a reply that fails further down doesn't name a printout.
        r.printoutFile.clear();
        if (!InvoiceExists(c, vendor, number))
            return c.Fail("no-invoice", number);
        // The invoice with its lines: each line's order, units and total.
        auto head = c.db.QueryOne(
            "SELECT i.status, v.name FROM acq_invoice i LEFT JOIN acq_vendor v "
            "ON v.code = i.vendor WHERE i.vendor = ? AND i.number = ?",
            {vendor, number});
        std::vector<std::string> lines = {
            "DEMO - Invoice " + number,
            "Vendor: " + (head ? (*head)[1].AsText() : std::string()) + " (" + vendor + ")",
            "Status: " + (head ? (*head)[0].AsText() : std::string()), "Date: " + ShownDate(c.today), ""};
        std::vector<SqlRow> rows;
        // The left join keeps lines that belong to no order, or whose order is gone; an inner join
        // would drop them from the printout and from the sum.
        c.db.Query(
            "SELECT l.line, o.order_number, l.units, l.total FROM acq_invoice_line l LEFT JOIN acq_order o "
            "ON o.doc = l.doc AND o.seq = l.seq WHERE l.vendor = ? AND l.number = ? ORDER BY l.line",
            {vendor, number}, &rows);
        long long sum = 0;
        for (const SqlRow& row : rows) {
            sum += row[3].AsInteger();
            lines.push_back(Column(row[0].AsText(), 5) + Column(row[1].AsText(), 16) +
                            Column(row[2].AsText(), 6) +
                            vorla::Money::FromHundredths(row[3].AsInteger()).Format());
        }
        lines.push_back("");
        lines.push_back("Total: " + vorla::Money::FromHundredths(sum).Format());
        const auto printed = StorePrintout(c, "invoice", vendor + " " + number, lines);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.printoutFile = *printed;
        return {};
    });
}

// --- Invoice lines -----------------------------------------------------------------------------------

bool HasEncumbrances(Context& c, long doc, long seq) {
    // An empty vendor marks what the order itself encumbers. Rows with a vendor are written by
    // SpendLine for an invoice line and must not count here.
    return c.db.QueryOne("SELECT 1 FROM acq_encumbrance WHERE doc = ? AND seq = ? AND vendor = ''", {doc, seq})
        .has_value();
}

// What an invoice line spends: its local amount (a credit line gives back), spread over
// the budgets its order encumbers in the order's shares, exactly (the last budget takes
// what rounding leaves). A repeat replaces the line's budget lines: never twice. False
// when the order encumbers nothing; runs inside the caller's transaction.
bool SpendLine(Context& c, const std::string& vendor, const std::string& number, long line, long doc, long seq,
               long long amount, bool& done) {
    // Gives two results: the return value says whether the order encumbers anything, and done says
    // whether the database took the writes. Callers need both, because false with done true is no
    // database failure. Sorting by budget keeps it the same on each run which budget is last and
    // takes the remainder.
    std::vector<SqlRow> shares;
    c.db.Query("SELECT budget, SUM(hundredths) FROM acq_encumbrance WHERE doc = ? AND seq = ? AND vendor = '' "
               "GROUP BY budget ORDER BY budget",
               {doc, seq}, &shares);
    long long whole = 0;
    // The sum is the divisor below, so a sum of zero or less must leave before the loop.
    for (const SqlRow& s : shares) whole += s[1].AsInteger();
    done = true;
    if (shares.empty() || whole <= 0)
        return false;
    // The line's earlier spending goes first, so storing a line again, or asking for its budgets
    // again, doesn't add to it. The order's own rows have an empty vendor and stay as the basis of
    // the shares.
    done = c.db.Query("DELETE FROM acq_encumbrance WHERE vendor = ? AND invoice = ? AND line = ?", {vendor, number, line});
    long long given = 0;
    for (std::size_t i = 0; i < shares.size() && done; ++i) {
        // Each part is cut toward zero and the last budget gets what is left. An amount of 1000
        // over three equal shares gives 333, 333 and 334, and a credit of -1000 gives -333, -333
        // and -334, so the parts add up to the amount. The product is taken in 128 bits so that it
        // can't overflow.
        const long long part = i + 1 == shares.size()
                                   ? amount - given
                                   : static_cast<long long>(static_cast<__int128>(amount) * shares[i][1].AsInteger() /
                                                            whole);
        given += part;
        // Read anew in each round, because the insert below raises the highest key. The cast makes
        // the comparison one of numbers rather than of text.
        auto key = c.db.QueryOne("SELECT COALESCE(MAX(CAST(entry_key AS INTEGER)), 0) + 1 FROM acq_encumbrance", {});
        done = c.db.Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, hundredths) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          {Digits(key ? (*key)[0].AsInteger() : 1, 15), doc, seq, vendor, number, line,
                           shares[i][0].AsText(), part});
    }
    return true;
}

// The amounts of a line are kept apart from their direction, so a credit line of 5000 becomes
// -5000 here and gives money back to the budgets.
long long SpentAmount(const acq::C0513Record& r) {
    return r.debit == "C" ? -r.localAmount.Hundredths() : r.localAmount.Hundredths();
}

// What the server fills in a line: the total from the net, the local amount, the order's
// text and, for a new line, the units still open.
void CompleteLine(Context& c, acq::C0513Record& r, const acq::C0511Record* invoice) {
    // A null invoice means that the line is to make its own invoice, which has no rate, currency
    // or VAT setting yet. As in Compute, a total of zero counts as not given, and here it takes
    // the net amount.
    if (r.totalAmount.IsZero())
        r.totalAmount = r.netAmount;
    const long long rate = invoice != nullptr && invoice->rate.Millionths() > 0 ? invoice->rate.Millionths()
                                                                                : vorla::Rate::kPerUnit;
    r.localAmount = vorla::Money::FromHundredths(Converted(r.totalAmount.Hundredths(), rate));
    r.totalVat = r.vatAmount;
    // VAT can be edited on the line when its invoice keeps VAT per line, or while there is no
    // invoice to say otherwise.
    r.vatEditable = invoice == nullptr || invoice->vatPerLine == "Y" ? "Y" : "N";
    if (invoice != nullptr) {
        // The currency of an existing invoice overrides whatever the line was sent with.
        r.currency = invoice->currency;
    } else {
        // A line that makes its invoice is in the invoice's currency.
        if (Trimmed(r.invoiceCurrency).empty())
            r.invoiceCurrency = "EUR";
        r.currency = r.invoiceCurrency;
    }
    // Document number 0 is a line without an order, which has neither text nor open units to look
    // up.
    if (r.documentNumber != 0) {
        auto order = c.db.QueryOne("SELECT description FROM acq_order WHERE doc = ? AND seq = ?",
                                   {r.documentNumber, r.orderSequence});
        r.bibInfo = order ? (*order)[0].AsText() : std::string();
        // Units are proposed only for a line not yet stored that names none itself. With 10
        // ordered and 4 arrived the proposal is 6; if more arrived than were ordered, it is 0.
        if (r.lineSequence == 0 && r.units == 0) {
            auto units = c.db.QueryOne("SELECT u.ordered - COALESCE((SELECT SUM(a.units) FROM acq_arrival a WHERE "
                                       "a.doc = u.doc AND a.seq = u.seq), 0) FROM acq_order_units u WHERE u.doc = ? "
                                       "AND u.seq = ?",
                                       {r.documentNumber, r.orderSequence});
            r.units = units && (*units)[0].AsInteger() > 0 ? static_cast<long>((*units)[0].AsInteger()) : 0;
        }
    }
}

ServiceAnswer InvoiceLine(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<acq::C0513Record>(image, [&](acq::C0513Record& r) -> Answer {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        // Y asks that the line make its general invoice as well. It is kept apart because the
        // field itself is set to N when the line is stored.
        const bool newGeneral = r.flag == "Y";
        // The fields of the reply start from fixed values, so nothing the client sent in them
        // comes back as if it were a finding of the server.
        r.alertText.clear();
        r.conflictingObject = "N";
        r.budgetMissing = "N";
        r.budgetBalanced = "Y";
        r.createBudget = "N";
        if (sub == "GET") {
            auto row = c.db.QueryOne("SELECT image FROM acq_invoice_line WHERE vendor = ? AND number = ? AND line = ?",
                                     {vendor, number, r.lineSequence});
            if (!row)
                return {c.Fail("no-invoice-line", std::to_string(r.lineSequence))};
            LoadStored(r, (*row)[0].AsText());
            return {};
        }
        if (sub == "DELETE") {
            return {InTransaction(c, [&]() -> Outcome {
                if (!c.db.Query("DELETE FROM acq_invoice_line WHERE vendor = ? AND number = ? AND line = ?",
                                {vendor, number, r.lineSequence}))
                    return c.Fail("not-served", c.db.LastError());
                // Read before the second delete, whose own count would replace it. A line without
                // an order has no spending, so that delete may find nothing.
                if (c.db.Changes() == 0)
                    return c.Fail("no-invoice-line", std::to_string(r.lineSequence));
                if (!c.db.Query("DELETE FROM acq_encumbrance WHERE vendor = ? AND invoice = ? AND line = ?",
                                {vendor, number, r.lineSequence}))
                    return c.Fail("not-served", c.db.LastError());
                return {};
            })};
        }
        auto general = requests::MakeRecord<acq::C0511Record>();
        acq::C0511Record& invoice = *general;
        const bool exists = GeneralInvoice(c, vendor, number, invoice);
        // A line needs either an existing invoice or the request to make one. The check below
        // refuses the opposite case, a NEW line that would make an invoice already there.
        if (!exists && !newGeneral)
            return {c.Fail("no-invoice", number)};
        if (exists && newGeneral && sub == "NEW")
            return FieldError(c, "invoice-exists", 2);
        r.vendorCode = vendor;
        r.invoiceNumber = number;
        // Runs before CORRECT returns, so CORRECT shows the same figures that NEW and REPLACE
        // would store.
        CompleteLine(c, r, exists ? &invoice : nullptr);
        if (sub == "CORRECT")
            return {};
        // Direction is told by the debit field alone. A negative net would turn it round a second
        // time in LinesTotal and SpentAmount.
        if (r.netAmount.IsNegative())
            return FieldError(c, "invoice-line-amount", 7);
        if (r.documentNumber != 0 &&
            !c.db.QueryOne("SELECT 1 FROM acq_order WHERE doc = ? AND seq = ?", {r.documentNumber, r.orderSequence}))
            return {c.Fail("no-order", std::to_string(r.documentNumber))};
        const bool confirmed = r.confirmed == "Y";
        const bool isNew = sub == "NEW";
        // An order invoiced before on another line draws the alert once.
        if (!confirmed && r.documentNumber != 0) {
            // A line being replaced must not draw the alert about itself, so it is left out. A new
            // line has no number yet and uses 0, which matches no line numbered here, since
            // numbers start at 1.
            auto other = c.db.QueryOne("SELECT number FROM acq_invoice_line WHERE doc = ? AND seq = ? AND "
                                       "NOT (vendor = ? AND number = ? AND line = ?) LIMIT 1",
                                       {r.documentNumber, r.orderSequence, vendor, number, isNew ? 0L : r.lineSequence});
            if (other)
                r.alertText = c.db.ReplyText("invoice-line-again") + " " + (*other)[0].AsText();
        }
        if (r.documentNumber != 0) {
            // Set before the decision to store, so that a reply that still waits for confirmation
            // tells about the budgets too.
            const bool encumbered = HasEncumbrances(c, r.documentNumber, r.orderSequence);
            r.budgetMissing = encumbered ? "N" : "Y";
            r.createBudget = encumbered ? "Y" : "N";
        }
        // REPLACE stores only confirmed; NEW stores unless it has an alert to confirm.
        if ((!isNew && !confirmed) || (isNew && !confirmed && !r.alertText.empty()))
            return {};
        Outcome o = InTransaction(c, [&]() -> Outcome {
            if (isNew) {
                if (newGeneral) {
                    if (!c.db.Query("INSERT INTO acq_invoice(vendor, number, status, approval_department, created_by) "
                                    "VALUES (?, ?, ?, ?, ?)",
                                    {vendor, number, Trimmed(r.invoiceStatus), Trimmed(r.approvalDepartment),
                                     Upper(r.header.staffUser)}))
                        return c.Fail("not-served", c.db.LastError());
                    // The row inserted above must be there first: GeneralInvoice finds it and
                    // fills in the defaults. The fields that came with the line are then set over
                    // them, and the result is stored as the invoice's record.
                    GeneralInvoice(c, vendor, number, invoice);
                    invoice.invoiceType = Trimmed(r.invoiceType);
                    invoice.currency = Trimmed(r.invoiceCurrency);
                    invoice.invoiceDate = r.invoiceDate;
                    invoice.receiptDate = r.receivingDate;
                    invoice.shippingDate = r.shippingDate;
                    invoice.debitCredit = r.debit == "C" ? "C" : "D";
                    if (!c.db.Query("INSERT INTO acq_invoice_record(vendor, number, image) VALUES (?, ?, ?)",
                                    {vendor, number, Stored(invoice)}))
                        return c.Fail("not-served", c.db.LastError());
                }
                // Numbers count up within one invoice. A gap left by a deleted line isn't filled,
                // but if the last line is deleted its number is given out again: after 1, 2, 3
                // without 3 comes 3.
                auto row = c.db.QueryOne("SELECT COALESCE(MAX(line), 0) + 1 FROM acq_invoice_line WHERE vendor = ? "
                                         "AND number = ?",
                                         {vendor, number});
                r.lineSequence = row ? static_cast<long>((*row)[0].AsInteger()) : 1;
            }
            // Both must be reset before Stored() packs the record below. Otherwise a later GET
            // would bring back confirmed Y, and the next REPLACE would be stored without asking.
            r.flag = "N";
            r.confirmed = "N";
            // The line is kept twice: as columns, for the sums, the lists and the search by order,
            // and as an image, from which GET and LineBudgets rebuild the record. Both are written
            // in one statement so that they agree.
            if (!c.db.Query("INSERT OR REPLACE INTO acq_invoice_line(vendor, number, line, doc, seq, sign, net, total, "
                            "units, image) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {vendor, number, r.lineSequence, r.documentNumber, r.orderSequence,
                             std::string(r.debit == "C" ? "C" : "D"), r.netAmount.Hundredths(),
                             r.totalAmount.Hundredths(), r.units, Stored(r)}))
                return c.Fail("not-served", c.db.LastError());
            // The line pays from its order's budgets as it is stored.
            if (r.documentNumber != 0) {
                bool spent = true;
                // An order that encumbers nothing doesn't stop the line: it is stored, and
                // budgetMissing stays Y. Only a failed write, told by spent, ends in an error.
                if (SpendLine(c, vendor, number, r.lineSequence, r.documentNumber, r.orderSequence, SpentAmount(r),
                              spent))
                    r.createBudget = "N";
                if (!spent)
                    return c.Fail("not-served", c.db.LastError());
            }
            return {};
        });
        return {o};
    });
}

ServiceAnswer LineList(Context& c, const std::string& image, const std::string& sub) {
    return Typed<acq::C0518Record>(image, [&](acq::C0518Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        std::vector<SqlRow> rows;
        if (sub == "ORDER") {
            const std::string sort = Trimmed(r.sortType);
            // The client's text only picks one of two fixed clauses and never enters the SQL
            // itself. Any value other than INV-1-A puts the highest invoice number first; lines
            // run upward in both cases.
            const std::string order = sort == "INV-1-A" ? "number, line" : "number DESC, line";
            c.db.Query("SELECT vendor, number, line, doc, seq, sign, net, total, units FROM acq_invoice_line "
                       "WHERE doc = ? AND seq = ? ORDER BY " + order,
                       {r.documentNumber, r.orderSequence}, &rows);
        } else {
            c.db.Query("SELECT vendor, number, line, doc, seq, sign, net, total, units FROM acq_invoice_line "
                       "WHERE vendor = ? AND number = ? ORDER BY line",
                       {vendor, number}, &rows);
        }
        // Positions count from 1, and 0 means an empty list. If the asked line isn't found, the
        // first one stays selected. The list of an order can span vendors, so the invoice number
        // is compared too, and the vendor if one was given.
        long selected = rows.empty() ? 0 : 1;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i][2].AsInteger() == r.lineSequence && Trimmed(rows[i][1].AsText()) == number &&
                (vendor.empty() || rows[i][0].AsText() == vendor))
                selected = static_cast<long>(i) + 1;
        long first = r.firstPosition > 0 ? r.firstPosition : ((selected - 1) / kLinePage) * kLinePage + 1;
        if (first < 1)
            first = 1;
        r.page.clear();
        AppendEntry(r.page, 50000,
                    ListLine({{20, "Invoice"}, {10, "Line"}, {20, "Order"}, {20, "Net"}, {20, "Total"}, {10, "Units"}}));
        // The client may ask for up to 50 lines; zero or less means the usual page.
        const long wanted = r.count > 0 ? std::min<long>(r.count, 50) : kLinePage;
        long n = 0;
        for (long i = first - 1; i < static_cast<long>(rows.size()) && n < wanted; ++i) {
            const SqlRow& row = rows[static_cast<std::size_t>(i)];
            // The key holds vendor, invoice, line, document and sequence in that order, at fixed
            // widths, because a line in the list of an order can't be told by its number alone.
            const std::string key = Column(row[0].AsText(), 20) + Column(row[1].AsText(), 15) +
                                    Digits(row[2].AsInteger(), 5) + Digits(row[3].AsInteger(), 9) +
                                    Digits(row[4].AsInteger(), 5);
            // Amounts are stored without direction, so credit lines get their minus only here, for
            // display.
            const std::string sign = row[5].AsText() == "C" ? "-" : "";
            // A full page ends the loop before n is raised, so the count in the reply covers just
            // the lines that went in.
            if (!AppendEntry(r.page, 50000,
                             ListLine({{20, row[1].AsText()},
                                       {10, std::to_string(row[2].AsInteger())},
                                       {20, row[3].AsInteger() != 0 ? std::to_string(row[3].AsInteger()) : ""},
                                       {20, sign + vorla::Money::FromHundredths(row[6].AsInteger()).Format(), 'R'},
                                       {20, sign + vorla::Money::FromHundredths(row[7].AsInteger()).Format(), 'R'},
                                       {10, std::to_string(row[8].AsInteger()), 'R'}},
                                      key)))
                break;
            ++n;
        }
        // The position and count really used go back, not those asked for. The heading isn't
        // counted, and total is the length of the whole list, so the client can ask for the next
        // page from first + n.
        r.firstPosition = first;
        r.count = n;
        r.total = static_cast<long>(rows.size());
        r.selectedPosition = selected;
        return {};
    });
}

// The years of an order's encumbrances: the demo budgets are all of the current year.
ServiceAnswer BudgetYears(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0524Record>(image, [&](acq::C0524Record& r) -> Outcome {
        r.years.fill(0);
        // Dates are numbers of year, month and day, so dividing by 10000 leaves the year. The
        // other places stay 0, and an order that encumbers nothing answers with zeros only.
        if (HasEncumbrances(c, r.documentNumber, r.orderSequence))
            r.years[0] = c.today / 10000;
        return {};
    });
}

// The budget transactions of an invoice line: its total spread over the order's budgets
// in the order's shares, exactly (the last budget takes what rounding leaves).
ServiceAnswer LineBudgets(Context& c, const std::string& image, const std::string& sub) {
    if (sub != "INVOICE") {
        ServiceAnswer pass;
        pass.statusText = kPassOn;
        return pass;
    }
    return TypedAt<acq::C0533Record>(image, [&](acq::C0533Record& r) -> Answer {
        const std::string vendor = Upper(Trimmed(r.vendorCode)), number = Trimmed(r.invoiceNumber);
        // Works from the line as it is stored, not from the amounts in the request, so the line
        // has to be stored before its budgets can be asked for.
        auto line = c.db.QueryOne("SELECT doc, seq, image FROM acq_invoice_line WHERE vendor = ? AND number = ? AND "
                                  "line = ?",
                                  {vendor, number, r.lineSequence});
        if (!line)
            return {c.Fail("no-invoice-line", std::to_string(r.lineSequence))};
        const long doc = static_cast<long>((*line)[0].AsInteger()), seq = static_cast<long>((*line)[1].AsInteger());
        auto stored = requests::MakeRecord<acq::C0513Record>();
        LoadStored(*stored, (*line)[2].AsText());
        const long long amount = SpentAmount(*stored);
        r.errorCount = 0;
        r.errorLines.clear();
        bool encumbered = true;
        Outcome o = InTransaction(c, [&]() -> Outcome {
            bool done = true;
            // Writes the spending again rather than only reading it. Since SpendLine replaces the
            // line's rows, asking repeatedly leaves the same result.
            encumbered = SpendLine(c, vendor, number, r.lineSequence, doc, seq, amount, done);
            return done ? Outcome{} : c.Fail("not-served", c.db.LastError());
        });
        // Missing encumbrances are no database failure, so the transaction ends normally and the
        // case is reported afterwards. The count is 2 because the heading is an entry as well as
        // the message.
        if (o.status == 0 && !encumbered) {
            r.errorCount = 2;
            AppendEntry(r.errorLines, 10000, ListLine({{100, "Error"}}));
            AppendEntry(r.errorLines, 10000, ListLine({{100, c.db.ReplyText("no-order-encumbrance")}}));
            o = c.Fail("no-order-encumbrance");
            o.status = 20;
        }
        return {o};
    });
}

// --- Claims ------------------------------------------------------------------------------------------

ServiceAnswer ClaimList(Context& c, const std::string& image, const std::string&) {
    return Typed<acq::C0162Record>(image, [&](acq::C0162Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT 1 FROM acq_order WHERE doc = ? AND seq = ?", {r.documentNumber, r.orderSequence}))
            return c.Fail("no-order", std::to_string(r.documentNumber));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT claim, claim_date, claim_text, reply_date FROM acq_claim WHERE doc = ? AND seq = ? "
                   "ORDER BY claim DESC",
                   {r.documentNumber, r.orderSequence}, &rows);
        r.entries.clear();
        AppendEntry(r.entries, 50000, ListLine({{20, "Claimed"}, {60, "Claim"}, {20, "Reply"}}));
        // The heading counts as an entry here, unlike in LineList: an order without claims answers
        // 1. The limit of kMaxEntries therefore includes it.
        long n = 1;
        for (const SqlRow& row : rows) {
            // Document, order sequence and claim number at fixed widths; together they are what
            // Claim needs to find the entry again.
            const std::string key = Digits(r.documentNumber, 9) + Digits(r.orderSequence, 5) +
                                    Digits(row[0].AsInteger(), 5);
            if (n >= static_cast<long>(acq::C0162Request::kMaxEntries) ||
                !AppendEntry(r.entries, 50000,
                             ListLine({{20, ShownDate(static_cast<long>(row[1].AsInteger()))},
                                       {60, row[2].AsText()},
                                       {20, row[3].AsInteger() != 0 ? ShownDate(static_cast<long>(row[3].AsInteger()))
                                                                    : std::string()}},
                                      key)))
                break;
            ++n;
        }
        r.entryCount = n;
        return {};
    });
}

// Returns 0 when the order has no units row, and callers take 0 as no date.
long ExpectedDate(Context& c, long doc, long seq) {
    auto row = c.db.QueryOne("SELECT expected FROM acq_order_units WHERE doc = ? AND seq = ?", {doc, seq});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

ServiceAnswer Claim(Context& c, const std::string& image, const std::string& sub) {
    return TypedAt<acq::C0163Record>(image, [&](acq::C0163Record& r) -> Answer {
        const long doc = r.documentNumber, seq = r.orderSequence;
        if (!c.db.QueryOne("SELECT 1 FROM acq_order WHERE doc = ? AND seq = ?", {doc, seq}))
            return {c.Fail("no-order", std::to_string(doc))};
        r.printoutFile.clear();
        if (sub == "GET") {
            // Filled in before the claim is looked for, so that a request with claim number 0, for
            // a claim not made yet, still gets the order's date and succeeds.
            r.currentExpectedDate = ExpectedDate(c, doc, seq);
            if (r.claimSequence == 0)
                return {};
            auto row = c.db.QueryOne("SELECT claim_date, claim_text, reply_date, reply_text, expected, format "
                                     "FROM acq_claim WHERE doc = ? AND seq = ? AND claim = ?",
                                     {doc, seq, r.claimSequence});
            if (!row)
                return {c.Fail("no-claim", std::to_string(r.claimSequence))};
            r.claimDate = static_cast<long>((*row)[0].AsInteger());
            r.claimText = (*row)[1].AsText();
            r.replyDate = static_cast<long>((*row)[2].AsInteger());
            r.replyText = (*row)[3].AsText();
            r.newExpectedDate = static_cast<long>((*row)[4].AsInteger());
            r.letterFormat = (*row)[5].AsText();
            return {};
        }
        if (sub == "DELETE") {
            return {InTransaction(c, [&]() -> Outcome {
                if (!c.db.Query("DELETE FROM acq_claim WHERE doc = ? AND seq = ? AND claim = ?",
                                {doc, seq, r.claimSequence}))
                    return c.Fail("not-served", c.db.LastError());
                if (c.db.Changes() == 0)
                    return c.Fail("no-claim", std::to_string(r.claimSequence));
                return {};
            })};
        }
        // GET and DELETE have returned by now, so these checks hold for NEW and REPLACE alone.
        // They come before the transaction, so a refused claim writes nothing.
        if (r.claimDate <= 0)
            return FieldError(c, "claim-date", 0);
        if (Trimmed(r.letterFormat).empty())
            return FieldError(c, "claim-format", 4);
        Outcome o = InTransaction(c, [&]() -> Outcome {
            // Claims are numbered from 1 within each order. REPLACE keeps the number it was sent.
            if (sub == "NEW") {
                auto row = c.db.QueryOne("SELECT COALESCE(MAX(claim), 0) + 1 FROM acq_claim WHERE doc = ? AND seq = ?",
                                         {doc, seq});
                r.claimSequence = row ? static_cast<long>((*row)[0].AsInteger()) : 1;
            }
            if (!c.db.Query("INSERT OR REPLACE INTO acq_claim(doc, seq, claim, claim_date, claim_text, reply_date, "
                            "reply_text, expected, format) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {doc, seq, r.claimSequence, r.claimDate, Trimmed(r.claimText), r.replyDate,
                             Trimmed(r.replyText), r.newExpectedDate, Trimmed(r.letterFormat)}))
                return c.Fail("not-served", c.db.LastError());
            if (r.updateExpected == "N" && r.newExpectedDate > 0 &&
                !c.db.Query("UPDATE acq_order_units SET expected = ? WHERE doc = ? AND seq = ?",
                            {r.newExpectedDate, doc, seq}))
                return c.Fail("not-served", c.db.LastError());
            // A claim sent as a letter: the letter to the vendor, composed from the order.
            if (Upper(Trimmed(r.sendLetter)) == "Y") {
                auto order = c.db.QueryOne(
                    "SELECT o.order_number, o.description, o.vendor, v.name FROM acq_order o "
                    "LEFT JOIN acq_vendor v ON v.code = o.vendor WHERE o.doc = ? AND o.seq = ?",
                    {doc, seq});
                const std::string number = order ? (*order)[0].AsText() : std::to_string(doc);
                std::vector<std::string> lines = {
                    "DEMO - Claim " + std::to_string(r.claimSequence) + " for order " + number,
                    "Date: " + ShownDate(r.claimDate),
                    "",
                    order ? "To: " + (*order)[3].AsText() + " (" + (*order)[2].AsText() + ")" : std::string(),
                    "",
                    order ? (*order)[1].AsText() : std::string(),
                    "",
                    Trimmed(r.claimText)};
                // Read here rather than before the transaction, so the letter shows the date as
                // the statements above left it. An order without a date gets no such line.
                if (const long expected = ExpectedDate(c, doc, seq); expected > 0)
                    lines.push_back("Expected since: " + ShownDate(expected));
                // The letter is stored as part of the same transaction as the claim, and if it
                // can't be stored the whole request answers with a failure.
                const auto printed = StorePrintout(c, "claim-letter", number, lines);
                if (!printed)
                    return c.Fail("not-served", c.db.LastError());
                r.printoutFile = *printed;
            }
            return {};
        });
        // Read again after the transaction, so the reply shows what the table now holds, whether
        // or not the claim was stored.
        r.currentExpectedDate = ExpectedDate(c, doc, seq);
        return {o};
    });
}

}  // namespace

// Each row joins a request name to the length of its record, the sub-requests it takes and its
// handler. An empty text stands for a request that has no sub-request; the handlers of those rows
// leave that parameter unnamed.
std::vector<ServiceRow> InvoiceServices() {
    return {
        {"C0511", {acq::C0511Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE", "CORRECT"}, &Invoice}},
        {"C0512", {acq::C0512Record::kWireLength, {""}, &Balance}},
        {"C0529", {acq::C0529Record::kWireLength, {""}, &NewNumber}},
        {"C0536", {acq::C0536Record::kWireLength, {"HTML"}, &VendorHtml}},
        {"C0537", {acq::C0537Record::kWireLength, {""}, &Totals}},
        {"C0538", {acq::C0538Record::kWireLength, {"PRINT"}, &InvoicePrint}},
        {"C0513", {acq::C0513Record::kWireLength, {"GET", "NEW", "REPLACE", "CORRECT", "DELETE"}, &InvoiceLine}},
        {"C0518", {acq::C0518Record::kWireLength, {"INVOICE", "ORDER"}, &LineList}},
        {"C0524", {acq::C0524Record::kWireLength, {""}, &BudgetYears}},
        {"C0533", {acq::C0533Record::kWireLength, {"INVOICE"}, &LineBudgets}},
        {"C0162", {acq::C0162Record::kWireLength, {""}, &ClaimList}},
        {"C0163", {acq::C0163Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &Claim}},
    };
}

}  // namespace vorla::demo::service

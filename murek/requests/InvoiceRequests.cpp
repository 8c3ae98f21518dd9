/*
 * Runs the general invoice calls against the server, each through a record held by its request
 * object. Every call first measures its keys against the widths declared in the record's Fields()
 * and returns a refusal before the record is filled or sent. Calls that pass fill the record in a
 * lambda given to Run or RunOperation, the latter working from a kOperations table. Replies that
 * are kept are copied into members, so the accessors go on answering while the record is reused.
 */
#include "murek/requests/InvoiceRequests.h"

#include <cctype>

namespace vorla::murek {

namespace {

// Accepts exactly one letter in either case: "Y" and "y" are true, while "", "N" and "YES" are
// false. The cast matters because toupper is undefined for a negative char, which a non-ASCII byte
// can be.
bool IsYes(const std::string& flag) {
    return !flag.empty() && std::toupper(static_cast<unsigned char>(flag[0])) == 'Y' && flag.size() == 1;
}

// Joins an unsigned wire amount and its sign letter into one value: 120.00 with "D" becomes
// -120.00. "C", an empty sign or a lower-case "d" leaves the amount as it came.
vorla::Money Signed(vorla::Money amount, const std::string& sign) {
    return !sign.empty() && sign[0] == 'D' ? -amount : amount;
}

}  // namespace

// C0510 ---------------------------------------------------------------------

const std::array<C0510Request::Row, 2> C0510Request::kOperations{{
    {kCheck, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0510Request::KeepInvoice},
    {kVendorNote, "VENDOR-N", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0510Request::KeepNote},
}};

C0510Request::C0510Request() = default;

void C0510Request::KeepInvoice() {
    note_ = record_->vendorNote;
    existed_ = IsYes(record_->existed);
    frozen_ = record_->frozen == "Y";
    denied_ = record_->denied == "Y";
    statusCharacter_ = record_->statusCharacter;
}

// Replaces the note and leaves the flags and status character alone, so after a vendor note call
// they still speak for the last invoice check that was kept.
void C0510Request::KeepNote() {
    note_ = record_->vendorNote;
}

RequestResult& C0510Request::Call(RequestResult& out, const std::string& library, const std::string& vendor,
                                  const std::string& invoice, int create, const std::string& approvalDepartment,
                                  int operation) {
    // The list order decides which name is reported when several values are too long: with a
    // 21-character vendor and a 16-character invoice it is the vendor code. A vendor note call
    // passes an empty invoice and department, which fit.
    if (auto misfit =
            FirstTooLong({{vendor, WidthOf(&C0510Record::vendorCode), "vendor code"},
                          {invoice, WidthOf(&C0510Record::invoiceNumber), "invoice number"},
                          {approvalDepartment, WidthOf(&C0510Record::approvalDepartment), "approval department"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->vendorCode = vendor;
        // A vendor note fills in the vendor code alone; the other fields stay blank because both
        // rows use Send::Blank.
        if (operation == kCheck) {
            record_->invoiceNumber = invoice;
            record_->create = YesNo(create != 0);
            record_->approvalDepartment = approvalDepartment;
        }
    });
}

// C0511 ---------------------------------------------------------------------

const std::array<C0511Request::Row, 5> C0511Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kDelete, "DELETE", Send::AsLeft},
    {kCorrect, "CORRECT", Send::AsLeft},
}};

C0511Request::C0511Request() = default;

RequestResult& C0511Request::Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                                     const std::string& invoice, int operation, const C0511Record* own) {
    if (auto misfit = FirstTooLong({{vendor, WidthOf(&C0511Record::vendorCode), "vendor code"},
                                    {invoice, WidthOf(&C0511Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    const bool store = operation == kNew || operation == kReplace || operation == kCorrect;
    if (store) {
        // The currency is not an argument, so the key check above cannot see it; it is measured in
        // whichever record will be stored. With a width of 3, "EUR" passes and "EURO" is refused.
        const C0511Record& sent = own != nullptr ? *own : *record_;
        if (sent.currency.size() > static_cast<std::size_t>(WidthOf(&C0511Record::currency)))
            return RefuseMisfit(out, "currency");
    }
    // A caller's own record is passed on just for NEW, REPLACE and CORRECT; GET and DELETE work on
    // the shared record even if one was supplied.
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->vendorCode = vendor;
            record_->invoiceNumber = invoice;
        },
        store ? own : nullptr);
}

// C0529 ---------------------------------------------------------------------

C0529Request::C0529Request() = default;

RequestResult& C0529Request::Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                                     const std::string& invoice, const std::string& newInvoice) {
    if (auto misfit = FirstTooLong({{vendor, WidthOf(&C0529Record::vendorCode), "vendor code"},
                                    {invoice, WidthOf(&C0529Record::invoiceNumber), "invoice number"},
                                    {newInvoice, WidthOf(&C0529Record::newInvoiceNumber), "new invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return Run(out, {.library = library}, [&] {
        record_->vendorCode = vendor;
        record_->invoiceNumber = invoice;
        record_->newInvoiceNumber = newInvoice;
    });
}

// C0536 ---------------------------------------------------------------------

C0536Request::C0536Request() = default;

RequestResult& C0536Request::Html(RequestResult& out, const std::string& library, const std::string& vendor) {
    if (vendor.size() > static_cast<std::size_t>(WidthOf(&C0536Record::vendorCode)))
        return RefuseMisfit(out, "vendor code");
    return Run(
        out, {.subFunction = "HTML", .library = library}, [&] { record_->vendorCode = vendor; },
        [&] { html_ = record_->html; });
}

// C0537 ---------------------------------------------------------------------

C0537Request::C0537Request() = default;

RequestResult& C0537Request::Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                                     const std::string& invoice) {
    if (auto misfit = FirstTooLong({{vendor, WidthOf(&C0537Record::vendorCode), "vendor code"},
                                    {invoice, WidthOf(&C0537Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return Run(
        out, {.library = library},
        [&] {
            record_->vendorCode = vendor;
            record_->invoiceNumber = invoice;
        },
        [&] {
            // Each total has its own sign letter, so equal wire amounts can differ: 50.00 "C" and
            // 50.00 "D" give 50.00 and -50.00.
            invoiceTotal_ = Signed(record_->invoiceTotal, record_->invoiceSign);
            linesTotal_ = Signed(record_->linesTotal, record_->linesSign);
            lineCountText_ = std::to_string(record_->lineCount);
        });
}

// C0538 ---------------------------------------------------------------------

const std::array<C0538Request::Row, 1> C0538Request::kOperations{{
    {kPrint, "PRINT", Send::AsLeft},
}};

C0538Request::C0538Request() = default;

RequestResult& C0538Request::Execute(RequestResult& out, const std::string& library, const std::string& vendor,
                                     const std::string& invoice, int type, const PrintoutParams& params) {
    if (auto misfit = FirstTooLong({{vendor, WidthOf(&C0538Record::vendorCode), "vendor code"},
                                    {invoice, WidthOf(&C0538Record::invoiceNumber), "invoice number"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, type, library, [&] {
        // PRINT sends the record as left, so set-up number and devices are applied anew on every
        // call; otherwise those of an earlier printout would go out again.
        ApplyPrintout(params, record_->printNumber, record_->printDevices);
        record_->vendorCode = vendor;
        record_->invoiceNumber = invoice;
    });
}

}  // namespace vorla::murek

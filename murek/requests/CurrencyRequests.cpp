/*
 * Fetches the currency list for a date and runs the six maintenance operations on currencies and
 * rates. The list call copies its results out of the record on success, while the maintenance call
 * checks its inputs first and then picks its operation from a table by type.
 */
#include "murek/requests/CurrencyRequests.h"

namespace vorla::murek {

// C0118 ---------------------------------------------------------------------

C0118Request::C0118Request() = default;

RequestResult& C0118Request::Execute(RequestResult& out, const std::string& library, long date) {
    return Run(
        out, {.library = library}, [&] { record_->date = date; },
        [&] {
            // Copies: the next call, failed or not, overwrites the record.
            entries_.Take(*record_, kEntries);
            // Taken from the reply, so RateDate() can differ from the date asked for.
            rateDate_ = record_->date;
        });
}

// C0119 ---------------------------------------------------------------------

const std::array<C0119Request::Row, 6> C0119Request::kOperations{{
    {kAddC, "ADD-C", Send::Blank},
    {kModifyC, "MODIFY-C", Send::Blank},
    {kDeleteC, "DELETE-C", Send::Blank},
    {kAddR, "ADD-R", Send::Blank},
    {kModifyR, "MODIFY-R", Send::Blank},
    {kDeleteR, "DELETE-R", Send::Blank},
}};

C0119Request::C0119Request() = default;

RequestResult& C0119Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& currencyCode, const std::string& currencyText, long date,
                                     vorla::Rate rate, long units, int type) {
    // The width is 3, so "EUR" passes and "EURO" is refused before the record is filled.
    if (currencyCode.size() > static_cast<std::size_t>(WidthOf(&C0119Record::currencyCode)))
        return RefuseMisfit(out, "currency code");
    // Zero has to pass, since the rate operations and DeleteC send 0 units.
    if (units < 0)
        return RefuseMisfit(out, "units");
    // A negative rate or one of a million or more would not travel as itself.
    if (!rate.InWireRange())
        return RefuseMisfit(out, "exchange rate");
    return RunOperation(out, kOperations, type, library, [&] {
        record_->currencyCode = currencyCode;
        record_->currencyText = currencyText;
        record_->units = units;
        record_->rateDate = date;
        record_->rate = rate;
    });
}

}  // namespace vorla::murek

#pragma once
// Records of a patron's cash account: the transaction list with the account's
// totals, the subtotals, one transaction's detail, payments, waivers and notes,
// one transaction as a record, and the three printouts.
//
// What all of them share is kept here in one place:
//  - a signed amount travels as its absolute value in a money field and a
//    letter beside it, "C" for 0 or more and "D" below 0; a reply's "D" (in
//    either case) makes the amount negative, and fines are always negative;
//  - a transaction key is exact: fifteen characters, else the field goes out
//    as zeros, so the requests refuse any other key before sending;
//  - every call starts from the blank record, except those that send the
//    record as the dialog wrote it.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"

namespace vorla::pelvo {

using requests::Exact;

inline constexpr int kCashKeyLength = 15;

// The amount a reply's money field and sign letter stand for.
vorla::Money SignedAmount(vorla::Money amount, std::string_view sign);
// The money field's value and sign letter of an amount to send.
struct SignedMoney {
    vorla::Money absolute{};
    std::string sign;
};
SignedMoney SplitAmount(vorla::Money amount);
// True when `key` names one transaction: exactly fifteen characters.
inline bool IsCashKey(std::string_view key) {
    return key.size() == static_cast<std::size_t>(kCashKeyLength);
}

// A patron's transactions, one page a call, with the account's totals.
struct C0705Record : Record<C0705Record> {
    static constexpr std::string_view kServiceCode = "C0705";
    static constexpr int kWireLength = 52354;

    std::string patronId;
    std::string sortCode;
    std::string statusFilter;
    std::string balanceSign;
    vorla::Money balance{};
    std::string transferredSign;
    vorla::Money transferred{};
    vorla::Money fines{};
    long selectLine = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0705Record;
        return FieldList(Text("patron id", 12, &R::patronId), Text("sort code", 20, &R::sortCode),
                         Text("status filter", 5, &R::statusFilter), Text("balance sign", 1, &R::balanceSign),
                         Money("balance", 14, &R::balance), Text("transferred sign", 1, &R::transferredSign),
                         Money("transferred sum", 14, &R::transferred), Money("fines", 10, &R::fines),
                         Number("line to select", 6, &R::selectLine),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// A patron's subtotals.
struct C0711Record : Record<C0711Record> {
    static constexpr std::string_view kServiceCode = "C0711";
    static constexpr int kWireLength = 52301;

    std::string patronId;
    std::string totalSign;
    vorla::Money total{};
    std::string transferredSign;
    vorla::Money transferred{};
    long itemCount = 0;  // the column format item included
    std::string lines;

    static constexpr auto Fields() {
        using R = C0711Record;
        return FieldList(Text("patron id", 12, &R::patronId), Text("total sign", 1, &R::totalSign),
                         Money("total", 14, &R::total), Text("transferred sign", 1, &R::transferredSign),
                         Money("transferred sum", 14, &R::transferred),
                         Number("item count", 4, &R::itemCount), Text("lines", 50000, &R::lines));
    }
};

// The detail of one transaction, as an HTML text.
struct C0710Record : Record<C0710Record> {
    static constexpr std::string_view kServiceCode = "C0710";
    static constexpr int kWireLength = 52282;

    std::string patronId;
    std::string key;
    std::string detail;

    static constexpr auto Fields() {
        using R = C0710Record;
        return FieldList(Text("patron id", 12, &R::patronId),
                         Exact("transaction key", kCashKeyLength, &R::key), Marker("unsent field"),
                         Text("detail", 50000, &R::detail));
    }
};

// Payments, waivers and notes.
struct C0708Record : Record<C0708Record> {
    static constexpr std::string_view kServiceCode = "C0708";
    static constexpr int kWireLength = 18149;
    static constexpr int kMaxKeys = 1000;

    PrintoutBlock printout;
    long selectLine = 0;
    long lineCount = 0;
    vorla::Money balance{};
    std::string balanceSign;
    std::string statusFilter;
    std::string waiverText;
    long paymentMode = 0;
    vorla::Money amount{};
    std::string amountSign;
    std::string patronId;
    long receipt = 0;
    std::array<std::string, kMaxKeys> keys;
    std::string paymentId;
    std::string note;

    static constexpr auto Fields() {
        using R = C0708Record;
        return FieldList(Block("printout", &R::printout), Number("line to select", 6, &R::selectLine),
                         Number("line count", 6, &R::lineCount), Money("balance", 14, &R::balance),
                         Text("balance sign", 1, &R::balanceSign), Text("status filter", 5, &R::statusFilter),
                         Text("waiver text", 100, &R::waiverText), Number("payment mode", 2, &R::paymentMode),
                         Money("amount", 14, &R::amount), Text("amount sign", 1, &R::amountSign),
                         Text("patron id", 12, &R::patronId), Number("receipt", 1, &R::receipt),
                         Exact("transaction keys", kCashKeyLength, &R::keys),
                         Text("payment identifier", 30, &R::paymentId), Text("note", 500, &R::note));
    }
};

// One transaction as a record.
struct C0706Record : Record<C0706Record> {
    static constexpr std::string_view kServiceCode = "C0706";
    static constexpr int kWireLength = 12649;

    long selectLine = 0;
    long lineCount = 0;
    vorla::Money balance{};
    std::string balanceSign;
    std::string statusFilter;
    std::string patronId;
    std::string key;
    long date = 0;
    std::string status;
    std::string subLibrary;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string code;
    long type = 0;
    std::string sumSign;
    vorla::Money sum{};
    long number8 = 0;
    long number4 = 0;
    std::string text10;
    std::string target;
    std::string text20a;
    std::string text20b;
    std::string description;
    std::string keyText;
    long itemCount = 0;  // the column format item included
    std::string lines;

    static constexpr auto Fields() {
        using R = C0706Record;
        return FieldList(
            Number("line to select", 6, &R::selectLine), Number("line count", 6, &R::lineCount),
            Money("balance", 14, &R::balance), Text("balance sign", 1, &R::balanceSign),
            Text("status filter", 5, &R::statusFilter), Text("patron id", 12, &R::patronId),
            Text("transaction key", 15, &R::key), Number("date", 8, &R::date), Text("status", 1, &R::status),
            Text("sub-library", 5, &R::subLibrary), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Text("code", 1, &R::code),
            Number("type", 4, &R::type), Text("sum sign", 1, &R::sumSign), Money("sum", 14, &R::sum),
            Number("number 8", 8, &R::number8), Number("number 4", 4, &R::number4),
            Text("text 10", 10, &R::text10), Text("target", 20, &R::target),
            Text("text 20 a", 20, &R::text20a), Text("text 20 b", 20, &R::text20b),
            Text("description", 100, &R::description), Text("key text", 100, &R::keyText),
            Number("item count", 4, &R::itemCount), Text("lines", 10000, &R::lines));
    }
};

// Printout of a patron's transactions under a status filter.
struct C0704Record : Record<C0704Record> {
    static constexpr std::string_view kServiceCode = "C0704";
    static constexpr int kWireLength = 2474;

    PrintoutBlock printout;
    std::string patronId;
    std::string statusFilter;

    static constexpr auto Fields() {
        using R = C0704Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
                         Text("status filter", 5, &R::statusFilter));
    }
};

// Printout of one transaction.
struct C0703Record : Record<C0703Record> {
    static constexpr std::string_view kServiceCode = "C0703";
    static constexpr int kWireLength = 2484;

    PrintoutBlock printout;
    std::string patronId;
    std::string key;

    static constexpr auto Fields() {
        using R = C0703Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
                         Exact("transaction key", kCashKeyLength, &R::key));
    }
};

// The station's cash report for a period.
struct C0709Record : Record<C0709Record> {
    static constexpr std::string_view kServiceCode = "C0709";
    static constexpr int kWireLength = 2482;

    PrintoutBlock printout;
    long fromDate = 0, fromHour = 0;
    long toDate = 0, toHour = 0;
    std::string target;

    static constexpr auto Fields() {
        using R = C0709Record;
        return FieldList(Block("printout", &R::printout), Number("from date", 8, &R::fromDate),
                         Number("from hour", 4, &R::fromHour), Number("to date", 8, &R::toDate),
                         Number("to hour", 4, &R::toHour), Text("target flag", 1, &R::target));
    }
};

}  // namespace vorla::pelvo

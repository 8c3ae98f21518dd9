#pragma once
// Records of the loan desk: the loan itself, the loan and renewal of an item,
// the renewal of one loan, patron letters, loan receipts, the offline upload,
// the due-date tables and the fast loan and return.
//
// Circulation records share these conventions: the body follows the 2255-byte
// header; keys travel as a 9-digit document number, a 6-digit item sequence
// and, for requests, a 4-digit request sequence; flags are "Y" or "N"; money
// fields carry no sign (a separate letter does, "D" for a debit); a returned
// list is a count field and a text field of entries, each a 4-digit length that
// counts its own digits; two lists may share one text field, the second after
// the first.
#include <array>
#include <string>
#include <string_view>

#include "circulation/CirculationShape.h"
#include "requests/ServiceRecord.h"

namespace vorla::pelvo {

using requests::Blank;
using requests::Block;
using requests::FieldList;
using requests::Group;
using requests::Marker;
using requests::Money;
using requests::Number;
using requests::Record;
using requests::Text;

// Loan of an item to a patron.
struct C0441Record : Record<C0441Record> {
    static constexpr std::string_view kServiceCode = "C0441";
    static constexpr int kWireLength = 23609;
    static constexpr int kConditions = 20;
    static constexpr int kPatronKeySent = 20;  // characters of the entered identifier that go out

    std::string patronId;
    std::string patronKey;  // what the staff typed to load the patron
    std::string itemLibrary;
    std::string itemBarcode;
    long reservedNumber = 0;
    std::string overrideLoan;
    std::string extensionAnswer;
    std::string autoReturnLetter;
    std::string overrideList;
    PrintoutBlock printout;
    long conditionCount = 0;
    std::array<ConditionEntry, kConditions> conditions;
    std::string firstSign;
    vorla::Money firstAmount{};
    std::string secondSign;
    vorla::Money secondAmount{};
    std::string overrideAllowed;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string loanCode;
    long loanLineCount = 0;
    long blockLineCount = 0;
    std::string loanLines;
    std::string blockLines;

    static constexpr auto Fields() {
        using R = C0441Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Text("patron key", 255, &R::patronKey),
            Text("item library", 5, &R::itemLibrary), Text("item barcode", 30, &R::itemBarcode),
            Number("reserved number", 3, &R::reservedNumber), Text("override loan", 1, &R::overrideLoan),
            Text("extension answer", 2, &R::extensionAnswer),
            Text("automatic return letter", 1, &R::autoReturnLetter),
            Text("override list", OverrideSelection::kWidth, &R::overrideList),
            Block("printout", &R::printout), Number("condition count", 2, &R::conditionCount),
            Group("conditions", &R::conditions), Text("first sign", 1, &R::firstSign),
            Money("first amount", 14, &R::firstAmount), Text("second sign", 1, &R::secondSign),
            Money("second amount", 14, &R::secondAmount), Text("override allowed", 1, &R::overrideAllowed),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("loan code", 5, &R::loanCode), Number("loan line count", 4, &R::loanLineCount),
            Number("block line count", 4, &R::blockLineCount), Text("loan lines", 2000, &R::loanLines),
            Text("block lines", 10000, &R::blockLines));
    }
};

// Loan and renewal of an item.
struct C0445Record : Record<C0445Record> {
    static constexpr std::string_view kServiceCode = "C0445";
    static constexpr int kWireLength = 14693;

    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;
    long position = 0;  // of the loan in a renewal run, from 1
    std::string patronId;
    long dueDate = 0;
    long dueHour = 0;
    std::string extendFlag;
    std::string extensionAnswer;
    std::string printoutLibrary;
    std::string overrideList;
    std::string overrideAllowed;
    std::string extensionNeeded;
    std::string flag;
    long extensionDate = 0;
    long extensionHour = 0;
    long loanLineCount = 0;
    long checkLineCount = 0;
    std::string loanLines;
    std::string checkLines;

    static constexpr auto Fields() {
        using R = C0445Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("position", 4, &R::position),
                         Text("patron id", 12, &R::patronId), Number("due date", 8, &R::dueDate),
                         Number("due hour", 4, &R::dueHour), Text("extend flag", 1, &R::extendFlag),
                         Text("extension answer", 2, &R::extensionAnswer),
                         Text("printout library", 5, &R::printoutLibrary),
                         Text("override list", OverrideSelection::kWidth, &R::overrideList),
                         Text("override allowed", 1, &R::overrideAllowed),
                         Text("extension needed", 1, &R::extensionNeeded), Text("flag", 1, &R::flag),
                         Number("extension date", 8, &R::extensionDate),
                         Number("extension hour", 4, &R::extensionHour),
                         Number("loan line count", 4, &R::loanLineCount),
                         Number("check line count", 4, &R::checkLineCount),
                         Text("loan lines", 2000, &R::loanLines), Text("check lines", 10000, &R::checkLines));
    }
};

// Renewal of one loan.
struct C0440Record : Record<C0440Record> {
    static constexpr std::string_view kServiceCode = "C0440";
    static constexpr int kWireLength = 23574;

    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;
    long dueDate = 0;
    long dueHour = 0;
    std::string extensionAnswer;
    std::string printoutLibrary;
    std::string patronId;
    std::string overrideAllowed;
    std::string subLibrary;
    long loanDate = 0;
    long loanHour = 0;
    long currentDueDate = 0;
    long currentDueHour = 0;
    std::string extensionNeeded;
    std::array<std::string, 5> nameAndAddress;
    std::string telephone;
    std::string itemStatus;
    long loanLineCount = 0;
    long checkLineCount = 0;
    std::string loanLines;
    std::string checkLines;

    static constexpr auto Fields() {
        using R = C0440Record;
        return FieldList(
            Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Number("due date", 8, &R::dueDate),
            Number("due hour", 4, &R::dueHour), Text("extension answer", 2, &R::extensionAnswer),
            Text("printout library", 5, &R::printoutLibrary), Text("patron id", 12, &R::patronId),
            Text("override allowed", 1, &R::overrideAllowed), Text("sub-library", 5, &R::subLibrary),
            Number("loan date", 8, &R::loanDate), Number("loan hour", 4, &R::loanHour),
            Number("current due date", 8, &R::currentDueDate),
            Number("current due hour", 4, &R::currentDueHour),
            Text("extension needed", 1, &R::extensionNeeded),
            Text("patron name and address", 200, &R::nameAndAddress), Text("telephone", 30, &R::telephone),
            Text("item status", 2, &R::itemStatus), Number("loan line count", 4, &R::loanLineCount),
            Number("check line count", 4, &R::checkLineCount), Text("loan lines", 10000, &R::loanLines),
            Text("check lines", 10000, &R::checkLines));
    }
};

// One loan named by its item key (the renewed loans of a patron letter).
struct LoanKeyEntry {
    long documentNumber = 0;
    long itemSequence = 0;
    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &LoanKeyEntry::documentNumber),
                         Number("item sequence", 6, &LoanKeyEntry::itemSequence));
    }
};

// Patron letter (and the list of the loans just renewed).
struct C0411Record : Record<C0411Record> {
    static constexpr std::string_view kServiceCode = "C0411";
    static constexpr int kWireLength = 17484;
    static constexpr int kMaxLoans = 1000;

    PrintoutBlock printout;
    std::string patronId;
    std::string letterCode;
    std::string renewedLoansFlag;
    long entryCount = 0;
    std::array<LoanKeyEntry, kMaxLoans> loans;

    static constexpr auto Fields() {
        using R = C0411Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
                         Text("letter code", 10, &R::letterCode),
                         Text("renewed-loans flag", 1, &R::renewedLoansFlag),
                         Number("entry count", 4, &R::entryCount), Group("loans", &R::loans));
    }
};

// One loan of a receipt.
struct LoanReceiptEntry {
    std::string itemLibrary;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string patronId;
    static constexpr auto Fields() {
        using E = LoanReceiptEntry;
        return FieldList(Text("item library", 5, &E::itemLibrary),
                         Number("document number", 9, &E::documentNumber),
                         Number("item sequence", 6, &E::itemSequence), Text("patron id", 12, &E::patronId));
    }
};

// Loan receipt printout.
struct C0443Record : Record<C0443Record> {
    static constexpr std::string_view kServiceCode = "C0443";
    static constexpr int kWireLength = 8866;
    static constexpr int kMaxEntries = 200;

    PrintoutBlock printout;
    std::string selectedLibrary;  // blank: every entry
    long entryCount = 0;
    std::array<LoanReceiptEntry, kMaxEntries> entries;

    static constexpr auto Fields() {
        using R = C0443Record;
        return FieldList(Block("printout", &R::printout),
                         Text("selected item library", 5, &R::selectedLibrary),
                         Number("entry count", 4, &R::entryCount), Group("entries", &R::entries));
    }
};

// Upload of offline circulation transactions.
struct C0434Record : Record<C0434Record> {
    static constexpr std::string_view kServiceCode = "C0434";
    static constexpr int kWireLength = 52271;
    static constexpr int kLineWidth = 348;  // one transaction line, no length prefix

    long date = 0;
    long time = 0;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0434Record;
        return FieldList(Number("date", 8, &R::date), Number("time", 4, &R::time),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

// One due-date entry of a sub-library's table.
struct DueDateEntry {
    std::string itemStatus;
    std::string patronStatus;
    std::string changeFlag;
    long previousDueDate = 0;
    long dueDate = 0;
    std::string changeFlag2;
    long hour = 0;
    long dueHour = 0;
    std::string changeFlag3;
    long previousRequestedDueDate = 0;
    long requestedDueDate = 0;
    std::string changeFlag4;
    long hour2 = 0;
    long requestedDueHour = 0;
    long number = 0;

    static constexpr auto Fields() {
        using E = DueDateEntry;
        return FieldList(
            Text("item status", 2, &E::itemStatus), Text("patron status", 2, &E::patronStatus),
            Text("change flag", 1, &E::changeFlag), Number("previous due date", 8, &E::previousDueDate),
            Number("due date", 8, &E::dueDate), Text("change flag 2", 1, &E::changeFlag2),
            Number("hour", 4, &E::hour), Number("due hour", 4, &E::dueHour),
            Text("change flag 3", 1, &E::changeFlag3),
            Number("previous requested due date", 8, &E::previousRequestedDueDate),
            Number("requested due date", 8, &E::requestedDueDate), Text("change flag 4", 1, &E::changeFlag4),
            Number("hour 2", 4, &E::hour2), Number("requested due hour", 4, &E::requestedDueHour),
            Number("number", 5, &E::number));
    }
};

// Due dates of a sub-library's loans.
struct C0401Record : Record<C0401Record> {
    static constexpr std::string_view kServiceCode = "C0401";
    static constexpr int kWireLength = 32776;
    static constexpr int kMaxEntries = 500;

    long statusNumber = 0;  // the failing entry of a status-20 reply
    std::string subLibrary;
    long date = 0;
    long entryCount = 0;
    std::array<DueDateEntry, kMaxEntries> entries;

    static constexpr auto Fields() {
        using R = C0401Record;
        return FieldList(Number("status number", 4, &R::statusNumber), Text("sub-library", 5, &R::subLibrary),
                         Number("date", 8, &R::date), Number("entry count", 4, &R::entryCount),
                         Group("entries", &R::entries));
    }
};

// Fast loan and fast return of the quick-circulation dialog.
struct C0453Record : Record<C0453Record> {
    static constexpr std::string_view kServiceCode = "C0453";
    static constexpr int kWireLength = 3859;
    static constexpr int kListWidth = 1000;

    PrintoutBlock printout;
    std::string patronId;
    std::string itemBarcode;
    std::string confirmFlag;
    std::string unused;
    std::string optionFlag;
    long number = 0;
    std::string processStatus;
    std::string text;
    long listCount = 0;
    std::string list;  // request: accepted warning numbers; reply: warning lines

    static constexpr auto Fields() {
        using R = C0453Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 255, &R::patronId),
                         Text("item barcode", 30, &R::itemBarcode), Text("confirm flag", 1, &R::confirmFlag),
                         Text("unused flag", 1, &R::unused), Text("option flag", 1, &R::optionFlag),
                         Number("number", 2, &R::number), Text("process status", 100, &R::processStatus),
                         Text("text", 10, &R::text), Number("list count", 2, &R::listCount),
                         Text("list", kListWidth, &R::list));
    }
};

}  // namespace vorla::pelvo

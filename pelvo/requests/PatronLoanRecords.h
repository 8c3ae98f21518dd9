#pragma once
// Records of a patron's loans and of the short loans: the loans list, one
// loan's text, the borrower of an item, the item and loan list pages of a
// document, and the short loans with their slots and requests.
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"

namespace vorla::pelvo {

// Loans of a patron ("LIST" pages, "LINE" one loan).
struct C0407Record : Record<C0407Record> {
    static constexpr std::string_view kServiceCode = "C0407";
    static constexpr int kWireLength = 97312;

    std::string patronId;
    long startPosition = 0;
    std::string sortCode;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string renewAllAllowed;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0407Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("start position", 4, &R::startPosition),
            Text("loan sort code", 20, &R::sortCode), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Text("renew-all allowed", 1, &R::renewAllAllowed),
            Text("more flag", 1, &R::moreFlag), Number("line count", 4, &R::lineCount),
            Text("lines", 95000, &R::lines));
    }
};

// Loan summary text of a patron.
struct C0482Record : Record<C0482Record> {
    static constexpr std::string_view kServiceCode = "C0482";
    static constexpr int kWireLength = 52282;

    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string text;

    static constexpr auto Fields() {
        using R = C0482Record;
        return FieldList(Text("patron id", 12, &R::patronId),
                         Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("text", 50000, &R::text));
    }
};

// Loan text of one of a patron's loans.
struct C0408Record : Record<C0408Record> {
    static constexpr std::string_view kServiceCode = "C0408";
    static constexpr int kWireLength = 52270;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string text;

    static constexpr auto Fields() {
        using R = C0408Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("text", 50000, &R::text));
    }
};

// Borrower of an item.
struct C0413Record : Record<C0413Record> {
    static constexpr std::string_view kServiceCode = "C0413";
    static constexpr int kWireLength = 2302;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string sortCode;
    std::string patronId;

    static constexpr auto Fields() {
        using R = C0413Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Text("item sort code", 20, &R::sortCode), Marker("unsent field"),
                         Text("patron id", 12, &R::patronId));
    }
};

// Loan text of an item.
struct C0462Record : Record<C0462Record> {
    static constexpr std::string_view kServiceCode = "C0462";
    static constexpr int kWireLength = 52283;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string text12;
    std::string loanStatus;  // "A" while the loan can be renewed from the item's loan form
    std::string text;

    static constexpr auto Fields() {
        using R = C0462Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("text 12", 12, &R::text12),
                         Text("loan status", 1, &R::loanStatus), Text("text", 50000, &R::text));
    }
};

// Items or loans of a document, a page at a time. The current item's place
// in the whole list comes back in the selected position; the page count goes
// out as the lines asked for and comes back as the lines returned.
struct C0414Record : Record<C0414Record> {
    static constexpr std::string_view kServiceCode = "C0414";
    static constexpr int kWireLength = 72320;
    static constexpr int kHeaderLinesWidth = 20000;
    static constexpr int kPageTextWidth = 50000;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string sortCode;
    long selectedPosition = 0;
    long firstPosition = 0;
    long pageCount = 0;
    long total = 0;
    long spareNumber = 0;
    long headerCount = 0;
    std::string headerLines;
    std::string pageText;  // the list's format line, then the page's lines

    static constexpr auto Fields() {
        using R = C0414Record;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("sort code", 20, &R::sortCode), Number("selected position", 6, &R::selectedPosition),
            Number("first position", 6, &R::firstPosition), Number("page count", 4, &R::pageCount),
            Number("total", 6, &R::total), Number("spare number", 4, &R::spareNumber),
            Number("header count", 4, &R::headerCount),
            Text("header lines", kHeaderLinesWidth, &R::headerLines),
            Text("page text", kPageTextWidth, &R::pageText));
    }
};

// Short loans of the desk or of a patron, and the check of one item.
struct C0417Record : Record<C0417Record> {
    static constexpr std::string_view kServiceCode = "C0417";
    static constexpr int kWireLength = 62941;

    PrintoutBlock printout;
    std::string patronId;  // 15 characters here
    std::string itemText;
    long startPosition = 0;
    std::string kindLetter;  // "A" all, "C" current
    std::string itemFlag;
    std::string stateLetter;
    std::string code5;
    std::string text30;
    std::string overrideAllowed;
    std::string text100;
    std::string code10;
    std::string text100b;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string overrideList;
    long itemLineCount = 0;
    std::string itemLines;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0417Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 15, &R::patronId),
                         Text("item text", 30, &R::itemText), Number("start position", 4, &R::startPosition),
                         Text("kind letter", 1, &R::kindLetter), Text("item flag", 1, &R::itemFlag),
                         Text("state letter", 1, &R::stateLetter), Text("code 5", 5, &R::code5),
                         Text("text 30", 30, &R::text30), Text("override allowed", 1, &R::overrideAllowed),
                         Text("text 100", 100, &R::text100), Text("code 10", 10, &R::code10),
                         Text("second text 100", 100, &R::text100b),
                         Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Text("override list", OverrideSelection::kWidth, &R::overrideList),
                         Number("item line count", 4, &R::itemLineCount),
                         Text("item lines", 10000, &R::itemLines), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

// Short-loan slots of an item.
struct C0466Record : Record<C0466Record> {
    static constexpr std::string_view kServiceCode = "C0466";
    static constexpr int kWireLength = 52274;

    long documentNumber = 0;
    long itemSequence = 0;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0466Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Marker("unsent field"),
                         Number("line count", 4, &R::lineCount), Text("slot lines", 50000, &R::lines));
    }
};

// Short-loan request.
struct C0467Record : Record<C0467Record> {
    static constexpr std::string_view kServiceCode = "C0467";
    static constexpr int kWireLength = 12490;

    std::string patronId;
    long shortLoanNumber = 0;
    long slotDate = 0;
    long slotHour = 0;
    std::string patronText;
    std::string checksConfirmed;
    std::string overrideAllowed;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0467Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("short-loan number", 5, &R::shortLoanNumber),
            Number("slot date", 8, &R::slotDate), Number("slot hour", 4, &R::slotHour),
            Text("patron text", 200, &R::patronText), Text("checks confirmed", 1, &R::checksConfirmed),
            Text("override allowed", 1, &R::overrideAllowed), Number("line count", 4, &R::lineCount),
            Text("check lines", 10000, &R::lines));
    }
};

}  // namespace vorla::pelvo

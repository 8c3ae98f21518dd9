/*
 * Lays out the fixed-width messages exchanged with the server about items. Each record struct
 * pairs plain members with a Fields() list that gives every one of them a width and a place, and
 * hands itself to the Record base as template argument. One struct serves both directions: the
 * C0461 and C0406 requests, for instance, fill the key members, send the record and then read the
 * answer out of the same members. Lists in a reply travel as a line count and one long text field,
 * which a CountedList ties together for the code that takes them over.
 */
#pragma once
// Records of the items at the desk: the look-up by barcode, record key,
// document number or call number, an item's and its request's details, the
// document and item record with its defaults, maintenance lists, the change of
// an item's location data and the restoring of an item.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

// Item by barcode ("BY-BARCODE", or "CIC" with its list), record key,
// document number or call number.
struct C0461Record : Record<C0461Record> {
    static constexpr std::string_view kServiceCode = "C0461";
    // The widths in Fields() add up to 10805: 551 up to and including the display text, 4 for the
    // line count, 250 for the library codes and 10000 for the lines. The remaining 2255 are not
    // listed there. The same 2255 is left over in C0475, C0406 and C0402, so it is the share that
    // all these records have in common. A width changed below has to change this total by the same
    // amount.
    static constexpr int kWireLength = 13060;
    // Named because it is needed twice: as the width of the lines field below, and as the limit
    // C0461Request::KeepList passes on when it splits that field. Two separate numbers could drift
    // apart and let the split run past the field.
    static constexpr int kLinesWidth = 10000;

    std::string sortCode;
    // Carries the barcode to look for on the way out and the barcode of the item found on the way
    // back, so a caller that still needs the entered one has to keep its own copy.
    std::string barcode;
    std::string callNumber;
    long documentNumber = 0;
    long itemSequence = 0;
    long shortLoanNumber = 0;
    std::string loanStatus;  // "N" when not on loan
    std::string itemText1;
    std::string itemText2;
    std::string displayText;
    long lineCount = 0;  // the lines after the format line
    // Each of the 50 slots takes 5 characters, used or not, so the array accounts for 250 in the
    // wire length. C0461Request keeps just the first slot, as the item's library.
    std::array<std::string, 50> libraries;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0461Record;
        // Position and width in this list decide where a value sits in the message, so swapping
        // two entries or widening one moves everything behind it. The quoted names are
        // descriptions only; the member pointer is what binds an entry to its value.
        return FieldList(
            Text("item sort code", 20, &R::sortCode), Text("barcode", 30, &R::barcode),
            Text("call number", 80, &R::callNumber), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Number("short-loan number", 5, &R::shortLoanNumber),
            Text("loan status letter", 1, &R::loanStatus), Text("item text 1", 100, &R::itemText1),
            Text("item text 2", 100, &R::itemText2), Text("item display text", 200, &R::displayText),
            Number("line count", 4, &R::lineCount), Text("library codes", 5, &R::libraries),
            Text("lines", kLinesWidth, &R::lines));
    }
};

// Maintenance records of an item.
struct C0475Record : Record<C0475Record> {
    static constexpr std::string_view kServiceCode = "C0475";
    // The fields come to 50035, made up of 35 for the seven-part head without its text and 50000
    // for the lines; with the common 2255 that gives 52290.
    static constexpr int kWireLength = 52290;

    long documentNumber = 0;
    long itemSequence = 0;
    long number5 = 0;
    std::string text10;
    std::string moreFlag;
    // Sent as 4 digits, so it cannot announce more than 9999 lines, however short the lines in the
    // 50000 wide field are.
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0475Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("number 5", 5, &R::number5),
                         Text("text 10", 10, &R::text10), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

// Change of an item's location data.
struct C0424Record : Record<C0424Record> {
    static constexpr std::string_view kServiceCode = "C0424";
    // The fields after the printout block add up to 10206. Taking these and the common 2255 from
    // 12663 leaves 202 for the block itself, the same share it has in C0447. A change to
    // PrintoutBlock therefore alters the length of both records.
    static constexpr int kWireLength = 12663;

    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string itemStatus;
    std::string subLibrary;
    std::string collection;
    std::string location;
    std::string location2;
    std::string code5;
    std::string processStatus;
    std::string depositoryId;
    std::string permanent;
    std::string overrideFlag;
    std::string checkRequest;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0424Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("item status", 2, &R::itemStatus),
                         Text("sub-library", 5, &R::subLibrary), Text("collection", 5, &R::collection),
                         Text("location", 80, &R::location), Text("second location", 80, &R::location2),
                         Text("code 5", 5, &R::code5), Text("process status", 2, &R::processStatus),
                         Text("depository id", 5, &R::depositoryId), Text("permanent", 1, &R::permanent),
                         Text("override flag", 1, &R::overrideFlag),
                         Text("check request", 1, &R::checkRequest), Number("line count", 4, &R::lineCount),
                         Text("lines", 10000, &R::lines));
    }
};

// Restore of an item (two lists in one field).
struct C0447Record : Record<C0447Record> {
    static constexpr std::string_view kServiceCode = "C0447";
    // This is 202 for the printout block, 24 for the key, the check letter and the two counts,
    // 50000 for the lines and the common 2255.
    static constexpr int kWireLength = 52481;

    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string checkRequest;
    // Besides giving the length of the first list, this count marks where the second one begins,
    // so both counts are needed to read the shared text correctly.
    long firstCount = 0;
    long secondCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0447Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Text("check request", 1, &R::checkRequest),
                         Number("first line count", 4, &R::firstCount),
                         Number("second line count", 4, &R::secondCount), Text("lines", 50000, &R::lines));
    }
};

// The two lists of C0447, one after the other in its lines field.
inline constexpr requests::CountedList<C0447Record> kC0447FirstLines{.count = &C0447Record::firstCount,
                                                                     .text = &C0447Record::lines};
inline constexpr requests::CountedList<C0447Record> kC0447SecondLines{
    .count = &C0447Record::secondCount, .text = &C0447Record::lines, .follows = &kC0447FirstLines};

// Details of an item and of its hold or booking request. The client sends
// the key and names only a few of the reply's fields; the others are kept as
// they come, numbered as the server lays them out.
struct C0406Record : Record<C0406Record> {
    static constexpr std::string_view kServiceCode = "C0406";
    // The fields take 10874, of which 874 come before the lines, and the common 2255 makes up the
    // rest.
    static constexpr int kWireLength = 13129;
    static constexpr int kLinesWidth = 10000;

    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    // The number in a name is the position in Fields(), counted from 1. The members with real
    // names are counted too: the open date is 7, the send action 17 and the description 36, which
    // is why those numbers are skipped. A field put in between would make every later name wrong.
    std::string field4, field5, field6;
    long openDate = 0;
    long field8 = 0, field9 = 0, field10 = 0, field11 = 0;
    std::string field12, field13, field14, field15, field16;
    long sendAction = 0;
    std::string field18, field19;
    long field20 = 0, field21 = 0;
    std::string field22, field23, field24, field25, field26, field27, field28, field29, field30;
    long field31 = 0;
    std::string field32, field33, field34, field35;
    std::string description;
    std::string field37, field38, field39, field40, field41, field42;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0406Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("request sequence", 4, &R::requestSequence), Text("field 4", 30, &R::field4),
                         Text("field 5", 12, &R::field5), Text("field 6", 100, &R::field6),
                         Number("open date", 8, &R::openDate), Number("field 8", 8, &R::field8),
                         Number("field 9", 8, &R::field9), Number("field 10", 8, &R::field10),
                         Number("field 11", 8, &R::field11), Text("field 12", 50, &R::field12),
                         Text("field 13", 50, &R::field13), Text("field 14", 30, &R::field14),
                         Text("field 15", 50, &R::field15), Text("field 16", 50, &R::field16),
                         Number("send action", 2, &R::sendAction), Text("field 18", 1, &R::field18),
                         Text("field 19", 1, &R::field19), Number("field 20", 7, &R::field20),
                         Number("field 21", 3, &R::field21), Text("field 22", 5, &R::field22),
                         Text("field 23", 2, &R::field23), Text("field 24", 2, &R::field24),
                         Text("field 25", 1, &R::field25), Text("field 26", 1, &R::field26),
                         Text("field 27", 5, &R::field27), Text("field 28", 2, &R::field28),
                         Text("field 29", 2, &R::field29), Text("field 30", 5, &R::field30),
                         Number("field 31", 5, &R::field31), Text("field 32", 9, &R::field32),
                         Text("field 33", 20, &R::field33), Text("field 34", 20, &R::field34),
                         Text("field 35", 20, &R::field35), Text("description", 200, &R::description),
                         Text("field 37", 5, &R::field37), Text("field 38", 5, &R::field38),
                         Text("field 39", 2, &R::field39), Text("field 40", 2, &R::field40),
                         Text("field 41", 12, &R::field41), Text("field 42", 100, &R::field42),
                         Number("line count", 4, &R::lineCount), Text("lines", kLinesWidth, &R::lines));
    }
};

// One document field entry of the document and item record.
struct DocumentFieldEntry {
    std::string tag;
    std::string indicator1;
    std::string code;
    std::string indicator2;
    std::string label;
    std::string value;

    static constexpr auto Fields() {
        using E = DocumentFieldEntry;
        // One entry is 3 + 1 + 5 + 1 + 30 + 500 = 540 wide. As C0402 carries 50 of them, one more
        // character here adds 50 to that record's wire length.
        return FieldList(Text("tag", 3, &E::tag), Text("first indicator", 1, &E::indicator1),
                         Text("code", 5, &E::code), Text("second indicator", 1, &E::indicator2),
                         Text("label", 30, &E::label), Text("value", 500, &E::value));
    }
};

// A document with its item (also for course reserve); the dialog edits it
// between "GET" and "WRITE", and its defaults are kept in saved images.
struct C0402Record : Record<C0402Record> {
    static constexpr std::string_view kServiceCode = "C0402";
    // The parts are 1675 for the single fields up to the fifth text 100, 4 for the entry count, 50
    // entries of 540 for 27000, 4 for the line count and 10000 for the lines. That makes 38683,
    // and the common 2255 brings it to 40938.
    static constexpr int kWireLength = 40938;
    static constexpr int kLinesWidth = 10000;

    std::string libraryKey;  // the code every call sends
    long firstNumber = 0;
    long documentNumber = 0;  // the item's document number
    long itemSequence = 0;
    std::string barcode;
    // This member, the two codes after it, the collection, the call number, text200 and the
    // process status are the ones C0402Request::TakeDefaults overwrites. A further default needs a
    // line there as well, not just a field here.
    std::string subLibrary;
    std::string code2;
    std::string code3;
    long date = 0;
    std::string flag;
    std::string collection;
    std::string callNumberType;
    std::string callNumber;
    std::string callNumberType2;
    std::string callNumber2;
    std::string text200;
    std::string text100a, text100b, text100c;
    std::string text15;
    std::string text20;
    std::string processStatus;
    std::string text5;
    std::array<std::string, 6> texts30;
    std::string text500;
    std::string courseRights;
    std::string text100d;
    std::string courseFee;
    std::string text100e;
    // All 50 slots travel whatever this says. The 4 digits can express more than 50, so a loop
    // over the entries has to stop at the array size too.
    long entryCount = 0;
    std::array<DocumentFieldEntry, 50> entries;
    // Belongs to the reply lines, not to the entries above. SaveDefaults sets it to 0 together
    // with emptying the text, so that the two stay in step in a saved image.
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0402Record;
        return FieldList(
            Text("library key", 5, &R::libraryKey), Number("first number", 9, &R::firstNumber),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("item barcode", 30, &R::barcode), Text("sub-library", 5, &R::subLibrary),
            Text("second code", 5, &R::code2), Text("third code", 2, &R::code3), Number("date", 8, &R::date),
            Text("flag", 1, &R::flag), Text("collection", 5, &R::collection),
            Text("call-number type", 1, &R::callNumberType), Text("call number", 80, &R::callNumber),
            Text("second call-number type", 1, &R::callNumberType2),
            Text("second call number", 80, &R::callNumber2), Text("text 200", 200, &R::text200),
            Text("first text 100", 100, &R::text100a), Text("second text 100", 100, &R::text100b),
            Text("third text 100", 100, &R::text100c), Text("text 15", 15, &R::text15),
            Text("text 20", 20, &R::text20), Text("process status", 2, &R::processStatus),
            Text("text 5", 5, &R::text5), Text("texts 30", 30, &R::texts30),
            Text("text 500", 500, &R::text500), Text("course rights", 1, &R::courseRights),
            Text("fourth text 100", 100, &R::text100d), Text("course fee", 5, &R::courseFee),
            Text("fifth text 100", 100, &R::text100e), Number("entry count", 4, &R::entryCount),
            Group("entries", &R::entries), Number("line count", 4, &R::lineCount),
            Text("lines", kLinesWidth, &R::lines));
    }
};

}  // namespace vorla::pelvo

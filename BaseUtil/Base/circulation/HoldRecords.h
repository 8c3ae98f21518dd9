/*
 * Lays out the body of the hold-related service calls, one struct for each service code. A request
 * class fills the members, Fields() gives their order and widths on the wire, and the reply comes
 * back into the same members, so a member may hold what was sent or what was answered. The Record
 * base contributes the header with the return status. The order in Fields() is the contract with
 * the server; the order of the member declarations is not, because an entry names its member by
 * pointer.
 */
#pragma once
// Records of hold requests, title requests and recalls: the creation of a hold
// or recall, the hold lists of a patron and of an item, the holds and
// bookings of an item page by page, one hold or title request, the letters and
// slips of holds and of their deletion, the full text of a request, the recall
// dates of a loan, a patron's title requests, bulk deletion, the refusal of a
// request and the photocopy request of an item.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"

namespace vorla::pelvo {

// Hold request and recall.
struct C0419Record : Record<C0419Record> {
    static constexpr std::string_view kServiceCode = "C0419";
    // The sum of the field widths plus 2255 positions that every record here has on top of its own
    // fields. The fields take 1125 positions before the two line texts and 2 x 10000 for the
    // texts, and 21125 + 2255 = 23380. A width changed in Fields() has to change this number by
    // the same amount.
    static constexpr int kWireLength = 23380;
    // One width serves both line texts, so raising it by 100 raises kWireLength by 200.
    static constexpr int kLinesWidth = 10000;

    // Takes 202 positions: 2 for the number, 100 for the file and ten devices of 10 each. The
    // patron id therefore starts 202 positions into the body.
    PrintoutBlock printout;
    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    // The request class writes this for PUT_RECALL only; the other operations send it blank or as
    // the dialog left it.
    long requestSequence = 0;
    std::string exactRequest;
    std::string titleRequest;
    // Goes both ways: PUT and PUT-CRS write the caller's choice here, and after a field-error
    // reply the request class reads the server's answer from the same place. The word is special
    // to C++ only in certain positions of a declaration, so it is valid as a member name.
    std::string override;  // sent "N"/"Y"; a status-20 reply's answer flag
    std::string courseNumber;
    long courseSequence = 0;
    std::string patronName;
    long fromDate = 0;
    long toDate = 0;
    std::string author;
    std::string title;
    std::string pages;
    std::string note1;
    std::string note2;
    std::string code5a;
    std::string code5b;
    std::string code2a;
    std::string code2b;
    std::string pickupFilter;
    long requestCount = 0;
    std::string pickupLocation;
    std::string titlePickupLocation;
    std::string recallType;
    long presentDueDate = 0;
    long presentDueHour = 0;
    long newDueDate = 0;
    long newDueHour = 0;
    // Two characters of text here, while C0421Record carries its priority as a two-digit number;
    // moving a value between the two needs a conversion.
    std::string priority;
    std::string rushRequest;
    std::string printStatus;
    std::string subLibrary;
    std::string itemStatus;
    std::string processStatus;
    std::string collection;
    long copy = 0;
    // A single entry in Fields() covers the whole array: six slots of 20, 120 positions in this
    // order. An added element would shift everything behind it on the wire.
    std::array<std::string, 6> enumeration;  // year, month, day, volume, part, issue number
    std::string requesterName;
    // The width comes from OverrideSelection and follows a change there, but kWireLength is a
    // plain number and does not. The present totals of this record, C0420Record and C0429Record
    // each leave 162 positions for the list.
    std::string overrideList;
    // The two counts belong to separate texts: the second list starts at the beginning of
    // secondLines, whatever firstCount says. Four digits each, so 9999 is the largest count the
    // field can carry.
    long firstCount = 0;
    long secondCount = 0;
    std::string firstLines;
    std::string secondLines;

    // A member function body is compiled as if the class were complete, which is why the member
    // pointers can be named here. The Record base is instantiated while this class is still
    // incomplete, so it can use Fields() and kWireLength only in code instantiated later, such as
    // the bodies of its member functions.
    static constexpr auto Fields() {
        using R = C0419Record;
        return FieldList(
            Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("request sequence", 4, &R::requestSequence), Text("exact request", 1, &R::exactRequest),
            Text("title request", 1, &R::titleRequest), Text("override", 1, &R::override),
            Text("course number", 20, &R::courseNumber), Number("course sequence", 4, &R::courseSequence),
            Text("patron name", 100, &R::patronName), Number("from date", 8, &R::fromDate),
            Number("to date", 8, &R::toDate), Text("author", 50, &R::author), Text("title", 100, &R::title),
            Text("pages", 30, &R::pages), Text("note 1", 50, &R::note1), Text("note 2", 50, &R::note2),
            Text("code 5 a", 5, &R::code5a), Text("code 5 b", 5, &R::code5b), Text("code 2 a", 2, &R::code2a),
            Text("code 2 b", 2, &R::code2b), Text("pickup filter code", 2, &R::pickupFilter),
            Number("number of requests", 4, &R::requestCount), Text("pickup location", 5, &R::pickupLocation),
            Text("title-request pickup location", 5, &R::titlePickupLocation),
            Text("recall type", 2, &R::recallType), Number("present due date", 8, &R::presentDueDate),
            Number("present due hour", 4, &R::presentDueHour), Number("new due date", 8, &R::newDueDate),
            Number("new due hour", 4, &R::newDueHour), Text("priority", 2, &R::priority),
            Text("rush request", 1, &R::rushRequest), Text("print status", 1, &R::printStatus),
            Text("sub-library", 5, &R::subLibrary), Text("item status", 2, &R::itemStatus),
            Text("process status", 2, &R::processStatus), Text("collection", 5, &R::collection),
            Number("copy", 5, &R::copy), Text("enumeration", 20, &R::enumeration),
            Text("requester name", 100, &R::requesterName),
            Text("override list", OverrideSelection::kWidth, &R::overrideList),
            Number("first line count", 4, &R::firstCount), Number("second line count", 4, &R::secondCount),
            Text("first lines", kLinesWidth, &R::firstLines),
            Text("second lines", kLinesWidth, &R::secondLines));
    }
};

// Hold requests of a patron.
struct C0405Record : Record<C0405Record> {
    static constexpr std::string_view kServiceCode = "C0405";
    // The fields take 12 + 9 + 6 + 4 + 1 + 4 + 50000 = 50036, and 2255 more gives 52291.
    static constexpr int kWireLength = 52291;

    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0405Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Number("request sequence", 4, &R::requestSequence),
            Text("more flag", 1, &R::moreFlag), Number("line count", 4, &R::lineCount),
            Text("lines", 50000, &R::lines));
    }
};

// Holds and bookings of an item, bookings of a patron: one page a call.
struct C0415Record : Record<C0415Record> {
    static constexpr std::string_view kServiceCode = "C0415";
    // The fields take 37 positions before the lines and 95000 for them, and 95037 + 2255 = 97292.
    // The sum is not computed from kLinesWidth, so the two constants have to be changed together.
    static constexpr int kWireLength = 97292;
    static constexpr int kLinesWidth = 95000;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string patronId;
    std::string option;
    // The paging state lives in the record itself. A following page has to be asked for with the
    // value the last reply left here; setting it back to 0 asks for the first page again.
    long position = 0;  // continuation: 0 first, then as the server left it
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;  // whole: a line that ends in blanks keeps them

    static constexpr auto Fields() {
        using R = C0415Record;
        // The lines are declared Raw, where the other records here use Text. The two are not
        // interchangeable for this field, since blanks at the end of the last line belong to the
        // data.
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("patron id", 12, &R::patronId),
                         Text("non-active filter", 1, &R::option), Number("position", 4, &R::position),
                         Text("more flag", 1, &R::moreFlag), Number("line count", 4, &R::lineCount),
                         requests::Raw("lines", kLinesWidth, &R::lines));
    }
};

// Letter on the deletion of a booking, hold or title request.
struct C0448Record : Record<C0448Record> {
    static constexpr std::string_view kServiceCode = "C0448";
    // The printout block takes 202, the patron id and the request key 31 and the note 100; 333 +
    // 2255 = 2588.
    static constexpr int kWireLength = 2588;

    PrintoutBlock printout;
    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    // At most 100 positions, the same as the deletion notes of C0421Record and C0478Record, so one
    // note text fits all three.
    std::string note;

    static constexpr auto Fields() {
        using R = C0448Record;
        return FieldList(
            Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("request sequence", 4, &R::requestSequence), Text("deletion note", 100, &R::note));
    }
};

// Hold letters and slips.
struct C0429Record : Record<C0429Record> {
    static constexpr std::string_view kServiceCode = "C0429";
    static constexpr int kWireLength = 12681;

    PrintoutBlock printout;
    // Some member names here say less than the labels in Fields(): codeText travels as the
    // library, text as the item barcode and moreFlag as the override-allowed flag. Go by the
    // labels when matching this record to the service.
    std::string codeText;  // the library code once more
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    std::string text;  // the item barcode where the caller has one
    // The request class writes "Y" or "N" here on each call, so the field does not go out blank.
    std::string confirmed;
    std::string letterKind;
    // Shares its name with the paging flags of C0405Record, C0415Record and C0478Record but says
    // nothing about further lines.
    std::string moreFlag;  // the override-allowed answer
    std::string overrideList;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0429Record;
        return FieldList(Block("printout", &R::printout), Text("library", 6, &R::codeText),
                         Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("request sequence", 4, &R::requestSequence),
                         Text("item barcode", 30, &R::text), Text("confirmed", 1, &R::confirmed),
                         Text("letter kind", 1, &R::letterKind), Text("override allowed", 1, &R::moreFlag),
                         Text("override list", OverrideSelection::kWidth, &R::overrideList),
                         Number("line count", 4, &R::lineCount), Text("check lines", 10000, &R::lines));
    }
};

// Hold request slip.
struct C0430Record : Record<C0430Record> {
    static constexpr std::string_view kServiceCode = "C0430";
    // The printout block and the key take 202 + 19 = 221, and 221 + 2255 = 2476.
    static constexpr int kWireLength = 2476;

    PrintoutBlock printout;
    // The three key parts take 9 + 6 + 4 = 19 positions, the length of a RequestKey text, so the
    // parts of such a text fit these fields without loss.
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;

    static constexpr auto Fields() {
        using R = C0430Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("request sequence", 4, &R::requestSequence));
    }
};

// Full text of a hold or booking request.
struct C0470Record : Record<C0470Record> {
    static constexpr std::string_view kServiceCode = "C0470";
    // The key takes 19 and the text 50000; 50019 + 2255 = 52274.
    static constexpr int kWireLength = 52274;

    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    // One run of text with no line count beside it, so it is not kept through a CountedList as the
    // list records are.
    std::string text;

    static constexpr auto Fields() {
        using R = C0470Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("request sequence", 4, &R::requestSequence), Text("text", 50000, &R::text));
    }
};

// Recall dates of a loan.
struct C0469Record : Record<C0469Record> {
    static constexpr std::string_view kServiceCode = "C0469";
    // The printout takes 202, the item key 15, the kind 2 and the two dates with their hours 24;
    // 243 + 2255 = 2498.
    static constexpr int kWireLength = 2498;

    PrintoutBlock printout;
    // The loan is identified by document number and item sequence alone, the two parts of an
    // ItemKey; there is no request sequence to fill.
    long documentNumber = 0;
    long itemSequence = 0;
    std::string recallKind;  // "01", or "02" for a rush recall
    // Dates and hours are plain numbers of 8 and 4 digits, so leading zeros are not kept in the
    // member: the digits 0900 become 900 and need padding to four places before they are shown.
    long originalDueDate = 0;
    long originalDueHour = 0;
    long newDueDate = 0;
    long newDueHour = 0;

    static constexpr auto Fields() {
        using R = C0469Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("recall kind", 2, &R::recallKind),
                         Number("original due date", 8, &R::originalDueDate),
                         Number("original due hour", 4, &R::originalDueHour),
                         Number("new due date", 8, &R::newDueDate),
                         Number("new due hour", 4, &R::newDueHour));
    }
};

// Title requests of a patron.
struct C0478Record : Record<C0478Record> {
    static constexpr std::string_view kServiceCode = "C0478";
    static constexpr int kWireLength = 52584;

    PrintoutBlock printout;
    std::string patronId;
    // A single 9-digit number names the request, not the document number, item sequence and
    // request sequence that the hold records use.
    long requestNumber = 0;
    std::string note;
    std::string deletionLetter;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0478Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
                         Number("request number", 9, &R::requestNumber), Text("deletion note", 100, &R::note),
                         Text("deletion letter", 1, &R::deletionLetter), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

// Bulk deletion of holds: the dialog writes the record, the request sends it.
struct C0427Record : Record<C0427Record> {
    static constexpr std::string_view kServiceCode = "C0427";
    // The ten fields take only 47 positions, and 47 + 2255 = 2302.
    static constexpr int kWireLength = 2302;

    long requestDate = 0;
    // The position carries the meaning: both kinds together give "AW", the second alone gives " W"
    // with a leading blank. Dropping that blank would move the W into the place of the A.
    std::string requestDateKinds;  // "A" first, "W" second, else blanks
    long endRequestDate = 0;
    std::string endRequestDateKinds;
    long holdDate = 0;
    std::string subLibrary;
    std::string itemStatus;
    std::string patronStatus;
    // The record is sent as the dialog left it, these counts included, so they are results only
    // once a reply with status zero has arrived. Before that they hold whatever was there.
    long firstCount = 0;
    long secondCount = 0;

    static constexpr auto Fields() {
        using R = C0427Record;
        return FieldList(Number("request date", 8, &R::requestDate),
                         Text("request date kinds", 3, &R::requestDateKinds),
                         Number("end request date", 8, &R::endRequestDate),
                         Text("end request date kinds", 3, &R::endRequestDateKinds),
                         Number("hold date", 8, &R::holdDate), Text("sub-library", 5, &R::subLibrary),
                         Text("item status", 2, &R::itemStatus), Text("patron status", 2, &R::patronStatus),
                         Number("count 1", 4, &R::firstCount), Number("count 2", 4, &R::secondCount));
    }
};

// Holds of an item for deletion: two lists in one field.
struct C0454Record : Record<C0454Record> {
    static constexpr std::string_view kServiceCode = "C0454";
    static constexpr int kWireLength = 52312;

    long documentNumber = 0;
    long itemSequence = 0;
    // A result and not an input: the request class sends it blank and reads it from the reply.
    long requestSequence = 0;  // the request the server designates
    std::string itemBarcode;
    long firstCount = 0;
    long secondCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0454Record;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("designated request sequence", 4, &R::requestSequence),
            Text("item barcode", 30, &R::itemBarcode), Number("first line count", 4, &R::firstCount),
            Number("second line count", 4, &R::secondCount), Text("lines", 50000, &R::lines));
    }
};

// Refusal of a hold, booking or photocopy request; the printout block last.
struct C0485Record : Record<C0485Record> {
    static constexpr std::string_view kServiceCode = "C0485";
    // The fields before the printout take 2030 and the block 202; 2232 + 2255 = 4487.
    static constexpr int kWireLength = 4487;

    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    long photocopyNumber = 0;
    std::string flag;
    std::string refusalMark;
    std::string refusalText;
    // Starts 2030 positions into the body, where the other records here that have the block start
    // with it. Its place in Fields() must stay behind the refusal text.
    PrintoutBlock printout;

    static constexpr auto Fields() {
        using R = C0485Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("request sequence", 4, &R::requestSequence),
                         Number("photocopy request number", 9, &R::photocopyNumber),
                         Text("flag", 1, &R::flag), Text("refusal mark", 1, &R::refusalMark),
                         Text("refusal text", 2000, &R::refusalText), Block("printout", &R::printout));
    }
};

// Photocopy request of an item.
struct C0420Record : Record<C0420Record> {
    static constexpr std::string_view kServiceCode = "C0420";
    static constexpr int kWireLength = 13543;

    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string patronName;
    std::string author;
    std::string title;
    std::string pages;
    std::string note1;
    std::string note2;
    std::string pickupLocation;
    std::string charge;
    // The three filter codes are 5, 2 and 2 wide. All are strings, so the compiler does not notice
    // when a five-character code is put into one of the short ones.
    std::string pickupFilter1;
    std::string pickupFilter2;
    std::string pickupFilter3;
    std::string overrideList;
    long lineCount = 0;
    // Two more fields follow on the wire, so this one has to occupy its full 10000 positions
    // however few lines are used; otherwise the additional information and the requester name
    // would be read from the wrong place.
    std::string lines;
    std::string additionalInfo;
    std::string requesterName;

    static constexpr auto Fields() {
        using R = C0420Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Text("patron name", 100, &R::patronName),
            Text("author", 50, &R::author), Text("title", 100, &R::title), Text("pages", 30, &R::pages),
            Text("note 1", 50, &R::note1), Text("note 2", 50, &R::note2),
            Text("pickup location", 5, &R::pickupLocation), Text("charge", 1, &R::charge),
            Text("pickup filter code 1", 5, &R::pickupFilter1),
            Text("pickup filter code 2", 2, &R::pickupFilter2),
            Text("pickup filter code 3", 2, &R::pickupFilter3),
            Text("override list", OverrideSelection::kWidth, &R::overrideList),
            Number("line count", 4, &R::lineCount), Text("lines", 10000, &R::lines),
            Text("additional information", 600, &R::additionalInfo),
            Text("requester name", 100, &R::requesterName));
    }
};

// One hold or title request, read, changed and deleted.
struct C0421Record : Record<C0421Record> {
    static constexpr std::string_view kServiceCode = "C0421";
    // The forty-odd short fields add up to 802, and 802 + 2255 = 3057.
    static constexpr int kWireLength = 3057;

    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    // The request class writes this for DELETE only; GET sends it blank and REPLACE sends it as it
    // stands in the record.
    std::string requestKind;  // "A" or "S" (deletion)
    std::string unsetFlag;
    std::string deletionFlag;
    // Members such as text30, number7 or code5a are named by type and width, with a letter to tell
    // equal widths apart. Only their place in Fields() identifies them. REPLACE sends them as the
    // record holds them, so a changed value here reaches the server.
    std::string text30;
    std::string requesterId;
    std::string patronName;
    long requestDate = 0;
    long endRequestDate = 0;
    long holdDate = 0;
    long endHoldDate = 0;
    std::string author;
    std::string title;
    std::string pages;
    std::string note1;
    std::string note2;
    std::string status;
    std::string printStatus;
    long number7 = 0;
    long number3 = 0;
    std::string code5a;
    std::string code5b;
    std::string code2a;
    std::string code2b;
    std::string code2c;
    std::string pickupLocation;
    std::string recallType;
    std::string rushRequest;
    long priority = 0;
    std::string subLibrary;
    std::string code2d;
    std::string code2e;
    std::string code5c;
    long number5 = 0;
    // Separate members with their own widths, 9 for the year and 20 for each of the other three,
    // where C0419Record has an array of six slots of 20. A year text of more than 9 characters
    // fits there but not here.
    std::string year;
    std::string volume;
    std::string part;
    std::string issueNumber;
    std::string requesterName;
    std::string deletionNote;

    static constexpr auto Fields() {
        using R = C0421Record;
        // Neighbours of the same type and width, such as the two notes or the four dates, can be
        // swapped here without a compile error and without changing the total of 802. After an
        // edit, check the order as well as the sum.
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("request sequence", 4, &R::requestSequence), Text("request kind", 1, &R::requestKind),
            Text("unset flag", 1, &R::unsetFlag), Text("deletion flag", 1, &R::deletionFlag),
            Text("text 30", 30, &R::text30), Text("requester patron id", 12, &R::requesterId),
            Text("patron name", 100, &R::patronName), Number("request date", 8, &R::requestDate),
            Number("end request date", 8, &R::endRequestDate), Number("hold date", 8, &R::holdDate),
            Number("end hold date", 8, &R::endHoldDate), Text("author", 50, &R::author),
            Text("title", 100, &R::title), Text("pages", 30, &R::pages), Text("note 1", 50, &R::note1),
            Text("note 2", 50, &R::note2), Text("status", 1, &R::status),
            Text("print status", 1, &R::printStatus), Number("number 7", 7, &R::number7),
            Number("number 3", 3, &R::number3), Text("code 5 a", 5, &R::code5a),
            Text("code 5 b", 5, &R::code5b), Text("code 2 a", 2, &R::code2a), Text("code 2 b", 2, &R::code2b),
            Text("code 2 c", 2, &R::code2c), Text("pickup location", 5, &R::pickupLocation),
            Text("recall type", 2, &R::recallType), Text("rush request", 1, &R::rushRequest),
            Number("priority", 2, &R::priority), Text("sub-library", 5, &R::subLibrary),
            Text("code 2 d", 2, &R::code2d), Text("code 2 e", 2, &R::code2e), Text("code 5 c", 5, &R::code5c),
            Number("number 5", 5, &R::number5), Text("year", 9, &R::year), Text("volume", 20, &R::volume),
            Text("part", 20, &R::part), Text("issue number", 20, &R::issueNumber),
            Text("requester name", 100, &R::requesterName), Text("deletion note", 100, &R::deletionNote));
    }
};

}  // namespace vorla::pelvo

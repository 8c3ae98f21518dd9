/*
 * Lays out server messages as plain structs, each with a service code and a total length in
 * characters. A record's static Fields() lists the name, width and member pointer of its fields in
 * wire order, and Record takes the struct itself as template argument so that it can reach that
 * list. Smaller structs are embedded with Block, and Group repeats one for the elements of an
 * array. The structs only hold data; request classes fill and read them. When a width changes,
 * kWireLength has to change with it, because PhotoCashRecords.cpp compares the two at compile
 * time.
 */
#pragma once
// Records of the photocopy requests: one request read, changed or deleted
// (current or from the history), its details, an item's and a patron's
// requests, the shipment of selected requests, a new request with its checks,
// the update of a request, the letter with its charge and paper sizes, the
// waiting notice and the slip.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

// The descriptive texts of a photocopy request, as the forms show and edit them.
struct PhotoTexts {
    std::string author;
    std::string title;
    std::string pages;
    std::string note1;
    std::string note2;

    // The widths add up to 50 + 100 + 30 + 50 + 50 = 280 characters. C0422Record, C0410Record,
    // C0426Record, C0435Record and C0431Record embed this block, so a changed width moves the
    // later fields in all five and calls for five new kWireLength values.
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("author", 50, &PhotoTexts::author), Text("title", 100, &PhotoTexts::title),
                         Text("pages", 30, &PhotoTexts::pages), Text("note 1", 50, &PhotoTexts::note1),
                         Text("note 2", 50, &PhotoTexts::note2));
    }
};

// The three parts of the code that filters the pickup locations (5, 2 and 2
// characters; the forms join them into one nine-character code).
struct PickupFilter {
    // The parts may be held shorter than their widths; Joined() pads them so that they start at
    // positions 0, 5 and 7 of the joined code.
    std::string code1;
    std::string code2;
    std::string code3;

    std::string Joined() const;
    static constexpr auto Fields() {
        using namespace requests;
        // 5 + 2 + 2 = 9 characters, the length that Joined() returns, so widths and padding have
        // to be changed together.
        return FieldList(Text("code 1", 5, &PickupFilter::code1), Text("code 2", 2, &PickupFilter::code2),
                         Text("code 3", 2, &PickupFilter::code3));
    }
};

// One photocopy request; a request of the history also names its history number.
struct C0422Record : Record<C0422Record> {
    static constexpr std::string_view kServiceCode = "C0422";
    // The fields below take 1028 characters: 22 for the three leading numbers, 280 for the texts,
    // 26 from the pickup location to the pickup code and 700 for the last two texts.
    // DeclaredLength() must therefore count 2255 more, and the same 2255 is left over in the other
    // records of this header that have no printout block.
    static constexpr int kWireLength = 3283;

    // Nine digits reach 999999999, which fits a long even where that type has 32 bits.
    long requestNumber = 0;
    long requestSequence = 0;
    long historyNumber = 0;
    PhotoTexts texts;
    std::string pickupLocation;
    // A one-character code; C0484Record has a money amount under the same name.
    std::string charge;
    std::string photoStatus;
    std::string printStatus;
    long number9 = 0;
    PickupFilter pickupCode;
    std::string requestText;
    std::string note;

    static constexpr auto Fields() {
        using R = C0422Record;
        return FieldList(Number("request number", 9, &R::requestNumber),
                         Number("request sequence", 4, &R::requestSequence),
                         Number("history number", 9, &R::historyNumber), Block("texts", &R::texts),
                         Text("pickup location", 5, &R::pickupLocation), Text("charge", 1, &R::charge),
                         Text("photo status", 1, &R::photoStatus), Text("print status", 1, &R::printStatus),
                         Number("number 9", 9, &R::number9), Block("pickup code", &R::pickupCode),
                         Text("request text", 600, &R::requestText), Text("note", 100, &R::note));
    }
};

// The details of a photocopy request: its patron and a line list.
struct C0410Record : Record<C0410Record> {
    static constexpr std::string_view kServiceCode = "C0410";
    static constexpr int kWireLength = 12890;

    long requestNumber = 0;
    long requestSequence = 0;
    long historyNumber = 0;
    std::string text100;
    std::string patronId;
    std::string text200;
    PhotoTexts texts;
    std::string pickupLocation;
    std::string charge;
    std::string photoStatus;
    std::string printStatus;
    long number9 = 0;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0410Record;
        // Begins with the same three numbers as C0422Record, but text100, patronId and text200
        // (312 characters) come before the texts. These start at offset 334 of this list and not
        // at 22, so the two layouts cannot stand in for each other.
        return FieldList(Number("request number", 9, &R::requestNumber),
                         Number("request sequence", 4, &R::requestSequence),
                         Number("history number", 9, &R::historyNumber), Text("text 100", 100, &R::text100),
                         Text("patron id", 12, &R::patronId), Text("text 200", 200, &R::text200),
                         Block("texts", &R::texts), Text("pickup location", 5, &R::pickupLocation),
                         Text("charge", 1, &R::charge), Text("photo status", 1, &R::photoStatus),
                         Text("print status", 1, &R::printStatus), Number("number 9", 9, &R::number9),
                         Number("line count", 4, &R::lineCount), Text("lines", 10000, &R::lines));
    }
};

// The photocopy requests of an item: two lists in one field.
struct C0416Record : Record<C0416Record> {
    static constexpr std::string_view kServiceCode = "C0416";
    static constexpr int kWireLength = 52278;

    long documentNumber = 0;
    long itemSequence = 0;
    // Both lists share the one lines field, and these two counts are the only members that tell
    // how its lines are divided.
    long firstCount = 0;
    long secondCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0416Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("first count", 4, &R::firstCount), Number("second count", 4, &R::secondCount),
                         Text("lines", 50000, &R::lines));
    }
};

// The photocopy requests of a patron in a chosen order, page by page.
struct C0409Record : Record<C0409Record> {
    static constexpr std::string_view kServiceCode = "C0409";
    static constexpr int kWireLength = 52305;

    std::string patronId;
    // Four digits limit the position to 9999.
    long startPosition = 0;
    long requestNumber = 0;
    long requestSequence = 0;
    std::string sortCode;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;
    // Follows the lines on the wire, so its place depends on that field taking its full 50000
    // characters even when the page holds few lines.
    long selectedPosition = 0;

    static constexpr auto Fields() {
        using R = C0409Record;
        return FieldList(Text("patron id", 12, &R::patronId), Number("start position", 4, &R::startPosition),
                         Number("request number", 9, &R::requestNumber),
                         Number("request sequence", 4, &R::requestSequence),
                         Text("sort code", 10, &R::sortCode), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines),
                         Number("selected position", 6, &R::selectedPosition));
    }
};

// The photocopy requests of a patron in date order, page by page.
struct C0483Record : Record<C0483Record> {
    static constexpr std::string_view kServiceCode = "C0483";
    // Four more than C0409Record: the sort key is 20 wide where the sort code is 10, which adds
    // ten, and there is no selected position, which takes off six.
    static constexpr int kWireLength = 52309;

    std::string patronId;
    long startPosition = 0;
    long number9 = 0;
    long number4 = 0;
    std::string sortKey;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0483Record;
        return FieldList(Text("patron id", 12, &R::patronId), Number("start position", 4, &R::startPosition),
                         Number("number 9", 9, &R::number9), Number("number 4", 4, &R::number4),
                         Text("sort key", 20, &R::sortKey), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

// The key of one photocopy request in a shipment.
struct ShippedRequest {
    long documentNumber = 0;
    long requestSequence = 0;

    static constexpr auto Fields() {
        using namespace requests;
        // One entry takes 9 + 4 = 13 characters. C0484Record repeats it 500 times, so a single
        // character more here would lengthen that message by 500.
        return FieldList(Number("document number", 9, &ShippedRequest::documentNumber),
                         Number("request sequence", 4, &ShippedRequest::requestSequence));
    }
};

// Shipment of selected photocopy requests of a patron.
struct C0484Record : Record<C0484Record> {
    static constexpr std::string_view kServiceCode = "C0484";
    // The fields after the printout take 12 + 14 + 4 + 500 × 13 = 6530 characters. The array
    // counts in full, however few requests are selected.
    static constexpr int kWireLength = 8987;
    // Upper limit for requestCount. Its four digits could say 9999, but the array ends at 500
    // entries, so code that fills it has to stop there.
    static constexpr int kMaxRequests = 500;

    PrintoutBlock printout;
    std::string patronId;
    // vorla::Money is the amount type, while the bare Money in Fields() builds a field of the
    // given width.
    vorla::Money charge{};
    long requestCount = 0;
    std::array<ShippedRequest, kMaxRequests> requests;

    static constexpr auto Fields() {
        using R = C0484Record;
        return FieldList(Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
                         Money("charge", 14, &R::charge), Number("request count", 4, &R::requestCount),
                         Group("requests", &R::requests));
    }
};

// A new photocopy request for a patron and an item.
struct C0426Record : Record<C0426Record> {
    static constexpr std::string_view kServiceCode = "C0426";
    static constexpr int kWireLength = 23547;

    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string patronName;
    PhotoTexts texts;
    std::string pickupLocation;
    // Follows the pickup location here, whereas C0435Record puts it ahead of the texts. The
    // compile-time check compares only the sum of the widths, so swapping fields would still build
    // and would put the values in the wrong places.
    PickupFilter pickupFilter;
    std::string charge;
    std::string overrides;
    long firstCount = 0;
    long secondCount = 0;
    // Each list has its own count and its own 10000 characters, unlike C0416Record, where both
    // lists share one field.
    std::string firstLines;
    std::string secondLines;
    std::string additionalInfo;
    std::string requesterName;

    static constexpr auto Fields() {
        using R = C0426Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Text("patron name", 100, &R::patronName),
            Block("texts", &R::texts), Text("pickup location", 5, &R::pickupLocation),
            Block("pickup filter", &R::pickupFilter), Text("charge", 1, &R::charge),
            Text("override list", 162, &R::overrides), Number("first count", 4, &R::firstCount),
            Number("second count", 4, &R::secondCount), Text("first lines", 10000, &R::firstLines),
            Text("second lines", 10000, &R::secondLines),
            Text("additional information", 600, &R::additionalInfo),
            Text("requester name", 100, &R::requesterName));
    }
};

// The update of one photocopy request by its number.
struct C0435Record : Record<C0435Record> {
    static constexpr std::string_view kServiceCode = "C0435";
    static constexpr int kWireLength = 13392;

    // The only request key of this record: it carries neither a request sequence nor a history
    // number.
    long requestNumber = 0;
    std::string patronId;
    std::string patronName;
    long documentNumber = 0;
    long itemSequence = 0;
    PickupFilter pickupFilter;
    PhotoTexts texts;
    std::string pickupLocation;
    std::string charge;
    std::string status;
    std::string printStatus;
    long lineCount = 0;
    std::string lines;
    std::string additionalInfo;
    std::string requesterName;

    static constexpr auto Fields() {
        using R = C0435Record;
        return FieldList(
            Number("request number", 9, &R::requestNumber), Text("patron id", 12, &R::patronId),
            Text("patron name", 100, &R::patronName), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Block("pickup filter", &R::pickupFilter),
            Block("texts", &R::texts), Text("pickup location", 5, &R::pickupLocation),
            Text("charge", 1, &R::charge), Text("status", 1, &R::status),
            Text("print status", 1, &R::printStatus), Number("line count", 4, &R::lineCount),
            Text("lines", 10000, &R::lines), Text("additional information", 600, &R::additionalInfo),
            Text("requester name", 100, &R::requesterName));
    }
};

// A number of pages and its paper size on the photocopy letter.
struct PaperPair {
    long pages = 0;
    std::string paperSize;

    static constexpr auto Fields() {
        using namespace requests;
        // A pair takes 4 + 10 = 14 characters, so the six pairs of C0431Record add 84 to that
        // message.
        return FieldList(Number("pages", 4, &PaperPair::pages),
                         Text("paper size", 10, &PaperPair::paperSize));
    }
};

// The letter of a photocopy request with its charge: six pairs of page count
// and paper size, the first before the line list and the other five after it.
struct C0431Record : Record<C0431Record> {
    static constexpr std::string_view kServiceCode = "C0431";
    static constexpr int kWireLength = 13886;

    PrintoutBlock printout;
    long requestNumber = 0;
    std::string patronId;
    // The width of 200 given in Fields() applies to each of the five strings. The address
    // therefore takes 1000 characters, and kWireLength adds up only with that figure.
    std::array<std::string, 5> address;
    std::string telephone;
    long documentNumber = 0;
    PhotoTexts texts;
    std::string charge;
    // Kept apart from morePaper because the line count and lines stand between them on the wire.
    // Code that goes through all six pairs has to take this one first and then the array.
    PaperPair firstPaper;
    long lineCount = 0;
    std::string lines;
    std::array<PaperPair, 5> morePaper;

    static constexpr auto Fields() {
        using R = C0431Record;
        return FieldList(Block("printout", &R::printout), Number("request number", 9, &R::requestNumber),
                         Text("patron id", 12, &R::patronId), Text("address", 200, &R::address),
                         Text("telephone", 30, &R::telephone),
                         Number("document number", 9, &R::documentNumber), Block("texts", &R::texts),
                         Text("charge", 1, &R::charge), Block("first paper", &R::firstPaper),
                         Number("line count", 4, &R::lineCount), Text("lines", 10000, &R::lines),
                         Group("more paper", &R::morePaper));
    }
};

// The waiting notice of a photocopy request.
struct C0433Record : Record<C0433Record> {
    static constexpr std::string_view kServiceCode = "C0433";
    // Apart from the nine-digit request number, 2457 characters remain. That is the 2255 found in
    // the records without a printout plus 202 for the printout block.
    static constexpr int kWireLength = 2466;

    PrintoutBlock printout;
    long requestNumber = 0;

    static constexpr auto Fields() {
        using R = C0433Record;
        return FieldList(Block("printout", &R::printout), Number("request number", 9, &R::requestNumber));
    }
};

// The photocopy slip of an item.
struct C0432Record : Record<C0432Record> {
    static constexpr std::string_view kServiceCode = "C0432";
    // Six more than C0433Record: the document number is as wide as the request number there, and
    // the item sequence comes on top.
    static constexpr int kWireLength = 2472;

    PrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;

    static constexpr auto Fields() {
        using R = C0432Record;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence));
    }
};

// The maintenance profile of a document.
struct C0474Record : Record<C0474Record> {
    static constexpr std::string_view kServiceCode = "C0474";
    // The fields take 9 + 1 + 3 × 3 + 20 + 500 = 539 characters, and 2255 more make 2794.
    static constexpr int kWireLength = 2794;

    long documentNumber = 0;
    std::string profileCode;
    // This number and the next two are three digits wide, so a value above 999 has no room.
    long firstNumber = 0;
    long secondNumber = 0;
    long thirdNumber = 0;
    std::string profileText;
    std::string profileNote;

    static constexpr auto Fields() {
        using R = C0474Record;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Text("profile code", 1, &R::profileCode),
            Number("first number", 3, &R::firstNumber), Number("second number", 3, &R::secondNumber),
            Number("third number", 3, &R::thirdNumber), Text("profile text", 20, &R::profileText),
            Text("profile note", 500, &R::profileNote));
    }
};

// One maintenance record of an item.
struct C0476Record : Record<C0476Record> {
    static constexpr std::string_view kServiceCode = "C0476";
    static constexpr int kWireLength = 3329;

    long documentNumber = 0;
    long itemSequence = 0;
    long recordNumber = 0;
    // The three dates travel as eight-digit numbers and stay 0 until they are set.
    long firstDate = 0;
    long secondDate = 0;
    long thirdDate = 0;
    std::string serviceProvider;
    std::string reason;
    std::string note;
    // The cost field is 10 wide, narrower than the 14 of the charge in C0484Record, so an amount
    // that fits there may not fit here.
    vorla::Money cost{};

    static constexpr auto Fields() {
        using R = C0476Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("record number", 5, &R::recordNumber), Number("first date", 8, &R::firstDate),
                         Number("second date", 8, &R::secondDate), Number("third date", 8, &R::thirdDate),
                         Text("service provider", 20, &R::serviceProvider), Text("reason", 500, &R::reason),
                         Text("note", 500, &R::note), Money("cost", 10, &R::cost));
    }
};

// The due-date change of the loans of a sub-library, item status and due-date
// range, over as many calls as the server needs.
struct C0428Record : Record<C0428Record> {
    static constexpr std::string_view kServiceCode = "C0428";
    // The fields take 67 characters: 7 for sub-library and item status, 36 for three pairs of date
    // and hour, 15 for document number and item sequence, 1 for the flag and 8 for the counts.
    // With 2255 more that makes 2322.
    static constexpr int kWireLength = 2322;

    std::string subLibrary;
    std::string itemStatus;
    // Date and hour are separate numbers of eight and four digits. A date set alone goes out with
    // whatever hour the record holds, 0 in a new one, so both have to be set for each limit.
    long fromDate = 0, fromHour = 0;
    long toDate = 0, toHour = 0;
    long newDueDate = 0, newDueHour = 0;
    long documentNumber = 0;  // continuation key
    // Travels next to the document number. Blanking the record between two calls of one run would
    // lose the place that the previous call had reached.
    long itemSequence = 0;
    std::string moreFlag;
    long firstCount = 0;
    long secondCount = 0;

    static constexpr auto Fields() {
        using R = C0428Record;
        return FieldList(Text("sub-library", 5, &R::subLibrary), Text("item status", 2, &R::itemStatus),
                         Number("from date", 8, &R::fromDate), Number("from hour", 4, &R::fromHour),
                         Number("to date", 8, &R::toDate), Number("to hour", 4, &R::toHour),
                         Number("new due date", 8, &R::newDueDate), Number("new due hour", 4, &R::newDueHour),
                         Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("more flag", 1, &R::moreFlag),
                         Number("first count", 4, &R::firstCount),
                         Number("second count", 4, &R::secondCount));
    }
};

}  // namespace vorla::pelvo

/*
 * Gives each interlibrary-loan service a struct that holds the values of one call and a constexpr
 * Fields() that lists its wire layout, each entry with a label and, for a value, a width and a
 * member pointer. Record takes the derived struct as its template argument, so shared code can
 * reach the service code, length and field list of each. The same object serves the request and
 * the reply, so values needed later must be copied before the next call. In every record here the
 * field widths plus 2255 give kWireLength, so a changed width, array size or field needs a new
 * length too.
 */
#pragma once
// The records of the interlibrary-loan services C0862 to C0885 (C0865 and
// C0868 are the common library's). Every record sends its whole image on every
// call. Fields that this client never writes (the server's own, or those no
// operation sets) are declared Raw: a record fetched and sent back returns
// them byte for byte, whatever the server put there.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Money.h"
#include "requests/PrintoutParams.h"
#include "requests/ServiceRecord.h"

namespace vorla::norrel {

using requests::FieldList;
using requests::FieldPlace;
using requests::PrintoutParams;
using requests::Record;

// The width of the text area that closes twelve of the records. A change here alters the size of
// each of them, and their kWireLength values are written out by hand and would have to follow.
inline constexpr int kDataAreaWidth = 50000;
// With this area the two records are 40000 characters longer than with the common one; their
// lengths, 92305 and 92422, already count it.
inline constexpr int kWideDataAreaWidth = 90000;  // C0867 and C0869
// The width of one device name, not of the whole array. A record with DeviceNames reserves this
// for each of the kDeviceCount places, used or not: 100 characters for ten names.
inline constexpr int kDeviceWidth = 10;
using DeviceNames = std::array<std::string, PrintoutParams::kDeviceCount>;

// Request numbers, sets and statuses ----------------------------------------

// C0862: the server-side set of requests a tree node or a search selects.
struct C0862Record : Record<C0862Record> {
    // A view of a literal, which lives as long as the program, so it can be kept or passed on
    // without a copy.
    static constexpr std::string_view kServiceCode = "C0862";
    // The fields add up to 9595, of which the 1000 numbers take 9000, and 9595 + 2255 = 11850. The
    // reply marker is an entry in the list but adds no width.
    static constexpr int kWireLength = 11850;
    // Each place takes nine characters on the wire even when unused, so raising this by one adds
    // nine to kWireLength.
    static constexpr int kNumbers = 1000;

    // The keys are not interchangeable: key1 to key4 are 20, 255, 10 and 50 characters wide, so a
    // value that fits key2 may be too long for the others.
    std::string unit, key1, key2;
    // Four digits are needed to say 1000, but they can also say 9999. A loop driven by numberCount
    // must therefore stop at kNumbers as well.
    long number = 0, numberCount = 0;
    // The braces zero the array, so places that nobody fills hold 0 and not an indeterminate
    // value.
    std::array<long, kNumbers> numbers{};
    long foundSetNumber = 0;
    std::string code, key3, key4;
    // This is not foundSetNumber: both are six digits wide, but foundSetNumber stands before the
    // reply marker and this one after it.
    long setNumber = 0;
    std::string setText;
    long secondNumber = 0;
    long thirdNumber = 0;

    // The entries stand in wire order, since none carries an offset; moving one shifts the fields
    // between its old and new place. The order in which the members are declared has no effect on
    // the layout. The using directive is kept inside the function so that short names such as Text
    // and Number do not spread to the files that include this header.
    static constexpr auto Fields() {
        using namespace requests;
        using R = C0862Record;
        return FieldList(
            Text("unit", 20, &R::unit), Text("key 1", 20, &R::key1), Text("key 2", 255, &R::key2),
            Number("number", 9, &R::number), Number("number count", 4, &R::numberCount),
            Number("numbers", 9, &R::numbers), Number("found set number", 6, &R::foundSetNumber),
            Text("code", 3, &R::code), Text("key 3", 10, &R::key3), Text("key 4", 50, &R::key4),
            Marker("reply"), Number("set number", 6, &R::setNumber), Text("set text", 200, &R::setText),
            Number("second number", 6, &R::secondNumber), Number("third number", 6, &R::thirdNumber));
    }
};

// C0863: pages of the borrowing and lending request lists.
struct C0863Record : Record<C0863Record> {
    static constexpr std::string_view kServiceCode = "C0863";
    // The widths are the same as those of C0880, in the same order: 68 for the leading fields,
    // 50000 for the page, plus 2255. The two images therefore cannot be told apart by length.
    static constexpr int kWireLength = 52323;

    std::string unit;
    long setNumber = 0;
    std::string listKey;
    // Positions and total have six digits, count has four. The size of a long list, say 12000
    // requests, fits total but not count.
    long selectedPosition = 0, firstPosition = 0, count = 0, total = 0;
    // To the record the page is one text of fixed width; splitting it into rows is left to the
    // reader of the reply.
    std::string page;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0863Record;
        return FieldList(Text("unit", 20, &R::unit), Number("set number", 6, &R::setNumber),
                         Text("list key", 20, &R::listKey),
                         Number("selected position", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", kDataAreaWidth, &R::page));
    }
};

// One status node and one message node of the status tree.
struct StatusNode {
    std::string code, name;
    long count = 0, childFlag = 0;
    // This struct has no service code or length because it is not sent by itself; its Fields()
    // lets Group place it inside C0864. One node is 3 + 30 + 6 + 1 = 40 characters.
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("code", 3, &StatusNode::code), Text("name", 30, &StatusNode::name),
                         Number("count", 6, &StatusNode::count),
                         Number("child flag", 1, &StatusNode::childFlag));
    }
};
// Unlike a status node it has a two-character code and no child flag, so one node is 2 + 30 + 6 =
// 38 characters. Code written for one kind of node does not fit the other unchanged.
struct MessageNode {
    std::string code, name;
    long count = 0;
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("code", 2, &MessageNode::code), Text("name", 30, &MessageNode::name),
                         Number("count", 6, &MessageNode::count));
    }
};

// C0864: the status tree's nodes with their request counts.
struct C0864Record : Record<C0864Record> {
    static constexpr std::string_view kServiceCode = "C0864";
    // The leading fields take 29, the status nodes 1000 * 40 and the message nodes 1000 * 38,
    // which makes 78029; with 2255 that is 80284.
    static constexpr int kWireLength = 80284;
    // It sizes both node arrays, so one more place adds 40 + 38 = 78 characters to kWireLength.
    static constexpr int kNodes = 1000;

    std::string unit, option;
    // Each array has its own count. Both counts have four digits and could exceed kNodes, so
    // neither may index its array unchecked.
    long statusCount = 0, messageCount = 0;
    // The 2000 nodes and their 4000 string objects lie inside the record itself. At 32 bytes a
    // string, a common size, that is 128000 bytes before any long text, which matters when one is
    // created as a local variable.
    std::array<StatusNode, kNodes> statusNodes;
    std::array<MessageNode, kNodes> messageNodes;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0864Record;
        return FieldList(Text("unit", 20, &R::unit), Text("option", 1, &R::option),
                         Number("status count", 4, &R::statusCount),
                         Number("message count", 4, &R::messageCount), Group("status nodes", &R::statusNodes),
                         Group("message nodes", &R::messageNodes));
    }
};

// C0867: the lender list of one borrowing request.
struct C0867Record : Record<C0867Record> {
    static constexpr std::string_view kServiceCode = "C0867";
    // The fields before the page take 9 + 9 + 1 + 9 + 9 + 4 + 9 = 50, and 50 + 90000 + 2255 =
    // 92305.
    static constexpr int kWireLength = 92305;

    // Nine digits go up to 999999999 and fit a 32-bit long, which ends at 2147483647. A field
    // widened to ten digits could overflow a long on Windows.
    long requestNumber = 0;
    long number = 0;
    std::string flag;
    // Positions and total have nine digits here, against six in the other page records, so a value
    // from this list does not necessarily fit a paging field elsewhere.
    long selectedPosition = 0, firstPosition = 0, count = 0, total = 0;
    std::string page;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0867Record;
        return FieldList(Number("request number", 9, &R::requestNumber), Number("number", 9, &R::number),
                         Raw("flag", 1, &R::flag), Number("selected position", 9, &R::selectedPosition),
                         Number("first position", 9, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 9, &R::total), Text("page", kWideDataAreaWidth, &R::page));
    }
};

// C0874: the statuses one request may be set to.
struct C0874Record : Record<C0874Record> {
    static constexpr std::string_view kServiceCode = "C0874";
    // The number and kind take 14, the codes 1000 * 3 and the names 1000 * 50; 53014 + 2255 =
    // 55269.
    static constexpr int kWireLength = 55269;
    static constexpr int kStatuses = 1000;

    long requestNumber = 0;
    std::string kind;
    // Codes and names are parallel arrays: the same index gives a status's code and its name.
    // Sorting or filtering one without the other would pair codes with the wrong names.
    std::array<std::string, kStatuses> codes;
    // The record has no count for the two arrays, so a reader has to recognise the end of the list
    // from the entries themselves.
    std::array<std::string, kStatuses> names;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0874Record;
        // The codes form one run of 3000 characters and the names follow it, so a code and its
        // name are not neighbours. Code i starts 14 + 3 * i characters into the fields: index 2
        // starts at 20.
        return FieldList(Number("request number", 9, &R::requestNumber), Text("kind", 5, &R::kind),
                         Text("status codes", 3, &R::codes), Text("status names", 50, &R::names));
    }
};

// C0875: the counters beside the function trees' nodes.
struct C0875Record : Record<C0875Record> {
    static constexpr std::string_view kServiceCode = "C0875";
    // The three leading fields take 35 and the six counters 50 each; 335 + 2255 = 2590.
    static constexpr int kWireLength = 2590;
    static constexpr int kCounters = 6;

    std::string unit;
    long setNumber = 0, number = 0;
    // The counters are kept as texts, so one has to be converted before it is added to or compared
    // with a number.
    std::array<std::string, kCounters> counters;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0875Record;
        return FieldList(Text("unit", 20, &R::unit), Number("set number", 6, &R::setNumber),
                         Number("number", 9, &R::number), Marker("reply"),
                         Text("counters", 50, &R::counters));
    }
};

// C0877: the requests of one status, part after part.
struct C0877Record : Record<C0877Record> {
    static constexpr std::string_view kServiceCode = "C0877";
    static constexpr int kWireLength = 52297;

    std::string unit, statusCode, displayOption;
    // It says where the wanted part begins and has four digits, so no part can be asked for from
    // beyond position 9999.
    long startPosition = 0;
    std::string moreFlag;
    long entryCount = 0;
    // Each part arrives in this same member. With one record used for the whole list, a part has
    // to be read out before the next call replaces it.
    std::string entries;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0877Record;
        return FieldList(Text("unit", 20, &R::unit), Text("status code", 3, &R::statusCode),
                         Text("display option", 10, &R::displayOption),
                         Number("start position", 4, &R::startPosition), Text("more flag", 1, &R::moreFlag),
                         Number("entry count", 4, &R::entryCount),
                         Text("entries", kDataAreaWidth, &R::entries));
    }
};

// One request ---------------------------------------------------------------

// One item of a multi-item request.
struct RequestItem {
    std::string barcode, circulationNote;
    // One item is 30 + 200 = 230 characters. The item's circulation note holds 200, while the
    // request's own circulation note in C0870 holds 300, so text moved from there to here may not
    // fit.
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("barcode", 30, &RequestItem::barcode),
                         Text("circulation note", 200, &RequestItem::circulationNote));
    }
};

// C0870: every action on one existing request.
struct C0870Record : Record<C0870Record> {
    static constexpr std::string_view kServiceCode = "C0870";
    // The fields before the data take 7489: 3450 for 15 items of 230 characters, 100 for the
    // device names and 3939 for the rest. 7489 + 50000 + 2255 = 59744.
    static constexpr int kWireLength = 59744;
    // The array is the tighter limit, since the two-digit requestItemCount could say up to 99.
    // Another place costs 230 characters of kWireLength.
    static constexpr int kItems = 15;

    long itemResultCount = 0;
    std::string itemResults;
    long printDeviceCount = 0;
    std::string printFile;
    DeviceNames printDevices;
    long requestNumber = 0;
    std::string kind, unit, printOption, note, circulationNote, statusCode, shipType;
    long actionDate = 0;
    std::string shippingMethod, medium, itemBarcode;
    long dueDate = 0;
    vorla::Money supplierCost{}, localCost{}, patronCost{};
    // The record has this one currency code and none beside the single amounts, so no cost can
    // state a currency of its own.
    std::string currency;
    // Three digits on the wire, so 999 pages is the highest count that fits.
    long pageCount = 0;
    std::string code2, url;  // url: the text of 1000 no operation here sets
    // Of these six, flag1 alone is declared Raw and goes back as it came; the other five are Text
    // fields.
    std::string modeFlag, flag1, itemStatus, sendLetter, answerResult, reasonCode;
    std::string code12, text500, secondText500;
    vorla::Money amount{};  // the lender's estimate
    std::string shelvingLocation, multipleItems;
    std::array<RequestItem, kItems> items;
    long requestItemCount = 0, copyrightStatus = 0;
    std::string copyrightCode, copyrightPayment;
    long itemCount = 0;
    std::string data;

    // The field function is written requests::Money because the using directive makes plain Money
    // find both that function and the type vorla::Money, and the name would be ambiguous.
    static constexpr auto Fields() {
        using namespace requests;
        using R = C0870Record;
        return FieldList(
            Number("item result count", 2, &R::itemResultCount), Text("item results", 1000, &R::itemResults),
            Number("print device count", 2, &R::printDeviceCount), Text("print file", 100, &R::printFile),
            Text("print devices", kDeviceWidth, &R::printDevices),
            Number("request number", 9, &R::requestNumber), Text("kind", 5, &R::kind),
            Text("unit", 20, &R::unit), Text("print option", 1, &R::printOption), Text("note", 300, &R::note),
            Text("circulation note", 300, &R::circulationNote), Text("status code", 3, &R::statusCode),
            Text("ship type", 1, &R::shipType), Number("action date", 8, &R::actionDate),
            Text("shipping method", 2, &R::shippingMethod), Text("medium", 20, &R::medium),
            Text("item barcode", 30, &R::itemBarcode), Number("due date", 8, &R::dueDate),
            requests::Money("supplier cost", 10, &R::supplierCost),
            requests::Money("local cost", 10, &R::localCost),
            requests::Money("patron cost", 10, &R::patronCost), Text("currency", 3, &R::currency),
            Number("page count", 3, &R::pageCount), Raw("code 2", 2, &R::code2), Raw("url", 1000, &R::url),
            Text("mode flag", 1, &R::modeFlag), Raw("flag 1", 1, &R::flag1),
            Text("item status", 2, &R::itemStatus), Text("send letter", 1, &R::sendLetter),
            Text("answer result", 1, &R::answerResult), Text("reason code", 2, &R::reasonCode),
            Raw("code 12", 12, &R::code12), Raw("text 500", 500, &R::text500),
            Raw("second text 500", 500, &R::secondText500), requests::Money("amount", 10, &R::amount),
            Text("shelving location", 30, &R::shelvingLocation), Text("multiple items", 1, &R::multipleItems),
            Group("items", &R::items), Number("request item count", 2, &R::requestItemCount),
            Number("copyright status", 2, &R::copyrightStatus), Text("copyright code", 20, &R::copyrightCode),
            Text("copyright payment", 1, &R::copyrightPayment), Number("item count", 4, &R::itemCount),
            Text("data", kDataAreaWidth, &R::data));
    }
};

// C0872: one request record as a whole.
struct C0872Record : Record<C0872Record> {
    static constexpr std::string_view kServiceCode = "C0872";
    // The fields before the display text add up to 3345, and 3345 + 50000 + 2255 = 55600.
    static constexpr int kWireLength = 55600;

    std::string kind;
    long requestNumber = 0;
    std::string patronId, otherMedia;
    long number9 = 0;
    // Two of these, code2 and requestStatus, are Raw. A caller that edits a fetched request leaves
    // them as they are and changes the Text fields around them.
    std::string unit, requesterId, payFee, code2, pickupLocation, requestStatus;
    std::string patronNote, note;
    long openDate = 0, date2 = 0;
    // With yyyymmdd, 15 March 2024 is 20240315. Such numbers compare in calendar order, but 0
    // sorts before every date and has to be tested first. Their difference is not a number of
    // days: 20240401 - 20240331 is 70.
    long needByDate = 0;
    // Members are grouped by type and not by place on the wire. For example, date3 is declared
    // further down, yet its field stands between flag1 and shipMethod.
    std::string requestedMedium, copyright, sendDirectly, deliveryMethod, deliveryText, levelOfService,
        language, flag1, shipMethod, shipMethodText, suppliedMedium, suppliedMediumText, shippedBarcode,
        code2b, supplierNote, qualifier, requesterEmail, formatCode, secondFormatCode, text15, source, title,
        subtitle, issn, year;
    long date3 = 0, returnDate = 0, number3 = 0, expiryDate = 0;  // dates yyyymmdd, 0 none
    vorla::Money amount1, amount2;
    // Both have two digits, and the year beside them is a text of 20 characters, so these three do
    // not form a yyyymmdd number like the record's dates.
    long month = 0, day = 0;
    // code2, code2b and code2c are three separate two-character fields at different places. They
    // have the same type, so using the wrong one still compiles.
    std::string code2c, issue, articleTitle, articleAuthor, pages, volume, isbn, author, edition, series,
        publisher, place, publicationYear, partTitle, partAuthor, code3b, code3c, text30,
        reportNumber;
    long documentNumber = 0;
    std::string databaseCode, confirmation, display;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0872Record;
        return FieldList(
            Text("kind", 5, &R::kind), Number("request number", 9, &R::requestNumber),
            Text("patron id", 12, &R::patronId), Text("other media", 10, &R::otherMedia),
            Number("number 9", 9, &R::number9), Text("unit", 20, &R::unit),
            Text("requester id", 20, &R::requesterId), Text("pay fee", 1, &R::payFee),
            Raw("code 2", 2, &R::code2), Text("pickup location", 5, &R::pickupLocation),
            Raw("request status", 3, &R::requestStatus), Text("patron note", 300, &R::patronNote),
            Text("note", 300, &R::note), Number("open date", 8, &R::openDate), Number("date 2", 8, &R::date2),
            Number("need-by date", 8, &R::needByDate), Text("requested medium", 20, &R::requestedMedium),
            Text("copyright", 1, &R::copyright), Text("send directly", 1, &R::sendDirectly),
            Text("delivery method", 2, &R::deliveryMethod), Raw("delivery text", 200, &R::deliveryText),
            Text("level of service", 1, &R::levelOfService), Text("language", 3, &R::language),
            Raw("flag 1", 1, &R::flag1), Number("date 3", 8, &R::date3), Raw("ship method", 2, &R::shipMethod),
            Raw("ship method text", 200, &R::shipMethodText), Raw("supplied medium", 20, &R::suppliedMedium),
            Raw("supplied medium text", 200, &R::suppliedMediumText),
            Raw("shipped barcode", 30, &R::shippedBarcode), Number("return date", 8, &R::returnDate),
            requests::Money("amount 1", 10, &R::amount1), Number("number 3", 3, &R::number3), Raw("code 2 b", 2, &R::code2b),
            Raw("supplier note", 300, &R::supplierNote), Text("qualifier", 25, &R::qualifier),
            Number("expiry date", 8, &R::expiryDate), Raw("requester e-mail", 60, &R::requesterEmail),
            Text("format code", 2, &R::formatCode), Raw("second format code", 2, &R::secondFormatCode),
            Raw("text 15", 15, &R::text15), Text("source", 120, &R::source), Text("title", 180, &R::title),
            Text("subtitle", 180, &R::subtitle), Text("issn", 50, &R::issn), Text("year", 20, &R::year),
            Number("month", 2, &R::month), Number("day", 2, &R::day), Raw("code 2 c", 2, &R::code2c),
            Text("issue", 15, &R::issue), Text("article title", 120, &R::articleTitle),
            Text("article author", 60, &R::articleAuthor), Text("pages", 20, &R::pages),
            Text("volume", 50, &R::volume), Text("isbn", 50, &R::isbn), Text("author", 60, &R::author),
            Text("edition", 60, &R::edition), Text("series", 60, &R::series),
            Text("publisher", 60, &R::publisher), Text("place", 60, &R::place),
            Text("publication year", 9, &R::publicationYear), Text("part title", 180, &R::partTitle),
            Text("part author", 60, &R::partAuthor), Raw("code 3 b", 3, &R::code3b),
            Raw("code 3 c", 3, &R::code3c), requests::Money("amount 2", 10, &R::amount2), Raw("text 30", 30, &R::text30),
            Text("report number", 20, &R::reportNumber), Number("document number", 9, &R::documentNumber),
            Text("database code", 5, &R::databaseCode), Text("confirmation", 1, &R::confirmation),
            Text("display", kDataAreaWidth, &R::display));
    }
};

// C0884: the shipping cost proposed for a lending request.
struct C0884Record : Record<C0884Record> {
    static constexpr std::string_view kServiceCode = "C0884";
    // The print fields take 2 + 100 + 100, the other five 9 + 1 + 10 + 3 + 3; 228 + 2255 = 2483.
    static constexpr int kWireLength = 2483;

    long printDeviceCount = 0;
    std::string printFile;
    DeviceNames printDevices;
    long requestNumber = 0;
    std::string shipType;
    vorla::Money shippingCost{};
    long pageCount = 0;
    long number = 0;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0884Record;
        return FieldList(Number("print device count", 2, &R::printDeviceCount),
                         Text("print file", 100, &R::printFile),
                         Text("print devices", kDeviceWidth, &R::printDevices),
                         Number("request number", 9, &R::requestNumber), Text("ship type", 1, &R::shipType),
                         requests::Money("shipping cost", 10, &R::shippingCost),
                         Number("page count", 3, &R::pageCount), Number("number", 3, &R::number));
    }
};

// Partners, rosters and customer identifiers --------------------------------

// One of a partner's three addresses.
struct PartnerAddress {
    std::array<std::string, 5> lines;
    std::string phone, fax, email, city, state, postCode, country;
    std::array<std::string, 3> contacts;
    // Five lines of 100, three contacts of 200 and 270 for the fields between them make 1370
    // characters an address. C0866 holds three, so one character more here adds three to its
    // length.
    static constexpr auto Fields() {
        using namespace requests;
        using A = PartnerAddress;
        return FieldList(Text("lines", 100, &A::lines), Text("phone", 20, &A::phone),
                         Text("fax", 20, &A::fax), Text("e-mail", 60, &A::email), Text("city", 50, &A::city),
                         Text("state", 50, &A::state), Text("post code", 20, &A::postCode),
                         Text("country", 50, &A::country), Text("contacts", 200, &A::contacts));
    }
};

// C0866: one partner.
struct C0866Record : Record<C0866Record> {
    static constexpr std::string_view kServiceCode = "C0866";
    // The addresses take 3 * 1370 = 4110, the two sub-library lists 500 each and the remaining
    // fields 1394; 6504 + 2255 = 8759.
    static constexpr int kWireLength = 8759;
    // It sizes both the pickup and the circulation list. Neither comes with a count, and places
    // that nobody fills start as empty strings.
    static constexpr int kSubLibraries = 100;

    // staffLevel, partnerAccess, ownerLibrary and unitFlag are Raw. In a record built from nothing
    // they start empty, so an existing partner has to be fetched first for its values to go back.
    std::string staffLevel, partnerAccess, partnerCode, ownerLibrary, unitFlag, protocol, protocolCode,
        serverAddress, mailAttachment;
    long letterFormat = 0;
    std::string sendMethod, text40, text10, text50, secondText50, name;
    std::array<PartnerAddress, 3> addresses;
    std::string note, copyright;
    long openDate = 0, updateDate = 0;
    std::string status, cataloguer, currency;
    long deliveryDelay = 0, returnDelay = 0;
    std::string locateType, catalogueType, locateBase, locateServer, locateLibrary, additionalCode,
        allowBorrowing, autoLocateBorrowing, checkProcedure, code3, secondCode3;
    std::array<std::string, kSubLibraries> pickupSubLibraries;
    std::string allowLending, autoLocateLending;
    std::array<std::string, kSubLibraries> circulationSubLibraries;
    // Four status codes of three characters each, one for each pairing of locate or available with
    // returnable or non-returnable. A swapped pair compiles without complaint.
    std::string locateStatusReturnable, locateStatusNonReturnable, availableStatusReturnable,
        availableStatusNonReturnable, unit, alias, language;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0866Record;
        return FieldList(
            Raw("staff level", 1, &R::staffLevel), Raw("partner access", 1, &R::partnerAccess),
            Text("partner code", 20, &R::partnerCode), Raw("owner library", 5, &R::ownerLibrary),
            Raw("unit flag", 1, &R::unitFlag), Text("protocol", 5, &R::protocol),
            Text("protocol code", 50, &R::protocolCode), Text("server address", 100, &R::serverAddress),
            Text("mail attachment", 1, &R::mailAttachment), Number("letter format", 2, &R::letterFormat),
            Text("send method", 5, &R::sendMethod), Raw("text 40", 40, &R::text40),
            Raw("text 10", 10, &R::text10), Raw("text 50", 50, &R::text50),
            Raw("second text 50", 50, &R::secondText50), Text("name", 150, &R::name),
            Group("addresses", &R::addresses), Text("note", 300, &R::note),
            Text("copyright", 300, &R::copyright), Number("open date", 8, &R::openDate),
            Number("update date", 8, &R::updateDate), Text("status", 2, &R::status),
            Text("cataloguer", 10, &R::cataloguer), Text("currency", 3, &R::currency),
            Number("delivery delay", 3, &R::deliveryDelay), Number("return delay", 3, &R::returnDelay),
            Text("locate type", 10, &R::locateType), Text("catalogue type", 5, &R::catalogueType),
            Text("locate base", 20, &R::locateBase), Text("locate server", 100, &R::locateServer),
            Text("locate library", 5, &R::locateLibrary), Text("additional code", 30, &R::additionalCode),
            Text("allow borrowing", 1, &R::allowBorrowing),
            Text("auto-locate borrowing", 1, &R::autoLocateBorrowing),
            Text("check procedure", 1, &R::checkProcedure), Raw("code 3", 3, &R::code3),
            Raw("second code 3", 3, &R::secondCode3), Text("pickup sub-libraries", 5, &R::pickupSubLibraries),
            Text("allow lending", 1, &R::allowLending), Text("auto-locate lending", 1, &R::autoLocateLending),
            Text("circulation sub-libraries", 5, &R::circulationSubLibraries),
            Text("locate status returnable", 3, &R::locateStatusReturnable),
            Text("locate status non-returnable", 3, &R::locateStatusNonReturnable),
            Text("available status returnable", 3, &R::availableStatusReturnable),
            Text("available status non-returnable", 3, &R::availableStatusNonReturnable),
            Text("unit", 20, &R::unit), Text("alias", 50, &R::alias), Text("language", 3, &R::language));
    }
};

// C0869: the potential-partner rosters, part after part.
struct C0869Record : Record<C0869Record> {
    static constexpr std::string_view kServiceCode = "C0869";
    // The fields before the entries take 20 + 100 + 20 + 20 + 2 + 1 + 4 = 167, and 167 + 90000 +
    // 2255 = 92422.
    static constexpr int kWireLength = 92422;

    // A part is asked for by a text key of up to 100 characters, not by a number as in C0877, so a
    // position counted by the caller is of no use here.
    std::string unit, startKey, requestMedium, rosterLevel;
    long number = 0;
    std::string moreFlag;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0869Record;
        return FieldList(Text("unit", 20, &R::unit), Text("start key", 100, &R::startKey),
                         Text("request medium", 20, &R::requestMedium),
                         Text("roster level", 20, &R::rosterLevel), Number("number", 2, &R::number),
                         Text("more flag", 1, &R::moreFlag), Number("entry count", 4, &R::entryCount),
                         Text("entries", kWideDataAreaWidth, &R::entries));
    }
};

// C0871: the entries of one roster.
struct C0871Record : Record<C0871Record> {
    static constexpr std::string_view kServiceCode = "C0871";
    static constexpr int kWireLength = 52376;

    std::string text20;
    // The target pair and the entry pair further down have the same type and width, two digits and
    // so at most 99. A swap would compile, so the pairs need care when a call is filled.
    long targetLevel = 0, targetSequence = 0;
    std::string rearrangeMode, requestMedium, rosterLevel;
    long entryLevel = 0, entrySequence = 0;
    std::string randomizeMode;
    long number2 = 0;
    std::string locateBase, partnerNameKey;
    long supplyDays = 0, expiryDays = 0, deliveryDelay = 0;  // days, up to 999
    std::string data;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0871Record;
        return FieldList(
            Raw("text 20", 20, &R::text20), Number("target level", 2, &R::targetLevel),
            Number("target sequence", 2, &R::targetSequence), Text("rearrange mode", 1, &R::rearrangeMode),
            Text("request medium", 20, &R::requestMedium), Text("roster level", 20, &R::rosterLevel),
            Number("entry level", 2, &R::entryLevel), Number("entry sequence", 2, &R::entrySequence),
            Text("randomize mode", 1, &R::randomizeMode), Number("number 2", 2, &R::number2),
            Text("locate base", 20, &R::locateBase), Text("partner name key", 20, &R::partnerNameKey),
            Number("supply days", 3, &R::supplyDays), Number("expiry days", 3, &R::expiryDays),
            Number("delivery delay", 3, &R::deliveryDelay), Text("data", kDataAreaWidth, &R::data));
    }
};

// C0885: customer identifiers the library holds at partners.
struct C0885Record : Record<C0885Record> {
    static constexpr std::string_view kServiceCode = "C0885";
    // The fields before the entries take 522, of which 202 are the print fields; 522 + 50000 +
    // 2255 = 52777.
    static constexpr int kWireLength = 52777;

    long printDeviceCount = 0;
    // The print file and the devices are Raw in this record, though the other records with print
    // fields declare them as Text. Here they are carried along and not set.
    std::string printFile;
    DeviceNames printDevices;
    std::string unit, partnerCode, customerId, flag1, name, email, phone, userCode, password;
    long number4 = 0;
    std::string flag2;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0885Record;
        return FieldList(
            Number("print device count", 2, &R::printDeviceCount), Raw("print file", 100, &R::printFile),
            Raw("print devices", kDeviceWidth, &R::printDevices), Text("unit", 20, &R::unit),
            Text("partner code", 20, &R::partnerCode), Text("customer id", 50, &R::customerId),
            Raw("flag 1", 1, &R::flag1), Text("name", 100, &R::name), Text("e-mail", 60, &R::email),
            Text("phone", 20, &R::phone), Text("user code", 20, &R::userCode),
            Text("password", 20, &R::password), Number("number 4", 4, &R::number4), Raw("flag 2", 1, &R::flag2),
            Number("entry count", 4, &R::entryCount), Text("entries", kDataAreaWidth, &R::entries));
    }
    // Names the password by its member, so the place stays right when the field list changes. No
    // other record in this header defines Secrets(); a further secret field in this record would
    // have to be added to the returned list.
    static std::vector<FieldPlace> Secrets() { return {Place(&C0885Record::password)}; }
};

// Messages, log entries, item lists and protocol units ----------------------

// C0873: the messages and log entries of one request; activating and dismissing one.
struct C0873Record : Record<C0873Record> {
    static constexpr std::string_view kServiceCode = "C0873";
    // The fields before the page take 145, of which listText is 100; 145 + 50000 + 2255 = 52400.
    static constexpr int kWireLength = 52400;

    std::string kind;
    long requestNumber = 0, messageNumber = 0;
    std::string listText;
    long selectedPosition = 0, firstPosition = 0, count = 0, total = 0;
    std::string page;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0873Record;
        return FieldList(Text("kind", 5, &R::kind), Number("request number", 9, &R::requestNumber),
                         Number("message number", 9, &R::messageNumber), Text("list text", 100, &R::listText),
                         Number("selected position", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", kDataAreaWidth, &R::page));
    }
};

// C0876: the two notes of a request log entry.
struct C0876Record : Record<C0876Record> {
    static constexpr std::string_view kServiceCode = "C0876";
    // The four leading fields take 24 and the notes 2000 each; 4024 + 2255 = 6279. There is no
    // page area, so one call covers one entry.
    static constexpr int kWireLength = 6279;

    std::string kind;
    // The record has no entry number: kind, request number, action date and entry type are the
    // fields that can tell one log entry from another.
    long requestNumber = 0, actionDate = 0;
    // Each note holds 2000 characters, far more than the 300 of the notes in C0870 and C0879, so
    // text taken from here may not fit there.
    std::string entryType, systemNote, userNote;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0876Record;
        return FieldList(Text("kind", 5, &R::kind), Number("request number", 9, &R::requestNumber),
                         Number("action date", 8, &R::actionDate), Text("entry type", 2, &R::entryType),
                         Text("system note", 2000, &R::systemNote), Text("user note", 2000, &R::userNote));
    }
};

// C0878: the incoming messages of one message code.
struct C0878Record : Record<C0878Record> {
    static constexpr std::string_view kServiceCode = "C0878";
    static constexpr int kWireLength = 52262;

    // There is no start position as in C0877, so a caller cannot use this record to ask for
    // entries from a given place in the list.
    std::string messageCode, moreFlag;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0878Record;
        return FieldList(Text("message code", 2, &R::messageCode), Text("more flag", 1, &R::moreFlag),
                         Number("entry count", 4, &R::entryCount),
                         Text("entries", kDataAreaWidth, &R::entries));
    }
};

// C0879: one protocol message or free message to send.
struct C0879Record : Record<C0879Record> {
    static constexpr std::string_view kServiceCode = "C0879";
    // The print fields take 202 and the message's own fields 371; 573 + 2255 = 2828.
    static constexpr int kWireLength = 2828;

    long printDeviceCount = 0;
    std::string printFile;
    DeviceNames printDevices;
    long requestNumber = 0;
    long number9 = 0, secondNumber9 = 0;
    // flag1, text20 and code5 are Raw and keep what was fetched; messageFlag is the Text field
    // among them.
    std::string flag1, text20, code5, messageFlag;
    long previousDate = 0, newDate = 0;
    std::string answer, note;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0879Record;
        return FieldList(
            Number("print device count", 2, &R::printDeviceCount), Text("print file", 100, &R::printFile),
            Text("print devices", kDeviceWidth, &R::printDevices),
            Number("request number", 9, &R::requestNumber), Number("number 9", 9, &R::number9),
            Number("second number 9", 9, &R::secondNumber9), Raw("flag 1", 1, &R::flag1),
            Raw("text 20", 20, &R::text20), Raw("code 5", 5, &R::code5),
            Text("message flag", 1, &R::messageFlag), Number("previous date", 8, &R::previousDate),
            Number("new date", 8, &R::newDate), Text("answer", 1, &R::answer), Text("note", 300, &R::note));
    }
};

// C0880: pages of the protocol-unit list.
struct C0880Record : Record<C0880Record> {
    static constexpr std::string_view kServiceCode = "C0880";
    static constexpr int kWireLength = 52323;

    std::string unit;
    // It stands where C0863 has its set number and is just as wide, but the records are separate
    // types and share no member.
    long number6 = 0;
    std::string sortType;
    long selectedPosition = 0, firstPosition = 0, count = 0, total = 0;
    std::string page;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0880Record;
        return FieldList(Text("unit", 20, &R::unit), Number("number 6", 6, &R::number6),
                         Text("sort type", 20, &R::sortType),
                         Number("selected position", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", kDataAreaWidth, &R::page));
    }
};

// C0881: one protocol unit and its status.
struct C0881Record : Record<C0881Record> {
    static constexpr std::string_view kServiceCode = "C0881";
    static constexpr int kWireLength = 52331;

    std::string text20;
    long unitNumber = 0;
    std::string status, responder, requester;
    long number4 = 0;
    // The unit is one text with no positions or parts beside it, so this record offers no way to
    // ask for anything past its 50000 characters.
    std::string unitText;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0881Record;
        return FieldList(Raw("text 20", 20, &R::text20), Number("unit number", 9, &R::unitNumber),
                         Text("status", 3, &R::status), Text("responder", 20, &R::responder),
                         Text("requester", 20, &R::requester), Number("number 4", 4, &R::number4),
                         Text("unit text", kDataAreaWidth, &R::unitText));
    }
};

// C0882: a second display page of one request.
struct C0882Record : Record<C0882Record> {
    static constexpr std::string_view kServiceCode = "C0882";
    // The shortest layout here shows the rule for lengths best: 9 for the number, 50000 for the
    // data and 2255 make 52264.
    static constexpr int kWireLength = 52264;

    long requestNumber = 0;
    std::string data;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0882Record;
        return FieldList(Number("request number", 9, &R::requestNumber),
                         Text("data", kDataAreaWidth, &R::data));
    }
};

// C0883: the item list of a lending request; printing it.
struct C0883Record : Record<C0883Record> {
    static constexpr std::string_view kServiceCode = "C0883";
    // The fields before the page take 272, of which 202 are the print fields; 272 + 50000 + 2255 =
    // 52527.
    static constexpr int kWireLength = 52527;

    long requestNumber = 0;
    long number6 = 0;
    long listMode = 0;
    // patronId is Raw here, whereas C0872 declares its patron id as Text. Both are 12 characters
    // wide.
    std::string sortType, patronId;
    long printDeviceCount = 0;
    std::string printFile;
    DeviceNames printDevices;
    long selectedPosition = 0, firstPosition = 0, count = 0, total = 0;
    std::string page;

    static constexpr auto Fields() {
        using namespace requests;
        using R = C0883Record;
        // The print fields stand after the patron id and not at the front as in C0879, C0884 and
        // C0885, so code cannot count on a common print block at the start of a record.
        return FieldList(
            Number("request number", 9, &R::requestNumber), Number("number 6", 6, &R::number6),
            Number("list mode", 1, &R::listMode), Text("sort type", 20, &R::sortType),
            Raw("patron id", 12, &R::patronId), Number("print device count", 2, &R::printDeviceCount),
            Text("print file", 100, &R::printFile), Text("print devices", kDeviceWidth, &R::printDevices),
            Number("selected position", 6, &R::selectedPosition),
            Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
            Number("total", 6, &R::total), Text("page", kDataAreaWidth, &R::page));
    }
};

}  // namespace vorla::norrel

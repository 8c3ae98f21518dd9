/*
 * Declares fixed-width messages that the desk exchanges with the server. Each struct pairs plain
 * members with a static Fields() table, which names every field, gives its width and points to the
 * member that holds its value. Request and reply share one record: the request classes of the same
 * code fill some members before the call and copy their answers out of others afterwards. The
 * order and widths in Fields() set the layout, and kWireLength has to agree with them. In these
 * records it exceeds the sum of the widths by 2255.
 */
#pragma once
// Records of the patron at the desk: look-up by identifier, the local record
// of a sub-library, the desk's checks, the verification with balances, the
// address and ID permissions, the picture, routing lists, the navigation tree
// titles and interlibrary-loan requests.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"
#include "requests/PatronRecordServices.h"

namespace vorla::pelvo {

// Patron by identifier.
struct C0463Record : Record<C0463Record> {
    static constexpr std::string_view kServiceCode = "C0463";
    // The fields add up to 255+255+12+100+10+200+100+60+1 = 993 characters, and 993+2255 gives
    // 3248. Widening a field means raising this constant by the same amount.
    static constexpr int kWireLength = 3248;

    std::string patronKey;  // the identifier the staff entered
    std::string patronText255;
    std::string patronId;
    std::string patronName;
    std::string patronTitle;
    std::string displayText;
    std::string pictureFile;
    std::string email;
    std::string remoteLetterFlag;

    // The table holds pointers to members, not values, so it belongs to the type and needs no
    // record object. The order of its entries counts, not the order in which the members are
    // declared.
    static constexpr auto Fields() {
        using R = C0463Record;
        // The first two entries have the same width, so swapping them would leave the total at 993
        // while each value landed in the other's member. A matching length therefore does not
        // prove that the order is right.
        return FieldList(Text("patron key", 255, &R::patronKey),
                         Text("patron text 255", 255, &R::patronText255), Text("patron id", 12, &R::patronId),
                         Text("patron name", 100, &R::patronName), Text("patron title", 10, &R::patronTitle),
                         Text("display text", 200, &R::displayText),
                         Text("picture file", 100, &R::pictureFile), Text("e-mail address", 60, &R::email),
                         Text("remote letter flag", 1, &R::remoteLetterFlag));
    }
};

// A delinquency code and its note, as the global patron record has them.
using requests::Delinquency;

// Patron local record of a sub-library. The local record forms edit it
// between "GET" and "PUT"; "DEL" answers its obstacle in the mode letter.
struct C0439Record : Record<C0439Record> {
    static constexpr std::string_view kServiceCode = "C0439";
    // The simple fields and the three notes take 1162 characters. With the 2255 on top, 606 remain
    // for the delinquencies, which is 202 for each of the three.
    static constexpr int kWireLength = 4023;

    std::string patronId;
    std::string subLibrary;
    std::string forceFlag;
    std::string modeLetter;
    std::string secondIdentifier;
    std::string text15a;
    std::string text15b;
    std::string name;
    std::string title;
    std::string note;
    std::string status;
    std::string type;
    long registrationDate = 0;
    long expiryDate = 0;
    long date3 = 0;
    long date4 = 0;
    // The braces value-initialise the amount, so a fresh record does not carry an indeterminate
    // number if Money is a plain arithmetic type.
    vorla::Money cashLimit{};
    std::string photoCharge;
    std::string loanPermission;
    std::string photoPermission;
    std::string overridePermission;
    std::string multiHoldPermission;
    std::string checkTransactions;
    std::string holdsPermission;
    std::string renewalPermission;
    std::string readingRoomPermission;
    std::string lateReturn;
    // The array size is part of the layout: a fourth entry would add 202 characters and move the
    // notes and everything behind them.
    std::array<Delinquency, 3> delinquencies;
    // Three notes of 200 characters each, 600 in all, separate from the single 80-character note
    // further up.
    std::array<std::string, 3> notes;
    std::string holdOnShelf;
    long blockDate = 0;
    std::string bookingPermission;
    std::string ignoreHoursPermission;
    std::string rushCatalogingPermission;

    static constexpr auto Fields() {
        using R = C0439Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Text("sub-library", 5, &R::subLibrary),
            Text("force flag", 1, &R::forceFlag), Text("mode letter", 1, &R::modeLetter),
            Text("second identifier", 255, &R::secondIdentifier), Text("text 15", 15, &R::text15a),
            Text("second text 15", 15, &R::text15b), Text("name", 100, &R::name),
            Text("title", 10, &R::title), Text("note", 80, &R::note), Text("status", 2, &R::status),
            Text("type", 2, &R::type), Number("registration date", 8, &R::registrationDate),
            Number("expiry date", 8, &R::expiryDate), Number("third date", 8, &R::date3),
            Number("fourth date", 8, &R::date4), Money("cash limit", 10, &R::cashLimit),
            Text("photocopy charge", 1, &R::photoCharge), Text("loan permission", 1, &R::loanPermission),
            Text("photocopy permission", 1, &R::photoPermission),
            Text("override permission", 1, &R::overridePermission),
            Text("multiple holds permission", 1, &R::multiHoldPermission),
            Text("check transactions", 1, &R::checkTransactions),
            Text("holds permission", 1, &R::holdsPermission),
            Text("renewal permission", 1, &R::renewalPermission),
            Text("reading-room permission", 1, &R::readingRoomPermission),
            Text("late-return flag", 1, &R::lateReturn), Group("delinquencies", &R::delinquencies),
            Text("notes", 200, &R::notes), Text("hold on shelf", 1, &R::holdOnShelf),
            Number("block date", 8, &R::blockDate), Text("booking permission", 1, &R::bookingPermission),
            Text("ignore-hours permission", 1, &R::ignoreHoursPermission),
            Text("rush cataloguing permission", 1, &R::rushCatalogingPermission));
    }
};

// Patron checks at the desk.
struct C0404Record : Record<C0404Record> {
    static constexpr std::string_view kServiceCode = "C0404";
    // The fields other than the override list take 10019 characters; 12436-2255-10019 leaves 162
    // for that list. Its width comes from OverrideSelection::kWidth, so a change there must be
    // carried into this number, and into C0417Record's, which holds the same list.
    static constexpr int kWireLength = 12436;

    std::string patronId;
    std::string patronFlag;
    std::string itemsOnHold;
    std::string loanItemsOnHold;  // interlibrary-loan items
    std::string overrideList;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0404Record;
        return FieldList(Text("patron id", 12, &R::patronId), Text("patron flag", 1, &R::patronFlag),
                         Text("items on hold", 1, &R::itemsOnHold),
                         Text("loan items on hold", 1, &R::loanItemsOnHold),
                         Text("override list", OverrideSelection::kWidth, &R::overrideList),
                         Number("line count", 4, &R::lineCount), Text("check lines", 10000, &R::lines));
    }
};

// Patron verification with the patron's balances.
struct C0438Record : Record<C0438Record> {
    static constexpr std::string_view kServiceCode = "C0438";
    // The fields add up to 70370 characters, 70000 of them in the lines and the display text;
    // 70370+2255 gives 72625.
    static constexpr int kWireLength = 72625;

    std::string patronId;
    std::string code;  // the loan code of the desk, or blank
    std::string patronBarcode;
    std::string overrideAllowed;
    std::string borrowerFlag;
    // The side of the balance is told by this letter and not by the amount: 12.50 with "D" is a
    // debit of 12.50. The transferred sum has a sign letter of its own, so the two must not be
    // mixed.
    std::string balanceSign;  // "D": a debit
    vorla::Money balance{};
    std::string transferredSign;
    vorla::Money transferredSum{};
    vorla::Money fineSum{};  // always a debit
    // On the wire the e-mail address stands between this count and the lines, unlike in the other
    // list records here, where the lines follow the count directly.
    long lineCount = 0;
    std::string email;
    std::string lines;
    std::string displayText;

    static constexpr auto Fields() {
        using R = C0438Record;
        return FieldList(Text("patron id", 12, &R::patronId), Text("code", 5, &R::code),
                         Text("patron barcode", 255, &R::patronBarcode),
                         Text("override allowed", 1, &R::overrideAllowed),
                         Text("borrower flag", 1, &R::borrowerFlag), Text("balance sign", 1, &R::balanceSign),
                         Money("balance", 10, &R::balance), Text("transferred sign", 1, &R::transferredSign),
                         Money("transferred sum", 10, &R::transferredSum), Money("fine sum", 10, &R::fineSum),
                         Number("line count", 4, &R::lineCount), Text("e-mail address", 60, &R::email),
                         Text("lines", 20000, &R::lines), Text("display text", 50000, &R::displayText));
    }
};

// Patron permissions of the address and ID forms; its last 50 characters are
// filler that goes out blank and is never read.
struct C0452Record : Record<C0452Record> {
    static constexpr std::string_view kServiceCode = "C0452";
    // The fields take 12+1+1+50 = 64 characters, and 64+2255 gives 2319. The marker adds nothing
    // to the sum, but the filler counts although no member stands behind it.
    static constexpr int kWireLength = 2319;

    std::string patronId;
    // A one-character answer that C0452Request keeps as a bool, as it does the next one.
    std::string addressChangeAllowed;
    std::string idListAllowed;

    static constexpr auto Fields() {
        using R = C0452Record;
        return FieldList(Text("patron id", 12, &R::patronId), Marker("unsent field"),
                         Text("address change allowed", 1, &R::addressChangeAllowed),
                         Text("ID list allowed", 1, &R::idListAllowed), Blank("filler", 50));
    }
};

// Patron picture.
struct C0464Record : Record<C0464Record> {
    static constexpr std::string_view kServiceCode = "C0464";
    // The four fields take 12+100+10+100 = 222 characters, and 222+2255 gives 2477.
    static constexpr int kWireLength = 2477;

    std::string patronId;
    std::string fileName;  // the name the file transfer stored it under on the server
    std::string pictureType;
    // C0464Request::Keep() copies this out, so callers read PictureName() and need not touch the
    // record.
    std::string pictureReference;

    static constexpr auto Fields() {
        using R = C0464Record;
        return FieldList(Text("patron id", 12, &R::patronId), Text("file name", 100, &R::fileName),
                         Text("picture type", 10, &R::pictureType),
                         Text("picture reference", 100, &R::pictureReference));
    }
};

// Routing lists of a patron.
struct C0465Record : Record<C0465Record> {
    static constexpr std::string_view kServiceCode = "C0465";
    // The fields take 12+4+1+4+50000 = 50021 characters, and 50021+2255 gives 52276.
    static constexpr int kWireLength = 52276;

    std::string patronId;
    // Four digits on the wire, so 9999 is the highest position a page can start from.
    long startPosition = 0;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0465Record;
        return FieldList(Text("patron id", 12, &R::patronId), Number("start position", 4, &R::startPosition),
                         Text("more flag", 1, &R::moreFlag), Number("line count", 4, &R::lineCount),
                         Text("lines", 50000, &R::lines));
    }
};

// Node titles of the navigation trees.
struct C0460Record : Record<C0460Record> {
    static constexpr std::string_view kServiceCode = "C0460";
    // The six single fields take 52 characters and the 23 titles 23*50 = 1150; 1202+2255 gives
    // 3457.
    static constexpr int kWireLength = 3457;
    // The width of one title, not of a whole array: each element takes up 50 characters.
    static constexpr int kTitleWidth = 50;

    std::string patronId;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string optionFlag;  // non-active hold filter
    std::string courseNumber;
    long courseSequence = 0;
    // The sizes of the three arrays fix where the titles lie. The item titles begin 52+500 = 552
    // characters into the fields and the administration titles at 552+550 = 1102, so one more
    // patron title would move both by 50.
    std::array<std::string, 10> patronTitles;
    std::array<std::string, 11> itemTitles;
    std::array<std::string, 2> administrationTitles;

    static constexpr auto Fields() {
        using R = C0460Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Text("option flag", 1, &R::optionFlag),
            Text("course number", 20, &R::courseNumber), Number("course sequence", 4, &R::courseSequence),
            Text("patron tree titles", kTitleWidth, &R::patronTitles),
            Text("item tree titles", kTitleWidth, &R::itemTitles),
            Text("administration tree titles", kTitleWidth, &R::administrationTitles));
    }
};

// Interlibrary-loan requests of a patron.
struct C0457Record : Record<C0457Record> {
    static constexpr std::string_view kServiceCode = "C0457";
    // The fields after the printout block take 50046 characters; 52503-2255-50046 leaves 202 for
    // the block, so a change to PrintoutBlock's width changes this number too.
    static constexpr int kWireLength = 52503;

    PrintoutBlock printout;
    std::string patronId;
    long startPosition = 0;
    long requestNumber = 0;
    // The current and the new due date are neighbours of equal width, so exchanging them would not
    // show in the length.
    long currentDueDate = 0;
    long newDueDate = 0;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0457Record;
        // The printout block comes first, so the patron id starts 202 characters into the fields
        // and not at their beginning.
        return FieldList(Block("printout", &R::printout), Text("patron id", 12, &R::patronId),
                         Number("start position", 4, &R::startPosition),
                         Number("request number", 9, &R::requestNumber),
                         Number("current due date", 8, &R::currentDueDate),
                         Number("new due date", 8, &R::newDueDate), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

}  // namespace vorla::pelvo

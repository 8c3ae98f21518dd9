#pragma once
// Records of bookings, reading rooms and the desk's administration: one
// booking through its life, the booking list under its filters, the routing
// of items to and from reading rooms, the reading-room reports, the
// opening-hours table and its permissions, and quick patron registration.
#include <array>
#include <string>
#include <string_view>

#include "circulation/LoanRecords.h"

namespace vorla::pelvo {

// One booking. Its printout members stand apart, the devices before the file.
struct C0471Record : Record<C0471Record> {
    static constexpr std::string_view kServiceCode = "C0471";
    static constexpr int kWireLength = 13028;

    std::string patronId;  // sent by GET_DEF and PATRON_BK
    long documentNumber = 0;
    long itemSequence = 0;
    long bookingSequence = 0;
    std::string bookingPatronId;
    std::string patronName;
    std::string bookingCode;
    std::string anyItem;  // "N": exactly this item
    long number8 = 0;
    long number4 = 0;
    std::string note1;
    std::string note2;
    std::string text12;
    std::string text10;
    std::string pickupLocation;
    std::string delivery;
    std::string pickupSubLocation;
    std::string returnLocation;
    std::string returnSubLocation;
    long startDate = 0;
    long startTime = 0;
    long endDate = 0;
    long endTime = 0;
    long thirdDate = 0;
    long thirdTime = 0;
    long fourthDate = 0;
    long fourthTime = 0;
    std::string releaseTime;
    std::string deliveryTime;
    std::string headTime;
    std::string tailTime;
    long patronBooking = 0;  // not 0: the patron holds a booking on the document
    std::string deliveryMethod;
    std::string confirmFlag;
    std::string moreFlag;
    long itemCount = 0;
    std::string items;
    long printNumber = 0;
    std::array<std::string, PrintoutParams::kDeviceCount> printDevices;
    std::string printoutFile;

    static constexpr auto Fields() {
        using R = C0471Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Number("booking sequence", 4, &R::bookingSequence),
            Text("booking patron id", 12, &R::bookingPatronId), Text("patron name", 100, &R::patronName),
            Text("booking code", 2, &R::bookingCode), Text("any item", 1, &R::anyItem),
            Number("number 8", 8, &R::number8), Number("number 4", 4, &R::number4),
            Text("note 1", 50, &R::note1), Text("note 2", 50, &R::note2), Text("text 12", 12, &R::text12),
            Text("text 10", 10, &R::text10), Text("pickup location", 5, &R::pickupLocation),
            Text("delivery", 1, &R::delivery), Text("pickup sub-location", 100, &R::pickupSubLocation),
            Text("return location", 5, &R::returnLocation),
            Text("return sub-location", 100, &R::returnSubLocation), Number("start date", 8, &R::startDate),
            Number("start time", 4, &R::startTime), Number("end date", 8, &R::endDate),
            Number("end time", 4, &R::endTime), Number("third date", 8, &R::thirdDate),
            Number("third time", 4, &R::thirdTime), Number("fourth date", 8, &R::fourthDate),
            Number("fourth time", 4, &R::fourthTime), Text("release time", 4, &R::releaseTime),
            Text("delivery time", 4, &R::deliveryTime), Text("head time", 4, &R::headTime),
            Text("tail time", 4, &R::tailTime), Number("patron booking", 9, &R::patronBooking),
            Text("delivery method", 1, &R::deliveryMethod), Text("confirm flag", 1, &R::confirmFlag),
            Text("more flag", 1, &R::moreFlag), Number("item count", 4, &R::itemCount),
            Text("items", 10000, &R::items), Number("print set-up number", 2, &R::printNumber),
            Text("print devices", PrintoutBlock::kDeviceWidth, &R::printDevices),
            Text("printout file", 100, &R::printoutFile));
    }
};

// One named filter of the booking list.
struct BookingFilter {
    std::string name;
    std::string value;

    static constexpr int kNameWidth = 20;
    static constexpr int kValueWidth = 100;
    static constexpr auto Fields() {
        using E = BookingFilter;
        return FieldList(Text("filter name", kNameWidth, &E::name),
                         Text("filter value", kValueWidth, &E::value));
    }
};

// The booking list; its filters stay in the record between calls.
struct C0472Record : Record<C0472Record> {
    static constexpr std::string_view kServiceCode = "C0472";
    static constexpr int kWireLength = 54679;
    static constexpr int kFilterSlots = 20;

    long documentNumber = 0;
    long itemSequence = 0;
    long bookingSequence = 0;
    std::array<BookingFilter, kFilterSlots> filters;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0472Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("booking sequence", 4, &R::bookingSequence), Group("filters", &R::filters),
                         Text("more flag", 1, &R::moreFlag), Number("line count", 4, &R::lineCount),
                         Text("lines", 50000, &R::lines));
    }
};

// Reading-room routing.
struct C0451Record : Record<C0451Record> {
    static constexpr std::string_view kServiceCode = "C0451";
    static constexpr int kWireLength = 52429;

    std::string patronId;  // 15 characters here
    std::string text30;
    std::string itemKey;  // document number 9 and item sequence 6
    std::string subLibrary;
    std::string text100;
    long startPosition = 0;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        using R = C0451Record;
        return FieldList(Text("patron id", 15, &R::patronId), Text("text 30", 30, &R::text30),
                         Text("item key", ItemKey::kTextLength, &R::itemKey),
                         Text("sub-library", 5, &R::subLibrary), Text("text 100", 100, &R::text100),
                         Number("start position", 4, &R::startPosition), Text("more flag", 1, &R::moreFlag),
                         Number("line count", 4, &R::lineCount), Text("lines", 50000, &R::lines));
    }
};

// Reading-room report.
struct C0456Record : Record<C0456Record> {
    static constexpr std::string_view kServiceCode = "C0456";
    static constexpr int kWireLength = 2482;

    PrintoutBlock printout;
    std::string subLibrary;
    std::string primarySort;
    std::string secondarySort;

    static constexpr auto Fields() {
        using R = C0456Record;
        return FieldList(Block("printout", &R::printout), Text("sub-library", 5, &R::subLibrary),
                         Text("primary sort", 10, &R::primarySort),
                         Text("secondary sort", 10, &R::secondarySort));
    }
};

// Reading-room shelf report.
struct C0458Record : Record<C0458Record> {
    static constexpr std::string_view kServiceCode = "C0458";
    static constexpr int kWireLength = 2485;

    PrintoutBlock printout;
    std::string subLibrary;
    long daysNotPicked = 0;
    std::string primarySort;
    std::string secondarySort;
    std::string updateDatabase;

    static constexpr auto Fields() {
        using R = C0458Record;
        return FieldList(
            Block("printout", &R::printout), Text("sub-library", 5, &R::subLibrary),
            Number("days not picked", 2, &R::daysNotPicked), Text("primary sort", 10, &R::primarySort),
            Text("secondary sort", 10, &R::secondarySort), Text("update database", 1, &R::updateDatabase));
    }
};

// The opening-hours table file and the staff's permissions on it.
struct C0481Record : Record<C0481Record> {
    static constexpr std::string_view kServiceCode = "C0481";
    static constexpr int kWireLength = 2367;

    std::string subLibrary;
    std::string groupCode;
    std::string viewPermission;
    std::string updatePermission;
    std::string tableFile;

    static constexpr auto Fields() {
        using R = C0481Record;
        return FieldList(Text("sub-library", 5, &R::subLibrary), Text("group code", 5, &R::groupCode),
                         Text("view permission", 1, &R::viewPermission),
                         Text("update permission", 1, &R::updatePermission),
                         Text("table file name", 100, &R::tableFile));
    }
};

// Quick registration of a new patron: the dialog fills every field but the id.
struct C0468Record : Record<C0468Record> {
    static constexpr std::string_view kServiceCode = "C0468";
    static constexpr int kWireLength = 5085;

    std::string patronId;
    std::string secondIdentifier;
    std::string thirdIdentifier;
    std::array<std::string, 3> verifications;
    std::string name;
    std::array<std::string, 3> freeFields;
    long birthDate = 0;
    std::string subLibrary;
    std::string patronStatus;
    std::string patronType;
    std::array<std::string, 5> addressLines;
    std::string telephone1;
    std::string telephone2;
    std::string zipCode;
    std::string email;
    std::string profileId;
    std::string language;
    std::string interlibraryLibrary;
    std::string homeLibrary;
    std::string gender;
    std::string birthPlace;
    std::string receiveSms;
    std::string smsNumber;
    std::string lastName;
    std::string firstName;

    static constexpr auto Fields() {
        using R = C0468Record;
        return FieldList(
            Text("patron id", 12, &R::patronId), Text("second identifier", 255, &R::secondIdentifier),
            Text("third identifier", 255, &R::thirdIdentifier), Text("verification", 20, &R::verifications),
            Text("name", 200, &R::name), Text("field", 200, &R::freeFields),
            Number("birth date", 8, &R::birthDate), Text("sub-library", 5, &R::subLibrary),
            Text("patron status", 2, &R::patronStatus), Text("patron type", 2, &R::patronType),
            Text("address line", 200, &R::addressLines), Text("telephone 1", 30, &R::telephone1),
            Text("telephone 2", 30, &R::telephone2), Text("zip code", 9, &R::zipCode),
            Text("e-mail address", 60, &R::email), Text("profile id", 12, &R::profileId),
            Text("language", 3, &R::language), Text("interlibrary-loan library", 20, &R::interlibraryLibrary),
            Text("home library", 5, &R::homeLibrary), Text("gender", 1, &R::gender),
            Text("birth place", 30, &R::birthPlace), Text("receive SMS", 1, &R::receiveSms),
            Text("SMS number", 30, &R::smsNumber), Text("last name", 100, &R::lastName),
            Text("first name", 100, &R::firstName));
    }
};

}  // namespace vorla::pelvo

#pragma once

// List line parsers of the circulation client and of the dialogs every client
// shares. A list form cuts the key of the selected line's record out of the
// line's text with the parser of its list.
//
// Every parser takes the destination and the line (a terminated text, or
// nullptr when the form has no selected line). The destination is first reset
// to the empty values below (numbers 0, texts empty, flags false, characters
// blank), then each member is cut from its columns, counted from 0. A line
// that ends before a column leaves that member at its empty value; one that
// ends inside a column gives the characters it holds. Member names carry the
// column they come from where the line gives the column no other name.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/Money.h"

// The items of a title.
struct ItemLine {
    std::int32_t itemSequence = 0;  // 0:6
    std::int32_t number6 = 0;       // 6:4
    std::int32_t number10 = 0;      // 10:4
    char char14 = ' ';              // 14
    bool flag14 = false;            // 14, true unless "N"
    std::int32_t number45 = 0;      // 45:5
    bool operator==(const ItemLine&) const = default;
};
void ParseItemLine(ItemLine& out, const char* line);

// The hold requests of an item.
struct ItemHoldLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:4
    std::int32_t number19 = 0;  // 19:2
    char char21 = ' ';
    char char22 = ' ';  // "N" disables one of the form's buttons
    char char23 = ' ';
    std::int32_t number24 = 0;  // 24:4
    bool operator==(const ItemHoldLine&) const = default;
};
void ParseItemHoldLine(ItemHoldLine& out, const char* line);

// The booking lists. Unlike the other parsers, no line leaves the character NUL.
struct BookingLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:4
    char char19 = '\0';
    bool operator==(const BookingLine&) const = default;
};
void ParseBookingLine(BookingLine& out, const char* line);

// The photocopy requests of an item.
struct ItemPhotoLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:4
    bool operator==(const ItemPhotoLine&) const = default;
};
void ParseItemPhotoLine(ItemPhotoLine& out, const char* line);

// The cash transactions of a patron.
struct CashLine {
    std::string text0{};             // 0:12
    std::string text12{};            // 12:15
    std::int32_t number27 = 0;       // 27:9
    std::string transactionState{};  // 36:1, "O" open, "T" transferred
    bool flag37 = false;             // 37, true unless "N"
    std::string sign{};              // 38:1
    vorla::Money amount{};           // 39:14, hundredths; negative when the sign is "D"
    bool operator==(const CashLine&) const = default;
};
void ParseCashLine(CashLine& out, const char* line);

// The addresses of a patron.
struct AddressLine {
    std::string patronId{};          // 0:12
    std::int32_t addressNumber = 0;  // 12:2
    bool operator==(const AddressLine&) const = default;
};
void ParseAddressLine(AddressLine& out, const char* line);

// The hold requests met at a return.
struct ReturnHoldRecord {
    std::string text0{};          // 0:5
    std::int32_t number5 = 0;     // 5:9
    std::int32_t number14 = 0;    // 14:6
    std::int32_t number20 = 0;    // 20:4
    std::int32_t letterType = 0;  // 24:2
    char char26 = ' ';
    char char27 = ' ';
    char char28 = ' ';
    std::int32_t number29 = 0;  // 29:4
    bool operator==(const ReturnHoldRecord&) const = default;
};
void ParseReturnHoldRecord(ReturnHoldRecord& out, const char* line);
// The letter a return hold is announced with: "ReturnHold02" to "ReturnHold04"
// for letter types 2 to 4, "ReturnHold01" for any other.
const char* ReturnHoldLetterName(std::int32_t letterType);

// The requests of the hold deletion dialog.
struct HoldDeleteLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:4
    std::int32_t number19 = 0;  // 19:2
    char char21 = ' ';
    char char22 = ' ';          // "N": the request is not active
    char char23 = ' ';          // "T": a title request
    std::int32_t number24 = 0;  // 24:4
    bool operator==(const HoldDeleteLine&) const = default;
};
void ParseHoldDeleteLine(HoldDeleteLine& out, const char* line);

// The local records of a patron.
struct LocalRecordLine {
    bool flag0 = false;         // 0, true unless "N"
    std::string libraryCode{};  // 1:5
    bool operator==(const LocalRecordLine&) const = default;
};
void ParseLocalRecordLine(LocalRecordLine& out, const char* line);

// The hold and title requests of a patron.
struct UserHoldLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:4
    char char19 = ' ';
    char char20 = ' ';          // "Y": active
    char char21 = ' ';          // "T": a title request
    std::int32_t number22 = 0;  // 22:4
    bool operator==(const UserHoldLine&) const = default;
};
void ParseUserHoldLine(UserHoldLine& out, const char* line);

// The loans of a patron.
struct LoanLine {
    std::int32_t docNumber = 0;     // 0:9
    std::int32_t itemSequence = 0;  // 9:6
    std::int32_t number15 = 0;      // 15:8
    std::int32_t number23 = 0;      // 23:4
    char char27 = ' ';
    bool operator==(const LoanLine&) const = default;
};
void ParseLoanLine(LoanLine& out, const char* line);

// The photocopy requests of a patron.
struct PhotoRequestLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:4
    std::int32_t number13 = 0;  // 13:6
    std::int32_t number19 = 0;  // 19:9
    bool operator==(const PhotoRequestLine&) const = default;
};
void ParsePhotoRequestLine(PhotoRequestLine& out, const char* line);

// The reading-room list. Its two texts keep their trailing blanks.
struct ReadingRoomLine {
    std::int32_t docNumber = 0;     // 0:9
    std::int32_t itemSequence = 0;  // 9:6
    std::string itemKey{};          // 0:15, unchanged
    std::string text15{};           // 15:30, unchanged
    bool operator==(const ReadingRoomLine&) const = default;
};
void ParseReadingRoomLine(ReadingRoomLine& out, const char* line);

// The short-loan requests.
struct ShortLoanLine {
    std::int32_t number0 = 0;   // 0:5
    std::int32_t number5 = 0;   // 5:8
    std::int32_t number13 = 0;  // 13:4
    bool operator==(const ShortLoanLine&) const = default;
};
void ParseShortLoanLine(ShortLoanLine& out, const char* line);

// The triggers of a record.
struct TriggerLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:3
    std::int32_t number12 = 0;  // 12:6
    bool operator==(const TriggerLine&) const = default;
};
void ParseTriggerLine(TriggerLine& out, const char* line);

// The identifiers of a patron.
struct PatronIdLine {
    std::string keyType{};  // 0:2
    std::string keyData{};  // 2:255
    bool operator==(const PatronIdLine&) const = default;
};
void ParsePatronIdLine(PatronIdLine& out, const char* line);

// The maintenance records of an item.
struct MaintenanceLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:5
    bool operator==(const MaintenanceLine&) const = default;
};
void ParseMaintenanceLine(MaintenanceLine& out, const char* line);

// The circulation log.
struct CirculationLogLine {
    std::string text0{};        // 0:12
    std::string text12{};       // 12:15
    std::int32_t number27 = 0;  // 27:9
    std::int32_t number36 = 0;  // 36:8
    std::string text44{};       // 44:2
    std::int32_t number46 = 0;  // 46:9
    std::int32_t number55 = 0;  // 55:6
    bool operator==(const CirculationLogLine&) const = default;
};
void ParseCirculationLogLine(CirculationLogLine& out, const char* line);

// The patron profiles.
struct ProfileLine {
    std::string profileId{};  // 0:12
    std::string text12{};     // 12:1
    bool operator==(const ProfileLine&) const = default;
};
void ParseProfileLine(ProfileLine& out, const char* line);

// The partner pick list and the partner list of the interlibrary-loan client.
struct PartnerLine {
    std::string text0{};         // 0:20
    std::string text20{};        // 20:50
    std::int32_t formState = 0;  // the form's own, reset by every parse
    bool operator==(const PartnerLine&) const = default;
};
void ParsePartnerLine(PartnerLine& out, const char* line);

// The title requests of a patron.
struct TitleRequestLine {
    std::int32_t number0 = 0;   // 0:9
    std::string text9{};        // 9:5
    std::int32_t number14 = 0;  // 14:9
    std::int32_t number23 = 0;  // 23:6
    std::int32_t number29 = 0;  // 29:4
    bool operator==(const TitleRequestLine&) const = default;
};
void ParseTitleRequestLine(TitleRequestLine& out, const char* line);

// The interlibrary-loan requests of a patron.
struct InterlibraryRequestLine {
    std::int32_t number0 = 0;   // 0:9
    std::string text9{};        // 9:3
    std::int32_t number12 = 0;  // 12:9
    std::int32_t number21 = 0;  // 21:6
    std::int32_t number27 = 0;  // 27:8
    std::string text35{};       // 35:5
    bool operator==(const InterlibraryRequestLine&) const = default;
};
void ParseInterlibraryRequestLine(InterlibraryRequestLine& out, const char* line);

// The item lists of the sub-library, global and remote item dialogs.
struct SubLibraryItemLine {
    std::string text0{};        // 0:5
    std::int32_t number5 = 0;   // 5:9
    std::string text14{};       // 14:5
    std::string text19{};       // 19:5
    std::int32_t number24 = 0;  // 24:9
    std::int32_t number33 = 0;  // 33:6
    bool flag39 = false;        // 39, true unless "N"; the scan-job dialog opens only when true
    bool operator==(const SubLibraryItemLine&) const = default;
};
void ParseSubLibraryItemLine(SubLibraryItemLine& out, const char* line);

// The function tree of the staff permissions; the caller passes the line
// without its first 11 characters.
struct PermissionNodeLine {
    std::string text0{};        // 0:10
    std::string text10{};       // 10:5
    std::string text15{};       // 15:5
    std::string text20{};       // 20:20
    std::string text40{};       // 40:20
    std::string text60{};       // 60:10
    std::string text70{};       // 70:1
    std::string text71{};       // 71:1
    std::string text72{};       // 72:1
    std::int32_t number73 = 0;  // 73:1
    bool operator==(const PermissionNodeLine&) const = default;
};
void ParsePermissionNodeLine(PermissionNodeLine& out, const char* line);

// The batch log of the job manager.
struct BatchLogLine {
    std::string text0{};   // 0:9
    std::string text9{};   // 9:5
    std::string text14{};  // 14:100
    bool operator==(const BatchLogLine&) const = default;
};
void ParseBatchLogLine(BatchLogLine& out, const char* line);

// The courses.
struct CourseLine {
    std::string text0{};        // 0:20
    std::int32_t number20 = 0;  // 20:4
    std::string text24{};       // 24:100
    std::string text124{};      // 124:100
    std::string text224{};      // 224:200
    bool operator==(const CourseLine&) const = default;
};
void ParseCourseLine(CourseLine& out, const char* line);

// The documents of a course.
struct CourseDocLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:9
    std::string text18{};      // 18:5
    std::string text23{};      // 23:1
    std::string text24{};      // 24:1
    std::string text25{};      // 25:1
    std::string text26{};      // 26:1
    bool operator==(const CourseDocLine&) const = default;
};
void ParseCourseDocLine(CourseDocLine& out, const char* line);

// The items of a course document.
struct CourseItemLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:6
    std::string text15{};      // 15:5
    bool operator==(const CourseItemLine&) const = default;
};
void ParseCourseItemLine(CourseItemLine& out, const char* line);

// The second list of the course document form.
struct CourseDocDetailLine {
    std::string text0{};         // 0:20
    std::int32_t number20 = 0;   // 20:4
    std::string text24{};        // 24:100
    std::string text124{};       // 124:100
    std::int32_t number224 = 0;  // 224:9
    bool operator==(const CourseDocDetailLine&) const = default;
};
void ParseCourseDocDetailLine(CourseDocDetailLine& out, const char* line);

// The loans of the loan form.
struct LoanSessionLine {
    std::string text0{};   // 0:9
    std::string text9{};   // 9:6
    std::string text15{};  // 15:12
    std::string text27{};  // 27:30
    std::string text57{};  // 57:8
    std::string text65{};  // 65:4
    std::string text69{};  // 69:5
    std::string text74{};  // 74:100
    bool operator==(const LoanSessionLine&) const = default;
};
void ParseLoanSessionLine(LoanSessionLine& out, const char* line);

// Entries of two growable tables of the form views; new entries start as
// (-1, -1, -1, 1) and (-1, -1, -1) respectively.
using FormTableEntry = std::array<std::int32_t, 4>;
using ButtonLinkEntry = std::array<std::int32_t, 3>;
void InitFormTableEntries(std::span<FormTableEntry> entries);
void InitButtonLinkEntries(std::span<ButtonLinkEntry> entries);

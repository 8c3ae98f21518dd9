#include "core/ListLineParsers.h"

#include "core/ListLineLayout.h"

using namespace vorla::listline;

namespace {

constexpr Column<ItemLine> kItemLine[] = {
    Num(&ItemLine::itemSequence, 0, 6),     Num(&ItemLine::number6, 6, 4),
    Num(&ItemLine::number10, 10, 4),        Char(&ItemLine::char14, 14),
    FlagUnless(&ItemLine::flag14, 14, 'N'), Num(&ItemLine::number45, 45, 5),
};
static_assert(IsValidLayout(kItemLine));

constexpr Column<ItemHoldLine> kItemHoldLine[] = {
    Num(&ItemHoldLine::number0, 0, 9),   Num(&ItemHoldLine::number9, 9, 6),
    Num(&ItemHoldLine::number15, 15, 4), Num(&ItemHoldLine::number19, 19, 2),
    Char(&ItemHoldLine::char21, 21),     Char(&ItemHoldLine::char22, 22),
    Char(&ItemHoldLine::char23, 23),     Num(&ItemHoldLine::number24, 24, 4),
};
static_assert(IsValidLayout(kItemHoldLine));

constexpr Column<BookingLine> kBookingLine[] = {
    Num(&BookingLine::number0, 0, 9),
    Num(&BookingLine::number9, 9, 6),
    Num(&BookingLine::number15, 15, 4),
    Char(&BookingLine::char19, 19),
};
static_assert(IsValidLayout(kBookingLine));

constexpr Column<ItemPhotoLine> kItemPhotoLine[] = {
    Num(&ItemPhotoLine::number0, 0, 9),
    Num(&ItemPhotoLine::number9, 9, 4),
};
static_assert(IsValidLayout(kItemPhotoLine));

constexpr Column<CashLine> kCashLine[] = {
    Text(&CashLine::text0, 0, 12),          Text(&CashLine::text12, 12, 15),
    Num(&CashLine::number27, 27, 9),        Text(&CashLine::transactionState, 36, 1),
    FlagUnless(&CashLine::flag37, 37, 'N'), Text(&CashLine::sign, 38, 1),
    Cents(&CashLine::amount, 39, 14),
};
static_assert(IsValidLayout(kCashLine));

constexpr Column<AddressLine> kAddressLine[] = {
    Text(&AddressLine::patronId, 0, 12),
    Num(&AddressLine::addressNumber, 12, 2),
};
static_assert(IsValidLayout(kAddressLine));

constexpr Column<ReturnHoldRecord> kReturnHoldRecord[] = {
    Text(&ReturnHoldRecord::text0, 0, 5),      Num(&ReturnHoldRecord::number5, 5, 9),
    Num(&ReturnHoldRecord::number14, 14, 6),   Num(&ReturnHoldRecord::number20, 20, 4),
    Num(&ReturnHoldRecord::letterType, 24, 2), Char(&ReturnHoldRecord::char26, 26),
    Char(&ReturnHoldRecord::char27, 27),       Char(&ReturnHoldRecord::char28, 28),
    Num(&ReturnHoldRecord::number29, 29, 4),
};
static_assert(IsValidLayout(kReturnHoldRecord));

constexpr Column<HoldDeleteLine> kHoldDeleteLine[] = {
    Num(&HoldDeleteLine::number0, 0, 9),   Num(&HoldDeleteLine::number9, 9, 6),
    Num(&HoldDeleteLine::number15, 15, 4), Num(&HoldDeleteLine::number19, 19, 2),
    Char(&HoldDeleteLine::char21, 21),     Char(&HoldDeleteLine::char22, 22),
    Char(&HoldDeleteLine::char23, 23),     Num(&HoldDeleteLine::number24, 24, 4),
};
static_assert(IsValidLayout(kHoldDeleteLine));

constexpr Column<LocalRecordLine> kLocalRecordLine[] = {
    FlagUnless(&LocalRecordLine::flag0, 0, 'N'),
    Text(&LocalRecordLine::libraryCode, 1, 5),
};
static_assert(IsValidLayout(kLocalRecordLine));

constexpr Column<UserHoldLine> kUserHoldLine[] = {
    Num(&UserHoldLine::number0, 0, 9),   Num(&UserHoldLine::number9, 9, 6),
    Num(&UserHoldLine::number15, 15, 4), Char(&UserHoldLine::char19, 19),
    Char(&UserHoldLine::char20, 20),     Char(&UserHoldLine::char21, 21),
    Num(&UserHoldLine::number22, 22, 4),
};
static_assert(IsValidLayout(kUserHoldLine));

constexpr Column<LoanLine> kLoanLine[] = {
    Num(&LoanLine::docNumber, 0, 9), Num(&LoanLine::itemSequence, 9, 6), Num(&LoanLine::number15, 15, 8),
    Num(&LoanLine::number23, 23, 4), Char(&LoanLine::char27, 27),
};
static_assert(IsValidLayout(kLoanLine));

constexpr Column<PhotoRequestLine> kPhotoRequestLine[] = {
    Num(&PhotoRequestLine::number0, 0, 9),
    Num(&PhotoRequestLine::number9, 9, 4),
    Num(&PhotoRequestLine::number13, 13, 6),
    Num(&PhotoRequestLine::number19, 19, 9),
};
static_assert(IsValidLayout(kPhotoRequestLine));

constexpr Column<ReadingRoomLine> kReadingRoomLine[] = {
    Num(&ReadingRoomLine::docNumber, 0, 9),
    Num(&ReadingRoomLine::itemSequence, 9, 6),
    Raw(&ReadingRoomLine::itemKey, 0, 15),
    Raw(&ReadingRoomLine::text15, 15, 30),
};
static_assert(IsValidLayout(kReadingRoomLine));

constexpr Column<ShortLoanLine> kShortLoanLine[] = {
    Num(&ShortLoanLine::number0, 0, 5),
    Num(&ShortLoanLine::number5, 5, 8),
    Num(&ShortLoanLine::number13, 13, 4),
};
static_assert(IsValidLayout(kShortLoanLine));

constexpr Column<TriggerLine> kTriggerLine[] = {
    Num(&TriggerLine::number0, 0, 9),
    Num(&TriggerLine::number9, 9, 3),
    Num(&TriggerLine::number12, 12, 6),
};
static_assert(IsValidLayout(kTriggerLine));

constexpr Column<PatronIdLine> kPatronIdLine[] = {
    Text(&PatronIdLine::keyType, 0, 2),
    Text(&PatronIdLine::keyData, 2, 255),
};
static_assert(IsValidLayout(kPatronIdLine));

constexpr Column<MaintenanceLine> kMaintenanceLine[] = {
    Num(&MaintenanceLine::number0, 0, 9),
    Num(&MaintenanceLine::number9, 9, 6),
    Num(&MaintenanceLine::number15, 15, 5),
};
static_assert(IsValidLayout(kMaintenanceLine));

constexpr Column<CirculationLogLine> kCirculationLogLine[] = {
    Text(&CirculationLogLine::text0, 0, 12),   Text(&CirculationLogLine::text12, 12, 15),
    Num(&CirculationLogLine::number27, 27, 9), Num(&CirculationLogLine::number36, 36, 8),
    Text(&CirculationLogLine::text44, 44, 2),  Num(&CirculationLogLine::number46, 46, 9),
    Num(&CirculationLogLine::number55, 55, 6),
};
static_assert(IsValidLayout(kCirculationLogLine));

constexpr Column<ProfileLine> kProfileLine[] = {
    Text(&ProfileLine::profileId, 0, 12),
    Text(&ProfileLine::text12, 12, 1),
};
static_assert(IsValidLayout(kProfileLine));

constexpr Column<PartnerLine> kPartnerLine[] = {
    Text(&PartnerLine::text0, 0, 20),
    Text(&PartnerLine::text20, 20, 50),
};
static_assert(IsValidLayout(kPartnerLine));

constexpr Column<TitleRequestLine> kTitleRequestLine[] = {
    Num(&TitleRequestLine::number0, 0, 9),   Text(&TitleRequestLine::text9, 9, 5),
    Num(&TitleRequestLine::number14, 14, 9), Num(&TitleRequestLine::number23, 23, 6),
    Num(&TitleRequestLine::number29, 29, 4),
};
static_assert(IsValidLayout(kTitleRequestLine));

constexpr Column<InterlibraryRequestLine> kInterlibraryRequestLine[] = {
    Num(&InterlibraryRequestLine::number0, 0, 9),   Text(&InterlibraryRequestLine::text9, 9, 3),
    Num(&InterlibraryRequestLine::number12, 12, 9), Num(&InterlibraryRequestLine::number21, 21, 6),
    Num(&InterlibraryRequestLine::number27, 27, 8), Text(&InterlibraryRequestLine::text35, 35, 5),
};
static_assert(IsValidLayout(kInterlibraryRequestLine));

constexpr Column<SubLibraryItemLine> kSubLibraryItemLine[] = {
    Text(&SubLibraryItemLine::text0, 0, 5),           Num(&SubLibraryItemLine::number5, 5, 9),
    Text(&SubLibraryItemLine::text14, 14, 5),         Text(&SubLibraryItemLine::text19, 19, 5),
    Num(&SubLibraryItemLine::number24, 24, 9),        Num(&SubLibraryItemLine::number33, 33, 6),
    FlagUnless(&SubLibraryItemLine::flag39, 39, 'N'),
};
static_assert(IsValidLayout(kSubLibraryItemLine));

constexpr Column<PermissionNodeLine> kPermissionNodeLine[] = {
    Text(&PermissionNodeLine::text0, 0, 10),   Text(&PermissionNodeLine::text10, 10, 5),
    Text(&PermissionNodeLine::text15, 15, 5),  Text(&PermissionNodeLine::text20, 20, 20),
    Text(&PermissionNodeLine::text40, 40, 20), Text(&PermissionNodeLine::text60, 60, 10),
    Text(&PermissionNodeLine::text70, 70, 1),  Text(&PermissionNodeLine::text71, 71, 1),
    Text(&PermissionNodeLine::text72, 72, 1),  Num(&PermissionNodeLine::number73, 73, 1),
};
static_assert(IsValidLayout(kPermissionNodeLine));

constexpr Column<BatchLogLine> kBatchLogLine[] = {
    Text(&BatchLogLine::text0, 0, 9),
    Text(&BatchLogLine::text9, 9, 5),
    Text(&BatchLogLine::text14, 14, 100),
};
static_assert(IsValidLayout(kBatchLogLine));

constexpr Column<CourseLine> kCourseLine[] = {
    Text(&CourseLine::text0, 0, 20),      Num(&CourseLine::number20, 20, 4),
    Text(&CourseLine::text24, 24, 100),   Text(&CourseLine::text124, 124, 100),
    Text(&CourseLine::text224, 224, 200),
};
static_assert(IsValidLayout(kCourseLine));

constexpr Column<CourseDocLine> kCourseDocLine[] = {
    Num(&CourseDocLine::number0, 0, 9),  Num(&CourseDocLine::number9, 9, 9),
    Text(&CourseDocLine::text18, 18, 5), Text(&CourseDocLine::text23, 23, 1),
    Text(&CourseDocLine::text24, 24, 1), Text(&CourseDocLine::text25, 25, 1),
    Text(&CourseDocLine::text26, 26, 1),
};
static_assert(IsValidLayout(kCourseDocLine));

constexpr Column<CourseItemLine> kCourseItemLine[] = {
    Num(&CourseItemLine::number0, 0, 9),
    Num(&CourseItemLine::number9, 9, 6),
    Text(&CourseItemLine::text15, 15, 5),
};
static_assert(IsValidLayout(kCourseItemLine));

constexpr Column<CourseDocDetailLine> kCourseDocDetailLine[] = {
    Text(&CourseDocDetailLine::text0, 0, 20),     Num(&CourseDocDetailLine::number20, 20, 4),
    Text(&CourseDocDetailLine::text24, 24, 100),  Text(&CourseDocDetailLine::text124, 124, 100),
    Num(&CourseDocDetailLine::number224, 224, 9),
};
static_assert(IsValidLayout(kCourseDocDetailLine));

constexpr Column<LoanSessionLine> kLoanSessionLine[] = {
    Text(&LoanSessionLine::text0, 0, 9),    Text(&LoanSessionLine::text9, 9, 6),
    Text(&LoanSessionLine::text15, 15, 12), Text(&LoanSessionLine::text27, 27, 30),
    Text(&LoanSessionLine::text57, 57, 8),  Text(&LoanSessionLine::text65, 65, 4),
    Text(&LoanSessionLine::text69, 69, 5),  Text(&LoanSessionLine::text74, 74, 100),
};
static_assert(IsValidLayout(kLoanSessionLine));

}  // namespace

void ParseItemLine(ItemLine& out, const char* line) {
    ParseWithLayout(out, line, kItemLine);
}
void ParseItemHoldLine(ItemHoldLine& out, const char* line) {
    ParseWithLayout(out, line, kItemHoldLine);
}
void ParseBookingLine(BookingLine& out, const char* line) {
    ParseWithLayout(out, line, kBookingLine);
}
void ParseItemPhotoLine(ItemPhotoLine& out, const char* line) {
    ParseWithLayout(out, line, kItemPhotoLine);
}

void ParseCashLine(CashLine& out, const char* line) {
    ParseWithLayout(out, line, kCashLine);
    if (out.sign == "D") {
        out.amount = -out.amount;
    }
}

void ParseAddressLine(AddressLine& out, const char* line) {
    ParseWithLayout(out, line, kAddressLine);
}

void ParseReturnHoldRecord(ReturnHoldRecord& out, const char* line) {
    ParseWithLayout(out, line, kReturnHoldRecord);
}

const char* ReturnHoldLetterName(std::int32_t letterType) {
    switch (letterType) {
        case 2:
            return "ReturnHold02";
        case 3:
            return "ReturnHold03";
        case 4:
            return "ReturnHold04";
        default:
            return "ReturnHold01";
    }
}

void ParseHoldDeleteLine(HoldDeleteLine& out, const char* line) {
    ParseWithLayout(out, line, kHoldDeleteLine);
}
void ParseLocalRecordLine(LocalRecordLine& out, const char* line) {
    ParseWithLayout(out, line, kLocalRecordLine);
}
void ParseUserHoldLine(UserHoldLine& out, const char* line) {
    ParseWithLayout(out, line, kUserHoldLine);
}
void ParseLoanLine(LoanLine& out, const char* line) {
    ParseWithLayout(out, line, kLoanLine);
}
void ParsePhotoRequestLine(PhotoRequestLine& out, const char* line) {
    ParseWithLayout(out, line, kPhotoRequestLine);
}
void ParseReadingRoomLine(ReadingRoomLine& out, const char* line) {
    ParseWithLayout(out, line, kReadingRoomLine);
}
void ParseShortLoanLine(ShortLoanLine& out, const char* line) {
    ParseWithLayout(out, line, kShortLoanLine);
}
void ParseTriggerLine(TriggerLine& out, const char* line) {
    ParseWithLayout(out, line, kTriggerLine);
}
void ParsePatronIdLine(PatronIdLine& out, const char* line) {
    ParseWithLayout(out, line, kPatronIdLine);
}
void ParseMaintenanceLine(MaintenanceLine& out, const char* line) {
    ParseWithLayout(out, line, kMaintenanceLine);
}
void ParseCirculationLogLine(CirculationLogLine& out, const char* line) {
    ParseWithLayout(out, line, kCirculationLogLine);
}
void ParseProfileLine(ProfileLine& out, const char* line) {
    ParseWithLayout(out, line, kProfileLine);
}
void ParsePartnerLine(PartnerLine& out, const char* line) {
    ParseWithLayout(out, line, kPartnerLine);
}
void ParseTitleRequestLine(TitleRequestLine& out, const char* line) {
    ParseWithLayout(out, line, kTitleRequestLine);
}
void ParseInterlibraryRequestLine(InterlibraryRequestLine& out, const char* line) {
    ParseWithLayout(out, line, kInterlibraryRequestLine);
}
void ParseSubLibraryItemLine(SubLibraryItemLine& out, const char* line) {
    ParseWithLayout(out, line, kSubLibraryItemLine);
}
void ParsePermissionNodeLine(PermissionNodeLine& out, const char* line) {
    ParseWithLayout(out, line, kPermissionNodeLine);
}
void ParseBatchLogLine(BatchLogLine& out, const char* line) {
    ParseWithLayout(out, line, kBatchLogLine);
}
void ParseCourseLine(CourseLine& out, const char* line) {
    ParseWithLayout(out, line, kCourseLine);
}
void ParseCourseDocLine(CourseDocLine& out, const char* line) {
    ParseWithLayout(out, line, kCourseDocLine);
}
void ParseCourseItemLine(CourseItemLine& out, const char* line) {
    ParseWithLayout(out, line, kCourseItemLine);
}
void ParseCourseDocDetailLine(CourseDocDetailLine& out, const char* line) {
    ParseWithLayout(out, line, kCourseDocDetailLine);
}
void ParseLoanSessionLine(LoanSessionLine& out, const char* line) {
    ParseWithLayout(out, line, kLoanSessionLine);
}

void InitFormTableEntries(std::span<FormTableEntry> entries) {
    for (FormTableEntry& entry : entries) {
        entry = {-1, -1, -1, 1};
    }
}

void InitButtonLinkEntries(std::span<ButtonLinkEntry> entries) {
    for (ButtonLinkEntry& entry : entries) {
        entry = {-1, -1, -1};
    }
}

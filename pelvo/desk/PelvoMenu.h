#pragma once
// The circulation frame's menu (resource 100) and its command ids. The items carry
// the command keys that menu.dat, hint.dat and statusbr.dat translate. The desk
// commands' handlers come with the frame commands; until then they stay disabled.
namespace vorla::pelvo {

namespace pelvocmd {
constexpr int ChangeDueDates = 34001;
constexpr int SwitchReturn = 34002;
constexpr int SwitchUser = 34003;
constexpr int SwitchItem = 34004;
constexpr int DuplicateUser = 34005;
constexpr int DeleteUser = 34006;
constexpr int CreateBooking = 34007;
constexpr int SwitchAdmin = 34008;
constexpr int ChangeItem = 34009;
constexpr int RestoreItem = 34010;
constexpr int ProcessStatus = 34011;
constexpr int ManualTransfer = 34012;
constexpr int SwitchLoan = 34013;
constexpr int UserProfile = 34014;
constexpr int EndSession = 34015;
constexpr int LoanRenew = 34016;
constexpr int ShortLoan = 34017;
constexpr int RrShelfReport = 34018;
constexpr int NewUser = 34019;
constexpr int CatalogItem = 34020;
constexpr int OfflinePelvo = 34021;
constexpr int FastPelvo = 34022;
constexpr int InHouse = 34023;
constexpr int LoanOpts = 34024;
constexpr int ReturnOpts = 34025;
constexpr int CreateHold = 34026;
constexpr int DeleteHolds = 34027;
constexpr int DeleteHoldBarcode = 34028;
constexpr int PrintHoldLetter = 34029;
constexpr int PrintHoldWait = 34030;
constexpr int CreatePhoto = 34031;
constexpr int ChangePhoto = 34032;
constexpr int PhotoSlip = 34033;
constexpr int PhotoLetter = 34034;
constexpr int PhotoWait = 34035;
constexpr int StationReport = 34036;
constexpr int RrReport = 34037;
constexpr int RefuseHoldBarcode = 34038;
constexpr int RefusePhoto = 34040;
constexpr int RefuseBooking = 34041;
constexpr int DelCourseDefaults = 34042;
constexpr int PaneFullScreen = 34043;
constexpr int UserPayTotal = 34092;
constexpr int UserPayList = 34093;
constexpr int Triggers = 32776;
constexpr int SwitchSearch = 33862;
constexpr int FirstRemoteLibrary = 33620;
constexpr int LastRemoteLibrary = 33799;
}  // namespace pelvocmd

// Registers the frame menu under resource 100.
void RegisterPelvoFrameMenu();

}  // namespace vorla::pelvo

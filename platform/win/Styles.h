#pragma once
// Window and control style bits. The values are those the forms test and change
// (for example the read-only or digits-only bit of an edit), so they stay as given.
#include <cstdint>

namespace vorla::win::style {

// Every window.
constexpr std::uint32_t Overlapped = 0x00000000u;
constexpr std::uint32_t Popup = 0x80000000u;
constexpr std::uint32_t Child = 0x40000000u;
constexpr std::uint32_t Minimize = 0x20000000u;
constexpr std::uint32_t Visible = 0x10000000u;
constexpr std::uint32_t Disabled = 0x08000000u;
constexpr std::uint32_t ClipSiblings = 0x04000000u;
constexpr std::uint32_t ClipChildren = 0x02000000u;
constexpr std::uint32_t Maximize = 0x01000000u;
constexpr std::uint32_t Caption = 0x00C00000u;
constexpr std::uint32_t Border = 0x00800000u;
constexpr std::uint32_t DialogFrame = 0x00400000u;
constexpr std::uint32_t VScroll = 0x00200000u;
constexpr std::uint32_t HScroll = 0x00100000u;
constexpr std::uint32_t SysMenu = 0x00080000u;
constexpr std::uint32_t ThickFrame = 0x00040000u;
constexpr std::uint32_t Group = 0x00020000u;
constexpr std::uint32_t TabStop = 0x00010000u;

// Extended styles.
constexpr std::uint32_t ExNoParentNotify = 0x00000004u;
constexpr std::uint32_t ExTopmost = 0x00000008u;  // a top-level window that stays above all others
constexpr std::uint32_t ExTransparent = 0x00000020u;
constexpr std::uint32_t ExRight = 0x00001000u;
constexpr std::uint32_t ExRtlReading = 0x00002000u;
constexpr std::uint32_t ExLeftScrollBar = 0x00004000u;
constexpr std::uint32_t ExClientEdge = 0x00000200u;

// Edits.
constexpr std::uint32_t EditLeft = 0x0000u;
constexpr std::uint32_t EditCenter = 0x0001u;
constexpr std::uint32_t EditRight = 0x0002u;
constexpr std::uint32_t EditMultiLine = 0x0004u;
constexpr std::uint32_t EditUpperCase = 0x0008u;
constexpr std::uint32_t EditLowerCase = 0x0010u;
constexpr std::uint32_t EditPassword = 0x0020u;
constexpr std::uint32_t EditAutoVScroll = 0x0040u;
constexpr std::uint32_t EditAutoHScroll = 0x0080u;
constexpr std::uint32_t EditNoHideSel = 0x0100u;
constexpr std::uint32_t EditReadOnly = 0x0800u;
constexpr std::uint32_t EditWantReturn = 0x1000u;
constexpr std::uint32_t EditNumber = 0x2000u;

// Buttons: the low four bits are the button type.
constexpr std::uint32_t ButtonTypeMask = 0x000Fu;
constexpr std::uint32_t PushButton = 0x0000u;
constexpr std::uint32_t DefPushButton = 0x0001u;
constexpr std::uint32_t CheckBox = 0x0002u;
constexpr std::uint32_t AutoCheckBox = 0x0003u;
constexpr std::uint32_t RadioButton = 0x0004u;
constexpr std::uint32_t ThreeState = 0x0005u;
constexpr std::uint32_t AutoThreeState = 0x0006u;
constexpr std::uint32_t GroupBox = 0x0007u;
constexpr std::uint32_t AutoRadioButton = 0x0009u;
constexpr std::uint32_t OwnerDrawButton = 0x000Bu;
constexpr std::uint32_t ButtonBitmap = 0x0080u;
constexpr std::uint32_t ButtonLeftText = 0x0020u;
constexpr std::uint32_t ButtonLeft = 0x0100u;   // text at the left edge (group boxes)
constexpr std::uint32_t ButtonRight = 0x0200u;  // text at the right edge

// Statics: the low five bits are the static type.
constexpr std::uint32_t StaticTypeMask = 0x001Fu;
constexpr std::uint32_t StaticLeft = 0x0000u;
constexpr std::uint32_t StaticOwnerDraw = 0x000Du;  // painted by its window's paint message
constexpr std::uint32_t StaticCenter = 0x0001u;
constexpr std::uint32_t StaticRight = 0x0002u;
constexpr std::uint32_t StaticIcon = 0x0003u;
constexpr std::uint32_t StaticBitmap = 0x000Eu;
constexpr std::uint32_t StaticNoPrefix = 0x0080u;
constexpr std::uint32_t StaticNotify = 0x0100u;
constexpr std::uint32_t StaticCenterImage = 0x0200u;
constexpr std::uint32_t StaticSunken = 0x1000u;

// Combo boxes: the low two bits are the combo type.
constexpr std::uint32_t ComboTypeMask = 0x0003u;
constexpr std::uint32_t ComboSimple = 0x0001u;
constexpr std::uint32_t ComboDropDown = 0x0002u;
constexpr std::uint32_t ComboDropDownList = 0x0003u;
constexpr std::uint32_t ComboOwnerDrawFixed = 0x0010u;
constexpr std::uint32_t ComboOwnerDrawVariable = 0x0020u;
constexpr std::uint32_t ComboAutoHScroll = 0x0040u;
constexpr std::uint32_t ComboSort = 0x0100u;
constexpr std::uint32_t ComboHasStrings = 0x0200u;

// List boxes.
constexpr std::uint32_t ListNotify = 0x0001u;
constexpr std::uint32_t ListSort = 0x0002u;
constexpr std::uint32_t ListMultipleSel = 0x0008u;
constexpr std::uint32_t ListOwnerDrawFixed = 0x0010u;
constexpr std::uint32_t ListOwnerDrawVariable = 0x0020u;
constexpr std::uint32_t ListHasStrings = 0x0040u;
constexpr std::uint32_t ListUseTabStops = 0x0080u;
// Tab strips: the parent draws each tab's face (msg::DrawItem, odt::Tab).
constexpr std::uint32_t TabOwnerDrawFixed = 0x2000u;
constexpr std::uint32_t ListNoIntegralHeight = 0x0100u;
constexpr std::uint32_t ListWantKeyboardInput = 0x0400u;
constexpr std::uint32_t ListExtendedSel = 0x0800u;
// The vertical scroll bar always shows, disabled while every item fits.
constexpr std::uint32_t ListDisableNoScroll = 0x1000u;

// Report lists.
constexpr std::uint32_t ReportView = 0x0001u;
constexpr std::uint32_t ReportSingleSel = 0x0004u;
constexpr std::uint32_t ReportShowSelAlways = 0x0008u;
constexpr std::uint32_t ReportNoColumnHeader = 0x4000u;
constexpr std::uint32_t ReportNoSortHeader = 0x8000u;

// Trees.
constexpr std::uint32_t TreeHasButtons = 0x0001u;
constexpr std::uint32_t TreeHasLines = 0x0002u;
constexpr std::uint32_t TreeLinesAtRoot = 0x0004u;
constexpr std::uint32_t TreeDisableDragDrop = 0x0010u;
constexpr std::uint32_t TreeShowSelAlways = 0x0020u;
constexpr std::uint32_t TreeTrackSelect = 0x0200u;

// Spin buttons.
constexpr std::uint32_t SpinWrap = 0x0001u;
constexpr std::uint32_t SpinSetBuddyInt = 0x0002u;
constexpr std::uint32_t SpinAlignRight = 0x0004u;
constexpr std::uint32_t SpinAlignLeft = 0x0008u;
constexpr std::uint32_t SpinAutoBuddy = 0x0010u;
constexpr std::uint32_t SpinArrowKeys = 0x0020u;
constexpr std::uint32_t SpinHorizontal = 0x0040u;

}  // namespace vorla::win::style

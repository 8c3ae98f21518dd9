#pragma once
// Numbered window messages, their parameters and the geometry types they carry.
// Message, notification and key numbers keep the values that the forms, the shell
// and the clients test, so that code can compare them as it always has.
// Everything here is plain data; it is used on the user-interface thread only.
#include <cstdint>
#include <string>

namespace vorla::win {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// A window's handle: a small number that stays valid (and is never reused) while the
// window lives; 0 is no window. Posted messages and notifications carry handles, not
// pointers, so a window closed in between is simply not found.
using WindowHandle = std::uint32_t;

class Window;

constexpr WParam MakeWParam(unsigned low, unsigned high) {
    return static_cast<WParam>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr unsigned LowWord(std::uintptr_t v) { return static_cast<unsigned>(v & 0xFFFFu); }
constexpr unsigned HighWord(std::uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFFu); }
constexpr LParam MakeLParam(int low, int high) {
    return static_cast<LParam>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Offset(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One message as it is dispatched. `input` points at the platform's own input event
// while a key or mouse message is being handled, so that default processing can hand
// the very same input to the control, and at the input method's event for each character
// of the text it committed; it is null for messages made by code.
struct Message {
    WindowHandle window = 0;
    unsigned id = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    const void* input = nullptr;
};

// Header of a notify record (message Notify): lParam of that message points at it.
// Controls with richer notices derive their records from it.
struct NotifyHeader {
    WindowHandle from = 0;
    int idFrom = 0;
    int code = 0;
};

namespace msg {
constexpr unsigned Null = 0x0000;
constexpr unsigned Create = 0x0001;
constexpr unsigned Destroy = 0x0002;
constexpr unsigned Move = 0x0003;      // lParam: MakeLParam(x, y) in the parent's client area
constexpr unsigned Size = 0x0005;
constexpr unsigned Activate = 0x0006;
constexpr unsigned SetFocus = 0x0007;
constexpr unsigned KillFocus = 0x0008;
constexpr unsigned Enable = 0x000A;
constexpr unsigned SetRedraw = 0x000B;
constexpr unsigned SetText = 0x000C;      // lParam: const char* (UTF-8)
constexpr unsigned GetText = 0x000D;      // wParam: size, lParam: char* buffer
constexpr unsigned GetTextLength = 0x000E;
constexpr unsigned Paint = 0x000F;
constexpr unsigned Close = 0x0010;
constexpr unsigned EraseBackground = 0x0014;
constexpr unsigned ShowWindow = 0x0018;
constexpr unsigned SettingChange = 0x001A;
constexpr unsigned SetCursor = 0x0020;
constexpr unsigned MouseActivate = 0x0021;
constexpr unsigned GetMinMaxInfo = 0x0024;
constexpr unsigned DrawItem = 0x002B;      // lParam: DrawItemRecord*
constexpr unsigned MeasureItem = 0x002C;   // lParam: MeasureItemRecord*
constexpr unsigned DeleteItem = 0x002D;
constexpr unsigned SetFont = 0x0030;
constexpr unsigned GetFont = 0x0031;
constexpr unsigned Notify = 0x004E;        // lParam: NotifyHeader*
constexpr unsigned Help = 0x0053;
constexpr unsigned KeyDown = 0x0100;       // wParam: virtual key
constexpr unsigned KeyUp = 0x0101;
constexpr unsigned Char = 0x0102;          // wParam: UTF-16 unit
constexpr unsigned SysKeyDown = 0x0104;
constexpr unsigned SysKeyUp = 0x0105;
constexpr unsigned SysChar = 0x0106;
constexpr unsigned InitDialog = 0x0110;
constexpr unsigned Command = 0x0111;       // wParam: MakeWParam(id, code), lParam: control handle
constexpr unsigned SysCommand = 0x0112;  // wParam: sc:: command (the user's minimise, maximise, restore, move, size)
constexpr unsigned Timer = 0x0113;         // wParam: timer id
constexpr unsigned HScroll = 0x0114;
constexpr unsigned VScroll = 0x0115;
constexpr unsigned InitMenuPopup = 0x0117;
constexpr unsigned MenuSelect = 0x011F;   // wParam: MakeWParam(command id, flags); flags 0xFFFF: the menu closed
constexpr unsigned CtlColorStatic = 0x0138;
constexpr unsigned MouseMove = 0x0200;     // lParam: MakeLParam(x, y) in client pixels
constexpr unsigned LButtonDown = 0x0201;
constexpr unsigned LButtonUp = 0x0202;
constexpr unsigned LButtonDblClk = 0x0203;
constexpr unsigned RButtonDown = 0x0204;
constexpr unsigned RButtonUp = 0x0205;
constexpr unsigned RButtonDblClk = 0x0206;
constexpr unsigned MouseWheel = 0x020A;    // HighWord(wParam): signed delta
constexpr unsigned CaptureChanged = 0x0215;  // to the window losing the mouse; lParam: the new holder
constexpr unsigned ParentNotify = 0x0210;
constexpr unsigned MdiActivate = 0x0222;
constexpr unsigned Cut = 0x0300;
constexpr unsigned Copy = 0x0301;
constexpr unsigned Paste = 0x0302;     // lParam: null (the clipboard) or const std::u16string* text of a drop or selection
constexpr unsigned Clear = 0x0303;
constexpr unsigned Undo = 0x0304;
constexpr unsigned User = 0x0400;
// A control's own map sees a reflected message as ReflectBase + the message number.
constexpr unsigned ReflectBase = 0xBC00;

// Dialog messages.
constexpr unsigned GetDefaultId = 0x0400;  // returns MakeWParam(id, 0x534B) or 0
constexpr unsigned SetDefaultId = 0x0401;  // wParam: id

// The private messages the forms, the shell and the transport exchange.
constexpr unsigned ClientRequest = 0x0464;
constexpr unsigned LanguageChanged = 0x0465;
constexpr unsigned ServerWaitPump = 0x0468;
constexpr unsigned LibraryStatus = 0x0469;
constexpr unsigned LoginStatus = 0x0470;
constexpr unsigned LibraryText = 0x0471;
constexpr unsigned SelectLibrary = 0x0474;
constexpr unsigned LibraryChanged = 0x0476;
constexpr unsigned LoginChanged = 0x047D;
constexpr unsigned ProgramRequest = 0x052C;
constexpr unsigned ServiceDialogClosed = 0x0532;
constexpr unsigned OverrideDialogClosed = 0x0537;
constexpr unsigned ScreenSwitched = 0x0538;
constexpr unsigned MayClose = 0x0539;
constexpr unsigned MainTabChanged = 0x053D;
constexpr unsigned ValueChanged = 0x0540;
constexpr unsigned ViewActivated = 0x0541;
constexpr unsigned PaneFocusChanged = 0x0542;
constexpr unsigned PaneHeight = 0x0544;
constexpr unsigned EditFocusPassed = 0x0545;
constexpr unsigned DropDownClosed = 0x0546;
constexpr unsigned FullTextClosed = 0x0547;
constexpr unsigned MouseFocus = 0x0548;
constexpr unsigned StaffLoginChanged = 0x054A;  // to the client frame's windows: an override or remote login began or ended
constexpr unsigned ExpandChoice = 0x054D;
// To the client frame's windows after its working library changed.
constexpr unsigned WorkingLibraryChanged = 0x05F1;
}  // namespace msg

// System commands (msg::SysCommand, wParam & 0xFFF0). The window's default handling
// carries them out; a window that handles one without its default refuses it.
namespace sc {
constexpr unsigned Size = 0xF000;
constexpr unsigned Move = 0xF010;
constexpr unsigned Minimize = 0xF020;
constexpr unsigned Maximize = 0xF030;
constexpr unsigned Restore = 0xF120;
}  // namespace sc

// msg::Activate: LowWord(wParam) the state, HighWord(wParam) nonzero while minimised.
namespace wa {
constexpr unsigned Inactive = 0;
constexpr unsigned Active = 1;
constexpr unsigned ClickActive = 2;
}  // namespace wa

// Notification codes of the command message (HighWord(wParam)).
namespace notify {
constexpr int Clicked = 0;          // buttons; also menu and accelerator commands
constexpr int ValueTaken = 1135;    // framework: a value was taken over (0x46F)

constexpr int EditSetFocus = 0x0100;
constexpr int EditKillFocus = 0x0200;
constexpr int EditChange = 0x0300;
constexpr int EditUpdate = 0x0400;
constexpr int EditMaxText = 0x0501;

constexpr int ListSelChange = 1;
constexpr int ListDblClick = 2;
constexpr int ListSetFocus = 4;
constexpr int ListKillFocus = 5;

constexpr int ComboSelChange = 1;
constexpr int ComboDblClick = 2;
constexpr int ComboSetFocus = 3;
constexpr int ComboKillFocus = 4;
constexpr int ComboEditChange = 5;
constexpr int ComboDropDown = 7;
constexpr int ComboCloseUp = 8;
constexpr int ComboSelEndOk = 9;
constexpr int ComboSelEndCancel = 10;

constexpr int ButtonSetFocus = 6;
constexpr int ButtonKillFocus = 7;
constexpr int StaticClicked = 0;

// Codes of notify records (message Notify).
constexpr int Click = -2;
constexpr int DblClick = -3;
constexpr int Return = -4;
constexpr int RightClick = -5;
constexpr int SetFocus = -7;
constexpr int KillFocus = -8;
constexpr int ListItemChanged = -101;
constexpr int ListColumnClick = -108;
constexpr int ListBeginDrag = -109;
constexpr int ListColumnWidthChanged = -321;  // the user changed a column's width in the header
constexpr int ListKeyDown = -155;
constexpr int TreeSelChanged = -402;
constexpr int TreeItemExpanding = -405;
constexpr int TreeKeyDown = -412;
constexpr int TabSelChange = -551;
constexpr int TabSelChanging = -552;
constexpr int SpinDeltaPos = -722;
}  // namespace notify

// Scroll codes (LowWord(wParam) of msg::VScroll and msg::HScroll; the position in the high word).
namespace sb {
constexpr unsigned LineUp = 0;
constexpr unsigned LineDown = 1;
constexpr unsigned PageUp = 2;
constexpr unsigned PageDown = 3;
constexpr unsigned ThumbPosition = 4;
constexpr unsigned ThumbTrack = 5;
constexpr unsigned Top = 6;
constexpr unsigned Bottom = 7;
constexpr unsigned EndScroll = 8;
}  // namespace sb

// Answers to msg::MouseActivate (sent up from the window clicked before the button
// message; the "eat" answers drop the click).
namespace ma {
constexpr LResult Activate = 1;
constexpr LResult ActivateAndEat = 2;
constexpr LResult NoActivate = 3;
constexpr LResult NoActivateAndEat = 4;
}  // namespace ma

// msg::Help (F1) carries this in lParam; it goes up from the focused window to its parents.
struct HelpInfo {
    static constexpr int kWindow = 1;
    static constexpr int kMenuItem = 2;
    int contextType = kWindow;
    int controlId = 0;
    WindowHandle window = 0;
    Point mouse;
};

struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    bool shown = false;  // the window shows this scroll bar
};

// Standard command and control ids.
namespace cmd {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
constexpr int Help = 9;
constexpr int Static = -1;
}  // namespace cmd

}  // namespace vorla::win

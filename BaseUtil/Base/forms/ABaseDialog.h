#pragma once
// The base of every dialog: a named dialog on a template that owns its control table and
// resizer, gives its controls the "WindowControls" font and their window.dat texts,
// stretches itself by the size factor, checks that every control is anchored when any
// is, opens where its placement says, mirrors itself for right-to-left languages, has a
// visual-properties item in its system menu and translates its own accelerators.
//
// A concrete dialog registers its controls through the factories in its constructor or
// at the start of its initialisation, anchors them in Resizer() before it calls
// ABaseDialog::OnInitDialog, and finds them again with GetControl.
// User-interface thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ControlResizer.h"
#include "forms/ControlTable.h"
#include "forms/FontTable.h"
#include "platform/win/Dialog.h"

class AccelTable;

// The system-menu commands that open the visual properties (the system uses the low four
// bits of a system command).
inline constexpr int kVisualPropertiesCommand = 1104;
inline constexpr int kVisualPropertiesCommandLast = 1119;

// An item of a window's system menu as the framework adds it.
struct SystemMenuItem {
    int id = 0;  // 0 for a separator
    std::string text;
};

class ABaseDialog : public vorla::win::Dialog, public ControlFactories<ABaseDialog> {
public:
    ABaseDialog(vorla::win::Window* parent, std::string_view name, int templateId);
    // Only for creation by class: no name and no template, so it cannot be opened until
    // a subclass gives it both.
    ABaseDialog();
    ~ABaseDialog() override;

    virtual void SetWindowTextAnsi(std::string_view text);
    virtual void ShowHelpTopic();
    virtual vorla::win::Window* GetControl(int id, int expectedKind);
    virtual int AddControl(int id, std::unique_ptr<vorla::win::Window> control, int kind);

    // Dialog-only factories.
    int AddTreeCtrl(int id);
    int AddSpinCtrl(int id);

    // 1 applies the stored placement at initialisation; anything else leaves the dialog
    // where the template puts it.
    void SetPlacementMode(int mode) { placementMode_ = mode; }
    int PlacementMode() const { return placementMode_; }

    const std::string& Name() const { return controls_.OwnerName(); }
    ControlTable& Controls() { return controls_; }
    ControlResizer& Resizer() { return resizer_; }
    AccelTable& Accelerators() { return *accelerators_; }
    const vorla::win::Font& WindowFont() const { return font_; }
    const std::vector<SystemMenuItem>& SystemMenu() const { return systemMenu_; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // False when the dialog was ended (resizer mismatch) or mirroring failed.
    bool OnInitDialog() override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

    // Mirrors the dialog for a right-to-left language; false on failure.
    bool MirrorLayout();

    // Screens and tabs name a default button each (0: none): the buttons of all but the
    // current one give up the default look.
    void DropOtherDefaultButtons(std::span<const int> buttons, int current);

private:
    vorla::win::LResult OnSysCommand(vorla::win::WParam command, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void OnHelpCommand() { ShowHelpTopic(); }
    void ApplySizeFactor();
    bool CheckResizer();
    void UpdateMinimumSize();

    ControlResizer resizer_;
    int placementMode_ = 1;
    ControlTable controls_;
    vorla::win::Font font_;
    FontSelector fontSelector_;
    std::unique_ptr<AccelTable> accelerators_;
    std::vector<SystemMenuItem> systemMenu_;
};

// Translates a key or character message through an accelerator table and, when it
// names a command, sends that command to the window as an accelerator (code 1).
bool TranslateAccelerators(const AccelTable* table, vorla::win::Window& window, const vorla::win::Message& message);

// Stretches the window and its controls by vorlacom.ini [ABaseDialog] SizeFactor (nothing
// for 1, 0 or a garbled value); dialogs and forms at their initialisation.
void ApplySizeFactor(vorla::win::Window& window, ControlTable& controls, ControlResizer& resizer);

// Checks a resizer against a control table: the text of the box that reports the first
// fault, or empty when every control is anchored.
std::string ResizerMismatchText(std::string_view name, const ControlTable& controls, const ControlResizer& resizer);

// Lays a dialog out for right-to-left reading: each control moves to the far side of a
// client area `clientWidth` wide (and so does its resizer entry), and text controls read
// from the right; spin buttons turn to the left edge where `spins` is set. False when a
// control in the table has no window.
bool MirrorControls(vorla::win::Window& owner, ControlTable& controls, ControlResizer& resizer, int clientWidth,
                    bool spins);

// A strip of tabs reads in its window's direction: right to left its first tab stands at
// the right edge and the rest follow leftwards. For tab strips, the self-drawn screen tabs
// and a tabbed browser's strip; nothing for other controls.
void SetTabsReadingOrder(vorla::win::Window& control, bool rtl);

// Process-wide list-box options.
void EnableInfoListStyle();
// The main frame switches the style on in its tool-bars mode and off again when it goes.
void SetInfoListStyle(bool on);
bool IsInfoListStyle();
void LoadShowLineLinkInBubble();
bool GetShowLineLinkInBubble();
void SetShowLineLinkInBubble(bool on);

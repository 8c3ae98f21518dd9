#pragma once
// A dialog whose controls are spread over numbered screens, switched by the multi-row
// tab control across its top (id 800), by Alt+1, Alt+2 ... (commands 3500 onward) and by
// code. A server error number selects the screen of the control it names (positions),
// and a status control shows the error text in dark red. One default push button per
// screen. At most 20 screens. User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "forms/ATabControl.h"
#include "core/RequestResult.h"

inline constexpr int kScreenCommandFirst = 3500;
inline constexpr int kScreenEveryScreen = -1;
inline constexpr int kScreenNotSwitched = -2;
inline constexpr int kScreenAlwaysHidden = -3;
inline constexpr int kNoPosition = 9999;
inline constexpr vorla::win::Color kStatusTextColor = vorla::win::Rgb(128, 0, 0);

struct ScreenTableEntry {
    int controlId = -1;
    int screen = -1;
    int positionId = -1;
};

class AScreenDialog : public ABaseDialog {
public:
    static constexpr int kMaxScreens = 20;

    AScreenDialog(vorla::win::Window* parent, std::string_view name, int screenCount, int templateId);
    ~AScreenDialog() override;

    int AddControl(int id, std::unique_ptr<vorla::win::Window> control, int kind) override;

    void SetControlScreenRaw(int id, int screen);
    void SetControlsScreen(int screen, std::initializer_list<int> ids);  // the list may end with -1
    void SetControlPosition(int id, int positionId);
    void SetStatusControl(int id, int mode);
    void ShowStatusText(std::string_view text);
    void ClearStatusText();
    void GoPosition(vorla::requests::RequestResult result);
    virtual void ShowScreen(int screen, bool focus, bool force);

    void SetDefaultButton(int screen, int buttonId);
    int CurrentScreen() const { return currentScreen_; }
    int ScreenCount() const { return screenCount_; }
    ATabControl* TabControl() const { return tabControl_.get(); }
    const ScreenTableEntry& ScreenEntry(int index) const { return screens_[static_cast<size_t>(index)]; }
    // The colour the status control's text is drawn in (its colour query).
    vorla::win::Color StatusColor(int controlId) const;

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

private:
    void OnTabSelected();
    // The screen entry of a registered control; none (reported under `errorKey`) for an
    // unknown one.
    ScreenTableEntry* EntryOf(int id, const char* errorKey);
    vorla::win::LResult OnCtlColor(vorla::win::WParam, vorla::win::LParam);

    int statusMode_ = 0;
    int screenCount_;
    int tabsPerRow_ = 4;
    int statusControlId_ = -1;
    int currentScreen_ = -1;
    std::unique_ptr<ATabControl> tabControl_;
    std::array<ScreenTableEntry, ControlTable::kMaxEntries> screens_{};
    std::string name_;
    std::array<int, kMaxScreens> defaultButtons_{};
};

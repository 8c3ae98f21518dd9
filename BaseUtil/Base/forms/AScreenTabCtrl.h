#pragma once
// The row of tabs with which a tabbed dialog (or a form) switches between its screens
// (kind 23). Titles come from the owner's window texts ("Tab", "Screen<i>"), numbered
// "1. Title" when there are two screens or more; a disabled tab can be neither chosen
// nor selected by code. The titles are drawn by the control itself. After every change of screen the owner gets message 0x538 with
// the new index. User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ControlTable.h"
#include "platform/win/ExtraControls.h"

// What the tabs ask of the window whose screens they switch.
class ScreenTabOwner {
public:
    virtual ~ScreenTabOwner() = default;
    virtual vorla::win::Window& OwnerWindow() = 0;
    virtual const std::string& OwnerSection() const = 0;
    // Shows the screen (forms) or arranges the pages (tabbed dialogs) of the index.
    virtual void SwitchToScreen(int index) = 0;
    virtual void AssignControlScreen(int controlId, int screen) = 0;
    virtual void AddScreenAccelerators() = 0;
    virtual void RemoveScreenAccelerators() = 0;
};

class AScreenTabCtrl : public vorla::win::TabStrip, public ControlSetup {
public:
    static constexpr int kMaxTitles = 20;

    AScreenTabCtrl(ScreenTabOwner* owner, int screenCount);
    ~AScreenTabCtrl() override;

    void SetupControl(vorla::win::Window&) override { Setup(); }
    virtual void Setup();
    void InsertScreenTabs();
    void InsertTab(int index, std::string_view key);
    void InsertTitle(int index, std::string_view text);
    void SetTabText(int index, std::string_view text);
    void RefreshTabTexts();
    int SetTabParam(int index, int value);
    int SetTabParamQuiet(int index, int value);
    int TabParam(int index) const;
    void SelectTab(int index);
    void SaveCurrentTab();
    void RestoreTab();
    void SetScreenCount(int count);
    int ScreenCount() const { return screenCount_; }
    const std::string& ShownTitle(int index) const;
    // The titles through the bidirectional drawing: fonts "TabSelect", "TabNormal" and
    // "TabDisabled", grey text on a disabled tab or control.
    bool DrawItem(vorla::win::DrawItemRecord& record) override;

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    void OnSelChange(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    void Switched(int index);
    std::string Numbered(int index, std::string_view title) const;

    ScreenTabOwner* owner_;
    int screenCount_;
    int previousTab_ = 0;
    std::array<std::string, kMaxTitles> titles_;
    std::vector<int> params_;
    int rememberedTab_ = -1;
};

// Assigns every control id of the list, up to a terminating -1, to the screen; 0 without
// an owner.
int AssignControlsToScreen(AScreenTabCtrl* tabs, ScreenTabOwner* owner, int screen, std::initializer_list<int> ids);

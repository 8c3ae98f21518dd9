#pragma once
// A dialog whose controls are spread over the tabs of one screen tab control. Every
// registered control gets an entry of the tab table (tab -1: on every tab) until the
// concrete dialog assigns it to a tab; the tab switch shows and hides controls, moves
// the focus and sets the tab's default button. Alt+1 ... (commands 35000 onward) select
// the tabs. User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/AScreenTabCtrl.h"

inline constexpr int kTabCommandFirst = 35000;

struct TabControlEntry {
    int controlId = -1;
    int tab = -1;
};

class ATabDialog : public ABaseDialog, public ScreenTabOwner {
public:
    static constexpr int kMaxTabs = 20;

    ATabDialog() = default;
    ATabDialog(vorla::win::Window* parent, std::string_view name, int templateId);
    ~ATabDialog() override;

    int AddControl(int id, std::unique_ptr<vorla::win::Window> control, int kind) override;
    // Creates the tab control over the template's child and registers it (kind 23).
    void CreateTabControl(int controlId, int tabCount);
    void SetControlTab(int controlId, int tab);
    void AddTabAccelerators();
    void RemoveTabAccelerators();
    virtual void ArrangeTabs(int tab);

    void SetDefaultButton(int tab, int buttonId);
    int FirstTab() const { return firstTab_; }
    AScreenTabCtrl* TabControl() const { return tabControl_; }
    const std::vector<TabControlEntry>& TabTable() const { return tabTable_; }

    // ScreenTabOwner
    vorla::win::Window& OwnerWindow() override { return *this; }
    const std::string& OwnerSection() const override { return Name(); }
    void SwitchToScreen(int index) override { ArrangeTabs(index); }
    void AssignControlScreen(int controlId, int screen) override { SetControlTab(controlId, screen); }
    void AddScreenAccelerators() override { AddTabAccelerators(); }
    void RemoveScreenAccelerators() override { RemoveTabAccelerators(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

private:
    // A tab control that stretches with the dialog but has no room for its tabs' whole
    // titles widens the dialog by what they lack, as far as the work area allows; where
    // that is not enough the strip shortens the titles of the tabs not chosen.
    void FitTabTitles();

    int firstTab_ = 0;
    AScreenTabCtrl* tabControl_ = nullptr;  // owned by the control table
    std::array<int, kMaxTabs> defaultButtons_{};
    std::vector<TabControlEntry> tabTable_;
};

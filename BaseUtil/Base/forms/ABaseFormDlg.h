#pragma once
// Two small bases. `ABaseFormDlg` is a resizable modal dialog (template 1028) that hosts
// up to two form views in a two-row dialog splitter, so that a form that normally lives in
// a child frame can be shown as a dialog: a concrete dialog creates its views in the panes
// (CreateHostedView) in its OnInitDialog after the base's, calls SetHostView and
// RecalcLayout, and starts the two timers (kMirrorTimer at 100 ms, kFocusTimer at 1000 ms). `CustomControl` is the base of the controls that
// are a window class of their own ("Custom") rather than a standard control.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ADlgSplitter.h"
#include "forms/WindowPlacement.h"
#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"

inline constexpr int kFormDialogTemplate = 1028;
inline constexpr int kFirstPaneId = 0xE900;
inline constexpr unsigned kMirrorTimer = 2;
inline constexpr unsigned kFocusTimer = 1;

class ABaseFormView;

class ABaseFormDlg : public vorla::win::Dialog, public PlacementDefaults {
public:
    ABaseFormDlg();
    ABaseFormDlg(vorla::win::Window* parent, std::string_view name);
    ~ABaseFormDlg() override;

    // Creates the view's window in the pane of the row (0 or 1) and runs its initial update.
    bool CreateHostedView(ABaseFormView& view, int row);
    // Records the hosted views and puts them in hosted mode.
    void SetHostView(ABaseFormView* first, ABaseFormView* second);
    void RecalcLayout();
    virtual void OnHostNotify(int first, int second, std::string_view text, std::intptr_t third,
                              std::intptr_t fourth);
    int SwitchPaneFocus();
    int FocusPaneByDigit(unsigned keyCode);

    ADlgSplitter& DialogSplitter() { return splitter_; }
    ABaseFormView* FirstView() const { return first_; }
    ABaseFormView* SecondView() const { return second_; }
    void SetFirstPaneOnly(bool on) { firstPaneOnly_ = on; }
    const std::string& Name() const { return name_; }
    bool OpensAtTwoThirds() const override { return true; }
    // The items the dialog added to its system menu.
    const std::vector<SystemMenuItem>& SystemMenu() const { return systemMenu_; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnClose(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSysCommand(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    void FocusView(ABaseFormView* view);

    ADlgSplitter splitter_;
    bool firstPaneOnly_ = false;
    ABaseFormView* first_ = nullptr;
    ABaseFormView* second_ = nullptr;
    std::string name_;
    std::vector<SystemMenuItem> systemMenu_;
};

// A dialog hosting one form that normally lives on a page: the dialog opens at least as
// large as the form's template, the form fills it, and the form's Cancel closes it after
// the form's close check. The concrete dialog hands the form its inputs in Prepare,
// before the form's first refresh.
class FormHostDialog : public ABaseFormDlg {
public:
    FormHostDialog(vorla::win::Window* parent, std::string_view section, ABaseFormView& form, int formTemplate);

protected:
    bool OnInitDialog() override;
    virtual void Prepare() {}

private:
    ABaseFormView& form_;
    int formTemplate_;
};

// The fields of a window class as the platform registers it.
struct WindowClassRecord {
    unsigned style = 0;
    int classExtra = 0;
    int windowExtra = 0;
    int background = 0;  // a system colour index plus one
    bool standardIcon = false;
    bool arrowCursor = false;
    bool defaultProcedure = false;
    std::string className;
};

class CustomControl : public vorla::win::Window {
public:
    static constexpr unsigned kClassStyle = 16394;  // global class, double clicks, horizontal redraw

    CustomControl(vorla::win::Window* parent, int controlId);
    CustomControl(vorla::win::Window* parent, int controlId, std::string_view caption1252, int x, int y, int width,
                  int height);
    ~CustomControl() override;

    virtual std::string GetWindowClassName() const { return "Custom"; }
    virtual void FillWindowClass(WindowClassRecord& record) const;
    int ControlId() const { return controlId_; }

private:
    int controlId_;
};

// Registers the window class "Custom" once per process (the application does it at
// start-up; controls and templates that need it make sure of it too).
bool RegisterCustomWindowClass();

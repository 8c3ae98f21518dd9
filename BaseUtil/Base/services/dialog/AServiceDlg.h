#pragma once
// The modeless dialog in which staff fill in one batch service of the server. Its template
// holds only the button column; the rows come from the service definition file, read
// whole (ServiceDefinition.h) before any window is made, so a definition that fails
// leaves nothing half-built. The dialog owns every label and control it makes; the frame
// owns the dialog and deletes it on message 0x532.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/dialog/AScrollDialog.h"
#include "services/dialog/ServiceDefinition.h"

class AStatic;
class BubbleMsg;
class VorlaEdit;
namespace vorla::win {
class ComboBox;
}
namespace vorla::requests {
struct RequestResult;
}

inline constexpr int kServiceDialogTemplate = 3039;
inline constexpr int kServiceViewHistory = 6575;
inline constexpr int kServiceAddToHistory = 6558;
inline constexpr int kServiceOnLine = 6559;
inline constexpr int kServicePrintAdm = 6894;
inline constexpr int kServiceSeparator = 98;
inline constexpr int kServiceLibraryCombo = 8001;
// Sent to the parent when the dialog closes: the parent deletes it.
inline constexpr unsigned kServiceDialogClosed = 0x532;

// What a code picker asks of its pick list: the kind (1 budget, 2 vendor, 3 borrower,
// 4 supplier, 5 shelf report, 6 staff, 7 partner), the library, where the list opens (the
// button's top and its trailing edge, in screen pixels), the starting code (budget and
// shelf report only) and, for vendors and suppliers, the vendor type (2 or 3). The runner
// returns 1 with the chosen code in `code`; anything else leaves the edit as it was.
struct ServicePickRequest {
    int pickerKind = 0;
    std::string library;
    int x = 0;
    int y = 0;
    std::string code;
    int vendorType = 0;
};
using ServicePickRunner = std::function<int(vorla::win::Window* parent, ServicePickRequest& request)>;
// Replaces the pick lists (tests); an empty runner restores the shared pick lists.
void SetServicePickRunner(ServicePickRunner runner);
// The shared pick lists, as the pickers open them by default.
int RunServicePickList(vorla::win::Window* parent, ServicePickRequest& request);

class AServiceDlg : public AScrollDialog {
  public:
    AServiceDlg(vorla::win::Window* parent, const std::string& libraryCode, const std::string& adminLibrary,
                const std::string& definitionPath, const std::string& helpPath,
                const std::string& serverDefinitionName, const std::string& serverHelpName, int historyOff);
    ~AServiceDlg() override;

    const ServiceDefinition& Definition() const { return definition_; }
    int CtlHeight() const { return ctlHeight_; }
    int StaticWidth() const { return staticWidth_; }
    const vorla::win::Rect& FullRect() const { return fullRect_; }
    // The reading context (user name, clock, languages) for the next initialisation.
    ServiceReadContext& ReadContext() { return context_; }

    // Reads every control into its entry and puts the entries in argument order; false
    // (entries unchanged) when an argument-bearing entry that is not hidden has no window.
    bool CollectValues();
    // The value list (for the history) and the parameter list (for the server) of the
    // collected entries.
    void BuildLists(std::vector<std::string>& values, std::vector<std::string>& parameters) const;
    // Puts a list of texts, one per argument position, into the controls.
    void ApplyValues(const std::vector<std::string>& values);
    // Restores a stored parameter string (values joined by commas) into the controls.
    void ApplyParameterString(const std::string& text);

    // Sends the collected values through C0172; true when the server took the job (the
    // dialog then closes), false when it stays open (a field error, a refusal, no reply).
    bool SubmitService();
    // The run-time option text: print target, comma, language, comma, administrative library.
    std::string RunTimeOptionText() const;
    // Appends the submission to the library's services history; false without a parent.
    bool AddToServicesHistory(const std::vector<std::string>& values);
    // Points at the field the reply names (101 run time, 102 hour, 103 print id, 104
    // language, else an argument number): focus, scrolled into view, the error in the bubble.
    void ShowFieldError(const vorla::requests::RequestResult& result);
    // Scrolls the rows until `window` is inside the visible height (15 pixels' margin).
    void ScrollIntoView(vorla::win::Window& window);
    void ShowBubbleAt(const std::string& text, vorla::win::Window& window);
    void HideBubble();
    BubbleMsg* Bubble() const { return bubble_.get(); }
    int AddToHistoryFlag() const { return addToHistory_; }
    int OnLineFlag() const { return onLine_; }

    // Builds the run-time option block below the rows: when to run, the hour, the
    // library, the print target and the form language. False when a window cannot be made.
    bool CreateRunTimeOptions();
    // The run-time block's windows: a label with the next label id, a plain edit with the
    // next control id (digits only when asked), a drop-down list with the given id; 1, or
    // 0 when the window cannot be made.
    int CreateLabel(AStatic& label, const std::string& text);
    int CreatePlainEdit(VorlaEdit& edit, bool digitsOnly);
    int CreateDropDownList(vorla::win::ComboBox& combo, int id);
    // A row's label, owned by the dialog; 0 when the window cannot be made.
    int AddRowLabel(ServiceControlRow& row, const std::string& text);
    vorla::win::Window* RunTimeCombo() const { return runTimeCombo_; }
    vorla::win::Window* AtEdit() const { return atEdit_; }
    vorla::win::Window* LibraryCombo() const { return libraryCombo_; }
    vorla::win::Window* PrintIdCombo() const { return printIdCombo_; }
    vorla::win::Window* LanguageCombo() const { return languageCombo_; }

    // The code pickers' buttons (one handler per kind, each with the pressed button's id).
    void PickBudgetCode(int buttonId) { RunPicker(1, buttonId); }
    void PickVendorCode(int buttonId) { RunPicker(2, buttonId); }
    void PickBorrowerCode(int buttonId) { RunPicker(3, buttonId); }
    void PickSupplierCode(int buttonId) { RunPicker(4, buttonId); }
    void PickShelfReportNo(int buttonId) { RunPicker(5, buttonId); }
    void PickStaffCode(int buttonId) { RunPicker(6, buttonId); }
    // Any picker whose button has the id.
    void PickPartnerCode(int buttonId) { RunPicker(0, buttonId); }
    // The library the borrower list opens for: the dialog's, or the first library code
    // C0861 gives when the library lends through interlibrary loan.
    std::string BorrowerLibrary();

    // A combo with an affected field changed: the affected combo's list follows its code.
    void ReloadAffectedField(int id);
    // The library changed: the title and every code list follow it.
    void RefreshForLibrary();

    void LayoutControls(bool resize);
    void PlaceButtons();
    // Places the run-time option block at the layout cursor; the height it added (0 when
    // one of its windows or the bubble is missing).
    int PlaceRunTimeOptions();

    // Opens the service's help page in a frame beside the dialog.
    void ShowHelpTopic() override;
    // Restores a maximised window and moves it, keeping size and top, to the work area's left.
    void MoveToWorkAreaLeft();
    vorla::win::Window* HelpFrame() const { return helpFrame_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    // Escape over a shown bubble only hides it.
    bool PreTranslateMessage(vorla::win::Message& message) override;
    void OnOK() override;
    void OnCancel() override;

  private:
    int ReadDefinition();
    bool CreateRowWindows();
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnVScrollMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMoveMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnClose(vorla::win::WParam, vorla::win::LParam);
    void Close();
    void OnViewHistory();
    void OnAddToHistoryClicked();
    void OnOnLineClicked();
    // A library chosen in the library combo: the title and the run-time lists follow it.
    void OnLibrarySelected();
    void RunPicker(int pickerKind, int buttonId);
    // The window of the first entry with argument number `number` (null when none).
    vorla::win::Window* ArgumentWindow(int number) const;
    // The argument number behind each parameter position of the collected entries.
    std::vector<int> ParameterArguments() const;

    std::string definitionPath_;
    std::string helpPath_;
    std::string serverDefinitionName_;
    std::string serverHelpName_;
    int addToHistory_ = 1;
    int onLine_ = 0;
    int ctlHeight_ = 25;
    int staticWidth_ = 110;
    int nextY_ = 0;
    vorla::win::Rect fullRect_{};
    ServiceReadContext context_;
    ServiceDefinition definition_;
    // Every label and control the dialog made; picker buttons belong to their edits.
    std::vector<std::unique_ptr<vorla::win::Window>> owned_;
    std::vector<vorla::win::Window*> buttons_;  // attached buttons by plan index (or null)
    bool closed_ = false;
    std::unique_ptr<vorla::win::Window> helpFrame_;
    std::unique_ptr<BubbleMsg> bubble_;
    // The run-time option windows (none until the block is built).
    vorla::win::Window* runTimeCombo_ = nullptr;
    vorla::win::Window* atEdit_ = nullptr;
    vorla::win::Window* printIdCombo_ = nullptr;
    vorla::win::Window* languageCombo_ = nullptr;
    vorla::win::Window* libraryCombo_ = nullptr;
    vorla::win::Window* runTimeSeparator_ = nullptr;
    vorla::win::Window* runTimeLabel_ = nullptr;
    vorla::win::Window* atLabel_ = nullptr;
    vorla::win::Window* clockLabel_ = nullptr;
    vorla::win::Window* libraryLabel_ = nullptr;
    vorla::win::Window* printIdLabel_ = nullptr;
    vorla::win::Window* languageLabel_ = nullptr;
};

// Opens a service dialog for the frame (modeless); none when its window could not be
// made or its initialisation failed. The entry point of every opener.
class AMDIMainFrame;
std::unique_ptr<vorla::win::Window> OpenServiceDialogWindow(AMDIMainFrame& frame, const std::string& library,
                                                            const std::string& adminLibrary,
                                                            const std::string& definitionPath,
                                                            const std::string& helpPath,
                                                            const std::string& remoteDefinition,
                                                            const std::string& remoteHelp, int flag);
// Installs the service dialog behind the shell's service-dialog seam.
void RegisterServiceDialog();

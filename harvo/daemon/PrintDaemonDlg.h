#pragma once
// The print daemon's dialog: the list of libraries it serves and, on timer 1, the
// poll cycle. A cycle marks itself with Busy.txt, brings each library's print
// templates up to date, then for every library and target lists the waiting print
// files (C1205), downloads each, confirms it (C1204) and prints it through the print
// manager, and arms the timer again with SleepTime.
//
// The cycle lets waiting messages through (between files and during every server
// call), so commands from other programs arrive in the middle of it. It therefore
// walks its own copy of the lists (a reload serves from the next cycle) and a close
// request only marks the cycle to wind down: the waiting call is cancelled, the
// cycle closes the log, destroys the print browser, deletes Busy.txt and then asks
// the owner to close. User-interface thread only.
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "forms/ABaseDialog.h"

class AListBox;
class PrintDaemonSettings;

namespace vorla::harvo {

class PrintDaemonDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 2000;
    static constexpr int kLibraryList = 400;
    static constexpr unsigned kPollTimer = 1;
    static constexpr int kReload = 31;
    static constexpr int kExit = 32;

    explicit PrintDaemonDlg(vorla::win::Window* parent);
    ~PrintDaemonDlg() override;

    // 31 reload, 32 close: 1; any other code -3. The text is not used.
    int OnDaemonCommand(int code, const std::string& text);
    // Asks the program to end: at once when no cycle runs, else when the cycle has
    // wound down (the owner's close is then called from the cycle's end).
    void RequestClose();
    // What ends the program (the frame destroys itself); called once.
    void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    int RunPollRound();
    void FillLibraryList();
    // 1 when the package list was read, else 0.
    int RefreshPrintTemplates(const std::string& library);
    void FetchTargetPrintFiles(const std::string& library, const std::string& target, std::ostream* log);

    bool InCycle() const { return inCycle_; }
    int CycleNumber() const { return cycle_; }
    bool Logging() const { return logging_; }
    const PrintDaemonSettings& Settings() const { return *settings_; }
    // Milliseconds the timer was last armed with (0 before the first cycle ended).
    unsigned LastWait() const { return lastWait_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}      // Enter does not close the daemon
    void OnCancel() override {}  // nor does Escape

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    AListBox* List();
    void ReadLogFlag();

    std::unique_ptr<PrintDaemonSettings> settings_;
    bool logging_ = true;
    int cycle_ = 0;
    bool inCycle_ = false;
    bool closeRequested_ = false;
    bool closed_ = false;
    unsigned lastWait_ = 0;
    // Servers that failed at the transport level in the running cycle.
    std::set<std::string> failedServers_;
    std::function<void()> closeHandler_;
};

// Registers the daemon's dialog template (once).
void RegisterPrintDaemonTemplates();

}  // namespace vorla::harvo

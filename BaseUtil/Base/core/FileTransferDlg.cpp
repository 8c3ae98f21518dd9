/*
 * Puts a window around the transfer steps: control and timer messages go into `steps_`, and the
 * steps act on the window through the FileTransferView overrides. Opening the dialog fills in
 * texts, builds the progress bar and starts the steps, whose timer message then runs the transfer
 * inside its own handler. Because that handler blocks the modal loop, repainting and Cancel depend
 * on PumpMessages being called from within it. The error reporter is the one setting shared by all
 * these dialogs.
 */
#include "core/FileTransferDlg.h"

#include "platform/win/SelfEndingDialogs.h"

#include "FileTransferTemplates.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Template.h"

namespace vorla {
namespace {

// Empty by default; ReportStatus then falls back to ShowRequestError.
TransferErrorReporter g_errorReporter;

// The texts of the dialog's labels and buttons in window.dat, under the
// dialog's name or else the global entries; the template's texts stay where
// the tables have none.
struct ControlText {
    int id;
    const char* word;
    const char* key;
};
// Word and key join into the lookup suffix: 6341 is looked up as "Ftp.Static.Source", then as
// "global.Static.Source".
constexpr ControlText kControlTexts[] = {
    {6341, "Static", "Source"},   {6342, "Static", "Target"},    {6343, "Static", "TransferType"},
    {6344, "Static", "FileSize"}, {6345, "Static", "BytesDone"}, {win::cmd::Cancel, "Btn", "Cancel"},
    {9, "Btn", "Help"},
};

// `text` changes only when the entry is found, so a failed first lookup can be followed by a
// second one into the same string.
bool FindWindowText(TextTable& table, const std::string& id, std::string& text) {
    int status = 0;
    const std::string& found = table.GetCheckedText(id, "window.dat", "", &status);
    if (status != kTextFound)
        return false;
    text = found;
    return true;
}

// Without a table the template's texts stay. The title, unlike the controls, has no global
// fallback.
void ApplyWindowTexts(win::Dialog& dialog) {
    TextTable* table = GetTextTable();
    if (!table)
        return;
    const std::string name = kFileTransferDialogName;
    std::string text;
    if (FindWindowText(*table, name + ".Title", text))
        dialog.SetText(text);
    for (const auto& c : kControlTexts) {
        win::Window* control = dialog.Item(c.id);
        std::string suffix = std::string(c.word) + "." + c.key;
        if (control && (FindWindowText(*table, name + "." + suffix, text) ||
                        FindWindowText(*table, "global." + suffix, text))) {
            control->SetText(text);
        }
    }
}

// Runs while the base class's constructor argument is evaluated, so the template is registered
// before the dialog is built on its id. The Find check keeps later dialogs from adding the source
// again.
int EnsureTemplate() {
    if (!win::Templates().Find(kFileTransferDialogId)) {
        win::Templates().AddSource("FileTransferDlg", templates::FileTransferTemplates());
    }
    return kFileTransferDialogId;
}

// `secondKind` keeps its default of false, so file-service downloads from here are requested with
// "FTP", not "FTX".
int RunDialog(win::Window* parent, const std::string& server, const std::string& localPath,
              const std::string& remotePath, bool binary, int direction, int requestKind) {
    FileTransferDlg dialog(parent, FileTransferJob{.localPath = localPath,
                                                   .remotePath = remotePath,
                                                   .server = server,
                                                   .binary = binary,
                                                   .requestKind = requestKind,
                                                   .direction = direction});
    return dialog.DoModal();
}

}  // namespace

// `steps_` receives this object as its view while `progress_`, declared after it, is not yet
// constructed; the steps must not call the view before Start.
FileTransferDlg::FileTransferDlg(win::Window* parent, FileTransferJob job)
    : win::Dialog(EnsureTemplate(), parent), steps_(*this, std::move(job)) {
    // It runs the transfer from its timer and closes itself when done.
    win::SetEndsItself(*this, true);
}

FileTransferDlg::~FileTransferDlg() {
    win::SetEndsItself(*this, false);
}

const win::MessageMap& FileTransferDlg::ClassMessageMap() {
    static const win::MessageMap map{&win::Dialog::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Timer, &FileTransferDlg::OnTimerMessage),
                                     }};
    return map;
}

// Start comes last because the view's progress calls do nothing while `progress_` is null.
bool FileTransferDlg::OnInitDialog() {
    win::Dialog::OnInitDialog();
    ApplyWindowTexts(*this);
    if (win::Window* placeholder = Item(kIdProgressPlaceholder)) {
        progress_ = std::make_unique<win::ProgressBar>();
        if (progress_->Create("progress", "", win::style::Child | win::style::Visible,
                              placeholder->WindowRect(), this, 0)) {
            progress_->SetRange(0, 100);
        } else {
            // A bar that could not be created is dropped, and the transfer runs without one.
            progress_.reset();
        }
    }
    steps_.Start();
    return true;
}

// Replaces the base handling, so the window stays open until the running transfer sees the abort
// flag, which it checks between pieces and between 100 ms waits.
void FileTransferDlg::OnCancel() {
    steps_.OnCancel();
}

win::LResult FileTransferDlg::OnTimerMessage(win::WParam id, win::LParam) {
    steps_.OnTimer(static_cast<unsigned>(id));
    return 0;
}

void FileTransferDlg::SetItemText(int id, const std::string& text) {
    // The qualified name is needed: an unqualified call would pick this override and recurse
    // without end.
    win::Dialog::SetItemText(id, text);
}

void FileTransferDlg::ShowProgressBar(bool visible) {
    if (progress_)
        progress_->Show(visible);
}

void FileTransferDlg::SetProgress(int percent) {
    if (progress_)
        progress_->SetPos(percent);
}

void FileTransferDlg::DisableCancel() {
    if (win::Window* cancel = Item(win::cmd::Cancel))
        cancel->Enable(false);
}

void FileTransferDlg::StartTimer(unsigned id, unsigned milliseconds) {
    SetTimer(id, milliseconds);
}

void FileTransferDlg::StopTimer(unsigned id) {
    KillTimer(id);
}

// Cancel clicks are dispatched here, nested inside OnTimerMessage.
void FileTransferDlg::PumpMessages() {
    win::PumpWaitingMessages();
}

void FileTransferDlg::ReportStatus(int status) {
    requests::RequestResult result;
    result.status = status;
    if (g_errorReporter) {
        g_errorReporter(this, result);
        return;
    }
    ShowRequestError(this, result, true);
}

// Replaces the reporter for every later failure; an empty one restores the default error box.
void SetTransferErrorReporter(TransferErrorReporter reporter) {
    g_errorReporter = std::move(reporter);
}

int RunFileTransferDialog(win::Window* parent, const std::string& server, const std::string& localPath,
                          const std::string& remotePath, bool binary, int direction) {
    return RunDialog(parent, server, localPath, remotePath, binary, direction, kFileServiceRequest);
}

int RunPlainDownloadDialog(win::Window* parent, const std::string& server, const std::string& localPath,
                           const std::string& remotePath, bool binary) {
    // The direction is fixed because BuildTransferRequest tests it before the request kind: an
    // upload would be sent as "FTZ " whatever the kind.
    return RunDialog(parent, server, localPath, remotePath, binary, kTransferDownload, kPlainDownloadRequest);
}

}  // namespace vorla

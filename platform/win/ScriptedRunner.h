#pragma once
// A modal runner for tests: each message box, dialog and file chooser takes the next
// scripted answer of its kind. What nobody scripted is answered safely (message boxes
// with their first button, dialogs cancelled, choosers cancelled) and recorded as
// unexpected, so a test can fail on it.
//     ScopedModalScript script;
//     script->AnswerMessageBox(cmd::No);
//     script->OnDialog([](Dialog& d) { testing::TypeText("abc"); testing::PressKey(vk::Return); });
// User-interface thread only.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/ModalRunner.h"

namespace vorla::win {

class ScriptedModalRunner : public ModalRunner {
public:
    ScriptedModalRunner& AnswerMessageBox(int result);
    // The action runs inside the modal run, with the dialog shown and initialised; it is
    // expected to end the dialog (press OK, Escape ...).
    ScriptedModalRunner& OnDialog(std::function<void(Dialog&)> action);
    ScriptedModalRunner& AnswerFileChooser(std::optional<std::string> path);
    ScriptedModalRunner& AnswerPopupMenu(int command);
    // None: the user cancels the colour dialog.
    ScriptedModalRunner& AnswerColorChooser(std::optional<std::uint32_t> color);
    const std::vector<ColorChooserRequest>& ColorChoosers() const { return colorRequests_; }
    // None: the user cancels the print dialog.
    ScriptedModalRunner& AnswerPrintDialog(std::optional<PrintDialogAnswer> answer);
    const std::vector<PrintDialogRequest>& PrintDialogs() const { return printRequests_; }

    const std::vector<MessageBoxRequest>& MessageBoxes() const { return boxes_; }
    const std::vector<FileChooserRequest>& FileChoosers() const { return choosers_; }
    const std::vector<std::string>& Unexpected() const { return unexpected_; }
    int DialogsRun() const { return dialogsRun_; }
    // True when every scripted answer was used.
    bool AllUsed() const { return boxAnswers_.empty() && dialogActions_.empty() && chooserAnswers_.empty() && menuAnswers_.empty() && colorAnswers_.empty() && printAnswers_.empty(); }

    int RunMessageBox(const MessageBoxRequest& request) override;
    void RunDialog(Dialog& dialog) override;
    std::optional<std::string> RunFileChooser(const FileChooserRequest& request) override;
    int RunPopupMenu(const Menu& menu, WindowHandle owner, Point screen) override;
    std::optional<std::uint32_t> RunColorChooser(const ColorChooserRequest& request) override;
    std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& request) override;

private:
    std::deque<std::optional<PrintDialogAnswer>> printAnswers_;
    std::vector<PrintDialogRequest> printRequests_;
    std::deque<std::optional<std::uint32_t>> colorAnswers_;
    std::vector<ColorChooserRequest> colorRequests_;
    std::deque<int> boxAnswers_;
    std::deque<std::function<void(Dialog&)>> dialogActions_;
    std::deque<std::optional<std::string>> chooserAnswers_;
    std::deque<int> menuAnswers_;
    std::vector<MessageBoxRequest> boxes_;
    std::vector<FileChooserRequest> choosers_;
    std::vector<std::string> unexpected_;
    int dialogsRun_ = 0;
};

// Installs a scripted runner for the life of the object and restores the previous one.
class ScopedModalScript {
public:
    ScopedModalScript();
    ~ScopedModalScript();
    ScopedModalScript(const ScopedModalScript&) = delete;
    ScopedModalScript& operator=(const ScopedModalScript&) = delete;
    ScriptedModalRunner* operator->() { return runner_; }
    ScriptedModalRunner& operator*() { return *runner_; }

private:
    ScriptedModalRunner* runner_;
    std::unique_ptr<ModalRunner> previous_;
};

}  // namespace vorla::win

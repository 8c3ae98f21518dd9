#pragma once
// Two small modal dialogs of the shell: the text input dialog (the start-up's profile
// prompt) and the temporary password dialog, which asks for a staff user name and
// password for one operation.
// User-interface thread only.
#include <cstddef>
#include <string>

#include "forms/ABaseDialog.h"
#include "platform/win/Dialog.h"

class TextInputDialog : public vorla::win::Dialog {
  public:
    static constexpr int kTemplate = 1018;
    static constexpr int kEditId = 6099;
    static constexpr int kPromptId = 6100;
    static constexpr std::size_t kMaxInitialBytes = 120;

    // `text` (UTF-8) is shown for editing and, on OK, replaced by what the user typed,
    // cut to `maxLength` bytes on a whole character. Cancel leaves it unchanged.
    TextInputDialog(vorla::win::Window* parent, std::string caption, std::string prompt, std::string& text,
                    std::size_t maxLength);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string caption_;
    std::string prompt_;
    std::string& text_;
    std::size_t maxLength_;
};

class TmpPasswordDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1015;
    static constexpr int kUserId = 6066;
    static constexpr int kPasswordId = 6020;
    static constexpr int kSaveId = 6058;
    static constexpr int kMaxChars = 10;
    static constexpr std::size_t kMaxBytes = 20;

    TmpPasswordDialog(vorla::win::Window* owner, std::string& user, std::string& password);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    void WipePassword();

    std::string& user_;
    std::string& password_;
};

// Makes TextInputDialog the start-up's profile prompt.
void RegisterProfilePrompt();

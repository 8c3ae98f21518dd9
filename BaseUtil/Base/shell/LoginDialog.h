#pragma once
// The login dialog, the progress window of login and password checks, and the password
// change dialog. A login is checked once per distinct server of the library table and
// becomes the session's login only when a server accepts it; a password change is sent
// to every server. Typed passwords live only in the edits and in local copies that are
// wiped after use; they are never logged or shown. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

// One server to ask, shown by the name of its first library.
struct LoginLibrary {
    std::string name;
    std::string code;
};
// One entry per distinct server of the router's library table, in table order.
std::vector<LoginLibrary> LoginLibraries();

// Overwrites a text that held a secret before it is released.
void WipeSecret(std::string& text);

// The modeless list of the libraries being asked; Enter cancels the waiting request.
class PasswordCheckDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1005;
    PasswordCheckDialog(vorla::win::Window* parent, std::vector<std::string> names);
    ~PasswordCheckDialog() override;
    void SelectLine(int index);
    void SetLine(int index, const std::string& text);
    std::string Line(int index) const;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}

  private:
    std::vector<std::string> names_;
    bool waitCursor_ = false;
};

class LoginDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1015;
    LoginDialog(vorla::win::Window* parent, int& mustChange);
    ~LoginDialog() override;
    const std::vector<LoginLibrary>& Libraries() const { return libraries_; }
    // The progress lines of the last check (kept for a look after the check).
    const std::vector<std::string>& ProgressLines() const { return progressLines_; }

    virtual void CheckLogin();
    virtual void CheckKerberosLogin();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void UpdateOk();
    void ClearPassword();

    int& mustChange_;
    // The login the dialog found, and whether it was stored: Cancel leaves the program
    // logged in as it was, even after a refused try cleared the login.
    std::string userBefore_, passwordBefore_;
    bool storedBefore_ = false;
    std::vector<LoginLibrary> libraries_;
    std::vector<std::string> progressLines_;
};

class ChangePasswordDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1004;
    ChangePasswordDialog(vorla::win::Window* parent, int mustChange);
    const std::vector<std::string>& ProgressLines() const { return progressLines_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void UpdateOk();
    void ClearFields();

    int mustChange_;
    std::vector<LoginLibrary> libraries_;
    std::vector<std::string> progressLines_;
};

// 1 for OK, 2 for Cancel; a login the server wants changed goes on to the forced change.
int RunLoginDialog(vorla::win::Window* parent);
// `mustChange` 1: the server demands a new password, and Cancel leaves no login.
int RunChangePasswordDialog(vorla::win::Window* parent, int mustChange);

// Templates of every session dialog, registered once.
void EnsureSessionTemplates();
// Shared helpers of the session dialogs.
std::string TrimTrailing(std::string text);
std::string DialogText(const vorla::win::Dialog& dialog, int id, std::size_t limit);
void SetOkEnabled(vorla::win::Dialog& dialog, bool enabled);
bool IsOkUsable(const vorla::win::Dialog& dialog);

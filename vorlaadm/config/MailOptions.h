#pragma once
// How the clients send mail: the server and port, the login method with its user name and
// password, and the connection's security. OK checks every value, then writes [Mail] of the
// profile's vorlacom.ini in one rewrite, the login scrambled into a private EMailPwd.dat,
// and gives them to this process's mailer. User-interface thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

inline constexpr int kMailOptionsTemplate = 1003;

class MailOptionsDlg : public ABaseDialog {
  public:
    static constexpr int kServer = 6041;
    static constexpr int kPort = 6018;
    static constexpr int kMethod = 6028;
    static constexpr int kUser = 6023;
    static constexpr int kPassword = 6017;
    static constexpr int kPlain = 6119;
    static constexpr int kTls = 6120;
    static constexpr int kSsl = 6121;

    explicit MailOptionsDlg(vorla::win::Window* parent);
    ~MailOptionsDlg() override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnAuthTypeChange();
    void OnServerChange();
    void Wipe();
    std::string method_;
    std::string user_;
    std::string password_;
};

// Runs the dialog; 1 when it closed with OK.
int RunMailOptions(vorla::win::Window* parent);

// A host name the mailer can use: not empty, no ":", blank or control character, at most
// 100 characters; and a port of 1 to 65535 or empty (25).
bool IsUsableMailServer(std::string_view server);
bool IsUsableMailPort(std::string_view port);

// The ini file's bytes with the keys of one section set (added when missing), every other
// line kept as it was.
std::string SetIniKeys(std::string_view bytes, std::string_view section,
                       const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace vorla::admin

#pragma once
// The version utility: closes the running clients, installs the files the
// version check downloaded (merging configuration files and language tables
// into the site's copies), removes the list and starts the clients again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::install {

struct CobrinArguments {
    std::string listPath;
    bool mergeEnabled = true;
};

// The one argument the clients pass: the list path, ">>>" and a flag. Only
// the flag "O" turns merging off. Without ">>>" (or with it at the start) the
// whole argument is the path.
CobrinArguments ParseCobrinArgument(std::string_view argument);

// How running clients are found, asked to end and started. The real one talks
// over the per-user program channel; tests record.
class ClientControl {
  public:
    virtual ~ClientControl() = default;
    virtual bool IsRunning(const std::string& windowClass) = 0;
    virtual void RequestExit(const std::string& windowClass) = 0;
    // Waits at most `ms` for the program of the class to be gone; true when gone.
    virtual bool WaitGone(const std::string& windowClass, int ms) = 0;
    virtual bool Start(const std::string& executable) = 0;
    virtual void Pause(int ms) = 0;
};

// The client programs in the order they are found and closed.
struct ClientProgram {
    std::string classPrefix;  // "Circulation"
    std::string programDir;   // "pelvo"
    std::string executable;   // "pelvo"
};
const std::vector<ClientProgram>& ClientPrograms();
// The window classes of one program, newest first ("Circulation740.22.0" ...).
std::vector<std::string> ClientWindowClasses(const ClientProgram& program);

inline constexpr int kClientGoneWaitMs = 30000;
inline constexpr int kApplyDelayMs = 2000;
inline constexpr int kRestartPauseMs = 5000;

class VersionUtility {
  public:
    // `root` is the installation root (a real path), taken from where the
    // utility itself is installed.
    VersionUtility(std::string root, CobrinArguments arguments, ClientControl& clients);

    // Every step in order; the text for the closing message (empty when all went well).
    // Clients already closed (by the window, before it could not be shown) are not
    // looked for again: they are gone, and are started again all the same.
    std::string Run();

    void CollectRunningClients();
    void CloseRunningClients();
    // False when the list cannot be read.
    bool ApplyFileList();
    void RestartClients();
    std::string FinalMessage(bool listRead) const;

    const std::vector<std::string>& RestartList() const { return restart_; }
    const std::vector<std::string>& Refused() const { return refused_; }
    const std::vector<std::string>& StillRunning() const { return stillRunning_; }

    // How a file is put in place: whole, then renamed over the target. Tests
    // replace it to make a write fail.
    using ReplaceFunction = std::function<bool(const std::string& path, std::string_view bytes)>;
    void SetReplaceFunction(ReplaceFunction replace) { replace_ = std::move(replace); }

  private:
    void ApplyLine(const std::string& line);
    bool InstallCopy(const std::string& source, const std::string& target, const std::string& line);
    int MergeConfigFile(const std::string& source, const std::string& target);

    std::string root_;
    CobrinArguments arguments_;
    ClientControl& clients_;
    ReplaceFunction replace_;
    std::vector<std::string> restart_;
    bool clientsClosed_ = false;
    std::vector<std::string> closedClasses_;
    std::vector<std::string> refused_;
    std::vector<std::string> failed_;
    std::vector<std::string> stillRunning_;
};

// The real client control over the program channel and process start.
std::unique_ptr<ClientControl> MakeChannelClientControl();

}  // namespace vorla::install

/*
 * Runs a private Kerberos realm for a test, with its database, keytab, configuration and logs in
 * one temporary directory. Start points this process's Kerberos variables at that directory,
 * writes the configuration, has the command-line tools create the realm, and launches krb5kdc as a
 * child. The children inherit the variables through fork, so these must be set before the first
 * tool runs. The client configuration is written twice, because the port is known only once the
 * KDC listens. State holds everything shared between the steps, and the destructor uses it to stop
 * the KDC and put the environment back.
 */
#include "support/KdcFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/OwnPorts.h"
#include "support/TempDir.h"

namespace vorla::test {

namespace {

// Full paths are needed here: execv does not search PATH.
constexpr const char* kKdc = "/usr/sbin/krb5kdc";
constexpr const char* kDbUtil = "/usr/sbin/kdb5_util";
constexpr const char* kAdmin = "/usr/sbin/kadmin.local";
constexpr const char* kRealm = "VORLA.TEST";

// Letters and digits only, so a secret can stand unquoted in a kadmin command and fill one line of
// an input file. The index is taken modulo the array size less one, which keeps the terminating
// NUL out.
std::string RandomSecret() {
    std::random_device device;
    static constexpr char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string secret;
    for (int i = 0; i < 20; ++i) secret.push_back(kChars[device() % (sizeof kChars - 1)]);
    return secret;
}

// True only when every byte was written; an empty text just creates or truncates the file and
// succeeds. The 0600 mode takes effect only when open creates the file.
bool WritePrivateFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // One write may take less than was asked: if 60 of 100 bytes go out, the next call starts at
    // offset 60 with 40 left.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == text.size();
}

// Starts `argv` with stdin from `stdinPath` (or /dev/null) and output to `logPath`.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& stdinPath, const std::string& logPath) {
    // The pointers refer to the strings in `argv`, which must stay alive until the fork; the
    // closing null is the end mark execv requires.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    // The parent leaves here with the child's id, or -1 when fork failed. A failed execv is not
    // visible yet: the child then ends with code 127.
    if (pid != 0)
        return pid;
    const int in = ::open(stdinPath.empty() ? "/dev/null" : stdinPath.c_str(), O_RDONLY);
    // Appending lets several runs share one log, as both set-up tools do with setup.log.
    const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in >= 0)
        ::dup2(in, 0);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    ::execv(args[0], args.data());
    ::_exit(127);
}

// Gives the exit code, or -1 when the child could not be started or waited for, or was ended by a
// signal. Zero is therefore the one result that means success.
int Run(const std::vector<std::string>& argv, const std::string& stdinPath, const std::string& logPath) {
    const pid_t pid = Spawn(argv, stdinPath, logPath);
    if (pid < 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

struct KdcFixture::State {
    TempDir dir;
    std::string realm = kRealm;
    std::string user = "staff1";
    std::string password = RandomSecret();
    std::string serviceHost;
    std::string keytab;
    std::string cache;
    int port = -1;
    pid_t kdc = -1;
    std::map<std::string, std::optional<std::string>> savedEnvironment;

    std::string Path(const char* name) const { return (dir.path() / name).string(); }

    // Only the first call for a name saves the old value, so setting a variable twice still
    // restores what was there before the fixture. An empty optional records that it was not set at
    // all.
    void SetEnvironment(const std::string& name, const std::string& value) {
        if (!savedEnvironment.count(name)) {
            const char* old = ::getenv(name.c_str());
            savedEnvironment[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    void RestoreEnvironment() {
        for (const auto& [name, value] : savedEnvironment) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        savedEnvironment.clear();
    }

    // Without this guard, kill with -1 would signal every process the user may signal, and with 0
    // the whole process group. Resetting `kdc` after the wait makes a second call do nothing.
    void StopKdc() {
        if (kdc <= 0)
            return;
        ::kill(kdc, SIGTERM);
        int status = 0;
        while (::waitpid(kdc, &status, 0) < 0 && errno == EINTR) {
        }
        kdc = -1;
    }

    // The KDC binds port 0 (a port the system picks) on UDP and TCP itself, so no
    // other process can hold or take its port in between.
    bool WriteServerConfig() {
        const std::string where = "127.0.0.1:0";
        std::ostringstream server;
        server << "[kdcdefaults]\n  kdc_listen = " << where << "\n  kdc_tcp_listen = " << where << "\n"
               << "[realms]\n  " << realm << " = {\n"
               << "    database_name = " << Path("principal") << "\n"
               << "    key_stash_file = " << Path("stash") << "\n"
               << "    acl_file = " << Path("kadm5.acl") << "\n"
               << "    kdc_listen = " << where << "\n    kdc_tcp_listen = " << where << "\n"
               << "    max_life = 24h\n"
               // No PAC: the authenticator block of the protocol has room for a plain ticket only.
               << "    disable_pac = true\n"
               << "  }\n"
               << "[logging]\n  kdc = FILE:" << Path("kdc.log") << "\n";
        return WritePrivateFile(Path("kdc.conf"), server.str()) && WritePrivateFile(Path("kadm5.acl"), "");
    }

    // The clients go to the TCP port the KDC bound (the UDP one differs).
    bool WriteClientConfig() {
        const std::string where = "127.0.0.1:" + std::to_string(port);
        std::ostringstream client;
        client << "[libdefaults]\n"
               << "  default_realm = " << realm << "\n"
               << "  dns_lookup_kdc = false\n  dns_lookup_realm = false\n"
               << "  rdns = false\n  dns_canonicalize_hostname = false\n"
               << "  udp_preference_limit = 1\n"
               << "[realms]\n  " << realm << " = {\n    kdc = " << where << "\n  }\n";
        return WritePrivateFile(Path("krb5.conf"), client.str());
    }

    bool MakeRealm(std::string& whyNot) {
        const std::string log = Path("setup.log");
        const std::string master = RandomSecret();
        // The master password is there twice because kdb5_util asks for it and then for a
        // confirmation. The -s option stashes the key, so krb5kdc can start without asking.
        if (!WritePrivateFile(Path("master.in"), master + "\n" + master + "\n")) {
            whyNot = "cannot write into the temporary directory";
            return false;
        }
        if (Run({kDbUtil, "-r", realm, "create", "-s"}, Path("master.in"), log) != 0) {
            whyNot = "kdb5_util create failed: " + ReadAll(log);
            return false;
        }
        std::ostringstream commands;
        commands << "addprinc -pw " << password << " " << user << "\n"
                 << "addprinc -randkey +no_auth_data_required vorla/" << serviceHost << "\n"
                 << "ktadd -k " << keytab << " vorla/" << serviceHost << "\n";
        if (!WritePrivateFile(Path("admin.in"), commands.str()) ||
            Run({kAdmin, "-r", realm}, Path("admin.in"), log) != 0) {
            whyNot = "kadmin.local failed: " + ReadAll(log);
            return false;
        }
        ::unlink(Path("master.in").c_str());
        ::unlink(Path("admin.in").c_str());
        ::chmod(keytab.c_str(), 0600);
        // An exit code of zero is not taken as proof that ktadd wrote the keytab; the file itself
        // must exist.
        struct stat info {};
        if (::stat(keytab.c_str(), &info) != 0) {
            whyNot = "kadmin.local made no keytab: " + ReadAll(log);
            return false;
        }
        return true;
    }

    // The port is read back from the kernel through the KDC's own sockets: it is
    // this fixture's child that answers there, never another test's KDC.
    bool StartKdc(std::string& whyNot) {
        const std::string log = Path("kdc.out");
        // The -n option keeps krb5kdc in the foreground. Otherwise it would detach, and `kdc`
        // would name a process that has already ended.
        kdc = Spawn({kKdc, "-n", "-r", realm}, "", log);
        if (kdc < 0) {
            whyNot = "cannot start krb5kdc";
            return false;
        }
        port = AwaitOwnListeningPort(kdc);
        if (port > 0)
            return true;
        int status = 0;
        // A match means the child has ended and is now reaped, so its id is dropped before StopKdc
        // could signal a reused one. A child still running is stopped below.
        if (::waitpid(kdc, &status, WNOHANG) == kdc) {
            kdc = -1;
            whyNot = "krb5kdc ended: " + ReadAll(log) + ReadAll(Path("kdc.log"));
            return false;
        }
        StopKdc();
        whyNot = "krb5kdc did not listen: " + ReadAll(Path("kdc.log"));
        return false;
    }
};

KdcFixture::KdcFixture(std::string serviceHost) : state_(std::make_unique<State>()) {
    state_->serviceHost = std::move(serviceHost);
    state_->keytab = state_->Path("vorla.keytab");
    state_->cache = state_->Path("ccache");
}

// This also cleans up after a Start that failed halfway, since Start leaves its environment
// changes in place.
KdcFixture::~KdcFixture() {
    state_->StopKdc();
    state_->RestoreEnvironment();
}

bool KdcFixture::BinariesPresent() {
    return ::access(kKdc, X_OK) == 0 && ::access(kDbUtil, X_OK) == 0 && ::access(kAdmin, X_OK) == 0;
}

bool KdcFixture::Start(std::string& whyNot) {
    State& s = *state_;
    if (s.dir.path().empty()) {
        whyNot = "no temporary directory";
        return false;
    }
    ::chmod(s.dir.path().c_str(), 0700);
    s.SetEnvironment("KRB5_CONFIG", s.Path("krb5.conf"));
    s.SetEnvironment("KRB5_KDC_PROFILE", s.Path("kdc.conf"));
    // The FILE: prefix selects the cache type; CachePath returns the bare path without it.
    s.SetEnvironment("KRB5CCNAME", "FILE:" + s.cache);
    s.SetEnvironment("KRB5RCACHEDIR", s.dir.path().string());

    // The tools that make the realm read the client file too; the KDC's port goes in once known.
    s.port = 0;
    if (!s.WriteServerConfig() || !s.WriteClientConfig()) {
        whyNot = "cannot write the Kerberos configuration";
        return false;
    }
    if (!s.MakeRealm(whyNot) || !s.StartKdc(whyNot))
        return false;
    if (!s.WriteClientConfig()) {
        whyNot = "cannot write the Kerberos configuration";
        return false;
    }
    return true;
}

const std::string& KdcFixture::Realm() const {
    return state_->realm;
}
const std::string& KdcFixture::UserName() const {
    return state_->user;
}
const std::string& KdcFixture::Password() const {
    return state_->password;
}
const std::string& KdcFixture::ServiceHost() const {
    return state_->serviceHost;
}
const std::string& KdcFixture::KeytabPath() const {
    return state_->keytab;
}
const std::string& KdcFixture::CachePath() const {
    return state_->cache;
}
// It is -1 before Start and 0 if the realm could not be made; after a successful Start it is the
// port the KDC listens on.
int KdcFixture::Port() const {
    return state_->port;
}

}  // namespace vorla::test

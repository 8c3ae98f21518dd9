#pragma once
// Starting the suite's programs from process tests: the test's own environment with
// some variables set or taken out, and a child started without a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vorla::test {

// This process's environment, each "NAME=value" of `extra` replacing the variable of
// that name, and the variables named in `drop` left out.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra,
                                                const std::vector<std::string>& drop = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& x : extra)
            if (entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0)
                replaced = true;
        for (const auto& d : drop)
            if (entry.rfind(d + "=", 0) == 0)
                replaced = true;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Where a child's output goes: each descriptor named to a private (0600) file,
// truncated or appended to. Hand Actions() to SpawnChild.
class ChildOutputFiles {
  public:
    ChildOutputFiles() { posix_spawn_file_actions_init(&actions_); }
    ~ChildOutputFiles() { posix_spawn_file_actions_destroy(&actions_); }
    ChildOutputFiles(const ChildOutputFiles&) = delete;
    ChildOutputFiles& operator=(const ChildOutputFiles&) = delete;

    ChildOutputFiles& Send(int descriptor, const std::string& path, bool append = false) {
        posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(),
                                         O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600);
        return *this;
    }
    posix_spawn_file_actions_t* Actions() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// Starts `program` with `args` and `env`; -1 when it cannot be started. A program
// without a slash is looked for on PATH.
inline pid_t SpawnChild(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
                        posix_spawn_file_actions_t* actions = nullptr) {
    std::string path = program;
    std::vector<char*> argv{path.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, path.c_str(), actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

}  // namespace vorla::test

#pragma once
// Runs code or a program in a forked child under conditions a test cannot set up in its own
// process: as a user that file permissions apply to (root reads and writes through any mode
// bits), or with no byte allowed into any file, as on a full disk. The child's standard output
// and error are captured through a pipe, which those limits do not touch.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace trilane::test {

struct ChildOptions {
    // When the tests run as root, the child becomes "nobody" so that permissions hold for it.
    bool unprivileged = false;
    // Every write to a file fails (EFBIG), as on a disk with no room left.
    bool noFileWrites = false;
    int timeoutSeconds = 60;
};

struct ChildResult {
    // The child's exit status; 128 + signal when a signal ended it; -1 when it ran out of time
    // (it is killed).
    int status = -1;
    std::string output;  // standard output and error together
};

// The user an unprivileged child runs as when the tests run as root.
inline constexpr uid_t k_UnprivilegedId = 65534;
// Exit status of a child that could not become that user.
inline constexpr int k_CannotDropPrivileges = 125;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

namespace detail {

inline void EnterChildConditions(const ChildOptions& options) {
    if (options.unprivileged && RunningAsRoot()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(k_UnprivilegedId) != 0 || ::setuid(k_UnprivilegedId) != 0)
            ::_exit(k_CannotDropPrivileges);
    }
    if (options.noFileWrites) {
        ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
}

inline int Collect(pid_t pid, int readEnd, int timeoutSeconds, std::string& output) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{readEnd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    ::close(readEnd);
    if (timedOut) ::kill(pid, SIGKILL);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    if (timedOut) return -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace detail

// Runs body in a forked child and returns what it returned. Keep body to plain work: the child
// is a copy of the test process and leaves with _exit, running no test teardown.
inline ChildResult RunInChild(const std::function<int()>& body, const ChildOptions& options = {}) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        detail::EnterChildConditions(options);
        const int status = body();
        std::fflush(nullptr);
        ::_exit(status);
    }
    ::close(fds[1]);
    ChildResult result;
    result.status = detail::Collect(pid, fds[0], options.timeoutSeconds, result.output);
    return result;
}

// Runs a program (argv[0] is its path) with extra environment entries ("NAME=value").
inline ChildResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                              const ChildOptions& options = {}) {
    return RunInChild(
        [&] {
            for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            return 127;
        },
        options);
}

}  // namespace trilane::test

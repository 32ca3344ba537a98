#pragma once

// Programs run as a person runs them: a child process with its output captured, stopped when it overruns its
// time so that a hang fails the test instead of blocking the suite.

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess {
public:
    // Starts the program with its standard output and error joined into one pipe; `environment` adds NAME=VALUE
    // entries to this process's own (an entry "NAME=" with nothing after it removes NAME).
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        std::vector<std::string> args{program};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const auto& entry : environment) {
            const std::string name = entry.substr(0, entry.find('=') + 1);
            std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
            if (entry.size() > name.size()) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

    // Reads output until it holds the text; false when the time ran out or the output ended first.
    bool waitForOutput(const std::string& text, double seconds) {
        while (output_.find(text) == std::string::npos) {
            if (!readFor(seconds)) return false;
        }
        return true;
    }
    // Waits for the exit and answers the exit status; -1 after a kill for overrunning the time, or a signal.
    int wait(double seconds) {
        while (readFor(seconds)) {}
        int status = 0;
        for (int i = 0; i < int(seconds * 100); ++i) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // A program slow to start may have written nothing while the reads above waited.
                while (readFor(0)) {}
                status_ = status;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        status_ = status;
        return -1;
    }
    void terminate() {
        if (pid_ > 0 && !status_) ::kill(pid_, SIGTERM);
    }

private:
    // One read with a time limit; false at the end of the output or when nothing came in time.
    bool readFor(double seconds) {
        pollfd fd{out_, POLLIN, 0};
        if (::poll(&fd, 1, int(seconds * 1000)) <= 0) return false;
        char buffer[4096];
        ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::optional<int> status_;
};

} // namespace testsupport

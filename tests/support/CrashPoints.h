#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#if defined(__linux__) && defined(__x86_64__)
#include <cerrno>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#define APP_HAS_CRASH_POINTS 1
#endif

namespace testsupport {

// Kills a process at a chosen point of its work, as a crash or a power cut would: the work runs in a child
// process that is stopped for good as it enters its n-th call that changes files (writing, creating, renaming,
// linking, removing, syncing). Nothing of the work runs after that point: no destructor, no flush.
//
// Returns true when the child was killed there, false when the work ended before its n-th change (then every
// state the work passes through has been tried). Only the calling thread of the work is watched.
inline bool runKilledAtChange(int n, const std::function<void()>& work) {
#ifdef APP_HAS_CRASH_POINTS
    pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    auto changesFiles = [](const user_regs_struct& r) {
        switch (r.orig_rax) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_unlink:
        case SYS_unlinkat:
        case SYS_rmdir:
        case SYS_mkdir:
        case SYS_mkdirat:
        case SYS_link:
        case SYS_linkat:
        case SYS_symlink:
        case SYS_symlinkat:
        case SYS_ftruncate:
        case SYS_truncate:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_fchmod: return true;
        case SYS_open: return (r.rsi & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
        case SYS_openat: return (r.rdx & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
        default: return false;
        }
    };
    int seen = 0;
    int pass = 0;
    while (true) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(intptr_t(pass)));
        pass = 0;
        if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) return false;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status); // the child's own signal goes on to it
            continue;
        }
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        bool entering = regs.rax == static_cast<unsigned long long>(-ENOSYS);
        if (entering && changesFiles(regs) && ++seen == n) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return true;
        }
    }
#else
    (void)n;
    (void)work;
    return false;
#endif
}

// Runs the check after the work was killed at each of its changes in turn, then once after it ran whole.
// Returns how many kill points were tried; a test with none is skipped where crash points are not available.
inline int forEachCrashPoint(const std::function<void()>& prepare, const std::function<void()>& work,
                             const std::function<void(int point)>& check, int maxPoints = 400) {
    int point = 1;
    for (; point <= maxPoints; ++point) {
        prepare();
        bool killed = runKilledAtChange(point, work);
        check(killed ? point : 0);
        if (!killed || ::testing::Test::HasFatalFailure()) break;
    }
    return point - 1;
}

} // namespace testsupport

/*
 * Starts a child process, blocks until that child has ended and turns the steady-clock interval
 * around both into milliseconds.
 */
#include "ProcessTimer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace bench {

// The command must not be empty. Its first element is used as the program's path as it stands,
// since posix_spawn does not search PATH.
std::optional<double> ProcessTimer::Milliseconds(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    // The pointers borrow from command, which outlives the call; the null added after them marks
    // the end of argv.
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // Failure is reported through the return value and not through errno.
    const int error = posix_spawn(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        fmt::print(stderr, "cannot start {}: {}\n", command.front(), std::strerror(error));
        return std::nullopt;
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR, and then the wait is repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno == EINTR) continue;
        fmt::print(stderr, "lost {}: {}\n", command.front(), std::strerror(errno));
        return std::nullopt;
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fmt::print(stderr, "'{}' did not exit with 0 (status {:#x})\n", fmt::join(command, " "), status);
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace bench

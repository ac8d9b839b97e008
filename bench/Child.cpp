/*
 * Runs a program with its standard output sent into a pipe and returns what it wrote. With
 * first_byte it stops after a single byte and records the time since just before the spawn;
 * otherwise it reads to the end. It then waits for the child to exit.
 */
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "bench/Measures.h"

extern char** environ;

namespace kw::bench {

ChildOutput RunChild(const std::string& program, const std::vector<std::string>& args,
                     bool first_byte) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; only the copy made on its standard
    // output survives, as dup2 clears the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + program);
    }

    ChildOutput out;
    pollfd ready{fds[0], POLLIN, 0};
    std::string chunk(4096, '\0');
    // The 60 seconds apply to each wait, not to the whole run. End of output shows up only because
    // our own write end was closed above.
    while (::poll(&ready, 1, 60'000) == 1) {
        const ssize_t n = ::read(fds[0], chunk.data(), first_byte ? 1 : chunk.size());
        if (n <= 0) break;
        if (first_byte) {
            out.first_byte_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        out.text.append(chunk, 0, static_cast<std::size_t>(n));
        if (first_byte) break;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (out.text.empty()) throw std::runtime_error(program + " wrote nothing");
    return out;
}

}  // namespace kw::bench

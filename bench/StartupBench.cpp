// Process start to the first completed paint of the main frame, against a
// bare wx program showing one frame of the same size. Both are programs of
// their own, started afresh for every measurement.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "bench/Cases.h"

extern char** environ;

namespace kw::bench {

namespace {

// Seconds from spawning the program to its first-paint byte; negative when
// it ended without one.
double TimeToFirstPaint(const std::string& program, const std::string& workdir) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char byte = 0;
    const bool painted = spawned == 0 && ::read(out[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    ::close(out[0]);
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    return painted ? std::chrono::duration<double>(end - start).count() : -1;
}

void Measure(benchmark::State& state, const std::string& program) {
    for (auto _ : state) {
        const double seconds = TimeToFirstPaint(program, KW_SHIPPED_CONFIG_DIR);
        if (seconds < 0) {
            state.SkipWithError(("no first paint from " + program).c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

void RegisterStartupCases() {
    const std::string title = "start-up to first paint";
    RegisterCase(title, false, [](benchmark::State& state) {
        Measure(state, KW_STARTUP_PROBE);
    }, true)->Iterations(10);
    RegisterCase(title, true, [](benchmark::State& state) {
        Measure(state, KW_STARTUP_FLOOR);
    }, true)->Iterations(10);
}

}  // namespace kw::bench

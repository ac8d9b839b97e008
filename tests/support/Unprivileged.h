#pragma once
// Checks that folder permissions must stop, run as an ordinary user even when
// the suite runs as root (as CI does), whom permissions do not stop.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace kw::test {

// The user and group "nobody": a throw-away identity that owns nothing on the
// machine.
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs `check` as this process when it is not root. As root, runs it in a
// child that has given up root for good (groups, gids and uids, as setpriv
// --reuid --regid --clear-groups does), after handing `dir` and everything in
// it to that user: the child works in `dir` as its owner, as a user would in
// a folder of their own. The child's failures are printed as they happen and
// fail the test through its exit status.
template <typename Check>
void AsUnprivilegedUser(const std::filesystem::path& dir, Check check) {
    if (::geteuid() != 0) {
        check();
        return;
    }
    auto hand_over = [](const std::filesystem::path& path) {
        ASSERT_EQ(::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0)
            << path << ": " << std::strerror(errno);
    };
    hand_over(dir);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) hand_over(entry.path());

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        int status = 0;
        if (::setgroups(0, nullptr) != 0 ||
            ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
            ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) {
            std::printf("could not become uid %u: %s\n", kUnprivilegedId, std::strerror(errno));
            status = 2;
        } else if (::access(dir.c_str(), W_OK | X_OK) != 0) {
            std::printf("uid %u cannot work in %s (%s): the folders above it must let every user through "
                        "(TMPDIR)\n",
                        kUnprivilegedId, dir.c_str(), std::strerror(errno));
            status = 2;
        } else {
            check();
            status = ::testing::Test::HasFailure() ? 1 : 0;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // No exit handlers: they belong to the parent's run of the suite.
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child) << std::strerror(errno);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the check run as uid " << kUnprivilegedId << " failed (its failures are above), wait status "
        << status;
}

}  // namespace kw::test

#pragma once
// The one wait of the GUI tests: wx's event loop runs until a state holds,
// never for a fixed time. The limit is far beyond what a loaded machine
// takes; a wait that reaches it fails the test where it was called and
// says what it waited for.
#include <gtest/gtest.h>

#include <chrono>
#include <source_location>
#include <string_view>

#include "support/EventLoop.h"

namespace kw::test {

inline constexpr std::chrono::seconds kWaitLimit{30};

// Whether done() came to hold; if it did not, the test has failed.
template <class Done>
bool WaitFor(std::string_view what, Done&& done, std::chrono::milliseconds limit = kWaitLimit,
             std::source_location where = std::source_location::current()) {
    if (RunEventLoopUntil(done, limit)) return true;
    const auto ms = limit.count();
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "gave up after " << (ms % 1000 ? ms : ms / 1000) << (ms % 1000 ? " ms" : " s") << " waiting for " << what;
    return false;
}

}  // namespace kw::test

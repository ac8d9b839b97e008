#pragma once
// A reporter that keeps every report, for code that must open no window,
// and a readable form of a report in test output.
#include <ostream>
#include <string>
#include <vector>

#include "fileinput/Reporter.h"

namespace kw {

struct Failure {
    std::string message;
    std::string caption;
    bool operator==(const Failure&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Failure& f) {
    return os << "[" << f.caption << "] " << f.message;
}

class RecordingReporter : public Reporter {
public:
    void Report(const std::string& message, const std::string& caption) override {
        failures.push_back(Failure{message, caption});
    }
    std::vector<Failure> failures;
};

}  // namespace kw

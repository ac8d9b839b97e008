#pragma once
// The one seam through which the program tells the user that something went
// wrong. The program shows a modal message box; tests record the text.
#include <ostream>
#include <string>
#include <vector>

namespace kw {

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Report(const std::string& message, const std::string& caption) = 0;
};

struct Failure {
    std::string message;
    std::string caption;
    bool operator==(const Failure&) const = default;
};

// Readable test output.
inline std::ostream& operator<<(std::ostream& os, const Failure& f) {
    return os << "[" << f.caption << "] " << f.message;
}

// Keeps every report; used where no window may open.
class RecordingReporter : public Reporter {
public:
    void Report(const std::string& message, const std::string& caption) override {
        failures.push_back(Failure{message, caption});
    }
    std::vector<Failure> failures;
};

}  // namespace kw

// The catalogue and pictures are read only from plain files, judged by what
// was opened: a named pipe that takes the file's place at any moment is
// refused as a pipe, and nothing waits on it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <wx/image.h>

#include "fileinput/ConfigDocument.h"
#include "fileinput/ImageFiles.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

enum class Outcome { kRead, kRefusedAsAPipe, kSomethingElse };

std::ostream& operator<<(std::ostream& os, Outcome o) {
    return os << (o == Outcome::kRead ? "read" : o == Outcome::kRefusedAsAPipe ? "refused as a pipe" : "something else");
}

Outcome LoadCatalogue(const std::string& path) {
    ConfigDocument config;
    if (config.LoadFile(path)) return Outcome::kRead;
    return config.ErrorDescription() == "Failed to open file" ? Outcome::kRefusedAsAPipe : Outcome::kSomethingElse;
}

Outcome LoadPicture(const std::string& path) {
    RecordingReporter reporter;
    if (LoadImageFile(path, reporter)->IsOk()) return Outcome::kRead;
    return reporter.failures == std::vector<Failure>{{NotAFileMessage(path, "a pipe"), kImageCaption}}
               ? Outcome::kRefusedAsAPipe
               : Outcome::kSomethingElse;
}

// Another thread swaps the file and a named pipe back and forth, each swap
// one atomic rename, for as long as the reader runs, so that the pipe comes
// in between any two steps of a read. A reader that looked at the path and
// then opened it would sooner or later open the pipe and wait for a writer
// for ever; if a load has not returned after a long while, the swapper
// opens the pipe for writing to set the reader free, and the test fails.
TEST(RegularFile, APipeSwappedInAtAnyMomentIsRefusedWithoutWaiting) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    const struct {
        const char* what;
        std::string bytes;
        std::function<Outcome(const std::string&)> load;
    } rows[] = {
        {"the catalogue", "<root><available_CControls><CKnob/></available_CControls></root>", LoadCatalogue},
        {"a picture", test::SolidPng(8, 8), LoadPicture},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDir dir;
        const std::string path = dir.Write("file", row.bytes);
        const std::string other = dir.File("pipe");
        ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0) << std::strerror(errno);
        ASSERT_EQ(::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0)
            << "the file system cannot swap two names: " << std::strerror(errno);

        std::atomic<long> loads{0};
        std::atomic<bool> done{false};
        std::atomic<bool> waited{false};
        std::thread swapper([&] {
            using Clock = std::chrono::steady_clock;
            long seen = -1;
            Clock::time_point since = Clock::now();
            while (!done) {
                ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
                if (const long now = loads; now != seen) {
                    seen = now;
                    since = Clock::now();
                } else if (Clock::now() - since > std::chrono::seconds(30)) {
                    waited = true;
                    for (const std::string& name : {path, other}) {
                        const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
                        if (fd >= 0) ::close(fd);
                    }
                }
            }
        });
        int outcomes[3] = {};
        for (int i = 0; i < 20000 && !waited; ++i) {
            const Outcome outcome = row.load(path);
            ++outcomes[static_cast<int>(outcome)];
            EXPECT_NE(outcome, Outcome::kSomethingElse);
            ++loads;
        }
        done = true;
        swapper.join();
        EXPECT_FALSE(waited) << "a load waited on the pipe";
        testing::Test::RecordProperty(std::string(row.what) + " read", outcomes[0]);
        testing::Test::RecordProperty(std::string(row.what) + " refused", outcomes[1]);
    }
}

}  // namespace
}  // namespace kw

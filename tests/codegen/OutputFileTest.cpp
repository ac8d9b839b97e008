#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "codegen/OutputFile.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The second file cannot be put in place after the first one was: the first
// gets its old contents back (or goes, when it is new), so the pair never
// ends up half old, half new.
#ifndef _WIN32  // Windows keeps a name that a program holds open until it closes it
TEST(OutputFile, ALateFailureUndoesTheFilesAlreadyReplaced) {
    for (const bool header_existed : {true, false}) {
        SCOPED_TRACE(header_existed ? "over an old header" : "a new header");
        test::TempDir dir;
        if (header_existed) dir.Write("Pair.h", "old header");
        dir.Write("Pair.cpp", "old source");
        std::optional<OutputFailure> failure;
        {
            OutputFile header(dir.File("Pair.h"));
            OutputFile source(dir.File("Pair.cpp"));
            header += "new header";
            source += "new source";
            // Between the checks and the renames a folder that is not empty
            // takes the source's place, which no rename can replace.
            fs::remove(dir.File("Pair.cpp"));
            fs::create_directories(dir.File("Pair.cpp/inside"));
            failure = ReplaceAll({&header, &source});
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->path, dir.File("Pair.cpp"));
        EXPECT_FALSE(failure->reason.empty());
        if (header_existed) {
            EXPECT_EQ(test::ReadFile(dir.File("Pair.h")), "old header");
            EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"Pair.cpp", "Pair.h"}));
        } else {
            EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Pair.cpp"});
        }
    }
}

#endif

TEST(OutputFile, WritesLargeAndSmallPiecesInOrder) {
    test::TempDir dir;
    const std::string big(3u << 20, 'b');
    {
        OutputFile out(dir.File("Big.h"));
        out += "start ";
        out += big;
        out += ' ';
        out += std::string((1u << 20) - 1, 'c');
        out += " end";
        EXPECT_FALSE(ReplaceAll({&out}));
    }
    EXPECT_EQ(test::ReadFile(dir.File("Big.h")), "start " + big + " " + std::string((1u << 20) - 1, 'c') + " end");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"Big.h"});
}

}  // namespace
}  // namespace kw

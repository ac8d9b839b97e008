// Every file of the bad-design table is told in one message that names the
// file and what is wrong, or, where the program itself could have saved it,
// opens as it is; nothing hangs, nothing crashes.
#include <gtest/gtest.h>

#include "design/DesignFile.h"
#include "support/BadDesignFiles.h"
#ifndef _WIN32
#include "support/Unprivileged.h"
#endif

namespace kw::test {
namespace {

void Check(const BadDesignRow& row, const std::string& path) {
    std::string message;
    const std::optional<Design> design = ReadDesignFile(path, message);
    if (!row.wrong.empty()) {
        EXPECT_FALSE(design);
        EXPECT_EQ(message, "Could not open the design '" + path + "': " + row.wrong + ".");
    } else {
        EXPECT_TRUE(design) << message;
    }
}

TEST(DesignBadInput, EachFileIsToldOnceOrOpensAsSaved) {
    for (const BadDesignRow& row : BadDesignRows()) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const std::string path = row.make(dir);
#ifndef _WIN32  // permissions: POSIX (Windows has no such row)
        if (row.needs_permissions) {
            AsUnprivilegedUser(dir.path(), [&] { Check(row, path); });
            continue;
        }
#endif
        Check(row, path);
    }
}

TEST(DesignBadInput, WhatOpensKeepsItsValuesAndThePathsOfMissingPictures) {
    const std::vector<BadDesignRow> rows = BadDesignRows();
    auto opened = [&](const std::string& what, const TempDir& dir) {
        for (const BadDesignRow& row : rows)
            if (row.what == what) {
                std::string message;
                std::optional<Design> design = ReadDesignFile(row.make(dir), message);
                EXPECT_TRUE(design) << message;
                if (design) return std::move(*design);
            }
        ADD_FAILURE() << "no row " << what;
        return Design{};
    };
    TempDir dir;
    Design negative = opened("negative sizes and positions, as dragging and typing make them", dir);
    ASSERT_EQ(negative.controls.Count(), 1u);
    EXPECT_EQ(negative.controls[0].pos_x, INT32_MIN);
    EXPECT_EQ(negative.controls[0].pos_y, -5);
    EXPECT_EQ(negative.controls[0].size_width, -20);
    EXPECT_EQ(negative.controls[0].size_height, -1);
    EXPECT_EQ(negative.controls[0].NumStacked, -3);
    EXPECT_EQ(negative.controls[0].NumImages, -1);

    EXPECT_EQ(opened("a thousand controls of the same name", dir).controls.Count(), 1000u);

    Design missing = opened("pictures behind .. and absolute paths that do not exist", dir);
    ASSERT_EQ(missing.controls.Count(), 1u);
    const std::string behind = (dir.path() / "../../../no/such/knob.png").lexically_normal().string();
    EXPECT_EQ(missing.controls[0].GetImagePath("a"), behind);
#ifdef _WIN32
    // On Windows a path from the root is one on the design's drive.
    EXPECT_EQ(missing.controls[0].GetImagePath("b"), dir.path().root_name().string() + "\\no\\such\\handle.png");
#else
    EXPECT_EQ(missing.controls[0].GetImagePath("b"), "/no/such/handle.png");
#endif
    // What the canvas then says of them: tests/canvas/DesignPicturesTest.cpp.
}

}  // namespace
}  // namespace kw::test

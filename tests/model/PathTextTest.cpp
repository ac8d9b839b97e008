// Paths between wx and the program: what a file dialog returns comes back
// whole when shown again, and on Windows reaches the program as UTF-8,
// whether or not its characters are in the ANSI code page.
#include <gtest/gtest.h>

#include <string>

#include "model/WxText.h"

namespace kw {
namespace {

TEST(PathText, DialogPathsComeBackWholeAndAreUtf8OnWindows) {
    const struct {
        const wchar_t* path;
        const char* utf8;
    } rows[] = {
        {L"C:\\skins\\knob.png", "C:\\skins\\knob.png"},
        {L"C:\\Gr\u00FC\u00DFe\\knob.png", "C:\\Gr\xC3\xBC\xC3\x9F" "e\\knob.png"},  // in the code page
        {L"C:\\skins\\\u65E5\u672C\\knob.png", "C:\\skins\\\xE6\x97\xA5\xE6\x9C\xAC\\knob.png"},  // outside it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.utf8);
        const wxString from_dialog(row.path);
        const std::string path = PathFromWx(from_dialog);
        EXPECT_EQ(PathToWx(path), from_dialog);
#ifdef _WIN32
        EXPECT_EQ(path, row.utf8);
#endif
    }
}

}  // namespace
}  // namespace kw

#include "design/DesignPaths.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

std::string GenericText(const fs::path& path) {
#ifdef _WIN32
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
#else
    return path.generic_string();
#endif
}

}  // namespace

#ifdef _WIN32
fs::path FilePath(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }
std::string PathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
#else
fs::path FilePath(const std::string& path) { return fs::path(path); }
std::string PathText(const fs::path& path) { return path.string(); }
#endif

fs::path DesignFolder(const std::string& design_path) { return Absolute(FilePath(design_path)).parent_path(); }

std::string AbsolutePath(const std::string& path) {
    return PathText(DesignFolder(path) / FilePath(path).filename());
}

std::string FolderOf(const std::string& path) { return PathText(FilePath(path).parent_path()); }

std::string FileNameOf(const std::string& path) { return PathText(FilePath(path).filename()); }

std::string StoredPath(const std::string& path, const fs::path& folder) {
    if (path.empty()) return path;
    try {
        const fs::path file = Absolute(FilePath(path));
        // Below the root they must share a first folder at least.
        auto f = file.begin(), d = folder.begin();
        std::size_t shared = 0;
        for (; f != file.end() && d != folder.end() && *f == *d; ++f, ++d) ++shared;
        const std::size_t root = file.has_root_directory() + file.has_root_name();
        if (shared <= root) return GenericText(file);
        const fs::path relative = file.lexically_relative(folder);
        return relative.empty() ? GenericText(file) : GenericText(relative);
    } catch (const fs::filesystem_error&) {
        // Only on Windows, for a name that is no UTF-8: it names no file
        // there, and stays as it is.
        return path;
    }
}

std::string ResolvedPath(const std::string& stored, const fs::path& folder) {
    if (stored.empty()) return stored;
    try {
        const fs::path path = FilePath(stored);
        fs::path resolved = (path.is_absolute() ? path : folder / path).lexically_normal();
        // A folder is named without a separator after it ("." gives the folder).
        if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
        return PathText(resolved);
    } catch (const fs::filesystem_error&) {
        return stored;  // as above
    }
}

}  // namespace kw

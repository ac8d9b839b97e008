#include "design/DesignPaths.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace

fs::path DesignFolder(const std::string& design_path) { return Absolute(design_path).parent_path(); }

std::string StoredPath(const std::string& path, const fs::path& folder) {
    if (path.empty()) return path;
    const fs::path file = Absolute(path);
    // Below the root they must share a first folder at least.
    auto f = file.begin(), d = folder.begin();
    std::size_t shared = 0;
    for (; f != file.end() && d != folder.end() && *f == *d; ++f, ++d) ++shared;
    const std::size_t root = file.has_root_directory() + file.has_root_name();
    if (shared <= root) return file.generic_string();
    const fs::path relative = file.lexically_relative(folder);
    return relative.empty() ? file.generic_string() : relative.generic_string();
}

std::string ResolvedPath(const std::string& stored, const fs::path& folder) {
    if (stored.empty()) return stored;
    const fs::path path(stored);
    fs::path resolved = (path.is_absolute() ? path : folder / path).lexically_normal();
    // A folder is named without a separator after it ("." gives the folder).
    if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
    return resolved.string();
}

}  // namespace kw

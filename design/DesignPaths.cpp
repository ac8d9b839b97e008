#include "design/DesignPaths.h"

#include <algorithm>
#include <optional>

namespace kw {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// std::filesystem here (MinGW's) takes \\server\share\... for a path from
// the root of the current drive, and writes it so: a design on a server's
// share would name files on drive C. Such a path is taken apart into its
// share, which stands for a drive, and the path from the share's root.
struct Share {
    std::wstring name;  // \\server\share
    fs::path rest;      // \skin\knob.png
};

std::optional<Share> ShareOf(const fs::path& path) {
    const std::wstring& text = path.native();
    auto separator = [&](std::size_t at) { return at < text.size() && (text[at] == L'\\' || text[at] == L'/'); };
    auto name_end = [&](std::size_t at) {
        while (at < text.size() && !separator(at)) ++at;
        return at;
    };
    if (!separator(0) || !separator(1) || text.size() < 3 || separator(2)) return std::nullopt;
    // \\?\ and \\.\ begin Windows' own kinds of path, no server's.
    if ((text[2] == L'?' || text[2] == L'.') && separator(3)) return std::nullopt;
    const std::size_t server_end = name_end(2);
    if (server_end == text.size()) return std::nullopt;
    const std::size_t share_end = name_end(server_end + 1);
    if (share_end == server_end + 1) return std::nullopt;
    const std::wstring rest = text.substr(share_end);
    return Share{L"\\\\" + text.substr(2, server_end - 2) + L"\\" +
                     text.substr(server_end + 1, share_end - server_end - 1),
                 fs::path(rest.empty() ? L"\\" : rest)};
}

// The path from the share's root, made plain (no `..` above that root), on
// the share.
fs::path OnShare(const Share& share, const fs::path& rest) {
    fs::path plain = rest.lexically_normal();
    if (!plain.has_filename() && plain.has_relative_path()) plain = plain.parent_path();
    return fs::path(share.name + plain.native());
}
#endif

fs::path Absolute(const fs::path& path) {
#ifdef _WIN32
    if (const std::optional<Share> share = ShareOf(path)) return OnShare(*share, share->rest);
#endif
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

std::string GenericText(const fs::path& path) {
#ifdef _WIN32
    std::u8string text = path.generic_u8string();
    if (const std::optional<Share> share = ShareOf(path)) {
        text = fs::path(share->name).u8string() + share->rest.generic_u8string();
        std::replace(text.begin(), text.end(), u8'\\', u8'/');
    }
    return std::string(text.begin(), text.end());
#else
    return path.generic_string();
#endif
}

// file relative to folder (both absolute) when they share a folder below the
// root; else nothing.
fs::path RelativeBelowTheRoot(const fs::path& file, const fs::path& folder) {
    // Below the root they must share a first folder at least.
    auto f = file.begin(), d = folder.begin();
    std::size_t shared = 0;
    for (; f != file.end() && d != folder.end() && *f == *d; ++f, ++d) ++shared;
    const std::size_t root = file.has_root_directory() + file.has_root_name();
    if (shared <= root) return {};
    return file.lexically_relative(folder);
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
#ifdef _WIN32
        const std::optional<Share> file_share = ShareOf(file), folder_share = ShareOf(folder);
        if (file_share || folder_share) {
            if (!file_share || !folder_share || file_share->name != folder_share->name) return GenericText(file);
            const fs::path relative = RelativeBelowTheRoot(file_share->rest, folder_share->rest);
            return relative.empty() ? GenericText(file) : GenericText(relative);
        }
#endif
        const fs::path relative = RelativeBelowTheRoot(file, folder);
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
#ifdef _WIN32
        if (ShareOf(path)) return PathText(Absolute(path));
        // Relative to a folder on a share, or from the root of its share.
        if (const std::optional<Share> share = ShareOf(folder); share && !path.has_root_name())
            return PathText(OnShare(*share, path.has_root_directory() ? path : share->rest / path));
#endif
        fs::path resolved = (path.is_absolute() ? path : folder / path).lexically_normal();
        // A folder is named without a separator after it ("." gives the folder).
        if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
        return PathText(resolved);
    } catch (const fs::filesystem_error&) {
        return stored;  // as above
    }
}

}  // namespace kw

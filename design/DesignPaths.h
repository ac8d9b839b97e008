#pragma once
// How a design file names the files around it: relative to the file's own
// folder wherever the two share a folder below the root of the file system
// (`skin/knob.png`, `../skin/knob.png`), so that a project folder holding
// the design and its pictures can move as a whole; absolute otherwise, so
// that a design moved within a home folder still finds pictures kept
// elsewhere (`/usr/share/...`). Written with `/` between the names.
//
// The program's paths are its bytes on Linux and UTF-8 on Windows
// (model/WxText.h), where std::filesystem would take a narrow string in the
// ANSI code page: every path goes through FilePath and PathText here.
#include <filesystem>
#include <string>

namespace kw {

// A path of the program as std::filesystem holds it, and back.
std::filesystem::path FilePath(const std::string& path);
std::string PathText(const std::filesystem::path& path);

// The path the design file stores for path (absolute, or relative to the
// working folder), for a design whose folder is folder (absolute).
std::string StoredPath(const std::string& path, const std::filesystem::path& folder);

// The path a stored one names, for a design in folder: relative ones are
// taken from there, and the result is absolute and without `.` or `..`.
std::string ResolvedPath(const std::string& stored, const std::filesystem::path& folder);

// The absolute folder of a design file.
std::filesystem::path DesignFolder(const std::string& design_path);

// The absolute path of the file, made of its folder's absolute path and its
// own name; and the folder and the name of a file's path.
std::string AbsolutePath(const std::string& path);
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace kw

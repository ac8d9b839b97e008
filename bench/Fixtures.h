#pragma once
// Files the benchmarks work on, generated on the fly into one folder that
// lives as long as the benchmark process.
#include <filesystem>
#include <string>
#include <string_view>

namespace kw::bench {

// The process's scratch folder; removed at exit.
const std::filesystem::path& ScratchDir();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// A DefaultControls.xml with that many control types (image knobs and plain
// boxes alternating), each with settings, properties, images and code
// sections, and file templates that use every keyword.
std::string GeneratedConfig(int control_types);

// Class name of the n-th generated type; even types are drawn with an image.
std::string GeneratedClassName(int n);

}  // namespace kw::bench

#pragma once
// The files compiled into the program, by their file name in resources/.
#include <cstddef>
#include <span>
#include <string_view>

namespace kw {

struct EmbeddedFile {
    std::string_view name;
    const unsigned char* data;
    std::size_t size;
};

std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace kw

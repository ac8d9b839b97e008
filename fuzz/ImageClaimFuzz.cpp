// Arbitrary bytes as a picture file, through the size check that runs
// before wx decodes anything. It reads only what it needs and never claims
// fewer pixels than the largest frame it names.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "model/ImageClaim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto claim = kw::ReadImageClaim(std::string_view(reinterpret_cast<const char*>(data), size));
    if (claim) KW_FUZZ_CHECK(claim->pixels >= std::uint64_t{claim->width} * claim->height);
    return 0;
}

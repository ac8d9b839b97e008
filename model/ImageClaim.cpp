#include "model/ImageClaim.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "model/WxText.h"

namespace kw {

namespace {

// Walking a file's blocks stops here; libjpeg and wx would still be reading
// markers and sub-blocks long after any real picture ended.
constexpr int kMaxBlocks = 1 << 20;

class Bytes {
public:
    explicit Bytes(std::istream& in) : in_(in) {}
    // The next n bytes, or nothing when the file ends first.
    std::optional<std::string> Take(std::size_t n) {
        std::string s(n, '\0');
        if (!in_.read(s.data(), static_cast<std::streamsize>(n))) return std::nullopt;
        return s;
    }
    // Up to n bytes, fewer at the end of the file.
    std::string TakeUpTo(std::size_t n) {
        std::string s(n, '\0');
        in_.read(s.data(), static_cast<std::streamsize>(n));
        s.resize(static_cast<std::size_t>(in_.gcount()));
        in_.clear();
        return s;
    }
    bool Skip(std::size_t n) { return static_cast<bool>(in_.seekg(static_cast<std::streamoff>(n), std::ios::cur)); }

private:
    std::istream& in_;
};

std::uint32_t Big(std::string_view s, std::size_t at, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint32_t Little(std::string_view s, std::size_t at, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = bytes; i-- > 0;) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// BMP stores signed sizes (a negative height means top-down rows).
std::uint32_t Magnitude(std::uint32_t raw) {
    const auto v = static_cast<std::int32_t>(raw);
    return v < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(v)) : raw;
}

ImageClaim Single(std::uint32_t width, std::uint32_t height) {
    return {width, height, std::uint64_t{width} * height};
}

// After the 2-byte SOI: markers with lengths up to the first start-of-frame.
std::optional<ImageClaim> JpegClaim(Bytes& in) {
    for (int block = 0; block < kMaxBlocks; ++block) {
        auto marker = in.Take(2);
        if (!marker || static_cast<unsigned char>((*marker)[0]) != 0xFF) return std::nullopt;
        unsigned char m = static_cast<unsigned char>((*marker)[1]);
        while (m == 0xFF) {  // fill bytes
            auto next = in.Take(1);
            if (!next) return std::nullopt;
            m = static_cast<unsigned char>((*next)[0]);
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue;  // no length
        if (m == 0xD9 || m == 0xDA) return std::nullopt;      // image data before any frame
        auto length = in.Take(2);
        if (!length || Big(*length, 0, 2) < 2) return std::nullopt;
        const std::uint32_t body = Big(*length, 0, 2) - 2;
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            auto sizes = in.Take(5);  // precision, height, width
            if (!sizes) return std::nullopt;
            return Single(Big(*sizes, 3, 2), Big(*sizes, 1, 2));
        }
        if (!in.Skip(body)) return std::nullopt;
    }
    return std::nullopt;
}

bool SkipSubBlocks(Bytes& in, int& budget) {
    for (; budget > 0; --budget) {
        auto size = in.Take(1);
        if (!size) return false;
        const auto n = static_cast<unsigned char>((*size)[0]);
        if (n == 0) return true;
        if (!in.Skip(n)) return false;
    }
    return false;
}

// wx decodes every frame of a GIF and keeps them all, each as large as its
// own descriptor says; the claim is the larger of the screen and the frames.
std::optional<ImageClaim> GifClaim(Bytes& in, std::string_view header) {
    ImageClaim claim = Single(Little(header, 6, 2), Little(header, 8, 2));
    std::uint64_t frame_pixels = 0;
    const auto result = [&] {
        claim.pixels = std::max(claim.pixels, frame_pixels);
        return claim;
    };
    const auto packed = static_cast<unsigned char>(header[10]);
    if ((packed & 0x80) && !in.Skip(3u << ((packed & 7) + 1))) return result();
    int budget = kMaxBlocks;
    while (budget-- > 0) {
        auto introducer = in.Take(1);
        if (!introducer) return result();
        const auto c = static_cast<unsigned char>((*introducer)[0]);
        if (c == 0x21) {  // extension: label, then sub-blocks
            if (!in.Skip(1) || !SkipSubBlocks(in, budget)) return result();
        } else if (c == 0x2C) {
            auto d = in.Take(9);
            if (!d) return result();
            const ImageClaim frame = Single(Little(*d, 4, 2), Little(*d, 6, 2));
            if (frame.pixels > std::uint64_t{claim.width} * claim.height) {
                claim.width = frame.width;
                claim.height = frame.height;
            }
            frame_pixels += frame.pixels;
            const auto flags = static_cast<unsigned char>((*d)[8]);
            if ((flags & 0x80) && !in.Skip(3u << ((flags & 7) + 1))) return result();
            if (!in.Skip(1) || !SkipSubBlocks(in, budget)) return result();  // LZW code size, data
        } else {
            return result();  // the trailer, or something wx stops at too
        }
    }
    return result();
}

}  // namespace

std::optional<ImageClaim> ReadImageClaim(std::istream& stream) {
    Bytes in(stream);
    const auto start = in.Take(2);
    if (!start) return std::nullopt;
    if (*start == "\xFF\xD8") return JpegClaim(in);
    const std::string h = *start + in.TakeUpTo(24);
    if (h.size() >= 24 && h.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && h.compare(12, 4, "IHDR") == 0)
        return Single(Big(h, 16, 4), Big(h, 20, 4));
    if (h.size() >= 26 && h.compare(0, 2, "BM") == 0) {
        const std::uint32_t info_size = Little(h, 14, 4);
        if (info_size == 12) return Single(Little(h, 18, 2), Little(h, 20, 2));
        if (info_size >= 16) return Single(Magnitude(Little(h, 18, 4)), Magnitude(Little(h, 22, 4)));
        return std::nullopt;
    }
    if (h.size() >= 13 && (h.compare(0, 6, "GIF87a") == 0 || h.compare(0, 6, "GIF89a") == 0)) {
        // Blocks follow the 13-byte header.
        stream.seekg(13, std::ios::beg);
        return GifClaim(in, h);
    }
    return std::nullopt;
}

std::optional<ImageClaim> ReadImageClaim(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    return ReadImageClaim(in);
}

std::string OversizedImageMessage(const std::string& path, const ImageClaim& claim) {
    const bool one_frame = claim.pixels == std::uint64_t{claim.width} * claim.height;
    const std::string size =
        one_frame ? "is " + std::to_string(claim.width) + " x " + std::to_string(claim.height) + " pixels"
                  : "holds " + std::to_string(claim.pixels) + " pixels in its frames";
    return "The image '" + path + "' " + size + ", more than the " +
           std::to_string(kMaxImagePixels) + " pixels Knobwright opens.";
}

bool DecodeImageFile(wxImage& image, const wxString& path, Reporter& reporter) {
    std::optional<ImageClaim> claim;
    {
        std::ifstream in(PathFromWx(path), std::ios::binary);
        if (in) claim = ReadImageClaim(in);
    }
    if (claim && claim->pixels > kMaxImagePixels) {
        reporter.Report(OversizedImageMessage(FromWx(path), *claim), kImageCaption);
        image.Destroy();
        return false;
    }
    return image.LoadFile(path, wxBITMAP_TYPE_ANY);
}

}  // namespace kw

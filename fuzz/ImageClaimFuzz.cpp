// Arbitrary bytes as a picture file, through the guard and decoder the
// program uses, with a limit small enough that any decode past it shows up
// against the fuzzer's memory limit. What the guard lets through must
// decode to exactly the size it read, with the handler wx itself would pick
// for those bytes; what it refuses leaves nothing behind.
#include <cstdint>
#include <string_view>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "FuzzCheck.h"
#include "fileinput/ImageDecoder.h"
#include "support/RecordingReporter.h"

namespace {

constexpr std::uint64_t kLimit = 1 << 16;

bool Setup() {
    wxLog::EnableLogging(false);
    wxImage::AddHandler(new wxBMPHandler);  // otherwise added by wx's start-up
    wxInitAllImageHandlers();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto claim = kw::ReadImageClaim(bytes);

    kw::RecordingReporter reporter;
    wxMemoryInputStream in(data, size);
    wxImage image;
    const bool decoded = kw::DecodeImage(image, in, "fuzz", reporter, kLimit);
    if (!decoded) {
        KW_FUZZ_CHECK(!image.IsOk());
        return 0;
    }
    KW_FUZZ_CHECK(reporter.failures.empty());
    KW_FUZZ_CHECK(claim && claim->size_known && claim->Pixels() <= kLimit);
    KW_FUZZ_CHECK(image.GetWidth() == static_cast<int>(claim->width));
    KW_FUZZ_CHECK(image.GetHeight() == static_cast<int>(claim->height));

    // The handler wx itself picks from the content, as a plain load would.
    for (wxObject* object : wxImage::GetHandlers()) {
        auto* handler = static_cast<wxImageHandler*>(object);
        wxMemoryInputStream probe(data, size);
        if (!handler->CanRead(probe)) continue;
        KW_FUZZ_CHECK(handler->GetType() == claim->format);
        break;
    }
    return 0;
}

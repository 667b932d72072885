// The font loader: a damaged font is refused with a message naming it, and
// one that passes the check is rendered into an atlas without reading
// outside its bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/core/Log.h"
#include "render/FontAtlas.h"

using namespace brigade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::SetThreshold(LogLevel::Error);
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    std::optional<FontAtlas> atlas = FontAtlas::FromData(bytes, "fuzz.ttf", error);
    FUZZ_CHECK(!atlas == !error.empty());
    if (!atlas) {
        FUZZ_CHECK(error.rfind("fuzz.ttf: ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(atlas->width() > 0 && atlas->pixels().size() == atlas->outlinedPixels().size());
    return 0;
}

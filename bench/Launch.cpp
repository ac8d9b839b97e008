// Start-up is timed on two programs of their own: Knobwright's main frame
// built as the application builds it, in the folder of the shipped
// catalogue, and a bare wx frame. Each writes one byte once its first paint
// is on the server. The program itself reads no option that could tell it to
// quit after painting, so it is not started here.
//
// This process keeps its own connection to the X server open while they come
// and go: an Xvfb whose last client leaves resets itself, and the reset
// would be charged to whichever program starts next.
#include "bench/Measures.h"

namespace kw::bench {

double LaunchMs(Side side) {
    return RunChild(side == Side::kOurs ? KW_STARTUP_PROBE : KW_STARTUP_FLOOR, {}, true)
        .first_byte_ms;
}

}  // namespace kw::bench

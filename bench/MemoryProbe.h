#pragma once
namespace kw::bench {

// The body of the memory case, run in a process of its own inside the event
// loop (ours, or with floor the bare window); prints the growth of the peak
// resident set in bytes.
int RunMemoryProbe(bool floor);

inline constexpr char kMemoryProbeFlag[] = "--kw-memory-probe";

}  // namespace kw::bench

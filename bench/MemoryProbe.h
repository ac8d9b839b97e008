#pragma once
namespace kw::bench {

// The body of the memory case, run in a process of its own inside the event
// loop; prints the growth of the peak resident set in bytes.
int RunMemoryProbe();

inline constexpr char kMemoryProbeFlag[] = "--kw-memory-probe";

}  // namespace kw::bench

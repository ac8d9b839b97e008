#pragma once
// Waiting until the X server has carried out everything sent to it, so that
// a measured step ends when its picture is on the screen.
namespace kw::bench {

void WaitForServer();

}  // namespace kw::bench

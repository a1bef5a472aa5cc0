#pragma once

namespace engine {

// libcurl's process-wide set-up, done once however many threads ask for it; every user of
// libcurl in the program calls this before its first handle.
void initCurlOnce();

}  // namespace engine

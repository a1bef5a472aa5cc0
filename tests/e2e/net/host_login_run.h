#pragma once

#include <string>
#include <vector>

#include "tests/support/host_run.h"

namespace test {

class DevServer;
class TempDir;

// Runs the host against `server` with a login of user and password seeded from the command line
// (the password through an owner-only --password-file), its trace on and `home` as its folder, for
// long enough for the splash's second, the login and the home screen's switch on any build. `extra`
// goes last on the command line.
HostRun runHostLogin(const DevServer& server, const TempDir& home, const std::string& user,
                     const std::string& password, const std::vector<std::string>& extra = {});

}  // namespace test

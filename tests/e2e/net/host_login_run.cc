/*
 * Runs the host program with a login to a local test server and tracing on, and returns its exit
 * code and output.
 */
#include "tests/e2e/net/host_login_run.h"

#include "tests/support/dev_server.h"
#include "tests/support/temp_dir.h"

namespace test {

HostRun runHostLogin(const DevServer& server, const TempDir& home, const std::string& user,
                     const std::string& password, const std::vector<std::string>& extra) {
  // Lives until runHost returns, so the password file is there for the whole run.
  TempDir secrets;
  const std::string passwordFile = secrets.file("password");
  // Mode 0600 is needed, as the host refuses a password file open to group or others. The -1 marks
  // a run that never started.
  if (!writeFileWithMode(passwordFile, password + "\n", 0600)) return {-1, "no password file"};
  std::vector<std::string> args = {"--data",          VEXMORA_BUNDLE_DIR,
                                   "--home",          home.path(),
                                   "--server",        "127.0.0.1:" + server.portText(),
                                   "--user",          user,
                                   "--password-file", passwordFile,
                                   "--seconds",       "6",
                                   "--trace"};
  args.insert(args.end(), extra.begin(), extra.end());
  return runHost(VEXMORA_HOST, args);
}

}  // namespace test

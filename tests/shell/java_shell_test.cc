/*
 * Checks which shell javaShell() hands out: a NullJavaShell that answers with empty or false
 * values, or a RecordingShell for as long as that object lives.
 */
#include "shell/java_shell.h"

#include <gtest/gtest.h>

#include "shell/null_java_shell.h"
#include "tests/support/recording_shell.h"

namespace {

TEST(JavaShell, DefaultIsTheNoOpForm) {
  JavaShell& shell = javaShell();
  EXPECT_NE(dynamic_cast<NullJavaShell*>(&shell), nullptr);
  shell.onAction(6, "http://example.test", "", "");
  shell.onAction(36, 100, 0);
  shell.showEditBox(EditBoxRequest{1, "text", 20, 0, 0, 10, 1, 0, 0, 10, 10});
  EXPECT_EQ(shell.getData(0), "");
  EXPECT_FALSE(shell.productMode());
  EXPECT_FALSE(shell.isNetworkAvailable());
}

TEST(JavaShell, InstalledShellUntilRemoved) {
  JavaShell* none = &javaShell();
  {
    test::RecordingShell recording;
    EXPECT_EQ(&javaShell(), &recording);
    javaShell().onAction(8, "", "", "");
    EXPECT_EQ(recording.take().size(), 1u);
    // Null brings back the no-op form; the recorder is then installed again so that its destructor
    // has something to remove.
    setJavaShell(nullptr);
    EXPECT_EQ(&javaShell(), none);
    setJavaShell(&recording);
  }
  EXPECT_EQ(&javaShell(), none);
}

}  // namespace

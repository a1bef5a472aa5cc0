/*
 * Gives every shell call an empty body and every query its empty value, so callers need no check
 * for a missing shell.
 */
#include "shell/null_java_shell.h"

void NullJavaShell::onAction(int code, const std::string& first, const std::string& second,
                             const std::string& third) {}

void NullJavaShell::onAction(int code, int first, int second) {}

std::string NullJavaShell::getData(int code) {
  return "";
}

bool NullJavaShell::productMode() {
  return false;
}

bool NullJavaShell::isNetworkAvailable() {
  return false;
}

void NullJavaShell::showEditBox(const EditBoxRequest& request) {}

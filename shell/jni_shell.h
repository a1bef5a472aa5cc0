#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "shell/java_shell.h"

// The JNI form of the shell, built where a JDK is found: every call is a static method of a Java
// class, found by name and signature at each call. A class or method that cannot be found, a
// string Java cannot take and an exception thrown by the method all end the same way: the
// exception is cleared, nothing happens and a query returns its empty value. A thread that is
// not attached to the VM is attached for the call and detached after it.
namespace jni_shell {

inline constexpr const char* kHelperClass = "core/global/util/NativeHelper";

// The VM the program runs in; the JNI form on NativeHelper becomes the program's shell. Null
// goes back to the no-op form. JNI_OnLoad calls it when Java loads the program's library.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// A JNI shell on another class ("a/b/C"), not installed anywhere.
std::unique_ptr<JavaShell> makeShell(JavaVM* vm, std::string className);

// Binds NativeHelper's three native methods to this program's entry points, for a host where
// the VM cannot find them by their symbol names (the code was not loaded by System.loadLibrary).
// false when the binding failed; the exception is cleared.
bool registerNatives(JNIEnv* env, jclass helper);

}  // namespace jni_shell

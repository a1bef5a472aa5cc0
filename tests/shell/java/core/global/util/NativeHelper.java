package core.global.util;

// The test's stand-in for the phone's shell class. Every call the native side makes is written
// to log, one line each: the method and its arguments, strings as their UTF-16 units in hex, so
// the test sees exactly what Java received. The native test reads and resets the static fields.
public final class NativeHelper {
  public static String log = "";
  public static boolean vexmora = true;
  public static boolean network = false;

  // Code 666 plays a shell that fails with an exception.
  public static final int FAIL = 666;

  private NativeHelper() {}

  static native void nativePutData(int code, String text);

  static native void nativePutData2(int code, int value1, int value2);

  static native void onEditBoxEvent(int id, String text, String display, int count, int type);

  static String units(String text) {
    if (text == null) return "null";
    StringBuilder out = new StringBuilder("[");
    for (int i = 0; i < text.length(); ++i) {
      if (i > 0) out.append(',');
      out.append(String.format("%04X", (int) text.charAt(i)));
    }
    return out.append(']').toString();
  }

  static synchronized void record(String line) {
    log += line + "\n";
  }

  public static void onAction(int code, String first, String second, String third) {
    if (code == FAIL) throw new IllegalStateException("the shell failed");
    record("onAction " + code + " " + units(first) + " " + units(second) + " " + units(third));
  }

  public static void onAction(int code, int first, int second) {
    if (code == FAIL) throw new IllegalStateException("the shell failed");
    record("onAction " + code + " " + first + " " + second);
  }

  public static String getData(int code) {
    record("getData " + code);
    switch (code) {
      case 0:
        return "device-\u00e4";
      case 1:
        return "push-\uD83D\uDE00";
      case 2:
        return "lone-\uD800-surrogate";
      case 20:
        return "Phone\u0000X";
      case FAIL:
        throw new IllegalStateException("the shell failed");
      default:
        return null;
    }
  }

  public static boolean Vexmora() {
    record("Vexmora");
    return vexmora;
  }

  public static boolean isNetworkAvailable() {
    record("isNetworkAvailable");
    return network;
  }

  public static void showEditBox(int id, String text, float fontSize, int inputMode,
      int inputFlag, int maxLength, int returnType, float x, float y, float width, float height) {
    record("showEditBox " + id + " " + units(text) + " " + fontSize + " " + inputMode + " "
        + inputFlag + " " + maxLength + " " + returnType + " " + x + " " + y + " " + width + " "
        + height);
  }

  // The shell's data callbacks as a Java thread of the shell makes them.
  public static void putDataFromJavaThread() throws InterruptedException {
    Thread thread = new Thread(() -> {
      nativePutData(-1013, "token-\uD83D\uDE00");
      nativePutData(-1014, "x\uD800y");
      nativePutData(-1015, "");
      nativePutData(-1016, null);
      nativePutData(-1017, "a\u0000b");
      nativePutData2(-1018, 7, -3);
    });
    thread.start();
    thread.join();
  }

  // The edit box's callback, on the calling (main) thread.
  public static void editBoxEvent(int id, String text, String display, int count, int type) {
    onEditBoxEvent(id, text, display, count, type);
  }
}

package core.global.util;

// A shell class that lacks most of the methods, or has them with other signatures.
public final class BareHelper {
  public static String log = "";

  private BareHelper() {}

  public static void onAction(int code, String first, String second, String third) {
    log += "onAction " + code + "\n";
  }

  public static String getData(long code) {
    return "wrong signature";
  }

  public static int isNetworkAvailable() {
    return 1;
  }
}

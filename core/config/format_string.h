#pragma once

#include <array>
#include <concepts>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// A text id given to formatString for a %x placeholder.
struct TextId {
  int id;
};

// One typed argument of formatString: a text (%s), an integer (%d) or a text id (%x).
class FormatArg {
 public:
  FormatArg(std::string text) : value_(std::move(text)) {}  // NOLINT: implicit by design
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
  FormatArg(TextId id) : value_(id) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
      : value_(clamp(value)) {}

  const std::string* text() const { return std::get_if<std::string>(&value_); }
  const long long* integer() const { return std::get_if<long long>(&value_); }
  const TextId* textId() const { return std::get_if<TextId>(&value_); }

 private:
  template <typename T>
  static long long clamp(T value) {
    if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(long long)) {
      constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
      return value > kMax ? std::numeric_limits<long long>::max() : static_cast<long long>(value);
    } else {
      return static_cast<long long>(value);
    }
  }

  std::variant<std::string, long long, TextId> value_;
};

// Fills a template left to right: "%s" writes the next argument's text, "%d" its integer in
// decimal, "%x" the localized text of its text id; any other "%" is copied as it is. Each
// placeholder takes the next argument in order. A placeholder whose argument is of another kind,
// or that has no argument left, is written as it stands ("%d"), and a mismatched argument is
// still used up, so the placeholders after it keep their own arguments. Arguments beyond the
// last placeholder are ignored. The template decides nothing about how many arguments are read
// or of what type, and the result may be of any length.
std::string formatTemplate(std::string_view pattern, std::span<const FormatArg> args);

// formatTemplate on the localized text of a text id.
std::string formatText(int textId, std::span<const FormatArg> args);

template <typename... Args>
std::string formatString(int textId, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return formatText(textId, list);
}

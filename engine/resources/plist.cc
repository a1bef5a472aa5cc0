/*
 * Parses XML property lists into a tree of PlistValue and converts its values to the types callers
 * ask for. The SAX parser drives a builder that keeps a stack of open containers; a finished value
 * goes into the container on top of the stack, or becomes the root when the stack is empty. After
 * the first structural error the builder ignores further elements, and its result is nullopt.
 * Lookups that find nothing return a shared empty value, so they can be chained.
 */
#include "engine/resources/plist.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/platform/file_utils.h"
#include "engine/xml/sax_parser.h"

namespace engine {
namespace {

constexpr size_t kMaxNesting = 64;

// Reads the leading number and ignores what follows, so " 12px" gives 12. Blank text, text without
// a number, infinities and NaN give nullopt.
std::optional<double> parseNumber(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + start;
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Builds the tree from the SAX events; any structural error marks the build failed.
class PlistBuilder : public SaxHandler {
 public:
  void startElement(const std::string& name, const XmlAttributes&) override {
    // Drops the whitespace between elements, which would otherwise end up in front of the next
    // leaf's text.
    text_.clear();
    if (failed_) return;
    // Keys and scalar values hold text only; an element inside one is an error.
    if (inLeaf_) return fail();
    if (name == "plist") {
      if (!stack_.empty() || sawPlist_) fail();
      sawPlist_ = true;
      return;
    }
    if (name == "dict" || name == "array") {
      // Tested before the push, so 64 open containers are allowed and the 65th fails.
      if (stack_.size() >= kMaxNesting) return fail();
      // The key waiting in the parent is saved with the new container, because keys inside it
      // reuse pendingKey_. For <key>a</key><dict>...</dict>, "a" is stored here and comes back
      // when the dict closes.
      stack_.push_back(Open{name == "dict" ? PlistValue::makeDict() : PlistValue::makeArray(),
                            pendingKey_, hasKey_});
      hasKey_ = false;
      return;
    }
    if (name == "key" || name == "string" || name == "integer" || name == "real" ||
        name == "true" || name == "false" || name == "data" || name == "date") {
      inLeaf_ = true;
      return;
    }
    fail();
  }

  // Appends, because a parser may deliver the text of one element in several pieces.
  void text(const std::string& text) override { text_ += text; }

  void endElement(const std::string& name) override {
    if (failed_) return;
    if (name == "plist") return;
    if (name == "dict" || name == "array") {
      Open open = std::move(stack_.back());
      stack_.pop_back();
      if (hasKey_) return fail();  // a key without a value
      // Restores the parent's state from before this container opened, so that place() files it
      // under the right key.
      pendingKey_ = open.key;
      hasKey_ = open.hadKey;
      place(std::move(open.value));
      return;
    }
    inLeaf_ = false;
    std::string text = std::move(text_);
    text_.clear();
    if (name == "key") {
      // A key is valid only directly inside a dictionary, and not straight after another key that
      // still waits for its value.
      if (stack_.empty() || !stack_.back().value.isDict() || hasKey_) return fail();
      pendingKey_ = std::move(text);
      hasKey_ = true;
      return;
    }
    if (name == "true" || name == "false") return place(PlistValue::makeBool(name == "true"));
    if (name == "integer" || name == "real") {
      std::optional<double> number = parseNumber(text);
      // An unreadable number becomes 0 and does not fail the document.
      return place(PlistValue::makeNumber(number ? *number : 0));
    }
    place(PlistValue::makeString(std::move(text)));
  }

  // Moves the root out, so it is meant to be called once, after parsing. A container still open or
  // a document without a value gives nullopt.
  std::optional<PlistValue> result() {
    if (failed_ || !stack_.empty() || !root_) return std::nullopt;
    return std::move(root_);
  }

 private:
  struct Open {
    PlistValue value;
    std::string key;  // where it goes in a parent dictionary
    bool hadKey;
  };

  void fail() { failed_ = true; }

  void place(PlistValue value) {
    if (stack_.empty()) {
      // A second top-level value is an error.
      if (root_) return fail();
      root_ = std::move(value);
      return;
    }
    PlistValue& parent = stack_.back().value;
    if (parent.isDict()) {
      if (!hasKey_) return fail();
      parent.set(pendingKey_, std::move(value));
      // The key is used up, so a second value without its own key fails.
      hasKey_ = false;
    } else {
      parent.append(std::move(value));
    }
  }

  std::vector<Open> stack_;
  std::optional<PlistValue> root_;
  std::string pendingKey_;
  std::string text_;
  bool hasKey_ = false;
  bool inLeaf_ = false;
  bool sawPlist_ = false;
  bool failed_ = false;
};

}  // namespace

PlistValue PlistValue::makeString(std::string text) {
  PlistValue value(Type::kString);
  value.text_ = std::move(text);
  return value;
}

PlistValue PlistValue::makeNumber(double number) {
  PlistValue value(Type::kNumber);
  value.number_ = number;
  return value;
}

PlistValue PlistValue::makeBool(bool flag) {
  PlistValue value(Type::kBool);
  value.number_ = flag ? 1 : 0;
  return value;
}

const PlistValue& PlistValue::none() {
  // One shared object that is not deleted, so references to it stay valid until the program ends.
  static const PlistValue* value = new PlistValue();
  return *value;
}

std::string PlistValue::asString(const std::string& fallback) const {
  switch (type_) {
    case Type::kString:
      return text_;
    case Type::kBool:
      return number_ != 0 ? "true" : "false";
    case Type::kNumber: {
      char buffer[32];
      // Gives the shortest text that reads back as the same double: 3.0 becomes "3" and 0.1
      // becomes "0.1".
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number_);
      return error == std::errc() ? std::string(buffer, end) : fallback;
    }
    default:
      return fallback;
  }
}

double PlistValue::asNumber(double fallback) const {
  if (type_ == Type::kNumber || type_ == Type::kBool) return number_;
  if (type_ == Type::kString) {
    std::optional<double> number = parseNumber(text_);
    return number ? *number : fallback;
  }
  return fallback;
}

int PlistValue::asInt(int fallback) const {
  double number = asNumber(static_cast<double>(fallback));
  // Casting an out-of-range double to int is undefined, so the range is tested first; the negated
  // form also turns away NaN. The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  if (!(number >= -2147483648.0 && number <= 2147483647.0)) return fallback;
  return static_cast<int>(number);
}

bool PlistValue::asBool(bool fallback) const {
  if (type_ == Type::kBool || type_ == Type::kNumber) return number_ != 0;
  // These spellings are matched exactly; other text, such as "yes", gives the fallback.
  if (type_ == Type::kString) {
    if (text_ == "true" || text_ == "YES" || text_ == "1") return true;
    if (text_ == "false" || text_ == "NO" || text_ == "0") return false;
  }
  return fallback;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
  auto it = dict_.find(key);
  return it == dict_.end() ? none() : it->second;
}

const PlistValue& PlistValue::at(size_t index) const {
  return index < array_.size() ? array_[index] : none();
}

size_t PlistValue::size() const {
  if (type_ == Type::kDict) return dict_.size();
  if (type_ == Type::kArray) return array_.size();
  return 0;
}

void PlistValue::set(const std::string& key, PlistValue value) {
  // Does nothing on a value that is not a dictionary. A repeated key replaces the earlier value.
  if (type_ == Type::kDict) dict_[key] = std::move(value);
}

void PlistValue::append(PlistValue value) {
  if (type_ == Type::kArray) array_.push_back(std::move(value));
}

std::optional<PlistValue> parsePlist(std::string_view xml) {
  PlistBuilder builder;
  if (!SaxParser::parse(xml, builder)) return std::nullopt;
  return builder.result();
}

std::optional<PlistValue> loadPlistFile(const std::string& name) {
  std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(name);
  if (!text) return std::nullopt;
  return parsePlist(*text);
}

}  // namespace engine

/*
 * Writes a node tree as indented text by walking it depth first, parent before children. Each line
 * starts with the fields common to all nodes, and the node then appends its own through
 * describe(), using the helpers here so that numbers and quoting look alike throughout.
 */
#include "engine/scene/dump.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// "(a,b)", built by appending (GCC 12 at -O3 warns falsely on "(" + string).
std::string pair(float a, float b) {
  std::string text(1, '(');
  text += formatDumpNumber(a);
  text += ',';
  text += formatDumpNumber(b);
  text += ')';
  return text;
}

void dumpNode(const Node& node, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += node.kindName();
  if (node.getTag() != Node::kInvalidTag) {
    out += " #";
    out += std::to_string(node.getTag());
  }
  if (!node.getName().empty()) {
    out += ' ';
    out += quoteDumpText(node.getName());
  }
  const Vec2& p = node.getPosition();
  const Size& s = node.getContentSize();
  appendDumpField(out, "pos", pair(p.x, p.y));
  appendDumpField(out, "size", pair(s.width, s.height));
  if (!node.isVisible()) out += " hidden";
  if (node.getOpacity() != 255) appendDumpField(out, "opacity", std::to_string(node.getOpacity()));
  node.describe(out);
  out += '\n';
  // The recursion goes as deep as the tree, adding two spaces a level; hidden nodes are entered
  // like others.
  for (const Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node& root) {
  std::string out;
  dumpNode(root, 0, out);
  return out;
}

void appendDumpField(std::string& out, std::string_view key, std::string_view value) {
  out += ' ';
  out += key;
  out += '=';
  out += value;
}

// Values within 0.005 of a whole number print as that number: 2.004 gives "2", while 2.5 gives
// "2.50". Infinities print as "nan" too.
std::string formatDumpNumber(float value) {
  if (!std::isfinite(value)) return "nan";
  char buffer[32];
  float rounded = std::round(value);
  if (std::fabs(value - rounded) < 0.005f && std::fabs(rounded) < 1e9f) {
    // A small negative such as -0.001 rounds to negative zero, which would print as "-0"; the test
    // turns it into plain 0.
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0 ? 0.0 : double(rounded));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
  }
  return buffer;
}

std::string quoteDumpText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // the cast lets UTF-8 text through unchanged.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      // Escaping the backslash as well keeps a literal backslash followed by n distinct from a
      // newline.
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace engine

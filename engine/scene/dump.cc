#include "engine/scene/dump.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

void dumpNode(const Node& node, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += node.kindName();
  if (node.getTag() != Node::kInvalidTag) out += " #" + std::to_string(node.getTag());
  if (!node.getName().empty()) out += " " + quoteDumpText(node.getName());
  const Vec2& p = node.getPosition();
  const Size& s = node.getContentSize();
  out += " pos=(" + formatDumpNumber(p.x) + "," + formatDumpNumber(p.y) + ")";
  out += " size=(" + formatDumpNumber(s.width) + "," + formatDumpNumber(s.height) + ")";
  if (!node.isVisible()) out += " hidden";
  if (node.getOpacity() != 255) out += " opacity=" + std::to_string(node.getOpacity());
  node.describe(out);
  out += '\n';
  for (const Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node& root) {
  std::string out;
  dumpNode(root, 0, out);
  return out;
}

std::string formatDumpNumber(float value) {
  if (!std::isfinite(value)) return "nan";
  char buffer[32];
  float rounded = std::round(value);
  if (std::fabs(value - rounded) < 0.005f && std::fabs(rounded) < 1e9f) {
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0 ? 0.0 : double(rounded));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
  }
  return buffer;
}

std::string quoteDumpText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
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

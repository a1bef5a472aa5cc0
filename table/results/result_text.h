#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// A result text: a label in the result font at `size` design units, centred both ways and
// coloured by the WinType; with a plate, the label centred on the plate of the type and the
// plate returned. Autoreleased, not added anywhere.
engine::Node* createText(const std::string& text, int type, float size, bool withPlate);

#pragma once

#include <string>

namespace engine {
class Sprite;
}

// The program's rule for naming images: a name is first a sprite frame of the frame cache, and
// only when no frame of that name is cached, a file name.
bool isCachedFrame(const std::string& name);
// A known image file (or registered image) of that name.
bool isImageFile(const std::string& name);

// Shows the image on the sprite by that rule; false, and nothing changes, when the name is
// neither a cached frame nor an image file.
bool showImage(engine::Sprite* sprite, const std::string& name);
// The same with the order reversed: an image file of that name first, a cached frame only when
// there is no such file. The avatar's picture and VIP badge and the notice button's icon look
// their images up this way.
bool showImageFileFirst(engine::Sprite* sprite, const std::string& name);

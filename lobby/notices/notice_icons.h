#pragma once

#include <string>

namespace notices {

// The picture of a notice's content type; the mail picture for any type not listed.
std::string getIcon(int contentType);

}  // namespace notices

/*
 * Maps a notice's content type to a frame name through one switch and keeps no state; type 1 and
 * -1, the value for a missing type, both give the mail picture.
 */
#include "lobby/notices/notice_icons.h"

#include "lobby/notices/notice_images.h"

namespace notices {

std::string getIcon(int contentType) {
  namespace img = entry::ImageName;
  switch (contentType) {
    case 0:
      return img::IMG_NOTIFY_WARNING;
    case 2:
      return img::IMG_NOTIFY_FRIEND;
    case 3:
      return img::IMG_NOTIFY_GIFT;
    case 4:
      return img::IMG_NOTIFY_MONEY;
    case 5:
      return img::IMG_NOTIFY_LEVEL;
    case 6:
      return img::IMG_NOTIFY_EVENT;
    case 7:
      return img::IMG_NOTIFY_ADS;
    default:
      return img::IMG_NOTIFY_MAIL;
  }
}

}  // namespace notices

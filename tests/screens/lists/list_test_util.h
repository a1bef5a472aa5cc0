#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/message/packet.h"
#include "screens/lists/list_view_port.h"

namespace liststest {

// A reply of command id: one child per id (keyed "id"), with the paging attributes given.
inline Packet* reply(int command, std::initializer_list<int> ids, int start = 0, int numget = -2,
                     long long total = -2) {
  Packet* packet = createPacket(command);
  if (start != -2) packet->add("start", start);
  if (numget != -2) packet->add("numget", numget);
  if (total != -2) packet->add("total", total);
  for (int id : ids) {
    Packet* row = createPacket(command);
    row->add("id", id);
    packet->addChildren(row);
  }
  return packet;
}

// Rows numbered first to first + count - 1.
inline Packet* page(int command, int first, int count, int numget, long long total) {
  Packet* packet = reply(command, {}, first, numget, total);
  for (int i = 0; i < count; ++i) {
    Packet* row = createPacket(command);
    row->add("id", first + i);
    packet->addChildren(row);
  }
  return packet;
}

// Records what the list told its view.
class RecordingView : public ListViewPort {
 public:
  void rowsChanged() override { ++changes; }
  void scrollToTop() override { ++tops; }
  float offset() const override { return position; }
  void setOffset(float value) override { position = value; }
  void showToast(const std::string& text, float seconds) override { toasts.push_back(text); }

  int changes = 0;
  int tops = 0;
  float position = 0;
  std::vector<std::string> toasts;
};

}  // namespace liststest

#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "ui/touch/touch_control.h"

class Packet;

// A page of a tabbed popup (and of the server-fed lists and the mail screen): it loads its data
// when first shown and sees the server packets that reach its popup. A page asks for its data
// once per need: requestIfNeeded calls requestData only while the page needs data, and a page
// that wants fresh data (a failed reply, a refresh) says so with setNeedsData.
class DynamicPage : public TouchControl {
 public:
  static DynamicPage* create();
  // Anchored at its centre, the anchor counting for its position.
  bool init() override;

  virtual long long getIntData() const { return intData_; }
  virtual void setIntData(long long value) { intData_ = value; }
  virtual const std::string& getStringData() const { return stringData_; }
  virtual void setStringData(std::string value) { stringData_ = std::move(value); }
  virtual engine::Object* getRefData() const { return refData_.get(); }
  // Retains the new object, releases the old one.
  virtual void setRefData(engine::Object* object) { refData_ = object; }
  // Asks the server for the page's data.
  virtual void requestData() {}
  // Just before the page is shown in its pager.
  virtual void preShow(const std::string& key) {}
  // A packet that reached the popup; true consumes it.
  virtual bool onPacket(Packet* packet, const std::string& key) { return false; }
  virtual void clean() {}

  // requestData when the page needs data (then it no longer does); true when it asked.
  bool requestIfNeeded();
  void setNeedsData(bool needs) { needsData_ = needs; }
  bool needsData() const { return needsData_; }

  const char* kindName() const override { return "DynamicPage"; }

 private:
  long long intData_ = 0;
  std::string stringData_;
  engine::Ref<engine::Object> refData_;
  bool needsData_ = true;
};

// A list row bound to a packet (not owned; the list that holds the packets outlives its rows).
class DynamicItem {
 public:
  virtual ~DynamicItem() = default;
  virtual void setData(Packet* packet, int index) = 0;
  virtual void updateContent() {}
  virtual int getIndex() const { return index_; }
  virtual void setIndex(int index) { index_ = index; }
  virtual Packet* getPacket() const { return packet_; }
  virtual void setPacket(Packet* packet) { packet_ = packet; }

 private:
  int index_ = 0;
  Packet* packet_ = nullptr;
};

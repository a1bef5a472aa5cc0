#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "screens/lists/list_view_port.h"
#include "screens/lists/request_able_list.h"
#include "ui/popup/dynamic_page.h"
#include "ui/scroll/scroll_adapters.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class ITouchable;
class ScrollGrid;

// A server-fed list page: a grid of recycled rows over a RequestAbleList, with the spinner that
// turns until the first reply and the empty-list text. The list decides what shows; this node
// only draws it, and the grid asks it for rows as the adapter.
class RequestAblePage : public DynamicPage, public ScrollerGridAdapter, protected ListViewPort {
 public:
  // Sends the request for key.
  using RequestFn = std::function<void(const std::string& key, RequestAblePage& page)>;
  // True when packet was this page's reply (and the page took its rows).
  using ParseFn =
      std::function<bool(Packet* packet, RequestAblePage& page, const std::string& key)>;
  // A new autoreleased row node.
  using RowFactory = std::function<engine::Node*()>;
  // The button of a new row whose clicks reach this page, or null.
  using ActionSource = std::function<ITouchable*(engine::Node* row)>;

  static constexpr int kEmptyText = 223;
  static constexpr float kTurnSeconds = 2;
  static constexpr const char* kEmptyFont = "fonts/RobotoSlab-Light.ttf";

  // A page of Row nodes (each made by Row's init with rowSize). An empty request sends
  // gameAction(command id, "", "username", key) on the current screen; an empty parse takes a
  // reply of the command id whole. Rows repeating rowKey are shown once ("" keeps every row).
  template <typename Row>
  static RequestAblePage* create(const engine::Size& pageSize, int commandId,
                                 const engine::Size& rowSize, RequestFn request = nullptr,
                                 ParseFn parse = nullptr, const std::string& rowKey = "") {
    auto* page = new RequestAblePage();
    RowFactory factory = [rowSize] { return engine::createAutoreleased<Row>(rowSize); };
    if (!page->init(pageSize, commandId, rowSize, std::move(factory), std::move(request),
                    std::move(parse), rowKey)) {
      delete page;
      return nullptr;
    }
    page->autorelease();
    return page;
  }

  ~RequestAblePage() override;
  using DynamicPage::init;
  bool init(const engine::Size& pageSize, int commandId, const engine::Size& rowSize,
            RowFactory factory, RequestFn request, ParseFn parse, const std::string& rowKey);

  void requestData() override;
  void preShow(const std::string& key) override;
  bool onPacket(Packet* packet, const std::string& key) override;
  void clean() override;
  void addPackets(const Packet* reply);
  // The buy click (BuyableItem::kBuyClick) of a purchasable row asks to confirm its name and
  // price, then sends the buy command 83 with its id and waits; other rows ask nothing.
  void globalClick(ITouchable* source) override;

  virtual const ActionSource& getActionSource() const { return actionSource_; }
  virtual void setActionSource(ActionSource source) { actionSource_ = std::move(source); }

  // --- ScrollerGridAdapter
  engine::Node* getItem(int index, engine::Node* reuse) override;
  int getItemCount() override;
  float getItemWidth() override { return rowSize_.width; }
  float getItemHeight() override { return rowSize_.height; }

  ScrollGrid* getGrid() const { return grid_; }
  engine::Sprite* getSpinner() const { return spinner_; }
  engine::Label* getEmptyLabel() const { return emptyLabel_; }
  RequestAbleList& list() { return *list_; }
  const RequestAbleList& list() const { return *list_; }

  const char* kindName() const override { return "RequestAblePage"; }

 protected:
  RequestAblePage() = default;
  // The shared part of init, around the list the page shows.
  bool initWith(const engine::Size& pageSize, const engine::Size& rowSize, RowFactory factory,
                std::unique_ptr<RequestAbleList> list);
  // Shows what the list says: spinner (turning) or not, empty text or not; and the page needs
  // data exactly while the list needs its request.
  void showState();
  // The grid is moved by the list (new rows, restored offsets), not by the user.
  bool isRelayingOut() const { return relayingOut_; }

  // --- ListViewPort
  void rowsChanged() override;
  void scrollToTop() override;
  float offset() const override;
  void setOffset(float offset) override;
  void showToast(const std::string& text, float seconds) override;

 private:
  std::unique_ptr<RequestAbleList> list_;
  ScrollGrid* grid_ = nullptr;  // children
  engine::Sprite* spinner_ = nullptr;
  engine::Label* emptyLabel_ = nullptr;
  RowFactory rowFactory_;
  ActionSource actionSource_;
  engine::Size rowSize_;
  bool relayingOut_ = false;
};

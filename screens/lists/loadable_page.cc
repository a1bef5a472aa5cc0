#include "screens/lists/loadable_page.h"

#include "screens/lists/loadable_screen.h"
#include "ui/popup/dynamic_page.h"
#include "ui/scroll/scroll_grid.h"
#include "ui/touch/touchable.h"

bool LoadablePage::init(const engine::Size& pageSize, const engine::Size& rowSize,
                        RowFactory factory, PageRequestFn request) {
  auto list = std::make_unique<LoadableList>(
      [this, request = std::move(request)](LoadableList&, int start) {
        if (request) request(*this, start);
      });
  if (!initWith(pageSize, rowSize, std::move(factory), std::move(list))) return false;
  getGrid()->setListener(this);
  return true;
}

void LoadablePage::onScrollChanged(bool settled) {
  // The list's own moves of the grid (a tab switched in, rows arriving) are no scroll to the
  // end by the user.
  if (isRelayingOut()) return;
  engine::Ref<LoadablePage> keep(this);
  loadable().onScrollChanged(settled, getGrid()->getPercentOffset());
  showState();
}

void LoadablePage::setInfo(PageInfo* info) {
  loadable().setInfo(info);
  showState();
}

void LoadablePage::onLoaded(PageInfo* info) {
  loadable().onLoaded(info);
  showState();
}

void LoadablePage::globalClick(ITouchable* source) {
  if (source == nullptr || screen_ == nullptr) return;
  engine::Ref<LoadablePage> keep(this);
  // The row is the data of its action button (see getItem).
  auto* row = dynamic_cast<DynamicItem*>(source->getData());
  if (row == nullptr) return;
  if (screen_->onItemClicked(source->getCode(), row->getPacket(), row)) row->updateContent();
}

/*
 * Builds the account-name dialog on the general popup: init fills in the texts, the field and the
 * two buttons once, and open shows it afresh each time. What a button does is left to the handler
 * of the owner.
 */
#include "screens/start/username_popup.h"

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "ui/dialog/dialog_images.h"
#include "ui/field/android_text_field.h"
#include "ui/field/create_edit_box.h"

namespace {

constexpr const char* kFieldImage = "textbox.png";
constexpr int kTextTitle = 285;
constexpr int kTextBody = 286;
constexpr int kTextHotline = 283;
constexpr int kTextSend = 284;
constexpr int kTextPlaceholder = 312;

}  // namespace

UsernamePopup* UsernamePopup::create() {
  return engine::createAutoreleased<UsernamePopup>();
}

bool UsernamePopup::init() {
  if (!Popup::init()) return false;
  setWidth(entry::scalef(740));
  setTitle(entry::getString(kTextTitle));
  setText(entry::getString(kTextBody));
  // At 620 wide the field leaves 120 of the dialog's 740 for margins.
  field_ = createEditBox(entry::scalef(620), entry::scalef(120), kFieldImage, entry::scalef(35),
                         entry::scalef(35), entry::scalef(28), kMaxLength,
                         engine::EditBoxInputFlag::kSensitive,
                         engine::EditBoxInputMode::kSingleLine, entry::getString(kTextPlaceholder));
  addContent(field_, 0);
  addButton(entry::ImageName::IMG_BT1, entry::getString(kTextHotline), kHotlineCode, -1);
  addButton(entry::ImageName::IMG_BT3, entry::getString(kTextSend), kSendCode, -1);
  setClose(true);
  return true;
}

// Needs init to have run, as field_ is null until then. Clearing first keeps a name from an
// earlier opening out of the dialog.
void UsernamePopup::open() {
  field_->setText("");
  show();
}

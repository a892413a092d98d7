/*
 * Owns the form and links it to the graphics layer's platform: Create installs the platform and
 * runs FormCreate once, and the destructor releases the graphics and clears it.
 */
#include "app/form_session.h"

namespace vz {

FormSession::FormSession(const Platform& platform, Ui& ui)
    : platform_(platform), form_(std::make_unique<TForm1>(platform, ui)) {}

FormSession::~FormSession() {
  // This is skipped after FormDestroy, which has already released the graphics.
  if (created_ && !form_->Destroyed) form_->ReleaseGraphics();
  form_.reset();
  if (created_) {
    GxSetWindowDC(nullptr);
    GxSetPlatform(GxPlatform{});
  }
}

void FormSession::Create() {
  if (created_) return;
  created_ = true;
  GxSetPlatform(GxPlatform{platform_.display, platform_.clipboard, platform_.fonts});
  form_->FormCreate();
}

void FormSession::Destroy() {
  if (created_) form_->FormDestroy();
}

}  // namespace vz

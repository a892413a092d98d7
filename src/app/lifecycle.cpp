// Start-up, window events and shutdown of the main window.
#include <system_error>

#include "app/file_commands.h"
#include "app/form1.h"
#include "app/texts.h"
#include "platform/window_surface.h"

namespace vz {

void TForm1::FormCreate() {
  LoadSettings();  // chooses the screen size and the view options
  GxSetWindowDC(platform().surface);
  palette_ = GxCreatePalette();
  GxRealizePalette(palette_);
  // The result is not checked: the editor then runs at the current mode.
  const Geometry& screen = editor_.Layout();
  GxSetDisplayMode(screen.ScreenWidth, screen.ScreenHeight, GxGetColorDepth(), 0);

  Panel1.Left = 28;
  Panel1.Top = 20;
  Panel1.Width = 144;
  Panel1.Height = 24;
  Panel2.Left = Panel1.Left;
  Panel2.Top = Panel1.Top + Panel1.Height + 4;
  Panel2.Width = Panel1.Width;
  Panel2.Height = Panel1.Height;

  GxInitialize();
  editor_.CreateScreen();

  document_.FontModified = false;
  New1Click();
  UpdateActions();
  // The front end installs AppOnActivate as the application's activation handler.
}

void TForm1::FormActivate() {
  GxRealizePalette(palette_);
}

void TForm1::AppOnActivate() {
  GxRealizePalette(palette_);
  if (platform().surface != nullptr) platform().surface->Invalidate();
}

void TForm1::FormPaint() {
  if (!editor_.HasScreen()) return;  // nothing to show before start-up made the screen
  editor_.CopyScreenToWindow();
}

bool TForm1::FormClose() {
  if (!document_.FontModified) return true;
  // Cancel, Escape and the box's close button keep the editor open.
  const MessageAnswer answer = ui_.AskYesNoCancel(texts::kModifiedSave);
  if (answer == MessageAnswer::No) return true;
  if (answer != MessageAnswer::Yes) return false;
  SaveAs1Click();
  UpdateActions();
  // A cancelled or failed save must not throw the font away: the close is abandoned.
  return !document_.FontModified;
}

bool TForm1::CloseQuery() {
  return FormClose();
}

void TForm1::FormDestroy() {
  if (Destroyed) return;
  Destroyed = true;
  ReleaseGraphics();
  SaveSettings();  // never stops the shutdown, whatever the store does
  GxSetDisplayMode(0, 0, 0, 0);
  ui_.Minimize();
}

void TForm1::ReleaseGraphics() {
  editor_.FreeScreen();
  GxShutdown();
  GxDeletePalette(palette_);
  palette_ = nullptr;
}

void TForm1::OpenFromCommandLine(const std::string& path) {
  OpenFontFile(CommandLinePath(path), Opening::Chosen);
  readAhead_ = {};  // a font read ahead and not taken is let go
  UpdateActions();
}

}  // namespace vz

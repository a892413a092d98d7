#pragma once
// Everything the core asks of the platform, handed to the main form at creation.
namespace vz {

class WindowSurface;
class Display;
class Clipboard;
class FontEngine;
class SettingsStore;

struct Platform {
  WindowSurface* surface = nullptr;
  Display* display = nullptr;
  Clipboard* clipboard = nullptr;
  FontEngine* fonts = nullptr;
  SettingsStore* settings = nullptr;
};

}  // namespace vz

#pragma once
// The drawing tools on the desktop: a tool bar and a Tools menu, built from
// the editor's tool table, with one-key shortcuts; the glyph operations after
// them. The core does the drawing; this only chooses.
namespace vz {

class MainWindow;

// Adds the tool bar and the Tools menu (before Help) to the window.
void AddGlyphTools(MainWindow& window);

}  // namespace vz

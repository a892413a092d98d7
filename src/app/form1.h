#pragma once
// The main window, Form1, as core state with no widget in it: its menu tree,
// panels and dialogs' settings, the editor state its handlers share, and the
// handlers themselves. Front ends (the Qt window, the headless driver) mirror
// the state and forward events.
//
// The form is a front over parts it owns: the font document and the glyph
// editor (src/editor/), which hold the font and the screen; the form keeps the
// menu tree, the recent-file list and the dialogs, and its handlers turn menu
// commands into the editor's commands.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/controls.h"
#include "app/menu_tree.h"
#include "app/pick_dialog.h"
#include "app/recent_file_list.h"
#include "editor/font_document.h"
#include "editor/glyph_editor.h"
#include "gx/gx.h"
#include "model/font.h"
#include "model/zvk_file.h"
#include "platform/font_engine.h"
#include "platform/platform.h"
#include "platform/ui.h"

namespace vz {

namespace test {
struct FormAccess;
}  // namespace test

class TForm1 {
 public:
  TForm1(const Platform& platform, Ui& ui);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- Controls (names as the form defines them) ----
  std::string Caption = "VUZeviv 6.00";
  Panel Panel1{"Panel1", "Panel1", true, 28, 20, 144, 24};
  Panel Panel2{"Panel2", "", false, 28, 48, 144, 24};
  FileDialogOptions OpenDialog1;
  FileDialogOptions SaveDialog1;
  ExportDialogOptions ExportDialog1;
  FontDialogOptions FontDialog1;
  TPickDlg PickDlg;
  TAboutBox AboutBox;

  MenuItem File1, New1, Open1, Reopen1, RecentFile1, RecentFile2, RecentFile3, RecentFile4,
      RecentFile5, Import1, N1, Save1, SaveAs1, N2, Status1, N3, Exit1;
  MenuItem Export1, Properties1;  // File menu, below Save As
  MenuItem Edit1, Undo1, Redo1, N4, Cut1, Copy1, Paste1, N5, Clear1, Restore1, N8, Resize1,
      CharSize1, DecreaseWidth1, IncreaseWidth1, DecreaseHeight1, IncreaseHeight1, N7, Move1, Left1,
      Right1, Up1, Down1, GlobalMove1, Left2, Right2, Up2, Down2;
  MenuItem Options1, ASCIIinfo1, Coordinates1, Grid1, N256CharacterFont1, GridSpacing1, Normal1,
      Compressed1, Resolution1, MatchDisplay1, Res640x480, Res800x600, Res1024x768, Res1280x1024;
  MenuItem Display1, Pick1, Prev1, Next1;
  MenuItem Help1, Contents1, TopicSearch1, N6, About1;
  std::vector<MenuItem*> MainMenu1;  // the top-level menus in order
 private:
  MenuTree menu_{MainMenu1};

 public:
  // ---- The parts: the document and the editor over it ----
 private:
  FontDocument document_;
  GlyphEditor editor_{
      document_,
      EditorBindings{Undo1.Enabled, Redo1.Enabled, Prev1.Enabled, Next1.Enabled,
                     DecreaseWidth1.Enabled, IncreaseWidth1.Enabled, DecreaseHeight1.Enabled,
                     IncreaseHeight1.Enabled, Grid1.Checked, Normal1.Checked, Panel1.Caption}};

 public:
  // Read-only views of the parts; the form's handlers and commands change them.
  const FontDocument& Document() const { return document_; }
  const GlyphEditor& Editor() const { return editor_; }
  GlyphTools& Tools() { return editor_.Tools(); }  // the drawing tool and glyph operations

  // ---- Form state ----
  std::string PreviousFileName;
  bool ReopenInProgress = false;
  GxPaletteHandle EditorPalette = nullptr;
  std::unique_ptr<vz::Font> ImportFont;  // stays selected for text after an import
  bool Terminated = false;               // Exit ended the message loop
  bool Destroyed = false;

  // ---- Front-end entry points ----
  // Runs the handler of an enabled, visible item; false when it did nothing.
  bool Click(MenuItem& item);
  MenuItem* FindItem(const std::string& name) { return menu_.Find(name); }
  std::vector<MenuItem*> AllItems() { return menu_.All(); }  // every item of the tree, depth first
  // A key press as the window receives it: an enabled menu shortcut runs its
  // command; any other key goes to FormKeyDown.
  void KeyPress(Key key, Modifiers shift);
  // The close box: FormClose; true when the window may close.
  bool CloseQuery();
  void SetCaption(const std::string& caption);
  // Opens a file named on the command line, as Open would after the dialog.
  void OpenFromCommandLine(const std::string& path);
  // Goes to glyph `code` as Pick does once its dialog is answered (one undo step).
  void GoToGlyph(int32_t code);

  // ---- Form events ----
  void FormCreate();
  void FormActivate();
  void AppOnActivate();
  void FormPaint();
  bool FormClose();
  void FormDestroy();
  // Gives back what the graphics layer holds for the form: the screen and undo
  // buffers, the layer's state and the palette. FormDestroy does this; a run
  // stopped half-way does only this, storing no settings.
  void ReleaseGraphics();
  void FormKeyDown(Key key, Modifiers shift);
  void FormMouseDown(MouseButton button, Modifiers shift, int x, int y);
  void FormMouseMove(Modifiers shift, int x, int y);
  void FormMouseUp(MouseButton button, Modifiers shift, int x, int y);

  // ---- Menu handlers ----
  void New1Click();
  void Open1Click();
  void RecentFile1Click();
  void RecentFile2Click();
  void RecentFile3Click();
  void RecentFile4Click();
  void RecentFile5Click();
  void Import1Click();
  void Save1Click();
  void SaveAs1Click();
  void Export1Click();
  void Properties1Click();
  void Status1Click();
  void Exit1Click();
  void Undo1Click();
  void Redo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Clear1Click();
  void Restore1Click();
  void Resize1Click();
  void DecreaseWidth1Click();
  void IncreaseWidth1Click();
  void DecreaseHeight1Click();
  void IncreaseHeight1Click();
  void Left1Click();
  void Right1Click();
  void Up1Click();
  void Down1Click();
  void Left2Click();
  void Right2Click();
  void Up2Click();
  void Down2Click();
  void ASCIIinfo1Click();
  void Coordinates1Click();
  void Grid1Click();
  void N256CharacterFont1Click();
  void Normal1Click();
  void Compressed1Click();
  void MatchDisplay1Click();
  void Res640x480Click();
  void Res800x600Click();
  void Res1024x768Click();
  void Res1280x1024Click();
  void Pick1Click();
  void Prev1Click();
  void Next1Click();
  void Contents1Click();
  void TopicSearch1Click();
  void About1Click();

  // ---- The editor's procedures, as the handlers and tests call them ----
  void LayoutScreen() { editor_.LayoutScreen(); }
  void DrawGridLines(bool withGuides) { editor_.DrawGridLines(withGuides); }
  void DrawGlyphBounds(int32_t code) { editor_.DrawGlyphBounds(code); }
  void ShowGlyph(int32_t code) { editor_.ShowGlyph(code); }
  void MakeCurrent(int32_t code) { editor_.MakeCurrent(code); }
  void ClearPreviewArea() { editor_.ClearPreviewArea(); }
  void CopyGridToWindow() { editor_.CopyGridToWindow(); }
  void CommitGlyph(int32_t code) { editor_.CommitGlyph(code); }
  void FitAndCommitGlyph(int32_t code) { editor_.FitAndCommitGlyph(code); }
  void MeasureGlyphExtent(int32_t& usedWidth, int32_t& usedHeight) {
    editor_.MeasureGlyphExtent(usedWidth, usedHeight);
  }
  void UpdateNavigationItems() { editor_.UpdateNavigationItems(); }
  void UpdateCharSizeItems() { editor_.UpdateCharSizeItems(); }
  void PushUndoSnapshot() { editor_.PushUndoSnapshot(); }
  void RebuildUndoRing(int32_t columns, int32_t rows) { editor_.RebuildUndoRing(columns, rows); }
  void ClearUndoHistory() { editor_.ClearUndoHistory(); }
  void FreeUndoBuffers() { editor_.FreeUndoBuffers(); }
  void PlotCell(int32_t x, int32_t y) { editor_.PlotCell(x, y); }
  void ShiftGlyph(int32_t code) { editor_.ShiftGlyph(code); }

  // ---- Files (src/app/file_commands.cpp) ----
  void ReopenRecentFile(int n);

  // ---- Settings (src/settings/) ----
  void LoadSettings();
  void SaveSettings();
  void AddRecentFile(const std::string& name) { recent_.Add(name); }
  void RemoveRecentFile(int n) { recent_.Remove(n); }
  // The recent-file list, slot n at index n - 1.
  const std::array<std::string, 5>& RecentFiles() const { return recent_.Names(); }

  const Platform& platform() const { return platform_; }
  Ui& ui() const { return ui_; }

 private:
  friend struct test::FormAccess;  // test set-up writes prepared documents

  void BuildMenu();
  void MoveWholeFont(Direction direction, const char* question);
  void ChangeGridSpacing(bool normal);
  // Reads the file named by FontFileName (PreviousFileName holds the name to
  // go back to) and, when it loads, makes it the font being edited: Open after
  // its dialog, the command line and Reopen all end here.
  void OpenChosenFontFile();
  // OpenChosenFontFile for a font of another format (src/app/format_commands.cpp).
  void OpenForeignFontFile();
  // Commits the current glyph and writes the font to FontFileName, making the
  // .bak copy first when one is pending. False when the write failed: the
  // error has been shown and the font stays modified.
  bool SaveFontFile();
  void ChooseResolution(MenuItem& item, const std::string& what);
  // The form's one way to ask a question (true unless the answer is No) and
  // its ways to show an error and a notice.
  bool AskYesNo(const std::string& text);
  void ShowError(const std::string& text);
  void ShowInfo(const std::string& text);
  Platform platform_;
  Ui& ui_;
  RecentFileList recent_{Reopen1};
};

}  // namespace vz

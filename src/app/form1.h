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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/controls.h"
#include "app/font_read_ahead.h"
#include "app/menu_tree.h"
#include "app/pick_dialog.h"
#include "app/recent_file_list.h"
#include "app/ui.h"
#include "editor/font_document.h"
#include "editor/glyph_editor.h"
#include "formats/format_registry.h"
#include "gx/gx.h"
#include "model/font.h"
#include "model/zvk_file.h"
#include "platform/font_engine.h"
#include "platform/platform.h"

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
  TransformDialogOptions TransformDialog1;
  TPickDlg PickDlg;
  TAboutBox AboutBox;

  MenuItem File1, New1, Open1, Reopen1, RecentFile1, RecentFile2, RecentFile3, RecentFile4,
      RecentFile5, Import1, N1, Save1, SaveAs1, N2, Status1, N3, Exit1;
  MenuItem Export1, Properties1;  // File menu, below Save As
  MenuItem Edit1, Undo1, Redo1, N4, Cut1, Copy1, Paste1, N5, Clear1, Restore1, N8, Resize1,
      CharSize1, DecreaseWidth1, IncreaseWidth1, DecreaseHeight1, IncreaseHeight1, N7, Move1, Left1,
      Right1, Up1, Down1, GlobalMove1, Left2, Right2, Up2, Down2, TransformFont1;
  MenuItem N9, AddGlyph1, RemoveGlyph1, GlyphMetrics1;  // Edit menu, the glyphs of the font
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
  GlyphEditor editor_{document_};

 public:
  // Read-only views of the parts; the form's handlers and commands change them.
  const FontDocument& Document() const { return document_; }
  const GlyphEditor& Editor() const { return editor_; }
  // The palette the form realizes; null before FormCreate and once the graphics are released.
  GxPaletteHandle Palette() const { return palette_; }
  // The font the last Import drew with; it stays selected for text.
  const vz::Font* LastImportFont() const { return importFont_.get(); }
  // The drawing tool and the glyph operations, each a command like a menu item's.
  void SelectTool(const GlyphTool& tool);
  void ApplyGlyphOperation(GlyphOperation operation);
  void DropSelection();

  bool Terminated = false;  // Exit ended the message loop
  bool Destroyed = false;

  // ---- Front-end entry points ----
  // Each entry point that can change what the form shows ends with
  // UpdateActions, so the items always show the present states.
  //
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
  // The font of the command line as it is being read ahead: the open takes it.
  void UseReadAhead(FontReadAhead ahead) { readAhead_ = std::move(ahead); }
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

  // ---- The editor's procedures, as tests set the editor up ----
  // Each runs on the editor directly and then shows its states, as a command does.
  void LayoutScreen();
  void DrawGridLines(bool withGuides);
  void DrawGlyphBounds(int32_t code);
  void ShowGlyph(int32_t code);
  void MakeCurrent(int32_t code);
  void ClearPreviewArea();
  void CommitGlyph(int32_t code);
  void FitAndCommitGlyph(int32_t code);
  void MeasureGlyphExtent(int32_t& usedWidth, int32_t& usedHeight) {
    editor_.MeasureGlyphExtent(usedWidth, usedHeight);
  }
  void UpdateNavigationItems();
  void UpdateCharSizeItems();
  void PushUndoSnapshot();
  void ClearUndoHistory();
  void FreeUndoBuffers();

  // ---- Settings (src/app/settings_io.cpp) and the recent-file list ----
  void LoadSettings();
  void SaveSettings();
  void AddRecentFile(const std::string& name);
  void RemoveRecentFile(int n);
  // The recent-file list, slot n at index n - 1.
  const std::array<std::string, 5>& RecentFiles() const { return recent_.Names(); }

  const Platform& platform() const { return platform_; }
  Ui& ui() const { return ui_; }

 private:
  friend struct test::FormAccess;  // test set-up writes prepared documents

  // ---- Menu handlers: run through Click, a shortcut or a key ----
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
  void TransformFont1Click();
  void AddGlyph1Click();
  void RemoveGlyph1Click();
  void GlyphMetrics1Click();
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

  void BuildMenu();
  // Sets every item's Enabled, and the glyph panel's caption, from the
  // document, the editor and the recent-file list; run after every command.
  void UpdateActions();
  void ReopenRecentFile(int n);
  void MoveWholeFont(Direction direction, const char* question);
  void ChangeGridSpacing(bool normal);
  // How a file comes to be opened: a reopen leaves the recent-file list to its caller.
  enum class Opening { Chosen, Reopened };
  // Reads `path` and, when it loads, makes it the font being edited: Open after
  // its dialog, the command line and Reopen all end here.
  void OpenFontFile(const std::string& path, Opening opening);
  // OpenFontFile for a font of another format (src/app/format_commands.cpp).
  void OpenForeignFontFile(const std::string& path, Opening opening);
  // Commits the current glyph and writes the font to FontFileName, making the
  // .bak copy first when one is pending. False when the write failed: the
  // error has been shown and the font stays modified.
  bool SaveFontFile();
  // Properties1 for a font of another format: all its properties (model_properties.cpp).
  void EditModelProperties();
  // Pick1 in a font of another format: by character, code, U+XXXX or name.
  void PickModelGlyph();
  // The current glyph's code as a transform's range counts it (its character
  // in a font of another format); -1 when it has none.
  int32_t CurrentRangeCode() const;
  // The whole font as it stands, the glyph being edited included: a font of
  // another format is its model, a ZVK font the model of its range.
  BitmapFont FontToWrite();
  // Writes `font` to `path` in `format`; when the format cannot hold all of
  // it, asks first with the list of what it loses. False when nothing was
  // written (refused, cancelled or failed: a failure has been shown).
  bool WriteInFormat(const std::string& path, const FontFormat& format, const BitmapFont& font,
                     const std::function<bool()>& beforeReplace);
  void ChooseResolution(MenuItem& item, const std::string& what);
  // The form's one way to ask a question (true unless the answer is No) and
  // its ways to show an error and a notice.
  bool AskYesNo(const std::string& text);
  void ShowError(const std::string& text);
  void ShowInfo(const std::string& text);
  Platform platform_;
  Ui& ui_;
  RecentFileList recent_{Reopen1};
  GxPaletteHandle palette_ = nullptr;
  std::unique_ptr<vz::Font> importFont_;  // stays selected for text after an import
  FontReadAhead readAhead_;
};

}  // namespace vz

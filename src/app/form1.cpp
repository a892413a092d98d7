/*
 * Gives the form its menu items from one table of names, captions, shortcuts and handlers, links
 * them into the tree under MainMenu1, and sets the starting checks and the dialogs' settings.
 * UpdateActions then derives the items' Enabled states from the document, the editor and the
 * recent-file list. Menu clicks and key presses both go through Click, which refuses items that
 * cannot run, calls the member handler and refreshes the states. The procedures that forward to
 * the editor and to the recent list refresh them the same way.
 */
#include "app/form1.h"

#include <utility>

namespace vz {

namespace {

// One item's definition: the TForm1 member it fills, its Name, Caption, shortcut text and handler.
// A null handler marks a submenu parent or a "-" separator, which Click then refuses.
struct ItemRow {
  MenuItem TForm1::*item;
  const char* name;
  const char* caption;
  const char* shortcut;
  void (TForm1::*onClick)();
};

}  // namespace

// BuildMenu runs first, so UpdateActions sets states on items that already have their names,
// handlers and children.
TForm1::TForm1(const Platform& platform, Ui& ui) : platform_(platform), ui_(ui) {
  BuildMenu();
  UpdateActions();
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  // The rows follow the menus depth first. The table is static and built once; it fills only each
  // item's own fields, and the tree's shape is set by the lists below.
  static const ItemRow kItems[] = {
      {&TForm1::File1, "File1", "&File", "", nullptr},
      {&TForm1::New1, "New1", "&New", "Ctrl+N", &TForm1::New1Click},
      {&TForm1::Open1, "Open1", "&Open", "Ctrl+O", &TForm1::Open1Click},
      {&TForm1::Reopen1, "Reopen1", "&Reopen", "", nullptr},
      {&TForm1::RecentFile1, "RecentFile1", "Recent File 1", "", &TForm1::RecentFile1Click},
      {&TForm1::RecentFile2, "RecentFile2", "Recent File 2", "", &TForm1::RecentFile2Click},
      {&TForm1::RecentFile3, "RecentFile3", "Recent File 3", "", &TForm1::RecentFile3Click},
      {&TForm1::RecentFile4, "RecentFile4", "Recent File 4", "", &TForm1::RecentFile4Click},
      {&TForm1::RecentFile5, "RecentFile5", "Recent File 5", "", &TForm1::RecentFile5Click},
      {&TForm1::Import1, "Import1", "&Import", "Ctrl+T", &TForm1::Import1Click},
      {&TForm1::N1, "N1", "-", "", nullptr},
      {&TForm1::Save1, "Save1", "&Save", "Ctrl+S", &TForm1::Save1Click},
      {&TForm1::SaveAs1, "SaveAs1", "Save &As", "", &TForm1::SaveAs1Click},
      {&TForm1::Export1, "Export1", "&Export…", "", &TForm1::Export1Click},
      {&TForm1::Properties1, "Properties1", "P&roperties…", "", &TForm1::Properties1Click},
      {&TForm1::N2, "N2", "-", "", nullptr},
      {&TForm1::Status1, "Status1", "S&tatus", "", &TForm1::Status1Click},
      {&TForm1::N3, "N3", "-", "", nullptr},
      {&TForm1::Exit1, "Exit1", "E&xit", "", &TForm1::Exit1Click},
      {&TForm1::Edit1, "Edit1", "&Edit", "", nullptr},
      {&TForm1::Undo1, "Undo1", "&Undo", "Ctrl+Z", &TForm1::Undo1Click},
      {&TForm1::Redo1, "Redo1", "&Redo", "Ctrl+Y", &TForm1::Redo1Click},
      {&TForm1::N4, "N4", "-", "", nullptr},
      {&TForm1::Cut1, "Cut1", "&Cut", "Ctrl+X", &TForm1::Cut1Click},
      {&TForm1::Copy1, "Copy1", "C&opy", "Ctrl+C", &TForm1::Copy1Click},
      {&TForm1::Paste1, "Paste1", "&Paste", "Ctrl+V", &TForm1::Paste1Click},
      {&TForm1::N5, "N5", "-", "", nullptr},
      {&TForm1::Clear1, "Clear1", "C&lear", "", &TForm1::Clear1Click},
      {&TForm1::Restore1, "Restore1", "R&estore", "", &TForm1::Restore1Click},
      {&TForm1::N8, "N8", "-", "", nullptr},
      {&TForm1::Resize1, "Resize1", "Resi&ze", "", &TForm1::Resize1Click},
      {&TForm1::CharSize1, "CharSize1", "Char &Size", "", nullptr},
      {&TForm1::DecreaseWidth1, "DecreaseWidth1", "&Decrease Width", "F9",
       &TForm1::DecreaseWidth1Click},
      {&TForm1::IncreaseWidth1, "IncreaseWidth1", "Increase &Width", "F10",
       &TForm1::IncreaseWidth1Click},
      {&TForm1::DecreaseHeight1, "DecreaseHeight1", "Decrease &Height", "F11",
       &TForm1::DecreaseHeight1Click},
      {&TForm1::IncreaseHeight1, "IncreaseHeight1", "&Increase Height", "F12",
       &TForm1::IncreaseHeight1Click},
      {&TForm1::N7, "N7", "-", "", nullptr},
      {&TForm1::Move1, "Move1", "&Move", "", nullptr},
      {&TForm1::Left1, "Left1", "&Left", "F5", &TForm1::Left1Click},
      {&TForm1::Right1, "Right1", "&Right", "F6", &TForm1::Right1Click},
      {&TForm1::Up1, "Up1", "&Up", "F7", &TForm1::Up1Click},
      {&TForm1::Down1, "Down1", "&Down", "F8", &TForm1::Down1Click},
      {&TForm1::GlobalMove1, "GlobalMove1", "&Global Move", "", nullptr},
      {&TForm1::Left2, "Left2", "&Left", "Shift+F5", &TForm1::Left2Click},
      {&TForm1::Right2, "Right2", "&Right", "Shift+F6", &TForm1::Right2Click},
      {&TForm1::Up2, "Up2", "&Up", "Shift+F7", &TForm1::Up2Click},
      {&TForm1::Down2, "Down2", "&Down", "Shift+F8", &TForm1::Down2Click},
      {&TForm1::TransformFont1, "TransformFont1", "&Transform Font…", "",
       &TForm1::TransformFont1Click},
      {&TForm1::N9, "N9", "-", "", nullptr},
      {&TForm1::AddGlyph1, "AddGlyph1", "A&dd Glyph…", "", &TForm1::AddGlyph1Click},
      {&TForm1::RemoveGlyph1, "RemoveGlyph1", "Remo&ve Glyph", "", &TForm1::RemoveGlyph1Click},
      {&TForm1::GlyphMetrics1, "GlyphMetrics1", "Glyph Me&trics…", "", &TForm1::GlyphMetrics1Click},
      {&TForm1::Options1, "Options1", "&Options", "", nullptr},
      {&TForm1::ASCIIinfo1, "ASCIIinfo1", "&ASCII Info", "", &TForm1::ASCIIinfo1Click},
      {&TForm1::Coordinates1, "Coordinates1", "&Coordinates", "", &TForm1::Coordinates1Click},
      {&TForm1::Grid1, "Grid1", "&Grid", "", &TForm1::Grid1Click},
      {&TForm1::N256CharacterFont1, "N256CharacterFont1", "&256-Character Font", "",
       &TForm1::N256CharacterFont1Click},
      {&TForm1::GridSpacing1, "GridSpacing1", "Grid &Spacing", "", nullptr},
      {&TForm1::Normal1, "Normal1", "&Normal", "", &TForm1::Normal1Click},
      {&TForm1::Compressed1, "Compressed1", "&Compressed", "", &TForm1::Compressed1Click},
      {&TForm1::Resolution1, "Resolution1", "&Resolution", "", nullptr},
      {&TForm1::MatchDisplay1, "MatchDisplay1", "&Match Display", "", &TForm1::MatchDisplay1Click},
      {&TForm1::Res640x480, "Res640x480", "&640x480", "", &TForm1::Res640x480Click},
      {&TForm1::Res800x600, "Res800x600", "&800x600", "", &TForm1::Res800x600Click},
      {&TForm1::Res1024x768, "Res1024x768", "&1024x768", "", &TForm1::Res1024x768Click},
      {&TForm1::Res1280x1024, "Res1280x1024", "1&280x1024", "", &TForm1::Res1280x1024Click},
      {&TForm1::Display1, "Display1", "&Display", "", nullptr},
      {&TForm1::Pick1, "Pick1", "Pic&k", "F2", &TForm1::Pick1Click},
      {&TForm1::Prev1, "Prev1", "&Prev", "F3", &TForm1::Prev1Click},
      {&TForm1::Next1, "Next1", "&Next", "F4", &TForm1::Next1Click},
      {&TForm1::Help1, "Help1", "&Help", "", nullptr},
      {&TForm1::Contents1, "Contents1", "&Contents", "F1", &TForm1::Contents1Click},
      {&TForm1::TopicSearch1, "TopicSearch1", "&Topic Search", "", &TForm1::TopicSearch1Click},
      {&TForm1::N6, "N6", "-", "", nullptr},
      {&TForm1::About1, "About1", "&About", "", &TForm1::About1Click},
  };
  for (const ItemRow& row : kItems) {
    // The member pointer picks this form's own item, so one static table serves every instance.
    MenuItem& item = this->*row.item;
    item.Name = row.name;
    item.Caption = row.caption;
    item.Shortcut = ShortCut::Parse(row.shortcut);
    // A member-function pointer is stored here and called later through this->* in Click.
    item.OnClick = row.onClick;
  }

  // The tree's shape lives only in these lists. A row that no list names is still filled in, but
  // it cannot be reached from MainMenu1.
  File1.Items = {&New1,    &Open1,       &Reopen1, &Import1, &N1, &Save1, &SaveAs1,
                 &Export1, &Properties1, &N2,      &Status1, &N3, &Exit1};
  Reopen1.Items = {&RecentFile1, &RecentFile2, &RecentFile3, &RecentFile4, &RecentFile5};
  Edit1.Items = {&Undo1,          &Redo1,     &N4,        &Cut1,         &Copy1,
                 &Paste1,         &N5,        &Clear1,    &Restore1,     &N8,
                 &Resize1,        &CharSize1, &N7,        &Move1,        &GlobalMove1,
                 &TransformFont1, &N9,        &AddGlyph1, &RemoveGlyph1, &GlyphMetrics1};
  CharSize1.Items = {&DecreaseWidth1, &IncreaseWidth1, &DecreaseHeight1, &IncreaseHeight1};
  Move1.Items = {&Left1, &Right1, &Up1, &Down1};
  GlobalMove1.Items = {&Left2, &Right2, &Up2, &Down2};
  Options1.Items = {&ASCIIinfo1,         &Coordinates1, &Grid1,
                    &N256CharacterFont1, &GridSpacing1, &Resolution1};
  GridSpacing1.Items = {&Normal1, &Compressed1};
  Resolution1.Items = {&MatchDisplay1, &Res640x480, &Res800x600, &Res1024x768, &Res1280x1024};
  Display1.Items = {&Pick1, &Prev1, &Next1};
  Help1.Items = {&Contents1, &TopicSearch1, &N6, &About1};
  MainMenu1 = {&File1, &Edit1, &Options1, &Display1, &Help1};

  // States of the form definition, before settings and handlers change them.
  for (MenuItem* recent : Reopen1.Items) recent->Visible = false;
  // These are the starting checks: the three display toggles, and the first item of GridSpacing1
  // and of Resolution1.
  ASCIIinfo1.Checked = true;
  Coordinates1.Checked = true;
  Grid1.Checked = true;
  Normal1.Checked = true;
  MatchDisplay1.Checked = true;

  // Both file dialogs share the filter, default extension and start folder. The filter is
  // description|pattern pairs, with ZVK first.
  OpenDialog1.filter = SaveDialog1.filter = "Font files (*.zvk)|*.zvk|All files (*.*)|*.*";
  OpenDialog1.defaultExt = SaveDialog1.defaultExt = "zvk";
  OpenDialog1.initialDir = SaveDialog1.initialDir = ".";
  FontDialog1.initial.face = "System";
  FontDialog1.initial.pointSize = 10;
}

void TForm1::UpdateActions() {
  const bool named = !document_.FontFileName.empty();
  // Reopen1 is enabled only while some slot of the list holds a name.
  Reopen1.Enabled = recent_.AnyListed();
  // A font from another format has no ZVK file yet: Save asks for one.
  Save1.Enabled = named || document_.fromOtherFormat;
  // Status tells a ZVK file's facts; the character range is a ZVK font's.
  Status1.Enabled = named && !document_.model;
  N256CharacterFont1.Enabled = !document_.model;
  // A ZVK font's glyphs are its range's codes; a glyph's metrics are its width.
  RemoveGlyph1.Enabled = document_.model && document_.model->font.glyphs.size() > 1;
  GlyphMetrics1.Enabled = document_.model != nullptr;
  // The undo, size and navigation items take the editor's answers unchanged; the form adds no rule
  // of its own to them.
  Undo1.Enabled = editor_.CanUndo();
  Redo1.Enabled = editor_.CanRedo();
  DecreaseWidth1.Enabled = editor_.CanDecreaseWidth();
  IncreaseWidth1.Enabled = editor_.CanIncreaseWidth();
  DecreaseHeight1.Enabled = editor_.CanDecreaseHeight();
  IncreaseHeight1.Enabled = editor_.CanIncreaseHeight();
  Prev1.Enabled = editor_.CanGoPrev();
  Next1.Enabled = editor_.CanGoNext();
  // An empty text leaves Panel1 as it was. The initial "Panel1" caption, or the last glyph text,
  // stays until the editor has a text to show.
  if (!editor_.GlyphPanelText().empty()) Panel1.Caption = editor_.GlyphPanelText();
}

bool TForm1::Click(MenuItem& item) {
  // Clicking File1 (no handler) or a recent-file slot hidden in BuildMenu returns false and skips
  // UpdateActions.
  if (!item.Enabled || !item.Visible || item.OnClick == nullptr) return false;
  (this->*item.OnClick)();
  // Any handler may change the document, the editor or the recent list, so the states are
  // refreshed after each one.
  UpdateActions();
  return true;
}

void TForm1::KeyPress(Key key, Modifiers shift) {
  // The modifiers are reduced with KeysOnly before the ShortCut is built, so only what it keeps
  // must equal an item's parsed shortcut, e.g. Shift with F5 for Left2.
  const ShortCut pressed{key, shift.KeysOnly()};
  if (MenuItem* item = menu_.FindShortcut(pressed)) {
    // Any item that FindShortcut returns ends the key here, whether or not Click runs it.
    Click(*item);
    return;
  }
  FormKeyDown(key, shift);
}

// Reopen1.Enabled depends on the list, so each change to the list is followed by UpdateActions.
void TForm1::AddRecentFile(const std::string& name) {
  recent_.Add(name);
  UpdateActions();
}

void TForm1::RemoveRecentFile(int n) {
  recent_.Remove(n);
  UpdateActions();
}

// These procedures call the editor directly rather than through Click, so each one adds the
// UpdateActions that Click would have run.
void TForm1::LayoutScreen() {
  editor_.LayoutScreen();
  UpdateActions();
}
void TForm1::DrawGridLines(bool withGuides) {
  editor_.DrawGridLines(withGuides);
  UpdateActions();
}
void TForm1::DrawGlyphBounds(int32_t code) {
  editor_.DrawGlyphBounds(code);
  UpdateActions();
}
void TForm1::ShowGlyph(int32_t code) {
  editor_.ShowGlyph(code);
  UpdateActions();
}
void TForm1::MakeCurrent(int32_t code) {
  editor_.MakeCurrent(code);
  UpdateActions();
}
void TForm1::ClearPreviewArea() {
  editor_.ClearPreviewArea();
  UpdateActions();
}
void TForm1::CommitGlyph(int32_t code) {
  editor_.CommitGlyph(code);
  UpdateActions();
}
void TForm1::FitAndCommitGlyph(int32_t code) {
  editor_.FitAndCommitGlyph(code);
  UpdateActions();
}
void TForm1::UpdateNavigationItems() {
  editor_.UpdateNavigationItems();
  UpdateActions();
}
void TForm1::UpdateCharSizeItems() {
  editor_.UpdateCharSizeItems();
  UpdateActions();
}
void TForm1::PushUndoSnapshot() {
  editor_.PushUndoSnapshot();
  UpdateActions();
}
void TForm1::ClearUndoHistory() {
  editor_.ClearUndoHistory();
  UpdateActions();
}
void TForm1::FreeUndoBuffers() {
  editor_.FreeUndoBuffers();
  UpdateActions();
}

void TForm1::SetCaption(const std::string& caption) {
  Caption = caption;
  // The caption is kept on the form and then passed to ui_, so front ends are told of each change.
  ui_.CaptionChanged(caption);
}

}  // namespace vz

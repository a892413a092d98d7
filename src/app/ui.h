#pragma once
// The windowing services the forms call: message boxes, the system dialogs,
// modal forms, help, the pointer shape and the application object. Each front
// end (the Qt desktop, the headless driver's scripted answers) implements it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/controls.h"
#include "app/pick_dialog.h"
#include "editor/glyph_editor.h"
#include "platform/types.h"

namespace vz {

enum class MessageKind { Confirm, Error, Info };
enum class MessageAnswer { Yes, No, Ok, Cancel };
enum class CursorShape { Default, Hourglass };

// A file dialog as the form prepares it before each use.
struct FileDialogOptions {
  std::string filter;      // "Description|pattern|Description|pattern"
  std::string defaultExt;  // appended when the typed name has no extension
  std::string initialDir;
  std::string fileName;  // preset name, without folder
  bool overwritePrompt = false;
  bool hideReadOnly = false;
  bool pathMustExist = false;
};

struct FontDialogOptions {
  bool trueTypeOnly = false;  // only scalable outline fonts are offered
  bool effects = false;       // underline, strikeout and colour can be chosen
  FontRequest initial;        // the dialog keeps the last chosen font
};

// File > Export: a save dialog whose filter chooses the format.
struct ExportDialogOptions {
  FileDialogOptions file;               // one filter pair a format
  std::vector<std::string> formats;     // the format word of each pair: "bdf", "psf", ...
  std::vector<std::string> extensions;  // each pair's extension, added to a name without one
};

struct ExportChoice {
  std::string path;
  std::string format;  // a word of ExportDialogOptions::formats; empty: by the name's extension
};

// The Properties dialog: the values it shows first and the limits of the baseline.
struct PropertiesDialogOptions {
  std::string family;
  int baseline = 0;
  int maxBaseline = 0;
};

struct PropertiesChoice {
  std::string family;
  int baseline = 0;  // as typed; the form checks it against the cell
};

// Edit > Add Glyph: the text field's first text and what the font can take.
struct AddGlyphDialogOptions {
  std::string text;
  std::string hint;  // "Character, U+XXXX, 0xHEX or decimal code:"
};

// Edit > Glyph Metrics: the current glyph's metrics (GlyphMetrics: advance,
// xOffset = left bearing, yOffset = vertical offset) and its caption.
struct GlyphMetricsDialogOptions {
  std::string glyph;  // "U+0416 Ж"
  GlyphMetrics metrics;
  int32_t maxAdvance = 0;  // the grid's columns
};

// File > Properties of a font of another format: every property the model
// holds. `otherProperties` is the list of the rest, one a line: NAME VALUE,
// a string value in double quotes (a quote inside doubled), a number bare.
struct FontPropertiesSheet {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t pixelSize = 0;
  int32_t pointSize = 0;  // decipoints
  int32_t resolutionX = 0;
  int32_t resolutionY = 0;
  std::string family;
  std::string foundry;
  std::string weight;
  std::string slant;
  std::string setWidth;
  std::string spacing;
  std::string copyright;
  int32_t defaultChar = -1;  // -1: none
  std::string otherProperties;

  bool operator==(const FontPropertiesSheet&) const = default;
};

// Edit > Transform Font: which glyphs a transform changes.
enum class TransformScope { AllGlyphs, CodeRange, CurrentGlyph };

// The dialog's answer, as the user gave it; the form checks the texts.
struct TransformChoice {
  std::string name;       // a transform's name: "embolden"
  std::string parameter;  // as typed; ignored for a transform that takes none
  TransformScope scope = TransformScope::AllGlyphs;
  std::string range;  // for CodeRange: "65-90", "0x41", "U+00C0-U+00FF"
};

// The transforms the dialog lists, in order, and the choice it starts from.
struct TransformDialogOptions {
  struct Row {
    std::string name;
    std::string summary;    // what the list shows
    std::string parameter;  // the parameter's form ("N", "90|180|270"); empty when it takes none
  };
  std::vector<Row> transforms;
  int32_t currentGlyph = 0;  // for the "current glyph" choice's label
  TransformChoice initial;   // the last choice made
};

class Ui {
 public:
  virtual ~Ui() = default;
  // Confirm boxes answer Yes or No, and Escape or the box's close button give
  // No, the answer that keeps the user's data (a scripted Ui may answer Cancel
  // for Escape: anything but Yes counts as No); error and info boxes answer Ok.
  virtual MessageAnswer MessageBox(MessageKind kind, const std::string& text) = 0;
  // The chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) = 0;
  virtual std::optional<FontRequest> RunFontDialog(const FontDialogOptions& options) = 0;
  // Nothing when cancelled (and from front ends that have no such dialog).
  virtual std::optional<ExportChoice> RunExportDialog(const ExportDialogOptions&) {
    return std::nullopt;
  }
  virtual std::optional<PropertiesChoice> RunPropertiesDialog(const PropertiesDialogOptions&) {
    return std::nullopt;
  }
  // The text typed, nothing when cancelled.
  virtual std::optional<std::string> RunAddGlyphDialog(const AddGlyphDialogOptions&) {
    return std::nullopt;
  }
  virtual std::optional<GlyphMetrics> RunGlyphMetricsDialog(const GlyphMetricsDialogOptions&) {
    return std::nullopt;
  }
  // The sheet as the user left it, nothing when cancelled.
  virtual std::optional<FontPropertiesSheet> RunFontPropertiesDialog(const FontPropertiesSheet&) {
    return std::nullopt;
  }
  virtual std::optional<TransformChoice> RunTransformDialog(const TransformDialogOptions&) {
    return std::nullopt;
  }
  // A long command's progress: `done` of `total` steps of `what`. Shown only
  // once the command has run for a while; false when the user cancels it.
  virtual bool ShowProgress(const std::string& /*what*/, int /*done*/, int /*total*/) {
    return true;
  }
  // Shows the Pick Character dialog modally, running its handlers as the user
  // works it; true when it closed with OK.
  virtual bool ShowPickDialog(TPickDlg& dialog) = 0;
  virtual void ShowAboutBox(TAboutBox& box) = 0;
  virtual void HelpContext(const std::string& topic) = 0;
  virtual void HelpSearch(const std::string& text) = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  // The main window's caption changed.
  virtual void CaptionChanged(const std::string& caption) = 0;
  // A panel must be repainted at once (progress during long commands).
  virtual void RepaintPanel(const Panel& panel) = 0;
  // Ends the application's message loop (Exit).
  virtual void Terminate() = 0;
  virtual void Minimize() = 0;

  // A question answered Yes, No or Cancel; Escape and the box's close button
  // give Cancel. A Ui without such a box asks Yes or No.
  virtual MessageAnswer AskYesNoCancel(const std::string& text) {
    return MessageBox(MessageKind::Confirm, text);
  }
};

}  // namespace vz

/*
 * Drives the editor from script lines, with no window shown. The constructor owns the display,
 * surface, clipboard, fonts and settings; Start hands them to a new FormSession as a Platform,
 * activates and paints the form, and may open a font. Execute splits each line and dispatches it
 * through RunCommand. A dialog command queues its answer on ui_, and any other command calls the
 * form directly. After each command the changed rectangles are dropped, the session shuts down if
 * the form ended, and SortErrors files the error boxes shown since the line began. heldButtons_,
 * errorExpected_ and ended_ carry state from one line to the next, and script mistakes are thrown
 * as ScriptError.
 */
#include "headless/headless_session.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "app/form1.h"
#include "gx/gx.h"
#include "headless/bmp_file.h"
#include "headless/printable_text.h"
#include "headless/sheet_answer.h"
#include "headless/state_json.h"
#include "model/cp1252.h"
#include "model/utf8.h"
#include "platform/clipboard_dib.h"
#include "platform/freetype_font_engine.h"
#include "platform/picture_file.h"
#include "settings/ini_settings_store.h"
#include "transform/font_transforms.h"

namespace vz {

namespace {

// A path from the script as the dialogs hand it over: full.
std::string FullPath(const std::string& path) {
  // The error_code overload never throws; on failure the path is returned as given.
  // lexically_normal removes "." and ".." without touching the file system, so "a/../b.fnt" with
  // working directory /w becomes "/w/b.fnt".
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

// The bounds count the command word too and are inclusive: "menu NAME" needs exactly 2 words.
void ExpectCount(const std::vector<ScriptWord>& words, size_t low, size_t high, const char* usage) {
  if (words.size() < low || words.size() > high) {
    throw ScriptError(std::string("usage: ") + usage);
  }
}

// A quoted word never matches a keyword, so a file really named cancel can be given in quotes.
bool IsWord(const ScriptWord& word, const char* text) {
  return !word.quoted && word.text == text;
}

// Far beyond any screen the driver makes: a coordinate outside is a mistake
// in the script (the editor would pull it in to its own limit).
constexpr int kCoordinateLimit = 65536;

// The accepted range is inclusive, so -65536 and 65536 both pass.
int ParseCoordinate(const ScriptWord& word, const char* what) {
  const int value = ParseScriptInteger(word, what);
  if (value < -kCoordinateLimit || value > kCoordinateLimit) {
    throw ScriptError(std::string(what) + " " + word.text + " out of -65536..65536");
  }
  return value;
}

// Longer names are refused by the system anyway (PATH_MAX); refused here, a
// name of megabytes never reaches a message.
constexpr size_t kMaxPathBytes = 4096;

// The length is checked before any message echoes the name.
const std::string& ScriptPath(const ScriptWord& word) {
  if (word.text.size() > kMaxPathBytes) {
    throw ScriptError("file name longer than 4096 bytes: " + EchoedWord(word.text));
  }
  return word.text;
}

MouseButton ParseButton(const ScriptWord& word) {
  if (word.text == "left") return MouseButton::Left;
  if (word.text == "right") return MouseButton::Right;
  if (word.text == "middle") return MouseButton::Middle;
  throw ScriptError("bad mouse button " + EchoedWord(word.text) + " (left, right or middle)");
}

std::optional<std::string> DialogPath(const ScriptWord& word) {
  if (IsWord(word, "cancel")) return std::nullopt;
  return FullPath(ScriptPath(word));
}

}  // namespace

// The display reports 32 bits per pixel, so GxGetColorDepth skips the system colour copies. The
// surface is never smaller than 1280x1024, even for a smaller screen.
HeadlessSession::HeadlessSession(int screenWidth, int screenHeight, std::ostream& out,
                                 std::unique_ptr<SettingsStore> settings)
    : out_(out),
      display_(screenWidth, screenHeight, 32),
      // The window covers the editor's screen, whichever size it chooses.
      surface_(std::max(screenWidth, 1280), std::max(screenHeight, 1024)),
      fonts_(std::make_unique<FreeTypeFontEngine>()),
      settings_(settings ? std::move(settings) : std::make_unique<IniSettingsStore>()),
      ui_(out) {}

// A run that stopped half-way gives back what the graphics layer holds, but
// stores no settings: the form session sees to that.
HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::Start(const std::string& fontPath) {
  // Counted before the form is created, so an error box shown while starting or opening the font
  // counts as unexpected.
  const size_t shownBefore = ui_.messages.size();
  Platform platform;
  platform.surface = &surface_;
  platform.display = &display_;
  platform.clipboard = &clipboard_;
  platform.fonts = fonts_.get();
  platform.settings = settings_.get();
  form_ = std::make_unique<FormSession>(platform, ui_);
  form_->Create();
  Form().FormActivate();
  Form().FormPaint();
  if (!fontPath.empty()) Form().OpenFromCommandLine(fontPath);
  SortErrors(shownBefore, false);
}

void HeadlessSession::Execute(const std::string& line) {
  // After shutdown, every further line is ignored.
  if (ended_) return;
  const std::vector<ScriptWord> words = SplitScriptLine(line);
  if (words.empty()) return;
  // expect-error only arms the flag for the next command; a second one before that command is a
  // script error.
  if (words[0].text == "expect-error") {
    ExpectCount(words, 1, 1, "expect-error");
    if (errorExpected_) throw ScriptError("expect-error twice before one command");
    errorExpected_ = true;
    return;
  }
  const size_t shownBefore = ui_.messages.size();
  // A throw here leaves errorExpected_ set and skips the checks below, but any throw also ends the
  // run in the driver.
  RunCommand(words);
  // Nothing shows the window's changed rectangles: drop them as they come.
  surface_.TakeDirty();
  // ended_ keeps Shutdown from running twice; the form can end through its own flag or through the
  // UI's terminate call.
  if (!ended_ && (Form().Terminated || ui_.TerminateCalled())) Shutdown();
  // std::exchange runs before SortErrors, so the flag is already cleared if SortErrors throws.
  SortErrors(shownBefore, std::exchange(errorExpected_, false));
}

void HeadlessSession::Finish() {
  if (ended_) return;
  const size_t shownBefore = ui_.messages.size();
  // Quit asks CloseQuery first; if the form refuses to close, for instance when a save question is
  // cancelled, the session has not ended and the script fails.
  Quit();
  if (!ended_) throw ScriptError("the script ended while the window stayed open");
  SortErrors(shownBefore, std::exchange(errorExpected_, false));
}

std::vector<std::string> HeadlessSession::TakeUnexpectedErrors() {
  return std::exchange(unexpectedErrors_, {});
}

// Only Error-kind messages count. When expected, any number of them is accepted, but none at all
// throws. When not expected, each is queued for the driver and counted.
void HeadlessSession::SortErrors(size_t shownBefore, bool expected) {
  bool shown = false;
  for (size_t i = shownBefore; i < ui_.messages.size(); ++i) {
    if (ui_.messages[i].kind != MessageKind::Error) continue;
    shown = true;
    if (!expected) {
      unexpectedErrors_.push_back(ui_.messages[i].text);
      ++unexpectedErrorCount_;
    }
  }
  if (expected && !shown) throw ScriptError("expect-error: the command showed no error box");
}

void HeadlessSession::Quit() {
  if (Form().CloseQuery()) Shutdown();
}

void HeadlessSession::Shutdown() {
  form_->Destroy();
  ended_ = true;
}

void HeadlessSession::RunCommand(const std::vector<ScriptWord>& words) {
  const std::string& command = words[0].text;
  TForm1& form = Form();
  if (command == "menu") {
    ExpectCount(words, 2, 2, "menu NAME");
    MenuItem* item = form.FindItem(words[1].text);
    if (item == nullptr) throw ScriptError("no menu item " + EchoedWord(words[1].text));
    form.Click(*item);  // a disabled or hidden item does nothing
  } else if (command == "key") {
    ExpectCount(words, 2, 2, "key KEYS");
    const ShortCut key = ShortCut::Parse(words[1].text);
    if (key.key == Key::None) throw ScriptError("bad key " + EchoedWord(words[1].text));
    // Held mouse buttons join the key's modifiers, so a key pressed during a drag sees them.
    form.KeyPress(key.key, key.modifiers | heldButtons_);
  } else if (command == "mouse") {
    Mouse(words);
  } else if (command == "click") {
    ExpectCount(words, 4, 4, "click BUTTON X Y");
    // A click is a down and an up at the same point, sent with the words the script gave.
    Mouse({{"mouse"}, {"down"}, words[1], words[2], words[3]});
    Mouse({{"mouse"}, {"up"}, words[1], words[2], words[3]});
  } else if (command == "answer") {
    ExpectCount(words, 2, 2, "answer yes|no|cancel");
    if (words[1].text == "yes") {
      ui_.QueueAnswer(MessageAnswer::Yes);
    } else if (words[1].text == "no") {
      ui_.QueueAnswer(MessageAnswer::No);
    } else if (words[1].text == "cancel") {
      ui_.QueueAnswer(MessageAnswer::Cancel);  // Escape: No where a box has no Cancel
    } else {
      throw ScriptError("usage: answer yes|no|cancel");
    }
  } else if (command == "open-dialog") {
    ExpectCount(words, 2, 2, "open-dialog PATH|cancel");
    ui_.QueueOpenDialog(DialogPath(words[1]));
  } else if (command == "save-dialog") {
    ExpectCount(words, 2, 2, "save-dialog PATH|cancel");
    ui_.QueueSaveDialog(DialogPath(words[1]));
  } else if (command == "export-dialog") {
    ExpectCount(words, 2, 3, "export-dialog PATH [FORMAT] | cancel");
    // Only a lone unquoted cancel cancels; with a format word, "cancel" is taken as a file name.
    if (words.size() == 2 && IsWord(words[1], "cancel")) {
      ui_.QueueExportDialog(std::nullopt);
      return;
    }
    // A missing format is passed as an empty string.
    ui_.QueueExportDialog(
        ExportChoice{FullPath(ScriptPath(words[1])), words.size() == 3 ? words[2].text : ""});
  } else if (command == "properties-dialog") {
    ExpectCount(words, 4, 4, "properties-dialog FAMILY BASELINE ok|cancel");
    if (words[3].text != "ok" && words[3].text != "cancel") {
      throw ScriptError("usage: properties-dialog FAMILY BASELINE ok|cancel");
    }
    if (words[3].text == "cancel") {
      ui_.QueuePropertiesDialog(std::nullopt);
      return;
    }
    // The family is passed unchecked; only the baseline must parse as an integer.
    ui_.QueuePropertiesDialog(
        PropertiesChoice{words[1].text, ParseScriptInteger(words[2], "baseline")});
  } else if (command == "transform-dialog") {
    TransformDialog(words);
  } else if (command == "font-properties-dialog") {
    ui_.QueueFontPropertiesDialog(SheetAnswer(words));
  } else if (command == "add-glyph-dialog") {
    ExpectCount(words, 3, 3, "add-glyph-dialog TEXT ok|cancel");
    if (words[2].text != "ok" && words[2].text != "cancel") {
      throw ScriptError("usage: add-glyph-dialog TEXT ok|cancel");
    }
    // The text is queued only on ok; cancel queues nothing to add.
    ui_.QueueAddGlyphDialog(words[2].text == "ok" ? std::optional(words[1].text) : std::nullopt);
  } else if (command == "metrics-dialog") {
    constexpr const char* kUsage = "metrics-dialog ADVANCE LEFT VOFFSET ok|cancel";
    ExpectCount(words, 5, 5, kUsage);
    if (words[4].text != "ok" && words[4].text != "cancel") {
      throw ScriptError(std::string("usage: ") + kUsage);
    }
    if (words[4].text == "cancel") {
      ui_.QueueGlyphMetricsDialog(std::nullopt);
      return;
    }
    ui_.QueueGlyphMetricsDialog(GlyphMetrics{ParseScriptInteger(words[1], "advance"),
                                             ParseScriptInteger(words[2], "left bearing"),
                                             ParseScriptInteger(words[3], "vertical offset")});
  } else if (command == "font-dialog") {
    // Checked before ExpectCount, because the cancel form has 2 words while the family form needs
    // 3 to 7.
    if (words.size() == 2 && IsWord(words[1], "cancel")) {
      ui_.QueueFontDialog(std::nullopt);
      return;
    }
    ExpectCount(words, 3, 7,
                "font-dialog FAMILY SIZE [bold] [italic] [underline] [strikeout] | cancel");
    FontRequest font;
    font.face = words[1].text;
    font.pointSize = ParseScriptInteger(words[2], "font size");
    // Styles may come in any order, and a repeat is harmless.
    for (size_t i = 3; i < words.size(); ++i) {
      const std::string& style = words[i].text;
      if (style == "bold") {
        font.bold = true;
      } else if (style == "italic") {
        font.italic = true;
      } else if (style == "underline") {
        font.underline = true;
      } else if (style == "strikeout") {
        font.strikeout = true;
      } else {
        throw ScriptError("bad font style " + EchoedWord(style));
      }
    }
    ui_.QueueFontDialog(font);
  } else if (command == "pick") {
    ExpectCount(words, 4, 4, "pick ascii|decimal|hex TEXT ok|cancel");
    PickAnswer pick;
    pick.radio = words[1].text;
    if (pick.radio != "ascii" && pick.radio != "decimal" && pick.radio != "hex") {
      throw ScriptError("bad radio button " + EchoedWord(pick.radio) + " (ascii, decimal or hex)");
    }
    // An unquoted "-" leaves the field empty; a quoted "-" is taken as the text.
    if (!IsWord(words[2], "-")) pick.text = words[2].text;
    if (words[3].text != "ok" && words[3].text != "cancel") {
      throw ScriptError("usage: pick ascii|decimal|hex TEXT ok|cancel");
    }
    pick.ok = words[3].text == "ok";
    ui_.QueuePick(std::move(pick));
  } else if (command == "state") {
    std::vector<std::string> keys;
    // With no keys the list is empty.
    for (size_t i = 1; i < words.size(); ++i) keys.push_back(words[i].text);
    out_ << EditorStateJson(form, ui_.Cursor(), keys) << "\n";
  } else if (command == "glyph") {
    ExpectCount(words, 2, 2, "glyph CODE|U+XXXX|#N|NAME");
    PrintGlyph(GlyphOfWord(words[1]));
  } else if (command == "screenshot") {
    ExpectCount(words, 2, 2, "screenshot FILE");
    Screenshot(ScriptPath(words[1]));
  } else if (command == "clipboard-put") {
    ExpectCount(words, 2, 2, "clipboard-put FILE");
    ClipboardPut(ScriptPath(words[1]));
  } else if (command == "clipboard-get") {
    ExpectCount(words, 2, 2, "clipboard-get FILE");
    ClipboardGet(ScriptPath(words[1]));
  } else if (command == "clipboard-text") {
    ExpectCount(words, 2, 2, "clipboard-text TEXT");
    // The clipboard is emptied before the text goes in, as clipboard-put does for a bitmap.
    clipboard_.Clear();
    clipboard_.SetText(words[1].text);
  } else if (command == "tool") {
    ExpectCount(words, 2, 2, "tool pen|line|rect|filled-rect|ellipse|fill|select");
    const GlyphTool* tool = FindGlyphTool(words[1].text);
    if (tool == nullptr) throw ScriptError("unknown tool \"" + words[1].text + "\"");
    form.SelectTool(*tool);
  } else if (command == "drag") {
    ExpectCount(words, 6, 6, "drag left|right X1 Y1 X2 Y2");
    Mouse({{"mouse"}, {"down"}, words[1], words[2], words[3]});
    // One move straight to the end point, with the button still held, before the release there.
    Mouse({{"mouse"}, {"move"}, words[4], words[5]});
    Mouse({{"mouse"}, {"up"}, words[1], words[4], words[5]});
  } else if (command == "glyph-op") {
    ExpectCount(words, 2, 2, "glyph-op flip-h|flip-v|rotate-left|rotate-right|invert");
    const std::optional<GlyphOperation> operation = GlyphOperationNamed(words[1].text);
    if (!operation) throw ScriptError("unknown glyph operation \"" + words[1].text + "\"");
    form.ApplyGlyphOperation(*operation);
  } else if (command == "drop-selection") {  // Escape
    ExpectCount(words, 1, 1, "drop-selection");
    form.DropSelection();
  } else if (command == "quit") {
    ExpectCount(words, 1, 1, "quit");
    Quit();
  } else {
    throw ScriptError("unknown command " + EchoedWord(command));
  }
}

void HeadlessSession::TransformDialog(const std::vector<ScriptWord>& words) {
  static constexpr const char* kUsage =
      "transform-dialog NAME [PARAMETER] [all|current|RANGE] | cancel";
  if (words.size() == 2 && IsWord(words[1], "cancel")) {
    ui_.QueueTransformDialog(std::nullopt);
    return;
  }
  ExpectCount(words, 2, 4, kUsage);
  // The name must be a known transform; its entry decides whether a parameter word follows.
  const FontTransform* transform = FindFontTransform(words[1].text);
  if (transform == nullptr) throw ScriptError("unknown transform " + EchoedWord(words[1].text));
  TransformChoice choice;
  choice.name = words[1].text;
  size_t next = 2;
  // The parameter field is there only for a transform that takes one.
  if (!transform->parameter.empty()) {
    if (words.size() < 3) throw ScriptError(std::string("usage: ") + kUsage);
    choice.parameter = words[next++].text;
  }
  // At most one word may follow the parameter. For a transform without a parameter, "NAME all" is
  // fine, but "NAME x all" leaves next + 1 = 3 < 4 and fails.
  if (next + 1 < words.size()) throw ScriptError(std::string("usage: ") + kUsage);
  if (next < words.size()) {
    const ScriptWord& scope = words[next];
    if (IsWord(scope, "all")) {
      choice.scope = TransformScope::AllGlyphs;
    } else if (IsWord(scope, "current")) {
      choice.scope = TransformScope::CurrentGlyph;
    } else {
      // Any other word is taken as a code range and passed on as text, unchecked here.
      choice.scope = TransformScope::CodeRange;
      choice.range = scope.text;
    }
  }
  ui_.QueueTransformDialog(std::move(choice));
}

void HeadlessSession::Mouse(const std::vector<ScriptWord>& words) {
  // A move names no button; the buttons still held from earlier downs go with it.
  if (words.size() >= 2 && words[1].text == "move") {
    ExpectCount(words, 4, 4, "mouse move X Y");
    const int x = ParseCoordinate(words[2], "x");
    const int y = ParseCoordinate(words[3], "y");
    Form().FormMouseMove(heldButtons_, x, y);
    return;
  }
  ExpectCount(words, 5, 5, "mouse down|up BUTTON X Y");
  const MouseButton button = ParseButton(words[2]);
  const int x = ParseCoordinate(words[3], "x");
  const int y = ParseCoordinate(words[4], "y");
  if (words[1].text == "down") {
    // The set is changed before the form is told, so on down the handler sees the new button held
    // and on up it sees the button released.
    heldButtons_ |= HeldButton(button);
    Form().FormMouseDown(button, heldButtons_, x, y);
  } else if (words[1].text == "up") {
    heldButtons_ = heldButtons_.Without(HeldButton(button));
    Form().FormMouseUp(button, heldButtons_, x, y);
  } else {
    throw ScriptError("usage: mouse down|up BUTTON X Y, mouse move X Y");
  }
}

int HeadlessSession::GlyphOfWord(const ScriptWord& word) {
  const FontDocument& document = Form().Document();
  const std::string& text = word.text;
  std::optional<int32_t> code;
  // U+XXXX is looked up in the font's model, or without one through CP-1252; a code point with no
  // CP-1252 byte leaves code empty and fails below.
  if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
    const std::optional<char32_t> value = CodePointOfText(text);
    if (!value) throw ScriptError("bad code point " + EchoedWord(text));
    if (document.model) {
      code = document.CodeOfCharacter(*value);
    } else if (const int cp = UnicodeToCp1252(*value); cp >= 0) {
      code = cp;
    }
  } else if (text.size() > 1 && text[0] == '#') {
    char* end = nullptr;
    // "#N" is a glyph table index; trailing characters, as in "#12x", or an index past the table
    // leave code empty.
    const long value = std::strtol(text.c_str() + 1, &end, 10);
    if (*end == '\0' && value >= 0 && value < static_cast<long>(document.font.GlyphTable.size()))
      code = static_cast<int32_t>(value);
  } else if (!text.empty() &&
             (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
    const int value = ParseScriptInteger(word, "character code");
    if (!document.model) {
      if (value < 0 || value > 255) throw ScriptError("character code out of 0..255");
      // Without a model, a number 0..255 is returned as the code without any lookup.
      return value;
    }
    code = document.CodeOfCharacter(value);
  } else {
    // Any other word is looked up as a glyph name.
    code = document.CodeOfName(text);
  }
  if (!code) throw ScriptError("the font has no glyph " + EchoedWord(text));
  return *code;
}

void HeadlessSession::PrintGlyph(int code) {
  // Each row prints most significant bit first: column 10 of a row reads byte 1 with mask 0x20. An
  // index past the bitmap prints as clear.
  const GlyphRecord glyph = Form().Document().font.GlyphTable.Copy(static_cast<size_t>(code));
  out_ << "code " << code << " width " << glyph.width << " height " << glyph.height << "\n";
  const int rowBytes = glyph.RowBytes();
  for (int row = 0; row < glyph.height; ++row) {
    std::string line;
    for (int column = 0; column < glyph.width; ++column) {
      const size_t index = static_cast<size_t>(row) * rowBytes + column / 8;
      const bool set =
          index < glyph.bitmap.size() && (glyph.bitmap[index] & (0x80 >> (column % 8)));
      line += set ? '#' : '.';
    }
    out_ << line << "\n";
  }
}

void HeadlessSession::Screenshot(const std::string& path) {
  const GxBufferView view = Form().Editor().Picture();
  if (view.pixels == nullptr) throw ScriptError("there is no screen buffer to write");
  // The buffer can be wider than the editor's screen, so the picture is cut to the layout's screen
  // width.
  const int width = std::min(Form().Editor().Layout().ScreenWidth, view.width);
  const Result<std::vector<uint8_t>> file = BmpFileFromDib(MakeDib8(
      width, view.height, view.pixels, static_cast<size_t>(view.stride), GxGetLayerColorTable()));
  if (!file) throw ScriptError(file.message());
  if (const Status written = WriteWholeBinaryFile(path, *file); !written)
    throw ScriptError(written.message());
}

// The file as another program would put it on the clipboard: the desktop
// hands BMP and PNG pictures to the editor as the same DIBs.
void HeadlessSession::ClipboardPut(const std::string& path) {
  // The file is converted before the clipboard is touched, so a bad picture leaves the old
  // contents in place.
  const Result<std::vector<uint8_t>> file = ReadWholeBinaryFile(path);
  if (!file) throw ScriptError(file.message());
  Result<std::vector<uint8_t>> dib = ClipboardDibFromPictureFile(*file);
  if (!dib) throw ScriptError(EchoedWord(path) + ": " + dib.message());
  clipboard_.Clear();
  clipboard_.PutDib(std::move(*dib));
}

void HeadlessSession::ClipboardGet(const std::string& path) {
  // Only a bitmap on the clipboard can be written; text alone fails here.
  if (!clipboard_.HasDib()) throw ScriptError("the clipboard holds no bitmap");
  const Result<std::vector<uint8_t>> file = BmpFileFromDib(*clipboard_.Dib());
  if (!file) throw ScriptError(file.message());
  if (const Status written = WriteWholeBinaryFile(path, *file); !written)
    throw ScriptError(written.message());
}

}  // namespace vz

#pragma once
// The main form's fixed texts: its questions, messages and titles, word for
// word as the user sees them.
#include <string>
#include <vector>

namespace vz::texts {

inline constexpr const char* kModifiedContinue = "Font has been modified. Continue anyway?";
inline constexpr const char* kModifiedExit = "Font has been modified. Exit?";
inline constexpr const char* kModifiedSave = "Font has been modified. Save changes?";

inline constexpr const char* kGlobalMoveLeft =
    "You will not be able to undo the global move left operation. Continue?";
inline constexpr const char* kGlobalMoveRight =
    "You will not be able to undo the global move right operation. Continue?";
inline constexpr const char* kGlobalMoveUp =
    "You will not be able to undo the global move up operation. Continue?";
inline constexpr const char* kGlobalMoveDown =
    "You will not be able to undo the global move down operation. Continue?";

inline constexpr const char* kTransformCannotBeUndone =
    "You will not be able to undo the font transform. Continue?";

inline constexpr const char* kSpacingRefused =
    "This font contains at least one glyph that is wider or taller than the new edit grid size. "
    "You cannot perform this operation without first unloading the current font or reducing the "
    "sizes of the affected glyphs.";
inline constexpr const char* kEraseUndoQuestion =
    "This operation will erase all undo and redo information. Continue?";
inline constexpr const char* kNothingToPaste = "The clipboard holds no picture that can be pasted.";

// Asked before a font is written to a format that cannot hold all of it.
inline std::string LossQuestion(const std::string& formatTitle,
                                const std::vector<std::string>& losses) {
  std::string text = "The " + formatTitle + " cannot hold all of the font:";
  for (const std::string& line : losses) text += "\r" + line;
  return text + "\rWrite it anyway?";
}

inline std::string ResolutionChange(const std::string& what) {
  return "The resolution change to " + what + " will be in effect the next time you start VUZeviv.";
}

inline constexpr const char* kNewFontTitle = "VUZeviv - new font";
inline std::string FileTitle(const std::string& fileName) {
  return "VUZeviv - " + fileName;
}

// Asked before a 96-character font leaves glyphs with ink out of its file.
// The first save after an open could not keep the file as it was in its .bak.
inline std::string SaveWithoutBackup(const std::string& backupName, const std::string& cause) {
  return "Unable to make the backup copy\r" + backupName + "\r" + cause +
         "\rSave the font without a backup?";
}
inline std::string LeaveOutGlyphs(int count) {
  return std::to_string(count) + (count == 1 ? " glyph" : " glyphs") + " outside codes 32 to 127 " +
         (count == 1 ? "has" : "have") + " pixels set. A 96-character font does not save " +
         (count == 1 ? "it" : "them") + ". Switch to 96 characters?";
}

}  // namespace vz::texts

/*
 * Resolves what File > Export writes by comparing the typed path's extension with the extension
 * listed at the chosen format's index.
 */
#include "app/export_choice.h"

#include <algorithm>
#include <cctype>

namespace vz {

namespace {

// The extension after the name's last dot, lower case; empty when it has none.
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory, so "a.d/font" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

ExportChoice ResolveExportChoice(const ExportDialogOptions& options, const ExportChoice& chosen) {
  const std::string extension = ExtensionOf(chosen.path);
  const auto& known = options.extensions;
  const bool named =
      !extension.empty() && std::find(known.begin(), known.end(), extension) != known.end();
  const auto word = std::find(options.formats.begin(), options.formats.end(), chosen.format);
  // An unknown or empty chosen format leaves the format empty, so the caller reports it.
  if (chosen.format.empty() || word == options.formats.end()) return {chosen.path, {}};
  const size_t index = static_cast<size_t>(word - options.formats.begin());
  const std::string own = index < known.size() ? known[index] : std::string();
  // A name ending in another listed format's extension wins, and the format is left for the name
  // to decide.
  if (named && extension != own) return {chosen.path, {}};
  if (named || own.empty()) return chosen;
  // An unlisted or missing extension gets the format's own appended: "font.txt" with own "psf"
  // becomes "font.txt.psf".
  return {chosen.path + "." + own, chosen.format};
}

}  // namespace vz

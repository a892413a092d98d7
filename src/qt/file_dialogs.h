#pragma once
// The system's Open and Save As dialogs, prepared from the form's file dialog options.
#include <QStringList>
#include <optional>
#include <string>

#include "app/ui.h"

class QWidget;

namespace vz {

// "Font files (*.zvk)|*.zvk|All files (*.*)|*.*" as Qt name filters:
// "Font files (*.zvk)", "All files (*)". "*.*" means every file, as it does on
// the system the filters were written for.
QStringList NameFiltersFromFilter(const std::string& filter);

enum class FileDialogMode { Open, Save };

// Runs the dialog modally; the chosen full path, or nothing when cancelled.
std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogOptions& options,
                                         FileDialogMode mode);

}  // namespace vz

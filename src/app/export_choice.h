#pragma once
// What File > Export writes, from the name typed and the type chosen in its dialog.
#include "app/ui.h"

namespace vz {

// The typed name's extension decides the format when it names one of the
// dialog's formats; the chosen type then only tells formats of one extension
// apart (PSF1 and PSF2). A name whose extension names none keeps the chosen
// type and gets its extension. The answer's format is empty when the name
// alone decides (or nothing does: the caller then says so).
ExportChoice ResolveExportChoice(const ExportDialogOptions& options, const ExportChoice& chosen);

}  // namespace vz

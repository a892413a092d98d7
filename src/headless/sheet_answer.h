#pragma once
// The driver's answer to the Properties dialog of a font of another format:
// `font-properties-dialog [FIELD=VALUE...] ok|cancel`, each word changing one
// field of the sheet the dialog shows.
#include <vector>

#include "headless/script_line.h"
#include "headless/scripted_ui.h"

namespace vz {

// The moves the words make; ScriptError for an unknown field or a bad number.
ScriptedUi::SheetMoves SheetAnswer(const std::vector<ScriptWord>& words);

}  // namespace vz

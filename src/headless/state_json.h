#pragma once
// The editor state as one line of JSON, for the driver's `state` command.
#include <string>
#include <vector>

#include "app/ui.h"

namespace vz {

class TForm1;

// A JSON string literal; control characters (carriage returns included) are escaped.
std::string JsonString(const std::string& text);

// The whole state, or only `keys` in the order given; "Items.NAME" picks one
// menu item. Throws ScriptError for a key it does not know.
std::string EditorStateJson(TForm1& form, CursorShape cursor,
                            const std::vector<std::string>& keys = {});

}  // namespace vz

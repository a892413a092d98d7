#pragma once
// The editor state as one line of JSON, for the driver's `state` command.
#include <string>
#include <vector>

#include "app/ui.h"

namespace vz {

class TForm1;

// A JSON string literal of valid UTF-8: control characters (carriage returns
// included) and DEL are escaped as JSON escapes them, bytes that are not UTF-8 as
// Utf8Escaped writes them.
std::string JsonString(const std::string& text);

// The whole state, or only `keys` in the order given; "Items.NAME" picks one
// menu item. Throws ScriptError for a key it does not know.
std::string EditorStateJson(TForm1& form, CursorShape cursor,
                            const std::vector<std::string>& keys = {});

}  // namespace vz

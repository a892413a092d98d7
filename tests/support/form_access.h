#pragma once
// Test set-up's one door into a form's document: fixtures put prepared or
// damaged glyph records and file state in place before they drive the form.
// Everything a test checks it reads through the form's public surface.
#include "app/form1.h"

namespace vz::test {

struct FormAccess {
  static FontDocument& Document(TForm1& form) { return form.document_; }
  // The editor, for a test that runs one of its commands past the form's items.
  static GlyphEditor& Editor(TForm1& form) { return form.editor_; }
};

}  // namespace vz::test

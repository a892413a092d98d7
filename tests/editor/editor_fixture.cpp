/*
 * Implements the EditorTest helpers. Start puts a virtual display, an image surface of the same
 * size, the clipboard and the fonts into a FormSession, and Stop destroys the form before
 * releasing the session. The other helpers work through Gx pixels and glyph records: they draw and
 * read back the preview, turn glyph bitmaps to and from text art whose rows each begin with a
 * newline, click, and check that the grid cells repeat the preview.
 */
#include "editor_fixture.h"

#include "gx/gx.h"

namespace vz::test {

void EditorTest::Start(const EditorOptions& options) {
  // Started as the program starts: Match Display picks the display's size.
  display_.SetScreenSize(options.width, options.height);
  surface_ = std::make_unique<ImageSurface>(options.width, options.height);

  Platform platform;
  platform.surface = surface_.get();
  platform.display = &display_;
  platform.clipboard = &clipboard_;
  platform.fonts = &fonts_;
  session_ = std::make_unique<FormSession>(platform, ui_);
  // The menu checks are set after the session is built and before Create, so the form is created
  // with them already in place.
  F().Normal1.Checked = options.normalSpacing;
  F().Compressed1.Checked = !options.normalSpacing;
  F().N256CharacterFont1.Checked = options.font256;
  session_->Create();
}

void EditorTest::Stop() {
  session_->Destroy();
  session_.reset();
}
// Rows are aligned to the bottom: with two rows, row 0 goes to PreviewBottom - 1 and row 1 to
// PreviewBottom.
void EditorTest::DrawPreview(const std::vector<std::string>& rows) {
  const int count = static_cast<int>(rows.size());
  for (int r = 0; r < count; ++r) {
    const int y = G().PreviewBottom - (count - 1 - r);
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      const char pixel = rows[r][c];
      // Any character other than '#' or '.' is read as a colour index by its digit, so '3' paints
      // colour 3.
      GxSetColor(pixel == '#' ? InkColor : pixel == '.' ? PaperColor : pixel - '0');
      GxDrawPoint(G().PreviewLeft + c, y);
    }
  }
}

std::string EditorTest::PreviewArt(int width, int height) {
  std::string art;
  for (int y = G().PreviewBottom - height + 1; y <= G().PreviewBottom; ++y) {
    art += '\n';
    for (int x = G().PreviewLeft; x < G().PreviewLeft + width; ++x) {
      const int pixel = GxGetPixel(x, y);
      art += pixel == InkColor ? '#' : pixel == PaperColor ? '.' : '?';
    }
  }
  return art;
}

std::string EditorTest::GlyphArt(int code) {
  const GlyphRecord& glyph = Glyph(code);
  const int rowBytes = glyph.RowBytes();
  std::string art;
  for (int row = 0; row < glyph.height; ++row) {
    art += '\n';
    for (int column = 0; column < glyph.width; ++column) {
      // Each row is RowBytes long and bits run from the high bit down, so column 9 is bit 0x40 of
      // byte 1.
      const uint8_t byte = glyph.bitmap[row * rowBytes + column / 8];
      art += (byte & (0x80 >> (column % 8))) ? '#' : '.';
    }
  }
  return art;
}

std::string EditorTest::Art(const std::vector<std::string>& rows) {
  std::string art;
  // The newline before each row matches PreviewArt and GlyphArt, so Art({"##"}) is "\n##".
  for (const std::string& row : rows) art += '\n' + row;
  return art;
}

void EditorTest::SetGlyph(int code, const std::vector<std::string>& rows) {
  GlyphRecord& glyph = EditGlyph(code);
  glyph.width = static_cast<int32_t>(rows.front().size());
  glyph.height = static_cast<int32_t>(rows.size());
  // The whole bitmap is cleared first, so bits of an earlier shape do not linger outside the new
  // box.
  glyph.bitmap.fill(0);
  const int rowBytes = glyph.RowBytes();
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      if (rows[row][column] == '#')
        glyph.bitmap[row * rowBytes + column / 8] |= 0x80 >> (column % 8);
    }
  }
}

void EditorTest::Click(MouseButton button, int x, int y) {
  F().FormMouseDown(button, {}, x, y);
  F().FormMouseUp(button, {}, x, y);
}

bool EditorTest::GridMirrorsPreview() {
  for (int j = 0; j < G().GridRows; ++j) {
    for (int i = 0; i < G().GridColumns; ++i) {
      const int preview = GxGetPixel(G().PreviewLeft + i, G().PreviewTop + j);
      const int cellLeft = G().GridLeft + i * G().CellSize + 1;
      const int cellTop = G().GridTop + j * G().CellSize + 1;
      // Each cell's interior is a square of CellSize - 1 pixels starting one pixel in from its
      // top-left corner, past the grid line; every pixel there must equal the preview pixel for
      // that cell.
      for (int dy = 0; dy < G().CellSize - 1; ++dy) {
        for (int dx = 0; dx < G().CellSize - 1; ++dx) {
          if (GxGetPixel(cellLeft + dx, cellTop + dy) != preview) return false;
        }
      }
    }
  }
  return true;
}

uint32_t EditorTest::PaletteColor(int colorIndex) {
  const PaletteEntry& entry = GxGetLayerPalette().entries[colorIndex];
  return 0xFF000000u | (uint32_t{entry.red} << 16) | (uint32_t{entry.green} << 8) | entry.blue;
}

}  // namespace vz::test

// Region copy between buffers and clipboard transfer of DIB blocks.
#include <cstring>
#include <functional>
#include <string>

#include "gx_fixture.h"

namespace vz::test {
namespace {

using Clipboard = GxTest;
using Block = std::vector<uint8_t>;

// Copies the raw bytes of v in host byte order to offset at, with no bounds check, so the caller
// must keep at + 4 within the block.
void Put32(Block& b, size_t at, int32_t v) {
  std::memcpy(b.data() + at, &v, 4);
}
void Put16(Block& b, size_t at, uint16_t v) {
  std::memcpy(b.data() + at, &v, 2);
}
// Reads four bytes at offset at in host byte order, the inverse of Put32.
int32_t Get32(const Block& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// An 8-bit bottom-up DIB with a full colour table (entry i = (i, 255 - i, 7))
// whose pixel at column x of stored row r is value(x, r).
Block MakeDib(int32_t width, int32_t height, std::function<uint8_t(int, int)> value) {
  // Rows are padded to a multiple of four bytes, e.g. width 5 gives (5 + 3) & ~3 = 8, while width
  // 8 stays 8.
  const int32_t rowLength = (width + 3) & ~3;
  // 1064 is the 40-byte header plus 256 four-byte colour entries, so a 4 × 4 bitmap takes 1064 +
  // 16 bytes.
  Block b(1064 + static_cast<size_t>(rowLength) * height);
  // The header holds size 40, width, a positive height (rows stored bottom-up), one plane and 8
  // bits per pixel; every other header byte stays zero, so compression and the colour count are 0.
  Put32(b, 0, 40);
  Put32(b, 4, width);
  Put32(b, 8, height);
  Put16(b, 12, 1);
  Put16(b, 14, 8);
  for (int i = 0; i < 256; ++i) {
    // Each colour quad is stored as blue, green, red and a reserved byte, which stays 0.
    b[40 + 4 * i] = 7;  // blue
    b[41 + 4 * i] = static_cast<uint8_t>(255 - i);
    b[42 + 4 * i] = static_cast<uint8_t>(i);
  }
  for (int r = 0; r < height; ++r) {
    // value is also asked for the filler columns past width, which lets the paste test give them
    // their own colour.
    for (int x = 0; x < rowLength; ++x) b[1064 + r * rowLength + x] = value(x, r);
  }
  return b;
}

// Copies a 10 × 10 region from a into b, which is closed, and checks that bad handles on either
// side write nothing.
TEST_F(Clipboard, RegionCopyPlacesTheLowerLeftAndNeedsNoActiveBuffer) {
  const int32_t a = OpenNewBuffer(16, 16);
  GxSetColor(1);
  GxFillRect(0, 9, 0, 9);
  GxSetColor(2);
  GxDrawPoint(0, 9);
  GxDrawPoint(9, 0);
  const int32_t b = OpenNewBuffer(120, 120);
  // Leaves no ActiveBuffer: the copy works on the handles alone.
  GxCloseBuffer();
  // The destination point (100, 109) is the lower-left corner, that is minx and maxy, so source
  // (x, y) lands on (x + 100, y + 100).
  GxCopyBufferRegion(0, 9, 0, 9, 100, 109, a, b);
  GxCopyBufferRegion(0, 9, 0, 9, 0, 9, a, 31);  // a free slot: ignored
  // A negative source handle is ignored.
  GxCopyBufferRegion(0, 9, 0, 9, 0, 9, -1, b);
  // Handle 32 lies past the 32 slots the fixture frees, so this call is ignored as well.
  GxCopyBufferRegion(0, 9, 0, 9, 0, 9, a, 32);
  // The copy does not open either buffer.
  EXPECT_EQ(GxGetActiveBuffer(), -1);
  GxOpenBuffer(b);
  // The ring of colour 0 around the block shows that the copy covers exactly x and y from 100 to
  // 109.
  EXPECT_EQ(Picture(99, 110, 99, 110, 0),
            Art({"############", "#..........#", "#..........#", "#..........#", "#..........#",
                 "#..........#", "#..........#", "#..........#", "#..........#", "#..........#",
                 "#..........#", "############"}));
  // The two corner points keep their places: (0, 9) goes to (100, 109) and (9, 0) goes to (109,
  // 100).
  EXPECT_EQ(GxGetPixel(100, 109), 2);
  EXPECT_EQ(GxGetPixel(109, 100), 2);
  // None of the calls with a bad handle wrote at b's origin.
  EXPECT_EQ(GxGetPixel(0, 0), 0);
}

// Moving a rectangle down or across inside one buffer: the rows the copy reads
// must not have been overwritten by rows it has already written.
TEST_F(Clipboard, RegionCopyWithinOneBufferKeepsOverlappingRows) {
  struct Case {
    int32_t destx, desty;
    std::string expected;
  };
  // Going to (4, 6) shifts the shape by (+2, +2), so rows 3 and 4 are both read and written; going
  // to (5, 4) shifts it by (+3, 0), so columns 5 to 7 overlap instead.
  const Case cases[] = {
      {4, 6,
       Art({"............", "..##........", "..#.#.......", "..#.##......", "..###.#.....",
            "....#..#....", "....######..", "............"})},
      {5, 4,
       Art({"............", "..##.##.....", "..#.##.#....", "..#..#..#...", "..#########.",
            "............", "............", "............"})},
  };
  for (const Case& c : cases) {
    // Each case uses a new buffer, so the pixels of the previous copy do not carry over.
    const int32_t buffer = OpenNewBuffer(12, 8);
    const char* source[] = {"##....", "#.#...", "#..#..", "######"};
    GxSetColor(1);
    for (int32_t row = 0; row < 4; ++row) {
      for (int32_t col = 0; col < 6; ++col) {
        // Draws the shape across x 2..7 and y 1..4, the region copied below.
        if (source[row][col] == '#') GxDrawPoint(2 + col, 1 + row);
      }
    }
    // The same handle is passed as source and destination.
    GxCopyBufferRegion(2, 7, 1, 4, c.destx, c.desty, buffer, buffer);
    EXPECT_EQ(Picture(0, 11, 0, 7, 1), c.expected) << "to (" << c.destx << "," << c.desty << ")";
    GxCloseBuffer();
    GxFreeBuffer(buffer);
  }
}

TEST_F(Clipboard, CopyPutsAnEightBitDibWithFillerAndThePalette) {
  GxDeletePalette(GxCreatePalette());  // fills the LayerPalette
  OpenNewBuffer(32, 32);
  for (int y = 20; y <= 22; ++y) {
    for (int x = 10; x <= 14; ++x) {
      // Gives each pixel its own colour, from (10, 20) → 10 up to (14, 22) → 34.
      GxSetColor(y * 10 + x - 200);
      GxDrawPoint(x, y);
    }
  }
  const vz::LogicalPalette before = GxGetLayerPalette();
  ASSERT_EQ(GxCopyToClipboard(10, 14, 20, 22), 0);
  ASSERT_TRUE(clipboard.Dib());
  const Block& dib = *clipboard.Dib();
  // Five columns round up to 8 bytes per row, and 3 rows make 24 pixel bytes after the 1064 bytes
  // of header and colour table.
  ASSERT_EQ(dib.size(), 1064u + 24u);
  EXPECT_EQ(Get32(dib, 0), 40);
  // The stored width is the padded row length 8, not 5, so the filler bytes count as pixels.
  EXPECT_EQ(Get32(dib, 4), 8);
  // The positive height marks the rows as bottom-up.
  EXPECT_EQ(Get32(dib, 8), 3);
  EXPECT_EQ(dib[12], 1);
  EXPECT_EQ(dib[14], 8);
  // Compression, image size, resolution and both colour counts stay zero.
  for (size_t i = 16; i < 40; ++i) EXPECT_EQ(dib[i], 0) << i;
  EXPECT_EQ(std::memcmp(dib.data() + 40, GxGetLayerColorTable(), 1024), 0);
  // The pixel bytes start right after the full colour table.
  const Block pixels(dib.begin() + 1064, dib.end());
  EXPECT_EQ(pixels, (Block{30, 31, 32, 33, 34, 255, 255, 255,  // y = 22 first
                           20, 21, 22, 23, 24, 255, 255, 255, 10, 11, 12, 13, 14, 255, 255, 255}));
  ASSERT_TRUE(clipboard.Palette());
  // The clipboard gets the LayerPalette alongside the DIB, and copying leaves that palette as it
  // was.
  EXPECT_EQ(clipboard.Palette()->entries, GxGetLayerPalette().entries);
  EXPECT_EQ(GxGetLayerPalette().entries, before.entries);
  // Copy closes the clipboard again before it returns.
  EXPECT_FALSE(clipboard.IsOpen());
}

TEST_F(Clipboard, CopyAndPasteLeaveTheClipboardAloneWhenItCannotBeOpened) {
  OpenNewBuffer(16, 16);
  clipboard.SetText("kept");
  // Makes every following Open fail.
  clipboard.SetOpenFails(true);
  // Both calls return -1 and leave the text in place: neither of them emptied the clipboard.
  EXPECT_EQ(GxCopyToClipboard(0, 3, 0, 3), -1);
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 0), -1);
  EXPECT_TRUE(clipboard.HasText());
  EXPECT_FALSE(clipboard.HasDib());

  // With no ActiveBuffer, both calls return 0 without opening the clipboard, so opens stays 0
  // (failed opens are counted apart).
  GxCloseBuffer();
  clipboard.SetOpenFails(false);
  EXPECT_EQ(GxCopyToClipboard(0, 3, 0, 3), 0);
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 0), 0);
  EXPECT_EQ(clipboard.Calls().opens, 0);
}

TEST_F(Clipboard, PasteAnchorsAtTheLowerLeftAndIsLimitedByTheBitmap) {
  OpenNewBuffer(32, 32);
  // Pastes an 8 × 3 block of 9 into the rectangle x 4..13, y 2..11; it fills x 4..11 and y 9..11,
  // anchored at (minx, maxy) = (4, 11).
  clipboard.PutDib(MakeDib(8, 3, [](int, int) { return 9; }));
  ASSERT_EQ(GxPasteFromClipboard(4, 13, 2, 11, 3), 0);
  EXPECT_EQ(Picture(3, 14, 1, 12, 9),
            Art({"............", "............", "............", "............", "............",
                 "............", "............", "............", ".########...", ".########...",
                 ".########...", "............"}));

  // Width 5 has rows of 8 bytes: the filler columns come along.
  GxSetColor(0);
  // Clears to colour 0 so that only this paste shows.
  GxEraseBuffer();
  // Width 5 is stored as 8-byte rows whose filler columns 5..7 hold 8, so the paste gives colour 9
  // at x 4..8 and colour 8 at x 9..11.
  clipboard.PutDib(MakeDib(5, 2, [](int x, int r) { return x < 5 ? 9 : 8; }));
  ASSERT_EQ(GxPasteFromClipboard(4, 13, 2, 11, 3), 0);
  EXPECT_EQ(Picture(4, 13, 10, 11, 9), Art({"#####.....", "#####....."}));
  EXPECT_EQ(Picture(4, 13, 10, 11, 8), Art({".....###..", ".....###.."}));

  // A larger bitmap is cut at the rectangle's top and right; its first row lands on maxy.
  clipboard.PutDib(MakeDib(40, 40, [](int x, int r) { return static_cast<uint8_t>(r * 16 + x); }));
  // Rectangle x 0..1, y 0..2: stored row 0 goes on y 2 (values 0, 1), row 1 on y 1 (16, 17) and
  // row 2 on y 0 (32, 33); x 2 lies outside and keeps 0.
  ASSERT_EQ(GxPasteFromClipboard(0, 1, 0, 2, 3), 0);
  EXPECT_EQ(GxGetPixel(0, 2), 0);
  EXPECT_EQ(GxGetPixel(1, 2), 1);
  EXPECT_EQ(GxGetPixel(0, 1), 16);
  EXPECT_EQ(GxGetPixel(1, 0), 33);
  EXPECT_EQ(GxGetPixel(2, 0), 0);
}

TEST_F(Clipboard, PasteFlagsDecidePaletteAndClipboard) {
  GxDeletePalette(GxCreatePalette());  // fills the LayerPalette
  OpenNewBuffer(16, 16);
  const vz::LogicalPalette before = GxGetLayerPalette();

  // Flag 3 leaves both the LayerPalette and the clipboard alone; flag 1 empties the clipboard but
  // keeps the palette; flag 2 loads the palette and keeps the clipboard.
  clipboard.PutDib(MakeDib(4, 4, [](int, int) { return 1; }));
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 3), 0);  // keep both
  EXPECT_TRUE(clipboard.HasDib());
  EXPECT_EQ(GxGetLayerPalette().entries, before.entries);

  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 1), 0);  // the editor's Paste
  EXPECT_EQ(GxGetLayerPalette().entries, before.entries);
  EXPECT_FALSE(clipboard.HasDib());
  // With no DIB left on the clipboard, paste returns -2.
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 1), -2);

  clipboard.PutDib(MakeDib(4, 4, [](int, int) { return 1; }));
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 2), 0);  // load the palette, keep the clipboard
  EXPECT_TRUE(clipboard.HasDib());
  const vz::LogicalPalette& after = GxGetLayerPalette();
  // Entries 0..9 are kept, and 10..255 come from the DIB's table as (i, 255 - i, 7) marked
  // kPcReserved.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(after.entries[i], before.entries[i]) << i;
  for (int i = 10; i < 256; ++i) {
    EXPECT_EQ(after.entries[i],
              (vz::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7,
                                vz::kPcReserved}))
        << i;
  }
  // Loading the palette also brings the ActiveBuffer's own colour table, at offset 40 of its
  // header, in step with the layer.
  const uint8_t* header = GxGetBufferView(GxGetActiveBuffer()).header;
  EXPECT_EQ(std::memcmp(header + 40, GxGetLayerColorTable(), 1024), 0);
}

TEST_F(Clipboard, PasteRefusesWhatItCannotReadAndChangesNothing) {
  OpenNewBuffer(16, 16);
  GxSetColor(4);
  // Fills the buffer with 4 so that any pasted pixel would show.
  GxEraseBuffer();
  const vz::LogicalPalette palette = GxGetLayerPalette();

  clipboard.SetText("only text");
  // A clipboard holding only text returns -2 and keeps the text.
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 0), -2);
  EXPECT_TRUE(clipboard.HasText());

  const Block good = MakeDib(4, 4, [](int, int) { return 1; });
  struct Bad {
    const char* what;
    std::function<void(Block&)> spoil;
  };
  // Each case spoils a copy of a valid 4 × 4 DIB; -8 read as an unsigned size is close to 4 GiB,
  // 1064 + 12 bytes holds 3 of the 4 rows, and offsets 16 and 32 are the compression and
  // colour-count fields.
  const Bad bad[] = {
      {"16 bits per pixel", [](Block& b) { Put16(b, 14, 16); }},
      {"24 bits per pixel", [](Block& b) { Put16(b, 14, 24); }},
      {"shorter than a header", [](Block& b) { b.resize(39); }},
      {"header size below 40", [](Block& b) { Put32(b, 0, 12); }},
      {"header size beyond the block", [](Block& b) { Put32(b, 0, 5000); }},
      {"header size near 4 GiB", [](Block& b) { Put32(b, 0, -8); }},
      {"colour table cut short", [](Block& b) { b.resize(40 + 1000); }},
      {"rows cut short", [](Block& b) { b.resize(1064 + 4 * 3); }},
      {"huge width", [](Block& b) { Put32(b, 4, 0x7FFFFFFF); }},
      {"huge height",
       [](Block& b) {
         // A width of 100 makes the row length times this height overflow 32 bits.
         Put32(b, 8, 0x7FFFFFFF);
         Put32(b, 4, 100);
       }},
      {"zero width", [](Block& b) { Put32(b, 4, 0); }},
      {"top-down rows", [](Block& b) { Put32(b, 8, -4); }},
      {"compressed", [](Block& b) { Put32(b, 16, 1); }},
      {"short colour table", [](Block& b) { Put32(b, 32, 16); }},
  };
  for (const Bad& c : bad) {
    Block block = good;
    c.spoil(block);
    clipboard.PutDib(block);
    // Each one returns -3, leaves the block on the clipboard unchanged and closes the clipboard.
    EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 0), -3) << c.what;
    EXPECT_EQ(clipboard.Dib(), block) << c.what;
    EXPECT_FALSE(clipboard.IsOpen()) << c.what;
  }
  // All 256 pixels still hold 4 and the palette is unchanged.
  EXPECT_EQ(PixelsOf(16, 16, 4).size(), 256u);
  EXPECT_EQ(GxGetLayerPalette().entries, palette.entries);

  // A bitmap that says it holds 256 colours explicitly is fine.
  Block explicitColors = good;
  // A colour count of 256 names the same full table that a count of 0 implies.
  Put32(explicitColors, 32, 256);
  clipboard.PutDib(explicitColors);
  // The paste succeeds and exactly the 16 pixels of the 4 × 4 block take colour 1.
  EXPECT_EQ(GxPasteFromClipboard(0, 3, 0, 3, 1), 0);
  EXPECT_EQ(PixelsOf(16, 16, 1).size(), 16u);
}

}  // namespace
}  // namespace vz::test

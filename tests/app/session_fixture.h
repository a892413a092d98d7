#pragma once
// A headless editor session for tests: the real main form on a virtual
// display, driven by script lines, with settings in memory and a temporary
// folder for font files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "headless/headless_session.h"
#include "model/zvk_file.h"
#include "settings/memory_settings_store.h"

namespace vz::test {

namespace fs = std::filesystem;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vz-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    session.reset();
    fs::remove_all(dir);
  }

  // Starts the editor on a display of the given size; `store` holds what
  // earlier runs stored.
  void Start(int width = 640, int height = 480, const std::string& font = "") {
    auto owned = std::make_unique<MemorySettingsStore>();
    *owned = store;
    settings = owned.get();
    session = std::make_unique<HeadlessSession>(width, height, out, std::move(owned));
    session->Start(font);
  }
  // Runs script lines; returns what they printed.
  std::string Run(std::initializer_list<std::string> lines) {
    out.str("");
    for (const std::string& line : lines) session->Execute(line);
    return Printed();
  }
  std::string Printed() {
    std::string text = out.str();
    out.str("");
    return text;
  }
  TForm1& Form() { return session->Form(); }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }

  // Writes a font with every glyph blank (2 x 1) but glyph 65, which is `rows`.
  std::string WriteFont(const std::string& name, const std::vector<std::string>& rows,
                        int charCount = 96) {
    FontModel font;
    font.SetRange(charCount);
    for (GlyphRecord& glyph : font.GlyphTable) {
      glyph.width = 2;
      glyph.height = 1;
    }
    GlyphRecord& a = font.GlyphTable[65];
    a.width = static_cast<int32_t>(rows.front().size());
    a.height = static_cast<int32_t>(rows.size());
    for (size_t y = 0; y < rows.size(); ++y) {
      for (size_t x = 0; x < rows[y].size(); ++x) {
        if (rows[y][x] == '#') a.bitmap[y * a.RowBytes() + x / 8] |= 0x80 >> (x % 8);
      }
    }
    FileFacts facts;
    const std::string path = PathOf(name);
    EXPECT_TRUE(WriteFontFile(path, font, facts));
    return path;
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The glyph record as pixel art, the way the driver prints it.
  std::string Glyph(int code) {
    out.str("");
    session->Execute("glyph " + std::to_string(code));
    return Printed();
  }

  std::string Slots() {
    std::string text;
    for (const std::string& slot : Form().RecentFiles()) text += (slot.empty() ? "-" : slot) + "|";
    return text;
  }

  fs::path dir;
  MemorySettingsStore store;
  MemorySettingsStore* settings = nullptr;  // the running session's store
  std::ostringstream out;
  std::unique_ptr<HeadlessSession> session;
};

}  // namespace vz::test

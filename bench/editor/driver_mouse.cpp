// The headless driver's mouse events: 1,000 moves that paint cells with the
// left button held, against the same 1,000 moves with no button held (the
// pointer only updates the coordinates panel).
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "headless/headless_session.h"
#include "ratio.h"
#include "settings/ini_settings_store.h"

namespace {

constexpr int kEvents = 1000;

// 1,000 cells of the 1280 x 1024 Normal grid (5-pixel cells from (280, 4)),
// row by row from the bottom-left corner, 40 cells a row.
std::vector<std::string> MoveLines() {
  std::vector<std::string> lines;
  for (int k = 0; k < kEvents; ++k) {
    const int column = k % 40;
    const int row = 191 - k / 40;
    lines.push_back("mouse move " + std::to_string(280 + column * 5 + 2) + " " +
                    std::to_string(4 + row * 5 + 2));
  }
  return lines;
}

class SettingsInMemory : public vz::SettingsStore {
 public:
  bool Contains(const vz::SettingKey&) override { return false; }
  std::optional<int32_t> ReadInteger(const vz::SettingKey&) override { return std::nullopt; }
  std::optional<std::string> ReadString(const vz::SettingKey&) override { return std::nullopt; }
  bool WriteInteger(const vz::SettingKey&, int32_t) override { return true; }
  bool WriteString(const vz::SettingKey&, const std::string&) override { return true; }
};

struct Session {
  std::ostringstream out;
  vz::HeadlessSession driver{1280, 1024, out, std::make_unique<SettingsInMemory>()};
  Session() { driver.Start(""); }
};

void BM_DriverMovesPainting(benchmark::State& state) {
  Session session;
  const std::vector<std::string> moves = MoveLines();
  // One pass first: the glyph box grows to take in the path once, so the
  // timed passes measure painting alone.
  session.driver.Execute("mouse down left 282 961");
  for (const std::string& move : moves) session.driver.Execute(move);
  session.driver.Execute("mouse up left 282 961");
  for (auto _ : state) {
    session.driver.Execute("mouse down left 282 961");
    for (const std::string& move : moves) session.driver.Execute(move);
    session.driver.Execute("mouse up left 282 961");
  }
}

void BM_DriverMovesOnly(benchmark::State& state) {
  Session session;
  const std::vector<std::string> moves = MoveLines();
  for (auto _ : state) {
    for (const std::string& move : moves) session.driver.Execute(move);
  }
}

BENCHMARK(BM_DriverMovesPainting);
BENCHMARK(BM_DriverMovesOnly);

}  // namespace

VZ_RATIO_MAIN({"driver_mouse_paint", "BM_DriverMovesPainting", "BM_DriverMovesOnly", 3.0})

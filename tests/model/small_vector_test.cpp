// The small vector: values stay whole as it moves between its own room and
// the heap, and through copies and moves of either.
#include "model/small_vector.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

namespace vz::test {
namespace {

using Small = SmallVector<uint8_t, 4>;

std::vector<uint8_t> Counting(size_t count) {
  std::vector<uint8_t> values(count);
  std::iota(values.begin(), values.end(), uint8_t{1});
  return values;
}

TEST(SmallVector, ValuesSurviveGrowingCopyingAndMoving) {
  for (const size_t count : {size_t{0}, size_t{3}, size_t{4}, size_t{5}, size_t{300}}) {
    SCOPED_TRACE(count);
    const std::vector<uint8_t> expected = Counting(count);
    Small grown;
    for (uint8_t value : expected) grown.push_back(value);
    EXPECT_EQ(grown, expected);

    Small copy = grown;
    EXPECT_EQ(copy, expected);
    copy.push_back(9);  // the copy owns its values
    EXPECT_EQ(grown, expected);

    Small moved = std::move(copy);
    EXPECT_EQ(moved.size(), count + 1);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from one is empty
    copy = moved;               // and usable
    EXPECT_EQ(copy, moved);

    Small assigned{7, 7, 7, 7, 7, 7};
    assigned = std::move(moved);
    EXPECT_EQ(assigned.size(), count + 1);
    assigned.resize(count);
    EXPECT_EQ(assigned, expected);
  }
}

TEST(SmallVector, InsertEraseAndResizeKeepTheOtherValues) {
  Small values{1, 2, 3};
  const uint8_t more[] = {10, 11, 12};
  values.insert(values.begin() + 1, std::begin(more), std::end(more));  // to the heap
  EXPECT_EQ(values, (std::vector<uint8_t>{1, 10, 11, 12, 2, 3}));
  values.erase(values.begin() + 1, values.begin() + 4);
  EXPECT_EQ(values, (std::vector<uint8_t>{1, 2, 3}));
  values.resize(5);
  EXPECT_EQ(values, (std::vector<uint8_t>{1, 2, 3, 0, 0}));
  values.assign(2, 8);
  EXPECT_EQ(values, (std::vector<uint8_t>{8, 8}));
}

}  // namespace
}  // namespace vz::test

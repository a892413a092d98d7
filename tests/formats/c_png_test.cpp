#include <gtest/gtest.h>

#include "formats/font_formats.h"

namespace vz {
namespace {

TEST(FormatsPlaceholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace vz

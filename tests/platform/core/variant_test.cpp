#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/error.h"
#include "platform/core/variant.h"

namespace {

TEST(Variant, CurrencyBeyondItsSixtyFourBitsIsRefusedNotWrapped) {
    EXPECT_EQ(core::Variant::currency(9e14).toDouble(), 9e14);
    EXPECT_EQ(core::Variant::currency(-9e14).toDouble(), -9e14);
    for (double v : {922337203685478.0, -922337203685478.0, 1e15, std::numeric_limits<double>::infinity(),
                     std::nan("")}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(core::Variant::currency(v), core::ConvertError);
    }
}

}  // namespace

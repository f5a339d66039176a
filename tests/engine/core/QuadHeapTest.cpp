#include "engine/core/QuadHeap.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

namespace hari::test {
namespace {

// Keys with many ties, told apart by the order they went in, as the scheduler's timers are.
using Item = std::pair<int, int>;
struct ItemEarlier {
    bool operator()(const Item& a, const Item& b) const { return a < b; }
};

// Pushes and pops mixed at random, from one item to many levels deep, against the standard
// heap: every pop must give what it gives.
TEST(QuadHeap, PopsInTheOrderOfAStandardHeapWhateverThePushesAndPops) {
    std::mt19937 random(7);
    for (const int size : {1, 2, 5, 17, 300, 5000}) {
        QuadHeap<Item, ItemEarlier> heap;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> expected;
        int order = 0;
        auto pushOne = [&] {
            const Item item{static_cast<int>(random() % 50), order++};
            heap.push(item);
            expected.push(item);
        };
        for (int i = 0; i < size; ++i)
            pushOne();
        while (!expected.empty()) {
            ASSERT_EQ(heap.size(), expected.size()) << size;
            ASSERT_EQ(heap.top(), expected.top()) << size;
            heap.pop();
            expected.pop();
            if (order < 3 * size && random() % 3 == 0)
                pushOne();
        }
        EXPECT_TRUE(heap.empty()) << size;
    }
}

} // namespace
} // namespace hari::test

#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace hari {

/// A min-heap whose nodes have four children: the scheduler's timers. In a frame where many
/// waits end, most of the time goes to popping; four children make a pop walk half the levels
/// of a binary heap, and the four it compares lie side by side in memory.
/// `Earlier(a, b)` is true when a comes out before b; it must be a strict total order for the
/// pops to come out in one defined order.
template <typename T, typename Earlier>
class QuadHeap {
public:
    bool empty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }

    const T& top() const {
        assert(!items.empty() && "top of an empty heap");
        return items.front();
    }

    void push(T item) {
        std::size_t i = items.size();
        items.emplace_back();
        for (; i > 0; i = parentOf(i)) {
            T& parent = items[parentOf(i)];
            if (!earlier(item, parent))
                break;
            items[i] = std::move(parent);
        }
        items[i] = std::move(item);
    }

    void pop() {
        assert(!items.empty() && "pop of an empty heap");
        T last = std::move(items.back());
        items.pop_back();
        const std::size_t count = items.size();
        if (count == 0)
            return;
        std::size_t i = 0;
        for (std::size_t first = 1; first < count; first = 4 * i + 1) {
            std::size_t best = first;
            const std::size_t end = std::min(first + 4, count);
            for (std::size_t c = first + 1; c < end; ++c)
                best = earlier(items[c], items[best]) ? c : best;
            if (!earlier(items[best], last))
                break;
            items[i] = std::move(items[best]);
            i = best;
        }
        items[i] = std::move(last);
    }

private:
    static std::size_t parentOf(std::size_t i) { return (i - 1) / 4; }

    std::vector<T> items;
    [[no_unique_address]] Earlier earlier;
};

} // namespace hari

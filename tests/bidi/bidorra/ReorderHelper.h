#pragma once
// Calls LogicalToVisual on a copy of a text with guarded buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bidi/bidorra/Bidorra.h"

namespace vorla::bidorra::test {

struct Reordered {
    std::u16string logical;  // after marker replacement
    std::u16string visual;   // up to its terminating 0
    std::vector<int> map;    // one entry per unit of the rewritten text
    std::vector<int> levels;
    bool terminated = false;
};

inline constexpr char16_t kGuard = u'\uFDD0';
inline constexpr int kIntGuard = -77;

inline Reordered Reorder(const std::u16string& text, int flags) {
    const std::size_t n = text.size();
    std::vector<char16_t> logical(text.begin(), text.end());
    logical.push_back(0);
    // One guard entry past each buffer's contract shows writes beyond it.
    std::vector<char16_t> visual(n + 2, kGuard);
    std::vector<int> map(n + 1, kIntGuard);
    std::vector<int> levels(n + 1, kIntGuard);
    LogicalToVisual(logical.data(), flags, visual.data(), map.data(), levels.data());
    EXPECT_EQ(visual[n + 1], kGuard) << "visual written past its capacity";
    EXPECT_EQ(map[n], kIntGuard) << "map written past its end";
    EXPECT_EQ(levels[n], kIntGuard) << "levels written past its end";

    Reordered r;
    r.logical = std::u16string(logical.data());
    const std::size_t len = r.logical.size();
    for (std::size_t i = 0; i <= n; ++i) {
        if (visual[i] == 0) {
            r.terminated = true;
            r.visual.assign(visual.data(), i);
            break;
        }
    }
    r.map.assign(map.begin(), map.begin() + static_cast<std::ptrdiff_t>(len));
    r.levels.assign(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(len));
    return r;
}

}  // namespace vorla::bidorra::test

#pragma once
// Checks how a dialog's controls follow their anchors: the dialog grows by 80 across and
// 40 down, and each control of the table must have moved and grown by what its row says.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/win/Dialog.h"

namespace vorla::test {

struct Follows {
    int id;
    int left, top, width, height;
};

inline void ExpectFollows(vorla::win::Dialog& d, std::initializer_list<Follows> table) {
    std::vector<vorla::win::Rect> before;
    for (const Follows& f : table) before.push_back(d.Item(f.id)->WindowRect());
    const vorla::win::Rect w = d.WindowRect();
    d.Move({w.left, w.top, w.right + 80, w.bottom + 40});
    std::size_t i = 0;
    for (const Follows& f : table) {
        SCOPED_TRACE(f.id);
        const vorla::win::Rect after = d.Item(f.id)->WindowRect();
        EXPECT_EQ(after.left - before[i].left, f.left);
        EXPECT_EQ(after.top - before[i].top, f.top);
        EXPECT_EQ(after.Width() - before[i].Width(), f.width);
        EXPECT_EQ(after.Height() - before[i].Height(), f.height);
        ++i;
    }
}

}  // namespace vorla::test

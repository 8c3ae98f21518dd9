#pragma once
// Owner-drawn lists with variable heights: the heights of a run of items set at once,
// with one layout of the list afterwards (a list of many thousand items lays out once,
// not once per item). User-interface thread only.
#include <vector>

namespace vorla::win {

class ListBox;

// Items first, first + 1, ... take the heights (1 to 255 pixels); false when the list is
// not owner-drawn with variable heights or the run passes its end (nothing is changed).
// Without `layOut` the list is not laid out: a caller setting several runs in a row lays
// it out once at the end with LayOutItems.
bool SetItemHeights(ListBox& list, int first, const std::vector<int>& heights, bool layOut = true);
void LayOutItems(ListBox& list);
// Holds the list's drawing (true) while runs are set, and gives it back (false): a list
// drawn between the runs would be laid out whole each time.
void HoldListDrawing(ListBox& list, bool hold);

// Appends `count` items without text, each `height` pixels high until it is measured, in
// one insertion and without notices; the items' data is 0. The index of the first new item,
// or -1 when the list is not owner-drawn with variable heights (nothing is changed).
int AppendBlankItems(ListBox& list, int count, int height);

// The width the list's items are measured with (its viewport's), read without laying the
// list out; 0 when there is none.
int ItemMeasureWidth(const ListBox& list);

}  // namespace vorla::win

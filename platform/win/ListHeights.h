#pragma once
// Owner-drawn lists with variable heights: the heights of a run of items set at once,
// with one layout of the list afterwards (a list of many thousand items lays out once,
// not once per item). A layout is made when the list is next drawn or asked for an
// item's place, so runs set one after another lay the list out once. User-interface
// thread only.
#include <vector>

namespace vorla::win {

class ListBox;

// Items first, first + 1, ... take the heights (1 to 255 pixels); false when the list is
// not owner-drawn with variable heights or the run passes its end (nothing is changed).
// Without `layOut` the list is not laid out: a caller setting several runs in a row lays
// it out once at the end with LayOutItems.
bool SetItemHeights(ListBox& list, int first, const std::vector<int>& heights, bool layOut = true);
// The list is laid out when it is next drawn or asked for an item's place.
void LayOutItems(ListBox& list);
// Holds the list's drawing and layout (true) while runs are set, and gives them back
// (false): a list drawn between the runs would be laid out whole each time. Holds nest.
void HoldListDrawing(ListBox& list, bool hold);
// Holds the list's layout (true) while it waits, for instance for a page from the server
// (the wait's message pump would lay out the whole list), and gives it back (false). Holds
// nest; a layout asked for meanwhile is made after the last one is given back.
void HoldListLayout(ListBox& list, bool hold);

// Appends `count` items without text, each `height` pixels high until it is measured, in
// one insertion and without notices; the items' data is 0. The index of the first new item,
// or -1 when the list is not owner-drawn with variable heights (nothing is changed).
int AppendBlankItems(ListBox& list, int count, int height);

// The width the list's items are measured with (its viewport's), read without laying the
// list out; 0 when there is none.
int ItemMeasureWidth(const ListBox& list);

}  // namespace vorla::win

#include "platform/win/ListHeights.h"

#include <QListWidget>
#include <QStringList>

#include "platform/win/Controls.h"
#include "platform/win/Styles.h"
#include "platform/win/detail/ControlNatives.h"

namespace vorla::win {

namespace {

constexpr int kHeightRole = Qt::UserRole + 1;

}  // namespace

bool SetItemHeights(ListBox& list, int first, const std::vector<int>& heights, bool layOut) {
    auto* n = dynamic_cast<detail::ListNative*>(list.NativeWindow());
    QListWidget* l = n != nullptr ? n->List() : nullptr;
    if (l == nullptr || (n->style & style::ListOwnerDrawVariable) == 0 || first < 0 ||
        first + static_cast<int>(heights.size()) > l->count()) {
        return false;
    }
    for (std::size_t i = 0; i < heights.size(); ++i) {
        int h = heights[i] < 1 ? 1 : heights[i] > 255 ? 255 : heights[i];
        QListWidgetItem* item = l->item(first + static_cast<int>(i));
        // The role the list's owner-draw delegate reads its heights from. An item that
        // has the height already is left alone: a list of placeholders measured again
        // (a new header, a new width) changes no item and sends no change notice for each.
        const int now = item->data(kHeightRole).toInt();
        if (now == h || (now <= 0 && n->blankHeight > 0 && n->blankHeight == h)) {
            continue;
        }
        item->setData(kHeightRole, h);
    }
    if (layOut)
        LayOutItems(list);
    return true;
}

namespace {

detail::HeldLayoutList* HeldListOf(ListBox& list) {
    auto* n = dynamic_cast<detail::ListNative*>(list.NativeWindow());
    return n != nullptr ? dynamic_cast<detail::HeldLayoutList*>(n->List()) : nullptr;
}

}  // namespace

void HoldListDrawing(ListBox& list, bool hold) {
    if (detail::HeldLayoutList* l = HeldListOf(list)) {
        l->HoldDrawing(hold);
    }
}

void HoldListLayout(ListBox& list, bool hold) {
    if (detail::HeldLayoutList* l = HeldListOf(list))
        l->Hold(hold);
}

void LayOutItems(ListBox& list) {
    if (detail::HeldLayoutList* l = HeldListOf(list))
        l->LayOutLater();
}

int AppendBlankItems(ListBox& list, int count, int height) {
    auto* n = dynamic_cast<detail::ListNative*>(list.NativeWindow());
    QListWidget* l = n != nullptr ? n->List() : nullptr;
    if (l == nullptr || (n->style & style::ListOwnerDrawVariable) == 0 || count < 0) {
        return -1;
    }
    const int first = l->count();
    if (count == 0) {
        return first;
    }
    const int h = height < 1 ? 1 : height > 255 ? 255 : height;
    if (n->blankHeight > 0 && n->blankHeight != h) {
        // Items appended blank before keep the height they were given.
        for (int i = 0; i < first; ++i) {
            if (l->item(i)->data(kHeightRole).toInt() <= 0) {
                l->item(i)->setData(kHeightRole, n->blankHeight);
            }
        }
    }
    n->quiet = true;
    QStringList labels;
    labels.reserve(count);
    for (int i = 0; i < count; ++i) {
        labels.append(QString());
    }
    // One model insertion for the whole run; the delegate gives unmeasured items the
    // blank height, and the list lays itself out when it is next drawn or asked.
    n->blankHeight = h;
    l->addItems(labels);
    n->quiet = false;
    return first;
}

int ItemMeasureWidth(const ListBox& list) {
    auto* n = dynamic_cast<detail::ListNative*>(list.NativeWindow());
    QListWidget* l = n != nullptr ? n->List() : nullptr;
    return l != nullptr && l->viewport() != nullptr ? l->viewport()->width() : 0;
}

}  // namespace vorla::win

// The paging of the server-formatted pick lists.
#include "picklists/KeyPagedList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"

namespace picklists {

int PagingState(bool moreAfter, bool moreBefore) {
    if (moreAfter) {
        return moreBefore ? 1 : 3;
    }
    return moreBefore ? 2 : 4;
}

namespace {

// Lines compared without their trailing blanks: the lists keep them cut.
bool SameLine(std::string_view a, std::string_view b) {
    const auto cut = [](std::string_view s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    return cut(a) == cut(b);
}

// A text's length and last eight bytes: equal for equal texts, and cheap to compare.
std::pair<std::size_t, std::uint64_t> Mark(std::string_view text) {
    std::uint64_t tail = 0;
    const std::size_t n = std::min<std::size_t>(sizeof tail, text.size());
    std::memcpy(&tail, text.data() + text.size() - n, n);
    return {text.size(), tail};
}

// The page's items from `from` on that the list does not hold yet, in page order and each
// once. The page is indexed by hash (it is small) and the list read through once against
// it: nothing of a long list is copied or indexed, and a line whose length and end no item
// has is passed over unhashed. An equal hash is compared in full.
std::vector<const std::string*> FreshItems(const AListBox& list, const std::vector<std::string>& items,
                                           std::size_t from) {
    const std::hash<std::string_view> hash;
    std::unordered_multimap<std::size_t, std::size_t> index;  // hash -> first item with that text
    std::vector<std::pair<std::size_t, std::uint64_t>> marks;
    std::vector<bool> held(items.size(), false);
    const auto find = [&](std::string_view text) -> std::optional<std::size_t> {
        const auto [first, last] = index.equal_range(hash(text));
        const auto match = std::find_if(first, last, [&](const auto& entry) { return items[entry.second] == text; });
        return match == last ? std::nullopt : std::optional<std::size_t>(match->second);
    };
    for (std::size_t i = from; i < items.size(); ++i) {
        if (find(items[i])) {
            held[i] = true;  // repeats an item before it
            continue;
        }
        index.emplace(hash(items[i]), i);
        marks.push_back(Mark(items[i]));
    }
    std::sort(marks.begin(), marks.end());
    list.ForEachLine([&](int, const std::string& line) {
        if (!std::binary_search(marks.begin(), marks.end(), Mark(line)))
            return;
        if (const auto item = find(line))
            held[*item] = true;
    });
    std::vector<const std::string*> fresh;
    for (std::size_t i = from; i < items.size(); ++i) {
        if (!held[i])
            fresh.push_back(&items[i]);
    }
    return fresh;
}

}  // namespace

KeyPagedList::KeyPagedList(vorla::win::Window& owner, PagedListDescription description)
    : owner_(owner), description_(std::move(description)) {}

void KeyPagedList::SetMore(AListBox& list, bool moreAfter, bool moreBefore) {
    moreAfter_ = moreAfter;
    moreBefore_ = description_.backward && moreBefore;
    list.SetListMode(PagingState(moreAfter_, moreBefore_));
}

bool KeyPagedList::Reload(AListBox& list) {
    const int selected = list.GetFirstSelected();
    if (First(list, true).status != 0)
        return false;
    const int count = list.LineCount();
    if (count > 0)
        list.SetCurSel(selected >= 0 && selected < count ? selected : count - 1);
    return true;
}

vorla::requests::RequestResult KeyPagedList::First(AListBox& list, bool clear) {
    ListPage page;
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = description_.fetch(nullptr, true, page);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(&owner_, out, true);
        return out;
    }
    Fill(list, page, clear);
    return out;
}

void KeyPagedList::Fill(AListBox& list, const ListPage& page, bool clear) {
    if (clear) {
        list.FreeLines();
    }
    if (!page.items.empty()) {
        list.SetHeaderFormat(page.items.front());
    }
    for (std::size_t i = 1; i < page.items.size(); ++i) {
        list.AddLine(page.items[i]);
    }
    if (clear && list.LineCount() > 0) {
        list.SetCurSel(0);
    }
    const bool full = description_.pageSize <= 0 ||
                      static_cast<int>(page.items.size()) - 1 >= description_.pageSize;
    SetMore(list, page.moreAfter && full, page.moreBefore);
}

int KeyPagedList::Next(AListBox& list) {
    return Further(list, true);
}

int KeyPagedList::Previous(AListBox& list) {
    return Further(list, false);
}

int KeyPagedList::Further(AListBox& list, bool forward) {
    if ((forward ? !moreAfter_ : !moreBefore_) || list.LineCount() == 0) {
        return 0;
    }
    const int boundaryIndex = forward ? list.LineCount() - 1 : 0;
    std::string boundary;
    list.GetLineText(boundary, boundaryIndex);
    // The line as the list holds it, to tell whether the page repeats it.
    const std::string boundaryLine = list.LineAt(boundaryIndex);
    const auto end = [&] {
        (forward ? moreAfter_ : moreBefore_) = false;
        if (!keepState_) {
            list.SetListMode(PagingState(moreAfter_, moreBefore_));
        }
    };
    if (description_.continuable && !description_.continuable(boundary)) {
        end();
        return 0;
    }
    ListPage page;
    list.Send(vorla::win::msg::SetRedraw, 0, 0);
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = description_.fetch(&boundary, forward, page);
    vorla::EndServerWait();
    if (out.status != 0) {
        list.Send(vorla::win::msg::SetRedraw, 1, 0);
        list.Invalidate();
        if (!description_.quietFurther)
            vorla::ShowRequestError(&owner_, out, true);
        return out.status;
    }
    // Item 1 may repeat the boundary line (unless the list says it never does): dropped
    // only when it is that line. A server that answers with lines the list already has
    // would otherwise fill it for ever: a page adding nothing ends the paging.
    std::size_t from = description_.furtherFrom;
    if (from == 2 && page.items.size() > 1 && !SameLine(page.items[1], boundaryLine))
        from = 1;
    const std::vector<const std::string*> fresh = FreshItems(list, page.items, from);
    const int current = list.GetCurSel();
    int added = 0;
    for (const std::string* item : fresh) {
        if (forward) {
            list.AddLine(*item);
        } else {
            list.InsertLine(*item, 0);
        }
        ++added;
    }
    const bool full = description_.pageSize <= 0 ||
                      static_cast<int>(page.items.size()) - 1 >= description_.pageSize;
    const bool more = (forward ? page.moreAfter : page.moreBefore) && full && added > 0;
    (forward ? moreAfter_ : moreBefore_) = more;
    if (!keepState_) {
        list.SetListMode(PagingState(moreAfter_, moreBefore_));
    }
    if (!forward && current >= 0) {
        list.SetCurSel(current + added);  // brings the line back into view
    }
    list.Send(vorla::win::msg::SetRedraw, 1, 0);
    list.Invalidate();
    return 0;
}

}  // namespace picklists

#pragma once
// The paging of the server-formatted pick lists. A list asks for its first page from a
// start point, then for further pages from the key of its boundary line: forward from
// the last line, backward (where the list has it) from the first. A further page may
// repeat the boundary line as its first line, which is then skipped (a server that
// starts after the line loses nothing). The paging ends when the server
// says there is no more, when a page is shorter than a full one (where the list knows its
// page size), when the boundary line carries no usable key, or when a page adds nothing
// new. The list box's paging state follows the two directions, and its drawing is
// suspended while a further page is fetched. Each owner (a dialog, a form, any window
// that shows the errors) describes its list: how a page is asked for and what its
// boundary key is.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "requests/ServiceRequest.h"

class AListBox;
namespace vorla::win {
class Window;
}

namespace picklists {

// One page as the dialog's request left it: item 0 is the list's column format.
struct ListPage {
    std::vector<std::string> items;
    bool moreAfter = false;
    bool moreBefore = false;
};

struct PagedListDescription {
    // Sends a page: the first one (boundary null) or the one after (forward) or before the
    // boundary line's text. Fills `page` on success.
    std::function<vorla::requests::RequestResult(const std::string* boundary, bool forward, ListPage& page)> fetch;
    // Whether the boundary line's text gives a key to continue from (false ends the paging).
    std::function<bool(const std::string& boundary)> continuable;
    // Lines a full page brings (0: the list does not know).
    int pageSize = 0;
    // Whether the list pages backward too.
    bool backward = false;
    // The first item of a further page that is a line of its own (2: item 1 may repeat the
    // boundary line and is dropped when it does; 1: the page starts with new lines).
    std::size_t furtherFrom = 2;
    // A further page that fails is not shown to staff (the next scroll asks again).
    bool quietFurther = false;
};

// The paging state of the list box (its list mode) for the two directions.
int PagingState(bool moreAfter, bool moreBefore);

class KeyPagedList {
  public:
    KeyPagedList(vorla::win::Window& owner, PagedListDescription description);

    // The first page; on success the list is filled anew (`clear`: emptied first, the
    // first line selected). On failure the error is shown and the list stays.
    vorla::requests::RequestResult First(AListBox& list, bool clear = true);
    // The first page again with the selected line kept (the last line when it is gone);
    // false when the page failed (its error shown).
    bool Reload(AListBox& list);
    // Fills the list from a page already fetched (the dialog's constructor asked for it).
    void Fill(AListBox& list, const ListPage& page, bool clear);
    // Further pages, when the list box asks for them (its notices 21 and 22); nothing is
    // asked while the paging in that direction has ended. The status of the request, or
    // 0 when none was sent.
    int Next(AListBox& list);
    int Previous(AListBox& list);

    bool MoreAfter() const { return moreAfter_; }
    bool MoreBefore() const { return moreBefore_; }
    // Sets the paging state anew, as after a first page.
    void SetMore(AListBox& list, bool moreAfter, bool moreBefore);
    // Leaves the list box's paging state as the first page set it (lists whose state
    // is set only when they are filled anew).
    void KeepStateOnFurtherPages(bool keep) { keepState_ = keep; }

  private:
    int Further(AListBox& list, bool forward);

    vorla::win::Window& owner_;
    PagedListDescription description_;
    bool moreAfter_ = false;
    bool moreBefore_ = false;
    bool keepState_ = false;
};

}  // namespace picklists

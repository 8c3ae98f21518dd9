#pragma once
// The one road of the item and circulation views' server lists, and of their list and
// detail pairs.
//
// A server list (item history, circulation log, document triggers, triggers by date)
// loads alike: the caller stores the keys in the request, the first page (0, 0) is asked
// for under the wait indicator, a failure shows the request error, and on success the
// bound list box gets the page's lines (or placeholders) up to the total, the reply's
// column-format line and the line the reply names selected.
//
// A list and detail pair moves the detail between three modes: 0 empty (disabled),
// 1 showing the list's selection, 2 a new entry. While the detail holds a new entry the
// list form is disabled; Modify or Cancel hands control back. A save answered with
// status 20 goes to the form position that the reply's error number names.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequestResult.h"

class ABaseFormView;
class AListBox;

namespace vorla::requests {
class ServiceListRequest;
}
namespace vorla::win {
class Window;
}

namespace vorla::search {

// How the list box takes a loaded page.
enum class ListFill {
    kPageLines,     // the page's lines, then placeholders up to the total
    kPlaceholders,  // placeholders for the total; lines arrive as they are drawn
};

// Asks for the first page of `request` (keys already stored; `keysFit` false refuses
// without a call) between BeginServerWait and EndServerWait, with the form's bubble
// hidden. A status that delivers no page shows the request error (show flag 1) when
// `showError`. Returns 0 when the page came (statuses 0, 91 and 92), else the status.
int LoadFirstPage(ABaseFormView& form, vorla::requests::ServiceListRequest& request, bool keysFit,
                  bool showError = true);

// Refills `list` (bound to `request`) from the last page: lines by `fill`, the reply's
// column-format line when there is one, then the selection: with `index` < 0 the line
// the reply names (`replyLine` minus one; 0 or beyond the list selects nothing), else
// `index` when it is within the list, else line 0.
void ShowLoadedList(AListBox& list, const vorla::requests::ServiceListRequest& request, ListFill fill,
                    long replyLine, int index = -1);

// The whole road: load, then on success show with the reply's line. Returns the status.
int LoadServerList(ABaseFormView& form, AListBox& list, vorla::requests::ServiceListRequest& request,
                   bool keysFit, ListFill fill,
                   long (*replyLine)(const vorla::requests::ServiceListRequest&));

// True when the line at `index` exists and is a placeholder not loaded yet.
bool IsPlaceholderSelected(const AListBox& list, int index);
// Before the keys of `lines` are read: loads, through the list's own request and
// under the wait indicator, the page of every placeholder among them (a run of at
// most 40 lines a call). The first page that fails shows its error (owned by
// `owner`) and ends the loading with false: the caller's action stops there and
// sends nothing. True when every line holds its real text.
bool LoadPlaceholderPages(const vorla::win::Window* owner, AListBox& list, const std::vector<int>& lines);
// Positions the list on the first line whose key `matches`. The lines are searched
// from the top; the page of a line not loaded yet is fetched (through the list's own
// request, under the wait indicator) before its key is read. A page that fails shows
// its error (owned by `owner`) and ends the search; a failure or the end of the list
// without a match selects the first line. Returns the line selected (-1: no lines).
int PositionOnKey(const vorla::win::Window* owner, AListBox& list,
                  const std::function<bool(std::string_view key)>& matches);
// The text after the line's format (the key the server puts first); empty for no line
// or a placeholder.
std::string LineKeyText(AListBox& list, int index);
// The digits of text[from, from + width) read as a number; a short line, blanks or
// other characters read as 0 for what is missing.
long KeyNumber(std::string_view text, std::size_t from, std::size_t width);
// text[from, from + width) without trailing blanks; empty when the line is too short.
std::string KeyText(std::string_view text, std::size_t from, std::size_t width);

// A list's sort type as the program's GuiSys.ini keeps it (section and key of the list).
// The profile side's answer always counts, so an absent key gives the empty sort type:
// the server's own order, not `defaultValue`. A stored text longer than `width` is cut
// before the first character that does not fit whole.
std::string ReadListSortType(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t width = 20);
void WriteListSortType(std::string_view section, std::string_view key, const std::string& sortType);

// --- List and detail pairs -------------------------------------------------------------------

// True when the form's control `id` exists, is enabled and is visible.
bool ControlUsable(ABaseFormView& form, int id);
// The text of the form's control without blanks around it; empty without the control.
std::string TrimmedText(const ABaseFormView& form, int id);
// Enables or disables the form's control `id` when it exists.
void EnableChild(ABaseFormView& form, int id, bool enable);

enum DetailMode { kDetailEmpty = 0, kDetailShowing = 1, kDetailNew = 2 };

// The detail enters new-entry mode: the list form is disabled until HandBack.
void DisableListForNew(ABaseFormView* list);
// Modify or Cancel gives control back to the list form.
void HandBack(ABaseFormView* list);
// The outcome of a save: status 20 goes to the reply's position with its text in the
// bubble, another nonzero status shows the request error. Returns the status.
int FinishSave(ABaseFormView& detail, vorla::requests::RequestResult& result);

// Cuts a text for an edit or a field of `bytes` bytes before the first character that
// does not fit whole.
std::string CutWhole(std::string_view text, std::size_t bytes);

}  // namespace vorla::search

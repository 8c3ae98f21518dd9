// The shared road of the server lists and of the list and detail pairs.
#include "search/ServerListRoad.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ABaseFormView.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "requests/ServiceRequest.h"

namespace vorla::search {

using vorla::requests::RequestResult;
using vorla::requests::ServiceListRequest;

// Loads the first page of a server list, lays it out in a list box, fetches placeholder lines when
// they are needed and reads keys from fixed columns of the line text. LoadServerList joins the
// first two steps; LoadPlaceholderPages and PositionOnKey load further lines between
// BeginFetchRuns and EndFetchRuns. Each server call stands between BeginServerWait and
// EndServerWait, and the wait ends before an error is shown. The remaining helpers work on child
// controls, saving, stored sort types and the hand-over between a list form and its detail form.
int LoadFirstPage(ABaseFormView& form, ServiceListRequest& request, bool keysFit, bool showError) {
    RequestResult out;
    form.HideBubbleMessage();
    if (!keysFit) {
        // A key that does not fit its field would name another list: nothing is sent.
        out.status = -1;
        out.errorText = "key too long";
    } else {
        vorla::BeginServerWait();
        request.FetchPage(out, 0, 0);
        vorla::EndServerWait();
    }
    // Statuses 91 and 92 deliver the page as 0 does.
    if (keysFit && vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, out.status))
        return 0;
    if (showError)
        vorla::ShowRequestError(&form, out, true);
    // Statuses 91 and 92 of a sent request have already become 0 above, so callers need to test
    // only for 0.
    return out.status;
}

void ShowLoadedList(AListBox& list, const ServiceListRequest& request, ListFill fill, long replyLine,
                    int index) {
    const long total = request.Total() < 0 ? 0 : request.Total();
    if (fill == ListFill::kPageLines) {
        list.FreeLines();
        list.FillFromOwner();
    } else {
        // The total is capped while still a long, so the cast to int cannot overflow.
        list.ResetEmptyLines(static_cast<int>(std::min<long>(total, AListBox::kMaxLines)), false);
    }
    if (!request.PageHeader().empty())
        list.SetHeaderFormat(request.PageHeader());
    const int count = list.LineCount();
    int select = -1;
    if (index < 0) {
        if (replyLine > 0 && replyLine <= count)
            select = static_cast<int>(replyLine - 1);
    } else if (count > 0) {
        select = index < count ? index : 0;
    }
    if (list.IsMultipleSelection()) {
        // A multiple-selection list takes its line through its own selection; nothing
        // chosen (0 or past the end) clears it rather than selecting every line.
        list.SetSel(-1, false);
        if (select >= 0)
            list.SetSel(select, true);
        return;
    }
    list.SetCurSel(select);
}

int LoadServerList(ABaseFormView& form, AListBox& list, ServiceListRequest& request, bool keysFit,
                   ListFill fill, long (*replyLine)(const ServiceListRequest&)) {
    const int status = LoadFirstPage(form, request, keysFit);
    if (status == 0)
        ShowLoadedList(list, request, fill, replyLine != nullptr ? replyLine(request) : 0);
    return status;
}

// The range is tested first, so IsEmptyLine is asked only about a line that exists.
bool IsPlaceholderSelected(const AListBox& list, int index) {
    return index >= 0 && index < list.LineCount() && list.IsEmptyLine(index);
}

// Stops with false at the first line that cannot be loaded; runs fetched before it are not undone.
// A number outside the list is passed over like a loaded line.
bool LoadPlaceholderPages(const vorla::win::Window* owner, AListBox& list, const std::vector<int>& lines) {
    // The list is laid out once, after every page.
    list.BeginFetchRuns();
    // The destructor ends the runs on every way out, early returns included.
    struct EndRuns {
        AListBox& list;
        ~EndRuns() { list.EndFetchRuns(); }
    } endRuns{list};
    for (int line : lines) {
        if (!IsPlaceholderSelected(list, line))
            continue;  // loaded already, perhaps with an earlier line's run
        RequestResult out;
        vorla::BeginServerWait();
        const int status = list.FetchPlaceholderRun(line, out);
        vorla::EndServerWait();
        if (status != 0) {
            vorla::ShowRequestError(owner, out, true);
            return false;
        }
        if (list.IsEmptyLine(line))
            return false;  // a list without a request to load it: no key to read
    }
    return true;
}

int PositionOnKey(const vorla::win::Window* owner, AListBox& list,
                  const std::function<bool(std::string_view key)>& matches) {
    const int count = list.LineCount();
    if (count == 0)
        return -1;
    int found = 0;
    {
        // The inner block ends the fetch runs before SetCurSel is called.
        list.BeginFetchRuns();
        struct EndRuns {
            AListBox& list;
            ~EndRuns() { list.EndFetchRuns(); }
        } endRuns{list};
        for (int line = 0; line < count; ++line) {
            // Placeholders are loaded only as the search reaches them, so an early match saves the
            // later requests.
            if (list.IsEmptyLine(line)) {
                RequestResult out;
                vorla::BeginServerWait();
                const int status = list.FetchPlaceholderRun(line, out);
                vorla::EndServerWait();
                if (status != 0) {
                    vorla::ShowRequestError(owner, out, true);
                    break;
                }
                if (list.IsEmptyLine(line))
                    break;  // nothing loads this list's lines
            }
            std::string text;
            list.GetLineText(text, line);
            if (matches && matches(text)) {
                found = line;
                break;
            }
        }
    }
    list.SetCurSel(found);
    return found;
}

// Does not fetch: a placeholder gives an empty text, so callers needing its key load it first with
// LoadPlaceholderPages.
std::string LineKeyText(AListBox& list, int index) {
    if (index < 0 || index >= list.LineCount() || list.IsEmptyLine(index))
        return {};
    std::string text;
    list.GetLineText(text, index);
    return text;
}

// Skips leading spaces and stops at the first character that is not a digit. In "AB  012X", from 2
// with width 5 reads "  012" and gives 12; a field without digits gives 0. The width must keep the
// number within a long.
long KeyNumber(std::string_view text, std::size_t from, std::size_t width) {
    if (from >= text.size())
        return 0;
    const std::string_view field = text.substr(from, width);
    std::size_t at = 0;
    while (at < field.size() && field[at] == ' ') ++at;
    long value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at)
        value = value * 10 + (field[at] - '0');
    return value;
}

std::string KeyText(std::string_view text, std::size_t from, std::size_t width) {
    // A line shorter than the column gives an empty key; substr would throw for a start past the
    // end.
    if (from >= text.size())
        return {};
    std::string field(text.substr(from, width));
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
}

std::string TrimmedText(const ABaseFormView& form, int id) {
    const vorla::win::Window* w = form.Child(id);
    const std::string text = w != nullptr ? w->Text() : std::string();
    // Only spaces are trimmed: "  AU 1 " gives "AU 1". Once a non-space is found, find_last_not_of
    // must succeed too.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ControlUsable(ABaseFormView& form, int id) {
    vorla::win::Window* w = form.Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void EnableChild(ABaseFormView& form, int id, bool enable) {
    if (vorla::win::Window* w = form.Child(id))
        w->Enable(enable);
}

// HandBack is the counterpart that enables the form again; both accept a null list.
void DisableListForNew(ABaseFormView* list) {
    if (list != nullptr)
        list->SetFormEnabled(0);
}

void HandBack(ABaseFormView* list) {
    if (list != nullptr)
        list->SetFormEnabled(1);
}

// A field error takes the user to the position the server names; other errors show a message. The
// status is returned unchanged.
int FinishSave(ABaseFormView& detail, RequestResult& result) {
    if (result.status == vorla::requests::kStatusFieldError)
        detail.GoPosition(result.errorNumber, result.errorText);
    else if (result.status != 0)
        vorla::ShowRequestError(&detail, result, true);
    return result.status;
}

// The result may be shorter than the limit: with three bytes allowed, "ab" followed by a two-byte
// character gives "ab".
std::string CutWhole(std::string_view text, std::size_t bytes) {
    return std::string(text.substr(0, Utf8WholeCharPrefix(text, bytes)));
}

// The cut after reading guarantees at most width bytes, whatever length the setting has.
std::string ReadListSortType(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t width) {
    std::string value;
    ::ReadProgramGuiSysSetting(section, key, defaultValue, value, static_cast<int>(width) + 1, 0, 0);
    return CutWhole(value, width);
}

void WriteListSortType(std::string_view section, std::string_view key, const std::string& sortType) {
    ::WriteProgramGuiSysSetting(section, key, sortType);
}

}  // namespace vorla::search

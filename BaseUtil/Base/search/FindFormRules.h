#pragma once
// The rules of the find form that do not need its window: which search screens are
// offered, the adjacency code sent with a search, the request history, the stored CCL
// bases, the fixed screen's request and field widths, the buttons of the list of sets
// and which line a new set replaces.
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ResultSetInfo.h"

// The screens of the form's tab control: the screen number of each kind (-3 when the
// kind is not offered) and the screen selected at start.
struct FindScreens {
    int simple = -3;    // "S"
    int ccl = -3;       // "C"
    int fixed = -3;     // "F"
    int selected = 0;
    std::string kinds;  // the letters in tab order
};
// [SearchFind] FindTypes and GuiSys [SearchFind] SelTab as read.
FindScreens ReadFindScreens(std::string_view findTypes, std::string_view selTab);

// The one-character adjacency code sent with every search.
std::string_view AdjacencyCode(bool adjacent, bool accurate, bool accurateOffered);

// The request texts of the find form's history pop-ups: at most 1000, oldest first; a
// text given again moves to the end.
class RequestHistory {
  public:
    static constexpr std::size_t kMaxTexts = 1000;
    void Add(std::string_view text);
    const std::deque<std::string>& Texts() const { return texts_; }

  private:
    std::deque<std::string> texts_;
};

// The checked CCL bases as [SearchFindCCL] Bases: codes joined by commas, never more
// than 1000 characters and never a code cut short (a code that does not fit is left out
// with those after it).
std::string CclBasesSetting(const std::vector<std::string>& codes);
// The codes of the setting (commas and blanks separate them).
std::vector<std::string> CclBasesFromSetting(std::string_view setting);

// The width of a fixed-screen field by its code: "BAR" 30, "ADM" and "BIB" 9 (digits only),
// any other 50.
int FixedFieldWidth(std::string_view code);
// The fixed screen's request: "(code = (text))" for the first field with text, then
// " AND (code = (text))" for each further one, in field order.
std::string FixedFieldsRequest(const std::vector<std::pair<std::string, std::string>>& fields);

// The buttons of the list of sets by its selection.
struct SetListButtons {
    bool show = false, erase = false, cross = false, print = false, save = false, refine = false;
};
SetListButtons SetListButtonStates(const std::vector<vorla::requests::ResultSetInfo>& selected);

// The line of `listed` that a new set replaces: the one holding the same set of the same
// library (set numbers count per server); -1 for none.
int ListedSetLine(const std::vector<vorla::requests::ResultSetInfo>& listed, const vorla::requests::ResultSetInfo& set);

// Whether a new set is shown at once: a limit above 0 and a record count from 1 to the limit.
bool AutoShowSet(long limit, long recordCount);

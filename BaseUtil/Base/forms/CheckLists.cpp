// The check lists.
#include "forms/CheckLists.h"

#include "core/TextTable.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {
// Item data of an ordinary line. A line holding unmatched text carries its index in extraTexts_
// instead.
constexpr std::uintptr_t kNoExtra = static_cast<std::uintptr_t>(-1);
constexpr int kScrollBarWidth = 16;

std::string LeadText(const char* attribute) {
    vorla::TextTable* table = vorla::GetTextTable();
    return table != nullptr ? table->GetControlText("VorlaControl", "EmptyLine", attribute, "")
                            : std::string();
}

// The master switch of a leading line: a checked line clears line 0, the last one
// unchecked sets it; line 0 checked clears the others and cannot be unchecked by hand.
template <class List>
void ApplyMasterRule(List& list, int line, bool checked) {
    const int count = list.GetItemCount();
    if (line != 0) {
        if (checked) {
            list.SetCheck(0, false);
            return;
        }
        for (int i = 1; i < count; ++i) {
            if (list.GetCheck(i)) {
                return;
            }
        }
        list.SetCheck(0, true);
        return;
    }
    if (checked) {
        for (int i = 1; i < count; ++i) {
            list.SetCheck(i, false);
        }
    } else {
        list.SetCheck(0, true);
    }
}
}  // namespace

// --- CheckListBase ------------------------------------------------------------------------------

const MessageMap& CheckListBase::ClassMessageMap() {
    static const MessageMap map{&ReportList::ClassMessageMap(),
                                {
                                    MapReflectNotify(notify::ListItemChanged, &CheckListBase::OnItemChanged),
                                    MapMessage(msg::LButtonDown, &CheckListBase::OnMouse),
                                    MapMessage(msg::LButtonDblClk, &CheckListBase::OnMouse),
                                    MapMessage(msg::RButtonDown, &CheckListBase::OnMouse),
                                    MapMessage(msg::RButtonDblClk, &CheckListBase::OnMouse),
                                    MapMessage(msg::KeyDown, &CheckListBase::OnKey),
                                    MapMessage(msg::Size, &CheckListBase::OnSizeColumn),
                                    MapMessage(msg::Create, &CheckListBase::OnCreateSetup),
                                }};
    return map;
}

LResult CheckListBase::OnMouse(WParam, LParam) {
    // Marked before the default handling, because that is where the list toggles the box and
    // reports the change.
    MarkUser();
    return Default();
}

LResult CheckListBase::OnKey(WParam key, LParam) {
    // Space is the key that toggles a box; arrow keys and others must not make a later change look
    // like the user's.
    if (key == vk::Space) {
        MarkUser();
    }
    return Default();
}

LResult CheckListBase::OnSizeColumn(WParam, LParam) {
    // The list takes its new size first, so the client width read below is current.
    LResult r = Default();
    if (GetColumnCount() == 1) {
        SetColumnWidth(0, ClientRect().Width());
    }
    return r;
}

// A list made in code sets up its column (and its lines) as it is created, as one of a
// template does in the form's initialisation.
LResult CheckListBase::OnCreateSetup(WParam, LParam) {
    LResult r = Default();
    if (auto* setup = dynamic_cast<ControlSetup*>(this)) {
        setup->SetupControl(*this);
    }
    return r;
}

// Turns the list's state notifications into OnCheckChanged calls. Only a switch between ticked and
// unticked counts; selection changes, and the first box image a new line receives, are passed
// over.
void CheckListBase::OnItemChanged(NotifyHeader& header, LResult& result) {
    result = 0;
    auto& n = static_cast<ListViewNotify&>(header);
    const unsigned now = n.newState & lvis::StateImageMask;
    const unsigned before = n.oldState & lvis::StateImageMask;
    const bool toChecked = now == lvis::Checked && before == lvis::Unchecked;
    const bool toUnchecked = now == lvis::Unchecked && before == lvis::Checked;
    if (!toChecked && !toUnchecked) {
        return;
    }
    // The flag is read and cleared here: the rule's own changes count as the program's.
    const bool byUser = userAction_ && !ruleRunning_;
    // One click or key press accounts for one change, and what follows is taken as the program's
    // until the next input.
    userAction_ = false;
    const WindowHandle self = Handle();
    if (byUser) {
        ruleRunning_ = true;
        OnCheckChanged(n.item, toChecked, true);
        ruleRunning_ = false;
    } else {
        OnCheckChanged(n.item, toChecked, false);
    }
    if (Window::FromHandle(self) != this) {
        return;
    }
}

// Sends the parent a change command, then the changed value and, if asked for, the line. A handler
// may close the form, so the handle is checked again before each further message.
void CheckListBase::NotifyParent(int line, bool withLine) {
    Window* p = Parent();
    if (p == nullptr) {
        return;
    }
    const WindowHandle self = Handle();
    p->Send(msg::Command, MakeWParam(static_cast<unsigned>(controlId_), notify::EditChange),
            static_cast<LParam>(self));
    if (Window::FromHandle(self) != this) {
        return;
    }
    p->Send(msg::ValueChanged, static_cast<WParam>(controlId_), 0);
    if (withLine && Window::FromHandle(self) == this) {
        p->Send(kCheckListLineChanged, static_cast<WParam>(controlId_), static_cast<LParam>(line));
    }
}

// Leaves the list with one column and can be repeated, since the old columns are removed first. A
// client width of 200 less 16 gives 184, and a very narrow list gives 0, not a negative width.
void CheckListBase::SetUpReport(int widthLess) {
    if (!IsWindow()) {
        return;
    }
    ModifyStyle(0, style::ReportView);
    SetCheckBoxes(true);
    while (GetColumnCount() > 0) {
        DeleteColumn(0);
    }
    InsertColumn(0, "", std::max(0, ClientRect().Width() - widthLess), 0);
}

// --- AExp_ListCtrl ------------------------------------------------------------------------------

AExp_ListCtrl::AExp_ListCtrl(int controlId, const char* libraryCode, const char* listName, const char* filter,
                             int cacheFlag, int mode, int rowLimit)
    : CheckListBase(controlId),
      source_(libraryCode != nullptr ? libraryCode : "", listName != nullptr ? listName : "",
              filter != nullptr ? filter : "", cacheFlag),
      mode_(mode),
      rowLimit_(rowLimit) {
    // The rows are read on construction, before there is a window; Fill shows them later.
    source_.Load();
    source_.KeepFirstRows(rowLimit_);
}

void AExp_ListCtrl::SetupColumns() {
    SetUpReport(kScrollBarWidth);
    Fill();
}

void AExp_ListCtrl::Fill() {
    if (!IsWindow()) {
        return;
    }
    DeleteAllItems();
    // The lines that pointed into these texts have just been deleted.
    extraTexts_.clear();
    int line = 0;
    auto lead = [&](const std::string& text) {
        const int i = InsertItem(line++, text);
        SetItemData(i, kNoExtra);
    };
    if (mode_ == kAll || mode_ == kAllAndZZ) {
        lead(LeadText("All"));
    } else if (mode_ == kNone || mode_ == kNoneAndZZ) {
        lead(LeadText("None"));
    }
    if (mode_ == kAllAndZZ || mode_ == kNoneAndZZ) {
        lead(LeadText("ZZ"));
    }
    for (const auto& row : source_.Rows()) {
        // In a list with a leading line, rows without a code are left out. GetCheckedCodes and
        // LoadFromText skip the same rows, and the three must agree or ticks would be read for the
        // wrong row.
        if (mode_ != kNoLead && row[2].empty()) {
            continue;
        }
        const int i = InsertItem(line++, CodeListSource::ShownText(row));
        SetItemData(i, kNoExtra);
    }
    if (GetItemCount() > 0) {
        SetItemState(0, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
        // A list with a leading line starts with that line ticked.
        if (mode_ != kNoLead) {
            SetCheck(0, true);
        }
    }
}

void AExp_ListCtrl::Reload() {
    source_.Load();
    source_.KeepFirstRows(rowLimit_);
    // A click still on record must not make the refill's changes count as the user's.
    userAction_ = false;
    Fill();
}

void AExp_ListCtrl::SetListSource(const char* filter, const char* libraryCode) {
    source_.SetFilter(filter);
    source_.SetLibrary(libraryCode);
    Reload();
}

void AExp_ListCtrl::ReloadAll() {
    // Rows supplied by a form do not come from the server list, and loading would replace them.
    if (!filledByForm_) {
        Reload();
    }
}

void AExp_ListCtrl::ReloadForLibrary() {
    if (source_.FollowsCurrentLibrary() && !filledByForm_) {
        Reload();
    }
}

void AExp_ListCtrl::ResetColumns() {
    // From here on ReloadAll and ReloadForLibrary leave the rows alone.
    filledByForm_ = true;
    SetUpReport(kScrollBarWidth);
    if (!source_.Rows().empty()) {
        Fill();
    }
}

void AExp_ListCtrl::ClearRows() {
    source_.ClearRows();
    ResetColumns();
}

void AExp_ListCtrl::AddRow(std::string key, std::string description, std::string code) {
    // Only the stored rows grow; the line appears with the next Fill, for instance through
    // ResetColumns.
    source_.AddRow({std::move(key), std::move(description), std::move(code)});
}

// Joins the ticked codes in line order, each followed by a blank, which the caller has to trim. A
// negative maxLength sets no limit.
std::string AExp_ListCtrl::GetCheckedCodes(int maxLength) const {
    std::string out;
    if (!IsWindow() || GetItemCount() == 0) {
        return out;
    }
    auto append = [&](std::string_view code) {
        // A code that does not fit whole is left out with everything after it: half a
        // code would name another one.
        if (maxLength >= 0 && out.size() + code.size() + 1 > static_cast<std::size_t>(maxLength)) {
            return false;
        }
        out.append(code);
        out += ' ';
        return true;
    };
    // A ticked "All" or "None" is expressed by an empty text.
    if ((mode_ == kAll || mode_ == kNone) && GetCheck(0)) {
        return out;
    }
    if ((mode_ == kAllAndZZ || mode_ == kNoneAndZZ) && GetCheck(1) && !append("ZZ")) {
        return out;
    }
    // The line number moves in step with the rows, and passes over the same rows as Fill.
    int line = FirstRowLine();
    for (const auto& row : source_.Rows()) {
        if (mode_ != kNoLead && row[2].empty()) {
            continue;
        }
        if (GetCheck(line) && !append(row[2])) {
            return out;
        }
        ++line;
    }
    // Lines below the rows hold text that matched no row; it is returned too, so saving does not
    // lose it.
    for (; line < GetItemCount(); ++line) {
        const std::uintptr_t extra = GetItemData(line);
        if (extra != kNoExtra && extra < extraTexts_.size() && GetCheck(line) &&
            !append(extraTexts_[extra])) {
            return out;
        }
    }
    return out;
}

void AExp_ListCtrl::CheckOnly(int line, bool checked) {
    // Sets this one line and leaves the others as they are; a line outside the list is ignored.
    if (line >= 0 && line < GetItemCount()) {
        SetCheck(line, checked);
    }
}

// Ticks the lines whose codes occur in the text and adds one further line for words that match
// none. It needs a filled list, and replaces all earlier ticks.
void AExp_ListCtrl::LoadFromText(std::string_view text) {
    if (!IsWindow()) {
        return;
    }
    extraTexts_.clear();
    // Runs backwards, so deleting a line does not shift those still to be visited.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (GetItemData(i) != kNoExtra) {
            DeleteItem(i);
        }
    }
    std::string t(text);
    while (!t.empty() && t.back() == ' ') {
        t.pop_back();
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        SetCheck(i, false);
    }
    if (t.empty()) {
        // Empty text is the counterpart of a ticked leading line, as in GetCheckedCodes.
        if (mode_ != kNoLead) {
            CheckOnly(0, true);
        }
        return;
    }
    std::vector<std::string> words;
    for (std::size_t at = 0; at < t.size();) {
        const std::size_t end = t.find(' ', at);
        const std::size_t stop = end == std::string::npos ? t.size() : end;
        // Neighbouring blanks enclose nothing and give no word: "A1  B2" yields two.
        if (stop > at) {
            words.push_back(t.substr(at, stop - at));
        }
        at = stop + 1;
    }
    int hits = 0;
    std::string unmatched;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w == 0 && words[w] == "ZZ" && (mode_ == kAllAndZZ || mode_ == kNoneAndZZ)) {
            CheckOnly(1, true);
            ++hits;
            continue;
        }
        int line = FirstRowLine();
        bool found = false;
        for (const auto& row : source_.Rows()) {
            if (mode_ != kNoLead && row[2].empty()) {
                continue;
            }
            // The comparison is exact, including upper and lower case, and the first matching row
            // wins.
            if (row[2] == words[w]) {
                CheckOnly(line, true);
                found = true;
                ++hits;
                break;
            }
            ++line;
        }
        if (!found) {
            std::string padded = words[w];
            // Short words are padded to five places and one blank follows, so "AB" and "CDE"
            // become "AB", four blanks and "CDE" once the end is trimmed.
            if (padded.size() < 5) {
                padded.resize(5, ' ');
            }
            unmatched += padded + ' ';
        }
    }
    while (!unmatched.empty() && unmatched.back() == ' ') {
        unmatched.pop_back();
    }
    if (hits == 0 && unmatched.empty() && (mode_ == kAll || mode_ == kNone)) {
        CheckOnly(0, true);
    }
    if (!unmatched.empty()) {
        extraTexts_.push_back(unmatched);
        const int i = InsertItem(GetItemCount(), unmatched);
        // The index marks the line as extra text, which lets GetCheckedCodes find it and the next
        // load delete it.
        SetItemData(i, extraTexts_.size() - 1);
        SetCheck(i, true);
    }
}

// Counts every ticked line, including a leading line and the one with unmatched text.
int AExp_ListCtrl::CountChecked() const {
    int n = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        n += GetCheck(i) ? 1 : 0;
    }
    return n;
}

void AExp_ListCtrl::OnCheckChanged(int line, bool checked, bool byUser) {
    const WindowHandle self = Handle();
    NotifyParent(line, true);
    if (Window::FromHandle(self) != this) {
        return;
    }
    if (byUser && mode_ != kNoLead) {
        ApplyMasterRule(*this, line, checked);
    }
}

// --- ACheckListCtrl ---------------------------------------------------------------------------------

void ACheckListCtrl::SetupColumns() {
    // Setting up again would add a second leading line, so only the first call has an effect.
    if (setUp_) {
        return;
    }
    setUp_ = true;
    // Keeps 24 pixels free, 8 more than the code list above.
    SetUpReport(4 * 2 + kScrollBarWidth);
    if (mode_ == 1 || mode_ == 2) {
        if (InsertItem(0, LeadText(mode_ == 1 ? "All" : "None")) >= 0) {
            ++count_;
        }
    }
}

int ACheckListCtrl::AddEntry(std::string_view utf8) {
    const int i = InsertItem(GetItemCount(), utf8);
    // A failed insertion returns a negative index and is not counted.
    if (i >= 0) {
        ++count_;
    }
    return i;
}

int ACheckListCtrl::InsertEntry(int index, std::string_view utf8) {
    return InsertItem(index, utf8);
}

// With a leading line the master rule applies. Without one, a user who clears the last tick gets
// it back, so such a list cannot be emptied by hand, though the program can still do it.
void ACheckListCtrl::OnCheckChanged(int line, bool checked, bool byUser) {
    const WindowHandle self = Handle();
    NotifyParent(line, false);
    if (Window::FromHandle(self) != this || !byUser) {
        return;
    }
    if (mode_ == 1 || mode_ == 2) {
        ApplyMasterRule(*this, line, checked);
        return;
    }
    if (!checked) {
        // Another ticked line is enough to let the change stand.
        for (int i = 0; i < GetItemCount(); ++i) {
            if (GetCheck(i)) {
                return;
            }
        }
        SetCheck(line, true);  // one line stays checked
    }
}

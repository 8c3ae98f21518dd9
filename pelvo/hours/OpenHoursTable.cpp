/*
 * Reads an opening-hours document into groups, edits them in memory and writes fields back into
 * the same document tree. Loading resets the table, walks the elements and copies the parsed
 * groups to saved_ as the state an undo returns to. Changing the model and writing the document
 * are separate steps: lines taken out of the model leave their elements noted in removed_ until
 * DropRemovedLines takes them out of the tree. Working and saved records hold handles to the same
 * nodes, so a removal must clear the saved handles as well. Save writes the tree, so model edits
 * have to be written into it first.
 */
#include "pelvo/hours/OpenHoursTable.h"

#include <array>

namespace vorla::pelvo {

using platform::xml::XmlDocument;
using platform::xml::XmlNodeType;

namespace {

// An element's text with line breaks turned into blanks, kept whole.
std::string NodeText(const XmlNode& node) {
    std::string text = node.Text();
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// Empties the handles and leaves the texts. A saved line treated this way can still be restored,
// and the next write creates new elements for it through Ensure instead of using a handle to a
// removed one.
void ClearBindings(OpenHoursException& line) {
    line.from.yearNode = line.from.monthNode = line.from.dayNode = {};
    line.to.yearNode = line.to.monthNode = line.to.dayNode = {};
    line.weekdayNode = line.openStatusNode = line.openHourNode = line.closeHourNode = {};
    line.dateElementNode = line.fromNode = line.toNode = line.commentNode = {};
}

// The codes a standard week must hold. Their order is also the order in which
// NormaliseStandardWeek appends the absent ones.
const std::array<const char*, 7> kWeekdays = {"00", "01", "02", "03", "04", "05", "06"};

}  // namespace

// The document goes last, after the records and handles that point into it.
void OpenHoursTable::Reset() {
    groups_.clear();
    saved_.clear();
    removed_.clear();
    root_ = {};
    remarks_ = false;
    doc_.reset();
}

OpenHoursTable::LoadResult OpenHoursTable::LoadDocument(const std::string& path) {
    Reset();
    return Read(XmlDocument::Load(path));
}

OpenHoursTable::LoadResult OpenHoursTable::LoadText(const std::string& text) {
    Reset();
    return Read(XmlDocument::Parse(text));
}

// Takes over the document. A null pointer means loading or parsing gave none; a failed walk resets
// the table, so no half-read groups stay behind.
OpenHoursTable::LoadResult OpenHoursTable::Read(std::unique_ptr<XmlDocument> doc) {
    if (!doc) return LoadResult::FailedToRead;
    doc_ = std::move(doc);
    // The document node's children are the document element and what stands beside it
    // (comments, processing instructions); only elements can hold the table.
    XmlNode top = doc_->Root();
    if (!top || !ParseNode(top, 0)) {
        Reset();
        return LoadResult::FailedLoadTable;
    }
    // From here groups_ and saved_ have the same length and order, which RestoreGroup and
    // ForgetSaved rely on when they use one index for both.
    saved_ = groups_;
    return LoadResult::Ready;
}

// Walks the tree by recursion until it meets a group, which ParseGroup then reads on its own.
// False at any level stops the walk and fails the whole load. Depth 64 is still accepted, 65 is
// not.
bool OpenHoursTable::ParseNode(const XmlNode& node, int depth) {
    if (depth > kMaxTableDepth) return false;
    if (node.Type() != XmlNodeType::Element) return true;
    // Kept as the parent for groups that AddGroup creates; without it AddGroup refuses.
    if (node.IsElement("tab17")) root_ = node;
    if (node.IsElement("remarks")) remarks_ = node.Text() == "Y";
    if (node.IsElement("group")) return ParseGroup(node);
    const XmlNode first = node.FirstChild();
    // An element whose one child is a text node has nothing below it to walk, so the walk turns
    // back here.
    if (first && !first.Next() && first.Type() == XmlNodeType::Text) return true;
    for (XmlNode child = first; child; child = child.Next())
        if (!ParseNode(child, depth + 1)) return false;
    return true;
}

bool OpenHoursTable::ParseGroup(const XmlNode& element) {
    // A group element without children gives no entry in groups_ and is no error.
    if (!element.FirstChild()) return true;
    OpenHoursGroup group;
    group.groupNode = element;
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) {
        const std::string_view name = child.ElementName();
        if (name == "group_id") {
            group.groupCode = NodeText(child);
        } else if (name == "sub_libs") {
            group.subLibs = NodeText(child);
        } else if (name == "standard") {
            group.standardNode = child;
            // The week is brought to seven days only when a "standard" element exists. A group
            // without one keeps an empty week, and StoreStandardDay adds its days as they are
            // stored.
            if (!ParseStandardWeek(child, group)) return false;
        } else if (name == "exceptional") {
            group.exceptionalNode = child;
            ParseExceptional(child, group);
        }
    }
    // Added only once the whole element has been read, so a failure above leaves no partial group
    // in the list.
    groups_.push_back(std::move(group));
    return true;
}

bool OpenHoursTable::ParseStandardWeek(const XmlNode& element, OpenHoursGroup& group) {
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) {
        if (!child.IsElement("day")) continue;
        OpenHoursDay& day = group.standard.emplace_back();
        day.dayNode = child;
        ParseDay(child, day);
    }
    // Has to come after the loop: it may remove day elements, and the loop above steps from one to
    // the next.
    return NormaliseStandardWeek(group);
}

void OpenHoursTable::ParseDay(const XmlNode& element, OpenHoursDay& day) {
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) {
        const std::string_view name = child.ElementName();
        // The comma sets handle and text together under one condition. When a name occurs twice,
        // the later element replaces both, so the pair still belongs to one element.
        if (name == "weekday") day.weekdayNode = child, day.weekday = NodeText(child);
        else if (name == "open_status") day.openStatusNode = child, day.openStatus = NodeText(child);
        else if (name == "open_hour") day.openHourNode = child, day.openHour = NodeText(child);
        else if (name == "close_hour") day.closeHourNode = child, day.closeHour = NodeText(child);
    }
}

void OpenHoursTable::ParseExceptional(const XmlNode& element, OpenHoursGroup& group) {
    // Counts the lines first so that the vector grows once; these records hold many strings and
    // handles and are costly to move. IsElement adds 1 for a match and 0 otherwise.
    std::size_t count = 0;
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) count += child.IsElement("date_element");
    group.exceptional.reserve(group.exceptional.size() + count);
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) {
        if (!child.IsElement("date_element")) continue;
        OpenHoursException& line = group.exceptional.emplace_back();
        line.dateElementNode = child;
        ParseDateElement(child, line);
    }
}

// "from" and "to" are containers and are read one level deeper by ParseDatePart. A child that is
// absent leaves an empty text and an empty handle, the state in which Ensure later creates the
// element.
void OpenHoursTable::ParseDateElement(const XmlNode& element, OpenHoursException& line) {
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) {
        const std::string_view name = child.ElementName();
        if (name == "from") line.fromNode = child, ParseDatePart(child, line.from);
        else if (name == "to") line.toNode = child, ParseDatePart(child, line.to);
        else if (name == "weekday") line.weekdayNode = child, line.weekday = NodeText(child);
        else if (name == "open_status") line.openStatusNode = child, line.openStatus = NodeText(child);
        else if (name == "open_hour") line.openHourNode = child, line.openHour = NodeText(child);
        else if (name == "close_hour") line.closeHourNode = child, line.closeHour = NodeText(child);
        else if (name == "comment") line.commentNode = child, line.comment = NodeText(child);
    }
}

void OpenHoursTable::ParseDatePart(const XmlNode& element, OpenHoursDate& part) {
    for (XmlNode child = element.FirstChild(); child; child = child.Next()) {
        const std::string_view name = child.ElementName();
        if (name == "year") part.yearNode = child, part.year = NodeText(child);
        else if (name == "month") part.monthNode = child, part.month = NodeText(child);
        else if (name == "day") part.dayNode = child, part.day = NodeText(child);
    }
}

// Brings the week to one entry for each code from "00" to "06". The first day with a code stays;
// repeats and unknown codes leave the model and the document. For example "01", "01", "07" keeps
// the first "01", drops the other two and gains six closed days.
bool OpenHoursTable::NormaliseStandardWeek(OpenHoursGroup& group) {
    std::vector<OpenHoursDay> kept;
    std::vector<bool> keep(group.standard.size(), false);
    for (const char* code : kWeekdays) {
        bool found = false;
        for (std::size_t i = 0; i < group.standard.size(); ++i) {
            if (group.standard[i].weekday != code) continue;
            if (!found) keep[i] = true;
            found = true;
        }
    }
    for (std::size_t i = 0; i < group.standard.size(); ++i) {
        if (keep[i]) {
            // The kept days stay in document order; the loop over the codes above only marks them.
            kept.push_back(group.standard[i]);
        } else if (group.standard[i].dayNode && doc_) {
            doc_->Remove(group.standard[i].dayNode);
        }
    }
    for (const char* code : kWeekdays) {
        bool found = false;
        for (const OpenHoursDay& day : kept) found = found || day.weekday == code;
        if (!found) {
            // An added day has a code and status "C" but no handles. It exists in the model alone
            // until StoreStandardDay writes it.
            OpenHoursDay day;
            day.weekday = code;
            day.openStatus = "C";
            kept.push_back(std::move(day));
        }
    }
    group.standard = std::move(kept);
    return true;
}

// The saved record comes back with its handles. The group's pending removals are forgotten at the
// same time, since the restored lines use those elements again and a later DropRemovedLines must
// not take them out.
void OpenHoursTable::RestoreGroup(std::size_t group) {
    if (group < groups_.size() && group < saved_.size()) groups_[group] = saved_[group];
    std::erase_if(removed_, [group](const auto& r) { return r.first == group; });
}

// An existing handle is returned untouched. Otherwise a new element is appended to the parent, and
// `node` is set only after that worked, so on failure the caller's handle stays empty and a later
// call can try again.
XmlNode OpenHoursTable::Ensure(XmlNode& node, const XmlNode& parent, const char* name) {
    if (node) return node;
    if (!doc_ || !parent) return {};
    XmlNode made = doc_->CreateElement(name);
    if (!made || !doc_->Append(parent, made)) return {};
    node = made;
    return node;
}

bool OpenHoursTable::SetText(XmlNode& node, const XmlNode& parent, const char* name, const std::string& text,
                             bool createWhenEmpty) {
    // An empty value with no element is already right. Leaving here keeps blank fields from adding
    // empty elements, and it is also why a caller may pass an empty parent together with an empty
    // value.
    if (!node && text.empty() && !createWhenEmpty) return true;
    if (!Ensure(node, parent, name)) return false;
    // An element already holding just this text stays as it is.
    const XmlNode first = node.FirstChild();
    // With no child the element matches only an empty text. Otherwise it must hold exactly one
    // node, a text node with the same content; a comment beside the text makes it count as
    // different.
    if (!first ? text.empty() : !first.Next() && first.Type() == XmlNodeType::Text && first.Text() == text)
        return true;
    // Takes out whatever the element held, not just text, so that it ends with one text node or
    // with none.
    for (const XmlNode& child : node.Children()) doc_->Remove(child);
    if (text.empty()) return true;
    XmlNode t = doc_->CreateText(text);
    return t && doc_->Append(node, t);
}

bool OpenHoursTable::SetLineField(std::size_t group, std::size_t line, int field, const std::string& value) {
    if (group >= groups_.size()) return false;
    auto& lines = groups_[group].exceptional;
    if (line > lines.size()) return false;
    std::string* target = nullptr;
    // Stands in for a line that does not exist yet. It joins the list only after the field number
    // is accepted, so an unknown field adds no empty line.
    OpenHoursException probe;
    OpenHoursException& l = line < lines.size() ? lines[line] : probe;
    switch (field) {
        case kFromYear: target = &l.from.year; break;
        case kFromMonth: target = &l.from.month; break;
        case kFromDay: target = &l.from.day; break;
        case kToYear: target = &l.to.year; break;
        case kToMonth: target = &l.to.month; break;
        case kToDay: target = &l.to.day; break;
        case kWeekday: target = &l.weekday; break;
        case kOpenStatus: target = &l.openStatus; break;
        case kOpenHour: target = &l.openHour; break;
        case kCloseHour: target = &l.closeHour; break;
        case kComment: target = &l.comment; break;
        default: return false;
    }
    *target = value;
    if (field == kOpenStatus && value == "C") l.openHour.clear(), l.closeHour.clear();
    if (&l == &probe) lines.push_back(std::move(probe));
    return true;
}

bool OpenHoursTable::WriteLineField(std::size_t group, std::size_t line, int field, const std::string& value) {
    if (!doc_ || group >= groups_.size()) return false;
    OpenHoursGroup& g = groups_[group];
    if (line >= g.exceptional.size() || !g.groupNode) return false;
    // Work on a copy and put it back whole, so a failed step leaves the line as it was.
    OpenHoursException l = g.exceptional[line];
    // The containers are made from the outside in, since each one is the parent of the next:
    // "exceptional", then "date_element", then "from" or "to".
    if (!Ensure(g.exceptionalNode, g.groupNode, "exceptional")) return false;
    if (!Ensure(l.dateElementNode, g.exceptionalNode, "date_element")) return false;
    const bool empty = value.empty();
    XmlNode* parentFrom = nullptr;
    // "from" or "to" is created only for a value that needs it. For an empty value the parent may
    // stay empty, which works because SetText returns before it uses the parent when there is
    // neither text nor element.
    if (field >= kFromYear && field <= kFromDay) {
        if (!empty && !Ensure(l.fromNode, l.dateElementNode, "from")) return false;
        parentFrom = &l.fromNode;
    } else if (field >= kToYear && field <= kToDay) {
        if (!empty && !Ensure(l.toNode, l.dateElementNode, "to")) return false;
        parentFrom = &l.toNode;
    }
    const XmlNode parent = parentFrom ? *parentFrom : l.dateElementNode;
    bool ok = true;
    switch (field) {
        case kFromYear: ok = SetText(l.from.yearNode, parent, "year", value, false), l.from.year = value; break;
        case kFromMonth: ok = SetText(l.from.monthNode, parent, "month", value, false), l.from.month = value; break;
        case kFromDay: ok = SetText(l.from.dayNode, parent, "day", value, false), l.from.day = value; break;
        case kToYear: ok = SetText(l.to.yearNode, parent, "year", value, false), l.to.year = value; break;
        case kToMonth: ok = SetText(l.to.monthNode, parent, "month", value, false), l.to.month = value; break;
        case kToDay: ok = SetText(l.to.dayNode, parent, "day", value, false), l.to.day = value; break;
        case kWeekday: ok = SetText(l.weekdayNode, parent, "weekday", value, false), l.weekday = value; break;
        case kOpenStatus:
            ok = SetText(l.openStatusNode, parent, "open_status", value, false);
            l.openStatus = value;
            if (ok && value == "C") {
                // Closing a line empties the hour elements it has but creates none for the
                // purpose. The hours in the model go with them, so the two agree.
                if (l.openHourNode) ok = SetText(l.openHourNode, parent, "open_hour", "", false);
                if (ok && l.closeHourNode) ok = SetText(l.closeHourNode, parent, "close_hour", "", false);
                l.openHour.clear();
                l.closeHour.clear();
            }
            break;
        case kOpenHour: ok = SetText(l.openHourNode, parent, "open_hour", value, false), l.openHour = value; break;
        case kCloseHour: ok = SetText(l.closeHourNode, parent, "close_hour", value, false), l.closeHour = value; break;
        case kComment: ok = SetText(l.commentNode, parent, "comment", value, false), l.comment = value; break;
        default: return false;
    }
    g.exceptional[line] = l;
    return ok;
}

// Stops at the first field that fails; what was written before it stays in the document.
bool OpenHoursTable::WriteGroupLines(std::size_t group) {
    if (group >= groups_.size()) return false;
    // The status stands before the hours on purpose: writing "C" empties the hours in the model,
    // and the hour fields that follow then write the emptied values.
    static const std::array<int, 11> kFields = {kFromYear, kFromMonth, kFromDay,  kToYear,    kToMonth, kToDay,
                                                kWeekday,  kOpenStatus, kOpenHour, kCloseHour, kComment};
    for (std::size_t i = 0; i < groups_[group].exceptional.size(); ++i) {
        for (int field : kFields) {
            // Read anew for each field, because WriteLineField replaces the whole record. The
            // value is copied out as a string, so it does not change while that record is being
            // overwritten.
            const OpenHoursException& l = groups_[group].exceptional[i];
            std::string value;
            switch (field) {
                case kFromYear: value = l.from.year; break;
                case kFromMonth: value = l.from.month; break;
                case kFromDay: value = l.from.day; break;
                case kToYear: value = l.to.year; break;
                case kToMonth: value = l.to.month; break;
                case kToDay: value = l.to.day; break;
                case kWeekday: value = l.weekday; break;
                case kOpenStatus: value = l.openStatus; break;
                case kOpenHour: value = l.openHour; break;
                case kCloseHour: value = l.closeHour; break;
                default: value = l.comment; break;
            }
            if (!WriteLineField(group, i, field, value)) return false;
        }
    }
    return true;
}

// A status of "C" on its own still counts as empty, as does an index out of range. A "C" with a
// date, a weekday or a comment is a real line.
bool OpenHoursTable::IsLineEmpty(std::size_t group, std::size_t line) const {
    if (group >= groups_.size() || line >= groups_[group].exceptional.size()) return true;
    const OpenHoursException& l = groups_[group].exceptional[line];
    return l.weekday.empty() && (l.openStatus.empty() || l.openStatus == "C") && l.from.Empty() && l.to.Empty() &&
           l.openHour.empty() && l.closeHour.empty() && l.comment.empty();
}

// For a single line only the saved record bound to that element is cleared. When the whole
// "exceptional" element goes, the handles of all saved lines are cleared, since their elements lie
// beneath it. The saved texts remain, so an undo still has its values.
void OpenHoursTable::ForgetSaved(std::size_t group, const XmlNode& removed, bool wholeExceptional) {
    if (group >= saved_.size()) return;
    OpenHoursGroup& s = saved_[group];
    if (wholeExceptional && s.exceptionalNode == removed) s.exceptionalNode = {};
    for (OpenHoursException& l : s.exceptional)
        if (wholeExceptional || l.dateElementNode == removed) ClearBindings(l);
}

void OpenHoursTable::RemoveLineElement(std::size_t group, const XmlNode& element) {
    if (!element || !doc_) return;
    // Comes before the removal, while the handle still names an element of the document and can be
    // compared with the saved ones.
    ForgetSaved(group, element, false);
    doc_->Remove(element);
}

void OpenHoursTable::RemoveEmptyLines(std::size_t group) {
    if (group >= groups_.size()) return;
    OpenHoursGroup& g = groups_[group];
    // Runs from the end so that erasing a line does not shift those still to be visited. With
    // three lines it visits 2, 1 and 0; with none the test fails at once and the unsigned index is
    // not used.
    for (std::size_t i = g.exceptional.size(); i-- > 0;) {
        if (!IsLineEmpty(group, i)) continue;
        // A line that was never written has no element, so nothing is left to drop later.
        if (g.exceptional[i].dateElementNode) removed_.emplace_back(group, g.exceptional[i].dateElementNode);
        g.exceptional.erase(g.exceptional.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void OpenHoursTable::DropRemovedLines(std::size_t group) {
    if (group >= groups_.size()) return;
    for (const auto& [owner, element] : removed_)
        if (owner == group) RemoveLineElement(group, element);
    // Cleared after the loop, which reads the same list. Entries of other groups stay until those
    // groups are saved.
    std::erase_if(removed_, [group](const auto& r) { return r.first == group; });
    OpenHoursGroup& g = groups_[group];
    // Once the last line is gone its container goes too. The handle is emptied after the removal,
    // so WriteLineField can create a new container when lines come back.
    if (g.exceptional.empty() && g.exceptionalNode && doc_) {
        ForgetSaved(group, g.exceptionalNode, true);
        doc_->Remove(g.exceptionalNode);
        g.exceptionalNode = {};
    }
}

std::size_t OpenHoursTable::PendingRemovals(std::size_t group) const {
    std::size_t n = 0;
    for (const auto& r : removed_) n += r.first == group ? 1 : 0;
    return n;
}

bool OpenHoursTable::ClearLine(std::size_t group, std::size_t line) {
    if (group >= groups_.size() || line >= groups_[group].exceptional.size()) return false;
    // The element handles stay in the line. RemoveEmptyLines needs them to note which elements
    // have to leave the document.
    OpenHoursException& l = groups_[group].exceptional[line];
    l.from.year.clear(), l.from.month.clear(), l.from.day.clear();
    l.to.year.clear(), l.to.month.clear(), l.to.day.clear();
    l.weekday.clear(), l.openStatus.clear(), l.openHour.clear(), l.closeHour.clear(), l.comment.clear();
    return true;
}

void OpenHoursTable::ClearAllLines(std::size_t group) {
    if (group >= groups_.size()) return;
    OpenHoursGroup& g = groups_[group];
    for (const OpenHoursException& l : g.exceptional)
        if (l.dateElementNode) removed_.emplace_back(group, l.dateElementNode);
    g.exceptional.clear();
}

bool OpenHoursTable::AppendEmptyLine(std::size_t group) {
    if (group >= groups_.size()) return false;
    groups_[group].exceptional.push_back(OpenHoursException{});
    return true;
}

// Writes through a copy of the day, so the texts of an existing day change only after the document
// has taken all of them. A weekday the group does not hold gets a new entry first.
bool OpenHoursTable::StoreStandardDay(std::size_t group, const std::string& weekday, const std::string& status,
                                      const std::string& openHour, const std::string& closeHour) {
    if (!doc_ || group >= groups_.size() || !groups_[group].groupNode) return false;
    OpenHoursGroup& g = groups_[group];
    OpenHoursDay* day = nullptr;
    for (OpenHoursDay& d : g.standard)
        if (d.weekday == weekday) day = &d;
    if (!day) {
        g.standard.push_back(OpenHoursDay{});
        day = &g.standard.back();
        day->weekday = weekday;
    }
    OpenHoursDay d = *day;
    if (!Ensure(g.standardNode, g.groupNode, "standard")) return false;
    if (!d.dayNode) {
        if (!Ensure(d.dayNode, g.standardNode, "day")) return false;
        // A day element made just now has no children, so the weekday handle must be empty for
        // SetText to create one beneath it.
        d.weekdayNode = {};
    }
    // Weekday and status are created even when blank, unlike the fields of an exceptional line,
    // which stay absent while empty.
    if (!SetText(d.weekdayNode, d.dayNode, "weekday", weekday, true)) return false;
    if (!SetText(d.openStatusNode, d.dayNode, "open_status", status, true)) return false;
    d.openStatus = status;
    if (status == "C") {
        // For a closed day existing hour elements are emptied and absent ones are not made; an
        // open day gets both.
        if (d.openHourNode && !SetText(d.openHourNode, d.dayNode, "open_hour", "", false)) return false;
        if (d.closeHourNode && !SetText(d.closeHourNode, d.dayNode, "close_hour", "", false)) return false;
        d.openHour.clear();
        d.closeHour.clear();
    } else {
        if (!SetText(d.openHourNode, d.dayNode, "open_hour", openHour, true)) return false;
        if (!SetText(d.closeHourNode, d.dayNode, "close_hour", closeHour, true)) return false;
        d.openHour = openHour;
        d.closeHour = closeHour;
    }
    *day = d;
    return true;
}

bool OpenHoursTable::AddGroup(const std::string& code) {
    // Needs a loaded document in which a "tab17" element was found.
    if (!doc_ || !root_) return false;
    OpenHoursGroup g;
    g.groupNode = doc_->CreateElement("group");
    if (!g.groupNode || !doc_->Append(root_, g.groupNode)) return false;
    // The handle is needed only while the code is written; the group keeps the code as text and
    // holds no binding to this element.
    XmlNode id;
    if (!SetText(id, g.groupNode, "group_id", code, true)) return false;
    g.groupCode = code;
    // The new week is empty, so this adds seven closed days that have no elements yet.
    NormaliseStandardWeek(g);
    // A new group is as saved as the others: undoing its edits gives it back empty.
    saved_.push_back(g);
    groups_.push_back(std::move(g));
    return true;
}

// With no document the call fails, and the reason is written only when the caller passed a string
// for it.
bool OpenHoursTable::Save(const std::string& path, std::string* error) const {
    if (!doc_) {
        if (error) *error = "no table";
        return false;
    }
    return doc_->Save(path, error);
}

}  // namespace vorla::pelvo

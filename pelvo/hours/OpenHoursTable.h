#pragma once
// The opening-hours table "tab17": one XML document holding groups, each with a
// standard week and a list of exceptional dates. The model mirrors the document and
// keeps a binding to every element it was read from or has written, so that an edit
// changes only its own element and everything else in the file stays as it was.
//
// Texts stay whole and in UTF-8 in the model (a save writes every field back, so a
// cut text would come back cut); only what staff type obeys the edit widths.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace vorla::pelvo {

using platform::xml::XmlNode;

// Copying a record copies the texts and shares the bindings (handles into the document).
struct OpenHoursDate {
    std::string year, month, day;
    XmlNode yearNode, monthNode, dayNode;
    bool Empty() const { return year.empty() && month.empty() && day.empty(); }
};

struct OpenHoursDay {
    std::string weekday, openStatus, openHour, closeHour;
    XmlNode dayNode, weekdayNode, openStatusNode, openHourNode, closeHourNode;
};

struct OpenHoursException {
    OpenHoursDate from, to;
    std::string weekday, openStatus, openHour, closeHour, comment;
    XmlNode weekdayNode, openStatusNode, openHourNode, closeHourNode, dateElementNode, fromNode, toNode,
        commentNode;
};

struct OpenHoursGroup {
    std::string groupCode, subLibs;
    XmlNode groupNode, standardNode, exceptionalNode;
    std::vector<OpenHoursDay> standard;
    std::vector<OpenHoursException> exceptional;
};

// Field numbers of an exceptional line (also the grid's columns).
enum LineField : int {
    kFromYear = 1,
    kFromMonth = 2,
    kFromDay = 3,
    kToYear = 4,
    kToMonth = 5,
    kToDay = 6,
    kWeekday = 7,
    kOpenStatus = 8,
    kOpenHour = 9,
    kCloseHour = 10,
    kComment = 99,
};

// Edit widths of what staff type.
inline constexpr std::size_t kGroupCodeWidth = 5;
inline constexpr std::size_t kCommentWidth = 100;

// Nesting deeper than this is refused rather than walked.
inline constexpr int kMaxTableDepth = 64;

class OpenHoursTable {
  public:
    enum class LoadResult { Ready, FailedToRead, FailedLoadTable };

    // Loads the file and reads it into the model. On a failure the table is reset (no
    // document, no group) and the result names the message the form shows:
    // "IDE_FAILED_TO_READ_FILE" for a file that is not XML, "FailedLoadTable" for one
    // that cannot be read as a table.
    LoadResult LoadDocument(const std::string& path);
    LoadResult LoadText(const std::string& text);
    // Writes the document (as it is now) to `path`.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    void Reset();

    bool HasDocument() const { return doc_ != nullptr; }
    bool Remarks() const { return remarks_; }
    // A saved table carries no remarks any more.
    void ClearRemarks() { remarks_ = false; }
    std::vector<OpenHoursGroup>& Groups() { return groups_; }
    const std::vector<OpenHoursGroup>& Groups() const { return groups_; }
    const std::vector<OpenHoursGroup>& SavedGroups() const { return saved_; }
    // The saved copy becomes the working groups (after a successful save).
    void KeepAsSaved() { saved_ = groups_; }
    // Puts the group back as it was at the last load or save, in the model (the
    // document keeps what was written; the next store writes the group again). Lines
    // taken out since then come back with their elements, which are still in the document.
    void RestoreGroup(std::size_t group);

    // Sets one value of line `line` in the model only; `line` equal to the number of
    // lines appends an empty line first, a larger one does nothing. Status "C" empties
    // the hours. False when nothing was set.
    bool SetLineField(std::size_t group, std::size_t line, int field, const std::string& value);
    // Writes one value of a line into the document (creating what is missing) and
    // keeps the new bindings in the model.
    bool WriteLineField(std::size_t group, std::size_t line, int field, const std::string& value);
    // Writes every value of every line of the group (in field order).
    bool WriteGroupLines(std::size_t group);

    bool IsLineEmpty(std::size_t group, std::size_t line) const;
    // Empties every value of the line, keeping its elements (the save removes it).
    bool ClearLine(std::size_t group, std::size_t line);
    // Takes every line out of the group. Their elements stay in the document until the
    // group is saved (DropRemovedLines), so a save of another group in between still
    // uploads them and an undo finds them where they were.
    void ClearAllLines(std::size_t group);
    // Appends an empty line for new input; false when the group has none.
    bool AppendEmptyLine(std::size_t group);
    // Takes the empty lines out of the group; their elements wait as above.
    void RemoveEmptyLines(std::size_t group);
    // Part of the group's save, once its lines are checked: the elements of the lines
    // taken out leave the document, and the "exceptional" element goes when no line is left.
    void DropRemovedLines(std::size_t group);
    // Elements of lines taken out of the group and not yet dropped from the document.
    std::size_t PendingRemovals(std::size_t group) const;
    // Writes a day of the standard week (weekday code "00" to "06") to model and
    // document. Status "C" empties the hours. The caller checks the values first.
    bool StoreStandardDay(std::size_t group, const std::string& weekday, const std::string& status,
                          const std::string& openHour, const std::string& closeHour);
    // Appends a new, empty group with that code to the table.
    bool AddGroup(const std::string& code);

  private:
    bool ParseNode(const XmlNode& node, int depth);
    bool ParseGroup(const XmlNode& element);
    bool ParseStandardWeek(const XmlNode& element, OpenHoursGroup& group);
    void ParseDay(const XmlNode& element, OpenHoursDay& day);
    void ParseExceptional(const XmlNode& element, OpenHoursGroup& group);
    void ParseDateElement(const XmlNode& element, OpenHoursException& line);
    void ParseDatePart(const XmlNode& element, OpenHoursDate& part);
    bool NormaliseStandardWeek(OpenHoursGroup& group);
    // The saved copy shares the bindings; an element freed must leave it too.
    void ForgetSaved(std::size_t group, const XmlNode& removed, bool wholeExceptional);
    void RemoveLineElement(std::size_t group, const XmlNode& element);
    LoadResult Read(std::unique_ptr<platform::xml::XmlDocument> doc);

    // The element's text made the content of `node` (created under `parent` when missing).
    bool SetText(XmlNode& node, const XmlNode& parent, const char* name, const std::string& text,
                 bool createWhenEmpty);
    XmlNode Ensure(XmlNode& node, const XmlNode& parent, const char* name);

    std::unique_ptr<platform::xml::XmlDocument> doc_;
    XmlNode root_;
    std::vector<OpenHoursGroup> groups_, saved_;
    // (group, "date_element") of the lines taken out since the group's last save.
    std::vector<std::pair<std::size_t, XmlNode>> removed_;
    bool remarks_ = false;
};

}  // namespace vorla::pelvo

#pragma once
// The controls: thin window classes over the native controls. Texts are UTF-8;
// indexes and lengths count UTF-16 units where the native control does. A bad index
// gives -1 (or an empty text) and changes nothing.
//
// Controls notify their parent with msg::Command (notification code in the high word,
// the control's handle in lParam) or with notify records (msg::Notify); a derived
// control class can take its own notices first through reflected map entries.
// Objects are owned by whoever made them (usually a dialog's control table).
// User-interface thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Window.h"

namespace vorla::win {

class Static : public Window {
public:
    // Shows an image file instead of text (bitmap and icon statics).
    bool SetImageFile(const std::string& path);
};

struct DrawItemRecord;

class Button : public Window {
public:
    // Owner-drawn push buttons (style OwnerDrawButton) draw their face here when the
    // parent leaves msg::DrawItem to them; false draws nothing.
    virtual bool DrawItem(DrawItemRecord& record);
    // 0 unchecked, 1 checked, 2 indeterminate.
    int GetCheck() const;
    void SetCheck(int state);
    // As a user's click: auto buttons change state, then the parent is notified.
    void Click();
    // Push buttons: the default-button look (and style bit).
    void SetDefaultLook(bool on);
    // Bitmap buttons: images by state (up, down, focused, disabled); empty paths are skipped.
    bool SetImages(const std::string& up, const std::string& down, const std::string& focused,
                   const std::string& disabled);

protected:
    bool OnChildNotify(const Message& message, LResult& result) override;
};

class Edit : public Window {
public:
    // Limit of typed and pasted text in UTF-16 units (0: the largest).
    void SetLimitText(int units);
    int GetLimitText() const;
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    void ReplaceSel(std::string_view text);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    int LineLength() const;
    int LineCount() const;
    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    // Positions in the text as shown (wrapped lines of a multi-line edit): the
    // character index nearest a client point, the client point of the caret
    // place before a character, the shown line of a character, the number of
    // shown lines and the first visible one; scrolling by shown lines; and
    // forgetting the undo steps.
    int CharFromPos(Point point) const;
    Point PosFromChar(int index) const;
    int LineFromChar(int index) const;
    int VisualLineCount() const;
    int FirstVisibleLine() const;
    void LineScroll(int lines);
    void EmptyUndoBuffer();
};

class ComboBox : public Window {
public:
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);  // -1 clears; returns the index or -1
    std::string GetLBText(int index) const;
    int FindString(int startAfter, std::string_view prefix) const;  // case-insensitive prefix
    int FindStringExact(int startAfter, std::string_view text) const;
    int SelectString(int startAfter, std::string_view prefix);
    bool SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;  // 0 for a bad index
    void ShowDropDown(bool show);
    bool GetDroppedState() const;
    void LimitText(int units);
};

struct DrawItemRecord;
struct MeasureItemRecord;

class ListBox : public Window {
public:
    // Owner-drawn lists draw and measure their own items here; false leaves it to the parent.
    virtual bool DrawItem(DrawItemRecord& record);
    virtual bool MeasureItem(MeasureItemRecord& record);
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);  // -1 appends
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    bool GetSel(int index) const;
    int SetSel(int index, bool select);  // multiple selection; index -1: all
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    std::string GetText(int index) const;
    // What item `index` shows a person, as the test probe reports it: its string, unless an
    // owner-drawn list draws something else for it.
    virtual std::string ShownText(int index) const { return GetText(index); }
    int FindString(int startAfter, std::string_view prefix) const;
    int FindStringExact(int startAfter, std::string_view text) const;
    bool SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    // Owner-drawn lists: the height of one item (variable) or of all (fixed).
    bool SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;
    int GetTopIndex() const;
    void SetTopIndex(int index);
    Rect GetItemRect(int index) const;
    bool IsMultipleSelection() const;

protected:
    bool OnChildNotify(const Message& message, LResult& result) override;
};

}  // namespace vorla::win

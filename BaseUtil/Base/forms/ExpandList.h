#pragma once
// The code-list button beside the expand edits, the drop-down window it opens and the
// list inside it. The button fetches every page of a server code table (C0104), opens
// the drop-down beside itself inside the work area (on the edit's reading side), and
// hands the chosen entry back to its edit: as the edit's text, or in notify mode to the
// dialog (0x54D), followed by the change notices and the focus.
//
// Table entries are list lines (ColumnSets.h): a three-digit column count, the
// direction, then one run per column whose first four digits give its length, four
// included; what follows the last run is the entry's code.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"

class VorlaEdit;

// Messages of the drop-down and the button.
inline constexpr unsigned kExpandListClosed = 0x546;  // wParam 1: chosen, else closed without
inline constexpr unsigned kExpandListNotify = 0x54D;  // wParam button id << 16 | edit id, lParam text
inline constexpr int kExpandButtonId = 6071;
inline constexpr int kExpandListId = 6072;
inline constexpr int kExpandButtonWidth = 14;

// The drop-down and pop-up templates and their bitmaps.
void RegisterExpandResources();
// The drop-down template for a table kind: 1024, 1010, 1011 or 1012.
int ExpandListTemplate(int tableKind);
// The code of a table entry (the text after its display columns). False with an empty
// code when the entry is broken: a count or run length that is not a number, a run
// length below 4, or a run that passes the entry's end.
bool ExpandListEntryCode(std::string_view entry, std::string& code);

// The list in the drop-down: no header; a double click chooses, a focus loss closes.
class ExpandListBox : public AListBox {
  public:
    ExpandListBox(vorla::win::Window* parent, int id, bool limitToThreeLines, bool selectionList);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnDoubleClick(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnListKillFocus(vorla::win::WParam, vorla::win::LParam);
};

class ExpandListButton;

class ExpandListDropDown : public vorla::win::Dialog {
  public:
    // `value`: the edit's text in, the chosen code out; `length`: the value's limit.
    ExpandListDropDown(vorla::win::Window* parentEdit, std::vector<std::string> entries, std::string& value,
                       int length, const vorla::win::Rect& workArea, const vorla::win::Rect& buttonScreenRect,
                       int templateId, ExpandListButton* button);
    ~ExpandListDropDown() override;

    ExpandListBox& List() { return list_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    vorla::win::LResult OnLostFocus(vorla::win::WParam newFocus, vorla::win::LParam);
    void Report(int how);

    std::vector<std::string> entries_;
    std::string& value_;
    int length_;
    vorla::win::Rect workArea_;
    vorla::win::Rect button_;
    ExpandListButton* owner_;
    ExpandListBox list_;
    bool reported_ = false;
};

class ExpandListButton : public vorla::win::Button {
  public:
    // `value`: the edit's value buffer, not owned.
    ExpandListButton(vorla::win::Window* owner, VorlaEdit* edit, const char* libraryCode,
                     std::string_view listKey, std::string_view filter, int listOptions, std::string& value,
                     int length, int templateId);
    ~ExpandListButton() override;

    // Fetches the table and opens the drop-down (the button's click); false when nothing opened.
    bool OpenList();
    void SetNotifyMode(bool on) { notifyMode_ = on; }
    bool NotifyMode() const { return notifyMode_; }
    void SetFilter(std::string_view filter);
    void SetLibrary(std::string_view library);
    // The template of the last opening (or of the creation).
    int TemplateId() const { return templateId_; }
    ExpandListDropDown* DropDown() const { return dropDown_.get(); }
    // Up, down, focused, disabled: 512-515 right to left, 516-519 otherwise.
    void LoadBitmaps(int base);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void OnClicked() { OpenList(); }
    vorla::win::LResult OnListClosed(vorla::win::WParam how, vorla::win::LParam);
    vorla::win::LResult OnFreeRetired(vorla::win::WParam, vorla::win::LParam);
    // The drop-down closes inside its own notices: its object outlives them.
    void RetireDropDown();

    vorla::win::Window* owner_;
    VorlaEdit* edit_;
    std::string library_;
    std::string listKey_;
    std::string filter_;
    int listOptions_;
    std::string& value_;
    int length_;
    int templateId_;
    bool notifyMode_ = false;
    std::unique_ptr<ExpandListDropDown> dropDown_;
    std::vector<std::unique_ptr<ExpandListDropDown>> retired_;
};

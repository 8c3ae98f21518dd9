#pragma once
// Lists with a check box before every line, for picking several values at once.
// AExp_ListCtrl shows a server code list and turns the checked lines into a text of
// codes each followed by one blank (the form such choices travel in); it reads such a
// text back, showing codes the list does not know on an extra checked line.
// ACheckListCtrl is the plain variant whose lines the form adds. Both may lead with an
// "All" or "None" line that acts as a master switch, but only for what the user does:
// changes made by the program notify the parent and leave the other lines alone.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/CodeListSource.h"
#include "forms/ControlSeams.h"
#include "platform/win/ExtraControls.h"

inline constexpr unsigned kCheckListLineChanged = 0x54E;  // wParam control id, lParam line

// What the check lists share: the user-action flag and the check change notices.
class CheckListBase : public vorla::win::ReportList {
  public:
    explicit CheckListBase(int controlId) : controlId_(controlId) {}
    int ControlId() const { return controlId_; }
    bool UserAction() const { return userAction_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // A line went between exactly unchecked and exactly checked; `byUser`: after a click,
    // double click, right click or space.
    virtual void OnCheckChanged(int line, bool checked, bool byUser) = 0;
    void NotifyParent(int line, bool withLine);
    void SetUpReport(int widthLess);
    void MarkUser() { userAction_ = true; }

    int controlId_ = -1;
    bool userAction_ = false;
    bool ruleRunning_ = false;

  private:
    void OnItemChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnMouse(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKey(vorla::win::WParam key, vorla::win::LParam);
    vorla::win::LResult OnSizeColumn(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnCreateSetup(vorla::win::WParam, vorla::win::LParam);
};

class AExp_ListCtrl : public CheckListBase, public LibraryListControl, public ControlSetup {
  public:
    enum Mode { kNoLead = 0, kAll = 1, kNone = 2, kAllAndZZ = 3, kNoneAndZZ = 4 };
    // Maximum length of the codes text the forms carry.
    AExp_ListCtrl() : CheckListBase(-1), mode_(kAll) {}
    AExp_ListCtrl(int controlId, const char* libraryCode, const char* listName, const char* filter,
                  int cacheFlag, int mode, int rowLimit);

    void SetupColumns();
    void SetupControl(vorla::win::Window&) override { SetupColumns(); }
    void Fill();
    void Reload();
    void SetListSource(const char* filter, const char* libraryCode);
    // Another code list, taken at the next reload.
    void SetListName(std::string_view name) { source_.SetListName(name); }
    void ReloadAll();
    void ReloadForLibrary() override;
    void RefillTexts() override { ReloadAll(); }
    void ResetColumns();
    void ClearRows();
    void AddRow(std::string key, std::string description, std::string code);
    // The checked codes, each followed by one blank; with `maxLength` >= 0 cut before the
    // first code that does not fit whole.
    std::string GetCheckedCodes(int maxLength = -1) const;
    void LoadFromText(std::string_view text);
    int CountChecked() const;
    bool SetItemTextUtf8(int line, int column, std::string_view text) {
        return SetItemText(line, column, text);
    }
    const std::vector<CodeListSource::Row>& Rows() const { return source_.Rows(); }
    const CodeListSource& Source() const { return source_; }

  protected:
    void OnCheckChanged(int line, bool checked, bool byUser) override;

  private:
    int FirstRowLine() const { return mode_ == kNoLead ? 0 : (mode_ <= kNone ? 1 : 2); }
    void CheckOnly(int line, bool checked);

    CodeListSource source_;
    int mode_ = kAll;
    int rowLimit_ = -1;
    bool filledByForm_ = false;
    std::vector<std::string> extraTexts_;
};

class ACheckListCtrl : public CheckListBase, public ControlSetup {
  public:
    ACheckListCtrl() : CheckListBase(-1) {}
    ACheckListCtrl(int controlId, int mode) : CheckListBase(controlId), mode_(mode) {}

    void SetupColumns();
    void SetupControl(vorla::win::Window&) override { SetupColumns(); }
    int AddEntry(std::string_view utf8);
    int InsertEntry(int index, std::string_view utf8);
    std::string GetItemTextUtf8(int line, int column) const { return GetItemText(line, column); }
    int Count() const { return count_; }

  protected:
    void OnCheckChanged(int line, bool checked, bool byUser) override;

  private:
    int mode_ = 0;
    int count_ = 0;
    bool setUp_ = false;
};

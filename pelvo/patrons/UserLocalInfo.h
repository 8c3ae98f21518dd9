/*
 * Pairs a list form with a detail form that hold plain pointers to each other. Selecting a line
 * parses it into selected_ and has the detail form fetch that sub-library's record. In the other
 * direction, a successful update makes the list reload, which selects a line again and so reloads
 * the detail. Both forms use the same C0439 request object, so a reply must be copied before the
 * next call. The forms have to be linked from either side before this exchange works.
 */
#pragma once
// The patron tree's local records page: the patron's local records, one line per
// sub-library (C0438 "PELVO"), with deletion and renewal above, and the selected
// record (C0439) below, edited on three screens. The detail form edits its own copy
// of the record and sends that copy.
// User-interface thread only.
#include <memory>
#include <string>

#include "core/ListLineParsers.h"
#include "forms/ABaseFormView.h"
#include "pelvo/requests/PatronRecords.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::pelvo {

class UserLocalExpand;

class UserLocalInfo : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5108;
    static constexpr int kTabs = 7455;
    static constexpr int kList = 6526;
    static constexpr int kDelete = 7085;
    static constexpr int kRenew = 7086;

    UserLocalInfo();

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;

    // Only stores the pointer and does not link back, so the two link methods cannot call each
    // other in a loop.
    void SetDetailForm(UserLocalExpand* detail) { detail_ = detail; }
    void ReloadKeepingSelection();
    void OnSelChange();
    void OnDeleteBor();
    void OnRenewBor();
    void ClearList();
    AListBox& List();
    const LocalRecordLine& Selected() const { return selected_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int LoadLines();
    void FillList();
    void SelectIndex(int index);
    bool DeleteLocalRecord(const std::string& patronId, const std::string& subLibrary);
    bool RenewLocalRecord(const std::string& patronId, const std::string& subLibrary);

    // Not owned, and null until the forms are linked, so it is tested before use.
    UserLocalExpand* detail_ = nullptr;
    LocalRecordLine selected_;
};

class UserLocalExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5085;
    static constexpr int kTabs = 7207;
    static constexpr int kUpdate = 6993;
    static constexpr int kDefaults = 6957;
    static constexpr int kCancel = 2;
    static constexpr int kStatus = 6897;

    UserLocalExpand();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkList(vorla::win::Window* list) override;

    void SetListForm(UserLocalInfo* list) { list_ = list; }
    int LoadSubLibrary(const std::string& subLibrary);
    void ClearRecord();
    void OnUpdate();
    void OnDefaults();
    void OnStatusChange();
    void OnCancel();

    bool Loaded() const { return loaded_; }
    const C0439Record* Record() const { return record_.get(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowRecord();
    void ShowDefaults();
    void ReadScreen();
    void TakeReply();

    UserLocalInfo* list_ = nullptr;
    // Set even when loading fails; loaded_ tells whether the record behind it is on the form.
    std::string subLibrary_;
    bool loaded_ = false;
    // The form's working copy, replaced by each reply that is taken over and by an empty record on
    // clearing.
    std::unique_ptr<C0439Record> record_;
};

void RegisterUserLocalViews();

}  // namespace vorla::pelvo

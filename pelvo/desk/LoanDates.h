#pragma once
// The due-date page of the loan tree: the table of one sub-library (C0401) in the list
// above, the selected entry in the detail form below, which sends the edited table
// back. The index of the selected entry is kept in the desk settings for both forms.
// User-interface thread only.
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"

class AListBox;

namespace vorla::pelvo {

class LoanDatesInfo;

class LoanDatesList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5104;
    static constexpr int kTabs = 7309;
    static constexpr int kSubLibrary = 7320;
    static constexpr int kList = 7310;
    static constexpr int kRefresh = 7404;

    LoanDatesList();

    void RefreshForm() override;
    void Load();
    void Reload();
    void Clear();
    void FillList();
    void OnSelChange();
    void SetInfoForm(LoanDatesInfo* info) { info_ = info; }
    const std::string& DefaultSubLibrary() const { return defaultSubLibrary_; }

    void LinkDetail(vorla::win::Window* detail) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;
    AListBox& List();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    LoanDatesInfo* info_ = nullptr;
    std::string defaultSubLibrary_;
    bool saveDefault_ = true;
};

class LoanDatesInfo : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5103;
    static constexpr int kTabs = 7296;
    static constexpr int kUpdate = 7295;
    static constexpr int kItemStatus = 7303;
    static constexpr int kPatronStatus = 7304;
    static constexpr int kDueDate = 7305;
    static constexpr int kDueHour = 7306;
    static constexpr int kRequestedDate = 7307;
    static constexpr int kRequestedHour = 7308;

    LoanDatesInfo();

    int ShowSelected();
    void ClearFields();
    void OnUpdate();
    void OnFieldChanged();
    void SetList(LoanDatesList* list) { list_ = list; }

    void LinkList(vorla::win::Window* list) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    long FieldNumber(int id) const;
    void SetField(int id, long value, int width);
    LoanDatesList* list_ = nullptr;
    bool showing_ = false;
};

}  // namespace vorla::pelvo

#pragma once
// The triggers of the library whose dates fall in a range of days, optionally of one
// department, in a server-defined order. From a line staff open the trigger's record in
// the running client or delete the trigger. The circulation client shows the form in
// the modal TriggersListDlg.
// Settings: vorlacom's GuiSys.ini [TriggersList] FromDays, ToDays, Department (written
// by Go); the program's GuiSys.ini [TriggerList] SortType (written when the form goes).
// User-interface thread only.
#include <string>

#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"
#include "search/DocTriggerList.h"

class AListBox;

class TriggersList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4066;
    static constexpr int kTabs = 6000;
    static constexpr int kGroup = 7041;
    static constexpr int kFromDays = 6613;
    static constexpr int kToDays = 6614;
    static constexpr int kDepartment = 6615;
    static constexpr int kList = 6616;
    static constexpr int kDelete = 6620;
    static constexpr int kSelect = 6621;
    static constexpr int kSelect2 = 6622;
    static constexpr int kSortLabel = 6269;
    static constexpr int kSortType = 6268;

    TriggersList();
    ~TriggersList() override;

    int SetLibraryCode(const std::string& library);
    void RefreshForm() override;
    void AddToResizer() override;
    void UpdateScreenTitles() override;
    void OnInitialUpdate() override;
    virtual void OnGo();

    void OnDelete();
    void OnSelect();
    void OnSelect2();
    void OnSelectLine();
    void OnSortTypeChange();
    int LoadPage();
    void ShowPage(int index);
    void ClearForm();

    AListBox& List();
    const std::string& FromDays() const { return fromDays_; }
    const std::string& ToDays() const { return toDays_; }
    const std::string& Department() const { return department_; }
    const std::string& SortType() const { return sortType_; }
    const TriggerKey& SelectedKey() const { return selected_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ReadFilterEdits();
    void OpenSelected(int flag);

    std::string fromDays_;
    std::string toDays_;
    std::string department_;
    std::string library_;
    std::string sortType_;
    TriggerKey selected_;
};

class TriggersListDlg : public FormHostDialog {
  public:
    TriggersListDlg(vorla::win::Window* parent, const std::string& library);
    TriggersList& Form() { return form_; }

  protected:
    void Prepare() override { form_.SetLibraryCode(library_); }

  private:
    std::string library_;
    TriggersList form_;
};

// Runs the dialog for the library; returns DoModal's result.
int RunTriggersListDlg(vorla::win::Window* parent, const std::string& library);

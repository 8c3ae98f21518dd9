#pragma once
// The triggers of one document on the item tree's triggers page: DocTriggerList lists
// them, DocTriggerListExpand below shows the selected trigger and takes a new one or a
// change (date, department, text). Shared by the triggers-by-date list (TriggersList).
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"

class AListBox;
class DocTriggerListExpand;

// The first 18 characters of every trigger line.
struct TriggerKey {
    long documentNumber = 0;
    long triggerSequence = 0;
    long itemSequence = 0;
};
// A null line, or one shorter than the key, gives an empty key.
TriggerKey ParseTriggerKey(const char* line);
// Deletes the trigger `key` names under the wait indicator, the form's bubble hidden; a
// failure shows the request error on `form`. Returns the status.
int DeleteTrigger(ABaseFormView& form, const std::string& library, const TriggerKey& key);

class DocTriggerList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4061;
    static constexpr int kTabs = 6013;
    static constexpr int kList = 7042;
    static constexpr int kNew = 6592;
    static constexpr int kDelete = 7043;

    DocTriggerList();

    void SetContext(const std::string& library, long documentNumber);
    void SetExpandForm(DocTriggerListExpand* form) { expand_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void ReloadAfterChange(long triggerSequence);

    void OnNew();
    void OnDelete();
    void OnSelectLine();
    void ShowPage(int index);
    int LoadPage(long triggerSequence);
    void ClearForm();

    AListBox& List();
    const std::string& Library() const { return library_; }
    long DocumentNumber() const { return documentNumber_; }
    const TriggerKey& SelectedKey() const { return selected_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string library_;
    long documentNumber_ = 0;
    DocTriggerListExpand* expand_ = nullptr;
    TriggerKey selected_;
};

class DocTriggerListExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4062;
    static constexpr int kTabs = 6014;
    static constexpr int kOpenDate = 7048;
    static constexpr int kTriggerDate = 7049;
    static constexpr int kDepartment = 7051;
    static constexpr int kText = 7053;
    static constexpr std::size_t kDepartmentWidth = 10;
    static constexpr std::size_t kTextWidth = 200;

    DocTriggerListExpand();

    void SetListForm(DocTriggerList* form) { list_ = form; }
    void AddToResizer() override;
    int ShowTrigger(const std::string& library, long documentNumber, long triggerSequence, long itemSequence);
    int BeginNewTrigger(long documentNumber, long triggerSequence, long itemSequence);
    void FillRecord();
    void ClearForm();
    virtual void OnModify();
    void OnCancel();

    int Mode() const { return mode_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool Detached() const { return HostedMode() != 0; }
    std::string ListLibrary() const;

    long documentNumber_ = 0;
    long triggerSequence_ = 0;
    long itemSequence_ = 0;
    DocTriggerList* list_ = nullptr;
    int mode_ = 0;
};

#pragma once
// The circulation log page: CirculationLog lists the log lines of a patron or an item,
// filtered by log type, grouped around one transaction or limited to one; below it
// CirculationLogExpand shows the selected entry's notes, lets staff edit the user note
// and add a manual entry. Other forms open the log of one object (a loan, a hold, a
// cash transaction) through ShowLog, which the desk also calls SetFilterContext.
// The type filter is kept in GuiSys.ini [General] PelvoFilterLogger.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"

class AListBox;
class AExp_ListCtrl;
class CirculationLogExpand;

// The first 61 characters of every log line.
struct CirculationLogKey {
    std::string patronId;
    std::string entryKey;
    long transactionNumber = 0;
    long actionDate = 0;
    std::string logType;
    long documentNumber = 0;
    long itemSequence = 0;
};
// A null line, or one shorter than the key, gives an empty key.
CirculationLogKey ParseCirculationLogKey(const char* line);

// The object whose log another form opens.
struct CirculationLogObject {
    std::string library;
    std::string patronId;
    std::string entryKey;
    long transactionNumber = 0;
    std::string logType;  // "LOAN", "LOAN-ITEM", "HOLD", "HOLD-ITEM", "CASH"
    long documentNumber = 0;
    long itemSequence = 0;
    std::string cashKey1;
    std::string cashKey2;
    int requestSequence = 0;
};

class CirculationLog : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4073;
    static constexpr int kTabs = 6223;
    static constexpr int kTypes = 6314;
    static constexpr int kFilter = 6315;
    static constexpr int kGroupByTrans = 6225;
    static constexpr int kShowTransaction = 6266;
    static constexpr int kList = 6262;
    static constexpr int kAdd = 6264;
    static constexpr int kGoItem = 6265;
    static constexpr std::size_t kFilterWidth = 100;

    // The query every load sends.
    struct Query {
        std::string patronId;
        std::string library;
        long documentNumber = 0;
        long itemSequence = 0;
        long transactionNumber = 0;
        std::string groupByTrans = "N";
        std::string logType;
        bool hasEntryKey = false;
        std::string entryKey;
        bool hasCashKeys = false;
        std::string cashKey1;
        std::string cashKey2;
        int requestSequence = 0;
    };

    CirculationLog();

    void SetExpandForm(CirculationLogExpand* form) { expand_ = form; }
    void SetContext(const std::string& library, const std::string& patronId, long documentNumber,
                    long itemSequence, int byItem);
    void ShowLog(const CirculationLogObject& object);
    // The same operation under the name the desk uses.
    void SetFilterContext(const CirculationLogObject& object) { ShowLog(object); }
    void SetQuery(const CirculationLogObject& object);
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void ReloadAfterChange(const std::string* entryKey, int reset);
    void ClearForm();

    void OnFilter();
    void OnAdd();
    void OnGoItem();
    void OnShowTransaction();
    void OnGroupByTrans();
    void OnSelectLine();
    void UpdateButtons();

    AListBox& List();
    AExp_ListCtrl* Types();
    const Query& CurrentQuery() const { return query_; }
    const std::string& TypeFilter() const { return typeFilter_; }
    const CirculationLogKey& SelectedKey() const { return selected_; }
    int ByItem() const { return byItem_; }
    bool LastLoadFailed() const { return lastLoadFailed_ != 0; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id);
    bool Checked(int id);
    void SetChecked(int id, bool on);
    void ResetLogType();
    void TakeFilter();
    void ClearFilter();
    // Steps 4 to 6 of a load; `markFailure` sets the last-load-failed flag.
    void Load(bool markFailure);

    CirculationLogExpand* expand_ = nullptr;
    CirculationLogKey selected_;
    std::string typeFilter_;
    Query query_;
    int byItem_ = 0;
    int lastLoadFailed_ = 0;
};

class CirculationLogExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4072;
    static constexpr int kTabs = 6380;
    static constexpr int kDate = 6411;
    static constexpr int kType = 6344;
    static constexpr int kSystemNote = 6379;
    static constexpr int kUserNote = 6343;
    static constexpr std::size_t kNoteWidth = 2000;

    CirculationLogExpand();

    void SetListForm(CirculationLog* form) { list_ = form; }
    void AddToResizer() override;
    void OnInitialUpdate() override;
    int ShowEntry(const CirculationLogKey& key, const std::string& library);
    int BeginNewEntry(const CirculationLogKey& key, const std::string& library);
    void ClearForm();
    virtual void OnModify();
    void OnCancel();

    int Mode() const { return mode_; }
    const CirculationLogKey& ShownKey() const { return key_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool Usable(int id);

    CirculationLog* list_ = nullptr;
    CirculationLogKey key_;
    std::string library_;
    int mode_ = 0;
};

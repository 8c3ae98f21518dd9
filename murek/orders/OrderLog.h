#pragma once
// The action log of the session's current order, subscription or invoice: the entries,
// filtered by their types (OrderLog), and the selected entry with its notes
// (OrderLogExpand), where manual entries are added and notes changed.
// User-interface thread only.
#include <string>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class OrderLogExpand;

enum class LogKind { kOrder = 0, kSerial = 1, kInvoice = 2 };

// A log line: the record letter, document, sequence, entry key, action date and the
// invoice keys. A line shorter than its keys gives empty keys.
struct LogEntry {
    std::string letter;
    long documentNumber = 0;
    long sequence = 0;
    long thirdKey = 0;
    std::string entryKey;
    long actionDate = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    std::string invoiceEntryKey;
};
LogEntry ParseLogEntry(std::string_view line);

class OrderLog : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5050;
    static constexpr int kTabs = 6728, kTypes = 6497, kList = 6204, kFilter = 6052, kAdd = 6838;
    static constexpr int kDeleteDate = 6028;
    static constexpr std::size_t kFilterWidth = 100;

    OrderLog();
    void SetKind(LogKind kind);
    void SetExpandForm(OrderLogExpand* form) { expand_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void ShowFromKey(const std::string* key, bool clearFilter);
    void TakeSelection();
    void OnFilter();
    void OnAdd();
    void OnDeleteDate();

    AListBox& List();
    LogKind Kind() const { return kind_; }
    const std::string& Letter() const { return letter_; }
    const LogEntry& Entry() const { return entry_; }
    const std::string& Filter() const { return filter_; }
    std::string Library() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool TakeKeys();
    int Load(const std::string& startKey);
    void ClearList();
    const char* FilterKey() const;

    LogKind kind_ = LogKind::kOrder;
    std::string letter_ = "O";
    std::string filter_;
    long document_ = 0, sequence_ = 0, third_ = 0;
    std::string vendor_, invoice_;
    LogEntry entry_;
    OrderLogExpand* expand_ = nullptr;
};

class OrderLogExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5051;
    static constexpr int kTabs = 6729, kDate = 6411, kType = 6754, kSystemNote = 6382, kUserNote = 6538;

    OrderLogExpand();
    void SetListForm(OrderLog* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    int Show(const LogEntry& entry);
    int New(const LogEntry& entry);
    void Clear();
    virtual void OnModify();
    void OnCancel();
    int Mode() const { return mode_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    OrderLog* list_ = nullptr;
    LogEntry entry_;
    int mode_ = 0;
};

void RegisterLogViews();

}  // namespace vorla::murek

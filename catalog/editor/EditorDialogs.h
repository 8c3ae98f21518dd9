#pragma once
// The dialogs of the record editor's side: the values of a code table for a
// field (FieldValuesDialog), the history of a record (RecordHistoryDialog), the
// union catalogue chosen for a record with the record as it would be sent
// (RemoteRecordDialog) and the similar records a union catalogue answered
// (SimilarRecordDialog). Each has a plain run function the editor's commands call.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

namespace vorla::catalog {

class CatalogDocument;

// A record text as a small HTML page: escaped, in a pre element, with the font and
// charset of vorlacom.ini [PlainTextPrintout] (settings holding markup give the
// defaults), cut at a whole character within 50000 bytes. Empty text: an empty page.
std::string PlainTextPage(std::string_view text);

class FieldValuesDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5047;
    enum : int { kStartLabel = 6271, kStart = 6272, kList = 6273, kSortFrame = 6274, kByValue = 6275,
                 kByDescription = 6276, kSeparator = 98 };

    // `result` receives the chosen line, at most `resultSize` - 1 bytes.
    FieldValuesDialog(vorla::win::Window* parent, const std::string& base, const std::string& tableName,
                      const std::string& startText, std::string& result, std::size_t resultSize);
    const std::string& Order() const { return order_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Query(bool opening);
    void Page(bool forward);
    void SetScrollMode();

    std::string base_, table_, order_ = "VALUE", start_;
    std::string& result_;
    std::size_t resultSize_;
};

class RecordHistoryDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5048;
    enum : int { kSortLabel = 6207, kSort = 6206, kList = 6277, kSeparator = 98 };

    RecordHistoryDialog(vorla::win::Window* parent, const std::string& base, long number);
    ~RecordHistoryDialog() override;
    const std::string& SortType() const { return sortType_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Load();
    void NextPage();

    std::string base_;
    long number_;
    std::string sortType_;
    long nextPosition_ = 0;
};

class RemoteRecordDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5018;
    enum : int { kCatalogLabel = 6192, kCatalogs = 6191, kRecordLabel = 6233, kRecord = 6186,
                 kCheckDuplicate = 6019, kSeparator = 6234 };

    RemoteRecordDialog(vorla::win::Window* parent, int mode, CatalogDocument* document, char checkDuplicates,
                       const std::string& recordText, const std::string& catalogueCode);
    // The chosen catalogue code; empty when none.
    void GetCatalogueCode(std::string& buffer) const { buffer = code_; }
    bool CheckDuplicates() const { return checkDuplicates_; }
    const std::string& RecordText() const { return text_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowRecord();
    void OnCatalogueChosen();

    int mode_;
    CatalogDocument* document_;
    bool checkDuplicates_;
    std::string text_, code_;
};

class SimilarRecordDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 6047;
    static constexpr int kDirect = 10;
    enum : int { kListLabel = 6017, kList = 6013, kRecordLabel = 6014, kRecord = 6015, kDirectButton = 6007,
                 kSeparator = 6010 };

    SimilarRecordDialog(vorla::win::Window* parent, const std::string& answerText);
    // The chosen record's text, at most `size` - 1 bytes (cut at a whole character).
    void GetRecordText(std::string& buffer, std::size_t size) const;
    const std::string& RecordText() const { return record_; }
    int Count() const { return count_; }
    void ShowRecord(int k);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string answer_, record_;
    int count_ = 0;
};

// The run functions (the dialogs' results as DoModal gives them).
int RunFieldValuesDialog(vorla::win::Window* parent, const std::string& base, const std::string& table,
                         std::string& value);
int RunRecordHistoryDialog(vorla::win::Window* parent, const std::string& base, long number);
// Mode 1 (choose) or 2 (confirm); on OK the code and the duplicate check.
int RunRemoteRecordDialog(vorla::win::Window* parent, int mode, CatalogDocument* document, char checkDuplicates,
                          const std::string& recordText, std::string& catalogueCode, bool& checkDuplicatesOut);
// 1 OK (the record in `record`), 2 Cancel, 10 "Direct".
int RunSimilarRecordDialog(vorla::win::Window* parent, const std::string& answerText, std::string& record);

}  // namespace vorla::catalog

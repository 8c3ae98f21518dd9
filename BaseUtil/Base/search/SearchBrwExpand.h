#pragma once
// The cross references of one heading of the browse list. The references are fetched
// when the dialog is made; when that fails the error is shown and the caller does not
// open the dialog. Jump ends with OK and the chosen reference's heading number; Catalog
// ends with 10 and keeps the record the references belong to for the cataloguing client.
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AListBox.h"

class SearchBrwExpand : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4001;
    static constexpr int kList = 6637;
    static constexpr int kCatalog = 6048;
    static constexpr int kSeparator = 98;
    static constexpr int kCatalogResult = 10;

    SearchBrwExpand(vorla::win::Window* parent, std::string library, std::string base, long headingNumber,
                    bool jumpAllowed);

    // 0 when the references were loaded, else the request's status.
    int LoadStatus() const { return status_; }
    long JumpNumber() const { return jumpNumber_; }
    const std::string& RecordBase() const { return recordBase_; }
    long RecordNumber() const { return recordNumber_; }
    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnSelChange();
    void OnDoubleClick();
    long SelectedNumber();
    void UpdateJump();

    std::string library_;
    std::string base_;
    bool jumpAllowed_;
    int status_ = 0;
    std::vector<std::string> lines_;
    std::string recordBase_;
    long recordNumber_ = 0;
    long jumpNumber_ = 0;
};

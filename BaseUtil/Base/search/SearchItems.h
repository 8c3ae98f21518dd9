#pragma once
// The items (copies) of the record in the full view, in one dialog configured by kind:
// the items of one sub-library (a SUB_LIB_ITEM line), of all sub-libraries (GLOBAL_ITEM)
// or of a remote library (REMOTE_ITEM). The first two start a scan job for the selected
// item when the library allows it; for an outside resource ("EXT" library) the global
// list may instead page through the records the server answers, in full or MARC display.
// The constructor sends the first request; a non-zero failure means the error was
// shown and the dialog is not to be run. User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

class AListBox;

enum class ItemListKind { SubLibrary, Global, Remote };

class SearchItems : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4017;
    static constexpr int kList = 6709, kScan = 6187, kNext = 6715, kPrev = 6716, kFormatGroup = 6711,
                         kFull = 6713, kMarc = 6714;
    static constexpr unsigned kReloadMessage = 0x54C;  // to the full view after a scan job was made

    SearchItems(vorla::win::Window* parent, ItemListKind kind, const std::string& library, long documentNumber,
                const std::string& code, int& failure);
    ~SearchItems() override;

    void OnScan();
    void OnNextPage();
    void OnPrevPage();
    void OnFormat(long format);

    AListBox& List();
    ItemListKind Kind() const { return kind_; }
    int Page() const { return page_; }
    int PageCount() const { return pageCount_; }
    long Format() const { return format_; }
    bool RecordPages() const { return recordPages_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    static const char* SectionOf(ItemListKind kind);
    void SetInput();
    bool ShowMarcPage();
    void Move(int page, long format);
    void ShowPaging();
    void SetPageTitle();
    void ShowControl(int id, bool show);
    bool Usable(int id) const;

    vorla::win::Window* parent_;
    ItemListKind kind_;
    std::string library_;
    long document_;
    std::string code_;
    bool external_ = false;
    bool recordPages_ = false;
    int page_ = 1;
    int pageCount_ = 0;
    long format_ = 999;
};

class SearchSubLibItems : public SearchItems {
  public:
    SearchSubLibItems(vorla::win::Window* parent, const std::string& library, long documentNumber,
                      const std::string& subLibrary, int& failure)
        : SearchItems(parent, ItemListKind::SubLibrary, library, documentNumber, subLibrary, failure) {}
};

class SearchGlobalItems : public SearchItems {
  public:
    SearchGlobalItems(vorla::win::Window* parent, const std::string& library, long documentNumber, int& failure)
        : SearchItems(parent, ItemListKind::Global, library, documentNumber, "     ", failure) {}
};

class SearchRemoteItems : public SearchItems {
  public:
    SearchRemoteItems(vorla::win::Window* parent, const std::string& library, long documentNumber,
                      const std::string& code, int& failure)
        : SearchItems(parent, ItemListKind::Remote, library, documentNumber, code, failure) {}
};

#pragma once
// The loan tree's history page: the loans of this workstation's loan log, newest last,
// with receipts for selected loans or all logged loans of a patron, jumps to a loan's
// item or patron, and Clear, which empties loan.log.
// User-interface thread only.
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"

class AListBox;

namespace vorla::pelvo {

struct LoanLogEntry;

class LoanHistory : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5072;
    static constexpr int kTabs = 7397;
    static constexpr int kList = 7239;
    static constexpr int kPrint = 7237;
    static constexpr int kClear = 7238;
    static constexpr int kPrintUser = 7475;
    static constexpr int kItem = 7476;
    static constexpr int kUser = 7477;

    LoanHistory();

    void RefreshForm() override { Load(); }
    void Load();
    void AddLine(const LoanLogEntry& entry);
    void UpdateButtons();
    int PrintReceipts();

    void OnPrint();
    void OnClear();
    void OnPrintPatron();
    void OnItem();
    void OnPatron();

    void SetPageSet(TreePageSet* pages) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;
    AListBox& List();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id);
    // The one selected record, or false.
    bool SelectedRecord(LoanLogEntry& entry);
    TreePageSet* pageSet_ = nullptr;
};

class ItemLoan : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5101;
    static constexpr int kBrowser = 7381;
    static constexpr int kBorrower = 7273;
    static constexpr int kRenew = 7274;
    static constexpr int kLog = 7490;

    ItemLoan();

    void RefreshForm() override;
    int LoadLoan();
    void ClearDisplay();
    void OnBorrower();
    void OnRenew();
    void OnCirculationLog();

    void SetPageSet(TreePageSet* pages) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id);
    // The borrower of the current item's loan into the context; 0 on success.
    int LoadBorrower(bool idOnly);
    TreePageSet* pageSet_ = nullptr;
};

}  // namespace vorla::pelvo

#pragma once
// The return desk's history page: the workstation's return log (return.log), oldest
// first, from which staff reprint return receipts (of the chosen returns, or of every
// logged return of one patron), open the item or the patron of a return, and empty
// the log. Receipts go to the server in sets of at most 200 returns, each set printed
// per sub-library.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskLogs.h"
#include "pelvo/desk/DeskPanes.h"

class AListBox;

namespace vorla::pelvo {

class ReturnHistory : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5075;
    static constexpr int kTabs = 7444;
    static constexpr int kList = 7243;
    static constexpr int kPrint = 7244;
    static constexpr int kPrintUser = 7475;
    static constexpr int kItem = 7476;
    static constexpr int kUser = 7477;
    static constexpr int kClear = 7245;
    static constexpr std::size_t kKeyLength = 186;

    ReturnHistory();

    void LoadLog();
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void OnPageShown(int) override;
    void OnInitialUpdate() override;
    void RefreshForm() override { LoadLog(); }
    void AddToResizer() override;

    AListBox& List();
    void UpdateButtons();
    void OnPrint();
    void OnPrintUser();
    void OnItem();
    void OnUser();
    void OnClear();

    // The list line of a log entry and its 186-character key.
    static std::string LineKey(const ReturnLogEntry& entry);
    static std::string BuildLine(const ReturnLogEntry& entry, char direction);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    std::vector<int> Selected() const;
    bool Usable(int id);
    void PrintReceipts(const std::vector<ReturnLogEntry>& entries);
};

// Prints return receipts for the entries: sets of at most 200, each set one receipt
// call per sub-library. The number of receipt calls that failed.
int PrintReturnReceipts(const vorla::win::Window* owner, const std::string& library,
                        const std::vector<ReturnLogEntry>& entries);

}  // namespace vorla::pelvo

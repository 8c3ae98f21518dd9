#pragma once
// The item's circulation summary (screen 0) and its circulation history between two
// dates (screen 1), both texts the server prepares as HTML. The item tree's page sets
// the library and the item; showing the page refreshes the form. Without an item the
// form is emptied and disabled without a server call.
// User-interface thread only.
#include <string>
#include <utility>

#include "forms/ABaseFormView.h"

class ATabBrowser;
class ADateEdit;

// The history screen's range when it opens: 1 January of today's year to today (both
// yyyymmdd); on 1 January both are that day.
std::pair<long, long> SummaryHistoryRange(long today);

class ItemPelvoSummaryList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4036;
    static constexpr int kTabs = 6858;
    static constexpr int kSummary = 6860;
    static constexpr int kFromLabel = 6853, kFrom = 6854, kToLabel = 6856, kTo = 6855;
    static constexpr int kUpdateList = 6857;
    static constexpr int kHistory = 6859;

    ItemPelvoSummaryList();

    void SetContext(const std::string& library, long documentNumber, long itemSequence);
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void OnUpdateList();

    ATabBrowser& SummaryPane();
    ATabBrowser& HistoryPane();
    ADateEdit& FromDate();
    ADateEdit& ToDate();
    // Today as the form takes it (yyyymmdd); tests set another day.
    void SetToday(long today) { today_ = today; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void Clear();
    // Asks for the item's history from `from` to `to` (yyyymmdd); false after showing
    // the request error.
    bool FetchHistory(long from, long to);
    long Today() const;

    std::string library_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    long today_ = 0;
};

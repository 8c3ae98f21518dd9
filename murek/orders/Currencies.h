#pragma once
// The currencies page of the administration tab: the currencies of the library with the
// ratio valid at a date (Currency), and below them the selected currency and its ratio
// (CurrencyExpand), where currencies and dated ratios are added and changed. Ratios are
// whole millionths; these forms convert no amount. User-interface thread only.
#include <string>

#include "core/Money.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class CurrencyExpand;

// A currency line: code, ratio date, units, name and the ratio in millionths. A line
// shorter than its fields reads as the absent line (units 1, the rest empty or 0).
struct CurrencyEntry {
    std::string code;
    long date = 0;
    long units = 1;
    std::string name;
    vorla::Rate ratio{};
};
CurrencyEntry ParseCurrencyEntry(std::string_view line);

class Currency : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5024;
    static constexpr int kTabs = 6718, kDate = 6150, kTitle = 6453, kList = 6449, kGo = 6903;
    static constexpr int kAddRatio = 6234, kDeleteRatio = 6178, kAddCurrency = 6109, kDeleteCurrency = 6173;

    Currency();
    void SetExpandForm(CurrencyExpand* form) { expand_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void UpdateScreenTitles() override;

    // After a change of the form: `code` null keeps the selection, empty only focuses
    // the list, else the line of that code; a date other than 0 becomes the list date.
    void ShowCurrency(const char* code, long date);
    int List();
    // Lists for the date and shows the first line; the status of the list request.
    int ListAndShowFirst();
    void TakeSelection();
    void OnAddRatio();
    void OnAddCurrency();
    void OnDeleteRatio();
    void OnDeleteCurrency();

    AListBox& Lines();
    const CurrencyEntry& Entry() const { return entry_; }
    long ListDate() const { return listDate_; }
    std::string Library() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    // Enter anywhere in the form lists the currencies for the date in the date field.
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    void ListForTypedDate();
    CurrencyExpand* expand_ = nullptr;
    CurrencyEntry entry_;
    long listDate_ = 0;
    long replyDate_ = 0;
    std::string listedLibrary_;
};

class CurrencyExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5028;
    static constexpr int kTabs = 6839;
    static constexpr int kCodeR = 6061, kNameR = 6194, kUnitsR = 6180, kDateR = 6149, kRatio = 6110, kModifyR = 6450;
    static constexpr int kCodeC = 6062, kNameC = 6195, kUnitsC = 6105, kModifyC = 6451;
    static constexpr int kRatioPosition = 2, kUnitsPosition = 5;

    CurrencyExpand();
    void SetListForm(Currency* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void Show(const CurrencyEntry& entry);
    int NewRatio();
    int NewCurrency();
    void Clear();
    void OnModifyR();
    void OnModifyC();
    void OnCancel();

    bool NewRatioMode() const { return newRatio_; }
    bool NewCurrencyMode() const { return newCurrency_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    int Finish(requests::RequestResult& out);

    Currency* list_ = nullptr;
    CurrencyEntry entry_;
    bool newRatio_ = false, newCurrency_ = false;
};

void RegisterCurrencyViews();

}  // namespace vorla::murek

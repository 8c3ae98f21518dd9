#pragma once
// Sorting a result set on the server by up to two keys and an order; the last choice
// is remembered per base in GuiSys.ini. OK means the set was sorted (same set number).
#include <string>

#include "forms/ABaseDialog.h"
#include "requests/ResultSetInfo.h"

inline constexpr int kSearchSortTemplate = 4013;

class SearchSort : public ABaseDialog {
  public:
    static constexpr int kFirstKey = 6686;
    static constexpr int kSecondKey = 6687;
    static constexpr int kFirstLabel = 6684;
    static constexpr int kSecondLabel = 6685;
    static constexpr int kOrderGroup = 6688;
    static constexpr int kAscending = 6690;
    static constexpr int kDescending = 6689;

    SearchSort(vorla::win::Window* parent, const vorla::requests::ResultSetInfo& set);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();

    vorla::requests::ResultSetInfo set_;
};

// The remembered choice of a base: first key, second key ("^" for none) and the order.
struct SortChoice {
    std::string first, second;
    bool ascending = false;
};
SortChoice ParseSortChoice(const std::string& text);
std::string FormatSortChoice(const SortChoice& choice);

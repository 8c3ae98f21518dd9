#pragma once
// Binding issues into one volume: the bind list chooses the issues of a record (and
// can change chosen ones together), the item bind dialog hosts the item form alone for
// the bound volume that replaces them.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ABaseFormDlg.h"

class AListBox;

namespace vorla::murek {

class ItemExpand;

// The four-digit number at characters 8 to 11 of a chosen issue's key text, which keeps
// the chosen issues in order; -1 when there is none.
int BindOrderNumber(std::string_view keyText);

class BindListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4052;
    static constexpr int kIssues = 6993, kChosen = 6994, kAdd = 6995, kRemove = 6996, kGlobalChanges = 6992;
    // The arrow buttons' bitmaps: 512 points left, 516 right.
    static constexpr int kLeftArrowBitmap = 512, kRightArrowBitmap = 516;
    static constexpr int kGrip = 98;
    // The most issues one binding carries.
    static constexpr std::size_t kMaxChosen = 400;

    // Loads the first page; a non-zero `status` (shown) means the dialog is not run.
    BindListDialog(vorla::win::Window* parent, const std::string& library, long documentNumber, long locate,
                   int& status);

    void OnAdd();
    void OnRemove();
    void OnBind();
    void OnGlobalChanges();
    AListBox& Issues();
    AListBox& Chosen();
    // The item sequences of the chosen issues, in list order.
    std::vector<long> ChosenItems();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateButtons();
    bool Usable(int id) const;

    std::string library_;
    long documentNumber_;
    long locate_;
};

class ItemBindDialog : public ABaseFormDlg {
  public:
    ItemBindDialog(vorla::win::Window* parent, const std::string& library, long documentNumber,
                   std::vector<long> items);
    ~ItemBindDialog() override;
    void OnHostNotify(int first, int second, std::string_view text, std::intptr_t third,
                      std::intptr_t fourth) override;
    ItemExpand* Form() const { return form_.get(); }

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
    long documentNumber_;
    std::vector<long> items_;
    std::unique_ptr<ItemExpand> form_;
};

// OK after the bound volume was saved.
int RunItemBindDialog(vorla::win::Window* parent, const std::string& library, long documentNumber,
                      const std::vector<long>& items);

}  // namespace vorla::murek

#pragma once
// The left column of the acquisitions client: five navigation trees (orders, invoices,
// administration, order index, serials) beside the search tree, and the main tab view
// whose tab control holds them. A tree's captions are window.dat texts under its name,
// most followed by a short text the server composes about the session's current order,
// invoice or serial (C0520, C0337). Choosing an item shows its page through the tree's
// page set.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "murek/orders/TreePages.h"
#include "shell/DeskTree.h"
#include "shell/MainTabView.h"

namespace vorla::murek {

class OrderTree : public DeskTree {
  public:
    static constexpr int kItems = 10;
    OrderTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
};

class InvoiceTree : public DeskTree {
  public:
    static constexpr int kItems = 4;
    InvoiceTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
    void AddIdPairs() override { AppendIdPair(0, 1); }
};

class AdminTree : public DeskTree {
  public:
    static constexpr int kItems = 14;
    AdminTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    // The item a DefaultTree letter makes the default of its branch.
    static int DefaultItemFor(const std::string& value);
    // [AdminTree] DefaultTree of the program's ini (default "B").
    static std::string ReadDefaultTree();
    int DefaultItem() const { return defaultItem_; }

  protected:
    void AddIdPairs() override;

  private:
    int defaultItem_ = 1;
};

class IndexTree : public DeskTree {
  public:
    static constexpr int kItems = 6;
    IndexTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    void AddIdPairs() override { AppendIdPair(0, 1); }
    std::string RootText(const DeskTreeItem& item) const override;
};

class SerialTree : public DeskTree {
  public:
    static constexpr int kItems = 22;
    // The pattern, schedule and routing items only while their switch is on.
    SerialTree(bool patterns, bool schedules, bool routing);
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
};

// Every branch of a tree open.
void ExpandAll(DeskTree& tree, const std::vector<int>& branchIds);

class AcquisitionsMainTabCtrl : public MainTabCtrl {
  public:
    // A stored tab outside 0-5 starts on tab 0.
    AcquisitionsMainTabCtrl();
    // The bars and the tree of the current tab (a tab becoming current).
    void ActivateCurrentTab();
    // The current tab's tree selects its default item (or its selection again).
    void SelectDefaultItem();
    // The three bars' fields enabled and their texts (mode 99: once more through the
    // field texts).
    void SetBarTexts(int mode, const std::string& orderEdit, const std::string& orderInfo,
                     const std::string& invoiceNumber, const std::string& invoiceInfo, const std::string& serialEdit,
                     const std::string& serialInfo);
    void ShowOrderBarTexts();
    void ShowInvoiceBarTexts();
    void ShowSerialBarTexts();
    void ClearBarTexts();

  protected:
    void PrepareTab(int tab) override;
    void OnTabChangedAfter() override;
};

class MainTabView : public ABaseMainTabView {
  public:
    AcquisitionsMainTabCtrl& Tabs() { return static_cast<AcquisitionsMainTabCtrl&>(TabCtrl()); }

  protected:
    std::unique_ptr<MainTabCtrl> MakeTabCtrl() override { return std::make_unique<AcquisitionsMainTabCtrl>(); }
};

}  // namespace vorla::murek

#pragma once
// The left column of the circulation client: the main tab view with its tab control,
// and the five desk trees (loan, return, patron, item, administration) beside the
// search tree. Each tree's items carry numeric ids; a caption is the window.dat text
// under the tree's name and the item's key, for some items followed by a title the
// server gives (C0460, at most 50 characters). Choosing an item shows its page
// through the tree's page set.
// User-interface thread only.
#include <string>
#include <vector>

#include "pelvo/desk/DeskPageSets.h"
#include "shell/DeskTree.h"
#include "shell/MainTabView.h"
#include "shell/SwitchTree.h"

namespace vorla::pelvo {

class PelvoMainFrame;

class LoanTree : public DeskTree {
  public:
    LoanTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    void AddIdPairs() override { AppendIdPair(0, 1); }
};

class ReturnTree : public DeskTree {
  public:
    ReturnTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    void AddIdPairs() override { AppendIdPair(0, 1); }
    std::string RootText(const DeskTreeItem& item) const override;
};

class UserTree : public DeskTree {
  public:
    UserTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
    void AddIdPairs() override {
        AppendIdPair(0, 2);
        AppendIdPair(10, 11);
    }
};

class ItemTree : public DeskTree {
  public:
    ItemTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
};

class PelvoAdminTree : public DeskTree {
  public:
    PelvoAdminTree();
    void OnItemSelected(vorla::win::TreeItem item, int id) override;
    // The job-manager item a DefaultTree value opens.
    static int DefaultJobItem(const std::string& value);
    int DefaultItem() const { return defaultItem_; }

  protected:
    bool FetchTitles(std::vector<std::string>& titles) override;
    void AddIdPairs() override;

  private:
    int defaultItem_ = 3;
};

class PelvoMainTabCtrl : public MainTabCtrl {
  public:
    PelvoMainTabCtrl();
    // Sets the input bars and the focus for the current tab.
    void OnTabShown();
    // Shows the current tree's page again (its forms refresh).
    void ReselectTreeItem();
    const std::string& LastItemBarcode() const { return lastBarcode_; }

  protected:
    // A tab chosen by the user shows its tree's page (the page it had, the session page
    // of the loan and return desks at first) and sets the bars as ShowMainTab does.
    void OnTabChangedAfter() override;
    void KeepLoanDeskPatron(PelvoMainFrame& frame);
    void KeepPatronTabPatron(PelvoMainFrame& frame);

  private:
    std::string lastBarcode_;
    // The patron the patron tab showed when the loan desk took its own patron up again,
    // and that desk patron: back on the patron tab, its patron comes back while the
    // desk's is still the current one.
    std::string patronTabPatron_;
    std::string deskPatron_;
    std::string unused_;
};

class MainTabView : public ABaseMainTabView {
  public:
    PelvoMainTabCtrl& Tabs() { return static_cast<PelvoMainTabCtrl&>(TabCtrl()); }

  protected:
    std::unique_ptr<MainTabCtrl> MakeTabCtrl() override { return std::make_unique<PelvoMainTabCtrl>(); }
};

// The desk trees' window.dat key under which a DefaultTree value is read.
std::string ReadDefaultTree();

}  // namespace vorla::pelvo

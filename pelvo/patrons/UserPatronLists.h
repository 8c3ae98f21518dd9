#pragma once
// Three read-only pages of the patron tree: the patron's proxy links (C0109), from which
// the desk switches to a linked patron; the routing lists the patron is on (C0465); the
// patron's activity over a period (C0179) in a tabbed browser. The two lists page forward
// as staff scroll to their end.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "shell/DeskPagePart.h"

class AListBox;
namespace picklists {
class KeyPagedList;
}

namespace vorla::pelvo {

class UserProxy : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5081;
    static constexpr int kTabs = 7403;
    static constexpr int kList = 7277;
    static constexpr int kPatron = 1;

    UserProxy();
    ~UserProxy() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void UpdateButtons();
    void OnListEndReached();
    // The selected line's patron becomes the desk's current patron.
    void OpenPatron();
    void RunFirstOwn() override { OpenPatron(); }
    AListBox& List();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class UserRoutList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5084;
    static constexpr int kTabs = 7406;
    static constexpr int kList = 7395;
    // The start position travels in four digits.
    static constexpr int kLastPosition = 9999;

    UserRoutList();
    ~UserRoutList() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void OnListEndReached();
    AListBox& List();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class UserSummary : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5146;
    static constexpr int kTabs = 7010;
    static constexpr int kFromDate = 7002;
    static constexpr int kToDate = 6990;
    static constexpr int kBrowser = 6991;
    static constexpr int kRefresh = 1;

    UserSummary();

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void OnRefresh();
    void RunFirstOwn() override { OnRefresh(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
};

void RegisterPatronListViews();

}  // namespace vorla::pelvo

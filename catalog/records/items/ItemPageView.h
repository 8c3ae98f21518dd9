#pragma once
// What the views of the Items tab share: the page set they are placed in and the
// items context it reads (the administrative library and record, the current item).
// The list and record form pairs of a page (holdings items, digital objects) are
// built on ItemPageList and ItemPageRecord: each side knows its partner, the list
// is bound to its list service, and New and Duplicate start in the record form
// with the list disabled until the form hands control back (search::HandBack).
// User-interface thread only.
#include <string>

#include "catalog/records/items/ItemTree.h"
#include "catalog/records/items/RecordFormFields.h"
#include "forms/AListBox.h"
#include "platform/win/Message.h"
#include "platform/win/MessageMap.h"
#include "search/ServerListRoad.h"
#include "shell/DeskPagePart.h"

namespace vorla::catalog {

// A view of the tab: `View` with the page set and its context.
template <class View>
class ItemPageView : public View, public DeskPagePart {
  public:
    using View::View;

    void SetPageSet(TreePageSet* pages) override {
        this->SetTreePageSet(pages);
        pages_ = dynamic_cast<CatalogItemTreePages*>(pages);
    }
    // The context of the page set; null before the view is placed in one.
    ItemsContext* Context() const { return pages_ != nullptr ? &pages_->Context() : nullptr; }

  protected:
    CatalogItemTreePages* Pages() const { return pages_; }

  private:
    CatalogItemTreePages* pages_ = nullptr;
};

// The list form of a pair (`ListForm`, with the controls kList, kNew, kDuplicate and
// kDelete and the members LoadList, OnSelectionChanged, OnNew, OnDuplicate and
// OnDelete), its record form `Form` and the list service `Request` whose lines the
// list box shows.
template <class ListForm, class Form, class Request>
class ItemPageList : public ItemPageView<ABaseFormView> {
  public:
    using ItemPageView<ABaseFormView>::ItemPageView;

    void SetExpandForm(Form* form) { expand_ = form; }
    void LinkDetail(vorla::win::Window* view) override {
        if (auto* form = dynamic_cast<Form*>(view)) {
            SetExpandForm(form);
            form->SetListForm(&Self());
        }
    }
    AListBox& List() { return static_cast<AListBox&>(*GetControl(ListForm::kList, BDLG_ALISTBOX)); }
    void OnInitialUpdate() override {
        const bool first = !IsInitialised();
        ABaseFormView::OnInitialUpdate();
        if (first)
            List().SetOwnerData(&Request::Instance());
    }
    // The loaded page into the list box with the line the reply names selected, and
    // that line into the record form.
    void ShowList() {
        Request& request = Request::Instance();
        search::ShowLoadedList(List(), request, search::ListFill::kPageLines, request.SelectedPosition());
        Self().OnSelectionChanged();
    }

  protected:
    // A new selection and the three buttons; the form's own controls before this.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override {
        if (id == ListForm::kList && code == vorla::win::notify::ListSelChange) {
            Self().OnSelectionChanged();
            return true;
        }
        if (code == vorla::win::notify::Clicked) {
            switch (id) {
                case ListForm::kNew: Self().OnNew(); return true;
                case ListForm::kDuplicate: Self().OnDuplicate(); return true;
                case ListForm::kDelete: Self().OnDelete(); return true;
                default: break;
            }
        }
        return ABaseFormView::OnCommand(id, code, control, result);
    }
    // Loads the list at `sequence` and shows it; false when the load failed.
    bool ShowListAt(long sequence) {
        if (Self().LoadList(sequence) != 0)
            return false;
        ShowList();
        return true;
    }
    // New always, Duplicate and Delete with lines in the list; returns whether there are.
    bool EnableListButtons() {
        const bool lines = List().GetCount() > 0;
        search::EnableChild(*this, ListForm::kNew, true);
        search::EnableChild(*this, ListForm::kDuplicate, lines);
        search::EnableChild(*this, ListForm::kDelete, lines);
        return lines;
    }
    // New or Duplicate (`button`): `start` puts the record form in new mode (1), and the
    // list waits for it.
    template <class Start>
    void StartInForm(int button, Start start) {
        if (!search::ControlUsable(*this, button) || expand_ == nullptr)
            return;
        if (start(*expand_) == 1)
            search::DisableListForNew(this);
    }
    // The record form hands control back: the list pane is active again. With
    // `reselect` the list takes the focus and shows its selection in the form again.
    // Returns `reselect`.
    bool TakeBack(bool reselect) {
        search::HandBack(this);
        ActivateFormPane(*this, 0);
        if (reselect) {
            List().SetFocus();
            Self().OnSelectionChanged();
        }
        return reselect;
    }

    Form* expand_ = nullptr;

  private:
    ListForm& Self() { return static_cast<ListForm&>(*this); }
};

// The record form of a pair (`Form`) and its list form `ListForm`.
template <class ListForm, class Form>
class ItemPageRecord : public ItemPageView<ABaseFormView> {
  public:
    using ItemPageView<ABaseFormView>::ItemPageView;

    void SetListForm(ListForm* list) { list_ = list; }
    void LinkList(vorla::win::Window* view) override {
        if (auto* list = dynamic_cast<ListForm*>(view)) {
            SetListForm(list);
            list->SetExpandForm(static_cast<Form*>(this));
        }
    }

  protected:
    // The buttons of a record form follow the screen its tabs switch to (OnScreenSwitched).
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseFormView::ClassMessageMap(),
            {vorla::win::MapMessage(vorla::win::msg::ScreenSwitched, &ItemPageRecord::OnScreenSwitched)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    virtual vorla::win::LResult OnScreenSwitched(vorla::win::WParam screen, vorla::win::LParam) = 0;

    // The context's administrative library; empty without a context.
    std::string AdmLibrary() const {
        const ItemsContext* c = Context();
        return c != nullptr ? c->AdmLibrary() : std::string();
    }
    // The text of the control `id`; empty without it.
    std::string TextOf(int id) const {
        const vorla::win::Window* w = Child(id);
        return w != nullptr ? w->Text() : std::string();
    }

    ListForm* list_ = nullptr;
};

}  // namespace vorla::catalog

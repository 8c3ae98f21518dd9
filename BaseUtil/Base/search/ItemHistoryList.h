#pragma once
// The history of one item in three screens: two lists the server prepares (C0146 and
// C0148) and the earlier versions of the item record (C0139), on which staff view a
// version, delete it from the history or restore it as the current record. The item
// tree's page builder gives the form its library and item (SetContext) and activates
// the page, which refreshes the form.
// User-interface thread only.
#include <functional>
#include <string>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::requests {
struct RequestResult;
}

// The key at the start of every line of the versions list.
struct ItemHistoryKey {
    long documentNumber = 0;
    long itemSequence = 0;
    long historySequence = 0;
};
ItemHistoryKey ParseItemHistoryKey(std::string_view line);

class ItemHistoryList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4043;
    static constexpr int kTabs = 6867;
    static constexpr int kFirstList = 6866;
    static constexpr int kSecondList = 6865;
    static constexpr int kVersions = 6861;
    static constexpr int kView = 6862;
    static constexpr int kRemove = 6863;
    static constexpr int kRestore = 6864;

    ItemHistoryList();

    void SetContext(const std::string& library, long documentNumber, long itemSequence, int byDocument);
    void RefreshForm() override;
    void UpdateScreenTitles() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void OnViewChange();
    void OnRemoveChange();
    void OnRestoreChange();
    void ClearForm();
    void UpdateButtons();

    AListBox& List(int id);
    const std::string& Library() const { return library_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    int ByDocument() const { return byDocument_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id);
    ItemHistoryKey SelectedKey(int* index = nullptr);
    // Fetches the versions again and shows them with `index` selected; the status.
    int ReloadVersions(int index);
    // Button `id`'s change of the selected version: asks `question`, runs `change` under
    // the wait indicator and, when it succeeds, reloads the versions with the selected
    // line moved by `reloadShift`; a failure shows the request error.
    void ChangeSelectedVersion(
        int id, const char* question, int reloadShift,
        const std::function<void(vorla::requests::RequestResult&, const ItemHistoryKey&)>& change);

    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::string library_;
    int byDocument_ = 0;
    // The item the versions list was loaded for: a line's key goes out only for it.
    long versionsDocument_ = 0;
    long versionsItem_ = 0;
};

// Registers the form templates of the item and circulation views (idempotent).
void RegisterSearchListTemplates();

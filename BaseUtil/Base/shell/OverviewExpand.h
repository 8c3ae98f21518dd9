#pragma once
// The overview form of a tab's page set: shows the overview text the server gives for
// the entry chosen in the overview tree, and hands the record of that entry over to
// the other clients. An empty text empties and disables the form.
// User-interface thread only.
#include <array>
#include <string>
#include <string_view>

#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Window.h"

class OverviewTreeCtrl;
class SearchTreePages;

class OverviewExpand : public vorla::win::Window {
  public:
    static constexpr int kBrowserId = 1001;
    static constexpr int kPushCatalogId = 7029;
    static constexpr int kPushItemsId = 7032;
    static constexpr int kPushPelvoId = 7030;
    static constexpr int kPushNorrelId = 7031;
    static constexpr int kPushMurekId = 7026;
    static constexpr int kPushSerialId = 7028;
    static constexpr int kPushSearchId = 7033;

    // The record an overview entry stands for.
    struct FoundRecord {
        std::string kind;  // "ADM", "BIB", "HOL" or "OBJ"
        std::string base;
        long number = 0;
        long sequence = 0;
    };

    bool CreateForm(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    void ShowText(std::string_view text);
    const std::string& Text() const { return text_; }
    vorla::win::HtmlView& Browser() { return browser_; }

    void SetTree(OverviewTreeCtrl* tree) { tree_ = tree; }
    OverviewTreeCtrl* Tree() const { return tree_; }
    void SetSearchPages(SearchTreePages* pages) { searchPages_ = pages; }
    // Another program takes records to the interlibrary-loan client, so its button is off.
    void SetExternalNorrel(bool on);
    vorla::win::Button* PushButton(int id);

    // Walks up from the selected entry for the record of the wanted kind ("CAT", "ADM"
    // or "BIB"); false after the message "CantFindBase" when the walk finds none.
    bool FindRecord(std::string_view wanted, FoundRecord& out);
    // One hand-over button's work.
    void Push(int buttonId);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    void OnPushButton(int id);
    void Layout();
    vorla::win::HtmlView browser_;
    std::array<vorla::win::Button, 7> buttons_;
    std::string text_;
    OverviewTreeCtrl* tree_ = nullptr;
    SearchTreePages* searchPages_ = nullptr;
    bool externalNorrel_ = false;
};

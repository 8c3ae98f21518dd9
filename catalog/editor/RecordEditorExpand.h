#pragma once
// The pane below the record editors: five tabs about the record in the active
// editor (its check messages, the cataloguing help page of the current field, a
// preview page, its holdings and its digital objects). The editors tell it what
// changed; it keeps its own copy of the record and refreshes the tab in view half
// a second after the last change, so that a burst of changes costs one refresh.
// User-interface thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"

namespace vorla::catalog {

class CatalogDocument;
class RecordEditorFrame;

class RecordEditorExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5009;
    enum : int {
        kTabs = 6059,
        kMessages = 6060,
        kView = 6063,
        kHelpPage = 6067,
        kPreview = 6064,
        kHoldings = 6235,
        kEditHol = 6236,
        kAddHol = 6237,
        kHolLibraries = 6200,
        kHolLibraryLabel = 6238,
        kObjectsLabel = 6158,
        kObjects = 6125,
        kObjectPage = 6122,
    };
    enum Tab : int { kMessagesTab = 0, kTagHelpTab = 1, kPreviewTab = 2, kHoldingsTab = 3, kObjectsTab = 4 };
    static constexpr unsigned kRefreshTimer = 1;
    static constexpr unsigned kRefreshDelayMs = 500;
    static constexpr unsigned kTabSelectedMessage = 0x538;
    static constexpr unsigned kHighlightMessage = 0x478;
    static constexpr int kMaxEditHol = 50;

    RecordEditorExpand();
    ~RecordEditorExpand() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override {}

    void SetFrame(RecordEditorFrame* frame) { frame_ = frame; }
    // Kinds: 'A' all tabs, 'M' messages, 'T' tag help, 'H' holdings, 'O' objects, 'W'
    // blank the preview page.
    void NotifyDocument(char kind, CatalogDocument* document, int sameRecordCheck);
    void ShowMessagesTab();
    void ShowTagHelpTab();
    void ShowHoldingsTab();
    void ShowPreview(const std::string& path);
    // Refreshes a tab now (what the timer and a tab selection do).
    void RefreshTab(int tab);
    int SelectedTab() const;

    bool HasDocument() const { return !noDocument_; }
    const CatalogDocument* DocumentCopy() const { return copy_.get(); }
    bool TimerRunning() const { return timerRunning_; }
    int TimerStarts() const { return timerStarts_; }
    const std::string& TagHelpPath() const { return lastPath_; }

    // The help page files of a field, in the order they are tried (names only).
    static std::vector<std::string> TagHelpKeys(const std::string& tagAndIndicators, const std::string& format,
                                                char formCharacter, const std::string& language);

    // The holdings own-text dialog (until the local owner forms are here): the
    // administrative base and the text; 1 OK.
    using OwnTextRunner = std::function<int(vorla::win::Window*, const std::string& admBase, std::string& text)>;
    static void SetOwnTextRunner(OwnTextRunner runner);
    // The main window's navigation tree reloads itself after a holdings record was made.
    using NavigateReload = std::function<void()>;
    static void SetNavigateReload(NavigateReload reload);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void RefreshMessages();
    void RefreshTagHelp();
    void RefreshHoldings();
    void LoadHoldingsList(bool selectLast);
    void RefreshObjects();
    void EmptyAll();
    void OnMessageSelected();
    void OnView();
    void OnEditHol();
    void OnAddHol();
    void OnObjectSelected();
    void UpdateEditHol();
    bool Alive(const std::weak_ptr<bool>& token) const { return !token.expired(); }
    vorla::win::LResult OnTimerMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTabSelected(vorla::win::WParam, vorla::win::LParam);
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

    std::array<std::string, 3> lastKeys_;
    std::string lastPath_;
    RecordEditorFrame* frame_ = nullptr;
    std::unique_ptr<CatalogDocument> copy_;
    bool noDocument_ = true;
    bool messagesStale_ = false, tagHelpStale_ = false, holdingsStale_ = false, objectsStale_ = false;
    bool timerRunning_ = false;
    int timerStarts_ = 0;
    bool refreshing_ = false;  // the timer's refresh waits for the server
    // Of the last C0207 reply.
    std::string admBase_;
    long admNumber_ = 0;
    bool holdingsOption_ = false;
    std::vector<std::string> objectAddresses_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Whether a key taken from record data may name a file: no separator, no "..", no
// control character, not empty.
bool IsPlainFileKey(const std::string& key);
// A page address the HTML view may open: a local file path. An http or https address
// gives a local page that links it; other schemes give an empty text.
std::string ObjectPageText(const std::string& address);

}  // namespace vorla::catalog

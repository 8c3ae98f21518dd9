#pragma once
// The tabbed browser pane (kind 28): a browser with a strip of tabs around it. One text
// may hold labelled sections ("##LABEL <label>##" then the section's text); each becomes a
// tab and the pane shows the section of the selected tab. A text that begins with
// "::FILENAME=" names a file on the current library's server that holds the real text.
// The strip (`ABrowseTabCtrl`, id 2000) is a child of the pane's owner, laid around the
// pane, and follows the pane when it moves or is collapsed.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/AWebBrowser2.h"
#include "forms/ControlSeams.h"

class ControlResizer;
class ATabBrowser;

class ABrowseTabCtrl : public vorla::win::TabStrip {
public:
    ABrowseTabCtrl(vorla::win::Window* owner, ATabBrowser* browser) : owner_(owner), browser_(browser) {}
    // No tabs: the focus walks pass over the strip.
    bool IsEmpty() const { return GetItemCount() <= 0; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    void OnSelChange(vorla::win::NotifyHeader& header, vorla::win::LResult& result);

    vorla::win::Window* owner_;
    ATabBrowser* browser_;
};

class ATabBrowser : public AWebBrowser2, public ControlSetup {
public:
    static constexpr int kMaxPages = 20;
    static constexpr size_t kMaxLabel = 51;  // bytes
    static constexpr int kTabStripId = 2000;
    static constexpr std::string_view kFileMarker = "::FILENAME=";
    static constexpr std::string_view kLabelMarker = "##LABEL ";

    // `resizer`: the owner's, to record the pane where the strip puts it.
    explicit ATabBrowser(vorla::win::Window* owner, ControlResizer* resizer = nullptr);
    ~ATabBrowser() override;

    void SetupControl(vorla::win::Window&) override { CreateTabStrip(); }
    void CreateTabStrip();
    void SetHtmlText(std::string_view text);
    void ClearPages();
    void ShowPage(int index);
    std::string GetCurrentPageLabel() const;
    void SelectPageByLabel(std::string_view label);

    int PageCount() const { return pageCount_; }
    const std::string& PageLabel(int index) const;
    const std::string& PageText(int index) const;
    ABrowseTabCtrl* TabStrip() const { return strip_.get(); }
    // Set by a form whose strip is to take the focus in its focus walk.
    int TabFocus() const { return tabFocus_; }
    void SetTabFocus(int on) { tabFocus_ = on; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    struct Page {
        std::string label;
        std::string text;
    };
    vorla::win::LResult OnMoveOrSize(vorla::win::WParam, vorla::win::LParam);
    void FollowPane();
    // The pages and their tabs dropped, the view left as it is.
    void ForgetPages();
    bool ReadServerFile(std::string_view name, std::string& text);

    int pageCount_ = 0;
    vorla::win::Window* owner_;
    ControlResizer* resizer_;
    std::unique_ptr<ABrowseTabCtrl> strip_;
    std::array<Page, kMaxPages> pages_;
    int tabFocus_ = 0;
};

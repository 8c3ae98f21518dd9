#pragma once
// A page of a property sheet with the dialog base's control machinery (control table,
// factories, window.dat texts keyed by the page's name, the "WindowControls" font, the
// resizer, right-to-left mirroring, accelerators), and `CResizablePropertySheet`, a
// property sheet whose frame can be resized: its buttons and tab strip follow the frame
// by anchors and every page is stretched with it.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ControlResizer.h"
#include "forms/ControlTable.h"
#include "forms/FontTable.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"

class AccelTable;
class CResizablePropertySheet;

inline constexpr int kPropertySheetTemplate = 1090;
inline constexpr int kSheetTabControl = 12320;
inline constexpr int kSheetApply = 12321;

class ABasePropertyPage : public vorla::win::Dialog, public ControlFactories<ABasePropertyPage> {
public:
    // Only for creation by class: its initialisation fails.
    ABasePropertyPage();
    ABasePropertyPage(CResizablePropertySheet* sheet, std::string_view name, int templateId);
    ~ABasePropertyPage() override;

    virtual vorla::win::Window* GetControl(int id, int expectedKind);
    virtual int AddControl(int id, std::unique_ptr<vorla::win::Window> control, int kind);
    virtual void ShowHelpTopic();
    // Pages have none of the kinds 23 and 27 to 36 (tab controls, browsers, pictures,
    // masked time edits, trees, spin buttons, expand Unicode edits, return Unicode edits,
    // text bars, font edits), nor the form views' check-list edit.
    int AddBrowser(int id) = delete;
    int AddTabBrowser(int id) = delete;
    int AddPicture(int id, std::string_view defaultImageName) = delete;
    int AddTimeEditEx(int id) = delete;
    int AddTreeCtrl(int id) = delete;
    int AddSpin(int id) = delete;
    int AddSpinCtrl(int id) = delete;
    int AddTabCtrl(int id, int screens) = delete;
    int AddExpandUEdit(int id, int length, int editFlags, int bitmapBase, bool notifyMode, const char* libraryCode,
                       const char* listKey, const char* filter, int listOptions = 0) = delete;
    int AddUnicodeEdit2(int id, const char* text, int length) = delete;
    int AddTextBar(int id) = delete;
    int AddFontEdit(int id, int length) = delete;
    int AddExpandCheckListEdit(int id, int length, int popupTemplate, const char* libraryCode, const char* listName,
                               const char* filter, int cacheFlag = 0) = delete;

    const std::string& Name() const { return controls_.OwnerName(); }
    ControlTable& Controls() { return controls_; }
    ControlResizer& Resizer() { return resizer_; }
    AccelTable* Accelerators() { return accelerators_.get(); }
    CResizablePropertySheet* Sheet() const { return sheet_; }
    // Every time the sheet shows the page.
    virtual void OnSetActive() {}
    // The result of the last initialisation.
    bool InitSucceeded() const { return initSucceeded_; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void OnHelpCommand() { ShowHelpTopic(); }
    bool Mirror();

    ControlResizer resizer_;
    CResizablePropertySheet* sheet_ = nullptr;
    ControlTable controls_;
    std::unique_ptr<vorla::win::Font> font_;
    FontSelector fontSelector_;
    std::unique_ptr<AccelTable> accelerators_;
    bool initSucceeded_ = false;
};

class CResizablePropertySheet : public vorla::win::Dialog {
public:
    CResizablePropertySheet(std::string_view caption, vorla::win::Window* parent, int firstPage);
    ~CResizablePropertySheet() override;

    // Pages stay their creator's; their windows are made when they are first shown.
    void AddPage(ABasePropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    ABasePropertyPage* GetPage(int index) const;
    ABasePropertyPage* GetActivePage() const { return GetPage(active_); }
    int GetActiveIndex() const { return active_; }
    bool SetActivePage(int index);

    ControlResizer& Resizer() { return resizer_; }
    const vorla::win::Font* SheetFont() const { return font_.get(); }
    const vorla::win::Rect& InitialPageRect() const { return initialPage_; }
    const vorla::win::Rect& InitialClientRect() const { return initialClient_; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    // The text of a page's tab: by default the window.dat "Title" of the page's name.
    virtual std::string PageTitle(int index) const;
    // When set, the sheet is made wide enough for every tab's whole title.
    void SetFitTabTitles(bool fit) { fitTabTitles_ = fit; }

private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void OnTabChange(vorla::win::NotifyHeader&, vorla::win::LResult&);
    void OnApply() {}
    bool CreatePageWindow(ABasePropertyPage& page);
    void LayOut();
    vorla::win::Rect CurrentPageRect() const;

    std::string caption_;
    bool fitTabTitles_ = false;
    int firstPage_;
    int active_ = -1;
    std::vector<ABasePropertyPage*> pages_;
    ControlResizer resizer_;
    vorla::win::Rect initialPage_;
    vorla::win::Rect initialClient_;
    std::unique_ptr<vorla::win::Font> font_;
    FontSelector fontSelector_;
};

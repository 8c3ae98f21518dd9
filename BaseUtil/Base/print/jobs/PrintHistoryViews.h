#pragma once
// The panes of the print history: the folder tree, the file list, the preview of a
// file's first lines and the form of print settings the files are processed again with.
// The dialog places them in its splitters and reads the form's choices at Go.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "forms/FontTable.h"
#include "platform/win/ExtraControls.h"
#include "print/jobs/PrintHistoryFolders.h"

// Messages of the panes to the dialog: a folder chosen by the user (lParam the tree's
// notification) and a file selected in the list (wParam 1).
inline constexpr unsigned kPrintHistoryFolderSelected = 0x0400 + 307;
inline constexpr unsigned kPrintHistoryFileSelected = 0x0400 + 308;

// The print configuration, mail set-up, print set-up flag and mail address chosen for
// the files processed again. Template 3038.
class APrintHistoryForm : public ABaseFormView {
  public:
    static constexpr int kTemplate = 3038;
    static constexpr int kConfig = 6561, kConfigLabel = 6562, kSetupTypeLabel = 6563, kSetupType = 6564;
    static constexpr int kPrintSetupLabel = 6565, kPrintSetup = 6566, kMail = 6567, kMailLabel = 6568;
    // The configuration and mail set-up keys, in index order.
    static const std::vector<std::string>& ConfigKeys();
    static const std::vector<std::string>& SetupTypeKeys();

    // `menuText` gives the shown text of a configuration or mail set-up key.
    explicit APrintHistoryForm(std::function<std::string(const std::string&)> menuText);
    void OnInitialUpdate() override;

    int PrintConfig() const { return config_; }
    int SetupType() const { return setupType_; }
    bool PrintSetupFlag() const { return printSetup_; }
    const std::string& MailAddress() const { return mail_; }
    void SetMailAddress(const std::string& address);
    // The number of files selected in the list: an address is given for one file only.
    void SetSelectionCount(int count);
    void EnableMailOptions(bool on);
    // The height its controls need, in pixels.
    int ContentHeight() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    std::string KeyText(const std::string& key) const { return menuText_ ? menuText_(key) : key; }
    void OnConfigChange();
    void OnSetupTypeChange();
    void OnPrintSetupChange();
    void OnMailChange();
    void OnDestroyMessage();
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);

    std::function<std::string(const std::string&)> menuText_;
    vorla::win::Font controlsFont_;
    int config_ = 0;
    int setupType_ = 0;
    bool printSetup_ = true;
    std::string mail_;
    int selected_ = 0;
    bool settingAddress_ = false;
};

// The first lines of one file, drawn character by character in font.ini's
// "ShortPreview" fonts. 8-bit sections are read through the ANSI code page.
class AFilePreView : public vorla::win::Window {
  public:
    static constexpr int kMaxLines = 10;
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    // An empty path empties the preview.
    void ShowFile(const std::string& path);
    // The lines as shown, UTF-8.
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& MailAddress() const { return mail_; }
    bool IsUtf8() const { return utf8_; }
    // The extent of the text as last drawn (the widest line, the last line's bottom).
    vorla::win::Size DrawnExtent() const { return extent_; }
    // Heights of the lines as last drawn.
    const std::vector<int>& LineHeights() const { return lineHeights_; }
    // The scroll position in pixels (horizontal, vertical).
    vorla::win::Point ScrollPosition() const { return {scrollX_, scrollY_}; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnVScroll(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHScroll(vorla::win::WParam, vorla::win::LParam);
    // The bars follow the drawn extent: a range of what lies beyond the pane.
    void UpdateScrollBars();
    void Scroll(bool vertical, unsigned code, int thumb);

    std::vector<std::string> lines_;
    std::string mail_;
    bool utf8_ = false;
    FontSelector fonts_;
    vorla::win::Size extent_{};
    std::vector<int> lineHeights_;
    int scrollX_ = 0, scrollY_ = 0;
    // One line step: the height of the last character drawn, four of its widths across.
    int lineStepY_ = 16, lineStepX_ = 32;
};

// The file list and the folder tree take their pane's activation on a click.
class AFileListView : public vorla::win::ReportList {
  public:
    // The name column two thirds of the list's width, the size column one third.
    void FitColumns();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
};
class AFoldersTree : public vorla::win::TreeView {
  public:
    // The closed and the open folder: images 0 and 1 of the tree.
    static constexpr int kClosedFolder = 0, kOpenFolder = 1;
    static constexpr int kClosedFolderImage = 9310, kOpenFolderImage = 9311;
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
};

// Makes the pane that `view` is the active pane of its splitter, unless the default
// answer to the click refuses activation; returns that answer.
vorla::win::LResult ActivatePrintHistoryPane(vorla::win::Window& view, vorla::win::LResult answer);

// 8-bit or UTF-8 preview lines as UTF-8.
std::string PreviewLineText(const std::string& line, bool utf8);

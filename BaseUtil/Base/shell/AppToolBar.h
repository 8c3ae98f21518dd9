#pragma once
// The tool bars of the desk clients. Each bar has a name; its buttons are the lines of
// the common file TBarBmp.dat under that name (read from the profile side, where the
// installation's copy is placed first), and their images are the bitmap files of the
// installation's TBarBmp folder, Def.bmp standing in for any that is missing. The
// user may edit TBarBmp.dat, so a bitmap name is only ever a plain file name inside
// that folder. Tool tips are the commands' menu texts, or window.dat texts that the
// owner names for a button or a field.
// User-interface thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "platform/win/ToolTip.h"

class AExpand_Combo;
class VorlaEdit;
class ToolBarTextLabel;
class ToolBarExpandEdit;

// One line of TBarBmp.dat: the bar (columns 1-30), the command (32-71) and the bitmap
// file (73-92), each without trailing blanks. None for comments and empty lines.
struct TBarBmpLine {
    std::string bar;
    std::string command;
    std::string bitmap;
};
std::optional<TBarBmpLine> ParseTBarBmpLine(std::string_view line);

// The bitmap file to load for a name from TBarBmp.dat: the name when it is a plain file
// name of at most 20 characters, "Def.bmp" otherwise (folders, "..", empty names).
std::string ToolBarBitmapName(std::string_view name);
// The text colour of a bar's information field: the program ini's [<bar name>]
// FgColorDescript ("rrr,ggg,bbb"), red when absent or not of that form.
std::uint32_t ToolBarCaptionColour(std::string_view barName);

struct ToolBarButtonRecord {
    int commandId = 0;
    std::string bitmap;  // at most 20 characters
    int position = 0;
    int imageIndex = 0;
    int style = 0;    // 0 an ordinary button; others mark the places of embedded fields
    bool go = false;  // the button shows Go.bmp
};

class AppToolBar : public vorla::win::ToolBar {
  public:
    static constexpr size_t kMaxLine = 99;
    static constexpr size_t kMaxName = 30;
    static constexpr size_t kMaxBitmapName = 20;

    AppToolBar(std::string_view name, bool readDefinitions);
    ~AppToolBar() override;

    // Creates the bar and its buttons; false when the buttons cannot be made.
    virtual bool CreateAppBar(vorla::win::Window& parent, int id);
    int LoadButtonDefinitions();
    int BuildButtons();
    // The image file for a bitmap name: TBarBmp/<name>, or TBarBmp/Def.bmp when that
    // does not exist or the name is not a plain file name.
    static std::string ButtonImagePath(std::string_view name);

    // The places of the embedded fields: a record with one of these ids and a style other
    // than 0 keeps room on the bar for its field.
    static constexpr int kEditFieldId = 2008;
    static constexpr int kInfoFieldId = 2009;
    static constexpr int kComboFieldId = 2010;
    static constexpr int kExpandFieldId = 2011;
    static constexpr int kBitmapFieldId = 2012;
    static constexpr int kFieldWidth = 120;
    static constexpr int kImageWidth = 16;
    static constexpr int kImageHeight = 16;
    // The drop-down list of the combo field reaches this far below the bar.
    static constexpr int kComboListHeight = 100;

    // Each field is made over its place; null when the bar has no such place.
    VorlaEdit* CreateEditField(int length, bool upperCase, int editMode);
    ToolBarTextLabel* CreateInfoField();
    // A drop-down list of a server code list (the expand combo's library, list name,
    // filter, cache flag and first entry).
    AExpand_Combo* CreateComboField(const char* libraryCode, std::string_view listName, const char* filter,
                                    int cacheFlag, int firstEntryMode);
    // The list button sends `listButtonId` as a command to the main window.
    ToolBarExpandEdit* CreateExpandEditField(int length, int editMode, bool upperCase, int fullTextButtonId,
                                             int listButtonId = kExpandFieldId);
    vorla::win::Static* CreateBitmapField(const std::string& imagePath);
    // The embedded field for a field id, null while it does not exist.
    vorla::win::Window* GetFieldWindow(int fieldId) const;
    // The edit and the expand edit take `text` (null empties them); the information
    // field takes `second`.
    void SetFieldText(const char* text, const char* second);
    void SetSecondFieldText(const char* second);
    // Disabled, the edits become read-only (their text can still be copied) and the combo
    // field is disabled.
    void EnableFields(bool enable);
    int SetEditUpperCase(bool upperCase);
    // Tool tips: the buttons' command texts, the bitmap field's window.dat text
    // (form = the bar's name, control "ToolTip", attribute "Info") and the ones added by
    // SetToolTip (attribute = the tip's name). 0 when the tip window cannot be made.
    int RebuildToolTips();
    void SetToolTip(std::string_view tipName, int toolId);
    const vorla::win::ToolTip& ToolTips() const { return tips_; }

    // Button sizes: the image size plus 8 (and the extra width) by the image size plus 7,
    // which is also the height of the embedded fields.
    void SetSizes();
    void SetExtraButtonWidth(int width);
    int ExtraButtonWidth() const { return extraWidth_; }
    // Each embedded field goes over its place again.
    void ResizeFields();
    // The command's button shows another bitmap of TBarBmp (Def.bmp for a missing one) and
    // keeps its image index. 0 when the bar has no such button.
    int ReplaceButtonImage(int commandId, std::string_view bitmapName);

    const std::string& Name() const { return name_; }
    const std::vector<ToolBarButtonRecord>& Records() const { return records_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);
    // Bars that do not read TBarBmp.dat supply their records here.
    virtual void FillButtons(std::vector<ToolBarButtonRecord>&) {}
    // The room of an embedded field in the bar: the common field width unless a bar
    // gives its fields their own.
    virtual int FieldWidth(int /*fieldId*/) const { return kFieldWidth; }
    // The rectangle of a field's place, empty when the bar has none.
    std::optional<vorla::win::Rect> FieldRect(int fieldId) const;
    // Fields a bar makes itself go over their places again (after the bar's own fields).
    virtual void PlaceOwnFields() {}

  private:
    vorla::win::LResult OnLanguageChange(vorla::win::WParam, vorla::win::LParam);
    // A new width moves the places (right to left all of them, left to right the
    // information field's end): the fields go with them.
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    std::string WindowTipText(std::string_view attribute) const;
    std::string CommandTipText(int commandId) const;
    // An ordinary button of the bar carries the command.
    bool HasButton(int commandId) const;
    void ApplyEditMode(VorlaEdit& edit, bool upperCase, int editMode);

    std::string name_;
    bool readDefinitions_;
    std::vector<ToolBarButtonRecord> records_;
    std::unique_ptr<VorlaEdit> editField_;
    std::unique_ptr<ToolBarTextLabel> infoField_;
    std::unique_ptr<AExpand_Combo> comboField_;
    std::unique_ptr<ToolBarExpandEdit> expandField_;
    std::unique_ptr<vorla::win::Static> bitmapField_;
    vorla::win::ToolTip tips_;
    struct ExtraTip {
        std::string name;  // at most 19 characters
        int id = 0;
    };
    std::vector<ExtraTip> extraTips_;
    int extraWidth_ = 0;
};

class CommandToolBar : public AppToolBar {
  public:
    explicit CommandToolBar(std::string_view name) : AppToolBar(name, true) {}
    // The command bars then take their sizes and tool tips.
    bool CreateAppBar(vorla::win::Window& parent, int id) override {
        if (!AppToolBar::CreateAppBar(parent, id)) {
            return false;
        }
        SetExtraButtonWidth(0);
        return true;
    }
};

inline constexpr const char* kGeneralCommandsBar = "GeneralCommandsBar";

#pragma once
// The tool bars of the desk clients. Each bar has a name; its buttons are the lines of
// the common file TBarBmp.dat under that name (read from the profile side, where the
// installation's copy is placed first), and their images are the bitmap files of the
// installation's TBarBmp folder, Def.bmp standing in for any that is missing. The
// user may edit TBarBmp.dat, so a bitmap name is only ever a plain file name inside
// that folder. Tool tips are the commands' menu texts.
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Frames.h"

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
    bool CreateAppBar(vorla::win::Window& parent, int id);
    int LoadButtonDefinitions();
    int BuildButtons();
    // The image file for a bitmap name: TBarBmp/<name>, or TBarBmp/Def.bmp when that
    // does not exist or the name is not a plain file name.
    static std::string ButtonImagePath(std::string_view name);

    const std::string& Name() const { return name_; }
    const std::vector<ToolBarButtonRecord>& Records() const { return records_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);
    // Bars that do not read TBarBmp.dat supply their records here.
    virtual void FillButtons(std::vector<ToolBarButtonRecord>&) {}

  private:
    std::string name_;
    bool readDefinitions_;
    std::vector<ToolBarButtonRecord> records_;
};

class CommandToolBar : public AppToolBar {
  public:
    explicit CommandToolBar(std::string_view name) : AppToolBar(name, true) {}
};

inline constexpr const char* kGeneralCommandsBar = "GeneralCommandsBar";

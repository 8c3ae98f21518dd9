/*
 * Builds a named tool bar from a list of records and places up to five embedded controls over gaps
 * kept between its buttons. CreateAppBar fills records_, from the definition file or from
 * FillButtons, and BuildButtons turns each record into one button, separator or gap, so the same
 * index serves both lists. The Create...Field methods need those gaps, so they come after
 * CreateAppBar. FieldRect gives a gap's current rectangle, and ResizeFields uses it again whenever
 * the bar's size or button width changes. Tool tips are rebuilt as a whole from the commands, the
 * text table and the remembered extraTips_.
 */
#include "shell/AppToolBar.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ImageFiles.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/FontTable.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/TempFile.h"
#include "commands/CommandDefs.h"
#include "commands/HelpTopics.h"
#include "shell/SwitchTree.h"

namespace fs = std::filesystem;

namespace {

// Cuts one fixed-width column out of a line. A line that ends before the column gives an empty
// string, and one that ends inside it gives what is there. Trailing spaces and tabs go, while
// leading ones stay and count in later comparisons.
std::string Column(std::string_view line, size_t from, size_t count) {
    if (line.size() <= from) {
        return {};
    }
    std::string part(line.substr(from, count));
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
        part.pop_back();
    }
    return part;
}

// An empty file counts as read: it gives true and an empty text. Binary mode leaves a carriage
// return at the end of each line of a Windows text file, which ParseTBarBmpLine strips.
bool ReadWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

}  // namespace

std::optional<TBarBmpLine> ParseTBarBmpLine(std::string_view line) {
    // A line is read up to 99 characters; the rest of a longer one is not part of it.
    if (line.size() > AppToolBar::kMaxLine) {
        // The last column ends at offset 92, so the cut at 99 takes nothing from the three fields.
        line = line.substr(0, AppToolBar::kMaxLine);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    // This comes after the trimming, so a line of spaces counts as empty too. An exclamation mark
    // makes a comment only as the very first character.
    if (line.empty() || line.front() == '!') {
        return std::nullopt;
    }
    // Offsets count from 0, and the characters at 30 and 71 are gaps that belong to no field. The
    // bar is at 0 to 29, the command at 31 to 70 and the bitmap at 72 to 91. A short line still
    // parses, with its missing fields empty.
    TBarBmpLine parsed{Column(line, 0, 30), Column(line, 31, 40), Column(line, 72, 20)};
    return parsed;
}

std::string ToolBarBitmapName(std::string_view name) {
    // The test for an empty name stands first because front() needs at least one character. Two
    // dots in a row are refused anywhere, so "a..b.bmp" gives Def.bmp, and so does ".bmp" for its
    // leading dot. The length is counted in bytes.
    const bool plain = !name.empty() && name.size() <= AppToolBar::kMaxBitmapName &&
                       name.find_first_of("/\\:") == std::string_view::npos &&
                       name.find("..") == std::string_view::npos && name.front() != '.';
    bool controls = false;
    for (char c : name) {
        controls = controls || static_cast<unsigned char>(c) < 0x20;
    }
    return plain && !controls ? std::string(name) : std::string("Def.bmp");
}

std::uint32_t ToolBarCaptionColour(std::string_view barName) {
    std::string value;
    // The default is the same red as the fallback below: the first serves a missing setting, the
    // second a value that ColorFromText cannot read.
    ReadProgramSetting(barName, "FgColorDescript", "255,000,000", value, 12, 1, 0);
    return vorla::ColorFromText(value).value_or(vorla::win::Rgb(255, 0, 0));
}

// The name is cut to 30, the width of the bar column in the definition file, since
// LoadButtonDefinitions compares the two for equality.
AppToolBar::AppToolBar(std::string_view name, bool readDefinitions)
    : name_(CutUtf8(std::string(name), kMaxName)), readDefinitions_(readDefinitions) {}

// Defined here and not in the header, where the field classes are only declared: the unique_ptr
// members need the complete types to delete their objects.
AppToolBar::~AppToolBar() = default;

const vorla::win::MessageMap& AppToolBar::ClassMessageMap() {
    // The base class's map comes first in the initialiser, linking this map to the ToolBar
    // handlers for messages that are not listed here.
    static const vorla::win::MessageMap map{
        &ToolBar::ClassMessageMap(),
        {vorla::win::MapMessage(vorla::win::msg::Help, &AppToolBar::OnHelpMessage),
         vorla::win::MapMessage(vorla::win::msg::LanguageChanged, &AppToolBar::OnLanguageChange),
         vorla::win::MapMessage(vorla::win::msg::Size, &AppToolBar::OnSizeMessage)}};
    return map;
}

// F1 on the bar: the command of the ordinary button under the pointer is the topic, else
// the bar's name (a menu item's help and a nameless bar go on).
vorla::win::LResult AppToolBar::OnHelpMessage(vorla::win::WParam, vorla::win::LParam l) {
    // A nameless bar has no topic to fall back on, so the request goes to the default handling.
    if (IsMenuItemHelp(l) || name_.empty()) {
        return Default();
    }
    std::string topic = name_;
    if (const auto* info = reinterpret_cast<const vorla::win::HelpInfo*>(l); info != nullptr && IsWindow()) {
        const vorla::win::Point at = ScreenToClient(info->mouse);
        // The record index is also the button index. The right and bottom edges lie outside a
        // button, so a point on the border of two neighbours belongs to one of them.
        for (size_t i = 0; i < records_.size(); ++i) {
            const ToolBarButtonRecord& r = records_[i];
            const vorla::win::Rect b = ButtonRect(static_cast<int>(i));
            if (at.x < b.left || at.x >= b.right || at.y < b.top || at.y >= b.bottom) {
                continue;
            }
            // Separators, field gaps and Go buttons have no topic of their own, and neither has a
            // command that is not in the table. For these the topic stays the bar's name, and the
            // search still ends at the button that was hit.
            CommandDefs* defs = GetCommandDefs();
            const CommandEntry* entry = r.style == 0 && r.commandId > 0 && !r.go && defs != nullptr
                                            ? defs->FindEntryById(r.commandId)
                                            : nullptr;
            if (entry != nullptr) {
                topic = entry->name;
            }
            break;
        }
    }
    OnWindowHelp(topic);
    return 1;
}

std::string AppToolBar::ButtonImagePath(std::string_view name) {
    const fs::path folder = fs::path(GetInstallRoot()) / "vorlacom" / "TBarBmp";
    // The name goes through ToolBarBitmapName before it is joined to the folder, so a path written
    // in the definition file cannot lead out of it.
    const fs::path wanted = folder / ToolBarBitmapName(name);
    std::error_code ec;
    // A file that is there but gives no picture shows Def.bmp as well.
    if (fs::is_regular_file(wanted, ec) && vorla::win::ImageFileSize(wanted.string()).cx > 0) {
        return wanted.string();
    }
    return (folder / "Def.bmp").string();
}

// Appends to records_ without clearing it; CreateAppBar does that first. The result is 0 when no
// definitions could be read and 1 otherwise, even if no line matched this bar.
int AppToolBar::LoadButtonDefinitions() {
    const fs::path profile = fs::path(GetProfileDirectory()) / "vorlacom" / "tab" / "TBarBmp.dat";
    const fs::path install = fs::path(GetInstallRoot()) / "vorlacom" / "tab" / "TBarBmp.dat";
    std::string text;
    std::error_code ec;
    // The installation's file is used when the profile's is missing or cannot be read. An empty
    // profile file does count as read, and then the bar has no buttons.
    if (!fs::is_regular_file(profile, ec) || !ReadWhole(profile, text)) {
        if (!fs::is_regular_file(install, ec)) {
            return 0;
        }
        if (!ReadWhole(install, text)) {
            vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_FILE", "s", {install.string()});
            return 0;
        }
        // The user's own copy from now on: a private file, never written through a
        // link standing in its place.
        fs::create_directories(profile.parent_path(), ec);
        // The buttons are made from the text already in memory, so they do not depend on whether
        // this copy succeeds.
        vorla::platform::WritePrivateFile(profile.string(), text);
    }
    CommandDefs* defs = GetCommandDefs();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::optional<TBarBmpLine> parsed = ParseTBarBmpLine(line);
        // The file serves all bars, so lines of other bars are passed over here along with
        // comments. The comparison is exact, including upper and lower case.
        if (!parsed || parsed->bar != name_) {
            continue;
        }
        const int id = defs != nullptr ? defs->GetCommandId(parsed->command) : 0;
        if (id <= 0) {
            continue;  // not among the loaded menus' commands
        }
        ToolBarButtonRecord record;
        record.commandId = id;
        record.bitmap = parsed->bitmap;
        // The number is taken before the record is added, and skipped lines use none up. If the
        // second of three matching lines has an unknown command, the other two get 0 and 1.
        record.position = record.imageIndex = static_cast<int>(records_.size());
        records_.push_back(std::move(record));
    }
    return 1;
}

namespace {
// 16 + 7 = 23, the same as the button height in SetSizes; the two must change together.
constexpr int kFieldHeight = AppToolBar::kImageHeight + 7;

// A range test that relies on the five field ids being consecutive, 2008 to 2012. A new id must
// stay inside the range, or the bounds must be moved.
bool IsFieldId(int id) {
    return id >= AppToolBar::kEditFieldId && id <= AppToolBar::kBitmapFieldId;
}
}  // namespace

// Each record must yield exactly one item on the bar, in order, because FieldRect and
// OnHelpMessage use a record's index as a button index. Leaving out a record here would shift all
// the places after it.
int AppToolBar::BuildButtons() {
    CommandDefs* defs = GetCommandDefs();
    for (const ToolBarButtonRecord& r : records_) {
        if (r.style != 0 && IsFieldId(r.commandId)) {
            AddPlaceholder(FieldWidth(r.commandId), kFieldHeight);  // the room of an embedded field
            continue;
        }
        // Field gaps are already dealt with, so this takes any other record with a style, and
        // ordinary records without a command.
        if (r.style != 0 || r.commandId == 0) {
            AddSeparator();
            continue;
        }
        std::string tip;
        if (defs != nullptr) {
            if (const CommandEntry* entry = defs->FindEntryById(r.commandId)) {
                tip = entry->menuText;
                // The ampersand marks the access key in a menu text and would show in a tip:
                // "&Save" becomes "Save".
                std::erase(tip, '&');
            }
        }
        // A failure ends the loop at once; the items added before it stay on the bar, and
        // CreateAppBar returns false.
        if (AddButton(r.commandId, tip, ButtonImagePath(r.go ? "Go.bmp" : r.bitmap)) < 0) {
            return 0;
        }
    }
    return 1;
}

bool AppToolBar::CreateAppBar(vorla::win::Window& parent, int id) {
    if (!CreateBar(parent, id)) {
        return false;
    }
    records_.clear();
    if (readDefinitions_) {
        // The result is not used: without definitions the bar is still created, just without
        // buttons.
        LoadButtonDefinitions();
    } else {
        FillButtons(records_);
    }
    return BuildButtons() != 0;
}

// --- Embedded fields and tool tips ---------------------------------------------------------------

std::optional<vorla::win::Rect> AppToolBar::FieldRect(int fieldId) const {
    // Buttons and records are made one for one, so a record's index is its button's.
    for (size_t i = 0; i < records_.size(); ++i) {
        const ToolBarButtonRecord& r = records_[i];
        // The style test keeps an ordinary button whose command happens to equal a field id from
        // being taken for a gap.
        if (r.style == 0 || r.commandId != fieldId) {
            continue;
        }
        vorla::win::Rect rect = ButtonRect(static_cast<int>(i));
        // A gap without width counts as no place, so no field is created or moved there.
        if (rect.Width() <= 0) {
            return std::nullopt;
        }
        rect.bottom = rect.top + kFieldHeight;
        if (fieldId == kInfoFieldId && IsWindow()) {
            // Stretched to the bar's end: the right one, or the left one right to left.
            if ((ExStyle() & vorla::win::style::ExRtlReading) != 0) {
                rect.left = std::min(rect.left, ClientRect().left + 1);
            } else {
                // The field grows but does not shrink below its gap. For a gap from 200 to 320, a
                // bar 600 wide gives a right edge of 599, while a bar 250 wide leaves it at 320.
                rect.right = std::max(rect.right, ClientRect().right - 1);
            }
        }
        return rect;
    }
    return std::nullopt;
}

// Shared by the plain edit and the expand edit, which both call it once their window exists. It
// can add the upper-case style but does not take it away; SetEditUpperCase does that for the plain
// edit.
void AppToolBar::ApplyEditMode(VorlaEdit& edit, bool upperCase, int editMode) {
    edit.SetEditMode(editMode);
    if (upperCase) {
        edit.ModifyStyle(0, vorla::win::style::EditUpperCase);
    }
    edit.SetFont(MakeWindowFont(), true);
}

VorlaEdit* AppToolBar::CreateEditField(int length, bool upperCase, int editMode) {
    const std::optional<vorla::win::Rect> rect = FieldRect(kEditFieldId);
    // The other Create...Field methods follow this pattern too. A second call returns the existing
    // field and ignores its new arguments; without a place and without a field the result is null.
    if (!rect || editField_) {
        return editField_.get();
    }
    auto edit = std::make_unique<VorlaEdit>(this, kEditFieldId, length);
    namespace style = vorla::win::style;
    if (!edit->Create("edit", "",
                      style::Child | style::Visible | style::Border | style::TabStop | style::EditAutoHScroll,
                      *rect, this, kEditFieldId, style::ExClientEdge)) {
        return nullptr;
    }
    ApplyEditMode(*edit, upperCase, editMode);
    // The member takes the field only after its window was created. After a failure the local
    // pointer deletes the object and the member stays null, so a later call can try again.
    editField_ = std::move(edit);
    return editField_.get();
}

ToolBarTextLabel* AppToolBar::CreateInfoField() {
    const std::optional<vorla::win::Rect> rect = FieldRect(kInfoFieldId);
    if (!rect || infoField_) {
        return infoField_.get();
    }
    auto info = std::make_unique<ToolBarTextLabel>(this);
    if (!info->CreateInBar(*rect)) {
        return nullptr;
    }
    info->SetTextColor(ToolBarCaptionColour(name_));
    infoField_ = std::move(info);
    return infoField_.get();
}

AExpand_Combo* AppToolBar::CreateComboField(const char* libraryCode, std::string_view listName,
                                            const char* filter, int cacheFlag, int firstEntryMode) {
    std::optional<vorla::win::Rect> rect = FieldRect(kComboFieldId);
    if (!rect || comboField_) {
        return comboField_.get();
    }
    // Windows counts the drop-down list in a combo box's height, so the window gets 23 + 100 =
    // 123. ResizeFields has to add the same amount.
    rect->bottom += kComboListHeight;  // room for the drop-down list
    auto combo = std::make_unique<AExpand_Combo>(kComboFieldId, libraryCode, listName, filter, cacheFlag,
                                                 firstEntryMode);
    namespace style = vorla::win::style;
    if (!combo->Create("combobox", "",
                       style::Child | style::Visible | style::TabStop | style::VScroll |
                           style::ComboDropDownList | style::ComboAutoHScroll,
                       *rect, this, kComboFieldId)) {
        return nullptr;
    }
    combo->SetFont(MakeWindowFont(), true);
    comboField_ = std::move(combo);
    return comboField_.get();
}

ToolBarExpandEdit* AppToolBar::CreateExpandEditField(int length, int editMode, bool upperCase,
                                                     int fullTextButtonId, int listButtonId) {
    const std::optional<vorla::win::Rect> rect = FieldRect(kExpandFieldId);
    if (!rect || expandField_) {
        return expandField_.get();
    }
    auto edit =
        std::make_unique<ToolBarExpandEdit>(this, kExpandFieldId, listButtonId, length, fullTextButtonId);
    namespace style = vorla::win::style;
    if (!edit->CreateInBar(*rect, style::Border | style::TabStop | style::EditAutoHScroll)) {
        return nullptr;
    }
    ApplyEditMode(*edit, upperCase, editMode);
    expandField_ = std::move(edit);
    return expandField_.get();
}

vorla::win::Static* AppToolBar::CreateBitmapField(const std::string& imagePath) {
    const std::optional<vorla::win::Rect> rect = FieldRect(kBitmapFieldId);
    if (!rect || bitmapField_) {
        return bitmapField_.get();
    }
    auto bitmap = std::make_unique<vorla::win::Static>();
    namespace style = vorla::win::style;
    if (!bitmap->Create("static", "", style::Child | style::Visible | style::StaticBitmap | style::StaticCenterImage,
                        *rect, this, kBitmapFieldId)) {
        return nullptr;
    }
    // The path is used as given; the fallback to Def.bmp in ButtonImagePath does not apply here.
    bitmap->SetImageFile(imagePath);
    bitmapField_ = std::move(bitmap);
    return bitmapField_.get();
}

vorla::win::Window* AppToolBar::GetFieldWindow(int fieldId) const {
    vorla::win::Window* field = nullptr;
    switch (fieldId) {
        case kEditFieldId:
            field = editField_.get();
            break;
        case kInfoFieldId:
            field = infoField_.get();
            break;
        case kComboFieldId:
            field = comboField_.get();
            break;
        case kExpandFieldId:
            field = expandField_.get();
            break;
        case kBitmapFieldId:
            field = bitmapField_.get();
            break;
        default:
            break;
    }
    // A field object can outlive its window, so null is returned for that case as well. The
    // methods below therefore ask this function before they use a field member directly.
    return field != nullptr && field->IsWindow() ? field : nullptr;
}

void AppToolBar::SetFieldText(const char* text, const char* second) {
    const std::string value = text != nullptr ? text : "";
    if (GetFieldWindow(kEditFieldId) != nullptr) {
        editField_->SetText(value);
    }
    if (GetFieldWindow(kExpandFieldId) != nullptr) {
        expandField_->SetText(value);
    }
    SetSecondFieldText(second);
}

void AppToolBar::SetSecondFieldText(const char* second) {
    if (GetFieldWindow(kInfoFieldId) != nullptr) {
        infoField_->SetText(second != nullptr ? second : "");
    }
}

// The information and bitmap fields are left as they are. The expand edit's button is switched
// separately, since read-only affects just the edit itself.
void AppToolBar::EnableFields(bool enable) {
    if (GetFieldWindow(kEditFieldId) != nullptr) {
        editField_->SetReadOnly(!enable);
    }
    if (GetFieldWindow(kExpandFieldId) != nullptr) {
        expandField_->SetReadOnly(!enable);
        expandField_->EnableButton(enable);
    }
    if (GetFieldWindow(kComboFieldId) != nullptr) {
        comboField_->Enable(enable);
    }
}

int AppToolBar::SetEditUpperCase(bool upperCase) {
    if (GetFieldWindow(kEditFieldId) == nullptr) {
        return 0;
    }
    if (upperCase) {
        // The first argument holds the styles to remove and the second the styles to add.
        editField_->ModifyStyle(0, vorla::win::style::EditUpperCase);
    } else {
        editField_->ModifyStyle(vorla::win::style::EditUpperCase, 0);
    }
    return 1;
}

std::string AppToolBar::WindowTipText(std::string_view attribute) const {
    vorla::TextTable* texts = vorla::GetTextTable();
    // The texts are filed under the bar's name, so two bars can use the same attribute for
    // different tips. A missing table or entry gives an empty tip.
    return texts != nullptr ? texts->GetControlText(name_, "ToolTip", attribute, "") : std::string();
}

std::string AppToolBar::CommandTipText(int commandId) const {
    CommandDefs* defs = GetCommandDefs();
    const CommandEntry* entry = defs != nullptr ? defs->FindEntryById(commandId) : nullptr;
    if (entry == nullptr) {
        return {};
    }
    std::string tip = entry->menuText;
    std::erase(tip, '&');
    return tip;
}

bool AppToolBar::HasButton(int commandId) const {
    // Separators and field gaps are not buttons, so their ids are turned away before the bar is
    // searched.
    if (commandId <= 0 || IsFieldId(commandId)) {
        return false;
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        if (CommandAt(i) == commandId) {
            return true;
        }
    }
    return false;
}

int AppToolBar::RebuildToolTips() {
    // Starts from a new tip window, so every tip has to be registered again below. All texts are
    // looked up afresh, which is how a change of language reaches them.
    tips_ = vorla::win::ToolTip();
    if (!tips_.Create(*this, true)) {
        return 0;
    }
    // A long tip wraps only at the screen's width.
    tips_.SetMaxTipWidth(vorla::win::WorkAreaRect().Width());
    // The buttons: their commands' menu texts.
    for (int i = 0; i < ButtonCount(); ++i) {
        if (const int id = CommandAt(i); HasButton(id)) {
            SetButtonTip(id, CommandTipText(id));
        }
    }
    if (GetFieldWindow(kBitmapFieldId) != nullptr) {
        tips_.AddTool(*bitmapField_, WindowTipText("Info"), kBitmapFieldId);
    }
    // The owner's own tips, over the buttons' and fields' (window.dat texts).
    for (const ExtraTip& tip : extraTips_) {
        if (vorla::win::Window* field = GetFieldWindow(tip.id)) {
            tips_.AddTool(*field, WindowTipText(tip.name), tip.id);
        } else if (HasButton(tip.id)) {
            SetButtonTip(tip.id, WindowTipText(tip.name));
        }
    }
    tips_.Activate(true);
    return 1;
}

void AppToolBar::SetToolTip(std::string_view tipName, int toolId) {
    // The first call builds the tip window. If that fails, the tip is neither shown nor
    // remembered.
    if (!tips_.IsCreated() && RebuildToolTips() == 0) {
        return;
    }
    ExtraTip tip{CutUtf8(std::string(tipName), 19), toolId};
    const std::string text = WindowTipText(tip.name);
    if (vorla::win::Window* field = GetFieldWindow(toolId)) {
        // An empty text is taken to mean that the field has no tip yet, so it is added; otherwise
        // the existing one is changed.
        if (tips_.GetText(*field, toolId).empty()) {
            tips_.AddTool(*field, text, toolId);
        } else {
            tips_.UpdateTipText(text, *field, toolId);
        }
    } else if (HasButton(toolId)) {
        SetButtonTip(toolId, text);
    } else {
        // An id that is neither a live field nor a button is not remembered, so a field must be
        // created before its tip is set.
        return;
    }
    extraTips_.push_back(std::move(tip));
}

// --- Sizes and images ----------------------------------------------------------------------------

void AppToolBar::SetSizes() {
    // Without extra width a button is 16 + 8 = 24 by 16 + 7 = 23; an extra width of 10 makes it 34
    // by 23.
    SetButtonSize(kImageWidth + 8 + extraWidth_, kImageHeight + 7);
}

void AppToolBar::SetExtraButtonWidth(int width) {
    // Values outside the range are moved to its nearest end: -5 becomes 0 and 500 becomes 200.
    extraWidth_ = std::clamp(width, 0, 200);
    SetSizes();
    // Must follow SetSizes, because wider buttons shift the gaps that the fields stand over.
    ResizeFields();
    RebuildToolTips();
}

void AppToolBar::ResizeFields() {
    (void)ButtonRect(0);  // lays the bar out as it stands now (a new direction, new sizes)
    for (const int id : {kEditFieldId, kInfoFieldId, kComboFieldId, kExpandFieldId, kBitmapFieldId}) {
        vorla::win::Window* field = GetFieldWindow(id);
        std::optional<vorla::win::Rect> rect = FieldRect(id);
        // Both are needed: a field that was not created has nothing to move, and one without a gap
        // stays where it is.
        if (field == nullptr || !rect) {
            continue;
        }
        if (id == kComboFieldId) {
            rect->bottom += kComboListHeight;
        }
        // Read before the move, as the old position is needed below to find how far the field
        // went.
        const vorla::win::Rect before = field->WindowRect();
        field->Move(*rect);
        // The expand edit's button stands beside it on the bar and moves along.
        if (id == kExpandFieldId && expandField_->ExpandButton() != nullptr) {
            vorla::win::Window& button = *expandField_->ExpandButton();
            const vorla::win::Rect after = field->WindowRect();
            vorla::win::Rect b = button.WindowRect();
            // The button is shifted by the same distance as the edit and keeps its size. If the
            // edit's left edge goes from 300 to 324, the button moves 24 to the right.
            const int dx = after.left - before.left;
            const int dy = after.top - before.top;
            button.Move({b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}, true);
        }
    }
    // Runs after the bar's own fields are in place, so an override can line its controls up with
    // them.
    PlaceOwnFields();
}

int AppToolBar::ReplaceButtonImage(int commandId, std::string_view bitmapName) {
    const int count = static_cast<int>(records_.size());
    for (ToolBarButtonRecord& r : records_) {
        // Just an ordinary button with a valid image index qualifies, and the first match ends the
        // search.
        if (r.commandId != commandId || r.style != 0 || r.imageIndex < 0 || r.imageIndex >= count) {
            continue;
        }
        const std::string name = ToolBarBitmapName(bitmapName);
        if (!SetButtonImage(commandId, ButtonImagePath(name))) {
            return 0;
        }
        // The record changes only after the new image was accepted, so a failure leaves the old
        // name. What is stored is the checked name, even if its file is missing and Def.bmp is
        // shown.
        r.bitmap = name;
        Invalidate();
        return 1;
    }
    return 0;
}

vorla::win::LResult AppToolBar::OnLanguageChange(vorla::win::WParam, vorla::win::LParam) {
    // The tips hold copies of texts in the old language, so they are rebuilt before the message
    // goes on to the default handling.
    RebuildToolTips();
    return Default();
}

vorla::win::LResult AppToolBar::OnSizeMessage(vorla::win::WParam, vorla::win::LParam) {
    // The default handling goes first so that the bar has dealt with its new size before the gaps
    // are measured; its result is kept and returned.
    const vorla::win::LResult result = Default();
    ResizeFields();
    return result;
}

/*
 * Runs the settings form, paints and scrolls the file preview, and lays out the file list and the
 * folder tree. The form copies control changes into members as they happen, so its getters answer
 * without reading the controls. Whether the mail field is open depends on two of these, the
 * configuration and the number of selected files. In the preview, ShowFile only loads the lines
 * and OnPaint measures them while drawing, so scroll ranges and line steps come from the last
 * paint. A click in one of the four panes goes through ActivatePrintHistoryPane.
 */
#include "print/jobs/PrintHistoryViews.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADlgSplitter.h"
#include "forms/BidiText.h"
#include "forms/fields/TextConversions.h"
#include "platform/text/CodePages.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/MessageMap.h"
#include "platform/win/WindowScrollBars.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintBrowser.h"

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::WParam;

namespace {

// The table is asked with an empty default, so a missing table, a missing entry and an empty entry
// all end in the fallback.
std::string FormText(const std::string& control, const std::string& attribute, const std::string& fallback) {
    vorla::TextTable* table = vorla::GetTextTable();
    std::string text = table != nullptr ? table->GetControlText("PrintHistory", control, attribute, "") : std::string();
    return text.empty() ? fallback : text;
}

}  // namespace

// The callers pass in the answer of Default(), so the window's normal handling has run before the
// focus moves. A view whose parent is no ADlgSplitter just gets its answer back.
LResult ActivatePrintHistoryPane(win::Window& view, LResult answer) {
    if (answer == win::ma::NoActivate || answer == win::ma::NoActivateAndEat)
        return answer;
    if (auto* splitter = dynamic_cast<ADlgSplitter*>(view.Parent()))
        splitter->FocusPane(view);
    return answer;
}

std::string PreviewLineText(const std::string& line, bool utf8) {
    if (utf8) {
        std::string clean(line.size(), '\0');
        // SanitizeUtf8 returns the length it wrote, and the buffer, made as long as the input, is
        // cut to that.
        clean.resize(static_cast<std::size_t>(SanitizeUtf8(line.data(), static_cast<int>(line.size()), clean.data())));
        return clean;
    }
    // Code page 0 is the system's ANSI code page. A line that cannot be converted becomes an empty
    // line, so the lines after it keep their places.
    return Utf8FromCString(vorla::platform::CodePageToWide(0, line).value_or(std::u16string()));
}

// --- The form ------------------------------------------------------------------------------------

const std::vector<std::string>& APrintHistoryForm::ConfigKeys() {
    // The position in this list is the value of config_, so reordering it changes what
    // PrintConfig() means. Index 0 is the configuration that opens the mail options.
    static const std::vector<std::string> keys{"PRINT_CONF_NORMAL", "PRINT_CONF_VIEW", "PRINT_CONF_RAW_XML",
                                               "PRINT_CONF_BROWSE_XML", "PRINT_CONF_BROWSE_HTML"};
    return keys;
}
const std::vector<std::string>& APrintHistoryForm::SetupTypeKeys() {
    static const std::vector<std::string> keys{"MAIL_SETUP_PRINT", "MAIL_SETUP_MAIL", "MAIL_SETUP_BOTH"};
    return keys;
}

// The comma expression registers the templates before the base class receives the template number;
// a call in the constructor body would come too late for that.
APrintHistoryForm::APrintHistoryForm(std::function<std::string(const std::string&)> menuText)
    : ABaseFormView("PrintHistory", (RegisterPrintJobTemplates(), kTemplate)), menuText_(std::move(menuText)) {
    for (int id : {kConfig, kSetupType, kPrintSetup}) AddComboBox(id);
    for (int id : {kConfigLabel, kSetupTypeLabel, kPrintSetupLabel, kMailLabel}) AddStatic(id);
    AddEdit(kMail, 255);
    if (PrintManager* m = GetPrintManager())
        config_ = m->printConfig;
}

const win::MessageMap& APrintHistoryForm::ClassMessageMap() {
    namespace n = win::notify;
    static const win::MessageMap map{
        &ABaseFormView::ClassMessageMap(),
        {win::MapControl(n::ComboSelChange, kConfig, &APrintHistoryForm::OnConfigChange),
         win::MapControl(n::ComboSelChange, kSetupType, &APrintHistoryForm::OnSetupTypeChange),
         win::MapControl(n::ComboSelChange, kPrintSetup, &APrintHistoryForm::OnPrintSetupChange),
         win::MapControl(n::EditChange, kMail, &APrintHistoryForm::OnMailChange),
         win::MapMessage(win::msg::MouseActivate, &APrintHistoryForm::OnMouseActivate),
         win::MapMessage(win::msg::Destroy, &APrintHistoryForm::OnDestroyMessage)}};
    return map;
}

void APrintHistoryForm::OnInitialUpdate() {
    // Read before the base class runs its own initial update. Only the first call may go on, since
    // a second pass would add each combo box entry again.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The form's own controls font: font.ini "WindowControls".
    controlsFont_ = MakeWindowFont("WindowControls");
    for (int id : {kConfig, kConfigLabel, kSetupType, kSetupTypeLabel, kPrintSetup, kPrintSetupLabel, kMail, kMailLabel})
        if (win::Window* w = Child(id))
            w->SetFont(controlsFont_);
    // A label without an entry in the text table keeps the text it already has.
    for (auto [id, attribute] : {std::pair{kConfigLabel, "PrintConfig"}, {kPrintSetupLabel, "PrintSetup"},
                                 {kSetupTypeLabel, "SetupType"}, {kMailLabel, "MailAddress"}})
        if (win::Window* w = Child(id))
            w->SetText(FormText("Static", attribute, w->Text()));
    // Configurations: the print manager's own selected.
    auto* config = dynamic_cast<win::ComboBox*>(Child(kConfig));
    auto* setup = dynamic_cast<win::ComboBox*>(Child(kPrintSetup));
    auto* type = dynamic_cast<win::ComboBox*>(Child(kSetupType));
    if (config == nullptr || setup == nullptr || type == nullptr)
        return;
    for (const auto& key : ConfigKeys()) config->AddString(KeyText(key));
    int current = config_ >= 0 && config_ < static_cast<int>(ConfigKeys().size()) ? config_ : 0;
    // Looked up by shown text, so the position in the box need not equal the key's index. When the
    // text is not found, the first entry is selected instead.
    int at = config->FindString(-1, KeyText(ConfigKeys()[static_cast<std::size_t>(current)]));
    if (config->SetCurSel(at) < 0 && config->GetCount() > 0)
        config->SetCurSel(0);
    EnableMailOptions(config_ == 0);
    // The print set-up choice is kept between runs.
    setup->AddString(FormText("PrintSetup", "Yes", "Yes"));
    // Yes must stay at position 0 and No at 1: the selection below, OnPrintSetupChange and
    // OnDestroyMessage go by these positions, not by the texts.
    setup->AddString(FormText("PrintSetup", "No", "No"));
    std::string stored;
    // At least one character: an absent or empty profile value leaves the installation's.
    ReadCommonGuiSysSetting("PrintHistory", "PrintSetup", "Y", stored, 16, 1, 0);
    // Only a leading capital N means no. "N" and "No" give false; an empty value, "Y" or "n" gives
    // true.
    printSetup_ = stored.empty() || stored[0] != 'N';
    setup->SetCurSel(printSetup_ ? 0 : 1);
    for (const auto& key : SetupTypeKeys()) type->AddString(KeyText(key));
    type->SetCurSel(0);
    // EnableMailOptions above may just have opened the field. It stays closed until
    // SetSelectionCount reports exactly one file.
    EnableControl(kMail, false);
}

int APrintHistoryForm::ContentHeight() const {
    return ScrollRange().cy;
}

// Looks only at the flag, not at the selection, so turning it on opens the address field even with
// no file or several selected. A caller must close the field again in that case, as OnConfigChange
// does.
void APrintHistoryForm::EnableMailOptions(bool on) {
    for (int id : {kSetupType, kMail, kPrintSetup}) EnableControl(id, on);
}

void APrintHistoryForm::SetMailAddress(const std::string& address) {
    mail_ = address;
    // Setting the text can come back as an edit change. The flag makes OnMailChange ignore it;
    // otherwise an empty address set from code would switch the set-up type back to printing.
    settingAddress_ = true;
    if (win::Window* mail = Child(kMail))
        mail->SetText(address);
    settingAddress_ = false;
}

void APrintHistoryForm::SetSelectionCount(int count) {
    selected_ = count;
    EnableControl(kMail, selected_ == 1 && config_ == 0);
}

void APrintHistoryForm::OnConfigChange() {
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kConfig));
    int sel = combo != nullptr ? combo->GetCurSel() : -1;
    if (sel < 0) {
        if (PrintManager* m = GetPrintManager())
            config_ = m->printConfig;
    } else {
        // The selected text is matched back to a key to get the index. A text that matches no key
        // leaves config_ as it was.
        std::string text = combo->GetLBText(sel);
        for (std::size_t i = 0; i < ConfigKeys().size(); ++i)
            if (KeyText(ConfigKeys()[i]) == text)
                config_ = static_cast<int>(i);
    }
    // The order matters: this may open the address field, and the check after it closes the field
    // again unless exactly one file is selected.
    EnableMailOptions(config_ == 0);
    if (config_ == 0 && selected_ != 1)
        EnableControl(kMail, false);
}

void APrintHistoryForm::OnSetupTypeChange() {
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kSetupType));
    int sel = combo != nullptr ? combo->GetCurSel() : -1;
    // Reset first, so no selection or an unknown text means index 0, unlike OnConfigChange, which
    // keeps the earlier value.
    setupType_ = 0;
    if (sel < 0)
        return;
    std::string text = combo->GetLBText(sel);
    for (std::size_t i = 0; i < SetupTypeKeys().size(); ++i)
        if (KeyText(SetupTypeKeys()[i]) == text)
            setupType_ = static_cast<int>(i);
}

void APrintHistoryForm::OnPrintSetupChange() {
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kPrintSetup));
    // Anything but position 1 counts as yes, including a missing box or no selection (-1).
    printSetup_ = combo == nullptr || combo->GetCurSel() != 1;
}

void APrintHistoryForm::OnMailChange() {
    if (settingAddress_)
        return;
    mail_ = Child(kMail) != nullptr ? Child(kMail)->Text() : std::string();
    if (mail_.empty()) {
        // Clearing the address goes back to printing.
        auto* type = dynamic_cast<win::ComboBox*>(Child(kSetupType));
        if (type == nullptr)
            return;
        int at = type->FindString(-1, KeyText(SetupTypeKeys()[0]));
        type->SetCurSel(at < 0 ? 0 : at);
        // Called directly because Win32 sends no selection change when code moves a combo box's
        // selection; setupType_ would otherwise keep its old value.
        OnSetupTypeChange();
    }
}

void APrintHistoryForm::OnDestroyMessage() {
    // Without the IsInitialised check, a form destroyed before its boxes were filled would have no
    // selection and overwrite a stored "N" with "Y".
    if (auto* setup = dynamic_cast<win::ComboBox*>(Child(kPrintSetup)); setup != nullptr && IsInitialised())
        WriteCommonGuiSysSetting("PrintHistory", "PrintSetup", setup->GetCurSel() == 1 ? "N" : "Y");
    Default();
}

// --- The preview ---------------------------------------------------------------------------------

const win::MessageMap& AFilePreView::ClassMessageMap() {
    static const win::MessageMap map{&Window::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Paint, &AFilePreView::OnPaint),
                                      win::MapMessage(win::msg::MouseActivate, &AFilePreView::OnMouseActivate),
                                      win::MapMessage(win::msg::VScroll, &AFilePreView::OnVScroll),
                                      win::MapMessage(win::msg::HScroll, &AFilePreView::OnHScroll)}};
    return map;
}

bool AFilePreView::CreateView(win::Window& parent, int id, const win::Rect& rect) {
    return Create("generic", "", win::style::Child | win::style::Visible, rect, &parent, id);
}

void AFilePreView::ShowFile(const std::string& path) {
    lines_.clear();
    mail_.clear();
    utf8_ = false;
    // Every file is shown from its start.
    scrollX_ = scrollY_ = 0;
    if (path.empty()) {
        Invalidate();
        return;
    }
    PrintManager* manager = GetPrintManager();
    // Without a print manager the file is taken as UTF-8.
    utf8_ = manager == nullptr || manager->IsUtf8Section(path);
    std::vector<std::string> raw = HistoryPreviewLines(path);
    if (raw.empty())
        return;
    for (const std::string& line : raw) lines_.push_back(PreviewLineText(line, utf8_));
    if (manager != nullptr) {
        PrintJobDescriptor job;
        // Only the mail address is taken from the parsed header; without a print manager it stays
        // empty.
        manager->ParseSectionHeader(path, job);
        mail_ = job.emailAddress;
    }
    Invalidate();
}

// Measures and draws in one pass. The extent and line heights are rebuilt from nothing on each
// paint, and the scroll bars are set from them at the end.
LResult AFilePreView::OnPaint(WParam, LParam) {
    win::PaintContext paint(*this);
    win::DrawContext& dc = *paint;
    dc.FillRect(ClientRect(), win::Rgb(255, 255, 255));
    lineHeights_.clear();
    extent_ = {};
    if (!fonts_.PushState(dc))
        return 0;
    // Each character in its own font; a taller character makes this and every later
    // line as tall.
    int top = -scrollY_, height = 0, widest = 0;
    int lastWidth = 0;
    for (const std::string& line : lines_) {
        std::u16string wide = CStringFromUtf8(line);
        // Shaping comes before reordering, because the joined form of an Arabic letter depends on
        // its neighbours in logical order. The result is in visual order, so the loop below can
        // simply draw from left to right.
        ShapeArabicText(wide);
        std::u16string visual;
        std::vector<int> map, levels;
        LogicalToVisualText(wide, false, visual, map, levels);
        int x = 2 - scrollX_;
        for (char16_t ch : visual) {
            fonts_.SelectFont(dc, "ShortPreview", {}, static_cast<int>(ch), 0);
            std::u16string one(1, ch);
            win::Size size = GetTextExtentShaped(dc, one);
            height = std::max(height, size.cy);
            lastWidth = size.cx;
            ExtTextOutShaped(dc, x, top, win::Rect{x, top, x + size.cx, top + height}, one);
            x += size.cx;
        }
        // x started 2 pixels in and shifted left by the scroll position, which is added back here.
        // With scrollX_ 30 and 100 pixels of text, x ends at 72 and the width is 102.
        widest = std::max(widest, x + scrollX_);
        lineHeights_.push_back(height);
        top += height;
    }
    // The same correction for the height: three lines of 16 with scrollY_ 20 start at -20 and end
    // at 28, giving 48.
    extent_ = {widest, top + scrollY_};
    // With nothing measured, the earlier steps stay, at first 16 and 32, so a line step does not
    // become 0.
    if (height > 0)
        lineStepY_ = height;
    if (lastWidth > 0)
        lineStepX_ = 4 * lastWidth;
    fonts_.RestoreDC(dc);
    UpdateScrollBars();
    return 0;
}

void AFilePreView::UpdateScrollBars() {
    const win::Rect client = ClientRect();
    const int maxX = std::max(0, extent_.cx - client.Width());
    const int maxY = std::max(0, extent_.cy - client.Height());
    // Pulls the position back when the text has become smaller or the pane larger. An extent of 48
    // in a pane of 30 allows at most 18, so 20 becomes 18; text that fits goes back to 0.
    scrollX_ = std::min(scrollX_, maxX);
    scrollY_ = std::min(scrollY_, maxY);
    win::SetWindowScrollRange(*this, false, 0, maxX);
    win::SetWindowScrollPos(*this, false, scrollX_);
    win::SetWindowScrollRange(*this, true, 0, maxY);
    win::SetWindowScrollPos(*this, true, scrollY_);
}

void AFilePreView::Scroll(bool vertical, unsigned code, int thumb) {
    const win::Rect client = ClientRect();
    // A reference, so the assignment near the end changes the member itself.
    int& pos = vertical ? scrollY_ : scrollX_;
    const int max = std::max(0, vertical ? extent_.cy - client.Height() : extent_.cx - client.Width());
    const int line = vertical ? lineStepY_ : lineStepX_;
    const int page = std::max(1, vertical ? client.Height() : client.Width());
    int target = pos;
    switch (code) {
        case win::sb::LineUp: target = pos - line; break;
        case win::sb::LineDown: target = pos + line; break;
        case win::sb::PageUp: target = pos - page; break;
        case win::sb::PageDown: target = pos + page; break;
        case win::sb::ThumbTrack: target = thumb; break;
        case win::sb::Top: target = 0; break;
        case win::sb::Bottom: target = max; break;
        // Other codes move nothing; a dragged thumb has already been followed through ThumbTrack.
        default: return;
    }
    // std::clamp needs a lower bound no greater than the upper one, which is why max is held at 0
    // or more. A line up from 10 with a step of 16 gives -6 and ends at 0.
    target = std::clamp(target, 0, max);
    if (target == pos)
        return;
    pos = target;
    win::SetWindowScrollPos(*this, vertical, pos);
    Invalidate();
}

LResult AFilePreView::OnVScroll(WParam wParam, LParam) {
    // The low word is the scroll code and the high word the thumb position, which Scroll uses for
    // ThumbTrack alone.
    Scroll(true, win::LowWord(wParam), static_cast<int>(win::HighWord(wParam)));
    return 0;
}

LResult AFilePreView::OnHScroll(WParam wParam, LParam) {
    Scroll(false, win::LowWord(wParam), static_cast<int>(win::HighWord(wParam)));
    return 0;
}

LResult AFilePreView::OnMouseActivate(WParam, LParam) {
    return ActivatePrintHistoryPane(*this, Default());
}
LResult APrintHistoryForm::OnMouseActivate(WParam, LParam) {
    return ActivatePrintHistoryPane(*this, Default());
}
LResult AFileListView::OnMouseActivate(WParam, LParam) {
    return ActivatePrintHistoryPane(*this, Default());
}
LResult AFoldersTree::OnMouseActivate(WParam, LParam) {
    return ActivatePrintHistoryPane(*this, Default());
}

// --- The list and the tree -----------------------------------------------------------------------

const win::MessageMap& AFileListView::ClassMessageMap() {
    static const win::MessageMap map{
        &ReportList::ClassMessageMap(),
        {win::MapMessage(win::msg::MouseActivate, &AFileListView::OnMouseActivate),
         win::MapMessage(win::msg::Size, &AFileListView::OnSizeMessage)}};
    return map;
}

void AFileListView::FitColumns() {
    // Does nothing until both columns exist, as a size message can arrive before they are added.
    if (GetColumnCount() != 2)
        return;
    // Whole-number division rounds down, so the columns together never exceed the client width:
    // 100 pixels give 66 and 33.
    int third = ClientRect().right / 3;
    SetColumnWidth(0, 2 * third);
    SetColumnWidth(1, third);
}

LResult AFileListView::OnSizeMessage(WParam, LParam) {
    // The list handles its new size first, then the columns are fitted to it.
    LResult r = Default();
    FitColumns();
    return r;
}

const win::MessageMap& AFoldersTree::ClassMessageMap() {
    static const win::MessageMap map{
        &TreeView::ClassMessageMap(),
        {win::MapMessage(win::msg::MouseActivate, &AFoldersTree::OnMouseActivate)}};
    return map;
}

bool AFoldersTree::CreateView(win::Window& parent, int id, const win::Rect& rect) {
    namespace st = win::style;
    if (!Create("tree", "",
                st::Child | st::Visible | st::TabStop | st::TreeHasButtons | st::TreeHasLines | st::TreeLinesAtRoot |
                    st::TreeShowSelAlways,
                rect, &parent, id))
        return false;
    // Without its folder images the tree cannot show the folders.
    return SetImageList({kClosedFolderImage, kOpenFolderImage});
}

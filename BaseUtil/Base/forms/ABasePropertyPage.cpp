/*
 * Runs a tabbed sheet whose pages are child dialogs, each with its own controls, resizer and
 * accelerators. Pages are handed to the sheet before it is shown; its initialisation then inserts
 * the tabs, sizes everything to the largest page template and activates one page. A page's window
 * is created the first time the page is activated, and from then on it is only shown and hidden.
 * When the sheet is resized, it passes its growth on to the page windows, and each page's own size
 * handler then repositions the controls inside it.
 */
#include "forms/ABasePropertyPage.h"

#include <algorithm>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/WindowPlacement.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Styles.h"
#include "commands/AccelTable.h"
#include "commands/HelpTopics.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::Window;
using vorla::win::WParam;
namespace msg = vorla::win::msg;
namespace style = vorla::win::style;

// --- ABasePropertyPage --------------------------------------------------------------------

ABasePropertyPage::ABasePropertyPage() : Dialog(0, nullptr) {}

ABasePropertyPage::ABasePropertyPage(CResizablePropertySheet* sheet, std::string_view name, int templateId)
    : Dialog(templateId, sheet),
      sheet_(sheet),
      font_(std::make_unique<vorla::win::Font>(MakeWindowFont())),
      accelerators_(std::make_unique<AccelTable>()) {
    controls_.SetOwnerName(name);
}

ABasePropertyPage::~ABasePropertyPage() {
    accelerators_.reset();
    font_.reset();
    controls_.Clear();
}

const vorla::win::MessageMap& ABasePropertyPage::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &Dialog::ClassMessageMap(),
        {
            vorla::win::MapMessage(msg::Size, &ABasePropertyPage::OnSize),
            vorla::win::MapCommand(vorla::win::cmd::Help, &ABasePropertyPage::OnHelpCommand),
        }};
    return map;
}

Window* ABasePropertyPage::GetControl(int id, int expectedKind) { return controls_.Get(id, expectedKind, this); }

int ABasePropertyPage::AddControl(int id, std::unique_ptr<Window> control, int kind) {
    return controls_.Add(id, std::move(control), kind, this);
}

// The leading :: picks the free function; without it, lookup would stop at this member, which
// takes no argument.
void ABasePropertyPage::ShowHelpTopic() { ::ShowHelpTopic(Name()); }

bool ABasePropertyPage::OnInitDialog() {
    // Cleared first, so that each early return below leaves the page marked as not initialised.
    initSucceeded_ = false;
    if (sheet_ == nullptr) {
        return false;
    }
    RegisterTemplateShades(*this, *this);
    Dialog::OnInitDialog();
    controls_.BindToChildren(*this);
    controls_.ApplyFontsAndTexts(*this, *font_, ControlTable::TextRules::Dialog);
    // Entries present at this point were registered before initialisation, so they can be compared
    // with the control table. A mismatch is shown in a message box and fails the page; an empty
    // resizer skips the check.
    if (resizer_.EntryCount() > 0) {
        std::string text = ResizerMismatchText(Name(), controls_, resizer_);
        if (!text.empty()) {
            vorla::win::MessageBox(this, text, "", vorla::win::mb::Ok);
            return false;
        }
    }
    // The size the page has now, before the sheet stretches it, becomes the reference for later
    // repositioning.
    Rect client = ClientRect();
    resizer_.referenceWidth = client.Width();
    resizer_.referenceHeight = client.Height();
    // The page is never made smaller than it was laid out for.
    if (controls_.Count() > 0 && controls_.EntryAt(0).control && controls_.EntryAt(0).control->IsWindow()) {
        vorla::win::SetMinimumTrackSize(*this, {resizer_.referenceWidth, resizer_.referenceHeight});
    }
    const LanguageList* languages = GetLanguageList();
    // Right to left, the controls are mirrored and a failure there fails the page. Otherwise the
    // controls are recorded where the template put them, passing over table entries without a
    // control.
    if (languages != nullptr && languages->GetCurrentDirection() == 'R') {
        if (!Mirror()) {
            return false;
        }
    } else {
        for (int i = 0; i < controls_.Count(); ++i) {
            if (Window* c = controls_.EntryAt(i).control.get()) {
                resizer_.RecordControl(*c);
            }
        }
    }
    initSucceeded_ = true;
    return true;
}

bool ABasePropertyPage::Mirror() {
    return MirrorControls(*this, controls_, resizer_, ClientRect().right, false);
}

LResult ABasePropertyPage::OnSize(WParam, LParam) {
    LResult r = Default();
    resizer_.Reposition(*this);
    return r;
}

bool ABasePropertyPage::PreTranslateMessage(vorla::win::Message& message) {
    // The page's own keys are tried first, then the program's table against the main window, and
    // only then the dialog's handling. A key found in both tables therefore acts on the page.
    if (TranslateAccelerators(accelerators_.get(), *this, message)) {
        return true;
    }
    Window* main = vorla::win::MainWindow();
    if (main != nullptr && TranslateAccelerators(GetAccelTable(), *main, message)) {
        return true;
    }
    return Dialog::PreTranslateMessage(message);
}

// --- CResizablePropertySheet ---------------------------------------------------------------

namespace {
// These are pixels, not dialog units: LayOut adds them to page sizes it has already converted.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// The sheet's buttons from right to left, and the anchors the sheet gives its controls.
constexpr int kButtonsRightToLeft[] = {vorla::win::cmd::Help, kSheetApply, vorla::win::cmd::Cancel,
                                       vorla::win::cmd::Ok};
constexpr int kFollowCorner[] = {kSheetApply, 12323, 12324, 12325, vorla::win::cmd::Ok, vorla::win::cmd::Help,
                                 vorla::win::cmd::Cancel};
}  // namespace

// The comma expression registers the framework's templates before the Dialog base receives the
// template id. The first page's index is stored unchecked; OnInitDialog tests its range.
CResizablePropertySheet::CResizablePropertySheet(std::string_view caption, Window* parent, int firstPage)
    : Dialog((RegisterFrameworkTemplates(), kPropertySheetTemplate), parent),
      caption_(caption),
      firstPage_(firstPage),
      font_(std::make_unique<vorla::win::Font>(MakeWindowFont())) {}

CResizablePropertySheet::~CResizablePropertySheet() = default;

const vorla::win::MessageMap& CResizablePropertySheet::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &Dialog::ClassMessageMap(),
        {
            vorla::win::MapMessage(msg::Size, &CResizablePropertySheet::OnSize),
            vorla::win::MapNotify(vorla::win::notify::TabSelChange, kSheetTabControl,
                                  &CResizablePropertySheet::OnTabChange),
            vorla::win::MapCommand(kSheetApply, &CResizablePropertySheet::OnApply),
        }};
    return map;
}

// Stores the bare pointer without taking ownership, so the page has to outlive its use by the
// sheet. Null is ignored. OnInitDialog inserts the tabs, so pages have to be added before it runs.
void CResizablePropertySheet::AddPage(ABasePropertyPage* page) {
    if (page != nullptr) {
        pages_.push_back(page);
    }
}

ABasePropertyPage* CResizablePropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

Rect CResizablePropertySheet::CurrentPageRect() const {
    Rect r = initialPage_;
    if (initialClient_.IsEmpty()) {
        return r;  // still being laid out
    }
    Rect client = ClientRect();
    // The page's top left corner stays fixed and the sheet's growth goes to its right and bottom
    // edges. If the client was 400 wide at the start and is 450 now, the page's right edge moves
    // by 50.
    r.right += client.right - initialClient_.right;
    r.bottom += client.bottom - initialClient_.bottom;
    return r;
}

bool CResizablePropertySheet::CreatePageWindow(ABasePropertyPage& page) {
    if (page.IsWindow()) {
        return true;
    }
    Rect r = initialPage_.IsEmpty() ? Rect{kMargin + 2, kMargin + 30, 0, 0} : CurrentPageRect();
    if (!page.CreateAsChild(*this, {r.left, r.top})) {
        return false;
    }
    // Creation only got a corner, so the size is set here. A page first opened after the sheet has
    // been enlarged thus starts at the enlarged size.
    if (!initialPage_.IsEmpty()) {
        page.Move(CurrentPageRect(), true);
    }
    return true;
}

bool CResizablePropertySheet::SetActivePage(int index) {
    ABasePropertyPage* page = GetPage(index);
    // The new page's window must exist before the old one is hidden: if creation fails, the old
    // page stays visible and active.
    if (page == nullptr || !CreatePageWindow(*page)) {
        return false;
    }
    if (ABasePropertyPage* old = GetActivePage(); old != nullptr && old != page && old->IsWindow()) {
        old->Show(false);
    }
    // Set before OnSetActive, so a page that asks the sheet for the active index there gets its
    // own.
    active_ = index;
    page->Show(true);
    if (auto* tabs = dynamic_cast<vorla::win::TabStrip*>(Item(kSheetTabControl))) {
        tabs->SetCurSel(index);
    }
    page->OnSetActive();
    return true;
}

void CResizablePropertySheet::OnTabChange(vorla::win::NotifyHeader&, LResult& result) {
    result = 0;
    if (auto* tabs = dynamic_cast<vorla::win::TabStrip*>(Item(kSheetTabControl))) {
        SetActivePage(tabs->GetCurSel());
    }
}

// The index is not checked here, so it must belong to an existing page. Without a text table the
// page's name serves as the title.
std::string CResizablePropertySheet::PageTitle(int index) const {
    const std::string& name = pages_[static_cast<size_t>(index)]->Name();
    vorla::TextTable* table = vorla::GetTextTable();
    return table != nullptr ? table->GetDialogText(name, "Title", "") : name;
}

void CResizablePropertySheet::LayOut() {
    auto* tabs = dynamic_cast<vorla::win::TabStrip*>(Item(kSheetTabControl));
    // The pages' largest size decides the sheet's.
    int pageWidth = 0;
    int pageHeight = 0;
    for (ABasePropertyPage* p : pages_) {
        if (const vorla::win::DialogTemplate* t = p->GetTemplate()) {
            Rect px = vorla::win::DialogUnitsToPixels({0, 0, t->units.Width(), t->units.Height()});
            pageWidth = std::max(pageWidth, px.Width());
            pageHeight = std::max(pageHeight, px.Height());
        }
    }
    if (fitTabTitles_ && tabs != nullptr) {
        // As wide as the tabs' whole titles, within the work area.
        const int room = vorla::win::WorkAreaRect().Width() - 2 * kMargin - 4 - 16;
        // Titles can only widen the page. With templates 300 wide and tabs needing 520, the page
        // becomes 516 if the work area has room, and the 4 added to the tab rectangle below brings
        // it back to 520.
        pageWidth = std::max(pageWidth, std::min(tabs->TabsWidth(false) - 4, room));
    }
    int header = tabs != nullptr ? std::max(tabs->DisplayRect().top, 24) : 0;
    Rect tabRect{kMargin, kMargin, kMargin + pageWidth + 4, kMargin + header + pageHeight + 4};
    if (tabs != nullptr) {
        tabs->Move(tabRect, true);
    }
    // For a 300 by 200 page under a 24 high header, the tab rectangle is 7, 7, 311, 235 and the
    // page 9, 33, 309, 233. The buttons then start at 242.
    initialPage_ = Rect{tabRect.left + 2, tabRect.top + header + 2, tabRect.left + 2 + pageWidth,
                        tabRect.top + header + 2 + pageHeight};
    int buttonTop = tabRect.bottom + kMargin;
    int x = tabRect.right;
    for (int id : kButtonsRightToLeft) {
        Window* b = Item(id);
        // A skipped button leaves no gap, because x moves only after a button is placed. With Help
        // hidden, Apply takes the rightmost place.
        if (b == nullptr || (id == vorla::win::cmd::Help && !b->IsVisible())) {
            continue;
        }
        b->Move(Rect{x - kButtonWidth, buttonTop, x, buttonTop + kButtonHeight}, true);
        x -= kButtonWidth + kButtonGap;
    }
    Rect r = WindowRect();
    Move(Rect{r.left, r.top, r.left + tabRect.right + kMargin, r.top + buttonTop + kButtonHeight + kMargin}, true);
}

bool CResizablePropertySheet::OnInitDialog() {
    Dialog::OnInitDialog();
    SetText(caption_);
    SetFont(*font_, false);
    if (pages_.empty()) {
        return false;
    }
    auto* tabs = dynamic_cast<vorla::win::TabStrip*>(Item(kSheetTabControl));
    if (const LanguageList* languages = GetLanguageList();
        tabs != nullptr && languages != nullptr && languages->GetCurrentDirection() == 'R') {
        // Done before the tabs are inserted below.
        SetTabsReadingOrder(*tabs, true);
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        if (tabs != nullptr) {
            tabs->InsertItem(i, PageTitle(i));
        }
    }
    // Has to precede SetActivePage, which places the new page window in the rectangle computed
    // here.
    LayOut();
    // An index out of range falls back to the first page: with three pages, 3 or -1 opens page 0.
    int first = firstPage_ >= 0 && firstPage_ < GetPageCount() ? firstPage_ : 0;
    if (!SetActivePage(first)) {
        return false;
    }
    // Stays empty until the first page stands. Meanwhile CurrentPageRect returns the laid out
    // rectangle unchanged and OnSize moves nothing, so the moves made by LayOut are not taken for
    // growth.
    initialClient_ = ClientRect();
    if (ABasePropertyPage* page = GetActivePage()) {
        initialPage_ = page->WindowRect();
    }
    for (int id : kFollowCorner) {
        if (Window* w = Item(id)) {
            resizer_.AddControl(w, 10, id);
        }
    }
    if (Window* w = Item(kSheetTabControl)) {
        resizer_.AddControl(w, 15, kSheetTabControl);
    }
    for (int id : {12326, 12327}) {
        if (Window* w = Item(id)) {
            resizer_.AddControl(w, 11, id);
        }
    }
    ModifyStyle(0, style::ThickFrame);
    vorla::win::SetMinimumTrackSize(*this, {initialClient_.Width(), initialClient_.Height()});
    CenterOnScreen();
    return true;
}

LResult CResizablePropertySheet::OnSize(WParam, LParam) {
    ModifyStyle(0, style::ThickFrame);
    LResult r = Default();
    if (Item(kSheetTabControl) != nullptr && !initialClient_.IsEmpty()) {
        Rect pageRect = CurrentPageRect();
        // Hidden pages are moved too, so switching tabs needs no new layout. Pages without a
        // window yet get their size in CreatePageWindow.
        for (ABasePropertyPage* p : pages_) {
            if (p->IsWindow()) {
                p->Move(pageRect, true);
            }
        }
        resizer_.Reposition(*this);
    }
    return r;
}

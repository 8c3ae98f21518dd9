/*
 * Defines the navigation trees of the desks and the tab control that switches between them. A
 * selected tree item leads through the main frame to the page set of its desk, and the patron,
 * item and administration trees fetch their titles from the server through one shared request
 * object. On a tab change the control first settles which patron is current, then fills the input
 * bars from the circulation context, and last selects a tree item and posts the refocusing of the
 * bars. That order matters, because the bars show what the context holds at that moment.
 */
#include "pelvo/desk/DeskTrees.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/ItemServices.h"
#include "shell/NavigateTree.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {


// A title call between the wait calls; its failure is shown on the tree.
template <class F>
bool TitleCall(DeskTree& tree, F&& call) {
    requests::RequestResult result;
    BeginServerWait();
    call(result);
    // The wait is closed before the status is tested, so the error appears after it. On false the
    // callers return before touching their titles.
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(&tree, result, true);
        return false;
    }
    return true;
}

}  // namespace

// PelvoAdminTree::AddIdPairs and PelvoMainTabCtrl::OnTabShown both read the letter here, so they
// agree on it. The fallback "B" matches none of the letters they test: it gives item 3 as the job
// default and item 0 as the item selected on the tab.
std::string ReadDefaultTree() {
    std::string value;
    ReadProgramSetting("PelvoAdminTree", "DefaultTree", "B", value, 8, 1, 0);
    return value;
}

// --- The five trees --------------------------------------------------------------------------

LoanTree::LoanTree()
    : DeskTree("LoanTree",
               {{0, -1, "Root", 0}, {1, 0, "Session", 0}, {2, 0, "History", 0}, {3, 0, "Dates", 0}, {4, 0, "Hours", 0}},
               5, false) {}

void LoanTree::OnItemSelected(win::TreeItem item, int id) {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    // No item or no frame means there is no page to show. The root, id 0, passes this test but has
    // no case below, so selecting it only repaints.
    if (item == 0 || frame == nullptr)
        return;
    LoanTreePages& pages = frame->LoanPages();
    switch (id) {
    case 1: pages.ShowSession(); break;
    case 2: pages.ShowHistory(); break;
    case 3: pages.ShowDates(); break;
    case 4: pages.ShowHours(); break;
    default: break;
    }
    Invalidate();
}

ReturnTree::ReturnTree()
    : DeskTree("ReturnTree", {{0, -1, "Root", 0}, {1, 0, "Session", 0}, {2, 0, "History", 0}}, 3, false) {}

std::string ReturnTree::RootText(const DeskTreeItem& item) const {
    // LoadItemText cannot be called on a const object, hence the cast.
    auto* self = const_cast<ReturnTree*>(this);
    const DeskSettings* settings = GetDeskSettings();
    // While a date override is set, the root shows its own caption followed by a blank and the
    // override text. The other items, and the root once the text is empty, keep their plain
    // captions.
    if (item.id == 0 && settings != nullptr && !settings->dateOverrideText.empty())
        return self->LoadItemText(0, Name(), "RootDate") + " " + settings->dateOverrideText;
    return self->LoadItemText(item.id, Name(), item.key);
}

void ReturnTree::OnItemSelected(win::TreeItem item, int id) {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (item == 0 || frame == nullptr)
        return;
    // The session page is asked for with activation, the history page without; the root shows
    // nothing.
    if (id == 1)
        frame->ReturnPages().ShowSessionPage(1, true);
    else if (id == 2)
        frame->ReturnPages().ShowHistoryPage(2);
    Invalidate();
}

// The first number of a row is the id that OnItemSelected passes to ShowPage; it is not the row's
// position, as Loan with id 2 stands before Cash with id 1. Id 6 is unused, so there are 18 rows,
// and the 19 is one above the highest id, 18. The other trees keep the same relation, for example
// 14 for ids 0 to 13.
UserTree::UserTree()
    : DeskTree("UserTree",
               {{0, -1, "UserActivity", 1},   {2, 0, "Loan", 3},           {1, 0, "Cash", 2},
                {3, 0, "Hold", 4},            {4, 0, "Photo", 7},          {5, 0, "NORREL", 8},
                {7, 0, "Proxy", 9},           {8, 0, "ReadRoom", 0},       {9, 0, "RoutList", 0},
                {18, 0, "PelvoSummary", 0},   {16, 0, "PelvoLog", 10},     {15, 0, "BookingList", 6},
                {17, 0, "TitleReqList", 5},   {10, -1, "UserRegistration", 0}, {11, 10, "GlobalInfo", 0},
                {12, 10, "LocalInfo", 0},     {13, 10, "Address", 0},      {14, 10, "AdditionalIDs", 0}},
               19, true) {}

bool UserTree::FetchTitles(std::vector<std::string>& titles) {
    const CirculationContext* context = GetCirculationContext();
    // Without a current patron there is nothing to ask for; that counts as success and leaves the
    // titles as they are.
    if (context == nullptr || !context->HasCurrentPatron())
        return true;
    if (!TitleCall(*this, [&](requests::RequestResult& r) {
            C0460Request::Instance().Bor(r, context->libraryCode, context->patronId);
        }))
        return false;
    // The record belongs to the request object that the item and administration trees use too, so
    // the titles are copied out at once.
    const auto& record = C0460Request::Instance().GetRecord();
    titles.assign(record.patronTitles.begin(), record.patronTitles.end());
    return true;
}

void UserTree::OnItemSelected(win::TreeItem item, int id) {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (item == 0 || frame == nullptr)
        return;
    // ShowPage answers false for an id without a page; that is not treated as an error here.
    frame->UserPages().ShowPage(id);
    Invalidate();
}

ItemTree::ItemTree()
    : DeskTree("ItemTree",
               {{0, -1, "ItemsList", 1},   {9, 0, "AllHistory", 0},   {1, -1, "Item", 3},
                {2, 1, "Hold", 4},         {3, 1, "Photo", 5},        {8, 1, "Loan", 6},
                {4, 1, "History", 7},      {5, 1, "PelvoLog", 8},     {6, 1, "PelvoSummary", 9},
                {11, 1, "Booking", 10},    {12, 1, "MaintenanceRecord", 11}, {7, -1, "BibInfo", 2},
                {10, -1, "DocTriggerList", 0}, {13, -1, "MaintenanceProfile", 0}},
               14, true) {}

bool ItemTree::FetchTitles(std::vector<std::string>& titles) {
    const CirculationContext* context = GetCirculationContext();
    // As for patrons, no current item is a success without titles, and no request is sent.
    if (context == nullptr || !context->HasCurrentItem())
        return true;
    if (!TitleCall(*this, [&](requests::RequestResult& r) {
            C0460Request::Instance().Item(r, context->libraryCode, context->documentNumber, context->itemSequence,
                                          context->holdFilterNonActive);
        }))
        return false;
    const auto& record = C0460Request::Instance().GetRecord();
    titles.assign(record.itemTitles.begin(), record.itemTitles.end());
    return true;
}

void ItemTree::OnItemSelected(win::TreeItem item, int id) {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (item == 0 || frame == nullptr)
        return;
    frame->ItemPages().ShowPage(id);
    Invalidate();
}

// Ids 3, 4, 5, 6 and 10 are the children of the job heading, id 2. DefaultJobItem returns these
// ids as plain numbers, so renumbering a row means changing it as well, and also OnTabShown, which
// selects 2 and 7.
PelvoAdminTree::PelvoAdminTree()
    : DeskTree("PelvoAdminTree",
               {{0, -1, "Root", 0},           {1, 0, "Booking", 0},       {2, -1, "JobMgrRoot", 0},
                {3, 2, "JobMgrFileList", 0},  {4, 2, "BatchLog", 0},      {5, 2, "BatchQueue", 0},
                {6, 2, "PrintDeamon", 0},     {10, 2, "FTP", 0},          {7, -1, "CourseReadingList", 0},
                {8, -1, "CourseInfo", 1},     {9, 8, "CourseDocList", 2}},
               11, true) {
    // The batch log takes the keyboard from the tree as it opens; the tree takes it back.
    SetRefocusItem(4);
}

// The comparison is exact, so a lower-case letter or an unknown value gives the file list, item 3.
// "J" has no test of its own and gets 3 the same way.
int PelvoAdminTree::DefaultJobItem(const std::string& value) {
    if (value == "A")
        return 4;
    if (value == "D")
        return 6;
    if (value == "F")
        return 10;
    if (value == "Q")
        return 5;
    return 3;
}

// Pairs the first heading with the booking item and the job heading with the configured one: with
// "Q" the second pair is 2 and 5. The setting is read when this runs, so the pairs do not follow a
// later change.
void PelvoAdminTree::AddIdPairs() {
    defaultItem_ = DefaultJobItem(ReadDefaultTree());
    AppendIdPair(0, 1);
    AppendIdPair(2, defaultItem_);
}

bool PelvoAdminTree::FetchTitles(std::vector<std::string>& titles) {
    const CirculationContext* context = GetCirculationContext();
    // The course rows need a course in the context; without one the fetch succeeds and leaves the
    // titles alone.
    if (context == nullptr || !context->HasCourse())
        return true;
    if (!TitleCall(*this, [&](requests::RequestResult& r) {
            C0460Request::Instance().Course(r, context->libraryCode, context->courseKey, context->courseNumber);
        }))
        return false;
    const auto& record = C0460Request::Instance().GetRecord();
    titles.assign(record.administrationTitles.begin(), record.administrationTitles.end());
    return true;
}

void PelvoAdminTree::OnItemSelected(win::TreeItem item, int id) {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (item == 0 || frame == nullptr)
        return;
    frame->AdminPages().ShowPage(id);
    Invalidate();
}

// --- PelvoMainTabCtrl ------------------------------------------------------------------------

PelvoMainTabCtrl::PelvoMainTabCtrl() = default;

void PelvoMainTabCtrl::OnTabShown() {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    CirculationContext* context = GetCirculationContext();
    if (frame == nullptr || context == nullptr)
        return;
    // The typed values, not the current patron or item, decide what follows: they fill the bars
    // and tell whether the tree takes the focus.
    const bool typedPatron = !context->typedPatronId.empty();
    const bool typedItem = !context->typedBarcode.empty();
    ABaseSwitchTree* tree = frame->Tree(CurrentTab());
    switch (CurrentTab()) {
    case 0:
        frame->SetInputBars(true, true, typedPatron ? 1 : 0, context->typedPatronId, context->patronDisplay, "", "");
        break;
    case 1:
        frame->SetInputBars(false, true, 1, "", "", "", "");
        break;
    case 2:
        frame->ActivateTreePanes();
        // The tabs that move the focus to a tree pass 99 here; with nothing typed the patron tab
        // passes 0 and leaves the tree without focus.
        frame->SetInputBars(true, false, typedPatron ? 99 : 0, context->typedPatronId, context->patronDisplay, "", "");
        if (!typedPatron || tree == nullptr)
            break;
        // The root is selected only when nothing is, so a tab shown again keeps the item the user
        // had open.
        if (tree->GetSelectedItem() == 0)
            tree->SelectItemById(0);
        tree->SetFocus();
        break;
    case 3:
        frame->ActivateTreePanes();
        frame->SetInputBars(false, true, typedItem ? 99 : 1, "", "", context->typedBarcode, context->itemDescription);
        if (!typedItem || tree == nullptr)
            break;
        if (tree->GetSelectedItem() == 0)
            tree->SelectItemById(0);
        tree->SetFocus();
        break;
    case 4: {
        frame->SetInputBars(false, false, 99, "", "", "", "");
        frame->ActivateTreePanes();
        if (tree == nullptr)
            break;
        // The letter matters only while nothing is selected. "A", "D", "F", "J" and "Q" select the
        // job heading, which AddIdPairs has paired with the matching child; "C" selects the course
        // reading list, and any other value the root.
        if (tree->GetSelectedItem() == 0) {
            const std::string value = ReadDefaultTree();
            int id = 0;
            if (value == "A" || value == "D" || value == "F" || value == "J" || value == "Q")
                id = 2;
            else if (value == "C")
                id = 7;
            tree->SelectItemById(id);
        }
        tree->SetFocus();
        break;
    }
    case 5:
        frame->SetInputBars(false, false, 99, "", "", "", "");
        // This tab has no case for a missing tree, since the frame itself moves the focus.
        frame->FocusNavigationTree();
        break;
    default:
        break;
    }
}

// A patron looked up on the patron tab is not the one the loan desk serves: coming back
// to the loan tab, the desk takes its own patron up again, so that its session goes on
// instead of ending for someone who is not at the desk.
void PelvoMainTabCtrl::KeepLoanDeskPatron(PelvoMainFrame& frame) {
    CirculationContext* context = GetCirculationContext();
    auto* panel = frame.LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    // Nothing to restore when the panel does not exist, shows no patron, or already shows the
    // current one.
    if (context == nullptr || panel == nullptr || panel->ShownPatronId().empty() ||
        panel->ShownPatronId() == context->patronId)
        return;
    // Both ids are copied before LoadPatron, which changes the patron in the context they are
    // compared with and read from.
    const std::string served = panel->ShownPatronId();
    const std::string looked = context->typedPatronId;
    // If the desk's patron cannot be loaded, the context is left without a patron, so the loan
    // desk does not go on with the one looked up.
    if (context->LoadPatron(&frame, context->libraryCode, served, true) != 0) {
        context->ClearPatron();
        return;
    }
    // With P1 at the desk and P2 looked up, P2 is remembered for the patron tab and P1 as the
    // desk's. The second id is taken from the context after loading, because KeepPatronTabPatron
    // compares it with that field.
    patronTabPatron_ = looked;
    deskPatron_ = context->patronId;
}

// ...and the patron tab, chosen again, takes up the patron it showed, unless the current
// patron has changed since the loan desk took its own up (a patron entered, a turn ended).
void PelvoMainTabCtrl::KeepPatronTabPatron(PelvoMainFrame& frame) {
    CirculationContext* context = GetCirculationContext();
    const std::string looked = patronTabPatron_;
    const std::string desk = deskPatron_;
    // The pair is used up by this visit whatever the outcome, so an old lookup cannot return on a
    // later one.
    patronTabPatron_.clear();
    deskPatron_.clear();
    // With P1 remembered for the desk, P2 is loaded again only while P1 is still current; if P3
    // has been entered meanwhile, P3 stays.
    if (context == nullptr || looked.empty() || desk.empty() || context->patronId != desk)
        return;
    if (context->LoadPatron(&frame, context->libraryCode, looked, false) != 0)
        context->ClearPatron();
}

void PelvoMainTabCtrl::OnTabChangedAfter() {
    PelvoMainFrame* frame = GetPelvoMainFrame();
    const CirculationContext* context = GetCirculationContext();
    const int tab = CurrentTab();
    if (frame == nullptr || context == nullptr || !context->HasLibrary() || tab < 0)
        return;
    // The search tree is not among those that Tree() is asked for, so its tab takes it from its
    // own accessor.
    ABaseSwitchTree* tree = tab == PelvoMainFrame::kSearchTab ? static_cast<ABaseSwitchTree*>(frame->GetSearchTree())
                                                                : static_cast<ABaseSwitchTree*>(frame->Tree(tab));
    if (tree == nullptr || !tree->IsWindow())
        return;
    // Has to run before OnTabShown, which copies the patron's id and display text from the context
    // into the bars.
    if (tab == PelvoMainFrame::kLoanTab)
        KeepLoanDeskPatron(*frame);
    else if (tab == PelvoMainFrame::kUserTab)
        KeepPatronTabPatron(*frame);
    OnTabShown();
    const bool desk = tab == PelvoMainFrame::kLoanTab || tab == PelvoMainFrame::kReturnTab;
    // A loan or return tree with no selection starts at its session, item 1. In the other cases -1
    // is passed, which is no id of the tables.
    tree->SelectItemById(desk && tree->GetSelectedItem() == 0 ? 1 : -1);
    tree->Invalidate();
    // Posted, not called, so that it is handled after this tab change has run to its end; the tab
    // number goes along with it.
    frame->Post(PelvoMainFrame::kRefocusBars, static_cast<win::WParam>(tab), 0);
}

void PelvoMainTabCtrl::ReselectTreeItem() {
    const int tab = CurrentTab();
    PelvoMainFrame* frame = GetPelvoMainFrame();
    ABaseSwitchTree* tree = frame != nullptr ? frame->Tree(tab) : nullptr;
    // The frame is tested again because the tree may be null for want of a frame, and this branch
    // uses it directly.
    if (tab == PelvoMainFrame::kSearchTab && frame != nullptr)
        tree = frame->GetSearchTree();
    if (tab < 0 || tree == nullptr || !tree->IsWindow())
        return;
    const CirculationContext* context = GetCirculationContext();
    // The two desks go back to their session item whatever was selected before.
    if (tab == 0 || tab == 1) {
        tree->SelectItemById(1);
    } else if (tab == 3 && context != nullptr && context->typedBarcode != lastBarcode_) {
        // A barcode that differs from the remembered one leads to the items list, id 0. Selecting
        // again with the same barcode takes the last branch, so the user is not sent back to the
        // list each time.
        lastBarcode_ = context->typedBarcode;
        tree->SelectItemById(0);
    } else {
        tree->SelectItemById(-1);
    }
    tree->Invalidate();
}

}  // namespace vorla::pelvo

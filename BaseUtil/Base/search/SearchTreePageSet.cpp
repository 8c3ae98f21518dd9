// The search tree's page set.
#include "search/SearchTreePageSet.h"

#include <array>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "requests/FindServices.h"
#include "search/CorrectHeadingDlg.h"
#include "search/SearchBrief.h"
#include "search/SearchBrowse.h"
#include "search/SearchFind.h"
#include "search/SearchFormats.h"
#include "search/SearchFull.h"
#include "shell/AMDIMainFrame.h"
#include "shell/MainTabView.h"
#include "shell/Splitters.h"
#include "shell/SwitchTree.h"

using vorla::requests::C1010Request;
using vorla::requests::C1011Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;

namespace {

// Makes the find, browse, brief and full forms on demand in the work area's splitter and passes
// result sets between them. The splitter holds the forms; the page set keeps plain pointers to
// them and reuses them on later calls. A set is shown in a fixed order: the brief page is made and
// activated, the recorder is told, the form gets the set, then the tree item and the view pane
// follow. A single record takes the same path once a set of that one document has been created and
// loaded on the server. Frame hooks, where bound, are used instead of the main frame.
SearchTreePageSet::FrameHooks& Hooks() {
    static SearchTreePageSet::FrameHooks hooks;
    return hooks;
}

// Static like the hooks, so one recorder serves all page sets. It is empty until registered, hence
// the test before the call in ShowInBrief.
SearchTreePageSet::BriefSetRecorder& Recorder() {
    static SearchTreePageSet::BriefSetRecorder recorder;
    return recorder;
}

}  // namespace

void SearchTreePageSet::SetFrameHooks(FrameHooks hooks) {
    Hooks() = std::move(hooks);
}

void SearchTreePageSet::SetBriefSetRecorder(BriefSetRecorder recorder) {
    Recorder() = std::move(recorder);
}

// Installs a factory, not an object: each call of it builds a new page set, while the hooks and
// the recorder stay shared.
void RegisterSearchTreePages() {
    SetSearchTreePagesFactory([] { return std::make_unique<SearchTreePageSet>(); });
    // The printouts of the search forms choose their format in this library's dialog.
    SetSearchFormatsRunner(RunSearchFormats);
    // The browse form corrects headings in this library's dialogs.
    RegisterHeadingCorrectionDialogs();
}

SearchTreePageSet::SearchTreePageSet() : databases_(std::make_unique<DatabaseListFile>("SearBase.dat")) {
    // The brief page leaves room for the full view below it.
    SetDefaultHeight(DefaultHeight() - 100);
    databases_->Load();
}

SearchTreePageSet::~SearchTreePageSet() = default;

void SearchTreePageSet::SelectTreeItem(int item) {
    ABaseSwitchTree* tree = Tree();
    if (tree == nullptr) {
        return;
    }
    // A tree whose tab has not been shown yet is made first, as its tab makes it.
    if (!tree->IsWindow()) {
        AMDIMainFrame* frame = GetMainFrame();
        // Without a frame or a tab view of this class the preparation is skipped, and the
        // selection below is still tried.
        if (auto* view =
                frame != nullptr ? dynamic_cast<ABaseMainTabView*>(frame->GetMainTabPane()) : nullptr) {
            view->TabCtrl().PrepareTabOf(*tree);
        }
    }
    tree->SelectItemById(item);
}

// Returns a borrowed pointer, since the splitter receives the form as a unique_ptr from the
// lambda. The result is null when there is no splitter, the view cannot be added, or the view
// found is of another class. The page's entry is written only after these checks.
template <class Form>
Form* SearchTreePageSet::MakeForm(int page, int height, int row) {
    MultiViewSplitter* splitter = Splitter();
    if (splitter == nullptr) {
        return nullptr;
    }
    const auto make = [](vorla::win::Window& parent, int id,
                         const vorla::win::Rect& rect) -> std::unique_ptr<vorla::win::Window> {
        auto form = std::make_unique<Form>();
        if (!form->CreateView(parent, id, rect)) {
            return nullptr;
        }
        return form;
    };
    const int index = splitter->AddView(row, 0, make, 0, height);
    if (index < 0) {
        return nullptr;
    }
    splitter->ShowView(index);
    // The pane is asked first; if it does not hold a form of this class, the view is looked up by
    // the index AddView returned.
    auto* form = dynamic_cast<Form*>(splitter->GetPaneView(row, 0));
    if (form == nullptr) {
        form = dynamic_cast<Form*>(splitter->GetView(index));
    }
    if (form == nullptr) {
        return nullptr;
    }
    form->SetPageSet(this);
    form->SetTreePageSet(this);
    // Entries are indexed by page number, so page 3 needs at least four of them. The reference
    // below must be taken after the resize, which may move the elements.
    if (static_cast<int>(Entries().size()) <= page) {
        Entries().resize(static_cast<std::size_t>(page) + 1);
    }
    Entry& entry = Entries()[static_cast<std::size_t>(page)];
    // Only the upper form sets the entry's height. The lower form's height, 200 for the full view,
    // must not replace it, because CreateBriefPage reads the entry's height for the brief form.
    if (row == 0) {
        entry.upper = form;
        entry.height = height;
    } else {
        entry.lower = form;
    }
    return form;
}

bool SearchTreePageSet::CreateFindPage(int page) {
    // A null pointer means not made yet, so a failed attempt is repeated on the next call and an
    // existing form is never made twice.
    if (find_ == nullptr) {
        find_ = MakeForm<SearchFind>(page, kFullHeight);
    }
    return find_ != nullptr;
}

bool SearchTreePageSet::CreateBrowsePage(int page) {
    if (browse_ == nullptr) {
        browse_ = MakeForm<SearchBrowse>(page, kFullHeight);
    }
    return browse_ != nullptr;
}

bool SearchTreePageSet::CreateBriefPage(int page) {
    if (brief_ == nullptr) {
        // The brief form is the upper pane, at the page's saved height (the lowered
        // default without one); the full record view takes the room below.
        int height = page >= 0 && page < static_cast<int>(Entries().size())
                         ? Entries()[static_cast<std::size_t>(page)].height
                         : 0;
        // Both -1 and 0 stand for no saved height; a page outside the entries gives 0 above. This
        // is settled before MakeForm, which stores the height it is given in the entry.
        if (height == -1 || height == 0) {
            height = DefaultHeight();
        }
        brief_ = MakeForm<SearchBrief>(page, height);
        if (brief_ == nullptr) {
            return false;
        }
        // The brief form must exist first, as the two are linked below. The page counts as made
        // even without the full view, because brief_ alone decides the result.
        full_ = MakeForm<SearchFull>(page, kFullViewHeight, 1);
        if (full_ != nullptr) {
            // The lambdas hold the form pointers themselves rather than the page set. The brief
            // form drives the full view, and the full view moves the brief form's selection, so
            // each must stay alive as long as the other can call it.
            SearchFull* full = full_;
            SearchBrief* brief = brief_;
            brief_->SetFullView({
                [full](const std::string& library, const std::string& base) { full->SetBase(library, base); },
                [full](long document, int line, int lineCount) { full->ShowDocument(document, line, lineCount); },
                [full] { full->RefreshDocument(); },
            });
            full_->SetMoveSelection([brief](int delta) { brief->MoveSelection(delta); });
        }
    }
    return brief_ != nullptr;
}

void SearchTreePageSet::ShowFind(int page) {
    CreateFindPage(page);
    ActivatePage(page);
}

void SearchTreePageSet::ShowBrowse(int page) {
    CreateBrowsePage(page);
    ActivatePage(page);
}

void SearchTreePageSet::AddSetsToFind(const std::vector<ResultSetInfo>& sets, bool show) {
    // A set saved from another page must not be lost because the find form was never
    // opened: it is made as choosing its item would make it.
    if (!CreateFindPage(kFindPage)) {
        return;
    }
    find_->AddSets(sets, show);
    SelectTreeItem(kFindPage);
}

void SearchTreePageSet::AddRequestToHistory(const std::string& text) {
    // Unlike AddSetsToFind, this does not make the form: a text sent before the find page exists
    // is dropped.
    if (find_ != nullptr) {
        find_->AddToHistory(text);
    }
}

int SearchTreePageSet::BrowseFromHeading(const std::string& library, const std::string& base,
                                         long headingNumber) {
    if (!CreateBrowsePage(kBrowsePage)) {
        return 0;
    }
    // The browse page is selected whatever the result is; the caller learns of it from the return
    // value.
    const int result = browse_->BrowseFromHeading(library, base, headingNumber);
    SelectTreeItem(kBrowsePage);
    return result;
}

void SearchTreePageSet::ShowBrief(int page) {
    CreateBriefPage(page);
    // When no form could be made, MakeForm may not have grown the entries, so the page's entry is
    // ensured here before it is activated.
    if (static_cast<int>(Entries().size()) <= page) {
        Entries().resize(static_cast<std::size_t>(page) + 1);
    }
    ActivatePage(page);
}

void SearchTreePageSet::ShowInBrief(const ResultSetInfo& set, bool headings) {
    ShowBrief(kBriefPage);
    // Told before brief_ is tested, so the recorder is called even when the brief form could not
    // be made.
    if (Recorder()) {
        Recorder()(set, headings);
    }
    if (brief_ != nullptr) {
        headings ? brief_->ShowHeadingSet(set) : brief_->ShowSet(set);
    }
    SelectTreeItem(kBriefPage);
    if (Hooks().activateViewPane) {
        Hooks().activateViewPane();
    } else if (AMDIMainFrame* frame = GetMainFrame()) {
        frame->ActivateViewPane(true, 0);
    }
}

void SearchTreePageSet::ShowSetInBrief(const ResultSetInfo& set) {
    ShowInBrief(set, false);
}

void SearchTreePageSet::ShowHeadingSetInBrief(const ResultSetInfo& set) {
    ShowInBrief(set, true);
}

void SearchTreePageSet::ShowDocumentInBase(const std::string& base, long document) {
    ShowDocument(base, document);
}

// Finds the base in the list, creates a set of the one document, loads that set and hands it to
// the brief page. An unknown base or a failed request shows a message and gives 0; having no
// search tab gives 0 silently.
int SearchTreePageSet::ShowDocument(const std::string& base, long document) {
    const int row = databases_->FindByCode(base);
    if (row < 0) {
        vorla::ShowMessage(nullptr, "CantFindBase", "s", {base});
        return 0;
    }
    // The set is made on the server of the row's library; a row without one names its
    // server by the base code, as lists of one library do.
    const DatabaseListRow& entry = databases_->Row(row);
    const std::string library = entry.library.empty() ? base : entry.library;
    RequestResult result;
    const std::array<long, 1> numbers{document};
    vorla::BeginServerWait();
    C1010Request& create = C1010Request::Instance();
    create.CreateSet(result, library, entry.code, numbers);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(nullptr, result, true);
        return 0;
    }
    vorla::BeginServerWait();
    C1011Request& load = C1011Request::Instance();
    // The number of the new set is read from the shared C1010 instance, so no other use of that
    // instance may come between creating and loading.
    load.LoadSet(result, library, create.CreatedSet());
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(nullptr, result, true);
        return 0;
    }
    AMDIMainFrame* frame = GetMainFrame();
    // A bound hook decides alone, even when a frame exists; the frame is asked only without one.
    const int tab = Hooks().searchTabIndex ? Hooks().searchTabIndex()
                    : frame != nullptr     ? frame->GetSearchTabIndex()
                                           : -1;
    if (tab < 0) {
        return 0;
    }
    if (Hooks().showMainTab) {
        Hooks().showMainTab(tab, kBriefPage);
    } else if (frame != nullptr) {
        frame->ShowMainTab(tab, kBriefPage);
    }
    ShowSetInBrief(load.CurrentSet());
    return 1;
}

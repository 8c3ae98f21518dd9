/*
 * Keeps a process-wide registry of view makers and builds desk pages from it on first use.
 * ShowTwoViews and ShowOneView look a view up by name, let MakeView create it in the splitter if
 * it is missing, store it with its pane height through Record, then notify it and activate the
 * page. ShowUnfitted instead puts an already recorded entry back on screen itself. When an upper
 * or single view cannot be made, the empty views appear.
 */
#include "shell/DeskPageSet.h"

#include "core/LanguageList.h"
#include "forms/ABaseFormView.h"
#include "shell/Splitters.h"

namespace win = vorla::win;

namespace {

// A local static exists from its first use, so a maker can be registered during static
// initialisation too. The transparent comparator lets find take a string_view without building a
// string.
std::map<std::string, MultiViewSplitter::ViewMaker, std::less<>>& Registry() {
    static std::map<std::string, MultiViewSplitter::ViewMaker, std::less<>> makers;
    return makers;
}

}  // namespace

void RegisterDeskView(std::string_view runtimeClass, MultiViewSplitter::ViewMaker maker) {
    // Registering a name again replaces its maker; an empty maker for an unknown name does
    // nothing.
    if (maker)
        Registry()[std::string(runtimeClass)] = std::move(maker);
    else if (auto it = Registry().find(runtimeClass); it != Registry().end())
        Registry().erase(it);
}

// The pointer refers into the map: it survives other registrations but dangles once this class's
// entry is erased.
const MultiViewSplitter::ViewMaker* FindDeskView(std::string_view runtimeClass) {
    auto it = Registry().find(runtimeClass);
    return it == Registry().end() ? nullptr : &it->second;
}

void DeskPageSet::Refresh(win::Window* view) {
    if (auto* form = dynamic_cast<ABaseFormView*>(view))
        form->RefreshForm();
}

win::Window* DeskPageSet::View(const std::string& runtimeClass) const {
    auto it = views_.find(runtimeClass);
    return it == views_.end() ? nullptr : it->second;
}

win::Window* DeskPageSet::MakeView(const char* name, int row, int height) {
    MultiViewSplitter* splitter = Splitter();
    if (splitter == nullptr || name == nullptr)
        return nullptr;
    const std::string slot(name);
    // The class is the part before the colon, while the whole name stays the key:
    // "ItemHistoryList:all" uses the maker of "ItemHistoryList" but is stored under its full name.
    // Without a colon, find gives npos and substr keeps everything.
    const std::string runtimeClass = slot.substr(0, slot.find(':'));
    const MultiViewSplitter::ViewMaker* maker = FindDeskView(runtimeClass);
    if (maker == nullptr)
        return nullptr;
    const int index = splitter->AddView(row, 0, *maker, 0, height);
    if (index < 0)
        return nullptr;
    splitter->ShowView(index);
    win::Window* view = splitter->GetView(index);
    // Plain pointer, not owned here. View finds it from now on, so the maker runs once per slot.
    views_[slot] = view;
    // A form of the upper pane tells this set where the user dragged the bar below it, so
    // that its page opens at that height again (a form of its own may name another set).
    if (auto* form = dynamic_cast<ABaseFormView*>(view); form != nullptr && row == 0)
        form->SetTreePageSet(this);
    if (auto* part = dynamic_cast<DeskPagePart*>(view))
        part->SetPageSet(this);
    return view;
}

int DeskPageSet::EntryHeight(int page) const {
    return page >= 0 && page < static_cast<int>(Entries().size())
               ? Entries()[static_cast<std::size_t>(page)].height
               : -1;
}

void DeskPageSet::Record(int page, win::Window* upper, win::Window* lower, int height) {
    if (page < 0)
        return;
    // Entries are indexed by page number: recording page 5 in a table of 3 grows it to 6, with
    // default entries in the gap.
    auto& entries = Entries();
    if (page >= static_cast<int>(entries.size()))
        entries.resize(static_cast<std::size_t>(page) + 1);
    Entry& e = entries[static_cast<std::size_t>(page)];
    e.upper = upper;
    // A null lower view leaves an earlier recorded one in place.
    if (lower != nullptr)
        e.lower = lower;
    e.height = height;
}

void DeskPageSet::Notify(win::Window* view, int page) {
    if (auto* part = dynamic_cast<DeskPagePart*>(view))
        part->OnPageShown(page);
}

void DeskPageSet::ShowTwoViews(const PageSpec& spec, bool activate) {
    win::Window* upper = View(spec.upper);
    if (upper == nullptr) {
        int height = EntryHeight(spec.page);
        // With a minimum of 120, a recorded height of 90 or a missing entry (-1) gives 120, while
        // 200 is kept.
        if (height == -1 || height == 0 || height < spec.minimum)
            height = spec.minimum;
        upper = MakeView(spec.upper, 0, height);
        if (upper == nullptr) {
            ShowEmpty();
            return;
        }
        win::Window* lower = spec.lower != nullptr ? View(spec.lower) : nullptr;
        if (spec.lower != nullptr && lower == nullptr)
            lower = MakeView(spec.lower, 1, spec.lowerHeight);
        // The partners are linked before Notify, so a view already knows its other half when
        // OnPageShown first reaches it.
        if (lower != nullptr) {
            if (auto* part = dynamic_cast<DeskPagePart*>(upper))
                part->LinkDetail(lower);
            if (auto* part = dynamic_cast<DeskPagePart*>(lower))
                part->LinkList(upper);
        }
        // With recordWhenBoth set, a page that got no lower view leaves its entry untouched.
        if (!spec.recordWhenBoth || lower != nullptr)
            Record(spec.page, upper, lower, height);
    }
    if (!activate)
        return;
    Notify(upper, spec.page);
    ActivatePage(spec.page);
}

void DeskPageSet::ShowOneView(int page, const char* name, int height) {
    win::Window* view = View(name);
    if (height <= 0)
        height = SecondDefaultHeight();
    if (view == nullptr) {
        view = MakeView(name, 0, height);
        if (view == nullptr) {
            ShowEmpty();
            return;
        }
        Record(page, view, nullptr, height);
    }
    Notify(view, page);
    ActivatePage(page);
}

void DeskPageSet::ShowUnfitted(int page, bool lowerFirst) {
    MultiViewSplitter* splitter = Splitter();
    if (splitter == nullptr)
        return;
    if (page < 0 || page >= static_cast<int>(Entries().size())) {
        ShowEmpty();
        return;
    }
    Entry& e = Entries()[static_cast<std::size_t>(page)];
    if (e.upper != nullptr)
        splitter->ShowViewWnd(*e.upper);
    // The row height is set without comparing it with any minimum; the single RecalcLayout below
    // follows once both views and the height are in place.
    splitter->SetRowInfo(0, e.height, 0);
    if (e.lower != nullptr)
        splitter->ShowViewWnd(*e.lower);
    splitter->RecalcLayout();
    LanguageList* languages = GetLanguageList();
    const auto index = languages != nullptr ? static_cast<win::WParam>(languages->GetCurrentIndex()) : 0;
    const auto direction =
        languages != nullptr ? static_cast<win::LParam>(languages->GetCurrentDirection()) : 0;
    // Both views get the current language before they are refreshed; without a language list,
    // index and direction are 0.
    for (win::Window* view : {e.upper, e.lower})
        if (view != nullptr && view->IsWindow())
            view->Send(win::msg::LanguageChanged, index, direction);
    // The order matters when one form's refresh relies on what the other has just loaded.
    if (lowerFirst) {
        Refresh(e.lower);
        Refresh(e.upper);
    } else {
        Refresh(e.upper);
        Refresh(e.lower);
    }
}

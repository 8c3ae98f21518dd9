#include "forms/ATabBrowser.h"

#include <vector>

#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/ControlResizer.h"
#include "platform/win/DrawContext.h"
#include "forms/FrameServices.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::Window;
using vorla::win::WParam;
namespace style = vorla::win::style;

namespace {
// The strip's edges around the pane: the borders (1 pixel each) twice and a margin, with
// room for the tabs above.
constexpr int kEdge = 2 * 1 + 5;
constexpr int kTabsHeight = 2 * 1 + 25;

bool IsEmptyRect(const Rect& r) { return r.Width() <= 0 || r.Height() <= 0; }
}  // namespace

const vorla::win::MessageMap& ABrowseTabCtrl::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &TabStrip::ClassMessageMap(),
        {vorla::win::MapReflectNotify(vorla::win::notify::TabSelChange, &ABrowseTabCtrl::OnSelChange)}};
    return map;
}

void ABrowseTabCtrl::OnSelChange(vorla::win::NotifyHeader&, LResult& result) {
    result = 0;
    if (browser_ != nullptr) {
        browser_->ShowPage(GetCurSel());
    }
}

ATabBrowser::ATabBrowser(Window* owner, ControlResizer* resizer) : owner_(owner), resizer_(resizer) {}

ATabBrowser::~ATabBrowser() {
    if (strip_ && strip_->IsWindow()) {
        strip_->Destroy();
    }
}

const vorla::win::MessageMap& ATabBrowser::ClassMessageMap() {
    static const vorla::win::MessageMap map{&AWebBrowser2::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(vorla::win::msg::Move, &ATabBrowser::OnMoveOrSize),
                                                vorla::win::MapMessage(vorla::win::msg::Size, &ATabBrowser::OnMoveOrSize),
                                            }};
    return map;
}

void ATabBrowser::CreateTabStrip() {
    if (strip_) {
        if (strip_->IsWindow()) {
            strip_->Destroy();
        }
        strip_.reset();
    }
    if (!IsWindow() || owner_ == nullptr || !owner_->IsWindow()) {
        return;
    }
    if ((Style() & style::TabStop) == 0) {
        ModifyStyle(0, style::TabStop);
    }
    Rect r = WindowRect();
    strip_ = std::make_unique<ABrowseTabCtrl>(owner_, this);
    if (!strip_->Create("tabstrip", "", style::Child | style::Visible | style::Group | style::TabStop, r, owner_,
                        kTabStripId)) {
        strip_.reset();
        return;
    }
    strip_->BringToTop();
    Move(Rect{r.left + kEdge, r.top + kTabsHeight, r.right - kEdge, r.bottom - kEdge}, true);
    BringToTop();
    // A pane the owner anchored already is recorded where the strip put it.
    if (resizer_ != nullptr && resizer_->FindEntry(*this) != nullptr) {
        resizer_->RecordControl(*this);
    }
    strip_->SetFont(GetFont(), true);
}

LResult ATabBrowser::OnMoveOrSize(WParam, LParam) {
    LResult r = Default();
    FollowPane();
    return r;
}

void ATabBrowser::FollowPane() {
    if (!strip_ || !strip_->IsWindow()) {
        return;
    }
    Rect r = WindowRect();
    if (IsEmptyRect(r)) {
        strip_->Show(false);
        return;
    }
    int left = r.left - kEdge;
    int top = r.top - kTabsHeight;
    strip_->Move(Rect{left, top, r.right + kEdge, r.bottom + kEdge}, true);
    strip_->Show(true);
    BringToTop();
}

void ATabBrowser::ClearPages() {
    ForgetPages();
    Clear();
}

void ATabBrowser::ForgetPages() {
    if (strip_ && strip_->IsWindow()) {
        strip_->DeleteAllItems();
    }
    for (Page& p : pages_) {
        p = Page{};
    }
    pageCount_ = 0;
}

bool ATabBrowser::ReadServerFile(std::string_view name, std::string& text) {
    std::string library = FrameCurrentLibrary();
    std::string server;
    if (vorla::ServiceRouter* router = vorla::GetServiceRouter()) {
        router->FindServer(library, server);
    }
    std::string local;
    MakeTempFileName(local);
    if (local.empty()) {
        return false;
    }
    vorla::requests::RequestResult result;
    vorla::TransferFileQuietly(result, server, local, std::string(name), false, false, vorla::kTransferDownload);
    if (result.status != 0) {
        vorla::platform::RemoveFile(local);
        vorla::ShowRequestError(owner_, result, true);
        return false;
    }
    std::optional<std::string> bytes = vorla::platform::ReadFile(local);
    // The download served its purpose once read.
    vorla::platform::RemoveFile(local);
    if (!bytes) {
        return false;
    }
    text = std::move(*bytes);
    return true;
}

void ATabBrowser::SetHtmlText(std::string_view input) {
    // The view is emptied only when nothing replaces it: each showing writes and loads
    // a page, and a desk shows a new patron text with every loan.
    ForgetPages();
    if (input.empty()) {
        Clear();
        return;
    }
    std::string text(input);
    // Only a text that begins with the marker names a file; elsewhere it is text.
    if (text.starts_with(kFileMarker)) {
        std::string name = text.substr(kFileMarker.size());
        text.clear();
        if (!ReadServerFile(name, text) || text.empty()) {
            Clear();
            return;
        }
    }
    // The labels: each "##LABEL " with its closing "##" before the next one; a marker
    // without its closing "##", or closed only past the next marker, stays in the text.
    struct Found {
        size_t marker;     // where "##LABEL " starts
        size_t labelEnd;   // where its closing "##" starts
    };
    std::vector<Found> labels;
    size_t at = text.find(kLabelMarker);
    while (at != std::string::npos) {
        size_t next = text.find(kLabelMarker, at + 1);
        size_t close = text.find("##", at + kLabelMarker.size());
        bool closed = close != std::string::npos && (next == std::string::npos || close + 2 <= next);
        if (closed && static_cast<int>(labels.size()) < kMaxPages) {
            labels.push_back({at, close});
        }
        at = next;
    }
    if (labels.empty()) {
        ShowText(text);
        return;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        Page& p = pages_[i];
        size_t start = labels[i].marker + kLabelMarker.size();
        p.label = CutUtf8(text.substr(start, labels[i].labelEnd - start), kMaxLabel);
        size_t bodyStart = labels[i].labelEnd + 2;
        size_t bodyEnd = i + 1 < labels.size() ? labels[i + 1].marker : text.size();
        p.text = text.substr(bodyStart, bodyEnd - bodyStart);
    }
    pageCount_ = static_cast<int>(labels.size());
    if (strip_ && strip_->IsWindow()) {
        for (int i = 0; i < pageCount_; ++i) {
            strip_->InsertItem(i, pages_[static_cast<size_t>(i)].label);
        }
        strip_->SetCurSel(0);
    }
    ShowPage(0);
}

void ATabBrowser::ShowPage(int index) {
    if (index < 0 || index >= pageCount_) {
        return;
    }
    ShowText(pages_[static_cast<size_t>(index)].text);
}

const std::string& ATabBrowser::PageLabel(int index) const {
    static const std::string empty;
    return index >= 0 && index < pageCount_ ? pages_[static_cast<size_t>(index)].label : empty;
}

const std::string& ATabBrowser::PageText(int index) const {
    static const std::string empty;
    return index >= 0 && index < pageCount_ ? pages_[static_cast<size_t>(index)].text : empty;
}

std::string ATabBrowser::GetCurrentPageLabel() const {
    int current = strip_ && strip_->IsWindow() ? strip_->GetCurSel() : (pageCount_ > 0 ? 0 : -1);
    return PageLabel(current);
}

void ATabBrowser::SelectPageByLabel(std::string_view label) {
    for (int i = 0; i < pageCount_; ++i) {
        if (pages_[static_cast<size_t>(i)].label == label) {
            ShowPage(i);
            if (strip_ && strip_->IsWindow()) {
                strip_->SetCurSel(i);
            }
            return;
        }
    }
}

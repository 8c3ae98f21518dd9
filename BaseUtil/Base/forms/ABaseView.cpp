/*
 * Paints a plain child window, answers F1 from the view's name, and tells the main frame which
 * pane or view a mouse click landed in. Messages come in through a map that chains to the plain
 * window's own. Painting goes through the virtual OnDraw, so a derived view changes its looks
 * without touching the paint handling. The frame is reached through GetFrameServices and may be
 * absent; a click then gets the default answer and nothing else happens.
 */
#include "forms/ABaseView.h"

#include "core/ClientSettings.h"
#include "forms/FrameServices.h"
#include "forms/fields/TextConversions.h"
#include "platform/text/CodePages.h"
#include "platform/win/DrawContext.h"
#include "platform/win/MessageBox.h"
#include "commands/HelpTopics.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Window;
using vorla::win::WParam;
namespace msg = vorla::win::msg;

// A name longer than kMaxName (43 bytes) is cut, not refused, and the cut name is what F1 later
// looks up.
ABaseView::ABaseView(std::string_view name) : name_(name.substr(0, std::min(name.size(), kMaxName))) {}

ABaseView::~ABaseView() = default;

const vorla::win::MessageMap& ABaseView::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Window::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::Paint, &ABaseView::OnPaint),
                                                vorla::win::MapMessage(msg::MouseActivate, &ABaseView::OnMouseActivate),
                                                vorla::win::MapMessage(msg::Help, &ABaseView::OnHelp),
                                            }};
    return map;
}

bool ABaseView::CreateView(Window& parent, int id, const vorla::win::Rect& rect) {
    return Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, rect, &parent, id);
}

// The plain translation of windows: views have no accelerators of their own.
bool ABaseView::PreTranslateMessage(vorla::win::Message& message) { return Window::PreTranslateMessage(message); }

void ABaseView::OnDraw(vorla::win::DrawContext& dc) {
    dc.FillRect(ClientRect(), vorla::win::SystemColor(vorla::win::syscolor::ButtonFace));
}

LResult ABaseView::OnPaint(WParam, LParam) {
    vorla::win::PaintContext dc(*this);
    OnDraw(*dc);
    return 0;
}

// The default answer is asked for first because it may refuse activation, and then the frame is
// left alone. The frame calls below are side effects: the answer itself is returned unchanged.
LResult ABaseView::OnMouseActivate(WParam, LParam) {
    LResult r = Default();
    if (r == vorla::win::ma::NoActivate || r == vorla::win::ma::NoActivateAndEat) {
        return r;
    }
    FrameServices* frame = GetFrameServices();
    Window* parent = Parent();
    if (frame == nullptr || parent == nullptr) {
        return r;
    }
    // A view inside a pane's own window: the multi-view splitter above activates that pane.
    Window* grandparent = parent->Parent();
    Window* above = grandparent != nullptr ? grandparent->Parent() : nullptr;
    if (above != nullptr && frame->IsMultiViewSplitter(*above)) {
        if (std::optional<SplitterPane> pane = frame->FindViewPane(*above, *grandparent)) {
            frame->SetActivePane(*above, *pane, *grandparent);
        }
    }
    // Separate from the pane case above: here the view sits directly in the splitter, with no pane
    // window between them.
    if (frame->IsMultiViewSplitter(*parent)) {
        frame->ActivateView(*parent, *this);
    }
    return r;
}

LResult ABaseView::OnHelp(WParam, LParam lParam) {
    if (!ShowNamedViewHelp(this, name_, reinterpret_cast<const vorla::win::HelpInfo*>(lParam)))
        return Default();
    return 0;
}

bool ShowNamedViewHelp(const Window* owner, const std::string& name, const vorla::win::HelpInfo* info) {
    if ((info != nullptr && info->contextType == vorla::win::HelpInfo::kMenuItem) || name.empty()) {
        return false;
    }
    std::string value;
    ReadProgramGuiSysSetting("Main", "F1Help", "Y", value, 2, 1, 0);
    if (value == "Y" || value == "y") {
        ShowHelpTopic(name);
    } else {
        // Tells the administrator which help topic the view wants.
        // The name is an 8-bit (Windows-1252) text; shown as at most 100 characters.
        std::u16string wide = vorla::platform::CodePageToWide(1252, name).value_or(std::u16string());
        // Views cut their names at 43 bytes, so this limit matters only for other callers of this
        // free function.
        if (wide.size() > ABaseView::kMaxShownName)
            wide.resize(ABaseView::kMaxShownName);
        std::string shown = Utf8FromCString(wide);
        vorla::win::MessageBox(owner, shown, "", vorla::win::mb::Ok);
    }
    return true;
}

// Tool tips over the toolkit's widget tips.
#include "platform/win/ToolTip.h"

#include <QWidget>

#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

bool ToolTip::Create(Window& owner, bool always) {
    if (!owner.IsWindow()) {
        return false;
    }
    owner_ = owner.Handle();
    always_ = always;
    return true;
}

bool ToolTip::AddTool(Window& tool, std::string_view text, int id) {
    if (owner_ == 0 || !tool.IsWindow()) {
        return false;
    }
    tools_.push_back({tool.Handle(), id, std::string(text)});
    Apply(tools_.back());
    return true;
}

void ToolTip::UpdateTipText(std::string_view text, Window& tool, int id) {
    for (auto& t : tools_) {
        if (t.window == tool.Handle() && t.id == id) {
            t.text = std::string(text);
            Apply(t);
        }
    }
}

std::string ToolTip::GetText(const Window& tool, int id) const {
    for (const auto& t : tools_) {
        if (t.window == tool.Handle() && t.id == id) {
            return t.text;
        }
    }
    return {};
}

void ToolTip::Activate(bool on) {
    active_ = on;
    for (const auto& t : tools_) {
        Apply(t);
    }
}

void ToolTip::Apply(const Tool& tool) const {
    detail::Native* n = detail::Lookup(tool.window);
    if (n != nullptr && n->widget != nullptr) {
        QString text = active_ ? detail::ToQt(tool.text) : QString();
        if (plain_ && !text.isEmpty())
            text = QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
        n->widget->setToolTip(text);
    }
}

}  // namespace vorla::win

#include "shell/OverviewExpand.h"

#include "platform/win/Styles.h"

namespace win = vorla::win;

const win::MessageMap& OverviewExpand::ClassMessageMap() {
    static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &OverviewExpand::OnSizeMessage)}};
    return map;
}

bool OverviewExpand::CreateForm(win::Window& parent, int id, const win::Rect& rect) {
    if (!Create("generic", "", win::style::Child | win::style::Visible, rect, &parent, id)) {
        return false;
    }
    const win::Rect inside = ClientRect();
    return browser_.Create("html", "", win::style::Child | win::style::Visible, inside, this, kBrowserId);
}

void OverviewExpand::ShowText(std::string_view text) {
    text_.assign(text);
    if (browser_.IsWindow()) {
        browser_.SetHtml(text_);
    }
}

win::LResult OverviewExpand::OnSizeMessage(win::WParam, win::LParam) {
    if (browser_.IsWindow()) {
        browser_.Move(ClientRect());
    }
    return 0;
}

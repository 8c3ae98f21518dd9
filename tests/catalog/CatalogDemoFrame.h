#pragma once
// The cataloguing main frame an in-process demo test starts: made, laid out at
// `place` and, with `onDemoLibrary`, on the demo library (chosen when the start
// remembered none). False when it does not load or cannot get there.
#include <functional>
#include <memory>
#include <vector>

#include "catalog/editor/CatalogMainFrame.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"

namespace vorla::catalog::test {

// The frame, with steps run while it waits for the server: each the next pump of a wait,
// as a timer or a view handled during that wait would run it.
class WaitingCatalogFrame : public CatalogMainFrame {
  public:
    std::vector<std::function<void()>> duringWait;

    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&CatalogMainFrame::ClassMessageMap(),
                                         {win::MapMessage(win::msg::ServerWaitPump, &WaitingCatalogFrame::OnPump)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnPump(win::WParam, win::LParam) {
        if (!duringWait.empty()) {
            const auto step = duringWait.front();
            duringWait.erase(duringWait.begin());
            step();
        }
        return OnServerWaitPump();
    }
};

// `made` the frame to start (a CatalogMainFrame when none).
inline bool StartCatalogDemoFrame(std::unique_ptr<CatalogMainFrame>& frame,
                                  const win::Rect& place = {0, 0, 1100, 700}, bool onDemoLibrary = true,
                                  std::unique_ptr<CatalogMainFrame> made = nullptr) {
    frame = made ? std::move(made) : std::make_unique<CatalogMainFrame>();
    if (!frame->LoadFrame())
        return false;
    frame->Move(place);
    frame->RecalcLayout();
    if (!onDemoLibrary)
        return true;
    if (frame->GetCurrentLibrary().empty())
        frame->SelectLibrary("DEMO");
    return frame->GetCurrentLibrary() == "DEMO";
}

}  // namespace vorla::catalog::test

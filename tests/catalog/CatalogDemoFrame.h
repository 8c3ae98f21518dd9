#pragma once
// The cataloguing main frame an in-process demo test starts: made, laid out at
// `place` and, with `onDemoLibrary`, on the demo library (chosen when the start
// remembered none). False when it does not load or cannot get there.
#include <memory>

#include "catalog/editor/CatalogMainFrame.h"
#include "platform/win/Window.h"

namespace vorla::catalog::test {

inline bool StartCatalogDemoFrame(std::unique_ptr<CatalogMainFrame>& frame,
                                  const win::Rect& place = {0, 0, 1100, 700}, bool onDemoLibrary = true) {
    frame = std::make_unique<CatalogMainFrame>();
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

#pragma once
// The circulation log's entry form as a page of a client's page set: it takes the
// page set it is shown in and links itself to the log list above it.
// User-interface thread only.
#include "search/CirculationLog.h"
#include "shell/DeskPagePart.h"

class CirculationLogExpandPart : public CirculationLogExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(vorla::win::Window* view) override {
        if (auto* list = dynamic_cast<CirculationLog*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

#pragma once
// The server's display of one order (C0504) in a tabbed browser pane: below an order
// index list, and on the order tree's order page for the session's current order. The
// display is the server's HTML and shows only in the local browser pane.
// User-interface thread only.
#include <string>

#include "search/TabBrowserForm.h"

namespace vorla::murek {

class OrderShowExpand : public TabBrowserForm {
  public:
    OrderShowExpand();
    // Shows the order; 1 when shown. A missing library, document 0 or sequence -1
    // clears the pane; a failure is shown and clears it too.
    int ShowOrder(const std::string& library, long documentNumber, long sequence);
    void Clear();
    void AddToResizer() override;
};

}  // namespace vorla::murek

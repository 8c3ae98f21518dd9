#pragma once
// What the acquisitions client's order-index page set asks of the order index list
// (IndexList), where it is plugged in; the list itself is shared with the cataloguing
// client's order choice, which has no page set.
// User-interface thread only.
#include <string>

namespace vorla::murek {

// What the order-index page set asks of the order index list, where it is plugged in.
class OrderIndexListPart {
  public:
    virtual ~OrderIndexListPart() = default;
    // The list for the library, positioned on the index code and text; `exact` "Y" when
    // the server found several entries, "N" when none.
    virtual void PositionOn(const std::string& library, const std::string& indexCode, const std::string& text,
                            const std::string& exact) = 0;
    // The library the list shows from its next refresh.
    virtual void UseLibrary(const std::string& library) = 0;
};

}  // namespace vorla::murek

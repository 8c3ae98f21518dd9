#pragma once
// The check messages of a receipt, a shipment or a bulk form: the item results
// the last C0870 call kept, shown as one list the staff accept or refuse.
// User-interface thread only.
#include <string>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla::norrel {

class C0870Request;

// The list's lines: the column format, then one line per item result.
std::vector<std::string> CheckMessageLines(const C0870Request& request);
// True when every message may be overridden (and there is at least one).
bool CheckMessagesOverridable(const C0870Request& request);
// The "NorrelPelvoCheck" list; OK only when every message may be overridden.
// 1 when the staff accepted them, 2 otherwise.
int ShowCheckMessages(vorla::win::Window* parent, const C0870Request& request);

}  // namespace vorla::norrel

// The control objects the factories make for the self-drawn kinds.
#include "forms/SelfDrawnFactories.h"

#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AFontEdit.h"
#include "forms/AUnicodeEdit.h"

using vorla::win::Window;

// Only the object is constructed here, and the caller owns it. The return type is the base class,
// so callers need not know the concrete control.
std::unique_ptr<Window> MakeFloatNumberEdit(Window* owner, int id, int width, int decimals) {
    return std::make_unique<AFloatNumberEdit>(owner, id, width, decimals);
}
// The argument before readOnly is fixed to false for edits made through this factory.
std::unique_ptr<Window> MakeUnicodeEdit(Window* owner, int id, const char* text, int length, bool readOnly) {
    return std::make_unique<AUnicodeEdit>(owner, id, text, length, false, readOnly);
}
// Takes no read-only choice, unlike MakeUnicodeEdit.
std::unique_ptr<Window> MakeReturnUnicodeEdit(Window* owner, int id, const char* text, int length) {
    return std::make_unique<AReturnUnicodeEdit>(owner, id, text, length);
}
std::unique_ptr<Window> MakeDateEdit(Window* owner, int id) {
    return std::make_unique<ADateEdit>(owner, id);
}
std::unique_ptr<Window> MakeFontEdit(Window* owner, int id, int length) {
    return std::make_unique<AFontEdit>(owner, id, length);
}

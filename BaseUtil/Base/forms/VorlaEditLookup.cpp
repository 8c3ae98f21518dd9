// Auto input method 2: the server converts the typed or scanned text.
#include "forms/VorlaEdit.h"

void VorlaEdit::ConvertThroughServer(const std::string&) {}

#pragma once
// The patron records of the circulation desk: the global and local record pages of
// the patron tree, the picture, letter and registration dialogs. The program registers
// them at start-up, after the desk's own registrations.
// User-interface thread only.
#include <string>

namespace vorla::win {
class Window;
}

namespace vorla::pelvo {

// The forms' and dialogs' templates (idempotent).
void RegisterPatronTemplates();
// The views of the patron pages, the fast registration and the patron panels' letters.
void RegisterPatronRecords();
// The letter dialog for a patron, when the letter table has entries; 1 when it ran.
int RunPatronLetters(vorla::win::Window* parent, const std::string& patronId);

}  // namespace vorla::pelvo

#pragma once
// The templates of the return desk's forms and dialogs.

#include <initializer_list>

class ABaseFormView;

namespace vorla::pelvo {

// A page's form is first laid out in a taller pane than the page gives it: the main
// control `pane` then reaches down to the form's bottom, and the form's layout is
// taken from here on (`ids`: every control the form anchored).
void FitPaneToForm(ABaseFormView& form, int pane, std::initializer_list<int> ids);

// Registers the return desk's templates (idempotent); the forms call it themselves.
void RegisterReturnTemplates();

}  // namespace vorla::pelvo

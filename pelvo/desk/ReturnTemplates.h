#pragma once
// The templates of the return desk's forms and dialogs.

namespace vorla::pelvo {

// Registers the return desk's templates (idempotent); the forms call it themselves.
void RegisterReturnTemplates();

}  // namespace vorla::pelvo

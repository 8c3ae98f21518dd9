#pragma once
// The dialog templates of the acquisitions forms in the common library, added to the
// program's templates once, the first time a form asks.
// User-interface thread only.

namespace vorla::murek {

// The order index list (IndexList).
void RegisterOrderIndexTemplates();

}  // namespace vorla::murek

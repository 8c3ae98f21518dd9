#pragma once
// For a window's PreTranslateMessage: the key it is looking at goes to that window now,
// and none of its parents pre-translates it or hears of it afterwards (not even when the
// toolkit's own control leaves it unused), so that no dialog key or accelerator acts on it.
// User-interface thread only.
namespace vorla::win {
void ClaimKeyFromParents();
}  // namespace vorla::win

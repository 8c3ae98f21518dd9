#pragma once
// Dialogs that end themselves (progress dialogs that run their work from a timer)
// ask nobody anything: where no screen can show them they still run, on the real
// clock, instead of being answered Cancel as a question would be.
// User-interface thread only.

namespace vorla::win {

class Dialog;

void SetEndsItself(Dialog& dialog, bool on);
bool EndsItself(const Dialog& dialog);

}  // namespace vorla::win

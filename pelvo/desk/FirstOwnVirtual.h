#pragma once
// A form's command 1 or 2 (its OK or Cancel button, a list's double click) reaches the
// form's first own operation through one shared handler. The form names that operation
// by implementing FirstOwnOperation; the handler calls it only while the command's
// button is there to be used (enabled and visible), so that a key cannot reach a
// disabled or hidden action; a form without that button (a list's Enter or Escape)
// while the form is enabled and visible.
// User-interface thread only.

class ABaseFormView;

namespace vorla::pelvo {

class FirstOwnOperation {
  public:
    virtual ~FirstOwnOperation() = default;
    // What the form does for its command (open, save, cancel ...).
    virtual void RunFirstOwn() = 0;
};

// Runs the form's first own operation for command `commandId` when the form has one
// and the button of that id is usable; true when it ran.
bool CallFirstOwnVirtual(ABaseFormView& form, int commandId);

}  // namespace vorla::pelvo

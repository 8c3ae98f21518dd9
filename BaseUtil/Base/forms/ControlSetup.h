#pragma once
// Controls with a set-up step of their own, run when the owner applies fonts and texts.
#include "platform/win/Window.h"

class ControlSetup {
public:
    virtual ~ControlSetup() = default;
    virtual void SetupControl(vorla::win::Window& owner) = 0;
};

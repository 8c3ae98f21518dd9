#include "forms/FrameServices.h"

namespace {
FrameServices* g_frameServices = nullptr;
}

void RegisterFrameServices(FrameServices* services) { g_frameServices = services; }

FrameServices* GetFrameServices() { return g_frameServices; }

std::string FrameCurrentLibrary() {
    return g_frameServices != nullptr ? g_frameServices->GetCurrentLibrary() : std::string();
}

int FrameExpandTextLength() {
    return g_frameServices != nullptr ? g_frameServices->GetExpandTextLength()
                                      : FrameServices::kDefaultExpandTextLength;
}

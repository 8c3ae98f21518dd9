#pragma once
// The acquisitions frame headless against the stand-in with the vendors page and the
// readers' requests registered, and the list lines of those pages as the server makes
// them.
#include <cstdio>
#include <string>

#include "AcquisitionsFrameFixture.h"
#include "murek/vendors/OpacRequests.h"
#include "murek/vendors/Vendors.h"

class VendorPagesFixture : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        vorla::murek::RegisterVendorViews();
        vorla::murek::RegisterOpacRequestViews();
    }
    static std::string Padded(std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    }
    static std::string Number(long value, int width) {
        char text[32];
        std::snprintf(text, sizeof text, "%0*ld", width, value);
        return text;
    }
    // A list line: one shown column, then the key the form reads.
    static std::string Line(const std::string& key, const std::string& shown = "line") {
        char length[16];
        std::snprintf(length, sizeof length, "%04d", static_cast<int>(shown.size() % 9000) + 13);
        return std::string("001L") + length + "100L01C01" + shown + key;
    }
    static bool Enabled(vorla::win::Window& form, int id) {
        vorla::win::Window* w = form.Child(id);
        return w != nullptr && w->IsEnabled();
    }
    static bool Visible(vorla::win::Window& form, int id) {
        vorla::win::Window* w = form.Child(id);
        return w != nullptr && w->IsVisible();
    }
};

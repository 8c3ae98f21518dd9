#pragma once
// The circulation client on the demo library with the holds registered and the desk's
// printouts caught: where the desk's demo suites (holds, photos, bookings, the hold shelf,
// a day at the desk) start from.

#include <string>
#include <vector>

#include "demo/DemoPatronPagesFixture.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/Holds.h"

namespace vorla::demo::test {

class DemoHoldsDeskFixture : public DemoPatronPagesFixture {
  protected:
    void SetUp() override {
        DemoPatronPagesFixture::SetUp();
        if (HasFatalFailure())
            return;
        vorla::pelvo::RegisterHolds();
        hooks_.printFile = [this](const std::string&, const std::string& file) { printed_.push_back(file); };
        AddHooks(hooks_);
        vorla::pelvo::SetDeskOutputHooks(&hooks_);
    }
    // What a suite catches beside the printed files, set before the desk takes the hooks.
    virtual void AddHooks(vorla::pelvo::DeskOutputHooks&) {}
    void TearDown() override {
        vorla::pelvo::SetDeskOutputHooks(nullptr);
        DemoPatronPagesFixture::TearDown();
    }

    vorla::pelvo::DeskOutputHooks hooks_;
    std::vector<std::string> printed_;  // the files the desk printed
};

}  // namespace vorla::demo::test

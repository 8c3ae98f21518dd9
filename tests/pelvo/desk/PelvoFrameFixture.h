#pragma once
// The circulation client's frame headless: an installation tree with the shipped
// English tables of vorlacom and pelvo, libraries LIB01 and BIB02 served by the
// stand-in server, a stored staff login, a scripted modal runner and C0101 answering.
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "support/ClientFrameFixture.h"

class PelvoFrameFixture : public vorla::test::ClientFrameFixture<vorla::pelvo::PelvoMainFrame> {
  protected:
    PelvoFrameFixture() : ClientFrameFixture("pelvo", kProgramCirculation, "SUB01", "SUB02") {}
    void SetUpProgram() override { vorla::SetMainToolBarsMode(1); }
};

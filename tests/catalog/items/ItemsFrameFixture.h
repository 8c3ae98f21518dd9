/*
 * Prepares a complete client environment for each test: program folders, demo server, settings,
 * profile and session come first, and the registrations of the cataloguing program and its Items
 * tab last. The frame is not part of that, so a test calls StartFrame before it uses Tree or
 * Pages, which both go through frame_. TearDown destroys the frame first, then clears the hooks
 * and leaves the session.
 */
#pragma once
// The cataloguing frame with the Items tab's tree and pages, against a demo
// server made for the test (library DEMO, administrative library DEMOA).
#include <gtest/gtest.h>

#include <memory>

#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/items/NavigateTree.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "tests/catalog/CatalogDemoFrame.h"

namespace vorla::catalog::test {

class ItemsFrameFixture : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        WriteCommonSettings();
        WriteCatalogDemoProfile("[OffLine]\nOffLine=N\n" + ExtraSettings(), false);
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        RegisterCatalogProgram();
        RegisterCatalogItems();
    }
    void TearDown() override {
        frame_.reset();
        CatalogMainFrame::SetItemTabMaker(nullptr);
        CatalogMainFrame::SetNavigationPaneHooks({});
        EditorWorkspace::SetDocumentShower(nullptr);
        RegisterEditorCommandTarget(nullptr);
        LeaveSession();
    }
    // Added behind the [OffLine] section of the profile, so an override brings its own section
    // header. SetUp reads it before the test body runs.
    virtual std::string ExtraSettings() const { return ""; }
    bool StartFrame() {
        return StartCatalogDemoFrame(frame_);
    }
    ItemTree* Tree() { return dynamic_cast<ItemTree*>(frame_->GetItemTree()); }
    CatalogItemTreePages* Pages() { return dynamic_cast<CatalogItemTreePages*>(&frame_->ItemPages()); }
    // Each text gets a line end, so "" means that no box was shown at all.
    std::string Boxes() {
        std::string all;
        for (const auto& b : script_->MessageBoxes()) all += b.text + "\n";
        return all;
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
};

}  // namespace vorla::catalog::test

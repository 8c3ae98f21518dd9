#pragma once
// A cataloguing form or dialog against the stand-in server: the application, the
// cataloguing program kind, the vorlacom and catalog tables of the test resources
// (files already there are kept) and the English text table.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog::test {

class CatalogStandInFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        SetProgramKind(kProgramCataloguing);
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        fs::create_directories(dir.path() / "root" / "catalog" / "tab");
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / "catalog" / "tab", dir.path() / "root" / "catalog" / "tab",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        texts = std::make_unique<TextTable>("eng");
        SetTextTable(texts.get());
    }
    void TearDown() override {
        SetTextTable(nullptr);
        StandInServiceFixture::TearDown();
    }

    std::unique_ptr<TextTable> texts;
};

}  // namespace vorla::catalog::test

#pragma once
// A checked installation root in a temporary folder, with helpers to put,
// read and look up files relative to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install/merge/InstallPaths.h"
#include "platform/profile/IniFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vorla::test {

class InstallRootTest : public testing::Test {
  protected:
    InstallRootTest() {
        std::filesystem::create_directories(dir_.path() / "root/vorlacom/tab");
        root_ = vorla::install::CheckedInstallRoot((dir_.path() / "root").string());
    }
    std::string At(const std::string& relative) const { return root_ + "/" + relative; }
    void Put(const std::string& relative, const std::string& bytes) { WriteAll(At(relative), bytes); }
    std::string Get(const std::string& relative) const { return ReadAll(At(relative)); }
    std::string Setting(const std::string& relative, const char* section, const char* key) const {
        return vorla::platform::ReadProfileString(At(relative), section, key, "NotFound", 1000);
    }

    TempDir dir_;
    std::string root_;
};

}  // namespace vorla::test

// The stored login (password.dat) and station id (stationid.dat): any file
// content loads as a login or as none; what is loaded and saved again loads
// to the same values.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/MessageScrambler.h"
#include "core/SessionValues.h"

namespace fs = std::filesystem;

namespace {

void Setup() {
    static const bool done = [] {
        const fs::path root = vorla::fuzz::ScratchDir() / "profile";
        fs::create_directories(root / "vorlacom" / "tab");
        SetInstallRoot(root.string());
        SetProfileDirectory(root.string());
        // The scrambler's setting, at its default, in the first place its
        // readers look: each load and save reads it, and without it every
        // place would be searched for it on every input.
        WriteCommonSetting("Main", "ScramblerStart", std::to_string(vorla::MessageScrambler::kDefaultStart));
        WriteCommonSetting("Main", "ScramblerStep", std::to_string(vorla::MessageScrambler::kDefaultStep));
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    FuzzedDataProvider in(data, size);
    const bool station = in.ConsumeBool();
    const std::string contents = in.ConsumeRemainingBytesAsString();
    const std::string path = station ? vorla::StationIdPath() : vorla::StoredLoginPath();
    FUZZ_CHECK(!path.empty());
    vorla::fuzz::WriteBytes(path, contents);

    if (station) {
        vorla::LoadStationId();
        const std::string loaded = GetStationId();
        vorla::SaveStationId();
        vorla::LoadStationId();
        FUZZ_CHECK(GetStationId() == loaded);
    } else {
        vorla::LoadStoredLogin();
        const std::string user = GetStaffUser();
        const std::string password = GetStaffPassword();
        vorla::SaveStoredLogin();
        vorla::LoadStoredLogin();
        FUZZ_CHECK(GetStaffUser() == user);
        FUZZ_CHECK(GetStaffPassword() == password);
    }
    return 0;
}

/*
 * Collects the settings of the server connection from the ini values, the configured scrambler and
 * a key file, and separately the values that describe this client. The key file is optional:
 * without a path, or when the file does not open, desKeyText keeps its default and nothing is
 * reported.
 */
#include <fstream>

#include "core/ClientSettings.h"
#include "core/ScramblerSetting.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"

namespace vorla {

namespace {
// des_key.dat holds one short line; more is never needed to judge it.
constexpr std::size_t kKeyFileReadLimit = 1024;
}  // namespace

TransportSettings ReadTransportSettings() {
    TransportSettings settings;
    std::string value;
    ReadCommonSetting("Main", "Compression", "3", value, 2, 1, 0);
    settings.compression = CompressionModeFromSetting(value);
    ReadCommonSetting("Main", "Encryption", "0", value, 2, 1, 0);
    settings.encryption = EncryptionModeFromSetting(value);
    settings.scrambler = ConfiguredScrambler();

    std::string path;
    MakeProfileCommonPath(path, {"tab", "des_key.dat"});
    if (!path.empty()) {
        std::ifstream file(path, std::ios::binary);
        std::string contents(kKeyFileReadLimit, '\0');
        if (file) {
            file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
            // Cut to the bytes really read, so that DesKeyTextFromFile gets no zero padding: a
            // 40-byte file gives 40 characters, a 2000-byte file its first 1024.
            contents.resize(static_cast<std::size_t>(file.gcount()));
            settings.desKeyText = DesKeyTextFromFile(contents);
        }
    }
    return settings;
}

ClientHeaderValues CurrentClientHeaderValues() {
    ClientHeaderValues values;
    values.stationId = GetStationId();
    values.profileName = GetProfileName();
    values.programCode = GetProgramCode(GetProgramKind());
    values.clientVersion = GetClientVersion();
    values.overrideLogin = GetOverrideFlag();
    return values;
}

}  // namespace vorla

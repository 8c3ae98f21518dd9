#include "support/ClientSession.h"

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"

namespace vorla::test {

bool StartClientSession(const std::filesystem::path& dir) {
    CloseAllSockets();
    ResetSocketTable();
    SetProgramKind(kProgramCirculation);
    if (!SetInstallRoot((dir / "root").string()) || !SetProfileDirectory((dir / "profile").string()))
        return false;
    SetClientVersion("7.4");
    std::filesystem::create_directories(dir / "profile" / "vorlacom" / "tab");
    return true;
}

void EndClientSession() {
    CloseAllSockets();
    ResetSocketTable();
}

bool UsePlainTransport() {
    return WriteCommonSetting("Main", "Compression", "0") && WriteCommonSetting("Main", "Encryption", "0");
}

TransportSettings PlainTransportSettings() {
    TransportSettings plain;
    plain.compression = 0;
    plain.encryption = 0;
    return plain;
}

std::string LibraryLine(const std::string& name, const std::string& code, const std::string& server) {
    std::string line(37, ' ');
    line.replace(0, name.size(), name);
    line.replace(31, code.size(), code);
    return line + server;
}

}  // namespace vorla::test

#include "forms/APictureCtrl.h"

#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"

APictureCtrl::APictureCtrl(std::string_view defaultImageName) : defaultImage_(defaultImageName) {}

APictureCtrl::~APictureCtrl() {
    if (!localName_.empty()) {
        vorla::platform::RemoveFile(localName_);
    }
}

bool APictureCtrl::IsAcceptableFileName(std::string_view name) {
    // The name becomes a file of the Picture folder: nothing that climbs out of it or
    // names a folder of its own.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos ||
        name.find_first_of("\\/") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

void APictureCtrl::Clear() {
    Picture::Clear();
    if (!localName_.empty()) {
        vorla::platform::RemoveFile(localName_);
    }
    localName_.clear();
    remoteName_.clear();
}

int APictureCtrl::LoadPictureFile(const std::string& path) {
    if (!vorla::platform::ReadFile(path)) {
        return 0;  // the picture shown stays
    }
    if (!LoadFile(path)) {
        Picture::Clear();
        Invalidate();
        return 0;
    }
    Invalidate();
    return 1;
}

void APictureCtrl::ShowDefaultPicture() {
    if (defaultShown_) {
        return;
    }
    Clear();
    std::string path;
    if (MakeCommonPath(path, {"bmp", defaultImage_})) {
        LoadPictureFile(path);
    }
    Invalidate();
    defaultShown_ = true;
}

int APictureCtrl::ShowRemotePicture(std::string_view serverPath, std::string_view server, bool force) {
    if (force) {
        remoteName_.clear();
    }
    if (!serverPath.empty() && serverPath == remoteName_) {
        return 1;
    }
    if (serverPath.empty()) {
        ShowDefaultPicture();
        return 0;
    }
    size_t slash = serverPath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? serverPath : serverPath.substr(slash + 1);
    if (!IsAcceptableFileName(name)) {
        ShowDefaultPicture();
        return 0;
    }
    defaultShown_ = false;
    Clear();
    std::string local;
    if (!MakeProfileProgramPath(local, {"files", "Picture", name})) {
        return 0;
    }
    vorla::requests::RequestResult result;
    vorla::TransferFileQuietly(result, std::string(server), local, std::string(serverPath), true, false,
                               vorla::kTransferDownload);
    if (result.status != 0) {
        vorla::platform::RemoveFile(local);
        vorla::ShowRequestError(this, result, true);
        return 0;
    }
    if (!LoadPictureFile(local)) {
        vorla::platform::RemoveFile(local);
        return 0;
    }
    remoteName_ = std::string(serverPath);
    localName_ = local;
    return 1;
}

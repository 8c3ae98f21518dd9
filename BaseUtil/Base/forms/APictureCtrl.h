#pragma once
// A picture in a form or dialog (kind 29), stretched to the control: a file of the server
// (the patron's photograph) downloaded into the program's profile folder files/Picture
// and shown, or the default image of the installation's bmp folder when there is none.
// The window layer decodes BMP, JPEG, GIF, ICO and PNG. The downloaded copy exists only
// while it is shown: showing another picture, the default image, Clear and the control's
// destruction delete it.
// User-interface thread only.
#include <string>
#include <string_view>

#include "platform/win/ExtraControls.h"

class APictureCtrl : public vorla::win::Picture {
public:
    explicit APictureCtrl(std::string_view defaultImageName);
    ~APictureCtrl() override;

    // `server` is the host and port text of the library's server. A server path whose
    // file name (after its last "/") is empty or holds "\", "..", or control characters
    // is refused and the default image shown. 1 when the picture shows.
    int ShowRemotePicture(std::string_view serverPath, std::string_view server, bool force);
    void ShowDefaultPicture();
    // 1 on success; a file that cannot be read leaves the picture as it was, one that
    // cannot be decoded leaves the control empty.
    int LoadPictureFile(const std::string& path);
    // Releases the picture, deletes the downloaded copy and forgets both names.
    void Clear();

    const std::string& RemoteName() const { return remoteName_; }
    const std::string& LocalName() const { return localName_; }
    bool DefaultShown() const { return defaultShown_; }
    // Whether a server path names a file this control may store (see ShowRemotePicture).
    static bool IsAcceptableFileName(std::string_view name);

private:
    std::string defaultImage_;
    bool defaultShown_ = false;
    std::string remoteName_;
    std::string localName_;
};

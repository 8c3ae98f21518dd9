#pragma once
// The acquisitions client's frame menu (resource 100); its texts are menu.dat keys.
namespace vorla::murek {

// The position of the external-services pop-up in the first pop-up.
inline constexpr int kExternalServicesPosition = 16;

void RegisterAcquisitionsFrameMenu();

}  // namespace vorla::murek

#pragma once
// Image files by path: their size without drawing them. User-interface thread only.
#include <string>

#include "platform/win/Message.h"

namespace vorla::win {

// The pixel size of an image file (PNG, BMP, JPEG ...); 0,0 when it cannot be read.
Size ImageFileSize(const std::string& path);

}  // namespace vorla::win

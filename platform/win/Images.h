#pragma once
// Images by resource id: the small drawings of the controls (the bitmaps of buttons),
// declared in a text resource and embedded at build time like the templates.
//
// Text form: "#" starts a comment line; an image is
//     image <id>
//     <one line of characters per row of pixels>
//     end
// Colours by character: "." transparent, "#" black, "d" dark grey, "s" shadow grey,
// "g" light grey, "f" button face, "w" white, "b" navy, "B" blue, "r" dark red,
// "y" yellow, "G" green, "R" red. Rows shorter than the widest are filled with "." on the right.
// User-interface thread only.
#include <string>
#include <string_view>

#include "platform/win/Message.h"

namespace vorla::win {

class Button;
class DrawContext;

// Adds every image of the text; a later image with the same id replaces the earlier one.
// False (and nothing added) when the text is malformed.
bool AddImageSource(std::string_view text);
// Adds the picture of an image file (PNG) under the id, replacing one of that id.
// False (and nothing added) when the file cannot be read.
bool AddImageFile(int id, const std::string& path);
// An image file added but not read yet counts only while its file is still there.
bool HasImage(int id);
// 0,0 for an unknown id.
Size ImageSize(int id);
// A bitmap button's images for its states (0 skips a state); the button shows the image
// without frame or margin. False when the up image is unknown.
bool SetButtonImages(Button& button, int up, int down, int focused, int disabled);
// Saves one image (PNG), for looking at it.
bool SaveImage(int id, const std::string& path);

}  // namespace vorla::win

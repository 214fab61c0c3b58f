// The dialog's own pictures from the program's resources: the converter's button ("cvt_of",
// "cvt_on"), its corner box ("corners") and no-picture image ("noicon"), and the editor's
// "cover" are loaded with the 3D greys made the system's 3D colours and the top-left colour
// made the window colour (see gfx/bmp_map3d.h), so they take the look of the dialog on any
// colour scheme. Other resources (the sample icon) are taken as they are.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/bmp_map3d.h"
#include "ui/platform.h"

namespace dialog {

// The resource `name` with the dialog pictures' mapping; an empty picture when the program
// has no such resource.
[[nodiscard]] gfx::Bitmap dialogPicture(ui::Platform& platform, const char* name);

// The system's colours that mapping puts in.
[[nodiscard]] gfx::ThreeDColours dialogPictureColours(ui::Backend& backend);

}  // namespace dialog

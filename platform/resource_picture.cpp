/*
 * Looks up a bitmap of a resource module by name and decodes it into a picture named the same.
 */
#include "platform/resource_picture.h"

#include <string>

#include "platform/dib_image.h"
#include "platform/painter_canvas.h"
#include "platform/resource_module.h"

namespace kelmora::platform {

Picture loadPicture(const ResourceModule& module, std::string_view name) {
    return pictureFromImage(std::string(name), dibToImage(module.LoadBitmap(name)));
}

}  // namespace kelmora::platform

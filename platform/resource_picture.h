// Pictures of a resource module by name, decoded for a canvas.
#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace kelmora::platform {

class ResourceModule;

/// The bitmap called name, as a picture under that name. Throws
/// ResourceNotFound when the module lacks it; a bitmap that cannot be decoded
/// gives a null picture.
Picture loadPicture(const ResourceModule& module, std::string_view name);

}  // namespace kelmora::platform

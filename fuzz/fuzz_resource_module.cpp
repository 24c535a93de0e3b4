// Fuzzes the resource module parser: any bytes either fail to load or answer
// strings, bitmaps and version information within their own bounds. Every
// bitmap found also goes the way of a picture: file header, then Qt's reader.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/dib_file.h"
#include "platform/dib_image.h"
#include "platform/gbk.h"
#include "platform/resource_module.h"

using kelmora::platform::ResourceModule;
using kelmora::platform::ResourceNotFound;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto module = ResourceModule::fromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!module) return 0;
    for (std::uint32_t id = 0; id < 48; ++id) {
        for (const std::size_t buffer : {std::size_t{1100}, std::size_t{5}, std::size_t{1}}) {
            const std::string text = module->LoadString(id, buffer);
            if (text.size() >= buffer || !kelmora::gbk::isCharBoundary(text, text.size())) {
                std::abort();
            }
        }
    }
    module->LoadString(1050);
    module->LoadString(0xFFFFFFFF);
    for (const char* name : {"#1", "#2", "#12", "A", "PIC8", "pic24", "backbmp"}) {
        const bool has = module->hasBitmap(name);
        try {
            const std::span<const std::uint8_t> dib = module->LoadBitmap(name);
            if (!has) std::abort();
            const std::vector<std::uint8_t> file = kelmora::platform::bmpFileOfDib(dib);
            if (!file.empty() && file.size() != dib.size() + 14) std::abort();
            kelmora::platform::dibToImage(dib);
        } catch (const ResourceNotFound&) {
            if (has) std::abort();
        }
    }
    module->versionInfo();
    return 0;
}

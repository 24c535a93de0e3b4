// Fuzzes the import of people (CSV and JSON): whatever a file holds, what is
// read from it is exported again in both formats and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "people/exchange.h"

namespace {

using kelmora::people::FileFormat;
using kelmora::people::ImportFile;
using kelmora::people::readImport;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const FileFormat format : {FileFormat::Csv, FileFormat::Json}) {
        const ImportFile read = readImport(bytes, format);
        if (read.refusal) continue;
        for (const FileFormat again : {FileFormat::Csv, FileFormat::Json}) {
            const ImportFile back = readImport(exportText(read.people, again), again);
            check(!back.refusal && back.skipped.empty());
            check(back.people == read.people);
        }
    }
    return 0;
}

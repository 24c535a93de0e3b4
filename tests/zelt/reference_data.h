// Readers for the reference files of the independent calendar and chart
// implementations, for the calendar library's tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kelmora::zelt::testing {

using Json = nlohmann::json;

/// Path of a file in the reference folder.
std::string referencePath(const std::string& name);

/// Tab-separated rows of a file, comment lines (starting with '#') left out.
std::vector<std::vector<std::string>> readTsv(const std::string& name);

/// One JSON value per line.
std::vector<Json> readJsonLines(const std::string& name);

/// Integer member of an object, or of an array element; fails the test (and
/// returns 0) when it is missing.
int intAt(const Json& object, const char* key);
int intElement(const Json& array, std::size_t index);

}  // namespace kelmora::zelt::testing

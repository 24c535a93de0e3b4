// Reference file readers; a missing or unreadable file fails the test loudly.
#include "tests/zelt/reference_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kelmora::zelt::testing {

// Reads reference files from KELMORA_REFERENCE_DIR and pulls integers out of parsed JSON. Every
// problem is recorded with a non-fatal EXPECT, so a test keeps running on whatever could be read.
// A file that cannot be opened gives an empty result, a line that is not JSON is left out, and a
// missing or non-integer value reads as 0.
std::string referencePath(const std::string& name) {
    return std::string(KELMORA_REFERENCE_DIR) + "/" + name;
}

std::vector<std::vector<std::string>> readTsv(const std::string& name) {
    std::ifstream in(referencePath(name));
    EXPECT_TRUE(in) << "cannot read " << referencePath(name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Only a '#' in the first column marks a comment; blank lines are skipped as well.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        // Splitting with getline keeps inner empty fields but drops a trailing one: a, tab, tab, b
        // gives three fields, while a, tab, b, tab gives two.
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::vector<Json> readJsonLines(const std::string& name) {
    std::ifstream in(referencePath(name));
    EXPECT_TRUE(in) << "cannot read " << referencePath(name);
    std::vector<Json> values;
    std::string line;
    // Blank lines are counted too, so a message gives the line's place in the file.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        Json value = Json::parse(line, nullptr, false);
        EXPECT_FALSE(value.is_discarded()) << name << ":" << number << " is not JSON";
        if (!value.is_discarded()) values.push_back(std::move(value));
    }
    return values;
}

namespace {

int integerOf(const Json* value, const Json& where, const std::string& what) {
    const bool ok = value != nullptr && value->is_number_integer();
    EXPECT_TRUE(ok) << "no integer " << what << " in " << where.dump();
    return ok ? value->get<int>() : 0;
}

}  // namespace

int intAt(const Json& object, const char* key) {
    const bool has = object.is_object() && object.contains(key);
    return integerOf(has ? &object[key] : nullptr, object, std::string("\"") + key + "\"");
}

int intElement(const Json& array, std::size_t index) {
    const bool has = array.is_array() && index < array.size();
    return integerOf(has ? &array[index] : nullptr, array, "at [" + std::to_string(index) + "]");
}

}  // namespace kelmora::zelt::testing

// Reference file readers; a missing or unreadable file fails the test loudly.
#include "tests/zelt/reference_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kelmora::zelt::testing {

std::string referencePath(const std::string& name) {
    return std::string(KELMORA_REFERENCE_DIR) + "/" + name;
}

std::vector<std::vector<std::string>> readTsv(const std::string& name) {
    std::ifstream in(referencePath(name));
    EXPECT_TRUE(in) << "cannot read " << referencePath(name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::vector<json::Value> readJsonLines(const std::string& name) {
    std::ifstream in(referencePath(name));
    EXPECT_TRUE(in) << "cannot read " << referencePath(name);
    std::vector<json::Value> values;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::string error;
        std::optional<json::Value> v = json::parse(line, &error);
        EXPECT_TRUE(v) << name << ":" << number << ": " << error;
        if (v) values.push_back(std::move(*v));
    }
    return values;
}

int intAt(const json::Value& object, const char* key) {
    const json::Value* v = object.find(key);
    const auto n = v != nullptr ? v->asInteger() : std::nullopt;
    EXPECT_TRUE(n) << "no integer \"" << key << "\" in " << json::write(object);
    return n ? static_cast<int>(*n) : 0;
}

int intElement(const json::Value& array, std::size_t index) {
    const json::Array* a = array.asArray();
    const auto n = a != nullptr && index < a->size() ? (*a)[index].asInteger() : std::nullopt;
    EXPECT_TRUE(n) << "no integer at [" << index << "] in " << json::write(array);
    return n ? static_cast<int>(*n) : 0;
}

}  // namespace kelmora::zelt::testing

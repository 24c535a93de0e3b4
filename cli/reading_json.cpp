/*
 * Appends one composed reading to out as a single compact JSON object, written through a
 * JsonWriter so that no Json value is built first. Every text is GBK and goes out through
 * gbkValue. The object holds DATA, the header lines, the map text, three labels, one object per
 * section with its raw texts, lines and row count, then the verse and the total row count.
 */
#include "cli/reading_json.h"

#include <array>
#include <string>
#include <vector>

#include "cli/json.h"

namespace kelmora::cli {

void writeReadingJson(const chart::ComposedResult& r, const script::Converter& shown,
                      std::string& out) {
    JsonWriter json(out);
    auto texts = [&json](const std::vector<std::string>& gbkTexts) {
        json.beginArray();
        for (const auto& text : gbkTexts) json.gbkValue(text);
        json.endArray();
    };
    json.beginObject().key("DATA").beginArray();
    // The chart's own texts in the script too, the name as typed.
    std::string shownText;
    // shownText is reused so its buffer carries over from field to field.
    for (int i = 0; i < chart::kDataCount; ++i) {
        shownText = r.data.at(i);
        // Every data field but the name is converted to the run's script; the name stays as typed.
        if (i != chart::kDataName) shown.convertInPlace(shownText);
        json.gbkValue(shownText);
    }
    json.endArray();
    json.key("header");
    texts(r.header.headerLines);
    json.key("map").gbkValue(r.header.mapText);
    json.key("labels")
        .beginObject()
        .key("lbSolar")
        .gbkValue(r.header.lbSolar)
        .key("lbLunar")
        .gbkValue(r.header.lbLunar)
        .key("lbWeigh")
        .gbkValue(r.header.lbWeigh)
        .endObject();
    // These names pair with r.reading.sections by index, so their order must follow the sections'
    // order.
    constexpr std::array<const char*, chart::kSectionCount> kSectionNames{
        "character", "love", "career", "luck_this", "luck_next"};
    json.key("sections").beginObject();
    for (int s = 0; s < chart::kSectionCount; ++s) {
        const chart::ReadingSection& section = r.reading.sections[static_cast<std::size_t>(s)];
        json.key(kSectionNames[static_cast<std::size_t>(s)]).beginObject().key("raw");
        texts(section.raw);
        json.key("lines");
        texts(section.lines);
        json.key("rows").value(section.rows).endObject();
    }
    json.endObject();
    json.key("verse").gbkValue(r.reading.verse);
    // This last endObject closes the outer object opened before DATA.
    json.key("total_rows").value(r.reading.totalRows).endObject();
}

}  // namespace kelmora::cli

#include "chart/reading_rules.h"

namespace kelmora::chart {

// Placeholder until the rule table lands.
bool MatchRule(int /*id*/, std::string_view /*target*/, std::string_view /*sex*/) { return false; }
bool HasNoMainStar(std::string_view /*text*/) { return true; }

}  // namespace kelmora::chart

// The program's values in the settings store, below HKEY_LOCAL_MACHINE, in
// one typed table for every layer that reads or writes them: where each
// lives (key, section, name), its type, the default a reader takes when the
// store has none, and the value the installer step writes. The two differ
// where a reader falls back on "off" while a fresh install wants a working
// program: the library and playlist paths, "DispMap", the rule ranges.
//
// A new value is a constant in `setting` below and a row of kSettings: the
// installer then writes it (and checks its type before touching the store),
// and every reader and writer uses the constant with RegIniFile::Read and
// RegIniFile::Write, never the names again.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace kelmora::platform {

/// The maker's key. The paths of the libraries and the playlist ("Methd",
/// "Resource", "MusicList") are values of its section kVorn20Section.
inline constexpr const char* kVornKey = "SOFTWARE\\Vorn";
inline constexpr const char* kVorn20Section = "Vorn2.0";
/// The program's own key, whose sections ("Frame", "Result", "PreView") hold
/// the rest of its settings.
inline constexpr const char* kVorn20Key = "SOFTWARE\\Vorn\\Vorn2.0";

static_assert(std::string_view(kVorn20Key).size() ==
                  std::string_view(kVornKey).size() + 1 + std::string_view(kVorn20Section).size() &&
              std::string_view(kVorn20Key).starts_with(kVornKey) &&
              std::string_view(kVorn20Key).ends_with(kVorn20Section));

/// The section of kVorn20Key that holds the result window's values.
inline constexpr std::string_view kResultSection = "Result";

/// A value of the store, stored as a string: text, or an integer as decimal
/// text. whenMissing is what a reader takes where the store has none;
/// installed is what the installer step writes.
template <typename T>
struct Setting {
    std::string_view key;  ///< kVornKey or kVorn20Key
    std::string_view section;
    std::string_view name;
    T whenMissing;
    T installed;
};
using TextSetting = Setting<std::string_view>;
using IntegerSetting = Setting<std::int32_t>;

/// The file a path value names once installed: it depends on where this run
/// finds its data folder and the user's playlist.
enum class InstalledFile {
    DataLibrary,      ///< the data folder's kelmora-data.res
    ResourceLibrary,  ///< the data folder's kelmora.res
    UserPlaylist,     ///< the user's copy of "Music.set"
};

/// A path value (UTF-8): empty when missing; installed, the file it names.
struct PathSetting {
    std::string_view key;
    std::string_view section;
    std::string_view name;
    InstalledFile installed;
};

namespace setting {

// The libraries and the playlist.
inline constexpr PathSetting Methd{kVornKey, kVorn20Section, "Methd", InstalledFile::DataLibrary};
inline constexpr PathSetting Resource{kVornKey, kVorn20Section, "Resource",
                                      InstalledFile::ResourceLibrary};
inline constexpr PathSetting MusicList{kVornKey, kVorn20Section, "MusicList",
                                       InstalledFile::UserPlaylist};

// The main window: its pictures (a file, else the library's default by
// name), the first run, the music.
inline constexpr TextSetting Back{kVorn20Key, "Frame", "Back", "", ""};
inline constexpr TextSetting DefaultBack{kVorn20Key, "Frame", "DefaultBack", "backbmp", "backbmp"};
inline constexpr TextSetting Front{kVorn20Key, "Frame", "Front", "", ""};
inline constexpr TextSetting DefaultFront{kVorn20Key, "Frame", "DefaultFront", "frontbmp",
                                          "frontbmp"};
inline constexpr TextSetting Init{kVorn20Key, "Frame", "Init", "0", "0"};
inline constexpr IntegerSetting Sound{kVorn20Key, "Frame", "Sound", 1, 1};
inline constexpr IntegerSetting Music{kVorn20Key, "Frame", "Music", 0, 0};
// The script texts are shown in: "hans" (简体), "tw" or "hk" (繁體 of Taiwan
// or Hong Kong); an unknown value reads as "hans".
inline constexpr TextSetting Script{kVorn20Key, "Frame", "Script", "hans", "hans"};

// The preview: the page's background picture and its border (0 … 5). The two
// sections are one, as section names ignore case.
inline constexpr TextSetting BackGnd{kVorn20Key, "Preview", "BackGnd", "pageback", "pageback"};
inline constexpr IntegerSetting Border{kVorn20Key, "PreView", "Border", 0, 0};

// The result window: layout limits, the palace chart's tab, the rule range of
// each section (rows start ≤ id < end of the rule table). Installed, the whole
// table is read and the chart shown, so a new user reads real texts.
inline constexpr IntegerSetting RowPerPage{kVorn20Key, kResultSection, "RowPerPage", 30, 30};
inline constexpr IntegerSetting WordPerRow{kVorn20Key, kResultSection, "WordPerRow", 42, 42};
inline constexpr IntegerSetting VornMaxRow{kVorn20Key, kResultSection, "VornMaxRow", 24, 24};
inline constexpr IntegerSetting VornMinRow{kVorn20Key, kResultSection, "VornMinRow", 2, 2};
inline constexpr IntegerSetting LoveMaxRow{kVorn20Key, kResultSection, "LoveMaxRow", 24, 24};
inline constexpr IntegerSetting LoveMinRow{kVorn20Key, kResultSection, "LoveMinRow", 2, 2};
inline constexpr IntegerSetting PowerMaxRow{kVorn20Key, kResultSection, "PowerMaxRow", 24, 24};
inline constexpr IntegerSetting PowerMinRow{kVorn20Key, kResultSection, "PowerMinRow", 2, 2};
inline constexpr IntegerSetting LuckMaxRow{kVorn20Key, kResultSection, "LuckMaxRow", 24, 24};
inline constexpr IntegerSetting LuckMinRow{kVorn20Key, kResultSection, "LuckMinRow", 2, 2};
inline constexpr IntegerSetting DispMap{kVorn20Key, kResultSection, "DispMap", 0, 1};
inline constexpr IntegerSetting VornStart{kVorn20Key, kResultSection, "VornStart", 1, 1};
inline constexpr IntegerSetting VornEnd{kVorn20Key, kResultSection, "VornEnd", 1, 271};
inline constexpr IntegerSetting LoveStart{kVorn20Key, kResultSection, "LoveStart", 1, 271};
inline constexpr IntegerSetting LoveEnd{kVorn20Key, kResultSection, "LoveEnd", 1, 398};
inline constexpr IntegerSetting PowerStart{kVorn20Key, kResultSection, "PowerStart", 1, 398};
inline constexpr IntegerSetting PowerEnd{kVorn20Key, kResultSection, "PowerEnd", 1, 469};
inline constexpr IntegerSetting LuckStart{kVorn20Key, kResultSection, "LuckStart", 1, 469};
inline constexpr IntegerSetting LuckEnd{kVorn20Key, kResultSection, "LuckEnd", 1, 509};

}  // namespace setting

/// One row of the table.
using AnySetting = std::variant<const TextSetting*, const IntegerSetting*, const PathSetting*>;

/// Every value, in the order the installer writes them.
inline constexpr std::array kSettings = std::to_array<AnySetting>({
    &setting::Methd,       &setting::Resource,   &setting::MusicList,    &setting::Back,
    &setting::DefaultBack, &setting::Front,      &setting::DefaultFront, &setting::Init,
    &setting::Sound,       &setting::Music,      &setting::Script,       &setting::BackGnd,
    &setting::Border,      &setting::RowPerPage, &setting::WordPerRow,   &setting::VornMaxRow,
    &setting::VornMinRow,  &setting::LoveMaxRow, &setting::LoveMinRow,   &setting::PowerMaxRow,
    &setting::PowerMinRow, &setting::LuckMaxRow, &setting::LuckMinRow,   &setting::DispMap,
    &setting::VornStart,   &setting::VornEnd,    &setting::LoveStart,    &setting::LoveEnd,
    &setting::PowerStart,  &setting::PowerEnd,   &setting::LuckStart,    &setting::LuckEnd,
});

}  // namespace kelmora::platform

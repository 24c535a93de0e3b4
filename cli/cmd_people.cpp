// `kelmora-cli people`: the people kept (档案) from the command line, in the
// same file the window uses ($KELMORA_PEOPLE_DB, else
// ${XDG_DATA_HOME:-~/.local/share}/kelmora/people.db).
//   add      keeps one birth given by the birth flags (and --note); prints
//            its id once the change is committed
//   list     everyone, as a table or as JSON lines that `chart --batch` and
//            `reading --batch` take as they are
//   show     one person's JSON object
//   remove   one person
//   export   everyone to a .json or .csv file
//   import   a .json or .csv file as exported; entries that are not valid
//            births are named and skipped, the rest go in in one transaction
// Commands that only read never make the file.
#include <QCoreApplication>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/birth_input.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/script_option.h"
#include "people/birth_text.h"
#include "people/exchange.h"
#include "people/people_store.h"

namespace kelmora::cli {
namespace {

namespace fs = std::filesystem;
using people::PeopleStore;
using people::Person;
using people::StoreError;

std::string usage() {
    return "用法 (usage):\n"
           "  kelmora-cli people add" +
           std::string(birthFlagsUsage().substr(1)) +
           "      [--note 备注]   记下一人，打印编号 (keep one person, print the id)\n"
           "  kelmora-cli people list [--json] [--script hans|tw|hk]   列出所有人；--json "
           "每行一个对象 (everyone; JSON lines; the script of the text)\n"
           "  kelmora-cli people show 编号       一人的 JSON 对象 (one person as JSON)\n"
           "  kelmora-cli people remove 编号     删除一人 (remove one person)\n"
           "  kelmora-cli people export 文件     导出为 .json 或 .csv (export everyone)\n"
           "  kelmora-cli people import 文件     从 .json 或 .csv 导入 (import a file as "
           "exported)\n"
           "  档案文件 (the file): $KELMORA_PEOPLE_DB, 否则 (else) "
           "${XDG_DATA_HOME:-~/.local/share}/kelmora/people.db\n";
}

/// Qt SQL loads its SQLite driver as a plugin, which needs an application
/// object; it is kept for the whole run.
void ensureCoreApplication() {
    // If an application instance already exists it is reused, and no second one is made.
    if (QCoreApplication::instance() != nullptr) return;
    // argc and argv are static because QCoreApplication requires them to stay valid while it
    // lives. The object is never deleted, so it lasts until the process ends.
    static int argc = 1;
    static char name[] = "kelmora-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

// Gives the parenthesised English note that messageOf appends for each error kind. Other gets an
// empty note, so its message stands alone.
std::string gloss(StoreError::Kind kind) {
    switch (kind) {
        case StoreError::Kind::NotADatabase:
            return " (not a people file; left unchanged)";
        case StoreError::Kind::Damaged:
            return " (the file is damaged; left unchanged)";
        case StoreError::Kind::NewerSchema:
            return " (written by a newer version; left unchanged)";
        case StoreError::Kind::CannotOpen:
            return " (cannot open the file)";
        case StoreError::Kind::ReadOnly:
            return " (the file or its folder is read-only; nothing was changed)";
        case StoreError::Kind::DiskFull:
            return " (the disk is full; nothing was changed)";
        case StoreError::Kind::Busy:
            return " (the file is busy; try again)";
        case StoreError::Kind::Other:
            break;
    }
    return {};
}

std::string messageOf(const StoreError& error) {
    return error.message + gloss(error.kind);
}

/// A person's id as given: a positive decimal number.
std::optional<std::int64_t> idOf(std::string_view text) {
    // Accepts only a whole positive decimal. "0", "-3", "12x", "" and a number beyond int64 all
    // give nullopt.
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || id <= 0)
        return std::nullopt;
    return id;
}

/// The subcommand's own run: its CommandRun and the store, opened on demand.
class PeopleRun {
  public:
    // The CommandRun is named "people" and carries the full usage text. Each subcommand reports
    // through it.
    explicit PeopleRun(CommandIo io) : run(std::string("people"), usage(), io) {}

    CommandRun run;
    // The default people file, resolved once when the PeopleRun is made.
    fs::path file = people::defaultPeopleFile();

    /// The store, or nothing when a read finds no file (so reads never make
    /// one) or the file cannot be used (reported; status in failed).
    PeopleStore* open(bool toChange) {
        std::error_code ec;
        // For a read, a missing file gives nullptr with failed left empty, and callers treat that
        // as an empty store. An error while checking for the file counts as missing, because
        // exists with an error_code returns false.
        if (!toChange && !fs::exists(file, ec)) return nullptr;
        ensureCoreApplication();
        auto opened = PeopleStore::open(file);
        if (auto* error = std::get_if<StoreError>(&opened)) {
            // failed keeps the refusal's exit status. Callers can then tell "no file" (failed
            // empty) from "file unusable" (failed set).
            failed = run.refuse(messageOf(*error));
            return nullptr;
        }
        // The PeopleRun owns the store, so the returned pointer stays valid for the whole
        // subcommand.
        store_ = std::move(std::get<std::unique_ptr<PeopleStore>>(opened));
        return store_.get();
    }
    // Set only by open, and only when opening fails.
    std::optional<int> failed;

  private:
    std::unique_ptr<PeopleStore> store_;
};

// The birth is parsed and validated before the store is opened, so a bad birth never creates the
// file. The name is taken from the --name birth flag, and the last one wins if it is repeated.
int add(PeopleRun& p, std::span<const std::string_view> args) {
    const CommandLine line = readCommandLine(args, {.birth = true, .valued = {"--note"}});
    if (!line.problem.empty()) return p.run.usageError(line.problem);
    const BirthParse parsed = line.birth();
    if (!parsed.birth) return p.run.usageError(parsed.error);
    const std::string note(line.value("--note").value_or(std::string_view()));
    std::string name;
    for (const auto& [flag, value] : line.birthFlags) {
        if (flag == "--name") name = std::string(value);
    }
    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return p.run.refuseBirth(validity, false);
    // The name as typed, in UTF-8: the store keeps it whole.
    const BirthInput& b = *parsed.birth;
    // The fields follow KeptBirth's order. The input's integer sex, lunar and leap values become
    // bools by comparing them with 0.
    const people::KeptBirth birth{name,   b.isMale != 0, b.isLunar != 0, b.isLeap != 0,
                                  b.year, b.month,       b.day,          b.hour};
    PeopleStore* store = p.open(true);
    // open(true) skips the existence check, so it returns null only after a failure, and failed is
    // then set.
    if (store == nullptr) return *p.failed;
    auto kept = store->keep(birth, note);
    if (auto* error = std::get_if<StoreError>(&kept)) return p.run.refuse(messageOf(*error));
    const people::Kept k = std::get<people::Kept>(kept);
    // Keeping a birth that is already stored is not an error. The existing id is printed with a
    // warning, and a note given now is not applied.
    if (k.alreadyKept)
        p.run.warn(note.empty() ? "已在档案中 (already kept)"
                                : "已在档案中，备注没有改 (already kept; its note is unchanged)");
    p.run.io.out << k.id << '\n';
    return kExitOk;
}

// Newlines, carriage returns and tabs become spaces, so a name or note cannot break the
// tab-separated row. For example, "a\tb" prints as "a b".
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

int list(PeopleRun& p, std::span<const std::string_view> args) {
    const CommandLine line =
        readCommandLine(args, {.switches = {"--json"}, .valued = {kScriptFlag}});
    if (!line.problem.empty()) return p.run.usageError(line.problem);
    const bool asJson = line.has("--json");
    // JSON holds no words of the program's own: only the text takes a script.
    const ChosenScript chosen = chosenScript(line, asJson, p.run);
    if (!chosen.problem.empty()) return p.run.usageError(chosen.problem);
    const auto shown = [&chosen](const std::string& utf8) {
        return shownUtf8(chosen.shown, utf8);
    };
    std::vector<Person> everyone;
    // With no file there is nobody to list. Text output prints only the header, --json prints
    // nothing, and the status is kExitOk.
    if (PeopleStore* store = p.open(false)) {
        auto all = store->all();
        if (auto* error = std::get_if<StoreError>(&all)) return p.run.refuse(messageOf(*error));
        everyone = std::move(std::get<std::vector<Person>>(all));
    } else if (p.failed) {
        return *p.failed;
    }
    std::ostream& out = p.run.io.out;
    // The column captions go through the chosen script. Only the sex and birth texts below do the
    // same, while the name and note are left as typed.
    if (!asJson) out << shown("编号\t姓名\t性别\t生辰\t备注") << '\n';
    for (const Person& person : everyone) {
        if (asJson) {
            // Each line is a whole JSON object.
            out << jsonText(people::personJson(person, true)) << '\n';
        } else {
            // The name and the note as typed.
            out << person.id << '\t' << oneLine(person.birth.name) << '\t'
                << shown(people::sexText(person.birth)) << '\t'
                << shown(people::birthText(person.birth)) << '\t' << oneLine(person.note) << '\n';
        }
    }
    // Flushed so every row is written out before the status returns.
    out.flush();
    return kExitOk;
}

/// show and remove: one id.
int onePerson(PeopleRun& p, std::span<const std::string_view> args, bool remove) {
    const CommandLine line = readCommandLine(args, {.plain = 1});
    if (!line.problem.empty()) return p.run.usageError(line.problem);
    if (line.plain.empty()) return p.run.usageError("要一个编号 (give one id)");
    const std::optional<std::int64_t> id = idOf(line.plain[0]);
    if (!id)
        return p.run.usageError("编号应为正整数 (the id is a positive number): " +
                                std::string(line.plain[0]));
    // One message serves both "no file" and "no row with this id".
    const std::string unknown = "没有编号为 " + std::to_string(*id) + " 的人 (no person with id " +
                                std::to_string(*id) + ")";
    PeopleStore* store = p.open(false);
    // With no file there is no such person, so the unknown-id refusal is given. An unusable file
    // gives the open failure instead.
    if (store == nullptr) return p.failed ? *p.failed : p.run.refuse(unknown);
    if (remove) {
        auto removed = store->remove(*id);
        if (auto* error = std::get_if<StoreError>(&removed)) return p.run.refuse(messageOf(*error));
        // remove yields false when no row has that id, and that is refused like an unknown id.
        return std::get<bool>(removed) ? kExitOk : p.run.refuse(unknown);
    }
    auto found = store->find(*id);
    if (auto* error = std::get_if<StoreError>(&found)) return p.run.refuse(messageOf(*error));
    // find yields an empty optional for an unknown id.
    const std::optional<Person>& person = std::get<std::optional<Person>>(found);
    if (!person) return p.run.refuse(unknown);
    p.run.io.out << jsonText(people::personJson(*person, true)) << '\n';
    return kExitOk;
}

/// The one file of export and import, or the refusal (problem set).
std::optional<fs::path> oneFile(const PeopleRun& p, std::span<const std::string_view> args,
                                int& refusal) {
    // refusal receives the usage-error status on every failure path. The file's extension is
    // checked through formatOf before the file is touched in any way.
    const CommandLine line = readCommandLine(args, {.plain = 1});
    if (!line.problem.empty()) {
        refusal = p.run.usageError(line.problem);
        return std::nullopt;
    }
    if (line.plain.empty()) {
        refusal = p.run.usageError("要一个文件 (give one file)");
        return std::nullopt;
    }
    fs::path file{std::string(line.plain[0])};
    if (!people::formatOf(file)) {
        refusal =
            p.run.usageError("文件名应以 .json 或 .csv 结尾 (the file must end in .json or .csv)");
        return std::nullopt;
    }
    return file;
}

int exportTo(PeopleRun& p, std::span<const std::string_view> args) {
    // Preset to kExitUsage, though oneFile sets refusal whenever it returns nullopt.
    int refusal = kExitUsage;
    const std::optional<fs::path> file = oneFile(p, args, refusal);
    if (!file) return refusal;
    const fs::path& target = *file;
    std::vector<Person> everyone;
    // With no people file, everyone stays empty and the export is still written, holding zero
    // people.
    if (PeopleStore* store = p.open(false)) {
        auto all = store->all();
        if (auto* error = std::get_if<StoreError>(&all)) return p.run.refuse(messageOf(*error));
        everyone = std::move(std::get<std::vector<Person>>(all));
    } else if (p.failed) {
        return *p.failed;
    }
    // writeExportFile returns a problem text on failure and nothing on success.
    if (const auto problem = people::writeExportFile(target, everyone))
        return p.run.refuse(*problem);
    p.run.io.out << "导出 " << everyone.size() << " 人 (exported " << everyone.size() << ")\n";
    return kExitOk;
}

int importFrom(PeopleRun& p, std::span<const std::string_view> args) {
    int refusal = kExitUsage;
    const std::optional<fs::path> file = oneFile(p, args, refusal);
    if (!file) return refusal;
    const fs::path& source = *file;
    // The whole import file is read and checked before the store is opened. A refused file
    // therefore leaves the store untouched and never creates it.
    const people::ImportFile read = people::readImportFile(source);
    if (read.refusal) return p.run.refuse(*read.refusal + " (nothing was imported)");
    // Each skipped entry gets its own warning, numbered by line or by entry depending on the kind
    // of file.
    for (const people::SkippedEntry& s : read.skipped) {
        p.run.warn(s.where() + (s.isLine ? " (line " : " (entry ") + std::to_string(s.number) +
                   ")：" + s.reason + "，跳过 (skipped)");
    }
    PeopleStore* store = p.open(true);
    if (store == nullptr) return *p.failed;
    // On a store error the refusal says nothing was imported. The skipped entries have already
    // been warned about.
    auto kept = store->keepAll(read.people);
    if (auto* error = std::get_if<StoreError>(&kept))
        return p.run.refuse(messageOf(*error) + " 没有导入 (nothing was imported)");
    const people::KeptCounts counts = std::get<people::KeptCounts>(kept);
    p.run.io.out << "导入 " << counts.added << " 人，已在档案中 " << counts.alreadyKept
                 << " 人，跳过 " << read.skipped.size() << " 条 (imported " << counts.added
                 << ", already kept " << counts.alreadyKept << ", skipped " << read.skipped.size()
                 << ")\n";
    // Any skipped entry makes the status kExitRefused, even though the rest were imported. For
    // example, 3 added and 1 skipped prints the counts and still returns kExitRefused.
    return read.skipped.empty() ? kExitOk : kExitRefused;
}

}  // namespace

// Help is checked before and after the action word, so "people --help" and "people list --help"
// both print the usage. An empty argument list is a usage error, and so is an unknown action.
int runPeople(std::span<const std::string_view> args, CommandIo io) {
    PeopleRun p(io);
    if (args.empty())
        return p.run.usageError("缺少命令 (give add, list, show, remove, export or import)");
    if (CommandRun::asksForHelp(args)) return p.run.help();
    const std::string_view action = args[0];
    const auto rest = args.subspan(1);
    if (CommandRun::asksForHelp(rest)) return p.run.help();
    if (action == "add") return add(p, rest);
    if (action == "list") return list(p, rest);
    if (action == "show") return onePerson(p, rest, false);
    if (action == "remove") return onePerson(p, rest, true);
    if (action == "export") return exportTo(p, rest);
    if (action == "import") return importFrom(p, rest);
    return p.run.usageError("没有这个命令 (unknown command) " + std::string(action));
}

}  // namespace kelmora::cli

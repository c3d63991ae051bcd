#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;

struct Validated {
    bool passed = false;
    // The errors that it logged, in order, without their time.
    std::vector<std::string> errors;
};

// Runs the content validation, as a program beside the shipped content does, on a copy of that content in which one
// file has `was` replaced by `broken`.
Validated ValidateBroken(const std::string& file, const std::string& was, const std::string& broken) {
    const TemporaryFolder folder;
    const fs::path resources = folder.Path() / "share/vormagant";
    fs::create_directories(resources / "content");
    fs::create_directory_symlink(fs::canonical(Files::ResourceFolder() + "/art"), resources / "art");
    // Links to the shipped files, in folders of its own.
    const fs::path content = fs::canonical(Files::ContentPath(""));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
        const fs::path copy = resources / "content" / entry.path().lexically_relative(content);
        if (entry.is_directory()) fs::create_directories(copy);
        if (!entry.is_directory()) fs::create_symlink(entry.path(), copy);
    }

    const fs::path target = resources / "content" / file;
    std::string text = Files::Read(target).value_or("");
    const size_t at = text.find(was);
    if (at == std::string::npos) throw std::runtime_error(file + " no longer holds " + was);
    fs::remove(target);
    Files::WriteAtomically(target, text.replace(at, was.size(), broken));

    // The program finds the content beside the name that it was started by.
    fs::create_directory(folder.Path() / "bin");
    std::string program = folder.Path() / "bin/vormagant-tests";
    std::error_code elsewhere;
    fs::create_hard_link(fs::read_symlink("/proc/self/exe"), program, elsewhere);
    if (elsewhere) fs::copy_file(fs::read_symlink("/proc/self/exe"), program);

    const std::string output = folder.Path() / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    std::string filter = "--gtest_filter=ShippedContent.IsValid";
    char* arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0 || waitpid(child, &status, 0) != child) throw std::runtime_error("cannot run " + program);

    Validated validated{.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0};
    std::istringstream lines(Files::Read(output).value_or(""));
    constexpr std::string_view kError = " error: ";
    for (std::string line; std::getline(lines, line);) {
        if (const size_t error = line.find(kError); error != std::string::npos && error < 10)
            validated.errors.push_back(line.substr(error + kError.size()));
    }
    return validated;
}

// The line of the shipped file on which the text begins.
int LineOf(const std::string& file, std::string_view text) {
    const std::string content = Files::Read(Files::ContentPath(file)).value_or("");
    const size_t at = content.find(text);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(content.begin(), content.begin() + at, '\n'));
}

// A broken file brought many errors that were only its consequence, or the same one many times, or was told where the
// parser gave up. Each fails the validation with one error that says what is wrong and where.
TEST(BrokenContent, IsToldOnceWhereItIsWrong) {
    struct Case {
        std::string file, was, broken;
        std::vector<std::string> errors;
    };
    const int button = LineOf("templates/ui/button.yaml", "  Image:");
    const int close = LineOf("templates/ui/close_button.yaml", "name: Close");
    const int hard = LineOf("tables/world.yaml", "      Difficulties: {Easy: [0, 0, 10, 1]");
    const int layers = LineOf("sorting-layers.yaml", "- Overlay");
    const int hint = LineOf("text/account.yaml", "Account/Mail/Hint:");
    const int stat = LineOf("tables/cards.yaml", ".stat:");
    const int level = LineOf("tables/world.yaml", "    - Name: Level 1\n");
    const int intro = LineOf("tables/intros.yaml", "  MidPosition: [0, 1.7]");
    const int boss = LineOf("templates/bosses/condor.yaml", "name: BossCondor");
    const Case cases[] = {
        // A template placed in many others that does not parse.
        {"templates/ui/button.yaml",
         "  Image: {sprite: ui/button_green}\n",
         "  Image: {sprite: ui/button_green}\n  Image: {color: \"#fff\"}\n",
         {fmt::format("content/templates/ui/button.yaml:{}: \"Image\" is given twice", button + 1)}},
        // One placed without a name of its own, and into which others reach.
        {"templates/ui/close_button.yaml",
         "name: Close\n",
         "name: Close: Button\n",
         {fmt::format("content/templates/ui/close_button.yaml:{}: illegal map value", close)}},
        // A table that another table and a scene rely on.
        {"tables/world.yaml",
         "Hard: [36, 12, 16, 2.2]}\n",
         "Hard: [36, 12, 16, 2.2]\n",
         {fmt::format("content/tables/world.yaml:{}: this \"{{\" is not closed (the parser gave up at line {}: illegal "
                      "block entry)",
                      hard, hard + 1)}},
        {"sorting-layers.yaml",
         "- Overlay\n",
         "- Overlay\nOnTop: 1\n",
         {fmt::format("content/sorting-layers.yaml:{}: expected the end of the file: this does not fit in what comes "
                      "before",
                      layers + 1)}},
        {"text/account.yaml",
         "Account/Mail/Hint: Tap to open its link\n",
         "Account/Mail/Hint: [Tap to open its link\n",
         {fmt::format("content/text/account.yaml:{}: this \"[\" is not closed (the parser gave up at line {}: end of "
                      "sequence flow not found)",
                      hint, hint + 1)}},
        // A table that the others' assets are based on.
        {"tables/intros.yaml",
         "  MidPosition: [0, 1.7]\n",
         "  MidPosition: [0, 1.7\n",
         {fmt::format("content/tables/intros.yaml:{}: this \"[\" is not closed (the parser gave up at line {}: end of "
                      "sequence flow not found)",
                      intro, intro + 1)}},
        // A boss that a pool lists and the waves name, and that another boss is made from.
        {"templates/bosses/condor.yaml",
         "name: BossCondor\n",
         "name: BossCondor\nname: Condor\n",
         {fmt::format("content/templates/bosses/condor.yaml:{}: \"name\" is given twice", boss + 1)}},
        // A mistake in an anchor that every card merges.
        {"tables/cards.yaml",
         "&stat {type: IntraCardEffectStat}",
         "&stat {type: IntraCardEffectStat, effectBaseValue: maybe}",
         {fmt::format("content/tables/cards.yaml:{}: effectBaseValue: expected true or false, not \"maybe\"", stat)}},
        // A stage written in place is named by its place alone.
        {"tables/stages.yaml",
         "WavesInLevel: [waves/scouts, waves/ranks,",
         "WavesInLevel: [waves/condor, waves/ranks,",
         {fmt::format("content/tables/world.yaml:{}: a level with a boss must end on a boss wave with "
                      "NeededBossHealthPercentage 0",
                      level),
          fmt::format("content/tables/world.yaml:{}: wave 0 needs a boss whose isFinalBoss is false", level)}},
    };
    for (const Case& broken : cases) {
        const Validated validated = ValidateBroken(broken.file, broken.was, broken.broken);
        EXPECT_FALSE(validated.passed) << broken.file;
        EXPECT_EQ(validated.errors, broken.errors) << broken.file;
    }
}

}  // namespace
}  // namespace vmag

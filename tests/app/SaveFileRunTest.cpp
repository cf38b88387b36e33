// The program and trilane-save, run on a data folder whose save.bin is not a plain readable
// file in a writable folder: each says why in one line, exits with its own status, and leaves the
// player's save exactly as it was (a symlinked save is written through to its target).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"
#include "platform/ChildProcess.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

// What is at a path, without following a link and without reading more than the head of a file.
struct Snapshot {
    fs::file_type type = fs::file_type::none;
    uintmax_t size = 0;
    // Filled for regular files alone, with at most the first 65536 bytes. Together with size this
    // lets a 2 GB file be compared without loading it.
    std::vector<uint8_t> head;
    fs::path linkTarget;
    // Compares all four members. Permissions, owner and times are not recorded, so a change in
    // those does not make two snapshots differ.
    bool operator==(const Snapshot&) const = default;
};

// The type decides how much is looked at: a link gives its target path, a directory its number of
// entries, and a regular file its size and head. A missing path yields a type that compares equal
// to another missing one.
Snapshot Take(const fs::path& p) {
    Snapshot s;
    std::error_code ec;
    s.type = fs::symlink_status(p, ec).type();
    if (s.type == fs::file_type::symlink) s.linkTarget = fs::read_symlink(p, ec);
    if (s.type == fs::file_type::directory)
        s.size = static_cast<uintmax_t>(std::distance(fs::directory_iterator(p), {}));
    // Returning here keeps a FIFO from being opened, which would block until some writer appeared.
    // It also means that a symlink's snapshot says nothing about the content it points to.
    if (s.type != fs::file_type::regular) return s;
    s.size = fs::file_size(p);
    std::ifstream in(p, std::ios::binary);
    s.head.resize(std::min<uintmax_t>(s.size, 1 << 16));
    in.read(reinterpret_cast<char*>(s.head.data()), static_cast<std::streamsize>(s.head.size()));
    return s;
}

// Does nothing unless the test runs as root, since the child then has the same user as the files.
// Entries are changed with lchown so that a symlink itself changes owner and not its target.
void GiveToChildUser(const fs::path& root) {
    if (!RunningAsRoot()) return;
    ::chown(root.c_str(), k_UnprivilegedId, k_UnprivilegedId);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        ::lchown(entry.path().c_str(), k_UnprivilegedId, k_UnprivilegedId);
}

// Sets up the case under root (a data folder holding save) and returns the --data-dir.
using Make = std::function<fs::path(const fs::path& root, const std::vector<uint8_t>& save)>;

fs::path SaveAt(const fs::path& data, const std::vector<uint8_t>& save) {
    fs::create_directories(data);
    WriteFileBytes(data / "save.bin", save);
    return data;
}

class SaveFileRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time in separate folders.
        root = fs::temp_directory_path() / ("trilane-savefile-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // A folder without write permission, such as the one the read-only case leaves, would stop
        // a non-root remove_all. The iterator enters a folder on the increment, after the body has
        // opened up its permissions. Symlinks are skipped because changing permissions would
        // follow them to the target.
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
            if (it->is_directory() && !it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // One run the bot loses at once, played through to the loadout, so that it is saved. HOME
    // points into the case's folder: nothing is written outside it.
    ChildResult RunGame(const fs::path& data, const ChildOptions& options) const {
        // A sibling of the data folder: data in <root>/symlink/data gives <root>/symlink/home,
        // while the first run in <root>/first gives <root>/home.
        const std::string home = (data.parent_path() / "home").string();
        return RunProgram({TRILANE_BIN_DIR "/trilane", "--headless", "--autoplay", "--runs", "1", "--bot-skill", "0",
                           "--seed", "3", "--frames", "4000", "--data-dir", data.string()},
                          {"HOME=" + home, "XDG_DATA_HOME=" + home, "SDL_AUDIODRIVER=dummy"}, options);
    }

    fs::path root;
};

TEST_F(SaveFileRunTest, EachBadSaveFileIsReportedWithItsStatusAndLeftAsItWas) {
    struct Case {
        const char* name;
        Make make;
        // Applied to both the game and the dump, so both meet the same obstacle.
        ChildOptions child;
        // Zero also means that no "progress was not saved" line may appear; otherwise exactly one
        // must, containing gameMessage.
        int gameStatus;
        const char* gameMessage;
        // Separate from gameStatus because dumping only reads: in a read-only folder or on a full
        // disk the game exits with 3 and the dump with 0.
        int dumpStatus;
        const char* dumpMessage;
        // Where the new save must land instead of nowhere (relative to the case folder).
        const char* written = nullptr;
    };
    const Case cases[] = {
        {"directory",
         [](const fs::path& r, const std::vector<uint8_t>&) {
             fs::create_directories(r / "data" / "save.bin");
             return r / "data";
         },
         {},
         3,
         "not a regular file (a directory)",
         3,
         "not a regular file (a directory)"},
        {"FIFO",
         [](const fs::path& r, const std::vector<uint8_t>&) {
             fs::create_directories(r / "data");
             ::mkfifo((r / "data" / "save.bin").c_str(), 0644);
             return r / "data";
         },
         {},
         3,
         "not a regular file (a FIFO)",
         3,
         "not a regular file (a FIFO)"},
        {"2 GB sparse file",
         [](const fs::path& r, const std::vector<uint8_t>& save) {
             const fs::path data = SaveAt(r / "data", save);
             // Extends the valid save to 2 * 2^30 = 2147483648 bytes, the number expected in the
             // message. The 64-bit operand matters, as the value does not fit a 32-bit int.
             fs::resize_file(data / "save.bin", uint64_t{2} << 30);
             return data;
         },
         {},
         3,
         "too large (2147483648 bytes, more than 4194304)",
         3,
         "too large (2147483648 bytes"},
        {"unreadable",
         [](const fs::path& r, const std::vector<uint8_t>& save) {
             const fs::path data = SaveAt(r / "data", save);
             GiveToChildUser(r);
             ::chown((data / "save.bin").c_str(), 0, 0);
             // With no permission bits even the owner is refused, so this also works when the test
             // is not root and the ownership calls have no effect. As root, the tree is handed
             // over first and this one file then taken back.
             fs::permissions(data / "save.bin", fs::perms::none);
             return data;
         },
         {.unprivileged = true},
         3,
         "cannot be read (Permission denied)",
         3,
         "cannot be read (Permission denied)"},
        {"symlink",
         [](const fs::path& r, const std::vector<uint8_t>& save) {
             SaveAt(r / "elsewhere", save);
             fs::create_directories(r / "data");
             // A relative target is resolved from the folder holding the link, so it leads from
             // data up to the case folder and into elsewhere.
             fs::create_symlink("../elsewhere/save.bin", r / "data" / "save.bin");
             return r / "data";
         },
         {},
         0,
         "",
         0,
         "\"coins\": ",
         "elsewhere/save.bin"},
        {"read-only folder",
         [](const fs::path& r, const std::vector<uint8_t>& save) {
             const fs::path data = SaveAt(r / "data", save);
             GiveToChildUser(r);
             // Read and search permission let the existing save be opened, but no new entry can be
             // created, which is why the expected error names save.bin.tmp.
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
             return data;
         },
         {.unprivileged = true},
         3,
         "save.bin.tmp: Permission denied",
         0,
         "\"coins\": "},
        {"data-dir is a file",
         [](const fs::path& r, const std::vector<uint8_t>& save) {
             // The data path itself is a file here, so looking up save.bin beneath it fails with
             // "Not a directory".
             WriteFileBytes(r / "data", save);
             return r / "data";
         },
         {},
         3,
         "Not a directory",
         3,
         "cannot be read (Not a directory)"},
        {"full disk",
         [](const fs::path& r, const std::vector<uint8_t>& save) { return SaveAt(r / "data", save); },
         {.noFileWrites = true},
         3,
         "save.bin.tmp: File too large",
         0,
         "\"coins\": "},
    };
    // A save the game itself wrote after one run, so that the next run can start from it.
    const ChildResult first = RunGame(root / "first", {});
    ASSERT_EQ(first.status, 0) << first.output;
    const std::vector<uint8_t> save = FileBytes(root / "first" / "save.bin");
    const SaveFormat::Result saved = SaveFormat::Parse(save);
    // The cases need a valid save with coins in it; its coin count is also the baseline for the
    // symlink case at the end.
    ASSERT_TRUE(saved.ok && saved.contents.coins > 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / c.name;
        // Creates the case folder as well, which must exist before make writes into it.
        fs::create_directories(folder / "home");
        const fs::path data = c.make(folder, save);
        const fs::path saveFile = data / "save.bin";
        // Taken after make and before the game starts, so the comparison covers what the two
        // programs do and not the setup.
        const Snapshot before = Take(saveFile);
        const Snapshot beforeData = Take(data);
        GiveToChildUser(folder / "home");
        const ChildResult game = RunGame(data, c.child);
        // Reported as a failure of this case, not a skip, and the loop goes on to the remaining
        // ones.
        if (game.status == k_CannotDropPrivileges) {
            ADD_FAILURE() << "cannot run the game as an unprivileged user";
            continue;
        }
        EXPECT_EQ(game.status, c.gameStatus) << game.output;
        const std::string summary = "trilane: progress was not saved: ";
        const size_t at = game.output.find(summary);
        if (c.gameStatus == 0) {
            EXPECT_EQ(at, std::string::npos) << game.output;
        } else if (at == std::string::npos) {
            ADD_FAILURE() << "no summary line in: " << game.output;
        } else {
            // Cuts out the one line, so that gameMessage found elsewhere in the output does not
            // count. Without a final newline the length is clamped to the end of the output.
            const std::string line = game.output.substr(at, game.output.find('\n', at) - at);
            EXPECT_NE(line.find(c.gameMessage), std::string::npos) << line;
            EXPECT_EQ(game.output.find(summary, at + 1), std::string::npos) << "one summary line";
        }

        // Runs after the game, on whatever it left at the path.
        const ChildResult dump = RunProgram({TRILANE_BIN_DIR "/trilane-save", "dump", saveFile.string()}, {}, c.child);
        EXPECT_EQ(dump.status, c.dumpStatus) << dump.output;
        EXPECT_NE(dump.output.find(c.dumpMessage), std::string::npos) << dump.output;

        // Nothing the player owns was moved, replaced or added to.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        EXPECT_TRUE(Take(saveFile) == before);
        // Only a data path that is itself a file is compared; for a folder, the leftover names
        // below are checked instead.
        if (beforeData.type == fs::file_type::regular) {
            EXPECT_TRUE(Take(data) == beforeData);
        }
        // Looking at the link status makes even a dangling symlink of that name count as a
        // leftover.
        for (const char* leftover : {"save.bin.damaged", "save.bin.tmp"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(data / leftover))) << leftover;
        // Set for the symlink case alone, whose snapshot shows that the link is intact but not
        // what its target holds.
        if (c.written) {
            const SaveFormat::Result written = SaveFormat::Parse(FileBytes(folder / c.written));
            EXPECT_TRUE(written.ok) << written.error.Describe();
            EXPECT_GT(written.contents.coins, saved.contents.coins);  // the run's coins were added and saved
        }
    }
}

}  // namespace
}  // namespace trilane::test

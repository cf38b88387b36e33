#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string err, out;
};

fs::path Scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("trilane-shot-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with env put before it (e.g. "SDL_VIDEODRIVER=offscreen") in a scratch folder.
Outcome Trilane(const fs::path& dir, const std::string& env, const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && env " + env +
                            " SDL_AUDIODRIVER=dummy '" TRILANE_BIN_DIR "/trilane' --data-dir '" +
                            (dir / "data").string() + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>'" +
                            (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir / "out.txt");
    r.err = Slurp(dir / "err.txt");
    return r;
}

uint32_t BigEndian(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

TEST(Screenshot, OffscreenRunSavesAPngOfTheRequestedSizeAndExitsZero) {
    const fs::path dir = Scratch("size");
    const Outcome r = Trilane(dir, "SDL_VIDEODRIVER=offscreen", "--screenshot shot.png --frames 3 --size 270x480");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string png = Slurp(dir / "shot.png");
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 270u);
    EXPECT_EQ(BigEndian(png, 20), 480u);
    fs::remove_all(dir);
}

TEST(Screenshot, SameOptionsGiveTheSamePicture) {
    const fs::path dir = Scratch("repeat");
    ASSERT_EQ(Trilane(dir, "SDL_VIDEODRIVER=offscreen", "--screenshot a.png --frames 10 --size 180x320 --seed 3").code,
              0);
    ASSERT_EQ(Trilane(dir, "SDL_VIDEODRIVER=offscreen", "--screenshot b.png --frames 10 --size 180x320 --seed 3").code,
              0);
    EXPECT_EQ(Slurp(dir / "a.png"), Slurp(dir / "b.png"));
    fs::remove_all(dir);
}

TEST(Screenshot, WithoutADisplaySaysSoInOneLineAndFails) {
    const fs::path dir = Scratch("nodisplay");
    const Outcome r = Trilane(dir, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 3");
    EXPECT_NE(r.code, 0);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Screenshot, ADisplayThatDoesNotAnswerIsNoDisplayForTheGame) {
    // SDL then falls back to its invisible "offscreen" driver by itself; the game must not.
    const fs::path dir = Scratch("deaddisplay");
    const Outcome r = Trilane(dir, "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9731", "--frames 3");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("Trilane cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Screenshot, RenderBenchmarkReportsMedianAndP99) {
    const fs::path dir = Scratch("bench");
    const Outcome r = Trilane(dir, "SDL_VIDEODRIVER=offscreen", "--bench-render --frames 20 --size 180x320");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("draw median"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("p99"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace

#include <gtest/gtest.h>
// The one reader of PNG files in the project: the tests look at the pictures the game saves.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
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

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Spread of brightness over the picture: near 0 for a blank or single-colour frame.
    double BrightnessSpread() const {
        double sum = 0, squares = 0;
        const size_t n = rgb.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const double y = 0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2];
            sum += y;
            squares += y * y;
        }
        const double mean = sum / static_cast<double>(n);
        return std::sqrt(std::max(0.0, squares / static_cast<double>(n) - mean * mean));
    }
    // Mean difference per channel, 0..255.
    double DifferenceFrom(const Picture& other) const {
        double total = 0;
        for (size_t i = 0; i < rgb.size(); ++i) total += std::abs(int(rgb[i]) - int(other.rgb[i]));
        return total / static_cast<double>(rgb.size());
    }
};

Picture Decode(const fs::path& file) {
    const std::string png = Slurp(file);
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                  static_cast<int>(png.size()), &p.width, &p.height, &channels, 3);
    if (!pixels) return p;
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(pixels);
    return p;
}

// The screens a player meets, each drawn the way the game draws it: the title of a first start
// with its licence panel; the loadout once GO is there, the bot having accepted the licence and
// pressed START; the title of a later start, the licence accepted; a run the bot plays; and the
// game-over screen after the bot (reacting to nothing) has lost its lives. All of them pass
// through the title. The pictures stay in the build folder for a person to look at.
TEST(Screenshot, TitleLoadoutRunAndGameOverAreEachAPictureOfTheirOwn) {
    const fs::path dir = Scratch("screens");
    const char* const common = "--size 270x480 --seed 7";
    const char* const shots[] = {
        "--screenshot title-licence.png --frames 30 ",
        "--screenshot loadout.png --frames 60 --autoplay --to-loadout ",
        "--screenshot title.png --frames 30 ",
        "--screenshot run.png --frames 300 --autoplay ",
    };
    for (const char* shot : shots)
        ASSERT_EQ(Trilane(dir, "SDL_VIDEODRIVER=offscreen", shot + std::string(common)).code, 0) << shot;
    const Outcome over = Trilane(dir, "SDL_VIDEODRIVER=offscreen",
                                 std::string("--screenshot gameover.png --frames 1100 --autoplay --bot-skill 0 "
                                             "--report - ") +
                                     common);
    ASSERT_EQ(over.code, 0) << over.err;
    EXPECT_NE(over.out.find("\"endedBy\": \"death\""), std::string::npos) << "the bot's run did not end by death";

    const std::array<const char*, 5> names{"title-licence.png", "loadout.png", "title.png", "run.png", "gameover.png"};
    std::array<Picture, 5> pictures;
    const fs::path keep = fs::path(TRILANE_BIN_DIR) / "screenshots";
    fs::create_directories(keep);
    for (size_t i = 0; i < names.size(); ++i) {
        pictures[i] = Decode(dir / names[i]);
        ASSERT_EQ(pictures[i].width, 270) << names[i];
        ASSERT_EQ(pictures[i].height, 480) << names[i];
        EXPECT_GT(pictures[i].BrightnessSpread(), 12.0) << names[i] << " is blank or nearly so";
        fs::copy_file(dir / names[i], keep / names[i], fs::copy_options::overwrite_existing);
    }
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(pictures[i].DifferenceFrom(pictures[j]), 10.0)
                << names[i] << " and " << names[j] << " look alike";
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

TEST(Screenshot, ABotWithNoContentToPlayMakesThePictureFail) {
    const fs::path dir = Scratch("nocontent");
    fs::create_directories(dir / "empty");
    const Outcome r = Trilane(
        dir, "SDL_VIDEODRIVER=offscreen",
        "--screenshot none.png --frames 120 --size 90x160 --autoplay --assets '" + (dir / "empty").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Autoplay: no run can be played with this content"), std::string::npos) << r.err;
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
    // The line ends with the floor measured in the same run and the draw's ratio to it.
    double draw = 0, floor = 0, ratio = 0;
    const size_t at = r.out.find("draw median");
    ASSERT_EQ(std::sscanf(r.out.c_str() + at, "draw median %lf us", &draw), 1) << r.out;
    const size_t tail = r.out.find("; floor median ");
    ASSERT_NE(tail, std::string::npos) << r.out;
    ASSERT_EQ(std::sscanf(r.out.c_str() + tail, "; floor median %lf us, ratio %lf", &floor, &ratio), 2) << r.out;
    EXPECT_GT(floor, 0);
    EXPECT_NEAR(ratio, draw / floor, 0.01 + ratio * 0.01);
    EXPECT_EQ(r.out.find('\n', tail), r.out.rfind('\n')) << "the floor ends the line";
    fs::remove_all(dir);
}

}  // namespace

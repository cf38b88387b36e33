#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "tools/trilane-pack/ClipGenerator.h"

namespace trilane::test {
namespace {

using nlohmann::json;

double Rms(const std::vector<int16_t>& pcm, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// A struck tone dies away by its decay; a held one keeps its level to the end.
TEST(ClipGeneratorTest, ADecayingToneDiesAwayWhileAHeldOneHolds) {
    const auto generate = [](double decay) {
        json tone{{"wave", "sine"}, {"from", 1000}, {"duration", 0.4}, {"volume", 0.5}};
        if (decay > 0) tone["decay"] = decay;
        int frequency = 0;
        std::vector<int16_t> pcm;
        std::string error;
        EXPECT_TRUE(pack::ClipGenerator::Generate(json{{"frequency", 20000}, {"tones", {tone}}}, frequency, pcm, error))
            << error;
        return pcm;
    };
    const std::vector<int16_t> held = generate(0), struck = generate(0.1);
    ASSERT_EQ(held.size(), 8000u);
    ASSERT_EQ(struck.size(), held.size());
    // 0.1 s windows at 0.05 s and at 0.25 s: two decay times apart, so e^-2 of the level.
    const double early = Rms(struck, 1000, 3000), late = Rms(struck, 5000, 7000);
    EXPECT_NEAR(late / early, std::exp(-2.0), 0.02);
    EXPECT_NEAR(Rms(held, 5000, 7000) / Rms(held, 1000, 3000), 1.0, 0.02);

    int frequency = 0;
    std::vector<int16_t> pcm;
    std::string error;
    EXPECT_FALSE(pack::ClipGenerator::Generate(json{{"tones", {{{"wave", "sine"}, {"duration", 0.1}, {"decay", -1}}}}},
                                               frequency, pcm, error));
    EXPECT_NE(error.find("decay"), std::string::npos);
}

}  // namespace
}  // namespace trilane::test

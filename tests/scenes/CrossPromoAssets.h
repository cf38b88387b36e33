#pragma once
// A streaming-assets folder with the shipped packages and, in place of the shipped (empty) app
// list, the fixture list of three made-up apps from tests/data/crosspromo. It is built under the
// build's bin folder and kept, so that the game can be pointed at it for screenshots:
//     trilane --assets build/release/bin/fixture-assets/crosspromo ...
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/services/CrossPromotionDataBase.h"
#include "platform/assets/PackageFile.h"
#include "platform/core/Application.h"
#include "platform/core/FileSystem.h"
#include "tools/trilane-pack/PackageSource.h"

namespace trilane::test {

// The folder's path, or "" after a test failure saying why it could not be made. Each test that
// builds one names its own folder, so that tests running side by side do not share one.
inline std::string CrossPromoAssets(const std::string& folder = "crosspromo") {
    namespace fs = std::filesystem;
    const fs::path out = fs::path(TRILANE_BIN_DIR) / "fixture-assets" / folder;
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out, ec);
    fs::copy(TRILANE_STREAMING_ASSETS, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << "copying the shipped packages: " << ec.message();
    std::vector<PackageFile::Entry> entries;
    const std::string package = CrossPromotionDataBase::k_PackageName;
    const bool read =
        pack::PackageSource::Read(std::string(TRILANE_TEST_DATA) + "/crosspromo/" + package, package, entries);
    EXPECT_TRUE(read) << "the fixture list does not pack";
    const fs::path file = out / "AssetBundles" / Application::platformName() / (package + ".pack");
    const std::vector<uint8_t> bytes = PackageFile::Encode(std::move(entries));
    const FileSystem::WriteResult result = FileSystem::WriteAtomic(file.string(), bytes.data(), bytes.size());
    const bool written = result.ok();
    EXPECT_TRUE(written) << result.error;
    return ec || !read || !written ? std::string() : out.string();
}

}  // namespace trilane::test

/*
 * Parses the command line and picks one of three runs: print a built package, pack only, or pack
 * and then check. The chosen function's result becomes the exit code.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "game/GameTypes.h"
#include "tools/trilane-pack/ContentCheck.h"
#include "tools/trilane-pack/Packer.h"

int main(int argc, char** argv) {
    std::string content, out, dump, platform = "Linux";
    bool noCheck = false;
    CLI::App app{"trilane-pack: builds the content packages"};
    auto* contentOption = app.add_option("--content", content, "Content sources");
    auto* outOption = app.add_option("--out", out, "Streaming-assets folder to write");
    app.add_option("--platform", platform, "Platform folder under AssetBundles/")->capture_default_str();
    auto* dumpOption = app.add_option("--dump", dump, "Print what a built package holds, as JSON");
    app.add_flag("--no-check", noCheck, "Skip loading the built packages with the game's types");
    // Each option requires the other, so past the parser a given content folder implies a given
    // output folder.
    contentOption->needs(outOption);
    outOption->needs(contentOption);
    dumpOption->excludes(contentOption)->excludes(outOption);
    // Returns from main by itself on --help or a parse error.
    CLI11_PARSE(app, argc, argv);
    if (!dump.empty()) return trilane::pack::DumpPackage(dump, std::cout);
    // A call without options satisfies the parser, so it is caught here.
    if (content.empty()) {
        std::cerr << app.help();
        return 2;
    }
    // The game's own types, so that the check sees the packages as the game will.
    trilane::RegisterGameTypes();
    if (noCheck) return trilane::pack::PackAll(content, out, platform);
    return trilane::pack::ContentCheck::PackAndCheck(content, out, platform);
}

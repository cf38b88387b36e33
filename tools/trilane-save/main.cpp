/*
 * Offers one subcommand, dump, and returns Dump's result as the exit code; a call without a
 * subcommand is a parse error.
 */
#include <CLI/CLI.hpp>

#include "tools/trilane-save/SaveDump.h"

int main(int argc, char** argv) {
    std::string file;
    CLI::App app{"trilane-save: reads Trilane save files"};
    app.require_subcommand(1);
    auto* dump = app.add_subcommand("dump", "Print what a save file holds, as JSON");
    dump->add_option("FILE", file, "The save file")->required();
    CLI11_PARSE(app, argc, argv);
    return trilane::savetool::Dump(file);
}
